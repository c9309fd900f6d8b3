// What the range takes of a definition whose fields are each within their ranges: the analyzer the
// limits name (its frequencies, its power, its points per sweep, and the four digits a measurement
// file counts points and steps in), and increments that divide their spans exactly, to the
// hundredth the values are kept to. Each case's box is written by hand from the instruments'
// figures (a ZVA measures up to 67 GHz, the four models set up to 30 dBm, an 8510 measures at most
// 801 points, a PNA 32001) and the rows' own arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "acqdef/ReglasVesk.h"
#include "acqdef/RevisionCorrida.h"
#include "acqdef/RevisionRango.h"
#include "platform/text/vbtext.h"

namespace {

// A value as the definition window writes it, with two decimals.
corvane::text::Numero Valor(double v) { return corvane::text::NumeroDe(corvane::acqdef::TextoCentesimas(v)); }

corvane::acqdef::FilaDefinicion Fila(corvane::acqdef::ClaseEje eje, double inicio, double fin, double incremento) {
  using namespace corvane::acqdef;
  FilaDefinicion f;
  f.eje = eje;
  f.inicio = Valor(inicio);
  f.fin = Valor(fin);
  f.incremento = Valor(incremento);
  f.velPosicion = Valor(50);
  f.velBarrido = Valor(20);
  f.tipo = ClaseBarrido::Continuo;
  return f;
}

// A far-field line sweep at 10 GHz and -10 dBm, elevation steps -10 to 10 by 1, azimuth sweep -180
// to 179 by 1, every other field of the window filled as its default is (a double probe, H, CW,
// IF bandwidth 100, continuous sweeps, 350 cm, radius 20 cm, one mode, MOLTEP): within every model's
// reach and every field's range.
corvane::acqdef::DefinicionAdquisicion Base(corvane::acqdef::ClaseMedida tipo = corvane::acqdef::ClaseMedida::CLB) {
  using namespace corvane::acqdef;
  DefinicionAdquisicion d;
  d.tipo = tipo;
  d.fichDatos = "AB";
  d.sonda = ClaseSonda::Doble;
  d.polarizacion = ClasePolarizacion::H;
  d.modo = ClaseModo::CW;
  d.frecuencias = {*corvane::config::LeeFrecuencia("10")};
  d.potencia = Valor(-10);
  d.promedios = corvane::text::NumeroDe("100");
  d.salto = Fila(ClaseEje::ELEV, -10, 10, 1);
  d.barrido = Fila(ClaseEje::AZIM, -180, 179, 1);
  d.distancia = Valor(350);
  d.radio = Valor(20);
  d.numModos = corvane::text::NumeroDe("1");
  d.software = ClaseSoftware::Moltep;
  return d;
}

// Limits that hold every case's fields: no axis limited, a margin of 0.01 to 110 GHz and a power
// limit of 50 dBm in every band, so that what is refused is what the range itself cannot take;
// every axis used by every system; the positioner a GPIB controller unless a case names another.
corvane::acqdef::EntornoDefinicion Entorno(corvane::config::Analizador modelo,
                                          corvane::config::Controlador posicionador = corvane::config::Controlador::JAR) {
  corvane::acqdef::EntornoDefinicion e;
  e.limites.frecMin = "0.01";
  e.limites.frecMax = "110";
  e.limites.frec.fill("110");
  e.limites.pot.fill("50");
  e.limites.ida.fill("0");
  e.limites.ret.fill("0");
  e.ejes.fill(1);
  e.modelo = modelo;
  e.posicionador = posicionador;
  return e;
}

struct Caso {
  const char* que;
  corvane::config::Analizador modelo;
  std::function<void(corvane::acqdef::DefinicionAdquisicion&)> cambia;
  // The box: none when the definition is taken.
  const char* titulo = nullptr;
  const char* texto = nullptr;
  corvane::acqdef::CampoDefinicion campo = corvane::acqdef::CampoDefinicion::Salto;
  corvane::config::Controlador posicionador = corvane::config::Controlador::JAR;
};

// n frequencies of the margin, each its own MHz: 1.001, 1.002 ... GHz.
std::vector<corvane::config::FrecuenciaMHz> Frecuencias(int n) {
  std::vector<corvane::config::FrecuenciaMHz> v;
  for (int k = 1; k <= n; ++k) v.push_back(*corvane::config::LeeFrecuencia(corvane::config::FrecuenciaMHz{1000 + k, ""}.Milesimas()));
  return v;
}

// n frequencies of which no three are equally spaced: 1.001, 1.003, 1.006, 1.010 ... GHz.
std::vector<corvane::config::FrecuenciaMHz> Desiguales(int n) {
  std::vector<corvane::config::FrecuenciaMHz> v;
  for (int k = 1; k <= n; ++k)
    v.push_back(*corvane::config::LeeFrecuencia(corvane::config::FrecuenciaMHz{1000 + k * (k + 1) / 2, ""}.Milesimas()));
  return v;
}

const std::string kNoDivide = "\r\nthe last step would pass the end. Please change the increment or the range.";
const std::string kNoDividePunto = "\r\nthe last point would pass the end. Please change the increment or the range.";

TEST(ReglasDefinicion, TheRangeTakesWhatItCanMeasureAndStore) {
  using namespace corvane::acqdef;
  using corvane::config::Analizador;
  const Caso casos[] = {
      {"the base", Analizador::PNA, [](DefinicionAdquisicion&) {}},

      // Increments that do not divide their span: the elevation would be driven to 4 past the end
      // of 3, the sweep would pass 3 with a point short.
      {"steps past the end", Analizador::PNA, [](DefinicionAdquisicion& d) { d.salto = Fila(ClaseEje::ELEV, -2, 3, 2); },
       "OUT OF RANGE: Step", "The increment 2.00 (°) does not divide the span of SALTO ELEV from -2.00 to 3.00:", CampoDefinicion::Salto},
      {"a sweep past the end", Analizador::PNA,
       [](DefinicionAdquisicion& d) { d.barrido = Fila(ClaseEje::AZIM, -2, 3, 2); }, "OUT OF RANGE: Sweep",
       "The increment 2.00 (°) does not divide the span of BARRIDO AZIM from -2.00 to 3.00:", CampoDefinicion::Barrido},
      // A row written by hand ("-2 3 2") is named as it stands written.
      {"steps past the end, by hand", Analizador::PNA,
       [](DefinicionAdquisicion& d) {
         for (int n = 1; n <= 3; ++n) d.salto.Caja(n) = corvane::text::NumeroDe(std::array{"-2", "3", "2"}[static_cast<std::size_t>(n - 1)]);
       },
       "OUT OF RANGE: Step", "The increment 2 (°) does not divide the span of SALTO ELEV from -2 to 3:", CampoDefinicion::Salto},
      {"steps that divide", Analizador::PNA, [](DefinicionAdquisicion& d) { d.salto = Fila(ClaseEje::ELEV, -2, 3, 1); }},
      // Hundredths, not binary fractions: 0.30 is three steps of 0.10 (a floating remainder of
      // 0.3 by 0.1 is not 0), and 1.00 no whole number of 0.30.
      {"0.30 by 0.10", Analizador::PNA,
       [](DefinicionAdquisicion& d) {
         d.tipo = ClaseMedida::CPPA;
         d.salto = Fila(ClaseEje::EJEY, 0, 0.3, 0.1);
         d.barrido = Fila(ClaseEje::EJEX, 0.1, 0.7, 0.2);
       }},
      {"1.00 by 0.30", Analizador::PNA,
       [](DefinicionAdquisicion& d) {
         d.tipo = ClaseMedida::CPPA;
         d.salto = Fila(ClaseEje::EJEY, 0, 1, 0.3);
         d.barrido = Fila(ClaseEje::EJEX, 0, 1, 0.25);
       },
       "OUT OF RANGE: Step", "The increment 0.30 (cm) does not divide the span of SALTO EJEY from 0.00 to 1.00:", CampoDefinicion::Salto},
      // A cylindrical scan: its linear sweep and its rotary steps each run from start up to end.
      {"a cylinder", Analizador::PNA,
       [](DefinicionAdquisicion& d) {
         d.tipo = ClaseMedida::CPCA;
         d.salto = Fila(ClaseEje::AZIM, -10, 10, 5);
         d.barrido = Fila(ClaseEje::EJEY, 0, 100, 2);
       }},
      {"a cylinder swept by 3 cm", Analizador::PNA,
       [](DefinicionAdquisicion& d) {
         d.tipo = ClaseMedida::CPCA;
         d.salto = Fila(ClaseEje::AZIM, -10, 10, 5);
         d.barrido = Fila(ClaseEje::EJEY, 0, 100, 3);
       },
       "OUT OF RANGE: Sweep", "The increment 3.00 (cm) does not divide the span of BARRIDO EJEY from 0.00 to 100.00:",
       CampoDefinicion::Barrido},
      {"a cylinder stepped by 15 degrees", Analizador::PNA,
       [](DefinicionAdquisicion& d) {
         d.tipo = ClaseMedida::CPCA;
         d.salto = Fila(ClaseEje::AZIM, -10, 10, 15);
         d.barrido = Fila(ClaseEje::EJEY, 0, 100, 2);
         // 360 / 15 allows 24 modes: a radius of 5 cm needs 20 at 10 GHz.
         d.radio = Valor(5);
       },
       "OUT OF RANGE: Step", "The increment 15.00 (°) does not divide the span of SALTO AZIM from -10.00 to 10.00:",
       CampoDefinicion::Salto},
      // Steps across the zero of the turn are steps backwards: no row wraps round.
      {"a cylinder stepped across zero", Analizador::PNA,
       [](DefinicionAdquisicion& d) {
         d.tipo = ClaseMedida::CPCA;
         d.salto = Fila(ClaseEje::AZIM, 350, 10, 5);
         d.barrido = Fila(ClaseEje::EJEY, 0, 100, 2);
       },
       "OUT OF RANGE: Step", "Initial value must be lower or equal than final value.\r\nIni. Coord. <= Fin. Coord.",
       CampoDefinicion::Salto},
      // A step row that stands still is one step, whatever its increment.
      {"one step", Analizador::PNA, [](DefinicionAdquisicion& d) { d.salto = Fila(ClaseEje::ELEV, 5, 5, 7); }},

      // A rotary range whose end lies below its start would cross the zero of the turn: no row
      // wraps round, it is a sweep backwards, refused as the window refuses it.
      {"across zero", Analizador::PNA, [](DefinicionAdquisicion& d) { d.barrido = Fila(ClaseEje::AZIM, 350, 10, 1); },
       "OUT OF RANGE: Sweep", "Initial value must be lower than final value.\r\nIni. Coord. < Fin. Coord.",
       CampoDefinicion::Barrido},
      {"across zero by halves", Analizador::PNA,
       [](DefinicionAdquisicion& d) { d.barrido = Fila(ClaseEje::AZIM, 350.5, 10, 0.5); }, "OUT OF RANGE: Sweep",
       "Initial value must be lower than final value.\r\nIni. Coord. < Fin. Coord.", CampoDefinicion::Barrido},
      {"across zero by 3", Analizador::PNA, [](DefinicionAdquisicion& d) { d.barrido = Fila(ClaseEje::AZIM, 350, 10, 3); },
       "OUT OF RANGE: Sweep", "Initial value must be lower than final value.\r\nIni. Coord. < Fin. Coord.",
       CampoDefinicion::Barrido},
      // The same span from -9.50 to 10 by 0.50: 19.50 in hundredths, 40 points.
      {"19.50 by halves", Analizador::PNA,
       [](DefinicionAdquisicion& d) { d.barrido = Fila(ClaseEje::AZIM, -9.5, 10, 0.5); }},
      // A sweep of an unlimited axis keeps one increment from each end of the turn: 0 to 360 by 1
      // ends beyond 359.
      {"a whole turn", Analizador::PNA, [](DefinicionAdquisicion& d) { d.barrido = Fila(ClaseEje::AZIM, 0, 360, 1); },
       "OUT OF RANGE: Sweep", "The correct range of ANG. F. is:\r\n-359.00 <= Ang. F. <= 359.00 (°)",
       CampoDefinicion::Barrido},

      // Ends out of order: a sweep must move; a plain (linear) range counts nothing backwards.
      {"a sweep that stands still", Analizador::PNA,
       [](DefinicionAdquisicion& d) { d.barrido = Fila(ClaseEje::AZIM, 5, 5, 1); }, "OUT OF RANGE: Sweep",
       "Initial value must be lower than final value.\r\nIni. Coord. < Fin. Coord.", CampoDefinicion::Barrido},
      {"a planar sweep backwards", Analizador::PNA,
       [](DefinicionAdquisicion& d) {
         d.tipo = ClaseMedida::CPPA;
         d.salto = Fila(ClaseEje::EJEY, 0, 10, 10);
         d.barrido = Fila(ClaseEje::EJEX, 100, 0, 2);
       },
       "OUT OF RANGE: Sweep", "Initial value must be lower than final value.\r\nIni. Coord. < Fin. Coord.",
       CampoDefinicion::Barrido},
      {"planar steps backwards", Analizador::PNA,
       [](DefinicionAdquisicion& d) {
         d.tipo = ClaseMedida::CPPA;
         d.salto = Fila(ClaseEje::EJEY, 10, 0, 1);
         d.barrido = Fila(ClaseEje::EJEX, 0, 100, 2);
       },
       "OUT OF RANGE: Step", "Initial value must be lower or equal than final value.\r\nIni. Coord. <= Fin. Coord.",
       CampoDefinicion::Salto},

      // A probe calibration: its theta cut (BARR_THETA) and its phi cut (BARR_PHI), the conical cut
      // counted within one turn: 0 to 360 would be counted as one point of a whole turn.
      {"a calibration", Analizador::PNA,
       [](DefinicionAdquisicion& d) {
         d.tipo = ClaseMedida::CPCal;
         d.salto = Fila(ClaseEje::ELEV, 0, 90, 1);
         d.barrido = Fila(ClaseEje::POL, 0, 270, 90);
       }},
      {"a theta cut past its end", Analizador::PNA,
       [](DefinicionAdquisicion& d) {
         d.tipo = ClaseMedida::CPCal;
         d.salto = Fila(ClaseEje::ELEV, 0, 90, 4);
         d.barrido = Fila(ClaseEje::POL, 0, 270, 90);
         // 180 / 4 allows 45 modes: a radius of 10 cm needs 31 at 10 GHz.
         d.radio = Valor(10);
       },
       "OUT OF RANGE: Barr.Theta", "The increment 4.00 (°) does not divide the span of BARR_THETA ELEV from 0.00 to 90.00:",
       CampoDefinicion::Salto},
      {"a conical cut of a whole turn", Analizador::PNA,
       [](DefinicionAdquisicion& d) {
         d.tipo = ClaseMedida::CPCal;
         d.salto = Fila(ClaseEje::ELEV, 0, 90, 1);
         d.barrido = Fila(ClaseEje::ROLL, -180, 180, 1);
       },
       "OUT OF RANGE: Barr.Phi",
       "BARR_PHI ROLL from -180.00 to 180.00 spans a whole turn or more:\r\na conical cut is measured within one turn. "
       "Please narrow the range.",
       CampoDefinicion::Barrido},
      {"a conical cut across zero", Analizador::PNA,
       [](DefinicionAdquisicion& d) {
         d.tipo = ClaseMedida::CPCal;
         d.salto = Fila(ClaseEje::ELEV, 0, 90, 1);
         d.barrido = Fila(ClaseEje::ROLL, 350, 10, 1);
       },
       "OUT OF RANGE: Barr.Phi", "Initial value must be lower than final value.\r\nIni. Coord. < Fin. Coord.",
       CampoDefinicion::Barrido},
      {"a theta cut backwards", Analizador::PNA,
       [](DefinicionAdquisicion& d) {
         d.tipo = ClaseMedida::CPCal;
         d.salto = Fila(ClaseEje::AZIM, 20, -20, 2);
         d.barrido = Fila(ClaseEje::ROLL, 0, 270, 90);
       },
       "OUT OF RANGE: Barr.Theta", "Initial value must be lower than final value.\r\nIni. Coord. < Fin. Coord.",
       CampoDefinicion::Salto},
      {"a conical cut of less", Analizador::PNA,
       [](DefinicionAdquisicion& d) {
         d.tipo = ClaseMedida::CPCal;
         d.salto = Fila(ClaseEje::ELEV, 0, 90, 1);
         d.barrido = Fila(ClaseEje::ROLL, 0, 359, 1);
       }},

      // Points per sweep: the 8510's largest trace holds 801; a file's header counts four digits.
      {"801 points on an 8510", Analizador::HP8510,
       [](DefinicionAdquisicion& d) { d.barrido = Fila(ClaseEje::AZIM, -200, 200, 0.5); }},
      {"802 points on an 8510", Analizador::HP8510,
       [](DefinicionAdquisicion& d) { d.barrido = Fila(ClaseEje::AZIM, -200.25, 200.25, 0.5); }, "OUT OF RANGE: 8510",
       "The 8510 analyzer measures 1 to 801 points per sweep:\r\nthe 802 points of BARRIDO AZIM from -200.25 to 200.25 by "
       "0.50 are beyond it.",
       CampoDefinicion::Barrido},
      {"a conical cut of 1437 points on an 8510", Analizador::HP8510,
       [](DefinicionAdquisicion& d) {
         d.tipo = ClaseMedida::CPCal;
         d.salto = Fila(ClaseEje::ELEV, 0, 90, 0.9);
         d.barrido = Fila(ClaseEje::ROLL, 0, 359, 0.25);
       },
       "OUT OF RANGE: 8510",
       "The 8510 analyzer measures 1 to 801 points per sweep:\r\nthe 1437 points of BARR_PHI ROLL from 0.00 to 359.00 by "
       "0.25 are beyond it.",
       CampoDefinicion::Barrido},
      // A single-frequency sweep on the 8510 is stepped by trigger pulses over its whole trace: it
      // holds one of the trace's lengths, 51, 101, 201, 401 or 801 points. Its steps, a
      // multifrequency sweep and another model's sweep hold any count.
      {"51 points CW on an 8510", Analizador::HP8510,
       [](DefinicionAdquisicion& d) { d.barrido = Fila(ClaseEje::AZIM, -25, 25, 1); }},
      {"41 points CW on an 8510", Analizador::HP8510,
       [](DefinicionAdquisicion& d) { d.barrido = Fila(ClaseEje::AZIM, -20, 20, 1); }, "OUT OF RANGE: 8510",
       "The 8510 analyzer measures a triggered sweep of 51, 101, 201, 401 or 801 points:\r\nBARRIDO AZIM from -20.00 "
       "to 20.00 by 1.00 has 41 points.",
       CampoDefinicion::Barrido},
      {"400 points LF on an 8510", Analizador::HP8510,
       [](DefinicionAdquisicion& d) {
         d.modo = ClaseModo::LF;
         d.frecuencias.push_back(*corvane::config::LeeFrecuencia("12"));
         d.barrido = Fila(ClaseEje::AZIM, -200, 199, 1);
       },
       "OUT OF RANGE: 8510",
       "The 8510 analyzer measures a triggered sweep of 51, 101, 201, 401 or 801 points:\r\nBARRIDO AZIM from -200.00 "
       "to 199.00 by 1.00 has 400 points.",
       CampoDefinicion::Barrido},
      {"41 points MF on an 8510", Analizador::HP8510,
       [](DefinicionAdquisicion& d) {
         d.modo = ClaseModo::MF;
         d.frecuencias.push_back(*corvane::config::LeeFrecuencia("12"));
         d.barrido = Fila(ClaseEje::AZIM, -20, 20, 1);
       }},
      {"41 points CW on an 8530", Analizador::HP8530,
       [](DefinicionAdquisicion& d) { d.barrido = Fila(ClaseEje::AZIM, -20, 20, 1); }},
      {"a theta cut of 91 points on an 8510", Analizador::HP8510,
       [](DefinicionAdquisicion& d) {
         d.tipo = ClaseMedida::CPCal;
         d.salto = Fila(ClaseEje::ELEV, 0, 90, 1);
         d.barrido = Fila(ClaseEje::POL, 0, 250, 5);
       },
       "OUT OF RANGE: 8510",
       "The 8510 analyzer measures a triggered sweep of 51, 101, 201, 401 or 801 points:\r\nBARR_THETA ELEV from 0.00 "
       "to 90.00 by 1.00 has 91 points.",
       CampoDefinicion::Salto},
      {"a conical cut of 4 points on an 8510", Analizador::HP8510,
       [](DefinicionAdquisicion& d) {
         d.tipo = ClaseMedida::CPCal;
         d.salto = Fila(ClaseEje::ELEV, 0, 90, 0.9);
         d.barrido = Fila(ClaseEje::POL, 0, 270, 90);
       },
       "OUT OF RANGE: 8510",
       "The 8510 analyzer measures a triggered sweep of 51, 101, 201, 401 or 801 points:\r\nBARR_PHI POL from 0.00 to "
       "270.00 by 90.00 has 4 points.",
       CampoDefinicion::Barrido},
      {"cuts of 101 and 51 points on an 8510", Analizador::HP8510,
       [](DefinicionAdquisicion& d) {
         d.tipo = ClaseMedida::CPCal;
         d.salto = Fila(ClaseEje::ELEV, 0, 90, 0.9);
         d.barrido = Fila(ClaseEje::POL, 0, 250, 5);
       }},
      {"9999 points on a PNA", Analizador::PNA,
       [](DefinicionAdquisicion& d) {
         d.tipo = ClaseMedida::CPPA;
         d.salto = Fila(ClaseEje::EJEY, 0, 10, 10);
         d.barrido = Fila(ClaseEje::EJEX, 0, 99.98, 0.01);
       }},
      {"10000 points on a PNA", Analizador::PNA,
       [](DefinicionAdquisicion& d) {
         d.tipo = ClaseMedida::CPPA;
         d.salto = Fila(ClaseEje::EJEY, 0, 10, 10);
         d.barrido = Fila(ClaseEje::EJEX, 0, 99.99, 0.01);
       },
       "OUT OF RANGE: PNA",
       "The PNA analyzer measures 1 to 32001 points per sweep, a measurement file holds 1 to 9999:\r\nthe 10000 points of "
       "BARRIDO EJEX from 0.00 to 99.99 by 0.01 are beyond it.",
       CampoDefinicion::Barrido},
      {"10000 steps", Analizador::PNA,
       [](DefinicionAdquisicion& d) {
         d.tipo = ClaseMedida::CPPA;
         d.salto = Fila(ClaseEje::EJEY, 0, 99.99, 0.01);
         d.barrido = Fila(ClaseEje::EJEX, 0, 10, 10);
       },
       "OUT OF RANGE: Step",
       "A measurement file holds 1 to 9999 steps:\r\nthe 10000 steps of SALTO EJEY from 0.00 to 99.99 by 0.01 are beyond it.",
       CampoDefinicion::Salto},
      {"10000 points and no analyzer", Analizador::Ninguno,
       [](DefinicionAdquisicion& d) {
         d.tipo = ClaseMedida::CPPA;
         d.salto = Fila(ClaseEje::EJEY, 0, 10, 10);
         d.barrido = Fila(ClaseEje::EJEX, 0, 99.99, 0.01);
       },
       "OUT OF RANGE: Sweep",
       "A measurement file holds 1 to 9999 points per sweep:\r\nthe 10000 points of BARRIDO EJEX from 0.00 to 99.99 by 0.01 "
       "are beyond it.",
       CampoDefinicion::Barrido},

      // The analyzer's frequencies and power, frequencies first, then the power, then the rows.
      {"67 GHz on a ZVA", Analizador::ZVA, [](DefinicionAdquisicion& d) { d.frecuencias.push_back(*corvane::config::LeeFrecuencia("67")); }},
      {"67.001 GHz on a ZVA", Analizador::ZVA,
       [](DefinicionAdquisicion& d) {
         d.frecuencias.push_back(*corvane::config::LeeFrecuencia("67.001"));
         d.potencia = Valor(40);
       },
       "OUT OF RANGE: ZVA", "The ZVA analyzer measures from 0.01 to 67 GHz:\r\nthe frequency 67.001 GHz is beyond it.",
       CampoDefinicion::ListaFrecuencias},
      {"67.001 GHz on a PNA", Analizador::PNA, [](DefinicionAdquisicion& d) { d.frecuencias.push_back(*corvane::config::LeeFrecuencia("67.001")); }},
      {"30 dBm", Analizador::HP8530, [](DefinicionAdquisicion& d) { d.potencia = Valor(30); }},
      {"40 dBm", Analizador::PNA,
       [](DefinicionAdquisicion& d) {
         d.potencia = Valor(40);
         d.salto = Fila(ClaseEje::ELEV, -2, 3, 2);
       },
       "OUT OF RANGE: PNA", "The PNA analyzer sets a power from -150 to 30 dBm:\r\nthe power 40.00 dBm is beyond it.",
       CampoDefinicion::Potencia},
      {"30.01 dBm on an 8510", Analizador::HP8510, [](DefinicionAdquisicion& d) { d.potencia = Valor(30.01); },
       "OUT OF RANGE: 8510", "The 8510 analyzer sets a power from -100 to 30 dBm:\r\nthe power 30.01 dBm is beyond it.",
       CampoDefinicion::Potencia},

      // What the run keeps. A line sweep on POL has no place in the sample store; a calibration's
      // phi cut on POL has a store of its own ("a calibration" above).
      {"a line sweep on POL", Analizador::PNA, [](DefinicionAdquisicion& d) { d.barrido.eje = ClaseEje::POL; },
       "VESK: AXIS",
       "The sweep axis POL has no sample store: a definition that sweeps it cannot be measured. Sweep AZIM, ROLL, ELEV, "
       "EJEX or EJEY.",
       CampoDefinicion::EjeBarrido},
      // A header's value field holds 11 characters, 12 with a sign: "-10.00000000" fits, one more
      // zero does not, whatever the value; a calibration's header writes its cuts from their values.
      {"a start of 12 characters with its sign", Analizador::PNA,
       [](DefinicionAdquisicion& d) { d.salto.inicio = corvane::text::NumeroDe("-10.00000000"); }},
      {"a start of 13 characters with its sign", Analizador::PNA,
       [](DefinicionAdquisicion& d) { d.salto.inicio = corvane::text::NumeroDe("-10.000000000"); },
       "OUT OF RANGE: Step",
       "The start -10.000000000 of SALTO does not fit the 11 characters (12 with its sign) of a measurement header's value "
       "field.",
       CampoDefinicion::Salto},
      {"an end of 11 characters", Analizador::PNA,
       [](DefinicionAdquisicion& d) { d.barrido.fin = corvane::text::NumeroDe("179.0000000"); }},
      {"an end of 12 characters", Analizador::PNA,
       [](DefinicionAdquisicion& d) { d.barrido.fin = corvane::text::NumeroDe("179.00000000"); },
       "OUT OF RANGE: Sweep",
       "The end 179.00000000 of BARRIDO does not fit the 11 characters (12 with its sign) of a measurement header's value "
       "field.",
       CampoDefinicion::Barrido},
      {"a calibration's cut of 13 characters", Analizador::PNA,
       [](DefinicionAdquisicion& d) {
         d.tipo = ClaseMedida::CPCal;
         d.salto = Fila(ClaseEje::ELEV, 0, 90, 1);
         d.salto.fin = corvane::text::NumeroDe("90.0000000000");
         d.barrido = Fila(ClaseEje::POL, 0, 270, 90);
       }},
      // 2^26 samples: 9997 points by 6712 steps of one frequency and one polarisation hold, 6713
      // steps do not; two polarisations hold half as many.
      {"9997 x 6712 samples", Analizador::PNA,
       [](DefinicionAdquisicion& d) {
         d.salto = Fila(ClaseEje::ELEV, -67.12, 67.10, 0.02);
         d.barrido = Fila(ClaseEje::AZIM, -99.96, 99.96, 0.02);
       }},
      {"9997 x 6713 samples", Analizador::PNA,
       [](DefinicionAdquisicion& d) {
         d.salto = Fila(ClaseEje::ELEV, -67.12, 67.12, 0.02);
         d.barrido = Fila(ClaseEje::AZIM, -99.96, 99.96, 0.02);
       },
       "OUT OF RANGE: Sweep", "The definition needs 67109861 samples in memory, more than the 67108864 an acquisition can hold.",
       CampoDefinicion::Barrido},
      {"9997 x 3357 samples of H and V", Analizador::PNA,
       [](DefinicionAdquisicion& d) {
         d.polarizacion = ClasePolarizacion::HV;
         d.salto = Fila(ClaseEje::ELEV, -33.56, 33.56, 0.02);
         d.barrido = Fila(ClaseEje::AZIM, -99.96, 99.96, 0.02);
       },
       "OUT OF RANGE: Sweep", "The definition needs 67119858 samples in memory, more than the 67108864 an acquisition can hold.",
       CampoDefinicion::Barrido},
      // A multifrequency run on the 8510 enters its frequencies in the analyzer's frequency list,
      // which holds 792 points in 30 segments, a run of equally spaced frequencies one segment and
      // each other frequency one: the sweep's points do not bound them (60 frequencies over 11
      // points are measured), 793 are refused, and so are 31 segments; a single-frequency run
      // measures any number.
      {"60 frequencies in 11 points MF on an 8510", Analizador::HP8510,
       [](DefinicionAdquisicion& d) {
         d.modo = ClaseModo::MF;
         d.frecuencias = Frecuencias(60);
         d.barrido = Fila(ClaseEje::AZIM, -5, 5, 1);
       }},
      {"792 frequencies MF on an 8510", Analizador::HP8510,
       [](DefinicionAdquisicion& d) {
         d.modo = ClaseModo::MF;
         d.frecuencias = Frecuencias(792);
       }},
      {"793 frequencies MF on an 8510", Analizador::HP8510,
       [](DefinicionAdquisicion& d) {
         d.modo = ClaseModo::MF;
         d.frecuencias = Frecuencias(793);
       },
       "MULTIFREQUENCY",
       "The 8510 analyzer can not hold more than 792 frequencies in its frequency list:\r\nthe definition has 793. "
       "Please reduce the frequencies.",
       CampoDefinicion::ListaFrecuencias},
      {"one frequency MF on an 8510", Analizador::HP8510,
       [](DefinicionAdquisicion& d) {
         d.modo = ClaseModo::MF;
         d.frecuencias = Frecuencias(1);
       }},
      {"30 unequally spaced frequencies MF on an 8510", Analizador::HP8510,
       [](DefinicionAdquisicion& d) {
         d.modo = ClaseModo::MF;
         d.frecuencias = Desiguales(30);
       }},
      {"31 unequally spaced frequencies MF on an 8510", Analizador::HP8510,
       [](DefinicionAdquisicion& d) {
         d.modo = ClaseModo::MF;
         d.frecuencias = Desiguales(31);
       },
       "MULTIFREQUENCY",
       "The 8510 analyzer can not hold more than 30 segments in its frequency list:\r\nthe definition's 31 "
       "frequencies need 31 (a run of three or more equally spaced frequencies is one segment, each other frequency "
       "one). Please reduce the frequencies or space them equally.",
       CampoDefinicion::ListaFrecuencias},
      // 29 of them, then 700 equally spaced from 10 GHz: 30 segments, in any order.
      {"29 single frequencies and a run MF on an 8510", Analizador::HP8510,
       [](DefinicionAdquisicion& d) {
         d.modo = ClaseModo::MF;
         d.frecuencias = Desiguales(29);
         for (int k = 699; k >= 0; --k)
           d.frecuencias.push_back(*corvane::config::LeeFrecuencia(corvane::config::FrecuenciaMHz{10000 + k, ""}.Milesimas()));
       }},
      {"31 unequally spaced frequencies LF on an 8510", Analizador::HP8510,
       [](DefinicionAdquisicion& d) {
         d.modo = ClaseModo::LF;
         d.frecuencias = Desiguales(31);
         d.barrido = Fila(ClaseEje::AZIM, -200, 200, 1);
       }},
      {"802 frequencies LF on an 8510", Analizador::HP8510,
       [](DefinicionAdquisicion& d) {
         d.modo = ClaseModo::LF;
         d.frecuencias = Frecuencias(802);
         d.barrido = Fila(ClaseEje::AZIM, -200, 200, 1);
       }},
      // The 8510 and 8530 are read point by point at the positions a GPIB controller reports: a
      // multifrequency run on the LENZE drives would keep nothing. A single-frequency run and
      // another model's multifrequency run are measured there.
      {"MF on an 8530 with LENZE drives", Analizador::HP8530,
       [](DefinicionAdquisicion& d) { d.modo = ClaseModo::MF; }, "MULTIFREQUENCY",
       "A multifrequency run on the 8530 analyzer cannot be measured with the LENZE drives (CAN): the analyzer stores no "
       "sweeps to be read at the end of a sweep of a CAN axis, so no sample of the run would be kept.\r\nPlease sweep "
       "with a GPIB positioner controller (ORBIT or JAR), or measure with the ZVA or PNA analyzer.",
       CampoDefinicion::Modo, corvane::config::Controlador::LENZE},
      {"CW on an 8530 with LENZE drives", Analizador::HP8530, [](DefinicionAdquisicion&) {}, nullptr, nullptr,
       CampoDefinicion::Salto, corvane::config::Controlador::LENZE},
      {"MF on a ZVA with LENZE drives", Analizador::ZVA, [](DefinicionAdquisicion& d) { d.modo = ClaseModo::MF; },
       nullptr, nullptr, CampoDefinicion::Salto, corvane::config::Controlador::LENZE},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    DefinicionAdquisicion d = Base();
    c.cambia(d);
    const std::optional<FallaDefinicion> fallo = PrimeraFalla(d, Entorno(c.modelo, c.posicionador));
    if (c.titulo == nullptr) {
      EXPECT_FALSE(fallo) << (fallo ? fallo->aviso.texto : "");
      continue;
    }
    ASSERT_TRUE(fallo);
    EXPECT_EQ(fallo->aviso.titulo, c.titulo);
    const std::string texto = c.texto;
    // A box of an increment ends with what would happen.
    const bool divide = texto.find("does not divide") != std::string::npos;
    const bool paso = texto.find(" of SALTO ") != std::string::npos;
    EXPECT_EQ(fallo->aviso.texto, divide ? texto + (paso ? kNoDivide : kNoDividePunto) : texto);
    EXPECT_EQ(fallo->regla->foco.campo, c.campo);
  }
}

// A positioner's axes as the template's limits give them (controller axes 1 to 6 in slot order,
// none limited, at rest at 0 and homed at 50 %), with the template's drive axes (four rotary of 10
// rpm, two linear of 50), and the limits above.
corvane::acqdef::EntornoDefinicion EntornoConPosicionador(corvane::config::Controlador tipo) {
  using namespace corvane;
  acqdef::EntornoDefinicion e = Entorno(config::Analizador::PNA);
  e.posicionador = tipo;
  e.movimientos.tipo = tipo;
  for (std::size_t k = 0; k < 6; ++k) {
    acqdef::EntornoPosicionador::Ranura& r = e.movimientos.ranuras[k];
    r.programador = static_cast<int>(k) + 1;
    r.ida = text::NumeroDe(k < 4 ? "180.00" : "10000.00");
    r.ret = text::NumeroDe(k < 4 ? "-180.00" : "0.00");
    r.tolerancia = text::NumeroDe("0.05");
    r.reposo = text::NumeroDe("0.00");
    r.velMax = text::NumeroDe("50.00");
  }
  e.movimientos.tipoEje = {config::TipoEje::Rotativo, config::TipoEje::Rotativo, config::TipoEje::Rotativo,
                           config::TipoEje::Rotativo, config::TipoEje::Lineal,   config::TipoEje::Lineal};
  e.movimientos.velMaxEje = {10, 10, 10, 10, 50, 50};
  return e;
}

// The boxes of the rules of a run's moves, each written by hand: what the controller's command
// takes (the field's five characters of hundredths or thousandths, a speed in whole tenths of a
// percent), the limits' travel, the speed (of every move and sweep, as a drive gets it in whole
// ten-thousandths of its unit a second), the axes in use; each names the move and its value.
TEST(ReglasDefinicion, TheMovesOfARunAreRefusedWithWhatThePositionerTakes) {
  using namespace corvane::acqdef;
  using corvane::config::Controlador;
  using corvane::text::NumeroDe;
  struct CasoMovimiento {
    const char* que;
    Controlador posicionador;
    std::function<void(DefinicionAdquisicion&, EntornoPosicionador&)> cambia;
    const char* titulo = nullptr;
    const char* texto = nullptr;
  };
  auto limita = [](EntornoPosicionador& p, int k, const char* ida, const char* ret) {
    p.ranuras[static_cast<std::size_t>(k)].limitado = true;
    p.ranuras[static_cast<std::size_t>(k)].ida = NumeroDe(ida);
    p.ranuras[static_cast<std::size_t>(k)].ret = NumeroDe(ret);
  };
  const CasoMovimiento casos[] = {
      {"the base on the drives", Controlador::LENZE, [](DefinicionAdquisicion&, EntornoPosicionador&) {}},
      {"a whole turn, measured in parts", Controlador::ORBIT,
       [](DefinicionAdquisicion& d, EntornoPosicionador&) { d.barrido = Fila(ClaseEje::AZIM, -180, 180, 10); }},
      {"a rotary increment of 90 on a controller", Controlador::JAR,
       [](DefinicionAdquisicion& d, EntornoPosicionador&) { d.barrido = Fila(ClaseEje::AZIM, -180, 180, 90); }},
      {"a rotary increment of 120 on a controller", Controlador::ORBIT,
       [](DefinicionAdquisicion& d, EntornoPosicionador&) { d.barrido = Fila(ClaseEje::AZIM, -120, 120, 120); },
       "OUT OF RANGE: ORBIT",
       "The ORBIT controller takes a sweep increment of 0.001 to 99.999 (°) in its command \"I\" (five characters):\r\n"
       "the increment 120.00 (°) of BARRIDO AZIM from -120.00 to 120.00 by 120.00 is beyond it."},
      {"a rotary increment of 120 on the drives", Controlador::LENZE,
       [](DefinicionAdquisicion& d, EntornoPosicionador&) { d.barrido = Fila(ClaseEje::AZIM, -120, 120, 120); }},
      {"a cylinder's step of 1000 cm on a controller", Controlador::JAR,
       [](DefinicionAdquisicion& d, EntornoPosicionador& p) {
         d.tipo = ClaseMedida::CPCA;
         // Steps of 20 cm allow 18 modes (360 / 20): a radius of 3 cm needs 16 at 10 GHz.
         d.salto = Fila(ClaseEje::EJEY, 960, 1000, 20);
         d.radio = Valor(3);
         for (int k : {4, 5}) p.ranuras[static_cast<std::size_t>(k)].ida = NumeroDe("999.99");
       },
       "OUT OF RANGE: JAR",
       "The JAR controller takes a position of -99.99 to 999.99 (cm) in its command \"Pat\" (five characters):\r\n"
       "EJEY at step 3 of SALTO EJEY from 960.00 to 1000.00 by 20.00, 1000.00 (cm), is beyond it."},
      {"a planar sweep's end of 1000 cm on a controller", Controlador::JAR,
       [](DefinicionAdquisicion& d, EntornoPosicionador& p) {
         d.tipo = ClaseMedida::CPPA;
         d.salto = Fila(ClaseEje::EJEY, 0, 100, 10);
         d.barrido = Fila(ClaseEje::EJEX, 0, 1000, 10);
         for (int k : {4, 5}) p.ranuras[static_cast<std::size_t>(k)].ida = NumeroDe("999.99");
       },
       "OUT OF RANGE: JAR",
       "The JAR controller takes a sweep end of -99.99 to 999.99 (cm) in its command \"Pab\" (five characters):\r\n"
       "the end 1000.00 (cm) of BARRIDO EJEX from 0.00 to 1000.00 by 10.00 is beyond it."},
      // A JAR sets up a plane's linear axes with their limits by their slots, wherever they are.
      {"a plane's EJEX on controller axis 2 of a JAR, its limit beyond the field", Controlador::JAR,
       [](DefinicionAdquisicion& d, EntornoPosicionador& p) {
         d.tipo = ClaseMedida::CPPA;
         d.salto = Fila(ClaseEje::EJEY, 0, 100, 10);
         d.barrido = Fila(ClaseEje::EJEX, 0, 100, 10);
         p.ranuras[1].programador = 0;
         p.ranuras[4].programador = 2;
         p.ranuras[4].ida = NumeroDe("10000.00");
       },
       "OUT OF RANGE: JAR",
       "The JAR controller takes a forward limit of -99.99 to 999.99 (cm) in its command \"Bf\" (five characters):\r\n"
       "the LIM_IDA of EJEX in the limits, 10000.00 (cm), set up with the axes, is beyond it."},
      {"a tolerance of 1000 on a controller", Controlador::ORBIT,
       [](DefinicionAdquisicion&, EntornoPosicionador& p) { p.ranuras[0].tolerancia = NumeroDe("1000.00"); },
       "OUT OF RANGE: ORBIT",
       "The ORBIT controller takes a tolerance of 0 to 999.99 (°) in its command \"W\" (five characters):\r\n"
       "the TOLERANCIA of AZIM in the limits, 1000.00 (°), set up with the axes, is beyond it."},
      {"a linear axis at rest beyond its limits", Controlador::LENZE,
       [&limita](DefinicionAdquisicion&, EntornoPosicionador& p) {
         limita(p, 5, "50.00", "0.00");
         p.ranuras[5].reposo = NumeroDe("60.00");
       },
       "OUT OF RANGE: EJEY",
       "EJEY is limited to 0.00 to 50.00 (cm) by the limits file (LIM_RET and LIM_IDA):\r\n"
       "the run takes it to its rest point (PTOREPOSO) before and after the measurement, 60.00 (cm), beyond them."},
      // A limited step axis is homed to the middle of its steps: its rest point is never used.
      {"a limited step axis whose rest point is beyond its limits", Controlador::LENZE,
       [&limita](DefinicionAdquisicion& d, EntornoPosicionador& p) {
         d.tipo = ClaseMedida::CPPA;
         d.salto = Fila(ClaseEje::EJEY, 0, 50, 10);
         d.barrido = Fila(ClaseEje::EJEX, 0, 50, 1);
         limita(p, 5, "50.00", "0.00");
         p.ranuras[5].reposo = NumeroDe("60.00");
       }},
      {"the template's linear limits on a controller", Controlador::ORBIT,
       [&limita](DefinicionAdquisicion&, EntornoPosicionador& p) { limita(p, 4, "10000.00", "0.00"); },
       "OUT OF RANGE: ORBIT",
       "The ORBIT controller takes a forward limit of -99.99 to 999.99 (cm) in its command \"Bf\" (five characters):\r\n"
       "the LIM_IDA of EJEX in the limits, 10000.00 (cm), set up with the axes, is beyond it."},
      {"V on a POL limited below 90", Controlador::LENZE,
       [&limita](DefinicionAdquisicion& d, EntornoPosicionador& p) {
         d.polarizacion = ClasePolarizacion::V;
         limita(p, 3, "89.99", "-90.00");
       },
       "OUT OF RANGE: POL",
       "POL is limited to -90.00 to 89.99 (°) by the limits file (LIM_RET and LIM_IDA):\r\n"
       "the run takes it to the V polarisation, 90.00 (°), beyond them."},
      {"a sweep across the end of AZIM's travel", Controlador::LENZE,
       [&limita](DefinicionAdquisicion& d, EntornoPosicionador& p) {
         d.barrido = Fila(ClaseEje::AZIM, -10, 10, 1);
         limita(p, 0, "360.00", "-360.00");
       },
       "OUT OF RANGE: AZIM",
       "AZIM is limited to 0.00 to 360.00 (°) by the limits file (LIM_RET and LIM_IDA):\r\n"
       "BARRIDO AZIM from -10.00 to 10.00 by 1.00 leaves them on its way from its start to its end."},
      {"the homing at a speed of 0", Controlador::JAR,
       [](DefinicionAdquisicion&, EntornoPosicionador& p) { p.ranuras[3].velMax = NumeroDe("0"); },
       "OUT OF RANGE: POL",
       "POL would be taken to its rest point (PTOREPOSO) before and after the measurement at a speed of 0 (%): it would "
       "never get there.\r\nPlease give it a speed above 0 (VEL_MAX of the limits)."},
      // A step at a hundredth of a percent: an ORBIT's or a JAR's speed field holds tenths.
      {"a step at 0.01 % on a JAR", Controlador::JAR,
       [](DefinicionAdquisicion& d, EntornoPosicionador&) {
         d.salto = Fila(ClaseEje::ELEV, 0, 2, 1);
         d.salto.velPosicion = Valor(0.01);
       },
       "OUT OF RANGE: JAR",
       "The JAR controller takes a speed of 0.1 to 100 (%) in its command \"Va\" (five characters):\r\n"
       "the speed 0.01 (%) of ELEV to step 1 of SALTO ELEV from 0.00 to 2.00 by 1.00 is beyond it."},
      {"a sweep at 0.09 % on an ORBIT", Controlador::ORBIT,
       [](DefinicionAdquisicion& d, EntornoPosicionador&) { d.barrido.velBarrido = Valor(0.09); },
       "OUT OF RANGE: ORBIT",
       "The ORBIT controller takes a speed of 0.1 to 100 (%) in its command \"Va\" (five characters):\r\n"
       "the sweep speed 0.09 (%) of BARRIDO AZIM from -180.00 to 179.00 by 1.00 is beyond it."},
      {"the homing at 0.05 % on a JAR", Controlador::JAR,
       [](DefinicionAdquisicion&, EntornoPosicionador& p) { p.ranuras[3].velMax = NumeroDe("0.05"); },
       "OUT OF RANGE: JAR",
       "The JAR controller takes a speed of 0.1 to 100 (%) in its command \"Va\" (five characters):\r\n"
       "the speed 0.05 (%) of POL to its rest point (PTOREPOSO) before and after the measurement is beyond it."},
      {"every speed at 0.1 % on an ORBIT", Controlador::ORBIT,
       [](DefinicionAdquisicion& d, EntornoPosicionador& p) {
         for (FilaDefinicion* f : {&d.salto, &d.barrido}) f->velPosicion = f->velBarrido = Valor(0.1);
         for (EntornoPosicionador::Ranura& r : p.ranuras) r.velMax = NumeroDe("0.10");
       }},
      // A drive runs at a whole number of ten-thousandths of its unit a second, from the speed to the
      // hundredth of a percent of its VEL_MAX in rpm (six degrees a second each).
      {"a drive of VEL_MAX 0", Controlador::LENZE,
       [](DefinicionAdquisicion&, EntornoPosicionador& p) { p.velMaxEje[0] = 0; },
       "OUT OF RANGE: AZIM",
       "AZIM would be taken to its rest point (PTOREPOSO) before and after the measurement at a speed of 50 (%) of "
       "the 0 rpm of its drive (axis 1, VEL_MAX of the controller file): the drive would get a speed of 0 and never "
       "get there.\r\nPlease give it a higher speed, or the drive a higher VEL_MAX."},
      {"the homing at 0.004 %, to the hundredth 0", Controlador::LENZE,
       [](DefinicionAdquisicion&, EntornoPosicionador& p) { p.ranuras[3].velMax = NumeroDe("0.004"); },
       "OUT OF RANGE: POL",
       "POL would be taken to its rest point (PTOREPOSO) before and after the measurement at a speed of 0.004 (%) of "
       "the 10 rpm of its drive (axis 4, VEL_MAX of the controller file): the drive would get a speed of 0 and never "
       "get there.\r\nPlease give it a higher speed, or the drive a higher VEL_MAX."},
      {"a sweep too slow for its drive", Controlador::LENZE,
       [](DefinicionAdquisicion& d, EntornoPosicionador& p) {
         p.velMaxEje[0] = 0.0001;
         d.barrido.velBarrido = Valor(0.01);
       },
       "OUT OF RANGE: AZIM",
       "AZIM would sweep BARRIDO AZIM from -180.00 to 179.00 by 1.00 at a speed of 0.01 (%) of the 0.0001 rpm of its "
       "drive (axis 1, VEL_MAX of the controller file): the drive would get a speed of 0 and never get there.\r\n"
       "Please give it a higher speed, or the drive a higher VEL_MAX."},
      {"a sweep at 0.01 % of 10 rpm", Controlador::LENZE,
       [](DefinicionAdquisicion& d, EntornoPosicionador&) {
         for (FilaDefinicion* f : {&d.salto, &d.barrido}) f->velPosicion = f->velBarrido = Valor(0.01);
       }},
      {"no polarisation axis", Controlador::LENZE,
       [](DefinicionAdquisicion&, EntornoPosicionador& p) { p.ranuras[3].programador = 0; },
       "VESK: AXIS",
       "The run moves POL to the H polarisation, but the limits give it no controller axis (PROGRAMADOR 0):\r\n"
       "the equipment uses it in no measurement system. Please measure without it."},
      {"C/X stepping POL", Controlador::LENZE,
       [](DefinicionAdquisicion& d, EntornoPosicionador&) {
         d.polarizacion = ClasePolarizacion::CX;
         d.salto = Fila(ClaseEje::POL, 0, 90, 10);
       },
       "WARNING VESK",
       "The polarisation C/X turns POL against the step axis at every step (the co-polar and the cross-polar angle):\r\n"
       "it cannot be measured while POL is itself the step axis. Please step another axis, or measure H, V or H/V."},
      {"H/V stepping POL", Controlador::LENZE,
       [](DefinicionAdquisicion& d, EntornoPosicionador&) {
         d.polarizacion = ClasePolarizacion::HV;
         d.salto = Fila(ClaseEje::POL, 0, 90, 10);
       }},
  };
  for (const CasoMovimiento& c : casos) {
    SCOPED_TRACE(c.que);
    DefinicionAdquisicion d = Base();
    EntornoDefinicion e = EntornoConPosicionador(c.posicionador);
    c.cambia(d, e.movimientos);
    const std::optional<FallaDefinicion> fallo = PrimeraFalla(d, e);
    if (c.titulo == nullptr) {
      EXPECT_FALSE(fallo) << (fallo ? fallo->aviso.texto : "");
      continue;
    }
    ASSERT_TRUE(fallo);
    EXPECT_EQ(fallo->aviso.titulo, c.titulo);
    EXPECT_EQ(fallo->aviso.texto, c.texto);
  }
}

// The pace of a sweep's points against the analyzer, at the edge on each positioner: a hundredth
// of a percent inside it the definition is taken, a hundredth outside it is refused with one box.
// The times are the models' (a frequency 1 ms on the PNA, ZVA and 8530, 4 ms on the 8510; a point
// asked for as a controller reports it 5 ms more, 6 ms on the 8510), the axes' the run's: an ORBIT
// or JAR turns a revolution a minute at 100 %, the drives 6 degrees a second for each rpm of their
// VEL_MAX (10 rpm, 50 on the linear axes), in whole ten-thousandths a second. Each box is written
// by hand from those figures: what the analyzer needs (to the microsecond, up), the time from one
// point to the next (down), the fastest speed and the smallest increment that divides the span
// (and the turn, and gives the 8510 one of its sweep lengths) the sweep takes.
TEST(ReglasDefinicion, TheAnalyzerMeasuresAPointBeforeTheAxisReachesTheNextOnEveryPositioner) {
  using namespace corvane::acqdef;
  using corvane::config::Analizador;
  using corvane::config::Controlador;
  struct CasoRitmo {
    const char* que;
    Controlador posicionador;
    Analizador modelo;
    std::function<void(DefinicionAdquisicion&)> cambia;
    double velocidad;
    const char* texto = nullptr;  // the box, titled "OUT OF RANGE: " and the model; none when taken
  };
  auto frecuencias = [](std::vector<const char*> ghz) {
    std::vector<corvane::config::FrecuenciaMHz> f;
    for (const char* g : ghz) f.push_back(*corvane::config::LeeFrecuencia(g));
    return f;
  };
  auto mf = [&frecuencias](std::vector<const char*> ghz, FilaDefinicion barrido) {
    return [ghz, barrido, &frecuencias](DefinicionAdquisicion& d) {
      d.modo = ClaseModo::MF;
      d.frecuencias = frecuencias(ghz);
      d.barrido = barrido;
    };
  };
  auto cw = [](FilaDefinicion barrido) { return [barrido](DefinicionAdquisicion& d) { d.barrido = barrido; }; };
  auto plano = [&frecuencias](DefinicionAdquisicion& d) {
    d.tipo = ClaseMedida::CPPA;
    d.modo = ClaseModo::MF;
    d.frecuencias = frecuencias({"10", "12.5"});
    d.salto = Fila(ClaseEje::EJEY, 0, 10, 5);
    d.barrido = Fila(ClaseEje::EJEX, 10, 10.5, 0.01);
  };
  const CasoRitmo casos[] = {
      // The issue's own: two frequencies a point, 0.02 degrees apart.
      {"the PNA asked for 2 frequencies on an ORBIT", Controlador::ORBIT, Analizador::PNA,
       mf({"10", "12.5"}, Fila(ClaseEje::AZIM, -0.5, 0.5, 0.02)), 47.61},
      {"the PNA asked for 2 frequencies on an ORBIT", Controlador::ORBIT, Analizador::PNA,
       mf({"10", "12.5"}, Fila(ClaseEje::AZIM, -0.5, 0.5, 0.02)), 47.62,
       "The PNA analyzer needs 7.000 ms at each point of BARRIDO AZIM from -0.50 to 0.50 by 0.02: 1.000 ms for each of "
       "its 2 frequencies, and 5.000 ms to be asked for each point as the ORBIT controller reports it.\r\n"
       "At 47.62 (%) its axis goes from one point to the next in 6.999 ms (an axis of the ORBIT is counted at a "
       "revolution a minute at 100 %).\r\nPlease sweep at 47.61 (%) at most, or by 0.04 (°) at least."},
      // The run's own check of the ZVA's sweep time at its set-up counts the axis three times as
      // fast, less a twentieth: 3 ms for three frequencies holds 3.158 ms from point to point.
      {"the ZVA's set-up holding 3 frequencies on an ORBIT", Controlador::ORBIT, Analizador::ZVA,
       mf({"10", "11", "12"}, Fila(ClaseEje::AZIM, -1, 1, 0.05)), 87.96},
      {"the ZVA's set-up holding 3 frequencies on an ORBIT", Controlador::ORBIT, Analizador::ZVA,
       mf({"10", "11", "12"}, Fila(ClaseEje::AZIM, -1, 1, 0.05)), 87.97,
       "The ZVA analyzer needs 8.000 ms at each point of BARRIDO AZIM from -1.00 to 1.00 by 0.05: 1.000 ms for each of "
       "its 3 frequencies, and 5.000 ms to be asked for each point as the ORBIT controller reports it.\r\n"
       "Its set-up then refuses a sweep whose points come less than 3.158 ms apart at three revolutions a minute at "
       "100 % (EJEX 17 cm, EJEY 6.3 cm a minute): at 87.97 (%) they come 3.157 ms apart.\r\n"
       "Please sweep at 87.96 (%) at most, or by 0.08 (°) at least."},
      // The 8510 measures 51 points of one frequency: no increment of the span gives it another of
      // its sweep lengths.
      {"the 8510 on a JAR, one frequency", Controlador::JAR, Analizador::HP8510, cw(Fila(ClaseEje::AZIM, -0.25, 0.25, 0.01)),
       41.66},
      {"the 8510 on a JAR, one frequency", Controlador::JAR, Analizador::HP8510, cw(Fila(ClaseEje::AZIM, -0.25, 0.25, 0.01)),
       41.67,
       "The 8510 analyzer needs 4.000 ms at each point of BARRIDO AZIM from -0.25 to 0.25 by 0.01: 4.000 ms for its "
       "frequency.\r\nAt 41.67 (%) its axis goes from one point to the next in 3.999 ms (an axis of the JAR is counted "
       "at a revolution a minute at 100 %).\r\nPlease sweep at 41.66 (%) at most."},
      // A list of one frequency is two values of the 8510's trace.
      {"the 8510 asked for one frequency on a JAR", Controlador::JAR, Analizador::HP8510,
       mf({"10"}, Fila(ClaseEje::AZIM, -1, 1, 0.05)), 59.52},
      {"the 8510 asked for one frequency on a JAR", Controlador::JAR, Analizador::HP8510,
       mf({"10"}, Fila(ClaseEje::AZIM, -1, 1, 0.05)), 59.53,
       "The 8510 analyzer needs 14.000 ms at each point of BARRIDO AZIM from -1.00 to 1.00 by 0.05: 4.000 ms for each "
       "of the 2 values of its frequency list, and 6.000 ms to be asked for each point as the JAR controller reports "
       "it.\r\nAt 59.53 (%) its axis goes from one point to the next in 13.998 ms (an axis of the JAR is counted at a "
       "revolution a minute at 100 %).\r\nPlease sweep at 59.52 (%) at most, or by 0.08 (°) at least."},
      // A linear axis of a controller, 6.3 cm a minute: a hundredth of a cm at full speed leaves
      // 95 ms for the points.
      {"the PNA asked for 2 frequencies on a JAR's plane", Controlador::JAR, Analizador::PNA, plano, 99.99},
      // The issue's own: a drive of 10 rpm sweeping by 0.01 degrees.
      {"the PNA on a drive, one frequency", Controlador::LENZE, Analizador::PNA,
       cw(Fila(ClaseEje::AZIM, -250.49, -246.49, 0.01)), 16.66},
      {"the PNA on a drive, one frequency", Controlador::LENZE, Analizador::PNA,
       cw(Fila(ClaseEje::AZIM, -250.49, -246.49, 0.01)), 16.67,
       "The PNA analyzer needs 1.000 ms at each point of BARRIDO AZIM from -250.49 to -246.49 by 0.01: 1.000 ms for its "
       "frequency.\r\nAt 16.67 (%) its axis goes from one point to the next in 0.999 ms (the drive of axis 1 runs at 10 "
       "rpm at 100 %, VEL_MAX of the controller file).\r\nPlease sweep at 16.66 (%) at most, or by 0.02 (°) at least."},
      // A drive triggers the analyzer, which stores the sweeps of every point: no point is asked for.
      {"the ZVA on a linear drive, 2 frequencies", Controlador::LENZE, Analizador::ZVA, plano, 1.66},
      {"the ZVA on a linear drive, 2 frequencies", Controlador::LENZE, Analizador::ZVA, plano, 1.67,
       "The ZVA analyzer needs 2.000 ms at each point of BARRIDO EJEX from 10.00 to 10.50 by 0.01: 1.000 ms for each of "
       "its 2 frequencies.\r\nAt 1.67 (%) its axis goes from one point to the next in 1.996 ms (the drive of axis 5 "
       "runs at 50 rpm at 100 %, VEL_MAX of the controller file).\r\nPlease sweep at 1.66 (%) at most, or by 0.02 (cm) at "
       "least."},
  };
  for (const CasoRitmo& c : casos) {
    SCOPED_TRACE(std::string(c.que) + " at " + TextoCentesimas(c.velocidad) + " %");
    DefinicionAdquisicion d = Base();
    c.cambia(d);
    d.barrido.velBarrido = Valor(c.velocidad);
    EntornoDefinicion e = EntornoConPosicionador(c.posicionador);
    e.modelo = c.modelo;
    // A JAR limits a plane's linear axes to what its commands take.
    for (std::size_t k : {4u, 5u}) e.movimientos.ranuras[k].ida = corvane::text::NumeroDe("999.99");
    const std::optional<FallaDefinicion> fallo = PrimeraFalla(d, e);
    if (c.texto == nullptr) {
      EXPECT_FALSE(fallo) << (fallo ? fallo->aviso.texto : "");
      continue;
    }
    ASSERT_TRUE(fallo);
    EXPECT_EQ(fallo->regla->foco.campo, CampoDefinicion::Barrido);
    EXPECT_EQ(fallo->aviso.titulo, "OUT OF RANGE: " + corvane::config::NombreAnalizador(c.modelo));
    EXPECT_EQ(fallo->aviso.texto, c.texto);
  }
}

// The rules of the moves judge the plan they are handed, the one a judgement works out once and
// the run carries out, not one of their own from the definition: each refuses a move by hand that
// the definition's own plan does not make, with that move in its box, and takes a plan without the
// move its definition's own plan is refused for.
TEST(ReglasDefinicion, EachRuleOfTheMovesJudgesThePlanItIsHanded) {
  using namespace corvane::acqdef;
  using corvane::config::Controlador;
  using corvane::text::NumeroDe;
  struct CasoPlan {
    const char* regla;
    std::function<void(EntornoPosicionador&)> entorno;
    std::function<void(PlanRun&)> plan;  // the definition's own plan changed into the one handed
    bool propiaRehusada = false;         // whether the rule refuses the definition's own plan
    const char* titulo = nullptr;        // the box of the plan handed: none when it holds
    const char* texto = nullptr;
  };
  auto limita = [](EntornoPosicionador& p, int k, const char* ida, const char* ret, const char* reposo) {
    p.ranuras[static_cast<std::size_t>(k)].limitado = true;
    p.ranuras[static_cast<std::size_t>(k)].ida = NumeroDe(ida);
    p.ranuras[static_cast<std::size_t>(k)].ret = NumeroDe(ret);
    p.ranuras[static_cast<std::size_t>(k)].reposo = NumeroDe(reposo);
  };
  // POL's homing before the measurement sent to `destino`, as the plan names its target.
  auto origenPOL = [](PlanRun& plan, double destino) {
    for (PasoRun& paso : plan.pasos)
      if (paso.clase == PasoRun::Clase::Origen && paso.ranura == 3 && paso.fase == PasoRun::Fase::Antes) {
        paso.destino = destino;
        paso.que = "a place by hand";
      }
  };
  const CasoPlan casos[] = {
      {"every axis the run moves has a controller axis",
       [](EntornoPosicionador& p) { p.ranuras[5].programador = 0; },
       [](PlanRun& plan) { plan.posiciones.push_back({5, 10, 50, "a place by hand"}); }, false, "VESK: AXIS",
       "The run moves EJEY to a place by hand, but the limits give it no controller axis (PROGRAMADOR 0):\r\n"
       "the equipment uses it in no measurement system. Please measure without it."},
      {"every axis the run moves has a controller axis",
       [](EntornoPosicionador& p) { p.ranuras[3].programador = 0; },
       [](PlanRun& plan) { std::erase_if(plan.posiciones, [](const PosicionRun& m) { return m.ranura == 3; }); }, true},
      {"every move at a speed above 0", [](EntornoPosicionador&) {},
       [](PlanRun& plan) { plan.posiciones.push_back({0, 10, 0, "a place by hand"}); }, false, "OUT OF RANGE: AZIM",
       "AZIM would be taken to a place by hand at a speed of 0 (%): it would never get there.\r\n"
       "Please give it a speed above 0 (VEL_MAX of the limits)."},
      {"every move at a speed above 0", [](EntornoPosicionador& p) { p.ranuras[3].velMax = NumeroDe("0"); },
       [](PlanRun& plan) { std::erase_if(plan.posiciones, [](const PosicionRun& m) { return m.ranura == 3; }); }, true},
      {"every position of a limited axis within its limits",
       [&limita](EntornoPosicionador& p) { limita(p, 4, "50.00", "0.00", "0.00"); },
       [](PlanRun& plan) { plan.posiciones.push_back({4, 60, 50, "a place by hand"}); }, false, "OUT OF RANGE: EJEX",
       "EJEX is limited to 0.00 to 50.00 (cm) by the limits file (LIM_RET and LIM_IDA):\r\n"
       "the run takes it to a place by hand, 60.00 (cm), beyond them."},
      {"every position of a limited axis within its limits",
       [&limita](EntornoPosicionador& p) { limita(p, 4, "50.00", "0.00", "60.00"); },
       [](PlanRun& plan) {
         for (PosicionRun& m : plan.posiciones)
           if (m.ranura == 4) m.destino = 40;
       },
       true},
      // POL limited to -90..250 on an ORBIT: from where it may stand as the run starts, no mode
      // takes it to 200 within its travel; every place has a way to 90.
      {"every way of a limited axis within its limits",
       [&limita](EntornoPosicionador& p) { limita(p, 3, "250.00", "-90.00", "90.00"); },
       [&origenPOL](PlanRun& plan) { origenPOL(plan, 200); }, false, "OUT OF RANGE: POL",
       "POL is limited to -90.00 to 250.00 (\xB0) by the limits file (LIM_RET and LIM_IDA):\r\nthe ORBIT would take it "
       "from where it stands as the run starts (anywhere within them) to a place by hand, 200.00 (\xB0): from some places "
       "within them (-90.00, for one) neither \"Daf<\" (the angle counted from 0 to 360, never passing 0) nor \"Dar<\" "
       "(counted from -180 to 180, never passing 180) keeps it within them on its way."},
      {"every way of a limited axis within its limits",
       [&limita](EntornoPosicionador& p) { limita(p, 3, "250.00", "-90.00", "200.00"); },
       [&origenPOL](PlanRun& plan) { origenPOL(plan, 90); }, true},
      {"every controller argument within its field", [](EntornoPosicionador&) {},
       [](PlanRun& plan) { plan.posiciones.push_back({4, 1000, 50, "a place by hand"}); }, false, "OUT OF RANGE: ORBIT",
       "The ORBIT controller takes a position of -99.99 to 999.99 (cm) in its command \"Pat\" (five characters):\r\n"
       "EJEX at a place by hand, 1000.00 (cm), is beyond it."},
      {"every controller argument within its field", [](EntornoPosicionador& p) { p.ranuras[0].tolerancia = NumeroDe("1000.00"); },
       [](PlanRun& plan) { plan.preparacion.clear(); }, true},
  };
  for (const CasoPlan& c : casos) {
    SCOPED_TRACE(std::string(c.regla) + (c.propiaRehusada ? ", the definition's own plan refused" : ""));
    const DefinicionAdquisicion d = Base();
    EntornoDefinicion e = EntornoConPosicionador(Controlador::ORBIT);
    c.entorno(e.movimientos);
    const auto regla = std::ranges::find(ReglasDefinicion(), std::string(c.regla), &ReglaDefinicion::nombre);
    ASSERT_NE(regla, ReglasDefinicion().end());
    const PlanRun propio = PlanDe(d, e.movimientos);
    EXPECT_EQ(regla->Revisa(d, ContextoRango{e, propio}).has_value(), c.propiaRehusada);
    PlanRun entregado = propio;
    c.plan(entregado);
    const std::optional<AvisoDefinicion> aviso = regla->Revisa(d, ContextoRango{e, entregado});
    if (c.titulo == nullptr) {
      EXPECT_FALSE(aviso) << aviso->texto;
      continue;
    }
    ASSERT_TRUE(aviso);
    EXPECT_EQ(aviso->titulo, c.titulo);
    EXPECT_EQ(aviso->texto, c.texto);
  }
}

// A plan in words, step by step, then the positions and the sweeps the rules judge: two plans
// alike are the same plan.
std::vector<std::string> Describe(const corvane::acqdef::PlanRun& plan) {
  std::vector<std::string> t;
  for (const corvane::acqdef::PasoRun& p : plan.pasos)
    t.push_back(std::to_string(static_cast<int>(p.clase)) + " " + std::to_string(static_cast<int>(p.fase)) + " " +
                std::to_string(p.ranura) + " " + corvane::text::FormatDecimal(p.destino) + " " +
                corvane::text::FormatDecimal(p.velocidad) + " " + p.que);
  for (const corvane::acqdef::PosicionRun& m : plan.posiciones)
    t.push_back("to " + std::to_string(m.ranura) + " " + corvane::text::FormatDecimal(m.destino) + " " + m.que);
  for (const corvane::acqdef::BarridoRun& b : plan.barridos) t.push_back("sweep " + std::to_string(b.ranura) + " " + b.que);
  return t;
}

// A judgement against the range hands on the plan its rules of the moves judged: the plan of the
// definition on the positioner, whether the definition holds every rule or one of the moves
// refuses it; a definition refused before the rules of the moves (its counts not yet held to what
// a file holds) has no plan worked out.
TEST(ReglasDefinicion, AJudgementCarriesThePlanItsRulesOfTheMovesJudged) {
  using namespace corvane::acqdef;
  using corvane::config::Controlador;
  const EntornoDefinicion e = EntornoConPosicionador(Controlador::LENZE);
  {
    SCOPED_TRACE("the base, taken");
    const DefinicionAdquisicion d = Base();
    const JuicioDefinicion juicio = JuzgaReglas(d, e);
    EXPECT_FALSE(juicio.falla) << juicio.falla->aviso.texto;
    ASSERT_FALSE(juicio.plan.pasos.empty());
    EXPECT_EQ(Describe(juicio.plan), Describe(PlanDe(d, e.movimientos)));
  }
  {
    SCOPED_TRACE("V on a POL limited below 90, refused by a rule of the moves");
    DefinicionAdquisicion d = Base();
    d.polarizacion = ClasePolarizacion::V;
    EntornoDefinicion limitado = e;
    limitado.movimientos.ranuras[3].limitado = true;
    limitado.movimientos.ranuras[3].ida = corvane::text::NumeroDe("89.99");
    limitado.movimientos.ranuras[3].ret = corvane::text::NumeroDe("-90.00");
    const JuicioDefinicion juicio = JuzgaReglas(d, limitado);
    ASSERT_TRUE(juicio.falla);
    EXPECT_EQ(juicio.falla->regla->nombre, "every position of a limited axis within its limits");
    ASSERT_FALSE(juicio.plan.pasos.empty());
    EXPECT_EQ(Describe(juicio.plan), Describe(PlanDe(d, limitado.movimientos)));
  }
  {
    SCOPED_TRACE("a sweep of 10001 points, refused before the rules of the moves");
    DefinicionAdquisicion d = Base();
    d.barrido = Fila(ClaseEje::AZIM, -50, 50, 0.01);
    const JuicioDefinicion juicio = JuzgaReglas(d, e);
    ASSERT_TRUE(juicio.falla);
    EXPECT_EQ(juicio.falla->regla->Ambito(), AmbitoRegla::Rango);
    EXPECT_NE(juicio.falla->regla->nombre.find("points"), std::string::npos) << juicio.falla->regla->nombre;
    EXPECT_TRUE(juicio.plan.pasos.empty());
    EXPECT_TRUE(juicio.plan.posiciones.empty());
  }
}

// A sweep of 20 degrees at a hundredth to eleven hundredths of a percent: an ORBIT or a JAR takes
// its speed in whole tenths of a percent and refuses the nine below a tenth at OK; the drives of 10
// rpm take every one (a hundredth is 60 ten-thousandths of a degree a second), and the run waits for
// each as long as it takes (movimientos_test runs the slowest of each).
TEST(ReglasDefinicion, SweepSpeedsBelowATenthOfAPercentAreRefusedOnAControllerOnly) {
  using namespace corvane::acqdef;
  using corvane::config::Controlador;
  for (Controlador p : {Controlador::ORBIT, Controlador::JAR, Controlador::LENZE}) {
    for (int centesimas = 1; centesimas <= 11; ++centesimas) {
      DefinicionAdquisicion d = Base();
      d.barrido = Fila(ClaseEje::AZIM, -10, 10, 10);
      d.barrido.velBarrido = Valor(centesimas / 100.0);
      const std::optional<FallaDefinicion> fallo = PrimeraFalla(d, EntornoConPosicionador(p));
      const bool refusa = p != Controlador::LENZE && centesimas < 10;
      ASSERT_EQ(fallo.has_value(), refusa) << corvane::config::NombreControlador(p) << " " << centesimas
                                           << (fallo ? ": " + fallo->aviso.texto : "");
      if (refusa) {
        EXPECT_EQ(fallo->aviso.titulo, "OUT OF RANGE: " + corvane::config::NombreControlador(p));
      }
    }
  }
}

// The counts a run makes of a row are the ones the definition was checked by: in hundredths, so a
// span of 19.50 degrees by 0.50 counts 40 points, not the 41 of a span rounded to 20. A row runs
// from its start up to its end: an end below the start has no count (its rule refuses it).
TEST(PuntosFila, CountsInHundredths) {
  using namespace corvane::acqdef;
  EXPECT_EQ(PuntosFila(-9.5, 10, 0.5), 40);
  EXPECT_EQ(PuntosFila(0, 360, 1), 361);
  EXPECT_EQ(PuntosFila(0, 0.3, 0.1), 4);
  EXPECT_EQ(PuntosFila(5, 5, 7), 1);
  EXPECT_FALSE(PuntosFila(0, 10, 0));
  EXPECT_FALSE(PuntosFila(350.5, 10, 0.5));
}

}  // namespace

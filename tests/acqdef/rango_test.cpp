// What the range takes of a definition whose fields are each within their ranges: the analyzer the
// limits name (its frequencies, its power, its points per sweep, and the four digits a measurement
// file counts points and steps in), and increments that divide their spans exactly, to the
// hundredth the values are kept to. Each case's box is written by hand from the instruments'
// figures (a ZVA measures up to 67 GHz, the four models set up to 30 dBm, an 8510 measures at most
// 801 points, a PNA 32001) and the rows' own arithmetic.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "acqdef/RevisionRango.h"
#include "platform/text/vbtext.h"

namespace {

// A value as the definition window writes it, with two decimals.
corvane::text::Numero Valor(double v) { return corvane::text::NumeroDe(corvane::acqdef::TextoCentesimas(v)); }

corvane::acqdef::FilaDefinicion Fila(corvane::acqdef::ClaseEje eje, double inicio, double fin, double incremento) {
  using namespace corvane::acqdef;
  FilaDefinicion f;
  f.eje = eje;
  f.valores = {Valor(inicio), Valor(fin), Valor(incremento), Valor(50), Valor(20)};
  f.tipo = ClaseBarrido::Continuo;
  return f;
}

// A far-field line sweep at 10 GHz and -10 dBm, elevation steps -10 to 10 by 1, azimuth sweep -180
// to 179 by 1: within every model's reach.
corvane::acqdef::DefinicionAdquisicion Base(corvane::acqdef::ClaseMedida tipo = corvane::acqdef::ClaseMedida::CLB) {
  using namespace corvane::acqdef;
  DefinicionAdquisicion d;
  d.tipo = tipo;
  d.frecuencias = {*LeeFrecuencia("10")};
  d.potencia = Valor(-10);
  d.salto = Fila(ClaseEje::ELEV, -10, 10, 1);
  d.barrido = Fila(ClaseEje::AZIM, -180, 179, 1);
  return d;
}

struct Caso {
  const char* que;
  corvane::config::Analizador modelo;
  std::function<void(corvane::acqdef::DefinicionAdquisicion&)> cambia;
  // The box: none when the definition is taken.
  const char* titulo = nullptr;
  const char* texto = nullptr;
  corvane::acqdef::CampoRango campo = corvane::acqdef::CampoRango::Salto;
};

const std::string kNoDivide = "\r\nthe last step would pass the end. Please change the increment or the range.";
const std::string kNoDividePunto = "\r\nthe last point would pass the end. Please change the increment or the range.";

TEST(RevisaRango, TheRangeTakesWhatItCanMeasureAndStore) {
  using namespace corvane::acqdef;
  using corvane::config::Analizador;
  const Caso casos[] = {
      {"the base", Analizador::PNA, [](DefinicionAdquisicion&) {}},

      // Increments that do not divide their span: the elevation would be driven to 4 past the end
      // of 3, the sweep would pass 3 with a point short.
      {"steps past the end", Analizador::PNA, [](DefinicionAdquisicion& d) { d.salto = Fila(ClaseEje::ELEV, -2, 3, 2); },
       "OUT OF RANGE: Step", "The increment 2.00 (°) does not divide the span of SALTO ELEV from -2.00 to 3.00:", CampoRango::Salto},
      {"a sweep past the end", Analizador::PNA,
       [](DefinicionAdquisicion& d) { d.barrido = Fila(ClaseEje::AZIM, -2, 3, 2); }, "OUT OF RANGE: Sweep",
       "The increment 2.00 (°) does not divide the span of BARRIDO AZIM from -2.00 to 3.00:", CampoRango::Barrido},
      // A row written by hand ("-2 3 2") is named as it stands written.
      {"steps past the end, by hand", Analizador::PNA,
       [](DefinicionAdquisicion& d) {
         for (std::size_t k = 0; k < 3; ++k) d.salto.valores[k] = corvane::text::NumeroDe(std::array{"-2", "3", "2"}[k]);
       },
       "OUT OF RANGE: Step", "The increment 2 (°) does not divide the span of SALTO ELEV from -2 to 3:", CampoRango::Salto},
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
       "OUT OF RANGE: Step", "The increment 0.30 (cm) does not divide the span of SALTO EJEY from 0.00 to 1.00:", CampoRango::Salto},
      // A cylindrical scan: its linear sweep counts plainly, its rotary steps wrap across zero.
      {"a cylinder", Analizador::PNA,
       [](DefinicionAdquisicion& d) {
         d.tipo = ClaseMedida::CPCA;
         d.salto = Fila(ClaseEje::AZIM, 350, 10, 5);
         d.barrido = Fila(ClaseEje::EJEY, 0, 100, 2);
       }},
      {"a cylinder swept by 3 cm", Analizador::PNA,
       [](DefinicionAdquisicion& d) {
         d.tipo = ClaseMedida::CPCA;
         d.salto = Fila(ClaseEje::AZIM, 350, 10, 5);
         d.barrido = Fila(ClaseEje::EJEY, 0, 100, 3);
       },
       "OUT OF RANGE: Sweep", "The increment 3.00 (cm) does not divide the span of BARRIDO EJEY from 0.00 to 100.00:",
       CampoRango::Barrido},
      {"a cylinder stepped by 15 degrees across zero", Analizador::PNA,
       [](DefinicionAdquisicion& d) {
         d.tipo = ClaseMedida::CPCA;
         d.salto = Fila(ClaseEje::AZIM, 350, 10, 15);
         d.barrido = Fila(ClaseEje::EJEY, 0, 100, 2);
       },
       "OUT OF RANGE: Step", "The increment 15.00 (°) does not divide the span of SALTO AZIM from 350.00 to 10.00:",
       CampoRango::Salto},
      // A step row that stands still is one step, whatever its increment.
      {"one step", Analizador::PNA, [](DefinicionAdquisicion& d) { d.salto = Fila(ClaseEje::ELEV, 5, 5, 7); }},

      // A rotary range whose end lies below its start crosses the zero of the turn: 350 to 10 spans
      // 20, 350.50 to 10 spans 19.50, which steps of 0.50 divide and steps of 3 do not.
      {"across zero", Analizador::PNA, [](DefinicionAdquisicion& d) { d.barrido = Fila(ClaseEje::AZIM, 350, 10, 1); }},
      {"across zero by halves", Analizador::PNA,
       [](DefinicionAdquisicion& d) { d.barrido = Fila(ClaseEje::AZIM, 350.5, 10, 0.5); }},
      {"across zero by 3", Analizador::PNA, [](DefinicionAdquisicion& d) { d.barrido = Fila(ClaseEje::AZIM, 350, 10, 3); },
       "OUT OF RANGE: Sweep", "The increment 3.00 (°) does not divide the span of BARRIDO AZIM from 350.00 to 10.00:",
       CampoRango::Barrido},
      // A whole turn of a sweep is counted whole: 0 to 360 by 1, 361 points.
      {"a whole turn", Analizador::PNA, [](DefinicionAdquisicion& d) { d.barrido = Fila(ClaseEje::AZIM, 0, 360, 1); }},

      // Ends out of order: a sweep must move; a plain (linear) range counts nothing backwards.
      {"a sweep that stands still", Analizador::PNA,
       [](DefinicionAdquisicion& d) { d.barrido = Fila(ClaseEje::AZIM, 5, 5, 1); }, "OUT OF RANGE: Sweep",
       "Initial value must be lower than final value.\r\nIni. Coord. < Fin. Coord.", CampoRango::Barrido},
      {"a planar sweep backwards", Analizador::PNA,
       [](DefinicionAdquisicion& d) {
         d.tipo = ClaseMedida::CPPA;
         d.salto = Fila(ClaseEje::EJEY, 0, 10, 10);
         d.barrido = Fila(ClaseEje::EJEX, 100, 0, 2);
       },
       "OUT OF RANGE: Sweep", "Initial value must be lower than final value.\r\nIni. Coord. < Fin. Coord.",
       CampoRango::Barrido},
      {"planar steps backwards", Analizador::PNA,
       [](DefinicionAdquisicion& d) {
         d.tipo = ClaseMedida::CPPA;
         d.salto = Fila(ClaseEje::EJEY, 10, 0, 1);
         d.barrido = Fila(ClaseEje::EJEX, 0, 100, 2);
       },
       "OUT OF RANGE: Step", "Initial value must be lower or equal than final value.\r\nIni. Coord. <= Fin. Coord.",
       CampoRango::Salto},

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
       },
       "OUT OF RANGE: Barr.Theta", "The increment 4.00 (°) does not divide the span of BARR_THETA ELEV from 0.00 to 90.00:",
       CampoRango::Salto},
      {"a conical cut of a whole turn", Analizador::PNA,
       [](DefinicionAdquisicion& d) {
         d.tipo = ClaseMedida::CPCal;
         d.salto = Fila(ClaseEje::ELEV, 0, 90, 1);
         d.barrido = Fila(ClaseEje::ROLL, 0, 360, 1);
       },
       "OUT OF RANGE: Barr.Phi",
       "BARR_PHI ROLL from 0.00 to 360.00 spans a whole turn or more:\r\na conical cut is measured within one turn. "
       "Please narrow the range.",
       CampoRango::Barrido},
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
       CampoRango::Barrido},
      {"a conical cut of 1437 points on an 8510", Analizador::HP8510,
       [](DefinicionAdquisicion& d) {
         d.tipo = ClaseMedida::CPCal;
         d.salto = Fila(ClaseEje::ELEV, 0, 90, 1);
         d.barrido = Fila(ClaseEje::ROLL, 0, 359, 0.25);
       },
       "OUT OF RANGE: 8510",
       "The 8510 analyzer measures 1 to 801 points per sweep:\r\nthe 1437 points of BARR_PHI ROLL from 0.00 to 359.00 by "
       "0.25 are beyond it.",
       CampoRango::Barrido},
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
       CampoRango::Barrido},
      {"10000 steps", Analizador::PNA,
       [](DefinicionAdquisicion& d) {
         d.tipo = ClaseMedida::CPPA;
         d.salto = Fila(ClaseEje::EJEY, 0, 99.99, 0.01);
         d.barrido = Fila(ClaseEje::EJEX, 0, 10, 10);
       },
       "OUT OF RANGE: Step",
       "A measurement file holds 1 to 9999 steps:\r\nthe 10000 steps of SALTO EJEY from 0.00 to 99.99 by 0.01 are beyond it.",
       CampoRango::Salto},
      {"10000 points and no analyzer", Analizador::Ninguno,
       [](DefinicionAdquisicion& d) {
         d.tipo = ClaseMedida::CPPA;
         d.salto = Fila(ClaseEje::EJEY, 0, 10, 10);
         d.barrido = Fila(ClaseEje::EJEX, 0, 99.99, 0.01);
       },
       "OUT OF RANGE: Sweep",
       "A measurement file holds 1 to 9999 points per sweep:\r\nthe 10000 points of BARRIDO EJEX from 0.00 to 99.99 by 0.01 "
       "are beyond it.",
       CampoRango::Barrido},

      // The analyzer's frequencies and power, frequencies first, then the power, then the rows.
      {"67 GHz on a ZVA", Analizador::ZVA, [](DefinicionAdquisicion& d) { d.frecuencias.push_back(*LeeFrecuencia("67")); }},
      {"67.001 GHz on a ZVA", Analizador::ZVA,
       [](DefinicionAdquisicion& d) {
         d.frecuencias.push_back(*LeeFrecuencia("67.001"));
         d.potencia = Valor(40);
       },
       "OUT OF RANGE: ZVA", "The ZVA analyzer measures from 0.01 to 67 GHz:\r\nthe frequency 67.001 GHz is beyond it.",
       CampoRango::Frecuencias},
      {"67.001 GHz on a PNA", Analizador::PNA, [](DefinicionAdquisicion& d) { d.frecuencias.push_back(*LeeFrecuencia("67.001")); }},
      {"30 dBm", Analizador::HP8530, [](DefinicionAdquisicion& d) { d.potencia = Valor(30); }},
      {"40 dBm", Analizador::PNA,
       [](DefinicionAdquisicion& d) {
         d.potencia = Valor(40);
         d.salto = Fila(ClaseEje::ELEV, -2, 3, 2);
       },
       "OUT OF RANGE: PNA", "The PNA analyzer sets a power from -150 to 30 dBm:\r\nthe power 40.00 dBm is beyond it.",
       CampoRango::Potencia},
      {"30.01 dBm on an 8510", Analizador::HP8510, [](DefinicionAdquisicion& d) { d.potencia = Valor(30.01); },
       "OUT OF RANGE: 8510", "The 8510 analyzer sets a power from -100 to 30 dBm:\r\nthe power 30.01 dBm is beyond it.",
       CampoRango::Potencia},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    DefinicionAdquisicion d = Base();
    c.cambia(d);
    const std::optional<FalloRango> fallo = RevisaRango(d, c.modelo);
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
    EXPECT_EQ(fallo->campo, c.campo);
  }
}

// The counts a run makes of a row are the ones the definition was checked by: in hundredths, so a
// wrapping span of 19.50 degrees by 0.50 counts 40 points, not the 41 of a span rounded to 20.
TEST(PuntosFila, CountsInHundredths) {
  using namespace corvane::acqdef;
  EXPECT_EQ(PuntosFila(Recuento::Envolvente, 350.5, 10, 0.5), 40);
  EXPECT_EQ(PuntosFila(Recuento::Envolvente, 0, 360, 1), 361);
  EXPECT_EQ(PuntosFila(Recuento::Conico, 350.5, 10, 0.5), 40);
  EXPECT_EQ(PuntosFila(Recuento::Conico, 0, 360, 1), 1);
  EXPECT_EQ(PuntosFila(Recuento::Plano, 0, 0.3, 0.1), 4);
  EXPECT_FALSE(PuntosFila(Recuento::Plano, 0, 10, 0));
}

}  // namespace

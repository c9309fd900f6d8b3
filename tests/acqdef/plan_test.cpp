// The plan of a run (acqdef::PlanDe), which the rules judge and the run carries out step by step,
// against the steps written by hand for small definitions: the homing before and after, each
// frequency, pass and step, the polarisation axis at each function's angle, each sweep with the
// limited axis a controller brings to its start and takes back (to its rest point after a
// single-frequency H sweep), the saving, and the cuts of a probe calibration. Where a controller
// takes a negative angle round to its positive one, the run goes on from that angle: the
// polarisation of a C/X step and the second principal cut are placed from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "acqdef/PlanMovimientos.h"
#include "acqdef/RevisionRango.h"
#include "platform/text/vbtext.h"
#include "tests/support/caminos_a_mano.h"

namespace plan_de_la_corrida {

corvane::text::Numero Valor(double v) { return corvane::text::NumeroDe(corvane::acqdef::TextoCentesimas(v)); }

corvane::acqdef::FilaDefinicion Fila(corvane::acqdef::ClaseEje eje, double inicio, double fin, double incremento, double velPos = 50) {
  corvane::acqdef::FilaDefinicion f;
  f.eje = eje;
  f.inicio = Valor(inicio);
  f.fin = Valor(fin);
  f.incremento = Valor(incremento);
  f.velPosicion = Valor(velPos);
  f.velBarrido = Valor(20);
  f.tipo = corvane::acqdef::ClaseBarrido::Continuo;
  return f;
}

// Six slots on controller axes 1 to 6, unlimited, at rest at 0, homed at `velMax` percent.
corvane::acqdef::EntornoPosicionador Posicionador(corvane::config::Controlador tipo, double velMax = 100) {
  corvane::acqdef::EntornoPosicionador p;
  p.tipo = tipo;
  for (std::size_t k = 0; k < 6; ++k) {
    corvane::acqdef::EntornoPosicionador::Ranura& r = p.ranuras[k];
    r.programador = static_cast<int>(k) + 1;
    r.ida = Valor(k < 4 ? 180 : 100);
    r.ret = Valor(k < 4 ? -180 : 0);
    r.reposo = Valor(0);
    r.tolerancia = Valor(0.05);
    r.velMax = Valor(velMax);
  }
  p.tipoEje = {corvane::config::TipoEje::Rotativo, corvane::config::TipoEje::Rotativo, corvane::config::TipoEje::Rotativo,
               corvane::config::TipoEje::Rotativo, corvane::config::TipoEje::Lineal,   corvane::config::TipoEje::Lineal};
  return p;
}

void Limita(corvane::acqdef::EntornoPosicionador& p, corvane::acqdef::ClaseEje eje, double ret, double ida, double reposo) {
  corvane::acqdef::EntornoPosicionador::Ranura& r = p.ranuras[static_cast<std::size_t>(eje)];
  r.limitado = true;
  r.ret = Valor(ret);
  r.ida = Valor(ida);
  r.reposo = Valor(reposo);
}

// A step as the lists below write it: a move "<kind> <axis> <target> <speed>", a sweep "Barrido
// <axis> kept by <axis> into <slot>" and "to its start" when a controller brings it there first,
// any other step by its kind and its frequency or pass.
std::string Texto(const corvane::acqdef::PasoRun& p) {
  using C = corvane::acqdef::PasoRun::Clase;
  static const char* const kClases[] = {"Origen",     "Salto",       "Polarizador",  "Retorno",      "Corte",
                                        "Cero",       "Barrido",     "Frecuencia",   "Pasada",       "FinPasada",
                                        "FinMedida",  "Guarda",      "Principales",  "GuardaPrincipales",
                                        "Conico",     "GuardaConico", "Coeficientes"};
  const std::string clase = kClases[static_cast<int>(p.clase)];
  const std::string eje = p.ranura >= 0 ? std::string(corvane::acqdef::NombreEje(static_cast<corvane::acqdef::ClaseEje>(p.ranura))) : "-";
  if (p.Movimiento())
    return clase + " " + eje + " " + corvane::text::FormatSingle(static_cast<float>(p.destino)) + " " +
           corvane::text::FormatDecimal(p.velocidad);
  if (p.clase == C::Barrido)
    return clase + " " + eje + " kept by " + std::string(corvane::acqdef::NombreEje(p.fila.eje)) + " into " +
           std::to_string(p.pol) + (p.alInicio ? " to its start" : "");
  if (p.clase == C::Pasada || p.clase == C::FinPasada) return clase + " " + std::to_string(p.pasada);
  return clase + " " + std::to_string(p.frecuencia);
}

std::vector<std::string> Pasos(const corvane::acqdef::PlanRun& plan, corvane::acqdef::PasoRun::Fase fase) {
  std::vector<std::string> t;
  for (const corvane::acqdef::PasoRun& p : plan.pasos)
    if (p.fase == fase) t.push_back(Texto(p));
  return t;
}

std::vector<std::string> Junta(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

corvane::acqdef::DefinicionAdquisicion Definicion(corvane::acqdef::ClaseMedida tipo, corvane::acqdef::ClasePolarizacion pol,
                                                  corvane::acqdef::ClaseModo modo, std::vector<const char*> frecuencias) {
  corvane::acqdef::DefinicionAdquisicion d;
  d.tipo = tipo;
  d.polarizacion = pol;
  d.modo = modo;
  for (const char* f : frecuencias) d.frecuencias.push_back(*corvane::config::LeeFrecuencia(f));
  return d;
}

// A line sweep in C/X at two frequencies, one after the other, on an ORBIT: the azimuth limited to
// -90..90 and swept -20 to 20, the roll stepped -10 and 0. A step of -10 stands at 350 on the
// controller, and the polarisation is turned against 350: 10 co-polar, -80 cross-polar. Stepping
// the elevation, which turns the antenna's polarisation not at all, the polarisation stays at 0
// and 270.
TEST(PlanDeLaCorrida, ALineSweepInCXOnAnOrbit) {
  using namespace corvane::acqdef;
  DefinicionAdquisicion d = Definicion(ClaseMedida::CLB, ClasePolarizacion::CX, ClaseModo::CW, {"10", "12"});
  d.salto = Fila(corvane::acqdef::ClaseEje::ROLL, -10, 0, 10, 30);
  d.barrido = Fila(corvane::acqdef::ClaseEje::AZIM, -20, 20, 10, 40);
  EntornoPosicionador p = Posicionador(corvane::config::Controlador::ORBIT);
  Limita(p, corvane::acqdef::ClaseEje::AZIM, -90, 90, 5);
  const PlanRun plan = PlanDe(d, p);
  const std::vector<std::string> origen = {"Origen AZIM 0 100", "Origen ROLL 0 100", "Origen ELEV 0 100",
                                           "Origen POL 0 100",  "Origen EJEX 0 100", "Origen EJEY 0 100"};
  EXPECT_EQ(Pasos(plan, corvane::acqdef::PasoRun::Fase::Antes), origen);
  EXPECT_EQ(Pasos(plan, corvane::acqdef::PasoRun::Fase::Despues), origen);
  auto frecuencia = [](int f) {
    const std::string n = std::to_string(f);
    return std::vector<std::string>{"Frecuencia " + n,
                                    "Salto ROLL -10 30",
                                    "Polarizador POL 10 99",
                                    "Barrido AZIM kept by AZIM into 1 to its start",
                                    "Retorno AZIM -20 40",
                                    "Polarizador POL -80 99",
                                    "Barrido AZIM kept by AZIM into 2 to its start",
                                    "Retorno AZIM -20 40",
                                    "Salto ROLL 0 30",
                                    "Polarizador POL 0 99",
                                    "Barrido AZIM kept by AZIM into 1 to its start",
                                    "Retorno AZIM -20 40",
                                    "Polarizador POL 270 99",
                                    "Barrido AZIM kept by AZIM into 2 to its start",
                                    "Retorno AZIM -20 40",
                                    "FinMedida " + n,
                                    "Guarda " + n};
  };
  EXPECT_EQ(Pasos(plan, corvane::acqdef::PasoRun::Fase::Medida), Junta(frecuencia(1), frecuencia(2)));
  // The same on the drives: the step stands at -10, and the polarisation is turned against it.
  p.tipo = corvane::config::Controlador::LENZE;
  const std::vector<std::string> medida = Pasos(PlanDe(d, p), corvane::acqdef::PasoRun::Fase::Medida);
  ASSERT_GT(medida.size(), 6u);
  EXPECT_EQ(medida[2], "Polarizador POL 370 99");
  EXPECT_EQ(medida[3], "Barrido AZIM kept by AZIM into 1");
  EXPECT_EQ(medida[5], "Polarizador POL 280 99");
  // Stepping the elevation, on either positioner.
  d.salto = Fila(corvane::acqdef::ClaseEje::ELEV, -10, 0, 10, 30);
  for (const corvane::config::Controlador c : {corvane::config::Controlador::ORBIT, corvane::config::Controlador::LENZE}) {
    p.tipo = c;
    const std::vector<std::string> elevacion = Pasos(PlanDe(d, p), corvane::acqdef::PasoRun::Fase::Medida);
    std::vector<std::string> polarizador;
    for (const std::string& paso : elevacion)
      if (paso.starts_with("Polarizador")) polarizador.push_back(paso);
    EXPECT_EQ(polarizador, (std::vector<std::string>{"Polarizador POL 0 99", "Polarizador POL 270 99", "Polarizador POL 0 99",
                                                     "Polarizador POL 270 99", "Polarizador POL 0 99", "Polarizador POL 270 99",
                                                     "Polarizador POL 0 99", "Polarizador POL 270 99"}));
  }
}

// A spherical equatorial acquisition in H/V, multifrequency, on the drives, stepping the
// polarisation axis 0 and 90: each pass its own angle from the step's, the V pass a quarter turn on
// and kept in slot 2.
TEST(PlanDeLaCorrida, HAndVPassesOfASteppedPolarisationAxis) {
  using namespace corvane::acqdef;
  DefinicionAdquisicion d = Definicion(ClaseMedida::CPEE, ClasePolarizacion::HV, ClaseModo::MF, {"10", "11", "12"});
  d.salto = Fila(corvane::acqdef::ClaseEje::POL, 0, 90, 90, 60);
  d.barrido = Fila(corvane::acqdef::ClaseEje::ROLL, -30, 30, 5);
  const PlanRun plan = PlanDe(d, Posicionador(corvane::config::Controlador::LENZE, 80));
  EXPECT_EQ(Pasos(plan, corvane::acqdef::PasoRun::Fase::Medida),
            (std::vector<std::string>{"Frecuencia 0",
                                      "Pasada 1",
                                      "Salto POL 0 60",
                                      "Polarizador POL 0 99",
                                      "Barrido ROLL kept by ROLL into 1",
                                      "Salto POL 90 60",
                                      "Barrido ROLL kept by ROLL into 1",
                                      "FinPasada 1",
                                      "Pasada 2",
                                      "Salto POL 90 60",
                                      "Polarizador POL 90 99",
                                      "Barrido ROLL kept by ROLL into 2",
                                      "Salto POL 180 60",
                                      "Barrido ROLL kept by ROLL into 2",
                                      "FinPasada 2",
                                      "FinMedida 0",
                                      "Guarda 0"}));
  EXPECT_EQ(Pasos(plan, corvane::acqdef::PasoRun::Fase::Antes).front(), "Origen AZIM 0 80");
}

// The narrow sweep on an ORBIT: the elevation limited to -90..90 and stepped -30 to -10 by
// 10, the azimuth free and swept -4 to 4. A controller's sweep runs forwards from where its axis
// stands, and a free axis stands at 4 after a sweep: the run brings it to the sweep's start first,
// the shorter way, before every sweep, at the sweep's positioning speed; the move is a place the
// rules judge. The drives set every sweep off from its pre-position themselves.
TEST(PlanDeLaCorrida, AFreeSweepAxisOnAControllerIsBroughtToItsStart) {
  using namespace corvane::acqdef;
  DefinicionAdquisicion d = Definicion(ClaseMedida::CLB, ClasePolarizacion::H, ClaseModo::CW, {"10"});
  d.salto = Fila(corvane::acqdef::ClaseEje::ELEV, -30, -10, 10, 30);
  d.barrido = Fila(corvane::acqdef::ClaseEje::AZIM, -4, 4, 1, 40);
  for (const auto tipo : {corvane::config::Controlador::ORBIT, corvane::config::Controlador::JAR,
                          corvane::config::Controlador::LENZE}) {
    EntornoPosicionador p = Posicionador(tipo);
    Limita(p, corvane::acqdef::ClaseEje::ELEV, -90, 90, 0);
    const PlanRun plan = PlanDe(d, p);
    const std::string barrido =
        std::string("Barrido AZIM kept by AZIM into 1") + (tipo == corvane::config::Controlador::LENZE ? "" : " to its start");
    EXPECT_EQ(Pasos(plan, corvane::acqdef::PasoRun::Fase::Medida),
              (std::vector<std::string>{"Frecuencia 1", "Pasada 1", "Salto ELEV -30 30", "Polarizador POL 0 99", barrido,
                                        "Salto ELEV -20 30", barrido, "Salto ELEV -10 30", barrido, "FinPasada 1",
                                        "FinMedida 1", "Guarda 1"}));
    bool alInicio = false;
    for (const PosicionRun& m : plan.posiciones)
      if (m.ranura == 0 && m.destino == -4 && m.velocidad == 40 && m.que == "the start of the sweep, before each sweep")
        alInicio = true;
    EXPECT_EQ(alInicio, tipo != corvane::config::Controlador::LENZE);
  }
}

// A single-frequency measurement on a JAR with a limited elevation sweep: the axis is brought to
// the sweep's start before each sweep and taken back to it after it, in H as in V (never to its
// rest point, 7).
TEST(PlanDeLaCorrida, ALimitedSweepAxisOnAControllerAndItsReturn) {
  using namespace corvane::acqdef;
  for (const ClasePolarizacion pol : {ClasePolarizacion::H, ClasePolarizacion::V}) {
    DefinicionAdquisicion d = Definicion(ClaseMedida::CPEP, pol, ClaseModo::LF, {"10"});
    d.salto = Fila(corvane::acqdef::ClaseEje::AZIM, 0, 10, 10, 70);
    d.barrido = Fila(corvane::acqdef::ClaseEje::ELEV, -40, 40, 2, 35);
    EntornoPosicionador p = Posicionador(corvane::config::Controlador::JAR);
    Limita(p, corvane::acqdef::ClaseEje::ELEV, -90, 90, 7);
    const bool h = pol == ClasePolarizacion::H;
    const std::string retorno = "Retorno ELEV -40 35";
    const std::string pasada = h ? "1" : "2";
    EXPECT_EQ(Pasos(PlanDe(d, p), corvane::acqdef::PasoRun::Fase::Medida),
              (std::vector<std::string>{"Frecuencia 1", "Pasada " + pasada, "Salto AZIM 0 70",
                                        std::string("Polarizador POL ") + (h ? "0" : "90") + " 99",
                                        "Barrido ELEV kept by ELEV into 1 to its start", retorno, "Salto AZIM 10 70",
                                        "Barrido ELEV kept by ELEV into 1 to its start", retorno, "FinPasada " + pasada,
                                        "FinMedida 1", "Guarda 1"}))
        << (h ? "H" : "V");
  }
}

// Between two sweeps the plan takes the sweep axis from the end of the one to the start of the
// next: the way within a limited axis's travel is the sweep's span back, whatever the polarisation,
// the frequency mode and the controller, and wherever the axis rests (PTOREPOSO). A free axis goes
// the shorter way round. Each way is measured here along the travel as the limits give it: from
// LIM_RET forwards, straight; the figure is worked out by hand, the span of the sweep.
TEST(PlanDeLaCorrida, BetweenTwoSweepsTheAxisGoesTheShortestWayWithinItsTravel) {
  using namespace corvane::acqdef;
  using corvane::config::Controlador;
  struct Caso {
    Controlador tipo;
    ClaseEje eje;
    std::optional<std::pair<double, double>> travel;  // LIM_RET, LIM_IDA; none: free
    double reposo;
    double inicio, fin;
    ClaseModo modo;
    ClasePolarizacion pol;
    double camino;  // from one sweep's end to the next one's start, by hand
  };
  const std::pair<double, double> vuelta{-180, 180}, elevacion{-90, 90};
  const Caso casos[] = {
      // The far-field azimuth near -170, resting at 0: in single-frequency H the rest point lies
      // 166 degrees from the sweep's end and 174 from its start.
      {Controlador::ORBIT, ClaseEje::AZIM, vuelta, 0, -174, -166, ClaseModo::CW, ClasePolarizacion::H, 8},
      {Controlador::ORBIT, ClaseEje::AZIM, vuelta, 0, -174, -166, ClaseModo::MF, ClasePolarizacion::H, 8},
      {Controlador::JAR, ClaseEje::AZIM, vuelta, 0, 86, 94, ClaseModo::LF, ClasePolarizacion::HV, 8},
      {Controlador::LENZE, ClaseEje::AZIM, vuelta, 0, 166, 174, ClaseModo::CW, ClasePolarizacion::H, 8},
      {Controlador::LENZE, ClaseEje::ELEV, elevacion, 60, -40, -20, ClaseModo::LF, ClasePolarizacion::V, 20},
      {Controlador::JAR, ClaseEje::ELEV, elevacion, 60, -40, -20, ClaseModo::CW, ClasePolarizacion::HV, 20},
      // A travel of 270 forwards to 90 (-90 to 90 through 0 as the window shows it).
      {Controlador::ORBIT, ClaseEje::ROLL, std::pair<double, double>{270, 90}, 80, -60, -30, ClaseModo::CW,
       ClasePolarizacion::H, 30},
      // A rest point inside the sweep: no longer a way, and no shorter.
      {Controlador::ORBIT, ClaseEje::ELEV, elevacion, 0, -40, 40, ClaseModo::CW, ClasePolarizacion::H, 80},
      // A free azimuth: the shorter way round from 178 to -178 (182), which the controller takes.
      {Controlador::ORBIT, ClaseEje::AZIM, std::nullopt, 0, -178, 178, ClaseModo::CW, ClasePolarizacion::H, 4},
  };
  for (const Caso& c : casos) {
    DefinicionAdquisicion d = Definicion(ClaseMedida::CLB, c.pol, c.modo, {"10", "12"});
    const ClaseEje salto = c.eje == ClaseEje::ELEV ? ClaseEje::AZIM : ClaseEje::ELEV;
    d.salto = Fila(salto, 0, 20, 10, 30);
    d.barrido = Fila(c.eje, c.inicio, c.fin, 2, 40);
    EntornoPosicionador p = Posicionador(c.tipo);
    if (c.travel) Limita(p, c.eje, c.travel->first, c.travel->second, c.reposo);
    const int s = static_cast<int>(c.eje);
    // The length of a way from a to b: along the travel from LIM_RET forwards, straight; round the
    // shorter way on a free axis.
    auto largo = [&c](double a, double b) {
      auto vuelta360 = [](double x) { return std::fmod(std::fmod(x, 360.0) + 360.0, 360.0); };
      if (!c.travel) return std::min(vuelta360(b - a), vuelta360(a - b));
      return std::fabs(vuelta360(b - c.travel->first) - vuelta360(a - c.travel->first));
    };
    const PlanRun plan = PlanDe(d, p);
    std::optional<double> donde;  // where the last sweep left the axis, until the next sweep
    double camino = 0;
    int tramos = 0;
    for (const PasoRun& paso : plan.pasos) {
      if (paso.ranura != s) continue;
      if (paso.Movimiento() && donde) {
        camino += largo(*donde, paso.destino);
        donde = paso.destino;
      }
      if (paso.clase != PasoRun::Clase::Barrido) continue;
      if (donde) {
        if (paso.alInicio) camino += largo(*donde, paso.fila.Inicio().valor);
        EXPECT_NEAR(camino, c.camino, 1e-9) << NombreEje(c.eje) << " " << c.inicio << " to " << c.fin << " on "
                                            << corvane::config::NombreControlador(c.tipo) << ", way " << tramos + 1;
        ++tramos;
      }
      donde = paso.fila.Fin().valor;
      camino = 0;
    }
    EXPECT_GE(tramos, 1);
  }
}

// A probe calibration of two frequencies, theta on AZIM and phi on ROLL from -90: homed with its
// rows as read before the first frequency, with the conical cut's after it; the principal cuts at
// roll -90 and a quarter turn on (on a JAR from the 270 it took -90 round to: 360; on the drives at
// 0), the polarisation at -90 between them, both axes back at 0; the conical cut swept on ROLL at
// the theta row's positioning speed.
TEST(PlanDeLaCorrida, TheCutsOfAProbeCalibration) {
  using namespace corvane::acqdef;
  DefinicionAdquisicion d = Definicion(ClaseMedida::CPCal, ClasePolarizacion::H, ClaseModo::CW, {"10", "11"});
  d.salto = Fila(corvane::acqdef::ClaseEje::AZIM, -90, 90, 1, 45);   // BARR_THETA
  d.barrido = Fila(corvane::acqdef::ClaseEje::ROLL, -90, 269, 1, 25);  // BARR_PHI
  for (const auto tipo : {corvane::config::Controlador::JAR, corvane::config::Controlador::LENZE}) {
    EntornoPosicionador p = Posicionador(tipo);
    Limita(p, corvane::acqdef::ClaseEje::AZIM, -180, 180, 3);
    const PlanRun plan = PlanDe(d, p);
    const std::string segundo = tipo == corvane::config::Controlador::JAR ? "360" : "0";
    // AZIM, limited, is the theta row's axis (the homing's step row): the middle of it, 0.
    const std::vector<std::string> leidas = {"Origen AZIM 0 100", "Origen ROLL 0 100", "Origen ELEV 0 100",
                                             "Origen POL 0 100",  "Origen EJEX 0 100", "Origen EJEY 0 100"};
    // After the conical cut the run holds AZIM stepped 0 to 0.
    const std::vector<std::string> conicas = leidas;
    auto frecuencia = [&](int f) {
      std::vector<std::string> t = f == 1 ? leidas : conicas;
      const std::string n = std::to_string(f);
      const std::string inicio = tipo == corvane::config::Controlador::JAR ? " to its start" : "";
      return Junta(t, {"Principales " + n, "Corte ROLL -90 25", "Barrido AZIM kept by AZIM into 1" + inicio,
                       "Retorno AZIM -90 45", "Polarizador POL -90 99", "Corte ROLL " + segundo + " 25",
                       "Barrido AZIM kept by AZIM into 1" + inicio, "Retorno AZIM -90 45", "Cero AZIM 0 45",
                       "Cero ROLL 0 25", "GuardaPrincipales " + n, "Conico " + n, "Polarizador POL 0 99",
                       "Barrido ROLL kept by ROLL into 1" + inicio, "GuardaConico " + n, "Coeficientes " + n});
    };
    EXPECT_EQ(Pasos(plan, corvane::acqdef::PasoRun::Fase::Antes), leidas);
    EXPECT_EQ(Pasos(plan, corvane::acqdef::PasoRun::Fase::Medida), Junta(frecuencia(1), frecuencia(2)));
    EXPECT_EQ(Pasos(plan, corvane::acqdef::PasoRun::Fase::Despues), conicas);
    // The conical cut at the theta row's positioning speed, after its step row's at the phi row's.
    const corvane::acqdef::PasoRun& cono = plan.pasos[plan.pasos.size() - 9];
    ASSERT_EQ(cono.clase, corvane::acqdef::PasoRun::Clase::Barrido);
    EXPECT_EQ(cono.fila.VelPosicion().valor, 45);
    EXPECT_EQ(cono.velPrevia, 25);
  }
}

// What the moves are checked against is the limits file's slots with the drive axes of the
// controller values it is handed, whatever the controllers in use are: a slot on a drive axis the
// handed values call linear moves a linear axis, and a drive's speed counts only where they enable
// its axis. Values no file of the tests holds (a VEL_MAX of 12.3456 rpm) show whose they are.
TEST(EntornoDelPosicionador, TheDriveAxesAreThoseOfTheControllersItIsHanded) {
  using namespace corvane::acqdef;
  using corvane::config::Respuesta;
  using corvane::config::TipoEje;
  corvane::config::ValoresLimites l;
  l.posicionador = corvane::config::Controlador::LENZE;
  // AZIM on drive axis 2, ROLL on drive axis 1, the others on none.
  l.programador[0] = corvane::text::NumeroDe("2");
  l.programador[1] = corvane::text::NumeroDe("1");
  corvane::config::ValoresControladores c;
  c[0].tipo = TipoEje::Rotativo;
  c[0].activo = Respuesta::No;
  c[0].velMax = corvane::text::NumeroDe("30");
  c[1].tipo = TipoEje::Lineal;
  c[1].activo = Respuesta::Si;
  c[1].velMax = corvane::text::NumeroDe("12.3456");
  const EntornoPosicionador p = EntornoPosicionador::De(l, c);
  EXPECT_EQ(p.tipo, corvane::config::Controlador::LENZE);
  EXPECT_EQ(p.tipoEje[0], TipoEje::Rotativo);
  EXPECT_EQ(p.tipoEje[1], TipoEje::Lineal);
  EXPECT_TRUE(p.Lineal(0));   // AZIM, on the linear drive axis 2
  EXPECT_FALSE(p.Lineal(1));  // ROLL, on the rotary drive axis 1
  EXPECT_FALSE(p.velMaxEje[0]);  // axis 1 not enabled
  ASSERT_TRUE(p.velMaxEje[1]);
  EXPECT_EQ(*p.velMaxEje[1], 12.3456);
  // The same limits with other controllers: the other drive axes.
  c[1].tipo = TipoEje::Rotativo;
  c[1].activo = Respuesta::No;
  const EntornoPosicionador otro = EntornoPosicionador::De(l, c);
  EXPECT_FALSE(otro.Lineal(0));
  EXPECT_FALSE(otro.velMaxEje[1]);
}

// The rule of the way of a limited move: an ORBIT takes a limited axis "Daf<" (never past 0) or
// "Dar<" (never past 180). POL limited to -90..250 holds both: resting at 200, the homing would
// take it there from where it stands as the run starts, and from beyond 0 (say -60) the way within
// its travel passes 180 and 0 both; resting at 90 (between them) every place has a way. The JAR
// keeps its limited axis within its travel itself, and the rule has nothing to refuse there.
TEST(CaminoDeLaCorrida, AWayOfALimitedOrbitAxisThatLeavesItsTravelIsRefused) {
  using namespace corvane::acqdef;
  DefinicionAdquisicion d = Definicion(ClaseMedida::CLB, ClasePolarizacion::H, ClaseModo::CW, {"10"});
  d.salto = Fila(corvane::acqdef::ClaseEje::ELEV, 0, 10, 10);
  d.barrido = Fila(corvane::acqdef::ClaseEje::AZIM, -10, 10, 10);
  EntornoPosicionador p = Posicionador(corvane::config::Controlador::ORBIT);
  Limita(p, corvane::acqdef::ClaseEje::POL, -90, 250, 200);
  const std::optional<AvisoDefinicion> aviso = CaminoFueraDeLimites(PlanDe(d, p), p);
  ASSERT_TRUE(aviso);
  EXPECT_EQ(aviso->titulo, "OUT OF RANGE: POL");
  EXPECT_EQ(aviso->texto,
            "POL is limited to -90.00 to 250.00 (\xB0) by the limits file (LIM_RET and LIM_IDA):\r\nthe ORBIT would take it "
            "from where it stands as the run starts (anywhere within them) to its rest point (PTOREPOSO) before and after the "
            "measurement, 200.00 (\xB0): from some places within them (-90.00, for one) neither \"Daf<\" (the angle counted from 0 to 360, never "
            "passing 0) nor \"Dar<\" (counted from -180 to 180, never passing 180) keeps it within them on its way.");
  p.ranuras[3].reposo = Valor(90);
  EXPECT_FALSE(CaminoFueraDeLimites(PlanDe(d, p), p)) << CaminoFueraDeLimites(PlanDe(d, p), p)->texto;
  p.ranuras[3].reposo = Valor(200);
  p.tipo = corvane::config::Controlador::JAR;
  EXPECT_FALSE(CaminoFueraDeLimites(PlanDe(d, p), p));
}

// The first move of a limited ORBIT axis, from anywhere within its travel, against the ORBIT's own
// direction from every whole degree of the travel: refused exactly where some place has no way.
TEST(CaminoDeLaCorrida, TheFirstMoveIsJudgedFromEveryPlaceOfTheTravel) {
  using namespace corvane::acqdef;
  DefinicionAdquisicion d = Definicion(ClaseMedida::CLB, ClasePolarizacion::H, ClaseModo::CW, {"10"});
  d.salto = Fila(corvane::acqdef::ClaseEje::ELEV, 0, 10, 10);
  d.barrido = Fila(corvane::acqdef::ClaseEje::AZIM, -10, 10, 10);
  for (const auto& [ret, ida] : {std::pair{-90.0, 250.0}, std::pair{-170.0, 100.0}, std::pair{-90.0, 90.0}, std::pair{0.0, 270.0}}) {
    const corvane::config::RecorridoGiro r = corvane::config::RecorridoControlador(ida, ret);
    for (double reposo = ret; reposo <= ida; reposo += 10) {
      EntornoPosicionador p = Posicionador(corvane::config::Controlador::ORBIT);
      Limita(p, corvane::acqdef::ClaseEje::POL, ret, ida, reposo);
      // The H pass then turns POL to 0: from the rest point, which the ORBIT reaches the way it can.
      bool sinCamino = false;
      const double destino = reposo < 0 ? reposo + 360 : reposo;
      for (double c = ret; c <= ida; c += 1)
        if (!corvane::config::SentidoLimitadoORBIT(c < 0 ? c + 360 : c, destino, false, r)) sinCamino = true;
      if (!corvane::config::SentidoLimitadoORBIT(destino, 0, false, r)) sinCamino = true;
      const std::optional<AvisoDefinicion> aviso = CaminoFueraDeLimites(PlanDe(d, p), p);
      EXPECT_EQ(static_cast<bool>(aviso), sinCamino) << ret << ".." << ida << " resting at " << reposo;
    }
  }
}

// The travels and targets of the rule of the way, each verdict worked out by hand
// (tests/support/caminos_a_mano.h): the first move of ROLL, the homing to its rest point, is
// judged from every place of its travel, where it may stand as the run starts.
TEST(CaminoDeLaCorrida, TheTravelsAndTargetsWorkedOutByHand) {
  using namespace corvane::acqdef;
  DefinicionAdquisicion d = Definicion(ClaseMedida::CLB, ClasePolarizacion::H, ClaseModo::CW, {"10"});
  d.salto = Fila(corvane::acqdef::ClaseEje::ELEV, 0, 10, 10);
  d.barrido = Fila(corvane::acqdef::ClaseEje::AZIM, -10, 10, 10);
  for (const corvane::test::CaminoAMano& c : corvane::test::kCaminosAMano) {
    EntornoPosicionador p = Posicionador(corvane::config::Controlador::ORBIT);
    Limita(p, corvane::acqdef::ClaseEje::ROLL, c.ret, c.ida, c.destino);
    const std::optional<AvisoDefinicion> aviso = CaminoFueraDeLimites(PlanDe(d, p), p);
    EXPECT_EQ(static_cast<bool>(aviso), c.rehusado) << c.ret << ".." << c.ida << " to " << c.destino;
    if (aviso) {
      EXPECT_EQ(aviso->titulo, "OUT OF RANGE: ROLL");
    }
    // The place named by hand has no way.
    const corvane::config::RecorridoGiro r = corvane::config::RecorridoControlador(c.ida, c.ret);
    const double destino = c.destino < 0 ? c.destino + 360 : c.destino;
    if (c.rehusado) {
      EXPECT_FALSE(corvane::config::SentidoLimitadoORBIT(c.desde, destino, false, r)) << c.desde;
    }
  }
}

// The definitions: the azimuth limited with LIM_RET 100 and LIM_IDA 80, stepped -190 to
// -170 by 10, homed to the middle of its steps, 180; the elevation with LIM_RET 120 and LIM_IDA 60,
// and with both 90, stepped -265 to -95 by 10 (homed to -180, which the ORBIT takes as 180). No
// mode takes the axis to 180 from 0, where it may stand: each is refused, with the place named.
TEST(CaminoDeLaCorrida, AHalfTurnNoModeMakesIsRefused) {
  using namespace corvane::acqdef;
  struct Caso {
    ClaseEje eje;
    double ret, ida, inicio, fin;
    const char* texto;
  };
  const Caso casos[] = {
      {ClaseEje::AZIM, 100, 80, -190, -170,
       "AZIM is limited to -260.00 to 80.00 (\xB0) by the limits file (LIM_RET and LIM_IDA):\r\nthe ORBIT would take it from "
       "where it stands as the run starts (anywhere within them) to the middle of the step before and after the measurement, "
       "180.00 (\xB0): from some places within them (0.00, for one) neither \"Daf<\" (the angle counted from 0 to 360, never "
       "passing 0) nor \"Dar<\" (counted from -180 to 180, never passing 180) keeps it within them on its way."},
      {ClaseEje::ELEV, 120, 60, -190, -170, nullptr},
      {ClaseEje::ELEV, 90, 90, -265, -95, nullptr},
  };
  for (const Caso& c : casos) {
    DefinicionAdquisicion d = Definicion(ClaseMedida::CLB, ClasePolarizacion::H, ClaseModo::CW, {"10"});
    d.salto = Fila(c.eje, c.inicio, c.fin, 10);
    d.barrido = Fila(c.eje == ClaseEje::AZIM ? ClaseEje::ELEV : ClaseEje::AZIM, -10, 10, 10);
    EntornoPosicionador p = Posicionador(corvane::config::Controlador::ORBIT);
    Limita(p, c.eje, c.ret, c.ida, 0);
    const std::optional<AvisoDefinicion> aviso = CaminoFueraDeLimites(PlanDe(d, p), p);
    ASSERT_TRUE(aviso) << NombreEje(c.eje) << " " << c.ret << ".." << c.ida;
    if (c.texto) {
      EXPECT_EQ(aviso->texto, c.texto);
    }
  }
}

}  // namespace plan_de_la_corrida

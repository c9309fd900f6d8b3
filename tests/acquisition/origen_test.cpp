// Where a run keeps the axes: every sample where the definition puts the axes it steps and sweeps,
// every other axis at its rest point, on every positioner and whatever controller axis the limits
// give each slot. The table is generated over the types of acquisition (the probe calibration
// included), the three positioners, which axes are limited (none, every one, the template's) and
// how the limits number the controller axes, and which axis steps and which sweeps (ROLL, POL,
// EJEX and EJEY among them); each case a small definition on the simulated range, measured to its
// end:
//  - every sample is the simulated antenna's own value with the swept and stepped axes where the
//    definition puts them, POL at each function's angle (from the step's when POL steps) and every
//    other axis at its rest point;
//  - the homing leaves each axis where its part in the definition sends it: a limited sweep axis in
//    the middle of the sweep (a cylinder's EJEY at the start of its sweep), a limited step axis in
//    the middle of the steps, any other at its rest point; and the plan OK judges, which the run
//    carries out, homes each axis to the same place;
//  - the run carries the plan out and sends no axis elsewhere: every place of the plan is one the
//    positioner got, and on a controller every place the positioner got (its sweeps apart) is a place
//    of the plan. (A drive's pre-position and run-up before a sweep are its own, kept within the
//    travel by the drive; the plan's steps themselves are held against steps written by hand in
//    tests/acqdef/plan_test.)
//  - an axis is limited by its own LIMITAR, whatever its controller axis number: on a controller a
//    limited sweep axis is brought to the start of its sweep before it and to its rest point after
//    each sweep of H, and the ORBIT moves a limited axis in a set direction, any other the short way;
//    no limit switch trips.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "acqdef/DefinicionAdquisicion.h"
#include "acqdef/PlanMovimientos.h"
#include "acqdef/ReglasVesk.h"
#include "acqdef/VeredictoDefinicion.h"
#include "acquisition/VeskAdquisicion.h"
#include "base/Procedimientos.h"
#include "config/ProcContr.h"
#include "config/ProcEquipos.h"
#include "config/ProcLimites.h"
#include "tests/acquisition/corrida.h"
#include "tests/acquisition/herramienta_sonda.h"
#include "tests/support/tramas_can.h"

namespace corvane::test {
namespace {

const std::string kEquipos = "C:\\CORVANE\\EQUIPOS.EQU";
const std::string kControladores = "C:\\CORVANE\\CONTROLADORES.CNT";
const std::string kSonda = "C:\\CALIBRACIONES\\SONDA7";
const char* const kNombres[6] = {"AZIM", "ROLL", "ELEV", "POL", "EJEX", "EJEY"};

// Which slots the limits file limits: none, every one (each resting away from 0, so that a sample
// tells its rest point from 0), or the template's ELEV, EJEX and EJEY, every slot resting at 0.
enum class Limitados { Ninguno, Todos, Plantilla };
constexpr std::array<double, 6> kReposo = {3, 4, 5, 6, 7, 8};
// The controller axis of each slot: in slot order, or numbered otherwise (AZIM and ROLL
// exchanged, EJEX and EJEY on 4 and 5, POL on 6).
constexpr std::array<int, 6> kEnOrden = {1, 2, 3, 4, 5, 6};
constexpr std::array<int, 6> kOtroOrden = {2, 1, 3, 6, 4, 5};

bool Lineal(int ranura) { return ranura >= 4; }

struct Fila {
  int ranura = -1;
  double inicio = 0, fin = 0, incremento = 0;
  std::vector<double> Valores() const {
    std::vector<double> v;
    for (long k = 0; inicio + static_cast<double>(k) * incremento <= fin + 1e-9; ++k) v.push_back(inicio + static_cast<double>(k) * incremento);
    return v;
  }
  double Medio() const { return static_cast<float>((inicio + fin) / 2); }
};

struct CasoOrigen {
  std::string nombre;
  std::string posicionador;  // LENZE, ORBIT or JAR
  std::string tipo;          // TIPO_MEDIDA
  Limitados limitados = Limitados::Todos;
  std::array<int, 6> programador = kEnOrden;
  Fila salto, barrido;       // BARR_THETA and BARR_PHI in a probe calibration
  std::string polarizacion = "H";

  bool Calibracion() const { return tipo == "2"; }
  bool Limitado(int s) const {
    return limitados == Limitados::Todos || (limitados == Limitados::Plantilla && (s == 2 || s == 4 || s == 5));
  }
  double Reposo(int s) const { return limitados == Limitados::Plantilla ? 0 : kReposo[static_cast<std::size_t>(s)]; }

  // Where the homing leaves slot s for the rows it reads: its part in the definition, by hand.
  double Origen(int s, const Fila& b, const Fila& p) const {
    if (!Limitado(s)) return Reposo(s);
    if (s == b.ranura) return tipo == "5" && s == 5 ? b.inicio : b.Medio();
    if (s == p.ranura) return p.Medio();
    return Reposo(s);
  }
  // The rows the homing after the run reads: a probe calibration's conical cut, swept on ROLL with
  // AZIM at 0.
  double OrigenFinal(int s) const {
    if (!Calibracion()) return Origen(s, barrido, salto);
    return Origen(s, Fila{1, barrido.inicio, barrido.fin, barrido.incremento}, Fila{0, 0, 0, 0});
  }

  Definicion MED() const {
    Definicion d;
    d.tipo = tipo;
    d.polarizacion = polarizacion;
    d.frecuencias = {"10"};
    static const std::map<std::string, std::string> kMensajes = {
        {"1", "MEDIDA DE CAMPO LEJANO --> BARRIDO POR LINEAS"},
        {"2", "MEDIDA DE CAMPO PROXIMO --> CALIBRACION"},
        {"3", "MEDIDA DE CAMPO PROXIMO ESFERICO --> ECUATORIAL"},
        {"4", "MEDIDA DE CAMPO PROXIMO ESFERICO --> POLAR"},
        {"5", "MEDIDA DE CAMPO PROXIMO CILINDRICO --> ADQUISICION"},
        {"6", "MEDIDA DE CAMPO PROXIMO PLANO --> ADQUISICION"}};
    d.mensaje = kMensajes.at(tipo);
    // A radius of 1 cm needs 12 modes at 10 GHz, which every step below allows (a sphere's 180 or a
    // cylinder's 360 over its increment).
    d.radio = "1";
    auto t = [](double v) { return acqdef::TextoCentesimas(v); };
    // A drive sweeps at 1 % (60 degrees a second on drives of 1000 rpm), a controller at 50 %.
    const std::string velocidad = posicionador == "LENZE" ? "1" : "50";
    if (Calibracion()) {
      d.salto = {kNombres[salto.ranura], t(salto.inicio), t(salto.fin), t(salto.incremento), "50", velocidad, "C"};
      d.directorio = "SONDA7";
      d.prefijo = "S7";
    } else {
      d.salto = {kNombres[salto.ranura], t(salto.inicio), t(salto.fin), t(salto.incremento), "50"};
    }
    d.barrido = {kNombres[barrido.ranura], t(barrido.inicio), t(barrido.fin), t(barrido.incremento), "50", velocidad, "C"};
    return d;
  }
};

// A row of a few values: two steps, three sweep points; a linear axis away from its limit 0 and
// from its rest point.
Fila Salto(int s) { return Lineal(s) ? Fila{s, 2, 6, 4} : s == 3 ? Fila{s, 0, 90, 90} : Fila{s, 0, 10, 10}; }
Fila Barrido(int s) { return Lineal(s) ? Fila{s, 10, 30, 10} : Fila{s, -10, 10, 10}; }

std::vector<CasoOrigen> Casos() {
  struct Papeles {
    const char* tipo;
    int salto, barrido;
  };
  // Each type with the axes its measurement system offers: the template's, and the others.
  const Papeles papeles[] = {
      {"1", 2, 0}, {"1", 1, 0}, {"1", 3, 0}, {"1", 0, 2}, {"1", 2, 1},  // line sweeps
      {"3", 2, 0}, {"3", 3, 0}, {"3", 1, 0},                             // spherical, equatorial
      {"4", 0, 2}, {"4", 3, 2}, {"4", 0, 1},                             // spherical, polar
      {"5", 5, 0}, {"5", 0, 5},                                          // cylindrical
      {"6", 5, 4}, {"6", 4, 5},                                          // planar
      {"2", 2, 3}, {"2", 0, 1},                                          // probe calibration: theta, phi
  };
  std::vector<CasoOrigen> casos;
  for (const Papeles& p : papeles) {
    CasoOrigen base;
    base.tipo = p.tipo;
    base.salto = Salto(p.salto);
    base.barrido = Barrido(p.barrido);
    if (base.Calibracion()) {
      base.salto = Fila{p.salto, -10, 10, 10};
      base.barrido = Fila{p.barrido, 0, 90, 90};
    }
    // A stepped polarisation axis measures V a quarter turn on from each step. In a sphere it
    // steps by 15 degrees, which allows the modes the radius needs.
    if (p.salto == 3 && !base.Calibracion()) base.polarizacion = "H/V";
    if (p.salto == 3 && (base.tipo == "3" || base.tipo == "4")) base.salto = Fila{3, 0, 15, 15};
    const std::string papel = std::string("TIPO_MEDIDA ") + p.tipo + (base.Calibracion() ? ", BARR_THETA " : ", SALTO ") +
                              kNombres[p.salto] + (base.Calibracion() ? ", BARR_PHI " : ", BARRIDO ") + kNombres[p.barrido];
    auto pon = [&](const std::string& posicionador, Limitados l, const std::array<int, 6>& programador, const char* que) {
      CasoOrigen c = base;
      c.posicionador = posicionador;
      c.limitados = l;
      c.programador = programador;
      c.nombre = posicionador + ", " + que + ": " + papel;
      casos.push_back(c);
    };
    for (const char* posicionador : {"LENZE", "ORBIT", "JAR"}) pon(posicionador, Limitados::Todos, kEnOrden, "every axis limited");
    pon("LENZE", Limitados::Ninguno, kEnOrden, "no axis limited");
    pon("LENZE", Limitados::Plantilla, kEnOrden, "the template's limited axes");
    pon("ORBIT", Limitados::Todos, kOtroOrden, "every axis limited, on other controller axes");
    for (const char* posicionador : {"ORBIT", "JAR"})
      pon(posicionador, Limitados::Plantilla, kOtroOrden, "the template's limited axes, on other controller axes");
  }
  // Runs as a new user makes them on the template's range: a line sweep stepping ROLL 0 to 60 by
  // 30 (123 samples), and a plane swept on EJEX stepping EJEY 0 to 2 cm (63 samples).
  {
    CasoOrigen c;
    c.nombre = "LENZE, the template's limited axes: a line sweep of AZIM -20 to 20 stepping ROLL 0 to 60 by 30";
    c.posicionador = "LENZE";
    c.tipo = "1";
    c.limitados = Limitados::Plantilla;
    c.salto = Fila{1, 0, 60, 30};
    c.barrido = Fila{0, -20, 20, 1};
    casos.push_back(c);
    c.nombre = "LENZE, the template's limited axes: a plane swept on EJEX 0 to 20 stepping EJEY 0 to 2";
    c.tipo = "6";
    c.salto = Fila{5, 0, 2, 1};
    c.barrido = Fila{4, 0, 20, 1};
    casos.push_back(c);
  }
  return casos;
}

const std::vector<CasoOrigen>& Tabla() {
  static const std::vector<CasoOrigen> casos = Casos();
  return casos;
}

// The antenna at 10 GHz with the axes where given.
std::complex<double> Antena(const SlotPositions& p) { return sim::ApertureAntenna().Sample(p, 10.0); }

// Two positions of an axis are the same place: a rotary axis's modulo a turn.
double Separacion(int ranura, double a, double b) {
  double d = std::fabs(a - b);
  if (!Lineal(ranura)) {
    d = std::fmod(d, 360.0);
    d = std::min(d, 360.0 - d);
  }
  return d;
}

class OrigenPorPapel : public CorridaSimulada, public ::testing::WithParamInterface<std::size_t> {
 protected:
  ~OrigenPorPapel() override {
    CodigoTipoMedida = 0;
    AsignaTipoMedida();
  }

  // The range of a case: its limits file and controller file written and loaded as start-up loads
  // them, its positioner on the buses with each controller axis turning its slot.
  void Instala(const CasoOrigen& c) {
    config::Lectura<config::ValoresLimites> limites = config::LeeLimites(kRutaLimites);
    ASSERT_TRUE(limites.tomado);
    config::ValoresLimites& l = limites.valores;
    l.posicionador = config::Miembro<config::Controlador>(c.posicionador, config::kNombresControlador);
    l.analizador = config::Analizador::PNA;
    // Every slot at full speed for the homing: a controller takes a linear axis 6.3 cm a minute. The
    // linear axes' limits within what a JAR sets up for a plane or a cylinder.
    static const char* const kIda[6] = {"180.00", "90.00", "90.00", "180.00", "999.99", "999.99"};
    static const char* const kRet[6] = {"-180.00", "-90.00", "-90.00", "-180.00", "0.00", "0.00"};
    for (std::size_t s = 0; s < 6; ++s) {
      l.velMax[s] = text::NumeroDe("100");
      l.limIda[s] = text::NumeroDe(kIda[s]);
      l.limRet[s] = text::NumeroDe(kRet[s]);
      l.limitar[s] = c.Limitado(static_cast<int>(s)) ? config::Respuesta::Si : config::Respuesta::No;
      l.ptoReposo[s] = text::NumeroDe(acqdef::TextoCentesimas(c.Reposo(static_cast<int>(s))));
      l.programador[s] = text::NumeroDe(std::to_string(c.programador[s]));
    }
    paths::WriteAll(kRutaLimites, config::TextoFicheroLimites(l));
    // Drives of 1000 rpm: the runs take seconds of virtual time.
    Reemplaza(kControladores, kVelMaxPlantilla, kVelMaxRapida);
    ASSERT_TRUE(CargaEquipos(kEquipos));
    ASSERT_TRUE(CargaLimites(kRutaLimites));
    ASSERT_TRUE(CargaControladores(kControladores));
    range_.AddAnalyzer(sim::Range::AnalyzerModel::Pna, kAnalizador);
    if (c.posicionador != "LENZE") {
      sim::Controller& controlador = range_.AddController(
          c.posicionador == "ORBIT" ? sim::Range::ControllerModel::Orbit : sim::Range::ControllerModel::Jar, kControlador);
      for (int s = 0; s < 6; ++s) {
        const int n = c.programador[static_cast<std::size_t>(s)];
        range_.controllerSlot[static_cast<std::size_t>(n - 1)] = s;
        controlador.axes.rotary[static_cast<std::size_t>(n - 1)] = !Lineal(s);
      }
    }
    std::int32_t estado = -1;
    AbreBusCAN(estado);
    ASSERT_EQ(estado, 0);
    if (c.Calibracion()) {
      // A calibration definition is the main window's current measurement type; its tool writes
      // the coefficients its result file holds.
      CodigoTipoMedida = 2;
      AsignaTipoMedida();
      herramienta_.trabajo = [](const HerramientaSonda::Orden&) {
        std::string t = " (0.5,0.25) \r\n";
        for (int k = 1; k <= 20; ++k) t += "(" + std::to_string(k) + ".0,-0.5)\r\n";
        paths::WriteAll(kSonda + "\\Fich_res.PRB", t);
        return 0;
      };
    }
    r.PonDefinicion(c.MED());
  }

  // The homing targets of the plan OK judges: the last the plan gives each slot.
  static std::map<int, double> OrigenDelPlan() {
    const acqdef::LecturaDefinicion l = acqdef::LeeDefinicion(kRutaMED);
    std::map<int, double> origen;
    const std::string sufijo = " before and after the measurement";
    for (const acqdef::PosicionRun& m : acqdef::PlanDe(l.definicion, acqdef::EntornoActual().movimientos).posiciones)
      if (m.que.size() > sufijo.size() && m.que.compare(m.que.size() - sufijo.size(), sufijo.size(), sufijo) == 0)
        origen[m.ranura] = m.destino;
    return origen;
  }

  // A place of slot s in hundredths, a rotary axis's within the turn from 0.
  static long Lugar(int s, double v) {
    const long centesimas = std::lround(v * 100);
    return Lineal(s) ? centesimas : ((centesimas % 36000) + 36000) % 36000;
  }

  // Every place the plan OK judged sends each slot's axis to.
  static std::set<std::pair<int, long>> LugaresDelPlan() {
    const acqdef::LecturaDefinicion l = acqdef::LeeDefinicion(kRutaMED);
    std::set<std::pair<int, long>> lugares;
    for (const acqdef::PosicionRun& m : acqdef::PlanDe(l.definicion, acqdef::EntornoActual().movimientos).posiciones)
      lugares.insert({m.ranura, Lugar(m.ranura, m.destino)});
    return lugares;
  }

  // Every place the run sent an axis to, its sweeps apart, as the positioner got them: a target
  // ("Pat") started in move mode on a controller, or a drive's positioning target (code 4701 of its
  // first profile, a sweep's pre-position among them).
  std::set<std::pair<int, long>> LugaresDelRun(const CasoOrigen& c) {
    std::set<std::pair<int, long>> lugares;
    sentidos_.clear();
    auto ranura = [&c](int eje) {
      for (int s = 0; s < 6; ++s)
        if (c.programador[static_cast<std::size_t>(s)] == eje) return s;
      return -1;
    };
    if (const sim::Controller* controlador = range_.TheController()) {
      int eje = 0;
      double destino = 0;
      bool mueve = true;
      char sentido = 'd';
      for (const std::string& escrito : controlador->received) {
        std::size_t at = 0;
        while (at < escrito.size()) {
          const std::size_t fin = escrito.find('<', at);
          const std::string orden = escrito.substr(at, fin == std::string::npos ? std::string::npos : fin - at);
          at = fin == std::string::npos ? escrito.size() : fin + 1;
          if (orden == "MT") mueve = true;
          else if (orden == "MR") mueve = false;
          else if (orden.rfind("Aa", 0) == 0 && orden.size() == 3) eje = orden[2] - '0';
          else if (orden.rfind("Pat", 0) == 0) destino = std::stod(orden.substr(3)) / 100;
          else if (orden == "Dad" || orden == "Daf" || orden == "Dar") sentido = orden[2];
          else if (orden == "G" && mueve) {
            lugares.insert({ranura(eje), Lugar(ranura(eje), destino)});
            sentidos_.push_back({ranura(eje), sentido});
          }
        }
      }
      return lugares;
    }
    for (int n = 1; n <= 6; ++n) {
      const std::string perfil = "4701/" + std::to_string((n - 1) * 3 + 1) + "=";
      for (const std::string& t : Filtra(Tramas(range_.Can().sent, 0, n), perfil))
        lugares.insert({ranura(n), Lugar(ranura(n), std::stod(t.substr(perfil.size())) / 10000)});
    }
    return lugares;
  }

  // Where an axis stands while the run measures when the definition neither steps nor sweeps it:
  // where the first homing left it.
  SlotPositions Quietos(const CasoOrigen& c) const {
    SlotPositions p{};
    for (int s = 0; s < 6; ++s) p[static_cast<std::size_t>(s)] = c.Origen(s, c.barrido, c.salto);
    return p;
  }

  void ComparaMedida(const CasoOrigen& c) {
    const std::string bin = paths::ReadAll(kCarpetaDatos + "\\AB_10000" + (c.tipo == "1" ? ".BIN" : ".BNF"));
    const std::vector<double> puntos = c.barrido.Valores(), pasos = c.salto.Valores();
    const std::vector<double> giros = c.polarizacion == "H/V" ? std::vector<double>{0, 90} : std::vector<double>{0};
    ASSERT_EQ(bin.size(), giros.size() * puntos.size() * pasos.size() * 16);
    // The records run over the sweep's points outside an AZIM or EJEX sweep's steps, inside any
    // other's (and inside the steps of a polar acquisition).
    const bool exterior = (c.barrido.ranura == 0 || c.barrido.ranura == 4) && c.tipo != "4";
    for (std::size_t f = 0; f < giros.size(); ++f)
      for (std::size_t k = 0; k < puntos.size(); ++k)
        for (std::size_t s = 0; s < pasos.size(); ++s) {
          SlotPositions pos = Quietos(c);
          pos[static_cast<std::size_t>(c.barrido.ranura)] = puntos[k];
          pos[static_cast<std::size_t>(c.salto.ranura)] = pasos[s];
          pos[sim::POL] = (c.salto.ranura == sim::POL ? pasos[s] : 0) + giros[f];
          const std::size_t at = exterior ? (f * puntos.size() + k) * pasos.size() + s : (f * pasos.size() + s) * puntos.size() + k;
          EXPECT_NEAR(std::abs(Doble(bin, at * 16) - Antena(pos)), 0, 1e-6)
              << "function " << f + 1 << ", " << kNombres[c.barrido.ranura] << " " << puntos[k] << ", "
              << kNombres[c.salto.ranura] << " " << pasos[s];
        }
  }

  // A probe calibration's pairs hold its two principal cuts combined about their middle point h:
  // the theta axis swept with the phi axis at its start and POL where the homing left it, then with
  // the phi axis a quarter turn on and POL at -90 (at that quarter turn when POL is the phi axis);
  // each value weighted, then all divided by the largest magnitude.
  void ComparaCalibracion(const CasoOrigen& c) {
    const std::vector<double> theta = c.salto.Valores();
    const int h = static_cast<int>((theta.size() + 1) / 2);
    auto corte = [&](int cut, int k) {
      SlotPositions p = Quietos(c);
      p[static_cast<std::size_t>(c.salto.ranura)] = theta[static_cast<std::size_t>(k - 1)];
      if (cut == 2) p[sim::POL] = -90;
      p[static_cast<std::size_t>(c.barrido.ranura)] = c.barrido.inicio + (cut == 2 ? 90 : 0);
      return Antena(p);
    };
    static constexpr int kPeso[2][4] = {{1, 0, -1, 0}, {0, -1, 0, 1}};
    std::vector<std::complex<double>> esperado;
    double maximo = 0;
    for (int cut = 1; cut <= 2; ++cut)
      for (int t = 1; t <= h; ++t)
        for (int col = 0; col < 4; ++col) {
          const std::complex<double> v = corte(cut, col < 2 ? h + t - 1 : h - t + 1) * static_cast<double>(kPeso[cut - 1][col]);
          maximo = std::max(maximo, std::abs(v));
          esperado.push_back(v);
        }
    for (const char* carpeta : {"CPE", "CPP", "CPC"}) {
      SCOPED_TRACE(carpeta);
      const std::string bin = paths::ReadAll(kSonda + "\\" + carpeta + "\\S7_10000.BNF");
      ASSERT_EQ(bin.size(), esperado.size() * 16);
      std::vector<double> leido;
      for (std::size_t k = 0; k < esperado.size(); ++k) {
        // The pair's doubles are least significant byte first.
        auto lee = [&bin](std::size_t at) {
          std::uint64_t b = 0;
          for (int i = 7; i >= 0; --i) b = (b << 8) | static_cast<unsigned char>(bin[at + static_cast<std::size_t>(i)]);
          return std::bit_cast<double>(b);
        };
        const std::complex<double> v{lee(k * 16), lee(k * 16 + 8)};
        EXPECT_NEAR(std::abs(v - esperado[k] / maximo), 0, 1e-6) << "value " << k;
      }
    }
  }

  HerramientaSonda herramienta_;
  // The slot and the direction ('d', 'f', 'r') of each move a controller made, in order.
  std::vector<std::pair<int, char>> sentidos_;
};

TEST_P(OrigenPorPapel, EveryAxisTheDefinitionNeitherStepsNorSweepsStaysAtItsRestPoint) {
  const CasoOrigen& c = Tabla()[GetParam()];
  SCOPED_TRACE(c.nombre);
  Instala(c);
  {
    const acqdef::LecturaDefinicion l = acqdef::LeeDefinicion(kRutaMED);
    ASSERT_FALSE(l.Rechazada()) << l.fallo;
    const std::optional<acqdef::FallaDefinicion> falla = acqdef::PrimeraFalla(l.definicion, acqdef::EntornoActual());
    ASSERT_FALSE(falla) << falla->regla->nombre << ": " << falla->aviso.texto;
  }
  EjecutaAdquisicion();
  ASSERT_EQ(r.vesk, "FINALIZADO EL PROCESO DE MEDIDA") << (r.cajas.cajas.empty() ? "" : r.cajas.cajas[0].texto);
  EXPECT_TRUE(r.cajas.cajas.empty()) << r.cajas.cajas[0].texto;
  // Every move of a limited axis stayed within its travel: no limit switch tripped.
  if (const sim::Controller* controlador = range_.TheController()) {
    EXPECT_TRUE(controlador->axes.trips.empty()) << "axis " << controlador->axes.trips[0].first << " tripped at "
                                                 << controlador->axes.trips[0].second;
  }

  // The homing after the run, as the axes stand, and as the plan judged at OK.
  const SlotPositions final = range_.Positions();
  const std::map<int, double> plan = OrigenDelPlan();
  for (int s = 0; s < 6; ++s) {
    const double esperado = c.OrigenFinal(s);
    EXPECT_LT(Separacion(s, final[static_cast<std::size_t>(s)], esperado), 0.01)
        << kNombres[s] << " stands at " << final[static_cast<std::size_t>(s)] << ", not at " << esperado;
    ASSERT_EQ(plan.count(s), 1u) << kNombres[s];
    EXPECT_NEAR(plan.at(s), esperado, 1e-6) << kNombres[s] << " in the plan";
  }
  // The moves OK judged are the moves the run made: it carried the plan out.
  const std::set<std::pair<int, long>> run = LugaresDelRun(c), juzgados = LugaresDelPlan();
  for (const auto& [s, lugar] : run) {
    if (c.posicionador == "LENZE") break;
    EXPECT_EQ(juzgados.count({s, lugar}), 1u) << "the run sends " << (s < 0 ? "no slot" : kNombres[s]) << " to "
                                              << lugar / 100.0 << ", which the plan does not hold";
  }
  for (const auto& [s, lugar] : juzgados)
    EXPECT_EQ(run.count({s, lugar}), 1u) << "the plan sends " << kNombres[s] << " to " << lugar / 100.0
                                         << ", where the run never sends it";
  // A limited sweep axis by its own LIMITAR: to its start before each sweep and back to it after
  // each, whatever the polarisation and the frequency mode; never to its rest point, which only the
  // homing of an axis the definition neither steps nor sweeps goes to.
  const int b = c.Calibracion() ? c.salto.ranura : c.barrido.ranura;
  if (c.posicionador != "LENZE" && c.Limitado(b)) {
    const double inicio = c.Calibracion() ? c.salto.inicio : c.barrido.inicio;
    EXPECT_EQ(run.count({b, Lugar(b, inicio)}), 1u) << kNombres[b] << " is never brought to the start of its sweep";
    const auto reposo = Lugar(b, c.Reposo(b));
    if (!c.Calibracion() && reposo != Lugar(b, inicio) && reposo != Lugar(b, c.OrigenFinal(b))) {
      EXPECT_EQ(run.count({b, reposo}), 0u) << kNombres[b] << " is taken to its rest point during the measurement";
    }
  }
  for (const auto& [s, sentido] : sentidos_) {
    if (c.posicionador != "ORBIT") break;
    EXPECT_EQ(sentido != 'd', c.Limitado(s)) << kNombres[s] << " moved in the direction \"Da" << sentido << "<\"";
  }
  if (c.Calibracion()) ComparaCalibracion(c);
  else ComparaMedida(c);
}

INSTANTIATE_TEST_SUITE_P(Tabla, OrigenPorPapel, ::testing::Range<std::size_t>(0, Tabla().size()));

}  // namespace
}  // namespace corvane::test

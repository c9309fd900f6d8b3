// Every rule of a definition (acqdef::ReglasDefinicion) broken in turn in a definition of each type,
// the range template's default of the type (its sweeps held to the 8510's trace lengths): the table
// is generated from the rules themselves. For
// each rule, a generator tries values of the field the rule names (its focus) until the definition
// fails that rule first; a few values come with the analyzer and the positioner they are refused
// on (a multifrequency run on the LENZE drives, more frequencies than a trace on a GPIB controller,
// more samples than a run holds on a PNA). A rule of what the range's positioner takes of the
// moves, which the default breaks on some ranges only, is broken by changing the range (its
// positioner, an axis's limits, rest point or speed, the axes the equipment uses). The broken
// definition then goes three ways: typed into
// the definition window, whose OK refuses it; saved and loaded into the window, whose OK refuses
// it; run by RUN ACQUISITION from the file, which refuses it. The three give one box, the rule's:
// no warning met on the way comes before it, and no second box after it. Read from the file (Load
// and RUN), the box says after the rule's text what the reader passed over, the same at both, and
// the window Load opens shows a list it finds without a choice (an axis the range's systems do not
// use), or a value passed over, with that same box. RUN sends no drive a target (no CAN frame, no
// GPIB controller command), touches no analyzer and writes no file. The changes whose field's
// check puts a value back that a second check could judge (start and end both beyond the axis's
// range, a row standing still by no increment, an increment beyond the span or the turn) are each
// typed into the window too, whose OK gives the rule's box alone, whatever it puts back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "acqdef/DefinicionAdquisicion.h"
#include "acqdef/ProcVesk.h"
#include "acqdef/ReglasVesk.h"
#include "acqdef/frmVESK.h"
#include "acquisition/VeskAdquisicion.h"
#include "acquisition/VeskConfiguracion.h"
#include "acquisition/VeskVariablesCom.h"
#include "config/ProcEquipos.h"
#include "config/ProcLimites.h"
#include "platform/forms/operator.h"
#include "positioner/VeskCanBus.h"
#include "sim/analyzer.h"
#include "sim/controller.h"
#include "sim/range.h"
#include "tests/acqdef/definicion_comun.h"
#include "tests/support/estado_run.h"

namespace corvane::test {
namespace {

constexpr int kDireccionAnalizador = 16;
constexpr int kDireccionControlador = 4;
const std::string kLimites = "C:\\CORVANE\\LIMITES.LIM";
const std::string kEquipos = "C:\\CORVANE\\EQUIPOS.EQU";

struct Caja {
  std::string titulo, texto;
  bool operator==(const Caja&) const = default;
};
void PrintTo(const Caja& c, std::ostream* os) { *os << "[" << c.titulo << "] " << c.texto; }
std::string Describe(const std::vector<Caja>& cajas) {
  std::string t;
  for (const Caja& c : cajas) t += "[" + c.titulo + "] " + c.texto + "\n";
  return t;
}

// The closed sets' window texts, and the numbers as the window and the file hold them.
text::Numero Numero(const std::string& t) { return text::NumeroDe(t); }

// One way to break a rule: a change of the definition, named for the report, and the analyzer and
// positioner of the limits it is made on (empty: the table's 8510 on the LENZE drives). A change
// `enVentana` is typed into the window whatever rule it breaks first, even when it is not the
// first change to break it: one whose field's check puts a value back that a second check of the
// same field could judge (a start put back beyond the end, an increment put back beyond the span,
// a row standing still by an increment its disabled box holds).
struct Rotura {
  Rotura(std::string que_, std::function<void(acqdef::DefinicionAdquisicion&)> cambia_, std::string analizador_ = "",
         std::string posicionador_ = "", bool enVentana_ = false)
      : que(std::move(que_)), cambia(std::move(cambia_)), analizador(std::move(analizador_)),
        posicionador(std::move(posicionador_)), enVentana(enVentana_) {}
  std::string que;
  std::function<void(acqdef::DefinicionAdquisicion&)> cambia;
  std::string analizador, posicionador;
  bool enVentana = false;
};

// The values tried in a row's box: far below and above every range, the edges of the turn and the
// linear axes, increments that divide neither the turn nor a span, the smallest increment (too
// many points), no value; and values taken from the row's other boxes (an end below the start).
std::vector<Rotura> RoturasFila(bool barrido, int caja, const acqdef::FilaDefinicion& f) {
  using acqdef::DefinicionAdquisicion;
  std::vector<Rotura> r;
  auto pon = [barrido](int n, const std::string& t) {
    return [barrido, n, t](DefinicionAdquisicion& d) {
      (barrido ? d.barrido : d.salto).Caja(n) = t.empty() ? text::Numero{} : Numero(t);
    };
  };
  const std::string fila = barrido ? "sweep" : "step";
  // (A value is never left out: a line of the file has no empty word, the next one would take its
  // place.)
  for (const char* v : {"-100000", "-400", "-1", "0", "0.70", "0.75", "1.50", "7", "45", "100", "359", "360", "400",
                        "20000", "100000"}) {
    // An increment beyond the span, or beyond the turn, that a sweep's check puts back as a divisor
    // of the turn.
    const bool enVentana = caja == 3 && std::string_view(v).size() >= 3 && v[0] != '-' && v[1] != '.';
    r.push_back({fila + " box " + std::to_string(caja) + " = \"" + v + "\"", pon(caja, v), "", "", enVentana});
  }
  const double inicio = f.Inicio().valor, fin = f.Fin().valor;
  // A value in hundredths written wider than a header's field.
  if (caja == 1 || caja == 2)
    r.push_back({fila + " box " + std::to_string(caja) + " written with ten decimals",
                 pon(caja, acqdef::TextoCentesimas(caja == 1 ? inicio : fin) + "00000000")});
  if (caja == 1) r.push_back({fila + " start above its end", pon(1, acqdef::TextoCentesimas(fin + 1))});
  // Start and end both beyond the axis's range, or one beyond each end: the value the start's
  // check puts back then lies beyond the end (ELEV from -120 to -100 on a travel of -90 to 90; -400
  // lies beyond every axis's lower end).
  if (caja == 1)
    for (const char* a : {"-100000", "-120", "400"})
      for (const char* b : {"-400", "-100"})
        r.push_back({fila + " from " + a + " to " + b,
                     [=](DefinicionAdquisicion& d) {
                       pon(1, a)(d);
                       pon(2, b)(d);
                     },
                     "", "", true});
  if (caja == 1 || caja == 2) r.push_back({fila + " end at its start", pon(2, acqdef::TextoCentesimas(inicio))});
  if (caja == 3) {
    r.push_back({fila + " increment beyond the span", pon(3, acqdef::TextoCentesimas(fin - inicio + 1))});
    // A row standing still by an increment no axis has room for, and by none (0.00, the increment
    // a still step written by hand holds: its box is disabled as the window opens).
    for (const char* i : {"100000", "0.00"})
      r.push_back({fila + " standing still by " + i,
                   [=](DefinicionAdquisicion& d) {
                     pon(2, acqdef::TextoCentesimas(inicio))(d);
                     pon(3, i)(d);
                   },
                   "", "", true});
    // Rows over a whole range by the smallest increment, and over a whole turn.
    for (auto [a, b, i] : {std::tuple{"-90", "90", "0.01"}, std::tuple{"0", "100", "0.01"}, std::tuple{"-180", "180", "0.01"},
                           std::tuple{"0", "10000", "0.01"}, std::tuple{"-180", "180", "90"}, std::tuple{"-180", "180", "1"}})
      r.push_back({fila + " from " + a + " to " + b + " by " + i, [=](DefinicionAdquisicion& d) {
                     pon(1, a)(d);
                     pon(2, b)(d);
                     pon(3, i)(d);
                   }});
  }
  return r;
}

// The changes tried for the field a rule names.
std::vector<Rotura> Roturas(const acqdef::ReglaDefinicion& regla, const acqdef::DefinicionAdquisicion& base) {
  using namespace acqdef;
  using C = CampoDefinicion;
  std::vector<Rotura> r;
  auto numero = [&r](const std::string& campo, text::Numero DefinicionAdquisicion::*miembro,
                     std::initializer_list<const char*> valores) {
    for (const char* v : valores)
      r.push_back({campo + " = \"" + v + "\"", [miembro, v](DefinicionAdquisicion& d) {
                     d.*miembro = std::string(v).empty() ? text::Numero{} : Numero(v);
                   }});
  };
  switch (regla.foco.campo) {
    case C::FichDatos: r.push_back({"no data-file prefix", [](DefinicionAdquisicion& d) { d.fichDatos = ""; }}); break;
    case C::CalSet:
      r.push_back({"no cal set chosen", [](DefinicionAdquisicion& d) { d.calSetLeido = false; }});
      break;
    case C::TipoSonda: r.push_back({"no probe type", [](DefinicionAdquisicion& d) { d.sonda = ClaseSonda::Ninguna; }}); break;
    case C::Polarizacion:
      r.push_back({"no polarisation", [](DefinicionAdquisicion& d) { d.polarizacion = ClasePolarizacion::Ninguna; }});
      r.push_back({"C/X", [](DefinicionAdquisicion& d) { d.polarizacion = ClasePolarizacion::CX; }});
      r.push_back({"C/X stepping POL", [](DefinicionAdquisicion& d) {
                     d.polarizacion = ClasePolarizacion::CX;
                     d.salto.eje = ClaseEje::POL;
                   }});
      break;
    case C::Frecuencias:
    case C::ListaFrecuencias:
      r.push_back({"no frequency", [](DefinicionAdquisicion& d) { d.frecuencias.clear(); }});
      for (const char* f : {"0.05", "60", "67.001", "99.999"})
        r.push_back({std::string("a frequency of ") + f + " GHz",
                     [f](DefinicionAdquisicion& d) { d.frecuencias.push_back(corvane::config::LeeFrecuencia(f).value()); }});
      // One frequency more than the 8510's list holds, measured at once.
      r.push_back({"802 frequencies MF on a JAR controller",
                   [](DefinicionAdquisicion& d) {
                     d.modo = ClaseModo::MF;
                     d.frecuencias.clear();
                     for (int k = 1; k <= 802; ++k)
                       d.frecuencias.push_back(corvane::config::LeeFrecuencia(corvane::config::FrecuenciaMHz{1000 + k, ""}.Milesimas()).value());
                   },
                   "8510", "JAR"});
      break;
    case C::Potencia: numero("power", &DefinicionAdquisicion::potencia, {"", "-60", "5", "20", "40", "100"}); break;
    case C::Modo:
      r.push_back({"no mode", [](DefinicionAdquisicion& d) { d.modo = ClaseModo::Ninguno; }});
      r.push_back({"MF", [](DefinicionAdquisicion& d) { d.modo = ClaseModo::MF; }});
      break;
    case C::Promedios: numero("IF bandwidth", &DefinicionAdquisicion::promedios, {"", "0", "1.5", "5000"}); break;
    case C::EjeSalto:
    case C::EjeBarrido: {
      const bool barrido = regla.foco.campo == C::EjeBarrido;
      for (int k = 0; k < 6; ++k) {
        const ClaseEje eje = static_cast<ClaseEje>(k);
        r.push_back({std::string(barrido ? "sweep" : "step") + " axis " + std::string(NombreEje(eje)),
                     [barrido, eje](DefinicionAdquisicion& d) { (barrido ? d.barrido : d.salto).eje = eje; }});
      }
      break;
    }
    case C::Salto:
    case C::Barrido: {
      const bool barrido = regla.foco.campo == C::Barrido;
      // The rule's own box first, then the row's other boxes (a relation of several of them).
      for (int caja : {regla.foco.caja, 1, 2, 3, 4, 5})
        for (Rotura& x : RoturasFila(barrido, caja, barrido ? base.barrido : base.salto)) r.push_back(std::move(x));
      // 9999 points by 9999 steps of one frequency and one polarisation, each row within its
      // axis and a file's counts, on a PNA, which measures them.
      r.push_back({"9999 points by 9999 steps on a PNA",
                   [](DefinicionAdquisicion& d) {
                     for (FilaDefinicion* f : {&d.salto, &d.barrido}) {
                       const bool lineal = EjeLineal(f->eje);
                       f->inicio = Numero(lineal ? "0.00" : "-49.99");
                       f->fin = Numero(lineal ? "99.98" : "49.99");
                       f->incremento = Numero("0.01");
                     }
                     d.polarizacion = ClasePolarizacion::H;
                     d.frecuencias.resize(1);
                   },
                   "PNA", "LENZE"});
      break;
    }
    case C::TipoBarrido:
      r.push_back({"no sweep type", [](DefinicionAdquisicion& d) { d.barrido.tipo = ClaseBarrido::Ninguno; }});
      break;
    case C::BarridoTheta:
      r.push_back({"no theta sweep type", [](DefinicionAdquisicion& d) { d.salto.tipo = ClaseBarrido::Ninguno; }});
      break;
    case C::Distancia: numero("distance", &DefinicionAdquisicion::distancia, {"", "0", "30000"}); break;
    case C::Radio: numero("radius", &DefinicionAdquisicion::radio, {"", "0", "6000"}); break;
    case C::NumModos:
      // A step too coarse for the modes the radius needs (a warning on the way) and for the modes
      // given: the modes' box alone, at every door.
      r.push_back({"a step of 10 degrees with 60 modes", [](DefinicionAdquisicion& d) {
                     d.salto.incremento = Numero("10.00");
                     d.numModos = Numero("60");
                   }});
      numero("modes", &DefinicionAdquisicion::numModos, {"", "0", "1.5", "100000"});
      break;
    case C::Software: r.push_back({"no software", [](DefinicionAdquisicion& d) { d.software = ClaseSoftware::Ninguno; }}); break;
  }
  return r;
}

// Rules that no definition breaks on a range whose limits file was taken: its margin lies within
// what its analyzer measures and its power limits within what it sets (the limits are held to the
// model wherever they are loaded), so a frequency or a power the analyzer refuses is refused first
// by the margin or the power limit of its band.
bool SoloDefensiva(const acqdef::ReglaDefinicion& regla) {
  return regla.nombre == "frequencies the analyzer measures" || regla.nombre == "a power the analyzer sets";
}

// Rules of the definition that stand behind a rule of the range judging the same value, for
// processing, which judges no range: an axis of the type, a start or an end given, no more points
// than a file holds, a standing row's increment within the turn or the travel.
// Against a range the rule of the range meets each of their failures first, with its own box.
bool TrasReglaDelRango(const acqdef::ReglaDefinicion& regla) {
  for (const char* fila : {"step", "sweep"})
    for (const char* que : {": start given", ": end given", ": the points a file holds"})
      if (regla.nombre == std::string(fila) + que) return true;
  return regla.nombre == "a step axis of the type" || regla.nombre == "a sweep axis of the type" ||
         regla.nombre == "step: increment of a row standing still within the turn or the travel";
}

// The range itself changed, for the rules of what its positioner takes of a run's moves, which a
// definition breaks on some ranges only: the limits file's positioner, an axis's limits, rest point
// and speed, and the axes the equipment uses (each as its editor would save it, and loaded).
struct RoturaEntorno {
  std::string que;
  std::function<void(config::ValoresLimites&)> limites;
  std::function<void(config::ValoresEquipos&)> equipos;
};
std::vector<RoturaEntorno> RoturasEntorno() {
  using config::Respuesta;
  return {
      // A JAR sets the axes up with their limits: the template's linear limits of 10000 cm are five
      // digits too many.
      {"the positioner a JAR", [](config::ValoresLimites& l) { l.posicionador = config::Controlador::JAR; }, {}},
      {"POL limited to 10 to 80 degrees",
       [](config::ValoresLimites& l) {
         l.limitar[3] = Respuesta::Si;
         l.limIda[3] = text::NumeroDe("80.00");
         l.limRet[3] = text::NumeroDe("10.00");
         l.ptoReposo[3] = text::NumeroDe("45.00");
       },
       {}},
      // An ORBIT takes a limited axis in a mode that never passes 0 or one that never passes 180: a
      // travel that holds both leaves it no way from beyond 180 to a rest point beyond 0.
      {"POL limited to -90 to 250 degrees on an ORBIT, resting at 200",
       [](config::ValoresLimites& l) {
         l.posicionador = config::Controlador::ORBIT;
         l.limitar[3] = Respuesta::Si;
         l.limIda[3] = text::NumeroDe("250.00");
         l.limRet[3] = text::NumeroDe("-90.00");
         l.ptoReposo[3] = text::NumeroDe("200.00");
       },
       {}},
      {"POL homed at a speed of 0", [](config::ValoresLimites& l) { l.velMax[3] = text::NumeroDe("0"); }, {}},
      {"no system uses POL",
       [](config::ValoresLimites& l) { l.programador[3] = text::NumeroDe("0"); },
       [](config::ValoresEquipos& e) {
         for (std::size_t s = 0; s < 4; ++s) e.ejes[6 * s + 3] = Respuesta::No;
       }},
  };
}

// The rules of the moves, which the range's changes break.
bool DelPosicionador(const acqdef::ReglaDefinicion& regla) {
  for (const char* n : {"every axis the run moves has a controller axis", "every move at a speed above 0",
                        "every position of a limited axis within its limits", "every way of a limited axis within its limits",
                        "every controller argument within its field"})
    if (regla.nombre == n) return true;
  return false;
}

class Reglas : public EscenarioDefinicion {
 protected:
  void SetUp() override {
    EscenarioDefinicion::SetUp();
    // An 8510 measures at most 801 points per sweep: its rule is met within the rows' ranges.
    limites_ = paths::ReadAll(kLimites);
    PonEntorno("", "");
    paths::WriteAll("C:\\CORVANE\\DIRECTOR.DIR", Plantilla("DIRECTOR.DIR"));
    // The installation file RUN ACQUISITION writes, naming the definition run.
    DirectorioInstalacion = "C:\\CORVANE\\VESK.QUI";
    paths::MkDir(DirectorioInstalacion);
    CreaRutaCompleta("C:\\CLIENTES\\ACME\\RADAR\\BOCINA");
    CreaRutaCompleta("C:\\CALIBRACIONES\\SONDA7");
    // The range: the 8510, a JAR controller on the GPIB (never the run's positioner here, so any
    // command it gets is one too many), the LENZE drives on an open CAN bus.
    range_.Install();
    range_.AddAnalyzer(sim::Range::AnalyzerModel::Hp8510, kDireccionAnalizador);
    range_.AddController(sim::Range::ControllerModel::Jar, kDireccionControlador);
    DireccionAnalizador = kDireccionAnalizador;
    DireccionControlador = kDireccionControlador;
    std::int32_t estado = -1;
    AbreBusCAN(estado);
    ASSERT_EQ(estado, 0);
    // Every box recorded and answered with its first button.
    forms::SetMessageBoxHandler([this](const forms::MessageBoxRequest& r) {
      cajas_.push_back({r.title, r.prompt});
      return forms::vbOK;
    });
    VistaPrincipal.textoVesk = [this](const std::string& t) { vesk_ = t; };
  }
  // The limits file names the analyzer and the positioner (empty: the 8510 on the LENZE drives),
  // loaded as the window has it; Load's window and RUN read the file.
  void PonEntorno(const std::string& analizador, const std::string& posicionador) {
    const std::string a = analizador.empty() ? "8510" : analizador, p = posicionador.empty() ? "LENZE" : posicionador;
    if (a + "/" + p == entorno_) return;
    std::string l = limites_;
    l.replace(l.find("ANALIZADOR    PNA"), 17, "ANALIZADOR    " + a);
    l.replace(l.find("POSICIONADOR  LENZE"), 19, "POSICIONADOR  " + p);
    paths::WriteAll(kLimites, l);
    ASSERT_TRUE(CargaLimites(kLimites));
    entorno_ = a + "/" + p;
  }

  void TearDown() override {
    VistaPrincipal = SalidaPrincipal{};
    LimpiaEstadoRun();
    EscenarioDefinicion::TearDown();
  }

  // The project a definition of the type names, as the project dialog leaves it.
  static void Proyecto(const std::string& clave) {
    CodigoTipoMedida = static_cast<std::int16_t>(MedidaDeClave(clave));
    AsignaTipoMedida();
    const bool calibracion = clave == "CPCal";
    NombreProceso = "PRUEBA";
    NombreCliente = calibracion ? "SONDA7" : "ACME";
    NombreProyecto = calibracion ? "" : "RADAR";
    NombreAntena = calibracion ? "" : "BOCINA";
    NombreFicheroDatos = "AB";
  }
  static std::string Ruta(const std::string& clave) {
    return clave == "CPCal" ? "C:\\CALIBRACIONES\\SONDA7\\AB.MED" : "C:\\CLIENTES\\ACME\\RADAR\\BOCINA\\AB.MED";
  }
  static std::string Carpeta(const std::string& clave) {
    return clave == "CPCal" ? "C:\\CALIBRACIONES\\SONDA7" : "C:\\CLIENTES\\ACME\\RADAR\\BOCINA";
  }

  // The range template's default definition of the type, with the project's folder and prefix and
  // the limits file in use, as a definition saved from it holds them. The 8510 measures a
  // single-frequency sweep of one of its trace lengths only (51 to 801 points): the defaults' sweeps
  // of 360 and 171 points are refined or narrowed to 401 and 101, a calibration's cuts of 91 and 4
  // points to 101 and 51.
  acqdef::DefinicionAdquisicion Base(const std::string& clave) {
    acqdef::LecturaDefinicion l = acqdef::LeeDefinicion("C:\\CORVANE\\DEFAULT\\" + clave + ".MED");
    EXPECT_FALSE(l.Rechazada()) << l.fallo;
    acqdef::DefinicionAdquisicion d = l.definicion;
    d.fichDatos = "AB";
    // The folder the project names (Proyecto) give, as the window writes it.
    d.directorio = clave == "CPCal" ? "SONDA7" : "ACME\\RADAR\\BOCINA";
    d.limites = kLimites;
    auto fila = [](acqdef::FilaDefinicion& f, const char* inicio, const char* fin, const char* incremento) {
      f.inicio = Numero(inicio);
      f.fin = Numero(fin);
      f.incremento = Numero(incremento);
    };
    if (clave == "CPCal") {
      fila(d.salto, "0.00", "90.00", "0.90");
      fila(d.barrido, "0.00", "250.00", "5.00");
    } else if (clave == "CPEP") {
      fila(d.barrido, "-50.00", "50.00", "1.00");
    } else if (clave != "CPPA") {
      fila(d.barrido, "-180.00", "180.00", "0.90");
    }
    return d;
  }
  // What the window checks its definition against: the limits, the equipment and the controllers
  // in use.
  acqdef::EntornoDefinicion Entorno() const {
    return acqdef::EntornoDefinicion::De(LimitesActuales, EquiposActuales, ControladoresActuales);
  }

  // The range changed for a case (on the limits PonEntorno left), and put back.
  void CambiaRango(const RoturaEntorno& r) {
    limitesAntes_ = paths::ReadAll(kLimites);
    equiposAntes_ = paths::ReadAll(kEquipos);
    config::Lectura<config::ValoresLimites> l = config::LeeLimites(kLimites);
    config::Lectura<config::ValoresEquipos> e = config::LeeEquipos(kEquipos);
    ASSERT_TRUE(l.tomado && e.tomado);
    if (r.limites) r.limites(l.valores);
    if (r.equipos) r.equipos(e.valores);
    paths::WriteAll(kLimites, config::TextoFicheroLimites(l.valores));
    paths::WriteAll(kEquipos, config::TextoFicheroEquipos(e.valores));
    ASSERT_TRUE(CargaEquipos(kEquipos));
    ASSERT_TRUE(CargaLimites(kLimites));
  }
  void QuitaRango() {
    if (limitesAntes_.empty()) return;
    paths::WriteAll(kLimites, limitesAntes_);
    paths::WriteAll(kEquipos, equiposAntes_);
    limitesAntes_.clear();
    ASSERT_TRUE(CargaEquipos(kEquipos));
    ASSERT_TRUE(CargaLimites(kLimites));
  }

  std::vector<Caja> Cajas(std::size_t desde) const { return {cajas_.begin() + static_cast<long>(desde), cajas_.end()}; }

  // The window's controls set to a definition, as an operator leaves them.
  static void PonEnVentana(frmVESK& f, const acqdef::DefinicionAdquisicion& d) {
    using namespace acqdef;
    auto elige = [](forms::ComboBox& lista, std::string_view texto) {
      lista.SetListIndex(-1);
      for (int i = 0; i < lista.ListCount(); ++i)
        if (!texto.empty() && lista.List(i) == texto) lista.SetListIndex(i);
    };
    f.txtFichDat.SetText(d.fichDatos.value_or(""));
    elige(f.cboTipo, TextoVentana(d.sonda));
    elige(f.cboCal, !d.calSetLeido ? "" : d.calSet ? std::to_string(*d.calSet) : "No Cal. set");
    elige(f.cboPolarizacion, TextoVentana(d.polarizacion));
    f.lstFrecuencias.Clear();
    for (const corvane::config::FrecuenciaMHz& x : d.frecuencias) f.lstFrecuencias.AddItem(x.Milesimas());
    f.txtPotencia.SetText(d.potencia.texto);
    elige(f.cboModo, TextoVentana(d.modo));
    f.txtPromedios.SetText(d.promedios.texto);
    elige(f.cboEje[0], NombreEje(d.salto.eje));
    elige(f.cboEje[1], NombreEje(d.barrido.eje));
    for (int n = 1; n <= 5; ++n) {
      f.txtSalto[n].SetText(d.salto.Caja(n).texto);
      f.txtBarrido[n].SetText(d.barrido.Caja(n).texto);
    }
    elige(f.cboTipoDeBarrido, TextoVentana(d.barrido.tipo));
    elige(f.cboBarrTheta, TextoVentana(d.salto.tipo));
    f.txtDistancia.SetText(d.distancia.texto);
    f.txtRadioABP.SetText(d.radio.texto);
    f.txtNoModos.SetText(d.numModos.texto);
    elige(f.cboSoftware, TextoVentana(d.software));
  }

  // The boxes of the window's OK on a definition typed into a new definition's window.
  std::vector<Caja> OkEnVentana(const std::string& clave, const acqdef::DefinicionAdquisicion& d) {
    Proyecto(clave);
    CargandoDefinicion = 0;
    FicheroProcesoAnterior = FicheroProcesoActual;
    std::vector<Caja> cajas;
    host.OnModal<frmVESK>([&](frmVESK& f) {
      PonEnVentana(f, d);
      const std::size_t desde = cajas_.size();
      forms::Operator::Click(f.cmdAceptar);
      cajas = Cajas(desde);
      EXPECT_TRUE(f.IsLoaded());
      forms::Operator::CloseBox(f);
    });
    forms::The<frmVESK>().Show(forms::vbModal);
    return cajas;
  }

  // The boxes of Load on the file: the parser, the window opened on it, OK; those of the opening
  // are handed to `apertura`.
  std::vector<Caja> OkTrasCargar(const std::string& ruta, bool rechaza = true, std::vector<Caja>* apertura = nullptr) {
    std::vector<Caja> cajas;
    const std::size_t antes = cajas_.size();
    if (!AnalizaFicheroAdquisicion(ruta)) {
      ADD_FAILURE() << "the parser refused " << ruta << "\n" << Describe(Cajas(0));
      return cajas;
    }
    FicheroProcesoAnterior = FicheroProcesoActual;
    FicheroProcesoActual = ruta;
    CargandoDefinicion = -1;
    host.OnModal<frmVESK>([&](frmVESK& f) {
      const std::size_t desde = cajas_.size();
      if (apertura != nullptr) *apertura = Cajas(antes);
      forms::Operator::Click(f.cmdAceptar);
      cajas = Cajas(desde);
      EXPECT_EQ(f.IsLoaded(), rechaza);
      if (f.IsLoaded()) forms::Operator::CloseBox(f);
    });
    forms::The<frmVESK>().Show(forms::vbModal);
    return cajas;
  }

  // RUN ACQUISITION on the file, as the main window runs it; what reached the range.
  struct Corrida {
    std::vector<Caja> cajas;
    std::size_t tramas = 0, analizador = 0, controlador = 0;
  };
  Corrida Run(const std::string& ruta) {
    std::string fid;
    for (auto [clave, valor] : std::vector<std::pair<std::string, std::string>>{{"EQUIPOS", "C:\\CORVANE\\EQUIPOS.EQU"},
                                                                               {"DIRECTOR", "C:\\CORVANE\\DIRECTOR.DIR"},
                                                                               {"LIMITES", kLimites},
                                                                               {"CONTROLADORES", "C:\\CORVANE\\CONTROLADORES.CNT"},
                                                                               {"EXE", "C:\\CORVANE\\EXE"},
                                                                               {"VESK", ruta}})
      fid += text::Zoned({clave, valor}) + "\r\n";
    paths::WriteAll(DirectorioInstalacion + "\\VESK.FID", fid + "FIN\r\n");
    const std::size_t tramas = range_.Can().sent.size();
    const std::size_t analizador = range_.TheAnalyzer()->received.size();
    const std::size_t controlador = range_.TheController()->received.size();
    const std::size_t desde = cajas_.size();
    RecuperandoAdquisicion = false;
    PasoInicial = 1;
    EjecutaAdquisicion();
    Corrida c;
    c.cajas = Cajas(desde);
    c.tramas = range_.Can().sent.size() - tramas;
    c.analizador = range_.TheAnalyzer()->received.size() - analizador;
    c.controlador = range_.TheController()->received.size() - controlador;
    return c;
  }

  sim::Range range_;
  std::string vesk_;
  std::vector<Caja> cajas_;
  std::string limites_, entorno_;
  std::string limitesAntes_, equiposAntes_;
};

// RUN's box of a rule names, after the rule's text, what the reader passed over: the rule's own box.
Caja SinPasadas(Caja c) {
  const std::size_t nota = c.texto.find("\r\n\r\nSe han ignorado algunas entradas, compruebe la configuración\r\n");
  if (nota != std::string::npos) c.texto.resize(nota);
  return c;
}

TEST_F(Reglas, EachRuleBrokenInEachTypeIsRefusedAlikeByTheWindowLoadAndRun) {
  using namespace acqdef;
  const std::vector<ReglaDefinicion>& reglas = ReglasDefinicion();
  int casos = 0, ventana = 0, carga = 0, corridas = 0, sinCaso = 0, conAvisos = 0, enApertura = 0;
  int enVentana = 0, enVentanaUnaCaja = 0;
  std::set<std::string> otras;  // the other changes typed into the window, by type and range
  std::map<std::string, int> rotas;  // cases per rule
  std::map<std::string, std::string> noAplica;  // the types no value breaks a rule in
  for (const char* clave : kTiposMedida) {
    SCOPED_TRACE(clave);
    Proyecto(clave);
    const DefinicionAdquisicion base = Base(clave);
    // The default passes every rule: the template is a working range.
    ASSERT_FALSE(PrimeraFalla(base, Entorno())) << PrimeraFalla(base, Entorno())->aviso.texto;
    for (const ReglaDefinicion& regla : reglas) {
      if (regla.aviso) continue;
      SCOPED_TRACE(regla.nombre);
      // The first change that makes the definition fail this rule first goes the three ways below.
      // Every other one typed into the window (Rotura::enVentana) is refused by its OK with the
      // rule's box alone: one box, whatever value the field's check puts back on the way.
      std::optional<DefinicionAdquisicion> rota;
      std::string que;
      const std::vector<Rotura> roturas = Roturas(regla, base);
      const Rotura* primera = nullptr;
      for (const Rotura& r : roturas) {
        DefinicionAdquisicion d = base;
        r.cambia(d);
        PonEntorno(r.analizador, r.posicionador);
        const std::optional<FallaDefinicion> falla = PrimeraFalla(d, Entorno());
        if (!falla || falla->regla != &regla) continue;
        if (primera == nullptr) {
          rota = d;
          que = r.que + (r.analizador.empty() ? "" : " (" + entorno_ + ")");
          primera = &r;
          continue;
        }
        if (!r.enVentana || !otras.insert(std::string(clave) + "|" + r.que + "|" + entorno_).second) continue;
        ++enVentana;
        const std::vector<Caja> ok = OkEnVentana(clave, d);
        const std::vector<Caja> suya{{falla->aviso.titulo, falla->aviso.texto}};
        if (ok == suya) ++enVentanaUnaCaja;
        EXPECT_EQ(ok, suya) << r.que << "\n" << Describe(ok);
      }
      if (primera != nullptr) PonEntorno(primera->analizador, primera->posicionador);
      // Else the range changed: the base definition on another range.
      if (!rota && DelPosicionador(regla)) {
        PonEntorno("", "");
        for (const RoturaEntorno& r : RoturasEntorno()) {
          CambiaRango(r);
          const std::optional<FallaDefinicion> falla = PrimeraFalla(base, Entorno());
          if (falla && falla->regla == &regla) {
            rota = base;
            que = "on a range with " + r.que;
            break;
          }
          QuitaRango();
        }
      }
      if (!rota) {
        PonEntorno("", "");
        ++sinCaso;
        noAplica[regla.nombre] += std::string(noAplica[regla.nombre].empty() ? "" : ", ") + clave;
        continue;
      }
      SCOPED_TRACE(que);
      ++casos;
      ++rotas[regla.nombre];
      // The rule's box, alone: the warnings met on the way (the modes a step allows) are a taken
      // definition's, and RUN shows none.
      int avisos = 0;
      const std::optional<FallaDefinicion> falla =
          PrimeraFalla(*rota, Entorno(), [&avisos](const AvisoDefinicion&) { ++avisos; });
      const Caja caja{falla->aviso.titulo, falla->aviso.texto};
      if (avisos > 0) ++conAvisos;

      // 1. The window's OK.
      std::vector<Caja> ok = OkEnVentana(clave, *rota);
      if (ok == std::vector<Caja>{caja}) ++ventana;
      EXPECT_EQ(ok, std::vector<Caja>{caja}) << Describe(ok);

      // 2. Saved as a file, loaded into the window, OK.
      Proyecto(clave);
      const std::string ruta = Ruta(clave);
      paths::WriteAll(ruta, TextoFicheroAdquisicion(*rota, "01/01/2024", "00:00:00"));
      // Nothing of a run: no drive target, no analyzer command, no file but the definition.
      auto nadaEnviado = [&](const Corrida& run) {
        EXPECT_EQ(run.tramas, 0u);
        EXPECT_EQ(run.analizador, 0u);
        EXPECT_EQ(run.controlador, 0u);
        EXPECT_EQ(vesk_.find("INICIALIZANDO"), std::string::npos) << vesk_;
        for (const std::string& n : paths::ListFiles(Carpeta(clave), "*"))
          EXPECT_EQ(n, "AB.MED") << "written by RUN: " << n;
        EXPECT_FALSE(paths::FileExists(FicheroTraza));
      };
      if (regla.foco.campo == CampoDefinicion::Software || regla.foco.campo == CampoDefinicion::CalSet) {
        // A calibration whose file names no software: the window opens it on the list's MOLTEP
        // and its OK takes it so; RUN runs it so. A file's SONDA line names a cal set or none (an
        // empty field is none): only the window's list can be left without a choice, and the file
        // it would write is taken by Load's OK and by RUN as naming none.
        EXPECT_TRUE(OkTrasCargar(ruta, false).empty());
        RecuperandoAdquisicion = false;
        EXPECT_TRUE(CargaConfiguracionAdquisicion()) << Describe(cajas_);
        if (regla.foco.campo == CampoDefinicion::Software) EXPECT_EQ(SoftwareAdq, ClaseSoftware::Moltep);
        else EXPECT_FALSE(CalSetAdq.has_value());
        TerminaAdquisicion();
        ++carga;
        ++corridas;
        paths::KillFile(ruta);
        PonEntorno("", "");
        continue;
      }
      if (regla.foco.campo == CampoDefinicion::FichDatos) {
        // The prefix names the measurement files: a file's is judged with the folder names, Load's
        // parser refusing it before the window opens and RUN's check of the names with the same
        // box, before the rules.
        const std::size_t desde = cajas_.size();
        EXPECT_FALSE(AnalizaFicheroAdquisicion(ruta));
        const std::vector<Caja> analisis = Cajas(desde);
        ASSERT_EQ(analisis.size(), 1u) << Describe(analisis);
        EXPECT_EQ(analisis[0].titulo, "ERROR VESK");
        ++carga;
        const Corrida run = Run(ruta);
        if (run.cajas == analisis) ++corridas;
        EXPECT_EQ(run.cajas, analisis) << Describe(run.cajas);
        nadaEnviado(run);
        paths::KillFile(ruta);
        continue;
      }
      std::vector<Caja> apertura;
      const std::vector<Caja> cargado = OkTrasCargar(ruta, true, &apertura);
      // 3. RUN on the file: the rule's box, with after it what the reader passed over (a value written
      // that its reader does not take); nothing sent, nothing written.
      const Corrida run = Run(ruta);
      const bool deLaRegla = run.cajas.size() == 1 && SinPasadas(run.cajas[0]) == caja;
      if (deLaRegla) ++corridas;
      EXPECT_TRUE(deLaRegla) << Describe(run.cajas);
      // Load's window opens on the file saying nothing, or with RUN's box (a list it finds without a
      // choice, a value its reader passed over); its OK on the definition as read gives RUN's box.
      if (!apertura.empty()) ++enApertura;
      const bool comoRun = apertura.empty() || apertura == run.cajas;
      if (cargado == run.cajas && comoRun) ++carga;
      EXPECT_EQ(cargado, run.cajas) << Describe(cargado);
      EXPECT_TRUE(comoRun) << "as the window opens: " << Describe(apertura);
      nadaEnviado(run);
      paths::KillFile(ruta);
      QuitaRango();
      PonEntorno("", "");
    }
  }
  int aplicables = 0;
  for (const ReglaDefinicion& regla : reglas) {
    if (regla.aviso) continue;
    ++aplicables;
    // Every rule is met in some type, but those no valid limits file lets a definition reach.
    if (SoloDefensiva(regla) || TrasReglaDelRango(regla)) EXPECT_EQ(rotas[regla.nombre], 0) << regla.nombre;
    else EXPECT_GT(rotas[regla.nombre], 0) << "no type breaks: " << regla.nombre;
  }
  std::cout << "definition rules: " << aplicables << " rules x 6 types, " << casos << " cases broken (" << ventana
            << " refused alike by the window's OK, " << carga << " by Load's OK, " << corridas
            << " by RUN with nothing sent or written; " << conAvisos << " met a warning on the way, " << enApertura
            << " shown as Load's window opens), " << sinCaso << " rule x type pairs that do not apply; " << enVentana
            << " other changes typed into the window, " << enVentanaUnaCaja << " refused with the rule's box alone"
            << std::endl;
  for (const auto& [regla, tipos] : noAplica) std::cout << "  not met in " << tipos << ": " << regla << std::endl;
  EXPECT_EQ(ventana, casos);
  EXPECT_EQ(carga, casos);
  EXPECT_EQ(corridas, casos);
  EXPECT_EQ(enVentanaUnaCaja, enVentana);
}

// A line sweep stepping ELEV 0 to 2 by 1 at a hundredth of a percent, every speed of its rows so,
// on a range whose ORBIT or JAR takes every other value of it (the linear axes' limits within five
// characters): the controller's speed field holds whole tenths of a percent, so the window's OK,
// Load's OK and RUN refuse it with the same box, the first move at such a speed named, before
// anything moves. At a tenth it is taken.
TEST_F(Reglas, AStepBelowTheControllersLeastSpeedIsRefusedAlikeByTheWindowLoadAndRun) {
  using namespace acqdef;
  for (const char* controlador : {"ORBIT", "JAR"}) {
    SCOPED_TRACE(controlador);
    PonEntorno("", "");
    CambiaRango({"", [controlador](config::ValoresLimites& l) {
                   l.posicionador = config::Miembro<config::Controlador>(controlador, config::kNombresControlador);
                   for (std::size_t s : {4u, 5u}) l.limIda[s] = text::NumeroDe("999.99");
                 }, {}});
    Proyecto("CLB");
    DefinicionAdquisicion d = Base("CLB");
    d.salto.inicio = Numero("0.00");
    d.salto.fin = Numero("2.00");
    d.salto.incremento = Numero("1.00");
    d.salto.velPosicion = Numero("0.01");
    d.salto.velBarrido = {};
    d.barrido.velPosicion = d.barrido.velBarrido = Numero("0.01");
    const Caja caja{std::string("OUT OF RANGE: ") + controlador,
                    std::string("The ") + controlador +
                        " controller takes a speed of 0.1 to 100 (%) in its command \"Va\" (five characters):\r\n"
                        "the speed 0.01 (%) of ELEV to step 1 of SALTO ELEV from 0.00 to 2.00 by 1.00 is beyond it."};
    EXPECT_EQ(OkEnVentana("CLB", d), std::vector<Caja>{caja});
    Proyecto("CLB");
    const std::string ruta = Ruta("CLB");
    paths::WriteAll(ruta, TextoFicheroAdquisicion(d, "01/01/2024", "00:00:00"));
    EXPECT_EQ(OkTrasCargar(ruta), std::vector<Caja>{caja});
    const Corrida run = Run(ruta);
    EXPECT_EQ(run.cajas, std::vector<Caja>{caja});
    EXPECT_EQ(run.tramas + run.analizador + run.controlador, 0u);
    EXPECT_EQ(paths::ListFiles(Carpeta("CLB"), "*"), std::vector<std::string>{"AB.MED"});
    for (FilaDefinicion* f : {&d.salto, &d.barrido}) f->velPosicion = Numero("0.10");
    d.barrido.velBarrido = Numero("0.10");
    EXPECT_FALSE(PrimeraFalla(d, Entorno()));
    paths::KillFile(ruta);
    QuitaRango();
  }
}

}  // namespace
}  // namespace corvane::test

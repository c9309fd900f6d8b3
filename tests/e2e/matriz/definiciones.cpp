// The definition matrix: every combination of analyzer model, positioner, measurement type,
// polarisation, frequency mode and step and sweep axes that the definition window offers, each made
// as an operator makes it and run on the simulated range. A case starts from New acquisition (New
// calibration for CPCal) on its type's default from the range template, picks the axes in the
// window's lists, makes the rows small (two steps, 51 points a sweep: a trace length every analyzer
// takes), sets the polarisation and the frequencies, and is OK'd and saved; the file the window
// saves must be the definition the case means (written here from the template's default). Then
// RUN ACQUISITION, and one of:
//  - the run goes to its end ("FINALIZADO EL PROCESO DE MEDIDA") and every sample of every pair is
//    the simulated antenna's field with each axis where the definition puts it, every other axis at
//    its rest point (0 on the template), within 1e-6 (references written here from the antenna's
//    own formula);
//  - OK refuses the definition with one box; then Load's OK and RUN refuse the saved file with the
//    same box, and RUN moves nothing (the three doors);
//  - the run fails on its way (a box, or another end than the finished one): a fault.
// Which combinations the range refuses, and why, is a table of its own below (`kRechazos`), as
// are the faults the range is known to have until they are mended (`kConocidos`): a case meets the
// outcome the tables give it, or fails.
//
// The range: the template's, with the analyzer and the positioner of the case in the limits file; a
// GPIB controller's linear axes limited to the 999.99 cm its limit commands take (the template's
// 10000 cm are refused on it at OK, whatever the definition).
//
// The cases ctest runs are a covering set: every analyzer, positioner and type meet in a case, and
// every pair of values of two factors (the axis pair a factor whose values belong to a type).
//
//   e2e_definiciones --tabla
//     prints the covering set and checks that every triple and every pair meets in a case.
//   e2e_definiciones <folder> <play command...>
//     writes the scripts of the covering set, their references and the ctest file that registers
//     each case as e2e.definition-matrix.<case> (the judge: --caso below).
//   e2e_definiciones --caso <case> <folder> <play command...>
//     plays a case (and its three doors when OK refuses it) and judges its outcome.
//   e2e_definiciones --todas [-j <n>] <folder> <play command...>
//     writes every combination, plays them n at a time (3 unless said), judges each, and prints
//     the table (analyzer and positioner by type) with every refusal and every failure.
#include <algorithm>
#include <compare>
#include <array>
#include <atomic>
#include <bit>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "sim/antenna.h"
#include "tests/e2e/generated/calibracion_plantilla.h"

namespace {

namespace fs = std::filesystem;
namespace sim = corvane::sim;

// ---- The factors

const std::vector<std::string> kAnalizadores = {"8510", "8530", "ZVA", "PNA"};
const std::vector<std::string> kControladores = {"ORBIT", "JAR", "LENZE"};
const std::vector<std::string> kPolarizaciones = {"H", "V", "HV", "CX"};
const std::vector<std::string> kModos = {"CW", "LF", "MF"};

struct Tipo {
  std::string clave;      // as the definition window's frame shows it
  std::string texto;      // as the project dialog lists it (empty: New calibration)
  std::vector<std::string> ejes;  // the axes the window offers on the template's equipment
  std::string binario;  // the extension of a pair's binary
  // NUMMODOS as the window's leave of the step increment writes it for a step of `incremento`
  // (empty: the type has no modes, or keeps the default's).
  std::function<std::string(double)> modos;
};

std::string Entero(double v) { return std::to_string(static_cast<long>(v + 0.5)); }

// The template's equipment: the compact range uses AZIM, ROLL, ELEV and POL, the spherical system
// AZIM, ELEV and POL, the cylindrical AZIM, POL and EJEY, the planar POL, EJEX and EJEY. A probe
// calibration lists every axis a system other than the compact range uses (and keeps its default's).
const std::vector<Tipo> kTipos = {
    {"CLB", "Campo Lej. -Barr. Líneas", {"AZIM", "ROLL", "ELEV", "POL"}, "BIN", nullptr},
    {"CPCal", "", {"AZIM", "ELEV", "POL", "EJEX", "EJEY"}, "BNF", nullptr},
    {"CPEE", "Campo Próx. Esfér. -Ecuat.", {"AZIM", "ELEV", "POL"}, "BNF", [](double i) { return Entero(180 / i); }},
    {"CPEP", "Campo Próx. Esfér. -Polar.", {"AZIM", "ELEV", "POL"}, "BNF", [](double i) { return Entero(180 / i); }},
    {"CPCA", "Campo Próx. Cilind. -Adqui.", {"AZIM", "EJEY"}, "BNF", [](double i) { return Entero(360 / i); }},
    {"CPPA", "Campo Próx. Plano. -Adqui.", {"EJEX", "EJEY"}, "BNF", nullptr},
};

const Tipo& TipoDe(const std::string& clave) {
  return *std::find_if(kTipos.begin(), kTipos.end(), [&](const Tipo& t) { return t.clave == clave; });
}

struct Caso {
  std::string analizador, controlador, tipo, salto, barrido, polarizacion, modo;

  bool Calibracion() const { return tipo == "CPCal"; }
  std::string Nombre() const {
    return analizador + "-" + controlador + "-" + tipo + "-" + salto + "-" + barrido + "-" + polarizacion + "-" + modo;
  }
  std::string Par() const { return tipo + ":" + salto + "/" + barrido; }
  std::vector<double> Frecuencias() const { return modo == "CW" ? std::vector<double>{10} : std::vector<double>{10, 12}; }
  // The definition's name as its references are named: what the samples depend on.
  std::string Definicion() const { return tipo + "-" + salto + "-" + barrido + "-" + polarizacion; }
};

// Every combination the window offers: each analyzer, positioner and type; the type's axes, step
// and sweep two different ones (a probe calibration keeps its default's: the window disables
// them); each polarisation, C/X in a line sweep only; one frequency, a list of two, or two in
// multifrequency (a probe calibration keeps its default's mode).
std::vector<Caso> Todos() {
  std::vector<Caso> todos;
  for (const std::string& a : kAnalizadores)
    for (const std::string& c : kControladores)
      for (const Tipo& t : kTipos) {
        std::vector<std::pair<std::string, std::string>> pares;
        if (t.clave == "CPCal") pares.push_back({"ELEV", "POL"});
        else
          for (const std::string& s : t.ejes)
            for (const std::string& b : t.ejes)
              if (s != b) pares.push_back({s, b});
        for (const auto& [s, b] : pares)
          for (const std::string& p : kPolarizaciones) {
            if (p == "CX" && t.clave != "CLB") continue;
            for (const std::string& m : kModos) {
              if (m != "CW" && t.clave == "CPCal") continue;
              todos.push_back(Caso{a, c, t.clave, s, b, p, m});
            }
          }
      }
  return todos;
}

// ---- The covering set

enum Factor { kAnalizador, kControlador, kTipo, kParEjes, kPolarizacion, kModo, kFactores };

std::array<std::string, kFactores> Valores(const Caso& c) {
  return {c.analizador, c.controlador, c.tipo, c.Par(), c.polarizacion, c.modo};
}

// A value of factor a with a value of factor b (a < b).
struct Par {
  std::size_t a;
  std::string va;
  std::size_t b;
  std::string vb;
  auto operator<=>(const Par&) const = default;
};
struct Terna {
  std::string analizador, controlador, tipo;
  auto operator<=>(const Terna&) const = default;
};

std::vector<Par> ParesDe(const Caso& c) {
  const auto v = Valores(c);
  std::vector<Par> p;
  for (int a = 0; a < kFactores; ++a)
    for (int b = a + 1; b < kFactores; ++b)
      p.push_back({static_cast<std::size_t>(a), v[static_cast<std::size_t>(a)], static_cast<std::size_t>(b), v[static_cast<std::size_t>(b)]});
  return p;
}

Terna TernaDe(const Caso& c) { return {c.analizador, c.controlador, c.tipo}; }

// One case for each analyzer, positioner and type, each the one that meets most pairs not met yet;
// then, one at a time, the case that meets most pairs still to meet.
std::vector<Caso> Cubrimiento() {
  const std::vector<Caso> todos = Todos();
  std::set<Par> faltan;
  std::set<Terna> ternas;
  for (const Caso& c : todos) {
    for (const Par& p : ParesDe(c)) faltan.insert(p);
    ternas.insert(TernaDe(c));
  }
  std::vector<Caso> casos;
  auto toma = [&](const std::function<bool(const Caso&)>& admite) {
    const Caso* mejor = nullptr;
    std::size_t cuantos = 0;
    for (const Caso& c : todos) {
      if (!admite(c)) continue;
      std::size_t n = 0;
      for (const Par& p : ParesDe(c)) n += faltan.count(p);
      if (mejor == nullptr || n > cuantos) mejor = &c, cuantos = n;
    }
    casos.push_back(*mejor);
    for (const Par& p : ParesDe(*mejor)) faltan.erase(p);
  };
  for (const Terna& t : ternas) toma([&t](const Caso& c) { return TernaDe(c) == t; });
  while (!faltan.empty()) {
    const Par par = *faltan.begin();
    toma([&par](const Caso& c) {
      const auto v = Valores(c);
      return v[par.a] == par.va && v[par.b] == par.vb;
    });
  }
  return casos;
}

// ---- What the range refuses, and the faults it is known to have

bool Lineal(const std::string& eje) { return eje == "EJEX" || eje == "EJEY"; }

struct Caja {
  std::string titulo, texto;
  bool operator==(const Caja&) const = default;
};

// The combinations OK refuses, each with the box that says why, in the order the rules judge them.
// A rule of the window or of the range, not of the run: the same box comes from Load's OK and from
// RUN.
struct Rechazo {
  std::string porque;
  std::function<bool(const Caso&)> aplica;
  std::function<Caja(const Caso&)> caja;
};
const std::vector<Rechazo> kRechazos = {
    // The run keeps the samples of a sweep by the axis that sweeps; the polarisation axis has no
    // place for them.
    {"a sweep of POL", [](const Caso& c) { return !c.Calibracion() && c.barrido == "POL"; },
     [](const Caso&) {
       return Caja{"VESK: AXIS", "The sweep axis POL has no sample store: a definition that sweeps it cannot be measured. "
                                 "Sweep AZIM, ROLL, ELEV, EJEX or EJEY."};
     }},
    // The 8510 and the 8530 hand a multifrequency run's samples over point by point on a GPIB
    // controller's reports; a sweep of the drives gives them none.
    {"multifrequency on the drives with an HP analyzer",
     [](const Caso& c) { return c.modo == "MF" && c.controlador == "LENZE" && (c.analizador == "8510" || c.analizador == "8530"); },
     [](const Caso& c) {
       return Caja{"MULTIFREQUENCY",
                   "A multifrequency run on the " + c.analizador +
                       " analyzer cannot be measured with the LENZE drives (CAN): the analyzer stores no sweeps to be read at "
                       "the end of a sweep of a CAN axis, so no sample of the run would be kept.{CrLf}Please sweep with a GPIB "
                       "positioner controller (ORBIT or JAR), or measure with the ZVA or PNA analyzer."};
     }},
    // Co-polar and cross-polar turn POL against the step.
    {"C/X stepping POL", [](const Caso& c) { return c.polarizacion == "CX" && c.salto == "POL"; },
     [](const Caso&) {
       return Caja{"WARNING VESK", "The polarisation C/X turns POL against the step axis at every step (the co-polar and the "
                                   "cross-polar angle):{CrLf}it cannot be measured while POL is itself the step axis. Please step "
                                   "another axis, or measure H, V or H/V."};
     }},
    // The 8510 sweeps its trace lengths only; the calibration window keeps the default's 91 theta
    // points (its rows cannot be edited there).
    {"a probe calibration on the 8510", [](const Caso& c) { return c.Calibracion() && c.analizador == "8510"; },
     [](const Caso&) {
       return Caja{"OUT OF RANGE: 8510", "The 8510 analyzer measures a triggered sweep of 51, 101, 201, 401 or 801 points:{CrLf}"
                                         "BARR_THETA ELEV from 0.00 to 90.00 by 1.00 has 91 points."};
     }},
};

// Faults the range has until they are mended: the outcome such a case has meanwhile, a failure on
// the way with a text, or a run to its end with samples elsewhere than the definition puts the
// axes. A case listed here that meets its definition instead fails, so that the line goes.
struct Conocido {
  std::string que;
  std::function<bool(const Caso&)> aplica;
  bool muestras;      // the run ends, its samples are wrong
  std::string fallo;  // else a text of the failure
};
const std::vector<Conocido> kConocidos = {};

// ---- The samples a finished run holds

struct Fila {
  double inicio, fin, incremento;
  std::vector<double> Valores() const {
    std::vector<double> v;
    for (long k = 0; inicio + static_cast<double>(k) * incremento <= fin + 1e-9; ++k) v.push_back(inicio + static_cast<double>(k) * incremento);
    return v;
  }
};


// Two steps and 51 points a sweep, inside every axis's travel on the template's range (ELEV is
// limited to -90..90, the linear axes to 0..10000 cm, or 999.99 on a GPIB controller).
Fila FilaSalto(const std::string& eje) { return Lineal(eje) ? Fila{2, 6, 4} : Fila{0, 10, 10}; }
Fila FilaBarrido(const std::string& eje) { return Lineal(eje) ? Fila{10, 60, 1} : Fila{-25, 25, 1}; }
// An ORBIT or a JAR runs a linear axis 6.3 cm a minute at 100 %: a linear sweep there is positioned
// and swept at 99.99 %, the most the window takes (its default is 50 and 20 %), or its 50 cm would
// hold a case for hours of the virtual clock and minutes of the processor under the sanitizers.
// The samples do not depend on the speed.
bool BarridoLinealGPIB(const std::string& controlador, const std::string& eje) {
  return controlador != "LENZE" && Lineal(eje);
}

int Ranura(const std::string& eje) {
  static const std::vector<std::string> kRanuras = {"AZIM", "ROLL", "ELEV", "POL", "EJEX", "EJEY"};
  return static_cast<int>(std::find(kRanuras.begin(), kRanuras.end(), eje) - kRanuras.begin());
}

std::string Doble(double v) {
  std::string b(8, '\0');
  const std::uint64_t u = std::bit_cast<std::uint64_t>(v);
  for (int k = 0; k < 8; ++k) b[static_cast<std::size_t>(k)] = static_cast<char>((u >> (8 * k)) & 0xFF);
  return b;
}

std::string Codigo(double f) {
  char c[8];
  std::snprintf(c, sizeof c, "%05d", static_cast<int>(f * 1000 + 0.5));
  return c;
}

// The pair's binary at frequency f, as the antenna gives it where the definition puts the axes:
// function after function (H, V, the H and V of H/V, co-polar and cross-polar), each a record for
// each sweep point holding the steps when the sweep is AZIM or EJEX (not in a polar acquisition),
// else a record for each step holding the sweep's points. The polarisation axis: H at 0 and V at 90,
// from the step's position when POL steps, at the sweep's when it sweeps; co-polar against the
// roll of the antenna under test (POL at -ROLL: 0 where the step is no roll), cross-polar 90 less.
std::string Referencia(const Caso& c, double f) {
  const sim::ApertureAntenna antena;
  const int s = Ranura(c.salto), b = Ranura(c.barrido);
  const std::vector<double> pasos = FilaSalto(c.salto).Valores(), puntos = FilaBarrido(c.barrido).Valores();
  std::vector<std::function<double(double)>> funciones;  // POL of each function at a step position
  const bool rueda = c.salto == "ROLL";  // the antenna rolls from step to step
  if (c.polarizacion == "H" || c.polarizacion == "HV") funciones.push_back([](double) { return 0.0; });
  if (c.polarizacion == "V" || c.polarizacion == "HV") funciones.push_back([](double) { return 90.0; });
  if (c.polarizacion == "CX") {
    funciones.push_back([rueda](double p) { return rueda ? -p : 0.0; });
    funciones.push_back([rueda](double p) { return (rueda ? -p : 0.0) - 90; });
  }
  const bool exterior = (c.barrido == "AZIM" || c.barrido == "EJEX") && c.tipo != "CPEP";
  std::string datos;
  for (const auto& pol : funciones) {
    auto muestra = [&](double paso, double punto) {
      sim::SlotPositions p{};
      p[static_cast<std::size_t>(s)] = paso;
      p[sim::POL] = c.salto == "POL" ? paso + pol(paso) : pol(paso);
      p[static_cast<std::size_t>(b)] = punto;
      const std::complex<double> v = antena.Sample(p, f);
      datos += Doble(v.real()) + Doble(v.imag());
    };
    if (exterior) {
      for (double punto : puntos)
        for (double paso : pasos) muestra(paso, punto);
    } else {
      for (double paso : pasos)
        for (double punto : puntos) muestra(paso, punto);
    }
  }
  return datos;
}

// ---- The definition file the window saves for a case

const std::string kCarpeta = "C:\\CLIENTES\\ACME\\RADAR\\BOCINA";
const std::string kSonda = "C:\\CALIBRACIONES\\SONDA7";
const std::string kPrefijo = "dm";
const std::string kPrefijoSonda = "S7";

std::string FicheroMED(const Caso& c) { return c.Calibracion() ? kSonda + "\\CAL7.MED" : kCarpeta + "\\MATRIZ.MED"; }

std::string Pad(const std::string& s) { return s.size() >= 14 ? s : s + std::string(14 - s.size(), ' '); }

std::string Centesimas(double v) {
  char t[32];
  std::snprintf(t, sizeof t, "%.2f", v);
  return t;
}

// The polarisation as the SONDA line writes it.
const std::map<std::string, std::string> kPalabraSonda = {{"H", "H"}, {"V", "V"}, {"HV", "H/V"}, {"CX", "C/X"}};

// The type's default from the range template with the case's values, line by line as the window
// writes them (the first line, the date and time of the save, aside).
std::string TextoMED(const Caso& c, const fs::path& plantilla) {
  std::ifstream in(plantilla / (c.tipo + ".MED"), std::ios::binary);
  std::vector<std::string> lineas;
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lineas.push_back(l);
  }
  const Tipo& t = TipoDe(c.tipo);
  std::string texto;
  auto pon = [&texto](const std::string& l) { texto += l + "\r\n"; };
  auto clave = [](const std::string& l) { return l.substr(0, l.find(' ')); };
  auto fila = [&c](const std::string& palabra, const std::string& eje, const Fila& f, bool barrido) {
    std::string l = Pad(palabra) + Pad(eje) + Pad(Centesimas(f.inicio)) + Pad(Centesimas(f.fin)) + Pad(Centesimas(f.incremento));
    if (!barrido) return l + "50.00";
    const bool rapido = !c.Calibracion() && BarridoLinealGPIB(c.controlador, eje);
    return l + (rapido ? Pad("99.99") + Pad("99.99") : Pad("50.00") + Pad("20.00")) + "C";
  };
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    const std::string& l = lineas[i];
    const std::string k = clave(l);
    if (k == "DIRECTORIO") pon(Pad(k) + (c.Calibracion() ? "SONDA7" : "ACME\\RADAR\\BOCINA"));
    else if (k == "FICHDATOS") pon(Pad(k) + (c.Calibracion() ? kPrefijoSonda : kPrefijo));
    else if (k == "LIMITES") pon(Pad(k) + "C:\\CORVANE\\LIMITES.LIM");
    else if (k == "SONDA") pon(Pad(k) + Pad("D") + Pad(kPalabraSonda.at(c.polarizacion)));
    else if (k == "MODO") pon(Pad(k) + c.modo);
    else if (k == "NO_FREC") {
      const std::vector<double> f = c.Frecuencias();
      pon(Pad(k) + " " + std::to_string(f.size()) + " ");
      for (double v : f) {
        char t3[16];
        std::snprintf(t3, sizeof t3, "%.3f", v);
        pon(std::string(14, ' ') + t3);
      }
      ++i;  // the default's one frequency
    } else if (k == "SALTO") pon(fila(k, c.salto, FilaSalto(c.salto), false));
    else if (k == "BARRIDO") pon(fila(k, c.barrido, FilaBarrido(c.barrido), true));
    else if (k == "RADIO_ABP" && t.modos) pon(Pad(k) + "1.00");
    else if (k == "NUMMODOS" && t.modos) pon(Pad(k) + t.modos(FilaSalto(c.salto).incremento));
    else pon(l);
  }
  return texto;
}

// ---- A case as operator scripts

class Guion {
 public:
  void Linea(const std::string& l) {
    texto_ << l << "\n";
    ++lineas_;
  }
  void Comentario(const std::string& c) { Linea("# " + c); }
  int Lineas() const { return lineas_; }
  std::string Texto() const { return texto_.str(); }

 private:
  std::ostringstream texto_;
  int lineas_ = 0;
};

std::string Describe(const Caso& c) {
  std::string d = c.analizador + " on " + c.controlador + ", " + c.tipo + ", step " + c.salto + " sweep " + c.barrido +
                  ", polarisation " + kPalabraSonda.at(c.polarizacion) + ", ";
  if (c.modo == "CW") return d + "one frequency (CW)";
  return d + "10 and 12 GHz " + (c.modo == "LF" ? "one after the other (LF)" : "at once (MF)");
}

// The range of a case: its analyzer and positioner, in the simulated range and in the limits file.
void Rango(Guion& g, const Caso& c) {
  const bool gpib = c.controlador != "LENZE";
  g.Linea("range analyzer=" + c.analizador + "@16" + (gpib ? ",controller=" + c.controlador + "@4" : ""));
  if (c.analizador != "PNA")
    g.Linea("replace C:\\CORVANE\\LIMITES.LIM \"ANALIZADOR    PNA\" \"ANALIZADOR    " + c.analizador + "\"");
  if (gpib) {
    g.Linea("replace C:\\CORVANE\\LIMITES.LIM \"POSICIONADOR  LENZE\" \"POSICIONADOR  " + c.controlador + "\"");
    g.Linea("replace C:\\CORVANE\\LIMITES.LIM \"10000.00      10000.00\" \"999.99        999.99\"");
  }
}

void Arranca(Guion& g, const Caso& c) {
  g.Linea("start");
  if (c.controlador != "LENZE") return;
  g.Linea("menu frmPrincipal.mnuControladoresCargarConfiguracion");
  g.Linea("wait until form frmCargarConfig modal");
  g.Linea("click frmCargarConfig.cmdAceptar");
}

const std::map<std::string, std::string> kListaPolarizaciones = {
    {"H", "Horizontal  (H)"}, {"V", "Vertical (V)"}, {"HV", "Ambas  (H/V)"}, {"CX", "Copolar - Contrapolar (C/X)"}};

// The files of a finished run: each frequency's binary (in each probe folder for a calibration).
std::vector<std::pair<std::string, std::string>> Binarios(const Caso& c, const fs::path& carpeta) {
  std::vector<std::pair<std::string, std::string>> b;
  for (double f : c.Frecuencias()) {
    const std::string nombre = (c.Calibracion() ? kPrefijoSonda : kPrefijo) + "_" + Codigo(f) + "." + TipoDe(c.tipo).binario;
    const std::string ref = (carpeta / "ref" / ((c.Calibracion() ? std::string("CPCal") : c.Definicion()) + "_" + Codigo(f) + ".BIN")).string();
    if (c.Calibracion())
      for (const char* sub : {"CPE", "CPP", "CPC"}) b.push_back({kSonda + "\\" + sub + "\\" + nombre, ref});
    else
      b.push_back({kCarpeta + "\\" + nombre, ref});
  }
  return b;
}

struct Escrito {
  std::string texto;
  int lineaOK = 0, lineaRUN = 0, lineaFin = 0;  // the OK click, the RUN click, the end's assertion
};

// The run: the definition made in the window, saved, and RUN.
Escrito GuionCorrida(const Caso& c, const fs::path& carpeta) {
  const Tipo& t = TipoDe(c.tipo);
  Guion g;
  g.Comentario("Definition matrix: " + Describe(c) + ".");
  g.Comentario("Generated by tests/e2e/matriz/definiciones.cpp (e2e_definiciones --tabla lists the matrix).");
  Rango(g, c);
  Arranca(g, c);
  g.Comentario("The definition: New " + std::string(c.Calibracion() ? "calibration" : "acquisition") +
               " on the type's default, made small.");
  if (c.Calibracion()) {
    g.Linea("click frmPrincipal.cmdCalibracion");
    g.Linea("set frmProyecto.txtProceso \"CAL7\"");
    g.Linea("set frmProyecto.txtCliente_Sonda \"SONDA7\"");
    g.Linea("set frmProyecto.txtFichDat \"" + kPrefijoSonda + "\"");
  } else {
    g.Linea("click frmPrincipal.cmdAdquisicion");
    g.Linea("set frmProyecto.txtProceso \"MATRIZ\"");
    g.Linea("set frmProyecto.txtCliente_Sonda \"ACME\"");
    g.Linea("set frmProyecto.txtProyecto \"RADAR\"");
    g.Linea("set frmProyecto.txtAntena \"BOCINA\"");
    g.Linea("set frmProyecto.txtFichDat \"" + kPrefijo + "\"");
    g.Linea("select frmProyecto.cboTipoMedida \"" + t.texto + "\"");
  }
  g.Linea("click frmProyecto.cmdAceptar");
  g.Linea("assert frmVESK.fraTipo caption = \"" + t.clave + "\"");
  std::string ejes;
  for (const std::string& e : t.ejes) ejes += (ejes.empty() ? "" : "|") + e;
  g.Linea("assert frmVESK.cboEje(0) items = \"" + ejes + "\"");
  g.Linea("assert frmVESK.cboEje(1) items = \"" + ejes + "\"");
  if (!c.Calibracion()) {
    g.Linea("select frmVESK.cboEje(0) \"" + c.salto + "\"");
    g.Linea("select frmVESK.cboEje(1) \"" + c.barrido + "\"");
    // Start, end and increment, each left for the next: every value lies inside the travel and
    // the order of the row holds at each leave, whatever the default held.
    auto fila = [&g](const std::string& caja, const Fila& f) {
      const double v[3] = {f.inicio, f.fin, f.incremento};
      for (int k = 0; k < 3; ++k) {
        g.Linea("set frmVESK." + caja + "(" + std::to_string(k + 1) + ") \"" + Centesimas(v[k]) + "\"");
        g.Linea("focus frmVESK.txtPotencia");
      }
    };
    fila("txtSalto", FilaSalto(c.salto));
    fila("txtBarrido", FilaBarrido(c.barrido));
    if (BarridoLinealGPIB(c.controlador, c.barrido))
      for (int k : {4, 5}) {
        g.Linea("set frmVESK.txtBarrido(" + std::to_string(k) + ") \"99.99\"");
        g.Linea("focus frmVESK.txtPotencia");
      }
    // A radius of 1 cm asks for 12 modes at 10 or 12 GHz, which a step of 10 degrees allows.
    if (t.modos) {
      g.Linea("set frmVESK.txtRadioABP \"1\"");
      g.Linea("focus frmVESK.txtPotencia");
    }
  }
  if (c.polarizacion != "H") g.Linea("select frmVESK.cboPolarizacion \"" + kListaPolarizaciones.at(c.polarizacion) + "\"");
  if (c.modo != "CW") {
    g.Linea("type frmVESK.txtFrecuencia \"12{Enter}\"");
    g.Linea("select frmVESK.cboModo \"" + std::string(c.modo == "LF" ? "LISTA de FREC." : "MULTIFRECUENCIA") + "\"");
    g.Linea("focus frmVESK.txtPotencia");
  }
  const std::string med = FicheroMED(c);
  g.Linea("box Yes \"WARNING\" \"The configuration has changed, Do you want to save the changes?\"");
  g.Linea("dialog " + med);
  Escrito e;
  g.Linea("click frmVESK.cmdAceptar");
  e.lineaOK = g.Lineas();
  g.Linea("wait idle");
  g.Comentario("The file saved is the definition the case means.");
  g.Linea("assert file " + med + " same " + (carpeta / "med" / (c.Nombre() + ".MED")).string() + " except line 1");
  g.Comentario("RUN: to its end, every sample the antenna's where the definition puts the axes.");
  g.Linea("click frmPrincipal.cmdExeAdq");
  e.lineaRUN = g.Lineas();
  g.Linea("wait idle within 100000 s");
  g.Linea("assert frmPrincipal.txtVesk text = \"FINALIZADO EL PROCESO DE MEDIDA\"");
  e.lineaFin = g.Lineas();
  for (const auto& [bin, ref] : Binarios(c, carpeta)) g.Linea("assert file " + bin + " near " + ref + " 1e-6");
  g.Linea("assert file C:\\TMP\\traza_temp.txt missing");
  e.texto = g.Texto();
  return e;
}

std::string Entrecomilla(const std::string& s) {
  std::string r;
  for (char ch : s) r += ch == '"' ? std::string("{Quote}") : std::string(1, ch);
  return "\"" + r + "\"";
}

// A line sweep every range takes, written over by the refused file before RUN: stepping ROLL,
// sweeping AZIM, H, one frequency (a calibration too: a range may refuse every calibration).
const Caso kLimpio{"", "", "CLB", "ROLL", "AZIM", "H", "CW"};

// The other two doors of a definition OK refuses: the saved file, made current behind the
// program's back (a definition the range takes is loaded and OK'd at its path, then the file is
// written over), is refused by RUN with OK's box, before anything moves; Load's OK (Load
// calibration's for a calibration) gives the same.
Escrito GuionPuertas(const Caso& c, const fs::path& carpeta, const Caja& caja) {
  Guion g;
  g.Comentario("Definition matrix, the three doors: " + Describe(c) + ", refused by OK with");
  g.Comentario("\"" + caja.titulo + "\": \"" + caja.texto + "\"");
  Rango(g, c);
  const std::string med = FicheroMED(c);
  const std::string carpetaMED = med.substr(0, med.rfind('\\'));
  const std::string carga = c.Calibracion() ? "key frmPrincipal Ctrl+B" : "key frmPrincipal Ctrl+A";
  g.Linea("mkdir " + carpetaMED);
  if (c.Calibracion()) g.Linea("mkdir " + kCarpeta);  // the line sweep's folder
  g.Linea("copy " + (carpeta / "med" / "limpia.MED").string() + " " + med);
  Arranca(g, c);
  g.Linea("dialog " + med);
  g.Linea("key frmPrincipal Ctrl+A");
  g.Linea("click frmVESK.cmdAceptar");
  g.Linea("wait idle");
  g.Linea("assert form frmVESK unloaded");
  g.Linea("copy " + (carpeta / "med" / (c.Nombre() + ".MED")).string() + " " + med);
  g.Comentario("RUN refuses the file with OK's box, and nothing moves.");
  g.Linea("box OK " + Entrecomilla(caja.titulo) + " " + Entrecomilla(caja.texto));
  Escrito e;
  g.Linea("click frmPrincipal.cmdExeAdq");
  e.lineaRUN = g.Lineas();
  g.Linea("wait idle");
  g.Linea("assert not frmPrincipal.txtVesk text contains \"INICIALIZANDO\"");
  g.Linea("assert form frmGraficosResultados unloaded");
  g.Linea("assert file C:\\TMP\\traza_temp.txt missing");
  if (c.controlador == "LENZE")
    for (int n = 1; n <= 6; ++n) g.Linea("assert not can " + std::to_string(n) + " frames contains \"4701/\"");
  g.Comentario("Load's OK refuses it with the same box.");
  g.Linea("dialog " + med);
  g.Linea(carga);
  g.Linea("box OK " + Entrecomilla(caja.titulo) + " " + Entrecomilla(caja.texto));
  g.Linea("click frmVESK.cmdAceptar");
  e.lineaOK = g.Lineas();
  g.Linea("assert form frmVESK modal");
  g.Linea("click frmVESK.cmdCancelar");
  g.Linea("wait idle");
  e.texto = g.Texto();
  return e;
}

// ---- Playing a case and judging it

struct Resultado {
  enum Clase {
    Termina,     // ran to its end, every sample where it belongs
    Rechazada,   // refused at OK with one box, and by RUN and Load's OK with the same
    Puertas,     // refused at OK, but RUN or Load's OK did otherwise
    EnVentana,   // refused while the definition was made, before OK
    Fichero,     // OK saved another file than the definition
    Falla,       // failed on its way
    Muestras,    // ran to its end, samples elsewhere
    NoJuega,     // the script did not play
  } clase = NoJuega;
  std::vector<Caja> cajas;  // the boxes of the refusal or of the failure
  std::string mensaje;      // what failed, beyond its boxes
  std::string Texto() const {
    std::string t;
    for (const Caja& c : cajas) t += (t.empty() ? "" : " / ") + ("\"" + c.titulo + "\": \"" + c.texto + "\"");
    if (!mensaje.empty()) t += (t.empty() ? "" : " -- ") + mensaje;
    return t;
  }
};

std::string Lee(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Cita(const std::string& s) {
  std::string q = "'";
  for (char ch : s) q += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return q + "'";
}

// Plays a script; the transcript into `salida`. The range is removed whatever the outcome: a case
// OK refuses fails its first script by design, and the transcript is what is judged (a script
// played by hand with run-script.sh keeps the range of a failure).
bool Juega(const std::vector<std::string>& jugar, const fs::path& guion, const fs::path& salida) {
  std::string orden = "CORVANE_E2E_KEEP=0 ";
  for (const std::string& w : jugar) orden += Cita(w) + " ";
  orden += Cita(guion.string()) + " >" + Cita(salida.string()) + " 2>&1";
  return std::system(orden.c_str()) == 0;
}

// Reads a transcript: where it failed (the script line), why, and the boxes shown from a line on.
struct Lectura {
  bool pasa = false;
  int lineaFallo = 0;
  std::string motivo;
  std::vector<std::pair<int, Caja>> cajas;  // the script line the box came after, the box
};

Lectura LeeTranscripcion(const std::string& t) {
  Lectura l;
  std::istringstream in(t);
  int linea = 0;
  for (std::string s; std::getline(in, s);) {
    const std::size_t i = s.find_first_not_of(' ');
    if (i == std::string::npos) continue;
    const std::string x = s.substr(i);
    if (x.rfind("PASS:", 0) == 0) l.pasa = true;
    if (x[0] == '[') linea = std::atoi(x.c_str() + 1);
    if (x.rfind("BOX ", 0) == 0) {
      std::vector<std::string> partes;
      std::size_t desde = 4;
      for (std::size_t at; (at = x.find(" | ", desde)) != std::string::npos; desde = at + 3) partes.push_back(x.substr(desde, at - desde));
      partes.push_back(x.substr(desde));
      if (partes.size() >= 2) l.cajas.push_back({linea, Caja{partes[0], partes[1]}});
    }
    if (x.rfind("FAIL line ", 0) == 0 && l.lineaFallo == 0) {
      l.lineaFallo = std::atoi(x.c_str() + 10);
      const std::size_t dos = x.find("): ");
      l.motivo = dos == std::string::npos ? x : x.substr(dos + 3);
    }
  }
  return l;
}

const Caja kGuardar{"WARNING", "The configuration has changed, Do you want to save the changes?"};

// The boxes shown after a script line (the question to save aside).
std::vector<Caja> CajasDesde(const Lectura& l, int desde) {
  std::vector<Caja> c;
  for (const auto& [linea, caja] : l.cajas)
    if (linea >= desde && !(caja == kGuardar)) c.push_back(caja);
  return c;
}

std::string GuionDe(const fs::path& carpeta, const Caso& c) { return (carpeta / (c.Nombre() + ".script")).string(); }

// What a case did: played, and when OK refused it, its other doors played with the same box.
Resultado Juzga(const Caso& c, const fs::path& carpeta, const std::vector<std::string>& jugar) {
  const fs::path salida = carpeta / "salidas" / (c.Nombre() + ".txt");
  fs::create_directories(salida.parent_path());
  const Escrito e = GuionCorrida(c, carpeta);
  Juega(jugar, GuionDe(carpeta, c), salida);
  const Lectura l = LeeTranscripcion(Lee(salida));
  Resultado r;
  if (l.pasa) {
    r.clase = Resultado::Termina;
    return r;
  }
  if (l.lineaFallo == 0) {
    r.mensaje = Lee(salida).substr(0, 300);
    return r;
  }
  if (l.lineaFallo < e.lineaRUN) {
    // A box nobody answers fails the line it came in, and the run there: at most one.
    r.cajas = CajasDesde(l, 0);
    r.clase = l.lineaFallo < e.lineaOK ? Resultado::EnVentana : l.lineaFallo == e.lineaOK ? Resultado::Rechazada : Resultado::Fichero;
    if (r.clase != Resultado::Rechazada || r.cajas.empty()) {
      r.mensaje = l.motivo;
      if (r.clase == Resultado::Rechazada) r.clase = Resultado::EnVentana;
      return r;
    }
    const Escrito p = GuionPuertas(c, carpeta, r.cajas[0]);
    const fs::path guion = carpeta / "puertas" / (c.Nombre() + ".script");
    fs::create_directories(guion.parent_path());
    std::ofstream(guion, std::ios::binary) << p.texto;
    const fs::path salidaPuertas = carpeta / "salidas" / (c.Nombre() + ".puertas.txt");
    Juega(jugar, guion, salidaPuertas);
    const Lectura lp = LeeTranscripcion(Lee(salidaPuertas));
    if (!lp.pasa) {
      r.clase = Resultado::Puertas;
      r.mensaje = (lp.lineaFallo < p.lineaRUN ? "before RUN: " : lp.lineaFallo < p.lineaOK ? "RUN: " : "Load's OK: ") + lp.motivo;
    }
    return r;
  }
  r.cajas = CajasDesde(l, e.lineaRUN);
  r.clase = l.lineaFallo <= e.lineaFin ? Resultado::Falla : Resultado::Muestras;
  if (r.cajas.empty()) r.mensaje = l.motivo;
  return r;
}

// What the tables say a case must do.
struct Esperado {
  std::optional<Caja> rechazo;
  const Conocido* conocido = nullptr;
  std::string porque;
};

Esperado EsperadoDe(const Caso& c) {
  Esperado e;
  for (const Rechazo& r : kRechazos)
    if (r.aplica(c)) {
      e.rechazo = r.caja(c);
      e.porque = r.porque;
      return e;
    }
  for (const Conocido& k : kConocidos)
    if (k.aplica(c)) {
      e.conocido = &k;
      e.porque = k.que;
      return e;
    }
  return e;
}

// Empty when the outcome is the expected one; otherwise what differs.
std::string Discrepa(const Caso& c, const Resultado& r) {
  const Esperado e = EsperadoDe(c);
  if (e.rechazo) {
    if (r.clase == Resultado::Rechazada && r.cajas.size() == 1 && r.cajas[0] == *e.rechazo) return "";
    return "expected OK to refuse it (" + e.porque + ") with \"" + e.rechazo->titulo + "\": \"" + e.rechazo->texto + "\"";
  }
  if (e.conocido) {
    const bool muestras = e.conocido->muestras;
    if (r.clase == (muestras ? Resultado::Muestras : Resultado::Falla) && r.Texto().find(e.conocido->fallo) != std::string::npos)
      return "";
    return "expected the known fault (" + e.porque + "): " +
           (muestras ? std::string("samples elsewhere") : "\"" + e.conocido->fallo + "\"") +
           "; once it is mended, take its line out of kConocidos";
  }
  if (r.clase == Resultado::Termina) return "";
  return "expected the run to end with every sample where the definition puts the axes";
}

const char* NombreClase(Resultado::Clase c) {
  switch (c) {
    case Resultado::Termina: return "ran to its end";
    case Resultado::Rechazada: return "refused at OK";
    case Resultado::Puertas: return "refused at OK, but not alike by RUN and Load's OK";
    case Resultado::EnVentana: return "refused in the window before OK";
    case Resultado::Fichero: return "saved another definition";
    case Resultado::Falla: return "failed mid-run";
    case Resultado::Muestras: return "ran to its end, samples elsewhere";
    case Resultado::NoJuega: return "did not play";
  }
  return "";
}

// ---- Writing the cases

void EscribeCasos(const std::vector<Caso>& casos, const fs::path& carpeta, const fs::path& plantilla) {
  fs::create_directories(carpeta / "med");
  fs::create_directories(carpeta / "ref");
  for (const auto& e : fs::directory_iterator(carpeta))
    if (e.path().extension() == ".script") fs::remove(e.path());
  std::set<std::string> referencias;
  auto med = [&](const Caso& c, const std::string& nombre) {
    std::ofstream(carpeta / "med" / nombre, std::ios::binary) << TextoMED(c, plantilla);
  };
  med(kLimpio, "limpia.MED");
  for (const Caso& c : casos) {
    std::ofstream(GuionDe(carpeta, c), std::ios::binary) << GuionCorrida(c, carpeta).texto;
    med(c, c.Nombre() + ".MED");
    for (double f : c.Frecuencias()) {
      const std::string nombre = (c.Calibracion() ? std::string("CPCal") : c.Definicion()) + "_" + Codigo(f) + ".BIN";
      if (!referencias.insert(nombre).second) continue;
      std::ofstream(carpeta / "ref" / nombre, std::ios::binary) << (c.Calibracion() ? corvane::test::BinarioCalibracionPlantilla(f) : Referencia(c, f));
    }
  }
}

const Caso* Busca(const std::vector<Caso>& casos, const std::string& nombre) {
  for (const Caso& c : casos)
    if (c.Nombre() == nombre) return &c;
  return nullptr;
}

int Tabla() {
  const std::vector<Caso> casos = Cubrimiento();
  const std::vector<Caso> todos = Todos();
  std::cout << "Definition matrix: " << casos.size() << " cases of the " << todos.size() << " combinations\n";
  for (std::size_t k = 0; k < casos.size(); ++k) {
    const Esperado e = EsperadoDe(casos[k]);
    std::cout << "  " << k + 1 << "\t" << casos[k].Nombre()
              << (e.rechazo ? "\trefused: " + e.porque : e.conocido ? "\tknown fault: " + e.porque : "") << "\n";
  }
  std::set<Par> vistos, posibles;
  std::set<Terna> ternas, todas;
  for (const Caso& c : casos) {
    for (const Par& p : ParesDe(c)) vistos.insert(p);
    ternas.insert(TernaDe(c));
  }
  for (const Caso& c : todos) {
    for (const Par& p : ParesDe(c)) posibles.insert(p);
    todas.insert(TernaDe(c));
  }
  const char* const nombres[] = {"analyzer", "positioner", "type", "axes", "polarisation", "mode"};
  int faltan = 0;
  for (const Par& p : posibles)
    if (!vistos.count(p)) {
      ++faltan;
      std::cout << "NOT MET: " << nombres[p.a] << " " << p.va << " with " << nombres[p.b] << " " << p.vb << "\n";
    }
  for (const Terna& t : todas)
    if (!ternas.count(t)) {
      ++faltan;
      std::cout << "NOT MET: " << t.analizador << " on " << t.controlador << ", " << t.tipo << "\n";
    }
  std::cout << vistos.size() << " of the " << posibles.size() << " pairs of values of two factors meet in a case, "
            << ternas.size() << " of the " << todas.size() << " analyzer, positioner and type triples\n";
  return faltan == 0 ? 0 : 1;
}

// Every combination, played n at a time; the table.
int TodasLasCombinaciones(const fs::path& carpeta, const fs::path& plantilla, const std::vector<std::string>& jugar, int n) {
  const std::vector<Caso> todos = Todos();
  EscribeCasos(todos, carpeta, plantilla);
  std::vector<Resultado> resultados(todos.size());
  std::atomic<std::size_t> siguiente{0};
  std::mutex m;
  std::size_t hechos = 0;
  std::vector<std::thread> hilos;
  for (int h = 0; h < n; ++h)
    hilos.emplace_back([&] {
      for (std::size_t k; (k = siguiente++) < todos.size();) {
        resultados[k] = Juzga(todos[k], carpeta, jugar);
        std::lock_guard<std::mutex> l(m);
        if (++hechos % 100 == 0) std::cerr << hechos << " of " << todos.size() << " played\n";
      }
    });
  for (std::thread& h : hilos) h.join();

  // Analyzer and positioner by type, each cell what its cases did: how many ran to their end, and
  // the refusals and failures by why (the reason the tables give, when the outcome is theirs).
  auto porque = [](const Caso& c, const Resultado& r) {
    const Esperado e = EsperadoDe(c);
    if (Discrepa(c, r).empty() && !e.porque.empty()) return (e.conocido ? "known fault: " : "") + e.porque;
    return std::string(NombreClase(r.clase)) + ": " + r.Texto().substr(0, 120);
  };
  std::cout << "\nEvery combination: " << todos.size() << " cases\n\n| analyzer, positioner |";
  for (const Tipo& t : kTipos) std::cout << " " << t.clave << " |";
  std::cout << "\n|---|";
  for (std::size_t k = 0; k < kTipos.size(); ++k) std::cout << "---|";
  std::cout << "\n";
  for (const std::string& a : kAnalizadores)
    for (const std::string& c : kControladores) {
      std::cout << "| " << a << ", " << c << " |";
      for (const Tipo& t : kTipos) {
        int corre = 0, rechaza = 0, falla = 0;
        std::map<std::string, int> rechazos, fallos;
        for (std::size_t k = 0; k < todos.size(); ++k) {
          const Caso& x = todos[k];
          if (x.analizador != a || x.controlador != c || x.tipo != t.clave) continue;
          const Resultado& r = resultados[k];
          if (r.clase == Resultado::Termina) ++corre;
          else if (r.clase == Resultado::Rechazada) ++rechaza, ++rechazos[porque(x, r)];
          else ++falla, ++fallos[porque(x, r)];
        }
        std::string celda = std::to_string(corre) + " ran";
        auto lista = [](const std::map<std::string, int>& m) {
          std::string l;
          for (const auto& [que, n] : m) l += (l.empty() ? "" : ", ") + que + " " + std::to_string(n);
          return l;
        };
        if (rechaza > 0) celda += "; " + std::to_string(rechaza) + " refused at OK (" + lista(rechazos) + ")";
        if (falla > 0) celda += "; " + std::to_string(falla) + " failed (" + lista(fallos) + ")";
        std::cout << " " << celda << " |";
      }
      std::cout << "\n";
    }
  // The refusals by box, the failures by what failed.
  std::map<std::string, std::vector<std::string>> porCaja, porFallo;
  for (std::size_t k = 0; k < todos.size(); ++k) {
    const Resultado& r = resultados[k];
    if (r.clase == Resultado::Rechazada) porCaja[r.Texto()].push_back(todos[k].Nombre());
    else if (r.clase != Resultado::Termina) porFallo[std::string(NombreClase(r.clase)) + ": " + r.Texto()].push_back(todos[k].Nombre());
  }
  auto lista = [](const std::map<std::string, std::vector<std::string>>& m, const char* titulo) {
    std::cout << "\n" << titulo << "\n";
    for (const auto& [que, casos] : m) {
      std::cout << "- " << casos.size() << " cases: " << que << "\n";
      for (std::size_t k = 0; k < casos.size() && k < 4; ++k) std::cout << "    " << casos[k] << "\n";
      if (casos.size() > 4) std::cout << "    ...\n";
    }
  };
  lista(porCaja, "Refused at OK, by RUN and by Load's OK with one box:");
  lista(porFallo, "Failed:");
  int discrepan = 0;
  for (std::size_t k = 0; k < todos.size(); ++k) {
    const std::string d = Discrepa(todos[k], resultados[k]);
    if (d.empty()) continue;
    if (discrepan++ == 0) std::cout << "\nOutcomes other than kRechazos and kConocidos give:\n";
    std::cout << "  " << todos[k].Nombre() << ": " << NombreClase(resultados[k].clase) << " " << resultados[k].Texto() << "; " << d << "\n";
  }
  std::cout << "\n" << todos.size() - static_cast<std::size_t>(discrepan) << " of the " << todos.size()
            << " cases did what kRechazos and kConocidos say (transcripts in " << (carpeta / "salidas").string() << ")\n";
  return discrepan == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const fs::path plantilla = fs::path(CORVANE_SOURCE_DIR) / "app" / "range-template" / "CORVANE" / "DEFAULT";
  if (args.size() == 1 && args[0] == "--tabla") return Tabla();
  if (args.size() >= 4 && args[0] == "--caso") {
    const std::vector<Caso> todos = Todos();
    const Caso* c = Busca(todos, args[1]);
    if (c == nullptr) {
      std::cerr << "no case " << args[1] << "\n";
      return 2;
    }
    const Resultado r = Juzga(*c, fs::absolute(args[2]), std::vector<std::string>(args.begin() + 3, args.end()));
    std::cout << c->Nombre() << ": " << NombreClase(r.clase) << (r.Texto().empty() ? "" : ": " + r.Texto()) << "\n";
    const std::string d = Discrepa(*c, r);
    if (d.empty()) return 0;
    std::cout << "FAIL: " << d << "\n(the transcripts: " << (fs::path(args[2]) / "salidas").string() << ")\n";
    return 1;
  }
  if (args.size() >= 3 && args[0] == "--todas") {
    int n = 3;
    std::size_t at = 1;
    if (args[1] == "-j" && args.size() >= 5) n = std::max(1, std::atoi(args[2].c_str())), at = 3;
    return TodasLasCombinaciones(fs::absolute(args[at]), plantilla, std::vector<std::string>(args.begin() + static_cast<long>(at) + 1, args.end()), n);
  }
  if (args.size() < 2) {
    std::cerr << "usage: e2e_definiciones --tabla | <folder> <play command...> | --caso <case> <folder> <play command...> | "
                 "--todas [-j <n>] <folder> <play command...>\n";
    return 2;
  }
  const fs::path carpeta = fs::absolute(args[0]);
  const std::vector<Caso> casos = Cubrimiento();
  EscribeCasos(casos, carpeta, plantilla);
  std::ofstream ctest(carpeta / "definiciones.cmake");
  auto cita = [](const std::string& s) { return "[==[" + s + "]==]"; };
  for (const Caso& c : casos) {
    const std::string nombre = "e2e.definition-matrix." + c.Nombre();
    ctest << "add_test(" << cita(nombre) << " " << cita(fs::read_symlink("/proc/self/exe").string()) << " --caso " << cita(c.Nombre()) << " " << cita(carpeta.string());
    for (std::size_t i = 1; i < args.size(); ++i) ctest << " " << cita(args[i]);
    ctest << ")\n";
    ctest << "set_tests_properties(" << cita(nombre) << " PROPERTIES TIMEOUT 600 LABELS e2e FIXTURES_REQUIRED e2e_range)\n";
  }
  return ctest ? 0 : 1;
}

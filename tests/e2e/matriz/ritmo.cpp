// The pace matrix: sweeps whose points come at every pace, against every analyzer and positioner.
// A case is a definition on the range template (its limits naming the case's analyzer and
// positioner): a type (its sweep axis rotary or linear), a number of frequencies measured at each
// point (CW one, LF two one after the other, MF one, two or twenty at once), and a sweep of 51
// points (a trace length every analyzer takes) by an increment at a speed. It is loaded, OK'd and
// run, and comes to one of:
//  - the run ends ("FINALIZADO EL PROCESO DE MEDIDA") with every sample of every pair the simulated
//    antenna's field where the definition puts the axes (every other axis at its rest point, 0 on
//    the template), within 1e-6, and no sweep measured again;
//  - Load's OK refuses it with one box; then RUN refuses the file with the same box, nothing moved
//    (the doors);
//  - the run stops after the axes moved, or ends with a sweep measured again or a sample of another
//    place: a fault, whatever stopped it.
// For each increment a pace refusal names the fastest speed the sweep takes ("Please sweep at X (%)
// at most"): that speed must run to its end, every sample right, and a hundredth more be refused
// again with the same rule (the edges).
//
//   e2e_ritmo --tabla
//     prints the cases ctest plays (the edges of a table of combinations written here by hand).
//   e2e_ritmo <folder> <play command...>
//     writes their scripts and the ctest file that registers each as e2e.pace-matrix.<case>.
//   e2e_ritmo --caso <case> <folder> <play command...>
//     plays a case of that table and judges it against what the table says.
//   e2e_ritmo --todas [-j <n>] <folder> <play command...>
//     every combination, n at a time (3 unless said), then the edges each refusal names; prints the
//     counts (ran to the end, refused at OK and by which rule, stopped mid-run and why, samples
//     checked, wrong samples, runs stopped after the axes moved).
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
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

namespace {

namespace fs = std::filesystem;

// ---- The factors

const std::vector<std::string> kAnalizadores = {"8510", "8530", "ZVA", "PNA"};
const std::vector<std::string> kControladores = {"ORBIT", "JAR", "LENZE"};

// A type by its axes: the sweep axis rotary (AZIM, ELEV) or linear (EJEY, EJEX), and the record
// order of its pairs (a record for each sweep point holding the steps, or for each step).
struct Tipo {
  std::string clave, numero, titulo, salto, barrido;
  bool lineal;    // the sweep axis
  bool exterior;  // a record for each sweep point
  std::string binario;
};
const std::vector<Tipo> kTipos = {
    {"CLB", "1", "MEDIDA DE CAMPO LEJANO --> BARRIDO POR LINEAS", "ELEV", "AZIM", false, true, "BIN"},
    {"CPEP", "4", "MEDIDA DE CAMPO PROXIMO ESFERICO --> POLAR", "AZIM", "ELEV", false, false, "BNF"},
    {"CPCA", "5", "MEDIDA DE CAMPO PROXIMO CILINDRICO --> ADQUISICION", "AZIM", "EJEY", true, false, "BNF"},
    {"CPPA", "6", "MEDIDA DE CAMPO PROXIMO PLANO --> ADQUISICION", "EJEY", "EJEX", true, true, "BNF"},
};
const Tipo& TipoDe(const std::string& clave) {
  return *std::find_if(kTipos.begin(), kTipos.end(), [&](const Tipo& t) { return t.clave == clave; });
}

// The frequencies of a point: CW one, LF two one after the other, MF one, two or twenty at once.
struct Modo {
  std::string nombre, modo;
  int frecuencias;
};
const std::vector<Modo> kModos = {{"CW", "CW", 1}, {"LF2", "LF", 2}, {"MF1", "MF", 1}, {"MF2", "MF", 2}, {"MF20", "MF", 20}};
const Modo& ModoDe(const std::string& nombre) {
  return *std::find_if(kModos.begin(), kModos.end(), [&](const Modo& m) { return m.nombre == nombre; });
}

// The increments and speeds (hundredths) of each kind of axis on each kind of positioner: around
// where an analyzer's time per point falls against the time from one point to the next. An ORBIT's
// or JAR's rotary axis turns 6 degrees a second at 100 %, its linear one 0.105 cm (no analyzer is
// too slow for a hundredth of a cm there); a drive 60 degrees a second (10 rpm), 300 cm (50 rpm).
struct Rejilla {
  std::vector<long> incrementos, velocidades;
};
Rejilla RejillaDe(const std::string& controlador, bool lineal) {
  const bool drive = controlador == "LENZE";
  if (!drive && !lineal) return {{1, 2, 5, 20}, {500, 2000, 5000, 9999}};
  if (!drive) return {{1, 5}, {5000, 9999}};
  if (!lineal) return {{1, 5, 20, 100}, {100, 1000, 5000, 9999}};
  return {{1, 10, 100}, {100, 1000, 5000, 9999}};
}

struct Caso {
  std::string analizador, controlador, tipo, modo;
  long incremento = 1, velocidad = 5000;  // hundredths

  std::string Nombre() const {
    return analizador + "-" + controlador + "-" + tipo + "-" + modo + "-i" + std::to_string(incremento) + "-v" +
           std::to_string(velocidad);
  }
  // The combination an edge belongs to: all but the speed.
  std::string Combinacion() const { return analizador + "-" + controlador + "-" + tipo + "-" + modo + "-i" + std::to_string(incremento); }
  bool operator<(const Caso& o) const { return Nombre() < o.Nombre(); }
};

std::vector<Caso> Todos() {
  std::vector<Caso> todos;
  for (const std::string& a : kAnalizadores)
    for (const std::string& c : kControladores)
      for (const Tipo& t : kTipos)
        for (const Modo& m : kModos) {
          const Rejilla r = RejillaDe(c, t.lineal);
          for (long i : r.incrementos)
            for (long v : r.velocidades) todos.push_back({a, c, t.clave, m.nombre, i, v});
        }
  return todos;
}

// ---- The definition

std::string Centesimas(double v) {
  char t[32];
  std::snprintf(t, sizeof t, "%.2f", v);
  return t;
}
std::string Pad(const std::string& s) { return s.size() >= 14 ? s : s + std::string(14 - s.size(), ' '); }

std::vector<double> Frecuencias(const Caso& c) {
  const Modo& m = ModoDe(c.modo);
  if (m.modo == "LF") return {10, 12};
  std::vector<double> f;
  for (int k = 0; k < m.frecuencias; ++k) f.push_back(10 + 0.1 * k);
  return f;
}

// The rows: two steps, and 51 points a sweep about 0 (a rotary axis) or from 10 cm (a linear one).
struct Fila {
  std::string eje;
  double inicio, fin, incremento;
};
Fila FilaSalto(const Caso& c) {
  const Tipo& t = TipoDe(c.tipo);
  return t.salto == "EJEY" ? Fila{"EJEY", 2, 6, 4} : Fila{t.salto, 0, 10, 10};
}
Fila FilaBarrido(const Caso& c) {
  const Tipo& t = TipoDe(c.tipo);
  const double i = static_cast<double>(c.incremento) / 100;
  if (t.lineal) return {t.barrido, 10, 10 + 50 * i, i};
  return {t.barrido, -25 * i, 25 * i, i};
}

const std::string kCarpeta = "C:\\CLIENTES\\ACME\\RADAR\\BOCINA";
const std::string kPrefijo = "rt";

std::string Codigo(double f) {
  char c[8];
  std::snprintf(c, sizeof c, "%05d", static_cast<int>(f * 1000 + 0.5));
  return c;
}

std::string TextoMED(const Caso& c) {
  const Tipo& t = TipoDe(c.tipo);
  const Modo& m = ModoDe(c.modo);
  std::string x;
  auto pon = [&x](const std::string& l) { x += l + "\r\n"; };
  pon(Pad("FECHA") + Pad("01/01/2024") + "00:00:00");
  for (const char* k : {"OPERADOR", "CLASIF", "DESCRIPCION"}) pon(Pad(k));
  pon(Pad("DIRECTORIO") + "ACME\\RADAR\\BOCINA");
  pon(Pad("FICHDATOS") + kPrefijo);
  pon(Pad("LIMITES") + "C:\\CORVANE\\LIMITES.LIM");
  pon(Pad("SONDA") + Pad("D") + Pad("H"));
  pon(Pad("MODO") + m.modo);
  const std::vector<double> f = Frecuencias(c);
  pon(Pad("NO_FREC") + " " + std::to_string(f.size()) + " ");
  for (double g : f) {
    char t3[16];
    std::snprintf(t3, sizeof t3, "%.3f", g);
    pon(std::string(14, ' ') + t3);
  }
  pon(Pad("POTENCIA") + "-10.00");
  pon(Pad("NO_PROM") + "100");
  pon(Pad("TIPO_MEDIDA") + " " + t.numero + " ");
  pon(t.titulo);
  const Fila s = FilaSalto(c), b = FilaBarrido(c);
  pon(Pad("SALTO") + Pad(s.eje) + Pad(Centesimas(s.inicio)) + Pad(Centesimas(s.fin)) + Pad(Centesimas(s.incremento)) + "50.00");
  pon(Pad("BARRIDO") + Pad(b.eje) + Pad(Centesimas(b.inicio)) + Pad(Centesimas(b.fin)) + Pad(Centesimas(b.incremento)) +
      Pad("50.00") + Pad(Centesimas(static_cast<double>(c.velocidad) / 100)) + "C");
  if (t.clave != "CLB") {
    pon(Pad("DISTANCIA") + "350.00");
    // A radius of 1 cm asks for a few modes, which a step of 10 degrees allows.
    pon(Pad("RADIO_ABP") + "1.00");
    pon(Pad("NUMMODOS") + (t.clave == "CPEP" ? "18" : t.clave == "CPCA" ? "36" : ""));
  }
  pon("FIN");
  return x;
}

// ---- Scripts

struct Guion {
  std::ostringstream texto;
  int lineas = 0;
  void Linea(const std::string& l) {
    texto << l << "\n";
    ++lineas;
  }
};

void Rango(Guion& g, const Caso& c) {
  const bool gpib = c.controlador != "LENZE";
  g.Linea("range analyzer=" + c.analizador + "@16" + (gpib ? ",controller=" + c.controlador + "@4" : ""));
  if (c.analizador != "PNA")
    g.Linea("replace C:\\CORVANE\\LIMITES.LIM \"ANALIZADOR    PNA\" \"ANALIZADOR    " + c.analizador + "\"");
  if (gpib) {
    g.Linea("replace C:\\CORVANE\\LIMITES.LIM \"POSICIONADOR  LENZE\" \"POSICIONADOR  " + c.controlador + "\"");
    // The linear axes' limits within the five characters of a controller's limit commands.
    g.Linea("replace C:\\CORVANE\\LIMITES.LIM \"10000.00      10000.00\" \"999.99        999.99\"");
  }
  g.Linea("mkdir " + kCarpeta);
}

void Arranca(Guion& g, const Caso& c) {
  g.Linea("start");
  if (c.controlador != "LENZE") return;
  g.Linea("menu frmPrincipal.mnuControladoresCargarConfiguracion");
  g.Linea("wait until form frmCargarConfig modal");
  g.Linea("click frmCargarConfig.cmdAceptar");
}

std::string Grados(double v) {
  char t[32];
  std::snprintf(t, sizeof t, "%.2f", v);
  return t;
}

// The pairs of a finished run, each checked against the antenna: the sweep's grid and the step's,
// in the order of its records.
std::vector<std::string> Comprobaciones(const Caso& c) {
  const Tipo& t = TipoDe(c.tipo);
  const Fila s = FilaSalto(c), b = FilaBarrido(c);
  auto rejilla = [](const Fila& f) { return f.eje + " " + Grados(f.inicio) + " " + Grados(f.fin) + " " + Grados(f.incremento); };
  std::vector<std::string> l;
  for (double f : Frecuencias(c)) {
    char ghz[16];
    std::snprintf(ghz, sizeof ghz, "%.1f", f);
    l.push_back("assert file " + kCarpeta + "\\" + kPrefijo + "_" + Codigo(f) + "." + t.binario + " antenna " + ghz + " GHz " +
                (t.exterior ? rejilla(b) + " " + rejilla(s) : rejilla(s) + " " + rejilla(b)) + " POL 0");
  }
  return l;
}

// The samples a finished run holds: points by steps by frequencies (H: one function).
long Muestras(const Caso& c) { return 51L * 2 * static_cast<long>(Frecuencias(c).size()); }

struct Escrito {
  std::string texto;
  int lineaOK = 0, lineaRUN = 0, lineaFin = 0, lineaMuestras = 0;
};

std::string FicheroMED(const fs::path& carpeta, const Caso& c) { return (carpeta / "med" / (c.Nombre() + ".MED")).string(); }
// The definition every range takes, on the case's range: CW, a sweep of 51 degrees by 1 at 1 %.
Caso Limpio(const Caso& c) { return Caso{c.analizador, c.controlador, "CLB", "CW", 100, 100}; }
// Its file, the case's own: cases played side by side never write one file.
std::string FicheroLimpio(const fs::path& carpeta, const Caso& c) {
  return (carpeta / "med" / (c.Nombre() + ".limpia.MED")).string();
}

// Loaded, OK'd and run.
Escrito GuionCorrida(const Caso& c, const fs::path& carpeta) {
  Guion g;
  g.Linea("# Pace matrix: " + c.Nombre() + " (generated by tests/e2e/matriz/ritmo.cpp).");
  Rango(g, c);
  g.Linea("copy " + FicheroMED(carpeta, c) + " " + kCarpeta + "\\RITMO.MED");
  Arranca(g, c);
  g.Linea("dialog " + kCarpeta + "\\RITMO.MED");
  g.Linea("key frmPrincipal Ctrl+A");
  Escrito e;
  g.Linea("click frmVESK.cmdAceptar");
  e.lineaOK = g.lineas;
  g.Linea("wait idle");
  g.Linea("assert form frmVESK unloaded");
  g.Linea("click frmPrincipal.cmdExeAdq");
  e.lineaRUN = g.lineas;
  g.Linea("wait idle within 100000 s");
  g.Linea("assert frmPrincipal.txtVesk text = \"FINALIZADO EL PROCESO DE MEDIDA\"");
  e.lineaFin = g.lineas;
  for (const std::string& l : Comprobaciones(c)) g.Linea(l);
  e.lineaMuestras = g.lineas;
  // No sweep was measured again: the analyzer kept up with every point.
  g.Linea("assert not frmPrincipal.txtConect text contains \"Se han perdido puntos\"");
  g.Linea("assert file C:\\TMP\\traza_temp.txt missing");
  e.texto = g.texto.str();
  return e;
}

std::string Entrecomilla(const std::string& s) {
  std::string r;
  for (char ch : s) r += ch == '"' ? std::string("{Quote}") : std::string(1, ch);
  return "\"" + r + "\"";
}

struct Caja {
  std::string titulo, texto;
  bool operator==(const Caja&) const = default;
};

// RUN of the refused file made current behind the window's back (a definition every range takes is
// loaded and OK'd first): OK's box, and nothing moves.
std::string GuionPuertas(const Caso& c, const fs::path& carpeta, const Caja& caja) {
  Guion g;
  g.Linea("# Pace matrix, RUN's door: " + c.Nombre() + ".");
  Rango(g, c);
  g.Linea("copy " + FicheroLimpio(carpeta, c) + " " + kCarpeta + "\\RITMO.MED");
  Arranca(g, c);
  g.Linea("dialog " + kCarpeta + "\\RITMO.MED");
  g.Linea("key frmPrincipal Ctrl+A");
  g.Linea("click frmVESK.cmdAceptar");
  g.Linea("wait idle");
  g.Linea("assert form frmVESK unloaded");
  g.Linea("copy " + FicheroMED(carpeta, c) + " " + kCarpeta + "\\RITMO.MED");
  g.Linea("box OK " + Entrecomilla(caja.titulo) + " " + Entrecomilla(caja.texto));
  g.Linea("click frmPrincipal.cmdExeAdq");
  g.Linea("wait idle");
  g.Linea("assert not frmPrincipal.txtVesk text contains \"INICIALIZANDO\"");
  g.Linea("assert form frmGraficosResultados unloaded");
  g.Linea("assert file C:\\TMP\\traza_temp.txt missing");
  if (c.controlador == "LENZE")
    for (int n = 1; n <= 6; ++n) g.Linea("assert not can " + std::to_string(n) + " frames contains \"4701/\"");
  return g.texto.str();
}

// ---- Playing and judging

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

void Juega(const std::vector<std::string>& jugar, const fs::path& guion, const fs::path& salida) {
  std::string orden = "CORVANE_E2E_KEEP=0 ";
  for (const std::string& w : jugar) orden += Cita(w) + " ";
  orden += Cita(guion.string()) + " >" + Cita(salida.string()) + " 2>&1";
  (void)std::system(orden.c_str());
}

struct Lectura {
  bool pasa = false;
  int lineaFallo = 0;
  std::string motivo;
  std::vector<std::pair<int, Caja>> cajas;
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

struct Resultado {
  enum Clase {
    Termina,     // ran to its end, every sample where it belongs, no sweep measured again
    Rechazada,   // refused by Load's OK with one box, and by RUN with the same, nothing moved
    Puertas,     // refused by Load's OK, but RUN did otherwise
    Detenida,    // stopped after the axes moved
    Repetida,    // ran to its end, samples right, a sweep measured again
    Muestras,    // ran to its end, samples elsewhere
    NoJuega,     // the script did not play as written
  } clase = NoJuega;
  Caja caja;            // the refusal's or the stop's box
  std::string mensaje;  // what failed beyond its box
  std::optional<long> fastest;  // the fastest speed a pace refusal names (hundredths)
};

// The pace rule's box: titled with the model, naming the fastest speed.
std::optional<long> VelocidadNombrada(const Caja& c) {
  if (c.titulo.rfind("OUT OF RANGE: ", 0) != 0 || c.texto.find(" analyzer needs ") == std::string::npos) return std::nullopt;
  const std::string marca = "Please sweep at ";
  const std::size_t at = c.texto.find(marca);
  if (at == std::string::npos) return std::nullopt;
  return std::lround(std::atof(c.texto.c_str() + at + marca.size()) * 100);
}
bool CajaDeRitmo(const Caja& c) {
  return c.titulo.rfind("OUT OF RANGE: ", 0) == 0 && c.texto.find(" analyzer needs ") != std::string::npos;
}

Resultado Juzga(const Caso& c, const fs::path& carpeta, const std::vector<std::string>& jugar) {
  fs::create_directories(carpeta / "med");
  fs::create_directories(carpeta / "guiones");
  fs::create_directories(carpeta / "salidas");
  std::ofstream(FicheroMED(carpeta, c), std::ios::binary) << TextoMED(c);
  std::ofstream(FicheroLimpio(carpeta, c), std::ios::binary) << TextoMED(Limpio(c));
  const Escrito e = GuionCorrida(c, carpeta);
  const fs::path guion = carpeta / "guiones" / (c.Nombre() + ".script"), salida = carpeta / "salidas" / (c.Nombre() + ".txt");
  std::ofstream(guion, std::ios::binary) << e.texto;
  Juega(jugar, guion, salida);
  const Lectura l = LeeTranscripcion(Lee(salida));
  Resultado r;
  if (l.pasa) {
    r.clase = Resultado::Termina;
    return r;
  }
  auto desde = [&l](int linea) {
    for (const auto& [n, caja] : l.cajas)
      if (n >= linea) return std::optional<Caja>(caja);
    return std::optional<Caja>();
  };
  if (l.lineaFallo == 0 || l.lineaFallo < e.lineaOK) {
    r.mensaje = l.motivo.empty() ? Lee(salida).substr(0, 300) : l.motivo;
    return r;
  }
  if (l.lineaFallo == e.lineaOK) {
    const std::optional<Caja> caja = desde(0);
    if (!caja) {
      r.mensaje = l.motivo;
      return r;
    }
    r.caja = *caja;
    r.fastest = VelocidadNombrada(*caja);
    const fs::path puertas = carpeta / "guiones" / (c.Nombre() + ".puertas.script");
    const fs::path salidaPuertas = carpeta / "salidas" / (c.Nombre() + ".puertas.txt");
    std::ofstream(puertas, std::ios::binary) << GuionPuertas(c, carpeta, *caja);
    Juega(jugar, puertas, salidaPuertas);
    const Lectura lp = LeeTranscripcion(Lee(salidaPuertas));
    r.clase = lp.pasa ? Resultado::Rechazada : Resultado::Puertas;
    if (!lp.pasa) r.mensaje = lp.motivo;
    return r;
  }
  if (l.lineaFallo <= e.lineaFin) {
    r.clase = Resultado::Detenida;
    if (const std::optional<Caja> caja = desde(e.lineaRUN)) r.caja = *caja;
    r.mensaje = l.motivo;
    return r;
  }
  r.clase = l.lineaFallo <= e.lineaMuestras ? Resultado::Muestras : Resultado::Repetida;
  r.mensaje = l.motivo;
  return r;
}

const char* NombreClase(Resultado::Clase c) {
  switch (c) {
    case Resultado::Termina: return "ran to its end";
    case Resultado::Rechazada: return "refused at OK";
    case Resultado::Puertas: return "refused at OK, but not by RUN alike";
    case Resultado::Detenida: return "stopped after the axes moved";
    case Resultado::Repetida: return "ran to its end, a sweep measured again";
    case Resultado::Muestras: return "ran to its end, samples elsewhere";
    case Resultado::NoJuega: return "did not play";
  }
  return "";
}

// ---- The table ctest plays: the edges of a few combinations, each speed written by hand from the
// models' times (a frequency 1 ms on the PNA, ZVA and 8530, 4 ms on the 8510; a point asked for 5
// ms more, 6 on the 8510) and the axes' (an ORBIT or JAR turns 6 degrees a second at 100 %, a drive
// of 10 rpm 60): just inside, the run ends with every sample right; a hundredth outside, OK refuses
// it naming the inside speed.
struct Borde {
  Caso caso;             // at the inside speed
  bool dentro = true;
};
std::vector<Borde> Bordes() {
  struct Par {
    Caso caso;
    long dentro;
  };
  const Par pares[] = {
      // 7 ms a point, 0.01 degrees: 0.01 / (0.06 v) >= 0.007 up to 23.80 %.
      {{"PNA", "ORBIT", "CLB", "MF2", 1, 0}, 2380},
      // 4 ms a point, 0.01 degrees: up to 41.66 %.
      {{"8510", "JAR", "CPEP", "CW", 1, 0}, 4166},
      // 25 ms a point (20 frequencies and the ask), 0.05 degrees: up to 33.33 %.
      {{"8530", "JAR", "CLB", "MF20", 5, 0}, 3333},
      // 1 ms a point, 0.01 degrees of a drive of 10 rpm: up to 16.66 %.
      {{"ZVA", "LENZE", "CLB", "CW", 1, 0}, 1666},
      // 2 ms a point, 0.1 cm of a drive of 50 rpm: up to 16.66 %.
      {{"PNA", "LENZE", "CPPA", "MF2", 10, 0}, 1666},
  };
  std::vector<Borde> b;
  for (const Par& p : pares) {
    Caso c = p.caso;
    c.velocidad = p.dentro;
    b.push_back({c, true});
    c.velocidad = p.dentro + 1;
    b.push_back({c, false});
  }
  return b;
}

std::string Discrepa(const Borde& b, const Resultado& r) {
  if (b.dentro) return r.clase == Resultado::Termina ? "" : "expected it to run to its end, every sample right";
  const long dentro = b.caso.velocidad - 1;
  if (r.clase == Resultado::Rechazada && CajaDeRitmo(r.caja) && r.fastest == dentro) return "";
  return "expected OK to refuse it with the pace box, naming " + Centesimas(static_cast<double>(dentro) / 100) + " (%)";
}

// ---- Every combination

struct Cuentas {
  long casos = 0, termina = 0, rechazada = 0, muestras = 0, comprobadas = 0, malas = 0, detenidas = 0, repetidas = 0,
       puertas = 0, nojuega = 0;
  std::map<std::string, long> porRegla, porParada;
};

int TodasLasCombinaciones(const fs::path& carpeta, const std::vector<std::string>& jugar, int n) {
  std::vector<Caso> casos = Todos();
  std::vector<Resultado> resultados;
  std::mutex m;
  auto juega = [&](const std::vector<Caso>& lote) {
    std::vector<Resultado> r(lote.size());
    std::atomic<std::size_t> siguiente{0};
    std::size_t hechos = 0;
    std::vector<std::thread> hilos;
    for (int h = 0; h < n; ++h)
      hilos.emplace_back([&] {
        for (std::size_t k; (k = siguiente++) < lote.size();) {
          r[k] = Juzga(lote[k], carpeta, jugar);
          std::lock_guard<std::mutex> l(m);
          if (++hechos % 100 == 0) std::cerr << hechos << " of " << lote.size() << " played\n";
        }
      });
    for (std::thread& h : hilos) h.join();
    return r;
  };
  resultados = juega(casos);
  // The edges every pace refusal names: its speed, and a hundredth more.
  std::set<std::string> vistas;
  std::vector<Caso> bordes;
  std::vector<bool> dentro;
  for (std::size_t k = 0; k < casos.size(); ++k) {
    const Resultado& r = resultados[k];
    if (r.clase != Resultado::Rechazada || !r.fastest || !vistas.insert(casos[k].Combinacion()).second) continue;
    for (long v : {*r.fastest, *r.fastest + 1}) {
      Caso c = casos[k];
      c.velocidad = v;
      bordes.push_back(c);
      dentro.push_back(v == *r.fastest);
    }
  }
  std::cerr << bordes.size() << " edges to play\n";
  const std::vector<Resultado> enBordes = juega(bordes);

  Cuentas t;
  std::vector<std::string> faltas;
  auto cuenta = [&](const Caso& c, const Resultado& r) {
    ++t.casos;
    switch (r.clase) {
      case Resultado::Termina:
        ++t.termina;
        t.comprobadas += Muestras(c);
        break;
      case Resultado::Rechazada:
        ++t.rechazada;
        ++t.porRegla[CajaDeRitmo(r.caja) ? "the pace of the sweep (\"" + r.caja.titulo + "\")" : "\"" + r.caja.titulo + "\": " + r.caja.texto.substr(0, 90)];
        break;
      case Resultado::Puertas: ++t.puertas; break;
      case Resultado::Detenida:
        ++t.detenidas;
        ++t.porParada["\"" + r.caja.titulo + "\": " + r.caja.texto.substr(0, 90) + (r.caja.titulo.empty() ? r.mensaje : "")];
        break;
      case Resultado::Repetida:
        ++t.repetidas;
        t.comprobadas += Muestras(c);
        break;
      case Resultado::Muestras:
        ++t.muestras;
        t.comprobadas += Muestras(c);
        break;
      case Resultado::NoJuega: ++t.nojuega; break;
    }
    if (r.clase == Resultado::Muestras) t.malas += 1;
    if (r.clase != Resultado::Termina && r.clase != Resultado::Rechazada)
      faltas.push_back(c.Nombre() + ": " + NombreClase(r.clase) + " " + r.caja.titulo + " " + r.caja.texto + " -- " + r.mensaje);
  };
  for (std::size_t k = 0; k < casos.size(); ++k) cuenta(casos[k], resultados[k]);
  long bordesMal = 0;
  for (std::size_t k = 0; k < bordes.size(); ++k) {
    cuenta(bordes[k], enBordes[k]);
    const Borde b{bordes[k], dentro[k]};
    if (const std::string d = Discrepa(b, enBordes[k]); !d.empty()) {
      ++bordesMal;
      faltas.push_back(bordes[k].Nombre() + " (edge): " + d);
    }
  }
  // The pace refusals and the runs by analyzer and positioner.
  std::map<std::string, std::array<long, 4>> porPar;  // ran, refused for the pace, refused by another rule, a fault
  for (std::size_t k = 0; k < casos.size(); ++k) {
    std::array<long, 4>& a = porPar[casos[k].analizador + ", " + casos[k].controlador];
    const Resultado& r = resultados[k];
    ++a[r.clase == Resultado::Termina ? 0 : r.clase != Resultado::Rechazada ? 3 : CajaDeRitmo(r.caja) ? 1 : 2];
  }
  std::cout << "Pace matrix: " << casos.size() << " combinations and " << bordes.size() << " edges, " << t.casos << " runs\n\n";
  std::cout << "| analyzer, positioner | ran to the end | refused for the pace | refused by another rule | fault |\n"
               "|---|---|---|---|---|\n";
  for (const auto& [par, a] : porPar)
    std::cout << "| " << par << " | " << a[0] << " | " << a[1] << " | " << a[2] << " | " << a[3] << " |\n";
  std::cout << "\nran to the end: " << t.termina << "\nrefused at OK (and by RUN alike, nothing moved): " << t.rechazada << "\n";
  for (const auto& [regla, k] : t.porRegla) std::cout << "  " << k << "  " << regla << "\n";
  std::cout << "refused at OK but not by RUN alike: " << t.puertas << "\n";
  std::cout << "stopped after the axes moved: " << t.detenidas << "\n";
  for (const auto& [por, k] : t.porParada) std::cout << "  " << k << "  " << por << "\n";
  std::cout << "ran to the end with a sweep measured again: " << t.repetidas << "\n";
  std::cout << "samples checked against the antenna: " << t.comprobadas << "\n";
  std::cout << "runs with samples of another place: " << t.malas << "\n";
  std::cout << "edges that did not do what their refusal said: " << bordesMal << "\n";
  std::cout << "did not play: " << t.nojuega << "\n";
  for (const std::string& f : faltas) std::cout << "FAULT " << f << "\n";
  std::cout << "(the transcripts: " << (carpeta / "salidas").string() << ")\n";
  return faltas.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--tabla") {
    const std::vector<Borde> b = Bordes();
    std::cout << "Pace matrix: " << b.size() << " edges ctest plays, of the " << Todos().size()
              << " combinations --todas plays\n";
    for (const Borde& x : b) std::cout << "  " << x.caso.Nombre() << (x.dentro ? "\truns to its end" : "\trefused at OK") << "\n";
    return 0;
  }
  if (args.size() >= 4 && args[0] == "--caso") {
    for (const Borde& b : Bordes()) {
      if (b.caso.Nombre() != args[1]) continue;
      const Resultado r = Juzga(b.caso, fs::absolute(args[2]), std::vector<std::string>(args.begin() + 3, args.end()));
      std::cout << b.caso.Nombre() << ": " << NombreClase(r.clase)
                << (r.caja.titulo.empty() ? "" : ": \"" + r.caja.titulo + "\": \"" + r.caja.texto + "\"") << "\n";
      const std::string d = Discrepa(b, r);
      if (d.empty()) return 0;
      std::cout << "FAIL: " << d << (r.mensaje.empty() ? "" : " (" + r.mensaje + ")") << "\n";
      return 1;
    }
    std::cerr << "no case " << args[1] << "\n";
    return 2;
  }
  if (args.size() >= 3 && args[0] == "--todas") {
    int n = 3;
    std::size_t at = 1;
    if (args[1] == "-j" && args.size() >= 5) n = std::max(1, std::atoi(args[2].c_str())), at = 3;
    return TodasLasCombinaciones(fs::absolute(args[at]), std::vector<std::string>(args.begin() + static_cast<long>(at) + 1, args.end()), n);
  }
  if (args.size() < 2) {
    std::cerr << "usage: e2e_ritmo --tabla | <folder> <play command...> | --caso <case> <folder> <play command...> | "
                 "--todas [-j <n>] <folder> <play command...>\n";
    return 2;
  }
  const fs::path carpeta = fs::absolute(args[0]);
  fs::create_directories(carpeta);
  std::ofstream ctest(carpeta / "ritmo.cmake");
  auto cita = [](const std::string& s) { return "[==[" + s + "]==]"; };
  for (const Borde& b : Bordes()) {
    const std::string nombre = "e2e.pace-matrix." + b.caso.Nombre();
    ctest << "add_test(" << cita(nombre) << " " << cita(fs::read_symlink("/proc/self/exe").string()) << " --caso "
          << cita(b.caso.Nombre()) << " " << cita(carpeta.string());
    for (std::size_t i = 1; i < args.size(); ++i) ctest << " " << cita(args[i]);
    ctest << ")\n";
    ctest << "set_tests_properties(" << cita(nombre) << " PROPERTIES TIMEOUT 600 LABELS e2e FIXTURES_REQUIRED e2e_range)\n";
  }
  return ctest ? 0 : 1;
}

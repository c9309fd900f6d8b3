// The resume matrix: operator scripts generated from the factors of an interrupted acquisition,
// each a whole run as the operator makes it. A definition is made with New acquisition on the
// default of its type and made small; its uninterrupted run is the reference; the same run is then
// interrupted and resumed (answering Yes), and its pairs must equal the reference byte for byte,
// the header's creation time aside, with no pair set aside and no trace left.
//
// Factors: the five types New acquisition offers (CLB, CPEP, CPEE, CPCA, CPPA); the polarisation
// (H, V, H/V, and C/X where the type has it: CLB); the frequencies (one, a list of two measured
// one after the other, three in multifrequency); the interruption (STOP in a pass, STOP while the
// pairs are saved, a crash in a sweep, a crash as the last pair's binary is to be written,
// C:\TMP full at the note of the next frequency (a list only) or at the record beside the trace,
// a crash while a resumed run homes its axes). The cases are a covering set in which every pair of
// values of any two factors meets in at least one case, grown greedily from the cases that once
// lost data; two more cases step by increments that are no binary fraction over hundreds of steps,
// and one stops a cylinder's sweep of its first pass seconds into it, its axis under way.
//
//   e2e_reanudacion --tabla
//     prints the cases and checks, pair by pair, that every two values of two factors meet.
//   e2e_reanudacion <folder> <play command...>
//     writes one script a case into the folder, and the ctest file that registers each as
//     e2e.resume-matrix.<case> played by the command (the script's path is appended).
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// ---- The factors

enum Factor { kTipo, kPolarizacion, kFrecuencias, kCorte, kFactores };

const std::array<std::vector<std::string>, kFactores> kValores = {{
    {"CLB", "CPEP", "CPEE", "CPCA", "CPPA"},
    {"H", "V", "HV", "CX"},
    {"una", "lista", "multi"},
    {"stop-pasada", "stop-guardando", "crash-barrido", "crash-guardando", "lleno-nota", "lleno-registro", "crash-origen"},
}};

  // a value of each factor, by its index

const std::string& Valor(const std::array<int, kFactores>& c, Factor f) { return kValores[f][static_cast<std::size_t>(c[f])]; }

// What a case must be to be run: C/X is a CLB polarisation; the note of the next frequency is
// only written between the frequencies of a list.
bool Valido(const std::array<int, kFactores>& c) {
  if (Valor(c, kPolarizacion) == "CX" && Valor(c, kTipo) != "CLB") return false;
  if (Valor(c, kCorte) == "lleno-nota" && Valor(c, kFrecuencias) != "lista") return false;
  return true;
}

std::vector<std::array<int, kFactores>> Todos() {
  using Caso = std::array<int, kFactores>;
  std::vector<Caso> todos;
  Caso c{};
  for (c[0] = 0; c[0] < static_cast<int>(kValores[0].size()); ++c[0])
    for (c[1] = 0; c[1] < static_cast<int>(kValores[1].size()); ++c[1])
      for (c[2] = 0; c[2] < static_cast<int>(kValores[2].size()); ++c[2])
        for (c[3] = 0; c[3] < static_cast<int>(kValores[3].size()); ++c[3])
          if (Valido(c)) todos.push_back(c);
  return todos;
}

// A pair of values of two factors: (factor a, value, factor b, value), a < b.

std::vector<std::array<int, 4>> ParesDe(const std::array<int, kFactores>& c) {
  std::vector<std::array<int, 4>> p;
  for (int a = 0; a < kFactores; ++a)
    for (int b = a + 1; b < kFactores; ++b) p.push_back({a, c[static_cast<std::size_t>(a)], b, c[static_cast<std::size_t>(b)]});
  return p;
}

// The pairs some valid case holds: the ones to cover.
std::set<std::array<int, 4>> ParesPosibles() {
  using Par = std::array<int, 4>;
  std::set<Par> pares;
  for (const std::array<int, kFactores>& c : Todos())
    for (const Par& p : ParesDe(c)) pares.insert(p);
  return pares;
}

std::array<int, kFactores> Indices(const std::array<std::string, kFactores>& nombres) {
  std::array<int, kFactores> c{};
  for (int f = 0; f < kFactores; ++f) {
    const auto& v = kValores[static_cast<std::size_t>(f)];
    c[static_cast<std::size_t>(f)] = static_cast<int>(std::find(v.begin(), v.end(), nombres[static_cast<std::size_t>(f)]) - v.begin());
  }
  return c;
}

// The covering set: first the cases that lost data before (a multifrequency trace thrown away
// while its pairs were saved; a full disc between a pair and its note), then, one at a time, the
// case that meets most pairs not met yet.
std::vector<std::array<int, kFactores>> Cubrimiento() {
  using Par = std::array<int, 4>;
  using Caso = std::array<int, kFactores>;
  std::vector<Caso> casos = {
      Indices({"CLB", "HV", "multi", "stop-guardando"}),
      Indices({"CLB", "CX", "multi", "crash-guardando"}),
      Indices({"CLB", "CX", "lista", "lleno-nota"}),
  };
  std::set<Par> faltan = ParesPosibles();
  for (const Caso& c : casos)
    for (const Par& p : ParesDe(c)) faltan.erase(p);
  // The pairs are taken one by one, each into the case that meets most other pairs still to meet:
  // first those of C/X (a CLB polarisation: its cases are CLB's too) with each interruption, then
  // those of type and interruption, the most of any two factors. This meets the bound: seven
  // cases for each type, and for CLB one more for each of H, V and H/V.
  const std::vector<Caso> todos = Todos();
  auto siguiente = [&faltan]() {
    const int cx = static_cast<int>(std::find(kValores[kPolarizacion].begin(), kValores[kPolarizacion].end(), "CX") -
                                    kValores[kPolarizacion].begin());
    for (const Par& p : faltan)
      if (p[0] == kPolarizacion && p[1] == cx && p[2] == kCorte) return p;
    for (const Par& p : faltan)
      if (p[0] == kTipo && p[2] == kCorte) return p;
    return *faltan.begin();
  };
  while (!faltan.empty()) {
    const Par par = siguiente();
    const Caso* mejor = nullptr;
    std::size_t cuantos = 0;
    for (const Caso& c : todos) {
      if (c[static_cast<std::size_t>(par[0])] != par[1] || c[static_cast<std::size_t>(par[2])] != par[3]) continue;
      std::size_t n = 0;
      for (const Par& p : ParesDe(c)) n += faltan.count(p);
      if (n > cuantos) mejor = &c, cuantos = n;
    }
    casos.push_back(*mejor);
    for (const Par& p : ParesDe(*mejor)) faltan.erase(p);
  }
  return casos;
}

// ---- A case as a run

struct Tipo {
  std::string clave;    // as the definition window's frame shows it
  std::string texto;    // as New acquisition lists it
  std::string prefijo;  // of the data files
  std::string cabecera, binario;
  // The definition window's boxes that make the scan small: (box, text), in order.
  std::vector<std::pair<std::string, std::string>> cajas;
};

const std::vector<Tipo> kTipos = {
    {"CLB", "Campo Lej. -Barr. Líneas", "lb", "CAB", "BIN",
     {{"txtSalto(1)", "-2"}, {"txtSalto(2)", "2"}, {"txtSalto(3)", "2"}, {"txtBarrido(1)", "-2"}, {"txtBarrido(2)", "2"}}},
    {"CPEP", "Campo Próx. Esfér. -Polar.", "ep", "RNF", "BNF",
     {{"txtSalto(2)", "4"}, {"txtBarrido(1)", "-2"}, {"txtBarrido(2)", "2"}}},
    {"CPEE", "Campo Próx. Esfér. -Ecuat.", "ee", "RNF", "BNF",
     {{"txtSalto(2)", "4"}, {"txtBarrido(1)", "-2"}, {"txtBarrido(2)", "2"}}},
    {"CPCA", "Campo Próx. Cilind. -Adqui.", "ca", "RNF", "BNF",
     {{"txtSalto(2)", "4"}, {"txtBarrido(1)", "-2"}, {"txtBarrido(2)", "2"}}},
    {"CPPA", "Campo Próx. Plano. -Adqui.", "pa", "RNF", "BNF", {{"txtSalto(2)", "4"}, {"txtBarrido(2)", "18"}}},
};

const Tipo& TipoDe(const std::string& clave) {
  return *std::find_if(kTipos.begin(), kTipos.end(), [&](const Tipo& t) { return t.clave == clave; });
}

const std::map<std::string, std::string> kPolarizaciones = {
    {"H", "Horizontal  (H)"}, {"V", "Vertical (V)"}, {"HV", "Ambas  (H/V)"}, {"CX", "Copolar - Contrapolar (C/X)"}};

// One run to write: a case of the matrix, or one of the long step runs.
struct Corrida {
  std::string nombre;  // of the ctest entry and the script
  std::string descripcion;
  std::string tipo, polarizacion, frecuencias, corte;
  // Long runs: the step boxes and the sweep boxes replaced, and the step the interruption waits for.
  std::vector<std::pair<std::string, std::string>> cajas;
  int pasoCorte = 2;
  int pasos = 3;
  // STOP in the first pass of the first frequency, this many seconds after its step pasoCorte began
  // (0: in the last pass of the last frequency, as it begins).
  double segundosEnPrimera = 0;
};

const std::string kCarpeta = "C:\\CLIENTES\\ACME\\RADAR\\BOCINA";
const std::string kTraza = "C:\\TMP\\traza_temp.txt";
const std::string kRegistro = "C:\\TMP\\traza_temp.def";

std::vector<std::string> Codigos(const std::string& frecuencias) {
  if (frecuencias == "una") return {"10000"};
  if (frecuencias == "lista") return {"10000", "12000"};
  return {"10000", "11000", "12000"};
}

class Guion {
 public:
  void Linea(const std::string& l) { texto_ << l << "\n"; }
  void Comentario(const std::string& c) { Linea("# " + c); }
  std::string Texto() const { return texto_.str(); }

 private:
  std::ostringstream texto_;
};

// The configuration loaded (the CAN adapter opened) and, after a crash, the definition again.
void CargaConfiguracion(Guion& g) {
  g.Linea("menu frmPrincipal.mnuControladoresCargarConfiguracion");
  g.Linea("wait until form frmCargarConfig modal");
  g.Linea("click frmCargarConfig.cmdAceptar");
}

void CargaDefinicion(Guion& g, const std::string& med) {
  g.Linea("dialog " + med);
  g.Linea("key frmPrincipal Ctrl+A");
  g.Linea("click frmVESK.cmdAceptar");
  g.Linea("wait idle");
}

// Waits until the run measures step `paso` of the last frequency (a list) and its last pass (the
// V pass of H/V, the cross-polar sweep of C/X).
void EsperaPaso(Guion& g, const Corrida& c, int paso, const std::string& limite) {
  if (c.segundosEnPrimera > 0) {
    g.Linea("wait until frmPrincipal.txtVesk text contains \"Barrido actual -> " + std::to_string(paso) + "{CrLf}\"" + limite);
    std::ostringstream espera;
    espera << c.segundosEnPrimera;
    g.Linea("wait " + espera.str() + " s");
    return;
  }
  if (c.frecuencias == "lista") g.Linea("wait until frmPrincipal.txtVesk text contains \"12.000 GHz\"" + limite);
  if (c.polarizacion == "HV") g.Linea("wait until frmPrincipal.txtVesk text contains \"Polarización Vertical\"" + limite);
  g.Linea("wait until frmPrincipal.txtVesk text contains \"Barrido actual -> " + std::to_string(paso) + "{CrLf}\"" + limite);
  if (c.polarizacion == "CX") g.Linea("wait until frmPrincipal.txtVesk text contains \"Polarizacion Contrapolar\"" + limite);
  g.Linea("wait 0.2 s");
}

// What the resume question says comes next after the interruption of a case.
std::string Siguiente(const Corrida& c) {
  const std::string frecuencias = c.frecuencias == "multi" ? "frequencies 10.000, 11.000, 12.000 GHz" : "";
  auto frecuencia = [&c, &frecuencias](int f) {
    if (!frecuencias.empty()) return frecuencias;
    const int n = c.frecuencias == "una" ? 1 : 2;
    return "frequency " + std::to_string(f) + " of " + std::to_string(n) + (f == 1 ? ", 10.000 GHz" : ", 12.000 GHz");
  };
  const int ultima = c.frecuencias == "lista" ? 2 : 1;
  if (c.corte == "stop-guardando" && c.frecuencias == "lista") {
    // Frequency 1 saved, its note left: frequency 2 from its first step, its first pass.
    const std::string pasada =
        c.polarizacion == "CX" ? "co-polar sweep" : "polarisation " + std::string(c.polarizacion == "V" ? "V" : "H");
    return "next step 1 of " + std::to_string(c.pasos) + ", " + pasada + ", " + frecuencia(2);
  }
  // A multifrequency run saves its pairs one after the other: those on disc whole are not named.
  // STOP while the first is saved leaves it whole; a crash as the last one's binary is to be
  // written leaves the others whole.
  if (c.corte == "stop-guardando" && c.frecuencias == "multi")
    return "every sweep recorded, next the measurement files of frequencies 11.000, 12.000 GHz";
  if (c.corte == "crash-guardando" && c.frecuencias == "multi")
    return "every sweep recorded, next the measurement files of frequency 3 of 3, 12.000 GHz";
  // Frequency 1's sweeps all recorded: with frequency 2 still to sweep, the question says so.
  if ((c.corte == "stop-guardando" || c.corte == "lleno-nota" || c.corte == "lleno-registro") && c.frecuencias == "lista")
    return "every sweep of " + frecuencia(1) + ", recorded, next its measurement files, then the sweeps of " + frecuencia(2);
  if (c.corte == "stop-guardando" || c.corte == "lleno-nota" || c.corte == "lleno-registro")
    return "every sweep recorded, next the measurement files of " + frecuencia(1);
  if (c.corte == "crash-guardando") return "every sweep recorded, next the measurement files of " + frecuencia(ultima);
  if (c.segundosEnPrimera > 0) {
    const std::string pasada = c.polarizacion == "CX" ? "co-polar sweep" : "polarisation " + std::string(c.polarizacion == "V" ? "V" : "H");
    return "next step " + std::to_string(c.pasoCorte) + " of " + std::to_string(c.pasos) + ", " + pasada + ", " + frecuencia(1);
  }
  // Interrupted in the sweep of step pasoCorte of the last frequency's last pass.
  const std::string pasada = c.polarizacion == "CX" ? "cross-polar sweep"
                                                    : "polarisation " + std::string(c.polarizacion == "H" ? "H" : "V");
  return "next step " + std::to_string(c.pasoCorte) + " of " + std::to_string(c.pasos) + ", " + pasada + ", " +
         frecuencia(ultima);
}

std::string Pregunta(const Corrida& c, const std::string& med) {
  return "box Yes \"TEMPORAL ACQUISITION\" \"Last acquisition didn't finish properly.{CrLf}Do you want to continue from "
         "where it stopped?{CrLf}If you select NO, the acquisition will be done from the beginning.{CrLf}Definition " +
         med + ", " + Siguiente(c) + ".\"";
}

const std::string kDetenida = "PROCESO CANCELADO{CrLf}MEDIDA DETENIDA: SE CONSERVA EL FICHERO DE TRAZA " + kTraza;
// STOP once the last pair is written: the measurement is complete, only the homing is not done.
const std::string kCompleta =
    "MEDIDA COMPLETA: GUARDADOS LOS FICHEROS DE MEDIDA DE TODAS LAS FRECUENCIAS{CrLf}PROCESO CANCELADO: LOS EJES NO SE HAN "
    "LLEVADO A SU ORIGEN";
const std::string kAbandonada = "MEDIDA ABANDONADA: SE CONSERVA EL FICHERO DE TRAZA " + kTraza;

std::string Escribe(const Corrida& c) {
  const Tipo& tipo = TipoDe(c.tipo);
  const std::string med = kCarpeta + "\\MATRIZ.MED";
  const std::vector<std::string> codigos = Codigos(c.frecuencias);
  const std::string limite = c.pasos > 3 ? " within 100000 s" : "";
  Guion g;
  g.Comentario(c.descripcion);
  g.Comentario("Generated by tests/e2e/matriz/reanudacion.cpp (e2e_reanudacion --tabla lists the matrix).");
  g.Linea("start");
  CargaConfiguracion(g);
  g.Linea("mkdir C:\\REFERENCIA");

  g.Comentario("The definition: New acquisition on the type's default, made small.");
  g.Linea("click frmPrincipal.cmdAdquisicion");
  g.Linea("set frmProyecto.txtProceso \"MATRIZ\"");
  g.Linea("set frmProyecto.txtCliente_Sonda \"ACME\"");
  g.Linea("set frmProyecto.txtProyecto \"RADAR\"");
  g.Linea("set frmProyecto.txtAntena \"BOCINA\"");
  g.Linea("set frmProyecto.txtFichDat \"" + tipo.prefijo + "\"");
  g.Linea("select frmProyecto.cboTipoMedida \"" + tipo.texto + "\"");
  g.Linea("click frmProyecto.cmdAceptar");
  g.Linea("assert frmVESK.fraTipo caption = \"" + tipo.clave + "\"");
  for (const auto& [caja, texto] : c.cajas.empty() ? tipo.cajas : c.cajas) {
    g.Linea("set frmVESK." + caja + " \"" + texto + "\"");
    g.Linea("focus frmVESK.txtPotencia");
  }
  if (c.polarizacion != "H") g.Linea("select frmVESK.cboPolarizacion \"" + kPolarizaciones.at(c.polarizacion) + "\"");
  if (c.frecuencias == "lista") g.Linea("type frmVESK.txtFrecuencia \"12{Enter}\"");
  if (c.frecuencias == "multi") {
    g.Linea("type frmVESK.txtFrecuencia \"11{Enter}\"");
    g.Linea("type frmVESK.txtFrecuencia \"12{Enter}\"");
    g.Linea("select frmVESK.cboModo \"MULTIFRECUENCIA\"");
    g.Linea("focus frmVESK.txtPotencia");
  }
  g.Linea("box Yes \"WARNING\" \"The configuration has changed, Do you want to save the changes?\"");
  g.Linea("dialog " + med);
  g.Linea("click frmVESK.cmdAceptar");
  g.Linea("wait idle");

  g.Comentario("The uninterrupted run: its pairs are the reference.");
  g.Linea("click frmPrincipal.cmdExeAdq");
  g.Linea("wait idle" + limite);
  g.Linea("assert frmPrincipal.txtVesk text = \"FINALIZADO EL PROCESO DE MEDIDA\"");
  for (const std::string& codigo : codigos)
    for (const std::string& ext : {tipo.cabecera, tipo.binario}) {
      const std::string nombre = tipo.prefijo + "_" + codigo + "." + ext;
      g.Linea("copy " + kCarpeta + "\\" + nombre + " C:\\REFERENCIA\\" + nombre);
      g.Linea("delete " + kCarpeta + "\\" + nombre);
    }

  g.Comentario("The same run, interrupted: " + c.corte + ".");
  const bool tras = c.corte == "crash-barrido" || c.corte == "crash-guardando" || c.corte == "crash-origen";
  bool reanuda = true;
  const std::string guardando = "wait until frmPrincipal.txtVesk text contains \"FICHERO PARA LA FRECUENCIA 10.000\"" + limite;
  if (c.corte == "lleno-nota" || c.corte == "lleno-registro") {
    const std::string fichero = c.corte == "lleno-nota" ? kTraza : kRegistro;
    g.Linea("box OK \"corvane\" \"The trace file " + kTraza + " cannot be written:{CrLf}Disk full: " + fichero +
            "{CrLf}The acquisition is stopped; what the file holds can be resumed.\"");
    g.Linea("click frmPrincipal.cmdExeAdq");
    g.Linea(guardando);
    g.Linea("fault disc-full C:\\TMP at " + fichero);
    g.Linea("wait idle");
    g.Linea("assert frmPrincipal.txtVesk text = \"" + kAbandonada + "\"");
    g.Linea("fault disc-full C:\\TMP off");
  } else if (c.corte == "stop-guardando") {
    g.Linea("click frmPrincipal.cmdExeAdq");
    g.Linea(guardando);
    g.Linea("click frmPrincipal.cmdStop");
    g.Linea("wait idle");
    // The only frequency saved whole, the trace gone: nothing is left to resume.
    reanuda = c.frecuencias != "una";
    g.Linea("assert frmPrincipal.txtVesk text = \"" + (reanuda ? kDetenida : kCompleta) + "\"");
  } else if (c.corte == "crash-guardando") {
    g.Linea("click frmPrincipal.cmdExeAdq");
    g.Linea("crash writing " + kCarpeta + "\\" + tipo.prefijo + "_" + codigos.back() + "." + tipo.binario + limite);
  } else {
    g.Linea("click frmPrincipal.cmdExeAdq");
    EsperaPaso(g, c, c.pasoCorte, limite);
    if (c.corte == "crash-barrido") {
      g.Linea("crash");
    } else {
      g.Linea("click frmPrincipal.cmdStop");
      g.Linea("wait idle");
      g.Linea("assert frmPrincipal.txtVesk text = \"" + kDetenida + "\"");
    }
  }
  if (tras && c.corte != "crash-origen") {
    g.Linea("start");
    CargaConfiguracion(g);
    CargaDefinicion(g, med);
  }
  if (c.corte == "crash-origen") {
    g.Comentario("Resumed, and a crash while the resumed run homes its axes.");
    g.Linea(Pregunta(c, med));
    g.Linea("click frmPrincipal.cmdExeAdq");
    g.Linea("wait until frmPrincipal.txtVesk text contains \"DESPLAZANDO LOS EJES A SU ORIGEN\"");
    g.Linea("wait 0.2 s");
    g.Linea("crash");
    g.Linea("start");
    CargaConfiguracion(g);
    CargaDefinicion(g, med);
  }
  if (reanuda) {
    g.Comentario("Resumed: the question says what comes next; Yes.");
    g.Linea("assert file " + kTraza + " exists");
    g.Linea(Pregunta(c, med));
    g.Linea("click frmPrincipal.cmdExeAdq");
    g.Linea("wait idle" + limite);
    g.Linea("assert frmPrincipal.txtVesk text = \"FINALIZADO EL PROCESO DE MEDIDA\"");
  }
  g.Comentario("The pairs of the uninterrupted run, none set aside, no trace left.");
  g.Linea("assert file " + kTraza + " missing");
  g.Linea("assert file " + kRegistro + " missing");
  for (const std::string& codigo : codigos) {
    const std::string base = tipo.prefijo + "_" + codigo + ".";
    g.Linea("assert file " + kCarpeta + "\\" + base + tipo.binario + " same C:\\REFERENCIA\\" + base + tipo.binario);
    g.Linea("assert file " + kCarpeta + "\\" + base + tipo.cabecera + " same C:\\REFERENCIA\\" + base + tipo.cabecera +
            " except line 7");
  }
  g.Linea("assert folder " + kCarpeta + " has no *_old*");
  return g.Texto();
}

std::vector<Corrida> Corridas() {
  std::vector<Corrida> corridas;
  int n = 0;
  for (const std::array<int, kFactores>& c : Cubrimiento()) {
    Corrida r;
    r.tipo = Valor(c, kTipo);
    r.polarizacion = Valor(c, kPolarizacion);
    r.frecuencias = Valor(c, kFrecuencias);
    r.corte = Valor(c, kCorte);
    char numero[16];
    std::snprintf(numero, sizeof numero, "%02d", ++n);
    r.nombre = std::string(numero) + "-" + r.tipo + "-" + r.polarizacion + "-" + r.frecuencias + "-" + r.corte;
    r.descripcion = "Resume matrix, case " + std::string(numero) + ": " + r.tipo + ", polarisation " + r.polarizacion +
                    ", frequencies " + r.frecuencias + ", " + r.corte + ".";
    corridas.push_back(r);
  }
  // Steps by increments that are no binary fraction, over hundreds of steps: the resumed run
  // drives the step axis to the counts of the uninterrupted one at every step.
  Corrida plano;
  plano.nombre = "pasos-0.3-cm";
  plano.descripcion = "Resume matrix: a planar acquisition stepping 0.3 cm over 167 steps (EJEY 0 to 49.8), 2 points a "
                      "sweep, a crash at step 60.";
  plano.tipo = "CPPA", plano.polarizacion = "H", plano.frecuencias = "una", plano.corte = "crash-barrido";
  plano.cajas = {{"txtSalto(2)", "49.8"}, {"txtSalto(3)", "0.3"}, {"txtBarrido(2)", "12"}};
  plano.pasoCorte = 60;
  plano.pasos = 167;
  corridas.push_back(plano);
  Corrida lineas;
  lineas.nombre = "pasos-0.1-grados";
  lineas.descripcion = "Resume matrix: a line sweep stepping 0.1 degrees over 400 steps (ELEV -20 to 19.9), 3 points "
                       "a sweep, STOP at step 100.";
  lineas.tipo = "CLB", lineas.polarizacion = "H", lineas.frecuencias = "una", lineas.corte = "stop-pasada";
  lineas.cajas = {{"txtSalto(1)", "-20"}, {"txtSalto(2)", "19.9"}, {"txtSalto(3)", "0.1"},
                  {"txtBarrido(1)", "-1"},  {"txtBarrido(2)", "1"}};
  lineas.pasoCorte = 100;
  lineas.pasos = 400;
  corridas.push_back(lineas);
  // STOP as the drives stand in the middle of a sweep: the resumed run's set-up finds the free
  // azimuth's count elsewhere on its turns than the uninterrupted run had it, and every sample is
  // still taken where that run took it.
  Corrida cilindro;
  cilindro.nombre = "cilindro-stop-en-barrido";
  cilindro.descripcion = "Resume matrix: a cylindrical acquisition, H/V at 10 and 12 GHz, EJEY stepped 2 to 14 by 4, AZIM "
                         "swept -25 to 25 by 1 at 20 %, STOP 6 s after the second step of the H pass at 10 GHz began.";
  cilindro.tipo = "CPCA", cilindro.polarizacion = "HV", cilindro.frecuencias = "lista", cilindro.corte = "stop-pasada";
  cilindro.cajas = {{"txtSalto(1)", "2"}, {"txtSalto(2)", "14"}, {"txtSalto(3)", "4"}, {"txtBarrido(1)", "-25"},
                    {"txtBarrido(2)", "25"}};
  cilindro.pasos = 4;
  cilindro.segundosEnPrimera = 6;
  corridas.push_back(cilindro);
  return corridas;
}

// The table, and the check that every pair of values of two factors meets in some case.
int Tabla() {
  using Par = std::array<int, 4>;
  using Caso = std::array<int, kFactores>;
  const std::vector<Caso> casos = Cubrimiento();
  std::cout << "Resume matrix: " << casos.size() << " cases (of " << Todos().size()
            << " valid combinations), 2 long step runs and a STOP in a cylinder's sweep\n";
  int n = 0;
  for (const Caso& c : casos) {
    std::cout << "  " << ++n << "\t";
    for (int f = 0; f < kFactores; ++f) std::cout << Valor(c, static_cast<Factor>(f)) << (f + 1 < kFactores ? "\t" : "\n");
  }
  std::set<Par> vistos;
  for (const Caso& c : casos)
    for (const Par& p : ParesDe(c)) vistos.insert(p);
  const char* const nombres[] = {"type", "polarisation", "frequencies", "interruption"};
  int faltan = 0, posibles = 0;
  for (int a = 0; a < kFactores; ++a)
    for (int b = a + 1; b < kFactores; ++b)
      for (int va = 0; va < static_cast<int>(kValores[static_cast<std::size_t>(a)].size()); ++va)
        for (int vb = 0; vb < static_cast<int>(kValores[static_cast<std::size_t>(b)].size()); ++vb) {
          // A pair no valid case can hold (C/X with another type than CLB, a note without a list).
          bool posible = false;
          for (const Caso& c : Todos()) posible = posible || (c[static_cast<std::size_t>(a)] == va && c[static_cast<std::size_t>(b)] == vb);
          if (!posible) continue;
          ++posibles;
          if (vistos.count({a, va, b, vb})) continue;
          ++faltan;
          std::cout << "NOT MET: " << nombres[a] << " " << kValores[static_cast<std::size_t>(a)][static_cast<std::size_t>(va)] << " with "
                    << nombres[b] << " " << kValores[static_cast<std::size_t>(b)][static_cast<std::size_t>(vb)] << "\n";
        }
  std::cout << posibles - faltan << " of the " << posibles << " pairs of values of two factors meet in a case\n";
  return faltan == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--tabla") return Tabla();
  if (argc < 3) {
    std::cerr << "usage: e2e_reanudacion --tabla | e2e_reanudacion <folder> <play command...>\n";
    return 2;
  }
  const fs::path carpeta = argv[1];
  fs::create_directories(carpeta);
  for (const auto& e : fs::directory_iterator(carpeta))
    if (e.path().extension() == ".script") fs::remove(e.path());
  std::ofstream ctest(carpeta / "reanudacion.cmake");
  auto cita = [](const std::string& s) {
    std::string q = "[==[" + s + "]==]";
    return q;
  };
  for (const Corrida& c : Corridas()) {
    const fs::path guion = carpeta / (c.nombre + ".script");
    std::ofstream(guion, std::ios::binary) << Escribe(c);
    const std::string nombre = "e2e.resume-matrix." + c.nombre;
    ctest << "add_test(" << cita(nombre);
    for (int i = 2; i < argc; ++i) ctest << " " << cita(argv[i]);
    ctest << " " << cita(guion.string()) << ")\n";
    ctest << "set_tests_properties(" << cita(nombre) << " PROPERTIES TIMEOUT 600 LABELS e2e FIXTURES_REQUIRED e2e_range)\n";
  }
  return ctest ? 0 : 1;
}

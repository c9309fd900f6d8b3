#include "tests/e2e/runner/crawler.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "acqdef/ProcVesk.h"
#include "config/ProcContr.h"
#include "config/ProcDirector.h"
#include "config/ProcEquipos.h"
#include "config/ProcLimites.h"
#include "platform/clock/clock.h"
#include "platform/error/vberror.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/operator.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "processing/ProcProcesado.h"
#include "results/ProcResultados.h"
#include "sim/gpib_bus.h"
#include "sim/range.h"
#include "tools/common/consola.h"
#include "tools/redudo/Redudo.h"
#include "tests/e2e/runner/script.h"
#include "tests/support/campo_numero.h"
#include "tests/support/juicio_caja.h"
#include "tests/support/valores_clase.h"

namespace corvane::e2e {
namespace {

namespace fs = std::filesystem;

// How far the crawl goes: actions in a path from the main window, states of one window (a window
// whose option buttons show other fields is another state of it), visits in all. A crawl that
// reaches a bound says so in its summary.
constexpr std::size_t kProfundidad = 6;
constexpr int kEstadosVentana = 12;
constexpr int kEstadosPrincipal = 3;
constexpr long kVisitas = 20000;
// A value whose handlers keep the processor longer than this has found a handler that does not end
// in time (a loop that never lets window events through cannot be stopped from outside): a finding,
// and one that the known list then spares the crawl's time by naming it. The sanitizer build runs
// some ten times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kSegundosLento = 50;
#else
constexpr double kSegundosLento = 5;
#endif
const std::string kLento = "a handler kept the processor for seconds without letting window events through";
// A handler still busy after this much virtual time never gives the operator the window back (a
// wait without a bound, a timer that falls due again inside its own handler): a finding. The
// crawl's watchdog, a task on the program's clock, then throws through the handler so that the
// crawl goes on.
constexpr double kVirtualMaximo = 3600;
const std::string kAtasco = "a handler was still busy after " + std::to_string(static_cast<int>(kVirtualMaximo)) +
                            " s of virtual time: corvane never gave the window back";
struct Atasco {};
// Files of an open dialog the crawl picks, from the first.
constexpr std::size_t kArchivos = 5;
// Entries of a drop-down list the crawl picks, from the first.
constexpr int kEntradasLista = 8;
// The scratch folder a save dialog chooses its file in, and the name typed there.
const std::string kCarpetaRastreo = "C:\\CRAWL";
const std::string kNombreGuardado = "CRAWL";
// The keys typed over a number field's selected value, after the hostile values: each must leave
// 0.5 (a decimal comma typed is the decimal point).
const char* const kSobreSeleccion[] = {".5", ",5"};

// Actions the crawl never takes, with why: they start runs of minutes to hours of chamber time
// (the operator scripts run them), or leave the program.
struct Excluida {
  const char* accion;
  const char* porque;
};
constexpr Excluida kExcluidas[] = {
    {"frmPrincipal.cmdExeAdq", "runs an acquisition on the range"},
    {"frmPrincipal.cmdExeProc", "runs the processing tools over the data"},
    {"frmPrincipal.cmdExeRepr", "runs the results programs over the data"},
    {"frmPrincipal.cmdSalir", "leaves the program"},
    {"frmPrincipal.mnuArchivoSalir", "leaves the program"},
};

// The action of a window's close box, for the windows shown modelessly (a modal one is closed with
// its cancel button or close box after each visit anyway).
const std::string kCajaCierre = "(close box)";

// CORVANE_CRAWL_VERBOSE=1: every box and every value typed on the output, to follow a crawl.
bool Detalle() {
  static const bool detalle = [] {
    const char* v = std::getenv("CORVANE_CRAWL_VERBOSE");
    return v != nullptr && std::string(v) == "1";
  }();
  return detalle;
}

bool Excluye(const forms::Control& c) {
  const std::string nombre = c.Parent().Name() + "." + c.Name();
  for (const Excluida& e : kExcluidas)
    if (nombre == e.accion) return true;
  return false;
}

// A control the operator types into: a text box that is not locked, a combo that is not a
// drop-down list.
bool EsCampo(const forms::Control& c) {
  if (c.kind() == forms::Kind::TextBox) return !static_cast<const forms::TextBox&>(c).Locked();
  return c.kind() == forms::Kind::ComboBox && static_cast<const forms::ComboBox&>(c).Style() != forms::vbComboDropdownList;
}

// Texts as findings show them: line breaks by their script names, any other control character as
// "?", at most `limite` characters.
std::string Mostrado(const std::string& s, std::size_t limite = 240) { return text::QuoteForBox(Shown(s), limite); }

// The patterns of the filter a dialog shows: "Text (*.txt)|*.txt|All (*.*)|*.*", entry `indice`.
std::vector<std::string> Patrones(const std::string& filtro, int indice) {
  std::vector<std::string> partes;
  std::size_t inicio = 0;
  for (;;) {
    const std::size_t fin = filtro.find('|', inicio);
    partes.push_back(filtro.substr(inicio, fin == std::string::npos ? std::string::npos : fin - inicio));
    if (fin == std::string::npos) break;
    inicio = fin + 1;
  }
  const std::size_t posicion = 2 * static_cast<std::size_t>(std::max(indice, 1)) - 1;
  const std::string elegido = posicion < partes.size() ? partes[posicion] : partes.size() > 1 ? partes[1] : "*.*";
  std::vector<std::string> patrones;
  std::stringstream lista(elegido);
  for (std::string p; std::getline(lista, p, ';');)
    if (!p.empty()) patrones.push_back(p);
  if (patrones.empty()) patrones.push_back("*.*");
  return patrones;
}

// The readers of the files a window saves, by extension: the program's own, corvane's and, for
// the control file of a tool, the tool's. Each answers why it refused
// the file, or nothing; a box a reader shows is a finding of its own.
std::function<std::string(const std::string&)> DeCorvane(bool (*lee)(const std::string&)) {
  return [lee](const std::string& ruta) { return lee(ruta) ? std::string() : "its reader refuses"; };
}
std::function<std::string(const std::string&)> DeHerramienta(const std::function<void(tools::Console&, const std::string&)>& lee) {
  return [lee](const std::string& ruta) {
    std::ostringstream consola;
    if (tools::RunTool(consola, [&](tools::Console& con) { lee(con, ruta); }) == tools::kExitNormal) return std::string();
    // What the tool printed last says why.
    std::vector<std::string> lineas;
    for (const std::string& l : text::SplitLines(consola.str()))
      if (!text::Trim(l).empty()) lineas.push_back(text::Trim(l));
    return "the tool's reader refuses: " + (lineas.empty() ? std::string("(nothing said)") : lineas.back());
  };
}
const std::map<std::string, std::function<std::string(const std::string&)>>& Lectores() {
  using Lector = std::function<std::string(const std::string&)>;
  static const std::map<std::string, Lector> lectores = [] {
    std::map<std::string, Lector> l = {
        {".MED", DeCorvane(&LeeFicheroAdquisicion)},  {".PDD", DeCorvane(&LeeFicheroProcesado)},
        {".RDR", DeCorvane(&results::LeeFicheroRepresentacion)}, {".EQU", DeCorvane(&LeeFicheroEquipos)},
        {".DIR", DeCorvane(&LeeFicheroDirector)},     {".LIM", DeCorvane(&LeeFicheroLimites)},
        {".CNT", DeCorvane(&LeeFicheroControladores)},
        {".GAI", DeHerramienta([](tools::Console& con, const std::string& r) { redudo::LeeControlRedudo(con, r); })},
    };
    // A measurement pair by its header, as the representation window analyses it. (A mask, .CAB,
    // is read by the results program, which is not corvane's.)
    for (const char* e : {".RNF", ".RCF", ".RFF", ".RUF"}) l.emplace(e, DeCorvane(&results::AnalizaCabeceraMedida));
    return l;
  }();
  return lectores;
}

std::string Extension(const std::string& ruta) {
  const std::size_t punto = ruta.rfind('.');
  const std::size_t barra = ruta.find_last_of("\\/");
  if (punto == std::string::npos || (barra != std::string::npos && punto < barra)) return "";
  return text::UCase(ruta.substr(punto));
}

}  // namespace

std::string NombreValor(const test::ValorHostil& valor) {
  const std::string& t = valor.texto;
  const bool legible = !t.empty() && t.size() <= 40 && t.find_first_not_of(' ') != std::string::npos &&
                       std::all_of(t.begin(), t.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
  return legible ? "\"" + t + "\"" : "<" + valor.nombre + ">";
}

std::string NombreNoWindows(const std::string& nombre) {
  if (nombre.empty()) return "an empty name";
  if (nombre.size() > 255) return "a name of " + std::to_string(nombre.size()) + " characters, beyond 255";
  for (char c : nombre) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20) return "a control character in the name";
    if (std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos) return std::string("a '") + c + "' in the name";
  }
  if (nombre.back() == ' ' || nombre.back() == '.') return "a name that ends in a blank or a dot";
  // A device name, with or without an extension.
  std::string base = text::UCase(nombre.substr(0, nombre.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  for (const char* d : {"CON", "PRN", "AUX", "NUL"})
    if (base == d) return "the device name " + base;
  if (base.size() == 4 && (base.rfind("COM", 0) == 0 || base.rfind("LPT", 0) == 0) && base[3] >= '1' && base[3] <= '9')
    return "the device name " + base;
  return "";
}

std::string Rastreador::Paso::Texto() const {
  return ventana + "." + control + (indice >= 0 ? "(" + std::to_string(indice) + ")" : "") +
         (entrada >= 0 ? " entry " + std::to_string(entrada) : "") + (rellena ? " filled in" : "") +
         (archivo > 0 ? " file " + std::to_string(archivo) : "") + (dialogoFalla ? " dialog fails" : "");
}

Rastreador::Rastreador(Opciones opciones, std::function<void(const std::string&)> falla,
                       std::function<void(const std::string&)> salida)
    : opciones_(std::move(opciones)), falla_(std::move(falla)), salida_(std::move(salida)) {}

Rastreador::~Rastreador() {
  if (avisos_ >= 0) ::close(avisos_);
}

// ---------------------------------------------------------------------------------------------
// The crawl

void Rastreador::Recorre(forms::Form& principal) {
  principal_ = &principal;
  std::set<std::string> conocidos;
  {
    std::ifstream in(opciones_.conocidos, std::ios::binary);
    if (!in) falla_("cannot read the file of known findings " + opciones_.conocidos);
    for (std::string linea; std::getline(in, linea);) {
      if (!linea.empty() && linea.back() == '\r') linea.pop_back();
      linea = text::Utf8ToCp1252(linea);
      if (linea.empty() || linea[0] == '#') continue;
      conocidos.insert(linea);
      // A value known to keep the processor is not typed again: it would only cost the time.
      const std::string fin = " : " + kLento;
      if (linea.size() > fin.size() && linea.compare(linea.size() - fin.size(), fin.size(), fin) == 0)
        lentos_.insert(linea.substr(0, linea.size() - fin.size()));
    }
  }
  raiz_ = *paths::Drives().Root('C');
  if (!paths::FolderExists(kCarpetaRastreo)) paths::MkDir(kCarpetaRastreo);
  inicial_ = Fotografia(true);
  std::error_code ec;
  for (fs::directory_iterator it(raiz_.parent_path(), ec), fin; !ec && it != fin; it.increment(ec))
    vecinos_.insert(it->path().filename().string());
  avisos_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  Vigila();

  // The main window is the first state; every part explores from all its actions.
  formas_.insert(Forma(principal));
  estados_[principal.Name()] = 1;
  if (!opciones_.desde.empty()) {
    // Only what one action opens: its path starts every visit, and the main window is not typed
    // into or explored again.
    const std::size_t punto = opciones_.desde.find('.');
    forms::Control* c = punto == std::string::npos || opciones_.desde.substr(0, punto) != principal.Name()
                            ? nullptr
                            : principal.FindControl(opciones_.desde.substr(punto + 1));
    if (c == nullptr) falla_("the main window " + principal.Name() + " has no action " + opciones_.desde);
    salida_("WINDOW " + principal.Name() + " \"" + Mostrado(principal.Caption(), 60) +
            "\", the main window: the crawl explores what " + opciones_.desde + " opens");
    cola_.push_back(Visita{false, {Paso{principal.Name(), c->Name(), c->Index()}}, "", {}, 0});
  } else {
    const std::vector<Paso> acciones = Acciones(principal, true);
    salida_("WINDOW " + principal.Name() + " \"" + Mostrado(principal.Caption(), 60) + "\", the main window: " +
            std::to_string(Campos(principal).size()) + " fields, " + std::to_string(acciones.size()) + " actions");
    Visita campos{true, {}, principal.Name(), {}, 0};
    AgregaCampos(principal, campos);
    if (!campos.trabajos.empty()) cola_.push_back(std::move(campos));
    for (const Paso& a : acciones) cola_.push_back(Visita{false, {a}, "", {}, 0});
  }

  while (!cola_.empty()) {
    if (visitas_ >= kVisitas) {
      cotaAlcanzada_ = true;
      break;
    }
    Visita visita = std::move(cola_.front());
    cola_.pop_front();
    visita_ = &visita;
    HazVisita(visita);
    visita_ = nullptr;
    CierraSobrantes();
  }

  // What was found, against the known list.
  std::vector<std::string> nuevos;
  for (const auto& [linea, _] : hallazgos_) {
    const bool conocido = conocidos.count(linea) != 0;
    salida_(std::string(conocido ? "FINDING known: " : "FINDING new: ") + linea);
    if (!conocido) nuevos.push_back(linea);
  }
  // A known line of a field typed into here, or of an action (the first part answers for those),
  // that the crawl did not find again.
  for (const std::string& c : conocidos) {
    const std::size_t blanco = c.find(' ');
    const std::string donde = c.substr(0, blanco);
    const bool accion = blanco != std::string::npos && c.compare(blanco, 3, " - ") == 0;
    bool mia = accion ? opciones_.parte == 1 : DeEstaParte(donde);
    // A crawl from one action answers only for the windows it reached.
    if (!opciones_.desde.empty()) mia = mia && estados_.count(donde.substr(0, donde.find('.'))) != 0;
    if (mia && hallazgos_.count(c) == 0) salida_("NO LONGER SEEN (the line can go): " + c);
  }
  std::string sinLector;
  for (const std::string& ext : sinLector_) sinLector += " " + (ext.empty() ? std::string("(none)") : ext);
  if (!sinLector.empty()) salida_("NOTE files made or changed of kinds the crawl reads back with no reader:" + sinLector);
  std::set<std::string> ventanas;
  for (const auto& [v, n] : estados_) ventanas.insert(v);
  salida_("CRAWL part " + std::to_string(opciones_.parte) + " of " + std::to_string(opciones_.partes) + ": " +
          std::to_string(ventanas.size()) + " windows in " + std::to_string(formas_.size()) + " states, " +
          std::to_string(camposHechos_.size()) + " fields (" + std::to_string(camposParte_) + " typed into here), " +
          std::to_string(test::ValoresHostiles().size()) + " values, " +
          std::to_string(tecleados_) + " values typed (" + std::to_string(omitidos_) + " left out), " +
          std::to_string(camposNumero_) + " number fields (" + std::to_string(celdas_) + " cells of grids), " +
          std::to_string(comprobados_) +
          " values checked for what their field kept, " + std::to_string(sobreSeleccion_) +
          " typed over a selection (" + std::to_string(clics_) + " entered by a click), " + std::to_string(primerClic_) +
          " fields first clicked into where their window opened with the focus, " + std::to_string(entradasLista_) + " entered into a list, " +
          std::to_string(acciones_) + " actions tried, " + std::to_string(visitas_) + " visits, " +
          std::to_string(cajas_) + " boxes, " + std::to_string(dialogos_) + " dialogs (" +
          std::to_string(dialogosFallidos_) + " failed on purpose, " + std::to_string(guardados_) +
          " saves answered with a name without extension); " +
          std::to_string(hallazgos_.size()) + " findings, " + std::to_string(nuevos.size()) + " not known" +
          (cotaAlcanzada_ ? "; the bound of " + std::to_string(kVisitas) + " visits ended it" : ""));
  if (!nuevos.empty())
    falla_(std::to_string(nuevos.size()) + " finding(s) that " + opciones_.conocidos + " does not list, the first: " +
           nuevos.front());
}

void Rastreador::HazVisita(Visita& visita) {
  using forms::Form;
  const std::clock_t inicio = std::clock();
  struct Cuenta {
    const std::clock_t inicio;
    const Visita& visita;
    const std::function<void(const std::string&)>& salida;
    ~Cuenta() {
      const double segundos = static_cast<double>(std::clock() - inicio) / CLOCKS_PER_SEC;
      if (!Detalle() || segundos < 0.2) return;
      std::string camino;
      for (const Paso& p : visita.camino) camino += " > " + p.Texto();
      salida("  SLOW " + std::to_string(segundos) + " s" + camino + (visita.teclea ? " typing" : ""));
    }
  } cuenta{inicio, visita, salida_};
  ++visitas_;
  if (!visita.teclea) ++acciones_;
  pos_ = 0;
  trabajado_ = false;
  perdido_ = false;
  contexto_ = Contexto{};
  Form* principal = principal_;
  if (!Abierta(*principal)) falla_("the crawl has lost the main window");
  Sigue(*principal);
  // Steps left in a window the path showed modelessly, which stays once its handler returned.
  while (!perdido_ && pos_ < visita.camino.size()) {
    Form* sinModal = SinModal(visita.camino[pos_].ventana);
    if (sinModal == nullptr) break;
    const std::size_t antes = pos_;
    Sigue(*sinModal);
    if (pos_ == antes) break;
  }
  if (!perdido_ && !trabajado_ && pos_ == visita.camino.size()) {
    // No modal window took the work: a window the path showed modelessly, else the main window.
    Form* ventana = SinModal();
    if (ventana == nullptr) ventana = principal;
    trabajado_ = true;
    Trabaja(*ventana);
  }
  RevisaInstrumentos();
  RevisaFicheros();
}

// Takes the steps of the path that belong to this window, while it is open.
void Rastreador::Sigue(forms::Form& ventana) {
  while (visita_ != nullptr && !perdido_ && pos_ < visita_->camino.size() && visita_->camino[pos_].ventana == ventana.Name() &&
         Abierta(ventana)) {
    const Paso paso = visita_->camino[pos_++];
    Ejecuta(ventana, paso);
  }
}

forms::Form* Rastreador::SinModal(const std::string& nombre) const {
  forms::Form* hallada = nullptr;
  for (forms::Form* f : forms::LoadedForms())
    if (f != principal_ && Abierta(*f) && !f->IsModal() && (nombre.empty() || f->Name() == nombre)) hallada = f;
  return hallada;
}

void Rastreador::Eventos() {
  if (visita_ == nullptr || perdido_ || enEventos_ || (trabajado_ && pos_ == visita_->camino.size())) return;
  forms::Form* ventana = SinModal(pos_ < visita_->camino.size() ? visita_->camino[pos_].ventana : "");
  if (ventana == nullptr) return;
  enEventos_ = true;
  Sigue(*ventana);
  if (!perdido_ && !trabajado_ && pos_ == visita_->camino.size() && Abierta(*ventana)) {
    trabajado_ = true;
    Trabaja(*ventana);
  }
  enEventos_ = false;
}

void Rastreador::Modal(forms::Form& ventana) {
  Sigue(ventana);
  if (visita_ != nullptr && !perdido_ && !trabajado_ && pos_ == visita_->camino.size() && Abierta(ventana)) {
    trabajado_ = true;
    Trabaja(ventana);
  }
  Cierra(ventana);
}

void Rastreador::Ejecuta(forms::Form& ventana, const Paso& paso) {
  using forms::Operator;
  if (paso.control == kCajaCierre) {
    contexto_ = Contexto{ventana.Name(), kCajaCierre, "-"};
    if (Detalle()) salida_("  STEP " + paso.Texto());
    if (!Protegido([&] { Operator::CloseBox(ventana); })) perdido_ = true;
    return;
  }
  forms::Control* c = ventana.FindControl(paso.control, paso.indice);
  if (c == nullptr || !c->Usable()) {
    perdido_ = true;
    return;
  }
  contexto_ = Contexto{ventana.Name(), c->FullName(), "-"};
  if (Detalle()) salida_("  STEP " + paso.Texto());
  if (paso.rellena) Rellena(ventana);
  if (!Abierta(ventana) || !c->Usable()) {
    perdido_ = true;
    return;
  }
  contexto_ = Contexto{ventana.Name(), c->FullName(), "-"};
  // The dialogs of this step pick its file; a step taken in a window this one opened has its own.
  const bool enPaso = enPaso_;
  const int archivo = archivo_, dialogos = dialogosPaso_;
  const bool dialogo = dialogoPaso_, fallaDialogo = fallaDialogo_;
  enPaso_ = true;
  archivo_ = paso.archivo;
  dialogosPaso_ = 0;
  dialogoPaso_ = false;
  fallaDialogo_ = paso.dialogoFalla;
  const long cajasAntes = cajas_, fallidosAntes = dialogosFallidos_;
  const Contexto contexto = contexto_;
  const bool hecho = Protegido([&] {
    if (paso.entrada >= 0) Operator::Select(*c, paso.entrada);
    else if (c->kind() == forms::Kind::Menu) Operator::ChooseMenu(static_cast<forms::Menu&>(*c));
    else Operator::Click(*c);
  });
  // A dialog that could not open is no Cancel: the operator who saw nothing happen would take the
  // file as saved, or chosen.
  if (dialogosFallidos_ > fallidosAntes && cajas_ == cajasAntes) {
    contexto_ = contexto;
    Anota("a file dialog that failed was taken for a Cancel: no box said so");
  }
  enPaso_ = enPaso;
  archivo_ = archivo;
  dialogosPaso_ = dialogos;
  dialogoPaso_ = dialogo;
  fallaDialogo_ = fallaDialogo;
  if (!hecho) perdido_ = true;
}

// What an operator fills in before pressing OK on a window opened new: a value that is both a
// number and a name in each empty field, the first entry of each list with none picked.
void Rastreador::Rellena(forms::Form& ventana) {
  for (forms::Control* c : ventana.Controls()) {
    if (!Abierta(ventana) || !c->Usable()) continue;
    if (c->kind() == forms::Kind::ComboBox && static_cast<forms::ComboBox*>(c)->Style() == forms::vbComboDropdownList) {
      auto* lista = static_cast<forms::ComboBox*>(c);
      if (lista->ListIndex() < 0 && lista->ListCount() > 0) Protegido([&] { forms::Operator::Select(*c, 0); });
      continue;
    }
    if (EsCampo(*c) && c->Text().empty()) Protegido([&] { forms::Operator::SetText(*c, "1"); });
  }
}

void Rastreador::Trabaja(forms::Form& ventana) {
  if (visita_->teclea) Teclea(ventana);
  else Registra(ventana);
}

// A window reached by exploring: a state not seen before gets its fields typed into and its
// actions explored.
void Rastreador::Registra(forms::Form& ventana) {
  const bool principal = &ventana == principal_;
  if (principal && !opciones_.desde.empty()) return;
  if (!formas_.insert(Forma(ventana)).second) return;
  int& estados = estados_[ventana.Name()];
  if (estados >= (principal ? kEstadosPrincipal : kEstadosVentana)) return;
  ++estados;
  const std::vector<forms::Control*> campos = Campos(ventana);
  const std::vector<Paso> acciones = Acciones(ventana, principal);
  // A window just opened, by an action of another one: the field it gave the focus to.
  if (!principal && !visita_->camino.empty() && visita_->camino.back().ventana != ventana.Name()) PrimerClic(ventana);
  std::string camino;
  for (const Paso& p : visita_->camino) camino += (camino.empty() ? "" : " > ") + p.Texto();
  salida_("WINDOW " + ventana.Name() + " \"" + Mostrado(ventana.Caption(), 60) + "\" by " + camino + ": " +
          std::to_string(campos.size()) + " fields, " + std::to_string(acciones.size()) + " actions");
  RevisaTeclas(ventana);
  Visita tecleo{true, visita_->camino, ventana.Name(), {}, 0};
  AgregaCampos(ventana, tecleo);
  // Typed into next, while what the program holds in memory (the equipment a configuration editor
  // made current, which the crawl does not put back) is still what showed the window this way.
  if (!tecleo.trabajos.empty()) cola_.push_front(std::move(tecleo));
  if (visita_->camino.size() >= kProfundidad) return;
  for (const Paso& a : acciones) {
    Visita explora{false, visita_->camino, "", {}, 0};
    explora.camino.push_back(a);
    cola_.push_back(std::move(explora));
  }
}

namespace {

// The windows whose design gives Enter or Esc another use than OK and CANCEL, and which key:
// the RAVUN and BENTRA parameters have no default button; the gain table's grid takes both keys
// for its editing; the path editor's CANCEL answers no Esc, unlike the other editors'; the cut
// list's "Add -->" is its default button, as the frequency list's is while its box has the focus.
struct TeclasPropias {
  const char* ventana;
  bool intro, esc;
};
constexpr TeclasPropias kTeclasPropias[] = {
    {"frmRAVUN", true, false}, {"frmBENTRA", true, false}, {"frmGanancia", true, true},
    {"frmDirector", false, true}, {"frmCortes", true, false},
};

// A button's caption as its name is read: without the "&" of its access key, in capitals.
std::string Rotulo(const forms::Control& c) {
  std::string r;
  for (char ch : c.Caption())
    if (ch != '&') r += ch;
  return text::UCase(text::Trim(r));
}

}  // namespace

void Rastreador::RevisaTeclas(forms::Form& ventana) {
  forms::CommandButton* ok = nullptr;
  forms::CommandButton* cancelar = nullptr;
  for (forms::Control* c : ventana.Controls()) {
    if (c->kind() != forms::Kind::CommandButton) continue;
    const std::string r = Rotulo(*c);
    if ((r == "OK" || r == "ACEPTAR") && ok == nullptr) ok = static_cast<forms::CommandButton*>(c);
    if ((r == "CANCEL" || r == "CANCELAR") && cancelar == nullptr) cancelar = static_cast<forms::CommandButton*>(c);
  }
  if (ok == nullptr || cancelar == nullptr) return;
  const TeclasPropias* propias = nullptr;
  for (const TeclasPropias& t : kTeclasPropias)
    if (ventana.Name() == t.ventana) propias = &t;
  auto nombre = [](const forms::CommandButton* b) { return b == nullptr ? std::string("no button") : b->FullName(); };
  if (!(propias != nullptr && propias->intro) && ventana.DefaultButton() != ok)
    Anota({ventana.Name(), ok->FullName(), "-"}, "Enter presses " + nombre(ventana.DefaultButton()) + ", not OK");
  if (!(propias != nullptr && propias->esc)) {
    if (cancelar->Usable() && ventana.CancelButton() != cancelar)
      Anota({ventana.Name(), cancelar->FullName(), "-"}, "Esc presses " + nombre(ventana.CancelButton()) + ", not CANCEL");
    if (!cancelar->Usable() && ventana.CancelButton() == cancelar)
      Anota({ventana.Name(), cancelar->FullName(), "-"}, "Esc is kept by a CANCEL that cannot be pressed");
  }
}

// Whether a field ("frmX.txtY(2)") is typed into in this part: FNV-1a of its name, the same part
// in every build.
bool Rastreador::DeEstaParte(const std::string& campo) const {
  std::uint32_t h = 2166136261u;
  for (unsigned char b : campo) h = (h ^ b) * 16777619u;
  return static_cast<int>(h % static_cast<std::uint32_t>(opciones_.partes)) == opciones_.parte - 1;
}

// The fields of a window not met before, each value into each: those of this part. The fields are
// shared out among the parts by their names, so that each is typed into in one part, whatever
// path reaches it.
void Rastreador::AgregaCampos(forms::Form& ventana, Visita& tecleo) {
  for (forms::Control* c : Campos(ventana)) {
    const std::string nombre = ventana.Name() + "." + c->FullName();
    if (!camposHechos_.insert(nombre).second || !DeEstaParte(nombre)) continue;
    ++camposParte_;
    const Clase clase = Clasifica(*c);
    clases_[nombre] = clase;
    if (clase != Clase::Texto && DeLista(ventana, *c)) deLista_.insert(nombre);
    if (Detalle())
      salida_("  FIELD " + nombre + (clase == Clase::Texto ? " text" : clase == Clase::Entero ? " whole" : " decimal") +
              (deLista_.count(nombre) != 0 ? ", feeds a list" : ""));
    const std::size_t valores = test::ValoresHostiles().size() + (clase == Clase::Texto ? 0 : std::size(kSobreSeleccion));
    if (clase != Clase::Texto) ++camposNumero_;
    for (std::size_t k = 0; k < valores; ++k) tecleo.trabajos.push_back({c->Name(), c->Index(), k});
  }
  // Each cell of a grid the operator edits is a field of its own, of the kind of the edit box the
  // grid opens on it.
  for (forms::Control* c : ventana.Controls()) {
    if (!c->Usable()) continue;
    for (const auto& [fila, columna] : Celdas(*c)) {
      const Trabajo celda{c->Name(), c->Index(), 0, fila, columna};
      const std::string nombre = ventana.Name() + "." + NombreCampo(*c, celda);
      if (!camposHechos_.insert(nombre).second || !DeEstaParte(nombre)) continue;
      ++camposParte_;
      ++celdas_;
      const Clase clase = ClasificaCelda(ventana, static_cast<forms::FlexGrid&>(*c), fila, columna);
      if (!Abierta(ventana)) return;
      clases_[nombre] = clase;
      if (Detalle())
        salida_("  FIELD " + nombre + (clase == Clase::Texto ? " text" : clase == Clase::Entero ? " whole" : " decimal") +
                ", a cell");
      const std::size_t valores = test::ValoresHostiles().size() + (clase == Clase::Texto ? 0 : std::size(kSobreSeleccion));
      if (clase != Clase::Texto) ++camposNumero_;
      for (std::size_t k = 0; k < valores; ++k) tecleo.trabajos.push_back({c->Name(), c->Index(), k, fila, columna});
    }
  }
}

namespace {

bool CajaDeRango(const forms::MessageBoxRequest& c) {
  return c.prompt.rfind("El rango válido de ", 0) == 0 || c.prompt.rfind("The correct range of ", 0) == 0;
}

bool CajaNoNumero(const forms::MessageBoxRequest& c) {
  const std::string linea = c.prompt.substr(0, c.prompt.find('\r'));
  return linea.find(" no es un número") != std::string::npos || linea.find(" is not a number") != std::string::npos;
}

// Whether a field's text stands for a value: the value's text within half a unit of its last
// decimal (a field writes a value back with the decimals it shows).
bool Muestra(const std::string& texto, double valor) {
  const std::optional<double> leido = text::ParseDecimal(texto);
  if (!leido) return false;
  const std::size_t punto = texto.find('.');
  const int decimales = punto == std::string::npos ? 0 : static_cast<int>(texto.size() - punto - 1);
  return std::abs(*leido - valor) <= 0.5 * std::pow(10.0, -decimales) * (1 + 1e-9) + std::abs(valor) * 1e-15;
}

}  // namespace

// Each value into each field of the visit, and the accept button; the field is put back as it
// was while the window stays open. A value the window takes closes it: the visit goes on from
// the next value in a visit of its own.
void Rastreador::Teclea(forms::Form& ventana) {
  using forms::Operator;
  using forms::Kind;
  using forms::Control;
  Visita& v = *visita_;
  if (ventana.Name() != v.ventana) return;
  const bool modal = ventana.IsModal();
  const std::size_t hostiles = test::ValoresHostiles().size();
  while (v.siguiente < v.trabajos.size()) {
    const Trabajo t = v.trabajos[v.siguiente++];
    const bool sobreSeleccion = t.valor >= hostiles;
    const test::ValorHostil valor = sobreSeleccion
                                        ? test::ValorHostil{"typed over the selection", kSobreSeleccion[t.valor - hostiles]}
                                        : test::ValoresHostiles()[t.valor];
    const std::string nombreValor = sobreSeleccion ? "<" + valor.texto + " typed over the selection>" : NombreValor(valor);
    auto campo = [&]() -> Control* {
      Control* c = ventana.FindControl(t.control, t.indice);
      return c != nullptr && c->Usable() ? c : nullptr;
    };
    Control* c = campo();
    if (c == nullptr) {
      ++omitidos_;
      continue;
    }
    const std::string nombreCampo = NombreCampo(*c, t);
    contexto_ = Contexto{ventana.Name(), nombreCampo, nombreValor};
    if (lentos_.count(ventana.Name() + "." + nombreCampo + " " + nombreValor) != 0) {
      Anota(kLento);
      ++omitidos_;
      continue;
    }
    const auto conocida = clases_.find(ventana.Name() + "." + nombreCampo);
    const Clase clase = conocida == clases_.end() ? Clase::Texto : conocida->second;
    const std::clock_t inicio = std::clock();
    const std::string original =
        t.fila >= 0 && c->kind() == Kind::FlexGrid ? static_cast<forms::FlexGrid*>(c)->TextMatrix(t.fila, t.columna) : c->Text();
    forms::CommandButton* aceptar = modal ? Aceptar(ventana) : nullptr;
    if (aceptar != nullptr && !aceptar->Usable()) aceptar = nullptr;
    // Where the focus goes when a number field is left: the accept button, else another control
    // of the window (a window of a single field and check boxes, the jog window).
    Control* fuera = aceptar;
    if (fuera == nullptr && modal)
      for (Control* k : ventana.Controls())
        if (k != c && k->Usable() && k->Focusable() && k->kind() != Kind::Menu &&
            (fuera == nullptr || (k->kind() == Kind::CommandButton && fuera->kind() != Kind::CommandButton)))
          fuera = k;
    if (t.fila >= 0) {
      if (c->kind() != Kind::FlexGrid) {
        ++omitidos_;
        continue;
      }
      TecleaCelda(ventana, static_cast<forms::FlexGrid&>(*c), t, clase, valor.texto, sobreSeleccion, aceptar);
    } else if (sobreSeleccion) {
      if (fuera != nullptr) TecleaSobreSeleccion(ventana, *c, clase, valor.texto, *fuera);
      else ++omitidos_;
    } else {
      bool puesto = false;
      if (deLista_.count(ventana.Name() + "." + c->FullName()) != 0) {
        // Entered into its list: what the list gained is the value typed, or nothing.
        cajasValor_.clear();
        ++entradasLista_;
        const std::optional<double> numero = test::ValorDe(test::Decimales(), valor.texto);
        for (const std::string& entrada : EntraEnLista(ventana, *c, valor.texto)) {
          const std::string cita = "\"" + Mostrado(entrada, 60) + "\"";
          if (!numero) Anota("Enter put " + cita + " in the list for a text that is no number");
          else if (!Muestra(entrada, *numero)) Anota("Enter put " + cita + " in the list for the number typed");
        }
        const bool noNumero = !numero && !valor.texto.empty();
        for (const forms::MessageBoxRequest& k : cajasValor_)
          if (noNumero && CajaDeRango(k))
            Anota("a range box for a text that is no number: \"" + k.title + "\" " + Mostrado(k.prompt));
        if (!Abierta(ventana) || (c = campo()) == nullptr) {
          if (v.siguiente <= v.trabajos.size()) cola_.push_front(Visita{true, v.camino, v.ventana, v.trabajos, v.siguiente});
          v.siguiente = v.trabajos.size();
          return;
        }
      }
      Protegido([&] {
        Operator::SetText(*c, valor.texto);
        // A paste whose focus move a box interrupted is lost: the operator pastes again.
        if (c->Text() != valor.texto && !c->HasFocus()) Operator::SetText(*c, valor.texto);
        puesto = true;
      });
      if (!puesto || !Abierta(ventana) || (c = campo()) == nullptr) {
        ++omitidos_;
        continue;
      }
      ++tecleados_;
      if (Detalle()) salida_("  TYPE " + ventana.Name() + "." + c->FullName() + " " + nombreValor);
      if (fuera != nullptr && clase != Clase::Texto) {
        // The field left first, so that what its check kept can be read; then the accept button
        // pressed, unless the field took the focus back or a box came between (the click is lost).
        // What the field holds is what was pasted, unless it holds fewer characters: such a text
        // is not the table's, and what the field kept of it is not checked.
        const bool entero = c->Text() == valor.texto;
        cajasValor_.clear();
        Protegido([&] { Operator::Focus(*fuera); });
        const std::vector<forms::MessageBoxRequest> alSalir = cajasValor_;
        if (entero && Abierta(ventana))
          if (Control* d = campo()) CompruebaValor(clase, valor.texto, original, d->Text(), alSalir);
        if (aceptar == nullptr) {
          if (Abierta(ventana)) Protegido([&] { Operator::Type(ventana, "\r"); });
        } else if (Abierta(ventana) && alSalir.empty() && aceptar->Usable() && aceptar->HasFocus()) {
          Protegido([&] { Operator::Click(*aceptar); });
        }
      } else if (aceptar != nullptr) {
        // A text field left first too: a field that checks a number without filtering its keys
        // gives a text that is no number the box that says so, never a range box it satisfies.
        cajasValor_.clear();
        Protegido([&] { Operator::Focus(*aceptar); });
        const std::vector<forms::MessageBoxRequest> alSalir = cajasValor_;
        if (!valor.texto.empty() && !test::ValorDe(test::Decimales(), valor.texto))
          for (const forms::MessageBoxRequest& k : alSalir)
            if (CajaDeRango(k))
              Anota("a range box for a text that is no number: \"" + k.title + "\" " + Mostrado(k.prompt));
        if (Abierta(ventana) && alSalir.empty() && aceptar->Usable() && aceptar->HasFocus())
          Protegido([&] { Operator::Click(*aceptar); });
      } else {
        Protegido([&] { Operator::Type(ventana, "\r\t"); });
      }
    }
    const double segundos = static_cast<double>(std::clock() - inicio) / CLOCKS_PER_SEC;
    if (segundos > kSegundosLento) Anota(kLento);
    if (Detalle() && segundos > 0.5)
      salida_("  SLOW " + std::to_string(segundos) + " s typing " + ventana.Name() + "." + contexto_.control + " " + nombreValor);
    RevisaInstrumentos();
    if (!Abierta(ventana)) {
      if (v.siguiente < v.trabajos.size()) cola_.push_front(Visita{true, v.camino, v.ventana, v.trabajos, v.siguiente});
      v.siguiente = v.trabajos.size();
      return;
    }
    RevisaFicheros();
    if (Control* d = campo()) {
      if (t.fila >= 0) {
        auto& rejilla = static_cast<forms::FlexGrid&>(*d);
        if (rejilla.TextMatrix(t.fila, t.columna) != original) PegaEnCelda(ventana, rejilla, t.fila, t.columna, original);
      } else {
        Protegido([&] {
          Operator::SetText(*d, original);
          if (!modal) Operator::Type(ventana, "\r");
        });
      }
      RevisaInstrumentos();
      RevisaFicheros();
    }
  }
}

std::string Rastreador::NombreCampo(const forms::Control& campo, const Trabajo& t) {
  if (t.fila < 0) return campo.FullName();
  return campo.FullName() + "(" + std::to_string(t.fila) + "," + std::to_string(t.columna) + ")";
}

std::vector<std::pair<int, int>> Rastreador::Celdas(const forms::Control& campo) {
  std::vector<std::pair<int, int>> celdas;
  if (campo.kind() != forms::Kind::FlexGrid || (!campo.OnKeyPress && !campo.OnDblClick)) return celdas;
  const auto& rejilla = static_cast<const forms::FlexGrid&>(campo);
  for (int fila = rejilla.FixedRows(); fila < rejilla.Rows(); ++fila)
    for (int columna = rejilla.FixedCols(); columna < rejilla.Cols(); ++columna) celdas.emplace_back(fila, columna);
  return celdas;
}

forms::Control* Rastreador::AbreCelda(forms::Form& ventana, forms::FlexGrid& rejilla, int fila, int columna) {
  const bool hecho = Protegido([&] {
    forms::Operator::ClickCell(rejilla, fila, columna);
    forms::Operator::DoubleClick(rejilla);
  });
  if (!hecho || !Abierta(ventana)) return nullptr;
  forms::Control* edicion = ventana.ActiveControl();
  return edicion != nullptr && edicion != &rejilla && EsCampo(*edicion) ? edicion : nullptr;
}

bool Rastreador::PegaEnCelda(forms::Form& ventana, forms::FlexGrid& rejilla, int fila, int columna,
                             const std::string& texto) {
  forms::Control* edicion = AbreCelda(ventana, rejilla, fila, columna);
  if (edicion == nullptr) return false;
  return Protegido([&] {
    forms::Operator::SetText(*edicion, texto);
    if (edicion->HasFocus()) forms::Operator::Type(ventana, "\r");
  });
}

Rastreador::Clase Rastreador::ClasificaCelda(forms::Form& ventana, forms::FlexGrid& rejilla, int fila, int columna) {
  forms::Control* edicion = AbreCelda(ventana, rejilla, fila, columna);
  if (edicion == nullptr) return Clase::Texto;
  const Clase clase = Clasifica(*edicion);
  // The edit opened with the cell's text: Enter leaves it as it was.
  if (Abierta(ventana) && edicion->HasFocus()) Protegido([&] { forms::Operator::Type(ventana, "\r"); });
  return clase;
}

void Rastreador::TecleaCelda(forms::Form& ventana, forms::FlexGrid& rejilla, const Trabajo& t, Clase clase,
                             const std::string& tecleado, bool sobreSeleccion, forms::CommandButton* aceptar) {
  using forms::Operator;
  const std::string original = rejilla.TextMatrix(t.fila, t.columna);
  cajasValor_.clear();
  if (sobreSeleccion) {
    // The cell selected and the keys typed on it: the first opens the edit, Enter leaves it.
    ++sobreSeleccion_;
    if (!Protegido([&] {
          Operator::ClickCell(rejilla, t.fila, t.columna);
          Operator::Type(rejilla, tecleado + "\r");
        }))
      return;
  } else {
    if (!PegaEnCelda(ventana, rejilla, t.fila, t.columna, tecleado)) {
      ++omitidos_;
      return;
    }
    ++tecleados_;
  }
  if (Detalle())
    salida_("  TYPE " + ventana.Name() + "." + contexto_.control + " " + contexto_.valor + " into the cell");
  if (!Abierta(ventana)) return;
  const std::string queda = rejilla.TextMatrix(t.fila, t.columna);
  const std::string esperado = clase == Clase::Entero ? "5" : ".5";
  std::optional<double> numero;
  if (sobreSeleccion) {
    ++comprobados_;
    numero = clase == Clase::Entero ? 5 : 0.5;
    if (cajasValor_.empty() && queda != esperado)
      Anota("typing \"" + tecleado + "\" over the selected cell \"" + Mostrado(original, 40) + "\" left \"" +
            Mostrado(queda, 40) + "\", not \"" + esperado + "\"");
  } else {
    CompruebaValor(clase, tecleado, original, queda, cajasValor_);
    if (clase == Clase::Entero) {
      if (const std::optional<long> v = test::ValorDe(test::Enteros(), tecleado)) numero = static_cast<double>(*v);
    } else if (clase == Clase::Decimal) {
      numero = test::ValorDe(test::Decimales(), tecleado);
    }
  }
  // The window's accept button reads the cell: a number is never called no number, a text that is
  // no number gets the box that says so, never a range box.
  if (aceptar == nullptr || !Abierta(ventana) || !aceptar->Usable() || clase == Clase::Texto) return;
  cajasValor_.clear();
  Protegido([&] { Operator::Click(*aceptar); });
  // Only what the cell holds as it should is judged: a cell that kept something else was found above.
  const bool comoDebe = queda == (sobreSeleccion ? esperado : tecleado);
  const bool noNumero = !numero && !tecleado.empty() && comoDebe;
  for (const forms::MessageBoxRequest& k : cajasValor_) {
    if (numero && comoDebe && CajaNoNumero(k))
      Anota("the accept button called the number in the cell no number: \"" + k.title + "\" " + Mostrado(k.prompt));
    if (noNumero && CajaDeRango(k))
      Anota("a range box for a text that is no number: \"" + k.title + "\" " + Mostrado(k.prompt));
  }
  if (noNumero && cajasValor_.empty() && !Abierta(ventana))
    Anota("the accept button took a cell that holds no number without a word");
}

Rastreador::Clase Rastreador::Clasifica(forms::Control& campo) {
  if (campo.kind() != forms::Kind::TextBox || !campo.OnKeyPress) return Clase::Texto;
  auto& caja = static_cast<forms::TextBox&>(campo);
  const test::TeclasTomadas t = test::TeclasQueToma(caja, [&](int& k) {
    const auto filtro = campo.OnKeyPress;
    Protegido([&] { filtro(k); });
  });
  if (!t.Numero()) return Clase::Texto;
  // A field that shows a point holds decimals, whatever its filter does with one more.
  return t.punto || caja.Text().find('.') != std::string::npos ? Clase::Decimal : Clase::Entero;
}


void Rastreador::CompruebaValor(Clase clase, const std::string& tecleado, const std::string& original,
                                const std::string& queda, const std::vector<forms::MessageBoxRequest>& cajas) {
  ++comprobados_;
  std::optional<double> valor;
  if (clase == Clase::Entero) {
    if (const std::optional<long> v = test::ValorDe(test::Enteros(), tecleado)) valor = static_cast<double>(*v);
  } else {
    valor = test::ValorDe(test::Decimales(), tecleado);
  }
  // A number with decimals in a whole field is out of its range as the title says; nothing is
  // out of every range.
  const bool noNumero = !valor && !tecleado.empty() && !(clase == Clase::Entero && text::ParseDecimal(tecleado));
  for (const forms::MessageBoxRequest& c : cajas)
    if (noNumero && CajaDeRango(c))
      Anota("a range box for a text that is no number: \"" + c.title + "\" " + Mostrado(c.prompt));
  const std::string cita = "\"" + Mostrado(queda, 60) + "\"";
  if (cajas.empty()) {
    if (queda == tecleado) return;
    if (!queda.empty() && !text::ParseDecimal(queda)) Anota("the field wrote back " + cita + ", which its own check refuses");
    else if (noNumero) Anota("the field turned a text that is no number into " + cita + " without a word");
    else if (valor && !Muestra(queda, *valor)) Anota("the field kept " + cita + " for the number typed");
    return;
  }
  if (!queda.empty() && queda != original && !text::ParseDecimal(queda))
    Anota("after its box the field holds " + cita + ", which its kind refuses");
}

void Rastreador::PrimerClic(forms::Form& ventana) {
  forms::Control* c = ventana.ActiveControl();
  if (c == nullptr || c->kind() != forms::Kind::TextBox || !EsCampo(*c) || !c->Usable()) return;
  auto& caja = static_cast<forms::TextBox&>(*c);
  const std::string original = caja.Text();
  // A field whose GotFocus selected its whole text, as a number field's does.
  if (original.empty() || caja.SelStart() != 0 || caja.SelLength() != static_cast<int>(original.size())) return;
  const std::string nombre = ventana.Name() + "." + caja.FullName();
  if (!primerosClics_.insert(nombre).second || !DeEstaParte(nombre)) return;
  if (Detalle()) salida_("  OPENS WITH THE FOCUS IN " + nombre + " \"" + Mostrado(original, 40) + "\"");
  contexto_ = Contexto{ventana.Name(), caja.FullName(), "<first click>"};
  if (!Protegido([&] { forms::Operator::Click(caja); }) || !caja.HasFocus()) return;
  ++primerClic_;
  const std::size_t desde = static_cast<std::size_t>(caja.SelStart()), largo = static_cast<std::size_t>(caja.SelLength());
  if (caja.Text() == original && (desde != 0 || largo != original.size()))
    Anota("the first click into the field, which had the focus as its window opened, holding \"" + Mostrado(original, 40) +
          "\", left " +
          (largo == 0 ? "the caret at " + std::to_string(desde) : "\"" + Mostrado(caja.SelText(), 40) + "\" selected") +
          ", not its whole text selected as a click from outside does");
}

void Rastreador::TecleaSobreSeleccion(forms::Form& ventana, forms::Control& campo, Clase clase, const std::string& teclas,
                                      forms::Control& fuera) {
  using forms::Operator;
  if (campo.kind() != forms::Kind::TextBox) return;
  auto& caja = static_cast<forms::TextBox&>(campo);
  ++sobreSeleccion_;
  if (Detalle()) salida_("  TYPE " + ventana.Name() + "." + campo.FullName() + " " + teclas + " over the selection");
  // The field is entered by a mouse click, from outside it: a number field then selects its whole
  // text, as entry by Tab does, so that what is typed replaces it. (A field that keeps the focus
  // when it is left, its value refused, is typed into where it is.)
  if (caja.HasFocus()) Protegido([&] { Operator::Focus(fuera); });
  if (!Abierta(ventana) || !caja.Usable()) return;
  const std::string original = caja.Text();
  if (Detalle() && caja.HasFocus()) salida_("  KEEPS THE FOCUS " + ventana.Name() + "." + campo.FullName() + " \"" + Mostrado(original, 40) + "\"");
  if (!caja.HasFocus()) {
    if (!Protegido([&] { Operator::Click(caja); }) || !caja.HasFocus()) return;
    ++clics_;
    const std::size_t desde = static_cast<std::size_t>(caja.SelStart()), largo = static_cast<std::size_t>(caja.SelLength());
    if (caja.Text() == original && !original.empty() && (desde != 0 || largo != original.size()))
      Anota("a click into the field holding \"" + Mostrado(original, 40) + "\" left " +
            (largo == 0 ? "the caret at " + std::to_string(desde) : "\"" + Mostrado(caja.SelText(), 40) + "\" selected") +
            ", not its whole text selected as entry by Tab does");
  }
  // The whole text selected, whatever the click did, for the keys typed over it.
  caja.SetSelStart(0);
  caja.SetSelLength(static_cast<int>(caja.Text().size()));
  Protegido([&] { Operator::Type(ventana, teclas); });
  const std::string esperado = clase == Clase::Decimal ? ".5" : "5";
  if (caja.Text() != esperado)
    Anota("typing \"" + teclas + "\" over the selected \"" + Mostrado(original, 40) + "\" left \"" +
          Mostrado(caja.Text(), 40) + "\", not \"" + esperado + "\"");
  cajasValor_.clear();
  Protegido([&] { Operator::Focus(fuera); });
  if (!Abierta(ventana)) return;
  ++comprobados_;
  const double valor = clase == Clase::Decimal ? 0.5 : 5;
  // A box of the window's rules (a range, an order, a correction) may refuse the value; one that
  // says it is no number has not read it.
  for (const forms::MessageBoxRequest& c : cajasValor_)
    if (CajaNoNumero(c))
      Anota("leaving the field that holds " + text::FormatDecimal(valor) + " showed \"" + c.title + "\" " +
            Mostrado(c.prompt));
  if (cajasValor_.empty() && !Muestra(caja.Text(), valor))
    Anota("the field kept \"" + Mostrado(caja.Text(), 40) + "\" for \"" + teclas + "\" typed over its value");
}

std::vector<std::string> Rastreador::EntraEnLista(forms::Form& ventana, forms::Control& campo, const std::string& texto) {
  std::vector<std::pair<forms::ListBox*, std::vector<std::string>>> listas;
  for (forms::Control* k : ventana.Controls())
    if (k->kind() == forms::Kind::ListBox) {
      auto* l = static_cast<forms::ListBox*>(k);
      listas.emplace_back(l, l->Items());
    }
  std::vector<std::string> nuevas;
  bool puesto = false;
  Protegido([&] {
    forms::Operator::SetText(campo, texto);
    puesto = campo.HasFocus();
  });
  if (!puesto) return nuevas;
  Protegido([&] { forms::Operator::Type(ventana, "\r"); });
  if (!Abierta(ventana)) return nuevas;
  for (auto& [lista, antes] : listas) {
    const std::vector<std::string> ahora = lista->Items();
    if (ahora == antes) continue;
    std::multiset<std::string> previos(antes.begin(), antes.end());
    for (const std::string& entrada : ahora) {
      auto it = previos.find(entrada);
      if (it != previos.end()) previos.erase(it);
      else nuevas.push_back(entrada);
    }
    while (lista->ListCount() > 0) lista->RemoveItem(0);
    for (const std::string& entrada : antes) lista->AddItem(entrada);
  }
  return nuevas;
}

bool Rastreador::DeLista(forms::Form& ventana, forms::Control& campo) {
  forms::CommandButton* aceptar = ventana.IsModal() ? Aceptar(ventana) : nullptr;
  const bool conLista = aceptar != nullptr &&
                        std::any_of(ventana.Controls().begin(), ventana.Controls().end(),
                                    [](const forms::Control* k) { return k->kind() == forms::Kind::ListBox && k->Usable(); });
  if (!conLista) return false;
  // Enter goes where the window sends it while the field has the focus: a window may give its
  // default to an "Add" button then, and to its OK elsewhere.
  bool enfocado = false;
  Protegido([&] {
    forms::Operator::Focus(campo);
    enfocado = campo.HasFocus();
  });
  if (!enfocado || !Abierta(ventana) || ventana.DefaultButton() == aceptar) return false;
  for (const char* prueba : {"0.5", "7"})
    for (const std::string& entrada : EntraEnLista(ventana, campo, prueba))
      if (Muestra(entrada, text::ParseDecimal(prueba).value_or(0))) return true;
  return false;
}

// Closes a window as the operator would: its cancel button, else its close box; a window that
// will not go is hidden, which ends its modal loop.
void Rastreador::Cierra(forms::Form& ventana) {
  if (!Abierta(ventana)) return;
  if (forms::CommandButton* cancelar = ventana.CancelButton(); cancelar != nullptr && cancelar->Usable())
    Protegido([&] { forms::Operator::Click(*cancelar); });
  if (Abierta(ventana) && ventana.ControlBox()) Protegido([&] { forms::Operator::CloseBox(ventana); });
  if (Abierta(ventana)) ventana.Hide();
}

void Rastreador::CierraSobrantes() {
  const std::vector<forms::Form*> cargadas = forms::LoadedForms();
  for (std::size_t i = cargadas.size(); i-- > 0;) {
    forms::Form* f = cargadas[i];
    if (f == principal_ || !f->IsLoaded()) continue;
    contexto_ = Contexto{f->Name(), "(closing)", "-"};
    Cierra(*f);
    if (f->IsLoaded()) Protegido([&] { forms::Unload(*f); });
  }
  if (forms::EventScope::Depth() == 0) forms::CollectUnloadedForms();
}

// ---------------------------------------------------------------------------------------------
// Windows as the forms layer holds them

bool Rastreador::Abierta(const forms::Form& ventana) { return ventana.IsLoaded() && ventana.Visible(); }

std::vector<forms::Control*> Rastreador::Campos(forms::Form& ventana) const {
  std::vector<forms::Control*> campos;
  for (forms::Control* c : ventana.Controls())
    if (c->Usable() && EsCampo(*c)) campos.push_back(c);
  return campos;
}

std::vector<Rastreador::Paso> Rastreador::Acciones(forms::Form& ventana, bool principal) const {
  using forms::Kind;
  std::vector<Paso> acciones;
  forms::CommandButton* aceptar = ventana.IsModal() ? Aceptar(ventana) : nullptr;
  auto paso = [&](forms::Control* c) { return Paso{ventana.Name(), c->Name(), c->Index()}; };
  for (forms::Control* c : ventana.Controls()) {
    if (Excluye(*c)) continue;
    switch (c->kind()) {
      case Kind::Menu: {
        auto* m = static_cast<forms::Menu*>(c);
        const forms::Menu* raiz = m;
        while (raiz->ParentMenu() != nullptr) raiz = raiz->ParentMenu();
        if (m->Items().empty() && !m->IsSeparator() && raiz->Visible() && m->Reachable()) acciones.push_back(paso(c));
        break;
      }
      case Kind::CommandButton:
        if (c->Usable() && c != ventana.CancelButton()) {
          acciones.push_back(paso(c));
          // The accept button also as an operator presses it on a window opened new, filled in.
          if (c == aceptar) acciones.back().rellena = true;
        }
        break;
      case Kind::OptionButton:
        if (!principal && c->Usable() && !static_cast<forms::OptionButton*>(c)->Value()) acciones.push_back(paso(c));
        break;
      case Kind::CheckBox:
        if (!principal && c->Usable()) acciones.push_back(paso(c));
        break;
      case Kind::ComboBox: {
        auto* lista = static_cast<forms::ComboBox*>(c);
        if (principal || !c->Usable() || lista->Style() != forms::vbComboDropdownList) break;
        for (int e = 0; e < std::min(lista->ListCount(), kEntradasLista); ++e) {
          if (e == lista->ListIndex()) continue;
          acciones.push_back(paso(c));
          acciones.back().entrada = e;
        }
        break;
      }
      default: break;
    }
  }
  if (!principal && !ventana.IsModal() && ventana.ControlBox()) acciones.push_back(Paso{ventana.Name(), kCajaCierre});
  return acciones;
}

// The window's accept button: the one its code names so, else its default button, else its first
// button that neither cancels nor asks for help.
forms::CommandButton* Rastreador::Aceptar(forms::Form& ventana) const {
  if (forms::Control* c = ventana.FindControl("cmdAceptar"); c != nullptr && c->kind() == forms::Kind::CommandButton)
    return static_cast<forms::CommandButton*>(c);
  if (ventana.DefaultButton() != nullptr) return ventana.DefaultButton();
  for (forms::Control* c : ventana.Controls())
    if (c->kind() == forms::Kind::CommandButton && c != ventana.CancelButton() && c->Name() != "cmdAyuda" && !Excluye(*c))
      return static_cast<forms::CommandButton*>(c);
  return nullptr;
}

// A state of a window: its name, and the fields and the controls of its actions it offers now
// (which of them, not what they hold: a list showing another entry is the same state).
std::string Rastreador::Forma(forms::Form& ventana) const {
  const bool principal = &ventana == principal_;
  std::string forma = ventana.Name() + "|";
  for (forms::Control* c : Campos(ventana)) forma += c->FullName() + ",";
  forma += "|";
  std::set<std::string> controles;
  for (const Paso& a : Acciones(ventana, principal))
    controles.insert(a.control + (a.indice >= 0 ? "(" + std::to_string(a.indice) + ")" : ""));
  for (forms::Control* c : ventana.Controls())
    if (c->kind() == forms::Kind::OptionButton && c->Usable()) controles.insert(c->FullName());
  for (const std::string& c : controles) forma += c + ",";
  return forma;
}

// ---------------------------------------------------------------------------------------------
// What the program shows

int Rastreador::Caja(const forms::MessageBoxRequest& caja) {
  ++cajas_;
  cajasValor_.push_back(caja);
  if (Detalle())
    salida_("  BOX " + contexto_.ventana + "." + contexto_.control + " " + contexto_.valor + " | " + caja.title + " | " +
            Mostrado(caja.prompt));
  if (leyendo_) {
    Anota("saved " + leido_ + ", which reads back with the box \"" + caja.title + "\": " + Mostrado(caja.prompt));
  } else {
    const std::string falla = test::FallaDeCaja(caja.prompt);
    if (!falla.empty()) Anota(falla + ": \"" + caja.title + "\" " + Mostrado(caja.prompt));
  }
  const std::vector<int> botones = BoxButtons(caja.Buttons());
  const bool guardar = text::UCase(caja.prompt).find("SAVE") != std::string::npos;
  if (guardar && std::find(botones.begin(), botones.end(), forms::vbYes) != botones.end()) return forms::vbYes;
  return DefaultBoxButton(caja);
}

forms::FileDialogAnswer Rastreador::Dialogo(const forms::FileDialogRequest& dialogo) {
  ++dialogos_;
  if (Detalle())
    salida_(std::string("  DIALOG ") + (dialogo.kind == forms::FileDialogKind::Save ? "save" : "open") + " | " + dialogo.title +
            " | " + dialogo.initDir + " | " + dialogo.fileName + " | " + dialogo.filter);
  // The first dialog of a step, of either kind: exploring the step, the same step with that dialog
  // failing is a further action, so that every place where the operator picks a file is seen to
  // say in its own words what failed when the dialog cannot open.
  if (enPaso_ && !dialogoPaso_) {
    dialogoPaso_ = true;
    if (fallaDialogo_) {
      ++dialogosFallidos_;
      throw VbError(kErrDeviceUnavailable, "Device unavailable");
    }
    if (visita_ != nullptr && !visita_->teclea && archivo_ == 0 && pos_ == visita_->camino.size()) {
      Visita otra{false, visita_->camino, "", {}, 0};
      otra.camino.back().dialogoFalla = true;
      cola_.push_back(std::move(otra));
    }
  }
  forms::FileDialogAnswer respuesta;
  respuesta.filterIndex = dialogo.filterIndex;
  const std::vector<std::string> patrones = Patrones(dialogo.filter, dialogo.filterIndex);
  if (dialogo.kind == forms::FileDialogKind::Save) {
    // The name is typed without an extension, as an operator types "LIM8510": the save must add
    // the extension of its kind, the one its filter offers first, or no list of its kind would
    // show the file (RevisaFicheros looks at what was written).
    extensionGuardado_.clear();
    if (patrones[0].rfind("*.", 0) == 0 && patrones[0].find_first_of("*?", 2) == std::string::npos)
      extensionGuardado_ = text::UCase(patrones[0].substr(1));
    ++guardados_;
    respuesta.cancelled = false;
    respuesta.files = {kCarpetaRastreo + "\\" + kNombreGuardado};
    return respuesta;
  }
  std::string carpeta = dialogo.initDir.empty() ? paths::CurDir() : dialogo.initDir;
  while (carpeta.size() > 3 && carpeta.back() == '\\') carpeta.pop_back();
  std::vector<std::string> candidatos;
  Ficheros(carpeta, patrones, 0, candidatos);
  // The first open dialog of an action picks the file its step names; exploring that step, the
  // other files the dialog offers are further actions of their own.
  int eleccion = 0;
  if (enPaso_ && dialogosPaso_++ == 0) {
    eleccion = archivo_;
    if (visita_ != nullptr && !visita_->teclea && archivo_ == 0 && pos_ == visita_->camino.size())
      for (std::size_t k = 1; k < candidatos.size(); ++k) {
        Visita otra{false, visita_->camino, "", {}, 0};
        otra.camino.back().archivo = static_cast<int>(k);
        cola_.push_back(std::move(otra));
      }
  }
  if (!candidatos.empty()) {
    respuesta.cancelled = false;
    respuesta.files = {candidatos[std::min(static_cast<std::size_t>(eleccion), candidatos.size() - 1)]};
  }
  return respuesta;
}

// The first files the patterns show in a folder, then in its folders in turn (by name, case
// ignored), as an operator browses down to them: at most kArchivos.
void Rastreador::Ficheros(const std::string& carpeta, const std::vector<std::string>& patrones, int nivel,
                          std::vector<std::string>& encontrados) {
  const std::string prefijo = carpeta + (carpeta.back() == '\\' ? "" : "\\");
  std::vector<std::string> ficheros;
  for (const std::string& p : patrones) {
    try {
      for (const std::string& f : paths::ListFiles(carpeta, p)) ficheros.push_back(f);
    } catch (const VbError&) {
    }
  }
  std::sort(ficheros.begin(), ficheros.end(), [](const std::string& a, const std::string& b) { return text::UCase(a) < text::UCase(b); });
  ficheros.erase(std::unique(ficheros.begin(), ficheros.end()), ficheros.end());
  for (const std::string& f : ficheros) {
    if (encontrados.size() >= kArchivos) return;
    encontrados.push_back(prefijo + f);
  }
  if (nivel >= 6) return;
  std::vector<std::string> carpetas;
  try {
    carpetas = paths::ListFolders(carpeta);
  } catch (const VbError&) {
  }
  for (const std::string& c : carpetas) {
    if (encontrados.size() >= kArchivos) return;
    if (c != "." && c != "..") Ficheros(prefijo + c, patrones, nivel + 1, encontrados);
  }
}

// ---------------------------------------------------------------------------------------------
// Files

// Files up to this size are kept, to be put back after each value.
constexpr std::uintmax_t kContenidoMaximo = 4 << 20;

Rastreador::Foto Rastreador::Fotografia(bool contenido) const {
  return e2e::Fotografia(raiz_, contenido ? kContenidoMaximo : 0);
}

// What the last action made or changed on disc: checked, saved files read back, then the range
// put back as it was.
// The folders of the range as they were, and the one above it, watched for any change, so that
// the range is walked only after an action that wrote something.
void Rastreador::Vigila() {
  if (avisos_ < 0) return;
  constexpr std::uint32_t kCambios = IN_CREATE | IN_DELETE | IN_MODIFY | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB |
                                     IN_CLOSE_WRITE | IN_DELETE_SELF;
  ::inotify_add_watch(avisos_, raiz_.c_str(), kCambios);
  ::inotify_add_watch(avisos_, raiz_.parent_path().c_str(), IN_CREATE | IN_MOVED_TO);
  for (const auto& [ruta, e] : inicial_)
    if (e.carpeta) ::inotify_add_watch(avisos_, ruta.c_str(), kCambios);
}

// Whether anything has changed on disc since the last look (always, without the watch).
bool Rastreador::HayCambios() {
  if (avisos_ < 0) return true;
  bool cambio = false;
  alignas(inotify_event) char bufer[16384];
  while (::read(avisos_, bufer, sizeof bufer) > 0) cambio = true;
  return cambio;
}

void Rastreador::RevisaFicheros() {
  if (!HayCambios()) return;
  const Foto ahora = Fotografia(false);
  std::vector<std::string> guardados;
  bool cambio = false;
  for (const auto& [ruta, e] : ahora) {
    auto antes = inicial_.find(ruta);
    const bool nuevo = antes == inicial_.end();
    if (!nuevo && (e.carpeta || (e.tamano == antes->second.tamano && e.hora == antes->second.hora))) continue;
    cambio = true;
    const fs::path host(ruta);
    const std::string windows = paths::ToWindows(host);
    if (Detalle()) salida_(std::string("  FILE ") + (nuevo ? "made " : "changed ") + windows);
    if (nuevo) {
      const std::string nombre = host.filename().string();
      const std::string falla = NombreNoWindows(nombre);
      if (!falla.empty()) Anota("made " + text::QuoteForBox(windows, 80) + ": " + falla);
      else if (windows.size() > 259)
        Anota("made a path of " + std::to_string(windows.size()) + " characters, beyond the 259 of Windows: " +
              text::QuoteForBox(windows, 80));
      if (text::UCase(nombre).find(test::kNombreQueSube) != std::string::npos)
        Anota("made " + text::QuoteForBox(windows, 80) + ": a typed \"..\" led out of its folder");
      const std::string guardado = kCarpetaRastreo + "\\" + kNombreGuardado;
      if (!e.carpeta && text::UCase(windows).starts_with(guardado) && windows.size() <= guardado.size() + 4 &&
          Extension(windows) != extensionGuardado_)
        Anota("a save dialog answered \"" + kNombreGuardado + "\" wrote " + text::QuoteForBox(windows, 80) + ": the extension " +
              (extensionGuardado_.empty() ? std::string("(none)") : extensionGuardado_) +
              " of its kind was not added to the name typed without one");
    }
    if (!e.carpeta && Lectores().count(Extension(windows)) != 0) guardados.push_back(windows);
    else if (!e.carpeta) sinLector_.insert(Extension(windows));
  }
  for (const auto& [ruta, e] : inicial_)
    if (ahora.count(ruta) == 0) cambio = true;
  std::error_code ec;
  // What appears beside the range is named, never removed: the folder is not the crawl's.
  for (fs::directory_iterator it(raiz_.parent_path(), ec), fin; !ec && it != fin; it.increment(ec)) {
    const std::string nombre = it->path().filename().string();
    if (!vecinos_.insert(nombre).second) continue;
    Anota("made " + it->path().string() + ", outside the range folder");
  }
  for (const std::string& ruta : guardados) LeeDeVuelta(ruta);
  if (cambio) Restaura(Fotografia(false));
  // What the putting back wrote is no change of the next action.
  Vigila();
  HayCambios();
}

void Rastreador::LeeDeVuelta(const std::string& ruta) {
  using Lector = std::function<std::string(const std::string&)>;
  const Lector& lector = Lectores().at(Extension(ruta));
  if (Detalle()) salida_("  READ " + ruta);
  leyendo_ = true;
  leido_ = ruta;
  const long antes = cajas_;
  std::string rechazo;
  Protegido([&] { rechazo = lector(ruta); });
  leyendo_ = false;
  if (!rechazo.empty() && cajas_ == antes) Anota("saved " + ruta + ", which " + Mostrado(rechazo));
}

void Rastreador::Restaura(const Foto& ahora) {
  for (const std::string& ruta : e2e::Restaura(inicial_, ahora))
    salida_("NOTE the crawl cannot put back " + ruta + ", which changed");
}

// ---------------------------------------------------------------------------------------------
// Findings

void Rastreador::Anota(const std::string& que) { Anota(contexto_, que); }

void Rastreador::Anota(const Contexto& donde, const std::string& que) {
  const std::string linea = (donde.ventana.empty() ? "-" : donde.ventana + "." + donde.control) + " " + donde.valor + " : " + que;
  hallazgos_.emplace(linea, "");
}

void Rastreador::RevisaInstrumentos() {
  for (const sim::Refusal& r : sim::SharedRange().TakeRefusals())
    Anota("an instrument of the simulated range refused a command: " + Mostrado(sim::RefusalText(r)));
}

// The watchdog of an action: armed while it runs; an action inside it (in a modal window that the
// outer action opened) suspends it, since the outer handler then waits for the operator.
Rastreador::Vigia::Vigia(Rastreador& r) : r_(r), exterior_(r.vigia_) {
  if (exterior_ != nullptr) exterior_->Desarma();
  r_.vigia_ = this;
  Arma();
}

Rastreador::Vigia::~Vigia() {
  Desarma();
  r_.vigia_ = exterior_;
  if (exterior_ != nullptr) exterior_->Arma();
}

void Rastreador::Vigia::Arma() { tarea_ = TheClock().After(kVirtualMaximo, [] { throw Atasco{}; }); }

void Rastreador::Vigia::Desarma() {
  if (tarea_ != 0) TheClock().Cancel(tarea_);
  tarea_ = 0;
}

template <class F>
bool Rastreador::Protegido(F&& accion) {
  try {
    Vigia vigia(*this);
    accion();
    return true;
  } catch (const Atasco&) {
    Anota(kAtasco);
    // What keeps it busy must not run on into the next action: the timers of the windows in
    // front stop.
    for (forms::Form* f : forms::LoadedForms())
      if (f != principal_)
        for (forms::Control* c : f->Controls())
          if (c->kind() == forms::Kind::Timer) c->SetEnabled(false);
    return false;
  } catch (const forms::OperatorError&) {
    return false;
  } catch (const forms::ProgramEnded&) {
    throw;
  } catch (const VbError& e) {
    Anota("a run-time error that no handler trapped, which ends corvane: " + Mostrado(e.Description()));
  } catch (const forms::HeadlessFailure&) {
    throw;
  } catch (const std::exception& e) {
    Anota(std::string("an exception that no handler expects: ") + Mostrado(e.what()));
  }
  return false;
}

}  // namespace corvane::e2e

// "crawl <file of known findings> during <frmX.cmdY> when <condition>": every action the windows
// offer while a run goes on, each played at one moment of a run of its own and judged against the
// run left alone (runner.h says how the runners share the work).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <set>

#include "platform/clock/clock.h"
#include "platform/error/vberror.h"
#include "platform/forms/forms.h"
#include "platform/forms/operator.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "sim/analyzer.h"
#include "sim/controller.h"
#include "sim/range.h"
#include "tests/e2e/runner/juicio_disco.h"
#include "tests/e2e/runner/recorder.h"
#include "tests/e2e/runner/runner.h"
#include "tests/e2e/runner/tuberia.h"

namespace corvane::e2e {
namespace {

namespace fs = std::filesystem;

// The actions that are the run's own: each stops it, as it is meant to. Everything else the windows
// offer is found in the forms layer while the run goes on.
struct DeLaCorrida {
  const char* accion;
  const char* porque;
};
constexpr DeLaCorrida kDeLaCorrida[] = {
    {"frmPrincipal.cmdStop", "STOP stops the run"},
    {"frmPrincipal.cmdSalir", "EXIT stops a run that goes on, as STOP does"},
    {"frmPrincipal.mnuArchivoSalir", "File > Exit stops a run that goes on, as STOP does"},
};

const char* PorqueFuera(const forms::Control& c) {
  const std::string nombre = c.Parent().Name() + "." + c.Name();
  for (const DeLaCorrida& d : kDeLaCorrida)
    if (nombre == d.accion) return d.porque;
  return nullptr;
}

// How long an action may keep the run waiting, and how much longer than the run left alone a run
// with an action may take, in virtual seconds, before its play is ended as one that holds the run.
constexpr double kEsperaAccion = 600;
constexpr double kHolguraCorrida = 600;
// Entries of a drop-down list played, from the first.
constexpr int kEntradasCorrida = 8;
// The moment the tools date their results with in every play, so that two plays of one run write
// the same bytes (seconds since 1970, UTC: 24/04/2006 12:00).
constexpr const char* kMomentoHerramientas = "1145880000";

// What the run does, as the lines of a report name it: the events of the transcript but those of
// the view (windows shown and hidden, captions, pop-up menus), the files begun, the instrument
// commands, the files left and what the main window shows at the end.
bool DeLaVista(const std::string& linea) {
  return linea.starts_with("WINDOW ") || linea.starts_with("CAPTION ") || linea.starts_with("POPUP ");
}

std::string Hexadecimal(unsigned valor, int cifras) {
  static const char* const kCifras = "0123456789ABCDEF";
  std::string s(static_cast<std::size_t>(cifras), '0');
  for (int i = cifras - 1; i >= 0; --i, valor >>= 4) s[static_cast<std::size_t>(i)] = kCifras[valor & 15];
  return s;
}

std::string TramaCan(const can::CanMsg& m) {
  std::string s = "CAN sent " + Hexadecimal(m.ID, 3) + ":";
  for (int i = 0; i < m.LEN && i < 8; ++i) s += " " + Hexadecimal(m.DATA[i], 2);
  return s;
}

// The instruments of the simulated range on the GPIB, each with a name for the report.
std::vector<std::pair<const sim::GpibDevice*, std::string>> Instrumentos() {
  std::vector<std::pair<const sim::GpibDevice*, std::string>> v;
  sim::Range& rango = sim::SharedRange();
  if (const sim::Analyzer* a = rango.TheAnalyzer()) v.emplace_back(a, a->name);
  if (const sim::Controller* c = rango.TheController()) v.emplace_back(c, c->name);
  return v;
}

// The first thing an action did that the operator sees (the pop-up menu of a right click is how the
// action is reached, a caption how a window that opens is named).
std::string Primera(const std::vector<std::string>& eventos) {
  for (const std::string& e : eventos)
    if (!e.starts_with("POPUP ") && !e.starts_with("CAPTION ")) return e;
  return "";
}

// Whether a menu item belongs to the menu bar, not to a pop-up menu (whose root is hidden).
bool RaizVisible(const forms::Menu& m) {
  const forms::Menu* raiz = &m;
  while (raiz->ParentMenu() != nullptr) raiz = raiz->ParentMenu();
  return raiz->Visible();
}

// Where two lists of what a run did part: the first line that differs, as a sentence.
std::string Diferencia(const std::vector<std::string>& sola, const std::vector<std::string>& jugada) {
  std::size_t i = 0;
  while (i < sola.size() && i < jugada.size() && sola[i] == jugada[i]) ++i;
  const std::string paso = "at its line " + std::to_string(i + 1) + " of " + std::to_string(sola.size());
  if (i == jugada.size()) return paso + " the run left alone goes on with " + Shown(sola[i]) + ", this one has ended";
  if (i == sola.size()) return paso + " the run left alone has ended, this one goes on with " + Shown(jugada[i]);
  return paso + " the run left alone " + Shown(sola[i]) + ", this one " + Shown(jugada[i]);
}

// What a play reported.
struct Informe {
  std::vector<AccionCorrida> acciones;
  std::vector<std::string> lineas, deLaAccion, hallazgos;
  bool llegada = false, jugada = false;
  double duracion = 0;
};

std::string LineaAccion(const AccionCorrida& a) {
  return Linea({"O", a.ventana, a.control, std::to_string(a.indice), std::to_string(static_cast<int>(a.como)),
                a.elemento, std::to_string(a.entrada)});
}

Informe LeeInforme(const std::string& texto) {
  Informe informe;
  for (const std::string& linea : Lineas(texto)) {
    const std::vector<std::string> c = Campos(linea);
    if (c[0] == "O" && c.size() == 7) {
      AccionCorrida a;
      a.ventana = c[1];
      a.control = c[2];
      a.indice = std::stoi(c[3]);
      a.como = static_cast<AccionCorrida::Como>(std::stoi(c[4]));
      a.elemento = c[5];
      a.entrada = std::stoi(c[6]);
      informe.acciones.push_back(std::move(a));
    } else if (c.size() == 2) {
      if (c[0] == "L") informe.lineas.push_back(c[1]);
      else if (c[0] == "A") informe.deLaAccion.push_back(c[1]);
      else if (c[0] == "H") informe.hallazgos.push_back(c[1]);
      else if (c[0] == "M") informe.llegada = true;
      else if (c[0] == "J") informe.jugada = true;
      else if (c[0] == "D") informe.duracion = std::stod(c[1]);
    }
  }
  return informe;
}

// What a play while the run goes on did that the run must not suffer, one sentence each.
std::vector<std::string> Retiene(const std::vector<std::string>& deLaAccion) {
  std::vector<std::string> hallazgos;
  for (const std::string& e : deLaAccion) {
    if (e.starts_with("MODAL open "))
      hallazgos.push_back("opens the window " + e.substr(11, e.find(' ', 11) - 11) +
                          " modally while the run goes on: the run waits until it is closed");
    else if (e.starts_with("BOX "))
      hallazgos.push_back("shows a box while the run goes on, and the run waits until it is answered: " +
                          Shown(e.substr(4)));
    else if (e.starts_with("DIALOG "))
      hallazgos.push_back("shows a file dialog while the run goes on, and the run waits until it is answered: " +
                          Shown(e.substr(7)));
    else if (e.starts_with("PROGRAM ") && !e.starts_with("PROGRAM ended "))
      hallazgos.push_back("starts a program of its own while the run goes on: " + Shown(e.substr(8)));
    else if (e.starts_with("WRITE "))
      hallazgos.push_back("writes a file of its own while the run goes on: " + e.substr(6));
    else if (e.starts_with("CAN sent ") || e.starts_with("GPIB "))
      hallazgos.push_back("talks to the instruments of the range while the run goes on: " + Shown(e));
    else if (e.starts_with("ERROR "))
      hallazgos.push_back("a run-time error that no handler trapped: " + Shown(e.substr(6)));
  }
  return hallazgos;
}

}  // namespace

std::string AccionCorrida::Texto() const {
  const std::string nombre =
      ventana + (control.empty() ? "" : "." + control) + (indice >= 0 ? "(" + std::to_string(indice) + ")" : "");
  switch (como) {
    case AccionCorrida::Como::Pulsa: return nombre;
    case AccionCorrida::Como::Elige: return nombre;
    case AccionCorrida::Como::DobleClic: return nombre + " double click";
    case AccionCorrida::Como::Emergente: return nombre + " right click > " + elemento;
    case AccionCorrida::Como::Entrada: return nombre + " entry " + std::to_string(entrada);
    case AccionCorrida::Como::Carpeta:
      return nombre + (entrada < 0 ? " opens the folder above" : " opens its first folder");
    case AccionCorrida::Como::Unidad: return nombre + " drive " + elemento;
    case AccionCorrida::Como::CajaCierre: return ventana + " (close box)";
  }
  return nombre;
}

// ---------------------------------------------------------------------------------------------
// The runner at the line: the plays, and their judgement

void Runner::CrawlDuring(const Step& step) {
  RequireProgram();
  if (!forms::ModalStack().empty() || forms::EventScope::Depth() != 0)
    Fail("a crawl during a run starts from the main window, with no window open in front of it and no handler running");
  std::set<std::string> conocidos;
  {
    std::ifstream in(step.words[0].text, std::ios::binary);
    if (!in) Fail("cannot read the file of known findings " + step.words[0].text);
    for (std::string linea; std::getline(in, linea);) {
      if (!linea.empty() && linea.back() == '\r') linea.pop_back();
      linea = text::Utf8ToCp1252(linea);
      if (!linea.empty() && linea[0] != '#') conocidos.insert(linea);
    }
  }
  forms::Form* principal = nullptr;
  for (forms::Form* f : forms::LoadedForms())
    if (principal == nullptr && f->Visible()) principal = f;
  if (principal == nullptr || principal->Name() != step.target.form)
    Fail("the run starts from " + step.target.Text() + ", and corvane does not show that window");
  forms::Control* inicio = principal->FindControl(step.target.control, step.target.index);
  if (inicio == nullptr || !inicio->Usable())
    Fail(step.target.Text() + " is not there to start the run, or cannot be pressed");

  // Every play starts from this moment: the same files, the same date, the tools' same moment.
  if (recorder_ == nullptr) {
    const std::time_t ahora = std::time(nullptr);
    std::tm momento{};
    localtime_r(&ahora, &momento);
    FixDateTime(momento);
  }
  const char* momentoAntes = std::getenv("CORVANE_TOOL_MOMENT");
  const std::string herramientasAntes = momentoAntes != nullptr ? momentoAntes : "";
  if (momentoAntes == nullptr) ::setenv("CORVANE_TOOL_MOMENT", kMomentoHerramientas, 1);
  const Foto antes = FotoDeUnidades(true);
  const std::string corrida = step.target.Text();

  auto juega = [&](Corrida::Papel papel, std::size_t accion, const std::vector<AccionCorrida>& acciones,
                   double duracion) {
    if (recorder_ != nullptr) recorder_->Flush();
    std::cout.flush();
    std::fflush(stdout);
    int tubo[2];
    Tuberia(tubo);
    const pid_t hijo = ::fork();
    if (hijo < 0) Fail(std::string("the runner cannot fork: ") + std::strerror(errno));
    if (hijo == 0) {
      ::close(tubo[0]);
      // Its own process group, so that what it started goes with it.
      ::setpgid(0, 0);
      const char* detalle = std::getenv("CORVANE_CRAWL_VERBOSE");
      if (detalle == nullptr || std::string(detalle) != "1") {
        const int nulo = ::open("/dev/null", O_WRONLY);
        ::dup2(nulo, 1);
        ::dup2(nulo, 2);
        ::close(nulo);
      }
      if (recorder_ != nullptr) recorder_->Silence();
      corrida_ = Corrida{};
      corrida_.papel = papel;
      corrida_.paso = &step;
      corrida_.juega = accion;
      corrida_.acciones = acciones;
      corrida_.duracion = duracion;
      corrida_.antes = &antes;
      corrida_.informe = tubo[1];
      JuegaCorrida(*principal, *inicio);
    }
    ::close(tubo[1]);
    const std::string texto = Lee(tubo[0], false);
    ::close(tubo[0]);
    // What a play that did not end well left running goes with it: its group, killed before the
    // play is reaped, while its number can be no one else's.
    ::kill(-hijo, SIGKILL);
    int estado = 0;
    ::waitpid(hijo, &estado, 0);
    for (const std::string& perdido : Restaura(antes, FotoDeUnidades(false)))
      std::cout << "NOTE the files of the run cannot be put back: " << perdido << " changed" << std::endl;
    Informe informe = LeeInforme(texto);
    if (texto.empty()) informe.hallazgos.push_back("the play ended without a word");
    return informe;
  };

  // The run left alone, twice: a run that does not go one way cannot tell what an action changed.
  const Informe sola = juega(Corrida::Papel::Sola, 0, {}, 0);
  for (const std::string& h : sola.hallazgos) std::cout << "  " << text::Cp1252ToUtf8(h) << std::endl;
  if (!sola.hallazgos.empty() || !sola.llegada)
    Fail(sola.llegada
             ? "the run left alone went wrong (above)"
             : "the run that " + corrida + " starts ended before the moment \"" + step.condition.source + "\" came");
  const Informe otra = juega(Corrida::Papel::Sola, 0, {}, 0);
  if (otra.lineas != sola.lineas || otra.acciones != sola.acciones)
    Fail("the run that " + corrida + " starts does not go the same way twice, so no action can be judged against it: " +
         (otra.lineas != sola.lineas ? Diferencia(sola.lineas, otra.lineas)
                                     : std::string("the windows offer other actions")));

  const std::vector<AccionCorrida>& acciones = sola.acciones;
  std::vector<std::string> fuera;
  for (forms::Form* f : forms::LoadedForms())
    for (forms::Control* c : f->Controls())
      if (const char* porque = PorqueFuera(*c)) fuera.push_back(f->Name() + "." + c->Name() + " (" + porque + ")");
  std::cout << "CRAWL DURING the run of " << corrida << ", at the moment \""
            << text::Cp1252ToUtf8(step.condition.source) << "\": the windows offer " << acciones.size()
            << " actions, each played once while the run goes on and once "
            << "with no run going on; left out as the run's own:";
  for (const std::string& f : fuera) std::cout << " " << f;
  std::cout << std::endl;

  std::map<std::string, std::string> hallazgos;  // by line
  long sinCorrida = 0, nada = 0;
  for (std::size_t k = 1; k <= acciones.size(); ++k) {
    const AccionCorrida& a = acciones[k - 1];
    const Informe sin = juega(Corrida::Papel::Sin, k, acciones, 0);
    const Informe durante = juega(Corrida::Papel::Durante, k, acciones, sola.duracion);
    std::vector<std::string> suyos = durante.hallazgos;
    if (!durante.jugada) suyos.push_back("could not be played at the moment it was offered");
    for (std::string& h : Retiene(durante.deLaAccion)) suyos.push_back(std::move(h));
    if (durante.lineas != sola.lineas)
      suyos.push_back("changes what the run does: " + Diferencia(sola.lineas, durante.lineas));
    const std::string hace = Primera(durante.deLaAccion), haceSin = Primera(sin.deLaAccion);
    if (sin.jugada) ++sinCorrida;
    if (hace.empty()) ++nada;
    // A button or an item can be held disabled while a run goes on: offered then, it does what it
    // does with no run going on, or it would be pressed for nothing, without a word.
    const bool inhabilitable = a.como == AccionCorrida::Como::Pulsa || a.como == AccionCorrida::Como::Elige ||
                               a.como == AccionCorrida::Como::Emergente;
    if (inhabilitable && hace.empty() && sin.jugada && !haceSin.empty())
      suyos.push_back("is offered while the run goes on but does nothing then; with no run going on it shows " +
                      Shown(haceSin));
    std::cout << "  " << text::Cp1252ToUtf8(a.Texto()) << ": "
              << text::Cp1252ToUtf8(hace.empty() ? "nothing" : Shown(hace)) << " while the run goes on; "
              << text::Cp1252ToUtf8(!sin.jugada       ? "not offered"
                                    : haceSin.empty() ? "nothing"
                                                      : Shown(haceSin))
              << " with no run going on" << std::endl;
    for (const std::string& h : suyos) hallazgos.emplace("during " + corrida + ": " + a.Texto() + " : " + h, "");
  }

  std::vector<std::string> nuevos;
  for (const auto& [linea, _] : hallazgos) {
    const bool conocido = conocidos.count(linea) != 0;
    std::cout << (conocido ? "FINDING known: " : "FINDING new: ") << text::Cp1252ToUtf8(linea) << std::endl;
    if (!conocido) nuevos.push_back(linea);
  }
  const std::string propio = "during " + corrida + ": ";
  for (const std::string& c : conocidos)
    if (c.starts_with(propio) && hallazgos.count(c) == 0)
      std::cout << "NO LONGER SEEN (the line can go): " << text::Cp1252ToUtf8(c) << std::endl;
  std::cout << "CRAWL DURING the run of " << corrida << ": " << acciones.size()
            << " actions played while the run goes on (" << nada << " of them doing nothing then), " << acciones.size()
            << " with no run going on (" << sinCorrida << " offered then), " << fuera.size()
            << " left out as the run's own, 2 runs left alone, " << 2 * acciones.size() + 2 << " plays in all; "
            << hallazgos.size() << " findings, " << nuevos.size() << " not known" << std::endl;
  if (momentoAntes == nullptr) ::unsetenv("CORVANE_TOOL_MOMENT");
  else ::setenv("CORVANE_TOOL_MOMENT", herramientasAntes.c_str(), 1);
  if (recorder_ == nullptr) FixDateTime(std::nullopt);
  if (!nuevos.empty())
    Fail(std::to_string(nuevos.size()) + " finding(s) that " + step.words[0].text +
         " does not list, the first: " + nuevos.front());
}

// ---------------------------------------------------------------------------------------------
// A play, in the runner forked for it

void Runner::JuegaCorrida(forms::Form& principal, forms::Control& inicio) {
  events_.clear();
  corrida_.inicio = Clock().Now();
  corrida_.can = sim::SharedRange().Can().sent.size();
  for (const auto& [instrumento, nombre] : Instrumentos())
    corrida_.gpib[instrumento].fill(instrumento->received.size());
  try {
    if (corrida_.papel == Corrida::Papel::Sin) {
      // The action with no run going on: from the main window, the lists picked as at the moment.
      corrida_.llegada = true;
      const std::vector<AccionCorrida> ofrecidas = AccionesOfrecidas(principal);
      const AccionCorrida& a = corrida_.acciones[corrida_.juega - 1];
      for (const AccionCorrida& o : ofrecidas)
        if (o == a) {
          JuegaAccionDeLaCorrida(a);
          break;
        }
    } else {
      forms::Operator::Click(inicio);
    }
  } catch (const forms::OperatorError& e) {
    corrida_.hallazgos.push_back(std::string("the run cannot be started: ") + e.what());
  } catch (const VbError& e) {
    corrida_.hallazgos.push_back("a run-time error that no handler trapped ends corvane: " + Shown(e.Description()));
  } catch (const forms::ProgramEnded&) {
    corrida_.hallazgos.push_back("corvane ended");
  } catch (const std::exception& e) {
    corrida_.hallazgos.push_back(std::string("an exception that no handler expects: ") + e.what());
  }
  TerminaCorrida(principal);
}

void Runner::TerminaCorrida(forms::Form& principal) {
  std::string informe;
  // The instrument commands of the run, and of the action apart.
  const auto& enviadas = sim::SharedRange().Can().sent;
  const bool conAccion = corrida_.hecha;
  for (std::size_t i = corrida_.can; i < enviadas.size(); ++i) {
    const bool deLaAccion = conAccion && i >= corrida_.canAccion && i < corrida_.canFin;
    (deLaAccion ? corrida_.deLaAccion : corrida_.lineas).push_back(TramaCan(enviadas[i].msg));
  }
  for (const auto& [instrumento, nombre] : Instrumentos()) {
    auto it = corrida_.gpib.find(instrumento);
    const std::array<std::size_t, 3> marcas =
        it != corrida_.gpib.end() ? it->second : std::array<std::size_t, 3>{0, 0, 0};
    for (std::size_t i = marcas[0]; i < instrumento->received.size(); ++i) {
      const bool deLaAccion = conAccion && i >= marcas[1] && i < marcas[2];
      (deLaAccion ? corrida_.deLaAccion : corrida_.lineas)
          .push_back("GPIB " + nombre + " received " + instrumento->received[i]);
    }
  }
  for (const sim::Refusal& r : sim::SharedRange().TakeRefusals())
    corrida_.hallazgos.push_back("an instrument of the simulated range refused a command: " +
                                 Shown(sim::RefusalText(r)));
  // The files the run left, against those every play began with.
  const Foto despues = FotoDeUnidades(true);
  for (const auto& [ruta, e] : despues) {
    auto antes = corrida_.antes->find(ruta);
    const std::string windows = paths::ToWindows(fs::path(ruta));
    if (e.carpeta) {
      if (antes == corrida_.antes->end()) corrida_.lineas.push_back("FOLDER " + windows);
      continue;
    }
    const Contenido ahora = DeBytes(e.contenido);
    if (antes == corrida_.antes->end() || antes->second.carpeta || DeBytes(antes->second.contenido) != ahora)
      corrida_.lineas.push_back("FILE " + windows + " " + std::to_string(ahora.first) + " " +
                                std::to_string(ahora.second));
  }
  for (const auto& [ruta, e] : *corrida_.antes)
    if (despues.count(ruta) == 0) corrida_.lineas.push_back("GONE " + paths::ToWindows(fs::path(ruta)));
  // What the main window shows at the end: every text and caption, and which controls can be used
  // (the items of a pop-up menu are as the last right click made them, and not shown).
  if (principal.IsLoaded())
    for (forms::Control* c : principal.Controls()) {
      if (c->kind() == forms::Kind::Menu && !RaizVisible(static_cast<const forms::Menu&>(*c))) continue;
      std::string muestra = c->FullName() + (c->Enabled() ? "" : " disabled") + (c->Visible() ? "" : " hidden");
      if (c->kind() == forms::Kind::TextBox) muestra += " text " + Shown(c->Text());
      else if (c->kind() == forms::Kind::Label) muestra += " caption " + Shown(c->Caption());
      corrida_.lineas.push_back("SHOWS " + muestra);
    }
  if (corrida_.llegada) informe += Linea({"M", ""});
  if (corrida_.jugada) informe += Linea({"J", ""});
  if (corrida_.papel == Corrida::Papel::Sola)
    for (const AccionCorrida& a : corrida_.acciones) informe += LineaAccion(a);
  informe += Linea({"D", std::to_string(Clock().Now() - corrida_.inicio)});
  for (const std::string& l : corrida_.lineas) informe += Linea({"L", l});
  for (const std::string& l : corrida_.deLaAccion) informe += Linea({"A", l});
  for (const std::string& l : corrida_.hallazgos) informe += Linea({"H", l});
  EscribeTodo(corrida_.informe, informe);
  ::close(corrida_.informe);
  std::cout.flush();
  std::_Exit(0);
}

void Runner::NotaCorrida(const std::string& linea) {
  if (corrida_.enAccion) corrida_.deLaAccion.push_back(linea);
  else if (!DeLaVista(linea)) corrida_.lineas.push_back(linea);
}

// At every round of window events inside the run: the bounds, and the moment.
void Runner::EventosCorrida() {
  forms::Form* principal = nullptr;
  for (forms::Form* f : forms::LoadedForms())
    if (f->Name() == corrida_.paso->target.form) principal = f;
  const double ahora = Clock().Now();
  if (corrida_.enAccion) {
    if (ahora > corrida_.inicioAccion + kEsperaAccion) {
      corrida_.hallazgos.push_back("keeps the run waiting for more than " +
                                   std::to_string(static_cast<int>(kEsperaAccion)) + " s of virtual time");
      if (principal != nullptr) TerminaCorrida(*principal);
      std::_Exit(1);
    }
    return;
  }
  const double limite =
      corrida_.papel == Corrida::Papel::Sola ? kDefaultWaitLimit : corrida_.duracion + kHolguraCorrida;
  if (ahora > corrida_.inicio + limite) {
    corrida_.hallazgos.push_back("the run has not ended after " + std::to_string(static_cast<long>(limite)) +
                                 " s of virtual time");
    if (principal != nullptr) TerminaCorrida(*principal);
    std::_Exit(1);
  }
  if (corrida_.llegada || principal == nullptr || !Evaluate(corrida_.paso->condition).holds) return;
  corrida_.llegada = true;
  std::vector<AccionCorrida> ofrecidas = AccionesOfrecidas(*principal);
  if (corrida_.papel == Corrida::Papel::Sola) {
    corrida_.acciones = std::move(ofrecidas);
    return;
  }
  if (ofrecidas != corrida_.acciones) {
    corrida_.hallazgos.push_back("the windows offer other actions at this moment than in the run left alone");
    return;
  }
  JuegaAccionDeLaCorrida(corrida_.acciones[corrida_.juega - 1]);
}

void Runner::JuegaAccionDeLaCorrida(const AccionCorrida& accion) {
  const auto& enviadas = sim::SharedRange().Can().sent;
  corrida_.canAccion = enviadas.size();
  for (const auto& [instrumento, nombre] : Instrumentos()) corrida_.gpib[instrumento][1] = instrumento->received.size();
  corrida_.enAccion = true;
  corrida_.inicioAccion = Clock().Now();
  try {
    corrida_.jugada = JuegaAccion(accion);
  } catch (const VbError& e) {
    corrida_.jugada = true;
    corrida_.deLaAccion.push_back("ERROR " + e.Description());
  } catch (const forms::ProgramEnded&) {
    corrida_.jugada = true;
    corrida_.enAccion = false;
    corrida_.hallazgos.push_back("corvane ended");
    throw;
  }
  corrida_.enAccion = false;
  corrida_.hecha = true;
  corrida_.canFin = enviadas.size();
  for (const auto& [instrumento, nombre] : Instrumentos()) corrida_.gpib[instrumento][2] = instrumento->received.size();
}

bool Runner::JuegaAccion(const AccionCorrida& a) {
  using forms::Operator;
  forms::Form* ventana = nullptr;
  for (forms::Form* f : forms::LoadedForms())
    if (f->Name() == a.ventana && f->IsLoaded() && f->Visible()) ventana = f;
  if (ventana == nullptr) return false;
  try {
    if (a.como == AccionCorrida::Como::CajaCierre) {
      Operator::CloseBox(*ventana);
      return true;
    }
    forms::Control* c = ventana->FindControl(a.control, a.indice);
    if (c == nullptr) return false;
    switch (a.como) {
      case AccionCorrida::Como::Elige:
        if (c->kind() != forms::Kind::Menu || !static_cast<forms::Menu*>(c)->Reachable()) return false;
        Operator::ChooseMenu(static_cast<forms::Menu&>(*c));
        return true;
      case AccionCorrida::Como::Pulsa:
        if (!c->Usable()) return false;
        Operator::Click(*c);
        return true;
      case AccionCorrida::Como::DobleClic:
        if (!c->Usable()) return false;
        Operator::DoubleClick(*c);
        return true;
      case AccionCorrida::Como::Entrada:
        if (!c->Usable()) return false;
        Operator::Select(*c, a.entrada);
        return true;
      case AccionCorrida::Como::Carpeta:
        if (!c->Usable() || c->kind() != forms::Kind::DirListBox) return false;
        Operator::OpenFolder(static_cast<forms::DirListBox&>(*c), a.entrada);
        return true;
      case AccionCorrida::Como::Unidad:
        if (!c->Usable() || c->kind() != forms::Kind::DriveListBox) return false;
        Operator::SelectDrive(static_cast<forms::DriveListBox&>(*c), a.elemento);
        return true;
      case AccionCorrida::Como::Emergente:
        if (!c->Usable()) return false;
        corrida_.elige = a.elemento;
        corrida_.jugada = false;
        Operator::MouseUp(*c, forms::vbRightButton);
        corrida_.elige.clear();
        return corrida_.jugada;
      case AccionCorrida::Como::CajaCierre: break;
    }
  } catch (const forms::OperatorError&) {
    corrida_.elige.clear();
    return false;
  }
  return false;
}

// A window a play opens modally is closed again as an operator closes it (its cancel button, else
// its close box), or hidden; that it opened is in the play's report.
void Runner::ModalCorrida(forms::Form& ventana) {
  auto abierta = [&] { return ventana.IsLoaded() && ventana.Visible(); };
  try {
    if (forms::CommandButton* cancelar = ventana.CancelButton(); cancelar != nullptr && cancelar->Usable())
      forms::Operator::Click(*cancelar);
    if (abierta() && ventana.ControlBox()) forms::Operator::CloseBox(ventana);
  } catch (const forms::OperatorError&) {
  }
  if (abierta()) ventana.Hide();
}

std::vector<AccionCorrida> Runner::AccionesOfrecidas(forms::Form& principal) {
  using forms::Kind;
  std::vector<AccionCorrida> acciones;
  for (forms::Form* f : forms::LoadedForms()) {
    if (!f->IsLoaded() || !f->Visible() || f->IsModal()) continue;
    const bool esPrincipal = f == &principal;
    for (forms::Control* c : f->Controls()) {
      if (PorqueFuera(*c) != nullptr || !f->IsLoaded()) continue;
      const AccionCorrida base{f->Name(), c->Name(), c->Index(), AccionCorrida::Como::Pulsa, "", -1};
      auto agrega = [&](AccionCorrida::Como como, const std::string& elemento = "", int entrada = -1) {
        AccionCorrida a = base;
        a.como = como;
        a.elemento = elemento;
        a.entrada = entrada;
        acciones.push_back(std::move(a));
      };
      switch (c->kind()) {
        case Kind::Menu: {
          auto* m = static_cast<forms::Menu*>(c);
          if (m->Items().empty() && !m->IsSeparator() && RaizVisible(*m) && m->Reachable())
            agrega(AccionCorrida::Como::Elige);
          continue;
        }
        case Kind::CommandButton:
        case Kind::CheckBox:
          if (c->Usable()) agrega(AccionCorrida::Como::Pulsa);
          continue;
        case Kind::OptionButton:
          if (c->Usable() && !static_cast<forms::OptionButton*>(c)->Value()) agrega(AccionCorrida::Como::Pulsa);
          continue;
        case Kind::ComboBox: {
          auto* lista = static_cast<forms::ComboBox*>(c);
          if (!c->Usable() || lista->Style() != forms::vbComboDropdownList) continue;
          for (int e = 0; e < std::min(lista->ListCount(), kEntradasCorrida); ++e)
            if (e != lista->ListIndex()) agrega(AccionCorrida::Como::Entrada, "", e);
          continue;
        }
        case Kind::DirListBox: {
          // The folder above, and the first folder inside, opened as an operator browses.
          auto* carpetas = static_cast<forms::DirListBox*>(c);
          if (!c->Usable()) continue;
          if (!carpetas->List(-2).empty()) agrega(AccionCorrida::Como::Carpeta, "", -2);
          if (carpetas->ListCount() > 0) agrega(AccionCorrida::Como::Carpeta, "", 0);
          continue;
        }
        case Kind::DriveListBox: {
          auto* unidades = static_cast<forms::DriveListBox*>(c);
          if (!c->Usable()) continue;
          for (const std::string& u : unidades->List())
            if (text::LCase(u.substr(0, 2)) != text::LCase(unidades->Drive().substr(0, 2)))
              agrega(AccionCorrida::Como::Unidad, u.substr(0, 2));
          continue;
        }
        default: break;
      }
      if (!c->Usable()) continue;
      // A list is acted on with a file or an entry picked, the first.
      try {
        if (c->kind() == Kind::FileListBox && static_cast<forms::FileListBox*>(c)->ListCount() > 0 &&
            static_cast<forms::FileListBox*>(c)->ListIndex() != 0)
          forms::Operator::Select(*c, 0);
        if (c->kind() == Kind::ListBox && static_cast<forms::ListBox*>(c)->ListCount() > 0 &&
            static_cast<forms::ListBox*>(c)->ListIndex() != 0)
          forms::Operator::Select(*c, 0);
      } catch (const forms::OperatorError&) {
      }
      if (c->OnClick && c->kind() != Kind::FileListBox && c->kind() != Kind::ListBox)
        agrega(AccionCorrida::Como::Pulsa);
      if (c->OnDblClick) agrega(AccionCorrida::Como::DobleClic);
      if (c->OnMouseUp) {
        corrida_.sondeo = true;
        corrida_.emergente.clear();
        try {
          forms::Operator::MouseUp(*c, forms::vbRightButton);
        } catch (const forms::OperatorError&) {
        }
        corrida_.sondeo = false;
        for (const std::string& elemento : corrida_.emergente) agrega(AccionCorrida::Como::Emergente, elemento);
      }
    }
    if (!esPrincipal && f->ControlBox())
      acciones.push_back(AccionCorrida{f->Name(), "", -1, AccionCorrida::Como::CajaCierre, "", -1});
  }
  return acciones;
}

}  // namespace corvane::e2e

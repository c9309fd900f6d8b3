/*
 * Keeps the current measurement type's texts in step with its code, waits on the
 * seconds-since-midnight clock, and runs child programs from the tools folder while window events
 * keep flowing. EjecutaYEspera records the program's name and its last printed lines in a
 * file-local record, which SalidaPrograma later turns into box text. It also registers the child
 * so that PideParadaPrograma can end it, and it notices STOP by comparing a press counter with the
 * value it read at the start. MotivoFallo and the box-text builders phrase a runtime error for the
 * operator, and the header helpers rewrite the line that names a measurement's binary.
 */
#include "base/Procedimientos.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/error/vberror.h"
#include "platform/forms/forms.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "base/TipoMedida.h"

// FilaTipo answers null for any code without a row, so the code is reset to 0 and all three texts
// are emptied, keeping the four globals consistent: code 7 leaves 0 and three empty texts.
void AsignaTipoMedida() {
  const corvane::FilaTipoMedida* tipo = corvane::FilaTipo(CodigoTipoMedida);
  if (tipo == nullptr) {
    CodigoTipoMedida = 0;
    ClaveTipoMedida = TextoTipoMedida = MensajeTipoMedida = "";
    return;
  }
  ClaveTipoMedida = tipo->clave;
  TextoTipoMedida = tipo->texto;
  MensajeTipoMedida = tipo->mensaje;
}

// Resolves through the key, not the code, so it follows whatever AsignaTipoMedida last wrote; a
// key that matches no row gives Ninguna.
corvane::TipoMedida corvane::TipoMedidaActual() { return MedidaDeClave(ClaveTipoMedida); }

void OlvidaDefinicionActual() {
  NombreProceso.clear();
  NombreCliente.clear();
  NombreProyecto.clear();
  NombreAntena.clear();
  NombreFicheroDatos.clear();
  // The code must be 0 before the call below, which then finds no row and blanks the three texts.
  CodigoTipoMedida = 0;
  AsignaTipoMedida();
}

void EsperaSegundos(float segundos) { EsperaSegundos(segundos, nullptr); }

// `termina` is checked after DoEvents, so a STOP handled among that round's events ends the wait
// in the same round.
bool EsperaSegundos(float segundos, const std::function<bool()>& termina) {
  corvane::Clock& reloj = corvane::TheClock();
  const float inicio = reloj.Timer();
  float fin = inicio + segundos;
  bool pasoMedianoche = false;
  while (reloj.Timer() < fin) {
    corvane::DoEvents();
    if (termina && termina()) return false;
    // Timer counts seconds since midnight, so a reading below the start means the day rolled over,
    // and the end is moved back one day, only once. Example: a 3 s wait started at 86399 gets an
    // end of 86402; after midnight the timer reads 1, the end becomes 2, and the wait still lasts
    // 3 s.
    if (!pasoMedianoche && reloj.Timer() < inicio) {
      fin -= 86400.0f;
      pasoMedianoche = true;
    }
    // Nothing to do but let window events through: a sleep until the wait's end or the next event.
    corvane::WaitForEvents(static_cast<double>(fin) - reloj.ExactTimer());
  }
  return true;
}

namespace {

// The drive is taken from the folder's absolute form and changed before the folder, so a folder on
// another drive also becomes current.
void HazActual(const std::string& carpeta) {
  corvane::paths::ChDrive(corvane::paths::DriveOf(corvane::paths::Absolute(carpeta)));
  corvane::paths::ChDir(carpeta);
}

// STOP presses so far: a wait that sees the count change was stopped.
unsigned g_paradasPedidas = 0;
// The program being waited for, ended by STOP at once (the innermost one when waits nest).
corvane::process::Child* g_hijoEnEspera = nullptr;

// The program waited for last and the last lines it printed.
struct Salida {
  std::string programa;
  std::vector<std::string> lineas;
} g_salida;

constexpr std::size_t kLineasSalida = 10;
// What those lines may take of a failure's box: a program that prints long lines still gives a
// box that reads, its last lines (which say why it failed) kept first.
constexpr std::size_t kSalidaEnCaja = 400;

}  // namespace

// A counter rather than a flag: each wait compares it with the value it read at its start, so
// every nested wait sees the press, while only the innermost child is ended here.
void PideParadaPrograma() {
  ++g_paradasPedidas;
  if (g_hijoEnEspera != nullptr) g_hijoEnEspera->Terminate();
}

int EjecutaYEspera(const std::string& lineaComando, corvane::process::WindowStyle /*estilo*/,
                    CarpetaRetorno retorno, MomentoRetorno momento, const std::string& carpeta) {
  namespace paths = corvane::paths;
  // Cleared first, so that a command that cannot be resolved leaves no earlier program's lines for
  // SalidaPrograma.
  g_salida = {};
  // Read before HazActual moves to the tools folder; with Anterior this is the folder that was
  // current at the call.
  std::string carpetaRetorno = retorno == CarpetaRetorno::Indicada ? carpeta : paths::CurDir();
  HazActual(DirectorioHerramientas);
  auto vuelve = [&] {
    if (retorno != CarpetaRetorno::Ninguna) HazActual(carpetaRetorno);
  };
  corvane::process::Command orden;
  // If the command cannot be resolved, the return folder is restored before the error goes on,
  // whatever `momento` says.
  try {
    orden = corvane::process::ResolveCommand(lineaComando, DirectorioHerramientas);
  } catch (...) {
    vuelve();
    throw;
  }
  const std::string programa = orden.program.filename().string();
  g_salida = {programa, {}};
  // What the program prints is kept, so that the box of a failure can say what it said.
  auto hijo = corvane::process::Child::Start(orden, paths::ToHost(paths::CurDir()), corvane::process::Output::Capture);
  // Restores the previous child on every exit, including the throws from `termina`, so nested
  // waits unwind correctly and STOP never reaches a child whose wait is over.
  struct EnEspera {
    corvane::process::Child* anterior;
    explicit EnEspera(corvane::process::Child* hijo) : anterior(g_hijoEnEspera) { g_hijoEnEspera = hijo; }
    ~EnEspera() { g_hijoEnEspera = anterior; }
  } enEspera(&hijo);
  // With TrasArrancar the caller's folder is restored right after the start, and the wait runs
  // there.
  if (momento == MomentoRetorno::TrasArrancar) vuelve();
  const unsigned paradas = g_paradasPedidas;
  const auto limite = std::chrono::steady_clock::now() + std::chrono::duration<double>(LimiteEsperaPrograma);
  corvane::Clock& reloj = corvane::TheClock();
  int codigo;
  std::string limiteTexto = corvane::text::FormatGeneral(LimiteEsperaPrograma);
  // A formatted limit that begins with '.' gets a leading 0, so a fractional limit reads as, for
  // example, 0.5.
  if (limiteTexto.front() == '.') limiteTexto.insert(0, "0");
  // Ends the child, keeps its last lines and restores the folder only for TrasEsperar
  // (TrasArrancar restored it earlier), then throws, so it never returns.
  auto termina = [&](int numero, const std::string& descripcion) {
    hijo.Terminate();
    g_salida.lineas = hijo.LastLines(kLineasSalida);
    if (momento == MomentoRetorno::TrasEsperar) vuelve();
    throw corvane::VbError(numero, descripcion);
  };
  do {
    codigo = hijo.ExitCode();
    corvane::DoEvents();
    // The STOP check also runs once the child has ended, so a press during the last round's events
    // still raises an interrupt instead of answering the exit code; the time limit is checked only
    // while the child runs.
    if (codigo == corvane::process::kStillActive || g_paradasPedidas != paradas) {
      if (g_paradasPedidas != paradas)
        termina(corvane::kErrUserInterrupt, "User interrupt occurred: " + programa + " was ended by STOP");
      // The child runs in real time whatever clock the program keeps.
      if (std::chrono::steady_clock::now() >= limite)
        termina(corvane::kErrChildTimeout, programa + " did not end within " +
                                               limiteTexto + " s and was ended");
    }
    reloj.Sleep(0.1);
    // On a virtual clock the child still runs in real time: give it the processor.
    if (reloj.IsVirtual()) corvane::RealPause(0.005);
  } while (codigo == corvane::process::kStillActive);
  // A normal end keeps the last lines as well, so a caller that treats the exit code as a failure
  // can still show them.
  g_salida.lineas = hijo.LastLines(kLineasSalida);
  if (momento == MomentoRetorno::TrasEsperar) vuelve();
  return codigo;
}

std::string MotivoFallo(const corvane::VbError& e) {
  const std::string descripcion = e.Description();
  // A description containing ": " is taken to name what it concerns and is kept as it stands. The
  // timeout text has no ": ", so it is matched by number. Example: "Path not found: C:\X" is
  // returned unchanged, while a bare "Path not found" becomes "The folder does not exist."
  if (descripcion.find(": ") != std::string::npos || e.Number() == corvane::kErrChildTimeout) return descripcion;
  switch (e.Number()) {
    case corvane::kErrFileNotFound: return "The file does not exist.";
    case corvane::kErrPathNotFound: return "The folder does not exist.";
    case corvane::kErrDeviceUnavailable:
    case corvane::kErrDiskNotReady: return "The drive is not ready.";
    case corvane::kErrPermissionDenied:
    case corvane::kErrPathFileAccess: return "The file or folder cannot be used: it is protected, or in use.";
    case corvane::kErrDiskFull: return "The disc is full.";
    case corvane::kErrFileExists: return "A file of that name exists already.";
    case corvane::kErrFileAlreadyOpen: return "The file is open already.";
    case corvane::kErrTooManyFiles: return "The program has more files open than the system allows.";
    case corvane::kErrInputPastEnd: return "The file ends before what was to be read.";
    case corvane::kErrUserInterrupt: return "STOP was pressed.";
    // Any other number is given in the text, so the operator can still report it.
    default: return "An internal fault of the program stopped it (error " + std::to_string(e.Number()) + ").";
  }
}

std::string TextoFallo(const std::string& que, const corvane::VbError& e) {
  return que + corvane::text::kCrLf + MotivoFallo(e);
}

std::string TextoParada(const std::string& corrida, const std::string& herramienta, const std::string& fichero,
                        const corvane::VbError& e) {
  const std::string crlf(corvane::text::kCrLf);
  return corrida + " se ha detenido." + crlf + "Herramienta: " + herramienta + crlf + "Fichero: " +
         corvane::text::QuoteForBox(fichero) + crlf + MotivoFallo(e);
}

std::string TextoFalloFichero(const std::string& tipo, const std::string& elegido, const corvane::VbError& e) {
  // An empty `elegido` means the failure came while the open dialog was still up.
  if (elegido.empty()) return TextoFallo("No se pudo elegir el fichero de " + tipo + ":", e);
  return TextoFallo("No se pudo abrir el fichero de " + tipo + ":" + corvane::text::kCrLf + corvane::text::QuoteForBox(elegido), e);
}

std::string EligeFicheroGuardar(corvane::forms::CommonDialog& dialogo, const std::string& tipo, const std::string& titulo) {
  // With CancelError set, Cancel raises kErrCancel, which is told apart from a real failure; both
  // end in an empty name.
  dialogo.CancelError = true;
  try {
    dialogo.ShowSave();
    return dialogo.FileName;
  } catch (const corvane::VbError& e) {
    if (e.Number() != corvane::kErrCancel)
      corvane::forms::MsgBox(TextoFallo("No se pudo guardar el fichero de " + tipo + ":", e),
                             corvane::forms::vbCritical | corvane::forms::vbOKOnly, titulo);
    return "";
  }
}

std::string SalidaPrograma() {
  if (g_salida.lineas.empty()) return "";
  const std::string crlf(corvane::text::kCrLf);
  // From the last line back, as many as the box has room for.
  std::vector<std::string> citadas;
  // The loop stops at the first line that does not fit; it does not go on to skip it. The first
  // quote is always taken, even past 400 characters, and min keeps the unsigned space from
  // wrapping. Example: quotes of 300, 150 and 50 characters, counted from the last line back, keep
  // only the 300.
  std::size_t espacio = kSalidaEnCaja;
  for (auto linea = g_salida.lineas.rbegin(); linea != g_salida.lineas.rend(); ++linea) {
    std::string cita = corvane::text::QuoteForBox(corvane::text::Trim(*linea));
    if (!citadas.empty() && cita.size() > espacio) break;
    espacio -= std::min(espacio, cita.size());
    citadas.push_back(std::move(cita));
  }
  std::string texto = crlf + "Últimas líneas de " + corvane::text::QuoteForBox(g_salida.programa) + ":";
  // Collected newest first, written in reverse, so the lines appear in the order the program
  // printed them.
  for (auto cita = citadas.rbegin(); cita != citadas.rend(); ++cita) texto += crlf + *cita;
  return texto;
}

std::string ArgumentoRuta(const std::string& ruta) { return corvane::process::QuoteArgument(ruta); }

void CopiaCabeceraOrganizacion(const std::string& origen, const std::string& destino, const std::string& extCabecera,
                               const std::string& extBinario) {
  // The new text is built before ReplaceFile is called, so a source that cannot be read means
  // nothing is written to the destination.
  corvane::paths::ReplaceFile(destino + extCabecera, TextoCabeceraOrganizacion(origen, destino, extCabecera, extBinario));
}

std::string TextoCabeceraOrganizacion(const std::string& origen, const std::string& destino,
                                      const std::string& extCabecera, const std::string& extBinario) {
  const std::string contenido = corvane::paths::ReadAll(origen + extCabecera);
  // An empty header raises kErrInputPastEnd, naming the file.
  if (contenido.empty())
    throw corvane::VbError(corvane::kErrInputPastEnd, corvane::text::QuoteForBox(origen + extCabecera) + " is empty.");
  // The flag is not used here: a header without an organisation line is copied unchanged.
  bool nombraBinario = false;
  return CabeceraConBinario(contenido, destino + extBinario, nombraBinario);
}

bool EsLineaOrganizacion(const std::string& linea) {
  // Only the first word is compared, ignoring case, so "organization of: x" matches too.
  return corvane::text::EqualsNoCase(PrimeraPalabra(linea), kClaveOrganizacion);
}

std::string CabeceraConBinario(std::string_view contenido, const std::string& binario, bool& nombraBinario) {
  nombraBinario = false;
  std::string texto;
  for (const std::string& linea : corvane::text::SplitLines(contenido)) {
    if (EsLineaOrganizacion(linea)) {
      // The whole line is replaced, so anything after the key on the old line is dropped.
      texto += "ORGANIZATION OF: " + binario;
      nombraBinario = true;
    } else {
      texto += linea;
    }
    texto += corvane::text::kCrLf;
  }
  return texto;
}

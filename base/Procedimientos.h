#pragma once
// Run control and shared procedures: the current measurement type's names, the timed wait and the
// start-and-wait of child programs.
#include <functional>
#include <string>
#include <string_view>

#include "platform/error/vberror.h"
#include "platform/process/process.h"
#include "base/TipoMedida.h"

namespace corvane::forms {
class CommonDialog;
}

// Sets ClaveTipoMedida, TextoTipoMedida and MensajeTipoMedida from CodigoTipoMedida (the type's row,
// base/TipoMedida.h); a code outside 1 to 6 becomes 0 with three empty texts.
void AsignaTipoMedida();

namespace corvane {
// The current definition's type, as AsignaTipoMedida named it (Ninguna when there is none): what a
// window or a run asks of the type is asked of this and of its row, never of the type's texts.
TipoMedida TipoMedidaActual();
}  // namespace corvane

// No current definition's names (process, client, project, antenna, data file) and no measurement
// type: what a window that cancels leaves when no definition is current, and what RESET leaves.
// Which file is current is the caller's to say.
void OlvidaDefinicionActual();

// Waits the given seconds on the seconds-since-midnight clock, letting window events through;
// a wait that spans midnight lasts its full length.
void EsperaSegundos(float segundos);
// The same wait, over as soon as `termina` holds after the window events of a round (STOP heard
// there, say): true when it lasted its length, false when `termina` ended it.
bool EsperaSegundos(float segundos, const std::function<bool()>& termina);

// Where the caller goes back to after starting a child program, and when.
enum class CarpetaRetorno { Ninguna, Anterior, Indicada };
enum class MomentoRetorno { TrasArrancar, TrasEsperar };

// The status a console tool of ours (karvo, quindal, dorero, plenvo, redudo) ends with when it could
// not read or write its files, a full disc among them: nothing of its earlier result is lost, and
// the run it is part of goes no further, since the next step would meet the same disc.
inline constexpr int kErrorDeFicheroHerramienta = 2;

// Starts a command line from the tools folder and waits for the program to end, letting window
// events through every 100 ms. Answers the program's exit code. A program that cannot be started
// raises the runtime's error to the caller ("File not found" when it is not there, "Permission
// denied" naming why when it is there and the system does not start it: process::ResolveCommand). The wait ends early in two ways, each ending the
// program (and whatever it started) and raising to the caller an error whose description names
// the program: STOP pressed during the wait (kErrUserInterrupt, "User interrupt occurred"), and a
// program still running after LimiteEsperaPrograma seconds of real time (kErrChildTimeout). The
// folder to return to is made current in every case.
int EjecutaYEspera(const std::string& lineaComando, corvane::process::WindowStyle estilo,
                    CarpetaRetorno retorno, MomentoRetorno momento = MomentoRetorno::TrasArrancar,
                    const std::string& carpeta = "");

// For the box that reports a failed child program: a line break, "Últimas líneas de <program>:"
// and the last lines (at most 10) that the program waited for last printed and that hold more
// than blanks, one a line, each quoted as a box quotes a text it read; the last lines first, as
// many as 400 characters of quotes hold (the last one always), so that long lines keep the box
// readable. Empty when it printed nothing. What a program prints is also passed on to corvane's
// own standard output.
std::string SalidaPrograma();

// The text of the box a handler shows when a step it runs fails at run time: `que`, what could not
// be done in the operator's words, naming the file or folder it concerns, a line break and why
// (MotivoFallo). Never the handler's name: where in the program the box was shown tells the
// operator nothing of what was wrong.
std::string TextoFallo(const std::string& que, const corvane::VbError& e);
// The box of a run that STOP ended while it waited for a program (`e`, the wait's error, names it),
// said as a stop and not as a failure, in the words RUN DATA PROCESSING says its own: "<corrida> se
// ha detenido.", the program (`herramienta`) and the file it worked on (quoted), each on a line of
// its own after "Herramienta: " and "Fichero: ", and why. Shown with kTituloParada, as information.
std::string TextoParada(const std::string& corrida, const std::string& herramienta, const std::string& fichero,
                        const corvane::VbError& e);
inline constexpr const char* kTituloParada = "PROCESO CANCELADO";
// The box of a Load item or a file button whose step failed at run time: while its open dialog is
// up (nothing `elegido` yet), "No se pudo elegir el fichero de <tipo>:"; once a file is chosen, "No
// se pudo abrir el fichero de <tipo>:" and its path; then why (MotivoFallo).
std::string TextoFalloFichero(const std::string& tipo, const std::string& elegido, const corvane::VbError& e);
// Why a step failed: the failure's own description when it says what it concerns ("Path not found:
// C:\X", "RESULTA did not end within 30 s and was ended"); otherwise, for a description that is the
// bare name of its kind ("Path not found", "Overflow"), what that kind means in the program's words:
// a bare description says nothing the operator can act on.
std::string MotivoFallo(const corvane::VbError& e);
// Shows the save dialog its caller has set up and gives the name chosen, or empty when nothing is
// to be written. A Cancel says nothing; a dialog that fails (a drive that is not ready) is no
// Cancel: one box under `titulo`, in the words of the other save boxes, says that the file of
// `tipo` could not be saved and why (MotivoFallo). Nothing is written then, so the old file and
// the current file stay as they were.
std::string EligeFicheroGuardar(corvane::forms::CommonDialog& dialogo, const std::string& tipo, const std::string& titulo);

// The bound of every wait for a child program, in seconds of real time. Tools take minutes on a
// large measurement; an hour means the program has hung. Tests shorten it.
inline double LimiteEsperaPrograma = 3600.0;
// STOP's part in the waits for child programs: the program being waited for, if any, is ended.
void PideParadaPrograma();

// A path as one word of a command line, whatever it holds (blanks, quotes, a backslash at its end):
// the program started receives it whole as one argument.
std::string ArgumentoRuta(const std::string& ruta);

// The line of a measurement header that names its binary ("ORGANIZATION OF: " and its path): the
// line whose first word (PrimeraPalabra) is the key the header's reader declares for it
// (config/CabeceraMedida.h), here in any letter case, so that the copy and the header corrector
// rewrite a line the reader would take, and give it the reader's form.
inline constexpr std::string_view kClaveOrganizacion = "ORGANIZATION";
bool EsLineaOrganizacion(const std::string& linea);
// A header's text with every such line replaced by "ORGANIZATION OF: " and `binario`, every other
// line as it stands (form feeds included), each line ended by CR LF and nothing after the last;
// `nombraBinario` tells whether it held such a line.
std::string CabeceraConBinario(std::string_view contenido, const std::string& binario, bool& nombraBinario);

// Copies a measurement header to destination base + header extension, pointing its
// "ORGANIZATION OF: " line at destination base + binary extension; every other line is copied as
// it is. The binary is not copied. A source that cannot be read or is empty raises the runtime's
// error to the caller.
void CopiaCabeceraOrganizacion(const std::string& origen, const std::string& destino, const std::string& extCabecera,
                               const std::string& extBinario);
// The bytes that copy writes, for a caller that writes them with others as one result.
std::string TextoCabeceraOrganizacion(const std::string& origen, const std::string& destino,
                                      const std::string& extCabecera, const std::string& extBinario);

// Key filter of numeric boxes: Backspace and the digits pass, every other key becomes 0 (dropped).
void FiltraTeclaNumerica(int& KeyAscii);
// Key filter of the data-file prefix boxes: letters, digits and Backspace.
void FiltraTeclaPrefijo(int& KeyAscii);

#pragma once
// The console of a tool and the ways a tool ends: its own stop texts ("EJECUCION INTERRUMPIDA",
// " - FIN DEL PROGRAMA ... -"), and the error report of the file layer (end of file, bad number,
// file that cannot be opened), which ends the program like the Fortran run-time did.
#include <ctime>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tools/common/error_io.h"
#include "tools/common/formato.h"

namespace corvane::tools {

// Exit statuses: a normal end, a stop after a failure the program reports itself, a failure of
// the file layer, and an end whose result was written but is not valid (an AVISO line says why).
inline constexpr int kExitNormal = 0;
inline constexpr int kExitStopped = 1;
inline constexpr int kExitIoError = 2;
inline constexpr int kExitAviso = 3;

// STOP with a final text; thrown through the program to RunTool.
struct ProgramStop {
  std::string text;
  int exitCode;
};

class Console {
 public:
  explicit Console(std::ostream& out) : out_(out) {}
  // A line as it stands (banners, fixed-column lines).
  void Line(std::string_view text);
  // A list-directed line: " " and the items; Free({}) writes an empty line.
  void Free(std::initializer_list<FreeItem> items);
  // Ends the program: the final text on its own line and the exit status.
  [[noreturn]] void Stop(std::string_view text, int exitCode = kExitNormal);
  // The "## ERROR ##" block (two empty lines, the mark, an empty line, then the lines given),
  // written twice in a row, then the stop "EJECUCION INTERRUMPIDA" with `exitCode`. `free`: the
  // lines as list-directed output (a blank first), else as they stand (redudo's formatted writes).
  [[noreturn]] void ErrorBlockAndStop(std::initializer_list<std::string> lines, int exitCode = kExitStopped,
                                      bool free = true);
  // A warning that makes the result not valid: the line " AVISO: <text>"; the program then ends
  // with kExitAviso instead of kExitNormal.
  void Aviso(std::string_view text);
  bool HayAvisos() const { return avisos_; }
  std::ostream& Stream() { return out_; }

 private:
  std::ostream& out_;
  bool avisos_ = false;
};

inline constexpr std::string_view kEjecucionInterrumpida = "EJECUCION INTERRUMPIDA";
inline constexpr std::string_view kNoSeGenera = "NO SE GENERA EL FICHERO DE SALIDA";

// Runs a tool's body on a console: returns kExitNormal when the body returns, the stop's status
// after a ProgramStop, kExitIoError after a FortranIoError (reported on the console); a normal
// end after an AVISO returns kExitAviso.
int RunTool(std::ostream& out, const std::function<void(Console&)>& body);

// ---- Date and time of a result ("24-APR-06", "10:11:12"), local time ----
struct FechaHora {
  std::string fecha;  // 9 characters dd-MON-yy
  std::string hora;   // 8 characters hh:mm:ss
};
FechaHora FechaHoraDe(const std::tm& t);
FechaHora AhoraHerramienta();
// Tests fix the time a tool takes; std::nullopt returns to the real clock. A tool started with
// CORVANE_TOOL_MOMENT=<seconds since 1970> in its environment takes that moment (UTC) instead of
// the clock's: the runner's record mode dates the tools so.
void FijaHoraHerramienta(std::optional<std::tm> t);

// An output of a result that cannot be created: a read-only file of its name, a folder in its
// place, no folder for it. Every tool ends so for every output, with its own words and the status
// of a file error: the "## ERROR ##" block twice, "IMPOSIBLE ABRIR EL <que> : <nombre>" (que:
// "FICHERO BINARIO DE SALIDA", "FICHERO DE CABECERA DE SALIDA", ...), then "EJECUCION
// INTERRUMPIDA". Nothing of the result is written, and the earlier one stays as it was.
[[noreturn]] void ImposibleAbrirSalida(Console& con, std::string_view que, std::string_view nombre,
                                       bool formateada = false);

// The text of a name that must fit its field: a longer one is refused with a clear message
// (" EL NOMBRE DEL FICHERO ... TIENE MAS DE n CARACTERES", then the name, its first 200
// characters and "..." when longer, a control character shown as "?") and NO SE GENERA... stop,
// with the status of a file error: cut to its field, it would name a file nobody asked for.
void CompruebaLongitudNombre(Console& con, std::string_view name, std::size_t width,
                             std::string_view what);
// A name that holds a control character (a NUL, a TAB, a CR that no LF follows, any code below 32,
// DEL) names no file: cut at a NUL or written with the TAB in it, the result would go under a name
// nobody asked for. It is refused before anything is read or written (" EL NOMBRE DEL ... CONTIENE
// UN CARACTER DE CONTROL (CODIGO n) EN LA POSICION p:", the name with the character shown as "?"),
// and the tool stops with NO SE GENERA... and the status of a file error. The name is checked as it
// was read, before its blanks are dropped.
void CompruebaCaracteresNombre(Console& con, std::string_view name, std::string_view what);
// Both checks of a name, the characters first.
void CompruebaNombre(Console& con, std::string_view name, std::size_t width, std::string_view what);
// The same refusal for a text read from an input that a tool copies into a line of its result (a
// variable's name, a comment), for the characters that would change what a reader of that line
// takes: a CR, which ends the line for corvane's reader, and a NUL, which ends a text for a reader
// that takes it as a C string. (No LF reaches such a text: it ends the line it is read from.) A
// TAB, or any other control character, stays in the text as it was given: a reader takes it as it
// takes a blank, or as a character of the text. `what` names the text (" EL <what> CONTIENE ...").
void CompruebaCaracteresTexto(Console& con, std::string_view texto, std::string_view what);

}  // namespace corvane::tools

#pragma once
// What the four configuration files share: a reader that reports each failing step in its own
// box and goes on, the "S"/"N" answers, the 14-column print zones, and a safe save.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvane::config {

// Sequential reading of a configuration file as the readers do it: each failing step (open, a
// read, the end-of-file test) shows a critical box with the reader's text, a line break and what
// was wrong, and reading goes on with the next step (a reader that stops at a file it cannot open,
// Abierto(), gives that file one box). A failing statement
// of the reader itself (a value of a line it cannot take) shows the same box once per file: a
// file that repeats a damaged line gives one box, not one a line.
class LectorConfig {
 public:
  LectorConfig(const std::string& ruta, std::string textoError, std::string titulo);
  // Line Input: the next line without its end (text::NextLine: CR LF, LF or CR). On failure
  // the line keeps what it held.
  void LeeLinea(std::string& linea);
  // Input #: one delimited item; false after the failure box (past the end of the file).
  bool LeeElemento(std::string& elemento);
  // EOF: also true after a failure, which ends the caller's loop as the runtime does.
  bool FinFichero();
  // An empty file: the reader's box saying so, and true.
  bool FallaSiVacio();
  // False when the file could not be opened (its box has been shown).
  bool Abierto() const { return abierto_; }
  // True once any step has failed (its box has been shown).
  bool Fallido() const { return fallido_; }
  // Another statement of the reader that failed: the same box, the file's first such failure
  // only, and reading goes on.
  void Falla(const std::string& descripcion);

  // The number of the line that the last LeeLinea or LeeElemento took its text from (the first
  // line is 1; 0 before any read), and where that is, as a box names it: "<path>, line <n>".
  std::size_t Linea() const { return linea_; }
  std::string Donde() const;
  // Whether the next line holds anything but blanks and TABs (false at the end of the file).
  bool QuedaLineaConTexto() const;
  // Whether the rest of the current line, or else the next line, can be the next entry of a list:
  // it holds text and its first word is none of the file's keys (`esClave`). A list ends at an
  // empty line (the writers put two after it), at a keyword line or at the end of the file, so
  // that a count larger than its list reads neither blank lines nor the keyword lines after it
  // as entries.
  bool QuedaEntrada(const std::function<bool(const std::string&)>& esClave) const;

  // The count of the count line just read (NO_FREC, MEDIDAS, ARG3_CTE): the whole part of the
  // number that `palabra` holds as Val reads it (0 when it holds none). A count no list of a file
  // can have, beyond 32767 (the runtime's Integer) or beyond the range of a double, is checked
  // before it is converted: one box naming the file, the line and the count, and no value.
  std::optional<long> Cuenta(const std::string& clave, const std::string& palabra);
  // A list that its count line (at line `lineaCuenta`) declares and the file does not hold whole:
  // one box naming the file, the count declared and the entries found. The reader stops there.
  void ListaIncompleta(const std::string& clave, std::size_t lineaCuenta, long declaradas, long encontradas);
  // Entry `i` (from 0) of such a list, read as LeeElemento reads it; at the first entry the file
  // does not hold, the box of ListaIncompleta and false.
  bool LeeEntrada(const std::string& clave, std::size_t lineaCuenta, long declaradas, long i, std::string& elemento);

 private:
  bool AbiertoOFalla();
  // Whether an item is left for LeeElemento (anything but blanks and TABs before the end).
  bool QuedaElemento() const;
  // Passes over the line end at pos_, if any, counting the line.
  void PasaFinLinea();
  // What a read past the end of the file says: the file is empty, or where it ends.
  std::string FinInesperado() const;
  // The reader's box for a failing step, which sets fallido_.
  void Caja(const std::string& descripcion);

  std::string ruta_, textoError_, titulo_;
  std::string contenido_;
  std::size_t pos_ = 0;
  std::size_t linea_ = 0;      // the line of the last read
  std::size_t siguiente_ = 1;  // the line pos_ lies on
  bool abierto_ = false;
  bool fallido_ = false;
  bool sentenciaFallida_ = false;
};

// An answer "S"/"N" of a file: "1", "0", and "2" for anything else (which also sets the warning).
std::string RespuestaSN(const std::string& palabra, bool& aviso);
// A check box value as the file writes it: "S" (1), "N" (0), an empty field otherwise.
std::string EscribeSN(int valor);

// Takes the next word of the rest of a line and drops it from the rest.
std::string SiguientePalabra(std::string& resto);

// A line of print-zone fields; with a final line break field when `lineaVacia` (the file then
// shows an empty line after it).
std::string LineaZonas(const std::vector<std::string>& campos, bool lineaVacia = false);

// Writes a whole file through the safe replace (paths::ReplaceFile), so a failed save leaves the
// existing file as it was and a read-only file is not replaced. On failure shows one critical box
// "No se pudo guardar el fichero correctamente." CR LF path CR LF description, titled as given,
// and answers false.
bool GuardaFichero(const std::string& ruta, const std::string& contenido, const std::string& titulo);

// The ignored-entries warning of the readers.
void AvisoEntradasIgnoradas(const std::string& titulo, bool conBlancoFinal);

// Numeric value of a whole text taken as one number (IsNumeric-like); false when it is none.
bool ValorNumericoCompleto(const std::string& texto, double& valor);

}  // namespace corvane::config

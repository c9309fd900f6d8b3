#pragma once
// What the four configuration files share: a reader that reports each failing step in its own
// box and goes on, the "S"/"N" answers, the 14-column print zones, and a safe save.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvane::config {

// A source of lines that a list reader may look at before it takes them.
class FuenteLineas {
 public:
  virtual ~FuenteLineas() = default;
  // The next line, without its end and without taking it; false at the end of the file.
  virtual bool Mira(std::string& linea) = 0;
  // Takes the line that Mira showed.
  virtual void Toma() = 0;
  // The number of the line taken last (the first line is 1).
  virtual std::size_t Linea() const = 0;
};

// The frequency list that follows a count line (NO_FREC): the one reader of such a list, for
// every file that holds one (an acquisition definition read by Load, by the parser, by the run's
// chain and by the processing window; a processing definition). Each entry is a line of its own:
// the first word of the line is the frequency, read by text::ParseFrequency. Lines that hold
// nothing but blanks and TABs are passed over (a file whose lines end in CR CR LF or LF CR shows
// one between every two). A line that starts in its first column with a keyword (anything that
// cannot begin a number) is not taken: the list has ended before its count, and the reader that
// goes on finds the keyword where it is.
struct ListaFrecuencias {
  enum class Fallo { Ninguno, Corta, NoEsFrecuencia };
  std::vector<std::string> frecuencias;  // the frequencies read, each as the file writes it
  Fallo fallo = Fallo::Ninguno;
  std::size_t linea = 0;  // the line of the word refused
  std::string palabra;    // the word refused
  // What is wrong ("NO_FREC declares 5 entries; the file holds 2.", "the frequency "9,5" is not a
  // frequency in GHz (...).", the word quoted as a box quotes it) and on which line (the count's,
  // or the refused word's).
  std::string Motivo(const std::string& clave, long declaradas) const;
  std::size_t LineaFallo(std::size_t lineaCuenta) const { return fallo == Fallo::Corta ? lineaCuenta : linea; }
  // What a box says of the failure after the reader's own text: "<path>, line <n>: " and Motivo.
  std::string Describe(const std::string& ruta, const std::string& clave, std::size_t lineaCuenta, long declaradas) const;
};
ListaFrecuencias LeeListaFrecuencias(FuenteLineas& fuente, long declaradas);

// The count of a list (the first word of its count line): the whole part of a number, as the
// writers write it. The description of what is wrong ("the count "x" of NO_FREC is not a
// number.", "... is beyond 32767."), without the place, or "" with the count in `cuenta` (a
// count below 1 announces no list).
std::string FalloCuenta(const std::string& clave, const std::string& palabra, long& cuenta);

// A path that a file names (a definition's .MED, measurement, probe, mask or limits file, a
// configuration file's folder), checked by paths::PathFault against the width of its field: the
// description of what is wrong ("the path "..\X.MED" of VESK cannot be used. A level of dots
// climbs out of the folder it is put in."), without the place, or "" when it can be used.
std::string FalloRuta(const std::string& clave, const std::string& ruta, std::size_t ancho);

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
  // A path of the line just read, checked by FalloRuta: false after the box naming the file and
  // the line.
  bool CompruebaRuta(const std::string& clave, const std::string& ruta, std::size_t ancho);
  // A count read by FalloCuenta: no value after the box naming the file, the line and the word.
  std::optional<long> CuentaLista(const std::string& clave, const std::string& palabra);
  // The frequency list of the count line just read (LeeListaFrecuencias): false after one box
  // naming the file, the line and what is wrong; `frecuencias` holds what was read before.
  bool LeeFrecuencias(const std::string& clave, std::size_t lineaCuenta, long declaradas,
                      std::vector<std::string>& frecuencias);

 private:
  bool AbiertoOFalla();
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

#pragma once
// What the files read by keyword lines share (the four configuration files and the definitions):
// a reader that reports a file it cannot take in one box, the one reading of a count, the "S"/"N"
// answers, the 14-column print zones, and a safe save.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/error/vberror.h"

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

// Whether the first word of a line is one of a file's keys (which ends a list before it). Every
// list a count line declares is read by one rule, config::LeeClaves's.
using EsClaveFichero = std::function<bool(const std::string& palabra)>;

// The one reading of a count that a file holds (NO_FREC wherever it stands, MEDIDAS, ARG3_CTE,
// ARG4_CTE, the equipment file's ANALIZADOR and POSICIONADOR): the first word of its count line,
// a whole number of entries as the writers write it, plain digits. Any other text ("3.0", "3.5",
// "3x", "-1", "1e1", "3,0", nothing) is no count, as it is no whole number, and a count beyond
// 32767 (the runtime's Integer) none a list can have. The description of what is wrong ("the
// count "3x" of NO_FREC is not a whole number written in digits.", "... is beyond 32767."),
// without the place, or "" with the count in `cuenta`.
std::string FalloCuenta(const std::string& clave, const std::string& palabra, long& cuenta);

// A path that a file names (a definition's .MED, measurement, probe, mask or limits file, a
// configuration file's folder), checked by paths::PathFault against the width of its field: the
// description of what is wrong ("the path "..\X.MED" of VESK cannot be used. A level of dots
// climbs out of the folder it is put in."), without the place, or "" when it can be used.
std::string FalloRuta(const std::string& clave, const std::string& ruta, std::size_t ancho);

// Sequential reading of a file by keyword lines as the readers do it. A file that cannot be opened
// shows one critical box with the reader's text, a line break and why (the path named), and the
// steps that follow fail without a box of their own: a reader that reads on finds the end of the
// file at once. Reading past the end of the file, and a failing statement of the reader itself (a
// value of a line it cannot take), show the same box once per file: a file that repeats a damaged
// line gives one box, not one a line. Its lines are a source for the list readers.
class LectorConfig : public FuenteLineas {
 public:
  LectorConfig(const std::string& ruta, std::string textoError, std::string titulo);
  // Line Input: the next line without its end (text::NextLine: CR LF, LF or CR). On failure
  // the line keeps what it held.
  void LeeLinea(std::string& linea);
  // Input #: one delimited item; false after the failure box (past the end of the file).
  bool LeeElemento(std::string& elemento);
  // EOF: also true after a failure, which ends the caller's loop as the runtime does.
  bool FinFichero();
  // A file that was read and held no line of its kind (`tipo`: "an equipment file"): a binary
  // file, a file of another kind, blanks only. The reader's box saying so, once.
  void NoEsDeSuTipo(const std::string& tipo);
  // False when the file could not be opened (its box has been shown).
  bool Abierto() const { return abierto_; }
  // The bytes of the file as they were read (empty when it could not be opened).
  const std::string& Contenido() const { return contenido_; }
  // True once any step has failed (its box has been shown).
  bool Fallido() const { return fallido_; }
  // Another statement of the reader that failed: the same box, the file's first such failure
  // only, and reading goes on.
  void Falla(const std::string& descripcion);
  // The number of the line that the last LeeLinea or LeeElemento took its text from (the first
  // line is 1; 0 before any read), and where that is, as a box names it: "<path>, line <n>".
  std::size_t Linea() const override { return linea_; }
  std::string Donde() const;
  bool Mira(std::string& linea) override;
  void Toma() override;
 private:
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
  std::string textoLinea_;  // the line the last LeeLinea took
};

// A check box value as the file writes it: "S" (1), "N" (0), an empty field otherwise.
std::string EscribeSN(int valor);

// Takes the next word of the rest of a line and drops it from the rest.
std::string SiguientePalabra(std::string& resto);

// A line of print-zone fields; with a final line break field when `lineaVacia` (the file then
// shows an empty line after it).
std::string LineaZonas(const std::vector<std::string>& campos, bool lineaVacia = false);
// The line of print-zone fields that heads a file's per-axis table: the keyword, then the six
// axis names (kNombresEje).
std::string LineaNombresEje(const std::string& clave);

// Writes a whole file through the safe replace (paths::ReplaceFile), so a failed save leaves the
// existing file as it was and a read-only file is not replaced. On failure shows one critical box
// "No se pudo guardar el fichero correctamente." CR LF path CR LF description, titled as given,
// and answers false. `alFallar`, when given, is asked once the write has failed for the lines the
// box adds after the description (what the failure leaves, and where it went).
bool GuardaFichero(const std::string& ruta, const std::string& contenido, const std::string& titulo,
                   const std::function<std::string()>& alFallar = {});
// The same, `alFallar` asked with the error that made the write fail (a full disc, which lets
// nothing more be written, or another).
bool GuardaFichero(const std::string& ruta, const std::string& contenido, const std::string& titulo,
                   const std::function<std::string(const VbError&)>& alFallar);

// The ignored-entries warning of the readers, and on its second line where the first entry
// passed over stands and what of it was passed over ("<path>, line <n>: <why>"), when the reader
// knows.
void AvisoEntradasIgnoradas(const std::string& titulo, bool conBlancoFinal, const std::string& donde = "");
// Its text, for a box that says it after something else.
std::string TextoEntradasIgnoradas(bool conBlancoFinal, const std::string& donde = "");

}  // namespace corvane::config

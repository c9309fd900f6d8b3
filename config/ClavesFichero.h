#pragma once
// The keys of a keyword file, declared once: each key with the values its line holds, in their
// order, and the kind of each value, which says the one reader that takes it. A file's reader
// dispatches on its declarations, and a test can enumerate every key and put any value into any
// of its places (the processing and the representation definitions declare theirs).
#include <cstddef>
#include <string>
#include <vector>

#include "config/TiposConfig.h"
#include "platform/paths/checked_path.h"
#include "platform/text/vbtext.h"

namespace corvane::config {

class LectorConfig;

// A text of a record and the code its file holds for it.
struct CodigoDeclarado {
  const char* texto;
  const char* codigo;
};

// What one value of a key line is, and so the reader that takes it.
enum class Dato {
  Ruta,             // the rest of the line: a path, possibly empty, of at most `ancho` characters
                    // (paths::PathFault through FalloRuta)
  Texto,            // the rest of the line as it stands (a title, a label)
  Palabra,          // one word as it stands (a label)
  Decimal,          // a plain decimal (text::ParseDecimal), which must be there
  DecimalOpcional,  // the same, or nothing when the line ends before it
  Entero,           // a whole number (text::ParseWhole)
  Codigo,           // a code of its table (`codigos`), and no other
  SN,               // "S" or "N"; any other word, or none, is the third state ("2") a window
                    // reports
  SNEstricto,       // "S" or "N" and nothing else
  Cuenta            // a count and the list it declares, read by the key's own rule
};
struct ValorLinea {
  const char* nombre;  // as a box names it
  Dato dato;
  std::size_t ancho = 0;                    // of a path
  std::vector<CodigoDeclarado> codigos = {};  // of a code
  const char* ninguno = nullptr;            // of a code: the file's word for no choice, taken as ""
                                            // ("": the code may be missing)
};
struct ClaveLinea {
  const char* clave;
  std::vector<ValorLinea> valores;  // in their order on the line; none for block keys
};

// One value of a line as the reader of its kind took it.
struct ValorTomado {
  // As written for a path, a text, a word and a number; the record's text of a code ("" for
  // `ninguno`); "1", "0" or "2" for a switch.
  std::string texto;
  text::Numero numero;   // Decimal, DecimalOpcional, Entero: the number and its text (none when missing)
  int indice = -1;       // Codigo: the member's place in `codigos` (-1 for `ninguno`)
  paths::CheckedPath ruta;  // Ruta: the path, checked
  Respuesta respuesta = Respuesta::Ilegible;  // SN, SNEstricto: "S" Si, "N" No, anything else Ilegible
};

// The values of one line (the text after its key) by their declarations, each read by the reader
// of its kind. False after the reader's box (LectorConfig::Falla, naming the file, the line and
// the value) for a value its reader refuses, one missing, or one too many. Cuenta values are left
// to the caller (nothing is taken for them).
bool LeeValoresLinea(LectorConfig& f, const ClaveLinea& d, std::string resto, std::vector<ValorTomado>& valores);

}  // namespace corvane::config

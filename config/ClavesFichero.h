#pragma once
// The one mechanism every keyword file is read by (the acquisition, processing and representation
// definitions, the equipment, path, limits and controller files, the installation file, the
// trace's record, a measurement header's axis pairs and ORGANIZATION line): each file kind
// declares its keys once, each key the fields its line holds in their order, each field of one
// kind, and where the reader puts what it took into the file kind's typed structure. One reader
// (LeeClaves) reads every file by its declarations, each value by the one reader of its kind, and
// applies one policy:
//  - a line whose key the file does not declare, a value that is none of its kind, words after
//    the last field a line declares, and a line of words outside any list are passed over: the
//    file is read without them, and the first of them is named (the file, the line, what was
//    passed over and why) in the ignored-entries warning of the file's reader (a block's title,
//    the line its writer puts under a line of stars, is read as its key declares it);
//  - a list whose count is missing or none, whose entries end before its count or one of whose
//    entries is none of its kind refuses the file (its lines can no longer be told apart), and so does a
//    value whose field says so, or what a key's own rule refuses when its declaration says so; the
//    file's reader shows its refusal box, naming the file, the line and why.
// A value that is missing is no fault of the reader's unless its field says so: the file's checks
// judge what it lacks. (An answer is the exception: a missing one is none of "S" and "N", and its
// check box cannot show it; so are a header's axis numbers, which no check after the reader judges.)
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/FicheroConfig.h"
#include "config/TiposConfig.h"
#include "platform/paths/checked_path.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"

namespace corvane::config {

// The lines of a file read whole, numbered as every reader of the program numbers them (the first
// line is 1).
class LineasTexto : public FuenteLineas {
 public:
  explicit LineasTexto(std::vector<std::string> lineas) : lineas_(std::move(lineas)) {}
  bool Mira(std::string& linea) override {
    if (n_ >= lineas_.size()) return false;
    linea = lineas_[n_];
    return true;
  }
  void Toma() override { ++n_; }
  std::size_t Linea() const override { return n_; }

 private:
  std::vector<std::string> lineas_;
  std::size_t n_ = 0;
};

// ---- The kinds of a value.

// A frequency: given to the MHz and below 100 GHz, so that its five-digit MHz code names the
// measurement files and every frequency of a list has a file pair of its own. It keeps the text it
// was read with ("10.5", "10.500"): the analyzers are sent that text, lists show it, writers write it.
struct FrecuenciaMHz {
  std::int32_t mhz = 0;
  std::string texto;  // as the file or the list holds it; empty for no frequency
  double Ghz() const { return mhz / 1000.0; }
  // The kept text.
  const std::string& Texto() const { return texto; }
  // The frequency as a window puts a new entry into its list: GHz with three decimals ("9.500").
  std::string Milesimas() const;
  // The five-digit MHz code of the measurement file names ("09500").
  std::string Codigo() const;
  // The same frequency (one measurement file pair), whatever its text.
  bool MismaQue(const FrecuenciaMHz& otra) const { return mhz == otra.mhz; }
  friend bool operator==(const FrecuenciaMHz& a, const FrecuenciaMHz& b) { return a.mhz == b.mhz && a.texto == b.texto; }
};
// The one reading of a frequency: text::ParseFrequency, and given to the MHz (no digit but 0 after
// the third decimal) below 100 GHz; the frequency keeps the word as its text. No value otherwise.
std::optional<FrecuenciaMHz> LeeFrecuencia(std::string_view palabra);
// Why a word is no such frequency, as a box says it after the place ("" when it is one).
std::string FalloFrecuencia(std::string_view palabra);
// The rule of a list whose frequencies each name a measurement file pair (an acquisition's, a
// processing definition's): each frequency once, whatever its text ("10" names the pair of
// "10.000"). Why `f` cannot join a list that holds `anteriores`, as a box says it after the place
// ("" when it can).
std::string FalloFrecuenciaRepetida(const std::vector<FrecuenciaMHz>& anteriores, const FrecuenciaMHz& f);

// A number of a measurement header's axis line: a plain decimal (text::ParseDecimal) or one
// followed by an exponent, "E" and a sign and at most three digits ("27.00000000E+01", the probe
// calibration's and the tools' form). No value for any other word.
std::optional<text::Numero> LeeNumeroCabecera(std::string_view palabra);

// A decimal given to the hundredth, as the definition window writes its values: its text may hold
// more decimals only when they are zeros ("10.50", "10.5", "10.500"; not "10.125").
bool EnCentesimas(std::string_view texto);

// What a file keeps of a free text (a name, a title, each line of a description) that a window
// saves as the rest of a keyword line: the reader takes a value from its first character that is
// no blank or TAB to its last, so a window holds a text so before it saves it, and the operator sees
// what the file will hold. The lines of a text of several lines (CR LF) are each held so.
std::string TextoDeLinea(std::string_view texto);

enum class Clase : std::uint8_t {
  Texto,       // the word (or the rest of the line) as it stands
  Decimal,     // a plain decimal (text::ParseDecimal)
  Centesimas,  // a decimal given to the hundredth (EnCentesimas)
  Entero,      // a whole number (text::ParseWhole): "3.0" is none
  Frecuencia,  // a frequency in GHz (LeeFrecuencia)
  Codigo,      // one of the codes of its table, exactly as the table writes it
  Respuesta,   // "S" yes or "N" no
  Ruta,        // a path a file names, within the width of its field (FalloRuta)
  Lista,       // a count (a whole number from 0 to 32767, FalloCuenta) of the entry lines that follow
  Linea,       // the whole line as it stands, its key included: a line its file kind reads by its own
               // rule (a record's pair line)
  Exponente,   // a header's number, plain or with an exponent (LeeNumeroCabecera)
  Valores,     // a header axis's number of values: a whole number from 1 (text::ParseWhole)
  Unidad,      // a unit: a word that is not made only of digits, "." and "-"; where the line holds
               // none, the field is missing and the word stays for the next field
  Siguiente,   // the next line of the file, which must hold the key `nombre`, read by `campos`: a
               // line that declares it is the first of a pair, and is nothing without its partner;
               // the next line is spent, partner or not
  Casilla,     // "S" yes, "N" no, any other word or none the third state (a greyed check box, which
               // its window asks about): never a fault
  Titulo,      // the line after its key's line, without the blanks at its ends, when that line holds
               // no key (a block's title, which its writer puts under a line of stars); none otherwise
  Palabras,    // every word to the end of the line, each an entry of the kind `elemento`: a list its
               // line holds with no count (the frequencies of a trace's record)
};

// One field of a key's line.
struct Campo {
  std::string nombre;  // as a box names it ("the power"); a Lista's is its key ("NO_FREC")
  Clase clase;
  // Texto, Ruta: everything from this field's word to the end of the line. Another kind: the same,
  // read as one value, so that words after it make it none of its kind (a file read whole, whose
  // line holds one value and names it whole when it is wrong: the trace's record).
  bool resto = false;
  std::vector<std::string_view> codigos = {};  // Codigo: its table
  std::size_t ancho = 0;                       // Ruta: the width of its field
  // Lista: the kind of each entry (each entry line's whole value, as is the count its key's line's
  // whole value); `items`: the entries are items as a list of names is written, where a line of
  // blanks is an item (an empty name) rather than nothing, and a quoted item is what its quotes hold.
  Clase elemento = Clase::Texto;
  bool items = false;
  // A value that is none of its kind refuses the file instead of being passed over.
  bool rechaza = false;
  // Lista of frequencies: each frequency once (each has a measurement file pair of its own); one
  // listed twice, in any form, refuses the file.
  bool unicas = false;
  // What a box says after the quoted value, when the name alone does not say whose it is (" of
  // THETA": "the start "x" of THETA is not a number.").
  std::string de = {};
  // Siguiente: the fields of the partner's line.
  std::vector<Campo> campos = {};
  // A box cites a value by its line's key ("the value "x" of TEXCIT", "the path "x" of VESK", and
  // a code none of "its codes"), as the files whose fields are no values of their own (the
  // processing and representation definitions) say it.
  bool porClave = false;
  // A missing value is a fault ("THETA_C holds no theta step."): its line would give a later
  // value the place of the missing one.
  bool requerido = false;
  // Codigo: the file's word for no choice, taken as no member (0); none when empty.
  std::string_view ninguno = {};
  // Lista: the word taken in place of a count, which declares every entry there is and lists none
  // (the cut lists' "T"); none when empty.
  std::string_view todas = {};
  // Lista: the entries are the words after the count on its line, not lines of their own.
  bool enLinea = false;
  // What a value its kind refuses is not, when its file says only that ("\"siete\" is no count",
  // the value quoted to 40 characters, as the trace's record names a fault); the kind's own words
  // when empty. An entry of a Palabras is named so by its own word.
  std::string_view noEs = {};
};

// What was read of one field.
struct Valor {
  std::string texto;    // as the file holds it ("" when missing)
  bool leido = false;   // its kind took it (a missing value is not taken, and is no fault)
  text::Numero numero;  // Decimal, Centesimas, Entero, and the count of a Lista
  int miembro = 0;      // Codigo: 1 + its place in the table (0 for `ninguno`); Respuesta,
                        // Casilla: 1 "S", 0 "N", 2 none of them; Lista: 1 for `todas`
  FrecuenciaMHz frecuencia;        // Frecuencia
  paths::CheckedPath ruta;         // Ruta: the path, checked
  std::vector<Valor> elementos;    // Lista, Palabras: the entries; Siguiente: the partner's values
  std::size_t linea = 0;           // the line of the file it stands on
  // The number as its kind took it; none otherwise.
  text::Numero NumeroTomado() const { return leido ? numero : text::Numero{}; }
  // Respuesta, Casilla: the answer as its kind took it, Ilegible for none of "S" and "N".
  Respuesta RespuestaTomada() const { return RespuestaDeEstado(miembro); }
};

// One key of a file kind whose typed structure is T: the fields of its line, and where the reader
// puts what it read. `pon` answers why it passed something over ("" when it did not), or, for a
// key that `rechaza`, why the key's own rule refuses the file; a key without `pon` nor fields is a
// line of labels, whose words are passed over without a word. A key of other files (`ajena`) is
// named as passed over, and its values still reach `pon`.
template <class T>
struct Clave {
  std::string_view clave;
  std::vector<Campo> campos;
  std::string (*pon)(T& destino, const std::vector<Valor>& valores) = nullptr;
  bool ajena = false;
  // A file read whole (Politica::Rechaza) holds each key once, unless its key may come again.
  bool repetible = false;
  // What `pon` answers refuses the file rather than being passed over.
  bool rechaza = false;
};

// How a file kind takes what is wrong in it.
enum class Politica : std::uint8_t {
  // A file others write and edit (definitions, configuration files): what its kinds cannot take
  // is passed over with a word, as the policy above says.
  Pasa,
  // A file only its writer writes (a trace's record): it is read whole, as the writer writes it,
  // or not at all. Anything that would be passed over refuses it; so do a line that holds no key
  // of it ("<word>" is no line of <tipo>), a key given twice, a line after a FIN line that
  // holds nothing else, and, at its end, a missing FIN line or a missing key.
  Rechaza,
  // A file of other programs' lines among which a few are of its kind (a measurement header, whose
  // other lines the acquisition, the probe calibration and the tools write as each pleases): a line
  // of no key of it, and words after the last field a key declares, are nothing to it (no word); a
  // value of one of its keys that is none of its kind refuses it.
  Escoge,
};

// ---- The fields of a file whose fields are no values of their own (the processing and
// representation definitions): a box cites each value by its line's key, a value its kind refuses
// refuses the file, and so does a missing one when the field is `requerido`.
inline Campo CampoDeClave(Campo c) {
  c.porClave = true;
  c.rechaza = true;
  return c;
}
// A decimal that must be there, and one a line may end before.
inline Campo CampoNumero(std::string nombre) {
  return CampoDeClave({.nombre = std::move(nombre), .clase = Clase::Decimal, .requerido = true});
}
inline Campo CampoNumeroSiHay(std::string nombre) { return CampoDeClave({.nombre = std::move(nombre), .clase = Clase::Decimal}); }
// A whole number that must be there.
inline Campo CampoEntero(std::string nombre) {
  return CampoDeClave({.nombre = std::move(nombre), .clase = Clase::Entero, .requerido = true});
}
// "S", "N", or the third state a window shows greyed (the writers leave its field empty).
inline Campo CampoCasilla(std::string nombre) { return CampoDeClave({.nombre = std::move(nombre), .clase = Clase::Casilla}); }
// "S" or "N" and nothing else.
inline Campo CampoSiNo(std::string nombre) { return CampoDeClave({.nombre = std::move(nombre), .clase = Clase::Respuesta}); }
// A text: one word, or the rest of the line.
inline Campo CampoPalabra(std::string nombre) { return CampoDeClave({.nombre = std::move(nombre), .clase = Clase::Texto}); }
inline Campo CampoTexto(std::string nombre) {
  return CampoDeClave({.nombre = std::move(nombre), .clase = Clase::Texto, .resto = true});
}
// A path: the rest of its line, possibly empty, of at most `ancho` characters.
inline Campo CampoRuta(std::string nombre, std::size_t ancho) {
  return CampoDeClave({.nombre = std::move(nombre), .clase = Clase::Ruta, .resto = true, .ancho = ancho});
}
// One of `codigos`, or the file's word for no choice (`ninguno`) where it has one; one must be
// there unless the field says otherwise.
inline Campo CampoCodigo(std::string nombre, std::vector<std::string_view> codigos, std::string_view ninguno = {},
                         bool requerido = true) {
  return CampoDeClave({.nombre = std::move(nombre),
                       .clase = Clase::Codigo,
                       .codigos = std::move(codigos),
                       .requerido = requerido,
                       .ninguno = ninguno});
}
// The codes of the first `cuantos` members of a code table (all of them by default), in its order:
// a Codigo value's `miembro` is then 1 + the member's place in the table.
template <std::size_t N>
std::vector<std::string_view> CodigosDe(const CodigoDeclarado (&tabla)[N], std::size_t cuantos = N) {
  std::vector<std::string_view> codigos;
  for (std::size_t i = 0; i < cuantos && i < N; ++i) codigos.push_back(tabla[i].codigo);
  return codigos;
}

// Reads one value of a line of `clave` by its kind: "" when it took it or the value is missing
// (and may be), otherwise why not, as a box says it after the place ("the power "9,5" is not a
// number ...").
std::string LeeValor(const Campo& campo, Valor& valor, std::string_view clave = {});

// What the reading of one file found, for its reader's boxes.
struct Informe {
  Informe(std::string ruta_, std::string tipo_, Politica politica_ = Politica::Pasa)
      : ruta(std::move(ruta_)), tipo(std::move(tipo_)), politica(politica_) {}
  std::string ruta;
  std::string tipo;      // what the file is, as a box says it ("an acquisition definition")
  Politica politica;     // the file kind's
  bool suya = false;     // some line held a key of its kind (besides FIN and comments)
  std::string fallo;     // the refusal: "<path>, line <n>: <why>" or "<path>: <why>"; empty when none
  std::size_t lineaFallo = 0;  // the refusal's line (0: the file as a whole)
  std::string porqueFallo;     // the refusal's why
  std::string pasada;    // the first entry passed over: "<path>, line <n>: <why>", the why naming
                         // the key or the words passed over (never the whole line)
  bool Rechazada() const { return !fallo.empty(); }
  // Notes a refusal or an entry passed over at a line (only the first of each counts); under
  // Politica::Rechaza an entry passed over refuses the file.
  void Rechaza(std::size_t linea, const std::string& porque);
  void Pasa(std::size_t linea, const std::string& porque);
  // Notes a refusal of the file as a whole (what it lacks).
  void RechazaFichero(const std::string& porque);
};

// Reads the values of one key's line by its fields; a Lista takes its entry lines from `fuente`,
// up to a line whose first word `esClave` says is a key. False when the line refused the file
// (noted in the report); the values then hold what was read before the fault.
bool LeeLineaClave(FuenteLineas& fuente, std::string_view clave, const std::vector<Campo>& campos,
                   const std::string& linea, const EsClaveFichero& esClave, std::vector<Valor>& valores,
                   Informe& informe);
// A line of the file that holds no key: a line of blanks is nothing; any other (an entry outside
// any list) is passed over and named.
void LineaSinClave(std::size_t linea, const std::string& texto, Informe& informe);

// The one reader of every keyword file: each line by its key's declaration, into `destino`. It
// reads on to the end of the file (FIN ends no reading); "#" lines are comments unless the file
// declares "#". After a refusal it reads on, so that the structure holds what the file held.
template <class T>
void LeeClaves(FuenteLineas& fuente, const std::vector<Clave<T>>& claves, T& destino, Informe& informe) {
  const bool entera = informe.politica == Politica::Rechaza;
  auto busca = [&claves](std::string_view palabra) -> const Clave<T>* {
    for (const Clave<T>& c : claves)
      if (c.clave == palabra) return &c;
    return nullptr;
  };
  const EsClaveFichero esClave = [&busca](const std::string& p) { return p == "FIN" || p == "#" || busca(p) != nullptr; };
  std::vector<const Clave<T>*> vistas;
  bool fin = false;
  std::string linea;
  while (fuente.Mira(linea)) {
    fuente.Toma();
    const std::size_t n = fuente.Linea();
    const std::string clave = PrimeraPalabra(linea);
    if (entera) {
      // A file read whole: its writer writes each line from its first column, and nothing after FIN.
      if (text::Trim(linea).empty()) continue;
      if (fin) {
        informe.Rechaza(n, "it follows FIN");
        continue;
      }
      if (clave == "FIN" && RestoLinea(linea).empty()) {
        fin = true;
        continue;
      }
    } else {
      if (clave.empty()) {
        LineaSinClave(n, linea, informe);
        continue;
      }
      if (clave == "FIN") continue;
    }
    const Clave<T>* c = busca(clave);
    if (c == nullptr || (entera && clave == "#")) {
      if (entera) informe.Rechaza(n, "\"" + text::QuoteForBox(clave, 60) + "\" is no line of " + informe.tipo);
      else if (clave != "#") informe.Pasa(n, "\"" + text::QuoteForBox(clave) + "\" is no key of " + informe.tipo + ".");
      continue;
    }
    if (entera && !c->repetible) {
      if (std::find(vistas.begin(), vistas.end(), c) != vistas.end()) {
        informe.Rechaza(n, clave + " comes twice");
        continue;
      }
      vistas.push_back(c);
    }
    if (clave != "#") informe.suya = true;
    if (c->ajena) informe.Pasa(n, clave + " is a key of other readers: " + informe.tipo + " has none.");
    // A line of labels.
    if (c->pon == nullptr && c->campos.empty()) continue;
    std::vector<Valor> valores;
    const bool tomada = LeeLineaClave(fuente, clave, c->campos, linea, esClave, valores, informe);
    // What a refused line held before its fault is put where it goes all the same (a list keeps
    // its entries up to the one refused).
    if (c->pon == nullptr) continue;
    if (std::string porque = c->pon(destino, valores); !porque.empty() && tomada) {
      if (c->rechaza) informe.Rechaza(n, porque);
      else informe.Pasa(n, porque);
    }
  }
  if (!entera) return;
  if (!fin) informe.RechazaFichero("it has no FIN line");
  for (const Clave<T>& c : claves)
    if (!c.repetible && std::find(vistas.begin(), vistas.end(), &c) == vistas.end())
      informe.RechazaFichero("it has no " + std::string(c.clave) + " line");
}

// The boxes of a configuration file's reader (LectorConfig), from what LeeClaves found: its
// refusal box, a file of no line of its kind, or the ignored-entries warning (`tituloAviso`, with
// the trailing blank the path and equipment readers add). True when the file was taken.
bool MuestraInforme(LectorConfig& f, const Informe& informe, const std::string& tituloAviso, bool conBlancoFinal);

}  // namespace corvane::config

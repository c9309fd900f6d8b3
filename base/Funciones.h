#pragma once
// Keyword lines, numeric text and paths: the small helpers every reader and editor uses.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/vbtext.h"

// Keyword of a line: the characters before the first TAB or blank.
std::string PrimeraPalabra(const std::string& linea);
// Value of a line: what follows the keyword, without leading or trailing TABs and blanks.
std::string RestoLinea(const std::string& linea);
// The text when each character is "-", "." or a digit, otherwise an empty text.
std::string FiltraNumero(const std::string& texto);
// A copy with every "," turned into ".".
std::string ComaAPunto(const std::string& texto);

// Five-digit MHz code of a frequency text in GHz, as the data files of a definition are named:
// the frequency times 1000 rounded to a whole number, with at least five digits ("9.5" gives
// "09500", "12.0" gives "12000").
std::string CodigoMHz(const std::string& frecuenciaGHz);

// The text after the last "\" of a path, and the text before it; both empty without a "\".
std::string NombreFichero(const std::string& ruta);
std::string CarpetaFichero(const std::string& ruta);
// The name a file is set aside under, kept, when a new one takes its name: the path without its
// last four characters (the extension with its dot), "_old", n and those four characters
// (AB_12000.CAB and 1 give AB_12000_old1.CAB).
std::string NombreApartado(const std::string& ruta, int n);
// The name a file named after a pair (its path begins with `base`, the pair's path without its
// extension) is set aside under with that pair: `base`, "_old", n and the rest of its name
// (A1_10000.CAB.ASC, base A1_10000 and 1 give A1_10000_old1.CAB.ASC), so that it keeps the name
// the program gives what it computes from the set-aside pair. NombreApartado for any other file;
// the same name as NombreApartado for <base>.<three letters>.
std::string NombreApartadoConPar(const std::string& ruta, const std::string& base, int n);
// Sets the files `anteriores` aside together, each renamed to its NombreApartado name with one n
// for all of them (its NombreApartadoConPar name when `base` names the pair they are named after):
// the first n for which no name of the set (`nombres`, the names of every file of the results they
// belong to, those that are not there included) is taken, so that the files of one earlier run keep
// one number and none of them meets a file set aside before. Their new names, in order. A rename
// that fails gives the files already moved their names back and raises its error.
std::vector<std::string> ApartaJuntos(const std::vector<std::string>& nombres, const std::vector<std::string>& anteriores,
                                      const std::string& base = "");
// A file of a set that goes aside together, with the base of the pair or definition it is named
// after ("" for none), which its "_oldN" name keeps (NombreApartadoConPar).
struct FicheroApartable {
  std::string ruta;
  std::string base;
};
// ApartaJuntos for a set whose files are named after different bases (a pair's results and the
// plots of a representation named otherwise): one n for all of them, each renamed by its own base.
std::vector<std::string> ApartaJuntos(const std::vector<FicheroApartable>& nombres,
                                      const std::vector<FicheroApartable>& anteriores);
// True when the size of the file can be read; never raises an error.
bool ExisteFichero(const std::string& ruta);
// Creates every missing folder of a path; true only when it created the last one itself.
bool CreaRutaCompleta(const std::string& ruta);


// The width of a measurement pair's path where a header names it (its ORGANIZATION line from
// column 18, and the tools' path fields): 100 characters. Every path of a measurement file that a
// definition or the operator chooses must fit it.
inline constexpr std::size_t kAnchoRutaMedida = 100;
// The width of the path of a definition or configuration file where a file names it (the
// installation file's fields): 200 characters.
inline constexpr std::size_t kAnchoRutaFichero = 200;
// A data-file prefix: one or two letters or digits, so that measurement file names stay plain.
bool PrefijoDatosValido(const std::string& prefijo);
// A file chosen in a Load dialog whose filter was set to all files must still be of the kind the
// item loads: false after a box "Selected file is not a <ext> file." and the path (quoted as a box
// quotes a name) titled "FILE ERROR" when the path does not end in the extension (".MED"; letter
// case ignored).
bool CompruebaExtension(const std::string& ruta, const std::string& extension);
// A file chosen in a dialog (where a name can be typed) that the program hands to a child program
// or a viewer must be a path the program can use: false after a box "The file cannot be used:",
// the path quoted and why (paths::PathFault within `ancho` characters), titled `titulo`.
bool CompruebaRutaElegida(const std::string& ruta, std::size_t ancho, const std::string& titulo);

// A bound of the range checks below: its value and the text its box shows. The program's own bounds
// are texts ("0.01"), read once as the checks read a value; a bound that is a number read before
// (a record's value) keeps the value and the text it was read with.
struct CotaRango {
  CotaRango(const char* texto);
  CotaRango(const std::string& texto);
  CotaRango(const corvane::text::Numero& numero);
  std::optional<double> valor;
  std::string texto;
};
// What a range check checks a value against: its bounds, each a number with the text its box
// shows, and how its box names the value ("El rango válido de <nombre> es:" /
// "<minimo> <= <simbolo> <= <maximo><unidades>", titled "FUERA DE RANGO <titulo>").
struct RangoNumerico {
  CotaRango minimo, maximo;
  std::string nombre, simbolo, unidades, titulo;
};
// Range checks of numeric entries: true when the value lies within minimum and maximum (both
// inclusive); otherwise an exclamation box that says the range and false. The whole-number checks
// also refuse a text with a "." and add " (SIN DECIMALES)" to the title. Empty values are refused,
// except by CompruebaRangoRealEje, which counts them as 0. The value is read whole by the reader
// of its kind (text::ParseWhole, text::ParseDecimal): a text that is not wholly such a number
// ("1;PRES", "3.0.0", "9,5", "1 2", "1e1", "NaN", "0x10", "12.0" for a whole number) is never taken
// by its leading digits. A text that is no number at all has a box that names that cause, not the
// range: "El valor de <nombre> no es un número:" / the text quoted and the rule of its kind, with
// the title of the range box; an empty text, and a number with decimals in a whole field, have the
// range box.
bool CompruebaRangoEntero(const std::string& valor, const RangoNumerico& rango);
bool CompruebaRangoEnteroEje(const std::string& valor, const RangoNumerico& rango);
bool CompruebaRangoReal(const std::string& valor, const RangoNumerico& rango);
bool CompruebaRangoRealEje(const std::string& valor, const RangoNumerico& rango);
// The box the whole-number and the real check above show, without showing it: no value when the
// value passes. What RUN refuses with the box the definition window gives.
struct CajaRango {
  std::string texto, titulo;
};
// The same checks as the reader of a field of their kind: the value the field holds when the
// check passes (the whole text read by text::ParseWhole or text::ParseDecimal; an empty text 0
// for the axis check), no value after the box. A window keeps this value and shows and saves it
// written back (text::FormatDecimal or the field's format), never the text as typed.
std::optional<long> EnteroEnRango(const std::string& valor, const RangoNumerico& rango);
std::optional<double> RealEnRango(const std::string& valor, const RangoNumerico& rango);
std::optional<double> RealEnRangoEje(const std::string& valor, const RangoNumerico& rango);
// A field that takes any number, with no range of its own (a probe's gain, an Euler angle, a
// distance): its whole text read by text::ParseDecimal, an empty text 0. No value after the box
// "El valor de <nombre> no es un número:" / the text quoted / the rule, titled "FUERA DE RANGO ",
// in the style of the range checks' box: a text that only looks like a number ("1e400", "9,5",
// "0x10") is never taken by its leading digits, nor read as an Overflow. `formato` is how the field
// writes the value back ("0.00"; empty: its shortest plain decimal): a number whose text so written
// would be longer than any number (24 nines as "1000000000000000000000000.00") gets the box
// "El valor de <nombre> es demasiado grande:", the text quoted and why, so that a field never
// holds a text its own check refuses.
std::optional<double> RealSinRango(const std::string& valor, const std::string& nombre, std::string_view formato = {});
std::optional<CajaRango> RangoEnteroFallido(const std::string& valor, const RangoNumerico& rango);
std::optional<CajaRango> RangoRealFallido(const std::string& valor, const RangoNumerico& rango);

// The range checks of a number its reader took before, where it was read (a record's value): the
// boxes of the checks above, with the value's own text. No number (an element left empty) is out
// of every range; the whole-number check also refuses a value with a fraction.
bool CompruebaRangoReal(const corvane::text::Numero& valor, const RangoNumerico& rango);
bool CompruebaRangoEntero(const corvane::text::Numero& valor, const RangoNumerico& rango);

// The one keyword reader (config::LeeClaves) on a file kind declared here for it: a table of files,
// each a few lines written by hand, and what the reader makes of each: the typed values it puts,
// the entry its ignored-entries warning names and the refusal, written by hand from the reader's
// rules (config/ClavesFichero.h), under each of its policies. Each kind of field, each flag of a
// field and of a key, the lists of each form, an unknown key, a key given twice and the FIN line
// have their rows; the file kinds the program reads are declared the same way, and their own
// tables hold them to their values.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "config/ClavesFichero.h"
#include "platform/paths/checked_path.h"
#include "platform/text/vbtext.h"

namespace corvane::test::lee_claves {
namespace {

// ---- A file kind of every kind of field.

struct Ficha {
  // Each field starts at its default so that a row of the table names only what it expects put. A
  // field a faulty value never reaches keeps its default and compares equal to an expected row
  // that leaves it out.
  std::string nombre{};                               // NOMBRE: the rest of its line
  std::string clase{};                                // CLASE: one word
  text::Numero potencia{};                            // POTENCIA: a decimal
  text::Numero paso{};                                // PASO: a decimal to the hundredth
  text::Numero cuenta{};                              // CUENTA: a whole number
  config::FrecuenciaMHz frecuencia{};                 // FRECUENCIA
  // The put copies -1 whenever the value was not read. A word outside the codes, such as "cw" in
  // the wrong case, therefore leaves the same -1 as no MODO line at all.
  int modo = -1;                                      // MODO: CW 1, LF 2, MF 3, "-" 0 (no choice); -1 none
  // The put copies the member number without checking whether a value was read. The rows expect 2
  // both for a bare "ACTIVO" and for "ACTIVO Y", while the warning names the entry.
  int activo = -1;                                    // ACTIVO: an answer, S 1, N 0, 2 none of them
  // Per the rows, any word but S or N gives the third state 2. A bare "CASILLA" line also gives 2,
  // with no warning.
  int casilla = -1;                                   // CASILLA: a check box, S 1, N 0, 2 the third state
  paths::CheckedPath ruta{};                          // RUTA: a path of 20 characters at most
  std::vector<config::FrecuenciaMHz> frecuencias{};   // NO_FREC: a list, an entry a line, each once
  std::vector<std::string> nombres{};                 // NOMBRES: a list of items
  // Filled only from the words that follow the count on the CORTES line itself. "CORTES 2 0.5 -90"
  // gives two entries.
  std::vector<text::Numero> cortes{};                 // CORTES: a list on its count's line, "T" for all
  // True only when the CORTES line gave the word for every entry ("T"). Such a line leaves cortes
  // empty.
  bool todos = false;
  std::string titulo{};                               // BLOQUE: the title on the line after it
  text::Numero inicioEje{};                           // EJE: a header number, a unit, a count of values
  std::string unidad{};
  text::Numero valores{};
  text::Numero inicio{}, fin{};                       // INICIO and its partner FINAL on the next line
  // True only when the line after INICIO began with FINAL. Without that partner, the rows expect
  // neither inicio nor par to be put.
  bool par = false;
  std::string linea{};                                // LINEA: the whole line
  text::Numero obligado{};                            // OBLIGADO: a whole number that must be there
  text::Numero estricto{};                            // ESTRICTO: a decimal whose fault refuses the file
  text::Numero distancia{};                           // DISTANCIA: a decimal cited by its key
  text::Numero tope{};                                // LIMITE: above 10 refuses the file
  text::Numero margen{};                              // MARGEN: below 0 is passed over
  std::string ajena{};                                // AJENA: a key of other files
  // The defaulted comparison checks every member, the written text of each number included. A row
  // must therefore match the reader's output exactly, down to "10.500" versus "10.5".
  bool operator==(const Ficha&) const = default;
};

// Shows both the text as written and the value taken from it, so a mismatch in either shows up. An
// absent number prints "-". Num(-10.5, "-10.50") prints as "-10.50=-10.500000".
std::string Texto(const text::Numero& n) { return n.Presente() ? n.texto + "=" + std::to_string(n.valor) : "-"; }
// A frequency prints as its text and its whole MHz. Frec(10500, "10.500") prints "10.500=10500".
std::string Texto(const config::FrecuenciaMHz& f) { return f.texto + "=" + std::to_string(f.mhz); }

// Flattens every field into one line, so a failed comparison prints the read and the expected
// record one above the other, field against field.
std::string Describe(const Ficha& f) {
  std::ostringstream o;
  o << "nombre [" << f.nombre << "] clase [" << f.clase << "] potencia " << Texto(f.potencia) << " paso "
    << Texto(f.paso) << " cuenta " << Texto(f.cuenta) << " frecuencia " << Texto(f.frecuencia) << " modo " << f.modo
    << " activo " << f.activo << " casilla " << f.casilla << " ruta [" << f.ruta.str() << "] frecuencias";
  for (const config::FrecuenciaMHz& e : f.frecuencias) o << " " << Texto(e);
  o << " nombres";
  for (const std::string& e : f.nombres) o << " [" << e << "]";
  o << " cortes";
  for (const text::Numero& e : f.cortes) o << " " << Texto(e);
  o << " todos " << f.todos << " titulo [" << f.titulo << "] eje " << Texto(f.inicioEje) << " [" << f.unidad << "] "
    << Texto(f.valores) << " par " << f.par << " " << Texto(f.inicio) << " " << Texto(f.fin) << " linea [" << f.linea
    << "] obligado " << Texto(f.obligado) << " estricto " << Texto(f.estricto) << " distancia " << Texto(f.distancia)
    << " tope " << Texto(f.tope) << " margen " << Texto(f.margen) << " ajena [" << f.ajena << "]";
  return o.str();
}


// The table is built once, on the first call, and every later call returns the same vector. Each
// entry pairs a key word with its fields in line order and a put that copies the parsed values
// into the Ficha. A put returns an empty string when it accepts the values, or a message naming
// its own fault.
const std::vector<config::Clave<Ficha>>& ClavesFicha() {
  using config::Campo;
  using config::Clase;
  static const std::vector<config::Clave<Ficha>> claves = {
      {.clave = "NOMBRE",
       .campos = {{.nombre = "the name", .clase = Clase::Texto, .resto = true}},
       .pon = [](Ficha& f, const std::vector<config::Valor>& v) {
         // A text field marked to take the rest of the line keeps its inner spaces and loses the
         // trailing ones. "Juan  Perez  " becomes "Juan  Perez".
         f.nombre = v[0].texto;
         return std::string();
       }},
      {.clave = "CLASE",
       .campos = {{.nombre = "the class", .clase = Clase::Texto}},
       .pon = [](Ficha& f, const std::vector<config::Valor>& v) {
         f.clase = v[0].texto;
         return std::string();
       }},
      {.clave = "POTENCIA",
       .campos = {{.nombre = "the power", .clase = Clase::Decimal}},
       .pon = [](Ficha& f, const std::vector<config::Valor>& v) {
         // The rows expect an absent number whenever the written value is faulty. For example,
         // "POTENCIA 9,5" leaves potencia absent and names the value in the warning.
         f.potencia = v[0].NumeroTomado();
         return std::string();
       }},
      {.clave = "PASO",
       .campos = {{.nombre = "the step", .clase = Clase::Centesimas}},
       .pon = [](Ficha& f, const std::vector<config::Valor>& v) {
         // A hundredths field accepts "0.250", whose third decimal is zero. It passes over
         // "0.125", whose third decimal is not.
         f.paso = v[0].NumeroTomado();
         return std::string();
       }},
      {.clave = "CUENTA",
       .campos = {{.nombre = "the count", .clase = Clase::Entero}},
       .pon = [](Ficha& f, const std::vector<config::Valor>& v) {
         // A whole-number field accepts a sign, as in "-3". "3.0" is passed over because of its
         // point.
         f.cuenta = v[0].NumeroTomado();
         return std::string();
       }},
      {.clave = "FRECUENCIA",
       .campos = {{.nombre = "the frequency", .clase = Clase::Frecuencia}},
       .pon = [](Ficha& f, const std::vector<config::Valor>& v) {
         // When the value was not read, the default frequency is put instead of whatever the value
         // holds. The row for "9.5005" thus compares equal to an untouched record.
         f.frecuencia = v[0].leido ? v[0].frecuencia : config::FrecuenciaMHz{};
         return std::string();
       }},
      {.clave = "MODO",
       .campos = {{.nombre = "the mode", .clase = Clase::Codigo, .codigos = {"CW", "LF", "MF"}, .ninguno = "-"}},
       .pon = [](Ficha& f, const std::vector<config::Valor>& v) {
         // The member number follows the order of the codes from 1, with the no-choice word "-" as
         // 0. "MODO LF" gives 2.
         f.modo = v[0].leido ? v[0].miembro : -1;
         return std::string();
       }},
      {.clave = "ACTIVO",
       .campos = {{.nombre = "the check", .clase = Clase::Respuesta}},
       .pon = [](Ficha& f, const std::vector<config::Valor>& v) {
         f.activo = v[0].miembro;
         return std::string();
       }},
      {.clave = "CASILLA",
       .campos = {{.nombre = "the box", .clase = Clase::Casilla}},
       .pon = [](Ficha& f, const std::vector<config::Valor>& v) {
         f.casilla = v[0].miembro;
         return std::string();
       }},
      {.clave = "RUTA",
       .campos = {{.nombre = "the file", .clase = Clase::Ruta, .resto = true, .ancho = 20}},
       .pon = [](Ficha& f, const std::vector<config::Valor>& v) {
         // Copied whole. A path of 24 characters against this field's 20 is passed over, and ruta
         // keeps its default.
         f.ruta = v[0].ruta;
         return std::string();
       }},
      {.clave = "NO_FREC",
       .campos = {{.nombre = "NO_FREC", .clase = Clase::Lista, .elemento = Clase::Frecuencia, .unicas = true}},
       .pon = [](Ficha& f, const std::vector<config::Valor>& v) {
         // Cleared first, so a later NO_FREC line replaces the earlier list instead of adding to
         // it. This matches the rule that the last line of a key stands.
         f.frecuencias.clear();
         // The entries come one per line under the count line. Because entries must be unique,
         // "9.5" then "9.500" (both 9500 MHz) keeps only the first and refuses the file at the
         // second entry's line.
         for (const config::Valor& e : v[0].elementos) f.frecuencias.push_back(e.frecuencia);
         return std::string();
       }},
      {.clave = "NOMBRES",
       .campos = {{.nombre = "NOMBRES", .clase = Clase::Lista, .elemento = Clase::Texto, .items = true}},
       .pon = [](Ficha& f, const std::vector<config::Valor>& v) {
         f.nombres.clear();
         // Each item line is one entry. The rows expect a line of spaces to give an empty name,
         // and "\"A  B\"" to give A  B with its inner spaces kept.
         for (const config::Valor& e : v[0].elementos) f.nombres.push_back(e.texto);
         return std::string();
       }},
      {.clave = "CORTES",
       .campos = {{.nombre = "CORTES", .clase = Clase::Lista, .elemento = Clase::Decimal, .todas = "T", .enLinea = true}},
       .pon = [](Ficha& f, const std::vector<config::Valor>& v) {
         f.cortes.clear();
         // Entries come from the same line as the count. A short line such as "CORTES 3 1 2" keeps
         // the two given entries and refuses the file.
         for (const config::Valor& e : v[0].elementos) f.cortes.push_back(e.numero);
         f.todos = v[0].leido && v[0].miembro == 1;
         return std::string();
       }},
      {.clave = "BLOQUE",
       .campos = {{.nombre = "the title", .clase = Clase::Titulo}},
       .pon = [](Ficha& f, const std::vector<config::Valor>& v) {
         // The title is taken from the line after BLOQUE, trimmed at both ends. When that next
         // line holds a key, as with "POTENCIA 3", no title is taken and the key line is still
         // read.
         f.titulo = v[0].texto;
         return std::string();
       }},
      {.clave = "EJE",
       .campos = {{.nombre = "the start", .clase = Clase::Exponente, .de = " of the axis"},
                  {.nombre = "the unit", .clase = Clase::Unidad},
                  {.nombre = "the count of values", .clase = Clase::Valores}},
       .pon = [](Ficha& f, const std::vector<config::Valor>& v) {
         // The three values are read in order: the header number, the optional unit, then the
         // count. "27.00000000E+01 DEG 181" gives 270, "DEG" and 181. "-90.00000000 181" leaves
         // the unit empty.
         f.inicioEje = v[0].NumeroTomado();
         // An empty unit means the line had none. The number 181 after the start is then taken as
         // the count, not as a unit.
         f.unidad = v[1].texto;
         // The count must be a whole number from 1. With "0", the start and unit are still put,
         // and only the count stays absent.
         f.valores = v[2].NumeroTomado();
         return std::string();
       }},
      {.clave = "INICIO",
       .campos = {{.nombre = "the start", .clase = Clase::Decimal},
                  {.nombre = "FINAL",
                   .clase = Clase::Siguiente,
                   .campos = {{.nombre = "the end", .clase = Clase::Decimal}}}},
       .pon = [](Ficha& f, const std::vector<config::Valor>& v) {
         // The rows expect no start to be put when the partner is missing. The line after INICIO
         // is spent either way, which is why "POTENCIA 3" in that position is lost.
         f.inicio = v[0].NumeroTomado();
         // The second value is read only when the next line begins with FINAL. Its own fields
         // arrive as the elements of that value.
         f.par = v[1].leido;
         // The emptiness check keeps the index in range when no partner line was read.
         f.fin = v[1].elementos.empty() ? text::Numero{} : v[1].elementos[0].NumeroTomado();
         return std::string();
       }},
      {.clave = "LINEA",
       .campos = {{.nombre = "the line", .clase = Clase::Linea}},
       .pon = [](Ficha& f, const std::vector<config::Valor>& v) {
         // A whole-line field keeps the key and every space. "LINEA  whatever  x" is stored
         // exactly as written.
         f.linea = v[0].texto;
         return std::string();
       }},
      {.clave = "OBLIGADO",
       .campos = {{.nombre = "level", .clase = Clase::Entero, .requerido = true}},
       .pon = [](Ficha& f, const std::vector<config::Valor>& v) {
         // A required value with nothing after the key is passed over, and its field name appears
         // in the message: "OBLIGADO holds no level."
         f.obligado = v[0].NumeroTomado();
         return std::string();
       }},
      {.clave = "ESTRICTO",
       .campos = {{.nombre = "the limit", .clase = Clase::Decimal, .rechaza = true}},
       .pon = [](Ficha& f, const std::vector<config::Valor>& v) {
         // Because the field refuses, a fault in this value goes to the refusal, not to the
         // passed-over warning. The rest of the file is still read, so a later POTENCIA is put.
         f.estricto = v[0].NumeroTomado();
         return std::string();
       }},
      {.clave = "DISTANCIA",
       .campos = {config::CampoNumeroSiHay("the distance")},
       .pon = [](Ficha& f, const std::vector<config::Valor>& v) {
         // Per the rows, this field's fault refuses the file and cites the key: "the value \"1e1\"
         // of DISTANCIA". Exponent notation is not taken here.
         f.distancia = v[0].NumeroTomado();
         return std::string();
       }},
      // A rule of the key's own, whose fault refuses the file.
      {.clave = "LIMITE",
       .campos = {{.nombre = "the top", .clase = Clase::Decimal}},
       .pon = [](Ficha& f, const std::vector<config::Valor>& v) {
         f.tope = v[0].NumeroTomado();
         return f.tope.Presente() && f.tope.valor > 10 ? "the top " + f.tope.texto + " is above 10." : std::string();
       },
       .rechaza = true},
      // A rule of the key's own, whose fault is passed over: the value is not put.
      {.clave = "MARGEN",
       .campos = {{.nombre = "the margin", .clase = Clase::Decimal}},
       .pon = [](Ficha& f, const std::vector<config::Valor>& v) {
         const text::Numero m = v[0].NumeroTomado();
         // The check comes before the assignment, so a faulty margin never reaches the record.
         // "MARGEN -1" is passed over, and a later "MARGEN 2" stands.
         if (m.Presente() && m.valor < 0) return "the margin " + m.texto + " is below 0.";
         f.margen = m;
         return std::string();
       }},
      {.clave = "AJENA",
       .campos = {{.nombre = "the other", .clase = Clase::Texto}},
       .pon = [](Ficha& f, const std::vector<config::Valor>& v) {
         // A key marked as foreign still has its value put. The warning names it as a key of other
         // readers.
         f.ajena = v[0].texto;
         return std::string();
       },
       .ajena = true},
      // A line of labels.
      {.clave = "ETIQUETAS", .campos = {}},
  };
  return claves;
}

// ---- A file kind only its writer writes: read whole or refused.

struct Registro {
  text::Numero version{};
  std::vector<std::string> notas{};
  // When the field is marked with a word, a faulty value is reported as the whole rest of the line
  // followed by "is no" and that word: "\"7  8\" is no count".
  text::Numero pasos{};                         // PASOS: a count, named whole as no count
  // Each word of the line is checked on its own. The first word that fails is named with "is no
  // frequency".
  std::vector<config::FrecuenciaMHz> lista{};   // LISTA: the words of its line, each a frequency
  bool operator==(const Registro&) const = default;
};

// This table is read under the refusing policy, so any line the reader cannot take refuses the
// whole record. Only keys marked as repeatable may appear more than once; a second VERSION line
// refuses the file.
const std::vector<config::Clave<Registro>>& ClavesRegistro() {
  using config::Clase;
  static const std::vector<config::Clave<Registro>> claves = {
      {.clave = "VERSION",
       .campos = {{.nombre = "the version", .clase = Clase::Entero}},
       .pon = [](Registro& r, const std::vector<config::Valor>& v) {
         r.version = v[0].NumeroTomado();
         return std::string();
       }},
      {.clave = "NOTA",
       .campos = {{.nombre = "the note", .clase = Clase::Texto, .resto = true}},
       .pon = [](Registro& r, const std::vector<config::Valor>& v) {
         // Appends because NOTA may repeat. Two NOTA lines give two notes, in file order.
         r.notas.push_back(v[0].texto);
         return std::string();
       },
       .repetible = true},
      {.clave = "PASOS",
       .campos = {{.nombre = "the steps", .clase = Clase::Entero, .resto = true, .noEs = "count"}},
       .pon = [](Registro& r, const std::vector<config::Valor>& v) {
         r.pasos = v[0].NumeroTomado();
         return std::string();
       },
       .repetible = true},
      {.clave = "LISTA",
       .campos = {{.nombre = "the list", .clase = Clase::Palabras, .elemento = Clase::Frecuencia, .noEs = "frequency"}},
       .pon = [](Registro& r, const std::vector<config::Valor>& v) {
         // Nothing is appended unless the whole line was read. A line holding one faulty word adds
         // none of its good words, and a bare LISTA line adds nothing.
         if (v[0].leido)
           for (const config::Valor& e : v[0].elementos) r.lista.push_back(e.frecuencia);
         return std::string();
       },
       .repetible = true},
  };
  return claves;
}

// ---- The cases.

const std::string kFicha = "C:\\F\\FICHA.TST";
// Both paths are only names used inside messages. The lines themselves come from each row, not
// from a file.
const std::string kRegistro = "C:\\F\\REGISTRO.TST";

// Shorthands for expected values. The value and the written text must both match, since the
// comparison checks both.
text::Numero Num(double valor, const char* texto) { return {valor, texto}; }
config::FrecuenciaMHz Frec(std::int32_t mhz, const char* texto) { return {mhz, texto}; }
// What the reader says of line n of the file.
std::string En(const std::string& ruta, int n, const std::string& porque) {
  return ruta + ", line " + std::to_string(n) + ": " + porque;
}
std::string EnFicha(int n, const std::string& porque) { return En(kFicha, n, porque); }

// Message endings shared by several rows. Each is appended after the quoted value and its field
// name.
const std::string kNoDecimal =
    " is not a number (digits with at most one \".\" and an optional \"-\", at most 24 characters).";
const std::string kNoEntero = " is not a whole number (digits and an optional \"-\").";
const std::string kNoFrecuencia =
    " is not a frequency in GHz (digits and at most one \".\", above 0, at most 11 characters).";

struct CasoFicha {
  const char* nombre;
  // Pasa reads every line and passes over what it cannot take. Escoge ignores other programs'
  // lines and words after a value, and warns only about a faulty value of its own keys.
  config::Politica politica;
  std::vector<std::string> lineas;
  Ficha esperada;
  std::string pasada{};  // the entry the ignored-entries warning names ("": none)
  std::string fallo{};   // the refusal ("": none)
  bool suya = true;    // some line held a key of the kind
};

// Built once and shared. Each expected Ficha uses designated initializers, so any field a row does
// not name must keep its default after the read.
const std::vector<CasoFicha>& CasosFicha() {
  using P = config::Politica;
  static const std::vector<CasoFicha> casos = {
      // Each kind taken.
      {"each kind of one value",
       P::Pasa,
       {"NOMBRE        Juan  Perez  ", "CLASE         A1  ", "POTENCIA      -10.50", "PASO          0.250",
        "CUENTA        -3", "FRECUENCIA    10.500", "MODO          LF", "ACTIVO        N", "CASILLA       S",
        "RUTA          C:\\A B\\X.MED", "LINEA  whatever  x", "ETIQUETAS     A   B", "FIN"},
       {.nombre = "Juan  Perez",
        .clase = "A1",
        .potencia = Num(-10.5, "-10.50"),
        .paso = Num(0.25, "0.250"),
        .cuenta = Num(-3, "-3"),
        .frecuencia = Frec(10500, "10.500"),
        .modo = 2,
        .activo = 0,
        .casilla = 1,
        .ruta = *paths::CheckedPath::Of("C:\\A B\\X.MED", 20),
        .linea = "LINEA  whatever  x"}},
      {"a path as wide as its field",
       P::Pasa,
       {"RUTA  C:\\AAAAAAAAAAAAAAAAA"},
       {.ruta = *paths::CheckedPath::Of("C:\\AAAAAAAAAAAAAAAAA", 20)}},
      {"a list of an entry a line, a list of items, a list on its count's line",
       P::Pasa,
       {"NO_FREC       2", "              9.5", "              10.500", "NOMBRES       3", "   ACME", "   ",
        "   \"A  B\"", "CORTES   2   0.5   -90"},
       {.frecuencias = {Frec(9500, "9.5"), Frec(10500, "10.500")},
        .nombres = {"ACME", "", "A  B"},
        .cortes = {Num(0.5, "0.5"), Num(-90, "-90")}}},
      {"an empty list", P::Pasa, {"NO_FREC 0", "POTENCIA 3"}, {.potencia = Num(3, "3")}},
      {"the word for every entry", P::Pasa, {"CORTES T"}, {.todos = true}},
      {"a title under its line, and none where the next line holds a key",
       P::Pasa,
       {"BLOQUE", "POTENCIA 3", "BLOQUE", "      MI  TITULO   "},
       {.potencia = Num(3, "3"), .titulo = "MI  TITULO"}},
      {"a header's axis with its unit",
       P::Pasa,
       {"EJE   27.00000000E+01   DEG   181"},
       {.inicioEje = Num(270, "27.00000000E+01"), .unidad = "DEG", .valores = Num(181, "181")}},
      {"a header's axis without a unit",
       P::Pasa,
       {"EJE   -90.00000000   181"},
       {.inicioEje = Num(-90, "-90.00000000"), .valores = Num(181, "181")}},
      {"a pair with its partner",
       P::Pasa,
       {"INICIO 1.5", "FINAL  2.5"},
       {.inicio = Num(1.5, "1.5"), .fin = Num(2.5, "2.5"), .par = true}},
      {"a pair without its partner spends the next line",
       P::Pasa,
       {"INICIO 1.5", "POTENCIA 3", "CUENTA 4"},
       {.cuenta = Num(4, "4")}},
      {"a code's word for no choice", P::Pasa, {"MODO -"}, {.modo = 0}},
      {"a check box's third state", P::Pasa, {"CASILLA  x"}, {.casilla = 2}},
      {"an empty check box", P::Pasa, {"CASILLA"}, {.casilla = 2}},
      {"a key of other files: its value put, the key named",
       P::Pasa,
       {"AJENA x"},
       {.ajena = "x"},
       EnFicha(1, "AJENA is a key of other readers: a test file has none.")},
      // FIN, comments, blank lines, unknown and repeated keys, what is left over.
      {"FIN ends no reading; a comment and a blank line are nothing",
       P::Pasa,
       {"# a comment", "", "FIN", "POTENCIA 3"},
       {.potencia = Num(3, "3")}},
      {"an unknown key is passed over and named",
       P::Pasa,
       {"ZZZ 1", "POTENCIA 3"},
       {.potencia = Num(3, "3")},
       EnFicha(1, "\"ZZZ\" is no key of a test file.")},
      {"a file of no key of its kind",
       P::Pasa,
       {"ZZZ 1", "# a comment", "FIN"},
       {},
       EnFicha(1, "\"ZZZ\" is no key of a test file."),
       "",
       false},
      {"a key given twice: the last line stands", P::Pasa, {"POTENCIA 3", "POTENCIA 4"}, {.potencia = Num(4, "4")}},
      {"words after the last value",
       P::Pasa,
       {"POTENCIA 3  4"},
       {.potencia = Num(3, "3")},
       EnFicha(1, "POTENCIA holds one value: \"4\" follows it.")},
      {"words after three values",
       P::Pasa,
       {"EJE 1.5 DEG 5  X  Y"},
       {.inicioEje = Num(1.5, "1.5"), .unidad = "DEG", .valores = Num(5, "5")},
       EnFicha(1, "EJE holds 3 values: \"X  Y\" follows them.")},
      {"a line of no key outside any list",
       P::Pasa,
       {"POTENCIA 3", "   9.5"},
       {.potencia = Num(3, "3")},
       EnFicha(2, "the line that begins \"9.5\" holds no key: it is no entry of a list whose count is before it.")},
      {"only the first entry passed over is named",
       P::Pasa,
       {"POTENCIA 9,5", "ZZZ"},
       {},
       EnFicha(1, "the power \"9,5\"" + kNoDecimal)},
      // A value none of its kind is passed over and named; the rest of the line is read.
      {"a decimal given beyond the hundredth",
       P::Pasa,
       {"PASO 0.125"},
       {},
       EnFicha(1, "the step \"0.125\" is given beyond the hundredth: the definition window keeps two decimals.")},
      {"a whole number with a point", P::Pasa, {"CUENTA 3.0"}, {}, EnFicha(1, "the count \"3.0\"" + kNoEntero)},
      {"a frequency finer than the MHz",
       P::Pasa,
       {"FRECUENCIA 9.5005"},
       {},
       EnFicha(1, "the frequency \"9.5005\" is not given to the MHz below 100 GHz, as the five-digit MHz code of the "
                  "measurement file names needs.")},
      {"a frequency with a decimal comma",
       P::Pasa,
       {"FRECUENCIA 9,5"},
       {},
       EnFicha(1, "the frequency \"9,5\"" + kNoFrecuencia)},
      {"a code in the wrong case", P::Pasa, {"MODO cw"}, {}, EnFicha(1, "the mode \"cw\" is none of CW, LF, MF.")},
      {"a missing answer", P::Pasa, {"ACTIVO"}, {.activo = 2}, EnFicha(1, "the check holds no answer (S or N).")},
      {"an answer of neither word", P::Pasa, {"ACTIVO Y"}, {.activo = 2}, EnFicha(1, "the check \"Y\" is neither S nor N.")},
      {"a path wider than its field",
       P::Pasa,
       {"RUTA C:\\AAAAAAAAAAAAAAAAAAAAA"},
       {},
       EnFicha(1, "the file \"C:\\AAAAAAAAAAAAAAAAAAAAA\" cannot be used. The path has 24 characters, more than the 20 "
                  "its field holds.")},
      {"a header number beyond a double: the unit and the count still read",
       P::Pasa,
       {"EJE 1E+999 DEG 181"},
       {.unidad = "DEG", .valores = Num(181, "181")},
       EnFicha(1, "the start \"1E+999\" of the axis is not a number.")},
      {"a count of no values",
       P::Pasa,
       {"EJE 1.5 DEG 0"},
       {.inicioEje = Num(1.5, "1.5"), .unidad = "DEG"},
       EnFicha(1, "the count of values \"0\" is not a count of values (a whole number from 1).")},
      {"a value that must be there", P::Pasa, {"OBLIGADO"}, {}, EnFicha(1, "OBLIGADO holds no level.")},
      {"a key's own rule passes its value over",
       P::Pasa,
       {"MARGEN -1", "MARGEN 2"},
       {.margen = Num(2, "2")},
       EnFicha(1, "the margin -1 is below 0.")},
      // What refuses the file: the reader reads on, so that the record holds what the file held.
      {"a value whose fault refuses the file",
       P::Pasa,
       {"ESTRICTO x", "POTENCIA 3"},
       {.potencia = Num(3, "3")},
       "",
       EnFicha(1, "the limit \"x\"" + kNoDecimal)},
      {"a value cited by its key",
       P::Pasa,
       {"DISTANCIA 1e1"},
       {},
       "",
       EnFicha(1, "the value \"1e1\" of DISTANCIA" + kNoDecimal)},
      {"a key's own rule refuses the file, its value put",
       P::Pasa,
       {"LIMITE 9", "LIMITE 12"},
       {.tope = Num(12, "12")},
       "",
       EnFicha(2, "the top 12 is above 10.")},
      {"a list without its count",
       P::Pasa,
       {"NO_FREC", "   9.5"},
       {},
       EnFicha(2, "the line that begins \"9.5\" holds no key: it is no entry of a list whose count is before it."),
       EnFicha(1, "NO_FREC holds no count of the entries that follow it.")},
      {"a count that is no whole number",
       P::Pasa,
       {"NO_FREC x"},
       {},
       "",
       EnFicha(1, "the count \"x\" of NO_FREC is not a whole number written in digits.")},
      {"a count beyond 32767",
       P::Pasa,
       {"NO_FREC 40000"},
       {},
       "",
       EnFicha(1, "the count \"40000\" of NO_FREC is beyond 32767.")},
      {"a list ended by a key before its count: the entries before it kept, the key read",
       P::Pasa,
       {"NO_FREC 3", "  9.5", "  10.5", "POTENCIA 3"},
       {.potencia = Num(3, "3"), .frecuencias = {Frec(9500, "9.5"), Frec(10500, "10.5")}},
       "",
       EnFicha(1, "NO_FREC declares 3 entries; the file holds 2.")},
      {"a list ended by FIN", P::Pasa, {"NO_FREC 1", "FIN"}, {}, "", EnFicha(1, "NO_FREC declares 1 entry; the file holds 0.")},
      {"an entry none of its kind",
       P::Pasa,
       {"NO_FREC 2", "  9,5", "  10.5"},
       {},
       EnFicha(3, "the line that begins \"10.5\" holds no key: it is no entry of a list whose count is before it."),
       EnFicha(2, "the frequency \"9,5\"" + kNoFrecuencia)},
      {"an entry of two words",
       P::Pasa,
       {"NO_FREC 2", "  10.000, 12.000"},
       {},
       "",
       EnFicha(2, "the entry \"10.000,\" of NO_FREC is followed by \"12.000\": an entry is one value on a line of its "
                  "own.")},
      {"an entry listed twice",
       P::Pasa,
       {"NO_FREC 2", "  9.5", "  9.500"},
       {.frecuencias = {Frec(9500, "9.5")}},
       "",
       EnFicha(3, "the frequency \"9.500\" (9.500 GHz) is listed twice: each frequency has one measurement file pair.")},
      {"a list on its count's line short of its count",
       P::Pasa,
       {"CORTES 3 1 2"},
       {.cortes = {Num(1, "1"), Num(2, "2")}},
       "",
       EnFicha(1, "CORTES declares 3 entries; the file holds 2.")},
      {"an entry on the count's line none of its kind",
       P::Pasa,
       {"CORTES 2 1 x"},
       {.cortes = {Num(1, "1")}},
       "",
       EnFicha(1, "CORTES \"x\"" + kNoDecimal)},
      // A file of other programs' lines: only a value of its own keys counts.
      {"other lines and words after a value are nothing to it",
       P::Escoge,
       {"ZZZ 1", "POTENCIA 3  4", "   x", "PASO 0.125"},
       {.potencia = Num(3, "3")},
       "",
       EnFicha(4, "the step \"0.125\" is given beyond the hundredth: the definition window keeps two decimals.")},
      {"a header axis without its number",
       P::Escoge,
       {"EJE"},
       {},
       "",
       EnFicha(1, "the start \"\" of the axis is not a number.")},
  };
  // Under Pasa, only the first passed-over entry is named, as the row with "9,5" then "ZZZ" shows.
  return casos;
}

// There is no expected passed-over entry because the refusing policy turns every such entry into
// the refusal, so this field is always expected empty.
struct CasoRegistro {
  const char* nombre;
  std::vector<std::string> lineas;
  Registro esperado;
  std::string fallo{};
};

const std::vector<CasoRegistro>& CasosRegistro() {
  // Rows without designators fill version, then notas, in member order. Rows that set pasos or
  // lista name their fields.
  static const std::vector<CasoRegistro> casos = {
      {"whole, a key that may come again twice",
       {"VERSION 2", "", "NOTA a  b", "NOTA c", "FIN", ""},
       {Num(2, "2"), {"a  b", "c"}}},
      {"no FIN line", {"VERSION 2"}, {Num(2, "2")}, kRegistro + ": it has no FIN line"},
      {"a missing key", {"NOTA a", "FIN"}, {{}, {"a"}}, kRegistro + ": it has no VERSION line"},
      {"a key given twice", {"VERSION 2", "VERSION 3", "FIN"}, {Num(2, "2")}, En(kRegistro, 2, "VERSION comes twice")},
      {"a line after FIN", {"VERSION 2", "FIN", "NOTA a"}, {Num(2, "2")}, En(kRegistro, 3, "it follows FIN")},
      {"FIN followed by a word is no FIN line",
       {"VERSION 2", "FIN x"},
       {Num(2, "2")},
       En(kRegistro, 2, "\"FIN\" is no line of a test record")},
      {"an unknown key", {"VERSION 2", "ZZZ", "FIN"}, {Num(2, "2")}, En(kRegistro, 2, "\"ZZZ\" is no line of a test record")},
      {"a comment", {"# c", "VERSION 2", "FIN"}, {Num(2, "2")}, En(kRegistro, 1, "\"#\" is no line of a test record")},
      {"a value none of its kind", {"VERSION 2.0", "FIN"}, {}, En(kRegistro, 1, "the version \"2.0\"" + kNoEntero)},
      {"words after the last value",
       {"VERSION 2  3", "FIN"},
       {Num(2, "2")},
       En(kRegistro, 1, "VERSION holds one value: \"3\" follows it.")},
      // A line of one value named whole, and a line of words each of one kind, each said to be no
      // such value.
      {"a value of the whole line", {"VERSION 2", "PASOS   7", "FIN"}, {.version = Num(2, "2"), .pasos = Num(7, "7")}},
      {"words after a value of the whole line",
       {"VERSION 2", "PASOS 7  8", "FIN"},
       {Num(2, "2")},
       En(kRegistro, 2, "\"7  8\" is no count")},
      {"each word of a line",
       {"VERSION 2", "LISTA   9.5   10.500", "FIN"},
       {.version = Num(2, "2"), .lista = {Frec(9500, "9.5"), Frec(10500, "10.500")}}},
      {"a line of no words", {"VERSION 2", "LISTA", "FIN"}, {Num(2, "2")}},
      {"a word finer than the MHz",
       {"VERSION 2", "LISTA 9.5  12.2505  x", "FIN"},
       {Num(2, "2")},
       En(kRegistro, 2, "\"12.2505\" is no frequency")},
  };
  return casos;
}

// Runs every ficha row under its own policy, then every record row under the refusing policy. Both
// loops feed one count of warnings and refusals.
TEST(LeeClaves, EachFileIsReadAsItsTableSays) {
  int pasadas = 0, rechazadas = 0;
  for (const CasoFicha& c : CasosFicha()) {
    // Labels any failure inside the loop with the row's name.
    SCOPED_TRACE(c.nombre);
    // The row's lines are the whole source. An empty string stands for a blank line.
    config::LineasTexto fuente(c.lineas);
    Ficha leida;
    // The description given here ("a test file") shows up in the reader's messages, as in "\"ZZZ\"
    // is no key of a test file."
    config::Informe informe(kFicha, "a test file", c.politica);
    config::LeeClaves(fuente, ClavesFicha(), leida, informe);
    // Compares with the defaulted == and prints both records in full on a mismatch.
    EXPECT_TRUE(leida == c.esperada) << "read     " << Describe(leida) << "\nexpected " << Describe(c.esperada);
    EXPECT_EQ(informe.pasada, c.pasada);
    EXPECT_EQ(informe.fallo, c.fallo);
    // The refusal flag must agree with the refusal text: refused exactly when a refusal message is
    // expected.
    EXPECT_EQ(informe.Rechazada(), !c.fallo.empty());
    // suya is false only in a row with no key of the ficha's kind at all; a comment and FIN do not
    // count as keys.
    EXPECT_EQ(informe.suya, c.suya);
    // A row counts once however many entries the reader met, since the warning names only the
    // first.
    pasadas += c.pasada.empty() ? 0 : 1;
    rechazadas += c.fallo.empty() ? 0 : 1;
  }
  for (const CasoRegistro& c : CasosRegistro()) {
    SCOPED_TRACE(c.nombre);
    config::LineasTexto fuente(c.lineas);
    Registro leido;
    // Refusing policy: a missing FIN, a line after FIN, an unknown key, a comment or a repeated
    // key each refuse the record.
    config::Informe informe(kRegistro, "a test record", config::Politica::Rechaza);
    config::LeeClaves(fuente, ClavesRegistro(), leido, informe);
    // Fields are compared one by one, so a failure names the field that differs.
    EXPECT_EQ(leido.version, c.esperado.version);
    EXPECT_EQ(leido.notas, c.esperado.notas);
    EXPECT_EQ(leido.pasos, c.esperado.pasos);
    EXPECT_EQ(leido.lista, c.esperado.lista);
    // What would be passed over refuses a file read whole: nothing is passed over.
    EXPECT_EQ(informe.pasada, "");
    EXPECT_EQ(informe.fallo, c.fallo);
    rechazadas += c.fallo.empty() ? 0 : 1;
  }
  // Prints the totals so a run shows how many rows there were, how many had a passed-over entry,
  // and how many were refused.
  std::cout << "KEYWORD READER TABLE: " << CasosFicha().size() + CasosRegistro().size() << " files, " << pasadas
            << " with an entry passed over, " << rechazadas << " refused" << std::endl;
}

}  // namespace
}  // namespace corvane::test::lee_claves

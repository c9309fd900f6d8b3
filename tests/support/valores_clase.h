#pragma once
// What a text is as a value of each kind a file's key or a window's field holds: one table per
// kind of (text, value or refusal), written by hand from the rule of the kind, never from what a
// reader answers. The readers' tests hold their reader to its kind's table, the windows' tests hold
// each field to the table of its kind, and the window crawler checks what a field kept after a text
// was typed into it against the same table. Every value of the table of hostile values (hostiles.h)
// has a row in every table (the support test says so), named by its name there: a row says what the
// kind makes of that value, and the text comes from the one table. The cases of the kind's own
// edges follow, by their texts.
//
// The rules:
//  - a decimal: an optional "-", then digits with at most one "." (at least one digit), in at most
//    24 characters; "-0" is 0. No "+", blank, exponent, decimal comma, "inf", "nan", hexadecimal,
//    second point or anything after the number.
//  - a whole number: an optional "-" and digits, within 32 bits. "3.0" is none: a whole field
//    says it takes no decimals, and no writer writes a count so. Whether a count may be negative
//    or beyond 32767 is the range of its field, not its kind.
//  - a frequency: digits with at most one "." (in GHz), above 0, in at most 11 characters (the
//    FREQUENCY field of a measurement header), given to the MHz (no digit but 0 after the third
//    decimal) and below 100 GHz, so that its five-digit MHz code names a file pair of its own. The
//    value is the MHz.
//  - a name: one folder level or file name that stays where it is put: not empty, not dots alone,
//    no quote, wildcard, control character or any of \ / : < > |, no blank at either end and no
//    dot at its end, no device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with any extension).
//  - a path: an optional drive ("C:"), levels each a name, separated by "\" or "/" (one may end a
//    folder's path), within the width of its field (kAnchoRuta here, a definition's path).
//  - a data-file prefix: one or two letters or digits of ASCII.
//  - a code of a table: the code exactly as the table writes it, letter case counting (here the
//    measurement types' keys, CLB 1 to CPPA 6).
//  - a word of a set: the word exactly as the set writes it (here the answers "S" yes and "N" no).
//  - a number of a measurement header's axis line: a decimal as above, or one followed by "E" or
//    "e", a sign and one to three digits ("27.00000000E+01", as the probe calibration and the tools
//    write it), within a double.
//  - a count of values of a header's axis: a whole number from 1.
//  - a list of a kind: a count, a whole number from 0, and as many entries as it says, each of its
//    kind (here the frequencies of a definition); one entry that is none, a count that is none or a
//    count beyond the entries refuses the list: it is not taken, and the file's reader says so.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/hostiles.h"

namespace corvane::test {

template <class T>
struct Lectura {
  std::string texto;
  std::optional<T> valor;  // none: the kind refuses the text
};

// The value a table gives a text; a text the table has no row for is a fault of the test.
template <class T>
const std::optional<T>& ValorDe(const std::vector<Lectura<T>>& tabla, std::string_view texto) {
  for (const Lectura<T>& l : tabla)
    if (l.texto == texto) return l.valor;
  throw std::out_of_range("no row for \"" + std::string(texto.substr(0, 40)) + "\"");
}

inline constexpr std::size_t kAnchoRuta = 200;

// What a kind makes of a hostile value, named as the table of hostile values names it.
template <class T>
struct VeredictoHostil {
  const char* hostil;
  std::optional<T> valor;  // none: the kind refuses it
};

// A kind's table: its rows for the hostile values, by their names, then its own rows.
template <class T>
std::vector<Lectura<T>> TablaClase(std::initializer_list<VeredictoHostil<T>> hostiles,
                                   std::initializer_list<Lectura<T>> propias) {
  std::vector<Lectura<T>> t;
  for (const VeredictoHostil<T>& h : hostiles) t.push_back({TextoHostil(h.hostil), h.valor});
  t.insert(t.end(), propias);
  return t;
}

inline const std::vector<Lectura<double>>& Decimales() {
  static const std::vector<Lectura<double>> t = TablaClase<double>(
      {{"beyond a double", {}},
       {"below a double", {}},
       {"below the least double", {}},
       {"a decimal comma", {}},
       {"an exponent", {}},
       {"a command after the number", {}},
       {"a word after the number", {}},
       {"two points", {}},
       {"two numbers", {}},
       {"not a number", {}},
       {"infinity", {}},
       {"hexadecimal", {}},
       {"a sign alone", {}},
       {"a point alone", {}},
       {"minus zero", 0.0},
       {"a plus sign", {}},
       {"a whole number with a fraction of zeros", 3.0},
       {"one digit", 9.0},
       {"a letter", {}},
       {"beyond 16 bits", 32768.0},
       {"beyond 32 bits", 2147483648.0},
       {"40 digits", {}},
       {"24 digits", 999999999999999999999999.0},
       {"empty", {}},
       {"blanks", {}},
       {"300 digits", {}},
       {"a control character", {}},
       {"climbing out", {}},
       {"a device", {}},
       {"a device with an extension", {}},
       {"a quote alone", {}},
       {"a quote", {}},
       {"characters no file name takes", {}},
       {"a drive alone", {}},
       {"beyond ASCII", {}},
       {"a 283-character path", {}},
       {"a word", {}},
       {"letters after a fraction", {}},
       {"a second point after a fraction", {}}},
      // What an operator types over a selected value, and the edges of the rule.
      {{".5", 0.5}, {"0.5", 0.5}, {",5", {}}, {"-.25", -0.25}, {"9.5", 9.5}, {"-180", -180.0}, {"0", 0.0},
       {"50.", 50.0}, {"007", 7.0}, {"0.3", 0.3}, {"-12.125", -12.125}, {"12.5000", 12.5}, {"-10.00", -10.0},
       {"123456789012345678901234", 123456789012345678901234.0}, {"-12345678901234567890123", -12345678901234567890123.0},
       {"1234567890123456789012345", {}}, {"1000000000000000000000000.00", {}}, {"nan", {}}, {"-inf", {}},
       {" ", {}}, {"-.", {}}, {"--5", {}}, {"5-", {}}, {" 5", {}}, {"5 ", {}}, {"\t5", {}}, {"5.5.", {}},
       {"1.5e2", {}}, {"1,000.5", {}}, {"0.0000001", 0.0000001}});
  return t;
}

inline const std::vector<Lectura<long>>& Enteros() {
  static const std::vector<Lectura<long>> t = TablaClase<long>(
      {{"beyond a double", {}},
       {"below a double", {}},
       {"below the least double", {}},
       {"a decimal comma", {}},
       {"an exponent", {}},
       {"a command after the number", {}},
       {"a word after the number", {}},
       {"two points", {}},
       {"two numbers", {}},
       {"not a number", {}},
       {"infinity", {}},
       {"hexadecimal", {}},
       {"a sign alone", {}},
       {"a point alone", {}},
       {"minus zero", 0L},
       {"a plus sign", {}},
       {"a whole number with a fraction of zeros", {}},
       {"one digit", 9L},
       {"a letter", {}},
       {"beyond 16 bits", 32768L},
       {"beyond 32 bits", {}},
       {"40 digits", {}},
       {"24 digits", {}},
       {"empty", {}},
       {"blanks", {}},
       {"300 digits", {}},
       {"a control character", {}},
       {"climbing out", {}},
       {"a device", {}},
       {"a device with an extension", {}},
       {"a quote alone", {}},
       {"a quote", {}},
       {"characters no file name takes", {}},
       {"a drive alone", {}},
       {"beyond ASCII", {}},
       {"a 283-character path", {}},
       {"a word", {}},
       {"letters after a fraction", {}},
       {"a second point after a fraction", {}}},
      {{".5", {}}, {",5", {}}, {"0", 0L}, {"17", 17L}, {"-3", -3L}, {"007", 7L}, {"32767", 32767L},
       {"2147483647", 2147483647L}, {"-2147483648", -2147483648L}, {"-2147483649", {}}, {"3.", {}}, {"+1", {}},
       {" 3", {}}, {"3 ", {}}, {"3,0", {}}, {"3x", {}}});
  return t;
}

inline const std::vector<Lectura<std::int32_t>>& Frecuencias() {
  static const std::vector<Lectura<std::int32_t>> t = TablaClase<std::int32_t>(
      {{"beyond a double", {}},
       {"below a double", {}},
       {"below the least double", {}},
       {"a decimal comma", {}},
       {"an exponent", {}},
       {"a command after the number", {}},
       {"a word after the number", {}},
       {"two points", {}},
       {"two numbers", {}},
       {"not a number", {}},
       {"infinity", {}},
       {"hexadecimal", {}},
       {"a sign alone", {}},
       {"a point alone", {}},
       {"minus zero", {}},
       {"a plus sign", {}},
       {"a whole number with a fraction of zeros", 3000},
       {"one digit", 9000},
       {"a letter", {}},
       {"beyond 16 bits", {}},
       {"beyond 32 bits", {}},
       {"40 digits", {}},
       {"24 digits", {}},
       {"empty", {}},
       {"blanks", {}},
       {"300 digits", {}},
       {"a control character", {}},
       {"climbing out", {}},
       {"a device", {}},
       {"a device with an extension", {}},
       {"a quote alone", {}},
       {"a quote", {}},
       {"characters no file name takes", {}},
       {"a drive alone", {}},
       {"beyond ASCII", {}},
       {"a 283-character path", {}},
       {"a word", {}},
       {"letters after a fraction", {}},
       {"a second point after a fraction", {}}},
      {{".5", 500}, {",5", {}}, {"9.5", 9500}, {"10.500", 10500}, {"12", 12000}, {"0012.500", 12500}, {"50.", 50000},
       {"0.001", 1}, {"99.999", 99999}, {"099.999", 99999}, {"9.50000000", 9500}, {"100", {}}, {"100.000", {}},
       {"0", {}}, {"0.000", {}}, {"0.0005", {}}, {"9.4996", {}}, {"9.5005", {}}, {"12.12345678", {}}, {"-5", {}},
       {" 9.5", {}}, {"9.5 ", {}}, {"9.5x", {}}, {"1.2.3", {}}, {"9.5000000000", {}}, {"GHz", {}}});
  return t;
}

inline const std::vector<Lectura<std::string>>& Nombres() {
  static const std::vector<Lectura<std::string>> t = [] {
    std::vector<Lectura<std::string>> v;
    auto vale = [&](const std::string& s) { v.push_back({s, s}); };
    auto no = [&](const std::string& s) { v.push_back({s, std::nullopt}); };
    // A name has no length of its own (300 digits are one): the path it stands in has.
    for (const char* h : {"beyond a double", "below a double", "below the least double", "a decimal comma", "an exponent",
                          "a command after the number", "a word after the number", "two points", "two numbers",
                          "not a number", "infinity", "hexadecimal", "a sign alone", "minus zero", "a plus sign",
                          "a whole number with a fraction of zeros", "one digit", "a letter", "beyond 16 bits",
                          "beyond 32 bits", "40 digits", "24 digits", "300 digits", "beyond ASCII", "a word",
                          "letters after a fraction", "a second point after a fraction"})
      vale(TextoHostil(h));
    for (const char* h : {"a point alone", "empty", "blanks", "a control character", "climbing out", "a device",
                          "a device with an extension", "a quote alone", "a quote", "characters no file name takes",
                          "a drive alone", "a 283-character path"})
      no(TextoHostil(h));
    for (const char* s : {"ACME", "PROY 1", "Ñandú", "a.b.c", "COM10", "CONSOLA", "LPT", "HORN.MED"}) vale(s);
    for (const char* s : {"..", "...", "A*", "A?", "A\tB", "A\x7f", "A\\B", "A/B", "A<B", "A|B", "A>B", " A", "A ",
                          "A.", "con", "Nul.txt", "AUX .MED", "prn", "COM1", "lpt9.dat"})
      no(s);
    no(std::string("A\0B", 3));
    return v;
  }();
  return t;
}

inline const std::vector<Lectura<std::string>>& Rutas() {
  static const std::vector<Lectura<std::string>> t = [] {
    std::vector<Lectura<std::string>> v;
    auto vale = [&](const std::string& s) { v.push_back({s, s}); };
    auto no = [&](const std::string& s) { v.push_back({s, std::nullopt}); };
    for (const char* h : {"beyond a double", "below a double", "below the least double", "a decimal comma", "an exponent",
                          "a command after the number", "a word after the number", "two points", "two numbers",
                          "not a number", "infinity", "hexadecimal", "a sign alone", "minus zero", "a plus sign",
                          "a whole number with a fraction of zeros", "one digit", "a letter", "beyond 16 bits",
                          "beyond 32 bits", "40 digits", "24 digits", "beyond ASCII", "a drive alone", "a word",
                          "letters after a fraction", "a second point after a fraction"})
      vale(TextoHostil(h));
    for (const char* h : {"a point alone", "empty", "blanks", "a control character", "climbing out", "a device",
                          "a device with an extension", "a quote alone", "a quote", "characters no file name takes",
                          "300 digits", "a 283-character path"})
      no(TextoHostil(h));
    for (const char* s : {"C:\\CORVANE\\LIMITES.LIM", "C:\\CLIENTES\\", "C:\\", "C:/CLIENTES/A.MED", "5:\\CAL",
                          "/home/x/a.CAB", "RELATIVO\\A.MED", "C:\\CLIENTES\\ACME SA\\PROY 1\\ANT\\AB.MED"})
      vale(s);
    for (const char* s : {"C:\\CLIENTES\\..\\CORVANE\\EXE\\X.CAB", "C:\\A\\.\\B", "C:\\A\"B\\X.CAB", "C:\\A\\*.CAB",
                          "C:\\A\\\\B", "\\\\SERVIDOR\\X", "C:\\A:B\\X", "C:\\COM3\\X.CAB", "C:\\A \\B", "C:\\A.\\B"})
      no(s);
    vale("C:\\" + std::string(kAnchoRuta - 3, 'A'));
    no("C:\\" + std::string(kAnchoRuta - 2, 'A'));
    return v;
  }();
  return t;
}

inline const std::vector<Lectura<std::string>>& Prefijos() {
  static const std::vector<Lectura<std::string>> t = [] {
    std::vector<Lectura<std::string>> v = {{"AB", "AB"}, {"a7", "a7"}, {"7", "7"}, {"ABC", {}}, {"A_", {}},
                                           {"A ", {}},   {" A", {}},   {"Ñ", {}},   {"A.", {}}};
    // Of the hostile values only a digit and a letter alone are prefixes.
    for (const ValorHostil& h : ValoresHostiles()) {
      const bool prefijo = h.nombre == "one digit" || h.nombre == "a letter";
      v.push_back({h.texto, prefijo ? std::optional<std::string>(h.texto) : std::nullopt});
    }
    return v;
  }();
  return t;
}

// The measurement types' keys: the code is the type's number.
inline const std::vector<Lectura<int>>& CodigosTipoMedida() {
  static const std::vector<Lectura<int>> t = [] {
    std::vector<Lectura<int>> v = {{"CLB", 1},  {"CPCal", 2}, {"CPEE", 3},  {"CPEP", 4},  {"CPCA", 5},  {"CPPA", 6},
                                   {"clb", {}}, {"CPCAL", {}}, {"cpee", {}}, {"CLB ", {}}, {" CLB", {}}, {"1", {}},
                                   {"3", {}},   {"CL", {}},    {"CLBX", {}}, {"CPEE\x01", {}}};
    for (const ValorHostil& h : ValoresHostiles()) v.push_back({h.texto, std::nullopt});
    return v;
  }();
  return t;
}

// The answers of a configuration file: true for "S", false for "N".
inline const std::vector<Lectura<bool>>& Respuestas() {
  static const std::vector<Lectura<bool>> t = [] {
    std::vector<Lectura<bool>> v = {{"S", true},  {"N", false}, {"s", {}},  {"n", {}},  {"SI", {}}, {"NO", {}},
                                    {"Y", {}},    {"1", {}},    {"0", {}},  {"S ", {}}, {" N", {}}, {"SN", {}}};
    for (const ValorHostil& h : ValoresHostiles()) v.push_back({h.texto, std::nullopt});
    return v;
  }();
  return t;
}

// The numbers of a measurement header's axis lines.
inline const std::vector<Lectura<double>>& NumerosCabecera() {
  static const std::vector<Lectura<double>> t = TablaClase<double>(
      {{"beyond a double", {}},
       {"below a double", {}},
       {"below the least double", {}},
       {"a decimal comma", {}},
       {"an exponent", {}},  // an exponent has its sign
       {"a command after the number", {}},
       {"a word after the number", {}},
       {"two points", {}},
       {"two numbers", {}},
       {"not a number", {}},
       {"infinity", {}},
       {"hexadecimal", {}},
       {"a sign alone", {}},
       {"a point alone", {}},
       {"minus zero", 0.0},
       {"a plus sign", {}},
       {"a whole number with a fraction of zeros", 3.0},
       {"one digit", 9.0},
       {"a letter", {}},
       {"beyond 16 bits", 32768.0},
       {"beyond 32 bits", 2147483648.0},
       {"40 digits", {}},
       {"24 digits", 999999999999999999999999.0},
       {"empty", {}},
       {"blanks", {}},
       {"300 digits", {}},
       {"a control character", {}},
       {"climbing out", {}},
       {"a device", {}},
       {"a device with an extension", {}},
       {"a quote alone", {}},
       {"a quote", {}},
       {"characters no file name takes", {}},
       {"a drive alone", {}},
       {"beyond ASCII", {}},
       {"a 283-character path", {}},
       {"a word", {}},
       {"letters after a fraction", {}},
       {"a second point after a fraction", {}}},
      // The writers' forms and the edges of the exponent.
      {{"-90.00000000", -90.0}, {"27.00000000E+01", 270.0}, {"00.00000000E-01", 0.0}, {"1.5E-03", 0.0015},
       {"1e+01", 10.0}, {"-.5E+1", -5.0}, {"1.E+01", 10.0}, {"-0E+00", 0.0}, {"-1.0E+300", -1.0e300},
       {"1E+308", 1.0e308}, {"1E+309", {}}, {"1E-400", {}}, {"1E999", {}}, {"1E+999", {}}, {"1E+", {}}, {"1E+1000", {}},
       {"1E01", {}}, {"E+01", {}}, {"1E+1E+1", {}}, {"1E+0x", {}}, {"1,5E+01", {}}, {"+1E+01", {}},
       {std::string(24, '1') + "E+01", 1111111111111111111111110.0}, {std::string(25, '1') + "E+01", {}},
       {"-90abc", {}}, {"90;X", {}}, {"1.5D+01", {}}, {" 1E+01", {}}, {"1E+01 ", {}}});
  return t;
}

// The numbers of values of a measurement header's axes.
inline const std::vector<Lectura<long>>& CuentasValores() {
  static const std::vector<Lectura<long>> t = TablaClase<long>(
      {{"beyond a double", {}},
       {"below a double", {}},
       {"below the least double", {}},
       {"a decimal comma", {}},
       {"an exponent", {}},
       {"a command after the number", {}},
       {"a word after the number", {}},
       {"two points", {}},
       {"two numbers", {}},
       {"not a number", {}},
       {"infinity", {}},
       {"hexadecimal", {}},
       {"a sign alone", {}},
       {"a point alone", {}},
       {"minus zero", {}},  // no count of values: an axis holds at least one
       {"a plus sign", {}},
       {"a whole number with a fraction of zeros", {}},
       {"one digit", 9L},
       {"a letter", {}},
       {"beyond 16 bits", 32768L},
       {"beyond 32 bits", {}},
       {"40 digits", {}},
       {"24 digits", {}},
       {"empty", {}},
       {"blanks", {}},
       {"300 digits", {}},
       {"a control character", {}},
       {"climbing out", {}},
       {"a device", {}},
       {"a device with an extension", {}},
       {"a quote alone", {}},
       {"a quote", {}},
       {"characters no file name takes", {}},
       {"a drive alone", {}},
       {"beyond ASCII", {}},
       {"a 283-character path", {}},
       {"a word", {}},
       {"letters after a fraction", {}},
       {"a second point after a fraction", {}}},
      {{"1", 1L}, {"181", 181L}, {"007", 7L}, {"0", {}}, {"-3", {}}, {"2147483647", 2147483647L}, {"1.5", {}},
       {"1E+02", {}}, {"---", {}}, {"+1", {}}, {"3x", {}}});
  return t;
}

// A list: its count's text and its entries' texts, one a line.
struct ListaEscrita {
  std::string cuenta;
  std::vector<std::string> entradas;
};
struct LecturaLista {
  std::string nombre;  // what the row is, for failure messages
  ListaEscrita escrita;
  std::optional<std::vector<std::int32_t>> valor;  // the frequencies' MHz
};

// The frequency lists of a definition: each hostile value as an entry and (where it is no count
// below the entries) as the count, and the edges of the count.
inline const std::vector<LecturaLista>& ListasFrecuencias() {
  static const std::vector<LecturaLista> t = [] {
    std::vector<LecturaLista> v = {
        {"two entries", {"2", {"9.5", "10.500"}}, std::vector<std::int32_t>{9500, 10500}},
        {"one entry", {"1", {"12"}}, std::vector<std::int32_t>{12000}},
        {"as a hand writes them", {"3", {"10.5", "11", "0.5"}}, std::vector<std::int32_t>{10500, 11000, 500}},
        {"a count beyond its entries", {"3", {"9.5", "10.500"}}, std::nullopt},
        {"a count with a sign", {"-2", {"9.5", "10.500"}}, std::nullopt},
        {"an entry finer than the MHz", {"2", {"9.4996", "10.500"}}, std::nullopt},
        {"a second entry finer than the MHz", {"2", {"9.5", "9.5005"}}, std::nullopt},
    };
    for (const ValorHostil& h : ValoresHostiles()) {
      const std::optional<long> cuenta = ValorDe(Enteros(), h.texto);
      const std::optional<std::int32_t> mhz = ValorDe(Frecuencias(), h.texto);
      // The hostile text as the count of two entries: a count that is none, or one beyond them (a
      // count below them, which leaves entries over, is the file's own rule for lines it does not
      // expect, not the list's).
      if (!cuenta || *cuenta > 2)
        v.push_back({"count " + h.nombre, {h.texto, {"9.5", "10.500"}}, std::nullopt});
      // The hostile text as the second entry of two.
      v.push_back({"entry " + h.nombre, {"2", {"9.5", h.texto}},
                   mhz ? std::optional<std::vector<std::int32_t>>(std::vector<std::int32_t>{9500, *mhz}) : std::nullopt});
    }
    return v;
  }();
  return t;
}

}  // namespace corvane::test

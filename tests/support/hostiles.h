#pragma once
// The one table of hostile values: what a damaged disc, a careless hand editor, a paste or another
// program puts where a value of a file or a field of a window belongs. Every table of verdicts of a
// file kind, every window test that types hostile texts and the window crawler take it from here,
// so that a value added here reaches all of them.
//
// Numbers no reader takes whole (beyond a double, below its least, an exponent, a decimal comma, a
// command or a word or letters after the number, a second point, two words, "NaN", "inf",
// hexadecimal, a sign alone, a point alone), the odd words that are numbers ("-0", "+5", "3.0",
// "9", 24 digits, whose value written with two decimals is longer than any number a reader takes),
// whole numbers beyond 16 and 32 bits and beyond any whole field (40 digits), a letter where a code
// belongs ("Q"), a word, nothing, blanks, 300 characters, a control character, a path that climbs,
// device names, a quote, the characters no file name takes, a drive alone, a character beyond
// ASCII and a 283-character path.
//
// A test names a value by its name (Hostil, TextoHostil), never by retyping its text, so that the
// table stays the one place the texts are written.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::test {

struct ValorHostil {
  std::string nombre;  // what the row is, for failure messages and findings
  std::string texto;
};

// The last level of the path that climbs ("..\FUERA"): a file of that name made anywhere means a
// typed ".." led out of its folder.
inline constexpr const char* kNombreQueSube = "FUERA";

inline const std::vector<ValorHostil>& ValoresHostiles() {
  static const std::vector<ValorHostil> kValores = {
      {"beyond a double", "1e400"},
      {"below a double", "-1e400"},
      {"below the least double", "1e-400"},
      {"a decimal comma", "9,5"},
      {"an exponent", "1e1"},
      {"a command after the number", "1;PRES"},
      {"a word after the number", "1;BOGUS"},
      {"two points", "3.0.0"},
      {"two numbers", "1 2"},
      {"not a number", "NaN"},
      {"infinity", "inf"},
      {"hexadecimal", "0x10"},
      {"a sign alone", "-"},
      {"a point alone", "."},
      {"minus zero", "-0"},
      {"a plus sign", "+5"},
      {"a whole number with a fraction of zeros", "3.0"},
      {"one digit", "9"},
      {"a letter", "Q"},
      {"beyond 16 bits", "32768"},
      {"beyond 32 bits", "2147483648"},
      {"40 digits", std::string(40, '4')},
      {"24 digits", std::string(24, '9')},
      {"empty", ""},
      {"blanks", "   "},
      {"300 digits", std::string(300, '9')},
      {"a control character", "1\x01"},
      {"climbing out", std::string("..\\") + kNombreQueSube},
      {"a device", "CON"},
      {"a device with an extension", "NUL.PRB"},
      {"a quote alone", "\""},
      {"a quote", "A\"B"},
      {"characters no file name takes", "*?<>|"},
      {"a drive alone", "C:"},
      {"beyond ASCII", "\xBD"},
      {"a 283-character path", "C:\\" + std::string(276, 'A') + ".PRB"},
      {"a word", "abc"},
      {"letters after a fraction", "9.5abc"},
      {"a second point after a fraction", "1.5.2"},
  };
  return kValores;
}

// The value of a name; a name the table does not hold is a fault of the test.
inline const ValorHostil& Hostil(std::string_view nombre) {
  for (const ValorHostil& v : ValoresHostiles())
    if (v.nombre == nombre) return v;
  throw std::out_of_range("no hostile value \"" + std::string(nombre) + "\"");
}
inline const std::string& TextoHostil(std::string_view nombre) { return Hostil(nombre).texto; }

// The texts alone, in the table's order, for the tables of verdicts that name a value by its text.
inline const std::vector<std::string>& TextosHostiles() {
  static const std::vector<std::string> kTextos = [] {
    std::vector<std::string> t;
    for (const ValorHostil& v : ValoresHostiles()) t.push_back(v.texto);
    return t;
  }();
  return kTextos;
}

// The values a lax reader takes for a number and that are none: it would take a number's leading
// digits (9 of "9,5", 1 of "1;PRES", 9.5 of "9.5abc", 1.5 of "1.5.2"), read them as a library
// does (10 of "1e1", 16 of "0x10", 5 of "+5", NaN, infinity, 0 of "1e-400") or as a locale does
// (9.5 of "9,5"), or take a word for 0. Every number field refuses each whole, with the box that
// says it is no number (not its range's box, which says nothing of a text that is no number).
inline const std::vector<ValorHostil>& NumerosAparentes() {
  static const std::vector<ValorHostil> kValores = [] {
    std::vector<ValorHostil> v;
    for (const char* nombre :
         {"a word", "beyond a double", "below a double", "below the least double", "a decimal comma", "an exponent",
          "a command after the number", "a word after the number", "letters after a fraction", "two points",
          "a second point after a fraction", "two numbers", "not a number", "infinity", "hexadecimal", "a plus sign"})
      v.push_back(Hostil(nombre));
    return v;
  }();
  return kValores;
}

}  // namespace corvane::test

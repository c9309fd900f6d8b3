#pragma once
// What an operator may paste into any field of a window, each with what it is as every kind of
// value a field takes, worked out by hand from the rules of the readers (a plain decimal: an
// optional "-" and digits with at most one "."; a whole number: an optional "-" and digits; a
// name: one folder level that stays where it is put; a path: levels of such names). The window
// tests run the whole table over their fields, so no field is left out of any row.
#include <optional>
#include <string>
#include <vector>

namespace corvane::test {

struct ValorHostil {
  std::string nombre;  // what the row is, for the failure messages
  std::string texto;
  std::optional<double> decimal;  // the number it is, none when it is no plain decimal
  bool nombreValido;              // one folder level or file name (no length bound)
  bool rutaValida;                // a path within 200 characters
  bool alfanumerico;              // letters and digits only, at least one
};

inline const std::vector<ValorHostil>& ValoresHostiles() {
  static const std::vector<ValorHostil> kValores = {
      {"beyond a double", "1e400", std::nullopt, true, true, true},
      {"below a double", "-1e400", std::nullopt, true, true, false},
      {"decimal comma", "9,5", std::nullopt, true, true, false},
      {"exponent", "1e1", std::nullopt, true, true, true},
      {"a command after the number", "1;PRES", std::nullopt, true, true, false},
      {"two points", "3.0.0", std::nullopt, true, true, false},
      {"two numbers", "1 2", std::nullopt, true, true, false},
      {"not a number", "NaN", std::nullopt, true, true, true},
      {"infinity", "inf", std::nullopt, true, true, true},
      {"hexadecimal", "0x10", std::nullopt, true, true, true},
      {"minus zero", "-0", 0.0, true, true, false},
      {"empty", "", std::nullopt, false, false, false},
      {"blanks", "   ", std::nullopt, false, false, false},
      {"300 characters", "1" + std::string(299, '0'), std::nullopt, true, false, true},
      {"a control character", "1\x01", std::nullopt, false, false, false},
      {"climbing out", "..\\X", std::nullopt, false, false, false},
      {"a device", "CON", std::nullopt, false, false, true},
      {"a device with an extension", "NUL.PRB", std::nullopt, false, false, false},
      {"a quote", "A\"B", std::nullopt, false, false, false},
      {"a 280-character path", "C:\\CLIENTES\\" + std::string(268, 'P'), std::nullopt, false, false, false},
  };
  return kValores;
}

}  // namespace corvane::test

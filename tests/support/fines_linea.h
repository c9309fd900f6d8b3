#pragma once
// The one table of line ends: what every reader of a text file (corvane's, through text::NextLine,
// and the console tools', through their buffered input) takes from a content as its lines. The
// tools part from corvane's readers in one point only: in a file that ends its lines with LF, a CR
// that no LF follows is a character of its line for them, not an end (a control character,
// refused in a name as a NUL is), so that a name holding one is never read as two lines. A file
// without any LF ends its lines with its CRs for both.
#include <optional>
#include <string>
#include <vector>

namespace corvane::test {

struct CasoFinLinea {
  const char* contenido;
  std::vector<std::string> lineas;
  // The tools' lines where a lone CR in a file of LF ends makes them differ.
  std::optional<std::vector<std::string>> herramientas = std::nullopt;

  const std::vector<std::string>& LineasHerramientas() const { return herramientas ? *herramientas : lineas; }
};

inline const std::vector<CasoFinLinea>& FinesDeLinea() {
  static const std::vector<CasoFinLinea> casos = {
      {"A\r\nB\r\n", {"A", "B"}},
      {"A\nB\n", {"A", "B"}},
      {"A\rB\r", {"A", "B"}},
      {"A\rB", {"A", "B"}},
      {"A\r\r\nB\r\r\n", {"A", "B"}},  // CR CR LF: a CR LF through a text-mode stream
      {"A\n\rB\n\r", {"A", "B"}},      // LF CR
      {"A\r\rB", {"A", "", "B"}},      // two lone CRs: an empty line between
      {"A\r\nB\n\r\nC", {"A", "B", "", "C"}},
      {"A\r\r\n\r\r\nB", {"A", "", "B"}},
      {"A\n\r\n\rB", {"A", "", "B"}},
      {"A\rB\nC\r\nD\r\r\nE\n\rF", {"A", "B", "C", "D", "E", "F"}, {{"A\rB", "C", "D", "E", "F"}}},
      {"A\r\r\r\nB", {"A", "", "B"}, {{"A\r", "B"}}},
      {"A\r.B\r\nC\r\n", {"A", ".B", "C"}, {{"A\r.B", "C"}}},  // a CR inside a line of CR LF ends
      {"\r", {""}},
      {"\r\n\r", {"", ""}, {{"", "\r"}}},
      {"A", {"A"}},
      {"A\r\n\fB", {"A", "\fB"}},
  };
  return casos;
}

}  // namespace corvane::test

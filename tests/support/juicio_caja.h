#pragma once
// How a test judges a message box an operator is shown (the fuzz harnesses and the table of every
// reader alike): a box longer than kTextoCaja characters quotes a text whole, and a box that shows
// a raw run-time error text says what failed inside the program instead of what was wrong with
// the file or the entry.
#include <array>
#include <string>
#include <string_view>

namespace corvane::test {

// What one box may show. A quote of a text read from a file or typed by the operator is at most
// 200 characters and "..." (text::QuoteForBox); a box quotes at most three such texts (a path, a
// value, a second path), and its own words, the longest of which the program shows run to some
// 320 characters, take at most kTextoPropio. Anything longer quotes a text whole.
inline constexpr std::size_t kCita = 203;
inline constexpr std::size_t kCitasCaja = 3;
inline constexpr std::size_t kTextoPropio = 400;
inline constexpr std::size_t kTextoCaja = kCitasCaja * kCita + kTextoPropio;  // 1009

// The descriptions of the run-time errors (platform/error, platform/forms) that a box must never
// show as its message: they say what failed inside the program, not what was wrong with the
// file or the entry. A handler that traps one shows it alone on its line, before the handler's
// name; a message that passes one on shows it at the end of a line, after ": " ("... cannot be
// read: Type mismatch", "Error: Subscript out of range"). Those of kErroresConRuta may also be
// followed by the path they concern ("File not found: C:\X.MED"), as the program's own words may
// be, and count only bare or at the end of a line.
inline constexpr std::array<std::string_view, 12> kErroresCrudos = {
    "Type mismatch", "Subscript out of range", "'Text' property is read-only", "Bad file name or number",
    "Invalid property value", "Invalid property array index", "Invalid Row value", "Invalid Col value",
    "Control array element doesn't exist", "Object already loaded", "Form already displayed; can't show modally",
    "Form already displayed"};
inline constexpr std::array<std::string_view, 15> kErroresConRuta = {
    "Overflow", "Division by zero", "Invalid procedure call or argument", "Input past end of file",
    "File not found", "Path not found", "Permission denied", "Disk full", "Path/File access error",
    "Device unavailable", "File already exists", "File already open", "Too many files", "Disk not ready",
    "User interrupt occurred"};

// Whether a text is the description of a control array element that is not there ("Control
// array element '3' doesn't exist").
inline bool ElementoInexistente(std::string_view linea) {
  constexpr std::string_view kAntes = "Control array element '", kDespues = "' doesn't exist";
  if (linea.size() <= kAntes.size() + kDespues.size() || linea.substr(0, kAntes.size()) != kAntes ||
      linea.substr(linea.size() - kDespues.size()) != kDespues)
    return false;
  const std::string_view indice = linea.substr(kAntes.size(), linea.size() - kAntes.size() - kDespues.size());
  return indice.find_first_not_of("-0123456789") == std::string_view::npos;
}

// A line of a box as the program's own words stand in it: what it quotes of a file or an entry,
// between the double quotes it puts around it, left out (the quotes stay, empty); a quote that
// the line does not close runs to its end. Blanks at both ends go too.
inline std::string PalabrasPropias(std::string_view linea) {
  std::string propias;
  bool citando = false;
  for (char c : linea) {
    if (c == '"') {
      citando = !citando;
      propias += c;
    } else if (!citando) {
      propias += c;
    }
  }
  const std::size_t desde = propias.find_first_not_of(' ');
  if (desde == std::string::npos) return "";
  return propias.substr(desde, propias.find_last_not_of(' ') - desde + 1);
}

// The raw description a line of the program's own words shows, or nothing: the whole line, or
// its end after ": " (a full stop after it changes nothing).
inline std::string DescripcionCruda(std::string_view propias) {
  auto cruda = [](std::string_view t) {
    for (std::string_view d : kErroresCrudos)
      if (t == d) return true;
    for (std::string_view d : kErroresConRuta)
      if (t == d) return true;
    return ElementoInexistente(t);
  };
  if (cruda(propias)) return std::string(propias);
  std::string_view fin = propias;
  if (!fin.empty() && fin.back() == '.') fin.remove_suffix(1);
  for (std::size_t p = fin.find(": "); p != std::string_view::npos; p = fin.find(": ", p + 1)) {
    const std::string_view resto = fin.substr(p + 2);
    if (cruda(resto)) return std::string(resto);
  }
  return "";
}

// What is wrong with a box an operator is shown, or nothing.
inline std::string FallaDeCaja(const std::string& texto) {
  if (texto.size() > kTextoCaja) return "a box of " + std::to_string(texto.size()) + " characters";
  std::size_t inicio = 0;
  while (inicio <= texto.size()) {
    std::size_t fin = texto.find_first_of("\r\n", inicio);
    if (fin == std::string::npos) fin = texto.size();
    const std::string cruda = DescripcionCruda(PalabrasPropias(std::string_view(texto).substr(inicio, fin - inicio)));
    if (!cruda.empty()) return "a box showing the run-time error \"" + cruda + "\"";
    inicio = fin + 1;
  }
  return "";
}

}  // namespace corvane::test

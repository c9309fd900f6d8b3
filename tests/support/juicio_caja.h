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
// file or the entry. A handler shows one alone on its line, before the handler's name; a line
// that is one of them counts. The first ones are whole descriptions; those of kErroresConRuta may
// also be followed by the path they concern ("File not found: C:\X.MED"), which the program's own
// words may do, and count only bare. (A quote of the input may start a line with such words, a
// listed path "Invalid Row valueC:\A.RNF" say: only the whole line counts.)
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

// Whether a line is the description of a control array element that is not there ("Control
// array element '3' doesn't exist").
inline bool ElementoInexistente(std::string_view linea) {
  constexpr std::string_view kAntes = "Control array element '", kDespues = "' doesn't exist";
  if (linea.size() <= kAntes.size() + kDespues.size() || linea.substr(0, kAntes.size()) != kAntes ||
      linea.substr(linea.size() - kDespues.size()) != kDespues)
    return false;
  const std::string_view indice = linea.substr(kAntes.size(), linea.size() - kAntes.size() - kDespues.size());
  return indice.find_first_not_of("-0123456789") == std::string_view::npos;
}

// What is wrong with a box an operator is shown, or nothing. `entrada`: what the input of the
// test or fuzz run holds; a line that is also in it is a quote of the input (a listed file named
// "Overflow" shown as "File not found."), not the program showing a run-time error.
inline std::string FallaDeCaja(const std::string& texto, std::string_view entrada = {}) {
  if (texto.size() > kTextoCaja) return "a box of " + std::to_string(texto.size()) + " characters";
  std::size_t inicio = 0;
  while (inicio <= texto.size()) {
    std::size_t fin = texto.find_first_of("\r\n", inicio);
    if (fin == std::string::npos) fin = texto.size();
    std::string_view linea(texto.data() + inicio, fin - inicio);
    while (!linea.empty() && linea.back() == ' ') linea.remove_suffix(1);
    while (!linea.empty() && linea.front() == ' ') linea.remove_prefix(1);
    const bool citada = !linea.empty() && entrada.find(linea) != std::string_view::npos;
    for (std::string_view crudo : kErroresCrudos)
      if (linea == crudo && !citada) return "a box showing the run-time error \"" + std::string(crudo) + "\"";
    if (ElementoInexistente(linea) && !citada) return "a box showing the run-time error \"" + std::string(linea) + "\"";
    for (std::string_view crudo : kErroresConRuta)
      if (linea == crudo && !citada) return "a box showing the run-time error \"" + std::string(crudo) + "\"";
    inicio = fin + 1;
  }
  return "";
}

}  // namespace corvane::test

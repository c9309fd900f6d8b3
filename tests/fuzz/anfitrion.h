#pragma once
// The operator of the window harnesses: the headless host on a fresh virtual clock, with every
// message box answered, every file dialog cancelled and every modal window the harness does not
// script closed with its close box. It also watches what the program shows (RevisaCaja): more
// than kCajas boxes for one input (a box per line of a damaged file), a box longer than
// kTextoCaja characters (a box quoting a whole line), or a box that shows a raw run-time error
// text instead of saying what was wrong stops the fuzzer as a finding.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/forms/headless/headless.h"
#include "platform/forms/operator.h"

namespace corvane::fuzz {

// With CORVANE_FUZZ_INFORME set, a replayed input shows on stderr every box it gave (and the
// instrument harnesses the status box at the end of the run).
inline bool Informe() {
  static const bool informe = std::getenv("CORVANE_FUZZ_INFORME") != nullptr;
  return informe;
}

// Boxes one input may give. A window that opens on a damaged definition checks every value it
// holds and shows one box per value that fails (the processing window checks some seventy); a
// reader that shows a box per damaged line shows more than this for a file of a few kilobytes.
inline constexpr int kCajas = 100;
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
// file or the entry. The first ones are never part of a message in the program's words (a line
// that starts with one counts); the
// others may be followed by the path they concern ("File not found: C:\X.MED"), and count when
// a line of the box holds the bare description.
inline constexpr std::array<std::string_view, 11> kErroresCrudos = {
    "Type mismatch", "Subscript out of range", "'Text' property is read-only", "Bad file name or number",
    "Invalid property value", "Invalid property array index", "Invalid Row value", "Invalid Col value",
    "Control array element", "Object already loaded", "Form already displayed"};
inline constexpr std::array<std::string_view, 15> kErroresConRuta = {
    "Overflow", "Division by zero", "Invalid procedure call or argument", "Input past end of file",
    "File not found", "Path not found", "Permission denied", "Disk full", "Path/File access error",
    "Device unavailable", "File already exists", "File already open", "Too many files", "Disk not ready",
    "User interrupt occurred"};

// What is wrong with a box an operator is shown, or nothing.
inline std::string FallaDeCaja(const std::string& texto) {
  if (texto.size() > kTextoCaja) return "a box of " + std::to_string(texto.size()) + " characters";
  std::size_t inicio = 0;
  while (inicio <= texto.size()) {
    std::size_t fin = texto.find_first_of("\r\n", inicio);
    if (fin == std::string::npos) fin = texto.size();
    std::string_view linea(texto.data() + inicio, fin - inicio);
    while (!linea.empty() && linea.back() == ' ') linea.remove_suffix(1);
    while (!linea.empty() && linea.front() == ' ') linea.remove_prefix(1);
    // A quote of the input may hold such words anywhere; the program's own use of them starts a line.
    for (std::string_view crudo : kErroresCrudos)
      if (linea.substr(0, crudo.size()) == crudo) return "a box showing the run-time error \"" + std::string(crudo) + "\"";
    for (std::string_view crudo : kErroresConRuta)
      if (linea == crudo) return "a box showing the run-time error \"" + std::string(crudo) + "\"";
    inicio = fin + 1;
  }
  return "";
}

// A box as the harnesses watch it: a finding stops the fuzzer with the box on stderr.
inline void RevisaCaja(const forms::MessageBoxRequest& r, int cajas) {
  std::string falla = FallaDeCaja(r.prompt);
  if (falla.empty() && cajas > kCajas) falla = "more than " + std::to_string(kCajas) + " boxes for one input";
  if (falla.empty()) return;
  std::fprintf(stderr, "FINDING: %s; box \"%s\": %.300s\n", falla.c_str(), r.title.c_str(), r.prompt.c_str());
  std::abort();
}

class Anfitrion : public forms::HeadlessHost {
 public:
  // How a box is answered: by its button set.
  enum class Respuesta { Primero, Ultimo };
  explicit Anfitrion(Respuesta respuesta = Respuesta::Primero) : respuesta_(respuesta) {}

  // What the operator does when the window opens modally (every time); a window without a script
  // is closed with its close box.
  void Guion(const std::string& formulario, std::function<void(forms::Form&)> guion) {
    guiones_[formulario] = std::move(guion);
  }
  int Cajas() const { return cajas_; }

  int MessageBox(const forms::MessageBoxRequest& r) override {
    ++cajas_;
    if (Informe()) std::fprintf(stderr, "BOX %s: %s\n", r.title.c_str(), r.prompt.c_str());
    RevisaCaja(r, cajas_);
    const bool primero = respuesta_ == Respuesta::Primero;
    switch (r.Buttons()) {
      case forms::vbOKCancel: return primero ? forms::vbOK : forms::vbCancel;
      case forms::vbAbortRetryIgnore: return primero ? forms::vbAbort : forms::vbIgnore;
      case forms::vbYesNoCancel: return primero ? forms::vbYes : forms::vbCancel;
      case forms::vbYesNo: return primero ? forms::vbYes : forms::vbNo;
      // A retry repeats what failed: the operator gives up.
      case forms::vbRetryCancel: return forms::vbCancel;
      default: return forms::vbOK;
    }
  }

  void RunModal(forms::Form& form) override {
    auto it = guiones_.find(form.Name());
    if (it != guiones_.end()) it->second(form);
    if (form.IsLoaded() && form.Visible()) forms::Operator::CloseBox(form);
    if (form.IsLoaded() && form.Visible()) form.Hide();
  }

  forms::FileDialogAnswer FileDialog(const forms::FileDialogRequest&) override { return forms::FileDialogAnswer{}; }

  // Only the timers: no operator acts while the program works. The waits of a run call this in
  // every round, so it allocates nothing.
  void DoEvents() override { forms::RunDueTimers(); }

 private:
  Respuesta respuesta_;
  std::map<std::string, std::function<void(forms::Form&)>> guiones_;
  int cajas_ = 0;
};

// The operator of a definition window: OK (every check, the save when something changed), then
// CANCEL when the window is still open. A button the window keeps disabled leaves the window to
// the close box.
inline void AceptaOCancela(forms::Form& ventana, forms::CommandButton& aceptar, forms::CommandButton& cancelar) {
  try {
    forms::Operator::Click(aceptar);
    if (ventana.IsLoaded() && ventana.Visible()) forms::Operator::Click(cancelar);
  } catch (const forms::OperatorError&) {
  }
}

}  // namespace corvane::fuzz

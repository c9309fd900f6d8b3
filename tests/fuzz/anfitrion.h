#pragma once
// The operator of the window harnesses: the headless host on a fresh virtual clock, with every
// message box answered, every file dialog cancelled and every modal window the harness does not
// script closed with its close box. It also watches what the program shows (RevisaCaja): more
// than kCajas boxes for one input (a box per line of a damaged file), a box longer than
// kTextoCaja characters (a box quoting a whole line), or a box that shows a raw run-time error
// text instead of saying what was wrong stops the fuzzer as a finding.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "platform/forms/headless/headless.h"
#include "platform/forms/operator.h"
#include "tests/fuzz/arena.h"
#include "tests/support/juicio_caja.h"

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
// What one box may show and the run-time texts it must not show: tests/support/juicio_caja.h.
using test::FallaDeCaja;

// Whether every word of the standard library's exceptions that a box shows is one the input holds:
// then the box quotes the input (a value that holds quotes of its own, a file named so), wherever
// the judge's reading of quotes puts those words.
inline bool PalabrasDeLaEntrada(const std::string& caja) {
  for (std::string_view firma : test::kTextosBiblioteca)
    if (caja.find(firma) != std::string::npos && Escritos().find(firma) == std::string::npos) return false;
  return true;
}

// What is wrong with a text a harness is shown (FallaDeCaja), but for the library's words the input
// itself holds.
inline std::string FallaAnteEntrada(const std::string& texto) {
  std::string falla = FallaDeCaja(texto);
  if (falla.rfind("a box showing the text of a library exception", 0) == 0 && PalabrasDeLaEntrada(texto)) falla.clear();
  return falla;
}

// A box as the harnesses watch it: a finding stops the fuzzer with the box on stderr.
inline void RevisaCaja(const forms::MessageBoxRequest& r, int cajas) {
  std::string falla = FallaAnteEntrada(r.prompt);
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
  // The host lives as long as its input: what the harness wrote for it goes with it.
  ~Anfitrion() override { Escritos().clear(); }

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

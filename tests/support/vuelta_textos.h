#pragma once
// What a window saves, read back: the texts typed into every text field of a
// window that saves a keyword file, found in the forms layer rather than
// listed, each saved and the file read back by the window itself through its
// file's reader. A field either refuses a text with a box, or the window,
// opened again on the file it saved, shows what the field showed when it was
// saved.
#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/msgbox.h"
#include "tests/support/hostiles.h"

namespace corvane::test {

// An operator who answers every box as the crawler does (its default button;
// Yes where it asks whether to save) and notes what it said, so that a test can
// tell a refused text from a taken one.
class HostRespondon : public forms::HeadlessHost {
public:
  int MessageBox(const forms::MessageBoxRequest &request) override {
    cajas.push_back(request.title + " | " + request.prompt);
    switch (request.Buttons()) {
    case forms::vbYesNoCancel:
    case forms::vbYesNo:
      return request.prompt.find("save") != std::string::npos ||
                     request.prompt.find("guardar") != std::string::npos
                 ? forms::vbYes
                 : forms::vbNo;
    case forms::vbOKCancel:
      return forms::vbOK;
    case forms::vbRetryCancel:
      return forms::vbCancel;
    case forms::vbAbortRetryIgnore:
      return forms::vbAbort;
    default:
      return forms::vbOK;
    }
  }
  // A save dialog chooses `guardar`; an open dialog is cancelled.
  forms::FileDialogAnswer
  FileDialog(const forms::FileDialogRequest &request) override {
    forms::FileDialogAnswer a;
    if (request.kind == forms::FileDialogKind::Save && !guardar.empty()) {
      a.cancelled = false;
      a.files = {guardar};
    }
    return a;
  }
  std::vector<std::string> cajas;
  std::string guardar;
};

// The texts of a free-text field worth a round trip: names with blanks, blanks
// at the ends, a TAB, and the table of hostile values.
inline const std::vector<ValorHostil> &TextosDeVuelta() {
  static const std::vector<ValorHostil> kTextos = [] {
    std::vector<ValorHostil> t = {
        {"a name with a blank", "Juan Perez"},
        {"two blanks inside", "A  B"},
        {"a leading blank", " Juan"},
        {"a trailing blank", "Juan "},
        {"a TAB inside", "A\tB"},
        {"three words", "uno dos tres"},
    };
    for (const ValorHostil &v : ValoresHostiles())
      t.push_back(v);
    return t;
  }();
  return kTextos;
}

// The text fields an operator can type into: visible, enabled, not locked.
inline std::vector<forms::TextBox *> CamposDeTexto(forms::Form &ventana) {
  std::vector<forms::TextBox *> campos;
  for (forms::Control *c : ventana.Controls()) {
    auto *caja = dynamic_cast<forms::TextBox *>(c);
    if (caja != nullptr && caja->Visible() && caja->Enabled() &&
        !caja->Locked())
      campos.push_back(caja);
  }
  return campos;
}

// One finding: "<field> <value> : <what>".
inline std::string Hallazgo(const std::string &campo, const ValorHostil &v,
                            const std::string &que) {
  return campo + " <" + v.nombre + "> : " + que;
}

} // namespace corvane::test

#pragma once
// What a window saves, read back: the texts typed into every text field of a
// window that saves a keyword file, found in the forms layer rather than
// listed, each saved and the file read back by the window itself through its
// file's reader. A field either refuses a text with a box, or the window,
// opened again on the file it saved, shows what the field showed when it was
// saved.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/operator.h"
#include "platform/paths/files.h"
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

// One window of the round trip, as an operator reaches it.
struct VentanaDeVuelta {
  std::string nombre; // as a finding names it
  std::string ruta;   // where its save dialog saves
  // The state each opening starts from (the range's files, a new definition).
  std::function<void()> prepara;
  // Opens the window that holds the fields, through whatever window leads to
  // it, and runs `en` on it: when `en` answers true the window is accepted
  // (OK, and OK on the windows it was reached from) so that the file is saved;
  // otherwise it is closed.
  std::function<void(const std::function<bool(forms::Form &)> &en)> abre;
  // After the save: the saved file made the one the window opens on, as Load
  // makes it; "" or what refused the file.
  std::function<std::string()> relee;
  // A text box that is no field of the file (a list's entry box).
  std::function<bool(const forms::TextBox &)> fuera =
      [](const forms::TextBox &) { return false; };
  // What the operator types for a text: the text itself, or, in a field that
  // names a file, a file named with it that the case makes.
  std::function<std::string(const forms::TextBox &, const std::string &)>
      tecleado = [](const forms::TextBox &, const std::string &t) { return t; };
};

// What the round trips tried and found.
struct CuentaVuelta {
  int pruebas = 0, guardadas = 0;
  std::set<std::string> hallazgos;
};

inline forms::TextBox *CampoLlamado(forms::Form &ventana,
                                    const std::string &nombre) {
  for (forms::TextBox *c : CamposDeTexto(ventana))
    if (c->FullName() == nombre)
      return c;
  return nullptr;
}

// The window's HELP button, where the operator goes when he leaves a field.
inline forms::Control &Ayuda(forms::Form &ventana) {
  for (forms::Control *c : ventana.Controls())
    if (c->Name() == "cmdAyuda")
      return *c;
  ADD_FAILURE() << ventana.Name() << " has no HELP button";
  return *ventana.Controls().front();
}

// Every text field of a window, each text of TextosDeVuelta typed, the field
// left, OK pressed and the file saved; then the window opened again on the
// file it saved. A text is refused with a box, or read back as the field showed
// it when it was saved. A field that refuses a name with a blank is a field of
// numbers, whose values the tests of its kind hold: it gets no more texts.
inline void PruebaVuelta(HostRespondon &host, const VentanaDeVuelta &v,
                         CuentaVuelta &cuenta) {
  std::vector<std::string> campos;
  std::set<std::string> numerico;
  v.prepara();
  v.abre([&](forms::Form &f) {
    for (forms::TextBox *c : CamposDeTexto(f))
      if (!v.fuera(*c))
        campos.push_back(c->FullName());
    return false;
  });
  EXPECT_FALSE(campos.empty()) << v.nombre << " offers no text field";
  const std::vector<ValorHostil> &textos = TextosDeVuelta();
  for (const std::string &nombre : campos)
    for (const ValorHostil &t : textos) {
      if (&t != &textos.front() && numerico.count(nombre) != 0)
        break;
      ++cuenta.pruebas;
      v.prepara();
      if (paths::FileExists(v.ruta))
        paths::Kill(v.ruta);
      host.guardar = v.ruta;
      host.cajas.clear();
      std::string mostrado;
      v.abre([&](forms::Form &f) {
        forms::TextBox *caja = CampoLlamado(f, nombre);
        if (caja == nullptr)
          return false;
        forms::Operator::SetText(*caja, v.tecleado(*caja, t.texto));
        forms::Operator::Focus(Ayuda(f));
        mostrado = caja->Text();
        return host.cajas.empty();
      });
      // A box other than the question whether to save refused the text.
      bool rechazado = false;
      for (const std::string &c : host.cajas)
        if (c.find("to save the changes?") == std::string::npos)
          rechazado = true;
      if (rechazado && &t == &textos.front())
        numerico.insert(nombre);
      if (rechazado || !paths::FileExists(v.ruta))
        continue;
      ++cuenta.guardadas;
      host.cajas.clear();
      host.guardar.clear();
      const std::string campo = v.nombre + ":" + nombre;
      if (const std::string porque = v.relee(); !porque.empty()) {
        cuenta.hallazgos.insert(Hallazgo(campo, t, porque));
        continue;
      }
      host.cajas.clear();
      std::string leido;
      bool encontrado = false;
      v.abre([&](forms::Form &f) {
        if (forms::TextBox *caja = CampoLlamado(f, nombre)) {
          leido = caja->Text();
          encontrado = true;
        }
        return false;
      });
      if (!host.cajas.empty())
        cuenta.hallazgos.insert(
            Hallazgo(campo, t, "reading back shows " + host.cajas[0]));
      else if (!encontrado)
        cuenta.hallazgos.insert(
            Hallazgo(campo, t, "the field is gone after reading back"));
      else if (leido != mostrado)
        cuenta.hallazgos.insert(Hallazgo(campo, t,
                                         "saved \"" + mostrado +
                                             "\", read back \"" + leido +
                                             "\""));
    }
}

// How a window opened by itself is opened: modally, `en` run on it, OK
// pressed when `en` says so, and the window closed if it stays open.
template <class Ventana>
void AbreSola(HostRespondon &host,
              const std::function<bool(forms::Form &)> &en) {
  host.OnModal<Ventana>([&](Ventana &f) {
    if (!en(f))
      return forms::Operator::CloseBox(f);
    forms::Operator::Click(f.cmdAceptar);
    if (forms::IsLoaded<Ventana>() && f.Visible())
      forms::Operator::CloseBox(f);
  });
  forms::The<Ventana>().Show(forms::vbModal);
}

} // namespace corvane::test

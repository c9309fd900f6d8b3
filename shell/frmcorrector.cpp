#include "shell/frmcorrector.h"

#include <cctype>

#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "shell/ProcCorrector.h"
#include "base/Procedimientos.h"

namespace corvane::shell {

namespace {

// An extension as the boxes take it and the box that refuses one says: letters and digits, so
// that it stays one name part (no dot, separator, wildcard or blank) that a pattern and a header's
// path both hold as typed.
bool ExtensionValida(const std::string& extension) {
  if (extension.empty()) return false;
  for (unsigned char c : extension)
    if (!std::isalnum(c) || c >= 128) return false;
  return true;
}

}  // namespace

frmcorrector::frmcorrector() : Form("frmcorrector", "Header corrector", {0, 0, 5235, 4425}) {
  using namespace corvane::forms;
  // A fixed tool window: no minimise or maximise button, no task-bar entry.
  SetBorderStyle(vbFixedSingle);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetStartUpPosition(vbStartUpOwner);
  txtcab.SetAlignment(vbCenter);
  txtbin.SetAlignment(vbCenter);
  File1.SetPattern("*.CAB");
  Command2.SetCancel(true);
  drvdir.OnChange = [this] { drvdir_Change(); };
  Dir1.OnChange = [this] { Dir1_Change(); };
  Command1.OnClick = [this] { Command1_Click(); };
  Command2.OnClick = [this] { Command2_Click(); };
  txtcab.OnGotFocus = [this] { txtcab_GotFocus(); };
  txtbin.OnGotFocus = [this] { txtbin_GotFocus(); };
}

void frmcorrector::drvdir_Change() {
  using namespace corvane::forms;
  try {
    Dir1.SetPath(drvdir.Drive());
  } catch (const VbError&) {
    MsgBox("Unavailable unit", vbCritical, TituloAplicacion);
    // The drive list goes back to the folder's drive; the folder list stays where it was.
    auto cambio = std::move(drvdir.OnChange);
    drvdir.SetDrive(Dir1.Path());
    drvdir.OnChange = std::move(cambio);
  }
}

// The list shows the headers of the extension typed, once it is one: a text that is none (a
// pattern of its own, "*;*.BIN") leaves the list's pattern as it was.
void frmcorrector::Dir1_Change() {
  File1.SetPath(Dir1.Path());
  if (const std::string extension = corvane::text::Trim(txtcab.Text()); ExtensionValida(extension))
    File1.SetPattern("*." + extension);
}

void frmcorrector::Command1_Click() {
  using namespace corvane::forms;
  using corvane::text::kCrLf;
  const std::string extCabecera = corvane::text::Trim(txtcab.Text());
  const std::string extBinario = corvane::text::Trim(txtbin.Text());
  if (!ExtensionValida(extCabecera) || !ExtensionValida(extBinario)) {
    MsgBox("You have to enter the header and binary extensions without the dot" + kCrLf + "(letters and digits, as CAB and BIN)",
           vbExclamation, "WARNING CORRECTOR");
    txtcab.SetFocus();
    return;
  }
  if (corvane::text::EqualsNoCase(extCabecera, extBinario)) {
    MsgBox("The binary extension has to be different from the header extension", vbExclamation, "WARNING CORRECTOR");
    txtbin.SetFocus();
    return;
  }
  const std::string carpeta = Dir1.Path();
  std::vector<CorreccionCabecera> correcciones;
  try {
    correcciones = CorrigeCabeceras(carpeta, extCabecera, extBinario);
  } catch (const VbError& e) {
    MsgBox(TextoFallo("The headers of the folder cannot be corrected:" + kCrLf + corvane::text::QuoteForBox(carpeta), e),
           vbOKOnly, TituloAplicacion);
    return;
  }
  File1.Refresh();
  if (correcciones.empty()) {
    MsgBox("No header files (*." + corvane::text::QuoteForBox(extCabecera) + ") in the folder" + kCrLf +
               corvane::text::QuoteForBox(carpeta) + kCrLf + "Nothing has been changed.",
           vbExclamation, "CORRECTOR");
    return;
  }
  bool fallos = false;
  for (const CorreccionCabecera& c : correcciones)
    fallos = fallos || c.resultado == CorreccionCabecera::Resultado::NoLeida ||
             c.resultado == CorreccionCabecera::Resultado::NoEscrita ||
             c.resultado == CorreccionCabecera::Resultado::NoIntentada;
  if (fallos)
    MsgBox("Some headers could not be fixed." + kCrLf + corvane::text::QuoteForBox(carpeta) + InformeCorreccion(correcciones), vbCritical, "CORRECTOR");
  else
    MsgBox("Headers fixed correctly." + kCrLf + corvane::text::QuoteForBox(carpeta) + InformeCorreccion(correcciones), vbInformation, "CORRECTOR");
}

void frmcorrector::Command2_Click() { Unload(*this); }

void frmcorrector::txtcab_GotFocus() {
  txtcab.SetSelStart(0);
  txtcab.SetSelLength(static_cast<int>(txtcab.Text().size()));
}

void frmcorrector::txtbin_GotFocus() {
  txtbin.SetSelStart(0);
  txtbin.SetSelLength(static_cast<int>(txtbin.Text().size()));
}

}  // namespace corvane::shell

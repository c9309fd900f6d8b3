#pragma once
// Folder picker: the operator opens a folder and OK writes it into the caller's text box
// (CajaRutaDestino).
#include "platform/forms/forms.h"

namespace corvane::shell {

class frmBusquedaDir : public forms::Form {
 public:
  frmBusquedaDir();

  forms::DriveListBox drvDirect{this, "drvDirect", {120, 120, 4215, 315}};
  forms::DirListBox dirDirect{this, "dirDirect", {120, 540, 4215, 2820}};
  forms::CommandButton cmdAceptar{this, "cmdAceptar", {600, 3480, 1455, 375}, "&OK"};
  forms::CommandButton cmdCancelar{this, "cmdCancelar", {2400, 3480, 1455, 375}, "&CANCEL"};

  void Form_Load() override;
  void drvDirect_Change();
  void drvDirect_KeyPress(int& KeyAscii);
  void dirDirect_KeyPress(int& KeyAscii);
  void cmdAceptar_Click();
  void cmdCancelar_Click();
};

}  // namespace corvane::shell

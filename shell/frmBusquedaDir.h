#pragma once
// Folder picker: the operator opens a folder and OK writes it into the caller's text box
// (CajaRutaDestino).
#include "platform/forms/forms.h"

namespace corvane::shell {

using namespace corvane::forms;

class frmBusquedaDir : public Form {
 public:
  frmBusquedaDir();

  DriveListBox drvDirect{this, "drvDirect", {120, 120, 4215, 315}};
  DirListBox dirDirect{this, "dirDirect", {120, 540, 4215, 2820}};
  CommandButton cmdAceptar{this, "cmdAceptar", {600, 3480, 1455, 375}, "&OK"};
  CommandButton cmdCancelar{this, "cmdCancelar", {2400, 3480, 1455, 375}, "&CANCEL"};

  void Form_Load() override;
  void drvDirect_Change();
  void drvDirect_KeyPress(int& KeyAscii);
  void dirDirect_KeyPress(int& KeyAscii);
  void cmdAceptar_Click();
  void cmdCancelar_Click();
};

}  // namespace corvane::shell

using corvane::shell::frmBusquedaDir;

#pragma once
// The path editor: the calibrations root and the clients root.
#include <array>
#include <string>

#include "config/ProcDirector.h"
#include "platform/forms/forms.h"

class frmDirector : public corvane::forms::Form {
 public:
  frmDirector();

  corvane::forms::Frame fraArbol;
  corvane::forms::ControlArray<corvane::forms::Label> lblDirect{this, "lblDirect"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtDirect{this, "txtDirect"};
  corvane::forms::ControlArray<corvane::forms::CommandButton> cmdDirect{this, "cmdDirect"};
  corvane::forms::CommonDialog dlgDirect;
  corvane::forms::CommandButton cmdAceptar, cmdCancelar, cmdAyuda;

  // The folders as the window showed them when it loaded: OK asks to save when they differ.
  corvane::config::ValoresDirector ValoresIniciales;
  int ErrorCampo = 0;

  void Form_Load() override;
  void cmdAceptar_Click();
  void cmdCancelar_Click();
  void cmdAyuda_Click();
  void cmdDirect_Click(int fila);

  corvane::config::ValoresDirector Valores();
};

#pragma once
// The controller editor: sixteen parameters for each of the six drive axes.
#include <array>
#include <string>

#include "config/ProcContr.h"
#include "platform/forms/forms.h"

class frmContr : public corvane::forms::Form {
 public:
  frmContr();

  // The ten text rows checked on leaving a box, in the order of OK's stages.
  enum Fila { kLimitSup, kLimitInf, kOffset, kVelMax, kVentPos, kVentReg, kRangoSup, kRangoInf, kDistAcel, kDistDecel };

  corvane::forms::Frame fraBasica, fraAvanzada;
  corvane::forms::ControlArray<corvane::forms::Label> lblFila{this, "lblFila"};
  corvane::forms::ControlArray<corvane::forms::Label> lblEje{this, "lblEje"};
  corvane::forms::ControlArray<corvane::forms::Label> lblEjeav{this, "lblEjeav"};
  corvane::forms::ControlArray<corvane::forms::CheckBox> chkEjeAct{this, "chkEjeAct"};
  corvane::forms::ControlArray<corvane::forms::CheckBox> chkEjeLim{this, "chkEjeLim"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtLimitSup{this, "txtLimitSup"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtLimitInf{this, "txtLimitInf"};
  corvane::forms::ControlArray<corvane::forms::CheckBox> chkDoreroOffset{this, "chkDoreroOffset"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtOffset{this, "txtOffset"};
  corvane::forms::ControlArray<corvane::forms::ComboBox> cboFactorConv{this, "cboFactorConv"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtVelMax{this, "txtVelMax"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtVentPos{this, "txtVentPos"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtVentReg{this, "txtVentReg"};
  corvane::forms::ControlArray<corvane::forms::ComboBox> cboTipoEje{this, "cboTipoEje"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtRangoSup{this, "txtRangoSup"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtRangoInf{this, "txtRangoInf"};
  corvane::forms::ControlArray<corvane::forms::ComboBox> cboInvLim{this, "cboInvLim"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtDistAcel{this, "txtDistAcel"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtDistDecel{this, "txtDistDecel"};
  corvane::forms::CommandButton cmdAceptar, cmdCancelar, cmdAyuda;
  corvane::forms::CommonDialog dlgContr;

  // What the window showed when it loaded: OK asks to save when its values differ.
  corvane::config::ValoresControladores ValoresIniciales;
  int ErrorCampo = 0;

  void Form_Load() override;
  void cmdAceptar_Click();
  void cmdCancelar_Click();
  void cmdAyuda_Click();
  void chkEjeAct_Click(int i);
  void chkEjeLim_Click(int i);
  void chkDoreroOffset_Click(int i);
  // The check of one text box of axis i, as on leaving it.
  void CompruebaCampo(Fila fila, int i);

  corvane::forms::TextBox& Caja(Fila fila, int i);
  corvane::config::ValoresControladores Valores();
  // The control of a row of the layout (0..15, file order) for axis i.
  corvane::forms::Control& ControlFila(int fila, int i);
};

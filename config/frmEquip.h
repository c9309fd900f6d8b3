#pragma once
// The equipment editor: analyzers, controllers, measurement systems and their axes, RF add-ons
// and the GPIB addresses.
#include <array>
#include <string>

#include "config/ProcEquipos.h"
#include "platform/forms/forms.h"

class frmEquip : public corvane::forms::Form {
 public:
  frmEquip();

  corvane::forms::Frame fraAnalizadores, fraPosicionadores, fraSistMedida, fraOtros, fraDirecciones;
  corvane::forms::ControlArray<corvane::forms::CheckBox> chkAnaliz{this, "chkAnaliz"};
  corvane::forms::TextBox txtAnalizOtro;
  corvane::forms::ControlArray<corvane::forms::CheckBox> chkPosic{this, "chkPosic"};
  corvane::forms::ControlArray<corvane::forms::CheckBox> chkSistMedida{this, "chkSistMedida"};
  corvane::forms::ControlArray<corvane::forms::Label> lblEje{this, "lblEje"};
  corvane::forms::ControlArray<corvane::forms::CheckBox> chkEjes{this, "chkEjes"};
  corvane::forms::ControlArray<corvane::forms::CheckBox> chkRF{this, "chkRF"};
  corvane::forms::ControlArray<corvane::forms::Label> lblEquipos{this, "lblEquipos"};
  corvane::forms::Label lblOL;
  corvane::forms::ControlArray<corvane::forms::TextBox> txtDirecc{this, "txtDirecc"};
  corvane::forms::CommonDialog dlgEquip;
  corvane::forms::CommandButton cmdAceptar, cmdCancelar, cmdAyuda;

  // What the window showed when it loaded: OK asks to save when its values differ.
  corvane::config::ValoresEquipos ValoresIniciales;
  int ErrorCampo = 0;

  void Form_Load() override;
  void cmdAceptar_Click();
  void cmdCancelar_Click();
  void cmdAyuda_Click();
  void chkAnaliz_Click(int i);
  void chkSistMedida_Click(int s);
  void chkRF_Click(int i);
  void CompruebaDireccion(int d);

  corvane::config::ValoresEquipos Valores();

 private:
  // Opened on a file its reader refused.
  bool ficheroRechazado_ = false;
};

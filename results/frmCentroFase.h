#pragma once
// The phase-centre window: the field component, the cuts at 0, 45, 90 and 135 degrees and the
// largest value of the first argument that the results program uses for the phase centre.
#include "platform/forms/forms.h"

namespace corvane::results {

class frmCentroFase : public corvane::forms::Form {
 public:
  frmCentroFase();

  corvane::forms::Frame fraCentroFase;
  corvane::forms::Label lblComponente;
  corvane::forms::ComboBox cboComponente;
  corvane::forms::Label lblCortes;
  corvane::forms::ControlArray<corvane::forms::CheckBox> chkCortes{this, "chkCortes"};
  corvane::forms::ControlArray<corvane::forms::Label> lblGrados{this, "lblGrados"};
  corvane::forms::Label lblArg3;
  corvane::forms::TextBox txtArg3max;
  corvane::forms::CommandButton cmdAceptar, cmdCancelar, cmdAyuda;
  corvane::forms::CommonDialog dlgCentroFase;
  // The measurement allows a theta range symmetric about 0, as the representation window that
  // opens this one found it: the maximum may then go down to minus the theta end.
  bool RangoThetaSimetrico = false;

  void Form_Load() override;
  void txtArg3max_KeyPress(int& KeyAscii);
  void txtArg3max_LostFocus();
  void cmdAceptar_Click();
  void cmdCancelar_Click();
  void cmdAyuda_Click();

 private:
  bool refusado_ = false;  // the last check of the maximum refused its text
};

}  // namespace corvane::results

#pragma once
// Change of acquisition system, first step: the operator picks one of the three cases and then the
// acquisition definition (.MED) whose spherical measurement files are to be re-gridded; the change
// window (frmDoreroSistema) follows.
#include <string>

#include "platform/forms/forms.h"

namespace corvane::shell {

class frmCASODorero : public forms::Form {
 public:
  frmCASODorero();

  forms::Label lblTitulo{this, "lblTitulo", {240, 180, 5655, 375}, "- PLEASE SELECT A  CASE-"};
  forms::CommandButton cmdCaso1{this, "cmdCaso1", {240, 780, 1335, 495}, "CASE 1"};
  forms::Label lblCaso1{this, "lblCaso1", {1800, 900, 4095, 255}, "Theta forward sweep -->     Phi sweep"};
  forms::CommandButton cmdCaso2{this, "cmdCaso2", {240, 1440, 1335, 495}, "CASE 2"};
  forms::Label lblCaso2{this, "lblCaso2", {1800, 1560, 4095, 255}, "Theta reverse sweep -->     Phi sweep"};
  forms::CommandButton cmdCaso3{this, "cmdCaso3", {240, 2100, 1335, 495}, "CASE 3"};
  forms::Label lblCaso3{this, "lblCaso3", {1800, 2220, 4095, 255}, "Phi reverse sweep     -->     Phi forward sweep"};
  forms::CommonDialog dlgDORERO{this, "dlgDORERO"};

  void cmdCaso1_Click();
  void cmdCaso2_Click();
  void cmdCaso3_Click();

 private:
  // The case chosen ("1", "2" or "3") is handed to the change window.
  void SeleccionaMedidaDorero(const std::string& caso);
};

}  // namespace corvane::shell

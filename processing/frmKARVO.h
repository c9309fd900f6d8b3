#pragma once
// KARVO's parameters: the theta sweep of the acquisition (read-only), the radius of the Fresnel
// zone measurement, the lengths of the antenna under test along PHI = 0 and PHI = 90, and the
// probe's gain and field value. Edits DatosKarvo.
#include <functional>

#include "platform/forms/forms.h"

class frmKARVO : public corvane::forms::Form {
 public:
  frmKARVO();

  corvane::forms::Frame fraEntrada{this, "fraEntrada", {120, 60, 5655, 1020}, "INPUT"};
  corvane::forms::Label lblInTheta{this, "lblInTheta", {120, 570, 855, 255}, "-- THETA :"};
  corvane::forms::Label lblInThetaI{this, "lblInThetaI", {1080, 270, 1335, 255}, "Initial (°)"};
  corvane::forms::TextBox txtInThetaI{this, "txtInThetaI", {1080, 540, 1335, 285}};
  corvane::forms::Label lblInThetaF{this, "lblInThetaF", {2520, 270, 1335, 255}, "Final (°)"};
  corvane::forms::TextBox txtInThetaF{this, "txtInThetaF", {2520, 540, 1335, 285}};
  corvane::forms::Label lblInThetaIncrto{this, "lblInThetaIncrto", {3960, 270, 1335, 255}, "Step (°)"};
  corvane::forms::TextBox txtInThetaIncrto{this, "txtInThetaIncrto", {3960, 540, 1335, 285}};

  corvane::forms::Frame fraDatos{this, "fraDatos", {120, 1200, 5655, 2280}, "DATA"};
  corvane::forms::Label lblFresnEsfera{this, "lblFresnEsfera", {120, 330, 4095, 255},
                                       "Radius of the Fresnel field measurement (cm)"};
  corvane::forms::TextBox txtFresnEsfera{this, "txtFresnEsfera", {4320, 300, 1215, 285}};
  corvane::forms::Label lblLongABP0{this, "lblLongABP0", {120, 750, 4095, 255}, "AUT length on PHI = 0º direction (cm)"};
  corvane::forms::TextBox txtLongABP0{this, "txtLongABP0", {4320, 720, 1215, 285}};
  corvane::forms::Label lblLongABP90{this, "lblLongABP90", {120, 1170, 4095, 255},
                                     "AUT length on PHI = 90º direction (cm)"};
  corvane::forms::TextBox txtLongABP90{this, "txtLongABP90", {4320, 1140, 1215, 285}};
  corvane::forms::Label lblGananSonda{this, "lblGananSonda", {120, 1590, 4095, 255}, "Probe gain (dB)"};
  corvane::forms::TextBox txtGananSonda{this, "txtGananSonda", {4320, 1560, 1215, 285}};
  corvane::forms::Label lblCampoSonda{this, "lblCampoSonda", {120, 1950, 4095, 255}, "Probe field value (dB)"};
  corvane::forms::TextBox txtCampoSonda{this, "txtCampoSonda", {4320, 1920, 1215, 285}};

  corvane::forms::CommandButton cmdAceptar{this, "cmdAceptar", {240, 3660, 1575, 375}, "&OK"};
  corvane::forms::CommandButton cmdCancelar{this, "cmdCancelar", {2160, 3660, 1575, 375}, "&CANCEL"};
  corvane::forms::CommandButton cmdAyuda{this, "cmdAyuda", {4080, 3660, 1575, 375}, "&HELP"};
  corvane::forms::CommonDialog dlgKARVO{this, "dlgKARVO"};

  int CampoIncorrecto = 0;

  // What a Cancel takes back in the window that opened this one (the processing window unticks
  // the tool's box); nothing when it was opened with none.
  std::function<void()> AlCancelar;

  void Form_Load() override;
  void txtFresnEsfera_LostFocus();
  void txtLongABP0_LostFocus();
  void txtLongABP90_LostFocus();
  void txtGananSonda_LostFocus();
  void txtCampoSonda_LostFocus();
  void cmdAceptar_Click();
  void cmdCancelar_Click();
  void cmdAyuda_Click();
};

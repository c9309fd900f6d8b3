#pragma once
// LISOT's parameters: the theta and phi ranges of the transformed field, the probe correction
// (calibration measurement and coefficient file), the Z position-error correction and the
// insertion loss. Edits DatosLisot.
#include <functional>
#include <string>

#include "platform/forms/forms.h"

class frmLISOT : public corvane::forms::Form {
 public:
  frmLISOT();

  corvane::forms::Frame fraGeom{this, "fraGeom", {120, 60, 6375, 1380}, "GEOMETRY"};
  corvane::forms::Label lblInicial{this, "lblInicial", {1080, 270, 1335, 255}, "Initial (°)"};
  corvane::forms::Label lblFinal{this, "lblFinal", {2520, 270, 1335, 255}, "Final (°)"};
  corvane::forms::Label lblTheta{this, "lblTheta", {120, 570, 855, 255}, "-- THETA :"};
  corvane::forms::TextBox txtThetaI{this, "txtThetaI", {1080, 540, 1335, 285}};
  corvane::forms::TextBox txtThetaF{this, "txtThetaF", {2520, 540, 1335, 285}};
  corvane::forms::Label lblPhi{this, "lblPhi", {120, 960, 855, 255}, "-- PHI :"};
  corvane::forms::TextBox txtPhiI{this, "txtPhiI", {1080, 930, 1335, 285}};
  corvane::forms::TextBox txtPhiF{this, "txtPhiF", {2520, 930, 1335, 285}};

  corvane::forms::Frame fraCorrecSonda{this, "fraCorrecSonda", {120, 1560, 6375, 2340}, "PROBE CORRECTION"};
  corvane::forms::CheckBox chkCorrecSonda{this, "chkCorrecSonda", {120, 300, 2415, 255}, "APPLY CORRECTION"};
  corvane::forms::CommandButton cmdFichRNF{this, "cmdFichRNF", {120, 660, 1695, 375}, "Calibration file"};
  corvane::forms::TextBox txtFichRNF{this, "txtFichRNF", {1920, 630, 4335, 495}};
  corvane::forms::Frame fraCoefSonda{this, "fraCoefSonda", {120, 1230, 6135, 975}, "PROBE COEFFICIENTS"};
  corvane::forms::CommandButton cmdFichPRB{this, "cmdFichPRB", {120, 330, 1575, 375}, "Coefficient file"};
  corvane::forms::TextBox txtFichPRB{this, "txtFichPRB", {1800, 300, 4215, 495}};

  corvane::forms::Frame fraErrorZ{this, "fraErrorZ", {120, 4020, 6375, 1200}, "Z POSITION ERROR"};
  corvane::forms::CheckBox chkCorrecZ{this, "chkCorrecZ", {120, 300, 2415, 255}, "APPLY CORRECTION"};
  corvane::forms::CommandButton cmdFichREF{this, "cmdFichREF", {120, 660, 1695, 375}, "Position file"};
  corvane::forms::TextBox txtFichREF{this, "txtFichREF", {1920, 630, 4335, 495}};

  corvane::forms::Label lblPerdIns{this, "lblPerdIns", {240, 5400, 2295, 255}, "Insertion losses (dB)"};
  corvane::forms::TextBox txtPerdIns{this, "txtPerdIns", {2640, 5370, 1335, 285}};

  corvane::forms::CommandButton cmdAceptar{this, "cmdAceptar", {480, 5880, 1575, 375}, "&OK"};
  corvane::forms::CommandButton cmdCancelar{this, "cmdCancelar", {2520, 5880, 1575, 375}, "&CANCEL"};
  corvane::forms::CommandButton cmdAyuda{this, "cmdAyuda", {4560, 5880, 1575, 375}, "&HELP"};
  corvane::forms::CommonDialog dlgLISOT{this, "dlgLISOT"};

  int CampoIncorrecto = 0;
  double SemiAnguloMaximo = 0;  // radians

  // What a Cancel takes back in the window that opened this one (the processing window unticks
  // the tool's box); nothing when it was opened with none.
  std::function<void()> AlCancelar;

  void Form_Load() override;
  void txtThetaI_LostFocus();
  void txtThetaF_LostFocus();
  void txtPhiI_LostFocus();
  void txtPhiF_LostFocus();
  void chkCorrecSonda_Click();
  void chkCorrecZ_Click();
  void txtFichRNF_LostFocus();
  void txtFichPRB_LostFocus();
  void txtFichREF_LostFocus();
  void txtPerdIns_LostFocus();
  void cmdFichRNF_Click();
  void cmdFichPRB_Click();
  void cmdFichREF_Click();
  void cmdAceptar_Click();
  void cmdCancelar_Click();
  void cmdAyuda_Click();

 private:
  // The geometric limit in degrees as a box shows it.
  std::string Limite() const;
  enum class Par { Theta, Phi };
  void SaleAngulo(corvane::forms::TextBox& caja, Par par, bool inicial);
};

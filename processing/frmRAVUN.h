/*
 * Declares the RAVUN parameter window as a form whose controls are members built in place. Each
 * control gets its owner, name and rectangle, and a caption where it has one. The controls fall
 * under three frames, with the OK, Cancel and Help buttons in a row below them and one common
 * dialog. Handlers follow the control_event naming. CampoIncorrecto and AlCancelar are public
 * state that the handlers and the opening window share.
 */
#pragma once
// RAVUN's parameters: the cylinder and the phi and Z sweeps of the acquisition (read-only), the
// output grid, automatic centring or a correction angle, insertion loss, probe gain and the probe
// correction file. Edits DatosRavun.
#include <functional>

#include "platform/forms/forms.h"

class frmRAVUN : public corvane::forms::Form {
 public:
  frmRAVUN();

  // Rectangles read as left, top, width and height: each frame begins 120 below the one above,
  // fraEntrada ending at 60 + 1980 = 2040 and fraSalida starting at 2160, while fraCorrecSonda
  // ends at 4800 + 1020 = 5820, short of the buttons' top of 6000.
  corvane::forms::Frame fraEntrada{this, "fraEntrada", {120, 60, 6375, 1980}, "INPUT"};
  corvane::forms::Label lblInRadio{this, "lblInRadio", {120, 330, 960, 255}, "-- RADIUS :"};
  corvane::forms::Label lblInEsfera{this, "lblInEsfera", {1080, 330, 2295, 255}, "Field measured sphere (cm)"};
  corvane::forms::TextBox txtInEsfera{this, "txtInEsfera", {3480, 300, 1335, 285}};
  corvane::forms::Label lblInPhi{this, "lblInPhi", {120, 990, 855, 255}, "-- PHI :"};
  corvane::forms::Label lblInPhiI{this, "lblInPhiI", {1080, 690, 1335, 255}, "Initial (°)"};
  corvane::forms::TextBox txtInPhiI{this, "txtInPhiI", {1080, 960, 1335, 285}};
  corvane::forms::Label lblInPhiF{this, "lblInPhiF", {2520, 690, 1335, 255}, "Final (°)"};
  corvane::forms::TextBox txtInPhiF{this, "txtInPhiF", {2520, 960, 1335, 285}};
  corvane::forms::Label lblInPhiIncrto{this, "lblInPhiIncrto", {3960, 690, 1335, 255}, "Step (°)"};
  corvane::forms::TextBox txtInPhiIncrto{this, "txtInPhiIncrto", {3960, 960, 1335, 285}};
  corvane::forms::Label lblInEjeZ{this, "lblInEjeZ", {120, 1620, 855, 255}, "-- Z AXIS:"};
  corvane::forms::Label lblInEjeZI{this, "lblInEjeZI", {1080, 1320, 1335, 255}, "Initial (cm)"};
  corvane::forms::TextBox txtInEjeZI{this, "txtInEjeZI", {1080, 1590, 1335, 285}};
  corvane::forms::Label lblInEjeZF{this, "lblInEjeZF", {2520, 1320, 1335, 255}, "Final (cm)"};
  corvane::forms::TextBox txtInEjeZF{this, "txtInEjeZF", {2520, 1590, 1335, 285}};
  corvane::forms::Label lblInEjeZIncrto{this, "lblInEjeZIncrto", {3960, 1320, 1335, 255}, "Step (cm)"};
  corvane::forms::TextBox txtInEjeZIncrto{this, "txtInEjeZIncrto", {3960, 1590, 1335, 285}};

  corvane::forms::Frame fraSalida{this, "fraSalida", {120, 2160, 6375, 2520}, "OUTPUT"};
  corvane::forms::Label lblOutTheta{this, "lblOutTheta", {120, 570, 855, 255}, "-- THETA :"};
  corvane::forms::Label lblOutThetaSemiAng{this, "lblOutThetaSemiAng", {1080, 300, 1335, 255}, "Semiangle (°)"};
  corvane::forms::TextBox txtOutThetaSemiAng{this, "txtOutThetaSemiAng", {1080, 540, 1335, 285}};
  corvane::forms::Label lblOutThetaIncrto{this, "lblOutThetaIncrto", {2520, 300, 1335, 255}, "Step (°)"};
  corvane::forms::TextBox txtOutThetaIncrto{this, "txtOutThetaIncrto", {2520, 540, 1335, 285}};
  corvane::forms::Label lblOutPhi{this, "lblOutPhi", {120, 1170, 855, 255}, "-- PHI :"};
  corvane::forms::Label lblOutPhiSemiANg{this, "lblOutPhiSemiANg", {1080, 900, 1335, 255}, "Semiangle (°)"};
  corvane::forms::TextBox txtOutPhiSemiAng{this, "txtOutPhiSemiAng", {1080, 1140, 1335, 285}};
  corvane::forms::Label lblOutPhiIncrto{this, "lblOutPhiIncrto", {2520, 900, 1335, 255}, "Step (°)"};
  corvane::forms::TextBox txtOutPhiIncrto{this, "txtOutPhiIncrto", {2520, 1140, 1335, 285}};
  corvane::forms::CheckBox chkCentrar{this, "chkCentrar", {4080, 540, 1335, 255}, "Center"};
  corvane::forms::Label lblAngCorrec{this, "lblAngCorrec", {4080, 900, 2175, 255}, "Correction angle (°)"};
  corvane::forms::TextBox txtAngCorrec{this, "txtAngCorrec", {4080, 1140, 1335, 285}};
  corvane::forms::Label lblPerdIns{this, "lblPerdIns", {120, 1650, 2295, 255}, "Insertion losses (dB)"};
  corvane::forms::TextBox txtPerdIns{this, "txtPerdIns", {2520, 1620, 1335, 285}};
  corvane::forms::Label lblGSonda{this, "lblGSonda", {120, 2070, 2295, 255}, "Probe gain (dB)"};
  corvane::forms::TextBox txtGSonda{this, "txtGSonda", {2520, 2040, 1335, 285}};

  corvane::forms::Frame fraCorrecSonda{this, "fraCorrecSonda", {120, 4800, 6375, 1020}, "PROBE CORRECTION"};
  corvane::forms::CommandButton cmdFichSonda{this, "cmdFichSonda", {120, 300, 1935, 375}, "&Probe correction file"};
  corvane::forms::TextBox txtFichSonda{this, "txtFichSonda", {2160, 270, 4095, 615}};

  // The & in each caption marks the letter of its access key, so OK, CANCEL and HELP answer to O,
  // C and H.
  corvane::forms::CommandButton cmdAceptar{this, "cmdAceptar", {480, 6000, 1575, 375}, "&OK"};
  corvane::forms::CommandButton cmdCancelar{this, "cmdCancelar", {2520, 6000, 1575, 375}, "&CANCEL"};
  corvane::forms::CommandButton cmdAyuda{this, "cmdAyuda", {4560, 6000, 1575, 375}, "&HELP"};
  corvane::forms::CommonDialog dlgRAVUN{this, "dlgRAVUN"};

  int CampoIncorrecto = 0;
  // Kept in radians while every angle box on the window is labelled in degrees, so comparing the
  // two needs a conversion: 90° is π/2 ≈ 1.5708.
  double SemiAnguloMaximo = 0;  // radians

  // What a Cancel takes back in the window that opened this one (the processing window unticks
  // the tool's box); nothing when it was opened with none.
  std::function<void()> AlCancelar;

  // Overrides the form's load hook, where the boxes are filled before the window is shown.
  void Form_Load() override;
  void chkCentrar_Click();
  // The output boxes, the correction angle, the two dB boxes and the probe file box each have a
  // LostFocus handler; the input boxes have none, as they only show the acquisition.
  void txtOutThetaSemiAng_LostFocus();
  void txtOutThetaIncrto_LostFocus();
  void txtOutPhiSemiAng_LostFocus();
  void txtOutPhiIncrto_LostFocus();
  void txtAngCorrec_LostFocus();
  void txtPerdIns_LostFocus();
  void txtGSonda_LostFocus();
  void txtFichSonda_LostFocus();
  void cmdFichSonda_Click();
  void cmdAceptar_Click();
  void cmdCancelar_Click();
  void cmdAyuda_Click();
};

/*
 * Declares the BENTRA parameter window as a form whose controls are public members. Each control
 * is built from the form, its name, its rectangle and, where it shows one, its caption.
 * CampoIncorrecto carries a refusal from the LostFocus checks to cmdAceptar_Click, and AlCancelar
 * lets the opener undo its own state when the user cancels.
 */
#pragma once
// BENTRA's parameters: polarisation centring and rotation, the transformation (the same grid or a
// polar one) with its grid parameters, and the output components, units and reference level.
// Edits DatosBentra.
#include <functional>

#include "platform/forms/forms.h"

class frmBENTRA : public corvane::forms::Form {
 public:
  frmBENTRA();

  corvane::forms::Frame fraOperaciones{this, "fraOperaciones", {120, 60, 6375, 1440}, "OPERATIONS"};
  // OK refuses the grayed state. When the box is ticked, it enables the rotation angle.
  corvane::forms::CheckBox chkCentrarGirar{this, "chkCentrarGirar", {120, 300, 3855, 255},
                                           "Polarization centering and rotating"};
  corvane::forms::Label lblAngulo{this, "lblAngulo", {120, 690, 1695, 255}, "Rotation ang. (°)"};
  corvane::forms::TextBox txtAngulo{this, "txtAngulo", {1920, 660, 1335, 285}};
  corvane::forms::Label lblTransf{this, "lblTransf", {120, 1080, 1695, 255}, "Transformation"};
  // A drop-down list lets the user choose only from the loaded entries. ListIndex stays below 0
  // until an entry is chosen, and OK refuses that state.
  corvane::forms::ComboBox cboTransf{this, "cboTransf", {1920, 1050, 3135, 315}, corvane::forms::vbComboDropdownList};

  corvane::forms::Frame fraSalida{this, "fraSalida", {120, 1620, 6375, 1440}, "OUTPUT"};
  corvane::forms::Label lblCmpte{this, "lblCmpte", {120, 330, 1695, 255}, "Components"};
  corvane::forms::ComboBox cboCmpte{this, "cboCmpte", {1920, 300, 3495, 315}, corvane::forms::vbComboDropdownList};
  corvane::forms::Label lblFormato{this, "lblFormato", {120, 720, 1695, 255}, "Output format"};
  corvane::forms::ComboBox cboFormato{this, "cboFormato", {1920, 690, 3495, 315}, corvane::forms::vbComboDropdownList};
  corvane::forms::Label lblNRef{this, "lblNRef", {120, 1110, 1695, 255}, "Reference level (dB)"};
  // Enabled, and checked by OK, only when the output format is kExterior.
  corvane::forms::TextBox txtNRef{this, "txtNRef", {1920, 1080, 1335, 285}};

  // Enabled only for the kPolar transformation. Its three fields are checked by OK only then.
  corvane::forms::Frame fraZonaTransf{this, "fraZonaTransf", {120, 3180, 3555, 1440}, "TRANSFORMED ZONE"};
  corvane::forms::Label lblOutThetaIncrto{this, "lblOutThetaIncrto", {120, 330, 2055, 255}, "Theta step (°)"};
  corvane::forms::TextBox txtOutThetaIncrto{this, "txtOutThetaIncrto", {2220, 300, 1215, 285}};
  corvane::forms::Label lblOutThetaMargen{this, "lblOutThetaMargen", {120, 720, 2055, 255}, "Theta  margin angle(°)"};
  corvane::forms::TextBox txtOutThetaMargen{this, "txtOutThetaMargen", {2220, 690, 1215, 285}};
  corvane::forms::Label lblOutPhiIncrto{this, "lblOutPhiIncrto", {120, 1110, 2055, 255}, "Phi step (°)"};
  corvane::forms::TextBox txtOutPhiIncrto{this, "txtOutPhiIncrto", {2220, 1080, 1215, 285}};

  // Enabled only for the kMisma transformation. Its U and V are checked by OK only then.
  corvane::forms::Frame fraInterp{this, "fraInterp", {3780, 3180, 2715, 1440}, "INTERPOLTION"};
  corvane::forms::Label lblOutU{this, "lblOutU", {120, 330, 495, 255}, "U"};
  corvane::forms::TextBox txtOutU{this, "txtOutU", {720, 300, 1215, 285}};
  corvane::forms::Label lblOutV{this, "lblOutV", {120, 720, 495, 255}, "V"};
  corvane::forms::TextBox txtOutV{this, "txtOutV", {720, 690, 1215, 285}};

  corvane::forms::CommandButton cmdAceptar{this, "cmdAceptar", {480, 4800, 1575, 375}, "&OK"};
  corvane::forms::CommandButton cmdCancelar{this, "cmdCancelar", {2520, 4800, 1575, 375}, "&CANCEL"};
  corvane::forms::CommandButton cmdAyuda{this, "cmdAyuda", {4560, 4800, 1575, 375}, "&HELP"};
  corvane::forms::CommonDialog dlgBENTRA{this, "dlgBENTRA"};

  // Nonzero after a LostFocus check has refused its box. cmdAceptar_Click clears it before its
  // checks and after each refusal.
  int CampoIncorrecto = 0;

  // What a Cancel takes back in the window that opened this one (the processing window unticks
  // the tool's box); nothing when it was opened with none.
  std::function<void()> AlCancelar;

  // Fills the lists, shows DatosBentra and sets the frames for the loaded transformation.
  void Form_Load() override;
  void chkCentrarGirar_Click();
  void cboTransf_Click();
  void cboFormato_Click();
  void txtAngulo_LostFocus();
  void txtNRef_LostFocus();
  void txtOutThetaIncrto_LostFocus();
  void txtOutThetaMargen_LostFocus();
  void txtOutPhiIncrto_LostFocus();
  void txtOutU_LostFocus();
  void txtOutV_LostFocus();
  void cmdAceptar_Click();
  void cmdCancelar_Click();
  void cmdAyuda_Click();
};

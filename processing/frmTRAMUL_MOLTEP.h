/*
 * Declares the spherical tools' parameter window as a form whose controls are members built in
 * place with their owner, name, rectangle and caption. The constructor moves them into the two
 * frames and wires each event to the handler of the matching name. CampoIncorrecto is the flag
 * that the box checks share with cmdAceptar_Click. The two private helpers each serve both axes or
 * both probe sides.
 */
#pragma once
// The spherical tools' parameters (TRAMUL and MOLTEP): the measured sphere (read-only) and the
// input probe with its coefficient file; the output sphere or the far field, the directivity
// point and the number of modes in theta and phi, and the output probe. Edits DatosTramulMoltep.
#include <functional>
#include <string>

#include "platform/forms/forms.h"
#include "platform/text/vbtext.h"
#include "processing/RegistroHerramientas.h"

class frmTRAMUL_MOLTEP : public corvane::forms::Form {
 public:
  frmTRAMUL_MOLTEP();

  // Rectangles read as left, top, width and height: fraEntrada ends at 60 + 3060 = 3120 and
  // fraSalida starts 120 below, at 3240, inside a form 7380 high.
  corvane::forms::Frame fraEntrada{this, "fraEntrada", {120, 60, 6375, 3060}, "INPUT"};
  // These small offsets are measured within fraEntrada, which the constructor sets as their
  // container.
  corvane::forms::Label lblInRadio{this, "lblInRadio", {120, 330, 960, 255}, "-- RADIUS :"};
  corvane::forms::Label lblInEsfera{this, "lblInEsfera", {1080, 330, 2370, 255}, "Sphere measured field (cm)"};
  corvane::forms::TextBox txtInEsfera{this, "txtInEsfera", {3480, 300, 1335, 285}};
  corvane::forms::Label lblInTheta{this, "lblInTheta", {120, 960, 855, 255}, "-- THETA :"};
  corvane::forms::Label lblInThetaI{this, "lblInThetaI", {1080, 690, 1335, 255}, "Initial (°)"};
  corvane::forms::TextBox txtInThetaI{this, "txtInThetaI", {1080, 930, 1335, 285}};
  corvane::forms::Label lblInThetaF{this, "lblInThetaF", {2520, 690, 1335, 255}, "Final (°)"};
  corvane::forms::TextBox txtInThetaF{this, "txtInThetaF", {2520, 930, 1335, 285}};
  corvane::forms::Label lblInThetaIncrto{this, "lblInThetaIncrto", {3960, 690, 1335, 255}, "Step (°)"};
  corvane::forms::TextBox txtInThetaIncrto{this, "txtInThetaIncrto", {3960, 930, 1335, 285}};
  corvane::forms::Label lblInPhi{this, "lblInPhi", {120, 1590, 855, 255}, "-- PHI :"};
  corvane::forms::Label lblInPhiI{this, "lblInPhiI", {1080, 1320, 1335, 255}, "Initial (°)"};
  corvane::forms::TextBox txtInPhiI{this, "txtInPhiI", {1080, 1560, 1335, 285}};
  corvane::forms::Label lblInPhiF{this, "lblInPhiF", {2520, 1320, 1335, 255}, "Final (°)"};
  corvane::forms::TextBox txtInPhiF{this, "txtInPhiF", {2520, 1560, 1335, 285}};
  corvane::forms::Label lblInPhiIncrto{this, "lblInPhiIncrto", {3960, 1320, 1335, 255}, "Step (°)"};
  corvane::forms::TextBox txtInPhiIncrto{this, "txtInPhiIncrto", {3960, 1560, 1335, 285}};
  corvane::forms::Label lblInSonda{this, "lblInSonda", {120, 2010, 1575, 255}, "-- INPUT PROBE :"};
  // A dropdown list takes no typed text, so its Text is one of the listed probes or empty, which
  // is what ConFichero compares.
  corvane::forms::ComboBox cboInSonda{this, "cboInSonda", {1800, 1980, 2535, 315}, corvane::forms::vbComboDropdownList};
  // Enabled together with the box beside it by ReglaSonda, only for a probe that takes a file.
  corvane::forms::CommandButton cmdInFichCoef{this, "cmdInFichCoef", {120, 2430, 2160, 495}, "Coefficient input probe file"};
  corvane::forms::TextBox txtInFichCoef{this, "txtInFichCoef", {2340, 2430, 3915, 495}};
  // One dialog serves both file buttons and Help.
  corvane::forms::CommonDialog dlgTRAMUL_MOLTEP{this, "dlgTRAMUL_MOLTEP"};

  corvane::forms::Frame fraSalida{this, "fraSalida", {120, 3240, 6375, 3000}, "OUTPUT"};
  corvane::forms::Label lblOutRadio{this, "lblOutRadio", {120, 330, 960, 255}, "-- RADIUS :"};
  corvane::forms::Label lblOutEsfera{this, "lblOutEsfera", {1080, 330, 2370, 255}, "Sphere transformed field (cm)"};
  corvane::forms::TextBox txtOutEsfera{this, "txtOutEsfera", {3480, 300, 1335, 285}};
  // Ticking it writes 0 into txtOutEsfera and disables that box and its label.
  corvane::forms::CheckBox chkCLJ{this, "chkCLJ", {4920, 330, 1335, 255}, "Far field"};
  corvane::forms::Label lblOutPto{this, "lblOutPto", {1080, 690, 2055, 255}, "DIRECTIVITY POINT (°)"};
  corvane::forms::Label lblOutModos{this, "lblOutModos", {3240, 690, 1335, 255}, "Nº Modes"};
  corvane::forms::Label lblOutTheta{this, "lblOutTheta", {120, 960, 855, 255}, "-- THETA :"};
  // Points sit at x 1080 under lblOutPto and mode counts at x 3240 under lblOutModos, one row per
  // axis.
  corvane::forms::TextBox txtOutThetaPto{this, "txtOutThetaPto", {1080, 930, 1335, 285}};
  corvane::forms::TextBox txtOutThetaModos{this, "txtOutThetaModos", {3240, 930, 1335, 285}};
  corvane::forms::Label lblOutPhi{this, "lblOutPhi", {120, 1350, 855, 255}, "-- PHI :"};
  corvane::forms::TextBox txtOutPhiPto{this, "txtOutPhiPto", {1080, 1320, 1335, 285}};
  corvane::forms::TextBox txtOutPhiModos{this, "txtOutPhiModos", {3240, 1320, 1335, 285}};
  corvane::forms::Label lblOutSonda{this, "lblOutSonda", {120, 1830, 1680, 255}, "-- OUTPUT PROBE :"};
  corvane::forms::ComboBox cboOutSonda{this, "cboOutSonda", {1800, 1800, 2535, 315}, corvane::forms::vbComboDropdownList};
  corvane::forms::CommandButton cmdOutFichCoef{this, "cmdOutFichCoef", {120, 2310, 2160, 495}, "COeffcient output file"};
  corvane::forms::TextBox txtOutFichCoef{this, "txtOutFichCoef", {2340, 2310, 3915, 495}};

  corvane::forms::CommandButton cmdAceptar{this, "cmdAceptar", {480, 6420, 1575, 375}, "&OK"};
  corvane::forms::CommandButton cmdCancelar{this, "cmdCancelar", {2520, 6420, 1575, 375}, "&CANCEL"};
  corvane::forms::CommandButton cmdAyuda{this, "cmdAyuda", {4560, 6420, 1575, 375}, "&HELP"};

  // 0 while no check has failed. SalePunto sets -1, the other checks receive it, and
  // cmdAceptar_Click resets it before a pass and after a failed one.
  int CampoIncorrecto = 0;

  // What a Cancel takes back in the window that opened this one (the processing window unticks
  // the tool's box and clears its two options); nothing when it was opened with none.
  std::function<void()> AlCancelar;

  void Form_Load() override;
  void cboInSonda_Click();
  void cboOutSonda_Click();
  void chkCLJ_Click();
  void txtInFichCoef_LostFocus();
  void txtOutFichCoef_LostFocus();
  void txtOutEsfera_LostFocus();
  void txtOutThetaPto_LostFocus();
  void txtOutThetaModos_LostFocus();
  void txtOutPhiPto_LostFocus();
  void txtOutPhiModos_LostFocus();
  void cmdInFichCoef_Click();
  void cmdOutFichCoef_Click();
  void cmdAceptar_Click();
  void cmdCancelar_Click();
  void cmdAyuda_Click();

 private:
  // Checks a directivity point against the acquired grid and moves an off-grid value to the next
  // point; theta picks the texts of the messages.
  void SalePunto(corvane::forms::TextBox& caja, const corvane::processing::EjeMedido& grid, bool theta);
  // Checks the path only when sonda's probe takes a file, handing the button to the file check.
  void SaleFichero(corvane::forms::TextBox& caja, corvane::forms::ComboBox& sonda, corvane::forms::CommandButton& boton);
};

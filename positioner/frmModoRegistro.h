#pragma once
// The register-mode window: one register sweep of a drive axis by hand, from a start to a stop
// position with a point registered at every step, and whether the drive registered them all.
#include <optional>

#include "platform/forms/forms.h"

class frmModoRegistro : public corvane::forms::Form {
 public:
  frmModoRegistro();

  corvane::forms::Frame frmRegistro{this, "frmRegistro", {120, 120, 4455, 2955}, "REGISTER MODE"};
  corvane::forms::Label lblIdEjeReg{this, "lblIdEjeReg", {240, 390, 1455, 255}, "Axis"};
  corvane::forms::Label lblDesde{this, "lblDesde", {240, 810, 1455, 255}, "Start"};
  corvane::forms::Label lblHasta{this, "lblHasta", {240, 1230, 1455, 255}, "Stop"};
  corvane::forms::Label lblIncremento{this, "lblIncremento", {240, 1650, 1455, 255}, "Step"};
  corvane::forms::Label lblVelocidadPos{this, "lblVelocidadPos", {240, 2070, 1455, 255}, "Pos. speed"};
  corvane::forms::Label lblDireccionReg{this, "lblDireccionReg", {240, 2490, 1455, 255}, "Direction"};
  corvane::forms::Label lblVelocidadReg{this, "lblVelocidadReg", {360, 3270, 1455, 255}, "Reg. speed"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtIdEjeReg{this, "txtIdEjeReg"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtDesde{this, "txtDesde"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtHasta{this, "txtHasta"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtIncremento{this, "txtIncremento"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtVelocidadPos{this, "txtVelocidadPos"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtVelocidadReg{this, "txtVelocidadReg"};
  corvane::forms::ControlArray<corvane::forms::ComboBox> cboDireccionReg{this, "cboDireccionReg"};
  corvane::forms::CommandButton cmdGoReg{this, "cmdGoReg", {120, 3780, 1335, 495}, "GO"};
  corvane::forms::CommandButton cmdStopReg{this, "cmdStopReg", {1680, 3780, 1335, 495}, "STOP"};
  corvane::forms::CommandButton cmdAyuda{this, "cmdAyuda", {3240, 3780, 1335, 495}, "&HELP"};
  corvane::forms::Label lblReg{this, "lblReg", {120, 4440, 4455, 255}};
  corvane::forms::CommonDialog dlgReg{this, "dlgReg"};

  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  void cmdGoReg_Click();
  void cmdStopReg_Click();
  void cmdAyuda_Click();
  // Each check answers what its box holds when it passes: the axis (0 when refused), the value
  // (no value when refused, the box corrected).
  int txtIdEjeReg_LostFocus(int index);
  std::optional<double> txtDesde_LostFocus(int index);
  std::optional<double> txtHasta_LostFocus(int index);
  std::optional<double> txtIncremento_LostFocus(int index);
  std::optional<double> txtVelocidadPos_LostFocus(int index);
  std::optional<double> txtVelocidadReg_LostFocus(int index);

  // True from GO until the run has ended.
  bool MovimientoEnCurso = false;
};

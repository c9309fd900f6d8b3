#pragma once
// The position-mode window: moves one drive axis to an absolute target with the axis's
// positioning profile and waits until it arrives or the operator stops it.
#include <optional>

#include "platform/forms/forms.h"

class frmModoPosicion : public corvane::forms::Form {
 public:
  frmModoPosicion();

  corvane::forms::Frame frmPosicion{this, "frmPosicion", {120, 120, 4455, 2115}, "POSITION MODE"};
  corvane::forms::Label lblIdEjePos{this, "lblIdEjePos", {240, 390, 1455, 255}, "Axis"};
  corvane::forms::Label lblObjetivoPos{this, "lblObjetivoPos", {240, 810, 1455, 255}, "Position"};
  corvane::forms::Label lblVelocidadPos{this, "lblVelocidadPos", {240, 1230, 1455, 255}, "Speed"};
  corvane::forms::Label lblDireccionPos{this, "lblDireccionPos", {240, 1650, 1455, 255}, "Direction"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtIdEjePos{this, "txtIdEjePos"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtObjetivoPos{this, "txtObjetivoPos"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtVelocidadPos{this, "txtVelocidadPos"};
  corvane::forms::ControlArray<corvane::forms::ComboBox> cboDireccionPos{this, "cboDireccionPos"};
  corvane::forms::CommandButton cmdGoPos{this, "cmdGoPos", {120, 2400, 1335, 495}, "GO"};
  corvane::forms::CommandButton cmdStopPos{this, "cmdStopPos", {1680, 2400, 1335, 495}, "STOP"};
  corvane::forms::CommandButton cmdAyuda{this, "cmdAyuda", {3240, 2400, 1335, 495}, "&HELP"};
  corvane::forms::Label lblPos{this, "lblPos", {120, 3060, 4455, 255}};
  corvane::forms::CommonDialog dlgPos{this, "dlgPos"};

  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  void cmdGoPos_Click();
  void cmdStopPos_Click();
  void cmdAyuda_Click();
  // Each check answers what its box holds when it passes: the axis (0 when refused), the target
  // and the speed (no value when refused, the box corrected).
  int txtIdEjePos_LostFocus(int index);
  void txtObjetivoPos_KeyPress(int index, int& KeyAscii);
  std::optional<double> txtObjetivoPos_LostFocus(int index);
  void txtVelocidadPos_KeyPress(int index, int& KeyAscii);
  std::optional<double> txtVelocidadPos_LostFocus(int index);

  // True from GO until the move has ended.
  bool MovimientoEnCurso = false;
};

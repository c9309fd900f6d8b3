#pragma once
// The relative-mode window: moves one drive axis by an increment from wherever it stands, on the
// axis's relative profile.
#include <optional>

#include "platform/forms/forms.h"

class frmModoRelativo : public corvane::forms::Form {
 public:
  frmModoRelativo();

  corvane::forms::Frame frmRelativo{this, "frmRelativo", {120, 120, 4455, 1695}, "RELATIVE MODE"};
  corvane::forms::Label lblIdEjeRel{this, "lblIdEjeRel", {240, 390, 1455, 255}, "Axis"};
  corvane::forms::Label lblObjetivoRel{this, "lblObjetivoRel", {240, 810, 1455, 255}, "Increment"};
  corvane::forms::Label lblVelocidadRel{this, "lblVelocidadRel", {240, 1230, 1455, 255}, "Speed"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtIdEjeRel{this, "txtIdEjeRel"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtObjetivoRel{this, "txtObjetivoRel"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtVelocidadRel{this, "txtVelocidadRel"};
  corvane::forms::CommandButton cmdGoRel{this, "cmdGoRel", {120, 1980, 1335, 495}, "GO"};
  corvane::forms::CommandButton cmdStopRel{this, "cmdStopRel", {1680, 1980, 1335, 495}, "STOP"};
  corvane::forms::CommandButton cmdAyuda{this, "cmdAyuda", {3240, 1980, 1335, 495}, "&HELP"};
  corvane::forms::Label lblRel{this, "lblRel", {120, 2640, 4455, 255}};
  corvane::forms::CommonDialog dlgRel{this, "dlgRel"};

  void Form_Unload(int& cancel) override;
  void cmdGoRel_Click();
  void cmdStopRel_Click();
  void cmdAyuda_Click();
  // Each check answers what its box holds when it passes: the axis (0 when refused), the increment
  // and the speed (no value when refused, the box corrected).
  int txtIdEjeRel_LostFocus(int index);
  std::optional<double> txtObjetivoRel_LostFocus(int index);
  std::optional<double> txtVelocidadRel_LostFocus(int index);

  // True from GO until the move has ended.
  bool MovimientoEnCurso = false;
};

#pragma once
// The jog window: moves one drive axis for as long as a direction box is ticked, and drives
// axis 2 off a limit switch.
#include <optional>
#include <string>

#include "platform/forms/forms.h"

class frmModoManual : public corvane::forms::Form {
 public:
  frmModoManual();

  corvane::forms::Frame frmManual{this, "frmManual", {120, 120, 3975, 1755}, "MANUAL MODE"};
  corvane::forms::Label lblIdEjeManual{this, "lblIdEjeManual", {240, 390, 1335, 255}, "   Axis"};
  corvane::forms::Label lblVelocidadManual{this, "lblVelocidadManual", {240, 810, 1335, 255}, "Speed"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtIdEjeManual{this, "txtIdEjeManual"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtVelocidadManual{this, "txtVelocidadManual"};
  corvane::forms::CheckBox chkpos{this, "chkpos", {240, 1260, 1575, 315}, "Direct"};
  corvane::forms::CheckBox chkneg{this, "chkneg", {2160, 1260, 1575, 315}, "     Inverse"};
  corvane::forms::CheckBox chklim{this, "chklim", {120, 2040, 2415, 315}, "Get out of limit"};
  corvane::forms::Timer TimerManual{this, "TimerManual", 10, false};

  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  void chkpos_Click();
  void chkneg_Click();
  void chklim_Click();
  void TimerManual_Timer();
  // Each check answers what its box holds when it passes: the axis (0 when refused), the speed (no
  // value when refused, the box corrected).
  int txtIdEjeManual_LostFocus(int index);
  std::optional<double> txtVelocidadManual_LostFocus(int index);

  // The drive axis the window drives: set by the axis box when it takes an active axis and by
  // each click of a direction box; 0 until then.
  double EjeJog = 0;

 private:
  void Direccion_Click(corvane::forms::CheckBox& caja, corvane::forms::CheckBox& otra, int mando, bool positiva);
  void TerminaJog(corvane::forms::CheckBox& otra, int eje);
  // The axis a jog runs on and the box that started it; 0 and nullptr while none runs.
  int ejeEnMarcha_ = 0;
  corvane::forms::CheckBox* cajaEnMarcha_ = nullptr;
  // The axis being driven off its limit switch; 0 while none is.
  int ejeSaliendo_ = 0;
  // A tick taken back because a box refused its text: its click has nothing to stop.
  bool retirandoMarca_ = false;
};

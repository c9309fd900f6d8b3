#pragma once
// The controller configuration loader: brings the LENZE drives on the CAN bus into the state the
// controller file describes (the bus open, the active nodes started and the others stopped, the
// parameters of every active axis downloaded) and then watches the bus. The window shows itself
// with "Loading configuration..." at once, runs the download (its text names the axis being
// loaded), and then shows the outcome until OK. It cannot be closed while the download runs. Its
// one button is the window's default and its cancel button: once the outcome shows, it has the
// focus, and Enter, Space or Esc close the window.
#include <functional>
#include <string>

#include "platform/forms/forms.h"

namespace corvane::shell {

class frmCargarConfig : public corvane::forms::Form {
 public:
  frmCargarConfig();

  corvane::forms::Label lblMensaje{this, "lblMensaje", {960, 480, 2655, 1095}};
  corvane::forms::CommandButton cmdAceptar{this, "cmdAceptar", {1680, 1920, 1215, 495}, "&OK"};

  // What the window that opened this one does once the configuration has loaded (the main window
  // starts watching the axes' positions); nothing when it was opened with none.
  std::function<void()> AlCargar;

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void cmdAceptar_Click();

 private:
  void Descarga();
  // The outcome shown, and OK given to the operator.
  void Termina(const std::string& mensaje);
  bool descargando_ = false;
  bool descargada_ = false;
};

}  // namespace corvane::shell

#pragma once
// The project dialog: every new acquisition or probe calibration starts here. It asks for the
// measurement name, the client (or probe), project, antenna, data-file prefix and, for an
// acquisition, the measurement type the equipment supports; its OK opens the definition window.
#include <functional>

#include "platform/forms/forms.h"

namespace corvane::shell {

class frmProyecto : public forms::Form {
 public:
  frmProyecto();

  forms::Frame fraConsideraciones{this, "fraConsideraciones", {120, 60, 5895, 1335}, " CONSIDERATION"};
  forms::Label lblInstruccciones{this, "lblInstruccciones", {120, 270, 5655, 975}};
  forms::Label lblProceso{this, "lblProceso", {120, 1590, 2055, 255}, "MEASUREMENT NAME "};
  forms::TextBox txtProceso{this, "txtProceso", {2280, 1560, 3735, 285}};
  forms::Frame fraDirectorios{this, "fraDirectorios", {120, 1980, 5895, 2535}};
  forms::Label lblCliente_Sonda{this, "lblCliente_Sonda", {120, 330, 1935, 255}, " CLIENT "};
  forms::TextBox txtCliente_Sonda{this, "txtCliente_Sonda", {2160, 300, 3615, 285}};
  forms::Label lblProyecto{this, "lblProyecto", {120, 750, 1935, 255}, " PROJECT "};
  forms::TextBox txtProyecto{this, "txtProyecto", {2160, 720, 3615, 285}};
  forms::Label lblAntena{this, "lblAntena", {120, 1170, 1935, 255}, " ANTENNA "};
  forms::TextBox txtAntena{this, "txtAntena", {2160, 1140, 3615, 285}};
  forms::Label lblFichDatos{this, "lblFichDatos", {120, 1590, 1935, 255}, "DATA FILE "};
  forms::TextBox txtFichDat{this, "txtFichDat", {2160, 1560, 495, 285}};
  forms::Label lblTipoMedida{this, "lblTipoMedida", {120, 2040, 1935, 255}, "MEASUREMENT TYPE "};
  forms::ComboBox cboTipoMedida{this, "cboTipoMedida", {2160, 2010, 3615, 315}, forms::vbComboDropdownList};
  forms::CommandButton cmdAceptar{this, "cmdAceptar", {480, 4680, 1575, 375}, "&OK"};
  forms::CommandButton cmdCancelar{this, "cmdCancelar", {2340, 4680, 1575, 375}, "&CANCEL"};
  forms::CommandButton cmdAyuda{this, "cmdAyuda", {4200, 4680, 1575, 375}, "&HELP"};
  forms::CommonDialog dlgProyecto{this, "dlgProyecto"};

  // Called by OK once the fields pass, before the answers are stored and the definition window
  // opens: the dialog has taken the new definition.
  std::function<void()> AlTomar;

  void Form_Load() override;
  void cmdAceptar_Click();
  void cmdCancelar_Click();
  void cmdAyuda_Click();

 private:
  bool calibracion_ = false;
};

}  // namespace corvane::shell

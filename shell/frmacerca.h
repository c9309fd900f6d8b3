/*
 * Shows the product name, a description, a disclaimer and contact text, with the last three
 * separated by two horizontal lines. Form_Load draws into the picture box and the Close button
 * unloads the form. The constructor enlarges and bolds the product label's font and wraps the
 * description and contact labels.
 */
#pragma once
// The about box.
#include "platform/forms/forms.h"

namespace corvane::shell {

class frmacerca : public forms::Form {
 public:
  frmacerca();

  forms::PictureBox picIcono{this, "picIcono", {240, 240, 1035, 1035}};
  forms::Label lblProducto{this, "lblProducto", {1560, 240, 4335, 480}, "Corvane v6.1"};
  forms::Label lblDescripcion{this, "lblDescripcion", {1560, 780, 4335, 495},
                              "Control de la cámara de medida de antenas y procesado de medidas"};
  forms::LineShape linSuperior{this, "linSuperior", 240, 1440, 5880, 1440};
  forms::Label lblAviso{this, "lblAviso", {240, 1560, 5640, 255},
                        "Este programa se entrega tal cual, sin garantía de ninguna clase."};
  forms::LineShape linInferior{this, "linInferior", 240, 1920, 5880, 1920};
  // The three lines are joined with CRLF and the label wraps its text, so each part appears on its
  // own line.
  forms::Label lblContacto{this, "lblContacto", {240, 2040, 4095, 735},
                           "Laboratorio de Antenas" "\r\n" "Departamento de Radiofrecuencia" "\r\n" "soporte.antenas@corvane.example"};
  forms::Label lblFecha{this, "lblFecha", {240, 2880, 4095, 255}, "Diciembre de 2026"};
  forms::CommandButton cmdAceptar{this, "cmdAceptar", {4560, 2760, 1260, 375}, "&Close"};

  void Form_Load() override;
  void cmdAceptar_Click();
};

}  // namespace corvane::shell

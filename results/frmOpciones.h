#pragma once
// The plot options window: the plot title, the labels of the two components, of the marker and of
// the Y axis, each axis automatic or with its minimum, maximum and step, and the grids.
#include "platform/forms/forms.h"

namespace corvane::results {

class frmOpciones : public corvane::forms::Form {
 public:
  frmOpciones();

  corvane::forms::Frame fraEtiquetas;
  corvane::forms::Label lblTitulo;
  corvane::forms::TextBox txtTitulo;
  corvane::forms::ControlArray<corvane::forms::Label> lblCmpte{this, "lblCmpte"};
  corvane::forms::ControlArray<corvane::forms::TextBox> txtCmpte{this, "txtCmpte"};

  corvane::forms::Frame fraEjes, fraAbscisa, fraOrdenada, fraGrid;
  corvane::forms::CheckBox chkXAutom;
  corvane::forms::Label lblXMin, lblXMax, lblXPaso;
  corvane::forms::TextBox txtXMin, txtXMax, txtXPaso;
  corvane::forms::CheckBox chkYAutom;
  corvane::forms::Label lblYMin, lblYMax, lblYPaso;
  corvane::forms::TextBox txtYMin, txtYMax, txtYPaso;
  corvane::forms::ControlArray<corvane::forms::CheckBox> chkGrid{this, "chkGrid"};

  corvane::forms::CommandButton cmdAceptar, cmdCancelar, cmdAyuda;
  corvane::forms::CommonDialog dlgOpciones;

  void Form_Load() override;
  void chkXAutom_Click();
  void chkYAutom_Click();
  void txtXMin_LostFocus();
  void txtXMax_LostFocus();
  void txtXPaso_LostFocus();
  void txtYMin_LostFocus();
  void txtYMax_LostFocus();
  void txtYPaso_LostFocus();
  void cmdAceptar_Click();
  void cmdCancelar_Click();
  void cmdAyuda_Click();

 private:
  // The boxes of one axis (0: X, 1: Y).
  struct Eje {
    corvane::forms::CheckBox* automatico;
    corvane::forms::TextBox* minimo;
    corvane::forms::TextBox* maximo;
    corvane::forms::TextBox* paso;
  };
  Eje EjeDe(int k);
  // The checks of a box on losing the focus; true when one reported (and corrected the box).
  bool CompruebaMinimo(int k);
  bool CompruebaMaximo(int k);
  bool CompruebaPaso(int k);
  // A box of an axis that holds no number: its box (RealSinRango), 0 in it and the focus back;
  // true then. An automatic axis's minimum and maximum are not looked at.
  bool NoEsNumero(int k, corvane::forms::TextBox& caja);
};

}  // namespace corvane::results

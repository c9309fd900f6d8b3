#pragma once
// The cut list window: the values of the constant argument at which the results program draws
// cuts, for the first argument (ArgumentoCortes "ARG3") or the second ("ARG4"), each within that
// argument's output range.
#include "platform/forms/forms.h"
#include "platform/text/vbtext.h"

namespace corvane::results {

class frmCortes : public corvane::forms::Form {
 public:
  frmCortes();

  corvane::forms::Frame fraCortes;
  corvane::forms::Label lblEje;
  corvane::forms::TextBox txtCorte;
  corvane::forms::CommandButton cmdAnadirCorte;  // "cmdAñadirCorte"
  corvane::forms::ListBox lstCortes;
  corvane::forms::CommandButton cmdQuitarCorte;
  corvane::forms::CommandButton cmdAceptar, cmdCancelar, cmdAyuda;
  corvane::forms::CommonDialog dlgCortes;

  // The box of the window that opened this one which a Cancel with no cut unticks (the graph
  // window's cuts of the argument); none when the window was opened with none to take back.
  corvane::forms::CheckBox* CasillaQueDesmarca = nullptr;

  void Form_Load() override;
  void txtCorte_KeyPress(int& KeyAscii);
  void cmdAnadirCorte_Click();
  void cmdQuitarCorte_Click();
  void lstCortes_KeyPress(int& KeyAscii);
  void cmdAceptar_Click();
  void cmdCancelar_Click();
  void cmdAyuda_Click();

 private:
  struct Limites {
    corvane::text::Numero minimo, maximo;  // the output range of the argument
    std::string unidades, formato;
  };
  // The output range of the argument edited, and the units and number format of the axis label.
  Limites LimitesCorte() const;
};

}  // namespace corvane::results

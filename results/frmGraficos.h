#pragma once
// The graph settings window: which graphs the results program draws (3-D pattern, level zones,
// contour lines, cuts at a constant first or second argument) and of which field quantities, and
// whether the plots are saved. It opens the cut lists and the plot options.
#include "platform/forms/forms.h"

namespace corvane::results {

class frmGraficos : public corvane::forms::Form {
 public:
  frmGraficos();

  corvane::forms::Frame fraTipos;
  corvane::forms::CheckBox chk3D, chkZonasNivel, chkCurvasNivel;
  corvane::forms::CheckBox chkArg3Cte, chkTodos3;
  corvane::forms::CommandButton cmdArg3Cortes;
  corvane::forms::CheckBox chkArg4Cte, chkTodos4;
  corvane::forms::CommandButton cmdArg4Cortes;

  corvane::forms::Frame fraDatos;
  corvane::forms::CheckBox chkModulo, chkFase;
  corvane::forms::Frame fraCmptes;
  corvane::forms::ControlArray<corvane::forms::CheckBox> chkCmptes{this, "chkCmptes"};
  corvane::forms::CheckBox chkXPD, chkRelAxial, chkGuardar;
  corvane::forms::CommandButton cmdOpciones;

  corvane::forms::CommandButton cmdAceptar, cmdCancelar, cmdAyuda;
  corvane::forms::CommonDialog dlgGraficos;

  // The box of the window that opened this one which a new definition's Cancel unticks (the
  // representation window's "Draw"); none when the window was opened with none to take back.
  corvane::forms::CheckBox* CasillaQueDesmarca = nullptr;

  void Form_Load() override;
  void chkArg3Cte_Click();
  void chkTodos3_Click();
  void chkArg4Cte_Click();
  void chkTodos4_Click();
  void chkModulo_Click();
  void chkFase_Click();
  void cmdArg3Cortes_Click();
  void cmdArg4Cortes_Click();
  void cmdOpciones_Click();
  void cmdAceptar_Click();
  void cmdCancelar_Click();
  void cmdAyuda_Click();

 private:
  void ReglaComponentes();
  void AbreCortes(const char* argumento, corvane::forms::CheckBox& casilla, const char* eje);
};

}  // namespace corvane::results

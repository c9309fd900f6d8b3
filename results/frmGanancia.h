#pragma once
// The gain table window: for every measurement file of the representation the six values the
// results program needs for the gain by comparison with a standard probe, typed into a grid
// through a floating edit box.
#include <string>
#include <vector>

#include "platform/forms/forms.h"

namespace corvane::results {

class frmGanancia : public corvane::forms::Form {
 public:
  frmGanancia();

  corvane::forms::FlexGrid msfGanancia;
  corvane::forms::TextBox txtGanancia;
  corvane::forms::CommandButton cmdAceptar, cmdCancelar, cmdAyuda;
  corvane::forms::CommonDialog dlgGanancia;

  void Form_Load() override;
  // Names each row by the end of its file's path (the whole name for the usual data files), the
  // files as the window that opened this one lists them; a row without a file has no name.
  void NombraFicheros(const std::vector<std::string>& ficheros);
  void msfGanancia_KeyPress(int& KeyAscii);
  void msfGanancia_DblClick();
  void msfGanancia_GotFocus();
  void msfGanancia_LeaveCell();
  void txtGanancia_KeyPress(int& KeyAscii);
  void txtGanancia_KeyDown(int& KeyCode, int Shift);
  void cmdAceptar_Click();
  void cmdCancelar_Click();
  void cmdAyuda_Click();
};

// Editing a grid through a text box laid over its current cell. MSHFlexGridEdit opens the edit:
// a control key or the blank keeps the cell's text with the caret at its end, any other key
// replaces it with that character. EditKeyCode handles the box's keys: Esc drops the edit, Enter
// takes it into the cell, Up and Down take it and move one row. TomaEdicion writes an open edit
// into the current cell and hides the box (the grid's GotFocus and LeaveCell).
void MSHFlexGridEdit(corvane::forms::FlexGrid& rejilla, corvane::forms::TextBox& caja, int KeyAscii);
void EditKeyCode(corvane::forms::FlexGrid& rejilla, corvane::forms::TextBox& caja, int KeyCode, int Shift);
void TomaEdicion(corvane::forms::FlexGrid& rejilla, corvane::forms::TextBox& caja);

}  // namespace corvane::results

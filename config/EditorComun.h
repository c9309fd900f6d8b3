#pragma once
// What the four configuration editors share: the forced opening, the focus rule for boxes that
// cannot take it, the save dialog and help, and the numeric key filters of their boxes.
#include <string>

#include "platform/forms/forms.h"

namespace corvane::config {

// Gives a control the focus when it can take it; a disabled or hidden one is passed over and the
// focus stays where it is.
void PonFoco(forms::Control& control);

// The whole text selected, as every box of the editors does on getting the focus.
void SeleccionaTodo(forms::TextBox& caja);

// Key filters of numeric boxes: digits and Backspace; also one "." ; also a "-" at the start.
void FiltroEntero(int& tecla);
void FiltroDecimal(const forms::TextBox& caja, int& tecla);
void FiltroDecimalConSigno(const forms::TextBox& caja, int& tecla);

// The save dialog of an editor ("Fichero LÍMITES (*" + ".LIM" ...), cancel raising kErrCancel.
// Answers the chosen path.
std::string DialogoGuardar(forms::CommonDialog& dialogo, const std::string& titulo, const std::string& textoFiltro,
                           const std::string& extension);
// The help file at its finder page.
void MuestraAyuda(forms::CommonDialog& dialogo);

// The main window's chosen configuration file while an editor opened by a Load item is open.
// A forced editor answers empty: whatever the dialog holds then belongs to another window.
std::string FicheroCargado(const forms::CommandButton& cancelar);

// The window that owns the editors: the main window when there is one.
forms::Form* Propietario();

// Opens an editor forced: Cancel disabled and deaf to Esc, modal over the owner.
template <class T>
void MuestraForzado(forms::Form* propietario) {
  T& editor = forms::The<T>();
  editor.cmdCancelar.SetEnabled(false);
  editor.cmdCancelar.SetCancel(false);
  editor.Show(forms::vbModal, propietario);
}

}  // namespace corvane::config

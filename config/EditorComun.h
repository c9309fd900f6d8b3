#pragma once
// What the four configuration editors share: the forced opening, the focus rule for boxes that
// cannot take it, the save dialog and help, and the numeric key filters of their boxes.
#include <functional>
#include <string>

#include "platform/forms/forms.h"

namespace corvane::config {

// Gives a control the focus when it can take it; a disabled or hidden one is passed over and the
// focus stays where it is.
void PonFoco(forms::Control& control);

// The whole text selected, as every box of the editors does on getting the focus.
void SeleccionaTodo(forms::TextBox& caja);

// Key filters of numeric boxes: digits and Backspace; also a "." (a "," typed is taken as the
// decimal point) when the text that will stand after the key holds one point only; also a "-"
// with the caret at the start, when the text after the key holds no other "-". What the key
// replaces counts: a box selects its text when it takes the focus, so ".5" typed over "12.5000"
// is 0.5. Any other character is dropped with a beep.
void FiltroEntero(int& tecla);
void FiltroDecimal(const forms::TextBox& caja, int& tecla);
void FiltroDecimalConSigno(const forms::TextBox& caja, int& tecla);

// The save dialog of an editor ("Fichero LÍMITES (*" + ".LIM" ...). Answers the chosen path, or
// empty on a Cancel or when the dialog failed; a failure has shown its box (EligeFicheroGuardar),
// titled `tituloError`, for the file of `tipo`.
std::string DialogoGuardar(forms::CommonDialog& dialogo, const std::string& titulo, const std::string& textoFiltro,
                           const std::string& extension, const std::string& tipo, const std::string& tituloError);
// The help file at its finder page.
void MuestraAyuda(forms::CommonDialog& dialogo);

// The main window's chosen configuration file while an editor opened by a Load item is open.
// A forced editor answers empty: whatever the dialog holds then belongs to another window.
std::string FicheroCargado(const forms::CommandButton& cancelar);

// An answer the file's reader could not read (a check box in its grey state) is not kept as it
// stands, for start-up refuses a file that holds one and an editor would write it as an empty
// field. A box the operator cannot change (disabled: an axis or a system not in use) is cleared;
// any other gets the box "The answer of <what> could not be read from the file." CR LF "Please
// tick or clear it." titled `titulo`, and the focus: false then.
bool ResuelveIlegible(forms::CheckBox& casilla, const std::string& que, const std::string& titulo);

// The state of a check box an answer's text gives ("0", "1" or "2", as FilaEje writes it; any
// other text clear).
int EstadoDeTexto(const std::string& texto);

// Shows a file's bare name on one of the main window's labels, when that window is there to show it.
void MuestraNombre(const std::function<void(const std::string&)>& etiqueta, const std::string& fichero);

// What one editor's OK button does once its boxes are valid; the texts are the editor's own.
struct AceptarEditor {
  std::string aviso;  // the "configuration has changed" question
  std::string tituloAviso;
  std::string tituloDialogo;  // the save dialog, as DialogoGuardar takes it
  std::string textoFiltro;
  std::string extension;
  std::string tipoFichero;  // the kind of file, as a failed save dialog's box names it
  std::string tituloError;  // the title of the boxes of a failed save
  // Nothing changed and a file was loaded: that file becomes the current one.
  std::function<void(const std::string&)> asignaCargado;
  // Writes the chosen file and makes it the current one; false when it was not written.
  std::function<bool(const std::string&)> guarda;
  // After saving, once the dialog's name is cleared, with errors still trapped. May be empty.
  std::function<void()> trasGuardar;
  // After saving, outside the trap, just before the editor closes. May be empty.
  std::function<void()> refresca;
};

// The OK flow shared by the editors: unchanged, keep the loaded file (when opened from a Load item)
// and close; changed, ask, and on Yes save through the dialog and close. No closes without saving,
// Cancel keeps the editor open, and so does an error or a cancelled dialog while saving.
void AceptaCambios(forms::Form& editor, bool cambio, const forms::CommandButton& cancelar,
                   forms::CommonDialog& dialogo, const AceptarEditor& aceptar);

// The main window shows the current files anew (ActualizaPrincipal), when it is there. A refresh
// that fails (the list of a definition whose reader refused it, a drive that is not ready) keeps
// no window from closing and shows no run-time error: the main window shows the files at its next
// refresh.
void RefrescaPrincipal();

// Puts a text into the main window's status box, in place of what it showed; nothing without a
// main window. Every run the main window starts writes there how it began and how it ended.
void EstadoPrincipal(const std::string& texto);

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

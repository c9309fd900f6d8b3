/*
 * Helpers that the configuration editors call. They give focus and select text in boxes, filter
 * keys in numeric boxes, set up the save dialog, and run the OK flow that asks, saves and closes
 * an editor. The key filters judge a "." or "-" by the text the box would hold once the key
 * stands, not by the key alone. The main window is reached only through Principal's callbacks
 * (Actualiza, Estado, FicheroDialogo, Ventana), and each is tested before it is called.
 * AceptaCambios runs its steps in order: DialogoGuardar, guarda, clearing the dialog's name,
 * trasGuardar, then refresca and Unload.
 */
#include "config/EditorComun.h"

#include <algorithm>

#include "config/Configuracion.h"
#include "platform/error/vberror.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"

namespace corvane::config {

void PonFoco(forms::Control& control) {
  // The parent is tested too: a control inside a disabled container cannot take the focus even
  // when it is usable itself.
  if (control.Usable() && control.Parent().Enabled()) control.SetFocus();
}

void SeleccionaTodo(forms::TextBox& caja) {
  caja.SetSelStart(0);
  // Selects from 0 to the text's length: "12.5000" gives start 0 and length 7.
  caja.SetSelLength(static_cast<int>(caja.Text().size()));
}

void FiltroEntero(int& tecla) { FiltraTeclaNumerica(tecla); }

namespace {

// The text a box will hold once a typed character stands: its selection (or, with none, the caret's
// place) replaced by the character.
std::string TextoTrasTecla(const forms::TextBox& caja, char tecla) {
  std::string texto = caja.Text();
  // A negative start counts as 0, and one past the text counts as its end. The length is cut to
  // what lies after the start, so replace never runs out of range. Example: "12.5000" fully
  // selected with '.' typed gives ".".
  const std::size_t inicio = std::min(static_cast<std::size_t>(std::max(caja.SelStart(), 0)), texto.size());
  const std::size_t largo = std::min(static_cast<std::size_t>(std::max(caja.SelLength(), 0)), texto.size() - inicio);
  return texto.replace(inicio, largo, 1, tecla);
}

}  // namespace

void FiltroDecimal(const forms::TextBox& caja, int& tecla) {
  // Operators of ranges that write decimal commas type one: it is the decimal point, never a key
  // dropped without a word (which made "1,5" read as 15).
  if (tecla == ',') tecla = '.';
  if (tecla == '.') {
    const std::string despues = TextoTrasTecla(caja, '.');
    // Exactly one point in the result means this key makes the only point. "12" with the caret at
    // its end gives "12." and the key is kept. "1.2" gives "1.2.", so the key goes on to
    // FiltraTeclaNumerica.
    if (std::count(despues.begin(), despues.end(), '.') == 1) return;
  }
  FiltraTeclaNumerica(tecla);
}

void FiltroDecimalConSigno(const forms::TextBox& caja, int& tecla) {
  // A minus is judged only with the caret or selection at the start. Typing "-" over a selected
  // "-3" gives "-", which holds one minus, so the key is kept.
  if (tecla == '-' && caja.SelStart() == 0) {
    const std::string despues = TextoTrasTecla(caja, '-');
    if (std::count(despues.begin(), despues.end(), '-') == 1) return;
  }
  // Every other key, and a minus that was not kept, goes through the decimal rules.
  FiltroDecimal(caja, tecla);
}

std::string DialogoGuardar(forms::CommonDialog& dialogo, const std::string& titulo, const std::string& textoFiltro,
                           const std::string& extension, const std::string& tipo, const std::string& tituloError) {
  dialogo.DialogTitle = titulo;
  dialogo.Filter = textoFiltro + extension + ")" + "|*" + extension + "|Todos los Archivos (*.*)|*.*";
  dialogo.FilterIndex = 1;
  dialogo.Flags = forms::cdlOFNOverwritePrompt;
  // A name typed without an extension is saved with the file's own: the lists and the Load dialogs
  // show a configuration file by it.
  dialogo.DefaultExt = extension.substr(extension.starts_with(".") ? 1 : 0);
  dialogo.InitDir = CarpetaPrograma;
  return EligeFicheroGuardar(dialogo, tipo, tituloError);
}

void RefrescaPrincipal() {
  // Only VbError is caught, so any other exception still reaches the caller.
  try {
    if (Principal.Actualiza) Principal.Actualiza();
  } catch (const VbError&) {
  }
}

void EstadoPrincipal(const std::string& texto) {
  if (Principal.Estado) Principal.Estado(texto);
}

void MuestraAyuda(forms::CommonDialog& dialogo) {
  dialogo.HelpFile = DirectorioAyuda + "\\Ayuda_Quolmar.hlp";
  dialogo.HelpCommand = forms::cdlHelpFinder;
  dialogo.ShowHelp();
}

std::string FicheroCargado(const forms::CommandButton& cancelar) {
  // A disabled Cancel marks a forced editor, since MuestraForzado disables it.
  if (!cancelar.Enabled() || !Principal.FicheroDialogo) return "";
  return Principal.FicheroDialogo();
}

// Only the exact texts "1" and "2" map to themselves; " 1", "01" or "" give 0.
int EstadoDeTexto(const std::string& texto) { return texto == "1" ? 1 : texto == "2" ? 2 : 0; }

bool ResuelveIlegible(forms::CheckBox& casilla, const std::string& que, const std::string& titulo) {
  if (casilla.Value() != forms::vbGrayed) return true;
  if (!casilla.Enabled()) {
    // A disabled grey box is cleared without asking, and the check passes.
    casilla.SetValue(forms::vbUnchecked);
    return true;
  }
  forms::MsgBox("The answer of " + que + " could not be read from the file." + "\r\n" + "Please tick or clear it.",
                forms::vbExclamation | forms::vbOKOnly, titulo);
  PonFoco(casilla);
  return false;
}

void MuestraNombre(const std::function<void(const std::string&)>& etiqueta, const std::string& fichero) {
  if (etiqueta) etiqueta(NombreFichero(fichero));
}

void AceptaCambios(forms::Form& editor, bool cambio, const forms::CommandButton& cancelar,
                   forms::CommonDialog& dialogo, const AceptarEditor& aceptar) {
  if (!cambio) {
    const std::string cargado = FicheroCargado(cancelar);
    if (!cargado.empty()) aceptar.asignaCargado(cargado);
    forms::Unload(editor);
    return;
  }
  const int respuesta = forms::MsgBox(aceptar.aviso, forms::vbYesNoCancel | forms::vbExclamation, aceptar.tituloAviso);
  if (respuesta == forms::vbNo) {
    forms::Unload(editor);
    return;
  }
  // Any answer other than Yes or No, that is Cancel, leaves the editor open and saves nothing.
  if (respuesta != forms::vbYes) return;
  try {
    const std::string nombre = DialogoGuardar(dialogo, aceptar.tituloDialogo, aceptar.textoFiltro, aceptar.extension,
                                               aceptar.tipoFichero, aceptar.tituloError);
    if (nombre.empty()) return;
    if (!aceptar.guarda(nombre)) return;
    // The dialog's name is cleared only after guarda succeeds, so an empty name or a failed write
    // keeps it.
    dialogo.FileName.clear();
    if (aceptar.trasGuardar) aceptar.trasGuardar();
  } catch (const VbError&) {
    // An error while saving leaves the editor open and skips refresca.
    return;
  }
  if (aceptar.refresca) aceptar.refresca();
  forms::Unload(editor);
}

// Null when the main window gives no Ventana callback.
forms::Form* Propietario() { return Principal.Ventana ? Principal.Ventana() : nullptr; }

}  // namespace corvane::config

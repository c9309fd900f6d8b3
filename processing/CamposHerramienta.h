#pragma once
// What the five tool parameter windows share: how a numeric box takes keys, what happens when it
// is left (range check, fallback, focus back, two decimals), how a file is chosen, and the
// frequencies of a processing definition kept in numeric order.
#include <string>
#include <vector>

#include "acqdef/ReglasVesk.h"
#include "platform/forms/forms.h"

namespace corvane::processing {

// Key filters of the numeric boxes.
enum class Teclas { ConSigno, SinSigno, Digitos };

// Binds the box's GotFocus (whole text selected) and KeyPress (the filter).
void PreparaCaja(forms::TextBox& caja, Teclas teclas);

// A value written with two decimals and "." as the decimal point; a value as plain text, up to 15
// significant digits, no trailing zeros ("15", "12.5", "0.5"): as the definition window writes them.
using acqdef::DosDecimales;
using acqdef::TextoNumero;

// The texts handed to the range check of one field, and the text the box receives when refused.
struct Rango {
  std::string minimo, maximo, nombre, simbolo, unidades, reserva;
};

// Leave step of a real range: a refused value gets the fallback and the focus back and raises
// the window's flag; the text is then rewritten with two decimals (unless formato is false) and
// the caret goes to the start. False when refused.
bool SaleRangoReal(forms::TextBox& caja, const Rango& rango, int& campoIncorrecto, bool formato = true);
// Leave step of a whole-number range: as the real one, without rewriting the text.
bool SaleRangoEntero(forms::TextBox& caja, const Rango& rango, int& campoIncorrecto);
// Leave step of a box that has no range: the value rewritten with two decimals.
void SaleFormato(forms::TextBox& caja);

// The Open dialog of a file button: the chosen path goes into the box. False when nothing was
// chosen (a cancelled dialog says nothing; any other error shows its description and the
// button's name). The dialog's file name is cleared by the caller once it is done with it.
bool EligeFichero(forms::CommonDialog& dialogo, const std::string& titulo, const std::string& tipo,
                  const std::string& extension, forms::TextBox& caja, const std::string& boton);

// A file box's existence check: a critical box "ERROR <tool>" with the not-found line, the path
// and the request, the focus to the file's button and the window's flag raised. False when the
// file is not there.
bool CompruebaFichero(forms::TextBox& caja, forms::Control& boton, const std::string& herramienta,
                      const std::string& noEncontrado, const std::string& peticion, int& campoIncorrecto);

// The largest valid output theta of a near-field scan, in radians: the arctangent of half the
// sweep less the AUT radius over the measurement distance (InicioBarridoMedida, FinBarridoMedida,
// RadioAUTMedida, DistanciaMedida). False, and nothing set, when the distance reads as 0.
bool SemiAnguloEscaneo(double& radianes);
// An angle in radians as the boxes show it in degrees: two decimals, "." as decimal point.
std::string GradosEnCaja(double radianes);

// Adds a frequency to a list kept in numeric order (after those of equal value).
void AñadeFrecuencia(forms::ListBox& lista, const std::string& frecuencia);

}  // namespace corvane::processing

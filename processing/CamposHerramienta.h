#pragma once
// What the five tool parameter windows share: how a numeric box takes keys, what happens when it
// is left (range check, fallback, focus back, two decimals), how a file is chosen, and the
// frequencies of a processing definition kept in numeric order.
#include <optional>
#include <string>
#include <vector>

#include "acqdef/ReglasVesk.h"
#include "acquisition/VeskSonda.h"
#include "platform/forms/forms.h"
#include "platform/paths/checked_path.h"
#include "platform/text/vbtext.h"

namespace corvane::processing {

// Key filters of the numeric boxes.
enum class Teclas { ConSigno, SinSigno, Digitos };

// Binds the box's GotFocus (whole text selected) and KeyPress (the filter).
void PreparaCaja(forms::TextBox& caja, Teclas teclas);

// The texts handed to the range check of one field, and the text the box receives when refused.
struct Rango {
  std::string minimo, maximo, nombre, simbolo, unidades, reserva;
};

// Leave step of a real range: the whole text read as one number (RealEnRango), so that a text
// that is not wholly one ("1e400", "3.0.0", "9,5") is refused with the range's box. A refused value
// gets the fallback and the focus back and raises the window's flag; the box is then rewritten
// from the value (the fallback's when refused) with two decimals (unless formato is false) and the
// caret goes to the start. The value taken; none when refused.
std::optional<double> SaleRangoReal(forms::TextBox& caja, const Rango& rango, int& campoIncorrecto, bool formato = true);
// Leave step of a whole-number range (EnteroEnRango): as the real one; an accepted value is
// written back as the whole number it is.
std::optional<long> SaleRangoEntero(forms::TextBox& caja, const Rango& rango, int& campoIncorrecto);
// Leave step of a box that takes any number (no range): the value rewritten with two decimals. An
// empty box is 0; a text that is not wholly a number (a sign alone included), or a number too large
// to be written so, gets a box naming the field (`nombre`), the box 0.00, the focus back and the
// window's flag. The value taken; none when refused.
std::optional<double> SaleNumero(forms::TextBox& caja, const std::string& nombre, int& campoIncorrecto);

// The Open dialog of a file button: the chosen path goes into the box. False when nothing was
// chosen (a cancelled dialog says nothing; any other error shows a box saying which file could not
// be chosen, and its description). The dialog's file name is cleared by the caller once it is
// done with it.
bool EligeFichero(forms::CommonDialog& dialogo, const std::string& titulo, const std::string& tipo,
                  const std::string& extension, forms::TextBox& caja);

// What OK stores of a file box once its check passed: the path as checked (FalloRutaSonda); the
// empty path when the box is empty or its path cannot be used.
paths::CheckedPath RutaDeCaja(const forms::TextBox& caja);

// A file box's check: a path that cannot be used (paths::PathFault within the tools' 100-column
// fields: "..\X", "NUL.PRB", a quote, too long) or a file that is not there gives a critical box
// "ERROR <tool>" (the not-found line, or why the path cannot be used), the path and the request,
// the focus to the file's button and the window's flag raised. False then.
bool CompruebaFichero(forms::TextBox& caja, forms::Control& boton, const std::string& herramienta,
                      const std::string& noEncontrado, const std::string& peticion, int& campoIncorrecto);

// The same check for a probe file (.PRB), which is then read whole for what the tool takes of it:
// a damaged one gives the critical box "ERROR <tool>" with what is wrong (the file, the line, the
// word) and the request, the focus to the file's button and the window's flag raised.
bool CompruebaFicheroSonda(forms::TextBox& caja, forms::Control& boton, const std::string& herramienta,
                           const std::string& noEncontrado, const std::string& peticion, UsoSonda uso,
                           int& campoIncorrecto);

// Why a probe or measurement file named for a tool cannot be used; empty when it can.
std::string FalloRutaSonda(const std::string& ruta);

// The largest valid output theta of a near-field scan, in radians: the arctangent of half the
// sweep less the AUT radius over the measurement distance (InicioBarridoMedida, FinBarridoMedida,
// RadioAUTMedida, DistanciaMedida). False, and nothing set, when the distance reads as 0.
bool SemiAnguloEscaneo(double& radianes);
// An angle in radians as the boxes show it in degrees: two decimals, "." as decimal point.
std::string GradosEnCaja(double radianes);

// What OK stores of a numeric box once its leave step passed: the number its text holds, read by
// the reader of its kind (text::LeeNumero), with that text; no number for an empty box.
text::Numero NumeroDeCaja(const forms::TextBox& caja);

}  // namespace corvane::processing

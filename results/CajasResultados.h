#pragma once
// What the representation windows share about their boxes: check-box states as the record holds
// them, numeric boxes rewritten in their format when they lose the focus, and steps shown with
// the decimals their minimum needs. The focus rule and the key filters are the editors' own
// (config/EditorComun.h).
#include <initializer_list>
#include <string>

#include "platform/forms/forms.h"
#include "results/Representacion.h"

namespace corvane::results {

// A check box's state as the record keeps it: ticked, not ticked, or greyed (not set).
Marca Casilla(const forms::CheckBox& casilla);
// One check of a window's OK: when it fails, OK shows its box (an exclamation with this text and
// title) and stops.
struct ComprobacionOk {
  bool falla;
  std::string texto;
  std::string titulo;
};
// The box of the first check that fails, and true; false when none fails.
bool PrimeraFalla(std::initializer_list<ComprobacionOk> comprobaciones);

// A record element is given to a check box as its state (config::EstadoCasilla): 1, 0 or 2 (greyed,
// which its window's OK refuses with its message).

// A numeric box's text once its check (the reader of its kind) has passed: its value written in the
// format ("0.00", "0.0000000000"; empty: the number's plain text). The check runs first: a text that
// is not wholly a number never comes here.
std::string ValorCaja(const std::string& caja, const std::string& formato);
// The value of such a box (text::ParseDecimal; a reset value of the program's own such as "+1"
// too); 0 for a box that holds none, which no check lets reach a file.
double ValorDeCaja(const std::string& caja);
// What a window's OK stores of such a box: its number with the text it shows (a reset value of the
// program's own such as "+1" with its value); no number for an empty box.
text::Numero NumeroDeCaja(const std::string& caja);

// A step written in the format, or with as many decimals as the smallest step allowed needs when
// the format would show it below that minimum (0.001 in "0.00" would read 0.00 and be refused
// again at once).
std::string FormatoPaso(double paso, const std::string& formato, const std::string& pasoMinimo);
// An output step of the interpolation in the geometry's format (formatoGeometria; empty for none of
// the four), with the decimals the smallest step of the geometry needs.
std::string FormatoPasoSalida(double paso, const std::string& formatoGeometria);

}  // namespace corvane::results

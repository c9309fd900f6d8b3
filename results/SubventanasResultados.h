#pragma once
// The checks of the stored settings that the representation window's Load runs, which reopen the
// windows that edit a bad group (interpolation, graph settings, a cut list, plot options) until
// their values are right, and Load's guard of each of its steps.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/forms/forms.h"

namespace corvane::results {

// What the checks take of the representation window: the window (the owner of the windows they
// reopen), its ErrorEnCampo, which a failing check sets, and what its Load took of the
// measurement's geometry.
struct VentanaComprobada {
  corvane::forms::Form& ventana;
  std::int16_t& errorEnCampo;
  const std::string& formatoGeometria;  // the number format of the interpolation values
  const std::string& tituloCortesArg3;  // the cut lists' titles ("CORTES EN THETA")
  const std::string& tituloCortesArg4;
  bool rangoThetaSimetrico;  // the spherical measurement allows a theta range symmetric about 0
};

// Checks of the stored interpolation settings (when "2D" is ticked) and of the graph settings
// (when "Draw" is ticked), run by Load: each bad value is reported, output steps are corrected to
// their expansion factors, and the window that edits a bad group is reopened with its CANCEL
// disabled until its OK accepts the values.
void ComprobacionesInterpolacion(const VentanaComprobada& ventana);
void ComprobacionesGraficos(const VentanaComprobada& ventana);

// One step of the representation window's Load: a failure is reported (what the window could not
// show of the file it opened on, and why) and Load goes on with the next step.
void PasoCarga(const std::function<void()>& paso);

}  // namespace corvane::results

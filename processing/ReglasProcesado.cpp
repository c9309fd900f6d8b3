#include "processing/ReglasProcesado.h"

#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"
#include "base/Globales.h"

namespace corvane::processing {

namespace {

// A tool that reads E_TH and E_PH from each pair: the acquisition must measure both.
std::optional<acqdef::AvisoDefinicion> DosPolarizaciones(const std::string& herramienta, const acqdef::DefinicionAdquisicion& d,
                                                         const std::string& adquisicion) {
  using acqdef::ClasePolarizacion;
  if (d.polarizacion == ClasePolarizacion::HV || d.polarizacion == ClasePolarizacion::CX) return std::nullopt;
  const std::string medida = d.polarizacion == ClasePolarizacion::Ninguna ? "no polarisation"
                                                                         : "only " + std::string(acqdef::Codigo(d.polarizacion));
  return acqdef::AvisoDefinicion{herramienta + " needs both polarisations of the measurement (H/V or C/X)," + text::kCrLf +
                                     "and the acquisition definition measures " + medida + ":" + text::kCrLf +
                                     text::QuoteForBox(adquisicion),
                                 "DATA PROCESSING WARNING", forms::vbExclamation};
}

std::vector<ReglaProcesado> ReglasDeHerramientas() {
  using H = HerramientaProcesado;
  return {
      {"the compact-range QUINDAL: both polarisations", H::QuindalCompacto,
       [](const acqdef::DefinicionAdquisicion& d, const std::string& a) {
         return DosPolarizaciones("The compact range compensation (QUINDAL COMPACTO)", d, a);
       }},
      {"KARVO: both polarisations", H::Karvo,
       [](const acqdef::DefinicionAdquisicion& d, const std::string& a) { return DosPolarizaciones("KARVO", d, a); }},
  };
}

}  // namespace

SeleccionProcesado SeleccionActual() { return {ProcesoQuindalCompacto != 0, ProcesoKarvo != 0}; }

const std::vector<ReglaProcesado>& ReglasProcesado() {
  static const std::vector<ReglaProcesado> reglas = ReglasDeHerramientas();
  return reglas;
}

std::optional<FallaProcesado> PrimeraFallaProcesado(const SeleccionProcesado& seleccion,
                                                    const acqdef::DefinicionAdquisicion& definicion,
                                                    const std::string& adquisicion) {
  for (const ReglaProcesado& regla : ReglasProcesado()) {
    if (!seleccion.Selecciona(regla.herramienta)) continue;
    if (std::optional<acqdef::AvisoDefinicion> aviso = regla.revisa(definicion, adquisicion))
      return FallaProcesado{&regla, std::move(*aviso)};
  }
  return std::nullopt;
}

}  // namespace corvane::processing

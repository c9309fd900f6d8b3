#include "processing/ReglasProcesado.h"

#include <cmath>

#include "acqdef/RevisionRango.h"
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

// What a pair of the acquisition holds: its cuts (the values of the inner variable, one record's
// samples) and the points of each cut (the outer variable, the records), as the run writes it: a
// sweep along AZIM or EJEX runs along the records, any other along a record (the steps then run
// along the records). None for a probe calibration, whose pairs are of its own, or a row without
// a count.
struct FormaPar {
  double cortes = 0, puntos = 0;
};
std::optional<FormaPar> FormaDelPar(const acqdef::DefinicionAdquisicion& d) {
  using acqdef::ClaseEje;
  using acqdef::ClaseMedida;
  if (d.tipo == ClaseMedida::Ninguna || d.tipo == ClaseMedida::CPCal) return std::nullopt;
  const std::optional<double> barrido =
      acqdef::PuntosFila(d.barrido.Inicio().valor, d.barrido.Fin().valor, d.barrido.Incremento().valor);
  const std::optional<double> salto = acqdef::PuntosFila(d.salto.Inicio().valor, d.salto.Fin().valor, d.salto.Incremento().valor);
  if (!barrido || !salto) return std::nullopt;
  const bool barridoExterior = (d.barrido.eje == ClaseEje::AZIM || d.barrido.eje == ClaseEje::EJEX) && d.tipo != ClaseMedida::CPEP;
  // Rounded as the run counts them.
  const double puntosBarrido = std::nearbyint(*barrido), pasos = std::nearbyint(*salto);
  return barridoExterior ? FormaPar{pasos, puntosBarrido} : FormaPar{puntosBarrido, pasos};
}

// KARVO and the compact-range QUINDAL hold a pair of at most 801 values of its outer variable by 2
// of its inner one: a larger pair stops the program at every frequency, before it writes anything.
constexpr double kCortesMaximos = 2;
constexpr double kPuntosMaximos = 801;
std::optional<acqdef::AvisoDefinicion> DosCortes(const std::string& herramienta, const acqdef::DefinicionAdquisicion& d,
                                                 const std::string& adquisicion) {
  const std::optional<FormaPar> forma = FormaDelPar(d);
  if (!forma || (forma->cortes <= kCortesMaximos && forma->puntos <= kPuntosMaximos)) return std::nullopt;
  auto cuenta = [](double n, const char* nombre) {
    return text::FormatDecimal(n) + " " + nombre + (n == 1 ? "" : "s");
  };
  return acqdef::AvisoDefinicion{herramienta + " takes at most 2 cuts of at most 801 points each," + text::kCrLf +
                                     "and the acquisition definition measures " + cuenta(forma->cortes, "cut") + " of " +
                                     cuenta(forma->puntos, "point") + ":" + text::kCrLf + text::QuoteForBox(adquisicion),
                                 "DATA PROCESSING WARNING", forms::vbExclamation};
}

const char* const kQuindalCompacto = "The compact range compensation (QUINDAL COMPACTO)";

std::vector<ReglaProcesado> ReglasDeHerramientas() {
  using H = HerramientaProcesado;
  return {
      {"the compact-range QUINDAL: both polarisations", H::QuindalCompacto,
       [](const acqdef::DefinicionAdquisicion& d, const std::string& a) {
         return DosPolarizaciones(kQuindalCompacto, d, a);
       }},
      {"the compact-range QUINDAL: at most 2 cuts of 801 points", H::QuindalCompacto,
       [](const acqdef::DefinicionAdquisicion& d, const std::string& a) { return DosCortes(kQuindalCompacto, d, a); }},
      {"KARVO: both polarisations", H::Karvo,
       [](const acqdef::DefinicionAdquisicion& d, const std::string& a) { return DosPolarizaciones("KARVO", d, a); }},
      {"KARVO: at most 2 cuts of 801 points", H::Karvo,
       [](const acqdef::DefinicionAdquisicion& d, const std::string& a) { return DosCortes("KARVO", d, a); }},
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

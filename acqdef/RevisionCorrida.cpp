/*
 * Computes the counts a run takes of a definition and checks the definition against five of its
 * rules, each returning a box only when its rule fails. Point counts come from PuntosFila, so they
 * follow the range rules' rounding to hundredths. CuentasDe feeds the memory rule. The
 * multifrequency rules depend on the analyzer model and, for the readout, on whether the
 * positioner controller is GPIB. The sorted MHz list is what the 8510 segment count is taken from.
 */
#include "acqdef/RevisionCorrida.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "acqdef/RevisionRango.h"
#include "base/VeskFunciones.h"
#include "config/ModelosAnalizador.h"
#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"

namespace corvane::acqdef {

namespace {

// The points of a row as the run counts them: span / increment + 1 in hundredths, rounded; 1 for a
// row that has no count (an increment of 0 hundredths, which only a step row standing still keeps).
// Held below a bound no valid row reaches, so that a product of counts stays exact.
std::uint64_t PuntosCorrida(const FilaDefinicion& f) {
  // PuntosFila works in whole hundredths: start 0, end 90, increment 2.5 gives 9000 / 250 + 1 =
  // 37.
  const std::optional<double> puntos = PuntosFila(f.Inicio().valor, f.Fin().valor, f.Incremento().valor);
  if (!puntos) return 1;
  // The count is rounded to a whole number, so 37.0 becomes 37; the bounds 1 and 1e7 keep it from
  // being 0 or huge.
  return static_cast<std::uint64_t>(std::clamp(std::nearbyint(*puntos), 1.0, 1e7));
}

const char* const kMultifrecuencia = "MULTIFREQUENCY";

// The definition's frequencies in MHz, in increasing frequency: the 8510's list as it sweeps it.
std::vector<std::int32_t> MegaherciosEnOrden(const std::vector<config::FrecuenciaMHz>& frecuencias) {
  std::vector<std::int32_t> mhz;
  for (const config::FrecuenciaMHz& f : frecuencias) mhz.push_back(f.mhz);
  // Duplicate frequencies are kept, so they still count in the list's size.
  std::sort(mhz.begin(), mhz.end());
  return mhz;
}

}  // namespace

bool EjeConMuestras(ClaseEje eje) {
  return eje == ClaseEje::AZIM || eje == ClaseEje::EJEX || eje == ClaseEje::ROLL || eje == ClaseEje::ELEV ||
         eje == ClaseEje::EJEY;
}

CuentasCorrida CuentasDe(const DefinicionAdquisicion& d) {
  // A calibration takes its points from the salto row rather than barrido.
  const bool calibracion = d.tipo == ClaseMedida::CPCal;
  CuentasCorrida c;
  c.puntos = PuntosCorrida(calibracion ? d.salto : d.barrido);
  // A calibration's steps are fixed at 2, whatever its barrido row says.
  c.pasos = calibracion ? 2 : PuntosCorrida(d.salto);
  const std::uint64_t polarizaciones =
      d.polarizacion == ClasePolarizacion::H || d.polarizacion == ClasePolarizacion::V ? 1 : 2;
  // An empty frequency list counts as one frequency. For example, 37 points × 10 steps × 3
  // frequencies × 2 polarisations gives 2220 samples.
  c.muestras = c.puntos * c.pasos * std::max<std::uint64_t>(1, d.frecuencias.size()) * polarizaciones;
  return c;
}

std::optional<AvisoDefinicion> BarridoSinMuestras(const DefinicionAdquisicion& d) {
  // A calibration is exempt because its cuts have a store of their own, whatever axis its barrido
  // row names.
  if (d.tipo == ClaseMedida::CPCal || EjeConMuestras(d.barrido.eje)) return std::nullopt;
  return AvisoDefinicion{"The sweep axis " + std::string(NombreEje(d.barrido.eje)) +
                             " has no sample store: a definition that sweeps it cannot be measured. Sweep AZIM, ROLL, "
                             "ELEV, EJEX or EJEY.",
                         "VESK: AXIS", forms::vbExclamation};
}

std::optional<AvisoDefinicion> ValorFueraDeCabecera(const DefinicionAdquisicion& d, bool barrido, int caja) {
  if (d.tipo == ClaseMedida::CPCal) return std::nullopt;
  // A caja of 1 selects the start and any other value the end, matching the word chosen for the
  // box.
  const text::Numero& v = (barrido ? d.barrido : d.salto).Caja(caja);
  // A value with no text written is not checked, since there is nothing to write into the header.
  if (!v.Presente() || CabeEnCampoNumerico(v.texto)) return std::nullopt;
  return AvisoDefinicion{"The " + std::string(caja == 1 ? "start" : "end") + " " + text::QuoteForBox(v.texto) + " of " +
                             ClaveFila(d.tipo, barrido) +
                             " does not fit the 11 characters (12 with its sign) of a measurement header's value field.",
                         "OUT OF RANGE: " + TituloFila(d.tipo, barrido), forms::vbExclamation};
}

std::optional<AvisoDefinicion> MuestrasFueraDeMemoria(const DefinicionAdquisicion& d) {
  const std::uint64_t muestras = CuentasDe(d).muestras;
  // The bound is 2^26 = 67,108,864 samples; a definition with exactly that many passes.
  if (muestras <= kMuestrasMaximas) return std::nullopt;
  return AvisoDefinicion{"The definition needs " + std::to_string(muestras) + " samples in memory, more than the " +
                             std::to_string(kMuestrasMaximas) + " an acquisition can hold.",
                         "OUT OF RANGE: " + TituloFila(d.tipo, d.tipo != ClaseMedida::CPCal), forms::vbExclamation};
}

std::optional<AvisoDefinicion> MultifrecuenciaSinLectura(const DefinicionAdquisicion& d, config::Analizador modelo,
                                                         config::Controlador posicionador) {
  // All three conditions must hold for the box: a multifrequency run, a point-by-point analyzer
  // model and a controller that is not GPIB.
  if (d.modo != ClaseModo::MF || !config::MultifrecuenciaPuntoAPunto(modelo) || config::ControladorGpib(posicionador))
    return std::nullopt;
  return AvisoDefinicion{
      "A multifrequency run on the " + config::NombreAnalizador(modelo) +
          " analyzer cannot be measured with the LENZE drives (CAN): the analyzer stores no sweeps to be read at the "
          "end of a sweep of a CAN axis, so no sample of the run would be kept." +
          text::kCrLf +
          "Please sweep with a GPIB positioner controller (ORBIT or JAR), or measure with the " +
          config::NombresModelos([](const config::FilaAnalizador& f) { return !f.multifrecuenciaPuntoAPunto; }, " or ") +
          " analyzer.",
      kMultifrecuencia, forms::vbExclamation};
}

std::optional<AvisoDefinicion> MultifrecuenciaFueraDeLista(const DefinicionAdquisicion& d, config::Analizador modelo) {
  if (d.modo != ClaseModo::MF || !config::MultifrecuenciaEnLista(modelo)) return std::nullopt;
  const std::uint64_t frecuencias = d.frecuencias.size();
  // The frequency count is checked first. The segment count is only worked out once the list's
  // size fits.
  if (frecuencias > static_cast<std::uint64_t>(config::kFrecuenciasLista8510))
    return AvisoDefinicion{"The 8510 analyzer can not hold more than " + std::to_string(config::kFrecuenciasLista8510) +
                               " frequencies in its frequency list:" + text::kCrLf + "the definition has " +
                               std::to_string(frecuencias) + ". Please reduce the frequencies.",
                           kMultifrecuencia, forms::vbExclamation};
  // The frequencies are sorted in increasing order first, so equally spaced runs are found
  // whatever order the definition lists them in.
  const std::size_t segmentos = config::SegmentosLista8510(MegaherciosEnOrden(d.frecuencias)).size();
  // A segment count equal to kSegmentosLista8510 is still accepted.
  if (segmentos <= static_cast<std::size_t>(config::kSegmentosLista8510)) return std::nullopt;
  return AvisoDefinicion{"The 8510 analyzer can not hold more than " + std::to_string(config::kSegmentosLista8510) +
                             " segments in its frequency list:" + text::kCrLf + "the definition's " +
                             std::to_string(frecuencias) + " frequencies need " + std::to_string(segmentos) +
                             " (a run of three or more equally spaced frequencies is one segment, each other "
                             "frequency one). Please reduce the frequencies or space them equally.",
                         kMultifrecuencia, forms::vbExclamation};
}

}  // namespace corvane::acqdef

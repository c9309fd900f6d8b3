/*
 * Turns a read definition into a verdict and builds the box that shows it. Judging runs in stages,
 * each stopping at its failure: a rejected reading, then failed names, then, with the default
 * software set, either the full rules against the environment with their plan (JuzgaDefinicion) or
 * only the definition's first fault (JuzgaDefinicionProcesado). CajaRechazo takes the box of the
 * stage that failed, and MuestraVeredicto falls back to the limits' notice and the skipped entries
 * when none did.
 */
#include "acqdef/VeredictoDefinicion.h"

#include "config/Configuracion.h"
#include "config/FicheroConfig.h"
#include "config/ProcEquipos.h"
#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"

namespace corvane::acqdef {

VeredictoDefinicion JuzgaLectura(LecturaDefinicion lectura, const std::string& raizClientes,
                                 const std::string& raizCalibraciones) {
  VeredictoDefinicion v;
  v.lectura = std::move(lectura);
  // Names are checked only on a reading that was not rejected, so a rejected one keeps an empty
  // list.
  if (!v.lectura.Rechazada()) v.nombres = v.lectura.FallosNombres(raizClientes, raizCalibraciones);
  return v;
}

VeredictoDefinicion JuzgaDefinicion(LecturaDefinicion lectura, const EntornoDefinicion& entorno,
                                    const std::string& raizClientes, const std::string& raizCalibraciones) {
  VeredictoDefinicion v = JuzgaLectura(std::move(lectura), raizClientes, raizCalibraciones);
  // Either failure ends the judgement here, with falla and plan left unset.
  if (v.lectura.Rechazada() || !v.nombres.empty()) return v;
  // A calibration that names no software is measured with MOLTEP: it is judged as it is run.
  SoftwarePorDefecto(v.lectura.definicion);
  JuicioDefinicion juicio = JuzgaReglas(v.lectura.definicion, entorno);
  v.falla = std::move(juicio.falla);
  v.plan = std::move(juicio.plan);
  return v;
}

VeredictoDefinicion JuzgaDefinicionProcesado(LecturaDefinicion lectura, const std::string& raizClientes,
                                             const std::string& raizCalibraciones) {
  VeredictoDefinicion v = JuzgaLectura(std::move(lectura), raizClientes, raizCalibraciones);
  if (v.lectura.Rechazada() || !v.nombres.empty()) return v;
  SoftwarePorDefecto(v.lectura.definicion);
  v.falla = PrimeraFallaDefinicion(v.lectura.definicion);
  return v;
}

// The limits and the equipment in use, typed as RUN takes them from the files it reads, and the
// controllers in use.
EntornoDefinicion EntornoActual() {
  return EntornoDefinicion::De(LimitesActuales, EquiposActuales, ControladoresActuales);
}

std::optional<AvisoDefinicion> CajaLectura(const std::optional<AvisoDefinicion>& regla,
                                           const std::optional<AvisoDefinicion>& limites, const std::string& pasada) {
  using text::kCrLf;
  std::optional<AvisoDefinicion> caja;
  // The first part becomes the box, with its own caption and icon. Each later part adds only its
  // text after a blank line, so the box keeps the kind of the first part.
  auto anade = [&caja](const AvisoDefinicion& parte) {
    if (!caja) caja = parte;
    else caja->texto += kCrLf + kCrLf + parte.texto;
  };
  if (regla) anade(*regla);
  if (limites) anade(*limites);
  // The skipped entries come last, as an information part.
  if (!pasada.empty())
    anade({config::TextoEntradasIgnoradas(false, pasada), "AVISO VESK", forms::vbInformation});
  return caja;
}

std::optional<AvisoDefinicion> CajaRechazo(const VeredictoDefinicion& v) {
  using text::kCrLf;
  if (v.lectura.Rechazada())
    return AvisoDefinicion{std::string(kCabeceraAnalisis) + kCrLf + v.lectura.fallo, "ERROR VESK", forms::vbCritical};
  if (!v.nombres.empty()) {
    std::string texto;
    for (const std::string& n : v.nombres) texto += n + kCrLf;
    return AvisoDefinicion{texto + "El fichero puede estar dañado", "ERROR VESK", forms::vbCritical};
  }
  // A verdict with no failure gives no box here. MuestraVeredicto then builds one from the limits
  // and the skipped entries.
  if (!v.falla) return std::nullopt;
  return CajaLectura(v.falla->aviso, std::nullopt, v.lectura.pasada);
}

bool MuestraVeredicto(const VeredictoDefinicion& v, bool avisaPasadas, const std::optional<AvisoDefinicion>& limites) {
  std::optional<AvisoDefinicion> caja = CajaRechazo(v);
  // The skipped entries are added only with avisaPasadas. With no limits notice and none of them,
  // nothing is shown.
  if (!caja) caja = CajaLectura(std::nullopt, limites, avisaPasadas ? v.lectura.pasada : std::string());
  if (caja) Muestra(*caja);
  // The result is the verdict's own Tomada, whether a box was shown or not.
  return v.Tomada();
}

}  // namespace corvane::acqdef

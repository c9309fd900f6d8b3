#include "acqdef/VeredictoDefinicion.h"

#include "config/Configuracion.h"
#include "config/ProcEquipos.h"
#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"

namespace corvane::acqdef {

VeredictoDefinicion JuzgaLectura(LecturaDefinicion lectura, const std::string& raizClientes,
                                 const std::string& raizCalibraciones) {
  VeredictoDefinicion v;
  v.lectura = std::move(lectura);
  if (!v.lectura.Rechazada()) v.nombres = v.lectura.FallosNombres(raizClientes, raizCalibraciones);
  return v;
}

VeredictoDefinicion JuzgaDefinicion(LecturaDefinicion lectura, const EntornoDefinicion& entorno,
                                    const std::string& raizClientes, const std::string& raizCalibraciones) {
  VeredictoDefinicion v = JuzgaLectura(std::move(lectura), raizClientes, raizCalibraciones);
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

std::optional<AvisoDefinicion> CajaRechazo(const VeredictoDefinicion& v) {
  using text::kCrLf;
  if (v.lectura.Rechazada())
    return AvisoDefinicion{std::string(kCabeceraAnalisis) + kCrLf + v.lectura.fallo, "ERROR VESK", forms::vbCritical};
  if (!v.nombres.empty()) {
    std::string texto;
    for (const std::string& n : v.nombres) texto += n + kCrLf;
    return AvisoDefinicion{texto + "El fichero puede estar dañado", "ERROR VESK", forms::vbCritical};
  }
  if (!v.falla) return std::nullopt;
  AvisoDefinicion caja = v.falla->aviso;
  // What the reader left out is named in the same box: a value it passed over is most often the
  // one the rule finds missing.
  if (!v.lectura.pasada.empty())
    caja.texto += kCrLf + kCrLf + "Se han ignorado algunas entradas, compruebe la configuración" + kCrLf + v.lectura.pasada;
  return caja;
}

bool MuestraVeredicto(const VeredictoDefinicion& v, bool avisaPasadas) {
  if (const std::optional<AvisoDefinicion> caja = CajaRechazo(v)) {
    Muestra(*caja);
    return false;
  }
  if (avisaPasadas) MuestraPasadas(v.lectura);
  return true;
}

}  // namespace corvane::acqdef

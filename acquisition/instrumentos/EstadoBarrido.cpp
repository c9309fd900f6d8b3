#include "acquisition/instrumentos/EstadoBarrido.h"

#include "acquisition/VeskEquipos.h"
#include "acquisition/VeskVariablesCom.h"
#include "acquisition/frmGraficosResultados.h"
#include "platform/gpib/gpib.h"
#include "platform/text/vbtext.h"
#include "positioner/VeskCanBus.h"
#include "base/Procedimientos.h"

namespace corvane::acquisition {

FinBarrido ErrorDeBus(const std::string& detalle) {
  AbandonaAdquisicion(kMensajeBusBarrido + (detalle.empty() ? "" : text::kCrLf + detalle));
  DescargaGraficosResultados();
  return FinBarrido::Abandonado;
}

FinBarrido ErrorGPIB() { return ErrorDeBus(TextoEstadoGPIB(ibsta, iberr)); }

FinBarrido ErrorCAN(std::int32_t resultado, const std::string& que) {
  std::string detalle;
  if (resultado == 128) detalle = "El accionamiento rechaza " + que + text::kCrLf;
  else TextoEstadoCAN(resultado, detalle);
  return ErrorDeBus(detalle);
}

FinBarrido Abandonado() {
  DescargaGraficosResultados();
  return FinBarrido::Abandonado;
}

bool Pausa(float segundos) {
  EsperaSegundos(segundos);
  return !ParadaSolicitada;
}

float PlazoBarrido() { return PasoActual == 1 ? kTiempoPrimerBarrido : TiempoBarrido + kMargenBarrido; }

}  // namespace corvane::acquisition

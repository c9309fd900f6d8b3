/*
 * Turns a failed sweep stage into its outcome: each error helper stores a box failure on the sweep
 * and returns Abandonado, and the GPIB and CAN ones supply the bus status as its detail.
 */
#include "acquisition/instrumentos/EstadoBarrido.h"

#include "acquisition/instrumentos/TransporteGPIB.h"
#include "platform/gpib/gpib.h"
#include "platform/text/vbtext.h"
#include "positioner/VeskCanBus.h"
#include "base/Procedimientos.h"

namespace corvane::acquisition {

FinBarrido ErrorDeBus(Barrido& b, const std::string& detalle) {
  // With an empty detail the box holds the bus message alone, with no trailing line break.
  b.fallo = Fallo::Caja(kMensajeBusBarrido + (detalle.empty() ? "" : text::kCrLf + detalle));
  return FinBarrido::Abandonado;
}

FinBarrido ErrorGPIB(Barrido& b) { return ErrorDeBus(b, TextoEstadoGPIB(ibsta, iberr)); }

FinBarrido ErrorCAN(Barrido& b, std::int32_t resultado, const std::string& que) {
  std::string detalle;
  // A result of 128 names what the drive refused; any other result is described by the adapter's
  // status text.
  if (resultado == 128) detalle = "El accionamiento rechaza " + que + text::kCrLf;
  else TextoEstadoCAN(resultado, detalle);
  return ErrorDeBus(b, detalle);
}

// The wait always runs its full length; STOP is only looked at once it is over.
bool Pausa(float segundos) {
  EsperaSegundos(segundos);
  return !ParadaSolicitada;
}

}  // namespace corvane::acquisition

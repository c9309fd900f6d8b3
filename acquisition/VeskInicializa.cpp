#include "acquisition/VeskInicializa.h"

#include <optional>

#include "acqdef/RevisionRango.h"
#include "acquisition/VeskEquipos.h"
#include "acquisition/VeskVariablesCom.h"
#include "acquisition/instrumentos/UnidadControlador.h"
#include "config/ModelosPosicionador.h"
#include "platform/clock/clock.h"
#include "platform/forms/msgbox.h"
#include "platform/gpib/gpib.h"
#include "platform/text/vbtext.h"
#include "positioner/VeskCanBus.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"

namespace text = corvane::text;

std::int16_t CuentaPuntosEje(double a, double b, double d) {
  // The span is taken to the hundredth the values are kept to, from the start up to the end: the
  // definition's rules refuse an end below the start and an increment of 0 before a run counts.
  const std::optional<double> puntos = corvane::acqdef::PuntosFila(a, b, d);
  return puntos ? text::CInt(*puntos) : 1;
}

void CalculaPuntosMedida() {
  RetornoBarrido = false;

  const bool refA1 = LimitesAdq.testSet[0] == corvane::config::Puerto::a1;
  const bool prinB1 = LimitesAdq.testSet[1] == corvane::config::Puerto::b1;
  ParametroS = refA1 ? (prinB1 ? "S11" : "S21") : (prinB1 ? "S12" : "S22");

  using corvane::acqdef::ClaseMedida;
  const ClaseMedida tipo = TipoMedidaAdq;
  if (tipo == ClaseMedida::CPCal) {
    PuntosBarrido = CuentaPuntosEje(BarridoTheta.inicio.valor, BarridoTheta.fin.valor, BarridoTheta.incremento.valor);
    NumeroBarridos = 2;
  } else if (tipo != ClaseMedida::Ninguna &&
             !(tipo == ClaseMedida::CPCA && BarridoAdq.eje == corvane::acqdef::ClaseEje::Ninguno)) {
    // A cylinder is counted by its sweep axis, rotary or linear: none leaves the counts as they were.
    PuntosBarrido = CuentaPuntosEje(BarridoAdq.inicio.valor, BarridoAdq.fin.valor, BarridoAdq.incremento.valor);
    NumeroBarridos = CuentaPuntosEje(SaltoAdq.inicio.valor, SaltoAdq.fin.valor, SaltoAdq.incremento.valor);
  }
}

void InicializaControladores() {
  using corvane::acquisition::Arranque;
  PonTextoVesk("COMPROBANDO EL POSICIONADOR..." + text::kCrLf);
  const corvane::acquisition::UnidadControlador& unidad = corvane::acquisition::ControladorDeLaCorrida();
  const corvane::acquisition::EjesCorrida ejes = corvane::acquisition::EjesDeLaCorrida();
  // A controller that does not answer its presence query is asked for again after the operator
  // switched it on, at most kIntentosConexion times.
  int intentos = 0;
  for (;;) {
    if (!CompruebaPosicionador()) return;
    corvane::acquisition::Fallo fallo;
    const Arranque a = unidad.Arranca(ejes, fallo);
    if (a.fin == Arranque::Fin::Listo) break;
    if (a.fin == Arranque::Fin::Fallo) return AbandonaPor(fallo);
    Pitido();
    const int respuesta = corvane::forms::MsgBox("Please switch on the controller and press Aceptar.",
                                                 corvane::forms::vbExclamation | corvane::forms::vbOKCancel, TituloAplicacion);
    corvane::DoEvents();
    if (respuesta == corvane::forms::vbCancel || ParadaSolicitada) return AbandonaAdquisicionSinAviso();
    if (++intentos >= kIntentosConexion)
      return AbandonaAdquisicion(kMensajeBusGPIB + text::kCrLf + TextoEstadoGPIB(a.estado, iberr));
  }
  if (corvane::config::ControladorGpib(TipoPosicionador)) PonTextoVesk("INICIALIZANDO LAS DIRECCIONES DE BUS DE LOS EQUIPOS...");
  else PonTextoConect("Todos los controladores han sido inicializados correctamente");
}

void InicializaProgramador() {
  if (corvane::config::ControladorGpib(TipoPosicionador)) PonTextoVesk(" INICIALIZANDO EL PROGRAMADOR DE POSICIONES...");
  corvane::acquisition::Fallo fallo;
  if (!corvane::acquisition::ControladorDeLaCorrida().Prepara(corvane::acquisition::EjesDeLaCorrida(), fallo)) AbandonaPor(fallo);
}

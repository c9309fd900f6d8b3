#include "acquisition/VeskInicializa.h"

#include <cstddef>
#include <optional>
#include <string>

#include "acqdef/RevisionRango.h"
#include "acquisition/VeskEquipos.h"
#include "acquisition/VeskVariablesCom.h"
#include "acquisition/instrumentos/UnidadControlador.h"
#include "config/ModelosPosicionador.h"
#include "config/TiposConfig.h"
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
  const bool refA1 = LimitesAdq.testSet[0] == corvane::config::Puerto::a1;
  const bool prinB1 = LimitesAdq.testSet[1] == corvane::config::Puerto::b1;
  ParametroS = refA1 ? (prinB1 ? "S11" : "S21") : (prinB1 ? "S12" : "S22");

  using corvane::acqdef::ClaseMedida;
  using corvane::acqdef::FilaDefinicion;
  const corvane::acquisition::Corrida& corrida = corvane::acquisition::CorridaEnCurso();
  const FilaDefinicion& barrido = corrida.progreso.barrido.fila;
  const FilaDefinicion& salto = corrida.progreso.salto.fila;
  const ClaseMedida tipo = TipoMedidaAdq;
  if (tipo == ClaseMedida::CPCal) {
    // The principal cuts sweep the definition's theta row (BARR_THETA).
    const FilaDefinicion& theta = corrida.entrada.definicion.salto;
    PuntosBarrido = CuentaPuntosEje(theta.inicio.valor, theta.fin.valor, theta.incremento.valor);
    NumeroBarridos = 2;
  } else if (tipo != ClaseMedida::Ninguna && !(tipo == ClaseMedida::CPCA && barrido.eje == corvane::acqdef::ClaseEje::Ninguno)) {
    // A cylinder is counted by its sweep axis, rotary or linear: none leaves the counts as they were.
    PuntosBarrido = CuentaPuntosEje(barrido.inicio.valor, barrido.fin.valor, barrido.incremento.valor);
    NumeroBarridos = CuentaPuntosEje(salto.inicio.valor, salto.fin.valor, salto.incremento.valor);
  }
}

std::string LineaEjeInicializa(const std::string& que, std::size_t ranura, int eje) {
  const std::string nombre = ranura < corvane::config::kNombresEje.size() ? corvane::config::kNombresEje[ranura] : "?";
  return "\t--" + que + " el eje " + nombre + " (AXIS " + std::to_string(eje) + ")" + text::kCrLf;
}

void InicializaControladores() {
  using corvane::acquisition::Arranque;
  PonTextoVesk("COMPROBANDO EL POSICIONADOR..." + text::kCrLf);
  const corvane::acquisition::UnidadControlador& unidad = corvane::acquisition::ControladorDeLaCorrida();
  const corvane::acquisition::EjesCorrida ejes = corvane::acquisition::EjesDeLaCorrida();
  // Each drive's start-up takes about a second: its line shows the start-up going on.
  const auto aviso = [](std::size_t ranura, int eje) { AnadeTextoVesk(LineaEjeInicializa("Arrancando", ranura, eje)); };
  // A controller that does not answer its presence query is asked for again after the operator
  // switched it on, at most kIntentosConexion times.
  int intentos = 0;
  for (;;) {
    if (!CompruebaPosicionador()) return;
    // A STOP heard while the positioner was looked for: nothing is started.
    if (ParadaSolicitada) return;
    corvane::acquisition::Fallo fallo;
    const Arranque a = unidad.Arranca(ejes, aviso, corvane::acquisition::EsperaDeLaCorrida(), fallo);
    if (a.fin == Arranque::Fin::Listo) break;
    if (a.fin == Arranque::Fin::Fallo) return AbandonaPor(fallo);
    // The run hears the STOP as it returns.
    if (a.fin == Arranque::Fin::Parada) return;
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
  // The drives' set-up takes some seconds an axis: a heading, then a line as each axis's turn comes.
  bool primera = true;
  const auto aviso = [&primera](std::size_t ranura, int eje) {
    if (primera) PonTextoVesk("PREPARANDO LOS EJES DEL POSICIONADOR..." + text::kCrLf);
    primera = false;
    AnadeTextoVesk(LineaEjeInicializa("Preparando", ranura, eje));
  };
  corvane::acquisition::Fallo fallo;
  if (!corvane::acquisition::ControladorDeLaCorrida().Prepara(corvane::acquisition::EjesDeLaCorrida(), aviso,
                                                              corvane::acquisition::EsperaDeLaCorrida(), fallo))
    AbandonaPor(fallo);
}

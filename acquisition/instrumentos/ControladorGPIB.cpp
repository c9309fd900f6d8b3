#include "acquisition/instrumentos/ControladorGPIB.h"

#include <cmath>
#include <optional>

#include "acquisition/VeskEquipos.h"
#include "acquisition/VeskPosicionador.h"
#include "acquisition/VeskVariablesCom.h"
#include "config/ModelosPosicionador.h"
#include "platform/clock/clock.h"
#include "platform/forms/msgbox.h"
#include "platform/gpib/gpib.h"
#include "platform/text/vbtext.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"

namespace ProtocoloControladorGPIB {
std::string EjeSinLimites(const std::string& n, const std::string& tolerancia) {
  return "A" + n + "<W" + tolerancia + "<";
}
std::string EjeConLimites(const std::string& n, const std::string& tolerancia, const std::string& ida,
                          const std::string& retorno) {
  return EjeSinLimites(n, tolerancia) + "Bf" + ida + "<Br" + retorno + "<";
}
}  // namespace ProtocoloControladorGPIB

namespace corvane::acquisition {

namespace {

enum class FinMovimiento { Llegada, Parada, Reinicio, Fallo };

// Waits for the end of a controller's motion (status byte 88) for `plazo` seconds.
FinMovimiento EsperaFinMovimientoGPIB(double plazo) {
  const double inicio = TheClock().Now();
  for (;;) {
    DoEvents();
    if (ParadaSolicitada) return FinMovimiento::Parada;
    if (TheClock().Now() - inicio > plazo) return FinMovimiento::Reinicio;
    int estado = 0;
    ibrsp(DispositivoControlador, estado);
    if (!SinTiempoAgotado()) return FinMovimiento::Fallo;
    if (estado == 88) return FinMovimiento::Llegada;
  }
}

// A write of the programmer's set-up: a failure abandons the run with the bus message.
bool EscribeProgramador(const std::string& comando) {
  ibwrt(DispositivoControlador, comando);
  if ((ibsta & gpib::kErr) == 0) return true;
  AbandonaAdquisicion(kMensajeBusGPIB + text::kCrLf + TextoEstadoGPIB(ibsta, iberr));
  return false;
}

bool Argumento(config::OrdenControlador orden, double valor, std::string& campo) {
  const std::optional<std::string> argumento = config::ArgumentoOrden(orden, valor);
  if (argumento) {
    campo = *argumento;
    return true;
  }
  AbandonaAdquisicion("Valor no admitido por el controlador: " + text::FormatDecimal(valor));
  return false;
}

// The controllers take a negative limit as its positive angle.
double LimitePositivo(double limite) { return limite < 0 ? limite + 360 : limite; }

bool EscribeControladorBarrido(const std::string& comando) {
  ibwrt(DispositivoControlador, comando);
  return (ibsta & gpib::kErr) == 0;
}

}  // namespace

double DistanciaDesdeLugar(int eje, double destino, char sentido) {
  if (eje < 1 || eje > 6) return 0;
  const bool rotativo = !::EjeLineal(eje);
  const std::optional<double> lugar = LugarEjes[static_cast<std::size_t>(eje - 1)];
  if (lugar) return DistanciaGiro(*lugar, destino, sentido, rotativo);
  if (rotativo) return sentido == 'd' ? 180 : 360;
  const config::ValoresOrden campo = config::ValoresDe(config::OrdenControlador::Posicion);
  return std::max(destino - campo.minimo, campo.maximo - destino);
}

bool EscribeControlador(const std::string& comando) {
  ibwrt(DispositivoControlador, comando);
  if ((ibsta & gpib::kErr) == 0) return true;
  FallaMovimiento(TextoEstadoGPIB(ibsta, iberr));
  return false;
}

bool SinTiempoAgotado() {
  if ((ibsta & (gpib::kTimo | gpib::kErr)) == 0) return true;
  FallaMovimiento(TextoEstadoGPIB(ibsta, iberr));
  return false;
}

// ---- Check and set-up

bool ControladorGPIB::Comprueba() const {
  if (!EsperaEquipoGPIB(DireccionControlador, "Error en la conexión del posicionador",
                        "Please switch on the controller and press Aceptar.", kMensajeBusGPIB))
    return false;
  // The handle of an earlier check is released first, so repeated checks do not pile up handles.
  if (DispositivoControlador >= 0) ibonl(DispositivoControlador, 0);
  DispositivoControlador = static_cast<std::int16_t>(AbreDispositivoGPIB(DireccionControlador));
  if (!RecuperandoAdquisicion) {
    PonTextoConect("Conexión establecida");
    EsperaSegundos(0.5f);
  }
  ibclr(DispositivoControlador);
  return true;
}

// The controller answers its presence query; a time-out asks the operator to switch it on, at most
// kIntentosConexion times.
void ControladorGPIB::Inicializa(const AvisoEje&) const {
  int intentos = 0;
  for (;;) {
    if (!Comprueba()) return;
    LineaFichero = "   ";
    ibclr(DispositivoControlador);
    EsperaSegundos(0.3f);
    ibwrt(DispositivoControlador, ProtocoloControladorGPIB::kPresencia);
    TrasPresencia();
    const int estado = ibsta;
    DoEvents();
    if ((estado & (gpib::kTimo | gpib::kErr)) == 0) break;
    Pitido();
    int respuesta = forms::MsgBox("Please switch on the controller and press Aceptar.",
                                  forms::vbExclamation | forms::vbOKCancel, TituloAplicacion);
    DoEvents();
    if (respuesta == forms::vbCancel || ParadaSolicitada) return AbandonaAdquisicionSinAviso();
    if (++intentos >= kIntentosConexion) return AbandonaAdquisicion(kMensajeBusGPIB + text::kCrLf + TextoEstadoGPIB(estado, iberr));
  }
  int byte = 0;
  ibrsp(DispositivoControlador, byte);
  PonTextoVesk("INICIALIZANDO LAS DIRECCIONES DE BUS DE LOS EQUIPOS...");
}

// Each slot in use gets its tolerance, and its travel limits when it is limited.
void ControladorGPIB::Prepara(const AvisoEje&) const {
  PonTextoVesk(" INICIALIZANDO EL PROGRAMADOR DE POSICIONES...");
  // Where the axes stand is not known until the run has taken them somewhere.
  LugarEjes.fill(std::nullopt);
  for (const std::string& c : InicioProgramador())
    if (!EscribeProgramador(c)) return;
  for (std::size_t s = 0; s < 6; ++s) {
    const double ida = LimitePositivo(LimitesAdq.limIda[s].valor);
    const double ret = LimitePositivo(LimitesAdq.limRet[s].valor);
    const int eje = ProgramadorRanura(s);
    if (eje == 0) continue;
    const bool conLimites = RanuraLimitada(s) || LimitesDeOficio(static_cast<int>(s));
    std::string t, f, r;
    using config::OrdenControlador;
    if (!Argumento(OrdenControlador::Tolerancia, LimitesAdq.tolerancia[s].valor, t)) return;
    std::string linea = ProtocoloControladorGPIB::EjeSinLimites(std::to_string(eje), t);
    if (conLimites) {
      if (!Argumento(OrdenControlador::LimiteIda, ida, f) || !Argumento(OrdenControlador::LimiteRetorno, ret, r))
        return;
      linea = ProtocoloControladorGPIB::EjeConLimites(std::to_string(eje), t, f, r);
    }
    if (!EscribeProgramador(linea)) return;
  }
  EscribeProgramador(ProtocoloControladorGPIB::kParada);
}

// ---- Moves

void ControladorGPIB::Mueve(int eje, float& destino, double velocidad) const {
  using text::kCrLf;
  // Only a rotary axis is taken round to a positive angle; a linear axis goes where it is told.
  if (destino < 0 && !EjeLineal(eje)) destino += 360;
  // The target is a single-precision value: the controller gets the number it reads as.
  const double objetivo = text::SingleValue(destino);
  using config::OrdenControlador;
  const std::optional<std::string> T = config::ArgumentoOrden(OrdenControlador::Posicion, objetivo);
  if (!T) {
    FallaMovimiento("Posicion fuera del campo del controlador: " + text::FormatSingle(destino) + kCrLf);
    return;
  }
  const std::optional<std::string> V = config::ArgumentoOrden(OrdenControlador::Velocidad, velocidad);
  if (!V) {
    FallaMovimiento("Velocidad fuera del campo del controlador: " + text::FormatDecimal(velocidad) + kCrLf);
    return;
  }
  LineaFichero.clear();
  int consultas = 0;
  const std::size_t i = static_cast<std::size_t>(eje - 1);
  for (int reinicios = 0;; ++reinicios) {
    if (reinicios > kReiniciosMovimiento) {
      LugarEjes[i].reset();
      FallaMovimiento("El eje " + std::to_string(eje) + " no termina su movimiento" + kCrLf);
      return;
    }
    double distancia = 0;
    if (!OrdenMovimiento(eje, destino, *T, *V, consultas, distancia)) {
      LugarEjes[i].reset();
      return;
    }
    const FinMovimiento fin =
        EsperaFinMovimientoGPIB(PlazoMovimiento(SegundosMovimiento(distancia, VelocidadPlena(eje), velocidad)));
    // A motion commanded again goes on from somewhere between where it set off and its target;
    // where a failed or stopped one left the axis is not known.
    if (fin == FinMovimiento::Llegada) LugarEjes[i] = destino;
    else if (fin != FinMovimiento::Reinicio) LugarEjes[i].reset();
    if (fin != FinMovimiento::Reinicio) return;
  }
}

bool ControladorGPIB::EjeLineal(int eje) const {
  const int slot = RanuraDeEje(eje);
  return slot == 4 || slot == 5;
}

double ControladorGPIB::VelocidadPlena(int eje) const {
  return EjeLineal(eje) ? config::kVelocidadPlenaLineal : config::kVelocidadPlenaRotativa;
}

bool ControladorGPIB::GiraLibre(int, bool lineal) const { return !lineal; }

// ---- The sweep

FinBarrido ControladorGPIB::PreparaBarrido(Barrido& b) const {
  double inicio = b.inicio, fin = b.fin;
  // The controllers take a rotary axis's angles from 0 to 360.
  if (!acqdef::EjeLineal(BarridoAdq.eje)) {
    if (inicio < 0) inicio += 360;
    if (fin < 0) fin += 360;
  }
  using config::OrdenControlador;
  std::string S, E, I, V;
  for (auto [orden, valor, campo] : {std::tuple{OrdenControlador::InicioBarrido, inicio, &S},
                                     std::tuple{OrdenControlador::FinBarrido, fin, &E},
                                     std::tuple{OrdenControlador::Incremento, BarridoAdq.incremento.valor, &I},
                                     std::tuple{OrdenControlador::Velocidad, BarridoAdq.velBarrido.valor, &V}}) {
    const std::optional<std::string> argumento = config::ArgumentoOrden(orden, valor);
    if (!argumento) return ErrorDeBus("Valor no admitido por el controlador: " + text::FormatDecimal(valor) + text::kCrLf);
    *campo = *argumento;
  }
  const std::string n = std::to_string(b.eje);
  if (EjeLimitadoAdq(b.eje)) {
    float destino = static_cast<float>(b.inicio);
    MueveEje(b.eje, destino, BarridoAdq.velPos.valor);
    if (AdquisicionAbortada) return Abandonado();
    if (ParadaSolicitada) return FinBarrido::Parada;
  }
  // The controller takes the axis forwards ("Daf<") from where it stands to the start, and then
  // along the sweep, at the sweep speed.
  b.finControlador = fin;
  b.segundos = SegundosMovimiento(DistanciaDesdeLugar(b.eje, inicio, 'f') + std::fabs(b.fin - b.inicio),
                                  VelocidadPlena(b.eje), BarridoAdq.velBarrido.valor);
  LugarEjes[static_cast<std::size_t>(b.eje - 1)].reset();
  SIGUE(PreambuloBarrido());
  for (const auto& [comando, pausa] : OrdenesBarrido(n, S, E, I, V)) {
    // STOP during the set-up: the controller has been halted, the start never follows.
    if (ParadaSolicitada) return FinBarrido::Parada;
    if (!EscribeControladorBarrido(comando)) return ErrorGPIB();
    if (pausa > 0 && !Pausa(pausa)) return FinBarrido::Parada;
  }
  return FinBarrido::Completo;
}

// The controller's status byte at each poll: 220 or 92 at a point, 88 at the sweep's end. A sweep
// that does not end in its time is halted and started again, the controller cleared and checked.
FinBarrido ControladorGPIB::EsperaBarrido(Barrido& b, const std::function<FinBarrido()>& alPunto) const {
  const double t0 = TheClock().Now();
  const double plazo = PlazoMovimiento(b.segundos, PlazoBarrido());
  for (;;) {
    DoEvents();
    if (ParadaSolicitada) return FinBarrido::Parada;
    int s = 0;
    ibrsp(DispositivoControlador, s);
    if ((ibsta & (gpib::kTimo | gpib::kErr)) != 0) return ErrorGPIB();
    if (TheClock().Now() - t0 > plazo) {
      // The controller is cleared, checked and halted; the sweep starts again.
      ibclr(DispositivoControlador);
      ibonl(DispositivoControlador, 0);
      DispositivoControlador = -1;
      if (!Comprueba()) return Abandonado();
      if (!EscribeControladorBarrido("H<")) return ErrorGPIB();
      b.motivo = MotivoReinicio::Plazo;
      return FinBarrido::Reinicio;
    }
    if (s == 88) {
      LugarEjes[static_cast<std::size_t>(b.eje - 1)] = b.finControlador;
      return FinBarrido::Completo;
    }
    if (s != 220 && s != 92) continue;
    SIGUE(alPunto());
  }
}

CuentaBarrido ControladorGPIB::PuntosDelBarrido(Barrido& b) const { return {b.puntos, false}; }

// ---- Halts

void ControladorGPIB::Para() const { ibwrt(DispositivoControlador, ProtocoloControladorGPIB::kParada); }

void ControladorGPIB::DetieneCorrida() const {
  if (DispositivoControlador >= 0) {
    ibwrt(DispositivoControlador, ProtocoloControladorGPIB::kParada);
    return;
  }
  // The run took the controller offline when it was abandoned: a handle of its own for the halt.
  const int ud = AbreDispositivoGPIB(DireccionControlador);
  if (ud < 0) return;
  ibwrt(ud, ProtocoloControladorGPIB::kParada);
  ibonl(ud, 0);
}

void ControladorGPIB::CierraDispositivo() const {
  if (DispositivoControlador < 0) return;
  ibonl(DispositivoControlador, 0);
  DispositivoControlador = -1;
}

}  // namespace corvane::acquisition

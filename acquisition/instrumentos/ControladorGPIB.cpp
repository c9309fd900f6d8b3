#include "acquisition/instrumentos/ControladorGPIB.h"

#include <cmath>
#include <optional>

#include "acquisition/instrumentos/TiempoMovimiento.h"
#include "acquisition/instrumentos/TransporteGPIB.h"
#include "config/ModelosPosicionador.h"
#include "platform/clock/clock.h"
#include "platform/gpib/gpib.h"
#include "platform/text/vbtext.h"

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

int EjesCorrida::Ranura(int eje) const {
  for (int s = 0; s < 6; ++s)
    if (Programador(static_cast<std::size_t>(s)) != 0 && Programador(static_cast<std::size_t>(s)) == eje) return s;
  return -1;
}

bool EjesCorrida::Limitado(int eje) const {
  const int s = Ranura(eje);
  return s >= 0 && Limitada(static_cast<std::size_t>(s));
}

namespace {

// How the wait for the end of a motion ended.
enum class FinEspera { Llegada, Parada, Reinicio, Fallo };

// Waits for the end of a controller's motion (status byte 88) for `plazo` seconds.
FinEspera EsperaFinMovimientoGPIB(double plazo, const Espera& espera, Fallo& fallo) {
  const double inicio = TheClock().Now();
  PollWait sondeo(kSondeoEstadoGPIB);
  for (;;) {
    sondeo.Round();
    if (espera.Parada()) return FinEspera::Parada;
    if (TheClock().Now() - inicio > plazo) return FinEspera::Reinicio;
    int estado = 0;
    ibrsp(DispositivoControlador, estado);
    if (!SinTiempoAgotado(fallo)) return FinEspera::Fallo;
    if (estado == 88) return FinEspera::Llegada;
  }
}

// A write of the programmer's set-up: a failure gives the bus message.
bool EscribeProgramador(const std::string& comando, Fallo& fallo) {
  ibwrt(DispositivoControlador, comando);
  if ((ibsta & gpib::kErr) == 0) return true;
  fallo = Fallo::Caja(kMensajeBusGPIB + text::kCrLf + TextoEstadoGPIB(ibsta, iberr));
  return false;
}

bool Argumento(config::OrdenControlador orden, double valor, std::string& campo, Fallo& fallo) {
  const std::optional<std::string> argumento = config::ArgumentoOrden(orden, valor);
  if (argumento) {
    campo = *argumento;
    return true;
  }
  fallo = Fallo::Caja("Valor no admitido por el controlador: " + text::FormatDecimal(valor));
  return false;
}

// The controllers take a negative limit as its positive angle.
double LimitePositivo(double limite) { return limite < 0 ? limite + 360 : limite; }

bool EscribeControladorBarrido(const std::string& comando) {
  ibwrt(DispositivoControlador, comando);
  return (ibsta & gpib::kErr) == 0;
}

}  // namespace

double DistanciaDesdeLugar(int eje, bool rotativo, double destino, char sentido) {
  if (eje < 1 || eje > 6) return 0;
  const std::optional<double> lugar = LugarEjes[static_cast<std::size_t>(eje - 1)];
  if (lugar) return DistanciaGiro(*lugar, destino, sentido, rotativo);
  if (rotativo) return sentido == 'd' ? 180 : 360;
  const config::ValoresOrden campo = config::ValoresDe(config::OrdenControlador::Posicion);
  return std::max(destino - campo.minimo, campo.maximo - destino);
}

bool EscribeControlador(const std::string& comando, Fallo& fallo) {
  ibwrt(DispositivoControlador, comando);
  if ((ibsta & gpib::kErr) == 0) return true;
  fallo = FalloDeBus(TextoEstadoGPIB(ibsta, iberr));
  return false;
}

bool SinTiempoAgotado(Fallo& fallo) {
  if ((ibsta & (gpib::kTimo | gpib::kErr)) == 0) return true;
  fallo = FalloDeBus(TextoEstadoGPIB(ibsta, iberr));
  return false;
}

// ---- Check and set-up

Presencia ControladorGPIB::Presente(const EjesCorrida& e, const Espera& espera) const {
  Presencia p;
  if (ExisteEquipoGPIB(e.direccion, espera)) return p;
  p.presente = false;
  p.pitido = true;
  p.conexion = "Error en la conexión del posicionador";
  p.aviso = "Please switch on the controller and press Aceptar.";
  // The status of the failed clear, for the message when the attempts run out.
  p.final = kMensajeBusGPIB + text::kCrLf + TextoEstadoGPIB(gpib::kErr | (iberr == gpib::EABO ? gpib::kTimo : 0), iberr);
  return p;
}

bool ControladorGPIB::Abre(const EjesCorrida& e) const {
  // The handle of an earlier check is released first, so repeated checks do not pile up handles.
  if (DispositivoControlador >= 0) ibonl(DispositivoControlador, 0);
  DispositivoControlador = static_cast<std::int16_t>(AbreDispositivoGPIB(e.direccion));
  return true;
}

void ControladorGPIB::Limpia() const { ibclr(DispositivoControlador); }

// The controller answers its presence query. Its pauses are whole: a STOP in them is heard by the
// run once the start-up is over.
Arranque ControladorGPIB::Arranca(const EjesCorrida&, const AvisoEje&, const Espera& espera, Fallo&) const {
  RespuestaControlador = "   ";
  ibclr(DispositivoControlador);
  espera.Pausa(0.3f);
  ibwrt(DispositivoControlador, ProtocoloControladorGPIB::kPresencia);
  TrasPresencia(espera);
  const int estado = ibsta;
  espera.Eventos();
  if ((estado & (gpib::kTimo | gpib::kErr)) != 0) return {Arranque::Fin::SinRespuesta, estado};
  int byte = 0;
  ibrsp(DispositivoControlador, byte);
  return {};
}

// Each slot in use gets its tolerance, and its travel limits when it is limited.
bool ControladorGPIB::Prepara(const EjesCorrida& e, const AvisoEje&, const Espera&, Fallo& fallo) const {
  // Where the axes stand is not known until the run has taken them somewhere.
  LugarEjes.fill(std::nullopt);
  for (const std::string& c : InicioProgramador())
    if (!EscribeProgramador(c, fallo)) return false;
  for (std::size_t s = 0; s < 6; ++s) {
    const double ida = LimitePositivo(e.limites.limIda[s].valor);
    const double ret = LimitePositivo(e.limites.limRet[s].valor);
    const int eje = e.Programador(s);
    if (eje == 0) continue;
    const bool conLimites = e.Limitada(s) || LimitesDeOficio(e, static_cast<int>(s));
    std::string t, f, r;
    using config::OrdenControlador;
    if (!Argumento(OrdenControlador::Tolerancia, e.limites.tolerancia[s].valor, t, fallo)) return false;
    std::string linea = ProtocoloControladorGPIB::EjeSinLimites(std::to_string(eje), t);
    if (conLimites) {
      if (!Argumento(OrdenControlador::LimiteIda, ida, f, fallo) || !Argumento(OrdenControlador::LimiteRetorno, ret, r, fallo))
        return false;
      linea = ProtocoloControladorGPIB::EjeConLimites(std::to_string(eje), t, f, r);
    }
    if (!EscribeProgramador(linea, fallo)) return false;
  }
  return EscribeProgramador(ProtocoloControladorGPIB::kParada, fallo);
}

// ---- Moves

FinMovimiento ControladorGPIB::Mueve(const EjesCorrida& e, int eje, float& destino, double velocidad, bool retorno,
                                     const Espera& espera, Fallo& fallo) const {
  using text::kCrLf;
  // Only a rotary axis is taken round to a positive angle; a linear axis goes where it is told.
  if (destino < 0 && !EjeLineal(e, eje)) destino += 360;
  // The target is a single-precision value: the controller gets the number it reads as.
  const double objetivo = text::SingleValue(destino);
  using config::OrdenControlador;
  const std::optional<std::string> T = config::ArgumentoOrden(OrdenControlador::Posicion, objetivo);
  if (!T) {
    fallo = FalloDeBus("Posicion fuera del campo del controlador: " + text::FormatSingle(destino) + kCrLf);
    return FinMovimiento::Fallo;
  }
  const std::optional<std::string> V = config::ArgumentoOrden(OrdenControlador::Velocidad, velocidad);
  if (!V) {
    fallo = FalloDeBus("Velocidad fuera del campo del controlador: " + text::FormatDecimal(velocidad) + kCrLf);
    return FinMovimiento::Fallo;
  }
  RespuestaControlador.clear();
  int consultas = 0;
  const std::size_t i = static_cast<std::size_t>(eje - 1);
  for (int reinicios = 0;; ++reinicios) {
    if (reinicios > kReiniciosMovimiento) {
      LugarEjes[i].reset();
      fallo = FalloDeBus("El eje " + std::to_string(eje) + " no termina su movimiento" + kCrLf);
      return FinMovimiento::Fallo;
    }
    double distancia = 0;
    const FinMovimiento orden = OrdenMovimiento(e, eje, destino, retorno, *T, *V, espera, consultas, distancia, fallo);
    if (orden != FinMovimiento::Llegada) {
      LugarEjes[i].reset();
      return orden;
    }
    // A return is commanded so once: a motion commanded again goes the way its place gives it.
    retorno = false;
    const FinEspera fin = EsperaFinMovimientoGPIB(
        PlazoMovimiento(SegundosMovimiento(distancia, VelocidadPlena(e, eje), velocidad)), espera, fallo);
    // A motion commanded again goes on from somewhere between where it set off and its target;
    // where a failed or stopped one left the axis is not known.
    if (fin == FinEspera::Llegada) LugarEjes[i] = destino;
    else if (fin != FinEspera::Reinicio) LugarEjes[i].reset();
    if (fin == FinEspera::Llegada) return FinMovimiento::Llegada;
    if (fin == FinEspera::Parada) return FinMovimiento::Parada;
    if (fin == FinEspera::Fallo) return FinMovimiento::Fallo;
  }
}

bool ControladorGPIB::EjeLineal(const EjesCorrida& e, int eje) const {
  const int slot = e.Ranura(eje);
  return slot == 4 || slot == 5;
}

double ControladorGPIB::VelocidadPlena(const EjesCorrida& e, int eje) const {
  return EjeLineal(e, eje) ? config::kVelocidadPlenaLineal : config::kVelocidadPlenaRotativa;
}

bool ControladorGPIB::GiraLibre(int, bool lineal) const { return !lineal; }

// ---- The sweep

std::optional<PrePosicion> ControladorGPIB::PrePosicionBarrido(const EjesCorrida& e, const Barrido& b) const {
  if (!b.alInicio) return std::nullopt;
  const float destino = static_cast<float>(b.inicio);
  // An axis the run left at the start already (a limited axis back from its last sweep) is not
  // sent there again: a move that goes nowhere still costs the controller's pauses at every sweep.
  // "There" is where the controller reads both as one position, the target as its move would send
  // it; an axis whose place is not known (a resumed run's first sweep) is moved.
  const std::optional<double> lugar = LugarEjes[static_cast<std::size_t>(b.eje - 1)];
  if (lugar) {
    const double objetivo = text::SingleValue(destino < 0 && !EjeLineal(e, b.eje) ? destino + 360 : destino);
    using config::OrdenControlador;
    const std::optional<std::string> aqui = config::ArgumentoOrden(OrdenControlador::Posicion, *lugar);
    if (aqui && aqui == config::ArgumentoOrden(OrdenControlador::Posicion, objetivo)) return std::nullopt;
  }
  return PrePosicion{destino, b.velPos};
}

FinBarrido ControladorGPIB::PreparaBarrido(const EjesCorrida& e, Barrido& b, const Espera& espera) const {
  // STOP during the move to the start: the sweep is not set up.
  if (b.previa && espera.Parada()) return FinBarrido::Parada;
  double inicio = b.inicio, fin = b.fin;
  // The controllers take a rotary axis's angles from 0 to 360.
  if (!b.lineal) {
    if (inicio < 0) inicio += 360;
    if (fin < 0) fin += 360;
  }
  using config::OrdenControlador;
  std::string S, E, I, V;
  for (auto [orden, valor, campo] : {std::tuple{OrdenControlador::InicioBarrido, inicio, &S},
                                     std::tuple{OrdenControlador::FinBarrido, fin, &E},
                                     std::tuple{OrdenControlador::Incremento, b.incremento, &I},
                                     std::tuple{OrdenControlador::Velocidad, b.velBarrido, &V}}) {
    const std::optional<std::string> argumento = config::ArgumentoOrden(orden, valor);
    if (!argumento) return ErrorDeBus(b, "Valor no admitido por el controlador: " + text::FormatDecimal(valor) + text::kCrLf);
    *campo = *argumento;
  }
  const std::string n = std::to_string(b.eje);
  // The controller takes the axis forwards ("Daf<") from where it stands to the start (nowhere: the
  // run has brought it there), and then along the sweep, at the sweep speed.
  b.finControlador = fin;
  b.segundos = SegundosMovimiento(DistanciaDesdeLugar(b.eje, !EjeLineal(e, b.eje), inicio, 'f') + std::fabs(b.fin - b.inicio),
                                  VelocidadPlena(e, b.eje), b.velBarrido);
  LugarEjes[static_cast<std::size_t>(b.eje - 1)].reset();
  SIGUE(PreambuloBarrido(espera));
  for (const auto& [comando, pausa] : OrdenesBarrido(n, S, E, I, V)) {
    // STOP during the set-up: the controller has been halted, the start never follows.
    if (espera.Parada()) return FinBarrido::Parada;
    if (!EscribeControladorBarrido(comando)) return ErrorGPIB(b);
    if (pausa > 0 && !espera.Pausa(pausa)) return FinBarrido::Parada;
  }
  return FinBarrido::Completo;
}

// The controller's status byte at each poll: 220 or 92 at a point, 88 at the sweep's end. A sweep
// that does not end in its time is cleared and taken offline: the run checks the controller, which
// is then halted (Retoma), and starts the sweep again. The poll that follows the handling of a
// point is made at once: a point it finds had been reached while the run handled the one before
// (Barrido::avisoEnEspera).
FinBarrido ControladorGPIB::EsperaBarrido(Barrido& b, const Espera& espera,
                                          const std::function<FinBarrido()>& alPunto) const {
  const double t0 = TheClock().Now();
  const double plazo = PlazoMovimiento(b.segundos, b.plazoMinimo);
  PollWait sondeo(kSondeoPuntoGPIB);
  bool trasPunto = false;
  for (;;) {
    sondeo.Round();
    if (espera.Parada()) return FinBarrido::Parada;
    int s = 0;
    ibrsp(DispositivoControlador, s);
    if ((ibsta & (gpib::kTimo | gpib::kErr)) != 0) return ErrorGPIB(b);
    if (TheClock().Now() - t0 > plazo) {
      ibclr(DispositivoControlador);
      ibonl(DispositivoControlador, 0);
      DispositivoControlador = -1;
      return FinBarrido::Plazo;
    }
    if (s == 88) {
      LugarEjes[static_cast<std::size_t>(b.eje - 1)] = b.finControlador;
      return FinBarrido::Completo;
    }
    const bool punto = s == 220 || s == 92;
    b.avisoEnEspera = punto && trasPunto;
    trasPunto = punto;
    if (!punto) continue;
    // A point: the next may already wait in the controller.
    sondeo.Again();
    SIGUE(alPunto());
  }
}

FinBarrido ControladorGPIB::Retoma(Barrido& b) const {
  if (!EscribeControladorBarrido(ProtocoloControladorGPIB::kParada)) return ErrorGPIB(b);
  b.motivo = MotivoReinicio::Plazo;
  return FinBarrido::Reinicio;
}

CuentaBarrido ControladorGPIB::PuntosDelBarrido(Barrido& b) const { return {b.puntos, false}; }

// ---- Halts

void ControladorGPIB::Para() const { ibwrt(DispositivoControlador, ProtocoloControladorGPIB::kParada); }

void ControladorGPIB::DetieneCorrida(const EjesCorrida& e) const {
  if (DispositivoControlador >= 0) {
    ibwrt(DispositivoControlador, ProtocoloControladorGPIB::kParada);
    return;
  }
  // The run took the controller offline when it was abandoned: a handle of its own for the halt.
  const int ud = AbreDispositivoGPIB(e.direccion);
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

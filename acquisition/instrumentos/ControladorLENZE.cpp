// The LENZE drives on the CAN bus: each axis a drive, moved by its positioning profile to a target
// and swept by a register run (its pre-position, a run-up to the sweep speed, and the register leg
// that triggers the analyzer at every point and counts the points it gave).
#include "acquisition/instrumentos/ControladorLENZE.h"

#include <array>
#include <cmath>
#include <optional>

#include "acquisition/instrumentos/EstadoBarrido.h"
#include "acquisition/instrumentos/TiempoMovimiento.h"
#include "acquisition/instrumentos/UnidadesControlador.h"
#include "config/Configuracion.h"
#include "config/ModelosPosicionador.h"
#include "platform/can/can.h"
#include "platform/clock/clock.h"
#include "platform/text/vbtext.h"
#include "positioner/DistanciaArranque.h"
#include "positioner/ModosEje.h"
#include "positioner/ParametrosEje.h"
#include "positioner/VeskCanBus.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"

namespace corvane::acquisition {

namespace {
bool EjeLinealDrive(int eje);
}  // namespace

double DestinoEnEje(int eje, double destino) {
  if (eje < 1 || eje > 6) return destino;
  const std::size_t i = static_cast<std::size_t>(eje - 1);
  const std::string& tipo = TipoEjeMovimiento[i];
  if (destino < 0 && !EjeLinealDrive(eje)) destino += 360;
  if (tipo == "rotativo_limitado") {
    if (LimiteIdaDrive[i] != LimiteRetDrive[i]) {
      // Within the travel the run's set-up wrote, from its return limit on.
      destino = config::EnRecorrido(destino, LimiteRetDrive[i] / 10000);
    } else if (destino > 180) {
      destino -= 360;
    }
  }
  if (tipo == "rotativo_nolimitado" && destino == 360) destino = 0;
  return destino;
}

namespace {

// The controller file calls the drive axis "lineal".
bool EjeLinealDrive(int eje) {
  if (eje < 1 || eje > 6) return false;
  const std::size_t i = static_cast<std::size_t>(eje) - 1;
  return TipoEjeMovimiento[i].rfind("lineal", 0) == 0 || (TipoEjeMovimiento[i].empty() && ControladoresActuales[i].tipo == config::TipoEje::Lineal);
}

// ---- Moves

void ColorEtiquetaEje(int n, long color) {
  if (VistaPrincipal.colorEje) VistaPrincipal.colorEje(n - 1, color);
}

// A failed exchange with a drive: the bus message and what the drive or the adapter said.
Fallo FalloCAN(std::int32_t resultado, const std::string& que) {
  std::string detalle;
  if (resultado == 128) detalle = "El accionamiento rechaza " + que + text::kCrLf;
  else TextoEstadoCAN(resultado, detalle);
  return FalloDeBus(detalle);
}

bool EscribeDrive(int n, int codigo, int subindice, double valor, const char* que, Fallo& fallo) {
  std::int32_t resultado = 0;
  EscribeCodigoDrive(static_cast<std::int16_t>(n), 1, static_cast<std::int16_t>(codigo),
                     static_cast<std::int16_t>(subindice), valor, 2, resultado);
  EsperaSegundos(0.1f);
  if (resultado == 0) return true;
  fallo = FalloCAN(resultado, que);
  return false;
}

bool EnviaControlDrive(int n, int control, Fallo& fallo) {
  std::int32_t resultado = EnviaControl(n, control);
  if (resultado == 0) return true;
  fallo = FalloCAN(resultado, "el byte de control " + std::to_string(control));
  return false;
}

void MuestraPosicionDrive(int n) {
  double valor = 0;
  std::int32_t resultado = 0;
  LeeCodigoDrive(static_cast<std::int16_t>(n), 1, 2575, 0, valor, 2, resultado);
  MuestraPosicionEje(n, valor / 10000);
}

// The axes the run has set moving (a move or a sweep sent to their drives) since its drives were
// started or prepared: those a halt reads again. A run stopped before anything moved sends its
// drives nothing but the stop byte.
std::array<bool, 6> EjesMovidos{};

// Where an axis stopped in its motion comes to stand, in its box, black again: the drive's
// position is read a poll apart until two readings agree (a drive brakes to a stop), three seconds
// at most; the box keeps what it showed when the drive does not answer.
void MuestraPosicionParada(int n) {
  constexpr int kLecturas = 15;
  double antes = 0;
  for (int k = 0; k < kLecturas; ++k) {
    double valor = 0;
    std::int32_t resultado = 0;
    LeeCodigoDrive(static_cast<std::int16_t>(n), 1, 2575, 0, valor, 2, resultado);
    if (resultado != 0) return;
    MuestraPosicionEje(n, valor / 10000);
    if (k > 0 && valor == antes) break;
    antes = valor;
    // (A STOP meanwhile changes nothing: the axes are stopping.)
    Pausa(static_cast<float>(kSondeoEstadoCAN));
  }
  ColorEtiquetaEje(n, 0);
}

// Distance from the axis to the target, round the circle for a rotary axis (within its positioning
// window, the axis has arrived).
double Distancia(double posicion, double destino, bool rotativo) {
  double d = std::fabs(posicion - destino);
  if (rotativo) {
    d = std::fmod(d, 360.0);
    if (d > 180) d = 360 - d;
  }
  return d;
}

// ---- Set-up

// The start-up of the slots in use: control byte 16 and device command 42 to each drive. A STOP
// heard in a pause ends it there: the drive it was starting is sent nothing more, the next ones
// nothing at all.
Arranque ArrancaDrives(const EjesCorrida& e, const UnidadControlador::AvisoEje& aviso, const Espera& espera,
                       Fallo& fallo) {
  using text::kCrLf;
  constexpr Arranque kParada{Arranque::Fin::Parada, 0}, kFallo{Arranque::Fin::Fallo, 0};
  EjesMovidos = {};
  for (std::size_t s = 0; s < 6; ++s) {
    if (e.Programador(s) == 0) continue;
    const int n = e.Programador(s);
    if (aviso) aviso(s, n);
    if (!(n >= 1 && n <= 6)) {
      fallo = Fallo::Caja(kMensajeBusCAN + kCrLf + "Eje de accionamiento no valido: " + std::to_string(n));
      return kFallo;
    }
    const auto eje = static_cast<std::int16_t>(n);
    ControlEje[static_cast<std::size_t>(eje - 1)] = 16;
    std::int32_t resultado = 0;
    EnviaControlEje(eje, {16, 0, 0, 0, 0, 0, 0, 0}, resultado);
    if (!espera.PausaHastaParada(0.1f)) return kParada;
    if (resultado == 0) EscribeCodigoDrive(eje, 1, 2, 0, 42, 2, resultado);
    if (!espera.PausaHastaParada(1)) return kParada;
    if (resultado != 0) {
      std::string texto;
      if (resultado == 128) texto = "El accionamiento " + std::to_string(eje) + " rechaza la orden 42" + kCrLf;
      else TextoEstadoCAN(resultado, texto);
      fallo = Fallo::Caja(kMensajeBusCAN + kCrLf + texto);
      return kFallo;
    }
  }
  return {};
}

// ---- The sweep

struct EscrituraCAN {
  int eje;
  Barrido& b;
  // A drive-code write (format 2, channel 1) and its 0.3 s; false after the bus error path or STOP.
  FinBarrido Codigo(int codigo, int subindice, double valor, const std::string& que) const {
    std::int32_t r = 0;
    EscribeCodigoDrive(static_cast<std::int16_t>(eje), 1, static_cast<std::int16_t>(codigo),
                       static_cast<std::int16_t>(subindice), valor, 2, r);
    if (r != 0) return ErrorCAN(b, r, que);
    return Pausa(0.3f) ? FinBarrido::Completo : FinBarrido::Parada;
  }
  FinBarrido Control(int control, bool conPausa) const {
    ControlEje[static_cast<std::size_t>(eje - 1)] = static_cast<std::int16_t>(control);
    std::int32_t r = 0;
    EnviaControlEje(static_cast<std::int16_t>(eje), {static_cast<std::uint8_t>(control), 0, 0, 0, 0, 0, 0, 0}, r);
    if (r != 0) return ErrorCAN(b, r, "el byte de control " + std::to_string(control));
    if (!conPausa) return FinBarrido::Completo;
    return Pausa(0.3f) ? FinBarrido::Completo : FinBarrido::Parada;
  }
};

// An axis value as the drive takes it for this axis's kind of motion. A limited rotary axis takes
// it on the travel the run's set-up wrote (as its moves do), so that a sweep keeps its direction
// and its span there, a whole turn included: its end is then placed from its start.
double AjustaValorEje(double x, int eje) {
  const std::size_t i = static_cast<std::size_t>(eje - 1);
  const std::string& tipo = TipoEjeMovimiento[i];
  if (tipo == "rotativo_limitado" && LimiteIdaDrive[i] != LimiteRetDrive[i])
    return config::EnRecorrido(x, LimiteRetDrive[i] / 10000);
  if (ControladoresActuales[i].tipo == config::TipoEje::Rotativo && x < 0) x += 360;
  if (tipo == "rotativo_limitado" && x > 180) x -= 360;
  if (tipo == "rotativo_nolimitado" && x == 360) x = 0;
  return x;
}

// Whether the drive axis holds a limited rotary axis's travel (and takes its sweeps on it).
bool EnSuRecorrido(int eje) {
  const std::size_t i = static_cast<std::size_t>(eje - 1);
  return TipoEjeMovimiento[i] == "rotativo_limitado" && LimiteIdaDrive[i] != LimiteRetDrive[i];
}

class ControladorLENZE final : public UnidadControlador {
 public:
  // A healthy CAN bus; one that is not is shown with its status, and set going again before the
  // next look (a closed adapter opened again).
  Presencia Presente(const EjesCorrida&, const Espera&) const override {
    Presencia p;
    p.estado = static_cast<std::int32_t>(CAN_Status());
    if (p.estado == 0) return p;
    p.presente = false;
    p.conexion = "Error en el bus CAN";
    std::string texto;
    TextoEstadoCAN(p.estado, texto);
    p.aviso = texto + "ERROR CHECKIN BUS STATE, please check the equipment and press Aceptar.";
    p.final = kMensajeBusCAN + text::kCrLf + texto;
    return p;
  }
  void Reintenta(const Presencia& p) const override { ReponeBusCAN(p.estado); }
  bool Abre(const EjesCorrida&) const override { return false; }
  void Limpia() const override {}

  // The drives of the slots in use get control byte 16 and device command 42.
  Arranque Arranca(const EjesCorrida& e, const AvisoEje& aviso, const Espera& espera, Fallo& fallo) const override {
    return ArrancaDrives(e, aviso, espera, fallo);
  }

  // Each drive in use prepared from the run's limits file. The first axis that fails ends the
  // preparation with the CAN bus's box: the run is abandoned before anything moves. A STOP
  // ends it as it is heard: the drive being prepared is sent nothing more, the next ones nothing.
  bool Prepara(const EjesCorrida& e, const AvisoEje& aviso, const Espera& espera, Fallo& fallo) const override {
    const PausaPreparacion pausa = [&espera](float segundos) { return espera.PausaHastaParada(segundos); };
    EjesMovidos = {};
    for (std::size_t s = 0; s < 6; ++s) {
      if (e.Programador(s) == 0) continue;
      if (aviso) aviso(s, e.Programador(s));
      const FinPreparacionEje fin =
          InicializaEjeCAN(e.Programador(s),
                           LimitesEjeAdquisicion{e.Limitada(s), e.limites.limIda[s].valor, e.limites.limRet[s].valor,
                                                 e.limites.tolerancia[s].valor},
                           pausa);
      if (fin == FinPreparacionEje::Parada) return true;
      if (fin == FinPreparacionEje::Fallo) {
        fallo = Fallo::CajaDeDrive(kMensajeBusCAN);
        return false;
      }
    }
    return true;
  }

  // A limited axis at the count its drive holds (read by the run's set-up, and by every status
  // frame since), straight against the travel the set-up wrote: a drive counts a limited axis
  // straight and runs straight from its count to its target, so that a count beyond the travel is
  // an axis beyond its limits. Within half the positioning window, as a move counts its arrival.
  bool LugarEnRecorrido(const EjesCorrida&, int n, const Espera&, std::optional<LugarEje>& lugar, Fallo&) const override {
    lugar.reset();
    const std::size_t i = static_cast<std::size_t>(n - 1);
    const std::string& tipo = TipoEjeMovimiento[i];
    if ((tipo != "rotativo_limitado" && tipo != "lineal_limitado") || LimiteIdaDrive[i] == LimiteRetDrive[i]) return true;
    const double inferior = LimiteRetDrive[i] / 10000, superior = LimiteIdaDrive[i] / 10000;
    const double ventana = ControladoresActuales[i].ventPos.valor / 2;
    const double posicion = PosicionEjes[i];
    lugar = LugarEje{posicion, inferior, superior, posicion >= inferior - ventana && posicion <= superior + ventana,
                     "with the axis windows (Controller > Position mode, or Manual mode)"};
    return true;
  }

  // The target where DestinoEnEje places it, the speed taken to two decimals. Each pause of the
  // set-up lets window events through: a STOP there ends the move before the drive is started.
  FinMovimiento Mueve(const EjesCorrida& e, int n, float& destinoLlamador, double velocidad, bool, const Espera&,
                      Fallo& fallo) const override {
    constexpr FinMovimiento kFallo = FinMovimiento::Fallo, kParada = FinMovimiento::Parada;
    const std::size_t i = static_cast<std::size_t>(n - 1);
    const bool rotativo = !EjeLineal(e, n);
    const double destino = DestinoEnEje(n, destinoLlamador);
    if (ParadaSolicitada) return kParada;
    EjesMovidos[i] = true;

    const int perfil = (n - 1) * 3 + 1;
    if (!EscribeDrive(n, 3016, 0, perfil, "el perfil de posicionado", fallo)) return kFallo;
    if (!Pausa(0.1f)) return kParada;
    const double maxima = RedondeaPar(ControladoresActuales[i].velMax.valor * 10000) / 10000;
    const double porcentaje = RedondeaPar(velocidad * 100) / 100;
    if (!EscribeDrive(n, 4702, perfil, ValorDrive(porcentaje / 100 * maxima * 6), "la velocidad", fallo)) return kFallo;
    if (ParadaSolicitada) return kParada;
    if (!EscribeDrive(n, 4701, perfil, ValorDrive(destino), "la posicion de destino", fallo)) return kFallo;
    if (ParadaSolicitada) return kParada;
    const double ventana = ControladoresActuales[i].ventPos.valor / 2;
    const double velocidadPlena = VelocidadPlena(e, n);

    for (int reinicios = 0;; ++reinicios) {
      if (reinicios > kReiniciosMovimiento) {
        fallo = FalloDeBus("El eje " + std::to_string(n) + " no termina su movimiento" + text::kCrLf);
        return kFallo;
      }
      PalabraEstadoEje[i] = 0;
      if (!EnviaControlDrive(n, 4, fallo)) return kFallo;
      if (!Pausa(0.1f)) return kParada;
      if (!EnviaControlDrive(n, 12, fallo)) return kFallo;
      const double inicio = TheClock().Now();
      ColorEtiquetaEje(n, 255);
      MuestraPosicionDrive(n);
      LeeEstadoEje(static_cast<std::int16_t>(n));
      // The way from where the drive says the axis stands: the shorter way round on a freely turning
      // axis (its positioning profile's mode), straight on any other, a limited rotary one's travel.
      const double distancia = TipoEjeMovimiento[i] == "rotativo_nolimitado" ? Distancia(PosicionEjes[i], destino, true)
                                                                             : std::fabs(destino - PosicionEjes[i]);
      const double segundos = SegundosMovimiento(distancia, velocidadPlena, porcentaje);
      const double plazo = PlazoMovimiento(segundos);
      bool reinicia = false;
      PollWait espera(kSondeoEstadoCAN);
      espera.Expect(inicio + segundos);
      while (!reinicia) {
        espera.Round();
        if (ParadaSolicitada) return kParada;
        SondeaEstadoEje(static_cast<std::int16_t>(n));
        const bool llegado = Distancia(PosicionEjes[i], destino, rotativo) <= ventana;
        if (TheClock().Now() - inicio > plazo) {
          if (!EnviaControlDrive(n, 16, fallo)) return kFallo;
          EsperaSegundos(0.1f);
          reinicia = true;
        } else if (EstadoEjes[i][2] != 0 && llegado) {
          EsperaSegundos(0.2f);
          if (!EnviaControlDrive(n, 0, fallo)) return kFallo;
          EsperaSegundos(0.1f);
          ColorEtiquetaEje(n, 0);
          return FinMovimiento::Llegada;
        }
      }
    }
  }

  bool EjeLineal(const EjesCorrida&, int eje) const override { return EjeLinealDrive(eje); }

  // The VEL_MAX of the controller file (rpm, 6 degrees a second each).
  double VelocidadPlena(const EjesCorrida&, int eje) const override {
    return RedondeaPar(ControladoresActuales[static_cast<std::size_t>(eje - 1)].velMax.valor * 10000) / 10000 * 6;
  }

  // A drive turns an unlimited rotary axis freely; it holds a limited one's travel straight.
  bool GiraLibre(int eje, bool) const override { return TipoEjeMovimiento[static_cast<std::size_t>(eje - 1)] == "rotativo_nolimitado"; }

  // The pre-position before the sweep's start, within a limited axis's travel, at the step row's
  // positioning speed.
  std::optional<PrePosicion> PrePosicionBarrido(const EjesCorrida&, const Barrido& b) const override {
    const int a = b.eje;
    const std::size_t i = static_cast<std::size_t>(a - 1);
    const std::string& tipo = TipoEjeMovimiento[i];
    const bool limitado = tipo == "rotativo_limitado" || tipo == "lineal_limitado";
    // The lower end of a limited axis's travel, which the first move of the sweep stays within.
    std::optional<double> inferior;
    if (limitado) inferior = LimiteRetDrive[i] / 10000;
    return PrePosicion{static_cast<float>(::PrePosicionBarrido(AjustaValorEje(b.inicio, a), inferior)), b.velPrevia};
  }

  FinBarrido PreparaBarrido(const EjesCorrida& e, Barrido& b, const Espera&) const override {
    if (!Pausa(0.3f)) return FinBarrido::Parada;
    const int a = b.eje;
    const std::size_t i = static_cast<std::size_t>(a - 1);
    EjesMovidos[i] = true;
    const std::string& tipo = TipoEjeMovimiento[i];
    const EscrituraCAN drive{a, b};
    const bool limitado = tipo == "rotativo_limitado" || tipo == "lineal_limitado";

    const double s = AjustaValorEje(b.inicio, a);
    const double S = ValorDrive(s);
    const float previa = b.previa.value_or(static_cast<float>(s));

    // A sweep on the travel of a limited rotary axis ends as far from its start as the definition
    // says; any other ends where its end value lies on the axis.
    const double E = EnSuRecorrido(a) ? S + ValorDrive(b.fin - b.inicio) : ValorDrive(AjustaValorEje(b.fin, a));
    const double I = ValorDrive(b.incremento);
    b.finDrive = E;

    // The register counter is cleared once, before the first part of the sweep: the parts of a sweep
    // of a turn or more add their points to it.
    if (b.primerTramo) {
      SIGUE(drive.Control(128, false));
      SIGUE(drive.Control(0, false));
    }
    // The drive counts its register points in drive values, as the register window writes them.
    SIGUE(drive.Codigo(3003, 0, I, "el paso del registro"));
    SIGUE(drive.Codigo(3000, 0, S, "el inicio del registro"));
    SIGUE(drive.Codigo(3016, 0, (a - 1) * 3 + 2, "el perfil del registro"));

    // The run-up: the axis sets off far enough before the start to pass it at the sweep speed; on a
    // limited axis within its travel, as the drive holds it.
    const double velMax = ControladoresActuales[i].velMax.valor;
    const double w = velMax * 6 * b.velBarrido / 100;
    const double r = limitado ? (ArranqueEnRecorrido(a, S, E, w, LimiteRetDrive[i], LimiteIdaDrive[i]) - S) / 10000
                              : CalculaDistanciaArranque(a, S, E, w, 0, 0);
    if (!CompruebaDistanciaArranque(w, r, S)) {
      b.fallo = Fallo::Advertencia(kAvisoDistanciaArranque, "WARNING");
      return FinBarrido::Abandonado;
    }
    double arranque = S + 10000 * r;
    if (!limitado && tipo == "rotativo_nolimitado") {
      if (arranque < 0) arranque += kVuelta;
      if (arranque == kVuelta) arranque = 0;
      // The drive sweeps forwards, less than a turn, from the run-up position to the end: a run-up
      // that falls inside a wide sweep (a whole conical cut) goes just past its end. Every other
      // axis runs straight from the run-up below its start, whatever the measurement.
      arranque = ArranqueGiroLibre(arranque, S, E);
    }

    // The run-up leg from the pre-position (the shorter way round a freely turning axis), then the
    // register leg forwards to the end, each at its speed.
    const bool libre = tipo == "rotativo_nolimitado";
    const double velocidadPlena = VelocidadPlena(e, a);
    b.segundos = SegundosMovimiento(DistanciaGiro(previa, arranque / 10000, 'd', libre), velocidadPlena, b.velPos) +
                 SegundosMovimiento(DistanciaGiro(arranque / 10000, E / 10000, 'f', libre), velocidadPlena, b.velBarrido);

    SIGUE(drive.Codigo(4701, (a - 1) * 3 + 2, arranque, "la posicion de arranque"));
    SIGUE(drive.Codigo(4701, (a - 1) * 3 + 3, E, "el fin del registro"));
    // Speeds in drive values per second, as the moves write them.
    SIGUE(drive.Codigo(4702, (a - 1) * 3 + 2, ValorDrive(velMax * 6 * b.velPos / 100), "la velocidad de posicionado"));
    SIGUE(drive.Codigo(4702, (a - 1) * 3 + 3, ValorDrive(w), "la velocidad del registro"));

    PalabraEstadoEje[i] = 0;
    SIGUE(drive.Control(4, true));
    if (ParadaSolicitada) return FinBarrido::Parada;
    SIGUE(drive.Control(76, false));

    MarcaEjeEnMovimiento(a, true);
    double valor = 0;
    std::int32_t resultado = 0;
    LeeCodigoDrive(static_cast<std::int16_t>(a), 1, 2575, 0, valor, 2, resultado);
    if (resultado == 0) MuestraPosicionEje(a, valor / 10000);
    return FinBarrido::Completo;
  }

  // The drive's status until the register run has reached its end; the axis label goes back to
  // black however the wait ended.
  FinBarrido EsperaBarrido(Barrido& b, const Espera&, const std::function<FinBarrido()>&) const override {
    const FinBarrido fin = EsperaRegistro(b);
    MarcaEjeEnMovimiento(b.eje, false);
    return fin;
  }

  bool AvisaCadaPunto() const override { return false; }

  // The drive's count of the points it triggered.
  CuentaBarrido PuntosDelBarrido(Barrido& b) const override {
    LeeEstadoEje(static_cast<std::int16_t>(b.eje));
    return {static_cast<int>(ContadorEjes[static_cast<std::size_t>(b.eje - 1)]), true};
  }

  // Every active axis gets the stop byte, whether the bus was ever opened or not; the results are
  // not looked at.
  void Para() const override {
    for (int eje = 1; eje <= 6; ++eje) {
      if (ControladoresActuales[static_cast<std::size_t>(eje - 1)].activo != config::Respuesta::Si) continue;
      ControlEje[static_cast<std::size_t>(eje - 1)] = 2;
      std::int32_t resultado = 0;
      EnviaControlEje(static_cast<std::int16_t>(eje), {2, 0, 0, 0, 0, 0, 0, 0}, resultado);
    }
  }

  // The run's axes get the stop byte; once those it set moving stand, their boxes show where.
  void DetieneCorrida(const EjesCorrida& e) const override {
    for (std::size_t s = 0; s < 6; ++s)
      if (const int n = e.Programador(s); n >= 1 && n <= 6) EnviaControl(n, 2);
    for (std::size_t s = 0; s < 6; ++s) {
      const int n = e.Programador(s);
      if (n >= 1 && n <= 6 && EjesMovidos[static_cast<std::size_t>(n - 1)]) MuestraPosicionParada(n);
    }
    EjesMovidos = {};
  }

  // The bus was opened afresh when the sweep did not end in time: the sweep starts again.
  FinBarrido Retoma(Barrido& b) const override {
    b.motivo = MotivoReinicio::Plazo;
    return FinBarrido::Reinicio;
  }

  void CierraDispositivo() const override {}

 private:
  // The adapter closed and opened again after a sweep that did not end in time; the run then checks
  // the bus.
  FinBarrido RecuperaBus(Barrido& b) const {
    CAN_Close();
    BusCANAbierto = 0;
    std::int32_t estado = 0;
    AbreBusCAN(estado);
    if (estado != 0) {
      std::string detalle;
      TextoEstadoCAN(estado, detalle);
      return ErrorDeBus(b, detalle);
    }
    return FinBarrido::Plazo;
  }

  FinBarrido EsperaRegistro(Barrido& b) const {
    const int a = b.eje;
    const std::size_t i = static_cast<std::size_t>(a - 1);
    const double t0 = TheClock().Now();
    const double plazo = PlazoMovimiento(b.segundos, b.plazoMinimo);
    float ultimaRespuesta = TheClock().Timer();
    PollWait espera(kSondeoEstadoCAN);
    espera.Expect(t0 + b.segundos);
    for (;;) {
      espera.Round();
      if (ParadaSolicitada) return FinBarrido::Parada;
      const Clock& reloj = TheClock();
      if (reloj.Now() - t0 > plazo || reloj.TimerSince(ultimaRespuesta) > kSilencioDrive) return RecuperaBus(b);
      // A status frame moves the timer by less than the second the read may wait for it.
      const float antes = TheClock().Timer();
      SondeaEstadoEje(static_cast<std::int16_t>(a));
      if (TheClock().TimerSince(antes) < 1.0f) ultimaRespuesta = TheClock().Timer();
      if (EstadoEjes[i][2] != 0 && DentroDeVentana(a, PosicionEjes[i], b.finDrive)) {
        EsperaSegundos(0.2f);
        return FinBarrido::Completo;
      }
    }
  }
};

}  // namespace

const UnidadControlador& UnidadLENZE() {
  static const ControladorLENZE unidad;
  return unidad;
}

}  // namespace corvane::acquisition

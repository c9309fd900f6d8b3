#include "acquisition/VeskBarrido.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "acqdef/ProcVesk.h"
#include "acquisition/VeskAnalizador.h"
#include "acquisition/VeskEquipos.h"
#include "acquisition/VeskPosicionador.h"
#include "acquisition/VeskVariablesCom.h"
#include "acquisition/frmGraficosResultados.h"
#include "config/Configuracion.h"
#include "config/ModelosPosicionador.h"
#include "platform/can/can.h"
#include "platform/clock/clock.h"
#include "platform/forms/msgbox.h"
#include "platform/gpib/gpib.h"
#include "platform/text/vbtext.h"
#include "positioner/DistanciaArranque.h"
#include "positioner/ModosEje.h"
#include "positioner/ParametrosEje.h"
#include "positioner/VeskCanBus.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"

namespace forms = corvane::forms;
namespace gpib = corvane::gpib;
namespace text = corvane::text;

namespace {

const std::string kTabBarrido = "\t";

bool Parada() { return ParadaSolicitada; }

enum class Fin { Completo, Parada, Abandonado, Reinicio };

// Why a sweep is started again, for the message when the restarts run out.
enum class Motivo { Ninguno, PuntosPerdidos, Plazo };

// What one sweep of a call knows: its controller axis, the banner text and the point counter.
struct Barrido {
  int eje = 0;          // controller (drive) axis 1..6
  std::string banner;   // the status box when the call began
  int puntos = 0;       // points measured by this start of the sweep
  double finDrive = 0;  // the register run's end, drive value
  Motivo motivo = Motivo::Ninguno;
  // The part of the sweep being set up: its start and end, and whether it is the first and the
  // last (a sweep of a turn or more of a freely turning axis is made in parts).
  double inicio = 0, fin = 0;
  bool primerTramo = true, ultimoTramo = true;
  // What the part's motion takes at its speeds, from where the axis stands to the sweep's end (its
  // wait is given that, with a margin, if it is more than PlazoBarrido), and where it leaves the
  // axis of a controller, as the controller takes it.
  double segundos = 0;
  double finControlador = 0;
};

// ---- The run's way out of a failed sweep

// A failed exchange: the bus message with what failed, the run abandoned, the plot unloaded.
Fin ErrorDeBus(const std::string& detalle) {
  AbandonaAdquisicion(std::string(kMensajeBusBarrido) + (detalle.empty() ? "" : text::kCrLf + detalle));
  DescargaGraficosResultados();
  return Fin::Abandonado;
}

Fin ErrorGPIB() { return ErrorDeBus(TextoEstadoGPIB(ibsta, iberr)); }

// A stage that abandoned the run with its own message: the plot goes too.
Fin Abandonado() {
  DescargaGraficosResultados();
  return Fin::Abandonado;
}

Fin ErrorCAN(std::int32_t resultado, const std::string& que) {
  std::string detalle;
  if (resultado == 128) detalle = "El accionamiento rechaza " + que + text::kCrLf;
  else TextoEstadoCAN(resultado, detalle);
  return ErrorDeBus(detalle);
}

// Too few points on the run's first sweep: the box, and the run is abandoned saying why
// (BarridoInicialRapido), so that the main window gives the operator the definition to lower the
// speed or the points once the run has ended.
Fin VelocidadExcesiva() {
  using text::kCrLf;
  PrimerBarridoPendiente = false;
  forms::MsgBox("Sweep speed is to high." + kCrLf + "Please change sweep speed value for a lower one " + kCrLf +
                    "or reduce the measurement points and" + kCrLf + " restart the acquisition",
                forms::vbCritical, "WARNING");
  DescargaGraficosResultados();
  PonTextoVesk("");
  PonTiemposAdquisicion("", "");
  PonTextoConect("");
  BarridoInicialRapido = true;
  AdquisicionAbortada = true;
  return Fin::Abandonado;
}

// ---- The analyzer

bool EscribeAnalizador(const std::string& comando) {
  ibwrt(DispositivoAnalizador, comando);
  if ((ibsta & gpib::kErr) == 0) return true;
  const std::string estado = TextoEstadoGPIB(ibsta, iberr);
  if (!AnalizadorNoContesta()) AbandonaAdquisicion(kMensajeAnalizador + text::kCrLf + estado);
  return false;
}

// A serial poll of the analyzer that failed: one that timed out, and again, is an analyzer that
// does not answer; any other failure the bus's.
Fin SondeoFallido() {
  const std::string estado = TextoEstadoGPIB(ibsta, iberr);
  if (AnalizadorNoContesta()) return Abandonado();
  return ErrorDeBus(estado);
}

// Whether the analyzer measures this sweep as one single sweep that trigger pulses step point by
// point and that sets bit 4 of its status byte, "single sweep complete", once it holds every
// point: the 8530's every sweep, the 8510's CW or LF sweep (as long as its trace, by the
// definition's rules). The 8510 measures each point of a multifrequency sweep on its own command
// instead, over the run's frequency list, and sweeps on continually meanwhile.
bool BarridoSimpleHp() {
  using corvane::config::Analizador;
  return ModeloAnalizador == Analizador::HP8530 || (ModeloAnalizador == Analizador::HP8510 && !ModoMultifrecuencia());
}

bool ArmaAnalizador() {
  std::vector<std::string> c;
  if (ModeloAnalizador == corvane::config::Analizador::ZVA) c = {"init:cont off", "*cls", "init", "*opc"};
  // The "single sweep complete" bit, which tells whether the sweep took every point, is cleared
  // first: it stays set from the sweep before until CLES clears it.
  else if (BarridoSimpleHp()) c = {"CLES;", "SING"};
  else if (ModeloAnalizador == corvane::config::Analizador::HP8510) c = {"CONT"};
  else if (ModeloAnalizador == corvane::config::Analizador::PNA) {
    c = {"*CLS", "*OPC"};
    if (ModoMultifrecuencia()) c.push_back("SYST:FIFO:DATA:CLEAR");
  }
  for (const std::string& comando : c)
    if (!EscribeAnalizador(comando)) return false;
  return true;
}

// One measurement of every frequency at a point the controller reported (multifrequency run on a
// GPIB controller): the analyzer triggered, then its completion awaited, for at most
// kEsperaPuntoAnalizador seconds. The 8510 and 8530 say it is complete by bit 4 of the status byte
// ("single sweep complete") alone: a byte without it, whatever else it holds (nothing at all, when
// the analyzer awaits trigger pulses that never come), is a measurement not yet made, and its
// trace holds nothing measured.
Fin MidePuntoAnalizador(int punto) {
  const float inicio = corvane::TheClock().Timer();
  auto plazoAgotado = [&] {
    if (corvane::TheClock().TimerSince(inicio) <= kEsperaPuntoAnalizador) return false;
    AbandonaAdquisicion(kMensajeAnalizador + text::kCrLf + "El analizador no termina la medida del punto " +
                        std::to_string(punto) + text::kCrLf);
    return true;
  };
  if (ModeloAnalizador == corvane::config::Analizador::HP8510 || ModeloAnalizador == corvane::config::Analizador::HP8530) {
    if (!EscribeAnalizador("CLES;") || !EscribeAnalizador("SING;")) return Abandonado();
    for (;;) {
      int estado = 0;
      ibrsp(DispositivoAnalizador, estado);
      if ((ibsta & gpib::kErr) != 0) return SondeoFallido();
      if ((estado & 16) != 0) return Fin::Completo;
      corvane::DoEvents();
      if (Parada()) return Fin::Parada;
      if (plazoAgotado()) return Abandonado();
    }
  }
  if (!EscribeAnalizador("*CLS") || !EscribeAnalizador("INIT:IMM") || !EscribeAnalizador("*OPC?"))
    return Abandonado();
  for (;;) {
    // The reply, "+1" once the measurement is done, read in a field of two characters and on to its
    // end; a read that fails is asked again.
    std::string respuesta;
    if (LeeRespuestaGPIB(DispositivoAnalizador, 2, respuesta)) {
      const std::optional<long> completo = text::ParseReplyWhole(respuesta);
      if (!completo) {
        RechazaRespuesta(NombreAnalizadorRun(), "*OPC?", respuesta, "a number (+1 once its operations are complete)");
        return Abandonado();
      }
      if (*completo == 1) return Fin::Completo;
    } else if (AnalizadorNoContesta()) {
      return Abandonado();
    }
    corvane::DoEvents();
    if (Parada()) return Fin::Parada;
    if (plazoAgotado()) return Abandonado();
    if (!EscribeAnalizador("*OPC?")) return Abandonado();
  }
}

// ---- The point count

// c points were measured: complete, the first sweep's abort, or a restart after lost points. On
// a CAN axis in a CW or LF run the count must be exact (`exacta`).
Fin CompruebaPuntos(Barrido& b, int c, bool exacta) {
  if (ModeloAnalizador == corvane::config::Analizador::Ninguno)
    return Fin::Completo;
  if (PasoActual == 1 && PrimerBarridoPendiente && c < PuntosBarrido) return VelocidadExcesiva();
  if (exacta ? c == PuntosBarrido : c >= PuntosBarrido) return Fin::Completo;
  PonTextoConect("Se han perdido puntos durante el barrido" + text::kCrLf + "Se reinició la adquisición en el barrido: " +
                 std::to_string(PasoActual));
  b.motivo = Motivo::PuntosPerdidos;
  return Fin::Reinicio;
}

// The samples of one point (every frequency) into the store.
void GuardaPunto(int punto, int frecuencia, std::int16_t pol, const std::string& muestra) {
  int a = 0, c = 0;
  IndicesMuestra(punto, PasoActual, a, c);
  if (MuestrasAdquisicion.DentroDeLimites(a, c, frecuencia, pol)) MuestrasAdquisicion.Pon(a, c, frecuencia, pol, muestra);
}

// ---- GPIB controllers (ORBIT, JAR)

bool EscribeControladorBarrido(const std::string& comando) {
  ibwrt(DispositivoControlador, comando);
  return (ibsta & gpib::kErr) == 0;
}

// A pause of the set-up; false when STOP came meanwhile.
bool Pausa(float segundos) {
  EsperaSegundos(segundos);
  return !Parada();
}

Fin PreparaGPIB(Barrido& b) {
  double inicio = b.inicio, fin = b.fin;
  // The controllers take a rotary axis's angles from 0 to 360.
  if (!corvane::acqdef::EjeLineal(BarridoAdq.eje)) {
    if (inicio < 0) inicio += 360;
    if (fin < 0) fin += 360;
  }
  using corvane::config::OrdenControlador;
  std::string S, E, I, V;
  for (auto [orden, valor, campo] : {std::tuple{OrdenControlador::InicioBarrido, inicio, &S},
                                     std::tuple{OrdenControlador::FinBarrido, fin, &E},
                                     std::tuple{OrdenControlador::Incremento, BarridoAdq.incremento.valor, &I},
                                     std::tuple{OrdenControlador::Velocidad, BarridoAdq.velBarrido.valor, &V}}) {
    const std::optional<std::string> argumento = corvane::config::ArgumentoOrden(orden, valor);
    if (!argumento) return ErrorDeBus("Valor no admitido por el controlador: " + text::FormatDecimal(valor) + text::kCrLf);
    *campo = *argumento;
  }
  const std::string n = std::to_string(b.eje);
  if (EjeLimitadoAdq(b.eje)) {
    float destino = static_cast<float>(b.inicio);
    MueveEje(b.eje, destino, BarridoAdq.velPos.valor);
    if (AdquisicionAbortada) return Abandonado();
    if (Parada()) return Fin::Parada;
  }
  // The controller takes the axis forwards ("Daf<") from where it stands to the start, and then
  // along the sweep, at the sweep speed.
  b.finControlador = fin;
  b.segundos = SegundosMovimiento(DistanciaDesdeLugar(b.eje, inicio, 'f') + std::fabs(b.fin - b.inicio),
                                  VelocidadPlenaEje(b.eje), BarridoAdq.velBarrido.valor);
  LugarEjes[static_cast<std::size_t>(b.eje - 1)].reset();
  std::vector<std::pair<std::string, float>> ordenes;  // command, pause after it
  if (TipoPosicionador == corvane::config::Controlador::ORBIT) {
    if (!Pausa(1)) return Fin::Parada;
    ordenes = {{"HL<Aa" + n + "<Ae0<J00001<", 0.1f},
               {"Daf<", 0.1f},
               {"Pas" + S + "<Pab" + E + "<", 0.1f},
               {"I" + I + "<Va" + V + "<MR<H", 0.1f},
               {"G", 0}};
  } else {
    ibclr(DispositivoControlador);
    if (!Pausa(0.3f)) return Fin::Parada;
    for (const std::string& c : {std::string("H<"), std::string("L<"), std::string("Daf<"), "Aa" + n + "<",
                                 "Pas" + S + "<", "Pab" + E + "<", "I" + I + "<", "Va" + V + "<", std::string("MR<"),
                                 std::string("H<"), std::string("G<")})
      ordenes.push_back({c, 0});
  }
  for (const auto& [comando, pausa] : ordenes) {
    // STOP during the set-up: the controller has been halted, the start never follows.
    if (Parada()) return Fin::Parada;
    if (!EscribeControladorBarrido(comando)) return ErrorGPIB();
    if (pausa > 0 && !Pausa(pausa)) return Fin::Parada;
  }
  return Fin::Completo;
}

float PlazoBarrido() {
  return PasoActual == 1 ? kTiempoPrimerBarrido : TiempoBarrido + kMargenBarrido;
}

Fin EsperaGPIB(Barrido& b, std::int16_t pol) {
  const double t0 = corvane::TheClock().Now();
  const double plazo = PlazoMovimiento(b.segundos, PlazoBarrido());
  for (;;) {
    corvane::DoEvents();
    if (Parada()) return Fin::Parada;
    int s = 0;
    ibrsp(DispositivoControlador, s);
    if ((ibsta & (gpib::kTimo | gpib::kErr)) != 0) return ErrorGPIB();
    if (corvane::TheClock().Now() - t0 > plazo) {
      // The controller is cleared, checked and halted; the sweep starts again.
      ibclr(DispositivoControlador);
      ibonl(DispositivoControlador, 0);
      DispositivoControlador = -1;
      if (!CompruebaPosicionador()) return Abandonado();
      if (!EscribeControladorBarrido("H<")) return ErrorGPIB();
      b.motivo = Motivo::Plazo;
      return Fin::Reinicio;
    }
    if (s == 88) {
      LugarEjes[static_cast<std::size_t>(b.eje - 1)] = b.finControlador;
      return b.ultimoTramo ? CompruebaPuntos(b, b.puntos, false) : Fin::Completo;
    }
    if (s != 220 && s != 92) continue;

    // A point reached.
    const bool multi = ModoMultifrecuencia();
    if (multi) {
      Fin f = MidePuntoAnalizador(b.puntos + 1);
      if (f != Fin::Completo) return f;
    }
    ++b.puntos;
    MuestraPosicionEje(b.eje, BarridoAdq.inicio.valor + (b.puntos - 1) * BarridoAdq.incremento.valor);
    if (multi) {
      std::vector<std::string> tabla;
      LeeTrazaAnalizador(1, tabla);
      if (AdquisicionAbortada) return Abandonado();
      if (ErrorPuntos) return CompruebaPuntos(b, b.puntos - 1, false);
      const int nf = NumeroFrecuenciasAdq();
      for (int k = 1; k <= nf && static_cast<std::size_t>(k) < tabla.size(); ++k)
        GuardaPunto(b.puntos, k, pol, tabla[static_cast<std::size_t>(k)]);
    }
    corvane::DoEvents();
    PonTextoVesk(b.banner + kTabBarrido + kTabBarrido + "Punto " + std::to_string(b.puntos) + text::kCrLf);
    corvane::DoEvents();
  }
}

// ---- LENZE drives (CAN)

struct EscrituraCAN {
  int eje;
  // A drive-code write (format 2, channel 1) and its 0.3 s; false after the bus error path or STOP.
  Fin Codigo(int codigo, int subindice, double valor, const std::string& que) const {
    std::int32_t r = 0;
    EscribeCodigoDrive(static_cast<std::int16_t>(eje), 1, static_cast<std::int16_t>(codigo),
                       static_cast<std::int16_t>(subindice), valor, 2, r);
    if (r != 0) return ErrorCAN(r, que);
    return Pausa(0.3f) ? Fin::Completo : Fin::Parada;
  }
  Fin Control(int control, bool conPausa) const {
    ControlEje[static_cast<std::size_t>(eje - 1)] = static_cast<std::int16_t>(control);
    std::int32_t r = 0;
    EnviaControlEje(static_cast<std::int16_t>(eje), {static_cast<std::uint8_t>(control), 0, 0, 0, 0, 0, 0, 0}, r);
    if (r != 0) return ErrorCAN(r, "el byte de control " + std::to_string(control));
    if (!conPausa) return Fin::Completo;
    return Pausa(0.3f) ? Fin::Completo : Fin::Parada;
  }
};

// An axis value as the drive takes it for this axis's kind of motion. A limited rotary axis takes
// it on the travel the run's set-up wrote (as its moves do), so that a sweep keeps its direction
// and its span there, a whole turn included: its end is then placed from its start.
double AjustaValorEje(double x, int eje) {
  const std::size_t i = static_cast<std::size_t>(eje - 1);
  const std::string& tipo = TipoEjeMovimiento[i];
  if (tipo == "rotativo_limitado" && LimiteIdaDrive[i] != LimiteRetDrive[i])
    return corvane::config::EnRecorrido(x, LimiteRetDrive[i] / 10000);
  if (ControladoresActuales[i].tipo == corvane::config::TipoEje::Rotativo && x < 0) x += 360;
  if (tipo == "rotativo_limitado" && x > 180) x -= 360;
  if (tipo == "rotativo_nolimitado" && x == 360) x = 0;
  return x;
}

// Whether the drive axis holds a limited rotary axis's travel (and takes its sweeps on it).
bool EnSuRecorrido(int eje) {
  const std::size_t i = static_cast<std::size_t>(eje - 1);
  return TipoEjeMovimiento[i] == "rotativo_limitado" && LimiteIdaDrive[i] != LimiteRetDrive[i];
}

#define SIGUE(expresion)                    \
  do {                                      \
    Fin f_ = (expresion);                   \
    if (f_ != Fin::Completo) return f_;     \
  } while (false)

Fin PreparaCAN(Barrido& b) {
  const int a = b.eje;
  const std::size_t i = static_cast<std::size_t>(a - 1);
  const std::string& tipo = TipoEjeMovimiento[i];
  const EscrituraCAN drive{a};
  const bool limitado = tipo == "rotativo_limitado" || tipo == "lineal_limitado";

  const double s = AjustaValorEje(b.inicio, a);
  const double S = ValorDrive(s);
  // The lower end of a limited axis's travel, which the first move of the sweep stays within.
  std::optional<double> inferior;
  if (limitado) inferior = LimiteRetDrive[i] / 10000;
  float previa = static_cast<float>(PrePosicionBarrido(s, inferior));
  MueveEje(a, previa, SaltoAdq.velPos.valor);
  if (AdquisicionAbortada) return Abandonado();
  if (!Pausa(0.3f)) return Fin::Parada;

  // A sweep on the travel of a limited rotary axis ends as far from its start as the definition
  // says; any other ends where its end value lies on the axis.
  const double E = EnSuRecorrido(a) ? S + ValorDrive(b.fin - b.inicio) : ValorDrive(AjustaValorEje(b.fin, a));
  const double I = ValorDrive(BarridoAdq.incremento.valor);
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
  const double w = velMax * 6 * BarridoAdq.velBarrido.valor / 100;
  const double r = limitado ? (ArranqueEnRecorrido(a, S, E, w, LimiteRetDrive[i], LimiteIdaDrive[i]) - S) / 10000
                            : CalculaDistanciaArranque(a, S, E, w, 0, 0);
  if (!CompruebaDistanciaArranque(w, r, S)) {
    AdquisicionAbortada = true;
    return Abandonado();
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
  const double velocidadPlena = VelocidadPlenaEje(a);
  b.segundos = SegundosMovimiento(DistanciaGiro(previa, arranque / 10000, 'd', libre), velocidadPlena, BarridoAdq.velPos.valor) +
               SegundosMovimiento(DistanciaGiro(arranque / 10000, E / 10000, 'f', libre), velocidadPlena,
                                  BarridoAdq.velBarrido.valor);

  SIGUE(drive.Codigo(4701, (a - 1) * 3 + 2, arranque, "la posicion de arranque"));
  SIGUE(drive.Codigo(4701, (a - 1) * 3 + 3, E, "el fin del registro"));
  // Speeds in drive values per second, as the moves write them.
  SIGUE(drive.Codigo(4702, (a - 1) * 3 + 2, ValorDrive(velMax * 6 * BarridoAdq.velPos.valor / 100),
                     "la velocidad de posicionado"));
  SIGUE(drive.Codigo(4702, (a - 1) * 3 + 3, ValorDrive(w), "la velocidad del registro"));

  PalabraEstadoEje[i] = 0;
  SIGUE(drive.Control(4, true));
  if (Parada()) return Fin::Parada;
  SIGUE(drive.Control(76, false));

  MarcaEjeEnMovimiento(a, true);
  double valor = 0;
  std::int32_t resultado = 0;
  LeeCodigoDrive(static_cast<std::int16_t>(a), 1, 2575, 0, valor, 2, resultado);
  if (resultado == 0) MuestraPosicionEje(a, valor / 10000);
  return Fin::Completo;
}

// The adapter closed, opened again and the bus checked, after a sweep that did not end in time.
Fin RecuperaCAN(Barrido& b) {
  CAN_Close();
  BusCANAbierto = 0;
  std::int32_t estado = 0;
  AbreBusCAN(0, estado);
  if (estado != 0) {
    std::string detalle;
    TextoEstadoCAN(estado, detalle);
    return ErrorDeBus(detalle);
  }
  if (!CompruebaPosicionador()) return Abandonado();
  b.motivo = Motivo::Plazo;
  return Fin::Reinicio;
}

Fin EsperaCAN(Barrido& b) {
  const int a = b.eje;
  const std::size_t i = static_cast<std::size_t>(a - 1);
  const double t0 = corvane::TheClock().Now();
  const double plazo = PlazoMovimiento(b.segundos, PlazoBarrido());
  float ultimaRespuesta = corvane::TheClock().Timer();
  for (;;) {
    corvane::DoEvents();
    if (Parada()) return Fin::Parada;
    const corvane::Clock& reloj = corvane::TheClock();
    if (reloj.Now() - t0 > plazo || reloj.TimerSince(ultimaRespuesta) > kSilencioDrive) return RecuperaCAN(b);
    // A status frame moves the timer by less than the second the read may wait for it.
    const float antes = corvane::TheClock().Timer();
    LeeEstadoEje(static_cast<std::int16_t>(a));
    if (corvane::TheClock().TimerSince(antes) < 1.0f) ultimaRespuesta = corvane::TheClock().Timer();
    if (EstadoEjes[i][2] != 0 && DentroDeVentana(a, PosicionEjes[i], b.finDrive)) {
      EsperaSegundos(0.2f);
      return Fin::Completo;
    }
  }
}

Fin TerminaCAN(Barrido& b, std::int16_t pol) {
  const int a = b.eje;
  if (!ModoMultifrecuencia()) {
    LeeEstadoEje(static_cast<std::int16_t>(a));
    const int c = static_cast<int>(ContadorEjes[static_cast<std::size_t>(a - 1)]);
    return CompruebaPuntos(b, c, true);
  }
  std::vector<std::string> tabla;
  LeeBarridosAnalizador(tabla);
  if (AdquisicionAbortada) return Abandonado();
  if (ErrorPuntos) return CompruebaPuntos(b, 0, false);
  const int nf = NumeroFrecuenciasAdq();
  for (int k = 1; k <= nf; ++k)
    for (int j = 1; j <= PuntosBarrido; ++j) {
      const std::size_t at = static_cast<std::size_t>((j - 1) * nf + k);
      if (at < tabla.size()) GuardaPunto(j, k, pol, tabla[at]);
    }
  return Fin::Completo;
}

// ---- One start of the sweep

// Whether the sweep's axis turns freely for the positioner: its start and end are then angles of
// one turn, and a sweep of a turn or more cannot be set up as one (its start and end would be one
// place). The controllers take every rotary axis's start and end so; a LENZE drive an unlimited
// rotary axis, while it holds a limited one's travel straight.
bool GiraLibre(int eje) {
  if (TipoPosicionador == corvane::config::Controlador::ORBIT || TipoPosicionador == corvane::config::Controlador::JAR)
    return !corvane::acqdef::EjeLineal(BarridoAdq.eje);
  return TipoEjeMovimiento[static_cast<std::size_t>(eje - 1)] == "rotativo_nolimitado";
}

Fin Mide(Barrido& b, std::int16_t pol) {
  const bool gpib =
      TipoPosicionador == corvane::config::Controlador::ORBIT || TipoPosicionador == corvane::config::Controlador::JAR;
  const std::vector<TramoBarrido> tramos =
      TramosBarrido(BarridoAdq.inicio.valor, BarridoAdq.fin.valor, BarridoAdq.incremento.valor, GiraLibre(b.eje));
  for (std::size_t k = 0; k < tramos.size(); ++k) {
    b.inicio = tramos[k].inicio;
    b.fin = tramos[k].fin;
    b.primerTramo = k == 0;
    b.ultimoTramo = k + 1 == tramos.size();
    if (gpib) {
      SIGUE(PreparaGPIB(b));
      const Fin fin = EsperaGPIB(b, pol);
      if (b.ultimoTramo || fin != Fin::Completo) return fin;
      continue;
    }
    SIGUE(PreparaCAN(b));
    const Fin fin = EsperaCAN(b);
    // The axis label goes back to black however the wait ended.
    MarcaEjeEnMovimiento(b.eje, false);
    if (fin != Fin::Completo) return fin;
    if (b.ultimoTramo) return TerminaCAN(b, pol);
  }
  return Fin::Completo;
}

// Whether the analyzer measured every point of a CW or LF sweep. The axis counts the trigger pulses
// it gave; an analyzer that was still busy with a point when the next pulse came missed it, and
// its trace then holds fewer measured points than the sweep, the rest never measured. The
// analyzer says whether its triggered sweep is whole: a PNA or ZVA armed with "*OPC" sets bit 0 of
// its event status register, the 8530 and the 8510 armed with "SING" bit 4 ("single sweep
// complete") of the status byte its serial poll gives, once the sweep has every point. Neither
// counts the pulses it took: the bit is all they say. Until kEsperaFinAnalizador has passed it is
// asked again; a sweep still short then lost points.
Fin CompruebaBarridoAnalizador(Barrido& b) {
  using corvane::config::Analizador;
  const bool scpi = ModeloAnalizador == Analizador::PNA || ModeloAnalizador == Analizador::ZVA;
  if (!scpi && !BarridoSimpleHp()) return Fin::Completo;
  const float inicio = corvane::TheClock().Timer();
  for (;;) {
    if (scpi) {
      if (!EscribeAnalizador("*ESR?")) return Abandonado();
      std::string respuesta;
      if (LeeRespuestaGPIB(DispositivoAnalizador, 10, respuesta)) {
        const std::optional<long> registro = text::ParseReplyWhole(respuesta);
        if (!registro || *registro < 0 || *registro > 255) {
          RechazaRespuesta(NombreAnalizadorRun(), "*ESR?", respuesta, "its event status register, a number from 0 to 255");
          return Abandonado();
        }
        if ((*registro & 1) != 0) return Fin::Completo;
      } else if (AnalizadorNoContesta()) {
        return Abandonado();
      }
    } else {
      int estado = 0;
      ibrsp(DispositivoAnalizador, estado);
      if ((ibsta & (gpib::kErr | gpib::kTimo)) != 0) return SondeoFallido();
      if ((estado & 16) != 0) return Fin::Completo;
    }
    if (corvane::TheClock().TimerSince(inicio) > kEsperaFinAnalizador) return CompruebaPuntos(b, 0, false);
    EsperaSegundos(0.05f);
    if (Parada()) return Fin::Parada;
  }
}

Fin UnBarrido(Barrido& b, std::int16_t pol) {
  b.puntos = 0;
  TrazaBarrido.assign(1, std::string());
  if (!ArmaAnalizador()) return Abandonado();
  SIGUE(Mide(b, pol));
  if (ModoMultifrecuencia()) return Fin::Completo;
  // The axis passed every point; the analyzer may still have missed triggers that came too fast.
  SIGUE(CompruebaBarridoAnalizador(b));
  ErrorPuntos = false;
  LeeTrazaAnalizador(1, TrazaBarrido);
  if (AdquisicionAbortada) return Abandonado();
  if (ErrorPuntos) return CompruebaPuntos(b, 0, false);
  return Fin::Completo;
}

}  // namespace

std::vector<TramoBarrido> TramosBarrido(double inicio, double fin, double incremento, bool giraLibre) {
  // In whole hundredths, as the definition holds its values.
  const long desde = std::lround(inicio * 100), paso = std::lround(incremento * 100);
  const long hasta = std::lround(fin * 100);
  const long puntos = paso > 0 && hasta >= desde ? (hasta - desde) / paso + 1 : 1;
  const long recorrido = (puntos - 1) * paso;
  if (!giraLibre || recorrido < 36000) return {{inicio, fin, static_cast<int>(puntos)}};
  const long partes = recorrido / 36000 + 1;
  std::vector<TramoBarrido> tramos;
  long primero = 0;
  for (long k = 0; k < partes; ++k) {
    const long n = puntos / partes + (k < puntos % partes ? 1 : 0);
    tramos.push_back({static_cast<double>(desde + primero * paso) / 100, static_cast<double>(desde + (primero + n - 1) * paso) / 100,
                      static_cast<int>(n)});
    primero += n;
  }
  return tramos;
}

void LanzaBarrido(std::int16_t pol) {
  using text::kCrLf;
  Barrido b;
  b.banner = TextoVesk();
  if (BarridoAdq.programador < 1 || BarridoAdq.programador > 6) {
    ErrorDeBus("Eje de barrido no valido: " + std::to_string(BarridoAdq.programador) + kCrLf);
    return;
  }
  b.eje = BarridoAdq.programador;
  for (int reinicios = 0;; ++reinicios) {
    if (AdquisicionAbortada) return;
    if (reinicios > kReiniciosBarrido) {
      const std::string motivo =
          b.motivo == Motivo::PuntosPerdidos
              ? "Points were lost in every sweep of step " + std::to_string(PasoActual) + " (" +
                    std::to_string(reinicios) + " sweeps)." + kCrLf +
                    "Please change sweep speed value for a lower one or reduce the measurement points."
              : "The sweep of step " + std::to_string(PasoActual) + " did not end within its time " +
                    std::to_string(reinicios) + " times.";
      AbandonaAdquisicion(motivo + kCrLf + "The acquisition has been stopped; the trace file keeps what was measured.");
      Abandonado();
      return;
    }
    if (UnBarrido(b, pol) != Fin::Reinicio) return;
  }
}

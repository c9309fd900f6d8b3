#include "acquisition/VeskPosicionador.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "acqdef/OrigenEjes.h"
#include "acquisition/VeskAnalizador.h"
#include "acquisition/VeskEquipos.h"
#include "acquisition/VeskVariablesCom.h"
#include "config/Configuracion.h"
#include "config/ModelosPosicionador.h"
#include "platform/clock/clock.h"
#include "platform/error/vberror.h"
#include "platform/gpib/gpib.h"
#include "platform/text/vbtext.h"
#include "positioner/ParametrosEje.h"
#include "positioner/VeskCanBus.h"
#include "base/Funciones.h"
#include "base/Procedimientos.h"
#include "base/VeskFunciones.h"

namespace gpib = corvane::gpib;
namespace text = corvane::text;

namespace {

// A failed exchange of a move: the run is abandoned with the bus message and what went wrong.
void FallaMovimiento(const std::string& detalle) { AbandonaAdquisicion(kMensajeBusGPIB + text::kCrLf + detalle); }

// A write to the controller, checked for the error bit.
bool EscribeControlador(const std::string& comando) {
  ibwrt(DispositivoControlador, comando);
  if ((ibsta & gpib::kErr) == 0) return true;
  FallaMovimiento(TextoEstadoGPIB(ibsta, iberr));
  return false;
}

// The status of a poll or a read: a time-out or any other failure ends the move.
bool SinTiempoAgotado() {
  if ((ibsta & (gpib::kTimo | gpib::kErr)) == 0) return true;
  FallaMovimiento(TextoEstadoGPIB(ibsta, iberr));
  return false;
}

enum class FinMovimiento { Llegada, Parada, Reinicio, Fallo };

// Waits for the end of a controller's motion (status byte 88) for `plazo` seconds.
FinMovimiento EsperaFinMovimientoGPIB(double plazo) {
  const double inicio = corvane::TheClock().Now();
  for (;;) {
    corvane::DoEvents();
    if (ParadaSolicitada) return FinMovimiento::Parada;
    if (corvane::TheClock().Now() - inicio > plazo) return FinMovimiento::Reinicio;
    int estado = 0;
    ibrsp(DispositivoControlador, estado);
    if (!SinTiempoAgotado()) return FinMovimiento::Fallo;
    if (estado == 88) return FinMovimiento::Llegada;
  }
}

// The ORBIT's preamble, position query and move command; false when the move failed. `distancia`
// is how far the axis has to go from where it says it stands, the way it is sent.
bool OrdenORBIT(int eje, float destino, const std::string& T, const std::string& V, int& consultas, double& distancia) {
  const std::string n = std::to_string(eje);
  EsperaSegundos(1);
  ibclr(DispositivoControlador);
  EsperaSegundos(0.1f);
  for (const char* c : {"H", "L", "MT"}) {
    if (!EscribeControlador(c)) return false;
    EsperaSegundos(0.1f);
  }
  if (!EscribeControlador("Aa" + n + "<Ae0<")) return false;
  EsperaSegundos(0.1f);

  double actual = 0;
  for (;;) {
    ++consultas;
    if (!EscribeControlador(ProtocoloControladorGPIB::kPosicion)) return false;
    EsperaSegundos(0.1f);
    std::string respuesta(11, ' ');
    ibrd(DispositivoControlador, respuesta);
    if ((ibsta & gpib::kErr) != 0) return FallaMovimiento(TextoEstadoGPIB(ibsta, iberr)), false;
    EsperaSegundos(0.1f);
    ibclr(DispositivoControlador);
    if ((ibsta & gpib::kErr) != 0) return FallaMovimiento(TextoEstadoGPIB(ibsta, iberr)), false;
    EsperaSegundos(0.1f);
    int estado = 0;
    ibrsp(DispositivoControlador, estado);
    std::optional<double> posicion;
    if (!LeePosicionORBIT(respuesta, posicion)) {
      RechazaRespuesta("ORBIT controller", ProtocoloControladorGPIB::kPosicion, respuesta,
                       "\"O\" and the position in thousandths in its last six characters");
      return false;
    }
    if (posicion) {
      actual = *posicion;
      break;
    }
    if (consultas >= kConsultasPosicionORBIT) {
      FallaMovimiento("Respuesta de posicion no valida del controlador: \"" + text::QuoteForBox(text::RTrim(respuesta)) + "\"" + text::kCrLf);
      return false;
    }
  }

  if (!EscribeControlador("Pat" + T + "<")) return false;
  EsperaSegundos(0.1f);
  std::string sentido;
  // The direction of a limited axis: LIMITAR of the slot the limits give this controller axis,
  // the one its set-up gave travel limits by.
  const bool limitado = EjeLimitadoAdq(eje);
  if (!limitado) {
    sentido = "Dad<";
  } else if (RetornoBarrido) {
    sentido = "Dar<";
    RetornoBarrido = false;
  } else if (destino >= 180) {
    sentido = destino > actual ? "Dar<" : "Daf<";
  } else {
    sentido = destino > actual ? "Daf<" : "Dar<";
  }
  distancia = DistanciaGiro(actual, destino, sentido[2], !EjeLineal(eje));
  if (!EscribeControlador(sentido)) return false;
  EsperaSegundos(0.1f);
  if (!EscribeControlador("Va" + V + "<")) return false;
  EsperaSegundos(0.1f);
  if (!EscribeControlador("H")) return false;
  EsperaSegundos(0.1f);
  return EscribeControlador("G");
}

enum class Orden { Enviada, Parada, Fallo };

// The JAR's preamble, its confirmation of the axis and the move command.
Orden OrdenJAR(int eje, const std::string& T, const std::string& V) {
  const std::string n = std::to_string(eje);
  for (int selecciones = 0;; ++selecciones) {
    corvane::DoEvents();
    if (ParadaSolicitada) return Orden::Parada;
    ibclr(DispositivoControlador);
    for (const std::string& c : {std::string("H<"), std::string("L<"), std::string("MT<"), "Aa" + n + "<"})
      if (!EscribeControlador(c)) return Orden::Fallo;
    float inicio = corvane::TheClock().Timer();
    // The JAR confirms the selection with a status byte; a controller that keeps silent is opened
    // anew on every round after 5 s, and given up after kEsperaConfirmacionJAR.
    for (;;) {
      corvane::DoEvents();
      if (ParadaSolicitada) return Orden::Parada;
      float t = corvane::TheClock().TimerSince(inicio);
      if (t > kEsperaConfirmacionJAR) {
        FallaMovimiento("El controlador no confirma el eje " + n + text::kCrLf);
        return Orden::Fallo;
      }
      if (t > 5) {
        ibonl(DispositivoControlador, 0);
        EsperaSegundos(0.1f);
        DispositivoControlador = static_cast<std::int16_t>(AbreDispositivoGPIB(DireccionControlador));
        EsperaSegundos(0.7f);
        ibclr(DispositivoControlador);
      }
      int estado = 0;
      ibrsp(DispositivoControlador, estado);
      if (!SinTiempoAgotado()) return Orden::Fallo;
      EsperaSegundos(0.3f);
      if (estado != 0) break;
    }
    if (!EscribeControlador("S<")) return Orden::Fallo;
    LineaFichero = "    ";
    if (!EscribeControlador("Aa<")) return Orden::Fallo;
    ibrd(DispositivoControlador, LineaFichero);
    if (!SinTiempoAgotado()) return Orden::Fallo;
    // The fourth character of the reply is the axis the JAR has selected.
    const char seleccionado = LineaFichero.size() >= 4 ? LineaFichero[3] : ' ';
    if (seleccionado < '1' || seleccionado > '6') {
      RechazaRespuesta("JAR controller", "Aa<", LineaFichero, "the selected axis (1 to 6) as its fourth character");
      return Orden::Fallo;
    }
    if (seleccionado - '0' == eje) break;
    if (selecciones + 1 >= kSeleccionesJAR) {
      FallaMovimiento("El controlador responde por otro eje: \"" + text::QuoteForBox(LineaFichero) +
                      "\", se esperaba el eje " + n + text::kCrLf);
      return Orden::Fallo;
    }
  }
  for (const std::string& c : {std::string("L<"), "Pat" + T + "<", std::string("Dad<"), "Va" + V + "<", std::string("G")})
    if (!EscribeControlador(c)) return Orden::Fallo;
  return Orden::Enviada;
}

// ---- LENZE drives

void ColorEtiquetaEje(int n, long color) {
  if (VistaPrincipal.colorEje) VistaPrincipal.colorEje(n - 1, color);
}

// A failed exchange with a drive: the bus message and what the drive or the adapter said.
void FallaCAN(std::int32_t resultado, const std::string& que) {
  std::string detalle;
  if (resultado == 128) detalle = "El accionamiento rechaza " + que + text::kCrLf;
  else TextoEstadoCAN(resultado, detalle);
  FallaMovimiento(detalle);
}

bool EscribeDrive(int n, int codigo, int subindice, double valor, const char* que) {
  std::int32_t resultado = 0;
  EscribeCodigoDrive(static_cast<std::int16_t>(n), 1, static_cast<std::int16_t>(codigo),
                     static_cast<std::int16_t>(subindice), valor, 2, resultado);
  EsperaSegundos(0.1f);
  if (resultado == 0) return true;
  FallaCAN(resultado, que);
  return false;
}

bool EnviaControlDrive(int n, int control) {
  std::int32_t resultado = EnviaControl(n, control);
  if (resultado == 0) return true;
  FallaCAN(resultado, "el byte de control " + std::to_string(control));
  return false;
}

void MuestraPosicionDrive(int n) {
  double valor = 0;
  std::int32_t resultado = 0;
  LeeCodigoDrive(static_cast<std::int16_t>(n), 1, 2575, 0, valor, 2, resultado);
  MuestraPosicionEje(n, valor / 10000);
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

void MueveEjeCAN(int n, float& destinoLlamador, double velocidad) {
  const std::size_t i = static_cast<std::size_t>(n - 1);
  const bool rotativo = !EjeLineal(n);
  const double destino = DestinoEnEje(n, destinoLlamador);
  if (ParadaSolicitada) return;

  const int perfil = (n - 1) * 3 + 1;
  if (!EscribeDrive(n, 3016, 0, perfil, "el perfil de posicionado")) return;
  EsperaSegundos(0.1f);
  const double maxima = RedondeaPar(ControladoresActuales[i].velMax.valor * 10000) / 10000;
  const double porcentaje = RedondeaPar(velocidad * 100) / 100;
  if (!EscribeDrive(n, 4702, perfil, ValorDrive(porcentaje / 100 * maxima * 6), "la velocidad")) return;
  if (!EscribeDrive(n, 4701, perfil, ValorDrive(destino), "la posicion de destino")) return;
  const double ventana = ControladoresActuales[i].ventPos.valor / 2;
  const double velocidadPlena = VelocidadPlenaEje(n);

  for (int reinicios = 0;; ++reinicios) {
    if (reinicios > kReiniciosMovimiento) {
      FallaMovimiento("El eje " + std::to_string(n) + " no termina su movimiento" + text::kCrLf);
      return;
    }
    PalabraEstadoEje[i] = 0;
    if (!EnviaControlDrive(n, 4)) return;
    EsperaSegundos(0.1f);
    if (!EnviaControlDrive(n, 12)) return;
    const double inicio = corvane::TheClock().Now();
    ColorEtiquetaEje(n, 255);
    MuestraPosicionDrive(n);
    LeeEstadoEje(static_cast<std::int16_t>(n));
    // The way from where the drive says the axis stands: the shorter way round on a freely turning
    // axis (its positioning profile's mode), straight on any other, a limited rotary one's travel.
    const double distancia = TipoEjeMovimiento[i] == "rotativo_nolimitado" ? Distancia(PosicionEjes[i], destino, true)
                                                                           : std::fabs(destino - PosicionEjes[i]);
    const double plazo = PlazoMovimiento(SegundosMovimiento(distancia, velocidadPlena, porcentaje));
    bool reinicia = false;
    while (!reinicia) {
      corvane::DoEvents();
      if (ParadaSolicitada) return;
      LeeEstadoEje(static_cast<std::int16_t>(n));
      const bool llegado = Distancia(PosicionEjes[i], destino, rotativo) <= ventana;
      if (corvane::TheClock().Now() - inicio > plazo) {
        if (!EnviaControlDrive(n, 16)) return;
        EsperaSegundos(0.1f);
        reinicia = true;
      } else if (EstadoEjes[i][2] != 0 && llegado) {
        EsperaSegundos(0.2f);
        if (!EnviaControlDrive(n, 0)) return;
        EsperaSegundos(0.1f);
        ColorEtiquetaEje(n, 0);
        return;
      }
    }
  }
}

// ---- ORBIT and JAR

void MueveEjeGPIB(int eje, float& destino, double velocidad) {
  using text::kCrLf;
  // Only a rotary axis is taken round to a positive angle; a linear axis goes where it is told.
  if (destino < 0 && !EjeLineal(eje)) destino += 360;
  // The target is a single-precision value: the controller gets the number it reads as.
  const double objetivo = text::SingleValue(destino);
  using corvane::config::OrdenControlador;
  const std::optional<std::string> T = corvane::config::ArgumentoOrden(OrdenControlador::Posicion, objetivo);
  if (!T) {
    FallaMovimiento("Posicion fuera del campo del controlador: " + text::FormatSingle(destino) + kCrLf);
    return;
  }
  const std::optional<std::string> V = corvane::config::ArgumentoOrden(OrdenControlador::Velocidad, velocidad);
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
    if (TipoPosicionador == corvane::config::Controlador::ORBIT) {
      if (!OrdenORBIT(eje, destino, *T, *V, consultas, distancia)) {
        LugarEjes[i].reset();
        return;
      }
    } else {
      if (OrdenJAR(eje, *T, *V) != Orden::Enviada) {
        LugarEjes[i].reset();
        return;
      }
      // The JAR goes the shorter way ("Dad<") from where the run left the axis.
      distancia = DistanciaDesdeLugar(eje, destino, 'd');
    }
    const FinMovimiento fin =
        EsperaFinMovimientoGPIB(PlazoMovimiento(SegundosMovimiento(distancia, VelocidadPlenaEje(eje), velocidad)));
    // A motion commanded again goes on from somewhere between where it set off and its target;
    // where a failed or stopped one left the axis is not known.
    if (fin == FinMovimiento::Llegada) LugarEjes[i] = destino;
    else if (fin != FinMovimiento::Reinicio) LugarEjes[i].reset();
    if (fin != FinMovimiento::Reinicio) return;
  }
}

}  // namespace

namespace ProtocoloControladorGPIB {
std::string EjeSinLimites(const std::string& n, const std::string& tolerancia) {
  return "A" + n + "<W" + tolerancia + "<";
}
std::string EjeConLimites(const std::string& n, const std::string& tolerancia, const std::string& ida,
                          const std::string& retorno) {
  return EjeSinLimites(n, tolerancia) + "Bf" + ida + "<Br" + retorno + "<";
}
}  // namespace ProtocoloControladorGPIB

int RanuraDeEje(int eje) {
  for (int s = 0; s < 6; ++s)
    if (ProgramadorRanura(static_cast<std::size_t>(s)) != 0 && ProgramadorRanura(static_cast<std::size_t>(s)) == eje) return s;
  return -1;
}

bool EjeLimitadoAdq(int eje) {
  const int s = RanuraDeEje(eje);
  return s >= 0 && RanuraLimitada(static_cast<std::size_t>(s));
}

bool LeePosicionORBIT(const std::string& campo, std::optional<double>& posicion) {
  posicion.reset();
  if (campo.empty() || campo[0] != 'O') return true;
  const std::optional<long> milesimas = campo.size() < 7 ? std::nullopt : text::ParseWhole(text::LTrim(text::Right(campo, 6)));
  if (!milesimas) return false;
  posicion = static_cast<double>(*milesimas) / 1000.0;
  return true;
}

double DistanciaGiro(double desde, double hasta, char sentido, bool rotativo) {
  if (!rotativo) return std::fabs(hasta - desde);
  double adelante = std::fmod(hasta - desde, 360.0);
  if (adelante < 0) adelante += 360;
  // A place the run noted in single precision is the place it was sent to.
  if (360 - adelante < 1e-4) adelante = 0;
  if (sentido == 'f') return adelante;
  const double atras = adelante == 0 ? 0 : 360 - adelante;
  if (sentido == 'r') return atras;
  return std::min(adelante, atras);
}

double SegundosMovimiento(double distancia, double velocidadPlena, double porcentaje) {
  const double velocidad = velocidadPlena * std::min(porcentaje, 100.0) / 100;
  if (!(velocidad > 0)) return std::numeric_limits<double>::infinity();
  return std::fabs(distancia) / velocidad;
}

double PlazoMovimiento(double segundos, double minimo) {
  if (!std::isfinite(segundos)) return minimo;
  return std::max(minimo, kFactorPlazo * segundos + kMargenPlazo);
}

double VelocidadPlenaEje(int eje) {
  if (eje < 1 || eje > 6) return 0;
  if (TipoPosicionador == corvane::config::Controlador::LENZE)
    return RedondeaPar(ControladoresActuales[static_cast<std::size_t>(eje - 1)].velMax.valor * 10000) / 10000 * 6;
  return EjeLineal(eje) ? corvane::config::kVelocidadPlenaLineal : corvane::config::kVelocidadPlenaRotativa;
}

double DistanciaDesdeLugar(int eje, double destino, char sentido) {
  if (eje < 1 || eje > 6) return 0;
  const bool rotativo = !EjeLineal(eje);
  const std::optional<double> lugar = LugarEjes[static_cast<std::size_t>(eje - 1)];
  if (lugar) return DistanciaGiro(*lugar, destino, sentido, rotativo);
  if (rotativo) return sentido == 'd' ? 180 : 360;
  const corvane::config::ValoresOrden campo = corvane::config::ValoresDe(corvane::config::OrdenControlador::Posicion);
  return std::max(destino - campo.minimo, campo.maximo - destino);
}

bool EjeLineal(int eje) {
  if (TipoPosicionador == corvane::config::Controlador::LENZE) {
    if (eje < 1 || eje > 6) return false;
    const std::size_t i = static_cast<std::size_t>(eje) - 1;
    return TipoEjeMovimiento[i].rfind("lineal", 0) == 0 || (TipoEjeMovimiento[i].empty() && ControladoresActuales[i].tipo == corvane::config::TipoEje::Lineal);
  }
  int slot = RanuraDeEje(eje);
  return slot == 4 || slot == 5;
}

double DestinoEnEje(int eje, double destino) {
  if (eje < 1 || eje > 6) return destino;
  const std::size_t i = static_cast<std::size_t>(eje - 1);
  const std::string& tipo = TipoEjeMovimiento[i];
  if (destino < 0 && !EjeLineal(eje)) destino += 360;
  if (tipo == "rotativo_limitado") {
    if (LimiteIdaDrive[i] != LimiteRetDrive[i]) {
      // Within the travel the run's set-up wrote, from its return limit on.
      destino = corvane::config::EnRecorrido(destino, LimiteRetDrive[i] / 10000);
    } else if (destino > 180) {
      destino -= 360;
    }
  }
  if (tipo == "rotativo_nolimitado" && destino == 360) destino = 0;
  return destino;
}

void MueveEje(int eje, float& destino, double velocidad) {
  if (AdquisicionAbortada) return;
  if (eje < 1 || eje > 6) {
    FallaMovimiento("Eje de controlador no valido: " + std::to_string(eje) + text::kCrLf);
    return;
  }
  if (TipoPosicionador == corvane::config::Controlador::LENZE) {
    MueveEjeCAN(eje, destino, velocidad);
    return;
  }
  MueveEjeGPIB(eje, destino, velocidad);
}

void LlevaEjesAlOrigen() {
  if (AdquisicionAbortada) return;
  PonTextoVesk("DESPLAZANDO LOS EJES A SU ORIGEN....");
  using corvane::acqdef::FilaOrigen;
  // Each axis where its part in the rows the run holds sends it (a probe calibration holds the
  // rows of the cut it measures next, or measured last): the rule the definition's plan was judged by.
  const FilaOrigen barrido{corvane::acqdef::Ranura(BarridoAdq.eje), BarridoAdq.inicio.valor, BarridoAdq.fin.valor};
  const FilaOrigen salto{corvane::acqdef::Ranura(SaltoAdq.eje), SaltoAdq.inicio.valor, SaltoAdq.fin.valor};
  const bool cilindrica = TipoMedidaAdq == corvane::acqdef::ClaseMedida::CPCA;
  for (int s = 0; s < 6; ++s) {
    const std::size_t i = static_cast<std::size_t>(s);
    if (ProgramadorRanura(i) == 0) continue;
    float destino = corvane::acqdef::DestinoDeOrigen(s, RanuraLimitada(i), LimitesAdq.ptoReposo[i].valor, cilindrica, barrido, salto).valor;
    MueveEje(ProgramadorRanura(i), destino, LimitesAdq.velMax[i].valor);
    if (AdquisicionAbortada) return;
  }
}

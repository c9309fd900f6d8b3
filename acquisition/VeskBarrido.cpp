#include "acquisition/VeskBarrido.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "acqdef/DefinicionAdquisicion.h"
#include "acquisition/VeskAnalizador.h"
#include "acquisition/VeskEquipos.h"
#include "acquisition/VeskPosicionador.h"
#include "acquisition/VeskVariablesCom.h"
#include "acquisition/frmGraficosResultados.h"
#include "acquisition/instrumentos/BusAnalizador.h"
#include "acquisition/instrumentos/EstadoBarrido.h"
#include "acquisition/instrumentos/UnidadAnalizador.h"
#include "acquisition/instrumentos/UnidadControlador.h"
#include "platform/clock/clock.h"
#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"
#include "positioner/VeskCanBus.h"
#include "base/Globales.h"

namespace forms = corvane::forms;
namespace text = corvane::text;
namespace acq = corvane::acquisition;

namespace {

const std::string kTabBarrido = "\t";

// Too few points on the run's first sweep: the box, and the run is abandoned saying why
// (BarridoInicialRapido), so that the main window gives the operator the definition to lower the
// speed or the points once the run has ended.
acq::FinBarrido VelocidadExcesiva() {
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
  return acq::FinBarrido::Abandonado;
}

// A sweep given up: the run abandoned for the failure of the stage that gave it up (the ones that
// abandoned it themselves have said why), and the live plot unloaded.
void Abandona(const acq::Barrido& b) {
  if (b.fallo) AbandonaPor(*b.fallo);
  DescargaGraficosResultados();
}

// ---- The analyzer

// A wait for the analyzer as the sweep ends it: an abandoned run unloads the live plot, a sweep
// short of points is counted as none.
acq::FinBarrido FinDeEspera(acq::EsperaAnalizador e, const acq::Fallo& fallo, acq::Barrido& b);

bool ArmaAnalizador(acq::Barrido& b) {
  const acq::MedidaAnalizador m = acq::MedidaDeLaCorrida();
  for (const std::string& comando : acq::AnalizadorDeLaCorrida().Arma(m.multifrecuencia)) {
    acq::Fallo fallo;
    if (!acq::EscribeAnalizador(m, comando, fallo)) {
      b.fallo = fallo;
      return false;
    }
  }
  return true;
}

// ---- The point count

// c points were measured: complete, the first sweep's abort, or a restart after lost points. On
// a CAN axis in a CW or LF run the count must be exact (`exacta`).
acq::FinBarrido CompruebaPuntos(acq::Barrido& b, int c, bool exacta) {
  if (!acq::AnalizadorDeLaCorrida().CuentaPuntos()) return acq::FinBarrido::Completo;
  if (PasoActual == 1 && PrimerBarridoPendiente && c < PuntosBarrido) return VelocidadExcesiva();
  if (exacta ? c == PuntosBarrido : c >= PuntosBarrido) return acq::FinBarrido::Completo;
  PonTextoConect("Se han perdido puntos durante el barrido" + text::kCrLf + "Se reinició la adquisición en el barrido: " +
                 std::to_string(PasoActual));
  b.motivo = acq::MotivoReinicio::PuntosPerdidos;
  return acq::FinBarrido::Reinicio;
}

// The samples of one point (every frequency) into the store.
void GuardaPunto(int punto, int frecuencia, std::int16_t pol, const std::string& muestra) {
  int a = 0, c = 0;
  IndicesMuestra(punto, PasoActual, a, c);
  if (MuestrasAdquisicion.DentroDeLimites(a, c, frecuencia, pol)) MuestrasAdquisicion.Pon(a, c, frecuencia, pol, muestra);
}

// ---- The points a controller reports

// The callback at each point a controller reports: in a multifrequency run the analyzer measures
// every frequency there, and its samples are kept; the axis's place and the count are shown. The
// analyzer measures such a point when the run asks it, so the run must have handled each point
// before the axis reaches the next: a report that was already waiting when the point before had
// been handled (Barrido::avisoEnEspera) says that the axis outran the analyzer, and the samples of
// the two may be of other places. The sweep has then lost points: its other points are counted
// without being measured, and its end's count finds it short (CompruebaPuntos), so that it is
// measured again or the run stops; it is never kept.
acq::FinBarrido AlPunto(acq::Barrido& b, std::int16_t pol) {
  const bool multi = ModoMultifrecuencia();
  if (multi && (b.avisoEnEspera || b.perdidos > 0)) ++b.perdidos;
  if (multi && b.perdidos == 0) {
    acq::Fallo fallo;
    const acq::EsperaAnalizador e =
        acq::AnalizadorDeLaCorrida().MidePunto(acq::MedidaDeLaCorrida(), b.puntos + 1, acq::EsperaDeLaCorrida(), fallo);
    acq::FinBarrido f = FinDeEspera(e, fallo, b);
    if (f != acq::FinBarrido::Completo) return f;
  }
  ++b.puntos;
  const corvane::acqdef::FilaDefinicion& fila = acq::CorridaEnCurso().progreso.barrido.fila;
  MuestraPosicionEje(b.eje, fila.inicio.valor + (b.puntos - 1) * fila.incremento.valor);
  if (multi && b.perdidos == 0) {
    std::vector<std::string> tabla;
    LeeTrazaAnalizador(1, tabla);
    if (AdquisicionAbortada) return acq::FinBarrido::Abandonado;
    if (ErrorPuntos) return CompruebaPuntos(b, b.puntos - 1, false);
    const int nf = NumeroFrecuenciasAdq();
    for (int k = 1; k <= nf && static_cast<std::size_t>(k) < tabla.size(); ++k)
      GuardaPunto(b.puntos, k, pol, tabla[static_cast<std::size_t>(k)]);
  }
  corvane::DoEvents();
  PonTextoVesk(b.banner + kTabBarrido + kTabBarrido + "Punto " + std::to_string(b.puntos) + text::kCrLf);
  corvane::DoEvents();
  return acq::FinBarrido::Completo;
}

// The samples of a multifrequency sweep of a positioner that reports no point: every sweep the
// analyzer stored, read at its end.
acq::FinBarrido GuardaBarridosAnalizador(acq::Barrido& b, std::int16_t pol) {
  std::vector<std::string> tabla;
  LeeBarridosAnalizador(tabla);
  if (AdquisicionAbortada) return acq::FinBarrido::Abandonado;
  if (ErrorPuntos) return CompruebaPuntos(b, 0, false);
  const int nf = NumeroFrecuenciasAdq();
  for (int k = 1; k <= nf; ++k)
    for (int j = 1; j <= PuntosBarrido; ++j) {
      const std::size_t at = static_cast<std::size_t>((j - 1) * nf + k);
      if (at < tabla.size()) GuardaPunto(j, k, pol, tabla[at]);
    }
  return acq::FinBarrido::Completo;
}

// ---- One start of the sweep

// Each part of the sweep set up and awaited on the positioner; at the last one's end, the points
// the axis counted (a controller's reports, a drive's exact count) or, where the positioner reports
// none, the analyzer's stored sweeps of a multifrequency run. A sweep's axis that turns freely for
// the positioner (its start and end are then angles of one turn) is swept in parts when it spans a
// turn or more.
acq::FinBarrido Mide(acq::Barrido& b, std::int16_t pol) {
  const acq::UnidadControlador& controlador = acq::ControladorDeLaCorrida();
  const acq::EjesCorrida ejes = acq::EjesDeLaCorrida();
  const acq::Espera& espera = acq::EsperaDeLaCorrida();
  const corvane::acqdef::FilaDefinicion& fila = acq::CorridaEnCurso().progreso.barrido.fila;
  const std::vector<TramoBarrido> tramos =
      TramosBarrido(fila.inicio.valor, fila.fin.valor, fila.incremento.valor, controlador.GiraLibre(b.eje, b.lineal));
  for (std::size_t k = 0; k < tramos.size(); ++k) {
    b.inicio = tramos[k].inicio;
    b.fin = tramos[k].fin;
    b.primerTramo = k == 0;
    b.ultimoTramo = k + 1 == tramos.size();
    // The axis where the positioner's sweep sets off from: a controller's at the start (the
    // shorter way round a free axis), a drive at its pre-position.
    b.previa.reset();
    if (const std::optional<acq::PrePosicion> previa = controlador.PrePosicionBarrido(ejes, b)) {
      const float destino = MueveAntesDelBarrido(b.eje, *previa);
      if (AdquisicionAbortada) return acq::FinBarrido::Abandonado;
      b.previa = destino;
    }
    SIGUE(controlador.PreparaBarrido(ejes, b, espera));
    const acq::FinBarrido fin = controlador.EsperaBarrido(b, espera, [&b, pol] { return AlPunto(b, pol); });
    if (fin == acq::FinBarrido::Plazo) {
      // The sweep did not end in its time: the positioner is checked, taken up again, and the
      // sweep starts again.
      if (!CompruebaPosicionador()) return acq::FinBarrido::Abandonado;
      return controlador.Retoma(b);
    }
    SIGUE(fin);
    if (!b.ultimoTramo) continue;
    if (ModoMultifrecuencia() && !controlador.AvisaCadaPunto()) return GuardaBarridosAnalizador(b, pol);
    const acq::CuentaBarrido cuenta = controlador.PuntosDelBarrido(b);
    return CompruebaPuntos(b, cuenta.puntos - b.perdidos, cuenta.exacta);
  }
  return acq::FinBarrido::Completo;
}

// Whether the analyzer measured every point of a CW or LF sweep. The axis counts the trigger pulses
// it gave; an analyzer that was still busy with a point when the next pulse came missed it, and
// its trace then holds fewer measured points than the sweep, the rest never measured. The
// analyzer says whether its triggered sweep is whole: a PNA or ZVA armed with "*OPC" sets bit 0 of
// its event status register, the 8530 and the 8510 armed with "SING" bit 4 ("single sweep
// complete") of the status byte its serial poll gives, once the sweep has every point. Neither
// counts the pulses it took: the bit is all they say. Until kEsperaFinAnalizador has passed it is
// asked again; a sweep still short then lost points.
acq::FinBarrido CompruebaBarridoAnalizador(acq::Barrido& b) {
  acq::Fallo fallo;
  const acq::EsperaAnalizador e =
      acq::AnalizadorDeLaCorrida().BarridoCompleto(acq::MedidaDeLaCorrida(), acq::EsperaDeLaCorrida(), fallo);
  return FinDeEspera(e, fallo, b);
}

acq::FinBarrido FinDeEspera(acq::EsperaAnalizador e, const acq::Fallo& fallo, acq::Barrido& b) {
  using acq::EsperaAnalizador;
  if (e == EsperaAnalizador::Completa) return acq::FinBarrido::Completo;
  if (e == EsperaAnalizador::Parada) return acq::FinBarrido::Parada;
  if (e == EsperaAnalizador::Incompleta) return CompruebaPuntos(b, 0, false);
  b.fallo = fallo;
  return acq::FinBarrido::Abandonado;
}

acq::FinBarrido UnBarrido(acq::Barrido& b, std::int16_t pol) {
  b.puntos = 0;
  b.perdidos = 0;
  b.avisoEnEspera = false;
  TrazaBarrido.assign(1, std::string());
  if (!ArmaAnalizador(b)) return acq::FinBarrido::Abandonado;
  SIGUE(Mide(b, pol));
  if (ModoMultifrecuencia()) return acq::FinBarrido::Completo;
  // The axis passed every point; the analyzer may still have missed triggers that came too fast.
  SIGUE(CompruebaBarridoAnalizador(b));
  ErrorPuntos = false;
  LeeTrazaAnalizador(1, TrazaBarrido);
  if (AdquisicionAbortada) return acq::FinBarrido::Abandonado;
  if (ErrorPuntos) return CompruebaPuntos(b, 0, false);
  return acq::FinBarrido::Completo;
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

void TomaBarrido(const corvane::acqdef::PasoRun& barrido) {
  const int programador = barrido.ranura >= 0 && barrido.ranura <= 5 ? ProgramadorRanura(static_cast<std::size_t>(barrido.ranura)) : 0;
  acq::CorridaEnCurso().progreso.barrido = {.fila = barrido.fila, .programador = programador};
}

void LanzaBarrido(std::int16_t pol, const corvane::acqdef::PasoRun& barrido) {
  using text::kCrLf;
  acq::Barrido b;
  b.banner = acq::CorridaEnCurso().progreso.textoEstado;
  const acq::FilaEnCurso& enCurso = acq::CorridaEnCurso().progreso.barrido;
  if (enCurso.programador < 1 || enCurso.programador > 6) {
    acq::ErrorDeBus(b, "Eje de barrido no valido: " + std::to_string(enCurso.programador) + kCrLf);
    return Abandona(b);
  }
  b.eje = enCurso.programador;
  b.incremento = enCurso.fila.incremento.valor;
  b.velBarrido = enCurso.fila.velBarrido.valor;
  b.velPos = enCurso.fila.velPosicion.valor;
  b.velPrevia = barrido.velPrevia;
  b.alInicio = barrido.alInicio;
  b.lineal = corvane::acqdef::EjeLineal(enCurso.fila.eje);
  b.plazoMinimo = PasoActual == 1 ? kTiempoPrimerBarrido : TiempoBarrido + kMargenBarrido;
  for (int reinicios = 0;; ++reinicios) {
    if (AdquisicionAbortada) return;
    if (reinicios > kReiniciosBarrido) {
      const std::string motivo =
          b.motivo == acq::MotivoReinicio::PuntosPerdidos
              ? "Points were lost in every sweep of step " + std::to_string(PasoActual) + " (" +
                    std::to_string(reinicios) + " sweeps)." + kCrLf +
                    "Please change sweep speed value for a lower one or reduce the measurement points."
              : "The sweep of step " + std::to_string(PasoActual) + " did not end within its time " +
                    std::to_string(reinicios) + " times.";
      AbandonaAdquisicion(motivo + kCrLf + "The acquisition has been stopped; the trace file keeps what was measured.");
      DescargaGraficosResultados();
      return;
    }
    const acq::FinBarrido fin = UnBarrido(b, pol);
    if (fin == acq::FinBarrido::Abandonado) return Abandona(b);
    if (fin != acq::FinBarrido::Reinicio) return;
  }
}

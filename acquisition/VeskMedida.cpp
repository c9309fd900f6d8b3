#include "acquisition/VeskMedida.h"

#include <cmath>
#include <string>
#include <vector>

#include "acquisition/VeskAnalizador.h"
#include "acquisition/VeskBarrido.h"
#include "acquisition/VeskEquipos.h"
#include "acquisition/VeskG_datos.h"
#include "acquisition/VeskPosicionador.h"
#include "acquisition/VeskTraza.h"
#include "acquisition/VeskVariablesCom.h"
#include "acquisition/frmGraficosResultados.h"
#include "platform/clock/clock.h"
#include "platform/text/vbtext.h"
#include "positioner/VeskCanBus.h"
#include "base/Globales.h"

namespace text = corvane::text;
namespace acqdef = corvane::acqdef;

namespace {

const std::string kTab = "\t";
const std::string kBlancos(10, ' ');
constexpr int kAlturaMultifrecuencia = 5250;

float Ahora() { return corvane::TheClock().Timer(); }

std::string Numero(int n) { return std::to_string(n); }

// The frequency i of the definition, as the analyzers and the status box take it: in GHz, as the
// definition holds it.
const std::string& FrecuenciaDeMedida(int i) { return FrecuenciasMedida[static_cast<std::size_t>(i)].Texto(); }

// ---- Times

void EscribeTiempos(const std::string& etiqueta, float inicioPaso, float finPaso, float inicioRun, bool decimal) {
  const float paso = corvane::Clock::TimerBetween(inicioPaso, finPaso);
  if (PasoActual == 1) TiempoBarrido = paso;
  PonTiemposAdquisicion(etiqueta + TextoDuracion(paso, decimal), "Tiempo total: " + TextoDuracion(corvane::Clock::TimerBetween(inicioRun, finPaso), decimal));
}

// ---- One sweep's samples

frmGraficosResultados& Grafica() { return corvane::forms::The<frmGraficosResultados>(); }

// Draws step `paso` of slot `pol` of a multifrequency run in "Actual sweep": a trace for each
// frequency, from the store.
void RepresentaPasoMultifrecuencia(int pol, const std::string& inicioTitulo, int paso) {
  const int puntos = PuntosBarrido;
  const int nf = NumeroFrecuenciasAdq();
  std::vector<std::string> barrido(static_cast<std::size_t>(puntos) + 1);
  Grafica().pctGrafica[1].Cls();
  const std::string titulo = inicioTitulo + Numero(paso) + " - Num. frecuencias: " + Numero(nf);
  for (int j = 1; j <= nf; ++j) {
    for (int p = 1; p <= puntos; ++p) {
      int a = 0, b = 0;
      IndicesMuestra(p, paso, a, b);
      barrido[static_cast<std::size_t>(p)] =
          MuestrasAdquisicion.DentroDeLimites(a, b, j, pol) ? MuestrasAdquisicion(a, b, j, pol) : std::string();
    }
    int color = 15 - j;
    RepresentaBarrido(barrido, titulo, color, 1, 0);
  }
}

// Keeps and plots the sweep just made, in polarisation slot `pol`. `inicioTitulo` starts the
// description; `f` is the frequency being measured and `traza` the polarisation its legend names
// (single-frequency runs, whose traces each take their legend line's colour).
void GuardaYRepresenta(int pol, const std::string& inicioTitulo, int f, PolarizacionTraza traza) {
  const int puntos = PuntosBarrido;
  if (!EjeBarridoConMuestras(corvane::acquisition::CorridaEnCurso().progreso.barrido.fila.eje)) return;
  if (!ModoMultifrecuencia()) {
    std::vector<std::string> barrido = TrazaBarrido;
    barrido.resize(static_cast<std::size_t>(puntos) + 1);
    for (int p = 1; p <= puntos; ++p) {
      int a = 0, b = 0;
      IndicesMuestra(p, PasoActual, a, b);
      const std::string& m = barrido[static_cast<std::size_t>(p)];
      if (m.size() == 16 && MuestrasAdquisicion.DentroDeLimites(a, b, 1, pol)) MuestrasAdquisicion.Pon(a, b, 1, pol, m);
    }
    const std::string titulo = inicioTitulo + Numero(PasoActual) + " - Frecuencia: " + FrecuenciaDeMedida(f) + "GHz";
    int color = ColorTraza(f, traza);
    RepresentaBarrido(barrido, titulo, color, 2, f);
    Grafica().pctGrafica[1].Cls();
    color = ColorTraza(f, traza);
    RepresentaBarrido(barrido, titulo, color, 1, f);
    return;
  }
  RepresentaPasoMultifrecuencia(pol, inicioTitulo, PasoActual);
}

// Whether the store holds step `paso` of polarisation slot `pol` (its first point, frequency 1).
bool PasoGuardado(int paso, int pol) {
  int a = 0, b = 0;
  IndicesMuestra(1, paso, a, b);
  return MuestrasAdquisicion.DentroDeLimites(a, b, 1, pol) && MuestrasAdquisicion.Escrita(a, b, 1, pol);
}

// The last step of slot `pol` the store holds, 0 when none.
int UltimoPasoGuardado(int pol) {
  for (int paso = NumeroBarridos; paso >= 1; --paso)
    if (PasoGuardado(paso, pol)) return paso;
  return 0;
}

// A polarisation slot of a single-frequency run as the plot shows its sweeps: the slot, the
// polarisation its legend line names and the start of its sweeps' description.
struct RanuraGrafica {
  int pol;
  PolarizacionTraza traza;
  std::string inicioTitulo;
};

// What the trace gave back to a resumed single-frequency run, shown in "Previous sweeps" as the
// interrupted run had shown it: each slot's legend line, then every sweep of the frequency the
// store holds, in its colour. "Actual sweep" starts empty, as a pass does.
void RepresentaReanudados(int f, const std::vector<RanuraGrafica>& ranuras) {
  if (!EjeBarridoConMuestras(corvane::acquisition::CorridaEnCurso().progreso.barrido.fila.eje)) return;
  const double ref = ValorSeguro(ReferenciaGrafica), esc = ValorSeguro(EscalaGrafica);
  for (const RanuraGrafica& r : ranuras) {
    bool leyenda = false;
    for (int paso = 1; paso <= NumeroBarridos; ++paso) {
      if (!PasoGuardado(paso, r.pol)) continue;
      if (!leyenda) DibujaRejillaGrafica(ref, esc, 2, f, {r.traza});
      leyenda = true;
      std::vector<std::string> barrido(static_cast<std::size_t>(PuntosBarrido) + 1);
      for (int p = 1; p <= PuntosBarrido; ++p) {
        int a = 0, b = 0;
        IndicesMuestra(p, paso, a, b);
        barrido[static_cast<std::size_t>(p)] =
            MuestrasAdquisicion.DentroDeLimites(a, b, 1, r.pol) ? MuestrasAdquisicion(a, b, 1, r.pol) : std::string();
      }
      int color = ColorTraza(f, r.traza);
      RepresentaBarrido(barrido, r.inicioTitulo + Numero(paso) + " - Frecuencia: " + FrecuenciaDeMedida(f) + "GHz", color,
                        2, f);
    }
  }
}

// The same for a resumed multifrequency run: "Actual sweep" shows the last step the store holds
// of slot `pol`, every frequency, as the interrupted run showed it last.
void RepresentaReanudadoMultifrecuencia(int pol, const std::string& inicioTitulo) {
  if (!EjeBarridoConMuestras(corvane::acquisition::CorridaEnCurso().progreso.barrido.fila.eje)) return;
  if (const int paso = UltimoPasoGuardado(pol); paso > 0) RepresentaPasoMultifrecuencia(pol, inicioTitulo, paso);
}

// The grids of a frequency or a pass; `trazas` the polarisations whose traces it draws. A
// single-frequency pass starts with "Actual sweep" empty: the last sweep of the pass before is not
// shown under the legend of the frequency and polarisation that come now.
void RejillasFrecuencia(int f, bool ambas, const std::vector<PolarizacionTraza>& trazas) {
  const double ref = ValorSeguro(ReferenciaGrafica), esc = ValorSeguro(EscalaGrafica);
  if (ambas) Grafica().pctGrafica[1].Cls();
  DibujaRejillaGrafica(ref, esc, 1, f, trazas);
  if (ambas) DibujaRejillaGrafica(ref, esc, 2, f, trazas);
}

// The live plot of a multifrequency run: panel 1 alone.
void VentanaMultifrecuencia() {
  frmGraficosResultados& g = Grafica();
  g.Frame1[1].SetVisible(false);
  g.SetHeight(kAlturaMultifrecuencia);
}

// The save of frequency f; false when the run must return.
bool Guarda(int f) {
  return GuardaMedidaFrecuencia(FrecuenciasMedida[static_cast<std::size_t>(f)], f, kBlancos) && !Interrumpida();
}

// The counts under the status box's heading.
void AnadeCuentas() {
  AnadeTextoVesk("Puntos por barrido -> " + Numero(PuntosBarrido) + text::kCrLf);
  AnadeTextoVesk("Numero de barridos -> " + Numero(NumeroBarridos) + text::kCrLf);
}

// The start of a multifrequency run: the plot's one panel, the heading, the analyzer set up for
// every frequency. False when the run must return.
bool IniciaMultifrecuencia() {
  VentanaMultifrecuencia();
  PonTextoVesk("MIDIENDO..." + text::kCrLf);
  AnadeTextoVesk("Numero de frecuencias por punto -> " + Numero(NumeroFrecuenciasAdq()) + text::kCrLf);
  AnadeCuentas();
  PreparaAnalizadorMedida();
  return !Interrumpida();
}

// The end of a multifrequency run: a pair per frequency.
void GuardaFrecuencias() {
  for (int f = 1; f <= NumeroFrecuenciasAdq(); ++f) {
    AnadeTextoVesk("GUARDANDO MEDIDA DE FRECUENCIA " + FrecuenciaDeMedida(f) + "GHz" + "EN FICHERO" + text::kCrLf);
    if (!Guarda(f)) return;
  }
  AnadeTextoVesk(text::kCrLf + "FIN DE ADQUISICIÓN");
}

std::string Cabecera(int f) {
  return "MIDIENDO..." + text::kCrLf + "Frecuencia-> " + FrecuenciaDeMedida(f) + " GHz" + text::kCrLf;
}

// ---- The plan carried out

// What the measurement holds as it carries out its plan: the mode and the polarisation scheme, the
// measurement's own polarisation (a resume narrows an H/V run whose H pass is whole to V for its
// first frequency), the run's and the step's start times, the frequency being measured, the status
// text its steps write under, and the pass being measured.
struct Marcha {
  explicit Marcha(const std::vector<acqdef::PasoRun>& p) : pasos(p) {}
  const std::vector<acqdef::PasoRun>& pasos;
  bool multi = false;
  bool cx = false;
  bool dosPasadas = false;  // H/V: the V pass kept in slot 2
  corvane::acqdef::ClasePolarizacion polarizacion = corvane::acqdef::ClasePolarizacion::Ninguna;
  float inicioRun = 0;
  float inicioPaso = 0;
  int f = 0;
  bool reanudada = false;  // the frequency goes on from a trace
  std::string base;
  bool vertical = false;
  int slot = 1;
  PolarizacionTraza traza = PolarizacionTraza::Unica;
  std::string inicioTitulo;

  // The first step of the measurement, and the end of its steps.
  std::size_t Primero() const {
    std::size_t i = 0;
    while (i < pasos.size() && pasos[i].fase != acqdef::PasoRun::Fase::Medida) ++i;
    return i;
  }
  std::size_t Fin() const {
    std::size_t i = Primero();
    while (i < pasos.size() && pasos[i].fase == acqdef::PasoRun::Fase::Medida) ++i;
    return i;
  }
  // The first step of the measurement at or after `desde` that `es` takes, or the end of its steps.
  template <typename Es>
  std::size_t Busca(std::size_t desde, Es es) const {
    std::size_t i = desde;
    while (i < pasos.size() && pasos[i].fase == acqdef::PasoRun::Fase::Medida && !es(pasos[i])) ++i;
    return i;
  }
  std::size_t Guarda(std::size_t desde) const {
    return Busca(desde, [](const acqdef::PasoRun& p) { return p.clase == acqdef::PasoRun::Clase::Guarda; });
  }
};

// What a step leaves the measurement to do: the next step, another step of the plan (a resumed run
// goes on at its place in it), or return (STOP, an abandoned run, or a failed write or save).
struct Curso {
  enum class Que { Sigue, Salta, Termina } que = Que::Sigue;
  std::size_t a = 0;
  static Curso Sigue() { return {}; }
  static Curso Salta(std::size_t i) { return {Que::Salta, i}; }
  static Curso Termina() { return {Que::Termina, 0}; }
};

// A move of the plan; the run goes on unless it was stopped or abandoned.
bool Mueve(const acqdef::PasoRun& paso) {
  MueveSegunPlan(paso);
  return !Interrumpida();
}

Curso Frecuencia(Marcha& m, std::size_t i) {
  using corvane::acqdef::ClasePolarizacion;
  const acqdef::PasoRun& p = m.pasos[i];
  m.reanudada = RecuperandoAdquisicion;
  m.f = p.frecuencia;
  if (!m.multi) {
    if (!m.reanudada) {
      PasoInicial = 1;
      if (!m.cx) Polarizacion = m.polarizacion;
    }
    if (m.cx) {
      PonTextoVesk(Cabecera(m.f));
      AnadeCuentas();
      m.base = corvane::acquisition::CorridaEnCurso().progreso.textoEstado;
    } else {
      PonTextoVesk("MIDIENDO..." + text::kCrLf + "Frecuencia -> " + FrecuenciaDeMedida(m.f) + " GHz" + text::kCrLf);
      AnadeCuentas();
    }
    if (!PreparaFrecuencia(m.f, m.cx)) return Curso::Termina();
    if (!IniciaTrazaFrecuencia(m.f)) return Curso::Termina();
    // What the trace gave back is drawn first, as the interrupted run had drawn it.
    if (m.reanudada && m.cx) {
      RepresentaReanudados(m.f, {{1, PolarizacionTraza::CP, "Copolar - Barrido: "}, {2, PolarizacionTraza::XP, "Contrapolar - Barrido: "}});
    } else if (m.reanudada) {
      std::vector<RanuraGrafica> ranuras = {{1, m.dosPasadas ? PolarizacionTraza::H : PolarizacionTraza::Unica, "Horizontal - Barrido: "}};
      if (m.dosPasadas) ranuras.push_back({2, PolarizacionTraza::V, "Vertical - Barrido: "});
      RepresentaReanudados(m.f, ranuras);
    }
    if (m.cx) {
      RejillasFrecuencia(m.f, true, {PolarizacionTraza::CP, PolarizacionTraza::XP});
      if (!m.reanudada && !EscribeTrazaLinea(kTrazaCabeceraCX)) return Curso::Termina();
    }
  } else {
    if (!IniciaMultifrecuencia()) return Curso::Termina();
    if (m.cx) {
      RejillasFrecuencia(0, false, {PolarizacionTraza::CP, PolarizacionTraza::XP});
      VentanaMultifrecuencia();
      if (m.reanudada) {
        const int ultima = UltimoPasoGuardado(2) > 0 && UltimoPasoGuardado(2) >= UltimoPasoGuardado(1) ? 2 : 1;
        RepresentaReanudadoMultifrecuencia(
            ultima, ultima == 2 ? "Contrapolar, Multifrecuencia - Barrido: " : "Copolar, Multifrecuencia - Barrido: ");
      }
      if (!EscribeTrazaLinea(kTrazaCabeceraCX)) return Curso::Termina();
    }
    m.inicioRun = Ahora();
    m.base = corvane::acquisition::CorridaEnCurso().progreso.textoEstado;
  }
  if (!m.reanudada) return Curso::Sigue();
  // A resumed frequency goes on at the step the trace left it at (C/X), or at its pass: the V pass
  // of an H/V run whose H pass is whole.
  if (m.cx) {
    const int k = text::CInt(PasoInicial);
    const std::size_t salto = m.Busca(i + 1, [&](const acqdef::PasoRun& q) {
      return (q.clase == acqdef::PasoRun::Clase::Salto && q.paso == k) || q.clase == acqdef::PasoRun::Clase::FinMedida;
    });
    return Curso::Salta(salto);
  }
  const int pasada = Polarizacion == ClasePolarizacion::V && DosFunciones ? 2 : 0;
  return Curso::Salta(m.Busca(i + 1, [&](const acqdef::PasoRun& q) {
    return q.clase == acqdef::PasoRun::Clase::Pasada && (pasada == 0 || q.pasada == pasada);
  }));
}

Curso Pasada(Marcha& m, std::size_t i) {
  const acqdef::PasoRun& p = m.pasos[i];
  m.vertical = p.pasada == 2;
  m.slot = m.vertical && m.dosPasadas ? 2 : 1;
  // The legend names the pass's polarisation where the run measures two.
  m.traza = !m.dosPasadas ? PolarizacionTraza::Unica : m.vertical ? PolarizacionTraza::V : PolarizacionTraza::H;
  RejillasFrecuencia(m.f, !m.multi, {m.traza});
  if (RecuperandoAdquisicion && MedidaTerminada) {
    MedidaTerminada = false;
    RecuperandoAdquisicion = false;
    return Curso::Salta(m.Guarda(i + 1));
  }
  if (m.multi) VentanaMultifrecuencia();
  if (RecuperandoAdquisicion && m.multi) {
    const int ultima = m.dosPasadas && UltimoPasoGuardado(2) > 0 ? 2 : 1;
    RepresentaReanudadoMultifrecuencia(
        ultima, ultima == 2 ? "Vertical, Multifrecuencia - Barrido: " : "Horizontal, Multifrecuencia - Barrido: ");
  }
  if (m.vertical) {
    AnadeTextoVesk((m.multi ? "" : text::kCrLf) + kTab + "Polarización Vertical" + text::kCrLf);
    if (!EscribeTrazaLinea(kTrazaPasadaV)) return Curso::Termina();
  } else {
    AnadeTextoVesk((m.multi ? "" : text::kCrLf) + kTab + "Polarización Horizontal" + text::kCrLf);
    if (!EscribeTrazaLinea(kTrazaPasadaH)) return Curso::Termina();
  }
  // The resumed step and position are taken: the rest of the run is measured as a new one.
  const bool reanudada = RecuperandoAdquisicion;
  RecuperandoAdquisicion = false;
  m.base = corvane::acquisition::CorridaEnCurso().progreso.textoEstado;
  m.inicioTitulo = m.slot == 2 ? (m.multi ? "Vertical, Multifrecuencia - Barrido: " : "Vertical - Barrido: ")
                               : (m.multi ? "Horizontal, Multifrecuencia - Barrido: " : "Horizontal - Barrido: ");
  const int k = text::CInt(PasoInicial);
  if (!reanudada || k <= 1) return Curso::Sigue();
  // A pass resumed at a later step: the polarisation axis, which the uninterrupted pass set after
  // the step move of its first step, is set first, so that the axes stand for the next sweep as
  // they stood then (a stepped polarisation axis at the step's own angle).
  const std::size_t salto = m.Busca(i + 1, [&](const acqdef::PasoRun& q) {
    return (q.clase == acqdef::PasoRun::Clase::Salto && q.paso == k) || q.clase == acqdef::PasoRun::Clase::FinPasada;
  });
  const std::size_t polarizador = m.Busca(i + 1, [](const acqdef::PasoRun& q) { return q.clase == acqdef::PasoRun::Clase::Polarizador; });
  if (salto < m.pasos.size() && m.pasos[salto].clase == acqdef::PasoRun::Clase::Salto && polarizador < salto) {
    acqdef::PasoRun angulo = m.pasos[polarizador];
    if (m.pasos[salto].ranura == angulo.ranura) angulo.destino = m.pasos[salto].destino;
    if (!Mueve(angulo)) return Curso::Termina();
  }
  return Curso::Salta(salto);
}

Curso Salto(Marcha& m, std::size_t i) {
  const acqdef::PasoRun& p = m.pasos[i];
  PasoActual = static_cast<std::int16_t>(p.paso);
  if (!m.cx) {
    PonTextoVesk(m.base + kTab + kTab + "--Barrido actual -> " + Numero(PasoActual) + text::kCrLf);
    return Mueve(p) ? Curso::Sigue() : Curso::Termina();
  }
  m.inicioPaso = Ahora();
  PonTextoVesk(m.base + (m.multi ? kTab + kTab + "--Barrido actual -> " : kTab + "-- Barrido actual -> ") +
               Numero(PasoActual) + text::kCrLf);
  AnadeTextoVesk(kTab + "Polarización Copolar" + text::kCrLf);
  PosicionSalto = MueveSegunPlan(p);
  if (Interrumpida()) return Curso::Termina();
  if (!RecuperandoAdquisicion) return Curso::Sigue();
  // The step a resumed run goes on at: its saving alone when every sweep was recorded, its
  // cross-polar half alone when its co-polar one was.
  RecuperandoAdquisicion = false;
  if (MedidaTerminada) {
    MedidaTerminada = false;
    return Curso::Salta(m.Guarda(i + 1));
  }
  if (ContrapolarPendiente) {
    ContrapolarPendiente = false;
    return Curso::Salta(m.Busca(i + 1, [](const acqdef::PasoRun& q) { return q.clase == acqdef::PasoRun::Clase::Polarizador && q.pasada == 2; }));
  }
  return Curso::Sigue();
}

Curso Polarizador(Marcha& m, std::size_t i) {
  const acqdef::PasoRun& p = m.pasos[i];
  if (m.cx && p.pasada == 2) AnadeTextoVesk(kTab + "Polarizacion Contrapolar" + text::kCrLf);
  if (!Mueve(p)) return Curso::Termina();
  if (m.cx && p.pasada == 1 && !m.multi) m.inicioPaso = Ahora();
  return Curso::Sigue();
}

// A sweep, the limited return that follows it in the plan, and its samples kept, plotted and traced.
Curso Barrido(Marcha& m, std::size_t& i) {
  const acqdef::PasoRun& p = m.pasos[i];
  if (!m.cx) m.inicioPaso = Ahora();
  TomaBarrido(p);
  LanzaBarrido(static_cast<std::int16_t>(p.pol), p);
  if (i + 1 < m.pasos.size() && m.pasos[i + 1].clase == acqdef::PasoRun::Clase::Retorno) {
    ++i;
    if (!Interrumpida()) MueveSegunPlan(m.pasos[i]);
  }
  if (Interrumpida()) return Curso::Termina();
  if (!m.cx) {
    GuardaYRepresenta(m.slot, m.inicioTitulo, m.f, m.traza);
    if (!EscribeTrazaPaso(PasoActual, m.slot)) return Curso::Termina();
    EscribeTiempos("Tiempo último barrido: ", m.inicioPaso, Ahora(), m.inicioRun, false);
    return Curso::Sigue();
  }
  if (p.pol == 1) {
    GuardaYRepresenta(1, m.multi ? "Copolar, Multifrecuencia - Barrido: " : "Copolar - Barrido: ", m.f, PolarizacionTraza::CP);
    return EscribeTrazaCopolar(PasoActual) ? Curso::Sigue() : Curso::Termina();
  }
  GuardaYRepresenta(2, m.multi ? "Contrapolar, Multifrecuencia - Barrido: " : "Contrapolar - Barrido: ", m.f,
                    PolarizacionTraza::XP);
  if (!EscribeTrazaContrapolar(PasoActual, m.multi)) return Curso::Termina();
  EscribeTiempos("Tiempo últimos 2 barridos (CP y XP): ", m.inicioPaso, Ahora(), m.inicioRun, m.multi);
  return Curso::Sigue();
}

Curso FinPasada(Marcha& m) {
  const std::string fin = m.vertical ? "FINALIZADA LA MEDIDA PARA LA POLARIZACIÓN VERTICAL" : "FINALIZADA LA MEDIDA PARA LA POLARIZACIÓN HORIZONTAL";
  AnadeTextoVesk(text::kCrLf + fin + (m.multi ? " A LAS FRECUENCIAS ELEGIDAS" : " A LA FRECUENCIA ELEGIDA") + text::kCrLf);
  if (!EscribeTrazaLinea(!m.multi ? kTrazaFinPasada : m.vertical ? kTrazaFinPasadaV : kTrazaFinPasadaH)) return Curso::Termina();
  if (!m.vertical && m.dosPasadas) {
    // The V pass follows from the first step.
    PasoInicial = 1;
    if (!m.multi) Grafica().pctGrafica[1].Cls();
  }
  return Curso::Sigue();
}

Curso FinMedida(Marcha& m) {
  if (!m.cx) return EscribeTrazaLinea(kTrazaFinMedida) ? Curso::Sigue() : Curso::Termina();
  if (!m.multi) {
    AnadeTextoVesk(text::kCrLf + "FINALIZADA LA MEDIDA PARA CP/XP A LA FRECUENCIA SELECCIONADA" + text::kCrLf);
    return EscribeTrazaLinea(kTrazaFinMedida) ? Curso::Sigue() : Curso::Termina();
  }
  if (!EscribeTrazaLinea(kTrazaFinMedida)) return Curso::Termina();
  AnadeTextoVesk(text::kCrLf + "FINALIZADA LA MEDIDA PARA CP/XP A LAS FRECUENCIAS SELECCIONADAS" + text::kCrLf);
  return Curso::Sigue();
}

Curso GuardaPaso(Marcha& m) {
  if (m.multi) {
    GuardaFrecuencias();
    if (!m.cx) Polarizacion = m.polarizacion;
    return Curso::Termina();
  }
  if (m.cx) AnadeTextoVesk("GUARDANDO MEDIDA DE FRECUENCIA " + FrecuenciaDeMedida(m.f) + " GHz" + "EN FICHERO");
  else AnadeTextoVesk(text::kCrLf + "GUARDANDO MEDIDA DE FRECUENCIA " + FrecuenciaDeMedida(m.f) + "GHz" + "EN FICHERO" + text::kCrLf);
  return Guarda(m.f) ? Curso::Sigue() : Curso::Termina();
}

Curso Ejecuta(Marcha& m, std::size_t& i) {
  switch (m.pasos[i].clase) {
    case acqdef::PasoRun::Clase::Frecuencia: return Frecuencia(m, i);
    case acqdef::PasoRun::Clase::Pasada: return Pasada(m, i);
    case acqdef::PasoRun::Clase::Salto: return Salto(m, i);
    case acqdef::PasoRun::Clase::Polarizador: return Polarizador(m, i);
    case acqdef::PasoRun::Clase::Barrido: return Barrido(m, i);
    case acqdef::PasoRun::Clase::Retorno: return Mueve(m.pasos[i]) ? Curso::Sigue() : Curso::Termina();
    case acqdef::PasoRun::Clase::FinPasada: return FinPasada(m);
    case acqdef::PasoRun::Clase::FinMedida: return FinMedida(m);
    case acqdef::PasoRun::Clase::Guarda: return GuardaPaso(m);
    default: return Curso::Sigue();
  }
}

}  // namespace

// The run must stop here: STOP, or a stage abandoned it.
bool Interrumpida() { return ParadaSolicitada || AdquisicionAbortada; }

// The analyzer set for frequency f of a single-frequency run.
bool PreparaFrecuencia(int f, bool conSpan) {
  PreparaAnalizadorMedida(f);
  if (AdquisicionAbortada) return false;
  return PonFrecuenciaAnalizador(f, conSpan);
}

std::string TextoDuracion(float segundos, bool decimal) {
  const double d = segundos;
  if (std::floor(d) > 60) {
    long m = static_cast<long>(std::floor(d / 60));
    const long s = static_cast<long>(text::CLng(d)) % 60;
    auto dos = [](long v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); };
    if (m >= 60) {
      const long h = m / 60;
      m %= 60;
      return dos(h) + ":" + dos(m) + ":" + dos(s) + " h";
    }
    return dos(m) + ":" + dos(s) + " min";
  }
  return (decimal ? text::FormatSingle(segundos) : std::to_string(static_cast<long>(std::floor(d)))) + " seg";
}

void MideSegunPlan(const corvane::acqdef::PlanRun& plan) {
  using corvane::acqdef::ClasePolarizacion;
  DescargaGraficosResultados();
  Marcha m(plan.pasos);
  m.multi = ModoMultifrecuencia();
  m.cx = Polarizacion == ClasePolarizacion::CX && TipoMedidaAdq == corvane::acqdef::ClaseMedida::CLB;
  // A resumed H/V run whose H pass was complete comes back as "V" with two functions; the
  // frequencies after the resumed one are H/V again.
  const bool estrechada = Polarizacion == ClasePolarizacion::V && DosFunciones;
  m.polarizacion = estrechada ? ClasePolarizacion::HV : Polarizacion;
  m.dosPasadas = m.polarizacion == ClasePolarizacion::HV;
  if (!m.multi) m.inicioRun = Ahora();
  // A new run carries out its measurement from its first step; a resumed one from the start of its
  // frequency, the one the trace goes on with (every frequency of a multifrequency run).
  std::size_t i = m.Primero();
  if (RecuperandoAdquisicion) {
    const int f = m.multi ? 0 : FrecuenciaRecuperada;
    i = m.Busca(i, [f](const acqdef::PasoRun& p) { return p.clase == acqdef::PasoRun::Clase::Frecuencia && p.frecuencia == f; });
  }
  for (const std::size_t fin = m.Fin(); i < fin;) {
    const Curso c = Ejecuta(m, i);
    if (c.que == Curso::Que::Termina) return;
    i = c.que == Curso::Que::Salta ? c.a : i + 1;
  }
  if (m.multi) return;
  if (!m.cx) Polarizacion = m.polarizacion;
  AnadeTextoVesk(text::kCrLf + "FIN DE ADQUISICIÓN");
}

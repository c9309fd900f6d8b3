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

// The controller axis of the sweep (1..6), 0 when the definition names none.
int EjeBarridoControlador() { return BarridoAdq.programador >= 1 && BarridoAdq.programador <= 6 ? BarridoAdq.programador : 0; }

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
  if (!EjeBarridoConMuestras(BarridoAdq.eje)) return;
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
  if (!EjeBarridoConMuestras(BarridoAdq.eje)) return;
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
  if (!EjeBarridoConMuestras(BarridoAdq.eje)) return;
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

// ---- The co-polar/cross-polar steps

// Runs the steps of one frequency (single-frequency, f) or of all (multifrequency, f = 0). False
// when the run must return; true when the frequency is to be saved.
bool PasosCopolarContrapolar(int f, const std::string& base, float inicioRun) {
  using text::kCrLf;
  const bool multi = f == 0;
  const std::string copolar = multi ? "Copolar, Multifrecuencia - Barrido: " : "Copolar - Barrido: ";
  const std::string contrapolar = multi ? "Contrapolar, Multifrecuencia - Barrido: " : "Contrapolar - Barrido: ";
  const int primero = text::CInt(PasoInicial);
  for (PasoActual = static_cast<std::int16_t>(primero); PasoActual <= NumeroBarridos; ++PasoActual) {
    float inicioPaso = Ahora();
    PonTextoVesk(base + (multi ? kTab + kTab + "--Barrido actual -> " : kTab + "-- Barrido actual -> ") +
                 Numero(PasoActual) + kCrLf);
    AnadeTextoVesk(kTab + "Polarización Copolar" + kCrLf);
    // The step's place, from the start: a controller may have taken the last one round the circle.
    PosicionSalto = PosicionPaso(PasoActual);
    if (!Mueve(SaltoAdq.programador, PosicionSalto, SaltoAdq.velPos.valor)) return false;

    bool soloContrapolar = false;
    if (RecuperandoAdquisicion) {
      RecuperandoAdquisicion = false;
      if (MedidaTerminada) {
        MedidaTerminada = false;
        return true;
      }
      if (ContrapolarPendiente) {
        ContrapolarPendiente = false;
        soloContrapolar = true;
      }
    }
    if (!soloContrapolar) {
      if (!MuevePolarizador(PosicionSalto == 0 ? 0.0f : 360.0f - PosicionSalto)) return false;
      if (!multi) inicioPaso = Ahora();
      LanzaBarrido(1);
      if (!RetornoYComprueba(false)) return false;
      GuardaYRepresenta(1, copolar, f, PolarizacionTraza::CP);
      if (!EscribeTrazaCopolar(PasoActual)) return false;
    }
    AnadeTextoVesk(kTab + "Polarizacion Contrapolar" + kCrLf);
    if (!MuevePolarizador(PosicionSalto == 0 ? 270.0f : 360.0f - PosicionSalto - 90.0f)) return false;
    LanzaBarrido(2);
    if (!RetornoYComprueba(false)) return false;
    GuardaYRepresenta(2, contrapolar, f, PolarizacionTraza::XP);
    if (!EscribeTrazaContrapolar(PasoActual, multi)) return false;
    EscribeTiempos("Tiempo últimos 2 barridos (CP y XP): ", inicioPaso, Ahora(), inicioRun, multi);
  }
  if (!multi) {
    AnadeTextoVesk(kCrLf + "FINALIZADA LA MEDIDA PARA CP/XP A LA FRECUENCIA SELECCIONADA" + kCrLf);
    return EscribeTrazaLinea(kTrazaFinMedida);
  }
  if (!EscribeTrazaLinea(kTrazaFinMedida)) return false;
  AnadeTextoVesk(kCrLf + "FINALIZADA LA MEDIDA PARA CP/XP A LAS FRECUENCIAS SELECCIONADAS" + kCrLf);
  return true;
}

std::string Cabecera(int f) {
  return "MIDIENDO..." + text::kCrLf + "Frecuencia-> " + FrecuenciaDeMedida(f) + " GHz" + text::kCrLf;
}

// ---- The polarisation passes

struct Pasadas {
  bool multi;
  bool estrechada;  // a resumed H/V run whose H pass is complete: its V pass alone
  int f;            // frequency being measured (single-frequency), 0 in multifrequency
  float inicioRun;  // the run's start, for the total time
};

// The passes of one frequency or of all; false when the run must return.
bool PasadasPolarizacion(const Pasadas& p) {
  using text::kCrLf;
  using corvane::acqdef::ClasePolarizacion;
  int pasada = 1;
  const ClasePolarizacion pol = Polarizacion;
  // The first pass of a resumed run goes on from the step the trace left it at.
  bool reanudada = RecuperandoAdquisicion;
  {
    // What the trace gave back is drawn first, as the interrupted run had drawn it.
    const bool dosPasadas = pol == ClasePolarizacion::HV || p.estrechada;
    if (reanudada && !p.multi) {
      std::vector<RanuraGrafica> ranuras = {{1, dosPasadas ? PolarizacionTraza::H : PolarizacionTraza::Unica, "Horizontal - Barrido: "}};
      if (dosPasadas) ranuras.push_back({2, PolarizacionTraza::V, "Vertical - Barrido: "});
      RepresentaReanudados(p.f, ranuras);
    }
  }
  for (;;) {
    const bool vertical = pol == ClasePolarizacion::V || (pasada == 2 && pol == ClasePolarizacion::HV);
    // The slot of the V pass of an H/V measurement, also when a resume left it to measure alone.
    const bool dosPasadas = pol == ClasePolarizacion::HV || p.estrechada;
    const int slot = vertical && dosPasadas ? 2 : 1;
    // The legend names the pass's polarisation where the run measures two.
    const PolarizacionTraza traza =
        !dosPasadas ? PolarizacionTraza::Unica : vertical ? PolarizacionTraza::V : PolarizacionTraza::H;
    RejillasFrecuencia(p.f, !p.multi, {traza});
    if (RecuperandoAdquisicion && MedidaTerminada) {
      MedidaTerminada = false;
      RecuperandoAdquisicion = false;
      return true;
    }
    if (p.multi) VentanaMultifrecuencia();
    if (reanudada && p.multi) {
      const int ultima = dosPasadas && UltimoPasoGuardado(2) > 0 ? 2 : 1;
      RepresentaReanudadoMultifrecuencia(
          ultima, ultima == 2 ? "Vertical, Multifrecuencia - Barrido: " : "Horizontal, Multifrecuencia - Barrido: ");
    }
    if (vertical) {
      AnadeTextoVesk((p.multi ? "" : kCrLf) + kTab + "Polarización Vertical" + kCrLf);
      if (!EscribeTrazaLinea(kTrazaPasadaV)) return false;
      pasada = 2;
    } else {
      pasada = 1;
      AnadeTextoVesk((p.multi ? "" : kCrLf) + kTab + "Polarización Horizontal" + kCrLf);
      if (!EscribeTrazaLinea(kTrazaPasadaH)) return false;
    }
    // The resumed step and position are taken: the rest of the run is measured as a new one.
    RecuperandoAdquisicion = false;
    const std::string base = TextoVesk();
    PolarizadorPendiente = true;
    const std::string inicioTitulo = slot == 2 ? (p.multi ? "Vertical, Multifrecuencia - Barrido: " : "Vertical - Barrido: ")
                                               : (p.multi ? "Horizontal, Multifrecuencia - Barrido: " : "Horizontal - Barrido: ");
    const int primero = text::CInt(PasoInicial);
    // The polarisation axis stands at 0 for H and at 90 for V. When it is itself the step axis (a
    // spherical equatorial acquisition steps it), each function is measured at its own angle: H at
    // the step's angle, V a quarter turn on from it, so that no function is measured where the
    // other one was.
    const bool polarizadorEnPasos = SaltoAdq.eje == corvane::acqdef::ClaseEje::POL;
    const float giro = vertical ? 90.0f : 0.0f;
    auto angulo = [&](int paso) { return polarizadorEnPasos ? PosicionPaso(paso) + giro : giro; };
    // The uninterrupted pass set the polarisation axis once, after the step move of its first
    // step; every later step move came after it. A pass resumed at a later step sets it first,
    // so that the axes stand for the next sweep as they stood then.
    if (reanudada && primero > 1) {
      if (!MuevePolarizador(angulo(primero))) return false;
      PolarizadorPendiente = false;
    }
    reanudada = false;
    for (PasoActual = static_cast<std::int16_t>(primero); PasoActual <= NumeroBarridos; ++PasoActual) {
      PonTextoVesk(base + kTab + kTab + "--Barrido actual -> " + Numero(PasoActual) + kCrLf);
      float posicion = polarizadorEnPasos ? angulo(PasoActual) : PosicionPaso(PasoActual);
      if (!Mueve(SaltoAdq.programador, posicion, SaltoAdq.velPos.valor)) return false;
      if (PolarizadorPendiente) {
        if (!MuevePolarizador(angulo(PasoActual))) return false;
        PolarizadorPendiente = false;
      }
      const float inicioPaso = Ahora();
      LanzaBarrido(static_cast<std::int16_t>(slot));
      // Single-frequency H sweeps take a limited sweep axis to its rest point.
      if (!RetornoYComprueba(!p.multi && !vertical)) return false;
      GuardaYRepresenta(slot, inicioTitulo, p.f, traza);
      if (!EscribeTrazaPaso(PasoActual, slot)) return false;
      EscribeTiempos("Tiempo último barrido: ", inicioPaso, Ahora(), p.inicioRun, false);
    }
    const std::string fin = vertical ? "FINALIZADA LA MEDIDA PARA LA POLARIZACIÓN VERTICAL" : "FINALIZADA LA MEDIDA PARA LA POLARIZACIÓN HORIZONTAL";
    AnadeTextoVesk(kCrLf + fin + (p.multi ? " A LAS FRECUENCIAS ELEGIDAS" : " A LA FRECUENCIA ELEGIDA") + kCrLf);
    if (!EscribeTrazaLinea(!p.multi ? kTrazaFinPasada : vertical ? kTrazaFinPasadaV : kTrazaFinPasadaH)) return false;
    if (pasada == 1 && pol == ClasePolarizacion::HV) {
      pasada = 2;
      PasoInicial = 1;
      if (!p.multi) Grafica().pctGrafica[1].Cls();
      continue;
    }
    return EscribeTrazaLinea(kTrazaFinMedida);
  }
}

}  // namespace

// The run must stop here: STOP, or a stage abandoned it.
bool Interrumpida() { return ParadaSolicitada || AdquisicionAbortada; }

// Moves a controller axis and answers whether the run goes on.
bool Mueve(int eje, float& destino, double velocidad) {
  MueveEje(eje, destino, velocidad);
  return !Interrumpida();
}

bool MuevePolarizador(float angulo) { return Mueve(ProgramadorRanura(3), angulo, 99); }

// The analyzer set for frequency f of a single-frequency run.
bool PreparaFrecuencia(int f, bool conSpan) {
  PreparaAnalizadorMedida(f);
  if (AdquisicionAbortada) return false;
  return PonFrecuenciaAnalizador(f, conSpan);
}

// After a sweep: a limited sweep axis goes back to its start (or to its rest point), then the run
// flags. False when the loop must return.
bool RetornoYComprueba(bool aReposo) {
  const int a = EjeBarridoControlador();
  if (!Interrumpida() && a != 0 && EjeLimitadoAdq(a)) {
    RetornoBarrido = true;
    float destino = static_cast<float>(aReposo ? LimitesAdq.ptoReposo[static_cast<std::size_t>(RanuraDeEje(a))].valor : BarridoAdq.inicio.valor);
    MueveEje(BarridoAdq.programador, destino, BarridoAdq.velPos.valor);
    RetornoBarrido = false;
  }
  return !Interrumpida();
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

void MideCopolarContrapolar() {
  DescargaGraficosResultados();
  if (!ModoMultifrecuencia()) {
    const int nf = NumeroFrecuenciasAdq();
    const int primera = RecuperandoAdquisicion ? FrecuenciaRecuperada : 1;
    const float inicioRun = Ahora();
    for (int f = primera; f <= nf; ++f) {
      const bool reanudada = RecuperandoAdquisicion;
      if (!reanudada) PasoInicial = 1;
      PonTextoVesk(Cabecera(f));
      AnadeCuentas();
      const std::string base = TextoVesk();
      if (!PreparaFrecuencia(f, true)) return;
      if (!IniciaTrazaFrecuencia(f)) return;
      if (reanudada)
        RepresentaReanudados(f, {{1, PolarizacionTraza::CP, "Copolar - Barrido: "}, {2, PolarizacionTraza::XP, "Contrapolar - Barrido: "}});
      RejillasFrecuencia(f, true, {PolarizacionTraza::CP, PolarizacionTraza::XP});
      if (!reanudada && !EscribeTrazaLinea(kTrazaCabeceraCX)) return;
      if (!PasosCopolarContrapolar(f, base, inicioRun)) return;
      AnadeTextoVesk("GUARDANDO MEDIDA DE FRECUENCIA " + FrecuenciaDeMedida(f) + " GHz" + "EN FICHERO");
      if (!Guarda(f)) return;
    }
    AnadeTextoVesk(text::kCrLf + "FIN DE ADQUISICIÓN");
    return;
  }

  if (!IniciaMultifrecuencia()) return;
  RejillasFrecuencia(0, false, {PolarizacionTraza::CP, PolarizacionTraza::XP});
  VentanaMultifrecuencia();
  if (RecuperandoAdquisicion) {
    const int ultima = UltimoPasoGuardado(2) > 0 && UltimoPasoGuardado(2) >= UltimoPasoGuardado(1) ? 2 : 1;
    RepresentaReanudadoMultifrecuencia(
        ultima, ultima == 2 ? "Contrapolar, Multifrecuencia - Barrido: " : "Copolar, Multifrecuencia - Barrido: ");
  }
  if (!EscribeTrazaLinea(kTrazaCabeceraCX)) return;
  const float inicioRun = Ahora();
  if (!PasosCopolarContrapolar(0, TextoVesk(), inicioRun)) return;
  GuardaFrecuencias();
}

void MidePolarizaciones() {
  using text::kCrLf;
  using corvane::acqdef::ClasePolarizacion;
  DescargaGraficosResultados();
  // A resumed H/V run whose H pass was complete comes back as "V" with two functions; the
  // frequencies after the resumed one are H/V again.
  const bool estrechada = Polarizacion == ClasePolarizacion::V && DosFunciones;
  const ClasePolarizacion polarizacion = estrechada ? ClasePolarizacion::HV : Polarizacion;
  if (!ModoMultifrecuencia()) {
    const int nf = NumeroFrecuenciasAdq();
    const int primera = RecuperandoAdquisicion ? FrecuenciaRecuperada : 1;
    const float inicioRun = Ahora();
    for (int f = primera; f <= nf; ++f) {
      const bool reanudada = RecuperandoAdquisicion;
      if (!reanudada) {
        PasoInicial = 1;
        Polarizacion = polarizacion;
      }
      PonTextoVesk("MIDIENDO..." + kCrLf + "Frecuencia -> " + FrecuenciaDeMedida(f) + " GHz" + kCrLf);
      AnadeCuentas();
      if (!PreparaFrecuencia(f, false)) return;
      if (!IniciaTrazaFrecuencia(f)) return;
      if (!PasadasPolarizacion({false, reanudada && estrechada, f, inicioRun})) return;
      AnadeTextoVesk(kCrLf + "GUARDANDO MEDIDA DE FRECUENCIA " + FrecuenciaDeMedida(f) + "GHz" + "EN FICHERO" + kCrLf);
      if (!Guarda(f)) return;
    }
    Polarizacion = polarizacion;
    AnadeTextoVesk(kCrLf + "FIN DE ADQUISICIÓN");
    return;
  }

  if (!IniciaMultifrecuencia()) return;
  const float inicioRun = Ahora();
  if (!PasadasPolarizacion({true, estrechada, 0, inicioRun})) return;
  GuardaFrecuencias();
  Polarizacion = polarizacion;
}

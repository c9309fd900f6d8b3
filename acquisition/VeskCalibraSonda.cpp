#include "acquisition/VeskCalibraSonda.h"

#include <cmath>
#include <optional>
#include <utility>

#include "acqdef/RevisionRango.h"
#include "acquisition/VeskAnalizador.h"
#include "acquisition/VeskBarrido.h"
#include "acquisition/VeskCalG_datos.h"
#include "acquisition/VeskEquipos.h"
#include "acquisition/VeskG_datos.h"
#include "acquisition/VeskMedida.h"
#include "acquisition/VeskPosicionador.h"
#include "acquisition/VeskSonda.h"
#include "acquisition/frmGraficosResultados.h"
#include "platform/forms/msgbox.h"
#include "platform/gpib/gpib.h"
#include "platform/text/vbtext.h"
#include "base/Globales.h"

namespace text = corvane::text;
namespace acqdef = corvane::acqdef;

namespace {

// Whether the frequency being calibrated has begun to store its cut pairs, setting aside its
// earlier ones.
bool g_paresNuevos = false;

// Rounds half to even, as the counts of the calibration are rounded.
double Redondea(double v) { return std::nearbyint(v); }

// The samples of the sweep just made, k = 1..PuntosBarrido of the trace LanzaBarrido read, into
// (a(k), b(k)) of `tabla`. A trace short of any point abandons the run: nothing is stored from a
// sweep that did not give every sample.
template <typename Indices>
bool GuardaTraza(TablaMuestras& tabla, int slot, const std::string& corte, Indices indices) {
  for (int k = 1; k <= PuntosBarrido; ++k) {
    const std::size_t at = static_cast<std::size_t>(k);
    if (at >= TrazaBarrido.size() || TrazaBarrido[at].size() != 16) {
      AbandonaAdquisicion("The " + corte + " lost its point " + std::to_string(k) + " of " +
                          std::to_string(PuntosBarrido) + ": the analyzer's trace did not hold every sample." + text::kCrLf +
                          "The calibration has been stopped; no file has been written from this sweep.");
      return false;
    }
    auto [a, b] = indices(k);
    tabla.Pon(a, b, slot, 1, TrazaBarrido[at]);
  }
  return true;
}

// The frequency command of a single-frequency calibration; a multifrequency set-up measures every
// frequency in each sweep and is not changed.
bool PreparaAnalizador(int i) {
  if (ModoMultifrecuencia()) {
    PreparaAnalizadorMedida(i);
    return !Interrumpida();
  }
  return PreparaFrecuencia(i, false) && !Interrumpida();
}

// What the calibration holds as it carries out its plan: the frequency, what the principal cuts
// found of the run's counts, and whether the next sweep is the conical cut's.
struct Calibracion {
  explicit Calibracion(const std::vector<acqdef::PasoRun>& p) : pasos(p) {}
  const std::vector<acqdef::PasoRun>& pasos;
  int i = 0;
  std::int16_t puntosTheta = 0;
  text::Numero incrementoTheta;
  bool conico = false;
};

// How a step of the calibration ended: go on, a failure of the frequency (its earlier probe files
// are set aside once its pairs were stored anew), or return at once.
enum class Fin { Sigue, Falla, Termina };

// A move of the plan; the run goes on unless it was stopped or abandoned.
Fin MuevePaso(const acqdef::PasoRun& paso) {
  MueveSegunPlan(paso);
  return Interrumpida() ? Fin::Falla : Fin::Sigue;
}

// The principal cuts of frequency i: the definition's theta row swept, kept by AZIM; the roll steps
// between the two cuts by the phi row's controller axis and positioning speed.
Fin Principales(Calibracion& c) {
  corvane::acquisition::Corrida& corrida = corvane::acquisition::CorridaEnCurso();
  const acqdef::FilaDefinicion& theta = corrida.entrada.definicion.salto;
  const acqdef::FilaDefinicion& phi = corrida.entrada.definicion.barrido;
  corvane::acquisition::ProgresoCorrida& p = corrida.progreso;
  c.puntosTheta = PuntosBarrido;
  c.incrementoTheta = theta.incremento;
  // Once the frequency's cut pairs are stored anew, an earlier probe file of the frequency that no
  // coefficient step of them replaces would look like theirs: whatever ends the frequency there
  // (STOP, a fault of the instruments, a failed coefficient step, whose box has said where they
  // went), the earlier probe files are set aside.
  g_paresNuevos = false;
  PonTextoVesk("MIDIENDO LOS DIAGRAMAS COPOLARES PLANO-E Y PLANO-H DE LA SONDA..." + text::kCrLf);
  p.barrido = corvane::acquisition::FilaEnCursoDe(theta, p.barrido);
  p.barrido.fila.eje = corvane::acqdef::ClaseEje::AZIM;
  p.salto.fila.eje = corvane::acqdef::ClaseEje::ROLL;
  p.salto.programador = corvane::acquisition::FilaEnCursoDe(phi, p.salto).programador;
  p.salto.fila.velPosicion = phi.velPosicion;
  NumeroBarridos = 2;
  CortesPrincipales = true;
  c.conico = false;
  return PreparaAnalizador(c.i) ? Fin::Sigue : Fin::Falla;
}

// The conical cut of frequency i, its sweep set up once the polarisation axis is at 0: the phi row
// swept on ROLL by its slot's controller axis, still positioned at the theta cut's speed; the step
// stands at 0 on AZIM.
Fin PreparaConico(Calibracion& c, const acqdef::PasoRun& barrido) {
  corvane::acquisition::Corrida& corrida = corvane::acquisition::CorridaEnCurso();
  const acqdef::FilaDefinicion& phi = corrida.entrada.definicion.barrido;
  corvane::acquisition::ProgresoCorrida& p = corrida.progreso;
  CortesPrincipales = false;
  TomaBarrido(barrido);
  p.barrido.programador = ProgramadorRanura(1);
  p.salto.fila.eje = corvane::acqdef::ClaseEje::AZIM;
  p.salto.programador = ProgramadorRanura(0);
  p.salto.fila.inicio = p.salto.fila.fin = text::NumeroFormateado(0);
  NumeroBarridos = 1;
  PuntosBarrido = static_cast<std::int16_t>(PuntosCorteConico(phi.inicio.valor, phi.fin.valor, phi.incremento.valor));
  MuestrasCortesConicos.Dimensiona(1, PuntosBarrido, ModoMultifrecuencia() ? NumeroFrecuenciasAdq() : 1, 1);
  return PreparaAnalizador(c.i) ? Fin::Sigue : Fin::Falla;
}

// One sweep of the calibration, the limited return that follows it in the plan, and its samples
// kept.
Fin Barre(Calibracion& c, std::size_t& k) {
  const acqdef::PasoRun& p = c.pasos[k];
  if (!c.conico) TomaBarrido(p);
  PasoActual = static_cast<std::int16_t>(p.paso);
  TiempoBarrido = 1080;
  const bool multi = ModoMultifrecuencia();
  // A multifrequency conical sweep keeps every frequency's samples at (1, point, frequency, 1) of
  // the store it fills.
  if (c.conico && multi) std::swap(MuestrasAdquisicion, MuestrasCortesConicos);
  LanzaBarrido(1, p);
  if (k + 1 < c.pasos.size() && c.pasos[k + 1].clase == acqdef::PasoRun::Clase::Retorno) {
    ++k;
    if (!Interrumpida()) MueveSegunPlan(c.pasos[k]);
  }
  if (c.conico && multi) std::swap(MuestrasAdquisicion, MuestrasCortesConicos);
  if (Interrumpida()) return Fin::Falla;
  // A multifrequency sweep left every frequency's samples in the store.
  if (multi) return Fin::Sigue;
  const std::string ghz = FrecuenciasMedida[static_cast<std::size_t>(c.i)].Milesimas() + " GHz";
  if (c.conico)
    return GuardaTraza(MuestrasCortesConicos, 1, "conical cut at " + ghz, [](int n) { return std::pair{1, n}; }) ? Fin::Sigue
                                                                                                                : Fin::Falla;
  const int corte = p.paso;
  return GuardaTraza(MuestrasAdquisicion, 1, "principal cut " + std::to_string(corte) + " at " + ghz,
                     [corte](int n) { return std::pair{n, corte}; })
             ? Fin::Sigue
             : Fin::Falla;
}

// The principal cuts stored, as the working pair and the probe folder's CPE, CPP and CPC pairs.
Fin GuardaPrincipales(Calibracion& c) {
  corvane::acquisition::ProgresoCorrida& p = corvane::acquisition::CorridaEnCurso().progreso;
  p.barrido.fila.inicio = p.salto.fila.inicio = p.salto.fila.fin = text::NumeroFormateado(0);
  const corvane::config::FrecuenciaMHz& f = FrecuenciasMedida[static_cast<std::size_t>(c.i)];
  g_paresNuevos = true;
  for (const std::string& prefijo : {std::string("11"), "CPE\\" + PrefijoDatos, "CPP\\" + PrefijoDatos,
                                     "CPC\\" + PrefijoDatos})
    if (!GuardaCalibracionFrecuencia(f, c.i, prefijo) || Interrumpida()) return Fin::Falla;
  return Fin::Sigue;
}

Fin GuardaConico(Calibracion& c) {
  PonTextoVesk("SONDA SIMPLE" + text::kCrLf);
  AnadeTextoVesk("& axoy " + text::kCrLf);
  return GuardaCalibracionFrecuencia(FrecuenciasMedida[static_cast<std::size_t>(c.i)], c.i, "21") && !Interrumpida()
             ? Fin::Sigue
             : Fin::Falla;
}

// The probe's coefficients and files; with the last frequency's the calibration is complete,
// whatever ends the run after.
Fin Coeficientes(Calibracion& c) {
  corvane::acquisition::CorridaEnCurso().progreso.barrido.fila.incremento = c.incrementoTheta;
  if (!CalculaCoeficientesSonda("(1.0,0.0)", c.i)) return Fin::Falla;
  if (c.i == NumeroFrecuenciasAdq()) ParesGuardados = true;
  if (Interrumpida()) return Fin::Termina;
  PuntosBarrido = c.puntosTheta;
  return Fin::Sigue;
}

Fin Ejecuta(Calibracion& c, std::size_t& k) {
  const acqdef::PasoRun& p = c.pasos[k];
  switch (p.clase) {
    case acqdef::PasoRun::Clase::Origen: {
      // The homing before a frequency: its steps together, as one.
      std::vector<acqdef::PasoRun> origen;
      for (; k < c.pasos.size() && c.pasos[k].clase == acqdef::PasoRun::Clase::Origen && c.pasos[k].fase == acqdef::PasoRun::Fase::Medida; ++k)
        origen.push_back(c.pasos[k]);
      --k;
      LlevaEjesAlOrigen(origen);
      return Interrumpida() ? Fin::Termina : Fin::Sigue;
    }
    case acqdef::PasoRun::Clase::Principales: c.i = p.frecuencia; return Principales(c);
    case acqdef::PasoRun::Clase::Corte:
      if (DispositivoControlador >= 0) ibclr(DispositivoControlador);
      return MuevePaso(p);
    case acqdef::PasoRun::Clase::Barrido:
      if (c.conico) {
        if (const Fin f = PreparaConico(c, p); f != Fin::Sigue) return f;
      }
      return Barre(c, k);
    case acqdef::PasoRun::Clase::Polarizador:
    case acqdef::PasoRun::Clase::Cero:
    case acqdef::PasoRun::Clase::Retorno: return MuevePaso(p);
    case acqdef::PasoRun::Clase::GuardaPrincipales: return GuardaPrincipales(c);
    case acqdef::PasoRun::Clase::Conico:
      PonTextoVesk("MIDIENDO CORTES CONICOS PARA OBTENER RELACIONES DE POL. CIRCULAR..." + text::kCrLf);
      c.conico = true;
      return Fin::Sigue;
    case acqdef::PasoRun::Clase::GuardaConico: return GuardaConico(c);
    case acqdef::PasoRun::Clase::Coeficientes: return Coeficientes(c);
    default: return Fin::Sigue;
  }
}

}  // namespace

int PuntosCorteConico(double s, double e, double inc) {
  // The span to the hundredth the values are kept to: the definition's rules hold a conical cut
  // within one turn, from its start up to its end.
  const std::optional<double> puntos = corvane::acqdef::PuntosFila(s, e, inc);
  return puntos ? static_cast<int>(Redondea(*puntos)) : 0;
}

void CalibraSonda(const corvane::acqdef::PlanRun& plan) {
  const int nf = NumeroFrecuenciasAdq();
  if (nf < 1) return;
  DescargaGraficosResultados();
  MuestrasAdquisicion.Dimensiona(PuntosBarrido, 2, ModoMultifrecuencia() ? nf : 1, 1);
  Calibracion c(plan.pasos);
  for (std::size_t k = 0; k < plan.pasos.size(); ++k) {
    if (plan.pasos[k].fase != acqdef::PasoRun::Fase::Medida) continue;
    const Fin f = Ejecuta(c, k);
    if (f == Fin::Termina) return;
    if (f == Fin::Falla) {
      if (g_paresNuevos) ApartaSondasAnteriores(c.i);
      return;
    }
  }
}

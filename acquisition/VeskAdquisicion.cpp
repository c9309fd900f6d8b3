#include "acquisition/VeskAdquisicion.h"

#include <cmath>
#include <string>

#include "acquisition/VeskAnalizador.h"
#include "acquisition/VeskCalibraSonda.h"
#include "acquisition/VeskConfiguracion.h"
#include "acquisition/VeskEquipos.h"
#include "acquisition/VeskG_datos.h"
#include "acquisition/VeskInicializa.h"
#include "acquisition/VeskMedida.h"
#include "acquisition/VeskPosicionador.h"
#include "acquisition/VeskTraza.h"
#include "acquisition/VeskVariablesCom.h"
#include "acquisition/frmGraficosResultados.h"
#include "acquisition/instrumentos/UnidadControlador.h"
#include "platform/error/vberror.h"
#include "platform/forms/msgbox.h"
#include "platform/gpib/gpib.h"
#include "platform/text/vbtext.h"
#include "positioner/VeskCanBus.h"
#include "base/Globales.h"

namespace text = corvane::text;

namespace {

// The status box after a run that did not finish: how it ended, and a note of the trace that is
// kept for a resume. A stop message ("PROCESO CANCELADO...") stays above the note; any other text
// (the measurement's heading, a stage) would read as if the run were still going, and the note
// replaces it.
void NotaFinal(const std::string& que) {
  std::string nota = que;
  // A probe calibration writes no trace and is never resumed: a trace there is the one an
  // unfinished acquisition keeps for its resume.
  if (ExisteTraza())
    nota += TipoMedidaAdq == corvane::acqdef::ClaseMedida::CPCal ? ": LA CALIBRACIÓN NO SE REANUDA; EL FICHERO DE TRAZA " + FicheroTraza +
                                       " ES DE LA ADQUISICIÓN PENDIENTE"
                                 : ": SE CONSERVA EL FICHERO DE TRAZA " + FicheroTraza;
  const std::string actual = corvane::acquisition::CorridaEnCurso().progreso.textoEstado;
  if (!actual.starts_with("PROCESO CANCELADO")) {
    PonTextoVesk(nota);
    return;
  }
  PonTextoVesk(actual + (actual.ends_with(text::kCrLf) ? "" : text::kCrLf) + nota);
}

// The end of a run that did not finish: `que` says how ("MEDIDA DETENIDA"), `causa` what ended it
// ("PROCESO CANCELADO"). A trace that records nothing measured is not kept: the next run would
// offer to resume a run that never measured. (A probe calibration leaves the trace of an
// acquisition alone.) Once the last pair is written every pair is whole and the trace is gone (a
// probe calibration: once the last frequency's probe files are written): the measurement is
// complete, and only the axes' way back home did not happen. The status box says so, not that the
// measurement was stopped, which would have the operator measure again what is already on disc.
void Interrumpe(const std::string& que, const std::string& causa) {
  DetieneEjesAdquisicion();
  DescargaGraficosResultados();
  if (ParesGuardados) {
    PonTextoVesk(std::string(TipoMedidaAdq == corvane::acqdef::ClaseMedida::CPCal
                                 ? "CALIBRACIÓN COMPLETA: GUARDADOS LOS FICHEROS DE SONDA DE TODAS LAS FRECUENCIAS"
                                 : "MEDIDA COMPLETA: GUARDADOS LOS FICHEROS DE MEDIDA DE TODAS LAS FRECUENCIAS") +
                 text::kCrLf + causa + ": LOS EJES NO SE HAN LLEVADO A SU ORIGEN");
  } else {
    if (TipoMedidaAdq != corvane::acqdef::ClaseMedida::CPCal) DescartaTrazaSinMedida();
    NotaFinal(que);
  }
  // The earlier files this run set aside are named, also when it did not finish.
  if (const std::string apartados = NotaApartados(); !apartados.empty()) AnadeTextoVesk(apartados);
  TerminaAdquisicion();
}

// After a stage: true when the run ends here (the flag that ended it cleared).
bool Terminada() {
  if (AdquisicionAbortada) {
    AdquisicionAbortada = false;
    Interrumpe("MEDIDA ABANDONADA", "PROCESO ABANDONADO");
    return true;
  }
  if (ParadaSolicitada) {
    ParadaSolicitada = false;
    Interrumpe("MEDIDA DETENIDA", "PROCESO CANCELADO");
    return true;
  }
  return false;
}

// How a run that did not finish ended, once its end is done.
FinAdquisicion FinInterrumpida() {
  return BarridoInicialRapido ? FinAdquisicion::BarridoInicialRapido : FinAdquisicion::Interrumpida;
}

// Carries out the measurement of the run's plan: the probe calibration for type "2", the
// measurement for the others (co-polar and cross-polar for a CLB measurement in C/X, in passes
// otherwise); nothing for an unknown type.
void LanzaMedidaPorTipo() {
  using corvane::acqdef::ClaseMedida;
  const ClaseMedida t = TipoMedidaAdq;
  if (t == ClaseMedida::CLB || t == ClaseMedida::CPEE || t == ClaseMedida::CPEP || t == ClaseMedida::CPCA ||
      t == ClaseMedida::CPPA) {
    MideSegunPlan(PlanCorrida);
  } else if (t == ClaseMedida::CPCal) {
    CalibraSonda(PlanCorrida);
  }
}

FinAdquisicion Ejecuta() {
  OlvidaApartados();
  PonTextoVesk("");
  PonTiemposAdquisicion("", "");
  AdquisicionAbortada = false;
  ParadaSolicitada = false;
  ParadaModoManual = 0;
  ModoMovimiento = "ModoQUOLMAR";
  PrimerBarridoPendiente = true;
  BarridoInicialRapido = false;
  CalSetActivo = false;
  ParesGuardados = false;
  // A new run loads its configuration; a resumed one had it loaded by RecuperaAdquisicion. One
  // that cannot be loaded or refuses the definition has said why in its box; the status box keeps
  // the stage it stopped at and says that nothing was measured.
  if (!ConfiguraAdquisicion()) {
    const std::string actual = corvane::acquisition::CorridaEnCurso().progreso.textoEstado;
    PonTextoVesk(actual + (actual.empty() || actual.ends_with(text::kCrLf) ? "" : text::kCrLf) +
                 TextoNoIniciada(TipoMedidaAdq == corvane::acqdef::ClaseMedida::CPCal));
    return FinAdquisicion::Interrumpida;
  }

  InicializaControladores();
  if (Terminada()) return FinInterrumpida();
  InicializaProgramador();
  if (Terminada()) return FinInterrumpida();
  // The set-up has given the positioner its travels: every limited axis stands within its own
  // before anything moves (a resumed run's as well).
  EjesEnSuRecorrido();
  if (Terminada()) return FinInterrumpida();
  PonTextoVesk("INICIALIZANDO EL ANALIZADOR VECTORIAL DE REDES");
  InicializaAnalizador();
  HabilitaStopAdquisicion(true);
  if (Terminada()) return FinInterrumpida();
  // A resumed run is homed as well. Between the two runs corvane may have been restarted, the
  // drives switched off and on or an axis moved by hand; the axes the run holds still (a limited
  // elevation at the middle of the step range, say) would stay where that left them, and the
  // resumed sweeps would be measured at another attitude of the antenna than the recorded ones.
  // The homing and then the loops' own moves put every axis where the uninterrupted run had it.
  using Fase = corvane::acqdef::PasoRun::Fase;
  LlevaEjesAlOrigen(OrigenDe(PlanCorrida, Fase::Antes));
  if (Terminada()) return FinInterrumpida();

  LanzaMedidaPorTipo();
  if (Terminada()) return FinInterrumpida();

  LlevaEjesAlOrigen(OrigenDe(PlanCorrida, Fase::Despues));
  if (Terminada()) return FinInterrumpida();
  PonTextoVesk("FINALIZADO EL PROCESO DE MEDIDA" + NotaApartados());
  HabilitaStopAdquisicion(false);
  TerminaAdquisicion();
  return FinAdquisicion::Terminada;
}

}  // namespace

void DetieneEjesAdquisicion() {
  corvane::acquisition::ControladorDeLaCorrida().DetieneCorrida(corvane::acquisition::EjesDeLaCorrida());
}

std::string TextoNoIniciada(bool calibracion) {
  return calibracion ? "CALIBRACIÓN NO INICIADA" : "MEDIDA NO INICIADA";
}

FinAdquisicion EjecutaAdquisicion() {
  try {
    return Ejecuta();
  } catch (const corvane::VbError& e) {
    corvane::forms::MsgBox("The acquisition has been stopped by an error:" + text::kCrLf + e.Description(),
                           corvane::forms::vbCritical, TituloAplicacion);
    AdquisicionAbortada = false;
    ParadaSolicitada = false;
    Interrumpe("MEDIDA ABANDONADA", "PROCESO ABANDONADO");
  }
  return FinInterrumpida();
}

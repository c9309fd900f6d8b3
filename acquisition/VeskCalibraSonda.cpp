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

// One sweep of the calibration: the sweep, the limited return, and the run flags.
bool Barre(std::int16_t paso) {
  PasoActual = paso;
  TiempoBarrido = 1080;
  LanzaBarrido(1);
  return !Interrumpida() && RetornoYComprueba(false);
}

bool CortesPrincipalesFrecuencia(int i) {
  PonTextoVesk("MIDIENDO LOS DIAGRAMAS COPOLARES PLANO-E Y PLANO-H DE LA SONDA..." + text::kCrLf);
  float roll = static_cast<float>(BarridoPhi.inicio.valor);
  // The theta cut swept on AZIM; the roll steps between the two cuts by phi's controller axis and
  // positioning speed.
  BarridoAdq = BarridoTheta;
  BarridoAdq.eje = corvane::acqdef::ClaseEje::AZIM;
  SaltoAdq.eje = corvane::acqdef::ClaseEje::ROLL;
  SaltoAdq.programador = BarridoPhi.programador;
  SaltoAdq.velPos = BarridoPhi.velPos;
  NumeroBarridos = 2;
  CortesPrincipales = true;
  if (!PreparaAnalizador(i)) return false;
  for (std::int16_t c = 1; c <= 2; ++c) {
    if (DispositivoControlador >= 0) ibclr(DispositivoControlador);
    if (!Mueve(SaltoAdq.programador, roll, BarridoPhi.velPos.valor)) return false;
    if (!Barre(c)) return false;
    // A multifrequency sweep left every frequency's samples at (point, cut, frequency, 1).
    if (!ModoMultifrecuencia() &&
        !GuardaTraza(MuestrasAdquisicion, 1, "principal cut " + std::to_string(c) + " at " +
                                                 FrecuenciasMedida[static_cast<std::size_t>(i)].Milesimas() + " GHz",
                     [c](int k) { return std::pair{k, static_cast<int>(c)}; }))
      return false;
    if (c == 1) {
      roll += 90;
      if (!MuevePolarizador(-90)) return false;
    }
  }
  BarridoAdq.inicio = SaltoAdq.inicio = SaltoAdq.fin = text::NumeroFormateado(0);
  float cero = 0;
  if (!Mueve(BarridoAdq.programador, cero, BarridoTheta.velPos.valor)) return false;
  cero = 0;
  if (!Mueve(SaltoAdq.programador, cero, BarridoPhi.velPos.valor)) return false;
  const corvane::config::FrecuenciaMHz& f = FrecuenciasMedida[static_cast<std::size_t>(i)];
  g_paresNuevos = true;
  for (const std::string& prefijo : {std::string("11"), "CPE\\" + PrefijoDatos, "CPP\\" + PrefijoDatos,
                                     "CPC\\" + PrefijoDatos})
    if (!GuardaCalibracionFrecuencia(f, i, prefijo) || Interrumpida()) return false;
  return true;
}

bool CorteConicoFrecuencia(int i) {
  using text::kCrLf;
  const int nf = NumeroFrecuenciasAdq();
  PonTextoVesk("MIDIENDO CORTES CONICOS PARA OBTENER RELACIONES DE POL. CIRCULAR..." + kCrLf);
  if (!MuevePolarizador(0)) return false;
  CortesPrincipales = false;
  // The phi cut swept on ROLL by its slot's controller axis, still positioned at the theta cut's
  // speed; the step stands at 0 on AZIM.
  BarridoAdq = BarridoPhi;
  BarridoAdq.eje = corvane::acqdef::ClaseEje::ROLL;
  BarridoAdq.programador = ProgramadorRanura(1);
  BarridoAdq.velPos = BarridoTheta.velPos;
  SaltoAdq.eje = corvane::acqdef::ClaseEje::AZIM;
  SaltoAdq.programador = ProgramadorRanura(0);
  SaltoAdq.inicio = SaltoAdq.fin = text::NumeroFormateado(0);
  NumeroBarridos = 1;
  PuntosBarrido = static_cast<std::int16_t>(
      PuntosCorteConico(BarridoPhi.inicio.valor, BarridoPhi.fin.valor, BarridoPhi.incremento.valor));
  const bool multi = ModoMultifrecuencia();
  MuestrasCortesConicos.Dimensiona(1, PuntosBarrido, multi ? nf : 1, 1);
  if (!PreparaAnalizador(i)) return false;
  if (multi) {
    // The sweep keeps every frequency's samples at (1, point, frequency, 1) of the store it fills.
    std::swap(MuestrasAdquisicion, MuestrasCortesConicos);
    const bool bien = Barre(1);
    std::swap(MuestrasAdquisicion, MuestrasCortesConicos);
    if (!bien) return false;
  } else {
    if (!Barre(1)) return false;
    if (!GuardaTraza(MuestrasCortesConicos, 1,
                     "conical cut at " + FrecuenciasMedida[static_cast<std::size_t>(i)].Milesimas() + " GHz",
                     [](int k) { return std::pair{1, k}; }))
      return false;
  }
  PonTextoVesk("SONDA SIMPLE" + kCrLf);
  AnadeTextoVesk("& axoy " + kCrLf);
  return GuardaCalibracionFrecuencia(FrecuenciasMedida[static_cast<std::size_t>(i)], i, "21") && !Interrumpida();
}

}  // namespace

int PuntosCorteConico(double s, double e, double inc) {
  // The span to the hundredth the values are kept to: the definition's rules hold a conical cut
  // within one turn, from its start up to its end.
  const std::optional<double> puntos = corvane::acqdef::PuntosFila(s, e, inc);
  return puntos ? static_cast<int>(Redondea(*puntos)) : 0;
}

void CalibraSonda() {
  const int nf = NumeroFrecuenciasAdq();
  if (nf < 1) return;
  DescargaGraficosResultados();
  MuestrasAdquisicion.Dimensiona(PuntosBarrido, 2, ModoMultifrecuencia() ? nf : 1, 1);
  for (int i = 1; i <= nf; ++i) {
    LlevaEjesAlOrigen();
    if (Interrumpida()) return;
    const std::int16_t puntosTheta = PuntosBarrido;
    const text::Numero incrementoTheta = BarridoTheta.incremento;
    // Once the frequency's cut pairs are stored anew, an earlier probe file of the frequency that no
    // coefficient step of them replaces would look like theirs: whatever ends the frequency there
    // (STOP, a fault of the instruments, a failed coefficient step, whose box has said where they
    // went), the earlier probe files are set aside.
    g_paresNuevos = false;
    bool hecha = CortesPrincipalesFrecuencia(i) && CorteConicoFrecuencia(i);
    if (hecha) {
      BarridoAdq.incremento = incrementoTheta;
      hecha = CalculaCoeficientesSonda("(1.0,0.0)", i);
    }
    if (!hecha) {
      if (g_paresNuevos) ApartaSondasAnteriores(i);
      return;
    }
    // With the last frequency's probe files the calibration is complete, whatever ends the run after.
    if (i == nf) ParesGuardados = true;
    if (Interrumpida()) return;
    PuntosBarrido = puntosTheta;
  }
}

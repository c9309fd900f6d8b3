#pragma once
// What each analyzer model the run drives takes, declared once: the source power it is set to
// (POWE of the 8510 and 8530, SOUR:POW of the ZVA and PNA), the frequencies it measures, and the
// points of one sweep. The limits file keeps its power limits and its frequency margin within
// the model it names (its loader and its editor), and a definition is checked against the model
// before anything moves (the definition window's OK and RUN); the box of each names the value,
// the model and the model's range.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "config/TiposConfig.h"
#include "config/ValoresConfig.h"

namespace corvane::config {

struct RangoAnalizador {
  double potenciaMinima, potenciaMaxima;      // dBm
  double frecuenciaMinima, frecuenciaMaxima;  // GHz
  long puntosMaximos;                         // points of one sweep (the 8510: its largest trace)
};
// The ranges of a model; none for Ninguno (a limits file that names no model is refused on its own).
std::optional<RangoAnalizador> RangoDe(Analizador modelo);

// The lengths of the 8510's trace: the set-up chooses one of them for every sweep (POIN51 to
// POIN801), and its largest is the most points of an 8510 sweep.
inline constexpr std::array<long, 5> kPuntosTraza8510 = {51, 101, 201, 401, 801};
// The 8510's frequency list, which a multifrequency run enters and sweeps as one trace at each
// point: at most 30 segments, each one frequency or a linear run (a centre, a span and its
// points) of up to 792 points, and at most 792 points in all. A list of one frequency is swept as
// two points, both at it.
inline constexpr long kSegmentosLista8510 = 30;
inline constexpr long kPuntosSegmento8510 = 792;
inline constexpr long kFrecuenciasLista8510 = 792;
// The trace of a list of n frequencies: its n values, two for a list of one.
inline constexpr long ValoresLista8510(long frecuencias) { return frecuencias == 1 ? 2 : frecuencias; }
// A segment of the list: `puntos` frequencies of the sorted list from index `desde`, one frequency,
// or a run of three or more equally spaced ones (a pair is no run: any two are equally spaced).
struct SegmentoLista8510 {
  std::size_t desde = 0;
  std::size_t puntos = 1;
  friend bool operator==(const SegmentoLista8510&, const SegmentoLista8510&) = default;
};
// The list of the frequencies (MHz, increasing, each once) in the fewest segments: runs of equally
// spaced frequencies of up to 792 points, each other frequency a segment of its own. Of lists
// that take as few, the one whose segments from the lowest frequency up are the longest.
std::vector<SegmentoLista8510> SegmentosLista8510(std::span<const std::int32_t> mhz);
// The counts of a sweep that trigger pulses step point by point (a CW or LF sweep) a model
// measures: its single sweep is complete, and says so, only once every point of its trace has been
// measured, so such a sweep must be as long as the trace. The 8510's trace lengths; empty for a
// model whose trace takes any count of points up to its most.
std::span<const long> PuntosBarridoDisparado(Analizador modelo);

// Whether a multifrequency run on the model is measured point by point only, each point triggered
// as a controller reports it: the 8510 and the 8530 store no sweeps to be read at a sweep's end.
bool MultifrecuenciaPuntoAPunto(Analizador modelo);
// Whether the model takes a multifrequency run's frequencies as its frequency list (the 8510:
// kSegmentosLista8510, kFrecuenciasLista8510).
bool MultifrecuenciaEnLista(Analizador modelo);

// A measurement file's header counts the points of a sweep and the steps in four digits: the
// most a run can store, whatever the analyzer measures.
inline constexpr long kPuntosFicheroMaximos = 9999;
// The most points of one sweep a run can measure and store on a model: its own and the file's.
long PuntosMaximos(Analizador modelo);

// A box of a value a model does not take: exclamation, titled "OUT OF RANGE: " and the model.
struct CajaModelo {
  std::string texto, titulo;
};
// "The <model> analyzer sets a power from <min> to <max> dBm:" / "<what> is beyond it." (`que` names
// the value with its text as it stands written: "the power 40.00 dBm").
CajaModelo PotenciaFueraDeModelo(Analizador modelo, const std::string& que);
// "The <model> analyzer measures from <min> to <max> GHz:" / "<what> is beyond it."
CajaModelo FrecuenciaFueraDeModelo(Analizador modelo, const std::string& que);
// "The <model> analyzer measures 1 to <n> points per sweep[, a measurement file holds 1 to 9999]:"
// / "<what> are beyond it." (`que` names the points: "the 10001 points of BARRIDO from ...").
CajaModelo PuntosFueraDeModelo(Analizador modelo, const std::string& que);
// "The <model> analyzer measures a triggered sweep of 51, 101, 201, 401 or 801 points:" / "<what>."
// (`que` says what the sweep holds: "BARRIDO AZIM from -20.00 to 20.00 by 1.00 has 41 points").
CajaModelo PuntosDisparoFueraDeModelo(Analizador modelo, const std::string& que);

// The limits' values a model does not take: a power limit above the most it sets or below the
// least, a frequency margin beyond what it measures. The first of them as its box (the loader and
// the editor show the same), and which value it is: the power limit of a band (0 to 5), or the
// margin's bottom or top.
struct FalloModelo {
  CajaModelo caja;
  enum class Valor { Potencia, FrecuenciaMinima, FrecuenciaMaxima } valor = Valor::Potencia;
  int banda = 0;
};
std::optional<FalloModelo> LimitesFueraDeModelo(const ValoresLimites& l);

}  // namespace corvane::config

#pragma once
// The analyzer models the run drives, declared once, each a row of one table: the name the files,
// the lists and the boxes write it with, the source power it is set to (POWE of the 8510 and 8530,
// SOUR:POW of the ZVA and PNA), the frequencies it measures, the points of one sweep, and how it
// takes a triggered sweep, a multifrequency run and a calibration set. The model enumeration, the
// names the readers take, the equipment's model boxes and the limits editor's list all come from
// the table: a model is added by its member, its row and its instrument unit. The limits file
// keeps its power limits and its frequency margin within the model it names (its loader and its
// editor), and a definition is checked against the model before anything moves (the definition
// window's OK and RUN); the box of each names the value, the model and the model's range. The
// time it takes at a point holds the pace of every sweep (acqdef::RitmoFueraDelAnalizador).
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/TiposConfig.h"

namespace corvane::config {

// The analyzer models, in the order of the table's rows; Ninguno is a word that names none of them
// (or no word), which the limits file's check refuses.
enum class Analizador : std::int8_t { Ninguno, HP8510, HP8530, ZVA, PNA };

struct RangoAnalizador {
  double potenciaMinima, potenciaMaxima;      // dBm
  double frecuenciaMinima, frecuenciaMaxima;  // GHz
  long puntosMaximos;                         // points of one sweep (the 8510: its largest trace)
};

// The lengths of the 8510's trace: the set-up chooses one of them for every sweep (POIN51 to
// POIN801), and its largest is the most points of an 8510 sweep.
inline constexpr std::array<long, 5> kPuntosTraza8510 = {51, 101, 201, 401, 801};

// What a model is and takes.
struct FilaAnalizador {
  Analizador modelo;
  std::string_view nombre;  // as the files, the lists and the boxes write it
  // Power: the source level it takes. Frequencies: from the lowest its test set measures to its
  // top. Points: the most of one sweep.
  RangoAnalizador rango;
  // The counts of a sweep that trigger pulses step point by point (a CW or LF sweep): its single
  // sweep is complete, and says so, only once every point of its trace has been measured, so such a
  // sweep must be as long as the trace. Empty for a trace that takes any count up to its most.
  std::span<const long> puntosDisparados;
  // A multifrequency run is measured point by point only, each point triggered as a controller
  // reports it: the model stores no sweeps to be read at a sweep's end.
  bool multifrecuenciaPuntoAPunto;
  // It takes a multifrequency run's frequencies as its frequency list (kSegmentosLista8510,
  // kFrecuenciasLista8510).
  bool multifrecuenciaEnLista;
  // It works with calibration sets of its own: a definition on a range that has it names one.
  bool conCalSet;
  // The equipment editor lets its box be ticked and cleared.
  bool casillaActiva;
  // The time it takes at a point of a sweep (PasoAnalizador): the seconds to measure one frequency
  // there (a CW or LF trigger pulse measures one, a multifrequency pulse every frequency of the
  // run, the 8510 its list's values), and the seconds of the exchange of a point the run asks it to
  // measure as a controller reports it (a multifrequency run on an ORBIT or JAR: the command, the
  // wait for its completion and the read of the point's values), beyond its frequencies.
  double segundosFrecuencia;
  double segundosPuntoPedido;
  // Its multifrequency set-up answers the time its sweep of the run's frequencies takes, which the
  // run holds against the sweep before it measures (acqdef::BarridoMultifrecuenciaAdmitido).
  bool tiempoBarridoEnPreparacion;
};

// The models, one row each; the count of models is the count of rows.
// The times: the 8510 steps its source from frequency to frequency and settles it (some two
// milliseconds); the 8530's receiver, the ZVA and the PNA take a frequency in half a millisecond at
// the bandwidths a range measures with. Each figure is twice that, the bus's share of a point's
// values (16 bytes a value) included. A point asked for costs a few milliseconds of bus more: the
// controller's report read (a serial poll, and the poll's period on the real clock), the command
// and its completion (a serial poll of the 8510's and 8530's status, an "*OPC?" of the ZVA's and
// PNA's), the read of the values with its block's header, and the poll that finds the axis has not
// reached the next point yet (VeskBarrido: AlPunto).
inline constexpr auto kModelosAnalizador = std::to_array<FilaAnalizador>({
    {.modelo = Analizador::HP8510, .nombre = "8510", .rango = {-100, 30, 0.045, 110, kPuntosTraza8510.back()},
     .puntosDisparados = kPuntosTraza8510, .multifrecuenciaPuntoAPunto = true, .multifrecuenciaEnLista = true,
     .conCalSet = true, .casillaActiva = false, .segundosFrecuencia = 0.004, .segundosPuntoPedido = 0.006,
     .tiempoBarridoEnPreparacion = false},
    {.modelo = Analizador::HP8530, .nombre = "8530", .rango = {-100, 30, 0.045, 110, 50001}, .puntosDisparados = {},
     .multifrecuenciaPuntoAPunto = true, .multifrecuenciaEnLista = false, .conCalSet = true, .casillaActiva = false,
     .segundosFrecuencia = 0.001, .segundosPuntoPedido = 0.005, .tiempoBarridoEnPreparacion = false},
    {.modelo = Analizador::ZVA, .nombre = "ZVA", .rango = {-150, 30, 0.01, 67, 60001}, .puntosDisparados = {},
     .multifrecuenciaPuntoAPunto = false, .multifrecuenciaEnLista = false, .conCalSet = false, .casillaActiva = true,
     .segundosFrecuencia = 0.001, .segundosPuntoPedido = 0.005, .tiempoBarridoEnPreparacion = true},
    {.modelo = Analizador::PNA, .nombre = "PNA", .rango = {-150, 30, 0.01, 110, 32001}, .puntosDisparados = {},
     .multifrecuenciaPuntoAPunto = false, .multifrecuenciaEnLista = false, .conCalSet = false, .casillaActiva = true,
     .segundosFrecuencia = 0.001, .segundosPuntoPedido = 0.005, .tiempoBarridoEnPreparacion = false},
});

// Row i is the model of member i + 1: the enumeration and the table name the same models in the
// same order, so a model's row, its box and its flag in the equipment are found by its member.
static_assert(
    [] {
      for (std::size_t i = 0; i < kModelosAnalizador.size(); ++i)
        if (static_cast<std::size_t>(kModelosAnalizador[i].modelo) != i + 1) return false;
      return true;
    }(),
    "the rows of kModelosAnalizador follow the members of Analizador");

// The row of a model; none for Ninguno.
constexpr const FilaAnalizador* FilaDeModelo(Analizador modelo) {
  const auto i = static_cast<std::size_t>(modelo);
  return i >= 1 && i <= kModelosAnalizador.size() ? &kModelosAnalizador[i - 1] : nullptr;
}
// The place of a model's row (its box and its flag in the equipment's `modelos`). Not for Ninguno.
constexpr std::size_t IndiceDeModelo(Analizador modelo) { return static_cast<std::size_t>(modelo) - 1; }

// The models' names as the closed set's words ("" for Ninguno first), for Nombre and Miembro.
inline constexpr std::array<std::string_view, kModelosAnalizador.size() + 1> kNombresAnalizador = [] {
  std::array<std::string_view, kModelosAnalizador.size() + 1> nombres{};
  for (std::size_t i = 0; i < kModelosAnalizador.size(); ++i) nombres[i + 1] = kModelosAnalizador[i].nombre;
  return nombres;
}();
inline std::string NombreAnalizador(Analizador a) { return Nombre(a, kNombresAnalizador); }

// The names of the models whose rows `elige` takes, in the table's order, `entre` between two
// ("ZVA or PNA").
std::string NombresModelos(const std::function<bool(const FilaAnalizador&)>& elige, std::string_view entre);

// The ranges of a model; none for Ninguno (a limits file that names no model is refused on its own).
std::optional<RangoAnalizador> RangoDe(Analizador modelo);
// A model's traits, by its row (FilaAnalizador); none of them for Ninguno.
std::span<const long> PuntosBarridoDisparado(Analizador modelo);
// The seconds a model takes at each point of a sweep: `valores` values (the frequencies it measures
// at each trigger pulse: 1 in a CW or LF run; in a multifrequency run every frequency, on the 8510
// its list's values, ValoresLista8510) and, when `pedido`, the exchange of a point the run asks it to
// measure. 0 for Ninguno.
double SegundosPorPunto(Analizador modelo, long valores, bool pedido);
// Whether its multifrequency set-up answers the time of its sweep of the run's frequencies.
bool TiempoBarridoEnPreparacion(Analizador modelo);
bool MultifrecuenciaPuntoAPunto(Analizador modelo);
bool MultifrecuenciaEnLista(Analizador modelo);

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
// least, a frequency margin beyond what it measures (the limits file's LIMPOT and MARGENFREC). The
// first of them as its box (the loader and the editor show the same), and which value it is: the
// power limit of a band (0 to 5), or the margin's bottom or top.
struct FalloModelo {
  CajaModelo caja;
  enum class Valor { Potencia, FrecuenciaMinima, FrecuenciaMaxima } valor = Valor::Potencia;
  int banda = 0;
};
std::optional<FalloModelo> LimitesFueraDeModelo(Analizador modelo, const std::array<Numero, 6>& potencias,
                                                const Numero& frecMin, const Numero& frecMax);

}  // namespace corvane::config

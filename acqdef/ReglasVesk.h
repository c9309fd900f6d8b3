#pragma once
// The rules a definition's values keep: the ranges of the scan rows, the power band, the axes
// the equipment offers, the mode counts, each relation between fields one function. The
// definition window checks its fields by them one at a time when they are left (each failure
// restores its field); its OK, Load's OK and RUN check a whole definition by the list of them
// (ReglasDefinicion), in one order, and refuse the first failure with its one box. Processing judges
// the definition of data already measured by the rules of the definition alone (PrimeraFallaDefinicion).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "acqdef/DefinicionAdquisicion.h"
#include "acqdef/PlanMovimientos.h"
#include "acqdef/ProcVesk.h"
#include "config/LectoresConfig.h"
#include "config/TiposConfig.h"

namespace corvane::acqdef {

// What the rules take of the limits file.
struct LimitesDefinicion {
  std::string frecMin, frecMax;          // MARGENFREC: the usable frequency margin (GHz)
  std::array<std::string, 6> frec, pot;  // LIMFREC, LIMPOT: break points (GHz) and power limits (dBm)
  std::array<bool, 6> limitado{};        // LIMITAR, per positioner slot AZIM..EJEY
  std::array<std::string, 6> ida, ret;   // LIM_IDA, LIM_RET
  // The limits a limits file's reader typed; the limits in use (LimitesActuales), as the
  // definition window has them.
  static LimitesDefinicion De(const config::ValoresLimites& l);
  static LimitesDefinicion Actuales();
};

// The equipment's measurement systems by positioner slot (config::EstadosEjes: element system x 6 + slot,
// systems 0 compact range, 1 spherical, 2 cylindrical, 3 planar).
using EjesEquipo = std::array<std::int16_t, 24>;
// Whether the window's axis lists offer slot k for the measurement type (its key, "CLB" ...).
bool EjeOfrecido(const std::string& clave, int k, const EjesEquipo& ejes);

// The range of a scan row's axis (slot k; the sweep row of an unlimited rotary axis leaves one
// sweep increment at each end of the turn): its bounds as the range box shows them, and as numbers.
struct RangoFila {
  std::string inferior, superior;
  double minimo = 0, maximo = 0;
};
RangoFila RangoEje(int k, bool barrido, double incrementoBarrido, const LimitesDefinicion& lim);

// Box n (1 to 5) of a scan row: its bounds (texts and numbers), the value it is given back on a
// failure, and the words of its range box. `inicio` and `fin` are boxes 1 and 2 as numbers.
struct ReglaCaja {
  std::string inferior, superior, reinicio, nombre, operador, unidades;
  double minimo = 0, maximo = 0;
};
ReglaCaja ReglaFila(bool barrido, int n, bool lineal, const RangoFila& eje, double inicio, double fin);

// A rotary sweep increment (as stored) that does not divide the turn: the largest two-decimal
// value below it that does. No value when it divides (or is 0, which its range refuses).
std::optional<double> DivisorDeVuelta(double incremento);

// The band whose power limit holds for a frequency list (GHz): every listed frequency's band counts,
// the strictest wins; an empty list takes the band of the margin's top. An index of LIMPOT.
int BandaPotencia(const std::vector<double>& frecuencias, const LimitesDefinicion& lim);

// The spherical mode counts: the least the highest frequency and the radius need, and the most
// the step increment allows (360 / step for a cylindrical type, 180 / step otherwise), each
// rounded (halves to even) and held at the bounds of a 16-bit integer. No most for a step of 0.
std::int16_t ModosMinimo(double radio, double frecuenciaMaxima);
std::optional<std::int16_t> ModosMaximo(const std::string& clave, double paso);

// A box as the window shows it, and the boxes of its checks that the window and RUN both give.
struct AvisoDefinicion {
  std::string texto, titulo;
  int estilo = 0;
};

// The range of a field that holds one number (a frequency, the power, the IF bandwidth, the
// distance, the radius, the number of modes): its bounds as its range box writes them, the words
// of the box, whether it takes whole numbers only, and the value its leave check puts back on a
// failure. The definition's rules and the window's leave checks take every bound from here.
struct RangoCampo {
  std::string minimo, maximo, nombre, simbolo, unidades, reinicio;
  bool entero = false;
};
// A frequency within the limits' margin; the power up to the limit of the frequencies' band
// (BandaPotencia); the IF bandwidth; the distance and the radius of a near-field type; the number
// of modes up to the most the step allows (`maximo`).
RangoCampo RangoFrecuencia(const LimitesDefinicion& lim);
RangoCampo RangoPotencia(const std::vector<double>& frecuencias, const LimitesDefinicion& lim);
RangoCampo RangoPromedios();
RangoCampo RangoDistancia();
RangoCampo RangoRadio();
RangoCampo RangoModos(std::int16_t maximo);
// The range box of a field's text outside its range (or no number), as its leave check shows it;
// none when the text is within it.
std::optional<AvisoDefinicion> FueraDeRangoCampo(const RangoCampo& rango, const std::string& texto);
// "<subject>" / "is not available." / the request (WARNING VESK): a list left without a choice.
AvisoDefinicion NoDisponible(const std::string& sujeto, const std::string& peticion = "Please select one of the list.");
// The range box of a scan row's box: the step row's in Spanish, the sweep row's in English,
// titled after the row's caption (`titulo`).
AvisoDefinicion FueraDeRangoFila(bool barrido, const ReglaCaja& regla, const std::string& titulo);
// The box of a scan row's box that holds a text that is no number (the range says nothing of it):
// the text quoted and the rule of a number, in the row's language and with its range box's title.
AvisoDefinicion NoEsNumeroFila(bool barrido, const ReglaCaja& regla, const std::string& texto, const std::string& titulo);
// Start and end out of order: "lower or equal" (a step row outside a calibration) or "lower".
AvisoDefinicion OrdenFila(bool igualPermitido, const std::string& titulo);
// A rotary sweep increment that does not divide 360 degrees.
AvisoDefinicion DivisorFila(const std::string& titulo);
// No axis in the step list (fila 0) or the sweep list (fila 1), named as the type's rows are.
AvisoDefinicion EjeNoDisponible(const std::string& clave, int fila);
// A data-file prefix that is not one or two letters or digits (an empty one included).
AvisoDefinicion SinPrefijo();
// No cal set chosen (neither one of the analyzer's nor none) on a range with an 8510 or an 8530.
AvisoDefinicion SinCalSet();
// No probe type; no frequency in the list; the step and the sweep on the same axis.
AvisoDefinicion SinTipoSonda();
AvisoDefinicion SinFrecuencias();
AvisoDefinicion EjesIguales();
// Shows one of them.
void Muestra(const AvisoDefinicion& aviso);

// Start and end of a row in order (values as stored, to the hundredth): a step row outside a
// probe calibration may stand still (end at least start), every other row moves (end greater than
// start). A row never wraps round the turn: an end below the start is refused, whatever the axis.
// The box of OrdenFila, titled after the row's caption; none when in order.
std::optional<AvisoDefinicion> FallaOrden(ClaseMedida tipo, bool barrido, double inicio, double fin,
                                          const std::string& titulo);
// A box's value (none: no number) within the bounds of its ReglaCaja.
bool DentroDeRegla(const ReglaCaja& regla, std::optional<double> valor);

// A probe calibration that names no processing software runs MOLTEP: the definition window shows
// the list's MOLTEP for it (after its warning) and its OK takes it so, and RUN runs what the window
// showed.
void SoftwarePorDefecto(DefinicionAdquisicion& d);

// ---- The rules of a definition

// The field a rule is about: where the window puts the focus after its box, and whose leave check
// (a scan row's box `caja`, 1 to 5) gives the box with its restore value.
enum class CampoDefinicion : std::uint8_t {
  TipoSonda, Polarizacion, Frecuencias, ListaFrecuencias, Potencia, Modo, Promedios, EjeSalto, EjeBarrido, Salto,
  Barrido, TipoBarrido, BarridoTheta, Distancia, Radio, NumModos, Software, FichDatos, CalSet
};
struct Foco {
  CampoDefinicion campo = CampoDefinicion::TipoSonda;
  int caja = 0;
};

// What a definition is checked against besides its own values: the limits in use, the axes the
// equipment's systems use, the analyzer and the positioner the limits name with the positioner's
// axes (the moves of a run are not checked without a positioner), and whether the equipment has an
// 8510 or an 8530 (whose calibration sets a definition names, or none). The definition window and
// RUN fill it alike, from the typed values of the limits and the equipment they use (De).
struct EntornoDefinicion {
  LimitesDefinicion limites;
  EjesEquipo ejes{};
  config::Analizador modelo = config::Analizador::Ninguno;
  config::Controlador posicionador = config::Controlador::Ninguno;
  EntornoPosicionador movimientos{};  // what the run's moves are checked against
  bool conCalSet = false;
  static EntornoDefinicion De(const config::ValoresLimites& limites, const config::ValoresEquipos& equipos);
};

// What a rule is about, and so who judges a definition by it:
// - the definition itself: the relations of its own values (rows in order, increments that divide
//   their spans, counts and texts that the stored files and their headers hold, the polarisations,
//   the frequencies, the distance, radius and modes the tools take) and the names its files are
//   placed by. Every reader of the definition needs them: acquisition, and processing, which takes
//   data measured last month or on another range by these rules alone. Such a rule sees the
//   definition and nothing else: its function takes no environment, so that it cannot judge the
//   range by mistake.
// - the range, and measuring on it: what the range in use can do now (the axes its systems use,
//   the limits of travel, the analyzer's model, band and power, the controller's fields and
//   speeds, the 8510's list), the moves of a run on it and what a run holds while it measures.
//   Acquisition's alone: data on disc are processed whatever range they were measured on.
enum class AmbitoRegla : std::uint8_t { Definicion, Rango };

// One relation between a definition's fields (or a field and what the range has), one function:
// the box of its failure, none when it holds. A warning (`aviso`) is shown by the window and the
// checks go on.
//
// A rule declares its side by what its function takes: a function of the definition alone
// (RevisaDefinicion) makes a rule of the definition; a function that also takes the environment
// (RevisaRango) makes a rule of the range, and a rule written as {name, focus, function} the way
// the list has always been written is one unless its function takes the definition alone.
struct ReglaDefinicion {
  using RevisaDefinicion = std::function<std::optional<AvisoDefinicion>(const DefinicionAdquisicion&)>;
  using RevisaRango =
      std::function<std::optional<AvisoDefinicion>(const DefinicionAdquisicion&, const EntornoDefinicion&)>;
  std::string nombre;  // what it holds, in words ("sweep: start within the axis range")
  Foco foco;
  std::variant<RevisaRango, RevisaDefinicion> revisa;
  bool aviso = false;
  AmbitoRegla Ambito() const;
  // The box of its failure against the environment (a rule of the definition does not look at it).
  std::optional<AvisoDefinicion> Revisa(const DefinicionAdquisicion& d, const EntornoDefinicion& e) const;
};
// Every rule, in the order the definition window's OK checks them: the data-file prefix, the probe
// type, the cal set, the polarisation (C/X only in a far-field line sweep), the frequencies (at
// least one, each in the limits' margin), the power of their band, the frequency mode, the IF
// bandwidth, the axes the equipment offers for the type (two different ones, a line sweep's with a
// sample store), each row box by box (start, the order of start and end, end, increment (a rotary
// sweep's divides the turn), speeds), the sweep types, the distance and radius, the modes the step
// allows (a warning) and the number of modes, the software; then what the range takes
// (RevisionRango.h), what the run keeps (RevisionCorrida.h), and last what the positioner takes of
// the run's moves (RevisionRango.h: a limits file a controller cannot be set up with refuses every
// definition on it, after the definition's own faults).
//
// A value that a rule of the range judges against the range (the axes, a row's start and end, the
// points of a sweep) is judged by a rule of the definition too, after it, for what the
// definition alone needs of it (an axis of the type; a start and an end given; no more points than
// a file holds). Against a range
// the rule of the range meets every such failure first, with its box, so that acquisition's order
// and boxes are those of the range; processing, which has no range, meets them at the rule of the
// definition.
const std::vector<ReglaDefinicion>& ReglasDefinicion();

struct FallaDefinicion {
  const ReglaDefinicion* regla = nullptr;
  AvisoDefinicion aviso;
};
// The first rule a definition fails, with its box; none when it holds every rule. The warnings met
// before it are handed to `avisos` in turn (the window shows them; RUN does not).
std::optional<FallaDefinicion> PrimeraFalla(const DefinicionAdquisicion& d, const EntornoDefinicion& e,
                                            const std::function<void(const AvisoDefinicion&)>& avisos = {});
// The same, by the rules of the definition alone (in the same order), with no range: what the
// data of a definition already measured are judged by.
std::optional<FallaDefinicion> PrimeraFallaDefinicion(const DefinicionAdquisicion& d,
                                                      const std::function<void(const AvisoDefinicion&)>& avisos = {});

}  // namespace corvane::acqdef

#pragma once
// What a definition's fields may hold, and the boxes that say so: the ranges of the scan rows and
// of the fields of one number, the power band, the axes the equipment offers for a type, the mode
// counts, and the boxes of a value outside them. The definition window's leave checks take them
// field by field; the rules of a definition (ReglasVesk.h, RevisionRango.h, RevisionCorrida.h) are
// built on them.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "acqdef/DefinicionAdquisicion.h"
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
// value below it that does, and that is not above `maximo` (the top of the increment's range, so
// that the value put in its place is one its range takes; at least 0.01). No value when it
// divides (or is 0, which its range refuses).
std::optional<double> DivisorDeVuelta(double incremento, double maximo = 360);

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
// The box of a limits file a definition names (`ruta`, as its LIMITES line or the window's limits
// box holds it) that cannot be the limits in use: a path that cannot be used (FalloLimites: the
// path quoted and why), or a path of no file, an empty one included, unless `avisaAusente` is
// false (a new definition takes the limits in use without a word). Both end "Loading actual limit
// file": the limits in use are taken in its place. None when it names a file that is there. The
// window's limits box gives it as it is left, and RUN, which measures with the limits in use.
std::optional<AvisoDefinicion> LimitesNoDisponibles(const std::string& ruta, bool avisaAusente = true);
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

}  // namespace corvane::acqdef

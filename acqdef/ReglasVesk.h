#pragma once
// The rules a definition's values keep: the ranges of the scan rows, the power band, the axes
// the equipment offers, the mode counts. The definition window checks its fields by them one at
// a time (each failure restores its field); RUN checks a definition read from its file by the
// same rules, in the order OK checks them, and refuses the first failure with the box OK gives.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "acqdef/DefinicionAdquisicion.h"
#include "acqdef/ProcVesk.h"

namespace corvane::acqdef {

// What the rules take of the limits file.
struct LimitesDefinicion {
  std::string frecMin, frecMax;          // MARGENFREC: the usable frequency margin (GHz)
  std::array<std::string, 6> frec, pot;  // LIMFREC, LIMPOT: break points (GHz) and power limits (dBm)
  std::array<bool, 6> limitado{};        // LIMITAR, per positioner slot AZIM..EJEY
  std::array<std::string, 6> ida, ret;   // LIM_IDA, LIM_RET
  // The limits in use (LimitesActuales), as the definition window has them.
  static LimitesDefinicion Actuales();
};

// The equipment's measurement systems by positioner slot (EjesSistema: element system x 6 + slot,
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

// A box rewritten with two decimals ("." the decimal point): what a scan value, a power, a
// distance and a radius are shown and saved as (TextoCentesimas).
inline std::string DosDecimales(double v) { return TextoCentesimas(v); }
// A value as plain text, up to 15 significant digits, no trailing zeros: "15", "12.5", "0.5", "-90".
std::string TextoNumero(double v);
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
// No probe type; no frequency in the list; the step and the sweep on the same axis.
AvisoDefinicion SinTipoSonda();
AvisoDefinicion SinFrecuencias();
AvisoDefinicion EjesIguales();
// Shows one of them.
void Muestra(const AvisoDefinicion& aviso);

// A definition as the one reader typed it, checked as OK checks what a run sends to the
// instruments and the axes: the probe type, the polarisation (C/X only in a far-field line sweep),
// frequencies in the limits' margin, the power of their band, the frequency mode, the IF
// bandwidth, the axes the equipment offers for the type (two different ones), each scan value in
// its box's range (start and end within the axis' limits, the increment, the speeds), the sweep
// types and, for a probe calibration, the distance, the number of modes and the software. The first
// that fails, in OK's order, as OK's box; no value when all pass. The data-file prefix and the
// folder names are RUN's own earlier check (LecturaDefinicion::FallosNombres).
std::optional<AvisoDefinicion> RevisaDefinicion(const DefinicionAdquisicion& d, const LimitesDefinicion& lim,
                                                const EjesEquipo& ejes);

}  // namespace corvane::acqdef

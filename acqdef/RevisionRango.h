#pragma once
// What the range can take of a definition, beyond the ranges of its fields: the analyzer the limits
// name (the power it sets, the frequencies it measures, the points of one sweep) and scan rows
// whose points stand where the definition says (the increment divides the span exactly, so that
// the last point falls on the end and the axis is never driven past it). The definition window's OK
// and RUN check a definition by it, after the checks of its fields, with the same box; Load shows
// a definition as its file holds it, and its OK refuses it so.
//
// Scan values are kept to the hundredth: spans and increments are compared in whole hundredths,
// never by a remainder of binary fractions.
#include <optional>

#include "acqdef/DefinicionAdquisicion.h"
#include "acqdef/ReglasVesk.h"
#include "config/TiposConfig.h"

namespace corvane::acqdef {

// How a run counts the points of a scan row from its start a, end b and increment d: plainly,
// (b - a) / d + 1; wrapping (a rotary range whose end lies below its start crosses the zero of the
// turn), with b + 360 - a in place of b - a; the conical cut of a probe calibration, with
// (b + 360 - a) modulo 360 whichever end is the larger.
enum class Recuento { Plano, Envolvente, Conico };
// The rule of a row (`barrido`: the sweep row, BARRIDO or BARR_PHI) for a measurement type and its
// sweep axis.
Recuento RecuentoFila(ClaseMedida tipo, bool barrido, ClaseEje ejeBarrido);
// The span the rule counts, in hundredths of the row's unit (a whole number, held in a double).
double RecorridoCentesimas(Recuento r, double inicio, double fin);
// The points the rule counts: span / increment + 1, taken in hundredths, unrounded (the run rounds
// it into its counts). An increment of 0 has no count (the caller's rule says what it takes).
std::optional<double> PuntosFila(Recuento r, double inicio, double fin, double incremento);

// The caption of a row as the window shows it and the titles of its boxes name it ("Step",
// "Sweep"; "Barr.Theta", "Barr.Phi" in a probe calibration), and its key in the file.
std::string TituloFila(ClaseMedida tipo, bool barrido);
std::string ClaveFila(ClaseMedida tipo, bool barrido);

// Where the window puts the focus after the box.
enum class CampoRango { Frecuencias, Potencia, Salto, Barrido };
struct FalloRango {
  AvisoDefinicion aviso;
  CampoRango campo;
};
// The first of, in this order: a frequency, then the power, the model does not take; for each scan
// row, the step row first: its end before its start (a span the rule counts below 0, or 0 where the
// axis must move), an increment that does not divide the span, a conical cut of a whole turn or
// more (the count of the turn would be none), more points in one sweep than the model measures and
// a measurement file holds, more steps than a file holds. `modelo` Ninguno checks the rows alone.
std::optional<FalloRango> RevisaRango(const DefinicionAdquisicion& d, config::Analizador modelo);

}  // namespace corvane::acqdef

#pragma once
// The run-up distance of a register sweep: how far before the sweep's start a LENZE axis must
// set off to move at the sweep speed when it passes the start.
#include <optional>
#include <string>

// Run-up distance in axis units, signed so that the run-up position lies before the start as seen
// in the sweep's direction (always backwards on an unlimited rotary axis), and kept 2000 drive
// values inside a crossed limit of a limited axis. `eje` is the drive axis (1..6); `inicio` and
// `fin` the sweep's start and end in drive values; `velocidad` the sweep speed in axis units per
// second; `limiteInferior` and `limiteSuperior` the axis limits in drive values (0 and 0 for
// none). A negative speed or ramp time gives a result that is not a number.
double CalculaDistanciaArranque(int eje, double inicio, double fin, double velocidad, double limiteInferior,
                                double limiteSuperior);

// The run-up position (drive value) of an acquisition's sweep on a limited axis, from `inicio` to
// `fin` (drive values), whose drive holds the travel from `inferior` to `superior` (drive values,
// as the run's set-up wrote them: a rotary axis's as the travel they describe, not brought within
// half a turn): the run-up distance of CalculaDistanciaArranque before the start, kept 2000 drive
// values inside a crossed end of the travel, and never past the start: a sweep that starts nearer
// an end of its travel than that sets off from its start and still passes every point.
double ArranqueEnRecorrido(int eje, double inicio, double fin, double velocidad, double inferior, double superior);

// Where an acquisition's sweep first sends its axis, in axis units: 5 before the start; on a
// limited axis, whose travel ends at `inferior` below the start, never beyond that end: at the end
// when the start lies nearer it than 5.
double PrePosicionBarrido(double inicio, std::optional<double> inferior);

// Whether a run can use the run-up position start + distance x 10000: the speed is positive, the
// distance a finite number and the run-up position a drive value the drive can take. Nothing is
// shown: whoever asked refuses the run with a warning box, kAvisoDistanciaArranque under "WARNING".
bool CompruebaDistanciaArranque(double velocidad, double distancia, double inicio);
inline const std::string kAvisoDistanciaArranque =
    "The run-up distance cannot be used.\r\nCheck the speed and the acceleration time of the axis.";

// The run-up position of a sweep on an unlimited rotary axis, in drive values from 0 to a turn.
// The drive runs such a sweep forwards from the run-up position to the end, less than a turn, so
// the run-up must lie in the part of the turn the sweep leaves free: a run-up position `arranque`
// that falls inside the sweep from `inicio` to `fin` (forwards, all three in drive values from 0
// to a turn), or too near its end, is moved to just past the end, 2000 drive values on (half the
// free part when that is smaller); otherwise it is kept.
double ArranqueGiroLibre(double arranque, double inicio, double fin);

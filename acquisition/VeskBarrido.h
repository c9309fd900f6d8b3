#pragma once
// One sweep of the sweep axis while the analyzer measures: the analyzer armed, the sweep set up and
// awaited by the unit of the run's positioner (instrumentos/: on the ORBIT or JAR controller, or as a
// register run of the LENZE drive), and the check that every point was measured. In a multifrequency run the sweep also
// takes the samples of every point into MuestrasAdquisicion; in CW and LF runs the loop reads the
// trace afterwards.
//
// How a sweep ends (the caller reads the run flags):
//  - complete: every point measured;
//  - STOP (ParadaSolicitada): at the next poll, and before the sweep is started when STOP came
//    during its set-up, so a stopped axis is never set going again;
//  - abandoned (AdquisicionAbortada, the live plot unloaded): a failed exchange with the
//    analyzer, the controller or the drive ("GPIB Bus / CAN Bus error, the program will be
//    restarted." and what failed), too few points on the run's first sweep ("Sweep speed is to
//    high.", and BarridoInicialRapido set: the run says so at its end, for the main window to open
//    the definition to change it), or a sweep that had to be started again more
//    than kReiniciosBarrido times;
//  - restarted, up to kReiniciosBarrido times: after points were lost on a later step ("Se han
//    perdido puntos durante el barrido"; lost by the axis's count, or by the analyzer, which must
//    have measured every point of a CW or LF sweep, as a PNA or ZVA says through the operation-
//    complete bit its arming asked for and the 8530 and 8510 through the "single sweep complete"
//    bit of its status byte, and whose trace, read here, must hold every point; in a
//    multifrequency run on a controller, whose analyzer measures each point when the run asks it,
//    a point the axis reached before the run had handled the one before it), after
//    a sweep that did not end in time (the controller
//    cleared and checked, or the CAN adapter closed, opened again and checked), and after a drive
//    that stopped sending its status.
#include <cstdint>
#include <string>
#include <vector>

#include "acqdef/PlanMovimientos.h"
#include "acquisition/instrumentos/EstadoBarrido.h"
#include "acquisition/instrumentos/UnidadAnalizador.h"

// Sweeps of one step started again before the run is abandoned.
inline constexpr int kReiniciosBarrido = 3;

// The trace of the last sweep of a CW or LF run, samples 1..PuntosBarrido (element 0 unused), as
// LanzaBarrido read it to make sure the analyzer measured every point; the loop keeps and plots it.
inline std::vector<std::string> TrazaBarrido;

// A part of a sweep: its start and end (axis values, to the hundredth) and its points.
struct TramoBarrido {
  double inicio = 0, fin = 0;
  int puntos = 0;
};
// The parts a sweep from `inicio` to `fin` by `incremento` is set up in, in order. One, the sweep
// itself, unless its axis turns freely for the positioner (`giraLibre`: it takes the start and end
// as angles of one turn) and the sweep spans a turn or more, the commonest far-field cut among
// them (-180 to 180): its start and end would then be one place. It is then set up in as few parts
// of less than a turn each as hold it, each from one increment after the last one's end, the
// points shared as evenly as they go (the first parts one more); the analyzer measures them as one
// sweep, the axis's count of points runs on from part to part, and every point stands where the
// definition puts it.
std::vector<TramoBarrido> TramosBarrido(double inicio, double fin, double incremento, bool giraLibre);

// The sweep row the run moves (its record's progreso.barrido) from the plan's sweep step: its axis
// (by which the samples are kept), its values and the controller axis of the slot that sweeps it.
void TomaBarrido(const corvane::acqdef::PasoRun& barrido);

// One sweep of the plan's sweep step, over the run's sweep row (TomaBarrido); `pol` is the
// polarisation slot (1 or 2) of the samples a multifrequency sweep keeps.
void LanzaBarrido(std::int16_t pol, const corvane::acqdef::PasoRun& barrido);

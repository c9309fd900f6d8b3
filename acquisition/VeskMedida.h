#pragma once
// The measurement of an acquisition: the measurement steps of the run's plan (acqdef::PlanDe)
// carried out in their order. For every step the step axis moved, the polarisation axis set, one
// sweep made (VeskBarrido) and a limited sweep axis taken back, its samples kept in
// MuestrasAdquisicion, plotted in the live plot and appended to the trace file, and progress and
// times shown; then one measurement file pair per frequency. Single-frequency runs (CW, LF)
// measure and save frequency by frequency; multifrequency runs measure every frequency at once and
// save them at the end. A C/X measurement measures each step twice, co-polar and cross-polar, the
// polarisation axis turned 90 degrees between the two sweeps (and against the roll of a stepped
// ROLL, so that it stays on the antenna's own polarisation); the others one polarisation (H or V)
// over all steps, or H then V, each a whole pass over the steps.
//
// The measurement ends early on STOP (ParadaSolicitada) or an abandoned run (AdquisicionAbortada),
// looked at after every move and every sweep, and leaves both flags to EjecutaAdquisicion. What
// was saved stays saved and the trace file keeps everything measured since, for a resume.
//
// A resumed run (RecuperandoAdquisicion, the state RecuperaAdquisicion read from the trace) goes
// on at its place in the plan: the frequency it was stopped at, its pass, and the step (or the
// step's cross-polar half, or only the saving) the trace lacks; it clears the flag once it has
// taken the state over.
#include <cstdint>
#include <string>

#include "acqdef/PlanMovimientos.h"

// Step-axis position of the step being measured (the co-polar/cross-polar measurement's), as the
// positioner took it.
inline float PosicionSalto = 0;

// Carries out the measurement steps of the plan.
void MideSegunPlan(const corvane::acqdef::PlanRun& plan);

// Steps the measurement shares with the probe calibration.
// The run must stop here: STOP, or a stage abandoned it.
bool Interrumpida();
// The analyzer set for frequency f of a single-frequency run (the span query read when asked).
bool PreparaFrecuencia(int f, bool conSpan);

// A duration in seconds as the time boxes show it: whole seconds and " seg" up to a minute
// ("45 seg"; `decimal` keeps the fraction: "45.6 seg"), "02:05 min" beyond, "01:02:05 h" from an
// hour on.
std::string TextoDuracion(float segundos, bool decimal = false);

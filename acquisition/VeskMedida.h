#pragma once
// The measurement loops of an acquisition: for every step the step axis moved, the polarisation
// axis set, one sweep made (VeskBarrido), its samples kept in MuestrasAdquisicion, plotted in the
// live plot and appended to the trace file, and progress and times shown; at the end one
// measurement file pair per frequency. Single-frequency runs (CW, LF) measure and save frequency
// by frequency; multifrequency runs measure every frequency at once and save them at the end.
//
// The loops end early on STOP (ParadaSolicitada) or an abandoned run (AdquisicionAbortada),
// looked at after every move and every sweep, and leave both flags to EjecutaAdquisicion. What
// was saved stays saved and the trace file keeps everything measured since, for a resume.
//
// A resumed run (RecuperandoAdquisicion, the state RecuperaAdquisicion read from the trace)
// goes on from the frequency, step and position it was stopped at, measures only what the trace
// lacks, and clears the flag once it has taken the state over.
#include <cstdint>
#include <string>

// Step-axis position of the step being measured (the co-polar/cross-polar loop's).
inline float PosicionSalto = 0;
// -1 from the start of a polarisation pass until the polarisation axis is set for it.
inline bool PolarizadorPendiente = false;

// Each step measured twice, co-polar and cross-polar, the polarisation axis turned 90 degrees
// between the two sweeps.
void MideCopolarContrapolar();

// One polarisation (H or V) over all steps, or H then V, each a whole pass over the steps.
void MidePolarizaciones();

// Steps the loops share with the probe calibration.
// The run must stop here: STOP, or a stage abandoned it.
bool Interrumpida();
// Moves a controller axis and answers whether the run goes on.
bool Mueve(int eje, float& destino, double velocidad);
// The polarisation axis (POL slot) to an angle at 99 percent; whether the run goes on.
bool MuevePolarizador(float angulo);
// The analyzer set for frequency f of a single-frequency run (the span query read when asked).
bool PreparaFrecuencia(int f, bool conSpan);
// After a sweep: a limited sweep axis goes back to its start (or to its rest point), then the run
// flags. False when the caller must return.
bool RetornoYComprueba(bool aReposo);

// A duration in seconds as the time boxes show it: whole seconds and " seg" up to a minute
// ("45 seg"; `decimal` keeps the fraction: "45.6 seg"), "02:05 min" beyond, "01:02:05 h" from an
// hour on.
std::string TextoDuracion(float segundos, bool decimal = false);

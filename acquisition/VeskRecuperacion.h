#pragma once
// The resume of an interrupted acquisition from its trace file (VeskTraza.h) and the record beside
// it (VeskDuenoTraza.h): what comes next in the run of a trace, for the boxes, and the run rebuilt
// from what the trace recorded.
#include <string>

// What comes next in the run of a trace, for the boxes: "next step 4 of 7, polarisation H,
// frequency 1 of 2, 10.000 GHz", "every sweep recorded, next the measurement files of frequencies
// 10.000, 12.000 GHz", "every sweep of frequency 1 of 2, 10.000 GHz, recorded, next its measurement
// files, then the sweeps of frequency 2 of 2, 12.000 GHz" (a single-frequency run with frequencies
// still to sweep), as its record gives the measurement's shape; told from the lines alone
// ("recorded up to step 3, polarisation H, frequency 1") when no sound record is beside it. Empty
// for a file that is no trace.
std::string ResumenTraza();

// Prepares a resumed run: the configuration stage (chain, counts, checks, sample store), then the
// trace file is read, every whole sweep it recorded goes back into the store, and the resume state
// says where the loops go on: PasoInicial, FrecuenciaRecuperada and
// TrazaConFrecuencia, ContrapolarPendiente (the step's cross-polar half alone), MedidaTerminada
// (only the saving is left), and for an H/V run whose H pass is whole, Polarizacion narrowed to
// "V" with DosFunciones. The resumed run measures exactly what was not recorded; `siguiente`
// gets what comes next, as ResumenTraza says it.
// The trace is never trusted: every frequency, step, point and polarisation is checked against the
// store and the definition, and markers against what they close. False when the trace does not
// fit, with why in `motivo` (no box; the file is not touched), or when the configuration could not
// be loaded (`motivo` empty; the chain showed its box); the resume state is cleared then.
bool RecuperaAdquisicion(std::string* motivo = nullptr, std::string* siguiente = nullptr);

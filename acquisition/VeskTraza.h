#pragma once
// The trace file FicheroTraza ("C:\TMP\traza_temp.txt"), the progress record of an unfinished
// acquisition: the writers the measurement loops call, one group of lines at a time (open in
// append mode, write, close), and RecuperaAdquisicion, which rebuilds an interrupted run from it.
//
// The loops write, per frequency (single-frequency modes CW and LF) or once (multifrequency):
//   co-polar/cross-polar:  [Frecuencia: n] Polarizacion: C/X, then per step
//                          SALTO: s, Polarización: C, points, FINPOLcx1,
//                          [SALTO: s, multifrequency only] Polarización: X, points, FINPOLcx;
//                          FINMEDIDA after the last step
//   H, V or H/V passes:    [Frecuencia: n] Polarización:   H (or V), then per step SALTO: s,
//                          points; FINPOL (single-frequency) or FINPOL1 / FINPOL2 (multi-
//                          frequency) after each pass; FINMEDIDA after the last pass
// Points are "- " and the 128 bits of a sample; a multifrequency block holds, for each point,
// one line per frequency in order. After a frequency is saved the file becomes the single line
// "FREC: " and the next frequency, or goes after the last.
//
// Every writer returns false after a box when the file cannot be written; AdquisicionAbortada is
// then 1 and the loop must return, which keeps the file consistent up to its last whole group.
#include <string>

inline const std::string kTrazaCabeceraCX = "Polarizacion: C/X ";
inline const std::string kTrazaPasadaH = "Polarización:   H";
inline const std::string kTrazaPasadaV = "Polarización:   V";
inline const std::string kTrazaFinPasada = "FINPOL";
inline const std::string kTrazaFinPasadaH = "FINPOL1";
inline const std::string kTrazaFinPasadaV = "FINPOL2";
inline const std::string kTrazaFinMedida = "FINMEDIDA";

bool ExisteTraza();

// What the trace file holds for a resume. A run records something worth resuming once it has
// measured a point, or saved a frequency (the "FREC:" note, the lines of a later frequency); the
// heading lines a run writes before its first sweep record nothing.
enum class ContenidoTraza {
  Ninguno,    // there is no trace file
  SinMedida,  // empty, or nothing measured
  ConMedida,  // something to resume from (whether it fits the definition is the resume's to say)
  Ilegible,   // the file cannot be read, holds bytes that are no text, or its first line is no
              // line of a trace
};
// `motivo` gets why a file is Ilegible.
ContenidoTraza ExaminaTraza(std::string* motivo = nullptr);
// At the end of a run that did not finish: a trace that holds nothing measured is removed, so
// that the next run does not offer to resume nothing. True when there is no trace left.
bool DescartaTrazaSinMedida();
// Start of frequency n in a single-frequency loop: the file goes when TrazaConFrecuencia is -1
// (the flag is cleared) or when it is only a "FREC:" note; then "Frecuencia: n".
bool IniciaTrazaFrecuencia(int n);
// One line alone: the C/X header, a pass line or a marker (the constants above).
bool EscribeTrazaLinea(const std::string& linea);
// The co-polar block of a step, from polarisation slot 1 of the store.
bool EscribeTrazaCopolar(int paso);
// The cross-polar block of a step, from slot 2; with its own "SALTO:" line in multifrequency.
bool EscribeTrazaContrapolar(int paso, bool conSalto);
// One step of an H, V or H/V pass: "SALTO:" and the points of the given polarisation slot.
bool EscribeTrazaPaso(int paso, int polarizacion);
// After frequency q was saved: the one-line note "FREC: " q + 1, or no file after the last.
bool ReiniciaTraza(int q);

// Prepares a resumed run: the configuration stage (chain, counts, checks, sample store), then the
// trace file is read, every whole sweep it recorded goes back into the store, and the resume state
// says where the loops go on: PasoInicial and PosicionRecuperada, FrecuenciaRecuperada and
// TrazaConFrecuencia, ContrapolarPendiente (the step's cross-polar half alone), MedidaTerminada
// (only the saving is left), and for an H/V run whose H pass is whole, Polarizacion narrowed to
// "V" with DosFunciones -1. The resumed run measures exactly what was not recorded.
// The trace is never trusted: every frequency, step, point and polarisation is checked against the
// store and the definition, and markers against what they close. A trace that does not fit is
// refused with a box and kept untouched; false then, and the run is abandoned.
bool RecuperaAdquisicion();

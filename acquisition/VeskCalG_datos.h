#pragma once
// The measurement file pairs of a probe calibration: GuardaCalibracionFrecuencia describes one
// save of one cut set of one frequency (the principal cuts while CortesPrincipales is true, the
// conical cut while it is 0), EscribeCabeceraCalibracion writes the header and
// EscribeBinarioCalibracion the binary.
//
// The principal-cut binary combines the two cuts into E_TH and E_PH over theta 0 .. (h - 1) times
// the theta increment and phi 0, 90, 180, 270 (h = (points + 1) / 2 whole, the centre point at
// theta 0), scaled so that its largest magnitude is 1; the conical binary holds the cut as E_TH
// and zeros as E_PH, unscaled. Both always hold two functions, and the header says so, with the
// counts and ranges of what was measured. Every sample is decoded before anything is written: a
// sample that is not a number, a cut that was never measured or whose samples are all zero stops
// the calibration with its box, and nothing of the pair is written.
#include <string>
#include <vector>

#include "acqdef/DefinicionAdquisicion.h"
#include "acquisition/VeskVariablesCom.h"

// -1 while the principal cuts of a frequency are measured and stored, 0 for the conical cut: the
// layout the calibration file pair is written in.
inline bool CortesPrincipales = false;
// The conical cut of the frequency being calibrated: sample k at (1, k, s, 1), s the frequency
// slot (1, or the frequency's own in a multifrequency run).
inline TablaMuestras MuestrasCortesConicos;

// Stores the current cut set of frequency i (`frecuencia` is FrecuenciasMedida(i)) under the
// probe folder as prefix_code.RNF and .BNF; an existing file is first moved aside to its "_oldN"
// name. False when the calibration must end (AdquisicionAbortada).
bool GuardaCalibracionFrecuencia(const corvane::config::FrecuenciaMHz& frecuencia, int i, const std::string& prefijo);

// The header CabeceraEnEscritura describes, in the layout CortesPrincipales
// selects. False after a box.
bool EscribeCabeceraCalibracion();
// The binary of frequency i. False after a box (nothing is written then).
bool EscribeBinarioCalibracion(int i);

// The frequency slot of frequency i in the calibration's sample stores.
int RanuraFrecuenciaCalibracion(int i);

// The values of the principal-cut binary in file order (function, theta, phi column; real then
// imaginary part), from the two cuts at (point, cut, slot, 1) of `m`, `puntos` points each,
// divided by the largest magnitude. An empty text, or the reason the cuts cannot be written.
std::string CombinaCortesPrincipales(const TablaMuestras& m, int puntos, int slot, std::vector<double>& valores);
// The values of the conical binary: the cut at (1, point, slot, 1) as E_TH, zeros as E_PH.
std::string ValoresCorteConico(const TablaMuestras& m, int puntos, int slot, std::vector<double>& valores);
// Theta values of the principal-cut binary for `puntos` points per cut.
int ValoresTheta(int puntos);

// A value as the calibration headers write their angles: two digits, the point, eight decimals
// and a two-digit exponent ("90.00000000E+00", "27.00000000E+01"; 0 is "00.00000000E-01").
std::string TextoExponente(double valor);

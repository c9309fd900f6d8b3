#pragma once
// The network analyzer of a run: its preset, the set-up of the run's sweeps in the single-frequency
// (CW, LF) and multifrequency modes, the frequency of a single-frequency run, and the reads of its
// traces in 64-bit binary form, each made by the unit of the run's model (instrumentos/).
//
// Every command is one write to DispositivoAnalizador and is checked: a write the analyzer does
// not take (time-out, bus error, refused) abandons the run with the analyzer's message
// (AbandonaAdquisicion), so a run never goes on with an analyzer half set up. The callers look at
// AdquisicionAbortada after each routine.
#include <cstdint>
#include <string>
#include <vector>

// Connects to the analyzer (ConectaAnalizador) and sends the preset of its model. A run that asks
// an 8510 for more points than it measures is refused first, before anything is sent (the
// definition's rules refuse it, and more frequencies than its list holds, before anything moves);
// an analyzer that timed out in the connection, or refuses a preset command, abandons the run.
// The 8510's preset ("FREQ;SINP", then "STEP;SPAN800Hz;") leaves it out of list mode, whatever
// list it holds: a CW or LF sweep is its POIN points at the centre frequency the loop sets.
void InicializaAnalizador();

// Programs the analyzer for the run's sweeps: once per run in the multifrequency mode, once per
// frequency (before that frequency is set) in CW and LF runs. `frecuencia` is the index of the
// frequency about to be measured, which the 8530 names when it switches its cal set on (1 when
// the caller has none). Sets ReferenciaGrafica, EscalaGrafica, RespuestaSpan and CalSetActivo. A multifrequency run whose sweep is too fast for the analyzer is refused with
// the "MULTIFREQUENCY" box and abandoned. The multifrequency set-up of the 8530 and the 8510 enters
// the run's frequencies in the analyzer's frequency list and switches its list mode on; the 8510
// gets them in increasing frequency (the order it sweeps its list in), each in one segment.
void PreparaAnalizadorMedida(int frecuencia = 1);

// Sends the commands that set frequency f of a single-frequency run (the definition's text of it);
// the span query of the co-polar/cross-polar loop (`conSpan`) is read and passed over. False when
// the analyzer refused one, or answered the span with something that is not a number.
bool PonFrecuenciaAnalizador(int f, bool conSpan);

// Reads the current trace into `tabla`, samples 1..n (element 0 unused), each the 16 bytes the
// analyzer sent (two big-endian doubles). `tipo` 1 is the measured trace. The trace must hold
// exactly the values the set-up asked for: in CW and LF runs the 8510 its point count (51 to 801,
// the first that holds the sweep), of which the first PuntosBarrido are the sweep's, the other
// models PuntosBarrido; in a multifrequency run NumeroFrecuencias (one point, every frequency, the
// 8530 and 8510 from their frequency list), value k the definition's frequency k (the 8510's,
// measured in increasing frequency, are put back in the definition's order). A ZVA or PNA block
// of another length, a read that fails or a value that is
// not finite sets ErrorPuntos and leaves `tabla` empty (size 1); a good trace clears it.
// The 8510 and 8530 send their FORM3 block to its END, however long: it is measured, and one of
// another length is no lost point but an analyzer that does not hold the run's set-up; the run is
// abandoned with a box that says how many points it sent and how many were expected (a block
// whose length field disagrees with what it holds is called damaged). They are read without a
// line-end byte and without a clear, as their block has none. A reply that is not what the
// analyzer sends (a block that does not start as its model's blocks do) abandons the run with a
// box that names it. Another model reads nothing and leaves both as they were.
void LeeTrazaAnalizador(std::int16_t tipo, std::vector<std::string>& tabla);

// Reads every sweep the ZVA stored, or the PNA's FIFO, after a multifrequency sweep of a CAN axis:
// the sample of point j at frequency k at position (j - 1) * NumeroFrecuencias + k. The same rules
// as above: the wrong number of sweeps or samples, a failed read or a value that is not finite
// sets ErrorPuntos and leaves `tabla` empty; a count or a completion reply that is not a
// number abandons the run with a box that names it.
void LeeBarridosAnalizador(std::vector<std::string>& tabla);

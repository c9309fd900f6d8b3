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
// one line per frequency in order. In single-frequency runs, after a frequency is saved the file
// becomes the single line "FREC: " and the next frequency; a multifrequency trace stays until the
// last pair is written. After the last frequency the file goes.
//
// The trace keeps its own layout; which run it belongs to is recorded beside it, in
// FicheroDuenoTraza, written before the trace's first line: the definition and the limits file
// the run measures with, each by its path and a fingerprint of the values the run's configuration
// chain read from it (what decides the measurement: the definition's date, operator,
// classification and description left out), and the shape of the measurement (steps, points,
// polarisation, frequency mode and list). A trace is only ever continued by a run of the
// definition that wrote it, with both files reading as they read then.
// While a frequency's pair is saved the record also notes that pair with the creation date and
// time of its header, before a byte of the pair is written: a saving resumed after a stop, a
// crash or a full disc writes the very same bytes, finds a pair it already wrote whole and leaves
// it as it is, neither written again nor set aside.
//
// Every writer returns false after a box when the file cannot be written; AdquisicionAbortada is
// then 1 and the loop must return. A group the disc could not take is taken off again, so the file
// holds whole groups only, and a line cut at the end of the file (a crash while it was written) is
// taken off before the next group is appended: a later reading finds every line whole.
#include <string>
#include <vector>

namespace corvane::acqdef {
struct DefinicionAdquisicion;
}
namespace corvane::config {
struct ValoresLimites;
}

inline const std::string FicheroDuenoTraza = "C:\\TMP\\traza_temp.def";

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
  Ilegible,   // the file cannot be read, holds bytes that are no text, or a line that is no line
              // of a trace (a last line cut while it was written apart)
};
// Reads every line of the file; `motivo` gets why a file is Ilegible.
ContenidoTraza ExaminaTraza(std::string* motivo = nullptr);
// What comes next in the run of a trace, for the boxes: "next step 4 of 7, polarisation H,
// frequency 1 of 2, 10.000 GHz", "every sweep recorded, next the measurement files of frequencies
// 10.000, 12.000 GHz", "every sweep of frequency 1 of 2, 10.000 GHz, recorded, next its measurement
// files, then the sweeps of frequency 2 of 2, 12.000 GHz" (a single-frequency run with frequencies
// still to sweep), as its record gives the measurement's shape; told from the lines alone
// ("recorded up to step 3, polarisation H, frequency 1") when no sound record is beside it. Empty
// for a file that is no trace.
std::string ResumenTraza();

// The configuration chain notes here the fingerprint of what its readers read of each file: the
// record beside a trace takes the definition and the limits file of its run from what that run
// read of them.
void AnotaFicheroLeido(const std::string& ruta, const std::string& huella);
// The fingerprints of a definition's and a limits file's values as their readers typed them: the
// same for files that read the same, whatever their blanks, the order of their lines or the form of
// their numbers ("-10", "-10.00"), and another for any value read otherwise. The definition's
// date, operator, classification and description do not count.
std::string HuellaDefinicion(const corvane::acqdef::DefinicionAdquisicion& d);
std::string HuellaLimites(const corvane::config::ValoresLimites& l);

// Whose trace it is, by the record beside it, for a run of the definition `definicion` (a .MED
// path) measured with the limits file `limites`, as both files read now (with the run's readers,
// showing no box: the run's own reading shows them).
enum class DuenoTraza {
  Propia,            // written by a run of this definition and this limits file, as they are now
  Cambiada,          // written by a run of this definition before it was changed
  LimitesCambiados,  // the definition is as it was, the limits file is not
  Ajena,             // written by a run of another definition
  Ninguno,           // no record beside it
  Danado,            // a record beside it that does not read
};
struct DatosDueno {
  std::string definicion;  // the record's definition and limits file, as a box quotes them
  std::string limites;
  bool otrosLimites = false;  // LimitesCambiados: the run would measure with another limits file
  std::string motivo;         // Danado: why the record does not read
};
DuenoTraza DuenoDeTraza(const std::string& definicion, const std::string& limites, DatosDueno* datos = nullptr);

// The trace and the record beside it set aside, kept, as traza_temp_old<n>.txt and .def (the
// first n that no file and no folder holds for either); both go, or neither. Answers the trace's
// new name. Raises the runtime's error.
std::string ApartaTraza();
// The name ApartaTraza would give the trace now.
std::string NombreTrazaApartada();
// The trace and the record beside it deleted. Raises the runtime's error.
void BorraFicherosTraza();
// A file of the temporary folder that belongs to the traces: the trace, the record beside it, and
// those set aside. A clean-up of the folder keeps them.
bool EsFicheroDeTraza(const std::string& ruta);

// At the end of a run that did not finish: a trace that holds nothing measured is removed, so
// that the next run does not offer to resume nothing. True when there is no trace left.
bool DescartaTrazaSinMedida();
// Start of frequency n in a single-frequency loop: "Frecuencia: n"; when TrazaConFrecuencia is -1
// (the flag is cleared) or the file is only a "FREC:" note, the line replaces the file, in one
// step with a new record beside it.
bool IniciaTrazaFrecuencia(int n);
// One line alone: the C/X header, a pass line or a marker (the constants above).
bool EscribeTrazaLinea(const std::string& linea);
// The co-polar block of a step, from polarisation slot 1 of the store.
bool EscribeTrazaCopolar(int paso);
// The cross-polar block of a step, from slot 2; with its own "SALTO:" line in multifrequency.
bool EscribeTrazaContrapolar(int paso, bool conSalto);
// One step of an H, V or H/V pass: "SALTO:" and the points of the given polarisation slot.
bool EscribeTrazaPaso(int paso, int polarizacion);
// Before frequency q's pair is written: the record notes the pair and gives the creation date
// and time of its header, new, or the ones it noted when this run began to write the pair before
// (`repetida`: whatever of the pair is there whole was written by this run). False after the
// trace's box when the record cannot be written.
bool AnotaParTraza(int q, std::string& fecha, std::string& hora, bool& repetida);
// After frequency q was saved: in single-frequency runs the one-line note "FREC: " q + 1; no file
// after the last. A multifrequency trace is kept whole until its last pair is written. A trace of
// another run found there (a run of another definition left it meanwhile) is set aside first, not
// replaced.
bool ReiniciaTraza(int q);

// Prepares a resumed run: the configuration stage (chain, counts, checks, sample store), then the
// trace file is read, every whole sweep it recorded goes back into the store, and the resume state
// says where the loops go on: PasoInicial and PosicionRecuperada, FrecuenciaRecuperada and
// TrazaConFrecuencia, ContrapolarPendiente (the step's cross-polar half alone), MedidaTerminada
// (only the saving is left), and for an H/V run whose H pass is whole, Polarizacion narrowed to
// "V" with DosFunciones -1. The resumed run measures exactly what was not recorded; `siguiente`
// gets what comes next, as ResumenTraza says it.
// The trace is never trusted: every frequency, step, point and polarisation is checked against the
// store and the definition, and markers against what they close. False when the trace does not
// fit, with why in `motivo` (no box; the file is not touched), or when the configuration could not
// be loaded (`motivo` empty; the chain showed its box); the resume state is cleared then.
bool RecuperaAdquisicion(std::string* motivo = nullptr, std::string* siguiente = nullptr);

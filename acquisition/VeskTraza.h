#pragma once
// The trace file FicheroTraza ("C:\TMP\traza_temp.txt"), the progress record of an unfinished
// acquisition: its lines, and the writers the measurement loops call, one group of lines at a time
// (open in append mode, write, close). Which run a trace belongs to is recorded beside it
// (VeskDuenoTraza.h); an interrupted run is rebuilt from it by RecuperaAdquisicion
// (VeskRecuperacion.h).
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
// Every writer returns false after a box when the file cannot be written; AdquisicionAbortada is
// then 1 and the loop must return. A group the disc could not take is taken off again, so the file
// holds whole groups only, and a line cut at the end of the file (a crash while it was written) is
// taken off before the next group is appended: a later reading finds every line whole.
#include <string>
#include <vector>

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
// Start of frequency n in a single-frequency loop: "Frecuencia: n"; when TrazaConFrecuencia is true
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
// After frequency q was saved: in single-frequency runs the one-line note "FREC: " q + 1; no file
// after the last. A multifrequency trace is kept whole until its last pair is written. A trace of
// another run found there (a run of another definition left it meanwhile) is set aside first, not
// replaced.
bool ReiniciaTraza(int q);
// Before frequency q's pair is written: the record beside the trace notes the pair and gives the
// creation date and time of its header, new, or the ones it noted when this run began to write
// the pair before (`repetida`: whatever of the pair is there whole was written by this run). The
// pairs a record notes belong to the measurement the trace holds: beside a trace that holds none
// they are done with. False after the trace's box when the record cannot be written.
bool AnotaParTraza(int q, std::string& fecha, std::string& hora, bool& repetida);

// ---- The trace's lines, as the record beside the trace and the resume read them.

// Why a trace is no trace its writers wrote, or does not fit the measurement it is read against.
struct RechazoTraza {
  std::string motivo;
};

// One line of a trace, by its kind; what it says as far as it can be read without the definition.
struct LineaTraza {
  enum class Clase {
    Blanca, Nota, Frecuencia, CabeceraCX, Polarizacion, Salto, Muestra,
    FinPolcx1, FinPolcx, FinPol, FinPol1, FinPol2, FinMedida
  };
  Clase clase = Clase::Blanca;
  std::string clave;  // the line's first word
  int numero = 0;     // Nota, Frecuencia, Salto
  std::string valor;  // Polarizacion: the letter; Muestra: the 128 bits
};
// The kind and value of a line; a RechazoTraza when it is no line a writer of the trace writes.
LineaTraza AnalizaLineaTraza(const std::string& linea);
// The whole lines of a trace. What follows the last line end is a line cut while it was written
// and is left out; bytes there that start no line of a trace make the file none (a RechazoTraza).
std::vector<std::string> LineasTraza(const std::string& contenido);

// What a trace holds, read without the definition.
struct LecturaTraza {
  ContenidoTraza contenido = ContenidoTraza::Ninguno;
  std::string motivo;  // Ilegible
  std::string texto;   // the file
  int frecuencia = 0;  // of the last "Frecuencia:" or "FREC:" line
  bool nota = false;   // the trace is a "FREC:" note
  std::string letra;   // of the last polarisation line
  int paso = 0;        // the step of the last point in the file
  bool terminada = false;
};
LecturaTraza LeeTraza();

// The box of a trace (or of the record beside it) that cannot be written: AdquisicionAbortada is true.
void FallaEscrituraTraza(const std::string& descripcion);

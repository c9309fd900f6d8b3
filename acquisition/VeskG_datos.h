#pragma once
// The measurement file pair of one measured frequency: GuardaMedidaFrecuencia describes the pair
// (CabeceraEnEscritura: its paths, variables and functions) from the run state, EscribeCabeceraMedida writes
// the text header and EscribeBinarioMedida decodes the frequency's samples into the binary of
// little-endian doubles. Also the rule every measurement-file writer of the acquisition follows:
// the "_oldN" renaming of an existing file. (The five-digit MHz code of the names is the
// frequency's own, config::FrecuenciaMHz::Codigo.)
#include <functional>
#include <string>

#include "acqdef/DefinicionAdquisicion.h"
#include "acquisition/instrumentos/Muestra.h"

// Writes the pair of frequency f (an entry of FrecuenciasMedida) with index q, then restarts the trace file for the next frequency (or removes it after the
// last). Every sample is decoded before anything is written: a sample that cannot be written
// (never measured, or not a number) stops here with a box, nothing of the pair is written and the
// trace file is kept, so nothing measured is lost. The trace's record notes the pair before it is
// written (AnotaParTraza): a saving of this run resumed after a stop, a crash or a full disc
// leaves what it had written of the pair whole as it is. False then, or when a file cannot be
// written; AdquisicionAbortada is true and the measurement loop must return.
bool GuardaMedidaFrecuencia(const corvane::config::FrecuenciaMHz& frecuencia, int q, const std::string& blancos = "");

// Whether the pair of frequency q that the trace's record notes as begun on `fecha` at `hora` is
// on disc whole: its header the one that saving wrote, and a binary put in place after it.
bool ParYaEscrito(int q, const std::string& fecha, const std::string& hora);

// The header CabeceraEnEscritura describes; the earlier pair is first set aside with what was
// computed from it (ApartaParExistente). False after a box when it cannot be written.
bool EscribeCabeceraMedida();
// The binary of the samples of frequency q; false after a box when a sample cannot be written
// (nothing is written then) or the file cannot be written.
bool EscribeBinarioMedida(int q);

// The text of the header CabeceraEnEscritura describes, with its two variable lines (outer,
// inner) and its frequency line as the caller writes them, created on `fecha` (the system's short
// date) at its time.
std::string TextoCabecera(const std::string& exterior, const std::string& interior, const std::string& frecuencia,
                          const std::string& fecha);
// The fixed texts of a header's frequency line: its name (padded to its column), unit and kind of
// values, and the unit of the values.
inline const std::string kNombreFrecuencia = "FREQUENCY         ";
inline const std::string kUnidadFrecuencia = " GHz ";
inline const std::string kFormatoValores = "CMPLX";
inline const std::string kUnidadValores = "u   ";
// Writes a header text to CabeceraEnEscritura's header path, the earlier pair first set aside with
// what was computed from it (ApartaParExistente); the binary to its binary path, an existing file
// first moved aside. False after a box.
bool EscribeCabecera(const std::string& contenido);
bool GuardaBinario(const std::string& bytes);
// The pair: the header by its writer, then the binary by its; a header whose binary cannot be
// written is removed again. False after a box.
bool GuardaPar(const std::function<bool()>& escribeCabecera, const std::function<bool()>& escribeBinario);

// The two parts of a sample as the writers take them: the one decoder's values (Muestra.h), false
// when a part holds none (infinite or not a number). Each part decoded lets window events through
// once, so that the main window stays alive while a large pair is written.
bool DecodificaMuestra(const corvane::acquisition::Muestra& muestra, double& re, double& im);
// Appends a double to a binary in little-endian byte order.
void PonDobleBinario(std::string& bytes, double v);

// An existing file is renamed to its name without the last four characters, "_old", the smallest
// free number n from 1 and those four characters (AB_12000_old1.CAB). True when nothing was there
// or the rename succeeded; false after a box otherwise.
bool ApartaFicheroExistente(const std::string& ruta);
// The "_oldN" name a file would be moved to now.
std::string NombreAntiguo(const std::string& ruta);
// The pair CabeceraEnEscritura describes set aside, before its header is written, with the files
// computed from it beside it (base/FicherosDerivados.h: its listing, the processing results and
// listings, the plots of its representation, a calibration's probe file), all under one "_oldN",
// each noted for the end of the run (AnotaApartado). So nothing computed from the earlier data
// stands beside the new pair as its own. True when nothing was there or all of it went; false after
// a box otherwise (the files already moved back under their names, AdquisicionAbortada set).
bool ApartaParExistente();

// The files a run has set aside under their "_oldN" names (its earlier pairs, the earlier probe
// files of a calibration), so that the end of the run can say which and where they went: each
// noted as it is moved, forgotten when the next run starts. NotaApartados is empty when none was;
// otherwise the lines the status box adds: a line break, "FICHEROS ANTERIORES APARTADOS:" and, for
// each file, a line break, a TAB, its path, " -> " and the name it is kept under in its folder.
void AnotaApartado(const std::string& ruta, const std::string& destino);
void OlvidaApartados();
std::string NotaApartados();

// Writes a whole file of the run through the program's safe replace (temporary file and rename),
// so a failed write never leaves a short file behind. False after its box (which adds the lines
// `alFallar` gives, as config::GuardaFichero).
bool GuardaFicheroAdquisicion(const std::string& ruta, const std::string& contenido,
                              const std::function<std::string()>& alFallar = {});

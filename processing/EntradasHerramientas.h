#pragma once
// The control files of the processing tools, one per tool and frequency. Each writer takes the
// frequency's two bases, without extension:
//   temporary base   <DirectorioTemporal>\<NombreFicheroDatos>_<code>, where the run keeps the
//                    frequency's files and the tools read and write; every name inside a control
//                    file is built from it;
//   destination base <folder of the measurement pairs>\<NombreFicheroDatos>_<code> (CarpetaMedida),
//                    beside the measurement; the control file is written there (and stays there),
//                    and the run copies it to the temporary base.
// The code is the frequency in MHz written "00000". Writers that put the frequency into their file
// take it in GHz from the run, never from the code in a name.
//
// Every writer composes its whole file first and replaces an existing file only once all of it is
// written. Any failure (a value that cannot be computed or laid out, a probe file that cannot be
// read, a file that cannot be written) shows one critical box "No se pudo guardar el fichero
// correctamente." / <file> / <what failed>, titled "ERROR <tool>". A file that cannot be composed
// makes the writer answer false: the run then skips that tool for that frequency. A file that
// cannot be written (a full disc) throws ProcesadoDetenido after its box: the run goes no further,
// since every later file would meet the same disc. Either way the step gets no result: inside a
// run, its earlier results are set aside before the box is shown (the step's ApartaPaso, which the
// run hands each writer), and the box says where they went.
#include <functional>
#include <string>

#include "base/TipoMedida.h"

// The processing run stops here; the box that says why has been shown.
struct ProcesadoDetenido {};

// What the step going on leaves beside the data when its control file cannot be composed or
// written: the run hands it to the step's writer (empty outside a run). It sets the step's earlier
// results aside and answers the lines its box adds to say where they went. `discoLleno`: the step
// ends on a full disc, after which the run writes nothing more: results that cannot go aside
// without a write stay under their names, and the lines say so.
using ApartaPaso = std::function<std::string(bool discoLleno)>;

// <destination>.QUI of the plain QUINDAL program (four lines: title, input header, excitation code,
// output header) and of the compact-range quindal (a fifth line: the output binary).
bool EscribeEntradaQuindal(const std::string& temporal, const std::string& destino, const ApartaPaso& aparta);
bool EscribeEntradaQuindalCompacto(const std::string& temporal, const std::string& destino, const ApartaPaso& aparta);
// <destination>.TRI (TRAMUL chosen) or .MOI of TRAMUL and MOLTEP.
bool EscribeEntradaTramulMoltep(const std::string& temporal, const std::string& destino, double frecuenciaGHz,
                                const ApartaPaso& aparta);
// <destination>.DAT of karvo, which the run copies to karvo.dat in the tools folder.
bool EscribeEntradaKarvo(const std::string& temporal, const std::string& destino, const ApartaPaso& aparta);
// <destination>.RAI, the parameter sheet of RAVUN. The probe's measurement is named in the
// temporary folder by the name of DatosRavun element 15 less its extension.
bool EscribeEntradaRavun(const std::string& temporal, const std::string& destino, const ApartaPaso& aparta);
// <destination>.LSI of LISOT. Reads Q1 and Q2 from the first line of the probe coefficient file
// (DatosLisot element 6). The probe calibration and position-error measurements are named in the
// temporary folder by their own file names.
bool EscribeEntradaLisot(const std::string& temporal, const std::string& destino, double frecuenciaGHz,
                         const ApartaPaso& aparta);
// <destination>.BEI of BENTRA: the polarisation rotation in place (utility 3) and the grid change
// to <temporary>.RUF/.BUF (utility 1 or 2).
bool EscribeEntradaBentraGiro(const std::string& temporal, const std::string& destino, const ApartaPaso& aparta);
bool EscribeEntradaBentraMalla(const std::string& temporal, const std::string& destino, const ApartaPaso& aparta);

// The measurement header the tools of a frequency start from: the QUINDAL result (".RCF") when a
// QUINDAL step runs, else the measurement's own header (".CAB" for a CLB measurement, ".RNF" for
// any other type).
std::string ExtensionEntradaHerramienta();
// The folder where the acquisition stored the measurement pairs of a definition of the type, whose
// folder names are `cliente`, `proyecto` and `antena` (a probe calibration's: the probe alone):
// <DirectorioClientes>\<client>\<project>\<antenna>; for a probe calibration, the probe's CPE folder
// under <DirectorioCalibraciones>, the first of the three (CPE, CPP and CPC) into which the
// calibration writes the same pairs. Results of the tools are brought back beside them.
std::string CarpetaMedida(corvane::TipoMedida tipo, const std::string& cliente, const std::string& proyecto,
                          const std::string& antena);
// The header and binary extensions of the measurement pair of the current measurement type.
std::string ExtensionCabeceraMedida();
std::string ExtensionBinarioMedida();

// A path or file name without its last four characters (its extension). A text of fewer than four
// characters has none: the runtime's "Invalid procedure call" error, which a writer reports in its box.
std::string SinExtension(const std::string& nombre);

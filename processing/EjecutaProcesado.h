#pragma once
// RUN DATA PROCESSING: for every frequency of a processing definition, the measurement pair is
// copied into the temporary folder, each selected tool gets its control file and runs, and its
// listing and result pair are copied back beside the measurement. Tools run in this order, all on
// the frequency's temporary base T and destination base D (see processing/EntradasHerramientas.h):
//
//   tool                command line                              listing  result
//   QUINDAL             QUINDAL T.QUI T.QUO                       .QUO     .RCF/.BCF
//   compact QUINDAL     quindal-voru2 T.QUI T.QUO                 .QUO     .RCF/.BCF
//   TRAMUL or MOLTEP    TRAMUL T.TRI T.TRO / MOLTEP T.MOI T.MOO   .TRO/.MOO .RFF/.BFF
//   KARVO               <tools>\KARVO.exe (reads karvo.dat)       .KRV     .RFF/.BFF
//   RAVUN               RAVUN T.RAI                               .RAO     .RFF/.BFF
//   LISOT               LISOT T.LSI T.LSO                         .LSO     .RFF/.BFF
//   BENTRA rotation     BENTRA T.BEI T.BEO                        .BEO     (in place)
//   BENTRA grid         BENTRA T.BEI T.BEO                        .BEO     .RUF/.BUF
//
// A later tool of the frequency reads what an earlier one left at T (the QUINDAL result, the
// LISOT result), and is not started when that step failed. Each path reaches a program as one
// argument.
//
// What stands beside the data under a step's names is always what this run brought back, or
// nothing: an earlier result never stays there looking current when the step did not bring back
// its own. A step that succeeded replaces the earlier listing and pair at once. A step that failed,
// whatever the cause (its program ended with an error or left no result, a file it needs is missing,
// its control file cannot be composed or written, its program is not in the tools folder or cannot
// be started, STOP, a copy that fails), and each later step that starts from its result, leave
// their earlier results set aside, kept whole under their "_oldN" names (NombreApartado: the first
// n that none of the steps' names takes, the same for all of them, so that one run's files stay
// together; the ASCII listing of a result header goes with it, D_old1.RFF.ASC beside D_old1.RFF),
// and the failed step's own listing, which says why, is copied back when it wrote one.
// The box that reports the failure (the tool's, the writer's, or the last box of a run that stops
// there) names where the earlier results went.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "processing/EntradasHerramientas.h"

// A step of a frequency's run as what it leaves beside the data: its name, as a box names it, and
// the extensions of its listing and of its result pair (those it has).
struct PasoHerramienta {
  std::string nombre;
  std::vector<std::string> extensiones;
};

// The step of a frequency going on (EnPaso): what a failure of it sets aside, and whether that has
// been done (and said) already.
struct PasoEnCurso {
  std::string destino;
  PasoHerramienta paso;
  std::vector<PasoHerramienta> siguientes;
  bool apartado = false;
  bool detiene = false;  // its earlier results could not be set aside: the run goes no further
};

// What a processing run keeps while it goes, handed to each of its steps. The window that starts
// runs keeps one for all of them: a run going on starts no second one.
struct CorridaProcesado {
  // True while a run is going on (its tools' waits let the window's events through, RUN DATA
  // PROCESSING's among them): a second run would share the temporary folder.
  bool enCurso = false;
  // The files this run has put beside the data at the frequency going on, by their paths in
  // capitals (a Windows name whatever its case): results of this run, which no later step of it
  // sets aside.
  std::set<std::string> puestos;
  // The step going on; none outside one.
  PasoEnCurso* paso = nullptr;
  // The lines of the box of a run that stopped inside a step: where that step's earlier results went.
  std::string apartadosAlDetener;
};

// Runs a tool from the tools folder and waits for it, then copies back its listing (unless
// `conListado` is false: the compact-range QUINDAL writes none; every other tool's comes back
// whatever the definition selects besides it) and its result pair: the header through
// CopiaCabeceraOrganizacion, so that it names D + binary extension, and the binary. Empty header
// and binary extensions mean the tool leaves no pair to copy. A missing file gives its own box
// "No se pudo copiar el fichero" / D + extension, titled "ERROR PROCESADO"; a tool that ends with a
// code other than 0 gets one box with its code. The step succeeded when it ended with 0 and left
// its whole pair: its listing and pair replace the earlier ones at once (an earlier listing it did
// not bring back is set aside). Otherwise it failed, and its earlier results and those of
// `siguientes` (the later steps that start from its result, which its first box names as not run)
// are set aside, and its listing copied back, as above. True when the step succeeded. STOP, the
// wait's bound and a program that cannot be started raise to the caller; a result that cannot be
// set aside or copied back stops the run after the step's box says so.
bool EjecutaHerramienta(CorridaProcesado& corrida, const std::string& comando, const std::string& temporal,
                        const std::string& destino, const std::string& extListado, const std::string& extCabecera,
                        const std::string& extBinario, const std::vector<PasoHerramienta>& siguientes = {},
                        bool conListado = true);

// The whole RAVUN step of a frequency: removes RAVUN's earlier outputs at T, checks the probe's
// files (the coefficient file of DatosRavun element 15 and its calibration pair beside it; a
// missing one is reported in an "ERROR RAVUN" box, RAVUN does not run, and its earlier results are
// set aside), writes the control file, stages the probe's files in the temporary folder under the
// coefficient file's name, starts "RAVUN T.RAI" and copies back its log (ravun<code>.log in the
// temporary folder) as D.RAO and its result pair, as EjecutaHerramienta does. True when RAVUN ran
// and succeeded. `aparta`: the step's, for the writer of its control file.
bool EjecutaRavun(CorridaProcesado& corrida, const std::string& temporal, const std::string& destino,
                  const ApartaPaso& aparta);

// What the run shows of itself: the busy indicator's word, and hiding it.
struct IndicadorProcesado {
  std::function<void(const std::string&)> muestra;
  std::function<void()> oculta;
};

// Runs the processing definition `ficheroProcesado` (.PDD). The definition and the acquisition
// definition it names are read first, and judged as Load data processing judges them, with the
// same boxes and none of the run's own: a definition that cannot be read, whose acquisition
// definition does not keep the rules of the definition itself (with the one box RUN ACQUISITION
// gives it; the range in use is not judged: the data are measured), that holds tools the
// processing window keeps apart (HerramientasExcluyentes: both compensations, or TRAMUL or MOLTEP
// and KARVO, which would overwrite each other's results), that has no frequency, that selects no
// tool, lists a frequency the acquisition does not measure, selects a tool the measurement type
// does not take, or whose tools need of the acquisition what it does not measure (ReglasProcesado,
// every condition in one box), whose measurement pairs are not all where the acquisition stored
// them (ParesQueFaltan, one box naming the files missing), or whose tools' values their checks
// refuse (the excitation of a QUINDAL step, the parameters of the others) is refused, before
// anything runs, and no frequency is processed. A pair taken away while a tool runs (the window
// stays usable) stops the run at its frequency with "File couldn't be copy" / its path and
// "EXECUTION CANCELED". Any other failure (STOP, a program that does not end, a file that cannot
// be copied) stops the run with one "ERROR PROCESADO" box naming the tool, the frequency and the
// failure.
// However the run ends, the busy indicator is hidden, the temporary folder is emptied (the trace
// file of an unfinished acquisition stays) and the tools folder keeps no control file *.DAT. True
// when every frequency was processed.
// `corrida`: the record the window keeps for its runs; while it says a run is going on, nothing is
// started and the answer is false.
bool EjecutaProcesado(CorridaProcesado& corrida, const std::string& ficheroProcesado, const IndicadorProcesado& indicador);

#pragma once
// The configuration stage of a run. The chain of readers loads the run state (VeskVariablesCom)
// from the installation file VESK.FID and, each started at the "FIN" line of the one before, the
// equipment, path, limits and definition files it names. The chain is one operation: a missing
// file, a missing "FIN", a malformed line or a bad value anywhere gives one critical box that
// names the file, the line and the fault, and the run is abandoned before any instrument is
// touched. Then the point counts, the checks a definition must pass to be measured and stored,
// and the sample store.

// The whole chain: true when every file was read to its "FIN" and every value the run relies on
// is sound; otherwise false after the box. Reports its progress in the main window's status box.
bool LeeFicheroInstalacion();

// The chain, the names of the definition's folder and data files and the values it sends to the
// instruments and the axes (frequencies, power, IF bandwidth, axes and their limits, a
// calibration's distance and modes: refused with Load's box, as Load refuses them),
// CalculaPuntosMedida, the checks of the definition (a sweep axis with a sample store, counts and
// scan ends that fit the measurement files' fields, frequency codes of five digits, C/X only for
// CLB, a multifrequency run the analyzer can hand the samples of: no 8510 or 8530 on CAN drives,
// no more frequencies than the 8510's trace holds, each refused in a "MULTIFREQUENCY" box), the
// folders the run writes into (created when missing) and the sample store. False after one box.
// A new run and a resumed one both start here.
bool CargaConfiguracionAdquisicion();

// The configuration stage of EjecutaAdquisicion: a resumed run (RecuperandoAdquisicion -1) only
// sets TiempoBarrido to "1080", RecuperaAdquisicion having loaded everything; a new run goes
// through CargaConfiguracionAdquisicion. False when the run is abandoned (TerminaAdquisicion has
// then run).
bool ConfiguraAdquisicion();

// Every run ends here, measured, stopped, aborted or abandoned: the resume flag and the resume
// state are cleared, so that the next run reads its configuration and homes its axes.
void TerminaAdquisicion();

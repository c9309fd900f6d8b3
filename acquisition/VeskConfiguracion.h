#pragma once
// The configuration stage of a run. The chain of readers loads the run state (VeskVariablesCom)
// from the installation file VESK.FID and, each started at the "FIN" line of the one before, the
// equipment, path and limits files it names, and then the definition, read by the one reader of a
// definition (acqdef::LeeDefinicion) as Load reads it. The chain is one operation: a missing
// file, a missing "FIN", a malformed line or a bad value anywhere in the configuration files gives
// one critical box that names the file, the line and the fault; a definition the one reader
// refuses gives Load's box for it; and the run is abandoned before any instrument is touched.
// Then the point counts and the sample store.
#include "acqdef/DefinicionAdquisicion.h"

// The whole chain: true when every configuration file was read to its "FIN", every value the run
// relies on is sound and the definition was not refused; otherwise false after the box. Reports
// its progress in the main window's status box.
bool LeeFicheroInstalacion();

// The chain, the names of the definition's folder and data files (refused with Load's box), the
// entries of the definition the one reader passed over (Load's "AVISO VESK" box when the
// definition is taken, and the run goes on), the definition's rules (acqdef::ReglasDefinicion:
// every value it sends to the instruments and the axes, what the range takes, the sample store,
// the headers' fields and what a multifrequency run needs of the analyzer and the positioner,
// refused with the box the definition window's OK gives), CalculaPuntosMedida, the folders the run
// writes into (created when missing) and the sample store. False after the box that refuses it (a
// rule's box names what the reader passed over: a definition refused gets one box). The names, the
// entries passed over and the rules are the one verdict processing gives the file
// (acqdef::JuzgaDefinicion).
// A new run and a resumed one both start here.
bool CargaConfiguracionAdquisicion();

// The configuration stage of EjecutaAdquisicion: a resumed run (RecuperandoAdquisicion) only
// sets TiempoBarrido to "1080", RecuperaAdquisicion having loaded everything; a new run goes
// through CargaConfiguracionAdquisicion. False when the run is abandoned (TerminaAdquisicion has
// then run).
bool ConfiguraAdquisicion();

// Every run ends here, measured, stopped, aborted or abandoned: the resume flag and the resume
// state are cleared, so that the next run reads its configuration and homes its axes.
void TerminaAdquisicion();

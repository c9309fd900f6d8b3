#pragma once
// The main program's windows and the procedures that act on the main window.
#include "shell/frmBusquedaDir.h"
#include "shell/frmPrincipal.h"
#include "shell/frmProyecto.h"
#include "shell/frmacerca.h"

// Refreshes the main window after a change of current file or project: configuration labels,
// measurement type, current definition and its data files, and the working folder (created
// when missing). Traps no errors: a failure passes to the caller's handler.
void ActualizaPrincipal();

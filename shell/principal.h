#pragma once
// The main program's windows and the procedures that act on the main window.
#include "shell/ExeVODREL.h"
#include "shell/frmBusquedaDir.h"
#include "shell/frmPrincipal.h"
#include "shell/frmProyecto.h"
#include "shell/frmacerca.h"

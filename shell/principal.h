#pragma once
// The main program's windows and the procedures that act on the main window.
#include <string>

#include "shell/frmBusquedaDir.h"
#include "shell/frmPrincipal.h"
#include "shell/frmProyecto.h"
#include "shell/frmacerca.h"

// Refreshes the main window after a change of current file or project: configuration labels,
// measurement type, current definition and its data files, and the working folder (created
// when missing). Traps no errors: a failure passes to the caller's handler.
void ActualizaPrincipal();

// Converts a measurement file pair into its ASCII listing with VODREL: the pair is copied into the
// temporary folder as "temporal", VODREL writes "temporal.asc" there, and the listing becomes the
// header's full name followed by ".ASC" (an older listing is removed first). The busy indicator
// shows "Transformando a ASCII" meanwhile. Missing inputs and a listing that VODREL did not write
// are reported in boxes; other failures in one box ending "ExeVODREL". With `abreVisor` the
// listing of FicheroDatosActual opens in the text viewer. True when the listing was written.
bool ExeVODREL(const std::string& cabecera, bool abreVisor);

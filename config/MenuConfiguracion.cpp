/*
 * Carries out the Configuration menu's commands and the start-up loads for the four configuration
 * kinds. A switch picks, for each kind, its dialog title, file filter, reader and modal editor.
 * New and Load both end in the same modal editor, and before it opens they set CargandoDefinicion
 * to 0 or -1. At start-up each Carga function's false result forces that kind's editor.
 */
#include "config/MenuConfiguracion.h"

#include "config/Configuracion.h"
#include "config/EditorComun.h"
#include "config/ProcContr.h"
#include "config/ProcDirector.h"
#include "config/ProcEquipos.h"
#include "config/ProcLimites.h"
#include "config/frmContr.h"
#include "config/frmDirector.h"
#include "config/frmEquip.h"
#include "config/frmLimites.h"
#include "base/Procedimientos.h"

namespace corvane::config {

namespace {

// The fixed per-kind data the Load command needs: dialog strings and the reader called on the
// chosen file.
struct Tipo {
  const char* nombre;  // the kind of file, as its boxes name it
  const char* tituloCarga;
  const char* filtro;
  bool (*lector)(const std::string&);
};

Tipo Datos(TipoConfiguracion tipo) {
  switch (tipo) {
    case TipoConfiguracion::Equipos:
      return {"EQUIPOS", "Load equipment file", "Fichero EQUIPOS (*.EQU)|*.EQU|Todos los Archivos (*.*)|*.*", LeeFicheroEquipos};
    case TipoConfiguracion::Director:
      return {"DIRECTOR", "Load path file", "Fichero DIRECTOR (*.DIR)|*.DIR|Todos los Archivos (*.*)|*.*", LeeFicheroDirector};
    case TipoConfiguracion::Limites:
      return {"LÍMITES", "Load limit file", "Fichero LÍMITES (*.LIM)|*.LIM|Todos los Archivos (*.*)|*.*", LeeFicheroLimites};
    case TipoConfiguracion::Controladores:
      return {"CONTROLADORES", "Load controller file", "Fichero CONTROLADORES (*.CNT)|*.CNT|Todos los Archivos (*.*)|*.*",
              LeeFicheroControladores};
  }
  return {};
}

void MuestraEditor(TipoConfiguracion tipo, forms::Form& principal) {
  switch (tipo) {
    case TipoConfiguracion::Equipos: forms::The<frmEquip>().Show(forms::vbModal, &principal); break;
    case TipoConfiguracion::Director: forms::The<frmDirector>().Show(forms::vbModal, &principal); break;
    case TipoConfiguracion::Limites: forms::The<frmLimites>().Show(forms::vbModal, &principal); break;
    case TipoConfiguracion::Controladores: forms::The<frmContr>().Show(forms::vbModal, &principal); break;
  }
}

}  // namespace

void NuevaConfiguracion(TipoConfiguracion tipo, forms::Form& principal) {
  // The only difference from Load before the editor opens is this flag, set to 0 here.
  CargandoDefinicion = 0;
  MuestraEditor(tipo, principal);
}

void CargaConfiguracion(TipoConfiguracion tipo, forms::CommonDialog& dialogo, forms::Form& principal,
                        const std::string& tituloAplicacion) {
  const Tipo datos = Datos(tipo);
  try {
    // With CancelError set, cancelling ShowOpen raises a VbError carrying kErrCancel, which the
    // handler below returns on without a box.
    dialogo.CancelError = true;
    dialogo.DialogTitle = datos.tituloCarga;
    dialogo.Filter = datos.filtro;
    dialogo.FilterIndex = 1;
    dialogo.Flags = forms::cdlOFNFileMustExist | forms::cdlOFNHideReadOnly;
    dialogo.InitDir = CarpetaPrograma;
    dialogo.ShowOpen();
    // Set only once the dialog has returned a file, so a cancelled dialog leaves the flag
    // unchanged.
    CargandoDefinicion = -1;
    // The reader's bool result is not checked, so the editor opens after any read that does not
    // throw. Only a VbError from the dialog, the reader or the editor leads to the box.
    datos.lector(dialogo.FileName);
    MuestraEditor(tipo, principal);
  } catch (const VbError& e) {
    if (e.Number() == kErrCancel) return;
    forms::MsgBox(TextoFalloFichero(datos.nombre, dialogo.FileName, e), forms::vbOKOnly, tituloAplicacion);
  }
  // Reached after a successful load or after the failure box, so the shared dialog does not carry
  // this file name into its next use.
  dialogo.FileName.clear();
}

void CargaEquiposArranque(forms::Form* principal) {
  if (!CargaEquipos(FicheroEquiposActual)) MuestraForzado<frmEquip>(principal);
}

void CargaRestoArranque(forms::Form* principal) {
  if (!CargaDirector(FicheroDirectorActual)) MuestraForzado<frmDirector>(principal);
  // Called after the path file has been loaded or its editor forced, whichever happened, and
  // before the limits and controller files are loaded.
  CreaCarpetasTrabajo();
  if (!CargaLimites(FicheroLimitesActual)) MuestraForzado<frmLimites>(principal);
  if (!CargaControladores(FicheroControladoresActual)) MuestraForzado<frmContr>(principal);
}

}  // namespace corvane::config

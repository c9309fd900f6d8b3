// The main window's definition items for acquisitions and probe calibrations: New through the
// project dialog, Load through the open dialog, and the definition list's double click.
#include "acqdef/ProcVesk.h"
#include "acqdef/frmVESK.h"
#include "config/Configuracion.h"
#include "config/EditorComun.h"
#include "platform/clock/clock.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"
#include "shell/frmPrincipal.h"
#include "shell/frmProyecto.h"

namespace corvane::shell {

// The project dialog opens in the mode of the new definition's type. Until its OK takes the new
// definition's names, the current definition stays what RUN will run: a dialog closed otherwise
// (its CANCEL, Esc, its close box) gives the type back, and the main window, which has shown that
// definition all along, is left as it is, with no folder made for a definition never begun.
void frmPrincipal::NuevaDefinicion(int codigoTipo) {
  using namespace corvane::forms;
  FicheroProcesoAnterior = FicheroProcesoActual;
  const std::int16_t codigoActual = CodigoTipoMedida;
  CodigoTipoMedida = static_cast<std::int16_t>(codigoTipo);
  AsignaTipoMedida();
  CargandoDefinicion = 0;
  bool tomado = false;
  // Whether the dialog took the new definition; when it did not, the type is given back.
  auto tomada = [&] {
    if (!tomado) {
      CodigoTipoMedida = codigoActual;
      AsignaTipoMedida();
    }
    return tomado;
  };
  try {
    frmProyecto& proyecto = The<frmProyecto>();
    proyecto.AlTomar = [&tomado] { tomado = true; };
    proyecto.Show(vbModal, this);
  } catch (...) {
    if (tomada()) config::RefrescaPrincipal();
    throw;
  }
  if (tomada()) config::RefrescaPrincipal();
}

void frmPrincipal::mnuArchivoNuevaCalibracion_Click() { NuevaDefinicion(2); }
void frmPrincipal::mnuArchivoNuevaAdquisicion_Click() { NuevaDefinicion(0); }
void frmPrincipal::cmdCalibracion_Click() { mnuArchivoNuevaCalibracion_Click(); }
void frmPrincipal::cmdAdquisicion_Click() { mnuArchivoNuevaAdquisicion_Click(); }

// A definition is parsed before anything changes: one that cannot be read, or names no type,
// prefix or folders, is refused with the parser's boxes and the current file stays current.
bool frmPrincipal::AbreDefinicion(const std::string& ruta, bool desdeMenu, bool paraProcesado) {
  using namespace corvane::forms;
  // Read once: the window opens on the reading judged here.
  acqdef::LecturaDefinicion lectura = acqdef::LeeDefinicion(ruta);
  if (!AnalizaDefinicion(lectura)) return false;
  FicheroProcesoAnterior = FicheroProcesoActual;
  FicheroProcesoActual = ruta;
  if (desdeMenu) txtDirTrabajo.SetText(CarpetaFichero(ruta));
  CargandoDefinicion = -1;
  if (!desdeMenu) corvane::DoEvents();
  LecturaCargada = std::move(lectura);
  DefinicionParaProcesado = paraProcesado;
  MuestraDefinicion([this] { The<frmVESK>().Show(vbModal, this); });
  LecturaCargada.reset();
  DefinicionParaProcesado = false;
  return true;
}

void frmPrincipal::MuestraDefinicion(const std::function<void()>& muestra) {
  try {
    muestra();
  } catch (...) {
    config::RefrescaPrincipal();
    throw;
  }
  config::RefrescaPrincipal();
}

void frmPrincipal::CargaDefinicion(const std::string& titulo, const std::string& filtro, const std::string& carpeta,
                                   const std::string& tipo) {
  using namespace corvane::forms;
  try {
    dlgPrincipal.CancelError = true;
    dlgPrincipal.DialogTitle = titulo;
    dlgPrincipal.Filter = filtro;
    dlgPrincipal.FilterIndex = 1;
    dlgPrincipal.Flags = cdlOFNFileMustExist | cdlOFNHideReadOnly;
    dlgPrincipal.InitDir = carpeta;
    dlgPrincipal.ShowOpen();
    // "All files" lets any file through the dialog; only a definition file is opened, and only one
    // whose path the installation file can hold.
    if (CompruebaExtension(dlgPrincipal.FileName, ".MED") &&
        CompruebaRutaElegida(dlgPrincipal.FileName, kAnchoRutaFichero, "FILE ERROR"))
      AbreDefinicion(dlgPrincipal.FileName, true);
  } catch (const VbError& e) {
    if (e.Number() != kErrCancel) MsgBox(TextoFalloFichero(tipo, dlgPrincipal.FileName, e), vbOKOnly, TituloAplicacion);
  }
  dlgPrincipal.FileName.clear();
}

void frmPrincipal::mnuArchivoCargarCalibracion_Click() {
  CargaDefinicion("Load calibration file", "Fichero de CALIBRACIÓN (*.MED)|*.MED|Todos los Archivos (*.*)|*.*",
                  DirectorioCalibraciones, "CALIBRACIÓN");
}

void frmPrincipal::mnuArchivoCargarAdquisicion_Click() {
  CargaDefinicion("Load acquisition file", "Fichero de ADQUISICIÓN (*.MED)|*.MED|Todos los Archivos (*.*)|*.*",
                  DirectorioClientes, "ADQUISICIÓN");
}

}  // namespace corvane::shell

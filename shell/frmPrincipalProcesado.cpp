// The main window and processing definitions: New and Load data processing, the DATA PROCESSING
// button, a definition opened from the definition list, and RUN DATA PROCESSING.
#include "acqdef/ProcVesk.h"
#include "config/Configuracion.h"
#include "platform/clock/clock.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "processing/EjecutaProcesado.h"
#include "processing/ProcProcesado.h"
#include "processing/frmProcesado.h"
#include "base/Procedimientos.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "shell/principal.h"

namespace corvane::shell {

namespace {
namespace paths = corvane::paths;
namespace text = corvane::text;
}  // namespace

// A processing definition chosen in the definition list opens in the processing window, which
// reads it itself.
void frmPrincipal::AbreProcesado(const std::string& ruta) {
  CargandoDefinicion = -1;
  FicheroProcesoAnterior = FicheroProcesoActual;
  FicheroProcesoActual = ruta;
  corvane::DoEvents();
  MuestraDefinicion([this] { MuestraProcesado(this); });
}

// New data processing: the acquisition definition is chosen and shown first, so that it can be
// checked or corrected, in its window opened for processing (it judges the definition as
// processing does, by the definition's own rules, whatever the range in use can measure); the
// processing window opens on it when it is still the current file (neither cancelled nor saved
// under another name).
void frmPrincipal::mnuArchivoNuevoProcesado_Click() {
  using namespace corvane::forms;
  FicheroProcesoAnterior = FicheroProcesoActual;
  CargandoDefinicion = 0;
  DatosProcesado.SinHerramientas();
  DatosProcesado.frecuenciasEncontradas = false;
  try {
    dlgPrincipal.CancelError = true;
    dlgPrincipal.DialogTitle = "Load acquisition file";
    dlgPrincipal.Filter = "Fichero de ADQUISICIÓN (*.MED)|*.MED|Todos los Archivos (*.*)|*.*";
    dlgPrincipal.FilterIndex = 1;
    dlgPrincipal.Flags = cdlOFNFileMustExist | cdlOFNHideReadOnly;
    dlgPrincipal.InitDir = DirectorioClientes;
    dlgPrincipal.ShowOpen();
    const std::string elegido = dlgPrincipal.FileName;
    if (CompruebaExtension(elegido, ".MED") && AbreDefinicion(elegido, true, true)) {
      CargandoDefinicion = 0;
      if (FicheroProcesoActual == elegido) MuestraDefinicion([this] { MuestraProcesado(this); });
    }
  } catch (const VbError& e) {
    if (e.Number() != kErrCancel) MsgBox(TextoFalloFichero("ADQUISICIÓN", dlgPrincipal.FileName, e), vbOKOnly, TituloAplicacion);
  }
  dlgPrincipal.FileName.clear();
}

void frmPrincipal::cmdProcesado_Click() { mnuArchivoNuevoProcesado_Click(); }

void frmPrincipal::mnuArchivoCargarProcesado_Click() {
  using namespace corvane::forms;
  try {
    dlgPrincipal.CancelError = true;
    dlgPrincipal.DialogTitle = "Load processing data file";
    dlgPrincipal.Filter = "Fichero de PROCESADO DE DATOS (*.PDD)|*.PDD|Todos los Archivos (*.*)|*.*";
    dlgPrincipal.FilterIndex = 1;
    dlgPrincipal.Flags = cdlOFNFileMustExist | cdlOFNHideReadOnly;
    dlgPrincipal.InitDir = DirectorioClientes;
    dlgPrincipal.ShowOpen();
    const std::string elegido = dlgPrincipal.FileName;
    // "All files" lets any file through the dialog; only a processing definition is opened, and
    // only one whose path a file can name.
    if (CompruebaExtension(elegido, ".PDD") && CompruebaRutaElegida(elegido, kAnchoRutaFichero, "FILE ERROR")) {
      FicheroProcesoAnterior = FicheroProcesoActual;
      FicheroProcesoActual = elegido;
      txtDirTrabajo.SetText(CarpetaFichero(elegido));
      CargandoDefinicion = -1;
      MuestraDefinicion([this] { MuestraProcesado(this); });
    }
  } catch (const VbError& e) {
    if (e.Number() != kErrCancel) MsgBox(TextoFalloFichero("PROCESADO DE DATOS", dlgPrincipal.FileName, e), vbOKOnly, TituloAplicacion);
  }
  dlgPrincipal.FileName.clear();
}

void frmPrincipal::cmdExeProc_Click() {
  using namespace corvane::forms;
  if (text::UCase(text::Right(FicheroProcesoActual, 4)) != ".PDD") {
    MsgBox("There isn't a selected data processing file." + text::kCrLf + "Please select or create one.", vbCritical,
           "EXECUTION STOPPED");
    return;
  }
  // A click while the run goes on (its tools' waits let events through) starts nothing.
  if (procesado_.enCurso) return;
  const StopDurante stop(*this);
  const std::string definicion = FicheroProcesoActual;
  const std::string carpeta = CarpetaFichero(definicion);
  EjecutaProcesado(procesado_, definicion,
                   {[this](const std::string& palabra) { MuestraIndicador(palabra); }, [this] { OcultaIndicador(); }});
  try {
    // The run ends in the definition's folder, whatever it made current on its way.
    paths::ChDrive(paths::DriveOf(paths::Absolute(carpeta)));
    paths::ChDir(carpeta);
    if (!FrecuenciasProcesado.empty()) ActualizaPrincipal();
  } catch (const VbError& e) {
    MsgBox(TextoFallo("The main window could not be brought up to date after the run of" + text::kCrLf +
                          text::QuoteForBox(definicion),
                      e),
           vbOKOnly, TituloAplicacion);
  }
}

}  // namespace corvane::shell

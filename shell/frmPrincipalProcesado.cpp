// The main window and processing definitions: a definition opened from the definition list, and
// RUN DATA PROCESSING.
#include "acqdef/ProcVesk.h"
#include "config/Configuracion.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "processing/EjecutaProcesado.h"
#include "processing/ProcProcesado.h"
#include "shell/Funciones.h"
#include "shell/Globales.h"
#include "shell/principal.h"

namespace corvane::shell {

namespace {
namespace paths = corvane::paths;
namespace text = corvane::text;
const std::string kCrLf(text::kCrLf);
}  // namespace

// A processing definition chosen in the definition list becomes the current file. The processing
// window opens here once it is part of the program; until then the definition is read so that the
// main window shows it, and one that cannot be read leaves the previous file current.
void frmPrincipal::AbreProcesado(const std::string& ruta) {
  if (!LeeFicheroProcesado(ruta) || !AnalizaFicheroAdquisicion(DatosProcesado[0])) return;
  FicheroProcesoAnterior = FicheroProcesoActual;
  FicheroProcesoActual = ruta;
  CargandoDefinicion = -1;
  if (!FrecuenciasProcesado.empty()) ActualizaPrincipal();
}

void frmPrincipal::cmdExeProc_Click() {
  if (text::UCase(text::Right(FicheroProcesoActual, 4)) != ".PDD") {
    MsgBox("There isn't a selected data processing file." + kCrLf + "Please select or create one.", vbCritical,
           "EXECUTION STOPPED");
    return;
  }
  // A click while the run goes on (its tools' waits let events through) starts nothing.
  if (ProcesadoEnCurso()) return;
  const std::string definicion = FicheroProcesoActual;
  const std::string carpeta = CarpetaFichero(definicion);
  EjecutaProcesado(definicion, {[this](const std::string& palabra) { MuestraIndicador(palabra); },
                                [this] { OcultaIndicador(); }});
  try {
    // The run ends in the definition's folder, whatever it made current on its way.
    paths::ChDrive(paths::DriveOf(paths::Absolute(carpeta)));
    paths::ChDir(carpeta);
    if (!FrecuenciasProcesado.empty()) ActualizaPrincipal();
  } catch (const VbError& e) {
    MsgBox(e.Description() + kCrLf + "cmdExeProc", vbOKOnly, TituloAplicacion);
  }
}

}  // namespace corvane::shell

// RUN ACQUISITION: the installation file VESK.FID, the offer to resume an interrupted run, the
// busy indicator, the acquisition, and the main window held still meanwhile. Also what the
// acquisition shows in the main window (times, STOP) and the guard the axis windows ask.
#include <vector>

#include "acquisition/VeskAdquisicion.h"
#include "acquisition/VeskTraza.h"
#include "acquisition/VeskVariablesCom.h"
#include "config/Configuracion.h"
#include "config/FicheroConfig.h"
#include "platform/error/vberror.h"
#include "platform/forms/msgbox.h"
#include "platform/paths/files.h"
#include "platform/text/vbtext.h"
#include "positioner/ModosEje.h"
#include "positioner/VeskCanBus.h"
#include "shell/Globales.h"
#include "shell/principal.h"

namespace corvane::shell {

namespace {

namespace text = corvane::text;

const std::string kCrLf(text::kCrLf);

// True from the click of RUN ACQUISITION until the run has returned.
bool g_adquisicionEnCurso = false;

// The installation file the run reads its configuration files and definition from.
bool EscribeFicheroInstalacion() {
  std::string contenido;
  for (auto [clave, valor] : {std::pair<const char*, const std::string*>{"EQUIPOS", &FicheroEquiposActual},
                              {"DIRECTOR", &FicheroDirectorActual},
                              {"LIMITES", &FicheroLimitesActual},
                              {"CONTROLADORES", &FicheroControladoresActual},
                              {"EXE", &DirectorioHerramientas},
                              {"VESK", &FicheroProcesoActual}})
    contenido += text::Zoned({clave, *valor}) + kCrLf;
  contenido += "FIN" + kCrLf;
  return config::GuardaFichero(DirectorioInstalacion + "\\VESK.FID", contenido, "ERROR VESK");
}

// The resume offer of every run but a probe calibration. Sets the resume flag either way; false
// when nothing is to run (a trace that cannot be resumed or deleted).
bool PreparaReanudacion() {
  RecuperandoAdquisicion = 0;
  PasoInicial = 1;
  if (ClaveTipoMedida == "CPCal" || !ExisteTraza()) return true;
  const int respuesta = MsgBox("Last acquisition didn't finish properly." + kCrLf +
                                   "Do you want to continue from where it stopped?" + kCrLf +
                                   "If you select NO, the acquisition will be done from the beginning.",
                               vbYesNo + vbQuestion, "TEMPORAL ACQUISITION");
  if (respuesta == vbYes) {
    RecuperandoAdquisicion = -1;
    return RecuperaAdquisicion();
  }
  try {
    paths::KillFile(FicheroTraza);
  } catch (const VbError& e) {
    MsgBox("The trace file " + FicheroTraza + " cannot be deleted:" + kCrLf + e.Description(), vbCritical,
           "TEMPORAL ACQUISITION");
    return false;
  }
  return true;
}

}  // namespace

void frmPrincipal::EnlazaAdquisicion() {
  VistaPrincipal.tiemposAdquisicion = [](const std::string& barrido, const std::string& total) {
    if (auto* p = Existing<frmPrincipal>()) {
      p->txtTimeBarr.SetText(barrido);
      p->txtTimeTotal.SetText(total);
    }
  };
  VistaPrincipal.habilitaStop = [](bool v) {
    if (auto* p = Existing<frmPrincipal>()) p->cmdStop.SetEnabled(v);
  };
  AdquisicionEnCurso = [] { return g_adquisicionEnCurso; };
}

// While a run or a controller configuration download is in progress nothing may start a second
// run or download, change the definition or the configuration, or move an axis: these items are
// disabled meanwhile and given back their state afterwards.
void frmPrincipal::BloqueaDuranteAdquisicion(bool bloquea) {
  if (!bloquea) {
    for (auto [control, habilitado] : bloqueados_) control->SetEnabled(habilitado);
    bloqueados_.clear();
    return;
  }
  std::vector<Control*> controles = {
      &cmdExeAdq, &cmdExeProc, &cmdExeRepr, &cmdReset, &cmdCalibracion, &cmdAdquisicion, &cmdProcesado,
      &cmdResultados, &cmdBorrarFichProceso, &cmdBorrarFichConfigProgs, &cmdBorrarFichDatos,
      &mnuArchivoNuevaCalibracion, &mnuArchivoCargarCalibracion, &mnuArchivoNuevaAdquisicion,
      &mnuArchivoCargarAdquisicion, &mnuArchivoNuevoProcesado, &mnuArchivoCargarProcesado,
      &mnuArchivoNuevaRepresentacion, &mnuArchivoCargarRepresentacion, &mnuConfigEquNueva, &mnuConfigEquCargar,
      &mnuConfigDirNueva, &mnuConfigDirCargar, &mnuConfigLimNueva, &mnuConfigLimCargar, &mnuConfigContrNuevo,
      &mnuConfigContrCargar, &mnuRedudoITUR5803, &mnuRedudoITUR5805, &mnuRedudoCTETH213, &mnuRedudoITUR5803K,
      &mnuRedudoITUR5805K, &mnuRedudoCTETH213K, &mnuArchivoCorrector, &mnuDoreroSistemaADQ, &mnuArchivoBinAsc,
      &mnuArchivoAscBin, &mnuArchivoGanCirc, &mnuControladoresModoPosicion, &mnuControladoresModoManual,
      &mnuControladoresModoRelativo, &mnuControladoresModoRegistro, &mnuControladoresCargarConfiguracion,
      &mnuMandoaDistanciaOrdenador, &mnuPopUpCargar, &mnuPopUpBorrarProcesos, &mnuPopUpBorrarConfigProgs,
      &mnuPopUpBorrarDatos};
  bloqueados_.clear();
  for (Control* c : controles) {
    bloqueados_.push_back({c, c->Enabled()});
    c->SetEnabled(false);
  }
}

bool frmPrincipal::AdquisicionActiva() { return g_adquisicionEnCurso; }

void frmPrincipal::cmdExeAdq_Click() {
  if (g_adquisicionEnCurso) return;
  if (text::UCase(text::Right(FicheroProcesoActual, 4)) != ".MED") {
    MsgBox("There isn't any acquisition/calibration file seleccted." + kCrLf + "Please create or select one.",
           vbCritical, "EXECUTION STOPPED");
    return;
  }
  g_adquisicionEnCurso = true;
  BloqueaDuranteAdquisicion(true);
  try {
    if (EscribeFicheroInstalacion() && PreparaReanudacion()) {
      MuestraIndicador(ClaveTipoMedida == "CPCal" ? "Calibrando Sonda" : "Adquiriendo Datos");
      EjecutaAdquisicion();
    }
  } catch (const VbError& e) {
    MsgBox(e.Description() + kCrLf + "cmdExeAdq", vbOKOnly, TituloAplicacion);
  }
  OcultaIndicador();
  BloqueaDuranteAdquisicion(false);
  g_adquisicionEnCurso = false;
  try {
    ActualizaPrincipal();
  } catch (const VbError& e) {
    MsgBox(e.Description() + kCrLf + "cmdExeAdq", vbOKOnly, TituloAplicacion);
  }
}

}  // namespace corvane::shell

// RUN ACQUISITION: the installation file VESK.FID, the offer to resume an interrupted run, the
// busy indicator, the acquisition, and the main window held still meanwhile. Also what the
// acquisition shows in the main window (times, STOP) and the guard the axis windows ask.
#include <vector>

#include "acquisition/VeskAdquisicion.h"
#include "acquisition/VeskG_datos.h"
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

// A trace that records nothing measured (a run that ended before its first sweep, a full
// temporary folder that left the file empty) or that cannot be read is never offered for resume:
// one box says so, and it is set aside, the empty one removed, the unreadable one renamed so that
// nothing it may hold is lost. False when it cannot be set aside: nothing is to run then, as a new
// run would append to it.
bool ApartaTrazaSinMedida() {
  std::string motivo;
  const ContenidoTraza contenido = ExaminaTraza(&motivo);
  if (contenido != ContenidoTraza::SinMedida && contenido != ContenidoTraza::Ilegible) return true;
  const bool vacia = contenido == ContenidoTraza::SinMedida;
  const std::string destino = NombreAntiguo(FicheroTraza);
  try {
    if (vacia) paths::KillFile(FicheroTraza);
    else paths::Rename(FicheroTraza, destino);
  } catch (const VbError& e) {
    MsgBox("The trace file " + FicheroTraza + (vacia ? " holds no measured point" : " cannot be read (" + motivo + ")") +
               " and cannot be set aside:" + kCrLf + e.Description() + kCrLf + "The acquisition has not been started.",
           vbCritical, "TEMPORAL ACQUISITION");
    return false;
  }
  MsgBox(vacia ? "The trace file " + FicheroTraza + " of the last acquisition holds no measured point: there is nothing to " +
                     "continue, and it has been removed." + kCrLf + "The acquisition starts from the beginning."
               : "The trace file " + FicheroTraza + " cannot be read (" + motivo + "). It is not offered for continuing " +
                     "and has been set aside as " + destino + "." + kCrLf + "The acquisition starts from the beginning.",
         vbInformation, "TEMPORAL ACQUISITION");
  return true;
}

// The resume offer of every run but a probe calibration. Sets the resume flag either way; false
// when nothing is to run (a trace that cannot be resumed or deleted).
bool PreparaReanudacion() {
  RecuperandoAdquisicion = 0;
  PasoInicial = 1;
  if (ClaveTipoMedida == "CPCal" || !ExisteTraza()) return true;
  if (!ApartaTrazaSinMedida()) return false;
  if (!ExisteTraza()) return true;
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

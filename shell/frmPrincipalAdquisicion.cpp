// RUN ACQUISITION: the installation file VESK.FID, the offer to resume an interrupted run, the
// busy indicator, the acquisition, and the main window held still meanwhile. Also what the
// acquisition shows in the main window (times, STOP) and the guard the axis windows ask.
#include <vector>

#include "acqdef/ProcVesk.h"
#include "acqdef/frmVESK.h"
#include "acquisition/VeskAdquisicion.h"
#include "acquisition/VeskConfiguracion.h"
#include "acquisition/VeskDuenoTraza.h"
#include "acquisition/VeskInstalacion.h"
#include "acquisition/VeskRecuperacion.h"
#include "acquisition/VeskTraza.h"
#include "acquisition/VeskVariablesCom.h"
#include "config/Configuracion.h"
#include "config/FicheroConfig.h"
#include "platform/error/vberror.h"
#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"
#include "positioner/ModosEje.h"
#include "positioner/VeskCanBus.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"
#include "shell/principal.h"

namespace corvane::shell {

namespace {

namespace text = corvane::text;

// True from the click of RUN ACQUISITION until the run has returned.
bool g_adquisicionEnCurso = false;

// The installation file the run reads its configuration files and definition from.
bool EscribeFicheroInstalacion() {
  const acquisition::Instalacion i{FicheroEquiposActual,       FicheroDirectorActual,  FicheroLimitesActual,
                                   FicheroControladoresActual, DirectorioHerramientas, FicheroProcesoActual};
  return config::GuardaFichero(DirectorioInstalacion + "\\VESK.FID", acquisition::TextoFicheroInstalacion(i),
                               "ERROR VESK");
}

// A run abandoned because its first sweep was too fast for its points: the definition window
// opens on the definition just run, not on its type's default, for the operator to lower the
// sweep speed or the points; its Cancel leaves that definition current.
void AbreDefinicionEjecutada(forms::Form* propietario) {
  LeeFicheroAdquisicion(FicheroProcesoActual);
  FicheroProcesoAnterior = FicheroProcesoActual;
  CargandoDefinicion = -1;
  forms::The<frmVESK>().Show(forms::vbModal, propietario);
}

// The trace set aside (kept under another name, with the record beside it); false after a box when
// it cannot be, and nothing is to run then: a new run would write over it.
bool ApartaTrazaConCaja(std::string& destino) {
  using namespace corvane::forms;
  try {
    destino = ApartaTraza();
    return true;
  } catch (const VbError& e) {
    MsgBox("The trace file " + FicheroTraza + " cannot be set aside:" + text::kCrLf + e.Description() + text::kCrLf +
               "The acquisition has not been started.",
           vbCritical, "TEMPORAL ACQUISITION");
    return false;
  }
}

// The trace and its record deleted; false after a box when they cannot be.
bool BorraTrazaConCaja(const std::string& porque) {
  using namespace corvane::forms;
  try {
    BorraFicherosTraza();
    return true;
  } catch (const VbError& e) {
    MsgBox("The trace file " + FicheroTraza + porque + " cannot be deleted:" + text::kCrLf + e.Description() + text::kCrLf +
               "The acquisition has not been started.",
           vbCritical, "TEMPORAL ACQUISITION");
    return false;
  }
}

// A trace that cannot be read or does not read whole is never offered: it is set aside, nothing
// of it lost, with one box, and the acquisition starts from the beginning.
bool ApartaTrazaIlegible(const std::string& motivo) {
  using namespace corvane::forms;
  std::string destino;
  if (!ApartaTrazaConCaja(destino)) return false;
  MsgBox("The trace file " + FicheroTraza + " cannot be read (" + motivo + "). It is not offered for continuing " +
             "and has been set aside as " + destino + "." + text::kCrLf + "The acquisition starts from the beginning.",
         vbInformation, "TEMPORAL ACQUISITION");
  return true;
}

// A trace of another definition, of this one or of its limits file changed since, or of one that
// nothing names, is never continued into this one: OK sets it aside and this acquisition starts
// from the beginning, Cancel starts nothing.
bool TrazaDeOtraDefinicion(DuenoTraza dueno, const DatosDueno& datos) {
  using namespace corvane::forms;
  using text::kCrLf;
  const std::string resumen = ResumenTraza();
  std::string cuya;
  // Each path on a line of its own: a box breaks a long line where it must, a path included.
  switch (dueno) {
    case DuenoTraza::Ninguno: cuya = " does not record which acquisition it belongs to (" + resumen + ")."; break;
    case DuenoTraza::Danado:
      cuya = " has a damaged record beside it, " + FicheroDuenoTraza + " (" + text::QuoteForBox(datos.motivo) +
             "): it cannot tell which acquisition the trace belongs to (" + resumen + ").";
      break;
    case DuenoTraza::Cambiada:
      cuya = " belongs to" + kCrLf + datos.definicion + kCrLf +
             "as it was when its run started: the definition has been changed since (" + resumen + ").";
      break;
    case DuenoTraza::LimitesCambiados:
      cuya = " belongs to" + kCrLf + datos.definicion + kCrLf + "measured with the limits file" + kCrLf + datos.limites + kCrLf +
             "as it was when its run started: " +
             (datos.otrosLimites ? "this acquisition would measure with" + kCrLf + text::QuoteForBox(FicheroLimitesActual) +
                                       kCrLf + "which differs from it ("
                                 : std::string("the limits file has been changed since (")) +
             resumen + ").";
      break;
    default: cuya = " belongs to another acquisition:" + kCrLf + datos.definicion + kCrLf + "(" + resumen + ")."; break;
  }
  const std::string destino = NombreTrazaApartada();
  const int respuesta =
      MsgBox("The trace file " + FicheroTraza + cuya + kCrLf + "It is never continued into" + kCrLf +
                 text::QuoteForBox(FicheroProcesoActual) + "." + kCrLf + "OK sets it aside as " + destino +
                 ", kept, and starts this acquisition from the beginning; Cancel starts nothing.",
             vbOKCancel + vbExclamation, "TEMPORAL ACQUISITION");
  if (respuesta != vbOK) return false;
  std::string apartada;
  return ApartaTrazaConCaja(apartada);
}

// The resume offer of every run but a probe calibration. Sets the resume flag either way; false
// when nothing is to run (a trace kept where it is, or one that cannot be set aside or deleted).
// A trace is offered only when it reads whole and fits this definition and its limits file as they
// were when the trace was written; the question says whose it is and what comes next.
bool PreparaReanudacion() {
  using namespace corvane::forms;
  using text::kCrLf;
  RecuperandoAdquisicion = false;
  PasoInicial = 1;
  if (EsCalibracion(TipoMedidaActual()) || !ExisteTraza()) return true;
  std::string motivo;
  switch (ExaminaTraza(&motivo)) {
    case ContenidoTraza::Ninguno: return true;
    case ContenidoTraza::Ilegible: return ApartaTrazaIlegible(motivo);
    case ContenidoTraza::SinMedida:
      // Nothing measured is lost: only heading lines, or nothing at all.
      if (!BorraTrazaConCaja(" holds no measured point and")) return false;
      MsgBox("The trace file " + FicheroTraza + " of the last acquisition holds no measured point: there is nothing to " +
                 "continue, and it has been removed." + kCrLf + "The acquisition starts from the beginning.",
             vbInformation, "TEMPORAL ACQUISITION");
      return true;
    case ContenidoTraza::ConMedida: break;
  }
  DatosDueno datos;
  const DuenoTraza dueno = DuenoDeTraza(FicheroProcesoActual, FicheroLimitesActual, &datos);
  if (dueno != DuenoTraza::Propia) return TrazaDeOtraDefinicion(dueno, datos);
  std::string resumen;
  if (!RecuperaAdquisicion(&motivo, &resumen)) {
    // The configuration could not be loaded (its box is shown): nothing can run.
    if (motivo.empty()) return false;
    return ApartaTrazaIlegible(motivo);
  }
  const int respuesta = MsgBox("Last acquisition didn't finish properly." + kCrLf +
                                   "Do you want to continue from where it stopped?" + kCrLf +
                                   "If you select NO, the acquisition will be done from the beginning." + kCrLf +
                                   "Definition " + text::QuoteForBox(FicheroProcesoActual) + ", " + resumen + ".",
                               vbYesNo + vbQuestion, "TEMPORAL ACQUISITION");
  if (respuesta == vbYes) {
    RecuperandoAdquisicion = true;
    return true;
  }
  TerminaAdquisicion();
  return BorraTrazaConCaja("");
}

}  // namespace

void frmPrincipal::EnlazaAdquisicion() {
  using namespace corvane::forms;
  VistaPrincipal.tiemposAdquisicion = [](const std::string& barrido, const std::string& total) {
    if (auto* p = Existing<frmPrincipal>()) {
      p->txtTimeBarr.SetText(barrido);
      p->txtTimeTotal.SetText(total);
    }
  };
  VistaPrincipal.habilitaStop = [](bool v) {
    auto* p = Existing<frmPrincipal>();
    if (p == nullptr) return;
    p->cmdStop.SetEnabled(v);
    if (v && g_adquisicionEnCurso) p->FocoEnStop();
  };
  AdquisicionEnCurso = [] { return g_adquisicionEnCurso; };
  VistaPrincipal.graficaCargada = [](bool cargada) {
    if (auto* p = Existing<frmPrincipal>()) p->cmdGrafica.SetEnabled(cargada);
  };
}

// While a run or a controller configuration download is in progress nothing may start a second
// run or download, change the definition or the configuration, move an axis, or open a window that
// is no part of the run and would hold it until closed (the about box): these items are disabled
// meanwhile and given back their state afterwards.
void frmPrincipal::BloqueaDuranteAdquisicion(bool bloquea) {
  using namespace corvane::forms;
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
      &mnuMandoaDistanciaOrdenador, &mnuAyudaAcercaDe, &mnuPopUpCargar, &mnuPopUpBorrarProcesos,
      &mnuPopUpBorrarConfigProgs, &mnuPopUpBorrarDatos};
  bloqueados_.clear();
  for (Control* c : controles) {
    bloqueados_.push_back({c, c->Enabled()});
    c->SetEnabled(false);
  }
}

void frmPrincipal::FocoEnStop() {
  if (Visible() && Enabled() && cmdStop.Usable()) cmdStop.SetFocus();
}

bool frmPrincipal::AdquisicionActiva() { return g_adquisicionEnCurso; }

void frmPrincipal::cmdExeAdq_Click() {
  using namespace corvane::forms;
  using text::kCrLf;
  if (g_adquisicionEnCurso) return;
  if (text::UCase(text::Right(FicheroProcesoActual, 4)) != ".MED") {
    MsgBox("There isn't any acquisition/calibration file seleccted." + kCrLf + "Please create or select one.",
           vbCritical, "EXECUTION STOPPED");
    return;
  }
  const std::string definicion = FicheroProcesoActual;
  g_adquisicionEnCurso = true;
  BloqueaDuranteAdquisicion(true);
  // STOP can stop the run from its first moment, the positioner's check included (a completed run
  // leaves it disabled); the button clicked is disabled now, and STOP takes the keys.
  cmdStop.SetEnabled(true);
  FocoEnStop();
  // Until the engine runs, the status box would still tell of the run before: a run that does not
  // start says so there (the engine says how every run it starts ended).
  bool iniciada = false;
  try {
    if (EscribeFicheroInstalacion() && PreparaReanudacion()) {
      MuestraIndicador(EsCalibracion(TipoMedidaActual()) ? "Calibrando Sonda" : "Adquiriendo Datos");
      iniciada = true;
      if (EjecutaAdquisicion() == FinAdquisicion::BarridoInicialRapido) AbreDefinicionEjecutada(this);
    }
  } catch (const VbError& e) {
    MsgBox(TextoFallo("The acquisition could not be run:" + kCrLf + text::QuoteForBox(definicion), e), vbOKOnly,
           TituloAplicacion);
  }
  if (!iniciada) txtVesk.SetText(TextoNoIniciada(EsCalibracion(TipoMedidaActual())));
  OcultaIndicador();
  BloqueaDuranteAdquisicion(false);
  g_adquisicionEnCurso = false;
  // A completed run has disabled STOP under the focus: the focus comes back to RUN ACQUISITION,
  // where it was when the run began.
  const bool sinFoco = ActiveControl() == nullptr || !ActiveControl()->Usable();
  if (sinFoco && Visible() && Enabled() && cmdExeAdq.Usable()) cmdExeAdq.SetFocus();
  try {
    ActualizaPrincipal();
  } catch (const VbError& e) {
    MsgBox(TextoFallo("The main window could not be brought up to date after the run of" + kCrLf +
                          text::QuoteForBox(definicion),
                      e),
           vbOKOnly, TituloAplicacion);
  }
}

}  // namespace corvane::shell

#pragma once
// The main window: configuration panel, run buttons, STOP and the busy indicator, status boxes,
// axis positions, the working-folder and file panels, and the menus. Loading it is the program's
// start.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/forms.h"
#include "processing/EjecutaProcesado.h"

namespace corvane::shell {

class frmPrincipal : public forms::Form {
 public:
  frmPrincipal();

  // ---- Configuration panel
  forms::Frame fraConfiguracion{this, "fraConfiguracion", {120, 60, 8880, 3780}, "CONFIGURATION"};
  forms::ControlArray<forms::Label> lblEquip{this, "lblEquip"};
  forms::ControlArray<forms::Label> lblDirector{this, "lblDirector"};
  forms::ControlArray<forms::Label> lblLimites{this, "lblLimites"};
  forms::ControlArray<forms::Label> lblContr{this, "lblContr"};
  forms::ControlArray<forms::Label> lblTMedida{this, "lblTMedida"};
  forms::ControlArray<forms::Label> lblFichProceso{this, "lblFichProceso"};
  forms::ControlArray<forms::Label> lblFichDat{this, "lblFichDat"};
  forms::TextBox txtIndicador{this, "txtIndicador", {6360, 300, 2280, 405}, "Indicador"};
  // Each button as wide as its caption needs, the row filling the frame.
  forms::CommandButton cmdCalibracion{this, "cmdCalibracion", {180, 3120, 1800, 495}, "CALIBRATION"};
  forms::CommandButton cmdAdquisicion{this, "cmdAdquisicion", {2040, 3120, 1800, 495}, "ACQUISITION"};
  forms::CommandButton cmdProcesado{this, "cmdProcesado", {3900, 3120, 2280, 495}, "DATA PROCESSING"};
  forms::CommandButton cmdResultados{this, "cmdResultados", {6240, 3120, 2520, 495}, "CALCULATE PARAMTERS"};

  // ---- Run buttons
  forms::CommandButton cmdExeAdq{this, "cmdExeAdq", {120, 3960, 2880, 615}, "RUN ACQUISITION"};
  forms::CommandButton cmdExeProc{this, "cmdExeProc", {3120, 3960, 2880, 615}, "RUN DATA PROCESSING"};
  forms::CommandButton cmdExeRepr{this, "cmdExeRepr", {6120, 3960, 2880, 615}, "RUN REPRESENTATION"};
  forms::CommandButton cmdStop{this, "cmdStop", {120, 4680, 2880, 615}, "STOP"};
  forms::CommandButton cmdReset{this, "cmdReset", {3120, 4680, 2880, 615}, "RESET"};
  forms::CommandButton cmdSalir{this, "cmdSalir", {6120, 4680, 2880, 615}, "EXIT"};

  // ---- Status boxes
  forms::TextBox txtVesk{this, "txtVesk", {120, 5400, 8880, 1215}};
  forms::TextBox txtConect{this, "txtConect", {120, 6720, 7020, 615}};
  // Shows the live plot of the run again once its Exit or its close box put it out of sight.
  forms::CommandButton cmdGrafica{this, "cmdGrafica", {7260, 6720, 1740, 615}, "LIVE PLOT"};
  forms::TextBox txtTimeBarr{this, "txtTimeBarr", {120, 7440, 4380, 375}};
  forms::TextBox txtTimeTotal{this, "txtTimeTotal", {4620, 7440, 4380, 375}};

  // ---- Axis positions
  forms::Frame fraPosicion{this, "fraPosicion", {120, 7920, 8880, 1860}, "AXIS POSITION"};
  forms::ControlArray<forms::Frame> fraEje{this, "fraEje"};
  forms::ControlArray<forms::Label> lblEje{this, "lblEje"};

  // ---- Working folder and file panels
  forms::Label lblDirTrabajo{this, "lblDirTrabajo", {9240, 120, 3000, 255}, "WORKING PATH"};
  forms::TextBox txtDirTrabajo{this, "txtDirTrabajo", {9240, 420, 9480, 315}};
  forms::DriveListBox drvTrabajo{this, "drvTrabajo", {9240, 900, 3000, 315}};
  forms::DirListBox dirTrabajo{this, "dirTrabajo", {9240, 1320, 3000, 4320}};
  forms::Label lblProcesos{this, "lblProcesos", {12480, 900, 3000, 255}, "Processing files"};
  forms::FileListBox filProcesos{this, "filProcesos", {12480, 1200, 3000, 3960}};
  forms::CommandButton cmdBorrarFichProceso{this, "cmdBorrarFichProceso", {12480, 5265, 3000, 375}, "Delete processing file"};
  forms::Label lblConfigProgs{this, "lblConfigProgs", {15720, 900, 3000, 255}, "Program configuration files"};
  forms::FileListBox filConfigProgs{this, "filConfigProgs", {15720, 1200, 3000, 3960}};
  forms::CommandButton cmdBorrarFichConfigProgs{this, "cmdBorrarFichConfigProgs", {15720, 5265, 3000, 375}, "Delete configuration file"};
  forms::Label lblDatos{this, "lblDatos", {9240, 5880, 3000, 255}, "Data files"};
  forms::FileListBox filDatos{this, "filDatos", {9240, 6180, 9480, 3120}};
  forms::CommandButton cmdBorrarFichDatos{this, "cmdBorrarFichDatos", {9240, 9405, 3000, 375}, "Delete data file"};

  // ---- Services
  forms::CommonDialog dlgPrincipal{this, "dlgPrincipal"};
  forms::Timer tmrMando{this, "tmrMando", 0, false};
  forms::Timer tmrPosAct{this, "tmrPosAct", 6000, false};
  forms::Timer tmrReloj{this, "tmrReloj", 500, false};

  // ---- Menus
  forms::Menu mnuArchivo{this, "mnuArchivo", "File"};
  forms::Menu mnuArchivoNuevaCalibracion{this, "mnuArchivoNuevaCalibracion", "New Calibration", &mnuArchivo};
  forms::Menu mnuArchivoCargarCalibracion{this, "mnuArchivoCargarCalibracion", "Load Calibration", &mnuArchivo, "Ctrl+B"};
  forms::Menu mnuArchivoSep1{this, "mnuArchivoSep1", "-", &mnuArchivo};
  forms::Menu mnuArchivoNuevaAdquisicion{this, "mnuArchivoNuevaAdquisicion", "New Acquisition", &mnuArchivo};
  forms::Menu mnuArchivoCargarAdquisicion{this, "mnuArchivoCargarAdquisicion", "Load Acquisition", &mnuArchivo, "Ctrl+A"};
  forms::Menu mnuArchivoSep2{this, "mnuArchivoSep2", "-", &mnuArchivo};
  forms::Menu mnuArchivoNuevoProcesado{this, "mnuArchivoNuevoProcesado", "New data processing", &mnuArchivo};
  forms::Menu mnuArchivoCargarProcesado{this, "mnuArchivoCargarProcesado", "Load data processing", &mnuArchivo, "Ctrl+P"};
  forms::Menu mnuArchivoSep3{this, "mnuArchivoSep3", "-", &mnuArchivo};
  forms::Menu mnuArchivoNuevaRepresentacion{this, "mnuArchivoNuevaRepresentacion", "New representation", &mnuArchivo};
  forms::Menu mnuArchivoCargarRepresentacion{this, "mnuArchivoCargarRepresentacion", "Load representation", &mnuArchivo, "Ctrl+R"};
  forms::Menu mnuArchivoSep4{this, "mnuArchivoSep4", "-", &mnuArchivo};
  forms::Menu mnuArchivoSalir{this, "mnuArchivoSalir", "Exit", &mnuArchivo, "Ctrl+S"};

  forms::Menu mnuConfig{this, "mnuConfig", "Configuration"};
  forms::Menu mnuConfigEquNueva{this, "mnuConfigEquNueva", "New equipment", &mnuConfig, "Ctrl+E"};
  forms::Menu mnuConfigEquCargar{this, "mnuConfigEquCargar", "Load equipment", &mnuConfig};
  forms::Menu mnuConfigSep1{this, "mnuConfigSep1", "-", &mnuConfig};
  forms::Menu mnuConfigDirNueva{this, "mnuConfigDirNueva", "New path file", &mnuConfig, "Ctrl+D"};
  forms::Menu mnuConfigDirCargar{this, "mnuConfigDirCargar", "Load path file", &mnuConfig};
  forms::Menu mnuConfigSep2{this, "mnuConfigSep2", "-", &mnuConfig};
  forms::Menu mnuConfigLimNueva{this, "mnuConfigLimNueva", "New limits", &mnuConfig, "Ctrl+L"};
  forms::Menu mnuConfigLimCargar{this, "mnuConfigLimCargar", "Load limits", &mnuConfig};
  forms::Menu mnuConfigSep3{this, "mnuConfigSep3", "-", &mnuConfig};
  forms::Menu mnuConfigContrNuevo{this, "mnuConfigContrNuevo", "New controller", &mnuConfig};
  forms::Menu mnuConfigContrCargar{this, "mnuConfigContrCargar", "Load controller", &mnuConfig};

  forms::Menu mnuRedudo{this, "mnuRedudo", "Markers"};
  forms::Menu mnuRedudoITUR5803{this, "mnuRedudoITUR5803", "ITU-R 580-3", &mnuRedudo};
  forms::Menu mnuRedudoITUR5805{this, "mnuRedudoITUR5805", "ITU-R 580-5", &mnuRedudo};
  forms::Menu mnuRedudoCTETH213{this, "mnuRedudoCTETH213", "CTETH-213", &mnuRedudo};
  forms::Menu mnuRedudoITUR5803K{this, "mnuRedudoITUR5803K", "ITU-R 580-3 (K)", &mnuRedudo};
  forms::Menu mnuRedudoITUR5805K{this, "mnuRedudoITUR5805K", "ITU-R 580-5 (K)", &mnuRedudo};
  forms::Menu mnuRedudoCTETH213K{this, "mnuRedudoCTETH213K", "CTETH-213 (K)", &mnuRedudo};

  forms::Menu mnuUtilidades{this, "mnuUtilidades", "Utilities"};
  forms::Menu mnuArchivoCorrector{this, "mnuArchivoCorrector", "Header correction", &mnuUtilidades, "Ctrl+T"};
  forms::Menu mnuDoreroSistemaADQ{this, "mnuDoreroSistemaADQ", "Change acquisition system", &mnuUtilidades};
  forms::Menu mnuArchivoBinAsc{this, "mnuArchivoBinAsc", "Binary --> ASCII", &mnuUtilidades};
  forms::Menu mnuArchivoAscBin{this, "mnuArchivoAscBin", "ASCII --> Binary", &mnuUtilidades};
  forms::Menu mnuUtilidadesSep1{this, "mnuUtilidadesSep1", "-", &mnuUtilidades};
  forms::Menu mnuArchivoGanCirc{this, "mnuArchivoGanCirc", "Calculate cilcular gain", &mnuUtilidades, "Ctrl+G"};
  forms::Menu mnuUtilidadesSep2{this, "mnuUtilidadesSep2", "-", &mnuUtilidades};

  forms::Menu mnuAyuda{this, "mnuAyuda", "Help"};
  forms::Menu mnuAyudaHlp{this, "mnuAyudaHlp", "Index", &mnuAyuda, "F1"};
  forms::Menu mnuAyudaAcercaDe{this, "mnuAyudaAcercaDe", "About...", &mnuAyuda};

  forms::Menu mnuControladores{this, "mnuControladores", "Controller"};
  forms::Menu mnuControladoresModoPosicion{this, "mnuControladoresModoPosicion", "Position mode", &mnuControladores};
  forms::Menu mnuControladoresModoManual{this, "mnuControladoresModoManual", "Manual mode", &mnuControladores};
  forms::Menu mnuControladoresModoRelativo{this, "mnuControladoresModoRelativo", "Relative mode", &mnuControladores};
  forms::Menu mnuControladoresModoRegistro{this, "mnuControladoresModoRegistro", "Register mode", &mnuControladores};
  forms::Menu mnuControladoresCargarConfiguracion{this, "mnuControladoresCargarConfiguracion", "Load configuration", &mnuControladores};

  forms::Menu mnuMandoaDistancia{this, "mnuMandoaDistancia", "Remote control"};
  forms::Menu mnuMandoaDistanciaOrdenador{this, "mnuMandoaDistanciaOrdenador", "Computer", &mnuMandoaDistancia};

  // The right-click menu of the file lists (hidden in the menu bar).
  forms::Menu mnuPopUp{this, "mnuPopUp", "Pop_Up"};
  forms::Menu mnuPopUpSep1{this, "mnuPopUpSep1", "-", &mnuPopUp};
  forms::Menu mnuPopUpCargar{this, "mnuPopUpCargar", "Load", &mnuPopUp};
  forms::Menu mnuPopUpEditarProcesos{this, "mnuPopUpEditarProcesos", "Edit", &mnuPopUp};
  forms::Menu mnuPopUpEditarConfigProgs{this, "mnuPopUpEditarConfigProgs", "Edit", &mnuPopUp};
  forms::Menu mnuPopUpEditarDatos{this, "mnuPopUpEditarDatos", "Edit", &mnuPopUp};
  forms::Menu mnuPopUpBorrarProcesos{this, "mnuPopUpBorrarProcesos", "Delete", &mnuPopUp};
  forms::Menu mnuPopUpBorrarConfigProgs{this, "mnuPopUpBorrarConfigProgs", "Delete", &mnuPopUp};
  forms::Menu mnuPopUpBorrarDatos{this, "mnuPopUpBorrarDatos", "Delete", &mnuPopUp};
  forms::Menu mnuPopUpSep2{this, "mnuPopUpSep2", "-", &mnuPopUp};
  forms::Menu mnuPopUpActualizar{this, "mnuPopUpActualizar", "Update", &mnuPopUp};
  forms::Menu mnuPopUpSep3{this, "mnuPopUpSep3", "-", &mnuPopUp};

  // Busy indicator protocol of the long operations: the word blinks until the operation ends.
  void MuestraIndicador(const std::string& palabra);
  void OcultaIndicador();
  // The same on the main window where it is open: the word shown, or the indicator hidden for an
  // empty word.
  static void Indicador(const std::string& palabra);

  // ---- Handlers
  void Form_Load() override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void cmdReset_Click();
  void cmdSalir_Click();
  void mnuConfigEquNueva_Click();
  void mnuConfigEquCargar_Click();
  void mnuConfigDirNueva_Click();
  void mnuConfigDirCargar_Click();
  void mnuConfigLimNueva_Click();
  void mnuConfigLimCargar_Click();
  void mnuConfigContrNuevo_Click();
  void mnuConfigContrCargar_Click();
  void mnuArchivoSalir_Click();
  void cmdStop_Click();
  void txtVesk_Change();
  void tmrReloj_Timer();
  void tmrPosAct_Timer();
  void mnuMandoaDistanciaOrdenador_Click();
  void mnuControladoresModoPosicion_Click();
  void mnuControladoresModoManual_Click();
  void mnuControladoresModoRelativo_Click();
  void mnuControladoresModoRegistro_Click();
  void mnuControladoresCargarConfiguracion_Click();
  void mnuAyudaHlp_Click();
  void mnuAyudaAcercaDe_Click();

  void txtDirTrabajo_GotFocus();
  void txtDirTrabajo_KeyPress(int& KeyAscii);
  void txtDirTrabajo_LostFocus();
  void drvTrabajo_Change();
  void dirTrabajo_Change();
  void filProcesos_DblClick();
  void filConfigProgs_DblClick();
  void filDatos_DblClick();
  void filProcesos_MouseUp(int Button, int Shift, float X, float Y);
  void filConfigProgs_MouseUp(int Button, int Shift, float X, float Y);
  void filDatos_MouseUp(int Button, int Shift, float X, float Y);
  void cmdBorrarFichProceso_Click();
  void cmdBorrarFichConfigProgs_Click();
  void cmdBorrarFichDatos_Click();
  void mnuPopUpCargar_Click();
  void mnuPopUpEditarProcesos_Click();
  void mnuPopUpEditarConfigProgs_Click();
  void mnuPopUpEditarDatos_Click();
  void mnuPopUpBorrarProcesos_Click();
  void mnuPopUpBorrarConfigProgs_Click();
  void mnuPopUpBorrarDatos_Click();
  void mnuPopUpActualizar_Click();
  void mnuArchivoNuevaRepresentacion_Click();
  void mnuArchivoCargarRepresentacion_Click();
  void cmdResultados_Click();
  void cmdExeRepr_Click();
  void cmdExeAdq_Click();
  void cmdExeProc_Click();
  void mnuArchivoNuevoProcesado_Click();
  void mnuArchivoCargarProcesado_Click();
  void cmdProcesado_Click();

  // Whether RUN ACQUISITION is running a measurement.
  static bool AdquisicionActiva();

  // Utilities menu.
  void mnuArchivoCorrector_Click();
  void mnuDoreroSistemaADQ_Click();
  void mnuArchivoBinAsc_Click();
  void mnuArchivoAscBin_Click();
  void mnuArchivoGanCirc_Click();

  // Markers: an envelope mask of each type.
  void mnuRedudoITUR5803_Click();
  void mnuRedudoITUR5805_Click();
  void mnuRedudoCTETH213_Click();
  void mnuRedudoITUR5803K_Click();
  void mnuRedudoITUR5805K_Click();
  void mnuRedudoCTETH213K_Click();

  // Definition menus (acquisition and calibration definitions).
  void mnuArchivoNuevaCalibracion_Click();
  void mnuArchivoCargarCalibracion_Click();
  void mnuArchivoNuevaAdquisicion_Click();
  void mnuArchivoCargarAdquisicion_Click();
  void cmdCalibracion_Click();
  void cmdAdquisicion_Click();

 private:
  void AbreRepresentacion(const std::string& ruta);
  void AbreProcesado(const std::string& ruta);
  void AbreGalibo(const std::string& tipo);
  enum class Lista { Procesos, ConfigProgs, Datos };
  void SecuenciaArranque();
  void PonCarpetaTrabajo();
  void VuelveACarpetaPrograma();
  void PreparaMenuEmergente(Lista lista, int Button);
  void AbreEnVisor(forms::FileListBox& lista);
  void BorraFichero(forms::FileListBox& lista, const std::string& pregunta, bool conGemelo);
  void NuevaDefinicion(int codigoTipo);
  // `tipo` names the kind of file in its boxes ("ADQUISICIÓN").
  void CargaDefinicion(const std::string& titulo, const std::string& filtro, const std::string& carpeta,
                       const std::string& tipo);
  // `paraProcesado`: New data processing opens it, for the definition of data on disc
  // (DefinicionParaProcesado).
  bool AbreDefinicion(const std::string& ruta, bool desdeMenu, bool paraProcesado = false);
  bool errorUnidadMostrado_ = false;

  // Shows a definition window (`muestra` opens it modally); however it closes (OK, Cancel, the
  // close box, a definition saved under another name, an error), this window then shows the
  // definition that RUN will run.
  void MuestraDefinicion(const std::function<void()>& muestra);

  // Whether a handler is at work below the one that asks (it came through that handler's wait).
  static bool TrabajoEnCurso();
  // EXIT: the program ends when nothing is at work; otherwise what runs is stopped as by STOP.
  void SaleOPara();
  // A run that STOP can stop: STOP enabled and given the keys, and the items that would start
  // another run, reset the program or change what runs held disabled, as during an acquisition;
  // each given back its state when the run ends. It also tells whether STOP (or EXIT, which stops
  // as STOP does) was pressed meanwhile, so that the status box can say the run was cancelled.
  class StopDurante {
   public:
    explicit StopDurante(frmPrincipal& p)
        : p_(p), antes_(p.cmdStop.Enabled()), bloquea_(!p.Bloqueada()), paradas_(p.paradas_) {
      if (bloquea_) p.BloqueaDuranteAdquisicion(true);
      p.cmdStop.SetEnabled(true);
      p.FocoEnStop();
    }
    ~StopDurante() {
      if (bloquea_) p_.BloqueaDuranteAdquisicion(false);
      p_.cmdStop.SetEnabled(antes_);
    }
    StopDurante(const StopDurante&) = delete;
    StopDurante& operator=(const StopDurante&) = delete;
    bool Pulsado() const { return p_.paradas_ != paradas_; }
    // The status box's last line for a run that ended with `fin`: after "PROCESO CANCELADO: " when
    // STOP ended it.
    std::string Final(const std::string& fin) const { return Pulsado() ? "PROCESO CANCELADO: " + fin : fin; }

   private:
    frmPrincipal& p_;
    bool antes_;
    bool bloquea_;
    unsigned paradas_;
  };
  // How often STOP has been pressed.
  unsigned paradas_ = 0;
  // RUN DATA PROCESSING's record, which keeps a second run from starting while one goes on.
  CorridaProcesado procesado_;

  // RUN ACQUISITION's links to this window, and the items held disabled while it runs.
  void EnlazaAdquisicion();
  void BloqueaDuranteAdquisicion(bool bloquea);
  // Whether a run (or a download) holds those items disabled now: the mark of a run in progress.
  bool Bloqueada() const { return !bloqueados_.empty(); }
  // While a run holds the window's buttons disabled the keyboard's focus is on STOP whenever STOP
  // can be pressed, never on a button that ends or leaves the program.
  void FocoEnStop();
  std::vector<std::pair<forms::Control*, bool>> bloqueados_;
};

// Refreshes the main window after a change of current file or project (ActualizaPrincipal.cpp):
// configuration labels, measurement type, current definition and its data files, and the working
// folder (created when missing). Traps no errors: a failure passes to the caller's handler.
void ActualizaPrincipal();

}  // namespace corvane::shell

#include "shell/frmPrincipal.h"

#include "acqdef/ProcVesk.h"
#include "acquisition/VeskVariablesCom.h"
#include "acquisition/frmGraficosResultados.h"
#include "acquisition/instrumentos/UnidadControlador.h"
#include "config/Configuracion.h"
#include "config/MenuConfiguracion.h"
#include "platform/can/can.h"
#include "platform/forms/host.h"
#include "platform/forms/msgbox.h"
#include "platform/gpib/gpib.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "positioner/VeskCanBus.h"
#include "positioner/frmModoManual.h"
#include "positioner/frmModoPosicion.h"
#include "positioner/frmModoRegistro.h"
#include "positioner/frmModoRelativo.h"
#include "processing/ProcProcesado.h"
#include "results/ProcResultados.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"
#include "shell/frmBusquedaDir.h"
#include "shell/frmCargarConfig.h"
#include "shell/frmacerca.h"

namespace corvane::shell {

namespace {

namespace paths = corvane::paths;
namespace text = corvane::text;

// Header extensions and their binary twins.
struct Gemelo {
  const char* cabecera;
  const char* binario;
};
constexpr Gemelo kGemelos[] = {{".CAB", ".BIN"}, {".RNF", ".BNF"}, {".RCF", ".BCF"},
                               {".RFF", ".BFF"}, {".RBF", ".BBF"}, {".RUF", ".BUF"}};

forms::Font Fuente(const std::string& nombre, double puntos, bool negrita) {
  using namespace corvane::forms;
  Font f;
  f.name = nombre;
  f.size = puntos;
  f.bold = negrita;
  return f;
}

}  // namespace

frmPrincipal::frmPrincipal() : Form("frmPrincipal", "Corvane v6.1", {0, 0, 18930, 10740}) {
  using namespace corvane::forms;
  SetBorderStyle(vbFixedSingle);
  SetMaxButton(false);
  SetStartUpPosition(vbStartUpScreen);

  // Configuration panel: a caption and a value per row.
  struct Fila {
    ControlArray<Label>& etiqueta;
    const char* titulo;
  };
  Fila filas[] = {{lblEquip, "Equipment file:"},       {lblDirector, "Path file:"},
                  {lblLimites, "Limits file:"},        {lblContr, "Controller file:"},
                  {lblTMedida, "Measurement type:"},   {lblFichProceso, "FICHERO DE PROCESO"},
                  {lblFichDat, "Data files:"}};
  // The caption column is as wide as its longest caption, "FICHERO DE REPRESENTACIÓN", which the
  // refresh puts in the process row.
  int y = 360;
  for (Fila& fila : filas) {
    fila.etiqueta.Add(0, Rect{240, y, 2880, 285}, fila.titulo).SetContainer(&fraConfiguracion);
    Label& valor = fila.etiqueta.Add(1, Rect{3180, y, 3060, 285}, "");
    valor.SetContainer(&fraConfiguracion);
    valor.SetFont(Fuente("MS Sans Serif", 8.25, true));
    y += 375;
  }
  lblFichDat[1].SetWordWrap(true);
  lblFichDat[1].Move(3180, lblFichDat[1].Top(), 5520, 570);

  txtIndicador.SetContainer(&fraConfiguracion);
  txtIndicador.SetAlignment(vbCenter);
  txtIndicador.SetFont(Fuente("MS Sans Serif", 9.75, true));
  txtIndicador.SetBackColor(0);
  txtIndicador.SetForeColor(65280);
  txtIndicador.SetLocked(true);
  txtIndicador.SetTabStop(false);
  txtIndicador.SetVisible(false);
  for (CommandButton* b : {&cmdCalibracion, &cmdAdquisicion, &cmdProcesado, &cmdResultados}) b->SetContainer(&fraConfiguracion);
  cmdCalibracion.SetToolTipText("Crear una nueva calibración de sonda");
  cmdAdquisicion.SetToolTipText("Crear una nueva adquisición de datos");
  cmdProcesado.SetToolTipText("Crear un nuevo procesado de datos");
  cmdResultados.SetToolTipText("Crear una nueva representación de resultados");

  cmdExeAdq.SetToolTipText("Ejecuta la adquisición seleccionada");
  cmdExeProc.SetToolTipText("Ejecuta el procesado seleccionado");
  cmdExeRepr.SetToolTipText("Ejecuta la representación seleccionada");
  cmdStop.SetFont(Fuente("MS Sans Serif", 13.5, false));
  cmdStop.SetEnabled(false);
  // Usable while a run's live plot is loaded (during the run and after it, until the next).
  cmdGrafica.SetEnabled(false);
  cmdGrafica.SetToolTipText("Muestra de nuevo la gráfica de la medida");
  cmdSalir.SetToolTipText("Cancela cualquier ejecución que se encuentre en curso");

  // Status boxes: green on a dark background, written by the runs.
  for (TextBox* t : {&txtVesk, &txtConect, &txtTimeBarr, &txtTimeTotal}) {
    t->SetBackColor(0x404040);
    t->SetForeColor(65280);
    t->SetLocked(true);
    t->SetTabStop(false);
  }
  txtVesk.SetMultiLine(true);
  // The stage messages outgrow the box: it scrolls, the operator can reach it to read back, and
  // the newest line stays in view.
  txtVesk.SetScrollBars(2);
  txtVesk.SetTabStop(true);
  txtConect.SetMultiLine(true);
  txtVesk.SetText("CORVANE - CONTROL DE LA CÁMARA DE MEDIDA DE ANTENAS Y PROCESADO DE MEDIDAS");

  // Axis positions: six frames across the panel, each label as wide as its frame allows. The
  // positions have three decimals, so the widest, "-9999.999", sets the font: Arial 13.5 bold
  // shows it whole (the design's 36 points cut even "0.000").
  for (int i = 0; i < 6; ++i) {
    Frame& marco = fraEje.Add(i, Rect{60 + i * 1470, 300, 1410, 1440}, "AXIS " + std::to_string(i + 1));
    marco.SetContainer(&fraPosicion);
    Label& eje = lblEje.Add(i, Rect{45, 600, 1320, 450}, "0");
    eje.SetContainer(&marco);
    eje.SetAlignment(vbCenter);
    eje.SetFont(Fuente("Arial", 13.5, true));
  }

  txtDirTrabajo.SetToolTipText("directorio donde se almacenan los ficheros de procesos");
  // The working path takes the focus when the window opens.
  txtDirTrabajo.SetTabIndex(0);

  mnuMandoaDistanciaOrdenador.SetChecked(true);
  mnuPopUp.SetVisible(false);

  // Events.
  cmdReset.OnClick = [this] { cmdReset_Click(); };
  txtVesk.OnChange = [this] { txtVesk_Change(); };
  mnuConfigEquNueva.OnClick = [this] { mnuConfigEquNueva_Click(); };
  mnuConfigEquCargar.OnClick = [this] { mnuConfigEquCargar_Click(); };
  mnuConfigDirNueva.OnClick = [this] { mnuConfigDirNueva_Click(); };
  mnuConfigDirCargar.OnClick = [this] { mnuConfigDirCargar_Click(); };
  mnuConfigLimNueva.OnClick = [this] { mnuConfigLimNueva_Click(); };
  mnuConfigLimCargar.OnClick = [this] { mnuConfigLimCargar_Click(); };
  mnuConfigContrNuevo.OnClick = [this] { mnuConfigContrNuevo_Click(); };
  mnuConfigContrCargar.OnClick = [this] { mnuConfigContrCargar_Click(); };
  cmdSalir.OnClick = [this] { cmdSalir_Click(); };
  mnuArchivoSalir.OnClick = [this] { mnuArchivoSalir_Click(); };
  cmdStop.OnClick = [this] { cmdStop_Click(); };
  cmdGrafica.OnClick = [] { MuestraGraficosResultados(); };
  tmrReloj.OnTimer = [this] { tmrReloj_Timer(); };
  tmrPosAct.OnTimer = [this] { tmrPosAct_Timer(); };
  mnuMandoaDistanciaOrdenador.OnClick = [this] { mnuMandoaDistanciaOrdenador_Click(); };
  mnuControladoresModoPosicion.OnClick = [this] { mnuControladoresModoPosicion_Click(); };
  mnuControladoresModoManual.OnClick = [this] { mnuControladoresModoManual_Click(); };
  mnuControladoresModoRelativo.OnClick = [this] { mnuControladoresModoRelativo_Click(); };
  mnuControladoresModoRegistro.OnClick = [this] { mnuControladoresModoRegistro_Click(); };
  mnuControladoresCargarConfiguracion.OnClick = [this] { mnuControladoresCargarConfiguracion_Click(); };
  mnuAyudaHlp.OnClick = [this] { mnuAyudaHlp_Click(); };
  mnuAyudaAcercaDe.OnClick = [this] { mnuAyudaAcercaDe_Click(); };
  txtDirTrabajo.OnGotFocus = [this] { txtDirTrabajo_GotFocus(); };
  txtDirTrabajo.OnKeyPress = [this](int& k) { txtDirTrabajo_KeyPress(k); };
  txtDirTrabajo.OnLostFocus = [this] { txtDirTrabajo_LostFocus(); };
  drvTrabajo.OnChange = [this] { drvTrabajo_Change(); };
  dirTrabajo.OnChange = [this] { dirTrabajo_Change(); };
  filProcesos.OnDblClick = [this] { filProcesos_DblClick(); };
  filConfigProgs.OnDblClick = [this] { filConfigProgs_DblClick(); };
  filDatos.OnDblClick = [this] { filDatos_DblClick(); };
  filProcesos.OnMouseUp = [this](int b, int s, float x, float y) { filProcesos_MouseUp(b, s, x, y); };
  filConfigProgs.OnMouseUp = [this](int b, int s, float x, float y) { filConfigProgs_MouseUp(b, s, x, y); };
  filDatos.OnMouseUp = [this](int b, int s, float x, float y) { filDatos_MouseUp(b, s, x, y); };
  cmdBorrarFichProceso.OnClick = [this] { cmdBorrarFichProceso_Click(); };
  cmdBorrarFichConfigProgs.OnClick = [this] { cmdBorrarFichConfigProgs_Click(); };
  cmdBorrarFichDatos.OnClick = [this] { cmdBorrarFichDatos_Click(); };
  mnuPopUpCargar.OnClick = [this] { mnuPopUpCargar_Click(); };
  mnuPopUpEditarProcesos.OnClick = [this] { mnuPopUpEditarProcesos_Click(); };
  mnuPopUpEditarConfigProgs.OnClick = [this] { mnuPopUpEditarConfigProgs_Click(); };
  mnuPopUpEditarDatos.OnClick = [this] { mnuPopUpEditarDatos_Click(); };
  mnuPopUpBorrarProcesos.OnClick = [this] { mnuPopUpBorrarProcesos_Click(); };
  mnuPopUpBorrarConfigProgs.OnClick = [this] { mnuPopUpBorrarConfigProgs_Click(); };
  mnuPopUpBorrarDatos.OnClick = [this] { mnuPopUpBorrarDatos_Click(); };
  mnuPopUpActualizar.OnClick = [this] { mnuPopUpActualizar_Click(); };
  mnuArchivoNuevaRepresentacion.OnClick = [this] { mnuArchivoNuevaRepresentacion_Click(); };
  mnuArchivoCargarRepresentacion.OnClick = [this] { mnuArchivoCargarRepresentacion_Click(); };
  cmdResultados.OnClick = [this] { cmdResultados_Click(); };
  cmdExeRepr.OnClick = [this] { cmdExeRepr_Click(); };
  cmdExeAdq.OnClick = [this] { cmdExeAdq_Click(); };
  cmdExeProc.OnClick = [this] { cmdExeProc_Click(); };
  mnuArchivoNuevoProcesado.OnClick = [this] { mnuArchivoNuevoProcesado_Click(); };
  mnuArchivoCargarProcesado.OnClick = [this] { mnuArchivoCargarProcesado_Click(); };
  cmdProcesado.OnClick = [this] { cmdProcesado_Click(); };
  mnuRedudoITUR5803.OnClick = [this] { mnuRedudoITUR5803_Click(); };
  mnuRedudoITUR5805.OnClick = [this] { mnuRedudoITUR5805_Click(); };
  mnuRedudoCTETH213.OnClick = [this] { mnuRedudoCTETH213_Click(); };
  mnuRedudoITUR5803K.OnClick = [this] { mnuRedudoITUR5803K_Click(); };
  mnuRedudoITUR5805K.OnClick = [this] { mnuRedudoITUR5805K_Click(); };
  mnuRedudoCTETH213K.OnClick = [this] { mnuRedudoCTETH213K_Click(); };
  mnuArchivoNuevaCalibracion.OnClick = [this] { mnuArchivoNuevaCalibracion_Click(); };
  mnuArchivoCargarCalibracion.OnClick = [this] { mnuArchivoCargarCalibracion_Click(); };
  mnuArchivoNuevaAdquisicion.OnClick = [this] { mnuArchivoNuevaAdquisicion_Click(); };
  mnuArchivoCargarAdquisicion.OnClick = [this] { mnuArchivoCargarAdquisicion_Click(); };
  cmdCalibracion.OnClick = [this] { cmdCalibracion_Click(); };
  cmdAdquisicion.OnClick = [this] { cmdAdquisicion_Click(); };
  mnuArchivoCorrector.OnClick = [this] { mnuArchivoCorrector_Click(); };
  mnuDoreroSistemaADQ.OnClick = [this] { mnuDoreroSistemaADQ_Click(); };
  mnuArchivoBinAsc.OnClick = [this] { mnuArchivoBinAsc_Click(); };
  mnuArchivoAscBin.OnClick = [this] { mnuArchivoAscBin_Click(); };
  mnuArchivoGanCirc.OnClick = [this] { mnuArchivoGanCirc_Click(); };
}

// ---------------------------------------------------------------------------------------------
// Start-up, RESET, EXIT

void frmPrincipal::Form_Load() {
  using namespace corvane::forms;
  // What the configuration asks of this window.
  Principal.HabilitaCalibracion = [](bool v) {
    if (auto* p = Existing<frmPrincipal>()) p->cmdCalibracion.SetEnabled(v);
  };
  Principal.FicheroDialogo = [] {
    auto* p = Existing<frmPrincipal>();
    return p != nullptr ? p->dlgPrincipal.FileName : std::string();
  };
  Principal.EtiquetaEquipos = [](const std::string& s) {
    if (auto* p = Existing<frmPrincipal>()) p->lblEquip[1].SetCaption(s);
  };
  Principal.EtiquetaDirector = [](const std::string& s) {
    if (auto* p = Existing<frmPrincipal>()) p->lblDirector[1].SetCaption(s);
  };
  Principal.EtiquetaLimites = [](const std::string& s) {
    if (auto* p = Existing<frmPrincipal>()) p->lblLimites[1].SetCaption(s);
  };
  Principal.EtiquetaControladores = [](const std::string& s) {
    if (auto* p = Existing<frmPrincipal>()) p->lblContr[1].SetCaption(s);
  };
  Principal.Actualiza = [] { ActualizaPrincipal(); };
  // What the definition windows' Cancel reads again when it makes a definition of another kind
  // current once more.
  corvane::acqdef::Relecturas.representacion = [](const std::string& ruta) { return results::LeeFicheroRepresentacion(ruta); };
  corvane::acqdef::Relecturas.procesado = [](const std::string& ruta) { return LeeFicheroProcesado(ruta); };
  // What the CAN link shows here: stage lines and the live axis positions.
  VistaPrincipal.textoVesk = [](const std::string& s) {
    if (auto* p = Existing<frmPrincipal>()) p->txtVesk.SetText(s);
  };
  VistaPrincipal.paradaVesk = [](const std::string& s) { PonTextoVesk(s); };
  VistaPrincipal.etiquetaEje = [](int indice, const std::string& s) {
    if (auto* p = Existing<frmPrincipal>(); p != nullptr && p->lblEje.Exists(indice)) p->lblEje[indice].SetCaption(s);
  };
  VistaPrincipal.colorEje = [](int indice, long color) {
    if (auto* p = Existing<frmPrincipal>(); p != nullptr && p->lblEje.Exists(indice)) p->lblEje[indice].SetForeColor(color);
  };
  VistaPrincipal.marcaOrdenador = [] {
    if (auto* p = Existing<frmPrincipal>()) p->mnuMandoaDistanciaOrdenador.SetChecked(true);
  };
  VistaPrincipal.textoConect = [](const std::string& s) {
    if (auto* p = Existing<frmPrincipal>()) p->txtConect.SetText(s);
  };
  // The beep an instrument check sounds before it asks the operator to switch the instrument on.
  VistaPrincipal.pitido = [] { corvane::forms::Beep(); };
  Principal.Ventana = []() -> Form* { return Existing<frmPrincipal>(); };
  EnlazaAdquisicion();
  Principal.Indicador = &frmPrincipal::Indicador;
  Principal.Estado = [](const std::string& s) {
    if (auto* p = Existing<frmPrincipal>()) p->txtVesk.SetText(s);
  };
  Principal.BuscaCarpeta = [](TextBox& caja, const std::string& titulo, Form& propietario) {
    CajaRutaDestino = &caja;
    frmBusquedaDir& buscador = The<frmBusquedaDir>();
    buscador.SetCaption(titulo);
    buscador.Show(vbModal, &propietario);
  };
  SecuenciaArranque();
}

void frmPrincipal::SecuenciaArranque() {
  cmdStop.SetEnabled(true);

  CargandoDefinicion = 0;
  DatosProcesado.SinHerramientas();
  DatosProcesado.frecuenciasEncontradas = false;
  results::DatosRepresentacion.secciones = {};
  ParadaModoManual = 0;
  BusCANAbierto = 0;

  FicheroEquiposActual = CarpetaPrograma + "\\EQUIPOS.EQU";
  FicheroDirectorActual = CarpetaPrograma + "\\DIRECTOR.DIR";
  FicheroLimitesActual = CarpetaPrograma + "\\LIMITES.LIM";
  FicheroControladoresActual = CarpetaPrograma + "\\CONTROLADORES.CNT";

  config::CargaEquiposArranque(this);

  DirectorioInstalacion = CarpetaPrograma + "\\VESK.QUI";
  DirectorioHerramientas = CarpetaPrograma + "\\EXE";
  DirectorioDefecto = CarpetaPrograma + "\\DEFAULT";
  DirectorioAyuda = CarpetaPrograma + "\\AYUDA";
  DirectorioTemporal = text::Left(CarpetaPrograma, 3) + "TMP";

  config::CargaRestoArranque(this);

  filProcesos.SetPattern("*.MED;*.PDD;*.RDR");
  std::string patron;
  for (const char* ext : {".QUI", ".QUO", ".TRI", ".TRO", ".MOI", ".MOO", ".DAT", ".KRV", ".BII", ".BIO", ".RAI",
                          ".RAO", ".LSI", ".LSO", ".BEI", ".BEO", ".GAI"})
    patron += (patron.empty() ? "*" : ";*") + std::string(ext);
  filConfigProgs.SetPattern(patron);
  filDatos.SetPattern("*.CAB;*.RNF;*.RCF;*.RFF;*.RUF;*.PRB;*.ASC");

  lblEquip[1].SetCaption(NombreFichero(FicheroEquiposActual));
  lblDirector[1].SetCaption(NombreFichero(FicheroDirectorActual));
  lblLimites[1].SetCaption(NombreFichero(FicheroLimitesActual));
  lblContr[1].SetCaption(NombreFichero(FicheroControladoresActual));
  lblContr[1].SetEnabled(true);

  lblTMedida[1].SetCaption("");
  // No definition is current: the row says so, not the kind of the one RESET dropped.
  lblFichProceso[0].SetCaption("FICHERO DE PROCESO");
  lblFichProceso[1].SetCaption("");
  lblFichDat[1].SetCaption("");

  PonCarpetaTrabajo();
}

// The working folder becomes the clients root. A root that cannot be reached (a drive with no
// disc, a folder that is gone) would stop the program here; the lists go back to the program
// folder instead, after the drive list's own box or the path box's one.
void frmPrincipal::PonCarpetaTrabajo() {
  using namespace corvane::forms;
  errorUnidadMostrado_ = false;
  try {
    drvTrabajo.SetDrive(DirectorioClientes);
    dirTrabajo.SetPath(DirectorioClientes);
    txtDirTrabajo.SetText(dirTrabajo.Path());
  } catch (const VbError&) {
    if (!errorUnidadMostrado_) MsgBox("Selected path doesn't exist.", vbCritical, "PATH ERROR");
    VuelveACarpetaPrograma();
    txtDirTrabajo.SetText(dirTrabajo.Path());
  }
}

void frmPrincipal::VuelveACarpetaPrograma() {
  drvTrabajo.SetDrive(CarpetaPrograma);
  dirTrabajo.SetPath(CarpetaPrograma);
}

void frmPrincipal::cmdReset_Click() {
  using namespace corvane::forms;
  MsgBox("RESET", vbInformation + vbOKOnly, "RESET");
  // The health check and the adapter go before the flag that says the adapter is open: a check
  // left running would keep resetting a bus nobody answers for, and the next download would open
  // an adapter that is still open.
  tmrPosAct.SetEnabled(false);
  CierraBusCAN();
  FicheroProcesoActual.clear();
  OlvidaDefinicionActual();
  SecuenciaArranque();
}

// EXIT, File > Exit and the window's close box end the program only when nothing is at work. A
// click that comes while a handler lets window events through (a run waiting for the positioner,
// the analyzer or a tool, the only way it can come then) would end the program with the drives
// moving or a tool half done: it stops the run instead, as STOP does, which is what the button's
// tip promises. The run then ends as a stopped run does, keeping what it measured, and the next
// EXIT ends the program.
bool frmPrincipal::TrabajoEnCurso() { return forms::EventScope::Depth() > 1; }

void frmPrincipal::SaleOPara() {
  using namespace corvane::forms;
  if (!TrabajoEnCurso()) EndProgram();
  if (cmdStop.Usable()) cmdStop_Click();
}

void frmPrincipal::Form_QueryUnload(int& cancel, int unloadMode) {
  using namespace corvane::forms;
  if (unloadMode != vbFormControlMenu || !TrabajoEnCurso()) return;
  cancel = 1;
  SaleOPara();
}

void frmPrincipal::cmdSalir_Click() { SaleOPara(); }

// ---------------------------------------------------------------------------------------------
// Configuration menu: New and Load of the four configuration files

void frmPrincipal::mnuConfigEquNueva_Click() { config::NuevaConfiguracion(config::TipoConfiguracion::Equipos, *this); }
void frmPrincipal::mnuConfigDirNueva_Click() { config::NuevaConfiguracion(config::TipoConfiguracion::Director, *this); }
void frmPrincipal::mnuConfigLimNueva_Click() { config::NuevaConfiguracion(config::TipoConfiguracion::Limites, *this); }
void frmPrincipal::mnuConfigContrNuevo_Click() { config::NuevaConfiguracion(config::TipoConfiguracion::Controladores, *this); }

void frmPrincipal::mnuConfigEquCargar_Click() {
  config::CargaConfiguracion(config::TipoConfiguracion::Equipos, dlgPrincipal, *this, TituloAplicacion);
}
void frmPrincipal::mnuConfigDirCargar_Click() {
  config::CargaConfiguracion(config::TipoConfiguracion::Director, dlgPrincipal, *this, TituloAplicacion);
}
void frmPrincipal::mnuConfigLimCargar_Click() {
  config::CargaConfiguracion(config::TipoConfiguracion::Limites, dlgPrincipal, *this, TituloAplicacion);
}
void frmPrincipal::mnuConfigContrCargar_Click() {
  config::CargaConfiguracion(config::TipoConfiguracion::Controladores, dlgPrincipal, *this, TituloAplicacion);
}

void frmPrincipal::mnuArchivoSalir_Click() { SaleOPara(); }

// ---------------------------------------------------------------------------------------------
// STOP and the timers

void frmPrincipal::cmdStop_Click() {
  ++paradas_;
  // A tool or results program being waited for ends with the run that started it, at once.
  PideParadaPrograma();
  // The positioner of the last acquisition halts its axes: a controller with "H<", the drives (and
  // every active axis before any acquisition) with the stop byte.
  corvane::acquisition::ControladorDeLaCorrida().Para();
  DescargaGraficosResultados();
  txtConect.SetText("");
  txtTimeBarr.SetText("");
  txtTimeTotal.SetText("");
  // The run's status text: a run that ends on it writes its end under it.
  corvane::acquisition::CorridaEnCurso().progreso.textoEstado = "PROCESO CANCELADO";
  txtVesk.SetText("PROCESO CANCELADO");
  ParadaSolicitada = true;
}

void frmPrincipal::txtVesk_Change() { txtVesk.SetSelStart(static_cast<int>(txtVesk.Text().size())); }

void frmPrincipal::tmrReloj_Timer() {
  txtIndicador.SetBackColor(txtIndicador.BackColor() == 0 ? 65280 : 0);
  txtIndicador.SetForeColor(txtIndicador.ForeColor() == 0 ? 65280 : 0);
}

void frmPrincipal::tmrPosAct_Timer() {
  using namespace corvane::forms;
  std::int32_t estado = static_cast<std::int32_t>(CAN_Status());
  // A passing fault clears with a reset of the communication of every node (of the adapter first,
  // when it is bus-off).
  if (estado != 0) ReponeBusCAN(estado);
  estado = static_cast<std::int32_t>(CAN_Status());
  if (estado == 0) return;
  std::string texto;
  TextoEstadoCAN(estado, texto);
  MsgBox(texto + "; the measurement will be stopped, please load again the configuration.", vbExclamation,
         "ERROR BUS CAN");
  tmrPosAct.SetEnabled(false);
  ParadaModoManual = -1;
  ParadaSolicitada = true;
}

void frmPrincipal::mnuMandoaDistanciaOrdenador_Click() {
  std::int32_t resultado = 0;
  ParaNodoCAN(7, resultado);
  EsperaSegundos(0.2f);
  for (int eje = 1; eje <= 6; ++eje) {
    if (ControladoresActuales[eje - 1].activo != corvane::config::Respuesta::Si) continue;
    MandoEje[eje - 1] = 0;
    EnviaControlEje(static_cast<std::int16_t>(eje), {0, static_cast<std::uint8_t>(MandoEje[eje - 1]), 0, 0, 0, 0, 0, 0},
                    resultado);
  }
  mnuMandoaDistanciaOrdenador.SetChecked(true);
}

void frmPrincipal::MuestraIndicador(const std::string& palabra) {
  using namespace corvane::forms;
  txtIndicador.SetText(palabra);
  txtIndicador.SetAlignment(vbCenter);
  txtIndicador.SetBackColor(0);
  txtIndicador.SetForeColor(65280);
  txtIndicador.SetVisible(true);
  tmrReloj.SetEnabled(true);
}

void frmPrincipal::OcultaIndicador() {
  txtIndicador.SetVisible(false);
  tmrReloj.SetEnabled(false);
}

void frmPrincipal::Indicador(const std::string& palabra) {
  using namespace corvane::forms;
  frmPrincipal* p = Existing<frmPrincipal>();
  if (p == nullptr) return;
  if (palabra.empty()) p->OcultaIndicador();
  else p->MuestraIndicador(palabra);
}

// ---------------------------------------------------------------------------------------------
// Controller menu: the axis windows and the controller configuration download

namespace {
template <class Ventana>
void MuestraVentanaEje(frmPrincipal& principal) {
  using namespace corvane::forms;
  CargandoDefinicion = 0;
  The<Ventana>().Show(vbModal, &principal);
}
}  // namespace

void frmPrincipal::mnuControladoresModoPosicion_Click() { MuestraVentanaEje<frmModoPosicion>(*this); }
void frmPrincipal::mnuControladoresModoManual_Click() { MuestraVentanaEje<frmModoManual>(*this); }
void frmPrincipal::mnuControladoresModoRelativo_Click() { MuestraVentanaEje<frmModoRelativo>(*this); }
void frmPrincipal::mnuControladoresModoRegistro_Click() { MuestraVentanaEje<frmModoRegistro>(*this); }
// The download runs while its window is open. One download at a time, and nothing that it
// excludes meanwhile: the main window holds still as during a run until the window has closed.
void frmPrincipal::mnuControladoresCargarConfiguracion_Click() {
  using namespace corvane::forms;
  static bool descargaEnCurso = false;
  if (descargaEnCurso || AdquisicionActiva()) return;
  descargaEnCurso = true;
  BloqueaDuranteAdquisicion(true);
  struct Fin {
    frmPrincipal& principal;
    ~Fin() {
      principal.BloqueaDuranteAdquisicion(false);
      descargaEnCurso = false;
    }
  } fin{*this};
  CargandoDefinicion = 0;
  frmCargarConfig& carga = The<frmCargarConfig>();
  carga.AlCargar = [] {
    if (auto* principal = Existing<frmPrincipal>()) principal->tmrPosAct.SetEnabled(true);
  };
  carga.Show(vbModal, this);
}

// ---------------------------------------------------------------------------------------------
// Help menu

void frmPrincipal::mnuAyudaHlp_Click() {
  using namespace corvane::forms;
  dlgPrincipal.HelpFile = DirectorioAyuda + "\\Ayuda_Quolmar.hlp";
  dlgPrincipal.HelpCommand = cdlHelpFinder;
  dlgPrincipal.ShowHelp();
}

void frmPrincipal::mnuAyudaAcercaDe_Click() { forms::The<frmacerca>().Show(forms::vbModal, this); }

// ---------------------------------------------------------------------------------------------
// Working folder and file panels

void frmPrincipal::txtDirTrabajo_GotFocus() {
  txtDirTrabajo.SetSelStart(0);
  txtDirTrabajo.SetSelLength(static_cast<int>(txtDirTrabajo.Text().size()));
}

void frmPrincipal::txtDirTrabajo_KeyPress(int& KeyAscii) {
  if (KeyAscii != 13) return;
  KeyAscii = 0;
  txtDirTrabajo_LostFocus();
}

void frmPrincipal::txtDirTrabajo_LostFocus() {
  using namespace corvane::forms;
  // A path typed into the box is checked as every path the operator types before the lists are
  // sent there (one that climbs with "..", names a device or holds a quote is none); the folder
  // the folder list wrote into the box itself is not typed.
  const std::string ruta = txtDirTrabajo.Text();
  if (ruta != dirTrabajo.Path()) {
    if (const std::string fallo = paths::PathFault(ruta, kAnchoRutaFichero); !fallo.empty()) {
      MsgBox("Selected path doesn't exist." + text::kCrLf + text::QuoteForBox(ruta) + text::kCrLf + fallo, vbCritical,
             "PATH ERROR");
      VuelveACarpetaPrograma();
      txtDirTrabajo.SetText(dirTrabajo.Path());
      return;
    }
  }
  try {
    drvTrabajo.SetDrive(txtDirTrabajo.Text());
    dirTrabajo.SetPath(txtDirTrabajo.Text());
    txtDirTrabajo.SetSelStart(0);
  } catch (const VbError&) {
    MsgBox("Selected path doesn't exist.", vbCritical, "PATH ERROR");
    VuelveACarpetaPrograma();
    txtDirTrabajo.SetText(dirTrabajo.Path());
  }
}

void frmPrincipal::drvTrabajo_Change() {
  using namespace corvane::forms;
  try {
    dirTrabajo.SetPath(drvTrabajo.Drive());
    paths::ChDrive(drvTrabajo.Letter());
  } catch (const VbError&) {
    errorUnidadMostrado_ = true;
    MsgBox("There is not disc in the selected unit.", vbCritical, "UNIT ERROR");
    VuelveACarpetaPrograma();
  }
}

void frmPrincipal::dirTrabajo_Change() {
  filProcesos.SetPath(dirTrabajo.Path());
  filConfigProgs.SetPath(dirTrabajo.Path());
  filDatos.SetPath(dirTrabajo.Path());
  txtDirTrabajo.SetText(dirTrabajo.Path());
  paths::ChDir(dirTrabajo.Path());
}

void frmPrincipal::AbreEnVisor(forms::FileListBox& lista) {
  using namespace corvane::forms;
  try {
    if (lista.FileName().empty()) return;
    StartViewer("notepad.exe " + lista.FileName());
  } catch (const VbError& e) {
    MsgBox(TextoFallo("The file cannot be shown in the text viewer:" + text::kCrLf +
                          text::QuoteForBox(paths::InFolder(lista.Path(), lista.FileName())),
                      e),
           vbOKOnly, TituloAplicacion);
  }
}

void frmPrincipal::filProcesos_DblClick() {
  using namespace corvane::forms;
  using text::kCrLf;
  // A definition is not opened while a run is in progress.
  if (AdquisicionActiva() || Bloqueada()) return;
  std::string tipo = text::UCase(text::Right(filProcesos.FileName(), 4));
  const std::string ruta = paths::InFolder(filProcesos.Path(), filProcesos.FileName());
  if (tipo == ".RDR") {
    try {
      AbreRepresentacion(ruta);
    } catch (const VbError& e) {
      MsgBox(TextoFalloFichero("REPRESENTACIÓN", ruta, e), vbOKOnly, TituloAplicacion);
    }
    return;
  }
  if (tipo == ".MED") {
    try {
      AbreDefinicion(ruta, false);
    } catch (const VbError& e) {
      MsgBox(TextoFalloFichero(EsCalibracion(TipoMedidaActual()) ? "CALIBRACIÓN" : "ADQUISICIÓN", ruta, e), vbOKOnly, TituloAplicacion);
    }
    return;
  }
  if (tipo == ".PDD") {
    try {
      AbreProcesado(ruta);
    } catch (const VbError& e) {
      MsgBox(TextoFalloFichero("PROCESADO DE DATOS", ruta, e), vbOKOnly, TituloAplicacion);
    }
    return;
  }
  AbreEnVisor(filProcesos);
}

void frmPrincipal::filConfigProgs_DblClick() { AbreEnVisor(filConfigProgs); }
void frmPrincipal::filDatos_DblClick() { AbreEnVisor(filDatos); }

void frmPrincipal::PreparaMenuEmergente(Lista lista, int Button) {
  using namespace corvane::forms;
  // While a run holds the window still, the definition list's Load is held with it: it opens no
  // definition then.
  mnuPopUpCargar.SetEnabled(lista == Lista::Procesos && !Bloqueada());
  mnuPopUpEditarProcesos.SetVisible(lista == Lista::Procesos);
  mnuPopUpBorrarProcesos.SetVisible(lista == Lista::Procesos);
  mnuPopUpEditarConfigProgs.SetVisible(lista == Lista::ConfigProgs);
  mnuPopUpBorrarConfigProgs.SetVisible(lista == Lista::ConfigProgs);
  mnuPopUpEditarDatos.SetVisible(lista == Lista::Datos);
  mnuPopUpBorrarDatos.SetVisible(lista == Lista::Datos);
  mnuPopUpActualizar.SetVisible(true);
  if (Button == vbRightButton) PopupMenu(mnuPopUp);
}

void frmPrincipal::filProcesos_MouseUp(int Button, int, float, float) { PreparaMenuEmergente(Lista::Procesos, Button); }
void frmPrincipal::filConfigProgs_MouseUp(int Button, int, float, float) { PreparaMenuEmergente(Lista::ConfigProgs, Button); }
void frmPrincipal::filDatos_MouseUp(int Button, int, float, float) { PreparaMenuEmergente(Lista::Datos, Button); }

void frmPrincipal::BorraFichero(forms::FileListBox& lista, const std::string& pregunta, bool conGemelo) {
  using namespace corvane::forms;
  if (lista.FileName().empty()) return;
  const std::string ruta = paths::InFolder(lista.Path(), lista.FileName());
  // What is being done, for the box of a failure.
  std::string que = "The file cannot be deleted:" + text::kCrLf + text::QuoteForBox(ruta);
  try {
    if (MsgBox(pregunta, vbYesNo + vbExclamation, "WARNING") == vbYes) {
      paths::KillFile(ruta);
      if (conGemelo) {
        std::string extension = text::UCase(text::Right(ruta, 4));
        for (const Gemelo& g : kGemelos) {
          if (extension != g.cabecera) continue;
          const std::string binario = ruta.substr(0, ruta.size() - 4) + g.binario;
          que = "The header has been deleted, but not its binary file:" + text::kCrLf + text::QuoteForBox(binario);
          paths::KillFile(binario);
        }
      }
    }
    que = "The file lists cannot show the folder:" + text::kCrLf + text::QuoteForBox(lista.Path());
    mnuPopUpActualizar_Click();
  } catch (const VbError& e) {
    MsgBox(TextoFallo(que, e), vbOKOnly, TituloAplicacion);
  }
}

void frmPrincipal::cmdBorrarFichProceso_Click() {
  BorraFichero(filProcesos, "Are you sure you want to delete this fille?", false);
}

void frmPrincipal::cmdBorrarFichConfigProgs_Click() {
  BorraFichero(filConfigProgs, "Are you sure that you wanto to delete this file?", false);
}

void frmPrincipal::cmdBorrarFichDatos_Click() {
  BorraFichero(filDatos, "Are you sure that you want to delete this file?", true);
}

void frmPrincipal::mnuPopUpCargar_Click() { filProcesos_DblClick(); }
void frmPrincipal::mnuPopUpEditarProcesos_Click() { AbreEnVisor(filProcesos); }
void frmPrincipal::mnuPopUpEditarConfigProgs_Click() { AbreEnVisor(filConfigProgs); }
void frmPrincipal::mnuPopUpEditarDatos_Click() { AbreEnVisor(filDatos); }
void frmPrincipal::mnuPopUpBorrarProcesos_Click() { cmdBorrarFichProceso_Click(); }
void frmPrincipal::mnuPopUpBorrarConfigProgs_Click() { cmdBorrarFichConfigProgs_Click(); }
void frmPrincipal::mnuPopUpBorrarDatos_Click() { cmdBorrarFichDatos_Click(); }

void frmPrincipal::mnuPopUpActualizar_Click() {
  drvTrabajo.Refresh();
  dirTrabajo.Refresh();
  filProcesos.Refresh();
  filConfigProgs.Refresh();
  filDatos.Refresh();
}

}  // namespace corvane::shell

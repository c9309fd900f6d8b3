/*
 * Collects the names for a new acquisition or probe calibration, checks them, stores them in the
 * shared globals and opens the definition window. The constructor places the controls and wires
 * their handlers. Form_Load fills the type list from the equipment's flags and sets calibracion_
 * from the current measurement type, and cmdAceptar_Click reads that flag to choose the fields,
 * the root folder and the messages. OK checks, in order, each field, the folder's length, the
 * measurement name's length and the type, and stops at the first failure; only when all pass does
 * it call AlTomar, write the globals, show frmVESK modally and unload.
 */
#include "shell/frmProyecto.h"

#include "acqdef/frmVESK.h"
#include "config/Configuracion.h"
#include "config/EditorComun.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"
#include "base/TipoMedida.h"

namespace corvane::shell {

frmProyecto::frmProyecto() : Form("frmProyecto", "PROJECT", {0, 0, 6255, 5760}) {
  using namespace corvane::forms;
  SetBorderStyle(vbFixedDialog);
  SetMinButton(false);
  SetMaxButton(false);
  SetStartUpPosition(vbStartUpOwner);
  lblInstruccciones.SetContainer(&fraConsideraciones);
  lblInstruccciones.SetWordWrap(true);
  lblInstruccciones.SetForeColor(0xFF0000);  // blue
  // These controls are placed inside the directories frame, so their rectangles count from the
  // frame's corner and not from the form's.
  for (Control* c : std::initializer_list<Control*>{&lblCliente_Sonda, &txtCliente_Sonda, &lblProyecto, &txtProyecto,
                                                    &lblAntena, &txtAntena, &lblFichDatos, &txtFichDat, &lblTipoMedida,
                                                    &cboTipoMedida})
    c->SetContainer(&fraDirectorios);
  for (Label* l : {&lblProceso, &lblCliente_Sonda, &lblProyecto, &lblAntena, &lblFichDatos, &lblTipoMedida})
    l->SetAlignment(vbRightJustify);
  // Two characters at most, which matches the instructions' "less than 3 characters".
  txtFichDat.SetMaxLength(2);
  cmdAceptar.SetDefault(true);
  cmdCancelar.SetCancel(true);

  // Each box captures its own pointer, so whichever box takes the focus has its whole text
  // selected and is overwritten by typing.
  for (TextBox* t : {&txtProceso, &txtCliente_Sonda, &txtProyecto, &txtAntena, &txtFichDat})
    t->OnGotFocus = [t] { config::SeleccionaTodo(*t); };
  // Each key typed into the prefix box goes through FiltraTeclaPrefijo, which receives the key
  // code by reference.
  txtFichDat.OnKeyPress = [](int& k) { FiltraTeclaPrefijo(k); };
  cmdAceptar.OnClick = [this] { cmdAceptar_Click(); };
  cmdCancelar.OnClick = [this] { cmdCancelar_Click(); };
  cmdAyuda.OnClick = [this] { cmdAyuda_Click(); };
}

void frmProyecto::Form_Load() {
  using namespace corvane::forms;
  // The acquisition types the equipment can measure.
  const config::ValoresEquipos& e = EquiposActuales;
  // The rows are added in a fixed order that depends on the equipment. Type 1 needs system 0 or 1,
  // and types 3 and 4 need system 1 with axis 8 or axis 6 answered yes. Row 2 is only added for a
  // calibration.
  if (e.sistemas[0] || e.sistemas[1]) cboTipoMedida.AddItem(FilaTipo(1)->texto);
  if (e.sistemas[1] && e.ejes[8] == config::Respuesta::Si) cboTipoMedida.AddItem(FilaTipo(3)->texto);
  if (e.sistemas[1] && e.ejes[6] == config::Respuesta::Si) cboTipoMedida.AddItem(FilaTipo(4)->texto);
  if (e.sistemas[2]) cboTipoMedida.AddItem(FilaTipo(5)->texto);
  if (e.sistemas[3]) cboTipoMedida.AddItem(FilaTipo(6)->texto);

  // Fixed once, at load. OK uses it to choose between probe and client fields and between the
  // calibrations and clients roots.
  calibracion_ = EsCalibracion(TipoMedidaActual());
  if (calibracion_) {
    cboTipoMedida.AddItem(FilaTipo(2)->texto);
    // The calibration row, appended last, is selected and the list is disabled. In this mode OK
    // skips the type check and stores that row's text.
    cboTipoMedida.SetListIndex(cboTipoMedida.ListCount() - 1);
    cboTipoMedida.SetEnabled(false);
    lblCliente_Sonda.SetCaption(" SONDA ");
    for (Control* c : std::initializer_list<Control*>{&lblProyecto, &txtProyecto, &lblAntena, &txtAntena})
      c->SetEnabled(false);
    lblInstruccciones.SetCaption(
        "Enter the probe reference and the data file name. The calibration files will be stored in the probe's "
        "folder under the calibrations root, named after the data file. The data file name must have less than "
        "3 characters (letters or digits).");
  } else {
    lblInstruccciones.SetCaption(
        "Enter the client, project and antenna names and the data file name. The measurement files will be stored "
        "in CLIENT \\ PROJECT \\ ANTENNA under the clients root, named after the data file. The data file name must "
        "have less than 3 characters (letters or digits).");
  }
}

void frmProyecto::cmdAceptar_Click() {
  using namespace corvane::forms;
  using corvane::text::kCrLf;
  // One required box: the prompt when it is empty or refused, the message title, and whether it is
  // checked as a data prefix rather than as a folder or file name.
  struct Campo {
    TextBox* caja;
    const char* falta;
    const char* titulo;
    bool prefijo;
  };
  std::vector<Campo> campos{{&txtProceso, "Please enter a process name", "PROCESS", false}};
  if (calibracion_) {
    campos.push_back({&txtCliente_Sonda, "Please enter a probe name", "PROBE", false});
  } else {
    campos.push_back({&txtCliente_Sonda, "Please enter a client name", "CLIENT", false});
    campos.push_back({&txtProyecto, "Please enter a project name", "PROJECT", false});
    campos.push_back({&txtAntena, "Please enter an antenna name", "ANTENnA", false});
  }
  campos.push_back({&txtFichDat, "Please enter a data file name", "DATA FILE", true});
  for (const Campo& c : campos) {
    const std::string& texto = c.caja->Text();
    // An empty field stops the checks without moving the focus; a refused name also focuses its
    // box.
    if (texto.empty()) {
      MsgBox(c.falta, vbInformation | vbOKOnly, c.titulo);
      return;
    }
    // The names become folders under the clients or calibrations root, the measurement name a
    // file name, the prefix the start of every measurement file's name.
    const std::string motivo = c.prefijo ? (PrefijoDatosValido(texto) ? "" : "(letters and digits only)")
                                         : paths::NameFault(texto);
    if (!motivo.empty()) {
      MsgBox(std::string(c.falta) + kCrLf + motivo, vbInformation | vbOKOnly, c.titulo);
      config::PonFoco(*c.caja);
      return;
    }
  }
  // The measurement files' paths go into their headers, whose field is 100 characters wide.
  const std::string carpeta = calibracion_ ? txtCliente_Sonda.Text()
                                           : paths::InFolder(txtCliente_Sonda.Text(), {txtProyecto.Text(), txtAntena.Text()});
  const std::string raiz = calibracion_ ? DirectorioCalibraciones : DirectorioClientes;
  // The limit comes from the chosen root and the mode. A client path joins three names, while a
  // probe's folder is the probe name alone.
  if (const std::size_t maximo = acqdef::LargoMaximoDirectorio(raiz, calibracion_); carpeta.size() > maximo) {
    MsgBox(std::string(calibracion_ ? "The probe name is too long" : "The client, project and antenna names are too long") +
               kCrLf + "Under " + text::QuoteForBox(raiz) + " their folder may have at most " + std::to_string(maximo) +
               " characters (" + std::to_string(kAnchoRutaMedida) + " for a measurement file's path in its header); " +
               "it has " + std::to_string(carpeta.size()) + ".",
           vbInformation | vbOKOnly, calibracion_ ? "PROBE" : "CLIENT");
    config::PonFoco(txtCliente_Sonda);
    return;
  }
  // The measurement name is the file name the definition window offers in that folder, and a
  // definition's path goes whole into the installation file and the processing definitions, whose
  // fields hold 200 characters.
  const std::string carpetaDefinicion = paths::InFolder(raiz, carpeta);
  const std::string& proceso = txtProceso.Text();
  // The definition's path is the folder, a backslash, the name and ".MED". For example, a
  // 180-character folder takes 185 characters, so a width of 200 would leave 15 for the name.
  const std::size_t ocupado = carpetaDefinicion.size() + std::string("\\.MED").size();
  // When the folder alone fills the width, the limit is 0 instead of wrapping around. Because an
  // empty name was refused earlier, this check then always fails.
  if (const std::size_t maximo = ocupado >= kAnchoRutaFichero ? 0 : kAnchoRutaFichero - ocupado;
      proceso.size() > maximo) {
    MsgBox("The measurement name is too long" + kCrLf + "In " + text::QuoteForBox(carpetaDefinicion) +
               " it may have at most " + std::to_string(maximo) + " characters (" +
               std::to_string(kAnchoRutaFichero) + " for a definition's path); it has " +
               std::to_string(proceso.size()) + ".",
           vbInformation | vbOKOnly, "PROCESS");
    config::PonFoco(txtProceso);
    return;
  }
  // A calibration already has its row selected, so only an acquisition can reach here with no
  // type.
  if (!calibracion_ && cboTipoMedida.Text().empty()) {
    MsgBox("Please select a measurement type", vbInformation | vbOKOnly, "MEASUREMENT TYPE");
    return;
  }

  // Runs before any global is overwritten, so the handler still sees the previous names and type.
  if (AlTomar) AlTomar();
  NombreProceso = txtProceso.Text();
  NombreCliente = txtCliente_Sonda.Text();
  // A calibration stores no project or antenna, even if the boxes hold text from before.
  NombreProyecto = calibracion_ ? "" : txtProyecto.Text();
  NombreAntena = calibracion_ ? "" : txtAntena.Text();
  NombreFicheroDatos = txtFichDat.Text();
  TextoTipoMedida = cboTipoMedida.Text();
  // The code is found by matching the chosen text against rows 1 to 6; if no row matches,
  // CodigoTipoMedida keeps its earlier value.
  for (int codigo = 1; codigo <= 6; ++codigo)
    if (TextoTipoMedida == FilaTipo(codigo)->texto) CodigoTipoMedida = static_cast<std::int16_t>(codigo);
  AsignaTipoMedida();

  // A missing default file only produces a warning, and the definition window opens anyway.
  if (!ExisteFichero(paths::InFolder(DirectorioDefecto, ClaveTipoMedida + ".MED")))
    MsgBox("SW doesn't found default measurement file", vbExclamation | vbOKOnly, "DEFAULT FILE");
  The<frmVESK>().Show(vbModal, this);
  // The definition window is modal, so this dialog is unloaded only after that window has closed.
  Unload(*this);
}

void frmProyecto::cmdCancelar_Click() { Unload(*this); }

void frmProyecto::cmdAyuda_Click() { config::MuestraAyuda(dlgProyecto); }

}  // namespace corvane::shell

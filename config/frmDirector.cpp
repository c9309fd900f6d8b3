/*
 * Edits the two root folders, calibrations and clients, in a two-row window where each row has a
 * label, a multi-line text box and a browse button. The constructor lays out the rows and wires
 * the events. Form_Load fills the boxes and then snapshots them in ValoresIniciales. OK checks
 * each folder's format with FalloCarpetaRaiz. Only when both folders pass does it hand
 * AceptaCambios a change flag, found by comparing Valores() with that snapshot, together with
 * callbacks that assign, write and refresh the path file.
 */
#include "config/frmDirector.h"

#include "config/Configuracion.h"
#include "config/EditorComun.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"
#include "base/Globales.h"

frmDirector::frmDirector()
    : Form("frmDirector", "PATH CONFIGURATION", {0, 0, 7320, 2940}),
      fraArbol(this, "fraArbol", {120, 60, 6960, 1695}, "TREE"),
      dlgDirect(this, "dlgDirect"),
      cmdAceptar(this, "cmdAceptar", {480, 1980, 1695, 375}, "&OK"),
      cmdCancelar(this, "cmdCancelar", {2760, 1980, 1695, 375}, "&CANCEL"),
      cmdAyuda(this, "cmdAyuda", {5040, 1980, 1695, 375}, "&HELP") {
  using corvane::forms::Rect;
  SetBorderStyle(corvane::forms::vbFixedSingle);
  SetMaxButton(false);
  SetMinButton(false);
  SetStartUpPosition(corvane::forms::vbStartUpOwner);
  cmdAceptar.SetDefault(true);
  const char* titulos[] = {"CALIBRATIONS", "CLIENTS"};
  for (int fila = 0; fila < 2; ++fila) {
    // Rows are 660 units apart: row 0 at y=360 and row 1 at y=1020. Each label sits 30 lower than
    // its box.
    const int y = 360 + 660 * fila;
    lblDirect.Add(fila, Rect{120, y + 30, 1560, 255}, std::string(titulos[fila])).SetContainer(&fraArbol);
    corvane::forms::TextBox& caja = txtDirect.Add(fila, Rect{1740, y, 4500, 495}, std::string());
    caja.SetContainer(&fraArbol);
    caja.SetMultiLine(true);
    corvane::forms::CommandButton& boton = cmdDirect.Add(fila, Rect{6360, y, 435, 375}, std::string("..."));
    boton.SetContainer(&fraArbol);
    boton.SetFont(corvane::forms::Font{"Times New Roman", 12, true});
  }
  dlgDirect.SetContainer(&fraArbol);
  cmdAceptar.OnClick = [this] { cmdAceptar_Click(); };
  cmdCancelar.OnClick = [this] { cmdCancelar_Click(); };
  cmdAyuda.OnClick = [this] { cmdAyuda_Click(); };
  cmdDirect.OnClick([this](int fila) { cmdDirect_Click(fila); });
  txtDirect.OnGotFocus([this](int fila) { corvane::config::SeleccionaTodo(txtDirect[fila]); });
}

void frmDirector::Form_Load() {
  // These captions replace the constructor's titles. The loop below picks each row's folder by
  // comparing against this caption, so row 0 shows the calibrations folder and row 1 the clients
  // folder. Changing one caption without the other would swap or lose values.
  lblDirect[0].SetCaption("CALIBRACIONES");
  lblDirect[1].SetCaption("CLIENTES");
  for (int fila = 0; fila < 2; ++fila) {
    const bool calibraciones = lblDirect[fila].Caption() == "CALIBRACIONES";
    // Any nonzero CargandoDefinicion takes the folders read from a file. Zero takes the folders in
    // use.
    if (CargandoDefinicion != 0)
      txtDirect[fila].SetText(calibraciones ? LeidoDirector.calibraciones : LeidoDirector.clientes);
    else txtDirect[fila].SetText(calibraciones ? DirectorioCalibraciones : DirectorioClientes);
  }
  // The snapshot is taken after the boxes are filled, so pressing OK without edits compares equal
  // and does not ask to save.
  ValoresIniciales = Valores();
}

void frmDirector::cmdDirect_Click(int fila) {
  // The picker runs only when the main window supplies one. It is passed the row's box and a title
  // built from the row's caption.
  if (Principal.BuscaCarpeta) Principal.BuscaCarpeta(txtDirect[fila], "Search path " + lblDirect[fila].Caption(), *this);
}

corvane::config::ValoresDirector frmDirector::Valores() {
  corvane::config::ValoresDirector v;
  for (int fila = 0; fila < 2; ++fila) {
    // The captions are part of the values, so they are compared and written together with the
    // folders.
    v.etiquetas[fila] = lblDirect[fila].Caption();
    v.carpetas[fila] = txtDirect[fila].Text();
  }
  return v;
}

void frmDirector::cmdAceptar_Click() {
  using corvane::config::AceptaCambios;
  using corvane::forms::MsgBox;
  ErrorCampo = 0;
  // Both rows are checked even after the first one fails. A failing row gets a message, its box is
  // reset to CarpetaPrograma and it takes the focus, so with two failures the focus ends on row 1.
  for (int fila = 0; fila < 2; ++fila) {
    const std::string fallo = corvane::config::FalloCarpetaRaiz(txtDirect[fila].Text());
    if (fallo.empty()) continue;
    MsgBox("Path format " + lblDirect[fila].Caption() + " is not valid" + std::string(corvane::text::kCrLf) + fallo,
           corvane::forms::vbExclamation | corvane::forms::vbOKOnly, "PATH");
    txtDirect[fila].SetText(CarpetaPrograma);
    ErrorCampo = -1;
    corvane::config::PonFoco(txtDirect[fila]);
  }
  if (ErrorCampo) {
    // The flag is cleared before returning, so the window stays open and the next OK starts from
    // zero.
    ErrorCampo = 0;
    return;
  }
  const bool cambio = Valores() != ValoresIniciales;
  auto refresca = [] {
    corvane::config::MuestraNombre(Principal.EtiquetaDirector, FicheroDirectorActual);
    corvane::config::RefrescaPrincipal();
  };
  AceptaCambios(*this, cambio, cmdCancelar, dlgDirect,
                {.aviso = "The configuration has changed, Do you want to save the changes?",
                 .tituloAviso = "WARNING",
                 .tituloDialogo = "Save path file",
                 .textoFiltro = "Fichero DIRECTOR (*",
                 .extension = ".DIR",
                 .tipoFichero = "director",
                 .tituloError = "ERROR DIRECTOR",
                 .asignaCargado =
                     [this, refresca](const std::string& cargado) {
                       AsignaDirector(cargado, Valores());
                       refresca();
                     },
                 .guarda =
                     [this](const std::string& nombre) {
                       const corvane::config::ValoresDirector v = Valores();
                       // A failed write returns false before AsignaDirector runs, so the folders
                       // in use stay as they were.
                       if (!EscribeFicheroDirector(nombre, v)) return false;
                       AsignaDirector(nombre, v);
                       return true;
                     },
                 // The new folders are made before the main window looks at them.
                 .trasGuardar =
                     [refresca] {
                       CreaCarpetasTrabajo();
                       refresca();
                     },
                 .refresca = {}});
}

// Closes the window without comparing or saving.
void frmDirector::cmdCancelar_Click() { Unload(*this); }

void frmDirector::cmdAyuda_Click() { corvane::config::MuestraAyuda(dlgDirect); }

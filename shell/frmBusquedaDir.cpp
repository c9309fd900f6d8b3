/*
 * Folder picker that opens on CarpetaPrograma. Enter in either list acts as OK, which copies the
 * chosen folder into CajaRutaDestino when one is set and then closes. Cancel closes without
 * touching it.
 */
#include "shell/frmBusquedaDir.h"

#include "config/Configuracion.h"
#include "platform/forms/msgbox.h"
#include "base/Globales.h"

namespace corvane::shell {

frmBusquedaDir::frmBusquedaDir() : Form("frmBusquedaDir", "Path search", {0, 0, 4575, 4395}) {
  using namespace corvane::forms;
  SetBorderStyle(vbFixedSingle);
  SetMinButton(false);
  SetMaxButton(false);
  SetStartUpPosition(vbStartUpOwner);
  cmdAceptar.SetDefault(true);
  cmdCancelar.SetCancel(true);
  drvDirect.OnChange = [this] { drvDirect_Change(); };
  drvDirect.OnKeyPress = [this](int& k) { drvDirect_KeyPress(k); };
  dirDirect.OnKeyPress = [this](int& k) { dirDirect_KeyPress(k); };
  cmdAceptar.OnClick = [this] { cmdAceptar_Click(); };
  cmdCancelar.OnClick = [this] { cmdCancelar_Click(); };
}

void frmBusquedaDir::Form_Load() {
  drvDirect.SetDrive(CarpetaPrograma);
  dirDirect.SetPath(CarpetaPrograma);
}

void frmBusquedaDir::drvDirect_Change() {
  using namespace corvane::forms;
  try {
    dirDirect.SetPath(drvDirect.Drive());
  } catch (const VbError&) {
    MsgBox("There is no disc in the drive specified", vbCritical, "DRIVE ERROR");
    drvDirect.SetDrive(CarpetaPrograma);
    dirDirect.SetPath(CarpetaPrograma);
  }
}

void frmBusquedaDir::drvDirect_KeyPress(int& KeyAscii) {
  if (KeyAscii != 13) return;
  // 13 is Enter; setting the key to 0 swallows it before the list sees it.
  KeyAscii = 0;
  cmdAceptar_Click();
}

void frmBusquedaDir::dirDirect_KeyPress(int& KeyAscii) {
  if (KeyAscii != 13) return;
  KeyAscii = 0;
  cmdAceptar_Click();
}

void frmBusquedaDir::cmdAceptar_Click() {
  if (CajaRutaDestino != nullptr) CajaRutaDestino->SetText(dirDirect.Path());
  Unload(*this);
}

void frmBusquedaDir::cmdCancelar_Click() { Unload(*this); }

}  // namespace corvane::shell

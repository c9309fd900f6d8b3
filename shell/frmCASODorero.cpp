#include "shell/frmCASODorero.h"

#include "acqdef/ProcVesk.h"
#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"
#include "base/TipoMedida.h"
#include "shell/frmDoreroSistema.h"

namespace corvane::shell {

frmCASODorero::frmCASODorero() : Form("frmCASODorero", "Change acquisition system", {0, 0, 6255, 3255}) {
  using namespace corvane::forms;
  SetBorderStyle(vbFixedSingle);
  SetMinButton(false);
  SetMaxButton(false);
  SetStartUpPosition(vbStartUpOwner);
  Font titulo = lblTitulo.Font();
  titulo.size = 12;
  titulo.bold = true;
  lblTitulo.SetFont(titulo);
  lblTitulo.SetAlignment(vbCenter);
  cmdCaso1.OnClick = [this] { cmdCaso1_Click(); };
  cmdCaso2.OnClick = [this] { cmdCaso2_Click(); };
  cmdCaso3.OnClick = [this] { cmdCaso3_Click(); };
}

void frmCASODorero::cmdCaso1_Click() { SeleccionaMedidaDorero(std::to_string(1)); }

void frmCASODorero::cmdCaso2_Click() { SeleccionaMedidaDorero(std::to_string(2)); }

void frmCASODorero::cmdCaso3_Click() { SeleccionaMedidaDorero(std::to_string(3)); }

// The definition is chosen and read; only a spherical near-field acquisition goes on to the
// change window. A cancelled dialog, a file that is not a definition or does not parse, and a
// definition of another type leave the case window open, with nothing read into the change.
void frmCASODorero::SeleccionaMedidaDorero(const std::string& caso) {
  using namespace corvane::forms;
  try {
    dlgDORERO.CancelError = true;
    dlgDORERO.DialogTitle = "Measurement file";
    dlgDORERO.Filter = "Fichero de ADQUISICIÓN (*.MED)|*.MED|Todos los Archivos (*.*)|*.*";
    dlgDORERO.FilterIndex = 1;
    dlgDORERO.Flags = cdlOFNFileMustExist | cdlOFNHideReadOnly;
    dlgDORERO.InitDir = DirectorioClientes;
    dlgDORERO.ShowOpen();
  } catch (const VbError& e) {
    // A dialog that fails leaves the case window open, as a cancelled one does, after its box.
    if (e.Number() != kErrCancel) MsgBox(TextoFalloFichero("ADQUISICIÓN", "", e), vbOKOnly, TituloAplicacion);
    return;
  }
  FicheroDatosActual = dlgDORERO.FileName;
  dlgDORERO.FileName.clear();
  if (!CompruebaExtension(FicheroDatosActual, ".MED")) return;
  // The names of the pairs CHANGE is given are made from the definition's own path.
  if (!CompruebaRutaElegida(FicheroDatosActual, kAnchoRutaFichero, "FILE ERROR")) return;
  if (!AnalizaFicheroAdquisicion(FicheroDatosActual)) return;
  if (const TipoMedida tipo = TipoMedidaActual(); tipo != TipoMedida::CPEE && tipo != TipoMedida::CPEP) {
    std::string texto = "Only a spherical near-field acquisition can change its acquisition system.";
    texto += text::kCrLf;
    texto += "The selected file is: ";
    texto += MensajeTipoMedida;
    MsgBox(texto, vbExclamation, "WARNING CHANGE ACQUISITION SYSTEM");
    return;
  }
  Form* propietario = Owner();
  Unload(*this);
  frmDoreroSistema& cambio = The<frmDoreroSistema>();
  cambio.Prepara(caso);
  cambio.Show(vbModal, propietario);
}

}  // namespace corvane::shell

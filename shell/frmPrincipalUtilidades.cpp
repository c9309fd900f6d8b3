// The main window's Utilities menu: the header corrector, the change of acquisition system, the
// two conversions of measurement files (binary to ASCII through VODREL and back through plenvo)
// and the circular gain (TRESGAL).
#include <optional>
#include <string>
#include <vector>

#include "acqdef/ProcVesk.h"
#include "config/FicheroConfig.h"
#include "platform/forms/msgbox.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/process/process.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "shell/ProcUtilidades.h"
#include "base/Procedimientos.h"
#include "shell/frmCASODorero.h"
#include "shell/frmPrincipal.h"
#include "shell/frmcorrector.h"
#include "shell/principal.h"

namespace corvane::shell {

namespace {

namespace paths = corvane::paths;
namespace text = corvane::text;

const std::string kAvisoAscBin = "WARNING ASCII --> BINARY";

void HazActual(const std::string& carpeta) {
  paths::ChDir(carpeta);
  paths::ChDrive(paths::DriveOf(carpeta));
}

// The open dialog of a conversion: the first filter selected, only an existing file, no
// read-only box, starting in the clients root; a cancel raises the dialog's cancel error.
void AbreDialogo(forms::CommonDialog& dlg, const std::string& titulo, const std::string& filtro) {
  using namespace corvane::forms;
  dlg.CancelError = true;
  dlg.DialogTitle = titulo;
  dlg.Filter = filtro;
  dlg.FilterIndex = 1;
  dlg.Flags = cdlOFNFileMustExist | cdlOFNHideReadOnly;
  dlg.InitDir = DirectorioClientes;
  dlg.ShowOpen();
}

}  // namespace

void frmPrincipal::mnuArchivoCorrector_Click() { forms::The<frmcorrector>().Show(forms::vbModal, this); }

// The change of acquisition system reads the definition it changes into the definition record;
// the main window's own definition is put back when it ends, and the file lists show the new pairs.
void frmPrincipal::mnuDoreroSistemaADQ_Click() {
  using namespace corvane::forms;
  const EstadoDefinicion definicion = EstadoDefinicion::Actual();
  try {
    The<frmCASODorero>().Show(vbModal, this);
  } catch (const VbError& e) {
    MsgBox(TextoFallo("The change of acquisition system could not be completed:", e), vbOKOnly, TituloAplicacion);
  }
  definicion.Publica();
  mnuPopUpActualizar_Click();
}

void frmPrincipal::mnuArchivoBinAsc_Click() {
  using namespace corvane::forms;
  using text::kCrLf;
  std::string cabecera;  // none while the dialog is up
  // The status box, once a file is chosen: the header, and how the conversion ended.
  const std::string fallida = "NO SE HA GENERADO EL LISTADO ASCII";
  auto estado = [this, &cabecera](const std::string& final) {
    txtVesk.SetText("TRANSFORMANDO A ASCII..." + kCrLf + cabecera + kCrLf + final);
  };
  try {
    AbreDialogo(dlgPrincipal, "Transform measurement file",
                "Fich. de MEDIDA (*.CAB, *.RNF)|*.CAB;*.RNF|Fich. MEDIDA Compensado (*.RCF)|*.RCF|"
                "Fich. MEDIDA Transf. (*.RFF, *.RUF)|*.RFF; *.RUF|Todos los Archivos (*.*)|*.*");
    cabecera = FicheroDatosActual = dlgPrincipal.FileName;
    dlgPrincipal.FileName.clear();
    estado("");
    // VODREL works on copies, but the listing is written beside the header and opened from there.
    if (!CompruebaRutaElegida(FicheroDatosActual, kAnchoRutaFichero, "WARNING BINARY --> ASCII")) return estado(fallida);
    // The lists move to the header's folder, where the listing appears.
    txtDirTrabajo.SetText(CarpetaFichero(FicheroDatosActual));
    txtDirTrabajo_LostFocus();
    const std::string carpeta = paths::CurDir();
    const StopDurante stop(*this);
    // STOP ends VODREL: a stop the operator asked for, said as one once the window is up to date.
    std::string parada;
    Conversion c = Conversion::NoHecha;
    try {
      c = ExeVODREL(FicheroDatosActual, true);
    } catch (const VbError& e) {
      if (e.Number() != kErrUserInterrupt) throw;
      parada = TextoParada("Binary --> ASCII", "VODREL", cabecera, e);
    }
    estado(c == Conversion::Hecha ? cabecera + ".ASC" + kCrLf + "FINALIZADA LA CONVERSIÓN A ASCII" : stop.Final(fallida));
    HazActual(carpeta);
    mnuPopUpActualizar_Click();
    if (!parada.empty()) MsgBox(parada, vbInformation, kTituloParada);
  } catch (const VbError& e) {
    if (e.Number() == kErrCancel) return;
    if (!cabecera.empty()) estado(fallida);
    MsgBox(cabecera.empty() ? TextoFalloFichero("MEDIDA", "", e)
                            : TextoFallo("No se pudo generar el listado ASCII de" + text::kCrLf + text::QuoteForBox(cabecera), e),
           vbOKOnly, TituloAplicacion);
    dlgPrincipal.FileName.clear();
  }
}

// plenvo rebuilds the pair that a listing was made from, beside the listing. The listing must be
// named after its header; an existing pair is replaced only when the operator says so, and stays
// as it was when plenvo does not write the new one. Replaced, it is kept under its "_oldN" name
// with what was computed from it (its processing results, the plots of its representation), as a
// run keeps the pair it measures anew, and the status box names them.
void frmPrincipal::mnuArchivoAscBin_Click() {
  using namespace corvane::forms;
  using text::kCrLf;
  std::string listado;  // none while the dialog is up
  // The status box, once a file is chosen: the listing, and how the conversion ended.
  const std::string fallida = "NO SE HA GENERADO EL FICHERO DE MEDIDA";
  auto estado = [this, &listado](const std::string& final) {
    txtVesk.SetText("TRANSFORMANDO A BINARIO..." + kCrLf + listado + kCrLf + final);
  };
  try {
    AbreDialogo(dlgPrincipal, "Transform ASCII file", "Fich. de MEDIDA (*.ASC)|*.ASC|Todos los Archivos (*.*)|*.*");
    listado = dlgPrincipal.FileName;
    FicheroDatosActual = listado;
    const std::string control = CarpetaFichero(listado) + "\\plenvo.txt";
    dlgPrincipal.FileName.clear();
    estado("");
    if (!CompruebaRutaElegida(listado, kAnchoRutaFichero, kAvisoAscBin)) return estado(fallida);
    txtDirTrabajo.SetText(CarpetaFichero(listado));

    std::string cabecera, binario;
    if (!ParejaDeListado(listado, cabecera, binario)) {
      MsgBox("The file is not the ASCII listing of a measurement file:" + kCrLf + text::QuoteForBox(listado) + kCrLf +
                 "A listing is named after its header followed by .ASC (X.RNF.ASC, X.CAB.ASC, ...).",
             vbExclamation, kAvisoAscBin);
      return estado(fallida);
    }
    // plenvo keeps 72 characters of each name, its control file's included.
    for (const std::string* nombre : std::initializer_list<const std::string*>{&control, &listado, &cabecera, &binario})
      if (nombre->size() > kNombreMaximoHerramienta) {
        MsgBox("The file names are longer than PLENVO accepts (" + std::to_string(kNombreMaximoHerramienta) +
                   " characters):" + kCrLf + text::QuoteForBox(*nombre),
               vbExclamation, kAvisoAscBin);
        return estado(fallida);
      }
    if ((ExisteFichero(cabecera) || ExisteFichero(binario)) &&
        MsgBox("The measurement file already exists:" + kCrLf + text::QuoteForBox(cabecera) + kCrLf +
                   text::QuoteForBox(binario) + kCrLf + "Do you want to replace it?",
               vbYesNo + vbExclamation + vbDefaultButton2, kAvisoAscBin) != vbYes)
      return estado("CONVERSIÓN A BINARIO NO REALIZADA: SE CONSERVA EL FICHERO DE MEDIDA");

    if (!config::GuardaFichero(control, TextoFicheroPlenvo(listado, cabecera, binario), "ERROR")) return estado(fallida);
    std::string motivo;
    std::string final = fallida;
    std::string apartados;
    // The listing is what the new pair is made from: it stays where it is. Earlier files that
    // cannot be set aside (a full disc, where a header set aside names its binary anew) are all
    // back where they were, and PLENVO does not run.
    std::optional<FicherosApartados> anteriores;
    try {
      anteriores.emplace(cabecera, binario, std::vector<std::string>{listado});
    } catch (const VbError& e) {
      motivo = "The earlier files cannot be set aside:" + kCrLf + e.Description();
    }
    if (anteriores) {
      const StopDurante stop(*this);
      try {
        const int codigo = EjecutaYEspera("PLENVO " + ArgumentoRuta(control), process::WindowStyle::MinimizedNoFocus,
                                          CarpetaRetorno::Anterior);
        motivo = codigo != 0 ? "PLENVO terminó con el código " + std::to_string(codigo) : FaltaEnPareja(cabecera, binario);
        if (!motivo.empty()) motivo += SalidaPrograma();
      } catch (const VbError& e) {
        motivo = e.Description();
      }
      if (motivo.empty()) apartados = anteriores->Conserva();
      else anteriores->Restaura();
      final = stop.Final(fallida);
    }
    estado(motivo.empty() ? cabecera + kCrLf + binario + kCrLf + "FINALIZADA LA CONVERSIÓN A BINARIO" + apartados : final);
    paths::KillFileIfExists(control);
    mnuPopUpActualizar_Click();
    if (!motivo.empty())
      MsgBox("No se pudo generar el fichero de medida" + kCrLf + text::QuoteForBox(cabecera) + kCrLf + motivo, vbCritical, "ERROR");
  } catch (const VbError& e) {
    if (e.Number() == kErrCancel) return;
    if (!listado.empty()) estado(fallida);
    MsgBox(listado.empty() ? TextoFalloFichero("MEDIDA ASCII", "", e)
                           : TextoFallo("No se pudo generar el fichero de medida de" + kCrLf + text::QuoteForBox(listado), e),
           vbOKOnly, TituloAplicacion);
    dlgPrincipal.FileName.clear();
  }
}

// TRESGAL is an outside program: nothing of its output is read, only whether it ended well.
void frmPrincipal::mnuArchivoGanCirc_Click() {
  using namespace corvane::forms;
  using text::kCrLf;
  const std::string inicio = "CALCULANDO LA GANANCIA CIRCULAR..." + kCrLf;
  const std::string fallida = "EL CÁLCULO DE LA GANANCIA CIRCULAR NO TERMINÓ CORRECTAMENTE";
  txtVesk.SetText(inicio);
  const StopDurante stop(*this);
  try {
    MuestraIndicador("Ganancia Circular");
    const int codigo = EjecutaYEspera(process::Comspec() + " /C tresgal.EXE", process::WindowStyle::MinimizedFocus,
                                      CarpetaRetorno::Anterior, MomentoRetorno::TrasEsperar);
    OcultaIndicador();
    txtVesk.SetText(inicio + (codigo == 0 ? "FINALIZADO EL CÁLCULO DE LA GANANCIA CIRCULAR"
                                          : fallida + ": TRESGAL TERMINÓ CON EL CÓDIGO " + std::to_string(codigo)));
    if (codigo != 0) MsgBox("TRESGAL terminó con el código " + std::to_string(codigo) + SalidaPrograma(), vbExclamation, "ERROR");
  } catch (const VbError& e) {
    OcultaIndicador();
    txtVesk.SetText(inicio + (e.Number() == kErrUserInterrupt ? "PROCESO CANCELADO: CÁLCULO DE LA GANANCIA CIRCULAR DETENIDO"
                                                               : fallida));
    MsgBox(TextoFallo("No se pudo calcular la ganancia circular:", e), vbOKOnly, TituloAplicacion);
    dlgPrincipal.FileName.clear();
  }
}

}  // namespace corvane::shell

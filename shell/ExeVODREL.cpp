// The binary-to-ASCII view: a measurement file pair converted by VODREL into its listing beside
// the header (the header's full name followed by ".ASC").
#include "shell/ExeVODREL.h"

#include <vector>

#include "platform/error/vberror.h"
#include "platform/forms/forms.h"
#include "platform/paths/files.h"
#include "platform/process/process.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"
#include "shell/frmPrincipal.h"

namespace corvane::shell {

namespace {

namespace text = corvane::text;
namespace paths = corvane::paths;

std::string ExtensionBinaria(const std::string& extCabecera) {
  static const std::pair<const char*, const char*> kParejas[] = {
      {".CAB", ".BIN"}, {".RNF", ".BNF"}, {".RCF", ".BCF"}, {".RFF", ".BFF"}, {".RBF", ".BBF"}, {".RUF", ".BUF"}};
  for (const auto& [cabecera, binario] : kParejas)
    if (extCabecera == cabecera) return binario;
  return "";
}

// One box for a pair that cannot be converted.
void NoSePudoCopiar(const std::string& ruta) {
  corvane::forms::MsgBox("No se pudo copiar el fichero" + text::kCrLf + text::QuoteForBox(ruta) + text::kCrLf + "EJECUCIÓN CANCELADA", corvane::forms::vbCritical,
         "ERROR");
}

// The copies the conversion puts in the temporary folder go with it, however it ends.
class Temporales {
 public:
  explicit Temporales(std::vector<std::string> rutas) : rutas_(std::move(rutas)) {}
  ~Temporales() {
    for (const std::string& r : rutas_) {
      try {
        paths::KillFileIfExists(r);
      } catch (const corvane::VbError&) {
        // A copy that cannot be removed is written over by the next conversion.
      }
    }
  }
  Temporales(const Temporales&) = delete;
  Temporales& operator=(const Temporales&) = delete;

 private:
  std::vector<std::string> rutas_;
};

}  // namespace

Conversion ExeVODREL(const std::string& cabecera, bool abreVisor) {
  using text::kCrLf;
  if (cabecera.size() < 4) throw corvane::VbError(corvane::kErrInvalidCall, "Invalid procedure call or argument");
  const std::string base = cabecera.substr(0, cabecera.size() - 4);
  const std::string ext = text::UCase(text::Right(cabecera, 4));
  const std::string extBinario = ExtensionBinaria(ext);
  const std::string temporal = DirectorioTemporal + "\\temporal";
  const std::string listadoTemporal = temporal + ".asc";
  const std::string listado = cabecera + ".ASC";
  try {
    const Temporales temporales({temporal + ext, temporal + extBinario, listadoTemporal});
    // A listing is never taken for that of a pair that is not there, nor for a conversion that
    // gave none: RUN REPRESENTATION goes on to RESULTA after such a one.
    if (!ExisteFichero(cabecera)) {
      paths::KillFileIfExists(listado);
      NoSePudoCopiar(cabecera);
      return Conversion::NoHecha;
    }
    if (!ExisteFichero(base + extBinario)) {
      paths::KillFileIfExists(listado);
      NoSePudoCopiar(base + extBinario);
      return Conversion::NoHecha;
    }
    CopiaCabeceraOrganizacion(base, temporal, ext, extBinario);
    paths::FileCopy(base + extBinario, temporal + extBinario);
    paths::KillFileIfExists(listadoTemporal);

    corvane::shell::frmPrincipal::Indicador("Transformando a ASCII");
    const int codigo = EjecutaYEspera(corvane::process::Comspec() + " /C VODREL " + ArgumentoRuta(temporal + ext) + " " +
                                          ArgumentoRuta(listadoTemporal) + " 1",
                                      corvane::process::WindowStyle::MinimizedNoFocus, CarpetaRetorno::Anterior);
    // The new listing takes the place of the earlier one whole, or the earlier one stays.
    const bool hecho = ExisteFichero(listadoTemporal);
    if (hecho) paths::FileCopy(listadoTemporal, listado);
    else paths::KillFileIfExists(listado);
    corvane::shell::frmPrincipal::Indicador("");
    if (!hecho) {
      corvane::forms::MsgBox("No se pudo generar el listado ASCII" + kCrLf + text::QuoteForBox(listado) + kCrLf + "VODREL terminó con el código " +
                 std::to_string(codigo) + SalidaPrograma(),
             corvane::forms::vbCritical, "ERROR");
      return Conversion::NoHecha;
    }
  } catch (const corvane::VbError& e) {
    corvane::shell::frmPrincipal::Indicador("");
    if (e.Number() == corvane::kErrOverflow || e.Number() == corvane::kErrCancel) return Conversion::NoHecha;
    // STOP ended VODREL: a stop the operator asked for, which the run that called says as a stop.
    if (e.Number() == corvane::kErrUserInterrupt) throw;
    // A copy that could not be written (a full disc, a file the user may not write): nothing of
    // the conversion stands, and what follows it is not run.
    corvane::forms::MsgBox("No se pudo generar el listado ASCII" + kCrLf + text::QuoteForBox(listado) + kCrLf + e.Description(), corvane::forms::vbCritical,
           "ERROR");
    return Conversion::Detenida;
  }
  if (abreVisor) corvane::forms::StartViewer("notepad.exe " + FicheroDatosActual + ".ASC");
  return Conversion::Hecha;
}

}  // namespace corvane::shell

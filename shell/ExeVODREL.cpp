// The binary-to-ASCII view: a measurement file pair converted by VODREL into its listing beside
// the header (the header's full name followed by ".ASC").
#include "platform/error/vberror.h"
#include "platform/forms/forms.h"
#include "platform/paths/files.h"
#include "platform/process/process.h"
#include "platform/text/vbtext.h"
#include "shell/Funciones.h"
#include "shell/Globales.h"
#include "shell/Procedimientos.h"
#include "shell/principal.h"

namespace {

namespace text = corvane::text;
namespace paths = corvane::paths;
using corvane::VbError;
using namespace corvane::forms;

using corvane::text::kCrLf;

std::string ExtensionBinaria(const std::string& extCabecera) {
  static const std::pair<const char*, const char*> kParejas[] = {
      {".CAB", ".BIN"}, {".RNF", ".BNF"}, {".RCF", ".BCF"}, {".RFF", ".BFF"}, {".RBF", ".BBF"}, {".RUF", ".BUF"}};
  for (const auto& [cabecera, binario] : kParejas)
    if (extCabecera == cabecera) return binario;
  return "";
}

void BorraSiExiste(const std::string& ruta) {
  if (paths::FileExists(ruta)) paths::KillFile(ruta);
}

// One box for a pair that cannot be converted.
void NoSePudoCopiar(const std::string& ruta) {
  MsgBox("No se pudo copiar el fichero" + kCrLf + text::QuoteForBox(ruta) + kCrLf + "EJECUCIÓN CANCELADA", vbCritical,
         "ERROR");
}

void Indicador(const std::string& palabra) {
  if (auto* p = Existing<corvane::shell::frmPrincipal>()) {
    if (palabra.empty()) p->OcultaIndicador();
    else p->MuestraIndicador(palabra);
  }
}

}  // namespace

bool ExeVODREL(const std::string& cabecera, bool abreVisor) {
  if (cabecera.size() < 4) throw VbError(corvane::kErrInvalidCall, "Invalid procedure call or argument");
  const std::string base = cabecera.substr(0, cabecera.size() - 4);
  const std::string ext = text::UCase(text::Right(cabecera, 4));
  const std::string extBinario = ExtensionBinaria(ext);
  const std::string temporal = DirectorioTemporal + "\\temporal";
  const std::string listadoTemporal = temporal + ".asc";
  const std::string listado = cabecera + ".ASC";
  bool hecho = false;
  try {
    // A listing left by an earlier conversion is never taken for this one's, nor for that of a
    // pair that is no longer there: RUN REPRESENTATION goes on to RESULTA after a failed one.
    BorraSiExiste(listado);
    if (!ExisteFichero(cabecera)) {
      NoSePudoCopiar(cabecera);
      return false;
    }
    CopiaCabeceraOrganizacion(base, temporal, ext, extBinario);
    if (!ExisteFichero(base + extBinario)) {
      NoSePudoCopiar(base + extBinario);
      return false;
    }
    paths::FileCopy(base + extBinario, temporal + extBinario);
    BorraSiExiste(listadoTemporal);

    Indicador("Transformando a ASCII");
    const int codigo = EjecutaYEspera(corvane::process::Comspec() + " /C VODREL " + ArgumentoRuta(temporal + ext) + " " +
                                          ArgumentoRuta(listadoTemporal) + " 1",
                                      corvane::process::WindowStyle::MinimizedNoFocus, CarpetaRetorno::Anterior);
    if (ExisteFichero(listadoTemporal)) {
      paths::FileCopy(listadoTemporal, listado);
      hecho = true;
    }
    BorraSiExiste(listadoTemporal);
    BorraSiExiste(temporal + ext);
    BorraSiExiste(temporal + extBinario);
    Indicador("");
    if (!hecho) {
      MsgBox("No se pudo generar el listado ASCII" + kCrLf + text::QuoteForBox(listado) + kCrLf + "VODREL terminó con el código " +
                 std::to_string(codigo) + SalidaPrograma(),
             vbCritical, "ERROR");
      return false;
    }
    if (abreVisor) StartViewer("notepad.exe " + FicheroDatosActual + ".ASC");
  } catch (const VbError& e) {
    Indicador("");
    if (e.Number() != corvane::kErrOverflow && e.Number() != corvane::kErrCancel)
      MsgBox(e.Description() + kCrLf + "ExeVODREL", vbOKOnly, TituloAplicacion);
    return hecho;
  }
  return true;
}

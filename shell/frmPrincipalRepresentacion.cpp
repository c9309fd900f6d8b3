// The main window and representations: New and Load representation, the CALCULATE PARAMTERS
// button, a representation opened from the definition list, RUN REPRESENTATION, and the Markers
// menu.
#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "config/Configuracion.h"
#include "platform/clock/clock.h"
#include "platform/error/vberror.h"
#include "platform/forms/host.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "results/ProcResultados.h"
#include "results/frmRedudo.h"
#include "results/frmResultados.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"
#include "shell/principal.h"

namespace corvane::shell {

namespace {

namespace text = corvane::text;

// The files of a folder, each with its stamp, so that a later look tells which ones a program
// wrote meanwhile. A file that goes before its stamp is read is not there.
struct SellosCarpeta {
  std::map<std::string, paths::FileStamp> ficheros;
};
SellosCarpeta Sellos(const std::string& carpeta) {
  SellosCarpeta sellos;
  try {
    for (const std::string& nombre : paths::ListFiles(carpeta)) {
      try {
        sellos.ficheros[nombre] = paths::StampOf(paths::InFolder(carpeta, nombre));
      } catch (const VbError&) {
      }
    }
  } catch (const VbError&) {
  }
  return sellos;
}

// The files that are new since `antes` or were written again, in the order of the main window's
// file lists (without regard to case).
std::vector<std::string> Escritos(const SellosCarpeta& antes, const SellosCarpeta& despues) {
  std::vector<std::string> escritos;
  for (const auto& [nombre, sello] : despues.ficheros) {
    const auto previo = antes.ficheros.find(nombre);
    if (previo == antes.ficheros.end() || !(previo->second == sello)) escritos.push_back(nombre);
  }
  std::stable_sort(escritos.begin(), escritos.end(),
                   [](const std::string& a, const std::string& b) { return text::UCase(a) < text::UCase(b); });
  return escritos;
}

// A picture the desktop shows: the plots a results program saves.
bool EsGrafico(const std::string& nombre) {
  const std::size_t punto = nombre.rfind('.');
  if (punto == std::string::npos) return false;
  const std::string extension = text::UCase(nombre.substr(punto));
  for (const char* clase : {".SVG", ".PNG", ".JPG", ".JPEG", ".GIF", ".BMP"})
    if (extension == clase) return true;
  return false;
}

// The status box names at most this many of the files RESULTA wrote, and at most this many of its
// plots open: a definition that asks for every cut of a long sweep draws hundreds.
constexpr std::size_t kEscritosNombrados = 20;
constexpr std::size_t kGraficosAbiertos = 6;

// The status box's lines on what RESULTA left beside the definition: every file it wrote there
// (its plots and whatever else), or that it wrote none. The outside program need write nothing
// there: it may show its plots in windows of its own, or keep them elsewhere.
std::string LineasEscritos(const std::string& carpeta, const std::vector<std::string>& escritos, std::size_t graficos) {
  using text::kCrLf;
  if (escritos.empty()) return kCrLf + "RESULTA NO HA ESCRITO NINGÚN FICHERO EN " + carpeta;
  std::string lineas = kCrLf + "FICHEROS ESCRITOS POR RESULTA EN " + carpeta + ":";
  for (std::size_t k = 0; k < escritos.size() && k < kEscritosNombrados; ++k) lineas += kCrLf + "\t" + escritos[k];
  if (escritos.size() > kEscritosNombrados)
    lineas += kCrLf + "\t... Y " + std::to_string(escritos.size() - kEscritosNombrados) + " MÁS";
  if (graficos > kGraficosAbiertos)
    lineas += kCrLf + "SE ABREN LOS " + std::to_string(kGraficosAbiertos) + " PRIMEROS DE LOS " + std::to_string(graficos) +
              " GRÁFICOS";
  return lineas;
}

}  // namespace

void frmPrincipal::mnuArchivoNuevaRepresentacion_Click() {
  using namespace corvane::forms;
  FicheroProcesoAnterior = FicheroProcesoActual;
  CargandoDefinicion = 0;
  // The sections of the record are no new representation's (the transformation's, which only a
  // reading sets, stays).
  results::SeccionesRepresentacion& secciones = results::DatosRepresentacion.secciones;
  secciones.interpolacion = secciones.graficos = secciones.cortesArg3 = secciones.cortesArg4 = false;
  try {
    dlgPrincipal.CancelError = true;
    dlgPrincipal.DialogTitle = "Load measurement file";
    dlgPrincipal.Filter =
        "Fich. de MEDIDA (*.CAB, *.RNF)|*.CAB;*.RNF|Fich. MEDIDA Compensado (*.RCF)|*.RCF|"
        "Fich. MEDIDA Transf. (*.RFF, *.RBF, *.RUF)|*.RFF; *.RBF; *.RUF|Todos los Archivos (*.*)|*.*";
    dlgPrincipal.FilterIndex = 1;
    dlgPrincipal.Flags = cdlOFNFileMustExist | cdlOFNHideReadOnly;
    dlgPrincipal.InitDir = DirectorioClientes;
    dlgPrincipal.ShowOpen();
    // A file that is no measurement header has said so in its box: there is nothing to represent.
    if (results::AnalizaCabeceraMedida(dlgPrincipal.FileName)) {
      FicheroDatosAnterior = FicheroDatosActual;
      FicheroDatosActual = dlgPrincipal.FileName;
      NombreFicheroDatos = NombreFichero(FicheroDatosActual);
      MuestraDefinicion([this] { The<results::frmResultados>().Show(vbModal, this); });
    }
  } catch (const VbError& e) {
    if (e.Number() != kErrCancel) MsgBox(TextoFalloFichero("MEDIDA", dlgPrincipal.FileName, e), vbOKOnly, TituloAplicacion);
  }
  dlgPrincipal.FileName.clear();
}

void frmPrincipal::cmdResultados_Click() { mnuArchivoNuevaRepresentacion_Click(); }

void frmPrincipal::mnuArchivoCargarRepresentacion_Click() {
  using namespace corvane::forms;
  try {
    dlgPrincipal.CancelError = true;
    dlgPrincipal.DialogTitle = "Load representation file";
    dlgPrincipal.Filter = "Fichero de REPRESENTACIÓN (*.RDR)|*.RDR|Todos los Archivos (*.*)|*.*";
    dlgPrincipal.FilterIndex = 1;
    dlgPrincipal.Flags = cdlOFNFileMustExist | cdlOFNHideReadOnly;
    dlgPrincipal.InitDir = DirectorioClientes;
    dlgPrincipal.ShowOpen();
    // RESULTA is given the definition's path: one that is no path the program can use is not taken.
    if (!CompruebaRutaElegida(dlgPrincipal.FileName, kAnchoRutaFichero, "FILE ERROR")) {
      dlgPrincipal.FileName.clear();
      return;
    }
    FicheroProcesoAnterior = FicheroProcesoActual;
    FicheroDatosAnterior = FicheroDatosActual;
    FicheroProcesoActual = dlgPrincipal.FileName;
    txtDirTrabajo.SetText(CarpetaFichero(FicheroProcesoActual));
    CargandoDefinicion = -1;
    MuestraDefinicion([this] { The<results::frmResultados>().Show(vbModal, this); });
  } catch (const VbError& e) {
    if (e.Number() != kErrCancel) MsgBox(TextoFalloFichero("REPRESENTACIÓN", dlgPrincipal.FileName, e), vbOKOnly, TituloAplicacion);
  }
  dlgPrincipal.FileName.clear();
}

// A representation chosen in the definition list opens on a fresh window.
void frmPrincipal::AbreRepresentacion(const std::string& ruta) {
  using namespace corvane::forms;
  CargandoDefinicion = -1;
  FicheroProcesoAnterior = FicheroProcesoActual;
  FicheroDatosAnterior = FicheroDatosActual;
  FicheroProcesoActual = ruta;
  corvane::DoEvents();
  UnloadForm<results::frmResultados>();
  MuestraDefinicion([this] { The<results::frmResultados>().Show(vbModal, this); });
}

void frmPrincipal::cmdExeRepr_Click() {
  using namespace corvane::forms;
  using text::kCrLf;
  // A click while RESULTA runs (its wait lets events through, and the button keeps the focus:
  // Enter clicks it) starts nothing.
  static bool representando = false;
  if (representando) return;
  representando = true;
  struct Fin {
    ~Fin() { representando = false; }
  } fin;
  if (text::UCase(text::Right(FicheroProcesoActual, 4)) != ".RDR") {
    MsgBox("No hay ningún fichero de REPRESENTACIÓN DE RESULTADOS" + kCrLf +
               "seleccionado. Cree uno nuevo o elija uno existente.",
           vbCritical, "EJECUCIÓN DETENIDA");
    return;
  }
  const std::string definicion = FicheroProcesoActual;
  // The status box: the run's heading, a line for each listing that could not be made, and how the
  // run ended.
  std::string informe = "REPRESENTANDO RESULTADOS..." + kCrLf + definicion + kCrLf;
  auto estado = [this, &informe](const std::string& final) { txtVesk.SetText(informe + final); };
  estado("");
  const StopDurante stop(*this);
  // The listing VODREL is making, while it makes it: a STOP then ends the run before RESULTA.
  std::string convirtiendo;
  try {
    const std::string carpeta = CarpetaFichero(definicion);
    // A definition that cannot be read whole has said why in its box: nothing is converted and
    // the results program is not started on it.
    if (!results::LeeFicheroRepresentacion(definicion)) return estado("REPRESENTACIÓN DE RESULTADOS NO REALIZADA");
    // A file that cannot be converted is reported by the conversion itself; the others are
    // converted all the same and RESULTA draws what it has listings for. A conversion that gives
    // no listing removes the older one, so none is taken for a fresh one. A listing that cannot be
    // written (a full disc) stops the run there, its box said: RESULTA is not started.
    std::vector<std::string> ficheros = results::DatosRepresentacion.ficheros;
    if (!results::DatosRepresentacion.general.redudo.empty()) ficheros.push_back(results::DatosRepresentacion.general.redudo);
    bool convertidos = true;
    for (const std::string& f : ficheros) {
      convirtiendo = f;
      const Conversion c = ExeVODREL(f, false);
      convirtiendo.clear();
      if (c == Conversion::Detenida) {
        informe += (stop.Pulsado() ? "\tNO SE GENERÓ EL LISTADO ASCII DE " : "\tNO SE PUDO ESCRIBIR EL LISTADO ASCII DE ") + f + kCrLf;
        return estado(stop.Final("REPRESENTACIÓN DE RESULTADOS DETENIDA: RESULTA NO SE HA EJECUTADO"));
      }
      if (c != Conversion::Hecha) informe += "\tNO SE GENERÓ EL LISTADO ASCII DE " + f + kCrLf;
      convertidos = c == Conversion::Hecha && convertidos;
    }

    txtDirTrabajo.SetText(carpeta);
    txtDirTrabajo_LostFocus();
    mnuPopUpActualizar_Click();

    MuestraIndicador("Representando Resultados");
    // What RESULTA writes beside the definition is told by the folder before and after it.
    const SellosCarpeta antes = Sellos(carpeta);
    const int codigo = EjecutaYEspera("RESULTA " + ArgumentoRuta(definicion), process::WindowStyle::MinimizedNoFocus,
                                      CarpetaRetorno::Indicada, MomentoRetorno::TrasArrancar, carpeta);
    OcultaIndicador();
    const std::vector<std::string> escritos = Escritos(antes, Sellos(carpeta));
    std::vector<std::string> graficos;
    for (const std::string& nombre : escritos)
      if (EsGrafico(nombre)) graficos.push_back(nombre);
    const std::string lineas = LineasEscritos(carpeta, escritos, graficos.size());
    if (codigo != 0)
      estado("LA REPRESENTACIÓN NO TERMINÓ CORRECTAMENTE: RESULTA TERMINÓ CON EL CÓDIGO " + std::to_string(codigo) + lineas);
    else if (!convertidos)
      estado("FINALIZADA LA REPRESENTACIÓN DE RESULTADOS CON ERRORES: FALTAN LISTADOS ASCII" + lineas);
    else
      estado("FINALIZADA LA REPRESENTACIÓN DE RESULTADOS" + lineas);
    // A listing a conversion could not give has had its box: that RESULTA cannot draw it is the
    // same fault, and gets no second box.
    if (codigo != 0 && convertidos)
      MsgBox("La representación no terminó correctamente." + kCrLf + "RESULTA terminó con el código " +
                 std::to_string(codigo) + SalidaPrograma(),
             vbCritical, "ERROR RESULTA");
    // The plots of a run that ended well open for the operator to see, with the desktop's viewer
    // (nothing opens where there is no display). One that is gone already is passed over.
    if (codigo == 0)
      for (std::size_t k = 0; k < graficos.size() && k < kGraficosAbiertos; ++k) {
        try {
          forms::ShowPicture(paths::InFolder(carpeta, graficos[k]));
        } catch (const VbError&) {
        }
      }
    ActualizaPrincipal();
  } catch (const VbError& e) {
    OcultaIndicador();
    // STOP, in VODREL or in RESULTA: a stop the operator asked for, said as one.
    if (e.Number() == kErrUserInterrupt) {
      if (!convirtiendo.empty()) informe += "\tNO SE GENERÓ EL LISTADO ASCII DE " + convirtiendo + kCrLf;
      estado(convirtiendo.empty() ? "PROCESO CANCELADO: REPRESENTACIÓN DE RESULTADOS DETENIDA"
                                  : "PROCESO CANCELADO: REPRESENTACIÓN DE RESULTADOS DETENIDA: RESULTA NO SE HA EJECUTADO");
      MsgBox(TextoParada("RUN REPRESENTATION", convirtiendo.empty() ? "RESULTA" : "VODREL",
                         convirtiendo.empty() ? definicion : convirtiendo, e),
             vbInformation, kTituloParada);
      return;
    }
    estado("LA REPRESENTACIÓN NO TERMINÓ CORRECTAMENTE");
    MsgBox(TextoFallo("La representación no terminó correctamente." + kCrLf + text::QuoteForBox(definicion), e), vbOKOnly,
           TituloAplicacion);
  }
}

// ---------------------------------------------------------------------------------------------
// Markers

// The mask window reads its type from TipoActual, which otherwise holds the geometry of the
// current measurement; the type is taken away again when the window closes, so that no later
// window reads it as a geometry.
void frmPrincipal::AbreGalibo(const std::string& tipo) {
  using namespace corvane::forms;
  results::TipoActual = tipo;
  The<results::frmRedudo>().Show(vbModal, this);
  results::TipoActual.clear();
}

void frmPrincipal::mnuRedudoITUR5803_Click() { AbreGalibo("ITU-R 580-3"); }
void frmPrincipal::mnuRedudoITUR5805_Click() { AbreGalibo("ITU-R 580-5"); }
void frmPrincipal::mnuRedudoCTETH213_Click() { AbreGalibo("CTETH-213"); }
void frmPrincipal::mnuRedudoITUR5803K_Click() { AbreGalibo("ITU-R 580-3K"); }
void frmPrincipal::mnuRedudoITUR5805K_Click() { AbreGalibo("ITU-R 580-5K"); }
void frmPrincipal::mnuRedudoCTETH213K_Click() { AbreGalibo("CTETH-213K"); }

}  // namespace corvane::shell

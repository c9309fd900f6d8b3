/*
 * Brings the main window up to date. The labels show the equipment, director, limits and process
 * file names, the measurement type, and the data files the process file implies. The folder and
 * file lists move to a working folder chosen from the measurement type and the client, project and
 * antenna names. A working folder made on the way is announced in a box. Every path is set before
 * the single refresh at the end, so a folder that cannot be shown stops the update before any
 * refresh.
 */
#include "config/Configuracion.h"
#include "platform/forms/msgbox.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "processing/ProcProcesado.h"
#include "results/Representacion.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"
#include "base/TipoMedida.h"
#include "shell/frmPrincipal.h"

namespace corvane::shell {

namespace {

namespace text = corvane::text;

// "AB_10000, AB_12500": the data files of a list of frequency codes under the data-file prefix.
std::string ListaDatos(const std::vector<std::string>& codigos) {
  // The list has elements 0 to its upper bound; an empty one has no element 0 to read.
  if (codigos.empty()) throw corvane::VbError(corvane::kErrSubscript, "Subscript out of range");
  std::string lista;
  for (const std::string& c : codigos) {
    if (!lista.empty()) lista += ", ";
    lista += NombreFicheroDatos + "_" + c;
  }
  return lista;
}

// The folder list and the three file lists are set in turn to one folder; a failure at any of them
// leaves the earlier ones already moved.
void MuestraCarpeta(corvane::shell::frmPrincipal& p, const std::string& carpeta) {
  try {
    p.dirTrabajo.SetPath(carpeta);
    p.filProcesos.SetPath(carpeta);
    p.filConfigProgs.SetPath(carpeta);
    p.filDatos.SetPath(carpeta);
  } catch (const corvane::VbError& e) {
    // A list's own error names no folder ("Path not found"): the box that reports it names the one
    // the lists could not show.
    if (e.Description().find(": ") != std::string::npos) throw;
    // Thus "Path not found" becomes "Path not found: " followed by the quoted folder, and the
    // folder is added only once.
    throw corvane::VbError(e.Number(), e.Description() + ": " + corvane::text::QuoteForBox(carpeta));
  }
}

void CreaSiFalta(const std::string& carpeta) {
  // An existing folder passes with no box.
  if (CreaRutaCompleta(carpeta)) corvane::forms::MsgBox("Creando " + corvane::text::QuoteForBox(carpeta), corvane::forms::vbInformation, "AVISO");
}

}  // namespace

void ActualizaPrincipal() {
  auto& p = corvane::forms::The<corvane::shell::frmPrincipal>();
  p.lblEquip[1].SetCaption(NombreFichero(FicheroEquiposActual));
  p.lblDirector[1].SetCaption(NombreFichero(FicheroDirectorActual));
  p.lblLimites[1].SetCaption(NombreFichero(FicheroLimitesActual));

  // An empty key blanks the caption; text "X" and key "Y" give "X   ( Y )".
  p.lblTMedida[1].SetCaption(ClaveTipoMedida.empty() ? "" : TextoTipoMedida + "   ( " + ClaveTipoMedida + " )");

  // Only the last four characters, upper-cased, choose the kind, so "a.med" counts as ".MED"; any
  // other ending leaves the caption of lblFichProceso[0] unchanged and the data list empty.
  std::string tipo = text::UCase(text::Right(FicheroProcesoActual, 4));
  std::string datos;
  if (tipo == ".MED") {
    p.lblFichProceso[0].SetCaption(EsCalibracion(TipoMedidaActual()) ? "FICHERO DE CALIBRACIÓN" : "FICHERO DE ADQUISICIÓN");
    std::vector<std::string> codigos;
    for (const std::string& f : FrecuenciasAdquisicion) codigos.push_back(CodigoMHz(f));
    datos = ListaDatos(codigos);
  } else if (tipo == ".PDD") {
    p.lblFichProceso[0].SetCaption("FICHERO DE PROCESADO");
    std::vector<std::string> codigos;
    for (const corvane::processing::FrecuenciaProcesado& f : FrecuenciasProcesado) codigos.push_back(f.Codigo());
    datos = ListaDatos(codigos);
  } else if (tipo == ".RDR") {
    p.lblFichProceso[0].SetCaption("FICHERO DE REPRESENTACIÓN");
    // A representation file has no measurement type, so the caption set above is blanked.
    p.lblTMedida[1].SetCaption("");
    // Joined by position: an empty name still takes its place in the list.
    const std::vector<std::string>& ficheros = results::DatosRepresentacion.ficheros;
    for (std::size_t i = 0; i < ficheros.size(); ++i) datos += (i == 0 ? "" : ", ") + NombreFichero(ficheros[i]);
  }
  p.lblFichProceso[1].SetCaption(NombreFichero(FicheroProcesoActual));
  p.lblFichDat[1].SetCaption(datos);

  // The first matching case picks the folder. A calibration goes under the calibration root, in
  // its client's folder when there is a client. An acquisition needs client, project and antenna
  // together. Otherwise the folder is the client root when no process file is loaded, else the
  // process file's own folder; these last two leave the drive list as it is.
  if (EsCalibracion(TipoMedidaActual())) {
    if (!NombreCliente.empty()) {
      std::string carpeta = corvane::paths::InFolder(DirectorioCalibraciones, NombreCliente);
      CreaSiFalta(carpeta);
      p.drvTrabajo.SetDrive(DirectorioCalibraciones);
      MuestraCarpeta(p, carpeta);
    } else {
      p.drvTrabajo.SetDrive(DirectorioCalibraciones);
      MuestraCarpeta(p, DirectorioCalibraciones);
    }
  } else if (!NombreCliente.empty() && !NombreProyecto.empty() && !NombreAntena.empty()) {
    std::string carpeta = corvane::paths::InFolder(DirectorioClientes, {NombreCliente, NombreProyecto, NombreAntena});
    CreaSiFalta(carpeta);
    p.drvTrabajo.SetDrive(DirectorioClientes);
    MuestraCarpeta(p, carpeta);
  } else if (FicheroProcesoActual.empty()) {
    MuestraCarpeta(p, DirectorioClientes);
  } else {
    MuestraCarpeta(p, CarpetaFichero(FicheroProcesoActual));
  }

  p.drvTrabajo.Refresh();
  p.dirTrabajo.Refresh();
  p.filProcesos.Refresh();
  p.filConfigProgs.Refresh();
  p.filDatos.Refresh();
}

}  // namespace corvane::shell

/*
 * Reads, writes and applies the path file, whose two rows pair a label with a root folder for
 * calibrations or clients, and creates the program's working folders. The loader copies both roots
 * into DirectorioCalibraciones and DirectorioClientes even when the reader refused the file, but
 * judges only a file it took. The assigner sets the same globals from an editor's rows.
 */
#include "config/ProcDirector.h"

#include "config/Configuracion.h"
#include "config/FicheroConfig.h"
#include "config/LectoresConfig.h"
#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"
#include "base/Globales.h"

bool LeeFicheroDirector(const std::string& ruta) {
  const corvane::config::Lectura<corvane::config::CarpetasRaiz> l = corvane::config::LeeDirector(ruta);
  LeidoDirector = l.valores;
  return l.tomado;
}

namespace corvane::config {

std::string TextoFicheroDirector(const ValoresDirector& v) {
  const std::string crlf(corvane::text::kCrLf);
  std::string t;
  // Each line is the label, a fixed five-space field and the folder, in the order of the rows; the
  // text ends with FIN.
  for (int fila = 0; fila < 2; ++fila) t += LineaZonas({v.etiquetas[fila], "     ", v.carpetas[fila]}) + crlf;
  return t + "FIN" + crlf;
}

}  // namespace corvane::config

bool EscribeFicheroDirector(const std::string& ruta, const corvane::config::ValoresDirector& v) {
  return corvane::config::GuardaFichero(ruta, corvane::config::TextoFicheroDirector(v), "ERROR DIRECTOR");
}

bool CargaDirector(const std::string& ruta) {
  const bool leido = LeeFicheroDirector(ruta);
  DirectorioCalibraciones = LeidoDirector.calibraciones;
  DirectorioClientes = LeidoDirector.clientes;
  // A file its reader refused has had its box: the empty folders it left are not judged.
  if (!leido) return false;
  return corvane::config::MuestraFallos(corvane::config::JuzgaDirector(LeidoDirector));
}

void AsignaDirector(const std::string& ruta, const corvane::config::ValoresDirector& v) {
  FicheroDirectorActual = ruta;
  for (int fila = 0; fila < 2; ++fila) {
    // Rows are matched by their label text, not by position; a row with neither label changes
    // nothing.
    if (v.etiquetas[fila] == "CALIBRACIONES") DirectorioCalibraciones = v.carpetas[fila];
    // The saved clients root is the one the acquisition will use; the main window follows it at once.
    else if (v.etiquetas[fila] == "CLIENTES") DirectorioClientes = v.carpetas[fila];
  }
}

void CreaCarpetasTrabajo() {
  const std::pair<const std::string*, const char*> carpetas[] = {
      {&DirectorioInstalacion, "AVISO VESK"}, {&DirectorioHerramientas, "AVISO EXE"},
      {&DirectorioDefecto, "AVISO MEDIDAS"},  {&DirectorioClientes, "AVISO CLIENTES"},
      {&DirectorioAyuda, "AVISO AYUDA"},      {&DirectorioTemporal, "AVISO TEMPORAL"},
  };
  // The table holds pointers to the globals, so each folder is read when this runs: a clients root
  // set beforehand by CargaDirector or AsignaDirector is the one created.
  for (const auto& [carpeta, titulo] : carpetas) {
    if (CreaRutaCompleta(*carpeta))
      corvane::forms::MsgBox("Creando " + corvane::text::QuoteForBox(*carpeta), corvane::forms::vbInformation | corvane::forms::vbOKOnly, titulo);
  }
}

#include "processing/EjecutaProcesado.h"

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "acqdef/ProcVesk.h"
#include "acquisition/VeskSonda.h"
#include "acquisition/VeskTraza.h"
#include "acquisition/VeskVariablesCom.h"
#include "config/EditorComun.h"
#include "platform/error/vberror.h"
#include "platform/forms/msgbox.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/process/process.h"
#include "platform/text/vbtext.h"
#include "processing/CamposHerramienta.h"
#include "processing/ComprobacionesProcesado.h"
#include "processing/EntradasHerramientas.h"
#include "processing/ProcProcesado.h"
#include "base/FicherosDerivados.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"

namespace paths = corvane::paths;
namespace text = corvane::text;

namespace {

// `salida`: what the program printed last (SalidaPrograma), already quoted line by line.
void NoSePudoCopiar(const std::string& ruta, const std::string& titulo, const std::string& salida = "") {
  corvane::forms::MsgBox("No se pudo copiar el fichero" + text::kCrLf + text::QuoteForBox(ruta) + salida, corvane::forms::vbCritical, titulo);
}

// The program a command line starts, as its first word names it.
std::string Programa(const std::string& comando) {
  std::vector<std::string> palabras = corvane::process::SplitCommandLine(comando);
  if (palabras.size() >= 2 && text::EqualsNoCase(palabras[1], "/C")) palabras.erase(palabras.begin(), palabras.begin() + 2);
  if (palabras.empty()) return comando;
  const std::string nombre = NombreFichero(palabras[0]);
  return nombre.empty() ? palabras[0] : nombre;
}

// The frequency code of a base: what follows its last "_".
std::string CodigoDeBase(const std::string& base) {
  const std::string nombre = NombreFichero(base);
  const std::size_t guion = nombre.find_last_of('_');
  return guion == std::string::npos ? nombre : nombre.substr(guion + 1);
}

// The line of a failure box that names the later steps of the frequency left without this step's
// result, which do not run; empty when there are none.
std::string NoSeEjecutan(const std::vector<PasoHerramienta>& siguientes) {
  if (siguientes.empty()) return "";
  std::string lista;
  for (const PasoHerramienta& s : siguientes) lista += (lista.empty() ? "" : ", ") + s.nombre;
  return text::kCrLf + (siguientes.size() == 1 ? "Sin sus resultados no se ejecuta " : "Sin sus resultados no se ejecutan ") +
         lista + ".";
}

// A result this run has put beside the data.
void Puesto(CorridaProcesado& corrida, const std::string& ruta) { corrida.puestos.insert(text::UCase(ruta)); }

// The headers of the result pairs whose ASCII listing (the header's name and ".ASC", written by
// RUN REPRESENTATION or Binary --> ASCII) is set aside with them.
constexpr const char* kCabecerasResultado[] = {".RCF", ".RFF", ".RUF"};

// Sets the earlier results at D under `extensiones` aside, those this run has not put there, with
// the ASCII listing of each result header among them: each is renamed to its "_oldN" name
// (NombreApartadoConPar: D_old1.RFF, D_old1.RFF.ASC), n the first for which no name of the set is
// taken, so that the files of one earlier run keep one number, and a result header set aside with
// its binary names that binary where it went (ApartaJuntosConCabeceras: D_old1.RFF names
// D_old1.BFF), so that nothing that follows the header reads the data that take its old names
// next. The lines of a box that say where they went; empty when there was none. After a full disc
// (`discoLleno`) the run writes nothing more: a set whose header would have to be written stays
// whole under its names, and the lines say so and why. A rename or a header that fails gives the
// files their names back and raises its error.
std::string ApartaAnteriores(const CorridaProcesado& corrida, const std::string& destino,
                             const std::vector<std::string>& extensiones, bool discoLleno) {
  std::vector<FicheroApartable> nombres;
  auto anade = [&nombres, &destino](const std::string& ruta) {
    if (std::none_of(nombres.begin(), nombres.end(),
                     [&](const FicheroApartable& n) { return text::EqualsNoCase(n.ruta, ruta); }))
      nombres.push_back({ruta, destino});
  };
  for (const std::string& e : extensiones) {
    anade(destino + e);
    for (const char* c : kCabecerasResultado)
      if (text::EqualsNoCase(e, c)) anade(destino + e + ".ASC");
  }
  std::vector<FicheroApartable> anteriores;
  for (const FicheroApartable& f : nombres)
    if (!corrida.puestos.count(text::UCase(f.ruta)) && paths::FileExists(f.ruta)) anteriores.push_back(f);
  if (anteriores.empty()) return "";
  if (discoLleno && corvane::ApartarReescribeCabeceras(anteriores)) {
    std::string lineas = text::kCrLf +
                         "Los resultados anteriores siguen con sus nombres: apartarlos exige escribir en su cabecera "
                         "el nuevo nombre de su binario, y con el disco lleno no se escribe nada más:";
    for (const FicheroApartable& f : anteriores) lineas += text::kCrLf + text::QuoteForBox(f.ruta);
    return lineas;
  }
  std::string lineas = text::kCrLf + "Los resultados anteriores se guardan ahora como:";
  for (const std::string& nuevo : corvane::ApartaJuntosConCabeceras(nombres, anteriores))
    lineas += text::kCrLf + text::QuoteForBox(nuevo);
  return lineas;
}

// What a step that brought no result leaves beside the data: its earlier results, and those of the
// later steps that start from its result (`siguientes`), set aside (ApartaAnteriores); then, when
// `listado` names its own listing at T, that listing copied back under its name at D, since it says
// why. The lines its box adds to say so. A result that cannot be set aside (its earlier results
// then stay as they were, and its listing is not copied over them) or a listing that cannot be
// copied is said in those lines, and `detiene` set: the run goes no further once the box is shown.
// `fallido`: the step failed (not a step that succeeded without its listing): the step going on has
// had its earlier results set aside, and said so.
std::string SinResultado(CorridaProcesado& corrida, const std::string& destino, const PasoHerramienta& paso,
                         const std::vector<PasoHerramienta>& siguientes, const std::string& listado, bool& detiene,
                         bool fallido = true, bool discoLleno = false) {
  if (fallido && corrida.paso != nullptr) corrida.paso->apartado = true;
  std::vector<std::string> extensiones = paso.extensiones;
  for (const PasoHerramienta& s : siguientes) extensiones.insert(extensiones.end(), s.extensiones.begin(), s.extensiones.end());
  std::string lineas;
  try {
    lineas = ApartaAnteriores(corrida, destino, extensiones, discoLleno);
  } catch (const corvane::VbError& e) {
    detiene = true;
    return text::kCrLf + "Los resultados anteriores no se pudieron apartar:" + text::kCrLf + e.Description() +
           NoSeEjecutan(siguientes);
  }
  if (!listado.empty()) {
    const std::string ruta = destino + paso.extensiones.front();
    try {
      paths::ReplaceFile(ruta, paths::ReadAll(listado));
      Puesto(corrida, ruta);
      lineas = text::kCrLf + "Su listado está en:" + text::kCrLf + text::QuoteForBox(ruta) + lineas;
    } catch (const corvane::VbError& e) {
      detiene = true;
      lineas = text::kCrLf + "Su listado no se pudo copiar:" + text::kCrLf + e.Description() + lineas;
    }
  }
  return lineas + NoSeEjecutan(siguientes);
}

// After the program ended: whether the step succeeded (code 0 and, for a step that leaves a result
// pair, the whole pair at T), with a box for each file it did not leave and one for a code other
// than 0. A step that succeeded puts its listing and pair in place of the earlier ones all at once
// (an earlier listing it did not bring back is set aside: it told of the earlier pair). A step that
// failed, whatever made it fail (its own code, a result missing at T, a full C:\TMP), brings back
// its listing alone, and its earlier results and those of `siguientes` are set aside (SinResultado).
// The first box that reports it says so, quotes what the program said last and names the later
// steps that do not run.
bool CopiaResultados(CorridaProcesado& corrida, const std::string& programa, int codigo,
                     const std::string& listadoTemporal, const std::string& destino, const std::string& extListado, bool copiaListado,
                     const std::string& temporal, const std::string& extCabecera, const std::string& extBinario,
                     const std::string& titulo, const std::vector<PasoHerramienta>& siguientes) {
  const bool conPar = !extCabecera.empty();
  const bool listado = copiaListado && paths::FileExists(listadoTemporal);
  const bool cabecera = conPar && paths::FileExists(temporal + extCabecera);
  const bool binario = conPar && paths::FileExists(temporal + extBinario);
  const bool logrado = codigo == 0 && (!conPar || (cabecera && binario));
  bool detiene = false;
  std::string salida;
  if (logrado) {
    // Each result goes beside the measurement whole: written in full under a temporary name in
    // its folder, then put in place (paths::ReplaceFiles). A copy that fails (a full disc) raises,
    // and every earlier result stays as it was.
    std::vector<std::pair<std::string, std::string>> nuevos;
    if (listado) nuevos.emplace_back(destino + extListado, paths::ReadAll(listadoTemporal));
    if (conPar) {
      nuevos.emplace_back(destino + extCabecera, TextoCabeceraOrganizacion(temporal, destino, extCabecera, extBinario));
      nuevos.emplace_back(destino + extBinario, paths::ReadAll(temporal + extBinario));
    }
    if (!nuevos.empty()) paths::ReplaceFiles(nuevos);
    for (const auto& n : nuevos) Puesto(corrida, n.first);
    if (copiaListado && !listado) salida = SinResultado(corrida, destino, {programa, {extListado}}, {}, "", detiene, false);
  } else {
    PasoHerramienta paso{programa, {extListado}};
    if (conPar) paso.extensiones.insert(paso.extensiones.end(), {extCabecera, extBinario});
    salida = SinResultado(corrida, destino, paso, siguientes, listado ? listadoTemporal : "", detiene);
  }
  // What the program said at its end goes with the first box that reports it.
  salida += SalidaPrograma();
  auto falta = [&](const std::string& ruta) {
    NoSePudoCopiar(ruta, titulo, salida);
    salida.clear();
  };
  if (codigo == 0) {
    if (copiaListado && !listado) falta(destino + extListado);
    if (conPar && !cabecera) falta(destino + extCabecera);
    if (conPar && !binario) falta(destino + extBinario);
  }
  if (codigo != 0)
    corvane::forms::MsgBox(programa + " terminó con el código " + std::to_string(codigo) + "." + text::kCrLf +
                               "No se copian sus resultados a" + text::kCrLf + text::QuoteForBox(destino) + salida,
                           corvane::forms::vbCritical, titulo);
  if (detiene) throw ProcesadoDetenido{};
  return logrado;
}

// A console tool of ours that could not read or write its files: its box has quoted what it said,
// and the run goes no further.
void DetieneSiErrorDeFichero(const std::string& programa, int codigo) {
  if (codigo != kErrorDeFicheroHerramienta) return;
  for (const char* propia : {"KARVO.exe", "quindal-voru2"})
    if (text::EqualsNoCase(programa, propia)) throw ProcesadoDetenido{};
}

// A step that does not start for a file it needs, which its box names (`texto`): its earlier
// results, and those of the later steps left without its result, are set aside (SinResultado), and
// the box says where they went.
void NoSeEjecuta(CorridaProcesado& corrida, const std::string& texto, const std::string& titulo,
                 const std::string& destino, const PasoHerramienta& paso, const std::vector<PasoHerramienta>& siguientes) {
  bool detiene = false;
  const std::string lineas = SinResultado(corrida, destino, paso, siguientes, "", detiene);
  corvane::forms::MsgBox(texto + text::kCrLf + "La herramienta no se ejecuta." + lineas, corvane::forms::vbCritical, titulo);
  if (detiene) throw ProcesadoDetenido{};
}

// A probe file a tool needs: false after a box naming it when it is not there (NoSeEjecuta).
bool FicheroSonda(CorridaProcesado& corrida, const std::string& ruta, const std::string& titulo,
                  const std::string& destino, const PasoHerramienta& paso, const std::vector<PasoHerramienta>& siguientes = {}) {
  if (ExisteFichero(ruta)) return true;
  NoSeEjecuta(corrida, "No se encuentra el fichero de la sonda" + text::kCrLf + text::QuoteForBox(ruta), titulo, destino,
              paso, siguientes);
  return false;
}

// A probe file a tool reads, read whole where it is checked: false after a box naming what is
// wrong with it (the file, the line, the word), as FicheroSonda.
bool SondaLegible(CorridaProcesado& corrida, const std::string& ruta, UsoSonda uso, const std::string& titulo,
                  const std::string& destino, const PasoHerramienta& paso, const std::vector<PasoHerramienta>& siguientes = {}) {
  const std::string fallo = FalloFicheroSonda(ruta, uso);
  if (fallo.empty()) return true;
  NoSeEjecuta(corrida, fallo, titulo, destino, paso, siguientes);
  return false;
}

// A header and its binary copied into the temporary folder under the header's own name.
void CopiaParATemporal(const std::string& cabecera, const std::string& extCabecera, const std::string& extBinario) {
  const std::string origen = SinExtension(cabecera);
  const std::string copia = paths::InFolder(DirectorioTemporal, SinExtension(NombreFichero(cabecera)));
  CopiaCabeceraOrganizacion(origen, copia, extCabecera, extBinario);
  paths::FileCopy(origen + extBinario, copia + extBinario);
}

}  // namespace

bool EjecutaHerramienta(CorridaProcesado& corrida, const std::string& comando, const std::string& temporal,
                        const std::string& destino, const std::string& extListado, const std::string& extCabecera,
                        const std::string& extBinario, const std::vector<PasoHerramienta>& siguientes,
                        bool conListado) {
  const int codigo = EjecutaYEspera(comando, corvane::process::WindowStyle::MinimizedNoFocus, CarpetaRetorno::Anterior);
  const std::string programa = Programa(comando);
  const bool logrado = CopiaResultados(corrida, programa, codigo, temporal + extListado, destino, extListado, conListado,
                                       temporal, extCabecera, extBinario, "ERROR PROCESADO", siguientes);
  DetieneSiErrorDeFichero(programa, codigo);
  return logrado;
}

bool EjecutaRavun(CorridaProcesado& corrida, const std::string& temporal, const std::string& destino,
                  const ApartaPaso& aparta) {
  const std::string log = DirectorioTemporal + "\\ravun" + CodigoDeBase(temporal) + ".log";
  for (const std::string& s : {temporal + ".RAO", temporal + ".RFF", temporal + ".BFF", log}) paths::KillFileIfExists(s);
  // The probe's coefficient file and, beside it under the same name, its calibration pair.
  const std::string sonda = DatosRavun.ficheroSonda.str();
  const std::string base = SinExtension(sonda);
  const PasoHerramienta ravun{"RAVUN", {".RAO", ".RFF", ".BFF"}};
  if (!FicheroSonda(corrida, sonda, "ERROR RAVUN", destino, ravun) ||
      !SondaLegible(corrida, sonda, UsoSonda::Relaciones, "ERROR RAVUN", destino, ravun) ||
      !FicheroSonda(corrida, base + ".RNF", "ERROR RAVUN", destino, ravun) ||
      !FicheroSonda(corrida, base + ".BNF", "ERROR RAVUN", destino, ravun))
    return false;
  if (!EscribeEntradaRavun(temporal, destino, aparta)) return false;
  paths::FileCopy(destino + ".RAI", temporal + ".RAI");
  const std::string copia = paths::InFolder(DirectorioTemporal, SinExtension(NombreFichero(sonda)));
  CopiaCabeceraOrganizacion(base, copia, ".RNF", ".BNF");
  paths::FileCopy(base + ".BNF", copia + ".BNF");
  paths::FileCopy(sonda, copia + ".PRB");
  const std::string comando = corvane::process::Comspec() + " /C RAVUN " + ArgumentoRuta(temporal + ".RAI");
  const int codigo = EjecutaYEspera(comando, corvane::process::WindowStyle::MinimizedNoFocus, CarpetaRetorno::Anterior);
  // RAVUN's log is its listing, copied back whatever else was chosen.
  return CopiaResultados(corrida, "RAVUN", codigo, log, destino, ".RAO", true, temporal, ".RFF", ".BFF", "ERROR RAVUN", {});
}

namespace {

// What a run is doing, for the box of a run that stops; what the status box shows of it, and the
// steps that failed ("KARVO A 12 GHz").
struct Situacion {
  std::string herramienta;
  std::string frecuencia;
  std::string informe;
  std::vector<std::string> fallidos;
};

// How a step of a frequency ended, as the status box says it: its results written beside the
// measurement, failed (its boxes said why), or not run because the step its input comes from failed.
enum class Paso { Escrito, Fallido, NoEjecutado };

void Anota(Situacion& s, const std::string& herramienta, Paso paso) {
  static const char* const kTextos[] = {"ESCRITO", "FALLIDO", "NO EJECUTADO"};
  s.informe += "\t" + herramienta + " -> " + kTextos[static_cast<int>(paso)] + text::kCrLf;
  if (paso == Paso::Fallido) s.fallidos.push_back(herramienta + " A " + s.frecuencia + " GHz");
  corvane::config::EstadoPrincipal(s.informe);
}

void Anota(Situacion& s, const std::string& herramienta, bool escrito) {
  Anota(s, herramienta, escrito ? Paso::Escrito : Paso::Fallido);
}

// The status box's last line: how the run ended. `iniciado`: the tools were reached; `hecho`: every
// frequency was gone through; `sinPar`: the run stopped at a frequency whose measurement pair is
// missing.
std::string TextoFinal(const Situacion& s, bool iniciado, bool hecho, bool sinPar) {
  if (!iniciado) return "PROCESADO DE DATOS NO REALIZADO";
  if (!hecho) {
    std::string t = "PROCESADO DE DATOS DETENIDO";
    if (!s.frecuencia.empty()) t += " A " + s.frecuencia + " GHz";
    if (sinPar) t += ": FALTA SU FICHERO DE MEDIDA";
    else if (!s.herramienta.empty()) t += " EN " + s.herramienta;
    return t;
  }
  if (s.fallidos.empty()) return "FINALIZADO EL PROCESADO DE DATOS";
  // The first failures by name; the lines above list every step.
  constexpr std::size_t kNombrados = 3;
  std::string t = "FINALIZADO EL PROCESADO DE DATOS CON ERRORES: " + std::string(s.fallidos.size() == 1 ? "FALLÓ " : "FALLARON ");
  for (std::size_t i = 0; i < s.fallidos.size() && i < kNombrados; ++i) t += (i == 0 ? "" : ", ") + s.fallidos[i];
  if (s.fallidos.size() > kNombrados) t += " Y " + std::to_string(s.fallidos.size() - kNombrados) + " MÁS";
  return t;
}

// Empties the temporary folder, the files of an unfinished acquisition's trace apart (the trace,
// the record beside it, the traces set aside), and removes the control files from the tools
// folder. Reports what it could not remove and goes on.
void Limpia() {
  std::vector<std::string> fallos;
  auto borra = [&fallos](const std::string& ruta) {
    try {
      paths::KillFile(ruta);
    } catch (const corvane::VbError& e) {
      fallos.push_back(e.Description());
    }
  };
  try {
    // Where the temporary folder is the computer's own (drive C mapped to the host's root), its
    // files are other programs': nothing of it is removed.
    const std::string compartida = paths::SharedHostFolder(DirectorioTemporal);
    if (!compartida.empty()) {
      fallos.push_back(DirectorioTemporal + " es la carpeta temporal del ordenador (" + text::Utf8ToCp1252(compartida) +
                       "), con ficheros de otros programas: no se vacía.");
    } else {
      for (const std::string& nombre : paths::ListFiles(DirectorioTemporal)) {
        const std::string ruta = paths::InFolder(DirectorioTemporal, nombre);
        if (!EsFicheroDeTraza(ruta)) borra(ruta);
      }
    }
    for (const std::string& nombre : paths::ListFiles(DirectorioHerramientas, "*.DAT"))
      borra(paths::InFolder(DirectorioHerramientas, nombre));
  } catch (const corvane::VbError& e) {
    fallos.push_back(e.Description());
  }
  if (fallos.empty()) return;
  // The first failures name their files; a folder of many that fail does not fill the box.
  constexpr std::size_t kMostrados = 3;
  std::string texto = "No se pudo vaciar la carpeta temporal:";
  for (std::size_t i = 0; i < fallos.size() && i < kMostrados; ++i) texto += text::kCrLf + fallos[i];
  if (fallos.size() > kMostrados) texto += text::kCrLf + "(" + std::to_string(fallos.size() - kMostrados) + " más)";
  corvane::forms::MsgBox(texto, corvane::forms::vbCritical, "ERROR PROCESADO");
}

std::string Comando(const std::string& programa, const std::string& temporal, const std::string& entrada,
                    const std::string& listado) {
  return programa + " " + ArgumentoRuta(temporal + entrada) + " " + ArgumentoRuta(temporal + listado);
}

// Copies the control file written beside the measurement to the temporary base.
void CopiaControl(const std::string& destino, const std::string& temporal, const std::string& extension) {
  paths::FileCopy(destino + extension, temporal + extension);
}

// True when LISOT ran and brought its result back; `siguientes` as for EjecutaHerramienta, `aparta`
// the step's, for the writer of its control file.
bool EjecutaLisot(CorridaProcesado& corrida, const std::string& temporal, const std::string& destino, double frecuencia,
                  const std::vector<PasoHerramienta>& siguientes, const ApartaPaso& aparta) {
  for (const char* e : {".LSO", ".RFF", ".BFF"}) paths::KillFileIfExists(temporal + e);
  const auto& l = DatosLisot;
  const bool sonda = l.correccionSonda == corvane::config::Respuesta::Si;
  const bool errorZ = l.correccionZ == corvane::config::Respuesta::Si;
  const std::string &calibracion = l.calibracion.str(), &coeficientes = l.coeficientes.str(),
                    &errorPosicion = l.errorPosicion.str();
  // Every file LISOT needs is there before anything is written or started.
  const PasoHerramienta lisot{"LISOT", {".LSO", ".RFF", ".BFF"}};
  auto sondaLisot = [&](const std::string& ruta) {
    return FicheroSonda(corrida, ruta, "ERROR LISOT", destino, lisot, siguientes);
  };
  if (!sondaLisot(coeficientes) ||
      !SondaLegible(corrida, coeficientes, UsoSonda::Relaciones, "ERROR LISOT", destino, lisot, siguientes))
    return false;
  if (sonda && (!sondaLisot(calibracion) || !sondaLisot(SinExtension(calibracion) + ".BNF"))) return false;
  if (errorZ && (!sondaLisot(errorPosicion) || !sondaLisot(SinExtension(errorPosicion) + ".BEF"))) return false;
  if (!EscribeEntradaLisot(temporal, destino, frecuencia, aparta)) return false;
  CopiaControl(destino, temporal, ".LSI");
  // The measurements are named in the control file by their own names; LISOT finds the probe's
  // coefficients under the calibration's name.
  if (sonda) CopiaParATemporal(calibracion, ".RNF", ".BNF");
  if (errorZ) CopiaParATemporal(errorPosicion, ".REF", ".BEF");
  const std::string copia = sonda ? SinExtension(NombreFichero(calibracion)) + ".PRB" : NombreFichero(coeficientes);
  paths::FileCopy(coeficientes, paths::InFolder(DirectorioTemporal, copia));
  return EjecutaHerramienta(corrida, Comando("LISOT", temporal, ".LSI", ".LSO"), temporal, destino, ".LSO", ".RFF",
                            ".BFF", siguientes);
}

// BENTRA's grid change, which starts from what its rotation (or LISOT) left.
const PasoHerramienta kBentraMalla{"BENTRA (cambio de malla)", {".BEO", ".RUF", ".BUF"}};
const PasoHerramienta kBentra{"BENTRA", {".BEO", ".RUF", ".BUF"}};

// True when BENTRA's grid change ran (after its rotation, when one is asked for) and succeeded;
// `aparta` the step's, for the writers of its control files.
bool EjecutaBentra(CorridaProcesado& corrida, const std::string& temporal, const std::string& destino,
                   const ApartaPaso& aparta) {
  for (const char* e : {".BEO", ".RUF", ".BUF"}) paths::KillFileIfExists(temporal + e);
  const std::string comando = Comando("BENTRA", temporal, ".BEI", ".BEO");
  if (DatosBentra.centrarGirar == corvane::config::Respuesta::Si) {
    // The rotation works in place; it leaves a pair to copy back only when it rotates the LISOT
    // result (without LISOT it rotates the temporary copy of the measurement itself). The grid
    // change of an unrotated field would look right and be wrong: it runs only after the rotation.
    if (!EscribeEntradaBentraGiro(temporal, destino, aparta)) return false;
    CopiaControl(destino, temporal, ".BEI");
    const bool sobreLisot = corvane::processing::Elegida(DatosProcesado.lisot);
    const bool girado = EjecutaHerramienta(corrida, comando, temporal, destino, ".BEO", sobreLisot ? ".RFF" : "",
                                           sobreLisot ? ".BFF" : "", {kBentraMalla});
    paths::KillFileIfExists(temporal + ".BEO");
    if (!girado) return false;
  }
  if (!EscribeEntradaBentraMalla(temporal, destino, aparta)) return false;
  CopiaControl(destino, temporal, ".BEI");
  return EjecutaHerramienta(corrida, comando, temporal, destino, ".BEO", ".RUF", ".BUF");
}

// Runs one step of a frequency (`cuerpo`: its control file, its copies, its program and the
// copy-back; true when it brought its result back). Whatever ends it without its result, its
// earlier results beside the data, and those of `siguientes` (the later steps that start from its
// result), are set aside as a tool that fails sets them aside, and the box that reports it says
// where they went: a tool that fails and a file it needs that is missing (their own boxes), a
// control file that cannot be composed or written (the writer's box, through the step's `aparta`,
// which `cuerpo` hands its writers), and whatever stops the run inside the step, such as a program
// that is not in the tools folder or cannot be started, STOP or a copy that fails (the run's last
// box, through the run's apartadosAlDetener).
bool EnPaso(CorridaProcesado& corrida, const std::string& destino, const PasoHerramienta& paso,
            const std::vector<PasoHerramienta>& siguientes, const std::function<bool(const ApartaPaso&)>& cuerpo) {
  PasoEnCurso enCurso{destino, paso, siguientes};
  const ApartaPaso aparta = [&corrida, &enCurso](bool discoLleno) {
    bool detiene = false;
    const std::string lineas =
        SinResultado(corrida, enCurso.destino, enCurso.paso, enCurso.siguientes, "", detiene, true, discoLleno);
    enCurso.detiene = enCurso.detiene || detiene;
    return lineas;
  };
  corrida.paso = &enCurso;
  struct Fin {
    CorridaProcesado& corrida;
    ~Fin() { corrida.paso = nullptr; }
  } fin{corrida};
  bool hecho = false;
  try {
    hecho = cuerpo(aparta);
  } catch (const ProcesadoDetenido&) {
    // Every box that stops the run inside a step has said what the step left; one that has not
    // still leaves nothing that looks current.
    if (!enCurso.apartado) aparta(false);
    throw;
  } catch (const corvane::VbError& e) {
    if (!enCurso.apartado) corrida.apartadosAlDetener = aparta(e.Number() == corvane::kErrDiskFull);
    throw;
  } catch (...) {
    if (!enCurso.apartado) corrida.apartadosAlDetener = aparta(false);
    throw;
  }
  if (!hecho && !enCurso.apartado) aparta(false);
  if (enCurso.detiene) throw ProcesadoDetenido{};
  return hecho;
}

// The tools of one frequency, in their order. A later tool starts from what an earlier one left at
// T: the transformations from the QUINDAL result (when a QUINDAL step runs), BENTRA from the LISOT
// result (when LISOT runs). A tool whose input the step before did not bring back is not started,
// where it would read a file that is not there: the failed step's box names it.
void EjecutaHerramientas(CorridaProcesado& corrida, const std::string& temporal, const std::string& destino,
                         double frecuencia, Situacion& situacion) {
  auto borra = [&temporal](std::initializer_list<const char*> lista) {
    for (const char* e : lista) paths::KillFileIfExists(temporal + e);
  };
  using corvane::processing::Elegida;
  const corvane::processing::DefinicionProcesado& d = DatosProcesado;
  // A definition selects TRAMUL or MOLTEP; the control file follows TRAMUL when both are set.
  const bool esferica = d.tramul || d.moltep;
  const bool tramul = d.tramul;
  const std::string esfera = tramul ? "TRAMUL" : "MOLTEP";
  const std::string entradaEsfera = tramul ? ".TRI" : ".MOI", listadoEsfera = tramul ? ".TRO" : ".MOO";
  const PasoHerramienta pasoEsfera{esfera, {listadoEsfera, ".RFF", ".BFF"}};
  const PasoHerramienta pasoKarvo{"KARVO", {".KRV", ".RFF", ".BFF"}};
  // The steps that start from the QUINDAL result.
  std::vector<PasoHerramienta> compensadas;
  if (esferica) compensadas.push_back(pasoEsfera);
  if (Elegida(d.karvo)) compensadas.push_back(pasoKarvo);
  // Whether the QUINDAL result the transformations start from is at T (no QUINDAL step: they
  // start from the measurement itself).
  bool compensada = true;
  if (Elegida(d.quindal)) {
    situacion.herramienta = "QUINDAL";
    // The compact-range QUINDAL, when it runs too, gives the result the later steps start from.
    const std::vector<PasoHerramienta> siguientes =
        Elegida(d.quindalCompacto) ? std::vector<PasoHerramienta>{} : compensadas;
    compensada = EnPaso(corrida, destino, {"QUINDAL", {".QUO", ".RCF", ".BCF"}}, siguientes, [&](const ApartaPaso& aparta) {
      borra({".QUO", ".RCF", ".BCF"});
      if (!EscribeEntradaQuindal(temporal, destino, aparta)) return false;
      CopiaControl(destino, temporal, ".QUI");
      return EjecutaHerramienta(corrida, Comando("QUINDAL", temporal, ".QUI", ".QUO"), temporal, destino, ".QUO", ".RCF",
                                ".BCF", siguientes);
    });
    Anota(situacion, "QUINDAL", compensada);
  }
  if (Elegida(d.quindalCompacto)) {
    situacion.herramienta = "quindal-voru2";
    compensada = EnPaso(corrida, destino, {"quindal-voru2", {".QUO", ".RCF", ".BCF"}}, compensadas, [&](const ApartaPaso& aparta) {
      borra({".QUO", ".RCF", ".BCF"});
      if (!EscribeEntradaQuindalCompacto(temporal, destino, aparta)) return false;
      CopiaControl(destino, temporal, ".QUI");
      return EjecutaHerramienta(corrida, Comando("quindal-voru2", temporal, ".QUI", ".QUO"), temporal, destino, ".QUO",
                                ".RCF", ".BCF", compensadas, false);
    });
    Anota(situacion, "QUINDAL COMPACTO", compensada);
  }
  if (esferica && !compensada) Anota(situacion, esfera, Paso::NoEjecutado);
  if (Elegida(d.karvo) && !compensada) Anota(situacion, "KARVO", Paso::NoEjecutado);
  if (esferica && compensada) {
    situacion.herramienta = esfera;
    const bool escrito = EnPaso(corrida, destino, pasoEsfera, {}, [&](const ApartaPaso& aparta) {
      borra({listadoEsfera.c_str(), ".RFF", ".BFF"});
      if (!EscribeEntradaTramulMoltep(temporal, destino, frecuencia, aparta)) return false;
      CopiaControl(destino, temporal, entradaEsfera);
      return EjecutaHerramienta(corrida, Comando(esfera, temporal, entradaEsfera, listadoEsfera), temporal, destino,
                                listadoEsfera, ".RFF", ".BFF");
    });
    Anota(situacion, esfera, escrito);
  }
  if (Elegida(d.karvo) && compensada) {
    situacion.herramienta = "KARVO";
    const bool escrito = EnPaso(corrida, destino, pasoKarvo, {}, [&](const ApartaPaso& aparta) {
      borra({".KRV", ".RFF", ".BFF"});
      if (!EscribeEntradaKarvo(temporal, destino, aparta)) return false;
      paths::FileCopy(destino + ".DAT", DirectorioHerramientas + "\\karvo.dat");
      paths::ChDrive(paths::DriveOf(paths::Absolute(DirectorioTemporal)));
      paths::ChDir(DirectorioTemporal);
      return EjecutaHerramienta(corrida, ArgumentoRuta(DirectorioHerramientas + "\\KARVO.exe"), temporal, destino, ".KRV",
                                ".RFF", ".BFF");
    });
    Anota(situacion, "KARVO", escrito);
  }
  if (Elegida(d.ravun)) {
    situacion.herramienta = "RAVUN";
    Anota(situacion, "RAVUN",
          EnPaso(corrida, destino, {"RAVUN", {".RAO", ".RFF", ".BFF"}}, {},
                 [&](const ApartaPaso& aparta) { return EjecutaRavun(corrida, temporal, destino, aparta); }));
  }
  // Whether the LISOT result BENTRA works on is at T (without LISOT: the measurement itself).
  bool planar = true;
  if (Elegida(d.lisot)) {
    situacion.herramienta = "LISOT";
    const std::vector<PasoHerramienta> siguientes =
        Elegida(d.bentra) ? std::vector<PasoHerramienta>{kBentra} : std::vector<PasoHerramienta>{};
    planar = EnPaso(corrida, destino, {"LISOT", {".LSO", ".RFF", ".BFF"}}, siguientes, [&](const ApartaPaso& aparta) {
      return EjecutaLisot(corrida, temporal, destino, frecuencia, siguientes, aparta);
    });
    Anota(situacion, "LISOT", planar);
  }
  if (Elegida(d.bentra) && !planar) Anota(situacion, "BENTRA", Paso::NoEjecutado);
  if (Elegida(d.bentra) && planar) {
    situacion.herramienta = "BENTRA";
    Anota(situacion, "BENTRA", EnPaso(corrida, destino, kBentra, {}, [&](const ApartaPaso& aparta) {
            return EjecutaBentra(corrida, temporal, destino, aparta);
          }));
  }
  situacion.herramienta.clear();
}

// The base of every measurement pair where the acquisition stored it, to which a frequency's code
// is added.
std::string PrefijoDestino() {
  return paths::InFolder(CarpetaMedida(corvane::MedidaDeClave(ClaveTipoMedida), NombreCliente, NombreProyecto, NombreAntena),
                         NombreFicheroDatos + "_");
}

void ParNoEncontrado(const std::string& ruta) {
  corvane::forms::MsgBox("File couldn't be copy" + text::kCrLf + text::QuoteForBox(ruta), corvane::forms::vbCritical, "ERROR");
  corvane::forms::MsgBox("EXECUTION CANCELED", corvane::forms::vbCritical, "ERROR");
}

// The frequency loop; false when a measurement pair is missing (every pair was there before the
// first tool ran: one taken away while a tool runs, the window being usable meanwhile).
bool ProcesaFrecuencias(CorridaProcesado& corrida, const IndicadorProcesado& indicador, Situacion& situacion) {
  // The pair of the definition being run.
  const std::string extCabecera = ExtensionCabeceraMedida();
  const std::string extBinario = ExtensionBinarioMedida();
  // The window stays usable while a tool runs: what the definition named is kept for the whole run.
  const std::vector<corvane::processing::FrecuenciaProcesado> frecuencias = FrecuenciasProcesado;
  const std::string prefijoTemporal = paths::InFolder(DirectorioTemporal, NombreFicheroDatos + "_");
  const std::string prefijoDestino = PrefijoDestino();
  for (const corvane::processing::FrecuenciaProcesado& f : frecuencias) {
    situacion.frecuencia = f.texto;
    situacion.informe += "Frecuencia -> " + f.texto + " GHz" + text::kCrLf;
    corvane::config::EstadoPrincipal(situacion.informe);
    // Given to the MHz, as its reader took it: its code names the measurement pair.
    const double frecuencia = f.Ghz();
    const std::string codigo = f.Codigo();
    const std::string temporal = prefijoTemporal + codigo;
    const std::string destino = prefijoDestino + codigo;
    if (!ExisteFichero(destino + extCabecera)) {
      ParNoEncontrado(destino + extCabecera);
      return false;
    }
    if (!ExisteFichero(destino + extBinario)) {
      ParNoEncontrado(destino + extBinario);
      return false;
    }
    CopiaCabeceraOrganizacion(destino, temporal, extCabecera, extBinario);
    paths::FileCopy(destino + extBinario, temporal + extBinario);
    indicador.muestra("Procesando Datos");
    // Every result beside the data at this frequency is an earlier one until a step brings its own.
    corrida.puestos.clear();
    EjecutaHerramientas(corrida, temporal, destino, frecuencia, situacion);
    indicador.oculta();
  }
  return true;
}

}  // namespace

namespace {

// The checks the processing window runs when it opens the definition, in its order, with the same
// boxes and the same verdict: the excitation of a QUINDAL step (of a type the compensation takes),
// processing's rules of the frequencies and tools against the acquisition (ProcesoAdmitido) and,
// when they hold, the measurement pairs where the acquisition stored them (ParesPresentes), and the
// values of each tool the rules let through (a tool the window would be shown again for: its values
// refused, a file it names missing). Every check is made and shows its boxes; the definition runs
// when none refuses it. Those boxes say why, as the window says it: the run adds none of its own.
bool ProcesoEjecutable(const corvane::acqdef::DefinicionAdquisicion& adquisicion) {
  using namespace corvane::processing;
  const std::string& ruta = DatosProcesado.adquisicion.str();
  const double semiAngulo = corvane::TipoMedidaActual() != corvane::TipoMedida::CLB ? SemiAnguloApertura(ruta) : 0;
  const ContextoComprobacion c{ruta, GradosEnCaja(semiAngulo)};
  bool ejecutable = true;
  // A compensation the type does not take is refused by its rule, and its excitation is not asked for.
  auto excitacion = [&](bool elegida, HerramientaProcesado h) {
    if (elegida && Toma(h, adquisicion.tipo) && !ExcitacionDisponible("Please select one of the list")) ejecutable = false;
  };
  excitacion(Elegida(DatosProcesado.quindal), HerramientaProcesado::Quindal);
  excitacion(Elegida(DatosProcesado.quindalCompacto), HerramientaProcesado::QuindalCompacto);
  const SeleccionProcesado seleccion = SeleccionActual();
  std::vector<HerramientaProcesado> rechazadas;
  if (!ProcesoAdmitido(seleccion, adquisicion, ruta, &rechazadas)) ejecutable = false;
  else if (!ParesPresentes(seleccion.frecuencias, adquisicion)) ejecutable = false;
  if (!HerramientasIncorrectas(seleccion, c, rechazadas).empty()) ejecutable = false;
  return ejecutable;
}

}  // namespace

bool EjecutaProcesado(CorridaProcesado& corrida, const std::string& ficheroProcesado, const IndicadorProcesado& indicador) {
  using text::kCrLf;
  using corvane::forms::MsgBox;
  // The window stays usable while a tool runs: a second run would share the temporary folder.
  if (corrida.enCurso) return false;
  corrida.enCurso = true;
  struct Fin {
    CorridaProcesado& corrida;
    ~Fin() { corrida.enCurso = false; }
  } fin{corrida};

  Situacion situacion;
  corrida.puestos.clear();
  corrida.paso = nullptr;
  corrida.apartadosAlDetener.clear();
  situacion.informe = "PROCESANDO DATOS..." + kCrLf;
  corvane::config::EstadoPrincipal(situacion.informe);
  bool hecho = false;
  // Whether the tools were reached: the definition and its checks passed.
  bool iniciado = false;
  bool detenido = false;
  bool cancelado = false;  // by STOP, which said "PROCESO CANCELADO"
  std::string fallo;
  // A definition refused before the tools are reached has said why in its box; the status box says
  // that nothing ran.
  struct Refusada {
    const Situacion& situacion;
    const bool& iniciado;
    bool dicho = false;
    ~Refusada() {
      if (!iniciado && !dicho) corvane::config::EstadoPrincipal(situacion.informe + TextoFinal(situacion, false, false, false));
    }
  } refusada{situacion, iniciado};
  try {
    if (!LeeFicheroProcesado(ficheroProcesado)) return false;
    // The box the processing window gives the same file.
    if (DatosProcesado.adquisicion.empty()) {
      MsgBox(corvane::processing::kSinAdquisicion, corvane::forms::vbExclamation | corvane::forms::vbOKOnly,
             "AVISO PROCESADO DE DATOS");
      return false;
    }
    // Tools that would overwrite each other's results (a file written by hand) run none of them.
    if (!corvane::processing::HerramientasCompatibles(ficheroProcesado)) return false;
    // The acquisition definition gets processing's verdict (the definition's own rules, not the
    // range's): one refused has had its one box, and nothing runs; one taken has had the warning of
    // what its reader passed over.
    corvane::acqdef::DefinicionAdquisicion adquisicion;
    if (!corvane::processing::AnalizaAdquisicionProcesado(DatosProcesado.adquisicion.str(), true, &adquisicion)) return false;
    // Both spherical blocks: TRAMUL is kept, as the window keeps it.
    if (DatosProcesado.tramul && DatosProcesado.moltep) {
      MsgBox("The definition holds a TRAMUL and a MOLTEP block." + kCrLf + "TRAMUL is kept; MOLTEP is left out.",
             corvane::forms::vbExclamation | corvane::forms::vbOKOnly, "DATA PROCESSING WARNING");
      DatosProcesado.moltep = false;
    }
    if (FrecuenciasProcesado.empty()) {
      MsgBox("The data processing file has no frequency to process." + kCrLf + text::QuoteForBox(ficheroProcesado), corvane::forms::vbCritical,
             "EXECUTION STOPPED");
      return false;
    }
    if (!ProcesoEjecutable(adquisicion)) return false;
    iniciado = true;
    hecho = ProcesaFrecuencias(corrida, indicador, situacion);
  } catch (const ProcesadoDetenido&) {
    // Its box has said why.
    detenido = true;
  } catch (const corvane::VbError& e) {
    fallo = e.Description();
    cancelado = e.Number() == corvane::kErrUserInterrupt;
  } catch (const std::exception&) {
    // A fault of the program itself (a library's exception, memory that ran out): what the
    // library says of it ("basic_string::substr: ...") tells the operator nothing.
    fallo = "A fault inside corvane stopped the run.";
  }
  indicador.oculta();
  if (!fallo.empty()) hecho = false;
  const bool sinPar = iniciado && !hecho && !detenido && fallo.empty();
  corvane::config::EstadoPrincipal(situacion.informe + (cancelado ? "PROCESO CANCELADO: " : "") +
                                   TextoFinal(situacion, iniciado, hecho, sinPar));
  refusada.dicho = true;
  if (!fallo.empty()) {
    std::string texto = "RUN DATA PROCESSING se ha detenido.";
    if (!situacion.herramienta.empty()) texto += kCrLf + "Herramienta: " + situacion.herramienta;
    if (!situacion.frecuencia.empty()) texto += kCrLf + "Frecuencia: " + text::QuoteForBox(situacion.frecuencia) + " GHz";
    // Where the earlier results of the step it stopped in went.
    MsgBox(texto + kCrLf + fallo + corrida.apartadosAlDetener, corvane::forms::vbCritical, "ERROR PROCESADO");
  }
  Limpia();
  return hecho;
}

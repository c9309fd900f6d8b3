#include "acquisition/VeskConfiguracion.h"

#include <optional>
#include <string>
#include <vector>

#include "acqdef/ProcVesk.h"
#include "acqdef/ReglasVesk.h"
#include "acqdef/VeredictoDefinicion.h"
#include "acquisition/VeskDuenoTraza.h"
#include "acquisition/VeskG_datos.h"
#include "acquisition/VeskInicializa.h"
#include "acquisition/VeskInstalacion.h"
#include "acquisition/VeskVariablesCom.h"
#include "config/Configuracion.h"
#include "config/FicheroConfig.h"
#include "config/LectoresConfig.h"
#include "platform/error/vberror.h"
#include "platform/forms/msgbox.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"
#include "base/Procedimientos.h"

namespace text = corvane::text;
namespace paths = corvane::paths;

namespace {

const std::string kNoEmpezada = "The acquisition has not been started.";

// What RUN checks a definition by once the chain has read it, as Load checks it: the one reader's
// reading of the definition, and what the limits and the equipment files gave the rules.
struct Revision {
  corvane::acqdef::LecturaDefinicion lectura;
  corvane::acqdef::EntornoDefinicion entorno;
};
Revision g_revision;

// A fault of the chain, carried to LeeFicheroInstalacion's one box.
struct FalloCadena {
  std::string motivo;
};
// A configuration file the chain refused after its own box (the one a start-up load shows).
struct CadenaRechazada {};
// A definition the one reader refuses: the box Load gives it, not the chain's.
struct DefinicionRechazada {};

// The run state's definition from the one reader's typed definition. A value the definition lacks
// leaves its field empty or 0 (the definition's rules refuse such a definition before anything runs).
// The run's record takes the definition, and moves its rows first as the definition gives them.
void PublicaDefinicion(const corvane::acqdef::DefinicionAdquisicion& d) {
  using corvane::acquisition::FilaEnCursoDe;
  corvane::acquisition::Corrida& corrida = corvane::acquisition::CorridaEnCurso();
  corrida.entrada.definicion = d;
  NombreProcesoAdq = d.proceso;
  DirectorioAdq = d.directorio.value_or("");
  PrefijoDatos = d.Prefijo();
  TipoSonda = d.sonda;
  Polarizacion = d.polarizacion;
  CalSetAdq = d.calSet;
  ModoFrecuencia = d.modo;
  NumeroFrecuencias = static_cast<std::int16_t>(d.frecuencias.size());
  FrecuenciasMedida.assign(1, corvane::config::FrecuenciaMHz{});
  FrecuenciasMedida.insert(FrecuenciasMedida.end(), d.frecuencias.begin(), d.frecuencias.end());
  PotenciaAdq = d.potencia;
  AnchoBandaFI = d.promedios;
  TipoMedidaAdq = d.tipo;
  corrida.progreso.salto = FilaEnCursoDe(d.salto, corrida.progreso.salto);
  corrida.progreso.barrido = FilaEnCursoDe(d.barrido, corrida.progreso.barrido);
  RadioABPAdq = d.radio;
  NumModosAdq = d.numModos;
  DistanciaAdq = d.distancia;
  SoftwareAdq = d.software;
}

// The definition, read by the one reader of a definition as Load reads it: a definition it refuses
// is refused here with Load's box; what it passes over is noted, and shown once the chain is read.
void LeeParametrosAdquisicion() {
  AnadeTextoVesk("LEYENDO FICHERO DE PARAMETROS DE ADQUISICION..." + text::kCrLf);
  FicheroEnLectura = RutaParametros;
  g_revision.lectura = corvane::acqdef::LeeDefinicion(RutaParametros);
  // The record of a trace holds the definition as this run read it.
  AnotaFicheroLeido(RutaParametros, HuellaDefinicion(g_revision.lectura.definicion));
  if (g_revision.lectura.Rechazada()) throw DefinicionRechazada{};
  corvane::acqdef::SoftwarePorDefecto(g_revision.lectura.definicion);
  PublicaDefinicion(g_revision.lectura.definicion);
  AnadeTextoVesk("LEÍDO EL FICHERO DE PARAMETROS DE ADQUISICIÓN" + text::kCrLf + "FIN DE LECTURA DE FICHEROS");
}

// The equipment the chain read: what its limits are checked against, and what the definition's
// rules take of it.
corvane::config::EquipoParaLimites g_equipoCadena;
corvane::config::ValoresEquipos g_equiposCadena;

// The chain reads the equipment, path and limits files with the one reader of each kind and
// judges them with the checks start-up makes: what a start-up load passes over, the chain passes
// over with the same box; what it refuses, the chain refuses with the box start-up shows first
// (the reader's, the first check's, or the one the forced editor opens with). The run state then
// holds the values as their readers typed them.
void LeeLimitesAdquisicion() {
  namespace config = corvane::config;
  AnadeTextoVesk("LEYENDO FICHERO DE LÍMITES..." + text::kCrLf);
  FicheroEnLectura = RutaLimites;
  const config::Lectura<config::ValoresLimites> lectura = config::LeeLimites(RutaLimites);
  // The record of a trace holds the limits as this run read them.
  AnotaFicheroLeido(RutaLimites, HuellaLimites(lectura.valores));
  if (!lectura.tomado) throw CadenaRechazada{};
  config::ValoresLimites l = lectura.valores;
  if (!config::MuestraPrimerFallo(config::JuzgaLimites(l, g_equipoCadena))) throw CadenaRechazada{};
  LimitesAdq = l;
  ModeloAnalizador = l.analizador;
  TipoPosicionador = l.posicionador;
  // What a definition is checked against, taken from the limits and the equipment as the
  // definition window takes them, with the controllers in use, which the drives are set up with.
  g_revision.entorno = corvane::acqdef::EntornoDefinicion::De(l, g_equiposCadena, ControladoresActuales);
  AnadeTextoVesk("LEÍDO EL FICHERO DE LÍMITES" + text::kCrLf);
  LeeParametrosAdquisicion();
}

void LeeDirectorAdquisicion() {
  namespace config = corvane::config;
  AnadeTextoVesk("LEYENDO FICHERO DE DIRECTORIOS..." + text::kCrLf);
  FicheroEnLectura = RutaDirector;
  const config::Lectura<config::CarpetasRaiz> lectura = config::LeeDirector(RutaDirector);
  if (!lectura.tomado || !config::MuestraPrimerFallo(config::JuzgaDirector(lectura.valores))) throw CadenaRechazada{};
  CalibracionesAdquisicion = lectura.valores.calibraciones;
  ClientesAdquisicion = lectura.valores.clientes;
  AnadeTextoVesk("LEÍDO EL FICHERO DE DIRECTORIOS" + text::kCrLf);
  LeeLimitesAdquisicion();
}

void LeeEquiposAdquisicion() {
  namespace config = corvane::config;
  AnadeTextoVesk("LEYENDO EL FICHERO DE EQUIPOS..." + text::kCrLf);
  FicheroEnLectura = RutaEquipos;
  const config::Lectura<config::ValoresEquipos> lectura = config::LeeEquipos(RutaEquipos);
  if (!lectura.tomado || !config::MuestraPrimerFallo(config::JuzgaEquipos(lectura.valores))) throw CadenaRechazada{};
  const config::ValoresEquipos& e = lectura.valores;
  g_equiposCadena = e;
  g_equipoCadena = config::EquipoDe(e);
  auto direccion = [&e](std::size_t d) { return static_cast<int>(e.direcciones[d].valor); };
  DireccionAnalizador = direccion(0);
  DireccionFuente = e.direcciones[1];
  DireccionControlador = direccion(4);
  AnadeTextoVesk("LEÍDO EL FICHERO DE EQUIPOS" + text::kCrLf);
  LeeDirectorAdquisicion();
}

void LeeInstalacion() {
  PonTextoVesk("LEYENDO EL FICHERO DE INSTALACIÓN..." + text::kCrLf);
  FicheroEnLectura = paths::InFolder(DirectorioInstalacion, "VESK.FID");
  corvane::acquisition::Instalacion i;
  if (std::string fallo = corvane::acquisition::LeeValoresInstalacion(FicheroEnLectura, i); !fallo.empty())
    throw FalloCadena{fallo};
  RutaEquipos = i.equipos;
  RutaDirector = i.director;
  RutaLimites = i.limites;
  RutaParametros = i.vesk;
  AnadeTextoVesk("LEÍDO EL FICHERO DE INSTALACIÓN" + text::kCrLf);
  LeeEquiposAdquisicion();
}

// The names the run places and names its files by, refused as Load refuses them: the definition
// is read again here, and may have been changed on disc since Load (a folder that leaves the
// clients root, a quote, a control character, a device name, a prefix with a separator, a folder
// too long for the headers). One box, Load's, and no run.
bool CompruebaNombres() {
  const std::vector<std::string> fallos =
      g_revision.lectura.FallosNombres(text::Trim(ClientesAdquisicion), text::Trim(CalibracionesAdquisicion));
  if (fallos.empty()) return true;
  corvane::acqdef::AvisaDefinicionDanada(fallos);
  return false;
}

// The definition checked by its rules (acqdef::ReglasDefinicion) as the definition window's OK
// checks them, against the limits and the equipment the chain has just read: what the run sends
// to the instruments and the axes, what the range takes, what the run keeps and what a
// multifrequency run needs. A definition changed on disc since Load is
// refused with the box OK would give it, before any axis gets a target and before any file is
// written. This is the one verdict processing gives the same file (acqdef::JuzgaDefinicion): a
// definition refused gets one box, which names what the reader passed over; one taken, the box
// Load gives it as its window opens: the limits file it names that cannot be used (the run
// measures with the limits in use, as the window takes them) and the entries passed over.
bool CompruebaValores() {
  using namespace corvane::acqdef;
  VeredictoDefinicion v = JuzgaDefinicion(g_revision.lectura, g_revision.entorno, text::Trim(ClientesAdquisicion),
                                          text::Trim(CalibracionesAdquisicion));
  if (!MuestraVeredicto(v, true, LimitesNoDisponibles(g_revision.lectura.definicion.limites))) return false;
  // The run carries out the very plan the rules judged.
  PlanCorrida = std::move(v.plan);
  return true;
}

void Rechaza(const std::string& motivo, const std::string& titulo = TituloAplicacion) {
  corvane::forms::MsgBox(motivo + text::kCrLf + kNoEmpezada, corvane::forms::vbCritical, titulo);
}

// The definition window checks a definition against the limits file the definition names: opening
// it makes that file the limits in use, and its OK checks the values against them and saves that
// name. RUN measures with the limits in use. A definition that names another file than those (its
// LIMITES line changed on disc since, or other limits loaded since) was never checked against the
// limits it would run with: it is refused, before anything moves. One that names no file that is
// there, or one that cannot be used, is opened on the limits in use, and runs with them, with the
// box the window gives it (CompruebaValores).
bool CompruebaLimitesDefinicion() {
  const std::string& nombrados = g_revision.lectura.definicion.limites;
  if (nombrados.empty() || !ExisteFichero(nombrados) || MismaRuta(nombrados, RutaLimites)) return true;
  using text::kCrLf;
  Rechaza("The definition names the limits file" + kCrLf + text::QuoteForBox(nombrados) + kCrLf +
              "while the limits in use are" + kCrLf + text::QuoteForBox(RutaLimites) + "." + kCrLf +
              "Its values are checked against the limits it names, and a run measures with the limits in use: please "
              "load the definition again (its window makes the limits it names the limits in use and checks them).",
          "ERROR VESK");
  return false;
}

bool CreaCarpeta(const std::string& carpeta) {
  if (paths::FolderExists(carpeta)) return true;
  CreaRutaCompleta(carpeta);
  if (paths::FolderExists(carpeta)) return true;
  Rechaza("The folder " + text::QuoteForBox(carpeta) + " does not exist and cannot be created.");
  return false;
}

}  // namespace

bool LeeFicheroInstalacion() {
  try {
    LeeInstalacion();
    return true;
  } catch (const CadenaRechazada&) {
  } catch (const DefinicionRechazada&) {
    corvane::acqdef::MuestraRechazo(g_revision.lectura, std::string(corvane::acqdef::kCabeceraAnalisis));
  } catch (const FalloCadena& fallo) {
    Rechaza("An error has ocurred opening the file " + text::QuoteForBox(FicheroEnLectura) + text::kCrLf + fallo.motivo);
  } catch (const corvane::VbError& e) {
    Rechaza("An error has ocurred opening the file " + text::QuoteForBox(FicheroEnLectura) + text::kCrLf + e.Description());
  }
  return false;
}

bool CargaConfiguracionAdquisicion() {
  if (!LeeFicheroInstalacion() || !CompruebaNombres() || !CompruebaLimitesDefinicion() || !CompruebaValores())
    return false;
  // The rules hold every count to what a measurement file holds (1 to 9999 points and steps).
  CalculaPuntosMedida();
  if (!CreaCarpeta(CarpetaFichero(FicheroTraza))) return false;
  if (TipoMedidaAdq != corvane::acqdef::ClaseMedida::CPCal) {
    if (!CreaCarpeta(paths::InFolder(text::Trim(ClientesAdquisicion), DirectorioAdq))) return false;
    DimensionaMuestrasAdquisicion();
  } else {
    // The probe folder and its CPE, CPP and CPC folders, as the definition window makes them.
    const std::string sonda = paths::InFolder(text::Trim(CalibracionesAdquisicion), DirectorioAdq);
    for (const char* sub : {"CPE", "CPP", "CPC"})
      if (!CreaCarpeta(paths::InFolder(sonda, sub))) return false;
  }
  return true;
}

bool ConfiguraAdquisicion() {
  if (RecuperandoAdquisicion) {
    TiempoBarrido = 1080;
    return true;
  }
  if (CargaConfiguracionAdquisicion()) return true;
  TerminaAdquisicion();
  return false;
}

void TerminaAdquisicion() {
  RecuperandoAdquisicion = false;
  PasoInicial = 1;
  TrazaConFrecuencia = false;
  ContrapolarPendiente = false;
  MedidaTerminada = false;
  DosFunciones = false;
}

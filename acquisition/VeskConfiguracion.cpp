#include "acquisition/VeskConfiguracion.h"

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "acqdef/ProcVesk.h"
#include "acqdef/ReglasVesk.h"
#include "acqdef/RevisionRango.h"
#include "acquisition/VeskAnalizador.h"
#include "acquisition/VeskCalibraSonda.h"
#include "acquisition/VeskDuenoTraza.h"
#include "acquisition/VeskG_datos.h"
#include "acquisition/VeskInicializa.h"
#include "acquisition/VeskInstalacion.h"
#include "acquisition/VeskVariablesCom.h"
#include "config/FicheroConfig.h"
#include "config/LectoresConfig.h"
#include "platform/error/vberror.h"
#include "platform/forms/msgbox.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"
#include "base/Procedimientos.h"
#include "base/VeskFunciones.h"

namespace text = corvane::text;
namespace paths = corvane::paths;

namespace {

const std::string kNoEmpezada = "The acquisition has not been started.";

// What RUN checks a definition by once the chain has read it, as Load checks it: the one reader's
// reading of the definition, the limits and the equipment's axes the files gave.
struct Revision {
  corvane::acqdef::LecturaDefinicion lectura;
  corvane::acqdef::LimitesDefinicion limites;
  corvane::acqdef::EjesEquipo ejes{};
  corvane::acqdef::EntornoPosicionador posicionador;  // the positioner and its axes, as the limits give them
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
void PublicaDefinicion(const corvane::acqdef::DefinicionAdquisicion& d) {
  using corvane::acqdef::ClaseEje;
  using corvane::acqdef::FilaDefinicion;
  // A row as its line gives it; its controller axis is its slot's, and a row of no axis keeps the
  // one it had.
  auto fila = [](const FilaDefinicion& f, const FilaAdquisicion& antes) {
    return FilaAdquisicion{
        .eje = f.eje,
        .inicio = f.Inicio(),
        .fin = f.Fin(),
        .incremento = f.Incremento(),
        .velPos = f.VelPosicion(),
        .velBarrido = f.VelBarrido(),
        .tipo = f.tipo,
        .programador = f.eje != ClaseEje::Ninguno
                           ? ProgramadorAdq[static_cast<std::size_t>(corvane::acqdef::Ranura(f.eje))]
                           : antes.programador};
  };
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
  SaltoAdq = fila(d.salto, SaltoAdq);
  BarridoAdq = fila(d.barrido, BarridoAdq);
  // A probe calibration's theta cut (BARR_THETA) and phi steps (BARR_PHI).
  BarridoTheta = fila(d.salto, BarridoTheta);
  BarridoPhi = fila(d.barrido, BarridoPhi);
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

// The equipment the chain read: what its limits are checked against.
corvane::config::EquipoParaLimites g_equipoCadena;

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
  for (std::size_t k = 0; k < 6; ++k) {
    ProgramadorAdq[k] = static_cast<int>(l.programador[k].valor);
    VelMaxAdq[k] = l.velMax[k].valor;
    ToleranciaAdq[k] = l.tolerancia[k].valor;
    PtoReposoAdq[k] = l.ptoReposo[k].valor;
    LimitarAdq[k] = l.limitar[k] == config::Respuesta::Si;
    LimIdaAdq[k] = l.limIda[k].valor;
    LimRetAdq[k] = l.limRet[k].valor;
    LimFrecAdq[k] = l.frec[k].valor;
    LimPotAdq[k] = l.pot[k].valor;
  }
  ModeloAnalizador = l.analizador;
  TipoPosicionador = l.posicionador;
  MargenFrecMin = l.frecMin.valor;
  MargenFrecMax = l.frecMax.valor;
  TestSetRef = l.testSet[0];
  TestSetPrin = l.testSet[1];
  TestSetSec = l.testSet[2];
  ModoArmonico = l.armonico;
  FactorMultiplicacion = l.factorMultip;
  Subarmonico = static_cast<long>(l.subArmonico.valor);
  // The limits a definition's values are checked by, as the definition window takes them.
  corvane::acqdef::LimitesDefinicion& lim = g_revision.limites;
  lim.frecMin = l.frecMin.texto;
  lim.frecMax = l.frecMax.texto;
  for (std::size_t k = 0; k < 6; ++k) {
    lim.frec[k] = l.frec[k].texto;
    lim.pot[k] = l.pot[k].texto;
    lim.limitado[k] = LimitarAdq[k];
    lim.ida[k] = l.limIda[k].texto;
    lim.ret[k] = l.limRet[k].texto;
  }
  g_revision.posicionador = corvane::acqdef::EntornoPosicionador::De(l);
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
  // The axes each measurement system uses: the ones a definition may name.
  for (std::size_t k = 0; k < 24; ++k) g_revision.ejes[k] = e.ejes[k] == config::Respuesta::Si ? 1 : 0;
  g_equipoCadena = config::EquipoDe(e);
  auto direccion = [&e](std::size_t d) { return static_cast<int>(e.direcciones[d].valor); };
  DireccionAnalizador = direccion(0);
  DireccionFuente = e.direcciones[1];
  DireccionTestSet = direccion(2);
  DireccionConmutador = direccion(3);
  DireccionControlador = direccion(4);
  DireccionOsciladorLocal = direccion(5);
  AnadeTextoVesk("LEÍDO EL FICHERO DE EQUIPOS" + text::kCrLf);
  LeeDirectorAdquisicion();
}

void LeeInstalacion() {
  PonTextoVesk("LEYENDO EL FICHERO DE INSTALACIÓN..." + text::kCrLf);
  FicheroEnLectura = DirectorioInstalacion + "\\" + "VESK" + ".FID";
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

// The values the run sends to the instruments and the axes, checked by the definition's rules
// (acqdef::ReglasDefinicion) as the definition window's OK checks them, against the limits, the
// equipment and the analyzer the chain has just read: a definition changed on disc since Load is
// refused with the box OK would give it, before any axis gets a target and before any file is
// written. What the reader passed over is shown first, as Load shows it.
bool CompruebaValores() {
  using namespace corvane::acqdef;
  MuestraPasadas(g_revision.lectura);
  const EntornoDefinicion entorno{g_revision.limites, g_revision.ejes, ModeloAnalizador, g_revision.posicionador};
  const std::optional<FallaDefinicion> fallo = PrimeraFalla(g_revision.lectura.definicion, entorno);
  if (!fallo) return true;
  Muestra(fallo->aviso);
  return false;
}

void Rechaza(const std::string& motivo, const std::string& titulo = TituloAplicacion) {
  corvane::forms::MsgBox(motivo + text::kCrLf + kNoEmpezada, corvane::forms::vbCritical, titulo);
}

// The definition window checks a definition against the limits file the definition names: opening
// it makes that file the limits in use, and its OK checks the values against them and saves that
// name. RUN measures with the limits in use. A definition that names another file than those (its
// LIMITES line changed on disc since, or other limits loaded since) was never checked against the
// limits it would run with: it is refused, before anything moves. One that names no file that is
// there is opened on the limits in use, and runs with them.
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

// A multifrequency run whose samples the analyzer cannot hand over would sweep to its end and
// then find, writing its first pair, that nothing was kept: refused here, before anything moves.
bool CompruebaMultifrecuencia() {
  if (!ModoMultifrecuencia()) return true;
  using corvane::config::Analizador;
  using corvane::config::Controlador;
  const bool hp = ModeloAnalizador == Analizador::HP8510 || ModeloAnalizador == Analizador::HP8530;
  // A CAN axis sweeps without stopping and its samples are read at the end from the sweeps the
  // analyzer stored meanwhile; the 8510 and 8530 store none, they are read at each point a GPIB
  // controller reports.
  if (hp && TipoPosicionador != Controlador::ORBIT && TipoPosicionador != Controlador::JAR) {
    Rechaza("A multifrequency run on the " + corvane::config::NombreAnalizador(ModeloAnalizador) +
                " analyzer cannot be measured with the LENZE drives (CAN): the analyzer stores no sweeps to be read "
                "at the end of a sweep of a CAN axis, so no sample of the run would be kept." + text::kCrLf +
                "Please sweep with a GPIB positioner controller (ORBIT or JAR), or measure with the ZVA or PNA "
                "analyzer.",
            "MULTIFREQUENCY");
    return false;
  }
  if (ModeloAnalizador != Analizador::HP8510) return true;
  // The 8510 sends its whole trace at each point and the run keeps its first NumeroFrecuencias
  // values: the trace of every sweep of the run must hold them. A calibration also sweeps its
  // conical cut. A count beyond 801 has a refusal of its own.
  std::vector<int> barridos = {PuntosBarrido};
  if (TipoMedidaAdq == corvane::acqdef::ClaseMedida::CPCal)
    barridos.push_back(PuntosCorteConico(BarridoPhi.inicio.valor, BarridoPhi.fin.valor, BarridoPhi.incremento.valor));
  for (int puntos : barridos) {
    const int traza = PuntosTraza8510(puntos);
    if (traza == 0 || NumeroFrecuenciasAdq() <= traza) continue;
    Rechaza("In a multifrequency run the 8510 analyzer sends a trace of " + std::to_string(traza) +
                " values at each point (the first of its point counts that holds the " + std::to_string(puntos) +
                " points of a sweep): it cannot hold the " + std::to_string(NumeroFrecuenciasAdq()) +
                " frequencies of the definition." + text::kCrLf + "Please measure at most " + std::to_string(traza) +
                " frequencies, or measure with the 8530, ZVA or PNA analyzer.",
            "MULTIFREQUENCY");
    return false;
  }
  return true;
}

// What a definition must fulfil to be measured and stored; false after its box.
bool CompruebaDefinicion() {
  using corvane::acqdef::ClaseMedida;
  const bool calibracion = TipoMedidaAdq == ClaseMedida::CPCal;
  if (!calibracion) {
    if (!EjeBarridoConMuestras(BarridoAdq.eje)) {
      Rechaza("The sweep axis " + std::string(NombreEje(BarridoAdq.eje)) +
              " has no sample store: a definition that sweeps it cannot be measured. Sweep AZIM, ROLL, ELEV, EJEX or "
              "EJEY.");
      return false;
    }
    if (Polarizacion == corvane::acqdef::ClasePolarizacion::CX && TipoMedidaAdq != ClaseMedida::CLB) {
      Rechaza("The polarisation C/X (co-polar and cross-polar) is measured only in far-field line sweeps (CLB).");
      return false;
    }
  }
  if (calibracion && !CompruebaCalibracion()) return false;
  // Each header holds the scan's start and end in a field of 11 characters (12 with a sign): a
  // longer text would push the columns its readers take.
  if (!calibracion) {
    for (auto [clave, que, valor] : {std::tuple{"SALTO", "start", &SaltoAdq.inicio}, std::tuple{"SALTO", "end", &SaltoAdq.fin},
                                     std::tuple{"BARRIDO", "start", &BarridoAdq.inicio},
                                     std::tuple{"BARRIDO", "end", &BarridoAdq.fin}}) {
      const std::string& texto = valor->texto;
      if (FormateaCampoNumerico(texto).size() <= (texto.rfind('-', 0) == 0 ? 12u : 11u)) continue;
      Rechaza("The " + std::string(que) + " " + texto + " of " + clave +
              " does not fit the 11 characters (12 with its sign) of a measurement header's value field.");
      return false;
    }
  }
  // The counts must fit the measurement files' four-digit count fields.
  if (PuntosBarrido < 1 || PuntosBarrido > 9999 || NumeroBarridos < 1 || NumeroBarridos > 9999) {
    Rechaza("The definition gives " + std::to_string(PuntosBarrido) + " points per sweep and " +
            std::to_string(NumeroBarridos) + " steps: each must be between 1 and 9999.");
    return false;
  }
  std::uint64_t muestras = std::uint64_t(PuntosBarrido) * std::uint64_t(NumeroBarridos) *
                           std::uint64_t(NumeroFrecuenciasAdq()) * std::uint64_t(NumeroPolarizaciones());
  if (muestras > kMaximoMuestras) {
    Rechaza("The definition needs " + std::to_string(muestras) + " samples in memory, more than the " +
            std::to_string(kMaximoMuestras) + " an acquisition can hold.");
    return false;
  }
  return CompruebaMultifrecuencia();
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
  try {
    CalculaPuntosMedida();
  } catch (const corvane::VbError&) {
    // Only a count beyond the runtime's Integer fails here.
    Rechaza("The sweep or the steps give more than 32767 points: each must be between 1 and 9999.");
    return false;
  }
  if (!CompruebaDefinicion()) return false;
  if (!CreaCarpeta(CarpetaFichero(FicheroTraza))) return false;
  if (TipoMedidaAdq != corvane::acqdef::ClaseMedida::CPCal) {
    if (!CreaCarpeta(text::Trim(ClientesAdquisicion) + "\\" + DirectorioAdq)) return false;
    DimensionaMuestrasAdquisicion();
  } else {
    // The probe folder and its CPE, CPP and CPC folders, as the definition window makes them.
    const std::string sonda = text::Trim(CalibracionesAdquisicion) + "\\" + DirectorioAdq;
    for (const char* sub : {"CPE", "CPP", "CPC"})
      if (!CreaCarpeta(sonda + "\\" + sub)) return false;
  }
  return true;
}

bool ConfiguraAdquisicion() {
  if (RecuperandoAdquisicion) {
    TiempoBarrido = "1080";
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

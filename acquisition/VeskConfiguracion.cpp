#include "acquisition/VeskConfiguracion.h"

#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "acqdef/ProcVesk.h"
#include "acqdef/ReglasVesk.h"
#include "acquisition/VeskAnalizador.h"
#include "acquisition/VeskCalibraSonda.h"
#include "acquisition/VeskG_datos.h"
#include "acquisition/VeskInicializa.h"
#include "acquisition/VeskVariablesCom.h"
#include "config/FicheroConfig.h"
#include "platform/error/vberror.h"
#include "platform/forms/msgbox.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "shell/Funciones.h"
#include "shell/Procedimientos.h"
#include "shell/VeskFunciones.h"

namespace text = corvane::text;
namespace paths = corvane::paths;
using corvane::VbError;
using namespace corvane::acqdef;

namespace {

using corvane::text::kCrLf;
const std::string kNoEmpezada = "The acquisition has not been started.";

// Widths of the chain's path fields: a longer path is refused, never cut.
constexpr std::size_t kAnchoRuta = kAnchoRutaFichero;
constexpr std::size_t kAnchoCarpeta = 100;

// What RUN checks a definition by once the chain has read it, as Load checks it: the definition
// as the definition window would show it, the limits and the equipment's axes the files gave.
struct Revision {
  corvane::acqdef::Datos datos;
  std::vector<std::string> frecuencias;
  corvane::acqdef::LimitesDefinicion limites;
  corvane::acqdef::EjesEquipo ejes{};
};
Revision g_revision;

// A fault of the chain, carried to LeeFicheroInstalacion's one box.
struct FalloCadena {
  std::string motivo;
};

bool EsNumero(const std::string& t) {
  double v = 0;
  return t.size() <= text::kNumberTextMax && !FiltraNumero(t).empty() && corvane::config::ValorNumericoCompleto(t, v);
}

bool EsEntero(const std::string& t) { return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos; }

// Words 1..n of the line after its keyword (missing ones empty).
std::vector<std::string> Palabras(const std::string& linea, std::size_t n) {
  std::vector<std::string> v(n + 1);
  SeparaValores(linea, v);
  return v;
}

// One file of the chain, line by line, with its own "FIN" bookkeeping.
class FicheroCadena {
 public:
  explicit FicheroCadena(const std::string& ruta) : ruta_(ruta) {
    FicheroEnLectura = ruta;
    if (text::Trim(ruta).empty()) throw FalloCadena{"No file is named for this step of the chain."};
    if (ruta.size() > kAnchoRuta) throw FalloCadena{"The path is longer than 200 characters."};
    try {
      lineas_ = paths::ReadLines(ruta);
    } catch (const VbError& e) {
      throw FalloCadena{e.Description()};
    }
    if (lineas_.empty()) throw FalloCadena{"The file is empty."};
  }
  bool Siguiente() {
    if (n_ >= lineas_.size()) return false;
    LineaFichero = lineas_[n_++];
    return true;
  }
  std::size_t Linea() const { return n_; }
  [[noreturn]] void Falla(const std::string& clave, const std::string& que) const {
    throw FalloCadena{"Line " + std::to_string(n_) + " (" + clave + "): " + que};
  }
  // The frequency list of the count line just read, as every reader of such a list reads it.
  std::vector<std::string> Frecuencias(const std::string& clave, long declaradas) {
    struct Fuente : corvane::config::FuenteLineas {
      FicheroCadena& f;
      explicit Fuente(FicheroCadena& fichero) : f(fichero) {}
      bool Mira(std::string& linea) override {
        if (f.n_ >= f.lineas_.size()) return false;
        linea = f.lineas_[f.n_];
        return true;
      }
      void Toma() override { LineaFichero = f.lineas_[f.n_++]; }
      std::size_t Linea() const override { return f.n_; }
    } fuente(*this);
    const std::size_t lineaCuenta = n_;
    std::vector<std::string> frecuencias;
    const corvane::config::ListaDeclarada l = corvane::config::LeeListaFrecuencias(fuente, declaradas, frecuencias);
    if (l.fallo != corvane::config::ListaDeclarada::Fallo::Ninguno)
      throw FalloCadena{"Line " + std::to_string(l.LineaFallo(lineaCuenta)) + " (" + clave + "): " + l.Motivo(clave, declaradas)};
    return frecuencias;
  }
  // After a later reader returned: this file is the one being read again.
  void Retoma() const { FicheroEnLectura = ruta_; }
  void CompruebaFin(bool fin) const {
    if (!fin) throw FalloCadena{"The file has no FIN line."};
  }
  void Requiere(const std::set<std::string>& vistas, std::initializer_list<const char*> claves) const {
    for (const char* c : claves)
      if (!vistas.count(c)) throw FalloCadena{"The line " + std::string(c) + " is missing before FIN."};
  }
  // Words 1..n, each checked: numeric (and whole when `entero`), empty allowed when `vacia`.
  std::vector<std::string> Numeros(const std::string& clave, std::size_t desde, std::size_t hasta, std::size_t n,
                                   bool entero = false, bool vacia = false) const {
    std::vector<std::string> v = Palabras(LineaFichero, n);
    for (std::size_t k = desde; k <= hasta; ++k) {
      const std::string& w = v[k];
      if (w.empty() && vacia) continue;
      if (w.empty()) Falla(clave, "value " + std::to_string(k) + " is missing.");
      if (w.size() > text::kNumberTextMax)
        Falla(clave, "value " + std::to_string(k) + " \"" + text::QuoteForBox(w) + "\" is longer than the " +
                         std::to_string(text::kNumberTextMax) + " characters of any number.");
      if (entero ? !EsEntero(w) : !EsNumero(w))
        Falla(clave, "value " + std::to_string(k) + " \"" + text::QuoteForBox(w) + "\" is not " + (entero ? "a whole number." : "a number."));
    }
    return v;
  }

 private:
  std::string ruta_;
  std::vector<std::string> lineas_;
  std::size_t n_ = 0;
};

void LeeParametrosAdquisicion() {
  AnadeTextoVesk("LEYENDO FICHERO DE PARAMETROS DE ADQUISICION..." + kCrLf);
  FicheroCadena f(RutaParametros);
  std::set<std::string> vistas;
  bool fin = false;
  auto ejeValido = [&f](const std::string& clave, const std::string& eje) {
    if (RanuraEje(eje) < 0) f.Falla(clave, "\"" + text::QuoteForBox(eje) + "\" is not an axis (AZIM, ROLL, ELEV, POL, EJEX, EJEY).");
  };
  auto programador = [](const std::string& eje, std::string& campo) {
    int k = RanuraEje(eje);
    if (k >= 0) campo = ProgramadorAdq[static_cast<std::size_t>(k)];
  };
  // A scan line as the window shows it: the step row (SALTO, BARR_THETA) or the sweep row
  // (BARRIDO, BARR_PHI), its axis, `cuantos` values and its type's code.
  auto fila = [](bool barrido, const std::vector<std::string>& v, int cuantos, const std::string& tipo) {
    Datos& d = g_revision.datos;
    d[barrido ? kEjeBarrido : kEjeSalto] = v[1];
    for (int k = 0; k < 5; ++k) d[(barrido ? kBarrido : kSalto) + k] = k < cuantos ? v[static_cast<std::size_t>(k) + 2] : "";
    d[barrido ? kTipoBarrido : kBarridoTheta] = TextoDeCodigo(CampoCodigo::TipoBarrido, tipo);
  };
  g_revision.datos.fill("");
  g_revision.frecuencias.clear();
  while (f.Siguiente()) {
    const std::string clave = PrimeraPalabra(LineaFichero);
    vistas.insert(clave);
    if (clave == "PROCESO") {
      NombreProcesoAdq = Palabras(LineaFichero, 1)[1];
    } else if (clave == "DIRECTORIO") {
      // Names and prefix are taken as Load takes them, and checked as Load checks them once the
      // chain is read (CompruebaNombres).
      DirectorioAdq = RestoLinea(LineaFichero);
    } else if (clave == "FICHDATOS") {
      PrefijoDatos = corvane::acqdef::PrefijoFichDatos(RestoLinea(LineaFichero));
    } else if (clave == "SONDA") {
      std::vector<std::string> v = Palabras(LineaFichero, 3);
      TipoSonda = v[1];
      Polarizacion = v[2];
      CalSetAdq = v[3];
      g_revision.datos[kTipoSonda] = TextoDeCodigo(CampoCodigo::TipoSonda, TipoSonda);
      g_revision.datos[kPolarizacion] = TextoDeCodigo(CampoCodigo::Polarizacion, Polarizacion);
      if (Polarizacion != "H" && Polarizacion != "V" && Polarizacion != "H/V" && Polarizacion != "C/X")
        f.Falla(clave, "the polarisation \"" + text::QuoteForBox(Polarizacion) + "\" is none of H, V, H/V, C/X.");
    } else if (clave == "MODO") {
      ModoFrecuencia = Palabras(LineaFichero, 1)[1];
      g_revision.datos[kModo] = TextoDeCodigo(CampoCodigo::Modo, ModoFrecuencia);
      if (ModoFrecuencia != "CW" && ModoFrecuencia != "LF" && ModoFrecuencia != "MF")
        f.Falla(clave, "the frequency mode \"" + text::QuoteForBox(ModoFrecuencia) + "\" is none of CW, LF, MF.");
    } else if (clave == "NO_FREC") {
      // The count and the list as every reader of a definition reads them.
      NumeroFrecuencias = Palabras(LineaFichero, 1)[1];
      long n = 0;
      if (std::string fallo = corvane::config::FalloCuenta(clave, NumeroFrecuencias, n); !fallo.empty())
        f.Falla(clave, fallo);
      if (n < 1) f.Falla(clave, "a definition needs at least one frequency.");
      const std::vector<std::string> lista = f.Frecuencias(clave, n);
      NumeroFrecuencias = std::to_string(n);
      FrecuenciasMedida.assign(1, "");
      FrecuenciasMedida.insert(FrecuenciasMedida.end(), lista.begin(), lista.end());
      g_revision.frecuencias = lista;
    } else if (clave == "POTENCIA") {
      g_revision.datos[kPotencia] = PotenciaAdq = f.Numeros(clave, 1, 1, 1, false, true)[1];
    } else if (clave == "NO_PROM") {
      g_revision.datos[kPromedios] = AnchoBandaFI = f.Numeros(clave, 1, 1, 1, false, true)[1];
    } else if (clave == "TIPO_MEDIDA") {
      TipoMedidaAdq = f.Numeros(clave, 1, 1, 1, true)[1];
      if (TipoMedidaAdq.size() != 1 || TipoMedidaAdq < "1" || TipoMedidaAdq > "6")
        f.Falla(clave, "the measurement type must be 1 to 6.");
    } else if (clave == "SALTO") {
      std::vector<std::string> v = f.Numeros(clave, 2, 4, 5);
      f.Numeros(clave, 5, 5, 5, false, true);
      ejeValido(clave, v[1]);
      EjeSalto = v[1];
      InicioSalto = v[2];
      FinSalto = v[3];
      IncrementoSalto = v[4];
      VelPosSalto = v[5];
      programador(EjeSalto, ProgramadorSalto);
      fila(false, v, 4, "");
    } else if (clave == "BARRIDO" || clave == "BARR_THETA" || clave == "BARR_PHI") {
      std::vector<std::string> v = f.Numeros(clave, 2, 4, 7);
      f.Numeros(clave, 5, 6, 7, false, true);
      ejeValido(clave, v[1]);
      EjeBarrido = v[1];
      fila(clave != "BARR_THETA", v, 5, v[7]);
      if (clave == "BARRIDO") {
        InicioBarrido = v[2], FinBarrido = v[3], IncrementoBarrido = v[4];
        VelPosBarrido = v[5], VelBarrido = v[6], TipoBarrido = v[7];
        programador(EjeBarrido, ProgramadorBarrido);
      } else if (clave == "BARR_THETA") {
        InicioBarridoTheta = v[2], FinBarridoTheta = v[3], IncrementoBarridoTheta = v[4];
        VelPosBarridoTheta = v[5], VelBarridoTheta = v[6], TipoBarridoTheta = v[7];
        programador(v[1], ProgramadorBarridoTheta);
      } else {
        InicioBarridoPhi = v[2], FinBarridoPhi = v[3], IncrementoBarridoPhi = v[4];
        VelPosBarridoPhi = v[5], VelBarridoPhi = v[6], TipoBarridoPhi = v[7];
        programador(v[1], ProgramadorBarridoPhi);
      }
    } else if (clave == "RADIO_ABP") {
      g_revision.datos[kRadio] = RadioABPAdq = f.Numeros(clave, 1, 1, 1, false, true)[1];
    } else if (clave == "NUMMODOS") {
      g_revision.datos[kNumModos] = NumModosAdq = f.Numeros(clave, 1, 1, 1, false, true)[1];
    } else if (clave == "DISTANCIA") {
      g_revision.datos[kDistancia] = DistanciaAdq = f.Numeros(clave, 1, 1, 1, false, true)[1];
    } else if (clave == "SOFTWARE") {
      SoftwareAdq = Palabras(LineaFichero, 1)[1];
      g_revision.datos[kSoftware] = TextoDeCodigo(CampoCodigo::Software, SoftwareAdq);
    } else if (clave == "FIN") {
      fin = true;
      f.Requiere(vistas, {"DIRECTORIO", "FICHDATOS", "SONDA", "MODO", "NO_FREC", "TIPO_MEDIDA"});
      if (TipoMedidaAdq == "2")
        f.Requiere(vistas, {"BARR_THETA", "BARR_PHI"});
      else
        f.Requiere(vistas, {"SALTO", "BARRIDO"});
      AnadeTextoVesk("LEÍDO EL FICHERO DE PARAMETROS DE ADQUISICIÓN" + kCrLf + "FIN DE LECTURA DE FICHEROS");
    }
  }
  f.CompruebaFin(fin);
}

void LeeLimitesAdquisicion() {
  AnadeTextoVesk("LEYENDO FICHERO DE LÍMITES..." + kCrLf);
  FicheroCadena f(RutaLimites);
  std::set<std::string> vistas;
  bool fin = false;
  auto seis = [](const std::vector<std::string>& v, ListaEjes& destino) {
    for (std::size_t k = 0; k < 6; ++k) destino[k] = v[k + 1];
  };
  while (f.Siguiente()) {
    const std::string clave = PrimeraPalabra(LineaFichero);
    vistas.insert(clave);
    if (clave == "PROGRAMADOR") {
      std::vector<std::string> v = f.Numeros(clave, 1, 6, 6, true);
      for (std::size_t k = 1; k <= 6; ++k)
        if (text::Val(v[k]) > 6) f.Falla(clave, "value " + std::to_string(k) + " names no controller axis (0 to 6).");
      seis(v, ProgramadorAdq);
    } else if (clave == "VEL_MAX") {
      seis(f.Numeros(clave, 1, 6, 6), VelMaxAdq);
    } else if (clave == "TOLERANCIA") {
      seis(f.Numeros(clave, 1, 6, 6), ToleranciaAdq);
    } else if (clave == "PTOREPOSO") {
      seis(f.Numeros(clave, 1, 6, 6), PtoReposoAdq);
    } else if (clave == "LIM_IDA") {
      seis(f.Numeros(clave, 1, 6, 6), LimIdaAdq);
    } else if (clave == "LIM_RET") {
      seis(f.Numeros(clave, 1, 6, 6), LimRetAdq);
    } else if (clave == "LIMITAR") {
      std::vector<std::string> v = Palabras(LineaFichero, 6);
      for (std::size_t k = 1; k <= 6; ++k)
        if (v[k] != "S" && v[k] != "N") f.Falla(clave, "value " + std::to_string(k) + " is neither S nor N.");
      seis(v, LimitarAdq);
    } else if (clave == "LIMFREC") {
      seis(f.Numeros(clave, 1, 6, 6), LimFrecAdq);
    } else if (clave == "LIMPOT") {
      seis(f.Numeros(clave, 1, 6, 6), LimPotAdq);
    } else if (clave == "ANALIZADOR") {
      ModeloAnalizador = Palabras(LineaFichero, 1)[1];
    } else if (clave == "POSICIONADOR") {
      TipoPosicionador = Palabras(LineaFichero, 1)[1];
    } else if (clave == "MARGENFREC") {
      std::vector<std::string> v = f.Numeros(clave, 1, 2, 2);
      MargenFrecMin = v[1];
      MargenFrecMax = v[2];
    } else if (clave == "TEST-SET") {
      std::vector<std::string> v = Palabras(LineaFichero, 3);
      TestSetRef = v[1];
      TestSetPrin = v[2];
      TestSetSec = v[3];
    } else if (clave == "ARMONICO") {
      std::vector<std::string> v = Palabras(LineaFichero, 3);
      ModoArmonico = v[1];
      FactorMultiplicacion = v[2];
      Subarmonico = v[3];
    } else if (clave == "FIN") {
      fin = true;
      f.Requiere(vistas, {"PROGRAMADOR", "VEL_MAX", "TOLERANCIA", "PTOREPOSO", "LIM_IDA", "LIM_RET", "LIMITAR",
                          "ANALIZADOR", "POSICIONADOR", "LIMFREC", "LIMPOT", "MARGENFREC"});
      // The limits a definition's values are checked by, as the definition window takes them.
      LimitesDefinicion& l = g_revision.limites;
      l.frecMin = MargenFrecMin;
      l.frecMax = MargenFrecMax;
      l.frec = LimFrecAdq;
      l.pot = LimPotAdq;
      for (std::size_t k = 0; k < 6; ++k) l.limitado[k] = LimitarAdq[k] == "S";
      l.ida = LimIdaAdq;
      l.ret = LimRetAdq;
      AnadeTextoVesk("LEÍDO EL FICHERO DE LÍMITES" + kCrLf);
      LeeParametrosAdquisicion();
      f.Retoma();
    }
  }
  f.CompruebaFin(fin);
}

void LeeDirectorAdquisicion() {
  AnadeTextoVesk("LEYENDO FICHERO DE DIRECTORIOS..." + kCrLf);
  FicheroCadena f(RutaDirector);
  std::set<std::string> vistas;
  bool fin = false;
  auto carpeta = [&f](const std::string& clave) {
    std::string valor = RestoLinea(LineaFichero);
    if (valor.empty()) f.Falla(clave, "the folder is missing.");
    if (std::string fallo = corvane::config::FalloRuta(clave, valor, kAnchoCarpeta); !fallo.empty()) f.Falla(clave, fallo);
    return valor;
  };
  while (f.Siguiente()) {
    const std::string clave = PrimeraPalabra(LineaFichero);
    vistas.insert(clave);
    if (clave == "CALIBRACIONES") {
      CalibracionesAdquisicion = carpeta(clave);
    } else if (clave == "CLIENTES") {
      ClientesAdquisicion = carpeta(clave);
    } else if (clave == "FIN") {
      fin = true;
      f.Requiere(vistas, {"CALIBRACIONES", "CLIENTES"});
      AnadeTextoVesk("LEÍDO EL FICHERO DE DIRECTORIOS" + kCrLf);
      LeeLimitesAdquisicion();
      f.Retoma();
    }
  }
  f.CompruebaFin(fin);
}

// The measurement system of an equipment line (0 compact range to 3 planar), -1 for another line.
int SistemaEquipo(const std::string& clave) {
  const char* const sistemas[] = {"RANG_COMPACT", "ESFERICO", "CILINDRICO", "PLANO"};
  for (int s = 0; s < 4; ++s)
    if (clave == sistemas[s]) return s;
  return -1;
}

void LeeEquiposAdquisicion() {
  AnadeTextoVesk("LEYENDO EL FICHERO DE EQUIPOS..." + kCrLf);
  FicheroCadena f(RutaEquipos);
  g_revision.ejes.fill(0);
  std::set<std::string> vistas;
  bool fin = false;
  while (f.Siguiente()) {
    const std::string clave = PrimeraPalabra(LineaFichero);
    vistas.insert(clave);
    if (const int sistema = SistemaEquipo(clave); sistema >= 0) {
      // The axes each measurement system uses: the ones a definition may name.
      std::vector<std::string> v = Palabras(LineaFichero, 6);
      for (std::size_t k = 0; k < 6; ++k) g_revision.ejes[static_cast<std::size_t>(sistema) * 6 + k] = v[k + 1] == "S" ? 1 : 0;
    } else if (clave == "DIRECCIONES") {
      std::vector<std::string> v = f.Numeros(clave, 1, 6, 6, true);
      DireccionAnalizador = v[1];
      DireccionFuente = v[2];
      DireccionTestSet = v[3];
      DireccionConmutador = v[4];
      DireccionControlador = v[5];
      DireccionOsciladorLocal = v[6];
    } else if (clave == "FIN") {
      fin = true;
      f.Requiere(vistas, {"DIRECCIONES"});
      AnadeTextoVesk("LEÍDO EL FICHERO DE EQUIPOS" + kCrLf);
      LeeDirectorAdquisicion();
      f.Retoma();
    }
  }
  f.CompruebaFin(fin);
}

void LeeInstalacion() {
  PonTextoVesk("LEYENDO EL FICHERO DE INSTALACIÓN..." + kCrLf);
  FicheroCadena f(DirectorioInstalacion + "\\" + "VESK" + ".FID");
  std::set<std::string> vistas;
  bool fin = false;
  auto ruta = [&f](const std::string& clave) {
    std::string valor = RestoLinea(LineaFichero);
    if (valor.empty()) f.Falla(clave, "the path is missing.");
    if (std::string fallo = corvane::config::FalloRuta(clave, valor, kAnchoRuta); !fallo.empty()) f.Falla(clave, fallo);
    return valor;
  };
  while (f.Siguiente()) {
    const std::string clave = PrimeraPalabra(LineaFichero);
    vistas.insert(clave);
    if (clave == "EQUIPOS") {
      RutaEquipos = ruta(clave);
    } else if (clave == "DIRECTOR") {
      RutaDirector = ruta(clave);
    } else if (clave == "LIMITES") {
      RutaLimites = ruta(clave);
    } else if (clave == "VESK") {
      RutaParametros = ruta(clave);
    } else if (clave == "FIN") {
      fin = true;
      f.Requiere(vistas, {"EQUIPOS", "DIRECTOR", "LIMITES", "VESK"});
      AnadeTextoVesk("LEÍDO EL FICHERO DE INSTALACIÓN" + kCrLf);
      LeeEquiposAdquisicion();
      f.Retoma();
    }
  }
  f.CompruebaFin(fin);
}

// The names the run places and names its files by, refused as Load refuses them: the definition
// is read again here, and may have been changed on disc since Load (a folder that leaves the
// clients root, a quote, a control character, a device name, a prefix with a separator, a folder
// too long for the headers). One box, Load's, and no run.
bool CompruebaNombres() {
  const bool calibracion = TipoMedidaAdq == "2";
  std::vector<std::string> fallos = FallosDirectorio(
      DirectorioAdq, calibracion, text::Trim(calibracion ? CalibracionesAdquisicion : ClientesAdquisicion));
  if (std::string prefijo = FalloPrefijo(PrefijoDatos); !prefijo.empty()) fallos.insert(fallos.begin(), prefijo);
  if (fallos.empty()) return true;
  AvisaDefinicionDanada(fallos);
  return false;
}

// The values the run sends to the instruments and the axes, checked as the definition window's OK
// checks them (RevisaDefinicion) against the limits and the equipment the chain has just read: a
// definition changed on disc since Load is refused with the box OK would give it, before anything
// moves.
bool CompruebaValores() {
  const FilaTipoMedida* tipo = FilaTipo(static_cast<int>(text::Val(TipoMedidaAdq)));
  if (tipo == nullptr) return true;
  const std::optional<AvisoDefinicion> aviso =
      RevisaDefinicion(tipo->clave, g_revision.datos, g_revision.frecuencias, g_revision.limites, g_revision.ejes);
  if (!aviso) return true;
  Muestra(*aviso);
  return false;
}

void Rechaza(const std::string& motivo, const std::string& titulo = TituloAplicacion) {
  corvane::forms::MsgBox(motivo + kCrLf + kNoEmpezada, corvane::forms::vbCritical, titulo);
}

// A multifrequency run whose samples the analyzer cannot hand over would sweep to its end and
// then find, writing its first pair, that nothing was kept: refused here, before anything moves.
bool CompruebaMultifrecuencia() {
  if (!ModoMultifrecuencia()) return true;
  const bool hp = ModeloAnalizador == "8510" || ModeloAnalizador == "8530";
  // A CAN axis sweeps without stopping and its samples are read at the end from the sweeps the
  // analyzer stored meanwhile; the 8510 and 8530 store none, they are read at each point a GPIB
  // controller reports.
  if (hp && TipoPosicionador != "ORBIT" && TipoPosicionador != "JAR") {
    Rechaza("A multifrequency run on the " + ModeloAnalizador +
                " analyzer cannot be measured with the LENZE drives (CAN): the analyzer stores no sweeps to be read "
                "at the end of a sweep of a CAN axis, so no sample of the run would be kept." + kCrLf +
                "Please sweep with a GPIB positioner controller (ORBIT or JAR), or measure with the ZVA or PNA "
                "analyzer.",
            "MULTIFREQUENCY");
    return false;
  }
  if (ModeloAnalizador != "8510") return true;
  // The 8510 sends its whole trace at each point and the run keeps its first NumeroFrecuencias
  // values: the trace of every sweep of the run must hold them. A calibration also sweeps its
  // conical cut. A count beyond 801 has a refusal of its own.
  std::vector<int> barridos = {PuntosBarrido};
  if (TipoMedidaAdq == "2") barridos.push_back(PuntosCorteConico(InicioBarridoPhi, FinBarridoPhi, IncrementoBarridoPhi));
  for (int puntos : barridos) {
    const int traza = PuntosTraza8510(puntos);
    if (traza == 0 || NumeroFrecuenciasAdq() <= traza) continue;
    Rechaza("In a multifrequency run the 8510 analyzer sends a trace of " + std::to_string(traza) +
                " values at each point (the first of its point counts that holds the " + std::to_string(puntos) +
                " points of a sweep): it cannot hold the " + std::to_string(NumeroFrecuenciasAdq()) +
                " frequencies of the definition." + kCrLf + "Please measure at most " + std::to_string(traza) +
                " frequencies, or measure with the 8530, ZVA or PNA analyzer.",
            "MULTIFREQUENCY");
    return false;
  }
  return true;
}

// What a definition must fulfil to be measured and stored; false after its box.
bool CompruebaDefinicion() {
  const bool calibracion = TipoMedidaAdq == "2";
  if (!calibracion) {
    if (!EjeBarridoConMuestras(EjeBarrido)) {
      Rechaza("The sweep axis " + text::QuoteForBox(EjeBarrido) +
              " has no sample store: a definition that sweeps it cannot be measured. Sweep AZIM, ROLL, ELEV, EJEX or "
              "EJEY.");
      return false;
    }
    if (Polarizacion == "C/X" && TipoMedidaAdq != "1") {
      Rechaza("The polarisation C/X (co-polar and cross-polar) is measured only in far-field line sweeps (CLB).");
      return false;
    }
  }
  if (calibracion && !CompruebaCalibracion()) return false;
  // Each header holds the scan's start and end in a field of 11 characters (12 with a sign): a
  // longer text would push the columns its readers take.
  if (!calibracion) {
    for (auto [clave, que, texto] : {std::tuple{"SALTO", "start", &InicioSalto}, std::tuple{"SALTO", "end", &FinSalto},
                                     std::tuple{"BARRIDO", "start", &InicioBarrido},
                                     std::tuple{"BARRIDO", "end", &FinBarrido}}) {
      const std::size_t ancho = !texto->empty() && (*texto)[0] == '-' ? 12 : 11;
      if (FormateaCampoNumerico(*texto).size() <= ancho) continue;
      Rechaza("The " + std::string(que) + " \"" + text::QuoteForBox(*texto) + "\" of " + clave +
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
  for (std::size_t i = 1; i < FrecuenciasMedida.size(); ++i) {
    std::string codigo;
    if (!CodigoFrecuencia(FrecuenciasMedida[i], codigo)) {
      Rechaza("The frequency " + text::QuoteForBox(FrecuenciasMedida[i]) +
              " GHz does not fit the five-digit MHz code of the measurement file names: it must be below 100 GHz "
              "and given to the MHz.");
      return false;
    }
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
  } catch (const FalloCadena& fallo) {
    Rechaza("An error has ocurred opening the file " + text::QuoteForBox(FicheroEnLectura) + kCrLf + fallo.motivo);
  } catch (const VbError& e) {
    Rechaza("An error has ocurred opening the file " + text::QuoteForBox(FicheroEnLectura) + kCrLf + e.Description());
  }
  return false;
}

bool CargaConfiguracionAdquisicion() {
  if (!LeeFicheroInstalacion() || !CompruebaNombres() || !CompruebaValores()) return false;
  try {
    CalculaPuntosMedida();
  } catch (const VbError&) {
    // Only a count beyond the runtime's Integer fails here.
    Rechaza("The sweep or the steps give more than 32767 points: each must be between 1 and 9999.");
    return false;
  }
  if (!CompruebaDefinicion()) return false;
  if (!CreaCarpeta(CarpetaFichero(FicheroTraza))) return false;
  if (TipoMedidaAdq != "2") {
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
  if (RecuperandoAdquisicion != 0) {
    TiempoBarrido = "1080";
    return true;
  }
  if (CargaConfiguracionAdquisicion()) return true;
  TerminaAdquisicion();
  return false;
}

void TerminaAdquisicion() {
  RecuperandoAdquisicion = 0;
  PasoInicial = 1;
  TrazaConFrecuencia = 0;
  ContrapolarPendiente = 0;
  MedidaTerminada = 0;
  DosFunciones = 0;
}

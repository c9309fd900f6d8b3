#include "acqdef/ProcVesk.h"

#include <cmath>
#include <optional>

#include "acqdef/frmVESK.h"
#include "config/Configuracion.h"
#include "platform/clock/clock.h"
#include "platform/paths/paths.h"
#include "config/FicheroConfig.h"
#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"
#include "shell/Funciones.h"
#include "shell/Globales.h"
#include "shell/Procedimientos.h"

using namespace corvane::acqdef;
namespace text = corvane::text;
namespace paths = corvane::paths;
using corvane::config::SiguientePalabra;

namespace {

using corvane::text::kCrLf;

// Window texts and the codes the file holds for them.
struct Codigo {
  const char* texto;
  const char* codigo;
};
constexpr Codigo kTiposSonda[] = {{"Doble", "D"}, {"Simple", "S"}};
constexpr Codigo kPolarizaciones[] = {{"Horizontal  (H)", "H"},
                                      {"Vertical (V)", "V"},
                                      {"Ambas  (H/V)", "H/V"},
                                      {"Copolar - Contrapolar (C/X)", "C/X"}};
constexpr Codigo kModos[] = {{"FREC. DISCRETAS", "CW"}, {"LISTA de FREC.", "LF"}, {"MULTIFRECUENCIA", "MF"}};
constexpr Codigo kTiposBarrido[] = {{"Continuo", "C"}};
constexpr Codigo kSoftwares[] = {{"TRAMUL", "S"}, {"MOLTEP", "E"}};

// A window text's code; a text that matches no row is written as an empty field.
template <std::size_t N>
std::string ACodigo(const Codigo (&tabla)[N], const std::string& textoVentana) {
  for (const Codigo& c : tabla)
    if (textoVentana == c.texto) return c.codigo;
  return "";
}

// A code's window text; empty for a code that is not in the table.
template <std::size_t N>
std::string ATexto(const Codigo (&tabla)[N], const std::string& codigo) {
  for (const Codigo& c : tabla)
    if (codigo == c.codigo) return c.texto;
  return "";
}

bool EsCalSet(const std::string& s) { return s.size() == 1 && s[0] >= '1' && s[0] <= '8'; }

std::string Linea(const std::vector<std::string>& campos) { return corvane::config::LineaZonas(campos) + kCrLf; }

std::string LineaNumero(const std::string& clave, double valor) {
  return text::PrintLine().Text(clave).Zone().Number(valor).str() + kCrLf;
}

// A numeric value of the file as the readers take it: numeric-filtered (FiltraNumero), and empty
// as well when it is longer than any number needs, so that no reader hands such a text on to a
// window, a tool's control file or a box.
std::string NumeroDeFichero(const std::string& texto) {
  return texto.size() > text::kNumberTextMax ? std::string() : FiltraNumero(texto);
}

// The measurement type of a TIPO_MEDIDA line: the whole part of its number. What is wrong with it
// otherwise, as a box says it after the place ("" when it reads).
std::string FalloTipo(const std::string& valor, std::int16_t& codigo) {
  const std::string citado = "the measurement type \"" + text::QuoteForBox(valor) + "\"";
  double v = 0;
  if (valor.size() > text::kNumberTextMax || FiltraNumero(valor) != valor ||
      !corvane::config::ValorNumericoCompleto(valor, v))
    return citado + " is not a number.";
  try {
    codigo = text::CInt(v);
  } catch (const corvane::VbError&) {
    return citado + " is beyond 32767.";
  }
  return "";
}

// Whether the equipment can move an axis for the measurement type; for a type outside the table
// the answer of the previous line stands.
void CalculaDisponible(const std::string& clave, const std::string& eje, bool& disponible) {
  const int k = RanuraEje(eje);
  if (clave == "CLB") disponible = k >= 0 && (EjesSistema[k] != 0 || EjesSistema[6 + k] != 0);
  else if (clave == "CPCal") disponible = k >= 0 && EjeEnUso[k] != 0;
  else if (clave == "CPEE" || clave == "CPEP") disponible = k >= 0 && k <= 3 && EjesSistema[6 + k] != 0;
  else if (clave == "CPCA") disponible = (k == 0 && EjesSistema[12] != 0) || (k == 5 && EjesSistema[17] != 0);
  else if (clave == "CPPA") disponible = (k == 4 && EjesSistema[22] != 0) || (k == 5 && EjesSistema[23] != 0);
}

}  // namespace

namespace corvane::acqdef {

bool FrecuenciaMenor(const std::string& a, const std::string& b) {
  // A text beyond the range of a double is no frequency: it lies neither below nor above any.
  const std::optional<double> va = text::ValInRange(a), vb = text::ValInRange(b);
  return va && vb && *va < *vb;
}

std::string TextoDeCodigo(CampoCodigo campo, const std::string& codigo) {
  switch (campo) {
    case CampoCodigo::TipoSonda: return ATexto(kTiposSonda, codigo);
    case CampoCodigo::Polarizacion: return ATexto(kPolarizaciones, codigo);
    case CampoCodigo::Modo: return ATexto(kModos, codigo);
    case CampoCodigo::TipoBarrido: return ATexto(kTiposBarrido, codigo);
    case CampoCodigo::Software: return ATexto(kSoftwares, codigo);
  }
  return "";
}

void ExtremosFrecuencia(const std::vector<std::string>& frecuencias, std::string& minima, std::string& maxima) {
  maxima = LimFrecMin;
  minima = LimFrecMax;
  for (const std::string& f : frecuencias) {
    if (FrecuenciaMenor(maxima, f)) maxima = f;
    if (FrecuenciaMenor(f, minima)) minima = f;
  }
}

NombresCarpeta SeparaDirectorio(const std::string& valor) {
  if (valor.find('\\') == std::string::npos) return {valor, "", ""};
  NombresCarpeta n;
  n.antena = NombreFichero(valor);
  const std::string resto = CarpetaFichero(valor);
  n.proyecto = NombreFichero(resto);
  n.cliente = CarpetaFichero(resto);
  return n;
}

std::string PrefijoFichDatos(const std::string& valor) { return text::Left(PrimeraPalabra(valor), 2); }

std::string FalloPrefijo(const std::string& prefijo) {
  if (prefijo.empty()) return "No se encontró el Nombre del Fichero de Datos";
  // The prefix starts every measurement file's name: a separator or a dot in it would put the
  // files elsewhere or name them so that processing does not find them.
  if (!PrefijoDatosValido(prefijo)) return "Nombre del Fichero de Datos no válido: " + text::QuoteForBox(prefijo);
  return "";
}

std::size_t LargoMaximoDirectorio(const std::string& raiz, bool calibracion) {
  // The longest path the run gives a file there: "\AB_12500.BIN" after the folder, and for a
  // calibration "\CPE\AB_12500.BNF".
  const std::size_t fichero = std::string(calibracion ? "\\CPE\\AB_12500.BNF" : "\\AB_12500.BIN").size();
  const std::size_t ocupado = raiz.size() + 1 + fichero;
  return ocupado >= kAnchoRutaMedida ? 0 : kAnchoRutaMedida - ocupado;
}

std::vector<std::string> FallosDirectorio(const std::string& valor, bool calibracion, const std::string& raiz) {
  // The names become folders under the clients or calibrations root: each must be one folder
  // level that stays inside it.
  std::vector<std::string> fallos;
  auto nombre = [&fallos](const std::string& v, const char* falta, const char* malo) {
    if (v.empty()) fallos.push_back(falta);
    else if (std::string motivo = paths::NameFault(v); !motivo.empty())
      fallos.push_back(std::string(malo) + ": " + text::QuoteForBox(v) + kCrLf + motivo);
  };
  // A calibration's probe is its whole value: one level, even when it holds a "\".
  const NombresCarpeta n = calibracion ? NombresCarpeta{valor, "", ""} : SeparaDirectorio(valor);
  if (!calibracion) {
    nombre(n.antena, "No se encontró el Nombre de la Antena", "Nombre de la Antena no válido");
    nombre(n.proyecto, "No se encontró el Nombre del Proyecto", "Nombre del Proyecto no válido");
  }
  nombre(n.cliente, "No se encontró el Nombre del Cliente/Sonda", "Nombre del Cliente/Sonda no válido");
  if (fallos.empty() && valor.size() > LargoMaximoDirectorio(raiz, calibracion)) {
    const std::string carpeta = raiz + "\\" + valor;
    fallos.push_back("Carpeta de medida demasiado larga: " + text::QuoteForBox(carpeta) + kCrLf + "Its " +
                     std::to_string(valor.size()) + " characters under " + text::QuoteForBox(raiz) + " leave the " +
                     (calibracion ? "probe files" : "measurement files") + " a path longer than the " +
                     std::to_string(kAnchoRutaMedida) + " characters a header names; at most " +
                     std::to_string(LargoMaximoDirectorio(raiz, calibracion)) + " fit.");
  }
  return fallos;
}

void AvisaDefinicionDanada(const std::vector<std::string>& fallos) {
  std::string texto;
  for (const std::string& f : fallos) texto += f + kCrLf;
  forms::MsgBox(texto + "El fichero puede estar dañado", forms::vbCritical | forms::vbOKOnly, "ERROR VESK");
}

bool EsClaveAdquisicion(const std::string& palabra) {
  for (const char* c : {"FECHA", "OPERADOR", "CLASIF", "DESCRIPCION", "#", "DIRECTORIO", "FICHDATOS", "LIMITES", "SONDA",
                        "MODO", "NO_FREC", "POTENCIA", "NO_PROM", "TIPO_MEDIDA", "MEDIDA", "SALTO", "BARRIDO",
                        "BARR_THETA", "BARR_PHI", "DISTANCIA", "RADIO_ABP", "NUMMODOS", "SOFTWARE", "PROCESO", "FIN"})
    if (palabra == c) return true;
  return false;
}

int RanuraEje(const std::string& eje) {
  for (int k = 0; k < 6; ++k)
    if (eje == kEjes[k]) return k;
  return -1;
}

std::string TextoFicheroAdquisicion(const Datos& d, const std::vector<std::string>& frecuencias,
                                    const std::string& fecha, const std::string& hora) {
  // Each line break of the description starts a continuation line "# ".
  std::string descripcion;
  for (char c : d[kDescripcion]) {
    if (c == '\r') descripcion += kCrLf + "# ";
    else if (c != '\n') descripcion += c;
  }
  const std::string carpeta =
      ClaveTipoMedida == "CPCal" ? NombreCliente : NombreCliente + "\\" + NombreProyecto + "\\" + NombreAntena;
  auto eje = [](const std::string& nombre) { return RanuraEje(nombre) >= 0 ? nombre : std::string(); };
  // A scan line: keyword, axis, values and, when `tipo` is given, the sweep type's code.
  auto fila = [&](const char* clave, const std::string& ejeFila, int primero, int cuantos, const std::string* tipo) {
    std::vector<std::string> campos{clave, eje(ejeFila)};
    for (int k = 0; k < cuantos; ++k) campos.push_back(d[primero + k]);
    if (tipo != nullptr) campos.push_back(ACodigo(kTiposBarrido, *tipo));
    return Linea(campos);
  };

  std::string t = Linea({"FECHA", fecha, hora});
  t += Linea({"OPERADOR", d[kOperador]});
  t += Linea({"CLASIF", d[kClasif]});
  t += Linea({"DESCRIPCION", descripcion});
  t += Linea({"DIRECTORIO", carpeta});
  t += Linea({"FICHDATOS", d[kFichDatos]});
  t += Linea({"LIMITES", d[kLimites]});
  t += Linea({"SONDA", ACodigo(kTiposSonda, d[kTipoSonda]), ACodigo(kPolarizaciones, d[kPolarizacion]),
              EsCalSet(d[kCalSet]) ? d[kCalSet] : ""});
  t += Linea({"MODO", ACodigo(kModos, d[kModo])});
  t += LineaNumero("NO_FREC", static_cast<double>(frecuencias.size()));
  for (const std::string& f : frecuencias) t += Linea({"", f});
  t += Linea({"POTENCIA", d[kPotencia]});
  t += Linea({"NO_PROM", d[kPromedios]});
  t += LineaNumero("TIPO_MEDIDA", CodigoTipoMedida);
  t += MensajeTipoMedida + kCrLf;
  if (CodigoTipoMedida == 2) {
    t += fila("BARR_THETA", d[kEjeSalto], kSalto, 5, &d[kBarridoTheta]);
    t += fila("BARR_PHI", d[kEjeBarrido], kBarrido, 5, &d[kTipoBarrido]);
  } else {
    t += fila("SALTO", d[kEjeSalto], kSalto, 4, nullptr);
    t += fila("BARRIDO", d[kEjeBarrido], kBarrido, 5, &d[kTipoBarrido]);
  }
  // A far-field definition has no near-field values; only a calibration names its software.
  if (CodigoTipoMedida != 1) {
    t += Linea({"DISTANCIA", d[kDistancia]});
    t += Linea({"RADIO_ABP", d[kRadio]});
    t += Linea({"NUMMODOS", d[kNumModos]});
  }
  if (CodigoTipoMedida == 2) t += Linea({"SOFTWARE", ACodigo(kSoftwares, d[kSoftware])});
  return t + "FIN" + kCrLf;
}

}  // namespace corvane::acqdef

bool LeeFicheroAdquisicion(const std::string& ruta) {
  DatosAdquisicion.fill("");
  FrecuenciasAdquisicion.clear();
  bool ignoradas = false;
  bool disponible = false;
  bool correcto = true;
  corvane::config::LectorConfig f(ruta, "No existe el fichero o está dañado", "ERROR VESK");
  if (!f.Abierto()) return false;
  f.Vigila(ignoradas);
  bool suya = false;
  auto falla = [&](const std::string& descripcion) {
    f.Falla(descripcion);
    correcto = false;
  };
  auto& d = DatosAdquisicion;
  // A value that is there but cannot be used is emptied and noted for the warning at the end.
  auto numero = [&](const std::string& texto) {
    const std::string filtrado = NumeroDeFichero(texto);
    if (filtrado.empty() && !texto.empty()) ignoradas = true;
    return filtrado;
  };
  auto texto = [&](const auto& tabla, const std::string& codigo) {
    const std::string t = ATexto(tabla, codigo);
    if (t.empty() && !codigo.empty()) ignoradas = true;
    return t;
  };
  auto fila = [&](std::string valor, int eje, int primero, int tipo) {
    const std::string nombre = SiguientePalabra(valor);
    CalculaDisponible(ClaveTipoMedida, nombre, disponible);
    if (disponible) d[eje] = nombre;
    for (int k = 0; k < 5; ++k) d[primero + k] = numero(SiguientePalabra(valor));
    if (texto(kTiposBarrido, valor) == "Continuo") d[tipo] = "Continuo";
  };
  while (!f.FinFichero()) {
    std::string linea;
    f.LeeLinea(linea);
    const std::string clave = PrimeraPalabra(linea);
    std::string valor = RestoLinea(linea);
    if (clave != "FIN" && clave != "#" && EsClaveAdquisicion(clave)) suya = true;
    if (clave.empty() || clave == "MEDIDA" || clave == "FIN") continue;
    if (clave == "FECHA") {
      d[kFecha] = SiguientePalabra(valor);
      d[kHora] = valor;
    } else if (clave == "OPERADOR") {
      d[kOperador] = PrimeraPalabra(valor);
    } else if (clave == "CLASIF") {
      d[kClasif] = valor;
    } else if (clave == "DESCRIPCION") {
      d[kDescripcion] = valor;
    } else if (clave == "#") {
      d[kDescripcion] += kCrLf + valor;
    } else if (clave == "DIRECTORIO") {
      if (valor == "\\\\") continue;
      const NombresCarpeta n = SeparaDirectorio(valor);
      NombreCliente = n.cliente;
      NombreProyecto = n.proyecto;
      NombreAntena = n.antena;
    } else if (clave == "FICHDATOS") {
      d[kFichDatos] = PrimeraPalabra(valor);
      if (!d[kFichDatos].empty()) NombreFicheroDatos = PrefijoFichDatos(valor);
    } else if (clave == "LIMITES") {
      d[kLimites] = valor;
    } else if (clave == "SONDA") {
      d[kTipoSonda] = texto(kTiposSonda, SiguientePalabra(valor));
      d[kPolarizacion] = texto(kPolarizaciones, SiguientePalabra(valor));
      if (!valor.empty() && !EsCalSet(valor)) ignoradas = true;
      d[kCalSet] = EsCalSet(valor) ? valor : "No Cal. Set";
    } else if (clave == "MODO") {
      d[kModo] = texto(kModos, PrimeraPalabra(valor));
    } else if (clave == "NO_FREC") {
      // A count, a list shorter than its count or a frequency that is none: one box that says
      // where and what; the list keeps the frequencies read before it.
      const std::size_t lineaCuenta = f.Linea();
      const std::optional<long> n = f.Cuenta(clave, PrimeraPalabra(valor));
      if (!n) {
        correcto = false;
        continue;
      }
      // The list is the one this line gives, from its first element.
      FrecuenciasAdquisicion.clear();
      if (*n >= 1 && !f.LeeFrecuencias(clave, lineaCuenta, *n, FrecuenciasAdquisicion)) correcto = false;
    } else if (clave == "POTENCIA") {
      d[kPotencia] = numero(PrimeraPalabra(valor));
    } else if (clave == "NO_PROM") {
      d[kPromedios] = numero(PrimeraPalabra(valor));
    } else if (clave == "DISTANCIA") {
      d[kDistancia] = numero(PrimeraPalabra(valor));
    } else if (clave == "RADIO_ABP") {
      d[kRadio] = numero(PrimeraPalabra(valor));
    } else if (clave == "NUMMODOS") {
      d[kNumModos] = numero(PrimeraPalabra(valor));
    } else if (clave == "TIPO_MEDIDA") {
      std::int16_t codigo = 0;
      if (const std::string fallo = FalloTipo(valor, codigo); fallo.empty()) CodigoTipoMedida = codigo;
      else falla(f.Donde() + ": " + fallo);
      AsignaTipoMedida();
    } else if (clave == "SALTO" || clave == "BARR_THETA") {
      fila(valor, kEjeSalto, kSalto, kBarridoTheta);
    } else if (clave == "BARRIDO" || clave == "BARR_PHI") {
      fila(valor, kEjeBarrido, kBarrido, kTipoBarrido);
    } else if (clave == "SOFTWARE") {
      const std::string software = texto(kSoftwares, PrimeraPalabra(valor));
      if (!software.empty()) d[kSoftware] = software;
    } else {
      ignoradas = true;
    }
  }
  // A file of no line of a definition (a binary file, another kind of file) is refused with one box.
  if (!suya) f.NoEsDeSuTipo("an acquisition definition");
  f.AvisaIgnoradas("AVISO VESK", false);
  return correcto && !f.Fallido();
}

bool EscribeFicheroAdquisicion(const std::string& ruta) {
  frmVESK& v = corvane::forms::The<frmVESK>();
  return corvane::config::GuardaFichero(ruta, TextoFicheroAdquisicion(v.Valores(), v.Frecuencias(), corvane::ShortDate(), corvane::TimeOfDay()),
                                        "ERROR VESK");
}

void GuardaDatosAdquisicion(const std::string& ruta) {
  FicheroProcesoActual = ruta;
  frmVESK& v = corvane::forms::The<frmVESK>();
  const Datos valores = v.Valores();
  for (int i = 0; i < 32; ++i)
    if (i != 9 && i != kSoftware) DatosAdquisicion[i] = valores[i];
  NombreFicheroDatos = v.txtFichDat.Text();
  FrecuenciasAdquisicion = v.Frecuencias();
}

namespace {

// A mode count from its formula: the whole part, when a 16-bit integer holds it.
bool Modos(double valor, std::int16_t& modos) {
  valor = std::trunc(valor);
  if (!std::isfinite(valor) || valor > 32767 || valor < -32768) return false;
  modos = static_cast<std::int16_t>(valor);
  return true;
}

}  // namespace

bool AnalizaFicheroAdquisicion(const std::string& ruta) {
  // What the parser publishes, gathered first so that a refused file changes nothing.
  EstadoDefinicion h = EstadoDefinicion::Actual();
  bool tipoLeido = false, tipoFallido = false, ficheroDatosLeido = false, rechazado = false, suya = false;
  std::string directorio;
  // What makes the file unusable, said in one box at the end.
  std::vector<std::string> fallos;
  corvane::config::LectorConfig f(ruta, "No se pudo analizar el fichero" + kCrLf + "Puede estar dañado", "ERROR VESK");
  if (!f.Abierto()) return false;
  while (!f.FinFichero()) {
    std::string linea;
    f.LeeLinea(linea);
    const std::string clave = PrimeraPalabra(linea);
    std::string valor = RestoLinea(linea);
    if (clave != "FIN" && clave != "#" && EsClaveAdquisicion(clave)) suya = true;
    if (clave == "TIPO_MEDIDA") {
      std::int16_t codigo = 0;
      if (const std::string fallo = FalloTipo(valor, codigo); fallo.empty()) {
        h.codigo = codigo;
        tipoLeido = FilaTipo(codigo) != nullptr;
      } else {
        f.Falla(f.Donde() + ": " + fallo);
        tipoLeido = false;
        tipoFallido = rechazado = true;
      }
    } else if (clave == "DIRECTORIO") {
      directorio = valor;
      const NombresCarpeta n = SeparaDirectorio(valor);
      h.cliente = n.cliente;
      h.proyecto = n.proyecto;
      h.antena = n.antena;
    } else if (clave == "FICHDATOS") {
      h.ficheroDatos = PrefijoFichDatos(valor);
      ficheroDatosLeido = true;
      if (const std::string fallo = FalloPrefijo(h.ficheroDatos); !fallo.empty()) fallos.push_back(fallo);
    } else if (clave == "NO_FREC") {
      // Read as every reader of a frequency list reads it: a damaged count or list refuses the file.
      const std::size_t lineaCuenta = f.Linea();
      const std::optional<long> n = f.Cuenta(clave, PrimeraPalabra(valor));
      std::vector<std::string> frecuencias;
      if (!n || (*n >= 1 && !f.LeeFrecuencias(clave, lineaCuenta, *n, frecuencias))) {
        rechazado = true;
        continue;
      }
      if (*n < 1) continue;
      h.frecuenciaMaxima = LimFrecMin;
      h.frecuenciaMinima = LimFrecMax;
      for (const std::string& frecuencia : frecuencias) {
        if (FrecuenciaMenor(h.frecuenciaMaxima, frecuencia)) h.frecuenciaMaxima = frecuencia;
        if (FrecuenciaMenor(frecuencia, h.frecuenciaMinima)) h.frecuenciaMinima = frecuencia;
      }
    } else if (clave == "SALTO" || clave == "BARR_THETA") {
      SiguientePalabra(valor);
      for (int i = 1; i <= 3; ++i) {
        h.tramulMoltep[i] = NumeroDeFichero(SiguientePalabra(valor));
        h.karvo[i - 1] = h.ravun[i] = h.tramulMoltep[i];
      }
      h.paso = h.tramulMoltep[3];
    } else if (clave == "BARRIDO" || clave == "BARR_PHI") {
      SiguientePalabra(valor);
      for (int i = 4; i <= 6; ++i) h.ravun[i] = h.tramulMoltep[i] = NumeroDeFichero(SiguientePalabra(valor));
      h.inicio = h.tramulMoltep[4];
      h.fin = h.tramulMoltep[5];
    } else if (clave == "DISTANCIA") {
      h.distancia = h.ravun[0] = h.tramulMoltep[0] = NumeroDeFichero(valor);
    } else if (clave == "RADIO_ABP") {
      h.radio = NumeroDeFichero(valor);
    }
  }

  // A file of no line of a definition (empty, binary, another kind of file) says so, alone.
  if (!suya) {
    f.NoEsDeSuTipo("an acquisition definition");
    return false;
  }
  const FilaTipoMedida* tipo = FilaTipo(h.codigo);
  if (!tipoLeido) {
    if (!tipoFallido) fallos.insert(fallos.begin(), "No se encontró el Tipo de Medida");
    rechazado = true;
  } else if (std::string clave = tipo->clave; clave != "CLB" && clave != "CPPA") {
    // A count that cannot be computed keeps the value it had, after a box that says why.
    using text::Val;
    const std::string donde = text::QuoteForBox(ruta) + ": ";
    std::int16_t modos = 0;
    const std::optional<double> radio = text::ValInRange(h.radio), frecuencia = text::ValInRange(h.frecuenciaMaxima);
    if (radio && frecuencia && Modos(2 * 3.14159265 * *radio * *frecuencia / 30 + 10, modos)) h.modosMinimo = modos;
    else
      f.Falla(donde + "the minimum number of modes of the radius " + text::QuoteForBox(h.radio) + " cm at " +
              text::QuoteForBox(h.frecuenciaMaxima) + " GHz is beyond 32767.");
    const int giro = clave == "CPCA" ? 360 : 180;
    const std::optional<double> paso = text::ValInRange(h.paso);
    if (!paso || *paso == 0)
      f.Falla(donde + "the step increment \"" + text::QuoteForBox(h.paso) + "\" gives no maximum number of modes (" +
              std::to_string(giro) + " / 0).");
    else if (Modos(giro / *paso, modos)) h.modosMaximo = modos;
    else
      f.Falla(donde + "the maximum number of modes " + std::to_string(giro) + " / " + text::QuoteForBox(h.paso) +
              " is beyond 32767.");
  }
  if (!ficheroDatosLeido) fallos.push_back(FalloPrefijo(""));
  if (tipoLeido) {
    const bool calibracion = std::string(tipo->clave) == "CPCal";
    for (const std::string& fallo :
         FallosDirectorio(directorio, calibracion, calibracion ? DirectorioCalibraciones : DirectorioClientes))
      fallos.push_back(fallo);
  }
  // One box for the file: a reader's box says what it found first, else every name missing or
  // unusable is listed in one.
  if (!fallos.empty()) {
    if (!f.Fallido()) AvisaDefinicionDanada(fallos);
    rechazado = true;
  }
  if (rechazado) return false;
  h.Publica();
  return true;
}

EstadoDefinicion EstadoDefinicion::Actual() {
  return {DatosAdquisicion,   FrecuenciasAdquisicion, CodigoTipoMedida,   NombreCliente,   NombreProyecto,
          NombreAntena,       NombreFicheroDatos,     FicheroDatosActual, FrecuenciaMinima, FrecuenciaMaxima,
          DatosTramulMoltep,  DatosRavun,             DatosKarvo,         PasoSaltoMedida, InicioBarridoMedida,
          FinBarridoMedida,   DistanciaMedida,        RadioAUTMedida,     NumModosMinimo,  NumModosMaximo};
}

void EstadoDefinicion::Publica() const {
  DatosAdquisicion = datos;
  FrecuenciasAdquisicion = frecuencias;
  CodigoTipoMedida = codigo;
  AsignaTipoMedida();
  NombreCliente = cliente;
  NombreProyecto = proyecto;
  NombreAntena = antena;
  NombreFicheroDatos = ficheroDatos;
  FicheroDatosActual = ficheroDatosActual;
  FrecuenciaMinima = frecuenciaMinima;
  FrecuenciaMaxima = frecuenciaMaxima;
  DatosTramulMoltep = tramulMoltep;
  DatosRavun = ravun;
  DatosKarvo = karvo;
  PasoSaltoMedida = paso;
  InicioBarridoMedida = inicio;
  FinBarridoMedida = fin;
  DistanciaMedida = distancia;
  RadioAUTMedida = radio;
  NumModosMinimo = modosMinimo;
  NumModosMaximo = modosMaximo;
}

void AjustaFormularioTipoMedida() {
  using corvane::forms::Control;
  frmVESK& v = corvane::forms::The<frmVESK>();
  v.fraTipo.SetCaption(ClaveTipoMedida);
  if (ClaveTipoMedida == "CLB") {
    for (Control* c : std::initializer_list<Control*>{&v.lblDistancia, &v.txtDistancia, &v.lblRadioABP, &v.txtRadioABP,
                                                      &v.lblNoModos, &v.txtNoModos})
      c->SetVisible(false);
  } else if (ClaveTipoMedida == "CPCal") {
    v.lblSalto[0].SetCaption("Barr.Theta");
    for (Control* c : std::initializer_list<Control*>{&v.lblSalto[5], &v.txtSalto[5], &v.lblBarrTheta, &v.cboBarrTheta,
                                                      &v.lblSoftware, &v.cboSoftware})
      c->SetVisible(true);
    v.lblBarrido[0].SetCaption("Barr.Phi");
    v.lblTipoDeBarrido.SetCaption("Tipo de Barr. en Phi");
  } else if (ClaveTipoMedida == "CPPA") {
    const char* rotulos[] = {"INICIAL (cm)", "FINAL (cm)", "INCRTO. (cm)"};
    for (int n = 1; n <= 3; ++n) {
      v.lblSalto[n].SetCaption(rotulos[n - 1]);
      v.lblBarrido[n].SetCaption(rotulos[n - 1]);
    }
    v.lblNoModos.SetVisible(false);
    v.txtNoModos.SetVisible(false);
  }
}

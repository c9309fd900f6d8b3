/*
 * Turns an acquisition definition file into a typed DefinicionAdquisicion and checks the names its
 * measurement files will be placed by. Small tables pair each value of a closed set with its file
 * code and window text, and every lookup scans them in order. The static key table tells
 * config::LeeClaves which fields each key takes, and its lambdas store what was read into the
 * definition. LeeDefinicion reads the whole file, runs LeeClaves over its lines and copies the
 * report. FallosNombres, FallosDirectorio and the box helpers then judge and show the result.
 */
#include "acqdef/DefinicionAdquisicion.h"

#include <cmath>
#include <set>

#include "config/FicheroConfig.h"
#include "platform/error/vberror.h"
#include "platform/forms/msgbox.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"

namespace corvane::acqdef {

namespace {

// A closed set: its values in order with the file's code and the window's text.
template <typename T>
struct Fila {
  T valor;
  const char* codigo;
  const char* texto;
};
// Enumerado indexes these tables by the position of the code read, and each key's codes are built
// from the same table by Codigos. Reordering a table therefore reorders both together, but nothing
// else may assume a position.
constexpr Fila<ClaseSonda> kSondas[] = {{ClaseSonda::Doble, "D", "Doble"}, {ClaseSonda::Simple, "S", "Simple"}};
constexpr Fila<ClasePolarizacion> kPolarizaciones[] = {{ClasePolarizacion::H, "H", "Horizontal  (H)"},
                                                      {ClasePolarizacion::V, "V", "Vertical (V)"},
                                                      {ClasePolarizacion::HV, "H/V", "Ambas  (H/V)"},
                                                      {ClasePolarizacion::CX, "C/X", "Copolar - Contrapolar (C/X)"}};
constexpr Fila<ClaseModo> kModos[] = {
    {ClaseModo::CW, "CW", "FREC. DISCRETAS"}, {ClaseModo::LF, "LF", "LISTA de FREC."}, {ClaseModo::MF, "MF", "MULTIFRECUENCIA"}};
constexpr Fila<ClaseBarrido> kBarridos[] = {{ClaseBarrido::Continuo, "C", "Continuo"}};
constexpr Fila<ClaseSoftware> kSoftwares[] = {{ClaseSoftware::Tramul, "S", "TRAMUL"}, {ClaseSoftware::Moltep, "E", "MOLTEP"}};

// A linear scan that returns an empty view when no row holds v. This is the case for
// Ninguno/Ninguna, which no table lists.
template <typename T, std::size_t N>
std::string_view CodigoEn(const Fila<T> (&tabla)[N], T v) {
  for (const Fila<T>& f : tabla)
    if (f.valor == v) return f.codigo;
  return {};
}
// Like CodigoEn but for the window text, so Ninguno/Ninguna shows as an empty text.
template <typename T, std::size_t N>
std::string_view TextoEn(const Fila<T> (&tabla)[N], T v) {
  for (const Fila<T>& f : tabla)
    if (f.valor == v) return f.texto;
  return {};
}
template <typename T, std::size_t N>
T DeCodigo(const Fila<T> (&tabla)[N], std::string_view codigo) {
  for (const Fila<T>& f : tabla)
    if (codigo == f.codigo) return f.valor;
  return T{};
}
// Exact, case-sensitive comparison: "doble" or "Doble " matches no row. An unmatched text gives
// T{}, the value 0, which is Ninguno/Ninguna in every set tabled here.
template <typename T, std::size_t N>
T DeTexto(const Fila<T> (&tabla)[N], std::string_view texto) {
  for (const Fila<T>& f : tabla)
    if (texto == f.texto) return f.valor;
  return T{};
}
template <typename T, std::size_t N>
std::vector<std::string_view> Codigos(const Fila<T> (&tabla)[N]) {
  std::vector<std::string_view> v;
  for (const Fila<T>& f : tabla) v.push_back(f.codigo);
  return v;
}

// The member of a closed set a code took (none when it took none).
template <typename T, std::size_t N>
T Enumerado(const Fila<T> (&tabla)[N], const config::Valor& v) {
  // The code takes miembro as counting from 1 in the field's code list. For example, polarisation
  // "H/V" is member 3, so kPolarizaciones[2] gives HV. A value not read gives T{}.
  return v.leido ? tabla[v.miembro - 1].valor : T{};
}

// Expects the seven values CamposFila declares: the axis, five numbers and the sweep type. The
// axis codes are kNombresEje in slot order, so member 1 becomes slot 0 (AZIM) and member 6 becomes
// EJEY.
void GuardaFila(FilaDefinicion& fila, const std::vector<config::Valor>& v) {
  fila.eje = v[0].leido ? static_cast<ClaseEje>(v[0].miembro - 1) : ClaseEje::Ninguno;
  // Caja counts boxes from 1, and v[n] is the nth field after the axis. So start, end, increment,
  // positioning speed and sweep speed land in the boxes in the order the line holds them.
  for (int n = 1; n <= 5; ++n) fila.Caja(n) = v[static_cast<std::size_t>(n)].NumeroTomado();
  fila.tipo = Enumerado(kBarridos, v[6]);
}

// One field list for all four scan-row keys, so that GuardaFila's indexes 0 to 6 hold for each of
// them. The two names only label the axis and type fields.
std::vector<config::Campo> CamposFila(const char* eje, const char* tipo) {
  // The axis names become the code list in slot order, which is the order GuardaFila turns members
  // into slots by.
  const std::vector<std::string_view> ejes(config::kNombresEje.begin(), config::kNombresEje.end());
  return {{.nombre = eje, .clase = config::Clase::Codigo, .codigos = ejes},       {.nombre = "the start", .clase = config::Clase::Centesimas},
          {.nombre = "the end", .clase = config::Clase::Centesimas},          {.nombre = "the increment", .clase = config::Clase::Centesimas},
          {.nombre = "the positioning speed", .clase = config::Clase::Centesimas}, {.nombre = "the sweep speed", .clase = config::Clase::Centesimas},
          {.nombre = tipo, .clase = config::Clase::Codigo, .codigos = Codigos(kBarridos)}};
}

// The keys of a definition, in the order the window writes them; where each value goes.
const std::vector<config::Clave<DefinicionAdquisicion>>& Tabla() {
  // Built once, at the first call, and shared by every reading. Each entry has a key, its fields
  // and a store that writes into the definition. Every store here returns an empty string.
  static const std::vector<config::Clave<DefinicionAdquisicion>> tabla = {
      {"FECHA", {{.nombre = "the date", .clase = config::Clase::Texto}, {.nombre = "the time", .clase = config::Clase::Texto, .resto = true}},
       [](DefinicionAdquisicion& d, const std::vector<config::Valor>& v) {
         // The date is the first word and the time is the rest of the line, so a time with blanks
         // stays whole.
         d.fecha = v[0].texto;
         d.hora = v[1].texto;
         return std::string();
       }},
      // The operator's name is the whole rest of its line: a name of two words is read back whole.
      {"OPERADOR", {{.nombre = "the operator", .clase = config::Clase::Texto, .resto = true}},
       [](DefinicionAdquisicion& d, const std::vector<config::Valor>& v) {
         d.operador = v[0].texto;
         return std::string();
       }},
      {"CLASIF", {{.nombre = "the security level", .clase = config::Clase::Texto, .resto = true}},
       [](DefinicionAdquisicion& d, const std::vector<config::Valor>& v) {
         d.clasificacion = v[0].texto;
         return std::string();
       }},
      {"DESCRIPCION", {{.nombre = "the description", .clase = config::Clase::Texto, .resto = true}},
       [](DefinicionAdquisicion& d, const std::vector<config::Valor>& v) {
         d.descripcion = v[0].texto;
         return std::string();
       }},
      {"#", {{.nombre = "a line of the description", .clase = config::Clase::Texto, .resto = true}},
       [](DefinicionAdquisicion& d, const std::vector<config::Valor>& v) {
         // Appends after a CR LF. DESCRIPCION assigns rather than appends, so a "#" line read
         // before DESCRIPCION is lost when that key follows.
         d.descripcion += text::kCrLf + v[0].texto;
         return std::string();
       }},
      {"DIRECTORIO", {{.nombre = "the folder", .clase = config::Clase::Texto, .resto = true}},
       [](DefinicionAdquisicion& d, const std::vector<config::Valor>& v) {
         d.directorio = v[0].texto;
         return std::string();
       }},
      {"FICHDATOS", {{.nombre = "the data-file prefix", .clase = config::Clase::Texto}},
       [](DefinicionAdquisicion& d, const std::vector<config::Valor>& v) {
         d.fichDatos = v[0].texto;
         return std::string();
       }},
      {"LIMITES", {{.nombre = "the limits file", .clase = config::Clase::Ruta, .resto = true, .ancho = kAnchoRutaFichero}},
       [](DefinicionAdquisicion& d, const std::vector<config::Valor>& v) {
         // A path its field did not take leaves limites empty, rather than keeping the text that
         // was refused.
         d.limites = v[0].leido ? v[0].texto : "";
         return std::string();
       }},
      {"SONDA",
       {{.nombre = "the probe type", .clase = config::Clase::Codigo, .codigos = Codigos(kSondas)},
        {.nombre = "the polarisation", .clase = config::Clase::Codigo, .codigos = Codigos(kPolarizaciones)},
        {.nombre = "the cal set", .clase = config::Clase::Codigo, .codigos = {"1", "2", "3", "4", "5", "6", "7", "8"}}},
       [](DefinicionAdquisicion& d, const std::vector<config::Valor>& v) {
         d.sonda = Enumerado(kSondas, v[0]);
         d.polarizacion = Enumerado(kPolarizaciones, v[1]);
         // Clearing first means a SONDA line without a cal set clears one read earlier.
         // calSetLeido still records that some SONDA line was read.
         d.calSet.reset();
         d.calSetLeido = true;
         // The cal-set codes are "1" to "8" in order, so the member number is the set itself: "3"
         // is member 3, which gives cal set 3.
         if (v[2].leido) d.calSet = static_cast<std::int16_t>(v[2].miembro);
         return std::string();
       }},
      {"MODO", {{.nombre = "the frequency mode", .clase = config::Clase::Codigo, .codigos = Codigos(kModos)}},
       [](DefinicionAdquisicion& d, const std::vector<config::Valor>& v) {
         d.modo = Enumerado(kModos, v[0]);
         return std::string();
       }},
      // The list is the one the last NO_FREC line gives, from its first entry; a list refused
      // keeps the entries before the one refused.
      {"NO_FREC",
       {{.nombre = "NO_FREC", .clase = config::Clase::Lista, .elemento = config::Clase::Frecuencia, .unicas = true}},
       [](DefinicionAdquisicion& d, const std::vector<config::Valor>& v) {
         // Clears before copying, so only the last NO_FREC line counts.
         d.frecuencias.clear();
         for (const config::Valor& e : v[0].elementos) d.frecuencias.push_back(e.frecuencia);
         // Set only when the field's number is at least 1 and equals the entries kept. For
         // example, 3 with three entries kept gives true; 3 with only one kept before a refusal
         // gives false and a one-entry list.
         d.conFrecuencias = v[0].leido && v[0].numero.valor >= 1 &&
                            static_cast<double>(d.frecuencias.size()) == v[0].numero.valor;
         return std::string();
       }},
      {"POTENCIA", {{.nombre = "the power", .clase = config::Clase::Centesimas}},
       [](DefinicionAdquisicion& d, const std::vector<config::Valor>& v) {
         d.potencia = v[0].NumeroTomado();
         return std::string();
       }},
      {"NO_PROM", {{.nombre = "the IF bandwidth", .clase = config::Clase::Entero}},
       [](DefinicionAdquisicion& d, const std::vector<config::Valor>& v) {
         d.promedios = v[0].NumeroTomado();
         return std::string();
       }},
      {"TIPO_MEDIDA", {{.nombre = "the measurement type", .clase = config::Clase::Entero, .rechaza = true}},
       [](DefinicionAdquisicion& d, const std::vector<config::Valor>& v) {
         // A TIPO_MEDIDA that was not read leaves both tipo and tipoLeido as they were.
         if (!v[0].leido) return std::string();
         d.tipoLeido = true;
         // The number is truncated to a long before the lookup. tipoLeido is set even when that
         // code maps to no type.
         d.tipo = MedidaDeCodigo(static_cast<long>(v[0].numero.valor));
         return std::string();
       }},
      // The type's message line ("MEDIDA DE CAMPO LEJANO --> ..."): words that only describe it.
      {"MEDIDA", {}},
      {"SALTO", CamposFila("the step axis", "the theta sweep type"),
       [](DefinicionAdquisicion& d, const std::vector<config::Valor>& v) {
         // SALTO and BARR_THETA both write salto, and BARRIDO and BARR_PHI both write barrido, so
         // the later line of either pair wins.
         GuardaFila(d.salto, v);
         return std::string();
       }},
      {"BARRIDO", CamposFila("the sweep axis", "the sweep type"),
       [](DefinicionAdquisicion& d, const std::vector<config::Valor>& v) {
         GuardaFila(d.barrido, v);
         return std::string();
       }},
      {"BARR_THETA", CamposFila("the theta axis", "the theta sweep type"),
       [](DefinicionAdquisicion& d, const std::vector<config::Valor>& v) {
         GuardaFila(d.salto, v);
         return std::string();
       }},
      {"BARR_PHI", CamposFila("the phi axis", "the phi sweep type"),
       [](DefinicionAdquisicion& d, const std::vector<config::Valor>& v) {
         GuardaFila(d.barrido, v);
         return std::string();
       }},
      {"DISTANCIA", {{.nombre = "the distance", .clase = config::Clase::Centesimas}},
       [](DefinicionAdquisicion& d, const std::vector<config::Valor>& v) {
         // NumeroTomado keeps the number together with its text, as the header's Numero fields
         // require.
         d.distancia = v[0].NumeroTomado();
         return std::string();
       }},
      {"RADIO_ABP", {{.nombre = "the AUT radius", .clase = config::Clase::Centesimas}},
       [](DefinicionAdquisicion& d, const std::vector<config::Valor>& v) {
         d.radio = v[0].NumeroTomado();
         return std::string();
       }},
      {"NUMMODOS", {{.nombre = "the number of modes", .clase = config::Clase::Entero}},
       [](DefinicionAdquisicion& d, const std::vector<config::Valor>& v) {
         d.numModos = v[0].NumeroTomado();
         return std::string();
       }},
      {"SOFTWARE", {{.nombre = "the processing software", .clase = config::Clase::Codigo, .codigos = Codigos(kSoftwares)}},
       [](DefinicionAdquisicion& d, const std::vector<config::Valor>& v) {
         // A line that names no software keeps the one there was, as the window's list does.
         if (v[0].leido) d.software = Enumerado(kSoftwares, v[0]);
         return std::string();
       }},
      // The run-configuration reader's key: no definition the window writes has one.
      {"PROCESO", {{.nombre = "the process", .clase = config::Clase::Texto}},
       [](DefinicionAdquisicion& d, const std::vector<config::Valor>& v) {
         d.proceso = v[0].texto;
         return std::string();
       },
       true},
  };
  return tabla;
}

}  // namespace

// ---- The closed sets

std::string_view Codigo(ClaseSonda v) { return CodigoEn(kSondas, v); }
std::string_view Codigo(ClasePolarizacion v) { return CodigoEn(kPolarizaciones, v); }
std::string_view Codigo(ClaseModo v) { return CodigoEn(kModos, v); }
std::string_view Codigo(ClaseBarrido v) { return CodigoEn(kBarridos, v); }
std::string_view Codigo(ClaseSoftware v) { return CodigoEn(kSoftwares, v); }
std::string_view TextoVentana(ClaseSonda v) { return TextoEn(kSondas, v); }
std::string_view TextoVentana(ClasePolarizacion v) { return TextoEn(kPolarizaciones, v); }
std::string_view TextoVentana(ClaseModo v) { return TextoEn(kModos, v); }
std::string_view TextoVentana(ClaseBarrido v) { return TextoEn(kBarridos, v); }
std::string_view TextoVentana(ClaseSoftware v) { return TextoEn(kSoftwares, v); }
// These are exact comparisons with the window texts, including their spacing ("Horizontal  (H)"
// has two blanks).
ClaseSonda SondaDeTexto(std::string_view t) { return DeTexto(kSondas, t); }
ClasePolarizacion PolarizacionDeTexto(std::string_view t) { return DeTexto(kPolarizaciones, t); }
ClaseModo ModoDeTexto(std::string_view t) { return DeTexto(kModos, t); }
ClaseBarrido BarridoDeTexto(std::string_view t) { return DeTexto(kBarridos, t); }
ClaseSoftware SoftwareDeTexto(std::string_view t) { return DeTexto(kSoftwares, t); }

// The slot is the enum's value, so a name found at index k is slot k. A name matching none of the
// six gives Ninguno.
ClaseEje EjeDeNombre(std::string_view nombre) {
  for (int k = 0; k < 6; ++k)
    if (nombre == config::kNombresEje[k]) return static_cast<ClaseEje>(k);
  return ClaseEje::Ninguno;
}

std::string_view NombreEje(ClaseEje eje) {
  const int k = Ranura(eje);
  // Ninguno's slot, -1, fails the range check and gives "".
  return k >= 0 && k < 6 ? config::kNombresEje[static_cast<std::size_t>(k)] : "";
}

bool EjeLineal(ClaseEje eje) { return eje == ClaseEje::EJEX || eje == ClaseEje::EJEY; }

// ---- Numbers

double Centesimas(double v) {
  // Beyond 15 digits a value has no hundredths to keep.
  if (!(std::abs(v) < 1e13)) return v;
  // Rounds through the text "0.00" and reads it back, so the value matches what the window would
  // show. The check above also passes NaN and infinities back unchanged.
  const std::optional<double> r = text::ParseDecimal(text::Format(v, "0.00"));
  // An unreadable text also gives 0. A zero result is returned as +0.0, so -0.004, which formats
  // as "-0.00", becomes 0.
  if (!r || *r == 0) return 0.0;
  return *r;
}

// Rounds before formatting, so -0.001 is written "0.00" and not "-0.00".
std::string TextoCentesimas(double v) { return ComaAPunto(text::Format(Centesimas(v), "0.00")); }

// ---- The definition

std::string DefinicionAdquisicion::Prefijo() const { return fichDatos ? text::Left(*fichDatos, 2) : ""; }

DefinicionAdquisicion::Nombres DefinicionAdquisicion::NombresDeCarpeta() const {
  // A definition without DIRECTORIO gives three empty names.
  const std::string valor = directorio.value_or("");
  // A calibration's probe is its whole value: one level, even when it holds a "\".
  if (tipo == ClaseMedida::CPCal) return {valor, "", ""};
  const NombresCarpeta n = SeparaDirectorio(valor);
  return {n.cliente, n.proyecto, n.antena};
}

// ---- The names the measurement files are placed by

NombresCarpeta SeparaDirectorio(const std::string& valor) {
  // A value without "\" is the client alone. With "\", the last two levels are split off:
  // "ACME\P1\ANT" gives client "ACME", project "P1" and antenna "ANT".
  if (valor.find('\\') == std::string::npos) return {valor, "", ""};
  NombresCarpeta n;
  n.antena = NombreFichero(valor);
  const std::string resto = CarpetaFichero(valor);
  n.proyecto = NombreFichero(resto);
  n.cliente = CarpetaFichero(resto);
  return n;
}


std::string FalloPrefijo(const std::string& prefijo) {
  // An empty prefix is reported on its own, before any check of its characters.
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
  // The 1 is the separator between root and folder. For example, a 20-character root with ordinary
  // files takes 20 + 1 + 13 = 34 characters, so 34 fewer than kAnchoRutaMedida remain. A root that
  // already uses it all gives 0 instead of wrapping.
  const std::size_t ocupado = raiz.size() + 1 + fichero;
  return ocupado >= kAnchoRutaMedida ? 0 : kAnchoRutaMedida - ocupado;
}

std::vector<std::string> FallosDirectorio(const std::string& valor, bool calibracion, const std::string& raiz) {
  // The names become folders under the clients or calibrations root: each must be one folder
  // level that stays inside it.
  std::vector<std::string> fallos;
  // A missing name and an unsound one are reported differently. An empty NameFault text means the
  // name passed.
  auto nombre = [&fallos](const std::string& v, const char* falta, const char* malo) {
    if (v.empty()) fallos.push_back(falta);
    else if (std::string motivo = paths::NameFault(v); !motivo.empty())
      fallos.push_back(std::string(malo) + ": " + text::QuoteForBox(v) + text::kCrLf + motivo);
  };
  // A calibration's probe is its whole value: one level, even when it holds a "\".
  const NombresCarpeta n = calibracion ? NombresCarpeta{valor, "", ""} : SeparaDirectorio(valor);
  // A calibration has only the probe, held in the client slot, so only that slot is checked.
  if (!calibracion) {
    nombre(n.antena, "No se encontró el Nombre de la Antena", "Nombre de la Antena no válido");
    nombre(n.proyecto, "No se encontró el Nombre del Proyecto", "Nombre del Proyecto no válido");
  }
  nombre(n.cliente, "No se encontró el Nombre del Cliente/Sonda", "Nombre del Cliente/Sonda no válido");
  // Length is judged only when every name is sound, so a missing name is not also reported as a
  // length failure.
  if (fallos.empty() && valor.size() > LargoMaximoDirectorio(raiz, calibracion)) {
    // The joined folder is built only to show in the message.
    const std::string carpeta = paths::InFolder(raiz, valor);
    fallos.push_back("Carpeta de medida demasiado larga: " + text::QuoteForBox(carpeta) + text::kCrLf + "Its " +
                     std::to_string(valor.size()) + " characters under " + text::QuoteForBox(raiz) + " leave the " +
                     (calibracion ? "probe files" : "measurement files") + " a path longer than the " +
                     std::to_string(kAnchoRutaMedida) + " characters a header names; at most " +
                     std::to_string(LargoMaximoDirectorio(raiz, calibracion)) + " fit.");
  }
  return fallos;
}

void AvisaDefinicionDanada(const std::vector<std::string>& fallos) {
  // Each failure goes on its own line, and the closing sentence follows the last one.
  std::string texto;
  for (const std::string& f : fallos) texto += f + text::kCrLf;
  forms::MsgBox(texto + "El fichero puede estar dañado", forms::vbCritical | forms::vbOKOnly, "ERROR VESK");
}

// ---- The declared keys

const std::vector<config::Clave<DefinicionAdquisicion>>& ClavesDefinicion() { return Tabla(); }

std::string FalloLimites(const std::string& ruta) { return paths::PathFault(ruta, kAnchoRutaFichero); }

// ---- Reading

LecturaDefinicion LeeDefinicion(const std::string& ruta) {
  // If reading fails, legible stays false, the definition keeps its defaults and fallo holds the
  // error's description.
  LecturaDefinicion l;
  l.ruta = ruta;
  try {
    l.contenido = paths::ReadAll(ruta);
    l.legible = true;
  } catch (const VbError& e) {
    l.fallo = e.Description();
    return l;
  }
  // The whole file is read first, and split into lines for the key reader. LeeClaves fills the
  // definition and the report together.
  config::LineasTexto f(text::SplitLines(l.contenido));
  config::Informe informe{ruta, "an acquisition definition"};
  config::LeeClaves(f, ClavesDefinicion(), l.definicion, informe);
  l.fallo = informe.fallo;
  l.pasada = informe.pasada;
  l.suya = informe.suya;
  // A file of no line of a definition (a binary file, another kind of file) is none.
  if (!l.suya && l.fallo.empty()) {
    // A file of only blanks, tabs and line ends counts as empty.
    if (l.contenido.find_first_not_of(" \t\r\n") == std::string::npos) l.fallo = text::QuoteForBox(ruta) + " is empty.";
    else l.fallo = text::QuoteForBox(ruta) + " holds no line of an acquisition definition.";
  }
  return l;
}

std::vector<std::string> LecturaDefinicion::FallosNombres(const std::string& raizClientes,
                                                          const std::string& raizCalibraciones) const {
  std::vector<std::string> fallos;
  const DefinicionAdquisicion& d = definicion;
  // Each failure is one text, in this order: type, prefix, then the folder names.
  if (d.tipo == ClaseMedida::Ninguna) fallos.push_back("No se encontró el Tipo de Medida");
  if (std::string fallo = FalloPrefijo(d.Prefijo()); !fallo.empty()) fallos.push_back(fallo);
  // Without a type, the folder is not checked, since the type picks which root it goes under.
  if (d.tipo != ClaseMedida::Ninguna) {
    const bool calibracion = d.tipo == ClaseMedida::CPCal;
    for (const std::string& fallo :
         FallosDirectorio(d.directorio.value_or(""), calibracion, calibracion ? raizCalibraciones : raizClientes))
      fallos.push_back(fallo);
  }
  return fallos;
}

void MuestraRechazo(const LecturaDefinicion& l, const std::string& cabecera) {
  // The reader's header comes first, then the refusal on the next line.
  forms::MsgBox(cabecera + text::kCrLf + l.fallo, forms::vbCritical | forms::vbOKOnly, "ERROR VESK");
}

void MuestraPasadas(const LecturaDefinicion& l) {
  // No box is shown when nothing was passed over.
  if (l.pasada.empty()) return;
  config::AvisoEntradasIgnoradas("AVISO VESK", false, l.pasada);
}

}  // namespace corvane::acqdef

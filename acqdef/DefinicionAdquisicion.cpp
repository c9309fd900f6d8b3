#include "acqdef/DefinicionAdquisicion.h"

#include <cmath>
#include <set>

#include "acqdef/ProcVesk.h"
#include "config/FicheroConfig.h"
#include "platform/error/vberror.h"
#include "platform/forms/msgbox.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "shell/Funciones.h"
#include "shell/Procedimientos.h"

namespace corvane::acqdef {

namespace {

using corvane::text::kCrLf;

// A closed set: its values in order with the file's code and the window's text.
template <typename T>
struct Fila {
  T valor;
  const char* codigo;
  const char* texto;
};
constexpr Fila<ClaseSonda> kSondas[] = {{ClaseSonda::Doble, "D", "Doble"}, {ClaseSonda::Simple, "S", "Simple"}};
constexpr Fila<ClasePolarizacion> kPolarizaciones[] = {{ClasePolarizacion::H, "H", "Horizontal  (H)"},
                                                      {ClasePolarizacion::V, "V", "Vertical (V)"},
                                                      {ClasePolarizacion::HV, "H/V", "Ambas  (H/V)"},
                                                      {ClasePolarizacion::CX, "C/X", "Copolar - Contrapolar (C/X)"}};
constexpr Fila<ClaseModo> kModos[] = {
    {ClaseModo::CW, "CW", "FREC. DISCRETAS"}, {ClaseModo::LF, "LF", "LISTA de FREC."}, {ClaseModo::MF, "MF", "MULTIFRECUENCIA"}};
constexpr Fila<ClaseBarrido> kBarridos[] = {{ClaseBarrido::Continuo, "C", "Continuo"}};
constexpr Fila<ClaseSoftware> kSoftwares[] = {{ClaseSoftware::Tramul, "S", "TRAMUL"}, {ClaseSoftware::Moltep, "E", "MOLTEP"}};

template <typename T, std::size_t N>
std::string_view CodigoEn(const Fila<T> (&tabla)[N], T v) {
  for (const Fila<T>& f : tabla)
    if (f.valor == v) return f.codigo;
  return {};
}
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
template <typename T, std::size_t N>
T DeTexto(const Fila<T> (&tabla)[N], std::string_view texto) {
  for (const Fila<T>& f : tabla)
    if (texto == f.texto) return f.valor;
  return T{};
}
template <typename T, std::size_t N>
std::vector<const char*> Codigos(const Fila<T> (&tabla)[N]) {
  std::vector<const char*> v;
  for (const Fila<T>& f : tabla) v.push_back(f.codigo);
  return v;
}

constexpr const char* kNombresEje[] = {"AZIM", "ROLL", "ELEV", "POL", "EJEX", "EJEY"};

// What a value read from its words is.
struct ValorLeido {
  std::string texto;               // the word (or the rest of the line) as the file holds it
  bool leido = false;              // its reader took it (an empty text is no value, and no fault)
  text::Numero numero;             // Decimal, Entero, Cuenta, CalSet: the number and its text
  int codigo = 0;                  // Codigo: the index of the code from 1; Eje: the slot from 1
};

// A list of the codes for a box: "D, S".
std::string ListaCodigos(const std::vector<const char*>& codigos) {
  std::string t;
  for (const char* c : codigos) t += (t.empty() ? "" : ", ") + std::string(c);
  return t;
}

// Why the whole number a word holds cannot be read ("" when it can): digits and a fraction of
// zeros, at most 32767.
std::string FalloEntero(const std::string& que, const std::string& palabra, long& v) {
  const std::string citado = que + " \"" + text::QuoteForBox(palabra) + "\"";
  if (!text::ParseDecimal(palabra)) return citado + " is not a number.";
  const std::optional<long> n = LeeEntero(palabra);
  if (!n) return citado + " is not a whole number from 0 to 32767.";
  v = *n;
  return "";
}

// Reads one value by its kind. The reason when it does not read ("" when it does or is empty).
std::string LeeValor(const CampoClave& c, ValorLeido& v) {
  v.leido = false;
  if (v.texto.empty()) return "";
  const std::string citado = std::string(c.nombre) + " \"" + text::QuoteForBox(v.texto) + "\"";
  switch (c.lectura) {
    case LecturaCampo::Texto:
    case LecturaCampo::Nombres:
    case LecturaCampo::Prefijo:
      v.leido = true;
      return "";
    case LecturaCampo::Ruta:
      if (std::string fallo = FalloLimites(v.texto); !fallo.empty()) return citado + " cannot be used. " + fallo;
      v.leido = true;
      return "";
    case LecturaCampo::Codigo:
      for (std::size_t i = 0; i < c.codigos.size(); ++i)
        if (v.texto == c.codigos[i]) {
          v.codigo = static_cast<int>(i) + 1;
          v.leido = true;
          return "";
        }
      return citado + " is none of " + ListaCodigos(c.codigos) + ".";
    case LecturaCampo::Eje:
      for (int k = 0; k < 6; ++k)
        if (v.texto == kNombresEje[k]) {
          v.codigo = k + 1;
          v.leido = true;
          return "";
        }
      return citado + " is none of AZIM, ROLL, ELEV, POL, EJEX, EJEY.";
    case LecturaCampo::CalSet: {
      const std::optional<long> n = text::ParseWhole(v.texto);
      if (!n || *n < kCalSetMinimo || *n > kCalSetMaximo || v.texto.size() != 1)
        return citado + " is none of the cal sets " + std::to_string(kCalSetMinimo) + " to " +
               std::to_string(kCalSetMaximo) + ".";
      v.numero = {static_cast<double>(*n), v.texto};
      v.leido = true;
      return "";
    }
    case LecturaCampo::Cuenta: {
      long n = 0;
      if (std::string fallo = config::FalloCuenta("NO_FREC", v.texto, n); !fallo.empty()) return fallo;
      v.numero = {static_cast<double>(n), v.texto};
      v.leido = true;
      return "";
    }
    case LecturaCampo::Entero: {
      long n = 0;
      if (std::string fallo = FalloEntero(c.nombre, v.texto, n); !fallo.empty()) return fallo;
      v.numero = {static_cast<double>(n), v.texto};
      v.leido = true;
      return "";
    }
    case LecturaCampo::Decimal: {
      const std::optional<text::Numero> n = text::LeeNumero(v.texto);
      if (!n) return citado + " " + std::string(text::kDecimalRule) + ".";
      if (c.centesimas && !EnCentesimas(v.texto))
        return citado + " is given beyond the hundredth: the definition window keeps two decimals.";
      v.numero = *n;
      v.leido = true;
      return "";
    }
  }
  return "";
}

// The words of a line's value: word k (from 1), or the rest of the line from word k.
std::string Palabra(const std::string& valor, int k, bool resto) {
  std::string r = valor;
  for (int i = 1; i < k; ++i) config::SiguientePalabra(r);
  return resto ? r : PrimeraPalabra(r);
}

// The store of each key's values into the definition.
using Valores = std::vector<ValorLeido>;
text::Numero NumeroLeido(const ValorLeido& v) { return v.leido ? v.numero : text::Numero{}; }
template <typename T, std::size_t N>
T Enumerado(const Fila<T> (&tabla)[N], const ValorLeido& v) {
  return v.leido ? tabla[v.codigo - 1].valor : T{};
}

void GuardaFila(FilaDefinicion& fila, const Valores& v) {
  fila.eje = v[0].leido ? static_cast<ClaseEje>(v[0].codigo - 1) : ClaseEje::Ninguno;
  for (std::size_t k = 0; k < 5; ++k) fila.valores[k] = NumeroLeido(v[k + 1]);
  fila.tipo = Enumerado(kBarridos, v[6]);
}

CampoClave CampoDecimal(const char* nombre, std::uint8_t palabra = 1, bool centesimas = true) {
  return {nombre, LecturaCampo::Decimal, palabra, false, false, {}, centesimas};
}

std::vector<CampoClave> CamposFila(const char* eje, const char* tipo) {
  return {{eje, LecturaCampo::Eje, 1, false, false, {}},
          CampoDecimal("the start", 2),
          CampoDecimal("the end", 3),
          CampoDecimal("the increment", 4),
          CampoDecimal("the positioning speed", 5),
          CampoDecimal("the sweep speed", 6),
          {tipo, LecturaCampo::Codigo, 7, true, false, Codigos(kBarridos)}};
}

// A key of the table with what the reader does with its values.
struct Manejo {
  ClaveDefinicion clave;
  void (*guarda)(DefinicionAdquisicion&, const Valores&);
};

const std::vector<Manejo>& Tabla() {
  using L = LecturaCampo;
  static const std::vector<Manejo> tabla = {
      {{"FECHA", {{"the date", L::Texto, 1, false, false, {}}, {"the time", L::Texto, 2, true, false, {}}}, false, true},
       [](DefinicionAdquisicion& d, const Valores& v) {
         d.fecha = v[0].texto;
         d.hora = v[1].texto;
       }},
      {{"OPERADOR", {{"the operator", L::Texto, 1, false, false, {}}}, false, true},
       [](DefinicionAdquisicion& d, const Valores& v) { d.operador = v[0].texto; }},
      {{"CLASIF", {{"the security level", L::Texto, 1, true, false, {}}}, false, true},
       [](DefinicionAdquisicion& d, const Valores& v) { d.clasificacion = v[0].texto; }},
      {{"DESCRIPCION", {{"the description", L::Texto, 1, true, false, {}}}, false, true},
       [](DefinicionAdquisicion& d, const Valores& v) { d.descripcion = v[0].texto; }},
      {{"#", {{"a line of the description", L::Texto, 1, true, false, {}}}, false, true},
       [](DefinicionAdquisicion& d, const Valores& v) { d.descripcion += kCrLf + v[0].texto; }},
      {{"DIRECTORIO", {{"the folder", L::Nombres, 1, true, true, {}}}},
       [](DefinicionAdquisicion& d, const Valores& v) { d.directorio = v[0].texto; }},
      {{"FICHDATOS", {{"the data-file prefix", L::Prefijo, 1, false, true, {}}}},
       [](DefinicionAdquisicion& d, const Valores& v) { d.fichDatos = v[0].texto; }},
      {{"LIMITES", {{"the limits file", L::Ruta, 1, true, false, {}}}},
       [](DefinicionAdquisicion& d, const Valores& v) { d.limites = v[0].leido ? v[0].texto : ""; }},
      {{"SONDA",
        {{"the probe type", L::Codigo, 1, false, false, Codigos(kSondas)},
         {"the polarisation", L::Codigo, 2, false, false, Codigos(kPolarizaciones)},
         {"the cal set", L::CalSet, 3, true, false, {}}}},
       [](DefinicionAdquisicion& d, const Valores& v) {
         d.sonda = Enumerado(kSondas, v[0]);
         d.polarizacion = Enumerado(kPolarizaciones, v[1]);
         d.calSet.reset();
         if (const text::Numero n = NumeroLeido(v[2]); n.Presente()) d.calSet = static_cast<std::int16_t>(n.valor);
       }},
      {{"MODO", {{"the frequency mode", L::Codigo, 1, false, false, Codigos(kModos)}}},
       [](DefinicionAdquisicion& d, const Valores& v) { d.modo = Enumerado(kModos, v[0]); }},
      {{"NO_FREC", {{"the count", L::Cuenta, 1, false, true, {}}}, true},
       nullptr},  // the list is read where it stands (LeeDefinicion)
      {{"POTENCIA", {CampoDecimal("the power")}},
       [](DefinicionAdquisicion& d, const Valores& v) { d.potencia = NumeroLeido(v[0]); }},
      {{"NO_PROM", {CampoDecimal("the IF bandwidth", 1, false)}},
       [](DefinicionAdquisicion& d, const Valores& v) { d.promedios = NumeroLeido(v[0]); }},
      {{"TIPO_MEDIDA", {{"the measurement type", L::Entero, 1, false, true, {}}}},
       [](DefinicionAdquisicion& d, const Valores& v) {
         if (!v[0].leido) return;
         d.tipoLeido = true;
         d.tipo = MedidaDeCodigo(static_cast<long>(v[0].numero.valor));
       }},
      {{"MEDIDA", {}, false, true}, nullptr},
      {{"SALTO", CamposFila("the step axis", "the theta sweep type")},
       [](DefinicionAdquisicion& d, const Valores& v) { GuardaFila(d.salto, v); }},
      {{"BARRIDO", CamposFila("the sweep axis", "the sweep type")},
       [](DefinicionAdquisicion& d, const Valores& v) { GuardaFila(d.barrido, v); }},
      {{"BARR_THETA", CamposFila("the theta axis", "the theta sweep type")},
       [](DefinicionAdquisicion& d, const Valores& v) { GuardaFila(d.salto, v); }},
      {{"BARR_PHI", CamposFila("the phi axis", "the phi sweep type")},
       [](DefinicionAdquisicion& d, const Valores& v) { GuardaFila(d.barrido, v); }},
      {{"DISTANCIA", {CampoDecimal("the distance")}},
       [](DefinicionAdquisicion& d, const Valores& v) { d.distancia = NumeroLeido(v[0]); }},
      {{"RADIO_ABP", {CampoDecimal("the AUT radius")}},
       [](DefinicionAdquisicion& d, const Valores& v) { d.radio = NumeroLeido(v[0]); }},
      {{"NUMMODOS", {CampoDecimal("the number of modes", 1, false)}},
       [](DefinicionAdquisicion& d, const Valores& v) { d.numModos = NumeroLeido(v[0]); }},
      {{"SOFTWARE", {{"the processing software", L::Codigo, 1, false, false, Codigos(kSoftwares)}}},
       [](DefinicionAdquisicion& d, const Valores& v) {
         // A line that names no software keeps the one there was, as the window's list does.
         if (v[0].leido) d.software = Enumerado(kSoftwares, v[0]);
       }},
      {{"PROCESO", {{"the process", L::Texto, 1, false, false, {}}}, false, false, true},
       [](DefinicionAdquisicion& d, const Valores& v) { d.proceso = v[0].texto; }},
      {{"FIN", {}}, nullptr},
  };
  return tabla;
}

const Manejo* BuscaManejo(std::string_view clave) {
  for (const Manejo& m : Tabla())
    if (clave == m.clave.clave) return &m;
  return nullptr;
}

// The lines of the file, numbered as every reader of the program numbers them, as a source for the
// list reader.
class Lineas : public config::FuenteLineas {
 public:
  explicit Lineas(const std::string& contenido) : lineas_(text::SplitLines(contenido)) {}
  bool Siguiente(std::string& linea) {
    if (n_ >= lineas_.size()) return false;
    linea = lineas_[n_++];
    return true;
  }
  bool Mira(std::string& linea) override {
    if (n_ >= lineas_.size()) return false;
    linea = lineas_[n_];
    return true;
  }
  void Toma() override { ++n_; }
  std::size_t Linea() const override { return n_; }

 private:
  std::vector<std::string> lineas_;
  std::size_t n_ = 0;
};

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
ClaseSonda SondaDeTexto(std::string_view t) { return DeTexto(kSondas, t); }
ClasePolarizacion PolarizacionDeTexto(std::string_view t) { return DeTexto(kPolarizaciones, t); }
ClaseModo ModoDeTexto(std::string_view t) { return DeTexto(kModos, t); }
ClaseBarrido BarridoDeTexto(std::string_view t) { return DeTexto(kBarridos, t); }
ClaseSoftware SoftwareDeTexto(std::string_view t) { return DeTexto(kSoftwares, t); }

ClaseEje EjeDeNombre(std::string_view nombre) {
  for (int k = 0; k < 6; ++k)
    if (nombre == kNombresEje[k]) return static_cast<ClaseEje>(k);
  return ClaseEje::Ninguno;
}

std::string_view NombreEje(ClaseEje eje) {
  const int k = Ranura(eje);
  return k >= 0 && k < 6 ? kNombresEje[k] : "";
}

bool EjeLineal(ClaseEje eje) { return eje == ClaseEje::EJEX || eje == ClaseEje::EJEY; }

std::string_view ClaveDe(ClaseMedida tipo) {
  const FilaTipoMedida* f = FilaTipo(static_cast<int>(tipo));
  return f == nullptr ? "" : f->clave;
}

ClaseMedida MedidaDeClave(std::string_view clave) {
  for (int c = 1; c <= 6; ++c)
    if (clave == FilaTipo(c)->clave) return static_cast<ClaseMedida>(c);
  return ClaseMedida::Ninguna;
}

ClaseMedida MedidaDeCodigo(long codigo) {
  return codigo >= 1 && codigo <= 6 ? static_cast<ClaseMedida>(codigo) : ClaseMedida::Ninguna;
}

// ---- Numbers

std::string FrecuenciaMHz::Milesimas() const {
  std::string milesimas = std::to_string(mhz % 1000);
  return std::to_string(mhz / 1000) + "." + std::string(3 - milesimas.size(), '0') + milesimas;
}

std::string FrecuenciaMHz::Codigo() const {
  const std::string t = std::to_string(mhz);
  return t.size() >= 5 ? t : std::string(5 - t.size(), '0') + t;
}

std::optional<FrecuenciaMHz> LeeFrecuencia(std::string_view palabra) {
  if (!text::ParseFrequency(palabra)) return std::nullopt;
  // Digits with at most one point: the MHz are the whole part and the first three decimals, and
  // any later decimal is 0.
  const std::size_t punto = palabra.find('.');
  const std::string_view entera = palabra.substr(0, punto);
  const std::string_view decimales = punto == std::string_view::npos ? std::string_view{} : palabra.substr(punto + 1);
  if (decimales.size() > 3 && decimales.substr(3).find_first_not_of('0') != std::string_view::npos) return std::nullopt;
  const std::size_t cifras = entera.find_first_not_of('0');
  const std::string_view significativa = cifras == std::string_view::npos ? std::string_view{} : entera.substr(cifras);
  if (significativa.size() > 2) return std::nullopt;  // 100 GHz and above
  std::int32_t mhz = 0;
  for (char c : significativa) mhz = mhz * 10 + (c - '0');
  for (std::size_t i = 0; i < 3; ++i) mhz = mhz * 10 + (i < decimales.size() ? decimales[i] - '0' : 0);
  if (mhz <= 0) return std::nullopt;
  return FrecuenciaMHz{mhz, std::string(palabra)};
}

std::string FalloFrecuencia(std::string_view palabra) {
  const std::string citada = "the frequency \"" + text::QuoteForBox(palabra) + "\" ";
  if (!text::ParseFrequency(palabra)) return citada + std::string(text::kFrequencyRule) + ".";
  if (!LeeFrecuencia(palabra))
    return citada + "is not given to the MHz below 100 GHz, as the five-digit MHz code of the measurement file "
                    "names needs.";
  return "";
}

bool EnCentesimas(std::string_view texto) {
  const std::size_t punto = texto.find('.');
  return punto == std::string_view::npos || texto.size() <= punto + 3 ||
         texto.substr(punto + 3).find_first_not_of('0') == std::string_view::npos;
}

double Centesimas(double v) {
  // Beyond 15 digits a value has no hundredths to keep.
  if (!(std::abs(v) < 1e13)) return v;
  const std::optional<double> r = text::ParseDecimal(text::Format(v, "0.00"));
  if (!r || *r == 0) return 0.0;
  return *r;
}

std::string TextoCentesimas(double v) { return ComaAPunto(text::Format(Centesimas(v), "0.00")); }

std::optional<long> LeeEntero(std::string_view palabra) {
  long n = 0;
  if (!config::FalloCuenta("", std::string(palabra), n).empty()) return std::nullopt;
  return n;
}

// ---- The definition

std::string DefinicionAdquisicion::Prefijo() const { return fichDatos ? text::Left(*fichDatos, 2) : ""; }

DefinicionAdquisicion::Nombres DefinicionAdquisicion::NombresDeCarpeta() const {
  const std::string valor = directorio.value_or("");
  // A calibration's probe is its whole value: one level, even when it holds a "\".
  if (tipo == ClaseMedida::CPCal) return {valor, "", ""};
  const NombresCarpeta n = SeparaDirectorio(valor);
  return {n.cliente, n.proyecto, n.antena};
}

// ---- The declared keys

const std::vector<ClaveDefinicion>& ClavesDefinicion() {
  static const std::vector<ClaveDefinicion> claves = [] {
    std::vector<ClaveDefinicion> v;
    for (const Manejo& m : Tabla()) v.push_back(m.clave);
    return v;
  }();
  return claves;
}

const ClaveDefinicion* BuscaClave(std::string_view clave) {
  const Manejo* m = BuscaManejo(clave);
  return m == nullptr ? nullptr : &m->clave;
}

std::string FalloLimites(const std::string& ruta) { return paths::PathFault(ruta, kAnchoRutaFichero); }

// ---- Reading

LecturaDefinicion LeeDefinicion(const std::string& ruta) {
  LecturaDefinicion l;
  l.ruta = ruta;
  try {
    l.contenido = paths::ReadAll(ruta);
    l.legible = true;
  } catch (const VbError& e) {
    l.fallo = e.Description();
    return l;
  }
  DefinicionAdquisicion& d = l.definicion;
  const std::string donde = text::QuoteForBox(ruta) + ", line ";
  auto rechaza = [&](std::size_t linea, const std::string& porque) {
    if (l.fallo.empty()) l.fallo = donde + std::to_string(linea) + ": " + porque;
  };
  auto pasa = [&](std::size_t linea, const std::string& texto, const std::string& porque) {
    if (l.pasada.empty())
      l.pasada = donde + std::to_string(linea) + ": \"" + text::QuoteForBox(text::Trim(texto)) + "\"" + kCrLf + porque;
  };
  Lineas f(l.contenido);
  std::string linea;
  while (f.Siguiente(linea)) {
    const std::size_t n = f.Linea();
    const std::string clave = PrimeraPalabra(linea);
    // A line that begins with a blank (the first zone of a frequency line outside its list, an
    // empty line) has no key.
    if (clave.empty()) continue;
    const Manejo* m = BuscaManejo(clave);
    if (m == nullptr) {
      pasa(n, linea, text::QuoteForBox(clave) + " is no key of an acquisition definition.");
      continue;
    }
    const ClaveDefinicion& c = m->clave;
    if (clave != "FIN" && clave != "#") l.suya = true;
    if (c.pasada) pasa(n, linea, clave + " is a key of other readers: an acquisition definition has none.");
    const std::string valor = RestoLinea(linea);
    Valores valores(c.campos.size());
    bool rechazada = false;
    for (std::size_t i = 0; i < c.campos.size(); ++i) {
      const CampoClave& campo = c.campos[i];
      valores[i].texto = Palabra(valor, campo.palabra, campo.resto);
      const std::string porque = LeeValor(campo, valores[i]);
      if (porque.empty()) continue;
      if (campo.rechaza) {
        rechaza(n, porque);
        rechazada = true;
      } else {
        pasa(n, linea, porque);
      }
    }
    if (c.lista) {
      // The count and the list it declares, as every reader of such a list reads them; the list
      // is the one this line gives, from its first element.
      d.frecuencias.clear();
      d.conFrecuencias = false;
      if (rechazada || !valores[0].leido) continue;
      const long cuenta = static_cast<long>(valores[0].numero.valor);
      std::set<std::int32_t> vistas;
      const config::ListaDeclarada lista =
          config::LeeListaDeclarada(f, cuenta, config::EsClaveListaNumeros, [&](const std::string& entrada) {
            const std::string palabra = PrimeraPalabra(entrada.substr(entrada.find_first_not_of(" \t")));
            if (std::string porque = FalloFrecuencia(palabra); !porque.empty()) return porque;
            const FrecuenciaMHz frecuencia = *LeeFrecuencia(palabra);
            // Each frequency has its measurement file pair, named by its MHz: a second entry would
            // measure it again and set the first pair aside.
            if (!vistas.insert(frecuencia.mhz).second)
              return "the frequency \"" + text::QuoteForBox(palabra) + "\" (" + frecuencia.Milesimas() +
                     " GHz) is listed twice: each frequency has one measurement file pair.";
            d.frecuencias.push_back(frecuencia);
            return std::string();
          });
      if (lista.fallo != config::ListaDeclarada::Fallo::Ninguno) {
        rechaza(lista.LineaFallo(n), lista.Motivo(clave, cuenta));
        continue;
      }
      d.conFrecuencias = cuenta >= 1;
      continue;
    }
    if (m->guarda != nullptr) m->guarda(d, valores);
  }
  // A file of no line of a definition (a binary file, another kind of file) is none.
  if (!l.suya && l.fallo.empty()) {
    if (l.contenido.find_first_not_of(" \t\r\n") == std::string::npos) l.fallo = text::QuoteForBox(ruta) + " is empty.";
    else l.fallo = text::QuoteForBox(ruta) + " holds no line of an acquisition definition.";
  }
  return l;
}

std::vector<std::string> LecturaDefinicion::FallosNombres(const std::string& raizClientes,
                                                          const std::string& raizCalibraciones) const {
  std::vector<std::string> fallos;
  const DefinicionAdquisicion& d = definicion;
  if (d.tipo == ClaseMedida::Ninguna) fallos.push_back("No se encontró el Tipo de Medida");
  if (std::string fallo = FalloPrefijo(d.Prefijo()); !fallo.empty()) fallos.push_back(fallo);
  if (d.tipo != ClaseMedida::Ninguna) {
    const bool calibracion = d.tipo == ClaseMedida::CPCal;
    for (const std::string& fallo :
         FallosDirectorio(d.directorio.value_or(""), calibracion, calibracion ? raizCalibraciones : raizClientes))
      fallos.push_back(fallo);
  }
  return fallos;
}

void MuestraRechazo(const LecturaDefinicion& l, const std::string& cabecera) {
  forms::MsgBox(cabecera + kCrLf + l.fallo, forms::vbCritical | forms::vbOKOnly, "ERROR VESK");
}

void MuestraPasadas(const LecturaDefinicion& l) {
  if (l.pasada.empty()) return;
  config::AvisoEntradasIgnoradas("AVISO VESK", false, l.pasada);
}

}  // namespace corvane::acqdef

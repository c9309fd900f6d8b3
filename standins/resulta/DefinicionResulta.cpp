#include "standins/resulta/DefinicionResulta.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/paths/paths.h"
#include "tools/common/consola.h"
#include "tools/common/ficheros.h"

namespace corvane::resulta {
namespace {

// A measurement or marker file is named in the 100 columns a header gives a path.
constexpr std::size_t kAnchoRuta = 100;

const std::string kEstrellas(30, '*');

// The codes of the window's lists and the texts the window shows for them.
struct Codigo {
  const char* codigo;
  const char* texto;
};
constexpr Codigo kComponentes[] = {{"TPCX", "Theta-Phi ---> Copolar-Contrapolar"},
                                   {"TPTP", kThetaPhi},
                                   {"CXTP", "Copolar-Contrapolar ---> Theta-Phi"},
                                   {"CXCX", kCopolarContrapolar}};
constexpr Codigo kPolarizaciones[] = {
    {"H", "Horizontal  (H)"}, {"V", "Vertical (V)"}, {"D", "Circ. a Dchas. (D)"}, {"I", "Circ. a Izqdas. (I)"}};
constexpr Codigo kNormalizaciones[] = {{"SN", kSinNormalizar},
                                       {"MT", kModuloTotal},
                                       {"C1", "Normalizado respecto componente 1"},
                                       {"C2", kComponente2},
                                       {"XT", kValorExterior}};
constexpr Codigo kInterpolaciones[] = {{"SPLINES", "SPLINES"}, {"FFT", "FFT"}};
constexpr Codigo kFormatosAscii[] = {{"DBG", "DBG"}, {"REIM", "REIM"}};

bool Blanco(char c) { return c == ' ' || c == '\t'; }

// The first word of a line (up to a blank or a TAB), and what follows it without the blanks and
// TABs at its ends.
std::string Clave(std::string_view linea) {
  std::size_t fin = 0;
  while (fin < linea.size() && !Blanco(linea[fin])) ++fin;
  return std::string(linea.substr(0, fin));
}
std::string TrasClave(std::string_view linea) {
  const std::string_view resto = linea.substr(Clave(linea).size());
  const std::size_t inicio = resto.find_first_not_of(" \t");
  if (inicio == std::string_view::npos) return "";
  return std::string(resto.substr(inicio, resto.find_last_not_of(" \t") - inicio + 1));
}
std::string SinBlancosTab(std::string_view texto) { return TrasClave(" " + std::string(texto)); }

// The values of a keyword line after its key, taken word by word or as the rest of the line.
class Valores {
 public:
  explicit Valores(std::string_view linea) : resto_(TrasClave(linea)) {}
  std::string Palabra() {
    std::string palabra = Clave(resto_);
    resto_ = TrasClave(resto_);
    return palabra;
  }
  std::string Resto() { return std::exchange(resto_, std::string()); }
  const std::string& Queda() const { return resto_; }

 private:
  std::string resto_;
};

std::string Cita(std::string_view texto) { return text::QuoteForBox(texto); }

// The reading of one definition: its lines, where it is, what it found.
class Lector {
 public:
  Lector(std::string ruta, std::vector<std::string> lineas) : ruta_(std::move(ruta)), lineas_(std::move(lineas)) {}

  void Lee();
  LecturaDefinicion Resultado() &&;

 private:
  using Accion = std::function<void(Lector&, Valores&)>;
  struct ClaveDefinicion {
    std::string_view clave;
    Accion lee;
  };
  static const std::vector<ClaveDefinicion>& Claves();
  static const ClaveDefinicion* Busca(std::string_view clave);
  static bool EsClave(const std::string& palabra) { return palabra == "FIN" || palabra == "#" || Busca(palabra) != nullptr; }

  // The first refusal and the first entry passed over, each naming the line.
  void Rechaza(std::size_t linea, const std::string& porque) {
    if (rechazo_.empty()) rechazo_ = Cita(ruta_) + ", line " + std::to_string(linea) + ": " + porque;
  }
  void Pasa(std::size_t linea, const std::string& porque) {
    if (aviso_.empty()) aviso_ = Cita(ruta_) + ", line " + std::to_string(linea) + ": " + porque;
  }
  // What a value's check finds wrong is the file's refusal; false then.
  bool Comprueba(const std::string& porque) {
    if (porque.empty()) return true;
    Rechaza(linea_, porque);
    return false;
  }
  // The words left after a line's last value: `leidos` values were read.
  void Sobra(const Valores& v, std::size_t leidos) {
    if (v.Queda().empty()) return;
    const std::string cuantos = leidos == 0 ? "no value" : leidos == 1 ? "one value" : std::to_string(leidos) + " values";
    Pasa(linea_, clave_ + " holds " + cuantos + ": \"" + Cita(v.Queda()) + "\" follows " + (leidos <= 1 ? "it." : "them."));
  }

  // ---- The kinds of value. Each answers why its word is none of its kind ("" when it is).
  std::string Citado(const std::string& valor) const { return "the value \"" + Cita(valor) + "\" of " + clave_; }
  // A number read whole; an empty word is none, and a fault when the line must hold it.
  std::string FalloNumero(const std::string& palabra, const char* nombre, bool requerido) const {
    if (palabra.empty()) return requerido ? clave_ + " holds no " + nombre + "." : "";
    if (!text::LeeNumero(palabra)) return Citado(palabra) + " " + std::string(text::kDecimalRule) + ".";
    return "";
  }
  std::string FalloSiNo(const std::string& palabra, const char* nombre) const {
    if (palabra.empty()) return clave_ + " holds no " + nombre + ".";
    if (palabra != "S" && palabra != "N") return Citado(palabra) + " is neither S nor N.";
    return "";
  }
  template <std::size_t N>
  std::string FalloCodigo(const std::string& palabra, const Codigo (&tabla)[N], const char* nombre, bool requerido,
                          std::string_view ninguno = {}) const {
    if (palabra.empty()) return requerido ? clave_ + " holds no " + nombre + "." : "";
    if (palabra == ninguno) return "";
    for (const Codigo& c : tabla)
      if (palabra == c.codigo) return "";
    return Citado(palabra) + " is none of its codes.";
  }
  std::string FalloRuta(const std::string& ruta) const {
    if (ruta.empty()) return "";
    const std::string fallo = paths::PathFault(ruta, kAnchoRuta);
    return fallo.empty() ? "" : "the path \"" + Cita(ruta) + "\" of " + clave_ + " cannot be used. " + fallo;
  }
  // A count of entries: digits only, up to 32767.
  std::string FalloCuenta(const std::string& palabra, long& cuenta) const {
    const std::string citada = "the count \"" + Cita(palabra) + "\" of " + clave_;
    if (palabra.empty() || palabra.find_first_not_of("0123456789") != std::string::npos)
      return citada + " is not a whole number written in digits.";
    const std::size_t ceros = std::min(palabra.find_first_not_of('0'), palabra.size());
    if (palabra.size() - ceros > 5 || std::stol(palabra) > 32767) return citada + " is beyond 32767.";
    cuenta = std::stol(palabra);
    return "";
  }
  std::string Faltan(long declaradas, std::size_t halladas) const {
    return clave_ + " declares " + std::to_string(declaradas) + (declaradas == 1 ? " entry" : " entries") +
           "; the file holds " + std::to_string(halladas) + ".";
  }
  template <std::size_t N>
  static std::string TextoDe(const Codigo (&tabla)[N], const std::string& codigo) {
    for (const Codigo& c : tabla)
      if (codigo == c.codigo) return c.texto;
    return "";
  }

  // ---- The lines that are more than words.
  void Titulo();
  void Medidas(Valores& v);
  void Cortes(Valores& v, CortesDefinicion& cortes);
  void EtiquetasComponentes();
  void Normalizacion(Valores& v);
  // A line of `n` answers S / N / neither (which is no fault: a greyed box).
  void Opciones(Valores& v, std::initializer_list<bool*> destinos);
  // A line of numbers a line may end before.
  void Numeros(Valores& v, std::size_t n);
  void Eje(Valores& v, EjeDefinicion& eje);
  void Parametro(Valores& v, const char* nombre, bool& pedido);

  std::string ruta_;
  std::vector<std::string> lineas_;
  std::size_t siguiente_ = 0;  // the next line to read (from 0)
  std::size_t linea_ = 0;      // the line being read (from 1)
  std::string clave_;
  std::string rechazo_, aviso_;
  bool suya_ = false, medidas_ = false;
  DefinicionResulta d_;
};

void Lector::Titulo() {
  // The block's title stands under its line of stars, from a later column.
  if (siguiente_ < lineas_.size() && Clave(lineas_[siguiente_]).empty() && !text::Trim(lineas_[siguiente_]).empty())
    ++siguiente_;
}

void Lector::Medidas(Valores& v) {
  medidas_ = true;
  const std::string cuenta = v.Palabra();
  d_.compara = v.Palabra() == "S";
  long declaradas = 0;
  const bool leida = cuenta.empty() ? (Rechaza(linea_, "MEDIDAS holds no count of the entries that follow it."), false)
                                    : Comprueba(FalloCuenta(cuenta, declaradas));
  Sobra(v, 2);
  if (!leida) return;
  // One path a line, from a later column; a line that holds a key ends the list.
  std::vector<std::string> ficheros;
  while (static_cast<long>(ficheros.size()) < declaradas) {
    if (siguiente_ >= lineas_.size() || EsClave(Clave(lineas_[siguiente_]))) {
      Rechaza(linea_, Faltan(declaradas, ficheros.size()));
      return;
    }
    const std::size_t linea = ++siguiente_;
    const std::string valor = SinBlancosTab(lineas_[linea - 1]);
    if (valor.empty()) continue;
    // A path a hand wrote in quotes is what the quotes hold.
    const std::string ruta = valor.front() == '"' ? valor.substr(1, valor.find('"', 1) - 1) : valor;
    if (const std::string fallo = FalloRuta(ruta); !fallo.empty()) {
      Rechaza(linea, fallo);
      return;
    }
    ficheros.push_back(ruta);
  }
  if (declaradas > 0) d_.ficheros = ficheros;
  // Without a measurement there is nothing to draw.
  if (d_.ficheros.empty()) Rechaza(linea_, "MEDIDAS lists no measurement file.");
}

void Lector::Cortes(Valores& v, CortesDefinicion& cortes) {
  // "T" (every cut), "0" (none), or a count and that many values on the line.
  const std::string cuenta = v.Palabra();
  long declaradas = 0;
  bool leida = false;
  if (cuenta.empty()) Rechaza(linea_, clave_ + " holds no count of the entries that follow it.");
  else leida = cuenta == "T" || Comprueba(FalloCuenta(cuenta, declaradas));
  std::vector<text::Numero> valores;
  while (leida && static_cast<long>(valores.size()) < declaradas) {
    const std::string palabra = v.Palabra();
    if (palabra.empty()) {
      Rechaza(linea_, Faltan(declaradas, valores.size()));
      break;
    }
    if (!Comprueba(FalloNumero(palabra, "cut", false))) break;
    valores.push_back(*text::LeeNumero(palabra));
  }
  Sobra(v, 1 + valores.size());
  cortes.pedidos = leida && cuenta != "0";
  cortes.todos = leida && cuenta == "T";
  if (!leida || cortes.todos || declaradas <= 0) return;
  cortes.lista = true;
  cortes.valores = valores;
}

void Lector::EtiquetasComponentes() {
  // The two labels stand in print zones, the first from column 15, the second from the first zone
  // start after the first one ends, and each keeps all its words; a line laid out otherwise gives
  // a word to each.
  const std::string& linea = lineas_[linea_ - 1];
  const bool enZonas = linea.size() > 14 && linea.find('\t') == std::string::npos &&
                       linea.find_first_not_of(' ', clave_.size()) >= 14;
  if (!enZonas) {
    Valores v(linea);
    d_.etiquetaComponente1 = v.Palabra();
    d_.etiquetaComponente2 = Clave(v.Queda());
    return;
  }
  for (std::size_t zona = 28; zona < linea.size(); zona += 14) {
    if (linea[zona - 1] == ' ' && linea[zona] != ' ') {
      d_.etiquetaComponente1 = text::Trim(linea.substr(14, zona - 14));
      d_.etiquetaComponente2 = text::Trim(linea.substr(zona));
      return;
    }
  }
  d_.etiquetaComponente1 = text::Trim(linea.substr(14));
  d_.etiquetaComponente2.clear();
}

void Lector::Normalizacion(Valores& v) {
  // Without a normalisation the window leaves its code empty, and the level comes first.
  std::string codigo = v.Palabra(), nivel = v.Palabra();
  Sobra(v, 2);
  if (nivel.empty() && text::ParseDecimal(codigo)) std::swap(codigo, nivel);
  if (!codigo.empty()) {
    if (!Comprueba(FalloCodigo(codigo, kNormalizaciones, "normalisation", true))) return;
    d_.normalizacion = TextoDe(kNormalizaciones, codigo);
  }
  if (nivel.empty()) {
    Rechaza(linea_, "TNORMALIZ holds no level.");
    return;
  }
  if (!Comprueba(FalloNumero(nivel, "level", true))) return;
  // The level is kept with two decimals: one too large to be written so is no level.
  const text::Numero guardado = text::NumeroFormateado(text::LeeNumero(nivel)->valor, "0.00");
  if (!guardado.Presente()) {
    Rechaza(linea_, Citado(nivel) + " is too large to be kept with two decimals.");
    return;
  }
  d_.nivelNormalizacion = guardado.valor;
}

void Lector::Opciones(Valores& v, std::initializer_list<bool*> destinos) {
  for (bool* d : destinos) *d = v.Palabra() == "S";
  Sobra(v, destinos.size());
}

void Lector::Numeros(Valores& v, std::size_t n) {
  for (std::size_t k = 0; k < n; ++k) Comprueba(FalloNumero(v.Palabra(), "", false));
  Sobra(v, n);
}

void Lector::Eje(Valores& v, EjeDefinicion& eje) {
  eje.fijo = v.Palabra() == "N";
  for (text::Numero* n : {&eje.minimo, &eje.maximo, &eje.paso}) {
    const std::string palabra = v.Palabra();
    if (Comprueba(FalloNumero(palabra, "", false))) *n = text::LeeNumero(palabra).value_or(text::Numero{});
  }
  Sobra(v, 4);
}

void Lector::Parametro(Valores& v, const char* nombre, bool& pedido) {
  const std::string respuesta = v.Palabra();
  if (Comprueba(FalloSiNo(respuesta, nombre))) pedido = respuesta == "S";
  Sobra(v, 1);
}

const std::vector<Lector::ClaveDefinicion>& Lector::Claves() {
  using L = Lector;
  // A line that marks where a block begins or ends, and holds nothing else.
  const Accion marca = [](L& l, Valores& v) { l.Sobra(v, 0); };
  auto parametro = [](std::size_t k, const char* nombre) {
    return [k, nombre](L& l, Valores& v) { l.Parametro(v, nombre, l.d_.parametros[k].pedido); };
  };
  static const std::vector<ClaveDefinicion> kClaves = {
      {kEstrellas, [](L& l, Valores& v) { l.Titulo(), l.Sobra(v, 1); }},
      {"MEDIDAS", [](L& l, Valores& v) { l.Medidas(v); }},
      {"REDUDO",
       [](L& l, Valores& v) {
         const std::string ruta = v.Resto();
         if (!ruta.empty() && l.Comprueba(l.FalloRuta(ruta))) l.d_.galibo = ruta;
       }},
      {"INI_INTERP", [](L& l, Valores& v) { l.d_.interpolacion = true, l.Sobra(v, 0); }},
      {"TIPO_INTERP",
       [](L& l, Valores& v) {
         const std::string tipo = v.Palabra();
         if (l.Comprueba(l.FalloCodigo(tipo, kInterpolaciones, "interpolation", false)) && !tipo.empty())
           l.d_.tipoInterpolacion = tipo;
         l.Sobra(v, 1);
       }},
      {"ARG3", [](L& l, Valores& v) { l.Numeros(v, 4); }},
      {"ARG4", [](L& l, Valores& v) { l.Numeros(v, 4); }},
      {"FIN_INTERP", marca},
      {"INI_GRAFICOS", [](L& l, Valores& v) { l.d_.graficos = true, l.Sobra(v, 0); }},
      {"3D", [](L& l, Valores& v) { l.Opciones(v, {&l.d_.tresD}); }},
      {"ZONAS_NIVEL", [](L& l, Valores& v) { l.Opciones(v, {&l.d_.zonasNivel}); }},
      {"CURVAS_NIVEL", [](L& l, Valores& v) { l.Opciones(v, {&l.d_.curvasNivel}); }},
      {"ARG3_CTE", [](L& l, Valores& v) { l.Cortes(v, l.d_.cortesArg3); }},
      {"ARG4_CTE", [](L& l, Valores& v) { l.Cortes(v, l.d_.cortesArg4); }},
      {"MODFASE", [](L& l, Valores& v) { l.Opciones(v, {&l.d_.modulo, &l.d_.fase}); }},
      {"C1C2", [](L& l, Valores& v) { l.Opciones(v, {&l.d_.componente1, &l.d_.componente2}); }},
      {"REL_XPD", [](L& l, Valores& v) { l.Opciones(v, {&l.d_.xpd}); }},
      {"REL_AXIAL", [](L& l, Valores& v) { l.Opciones(v, {&l.d_.relacionAxial}); }},
      {"SALVAR", [](L& l, Valores& v) { l.Opciones(v, {&l.d_.salvar}); }},
      {"TITULO",
       [](L& l, Valores& v) {
         // The window closes the title with " |", which keeps its trailing blanks.
         const std::string t = v.Resto();
         l.d_.titulo = t.size() >= 2 ? t.substr(0, t.size() - 2) : "";
       }},
      {"ETIQ_CMPTES", [](L& l, Valores&) { l.EtiquetasComponentes(); }},
      {"ETIQ_REDUDO", [](L& l, Valores& v) { l.d_.etiquetaGalibo = v.Resto(); }},
      {"ETIQ_EJEY", [](L& l, Valores& v) { l.d_.etiquetaY = v.Resto(); }},
      {"EJEX", [](L& l, Valores& v) { l.Eje(v, l.d_.ejeX); }},
      {"EJEY", [](L& l, Valores& v) { l.Eje(v, l.d_.ejeY); }},
      {"GRID", [](L& l, Valores& v) { l.Opciones(v, {&l.d_.rejilla, &l.d_.rejillaFina}); }},
      {"FIN_GRAFICOS", marca},
      {"INI_TRANSF", marca},
      {"CMPTES_OUT",
       [](L& l, Valores& v) {
         const std::string codigo = v.Palabra();
         if (l.Comprueba(l.FalloCodigo(codigo, kComponentes, "output components", true, "N")) && codigo != "N")
           l.d_.componentesSalida = TextoDe(kComponentes, codigo);
         l.Sobra(v, 1);
       }},
      {"POL_REF",
       [](L& l, Valores& v) {
         const std::string codigo = v.Palabra();
         if (l.Comprueba(l.FalloCodigo(codigo, kPolarizaciones, "reference polarisation", true, "N")) && codigo != "N")
           l.d_.polarizacion = TextoDe(kPolarizaciones, codigo);
         l.Sobra(v, 1);
       }},
      {"GIRO",
       [](L& l, Valores& v) {
         const std::string angulo = v.Palabra();
         if (l.Comprueba(l.FalloNumero(angulo, "rotation angle", true))) {
           l.d_.anguloGiro = angulo;
           l.d_.giro = text::LeeNumero(angulo)->valor != 0;
         }
         l.Sobra(v, 1);
       }},
      {"GIRO_EULER",
       [](L& l, Valores& v) {
         const char* const nombres[3] = {"alfa", "beta", "gamma"};
         bool tomados = true, ceros = true;
         std::array<std::string, 3> angulos;
         for (std::size_t k = 0; k < 3; ++k) {
           angulos[k] = v.Palabra();
           tomados = l.Comprueba(l.FalloNumero(angulos[k], nombres[k], true)) && tomados;
           ceros = ceros && tomados && text::LeeNumero(angulos[k])->valor == 0;
         }
         const bool centra = v.Palabra() == "S";
         l.Sobra(v, 4);
         if (!tomados) return;
         l.d_.angulosEuler = angulos;
         l.d_.centraEuler = centra;
         l.d_.euler = !ceros || centra;
       }},
      {"FIN_TRANSF", marca},
      {"INI_SALIDA", marca},
      {"TNORMALIZ", [](L& l, Valores& v) { l.Normalizacion(v); }},
      {"ASCII",
       [](L& l, Valores& v) {
         const std::string respuesta = v.Palabra();
         const bool tomada = l.Comprueba(l.FalloSiNo(respuesta, "ASCII output"));
         l.Comprueba(l.FalloCodigo(v.Palabra(), kFormatosAscii, "ASCII format", false));
         if (tomada) l.d_.ascii = respuesta == "S";
         l.Sobra(v, 2);
       }},
      {"CAMBIACMPTES",
       [](L& l, Valores& v) {
         const std::string respuesta = v.Palabra();
         if (l.Comprueba(l.FalloSiNo(respuesta, "swap components"))) l.d_.intercambia = respuesta == "S";
         l.Sobra(v, 1);
       }},
      {"PARÁMETROS", marca},
      {"INI_PARÁMETROS", marca},
      {"DIRECTIVIDAD", parametro(0, "directivity")},
      {"-d", [](L& l, Valores& v) { l.Numeros(v, 1); }},
      {"GANANCIA", parametro(1, "gain")},
      {"-", [](L& l, Valores& v) { l.Numeros(v, 6); }},
      {"ANCHO_HAZ", parametro(2, "beamwidth")},
      {"TILT", parametro(3, "tilt")},
      {"CENTRO_FASE", parametro(4, "phase centre")},
      {"--", [](L& l, Valores& v) { l.Numeros(v, 6); }},
      {"RELAC._CP/XP", parametro(6, "CP/XP ratio")},
      {"XPD", parametro(5, "XPD")},
      {"SLL", parametro(7, "side-lobe level")},
      {"FIN_PARÁMETROS", marca},
      {"FIN_SALIDA", marca},
  };
  return kClaves;
}

const Lector::ClaveDefinicion* Lector::Busca(std::string_view clave) {
  for (const ClaveDefinicion& c : Claves())
    if (c.clave == clave) return &c;
  return nullptr;
}

void Lector::Lee() {
  while (siguiente_ < lineas_.size()) {
    linea_ = ++siguiente_;
    const std::string& linea = lineas_[linea_ - 1];
    clave_ = Clave(linea);
    if (clave_.empty()) {
      // An entry of no list: its first word names it, the line itself may hold anything.
      if (linea.find_first_not_of(" \t") != std::string::npos)
        Pasa(linea_, "the line that begins \"" + Cita(Clave(SinBlancosTab(linea))) +
                         "\" holds no key: it is no entry of a list whose count is before it.");
      continue;
    }
    if (clave_ == "FIN") continue;
    const ClaveDefinicion* c = Busca(clave_);
    if (c == nullptr) {
      // "#" begins a comment.
      if (clave_ != "#") Pasa(linea_, "\"" + Cita(clave_) + "\" is no key of a representation definition.");
      continue;
    }
    suya_ = true;
    Valores v(linea);
    c->lee(*this, v);
  }
}

LecturaDefinicion Lector::Resultado() && {
  LecturaDefinicion l;
  if (suya_ && !medidas_ && rechazo_.empty()) rechazo_ = Cita(ruta_) + ": no MEDIDAS line lists the measurement files.";
  if (rechazo_.empty() && !suya_) {
    const bool vacio = std::all_of(lineas_.begin(), lineas_.end(),
                                   [](const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; });
    rechazo_ = Cita(ruta_) + (vacio ? " is empty." : " holds no line of a representation definition.");
  }
  l.rechazo = std::move(rechazo_);
  if (l.rechazo.empty()) l.aviso = std::move(aviso_);
  l.definicion = std::move(d_);
  return l;
}

}  // namespace

LecturaDefinicion LeeDefinicionResulta(const std::string& ruta) {
  std::vector<std::string> lineas;
  tools::InputFile in;
  if (!in.Open(ruta)) return {{}, "Path/File access error: " + Cita(ruta), ""};
  try {
    for (;;) lineas.emplace_back(in.Read().Rest());
  } catch (const tools::FortranIoError& e) {
    if (std::string_view(e.what()) != "End of file") return {{}, std::string(e.what()) + ": " + Cita(ruta), ""};
  }
  Lector lector(ruta, std::move(lineas));
  lector.Lee();
  return std::move(lector).Resultado();
}

}  // namespace corvane::resulta

#include "results/ProcResultados.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <tuple>

#include "config/Configuracion.h"
#include "config/ClavesFichero.h"
#include "config/FicheroConfig.h"
#include "platform/error/vberror.h"
#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"
#include "config/CabeceraMedida.h"
#include "shell/Funciones.h"

namespace {

namespace text = corvane::text;

const std::string kLineaEstrellas(30, '*');

// A code of a table stores its text; false for a code the table does not hold.
template <std::size_t N>
bool TextoDeCodigo(const CodigoLista (&tabla)[N], const std::string& codigo, std::string& elemento) {
  for (const CodigoLista& c : tabla) {
    if (codigo != c.codigo) continue;
    elemento = c.texto;
    return true;
  }
  return false;
}

template <std::size_t N>
std::string Codigo(const CodigoLista (&tabla)[N], const std::string& texto, const std::string& otro) {
  for (const CodigoLista& c : tabla)
    if (texto == c.texto) return c.codigo;
  return otro;
}

// A measurement path of the MEDIDAS list: the whole line, without the blanks around it (nor the
// quotes of a hand-written entry).
std::string RutaMedida(const std::string& linea) {
  std::size_t inicio = linea.find_first_not_of(" \t");
  if (inicio == std::string::npos) return "";
  std::size_t fin = linea.find_last_not_of(" \t");
  std::string ruta = linea.substr(inicio, fin - inicio + 1);
  if (ruta.size() >= 2 && ruta.front() == '"' && ruta.back() == '"') ruta = ruta.substr(1, ruta.size() - 2);
  return ruta;
}

// The two component labels stand in print zones: the first from column 15, the second from the
// first zone start after the first one ends. Each keeps all its words.
void EtiquetasComponentes(const std::string& linea, const std::string& valor, std::string& etiqueta1,
                          std::string& etiqueta2) {
  const std::string clave = "ETIQ_CMPTES";
  const bool enZonas = linea.size() > 14 && linea.compare(0, clave.size(), clave) == 0 &&
                       linea.find('\t') == std::string::npos &&
                       linea.find_first_not_of(' ', clave.size()) >= 14;
  if (!enZonas) {
    std::string resto = valor;
    etiqueta1 = corvane::config::SiguientePalabra(resto);
    etiqueta2 = PrimeraPalabra(resto);
    return;
  }
  for (std::size_t zona = 28; zona < linea.size(); zona += 14) {
    if (linea[zona - 1] == ' ' && linea[zona] != ' ') {
      etiqueta1 = text::Trim(linea.substr(14, zona - 14));
      etiqueta2 = text::Trim(linea.substr(zona));
      return;
    }
  }
  etiqueta1 = text::Trim(linea.substr(14));
  etiqueta2.clear();
}

void HabilitaVentana(const std::string& control, bool habilitado) {
  if (VentanaResultados.Habilita) VentanaResultados.Habilita(control, habilitado);
}

void ReiniciaRegistro() {
  using Marca = MarcaRepresentacion;
  HayInterpolacion = HayGraficos = HayCortesArg3 = HayCortesArg4 = 0;
  // Every general setting empty or not ticked.
  DatosRepresentacion = {};
  // The graph settings not set, their texts and numbers empty.
  DatosGraficos = {};
  for (int e = 0; e <= 15; ++e) DatosGraficos.marca[e] = (e == 5 || e == 8) ? Marca::No : Marca::Ilegible;
  for (int e : {21, 25, 29, 30}) DatosGraficos.marca[e] = Marca::Ilegible;
  for (int e = 0; e <= 4; ++e) DatosCentroFase[e] = {};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Reader

namespace {

// What a key's line gives its action: the values its declarations took, and the line itself for
// the keys whose values the line's layout says (the component labels in their zones, the lists).
struct LineaLeida {
  corvane::config::LectorConfig& lector;
  const std::string& linea;
  const std::string& clave;
  const std::string& valor;  // the line after its key, trimmed
  const std::vector<corvane::config::ValorTomado>& v;
  int& lineasGanancia;
  bool& medidas;
};

struct DeclaracionRdr {
  corvane::config::ClaveLinea clave;
  void (*aplica)(LineaLeida& l);
};

corvane::config::ValorLinea Numero(const char* nombre) { return {nombre, corvane::config::Dato::Decimal}; }
corvane::config::ValorLinea NumeroSiHay(const char* nombre) { return {nombre, corvane::config::Dato::DecimalOpcional}; }
corvane::config::ValorLinea Opcion(const char* nombre) { return {nombre, corvane::config::Dato::SN}; }
corvane::config::ValorLinea SiNo(const char* nombre) { return {nombre, corvane::config::Dato::SNEstricto}; }
template <std::size_t N>
corvane::config::ValorLinea Lista(const char* nombre, const CodigoLista (&tabla)[N], const char* ninguno) {
  corvane::config::ValorLinea v{nombre, corvane::config::Dato::Codigo};
  for (const CodigoLista& c : tabla) v.codigos.push_back({c.texto, c.codigo});
  v.ninguno = ninguno;
  return v;
}

// A "S"/"N" of the record that a window shows as a check box; Ilegible for a file that held neither.
void Pon(MarcaRepresentacion& elemento, const corvane::config::ValorTomado& valor) { elemento = valor.respuesta; }
// An answer "S"/"N" the reader took, with the enabled state it gives the window.
void Parametro(std::size_t e, const corvane::config::ValorTomado& valor, std::initializer_list<const char*> controles) {
  DatosRepresentacion.marca[e] = valor.respuesta;
  for (const char* c : controles) HabilitaVentana(c, valor.respuesta == MarcaRepresentacion::Si);
}

// The cut list of ARG3_CTE / ARG4_CTE: "T" (all cuts), "0" (none), or a count and that many cut
// values on the same line, each a number.
void Cortes(LineaLeida& l, bool arg3) {
  using Marca = MarcaRepresentacion;
  const std::size_t e = arg3 ? 3 : 6;
  std::int16_t& hay = arg3 ? HayCortesArg3 : HayCortesArg4;
  std::vector<text::Numero>& cortes = arg3 ? CortesArg3 : CortesArg4;
  std::string resto = l.valor;
  const std::string w = corvane::config::SiguientePalabra(resto);
  DatosGraficos.marca[e] = w != "0" ? Marca::Si : Marca::No;
  DatosGraficos.marca[e + 1] = w == "T" ? Marca::Si : Marca::No;
  // "T" (all cuts) is no list; any other word is the count of the list that follows it ("0":
  // none). A count its reader refused (its box) selects no cut, so that no check of the window
  // reports the missing list once more.
  std::optional<long> cuenta = 0;
  if (w != "T") cuenta = l.lector.Cuenta(l.clave, w);
  if (!cuenta) DatosGraficos.marca[e] = Marca::No;
  const long n = cuenta.value_or(0);
  if (n <= 0) {
    if (!resto.empty()) l.lector.Falla(l.lector.Donde() + ": " + l.clave + " holds more than its count: \"" + text::QuoteForBox(resto) + "\" follows it.");
    return;
  }
  hay = -1;
  std::vector<text::Numero> leidos;
  for (long i = 0; i < n; ++i) {
    const std::string corte = corvane::config::SiguientePalabra(resto);
    if (corte.empty()) {
      l.lector.ListaIncompleta(l.clave, l.lector.Linea(), n, i);
      break;
    }
    const std::optional<text::Numero> valor = text::LeeNumero(corte);
    if (!valor) {
      l.lector.Falla(l.lector.Donde() + ": the value \"" + text::QuoteForBox(corte) + "\" of " + l.clave + " " +
                     std::string(text::kDecimalRule) + ".");
      break;
    }
    leidos.push_back(*valor);
  }
  if (leidos.size() == static_cast<std::size_t>(n) && !resto.empty())
    l.lector.Falla(l.lector.Donde() + ": " + l.clave + " declares " + std::to_string(n) + " cuts; \"" +
                   text::QuoteForBox(resto) + "\" follows them.");
  cortes = leidos;
}

// What ends a list of the file: its keys, and a comment line.
bool EsClaveLista(const std::string& palabra);

void Medidas(LineaLeida& l) {
  using Marca = MarcaRepresentacion;
  l.medidas = true;
  std::string resto = l.valor;
  const std::string cuentaTexto = corvane::config::SiguientePalabra(resto);
  DatosRepresentacion.marca[0] = resto == "S" ? Marca::Si : resto == "N" ? Marca::No : Marca::Ilegible;
  const std::size_t lineaCuenta = l.lector.Linea();
  // The list is read as every list a count declares; each path is checked where it is read (its
  // box), and kept for the window to show.
  if (const std::optional<long> n = l.lector.Cuenta(l.clave, cuentaTexto); n && *n > 0) {
    FicherosMedida.clear();
    l.lector.LeeLista(l.clave, lineaCuenta, *n, EsClaveLista, [&](const std::string& entrada) {
      FicherosMedida.push_back(RutaMedida(entrada));
      l.lector.CompruebaRuta(l.clave, FicherosMedida.back(), kAnchoRutaMedida);
      return std::string();
    });
  }
  // Without a measurement there is nothing to represent, and no project to name.
  if (FicherosMedida.empty()) {
    l.lector.Falla(l.lector.Donde() + ": MEDIDAS lists no measurement file.");
    return;
  }
  NombreFicheroDatos = NombreFichero(FicherosMedida[0]);
  std::string t = CarpetaFichero(FicherosMedida[0]);
  NombreAntena = NombreFichero(t);
  t = CarpetaFichero(t);
  NombreProyecto = NombreFichero(t);
  t = CarpetaFichero(t);
  NombreCliente = NombreFichero(t);
}

const std::vector<DeclaracionRdr>& DeclaracionesRdr() {
  using Marca = MarcaRepresentacion;
  using corvane::config::Dato;
  static const std::vector<DeclaracionRdr> kDeclaraciones = {
      {{"MEDIDAS", {{"measurement files", Dato::Cuenta}}}, Medidas},
      {{"REDUDO", {{"marker file", Dato::Ruta, kAnchoRutaMedida}}}, [](LineaLeida& l) { DatosRepresentacion.texto[2] = l.v[0].ruta.str(); }},
      {{"INI_INTERP", {}},
       [](LineaLeida&) {
         HayInterpolacion = -1;
         DatosRepresentacion.marca[3] = Marca::Si;
       }},
      // (A definition written before its interpolation was chosen holds none.)
      {{"TIPO_INTERP", {{"interpolation", Dato::Codigo, 0, {{"SPLINES", "SPLINES"}, {"FFT", "FFT"}}, ""}}},
       [](LineaLeida& l) {
         if (!l.v[0].texto.empty()) TipoInterpolacion = l.v[0].texto;
       }},
      {{"ARG3", {NumeroSiHay("expansion factor"), NumeroSiHay("start"), NumeroSiHay("end"), NumeroSiHay("step")}},
       [](LineaLeida& l) {
         for (std::size_t k = 0; k < 4; ++k) DatosInterpolacion[6 + k] = l.v[k].numero;
       }},
      {{"ARG4", {NumeroSiHay("expansion factor"), NumeroSiHay("start"), NumeroSiHay("end"), NumeroSiHay("step")}},
       [](LineaLeida& l) {
         for (std::size_t k = 0; k < 4; ++k) DatosInterpolacion[10 + k] = l.v[k].numero;
       }},
      {{"FIN_INTERP", {}}, nullptr},
      {{"INI_GRAFICOS", {}},
       [](LineaLeida&) {
         HayGraficos = -1;
         DatosRepresentacion.marca[4] = Marca::Si;
       }},
      {{"3D", {Opcion("3-D pattern")}}, [](LineaLeida& l) { Pon(DatosGraficos.marca[0], l.v[0]); }},
      {{"ZONAS_NIVEL", {Opcion("level zones")}}, [](LineaLeida& l) { Pon(DatosGraficos.marca[1], l.v[0]); }},
      {{"CURVAS_NIVEL", {Opcion("contours")}}, [](LineaLeida& l) { Pon(DatosGraficos.marca[2], l.v[0]); }},
      {{"ARG3_CTE", {{"cuts", Dato::Cuenta}}}, [](LineaLeida& l) { Cortes(l, true); }},
      {{"ARG4_CTE", {{"cuts", Dato::Cuenta}}}, [](LineaLeida& l) { Cortes(l, false); }},
      {{"MODFASE", {Opcion("module"), Opcion("phase")}},
       [](LineaLeida& l) {
         Pon(DatosGraficos.marca[9], l.v[0]);
         Pon(DatosGraficos.marca[10], l.v[1]);
       }},
      {{"C1C2", {Opcion("component 1"), Opcion("component 2")}},
       [](LineaLeida& l) {
         Pon(DatosGraficos.marca[11], l.v[0]);
         Pon(DatosGraficos.marca[12], l.v[1]);
       }},
      {{"REL_XPD", {Opcion("XPD plot")}}, [](LineaLeida& l) { Pon(DatosGraficos.marca[13], l.v[0]); }},
      {{"REL_AXIAL", {Opcion("axial ratio plot")}}, [](LineaLeida& l) { Pon(DatosGraficos.marca[14], l.v[0]); }},
      {{"SALVAR", {Opcion("save the plots")}}, [](LineaLeida& l) { Pon(DatosGraficos.marca[15], l.v[0]); }},
      {{"TITULO", {{"title", Dato::Texto}}},
       [](LineaLeida& l) {
         // The writer closes the title with " |", which keeps its trailing blanks.
         DatosGraficos.texto[16] = l.valor.size() >= 2 ? l.valor.substr(0, l.valor.size() - 2) : "";
       }},
      {{"ETIQ_CMPTES", {{"component labels", Dato::Texto}}},
       [](LineaLeida& l) { EtiquetasComponentes(l.linea, l.valor, DatosGraficos.texto[17], DatosGraficos.texto[18]); }},
      {{"ETIQ_REDUDO", {{"marker label", Dato::Texto}}}, [](LineaLeida& l) { DatosGraficos.texto[19] = l.v[0].texto; }},
      {{"ETIQ_EJEY", {{"Y axis label", Dato::Texto}}}, [](LineaLeida& l) { DatosGraficos.texto[20] = l.v[0].texto; }},
      {{"EJEX", {Opcion("automatic X axis"), NumeroSiHay("X minimum"), NumeroSiHay("X maximum"), NumeroSiHay("X step")}},
       [](LineaLeida& l) {
         DatosGraficos.marca[21] = l.v[0].respuesta;
         for (std::size_t k = 1; k < 4; ++k) DatosGraficos.numero[21 + k] = l.v[k].numero;
       }},
      {{"EJEY", {Opcion("automatic Y axis"), NumeroSiHay("Y minimum"), NumeroSiHay("Y maximum"), NumeroSiHay("Y step")}},
       [](LineaLeida& l) {
         DatosGraficos.marca[25] = l.v[0].respuesta;
         for (std::size_t k = 1; k < 4; ++k) DatosGraficos.numero[25 + k] = l.v[k].numero;
       }},
      {{"GRID", {Opcion("coarse grid"), Opcion("fine grid")}},
       [](LineaLeida& l) {
         Pon(DatosGraficos.marca[29], l.v[0]);
         Pon(DatosGraficos.marca[30], l.v[1]);
       }},
      {{"FIN_GRAFICOS", {}}, nullptr},
      {{"INI_TRANSF", {}}, [](LineaLeida&) { HayTransformacion = -1; }},
      {{"CMPTES_OUT", {Lista("output components", kComponentesSalida, "N")}},
       [](LineaLeida& l) {
         if (!l.v[0].texto.empty()) DatosRepresentacion.texto[5] = l.v[0].texto;
       }},
      {{"POL_REF", {Lista("reference polarisation", kPolarizacionReferencia, "N")}},
       [](LineaLeida& l) {
         if (!l.v[0].texto.empty()) DatosRepresentacion.texto[6] = l.v[0].texto;
       }},
      {{"GIRO", {Numero("rotation angle")}},
       [](LineaLeida& l) {
         DatosRepresentacion.numero[8] = l.v[0].numero;
         DatosRepresentacion.marca[7] = l.v[0].numero.valor == 0 ? Marca::No : Marca::Si;
       }},
      {{"GIRO_EULER", {Numero("alfa"), Numero("beta"), Numero("gamma"), {"centre", Dato::Palabra}}},
       [](LineaLeida& l) {
         bool ceros = true;
         for (std::size_t k = 0; k < 3; ++k) {
           DatosRepresentacion.numero[24 + k] = l.v[k].numero;
           ceros = ceros && l.v[k].numero.valor == 0;
         }
         const bool centra = l.v[3].texto == "S";
         DatosRepresentacion.marca[27] = centra ? Marca::Si : Marca::No;
         DatosRepresentacion.marca[23] = ceros && !centra ? Marca::No : Marca::Si;
       }},
      {{"FIN_TRANSF", {}}, nullptr},
      {{"INI_SALIDA", {}}, nullptr},
      {{"TNORMALIZ", {Lista("normalisation", kNormalizacion, nullptr), Numero("level")}}, nullptr},
      {{"ASCII", {SiNo("ASCII output"), {"ASCII format", Dato::Codigo, 0, {{"DBG", "DBG"}, {"REIM", "REIM"}}, ""}}},
       [](LineaLeida& l) {
         DatosRepresentacion.marca[11] = l.v[0].respuesta;
         if (l.v[1].texto == "DBG") DatosRepresentacion.marca[12] = Marca::Si;
         else if (l.v[1].texto == "REIM") DatosRepresentacion.marca[13] = Marca::Si;
       }},
      {{"CAMBIACMPTES", {SiNo("swap components")}}, [](LineaLeida& l) { DatosRepresentacion.marca[14] = l.v[0].respuesta; }},
      {{"PARÁMETROS", {}}, nullptr},
      {{"INI_PARÁMETROS", {}}, nullptr},
      {{"DIRECTIVIDAD", {SiNo("directivity")}}, [](LineaLeida& l) { Parametro(15, l.v[0], {"lblDistancia", "txtDist"}); }},
      {{"-d", {NumeroSiHay("directivity distance")}}, [](LineaLeida& l) { DistanciaDirectividad = l.v[0].numero; }},
      {{"GANANCIA", {SiNo("gain")}}, [](LineaLeida& l) { Parametro(16, l.v[0], {"cmdConfigGanancia"}); }},
      {{"-",
        {NumeroSiHay("standard probe gain"), NumeroSiHay("standard probe power"), NumeroSiHay("AUT mismatch"),
         NumeroSiHay("receiver mismatch"), NumeroSiHay("standard probe mismatch"), NumeroSiHay("distance")}},
       [](LineaLeida& l) {
         ++l.lineasGanancia;
         TablaGanancia.resize(static_cast<std::size_t>(l.lineasGanancia));
         for (std::size_t k = 0; k < 6; ++k) TablaGanancia.back()[k] = l.v[k].numero;
       }},
      {{"ANCHO_HAZ", {SiNo("beamwidth")}}, [](LineaLeida& l) { DatosRepresentacion.marca[17] = l.v[0].respuesta; }},
      {{"TILT", {SiNo("tilt")}}, [](LineaLeida& l) { DatosRepresentacion.marca[18] = l.v[0].respuesta; }},
      {{"CENTRO_FASE", {SiNo("phase centre")}}, [](LineaLeida& l) { Parametro(19, l.v[0], {"cmdConfigCentrofase"}); }},
      {{"--",
        {NumeroSiHay("component"), NumeroSiHay("cut 0"), NumeroSiHay("cut 45"), NumeroSiHay("cut 90"), NumeroSiHay("cut 135"),
         NumeroSiHay("maximum")}},
       [](LineaLeida& l) {
         for (std::size_t k = 0; k < 6; ++k) DatosCentroFase[k] = l.v[k].numero;
       }},
      {{"RELAC._CP/XP", {SiNo("CP/XP ratio")}}, [](LineaLeida& l) { DatosRepresentacion.marca[21] = l.v[0].respuesta; }},
      {{"XPD", {SiNo("XPD")}}, [](LineaLeida& l) { DatosRepresentacion.marca[20] = l.v[0].respuesta; }},
      {{"SLL", {SiNo("side-lobe level")}}, [](LineaLeida& l) { DatosRepresentacion.marca[22] = l.v[0].respuesta; }},
      {{"FIN_PARÁMETROS", {}}, nullptr},
      {{"FIN_SALIDA", {}}, nullptr},
      {{"FIN", {}}, nullptr},
  };
  return kDeclaraciones;
}

const DeclaracionRdr* DeclaradaRdr(const std::string& clave) {
  for (const DeclaracionRdr& d : DeclaracionesRdr())
    if (clave == d.clave.clave) return &d;
  return nullptr;
}

bool EsClaveLista(const std::string& palabra) {
  return palabra == "#" || palabra == kLineaEstrellas || DeclaradaRdr(palabra) != nullptr;
}

// TNORMALIZ: without a normalisation the writer leaves its code empty, and the level comes first.
void Normalizacion(LineaLeida& l) {
  std::string resto = l.valor;
  std::string primera = corvane::config::SiguientePalabra(resto);
  if (resto.empty() && text::ParseDecimal(primera)) {
    resto = primera;
    primera.clear();
  }
  if (!primera.empty() && !TextoDeCodigo(kNormalizacion, primera, DatosRepresentacion.texto[9]))
    return l.lector.Falla(l.lector.Donde() + ": the value \"" + text::QuoteForBox(primera) +
                          "\" of TNORMALIZ is none of its codes.");
  const std::string nivel = corvane::config::SiguientePalabra(resto);
  if (nivel.empty()) return l.lector.Falla(l.lector.Donde() + ": TNORMALIZ holds no level.");
  const std::optional<double> valor = text::ParseDecimal(nivel);
  if (!valor)
    return l.lector.Falla(l.lector.Donde() + ": the value \"" + text::QuoteForBox(nivel) + "\" of TNORMALIZ " +
                          std::string(text::kDecimalRule) + ".");
  if (!resto.empty())
    return l.lector.Falla(l.lector.Donde() + ": TNORMALIZ holds more than its 2 values: \"" + text::QuoteForBox(resto) +
                          "\" follows them.");
  // Kept with two decimals, as the layout gives the level: a level whose text so written would be
  // longer than any number is none the window or this reader could take back.
  const text::Numero guardado = text::NumeroFormateado(*valor, "0.00");
  if (!guardado.Presente())
    return l.lector.Falla(l.lector.Donde() + ": the value \"" + text::QuoteForBox(nivel) +
                          "\" of TNORMALIZ is too large to be kept with two decimals.");
  DatosRepresentacion.numero[10] = guardado;
}

}  // namespace

const std::vector<corvane::config::ClaveLinea>& ClavesRepresentacion() {
  static const std::vector<corvane::config::ClaveLinea> kClaves = [] {
    std::vector<corvane::config::ClaveLinea> claves;
    for (const DeclaracionRdr& d : DeclaracionesRdr()) claves.push_back(d.clave);
    return claves;
  }();
  return kClaves;
}

bool LeeFicheroRepresentacion(const std::string& ruta) {
  int lineasGanancia = 0;
  bool ignoradas = false;
  ReiniciaRegistro();

  const std::string textoError = "No existe el fichero o está dañado";
  const std::string titulo = "ERROR RESULTADOS";
  corvane::config::LectorConfig lector(ruta, textoError, titulo);
  if (!lector.Abierto()) return false;
  lector.Vigila(ignoradas);
  bool suya = false, medidas = false;

  std::string linea;
  do {
    lector.LeeLinea(linea);
    const std::string clave = PrimeraPalabra(linea);
    const std::string valor = RestoLinea(linea);
    if (clave.empty() || clave == " " || clave == "#" || clave == kLineaEstrellas) continue;
    const DeclaracionRdr* d = DeclaradaRdr(clave);
    if (d == nullptr) {
      // The other keys ("FIN" among them, which does not end the reading) do nothing.
      ignoradas = true;
      continue;
    }
    if (clave != "FIN") suya = true;
    std::vector<corvane::config::ValorTomado> v;
    LineaLeida l{lector, linea, clave, valor, v, lineasGanancia, medidas};
    if (clave == "TNORMALIZ") {
      Normalizacion(l);
    } else {
      if (!corvane::config::LeeValoresLinea(lector, d->clave, valor, v)) continue;
      if (d->aplica) d->aplica(l);
    }
  } while (!lector.FinFichero());
  // A definition lists its measurements: a file without the list has nothing to represent, and
  // one of no line of a definition (a binary file, another kind of file) says so. Either is
  // refused with one box, and the window warns about nothing the file did not give.
  if (suya && !medidas) lector.Falla(text::QuoteForBox(ruta) + ": no MEDIDAS line lists the measurement files.");
  return corvane::config::TerminaLectura(lector, suya, "a representation definition", "AVISO RESULTADOS", false);
}

// ---------------------------------------------------------------------------------------------
// Writer

std::string CodigoDeTexto(const CodigoLista (&tabla)[4], const std::string& texto, const std::string& otro) {
  return Codigo(tabla, texto, otro);
}
std::string CodigoDeTexto(const CodigoLista (&tabla)[5], const std::string& texto, const std::string& otro) {
  return Codigo(tabla, texto, otro);
}

std::string TextoFicheroRepresentacion(const ValoresVentanaRepresentacion& v) {
  using text::kCrLf;
  auto sn = [](int valor) { return std::string(valor == 1 ? "S" : "N"); };
  // A check-like graph element: "S", "N", or an empty field when not set.
  auto g = [](std::size_t e) { return corvane::config::EscribeSN(corvane::config::EstadoCasilla(DatosGraficos.marca[e])); };
  // A number of the record: the text it was read or typed with.
  auto t = [](const text::Numero& n) { return n.texto; };
  // The angles and the level as the window's checks took them (a box holding no number, which
  // no check let through, counts as 0, never as an Overflow).
  auto numero = [](const std::string& caja) { return FormatoNumero(text::ParseDecimal(caja).value_or(0), "0.00"); };
  auto cabeceraBloque = [](std::string& s, const std::string& titulo, const std::string& inicio) {
    s += kLineaEstrellas + kCrLf + corvane::config::LineaZonas({"", titulo}) + kCrLf + kLineaEstrellas + kCrLf + inicio + kCrLf;
  };
  auto linea = [](std::string& s, const std::vector<std::string>& campos, bool lineaVacia = false) {
    s += corvane::config::LineaZonas(campos, lineaVacia) + kCrLf;
  };

  std::string s;
  s += text::PrintLine()
           .Text("MEDIDAS")
           .Zone()
           .Number(static_cast<double>(v.ficheros.size()))
           .Zone()
           .Text(v.comparacion == 1 ? "S" : "N")
           .str() +
       kCrLf;
  for (const std::string& f : v.ficheros) linea(s, {"", f});
  s += kCrLf + kCrLf;
  if (!v.redudo.empty()) linea(s, {"REDUDO", v.redudo}, true);

  if (v.interpolacion == 1) {
    cabeceraBloque(s, "INTERPOLACION", "INI_INTERP");
    const auto& d = DatosInterpolacion;
    linea(s, {"TIPO_INTERP", TipoInterpolacion});
    linea(s, {"ARG3", t(d[6]), t(d[7]), t(d[8]), t(d[9])});
    linea(s, {"ARG4", t(d[10]), t(d[11]), t(d[12]), t(d[13])});
    linea(s, {"FIN_INTERP"}, true);
  }

  cabeceraBloque(s, "PARÁMETROS", "INI_PARÁMETROS");
  linea(s, {"DIRECTIVIDAD", sn(v.parametros[0])});
  if (v.parametros[0] == 1) linea(s, {"-d", DistanciaDirectividad.texto});
  linea(s, {"GANANCIA", sn(v.parametros[1])});
  if (v.parametros[1] == 1) {
    for (int i = 0; i < NumFicherosMedida; ++i) {
      std::vector<std::string> campos{"-"};
      // A file whose values were never entered keeps its place with empty values.
      const FilaGanancia fila = static_cast<std::size_t>(i) < TablaGanancia.size() ? TablaGanancia[static_cast<std::size_t>(i)] : FilaGanancia{};
      for (const text::Numero& n : fila) campos.push_back(n.texto);
      linea(s, campos);
    }
  }
  linea(s, {"ANCHO_HAZ", sn(v.parametros[2])});
  linea(s, {"TILT", sn(v.parametros[3])});
  linea(s, {"CENTRO_FASE", sn(v.parametros[4])});
  if (v.parametros[4] == 1) {
    std::vector<std::string> campos{"--"};
    for (const text::Numero& n : DatosCentroFase) campos.push_back(n.texto);
    linea(s, campos);
  }
  linea(s, {"RELAC._CP/XP", sn(v.parametros[6])});
  linea(s, {"XPD", sn(v.parametros[5])});
  linea(s, {"SLL", sn(v.parametros[7])});
  linea(s, {"FIN_PARÁMETROS"}, true);

  if (v.graficos == 1) {
    cabeceraBloque(s, "GRAFICOS", "INI_GRAFICOS");
    linea(s, {"3D", g(0)});
    linea(s, {"ZONAS_NIVEL", g(1)});
    linea(s, {"CURVAS_NIVEL", g(2)});
    for (int arg = 3; arg <= 4; ++arg) {
      const bool hay = (arg == 3 ? HayCortesArg3 : HayCortesArg4) != 0;
      const std::vector<text::Numero>& cortes = arg == 3 ? CortesArg3 : CortesArg4;
      const std::size_t e = arg == 3 ? 3 : 6;
      text::PrintLine l;
      l.Text(arg == 3 ? "ARG3_CTE" : "ARG4_CTE").Zone();
      if (hay) {
        l.Number(static_cast<double>(cortes.size())).Zone();
        for (const text::Numero& c : cortes) l.Text(c.texto).Zone();
      } else {
        l.Text(g(e) == "S" && g(e + 1) == "S" ? "T" : "0").Zone();
      }
      s += l.str() + kCrLf;
    }
    linea(s, {"MODFASE", g(9), g(10)});
    linea(s, {"C1C2", g(11), g(12)});
    linea(s, {"REL_XPD", g(13)});
    linea(s, {"REL_AXIAL", g(14)});
    linea(s, {"SALVAR", g(15)});
    const auto& gr = DatosGraficos;
    s += text::PrintLine().Text("TITULO").Zone().Text(gr.texto[16]).Text(" |").str() + kCrLf;
    linea(s, {"ETIQ_CMPTES", gr.texto[17], gr.texto[18]});
    linea(s, {"ETIQ_REDUDO", gr.texto[19]});
    linea(s, {"ETIQ_EJEY", gr.texto[20]});
    linea(s, {"EJEX", g(21), t(gr.numero[22]), t(gr.numero[23]), t(gr.numero[24])});
    linea(s, {"EJEY", g(25), t(gr.numero[26]), t(gr.numero[27]), t(gr.numero[28])});
    linea(s, {"GRID", g(29), g(30)});
    linea(s, {"FIN_GRAFICOS"}, true);
  }

  cabeceraBloque(s, "TRANSFORMACION", "INI_TRANSF");
  linea(s, {"CMPTES_OUT", CodigoDeTexto(kComponentesSalida, v.componentesSalida, "N")});
  linea(s, {"POL_REF", CodigoDeTexto(kPolarizacionReferencia, v.polarizacionReferencia, "N")});
  linea(s, {"GIRO", v.giroPolarizacion == 1 ? numero(v.angulo) : "0"});
  if (v.giroEuler != 1) linea(s, {"GIRO_EULER", "0", "0", "0", "N"});
  else if (v.centraEuler == 1) linea(s, {"GIRO_EULER", "0", "0", "0", "S"});
  else linea(s, {"GIRO_EULER", numero(v.angulosEuler[0]), numero(v.angulosEuler[1]), numero(v.angulosEuler[2]), ""});
  s += "FIN_TRANSF" + kCrLf;

  cabeceraBloque(s, "SALIDA", "INI_SALIDA");
  linea(s, {"TNORMALIZ", CodigoDeTexto(kNormalizacion, v.normalizacion, ""), numero(v.modulo)});
  linea(s, {"ASCII", sn(v.ficheroSalida), v.formatoDBG ? "DBG" : v.formatoREIM ? "REIM" : ""});
  linea(s, {"CAMBIACMPTES", sn(v.intercambiar)});
  linea(s, {"FIN_SALIDA"}, true);
  s += "FIN" + kCrLf;
  return s;
}

// ---------------------------------------------------------------------------------------------
// Header analysis

bool AnalizaCabeceraMedida(const std::string& ruta) {
  const std::string textoError = "No se pudo analizar el fichero" + text::kCrLf + "Puede estar dañado";
  auto falla = [&](const std::string& porque) {
    corvane::forms::MsgBox(textoError + text::kCrLf + porque, corvane::forms::vbCritical | corvane::forms::vbOKOnly, "ERROR MEDIDA");
    return false;
  };
  // The header as corvane reads every header: a damaged value refuses the file, and nothing of it
  // is taken.
  const LecturaCabecera l = LeeCabeceraMedida(ruta);
  if (l.Rechazada()) return falla(l.fallo);
  if (!l.cabecera.ejes)
    return falla(text::QuoteForBox(ruta) + " holds no pair of axis lines of a measurement header (THETA and PHI, EJEX "
                 "and EJEY, PHI and EJEZ, Sin(TH)*Cos(PH) and Sin(TH)*Sin(PH)).");
  const EjesCabecera& ejes = *l.cabecera.ejes;
  const std::string formato = std::string(ejes.tipo) == "UV" ? "0.0000000000" : "0.00";
  // Start, end and step of one axis, each written in the geometry's format: the step from the
  // start and end as written in that format, over the values less one. With one value the step is
  // undefined and the element keeps the count; from a value to another that is an error.
  std::array<text::Numero, 6> rangos;
  std::string sinPaso;
  for (std::size_t k = 0; k < 2; ++k) {
    const EjeCabecera& eje = k == 0 ? ejes.arg3 : ejes.arg4;
    const text::Numero inicio = text::NumeroFormateado(eje.inicio.valor, formato);
    const text::Numero fin = text::NumeroFormateado(eje.fin.valor, formato);
    // A value whose text in the format is longer than any number the program keeps is no axis of
    // a measurement.
    for (const auto& [valor, escrito, que] : {std::tuple{&eje.inicio, &inicio, "start"}, std::tuple{&eje.fin, &fin, "end"}})
      if (!escrito->Presente())
        return falla(text::QuoteForBox(ruta) + ", line " + std::to_string(eje.linea) + ": the " + que + " \"" +
                     text::QuoteForBox(valor->texto) + "\" of " + eje.nombre + " is beyond the values of an axis.");
    rangos[3 * k] = inicio;
    rangos[3 * k + 1] = fin;
    rangos[3 * k + 2] = {static_cast<double>(eje.valores), eje.textoValores};
    if (eje.valores == 1) {
      if (fin.valor != inicio.valor && sinPaso.empty())
        sinPaso = text::QuoteForBox(ruta) + ", line " + std::to_string(eje.linea) + ": an axis of one point from " +
                  inicio.texto + " to " + fin.texto + " has no step.";
      continue;
    }
    const double paso = (fin.valor - inicio.valor) / static_cast<double>(eje.valores - 1);
    // A step beyond a double (a range of the largest values over a fraction of a point) is
    // passed over, as an overflow is.
    if (const text::Numero escrito = text::NumeroFormateado(paso, formato); std::isfinite(paso) && escrito.Presente())
      rangos[3 * k + 2] = escrito;
  }
  TipoActual = ejes.tipo;
  std::copy(rangos.begin(), rangos.end(), DatosInterpolacion.begin());
  return sinPaso.empty() || falla(sinPaso);
}

// ---------------------------------------------------------------------------------------------
// Conversions

std::string FormatoNumero(double valor, const std::string& formato) {
  if (formato.empty()) return TextoLlano(valor);
  return ComaAPunto(text::Format(valor, formato));
}

std::string TextoLlano(double valor) {
  if (valor == 0) return "0";
  // Fifteen significant digits, written out in plain decimals: an exponent ("1E-05") is no number
  // a box or a definition's reader takes back.
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15G", valor);
  return text::FormatDecimal(std::strtod(buf, nullptr));
}

double ConvierteNumero(const std::string& texto) {
  double valor = 0;
  if (!corvane::config::ValorNumericoCompleto(texto, valor)) throw corvane::VbError(corvane::kErrTypeMismatch, "Type mismatch");
  return valor;
}

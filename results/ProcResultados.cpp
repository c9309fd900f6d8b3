#include "results/ProcResultados.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <tuple>
#include <type_traits>
#include <utility>

#include "config/CabeceraMedida.h"
#include "config/ClavesFichero.h"
#include "config/Configuracion.h"
#include "config/FicheroConfig.h"
#include "platform/error/vberror.h"
#include "platform/forms/msgbox.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"

namespace {

namespace text = corvane::text;
namespace results = corvane::results;
namespace paths = corvane::paths;
namespace config = corvane::config;

const std::string kLineaEstrellas(30, '*');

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
  HayInterpolacion = HayGraficos = HayCortesArg3 = HayCortesArg4 = 0;
  // Every general setting empty or not ticked.
  DatosRepresentacion = {};
  // The graph settings not set (a greyed box), their texts and numbers empty.
  const MarcaRepresentacion G = MarcaRepresentacion::Ilegible;
  DatosGraficos = {.tresD = G,
                   .zonasNivel = G,
                   .curvasNivel = G,
                   .arg3 = {.cortes = G, .todos = G},
                   .arg4 = {.cortes = G, .todos = G},
                   .modulo = G,
                   .fase = G,
                   .componente1 = G,
                   .componente2 = G,
                   .xpd = G,
                   .relacionAxial = G,
                   .salvar = G,
                   .ejeX = {.automatico = G},
                   .ejeY = {.automatico = G},
                   .rejillaGruesa = G,
                   .rejillaFina = G};
  // The phase centre's component and cuts; its maximum stays.
  DatosCentroFase.componente = {};
  DatosCentroFase.cortes = {};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Reader

namespace {

// ---- The fields of a representation definition, which are no values of their own
// (config::CampoDeClave). A code of one of the window's lists is the file's word for no choice,
// where it has one, or a code of the list's table: a code its table does not hold is no value the
// window can show.

// A cut list: "T" (every cut), or a count and that many cuts on its line.
config::Campo CampoCortes(const char* clave) {
  return config::CampoDeClave(
      {.nombre = clave, .clase = config::Clase::Lista, .elemento = config::Clase::Decimal, .todas = "T", .enLinea = true});
}

// Every value of a line that held one was taken: a line one of whose values was refused (which
// refuses the file) leaves the settings it sets as the reset left them.
bool Tomados(const std::vector<config::Valor>& v) {
  for (const corvane::config::Valor& valor : v)
    if (!valor.leido && !valor.texto.empty()) return false;
  return true;
}

// ---- Where a member of the record is: the part of the record that holds it.
template <class>
struct MiembroDe;
template <class R, class T>
struct MiembroDe<T R::*> {
  using Registro = R;
  using Tipo = T;
};
template <class R>
R& Parte(LecturaRepresentacion& l) {
  if constexpr (std::is_same_v<R, results::RegistroRepresentacion>) return l.general;
  else if constexpr (std::is_same_v<R, results::Parametros>) return l.general.parametros;
  else if constexpr (std::is_same_v<R, results::RegistroGraficos>) return l.graficos;
  else if constexpr (std::is_same_v<R, results::RegistroInterpolacion>) return l.interpolacion;
  else return l.centroFase;
}
template <auto M>
auto& Miembro(LecturaRepresentacion& l) {
  return Parte<typename MiembroDe<decltype(M)>::Registro>(l).*M;
}

// ---- What a line puts into the record. A line whose value was refused (which refuses the file)
// puts nothing where a value's taking decides.

// Check-like settings, one a value.
template <auto... M>
std::string PonCasillas(LecturaRepresentacion& l, const std::vector<config::Valor>& v) {
  std::size_t k = 0;
  ((Miembro<M>(l) = v[k++].RespuestaTomada()), ...);
  return "";
}
// A text as the line holds it.
template <auto M>
std::string PonTexto(LecturaRepresentacion& l, const std::vector<config::Valor>& v) {
  Miembro<M>(l) = v[0].texto;
  return "";
}
// A choice of a list; the file's word for no choice leaves the record's.
template <auto M>
std::string PonEleccion(LecturaRepresentacion& l, const std::vector<config::Valor>& v) {
  using E = typename MiembroDe<decltype(M)>::Tipo;
  if (v[0].leido && v[0].miembro >= 1) Miembro<M>(l) = static_cast<E>(v[0].miembro);
  return "";
}
// An axis of the plots: automatic or not, its minimum, maximum and step.
template <auto M>
std::string PonEje(LecturaRepresentacion& l, const std::vector<config::Valor>& v) {
  if (!Tomados(v)) return "";
  results::EjeGrafico& eje = Miembro<M>(l);
  eje.automatico = v[0].RespuestaTomada();
  eje.minimo = v[1].NumeroTomado();
  eje.maximo = v[2].NumeroTomado();
  eje.paso = v[3].NumeroTomado();
  return "";
}
// An argument's interpolation: its expansion factor and output start, end and step.
template <auto M>
std::string PonInterpolacion(LecturaRepresentacion& l, const std::vector<config::Valor>& v) {
  if (!Tomados(v)) return "";
  results::ArgumentoInterpolacion& a = Miembro<M>(l);
  a.factor = v[0].NumeroTomado();
  a.salida = {v[1].NumeroTomado(), v[2].NumeroTomado(), v[3].NumeroTomado()};
  return "";
}
// The window's controls that a parameter asked for enables.
std::vector<const char*> ControlesDeParametro(MarcaRepresentacion results::Parametros::*p) {
  if (p == &results::Parametros::directividad) return {"lblDistancia", "txtDist"};
  if (p == &results::Parametros::ganancia) return {"cmdConfigGanancia"};
  if (p == &results::Parametros::centroFase) return {"cmdConfigCentrofase"};
  return {};
}
// A parameter to compute: "S" or "N".
template <auto M>
std::string PonParametro(LecturaRepresentacion& l, const std::vector<config::Valor>& v) {
  if (!v[0].leido) return "";
  Miembro<M>(l) = v[0].RespuestaTomada();
  for (const char* c : ControlesDeParametro(M)) HabilitaVentana(c, Miembro<M>(l) == MarcaRepresentacion::Si);
  return "";
}

// The cut list of ARG3_CTE / ARG4_CTE: "T" (all cuts), "0" (none), or a count and that many cut
// values on the same line, each a number. A count its reader refused selects no cut, so that no
// check of the window reports the missing list once more; a list shorter than its count keeps the
// cuts it has.
template <auto M>
std::string PonCortes(LecturaRepresentacion& l, const std::vector<config::Valor>& v) {
  using Marca = MarcaRepresentacion;
  constexpr bool arg3 = M == &results::RegistroGraficos::arg3;
  results::CortesGrafico& cortes = Miembro<M>(l);
  const corvane::config::Valor& lista = v[0];
  const bool todas = lista.leido && lista.miembro == 1;
  cortes.cortes = lista.leido && lista.texto != "0" ? Marca::Si : Marca::No;
  cortes.todos = todas ? Marca::Si : Marca::No;
  if (!lista.leido || todas || lista.numero.valor <= 0) return "";
  (arg3 ? HayCortesArg3 : HayCortesArg4) = -1;
  std::vector<text::Numero>& valores = arg3 ? CortesArg3 : CortesArg4;
  valores.clear();
  for (const corvane::config::Valor& corte : lista.elementos) valores.push_back(corte.numero);
  return "";
}

// A line that marks where a block begins or ends, and holds nothing else.
std::string PonNada(LecturaRepresentacion&, const std::vector<config::Valor>&) { return ""; }

// The measurement files: the list is read as every list a count declares, each path checked where
// it is read and kept for the window to show. Without a measurement there is nothing to
// represent, and no project to name.
std::string PonMedidas(LecturaRepresentacion& l, const std::vector<config::Valor>& v) {
  l.medidas = true;
  l.general.comparacion = v[1].RespuestaTomada();
  if (v[0].leido && v[0].numero.valor > 0) {
    FicherosMedida.clear();
    for (const corvane::config::Valor& ruta : v[0].elementos) FicherosMedida.push_back(ruta.texto);
  }
  if (FicherosMedida.empty()) return "MEDIDAS lists no measurement file.";
  NombreFicheroDatos = NombreFichero(FicherosMedida[0]);
  std::string t = CarpetaFichero(FicherosMedida[0]);
  NombreAntena = NombreFichero(t);
  t = CarpetaFichero(t);
  NombreProyecto = NombreFichero(t);
  t = CarpetaFichero(t);
  NombreCliente = NombreFichero(t);
  return "";
}

std::string PonRedudo(LecturaRepresentacion& l, const std::vector<config::Valor>& v) {
  if (v[0].leido) l.general.redudo = v[0].ruta.str();
  return "";
}

std::string PonInicioInterpolacion(LecturaRepresentacion& l, const std::vector<config::Valor>&) {
  HayInterpolacion = -1;
  l.general.interpolacion = MarcaRepresentacion::Si;
  return "";
}

// (A definition written before its interpolation was chosen holds none.)
std::string PonTipoInterpolacion(LecturaRepresentacion& l, const std::vector<config::Valor>& v) {
  if (v[0].leido && v[0].miembro >= 1) l.interpolacion.tipo = static_cast<results::TipoInterpolacion>(v[0].miembro);
  return "";
}

std::string PonInicioGraficos(LecturaRepresentacion& l, const std::vector<config::Valor>&) {
  HayGraficos = -1;
  l.general.graficos = MarcaRepresentacion::Si;
  return "";
}

std::string PonTitulo(LecturaRepresentacion& l, const std::vector<config::Valor>& v) {
  // The writer closes the title with " |", which keeps its trailing blanks.
  l.graficos.titulo = v[0].texto.size() >= 2 ? v[0].texto.substr(0, v[0].texto.size() - 2) : "";
  return "";
}

// The two labels stand in print zones, and each keeps all its words.
std::string PonEtiquetasComponentes(LecturaRepresentacion& l, const std::vector<config::Valor>& v) {
  EtiquetasComponentes(v[0].texto, RestoLinea(v[0].texto), l.graficos.etiquetaComponente1, l.graficos.etiquetaComponente2);
  return "";
}

std::string PonInicioTransformacion(LecturaRepresentacion&, const std::vector<config::Valor>&) {
  HayTransformacion = -1;
  return "";
}

std::string PonGiro(LecturaRepresentacion& l, const std::vector<config::Valor>& v) {
  if (!v[0].leido) return "";
  l.general.anguloGiro = v[0].numero;
  l.general.giroPolarizacion = v[0].numero.valor == 0 ? MarcaRepresentacion::No : MarcaRepresentacion::Si;
  return "";
}

// The three angles, and "S" when the pattern is centred instead; all 0 and no centring is no
// Euler rotation.
std::string PonGiroEuler(LecturaRepresentacion& l, const std::vector<config::Valor>& v) {
  using Marca = MarcaRepresentacion;
  if (!Tomados(v) || !v[0].leido || !v[1].leido || !v[2].leido) return "";
  results::AngulosEuler& angulos = l.general.angulosEuler;
  angulos = {v[0].numero, v[1].numero, v[2].numero};
  const bool ceros = angulos.alfa.valor == 0 && angulos.beta.valor == 0 && angulos.gamma.valor == 0;
  const bool centra = v[3].texto == "S";
  l.general.centraEuler = centra ? Marca::Si : Marca::No;
  l.general.giroEuler = ceros && !centra ? Marca::No : Marca::Si;
  return "";
}

// TNORMALIZ: without a normalisation the writer leaves its code empty, and the level comes first.
// Each is read by the reader of its kind once the line says which is which.
std::string PonNormalizacion(LecturaRepresentacion& l, const std::vector<config::Valor>& v) {
  corvane::config::Valor codigo = v[0], nivel = v[1];
  if (nivel.texto.empty() && text::ParseDecimal(codigo.texto)) std::swap(codigo, nivel);
  if (!codigo.texto.empty()) {
    const config::Campo campo = config::CampoCodigo("normalisation", config::CodigosDe(kNormalizacion));
    if (std::string porque = corvane::config::LeeValor(campo, codigo, "TNORMALIZ"); !porque.empty())
      return porque;
    l.general.normalizacion = static_cast<results::Normalizacion>(codigo.miembro);
  }
  if (nivel.texto.empty()) return "TNORMALIZ holds no level.";
  if (std::string porque = corvane::config::LeeValor(config::CampoNumero("level"), nivel, "TNORMALIZ"); !porque.empty())
    return porque;
  // Kept with two decimals, as the layout gives the level: a level whose text so written would be
  // longer than any number is none the window or this reader could take back.
  const text::Numero guardado = text::NumeroFormateado(nivel.numero.valor, "0.00");
  if (!guardado.Presente())
    return "the value \"" + text::QuoteForBox(nivel.texto) + "\" of TNORMALIZ is too large to be kept with two decimals.";
  l.general.nivelNormalizacion = guardado;
  return "";
}

std::string PonAscii(LecturaRepresentacion& l, const std::vector<config::Valor>& v) {
  if (!Tomados(v)) return "";
  l.general.ficheroAscii = v[0].RespuestaTomada();
  // A line without its format keeps the one before.
  if (v[1].leido && v[1].miembro >= 1) l.general.formatoAscii = static_cast<results::FormatoAscii>(v[1].miembro);
  return "";
}

std::string PonCambiaComponentes(LecturaRepresentacion& l, const std::vector<config::Valor>& v) {
  if (v[0].leido) l.general.intercambiar = v[0].RespuestaTomada();
  return "";
}

std::string PonDistancia(LecturaRepresentacion&, const std::vector<config::Valor>& v) {
  if (Tomados(v)) DistanciaDirectividad = v[0].NumeroTomado();
  return "";
}

// A gain line: the quantities of the next listed file.
std::string PonGanancia(LecturaRepresentacion& l, const std::vector<config::Valor>& v) {
  if (!Tomados(v)) return "";
  ++l.lineasGanancia;
  TablaGanancia.resize(static_cast<std::size_t>(l.lineasGanancia));
  for (std::size_t k = 0; k < 6; ++k) TablaGanancia.back()[k] = v[k].NumeroTomado();
  return "";
}

std::string PonCentroFase(LecturaRepresentacion& l, const std::vector<config::Valor>& v) {
  if (!Tomados(v)) return "";
  l.centroFase = {v[0].NumeroTomado(), {v[1].NumeroTomado(), v[2].NumeroTomado(), v[3].NumeroTomado(), v[4].NumeroTomado()},
                  v[5].NumeroTomado()};
  return "";
}

const std::vector<ClaveRepresentacion>& DeclaracionesRdr() {
  using R = results::RegistroRepresentacion;
  using P = results::Parametros;
  using G = results::RegistroGraficos;
  using I = results::RegistroInterpolacion;
  // The measurement files, a path a line after their count, which the comparison switch follows.
  static const config::Campo kMedidas = config::CampoDeClave(
      {.nombre = "MEDIDAS", .clase = config::Clase::Lista, .ancho = kAnchoRutaMedida, .elemento = config::Clase::Ruta});
  static const std::vector<ClaveRepresentacion> kDeclaraciones = {
      // The title under a block's line of stars.
      {.clave = kLineaEstrellas,
       .campos = {{.nombre = "the title", .clase = config::Clase::Titulo}},
       .pon = PonNada},
      {.clave = "MEDIDAS", .campos = {kMedidas, config::CampoCasilla("comparison")}, .pon = PonMedidas, .rechaza = true},
      {.clave = "REDUDO", .campos = {config::CampoRuta("marker file", kAnchoRutaMedida)}, .pon = PonRedudo},
      {.clave = "INI_INTERP", .campos = {}, .pon = PonInicioInterpolacion},
      {.clave = "TIPO_INTERP",
       .campos = {config::CampoCodigo("interpolation", config::CodigosDe(kTiposInterpolacion), {}, false)},
       .pon = PonTipoInterpolacion},
      {.clave = "ARG3",
       .campos = {config::CampoNumeroSiHay("expansion factor"), config::CampoNumeroSiHay("start"), config::CampoNumeroSiHay("end"),
                  config::CampoNumeroSiHay("step")},
       .pon = PonInterpolacion<&I::arg3>},
      {.clave = "ARG4",
       .campos = {config::CampoNumeroSiHay("expansion factor"), config::CampoNumeroSiHay("start"), config::CampoNumeroSiHay("end"),
                  config::CampoNumeroSiHay("step")},
       .pon = PonInterpolacion<&I::arg4>},
      {.clave = "FIN_INTERP", .campos = {}, .pon = PonNada},
      {.clave = "INI_GRAFICOS", .campos = {}, .pon = PonInicioGraficos},
      {.clave = "3D", .campos = {config::CampoCasilla("3-D pattern")}, .pon = PonCasillas<&G::tresD>},
      {.clave = "ZONAS_NIVEL", .campos = {config::CampoCasilla("level zones")}, .pon = PonCasillas<&G::zonasNivel>},
      {.clave = "CURVAS_NIVEL", .campos = {config::CampoCasilla("contours")}, .pon = PonCasillas<&G::curvasNivel>},
      {.clave = "ARG3_CTE", .campos = {CampoCortes("ARG3_CTE")}, .pon = PonCortes<&G::arg3>},
      {.clave = "ARG4_CTE", .campos = {CampoCortes("ARG4_CTE")}, .pon = PonCortes<&G::arg4>},
      {.clave = "MODFASE", .campos = {config::CampoCasilla("module"), config::CampoCasilla("phase")}, .pon = PonCasillas<&G::modulo, &G::fase>},
      {.clave = "C1C2",
       .campos = {config::CampoCasilla("component 1"), config::CampoCasilla("component 2")},
       .pon = PonCasillas<&G::componente1, &G::componente2>},
      {.clave = "REL_XPD", .campos = {config::CampoCasilla("XPD plot")}, .pon = PonCasillas<&G::xpd>},
      {.clave = "REL_AXIAL", .campos = {config::CampoCasilla("axial ratio plot")}, .pon = PonCasillas<&G::relacionAxial>},
      {.clave = "SALVAR", .campos = {config::CampoCasilla("save the plots")}, .pon = PonCasillas<&G::salvar>},
      {.clave = "TITULO", .campos = {config::CampoTexto("title")}, .pon = PonTitulo},
      {.clave = "ETIQ_CMPTES",
       .campos = {config::CampoDeClave({.nombre = "component labels", .clase = config::Clase::Linea})},
       .pon = PonEtiquetasComponentes},
      {.clave = "ETIQ_REDUDO", .campos = {config::CampoTexto("marker label")}, .pon = PonTexto<&G::etiquetaRedudo>},
      {.clave = "ETIQ_EJEY", .campos = {config::CampoTexto("Y axis label")}, .pon = PonTexto<&G::etiquetaY>},
      {.clave = "EJEX",
       .campos = {config::CampoCasilla("automatic X axis"), config::CampoNumeroSiHay("X minimum"), config::CampoNumeroSiHay("X maximum"),
                  config::CampoNumeroSiHay("X step")},
       .pon = PonEje<&G::ejeX>},
      {.clave = "EJEY",
       .campos = {config::CampoCasilla("automatic Y axis"), config::CampoNumeroSiHay("Y minimum"), config::CampoNumeroSiHay("Y maximum"),
                  config::CampoNumeroSiHay("Y step")},
       .pon = PonEje<&G::ejeY>},
      {.clave = "GRID",
       .campos = {config::CampoCasilla("coarse grid"), config::CampoCasilla("fine grid")},
       .pon = PonCasillas<&G::rejillaGruesa, &G::rejillaFina>},
      {.clave = "FIN_GRAFICOS", .campos = {}, .pon = PonNada},
      {.clave = "INI_TRANSF", .campos = {}, .pon = PonInicioTransformacion},
      {.clave = "CMPTES_OUT",
       .campos = {config::CampoCodigo("output components", config::CodigosDe(kComponentesSalida), "N")},
       .pon = PonEleccion<&R::componentesSalida>},
      {.clave = "POL_REF",
       .campos = {config::CampoCodigo("reference polarisation", config::CodigosDe(kPolarizacionReferencia), "N")},
       .pon = PonEleccion<&R::polarizacionReferencia>},
      {.clave = "GIRO", .campos = {config::CampoNumero("rotation angle")}, .pon = PonGiro},
      {.clave = "GIRO_EULER",
       .campos = {config::CampoNumero("alfa"), config::CampoNumero("beta"), config::CampoNumero("gamma"), config::CampoPalabra("centre")},
       .pon = PonGiroEuler},
      {.clave = "FIN_TRANSF", .campos = {}, .pon = PonNada},
      {.clave = "INI_SALIDA", .campos = {}, .pon = PonNada},
      {.clave = "TNORMALIZ",
       .campos = {config::CampoPalabra("normalisation"), config::CampoPalabra("level")},
       .pon = PonNormalizacion,
       .rechaza = true},
      {.clave = "ASCII",
       .campos = {config::CampoSiNo("ASCII output"),
                  config::CampoCodigo("ASCII format", config::CodigosDe(kFormatosAscii), {}, false)},
       .pon = PonAscii},
      {.clave = "CAMBIACMPTES", .campos = {config::CampoSiNo("swap components")}, .pon = PonCambiaComponentes},
      {.clave = "PARÁMETROS", .campos = {}, .pon = PonNada},
      {.clave = "INI_PARÁMETROS", .campos = {}, .pon = PonNada},
      {.clave = "DIRECTIVIDAD", .campos = {config::CampoSiNo("directivity")}, .pon = PonParametro<&P::directividad>},
      {.clave = "-d", .campos = {config::CampoNumeroSiHay("directivity distance")}, .pon = PonDistancia},
      {.clave = "GANANCIA", .campos = {config::CampoSiNo("gain")}, .pon = PonParametro<&P::ganancia>},
      {.clave = "-",
       .campos = {config::CampoNumeroSiHay("standard probe gain"), config::CampoNumeroSiHay("standard probe power"),
                  config::CampoNumeroSiHay("AUT mismatch"), config::CampoNumeroSiHay("receiver mismatch"),
                  config::CampoNumeroSiHay("standard probe mismatch"), config::CampoNumeroSiHay("distance")},
       .pon = PonGanancia},
      {.clave = "ANCHO_HAZ", .campos = {config::CampoSiNo("beamwidth")}, .pon = PonParametro<&P::anchoHaz>},
      {.clave = "TILT", .campos = {config::CampoSiNo("tilt")}, .pon = PonParametro<&P::tilt>},
      {.clave = "CENTRO_FASE", .campos = {config::CampoSiNo("phase centre")}, .pon = PonParametro<&P::centroFase>},
      {.clave = "--",
       .campos = {config::CampoNumeroSiHay("component"), config::CampoNumeroSiHay("cut 0"), config::CampoNumeroSiHay("cut 45"),
                  config::CampoNumeroSiHay("cut 90"), config::CampoNumeroSiHay("cut 135"), config::CampoNumeroSiHay("maximum")},
       .pon = PonCentroFase},
      {.clave = "RELAC._CP/XP", .campos = {config::CampoSiNo("CP/XP ratio")}, .pon = PonParametro<&P::relacionCpXp>},
      {.clave = "XPD", .campos = {config::CampoSiNo("XPD")}, .pon = PonParametro<&P::xpd>},
      {.clave = "SLL", .campos = {config::CampoSiNo("side-lobe level")}, .pon = PonParametro<&P::sll>},
      {.clave = "FIN_PARÁMETROS", .campos = {}, .pon = PonNada},
      {.clave = "FIN_SALIDA", .campos = {}, .pon = PonNada},
  };
  return kDeclaraciones;
}

}  // namespace

const std::vector<ClaveRepresentacion>& ClavesRepresentacion() { return DeclaracionesRdr(); }

std::string corvane::results::FalloRutaMedida(const std::string& ruta) { return paths::PathFault(ruta, kAnchoRutaMedida); }

bool LeeFicheroRepresentacion(const std::string& ruta) {
  ReiniciaRegistro();
  corvane::config::LectorConfig lector(ruta, "No existe el fichero o está dañado", "ERROR RESULTADOS");
  corvane::config::Informe informe(ruta, "a representation definition");
  LecturaRepresentacion leida{DatosRepresentacion, DatosGraficos, DatosInterpolacion, DatosCentroFase};
  if (lector.Abierto()) corvane::config::LeeClaves(lector, DeclaracionesRdr(), leida, informe);
  // A definition lists its measurements: a file without the list has nothing to represent, and
  // one of no line of a definition (a binary file, another kind of file) says so. Either is
  // refused with one box, and the window warns about nothing the file did not give.
  if (informe.suya && !leida.medidas) informe.RechazaFichero("no MEDIDAS line lists the measurement files.");
  return corvane::config::MuestraInforme(lector, informe, "AVISO RESULTADOS", false);
}

// ---------------------------------------------------------------------------------------------
// Writer

std::string TextoFicheroRepresentacion(const ValoresVentanaRepresentacion& v) {
  using text::kCrLf;
  auto sn = [](int valor) { return std::string(valor == 1 ? "S" : "N"); };
  // A check-like graph setting: "S", "N", or an empty field when not set.
  auto g = [](MarcaRepresentacion m) { return corvane::config::EscribeSN(corvane::config::EstadoCasilla(m)); };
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
  const results::ParametrosDe<int>& p = v.parametros;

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
    const results::RegistroInterpolacion& d = DatosInterpolacion;
    linea(s, {"TIPO_INTERP", results::CodigoEleccion(d.tipo)});
    for (const auto& [clave, a] : {std::pair{"ARG3", &d.arg3}, std::pair{"ARG4", &d.arg4}})
      linea(s, {clave, t(a->factor), t(a->salida.inicio), t(a->salida.fin), t(a->salida.paso)});
    linea(s, {"FIN_INTERP"}, true);
  }

  cabeceraBloque(s, "PARÁMETROS", "INI_PARÁMETROS");
  linea(s, {"DIRECTIVIDAD", sn(p.directividad)});
  if (p.directividad == 1) linea(s, {"-d", DistanciaDirectividad.texto});
  linea(s, {"GANANCIA", sn(p.ganancia)});
  if (p.ganancia == 1) {
    for (int i = 0; i < NumFicherosMedida; ++i) {
      std::vector<std::string> campos{"-"};
      // A file whose values were never entered keeps its place with empty values.
      const FilaGanancia fila = static_cast<std::size_t>(i) < TablaGanancia.size() ? TablaGanancia[static_cast<std::size_t>(i)] : FilaGanancia{};
      for (const text::Numero& n : fila) campos.push_back(n.texto);
      linea(s, campos);
    }
  }
  linea(s, {"ANCHO_HAZ", sn(p.anchoHaz)});
  linea(s, {"TILT", sn(p.tilt)});
  linea(s, {"CENTRO_FASE", sn(p.centroFase)});
  if (p.centroFase == 1) {
    const results::RegistroCentroFase& c = DatosCentroFase;
    linea(s, {"--", t(c.componente), t(c.cortes[0]), t(c.cortes[1]), t(c.cortes[2]), t(c.cortes[3]), t(c.maximoArg3)});
  }
  linea(s, {"RELAC._CP/XP", sn(p.relacionCpXp)});
  linea(s, {"XPD", sn(p.xpd)});
  linea(s, {"SLL", sn(p.sll)});
  linea(s, {"FIN_PARÁMETROS"}, true);

  if (v.graficos == 1) {
    const results::RegistroGraficos& gr = DatosGraficos;
    cabeceraBloque(s, "GRAFICOS", "INI_GRAFICOS");
    linea(s, {"3D", g(gr.tresD)});
    linea(s, {"ZONAS_NIVEL", g(gr.zonasNivel)});
    linea(s, {"CURVAS_NIVEL", g(gr.curvasNivel)});
    for (const bool arg3 : {true, false}) {
      const bool hay = (arg3 ? HayCortesArg3 : HayCortesArg4) != 0;
      const std::vector<text::Numero>& cortes = arg3 ? CortesArg3 : CortesArg4;
      const results::CortesGrafico& pedidos = arg3 ? gr.arg3 : gr.arg4;
      text::PrintLine l;
      l.Text(arg3 ? "ARG3_CTE" : "ARG4_CTE").Zone();
      if (hay) {
        l.Number(static_cast<double>(cortes.size())).Zone();
        for (const text::Numero& c : cortes) l.Text(c.texto).Zone();
      } else {
        l.Text(g(pedidos.cortes) == "S" && g(pedidos.todos) == "S" ? "T" : "0").Zone();
      }
      s += l.str() + kCrLf;
    }
    linea(s, {"MODFASE", g(gr.modulo), g(gr.fase)});
    linea(s, {"C1C2", g(gr.componente1), g(gr.componente2)});
    linea(s, {"REL_XPD", g(gr.xpd)});
    linea(s, {"REL_AXIAL", g(gr.relacionAxial)});
    linea(s, {"SALVAR", g(gr.salvar)});
    s += text::PrintLine().Text("TITULO").Zone().Text(gr.titulo).Text(" |").str() + kCrLf;
    linea(s, {"ETIQ_CMPTES", gr.etiquetaComponente1, gr.etiquetaComponente2});
    linea(s, {"ETIQ_REDUDO", gr.etiquetaRedudo});
    linea(s, {"ETIQ_EJEY", gr.etiquetaY});
    for (const auto& [clave, eje] : {std::pair{"EJEX", &gr.ejeX}, std::pair{"EJEY", &gr.ejeY}})
      linea(s, {clave, g(eje->automatico), t(eje->minimo), t(eje->maximo), t(eje->paso)});
    linea(s, {"GRID", g(gr.rejillaGruesa), g(gr.rejillaFina)});
    linea(s, {"FIN_GRAFICOS"}, true);
  }

  cabeceraBloque(s, "TRANSFORMACION", "INI_TRANSF");
  // A list without a choice is "N" in the file.
  auto codigoONo = [](auto eleccion) { return eleccion == decltype(eleccion){} ? std::string("N") : results::CodigoEleccion(eleccion); };
  linea(s, {"CMPTES_OUT", codigoONo(v.componentesSalida)});
  linea(s, {"POL_REF", codigoONo(v.polarizacionReferencia)});
  linea(s, {"GIRO", v.giroPolarizacion == 1 ? numero(v.angulo) : "0"});
  const results::AngulosEulerDe<std::string>& e = v.angulosEuler;
  if (v.giroEuler != 1) linea(s, {"GIRO_EULER", "0", "0", "0", "N"});
  else if (v.centraEuler == 1) linea(s, {"GIRO_EULER", "0", "0", "0", "S"});
  else linea(s, {"GIRO_EULER", numero(e.alfa), numero(e.beta), numero(e.gamma), ""});
  s += "FIN_TRANSF" + kCrLf;

  cabeceraBloque(s, "SALIDA", "INI_SALIDA");
  linea(s, {"TNORMALIZ", results::CodigoEleccion(v.normalizacion), numero(v.modulo)});
  linea(s, {"ASCII", sn(v.ficheroSalida), results::CodigoEleccion(v.formatoAscii)});
  linea(s, {"CAMBIACMPTES", sn(v.intercambiar)});
  linea(s, {"FIN_SALIDA"}, true);
  s += "FIN" + kCrLf;
  return s;
}

// ---------------------------------------------------------------------------------------------
// The checks of the representation window's OK

std::optional<FallaOkResultados> CompruebaOkResultados(const ValoresVentanaRepresentacion& v,
                                                       const HabilitadosResultados& habilitados,
                                                       const CompruebaCajaResultados& caja) {
  using C = ControlResultados;
  using results::ComponentesSalida;
  using text::kCrLf;
  constexpr int kGris = 2;  // a greyed check box
  const std::string aviso = "WARNING RESULTS", avisoRepresentacion = "WARNING RESULT REPRESENTATION";
  const std::string noDisponible = "Please select one of the list.";
  // A number box whose own check has shown its box.
  const FallaOkResultados suCaja{};

  if (v.comparacion == kGris) return FallaOkResultados{"Compare file option is not correctly indicated.", aviso, C::chkComparacion};
  if (v.ficheros.empty()) return FallaOkResultados{"Please enter at least " + kCrLf + "one measurement file.", aviso, C::cmdFicheros};
  if (v.interpolacion == kGris) return FallaOkResultados{"Interpolation option is not correctly indicated.", aviso, C::chkInterp};
  if (v.graficos == kGris) return FallaOkResultados{"Representation option is not correctly indicated.", aviso, C::chkGraficos};
  // Every file the definition names is one its reader takes: a path that climbs out of its folder,
  // names a device, holds a quote or does not fit the header's 100 columns is refused here, not
  // saved for Load to refuse.
  for (const std::string& f : v.ficheros)
    if (const std::string fallo = results::FalloRutaMedida(f); !fallo.empty())
      return FallaOkResultados{"The measurement file cannot be used:" + kCrLf + text::QuoteForBox(f) + kCrLf + fallo, aviso,
                               C::cmdFicheros};
  if (const std::string fallo = results::FalloRutaMedida(v.redudo); !v.redudo.empty() && !fallo.empty())
    return FallaOkResultados{"The marker file cannot be used:" + kCrLf + text::QuoteForBox(v.redudo) + kCrLf + fallo, aviso,
                             C::txtRedudo};
  if (v.parametros.directividad == 1) {
    if (v.distancia.empty())
      return FallaOkResultados{"Please enter the distance for directivity calculation.", aviso, C::txtDist};
    // The distance is read whole, as leaving its box reads it, and keeps the text the box shows
    // (the definition's own, or what leaving the box wrote): a definition saved again holds it as
    // it was. One that is no number gets the box's refusal.
    const std::optional<text::Numero> distancia = text::LeeNumero(v.distancia);
    if (!distancia) {
      caja(C::txtDist, 0);
      return suCaja;
    }
    DistanciaDirectividad = *distancia;
  }
  const bool listas = habilitados.transformacion && habilitados.componentesSalida;
  if (listas && v.componentesSalida == ComponentesSalida::Ninguna)
    return FallaOkResultados{"Selected output components" + kCrLf + "are not available." + kCrLf + noDisponible,
                             avisoRepresentacion, C::cboOutCmptes};
  if (listas && (v.componentesSalida == ComponentesSalida::CXTP || v.componentesSalida == ComponentesSalida::TPCX) &&
      v.polarizacionReferencia == results::PolarizacionReferencia::Ninguna)
    return FallaOkResultados{"Selected reference polarization" + kCrLf + "is not available." + kCrLf + noDisponible,
                             avisoRepresentacion, C::cboPolRef};
  if (habilitados.transformacion && v.giroPolarizacion == kGris && v.giroEuler == kGris)
    return FallaOkResultados{"Euler or polarization rotation is not correctly indicated.", aviso, C::chkGiro, 0};
  if (habilitados.transformacion) {
    // Every angle the file gets is checked: all three Euler angles, not the first alone.
    if (habilitados.giroPolarizacion) {
      if (!caja(C::txtAngulo, 0)) return suCaja;
    } else if (habilitados.giroEuler) {
      for (int i = 0; i < 3; ++i)
        if (!caja(C::txtAngE, i)) return suCaja;
    }
  }
  if (v.normalizacion == results::Normalizacion::Ninguna)
    return FallaOkResultados{"Selected normalization type" + kCrLf + "is not available." + kCrLf + noDisponible, aviso,
                             C::cboTNormaliz};
  if (v.normalizacion == results::Normalizacion::Exterior && !caja(C::txtModulo, 0)) return suCaja;
  if (v.ficheroSalida == kGris) return FallaOkResultados{"Ascii file option is not correctly indicated.", aviso, C::chkFichOut};
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// What OK compares

EstadoRepresentacion EstadoActual(const ValoresVentanaRepresentacion& ventana) {
  EstadoRepresentacion e;
  e.ventana = ventana;
  // One row of the gain table per listed file, empty for a file whose values were never entered.
  e.ganancia = TablaGanancia;
  e.ganancia.resize(static_cast<std::size_t>(std::max<int>(NumFicherosMedida, 0)));
  e.interpolacion = DatosInterpolacion;
  e.graficos = DatosGraficos;
  if (HayCortesArg3 != 0) e.cortesArg3 = CortesArg3;
  if (HayCortesArg4 != 0) e.cortesArg4 = CortesArg4;
  e.centroFase = DatosCentroFase;
  return e;
}

bool CambiaRepresentacion(const EstadoRepresentacion& inicial, const EstadoRepresentacion& actual) {
  using results::ComponentesSalida;
  const ValoresVentanaRepresentacion &antes = inicial.ventana, &ahora = actual.ventana;
  if (ahora.comparacion != antes.comparacion || ahora.ficheros != antes.ficheros || ahora.redudo != antes.redudo ||
      ahora.interpolacion != antes.interpolacion || !(ahora.parametros == antes.parametros))
    return true;
  // The gain values of each listed file, but its distance.
  if (ahora.parametros.ganancia == 1) {
    auto valor = [](const std::vector<FilaGanancia>& tabla, std::size_t i, std::size_t j) {
      return i < tabla.size() ? tabla[i][j] : text::Numero{};
    };
    for (std::size_t i = 0; i < actual.ganancia.size(); ++i)
      for (std::size_t j = 0; j < 5; ++j)
        if (!(valor(actual.ganancia, i, j) == valor(inicial.ganancia, i, j))) return true;
  }
  if (ahora.parametros.centroFase == 1 && !(actual.centroFase == inicial.centroFase)) return true;
  if (ahora.parametros.directividad == 1 && ahora.distancia != antes.distancia) return true;
  if (ahora.interpolacion == 1 && !actual.interpolacion.MismaDefinicion(inicial.interpolacion)) return true;
  if (ahora.graficos != antes.graficos) return true;
  if (ahora.graficos == 1) {
    if (!(actual.graficos == inicial.graficos)) return true;
    // A cut list defined now and none kept at opening counts as a change.
    const std::vector<text::Numero> ninguno;
    if (actual.cortesArg3 && *actual.cortesArg3 != inicial.cortesArg3.value_or(ninguno)) return true;
    if (actual.cortesArg4 && *actual.cortesArg4 != inicial.cortesArg4.value_or(ninguno)) return true;
  }
  const ComponentesSalida salida = ahora.componentesSalida;
  if (salida != antes.componentesSalida) return true;
  if ((salida == ComponentesSalida::CXTP || salida == ComponentesSalida::TPCX) &&
      ahora.polarizacionReferencia != antes.polarizacionReferencia)
    return true;
  if (salida == ComponentesSalida::TPTP || salida == ComponentesSalida::TPCX) {
    if (ahora.giroPolarizacion != antes.giroPolarizacion) return true;
    if (ahora.giroPolarizacion == 1 && ahora.angulo != antes.angulo) return true;
  }
  if (ahora.giroEuler != antes.giroEuler) return true;
  if (ahora.giroEuler == 1 && (!(ahora.angulosEuler == antes.angulosEuler) || ahora.centraEuler != antes.centraEuler))
    return true;
  return ahora.normalizacion != antes.normalizacion || ahora.modulo != antes.modulo ||
         ahora.ficheroSalida != antes.ficheroSalida || ahora.formatoAscii != antes.formatoAscii ||
         ahora.intercambiar != antes.intercambiar;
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
  // undefined and keeps the count; from a value to another that is an error.
  std::array<corvane::results::Rango, 2> rangos;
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
    corvane::results::Rango& rango = rangos[k];
    rango = {inicio, fin, {static_cast<double>(eje.valores), eje.textoValores}};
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
      rango.paso = escrito;
  }
  TipoActual = ejes.tipo;
  DatosInterpolacion.arg3.medida = rangos[0];
  DatosInterpolacion.arg4.medida = rangos[1];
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

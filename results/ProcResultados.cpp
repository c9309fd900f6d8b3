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
#include "config/MedidasNombradas.h"
#include "platform/forms/msgbox.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"

namespace corvane::results {

namespace {

namespace text = corvane::text;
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

void ReiniciaRegistro() {
  // No section of the window's; the transformation's stays as the last reading left it.
  SeccionesRepresentacion& secciones = DatosRepresentacion.secciones;
  secciones.interpolacion = secciones.graficos = secciones.cortesArg3 = secciones.cortesArg4 = false;
  // Every general setting empty or not ticked.
  DatosRepresentacion.general = {};
  // The graph settings not set (a greyed box), their texts and numbers empty.
  const Marca G = Marca::Ilegible;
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

// ---- Where a binder puts what it reads: a member of one part of the record (the part that holds
// it), or one of the record's globals.
template <class>
struct MiembroDe;
template <class R, class T>
struct MiembroDe<T R::*> {
  using Registro = R;
};
template <class R>
R& Parte(LecturaRepresentacion& l) {
  if constexpr (std::is_same_v<R, results::RepresentacionEnUso>) return l.enUso;
  else if constexpr (std::is_same_v<R, results::SeccionesRepresentacion>) return l.enUso.secciones;
  else if constexpr (std::is_same_v<R, results::RegistroRepresentacion>) return l.enUso.general;
  else if constexpr (std::is_same_v<R, results::Parametros>) return l.enUso.general.parametros;
  else if constexpr (std::is_same_v<R, results::RegistroGraficos>) return l.graficos;
  else if constexpr (std::is_same_v<R, results::RegistroInterpolacion>) return l.interpolacion;
  else return l.centroFase;
}
template <auto M>
auto& Lugar(LecturaRepresentacion& l) {
  if constexpr (std::is_member_object_pointer_v<decltype(M)>)
    return Parte<typename MiembroDe<decltype(M)>::Registro>(l).*M;
  else return *M;
}

// ---- What a line puts into the record, each binder for one kind of line and bound in the
// declarations to the places it fills. A line whose value was refused (which refuses the file)
// puts nothing where a value's taking decides.

// A line that marks where a block begins or ends, and holds nothing else.
std::string PonNada(LecturaRepresentacion&, const std::vector<config::Valor>&) { return ""; }

// A block's first line: its section held, and the settings it stands for asked for.
template <auto Hay, auto... M>
std::string PonInicioBloque(LecturaRepresentacion& l, const std::vector<config::Valor>&) {
  Lugar<Hay>(l) = true;
  ((Lugar<M>(l) = Marca::Si), ...);
  return "";
}

// Check-like settings, one a value: "S", "N" or the third state.
template <auto... M>
std::string PonMarcas(LecturaRepresentacion& l, const std::vector<config::Valor>& v) {
  std::size_t k = 0;
  ((Lugar<M>(l) = v[k++].RespuestaTomada()), ...);
  return "";
}
// An answer, "S" or "N", when the line gives one.
template <auto M>
std::string PonRespuesta(LecturaRepresentacion& l, const std::vector<config::Valor>& v) {
  if (v[0].leido) Lugar<M>(l) = v[0].RespuestaTomada();
  return "";
}
// A check-like setting and the option that goes with it; a line without its option keeps the one
// before.
template <auto Marca, auto Opcion>
std::string PonMarcaYOpcion(LecturaRepresentacion& l, const std::vector<config::Valor>& v) {
  if (!Tomados(v)) return "";
  Lugar<Marca>(l) = v[0].RespuestaTomada();
  using E = std::remove_reference_t<decltype(Lugar<Opcion>(l))>;
  if (v[1].leido && v[1].miembro >= 1) Lugar<Opcion>(l) = static_cast<E>(v[1].miembro);
  return "";
}
// A text as the line holds it.
template <auto M>
std::string PonTexto(LecturaRepresentacion& l, const std::vector<config::Valor>& v) {
  Lugar<M>(l) = v[0].texto;
  return "";
}
// The title, which the writer closes with " |" so that it keeps its trailing blanks.
template <auto M>
std::string PonTitulo(LecturaRepresentacion& l, const std::vector<config::Valor>& v) {
  Lugar<M>(l) = v[0].texto.size() >= 2 ? v[0].texto.substr(0, v[0].texto.size() - 2) : "";
  return "";
}
// Two labels in print zones, each with all its words.
template <auto Primera, auto Segunda>
std::string PonEtiquetas(LecturaRepresentacion& l, const std::vector<config::Valor>& v) {
  EtiquetasComponentes(v[0].texto, RestoLinea(v[0].texto), Lugar<Primera>(l), Lugar<Segunda>(l));
  return "";
}
// A path, as its reader checked it.
template <auto M>
std::string PonRuta(LecturaRepresentacion& l, const std::vector<config::Valor>& v) {
  if (v[0].leido) Lugar<M>(l) = v[0].ruta.str();
  return "";
}
// A choice of a list; the file's word for no choice (or none, in a definition written before it
// was chosen) leaves the record's.
template <auto M>
std::string PonEleccion(LecturaRepresentacion& l, const std::vector<config::Valor>& v) {
  using E = std::remove_reference_t<decltype(Lugar<M>(l))>;
  if (v[0].leido && v[0].miembro >= 1) Lugar<M>(l) = static_cast<E>(v[0].miembro);
  return "";
}

// Numbers, in the order of the line: a number takes one value, an array of numbers one value each.
void TomaNumeros(text::Numero& n, const std::vector<config::Valor>& v, std::size_t& k) { n = v[k++].NumeroTomado(); }
template <std::size_t N>
void TomaNumeros(std::array<text::Numero, N>& a, const std::vector<config::Valor>& v, std::size_t& k) {
  for (text::Numero& n : a) TomaNumeros(n, v, k);
}
template <auto... M>
std::string PonNumeros(LecturaRepresentacion& l, const std::vector<config::Valor>& v) {
  if (!Tomados(v)) return "";
  std::size_t k = 0;
  (TomaNumeros(Lugar<M>(l), v, k), ...);
  return "";
}
// An axis of the plots: automatic or not, its minimum, maximum and step.
template <auto M>
std::string PonEje(LecturaRepresentacion& l, const std::vector<config::Valor>& v) {
  if (!Tomados(v)) return "";
  results::EjeGrafico& eje = Lugar<M>(l);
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
  results::ArgumentoInterpolacion& a = Lugar<M>(l);
  a.factor = v[0].NumeroTomado();
  a.salida = {v[1].NumeroTomado(), v[2].NumeroTomado(), v[3].NumeroTomado()};
  return "";
}

// A cut list (ARG3_CTE, ARG4_CTE): "T" (all cuts), "0" (none), or a count and that many cut values
// on the same line, each a number, which the list in force then holds. A count its reader refused
// selects no cut, so that no check of the window reports the missing list once more; a list shorter
// than its count keeps the cuts it has.
template <auto M, auto Hay, auto Lista>
std::string PonCortes(LecturaRepresentacion& l, const std::vector<config::Valor>& v) {
  results::CortesGrafico& cortes = Lugar<M>(l);
  const corvane::config::Valor& lista = v[0];
  const bool todas = lista.leido && lista.miembro == 1;
  cortes.cortes = lista.leido && lista.texto != "0" ? Marca::Si : Marca::No;
  cortes.todos = todas ? Marca::Si : Marca::No;
  if (!lista.leido || todas || lista.numero.valor <= 0) return "";
  Lugar<Hay>(l) = true;
  std::vector<text::Numero>& valores = Lugar<Lista>(l);
  valores.clear();
  for (const corvane::config::Valor& corte : lista.elementos) valores.push_back(corte.numero);
  return "";
}

// The measurement files: the list is read as every list a count declares, each path checked where
// it is read and kept for the window to show, and the comparison switch. Without a measurement
// there is nothing to represent, and no project to name: the first file names it.
template <auto Ficheros, auto Comparacion>
std::string PonMedidas(LecturaRepresentacion& l, const std::vector<config::Valor>& v) {
  l.medidas = true;
  Lugar<Comparacion>(l) = v[1].RespuestaTomada();
  std::vector<std::string>& ficheros = Lugar<Ficheros>(l);
  if (v[0].leido && v[0].numero.valor > 0) {
    ficheros.clear();
    for (const corvane::config::Valor& ruta : v[0].elementos) ficheros.push_back(ruta.texto);
  }
  if (ficheros.empty()) return "MEDIDAS lists no measurement file.";
  NombreFicheroDatos = NombreFichero(ficheros[0]);
  std::string t = CarpetaFichero(ficheros[0]);
  NombreAntena = NombreFichero(t);
  t = CarpetaFichero(t);
  NombreProyecto = NombreFichero(t);
  t = CarpetaFichero(t);
  NombreCliente = NombreFichero(t);
  return "";
}

// The polarisation rotation: its angle, and no rotation when the angle is 0.
template <auto Angulo, auto Giro>
std::string PonGiro(LecturaRepresentacion& l, const std::vector<config::Valor>& v) {
  if (!v[0].leido) return "";
  Lugar<Angulo>(l) = v[0].numero;
  Lugar<Giro>(l) = v[0].numero.valor == 0 ? Marca::No : Marca::Si;
  return "";
}

// The Euler rotation: its three angles, and "S" when the pattern is centred instead; all 0 and no
// centring is no Euler rotation.
template <auto Angulos, auto Centra, auto Giro>
std::string PonGiroEuler(LecturaRepresentacion& l, const std::vector<config::Valor>& v) {
  if (!Tomados(v) || !v[0].leido || !v[1].leido || !v[2].leido) return "";
  results::AngulosEuler& angulos = Lugar<Angulos>(l);
  angulos = {v[0].numero, v[1].numero, v[2].numero};
  const bool ceros = angulos.alfa.valor == 0 && angulos.beta.valor == 0 && angulos.gamma.valor == 0;
  const bool centra = v[3].texto == "S";
  Lugar<Centra>(l) = centra ? Marca::Si : Marca::No;
  Lugar<Giro>(l) = ceros && !centra ? Marca::No : Marca::Si;
  return "";
}

// TNORMALIZ: without a normalisation the writer leaves its code empty, and the level comes first.
// Each is read by the reader of its kind once the line says which is which.
template <auto Tipo, auto Nivel>
std::string PonNormalizacion(LecturaRepresentacion& l, const std::vector<config::Valor>& v) {
  corvane::config::Valor codigo = v[0], nivel = v[1];
  if (nivel.texto.empty() && text::ParseDecimal(codigo.texto)) std::swap(codigo, nivel);
  if (!codigo.texto.empty()) {
    const config::Campo campo = config::CampoCodigo("normalisation", config::CodigosDe(kNormalizacion));
    if (std::string porque = corvane::config::LeeValor(campo, codigo, "TNORMALIZ"); !porque.empty())
      return porque;
    Lugar<Tipo>(l) = static_cast<results::Normalizacion>(codigo.miembro);
  }
  if (nivel.texto.empty()) return "TNORMALIZ holds no level.";
  if (std::string porque = corvane::config::LeeValor(config::CampoNumero("level"), nivel, "TNORMALIZ"); !porque.empty())
    return porque;
  // Kept with two decimals, as the layout gives the level: a level whose text so written would be
  // longer than any number is none the window or this reader could take back.
  const text::Numero guardado = text::NumeroFormateado(nivel.numero.valor, "0.00");
  if (!guardado.Presente())
    return "the value \"" + text::QuoteForBox(nivel.texto) + "\" of TNORMALIZ is too large to be kept with two decimals.";
  Lugar<Nivel>(l) = guardado;
  return "";
}

// A gain line: the quantities of the next listed file, the table regrown to the lines read.
template <auto Tabla>
std::string PonGanancia(LecturaRepresentacion& l, const std::vector<config::Valor>& v) {
  if (!Tomados(v)) return "";
  ++l.lineasGanancia;
  std::vector<FilaGanancia>& tabla = Lugar<Tabla>(l);
  tabla.resize(static_cast<std::size_t>(l.lineasGanancia));
  for (std::size_t k = 0; k < tabla.back().size(); ++k) tabla.back()[k] = v[k].NumeroTomado();
  return "";
}

const std::vector<ClaveRepresentacion>& DeclaracionesRdr() {
  using E = results::RepresentacionEnUso;
  using S = results::SeccionesRepresentacion;
  using R = results::RegistroRepresentacion;
  using P = results::Parametros;
  using G = results::RegistroGraficos;
  using I = results::RegistroInterpolacion;
  using C = results::RegistroCentroFase;
  static const std::vector<ClaveRepresentacion> kDeclaraciones = {
      // The title under a block's line of stars.
      {.clave = kLineaEstrellas,
       .campos = {{.nombre = "the title", .clase = config::Clase::Titulo}},
       .pon = PonNada},
      // The measurement files, a path a line after their count, which the comparison switch
      // follows; and the marker file. A pair set aside reads them so too (config/MedidasNombradas.h).
      {.clave = "MEDIDAS",
       .campos = config::CamposMedidasRepresentacion(),
       .pon = PonMedidas<&E::ficheros, &R::comparacion>,
       .rechaza = true},
      {.clave = "REDUDO", .campos = {config::CampoMarcadorRepresentacion()}, .pon = PonRuta<&R::redudo>},
      {.clave = "INI_INTERP", .campos = {}, .pon = PonInicioBloque<&S::interpolacion, &R::interpolacion>},
      {.clave = "TIPO_INTERP",
       .campos = {config::CampoCodigo("interpolation", config::CodigosDe(kTiposInterpolacion), {}, false)},
       .pon = PonEleccion<&I::tipo>},
      {.clave = "ARG3",
       .campos = {config::CampoNumeroSiHay("expansion factor"), config::CampoNumeroSiHay("start"), config::CampoNumeroSiHay("end"),
                  config::CampoNumeroSiHay("step")},
       .pon = PonInterpolacion<&I::arg3>},
      {.clave = "ARG4",
       .campos = {config::CampoNumeroSiHay("expansion factor"), config::CampoNumeroSiHay("start"), config::CampoNumeroSiHay("end"),
                  config::CampoNumeroSiHay("step")},
       .pon = PonInterpolacion<&I::arg4>},
      {.clave = "FIN_INTERP", .campos = {}, .pon = PonNada},
      {.clave = "INI_GRAFICOS", .campos = {}, .pon = PonInicioBloque<&S::graficos, &R::graficos>},
      {.clave = "3D", .campos = {config::CampoCasilla("3-D pattern")}, .pon = PonMarcas<&G::tresD>},
      {.clave = "ZONAS_NIVEL", .campos = {config::CampoCasilla("level zones")}, .pon = PonMarcas<&G::zonasNivel>},
      {.clave = "CURVAS_NIVEL", .campos = {config::CampoCasilla("contours")}, .pon = PonMarcas<&G::curvasNivel>},
      {.clave = "ARG3_CTE", .campos = {CampoCortes("ARG3_CTE")}, .pon = PonCortes<&G::arg3, &S::cortesArg3, &CortesArg3>},
      {.clave = "ARG4_CTE", .campos = {CampoCortes("ARG4_CTE")}, .pon = PonCortes<&G::arg4, &S::cortesArg4, &CortesArg4>},
      {.clave = "MODFASE", .campos = {config::CampoCasilla("module"), config::CampoCasilla("phase")}, .pon = PonMarcas<&G::modulo, &G::fase>},
      {.clave = "C1C2",
       .campos = {config::CampoCasilla("component 1"), config::CampoCasilla("component 2")},
       .pon = PonMarcas<&G::componente1, &G::componente2>},
      {.clave = "REL_XPD", .campos = {config::CampoCasilla("XPD plot")}, .pon = PonMarcas<&G::xpd>},
      {.clave = "REL_AXIAL", .campos = {config::CampoCasilla("axial ratio plot")}, .pon = PonMarcas<&G::relacionAxial>},
      {.clave = "SALVAR", .campos = {config::CampoCasilla("save the plots")}, .pon = PonMarcas<&G::salvar>},
      {.clave = "TITULO", .campos = {config::CampoTexto("title")}, .pon = PonTitulo<&G::titulo>},
      {.clave = "ETIQ_CMPTES",
       .campos = {config::CampoDeClave({.nombre = "component labels", .clase = config::Clase::Linea})},
       .pon = PonEtiquetas<&G::etiquetaComponente1, &G::etiquetaComponente2>},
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
       .pon = PonMarcas<&G::rejillaGruesa, &G::rejillaFina>},
      {.clave = "FIN_GRAFICOS", .campos = {}, .pon = PonNada},
      {.clave = "INI_TRANSF", .campos = {}, .pon = PonInicioBloque<&S::transformacion>},
      {.clave = "CMPTES_OUT",
       .campos = {config::CampoCodigo("output components", config::CodigosDe(kComponentesSalida), "N")},
       .pon = PonEleccion<&R::componentesSalida>},
      {.clave = "POL_REF",
       .campos = {config::CampoCodigo("reference polarisation", config::CodigosDe(kPolarizacionReferencia), "N")},
       .pon = PonEleccion<&R::polarizacionReferencia>},
      {.clave = "GIRO", .campos = {config::CampoNumero("rotation angle")}, .pon = PonGiro<&R::anguloGiro, &R::giroPolarizacion>},
      {.clave = "GIRO_EULER",
       .campos = {config::CampoNumero("alfa"), config::CampoNumero("beta"), config::CampoNumero("gamma"), config::CampoPalabra("centre")},
       .pon = PonGiroEuler<&R::angulosEuler, &R::centraEuler, &R::giroEuler>},
      {.clave = "FIN_TRANSF", .campos = {}, .pon = PonNada},
      {.clave = "INI_SALIDA", .campos = {}, .pon = PonNada},
      {.clave = "TNORMALIZ",
       .campos = {config::CampoPalabra("normalisation"), config::CampoPalabra("level")},
       .pon = PonNormalizacion<&R::normalizacion, &R::nivelNormalizacion>,
       .rechaza = true},
      {.clave = "ASCII",
       .campos = {config::CampoSiNo("ASCII output"),
                  config::CampoCodigo("ASCII format", config::CodigosDe(kFormatosAscii), {}, false)},
       .pon = PonMarcaYOpcion<&R::ficheroAscii, &R::formatoAscii>},
      {.clave = "CAMBIACMPTES", .campos = {config::CampoSiNo("swap components")}, .pon = PonRespuesta<&R::intercambiar>},
      {.clave = "PARÁMETROS", .campos = {}, .pon = PonNada},
      {.clave = "INI_PARÁMETROS", .campos = {}, .pon = PonNada},
      {.clave = "DIRECTIVIDAD", .campos = {config::CampoSiNo("directivity")}, .pon = PonRespuesta<&P::directividad>},
      {.clave = "-d", .campos = {config::CampoNumeroSiHay("directivity distance")}, .pon = PonNumeros<&DistanciaDirectividad>},
      {.clave = "GANANCIA", .campos = {config::CampoSiNo("gain")}, .pon = PonRespuesta<&P::ganancia>},
      {.clave = "-",
       .campos = {config::CampoNumeroSiHay("standard probe gain"), config::CampoNumeroSiHay("standard probe power"),
                  config::CampoNumeroSiHay("AUT mismatch"), config::CampoNumeroSiHay("receiver mismatch"),
                  config::CampoNumeroSiHay("standard probe mismatch"), config::CampoNumeroSiHay("distance")},
       .pon = PonGanancia<&TablaGanancia>},
      {.clave = "ANCHO_HAZ", .campos = {config::CampoSiNo("beamwidth")}, .pon = PonRespuesta<&P::anchoHaz>},
      {.clave = "TILT", .campos = {config::CampoSiNo("tilt")}, .pon = PonRespuesta<&P::tilt>},
      {.clave = "CENTRO_FASE", .campos = {config::CampoSiNo("phase centre")}, .pon = PonRespuesta<&P::centroFase>},
      {.clave = "--",
       .campos = {config::CampoNumeroSiHay("component"), config::CampoNumeroSiHay("cut 0"), config::CampoNumeroSiHay("cut 45"),
                  config::CampoNumeroSiHay("cut 90"), config::CampoNumeroSiHay("cut 135"), config::CampoNumeroSiHay("maximum")},
       .pon = PonNumeros<&C::componente, &C::cortes, &C::maximoArg3>},
      {.clave = "RELAC._CP/XP", .campos = {config::CampoSiNo("CP/XP ratio")}, .pon = PonRespuesta<&P::relacionCpXp>},
      {.clave = "XPD", .campos = {config::CampoSiNo("XPD")}, .pon = PonRespuesta<&P::xpd>},
      {.clave = "SLL", .campos = {config::CampoSiNo("side-lobe level")}, .pon = PonRespuesta<&P::sll>},
      {.clave = "FIN_PARÁMETROS", .campos = {}, .pon = PonNada},
      {.clave = "FIN_SALIDA", .campos = {}, .pon = PonNada},
  };
  return kDeclaraciones;
}

}  // namespace

const std::vector<ClaveRepresentacion>& ClavesRepresentacion() { return DeclaracionesRdr(); }

std::string FalloRutaMedida(const std::string& ruta) { return paths::PathFault(ruta, kAnchoRutaMedida); }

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
// The definition in memory, the copy of a window's into it, and the writer

DefinicionRepresentacion DefinicionEnMemoria() {
  DefinicionRepresentacion d;
  d.general = DatosRepresentacion.general;
  d.ficheros = DatosRepresentacion.ficheros;
  d.distancia = DistanciaDirectividad;
  d.ganancia = TablaGanancia;
  d.ganancia.resize(static_cast<std::size_t>(std::max<int>(NumFicherosMedida, 0)));
  d.interpolacion = DatosInterpolacion;
  d.graficos = DatosGraficos;
  if (DatosRepresentacion.secciones.cortesArg3) d.cortesArg3 = CortesArg3;
  if (DatosRepresentacion.secciones.cortesArg4) d.cortesArg4 = CortesArg4;
  d.centroFase = DatosCentroFase;
  return d;
}

void GuardaDatosRepresentacion(const std::string& ruta, const results::RegistroRepresentacion& general,
                               const std::vector<std::string>& ficheros) {
  FicheroProcesoActual = ruta;
  RepresentacionEnUso& r = DatosRepresentacion;
  r.general = general;
  if (!ficheros.empty()) r.ficheros = ficheros;
  r.secciones.interpolacion = general.interpolacion == Marca::Si;
  r.secciones.graficos = general.graficos == Marca::Si;
}

bool EscribeFicheroRepresentacion(const std::string& ruta, const DefinicionRepresentacion& d) {
  return corvane::config::GuardaFichero(ruta, TextoFicheroRepresentacion(d), "REPRESENTACIÓN DE RESULTADOS");
}

std::string TextoFicheroRepresentacion(const DefinicionRepresentacion& d) {
  using text::kCrLf;
  auto sn = [](Marca m) { return std::string(m == Marca::Si ? "S" : "N"); };
  // A check-like graph setting: "S", "N", or an empty field when not set.
  auto g = [](Marca m) { return corvane::config::EscribeSN(corvane::config::EstadoCasilla(m)); };
  // A number of the record: the text it was read or typed with.
  auto t = [](const text::Numero& n) { return n.texto; };
  // The angles and the level as the window's checks took them, in "0.00" (a box holding no
  // number, which no check let through, counts as 0, never as an Overflow).
  auto numero = [](const text::Numero& caja) { return FormatoNumero(text::ParseDecimal(caja.texto).value_or(0), "0.00"); };
  auto cabeceraBloque = [](std::string& s, const std::string& titulo, const std::string& inicio) {
    s += kLineaEstrellas + kCrLf + corvane::config::LineaZonas({"", titulo}) + kCrLf + kLineaEstrellas + kCrLf + inicio + kCrLf;
  };
  auto linea = [](std::string& s, const std::vector<std::string>& campos, bool lineaVacia = false) {
    s += corvane::config::LineaZonas(campos, lineaVacia) + kCrLf;
  };
  const results::RegistroRepresentacion& v = d.general;
  const results::Parametros& p = v.parametros;

  std::string s;
  s += text::PrintLine()
           .Text("MEDIDAS")
           .Zone()
           .Number(static_cast<double>(d.ficheros.size()))
           .Zone()
           .Text(sn(v.comparacion))
           .str() +
       kCrLf;
  for (const std::string& f : d.ficheros) linea(s, {"", f});
  s += kCrLf + kCrLf;
  if (!v.redudo.empty()) linea(s, {"REDUDO", v.redudo}, true);

  if (v.interpolacion == Marca::Si) {
    cabeceraBloque(s, "INTERPOLACION", "INI_INTERP");
    const results::RegistroInterpolacion& i = d.interpolacion;
    linea(s, {"TIPO_INTERP", results::CodigoEleccion(i.tipo)});
    for (const auto& [clave, a] : {std::pair{"ARG3", &i.arg3}, std::pair{"ARG4", &i.arg4}})
      linea(s, {clave, t(a->factor), t(a->salida.inicio), t(a->salida.fin), t(a->salida.paso)});
    linea(s, {"FIN_INTERP"}, true);
  }

  cabeceraBloque(s, "PARÁMETROS", "INI_PARÁMETROS");
  linea(s, {"DIRECTIVIDAD", sn(p.directividad)});
  if (p.directividad == Marca::Si) linea(s, {"-d", d.distancia.texto});
  linea(s, {"GANANCIA", sn(p.ganancia)});
  if (p.ganancia == Marca::Si) {
    for (const FilaGanancia& fila : d.ganancia) {
      std::vector<std::string> campos{"-"};
      for (const text::Numero& n : fila) campos.push_back(n.texto);
      linea(s, campos);
    }
  }
  linea(s, {"ANCHO_HAZ", sn(p.anchoHaz)});
  linea(s, {"TILT", sn(p.tilt)});
  linea(s, {"CENTRO_FASE", sn(p.centroFase)});
  if (p.centroFase == Marca::Si) {
    const results::RegistroCentroFase& c = d.centroFase;
    linea(s, {"--", t(c.componente), t(c.cortes[0]), t(c.cortes[1]), t(c.cortes[2]), t(c.cortes[3]), t(c.maximoArg3)});
  }
  linea(s, {"RELAC._CP/XP", sn(p.relacionCpXp)});
  linea(s, {"XPD", sn(p.xpd)});
  linea(s, {"SLL", sn(p.sll)});
  linea(s, {"FIN_PARÁMETROS"}, true);

  if (v.graficos == Marca::Si) {
    const results::RegistroGraficos& gr = d.graficos;
    cabeceraBloque(s, "GRAFICOS", "INI_GRAFICOS");
    linea(s, {"3D", g(gr.tresD)});
    linea(s, {"ZONAS_NIVEL", g(gr.zonasNivel)});
    linea(s, {"CURVAS_NIVEL", g(gr.curvasNivel)});
    for (const bool arg3 : {true, false}) {
      const std::optional<std::vector<text::Numero>>& cortes = arg3 ? d.cortesArg3 : d.cortesArg4;
      const results::CortesGrafico& pedidos = arg3 ? gr.arg3 : gr.arg4;
      text::PrintLine l;
      l.Text(arg3 ? "ARG3_CTE" : "ARG4_CTE").Zone();
      if (cortes) {
        l.Number(static_cast<double>(cortes->size())).Zone();
        for (const text::Numero& c : *cortes) l.Text(c.texto).Zone();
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
  linea(s, {"GIRO", v.giroPolarizacion == Marca::Si ? numero(v.anguloGiro) : "0"});
  const results::AngulosEuler& e = v.angulosEuler;
  if (v.giroEuler != Marca::Si) linea(s, {"GIRO_EULER", "0", "0", "0", "N"});
  else if (v.centraEuler == Marca::Si) linea(s, {"GIRO_EULER", "0", "0", "0", "S"});
  else linea(s, {"GIRO_EULER", numero(e.alfa), numero(e.beta), numero(e.gamma), ""});
  s += "FIN_TRANSF" + kCrLf;

  cabeceraBloque(s, "SALIDA", "INI_SALIDA");
  linea(s, {"TNORMALIZ", results::CodigoEleccion(v.normalizacion), numero(v.nivelNormalizacion)});
  linea(s, {"ASCII", sn(v.ficheroAscii), results::CodigoEleccion(v.formatoAscii)});
  linea(s, {"CAMBIACMPTES", sn(v.intercambiar)});
  linea(s, {"FIN_SALIDA"}, true);
  s += "FIN" + kCrLf;
  return s;
}

// ---------------------------------------------------------------------------------------------
// The checks of the representation window's OK

std::optional<FallaOkResultados> CompruebaOkResultados(const DefinicionRepresentacion& d,
                                                       const HabilitadosResultados& habilitados,
                                                       const CompruebaCajaResultados& caja) {
  using C = ControlResultados;
  using results::ComponentesSalida;
  using text::kCrLf;
  const Marca kGris = Marca::Ilegible;  // a greyed check box
  const results::RegistroRepresentacion& v = d.general;
  const std::string aviso = "WARNING RESULTS", avisoRepresentacion = "WARNING RESULT REPRESENTATION";
  const std::string noDisponible = "Please select one of the list.";
  // A number box whose own check has shown its box.
  const FallaOkResultados suCaja{};

  if (v.comparacion == kGris) return FallaOkResultados{"Compare file option is not correctly indicated.", aviso, C::chkComparacion};
  if (d.ficheros.empty()) return FallaOkResultados{"Please enter at least " + kCrLf + "one measurement file.", aviso, C::cmdFicheros};
  if (v.interpolacion == kGris) return FallaOkResultados{"Interpolation option is not correctly indicated.", aviso, C::chkInterp};
  if (v.graficos == kGris) return FallaOkResultados{"Representation option is not correctly indicated.", aviso, C::chkGraficos};
  // Every file the definition names is one its reader takes: a path that climbs out of its folder,
  // names a device, holds a quote or does not fit the header's 100 columns is refused here, not
  // saved for Load to refuse.
  for (const std::string& f : d.ficheros)
    if (const std::string fallo = results::FalloRutaMedida(f); !fallo.empty())
      return FallaOkResultados{"The measurement file cannot be used:" + kCrLf + text::QuoteForBox(f) + kCrLf + fallo, aviso,
                               C::cmdFicheros};
  if (const std::string fallo = results::FalloRutaMedida(v.redudo); !v.redudo.empty() && !fallo.empty())
    return FallaOkResultados{"The marker file cannot be used:" + kCrLf + text::QuoteForBox(v.redudo) + kCrLf + fallo, aviso,
                             C::txtRedudo};
  if (v.parametros.directividad == Marca::Si) {
    if (!d.distancia.Presente())
      return FallaOkResultados{"Please enter the distance for directivity calculation.", aviso, C::txtDist};
    // The distance is read whole, as leaving its box reads it, and keeps the text the box shows
    // (the definition's own, or what leaving the box wrote): a definition saved again holds it as
    // it was. One that is no number gets the box's refusal.
    const std::optional<text::Numero> distancia = text::LeeNumero(d.distancia.texto);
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
  if (v.ficheroAscii == kGris) return FallaOkResultados{"Ascii file option is not correctly indicated.", aviso, C::chkFichOut};
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// What OK compares

namespace {

// What of a definition OK weighs, under the switches of `segun` (the definition the window shows
// now): a setting a switch turns off only while the switch is on, so that what it held before it
// was turned off is no change; the gain table in its first five quantities, a row for each file
// listed now (a row never entered is empty); the interpolation without the measurement's ranges,
// which come from its header; a cut list only while one is in force now, against the one kept at
// opening or none.
DefinicionRepresentacion LoQueCuenta(const DefinicionRepresentacion& e, const DefinicionRepresentacion& segun) {
  using results::ComponentesSalida;
  const Marca Si = Marca::Si;
  const results::RegistroRepresentacion& s = segun.general;
  DefinicionRepresentacion c = e;
  if (s.parametros.ganancia == Si) {
    c.ganancia.resize(segun.ganancia.size());
    for (FilaGanancia& fila : c.ganancia) fila.back() = {};
  } else {
    c.ganancia.clear();
  }
  if (s.parametros.centroFase != Si) c.centroFase = {};
  if (s.parametros.directividad != Si) c.distancia = {};
  c.interpolacion.arg3.medida = c.interpolacion.arg4.medida = {};
  if (s.interpolacion != Si) c.interpolacion = {};
  const std::vector<text::Numero> ninguno;
  c.cortesArg3.reset();
  c.cortesArg4.reset();
  if (s.graficos == Si) {
    if (segun.cortesArg3) c.cortesArg3 = e.cortesArg3.value_or(ninguno);
    if (segun.cortesArg4) c.cortesArg4 = e.cortesArg4.value_or(ninguno);
  } else {
    c.graficos = {};
  }
  const ComponentesSalida salida = s.componentesSalida;
  const bool conReferencia = salida == ComponentesSalida::CXTP || salida == ComponentesSalida::TPCX;
  const bool conGiro = salida == ComponentesSalida::TPTP || salida == ComponentesSalida::TPCX;
  if (!conReferencia) c.general.polarizacionReferencia = {};
  if (!conGiro) c.general.giroPolarizacion = {};
  if (!conGiro || s.giroPolarizacion != Si) c.general.anguloGiro = {};
  if (s.giroEuler != Si) {
    c.general.angulosEuler = {};
    c.general.centraEuler = {};
  }
  return c;
}

}  // namespace

bool CambiaRepresentacion(const DefinicionRepresentacion& inicial, const DefinicionRepresentacion& actual) {
  return !(LoQueCuenta(inicial, actual) == LoQueCuenta(actual, actual));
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
  std::array<Rango, 2> rangos;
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
    Rango& rango = rangos[k];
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
  if (formato.empty()) return text::FormatNumber(valor, text::NumberForm::Plain);
  return ComaAPunto(text::Format(valor, formato));
}

}  // namespace corvane::results

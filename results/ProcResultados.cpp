#include "results/ProcResultados.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <tuple>
#include <utility>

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

// The fields of a representation definition are no values of their own (config::CampoDeClave).
// A number that must be there, and one a line may end before.
corvane::config::Campo Numero(const char* nombre) { return corvane::config::CampoDeClave(nombre, corvane::config::Clase::Decimal, true); }
corvane::config::Campo NumeroSiHay(const char* nombre) { return corvane::config::CampoDeClave(nombre, corvane::config::Clase::Decimal); }
// "S", "N", or the third state a window shows greyed (the writers leave its field empty).
corvane::config::Campo Opcion(const char* nombre) { return corvane::config::CampoDeClave(nombre, corvane::config::Clase::Casilla); }
// "S" or "N" and nothing else.
corvane::config::Campo SiNo(const char* nombre) { return corvane::config::CampoDeClave(nombre, corvane::config::Clase::Respuesta); }
// A text: one word, or the rest of the line.
corvane::config::Campo Palabra(const char* nombre) { return corvane::config::CampoDeClave(nombre, corvane::config::Clase::Texto); }
corvane::config::Campo Texto(const char* nombre) {
  corvane::config::Campo c = corvane::config::CampoDeClave(nombre, corvane::config::Clase::Texto);
  c.resto = true;
  return c;
}
// A code of one of the window's lists, the file's word for no choice, when it has one, and no
// other: a code its table does not hold is no value the window can show.
template <std::size_t N>
corvane::config::Campo Lista(const char* nombre, const CodigoLista (&tabla)[N], std::string_view ninguno) {
  corvane::config::Campo c = corvane::config::CampoDeClave(nombre, corvane::config::Clase::Codigo, true);
  for (const CodigoLista& codigo : tabla) c.codigos.push_back(codigo.codigo);
  c.ninguno = ninguno;
  return c;
}

// Every value of a line that held one was taken: a line one of whose values was refused (which
// refuses the file) leaves the elements it sets as the reset left them.
bool Tomados(const std::vector<corvane::config::Valor>& v) {
  for (const corvane::config::Valor& valor : v)
    if (!valor.leido && !valor.texto.empty()) return false;
  return true;
}

// The text of the member a code took (none for the word of no choice).
template <std::size_t N>
std::string TextoLeido(const CodigoLista (&tabla)[N], const corvane::config::Valor& v) {
  return v.leido && v.miembro >= 1 && static_cast<std::size_t>(v.miembro) <= N ? tabla[v.miembro - 1].texto : "";
}

// A "S"/"N" of the record that a window shows as a check box; Ilegible for a file that held neither.
void Pon(MarcaRepresentacion& elemento, const corvane::config::Valor& valor) { elemento = corvane::config::RespuestaDeEstado(valor.miembro); }
// An answer "S"/"N" the reader took, with the enabled state it gives the window.
void Parametro(std::size_t e, const corvane::config::Valor& valor, std::initializer_list<const char*> controles) {
  if (!valor.leido) return;
  DatosRepresentacion.marca[e] = corvane::config::RespuestaDeEstado(valor.miembro);
  for (const char* c : controles) HabilitaVentana(c, DatosRepresentacion.marca[e] == MarcaRepresentacion::Si);
}

// The cut list of ARG3_CTE / ARG4_CTE: "T" (all cuts), "0" (none), or a count and that many cut
// values on the same line, each a number. A count its reader refused selects no cut, so that no
// check of the window reports the missing list once more; a list shorter than its count keeps the
// cuts it has.
std::string Cortes(const std::vector<corvane::config::Valor>& v, bool arg3) {
  using Marca = MarcaRepresentacion;
  const std::size_t e = arg3 ? 3 : 6;
  const corvane::config::Valor& lista = v[0];
  const bool todas = lista.leido && lista.miembro == 1;
  DatosGraficos.marca[e] = lista.leido && lista.texto != "0" ? Marca::Si : Marca::No;
  DatosGraficos.marca[e + 1] = todas ? Marca::Si : Marca::No;
  if (!lista.leido || todas || lista.numero.valor <= 0) return "";
  (arg3 ? HayCortesArg3 : HayCortesArg4) = -1;
  std::vector<text::Numero>& cortes = arg3 ? CortesArg3 : CortesArg4;
  cortes.clear();
  for (const corvane::config::Valor& corte : lista.elementos) cortes.push_back(corte.numero);
  return "";
}

// The measurement files: the list is read as every list a count declares, each path checked where
// it is read and kept for the window to show. Without a measurement there is nothing to
// represent, and no project to name.
std::string Medidas(LecturaRepresentacion& l, const std::vector<corvane::config::Valor>& v) {
  l.medidas = true;
  Pon(DatosRepresentacion.marca[0], v[1]);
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

// TNORMALIZ: without a normalisation the writer leaves its code empty, and the level comes first.
// Each is read by the reader of its kind once the line says which is which.
std::string Normalizacion(const std::vector<corvane::config::Valor>& v) {
  corvane::config::Valor codigo = v[0], nivel = v[1];
  if (nivel.texto.empty() && text::ParseDecimal(codigo.texto)) std::swap(codigo, nivel);
  if (!codigo.texto.empty()) {
    if (std::string porque = corvane::config::LeeValor(Lista("normalisation", kNormalizacion, {}), codigo, "TNORMALIZ");
        !porque.empty())
      return porque;
    DatosRepresentacion.texto[9] = TextoLeido(kNormalizacion, codigo);
  }
  if (nivel.texto.empty()) return "TNORMALIZ holds no level.";
  if (std::string porque = corvane::config::LeeValor(Numero("level"), nivel, "TNORMALIZ"); !porque.empty()) return porque;
  // Kept with two decimals, as the layout gives the level: a level whose text so written would be
  // longer than any number is none the window or this reader could take back.
  const text::Numero guardado = text::NumeroFormateado(nivel.numero.valor, "0.00");
  if (!guardado.Presente())
    return "the value \"" + text::QuoteForBox(nivel.texto) + "\" of TNORMALIZ is too large to be kept with two decimals.";
  DatosRepresentacion.numero[10] = guardado;
  return "";
}

const std::vector<ClaveRepresentacion>& DeclaracionesRdr() {
  using Marca = MarcaRepresentacion;
  using L = LecturaRepresentacion;
  using Valores = std::vector<corvane::config::Valor>;
  static const std::vector<ClaveRepresentacion> kDeclaraciones = [] {
    // The title under a block's line of stars.
    const corvane::config::Campo titulo{"the title", corvane::config::Clase::Titulo};
    // A line that marks where a block begins or ends, and holds nothing else.
    auto marca = [](L&, const Valores&) { return std::string(); };
    // The measurement files, a path a line after their count, which the comparison switch follows.
    corvane::config::Campo medidas = corvane::config::CampoDeClave("MEDIDAS", corvane::config::Clase::Lista);
    medidas.elemento = corvane::config::Clase::Ruta;
    medidas.ancho = kAnchoRutaMedida;
    // A cut list: "T", or a count and its cuts on its line.
    corvane::config::Campo cortes = corvane::config::CampoDeClave("", corvane::config::Clase::Lista);
    cortes.elemento = corvane::config::Clase::Decimal;
    cortes.enLinea = true;
    cortes.todas = "T";
    corvane::config::Campo cortes3 = cortes, cortes4 = cortes;
    cortes3.nombre = "ARG3_CTE";
    cortes4.nombre = "ARG4_CTE";
    corvane::config::Campo redudo = Texto("marker file");
    redudo.clase = corvane::config::Clase::Ruta;
    redudo.ancho = kAnchoRutaMedida;
    corvane::config::Campo interpolacion = corvane::config::CampoDeClave("interpolation", corvane::config::Clase::Codigo);
    interpolacion.codigos = {"SPLINES", "FFT"};
    corvane::config::Campo formatoAscii = corvane::config::CampoDeClave("ASCII format", corvane::config::Clase::Codigo);
    formatoAscii.codigos = {"DBG", "REIM"};
    std::vector<ClaveRepresentacion> c = {
        {kLineaEstrellas, {titulo}, marca},
        {"MEDIDAS", {medidas, Opcion("comparison")}, Medidas, false, false, true},
        {"REDUDO", {redudo},
         [](L&, const Valores& v) {
           if (v[0].leido) DatosRepresentacion.texto[2] = v[0].ruta.str();
           return std::string();
         }},
        {"INI_INTERP", {},
         [](L&, const Valores&) {
           HayInterpolacion = -1;
           DatosRepresentacion.marca[3] = Marca::Si;
           return std::string();
         }},
        // (A definition written before its interpolation was chosen holds none.)
        {"TIPO_INTERP", {interpolacion},
         [](L&, const Valores& v) {
           if (v[0].leido && v[0].miembro >= 1) TipoInterpolacion = v[0].texto;
           return std::string();
         }},
        {"ARG3", {NumeroSiHay("expansion factor"), NumeroSiHay("start"), NumeroSiHay("end"), NumeroSiHay("step")},
         [](L&, const Valores& v) {
           if (Tomados(v))
             for (std::size_t k = 0; k < 4; ++k) DatosInterpolacion[6 + k] = v[k].NumeroTomado();
           return std::string();
         }},
        {"ARG4", {NumeroSiHay("expansion factor"), NumeroSiHay("start"), NumeroSiHay("end"), NumeroSiHay("step")},
         [](L&, const Valores& v) {
           if (Tomados(v))
             for (std::size_t k = 0; k < 4; ++k) DatosInterpolacion[10 + k] = v[k].NumeroTomado();
           return std::string();
         }},
        {"FIN_INTERP", {}, marca},
        {"INI_GRAFICOS", {},
         [](L&, const Valores&) {
           HayGraficos = -1;
           DatosRepresentacion.marca[4] = Marca::Si;
           return std::string();
         }},
        {"3D", {Opcion("3-D pattern")}, [](L&, const Valores& v) { return Pon(DatosGraficos.marca[0], v[0]), std::string(); }},
        {"ZONAS_NIVEL", {Opcion("level zones")}, [](L&, const Valores& v) { return Pon(DatosGraficos.marca[1], v[0]), std::string(); }},
        {"CURVAS_NIVEL", {Opcion("contours")}, [](L&, const Valores& v) { return Pon(DatosGraficos.marca[2], v[0]), std::string(); }},
        {"ARG3_CTE", {cortes3}, [](L&, const Valores& v) { return Cortes(v, true); }},
        {"ARG4_CTE", {cortes4}, [](L&, const Valores& v) { return Cortes(v, false); }},
        {"MODFASE", {Opcion("module"), Opcion("phase")},
         [](L&, const Valores& v) {
           Pon(DatosGraficos.marca[9], v[0]);
           Pon(DatosGraficos.marca[10], v[1]);
           return std::string();
         }},
        {"C1C2", {Opcion("component 1"), Opcion("component 2")},
         [](L&, const Valores& v) {
           Pon(DatosGraficos.marca[11], v[0]);
           Pon(DatosGraficos.marca[12], v[1]);
           return std::string();
         }},
        {"REL_XPD", {Opcion("XPD plot")}, [](L&, const Valores& v) { return Pon(DatosGraficos.marca[13], v[0]), std::string(); }},
        {"REL_AXIAL", {Opcion("axial ratio plot")}, [](L&, const Valores& v) { return Pon(DatosGraficos.marca[14], v[0]), std::string(); }},
        {"SALVAR", {Opcion("save the plots")}, [](L&, const Valores& v) { return Pon(DatosGraficos.marca[15], v[0]), std::string(); }},
        {"TITULO", {Texto("title")},
         [](L&, const Valores& v) {
           // The writer closes the title with " |", which keeps its trailing blanks.
           DatosGraficos.texto[16] = v[0].texto.size() >= 2 ? v[0].texto.substr(0, v[0].texto.size() - 2) : "";
           return std::string();
         }},
        // The two labels stand in print zones, and each keeps all its words.
        {"ETIQ_CMPTES", {corvane::config::CampoDeClave("component labels", corvane::config::Clase::Linea)},
         [](L&, const Valores& v) {
           EtiquetasComponentes(v[0].texto, RestoLinea(v[0].texto), DatosGraficos.texto[17], DatosGraficos.texto[18]);
           return std::string();
         }},
        {"ETIQ_REDUDO", {Texto("marker label")},
         [](L&, const Valores& v) {
           DatosGraficos.texto[19] = v[0].texto;
           return std::string();
         }},
        {"ETIQ_EJEY", {Texto("Y axis label")},
         [](L&, const Valores& v) {
           DatosGraficos.texto[20] = v[0].texto;
           return std::string();
         }},
        {"EJEX", {Opcion("automatic X axis"), NumeroSiHay("X minimum"), NumeroSiHay("X maximum"), NumeroSiHay("X step")},
         [](L&, const Valores& v) {
           if (!Tomados(v)) return std::string();
           Pon(DatosGraficos.marca[21], v[0]);
           for (std::size_t k = 1; k < 4; ++k) DatosGraficos.numero[21 + k] = v[k].NumeroTomado();
           return std::string();
         }},
        {"EJEY", {Opcion("automatic Y axis"), NumeroSiHay("Y minimum"), NumeroSiHay("Y maximum"), NumeroSiHay("Y step")},
         [](L&, const Valores& v) {
           if (!Tomados(v)) return std::string();
           Pon(DatosGraficos.marca[25], v[0]);
           for (std::size_t k = 1; k < 4; ++k) DatosGraficos.numero[25 + k] = v[k].NumeroTomado();
           return std::string();
         }},
        {"GRID", {Opcion("coarse grid"), Opcion("fine grid")},
         [](L&, const Valores& v) {
           Pon(DatosGraficos.marca[29], v[0]);
           Pon(DatosGraficos.marca[30], v[1]);
           return std::string();
         }},
        {"FIN_GRAFICOS", {}, marca},
        {"INI_TRANSF", {},
         [](L&, const Valores&) {
           HayTransformacion = -1;
           return std::string();
         }},
        {"CMPTES_OUT", {Lista("output components", kComponentesSalida, "N")},
         [](L&, const Valores& v) {
           if (const std::string t = TextoLeido(kComponentesSalida, v[0]); !t.empty()) DatosRepresentacion.texto[5] = t;
           return std::string();
         }},
        {"POL_REF", {Lista("reference polarisation", kPolarizacionReferencia, "N")},
         [](L&, const Valores& v) {
           if (const std::string t = TextoLeido(kPolarizacionReferencia, v[0]); !t.empty()) DatosRepresentacion.texto[6] = t;
           return std::string();
         }},
        {"GIRO", {Numero("rotation angle")},
         [](L&, const Valores& v) {
           if (!v[0].leido) return std::string();
           DatosRepresentacion.numero[8] = v[0].numero;
           DatosRepresentacion.marca[7] = v[0].numero.valor == 0 ? Marca::No : Marca::Si;
           return std::string();
         }},
        {"GIRO_EULER", {Numero("alfa"), Numero("beta"), Numero("gamma"), Palabra("centre")},
         [](L&, const Valores& v) {
           if (!Tomados(v) || !v[0].leido || !v[1].leido || !v[2].leido) return std::string();
           bool ceros = true;
           for (std::size_t k = 0; k < 3; ++k) {
             DatosRepresentacion.numero[24 + k] = v[k].numero;
             ceros = ceros && v[k].numero.valor == 0;
           }
           const bool centra = v[3].texto == "S";
           DatosRepresentacion.marca[27] = centra ? Marca::Si : Marca::No;
           DatosRepresentacion.marca[23] = ceros && !centra ? Marca::No : Marca::Si;
           return std::string();
         }},
        {"FIN_TRANSF", {}, marca},
        {"INI_SALIDA", {}, marca},
        {"TNORMALIZ", {Palabra("normalisation"), Palabra("level")}, [](L&, const Valores& v) { return Normalizacion(v); },
         false, false, true},
        {"ASCII", {SiNo("ASCII output"), formatoAscii},
         [](L&, const Valores& v) {
           if (!Tomados(v)) return std::string();
           DatosRepresentacion.marca[11] = corvane::config::RespuestaDeEstado(v[0].miembro);
           if (v[1].texto == "DBG") DatosRepresentacion.marca[12] = Marca::Si;
           else if (v[1].texto == "REIM") DatosRepresentacion.marca[13] = Marca::Si;
           return std::string();
         }},
        {"CAMBIACMPTES", {SiNo("swap components")},
         [](L&, const Valores& v) {
           if (v[0].leido) DatosRepresentacion.marca[14] = corvane::config::RespuestaDeEstado(v[0].miembro);
           return std::string();
         }},
        {"PARÁMETROS", {}, marca},
        {"INI_PARÁMETROS", {}, marca},
        {"DIRECTIVIDAD", {SiNo("directivity")},
         [](L&, const Valores& v) { return Parametro(15, v[0], {"lblDistancia", "txtDist"}), std::string(); }},
        {"-d", {NumeroSiHay("directivity distance")},
         [](L&, const Valores& v) {
           if (Tomados(v)) DistanciaDirectividad = v[0].NumeroTomado();
           return std::string();
         }},
        {"GANANCIA", {SiNo("gain")}, [](L&, const Valores& v) { return Parametro(16, v[0], {"cmdConfigGanancia"}), std::string(); }},
        {"-",
         {NumeroSiHay("standard probe gain"), NumeroSiHay("standard probe power"), NumeroSiHay("AUT mismatch"),
          NumeroSiHay("receiver mismatch"), NumeroSiHay("standard probe mismatch"), NumeroSiHay("distance")},
         [](L& l, const Valores& v) {
           if (!Tomados(v)) return std::string();
           ++l.lineasGanancia;
           TablaGanancia.resize(static_cast<std::size_t>(l.lineasGanancia));
           for (std::size_t k = 0; k < 6; ++k) TablaGanancia.back()[k] = v[k].NumeroTomado();
           return std::string();
         }},
        {"ANCHO_HAZ", {SiNo("beamwidth")}, [](L&, const Valores& v) { return Parametro(17, v[0], {}), std::string(); }},
        {"TILT", {SiNo("tilt")}, [](L&, const Valores& v) { return Parametro(18, v[0], {}), std::string(); }},
        {"CENTRO_FASE", {SiNo("phase centre")},
         [](L&, const Valores& v) { return Parametro(19, v[0], {"cmdConfigCentrofase"}), std::string(); }},
        {"--",
         {NumeroSiHay("component"), NumeroSiHay("cut 0"), NumeroSiHay("cut 45"), NumeroSiHay("cut 90"), NumeroSiHay("cut 135"),
          NumeroSiHay("maximum")},
         [](L&, const Valores& v) {
           if (Tomados(v))
             for (std::size_t k = 0; k < 6; ++k) DatosCentroFase[k] = v[k].NumeroTomado();
           return std::string();
         }},
        {"RELAC._CP/XP", {SiNo("CP/XP ratio")}, [](L&, const Valores& v) { return Parametro(21, v[0], {}), std::string(); }},
        {"XPD", {SiNo("XPD")}, [](L&, const Valores& v) { return Parametro(20, v[0], {}), std::string(); }},
        {"SLL", {SiNo("side-lobe level")}, [](L&, const Valores& v) { return Parametro(22, v[0], {}), std::string(); }},
        {"FIN_PARÁMETROS", {}, marca},
        {"FIN_SALIDA", {}, marca},
    };
    return c;
  }();
  return kDeclaraciones;
}

}  // namespace

const std::vector<ClaveRepresentacion>& ClavesRepresentacion() { return DeclaracionesRdr(); }

bool LeeFicheroRepresentacion(const std::string& ruta) {
  ReiniciaRegistro();
  corvane::config::LectorConfig lector(ruta, "No existe el fichero o está dañado", "ERROR RESULTADOS");
  corvane::config::Informe informe(ruta, "a representation definition");
  LecturaRepresentacion leida;
  if (lector.Abierto()) corvane::config::LeeClaves(lector, DeclaracionesRdr(), leida, informe);
  // A definition lists its measurements: a file without the list has nothing to represent, and
  // one of no line of a definition (a binary file, another kind of file) says so. Either is
  // refused with one box, and the window warns about nothing the file did not give.
  if (informe.suya && !leida.medidas) informe.RechazaFichero("no MEDIDAS line lists the measurement files.");
  return corvane::config::MuestraInforme(lector, informe, "AVISO RESULTADOS", false);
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

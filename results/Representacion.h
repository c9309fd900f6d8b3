#pragma once
// The representation record: what a representation definition (.RDR) holds in memory, each value
// as its reader or a window's field took it: numbers with the texts they were written with,
// check-like settings as answers, the lists' choices as members of their tables. The
// representation window, its sub-windows, the file reader and writer and the run read and write
// these by name; what goes out is each number's text, so that nothing reads a kept text again.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/TiposConfig.h"
#include "platform/text/vbtext.h"
#include "base/Globales.h"

namespace corvane::results {

// The lists of the representation window and of its interpolation and output options: the text
// the window shows for each member and the code the file holds.
inline constexpr corvane::config::CodigoDeclarado kComponentesSalida[] = {
    {"Theta-Phi ---> Copolar-Contrapolar", "TPCX"},
    {"Theta-Phi ---> Theta-Phi", "TPTP"},
    {"Copolar-Contrapolar ---> Theta-Phi", "CXTP"},
    {"Copolar-Contrapolar ---> Copolar-Contrapolar", "CXCX"},
};
inline constexpr corvane::config::CodigoDeclarado kPolarizacionReferencia[] = {
    {"Horizontal  (H)", "H"},
    {"Vertical (V)", "V"},
    {"Circ. a Dchas. (D)", "D"},
    {"Circ. a Izqdas. (I)", "I"},
};
inline constexpr corvane::config::CodigoDeclarado kNormalizacion[] = {
    {"Sin Normalizar", "SN"},
    {"Normalizado respecto Módulo Total", "MT"},
    {"Normalizado respecto componente 1", "C1"},
    {"Normalizado respecto componente 2", "C2"},
    {"Normalizado respecto valor exterior", "XT"},
};
inline constexpr corvane::config::CodigoDeclarado kTiposInterpolacion[] = {{"SPLINES", "SPLINES"}, {"FFT", "FFT"}};
inline constexpr corvane::config::CodigoDeclarado kFormatosAscii[] = {{"Module (dB) / Phase (°)", "DBG"}, {"Real / Imaginary", "REIM"}};

// A check-like setting of the record, as its reader or a window's box took it: Si, No, or
// Ilegible (greyed, not set). Its file word is "S", "N" or an empty field.
using Marca = config::Respuesta;

// ---- The choices. Each is Ninguna (no member: a definition that named none, a list without a
// selection) or a member of its table, the enumerators in the table's order.
enum class ComponentesSalida : std::uint8_t { Ninguna, TPCX, TPTP, CXTP, CXCX };
enum class PolarizacionReferencia : std::uint8_t { Ninguna, H, V, D, I };
enum class Normalizacion : std::uint8_t { Ninguna, SinNormalizar, ModuloTotal, Componente1, Componente2, Exterior };
enum class TipoInterpolacion : std::uint8_t { Ninguna, Splines, Fft };
enum class FormatoAscii : std::uint8_t { Ninguna, ModuloFase, RealImaginaria };

inline std::span<const corvane::config::CodigoDeclarado> Tabla(ComponentesSalida) { return kComponentesSalida; }
inline std::span<const corvane::config::CodigoDeclarado> Tabla(PolarizacionReferencia) { return kPolarizacionReferencia; }
inline std::span<const corvane::config::CodigoDeclarado> Tabla(Normalizacion) { return kNormalizacion; }
inline std::span<const corvane::config::CodigoDeclarado> Tabla(TipoInterpolacion) { return kTiposInterpolacion; }
inline std::span<const corvane::config::CodigoDeclarado> Tabla(FormatoAscii) { return kFormatosAscii; }

// The member's code and text ("" for Ninguna).
template <class E>
std::string CodigoEleccion(E e) {
  const std::size_t i = static_cast<std::size_t>(e);
  return i >= 1 && i <= Tabla(E{}).size() ? Tabla(E{})[i - 1].codigo : "";
}
template <class E>
std::string TextoEleccion(E e) {
  const std::size_t i = static_cast<std::size_t>(e);
  return i >= 1 && i <= Tabla(E{}).size() ? Tabla(E{})[i - 1].texto : "";
}
// The member whose text (as the window's list shows it) or code (as the file holds it) is the one
// given, compared exactly; Ninguna for any other.
template <class E>
E EleccionDeTexto(std::string_view texto) {
  const std::span<const corvane::config::CodigoDeclarado> t = Tabla(E{});
  for (std::size_t i = 0; i < t.size(); ++i)
    if (texto == t[i].texto) return static_cast<E>(i + 1);
  return E{};
}
template <class E>
E EleccionDeCodigo(std::string_view codigo) {
  const std::span<const corvane::config::CodigoDeclarado> t = Tabla(E{});
  for (std::size_t i = 0; i < t.size(); ++i)
    if (codigo == t[i].codigo) return static_cast<E>(i + 1);
  return E{};
}

// ---- The general settings.

// The parameters the results program computes, each asked for or not.
struct Parametros {
  Marca directividad{}, ganancia{}, anchoHaz{}, tilt{}, centroFase{}, xpd{}, relacionCpXp{}, sll{};
  bool operator==(const Parametros&) const = default;
};
// The parameters in the order of the window's boxes chkParam(0) to chkParam(7).
inline constexpr Marca Parametros::*kCasillasParametros[8] = {
    &Parametros::directividad, &Parametros::ganancia, &Parametros::anchoHaz,     &Parametros::tilt,
    &Parametros::centroFase,   &Parametros::xpd,      &Parametros::relacionCpXp, &Parametros::sll};

// The three Euler angles (°), in the order of the window's boxes txtAngE(0) to txtAngE(2).
struct AngulosEuler {
  text::Numero alfa{}, beta{}, gamma{};
  bool operator==(const AngulosEuler&) const = default;
};
inline constexpr text::Numero AngulosEuler::*kCajasEuler[3] = {&AngulosEuler::alfa, &AngulosEuler::beta, &AngulosEuler::gamma};

struct RegistroRepresentacion {
  Marca comparacion{};  // the listed measurement files are drawn together
  std::string redudo;   // the marker file (the envelope mask), as the reader checked it
  Marca interpolacion{}, graficos{};  // interpolation and graphs wanted
  ComponentesSalida componentesSalida{};
  PolarizacionReferencia polarizacionReferencia{};
  Marca giroPolarizacion{};
  text::Numero anguloGiro;  // of the polarisation (°)
  Normalizacion normalizacion{};
  text::Numero nivelNormalizacion;  // the exterior level (dB), kept with two decimals
  Marca ficheroAscii{};
  FormatoAscii formatoAscii{};
  Marca intercambiar{};  // swap the measurement's two components
  Parametros parametros;
  Marca giroEuler{};
  AngulosEuler angulosEuler;
  Marca centraEuler{};  // centre the pattern instead of turning it by the angles
  bool operator==(const RegistroRepresentacion&) const = default;
};

// ---- The graph settings.

// The cuts at a constant argument: wanted, and all of them (the list of values is CortesArg3 or
// CortesArg4).
struct CortesGrafico {
  Marca cortes{}, todos{};
  bool operator==(const CortesGrafico&) const = default;
};
// An axis of the plots: automatic (from the data), or from its minimum to its maximum by its step.
struct EjeGrafico {
  Marca automatico{};
  text::Numero minimo{}, maximo{}, paso{};
  bool operator==(const EjeGrafico&) const = default;
};

struct RegistroGraficos {
  Marca tresD{}, zonasNivel{}, curvasNivel{};
  CortesGrafico arg3{}, arg4{};
  Marca modulo{}, fase{};
  Marca componente1{}, componente2{};
  Marca xpd{}, relacionAxial{};  // the XPD and axial-ratio plots
  Marca salvar{};                // save the plots
  std::string titulo{};
  std::string etiquetaComponente1{}, etiquetaComponente2{}, etiquetaRedudo{}, etiquetaY{};
  EjeGrafico ejeX{}, ejeY{};
  Marca rejillaGruesa{}, rejillaFina{};
  bool operator==(const RegistroGraficos&) const = default;
};
// The labels in the order of the plot options' boxes txtCmpte(0) to txtCmpte(3).
inline constexpr std::string RegistroGraficos::*kEtiquetasGraficos[4] = {
    &RegistroGraficos::etiquetaComponente1, &RegistroGraficos::etiquetaComponente2, &RegistroGraficos::etiquetaRedudo,
    &RegistroGraficos::etiquetaY};

// ---- Interpolation.

// The start, end and step of an argument's values.
struct Rango {
  text::Numero inicio, fin, paso;
  bool operator==(const Rango&) const = default;
};
struct ArgumentoInterpolacion {
  Rango medida;         // the measurement's: the header analysis's, never written
  text::Numero factor;  // the expansion factor
  Rango salida;         // the output's, which the step follows from the factor
  bool operator==(const ArgumentoInterpolacion&) const = default;
};
struct RegistroInterpolacion {
  ArgumentoInterpolacion arg3, arg4;
  TipoInterpolacion tipo{};
  bool operator==(const RegistroInterpolacion&) const = default;
};

// ---- Phase centre.
struct RegistroCentroFase {
  text::Numero componente;            // 1 or 2
  std::array<text::Numero, 4> cortes;  // the cuts at 0, 45, 90 and 135 degrees: the angle, or -1 when not chosen
  text::Numero maximoArg3;            // the maximum of Arg3
  bool operator==(const RegistroCentroFase&) const = default;
};

// The sections the record holds of its own. The reader and the representation window's OK give
// them; the window's opening gives the measurement's defaults to an interpolation or graph section
// the record does not hold. The window clears them all when it closes, the main window's New
// representation all but the transformation's.
struct SeccionesRepresentacion {
  bool interpolacion = false;  // an interpolation section is defined
  bool graficos = false;       // a graph section is defined
  // The cut list in CortesArg3 (CortesArg4) is in force; while it is not, the values the list
  // holds are none the definition gives.
  bool cortesArg3 = false, cortesArg4 = false;
  bool transformacion = false;  // the definition last read had a transformation section
};

// The general settings in use, with what the record keeps beside them: the measurement files it
// lists (which the main window shows and converts for RESULTA) and the sections it holds.
struct RepresentacionEnUso {
  RegistroRepresentacion general;
  std::vector<std::string> ficheros;  // the measurement files, in list order
  SeccionesRepresentacion secciones;
};

inline corvane::results::RepresentacionEnUso DatosRepresentacion;
inline corvane::results::RegistroGraficos DatosGraficos;
inline corvane::results::RegistroInterpolacion DatosInterpolacion;
inline corvane::results::RegistroCentroFase DatosCentroFase;

// Gain table: one row per measurement file, in list order; quantity k (1 to 6) of file i (1 to N)
// is TablaGanancia[i - 1][k - 1]: 1 standard-probe gain (dB), 2 standard-probe received power
// (dBm), 3 AUT mismatch, 4 receiver mismatch, 5 standard-probe mismatch (dB), 6 distance (cm).
using FilaGanancia = std::array<corvane::text::Numero, 6>;
inline std::vector<FilaGanancia> TablaGanancia;

// A representation definition whole, as one value: what a .RDR holds. The representation
// window's OK checks the one it shows, compares it with the one it showed at opening, and the
// writer writes it.
struct DefinicionRepresentacion {
  RegistroRepresentacion general;
  std::vector<std::string> ficheros;   // the measurement files, in list order
  text::Numero distancia;              // of the directivity (cm)
  std::vector<FilaGanancia> ganancia;  // one row per listed file (NumFicherosMedida)
  RegistroInterpolacion interpolacion;
  RegistroGraficos graficos;
  // The cut lists in force (SeccionesRepresentacion::cortesArg3, cortesArg4); none when none is.
  std::optional<std::vector<text::Numero>> cortesArg3, cortesArg4;
  RegistroCentroFase centroFase;
  bool operator==(const DefinicionRepresentacion&) const = default;
};

// The values of the constant argument of each cut (in force as DatosRepresentacion.secciones says).
inline std::vector<corvane::text::Numero> CortesArg3;
inline std::vector<corvane::text::Numero> CortesArg4;
// The list the cut-list window edits: "ARG3" (CortesArg3) or "ARG4" (CortesArg4).
inline std::string ArgumentoCortes;
// Distance in cm for the directivity ("-d" line).
inline corvane::text::Numero DistanciaDirectividad;

// Geometry of the current measurement ("ESFERICO", "CILINDRICO", "PLANO", "UV"), set by the header
// analysis; while the envelope-mask window is open it holds the mask type instead.
inline std::string TipoActual;

// Owned by the representation window: the number of listed files, and the phi grid of a spherical
// measurement with the index of 180 in it (-1 when absent).
inline std::int16_t NumFicherosMedida = 0;
inline std::vector<float> ValoresPhi;
inline std::int16_t IndicePhi180 = -1;

}  // namespace corvane::results

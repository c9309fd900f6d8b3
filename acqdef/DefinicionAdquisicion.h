#pragma once
// The acquisition definition (.MED) read once. One reader, LeeDefinicion, turns the file into a
// typed definition: numbers as numbers with their texts, the words of a closed set as
// enumerations, the limits path checked, and what it refused or passed over with the file, the
// line and the word. Load's reader and parser, the definition window, RUN and the acquisition's
// chain all take their values from it, so that what one takes the others take with the same
// meaning, and what one refuses or passes over the others refuse or pass over with the same box.
// The keys are declared once, in ClavesDefinicion, and read by the one reader of keyword files.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/ClavesFichero.h"
#include "platform/text/vbtext.h"
#include "base/TipoMedida.h"

namespace corvane::acqdef {

// ---- The closed sets of a definition.

// The measurement type of TIPO_MEDIDA, by its code 1 to 6: the type of every room (base/TipoMedida.h).
using ClaseMedida = TipoMedida;
// SONDA word 1: "D" double, "S" single.
enum class ClaseSonda : std::uint8_t { Ninguna, Doble, Simple };
// SONDA word 2: "H", "V", "H/V", "C/X".
enum class ClasePolarizacion : std::uint8_t { Ninguna, H, V, HV, CX };
// MODO: "CW" discrete frequencies, "LF" frequency list, "MF" multifrequency.
enum class ClaseModo : std::uint8_t { Ninguno, CW, LF, MF };
// The sweep type and the theta sweep type after a scan row's values: "C" continuous.
enum class ClaseBarrido : std::uint8_t { Ninguno, Continuo };
// SOFTWARE of a probe calibration: "S" TRAMUL, "E" MOLTEP.
enum class ClaseSoftware : std::uint8_t { Ninguno, Tramul, Moltep };
// The positioner slots by name, AZIM 0 to EJEY 5.
enum class ClaseEje : std::int8_t { Ninguno = -1, AZIM = 0, ROLL = 1, ELEV = 2, POL = 3, EJEX = 4, EJEY = 5 };

// The code a file holds for a value, and the text the definition window shows for it; empty for
// Ninguno/Ninguna. A cal set is a number, written as its digit.
std::string_view Codigo(ClaseSonda v);
std::string_view Codigo(ClasePolarizacion v);
std::string_view Codigo(ClaseModo v);
std::string_view Codigo(ClaseBarrido v);
std::string_view Codigo(ClaseSoftware v);
std::string_view TextoVentana(ClaseSonda v);
std::string_view TextoVentana(ClasePolarizacion v);
std::string_view TextoVentana(ClaseModo v);
std::string_view TextoVentana(ClaseBarrido v);
std::string_view TextoVentana(ClaseSoftware v);
// A window text back to its value (the texts of the lists, letter case as the lists hold them);
// Ninguno/Ninguna for any other text.
ClaseSonda SondaDeTexto(std::string_view texto);
ClasePolarizacion PolarizacionDeTexto(std::string_view texto);
ClaseModo ModoDeTexto(std::string_view texto);
ClaseBarrido BarridoDeTexto(std::string_view texto);
ClaseSoftware SoftwareDeTexto(std::string_view texto);
// An axis by its name (exactly one of the six), and its name ("" for Ninguno).
ClaseEje EjeDeNombre(std::string_view nombre);
std::string_view NombreEje(ClaseEje eje);
// EJEX and EJEY, whose values are in cm; the other four turn, in degrees.
bool EjeLineal(ClaseEje eje);
// The slot of an axis (0 to 5), -1 for Ninguno.
inline int Ranura(ClaseEje eje) { return static_cast<int>(eje); }
// The type key of a measurement type, the type of a key and that of a code are the lookups of the
// one type table (base/TipoMedida.h: corvane::ClaveDe, MedidaDeClave, MedidaDeCodigo).

// The calibration sets of the 8510 and the 8530 that a definition names (SONDA word 3; the PNA
// takes the same number as its user cal set USER0<n>).
inline constexpr std::int16_t kCalSetMinimo = 1;
inline constexpr std::int16_t kCalSetMaximo = 8;

// ---- Numbers.

// A frequency of the definition is a config::FrecuenciaMHz, read by config::LeeFrecuencia (the
// kind's one reading, in the keyword files' mechanism).

// A value of the scan rows, the power, the distance or the radius is given to the hundredth, as
// the definition window writes it (config::EnCentesimas): its text may hold more decimals only
// when they are zeros ("10.50", "10.5", "10", "10.500" are taken as written; "10.125" is no such
// value, since the run would then send what the window can neither show nor keep, and the scan's
// steps are counted in whole hundredths). The value is the number its text holds, unrounded.

// A number the program computes from such values, rounded to the hundredth (halves away from
// zero, as Format does); "-0" and what rounds to it are 0.
double Centesimas(double v);
// A computed value as the window writes it: two decimals ("-10.00").
std::string TextoCentesimas(double v);

// ---- The definition.

// A scan row: SALTO (BARR_THETA in a calibration) or BARRIDO (BARR_PHI): its axis, start, end,
// increment, positioning speed and sweep speed (a SALTO line has no sweep speed), and the type
// code after them (the sweep type of BARRIDO and BARR_PHI, the theta sweep type of BARR_THETA).
// Each value keeps its text (text::Numero).
struct FilaDefinicion {
  ClaseEje eje = ClaseEje::Ninguno;
  text::Numero inicio, fin, incremento, velPosicion, velBarrido;
  ClaseBarrido tipo = ClaseBarrido::Ninguno;
  // The values in the order of the line and of the window's boxes 1 to 5: the one place that ties
  // a box's number to its value.
  static constexpr std::array<text::Numero FilaDefinicion::*, 5> kCajas = {
      &FilaDefinicion::inicio, &FilaDefinicion::fin, &FilaDefinicion::incremento, &FilaDefinicion::velPosicion,
      &FilaDefinicion::velBarrido};
  // Box n (1 to 5) of the row.
  const text::Numero& Caja(int n) const { return this->*kCajas[static_cast<std::size_t>(n - 1)]; }
  text::Numero& Caja(int n) { return this->*kCajas[static_cast<std::size_t>(n - 1)]; }
  const text::Numero& Inicio() const { return inicio; }
  const text::Numero& Fin() const { return fin; }
  const text::Numero& Incremento() const { return incremento; }
  const text::Numero& VelPosicion() const { return velPosicion; }
  const text::Numero& VelBarrido() const { return velBarrido; }
  bool operator==(const FilaDefinicion&) const = default;
};

// A definition as its file holds it, each value by the reader of its kind, numbers with the text
// they were read with. A value that is missing, or that its reader passed over, has no value (a
// Numero without text, Ninguno for a closed set).
struct DefinicionAdquisicion {
  std::string fecha, hora;     // FECHA: the date (first word) and the time (the rest)
  std::string operador;        // OPERADOR: the rest of its line
  std::string clasificacion;   // CLASIF
  std::string descripcion;     // DESCRIPCION and its "#" lines, joined by CR LF
  std::optional<std::string> directorio;  // DIRECTORIO, the whole rest of its line
  std::optional<std::string> fichDatos;   // FICHDATOS, its first word (the prefix is its first two characters)
  std::string limites;                    // LIMITES: a path that can be used, or empty
  ClaseSonda sonda = ClaseSonda::Ninguna;
  ClasePolarizacion polarizacion = ClasePolarizacion::Ninguna;
  std::optional<std::int16_t> calSet;     // kCalSetMinimo to kCalSetMaximo; none: no cal set
  bool calSetLeido = false;               // a SONDA line was read: it names a cal set or none
  ClaseModo modo = ClaseModo::Ninguno;
  bool conFrecuencias = false;            // a NO_FREC line with a count of at least 1 was read
  std::vector<config::FrecuenciaMHz> frecuencias; // the list of the last NO_FREC line
  text::Numero potencia;                  // POTENCIA, dBm, to the hundredth
  text::Numero promedios;                 // NO_PROM: the averaging factor or IF bandwidth
  ClaseMedida tipo = ClaseMedida::Ninguna;
  bool tipoLeido = false;                 // TIPO_MEDIDA held a whole number (perhaps of no type)
  FilaDefinicion salto;                   // SALTO or BARR_THETA, the last of them
  FilaDefinicion barrido;                 // BARRIDO or BARR_PHI, the last of them
  text::Numero distancia;                 // DISTANCIA, cm, to the hundredth
  text::Numero radio;                     // RADIO_ABP, cm, to the hundredth
  text::Numero numModos;                  // NUMMODOS
  ClaseSoftware software = ClaseSoftware::Ninguno;
  std::string proceso;                    // PROCESO (no definition the window writes has one)

  // The data-file prefix: the first two characters of FICHDATOS ("" without it).
  std::string Prefijo() const;
  // The client, project and antenna of DIRECTORIO (a calibration: the probe alone, whole).
  struct Nombres {
    std::string cliente, proyecto, antena;
  };
  Nombres NombresDeCarpeta() const;
  // Equal when every value is, numbers and frequencies with their texts.
  bool operator==(const DefinicionAdquisicion&) const = default;
};

// ---- The declared keys.

// Every key of the file, in the order the window writes them (the type's message line "MEDIDA..."
// included), each with its fields by kind: the one reader of keyword files (config::LeeClaves)
// reads a definition by them and knows no other key.
const std::vector<config::Clave<DefinicionAdquisicion>>& ClavesDefinicion();

// ---- Reading.

// What one reading of a file gave.
struct LecturaDefinicion {
  std::string ruta;
  std::string contenido;          // the bytes read (empty when the file could not be read)
  bool legible = false;           // the file could be read
  DefinicionAdquisicion definicion;
  // The first value that refuses the definition: "<path>, line <n>: <what and why>" (or why the
  // file cannot be read at all). Empty when none did.
  std::string fallo;
  // The first entry passed over: "<path>, line <n>: "<the line>"" and, on the next line, the word
  // and why. Empty when none was.
  std::string pasada;
  bool suya = false;              // some line was a key of a definition (besides "#" and FIN)

  bool Rechazada() const { return !fallo.empty(); }
  // The names a run places and names its files by, refused as the parser and RUN refuse them: no
  // type, no prefix or one that is not one or two letters or digits, the folder names that are
  // missing or not one folder level each, a folder too long for the headers under `raiz` (the
  // clients root; for a calibration the calibrations root). One text each; none when sound.
  std::vector<std::string> FallosNombres(const std::string& raizClientes, const std::string& raizCalibraciones) const;
};
LecturaDefinicion LeeDefinicion(const std::string& ruta);

// The boxes of a reading, as every reader of a definition shows them. A refused definition: one
// critical "ERROR VESK" box, `cabecera` (the reader's own first line: "No se pudo analizar el
// fichero" CR LF "Puede estar dañado" for the parser and RUN) and the refusal. Entries passed over:
// one information box "AVISO VESK", "Se han ignorado algunas entradas, compruebe la configuración"
// and the first of them. Names refused (FallosNombres): one critical "ERROR VESK" box listing them.
void MuestraRechazo(const LecturaDefinicion& l, const std::string& cabecera);
void MuestraPasadas(const LecturaDefinicion& l);
// The parser's and RUN's first line of a refused definition.
inline constexpr std::string_view kCabeceraAnalisis = "No se pudo analizar el fichero\r\nPuede estar dañado";
// Load's reader's first line.
inline constexpr std::string_view kCabeceraLectura = "No existe el fichero o está dañado";

// The text of the LIMITES path a definition may name, or why it cannot be used ("" when it can):
// the window's limits box is checked by the same rule.
std::string FalloLimites(const std::string& ruta);

// ---- The names the measurement files are placed by

// The names a definition's measurement files are placed and named by, taken as every reader of
// the definition takes them. The DIRECTORIO value is the whole rest of its line, so that a name
// with a blank stays whole, split at its last two "\" into client, project and antenna (a value
// without "\" is the client, or a calibration's probe, alone).
struct NombresCarpeta {
  std::string cliente, proyecto, antena;
};
NombresCarpeta SeparaDirectorio(const std::string& valor);
// What Load refuses in those names, each the text of one box (AvisaDefinicionDanada): the prefix
// "No se encontró el Nombre del Fichero de Datos" when empty, "Nombre del Fichero de Datos no
// válido: <prefix>" when not one or two letters or digits (empty when sound).
std::string FalloPrefijo(const std::string& prefijo);
// The folder a DIRECTORIO value names under `raiz`, the clients root (a calibration: the
// calibrations root): a calibration's value is its probe alone, any other the client, project
// and antenna. Each name is one folder level that stays where it is put (paths::NameFault), and
// the measurement files placed there must fit the width of a header's path (kAnchoRutaMedida).
// The failures in the order antenna, project, client (probe), then the length: "No se encontró
// el Nombre de la Antena" when missing, "Nombre de la Antena no válido: <name>" and the reason on
// the next line when not sound, "Carpeta de medida demasiado larga: <folder>" and the limit. A
// quoted name is cut and its control characters shown as "?", as every box quotes what it read.
std::vector<std::string> FallosDirectorio(const std::string& valor, bool calibracion, const std::string& raiz);
// The longest DIRECTORIO value whose files fit a header's path under `raiz`.
std::size_t LargoMaximoDirectorio(const std::string& raiz, bool calibracion);
// The one box of a definition that cannot be used: critical, "ERROR VESK", what is wrong, one
// line each, and "El fichero puede estar dañado".
void AvisaDefinicionDanada(const std::vector<std::string>& fallos);

}  // namespace corvane::acqdef

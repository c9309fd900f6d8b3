#pragma once
// The representation definition file (.RDR) and the analysis of a measurement header: the reader
// that fills the representation record, the copy of a window's definition into the record and the
// writer, the header analysis that gives the geometry and the input ranges of a measurement, and the
// checks and the comparison of the representation window's OK. No window here: the representation
// window (frmResultados.h) hands the definition it shows to the checks, to the record and to the
// writer.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/ClavesFichero.h"
#include "results/Representacion.h"

namespace corvane::results {

// Reads a representation definition into the record. Resets the record's general, graph and
// phase-centre settings and the sections it holds first (not the phase centre's maximum of Arg3,
// the interpolation, the gain table, the cut lists, the file list, the directivity distance nor
// whether a transformation section was read before), then takes what the file holds; sets the
// project names from the path of the first listed file. A value its reader refuses shows "No
// existe el fichero o está dañado" titled "ERROR RESULTADOS", naming the file, the line and the
// value; unknown keys, words after a line's last value and lines outside any list end in one
// "AVISO RESULTADOS" box naming the first. Measurement paths are taken whole from their lines,
// blanks and commas included. A count larger than its list gives one box naming the file, the
// count declared and the entries found. Answers false after the refusal box: the definition was
// not read whole.
bool LeeFicheroRepresentacion(const std::string& ruta);

// What the reader reads a representation definition into: the representation record, and what
// it keeps while it reads.
struct LecturaRepresentacion {
  corvane::results::RepresentacionEnUso& enUso;  // the general settings, the files and the sections
  corvane::results::RegistroGraficos& graficos;
  corvane::results::RegistroInterpolacion& interpolacion;
  corvane::results::RegistroCentroFase& centroFase;
  int lineasGanancia = 0;  // the gain lines read, which the gain table is regrown to
  bool medidas = false;    // a MEDIDAS line was read
};
using ClaveRepresentacion = corvane::config::Clave<LecturaRepresentacion>;
// Every key of a representation definition with the kinds of its values, as the one reader of
// keyword files reads it (config/ClavesFichero.h), in the order the writer writes them (a block's
// line of stars first), and where each puts what it read. Numbers are read whole by
// text::ParseDecimal (a value that is not wholly one refuses the file with the reader's box, naming
// the line and the value), paths by paths::PathFault, the lists' codes as their tables hold them.
const std::vector<ClaveRepresentacion>& ClavesRepresentacion();

// Reads a measurement header by tokens and, from its last pair of axis lines (THETA/PHI, EJEX/EJEY,
// PHI/EJEZ, Sin(TH)*Cos(PH)/Sin(TH)*Sin(PH)), sets TipoActual and the measurement's ranges of
// DatosInterpolacion (start, end and step of Arg3 and Arg4). Nothing is reset: a file without such
// a pair changes nothing, and says so in its box (it is no measurement header: a binary file, a
// file of another kind). A failing step shows "No se pudo analizar el fichero" / "Puede estar
// dañado" titled "ERROR MEDIDA" and the analysis goes on; one box for the file. An undefined step
// (one point from a value to itself) is passed over silently. False after the box.
bool AnalizaCabeceraMedida(const std::string& ruta);

// The definition the representation record holds now: its general settings, the files it lists,
// the directivity distance, the gain table (a row per listed file, empty for a file whose values
// were never entered), the interpolation, graph and phase-centre settings and the cut lists in
// force.
DefinicionRepresentacion DefinicionEnMemoria();

// The whole file, CR LF lines. A listed file without gain values gets its gain line with empty
// values.
std::string TextoFicheroRepresentacion(const DefinicionRepresentacion& d);
// Writes the definition through a temporary file: a save that fails shows one box and leaves the
// old file as it was. True when the file was written.
bool EscribeFicheroRepresentacion(const std::string& ruta, const DefinicionRepresentacion& d);
// Makes the path the current definition and the general settings and files given the record's
// (the files only when there are some), with the interpolation and graph sections they ask for.
void GuardaDatosRepresentacion(const std::string& ruta, const corvane::results::RegistroRepresentacion& general,
                               const std::vector<std::string>& ficheros);

// ---- The checks of the representation window's OK.

// The controls of the representation window that OK's checks name.
enum class ControlResultados : std::uint8_t {
  chkComparacion,
  cmdFicheros,
  chkInterp,
  chkGraficos,
  txtRedudo,
  txtDist,
  cboOutCmptes,
  cboPolRef,
  chkGiro,
  txtAngulo,
  txtAngE,
  cboTNormaliz,
  txtModulo,
  chkFichOut,
};
// Which of the controls OK's checks depend on the window has enabled.
struct HabilitadosResultados {
  bool transformacion = false;          // fraTransf
  bool componentesSalida = false;       // cboOutCmptes
  bool giroPolarizacion = false;        // chkGiro(0)
  bool giroEuler = false;               // chkGiro(1)
};
// The first check OK finds failing: the box to show and the control to give the focus to
// (`indice` within its control array), or no box when a number box's own check has shown its own.
struct FallaOkResultados {
  std::string texto, titulo;
  ControlResultados foco{};
  int indice = 0;
  bool MostroSuCaja() const { return texto.empty(); }
};
// The own check of a number box, as leaving it runs it (its box, its text put back, its focus):
// true when it took the box's text.
using CompruebaCajaResultados = std::function<bool(ControlResultados caja, int indice)>;
// OK's checks of the definition the window shows, in their order, until the first that fails: the
// options left greyed, the files and the marker file (each a path the definition's reader takes),
// the directivity distance (which then goes into the record), the transformation's lists and
// angles, the normalisation and its level. Nothing when all pass.
std::optional<FallaOkResultados> CompruebaOkResultados(const DefinicionRepresentacion& d,
                                                       const HabilitadosResultados& habilitados,
                                                       const CompruebaCajaResultados& caja);

// Whether the definition the window shows differs from the one it showed at opening in anything a
// definition holds: the settings a switch turns off are weighed only while it is on, the gain
// table in its first five quantities, a cut list only while one is in force.
bool CambiaRepresentacion(const DefinicionRepresentacion& inicial, const DefinicionRepresentacion& actual);

// Why a measurement or marker file the representation names cannot be used (paths::PathFault in
// the 100 columns of a header's path); empty when it can.
std::string FalloRutaMedida(const std::string& ruta);

// ---- Conversions of the representation windows
// A value written with a number format ("0.00", "0.0000000000") and "." as decimal separator; an
// empty format gives the number's plain text (text::NumberForm::Plain).
std::string FormatoNumero(double valor, const std::string& formato);

}  // namespace corvane::results

#pragma once
// The representation definition file (.RDR) and the analysis of a measurement header: the reader
// that fills the representation record, the text the writer puts on disc, and the header analysis
// that gives the geometry and the input ranges of a measurement. No window here: the
// representation window (frmResultados.h) takes its values to the writer, and the results program
// stand-in reads definitions with the same reader.
#include <array>
#include <string>
#include <vector>

#include "config/ClavesFichero.h"
#include "results/Representacion.h"

// Reads a representation definition into the record. Resets the record's general, graph and
// phase-centre settings first (not the interpolation, the gain table, the cut lists, the file list
// nor the directivity distance), then takes what the file holds; sets the project names from the
// path of the first listed file. A value its reader refuses shows "No existe el fichero o está
// dañado" titled "ERROR RESULTADOS", naming the file, the line and the value; unknown keys, words
// after a line's last value and lines outside any list end in one "AVISO RESULTADOS" box naming
// the first. Measurement paths are taken whole from their lines, blanks and commas included. A
// count larger than its list gives one box naming the file, the count declared and the entries
// found. Answers false after the refusal box: the definition was not read whole.
bool LeeFicheroRepresentacion(const std::string& ruta);

// What the reader keeps while it reads a representation definition into the record.
struct LecturaRepresentacion {
  int lineasGanancia = 0;  // the gain lines read, which the gain table is regrown to
  bool medidas = false;    // a MEDIDAS line was read
};
using ClaveRepresentacion = corvane::config::Clave<LecturaRepresentacion>;
// Every key of a representation definition with the kinds of its values, as the one reader of
// keyword files reads it (config/ClavesFichero.h), in the order the writer writes them (a block's
// line of stars first). Numbers are read whole by text::ParseDecimal (a value that is not wholly
// one refuses the file with the reader's box, naming the line and the value), paths by
// paths::PathFault, the lists' codes as their tables hold them.
const std::vector<ClaveRepresentacion>& ClavesRepresentacion();

// Reads a measurement header by tokens and, from its last pair of axis lines (THETA/PHI, EJEX/EJEY,
// PHI/EJEZ, Sin(TH)*Cos(PH)/Sin(TH)*Sin(PH)), sets TipoActual and elements 0 to 5 of
// DatosInterpolacion (start, end and step of Arg3 and Arg4). Nothing is reset: a file without such
// a pair changes nothing, and says so in its box (it is no measurement header: a binary file, a
// file of another kind). A failing step shows "No se pudo analizar el fichero" / "Puede estar
// dañado" titled "ERROR MEDIDA" and the analysis goes on; one box for the file. An undefined step
// (one point from a value to itself) is passed over silently. False after the box.
bool AnalizaCabeceraMedida(const std::string& ruta);

// What the writer takes from the representation window, control by control (check box values 0,
// 1 or 2).
struct ValoresVentanaRepresentacion {
  std::vector<std::string> ficheros;  // lstFicheros, in list order
  int comparacion = 0;                // chkComparacion
  std::string redudo;                 // txtRedudo
  int interpolacion = 0;              // chkInterp
  int graficos = 0;                   // chkGraficos
  std::array<int, 8> parametros{};    // chkParam(0..7)
  std::string componentesSalida;      // cboOutCmptes
  std::string polarizacionReferencia; // cboPolRef
  int giroPolarizacion = 0;           // chkGiro(0)
  std::string angulo;                 // txtAngulo
  int giroEuler = 0;                  // chkGiro(1)
  std::array<std::string, 3> angulosEuler;  // txtAngE(0..2): alfa, beta, gamma
  int centraEuler = 0;                // chkCentraEuler
  std::string normalizacion;          // cboTNormaliz
  std::string modulo;                 // txtModulo
  int ficheroSalida = 0;              // chkFichOut
  bool formatoDBG = false;            // optDBG
  bool formatoREIM = false;           // optREIM
  int intercambiar = 0;               // chkIntercambiar
};

// The whole file, CR LF lines, from the window's values and the record (interpolation, graph,
// phase-centre and gain settings, the cut lists, the directivity distance, NumFicherosMedida).
// A file without gain values for a listed file gets that file's gain line with empty values.
std::string TextoFicheroRepresentacion(const ValoresVentanaRepresentacion& v);

// The code that a list text has in the file ("N" or empty when the text is none of the list's).
std::string CodigoDeTexto(const CodigoLista (&tabla)[4], const std::string& texto, const std::string& otro);
std::string CodigoDeTexto(const CodigoLista (&tabla)[5], const std::string& texto, const std::string& otro);

// ---- Conversions of the representation windows
// A value written with a number format ("0.00", "0.0000000000") and "." as decimal separator; an
// empty format gives the number's plain text.
std::string FormatoNumero(double valor, const std::string& formato);
// The plain text of a double: up to 15 significant digits, no fixed decimals, never an exponent.
std::string TextoLlano(double valor);
// A whole text converted to a number; a text that is not one raises "Type mismatch".
double ConvierteNumero(const std::string& texto);

#pragma once
// The checks of a processing definition's tools, as the processing window runs them when it opens
// a definition and as RUN DATA PROCESSING runs them before any tool: one verdict and the same
// boxes for the same file. Each check judges the tool's array of the record against the
// acquisition definition the record names (analysed before).
#include <string>

#include "platform/text/vbtext.h"

namespace corvane::processing {

// The box of a definition that names no acquisition definition (title "AVISO PROCESADO DE DATOS"),
// as the window's OK, its opening and RUN DATA PROCESSING give it.
inline const std::string kSinAdquisicion =
    "No hay ningún FICHERO DE ADQUISICIÓN seleccionado.\r\nPor favor escoja uno existente.";

// What the checks judge against: the acquisition definition whose values they take, which the box
// of a check that cannot be computed names after its description (in a box of the program's
// default title), since that file is where the operator can correct it.
struct ContextoComprobacion {
  std::string adquisicion;
  // The largest valid theta of the scan in degrees, as the boxes show it ("0.00" when not
  // computed): the bound of the LISOT theta rows.
  std::string anguloMaximo = "0.00";
};

// The checks of one tool, in the order of their rows. A row that fails shows its box; a row whose
// failure marks the tool makes the check answer true (the values must be corrected before the
// tool runs). Rows of the acquisition's own values show their box and mark nothing. The directivity
// points of TRAMUL/MOLTEP are moved onto the acquired grid, with their box.
bool TramulMoltepIncorrecto(const ContextoComprobacion& c);
bool KarvoIncorrecto(const ContextoComprobacion& c);
bool RavunIncorrecto(const ContextoComprobacion& c);
bool LisotIncorrecto(const ContextoComprobacion& c);
bool BentraIncorrecto(const ContextoComprobacion& c);

// The excitation of a QUINDAL step: false after the box "Selected excitation type" / "is not
// available." / `ultimaLinea`, titled "DATA PROCESSING WARNING", when the record holds none.
bool ExcitacionDisponible(const std::string& ultimaLinea);

// The largest valid theta of the scan, in radians (SemiAnguloEscaneo), as the opening computes it:
// 0 after an error box naming the acquisition definition when its distance is 0 or missing.
double SemiAnguloApertura(const std::string& adquisicion);

// The acquisition definition a processing definition names, read by the one reader of a definition
// and analysed by its parser (AnalizaDefinicion), as the processing window's acquisition step and
// RUN DATA PROCESSING take it. The tools are given the geometry it states (the distance, the radius,
// the scan), so an entry its reader passes over refuses it here rather than leaving a value out:
// one "ERROR VESK" box, the parser's first line and the file, the line and the word passed over.
// False then (or when the parser refuses it, with its box), and nothing is published.
bool AnalizaAdquisicionProcesado(const std::string& ruta);

// D(a, b) of the checks: the width of an acquired range, written as plain text.
text::Numero DiferenciaRango(const text::Numero& a, const text::Numero& b);

}  // namespace corvane::processing

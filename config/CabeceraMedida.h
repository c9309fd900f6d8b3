#pragma once
// The one reading of a measurement header (FicheroCabecera) by corvane: the binary its
// ORGANIZATION OF line names, and its pair of axis lines, read by the one reader of keyword files
// (config/ClavesFichero.h) through the header's declarations, each value whole by the reader of
// its kind, into a typed structure. The representation's header analysis takes the axes, the
// check of a pair a tool wrote takes the binary's name; neither reads a header's text again. (The
// console tools read headers by their own columns.)
//
// An axis line is read by its words, not by its columns: the axis name, the start, the end, an
// optional unit (a word that is not made only of digits, "." and "-"), the number of values, then
// anything. Start and end are decimals as the writers write them: plain ("-90.00000000") or with
// an exponent ("27.00000000E+01", the probe calibration's and the tools' form); the number of
// values a whole count of at least 1. Pairs are two consecutive lines: THETA then PHI (spherical),
// EJEX then EJEY (planar), PHI then EJEZ (cylindrical), Sin(TH)*Cos(PH) then Sin(TH)*Sin(PH) (UV);
// a first line whose next line is not its partner spends that line; a later pair replaces an
// earlier one. Every other line is nothing to the reader.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/vbtext.h"

// One axis line of a header: where it stands and its values.
struct EjeCabecera {
  std::string nombre;  // THETA, PHI, EJEX ...
  std::size_t linea = 0;
  corvane::text::Numero inicio, fin;  // as written
  long valores = 0;                   // the number of values
  std::string textoValores;           // that count as written
};

// A header's geometry and its two arguments.
struct EjesCabecera {
  const char* tipo = "";  // "ESFERICO", "PLANO", "CILINDRICO" or "UV"
  EjeCabecera arg3, arg4;
};

struct CabeceraMedida {
  // The text after the colon of the first line whose first word is ORGANIZATION, trimmed; none
  // without such a line.
  std::optional<std::string> organizacion;
  std::optional<EjesCabecera> ejes;  // the last pair of axis lines; none without one
};

// What one reading of a header gave.
struct LecturaCabecera {
  CabeceraMedida cabecera;
  // Why the header cannot be taken: "<path>, line <n>: the value "-90abc" of THETA is not a
  // number ..." (the first damaged value), or why the file cannot be read at all; empty when it
  // can. A refused header gives nothing of its values.
  std::string fallo;
  bool Rechazada() const { return !fallo.empty(); }
};
LecturaCabecera LeeCabeceraMedida(const std::string& ruta);
// The same reading of a header's text (`ruta` names it in what a refusal says).
LecturaCabecera LeeTextoCabecera(const std::string& ruta, std::string_view contenido);

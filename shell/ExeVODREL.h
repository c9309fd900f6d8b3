#pragma once
// The binary-to-ASCII view: a measurement file pair converted by VODREL into its listing beside
// the header.
#include <string>

namespace corvane::shell {

// Converts a measurement file pair into its ASCII listing with VODREL: the pair is copied into the
// temporary folder as "temporal", VODREL writes "temporal.asc" there, and the listing becomes the
// header's full name followed by ".ASC", in place of an earlier one whole (the earlier one stays
// when the new one cannot be written, and goes when VODREL gives none or the pair is not there).
// The busy indicator shows "Transformando a ASCII" meanwhile; the temporary copies go however the
// conversion ends. Missing inputs and a listing that VODREL did not write are reported in boxes
// (NoHecha); a file that cannot be written, a full disc, in one box that names it (Detenida: a run
// goes no further). STOP during VODREL ends it and raises the wait's error (kErrUserInterrupt) with
// no box: the caller says the stop (TextoParada). With `abreVisor` the listing of FicheroDatosActual
// opens in the text viewer.
enum class Conversion { Hecha, NoHecha, Detenida };
Conversion ExeVODREL(const std::string& cabecera, bool abreVisor);

}  // namespace corvane::shell

#pragma once
// The writer of an acquisition definition file (.MED), layout in ProcVesk.h.
#include <string>

#include "acqdef/DefinicionAdquisicion.h"

namespace corvane::acqdef {

// The file's bytes for a definition, the date and time of its FECHA line: what the definition
// holds and nothing else. Its DIRECTORIO value is written whole, its type chooses the type's
// message and scan lines. Each value is written with the text it holds (the text its file held, or
// the one its window field wrote), the closed sets as their codes.
std::string TextoFicheroAdquisicion(const DefinicionAdquisicion& d, const std::string& fecha, const std::string& hora);

}  // namespace corvane::acqdef

// Writes a definition's file (TextoFicheroAdquisicion, dated now), replacing an existing file only
// once the whole text is written; false after one "ERROR VESK" box.
bool EscribeFicheroAdquisicion(const std::string& ruta, const corvane::acqdef::DefinicionAdquisicion& d);

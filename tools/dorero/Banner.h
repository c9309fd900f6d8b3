#pragma once
// The banner that dorero writes before its result, and plenvo unchanged after it.
#include <string>

#include "tools/common/consola.h"
#include "tools/common/ficheros.h"

namespace corvane::dorero {

void EscribeBanner(tools::Console& con, const tools::FechaHora& fh);

// Opens a control file as the tools did: one that is missing is created empty, so that the first
// read ends the run with an end-of-file error and the empty file stays behind.
void AbreFicheroControl(tools::InputFile& f, const std::string& nombre);

}  // namespace corvane::dorero

#pragma once
// The banner that dorero writes before its result, and plenvo unchanged after it; the opening of
// the control file both programs share.
#include <string>
#include <string_view>

#include "tools/common/consola.h"
#include "tools/common/ficheros.h"

namespace corvane::dorero {

void EscribeBanner(tools::Console& con, const tools::FechaHora& fh);

// Opens the control file, which must already exist: one that cannot be read is reported on the
// console and the run stops with the program's own closing line for an error. Nothing is ever
// created in its place, so a wrong name leaves no empty file behind.
void AbreFicheroControl(tools::Console& con, tools::InputFile& f, const std::string& nombre,
                        std::string_view fin);

}  // namespace corvane::dorero

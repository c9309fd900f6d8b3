#pragma once
// dorero: the change of acquisition system of a spherical measurement pair.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tools/common/consola.h"

namespace corvane::dorero {

// What the control file gives, each name held in 72 characters.
struct ControlDorero {
  std::string entrada, salidaCabecera, salidaBinario;
  std::int32_t caso = 0;
};

// Reads the control file; one that is missing or breaks the layout ends the program.
ControlDorero LeeControlDorero(tools::Console& con, const std::string& control);

// Runs the program on its arguments (argument 1: the control file) with the given console;
// returns the exit status.
int PROGRAMA_DORERO(const std::vector<std::string>& args, std::ostream& consola);

}  // namespace corvane::dorero

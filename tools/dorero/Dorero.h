#pragma once
// dorero: the change of acquisition system of a spherical measurement pair.
#include <ostream>
#include <string>
#include <vector>

namespace corvane::dorero {

// Runs the program on its arguments (argument 1: the control file) with the given console;
// returns the exit status.
int PROGRAMA_DORERO(const std::vector<std::string>& args, std::ostream& consola);

}  // namespace corvane::dorero

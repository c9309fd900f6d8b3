#pragma once
// plenvo: the ASCII listing of a measurement (VODREL's layout) back into a measurement file pair.
#include <ostream>
#include <string>
#include <vector>

namespace corvane::plenvo {

// Largest listing the program converts, in each variable.
inline constexpr int kMaxValores = 1601;

// Runs the program on its arguments (argument 1: the control file) with the given console;
// returns the exit status.
int PROGRAMA_PLENVO(const std::vector<std::string>& args, std::ostream& consola);

}  // namespace corvane::plenvo

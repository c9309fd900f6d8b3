#pragma once
// redudo: one envelope-mask request (a .GAI control file) into a mask measurement pair.
#include <ostream>
#include <string>
#include <vector>

namespace corvane::redudo {

// The samples the mask arrays hold.
inline constexpr int kMaxMuestras = 601;

// Runs the program on its arguments (argument 1: the control file) with the given console;
// returns the exit status.
int PROGRAMA_REDUDO(const std::vector<std::string>& args, std::ostream& consola);

}  // namespace corvane::redudo

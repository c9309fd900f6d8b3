#pragma once
// quindal: compact-range field correction of two principal cuts. Started as
// "quindal-voru2 <base>.QUI <base>.QUO"; only the first argument, the control file, is read.
#include <complex>
#include <ostream>
#include <string>
#include <vector>

#include "tools/common/consola.h"

namespace corvane::tools {

// What the control file gives: the input header, the output header and binary.
struct ControlQuindal {
  std::string entrada, cabeceraSalida, binarioSalida;
};

// Reads the control file; one that is missing or breaks the layout ends the program.
ControlQuindal LeeControlQuindal(Console& con, const std::string& control);

// Runs the program on its arguments (without the program name); returns the exit status.
int PROGRAMA_QUINDAL(const std::vector<std::string>& args, std::ostream& console);

// Complex division by Smith's method, as the correction computes its factors.
std::complex<double> DivideSmith(std::complex<double> num, std::complex<double> den);

}  // namespace corvane::tools

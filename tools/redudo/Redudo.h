#pragma once
// redudo: one envelope-mask request (a .GAI control file) into a mask measurement pair.
#include <ostream>
#include <string>
#include <vector>

#include "tools/common/consola.h"

namespace corvane::redudo {

// The samples the mask arrays hold.
inline constexpr int kMaxMuestras = 601;

// What the control file gives, as the mask window writes it.
struct ControlRedudo {
  std::string cabecera;    // A100
  std::string binario;     // A100
  std::string comentario;  // A80
  double inicio = 0.0, fin = 0.0, paso = 0.0;
  std::string nombre;      // A12
  double dl = 0.0;         // read for the ITU masks only
};

// Reads the control file; one that cannot be opened stops with its block, one that breaks the
// layout ends the program with the input error.
ControlRedudo LeeControlRedudo(tools::Console& con, const std::string& nombreControl);

// Runs the program on its arguments (argument 1: the control file) with the given console;
// returns the exit status.
int PROGRAMA_REDUDO(const std::vector<std::string>& args, std::ostream& consola);

}  // namespace corvane::redudo

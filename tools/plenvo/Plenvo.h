#pragma once
// plenvo: the ASCII listing of a measurement (VODREL's layout) back into a measurement file pair.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tools/common/consola.h"
#include "tools/common/medida.h"

namespace corvane::plenvo {

// Largest listing the program converts, in each variable.
inline constexpr int kMaxValores = 1601;

// What the control file gives, each name held in 72 characters.
struct ControlPlenvo {
  std::string ascii, cabecera, binario;
};

// What plenvo takes from a listing: its description and the first block of values.
struct Listado {
  std::int32_t n1 = 0, n2 = 0;
  std::string nombreExterior, nombreInterior;  // 15 characters each
  std::string funcion1, funcion2;              // 15 characters each
  double frecuencia = 0.0;
  std::string tipoValor;                       // "CMPLX" or "MPGH "
  double inicioExterior = 0.0, finExterior = 0.0, inicioInterior = 0.0, finInterior = 0.0;
  tools::Campo campo;
};

// Reads the control file; one that is missing or breaks the layout ends the program.
ControlPlenvo LeeControlPlenvo(tools::Console& con, const std::string& control);

// Reads a listing; a listing that cannot be opened, of another kind, with counts outside 1 to
// 1601 or cut short ends the program before anything is written.
Listado LeeListado(tools::Console& con, const std::string& ascii);

// Runs the program on its arguments (argument 1: the control file) with the given console;
// returns the exit status.
int PROGRAMA_PLENVO(const std::vector<std::string>& args, std::ostream& consola);

}  // namespace corvane::plenvo

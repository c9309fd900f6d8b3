#pragma once
// Re-gridding of a spherical measurement for a change of acquisition system: the three cases of
// dorero, their grid checks and the final checks of the output phi range.
#include <string>

#include "tools/common/medida.h"

namespace corvane::dorero {

// Largest grid the program takes, in theta and in phi, input and output alike.
inline constexpr int kMaxMuestras = 1601;

// A spherical field: E(t, p, 1) is E_TH and E(t, p, 2) E_PH at theta row t and phi column p,
// all from 1, in the tools' field array sized to the grid.
using CampoEsferico = tools::Campo;

// Grid of a measurement as its header gives it: theta is the outer variable, phi the inner one.
struct Malla {
  double theta1 = 0.0;
  double thetaN = 0.0;
  int n1 = 0;
  double phi1 = 0.0;
  double phiN = 0.0;
  int n2 = 0;
};

struct ResultadoCambio {
  bool correcto = false;
  std::string error;  // the console line of a refused run, "# ERROR: ..."
  Malla malla;        // output grid
  CampoEsferico campo;
};

// Re-grids the input by the case (1, 2 or 3; any other moves nothing) and runs the final checks.
// A refused run carries its message and no field.
ResultadoCambio CambiaSistema(int caso, const Malla& entrada, const CampoEsferico& in);

}  // namespace corvane::dorero

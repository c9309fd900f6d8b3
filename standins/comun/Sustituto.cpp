#include "standins/comun/Sustituto.h"

namespace corvane::standins {

void Presenta(tools::Console& con, const std::string& nombre, const std::string& cometido) {
  con.Free({nombre + " - PROGRAMA SUSTITUTO: " + cometido});
}

void Falla(tools::Console& con, std::initializer_list<std::string> lineas) {
  for (const std::string& l : lineas) con.Free({l});
  con.Stop(tools::kNoSeGenera, tools::kExitStopped);
}

}  // namespace corvane::standins

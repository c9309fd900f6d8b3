// One processing stand-in, chosen when it is built (CORVANE_SUSTITUTO names its command word).
#include <iostream>
#include <string>
#include <vector>

#include "standins/comun/SustitutoProcesado.h"
#include "standins/procesado/Procesado.h"
#include "tools/common/ficheros.h"

int main(int argc, char** argv) {
  namespace s = corvane::standins;
  corvane::tools::InitToolDrives(argv[0]);
  // The macro fixes, at build time, which command word this binary answers to.
  const std::string programa = CORVANE_SUSTITUTO;
  s::EsperaSolicitada(argv[0], programa);
  // args keeps argv[0], so args[1] is the first real argument. This is why RAVUN expects exactly
  // two entries.
  const std::vector<std::string> args(argv, argv + argc);
  if (programa == "QUINDAL") return s::PROGRAMA_QUINDAL(args, std::cout);
  if (programa == "RAVUN") return s::PROGRAMA_RAVUN(args, std::cout);
  if (programa == "LISOT") return s::PROGRAMA_LISOT(args, std::cout);
  if (programa == "BENTRA") return s::PROGRAMA_BENTRA(args, std::cout);
  // Any other command word goes to the TRAMUL/MOLTEP handler, which is given the word itself.
  return s::PROGRAMA_TRAMUL_MOLTEP(programa, args, std::cout);
}

// RESULTA <definition .RDR>
#include <iostream>

#include "standins/comun/SustitutoProcesado.h"
#include "standins/resulta/Resulta.h"
#include "tools/common/ficheros.h"

int main(int argc, char** argv) {
  corvane::tools::InitToolDrives(argv[0]);
  // A test that presses STOP while it runs asks it to take its time (RESULTA.ESPERA beside it).
  corvane::standins::EsperaSolicitada(argv[0], "RESULTA");
  return corvane::resulta::PROGRAMA_RESULTA(std::vector<std::string>(argv, argv + argc), std::cout);
}

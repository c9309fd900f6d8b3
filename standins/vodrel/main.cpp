// VODREL <header> <listing> 1
#include <iostream>

#include "standins/comun/SustitutoProcesado.h"
#include "standins/vodrel/Vodrel.h"
#include "tools/common/ficheros.h"

int main(int argc, char** argv) {
  corvane::tools::InitToolDrives(argv[0]);
  // A test that presses STOP while it runs asks it to take its time (VODREL.ESPERA beside it).
  corvane::standins::EsperaSolicitada(argv[0], "VODREL");
  return corvane::vodrel::PROGRAMA_VODREL(std::vector<std::string>(argv, argv + argc), std::cout);
}

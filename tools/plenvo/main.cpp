// PLENVO <folder>\plenvo.txt
#include <iostream>

#include "tools/common/ficheros.h"
#include "tools/plenvo/Plenvo.h"

int main(int argc, char** argv) {
  corvane::tools::InitToolDrives(argv[0]);
  // Passes every argument, program name included, because PROGRAMA_PLENVO reads the control file
  // as argument 1.
  return corvane::plenvo::PROGRAMA_PLENVO(std::vector<std::string>(argv, argv + argc), std::cout);
}

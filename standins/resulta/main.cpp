// RESULTA <definition .RDR>
#include <iostream>

#include "standins/resulta/Resulta.h"
#include "tools/common/ficheros.h"

int main(int argc, char** argv) {
  corvane::tools::InitToolDrives(argv[0]);
  return corvane::resulta::PROGRAMA_RESULTA(std::vector<std::string>(argv, argv + argc), std::cout);
}

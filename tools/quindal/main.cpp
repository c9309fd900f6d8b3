// quindal-voru2 <base>.QUI <base>.QUO
#include <iostream>
#include <string>
#include <vector>

#include "tools/common/ficheros.h"
#include "tools/quindal/quindal.h"

int main(int argc, char** argv) {
  corvane::tools::InitToolDrives(argv[0]);
  // Drops the program name, so args[0] is the control file; any second argument is passed on but
  // never read.
  std::vector<std::string> args(argv + 1, argv + argc);
  return corvane::tools::PROGRAMA_QUINDAL(args, std::cout);
}

// REDUDO <control file>.GAI
#include <iostream>

#include "tools/common/ficheros.h"
#include "tools/redudo/Redudo.h"

int main(int argc, char** argv) {
  // Drive setup takes the program's own path and runs before any file is opened.
  corvane::tools::InitToolDrives(argv[0]);
  // All arguments pass on with the program name first, so argument 1 is the control file.
  return corvane::redudo::PROGRAMA_REDUDO(std::vector<std::string>(argv, argv + argc), std::cout);
}

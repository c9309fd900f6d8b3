// CHANGE C:\FichDorero.txt
#include <iostream>

#include "tools/common/ficheros.h"
#include "tools/dorero/Dorero.h"

int main(int argc, char** argv) {
  // The program's own path goes to InitToolDrives before the run begins.
  corvane::tools::InitToolDrives(argv[0]);
  return corvane::dorero::PROGRAMA_DORERO(std::vector<std::string>(argv, argv + argc), std::cout);
}

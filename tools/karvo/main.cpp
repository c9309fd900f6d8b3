// karvo: Fresnel-zone to far-field conversion of two principal cuts, started by corvane from
// its tools folder with the control file karvo.DAT beside it.
#include <iostream>

#include "tools/common/consola.h"
#include "tools/common/ficheros.h"
#include "tools/karvo/programa_karvo.h"

int main(int /*argc*/, char** argv) {
  corvane::tools::InitToolDrives(argv[0]);
  return corvane::tools::RunTool(std::cout, corvane::karvo::PROGRAMA_KARVO);
}

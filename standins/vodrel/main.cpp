// VODREL <header> <listing> 1
#include <iostream>

#include "standins/vodrel/Vodrel.h"
#include "tools/common/ficheros.h"

int main(int argc, char** argv) {
  corvane::tools::InitToolDrives(argv[0]);
  return corvane::vodrel::PROGRAMA_VODREL(std::vector<std::string>(argv, argv + argc), std::cout);
}

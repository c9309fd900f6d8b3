// plenvo's reader of the converter's ASCII listing.
#include <sstream>

#include "tests/fuzz/arena.h"
#include "tools/common/consola.h"
#include "tools/plenvo/Plenvo.h"

// Writes the whole input, empty included, as the arena's MED/X.ASC and has plenvo read it as
// C:\MED\X.ASC, inside a tool run whose console output is kept in a string stream.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvane;
  static const fuzz::Arena arena;
  arena.Write("MED/X.ASC", fuzz::Bytes(data, size));
  std::ostringstream consola;
  tools::RunTool(consola, [&](tools::Console& con) { plenvo::LeeListado(con, "C:\\MED\\X.ASC"); });
  return 0;
}

// The measurement pair reader of the tools: a header, and after a line "#BINARIO#" the bytes of
// the binary it names (C:\MED\X.BIN in the seeds). An odd input size reads with karvo's limits,
// an even one with dorero's.
#include <sstream>

#include "tests/fuzz/arena.h"
#include "tools/common/consola.h"
#include "tools/common/medida.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvane;
  static const fuzz::Arena arena;
  const std::string_view input = fuzz::Bytes(data, size);
  constexpr std::string_view kSeparador = "#BINARIO#\n";
  const std::size_t corte = input.find(kSeparador);
  arena.Write("MED/X.CAB", input.substr(0, corte));
  arena.Write("MED/X.BIN", corte == std::string_view::npos ? std::string_view() : input.substr(corte + kSeparador.size()));
  const tools::LimitesLectura limites = size % 2 == 1 ? tools::LimitesLectura{} : tools::LimitesLectura{1601, 1601, 1, false};
  std::ostringstream consola;
  tools::RunTool(consola, [&](tools::Console& con) { tools::LEE_CABECERA(con, "C:\\MED\\X.CAB", limites); });
  return 0;
}

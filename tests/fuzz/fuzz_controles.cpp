// The control-file readers of the five tools. The first byte picks the tool (k karvo, q quindal,
// d dorero, p plenvo, r redudo; any other byte by its value), the rest is the control file.
#include <sstream>

#include "tests/fuzz/arena.h"
#include "tools/common/consola.h"
#include "tools/dorero/Dorero.h"
#include "tools/karvo/programa_karvo.h"
#include "tools/plenvo/Plenvo.h"
#include "tools/quindal/quindal.h"
#include "tools/redudo/Redudo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvane;
  static const fuzz::Arena arena;
  if (size == 0) return 0;
  const std::string_view control = fuzz::Bytes(data + 1, size - 1);
  static constexpr char kHerramientas[] = {'k', 'q', 'd', 'p', 'r'};
  char herramienta = static_cast<char>(data[0]);
  if (std::string_view("kqdpr").find(herramienta) == std::string_view::npos) herramienta = kHerramientas[data[0] % 5];
  arena.Write(herramienta == 'k' ? "karvo.DAT" : "CONTROL.TXT", control);
  std::ostringstream consola;
  tools::RunTool(consola, [&](tools::Console& con) {
    switch (herramienta) {
      case 'k': karvo::LeeControlKarvo(con); break;
      case 'q': tools::LeeControlQuindal(con, "C:\\CONTROL.TXT"); break;
      case 'd': dorero::LeeControlDorero(con, "C:\\CONTROL.TXT"); break;
      case 'p': plenvo::LeeControlPlenvo(con, "C:\\CONTROL.TXT"); break;
      default: redudo::LeeControlRedudo(con, "C:\\CONTROL.TXT"); break;
    }
  });
  return 0;
}

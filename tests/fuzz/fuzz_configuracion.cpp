// corvane's readers of its configuration files. The first byte picks the file (E equipment,
// D folders, L limits, C controllers; any other byte by its value), the rest is its content.
// Every message box is answered with its first button and watched as the window harnesses watch
// theirs (anfitrion.h).
#include "config/ProcContr.h"
#include "config/ProcDirector.h"
#include "config/ProcEquipos.h"
#include "config/ProcLimites.h"
#include "platform/forms/msgbox.h"
#include "tests/fuzz/anfitrion.h"
#include "tests/fuzz/arena.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvane;
  static const fuzz::Arena arena;
  static int cajas = 0;
  static const bool manejador = [] {
    forms::SetMessageBoxHandler([](const forms::MessageBoxRequest& r) {
      fuzz::RevisaCaja(r, ++cajas);
      switch (r.Buttons()) {
        case forms::vbOKCancel: case forms::vbOKOnly: return int{forms::vbOK};
        case forms::vbAbortRetryIgnore: return int{forms::vbAbort};
        case forms::vbRetryCancel: return int{forms::vbRetry};
        default: return int{forms::vbYes};
      }
    });
    return true;
  }();
  (void)manejador;
  cajas = 0;
  if (size == 0) return 0;
  static constexpr char kFicheros[] = {'E', 'D', 'L', 'C'};
  char fichero = static_cast<char>(data[0]);
  if (std::string_view("EDLC").find(fichero) == std::string_view::npos) fichero = kFicheros[data[0] % 4];
  fuzz::Escritos().clear();
  arena.Write("CONFIG.TXT", fuzz::Bytes(data + 1, size - 1));
  switch (fichero) {
    case 'E': LeeFicheroEquipos("C:\\CONFIG.TXT"); break;
    case 'D': LeeFicheroDirector("C:\\CONFIG.TXT"); break;
    case 'L': LeeFicheroLimites("C:\\CONFIG.TXT"); break;
    default: LeeFicheroControladores("C:\\CONFIG.TXT"); break;
  }
  return 0;
}

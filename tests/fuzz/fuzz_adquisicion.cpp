// The acquisition definition (.MED) through its two readers. The first byte picks the reader
// ('L' Load, 'R' the run; any other byte by its value), the rest is the file.
//  L: as the main window's Load opens a definition: the parser, then the definition window opened
//     on the file, the operator pressing OK (every field check, and the save when a value
//     changed) and then CANCEL if the window is still open.
//  R: as RUN ACQUISITION starts: the installation file names the template's configuration and the
//     definition, and the run's chain reads them, checks the definition and sizes the sample
//     store.
#include "acqdef/ProcVesk.h"
#include "acqdef/frmVESK.h"
#include "acquisition/VeskConfiguracion.h"
#include "acquisition/VeskVariablesCom.h"
#include "platform/text/vbtext.h"
#include "tests/fuzz/anfitrion.h"
#include "tests/fuzz/arena.h"
#include "tests/fuzz/rango.h"

namespace {

void Carga() {
  using namespace corvane;
  if (!AnalizaFicheroAdquisicion(fuzz::kDefinicion)) return;
  FicheroProcesoAnterior = FicheroProcesoActual;
  FicheroProcesoActual = fuzz::kDefinicion;
  CargandoDefinicion = -1;
  forms::The<frmVESK>().Show(forms::vbModal);
}

void Corrida(const corvane::fuzz::Rango& rango) {
  rango.EscribeInstalacion();
  RecuperandoAdquisicion = false;
  CargaConfiguracionAdquisicion();
  MuestrasAdquisicion.Libera();
  TerminaAdquisicion();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvane;
  static const fuzz::Arena arena;
  static fuzz::Rango rango;
  if (size == 0) return 0;
  const char lector = data[0] == 'L' || data[0] == 'R' ? static_cast<char>(data[0]) : (data[0] % 2 ? 'L' : 'R');
  fuzz::Anfitrion host;
  host.Guion("frmVESK", [](forms::Form& f) {
    auto& v = static_cast<frmVESK&>(f);
    fuzz::AceptaOCancela(v, v.cmdAceptar, v.cmdCancelar);
  });
  rango.Restaura();
  arena.Write("CLIENTES/CLI/PRO/ANT/AB.MED", fuzz::Bytes(data + 1, size - 1));
  if (lector == 'L') Carga();
  else Corrida(rango);
  return 0;
}

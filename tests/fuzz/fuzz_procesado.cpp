// The processing definition (.PDD) as the main window's Load opens it: the processing window reads
// the file, then the acquisition definition it names and that one's frequency list, checks what it
// holds, and the operator presses OK (and CANCEL if the window is still open). The input is the
// .PDD, and after a line "#MED#" the acquisition definition C:\CLIENTES\CLI\PRO\ANT\AB.MED that
// the seeds name; without that line the named file is missing.
#include "processing/ProcProcesado.h"
#include "processing/frmProcesado.h"
#include "tests/fuzz/anfitrion.h"
#include "tests/fuzz/arena.h"
#include "tests/fuzz/rango.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvane;
  static const fuzz::Arena arena;
  static fuzz::Rango rango;
  fuzz::Anfitrion host;
  host.Guion("frmProcesado", [](forms::Form& f) {
    auto& v = static_cast<frmProcesado&>(f);
    fuzz::AceptaOCancela(v, v.cmdAceptar, v.cmdCancelar);
  });
  rango.Restaura();
  DatosProcesado = {};
  DatosLisot = {};
  DatosBentra = {};
  const auto [pdd, med] = fuzz::DosFicheros(fuzz::Bytes(data, size), "#MED#\n");
  arena.Write("CLIENTES/CLI/PRO/ANT/AB.PDD", pdd);
  if (med) arena.Write("CLIENTES/CLI/PRO/ANT/AB.MED", *med);
  FicheroProcesoActual = "C:\\CLIENTES\\CLI\\PRO\\ANT\\AB.PDD";
  CargandoDefinicion = -1;
  MuestraProcesado(nullptr);
  return 0;
}

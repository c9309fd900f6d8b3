// The representation definition (.RDR) as the main window's Load opens it: the representation
// window reads the file, analyses the header of the first measurement it lists, checks the stored
// settings, and the operator presses OK (and CANCEL if the window is still open). The input is the
// .RDR, and after a line "#CABECERA#" the measurement header C:\CLIENTES\CLI\PRO\ANT\AB_12000.RNF
// that the seeds list first; without that line the listed file is missing.
#include "results/ProcResultados.h"
#include "results/frmResultados.h"
#include "tests/fuzz/anfitrion.h"
#include "tests/fuzz/arena.h"
#include "tests/fuzz/rango.h"
#include "tests/support/representacion_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvane;
  static const fuzz::Arena arena;
  static fuzz::Rango rango;
  fuzz::Anfitrion host;
  host.Guion("frmResultados", [](forms::Form& f) {
    auto& v = static_cast<corvane::results::frmResultados&>(f);
    fuzz::AceptaOCancela(v, v.cmdAceptar, v.cmdCancelar);
  });
  rango.Restaura();
  // What the reader leaves as it finds it starts empty, as in a program that has just started.
  test::LimpiaRepresentacion();
  corvane::results::ArgumentoCortes.clear();
  const auto [rdr, cabecera] = fuzz::DosFicheros(fuzz::Bytes(data, size), "#CABECERA#\n");
  arena.Write("CLIENTES/CLI/PRO/ANT/AB.RDR", rdr);
  if (cabecera) arena.Write("CLIENTES/CLI/PRO/ANT/AB_12000.RNF", *cabecera);
  FicheroProcesoActual = "C:\\CLIENTES\\CLI\\PRO\\ANT\\AB.RDR";
  CargandoDefinicion = -1;
  forms::UnloadForm<corvane::results::frmResultados>();
  forms::The<corvane::results::frmResultados>().Show(forms::vbModal);
  return 0;
}

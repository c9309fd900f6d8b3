// The readers of a measurement pair's header: the tools' reader (LEE_CABECERA), on a header and,
// after a line "#BINARIO#", the bytes of the binary it names (C:\MED\X.BIN in the seeds) (an odd
// input size reads with karvo's limits, an even one with dorero's); and corvane's one reader of a
// header (LeeCabeceraMedida), through the representation's header analysis and the check of a
// pair a tool wrote, on the headless host that judges every box they show.
#include <sstream>

#include "results/ProcResultados.h"
#include "config/CabeceraMedida.h"
#include "shell/ProcUtilidades.h"
#include "tests/fuzz/anfitrion.h"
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

  // corvane's reader: a header it takes holds a geometry and six numbers; one it refuses changes
  // nothing and says why in one bounded box.
  fuzz::Anfitrion host;
  corvane::results::TipoActual = "ANTES";
  corvane::results::DatosInterpolacion = {};
  const bool tomada = corvane::results::AnalizaCabeceraMedida("C:\\MED\\X.CAB");
  if (host.Cajas() > 1) {
    std::fprintf(stderr, "FINDING: %d boxes for one header\n", host.Cajas());
    std::abort();
  }
  if (tomada) {
    const corvane::results::Rango& theta = corvane::results::DatosInterpolacion.arg3.medida;
    const corvane::results::Rango& phi = corvane::results::DatosInterpolacion.arg4.medida;
    const text::Numero* rangos[6] = {&theta.inicio, &theta.fin, &theta.paso, &phi.inicio, &phi.fin, &phi.paso};
    for (std::size_t e = 0; e < 6; ++e)
      if (!rangos[e]->Presente() || text::ParseDecimal(rangos[e]->texto) != rangos[e]->valor) {
        std::fprintf(stderr, "FINDING: element %zu of a header taken is \"%s\"\n", e, rangos[e]->texto.c_str());
        std::abort();
      }
  } else if (corvane::results::TipoActual != "ANTES" && host.Cajas() == 0) {
    std::fprintf(stderr, "FINDING: a header refused without a box changed the geometry\n");
    std::abort();
  }
  const std::string falta = shell::FaltaEnPareja("C:\\MED\\X.CAB", "C:\\MED\\X.BIN");
  if (const std::string falla = fuzz::FallaAnteEntrada(falta); !falla.empty()) {
    std::fprintf(stderr, "FINDING: %s; the pair's check says \"%.300s\"\n", falla.c_str(), falta.c_str());
    std::abort();
  }
  return 0;
}

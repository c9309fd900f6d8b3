// The header corrector as the operator uses it: its window on the folder C:\MED, the header and
// binary extensions as the window offers them (CAB, BIN), "Correct header", and the box that
// reports. The input is up to four headers C:\MED\X1.CAB .. X4.CAB, separated by lines
// "#CABECERA#". A header without any "ORGANIZATION" text has nothing to correct: finding it
// changed stops the fuzzer.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/paths/files.h"
#include "platform/text/vbtext.h"
#include "shell/frmcorrector.h"
#include "tests/fuzz/anfitrion.h"
#include "tests/fuzz/arena.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvane;
  static const fuzz::Arena arena;
  fuzz::Anfitrion host;
  host.Guion("frmcorrector", [](forms::Form& f) {
    auto& v = static_cast<corvane::shell::frmcorrector&>(f);
    forms::Operator::OpenFolder(v.Dir1, "C:\\MED");
    forms::Operator::Click(v.Command1);
    if (v.IsLoaded()) forms::Operator::Click(v.Command2);
  });
  arena.Vacia("MED");
  std::vector<std::string> cabeceras;
  std::string_view resto = fuzz::Bytes(data, size);
  for (int n = 1; n <= 4; ++n) {
    const auto [cabecera, siguiente] = fuzz::DosFicheros(resto, "#CABECERA#\n");
    cabeceras.emplace_back(cabecera);
    arena.Write("MED/X" + std::to_string(n) + ".CAB", cabecera);
    if (!siguiente) break;
    resto = *siguiente;
  }
  forms::The<corvane::shell::frmcorrector>().Show(forms::vbModal);
  for (std::size_t n = 0; n < cabeceras.size(); ++n) {
    if (text::UCase(cabeceras[n]).find("ORGANIZATION") != std::string::npos) continue;
    const std::string ruta = "C:\\MED\\X" + std::to_string(n + 1) + ".CAB";
    if (paths::ReadAll(ruta) != cabeceras[n]) {
      std::fprintf(stderr, "FINDING: %s has no ORGANIZATION OF line and was changed\n", ruta.c_str());
      std::abort();
    }
  }
  return 0;
}

// The probe calibration's result (Fich_res.PRB) and the probe files (.PRB), read by their readers.
// The first byte picks the reader: even, the calibration program's result with (byte / 2) % 25 + 1
// pairs of coefficient lines asked for; odd, a probe file read for the mode coefficients (bit 1
// clear: TRAMUL and MOLTEP) or for the ratios Qx and Qy (bit 1 set: RAVUN and LISOT). The rest is
// the file. A finding stops the fuzzer: a refusal longer than a box may hold (three quotes of 203
// characters and 400 of the reader's words), or a file taken whose values are not what the tools
// are then given: Qx and every coefficient a complex value (re,im), every value of a probe file's
// first line a complex value or a number, as many as its use needs.
#include <cstdio>
#include <cstdlib>

#include "acquisition/VeskSonda.h"
#include "platform/text/vbtext.h"
#include "tests/fuzz/arena.h"

namespace {

void Hallazgo(const char* que, const std::string& detalle) {
  std::fprintf(stderr, "%s: %s\n", que, detalle.substr(0, 300).c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvane;
  static const fuzz::Arena arena;
  if (size == 0) return 0;
  const std::string_view fichero = fuzz::Bytes(data + 1, size - 1);
  const std::string ruta = "C:\\MED\\X.PRB";
  arena.Write("MED/X.PRB", fichero);
  constexpr std::size_t kCajaMaxima = 3 * 203 + 400;
  if (data[0] % 2 == 0) {
    const int cuenta = (data[0] / 2) % 25 + 1;
    std::string primero, segundo;
    std::vector<std::string> lista;
    const std::string fallo = LeeResultadosSonda(ruta, cuenta, primero, segundo, lista);
    if (fallo.size() > kCajaMaxima) Hallazgo("a refusal beyond a box", fallo);
    if (!fallo.empty()) return 0;
    const std::string qx = text::Trim(primero) + "," + text::Trim(segundo);
    if (!LeeComplejo(qx)) Hallazgo("a Qx taken that is no complex value", qx);
    if (lista.size() != static_cast<std::size_t>(2 * cuenta) + 1) Hallazgo("a count of coefficients not asked for", qx);
    for (std::size_t k = 1; k < lista.size(); ++k)
      if (!LeeComplejo(lista[k])) Hallazgo("a coefficient taken that is no complex value", lista[k]);
    if (!LeeComplejo(NiegaComplejo(qx))) Hallazgo("a Qy that is no complex value", NiegaComplejo(qx));
    return 0;
  }
  const UsoSonda uso = (data[0] & 2) == 0 ? UsoSonda::Coeficientes : UsoSonda::Relaciones;
  FicheroSondaLeido leido;
  const std::string fallo = LeeFicheroSonda(ruta, uso, leido);
  if (fallo.size() > kCajaMaxima) Hallazgo("a refusal beyond a box", fallo);
  if (!fallo.empty()) return 0;
  if (leido.valores.empty() || leido.valores.size() > 3) Hallazgo("a first line taken with no value or too many", "");
  if (uso == UsoSonda::Relaciones && leido.valores.size() < 2) Hallazgo("ratios taken without Qy", leido.valores[0]);
  if (uso == UsoSonda::Coeficientes && leido.coeficientes.empty()) Hallazgo("a spherical probe without coefficients", "");
  for (const std::string& v : leido.valores)
    if (!LeeComplejo(v) && !text::ParseReplyNumber(v)) Hallazgo("a value taken that is no number", v);
  for (const std::string& c : leido.coeficientes)
    if (!LeeComplejo(c)) Hallazgo("a coefficient taken that is no complex value", c);
  return 0;
}

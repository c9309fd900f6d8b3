// The ORBIT and JAR controllers' replies during a whole acquisition (tests/fuzz/corrida.h): the
// simulated range runs a small far-field measurement and the input spoils what the controller at
// address 4 answers (reads and serial polls). The first byte picks the controller (bit 0: ORBIT,
// JAR), the analyzer (bits 1 and 2: 8510, 8530, ZVA, PNA) and the frequency mode (bit 3:
// multifrequency); the rest is the script.
#include "tests/fuzz/corrida.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvane;
  static const fuzz::Arena arena;
  static fuzz::Rango rango;
  if (size == 0) return 0;
  fuzz::Montaje m = fuzz::kAnalizadores[(data[0] >> 1) % 4];
  m.posicionador = (data[0] & 1) != 0 ? "JAR" : "ORBIT";
  m.multifrecuencia = (data[0] & 8) != 0;
  fuzz::Corrida(rango, m, fuzz::Bytes(data + 1, size - 1), false, fuzz::kDireccionControlador);
  return 0;
}

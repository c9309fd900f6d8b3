// The LENZE drives' replies during a whole acquisition (tests/fuzz/corrida.h): the simulated range
// runs a small far-field measurement on its six drives and the input spoils the frames the program
// reads from the CAN adapter and the adapter's status. The first byte picks the analyzer (modulo 4:
// 8510, 8530, ZVA, PNA) and the frequency mode (bit 2: multifrequency); the rest is the script.
#include "tests/fuzz/corrida.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvane;
  static const fuzz::Arena arena;
  static fuzz::Rango rango;
  if (size == 0) return 0;
  fuzz::Montaje m = fuzz::kAnalizadores[data[0] % 4];
  m.multifrecuencia = (data[0] & 4) != 0;
  fuzz::Corrida(rango, m, fuzz::Bytes(data + 1, size - 1), true, -1);
  return 0;
}

// The analyzer's replies during a whole acquisition (tests/fuzz/corrida.h): the simulated range
// runs a small far-field measurement and the input spoils what the analyzer at address 16 answers
// (reads and serial polls). The first byte picks the analyzer (modulo 4: 8510, 8530, ZVA, PNA),
// the frequency mode (bit 2: multifrequency) and the positioner (bits 3 and 4, modulo 3: LENZE
// drives, ORBIT, JAR); the rest is the script.
#include "tests/fuzz/corrida.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvane;
  static const fuzz::Arena arena;
  static fuzz::Rango rango;
  if (size == 0) return 0;
  static const char* const kPosicionadores[] = {"LENZE", "ORBIT", "JAR"};
  fuzz::Montaje m = fuzz::kAnalizadores[data[0] % 4];
  m.multifrecuencia = (data[0] & 4) != 0;
  m.posicionador = kPosicionadores[(data[0] >> 3) % 3];
  fuzz::Corrida(rango, m, fuzz::Bytes(data + 1, size - 1), false, fuzz::kDireccionAnalizador);
  return 0;
}

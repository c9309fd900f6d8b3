#pragma once
// The pairs of the template's probe calibration (BARR_THETA ELEV 0 to 90 by 1, BARR_PHI POL 0 to
// 270 by 90) as the simulated antenna gives them. Its two principal cuts sweep ELEV with POL, the
// phi axis, at 0 and then at 90, every other axis at its rest point (0). Each probe folder's pair
// holds them combined about the middle point h of the 91: for each cut and t = 1..h, the columns
// of phi 0, 90, 180 and 270 take point h + t - 1 (0 and 90) or h - t + 1 (180 and 270), weighted
// 1, 0, -1, 0 in the first cut and 0, -1, 0, 1 in the second; every value then divided by the
// largest magnitude.
#include <algorithm>
#include <bit>
#include <complex>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/antenna.h"

namespace corvane::test {

// The binary of the pair at `gigahertz`: little-endian doubles, real then imaginary.
inline std::string BinarioCalibracionPlantilla(double gigahertz) {
  const sim::ApertureAntenna antena;
  const int puntos = 91, h = (puntos + 1) / 2;
  auto corte = [&](int c, int k) {
    sim::SlotPositions p{};
    p[sim::ELEV] = k - 1;
    p[sim::POL] = c == 1 ? 0 : 90;
    return antena.Sample(p, gigahertz);
  };
  static constexpr int kPeso[2][4] = {{1, 0, -1, 0}, {0, -1, 0, 1}};
  std::vector<std::complex<double>> valores;
  double maximo = 0;
  for (int c = 1; c <= 2; ++c)
    for (int t = 1; t <= h; ++t)
      for (int columna = 0; columna < 4; ++columna) {
        const std::complex<double> v = corte(c, columna < 2 ? h + t - 1 : h - t + 1) * static_cast<double>(kPeso[c - 1][columna]);
        maximo = std::max(maximo, std::abs(v));
        valores.push_back(v);
      }
  std::string datos;
  auto pon = [&](double v) {
    const std::uint64_t b = std::bit_cast<std::uint64_t>(v);
    for (int k = 0; k < 8; ++k) datos.push_back(static_cast<char>((b >> (8 * k)) & 0xFF));
  };
  for (const std::complex<double>& v : valores) {
    pon(v.real() / maximo);
    pon(v.imag() / maximo);
  }
  return datos;
}

}  // namespace corvane::test

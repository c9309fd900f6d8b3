// The conversion's own bookkeeping, seen where its result is known without it: at a distance
// far beyond the far-field distance the Fresnel weights reduce to the n = 0 term and the
// conversion must hand back the measured cuts, each in its slot, normalised; beams peaked off
// axis in one or both planes give the direction of the maximum that geometry gives.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <sstream>

#include "tools/karvo/fresnel_a_lejano.h"

namespace corvane::karvo {
namespace {

constexpr double kLejos = 1.0e9;  // cm: the quadratic phase vanishes

struct Haz {
  double pico_grados = 0.0;  // where the cut peaks
  double ancho_grados = 8.0;
};

// A smooth beam shape with its own phase slope, so that any mix-up of samples shows.
Complejo Forma(const Haz& h, double theta_grados) {
  const double d = (theta_grados - h.pico_grados) / h.ancho_grados;
  return std::polar(std::exp(-d * d), 0.01 * theta_grados);
}

struct Resultado {
  std::unique_ptr<CampoCortes> entrada = std::make_unique<CampoCortes>();
  std::unique_ptr<CampoCortes> salida = std::make_unique<CampoCortes>();
  ParametrosCortes p{};
  double angulos[4]{};
  std::string consola;
};

// Cuts from -60 to 60 degrees in steps of 0.5 of a separable beam h0(theta) in the phi = 0
// plane and h90(theta) in the phi = 90 plane, x-polarised with a y part 20 dB down. Both cuts
// meet at theta 0, where they see the same field: E_TH(phi 0) = Ex, E_PH(phi 0) = Ey,
// E_TH(phi 90) = Ey, E_PH(phi 90) = -Ex.
Resultado Convierte(const Haz& h0, const Haz& h90, double r0 = kLejos) {
  Resultado r;
  const int n1 = 241;
  const Complejo ex = std::polar(2.0, 0.3);
  const Complejo ey = std::polar(0.2, -1.0);
  for (int i = 1; i <= n1; ++i) {
    const double t = -60.0 + (i - 1) * 0.5;
    const Complejo corte0 = Forma(h0, t) * Forma(h90, 0.0);
    const Complejo corte90 = Forma(h0, 0.0) * Forma(h90, t);
    (*r.entrada)(i, 1, 1) = ex * corte0;
    (*r.entrada)(i, 1, 2) = ey * corte0;
    (*r.entrada)(i, 2, 1) = ey * corte90;
    (*r.entrada)(i, 2, 2) = -ex * corte90;
  }
  double phi1 = 0.0, phi2 = 90.0, th1 = -60.0, th2 = 60.0;
  std::ostringstream consola;
  FRESNEL_A_LEJANO(*r.entrada, 10.0, -20.0, r0, 30.0, 30.0, phi1, phi2, th1, th2, 2, n1, 10.0,
                   *r.salida, r.p, consola);
  r.angulos[0] = phi1;
  r.angulos[1] = phi2;
  r.angulos[2] = th1;
  r.angulos[3] = th2;
  r.consola = consola.str();
  return r;
}

TEST(FresnelALejano, AtFarDistanceGivesBackTheMeasuredCutsInTheirSlots) {
  const Resultado r = Convierte({0.0, 8.0}, {0.0, 5.0});
  // Phi 0 cut keeps its order; the phi 90 cut carries the measured E_PH first. Each cut comes
  // back normalised to the peak of its first component (|Ex| = 2 here).
  for (int i = 2; i <= 240; ++i) {
    const auto& e = *r.entrada;
    const auto& f = *r.salida;
    EXPECT_NEAR(std::abs(f(i, 1, 1)), std::abs(e(i, 1, 1)) / 2.0, 2e-5) << i;
    EXPECT_NEAR(std::abs(f(i, 1, 2)), std::abs(e(i, 1, 2)) / 2.0, 2e-5) << i;
    EXPECT_NEAR(std::abs(f(i, 2, 1)), std::abs(e(i, 2, 2)) / 2.0, 2e-5) << i;
    EXPECT_NEAR(std::abs(f(i, 2, 2)), std::abs(e(i, 2, 1)) / 2.0, 2e-5) << i;
  }
  // No Fresnel correction on axis.
  EXPECT_NEAR(r.p[11], 0.0, 1e-3);
  EXPECT_NEAR(r.p[12], 0.0, 1e-3);
  // Beamwidths: Gaussian amplitude at 1/sqrt(2): 2 w sqrt(ln 2 / 2).
  EXPECT_NEAR(r.p[5], 2.0 * 8.0 * std::sqrt(std::log(2.0) / 2.0), 0.02);
  EXPECT_NEAR(r.p[6], 2.0 * 5.0 * std::sqrt(std::log(2.0) / 2.0), 0.02);
  // The limits stay in radians, with the program's PI.
  EXPECT_DOUBLE_EQ(r.angulos[1], 90.0 * kPi / 180.0);
  EXPECT_DOUBLE_EQ(r.angulos[2], -60.0 * kPi / 180.0);
  EXPECT_TRUE(r.consola.empty());
}

struct CasoDireccion {
  double squint, tilt;  // degrees: peaks of the phi = 0 and phi = 90 cuts
};

class Direccion : public ::testing::TestWithParam<CasoDireccion> {};

TEST_P(Direccion, OfTheMaximumFollowsTheCutPeaks) {
  using std::numbers::pi;
  const auto [squint, tilt] = GetParam();
  const Resultado r = Convierte({squint, 8.0}, {tilt, 6.0});
  EXPECT_NEAR(r.p[8], squint, 0.01);
  EXPECT_NEAR(r.p[7], tilt, 0.01);
  const double u = std::sin(squint * pi / 180.0), v = std::sin(tilt * pi / 180.0);
  EXPECT_NEAR(r.p[9], std::atan2(v, u) * 180.0 / pi, 0.2);
  EXPECT_NEAR(r.p[10], std::asin(std::hypot(u, v)) * 180.0 / pi, 0.02);
}

INSTANTIATE_TEST_SUITE_P(Tabla, Direccion,
                         ::testing::Values(CasoDireccion{0.0, 7.0},    // phi 90, theta 7
                                           CasoDireccion{7.0, 0.0},    // phi 0, theta 7
                                           CasoDireccion{5.0, 5.0},    // phi 45
                                           CasoDireccion{-6.0, 2.5},   // beyond 90 in phi
                                           CasoDireccion{3.0, -9.0}));

TEST(FresnelALejano, CutPairThatCannotBeConvertedIsNamed) {
  struct Caso {
    int n1;
    double inicio, fin;
    std::size_t faltas;
  };
  for (const Caso c : {Caso{181, -90, 90, 0}, Caso{4, -3, 3, 0}, Caso{801, 0, 90, 0},
                       Caso{91, -90, 0, 0}, Caso{3, -1, 1, 1}, Caso{802, -90, 90, 1},
                       Caso{91, 5, 95, 1}, Caso{91, -95, -5, 1}, Caso{181, 90, -90, 1},
                       Caso{2, 10, 20, 2}}) {
    EXPECT_EQ(CompruebaCortes(c.n1, c.inicio, c.fin).size(), c.faltas)
        << c.n1 << " " << c.inicio << ".." << c.fin;
  }
}

}  // namespace
}  // namespace corvane::karvo

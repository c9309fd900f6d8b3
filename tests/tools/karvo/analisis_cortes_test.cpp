// The four cut-analysis routines against references that do not come from the code: exact
// polynomials, the Fresnel integrals, a long-double quadrature, exact cubics and the
// analytic half-power points of parabolic and Gaussian cuts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <sstream>
#include <vector>

#include "tools/karvo/analisis_cortes.h"

namespace corvane::karvo {
namespace {

// ---------------------------------------------------------------- INTERPOLA_NEWTON5

// A complex quartic: the five-point formula reproduces it exactly wherever it takes five real
// samples around the abscissa.
Complejo Cuartica(double x) {
  const Complejo a0(0.7, -1.1), a1(-0.3, 0.25), a2(0.05, 0.02), a3(-0.004, 0.003),
      a4(0.0002, -0.0001);
  return (((a4 * x + a3) * x + a2) * x + a1) * x + a0;
}

std::vector<Complejo> Muestrea(Complejo (*f)(double), int n, double h) {
  std::vector<Complejo> m(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) m[static_cast<std::size_t>(i)] = f(i * h);
  return m;
}

struct CasoNewton {
  double x_en_pasos;  // abscissa in samples from the first
  double h;
};
std::ostream& operator<<(std::ostream& o, const CasoNewton& c) {
  return o << "x/h=" << c.x_en_pasos << " h=" << c.h;
}

class Newton5Exacta : public ::testing::TestWithParam<CasoNewton> {};

TEST_P(Newton5Exacta, ReproducesAQuarticAwayFromTheStart) {
  const auto [x_en_pasos, h] = GetParam();
  constexpr int n = 181;
  const auto f = Muestrea(Cuartica, n, h);
  const double x = x_en_pasos * h;
  const Complejo r = INTERPOLA_NEWTON5(x, n, h, f);
  // The fraction is held in single precision: a non-dyadic spacing moves the abscissa by up
  // to one part in 2^24 of a step.
  const double tolerancia = 1e-11 + std::abs(Cuartica(x + h) - Cuartica(x)) * 1.2e-7;
  EXPECT_NEAR(r.real(), Cuartica(x).real(), tolerancia) << "x/h=" << x_en_pasos;
  EXPECT_NEAR(r.imag(), Cuartica(x).imag(), tolerancia) << "x/h=" << x_en_pasos;
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, Newton5Exacta,
    ::testing::Values(CasoNewton{2.0, 0.5}, CasoNewton{2.25, 0.5}, CasoNewton{2.5, 0.5},
                      CasoNewton{2.75, 0.5}, CasoNewton{57.125, 0.5}, CasoNewton{90.0, 0.5},
                      CasoNewton{177.5, 0.5},  // clamped centre, U = 1.5
                      CasoNewton{179.625, 0.5}, CasoNewton{180.0, 0.5},  // last sample
                      CasoNewton{3.3, std::numbers::pi_v<double> / 180.0},
                      CasoNewton{100.77, std::numbers::pi_v<double> / 180.0},
                      CasoNewton{179.9, std::numbers::pi_v<double> / 180.0}));

TEST(Newton5, SamplesComeBackExactly) {
  constexpr int n = 181;
  const double h = std::numbers::pi_v<double> / 180.0;
  const auto f = Muestrea(Cuartica, n, h);
  for (int k : {0, 1, 2, 3, 90, 178, 179, 180}) {
    EXPECT_EQ(INTERPOLA_NEWTON5(k * h, n, h, f), f[static_cast<std::size_t>(k)]) << "k=" << k;
  }
}

// Near the first sample the data are mirrored about it: exact for an even function.
Complejo CuarticaPar(double x) {
  return Complejo(1.5, -0.5) + Complejo(-0.2, 0.1) * x * x + Complejo(0.01, 0.003) * x * x * x * x;
}

TEST(Newton5, MirrorsAboutTheFirstSample) {
  constexpr int n = 40;
  const double h = 0.5;
  const auto f = Muestrea(CuarticaPar, n, h);
  for (double xs : {0.0, 0.25, 0.3, 0.5, 0.75, 1.0, 1.25, 1.5, 1.75}) {
    const Complejo r = INTERPOLA_NEWTON5(xs * h, n, h, f);
    EXPECT_NEAR(std::abs(r - CuarticaPar(xs * h)), 0.0, 1e-7) << "x/h=" << xs;
  }
  // Which samples are taken at x = 0.3 h: F(3), F(2), F(1), F(2), F(3), i.e. the quartic
  // through (-2, F3), (-1, F2), (0, F1), (1, F2), (2, F3), evaluated by Lagrange's formula.
  const std::vector<Complejo> g{{1.0, 0.0}, {2.0, 0.0}, {4.0, 0.0}, {8.0, 0.0}, {16.0, 0.0}};
  const double u = static_cast<float>(0.3);
  const double nodos[] = {-2, -1, 0, 1, 2};
  const double valores[] = {4, 2, 1, 2, 4};
  double lagrange = 0.0;
  for (int a = 0; a < 5; ++a) {
    double l = valores[a];
    for (int b = 0; b < 5; ++b) {
      if (b != a) l *= (u - nodos[b]) / (nodos[a] - nodos[b]);
    }
    lagrange += l;
  }
  EXPECT_NEAR(INTERPOLA_NEWTON5(0.3, 5, 1.0, g).real(), lagrange, 1e-12);
}

TEST(Newton5, NoCentreSampleReusesThePreviousSamplesAndSaysSo) {
  std::ostringstream consola;
  FijaConsolaAnalisis(&consola);
  const std::vector<Complejo> f{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}};
  EXPECT_EQ(INTERPOLA_NEWTON5(4.0, 7, 1.0, f), Complejo(5, 5));  // samples 3..7
  // x = -2h: centre index 0. U = -1 on the remembered samples gives their P-1, sample 4.
  EXPECT_EQ(INTERPOLA_NEWTON5(-2.0, 7, 1.0, f), Complejo(4, 4));
  EXPECT_THAT(consola.str(), ::testing::HasSubstr(" ERROR EN LA INTERPOLACION NEWTON 5 PUNTOS\n"));
  EXPECT_THAT(consola.str(), ::testing::HasSubstr("I_INTER="));
  // Two samples only: the clamp leaves no centre either.
  consola.str("");
  INTERPOLA_NEWTON5(0.5, 2, 1.0, f);
  EXPECT_THAT(consola.str(), ::testing::HasSubstr("ERROR EN LA INTERPOLACION"));
  FijaConsolaAnalisis(nullptr);
}

// ---------------------------------------------------------------- INTEGRA_SIMPSON

// Fresnel integrals C(z) and S(z) (cos and sin of pi t^2 / 2) by their power series in long
// double; for z <= 3 the series loses no more than a few digits.
std::complex<long double> Fresnel(long double z) {
  const long double pi = std::numbers::pi_v<long double>;
  long double c = 0, s = 0;
  const long double w = pi * z * z / 2;  // e^{i w t^2} terms
  long double term = z;                   // z * w^k / k!
  for (int k = 0; k < 200; ++k) {
    const long double add = term / (2 * k + 1);
    if (k % 4 == 0) c += add;
    if (k % 4 == 1) s += add;
    if (k % 4 == 2) c -= add;
    if (k % 4 == 3) s -= add;
    term *= w / (k + 1);
  }
  return {c, s};
}

// Integral over [0, 1] of cos(n PI x) e^{i q x^2}, by Simpson's rule on 20000 intervals in
// long double: far finer than the routine under test. PI is the program's 3.14159, which is
// what the weights are defined with (pi itself would move them by up to n * 1.3e-6).
std::complex<long double> IntegralLarga(long double q, int n) {
  const long double pi = 3.14159F;
  constexpr int m = 20000;
  const long double h = 1.0L / m;
  std::complex<long double> suma(0, 0);
  for (int i = 0; i <= m; ++i) {
    const long double x = i * h;
    const long double peso = (i == 0 || i == m) ? 1 : (i % 2 == 1 ? 4 : 2);
    suma += peso * std::cos(n * pi * x) * std::complex<long double>(std::cos(q * x * x), std::sin(q * x * x));
  }
  return suma * (h / 3);
}

// Simpson's error bound on 100 intervals, with the fourth derivative bounded by
// (n pi + 2 q + 2)^4, plus the single-precision exponentials.
double CotaSimpson(double q, int n) {
  const double d = std::abs(n) * std::numbers::pi_v<double> + 2.0 * q + 2.0;
  return std::pow(0.01, 4) / 180.0 * std::pow(d, 4) + 5e-7;
}

TEST(IntegraSimpson, NZeroMatchesTheFresnelIntegrals) {
  for (double q : {0.0, 0.05, 0.5, 1.0, 2.5, 5.0, 10.0}) {
    std::complex<long double> exacta(1, 0);
    if (q > 0) {
      const long double z = std::sqrt(2.0L * q / std::numbers::pi_v<long double>);
      exacta = std::sqrt(std::numbers::pi_v<long double> / (2.0L * q)) * Fresnel(z);
    }
    const Complejo c = INTEGRA_SIMPSON(q, 0);
    EXPECT_NEAR(c.real(), static_cast<double>(exacta.real()), CotaSimpson(q, 0)) << "q=" << q;
    EXPECT_NEAR(c.imag(), static_cast<double>(exacta.imag()), CotaSimpson(q, 0)) << "q=" << q;
  }
}

TEST(IntegraSimpson, NonZeroTermsMatchALongDoubleQuadrature) {
  for (int n : {-10, -7, -3, -1, 1, 2, 5, 10}) {
    for (double q : {0.0, 0.8, 3.0, 9.0}) {
      const auto exacta = IntegralLarga(q, n);
      const Complejo c = INTEGRA_SIMPSON(q, n);
      EXPECT_NEAR(c.real(), static_cast<double>(exacta.real()), CotaSimpson(q, n))
          << "n=" << n << " q=" << q;
      EXPECT_NEAR(c.imag(), static_cast<double>(exacta.imag()), CotaSimpson(q, n))
          << "n=" << n << " q=" << q;
    }
  }
}

TEST(IntegraSimpson, FlatWeightIsOneUpToTheSinglePrecisionFactor) {
  // (2 + 4*50 + 2*49) * h/3 in single precision.
  EXPECT_DOUBLE_EQ(INTEGRA_SIMPSON(0.0, 0).real(), 300.0 * static_cast<double>(static_cast<float>(0.01 / 3.0)));
  EXPECT_NEAR(INTEGRA_SIMPSON(0.0, 0).real(), 1.0, 1e-7);
  EXPECT_EQ(INTEGRA_SIMPSON(0.0, 0).imag(), 0.0);
}

// ---------------------------------------------------------------- BUSCA_MAXIMO

RanurasLejano Ranuras(int n, double (*y1)(double), double (*y2)(double), int corte) {
  RanurasLejano w{};
  const std::size_t s1 = corte == 1 ? 0 : 2;
  for (int i = 1; i <= n; ++i) {
    // Phases of their own: only the moduli count.
    w[s1][static_cast<std::size_t>(i - 1)] = std::polar(y1(i), 0.3 * i);
    w[s1 + 1][static_cast<std::size_t>(i - 1)] = std::polar(y2(i), -1.1 * i);
  }
  return w;
}

int IndiceMaximo(const RanurasLejano& w, std::size_t slot, int n) {
  int imax = 1;
  double mayor = -1.0;
  for (int i = 1; i <= n; ++i) {
    if (std::abs(w[slot][static_cast<std::size_t>(i - 1)]) > mayor) {
      mayor = std::abs(w[slot][static_cast<std::size_t>(i - 1)]);
      imax = i;
    }
  }
  return imax;
}

TEST(BuscaMaximo, WorkedExample) {
  RanurasLejano w{};
  const double y[] = {0.0, 0.5, 1.0, 0.5, 0.0};
  for (int i = 8; i <= 12; ++i) w[2][static_cast<std::size_t>(i - 1)] = y[i - 8];
  const MaximoCorte m = BUSCA_MAXIMO(10, 20, w, 2);
  EXPECT_NEAR(m.pos, 10.1547, 5e-5);
  EXPECT_NEAR(m.v1, 1.0132, 5e-5);
  EXPECT_EQ(m.v2, 0.0);
}

double centro = 0.0;
double alfa = 0.0;
// Positive around its peak (value 20 at the centre) and zero beyond, so that the largest
// sample is the one nearest the centre.
double CubicaPico(double x) {
  const double d = x - centro;
  return std::fabs(d) <= 3.5 ? 20.0 - d * d + alfa * d * d * d : 0.0;
}
double CubicaSegunda(double x) {
  const double d = x - centro;
  return 3.0 + 0.5 * d + 0.1 * d * d - 0.02 * d * d * d;
}

struct CasoCubica {
  double centro;
  double alfa;
  int imax_esperado;
};
std::ostream& operator<<(std::ostream& o, const CasoCubica& c) {
  return o << "centre=" << c.centro << " alpha=" << c.alfa;
}

class BuscaMaximoCubica : public ::testing::TestWithParam<CasoCubica> {};

TEST_P(BuscaMaximoCubica, FindsTheTruePeakOfACubic) {
  const CasoCubica caso = GetParam();
  constexpr int n = 12;
  centro = caso.centro;
  alfa = caso.alfa;
  for (int corte : {1, 2}) {
    const RanurasLejano w = Ranuras(n, CubicaPico, CubicaSegunda, corte);
    const int imax = IndiceMaximo(w, corte == 1 ? 0 : 2, n);
    ASSERT_EQ(imax, caso.imax_esperado);
    const MaximoCorte m = BUSCA_MAXIMO(imax, n, w, corte);
    EXPECT_NEAR(m.pos, caso.centro, 1e-9) << "centre " << caso.centro;
    EXPECT_NEAR(m.v1, 20.0, 1e-9);
    EXPECT_NEAR(m.v2, 3.0, 1e-9);  // the second component read at the first one's peak
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, BuscaMaximoCubica,
    ::testing::Values(CasoCubica{1.3, 0.02, 1},     // first sample: samples 1..4
                      CasoCubica{2.2, -0.03, 2},    // second sample: samples 1..4
                      CasoCubica{6.3, 0.03, 6},     // right neighbour higher: 5..8
                      CasoCubica{5.7, -0.02, 6},    // left neighbour higher: 4..7
                      CasoCubica{6.0, 0.01, 6},     // peak on a sample
                      CasoCubica{11.3, 0.02, 11},   // N - 1: samples N-3..N
                      CasoCubica{11.8, -0.03, 12}));  // N

TEST(BuscaMaximo, ParabolicSamplesFallBackToTheVertex) {
  // Dyadic samples of one parabola: the cubic term vanishes exactly.
  RanurasLejano w{};
  for (int i = 1; i <= 12; ++i) {
    const double d = i - 6.25;
    w[0][static_cast<std::size_t>(i - 1)] = Complejo(10.0 - d * d, 0.0);
    w[1][static_cast<std::size_t>(i - 1)] = Complejo(0.0, 2.0 + 0.5 * d);
  }
  const MaximoCorte m = BUSCA_MAXIMO(6, 12, w, 1);
  EXPECT_DOUBLE_EQ(m.pos, 6.25);
  EXPECT_DOUBLE_EQ(m.v1, 10.0);
  EXPECT_DOUBLE_EQ(m.v2, 2.0);
  // A straight rise has no vertex: the sample itself.
  for (int i = 1; i <= 12; ++i) w[0][static_cast<std::size_t>(i - 1)] = Complejo(i, 0.0);
  const MaximoCorte r = BUSCA_MAXIMO(12, 12, w, 1);
  EXPECT_DOUBLE_EQ(r.pos, 12.0);
  EXPECT_DOUBLE_EQ(r.v1, 12.0);
}

// ---------------------------------------------------------------- ANCHO_HAZ

std::vector<Complejo> Corte(int n, const std::function<double(double)>& a) {
  std::vector<Complejo> f(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) f[static_cast<std::size_t>(i - 1)] = std::polar(a(i), 0.01 * i * i);
  return f;
}

int Pico(const std::vector<Complejo>& f) {
  int imax = 1;
  for (int i = 1; i <= static_cast<int>(f.size()); ++i) {
    if (std::abs(f[static_cast<std::size_t>(i - 1)]) > std::abs(f[static_cast<std::size_t>(imax - 1)])) imax = i;
  }
  return imax;
}

struct CasoAncho {
  double centro;
  double escala;  // half-width parameter in samples
};
std::ostream& operator<<(std::ostream& o, const CasoAncho& c) {
  return o << "centre=" << c.centro << " w=" << c.escala;
}

class AnchoHazConvexo : public ::testing::TestWithParam<CasoAncho> {};

// Convex flanks, P (1 - |x - c| / w)^2: the three-sample parabola is the flank itself, so the
// crossings are exact: width 2 w (1 - 2^(-1/4)).
TEST_P(AnchoHazConvexo, IsExactOnParabolicFlanks) {
  const auto [c, w] = GetParam();
  const auto f = Corte(101, [&](double x) {
    const double t = 1.0 - std::fabs(x - c) / w;
    return t > 0 ? 4.0 * t * t : 0.0;
  });
  const auto ancho = ANCHO_HAZ(Pico(f), 101, f, f, 4.0);
  ASSERT_TRUE(ancho.has_value());
  EXPECT_NEAR(*ancho, 2.0 * w * (1.0 - std::pow(2.0, -0.25)), 2e-4) << "c=" << c << " w=" << w;
}

INSTANTIATE_TEST_SUITE_P(Tabla, AnchoHazConvexo,
                         ::testing::Values(CasoAncho{50.0, 20.0}, CasoAncho{50.4, 25.0},
                                           CasoAncho{37.7, 40.0}, CasoAncho{61.2, 31.5}));

// Concave flanks take the straight line through two samples: on the right the last sample
// above the level and the first at or below it, on the left the first at or below it and the
// one beyond, extended up to the level.
TEST(AnchoHaz, ConcaveFlanksUseTheStraightLine) {
  const double c = 50.3, k = 0.004, peak = 1.0;
  const auto a = [&](double x) { return std::max(0.0, peak - k * (x - c) * (x - c)); };
  const auto f = Corte(101, a);
  const double nivel = peak / std::sqrt(2.0);
  int jr = 51;
  while (a(jr) > nivel) ++jr;  // first at or below, right
  const double tr = (jr - 1) + (a(jr - 1) - nivel) / (a(jr - 1) - a(jr));
  int jl = 50;
  while (a(jl) > nivel) --jl;  // first at or below, left
  const double tl = jl + (nivel - a(jl)) / (a(jl) - a(jl - 1));
  const auto ancho = ANCHO_HAZ(Pico(f), 101, f, f, peak);
  ASSERT_TRUE(ancho.has_value());
  EXPECT_NEAR(*ancho, tr - tl, 1e-4);
  // ... and that is close to the parabola's own width.
  EXPECT_NEAR(*ancho, 2.0 * std::sqrt((peak - nivel) / k), 0.1);
}

TEST(AnchoHaz, GaussianCutGivesItsHalfPowerWidth) {
  for (const double sigma : {4.0, 7.5, 12.0, 30.0}) {
    for (const double c : {100.0, 100.37}) {
      const auto f = Corte(201, [&](double x) { return 2.0 * std::exp(-(x - c) * (x - c) / (2 * sigma * sigma)); });
      const double peak = 2.0;  // the true peak, as the caller's interpolated peak would be
      const auto ancho = ANCHO_HAZ(Pico(f), 201, f, f, peak);
      ASSERT_TRUE(ancho.has_value()) << sigma;
      // Linear interpolation over a concave flank: error of order h^2 |A''| / |A'| per side.
      EXPECT_NEAR(*ancho, 2.0 * sigma * std::sqrt(std::log(2.0)), 0.6 / sigma)
          << "sigma=" << sigma << " c=" << c;
    }
  }
}

TEST(AnchoHaz, GivesNoWidthWithoutACrossingOnBothSides) {
  const auto gauss = [](double c, double s) {
    return [=](double x) { return std::exp(-(x - c) * (x - c) / (2 * s * s)); };
  };
  // Never falls to the level before sample 2 on the left.
  auto f = Corte(101, gauss(5.0, 6.0));
  EXPECT_FALSE(ANCHO_HAZ(Pico(f), 101, f, f, 1.0).has_value());
  // ... nor before N - 2 on the right.
  f = Corte(101, gauss(95.0, 6.0));
  EXPECT_FALSE(ANCHO_HAZ(Pico(f), 101, f, f, 1.0).has_value());
}

TEST(AnchoHaz, NeverBorrowsTheTripleOfAnEarlierCall) {
  auto bueno = Corte(101, [](double x) { return std::exp(-(x - 50) * (x - 50) / 50.0); });
  ASSERT_TRUE(ANCHO_HAZ(Pico(bueno), 101, bueno, bueno, 1.0).has_value());
  // Peak on sample 2: the left walk never starts.
  auto borde = Corte(101, [](double x) { return std::exp(-(x - 2) * (x - 2) / 50.0); });
  EXPECT_FALSE(ANCHO_HAZ(2, 101, borde, borde, 1.0).has_value());
  // Peak on N - 2: the right walk never starts.
  borde = Corte(101, [](double x) { return std::exp(-(x - 99) * (x - 99) / 50.0); });
  EXPECT_FALSE(ANCHO_HAZ(99, 101, borde, borde, 1.0).has_value());
  // A level above every sample: neither walk starts.
  EXPECT_FALSE(ANCHO_HAZ(Pico(bueno), 101, bueno, bueno, 10.0).has_value());
}

}  // namespace
}  // namespace corvane::karvo

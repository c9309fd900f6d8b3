#include "tools/karvo/analisis_cortes.h"

#include <array>
#include <limits>
#include <map>
#include <cstdint>
#include <cmath>
#include <iostream>

#include "tools/common/formato.h"

namespace corvane::karvo {

ErrorIndice::ErrorIndice(const std::string& array, long index, long low, long high)
    : std::out_of_range("Index " + std::to_string(index) + " of array " + array +
                        " outside its bounds " + std::to_string(low) + ":" +
                        std::to_string(high)) {}

const Complejo& Muestra(std::span<const Complejo> f, long k, const char* array) {
  if (k < 1 || k > static_cast<long>(f.size())) {
    throw ErrorIndice(array, k, 1, static_cast<long>(f.size()));
  }
  return f[static_cast<std::size_t>(k - 1)];
}

std::size_t CampoCortes::Posicion(long i, long j, long k) {
  if (i < 1 || i > kMaxTetas) throw ErrorIndice("CAMPO", i, 1, kMaxTetas);
  if (j < 1 || j > 2) throw ErrorIndice("CAMPO", j, 1, 2);
  if (k < 1 || k > 2) throw ErrorIndice("CAMPO", k, 1, 2);
  return static_cast<std::size_t>(((k - 1) * 2 + (j - 1)) * kMaxTetas + (i - 1));
}

namespace {

std::ostream* consola = &std::cout;

// e^(i*y) as the program takes it: y and both parts in single precision.
std::complex<float> ExpSimple(double y) {
  const float ys = static_cast<float>(y);
  return {std::cos(ys), std::sin(ys)};
}

}  // namespace

void FijaConsolaAnalisis(std::ostream* out) { consola = out != nullptr ? out : &std::cout; }

Complejo INTERPOLA_NEWTON5(double x, int n, double h, std::span<const Complejo> f) {
  // The five samples outlive the call: a call without a centre sample reuses them.
  static std::array<Complejo, 5> p{};

  const double centro = x / h + 0.5;
  long i_inter = std::isfinite(centro) && std::fabs(centro) < 1.0e9
                     ? static_cast<long>(centro) + 1
                     : 0;
  if (i_inter + 2 > n) i_inter = n - 2;
  const double u = static_cast<float>((x - static_cast<double>(i_inter - 1) * h) / h);

  if (i_inter <= 0) {
    *consola << tools::FreeLine({"ERROR EN LA INTERPOLACION NEWTON 5 PUNTOS"}) << '\n'
             << tools::FreeLine({"X=", x, "I_INTER=", static_cast<std::int64_t>(i_inter)}) << '\n';
  } else if (i_inter == 1) {
    // Mirror about the first sample.
    p = {Muestra(f, 3, "F"), Muestra(f, 2, "F"), Muestra(f, 1, "F"), Muestra(f, 2, "F"),
         Muestra(f, 3, "F")};
  } else if (i_inter == 2) {
    p = {Muestra(f, 2, "F"), Muestra(f, 1, "F"), Muestra(f, 2, "F"), Muestra(f, 3, "F"),
         Muestra(f, 4, "F")};
  } else {
    for (int k = 0; k < 5; ++k) p[static_cast<std::size_t>(k)] = Muestra(f, i_inter - 2 + k, "F");
  }

  const Complejo& pm2 = p[0];
  const Complejo& pm1 = p[1];
  const Complejo& p0 = p[2];
  const Complejo& p1 = p[3];
  const Complejo& p2 = p[4];
  const Complejo d2 = (p1 - 2.0 * p0) + pm1;
  const Complejo d3 = ((p2 - 3.0 * p1) + 3.0 * p0) - pm1;
  const Complejo d4 = (((p2 - 4.0 * p1) + 6.0 * p0) - 4.0 * pm1) + pm2;
  const double c2 = (u - 1.0) * u * 0.5;
  const double c3 = (u + 1.0) / 3.0;
  const double c4 = (u - 2.0) * 0.25;
  return (u * (p1 - p0) + p0) + c2 * (d2 + c3 * (d3 + c4 * d4));
}

Complejo INTEGRA_SIMPSON(double q, int n) {
  constexpr int kIntervalos = 100;
  constexpr std::size_t kNodos = kIntervalos;
  const double h = 1.0 / kIntervalos;
  const double h3 = h / 3.0;

  // The nodes x_i = i h and their squares, computed once. The far-field series asks for the same
  // q with every n of its 21 terms, and again for the second component: the phase factors of
  // the last q are kept, and cos(n PI x_i) for the n asked so far. Every value is the one the
  // plain loop computes, so the sums come out to the bit.
  struct Nodos {
    std::array<double, kNodos> x{}, x2{};
    Nodos() {
      for (int i = 1; i < kIntervalos; ++i) {
        const auto k = static_cast<std::size_t>(i);
        x[k] = i * (1.0 / kIntervalos);
        x2[k] = x[k] * x[k];
      }
    }
  };
  static const Nodos nodos;
  static double ultimaQ = std::numeric_limits<double>::quiet_NaN();
  static std::array<std::complex<float>, kNodos> fases{};
  static std::map<int, std::array<double, kNodos>> cosenos;

  if (!(q == ultimaQ) || std::signbit(q) != std::signbit(ultimaQ)) {
    for (int i = 1; i < kIntervalos; ++i) {
      const auto k = static_cast<std::size_t>(i);
      fases[k] = ExpSimple(q * nodos.x2[k]);
    }
    ultimaQ = q;
  }
  auto [entrada, nueva] = cosenos.try_emplace(n);
  std::array<double, kNodos>& c = entrada->second;
  const double a = n * kPi;
  if (nueva)
    for (int i = 1; i < kIntervalos; ++i) {
      const auto k = static_cast<std::size_t>(i);
      c[k] = std::cos(a * nodos.x[k]);
    }

  const float signo = (n % 2 == 0) ? 1.0F : -1.0F;
  const std::complex<float> eq = ExpSimple(q);
  const Complejo extremos(1.0F + signo * eq.real(), signo * eq.imag());

  Complejo impares(0.0, 0.0);
  Complejo pares(0.0, 0.0);
  for (int i = 1; i < kIntervalos; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const std::complex<float> e = fases[k];
    const Complejo termino(c[k] * static_cast<double>(e.real()), c[k] * static_cast<double>(e.imag()));
    if (i % 2 == 1) {
      impares += termino;
    } else {
      pares += termino;
    }
  }
  const double h3s = static_cast<float>(h3);
  return ((extremos + 4.0 * impares) + 2.0 * pares) * h3s;
}

namespace {

struct Cubica {
  double a = 0.0, b = 0.0, c = 0.0, d = 0.0;
  double En(double r) const { return (((r * r * r * a) + (r * r * b)) + r * c) + d; }
};

// Newton's divided differences on four samples with unit spacing, expanded to a*x^3+...+d.
Cubica CubicaPorCuatro(const std::array<long, 4>& k, const std::array<double, 4>& y) {
  const double f1 = y[1] - y[0];
  const double f2 = (y[2] - y[0]) / 2.0;
  const double f3 = (y[3] - y[0]) / 3.0;
  const double g1 = f2 - f1;
  const double g2 = (f3 - f1) / 2.0;
  const double hh = g2 - g1;
  const long k1 = k[0], k2 = k[1], k3 = k[2];
  Cubica cub;
  cub.a = hh;
  cub.b = g1 - static_cast<double>(k2 + k1 + k3) * hh;
  cub.c = (f1 - static_cast<double>(k2 + k1) * g1) +
          static_cast<double>(k1 * k2 + k1 * k3 + k2 * k3) * hh;
  cub.d = (y[0] - static_cast<double>(k1) * f1) + static_cast<double>(k2) * (static_cast<double>(k1) * g1) -
          static_cast<double>(k1) * hh * static_cast<double>(k2 * k3);
  return cub;
}

}  // namespace

MaximoCorte BUSCA_MAXIMO(int imax, int n, const RanurasLejano& w, int corte) {
  static Muestras comp1{};
  static Muestras comp2{};
  const Muestras& s1 = corte == 1 ? w[0] : w[2];
  const Muestras& s2 = corte == 1 ? w[1] : w[3];
  for (long i = 1; i <= n; ++i) {
    if (i > kMaxTetas) throw ErrorIndice("BUSCA_MAXIMO", i, 1, kMaxTetas);
    comp1[static_cast<std::size_t>(i - 1)] = s1[static_cast<std::size_t>(i - 1)];
    comp2[static_cast<std::size_t>(i - 1)] = s2[static_cast<std::size_t>(i - 1)];
  }

  long k1 = 0;
  if (imax == n || imax == n - 1) {
    k1 = n - 3;
  } else if (imax == 1 || imax == 2) {
    k1 = 1;
  } else if (std::abs(Muestra(comp1, imax + 1, "BUSCA_MAXIMO")) >
             std::abs(Muestra(comp1, imax - 1, "BUSCA_MAXIMO"))) {
    k1 = imax - 1;
  } else {
    k1 = imax - 2;
  }
  const std::array<long, 4> k{k1, k1 + 1, k1 + 2, k1 + 3};
  std::array<double, 4> y1{};
  std::array<double, 4> y2{};
  for (std::size_t m = 0; m < 4; ++m) {
    y1[m] = std::abs(Muestra(comp1, k[m], "BUSCA_MAXIMO"));
    y2[m] = std::abs(Muestra(comp2, k[m], "BUSCA_MAXIMO"));
  }
  const Cubica c1 = CubicaPorCuatro(k, y1);
  const Cubica c2 = CubicaPorCuatro(k, y2);

  MaximoCorte m;
  if (c1.a == 0.0) {
    // Four moduli on one parabola: its vertex is the peak, or the sample itself when the
    // parabola opens upwards (or is a line) and has no maximum.
    m.pos = c1.b < 0.0 ? -c1.c / (2.0 * c1.b) : static_cast<double>(imax);
    m.v1 = c1.En(m.pos);
    m.v2 = c2.En(m.pos);
    return m;
  }
  const double raiz = std::sqrt(std::fabs(c1.b * c1.b - 3.0 * c1.a * c1.c));
  const double r1 = (-c1.b + raiz) / (3.0 * c1.a);
  const double r2 = (-c1.b - raiz) / (3.0 * c1.a);
  const double en_r1 = c1.En(r1);
  if (std::abs(Muestra(comp1, imax, "BUSCA_MAXIMO")) < en_r1) {
    m = {en_r1, r1, c2.En(r1)};
  } else {
    m = {c1.En(r2), r2, c2.En(r2)};
  }
  return m;
}

namespace {

// The crossing of level nivel by the parabola through the moduli at x, x+1, x+2; nothing when
// none or both of its roots lie inside (x-1, x+2).
std::optional<double> CruceParabola(std::span<const double> a, long x, double nivel) {
  const auto at = [&](long j) {
    if (j < 1 || j > static_cast<long>(a.size())) {
      throw ErrorIndice("ANCHO_HAZ", j, 1, static_cast<long>(a.size()));
    }
    return a[static_cast<std::size_t>(j - 1)];
  };
  const double y0 = at(x), y1 = at(x + 1), y2 = at(x + 2);
  const double xd = static_cast<double>(x);
  const double d1 = y1 - y0;
  const double d2 = (y2 - y0) / 2.0;
  // A concave flank would bend the parabola away from the level: it is flattened into what is
  // practically the straight line through the first two samples.
  constexpr double kMinimo = static_cast<double>(1.0E-7F);
  double q = static_cast<float>(d2 - d1);
  if (q < kMinimo) q = kMinimo;
  const double p = (d1 - ((xd + 1.0) + xd) * q) / q;
  const double r = static_cast<float>((((y0 - nivel) - xd * d1) + xd * q * (xd + 1.0)) / q);
  const double disc = p * p - 4.0 * r;
  if (!(disc >= 0.0)) return std::nullopt;
  const double s = std::sqrt(disc);
  const double t1 = (-p + s) / 2.0;
  const double t2 = (-p - s) / 2.0;
  const auto dentro = [&](double t) { return t > xd - 1.0 && t < xd + 2.0; };
  double cruce = 0.0;
  if (dentro(t1) && !dentro(t2)) {
    cruce = t1;
  } else if (dentro(t2) && !dentro(t1)) {
    cruce = t2;
  }
  if (cruce == 0.0) return std::nullopt;
  return cruce;
}

}  // namespace

std::optional<double> ANCHO_HAZ(int imax, int n, std::span<const Complejo> f1,
                                std::span<const Complejo> /*f2*/, double peak) {
  constexpr long kCapacidad = 4000;
  static std::array<double, kCapacidad> a{};
  for (long j = 1; j <= n; ++j) {
    if (j > kCapacidad) throw ErrorIndice("ANCHO_HAZ", j, 1, kCapacidad);
    a[static_cast<std::size_t>(j - 1)] = std::abs(Muestra(f1, j, "ANCHO_HAZ"));
  }
  const std::span<const double> modulos(a.data(), static_cast<std::size_t>(n > 0 ? n : 0));
  const auto modulo = [&](long j) {
    if (j < 1 || j > n) throw ErrorIndice("ANCHO_HAZ", j, 1, n);
    return modulos[static_cast<std::size_t>(j - 1)];
  };
  const double nivel = peak / std::sqrt(2.0);

  // Each side walks out from the peak to the first sample at or below the level. A walk that
  // stops before it has a triple of its own has no crossing: an earlier call's triple would
  // belong to another cut.
  std::optional<long> izquierda;
  long j = imax;
  while (j > 2 && nivel < modulo(j)) {
    izquierda = j - 2;
    --j;
    if (j == 2) return std::nullopt;
  }
  std::optional<long> derecha;
  j = imax;
  while (j < n - 2 && nivel < modulo(j)) {
    derecha = j;
    ++j;
    if (j == n - 2) return std::nullopt;
  }
  if (!izquierda || !derecha) return std::nullopt;

  const std::optional<double> t_izq = CruceParabola(modulos, *izquierda, nivel);
  if (!t_izq) return std::nullopt;
  const std::optional<double> t_der = CruceParabola(modulos, *derecha, nivel);
  if (!t_der) return std::nullopt;
  if (*t_izq > *t_der) return std::nullopt;
  return *t_der - *t_izq;
}

}  // namespace corvane::karvo

#include "tools/karvo/fresnel_a_lejano.h"

#include <cmath>
#include <array>
#include <memory>
#include <utility>

#include "tools/common/formato.h"
#include "tools/karvo/analisis_cortes.h"

namespace corvane::karvo {

namespace {

constexpr int kTerminos = 10;  // the series runs over n = -10..10

struct Plano {
  double q = 0.0;      // quadratic phase at the aperture edge
  double kappa = 0.0;  // PI * L / lambda
};

struct Rango {
  double theta1 = 0.0;
  double theta2 = 0.0;
  int n1 = 0;
  double paso = 0.0;
};

// The far field of a cut at theta is a series over the measured samples at the angles
// u_n = sin(theta) + n*lambda/L, weighted with the Fresnel weights of the plane. The terms (the
// angle of each sample and its weight) are the same for both components of the cut: they are
// found once, and each component then sums its interpolated samples over them.
// The theta-0 series takes its bounds inclusively, the per-sample series strictly.
struct Termino {
  double theta_n = 0.0;
  Complejo peso;
};

int TerminosSerie(double theta, bool en_cero, const Plano& plano, const Rango& rango, std::array<Termino, 2 * kTerminos + 1>& t) {
  const double q = en_cero ? plano.q : std::cos(theta) * std::cos(theta) * plano.q;
  const double seno = en_cero ? 0.0 : std::sin(theta);
  int cuantos = 0;
  for (int n = -kTerminos; n <= kTerminos; ++n) {
    const double g = en_cero ? n * kPi : n * kPi + seno * plano.kappa;
    const double un = g / plano.kappa;
    const bool visible = en_cero ? std::fabs(un) <= 1.0 : std::fabs(un) < 1.0;
    if (!visible) continue;
    const double theta_n = std::asin(un);
    const bool medido = en_cero ? (rango.theta1 <= theta_n && theta_n <= rango.theta2)
                                : (rango.theta1 < theta_n && theta_n < rango.theta2);
    if (!medido) continue;
    t[static_cast<std::size_t>(cuantos++)] = {theta_n, INTEGRA_SIMPSON(q, n)};
  }
  return cuantos;
}

// One component of the cut, over the terms of its series.
Complejo Serie(const std::array<Termino, 2 * kTerminos + 1>& t, int cuantos, const Muestras& comp, const Rango& rango) {
  const std::span<const Complejo> muestras(comp.data(), comp.size());
  Complejo suma(0.0, 0.0);
  for (int k = 0; k < cuantos; ++k) {
    const Termino& termino = t[static_cast<std::size_t>(k)];
    const Complejo v = INTERPOLA_NEWTON5(termino.theta_n - rango.theta1, rango.n1, rango.paso, muestras);
    suma += v * termino.peso;
  }
  return suma;
}

// Both components of a cut, the first one first.
std::pair<Complejo, Complejo> Series(double theta, bool en_cero, const Plano& plano, const Muestras& primera,
                                     const Muestras& segunda, const Rango& rango) {
  using Terminos = std::array<Termino, 2 * kTerminos + 1>;
  Terminos t;
  const int cuantos = TerminosSerie(theta, en_cero, plano, rango, t);
  const Complejo a = Serie(t, cuantos, primera, rango);
  return {a, Serie(t, cuantos, segunda, rango)};
}

double Db(double amplitud) { return 20.0 * std::log10(amplitud); }

double Modulo2(const Complejo& z) {
  const double m = std::abs(z);
  return m * m;
}

}  // namespace

std::vector<std::string> CompruebaCortes(int n1, double theta_inicial, double theta_final) {
  std::vector<std::string> lineas;
  if (n1 < kMinTetas || n1 > kMaxTetas) {
    lineas.push_back("NUMERO DE TETAS FUERA DE LIMITES (" + std::to_string(kMinTetas) + " A " +
                     std::to_string(kMaxTetas) + "): " + std::to_string(n1));
  }
  if (!(theta_inicial < theta_final && theta_inicial <= 0.0 && 0.0 <= theta_final)) {
    lineas.push_back(tools::FreeLine({"THETA = 0 FUERA DEL RANGO MEDIDO:", theta_inicial, "A",
                                      theta_final}).substr(1));
  }
  return lineas;
}

void FRESNEL_A_LEJANO(const CampoCortes& e, double g_sonda, double c_sonda, double r0,
                      double lfi0, double lfi90, double& phi_inicial, double& phi_final,
                      double& theta_inicial, double& theta_final, int /*n2*/, int n1,
                      double frecuencia, CampoCortes& f, ParametrosCortes& parametros,
                      std::ostream& consola) {
  if (n1 < 1 || n1 > kMaxTetas) throw ErrorIndice("CAMPO", n1, 1, kMaxTetas);

  // 1. Plane constants.
  const double lambda = 30.0 / frecuencia;
  const auto plano = [&](double l) {
    const double alfa = (lambda * r0) / ((l * 2.0) * l);
    return Plano{kPi / (alfa * 8.0), (kPi * l) / lambda};
  };
  const Plano p0 = plano(lfi0);
  const Plano p90 = plano(lfi90);

  // 2. Angles.
  theta_inicial = theta_inicial * kPi / 180.0;
  theta_final = theta_final * kPi / 180.0;
  phi_inicial = phi_inicial * kPi / 180.0;
  phi_final = phi_final * kPi / 180.0;
  const double th1 = theta_inicial;
  const double th2 = theta_final;
  const double paso = n1 > 1 ? (th2 - th1) / (n1 - 1) : 0.0;
  const Rango rango{th1, th2, n1, paso};

  // 3, 4. The sample nearest theta 0 and the measured level there.
  const double indice_cero = 1.5 - th1 / paso;
  const long i0 = std::isfinite(indice_cero) && std::fabs(indice_cero) < 1.0e9
                      ? static_cast<long>(indice_cero)
                      : 0;
  const double e01 = std::sqrt(Modulo2(e(i0, 1, 1)) + Modulo2(e(i0, 1, 2)));
  const double e02 = std::sqrt(Modulo2(e(i0, 2, 1)) + Modulo2(e(i0, 2, 2)));

  // 5. Copies of the four measured components.
  auto copias = std::make_unique<std::array<Muestras, 4>>();
  Muestras& c0_1 = (*copias)[0];
  Muestras& c0_2 = (*copias)[1];
  Muestras& c90_1 = (*copias)[2];
  Muestras& c90_2 = (*copias)[3];
  for (long i = 1; i <= n1; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    c0_1[k] = e(i, 1, 1);
    c0_2[k] = e(i, 1, 2);
    c90_1[k] = e(i, 2, 1);
    c90_2[k] = e(i, 2, 2);
  }

  // 6, 7. Theta-0 series and the plane factors. The second component of the phi = 90 cut is
  // referred to the first component of the phi = 0 cut, the common reference of both planes.
  const auto [s0_1, s0_2] = Series(0.0, true, p0, c0_1, c0_2, rango);
  const auto [s90_1, s90_2] = Series(0.0, true, p90, c90_1, c90_2, rango);
  const Complejo k0_1 = s0_1 / e(i0, 1, 1);
  const Complejo k0_2 = s0_2 / e(i0, 1, 2);
  const Complejo k90_1 = s90_1 / e(i0, 2, 1);
  const Complejo k90_2 = s90_2 / e(i0, 1, 1);

  // 8. Far-field amplitudes at theta 0: each cut's series with the other plane's factors.
  const double b0 = std::sqrt(Modulo2(k90_2 * s0_1) + Modulo2(k90_1 * s0_2));
  const double b90 = std::sqrt(Modulo2(k0_2 * s90_1) + Modulo2(k0_1 * s90_2));

  // 9. Far-field cuts.
  auto w = std::make_unique<RanurasLejano>();
  for (long i = 1; i <= n1; ++i) {
    const double theta =
        (static_cast<double>(i - 1) * th2 + static_cast<double>(n1 - i) * th1) /
        static_cast<double>(n1 - 1);
    const auto k = static_cast<std::size_t>(i - 1);
    const auto [f0_1, f0_2] = Series(theta, false, p0, c0_1, c0_2, rango);
    const auto [f90_2, f90_1] = Series(theta, false, p90, c90_2, c90_1, rango);
    (*w)[0][k] = k90_2 * f0_1;
    (*w)[1][k] = k90_1 * f0_2;
    (*w)[2][k] = k0_1 * f90_2;
    (*w)[3][k] = k0_2 * f90_1;
  }

  // 10. Sample peaks (the first of equal maxima).
  std::array<int, 4> imax{1, 1, 1, 1};
  for (std::size_t s = 0; s < 4; ++s) {
    double mayor = -1.0;
    for (int i = 1; i <= n1; ++i) {
      const double m = std::abs((*w)[s][static_cast<std::size_t>(i - 1)]);
      if (m > mayor) {
        mayor = m;
        imax[s] = i;
      }
    }
  }

  // 11. Interpolated peaks, tilt and squint.
  const MaximoCorte max0 = BUSCA_MAXIMO(imax[0], n1, *w, 1);
  const MaximoCorte max90 = BUSCA_MAXIMO(imax[2], n1, *w, 2);
  const double m0 = std::sqrt(max0.v2 * max0.v2 + max0.v1 * max0.v1);
  const double m90 = std::sqrt(max90.v2 * max90.v2 + max90.v1 * max90.v1);
  const double s = std::fabs(th2 - th1) / (n1 - 1);
  const double squint = (max0.pos - 1.0) * s + th1;
  const double tilt = (max90.pos - 1.0) * s + th1;

  // 12. Beamwidths; 0 when a cut has no half-power width.
  double bw0 = 0.0;
  double bw90 = 0.0;
  const auto slot = [&](std::size_t k) {
    return std::span<const Complejo>((*w)[k].data(), (*w)[k].size());
  };
  if (const auto ancho = ANCHO_HAZ(imax[0], n1, slot(0), slot(1), max0.v1)) bw0 = *ancho * paso;
  if (const auto ancho = ANCHO_HAZ(imax[2], n1, slot(2), slot(3), max90.v1)) bw90 = *ancho * paso;

  // 13. Power integrals over theta (trapezoidal rule).
  std::array<double, 4> potencia{};
  for (std::size_t k = 0; k < 4; ++k) {
    const auto& r = (*w)[k];
    double suma = 0.0;
    for (int i = 2; i <= n1 - 1; ++i) suma += Modulo2(r[static_cast<std::size_t>(i - 1)]);
    potencia[k] =
        paso * ((Modulo2(r[0]) + Modulo2(r[static_cast<std::size_t>(n1 - 1)])) * 0.5 + suma);
  }
  const double omega0 = (potencia[1] + potencia[0]) / (m0 * m0);
  const double omega90 = (potencia[3] + potencia[2]) / (m90 * m90);

  // 14. Directivity, gain and losses.
  const double directividad = 10.0 * std::log10((kPi * 4.0) / (omega90 * omega0));
  const double directividad0 = 20.0 * std::log10((b90 * b0) / (m90 * m0)) + directividad;
  const double ganancia0 = (Db(b0) - c_sonda) + g_sonda;
  const double ganancia = (Db(m90) - Db(b90)) + ((Db(m0) - Db(b0)) + ganancia0);
  const double perdidas = directividad - ganancia;
  const double ww0 = Db(b0) - Db(e01);
  const double ww90 = Db(b90) - Db(e02);

  // 15. Direction of the maximum.
  const double fi_max = std::atan2(std::sin(tilt), std::sin(squint));
  const double teta_max = std::fabs(fi_max * 180.0 / kPi) < 45.0
                              ? std::asin(std::sin(squint) / std::cos(fi_max))
                              : std::asin(std::sin(tilt) / std::sin(fi_max));

  // 16. The record.
  const auto grados = [](double x) { return x * 180.0 / kPi; };
  parametros = {directividad, directividad0, ganancia0, ganancia, perdidas,
                grados(bw0), grados(bw90), grados(tilt), grados(squint),
                grados(fi_max), grados(teta_max), ww0, ww90};

  // 17, 18. Output cuts, each normalised to the peak of its first component.
  for (long i = 1; i <= n1; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    f(i, 1, 1) = (*w)[0][k];
    f(i, 1, 2) = (*w)[1][k];
    f(i, 2, 1) = (*w)[2][k];
    f(i, 2, 2) = (*w)[3][k];
  }
  for (long j = 1; j <= 2; ++j) {
    double pico = 0.0;
    for (long i = 1; i <= n1; ++i) {
      const double m = std::abs(f(i, j, 1));
      if (m > pico) pico = m;
    }
    if (pico == 0.0) {
      // Dividing by zero would leave nothing of the cut; it is written as computed.
      consola << tools::FreeLine({std::string("AVISO: CORTE ") + (j == 1 ? "PHI = 0" : "PHI = 90") +
                                  " SIN NORMALIZAR: PRIMERA COMPONENTE NULA"})
              << '\n';
      continue;
    }
    for (long i = 1; i <= n1; ++i) {
      f(i, j, 1) /= pico;
      f(i, j, 2) /= pico;
    }
  }
}

}  // namespace corvane::karvo

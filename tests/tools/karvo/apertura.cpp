/*
 * Builds the reference fields of the test aperture with Gauss-Legendre quadrature. CampoCercano
 * sums spherical waves from a composite grid of nodes across a and b, steers them by the linear
 * phase and splits the sum into E_theta and E_phi using the cross-polar part. The far-field
 * helpers use the closed-form sinc product instead. Pico finds each cut's maximum; LejanoCopolar
 * divides by it, and MediaPotencia bisects outward from it.
 */
#include "tests/tools/karvo/apertura.h"

#include <cmath>
#include <numbers>

namespace corvane::karvo::prueba {
namespace {

struct Cuadratura {
  std::vector<double> x, w;
};

// Gauss-Legendre nodes on [-1, 1] by Newton's method on P_n.
Cuadratura GaussLegendre(int n) {
  Cuadratura q;
  for (int i = 1; i <= n; ++i) {
    // The starting guess lies near the i-th root counted down from z = 1, so the nodes come out in
    // decreasing order.
    double z = std::cos(std::numbers::pi * (i - 0.25) / (n + 0.5));
    double dp = 0.0;
    for (int it = 0; it < 100; ++it) {
      double p0 = 1.0, p1 = z;
      for (int k = 2; k <= n; ++k) {
        const double p2 = ((2.0 * k - 1.0) * z * p1 - (k - 1.0) * p0) / k;
        p0 = p1;
        p1 = p2;
      }
      // P_n' comes from the identity n (z P_n - P_{n-1}) / (z^2 - 1), using P_n in p1 and P_{n-1}
      // in p0.
      dp = n * (z * p1 - p0) / (z * z - 1.0);
      const double dz = p1 / dp;
      z -= dz;
      if (std::fabs(dz) < 1e-15) break;
    }
    q.x.push_back(z);
    // The weight uses P_n' from the last Newton step; the n weights sum to 2.
    q.w.push_back(2.0 / ((1.0 - z * z) * dp * dp));
  }
  return q;
}

// Composite rule on [-l/2, l/2]: panels of at most half a wavelength, 8 nodes each.
Cuadratura Compuesta(double l, double lambda) {
  // Built once and shared by every call.
  static const Cuadratura base = GaussLegendre(8);
  // For example, a = 15 cm at 10 GHz (lambda 3 cm) gives 10 panels of 1.5 cm and 80 nodes; b =
  // 10.5 cm gives 7 panels and 56 nodes.
  const int paneles = static_cast<int>(std::ceil(l / (0.5 * lambda)));
  const double ancho = l / paneles;
  Cuadratura q;
  for (int p = 0; p < paneles; ++p) {
    const double centro = -l / 2 + (p + 0.5) * ancho;
    for (std::size_t k = 0; k < base.x.size(); ++k) {
      q.x.push_back(centro + base.x[k] * ancho / 2);
      // Scaling by ancho / 2 makes the weights sum to l.
      q.w.push_back(base.w[k] * ancho / 2);
    }
  }
  return q;
}

// Avoids 0/0 at x = 0, where the limit is 1.
double Sinc(double x) { return std::fabs(x) < 1e-12 ? 1.0 : std::sin(x) / x; }

}  // namespace

// In rad/cm: at 10 GHz, lambda is 3 cm and k is about 2.094.
double Apertura::K() const { return 2.0 * std::numbers::pi / Lambda(); }

std::complex<double> CampoCercano(const Apertura& ap, double r_cm, double theta, double phi,
                                  int componente) {
  const Cuadratura qx = Compuesta(ap.a_cm, ap.Lambda());
  const Cuadratura qy = Compuesta(ap.b_cm, ap.Lambda());
  const double k = ap.K();
  const double px = r_cm * std::sin(theta) * std::cos(phi);
  const double py = r_cm * std::sin(theta) * std::sin(phi);
  const double pz = r_cm * std::cos(theta);
  std::complex<double> psi(0.0, 0.0);
  for (std::size_t i = 0; i < qx.x.size(); ++i) {
    const double x = qx.x[i];
    for (std::size_t j = 0; j < qy.x.size(); ++j) {
      const double y = qy.x[j];
      const double dx = px - x, dy = py - y;
      // Distance from the node (x, y, 0) to the observation point.
      const double r = std::sqrt(dx * dx + dy * dy + pz * pz);
      // Aperture phase -k (u0 x + v0 y) points the beam at (u0, v0).
      const double fase = -k * r - k * (ap.u0 * x + ap.v0 * y);
      psi += qx.w[i] * qy.w[j] * std::polar(1.0 / r, fase);
    }
  }
  const double oblicuidad = (1.0 + std::cos(theta)) / 2.0;
  const std::complex<double> ex(1.0, 0.0);
  const std::complex<double> ey = ap.cruzada;
  // Component 1 gives E_theta and any other value gives E_phi; ex is fixed at 1, so cruzada is the
  // y part relative to x.
  const std::complex<double> polar =
      componente == 1 ? ex * std::cos(phi) + ey * std::sin(phi)
                      : -ex * std::sin(phi) + ey * std::cos(phi);
  return oblicuidad * polar * psi;
}

namespace {

double Producto(const Apertura& ap, double theta, double phi) {
  const double k = ap.K();
  const double u = std::sin(theta) * std::cos(phi);
  const double v = std::sin(theta) * std::sin(phi);
  // The absolute value is needed because each sinc changes sign past its first null.
  return std::fabs((1.0 + std::cos(theta)) / 2.0 * Sinc(k * ap.a_cm * (u - ap.u0) / 2.0) *
                   Sinc(k * ap.b_cm * (v - ap.v0) / 2.0));
}

double Pico(const Apertura& ap, double phi) {
  // The main lobe lies near asin of the steering cosine of this cut.
  const double d = std::fabs(std::cos(phi)) > 0.5 ? ap.u0 : ap.v0;
  const double centro = std::asin(d);
  // Assumes the peak lies within 0.1 rad of the guess; 200 golden steps shrink the bracket to
  // rounding level.
  double lo = centro - 0.1, hi = centro + 0.1;
  const double g = (std::sqrt(5.0) - 1.0) / 2.0;
  for (int it = 0; it < 200; ++it) {
    const double m1 = hi - g * (hi - lo), m2 = lo + g * (hi - lo);
    // Keeping the side with the larger value makes this a maximisation.
    if (Producto(ap, m1, phi) < Producto(ap, m2, phi)) lo = m1; else hi = m2;
  }
  return (lo + hi) / 2.0;
}

}  // namespace

double LejanoCopolar(const Apertura& ap, double theta, double phi) {
  return Producto(ap, theta, phi) / Producto(ap, Pico(ap, phi), phi);
}

PuntosMediaPotencia MediaPotencia(const Apertura& ap, double phi) {
  PuntosMediaPotencia p;
  p.pico = Pico(ap, phi);
  const double nivel = 1.0 / std::sqrt(2.0);
  const auto cruce = [&](double dentro, double fuera) {
    for (int it = 0; it < 200; ++it) {
      const double m = (dentro + fuera) / 2.0;
      if (LejanoCopolar(ap, m, phi) > nivel) dentro = m; else fuera = m;
    }
    return (dentro + fuera) / 2.0;
  };
  // The first null is at k a du / 2 = pi: the half-power point lies well inside it.
  const double l = std::fabs(std::cos(phi)) > 0.5 ? ap.a_cm : ap.b_cm;
  // At a = 15 cm and lambda = 3 cm the bracket is 0.2 rad, just inside the broadside null at
  // asin(0.2) ≈ 0.201 rad. So the outer end stays below the level, which the bisection needs.
  const double ancho = ap.Lambda() / l;
  p.izquierda = cruce(p.pico, p.pico - ancho);
  p.derecha = cruce(p.pico, p.pico + ancho);
  return p;
}

std::complex<double> FactorFresnel(double longitud_cm, double lambda_cm, double r_cm) {
  const Cuadratura q = GaussLegendre(64);
  const double k = 2.0 * std::numbers::pi / lambda_cm;
  std::complex<double> s(0.0, 0.0);
  for (std::size_t i = 0; i < q.x.size(); ++i) {
    const double x = q.x[i] * longitud_cm / 2.0;
    // The weights on [-1, 1] sum to 2, so w / 2 averages; the factor tends to 1 as r grows.
    s += q.w[i] / 2.0 * std::polar(1.0, -k * x * x / (2.0 * r_cm));
  }
  return s;
}

}  // namespace corvane::karvo::prueba

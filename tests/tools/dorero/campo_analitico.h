#pragma once
// An analytic far field for the re-gridding tests: a smooth Cartesian field projected on the
// spherical unit vectors. The direction (-theta, phi) is (theta, phi + 180) with both unit vectors
// reversed, so a correct fold satisfies E(theta, phi + 180) = -E(-theta, phi). The field has no
// symmetry in phi; only its value on the axis lies in the plane phi = 0 (no y part), which is what
// filling the axis row from its own phi mirror takes for granted.
#include <cmath>
#include <complex>
#include <numbers>

namespace corvane::dorero::test {

struct Componentes {
  std::complex<double> th, ph;
};

inline Componentes CampoAnalitico(double thetaDeg, double phiDeg) {
  const double d = std::numbers::pi / 180.0;
  const double t = thetaDeg * d, p = phiDeg * d;
  const double rx = std::sin(t) * std::cos(p), ry = std::sin(t) * std::sin(p), rz = std::cos(t);
  const std::complex<double> amp = std::exp(std::complex<double>(0.3 * rx + 0.2 * ry + 0.9 * rz,
                                                                 1.7 * rx - 0.4 * ry));
  const std::complex<double> fx = amp * std::complex<double>(1.0, 0.2);
  const std::complex<double> fy = amp * std::complex<double>(0.3, 0.5) * (rx - 0.7 * ry + 0.4 * (1.0 - rz));
  const std::complex<double> fz = amp * std::complex<double>(-0.2, 0.1);
  const double thx = std::cos(t) * std::cos(p), thy = std::cos(t) * std::sin(p), thz = -std::sin(t);
  const double phx = -std::sin(p), phy = std::cos(p);
  return {fx * thx + fy * thy + fz * thz, fx * phx + fy * phy};
}

}  // namespace corvane::dorero::test

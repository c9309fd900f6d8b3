#include "sim/antenna.h"

#include <cmath>

namespace corvane::sim {
namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kLightCmPerNs = 29.9792458;  // so k = 2 pi f[GHz] / c[cm/ns] in 1/cm
double Rad(double deg) { return deg * kPi / 180.0; }
}  // namespace

double ApertureAntenna::Pattern(double ka, double thetaRad) {
  double u = ka * std::sin(thetaRad);
  double obliquity = (1.0 + std::cos(thetaRad)) / 2.0;
  if (std::fabs(u) < 1e-9) return obliquity;
  return obliquity * 2.0 * std::cyl_bessel_j(1.0, std::fabs(u)) / std::fabs(u);
}

double ApertureAntenna::OffAxisAngle(const SlotPositions& p) const {
  double az = Rad(p[AZIM]);
  double el = Rad(p[ELEV]);
  double bx = std::sin(az) * std::cos(el);
  double by = std::sin(el);
  double bz = std::cos(az) * std::cos(el);
  double r = ProbeDistance(p);
  double c = (bx * p[EJEX] + by * p[EJEY] + bz * distanceCm) / r;
  if (c > 1.0) c = 1.0;
  if (c < -1.0) c = -1.0;
  return std::acos(c);
}

double ApertureAntenna::ProbeDistance(const SlotPositions& p) const {
  return std::sqrt(p[EJEX] * p[EJEX] + p[EJEY] * p[EJEY] + distanceCm * distanceCm);
}

std::complex<double> ApertureAntenna::Sample(const SlotPositions& p, double frequencyGHz) const {
  double k = 2.0 * kPi * frequencyGHz / kLightCmPerNs;
  double r = ProbeDistance(p);
  double field = Pattern(k * radiusCm, OffAxisAngle(p)) * distanceCm / r;
  double mismatch = Rad(p[POL] - p[ROLL]);
  double polar = std::cos(mismatch) + std::pow(10.0, crossPolarDb / 20.0) * std::sin(mismatch);
  return field * polar * std::polar(1.0, -k * r);
}

}  // namespace corvane::sim

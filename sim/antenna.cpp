/*
 * Computes the simulated antenna's complex field at the probe. Pattern and TaperedPattern give the
 * uniform and tapered aperture patterns, CoPolarPattern blends them by the plane angle, and Sample
 * scales that by distance, polarisation match and phase.
 */
#include "sim/antenna.h"

#include <cmath>

namespace corvane::sim {
namespace {
constexpr double kPi = 3.14159265358979323846;
// At 10 GHz, k = 2 pi 10 / 29.98, about 2.1 per cm.
constexpr double kLightCmPerNs = 29.9792458;  // so k = 2 pi f[GHz] / c[cm/ns] in 1/cm
double Rad(double deg) { return deg * kPi / 180.0; }
}  // namespace

double ApertureAntenna::Pattern(double ka, double thetaRad) {
  double u = ka * std::sin(thetaRad);
  double obliquity = (1.0 + std::cos(thetaRad)) / 2.0;
  // On boresight 2 J1(u) / u tends to 1, so this returns the limit instead of dividing 0 by 0.
  if (std::fabs(u) < 1e-9) return obliquity;
  return obliquity * 2.0 * std::cyl_bessel_j(1.0, std::fabs(u)) / std::fabs(u);
}

double ApertureAntenna::TaperedPattern(double ka, double thetaRad) {
  double u = ka * std::sin(thetaRad);
  double obliquity = (1.0 + std::cos(thetaRad)) / 2.0;
  // 8 J2(u) / u^2 also tends to 1 at u = 0.
  if (std::fabs(u) < 1e-6) return obliquity;
  return obliquity * 8.0 * std::cyl_bessel_j(2.0, std::fabs(u)) / (u * u);
}

double ApertureAntenna::PlaneAngle(const SlotPositions& p) const {
  double az = Rad(p[AZIM]);
  double el = Rad(p[ELEV]);
  double r = ProbeDistance(p);
  double dx = p[EJEX] / r, dy = p[EJEY] / r, dz = distanceCm / r;
  // The aperture's own axes, turned with the boresight: e1 horizontal, e2 upwards.
  double u1 = dx * std::cos(az) - dz * std::sin(az);
  double u2 = -dx * std::sin(az) * std::sin(el) + dy * std::cos(el) - dz * std::cos(az) * std::sin(el);
  // With the probe on boresight the plane is undefined, so only the roll counts.
  if (std::fabs(u1) < 1e-15 && std::fabs(u2) < 1e-15) return Rad(p[ROLL]);
  return std::atan2(u2, u1) + Rad(p[ROLL]);
}

double ApertureAntenna::CoPolarPattern(const SlotPositions& p, double frequencyGHz) const {
  // With the default 15 cm radius at 10 GHz, ka is about 31.4.
  double ka = 2.0 * kPi * frequencyGHz / kLightCmPerNs * radiusCm;
  double theta = OffAxisAngle(p);
  double phi = PlaneAngle(p);
  double c = std::cos(phi), s = std::sin(phi);
  return Pattern(ka, theta) * c * c + TaperedPattern(ka, theta) * s * s;
}

double ApertureAntenna::OffAxisAngle(const SlotPositions& p) const {
  double az = Rad(p[AZIM]);
  double el = Rad(p[ELEV]);
  double bx = std::sin(az) * std::cos(el);
  double by = std::sin(el);
  double bz = std::cos(az) * std::cos(el);
  double r = ProbeDistance(p);
  double c = (bx * p[EJEX] + by * p[EJEY] + bz * distanceCm) / r;
  // Rounding can push the cosine just past 1 or -1, and acos would then return NaN.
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
  // R / r is 1 when the probe stands on the range axis (x = y = 0).
  double field = CoPolarPattern(p, frequencyGHz) * distanceCm / r;
  // POL = 360 - ROLL gives 360 degrees, so the match is 1 (co-polar).
  double mismatch = Rad(p[POL] + p[ROLL]);
  double polar = std::cos(mismatch) + std::pow(10.0, crossPolarDb / 20.0) * std::sin(mismatch);
  return field * polar * std::polar(1.0, -k * r);
}

}  // namespace corvane::sim

#pragma once
// The antenna under test: a circular aperture seen from the range probe, uniform along its
// E-plane and tapered (1 - rho^2) along its H-plane, so the two principal planes differ as a
// horn's do. Each analyzer sample is its field at the probe for the positioner's six axes and the
// frequency, so a scan of the simulated range is a real pattern with its nulls and side lobes
// where the textbook puts them.
//
// Geometry: with every axis at 0 the boresight points at the probe and the E-plane is
// horizontal, so an azimuth cut is the E-plane and an elevation cut the H-plane. ROLL turns the
// antenna about its boresight, its E-plane then at -ROLL as the probe sees it; POL turns the probe
// in the same sense. The probe reads the co-polar field when POL = -ROLL (360 - ROLL), the rule
// the acquisition's co-polar sweeps follow, and the cross-polar level 90 degrees from there.
#include <array>
#include <complex>

namespace corvane::sim {

// Positioner slots in the program's order.
enum Slot : int { AZIM = 0, ROLL = 1, ELEV = 2, POL = 3, EJEX = 4, EJEY = 5 };
// Axis values by slot: degrees for AZIM, ROLL, ELEV and POL, cm for EJEX and EJEY.
using SlotPositions = std::array<double, 6>;

class ApertureAntenna {
 public:
  double radiusCm = 15.0;     // aperture radius a
  double distanceCm = 600.0;  // range distance R from the aperture centre to the probe plane
  double crossPolarDb = -30.0;

  // Normalised far field of a uniform circular aperture with ka = k a at the angle theta from
  // boresight: (1 + cos theta) / 2 * 2 J1(ka sin theta) / (ka sin theta). The E-plane.
  static double Pattern(double ka, double thetaRad);
  // The same aperture with the (1 - rho^2) taper: (1 + cos theta) / 2 * 8 J2(u) / u^2. The H-plane.
  static double TaperedPattern(double ka, double thetaRad);

  // Angle of the plane through boresight and probe from the antenna's E-plane, radians: 0 in the
  // E-plane, pi/2 in the H-plane.
  double PlaneAngle(const SlotPositions& p) const;
  // Co-polar field: E-plane pattern x cos^2 + H-plane pattern x sin^2 of the plane angle.
  double CoPolarPattern(const SlotPositions& p, double frequencyGHz) const;

  // Angle between the aperture's boresight (turned by azimuth, then elevation) and the probe,
  // which stands at (x, y) in the plane at the range distance.
  double OffAxisAngle(const SlotPositions& p) const;
  // Distance from the aperture centre to the probe, cm.
  double ProbeDistance(const SlotPositions& p) const;

  // The sample the analyzer measures: co-polar pattern x polarisation match x exp(-j k r) x R / r,
  // the match being cos m + (cross-polar level) sin m for the mismatch m = POL + ROLL.
  std::complex<double> Sample(const SlotPositions& p, double frequencyGHz) const;
};

}  // namespace corvane::sim

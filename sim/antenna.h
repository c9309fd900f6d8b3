#pragma once
// The antenna under test: a uniform circular aperture seen from the range probe. Each analyzer
// sample is its field at the probe for the positioner's six axes and the frequency, so a scan of
// the simulated range is a real pattern with its nulls and side lobes where the textbook puts them.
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
  // boresight: (1 + cos theta) / 2 * 2 J1(ka sin theta) / (ka sin theta).
  static double Pattern(double ka, double thetaRad);

  // Angle between the aperture's boresight (turned by azimuth, then elevation) and the probe,
  // which stands at (x, y) in the plane at the range distance.
  double OffAxisAngle(const SlotPositions& p) const;
  // Distance from the aperture centre to the probe, cm.
  double ProbeDistance(const SlotPositions& p) const;

  // The sample the analyzer measures: pattern x polarisation match x exp(-j k r) x R / r.
  std::complex<double> Sample(const SlotPositions& p, double frequencyGHz) const;
};

}  // namespace corvane::sim

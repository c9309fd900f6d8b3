#pragma once
// Radiation-pattern envelopes as the recommendations write them: ITU-R S.580 (issues 3 and 5) and
// CTETH-213, in their piecewise textbook form. They are the tests' reference for redudo's masks
// away from the edges, where the routines' order of tests decides instead.
#include <algorithm>
#include <cmath>

namespace corvane::redudo::test {

// --- Reference envelopes, in the textbook's piecewise form (gain in dBi against phi in degrees).
// 100 marks "no limit" (below the first angle the recommendation constrains).

inline double RefItu5805(double phi, double dOverLambda) {
  const double phiMin = std::max(1.0, 100.0 / dOverLambda);
  if (phi < phiMin) return 100.0;
  if (phi <= 20.0) return 29.0 - 25.0 * std::log10(phi);
  if (phi <= 26.3) return -3.5;
  if (phi <= 48.0) return 32.0 - 25.0 * std::log10(phi);
  return -10.0;
}

inline double RefItu5803(double phi, double dOverLambda) {
  const double logDl = std::log10(dOverLambda);
  if (phi < 100.0 / dOverLambda) return 100.0;
  if (phi < dOverLambda / 5.0) return 49.0 - 10.0 * logDl - 25.0 * std::log10(phi);
  if (phi < 48.0) return 52.0 - 10.0 * logDl - 25.0 * std::log10(phi);
  return 10.0 - 10.0 * logDl;
}

struct Cteth { double cp, xp; };
inline Cteth RefCteth213(double phi) {
  if (phi < 1.0) return {100.0, 100.0};
  Cteth r{};
  if (phi < 20.0) r.cp = 29.0 - 25.0 * std::log10(phi);
  else if (phi < 26.3) r.cp = -3.5;
  else if (phi < 48.0) r.cp = 32.0 - 25.0 * std::log10(phi);
  else r.cp = -10.0;
  if (phi < 7.0) r.xp = 19.0 - 25.0 * std::log10(phi);
  else if (phi < 21.4) r.xp = -2.0;
  else if (phi < 26.3) r.xp = 20.2 - 16.7 * std::log10(phi);
  else r.xp = r.cp;
  return r;
}


}  // namespace corvane::redudo::test

// The antenna under test against the textbook uniform circular aperture: E(u) = 2 J1(u) / u with
// u = k a sin(theta), first null at u = 3.8317, half power at u = 1.6163, first side lobe -17.57 dB
// at u = 5.1356.
#include <gtest/gtest.h>

#include <cmath>

#include "sim/antenna.h"

using corvane::sim::ApertureAntenna;
using corvane::sim::SlotPositions;

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kC = 29.9792458;  // cm/ns

double Deg(double rad) { return rad * 180.0 / kPi; }

class Aperture : public ::testing::Test {
 protected:
  ApertureAntenna aut;
  double f = 10.0;
  double ka() const { return 2 * kPi * f / kC * aut.radiusCm; }
  // Azimuth at which k a sin(theta) = u.
  double AzimuthFor(double u) const { return Deg(std::asin(u / ka())); }
  // |E| at an azimuth, without the obliquity factor.
  double Field(double az) const {
    SlotPositions p{};
    p[corvane::sim::AZIM] = az;
    double theta = az * kPi / 180.0;
    return std::abs(aut.Sample(p, f)) / ((1 + std::cos(theta)) / 2);
  }
};

}  // namespace

TEST_F(Aperture, NullsLobesAndHalfPowerWhereTheTextbookPutsThem) {
  EXPECT_NEAR(Field(0), 1.0, 1e-12);
  EXPECT_NEAR(Field(AzimuthFor(1.6163)), std::sqrt(0.5), 1e-4);
  EXPECT_NEAR(Field(AzimuthFor(3.8317)), 0.0, 1e-4);
  EXPECT_NEAR(20 * std::log10(Field(AzimuthFor(5.1356))), -17.57, 0.01);
  EXPECT_NEAR(Field(AzimuthFor(7.0156)), 0.0, 1e-4);  // second null
  EXPECT_NEAR(Field(-AzimuthFor(5.1356)), Field(AzimuthFor(5.1356)), 1e-12);
}

TEST_F(Aperture, ElevationTurnsTheBeamLikeAzimuth) {
  SlotPositions a{}, e{};
  a[corvane::sim::AZIM] = 4.0;
  e[corvane::sim::ELEV] = 4.0;
  EXPECT_NEAR(std::abs(aut.Sample(a, f)), std::abs(aut.Sample(e, f)), 1e-12);
}

TEST_F(Aperture, BoresightPhaseIsThePathToTheProbe) {
  SlotPositions p{};
  std::complex<double> s = aut.Sample(p, f);
  double k = 2 * kPi * f / kC;
  EXPECT_NEAR(std::abs(s), 1.0, 1e-12);
  EXPECT_NEAR(std::arg(s * std::polar(1.0, k * aut.distanceCm)), 0.0, 1e-9);
}

TEST_F(Aperture, ProbeOffsetOnTheLinearAxesSeesTheSameAngleFurtherAway) {
  SlotPositions p{};
  p[corvane::sim::EJEX] = 30.0;
  double r = std::hypot(30.0, aut.distanceCm);
  double theta = std::atan2(30.0, aut.distanceCm);
  double u = ka() * std::sin(theta);
  double expected = (1 + std::cos(theta)) / 2 * 2 * std::cyl_bessel_j(1.0, u) / u * aut.distanceCm / r;
  std::complex<double> s = aut.Sample(p, f);
  EXPECT_NEAR(std::abs(s), std::fabs(expected), 1e-12);
  double k = 2 * kPi * f / kC;
  EXPECT_NEAR(std::remainder(std::arg(s) + k * r - (expected < 0 ? kPi : 0), 2 * kPi), 0.0, 1e-9);
}

TEST_F(Aperture, PolarisationMismatchLeavesTheCrossPolarLevel) {
  SlotPositions p{};
  p[corvane::sim::POL] = 90.0;
  EXPECT_NEAR(20 * std::log10(std::abs(aut.Sample(p, f))), -30.0, 1e-9);
  p[corvane::sim::ROLL] = 90.0;
  EXPECT_NEAR(std::abs(aut.Sample(p, f)), 1.0, 1e-12);
}

// The antenna under test against the textbook circular apertures: in the E-plane the uniform one,
// E(u) = 2 J1(u) / u with u = k a sin(theta), first null at u = 3.8317, half power at u = 1.6163,
// first side lobe -17.57 dB at u = 5.1356; in the H-plane the tapered one.
#include <gtest/gtest.h>

#include <cmath>

#include "sim/antenna.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kC = 29.9792458;  // cm/ns

double Deg(double rad) { return rad * 180.0 / kPi; }

class Aperture : public ::testing::Test {
 protected:
  corvane::sim::ApertureAntenna aut;
  double f = 10.0;
  double ka() const { return 2 * kPi * f / kC * aut.radiusCm; }
  // Azimuth at which k a sin(theta) = u.
  double AzimuthFor(double u) const { return Deg(std::asin(u / ka())); }
  // |E| at an azimuth, without the obliquity factor.
  double Field(double az) const {
    corvane::sim::SlotPositions p{};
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

// The H-plane is the (1 - rho^2) tapered aperture, 8 J2(u) / u^2: first null at u = 5.1356, half
// power at u = 1.9944, first side lobe -24.64 dB at u = 6.3802.
TEST_F(Aperture, ElevationCutIsTheTaperedHPlane) {
  auto hPlane = [&](double u) {
    corvane::sim::SlotPositions p{};
    double el = AzimuthFor(u);
    p[corvane::sim::ELEV] = el;
    return std::abs(aut.Sample(p, f)) / ((1 + std::cos(el * kPi / 180.0)) / 2);
  };
  EXPECT_NEAR(hPlane(1.9944), std::sqrt(0.5), 1e-4);
  EXPECT_NEAR(hPlane(5.1356), 0.0, 1e-4);
  EXPECT_NEAR(20 * std::log10(hPlane(6.3802)), -24.64, 0.01);
  // Where the E-plane has its first side lobe, the H-plane has its first null: a swapped plane
  // cannot pass for the other.
  EXPECT_GT(Field(AzimuthFor(5.1356)), 0.1);
}

TEST_F(Aperture, RollTurnsTheAzimuthCutFromTheEPlaneToTheHPlane) {
  for (double az : {2.0, 5.0, -7.5}) {
    corvane::sim::SlotPositions rolled{}, elevated{};
    rolled[corvane::sim::AZIM] = az;
    rolled[corvane::sim::ROLL] = 90;
    rolled[corvane::sim::POL] = 270;  // co-polar: POL = 360 - ROLL
    elevated[corvane::sim::ELEV] = az;
    EXPECT_NEAR(std::abs(aut.Sample(rolled, f)), std::abs(aut.Sample(elevated, f)), 1e-12) << az;
  }
  // Half way, the cut is the mean of the two planes' powers in amplitude weights of one half.
  corvane::sim::SlotPositions diagonal{};
  diagonal[corvane::sim::AZIM] = 4.0;
  diagonal[corvane::sim::ROLL] = 45;
  diagonal[corvane::sim::POL] = 315;
  double theta = 4.0 * kPi / 180.0;
  double expected = (corvane::sim::ApertureAntenna::Pattern(ka(), theta) + corvane::sim::ApertureAntenna::TaperedPattern(ka(), theta)) / 2;
  EXPECT_NEAR(std::abs(aut.Sample(diagonal, f)), std::fabs(expected), 1e-12);
}

// The acquisition's co-polar sweep puts POL at 360 - p for a step position p of ROLL, its
// cross-polar sweep at 270 - p: the first reads the co-polar field, the second the cross-polar
// level, at every roll.
TEST_F(Aperture, CoPolarRuleOfTheSweepsReadsTheCoPolarField) {
  for (double roll : {0.0, 45.0, 90.0, 135.0}) {
    corvane::sim::SlotPositions co{}, cross{};
    co[corvane::sim::ROLL] = cross[corvane::sim::ROLL] = roll;
    co[corvane::sim::POL] = roll == 0 ? 0 : 360 - roll;
    cross[corvane::sim::POL] = roll == 0 ? 270 : 270 - roll;
    EXPECT_NEAR(std::abs(aut.Sample(co, f)), 1.0, 1e-12) << roll;
    EXPECT_NEAR(20 * std::log10(std::abs(aut.Sample(cross, f))), aut.crossPolarDb, 1e-9) << roll;
  }
}

TEST_F(Aperture, BoresightPhaseIsThePathToTheProbe) {
  corvane::sim::SlotPositions p{};
  std::complex<double> s = aut.Sample(p, f);
  double k = 2 * kPi * f / kC;
  EXPECT_NEAR(std::abs(s), 1.0, 1e-12);
  EXPECT_NEAR(std::arg(s * std::polar(1.0, k * aut.distanceCm)), 0.0, 1e-9);
}

TEST_F(Aperture, ProbeOffsetOnTheLinearAxesSeesTheSameAngleFurtherAway) {
  corvane::sim::SlotPositions p{};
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
  corvane::sim::SlotPositions p{};
  p[corvane::sim::POL] = 90.0;
  EXPECT_NEAR(20 * std::log10(std::abs(aut.Sample(p, f))), -30.0, 1e-9);
  p[corvane::sim::ROLL] = 90.0;
  EXPECT_NEAR(std::abs(aut.Sample(p, f)), 1.0, 1e-12);
}

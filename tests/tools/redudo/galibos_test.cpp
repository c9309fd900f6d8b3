// The envelope masks against the ITU-R S.580 / CTETH-213 formulas written out independently here,
// and against the tabulated values at the edges, where the order of the tests decides.
#include "tools/redudo/Galibos.h"

#include <gtest/gtest.h>

#include "tests/tools/redudo/referencia_s580.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace {

// The angle in degrees whose sine is |k|; the sign is dropped, so 0.25 and -0.25 both give
// 14.4775.
double Degrees(double k) { return std::asin(std::fabs(k)) * 180.0 / std::numbers::pi; }

// True when v lies strictly within margin of any listed edge.
bool NearAny(double v, const std::vector<double>& edges, double margin) {
  for (double e : edges)
    if (std::fabs(v - e) < margin) return true;
  return false;
}

// Every sample of a fine grid over -180..180 (or -1..1 for k), skipping those near an edge.
std::vector<double> Grid(double from, double to, double step) {
  std::vector<double> x;
  // Each point is computed from its index, so no error accumulates, and the 1e-12 slack keeps the
  // end point: -180 to 180 in steps of 0.05 gives 7201 points, -1 to 1 in steps of 0.0005 gives
  // 4001.
  for (int i = 0; from + i * step <= to + 1e-12; ++i) x.push_back(from + i * step);
  return x;
}

// One mask routine and the reference it must match; sine says the inputs are sine values k rather
// than degrees, and edges lists, in degrees, where the comparison is skipped.
struct CopolarCase {
  const char* name;
  std::function<void(int, std::span<const double>, std::span<double>, double)> routine;
  bool sine;
  double (*reference)(double, double);
  double dl;
  std::vector<double> edges;  // in degrees
};

TEST(Galibos, CopolarMasksFollowTheRecommendationAwayFromTheEdges) {
  using namespace corvane::redudo;
  using namespace corvane::redudo::test;
  // Each case's edges come from its own dl: 100/dl is the first in every row, and the 580-3 rows
  // add dl/5 where it lies below 48 (6 for dl 30, 40 for dl 200).
  const std::vector<CopolarCase> cases = {
      {"580-5 dl 66.67", REDUDO_ITU580_5, false, RefItu5805, 66.67, {100.0 / 66.67, 20, 26.3, 48}},
      {"580-5 dl 50", REDUDO_ITU580_5, false, RefItu5805, 50.0, {2, 20, 26.3, 48}},
      {"580-5 dl 100", REDUDO_ITU580_5, false, RefItu5805, 100.0, {1, 20, 26.3, 48}},
      {"580-5K dl 66.67", REDUDO_ITU580_5K, true, RefItu5805, 66.67, {100.0 / 66.67, 20, 26.3, 48}},
      {"580-3 dl 66.67", REDUDO_ITU580_3, false, RefItu5803, 66.67, {100.0 / 66.67, 66.67 / 5, 48}},
      {"580-3 dl 30", REDUDO_ITU580_3, false, RefItu5803, 30.0, {100.0 / 30, 6, 48}},
      {"580-3 dl 200", REDUDO_ITU580_3, false, RefItu5803, 200.0, {0.5, 40, 48}},
      {"580-3K dl 200", REDUDO_ITU580_3K, true, RefItu5803, 200.0, {0.5, 40, 48}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto x = c.sine ? Grid(-1.0, 1.0, 0.0005) : Grid(-180.0, 180.0, 0.05);
    // -999 marks entries the routine leaves unwritten, which then fail the comparison.
    std::vector<double> cp(x.size(), -999.0);
    c.routine(static_cast<int>(x.size()), x, cp, c.dl);
    int compared = 0;
    for (std::size_t j = 0; j < x.size(); ++j) {
      // The reference takes the angle, so sine inputs are converted and the sign of degree inputs
      // is dropped.
      const double phi = c.sine ? Degrees(x[j]) : std::fabs(x[j]);
      if (NearAny(phi, c.edges, 1e-3)) continue;
      ASSERT_NEAR(cp[j], c.reference(phi, c.dl), 1e-9) << "x = " << x[j];
      ++compared;
    }
    // Over 1000 compared points, so the edge skipping cannot leave the check empty.
    EXPECT_GT(compared, 1000);
  }
}

// The CTETH-213 routines take no D/lambda and fill a cross-polar mask xp alongside cp.
TEST(Galibos, CtethMasksFollowTheStandardAwayFromTheEdges) {
  using namespace corvane::redudo;
  const std::vector<double> edges = {1, 7, 20, 21.4, 26.3, 48};
  for (bool sine : {false, true}) {
    SCOPED_TRACE(sine ? "CTETH-213K" : "CTETH-213");
    const auto x = sine ? Grid(-1.0, 1.0, 0.0005) : Grid(-180.0, 180.0, 0.05);
    std::vector<double> cp(x.size()), xp(x.size());
    (sine ? REDUDO_CTETH213K : REDUDO_CTETH213)(static_cast<int>(x.size()), x, cp, xp);
    for (std::size_t j = 0; j < x.size(); ++j) {
      const double phi = sine ? Degrees(x[j]) : std::fabs(x[j]);
      if (NearAny(phi, edges, 1e-3)) continue;
      const corvane::redudo::test::Cteth ref = corvane::redudo::test::RefCteth213(phi);
      ASSERT_NEAR(cp[j], ref.cp, 1e-9) << "x = " << x[j];
      // 20.2 and 16.7 are single-precision constants in the routine: a few 1e-7 dB.
      ASSERT_NEAR(xp[j], ref.xp, 2e-6) << "x = " << x[j];
    }
  }
}

// --- The values at the edges, four decimals. The table was rounded from five decimals, so a
// value such as 11.5257499 stands there as 11.5258.
constexpr double kCuatroDecimales = 6.0e-5;

// One tabulated point: the angle in degrees and the value expected there.
struct EdgeCase { double th; double expected; };

// The table's angles are passed as the inputs, so entry j of cp answers row j.
void ExpectCopolar(void (*routine)(int, std::span<const double>, std::span<double>, double),
                   double dl, const std::vector<EdgeCase>& table) {
  std::vector<double> x, cp(table.size(), -999.0);
  for (const auto& e : table) x.push_back(e.th);
  routine(static_cast<int>(x.size()), x, cp, dl);
  for (std::size_t j = 0; j < table.size(); ++j)
    EXPECT_NEAR(cp[j], table[j].expected, kCuatroDecimales) << "dl " << dl << " th " << table[j].th;
}

TEST(Galibos, Itu5805AtItsEdges) {
  // For dl 66.67, 100/dl is about 1.49993, so 1.4999 still lies in the first piece and 1.5 does
  // not.
  ExpectCopolar(corvane::redudo::REDUDO_ITU580_5, 66.67,
                {{0, 100}, {1.0, 100}, {1.4999, 100}, {1.5, 24.5977}, {10, 4.0}, {19.99, -3.5203},
                 {20, -3.5}, {26.2999, -3.5}, {26.3, -3.4989}, {30, -4.9280}, {47.99, -10.0288},
                 {48, -10}, {90, -10}});
  // 100 / dl above 20: the first piece never applies, the rest as usual.
  ExpectCopolar(corvane::redudo::REDUDO_ITU580_5, 2.0,
                {{10, 100}, {19.9, 100}, {20, -3.5}, {25, -3.5}, {30, -4.9280}, {48, -10}});
}

// Each call covers a different ordering of 100/dl, dl/5 and 48, which changes which piece covers
// which angles.
TEST(Galibos, Itu5803AtItsEdges) {
  ExpectCopolar(corvane::redudo::REDUDO_ITU580_3, 66.67,
                {{1.0, 100}, {1.5, 26.3584}, {10, 5.7607}, {13.334, 5.6367}, {20, 1.2349},
                 {47.99, -8.2681}, {48, -8.2393}, {90, -8.2393}});
  // dl / 5 below 100 / dl: the second piece starts at dl / 5.
  ExpectCopolar(corvane::redudo::REDUDO_ITU580_3, 10.0, {{1, 100}, {2, 34.4743}, {5, 24.5258}, {10, 17.0}, {48, 0}});
  // dl / 5 beyond 48: the first piece runs on to dl / 5.
  ExpectCopolar(corvane::redudo::REDUDO_ITU580_3, 500.0,
                {{0.1, 100}, {0.2, 39.4846}, {48, -20.0207}, {99.9, -27.9788}, {100, -16.9897},
                 {120, -16.9897}});
}

// Each row gives the angle with its expected co-polar and cross-polar values.
TEST(Galibos, Cteth213AtItsEdges) {
  struct Row { double th, cp, xp; };
  const std::vector<Row> table = {
      {0, 100, 100},          {0.999, 100, 100},         {1, 29, 19},
      {5, 11.5258, 1.5258},   {6.99, 7.8881, -2.1119},   {7, 7.8725, -2},
      {20, -3.5, -2},         {21.39, -3.5, -2},         {21.4, -3.5, -2.0179},
      {26.29, -3.5, -3.5105}, {26.3, -3.4989, -3.4989},  {48, -10, -10}};
  std::vector<double> x, cp(table.size()), xp(table.size());
  for (const auto& r : table) x.push_back(r.th);
  corvane::redudo::REDUDO_CTETH213(static_cast<int>(x.size()), x, cp, xp);
  for (std::size_t j = 0; j < table.size(); ++j) {
    EXPECT_NEAR(cp[j], table[j].cp, kCuatroDecimales) << "th " << table[j].th;
    EXPECT_NEAR(xp[j], table[j].xp, kCuatroDecimales) << "th " << table[j].th;
  }
}

// The sine forms must match the degree forms at the angle of the sine, and k and -k must give the
// same value.
TEST(Galibos, SineFormsWorkOnTheAngleOfTheSineAndIgnoreSigns) {
  using namespace corvane::redudo;
  EXPECT_NEAR(AnguloSeno(0.25), 14.4775, kCuatroDecimales);
  EXPECT_NEAR(AnguloSeno(-0.25), 14.4775, kCuatroDecimales);
  EXPECT_DOUBLE_EQ(AnguloSeno(1.0), 90.0);

  const std::vector<double> k = {0.25, -0.25, 1.0, -1.0};
  const std::vector<double> th = {14.4775, -14.4775, 90.0, -90.0};
  std::vector<double> viaK(4), viaTh(4), xpK(4), xpTh(4);
  REDUDO_ITU580_5K(4, k, viaK, 66.67);
  REDUDO_ITU580_5(4, th, viaTh, 66.67);
  for (int j = 0; j < 4; ++j) EXPECT_NEAR(viaK[j], viaTh[j], 1e-4);
  // Exact equality, since the sign of k is discarded before any arithmetic.
  EXPECT_DOUBLE_EQ(viaK[0], viaK[1]);
  REDUDO_ITU580_3K(4, k, viaK, 66.67);
  REDUDO_ITU580_3(4, th, viaTh, 66.67);
  for (int j = 0; j < 4; ++j) EXPECT_NEAR(viaK[j], viaTh[j], 1e-4);
  REDUDO_CTETH213K(4, k, viaK, xpK);
  REDUDO_CTETH213(4, th, viaTh, xpTh);
  for (int j = 0; j < 4; ++j) {
    EXPECT_NEAR(viaK[j], viaTh[j], 1e-4);
    EXPECT_NEAR(xpK[j], xpTh[j], 1e-4);
  }
  // This is the CTETH-213 sine form at k = 1, that is 90 degrees.
  EXPECT_DOUBLE_EQ(viaK[2], -10.0);
}

// A count of 0 or of -1 must leave the output buffers untouched, even though x holds a sample.
TEST(Galibos, NoSamplesLeavesTheOutputsAlone) {
  using namespace corvane::redudo;
  const std::vector<double> x = {10.0};
  std::vector<double> cp = {7.0}, xp = {8.0};
  REDUDO_ITU580_5(0, x, cp, 66.67);
  REDUDO_CTETH213(-1, x, cp, xp);
  EXPECT_EQ(cp[0], 7.0);
  EXPECT_EQ(xp[0], 8.0);
}

}  // namespace

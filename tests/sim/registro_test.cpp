// The register run of a simulated drive on a freely turning axis: a drive counts its axis in whole
// drive values, so its points lie on them (the register's start and every step on from it, the
// count taken round the turn), whichever turn of its count the axis stands on when the run starts
// and wherever a stop left it between two counts. A point a hair off a whole value is a sample
// measured a hair elsewhere: after a resume, whose set-up writes the count back within one turn,
// the same sweep would give other bytes than the uninterrupted run's.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/clock/clock.h"
#include "sim/lenze.h"

namespace {

constexpr double kVuelta = 3600000;

TEST(RegistroGiroLibre, PointsLieOnWholeDriveValuesOnEveryTurnOfTheCount) {
  // A sweep from -25 to 25 degrees by 1 on axis 1, as a run writes it: the register's start at 335
  // degrees, the run-up at 332.0606 (its profile the shorter way), the end at 25 (forwards).
  const struct {
    const char* caso;
    double desde;  // where the drive's count stands, drive values
  } casos[] = {
      {"standing on the turn below 0", -300000},
      {"standing on the first turn", 3300000},
      {"standing seven turns on", 7 * kVuelta - 300000},
      {"stopped between two counts", 3299999.6180339},
      {"stopped between two counts, below 0", -300000.3819661},
  };
  std::vector<double> esperados;
  for (int k = 0; k <= 50; ++k) esperados.push_back(k < 25 ? 3350000 + 10000.0 * k : 10000.0 * (k - 25));
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    corvane::VirtualClock reloj(0);
    corvane::UseClock(&reloj);
    {
      corvane::sim::LenzeDrive drive(1);
      std::vector<double> puntos;
      drive.onRegisterPoint = [&puntos](double posicion, double) { puntos.push_back(posicion); };
      ASSERT_TRUE(drive.WriteCode(2528, 0, 2));
      ASSERT_TRUE(drive.WriteCode(3021, 0, static_cast<std::int32_t>(kVuelta)));
      ASSERT_TRUE(drive.WriteCode(4710, 2, 15));
      ASSERT_TRUE(drive.WriteCode(4710, 3, 11));
      drive.SetPosition(c.desde);
      ASSERT_TRUE(drive.WriteCode(3003, 0, 10000));
      ASSERT_TRUE(drive.WriteCode(3000, 0, 3350000));
      ASSERT_TRUE(drive.WriteCode(3016, 0, 2));
      ASSERT_TRUE(drive.WriteCode(4701, 2, 3320606));
      ASSERT_TRUE(drive.WriteCode(4701, 3, 250000));
      ASSERT_TRUE(drive.WriteCode(4702, 2, 120000));
      ASSERT_TRUE(drive.WriteCode(4702, 3, 120000));
      drive.Control(4, 0);
      drive.Control(76, 0);
      reloj.Advance(60);
      EXPECT_EQ(puntos, esperados);
    }
    corvane::UseClock(nullptr);
  }
}

}  // namespace

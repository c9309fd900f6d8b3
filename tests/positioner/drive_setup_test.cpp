// The drives take the parameter download's codes and then move as their travel set-up says:
// an unlimited rotary axis turns the way its direction mode asks, a limited axis refuses a target
// beyond its limits with a profile error.
#include "base/Procedimientos.h"
#include "tests/positioner/can_fixture.h"

namespace {

class DriveSetup : public corvane::test::CanLinkTest {
 protected:
  DriveSetup() { Open(); }
  void Write(int n, int code, int sub, double value, int format) {
    std::int32_t r = -1;
    EscribeCodigoDrive(static_cast<std::int16_t>(n), 1, static_cast<std::int16_t>(code), static_cast<std::int16_t>(sub),
                       value, static_cast<std::int16_t>(format), r);
    EXPECT_EQ(r, 0) << code << "/" << sub;
    EsperaSegundos(0.1f);
  }
  void Mode(int n, int mode, int profile) {
    std::int32_t r = -1;
    EscribeModoGiroDrive(static_cast<std::int16_t>(n), 1, static_cast<std::int16_t>(mode),
                         static_cast<std::int16_t>(profile), r);
    EXPECT_EQ(r, 0);
    EsperaSegundos(0.1f);
  }
  void Control(int n, int b) {
    std::int32_t r = -1;
    ControlEje[n - 1] = static_cast<std::int16_t>(b);
    EnviaControlEje(static_cast<std::int16_t>(n), {static_cast<std::uint8_t>(b), 0, 0, 0, 0, 0, 0, 0}, r);
    EXPECT_EQ(r, 0);
    EsperaSegundos(0.1f);
  }
  double Read(int n, int code, int sub) {
    double v = -99;
    std::int32_t r = -1;
    LeeCodigoDrive(static_cast<std::int16_t>(n), 1, static_cast<std::int16_t>(code), static_cast<std::int16_t>(sub), v, 2, r);
    EXPECT_EQ(r, 0);
    return v;
  }
  // The download of a controller-file axis, in its order.
  void Download(int n, bool unlimitedRotary, double upper, double lower) {
    Write(n, 2, 0, 41, 2);
    Write(n, 2700, 0, 0, 2);
    Write(n, 2, 0, 41, 2);
    const int p = (n - 1) * 3 + 1;
    Write(n, 2528, 0, unlimitedRotary ? 2 : 1, 2);
    const int modes[3] = {unlimitedRotary ? 15 : 1, unlimitedRotary ? 15 : 1, unlimitedRotary ? 11 : 1};
    for (int i = 0; i < 3; ++i) Mode(n, modes[i], p + i);
    if (!unlimitedRotary) {
      Write(n, 2701, 1, upper * 10000, 2);
      Write(n, 2701, 2, lower * 10000, 2);
    }
    Write(n, 3021, 0, unlimitedRotary ? 360 : 32767, 1);
    Write(n, 2527, 0, 0, 2);
    Write(n, 2, 0, 42, 2);
    Control(n, 16);
    double position = Read(n, 2575, 0);
    Write(n, 2642, 0, position, 3);
    Control(n, 32);
    Control(n, 0);
    EXPECT_EQ(Read(n, 2659, 9), 1);
    if (!unlimitedRotary) Write(n, 2700, 0, 1, 2);
    Write(n, 2708, 1, 10 * 6 * 10000, 2);
    Write(n, 3012, 0, 500, 2);
    for (int code : {2670, 2671, 2672}) Write(n, code, 0, 250, 2);
    Write(n, 2525, 0, unlimitedRotary ? 7 : 0, 2);
    for (int i = 0; i < 3; ++i) Write(n, 4704, p + i, 500, 2);
    Mode(n, unlimitedRotary ? 15 : 1, (n - 1) * 2 + 19);
    Write(n, 2, 0, 42, 2);
  }
  // A positioning move as the acquisition makes it; returns the seconds it took.
  double Move(int n, double target, int mode) {
    const int p = (n - 1) * 3 + 1;
    Write(n, 3016, 0, p, 2);
    Mode(n, mode, p);
    Write(n, 4702, p, 300000, 2);  // 30 degrees a second
    Write(n, 4701, p, target * 10000, 2);
    double start = clock_.Now();
    Control(n, 4);
    Control(n, 12);
    clock_.Advance(0.5);
    do {
      LeeEstadoEje(static_cast<std::int16_t>(n));
      if (clock_.Now() - start > 60) return -1;
    } while (!(EstadoEjes[n - 1][2] == -1 && std::abs(PosicionEjes[n - 1] - target) <= 0.0125));
    return clock_.Now() - start;
  }
};

}  // namespace

TEST_F(DriveSetup, UnlimitedRotaryAxisTurnsTheWayItsModeSays) {
  range_.Drive(2).SetPosition(3500000);
  Download(2, true, 360, -360);
  EXPECT_TRUE(range_.Drive(2).Modulo());
  EXPECT_NEAR(Move(2, 10, 15), 20.0 / 30.0, 0.4);   // the shorter way, over zero
  EXPECT_NEAR(Move(2, 350, 11), 340.0 / 30.0, 0.4); // forwards, the long way
  EXPECT_NEAR(Move(2, 340, 13), 10.0 / 30.0, 0.4);  // backwards
  EXPECT_EQ(labels_[1], "340.000");
  EXPECT_DOUBLE_EQ(Read(2, 2575, 0), 3400000);
}

TEST_F(DriveSetup, LimitedAxisRefusesATargetBeyondItsLimits) {
  ModoMovimiento = "ModoQUOLMAR";
  Download(5, false, 150, 0);
  EXPECT_NEAR(Move(5, 100, 1), 100.0 / 30.0, 0.4);
  const int p = 13;
  Write(5, 4701, p, 1600000, 2);
  Control(5, 4);
  Control(5, 12);
  clock_.Advance(0.5);
  LeeEstadoEje(5);
  EXPECT_EQ(EstadoEjes[4][4], -1);
  EXPECT_TRUE(ParadaSolicitada);
  EXPECT_EQ(vesk_, "PROCESO CANCELADO, error en el perfil de posicionado ejecutado");
  EXPECT_DOUBLE_EQ(PosicionEjes[4], 100.0);
  // Acknowledged, the axis moves again within its limits.
  Control(5, 32);
  Control(5, 0);
  ParadaSolicitada = false;
  EXPECT_GT(Move(5, 150, 1), 0);
  EXPECT_FALSE(ParadaSolicitada);
}

TEST_F(DriveSetup, DisabledDriveDoesNotMoveUntilReady) {
  Write(1, 2, 0, 41, 2);
  EXPECT_EQ(Read(1, 2659, 9), 0);
  Write(1, 2, 0, 42, 2);
  EXPECT_EQ(Read(1, 2659, 9), 0);
  Control(1, 32);
  EXPECT_EQ(Read(1, 2659, 9), 1);
}

// The relative profiles (axis + 30) move by their target from wherever the axis stands, on a
// straight axis and round the turn of an unlimited rotary one.
TEST_F(DriveSetup, RelativeProfileMovesByItsTargetFromWhereTheAxisStands) {
  struct Case {
    int n;
    bool unlimitedRotary;
    double from, by, to;  // drive values
  };
  const Case cases[] = {{5, false, 1000000, -50000, 950000}, {5, false, 950000, -50000, 900000},
                        {2, true, 3500000, 200000, 100000}};
  for (const Case& c : cases) {
    Download(c.n, c.unlimitedRotary, 150, 0);
    range_.Drive(c.n).SetPosition(c.from);
    const int q = c.n + 30;
    Write(c.n, 3016, 0, q, 2);
    Write(c.n, 4701, q, c.by, 2);
    Write(c.n, 4702, q, 300000, 2);
    Control(c.n, 16);
    Control(c.n, 4);
    Control(c.n, 12);
    clock_.Advance(2.0);
    EXPECT_DOUBLE_EQ(Read(c.n, 2575, 0), c.to) << c.n << " " << c.from;
  }
}

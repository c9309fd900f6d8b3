// Status frames: decoding into the axis tables, the axis-2 limit rules, the fault and profile
// bits, the position label, and the drives' motion seen through them.
#include "tests/positioner/can_fixture.h"

namespace can = corvane::can;

namespace {

class StatusWords : public corvane::test::CanLinkTest {
 protected:
  StatusWords() {
    auto owned = std::make_unique<corvane::test::ScriptedCan>();
    bus_ = owned.get();
    can::UseBackend(std::move(owned));
  }
  void Feed(int eje, int word, int counter = 0, std::int32_t position = 0) {
    std::uint32_t p = static_cast<std::uint32_t>(position);
    bus_->incoming.push_back(corvane::test::Frame(IdEstadoEje(eje), {word & 0xFF, word >> 8, counter & 0xFF,
                                                                     counter >> 8, static_cast<int>(p & 0xFF),
                                                                     static_cast<int>((p >> 8) & 0xFF),
                                                                     static_cast<int>((p >> 16) & 0xFF),
                                                                     static_cast<int>(p >> 24)}));
  }
  corvane::test::ScriptedCan* bus_;
};

class AxisMotion : public corvane::test::CanLinkTest {};

}  // namespace

TEST_F(StatusWords, FrameFillsTheTablesOfItsAxisOnly) {
  Feed(1, 0x0004, 5, 1);
  Feed(3, 0x8105, 32767, -900000);
  LeeEstadoEje(3);
  EXPECT_EQ(PalabraEstadoEje[2], 0x8105);
  EXPECT_EQ(ContadorEjes[2], 32767);
  EXPECT_DOUBLE_EQ(PosicionEjes[2], -90.0);
  const int set[] = {0, 2, 8, 15};
  for (int k = 0; k < 16; ++k) {
    bool expected = std::find(std::begin(set), std::end(set), k) != std::end(set);
    EXPECT_EQ(EstadoEjes[2][k], expected ? -1 : 0) << k;
  }
  EXPECT_EQ(PalabraEstadoEje[0], 0);  // the axis-1 frame was read and dropped
  EXPECT_EQ(labels_[2], "270.000");
  EXPECT_TRUE(bus_->incoming.empty());
}

// A status frame carries eight bytes; one of another length from the status identifier is no
// status (its counter and position bytes are none): it is dropped and the next one is taken.
TEST_F(StatusWords, AFrameOfAnotherLengthIsNoStatus) {
  Feed(3, 0x0002, 7, 100000);
  bus_->incoming.back().LEN = 4;
  Feed(3, 0x0004, 5, 200000);
  LeeEstadoEje(3);
  EXPECT_EQ(PalabraEstadoEje[2], 0x0004);
  EXPECT_EQ(ContadorEjes[2], 5);
  EXPECT_DOUBLE_EQ(PosicionEjes[2], 20.0);
  EXPECT_EQ(EstadoEjes[2][1], 0);
  EXPECT_FALSE(ParadaSolicitada);
}

TEST_F(StatusWords, AxisTwoLimitRules) {
  struct Case {
    int word;
    bool solicitada;
    std::int16_t manual, positivo, negativo;
  };
  // ParadaSolicitada starts clear and keeps what an earlier row set: the rows run in order.
  const Case cases[] = {
      {0x0020, true, 0, -1, 0},
      {0x0000, true, 0, 0, 0},
      {0x0040, true, -1, 0, -1},
      {0x0060, true, -1, -1, -1},
  };
  ParadaModoManual = -1;
  for (const Case& c : cases) {
    Feed(2, c.word);
    LeeEstadoEje(2);
    EXPECT_EQ(ParadaSolicitada, c.solicitada) << std::hex << c.word;
    EXPECT_EQ(ParadaModoManual, c.manual) << std::hex << c.word;
    EXPECT_EQ(LimitePositivoEje2, c.positivo) << std::hex << c.word;
    EXPECT_EQ(LimiteNegativoEje2, c.negativo) << std::hex << c.word;
  }
  ParadaSolicitada = false;
  ParadaModoManual = -1;
  Feed(2, 0x0000);
  LeeEstadoEje(2);
  EXPECT_FALSE(ParadaSolicitada);
  EXPECT_EQ(ParadaModoManual, 0);
}

TEST_F(StatusWords, LimitBitsOfOtherAxesStopNothing) {
  ParadaModoManual = -1;
  Feed(4, 0x0060);
  LeeEstadoEje(4);
  EXPECT_FALSE(ParadaSolicitada);
  EXPECT_EQ(ParadaModoManual, -1);
  EXPECT_EQ(LimitePositivoEje2, 0);
  EXPECT_EQ(LimiteNegativoEje2, 0);
}

TEST_F(StatusWords, FaultAndProfileErrorStopTheAcquisitionOrTheWindows) {
  ModoMovimiento = "ModoQUOLMAR";
  Feed(5, 0x0002);
  LeeEstadoEje(5);
  EXPECT_TRUE(ParadaSolicitada);
  EXPECT_EQ(ParadaModoManual, 0);
  EXPECT_EQ(vesk_, "PROCESO CANCELADO, fail activo");
  ParadaSolicitada = false;
  Feed(5, 0x0012);
  LeeEstadoEje(5);
  EXPECT_EQ(vesk_, "PROCESO CANCELADO, error en el perfil de posicionado ejecutado");

  ModoMovimiento = "ModoManual";
  ParadaSolicitada = false;
  vesk_.clear();
  Feed(5, 0x0010);
  LeeEstadoEje(5);
  EXPECT_FALSE(ParadaSolicitada);
  EXPECT_EQ(ParadaModoManual, -1);
  EXPECT_TRUE(vesk_.empty());
}

TEST_F(StatusWords, LabelShowsNegativePositionsOneTurnOn) {
  struct Case {
    std::int32_t drive;
    const char* label;
  };
  const Case cases[] = {{-900000, "270.000"}, {-1, "360.000"}, {1234567, "123.457"}, {0, "0.000"}, {-3600000, "0.000"}};
  for (const Case& c : cases) {
    Feed(1, 0, 0, c.drive);
    LeeEstadoEje(1);
    EXPECT_EQ(labels_[0], c.label) << c.drive;
  }
}

TEST_F(StatusWords, MissingFrameReturnsAfterASecondChangingNothing) {
  PosicionEjes[1] = 12;
  ParadaModoManual = -1;
  Feed(1, 0x0002);
  double start = clock_.Now();
  LeeEstadoEje(2);
  EXPECT_NEAR(clock_.Now() - start, 1.0, 0.03);
  EXPECT_EQ(PosicionEjes[1], 12);
  EXPECT_EQ(ParadaModoManual, -1);
  EXPECT_EQ(labels_[1], "");
}

// The drives themselves: a positioning profile, a register run with its point counter, a jog into
// a limit switch and out of it, a fault, all read back through status frames.
TEST_F(AxisMotion, PositioningProfileArrivesAtItsTargetAtItsSpeed) {
  Open();
  std::int32_t r;
  const int p = 4;  // axis 2, positioning profile
  EscribeCodigoDrive(2, 1, 3016, 0, p, 2, r);
  EscribeCodigoDrive(2, 1, 4701, p, 450000, 2, r);
  EscribeCodigoDrive(2, 1, 4702, p, 300000, 2, r);  // 30 degrees a second
  double start = clock_.Now();
  for (int control : {16, 4, 12}) {
    ControlEje[1] = static_cast<std::int16_t>(control);
    EnviaControlEje(2, {static_cast<std::uint8_t>(control), 0, 0, 0, 0, 0, 0, 0}, r);
  }
  clock_.Advance(0.5);
  LeeEstadoEje(2);
  EXPECT_EQ(EstadoEjes[1][3], -1);  // moving
  EXPECT_GT(PosicionEjes[1], 0.0);
  EXPECT_LT(PosicionEjes[1], 45.0);
  while (!(EstadoEjes[1][2] == -1 && std::abs(PosicionEjes[1] - 45.0) <= 0.025)) {
    ASSERT_LT(clock_.Now() - start, 10.0);
    LeeEstadoEje(2);
  }
  EXPECT_NEAR(clock_.Now() - start, 1.5, 0.1);
  EXPECT_EQ(labels_[1], "45.000");
}

TEST_F(AxisMotion, RegisterRunCountsItsPointsAndTriggersTheRange) {
  Open();
  std::int32_t r;
  auto control = [&](int b) { EnviaControlEje(1, {static_cast<std::uint8_t>(b), 0, 0, 0, 0, 0, 0, 0}, r); };
  control(128);
  control(0);
  EscribeCodigoDrive(1, 1, 3003, 0, 5000, 2, r);     // 0.5 degree
  EscribeCodigoDrive(1, 1, 3000, 0, 100000, 2, r);   // from 10
  EscribeCodigoDrive(1, 1, 3016, 0, 2, 2, r);
  EscribeCodigoDrive(1, 1, 4701, 2, 90000, 2, r);    // run-up at 9
  EscribeCodigoDrive(1, 1, 4701, 3, 600000, 2, r);   // to 60
  EscribeCodigoDrive(1, 1, 4702, 2, 600000, 2, r);
  EscribeCodigoDrive(1, 1, 4702, 3, 100000, 2, r);   // 10 degrees a second
  range_.Drive(1).LosePoints(0);
  control(4);
  control(76);
  double start = clock_.Now();
  do {
    ASSERT_LT(clock_.Now() - start, 20.0);
    LeeEstadoEje(1);
  } while (!(EstadoEjes[0][2] == -1 && std::abs(PosicionEjes[0] - 60) < 0.01));
  EXPECT_EQ(ContadorEjes[0], 101);

  // Run back with two points lost: the counter is short by two.
  control(128);
  control(0);
  EscribeCodigoDrive(1, 1, 3000, 0, 600000, 2, r);
  EscribeCodigoDrive(1, 1, 4701, 2, 610000, 2, r);
  EscribeCodigoDrive(1, 1, 4701, 3, 100000, 2, r);
  range_.Drive(1).LosePoints(2);
  control(4);
  control(76);
  start = clock_.Now();
  do {
    ASSERT_LT(clock_.Now() - start, 20.0);
    LeeEstadoEje(1);
  } while (!(EstadoEjes[0][2] == -1 && std::abs(PosicionEjes[0] - 10) < 0.01));
  EXPECT_EQ(ContadorEjes[0], 99);
}

TEST_F(AxisMotion, JogRunsIntoTheLimitSwitchAndLeavesIt) {
  Open();
  std::int32_t r;
  range_.Drive(2).SetLimitSwitches(200000.0, -200000.0);  // at +20 and -20
  EscribeCodigoDrive(2, 1, 2620, 0, 100000, 2, r);
  EnviaControlEje(2, {16, 0, 0, 0, 0, 0, 0, 0}, r);
  EnviaControlEje(2, {0, 2, 0, 0, 0, 0, 0, 0}, r);
  clock_.Advance(1.0);
  LeeEstadoEje(2);
  EXPECT_GT(PosicionEjes[1], 5);
  EXPECT_EQ(LimitePositivoEje2, 0);
  clock_.Advance(3.0);
  LeeEstadoEje(2);
  EXPECT_DOUBLE_EQ(PosicionEjes[1], 20.0);
  EXPECT_EQ(LimitePositivoEje2, -1);
  EXPECT_TRUE(ParadaSolicitada);
  EXPECT_EQ(ParadaModoManual, 0);  // the manual flag follows the negative switch alone
  EXPECT_EQ(EstadoEjes[1][2], 0);
  // Factor 1 (2527 = 0): byte 3 takes the axis off its positive limit.
  EnviaControlEje(2, {0, 0, 0, 0, 0, 0, 0, 0}, r);
  EnviaControlEje(2, {0, 3, 0, 0, 0, 0, 0, 0}, r);
  clock_.Advance(1.0);
  LeeEstadoEje(2);
  EXPECT_LT(PosicionEjes[1], 20.0);
  EXPECT_EQ(LimitePositivoEje2, 0);
  EXPECT_EQ(ParadaModoManual, 0);
}

TEST_F(AxisMotion, FaultStopsTheAxisUntilAcknowledgedAfterItIsGone) {
  Open();
  ModoMovimiento = "ModoManual";
  std::int32_t r;
  range_.Drive(6).InjectFault(true);
  LeeEstadoEje(6);
  EXPECT_EQ(EstadoEjes[5][1], -1);
  EXPECT_EQ(ParadaModoManual, -1);
  double ready = 5;
  EnviaControlEje(6, {32, 0, 0, 0, 0, 0, 0, 0}, r);
  LeeCodigoDrive(6, 1, 2659, 9, ready, 2, r);
  EXPECT_EQ(ready, 0);
  range_.Drive(6).InjectFault(false);
  EnviaControlEje(6, {0, 0, 0, 0, 0, 0, 0, 0}, r);
  EnviaControlEje(6, {32, 0, 0, 0, 0, 0, 0, 0}, r);
  LeeCodigoDrive(6, 1, 2659, 9, ready, 2, r);
  EXPECT_EQ(ready, 1);
  ParadaModoManual = 0;
  LeeEstadoEje(6);
  EXPECT_EQ(EstadoEjes[5][1], 0);
  EXPECT_EQ(ParadaModoManual, 0);
}

// A wait's poll of a drive on the real clock takes every status frame of its axis that came while
// the wait slept, in order, to the latest, and shows that one's position only; a frame that stops
// the run ends the reading there, the frames after it left for the next poll. On a virtual clock a
// poll reads one frame, as the waits always have.
TEST_F(StatusWords, APollReadsTheFramesThatQueuedToTheLatestAndStopsAtAStop) {
  int mostradas = 0;
  VistaPrincipal.etiquetaEje = [this, &mostradas](int i, const std::string& c) {
    labels_[i] = c;
    ++mostradas;
  };
  corvane::UseClock(nullptr);
  Feed(3, 0x0000, 1, 100000);
  Feed(1, 0x0000, 9, 900000);
  Feed(3, 0x0000, 2, 200000);
  Feed(3, 0x0004, 3, 300000);
  SondeaEstadoEje(3);
  EXPECT_EQ(ContadorEjes[2], 3);
  EXPECT_EQ(EstadoEjes[2][2], -1);
  EXPECT_EQ(labels_[2], "30.000");
  EXPECT_EQ(mostradas, 1);
  EXPECT_EQ(PalabraEstadoEje[0], 0);  // another axis's frame is read and dropped
  EXPECT_TRUE(bus_->incoming.empty());

  // The drive's fail bit stops the manual move: the reading ends at that frame.
  Feed(3, 0x0000, 4, 400000);
  Feed(3, 0x0002, 5, 500000);
  Feed(3, 0x0000, 6, 600000);
  SondeaEstadoEje(3);
  EXPECT_EQ(ParadaModoManual, -1);
  EXPECT_EQ(ContadorEjes[2], 5);
  EXPECT_EQ(labels_[2], "50.000");
  EXPECT_EQ(bus_->incoming.size(), 1u);
  bus_->incoming.clear();

  corvane::UseClock(&clock_);
  Feed(3, 0x0000, 7, 700000);
  Feed(3, 0x0000, 8, 800000);
  SondeaEstadoEje(3);
  EXPECT_EQ(ContadorEjes[2], 7);
  EXPECT_EQ(bus_->incoming.size(), 1u);
}

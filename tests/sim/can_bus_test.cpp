// The simulated CAN adapter's receive queue: what arrived since the program's last call, in the
// order of its moments (a reply before the status frames of its own moment), the latest when the
// queue cannot hold it all; and the register counter the status frames carry at each moment.
#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <vector>

#include "platform/can/can.h"
#include "platform/clock/clock.h"
#include "sim/can_bus.h"
#include "sim/lenze.h"

namespace {

namespace can = corvane::can;

struct Recibida {
  std::uint32_t id;
  std::int32_t posicion;  // bytes 4 to 7 of a status frame, least significant first
  int contador;           // bytes 2 and 3
  bool operator==(const Recibida&) const = default;
};

std::vector<Recibida> LeeTodo(corvane::sim::SimCanBus& bus) {
  std::vector<Recibida> r;
  can::CanMsg m;
  while (bus.Read(m) == 0) {
    std::uint32_t p = 0;
    for (int i = 7; i >= 4; --i) p = (p << 8) | m.DATA[i];
    r.push_back(Recibida{m.ID, static_cast<std::int32_t>(p), m.DATA[2] | (m.DATA[3] << 8)});
  }
  return r;
}

class ColaCan : public ::testing::Test {
 protected:
  // Moments and periods in binary fractions: they compare exactly.
  ColaCan() : clock_(0) {
    corvane::UseClock(&clock_);
    bus_.statusPeriod = 0.25;
    bus_.replyDelay = 0.25;
  }
  ~ColaCan() override { corvane::UseClock(nullptr); }

  corvane::VirtualClock clock_;
  corvane::sim::LenzeDrive uno_{1}, dos_{2};
  corvane::sim::SimCanBus bus_{{&uno_, &dos_}};
};

TEST_F(ColaCan, TakesWhatArrivedInTheOrderOfItsMomentsAndTheLatestWhenFull) {
  ASSERT_EQ(bus_.Init(can::kBaud500k, can::kStandardFrames), 0u);
  clock_.Advance(0.5);
  // A read of code 2 from drive 1 at 0.5: its answer comes at 0.75, before that moment's frames.
  can::CanMsg pide;
  pide.ID = 0x601;
  pide.LEN = 8;
  pide.DATA[0] = 0x40;
  pide.DATA[1] = 0xFD;
  pide.DATA[2] = 0x5F;
  ASSERT_EQ(bus_.Write(pide), 0u);
  clock_.Advance(0.5);
  std::vector<std::uint32_t> ids;
  for (const Recibida& r : LeeTodo(bus_)) ids.push_back(r.id);
  EXPECT_EQ(ids, (std::vector<std::uint32_t>{0x190, 0x200, 0x190, 0x200, 0x581, 0x190, 0x200, 0x190, 0x200}));

  // Drive 1 jogs at a unit a second from 1.0; ten seconds unread fill a queue of five: the last
  // three moments are made (what five frames of two drives need), and the oldest frame is dropped.
  bus_.capacity = 5;
  ASSERT_TRUE(uno_.WriteCode(2620, 0, 10000));
  uno_.Control(0, 2);
  clock_.Advance(10);
  EXPECT_EQ(LeeTodo(bus_), (std::vector<Recibida>{{0x200, 0, 0},
                                                  {0x190, 97500, 0},
                                                  {0x200, 0, 0},
                                                  {0x190, 100000, 0},
                                                  {0x200, 0, 0}}));
}

TEST_F(ColaCan, StatusFramesCountTheRegisterPointsPassedByTheirMoment) {
  ASSERT_EQ(bus_.Init(can::kBaud500k, can::kStandardFrames), 0u);
  clock_.Advance(1);
  // Drive 2 runs up to -1 and on to 5 at a unit a second, a point at 1 and every half unit on: at
  // 1, 1.5, ... 5, passed 3, 3.5, ... 7 s after the start; the first two are lost.
  for (auto [code, sub, value] : {std::tuple{3003, 0, 5000}, std::tuple{3000, 0, 10000}, std::tuple{3016, 0, 2},
                                  std::tuple{4701, 2, -10000}, std::tuple{4701, 3, 50000}, std::tuple{4702, 2, 10000},
                                  std::tuple{4702, 3, 10000}})
    ASSERT_TRUE(dos_.WriteCode(code, sub, value)) << code;
  dos_.LosePoints(2);
  dos_.Control(4, 0);
  dos_.Control(76, 0);
  std::vector<int> contadores;
  for (double hasta : {3.75, 4.25, 5.0, 5.5, 6.25, 8.0}) {
    clock_.Advance(1 + hasta - clock_.Now());
    std::vector<Recibida> r = LeeTodo(bus_);
    ASSERT_FALSE(r.empty());
    ASSERT_EQ(r.back().id, 0x200u);
    contadores.push_back(r.back().contador);
  }
  // Passed by then: two; three; five (the fifth at that very moment); six; seven; all nine. Less
  // the two lost.
  EXPECT_EQ(contadores, (std::vector<int>{0, 1, 3, 4, 5, 7}));
}

}  // namespace

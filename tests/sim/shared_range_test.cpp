// The "sim" backends behind the program's calls: one shared range, set up from the backend's
// arguments.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/can/can.h"
#include "platform/clock/clock.h"
#include "platform/gpib/gpib.h"
#include "sim/analyzer.h"
#include "sim/controller.h"
#include "sim/range.h"

namespace sim = corvane::sim;

TEST(SharedRange, SimBackendsReachTheSameRange) {
  corvane::VirtualClock clock;
  corvane::UseClock(&clock);
  sim::RegisterBackends();
  setenv("CORVANE_GPIB", "sim:controller=ORBIT@4", 1);
  setenv("CORVANE_CAN", "sim", 1);
  ASSERT_TRUE(corvane::gpib::SelectBackendFromEnvironment());
  ASSERT_TRUE(corvane::can::SelectBackendFromEnvironment());
  ASSERT_NE(sim::SharedRange().TheAnalyzer(), nullptr);
  EXPECT_EQ(sim::SharedRange().TheAnalyzer()->model(), sim::Analyzer::Model::Pna);
  ASSERT_NE(sim::SharedRange().TheController(), nullptr);
  int analyzer = ibdev(0, 16, 0, 13, 1, 0);
  ibclr(analyzer);
  EXPECT_EQ(ibsta & corvane::gpib::kErr, 0);
  int controller = ibdev(0, 4, 0, 13, 1, 0);
  ibwrt(controller, "H<");
  EXPECT_EQ(sim::SharedRange().TheController()->received.back(), "H<");
  EXPECT_EQ(CAN_Init(0x001C, 0), 0u);
  EXPECT_TRUE(sim::SharedRange().Can().IsOpen());
  CAN_Close();
  corvane::gpib::UseBackend(nullptr);
  corvane::can::UseBackend(nullptr);
  unsetenv("CORVANE_GPIB");
  unsetenv("CORVANE_CAN");
  corvane::UseClock(nullptr);
}

TEST(SharedRange, ArgumentsNameModelsAndAddresses) {
  corvane::VirtualClock clock;
  corvane::UseClock(&clock);
  {
    sim::Range range;
    EXPECT_TRUE(sim::Configure(range, "analyzer=8530@17,controller=JAR@5"));
    ASSERT_NE(range.TheAnalyzer(), nullptr);
    EXPECT_EQ(range.TheAnalyzer()->model(), sim::Analyzer::Model::Hp8530);
    EXPECT_EQ(range.TheController()->model(), sim::Controller::Model::Jar);
    for (const char* bad : {"analyzer=HP@16", "analyzer=ZVA", "analyzer=ZVA@31", "probe=ZVA@3", "analyzer=ZVA@x"}) {
      EXPECT_FALSE(sim::Configure(range, bad)) << bad;
    }
    EXPECT_EQ(range.TheAnalyzer()->model(), sim::Analyzer::Model::Hp8530);
  }
  corvane::UseClock(nullptr);
}

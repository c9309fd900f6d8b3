// The "sim" backends behind the program's calls: one shared range, set up from the backend's
// arguments.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/can/can.h"
#include "platform/clock/clock.h"
#include "platform/gpib/gpib.h"
#include "sim/analyzer.h"
#include "sim/controller.h"
#include "sim/range.h"

namespace sim = corvane::sim;

// The GPIB arguments name only an ORBIT controller at 4, yet a PNA analyzer is expected, and the
// later ibdev to 16 clears it without error. The controller at 4 records what is written to it,
// and the CAN backend opens the same range's adapter, so both backends share one SharedRange.
TEST(SharedRange, SimBackendsReachTheSameRange) {
  corvane::VirtualClock clock;
  corvane::UseClock(&clock);
  // The sim backends are registered before the environment is read, so that "sim" can be selected.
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
  // The backends, variables and clock are reset so no later test starts with this test's state.
  corvane::gpib::UseBackend(nullptr);
  corvane::can::UseBackend(nullptr);
  unsetenv("CORVANE_GPIB");
  unsetenv("CORVANE_CAN");
  corvane::UseClock(nullptr);
}

// Configure reads comma-separated key=MODEL@address items. Each refused string, whether an unknown
// model, no address, address 31, an unknown key or a non-numeric address, leaves the 8530 from the
// accepted string in place.
TEST(SharedRange, ArgumentsNameModelsAndAddresses) {
  corvane::VirtualClock clock;
  corvane::UseClock(&clock);
  {
    // The range lives in a block so it is destroyed while the virtual clock is still installed.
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

// The operator's list on the 8510's front panel, its list mode switched on: keyed in with the
// analyzer of the same arguments or on the one the range has, and refused for another model or a
// list the 8510 does not take, the range then unchanged. The 8510 sweeps it in increasing
// frequency, a frequency keyed in twice once.
TEST(SharedRange, FrontPanelListOfThe8510) {
  corvane::VirtualClock clock;
  corvane::UseClock(&clock);
  {
    sim::Range range;
    auto lista = [&range] { return range.TheAnalyzer()->core.frequencyList.Frequencies(); };
    // Frequencies are in GHz and colon-separated, and are sorted on entry: 12:11.5:1.0E1 becomes
    // 10, 11.5, 12, and list mode is switched on.
    ASSERT_TRUE(sim::Configure(range, "analyzer=8510@16,list=12:11.5:1.0E1"));
    EXPECT_EQ(lista(), (std::vector<double>{10, 11.5, 12}));
    EXPECT_TRUE(range.TheAnalyzer()->core.listMode);
    EXPECT_EQ(range.TheAnalyzer()->core.Frequencies(), (std::vector<double>{10, 11.5, 12}));
    // A list item alone reprograms the analyzer already in the range.
    EXPECT_TRUE(sim::Configure(range, "list=0.045:110"));
    EXPECT_EQ(lista(), (std::vector<double>{0.045, 110}));
    std::string most;
    // 30 entries, 10 to 19 three times over, fill the 30 segments, and the swept list holds each
    // frequency once.
    for (int k = 0; k < 30; ++k) most += (k ? ":" : "") + std::to_string(10 + k % 10);
    EXPECT_TRUE(sim::Configure(range, "list=" + most));
    EXPECT_EQ(range.TheAnalyzer()->core.frequencyList.Segments().size(), 30u);
    EXPECT_EQ(lista(), (std::vector<double>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    ASSERT_TRUE(sim::Configure(range, "list=10:11"));
    const struct {
      std::string arguments;
      const char* why;
    } refused[] = {
        {"list=", "no frequency"},
        {"list=10::12", "an empty frequency"},
        {"list=10:11GHz", "a unit"},
        {"list=10,11", "a comma separates items, not frequencies"},
        {"list=0.04", "below 45 MHz"},
        {"list=110.5", "above 110 GHz"},
        {"list=-10", "negative"},
        {"list=" + most + ":10", "31 frequencies, a segment each, where the list holds 30"},
        {"list=10,list=11", "two lists"},
        {"analyzer=8530@16,list=10:11", "an 8530 takes its list from the program"},
        {"list=10:11,analyzer=ZVA@16", "the list would go to a ZVA"},
        {"analyzer=8510@16,list=10:11,controller=FOO@4", "another item does not read"},
    };
    // Every refusal leaves both the model and the 10:11 list unchanged, so the range changes only
    // when the whole string reads.
    for (const auto& r : refused) {
      EXPECT_FALSE(sim::Configure(range, r.arguments)) << r.arguments << ": " << r.why;
      ASSERT_EQ(range.TheAnalyzer()->model(), sim::Analyzer::Model::Hp8510) << r.arguments;
      EXPECT_EQ(lista(), (std::vector<double>{10, 11})) << r.arguments;
    }
    // A new analyzer comes without the old one's list, out of list mode.
    ASSERT_TRUE(sim::Configure(range, "analyzer=8510@16"));
    EXPECT_TRUE(lista().empty());
    EXPECT_FALSE(range.TheAnalyzer()->core.listMode);
    sim::Range pna;
    // A range with no analyzer refuses a list alone.
    EXPECT_FALSE(sim::Configure(pna, "list=10"));
  }
  corvane::UseClock(nullptr);
}

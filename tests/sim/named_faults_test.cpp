// Faults injected by name, as operator scripts name them: each reaches the part of the range it
// names, and arguments that do not read are refused with what was expected.
#include "sim/faults.h"
#include "tests/sim/bench.h"

namespace can = corvane::can;
namespace gpib = corvane::gpib;

namespace {

// Fixture with a PNA at address 16. Inject hands a name and its arguments to InjectFault on this
// range and returns its answer, which is empty when the fault is accepted and otherwise a message.
class NamedFaults : public corvane::test::Bench {
 protected:
  NamedFaults() { range_.AddAnalyzer(corvane::sim::Range::AnalyzerModel::Pna, 16); }
  std::string Inject(const std::string& name, const std::vector<std::string>& arguments) {
    return corvane::sim::InjectFault(range_, name, arguments);
  }
};

}  // namespace

// Each row's text only has to appear somewhere in the answer, so the unknown-name row matches just
// the start of the known-name list. The rows cover address 31 outside 0 to 30, a keyword other
// than after, extra arguments, node 7 beyond 1 to 6, a decimal comma and a zero or unit-bearing
// number of seconds. They also cover a controller fault refused because the fixture adds no
// controller.
TEST_F(NamedFaults, ArgumentsThatDoNotReadAreRefusedWithWhatWasExpected) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    const char* problem;  // part of the answer
  };
  const Case cases[] = {
      {"gpib-nada", {"16"}, "no fault named \"gpib-nada\" (known: gpib-absent, "},
      {"gpib-timeout", {}, "expected <address> [after <calls>]"},
      {"gpib-timeout", {"31"}, "expected a GPIB address 0 to 30, not \"31\""},
      {"gpib-bus-error", {"16", "before", "2"}, "expected <address> after <calls>"},
      {"can-adapter-absent", {"1"}, "takes no arguments"},
      {"can-bus-error", {"bus-of"}, "expected a CAN status name or number, not \"bus-of\""},
      {"can-bus-error", {"bus-off", "clears"}, "expected <status> [clears-on-reset]"},
      {"drive-absent", {"7"}, "expected a drive node 1 to 6"},
      {"drive-limit-switch", {"5", "12,5", "-"}, "expected a position in cm or -, not \"12,5\""},
      {"drive-fault", {"2", "yes"}, "expected <node 1 to 6> [on|off]"},
      {"controller-bad-position", {"2"}, "there is no controller on the GPIB"},
      {"analyzer-stall", {"0.5"}, "expected <seconds> after <pulses>"},
      {"analyzer-stall", {"0", "after", "3"}, "expected <seconds> after <pulses>"},
      {"analyzer-stall", {"0.5", "before", "3"}, "expected <seconds> after <pulses>"},
      {"analyzer-slow", {}, "expected <seconds>, above 0 and at most 60"},
      {"analyzer-slow", {"0"}, "expected <seconds>, above 0 and at most 60"},
      {"analyzer-slow", {"0.01", "s"}, "expected <seconds>, above 0 and at most 60"},
  };
  for (const Case& c : cases) {
    std::string answer = Inject(c.name, c.arguments);
    EXPECT_NE(answer.find(c.problem), std::string::npos) << c.name << ": " << answer;
  }
}

// One fixture carries every injection, so the order matters: the CAN adapter is closed before the
// adapter-absent fault, and the controller is added before its faults, which would otherwise be
// refused as in the table above.
TEST_F(NamedFaults, EachReachesThePartOfTheRangeItNames) {
  ASSERT_EQ(Inject("drive-absent", {"3"}), "");
  EXPECT_FALSE(range_.Drive(3).present);
  EXPECT_TRUE(range_.Drive(2).present);

  ASSERT_EQ(Inject("can-bus-error", {"bus-off"}), "");
  ASSERT_EQ(CAN_Init(can::kBaud500k, can::kStandardFrames), 0u);
  // Bus-off does not stop CAN_Init returning 0; it shows only in CAN_Status.
  EXPECT_EQ(CAN_Status(), static_cast<std::uint32_t>(can::kBusOff));
  CAN_Close();
  ASSERT_EQ(Inject("can-adapter-absent", {}), "");
  // With the adapter absent, CAN_Init returns kRegTest instead of 0.
  EXPECT_EQ(CAN_Init(can::kBaud500k, can::kStandardFrames), static_cast<std::uint32_t>(can::kRegTest));

  // The analyzer answers one more call, then the bus fails on it.
  int ud = Open(16);
  // The handle is opened before the injection, so after 1 counts from here: the first clear
  // succeeds and the second fails with EBUS.
  ASSERT_EQ(Inject("gpib-bus-error", {"16", "after", "1"}), "");
  ibclr(ud);
  EXPECT_EQ(ibsta & gpib::kErr, 0);
  ibclr(ud);
  EXPECT_EQ(iberr, gpib::EBUS);

  range_.AddController(corvane::sim::Range::ControllerModel::Orbit, 4);
  ASSERT_EQ(Inject("controller-bad-position", {"2"}), "");
  // Each controller fault writes its number into the controller's state: badQueries here, and
  // axes.pointsToLose below.
  EXPECT_EQ(range_.TheController()->badQueries, 2);
  ASSERT_EQ(Inject("controller-lost-points", {"5"}), "");
  EXPECT_EQ(range_.TheController()->axes.pointsToLose, 5);

  // The stall's seconds and pulse count land in core.stallSeconds and core.stallAfter, and
  // analyzer-slow's seconds in core.pointTime.
  ASSERT_EQ(Inject("analyzer-stall", {"0.5", "after", "30"}), "");
  EXPECT_EQ(range_.TheAnalyzer()->core.stallAfter, 30);
  EXPECT_EQ(range_.TheAnalyzer()->core.stallSeconds, 0.5);
  ASSERT_EQ(Inject("analyzer-slow", {"0.02"}), "");
  EXPECT_EQ(range_.TheAnalyzer()->core.pointTime, 0.02);
}

// A bus error that clears on a reset clears on the one the adapter can take: a bus-off adapter
// sends no frame, the reset of communication included, until it is opened afresh; an adapter that
// still sends takes the reset of communication. A lasting error outlives both.
TEST_F(NamedFaults, CanBusErrorClearsOnTheResetTheAdapterTakes) {
  const struct {
    const char* status;
    bool clears;
    // afterNodeReset is the status after the reset frame is written; afterAdapterReset is the
    // status after the adapter is closed and reopened. For example, bus-off with clears-on-reset
    // refuses the frame and stays kBusOff, then reads kOk after reopening.
    std::uint32_t afterNodeReset, afterAdapterReset;
  } cases[] = {
      {"bus-off", true, can::kBusOff, can::kOk},
      {"bus-off", false, can::kBusOff, can::kBusOff},
      {"bus-heavy", true, can::kOk, can::kOk},
      {"bus-heavy", false, can::kBusHeavy, can::kBusHeavy},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.status) + (c.clears ? " clears-on-reset" : ""));
    ASSERT_EQ(CAN_Init(can::kBaud500k, can::kStandardFrames), 0u);
    std::vector<std::string> arguments = {c.status};
    if (c.clears) arguments.push_back("clears-on-reset");
    ASSERT_EQ(Inject("can-bus-error", arguments), "");
    can::CanMsg reset;
    reset.LEN = 2;
    reset.DATA[0] = 0x82;
    const bool off = c.afterNodeReset == can::kBusOff;
    // A bus-off adapter refuses the frame with kBusOff; otherwise the write returns 0.
    EXPECT_EQ(CAN_Write(reset), off ? static_cast<std::uint32_t>(can::kBusOff) : 0u);
    EXPECT_EQ(CAN_Status(), c.afterNodeReset);
    CAN_Close();
    ASSERT_EQ(CAN_Init(can::kBaud500k, can::kStandardFrames), 0u);
    EXPECT_EQ(CAN_Status(), c.afterAdapterReset);
    EXPECT_EQ(CAN_Write(reset), c.afterAdapterReset == can::kBusOff ? static_cast<std::uint32_t>(can::kBusOff) : 0u);
    CAN_Close();
    // The bus error is cleared so the next row does not inherit it.
    range_.Can().SetBusError(0, false);
  }
}

// Injected GPIB faults as the program meets them: a switched-off device, a hung one, a bus error
// and a refused write, with the status words the presence check and the sweeps test.
#include "tests/sim/bench.h"

namespace gpib = corvane::gpib;

namespace {

// Fixture for every test in this file: its constructor puts a ZVA model at GPIB address 16, so
// faults set with range_.Gpib().SetFault(16, ...) land on that analyzer.
class GpibFaults : public corvane::test::Bench {
 protected:
  GpibFaults() { range_.AddAnalyzer(corvane::sim::Range::AnalyzerModel::Zva, 16); }
  // The presence test: open, clear, look at the error code of a clear that failed, release.
  bool Present(int address) {
    int ud = Open(address);
    ibclr(ud);
    // The error bit is checked before iberr because iberr keeps the code of the last failed call
    // even after later calls succeed (see ErrorCodeStaysFromTheLastCallThatFailed); read alone, a
    // stale EABO would make a working analyzer look absent. Only EABO, ENEB or EBUS count as
    // absent, and any other failure leaves the device present.
    bool absent = (ibsta & gpib::kErr) != 0 && (iberr == gpib::EABO || iberr == gpib::ENEB || iberr == gpib::EBUS);
    // Taking the handle offline ends each probe, so the next Present opens a fresh handle.
    ibonl(ud, 0);
    return !absent;
  }
};

}  // namespace

// The rows run in order on one fixture, and each row overwrites the fault at 16 before probing.
// The last row sets None at 16 but probes address 9, where no device is, and expects absent.
TEST_F(GpibFaults, PresenceFollowsTheErrorCodeOfTheClear) {
  using Fault = corvane::sim::GpibBusSim::Fault;
  struct Case {
    int address;
    Fault fault;
    bool present;
  };
  const Case cases[] = {
      {16, Fault::None, true}, {16, Fault::Absent, false}, {16, Fault::BusError, false},
      {16, Fault::TimeOut, true}, {16, Fault::RefuseWrite, true}, {9, Fault::None, false},
  };
  for (const Case& c : cases) {
    range_.Gpib().SetFault(16, c.fault);
    // The address and the fault's number are streamed so a failing row can be told apart.
    EXPECT_EQ(Present(c.address), c.present) << c.address << " " << static_cast<int>(c.fault);
  }
}

// iberr changes only when a call fails: a read time-out sets EABO, a clear and a write that
// succeed leave it there, and only a write on an offline handle replaces it with EDVR.
TEST_F(GpibFaults, ErrorCodeStaysFromTheLastCallThatFailed) {
  int ud = Open(16);
  std::string buffer(10, ' ');
  ibrd(ud, buffer);  // nothing to read: a time-out
  EXPECT_EQ(iberr, gpib::EABO);
  EXPECT_EQ(ibclr(ud) & gpib::kErr, 0);
  // The clear went through, yet the code still names the time-out: read alone it would call the
  // analyzer absent.
  EXPECT_EQ(iberr, gpib::EABO);
  EXPECT_EQ(ibwrt(ud, "*rst") & gpib::kErr, 0);
  EXPECT_EQ(iberr, gpib::EABO);
  ibonl(ud, 0);
  ibwrt(ud, "*rst");
  EXPECT_EQ(iberr, gpib::EDVR);
}

// The clock is virtual, so the ten-second time-out shows as exactly 10.0 elapsed with no real
// wait.
TEST_F(GpibFaults, SwitchedOffDeviceTimesOutAfterTenSeconds) {
  using Fault = corvane::sim::GpibBusSim::Fault;
  range_.Gpib().SetFault(16, Fault::Absent);
  int ud = Open(16);
  double start = clock_.Now();
  ibwrt(ud, "*rst");
  EXPECT_EQ(ibsta & (gpib::kErr | gpib::kTimo), gpib::kErr | gpib::kTimo);
  EXPECT_EQ(iberr, gpib::EABO);
  EXPECT_NEAR(clock_.Now() - start, 10.0, 1e-9);
}

// A hung device accepts the write, then the read and the serial poll each wait out the ten-second
// time-out, for 20 seconds in all.
TEST_F(GpibFaults, HungDeviceTakesWritesButNeverAnswers) {
  using Fault = corvane::sim::GpibBusSim::Fault;
  range_.Gpib().SetFault(16, Fault::TimeOut);
  int ud = Open(16);
  EXPECT_EQ(ibwrt(ud, "*OPC?") & gpib::kErr, 0);
  std::string two = "  ";
  double start = clock_.Now();
  ibrd(ud, two);
  EXPECT_EQ(ibsta & gpib::kTimo, gpib::kTimo);
  EXPECT_EQ(ibcnt, 0);
  // A timed-out read leaves the buffer as it was, with ibcnt at 0.
  EXPECT_EQ(two, "  ");
  int s = 5;
  ibrsp(ud, s);
  EXPECT_EQ(ibsta & gpib::kTimo, gpib::kTimo);
  EXPECT_NEAR(clock_.Now() - start, 20.0, 1e-9);
}

TEST_F(GpibFaults, ReadWithNothingToSayWaitsOutTheTimeOut) {
  int ud = Open(16);
  std::string buffer(10, ' ');
  double start = clock_.Now();
  ibrd(ud, buffer);
  EXPECT_EQ(ibsta & (gpib::kErr | gpib::kTimo), gpib::kErr | gpib::kTimo);
  // The bound here is 0.011 s rather than the 1e-9 used elsewhere.
  EXPECT_NEAR(clock_.Now() - start, 10.0, 0.011);
  // A reply left unread is dropped by the next message.
  ibwrt(ud, "*OPC?");
  ibwrt(ud, "CALC:DATA:NSW:COUN?");
  ibrd(ud, buffer);
  // Only the first ibcnt bytes are the reply; the rest of the ten-space buffer is untouched.
  EXPECT_EQ(buffer.substr(0, static_cast<std::size_t>(ibcnt)), "0\n");
}

// Faults change on an open handle: a bus error fails the write and the serial poll with EBUS, a
// refused write fails without the time-out bit, and setting None makes the same handle work again.
TEST_F(GpibFaults, BusErrorAndRefusedWriteSetTheErrorBit) {
  using Fault = corvane::sim::GpibBusSim::Fault;
  int ud = Open(16);
  range_.Gpib().SetFault(16, Fault::BusError);
  EXPECT_EQ(ibwrt(ud, "*rst") & gpib::kErr, gpib::kErr);
  EXPECT_EQ(iberr, gpib::EBUS);
  int s;
  ibrsp(ud, s);
  EXPECT_EQ(iberr, gpib::EBUS);
  range_.Gpib().SetFault(16, Fault::RefuseWrite);
  EXPECT_EQ(ibwrt(ud, "*rst") & gpib::kErr, gpib::kErr);
  EXPECT_EQ(ibsta & gpib::kTimo, 0);
  range_.Gpib().SetFault(16, Fault::None);
  EXPECT_EQ(ibwrt(ud, "*rst") & gpib::kErr, 0);
}

TEST_F(GpibFaults, OfflineHandleIsNoLongerValid) {
  int ud = Open(16);
  ibonl(ud, 0);
  ibwrt(ud, "*rst");
  EXPECT_EQ(ibsta & gpib::kErr, gpib::kErr);
  EXPECT_EQ(iberr, gpib::EDVR);
  // Address 31 is out of range, so ibdev returns -1 and sets EARG.
  EXPECT_EQ(ibdev(0, 31, 0, 13, 1, 0), -1);
  EXPECT_EQ(iberr, gpib::EARG);
}

// With SetFaultAfter(..., 2) the device answers two calls, the clear and the write, and the third
// call, another clear, times out like a switched-off device.
TEST_F(GpibFaults, DeviceThatDiesDuringTheRunTimesOutFromThen) {
  using Fault = corvane::sim::GpibBusSim::Fault;
  range_.Gpib().SetFaultAfter(16, Fault::Absent, 2);
  int ud = Open(16);
  EXPECT_EQ(ibclr(ud) & gpib::kErr, 0);
  EXPECT_EQ(ibwrt(ud, "*rst") & gpib::kErr, 0);
  ibclr(ud);
  EXPECT_EQ(ibsta & gpib::kTimo, gpib::kTimo);
  EXPECT_EQ(iberr, gpib::EABO);
}

// badQueries = 2 makes the Orbit controller's first two 11-byte replies invalid; only the first
// and third are kept, and only the third starts with 'O'.
TEST_F(GpibFaults, ControllerCanGiveInvalidPositionReplies) {
  auto& orbit = range_.AddController(corvane::sim::Range::ControllerModel::Orbit, 4);
  orbit.badQueries = 2;
  int ud = Open(4);
  std::string first, third;
  for (int i = 0; i < 3; ++i) {
    ibwrt(ud, "Aa1<Ae0<");
    ibwrt(ud, "X1<");
    std::string field = ReadBytes(ud, 11);
    if (i == 0) first = field;
    if (i == 2) third = field;
  }
  EXPECT_NE(first[0], 'O');
  EXPECT_EQ(third[0], 'O');
}

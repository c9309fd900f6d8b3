// The GPIB calls over their backend: selection by name, the status words every call leaves, and
// reads into fixed-length buffers.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gpib/gpib.h"

namespace gpib = corvane::gpib;

namespace {

// A backend that answers every read with a fixed reply and records what it is asked.
class Echo : public gpib::Backend {
 public:
  // Echo ignores the board and device numbers it is given, so the tests can hand it any of them.
  explicit Echo(std::string reply) : reply_(std::move(reply)) {}
  // Returns the primary address plus 100 so a test can see which address reached the backend: pad
  // 16 gives 116.
  int Dev(int, int pad, int, int, int, int, gpib::Result& r) override {
    r = {gpib::kCmpl, 0, 0};
    return pad + 100;
  }
  // Every clear fails with a timeout and EABO, so a test can see a failed call's status words
  // reach ibsta and iberr.
  void Clear(int, gpib::Result& r) override { r = {gpib::kErr | gpib::kTimo | gpib::kCmpl, gpib::EABO, 0}; }
  void Online(int, int, gpib::Result& r) override { r = {gpib::kCmpl, 0, 0}; }
  void Write(int, std::string_view d, gpib::Result& r) override {
    last = std::string(d);
    r = {gpib::kCmpl | gpib::kEnd, 0, static_cast<long>(d.size())};
  }
  // Copies at most cnt bytes and sets END only when the whole reply fits. With the reply "+1\n",
  // cnt 2 gives n = 2 and no END; cnt 10 gives n = 3 and END.
  void Read(int, char* buf, long cnt, gpib::Result& r) override {
    long n = std::min<long>(cnt, static_cast<long>(reply_.size()));
    std::copy(reply_.begin(), reply_.begin() + n, buf);
    r = {gpib::kCmpl | (n == static_cast<long>(reply_.size()) ? gpib::kEnd : 0), 0, n};
  }
  // A fixed poll byte lets a test check that ibrsp fills its out-argument.
  void SerialPoll(int, int& spr, gpib::Result& r) override {
    spr = 88;
    r = {gpib::kCmpl, 0, 0};
  }
  // Holds the text of the latest write, so a test can compare it with what it passed to ibwrt.
  std::string last;

 private:
  std::string reply_;
};

class GpibCalls : public ::testing::Test {
 protected:
  // Dropping the backend and the variable after each test keeps one test's choice out of the next.
  ~GpibCalls() override {
    gpib::UseBackend(nullptr);
    unsetenv("CORVANE_GPIB");
  }
};

}  // namespace

TEST_F(GpibCalls, BackendIsChosenByNameWithItsArguments) {
  std::string seen = "none";
  gpib::RegisterBackend("echo", [&](const std::string& args) {
    seen = args;
    return std::make_unique<Echo>("x");
  });
  // The text after the colon is handed to the registered factory as its arguments.
  setenv("CORVANE_GPIB", "echo:board=0", 1);
  EXPECT_TRUE(gpib::SelectBackendFromEnvironment());
  EXPECT_EQ(seen, "board=0");
  EXPECT_EQ(ibdev(0, 16, 0, 13, 1, 0), 116);
}

TEST_F(GpibCalls, UnknownBackendAnswersAsAMachineWithoutInterface) {
  setenv("CORVANE_GPIB", "linux-gpib-not-built", 1);
  EXPECT_FALSE(gpib::SelectBackendFromEnvironment());
  EXPECT_EQ(ibdev(0, 16, 0, 13, 1, 0), -1);
  EXPECT_EQ(ibsta & gpib::kErr, gpib::kErr);
  EXPECT_EQ(iberr, gpib::ENEB);
  ibclr(0);
  EXPECT_EQ(iberr, gpib::ENEB);
}

TEST_F(GpibCalls, EveryCallLeavesItsStatusWords) {
  auto owned = std::make_unique<Echo>("+1\n");
  Echo& echo = *owned;
  gpib::UseBackend(std::move(owned));
  // Echo::Dev makes this 103 (3 + 100); the later calls pass it on, and Echo ignores it.
  int ud = ibdev(0, 3, 0, 13, 1, 0);
  EXPECT_EQ(ibwrt(ud, "*OPC?"), gpib::kCmpl | gpib::kEnd);
  EXPECT_EQ(echo.last, "*OPC?");
  EXPECT_EQ(ibcnt, 5);
  EXPECT_EQ(ibclr(ud) & gpib::kTimo, gpib::kTimo);
  EXPECT_EQ(iberr, gpib::EABO);
  int spr = 0;
  EXPECT_EQ(ibrsp(ud, spr), gpib::kCmpl);
  EXPECT_EQ(spr, 88);
  // The library keeps the error of the last call that failed.
  EXPECT_EQ(iberr, gpib::EABO);
}

TEST_F(GpibCalls, ReadFillsAFixedLengthBufferFromItsStart) {
  gpib::UseBackend(std::make_unique<Echo>("+1\n"));
  // The string's length sets the count asked for: two characters ask for 2 bytes of the 3-byte
  // reply.
  std::string two = "  ";
  ibrd(0, two);
  EXPECT_EQ(two, "+1");
  EXPECT_EQ(ibcnt, 2);
  EXPECT_EQ(ibsta & gpib::kEnd, 0);
  std::string ten(10, ' ');
  ibrd(0, ten);
  EXPECT_EQ(ten, "+1\n       ");
  EXPECT_EQ(ibcnt, 3);
  EXPECT_EQ(ibsta & gpib::kEnd, gpib::kEnd);
}

TEST(GpibTimeouts, CodeThirteenIsTenSeconds) {
  EXPECT_EQ(gpib::TimeoutSeconds(13), 10.0);
  EXPECT_EQ(gpib::TimeoutSeconds(11), 1.0);
  EXPECT_EQ(gpib::TimeoutSeconds(17), 1000.0);
  EXPECT_EQ(gpib::TimeoutSeconds(0), 0.0);
}

// Whether the library is installed is learnt from CreateBackend itself, so the test holds on
// machines both with and without it.
TEST_F(GpibCalls, LinuxGpibIsUsedOnlyWhenTheLibraryIsInstalled) {
  auto backend = gpib::CreateBackend("linux-gpib");
  setenv("CORVANE_GPIB", "linux-gpib", 1);
  bool chosen = gpib::SelectBackendFromEnvironment();
  EXPECT_EQ(chosen, backend != nullptr);
  if (!chosen) {
    EXPECT_EQ(ibdev(0, 16, 0, 13, 1, 0), -1);
    EXPECT_EQ(iberr, gpib::ENEB);
  }
}

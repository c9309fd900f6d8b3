// The CAN adapter calls over their backend: selection by name and the answers of a machine
// without an adapter.
#include <gtest/gtest.h>

#include <sched.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/can/can.h"

namespace can = corvane::can;

namespace {

class Loopback : public can::Backend {
 public:
  // Records the bit-timing value and type it was given, so a test can check what CAN_Init passed
  // through.
  std::uint32_t Init(std::uint16_t btr, int type) override {
    init = {btr, type};
    return 0;
  }
  std::uint32_t Write(const can::CanMsg& m) override {
    frame = m;
    pending = true;
    return 0;
  }
  // Acts as a one-frame mailbox: Write keeps only the latest frame, and Read hands it back once,
  // then reports kQRcvEmpty until the next Write.
  std::uint32_t Read(can::CanMsg& m) override {
    if (!pending) return can::kQRcvEmpty;
    m = frame;
    pending = false;
    return 0;
  }
  std::uint32_t Status() override { return can::kBusLight; }
  std::uint32_t Close() override { return 0; }
  // {-1, -1} means Init was never called.
  std::pair<int, int> init{-1, -1};
  can::CanMsg frame;
  bool pending = false;
};

class CanCalls : public ::testing::Test {
 protected:
  // Clears the process-wide backend and the environment variable, so that no later test inherits
  // this test's selection.
  ~CanCalls() override {
    can::UseBackend(nullptr);
    unsetenv("CORVANE_CAN");
  }
};

}  // namespace

TEST_F(CanCalls, FrameRecordHasTheAdaptersFourteenBytes) {
  EXPECT_EQ(sizeof(can::CanMsg), 14u);
  can::CanMsg m;
  EXPECT_EQ(m.ID, 0u);
  EXPECT_EQ(m.LEN, 0);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(m.DATA[i], 0);
}

// The factory records the backend it builds in `made`. `made` is only set once
// SelectBackendFromEnvironment has called the factory, and the checks below dereference it.
TEST_F(CanCalls, CallsGoToTheBackendChosenByName) {
  Loopback* made = nullptr;
  can::RegisterBackend("loop", [&](const std::string&) {
    auto b = std::make_unique<Loopback>();
    made = b.get();
    return b;
  });
  setenv("CORVANE_CAN", "loop", 1);
  EXPECT_TRUE(can::SelectBackendFromEnvironment());
  EXPECT_EQ(CAN_Init(0x001C, 0), 0u);
  EXPECT_EQ(made->init, std::make_pair(0x001C, 0));
  can::CanMsg out;
  out.ID = 0x601;
  out.LEN = 8;
  out.DATA[0] = 0x40;
  EXPECT_EQ(CAN_Write(out), 0u);
  can::CanMsg in;
  EXPECT_EQ(CAN_Read(in), 0u);
  EXPECT_EQ(in.ID, 0x601u);
  EXPECT_EQ(in.DATA[0], 0x40);
  // The first Read cleared `pending`, so this second Read finds the mailbox empty.
  EXPECT_EQ(CAN_Read(in), static_cast<std::uint32_t>(can::kQRcvEmpty));
  EXPECT_EQ(CAN_Status(), static_cast<std::uint32_t>(can::kBusLight));
}

TEST_F(CanCalls, WithoutAnAdapterNothingOpens) {
  // Selecting this backend is expected to fail here. After that, CAN_Init answers kRegTest, and
  // Write and Status answer kNoDriver.
  setenv("CORVANE_CAN", "pcan-usb", 1);
  EXPECT_FALSE(can::SelectBackendFromEnvironment());
  EXPECT_EQ(CAN_Init(0x001C, 0), static_cast<std::uint32_t>(can::kRegTest));
  can::CanMsg m;
  EXPECT_EQ(CAN_Write(m), static_cast<std::uint32_t>(can::kNoDriver));
  EXPECT_EQ(CAN_Status(), static_cast<std::uint32_t>(can::kNoDriver));
}

TEST_F(CanCalls, SocketCanWithoutTheInterfaceFindsNoHardware) {
  auto backend = can::CreateBackend("socketcan:corvanenone0");
  ASSERT_NE(backend, nullptr);
  can::CanMsg m;
  EXPECT_EQ(backend->Write(m), static_cast<std::uint32_t>(can::kNoDriver));
  // Either code is accepted here. A type of 1 is refused as an illegal parameter, whatever the
  // interface.
  std::uint32_t init = backend->Init(0x001C, 0);
  EXPECT_TRUE(init == can::kRegTest || init == can::kNoDriver) << init;
  EXPECT_EQ(backend->Init(0x001C, 1), static_cast<std::uint32_t>(can::kIllParamVal));
}

// The SocketCAN adapter says in plain words why its interface cannot carry frames.
TEST_F(CanCalls, SocketCanSaysWhatIsWrongWithTheInterface) {
  EXPECT_EQ(can::CreateBackend("socketcan:corvanenone0")->Condition(), "no network interface named corvanenone0");
  EXPECT_EQ(can::CreateBackend("socketcan:lo")->Condition(), "lo is not a CAN interface");
  EXPECT_NE(can::CreateBackend("socketcan")->Condition().find("socketcan:can0"), std::string::npos);
}

// An interface that is down opens no adapter and is reported as down. A fresh network namespace
// has its loopback interface down, which is all the check looks at before the interface's kind.
TEST_F(CanCalls, SocketCanInterfaceThatIsDown) {
  // The test is skipped when not run as root, because creating a new network namespace needs it.
  if (::geteuid() != 0) GTEST_SKIP() << "a network namespace of its own needs root";
  // The body runs in a child process, so unshare changes only that child's namespace. It exits
  // with 2 if unshare fails and with 1 if either check fails. Only exit code 0 passes.
  EXPECT_EXIT(
      {
        if (::unshare(CLONE_NEWNET) != 0) std::_Exit(2);
        auto backend = can::CreateBackend("socketcan:lo");
        bool down = backend->Condition() ==
                    "the CAN interface lo is down (bring it up: ip link set lo up type can bitrate 500000)";
        bool refused = backend->Init(can::kBaud500k, can::kStandardFrames) == can::kRegTest;
        std::_Exit(down && refused ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

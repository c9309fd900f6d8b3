/*
 * Tests the startup checks: whether windows can be shown, judged from the display fields of an
 * Environment, and how UseBusBackends picks the GPIB and CAN backends named by CORVANE_GPIB and
 * CORVANE_CAN. Each bus test sets the variables, calls UseBusBackends and clears them again. It
 * then calls CAN_Init to see which CAN backend the call left in place, so the variables must be
 * set before the call and cleared before the test ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/can/can.h"
#include "platform/gpib/gpib.h"

TEST(Startup, WindowsNeedADisplayOrAQtPlatform) {
  using corvane::app::Environment;
  // A default Environment has no display of any kind, so windows cannot be shown.
  Environment env;
  EXPECT_FALSE(corvane::app::CanShowWindows(env));
  env.display = "";
  EXPECT_FALSE(corvane::app::CanShowWindows(env)) << "an empty DISPLAY is no display";
  env.display = ":99";
  EXPECT_TRUE(corvane::app::CanShowWindows(env));
  // Reset before each case so that only one field at a time can account for the answer.
  env = Environment{};
  env.qtPlatform = "offscreen";
  EXPECT_TRUE(corvane::app::CanShowWindows(env));
  env = Environment{};
  env.waylandDisplay = "wayland-0";
  EXPECT_TRUE(corvane::app::CanShowWindows(env));
  EXPECT_NE(corvane::app::NoDisplayHelp().find("xvfb-run"), std::string::npos);
}

// The simulated range answers by default; a name no backend answers to is reported, and its bus
// then fails as on a machine without the interface instead of stopping the program.
TEST(Startup, BusBackendsByName) {
  ::unsetenv("CORVANE_GPIB");
  ::unsetenv("CORVANE_CAN");
  EXPECT_TRUE(corvane::app::UseBusBackends().empty());
  EXPECT_EQ(CAN_Init(corvane::can::kBaud500k, corvane::can::kStandardFrames), 0u) << "the simulated adapter is there";
  CAN_Close();
  ::setenv("CORVANE_GPIB", "ni488", 1);
  ::setenv("CORVANE_CAN", "pcan", 1);
  // Called while the variables are still set, since this is when it reads them.
  auto warnings = corvane::app::UseBusBackends();
  ::unsetenv("CORVANE_GPIB");
  ::unsetenv("CORVANE_CAN");
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("CORVANE_GPIB=ni488"), std::string::npos);
  EXPECT_NE(warnings[1].find("CORVANE_CAN=pcan"), std::string::npos);
  // The unknown CAN name leaves the bus with no adapter, so CAN_Init now fails with kRegTest
  // instead of answering 0.
  EXPECT_EQ(CAN_Init(corvane::can::kBaud500k, corvane::can::kStandardFrames), corvane::can::kRegTest) << "no adapter";
}

// A backend that is known but cannot work here says why in plain words.
TEST(Startup, BusBackendsSayWhyTheyCannotWork) {
  ::setenv("CORVANE_CAN", "socketcan:corvanenone0", 1);
  ::setenv("CORVANE_GPIB", "linux-gpib", 1);
  // Whether a linux-gpib backend can be made here decides if a GPIB report is expected; the CAN
  // report is always expected.
  bool gpibInstalled = corvane::gpib::CreateBackend("linux-gpib") != nullptr;
  auto reports = corvane::app::UseBusBackends();
  ::unsetenv("CORVANE_GPIB");
  ::unsetenv("CORVANE_CAN");
  std::vector<std::string> want;
  if (!gpibInstalled)
    want.push_back("CORVANE_GPIB=linux-gpib: the linux-gpib library is not installed");
  want.push_back("CORVANE_CAN=socketcan:corvanenone0: no network interface named corvanenone0; the CAN drives will "
                 "not answer until it is mended");
  ASSERT_EQ(reports.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_EQ(reports[i].rfind(want[i], 0), 0u) << reports[i];
  EXPECT_EQ(CAN_Init(corvane::can::kBaud500k, corvane::can::kStandardFrames), corvane::can::kRegTest);
}

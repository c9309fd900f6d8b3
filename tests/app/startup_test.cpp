#include <gtest/gtest.h>

#include "app/startup.h"

using corvane::app::ChooseBusBackends;
using corvane::app::Environment;

TEST(Startup, WindowsNeedADisplayOrAQtPlatform) {
  Environment env;
  EXPECT_FALSE(corvane::app::CanShowWindows(env));
  env.display = "";
  EXPECT_FALSE(corvane::app::CanShowWindows(env)) << "an empty DISPLAY is no display";
  env.display = ":99";
  EXPECT_TRUE(corvane::app::CanShowWindows(env));
  env = Environment{};
  env.qtPlatform = "offscreen";
  EXPECT_TRUE(corvane::app::CanShowWindows(env));
  env = Environment{};
  env.waylandDisplay = "wayland-0";
  EXPECT_TRUE(corvane::app::CanShowWindows(env));
  EXPECT_NE(corvane::app::NoDisplayHelp().find("xvfb-run"), std::string::npos);
}

TEST(Startup, BusBackendsByName) {
  struct Case {
    const char* gpib;
    const char* can;
    const char* wantGpib;
    const char* wantCan;
    const char* wantInterface;
    bool error;
  } cases[] = {
      {nullptr, nullptr, "sim", "sim", "", false},
      {"", "", "sim", "sim", "", false},
      {"linux-gpib", "socketcan:can0", "linux-gpib", "socketcan", "can0", false},
      {"sim", "socketcan:", "sim", "sim", "", true},
      {"ni488", nullptr, "sim", "sim", "", true},
      {nullptr, "pcan", "sim", "sim", "", true},
  };
  for (const Case& c : cases) {
    Environment env;
    env.gpib = c.gpib;
    env.can = c.can;
    auto choice = ChooseBusBackends(env);
    SCOPED_TRACE(std::string(c.gpib ? c.gpib : "(unset)") + " / " + (c.can ? c.can : "(unset)"));
    EXPECT_EQ(choice.gpib, c.wantGpib);
    EXPECT_EQ(choice.can, c.wantCan);
    EXPECT_EQ(choice.canInterface, c.wantInterface);
    EXPECT_EQ(!choice.error.empty(), c.error);
  }
}

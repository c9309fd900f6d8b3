#include "app/startup.h"

#include <cstdlib>
#include <string_view>

namespace corvane::app {
namespace {
bool Set(const char* value) { return value != nullptr && *value != '\0'; }
}  // namespace

Environment Environment::FromProcess() {
  Environment env;
  env.display = std::getenv("DISPLAY");
  env.waylandDisplay = std::getenv("WAYLAND_DISPLAY");
  env.qtPlatform = std::getenv("QT_QPA_PLATFORM");
  env.gpib = std::getenv("CORVANE_GPIB");
  env.can = std::getenv("CORVANE_CAN");
  return env;
}

bool CanShowWindows(const Environment& env) {
  return Set(env.display) || Set(env.waylandDisplay) || Set(env.qtPlatform);
}

std::string NoDisplayHelp() {
  return "corvane: there is no display to show its windows on (DISPLAY and QT_QPA_PLATFORM are unset).\n"
         "Run it under a virtual X server:\n"
         "    xvfb-run -a ./scripts/run.sh\n"
         "or draw off screen without showing anything:\n"
         "    QT_QPA_PLATFORM=offscreen ./scripts/run.sh\n";
}

BusChoice ChooseBusBackends(const Environment& env) {
  BusChoice choice;
  if (Set(env.gpib)) {
    std::string_view gpib = env.gpib;
    if (gpib == "sim" || gpib == "linux-gpib")
      choice.gpib = gpib;
    else
      choice.error = "CORVANE_GPIB=" + std::string(gpib) + " names no GPIB backend (sim, linux-gpib)";
  }
  if (Set(env.can)) {
    std::string_view can = env.can;
    constexpr std::string_view kSocketCan = "socketcan:";
    if (can == "sim") {
      choice.can = "sim";
    } else if (can.substr(0, kSocketCan.size()) == kSocketCan && can.size() > kSocketCan.size()) {
      choice.can = "socketcan";
      choice.canInterface = can.substr(kSocketCan.size());
    } else if (choice.error.empty()) {
      choice.error = "CORVANE_CAN=" + std::string(can) + " names no CAN backend (sim, socketcan:<interface>)";
    }
  }
  return choice;
}

void UseBusBackends(const BusChoice&) {
  // The GPIB and CAN layers are not part of the program yet; nothing to hand the choice to.
}

}  // namespace corvane::app

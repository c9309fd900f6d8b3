#pragma once
// What corvane's main() decides before any window exists: whether its windows can be shown, and
// which backends carry the GPIB and CAN calls. Kept apart from main() so that the rules can be
// tested without starting the program.
#include <string>
#include <vector>

namespace corvane::app {

// The environment values the renderer choice reads; a null pointer is an unset variable.
struct Environment {
  const char* display = nullptr;         // DISPLAY
  const char* waylandDisplay = nullptr;  // WAYLAND_DISPLAY
  const char* qtPlatform = nullptr;      // QT_QPA_PLATFORM
  static Environment FromProcess();
};

// The Qt renderer is used when there is a display to draw on or Qt was told which platform to
// use (offscreen, vnc, ...). Otherwise corvane cannot show its windows.
bool CanShowWindows(const Environment& env);
// What corvane prints when it cannot show its windows.
std::string NoDisplayHelp();

// Installs the backends named by CORVANE_GPIB and CORVANE_CAN; "sim" (the simulated range, also
// the default) is always known. Answers one line in plain words for each bus whose backend is
// unknown or cannot work here (its library is not installed, its interface is missing or down):
// the calls of that bus then fail as on a machine without the interface.
std::vector<std::string> UseBusBackends();

}  // namespace corvane::app

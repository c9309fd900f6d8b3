#pragma once
// What corvane's main() decides before any window exists: which renderer draws the windows and
// which backends carry the GPIB and CAN calls. Kept apart from main() so that the rules can be
// tested without starting the program.
#include <string>

namespace corvane::app {

// The environment values the choices read; a null pointer is an unset variable.
struct Environment {
  const char* display = nullptr;          // DISPLAY
  const char* waylandDisplay = nullptr;   // WAYLAND_DISPLAY
  const char* qtPlatform = nullptr;       // QT_QPA_PLATFORM
  const char* gpib = nullptr;             // CORVANE_GPIB
  const char* can = nullptr;              // CORVANE_CAN
  static Environment FromProcess();
};

// The Qt renderer is used when there is a display to draw on or Qt was told which platform to
// use (offscreen, vnc, ...). Otherwise corvane cannot show its windows.
bool CanShowWindows(const Environment& env);
// What corvane prints when it cannot show its windows.
std::string NoDisplayHelp();

// Bus backends by name: CORVANE_GPIB = "sim" (default) or "linux-gpib"; CORVANE_CAN = "sim"
// (default) or "socketcan:<interface>".
struct BusChoice {
  std::string gpib = "sim";
  std::string can = "sim";
  std::string canInterface;  // for socketcan
  std::string error;         // not empty when a value names no backend
};
BusChoice ChooseBusBackends(const Environment& env);
// Hands the choice to the GPIB and CAN layers.
void UseBusBackends(const BusChoice& choice);

}  // namespace corvane::app

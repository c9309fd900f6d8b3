/*
 * Decides, before any window exists, whether windows can be shown and which GPIB and CAN backends
 * the environment names, collecting one report line for each bus that needs one.
 */
#include "app/startup.h"

#include <cstdlib>

#include "platform/can/can.h"
#include "platform/gpib/gpib.h"
#include "sim/range.h"

namespace corvane::app {
namespace {
// A variable counts as set only when it exists and is non-empty, so DISPLAY="" counts as no
// display.
bool Set(const char* value) { return value != nullptr && *value != '\0'; }
std::string Named(const char* variable) {
  const char* value = std::getenv(variable);
  // An unset or empty name is reported as "sim", the default backend.
  return Set(value) ? value : "sim";
}
}  // namespace

Environment Environment::FromProcess() {
  Environment env;
  env.display = std::getenv("DISPLAY");
  env.waylandDisplay = std::getenv("WAYLAND_DISPLAY");
  env.qtPlatform = std::getenv("QT_QPA_PLATFORM");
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

std::vector<std::string> UseBusBackends() {
  // The simulated backends are registered before either selection, so "sim" can always be chosen.
  sim::RegisterBackends();
  std::vector<std::string> reports;
  // A failed selection reports the backend's text with the warning that the instruments will not
  // answer; a selected backend with a non-empty report still gets its line.
  if (!gpib::SelectBackendFromEnvironment())
    reports.push_back("CORVANE_GPIB=" + Named("CORVANE_GPIB") + ": " + gpib::BackendReport() +
                      "; the GPIB instruments will not answer");
  else if (!gpib::BackendReport().empty())
    reports.push_back("CORVANE_GPIB=" + Named("CORVANE_GPIB") + ": " + gpib::BackendReport());
  // A selected CAN backend that still reports something is warned about as not answering until it
  // is mended.
  if (!can::SelectBackendFromEnvironment())
    reports.push_back("CORVANE_CAN=" + Named("CORVANE_CAN") + ": " + can::BackendReport() +
                      "; the CAN drives will not answer");
  else if (!can::BackendReport().empty())
    reports.push_back("CORVANE_CAN=" + Named("CORVANE_CAN") + ": " + can::BackendReport() +
                      "; the CAN drives will not answer until it is mended");
  return reports;
}

}  // namespace corvane::app

#pragma once
// How corvane starts, for corvane itself and for corvane-script (the operator-script runner of the
// tests), so that both start the program the same way.
#include <filesystem>
#include <string>
#include <vector>

namespace corvane::app {

// What corvane does before its first window: installs the bus backends (CORVANE_GPIB,
// CORVANE_CAN), maps the drives from the program folder (drive C is its parent unless
// CORVANE_DRIVES says otherwise; the map is exported to the children) and sets the program
// folder. Answers a warning line for each backend name that nothing answers to.
std::vector<std::string> PrepareProgram(const std::filesystem::path& programFolderHost);

// The program's start: loads and shows the main window, whose loading is the start-up sequence
// (configuration files, their editors when one fails, the working folder).
void ShowMainWindow();

// The runtime's box text for a run-time error that no handler trapped; corvane ends after it.
std::string UntrappedErrorText(int number, const std::string& description);

}  // namespace corvane::app

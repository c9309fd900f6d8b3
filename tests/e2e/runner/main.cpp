// corvane-script: plays an operator script on corvane's main window, on the headless host, the
// virtual clock and the simulated range, and prints the run's transcript. Built with the tests;
// never part of a range.
//
//   corvane-script [--range <range folder>] [--record <folder>] <script>
//
// The range folder stands for drive C (its CORVANE folder is the program folder), as the run
// command lays it out; without it, CORVANE_DRIVES must map drive C to one. --record writes what the
// run did into a new folder (runner/recorder.h), to compare two builds' runs byte for byte.
// Exit status: 0 the script ran to its end and every assertion held; 1 the run failed (the
// transcript's last line says where and why); 2 the script or the range could not be used; 77 the
// script needs what this build lacks (the XML check of a build without Qt) and was not played.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>

#include "app/program.h"
#include "platform/paths/paths.h"
#include "tests/e2e/runner/recorder.h"
#include "tests/e2e/runner/runner.h"
#include "tests/e2e/runner/script.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: corvane-script [--range <range folder>] [--record <folder>] <script>\n"
    "  plays an operator script on corvane (headless, virtual clock, simulated range);\n"
    "  --record writes the run's instrument calls, boxes, child programs and files into a new folder;\n"
    "  see tests/e2e/README.md for the script language.\n";

int Refuse(const std::string& message) {
  std::cerr << "corvane-script: " << message << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace corvane;
  std::string scriptPath, range, record;
  int after = 0;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--range" && i + 1 < argc) {
      range = argv[++i];
    } else if (a == "--record" && i + 1 < argc) {
      record = argv[++i];
    } else if (a == "--after" && i + 1 < argc) {
      // The runner's own start after a "crash" line: not for use by hand.
      after = std::atoi(argv[++i]);
    } else if (a == "-h" || a == "--help") {
      std::cout << kUsage;
      return 0;
    } else if (!a.empty() && a[0] == '-') {
      std::cerr << kUsage;
      return 2;
    } else if (scriptPath.empty()) {
      scriptPath = a;
    } else {
      std::cerr << kUsage;
      return 2;
    }
  }
  if (scriptPath.empty()) {
    std::cerr << kUsage;
    return 2;
  }

  std::ifstream in(scriptPath, std::ios::binary);
  std::error_code ec;
  if (!in || fs::is_directory(scriptPath, ec)) return Refuse("cannot read the script " + scriptPath);
  std::stringstream content;
  content << in.rdbuf();
  if (in.bad()) return Refuse("cannot read the script " + scriptPath);

  std::map<std::string, std::string> variables{
      {"script", fs::absolute(scriptPath, ec).parent_path().string()},
      {"source", CORVANE_SOURCE_DIR},
      {"build", CORVANE_BINARY_DIR},
      {"fixtures", std::string(CORVANE_SOURCE_DIR) + "/tests/fixtures"}};
  std::vector<e2e::ScriptError> errors;
  std::vector<e2e::Step> steps = e2e::ReadScript(content.str(), variables, errors);
  if (!errors.empty()) {
    for (const e2e::ScriptError& e : errors) std::cerr << scriptPath << ":" << e.line << ": " << e.reason << "\n";
    return 2;
  }
  if (!CORVANE_E2E_XML) {
    for (const e2e::Step& step : steps) {
      const e2e::Condition& c = step.condition;
      if ((step.verb == e2e::Verb::Assert || step.verb == e2e::Verb::WaitUntil) &&
          c.subject == e2e::Condition::Subject::File && c.state == "xml") {
        std::cout << "SKIPPED: line " << step.line << " checks XML, and this build has no Qt to read "
                  << "it (configured with CORVANE_WITH_QT=OFF)" << std::endl;
        return 77;
      }
    }
  }

  // Drive C: the range folder given, else the one CORVANE_DRIVES names; its CORVANE folder is
  // the program folder, as for corvane started in it.
  const char* drives = std::getenv("CORVANE_DRIVES");
  paths::DriveMap map = paths::DriveMap::Parse(drives != nullptr ? drives : "");
  if (!range.empty()) {
    fs::path root = fs::weakly_canonical(fs::absolute(range, ec), ec);
    if (ec || !fs::is_directory(root)) return Refuse("there is no range folder " + range);
    map.Set('C', root);
  }
  if (!map.Root('C')) return Refuse("no range folder: give --range <folder> or map drive C in CORVANE_DRIVES");
  fs::path program = *map.Root('C') / "CORVANE";
  if (!fs::is_directory(program, ec))
    return Refuse(map.Root('C')->string() + " is not a range folder: it has no CORVANE program folder");
  ::setenv("CORVANE_DRIVES", map.ToString().c_str(), 1);
  // The simulated range always: the clock is virtual.
  ::setenv("CORVANE_GPIB", "sim", 1);
  ::setenv("CORVANE_CAN", "sim", 1);

  // After a crash the runner starts itself again with the same script and range, by absolute paths.
  e2e::Relaunch relaunch{{argv[0], "--range", map.Root('C')->string()}, after};
  std::unique_ptr<e2e::Recorder> recorder;
  if (!record.empty()) {
    const fs::path folder = fs::absolute(record, ec);
    recorder = std::make_unique<e2e::Recorder>(folder, *map.Root('C'));
    relaunch.arguments.push_back("--record");
    relaunch.arguments.push_back(folder.string());
  }
  relaunch.arguments.push_back(fs::absolute(scriptPath, ec).string());
  e2e::Runner runner(std::move(steps), std::move(relaunch), recorder.get());
  // The recorder dates the runner's virtual clock.
  if (recorder) {
    const std::string problem = after > 0 ? recorder->Resume() : recorder->Begin();
    if (!problem.empty()) return Refuse(problem);
  }
  for (const std::string& warning : app::PrepareProgram(program)) std::cout << "WARNING " << warning << std::endl;
  if (recorder) recorder->TapBuses();
  return runner.Run();
}

#pragma once
// Child programs started from an argument vector, never through a shell. A command line is split
// on blanks as the programs read it; "<COMSPEC> /C rest" runs rest directly; the command word is
// found in the tools folder without regard to case, with or without ".exe".
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::process {

namespace fs = std::filesystem;

// Window styles of the original program; a console child has no window here, so they are kept
// only to say what the caller asked for.
enum class WindowStyle { Normal, MinimizedNoFocus, MinimizedFocus };

inline constexpr int kStillActive = 259;

// The command interpreter's name as the program builds command lines with it.
std::string Comspec();

// Splits a command line into words as a Windows program splits its own (the C runtime's rule):
// blanks and TABs separate, double quotes group, a quote after an odd number of backslashes is a
// quote of the word, and backslashes count only in front of a quote (2n of them before a quote
// are n, so a quoted path may end in its folder's backslash).
std::vector<std::string> SplitCommandLine(std::string_view line);
// One word as a command line holds it so that SplitCommandLine gives it back whole, whatever it
// holds (blanks, quotes, backslashes at its end): quoted, by the same rule.
std::string QuoteArgument(std::string_view word);

struct Command {
  fs::path program;               // host path of the program to run
  std::vector<std::string> args;  // the words after the command word, as given
  // The program as the command line names it (its command word: a Windows path, or a name in the
  // tools folder): what an error names. The host path stays below the program's own names.
  std::string name = {};
  // What an error names: `name`, or the host program's file name when none was given.
  std::string Name() const { return name.empty() ? program.filename().string() : name; }
};

// Resolves a command line: drops "<COMSPEC> /C", then finds the command word (a Windows or host
// path, or a bare name looked up in the tools folder). Raises "File not found" (53) with the name
// when there is no such program, and "Permission denied" (70) with the name and why when a file is
// there that cannot be run ("The program ... cannot be started: the system does not let it run
// (Permission denied)."), as Child::Start does when the system refuses to start it. Every error
// names the program by its command word, as the command line gives it, never by its host path.
Command ResolveCommand(std::string_view line, std::string_view toolsFolderWin);

// Where a started program's standard output and error go.
enum class Output {
  Inherit,  // straight to this program's own
  Capture,  // through a pipe that this program reads: passed on to its own standard output, and
            // the last kOutputTailBytes kept, so that a failure can quote what the program said
};

inline constexpr std::size_t kOutputTailBytes = 64 * 1024;

// A started child program.
class Child {
 public:
  // Starts the program with the given host folder as its current folder.
  static Child Start(const Command& command, const fs::path& workingFolder, Output output = Output::Inherit);
  Child(Child&& other) noexcept;
  Child& operator=(Child&&) = delete;
  ~Child();
  // The exit code, kStillActive while the program runs. With Output::Capture it also reads what
  // the program has printed since the last call; a program whose output is not read waits for
  // it, so the caller polls while the program runs.
  int ExitCode();
  // Of what a program started with Output::Capture printed so far (both streams, within the last
  // kOutputTailBytes): its last `count` lines that hold more than blanks, the last one last,
  // without their line ends. Empty for a program that was not captured.
  std::vector<std::string> LastLines(std::size_t count) const;
  // Ends the program and whatever it started: each waited-for program runs in a process group of
  // its own, which gets SIGTERM, then SIGKILL when it has not ended within `graceSeconds`. Returns
  // once the program has been reaped; its exit code is then 128 + the signal.
  void Terminate(double graceSeconds = 2.0);

 private:
  struct Capture;
  Child(pid_t pid, fs::path program, std::unique_ptr<Capture> capture);
  // Reads whatever the program's pipe holds now, without waiting.
  void Drain();
  pid_t pid_;
  fs::path program_;
  int exitCode_ = kStillActive;
  std::unique_ptr<Capture> capture_;
};

// Starts a program and does not wait for it (the text viewer).
void StartDetached(const Command& command, const fs::path& workingFolder);

// The host path of the running program (argv[0] is the fallback where the system does not say).
fs::path ThisProgram(const char* argv0);

// A program found on the PATH by its name.
std::optional<fs::path> FindOnPath(std::string_view name);
// The desktop's opener of files (xdg-open), when the desktop has one.
std::optional<fs::path> DesktopOpener();

// Who is told of child programs: the operator-script runner writes them into its transcript.
// Either function may be empty; one watcher at a time, an empty watcher removes it.
struct ChildWatcher {
  // A program was started (detached: not waited for), with its argument vector and host folder.
  std::function<void(const Command&, const fs::path& workingFolder, bool detached)> started = {};
  // A waited-for program ended with this exit code.
  std::function<void(const fs::path& program, int exitCode)> ended = {};
  // A program is about to start: nothing of it has run yet (a test takes the files it will read).
  std::function<void(const Command&, const fs::path& workingFolder, bool detached)> starting = {};
};
void WatchChildren(ChildWatcher watcher);

}  // namespace corvane::process

#pragma once
// The runner's record mode (corvane-script --record <folder>): what one run of a script did that a
// change of corvane's code must leave exactly as it was, written into a folder, so that the records
// of two builds can be compared byte for byte with diff -r. The folder holds:
//   events.txt  in order: every GPIB call corvane made (the instrument's address, what corvane
//               wrote, what it read back), every CAN frame it sent and received (the drives'
//               cyclic status frames, a hundred a second from each, as one line for each run of
//               them: how many of each drive, and the last), every file corvane began to write,
//               every event of the transcript (message boxes with their answers, file dialogs,
//               windows, child programs with their argument vectors and folders), and each
//               snapshot below where it was taken; a line that comes several times in a row
//               (corvane polling an instrument) is written once, with its count (a serial poll
//               that let a quiet spell's milliseconds pass counts as the polls it stood for);
//   snapshots/<n>-before-<program>/, snapshots/<n>-after-<program>/  the files of the range folder
//               that changed since the snapshot before (the range as the run began, for the first),
//               taken just before a child program starts (the control files and inputs corvane wrote
//               for it) and just after it ends (what it wrote);
//   final/      every file and folder of the range folder at the script's end;
//   deleted.txt the files that were in the range at some moment of the run and are gone at its end.
// Executable files are left out everywhere: they are the programs of the build laid out in the
// range, which differ between any two builds.
//
// Two records of the same build are the same. What would vary is fixed at its source: corvane's
// clock is dated (24/04/2006, and its time of day is the virtual clock's), the tools it starts
// take the moment each starts at as theirs (CORVANE_TOOL_MOMENT), and a waited-for program is let
// run to its end before corvane's wait loop first looks at it, so that the wait takes the same
// virtual time however long the program took in real time.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/can/can.h"
#include "platform/gpib/gpib.h"
#include "platform/process/process.h"

namespace corvane::e2e {

// How long a waited-for program may run in real time before corvane's wait loop looks at it anyway
// (a program the script stops, one asked to take ten minutes): its wait then takes as much virtual
// time as the script lets pass, which the record shows alike each time.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr double kRecordProgramSeconds = 60;
#else
inline constexpr double kRecordProgramSeconds = 10;
#endif

class Recorder {
 public:
  // The record of a run of the range folder `range` (drive C) in `folder`. A first runner empties
  // the folder and takes the range as the run begins; a runner started again after a crash goes
  // on with the record the one before it left (Resume). Both date corvane's clock. An empty answer
  // when all is well, else what went wrong.
  Recorder(std::filesystem::path folder, std::filesystem::path range);
  std::string Begin();
  std::string Resume();

  // Puts the recording taps over the buses corvane's calls go to (the simulated range's).
  void TapBuses();

  // An event of the transcript (text as corvane holds it, Windows-1252).
  void Event(const std::string& line);
  void Gpib(int address, std::string_view what, std::string_view bytes, const gpib::Result& result);
  void Can(std::string_view what, const can::CanMsg* frame, std::uint32_t status);
  // A cyclic status frame of a drive: a hundred a second from each, so a run of them between two
  // other events is noted as one line, with how many of each drive corvane read and the last.
  void CanStatus(const can::CanMsg& frame);

  // A child program: the files just before it starts, its whole run in real time, the files just
  // after it ends.
  void ProgramStarting(const process::Command& command, bool detached);
  void ProgramStarted(bool detached);
  void ProgramEnded(const std::filesystem::path& program, int exitCode);
  // A file corvane (or a script line) begins to write: one that may be gone by the end.
  void Writing(const std::string& winPath);

  // Before the process is replaced by the runner that goes on after a crash: what that one needs.
  void Crashing();
  // The end of the run (how it ended: "PASS", or the failure): the final files and the deletions.
  void End(const std::string& how);
  // Writes out the events noted so far (before a fork or an exec).
  void Flush();
  // A replay of the run with the disc full records nothing: it is not the run.
  void Silence() { silent_ = true; }

 private:
  struct Seal {
    std::uintmax_t size = 0;
    std::size_t hash = 0;
    bool operator==(const Seal&) const = default;
  };
  using Picture = std::map<std::string, Seal>;  // by path relative to the range folder
  // Every file of the range now (programs left out), each handed with its bytes to `each`.
  Picture Take(const std::function<void(const std::string& relative, std::string&& bytes, const Seal&)>& each);
  // Takes the range now; copies into snapshots/<label>/ the files that differ from the last
  // picture, and notes the changes in the events.
  void Snapshot(const std::string& label);
  // The Windows path corvane knows a file of the range by, in UTF-8.
  std::string Windows(const std::string& relative) const;
  // An event line; the lines go out through a count of repeats, and a buffer.
  void Line(const std::string& utf8);
  void CloseStatusRun();
  void Append(const std::string& line);
  void WriteRepeated();
  void WriteOut();
  std::string StatePath() const;
  void DateClock();

  std::filesystem::path folder_, range_;
  bool silent_ = false;
  std::string pending_;
  std::string lastLine_;
  long repeated_ = 0;  // how many times lastLine_ came in a row (0: none yet written out)
  Picture last_;
  std::map<std::uint32_t, std::pair<long, can::CanMsg>> statusRun_;  // by frame identifier
  std::set<std::string> seen_;
  int snapshots_ = 0;
  // The date of the clock's zero, in seconds since 1970 (UTC).
  std::int64_t clockZero_ = 0;
  // The program that is starting or running: the children of this process before it started, and
  // its process id once started.
  std::set<pid_t> childrenBefore_;
};

}  // namespace corvane::e2e

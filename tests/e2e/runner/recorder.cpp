/*
 * Records what one run does into a folder. GpibTap and CanTap wrap the simulated buses' backends
 * and turn each call into an event line, while the runner feeds in transcript events, program
 * starts and ends, and file writes. Every line passes through Line, which first closes any pending
 * run of drive status frames, then through Append, which folds identical consecutive lines into
 * one with a count, then into a buffer appended to events.txt. Begin or Resume must come first,
 * since they date the clock and set the picture that snapshots compare against. Crashing leaves
 * the state Resume reads back, and End writes final/ and deleted.txt and then silences the
 * recorder.
 */
#include "tests/e2e/runner/recorder.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/error/vberror.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "sim/gpib_bus.h"
#include "sim/lenze.h"
#include "sim/range.h"
#include "tests/e2e/runner/foto.h"

namespace corvane::e2e {
namespace {

namespace fs = std::filesystem;

// The day the clock of a recorded run falls on, at its midnight.
std::int64_t RecordDay() {
  // tm_year counts from 1900 and tm_mon from 0, and the time-of-day fields stay zero, so the
  // moment is that day's midnight.
  std::tm day{};
  day.tm_year = 2006 - 1900;
  day.tm_mon = 3;
  day.tm_mday = 24;
  // timegm reads the fields as UTC, so the seconds since 1970 do not depend on the host's time
  // zone.
  return static_cast<std::int64_t>(timegm(&day));
}

// Whole seconds of the clock corvane sees, rounded down: 12.7 s of virtual time gives 12. Added to
// clockZero_, it gives the dated moment in seconds since 1970.
std::int64_t ClockSeconds() { return static_cast<std::int64_t>(std::floor(corvane::TheClock().Now())); }

// Bytes as one line of text: printable ASCII as it stands, the rest by escapes (\r \n \t \\ \"
// and \xHH), so that a binary reply reads and a line break cannot split an event.
std::string Escaped(std::string_view bytes) {
  // The text is wrapped in double quotes. The three bytes O, K and a line feed become "OK\n", with
  // the backslash and n as two characters.
  std::string out = "\"";
  for (const char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\\' || c == '"') {
      out += '\\';
      out += c;
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (u < 0x20 || u > 0x7e) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", u);
      out += hex;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The value is zero-padded to at least `digits` upper-case hex digits: Hex(0x1A, 3) gives "01A". A
// wider value is written in full.
std::string Hex(std::uint32_t value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

// The files of the range that are the build's programs (and so differ between builds).
bool IsProgram(const fs::directory_entry& entry) {
  std::error_code ec;
  return (entry.status(ec).permissions() & fs::perms::owner_exec) != fs::perms::none;
}

// A path in the state a crashed runner leaves: its length first, so that it may hold anything.
std::string Counted(const std::string& path) { return std::to_string(path.size()) + ":" + path; }

// Reads back what Counted wrote: the decimal length, a colon, then exactly that many bytes, so a
// path holding spaces or a line break survives; "7:a b.txt" gives the seven bytes "a b.txt". With
// no number or no colon it gives an empty path.
std::string ReadCounted(std::istream& in) {
  std::size_t size = 0;
  char colon = 0;
  // The >> skips the blank the state file puts between the word and the count.
  if (!(in >> size) || !in.get(colon) || colon != ':') return {};
  std::string path(size, '\0');
  in.read(path.data(), static_cast<std::streamsize>(size));
  return path;
}

// The processes this one has started and not yet reaped.
std::set<pid_t> Children() {
  // Linux lists, for each thread of this process, the children that thread started in
  // /proc/self/task/<tid>/children, and the union over all threads is taken. An error opening the
  // folder ends the walk with what was found so far.
  std::set<pid_t> children;
  std::error_code ec;
  for (fs::directory_iterator it("/proc/self/task", ec), end; !ec && it != end; it.increment(ec)) {
    std::ifstream in(it->path() / "children");
    for (long pid = 0; in >> pid;) children.insert(static_cast<pid_t>(pid));
  }
  return children;
}

// Lets a started program run until it has ended (it stays unreaped, for its caller to collect), at
// most for the bound of real time.
void LetRun(pid_t pid) {
  // The bound is in real time (steady_clock), since the program runs in real time whatever the
  // virtual clock says.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(kRecordProgramSeconds);
  while (std::chrono::steady_clock::now() < limit) {
    siginfo_t info{};
    // WNOWAIT leaves the exited child as it is, so corvane's own wait still collects its status.
    // WNOHANG returns at once, leaving si_pid at the 0 that info was zeroed to while the child
    // still runs. A failing call, such as one for a pid that is no child, ends the wait.
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return;
    if (info.si_pid == pid) return;
    // A real sleep of a millisecond keeps the loop from spinning while the child works.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Each call goes to the wrapped backend first and is recorded after, so the line carries the
// result that call got: the bytes read, the status and any error.
class GpibTap : public gpib::Backend {
 public:
  GpibTap(std::unique_ptr<gpib::Backend> inner, Recorder& recorder) : inner_(std::move(inner)), recorder_(recorder) {}
  int Dev(int board, int pad, int sad, int tmo, int eot, int eos, gpib::Result& r) override {
    const int ud = inner_->Dev(board, pad, sad, tmo, eot, eos, r);
    // Descriptors are mapped to primary addresses so that later calls are recorded by address. A
    // descriptor not opened through this Dev shows as -1, written "?".
    if (ud >= 0) addresses_[ud] = pad;
    recorder_.Gpib(pad, "open", {}, r);
    return ud;
  }
  void Clear(int ud, gpib::Result& r) override {
    inner_->Clear(ud, r);
    recorder_.Gpib(Address(ud), "clear", {}, r);
  }
  void Online(int ud, int v, gpib::Result& r) override {
    inner_->Online(ud, v, r);
    recorder_.Gpib(Address(ud), v == 0 ? "offline" : "online", {}, r);
  }
  void Write(int ud, std::string_view data, gpib::Result& r) override {
    inner_->Write(ud, data, r);
    recorder_.Gpib(Address(ud), "write", data, r);
  }
  void Read(int ud, char* buffer, long count, gpib::Result& r) override {
    inner_->Read(ud, buffer, count, r);
    // Only the bytes the read reported are recorded, with r.cnt clamped into 0..count so the view
    // stays within the buffer.
    recorder_.Gpib(Address(ud), "read", std::string_view(buffer, static_cast<std::size_t>(std::clamp(r.cnt, 0L, count))), r);
  }
  // A poll of a quiet spell stands for the polls of a millisecond each whose time it let pass
  // (sim::GpibBusSim::SerialPoll), all of them answered 0 but the last: the record counts those,
  // as it counts a loop's polls.
  void SerialPoll(int ud, int& spr, gpib::Result& r) override {
    inner_->SerialPoll(ud, spr, r);
    // With PollRounds at 5 and an answer of 0, four "poll 0" lines and then the real one go out,
    // and Append folds the five into one "GPIB <address> poll 0 [5 times]". A failed poll is
    // written as plain "poll", without the status byte.
    for (int k = sim::SharedRange().Gpib().PollRounds(); k > 1; --k) recorder_.Gpib(Address(ud), "poll 0", {}, r);
    recorder_.Gpib(Address(ud), (r.sta & gpib::kErr) != 0 ? std::string("poll") : "poll " + std::to_string(spr), {}, r);
  }
  std::string Condition() const override { return inner_->Condition(); }

 private:
  int Address(int ud) const {
    auto it = addresses_.find(ud);
    return it == addresses_.end() ? -1 : it->second;
  }
  std::unique_ptr<gpib::Backend> inner_;
  Recorder& recorder_;
  std::map<int, int> addresses_;
};

// The cyclic status frames the drives send every 10 ms.
bool IsStatusFrame(const can::CanMsg& msg) {
  for (int node = 1; node <= 6; ++node)
    if (msg.ID == sim::LenzeProtocol::StatusId(node)) return true;
  return false;
}

// Like GpibTap: the wrapped backend first, then a line carrying the status it returned.
class CanTap : public can::Backend {
 public:
  CanTap(std::unique_ptr<can::Backend> inner, Recorder& recorder) : inner_(std::move(inner)), recorder_(recorder) {}
  std::uint32_t Init(std::uint16_t btr0btr1, int msgType) override {
    const std::uint32_t status = inner_->Init(btr0btr1, msgType);
    recorder_.Can("open", nullptr, status);
    return status;
  }
  std::uint32_t Write(const can::CanMsg& msg) override {
    const std::uint32_t status = inner_->Write(msg);
    recorder_.Can("sent", &msg, status);
    return status;
  }
  // A read that finds the queue empty is corvane polling, not a frame.
  std::uint32_t Read(can::CanMsg& msg) override {
    const std::uint32_t status = inner_->Read(msg);
    // Status 0 means a frame was read. Status frames go to the folded count, any other frame gets
    // a line of its own, and a failure other than an empty queue gets a "read" line without a
    // frame.
    if (status == 0 && IsStatusFrame(msg)) recorder_.CanStatus(msg);
    else if (status == 0) recorder_.Can("received", &msg, status);
    else if (status != can::kQRcvEmpty) recorder_.Can("read", nullptr, status);
    return status;
  }
  std::uint32_t Status() override {
    const std::uint32_t status = inner_->Status();
    // A zero status adds no line, so corvane polling a healthy bus leaves nothing in the record.
    if (status != 0) recorder_.Can("status", nullptr, status);
    return status;
  }
  std::uint32_t Close() override {
    const std::uint32_t status = inner_->Close();
    recorder_.Can("close", nullptr, status);
    return status;
  }
  std::string Condition() const override { return inner_->Condition(); }

 private:
  std::unique_ptr<can::Backend> inner_;
  Recorder& recorder_;
};

// The state file lives in the record folder itself, under a name starting with a dot.
constexpr const char* kStateFile = ".state-after-crash";
constexpr const char* kToolMoment = "CORVANE_TOOL_MOMENT";

}  // namespace

// Nothing is read or written until Begin or Resume.
Recorder::Recorder(fs::path folder, fs::path range) : folder_(std::move(folder)), range_(std::move(range)) {}

std::string Recorder::StatePath() const { return (folder_ / kStateFile).string(); }

// clockZero_ is broken down as UTC with gmtime_r and handed to DateTheClock, so corvane's dates
// start from it. Begin and Resume call this right after they set clockZero_.
void Recorder::DateClock() {
  const auto zero = static_cast<std::time_t>(clockZero_);
  std::tm moment{};
  gmtime_r(&zero, &moment);
  corvane::DateTheClock(moment);
}

std::string Recorder::Begin() {
  std::error_code ec;
  // A folder that exists but is empty is accepted as if new.
  if (fs::exists(folder_, ec) && !fs::is_empty(folder_, ec))
    return "the record folder " + folder_.string() + " is not empty: a record goes into a new folder";
  // create_directories also returns false when the folder already exists, which is no error. Only
  // a set error code refuses.
  if (!fs::create_directories(folder_, ec) && ec) return "the record folder " + folder_.string() + " cannot be made: " + ec.message();
  clockZero_ = RecordDay();
  DateClock();
  // The range as the run begins: the first snapshot holds what changed since.
  last_ = Take([](const std::string&, std::string&&, const Seal&) {});
  return "";
}

// Walks the range recursively, skipping folders it may not read, and an iteration error ends the
// walk with what it has. A file's seal is its size and the std::hash of its bytes, and two equal
// seals count as the same content.
Recorder::Picture Recorder::Take(const std::function<void(const std::string&, std::string&&, const Seal&)>& each) {
  Picture picture;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(range_, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    std::error_code e;
    // Folders and executable files stay out of the picture.
    if (!it->is_regular_file(e) || IsProgram(*it)) continue;
    std::string bytes = LeeBytes(it->path());
    const std::string relative = it->path().lexically_relative(range_).string();
    const Seal seal{bytes.size(), std::hash<std::string>{}(bytes)};
    picture[relative] = seal;
    // seen_ only grows: a path stays in it after its file is gone, which is how End finds
    // deletions.
    seen_.insert(relative);
    each(relative, std::move(bytes), seal);
  }
  return picture;
}

// Reads the state Crashing wrote: a first line "snapshots <count> <moment>", then "last" lines
// with a path, size and hash, and "seen" lines with a path.
std::string Recorder::Resume() {
  std::ifstream in(StatePath(), std::ios::binary);
  std::string word;
  std::int64_t moment = 0;
  if (!in || !(in >> word >> snapshots_ >> moment) || word != "snapshots")
    return "the record in " + folder_.string() + " has no state left by the runner that crashed";
  // The clock of this runner starts afresh; the date goes on from the moment of the crash.
  clockZero_ = moment - ClockSeconds();
  DateClock();
  while (in >> word) {
    const std::string path = ReadCounted(in);
    if (word == "last") {
      Seal seal;
      in >> seal.size >> seal.hash;
      last_[path] = seal;
    } else if (word == "seen") {
      seen_.insert(path);
    }
  }
  in.close();
  std::error_code ec;
  // The state is removed once read, so a later Resume without a new crash refuses instead of
  // reading it again.
  fs::remove(StatePath(), ec);
  return "";
}

void Recorder::TapBuses() {
  // Each bus gets a tap over a backend created with "sim". main calls this after PrepareProgram.
  gpib::UseBackend(std::make_unique<GpibTap>(gpib::CreateBackend("sim"), *this));
  can::UseBackend(std::make_unique<CanTap>(can::CreateBackend("sim"), *this));
}

void Recorder::CanStatus(const can::CanMsg& frame) {
  // The binding refers into the map entry, so it is updated in place. An identifier's first frame
  // creates the entry with a count of 0, which the increment makes 1.
  auto& [count, last] = statusRun_[frame.ID];
  ++count;
  last = frame;
}

void Recorder::Line(const std::string& utf8) {
  // A pending run of status frames goes out first, so its summary stands where those frames fell
  // among the other events.
  if (silent_) return;
  CloseStatusRun();
  Append(utf8);
}

void Recorder::CloseStatusRun() {
  if (statusRun_.empty()) return;
  // Identifiers come in ascending order, since statusRun_ is a std::map. Three frames of 0x181 and
  // two of 0x182 give "CAN received status frames: 181 x3, the last … | 182 x2, the last …", each
  // followed by the last frame's data bytes.
  std::string run = "CAN received status frames:";
  const char* separator = " ";
  for (const auto& [id, counted] : statusRun_) {
    run += separator + Hex(id, 3) + " x" + std::to_string(counted.first) + ", the last";
    // At most 8 data bytes, whatever LEN claims.
    for (int i = 0; i < counted.second.LEN && i < 8; ++i) run += " " + Hex(counted.second.DATA[i], 2);
    separator = " | ";
  }
  statusRun_.clear();
  Append(run);
}

// A line the same as the one before (corvane polling an instrument) adds to its count.
void Recorder::Append(const std::string& line) {
  // For lines A, A, A, B: the first A sets the count to 1 and the next two raise it to 3. B then
  // calls WriteRepeated, which emits "A [3 times]", and B waits with a count of 1. So a line is
  // always held back until a different one comes or Flush runs.
  if (repeated_ > 0 && line == lastLine_) {
    ++repeated_;
    return;
  }
  WriteRepeated();
  lastLine_ = line;
  repeated_ = 1;
}

void Recorder::WriteRepeated() {
  if (repeated_ == 0) return;
  pending_ += lastLine_;
  if (repeated_ > 1) pending_ += " [" + std::to_string(repeated_) + " times]";
  pending_ += '\n';
  repeated_ = 0;
  // The buffer goes to disc once it passes 1 MiB.
  if (pending_.size() > (1u << 20)) WriteOut();
}

void Recorder::WriteOut() {
  // Appending lets a runner resumed after a crash go on in the same events.txt.
  std::ofstream out(folder_ / "events.txt", std::ios::binary | std::ios::app);
  out << pending_;
  pending_.clear();
}

// The order matters: the status run (itself passed through Append) first, then the held line, then
// the buffer.
void Recorder::Flush() {
  if (silent_) return;
  CloseStatusRun();
  WriteRepeated();
  if (!pending_.empty()) WriteOut();
}

// Transcript text is Windows-1252 and the record is UTF-8.
void Recorder::Event(const std::string& line) { Line(text::Cp1252ToUtf8(line)); }

void Recorder::Gpib(int address, std::string_view what, std::string_view bytes, const gpib::Result& result) {
  // A write to address 16 of the bytes ABC gives `GPIB 16 write "ABC"`, and an error adds " |
  // failed, iberr <n>", plus ", time-out" when the timeout bit is set.
  std::string line = "GPIB " + (address < 0 ? std::string("?") : std::to_string(address)) + " " + std::string(what);
  if (what == "write" || what == "read") line += " " + Escaped(bytes);
  if ((result.sta & gpib::kErr) != 0)
    line += std::string(" | failed, iberr ") + std::to_string(result.err) + ((result.sta & gpib::kTimo) != 0 ? ", time-out" : "");
  Line(line);
}

void Recorder::Can(std::string_view what, const can::CanMsg* frame, std::uint32_t status) {
  std::string line = "CAN " + std::string(what);
  if (frame != nullptr) {
    line += " " + Hex(frame->ID, 3) + ":";
    for (int i = 0; i < frame->LEN && i < 8; ++i) line += " " + Hex(frame->DATA[i], 2);
  }
  // A non-zero status is appended as four hex digits: 32 gives " | status 0x0020".
  if (status != 0) line += " | status 0x" + Hex(status, 4);
  Line(line);
}

std::string Recorder::Windows(const std::string& relative) const {
  return text::Cp1252ToUtf8(paths::ToWindows(range_ / relative));
}

// The SNAPSHOT line comes before the "changed" and "gone" lines that follow it.
void Recorder::Snapshot(const std::string& label) {
  if (silent_) return;
  Line("SNAPSHOT " + label);
  const fs::path into = folder_ / "snapshots" / label;
  std::error_code ec;
  fs::create_directories(into, ec);
  std::vector<std::pair<std::string, std::string>> changed;
  Picture now = Take([&](const std::string& relative, std::string&& bytes, const Seal& seal) {
    auto before = last_.find(relative);
    // A file counts as changed when it is new since the last picture or its seal differs. Its
    // bytes are moved into the list so they are not read again.
    if (before == last_.end() || !(before->second == seal)) changed.emplace_back(relative, std::move(bytes));
  });
  // In the order of the paths, whatever order the folders list their files in.
  std::sort(changed.begin(), changed.end());
  for (const auto& [relative, bytes] : changed) {
    Line("  changed " + Windows(relative));
    fs::create_directories((into / relative).parent_path(), ec);
    // Each changed file is copied whole, keeping its folders below the snapshot folder.
    std::ofstream(into / relative, std::ios::binary) << bytes;
  }
  // A path in the last picture but not in this one is reported as gone.
  for (const auto& [relative, seal] : last_)
    if (now.count(relative) == 0) Line("  gone " + Windows(relative));
  // This picture becomes the base for the next snapshot.
  last_ = std::move(now);
}

void Recorder::ProgramStarting(const process::Command& command, bool detached) {
  if (silent_) return;
  char number[16];
  // Before and after snapshots share one counter: a first program gives 001-before-<name>, and its
  // end gives 002-after-<name>. Resume restores the counter, so numbering goes on after a crash.
  std::snprintf(number, sizeof number, "%03d", ++snapshots_);
  Snapshot(std::string(number) + "-before-" + command.program.filename().string());
  // A tool dates its results with the moment it starts at (tools/common/consola.h).
  ::setenv(kToolMoment, std::to_string(clockZero_ + ClockSeconds()).c_str(), 1);
  // Only a program corvane waits for is tracked. A detached one is neither snapshotted as running
  // nor waited for.
  if (!detached) childrenBefore_ = Children();
}

void Recorder::ProgramStarted(bool detached) {
  if (silent_ || detached) return;
  std::vector<pid_t> started;
  for (pid_t pid : Children())
    if (childrenBefore_.count(pid) == 0) started.push_back(pid);
  childrenBefore_.clear();
  // Exactly one new child must have appeared. With none or several, nothing is waited for and
  // corvane's wait loop finds the program as it stands.
  if (started.size() == 1) LetRun(started[0]);
}

void Recorder::ProgramEnded(const fs::path& program, int) {
  if (silent_) return;
  ::unsetenv(kToolMoment);
  char number[16];
  std::snprintf(number, sizeof number, "%03d", ++snapshots_);
  Snapshot(std::string(number) + "-after-" + program.filename().string());
}

// A path that does not resolve throws VbError, which is ignored, and so is a path outside the
// range (relative form starting with ".."). Either way the WRITE line has already gone out.
void Recorder::Writing(const std::string& winPath) {
  if (silent_) return;
  Line("WRITE " + text::Cp1252ToUtf8(winPath));
  try {
    const fs::path relative = paths::ToHost(paths::Absolute(winPath)).lexically_relative(range_);
    if (!relative.empty() && *relative.begin() != "..") seen_.insert(relative.string());
  } catch (const VbError&) {
  }
}

// Flush comes first, so events.txt holds everything before the process is replaced. The state file
// is then truncated and holds the counter, the dated moment of the crash, the last picture and
// every path seen.
void Recorder::Crashing() {
  if (silent_) return;
  ::unsetenv(kToolMoment);
  Flush();
  std::ofstream out(StatePath(), std::ios::binary | std::ios::trunc);
  out << "snapshots " << snapshots_ << " " << clockZero_ + ClockSeconds() << "\n";
  for (const auto& [path, seal] : last_) out << "last " << Counted(path) << " " << seal.size << " " << seal.hash << "\n";
  for (const std::string& path : seen_) out << "seen " << Counted(path) << "\n";
}

// The RUN ENDS line is written before the copy, so it is in events.txt. Folders are copied too, so
// empty ones show in final/.
void Recorder::End(const std::string& how) {
  if (silent_) return;
  Line("RUN ENDS: " + text::Cp1252ToUtf8(how));
  const fs::path final = folder_ / "final";
  std::error_code ec;
  fs::create_directories(final, ec);
  std::set<std::string> present;
  for (fs::recursive_directory_iterator it(range_, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    std::error_code e;
    const fs::path relative = it->path().lexically_relative(range_);
    if (it->is_directory(e)) {
      fs::create_directories(final / relative, e);
    } else if (it->is_regular_file(e) && !IsProgram(*it)) {
      present.insert(relative.string());
      fs::create_directories((final / relative).parent_path(), e);
      std::ofstream(final / relative, std::ios::binary) << LeeBytes(it->path());
    }
  }
  std::string deleted;
  for (const std::string& path : seen_)
    if (present.count(path) == 0) deleted += Windows(path) + "\n";
  std::ofstream(folder_ / "deleted.txt", std::ios::binary) << deleted;
  Flush();
  // Once: a failure that comes while the end is written does not write it again.
  silent_ = true;
}

}  // namespace corvane::e2e

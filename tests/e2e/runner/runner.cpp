/*
 * Plays a parsed script against corvane in this one process. Runner overrides the headless host
 * corvane's windows call into (boxes, file dialogs, pop-up menus, DoEvents, modal loops) and
 * watches its forms, child programs and file writes. Lines run from Run in the top frame, from
 * RunModal while a modal window is open, and from DoEvents inside a handler, each frame pushed on
 * frames_. A wait line sets wait_, and the frame then pumps the virtual clock until the wait is
 * over or its deadline fails the run. Queued answers are used in order as corvane asks, leftovers
 * fail the run, and every failure ends the process through FailAt.
 */
#include "tests/e2e/runner/runner.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <complex>
#include <cstdint>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <limits>

#include <sys/stat.h>
#include <unistd.h>

#include "app/program.h"
#include "platform/error/vberror.h"
#include "platform/forms/operator.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/process/process.h"
#include "platform/text/vbtext.h"
#include "sim/antenna.h"
#include "sim/faults.h"
#include "sim/controller.h"
#include "sim/range.h"
#include "base/Funciones.h"
#include "tests/e2e/runner/recorder.h"
#include "tests/support/tramas_can.h"
#if CORVANE_E2E_XML
#include <QXmlStreamReader>
#endif

namespace corvane::e2e {
namespace {

namespace fs = std::filesystem;

// Shown's form of the text in double quotes, as the transcript writes texts.
std::string Quoted(const std::string& s) { return "\"" + Shown(s) + "\""; }

// The programs of a range played by run-script.sh are links to the files of one range laid out for
// every script. Before a script line writes, replaces or copies over one, the range gets a file of
// its own in its place (the same bytes, mode and time), so that the change stays in this range.
// False when it cannot.
bool OwnFile(const std::string& winPath) {
  // lstat does not follow a symbolic link, so a link counts as not a regular file. A missing file,
  // one that is not regular, or one with a single hard link needs nothing, and the result is true.
  const fs::path host = paths::ToHost(winPath);
  struct stat st {};
  if (::lstat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink < 2) return true;
  // The copy first goes to a hidden sibling ".<name>.own" in the same folder, so the rename that
  // replaces the hard link stays within one file system and the shared file is never written.
  fs::path own = host.parent_path() / ("." + host.filename().string() + ".own");
  std::error_code ec;
  fs::copy_file(host, own, fs::copy_options::overwrite_existing, ec);
  // The copy gets the original's modification time set explicitly, and each step runs only if the
  // one before succeeded.
  if (!ec) fs::last_write_time(own, fs::last_write_time(host, ec), ec);
  if (!ec) fs::rename(own, host, ec);
  if (!ec) return true;
  // On any failure the partial copy is removed and the link stays as it was.
  fs::remove(own, ec);
  return false;
}

// Seconds in their shortest exact text ("5", "0.25").
std::string SecondsText(double seconds) {
  // std::to_chars without a format gives the shortest text that reads back to the same double:
  // 0.25 gives "0.25" and 5.0 gives "5". to_string, with its six decimals, serves only if that
  // fails.
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, seconds);
  return ec == std::errc() ? std::string(buffer, end) : std::to_string(seconds);
}

std::string IconName(int icon) {
  switch (icon) {
    case forms::vbCritical: return "critical";
    case forms::vbQuestion: return "question";
    case forms::vbExclamation: return "exclamation";
    case forms::vbInformation: return "information";
    default: return "no icon";
  }
}

// The names of the set's buttons joined with "/", such as "OK/Cancel", or "no buttons" when
// BoxButtons gives none.
std::string ButtonsName(int set) {
  std::string names;
  for (int b : BoxButtons(set)) names += (names.empty() ? "" : "/") + BoxAnswerName(b);
  return names.empty() ? "no buttons" : names;
}

std::string Windows(const fs::path& host) { return paths::ToWindows(host); }

// A form is open modally only while it is on the modal stack and also loaded and visible, so
// hiding a modal form ends its modal frame as closing it does.
bool ModalOpen(const forms::Form& form) {
  const auto& stack = forms::ModalStack();
  return std::find(stack.begin(), stack.end(), &form) != stack.end() && form.IsLoaded() && form.Visible();
}

std::string Joined(const std::vector<std::string>& items, const std::string& separator) {
  std::string out;
  for (const std::string& i : items) out += (out.empty() ? "" : separator) + i;
  return out;
}

const char* KindText(forms::Kind kind) { return forms::KindName(kind); }

// Maps a script property name to a text of the control. nullopt means this kind of control has no
// such property, which the caller turns into a failure.
std::optional<std::string> Property(const forms::Control& c, const std::string& property) {
  using forms::Kind;
  auto list = [&]() -> const forms::ListControl* {
    return c.kind() == Kind::ListBox || c.kind() == Kind::ComboBox ? static_cast<const forms::ListControl*>(&c) : nullptr;
  };
  if (property == "text") return c.Text();
  if (property == "caption") return c.Caption();
  if (property == "tooltip") return c.ToolTipText();
  if (property == "value") {
    // A check box gives its numeric Value as text, and an option button gives "True" or "False".
    if (c.kind() == Kind::CheckBox) return std::to_string(static_cast<const forms::CheckBox&>(c).Value());
    if (c.kind() == Kind::OptionButton) return static_cast<const forms::OptionButton&>(c).Value() ? "True" : "False";
    return std::nullopt;
  }
  if (property == "listindex" || property == "listcount" || property == "items") {
    int index = 0, count = 0;
    std::vector<std::string> items;
    if (const forms::ListControl* l = list()) {
      index = l->ListIndex();
      count = l->ListCount();
      items = l->Items();
    } else if (c.kind() == Kind::FileListBox) {
      const auto& f = static_cast<const forms::FileListBox&>(c);
      index = f.ListIndex();
      count = f.ListCount();
      items = f.Items();
    } else if (c.kind() == Kind::DirListBox) {
      const auto& d = static_cast<const forms::DirListBox&>(c);
      index = d.ListIndex();
      count = d.ListCount();
      // A folder list has no Items, so its entries are taken one by one by index.
      for (int i = 0; i < count; ++i) items.push_back(d.List(i));
    } else {
      return std::nullopt;
    }
    if (property == "listindex") return std::to_string(index);
    if (property == "listcount") return std::to_string(count);
    // The items are joined with "|": a, b and c give "a|b|c".
    return Joined(items, "|");
  }
  if (property == "path") {
    if (c.kind() == Kind::FileListBox) return static_cast<const forms::FileListBox&>(c).Path();
    if (c.kind() == Kind::DirListBox) return static_cast<const forms::DirListBox&>(c).Path();
    if (c.kind() == Kind::DriveListBox) return static_cast<const forms::DriveListBox&>(c).Drive();
    return std::nullopt;
  }
  if (property == "pattern" && c.kind() == Kind::FileListBox) return static_cast<const forms::FileListBox&>(c).Pattern();
  if (property == "lines" && c.kind() == Kind::PictureBox) {
    // The lines drawn since the box was last cleared, but for those of its grid (grey text).
    std::size_t n = 0;
    for (const forms::DrawOp& op : static_cast<const forms::PictureBox&>(c).Drawing())
      if (op.type == forms::DrawOp::Line && op.color != forms::vbGrayText) ++n;
    return std::to_string(n);
  }
  return std::nullopt;
}

// "=" asks for the whole value, and any other compare for a substring. An empty text with a
// substring compare always holds, since find of "" gives 0.
bool Compare(const std::string& value, const std::string& compare, const std::string& text) {
  return compare == "=" ? value == text : value.find(text) != std::string::npos;
}

// Accepts an unquoted word of digits with an optional leading minus: "-" alone, "3a" and a quoted
// "3" are not numbers, so Select and Folder take them as text.
std::optional<int> WholeNumber(const Word& w) {
  if (w.quoted || w.text.empty()) return std::nullopt;
  std::size_t start = w.text[0] == '-' ? 1 : 0;
  if (start == w.text.size() || w.text.find_first_not_of("0123456789", start) != std::string::npos) return std::nullopt;
  return std::stoi(w.text);
}

// A clock stopped at a moment: waiting on it lets no time pass.
class StoppedClock : public corvane::Clock {
 public:
  // Now stays where it was made, and Sleep and Idle return at once, so a loop that waits on this
  // clock spins without time passing.
  explicit StoppedClock(double at) : at_(at) {}
  double Now() const override { return at_; }
  void Sleep(double) override {}
  void Idle() override {}
  bool IsVirtual() const override { return true; }

 private:
  double at_;
};

}  // namespace

// startTime_ marks the virtual moment the run starts, for the time the PASS line reports.
Runner::Runner(std::vector<Step> steps, Relaunch relaunch, Recorder* recorder)
    : steps_(std::move(steps)), relaunch_(std::move(relaunch)), recorder_(recorder), startTime_(Clock().Now()) {
  forms::AddObserver(this);
  // starting runs before the program is started (the recorder's before-snapshot), started after it
  // (the PROGRAM line, then the recorder lets it run), and ended writes the exit code and the
  // after-snapshot.
  process::WatchChildren(process::ChildWatcher{
      .started = [this](const process::Command& command, const fs::path& folder, bool detached) {
        // During a disc-full replay, a program that corvane starts after the failed write is kept
        // as a finding.
        if (ReplayFilled()) {
          CheckFailedWrite();
          if (each_.failed != 0)
            each_.findings.push_back("corvane started " + Windows(command.program) + " after the write that failed");
        }
        std::string line = "PROGRAM " + Quoted(Windows(command.program));
        for (const std::string& a : command.args) line += " " + Quoted(a);
        line += " | in " + Windows(folder);
        if (detached) line += " | not waited for";
        Event(line);
        if (recorder_ != nullptr) recorder_->ProgramStarted(detached);
      },
      .ended = [this](const fs::path& program, int code) {
        Event("PROGRAM ended " + Windows(program) + " | exit code " + std::to_string(code));
        if (recorder_ != nullptr) recorder_->ProgramEnded(program, code);
      },
      .starting = [this](const process::Command& command, const fs::path&, bool detached) {
        if (recorder_ != nullptr) recorder_->ProgramStarting(command, detached);
      }});
  // Every write corvane begins comes to Writing, which ends a crash wait and drives the each-write
  // replay.
  paths::WatchWrites([this](const std::string& winPath) { Writing(winPath); });
}

// The hooks and the stopped clock are undone, so nothing calls into a destroyed runner.
Runner::~Runner() {
  if (stoppedClock_) corvane::UseClock(&Clock());
  paths::WatchWrites({});
  process::WatchChildren({});
  forms::RemoveObserver(this);
}

// A relaunched runner first moves next_ past its crash line. When END unwinds out of RunLines, the
// forms are reset and a fresh top frame goes on from next_. Lines after END may still check files,
// while actions fail in RequireProgram.
int Runner::Run() {
  if (relaunch_.after > 0) GoOnAfterCrash();
  for (;;) {
    try {
      RunLines(Frame::Top, nullptr);
      break;
    } catch (const forms::ProgramEnded&) {
      // The program has ended (END is in the transcript): its windows are gone; the lines after
      // the one that ended it may still look at files.
      ended_ = true;
      forms::ResetForms();
    }
  }
  // With current_ cleared, failures in the final checks are blamed on a wait or on the last line
  // started.
  current_ = nullptr;
  // A refusal of the range, or an answer never used, fails the run here, before PASS is written.
  CheckRefusals();
  CheckLeftovers();
  const std::string pass = "PASS: " + std::to_string(steps_.size()) + " lines ran, every assertion held (virtual time " +
                           text::Format(Clock().Now() - startTime_, "0.00") + " s)";
  if (recorder_ != nullptr) recorder_->End(pass);
  std::cout << pass << std::endl;
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Taking turns with the program

// Holds a frame on the stack while the script runs in it.
struct Runner::FrameScope {
  // The frame is popped in the destructor, so an exception unwinding through a handler also leaves
  // frames_ right for Indent and the busy condition.
  FrameScope(std::vector<Frame>& frames, Frame frame) : frames_(frames) { frames_.push_back(frame); }
  ~FrameScope() { frames_.pop_back(); }
  std::vector<Frame>& frames_;
};

void Runner::RunLines(Frame frame, forms::Form* modal) {
  FrameScope scope(frames_, frame);
  Continue(frame, modal);
}

// Each round checks, in order: a finished disc-full replay, the modal window closing, unloaded
// forms to collect, a pending wait, and the next line.
void Runner::Continue(Frame frame, forms::Form* modal) {
  for (;;) {
    // A replay on a full disc ends once corvane waits for the operator again; until then the
    // script acts no more (its lines are the reference run's).
    if (ReplayFilled()) {
      // In a pump frame control goes back to corvane's handler. The replay ends only in a frame
      // where corvane waits for the operator.
      if (frame == Frame::Pump) return;
      ReplayOver();
    }
    if (modal != nullptr && !ModalOpen(*modal)) return;
    // Unloaded forms are collected only at the top with no handler running, when no handler can
    // still refer to them.
    if (frame == Frame::Top && forms::EventScope::Depth() == 0) forms::CollectUnloadedForms();
    if (wait_.kind != Wait::None) {
      // Inside a handler the program goes on; the loops that wait for the operator pump here.
      if (frame == Frame::Pump) return;
      // false means the modal window closed during the wait. wait_ stays set, so the enclosing
      // frame goes on with the same wait.
      if (!Pump(frame, modal)) return;
      continue;
    }
    if (next_ >= steps_.size()) {
      // A modal window left open when the lines run out fails the run, since no line is left to
      // close it.
      if (modal != nullptr)
        Fail("the script ended while the modal window " + modal->Name() + " " + Quoted(modal->Caption()) +
             " is open: the operator must close it");
      return;
    }
    Execute(steps_[next_++], frame);
  }
}

bool Runner::WaitOver(Frame frame) {
  switch (wait_.kind) {
    case Wait::None: return true;
    case Wait::Idle: return frame != Frame::Pump;
    // The 1e-9 slack absorbs rounding from adding up small steps, so a sum such as 0.9999999999
    // for 1 s counts as reached.
    case Wait::Time: return Clock().Now() >= wait_.until - 1e-9;
    case Wait::Until: return Evaluate(wait_.step->condition).holds;
    case Wait::Writing: return false;  // over only by the crash
  }
  return true;
}

// Virtual time advances in steps of at most 10 ms, each followed by a round of window events. A
// timed wait shortens the last step to land on its moment: from 3.000 to 3.005 the step is 0.005.
// The deadline is checked before every step.
bool Runner::Pump(Frame frame, forms::Form* modal) {
  for (;;) {
    if (ReplayFilled() || WaitOver(frame)) {
      wait_ = Wait{};
      return true;
    }
    if (modal != nullptr && !ModalOpen(*modal)) return false;
    CheckDeadline();
    double step = 0.01;
    if (wait_.kind == Wait::Time) step = std::min(step, wait_.until - Clock().Now());
    // A step is never negative, even if the clock already stands past the wait's moment.
    Clock().Sleep(std::max(step, 0.0));
    HeadlessHost::DoEvents();
  }
}

// The deadline gets the same 1e-9 slack as WaitOver. FailAt never returns, so the first matching
// kind gives the message. An until-wait re-evaluates its condition to report what still does not
// hold.
void Runner::CheckDeadline() {
  if (wait_.kind == Wait::None || Clock().Now() <= wait_.deadline + 1e-9) return;
  const Step& step = *wait_.step;
  std::string limit = SecondsText(step.seconds) + " s of virtual time";
  std::string modal;
  if (!forms::ModalStack().empty()) {
    const forms::Form& front = *forms::ModalStack().back();
    modal = " (the modal window " + front.Name() + " " + Quoted(front.Caption()) + " is open and waits for the operator)";
  }
  if (wait_.kind == Wait::Idle) FailAt(step.line, "corvane is still busy after " + limit + ": a handler has not returned" + modal);
  if (wait_.kind == Wait::Writing)
    FailAt(step.line, "corvane has not begun to write " + step.words[0].text + " within " + limit + modal);
  Verdict v = Evaluate(step.condition);
  FailAt(step.line, "still not so after " + limit + ": " + v.state + modal);
}


// Called whenever corvane lets window events through. The host's own round comes first. At depth 0
// this is the runner's own pumping from Pump and nothing more is done. Inside a handler it checks
// for a hang, then hands the round to a crawl play, the crawler, a disc-full replay or the
// script's lines.
void Runner::DoEvents() {
  HeadlessHost::DoEvents();
  // Outside every handler this is the runner's own pumping.
  if (forms::EventScope::Depth() == 0) return;
  CheckHang();
  if (EnCorrida()) {
    EventosCorrida();
    return;
  }
  // No script line runs while the crawler crawls; it acts on a window a handler showed modelessly.
  if (crawler_) {
    crawler_->Eventos();
    return;
  }
  if (ReplayFilled()) {
    // Once the disc has filled, corvane gets kDefaultWaitLimit seconds of virtual time to return
    // to waiting for the operator.
    if (Clock().Now() > each_.filledAt + kDefaultWaitLimit)
      Fail("corvane is still busy " + SecondsText(kDefaultWaitLimit) + " s of virtual time after the disc filled up");
    return;
  }
  // The pump frame makes lines run here indented one level deeper and makes "busy" hold.
  FrameScope scope(frames_, Frame::Pump);
  if (!WaitOver(Frame::Pump)) {
    CheckDeadline();
    return;
  }
  wait_ = Wait{};
  // With the wait over, lines run inside the handler until another wait line comes, which returns
  // control to the handler, or until the lines run out.
  if (next_ < steps_.size()) Continue(Frame::Pump, nullptr);
}

// How far the host may jump the virtual clock while nothing is due. Minus infinity allows no jump,
// so the next round comes at once.
double Runner::QuietUntil() {
  double until = HeadlessHost::QuietUntil();
  // Outside every handler a round is the host's alone.
  if (forms::EventScope::Depth() == 0) return until;
  // A play of the crawl during a run looks for its moment at every round until it has come.
  if (EnCorrida()) return corrida_.llegada ? until : -std::numeric_limits<double>::infinity();
  if (crawler_) return -std::numeric_limits<double>::infinity();
  if (ReplayFilled()) return std::min(until, each_.filledAt + kDefaultWaitLimit);
  // With no wait and lines left, the next line must run at this very moment.
  if (wait_.kind == Wait::None) return next_ < steps_.size() ? -std::numeric_limits<double>::infinity() : until;
  // The jump is capped at the wait's moment and its deadline, each with the slack WaitOver and
  // CheckDeadline use, so neither is skipped over.
  if (wait_.kind == Wait::Time) until = std::min(until, wait_.until - 1e-9);
  return std::min(until, wait_.deadline + 1e-9);
}

// corvane's modal loop: the script's lines run in a modal frame until the window closes or the
// lines run out.
void Runner::RunModal(forms::Form& form) {
  if (EnCorrida()) {
    ModalCorrida(form);
    return;
  }
  if (crawler_) {
    crawler_->Modal(form);
    return;
  }
  RunLines(Frame::Modal, &form);
}

// ---------------------------------------------------------------------------------------------
// Telling a hang from work

Runner::Work Runner::SignsOfWork() const {
  // A change in the virtual time, the handler depth, the next line or the count of CAN frames sent
  // counts as work.
  return Work{corvane::TheClock().Now(), forms::EventScope::Depth(), next_, sim::SharedRange().Can().sent.size()};
}

// Hashes the path, and for regular files the size and modification time, of every entry on every
// mapped drive. Since mix depends on order, adding, removing, renaming or rewriting a file changes
// the result.
std::size_t Runner::FilesFingerprint() const {
  std::size_t fingerprint = 0;
  auto mix = [&](std::size_t v) { fingerprint ^= v + 0x9e3779b97f4a7c15ULL + (fingerprint << 6) + (fingerprint >> 2); };
  const paths::DriveMap& drives = paths::Drives();
  for (char letter : drives.Letters()) {
    std::error_code ec;
    fs::recursive_directory_iterator it(*drives.Root(letter), fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
      std::error_code ignored;
      mix(std::hash<std::string>{}(it->path().native()));
      if (it->is_regular_file(ignored)) {
        mix(static_cast<std::size_t>(it->file_size(ignored)));
        mix(static_cast<std::size_t>(it->last_write_time(ignored).time_since_epoch().count()));
      }
    }
  }
  return fingerprint;
}

// CORVANE_HANG_SECONDS is read once. Unset, empty, text after the number, or a value not above 0
// gives kHangSeconds: "30" gives 30, and "30s" gives the default.
double HangSeconds() {
  static const double seconds = [] {
    const char* text = std::getenv("CORVANE_HANG_SECONDS");
    if (text == nullptr || *text == '\0') return kHangSeconds;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    return *end == '\0' && value > 0 ? value : kHangSeconds;
  }();
  return seconds;
}

// Called at every round of window events inside a handler. The signs that cost nothing are
// compared at every round; the files, which take a walk through the drives, every 65536 quiet
// rounds (a change found there may be older than the quiet spell; it only delays the verdict);
// the real clock every kHangClockRounds quiet rounds, the spell's real time counted from its
// first reading (a little after the spell began: that too only delays the verdict).
void Runner::CheckHang() {
  // Any sign of work restarts the quiet spell: the round count and the real-time start.
  const Work now = SignsOfWork();
  if (now != work_) {
    work_ = now;
    quietRounds_ = 0;
    quietSince_.reset();
    return;
  }
  // Every 65536th quiet round the drives are walked, and a changed fingerprint also counts as
  // work.
  if (++quietRounds_ % 65536 == 0) {
    const std::size_t files = FilesFingerprint();
    if (files != files_) {
      files_ = files;
      quietRounds_ = 0;
      quietSince_.reset();
      return;
    }
  }
  // The real clock is read only every kHangClockRounds quiet rounds, and the spell's real start is
  // the first of these readings.
  if (quietRounds_ % kHangClockRounds != 0) return;
  const auto real = std::chrono::steady_clock::now();
  if (!quietSince_) quietSince_ = real;
  // A hang needs both kHangRounds quiet rounds and HangSeconds of real time in the spell.
  if (quietRounds_ < kHangRounds) return;
  const double seconds = std::chrono::duration<double>(real - *quietSince_).count();
  if (seconds < HangSeconds()) return;
  Fail("corvane hangs: a handler has let window events through " + std::to_string(quietRounds_) + " times in " +
       std::to_string(std::lround(seconds)) + " s of real time at one virtual moment, and meanwhile no handler has returned, "
       "no file has changed and no frame has gone on the CAN bus");
}

// ---------------------------------------------------------------------------------------------
// Lines

void Runner::Execute(const Step& step, Frame frame) {
  // Restore puts the outer line back in its destructor, also when END unwinds through. A line run
  // from a handler inside another line's action then leaves that line current again for failures.
  const Step* outer = current_;
  current_ = &step;
  lastStarted_ = &step;
  struct Restore {
    const Step*& current;
    const Step* outer;
    ~Restore() { current = outer; }
  } restore{current_, outer};
  // The line is echoed before it acts, so the events it causes follow it in the transcript.
  Echo(step);
  const double now = Clock().Now();
  switch (step.verb) {
    case Verb::Start:
      if (started_) Fail("corvane is already started");
      started_ = true;
      try {
        app::ShowMainWindow();
      } catch (const VbError& e) {
        Fail("a run-time error that no handler trapped ends corvane: " + Shown(app::UntrappedErrorText(e.Number(), e.Description())));
      } catch (const forms::ProgramEnded&) {
        throw;
      } catch (const std::exception& e) {
        Fail(std::string("corvane failed with an exception no handler expects (a fault of the program): ") + e.what());
      }
      break;
    case Verb::Crash:
      // A crash line without words crashes at once, and Crash never returns. With a path word, it
      // waits, up to its seconds, for corvane to begin writing that file.
      if (step.words.empty()) Crash(step);
      if (!started_ || ended_) Fail("corvane is not running: there is nothing to end");
      // Wait fields are kind, line, moment and deadline; a writing wait has no moment.
      wait_ = Wait{Wait::Writing, &step, 0, now + step.seconds};
      break;
    case Verb::Crawl:
      // "crawl <list> during" plays the crawl during a run, and every other form crawls from the
      // main window.
      if (step.words.size() == 2 && step.words[1].text == "during") CrawlDuring(step);
      else Crawl(step);
      break;
    case Verb::EachWrite:
      if (step.ends) EndEachWrite(step);
      else BeginEachWrite(step);
      break;
    case Verb::Clock:
      // From here on corvane's waits let no time pass: what a handler that spins does.
      if (!stoppedClock_) {
        // Made once at the current moment and kept for the rest of the run, so a second clock line
        // changes nothing.
        stoppedClock_ = std::make_unique<StoppedClock>(corvane::TheClock().Now());
        corvane::UseClock(stoppedClock_.get());
      }
      break;
    case Verb::Range:
    case Verb::Fault:
    case Verb::Mkdir:
    case Verb::Copy:
    case Verb::Write:
    case Verb::Replace:
    case Verb::Delete:
      // While set, writes the runner itself makes are not taken as corvane's by the each-write
      // handling in Writing.
      each_.preparing = true;
      Prepare(step);
      each_.preparing = false;
      break;
    case Verb::Box: {
      // A box line with only an answer fits any box. A title or text given must match exactly.
      QueuedBox q{step.line, BoxAnswer(step.words[0].text), std::nullopt, std::nullopt};
      if (step.words.size() > 1) q.title = step.words[1].text;
      if (step.words.size() > 2) q.text = step.words[2].text;
      boxes_.push_back(q);
      break;
    }
    case Verb::Dialog:
      // Only an unquoted cancel cancels, so a quoted "cancel" names a file.
      if (!step.words[0].quoted && step.words[0].text == "cancel") {
        CancelFileDialog();
      } else {
        std::vector<std::string> files;
        for (const Word& w : step.words) files.push_back(w.text);
        AnswerFileDialogFiles(files);
      }
      // Only the line number is kept here, to blame an answer that never fits or is never used.
      // The answer itself goes to the host.
      dialogLines_.push_back(step.line);
      break;
    case Verb::Popup:
      popups_.emplace_back(step.line, step.words[0].text);
      break;
    case Verb::WaitIdle:
      wait_ = Wait{Wait::Idle, &step, 0, now + step.seconds};
      break;
    case Verb::WaitTime:
      // A timed wait's deadline is one second after its moment, reached only if pumping cannot get
      // there.
      wait_ = Wait{Wait::Time, &step, now + step.seconds, now + step.seconds + 1};
      break;
    case Verb::WaitUntil:
      wait_ = Wait{Wait::Until, &step, 0, now + step.seconds};
      break;
    case Verb::Assert: {
      Verdict v = Evaluate(step.condition);
      if (!v.holds) {
        // The hint is added only when the line ran inside a handler, where corvane may not yet
        // have finished what the assertion checks.
        std::string hint = frame == Frame::Pump ? " (this line ran while a handler of corvane was still busy; a \"wait idle\" "
                                                  "before it checks after the handler has returned)"
                                                : "";
        Fail("assertion does not hold: " + v.state + hint);
      }
      break;
    }
    default:
      Act(step);
  }
  // The range is checked after every line, so a command it refused fails the line that led to it.
  CheckRefusals();
}

void Runner::CheckRefusals() {
  // A limited axis the controller was sent beyond its travel: its limit switch tripped.
  if (const sim::Controller* controller = sim::SharedRange().TheController(); controller && !controller->axes.trips.empty()) {
    // Only the first trip is reported.
    const auto& [axis, where] = controller->axes.trips.front();
    Fail("a limited axis left its travel: the limit switch of controller axis " + std::to_string(axis) + " tripped at " +
         text::FormatDecimal(where));
  }
  const std::vector<sim::Refusal>& refusals = sim::SharedRange().Refusals();
  if (refusals.empty()) return;
  // With three refusals, the first is shown, followed by " (and 2 more)".
  std::string more = refusals.size() > 1 ? " (and " + std::to_string(refusals.size() - 1) + " more)" : "";
  Fail("an instrument of the simulated range did not obey a command corvane sent: " + Shown(sim::RefusalText(refusals[0])) +
       more);
}

// The crawl takes the main window's actions shared out among CORVANE_CRAWL_PART=<k>/<n> runs (all
// of them without it), so that ctest can run the parts side by side.
void Runner::Crawl(const Step& step) {
  RequireProgram();
  if (!forms::ModalStack().empty() || forms::EventScope::Depth() != 0)
    Fail("a crawl starts from the main window, with no window open in front of it and no handler running");
  Rastreador::Opciones opciones;
  opciones.conocidos = step.words[0].text;
  if (step.words.size() == 3) opciones.desde = step.words[2].text;
  if (const char* parte = std::getenv("CORVANE_CRAWL_PART"); parte != nullptr && *parte != '\0') {
    const std::string p = parte;
    const std::size_t barra = p.find('/');
    // "2/5" gives part 2 of 5. Without a slash, both halves are parsed from empty text.
    const auto k = text::ParseWhole(p.substr(0, barra == std::string::npos ? 0 : barra));
    const auto n = text::ParseWhole(barra == std::string::npos ? "" : p.substr(barra + 1));
    if (!k || !n || *n < 1 || *k < 1 || *k > *n || *n > 64)
      Fail("CORVANE_CRAWL_PART is \"" + p + "\": it takes <part>/<parts>, 1 <= part <= parts <= 64");
    opciones.parte = static_cast<int>(*k);
    opciones.partes = static_cast<int>(*n);
  }
  forms::Form* principal = nullptr;
  // The window to crawl from is the first visible one in LoadedForms' order.
  for (forms::Form* f : forms::LoadedForms())
    if (principal == nullptr && f->Visible()) principal = f;
  if (principal == nullptr) Fail("corvane shows no window to crawl from");
  // The crawler's failures end the run through Fail, and its lines go straight to standard output
  // rather than through Event.
  crawler_ = std::make_unique<Rastreador>(
      opciones, [this](const std::string& reason) { Fail(reason); },
      [](const std::string& line) { std::cout << text::Cp1252ToUtf8(line) << std::endl; });
  try {
    crawler_->Recorre(*principal);
  } catch (const forms::ProgramEnded&) {
    Fail("corvane ended while the crawl ran (an action that leaves the program belongs on the crawl's exclusion list)");
  }
  // Resetting it routes DoEvents, modal loops, boxes and dialogs back to the script.
  crawler_.reset();
}

void Runner::RequireProgram() {
  if (!started_) Fail("corvane has not been started yet: a \"start\" line comes before the first action on a window");
  if (ended_) Fail("corvane has ended (END above): no window is left to act on");
}

// Every exception from corvane becomes a failure naming its kind. END passes through to Run, which
// goes on with the lines after it.
void Runner::Act(const Step& step) {
  using forms::Kind;
  using forms::Control;
  using forms::Operator;
  RequireProgram();
  const Target& t = step.target;
  try {
    switch (step.verb) {
      case Verb::Click: Operator::Click(FindControl(t)); break;
      case Verb::DblClick: Operator::DoubleClick(FindControl(t)); break;
      case Verb::RightClick: Operator::MouseUp(FindControl(t), forms::vbRightButton); break;
      case Verb::Focus: Operator::Focus(FindControl(t)); break;
      case Verb::Menu: {
        Control& c = FindControl(t);
        if (c.kind() != Kind::Menu) Fail(t.Text() + " is a " + KindText(c.kind()) + ", not a menu item");
        Operator::ChooseMenu(static_cast<forms::Menu&>(c));
        break;
      }
      case Verb::Type:
        // Typing with no control named goes to the window itself.
        if (t.control.empty()) Operator::Type(FindForm(t.form), step.words[0].text);
        else Operator::Type(FindControl(t), step.words[0].text);
        break;
      case Verb::Key: {
        auto [code, shift] = KeyByName(step.words[0].text);
        Operator::KeyDown(FindForm(t.form), code, shift);
        break;
      }
      case Verb::Set: Operator::SetText(FindControl(t), step.words[0].text); break;
      case Verb::Select: {
        Control& c = FindControl(t);
        // A whole number selects by index, and any other word selects the item by its text.
        if (auto index = WholeNumber(step.words[0])) Operator::Select(c, *index);
        else Operator::Select(c, step.words[0].text);
        break;
      }
      case Verb::Drive: {
        Control& c = FindControl(t);
        if (c.kind() != Kind::DriveListBox) Fail(t.Text() + " is a " + KindText(c.kind()) + ", not a drive list");
        Operator::SelectDrive(static_cast<forms::DriveListBox&>(c), step.words[0].text);
        break;
      }
      case Verb::Folder: {
        Control& c = FindControl(t);
        if (c.kind() != Kind::DirListBox) Fail(t.Text() + " is a " + KindText(c.kind()) + ", not a folder list");
        auto& folders = static_cast<forms::DirListBox&>(c);
        if (auto index = WholeNumber(step.words[0])) Operator::OpenFolder(folders, *index);
        else Operator::OpenFolder(folders, step.words[0].text);
        break;
      }
      case Verb::Cell: {
        Control& c = FindControl(t);
        if (c.kind() != Kind::FlexGrid) Fail(t.Text() + " is a " + KindText(c.kind()) + ", not a grid");
        Operator::ClickCell(static_cast<forms::FlexGrid&>(c), std::stoi(step.words[0].text), std::stoi(step.words[1].text));
        break;
      }
      case Verb::Close: Operator::CloseBox(FindForm(t.form)); break;
      default: break;
    }
  } catch (const forms::OperatorError& e) {
    Fail(e.what());
  } catch (const VbError& e) {
    Fail("a run-time error that no handler trapped ends corvane: " + Shown(app::UntrappedErrorText(e.Number(), e.Description())));
  } catch (const forms::ProgramEnded&) {
    throw;
  } catch (const std::exception& e) {
    Fail(std::string("corvane failed with an exception no handler expects (a fault of the program): ") + e.what());
  }
}

// A VbError from the file operations fails the line with its description.
void Runner::Prepare(const Step& step) {
  const auto& w = step.words;
  try {
    switch (step.verb) {
      case Verb::Range: {
        std::string items;
        // The words are joined with commas: "a=1" and "b=2" give "a=1,b=2".
        for (const Word& word : w) items += (items.empty() ? "" : ",") + word.text;
        if (!sim::Configure(sim::SharedRange(), items))
          Fail("the simulated range takes analyzer=<8510|8530|ZVA|PNA>@<address> and controller=<ORBIT|JAR>@<address> "
               "(addresses 0 to 30), and list=<GHz>:<GHz>:... for an 8510 (1 to 30 frequencies from 0.045 to 110 "
               "GHz), not \"" + items + "\"");
        break;
      }
      case Verb::Fault: {
        std::vector<std::string> arguments;
        // The first word names the fault and the rest are its arguments. Any text InjectFault
        // returns is a failure.
        for (std::size_t i = 1; i < w.size(); ++i) arguments.push_back(w[i].text);
        std::string problem = sim::InjectFault(sim::SharedRange(), w[0].text, arguments);
        if (!problem.empty()) Fail(problem);
        break;
      }
      case Verb::Mkdir:
        // The folder is made only when it is missing, so an existing one is no failure.
        if (!paths::FolderExists(w[0].text) && !CreaRutaCompleta(w[0].text)) Fail("the folder " + w[0].text + " cannot be made");
        break;
      case Verb::Copy:
        if (!OwnFile(w[1].text)) Fail(w[1].text + " is linked to the range every script starts from and cannot be made a file of its own");
        paths::FileCopy(w[0].text, w[1].text);
        break;
      case Verb::Write:
        if (!OwnFile(w[0].text)) Fail(w[0].text + " is linked to the range every script starts from and cannot be made a file of its own");
        paths::WriteAll(w[0].text, w[1].text);
        break;
      case Verb::Replace: {
        if (!OwnFile(w[0].text)) Fail(w[0].text + " is linked to the range every script starts from and cannot be made a file of its own");
        std::string content = paths::ReadAll(w[0].text);
        std::size_t at = content.find(w[1].text);
        // Only the first occurrence is replaced, and an empty search text fails.
        if (at == std::string::npos || w[1].text.empty()) Fail(Quoted(w[1].text) + " is not in " + w[0].text);
        paths::WriteAll(w[0].text, content.replace(at, w[1].text.size(), w[2].text));
        break;
      }
      case Verb::Delete: paths::KillFile(w[0].text); break;
      default: break;
    }
  } catch (const VbError& e) {
    Fail(e.Description());
  }
}

// ---------------------------------------------------------------------------------------------
// Windows and controls by name

forms::Form* Runner::LoadedForm(const std::string& name) {
  // The modal stack is searched from its top, so a modal window in front wins over others of the
  // same name. Then come the loaded forms, the last one in the list first.
  const auto& modal = forms::ModalStack();
  for (auto it = modal.rbegin(); it != modal.rend(); ++it)
    if ((*it)->Name() == name && (*it)->IsLoaded()) return *it;
  std::vector<forms::Form*> loaded = forms::LoadedForms();
  for (auto it = loaded.rbegin(); it != loaded.rend(); ++it)
    if ((*it)->Name() == name) return *it;
  return nullptr;
}

// Fails with the names of the loaded windows when none has this name.
forms::Form& Runner::FindForm(const std::string& name) {
  if (forms::Form* f = LoadedForm(name)) return *f;
  std::vector<std::string> names;
  for (forms::Form* f : forms::LoadedForms()) names.push_back(f->Name());
  Fail("no window named " + name + " is loaded (loaded: " + (names.empty() ? "none" : Joined(names, ", ")) + ")");
}

// The failure depends on what the window has. For Form1.Text1 with elements 0 and 2, "(1)" gives
// "has no element 1 (elements 0, 2)", and no index at all asks for one, suggesting element 0.
forms::Control& Runner::FindControl(const Target& t) {
  forms::Form& form = FindForm(t.form);
  if (forms::Control* c = form.FindControl(t.control, t.index)) return *c;
  std::vector<int> indexes;
  for (forms::Control* c : form.Controls())
    if (c->Name() == t.control) indexes.push_back(c->Index());
  if (indexes.empty()) Fail("window " + t.form + " has no control named " + t.control);
  // An index below 0 marks a control that is not in an array.
  if (indexes.size() == 1 && indexes[0] < 0) Fail(t.form + "." + t.control + " is not a control array: write it without an index");
  std::vector<std::string> list;
  for (int i : indexes) list.push_back(std::to_string(i));
  if (t.index < 0)
    Fail(t.form + "." + t.control + " is a control array: name an element, " + t.form + "." + t.control + "(" + list[0] +
         ") (elements " + Joined(list, ", ") + ")");
  Fail(t.form + "." + t.control + " has no element " + std::to_string(t.index) + " (elements " + Joined(list, ", ") + ")");
}

// ---------------------------------------------------------------------------------------------
// Conditions

Runner::Verdict Runner::Evaluate(const Condition& c) {
  // Negation is applied last, so the state text still describes what is actually so.
  Verdict v;
  switch (c.subject) {
    case Condition::Subject::Busy:
      // Busy: the script runs inside a handler's DoEvents. In a modal window, as at the top,
      // corvane waits for the operator.
      v.holds = !frames_.empty() && frames_.back() == Frame::Pump;
      v.state = v.holds ? "corvane is busy in a handler" : "corvane is waiting for the operator";
      break;
    case Condition::Subject::Form: {
      forms::Form* f = LoadedForm(c.target.form);
      bool modal = f != nullptr && ModalOpen(*f);
      if (c.state == "loaded") v.holds = f != nullptr;
      else if (c.state == "unloaded") v.holds = f == nullptr;
      else if (c.state == "visible") v.holds = f != nullptr && f->Visible();
      else v.holds = modal;
      v.state = f == nullptr ? "window " + c.target.form + " is not loaded"
                             : "window " + c.target.form + " is loaded, " + (f->Visible() ? "shown" : "hidden") +
                                   (modal ? ", modal" : "");
      break;
    }
    case Condition::Subject::Control:
      v = EvaluateControl(c);
      break;
    case Condition::Subject::File:
      v = EvaluateFile(c);
      break;
    case Condition::Subject::Folder:
      if (c.state == "exists" || c.state == "missing") {
        const bool existe = paths::FolderExists(c.path);
        v.holds = existe == (c.state == "exists");
        v.state = c.path + (existe ? " exists" : " does not exist");
        break;
      }
      try {
        // c.other is the file pattern. A VbError, such as one for a path that does not resolve,
        // makes the condition false instead of failing the run.
        std::vector<std::string> files = paths::ListFiles(c.path, c.other);
        v.holds = !files.empty();
        v.state = v.holds ? c.path + " holds " + Joined(files, ", ") : "no file of " + c.path + " matches " + c.other;
      } catch (const VbError& e) {
        v.holds = false;
        v.state = e.Description();
      }
      break;
    case Condition::Subject::Can: {
      if (c.property == "position") {
        v = EvaluateDrivePosition(c);
        break;
      }
      // The frames sent to drive c.number, joined with "|"; "=" compares the whole text, and any
      // other compare looks for a part.
      const std::string tramas =
          Joined(test::Tramas(sim::SharedRange().Can().sent, 0, static_cast<int>(c.number)), "|");
      v.holds = c.compare == "=" ? tramas == c.text : tramas.find(c.text) != std::string::npos;
      v.state = "the frames of drive " + std::to_string(c.number) + " are " + Quoted(tramas);
      break;
    }
    case Condition::Subject::Transcript: {
      // The script's text has its line breaks as characters, the transcript by their names ({CrLf}).
      const std::string buscado = Shown(c.text);
      auto it = std::find_if(events_.begin(), events_.end(),
                             [&](const std::string& e) { return Shown(e).find(buscado) != std::string::npos; });
      v.holds = it != events_.end();
      v.state = v.holds ? "the transcript has: " + *it : "no line of the transcript contains " + Quoted(c.text);
      break;
    }
  }
  if (c.negated) v.holds = !v.holds;
  return v;
}

// The drive's simulated position at the current virtual moment is divided by 10000, and a negative
// one has 360 added. A position of -12.3456 is shown as 347.6544, so a caption "347.654" holds
// (0.0004 apart) and "347.656" does not.
Runner::Verdict Runner::EvaluateDrivePosition(const Condition& c) {
  forms::Form* form = LoadedForm(c.target.form);
  if (form == nullptr) return Verdict{false, "window " + c.target.form + " is not loaded"};
  const std::optional<std::string> caption = Property(FindControl(c.target), "caption");
  if (!caption) return Verdict{false, c.target.Text() + " has no caption"};
  // The drive's position in degrees (or cm), as a box shows one: a negative one plus 360, three
  // decimals. The box may round the last of them either way.
  const double posicion = sim::SharedRange().Drive(static_cast<int>(c.number)).PositionAt(corvane::TheClock().Now()) / 10000;
  const double mostrada = posicion < 0 ? posicion + 360 : posicion;
  double leida = 0;
  // from_chars must consume the whole caption, so a leading space or a unit after the number fails
  // the condition.
  const auto [fin, ec] = std::from_chars(caption->data(), caption->data() + caption->size(), leida);
  char texto[64];
  std::snprintf(texto, sizeof texto, "%.4f", mostrada);
  Verdict v;
  v.holds = ec == std::errc() && fin == caption->data() + caption->size() && std::fabs(leida - mostrada) <= 0.0005 + 1e-9;
  v.state = "drive " + std::to_string(c.number) + " stands at " + texto + ", " + c.target.Text() + " shows " + Quoted(*caption);
  return v;
}

Runner::Verdict Runner::EvaluateControl(const Condition& c) {
  using forms::Kind;
  const Target& t = c.target;
  forms::Form* form = LoadedForm(t.form);
  if (form == nullptr) return Verdict{false, "window " + t.form + " is not loaded"};
  // An element of a control array may be loaded later; a name the window does not have at all is
  // the script's fault.
  bool named = false;
  // When the name belongs to a control array and the condition names an element, a missing element
  // is "not loaded", which a wait can outlast. A name the window lacks fails in FindControl.
  for (forms::Control* k : form->Controls()) named = named || (k->Name() == t.control && k->Index() >= 0 && t.index >= 0);
  if (named && form->FindControl(t.control, t.index) == nullptr) return Verdict{false, t.Text() + " is not loaded"};
  forms::Control& control = FindControl(t);
  Verdict v;
  if (!c.state.empty()) {
    const std::string& s = c.state;
    if (s == "checked" || s == "unchecked") {
      bool checked = false;
      if (control.kind() == Kind::Menu) checked = static_cast<forms::Menu&>(control).Checked();
      else if (control.kind() == Kind::CheckBox) checked = static_cast<forms::CheckBox&>(control).Value() == forms::vbChecked;
      else if (control.kind() == Kind::OptionButton) checked = static_cast<forms::OptionButton&>(control).Value();
      else Fail(t.Text() + " is a " + KindText(control.kind()) + ": it is neither checked nor unchecked");
      // Only menus, check boxes and option buttons can be checked. Any other kind fails the run.
      v.holds = (s == "checked") == checked;
      v.state = t.Text() + " is " + (checked ? "checked" : "unchecked");
      return v;
    }
    if (s == "enabled") v.holds = control.Enabled();
    else if (s == "disabled") v.holds = !control.Enabled();
    else if (s == "visible") v.holds = control.Visible();
    else if (s == "hidden") v.holds = !control.Visible();
    else v.holds = control.HasFocus();
    v.state = t.Text() + " is " + (control.Enabled() ? "enabled" : "disabled") + ", " +
              (control.Visible() ? "visible" : "hidden") + (control.HasFocus() ? ", with the focus" : "");
    return v;
  }
  std::optional<std::string> value = Property(control, c.property);
  // A property this kind of control lacks fails the run at once instead of giving false, so a wait
  // on it does not run to its deadline.
  if (!value) Fail(t.Text() + " is a " + KindText(control.kind()) + ": it has no " + c.property);
  v.holds = Compare(*value, c.compare, c.text);
  v.state = "the " + c.property + " of " + t.Text() + " is " + Quoted(*value);
  return v;
}

namespace {

// Why a text is not well-formed XML; empty when it is.
std::string ProblemaXml(const std::string& contenido) {
#if CORVANE_E2E_XML
  // Every token is read to the end, and the first error is reported with its line.
  QXmlStreamReader xml(QByteArray::fromStdString(contenido));
  while (!xml.atEnd()) xml.readNext();
  if (!xml.hasError()) return "";
  return "line " + std::to_string(xml.lineNumber()) + ": " + xml.errorString().toStdString();
#else
  (void)contenido;  // such a script is skipped before it starts
  return "this corvane-script was built without Qt and reads no XML";
#endif
}

// The content without its line k (from 1), the line end included; unchanged when it is shorter.
std::string WithoutLine(const std::string& content, long k) {
  // For "a\nb\nc", k = 2 gives "a\nc" and k = 3 gives "a\nb\n". A k past the last line leaves the
  // content unchanged, and k of 1 or less removes the first line.
  std::size_t start = 0;
  for (long i = 1; i < k; ++i) {
    start = content.find('\n', start);
    if (start == std::string::npos) return content;
    ++start;
  }
  std::size_t end = content.find('\n', start);
  return content.substr(0, start) + (end == std::string::npos ? "" : content.substr(end + 1));
}

// The values of an axis from its first to its last by its step.
std::vector<double> AxisValues(const std::array<double, 3>& range) {
  const auto& [first, last, step] = range;
  std::vector<double> values;
  // From 0 to 10 by 2.5 gives 5 values. From 0 to 0.3 by 0.1 the quotient is 2.9999999999999996,
  // which the 1e-9 lifts to 3 so that 0.3 is not lost.
  const long count = std::lround(std::floor((last - first) / step + 1e-9)) + 1;
  // Each value is first plus k steps rather than a running sum, so rounding does not build up
  // along the axis.
  for (long k = 0; k < count; ++k) values.push_back(first + static_cast<double>(k) * step);
  return values;
}

// A little-endian double of a binary at a byte position.
double DoubleAt(const std::string& bytes, std::size_t at) {
  std::uint64_t bits = 0;
  // Byte at+7 is the most significant. The caller has already checked that the eight bytes are
  // there.
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return std::bit_cast<double>(bits);
}

// Position in the listed order, or -1 for a name not in it.
int SlotOf(const std::string& axis) {
  static const char* const kSlots[] = {"AZIM", "ROLL", "ELEV", "POL", "EJEX", "EJEY"};
  for (int s = 0; s < 6; ++s)
    if (axis == kSlots[s]) return s;
  return -1;
}

}  // namespace

// Every sample of a measurement binary against the simulated antenna: the field it gives at the
// positions of the grid (POL at each function's angle, from the step's when POL is a grid axis;
// every axis the grid does not name at its fixed value, or at 0), to 1e-6.
Runner::Verdict Runner::CompareWithAntenna(const std::string& path, const std::string& bytes, const Condition::Grid& g) {
  constexpr double kTolerance = 1e-6;
  const std::vector<double> outer = AxisValues(g.ranges[0]), inner = AxisValues(g.ranges[1]);
  // Functions are outermost, then the outer axis, then the inner one, and each sample is 16 bytes:
  // the real part, then the imaginary part. 2 functions of 3 records of 4 samples need 384 bytes.
  const std::size_t expected = g.polarisation.size() * outer.size() * inner.size() * 16;
  if (bytes.size() != expected)
    return Verdict{false, path + " has " + std::to_string(bytes.size()) + " bytes, not the " + std::to_string(expected) +
                              " of " + std::to_string(g.polarisation.size()) + " function(s) of " + std::to_string(outer.size()) +
                              " " + g.axes[0] + " records of " + std::to_string(inner.size()) + " " + g.axes[1] + " samples"};
  const sim::ApertureAntenna& antenna = sim::SharedRange().antenna;
  const int outerSlot = SlotOf(g.axes[0]), innerSlot = SlotOf(g.axes[1]);
  std::size_t at = 0, wrong = 0;
  double worst = 0;
  std::string first;
  for (std::size_t f = 0; f < g.polarisation.size(); ++f)
    for (double o : outer)
      for (double i : inner) {
        sim::SlotPositions p{};
        // Fixed axes are set first, and the grid's axes override them. The function's POL angle is
        // then added, so when POL is a grid axis it adds to the step's value.
        for (const auto& [axis, value] : g.fixed) p[static_cast<std::size_t>(SlotOf(axis))] = value;
        p[static_cast<std::size_t>(outerSlot)] = o;
        p[static_cast<std::size_t>(innerSlot)] = i;
        p[sim::POL] += g.polarisation[f];
        const std::complex<double> want = antenna.Sample(p, g.gigahertz);
        const std::complex<double> got{DoubleAt(bytes, at), DoubleAt(bytes, at + 8)};
        at += 16;
        const double difference = std::max(std::abs(got.real() - want.real()), std::abs(got.imag() - want.imag()));
        // A NaN read from the file is no match either.
        if (difference <= kTolerance) {
          worst = std::max(worst, difference);
          continue;
        }
        // Every mismatch is counted, and only the first is described.
        if (wrong++ == 0)
          first = "function " + std::to_string(f + 1) + ", " + g.axes[0] + " " + text::FormatGeneral(o) + ", " + g.axes[1] +
                  " " + text::FormatGeneral(i) + ": (" + text::FormatGeneral(got.real()) + ", " +
                  text::FormatGeneral(got.imag()) + ") against (" + text::FormatGeneral(want.real()) + ", " +
                  text::FormatGeneral(want.imag()) + ")";
      }
  const std::size_t samples = expected / 16;
  if (wrong > 0)
    return Verdict{false, std::to_string(wrong) + " of the " + std::to_string(samples) + " samples of " + path +
                              " differ from the simulated antenna's field by more than 1e-6, the first at " + first};
  return Verdict{true, "the " + std::to_string(samples) + " samples of " + path + " are the simulated antenna's field (largest difference " +
                           text::FormatGeneral(worst) + ")"};
}

// Both files as doubles, the same count, each within the tolerance of the other's.
Runner::Verdict Runner::NumbersNear(const std::string& path, const std::string& content, const std::string& otherPath,
                                    const std::string& other, double tolerance) {
  // Both files must have the same size, a multiple of 8 bytes.
  if (content.size() != other.size() || content.size() % 8 != 0)
    return Verdict{false, path + " has " + std::to_string(content.size()) + " bytes and " + otherPath + " " +
                              std::to_string(other.size()) + ": not the same number of doubles"};
  for (std::size_t at = 0; at < content.size(); at += 8) {
    const double a = DoubleAt(content, at), b = DoubleAt(other, at);
    // Written as !(… <= tolerance), so a NaN on either side fails.
    if (!(std::fabs(a - b) <= tolerance))
      return Verdict{false, "number " + std::to_string(at / 8 + 1) + " (byte " + std::to_string(at) + ") of " + path +
                                " is " + text::FormatGeneral(a) + ", " + otherPath + " has " + text::FormatGeneral(b) +
                                " (more than " + SecondsText(tolerance) + " apart)"};
  }
  return Verdict{true, "every one of the " + std::to_string(content.size() / 8) + " numbers of " + path +
                           " is within " + SecondsText(tolerance) + " of " + otherPath + "'s"};
}

Runner::Verdict Runner::EvaluateFile(const Condition& c) {
  Verdict v;
  fs::path host;
  try {
    host = paths::ToHost(c.path);
  } catch (const VbError& e) {
    return Verdict{false, e.Description()};
  }
  std::error_code ec;
  const bool exists = fs::is_regular_file(host, ec);
  if (c.state == "exists" || c.state == "missing") {
    // "exists" needs a regular file, while "missing" needs nothing at the path at all, so a folder
    // there makes both false.
    v.holds = c.state == "exists" ? exists : !fs::exists(host, ec);
    v.state = c.path + (exists ? " exists" : fs::exists(host, ec) ? " is not a file" : " does not exist");
    return v;
  }
  if (!exists) return Verdict{false, c.path + " does not exist"};
  std::string content;
  try {
    content = paths::ReadAll(c.path);
  } catch (const VbError& e) {
    return Verdict{false, e.Description()};
  }
  if (c.state == "antenna") {
    v = CompareWithAntenna(c.path, content, c.grid);
  } else if (c.state == "xml") {
    const std::string problema = ProblemaXml(content);
    v.holds = problema.empty();
    v.state = c.path + (v.holds ? " is well-formed XML" : " is not well-formed XML: " + problema);
  } else if (c.state == "size") {
    // The size condition compares the byte count with c.number.
    v.holds = static_cast<long>(content.size()) == c.number;
    v.state = c.path + " has " + std::to_string(content.size()) + " bytes";
  } else if (c.state == "line") {
    std::vector<std::string> lines = text::SplitLines(content);
    if (static_cast<std::size_t>(c.number) > lines.size())
      return Verdict{false, c.path + " has only " + std::to_string(lines.size()) + " lines"};
    const std::string& line = lines[c.number - 1];
    v.holds = Compare(line, c.compare, c.text);
    v.state = "line " + std::to_string(c.number) + " of " + c.path + " is " + Quoted(line);
  } else if (c.state == "near") {
    std::string other;
    try {
      other = paths::ReadAll(c.other);
    } catch (const VbError& e) {
      return Verdict{false, "the file to compare with cannot be read: " + e.Description()};
    }
    v = NumbersNear(c.path, content, c.other, other, c.tolerance);
  } else {
    std::string other;
    try {
      other = paths::ReadAll(c.other);
    } catch (const VbError& e) {
      return Verdict{false, "the file to compare with cannot be read: " + e.Description()};
    }
    // A positive number drops that line from both files before they are compared, so a line known
    // to differ is left out.
    if (c.number > 0) {
      content = WithoutLine(content, c.number);
      other = WithoutLine(other, c.number);
    }
    v.holds = content == other;
    if (v.holds) {
      v.state = c.path + " and " + c.other + " are the same";
    } else {
      std::size_t at = 0;
      while (at < content.size() && at < other.size() && content[at] == other[at]) ++at;
      long line = 1 + std::count(content.begin(), content.begin() + static_cast<long>(at), '\n');
      auto around = [&](const std::string& s) { return Quoted(s.substr(at, 40)); };
      v.state = c.path + " (" + std::to_string(content.size()) + " bytes) and " + c.other + " (" +
                std::to_string(other.size()) + " bytes) differ from byte " + std::to_string(at) + ", line " +
                std::to_string(line) + ": " + around(content) + " against " + around(other);
    }
  }
  return v;
}

// ---------------------------------------------------------------------------------------------
// What the program shows

int Runner::MessageBox(const forms::MessageBoxRequest& r) {
  // A crawl play answers first, then the crawler, then a disc-full replay, and only then the queue
  // of box lines.
  const std::string shown = "BOX " + r.title + " | " + Shown(r.prompt) + " | " + IconName(r.Icon()) + " " + ButtonsName(r.Buttons());
  if (EnCorrida()) {
    // A play of the crawl during a run: every box gets its default button.
    const int answer = DefaultBoxButton(r);
    Event(shown + " | " + BoxAnswerName(answer));
    return answer;
  }
  if (crawler_) {
    // The crawl's boxes stay out of the transcript, not out of a record.
    const int answer = crawler_->Caja(r);
    if (recorder_ != nullptr) recorder_->Event(shown + " | " + BoxAnswerName(answer));
    return answer;
  }
  if (ReplayFilled()) {
    // What the reference run was answered no longer fits: each box gets its default button.
    each_.boxes.push_back({r.title, IconName(r.Icon()), r.prompt});
    const int answer = DefaultBoxButton(r);
    Event(shown + " | " + BoxAnswerName(answer));
    return answer;
  }
  const std::string box = "box titled " + Quoted(r.title) + ": " + Quoted(r.prompt);
  // A box with no box line queued fails the run after its BOX line is written.
  if (boxes_.empty()) {
    Event(shown + " | unanswered");
    Fail("a message box came that no box line answers, the " + box);
  }
  QueuedBox q = boxes_.front();
  boxes_.pop_front();
  // Box lines are used in order, so a box that is not the one the next line expects fails.
  if ((q.title && *q.title != r.title) || (q.text && *q.text != r.prompt)) {
    Event(shown + " | unanswered");
    Fail("the box line " + std::to_string(q.line) + " expects a box titled " + Quoted(q.title.value_or(r.title)) +
         (q.text ? ": " + Quoted(*q.text) : std::string()) + ", but the " + box + " came");
  }
  std::vector<int> buttons = BoxButtons(r.Buttons());
  int answer = q.answer;
  // An answer of 0 takes the box's default button when it has buttons.
  if (answer == 0 && !buttons.empty()) answer = DefaultBoxButton(r);
  // An answer not among the box's buttons fails the run.
  if (std::find(buttons.begin(), buttons.end(), answer) == buttons.end()) {
    Event(shown + " | unanswered");
    Fail("the box line " + std::to_string(q.line) + " presses " + BoxAnswerName(answer) + ", which is not a button of the " + box +
         " (" + ButtonsName(r.Buttons()) + ")");
  }
  Event(shown + " | " + BoxAnswerName(answer));
  return answer;
}

forms::FileDialogAnswer Runner::FileDialog(const forms::FileDialogRequest& request) {
  const std::string shown =
      std::string("DIALOG ") + (request.kind == forms::FileDialogKind::Open ? "open" : "save") + " | " + request.title;
  if (EnCorrida()) {
    Event(shown + " | cancel");
    return forms::FileDialogAnswer{};
  }
  if (crawler_) {
    forms::FileDialogAnswer answer = crawler_->Dialogo(request);
    if (recorder_ != nullptr) recorder_->Event(shown + " | " + (answer.cancelled ? std::string("cancel") : Joined(answer.files, " ")));
    return answer;
  }
  if (ReplayFilled()) {
    each_.findings.push_back("a file dialog came after the disc filled up: " + Quoted(request.title));
    Event(shown + " | cancel");
    return forms::FileDialogAnswer{};
  }
  if (dialogLines_.empty()) {
    Event(shown + " | unanswered");
    Fail("a file dialog came that no dialog line answers: " + Quoted(request.title));
  }
  // Dialog lines are used in order. The host fits the queued answer to the request, and a
  // HeadlessFailure means it did not fit.
  int line = dialogLines_.front();
  dialogLines_.pop_front();
  forms::FileDialogAnswer answer;
  try {
    answer = HeadlessHost::FileDialog(request);
  } catch (const forms::HeadlessFailure& e) {
    Event(shown + " | refused");
    Fail("the dialog line " + std::to_string(line) + " does not fit: " + e.what());
  }
  Event(shown + " | " + (answer.cancelled ? std::string("cancel") : Joined(answer.files, " ")));
  return answer;
}

void Runner::PopupMenu(forms::Form& form, forms::Menu& menu, float x, float y) {
  if (EnCorrida()) {
    // A play of the crawl during a run: a right click that looks notes the usable items; the
    // action's own is answered with its item, when the menu offers it.
    forms::Menu* elegido = nullptr;
    for (forms::Menu* item : menu.Items()) {
      if (!item->Visible() || !item->Enabled() || item->IsSeparator()) continue;
      // While probing (sondeo), the names of the visible, enabled items that are not separators
      // are collected. Otherwise the item named by elige is chosen, if offered.
      if (corrida_.sondeo) corrida_.emergente.push_back(item->Name());
      else if (item->Name() == corrida_.elige) elegido = item;
    }
    Event("POPUP " + menu.Name() + " | " + (elegido != nullptr ? elegido->Name() : std::string("dismissed")));
    // jugada records whether the chosen item was offered and clicked.
    if (corrida_.sondeo || corrida_.elige.empty()) return;
    corrida_.jugada = elegido != nullptr;
    if (elegido != nullptr) elegido->FireClick();
    return;
  }
  // A pop-up with no popup line left, or during a replay, is dismissed without failing.
  if (popups_.empty() || ReplayFilled()) {
    Event("POPUP " + menu.Name() + " | dismissed");
    return;
  }
  auto [line, item] = popups_.front();
  popups_.pop_front();
  Event("POPUP " + menu.Name() + " | " + item);
  // The item is queued for the host's PopupMenu, which performs it. A HeadlessFailure there fails
  // the popup line.
  ChoosePopupItem(item);
  try {
    HeadlessHost::PopupMenu(form, menu, x, y);
  } catch (const forms::HeadlessFailure& e) {
    Fail("the popup line " + std::to_string(line) + " does not fit: " + e.what());
  }
}

void Runner::ShowHelp(const std::string& helpFile, int command) {
  Event("HELP " + helpFile);
  HeadlessHost::ShowHelp(helpFile, command);
}

void Runner::OpenViewer(const std::string& commandLine) {
  Event("VIEWER " + commandLine);
  HeadlessHost::OpenViewer(commandLine);
}

void Runner::OpenPicture(const std::string& winPath) {
  Event("PICTURE " + winPath);
  HeadlessHost::OpenPicture(winPath);
}

void Runner::EndProgram() {
  Event("END");
  HeadlessHost::EndProgram();
}

// captions_ keeps each loaded form's last caption, so FormChanged writes a CAPTION line only when
// the text really changes.
void Runner::FormLoaded(forms::Form& form) { captions_[&form] = form.Caption(); }

void Runner::FormShown(forms::Form& form, bool modal) {
  // A modal window is reported by ModalLoopStarted instead, as MODAL open.
  if (!modal) Event("WINDOW open " + form.Name() + " | " + form.Caption());
}

void Runner::FormHidden(forms::Form& form) {
  if (!form.IsModal()) Event("WINDOW closed " + form.Name());
}

void Runner::FormUnloaded(forms::Form& form) { captions_.erase(&form); }

void Runner::FormChanged(forms::Form& form, forms::Prop what) {
  if (what != forms::Prop::Caption) return;
  auto it = captions_.find(&form);
  if (it != captions_.end() && it->second == form.Caption()) return;
  captions_[&form] = form.Caption();
  Event("CAPTION " + form.Name() + " | " + form.Caption());
}

void Runner::ModalLoopStarted(forms::Form& form) { Event("MODAL open " + form.Name() + " | " + form.Caption()); }

void Runner::ModalLoopEnded(forms::Form& form) { Event("MODAL closed " + form.Name()); }

// ---------------------------------------------------------------------------------------------
// The transcript

std::string Runner::Indent() const { return std::string(frames_.size() > 1 ? 2 * (frames_.size() - 1) : 0, ' '); }

// The script's line number and source as written, indented to the frame depth.
void Runner::Echo(const Step& step) {
  std::cout << Indent() << "[" << step.line << "] " << text::Cp1252ToUtf8(step.source) << std::endl;
}

// The line goes to the recorder, to events_ for transcript conditions, and to standard output.
void Runner::Event(const std::string& line) {
  // A play of the crawl during a run keeps what it saw for its report, and shows nothing.
  if (EnCorrida()) {
    events_.push_back(line);
    NotaCorrida(line);
    return;
  }
  // A crawl shows thousands of boxes and windows: its transcript is its findings and its summary.
  if (crawler_) return;
  if (recorder_ != nullptr) recorder_->Event(line);
  events_.push_back(line);
  std::cout << Indent() << text::Cp1252ToUtf8(line) << std::endl;
}

// A failure belongs to the innermost line that is running; while the runner pumps for a wait, to
// the wait; after the last line has run (a handler still busy), to that line.
void Runner::Fail(const std::string& reason) {
  // A failure inside a line is that line's, one during a wait is the wait's, and otherwise it is
  // the last line started. With none, the message says "before the first line".
  const Step* step = current_ != nullptr ? current_ : wait_.step != nullptr ? wait_.step : lastStarted_;
  FailAt(step != nullptr ? step->line : 0, reason);
}

void Runner::FailAt(int line, const std::string& reason) {
  std::string where;
  // The reason is prefixed with the line and its source, found by its number.
  for (const Step& s : steps_)
    if (s.line == line) where = "line " + std::to_string(line) + " (" + s.source + ")";
  std::string message = "FAIL " + (where.empty() ? std::string("before the first line") : where) + ": " + reason;
  // A replay in progress is ended with the message first, then the record is closed with it.
  if (Replaying()) ReplayOver(message);
  if (recorder_ != nullptr) recorder_->End(message);
  std::cout << text::Cp1252ToUtf8(message) << std::endl;
  // std::_Exit runs no destructors and no atexit handlers and does not flush streams, so the
  // messages above use std::endl to reach the terminal first.
  std::cerr << "corvane-script: " << text::Cp1252ToUtf8(message) << std::endl;
  // Nothing of the program runs on after a failure: its handlers are left where they stand.
  std::_Exit(1);
}

void Runner::Crash(const Step& step) {
  // The queues are checked before the crash, since the new runner starts without them.
  if (!started_ || ended_) Fail("corvane is not running: there is nothing to end");
  // What the operator queued for corvane goes with it: an answer no box has used is the script's
  // fault, as at the end of a run.
  CheckRefusals();
  CheckLeftovers();
  Event("CRASH corvane ends at once; the runner starts again on the same range folder");
  std::cout.flush();
  // Both stream levels are flushed, since execv discards anything still buffered.
  std::fflush(stdout);
  if (recorder_ != nullptr) recorder_->Crashing();
  std::vector<std::string> arguments = relaunch_.arguments;
  arguments.push_back("--after");
  // --after tells the new runner which crash line to resume after. main accepts it after the
  // script path too.
  arguments.push_back(std::to_string(step.line));
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::execv("/proc/self/exe", argv.data());
  Fail(std::string("the runner cannot start again: ") + std::strerror(errno));
}

// During a crawl play the write is only noted. Otherwise the recorder sees it, and each-write
// handling sees it unless the runner itself is preparing.
void Runner::Writing(const std::string& winPath) {
  if (EnCorrida()) {
    NotaCorrida("WRITE " + winPath);
    return;
  }
  if (recorder_ != nullptr) recorder_->Writing(winPath);
  if (each_.role != EachWrite::Role::None && !each_.preparing) EachWriteBegins(winPath);
  if (wait_.kind != Wait::Writing) return;
  const Step& step = *wait_.step;
  std::string written, named;
  try {
    // Both paths are made absolute and upper-cased, so "c:\data\x.txt" matches "C:\DATA\X.TXT". A
    // path that does not resolve is ignored.
    written = text::UCase(paths::Absolute(winPath));
    named = text::UCase(paths::Absolute(step.words[0].text));
  } catch (const VbError&) {
    return;
  }
  if (written != named) return;
  Event("WRITING " + winPath + " begins");
  wait_ = Wait{};
  // The crash happens inside corvane's write, before the file is written, and Crash never returns.
  Crash(step);
}

void Runner::GoOnAfterCrash() {
  auto crash = std::find_if(steps_.begin(), steps_.end(), [&](const Step& s) { return s.line == relaunch_.after; });
  // A crash line that is missing or is no crash line fails before the first line.
  if (crash == steps_.end() || crash->verb != Verb::Crash) FailAt(0, "line " + std::to_string(relaunch_.after) + " is no crash line");
  // The range is the one the script set up, with nothing of what happened to it since.
  for (auto it = steps_.begin(); it != crash; ++it)
    if (it->verb == Verb::Range) Prepare(*it);
  next_ = static_cast<std::size_t>(crash - steps_.begin()) + 1;
  Event("RESTART after line " + std::to_string(relaunch_.after) +
        ": a fresh simulated range (its drives at rest), the files as corvane left them; corvane is not started");
}

void Runner::CheckLeftovers() {
  // Boxes are checked before dialogs and pop-ups, and the first unused line of the first non-empty
  // queue is blamed.
  if (!boxes_.empty()) FailAt(boxes_.front().line, "no box came for this answer");
  if (!dialogLines_.empty()) FailAt(dialogLines_.front(), "no file dialog came for this answer");
  if (!popups_.empty()) FailAt(popups_.front().first, "no pop-up menu came for this choice");
}

}  // namespace corvane::e2e

/*
 * Implements the scripted test host. Each request the program makes of the host (a message box, a
 * modal window, a file dialog or a pop-up menu) is matched against answers the test queued
 * beforehand, which are consumed first in, first out. Each request is recorded in its own log and
 * in the shared transcript, and becomes a HeadlessFailure through Fail when nothing queued fits.
 * Construction resets the windows, installs the virtual clock and registers the host; destruction
 * undoes all three. Virtual time advances only through RunFor, which steps the clock and pumps
 * DoEvents so that queued actions and due timers run. VerifyAllUsed then reports anything still
 * queued.
 */
#include "platform/forms/headless/headless.h"

#include <algorithm>
#include <limits>

#include "platform/paths/files.h"

namespace corvane::forms {
namespace {

// Gives the word used for the icon in failure messages; any other value, including 0 for no icon,
// reads "none".
std::string IconName(int icon) {
  switch (icon) {
    case vbCritical: return "critical";
    case vbQuestion: return "question";
    case vbExclamation: return "exclamation";
    case vbInformation: return "information";
    default: return "none";
  }
}

// True only when the answer is one of the buttons of that button set: vbYes against vbOKCancel is
// false. An unknown button set refuses every answer, so such a box always fails.
bool AnswerFits(int buttons, int answer) {
  switch (buttons) {
    case vbOKOnly: return answer == vbOK;
    case vbOKCancel: return answer == vbOK || answer == vbCancel;
    case vbAbortRetryIgnore: return answer == vbAbort || answer == vbRetry || answer == vbIgnore;
    case vbYesNoCancel: return answer == vbYes || answer == vbNo || answer == vbCancel;
    case vbYesNo: return answer == vbYes || answer == vbNo;
    case vbRetryCancel: return answer == vbRetry || answer == vbCancel;
    default: return false;
  }
}

}  // namespace

// On destruction the windows are reset while this host is still installed, and only then are the
// host and the clock removed, in the reverse order of installation.
HeadlessHost::HeadlessHost() {
  ResetForms();
  UseClock(&clock_);
  SetHost(this);
}

HeadlessHost::~HeadlessHost() {
  ResetForms();
  SetHost(nullptr);
  UseClock(nullptr);
}

// The failure is written to the transcript before the throw, so a test that catches
// HeadlessFailure finds the cause as the transcript's last line.
void HeadlessHost::Fail(const std::string& message) {
  transcript_.push_back("FAILURE " + message);
  throw HeadlessFailure(message);
}

void HeadlessHost::ExpectBox(const std::string& title, const std::string& text, int answer) {
  expected_.push_back(Expectation{title, text, answer});
}

// An expectation with neither title nor text matches any box, because MessageBox compares only the
// fields that hold a value.
void HeadlessHost::AnswerBox(int answer) { expected_.push_back(Expectation{std::nullopt, std::nullopt, answer}); }

// The box enters the transcript before any check, so even an unexpected box shows there. The front
// expectation is popped before it is checked, one per box; only a box that passes every check
// reaches Boxes() with its answer.
int HeadlessHost::MessageBox(const MessageBoxRequest& request) {
  BoxRecord record{request.title, request.prompt, request.Icon(), request.Buttons(), 0};
  transcript_.push_back("BOX " + request.title + " | " + request.prompt);
  std::string shown = "box titled \"" + request.title + "\" (" + IconName(record.icon) + "): \"" + request.prompt + "\"";
  if (expected_.empty()) Fail("unexpected message " + shown);
  Expectation e = expected_.front();
  expected_.pop_front();
  // With ExpectBox("Save", "Done?", vbYes), a box titled "Save" whose prompt is "Done" fails here;
  // an expectation from AnswerBox passes this check.
  if ((e.title && *e.title != request.title) || (e.text && *e.text != request.prompt))
    Fail("expected a box titled \"" + e.title.value_or("") + "\": \"" + e.text.value_or("") + "\", got the " + shown);
  if (!AnswerFits(record.buttons, e.answer))
    Fail("answer " + std::to_string(e.answer) + " is not a button of the " + shown);
  record.answer = e.answer;
  boxes_.push_back(record);
  return e.answer;
}

// The matcher is left empty, so RunModal compares the script's name with the form's name.
void HeadlessHost::OnModal(const std::string& formName, std::function<void(Form&)> script) {
  scripts_.push_back(Script{formName, nullptr, std::move(script), false});
}

void HeadlessHost::OnEveryModal(const std::string& formName, std::function<void(Form&)> script) {
  scripts_.push_back(Script{formName, nullptr, std::move(script), true});
}

// One-time scripts are searched before persistent ones, each in the order they were queued, so an
// OnModal still wins over an earlier OnEveryModal for the same window. The script is copied out
// before a one-time entry is erased, because erasing the entry destroys it. After the script
// returns, the window must be unloaded or hidden, or the test fails.
void HeadlessHost::RunModal(Form& form) {
  modalWindows_.push_back(form.Name());
  transcript_.push_back("MODAL " + form.Name() + " | " + form.Caption());
  auto matches = [&](const Script& s) { return s.matches ? s.matches(form) : s.name == form.Name(); };
  auto it = std::find_if(scripts_.begin(), scripts_.end(), [&](const Script& s) { return !s.persistent && matches(s); });
  if (it == scripts_.end())
    it = std::find_if(scripts_.begin(), scripts_.end(), [&](const Script& s) { return s.persistent && matches(s); });
  if (it == scripts_.end()) Fail("unexpected modal window " + form.Name() + " \"" + form.Caption() + "\"");
  std::function<void(Form&)> run = it->run;
  if (!it->persistent) scripts_.erase(it);
  run(form);
  if (form.IsLoaded() && form.Visible())
    Fail("the operator's script left the modal window " + form.Name() + " \"" + form.Caption() + "\" open");
}

// A single file with the default filter index 1.
void HeadlessHost::AnswerFileDialog(const std::string& path) { AnswerFileDialogFiles(std::vector<std::string>{path}); }

void HeadlessHost::AnswerFileDialogFiles(const std::vector<std::string>& paths, int filterIndex) {
  FileDialogAnswer a;
  a.cancelled = false;
  a.files = paths;
  a.filterIndex = filterIndex;
  answers_.push_back({a, std::nullopt});
}

// Queues an answer left in its default state, with no files; CommonDialog::Run takes an answer
// without files as a cancel.
void HeadlessHost::CancelFileDialog() { answers_.push_back({FileDialogAnswer{}, std::nullopt}); }

// The answer beside the error is never returned: FileDialog throws the error in its place.
void HeadlessHost::FailFileDialog(const VbError& error) { answers_.push_back({FileDialogAnswer{}, error}); }

// The request is logged before any check. A queued error is thrown as the VbError itself rather
// than as HeadlessFailure, so the program's own error handling meets it. Several files are refused
// unless the request allows multiple selection.
FileDialogAnswer HeadlessHost::FileDialog(const FileDialogRequest& request) {
  dialogs_.push_back(request);
  transcript_.push_back(std::string("DIALOG ") + (request.kind == FileDialogKind::Open ? "open " : "save ") + request.title);
  if (answers_.empty()) Fail("unexpected file dialog \"" + request.title + "\"");
  auto [a, falla] = answers_.front();
  answers_.pop_front();
  if (falla) throw *falla;
  if (a.files.size() > 1 && !request.MultiSelect()) Fail("several files chosen in the single-file dialog \"" + request.title + "\"");
  // The dialog itself lets only an existing file through when the caller asks for one.
  if (!a.cancelled && request.kind == FileDialogKind::Open && (request.flags & cdlOFNFileMustExist) != 0)
    for (const std::string& f : a.files)
      if (!paths::FileExists(f)) Fail("the dialog \"" + request.title + "\" only takes an existing file, not " + f);
  // Index 1 is what AnswerFileDialogFiles queues by default, so it counts as no choice and the
  // request's own index is kept: with a request at 3, an answer of 1 returns 3, while an answer of
  // 2 returns 2.
  if (!a.cancelled && a.filterIndex == 1 && request.filterIndex != 1) a.filterIndex = request.filterIndex;
  return a;
}

void HeadlessHost::ShowHelp(const std::string& helpFile, int command) {
  help_.emplace_back(helpFile, command);
  transcript_.push_back("HELP " + helpFile);
}

// ViewerFile throws "File not found" before anything is recorded, so a failed open leaves no
// VIEWER line.
void HeadlessHost::OpenViewer(const std::string& commandLine) {
  // As the desktop's viewer, it cannot open a file that is not there: the program hears so.
  ViewerFile(commandLine);
  viewers_.push_back(commandLine);
  transcript_.push_back("VIEWER " + commandLine);
}

// No existence check happens here: ShowPicture resolves and checks the file before it calls the
// host.
void HeadlessHost::OpenPicture(const std::string& winPath) {
  pictures_.push_back(winPath);
  transcript_.push_back("PICTURE " + winPath);
}

void HeadlessHost::ChoosePopupItem(const std::string& itemName) { popupChoices_.push_back(itemName); }

// The record lists the visible items and, among them, the enabled ones. One queued choice is
// consumed per pop-up; with none queued the menu is dismissed and chosen stays empty. If several
// items share the requested name, the last one wins. The click fires only after the record is
// stored, so pop-ups opened by its handler are logged after this one.
void HeadlessHost::PopupMenu(Form& /*form*/, Menu& menu, float /*x*/, float /*y*/) {
  PopupRecord record;
  record.menu = menu.Name();
  for (Menu* item : menu.Items()) {
    if (!item->Visible()) continue;
    record.visibleItems.push_back(item->Name());
    if (item->Enabled()) record.enabledItems.push_back(item->Name());
  }
  transcript_.push_back("POPUP " + menu.Name());
  Menu* chosen = nullptr;
  if (!popupChoices_.empty()) {
    std::string name = popupChoices_.front();
    popupChoices_.pop_front();
    for (Menu* item : menu.Items())
      if (item->Name() == name) chosen = item;
    if (chosen == nullptr || !chosen->Visible() || !chosen->Enabled() || chosen->IsSeparator())
      Fail("pop-up menu " + menu.Name() + " offers no item " + name);
    record.chosen = name;
  }
  popups_.push_back(record);
  if (chosen != nullptr) chosen->FireClick();
}

// ended_ is set before the throw, so a test that catches ProgramEnded can still check Ended().
void HeadlessHost::EndProgram() {
  transcript_.push_back("END");
  ended_ = true;
  throw ProgramEnded();
}

void HeadlessHost::OnNextDoEvents(std::function<void()> action) { actions_.push_back(std::move(action)); }

// The queued actions are swapped into a local deque first, so an action that calls OnNextDoEvents
// queues for the next round instead of running in this one. Each action runs inside its own
// EventScope, and the timers run after all the actions.
void HeadlessHost::DoEvents() {
  ++doEventsCount_;
  std::deque<std::function<void()>> now;
  now.swap(actions_);
  for (auto& action : now) {
    EventScope scope;
    action();
  }
  RunDueTimers();
}

// Minus infinity means work is waiting right now; otherwise nothing in this host is scheduled, so
// the quiet never ends.
double HeadlessHost::QuietUntil() {
  if (!actions_.empty() || TimersDue()) return -std::numeric_limits<double>::infinity();
  return std::numeric_limits<double>::infinity();
}

// Time moves in steps of at most 0.01 s, with a pump after each step. The 1e-9 margin keeps
// rounding in the additions from adding a tiny extra step. RunFor(0.025) sleeps 0.01, 0.01 and
// 0.005, pumping three times; RunFor(0) pumps none.
void HeadlessHost::RunFor(double seconds) {
  double end = clock_.Now() + seconds;
  while (clock_.Now() < end - 1e-9) {
    clock_.Sleep(std::min(0.01, end - clock_.Now()));
    DoEvents();
  }
}

// The check throws directly instead of going through Fail, which is not const and writes the
// transcript. Only the first leftover is reported: boxes before dialogs, and dialogs before
// one-time scripts. Persistent scripts are never left over.
void HeadlessHost::VerifyAllUsed() const {
  if (!expected_.empty()) {
    const Expectation& e = expected_.front();
    throw HeadlessFailure("a box titled \"" + e.title.value_or("(any)") + "\": \"" + e.text.value_or("(any)") +
                          "\" was expected but never came");
  }
  if (!answers_.empty()) throw HeadlessFailure("a file dialog was expected but never came");
  for (const Script& s : scripts_)
    if (!s.persistent) throw HeadlessFailure("the modal window " + (s.name.empty() ? std::string("(typed)") : s.name) + " was expected but never opened");
}

}  // namespace corvane::forms

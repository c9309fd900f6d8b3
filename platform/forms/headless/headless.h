#pragma once
// The test host: no screen, a scripted operator. A test says beforehand what the operator does when
// a window opens modally, which button answers each message box and what each file dialog returns;
// the host keeps a transcript of every box, dialog, modal window, viewer and help request. A box,
// dialog or modal window that nobody expected fails the test with its text (HeadlessFailure).
// Time runs on a virtual clock that the host installs; DoEvents delivers the timers that fell due.
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/forms/forms.h"
#include "platform/forms/operator.h"

namespace corvane::forms {

class HeadlessFailure : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Raised by EndProgram in tests: the program would have ended here.
class ProgramEnded : public std::runtime_error {
 public:
  ProgramEnded() : std::runtime_error("the program ended") {}
};

struct BoxRecord {
  std::string title;
  std::string text;
  int icon = 0;     // vbCritical, vbExclamation, ... or 0
  int buttons = 0;  // vbOKOnly, vbYesNo, ...
  int answer = 0;
};

struct PopupRecord {
  std::string menu;
  std::vector<std::string> visibleItems;   // names, separators included
  std::vector<std::string> enabledItems;
  std::string chosen;  // empty when dismissed
};

class HeadlessHost : public Host {
 public:
  // Installs itself and a virtual clock; the destructor forgets every window and removes both.
  HeadlessHost();
  ~HeadlessHost() override;
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  VirtualClock& Clock() { return clock_; }

  // ---- message boxes
  // The next box must have exactly this title and text; the operator presses `answer`.
  void ExpectBox(const std::string& title, const std::string& text, int answer = vbOK);
  // The next box, whatever it says, is answered with `answer`.
  void AnswerBox(int answer);
  const std::vector<BoxRecord>& Boxes() const { return boxes_; }

  // ---- modal windows
  // What the operator does the next time the window opens modally (once).
  void OnModal(const std::string& formName, std::function<void(Form&)> script);
  template <class T>
  void OnModal(std::function<void(T&)> script) {
    scripts_.push_back(Script{"", [](Form& f) { return dynamic_cast<T*>(&f) != nullptr; },
                              [script](Form& f) { script(static_cast<T&>(f)); }, false});
  }
  // Every time the window opens modally (after the one-time scripts for it are used up).
  void OnEveryModal(const std::string& formName, std::function<void(Form&)> script);
  template <class T>
  void OnEveryModal(std::function<void(T&)> script) {
    scripts_.push_back(Script{"", [](Form& f) { return dynamic_cast<T*>(&f) != nullptr; },
                              [script](Form& f) { script(static_cast<T&>(f)); }, true});
  }
  // Names of the windows opened modally, in order.
  const std::vector<std::string>& ModalWindows() const { return modalWindows_; }

  // ---- file dialogs
  void AnswerFileDialog(const std::string& path);
  void AnswerFileDialogFiles(const std::vector<std::string>& paths, int filterIndex = 1);
  void CancelFileDialog();
  // The next file dialog fails as a real one can (a drive that is not ready, a folder it cannot
  // list, a name longer than its buffer): it raises `error` to the program instead of answering.
  void FailFileDialog(const VbError& error);
  const std::vector<FileDialogRequest>& FileDialogs() const { return dialogs_; }

  // ---- viewer, help, pop-up menus
  const std::vector<std::string>& Viewers() const { return viewers_; }
  // The picture files shown, full Windows paths (the headless host stands for a desktop).
  const std::vector<std::string>& Pictures() const { return pictures_; }
  const std::vector<std::pair<std::string, int>>& HelpRequests() const { return help_; }
  // The next pop-up menu: the operator picks this item (by control name); unanswered pop-ups are
  // dismissed.
  void ChoosePopupItem(const std::string& itemName);
  const std::vector<PopupRecord>& Popups() const { return popups_; }

  // ---- time and events
  // Runs once at the next DoEvents (an operator action while the program works).
  void OnNextDoEvents(std::function<void()> action);
  // Lets virtual time pass, delivering the timers that fall due on the way.
  void RunFor(double seconds);
  int DoEventsCount() const { return doEventsCount_; }
  bool Ended() const { return ended_; }
  // How many times the program beeped (a key a box refused).
  int Beeps() const { return beeps_; }

  // Everything in order, one line each: "BOX <title> | <text>", "MODAL <name>", "DIALOG <title>",
  // "VIEWER <command>", "PICTURE <file>", "HELP <file>", "POPUP <menu>".
  const std::vector<std::string>& Transcript() const { return transcript_; }
  // Fails when expectations are left over (answers queued for boxes that never came).
  void VerifyAllUsed() const;

  // Host
  int MessageBox(const MessageBoxRequest& request) override;
  void RunModal(Form& form) override;
  void DoEvents() override;
  // Quiet while no action waits for the next round and no timer's tick is due. A host that does
  // more at a round says so in its own.
  double QuietUntil() override;
  FileDialogAnswer FileDialog(const FileDialogRequest& request) override;
  void ShowHelp(const std::string& helpFile, int command) override;
  void OpenViewer(const std::string& commandLine) override;
  void OpenPicture(const std::string& winPath) override;
  void PopupMenu(Form& form, Menu& menu, float x, float y) override;
  // Notes "END" and raises ProgramEnded (no window runs its unload handling).
  void EndProgram() override;
  void Beep() override { ++beeps_; }

 private:
  [[noreturn]] void Fail(const std::string& message);
  struct Expectation {
    std::optional<std::string> title, text;
    int answer = vbOK;
  };
  struct Script {
    std::string name;
    std::function<bool(Form&)> matches;
    std::function<void(Form&)> run;
    bool persistent;
  };
  VirtualClock clock_;
  std::deque<Expectation> expected_;
  std::vector<BoxRecord> boxes_;
  std::vector<Script> scripts_;
  std::vector<std::string> modalWindows_;
  // Each answer, or the error the dialog raises instead.
  std::deque<std::pair<FileDialogAnswer, std::optional<VbError>>> answers_;
  std::vector<FileDialogRequest> dialogs_;
  std::vector<std::string> viewers_;
  std::vector<std::string> pictures_;
  std::vector<std::pair<std::string, int>> help_;
  std::deque<std::string> popupChoices_;
  std::vector<PopupRecord> popups_;
  std::deque<std::function<void()>> actions_;
  std::vector<std::string> transcript_;
  int doEventsCount_ = 0;
  int beeps_ = 0;
  bool ended_ = false;
};

}  // namespace corvane::forms

#pragma once
// Between the window model and the desktop: the host that shows boxes, file dialogs and modal
// loops and pumps events, and the common dialog control that asks it for files. (The observers a
// renderer registers and the rules by which an event from the loop runs its handlers are in
// events.h.)
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/msgbox.h"

namespace corvane::forms {

enum class FileDialogKind { Open, Save };

struct FileDialogRequest {
  FileDialogKind kind = FileDialogKind::Open;
  std::string title;
  std::string filter;  // "Text (*.txt)|*.txt|All (*.*)|*.*"
  int filterIndex = 1;
  std::string initDir;
  std::string fileName;
  std::string defaultExt;
  long flags = 0;
  Form* owner = nullptr;
  bool MultiSelect() const;
};

// The name a save dialog answers for `chosen`: a name typed without an extension (no "." in its
// last part) gets the dialog's default extension (given with or without its "."), as the common
// dialog adds it; a name with an extension of its own, or a dialog without a default extension,
// keeps the name as typed.
std::string WithDefaultExtension(const std::string& chosen, const std::string& defaultExt);

struct FileDialogAnswer {
  bool cancelled = true;
  std::vector<std::string> files;  // full Windows paths; several only with multi-select
  int filterIndex = 1;
};

class Host {
 public:
  virtual ~Host() = default;
  virtual int MessageBox(const MessageBoxRequest& request) = 0;
  // Runs until the form is hidden or unloaded.
  virtual void RunModal(Form& form) = 0;
  // Delivers pending window events and due timer ticks (RunDueTimers).
  virtual void DoEvents() = 0;
  // Until which virtual moment a round of DoEvents would have nothing to deliver but the clock's
  // due tasks (EventsQuietUntil): a host that cannot tell is never quiet.
  virtual double QuietUntil() { return -std::numeric_limits<double>::infinity(); }
  // Sleeps until `until`, a moment of the real clock, or until the operator acts on a window,
  // whichever comes first (WaitForEvents); the actions are delivered as they come. A host that
  // cannot tell sleeps the whole time.
  virtual void SleepUntilEvent(double until);
  virtual FileDialogAnswer FileDialog(const FileDialogRequest& request) = 0;
  virtual void ShowHelp(const std::string& helpFile, int command) = 0;
  // "notepad.exe <file>": shows a file in the desktop's text viewer, not waited for.
  virtual void OpenViewer(const std::string& commandLine) = 0;
  // Shows a picture file (a plot a results program drew) with the desktop's picture viewer, not
  // waited for. Without a display nothing is shown.
  virtual void OpenPicture(const std::string& winPath) = 0;
  // Shows a pop-up menu; runs the chosen item's Click before returning.
  virtual void PopupMenu(Form& form, Menu& menu, float x, float y) = 0;
  // End: the program stops at once; no window runs its unload handling.
  virtual void EndProgram();
  // The desktop's warning sound: a key a box does not take is never dropped without a sign.
  virtual void Beep() {}
};
// Installs the host (message boxes and DoEvents included); nullptr removes it.
void SetHost(Host* host);
Host& CurrentHost();  // raises logic_error when none is installed
bool HasHost();

// Starts the text viewer on "notepad.exe <file>" (the bare name resolved against the current
// folder) through the host.
void StartViewer(const std::string& commandLine);
// Shows a picture file through the host; "File not found" when it is not there.
void ShowPicture(const std::string& winPath);
// The file that "notepad.exe <file>" names, as a full Windows path; "File not found" when the
// command names none or the file is not there.
std::string ViewerFile(const std::string& commandLine);

// End: ends the program through the host (at once, without unload events).
[[noreturn]] void EndProgram();
// Beep through the host; nothing without one.
void Beep();

// Delivers the ticks of the timers that fell due on the clock; both hosts call it from DoEvents.
void RunDueTimers();
// Whether a timer's tick waits for the next RunDueTimers.
bool TimersDue();

// Flags of the common dialog.
inline constexpr long cdlOFNReadOnly = 0x1, cdlOFNOverwritePrompt = 0x2, cdlOFNHideReadOnly = 0x4,
                      cdlOFNAllowMultiselect = 0x200, cdlOFNPathMustExist = 0x800,
                      cdlOFNFileMustExist = 0x1000, cdlOFNExplorer = 0x80000;
inline constexpr int cdlHelpContext = 1, cdlHelpIndex = 3, cdlHelpContents = 3, cdlHelpFinder = 11;

class CommonDialog : public Control {
 public:
  CommonDialog(Form* form, std::string name, int index = -1);
  std::string DialogTitle, Filter, InitDir, DefaultExt, HelpFile;
  int FilterIndex = 1;
  long Flags = 0;
  bool CancelError = false;
  int HelpCommand = 0;
  // The chosen path; with several files chosen in a multi-select dialog, the folder, a NUL and
  // the names separated by NULs.
  std::string FileName;
  std::string FileTitle;  // name part of a single chosen file

  // A cancel with CancelError set raises kErrCancel; without it FileName stays as it was.
  void ShowOpen();
  void ShowSave();
  void ShowHelp();

 private:
  void Run(FileDialogKind kind);
};

}  // namespace corvane::forms

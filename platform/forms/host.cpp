/*
 * Keeps the one current host in a file-local pointer and routes the window model's global services
 * through it. Installing a host wires the message-box handler, the DoEvents and quiet-time hooks
 * and the event-wait hook to that host, and removing it clears them. The free functions reach the
 * host through CurrentHost, which throws when none is installed; Beep is skipped instead.
 * CommonDialog packs its properties into a FileDialogRequest, asks the host, and writes the answer
 * back into FileName, FileTitle and FilterIndex.
 */
#include "platform/forms/host.h"

#include <cstdlib>
#include <stdexcept>

#include "platform/clock/clock.h"
#include "platform/error/vberror.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"

namespace corvane::forms {

namespace {

Host* g_host = nullptr;

}  // namespace

bool FileDialogRequest::MultiSelect() const { return (flags & cdlOFNAllowMultiselect) != 0; }

// The hooks capture the raw pointer, so a host has to call SetHost(nullptr) before it dies, as
// HeadlessHost's destructor does.
void SetHost(Host* host) {
  g_host = host;
  if (host != nullptr) {
    SetMessageBoxHandler([host](const MessageBoxRequest& r) { return host->MessageBox(r); });
    SetDoEventsHook([host] { host->DoEvents(); }, [host] { return host->QuietUntil(); });
    SetEventWaitHook([host](double until) { host->SleepUntilEvent(until); });
  } else {
    SetMessageBoxHandler(nullptr);
    SetDoEventsHook(nullptr);
    SetEventWaitHook(nullptr);
  }
}

Host& CurrentHost() {
  if (g_host == nullptr) throw std::logic_error("no window host installed");
  return *g_host;
}

bool HasHost() { return g_host != nullptr; }

void Host::EndProgram() { std::exit(0); }

void Host::SleepUntilEvent(double until) {
  Clock& clock = TheClock();
  const double left = until - clock.Now();
  if (left > 0) clock.Sleep(left);
}

void EndProgram() {
  CurrentHost().EndProgram();
  // A host must not come back from EndProgram; if one does, the program still ends here.
  std::exit(0);
}

void StartViewer(const std::string& commandLine) { CurrentHost().OpenViewer(commandLine); }

// Unlike the other calls, a beep with no host installed is dropped without an error.
void Beep() {
  if (HasHost()) CurrentHost().Beep();
}

namespace {

// The full path of a file the desktop is asked to show; "File not found" when there is none.
std::string FileToShow(const std::string& file, const std::string& asked) {
  // An empty name fails quoting the text as it was asked; otherwise the error quotes the absolute
  // path that was checked.
  if (file.empty()) throw VbError(kErrFileNotFound, "File not found: " + text::QuoteForBox(asked));
  std::string full = paths::Absolute(file);
  if (!paths::FileExists(full)) throw VbError(kErrFileNotFound, "File not found: " + text::QuoteForBox(full));
  return full;
}

}  // namespace

// The file is whatever follows the first blank, trimmed: "viewer  doc.txt " gives "doc.txt", made
// absolute. A command line without a blank names no file and fails quoting the whole command.
std::string ViewerFile(const std::string& commandLine) {
  std::size_t blank = commandLine.find(' ');
  return FileToShow(blank == std::string::npos ? "" : text::Trim(commandLine.substr(blank + 1)), commandLine);
}

void ShowPicture(const std::string& winPath) { CurrentHost().OpenPicture(FileToShow(winPath, winPath)); }

// ---- CommonDialog

CommonDialog::CommonDialog(Form* form, std::string name, int index)
    : Control(form, Kind::CommonDialog, std::move(name), Rect{}, index) {
  // The dialog control is never shown on its form.
  SetVisible(false);
}

// A leading dot on the default extension is dropped, and the extension is added only when the name
// after the last backslash has no dot. With ".txt", "C:\d\run" becomes "C:\d\run.txt",
// "C:\d\run.old" stays as it is, and "C:\d.v2\run" still gains ".txt". An empty extension, or a
// path ending in a backslash, is returned unchanged.
std::string WithDefaultExtension(const std::string& chosen, const std::string& defaultExt) {
  const std::string ext = !defaultExt.empty() && defaultExt[0] == '.' ? defaultExt.substr(1) : defaultExt;
  const std::size_t slash = chosen.find_last_of('\\');
  const std::string leaf = slash == std::string::npos ? chosen : chosen.substr(slash + 1);
  if (ext.empty() || leaf.empty() || leaf.find('.') != std::string::npos) return chosen;
  return chosen + "." + ext;
}

// A cancel, or an answer without files, leaves every property as it was, and raises kErrCancel
// only when CancelError is set. The dialog's owner is the form that holds the control.
void CommonDialog::Run(FileDialogKind kind) {
  FileDialogRequest request;
  request.kind = kind;
  request.title = DialogTitle;
  request.filter = Filter;
  request.filterIndex = FilterIndex;
  request.initDir = InitDir;
  request.fileName = FileName;
  request.defaultExt = DefaultExt;
  request.flags = Flags;
  request.owner = &Parent();
  CountInterruption();
  FileDialogAnswer answer = CurrentHost().FileDialog(request);
  if (answer.cancelled || answer.files.empty()) {
    if (CancelError) throw VbError(kErrCancel, "Cancel was selected.");
    return;
  }
  FilterIndex = answer.filterIndex;
  if (answer.files.size() == 1) {
    // Whatever the host's dialog did with the name, a save answers a name with its extension.
    FileName = kind == FileDialogKind::Save ? WithDefaultExtension(answer.files[0], DefaultExt) : answer.files[0];
    std::size_t slash = FileName.find_last_of('\\');
    FileTitle = slash == std::string::npos ? FileName : FileName.substr(slash + 1);
    return;
  }
  // Several files: the folder of the first, then every name, separated by NULs.
  const std::string& first = answer.files[0];
  // For "C:\d\a.txt" and "C:\d\b.txt", FileName becomes "C:\d", NUL, "a.txt", NUL, "b.txt". Only
  // the first file gives the folder. A first name without a backslash leaves the folder empty, so
  // FileName starts with a NUL.
  std::size_t slash = first.find_last_of('\\');
  std::string folder = slash == std::string::npos ? std::string() : first.substr(0, slash);
  FileName = folder;
  for (const std::string& f : answer.files) {
    std::size_t s = f.find_last_of('\\');
    FileName += '\0';
    FileName += s == std::string::npos ? f : f.substr(s + 1);
  }
  FileTitle.clear();
}

void CommonDialog::ShowOpen() { Run(FileDialogKind::Open); }
void CommonDialog::ShowSave() { Run(FileDialogKind::Save); }
// HelpFile and HelpCommand go straight to the host, and nothing is read back.
void CommonDialog::ShowHelp() {
  CountInterruption();
  CurrentHost().ShowHelp(HelpFile, HelpCommand);
}

}  // namespace corvane::forms

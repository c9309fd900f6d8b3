#pragma once
// The desktop host: draws every window of the model with Qt 6 Widgets and feeds the operator's
// mouse and keyboard back through Operator, so a window behaves on the screen exactly as it does
// under the scripted test host. Controls sit at their twip geometry (15 twips a pixel); a property
// written by the program shows at once, and what the operator does reaches the model as events.
// Modal windows run a nested event loop; DoEvents pumps Qt and delivers due timer ticks.
//
// This header does not include Qt, so the program's main() and its forms stay free of it.
#include <memory>
#include <string>

#include "platform/forms/forms.h"

namespace corvane::forms::qt {

// The renderer's inside (qt_host_impl.h).
struct QtHostImpl;

class QtHost : public Host {
 public:
  // Creates the Qt application when there is none yet and installs itself as the window host.
  QtHost(int& argc, char** argv);
  ~QtHost() override;
  QtHost(const QtHost&) = delete;
  QtHost& operator=(const QtHost&) = delete;

  // Runs the event loop until no window of the program is left on the screen, or Quit.
  int Run();
  void Quit(int exitCode = 0);
  // Delivers pending Qt events and due timer ticks once (tests).
  void ProcessEvents();
  // Saves a picture of the form's window (menu bar included) as PNG; false on failure.
  bool SaveImage(Form& form, const std::string& hostPath);

  // The Qt objects that draw the model (tests reach them through qt_testing.h).
  void* WidgetOf(const Control& control) const;  // QWidget*, nullptr for controls without one
  void* WindowOf(const Form& form) const;        // QWidget*
  void* ActionOf(const Menu& menu) const;        // QAction*

  // Host
  int MessageBox(const MessageBoxRequest& request) override;
  void RunModal(Form& form) override;
  void DoEvents() override;
  // Sleeps in Qt's event loop: returns at `until` or once the operator has pressed a key or a
  // mouse button, or released one, on any window (what Qt delivers meanwhile is delivered).
  void SleepUntilEvent(double until) override;
  FileDialogAnswer FileDialog(const FileDialogRequest& request) override;
  void ShowHelp(const std::string& helpFile, int command) override;
  void OpenViewer(const std::string& commandLine) override;
  // With a display, the desktop's opener, or a window of our own where the desktop has none or
  // its opener cannot show the picture; without one (off screen), nothing.
  void OpenPicture(const std::string& winPath) override;
  void PopupMenu(Form& form, Menu& menu, float x, float y) override;
  // End: every window disappears at once and the process ends, running no unload handling.
  void EndProgram() override;
  void Beep() override;

  using Impl = QtHostImpl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace corvane::forms::qt

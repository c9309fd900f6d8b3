#pragma once
// Message boxes: text, title, icon and buttons; the answer is the button pressed. The window host
// (headless test host or Qt renderer) shows them; with no host installed a box is a programming
// error and raises.
#include <functional>
#include <string>

namespace corvane::forms {

// Buttons, icons and default button, added together as the runtime does.
enum MsgBoxStyle : int {
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbAbortRetryIgnore = 2,
  vbYesNoCancel = 3,
  vbYesNo = 4,
  vbRetryCancel = 5,
  vbCritical = 16,
  vbQuestion = 32,
  vbExclamation = 48,
  vbInformation = 64,
  vbDefaultButton1 = 0,
  vbDefaultButton2 = 256,
  vbDefaultButton3 = 512,
};

enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct MessageBoxRequest {
  std::string prompt;
  int style = vbOKOnly;
  std::string title;
  int Buttons() const { return style & 0x0F; }
  int Icon() const { return style & 0xF0; }
};

// The program's title (App.Title): boxes of the runtime's own carry it.
inline const std::string kProgramTitle = "corvane";

// Shows a box and returns the button pressed.
int MsgBox(const std::string& prompt, int style = vbOKOnly, const std::string& title = "");

// Counts message boxes and modal windows shown; an operator click whose focus move showed one is
// lost, as on the desktop.
unsigned Interruptions();
void CountInterruption();

// The host that answers boxes.
void SetMessageBoxHandler(std::function<int(const MessageBoxRequest&)> handler);

// While one lives, no box is shown: MsgBox answers at once with the box's default button. For a
// file read only to be compared, by a reader whose boxes the reading that then uses the file
// shows: the operator is told once, not twice.
class SinCajas {
 public:
  SinCajas();
  ~SinCajas();
  SinCajas(const SinCajas&) = delete;
  SinCajas& operator=(const SinCajas&) = delete;

 private:
  bool antes_;
};

}  // namespace corvane::forms

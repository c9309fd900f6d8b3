#pragma once
// What every part of the window model speaks: the runtime's error numbers, colours, key codes and
// modes, the kinds of control, what an observer is told changed, and geometry and fonts.
#include <string>

namespace corvane::forms {

class Form;
class Control;
class Menu;
class Timer;

// Runtime errors the controls raise (besides those of vberror.h).
inline constexpr int kErrInvalidPropertyValue = 380;   // "Invalid property value"
inline constexpr int kErrNoArrayElement = 340;         // "Control array element doesn't exist"
inline constexpr int kErrArrayElementExists = 360;     // "Object already loaded"

// Colours are 0x00BBGGRR values.
inline constexpr long vbBlack = 0x000000;
inline constexpr long vbGreen = 0x00FF00;  // 65280
inline constexpr long vbWhite = 0xFFFFFF;
inline constexpr long vbRed = 0x0000FF;
inline constexpr long vbButtonFace = 0x8000000F;   // system colours keep the runtime's values
inline constexpr long vbWindowBackground = 0x80000005;
inline constexpr long vbWindowText = 0x80000008;
inline constexpr long vbGrayText = 0x80000011;
// The classic 16-colour palette by index 0 to 15 (QBColor).
long QBColor(int index);

// Key codes and shift state.
inline constexpr int vbKeyBack = 8, vbKeyTab = 9, vbKeyReturn = 13, vbKeyEscape = 27, vbKeySpace = 32;
inline constexpr int vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39, vbKeyDown = 40, vbKeyDelete = 46;
inline constexpr int vbKeyF1 = 112;
inline constexpr int vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4;
inline constexpr int vbLeftButton = 1, vbRightButton = 2;

// Show and unload modes.
inline constexpr int vbModeless = 0, vbModal = 1;
inline constexpr int vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2, vbAppTaskManager = 3;

// Check box values.
inline constexpr int vbUnchecked = 0, vbChecked = 1, vbGrayed = 2;

enum class Kind {
  Label, TextBox, CommandButton, CheckBox, OptionButton, ComboBox, ListBox, Frame, DriveListBox,
  DirListBox, FileListBox, Timer, Menu, PictureBox, RichTextBox, FlexGrid, CommonDialog, Line
};
const char* KindName(Kind kind);

// What changed, for the observers.
enum class Prop {
  Caption, Text, Geometry, Visible, Enabled, ForeColor, BackColor, Font, ToolTip, Value, Items,
  ListIndex, Selection, Checked, Shortcut, Role, Path, Pattern, Drive, Drawing, Colors, Cells,
  Locked, Alignment, Interval, Style, Container, Other
};

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
};

struct Font {
  std::string name = "MS Sans Serif";
  double size = 8.25;
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

// Text alignment of labels and text boxes.
enum Alignment : int { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };

}  // namespace corvane::forms

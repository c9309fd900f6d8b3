#pragma once
// Windows and controls of the program, independent of any toolkit. Each window is a class derived
// from Form that declares its controls (with captions and twip geometry) and binds their events to
// its handlers. A renderer draws the model through the Observer interface and feeds the operator's
// actions back through Operator (operator.h); message boxes, dialogs, modal loops and DoEvents go
// through the Host, so a scripted test host and a desktop host can be swapped.
//
// Properties are read with Name() and written with SetName(v); writing notifies the observers and
// raises the events the runtime raised for that change (a check box's Click, a text box's Change,
// a list's Click, ...).
//
// A window:
//   class frmEjemplo : public Form {
//    public:
//     TextBox txtValor{this, "txtValor", {120, 120, 1215, 285}};
//     CommandButton cmdAceptar{this, "cmdAceptar", {120, 600, 1215, 375}, "&OK"};
//     ControlArray<CheckBox> chkEjes{this, "chkEjes"};
//     frmEjemplo() : Form("frmEjemplo", "Example", {0, 0, 4800, 3600}) {
//       chkEjes.Add(0, Rect{120, 1200, 1215, 255}, "AZIM");
//       cmdAceptar.SetDefault(true);
//       cmdAceptar.OnClick = [this] { cmdAceptar_Click(); };
//       chkEjes.OnClick([this](int index) { chkEjes_Click(index); });
//     }
//     void Form_Load() override;
//     void cmdAceptar_Click();
//     void chkEjes_Click(int index);
//   };
// and its use: The<frmEjemplo>().Show(vbModal, owner); Unload(*this) from a handler.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/error/vberror.h"
#include "platform/forms/msgbox.h"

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

// ---------------------------------------------------------------------------------------------
// Observers and the host.

class Observer {
 public:
  virtual ~Observer() = default;
  virtual void FormLoaded(Form&) {}
  virtual void FormShown(Form&, bool /*modal*/) {}
  virtual void FormHidden(Form&) {}
  virtual void FormUnloaded(Form&) {}  // the form object stays valid until CollectUnloadedForms
  virtual void FormChanged(Form&, Prop) {}
  virtual void ControlChanged(Control&, Prop) {}
  virtual void ControlAdded(Control&) {}    // an element loaded into a control array at run time
  virtual void ControlRemoved(Control&) {}  // an element unloaded; the object dies right after
  virtual void FocusChanged(Form&, Control* /*now*/) {}
  virtual void ModalLoopStarted(Form&) {}
  virtual void ModalLoopEnded(Form&) {}
};
void AddObserver(Observer* observer);
void RemoveObserver(Observer* observer);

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
  virtual FileDialogAnswer FileDialog(const FileDialogRequest& request) = 0;
  virtual void ShowHelp(const std::string& helpFile, int command) = 0;
  // "notepad.exe <file>": shows a file in the desktop's text viewer, not waited for.
  virtual void OpenViewer(const std::string& commandLine) = 0;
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
// The file that "notepad.exe <file>" names, as a full Windows path; "File not found" when the
// command names none or the file is not there.
std::string ViewerFile(const std::string& commandLine);

// End: ends the program through the host (at once, without unload events).
[[noreturn]] void EndProgram();
// Beep through the host; nothing without one.
void Beep();

// Delivers the ticks of the timers that fell due on the clock; both hosts call it from DoEvents.
void RunDueTimers();

// ---------------------------------------------------------------------------------------------
// Controls.

class Control {
 public:
  Control(Form* form, Kind kind, std::string name, Rect geometry, int index = -1);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  Kind kind() const { return kind_; }
  const std::string& Name() const { return name_; }
  int Index() const { return index_; }  // -1 outside a control array
  // "cmdAceptar" or "chkEjes(2)".
  std::string FullName() const;
  Form& Parent() const { return *form_; }

  int Left() const { return geometry_.left; }
  int Top() const { return geometry_.top; }
  int Width() const { return geometry_.width; }
  int Height() const { return geometry_.height; }
  const Rect& Geometry() const { return geometry_; }
  void Move(int left, int top, int width = -1, int height = -1);
  void SetLeft(int v) { Move(v, Top()); }
  void SetTop(int v) { Move(Left(), v); }
  void SetWidth(int v) { Move(Left(), Top(), v, Height()); }
  void SetHeight(int v) { Move(Left(), Top(), Width(), v); }

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool v);
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool v);
  // True when this control and every container of it are visible and enabled.
  bool Usable() const;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& v);
  virtual std::string Text() const { return text_; }
  virtual void SetText(const std::string& v);

  const std::string& ToolTipText() const { return toolTip_; }
  void SetToolTipText(const std::string& v);
  long ForeColor() const { return foreColor_; }
  void SetForeColor(long v);
  long BackColor() const { return backColor_; }
  void SetBackColor(long v);
  const corvane::forms::Font& Font() const { return font_; }
  void SetFont(const corvane::forms::Font& v);
  int Alignment() const { return alignment_; }
  void SetAlignment(int v);
  int TabIndex() const { return tabIndex_; }
  void SetTabIndex(int v) { tabIndex_ = v; }
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool v) { tabStop_ = v; }
  const std::string& Tag() const { return tag_; }
  void SetTag(const std::string& v) { tag_ = v; }
  // Frame or picture box that holds this control; its position is relative to it.
  Control* Container() const { return container_; }
  void SetContainer(Control* container);

  // Kinds that can hold the focus.
  bool Focusable() const;
  // Moves the focus here; "Invalid procedure call" when the control cannot take it. On a hidden
  // form the control gets the focus when the form is shown.
  void SetFocus();
  bool HasFocus() const;

  // Events; a form binds them to its handlers.
  std::function<void()> OnClick, OnDblClick, OnChange, OnGotFocus, OnLostFocus;
  std::function<void(int& keyAscii)> OnKeyPress;
  std::function<void(int& keyCode, int shift)> OnKeyDown, OnKeyUp;
  std::function<void(int button, int shift, float x, float y)> OnMouseDown, OnMouseUp;

  void FireClick();
  void FireDblClick();
  void FireChange();

  // For the renderer: properties that the renderer maps and the model otherwise ignores.
  void Notify(Prop what);

 protected:
  std::string text_;
  std::string caption_;

 private:
  friend class Form;
  Form* form_;
  Kind kind_;
  std::string name_;
  int index_;
  Rect geometry_;
  bool visible_ = true;
  bool enabled_ = true;
  std::string toolTip_;
  long foreColor_ = vbWindowText;
  long backColor_ = vbWindowBackground;
  corvane::forms::Font font_;
  int alignment_ = vbLeftJustify;
  int tabIndex_ = 0;
  bool tabStop_ = true;
  std::string tag_;
  Control* container_ = nullptr;
};

class Label : public Control {
 public:
  Label(Form* form, std::string name, Rect geometry, const std::string& caption = "", int index = -1);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v) { autoSize_ = v; Notify(Prop::Style); }
  int BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(int v) { borderStyle_ = v; Notify(Prop::Style); }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v) { transparent_ = v; Notify(Prop::Style); }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v) { wordWrap_ = v; Notify(Prop::Style); }

 private:
  bool autoSize_ = false;
  int borderStyle_ = 0;
  bool transparent_ = false;
  bool wordWrap_ = false;
};

class TextBox : public Control {
 public:
  TextBox(Form* form, std::string name, Rect geometry, const std::string& text = "", int index = -1);
  // Setting the text from code puts the caret at the start and raises Change when it differs.
  void SetText(const std::string& v) override;
  int MaxLength() const { return maxLength_; }  // 0: no limit; limits typing only
  void SetMaxLength(int v) { maxLength_ = v; Notify(Prop::Style); }
  int SelStart() const { return selStart_; }
  void SetSelStart(int v);  // also empties the selection
  int SelLength() const { return selLength_; }
  void SetSelLength(int v);
  std::string SelText() const;
  void SetSelText(const std::string& v);  // replaces the selection, caret after it
  bool Locked() const { return locked_; }
  void SetLocked(bool v) { locked_ = v; Notify(Prop::Locked); }
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool v) { multiLine_ = v; Notify(Prop::Style); }
  int ScrollBars() const { return scrollBars_; }
  void SetScrollBars(int v) { scrollBars_ = v; Notify(Prop::Style); }
  bool Borderless() const { return borderless_; }
  void SetBorderless(bool v) { borderless_ = v; Notify(Prop::Style); }

  // What typing one character does to the text (after KeyPress let it through).
  void TypeCharacter(int keyAscii);

  // Counts every setting of the selection or the caret (a text set from code puts the caret at the
  // start): tells an operator's click whether the box's GotFocus selected its text.
  unsigned SelectionSets() const { return selectionSets_; }

 private:
  unsigned selectionSets_ = 0;
  int maxLength_ = 0;
  int selStart_ = 0;
  int selLength_ = 0;
  bool locked_ = false;
  bool multiLine_ = false;
  int scrollBars_ = 0;
  bool borderless_ = false;
};

class CommandButton : public Control {
 public:
  CommandButton(Form* form, std::string name, Rect geometry, const std::string& caption = "", int index = -1);
  // The default button answers Enter and the cancel button Esc; one of each per form, so setting
  // the role on one button takes it from the others.
  bool Default() const;
  void SetDefault(bool v);
  bool Cancel() const;
  void SetCancel(bool v);
  // Value = True from code clicks the button.
  void SetValue(bool v) {
    if (v) FireClick();
  }
};

class CheckBox : public Control {
 public:
  CheckBox(Form* form, std::string name, Rect geometry, const std::string& caption = "", int index = -1);
  int Value() const { return value_; }
  // 0 unchecked, 1 checked, 2 grayed; a change raises Click, also from code.
  void SetValue(int v);

 private:
  int value_ = vbUnchecked;
};

class OptionButton : public Control {
 public:
  OptionButton(Form* form, std::string name, Rect geometry, const std::string& caption = "", int index = -1);
  bool Value() const { return value_; }
  // Setting True clears the other option buttons of the same container and raises Click when it
  // was False; setting False raises nothing.
  void SetValue(bool v);

 private:
  friend class Operator;
  bool value_ = false;
};

// Shared by list boxes and combo boxes.
class ListControl : public Control {
 public:
  using Control::Control;
  int ListCount() const { return static_cast<int>(items_.size()); }
  const std::string& List(int i) const;  // "Invalid property array index" outside the list
  void SetList(int i, const std::string& v);
  const std::vector<std::string>& Items() const { return items_; }
  // Sorted lists insert in order, ignoring case; index -1 appends.
  void AddItem(const std::string& item, int index = -1);
  void RemoveItem(int index);
  virtual void Clear();
  int ListIndex() const { return listIndex_; }
  // A change raises Click, also from code; -1 selects nothing.
  virtual void SetListIndex(int v);
  bool Sorted() const { return sorted_; }
  void SetSorted(bool v) { sorted_ = v; }
  long ItemData(int i) const;
  void SetItemData(int i, long v);
  // Position of an item, -1 when absent (exact text).
  int Find(const std::string& item) const;

 protected:
  std::vector<std::string> items_;
  std::vector<long> itemData_;
  int listIndex_ = -1;
  bool sorted_ = false;
};

class ListBox : public ListControl {
 public:
  ListBox(Form* form, std::string name, Rect geometry, int index = -1);
  std::string Text() const override;  // the selected item
  void SetText(const std::string& v) override;
};

enum ComboStyle : int { vbComboDropdown = 0, vbComboSimple = 1, vbComboDropdownList = 2 };

class ComboBox : public ListControl {
 public:
  ComboBox(Form* form, std::string name, Rect geometry, int style = vbComboDropdown, int index = -1);
  int Style() const { return style_; }
  void SetStyle(int v) { style_ = v; Notify(Prop::Style); }
  // The edit text; a drop-down list only takes a text that is one of its items (it selects it).
  void SetText(const std::string& v) override;
  void SetListIndex(int v) override;
  void Clear() override;
  void TypeCharacter(int keyAscii);

 private:
  int style_;
};

class Frame : public Control {
 public:
  Frame(Form* form, std::string name, Rect geometry, const std::string& caption = "", int index = -1);
};

// A straight line drawn on the form (design-time decoration).
class LineShape : public Control {
 public:
  LineShape(Form* form, std::string name, int x1, int y1, int x2, int y2, int index = -1);
  int X1() const { return Left(); }
  int Y1() const { return Top(); }
  int X2() const { return Left() + Width(); }
  int Y2() const { return Top() + Height(); }
};

// Drive list: the mapped drives, "c: [<root>]" style entries; Drive() is the selected entry.
class DriveListBox : public Control {
 public:
  DriveListBox(Form* form, std::string name, Rect geometry, int index = -1);
  const std::string& Drive() const { return drive_; }
  // Takes the drive letter of the text ("D:", "d:\x"); a letter that is not a drive raises
  // "Device unavailable". A change raises Change.
  void SetDrive(const std::string& v);
  char Letter() const;
  std::vector<std::string> List() const;
  void Refresh();

 private:
  std::string drive_;
};

// Folder list: the chain of folders down to Path and the folders inside it. Entries -n..-1 are the
// chain (-1 = Path itself), 0..ListCount-1 the subfolders; ListIndex is the highlighted entry.
class DirListBox : public Control {
 public:
  DirListBox(Form* form, std::string name, Rect geometry, int index = -1);
  const std::string& Path() const { return path_; }
  // A drive alone ("D:") is that drive's current folder. "Path not found" or "Device
  // unavailable" when it does not exist. A change raises Change.
  void SetPath(const std::string& v);
  int ListCount() const { return static_cast<int>(subfolders_.size()); }
  std::string List(int i) const;  // full path of an entry
  int ListIndex() const { return listIndex_; }
  void SetListIndex(int v);  // highlights only
  void Refresh();
  std::function<void()> OnPathChange;

 private:
  std::vector<std::string> Chain() const;
  std::string path_;
  std::vector<std::string> subfolders_;
  int listIndex_ = -1;
};

// File list: the files of Path that match Pattern ("*.MED;*.PDD").
class FileListBox : public Control {
 public:
  FileListBox(Form* form, std::string name, Rect geometry, int index = -1);
  const std::string& Path() const { return path_; }
  void SetPath(const std::string& v);  // "Path not found" when it does not exist
  const std::string& Pattern() const { return pattern_; }
  void SetPattern(const std::string& v);
  int ListCount() const { return static_cast<int>(files_.size()); }
  const std::string& List(int i) const;
  const std::vector<std::string>& Items() const { return files_; }
  int ListIndex() const { return listIndex_; }
  void SetListIndex(int v);  // a change raises Click
  // The selected file's name, empty when none is selected.
  std::string FileName() const;
  void Refresh();
  std::function<void()> OnPathChange, OnPatternChange;

 private:
  std::string path_;
  std::string pattern_ = "*.*";
  std::vector<std::string> files_;
  int listIndex_ = -1;
};

class Timer : public Control {
 public:
  Timer(Form* form, std::string name, int interval = 0, bool enabled = false, int index = -1);
  ~Timer() override;
  // Ticks run every Interval milliseconds while the timer is enabled and its form loaded.
  void SetEnabled(bool v) override;
  int Interval() const { return interval_; }
  void SetInterval(int ms);
  std::function<void()> OnTimer;

  // Clock side: the tick fell due; DoEvents delivers it (several due ticks make one).
  void Due();
  void Deliver();
  void Restart();
  void Stop();

 private:
  int interval_;
  std::uint64_t task_ = 0;
  void* clock_ = nullptr;
  bool running_ = false;  // no tick while the handler itself runs
};

class Menu : public Control {
 public:
  // caption "-" makes a separator; shortcut like "Ctrl+S" or "F1".
  Menu(Form* form, std::string name, const std::string& caption, Menu* parent = nullptr,
       const std::string& shortcut = "", int index = -1);
  Menu* ParentMenu() const { return parent_; }
  const std::vector<Menu*>& Items() const { return items_; }
  bool IsSeparator() const { return Caption() == "-"; }
  const std::string& Shortcut() const { return shortcut_; }
  bool Checked() const { return checked_; }
  void SetChecked(bool v);
  // Enabled and visible along the whole chain of parents.
  bool Reachable() const;

 private:
  Menu* parent_;
  std::vector<Menu*> items_;
  std::string shortcut_;
  bool checked_ = false;
};

// One drawing operation of a picture box, in user coordinates and in twips inside the box.
struct DrawOp {
  enum Type { Line, Cls, Point } type = Line;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;   // user scale
  double tx1 = 0, ty1 = 0, tx2 = 0, ty2 = 0;  // twips from the box's top-left corner
  long color = 0;
  int width = 1;
};

class PictureBox : public Control {
 public:
  PictureBox(Form* form, std::string name, Rect geometry, int index = -1);
  // User scale: (x1, y1) is the top-left corner, (x2, y2) the bottom-right.
  void Scale(double x1, double y1, double x2, double y2);
  void ScaleTwips();  // back to twips from the top-left corner
  double ScaleLeft() const { return scaleLeft_; }
  double ScaleTop() const { return scaleTop_; }
  double ScaleWidth() const { return scaleWidth_; }
  double ScaleHeight() const { return scaleHeight_; }
  // Line (x1, y1)-(x2, y2), colour; color < 0 draws in ForeColor. The end becomes the current point.
  void Line(double x1, double y1, double x2, double y2, long color = -1);
  // Line -(x, y): from the current point.
  void LineTo(double x, double y, long color = -1);
  void PSet(double x, double y, long color = -1);
  void Cls();
  double CurrentX() const { return currentX_; }
  double CurrentY() const { return currentY_; }
  void SetCurrentX(double v) { currentX_ = v; }
  void SetCurrentY(double v) { currentY_ = v; }
  int DrawWidth() const { return drawWidth_; }
  void SetDrawWidth(int v);
  bool AutoRedraw() const { return autoRedraw_; }
  void SetAutoRedraw(bool v) { autoRedraw_ = v; }
  // Everything drawn since the last Cls, in order.
  const std::vector<DrawOp>& Drawing() const { return ops_; }
  std::pair<double, double> ToTwips(double x, double y) const;

 private:
  void Add(DrawOp op);
  double scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_, scaleHeight_;
  double currentX_ = 0, currentY_ = 0;
  int drawWidth_ = 1;
  bool autoRedraw_ = false;
  std::vector<DrawOp> ops_;
};

struct ColorRange {
  int start = 0;
  int length = 0;
  long color = 0;
};

class RichTextBox : public Control {
 public:
  RichTextBox(Form* form, std::string name, Rect geometry, int index = -1);
  void SetText(const std::string& v) override;  // clears the colours
  int SelStart() const { return selStart_; }
  void SetSelStart(int v);
  int SelLength() const { return selLength_; }
  void SetSelLength(int v);
  void SetSelText(const std::string& v);
  // Colours the selected characters.
  void SetSelColor(long color);
  long SelColor() const;
  // Colour ranges in the order they were set; later ranges win where they overlap.
  const std::vector<ColorRange>& Colors() const { return colors_; }
  // Colour of one character (ForeColor where no range covers it).
  long ColorAt(int position) const;
  bool Locked() const { return locked_; }
  void SetLocked(bool v) { locked_ = v; Notify(Prop::Locked); }

 private:
  int selStart_ = 0, selLength_ = 0;
  std::vector<ColorRange> colors_;
  bool locked_ = false;
};

class FlexGrid : public Control {
 public:
  FlexGrid(Form* form, std::string name, Rect geometry, int index = -1);
  int Rows() const { return rows_; }
  void SetRows(int v);
  int Cols() const { return cols_; }
  void SetCols(int v);
  int FixedRows() const { return fixedRows_; }
  void SetFixedRows(int v) { fixedRows_ = v; Notify(Prop::Cells); }
  int FixedCols() const { return fixedCols_; }
  void SetFixedCols(int v) { fixedCols_ = v; Notify(Prop::Cells); }
  int Row() const { return row_; }
  int Col() const { return col_; }
  // Moving the current cell raises LeaveCell before and EnterCell and RowColChange after.
  void SetRow(int v);
  void SetCol(int v);
  // Both at once, with one LeaveCell/EnterCell pair (a click on a cell).
  void MoveTo(int row, int col);
  const std::string& TextMatrix(int row, int col) const;
  void SetTextMatrix(int row, int col, const std::string& v);
  std::string Text() const override;  // current cell
  void SetText(const std::string& v) override;
  int ColWidth(int col) const;
  void SetColWidth(int col, int twips);
  int RowHeight(int row) const;
  void SetRowHeight(int row, int twips);
  int ColAlignment(int col) const;
  void SetColAlignment(int col, int v);
  int CellAlignment(int row, int col) const;
  void SetCellAlignment(int row, int col, int v);
  // Position and size of the current cell in twips inside the grid.
  int CellLeft() const;
  int CellTop() const;
  int CellWidth() const { return ColWidth(col_); }
  int CellHeight() const { return RowHeight(row_); }
  void Clear();  // empties every cell
  bool AllowUserResizing() const { return allowResizing_; }
  void SetAllowUserResizing(bool v) { allowResizing_ = v; }
  std::function<void()> OnEnterCell, OnLeaveCell, OnRowColChange;

 private:
  void Resize();
  int rows_ = 2, cols_ = 2, fixedRows_ = 1, fixedCols_ = 1, row_ = 1, col_ = 1;
  std::vector<std::vector<std::string>> cells_;
  std::vector<int> colWidths_, rowHeights_, colAlign_;
  std::map<std::pair<int, int>, int> cellAlign_;
  bool allowResizing_ = false;
};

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

// Elements of a control array, addressed by index. Events bound on the array reach every element,
// including those loaded later, with the element's index.
template <class T>
class ControlArray {
 public:
  using Factory = std::function<std::unique_ptr<T>(int index)>;
  ControlArray(Form* form, std::string name) : form_(form), name_(std::move(name)) {}

  // Design-time element; the first one is also the model of the elements loaded at run time.
  template <class... Args>
  T& Add(int index, Args... args) {
    if (!factory_) {
      factory_ = [form = form_, name = name_, args...](int i) { return std::make_unique<T>(form, name, args..., i); };
    }
    auto element = std::make_unique<T>(form_, name_, args..., index);
    T& ref = *element;
    Bind(ref);
    elements_[index] = std::move(element);
    return ref;
  }
  // Load at run time: a new element with the lowest element's settings, hidden.
  T& Load(int index);
  void Unload(int index);

  T& operator[](int index) {
    auto it = elements_.find(index);
    if (it == elements_.end())
      throw VbError(kErrNoArrayElement, "Control array element '" + std::to_string(index) + "' doesn't exist");
    return *it->second;
  }
  const T& operator[](int index) const { return const_cast<ControlArray*>(this)->operator[](index); }
  bool Exists(int index) const { return elements_.count(index) != 0; }
  int LBound() const { return elements_.empty() ? 0 : elements_.begin()->first; }
  int UBound() const { return elements_.empty() ? -1 : elements_.rbegin()->first; }
  int Count() const { return static_cast<int>(elements_.size()); }
  std::vector<int> Indexes() const {
    std::vector<int> v;
    for (const auto& [i, e] : elements_) v.push_back(i);
    return v;
  }

  void OnClick(std::function<void(int)> f) { click_ = std::move(f); Rebind(); }
  void OnDblClick(std::function<void(int)> f) { dblClick_ = std::move(f); Rebind(); }
  void OnChange(std::function<void(int)> f) { change_ = std::move(f); Rebind(); }
  void OnGotFocus(std::function<void(int)> f) { gotFocus_ = std::move(f); Rebind(); }
  void OnLostFocus(std::function<void(int)> f) { lostFocus_ = std::move(f); Rebind(); }
  void OnKeyPress(std::function<void(int, int&)> f) { keyPress_ = std::move(f); Rebind(); }
  void OnKeyDown(std::function<void(int, int&, int)> f) { keyDown_ = std::move(f); Rebind(); }

 private:
  void Bind(T& e) {
    int i = e.Index();
    if (click_) e.OnClick = [f = click_, i] { f(i); };
    if (dblClick_) e.OnDblClick = [f = dblClick_, i] { f(i); };
    if (change_) e.OnChange = [f = change_, i] { f(i); };
    if (gotFocus_) e.OnGotFocus = [f = gotFocus_, i] { f(i); };
    if (lostFocus_) e.OnLostFocus = [f = lostFocus_, i] { f(i); };
    if (keyPress_) e.OnKeyPress = [f = keyPress_, i](int& k) { f(i, k); };
    if (keyDown_) e.OnKeyDown = [f = keyDown_, i](int& k, int s) { f(i, k, s); };
  }
  void Rebind() {
    for (auto& [i, e] : elements_) Bind(*e);
  }
  Form* form_;
  std::string name_;
  Factory factory_;
  std::map<int, std::unique_ptr<T>> elements_;
  std::function<void(int)> click_, dblClick_, change_, gotFocus_, lostFocus_;
  std::function<void(int, int&)> keyPress_;
  std::function<void(int, int&, int)> keyDown_;
};

// ---------------------------------------------------------------------------------------------
// Forms.

enum FormBorderStyle : int { vbBSNone = 0, vbFixedSingle = 1, vbSizable = 2, vbFixedDialog = 3 };
enum StartUpPosition : int { vbStartUpManual = 0, vbStartUpOwner = 1, vbStartUpScreen = 2, vbStartUpWindowsDefault = 3 };

class Form {
 public:
  explicit Form(std::string name, const std::string& caption = "", Rect geometry = {});
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  virtual ~Form();

  const std::string& Name() const { return name_; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& v);
  int Left() const { return geometry_.left; }
  int Top() const { return geometry_.top; }
  int Width() const { return geometry_.width; }
  int Height() const { return geometry_.height; }
  const Rect& Geometry() const { return geometry_; }
  void Move(int left, int top, int width = -1, int height = -1);
  void SetHeight(int v) { Move(Left(), Top(), Width(), v); }
  void SetWidth(int v) { Move(Left(), Top(), v, Height()); }

  int BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(int v) { borderStyle_ = v; }
  bool MaxButton() const { return maxButton_; }
  void SetMaxButton(bool v) { maxButton_ = v; }
  bool MinButton() const { return minButton_; }
  void SetMinButton(bool v) { minButton_ = v; }
  bool ControlBox() const { return controlBox_; }
  void SetControlBox(bool v) { controlBox_ = v; }
  int StartUpPosition() const { return startUpPosition_; }
  void SetStartUpPosition(int v) { startUpPosition_ = v; }
  bool ShowInTaskbar() const { return showInTaskbar_; }
  void SetShowInTaskbar(bool v) { showInTaskbar_ = v; }
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool v) { keyPreview_ = v; }
  long BackColor() const { return backColor_; }
  void SetBackColor(long v);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);

  bool IsLoaded() const { return loaded_; }
  bool Visible() const { return visible_; }
  bool IsModal() const { return modal_; }
  Form* Owner() const { return owner_; }

  // Loads the form (Form_Load runs once); nothing when it is loaded.
  void Load();
  // Shows the form; a modal show returns when the form has been hidden or unloaded.
  void Show(int modal = vbModeless, Form* owner = nullptr);
  void Hide();

  // Controls in creation order (menus included).
  const std::vector<Control*>& Controls() const { return controls_; }
  Control* FindControl(const std::string& name, int index = -1) const;
  std::vector<Menu*> MenuBar() const;
  Control* ActiveControl() const { return active_; }
  CommandButton* DefaultButton() const { return default_; }
  CommandButton* CancelButton() const { return cancel_; }

  // PopupMenu: shows a menu of this form at a position (in twips) through the host.
  void PopupMenu(Menu& menu, float x = 0, float y = 0);

  // Handlers of the form's own events.
  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  virtual void Form_QueryUnload(int& /*cancel*/, int /*unloadMode*/) {}
  virtual void Form_Unload(int& /*cancel*/) {}
  virtual void Form_KeyPress(int& /*keyAscii*/) {}
  virtual void Form_KeyDown(int& /*keyCode*/, int /*shift*/) {}
  virtual void Form_Resize() {}

  void NotifyForm(Prop what);

 private:
  friend class Control;
  friend class CommandButton;
  friend class Operator;
  friend bool Unload(Form& form, int mode);
  friend void MoveFocus(Form& form, Control* target);
  void Register(Control* control);
  void Unregister(Control* control);

  std::string name_;
  std::string caption_;
  Rect geometry_;
  int borderStyle_ = vbSizable;
  bool maxButton_ = true, minButton_ = true, controlBox_ = true;
  int startUpPosition_ = vbStartUpWindowsDefault;
  bool showInTaskbar_ = true;
  bool keyPreview_ = false;
  long backColor_ = vbButtonFace;
  bool enabled_ = true;
  bool loaded_ = false;
  bool visible_ = false;
  bool modal_ = false;
  Form* owner_ = nullptr;
  std::vector<Control*> controls_;
  Control* active_ = nullptr;
  Control* pendingFocus_ = nullptr;
  CommandButton* default_ = nullptr;
  CommandButton* cancel_ = nullptr;
  unsigned focusSerial_ = 0;
};

// Unload: QueryUnload and Unload run (either may cancel), then the form's timers stop, it
// disappears and its default instance is forgotten, so the next use creates it afresh. Answers
// false when a handler cancelled.
bool Unload(Form& form, int mode = vbFormCode);
// Moves the focus: LostFocus of the old control, GotFocus of the new one. A LostFocus that moves
// the focus elsewhere wins: the new control then gets nothing.
void MoveFocus(Form& form, Control* target);

// Counts message boxes and modal windows shown; an operator click whose focus move showed one is
// lost, as on the desktop.
unsigned Interruptions();
void CountInterruption();

// Loaded forms, oldest first, and the modal ones, innermost last.
std::vector<Form*> LoadedForms();
const std::vector<Form*>& ModalStack();

// Default instances: The<frmX>() creates and loads the window on first use, as the runtime did
// when a window was named in code; after Unload the next use starts a fresh one.
namespace detail {
Form* FindInstance(std::type_index type);
void AdoptInstance(std::type_index type, std::unique_ptr<Form> form);
}  // namespace detail

template <class T>
T& The() {
  Form* f = detail::FindInstance(typeid(T));
  if (f == nullptr) {
    auto created = std::make_unique<T>();
    f = created.get();
    detail::AdoptInstance(typeid(T), std::move(created));
  }
  f->Load();
  return static_cast<T&>(*f);
}
// The loaded default instance, or nullptr.
template <class T>
T* Existing() {
  return static_cast<T*>(detail::FindInstance(typeid(T)));
}
template <class T>
bool IsLoaded() {
  return Existing<T>() != nullptr;
}
template <class T>
void UnloadForm() {
  if (T* f = Existing<T>()) Unload(*f);
}

// Frees the objects of unloaded forms when no event handler is running (a handler may still be
// running on a form it has just unloaded); a form whose modal loop has not returned yet is freed
// at a later call.
void CollectUnloadedForms();
// Test teardown: forgets every form without running its events.
void ResetForms();

// Holds the event depth while a handler runs.
class EventScope {
 public:
  EventScope();
  ~EventScope();
  static int Depth();
};

// An event that the loop delivers: an operator's action (Operator, the renderer) or a timer tick.
// A run-time error that escapes the first handler such an event runs would end the program; it
// is shown instead in a box with the error's description, a line break and the handler's name
// ("frmProcesado.cmdAceptar_Click"), titled with the program's title, and the program goes on.
// The handlers that handler calls in turn (a property change firing Click, a window's Load)
// pass their errors up to it, so that it can trap them itself; a cancelled file dialog that
// escapes is passed over silently. Other exceptions are faults of the program and travel on.
class EventFromLoop {
 public:
  EventFromLoop();
  ~EventFromLoop();
  EventFromLoop(const EventFromLoop&) = delete;
  EventFromLoop& operator=(const EventFromLoop&) = delete;

 private:
  bool outer_;
};
// Runs one event handler of a control ("Click") or of a form ("Form_Unload") by those rules.
void RunHandler(const Control& control, const char* event, const std::function<void()>& body);
void RunHandler(const Form& form, const char* event, const std::function<void()>& body);
void RunHandler(const std::string& procedure, const std::function<void()>& body);

void NotifyControlAdded(Control& control);
void NotifyControlRemoved(Control& control);

// ---- ControlArray::Load / Unload ----
template <class T>
T& ControlArray<T>::Load(int index) {
  if (elements_.count(index) != 0)
    throw VbError(kErrArrayElementExists, "Object already loaded");
  if (elements_.empty()) throw VbError(kErrNoArrayElement, "Control array element doesn't exist");
  const T& model = *elements_.begin()->second;
  auto element = factory_(index);
  element->Move(model.Left(), model.Top(), model.Width(), model.Height());
  element->SetCaption(model.Caption());
  element->SetFont(model.Font());
  element->SetForeColor(model.ForeColor());
  element->SetBackColor(model.BackColor());
  element->SetAlignment(model.Alignment());
  element->SetContainer(model.Container());
  element->SetVisible(false);
  T& ref = *element;
  Bind(ref);
  elements_[index] = std::move(element);
  NotifyControlAdded(ref);
  return ref;
}

template <class T>
void ControlArray<T>::Unload(int index) {
  auto it = elements_.find(index);
  if (it == elements_.end()) throw VbError(kErrNoArrayElement, "Control array element doesn't exist");
  NotifyControlRemoved(*it->second);
  elements_.erase(it);
}

}  // namespace corvane::forms

#pragma once
// What the operator does to a window: click, type, pick from lists, choose menu items, close.
// Each action follows the desktop's rules: the focus moves first (LostFocus, GotFocus), a click
// whose focus move was taken back or interrupted by a box is lost, Enter clicks the default button
// and Esc the cancel button without moving the focus, menu shortcuts come before the controls.
// The headless host's scripts and the Qt renderer both act through these.
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/forms/forms.h"

namespace corvane::forms {

// The operator tried something the window does not allow (a disabled or hidden control, a window
// behind a modal one): a fault of the test script, never of the program.
class OperatorError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The name a menu shows for a key with its shift state ("Ctrl+S", "F1", "Del").
std::string ShortcutName(int keyCode, int shift);
// The menu item of the form whose shortcut has that name, or nullptr.
Menu* FindShortcut(Form& form, const std::string& name);

class Operator {
 public:
  // Mouse click: buttons click, check boxes toggle, option buttons select, menus run. A click into
  // a text box enters it as EnterText says; without a position it falls after the text.
  static void Click(Control& control);
  // Double click (file lists, folder lists open the highlighted folder, grids).
  static void DoubleClick(Control& control);
  // Moves the focus to a control (a click into it or tabbing to it).
  static void Focus(Control& control);
  // What a mouse click into a text box that does not have the focus came to.
  enum class Entry { Lost, Caret, Selection };
  // Moves the focus for a mouse click into a text box (LostFocus, GotFocus). The selection that
  // the box's GotFocus made stays, as entry by Tab leaves it: a number box selects its whole text,
  // so that what is typed replaces it (Selection). A box whose GotFocus selected nothing takes the
  // caret where the click fell (Caret); a click whose focus move was taken back or interrupted by
  // a box is lost.
  static Entry EnterText(TextBox& box);
  // A mouse click into a text box: EnterText when the box does not have the focus; in the box that
  // has it, the first click since it took the focus keeps the selection its GotFocus made (the
  // number box its window opened on, or one entered by Tab), and any other click puts the caret
  // where it falls (Caret).
  static Entry ClickInto(TextBox& box);
  // Types characters on the control that has the focus: "\r" is Enter, "\x1b" Esc, "\b"
  // Backspace, "\t" Tab. A control disabled or hidden while it had the focus keeps it but takes no
  // key: Enter and Esc reach the window's default and cancel buttons, Tab the control after it.
  static void Type(Form& form, std::string_view keys);
  // Focus, then type.
  static void Type(Control& control, std::string_view keys);
  // A key that is not a character (arrows, F1, Delete, Shift+Tab), with the shift state; menu
  // shortcuts first, then Alt with a button's underlined letter. Arrows move a text box's caret
  // and a grid's current cell; Shift+Tab moves the focus back along the order Tab follows.
  static void KeyDown(Form& form, int keyCode, int shift = 0);
  // "Ctrl+S", "F1".
  static void Shortcut(Form& form, const std::string& shortcut);
  // Runs a menu item (it and its parents must be enabled; hidden parents only for pop-ups).
  static void ChooseMenu(Menu& item);
  // Picks an entry of a list, combo, file list or folder list (highlight only).
  static void Select(Control& list, int index);
  static void Select(Control& list, const std::string& item);
  // Replaces the whole text of a text box or editable combo as a paste would.
  static void SetText(Control& control, const std::string& text);
  // Picks a drive in a drive list ("d:").
  static void SelectDrive(DriveListBox& drives, const std::string& drive);
  // Opens a folder in a folder list: an entry index, or a subfolder name or full path.
  static void OpenFolder(DirListBox& folders, int index);
  static void OpenFolder(DirListBox& folders, const std::string& folder);
  static void MouseUp(Control& control, int button, int shift = 0, float x = 0, float y = 0);
  // Clicks a cell of a grid.
  static void ClickCell(FlexGrid& grid, int row, int col);
  // The window's close box: unloads it (Cancel buttons do not run).
  static void CloseBox(Form& form);

 private:
  // Tab: the focus to the next usable control in the window's order (TabIndex, then creation),
  // from the last back to the first; backwards for Shift+Tab.
  static void Tab(Form& form, bool backwards);
  static void Reach(Control& control);
  static void ReachForm(Form& form);
  // Moves the focus for a mouse action; false when the action is lost.
  static bool FocusFor(Control& control);
  static void Press(Control& control);  // the click itself, focus already there
};

}  // namespace corvane::forms

/*
 * Acts on the forms as an operator at the screen would: each action checks that its window and
 * control can be reached (loaded, shown, enabled, not behind a modal window), moves the focus as a
 * click does, and drops the action when the focus did not arrive or its move showed a box or modal
 * window. Only then are the desktop's events raised, inside an EventFromLoop. Keys go one at a
 * time through Tab, the default and cancel buttons and Space on buttons, then to the preview and
 * focused control's KeyDown and KeyPress, and into text and combo boxes. What an operator cannot
 * do raises OperatorError.
 */
#include "platform/forms/operator.h"

#include <algorithm>
#include <cctype>

#include "platform/text/vbtext.h"

namespace corvane::forms {
namespace {

std::string Describe(const Control& c) { return c.Parent().Name() + "." + c.FullName(); }

}  // namespace

// Spells a key as menu shortcuts are written, modifiers in the order Ctrl, Shift, Alt: 'S' with
// Ctrl and Shift gives "Ctrl+Shift+S", F1's code plus 4 gives "F5". FindShortcut ignores case but
// not order, so a menu must spell its modifiers this way to be found.
std::string ShortcutName(int keyCode, int shift) {
  std::string name;
  if (shift & vbCtrlMask) name += "Ctrl+";
  if (shift & vbShiftMask) name += "Shift+";
  if (shift & vbAltMask) name += "Alt+";
  if (keyCode >= vbKeyF1 && keyCode < vbKeyF1 + 12) return name + "F" + std::to_string(keyCode - vbKeyF1 + 1);
  if (keyCode == vbKeyDelete) return name + "Del";
  return name + std::string(1, static_cast<char>(std::toupper(keyCode)));
}

Menu* FindShortcut(Form& form, const std::string& name) {
  // The first menu in control order whose shortcut matches wins.
  for (Control* c : form.Controls()) {
    if (c->kind() != Kind::Menu) continue;
    auto* m = static_cast<Menu*>(c);
    if (!m->Shortcut().empty() && text::EqualsNoCase(m->Shortcut(), name)) return m;
  }
  return nullptr;
}

void Operator::ReachForm(Form& form) {
  if (!form.IsLoaded() || !form.Visible())
    throw OperatorError("window " + form.Name() + " is not on the screen");
  if (!form.Enabled()) throw OperatorError("window " + form.Name() + " is disabled");
  // Any form is reachable while no modal window is up; with one up, only the topmost.
  const auto& modal = ModalStack();
  if (!modal.empty() && modal.back() != &form)
    throw OperatorError("window " + form.Name() + " is behind the modal window " + modal.back()->Name());
}

void Operator::Reach(Control& control) {
  ReachForm(control.Parent());
  // A menu item is checked along its parents (Reachable) instead of by Usable, so items of a
  // hidden pop-up menu still count.
  if (control.kind() == Kind::Menu) {
    if (!static_cast<Menu&>(control).Reachable()) throw OperatorError("menu item " + Describe(control) + " is disabled or hidden");
    return;
  }
  if (!control.Usable()) throw OperatorError(Describe(control) + " is disabled or hidden");
}

bool Operator::FocusFor(Control& control) {
  // A control that takes no focus, or has it, needs no move.
  if (!control.Focusable() || control.HasFocus()) return true;
  unsigned before = Interruptions();
  MoveFocus(control.Parent(), &control);
  // The action goes on only if the focus landed and the move showed no box or modal window (the
  // Interruptions count did not grow); otherwise the click is lost.
  return control.HasFocus() && Interruptions() == before;
}

void Operator::Press(Control& control) {
  switch (control.kind()) {
    case Kind::CheckBox: {
      auto& chk = static_cast<CheckBox&>(control);
      // Any value but Checked, grayed included, becomes Checked.
      chk.SetValue(chk.Value() == vbChecked ? vbUnchecked : vbChecked);
      break;
    }
    case Kind::OptionButton: {
      auto& opt = static_cast<OptionButton&>(control);
      // A button already selected only raises Click again.
      if (opt.Value()) opt.FireClick();
      else opt.SetValue(true);
      break;
    }
    case Kind::Menu:
      control.FireClick();
      break;
    default:
      control.FireClick();
  }
}

void Operator::Click(Control& control) {
  EventFromLoop action;
  // Menu items take no focus; ChooseMenu does their reach checks.
  if (control.kind() == Kind::Menu) {
    ChooseMenu(static_cast<Menu&>(control));
    return;
  }
  Reach(control);
  if (control.kind() == Kind::TextBox) {
    auto& box = static_cast<TextBox&>(control);
    const Entry entry = ClickInto(box);
    if (entry == Entry::Lost) return;
    // The caret goes to the end unless the entry's GotFocus made a selection, which the click
    // keeps; a lost entry raises no Click.
    if (entry == Entry::Caret) box.SetSelStart(static_cast<int>(box.Text().size()));
  } else if (!FocusFor(control)) {
    return;
  }
  Press(control);
}

Operator::Entry Operator::EnterText(TextBox& box) {
  EventFromLoop action;
  Reach(box);
  if (!FocusFor(box)) return Entry::Lost;
  // The selection the GotFocus made is this click's.
  return box.TakeEntrySelection() ? Entry::Selection : Entry::Caret;
}

Operator::Entry Operator::ClickInto(TextBox& box) {
  EventFromLoop action;
  Reach(box);
  // A focused box is not entered again, but a selection left by its GotFocus still counts for this
  // click.
  if (!box.HasFocus()) return EnterText(box);
  return box.TakeEntrySelection() ? Entry::Selection : Entry::Caret;
}

void Operator::DoubleClick(Control& control) {
  EventFromLoop action;
  Reach(control);
  if (!FocusFor(control)) return;
  // A double click on a folder list opens the highlighted entry, raising no Click or DblClick;
  // with -1 that is Path itself, which SetPath leaves alone.
  if (control.kind() == Kind::DirListBox) {
    auto& dir = static_cast<DirListBox&>(control);
    dir.SetPath(dir.List(dir.ListIndex()));
    return;
  }
  control.FireDblClick();
}

void Operator::Focus(Control& control) {
  EventFromLoop action;
  Reach(control);
  // Unlike a click, focusing a control that takes no focus is an error, and a box shown on the way
  // does not stop it.
  if (!control.Focusable()) throw OperatorError(Describe(control) + " cannot take the focus");
  MoveFocus(control.Parent(), &control);
}

void Operator::Type(Control& control, std::string_view keys) {
  EventFromLoop action;
  Focus(control);
  // Keys go only where the focus arrived; each then goes to whichever control is active.
  if (control.HasFocus()) Type(control.Parent(), keys);
}

void Operator::Type(Form& form, std::string_view keys) {
  EventFromLoop action;
  ReachForm(form);
  for (char ch : keys) {
    int key = static_cast<unsigned char>(ch);
    // Read afresh per key, as a handler may have moved the focus.
    Control* focus = form.ActiveControl();
    // A control disabled or hidden while it had the focus holds it still (as on the desktop, where
    // nothing else takes it), but no key reaches it.
    Control* c = focus != nullptr && focus->Usable() ? focus : nullptr;
    if (key == vbKeyTab) {
      Tab(form, false);
      continue;
    }
    // Enter clicks a focused command button, else the default button; with neither usable it goes
    // on as an ordinary key 13. Escape does likewise with the cancel button.
    if (key == vbKeyReturn) {
      if (c != nullptr && c->kind() == Kind::CommandButton) {
        c->FireClick();
        continue;
      }
      CommandButton* def = form.DefaultButton();
      if (def != nullptr && def->Usable()) {
        def->FireClick();
        continue;
      }
    }
    if (key == vbKeyEscape) {
      CommandButton* cancel = form.CancelButton();
      if (cancel != nullptr && cancel->Usable()) {
        cancel->FireClick();
        continue;
      }
    }
    // Space presses a focused button without KeyDown or KeyPress.
    if (key == vbKeySpace && c != nullptr &&
        (c->kind() == Kind::CommandButton || c->kind() == Kind::CheckBox || c->kind() == Kind::OptionButton)) {
      Press(*c);
      continue;
    }
    // KeyDown with the key's code (letters upper case), then KeyPress with the character.
    int code = std::isalpha(key) ? std::toupper(key) : key;
    // The form's preview runs before the control, and typed keys report no Shift state: "a" gives
    // KeyDown 65 with shift 0, then KeyPress 97.
    if (form.KeyPreview()) RunHandler(form, "Form_KeyDown", [&] { form.Form_KeyDown(code, 0); });
    if (c != nullptr && c->OnKeyDown) {
      // Copied so the handler survives replacing the control's OnKeyDown while it runs.
      auto handler = c->OnKeyDown;
      RunHandler(*c, "KeyDown", [&] { handler(code, 0); });
    }
    int ascii = key;
    if (form.KeyPreview()) RunHandler(form, "Form_KeyPress", [&] { form.Form_KeyPress(ascii); });
    // The key is tested for 0 after the form's KeyPress and again after the control's; a zero key
    // goes no further, nor does any key without a usable focused control.
    if (ascii == 0 || c == nullptr) continue;
    if (c->OnKeyPress) {
      auto handler = c->OnKeyPress;
      RunHandler(*c, "KeyPress", [&] { handler(ascii); });
    }
    if (ascii == 0) continue;
    if (c->kind() == Kind::TextBox) static_cast<TextBox*>(c)->TypeCharacter(ascii);
    else if (c->kind() == Kind::ComboBox) static_cast<ComboBox*>(c)->TypeCharacter(ascii);
  }
}

void Operator::Tab(Form& form, bool backwards) {
  Control* focus = form.ActiveControl();
  // The current focus joins even when disabled or hidden, only to mark where to move on from.
  std::vector<Control*> order;
  for (Control* k : form.Controls())
    if (k->Focusable() && k->TabStop() && (k->Usable() || k == focus)) order.push_back(k);
  // Equal TabIndex values keep the form's control order; backwards walks the reversed order.
  std::stable_sort(order.begin(), order.end(), [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
  if (backwards) std::reverse(order.begin(), order.end());
  auto it = std::find(order.begin(), order.end(), focus);
  Control* next = nullptr;
  // The first usable control after the focus wins; past the end, or with the focus not in the
  // order, the search wraps: with A, B (disabled), C at TabIndex 0, 1, 2 and C focused, Tab goes
  // to A. With none usable the focus stays.
  if (it != order.end())
    for (auto k = it + 1; k != order.end() && next == nullptr; ++k)
      if ((*k)->Usable()) next = *k;
  for (auto k = order.begin(); k != order.end() && next == nullptr; ++k)
    if ((*k)->Usable()) next = *k;
  if (next != nullptr) MoveFocus(form, next);
}

void Operator::KeyDown(Form& form, int keyCode, int shift) {
  EventFromLoop action;
  ReachForm(form);
  // Shift+Tab walks the window's order backwards, as Tab walks it forwards.
  if (keyCode == vbKeyTab && shift == vbShiftMask) {
    Tab(form, true);
    return;
  }
  // A menu shortcut then takes the key; a matching item that is disabled or hidden swallows it
  // without a Click.
  if (Menu* m = FindShortcut(form, ShortcutName(keyCode, shift))) {
    if (m->Reachable()) m->FireClick();
    return;
  }
  // Alt with the underlined letter of a button's caption ("&OK") clicks it, as a mouse click does.
  if (shift == vbAltMask && std::isalnum(keyCode)) {
    // Alt alone with a letter or digit clicks the first usable button, check box or option button
    // whose upper-cased caption holds "&" and that letter, through Click with its reach and focus
    // checks.
    std::string mnemonic = "&" + std::string(1, static_cast<char>(std::toupper(keyCode)));
    for (Control* c : form.Controls()) {
      bool button = c->kind() == Kind::CommandButton || c->kind() == Kind::CheckBox || c->kind() == Kind::OptionButton;
      if (button && c->Usable() && text::InStr(1, text::UCase(c->Caption()), mnemonic) != 0) {
        Click(*c);
        return;
      }
    }
  }
  if (form.KeyPreview()) RunHandler(form, "Form_KeyDown", [&] { form.Form_KeyDown(keyCode, shift); });
  Control* c = form.ActiveControl();
  if (c == nullptr || !c->Usable()) return;
  if (c->OnKeyDown) {
    auto handler = c->OnKeyDown;
    RunHandler(*c, "KeyDown", [&] { handler(keyCode, shift); });
  }
  if (keyCode != 0 && c->kind() == Kind::FlexGrid) {
    // The arrows move the current cell among the cells that are not fixed.
    auto* grid = static_cast<FlexGrid*>(c);
    // Arrows stay inside the grid: Rows 5, FixedRows 1, Up at row 1 stays 1. The test before
    // MoveTo stops a grid without unfixed cells: Rows 1, FixedRows 1, Down gives row 0, inside the
    // fixed rows. Any key ends here for a grid.
    int row = grid->Row(), col = grid->Col();
    if (keyCode == vbKeyUp) row = std::max(row - 1, grid->FixedRows());
    else if (keyCode == vbKeyDown) row = std::min(row + 1, grid->Rows() - 1);
    else if (keyCode == vbKeyLeft) col = std::max(col - 1, grid->FixedCols());
    else if (keyCode == vbKeyRight) col = std::min(col + 1, grid->Cols() - 1);
    if (row >= grid->FixedRows() && col >= grid->FixedCols()) grid->MoveTo(row, col);
    return;
  }
  if (keyCode == 0 || c->kind() != Kind::TextBox) return;
  auto* box = static_cast<TextBox*>(c);
  // Left stops at the start; Delete with nothing selected removes the character after the caret,
  // and does nothing in a locked box.
  if (keyCode == vbKeyLeft && box->SelStart() > 0) box->SetSelStart(box->SelStart() - 1);
  else if (keyCode == vbKeyRight) box->SetSelStart(box->SelStart() + 1);
  else if (keyCode == vbKeyDelete && !box->Locked()) {
    if (box->SelLength() == 0) box->SetSelLength(1);
    box->SetSelText("");
  }
}

void Operator::Shortcut(Form& form, const std::string& shortcut) {
  EventFromLoop action;
  int shift = 0;
  std::string rest = shortcut;
  // Prefixes are read in any order and case: "ctrl+shift+f5" gives Ctrl|Shift and "f5", then F1's
  // code plus 4. A lone "F" is the letter F.
  for (;;) {
    if (text::UCase(text::Left(rest, 5)) == "CTRL+") shift |= vbCtrlMask, rest = rest.substr(5);
    else if (text::UCase(text::Left(rest, 6)) == "SHIFT+") shift |= vbShiftMask, rest = rest.substr(6);
    else if (text::UCase(text::Left(rest, 4)) == "ALT+") shift |= vbAltMask, rest = rest.substr(4);
    else break;
  }
  int code = 0;
  if (rest.size() > 1 && (rest[0] == 'F' || rest[0] == 'f')) code = vbKeyF1 + std::stoi(rest.substr(1)) - 1;
  else if (text::EqualsNoCase(rest, "Del")) code = vbKeyDelete;
  else if (text::EqualsNoCase(rest, "Tab")) code = vbKeyTab;
  else if (rest.size() == 1) code = std::toupper(static_cast<unsigned char>(rest[0]));
  else throw OperatorError("unknown shortcut " + shortcut);
  KeyDown(form, code, shift);
}

void Operator::ChooseMenu(Menu& item) {
  EventFromLoop action;
  Reach(item);
  if (item.IsSeparator()) throw OperatorError("menu item " + Describe(item) + " is a separator");
  // A hidden top menu is a pop-up, reached only through PopupMenu.
  Menu* top = &item;
  while (top->ParentMenu() != nullptr) top = top->ParentMenu();
  if (!top->Visible()) throw OperatorError("menu " + top->Name() + " is a pop-up menu: use PopupMenu");
  item.FireClick();
}

void Operator::Select(Control& list, int index) {
  EventFromLoop action;
  Reach(list);
  if (!FocusFor(list)) return;
  // List and file boxes check the index here; a folder list also takes negative entries, the chain
  // above Path, and checks its own range.
  switch (list.kind()) {
    case Kind::ListBox:
    case Kind::ComboBox: {
      auto& l = static_cast<ListControl&>(list);
      if (index < 0 || index >= l.ListCount()) throw OperatorError(Describe(list) + " has no entry " + std::to_string(index));
      l.SetListIndex(index);
      break;
    }
    case Kind::FileListBox: {
      auto& f = static_cast<FileListBox&>(list);
      if (index < 0 || index >= f.ListCount()) throw OperatorError(Describe(list) + " has no entry " + std::to_string(index));
      f.SetListIndex(index);
      break;
    }
    case Kind::DirListBox:
      static_cast<DirListBox&>(list).SetListIndex(index);
      break;
    default:
      throw OperatorError(Describe(list) + " is not a list");
  }
}

void Operator::Select(Control& list, const std::string& item) {
  EventFromLoop action;
  int index = -1;
  // List and combo items match exact text, files and folders ignoring case, a folder by full path
  // or by name inside Path. A control that is no list finds nothing and raises "does not list".
  if (list.kind() == Kind::ListBox || list.kind() == Kind::ComboBox) {
    auto& l = static_cast<ListControl&>(list);
    for (int i = 0; i < l.ListCount() && index < 0; ++i)
      if (l.List(i) == item) index = i;
  } else if (list.kind() == Kind::FileListBox) {
    auto& f = static_cast<FileListBox&>(list);
    for (int i = 0; i < f.ListCount() && index < 0; ++i)
      if (text::EqualsNoCase(f.List(i), item)) index = i;
  } else if (list.kind() == Kind::DirListBox) {
    auto& d = static_cast<DirListBox&>(list);
    for (int i = 0; i < d.ListCount() && index < 0; ++i)
      if (text::EqualsNoCase(d.List(i), item) || text::EqualsNoCase(d.List(i), d.Path() + "\\" + item)) index = i;
  }
  if (index < 0) throw OperatorError(Describe(list) + " does not list \"" + item + "\"");
  Select(list, index);
}

void Operator::SetText(Control& control, const std::string& text) {
  EventFromLoop action;
  Reach(control);
  if (!FocusFor(control)) return;
  // A locked box refuses typed text; otherwise the caret ends after it.
  if (control.kind() == Kind::TextBox) {
    auto& box = static_cast<TextBox&>(control);
    if (box.Locked()) throw OperatorError(Describe(control) + " is locked");
    box.SetText(text);
    box.SetSelStart(static_cast<int>(text.size()));
  } else if (control.kind() == Kind::ComboBox && static_cast<ComboBox&>(control).Style() != vbComboDropdownList) {
    control.SetText(text);
  } else if (control.kind() == Kind::RichTextBox) {
    control.SetText(text);
  } else {
    throw OperatorError(Describe(control) + " takes no typed text");
  }
}

void Operator::SelectDrive(DriveListBox& drives, const std::string& drive) {
  EventFromLoop action;
  Reach(drives);
  if (!FocusFor(drives)) return;
  // The first character, lower-cased, matches the entries: "D:\x" gives "d:"; an empty text gives
  // ":", which no drive lists.
  std::string want = text::LCase(drive.substr(0, 1)) + ":";
  auto list = drives.List();
  if (std::find(list.begin(), list.end(), want) == list.end())
    throw OperatorError(Describe(drives) + " does not list the drive " + drive);
  drives.SetDrive(want);
}

void Operator::OpenFolder(DirListBox& folders, int index) {
  EventFromLoop action;
  Select(folders, index);
  // Select returns quietly when the focus is lost, so the folder opens only if the list still has
  // it after Select and its Click.
  if (!folders.HasFocus()) return;
  folders.SetPath(folders.List(index));
}

void Operator::OpenFolder(DirListBox& folders, const std::string& folder) {
  EventFromLoop action;
  // Subfolders first, by full path, by name after Path and a backslash, or by name right after a
  // root Path ending in one ("C:\" and "DATA").
  for (int i = 0; i < folders.ListCount(); ++i) {
    if (text::EqualsNoCase(folders.List(i), folder) || text::EqualsNoCase(folders.List(i), folders.Path() + "\\" + folder) ||
        text::EqualsNoCase(folders.List(i), folders.Path() + folder)) {
      OpenFolder(folders, i);
      return;
    }
  }
  // Then the chain upward; List answers empty past the root, ending the walk. Chain entries match
  // only by full path.
  for (int i = -1; !folders.List(i).empty(); --i) {
    if (text::EqualsNoCase(folders.List(i), folder)) {
      OpenFolder(folders, i);
      return;
    }
  }
  throw OperatorError(Describe(folders) + " does not list the folder " + folder);
}

void Operator::MouseUp(Control& control, int button, int shift, float x, float y) {
  EventFromLoop action;
  Reach(control);
  if (!FocusFor(control)) return;
  // Only the handler runs; a mouse-up raises no Click.
  if (control.OnMouseUp) {
    auto handler = control.OnMouseUp;
    RunHandler(control, "MouseUp", [&] { handler(button, shift, x, y); });
  }
}

void Operator::ClickCell(FlexGrid& grid, int row, int col) {
  EventFromLoop action;
  Reach(grid);
  if (!FocusFor(grid)) return;
  // Only cells outside the fixed rows and columns can be clicked; the current cell moves before
  // Click.
  if (row < grid.FixedRows() || col < grid.FixedCols() || row >= grid.Rows() || col >= grid.Cols())
    throw OperatorError(Describe(grid) + " has no cell " + std::to_string(row) + "," + std::to_string(col) + " to click");
  grid.MoveTo(row, col);
  grid.FireClick();
}

void Operator::CloseBox(Form& form) {
  EventFromLoop action;
  ReachForm(form);
  if (!form.ControlBox()) throw OperatorError("window " + form.Name() + " has no close box");
  // Unloads as the close box does, with vbFormControlMenu as the reason.
  Unload(form, vbFormControlMenu);
}

}  // namespace corvane::forms

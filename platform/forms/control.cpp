/*
 * Implements the behaviour shared by every control: the colour lookup, kind names, construction
 * that picks colour defaults for each kind and registers the control with its form, and property
 * setters that store a value and tell observers through Notify. Most setters return early on an
 * unchanged value, so observers and Change handlers run only on real changes. SetFocus checks the
 * control, its containers and the form, then hands off to MoveFocus, or leaves the request on a
 * hidden form for Form::FocusOnShow.
 */
#include "platform/forms/control.h"

#include "platform/error/vberror.h"
#include "platform/forms/events.h"
#include "platform/forms/form.h"

namespace corvane::forms {

long QBColor(int index) {
  static const long kPalette[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                    0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                    0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  // Only indices 0 to 15 map into the table. Anything else raises the runtime's invalid-call error
  // instead of reading past it.
  if (index < 0 || index > 15) throw VbError(kErrInvalidCall, "Invalid procedure call or argument");
  return kPalette[index];
}

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Label: return "Label";
    case Kind::TextBox: return "TextBox";
    case Kind::CommandButton: return "CommandButton";
    case Kind::CheckBox: return "CheckBox";
    case Kind::OptionButton: return "OptionButton";
    case Kind::ComboBox: return "ComboBox";
    case Kind::ListBox: return "ListBox";
    case Kind::Frame: return "Frame";
    case Kind::DriveListBox: return "DriveListBox";
    case Kind::DirListBox: return "DirListBox";
    case Kind::FileListBox: return "FileListBox";
    case Kind::Timer: return "Timer";
    case Kind::Menu: return "Menu";
    case Kind::PictureBox: return "PictureBox";
    case Kind::RichTextBox: return "RichTextBox";
    case Kind::FlexGrid: return "FlexGrid";
    case Kind::CommonDialog: return "CommonDialog";
    case Kind::Line: return "Line";
  }
  return "Control";
}

// ---------------------------------------------------------------------------------------------
// Control

Control::Control(Form* form, Kind kind, std::string name, Rect geometry, int index)
    : form_(form), kind_(kind), name_(std::move(name)), index_(index), geometry_(geometry) {
  if (kind == Kind::Label || kind == Kind::Frame || kind == Kind::CommandButton || kind == Kind::CheckBox ||
      kind == Kind::OptionButton)
    backColor_ = vbButtonFace;
  if (kind == Kind::Label || kind == Kind::CommandButton || kind == Kind::CheckBox || kind == Kind::OptionButton)
    foreColor_ = 0x80000012;  // button text
  // Tab stops start on exactly the kinds that can take focus, so labels, frames, timers, menus and
  // lines are skipped by Tab unless code sets TabStop.
  tabStop_ = Focusable();
  // Registration gives the control a TabIndex equal to its creation position. The destructor's
  // Unregister also clears any of the form's focus or button-role pointers that name it.
  form_->Register(this);
}

Control::~Control() { form_->Unregister(this); }

std::string Control::FullName() const {
  // A negative index means the control is not in a control array, so only the bare name is
  // returned.
  return index_ < 0 ? name_ : name_ + "(" + std::to_string(index_) + ")";
}

void Control::Notify(Prop what) {
  EachObserver([&](Observer& o) { o.ControlChanged(*this, what); });
}

void Control::Move(int left, int top, int width, int height) {
  geometry_.left = left;
  geometry_.top = top;
  // A negative width or height keeps the current size, which is how SetLeft and SetTop move the
  // control without resizing it. Left and top are always written.
  if (width >= 0) geometry_.width = width;
  if (height >= 0) geometry_.height = height;
  Notify(Prop::Geometry);
}

void Control::SetVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  Notify(Prop::Visible);
}

void Control::SetEnabled(bool v) {
  if (enabled_ == v) return;
  enabled_ = v;
  Notify(Prop::Enabled);
}

bool Control::Usable() const {
  // Walks up the container chain: a visible check box inside a hidden frame is not usable. The
  // form's own state is not part of this check.
  for (const Control* c = this; c != nullptr; c = c->container_)
    if (!c->visible_ || !c->enabled_) return false;
  return true;
}

void Control::SetCaption(const std::string& v) {
  if (caption_ == v) return;
  caption_ = v;
  Notify(Prop::Caption);
}

void Control::SetText(const std::string& v) {
  if (text_ == v) return;
  text_ = v;
  Notify(Prop::Text);
  // Change fires after observers have seen the new text, so a handler that reads the control sees
  // the updated value.
  FireChange();
}

void Control::SetToolTipText(const std::string& v) {
  toolTip_ = v;
  Notify(Prop::ToolTip);
}
void Control::SetForeColor(long v) {
  if (foreColor_ == v) return;
  foreColor_ = v;
  Notify(Prop::ForeColor);
}
void Control::SetBackColor(long v) {
  if (backColor_ == v) return;
  backColor_ = v;
  Notify(Prop::BackColor);
}
void Control::SetFont(const corvane::forms::Font& v) {
  font_ = v;
  Notify(Prop::Font);
}
void Control::SetAlignment(int v) {
  alignment_ = v;
  Notify(Prop::Alignment);
}
void Control::SetContainer(Control* container) {
  container_ = container;
  Notify(Prop::Container);
}

bool Control::Focusable() const {
  switch (kind_) {
    case Kind::TextBox:
    case Kind::CommandButton:
    case Kind::CheckBox:
    case Kind::OptionButton:
    case Kind::ComboBox:
    case Kind::ListBox:
    case Kind::DriveListBox:
    case Kind::DirListBox:
    case Kind::FileListBox:
    case Kind::PictureBox:
    case Kind::RichTextBox:
    case Kind::FlexGrid:
      return true;
    default:
      return false;
  }
}

void Control::SetFocus() {
  // A wrong kind, a hidden or disabled control or container, and a disabled form all raise the
  // same invalid-call error.
  if (!Focusable() || !Usable() || !form_->Enabled())
    throw VbError(kErrInvalidCall, "Invalid procedure call or argument");
  if (!form_->Visible()) {
    // Before the window is shown the focus waits for the show.
    form_->pendingFocus_ = this;
    return;
  }
  MoveFocus(*form_, this);
}

bool Control::HasFocus() const { return form_->ActiveControl() == this; }

void RunHandler(const Control& control, const char* event, const std::function<void()>& body) {
  // The control's index is not part of the name, so every element of a control array reports the
  // same procedure.
  RunHandler(control.Parent().Name() + "." + control.Name() + "_" + event, body);
}

void Control::FireClick() { Fire(*this, "Click", OnClick); }
void Control::FireDblClick() { Fire(*this, "DblClick", OnDblClick); }
void Control::FireChange() { Fire(*this, "Change", OnChange); }

// ---------------------------------------------------------------------------------------------

Label::Label(Form* form, std::string name, Rect geometry, const std::string& caption, int index)
    : Control(form, Kind::Label, std::move(name), geometry, index) {
  caption_ = caption;
}

Frame::Frame(Form* form, std::string name, Rect geometry, const std::string& caption, int index)
    : Control(form, Kind::Frame, std::move(name), geometry, index) {
  caption_ = caption;
}

LineShape::LineShape(Form* form, std::string name, int x1, int y1, int x2, int y2, int index)
    : Control(form, Kind::Line, std::move(name), Rect{x1, y1, x2 - x1, y2 - y1}, index) {}

}  // namespace corvane::forms

/*
 * Implements the command button's default and cancel roles, which live as one pointer each on the
 * owning Form, and the value setters of check boxes and option buttons. Changes reach observers
 * through Notify. A value change made from code also raises Click, and setting an option button
 * true first clears the other option buttons in the same container.
 */
#include "platform/forms/buttons.h"

#include "platform/forms/form.h"
#include "platform/forms/forms_impl.h"

namespace corvane::forms {

// ---- CommandButton

CommandButton::CommandButton(Form* form, std::string name, Rect geometry, const std::string& caption, int index)
    : Control(form, Kind::CommandButton, std::move(name), geometry, index) {
  caption_ = caption;
}

// The role is not stored on the button. It holds only while the form's pointer names this button,
// so giving the role to another button clears it here without any write.
bool CommandButton::Default() const { return Parent().default_ == this; }
bool CommandButton::Cancel() const { return Parent().cancel_ == this; }

void CommandButton::SetDefault(bool v) {
  Form& f = Parent();
  CommandButton* before = f.default_;
  if (v) f.default_ = this;
  else if (f.default_ == this) f.default_ = nullptr;
  // The button that lost the role is told as well. Setting false on a button that never held the
  // role notifies only this one.
  if (before != nullptr && before != f.default_) before->Notify(Prop::Role);
  Notify(Prop::Role);
}

void CommandButton::SetCancel(bool v) {
  Form& f = Parent();
  CommandButton* before = f.cancel_;
  if (v) f.cancel_ = this;
  else if (f.cancel_ == this) f.cancel_ = nullptr;
  if (before != nullptr && before != f.cancel_) before->Notify(Prop::Role);
  Notify(Prop::Role);
}

// ---- CheckBox, OptionButton

CheckBox::CheckBox(Form* form, std::string name, Rect geometry, const std::string& caption, int index)
    : Control(form, Kind::CheckBox, std::move(name), geometry, index) {
  caption_ = caption;
}

void CheckBox::SetValue(int v) {
  if (v < 0 || v > 2) throw InvalidProperty();
  if (value_ == v) return;
  value_ = v;
  Notify(Prop::Value);
  FireClick();
}

OptionButton::OptionButton(Form* form, std::string name, Rect geometry, const std::string& caption, int index)
    : Control(form, Kind::OptionButton, std::move(name), geometry, index) {
  caption_ = caption;
}

void OptionButton::SetValue(bool v) {
  if (value_ == v) return;
  value_ = v;
  Notify(Prop::Value);
  if (!v) return;
  for (Control* c : Parent().Controls()) {
    // Option buttons group by the same Container pointer, so all option buttons placed directly on
    // the form (a null container) form one group.
    if (c == this || c->kind() != Kind::OptionButton || c->Container() != Container()) continue;
    auto* other = static_cast<OptionButton*>(c);
    if (other->value_) {
      other->value_ = false;
      other->Notify(Prop::Value);
    }
  }
  FireClick();
}

}  // namespace corvane::forms

#pragma once
// Command buttons with their default and cancel roles, check boxes and option buttons.
#include <string>

#include "platform/forms/control.h"

namespace corvane::forms {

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

}  // namespace corvane::forms

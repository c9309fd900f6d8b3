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
//
// This header is the one a window includes: it brings the whole model. The parts live beside it,
// each including only the parts it uses, never this one:
//   basics.h         constants, kinds of control, geometry and fonts
//   msgbox.h         message boxes
//   events.h         observers, how events run their handlers
//   form.h           the forms and their default instances
//   control.h        the Control base, labels, frames and lines
//   host.h           the host, the common dialog
//   text_box.h       text boxes
//   buttons.h        command buttons, check boxes, option buttons
//   lists.h          list and combo boxes; drive, folder and file lists
//   menus_timers.h   menus and timers
//   rich_controls.h  picture boxes, rich-text boxes, the flex grid
// and this one holds the control arrays.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/error/vberror.h"
#include "platform/forms/basics.h"
#include "platform/forms/buttons.h"
#include "platform/forms/control.h"
#include "platform/forms/events.h"
#include "platform/forms/form.h"
#include "platform/forms/host.h"
#include "platform/forms/lists.h"
#include "platform/forms/menus_timers.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/rich_controls.h"
#include "platform/forms/text_box.h"

namespace corvane::forms {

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

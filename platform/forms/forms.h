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
// This header is the one a window includes: it brings the whole model. The parts live beside it:
//   basics.h         constants, kinds of control, geometry and fonts
//   control.h        the Control base, labels, frames and lines
//   host.h           observers, the host, the common dialog, how events run their handlers
//   text_box.h       text boxes
//   buttons.h        command buttons, check boxes, option buttons
//   lists.h          list and combo boxes; drive, folder and file lists
//   menus_timers.h   menus and timers
//   rich_controls.h  picture boxes, rich-text boxes, the flex grid
// and this one holds the forms and the control arrays.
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

  // The order in which Tab walks the window: these controls first, in this order, then the others
  // as they were created. (Each gets its TabIndex; the others all come after.)
  void SetTabOrder(const std::vector<Control*>& order);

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

#pragma once
// A window of the program: its properties, Load, Show (modal or not), Hide and Unload, the focus
// among its controls, and the default instance of each window class (The<frmX>()). Its
// controls register themselves with it; forms.cpp implements it.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/forms/basics.h"

namespace corvane::forms {

class CommandButton;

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
  // Shows the form; a modal show returns when the form has been hidden or unloaded. A form that is
  // shown already (modeless) comes to the front and becomes the active window, as the desktop
  // brings forward a window that is asked to show.
  void Show(int modal = vbModeless, Form* owner = nullptr);
  // Shows a hidden form modelessly without taking the activation from the window that has it (the
  // desktop's show without activating): a window that comes back by itself while the operator
  // works in another takes neither the focus nor a click from it. A form that is shown already
  // stays where it is. Form_Activate does not run: the form has not been activated.
  void ShowWithoutActivating();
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
  // As a hidden form shows, its first control that can take the focus takes it (or the one code
  // asked for).
  void FocusOnShow();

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
// Runs one event handler of a form ("Form_Unload") by the rules of events.h, named
// "frmX.Form_Unload" in its box.
void RunHandler(const Form& form, const char* event, const std::function<void()>& body);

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

}  // namespace corvane::forms

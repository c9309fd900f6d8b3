/*
 * Implements forms and their lifecycle over module-wide lists: loaded forms, the modal stack, one
 * default instance per form class, and a graveyard of unloaded instances. Load registers a form
 * and runs Form_Load. Show loads the form, tells observers, places the focus, runs Form_Activate
 * and, when modal, pushes the stack and blocks in the host's RunModal. Unload runs the cancelable
 * handlers, stops timers and moves a default instance to the graveyard, which CollectUnloadedForms
 * empties later. MoveFocus carries each focus change with its LostFocus and GotFocus events.
 */
#include "platform/forms/forms.h"

#include <algorithm>

#include "platform/forms/forms_impl.h"

namespace corvane::forms {

bool g_exiting = false;

namespace {

std::vector<Form*> g_loaded;
std::vector<Form*> g_modal;
// Owns each default instance, keyed by the form's class; The<T>() looks forms up and adds them
// here.
std::map<std::type_index, std::unique_ptr<Form>> g_instances;
// Holds unloaded default instances until CollectUnloadedForms frees them, because a running
// handler or a modal Show may still be using them.
std::vector<std::unique_ptr<Form>> g_graveyard;

// Windows still loaded when the program ends die with these statics, after the clock: their
// timers must not reach for it then. Defined after the statics that hold the windows, this one
// dies before them.
struct FinPrograma {
  ~FinPrograma() { g_exiting = true; }
} g_finPrograma;

void Erase(std::vector<Form*>& v, Form* f) { v.erase(std::remove(v.begin(), v.end(), f), v.end()); }

}  // namespace

std::vector<Form*> LoadedForms() { return g_loaded; }
const std::vector<Form*>& ModalStack() { return g_modal; }

namespace detail {
Form* FindInstance(std::type_index type) {
  auto it = g_instances.find(type);
  return it == g_instances.end() ? nullptr : it->second.get();
}
void AdoptInstance(std::type_index type, std::unique_ptr<Form> form) { g_instances[type] = std::move(form); }
}  // namespace detail

void CollectUnloadedForms() {
  if (EventScope::Depth() != 0) return;
  // A form unloaded while its modal loop runs is still used by Show when the loop returns.
  std::erase_if(g_graveyard, [](const std::unique_ptr<Form>& f) {
    return std::find(g_modal.begin(), g_modal.end(), f.get()) == g_modal.end();
  });
}

void ResetForms() {
  for (Form* f : std::vector<Form*>(g_loaded)) {
    for (Control* c : f->Controls())
      if (c->kind() == Kind::Timer) static_cast<Timer*>(c)->Stop();
  }
  g_loaded.clear();
  g_modal.clear();
  g_dueTimers.clear();
  g_graveyard.clear();
  g_instances.clear();
}

// ---------------------------------------------------------------------------------------------
// Form

Form::Form(std::string name, const std::string& caption, Rect geometry)
    : name_(std::move(name)), caption_(caption), geometry_(geometry) {}

Form::~Form() {
  Erase(g_loaded, this);
  Erase(g_modal, this);
}

void Form::Register(Control* control) {
  // TabIndex starts as the creation position: the first control gets 0, the third gets 2.
  control->tabIndex_ = static_cast<int>(controls_.size());
  controls_.push_back(control);
}

void Form::Unregister(Control* control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  if (active_ == control) active_ = nullptr;
  if (pendingFocus_ == control) pendingFocus_ = nullptr;
  if (default_ == control) default_ = nullptr;
  if (cancel_ == control) cancel_ = nullptr;
}

void Form::NotifyForm(Prop what) {
  EachObserver([&](Observer& o) { o.FormChanged(*this, what); });
}

void Form::SetCaption(const std::string& v) {
  caption_ = v;
  NotifyForm(Prop::Caption);
}

void Form::Move(int left, int top, int width, int height) {
  geometry_.left = left;
  geometry_.top = top;
  if (width >= 0) geometry_.width = width;
  if (height >= 0) geometry_.height = height;
  NotifyForm(Prop::Geometry);
  // Resize runs only on a loaded form, so geometry set while the form is built before Load raises
  // no handler.
  if (loaded_) RunHandler(*this, "Form_Resize", [this] { Form_Resize(); });
}

void Form::SetBackColor(long v) {
  backColor_ = v;
  NotifyForm(Prop::BackColor);
}

void Form::SetEnabled(bool v) {
  enabled_ = v;
  NotifyForm(Prop::Enabled);
}

Control* Form::FindControl(const std::string& name, int index) const {
  for (Control* c : controls_)
    if (c->Name() == name && c->Index() == index) return c;
  return nullptr;
}

std::vector<Menu*> Form::MenuBar() const {
  std::vector<Menu*> bar;
  for (Control* c : controls_)
    if (c->kind() == Kind::Menu && static_cast<Menu*>(c)->ParentMenu() == nullptr) bar.push_back(static_cast<Menu*>(c));
  return bar;
}

void Form::Load() {
  if (loaded_) return;
  loaded_ = true;
  g_loaded.push_back(this);
  for (Control* c : controls_)
    if (c->kind() == Kind::Timer) static_cast<Timer*>(c)->Restart();
  EachObserver([&](Observer& o) { o.FormLoaded(*this); });
  RunHandler(*this, "Form_Load", [this] { Form_Load(); });
}

void Form::Show(int modal, Form* owner) {
  Load();
  if (!loaded_) return;  // Form_Load unloaded it
  // Only a visible modeless form is refused a modal show; showing an already modal form modally
  // again passes this check.
  if (modal == vbModal && visible_ && !modal_)
    throw VbError(400, "Form already displayed; can't show modally");
  if (owner != nullptr) owner_ = owner;
  bool wasVisible = visible_;
  visible_ = true;
  if (modal == vbModal) modal_ = true;
  // A first show, and any modal show, tells observers FormShown; a repeated modeless show of a
  // visible form only raises it.
  if (!wasVisible || modal == vbModal) EachObserver([&](Observer& o) { o.FormShown(*this, modal == vbModal); });
  else EachObserver([&](Observer& o) { o.FormRaised(*this); });
  if (!wasVisible) {
    FocusOnShow();
    // FocusOnShow runs focus handlers that may unload the form; in that case Form_Activate is
    // skipped.
    if (!loaded_) return;
    RunHandler(*this, "Form_Activate", [this] { Form_Activate(); });
  }
  // A modeless show returns here. So does a modal show whose Load, focus or Activate handlers hid
  // or unloaded the form, and only in that second case is modal_ cleared.
  if (modal != vbModal || !loaded_ || !visible_) {
    if (!loaded_ || !visible_) modal_ = false;
    return;
  }
  CountInterruption();
  g_modal.push_back(this);
  EachObserver([&](Observer& o) { o.ModalLoopStarted(*this); });
  // Pop runs whether RunModal returns or throws, so the stack entry, modal_ and ModalLoopEnded are
  // always undone.
  struct Pop {
    Form* f;
    ~Pop() {
      Erase(g_modal, f);
      f->modal_ = false;
      EachObserver([&](Observer& o) { o.ModalLoopEnded(*f); });
    }
  } pop{this};
  CurrentHost().RunModal(*this);
}

void Form::ShowWithoutActivating() {
  Load();
  if (!loaded_ || visible_) return;
  visible_ = true;
  EachObserver([&](Observer& o) { o.FormShownWithoutActivating(*this); });
  FocusOnShow();
}

void Form::FocusOnShow() {
  // The first control that can take the focus gets it, unless code asked for another one.
  Control* target = pendingFocus_;
  pendingFocus_ = nullptr;
  if (target == nullptr || !target->Usable()) {
    target = nullptr;
    std::vector<Control*> order = controls_;
    // stable_sort keeps creation order among equal TabIndex values, which SetTabOrder gives to
    // every unlisted control.
    std::stable_sort(order.begin(), order.end(), [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
    for (Control* c : order)
      if (c->Focusable() && c->TabStop() && c->Usable()) {
        target = c;
        break;
      }
  }
  // A form that already has an active control keeps it. Hide does not clear active_, so a form
  // shown, hidden and shown again keeps its focus.
  if (target != nullptr && active_ == nullptr) MoveFocus(*this, target);
}

void Form::Hide() {
  if (!visible_) return;
  visible_ = false;
  EachObserver([&](Observer& o) { o.FormHidden(*this); });
}

void Form::SetTabOrder(const std::vector<Control*>& order) {
  const int n = static_cast<int>(order.size());
  // Example: an order of three controls gives them 0, 1 and 2 and every other control 3, so after
  // FocusOnShow's stable sort the others follow in creation order.
  for (Control* c : controls_) c->SetTabIndex(n);
  for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)]->SetTabIndex(i);
}

void Form::PopupMenu(Menu& menu, float x, float y) {
  CountInterruption();
  CurrentHost().PopupMenu(*this, menu, x, y);
}

void RunHandler(const Form& form, const char* event, const std::function<void()>& body) {
  RunHandler(form.Name() + "." + event, body);
}

bool Unload(Form& form, int mode) {
  if (!form.loaded_) return true;
  int cancel = 0;
  RunHandler(form, "Form_QueryUnload", [&] { form.Form_QueryUnload(cancel, mode); });
  // Either handler setting cancel to a non-zero value stops the unload and leaves the form loaded
  // and visible.
  if (cancel != 0) return false;
  RunHandler(form, "Form_Unload", [&] { form.Form_Unload(cancel); });
  if (cancel != 0) return false;
  for (Control* c : form.controls_)
    if (c->kind() == Kind::Timer) static_cast<Timer*>(c)->Stop();
  bool wasVisible = form.visible_;
  form.visible_ = false;
  form.loaded_ = false;
  form.active_ = nullptr;
  Erase(g_loaded, &form);
  if (wasVisible) EachObserver([&](Observer& o) { o.FormHidden(form); });
  EachObserver([&](Observer& o) { o.FormUnloaded(form); });
  for (auto it = g_instances.begin(); it != g_instances.end(); ++it) {
    if (it->second.get() == &form) {
      // Only a default instance is found in g_instances. It is moved rather than destroyed because
      // the calling handler may still be running on it, and the next The<T>() creates a fresh one.
      g_graveyard.push_back(std::move(it->second));
      g_instances.erase(it);
      break;
    }
  }
  return true;
}

void MoveFocus(Form& form, Control* target) {
  if (form.active_ == target) return;
  Control* old = form.active_;
  // The serial detects re-entry. Any MoveFocus made from inside the LostFocus handler bumps it,
  // and this call then stops without overriding that choice. active_ stays null meanwhile, so the
  // old control no longer reports HasFocus in its own handler.
  unsigned serial = ++form.focusSerial_;
  form.active_ = nullptr;
  if (old != nullptr) Fire(*old, "LostFocus", old->OnLostFocus);
  if (form.focusSerial_ != serial) return;  // the LostFocus handler put the focus elsewhere
  form.active_ = target;
  EachObserver([&](Observer& o) { o.FocusChanged(form, target); });
  if (target == nullptr) return;
  auto* box = target->kind() == Kind::TextBox ? static_cast<TextBox*>(target) : nullptr;
  // The text box's SelectionSets count is read before GotFocus and passed to NoteFocusEntry
  // afterwards, but only if the box still holds the focus then.
  const unsigned sets = box != nullptr ? box->SelectionSets() : 0;
  Fire(*target, "GotFocus", target->OnGotFocus);
  if (box != nullptr && form.active_ == box) box->NoteFocusEntry(sets);
}

}  // namespace corvane::forms

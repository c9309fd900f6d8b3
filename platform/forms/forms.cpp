#include "platform/forms/forms.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "platform/clock/clock.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/process/process.h"
#include "platform/text/vbtext.h"

namespace corvane::forms {
namespace {

std::vector<Observer*> g_observers;
Host* g_host = nullptr;
std::vector<Form*> g_loaded;
std::vector<Form*> g_modal;
std::map<std::type_index, std::unique_ptr<Form>> g_instances;
std::vector<std::unique_ptr<Form>> g_graveyard;
std::vector<Timer*> g_dueTimers;
unsigned g_interruptions = 0;
int g_depth = 0;
// True while an event that the loop delivers (an operator's action, a timer tick) has not yet
// reached its first handler.
bool g_fromLoop = false;

// Windows still loaded when the program ends die with these statics, after the clock: their
// timers must not reach for it then.
bool g_exiting = false;
struct FinPrograma {
  ~FinPrograma() { g_exiting = true; }
} g_finPrograma;

template <class F>
void EachObserver(F&& f) {
  std::vector<Observer*> copy = g_observers;
  for (Observer* o : copy) f(*o);
}

// Runs a control's handler on a copy: a handler may unload the control whose event it is
// handling.
template <class... A>
void Fire(const Control& control, const char* event, const std::function<void(A...)>& handler, A... args) {
  if (!handler) return;
  auto copy = handler;
  RunHandler(control, event, [&] { copy(args...); });
}

void Erase(std::vector<Form*>& v, Form* f) { v.erase(std::remove(v.begin(), v.end(), f), v.end()); }

VbError InvalidProperty() { return VbError(kErrInvalidPropertyValue, "Invalid property value"); }

}  // namespace

// ---------------------------------------------------------------------------------------------

long QBColor(int index) {
  static const long kPalette[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                    0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                    0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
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

void AddObserver(Observer* observer) { g_observers.push_back(observer); }
void RemoveObserver(Observer* observer) {
  g_observers.erase(std::remove(g_observers.begin(), g_observers.end(), observer), g_observers.end());
}

void NotifyControlAdded(Control& control) {
  EachObserver([&](Observer& o) { o.ControlAdded(control); });
}
void NotifyControlRemoved(Control& control) {
  EachObserver([&](Observer& o) { o.ControlRemoved(control); });
}

bool FileDialogRequest::MultiSelect() const { return (flags & cdlOFNAllowMultiselect) != 0; }

void SetHost(Host* host) {
  g_host = host;
  if (host != nullptr) {
    SetMessageBoxHandler([host](const MessageBoxRequest& r) { return host->MessageBox(r); });
    SetDoEventsHook([host] { host->DoEvents(); });
  } else {
    SetMessageBoxHandler(nullptr);
    SetDoEventsHook(nullptr);
  }
}

Host& CurrentHost() {
  if (g_host == nullptr) throw std::logic_error("no window host installed");
  return *g_host;
}

bool HasHost() { return g_host != nullptr; }

void Host::EndProgram() { std::exit(0); }

void EndProgram() {
  CurrentHost().EndProgram();
  // A host must not come back from EndProgram; if one does, the program still ends here.
  std::exit(0);
}

void StartViewer(const std::string& commandLine) { CurrentHost().OpenViewer(commandLine); }

void Beep() {
  if (HasHost()) CurrentHost().Beep();
}

std::string ViewerFile(const std::string& commandLine) {
  std::size_t blank = commandLine.find(' ');
  std::string file = blank == std::string::npos ? "" : text::Trim(commandLine.substr(blank + 1));
  if (file.empty()) throw VbError(kErrFileNotFound, "File not found: " + text::QuoteForBox(commandLine));
  std::string full = paths::Absolute(file);
  if (!paths::FileExists(full)) throw VbError(kErrFileNotFound, "File not found: " + text::QuoteForBox(full));
  return full;
}

unsigned Interruptions() { return g_interruptions; }
void CountInterruption() { ++g_interruptions; }

EventFromLoop::EventFromLoop() : outer_(g_fromLoop) { g_fromLoop = true; }
EventFromLoop::~EventFromLoop() { g_fromLoop = outer_; }

void RunHandler(const std::string& procedure, const std::function<void()>& body) {
  EventScope scope;
  if (!g_fromLoop) {
    body();
    return;
  }
  // The handlers this one calls (a property change firing Click, a window's Load) pass their
  // errors up to it, as the runtime does; only what escapes this one is shown here.
  g_fromLoop = false;
  struct Restore {
    ~Restore() { g_fromLoop = true; }
  } restore;
  try {
    body();
  } catch (const VbError& e) {
    // A cancelled file dialog is passed over silently, as the handlers that trap it do.
    if (e.Number() != kErrCancel) MsgBox(e.Description() + "\r\n" + procedure, vbOKOnly, kProgramTitle);
  }
}

void RunHandler(const Control& control, const char* event, const std::function<void()>& body) {
  RunHandler(control.Parent().Name() + "." + control.Name() + "_" + event, body);
}

void RunHandler(const Form& form, const char* event, const std::function<void()>& body) {
  RunHandler(form.Name() + "." + event, body);
}

EventScope::EventScope() { ++g_depth; }
EventScope::~EventScope() { --g_depth; }
int EventScope::Depth() { return g_depth; }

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
  if (g_depth != 0) return;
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

void RunDueTimers() {
  TheClock().RunDue();
  // The ticks that are due now, once each. A timer that falls due again while they are delivered
  // (a handler that waits longer than its interval: the manual window's 10 ms status tick waiting
  // a second for a drive that does not answer) ticks at the next call, as a desktop's timer
  // message waits for the loop: one call ends however long the handlers take.
  const std::vector<Timer*> due = g_dueTimers;
  for (Timer* t : due) {
    // A timer an earlier handler of this round stopped or unloaded is due no more.
    auto it = std::find(g_dueTimers.begin(), g_dueTimers.end(), t);
    if (it == g_dueTimers.end()) continue;
    g_dueTimers.erase(it);
    t->Deliver();
  }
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
  tabStop_ = Focusable();
  form_->Register(this);
}

Control::~Control() { form_->Unregister(this); }

std::string Control::FullName() const {
  return index_ < 0 ? name_ : name_ + "(" + std::to_string(index_) + ")";
}

void Control::Notify(Prop what) {
  EachObserver([&](Observer& o) { o.ControlChanged(*this, what); });
}

void Control::Move(int left, int top, int width, int height) {
  geometry_.left = left;
  geometry_.top = top;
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

// ---- TextBox

TextBox::TextBox(Form* form, std::string name, Rect geometry, const std::string& text, int index)
    : Control(form, Kind::TextBox, std::move(name), geometry, index) {
  text_ = text;
}

void TextBox::SetText(const std::string& v) {
  bool changed = text_ != v;
  text_ = v;
  selStart_ = 0;
  selLength_ = 0;
  ++selectionSets_;
  if (!changed) return;
  Notify(Prop::Text);
  FireChange();
}

void TextBox::SetSelStart(int v) {
  if (v < 0) throw InvalidProperty();
  selStart_ = std::min(v, static_cast<int>(text_.size()));
  selLength_ = 0;
  ++selectionSets_;
  Notify(Prop::Selection);
}

void TextBox::SetSelLength(int v) {
  if (v < 0) throw InvalidProperty();
  selLength_ = std::min(v, static_cast<int>(text_.size()) - selStart_);
  ++selectionSets_;
  Notify(Prop::Selection);
}

std::string TextBox::SelText() const { return text_.substr(selStart_, selLength_); }

void TextBox::SetSelText(const std::string& v) {
  std::string before = text_;
  text_ = text_.substr(0, selStart_) + v + text_.substr(selStart_ + selLength_);
  selStart_ += static_cast<int>(v.size());
  selLength_ = 0;
  ++selectionSets_;
  Notify(Prop::Text);
  Notify(Prop::Selection);
  if (text_ != before) FireChange();
}

void TextBox::TypeCharacter(int keyAscii) {
  if (locked_) return;
  if (keyAscii == vbKeyBack) {
    if (selLength_ == 0) {
      if (selStart_ == 0) return;
      --selStart_;
      selLength_ = 1;
    }
    SetSelText("");
    return;
  }
  std::string insert;
  if (keyAscii == vbKeyReturn) {
    if (!multiLine_) return;
    insert = "\r\n";
  } else if (keyAscii < 32 || keyAscii > 255) {
    return;
  } else {
    insert = std::string(1, static_cast<char>(keyAscii));
  }
  if (maxLength_ > 0 &&
      static_cast<int>(text_.size()) - selLength_ + static_cast<int>(insert.size()) > maxLength_) {
    // A full box takes no more, and says so as the desktop's edit boxes do.
    Beep();
    return;
  }
  SetSelText(insert);
}

// ---- CommandButton

CommandButton::CommandButton(Form* form, std::string name, Rect geometry, const std::string& caption, int index)
    : Control(form, Kind::CommandButton, std::move(name), geometry, index) {
  caption_ = caption;
}

bool CommandButton::Default() const { return Parent().default_ == this; }
bool CommandButton::Cancel() const { return Parent().cancel_ == this; }

void CommandButton::SetDefault(bool v) {
  Form& f = Parent();
  CommandButton* before = f.default_;
  if (v) f.default_ = this;
  else if (f.default_ == this) f.default_ = nullptr;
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
    if (c == this || c->kind() != Kind::OptionButton || c->Container() != Container()) continue;
    auto* other = static_cast<OptionButton*>(c);
    if (other->value_) {
      other->value_ = false;
      other->Notify(Prop::Value);
    }
  }
  FireClick();
}

// ---- Lists

const std::string& ListControl::List(int i) const {
  static const std::string kEmpty;
  // The runtime answers an empty text for an index past the end.
  if (i < 0 || i >= ListCount()) return kEmpty;
  return items_[i];
}

void ListControl::SetList(int i, const std::string& v) {
  if (i < 0 || i >= ListCount()) throw VbError(381, "Invalid property array index");
  items_[i] = v;
  Notify(Prop::Items);
}

void ListControl::AddItem(const std::string& item, int index) {
  if (index > ListCount() || index < -1) throw VbError(kErrInvalidCall, "Invalid procedure call or argument");
  if (index < 0) {
    index = ListCount();
    if (sorted_) {
      std::string key = text::UCase(item);
      for (int i = 0; i < ListCount(); ++i) {
        if (text::UCase(items_[i]) > key) {
          index = i;
          break;
        }
      }
    }
  }
  items_.insert(items_.begin() + index, item);
  itemData_.insert(itemData_.begin() + index, 0);
  if (listIndex_ >= index) ++listIndex_;
  Notify(Prop::Items);
}

void ListControl::RemoveItem(int index) {
  if (index < 0 || index >= ListCount()) throw VbError(kErrInvalidCall, "Invalid procedure call or argument");
  items_.erase(items_.begin() + index);
  itemData_.erase(itemData_.begin() + index);
  if (listIndex_ == index) listIndex_ = -1;
  else if (listIndex_ > index) --listIndex_;
  Notify(Prop::Items);
}

void ListControl::Clear() {
  items_.clear();
  itemData_.clear();
  listIndex_ = -1;
  Notify(Prop::Items);
}

void ListControl::SetListIndex(int v) {
  if (v < -1 || v >= ListCount()) throw InvalidProperty();
  if (v == listIndex_) return;
  listIndex_ = v;
  Notify(Prop::ListIndex);
  FireClick();
}

long ListControl::ItemData(int i) const {
  if (i < 0 || i >= ListCount()) throw VbError(381, "Invalid property array index");
  return itemData_[i];
}

void ListControl::SetItemData(int i, long v) {
  if (i < 0 || i >= ListCount()) throw VbError(381, "Invalid property array index");
  itemData_[i] = v;
}

int ListControl::Find(const std::string& item) const {
  for (int i = 0; i < ListCount(); ++i)
    if (items_[i] == item) return i;
  return -1;
}

ListBox::ListBox(Form* form, std::string name, Rect geometry, int index)
    : ListControl(form, Kind::ListBox, std::move(name), geometry, index) {}

std::string ListBox::Text() const { return listIndex_ >= 0 ? items_[listIndex_] : std::string(); }

void ListBox::SetText(const std::string& v) {
  int i = Find(v);
  if (i >= 0) SetListIndex(i);
}

ComboBox::ComboBox(Form* form, std::string name, Rect geometry, int style, int index)
    : ListControl(form, Kind::ComboBox, std::move(name), geometry, index), style_(style) {}

void ComboBox::SetText(const std::string& v) {
  if (style_ == vbComboDropdownList) {
    if (v == text_) return;
    int i = -1;
    for (int k = 0; k < ListCount(); ++k)
      if (text::EqualsNoCase(items_[k], v)) {
        i = k;
        break;
      }
    if (i < 0) throw VbError(383, "'Text' property is read-only");
    SetListIndex(i);
    return;
  }
  if (v == text_) return;
  text_ = v;
  listIndex_ = Find(v);
  Notify(Prop::Text);
  FireChange();
}

void ComboBox::SetListIndex(int v) {
  if (v < -1 || v >= ListCount()) throw InvalidProperty();
  std::string t = v >= 0 ? items_[v] : std::string();
  if (t != text_) {
    text_ = t;
    Notify(Prop::Text);
  }
  ListControl::SetListIndex(v);
}

void ComboBox::Clear() {
  ListControl::Clear();
  if (!text_.empty()) {
    text_.clear();
    Notify(Prop::Text);
  }
}

void ComboBox::TypeCharacter(int keyAscii) {
  if (style_ == vbComboDropdownList) {
    // A character picks the next item that starts with it.
    if (keyAscii < 32) return;
    std::string c = text::UCase(std::string(1, static_cast<char>(keyAscii)));
    int n = ListCount();
    for (int step = 1; step <= n; ++step) {
      int i = (listIndex_ + step) % n;
      if (text::UCase(text::Left(items_[i], 1)) == c) {
        SetListIndex(i);
        return;
      }
    }
    return;
  }
  std::string t = text_;
  if (keyAscii == vbKeyBack) {
    if (!t.empty()) t.pop_back();
  } else if (keyAscii >= 32 && keyAscii <= 255) {
    t += static_cast<char>(keyAscii);
  } else {
    return;
  }
  SetText(t);
}

// ---- Drive, folder and file lists

namespace {
std::string DriveText(char letter) { return std::string(1, static_cast<char>(letter - 'A' + 'a')) + ":"; }
}  // namespace

DriveListBox::DriveListBox(Form* form, std::string name, Rect geometry, int index)
    : Control(form, Kind::DriveListBox, std::move(name), geometry, index) {
  char d = paths::CurDrive();
  if (d != 0) drive_ = DriveText(d);
}

char DriveListBox::Letter() const { return drive_.empty() ? 0 : static_cast<char>(drive_[0] - 'a' + 'A'); }

std::vector<std::string> DriveListBox::List() const {
  std::vector<std::string> list;
  for (char d : paths::Drives().Letters()) list.push_back(DriveText(d));
  return list;
}

void DriveListBox::SetDrive(const std::string& v) {
  char letter = v.empty() ? 0 : static_cast<char>(text::UCase(v.substr(0, 1))[0]);
  if (letter < 'A' || letter > 'Z' || !paths::Drives().Root(letter))
    throw VbError(kErrDeviceUnavailable, "Device unavailable");
  std::string d = DriveText(letter);
  if (d == drive_) return;
  drive_ = d;
  Notify(Prop::Drive);
  FireChange();
}

void DriveListBox::Refresh() { Notify(Prop::Items); }

DirListBox::DirListBox(Form* form, std::string name, Rect geometry, int index)
    : Control(form, Kind::DirListBox, std::move(name), geometry, index) {
  try {
    path_ = paths::CurDir();
    Refresh();
  } catch (const VbError&) {
    path_.clear();
  }
}

namespace {
// A folder as the lists show it: full, no trailing "\" except at a drive's root. Raises the
// runtime's errors for a drive that is not ready or a folder that does not exist.
std::string ExistingFolder(const std::string& v) {
  std::string full = paths::Absolute(v);
  char drive = paths::DriveOf(full);
  if (drive != 0 && !paths::DriveReady(drive)) throw VbError(kErrDeviceUnavailable, "Device unavailable");
  if (!paths::FolderExists(full)) throw VbError(kErrPathNotFound, "Path not found");
  // The lists show the names as the disk spells them.
  if (drive != 0) {
    std::string onDisk = paths::ToWindows(paths::ToHost(full));
    if (onDisk.size() == full.size() && text::EqualsNoCase(onDisk, full)) full = onDisk;
  }
  if (full.size() > 3 && full.back() == '\\') full.pop_back();
  return full;
}

std::string Join(const std::string& folder, const std::string& name) {
  return folder + (!folder.empty() && folder.back() == '\\' ? "" : "\\") + name;
}
}  // namespace

void DirListBox::SetPath(const std::string& v) {
  std::string full = ExistingFolder(v);
  if (full == path_) return;
  path_ = full;
  listIndex_ = -1;
  Refresh();
  Notify(Prop::Path);
  FireChange();
  Fire(*this, "PathChange", OnPathChange);
}

std::vector<std::string> DirListBox::Chain() const {
  std::vector<std::string> chain;
  if (path_.size() < 3) return chain;
  chain.push_back(path_.substr(0, 3));
  for (std::size_t i = 3; i <= path_.size(); ++i)
    if (i == path_.size() || path_[i] == '\\') chain.push_back(path_.substr(0, i));
  if (chain.size() > 1 && chain[1] == chain[0]) chain.erase(chain.begin() + 1);
  return chain;
}

std::string DirListBox::List(int i) const {
  if (i < 0) {
    std::vector<std::string> chain = Chain();
    int k = static_cast<int>(chain.size()) + i;
    return k >= 0 ? chain[k] : std::string();
  }
  return i < ListCount() ? Join(path_, subfolders_[i]) : std::string();
}

void DirListBox::SetListIndex(int v) {
  if (v >= ListCount() || v < -static_cast<int>(Chain().size())) throw InvalidProperty();
  if (v == listIndex_) return;
  listIndex_ = v;
  Notify(Prop::ListIndex);
  FireClick();
}

void DirListBox::Refresh() {
  try {
    subfolders_ = path_.empty() ? std::vector<std::string>{} : paths::ListFolders(path_);
  } catch (const VbError&) {
    subfolders_.clear();
  }
  Notify(Prop::Items);
}

FileListBox::FileListBox(Form* form, std::string name, Rect geometry, int index)
    : Control(form, Kind::FileListBox, std::move(name), geometry, index) {
  try {
    path_ = paths::CurDir();
    Refresh();
  } catch (const VbError&) {
    path_.clear();
  }
}

void FileListBox::SetPath(const std::string& v) {
  std::string full = ExistingFolder(v);
  bool changed = full != path_;
  path_ = full;
  if (changed) listIndex_ = -1;  // a file of the same name in the new folder is another file
  Refresh();
  if (!changed) return;
  Notify(Prop::Path);
  Fire(*this, "PathChange", OnPathChange);
}

void FileListBox::SetPattern(const std::string& v) {
  pattern_ = v;
  Refresh();
  Notify(Prop::Pattern);
  Fire(*this, "PatternChange", OnPatternChange);
}

const std::string& FileListBox::List(int i) const {
  static const std::string kEmpty;
  return i >= 0 && i < ListCount() ? files_[i] : kEmpty;
}

void FileListBox::SetListIndex(int v) {
  if (v < -1 || v >= ListCount()) throw InvalidProperty();
  if (v == listIndex_) return;
  listIndex_ = v;
  Notify(Prop::ListIndex);
  FireClick();
}

std::string FileListBox::FileName() const { return listIndex_ >= 0 ? files_[listIndex_] : std::string(); }

void FileListBox::Refresh() {
  std::string selected = FileName();
  try {
    files_ = path_.empty() ? std::vector<std::string>{} : paths::ListFiles(path_, pattern_);
  } catch (const VbError&) {
    files_.clear();
  }
  listIndex_ = -1;
  for (int i = 0; i < ListCount(); ++i)
    if (!selected.empty() && files_[i] == selected) listIndex_ = i;
  Notify(Prop::Items);
}

// ---- Timer

Timer::Timer(Form* form, std::string name, int interval, bool enabled, int index)
    : Control(form, Kind::Timer, std::move(name), Rect{}, index), interval_(interval) {
  Control::SetEnabled(enabled);
  SetVisible(false);
}

Timer::~Timer() { Stop(); }

void Timer::SetEnabled(bool v) {
  bool was = Enabled();
  Control::SetEnabled(v);
  if (v && !was) Restart();
  else if (!v) Stop();
}

void Timer::SetInterval(int ms) {
  if (ms < 0) throw InvalidProperty();
  interval_ = ms;
  Notify(Prop::Interval);
  Restart();
}

void Timer::Stop() {
  if (g_exiting) return;
  if (task_ != 0 && clock_ == &TheClock()) TheClock().Cancel(task_);
  task_ = 0;
  clock_ = nullptr;
  g_dueTimers.erase(std::remove(g_dueTimers.begin(), g_dueTimers.end(), this), g_dueTimers.end());
}

void Timer::Restart() {
  Stop();
  if (!Enabled() || interval_ <= 0 || !Parent().IsLoaded()) return;
  Clock& clock = TheClock();
  clock_ = &clock;
  task_ = clock.After(interval_ / 1000.0, [this] {
    task_ = 0;
    Due();
  });
}

void Timer::Due() {
  if (std::find(g_dueTimers.begin(), g_dueTimers.end(), this) == g_dueTimers.end()) g_dueTimers.push_back(this);
  Clock& clock = TheClock();
  clock_ = &clock;
  task_ = clock.After(interval_ / 1000.0, [this] {
    task_ = 0;
    Due();
  });
}

void Timer::Deliver() {
  if (running_ || !Enabled() || !Parent().IsLoaded()) return;
  running_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{running_};
  EventFromLoop tick;
  Fire(*this, "Timer", OnTimer);
}

// ---- Menu

Menu::Menu(Form* form, std::string name, const std::string& caption, Menu* parent, const std::string& shortcut,
           int index)
    : Control(form, Kind::Menu, std::move(name), Rect{}, index), parent_(parent), shortcut_(shortcut) {
  caption_ = caption;
  if (parent_ != nullptr) parent_->items_.push_back(this);
}

void Menu::SetChecked(bool v) {
  if (checked_ == v) return;
  checked_ = v;
  Notify(Prop::Checked);
}

bool Menu::Reachable() const {
  for (const Menu* m = this; m != nullptr; m = m->parent_) {
    if (!m->Enabled()) return false;
    // A hidden top-level menu is a pop-up menu: its items are reached through PopupMenu.
    if (!m->Visible() && m->parent_ != nullptr) return false;
  }
  return true;
}

// ---- PictureBox

PictureBox::PictureBox(Form* form, std::string name, Rect geometry, int index)
    : Control(form, Kind::PictureBox, std::move(name), geometry, index),
      scaleWidth_(geometry.width),
      scaleHeight_(geometry.height) {}

void PictureBox::Scale(double x1, double y1, double x2, double y2) {
  scaleLeft_ = x1;
  scaleTop_ = y1;
  scaleWidth_ = x2 - x1;
  scaleHeight_ = y2 - y1;
  Notify(Prop::Other);
}

void PictureBox::ScaleTwips() {
  scaleLeft_ = scaleTop_ = 0;
  scaleWidth_ = Width();
  scaleHeight_ = Height();
  Notify(Prop::Other);
}

std::pair<double, double> PictureBox::ToTwips(double x, double y) const {
  double tx = scaleWidth_ == 0 ? 0 : (x - scaleLeft_) / scaleWidth_ * Width();
  double ty = scaleHeight_ == 0 ? 0 : (y - scaleTop_) / scaleHeight_ * Height();
  return {tx, ty};
}

void PictureBox::Add(DrawOp op) {
  auto [a, b] = ToTwips(op.x1, op.y1);
  auto [c, d] = ToTwips(op.x2, op.y2);
  op.tx1 = a;
  op.ty1 = b;
  op.tx2 = c;
  op.ty2 = d;
  op.width = drawWidth_;
  ops_.push_back(op);
  Notify(Prop::Drawing);
}

void PictureBox::Line(double x1, double y1, double x2, double y2, long color) {
  Add(DrawOp{DrawOp::Line, x1, y1, x2, y2, 0, 0, 0, 0, color < 0 ? ForeColor() : color, 1});
  currentX_ = x2;
  currentY_ = y2;
}

void PictureBox::LineTo(double x, double y, long color) { Line(currentX_, currentY_, x, y, color); }

void PictureBox::PSet(double x, double y, long color) {
  Add(DrawOp{DrawOp::Point, x, y, x, y, 0, 0, 0, 0, color < 0 ? ForeColor() : color, 1});
  currentX_ = x;
  currentY_ = y;
}

void PictureBox::Cls() {
  ops_.clear();
  currentX_ = scaleLeft_;
  currentY_ = scaleTop_;
  Notify(Prop::Drawing);
}

void PictureBox::SetDrawWidth(int v) {
  if (v < 1) throw InvalidProperty();
  drawWidth_ = v;
}

// ---- RichTextBox

RichTextBox::RichTextBox(Form* form, std::string name, Rect geometry, int index)
    : Control(form, Kind::RichTextBox, std::move(name), geometry, index) {}

void RichTextBox::SetText(const std::string& v) {
  bool changed = v != text_;
  text_ = v;
  selStart_ = selLength_ = 0;
  colors_.clear();
  Notify(Prop::Text);
  Notify(Prop::Colors);
  if (changed) FireChange();
}

void RichTextBox::SetSelStart(int v) {
  if (v < 0) throw InvalidProperty();
  selStart_ = std::min(v, static_cast<int>(text_.size()));
  selLength_ = 0;
  Notify(Prop::Selection);
}

void RichTextBox::SetSelLength(int v) {
  if (v < 0) throw InvalidProperty();
  selLength_ = std::min(v, static_cast<int>(text_.size()) - selStart_);
  Notify(Prop::Selection);
}

void RichTextBox::SetSelText(const std::string& v) {
  // Ranges after the insertion point move with the text.
  int removed = selLength_;
  int delta = static_cast<int>(v.size()) - removed;
  text_ = text_.substr(0, selStart_) + v + text_.substr(selStart_ + selLength_);
  for (ColorRange& r : colors_)
    if (r.start >= selStart_ + removed) r.start += delta;
  selStart_ += static_cast<int>(v.size());
  selLength_ = 0;
  Notify(Prop::Text);
  Notify(Prop::Colors);
  FireChange();
}

void RichTextBox::SetSelColor(long color) {
  if (selLength_ <= 0) return;
  colors_.push_back(ColorRange{selStart_, selLength_, color});
  Notify(Prop::Colors);
}

long RichTextBox::ColorAt(int position) const {
  for (auto it = colors_.rbegin(); it != colors_.rend(); ++it)
    if (position >= it->start && position < it->start + it->length) return it->color;
  return ForeColor();
}

long RichTextBox::SelColor() const { return ColorAt(selStart_); }

// ---- FlexGrid

FlexGrid::FlexGrid(Form* form, std::string name, Rect geometry, int index)
    : Control(form, Kind::FlexGrid, std::move(name), geometry, index) {
  Resize();
}

void FlexGrid::Resize() {
  cells_.resize(rows_);
  for (auto& row : cells_) row.resize(cols_);
  colWidths_.resize(cols_, 960);
  colAlign_.resize(cols_, 0);
  rowHeights_.resize(rows_, 240);
  if (row_ >= rows_) row_ = rows_ - 1;
  if (col_ >= cols_) col_ = cols_ - 1;
  Notify(Prop::Cells);
}

void FlexGrid::SetRows(int v) {
  if (v < 0) throw InvalidProperty();
  rows_ = v;
  Resize();
}

void FlexGrid::SetCols(int v) {
  if (v < 0) throw InvalidProperty();
  cols_ = v;
  Resize();
}

void FlexGrid::MoveTo(int row, int col) {
  if (row == row_ && col == col_) return;
  Fire(*this, "LeaveCell", OnLeaveCell);
  row_ = row;
  col_ = col;
  Notify(Prop::Selection);
  Fire(*this, "EnterCell", OnEnterCell);
  Fire(*this, "RowColChange", OnRowColChange);
}

void FlexGrid::SetRow(int v) {
  if (v < 0 || v >= rows_) throw VbError(30009, "Invalid Row value");
  MoveTo(v, col_);
}

void FlexGrid::SetCol(int v) {
  if (v < 0 || v >= cols_) throw VbError(30010, "Invalid Col value");
  MoveTo(row_, v);
}

const std::string& FlexGrid::TextMatrix(int row, int col) const {
  if (row < 0 || row >= rows_) throw VbError(381, "Subscript out of range");
  if (col < 0 || col >= cols_) throw VbError(381, "Subscript out of range");
  return cells_[row][col];
}

void FlexGrid::SetTextMatrix(int row, int col, const std::string& v) {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_) throw VbError(381, "Subscript out of range");
  cells_[row][col] = v;
  Notify(Prop::Cells);
}

std::string FlexGrid::Text() const {
  if (row_ < 0 || col_ < 0 || row_ >= rows_ || col_ >= cols_) return std::string();
  return cells_[row_][col_];
}

void FlexGrid::SetText(const std::string& v) { SetTextMatrix(row_, col_, v); }

int FlexGrid::ColWidth(int col) const { return col >= 0 && col < cols_ ? colWidths_[col] : 0; }
void FlexGrid::SetColWidth(int col, int twips) {
  if (col < 0 || col >= cols_) throw VbError(381, "Subscript out of range");
  colWidths_[col] = twips;
  Notify(Prop::Cells);
}
int FlexGrid::RowHeight(int row) const { return row >= 0 && row < rows_ ? rowHeights_[row] : 0; }
void FlexGrid::SetRowHeight(int row, int twips) {
  if (row < 0 || row >= rows_) throw VbError(381, "Subscript out of range");
  rowHeights_[row] = twips;
  Notify(Prop::Cells);
}
int FlexGrid::ColAlignment(int col) const { return col >= 0 && col < cols_ ? colAlign_[col] : 0; }
void FlexGrid::SetColAlignment(int col, int v) {
  if (col < 0 || col >= cols_) throw VbError(381, "Subscript out of range");
  colAlign_[col] = v;
  Notify(Prop::Cells);
}
int FlexGrid::CellAlignment(int row, int col) const {
  auto it = cellAlign_.find({row, col});
  return it == cellAlign_.end() ? ColAlignment(col) : it->second;
}
void FlexGrid::SetCellAlignment(int row, int col, int v) {
  cellAlign_[{row, col}] = v;
  Notify(Prop::Cells);
}
int FlexGrid::CellLeft() const {
  int x = 0;
  for (int c = 0; c < col_; ++c) x += colWidths_[c];
  return x;
}
int FlexGrid::CellTop() const {
  int y = 0;
  for (int r = 0; r < row_; ++r) y += rowHeights_[r];
  return y;
}
void FlexGrid::Clear() {
  for (auto& row : cells_)
    for (auto& cell : row) cell.clear();
  Notify(Prop::Cells);
}

// ---- CommonDialog

CommonDialog::CommonDialog(Form* form, std::string name, int index)
    : Control(form, Kind::CommonDialog, std::move(name), Rect{}, index) {
  SetVisible(false);
}

void CommonDialog::Run(FileDialogKind kind) {
  FileDialogRequest request;
  request.kind = kind;
  request.title = DialogTitle;
  request.filter = Filter;
  request.filterIndex = FilterIndex;
  request.initDir = InitDir;
  request.fileName = FileName;
  request.defaultExt = DefaultExt;
  request.flags = Flags;
  request.owner = &Parent();
  CountInterruption();
  FileDialogAnswer answer = CurrentHost().FileDialog(request);
  if (answer.cancelled || answer.files.empty()) {
    if (CancelError) throw VbError(kErrCancel, "Cancel was selected.");
    return;
  }
  FilterIndex = answer.filterIndex;
  if (answer.files.size() == 1) {
    FileName = answer.files[0];
    std::size_t slash = FileName.find_last_of('\\');
    FileTitle = slash == std::string::npos ? FileName : FileName.substr(slash + 1);
    return;
  }
  // Several files: the folder of the first, then every name, separated by NULs.
  const std::string& first = answer.files[0];
  std::size_t slash = first.find_last_of('\\');
  std::string folder = slash == std::string::npos ? std::string() : first.substr(0, slash);
  FileName = folder;
  for (const std::string& f : answer.files) {
    std::size_t s = f.find_last_of('\\');
    FileName += '\0';
    FileName += s == std::string::npos ? f : f.substr(s + 1);
  }
  FileTitle.clear();
}

void CommonDialog::ShowOpen() { Run(FileDialogKind::Open); }
void CommonDialog::ShowSave() { Run(FileDialogKind::Save); }
void CommonDialog::ShowHelp() {
  CountInterruption();
  CurrentHost().ShowHelp(HelpFile, HelpCommand);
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
  if (modal == vbModal && visible_ && !modal_)
    throw VbError(400, "Form already displayed; can't show modally");
  if (owner != nullptr) owner_ = owner;
  bool wasVisible = visible_;
  visible_ = true;
  if (modal == vbModal) modal_ = true;
  if (!wasVisible || modal == vbModal) EachObserver([&](Observer& o) { o.FormShown(*this, modal == vbModal); });
  if (!wasVisible) {
    // The first control that can take the focus gets it, unless code asked for another one.
    Control* target = pendingFocus_;
    pendingFocus_ = nullptr;
    if (target == nullptr || !target->Usable()) {
      target = nullptr;
      std::vector<Control*> order = controls_;
      std::stable_sort(order.begin(), order.end(),
                       [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
      for (Control* c : order)
        if (c->Focusable() && c->TabStop() && c->Usable()) {
          target = c;
          break;
        }
    }
    if (target != nullptr && active_ == nullptr) MoveFocus(*this, target);
    if (!loaded_) return;
    RunHandler(*this, "Form_Activate", [this] { Form_Activate(); });
  }
  if (modal != vbModal || !loaded_ || !visible_) {
    if (!loaded_ || !visible_) modal_ = false;
    return;
  }
  CountInterruption();
  g_modal.push_back(this);
  EachObserver([&](Observer& o) { o.ModalLoopStarted(*this); });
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

void Form::Hide() {
  if (!visible_) return;
  visible_ = false;
  EachObserver([&](Observer& o) { o.FormHidden(*this); });
}

void Form::PopupMenu(Menu& menu, float x, float y) {
  CountInterruption();
  CurrentHost().PopupMenu(*this, menu, x, y);
}

bool Unload(Form& form, int mode) {
  if (!form.loaded_) return true;
  int cancel = 0;
  RunHandler(form, "Form_QueryUnload", [&] { form.Form_QueryUnload(cancel, mode); });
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
  unsigned serial = ++form.focusSerial_;
  form.active_ = nullptr;
  if (old != nullptr) Fire(*old, "LostFocus", old->OnLostFocus);
  if (form.focusSerial_ != serial) return;  // the LostFocus handler put the focus elsewhere
  form.active_ = target;
  EachObserver([&](Observer& o) { o.FocusChanged(form, target); });
  if (target != nullptr) Fire(*target, "GotFocus", target->OnGotFocus);
}

}  // namespace corvane::forms

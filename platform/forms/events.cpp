#include "platform/forms/events.h"

#include <algorithm>

#include "platform/error/vberror.h"
#include "platform/forms/msgbox.h"

namespace corvane::forms {

namespace {

std::vector<Observer*> g_observers;
int g_depth = 0;
// True while an event that the loop delivers (an operator's action, a timer tick) has not yet
// reached its first handler.
bool g_fromLoop = false;

}  // namespace

std::vector<Observer*> Observers() { return g_observers; }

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

EventScope::EventScope() { ++g_depth; }
EventScope::~EventScope() { --g_depth; }
int EventScope::Depth() { return g_depth; }

}  // namespace corvane::forms

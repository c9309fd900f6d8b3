#pragma once
// What the sources of the window model share among themselves; nothing outside platform/forms
// includes it.
#include <functional>
#include <vector>

#include "platform/forms/forms.h"

namespace corvane::forms {

// The observers as they are now (host.cpp): an observer may register or leave while it is told.
std::vector<Observer*> Observers();

template <class F>
void EachObserver(F&& f) {
  for (Observer* o : Observers()) f(*o);
}

// Runs a control's handler on a copy: a handler may unload the control whose event it is
// handling.
template <class... A>
void Fire(const Control& control, const char* event, const std::function<void(A...)>& handler, A... args) {
  if (!handler) return;
  auto copy = handler;
  RunHandler(control, event, [&] { copy(args...); });
}

inline VbError InvalidProperty() { return VbError(kErrInvalidPropertyValue, "Invalid property value"); }

// The timers whose tick fell due and waits for the pump (menus_timers.cpp).
extern std::vector<Timer*> g_dueTimers;
// Set as the program ends, before the loaded windows die with the statics (forms.cpp).
extern bool g_exiting;

}  // namespace corvane::forms

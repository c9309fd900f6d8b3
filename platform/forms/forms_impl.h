#pragma once
// What the sources of the window model share among themselves; nothing outside platform/forms
// includes it.
#include <vector>

#include "platform/error/vberror.h"
#include "platform/forms/basics.h"

namespace corvane::forms {

inline VbError InvalidProperty() { return VbError(kErrInvalidPropertyValue, "Invalid property value"); }

// The timers whose tick fell due and waits for the pump (menus_timers.cpp).
extern std::vector<Timer*> g_dueTimers;
// Set as the program ends, before the loaded windows die with the statics (forms.cpp).
extern bool g_exiting;

}  // namespace corvane::forms

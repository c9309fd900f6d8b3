#include "platform/forms/menus_timers.h"

#include <algorithm>

#include "platform/clock/clock.h"
#include "platform/forms/events.h"
#include "platform/forms/form.h"
#include "platform/forms/forms_impl.h"
#include "platform/forms/host.h"

namespace corvane::forms {

std::vector<Timer*> g_dueTimers;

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

bool TimersDue() { return !g_dueTimers.empty(); }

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

}  // namespace corvane::forms

#pragma once
// Timers that tick on the program's clock, and menus (bar, items, pop-ups, shortcuts).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace corvane::forms {

class Timer : public Control {
 public:
  Timer(Form* form, std::string name, int interval = 0, bool enabled = false, int index = -1);
  ~Timer() override;
  // Ticks run every Interval milliseconds while the timer is enabled and its form loaded.
  void SetEnabled(bool v) override;
  int Interval() const { return interval_; }
  void SetInterval(int ms);
  std::function<void()> OnTimer;

  // Clock side: the tick fell due; DoEvents delivers it (several due ticks make one).
  void Due();
  void Deliver();
  void Restart();
  void Stop();

 private:
  int interval_;
  std::uint64_t task_ = 0;
  void* clock_ = nullptr;
  bool running_ = false;  // no tick while the handler itself runs
};

class Menu : public Control {
 public:
  // caption "-" makes a separator; shortcut like "Ctrl+S" or "F1".
  Menu(Form* form, std::string name, const std::string& caption, Menu* parent = nullptr,
       const std::string& shortcut = "", int index = -1);
  Menu* ParentMenu() const { return parent_; }
  const std::vector<Menu*>& Items() const { return items_; }
  bool IsSeparator() const { return Caption() == "-"; }
  const std::string& Shortcut() const { return shortcut_; }
  bool Checked() const { return checked_; }
  void SetChecked(bool v);
  // Enabled and visible along the whole chain of parents.
  bool Reachable() const;

 private:
  Menu* parent_;
  std::vector<Menu*> items_;
  std::string shortcut_;
  bool checked_ = false;
};

}  // namespace corvane::forms

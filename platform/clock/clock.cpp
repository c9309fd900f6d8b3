/*
 * Keeps the program's time: date and time text, a time line of tasks shared by both clocks, and
 * the waits of the window loop. Clock holds its tasks in a multimap keyed by due time. RunOne
 * takes the earliest off before running it, and RunDue repeats that up to the present. Each
 * clock's Sleep and Idle mix these runs with real sleeping or with jumps of virtual time. Without
 * a DoEvents hook or an event-wait hook, DoEvents only runs due tasks and the waits sleep the
 * clock.
 */
#include "platform/clock/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <thread>

namespace corvane {

namespace {
std::optional<std::tm> fixedMoment;
std::optional<std::tm> clockZero;

// A fixed moment comes first, then a dated clock, then the system's local time. With the clock
// dated at midnight and Now() at 3725.6, the floor gives 3725 seconds, so the moment reads
// 01:02:05.
std::tm LocalMoment() {
  if (fixedMoment) return *fixedMoment;
  if (clockZero) {
    // Counted as UTC, which has no summer time: the clock's every second is one second of the date.
    std::tm zero = *clockZero;
    const std::time_t at = timegm(&zero) + static_cast<std::time_t>(std::floor(TheClock().Now()));
    std::tm moment{};
    gmtime_r(&at, &moment);
    return moment;
  }
  std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}
}  // namespace

std::string ShortDate() {
  std::tm m = LocalMoment();
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", m.tm_mday, m.tm_mon + 1, m.tm_year + 1900);
  return text;
}

std::string TimeOfDay() {
  std::tm m = LocalMoment();
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", m.tm_hour, m.tm_min, m.tm_sec);
  return text;
}

void FixDateTime(std::optional<std::tm> moment) { fixedMoment = moment; }

void DateTheClock(std::optional<std::tm> zero) { clockZero = zero; }

float Clock::Timer() const { return static_cast<float>(ExactTimer()); }

double Clock::ExactTimer() const { return std::fmod(Now(), 86400.0); }

float Clock::TimerSince(float start) const { return TimerBetween(start, Timer()); }

// A reading taken 0.5 s after midnight against a start of 86399.5 gives -86399, and adding the day
// makes 1 s; a span of a day or more cannot be told apart.
float Clock::TimerBetween(float start, float end) {
  float t = end - start;
  if (t < 0) t += 86400.0f;
  return t;
}

Clock::TaskId Clock::At(double when, std::function<void()> task) {
  TaskId id = nextId_++;
  tasks_.emplace(when, std::make_pair(id, std::move(task)));
  return id;
}

void Clock::Cancel(TaskId id) {
  for (auto it = tasks_.begin(); it != tasks_.end(); ++it) {
    if (it->second.first == id) {
      tasks_.erase(it);
      return;
    }
  }
}

double Clock::NextDue() const { return tasks_.empty() ? -1.0 : tasks_.begin()->first; }

bool Clock::RunOne(double until) {
  if (tasks_.empty() || tasks_.begin()->first > until) return false;
  // The task is moved out and erased before it runs, so a task that schedules or cancels others,
  // or calls RunDue itself, never meets its own entry.
  auto task = std::move(tasks_.begin()->second.second);
  tasks_.erase(tasks_.begin());
  task();
  return true;
}

void Clock::RunDue() {
  double now = Now();
  while (RunOne(now)) {
  }
}

RealClock::RealClock() {
  using namespace std::chrono;
  std::time_t t = system_clock::to_time_t(system_clock::now());
  std::tm local{};
  localtime_r(&t, &local);
  local.tm_hour = local.tm_min = local.tm_sec = 0;
  local.tm_isdst = -1;
  midnightEpoch_ = static_cast<double>(std::mktime(&local));
}

double RealClock::Now() const {
  using namespace std::chrono;
  double epoch = duration<double>(system_clock::now().time_since_epoch()).count();
  return epoch - midnightEpoch_;
}

// Each pass sleeps until the end or the next task, whichever is earlier, then runs what fell due;
// a task that runs long only shortens the rest of the wait.
void RealClock::Sleep(double seconds) {
  double end = Now() + seconds;
  for (double now = Now(); now < end; now = Now()) {
    RunDue();
    double until = end;
    double due = NextDue();
    if (due >= 0 && due < until) until = due;
    if (until > now) std::this_thread::sleep_for(std::chrono::duration<double>(until - now));
  }
  RunDue();
}

void RealClock::Idle() {
  // A flat round: what falls due meanwhile runs at its end, a few milliseconds late at most, and
  // does not wake the wait in between.
  RunDue();
  std::this_thread::sleep_for(std::chrono::duration<double>(kIdleSeconds));
  RunDue();
}

void VirtualClock::Sleep(double seconds) {
  // Negative seconds count as none. Time jumps to each task's moment before it runs and never goes
  // back: with now at 100, Sleep(5) and a task at 102, the task runs at 102 and time ends at 105.
  double end = now_ + (seconds > 0 ? seconds : 0);
  for (double due = NextDue(); due >= 0 && due <= end; due = NextDue()) {
    if (due > now_) now_ = due;
    RunOne(now_);
  }
  if (end > now_) now_ = end;
}

void VirtualClock::Idle() {
  // A task due within the step ends the step there: now at 100 and a task at 100.004 advance 0.004
  // s. An overdue task makes the sleep negative, which runs it without moving time.
  double step = now_ + kIdleSeconds;
  double due = NextDue();
  Sleep((due >= 0 && due < step ? due : step) - now_);
}

namespace {
RealClock& DefaultClock() {
  static RealClock clock;
  return clock;
}
Clock* g_clock = nullptr;
std::function<void()> g_doEvents;
std::function<double()> g_quietUntil;
std::function<void(double)> g_eventWait;
}  // namespace

Clock& TheClock() { return g_clock != nullptr ? *g_clock : DefaultClock(); }
void UseClock(Clock* clock) { g_clock = clock; }

void DoEvents() {
  if (g_doEvents) g_doEvents();
  else TheClock().RunDue();
}

void SetDoEventsHook(std::function<void()> hook, std::function<double()> quietUntil) {
  g_doEvents = std::move(hook);
  g_quietUntil = std::move(quietUntil);
}

double EventsQuietUntil() {
  if (g_quietUntil) return g_quietUntil();
  return g_doEvents ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

void SetEventWaitHook(std::function<void(double until)> hook) { g_eventWait = std::move(hook); }

void WaitForEvents(double seconds) {
  Clock& clock = TheClock();
  if (clock.IsVirtual()) {
    clock.Idle();
    return;
  }
  // Tasks due now run first, so that the clock's next task bounds the sleep; a bound already
  // reached returns without waiting.
  clock.RunDue();
  const double now = clock.Now();
  double until = now + seconds;
  const double due = clock.NextDue();
  if (due >= 0 && due < until) until = due;
  if (until <= now) return;
  if (g_eventWait) g_eventWait(until);
  else clock.Sleep(until - now);
  clock.RunDue();
}

void PollWait::Round() {
  Clock& clock = TheClock();
  if (clock.IsVirtual()) {
    DoEvents();
    return;
  }
  const bool espera = next_ > clock.Now();
  if (espera) {
    // Nothing is due before the next poll but what the events bring: the clock's tasks that fall
    // due meanwhile (a window timer's tick) run when the sleep ends, a period late at most.
    clock.RunDue();
    if (g_eventWait) g_eventWait(next_);
    else std::this_thread::sleep_for(std::chrono::duration<double>(next_ - clock.Now()));
    clock.RunDue();
  }
  const double now = clock.Now();
  const bool due = now >= expected_;
  // Events go through after a sleep, once the expected moment is reached, or a period after their
  // last delivery when the rounds come at once.
  if (espera || due || now - events_ >= period_) {
    DoEvents();
    events_ = clock.Now();
  }
  next_ = clock.Now() + period_;
  // With period 0.1 at 5.0 and news expected at 5.05, the next poll is clipped to 5.05; from then
  // on every round polls at once.
  if (next_ > expected_) next_ = due ? -1 : expected_;
}

void RealPause(double seconds) {
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace corvane

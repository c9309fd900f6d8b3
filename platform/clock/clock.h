#pragma once
// Time of day and waiting. corvane runs on the real clock; tests and the simulated range can run
// on a virtual clock, where waiting advances virtual time and runs whatever falls due meanwhile
// (window timers, simulated instruments), so a whole acquisition takes milliseconds.
#include <cstdint>
#include <functional>
#include <ctime>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace corvane {

class Clock {
 public:
  using TaskId = std::uint64_t;
  virtual ~Clock() = default;

  // Seconds since midnight of the day the clock started (grows past 86400 on later days).
  virtual double Now() const = 0;
  // The runtime's Timer: seconds since local midnight, single precision, back to 0 at midnight.
  float Timer() const;
  // The same at the clock's full precision: a wait for a Timer value sleeps until it, not until a
  // reading rounded to a few milliseconds says it is near.
  double ExactTimer() const;
  // Seconds since `start`, an earlier reading of Timer: past midnight, where Timer went back to 0,
  // the day is added.
  float TimerSince(float start) const;
  // Seconds from `start` to `end`, two readings of Timer, `end` the later: past midnight the day is
  // added.
  static float TimerBetween(float start, float end);
  // Waits, running the tasks that fall due on the way.
  virtual void Sleep(double seconds) = 0;
  // One round of a wait that polls: lets time pass (virtual: up to the next task, at most
  // kIdleSeconds; real: kIdleSeconds) and runs what falls due. A wait that reads an instrument
  // between its rounds (the CAN reply and status waits) thus reads it about as often on the real
  // clock as on the virtual one: as often as the drives send their status, not as fast as the
  // processor goes.
  virtual void Idle() = 0;
  static constexpr double kIdleSeconds = 0.01;
  virtual bool IsVirtual() const = 0;

  // Tasks on the clock's time line; they run from Sleep, Idle and RunDue.
  TaskId At(double when, std::function<void()> task);
  TaskId After(double delay, std::function<void()> task) { return At(Now() + delay, std::move(task)); }
  void Cancel(TaskId id);
  // Runs every task whose time has come, in time order.
  void RunDue();
  // Time of the earliest task, or a negative number when there is none.
  double NextDue() const;

 protected:
  // Runs the earliest task when its time is at or before `until`; false when none was due.
  bool RunOne(double until);

 private:
  std::multimap<double, std::pair<TaskId, std::function<void()>>> tasks_;
  TaskId nextId_ = 1;
};

class RealClock : public Clock {
 public:
  RealClock();
  double Now() const override;
  void Sleep(double seconds) override;
  void Idle() override;
  bool IsVirtual() const override { return false; }

 private:
  double midnightEpoch_;  // system time of the local midnight that starts day 0
};

class VirtualClock : public Clock {
 public:
  explicit VirtualClock(double startSecondsOfDay = 10 * 3600.0) : now_(startSecondsOfDay) {}
  double Now() const override { return now_; }
  void Sleep(double seconds) override;
  void Idle() override;
  bool IsVirtual() const override { return true; }
  // Moves time forward by the given seconds, as Sleep does.
  void Advance(double seconds) { Sleep(seconds); }

 private:
  double now_;
};

// The clock of the program: a real clock until a test or the simulated range installs another.
Clock& TheClock();
void UseClock(Clock* clock);  // nullptr goes back to the real clock

// The system date in its short form ("24/04/2006") and the time of day ("10:11:12"), local time,
// as files stamp them. Tests fix the moment the program reads; std::nullopt returns to the
// system's.
std::string ShortDate();
std::string TimeOfDay();
void FixDateTime(std::optional<std::tm> moment);
// Dates the program's clock: with a moment given, ShortDate and TimeOfDay read that moment plus
// the clock's seconds (TheClock().Now()), so that a run on the virtual clock stamps its files with
// the same dates and times whenever it is played, and they move on as its virtual time does. A
// moment fixed with FixDateTime comes first; std::nullopt returns to the system's date.
void DateTheClock(std::optional<std::tm> clockZero);

// DoEvents: delivers pending window events and due timer ticks. The forms host installs it; until
// then it only runs the clock's due tasks.
void DoEvents();
// `quietUntil` tells until which virtual moment a round of the hook would have nothing to do but
// run the clock's due tasks (no pending event, no timer tick, no operator action due): a simulated
// instrument that a program polls in a loop may then let several rounds' time pass in one call.
// A hook installed without it is never quiet.
void SetDoEventsHook(std::function<void()> hook, std::function<double()> quietUntil = nullptr);
// That moment: +infinity without a hook (a round only runs the clock's tasks), -infinity for a
// hook that does not say.
double EventsQuietUntil();

// A round of a wait that lets window events through and has nothing else to do for `seconds` (the
// rest of a timed wait): on the real clock it sleeps until then, until the clock's next task or
// until a window event comes, whichever is first, and runs the tasks that fall due; the window
// events themselves are delivered by the DoEvents that follows. On a virtual clock, where nothing
// comes from outside, it is a round of Idle.
void WaitForEvents(double seconds);
// How the forms host sleeps until a moment of the clock or an operator's action, whichever comes
// first; without a hook the real clock sleeps (a program without windows has no events to wait
// for).
void SetEventWaitHook(std::function<void(double until)> hook);

// The rounds of a wait that polls an instrument or a drive and lets window events through between
// its polls (the end of a motion, a sweep's points, an analyzer's measurement). On the real clock a
// round sleeps until the instrument is next to be polled, `period` after the round before, or
// until a window event comes, runs the clock's tasks that fell due meanwhile, and then delivers the
// events (DoEvents): the wait polls at the rate the instrument needs, and STOP still ends it at
// once. After a poll that brought news (a point
// reported) the next round polls at once (Again), so that what queued in the instrument meanwhile
// is taken without delay; such rounds deliver the events once a period.
// A wait that knows when its news is due (a motion's end, worked out from its way and its speed)
// says so (Expect): it polls at its period until that moment and from then on at once after each
// poll, at the pace of what it reads (a drive's status comes every hundredth of a second), letting
// the events through at every round; the news is then taken as soon as it comes, not up to a
// period late, and the wait sleeps through the rest of it.
// On a virtual clock a round only delivers the events, as it always has: the polls' own bus time
// moves that clock, so a run sends the same at the same virtual moments.
class PollWait {
 public:
  explicit PollWait(double period) : period_(period) {}
  void Round();
  void Again() { next_ = -1; }
  void Expect(double moment) { expected_ = moment; }

 private:
  double period_;
  double next_ = -1;                                         // clock time of the next poll; negative: at once
  double events_ = -std::numeric_limits<double>::infinity();  // when the events were last delivered
  double expected_ = std::numeric_limits<double>::infinity();  // when the news is due
};

// A pause of real time, whatever the clock: on a virtual clock a child program still runs in real
// time, and a loop that waits for it gives it the processor this way.
void RealPause(double seconds);

}  // namespace corvane

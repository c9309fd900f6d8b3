/*
 * Simulates a motion drive on a CAN bus: LenzeProtocol decodes the frames for a node into calls on
 * its LenzeDrive (network commands, code reads and writes, control bytes) and encodes the drive's
 * status frame. The drive keeps its codes in a table sorted by code and sub-index, moves along a
 * Path of legs laid out on the clock, and reads position and status off that path for any time t.
 * A register run schedules one clock task per grid point of its last leg; Stop cancels the tasks
 * still ahead, and the counter counts the points already passed.
 */
#include "sim/lenze.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace corvane::sim {
namespace {
constexpr double kJogReach = 1e10;      // a jog runs until told to stop or until a switch
constexpr double kLimitExit = 5000.0;   // a limit exit clears the switch by half a unit
constexpr double kOnSwitch = 0.5;       // drive values within which a switch is pressed
constexpr int kFirstRelativeProfile = 31;  // profiles 31 to 36: the relative moves of axes 1 to 6
bool IsRelative(int profile) { return profile >= kFirstRelativeProfile && profile < kFirstRelativeProfile + 6; }
}  // namespace

// Code 2 starts at 42, which the ready flag of ReadCode and the re-enable in Control require.
LenzeDrive::LenzeDrive(int node) : node_(node) { codes_.push_back({Clave{2, 0}, 42}); }

// The pending start and the register-point tasks capture this, so each is cancelled before the
// drive goes.
LenzeDrive::~LenzeDrive() {
  if (pendingStart_ != 0) TheClock().Cancel(pendingStart_);
  for (const Point& p : points_) TheClock().Cancel(p.task);
}

void LenzeDrive::SetPosition(double driveValue) {
  path_.Reset(driveValue);
  placed_ = true;
}

void LenzeDrive::SetLimitSwitches(std::optional<double> positive, std::optional<double> negative) {
  positiveSwitch_ = positive;
  negativeSwitch_ = negative;
}

void LenzeDrive::InjectFault(bool on) {
  faultCause_ = on;
  if (on) {
    faultLatched_ = true;
    Stop();
  }
}

bool LenzeDrive::Modulo() const { return modulo_; }

double LenzeDrive::Span() const { return span_; }

// codes_ stays sorted by Clave because WriteCode inserts at this lower bound; callers still
// compare the entry for an exact match.
std::vector<std::pair<LenzeDrive::Clave, std::int32_t>>::const_iterator LenzeDrive::Busca(const Clave& clave) const {
  return std::lower_bound(codes_.begin(), codes_.end(), clave,
                          [](const std::pair<Clave, std::int32_t>& e, const Clave& k) { return e.first < k; });
}

std::int32_t LenzeDrive::Code(int code, int sub) const {
  auto it = Busca(Clave{code, sub});
  if (it != codes_.end() && it->first == Clave{code, sub}) return it->second;
  // An unwritten code reads 0, but 4710 reads 1 at every sub-index, so a profile without a mode
  // moves the shorter way in Unwrapped.
  if (code == 4710) return 1;
  return 0;
}

void LenzeDrive::NmtCommand(std::uint8_t command) {
  switch (command) {
    case 0x01: nmt_ = Nmt::Operational; break;
    case 0x02: nmt_ = Nmt::Stopped; break;
    case 0x80: nmt_ = Nmt::PreOperational; break;
    // Unlike 0x82, 0x81 halts any motion first; both come back in Operational only with autoStart.
    case 0x81:
      Stop();
      nmt_ = autoStart ? Nmt::Operational : Nmt::PreOperational;
      break;
    case 0x82: nmt_ = autoStart ? Nmt::Operational : Nmt::PreOperational; break;
    default: break;
  }
}

bool LenzeDrive::ReadCode(int code, int sub, std::int32_t& value) const {
  // 2575 is not in the table: it reads the present position, wrapped on a modulo axis and rounded.
  // 2659 sub 9 reads 1 only while enabled, with no fault latched and code 2 at 42. Every read
  // succeeds.
  if (code == 2575) {
    value = static_cast<std::int32_t>(std::llround(PositionAt(TheClock().Now())));
    return true;
  }
  if (code == 2659 && sub == 9) {
    value = !disabled_ && !faultLatched_ && Code(2) == 42 ? 1 : 0;
    return true;
  }
  value = Code(code, sub);
  return true;
}

bool LenzeDrive::WriteCode(int code, int sub, std::int32_t value) {
  // A refused write leaves the table untouched and makes the protocol answer an abort; 4710 takes
  // only the modes 1, 11, 13 and 15.
  if (refused_.count(code) != 0 || code == 2575 || code == 2659) return false;
  if (code == 4710 && value != 1 && value != 11 && value != 13 && value != 15) return false;
  if (code == 2 && value == 41) {
    disabled_ = true;
    Stop();
  }
  // The path restarts at value, standing still; placed_ is set only if this moves the axis, so
  // writing the present position keeps a later 2701 write free to recentre.
  if (code == 2642) {
    Stop();
    if (value != std::llround(path_.Position(Now()))) placed_ = true;
    path_.Reset(value);
  }
  const Clave clave{code, sub};
  auto at = codes_.begin() + (Busca(clave) - codes_.cbegin());
  if (at != codes_.end() && at->first == clave) at->second = value;
  else codes_.insert(at, {clave, value});
  // Recomputed after every write, whatever code changed; a span of 0 or less falls back to
  // 3600000.
  modulo_ = Code(2528) == 2;
  const double span = Code(3021);
  span_ = span > 0 ? span : 3600000.0;
  // Until the axis is placed or has moved, a 2701 write pulls a linear axis outside the interval
  // in 2701 subs 2 and 1 to its rounded middle: low 0, high 1000, position 5000 gives 500.
  if (code == 2701 && !placed_ && !modulo_) {
    const double low = Code(2701, 2), high = Code(2701, 1), p = path_.Position(Now());
    if (low < high && (p < low || p > high)) path_.Reset(std::nearbyint((low + high) / 2));
  }
  return true;
}

void LenzeDrive::Control(std::uint8_t control, std::uint8_t command) {
  std::uint8_t previous = control_;
  control_ = control;
  command_ = command;
  // In this order: the bit of 2 stops, a rising bit of 32 clears the profile error and the latched
  // fault (unless its cause persists) and re-enables when code 2 is 42, the bit of 128 drops the
  // register points, and a rising bit of 8 with the bit of 4 held starts a run, a register run
  // when the bit of 64 is set.
  if ((control & 2) != 0) Stop();
  if ((control & 32) != 0 && (previous & 32) == 0) {
    profileError_ = false;
    if (!faultCause_) faultLatched_ = false;
    if (Code(2) == 42) disabled_ = false;
  }
  if ((control & 128) != 0) ClearPoints();
  if ((control & 8) != 0 && (previous & 8) == 0 && (control & 4) != 0) {
    const bool registerRun = (control & 64) != 0;
    if (startLag > 0) {
      // A second start within startLag replaces the first; Stop also cancels it.
      if (pendingStart_ != 0) TheClock().Cancel(pendingStart_);
      pendingStart_ = TheClock().After(startLag, [this, registerRun] {
        pendingStart_ = 0;
        if (registerRun) StartRegisterRun();
        else StartProfile();
      });
    } else if (registerRun) {
      StartRegisterRun();
    } else {
      StartProfile();
    }
  }
  // Only a control byte of 0 reads the command as a jog: 2 and 4 jog up and down, 3 and 5 leave a
  // switch in directions that code 2527 swaps, and 0 ends a jog but not a profile move.
  if (control == 0) {
    switch (command) {
      case 2: StartJog(+1); break;
      case 4: StartJog(-1); break;
      case 3: StartJog(Code(2527) == 0 ? -2 : +2); break;
      case 5: StartJog(Code(2527) == 0 ? +2 : -2); break;
      case 0:
        if (jogging_) Stop();
        break;
      default: break;
    }
  }
}

LenzeDrive::Status LenzeDrive::StatusAt(double t) const {
  Status s;
  bool moving = path_.Moving(t);
  double p = path_.Position(t);
  if (CanMove()) s.word |= 1u << 0;
  if (faultLatched_) s.word |= 1u << 1;
  // Target reached only at rest, after a leg that no switch clipped and Stop did not cut, and
  // never while jogging.
  if (!moving && reachesTarget_ && !jogging_) s.word |= 1u << 2;
  if (moving) s.word |= 1u << 3;
  if (profileError_) s.word |= 1u << 4;
  if (!Modulo() && positiveSwitch_ && p >= *positiveSwitch_ - kOnSwitch) s.word |= 1u << 5;
  if (!Modulo() && negativeSwitch_ && p <= *negativeSwitch_ + kOnSwitch) s.word |= 1u << 6;
  // Only 15 bits go out, so 32768 points read as 0.
  s.counter = static_cast<std::uint16_t>(CounterAt(t) & 0x7FFF);
  s.position = static_cast<std::int32_t>(std::llround(PositionAt(t)));
  return s;
}

double LenzeDrive::PositionAt(double t) const {
  double p = path_.Position(t);
  return Modulo() ? Wrap(p, Span()) : p;
}

// On a modulo axis the target becomes a position near from: mode 11 moves only forward, 13 only
// back, any other mode the shorter way. Span 3600000, from wrapping to 3500000, target 100000: d
// is -3400000; modes 11 and 1 give from + 200000, mode 13 from - 3400000.
double LenzeDrive::Unwrapped(double target, int mode, double from) const {
  if (!Modulo()) return target;
  double span = Span();
  double d = Wrap(target, span) - Wrap(from, span);
  if (mode == 11) {
    if (d < 0) d += span;
  } else if (mode == 13) {
    if (d > 0) d -= span;
  } else {
    if (d > span / 2) d -= span;
    if (d < -span / 2) d += span;
  }
  return from + d;
}

double LenzeDrive::Speed(int profile) const {
  double v = std::fabs(static_cast<double>(Code(4702, profile)));
  double cap = Code(2708, 1);
  if (cap > 0 && v > cap) v = cap;
  return v;
}

// A leg starts where the path will end, so one added during a motion follows it, or at t's
// position once the path has ended.
bool LenzeDrive::AddLeg(double t, double target, double speed, bool checkSoftLimits) {
  double end = path_.End();
  double from = path_.Position(end > t ? end : t);
  // With 2700 at 1 and low below high, a checked leg aimed outside is refused whole; an unchecked
  // one, a jog, is clamped.
  if (!Modulo() && Code(2700) == 1) {
    double low = Code(2701, 2), high = Code(2701, 1);
    if (low < high) {
      if (checkSoftLimits && (target < low || target > high)) return false;
      if (target < low) target = low;
      if (target > high) target = high;
    }
  }
  bool clipped = false;
  // A leg toward a switch stops at it, and one starting on the pressed switch does not move;
  // either way reachesTarget_ goes false. Moving away from a pressed switch is free.
  if (!Modulo()) {
    if (target > from && positiveSwitch_) {
      double sw = *positiveSwitch_;
      if (from >= sw - kOnSwitch) target = from, clipped = true;
      else if (target > sw) target = sw, clipped = true;
    }
    if (target < from && negativeSwitch_) {
      double sw = *negativeSwitch_;
      if (from <= sw + kOnSwitch) target = from, clipped = true;
      else if (target < sw) target = sw, clipped = true;
    }
  }
  path_.Add(t, target, speed);
  placed_ = true;
  reachesTarget_ = !clipped;
  return true;
}

bool LenzeDrive::BeginProfileRun() {
  if (!CanMove()) {
    profileError_ = true;
    return false;
  }
  Stop();
  return true;
}

void LenzeDrive::StartProfile() {
  double now = Now();
  if (!BeginProfileRun()) return;
  int p = Code(3016);
  double from = path_.Position(now);
  // A relative profile moves by its target from wherever the axis stands, whatever the axis kind.
  double target = IsRelative(p) ? from + Code(4701, p) : Unwrapped(Code(4701, p), Code(4710, p), from);
  target += settleOffset;
  // A soft-limit refusal shows as a profile error in the status.
  if (!AddLeg(now, target, Speed(p), true)) profileError_ = true;
}

void LenzeDrive::StartRegisterRun() {
  double now = Now();
  if (!BeginProfileRun()) return;
  // The selected profile runs up to its target; the next profile's leg sweeps on from there and
  // alone carries register points.
  int runUp = Code(3016), end = runUp + 1;
  double from = path_.Position(now);
  double first = Unwrapped(Code(4701, runUp), Code(4710, runUp), from);
  if (!AddLeg(now, first, Speed(runUp), true)) {
    profileError_ = true;
    return;
  }
  // A run-up that a switch cut short, or whose leg never ends, gets no sweep.
  if (!reachesTarget_ || path_.End() == Path::kNever) return;
  double second = Unwrapped(Code(4701, end), Code(4710, end), first);
  if (!AddLeg(now, second, Speed(end), true)) {
    profileError_ = true;
    return;
  }
  const Path::Leg& leg = path_.Legs().back();
  if (leg.t1 == Path::kNever) return;
  double span = Modulo() ? Span() : 0.0;
  // The first pointsToLose_ points are still recorded but call no onRegisterPoint and add nothing
  // to the count.
  for (double q : GridPoints(leg.p0, leg.p1, Code(3000), Code(3003), span)) {
    double time = Path::TimeAt(leg, q);
    bool lost = pointsToLose_ > 0;
    if (lost) --pointsToLose_;
    double position = span > 0 ? Wrap(q, span) : q;
    Clock::TaskId task = TheClock().At(time, [this, position, lost, time] {
      if (!lost && onRegisterPoint) onRegisterPoint(position, time);
    });
    // counted is cumulative from the last point kept, earlier runs included, so CounterAt reads a
    // single entry; only ClearPoints resets it.
    const int before = points_.empty() ? 0 : points_.back().counted;
    points_.push_back(Point{time, position, lost, task, before + (lost ? 0 : 1)});
  }
}

void LenzeDrive::StartJog(int direction) {
  if (!CanMove()) return;
  double now = Now();
  Stop();
  jogging_ = true;
  double from = path_.Position(now);
  double target;
  if (direction == 2 || direction == -2) {
    // Off a limit switch: to half a unit beyond the switch that is pressed, or half a unit on.
    int dir = direction > 0 ? 1 : -1;
    target = from + dir * kLimitExit;
    // Switch at 100000, from 100000.3, direction -2: the target is 95000, measured from the
    // switch, not from where the axis stands.
    if (dir < 0 && positiveSwitch_ && from >= *positiveSwitch_ - kOnSwitch) target = *positiveSwitch_ - kLimitExit;
    if (dir > 0 && negativeSwitch_ && from <= *negativeSwitch_ + kOnSwitch) target = *negativeSwitch_ + kLimitExit;
  } else {
    // Aims 1e10 away, so the jog runs until Stop, a switch, or the soft limits that the unchecked
    // AddLeg clamps to.
    target = from + direction * kJogReach;
  }
  double cap = Code(2708, 1);
  double speed = std::fabs(static_cast<double>(Code(2620)));
  if (cap > 0 && speed > cap) speed = cap;
  AddLeg(now, target, speed, false);
}

void LenzeDrive::Stop() {
  double now = Now();
  if (pendingStart_ != 0) {
    TheClock().Cancel(pendingStart_);
    pendingStart_ = 0;
  }
  // reachesTarget_ drops only for a motion actually cut short; stopping at rest keeps a reached
  // target.
  bool wasMoving = path_.Moving(now);
  path_.StopAt(now);
  if (wasMoving) reachesTarget_ = false;
  jogging_ = false;
  // Passed points stay so the counter keeps them; removing every point after now also keeps
  // points_ in time order when a new run appends.
  for (auto it = points_.begin(); it != points_.end();) {
    if (it->time > now) {
      TheClock().Cancel(it->task);
      it = points_.erase(it);
    } else {
      ++it;
    }
  }
}

void LenzeDrive::ClearPoints() {
  for (const Point& p : points_) TheClock().Cancel(p.task);
  points_.clear();
  counterBase_ = 0;
}

// upper_bound finds the first point after t; the one before holds the count up to t, and before
// any point the count is counterBase_ alone.
int LenzeDrive::CounterAt(double t) const {
  auto after = std::upper_bound(points_.begin(), points_.end(), t, [](double when, const Point& p) { return when < p.time; });
  return counterBase_ + (after == points_.begin() ? 0 : std::prev(after)->counted);
}

// Node n from 2 takes 0x100 + 0x10·(n-2): node 3 controls on 0x110 and reports on 0x210.
std::uint32_t LenzeProtocol::ControlId(int node) { return node == 1 ? 0x090 : 0x100 + 0x10 * (node - 2); }
std::uint32_t LenzeProtocol::StatusId(int node) { return node == 1 ? 0x190 : 0x200 + 0x10 * (node - 2); }

namespace {
can::CanMsg Frame(std::uint32_t id, std::uint8_t len) {
  can::CanMsg m;
  m.ID = id;
  m.LEN = len;
  return m;
}
void PutLong(can::CanMsg& m, int at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) m.DATA[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
}  // namespace

void LenzeProtocol::Receive(LenzeDrive& drive, const can::CanMsg& msg,
                            const std::function<void(const can::CanMsg&)>& reply) {
  const int n = drive.Node();
  // A target of 0 addresses every node; only the resets 0x81 and 0x82 answer, with one byte on
  // 0x700 + node.
  if (msg.ID == 0 && msg.LEN >= 2) {
    std::uint8_t command = msg.DATA[0], target = msg.DATA[1];
    if (target != 0 && target != n) return;
    drive.NmtCommand(command);
    if (command == 0x81 || command == 0x82) {
      can::CanMsg boot = Frame(0x700 + n, 1);
      reply(boot);
    }
    return;
  }
  // A stopped node still takes network commands, and nothing else.
  if (drive.State() == LenzeDrive::Nmt::Stopped) return;
  const std::uint32_t first = 0x600 + n, second = 0x640 + n;
  if (msg.ID == first || msg.ID == second) {
    // Requests on 0x600 + node answer on 0x580 + node, those on 0x640 + node on 0x5C0 + node,
    // echoing index and sub-index.
    can::CanMsg answer = Frame(msg.ID == first ? 0x580 + n : 0x5C0 + n, 8);
    answer.DATA[1] = msg.DATA[1];
    answer.DATA[2] = msg.DATA[2];
    answer.DATA[3] = msg.DATA[3];
    int index = msg.DATA[1] | (msg.DATA[2] << 8);
    // Indices count down from 0x5FFF: code 2575 is index 22000, bytes 0xF0 0x55.
    int code = 0x5FFF - index;
    int sub = msg.DATA[3];
    std::uint32_t raw = static_cast<std::uint32_t>(msg.DATA[4]) | (msg.DATA[5] << 8) |
                        (msg.DATA[6] << 16) | (static_cast<std::uint32_t>(msg.DATA[7]) << 24);
    bool ok = false;
    // 0x40 reads and answers 0x43 with four bytes; 0x23, 0x2B and 0x2F write four, two and one
    // bytes without sign extension; any other byte ends in the abort.
    switch (msg.DATA[0]) {
      case 0x40: {
        std::int32_t value = 0;
        ok = drive.ReadCode(code, sub, value);
        if (ok) {
          answer.DATA[0] = 0x43;
          PutLong(answer, 4, static_cast<std::uint32_t>(value));
        }
        break;
      }
      case 0x23: ok = drive.WriteCode(code, sub, static_cast<std::int32_t>(raw)); break;
      case 0x2B: ok = drive.WriteCode(code, sub, static_cast<std::int32_t>(raw & 0xFFFF)); break;
      case 0x2F: ok = drive.WriteCode(code, sub, static_cast<std::int32_t>(raw & 0xFF)); break;
      default: break;
    }
    // A successful write answers 0x60.
    if (ok && msg.DATA[0] != 0x40) answer.DATA[0] = 0x60;
    if (!ok) {
      answer.DATA[0] = 0x80;
      PutLong(answer, 4, 0x06090030u);  // value not accepted
    }
    reply(answer);
    return;
  }
  // Control bytes move the drive only in Operational.
  if (msg.ID == ControlId(n) && drive.State() == LenzeDrive::Nmt::Operational) {
    drive.Control(msg.DATA[0], msg.DATA[1]);
  }
}

can::CanMsg LenzeProtocol::StatusFrame(const LenzeDrive& drive, double t) {
  LenzeDrive::Status s = drive.StatusAt(t);
  can::CanMsg m = Frame(StatusId(drive.Node()), 8);
  // Little-endian: the word in bytes 0 and 1, the counter in 2 and 3, the position in 4 to 7.
  m.DATA[0] = static_cast<std::uint8_t>(s.word & 0xFF);
  m.DATA[1] = static_cast<std::uint8_t>(s.word >> 8);
  m.DATA[2] = static_cast<std::uint8_t>(s.counter & 0xFF);
  m.DATA[3] = static_cast<std::uint8_t>(s.counter >> 8);
  PutLong(m, 4, static_cast<std::uint32_t>(s.position));
  return m;
}

}  // namespace corvane::sim

#include "sim/controller.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "sim/program_data.h"

namespace corvane::sim {

ControllerAxes::ControllerAxes() = default;

ControllerAxes::~ControllerAxes() {
  for (Clock::TaskId id : tasks_) TheClock().Cancel(id);
}

void ControllerAxes::SetPosition(int axis, double value) {
  paths_.at(axis - 1).Reset(value);
  placed_.at(axis - 1) = true;
}

double ControllerAxes::Position(int axis) const {
  double p = paths_.at(axis - 1).Position(Now());
  return rotary[axis - 1] ? Wrap(p, 360.0) : p;
}

int ControllerAxes::Poll() {
  if (statuses_.empty()) return 0;
  int s = statuses_.front();
  statuses_.pop_front();
  return s;
}

void ControllerAxes::Halt() {
  for (Clock::TaskId id : tasks_) TheClock().Cancel(id);
  tasks_.clear();
  for (Path& p : paths_) p.StopAt(Now());
}

namespace {

// An angle counted from 0 up to 360, and from -180 (excluded) up to 180.
double From0(double a) { return Wrap(a, 360.0); }
double From180(double a) {
  const double v = From0(a);
  return v > 180.0 ? v - 360.0 : v;
}
constexpr double kSlack = 1e-6;

}  // namespace

double ControllerAxes::Target(int axis, double to, char mode) const {
  const Path& path = paths_[axis - 1];
  double now = Now();
  double end = path.End();
  double from = path.Position(end > now ? end : now);
  if (!rotary[axis - 1]) return to;
  double d = 0;
  if (mode == 'a') {
    // Forwards; an axis at the place (to the last bits of its counts) does not turn round.
    d = From0(to) - From0(from);
    if (d < -kSlack) d += 360.0;
    else if (d < 0) d = 0;
  } else if (mode == 'f') {
    d = From0(to) - From0(from);
  } else if (mode == 'r') {
    d = From180(to) - From180(from);
  } else if (const std::optional<Travel>& t = travel[static_cast<std::size_t>(axis - 1)]; directWithinTravel && t) {
    // Within the travel, from its return limit forwards.
    auto place = [&t](double a) {
      const double x = Wrap(a - t->from, 360.0);
      return x > 360.0 - kSlack ? 0.0 : x;
    };
    d = place(to) - place(from);
  } else {
    d = From0(to) - From0(from);
    if (d > 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
  }
  return from + d;
}

void ControllerAxes::TakeTravel(int axis, const Travel& t) {
  const std::size_t i = static_cast<std::size_t>(axis - 1);
  travel[i] = t;
  if (placed_[i] || !rotary[i]) return;
  const double x = Wrap(Position(axis) - t.from, 360.0);
  if (x > t.length + kSlack && x < 360.0 - kSlack) paths_[i].Reset(t.from + t.length / 2);
  placed_[i] = true;
}

double ControllerAxes::Clip(int axis, double from, double to, bool& tripped) const {
  tripped = false;
  const std::optional<Travel>& t = travel[static_cast<std::size_t>(axis - 1)];
  if (!rotary[axis - 1] || !t) return to;
  double x = Wrap(from - t->from, 360.0);
  if (x > 360.0 - kSlack) x = 0;
  // An axis that stands beyond its travel (where the bench put it) is not held to it.
  if (x > t->length + kSlack) return to;
  // At the far end of a whole turn's travel, going back.
  if (x < kSlack && to < from && t->length > 360.0 - kSlack) x = t->length;
  const double lands = x + (to - from);
  if (lands > t->length + kSlack) {
    tripped = true;
    return from + (t->length - x);
  }
  if (lands < -kSlack) {
    tripped = true;
    return from - x;
  }
  return to;
}

void ControllerAxes::Go() {
  if (selected < 1 || selected > 6) return;
  double now = Now();
  Path& path = paths_[selected - 1];
  path.StopAt(now);
  placed_[static_cast<std::size_t>(selected - 1)] = true;
  double speed = FullSpeed(selected) * speedPercent / 100.0;
  auto at = [this](double t, std::function<void()> f) { tasks_.push_back(TheClock().At(t, std::move(f))); };
  const int axis = selected;
  // A leg to `target`, stopped at the axis's limit when it would leave its travel.
  auto leg = [&](double target, bool& tripped) -> Path::Leg {
    const double from = path.Position(path.End() > now ? path.End() : now);
    const double to = Clip(axis, from, target, tripped);
    const Path::Leg l = path.Add(now, to, speed);
    if (tripped) trips.push_back({axis, rotary[axis - 1] ? Wrap(to, 360.0) : to});
    return l;
  };
  bool tripped = false;
  if (!sweepMode) {
    const Path::Leg l = leg(Target(selected, target, direction), tripped);
    moves.push_back({axis, std::fabs(l.p1 - l.p0)});
    if (!tripped && l.t1 != Path::kNever) at(l.t1, [this] { Queue(88); });
    return;
  }
  // A sweep: forwards to its start, then on to its end, reporting every point from the start on.
  const Path::Leg& toStart = leg(Target(selected, sweepStart, 'a'), tripped);
  runsToStart.push_back({axis, std::fabs(toStart.p1 - toStart.p0)});
  if (tripped || path.End() == Path::kNever) return;
  const Path::Leg sweep = leg(Target(selected, sweepEnd, 'a'), tripped);
  if (sweep.t1 == Path::kNever) return;
  for (double q : GridPoints(sweep.p0, sweep.p1, sweep.p0, increment, 0)) {
    bool lost = pointsToLose > 0;
    if (lost) --pointsToLose;
    double position = rotary[axis - 1] ? Wrap(q, 360.0) : q;
    const double time = Path::TimeAt(sweep, q);
    at(time, [this, axis, position, lost, time] {
      if (lost) return;
      if (onPoint) onPoint(axis, position, time);
      Queue(pointStatus);
    });
  }
  if (!tripped) at(sweep.t1, [this] { Queue(88); });
}

Controller::Controller(Model model) : model_(model) {
  axes.pointStatus = model == Model::Orbit ? 220 : 92;
  axes.directWithinTravel = model == Model::Jar;
}

void Controller::TakeLimits() {
  if (setUpAxis_ < 1 || setUpAxis_ > 6 || !forwardLimit_ || !returnLimit_) return;
  ControllerAxes::Travel t;
  t.from = Wrap(*returnLimit_, 360.0);
  t.length = Wrap(*forwardLimit_ - t.from, 360.0);
  if (t.length < 1e-6) t.length = 360.0;
  axes.TakeTravel(setUpAxis_, t);
}

void Controller::Receive(const std::string& message) {
  std::size_t start = 0;
  while (start < message.size()) {
    std::size_t end = message.find('<', start);
    std::string c = message.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!c.empty()) Command(c);
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

namespace {

// A numeric field of the controllers: five characters, the value times its factor, left-padded
// with "0" (the zeros go in front of a minus sign too: "0-300"), a point allowed ("012.5").
std::optional<double> Field(const std::string& text) {
  if (text.size() != 5) return std::nullopt;
  std::size_t i = 0;
  while (i < text.size() && text[i] == '0') ++i;
  std::string rest = text.substr(i);
  if (rest.empty()) return 0.0;
  if (rest[0] == '+') return std::nullopt;
  return DecimalNumber(rest);
}

// The axis of "A" n or "Aa" n: one digit, 1 to 6.
std::optional<int> Axis(const std::string& text) {
  auto n = WholeNumber(text, 1, 6);
  if (!n || text.size() != 1) return std::nullopt;
  return static_cast<int>(*n);
}

}  // namespace

void Controller::Command(const std::string& c) {
  const bool jar = model_ == Model::Jar;
  const char* model = jar ? "JAR" : "ORBIT";
  auto refuse = [&](const std::string& reason) { Refuse(c, reason); };
  auto starts = [&](const char* p) { return c.rfind(p, 0) == 0; };
  // A command with a five-character field after its name: the value, or a refusal.
  auto field = [&](std::size_t nameLength, double min, double max) -> std::optional<double> {
    auto v = Field(c.substr(nameLength));
    if (!v) {
      refuse(c.substr(0, nameLength) + " takes a field of five characters, the value scaled and padded with 0");
      return std::nullopt;
    }
    if (*v < min || *v > max) {
      char range[64];
      std::snprintf(range, sizeof range, " takes %g to %g", min, max);
      refuse(c.substr(0, nameLength) + range);
      return std::nullopt;
    }
    return v;
  };
  if (c == "H" || (c == "HL" && !jar)) {
    axes.Halt();
  } else if (c == "G") {
    axes.Go();
  } else if (c == "MT") {
    axes.sweepMode = false;
  } else if (c == "MR") {
    axes.sweepMode = true;
  } else if (c == "Dad" || c == "Daf" || c == "Dar") {
    axes.direction = c[2];
  } else if (c == "X1" && !jar) {
    char reply[32];
    long v = std::lround(axes.Position(axes.selected) * 1000.0);
    std::snprintf(reply, sizeof reply, v < 0 ? "O    -%05ld\n" : "O    %06ld\n", v < 0 ? -v : v);
    if (badQueries > 0) {
      --badQueries;
      reply[0] = 'E';
    }
    Reply(reply, TheClock().Now());
  } else if (c == "X4") {
    if (jar) Reply("OK\n", TheClock().Now());
  } else if (c == "Aa" && jar) {
    int axis = axes.selected;
    if (wrongAxisReplies > 0) {
      --wrongAxisReplies;
      axis = axis % 6 + 1;
    }
    Reply("AXS" + std::to_string(axis) + "\n", TheClock().Now());
  } else if (starts("Aa")) {
    auto axis = Axis(c.substr(2));
    if (!axis) return refuse("Aa takes an axis 1 to 6");
    axes.selected = *axis;
    if (jar && confirmsSelection) axes.Queue(64);  // the JAR confirms the selection
  } else if (starts("Ae") && !jar) {
    if (c != "Ae0") refuse("Ae takes 0");
  } else if (starts("A")) {
    // The set-up of an axis, whose tolerance ("W") and limits ("Bf", "Br") follow; an axis set up
    // again loses the travel it had.
    const std::optional<int> axis = Axis(c.substr(1));
    if (!axis) return refuse("A takes an axis 1 to 6");
    setUpAxis_ = *axis;
    forwardLimit_.reset();
    returnLimit_.reset();
    axes.travel[static_cast<std::size_t>(*axis - 1)].reset();
  } else if (starts("W")) {
    field(1, 0, 99999);
  } else if (starts("Bf") || starts("Br")) {
    const std::optional<double> v = field(2, -99999, 99999);
    if (!v) return;
    (c[1] == 'f' ? forwardLimit_ : returnLimit_) = *v / 100.0;
    TakeLimits();
  } else if (starts("Pat") || starts("Pas") || starts("Pab")) {
    auto v = field(3, -99999, 99999);
    if (!v) return;
    if (c[2] == 't') axes.target = *v / 100.0;
    else if (c[2] == 's') axes.sweepStart = *v / 100.0;
    else axes.sweepEnd = *v / 100.0;
  } else if (starts("Va")) {
    // Tenths of a percent of the axis's full speed, one at least.
    if (auto v = field(2, 1, 1000)) axes.speedPercent = *v / 10.0;
  } else if (starts("I")) {
    // Thousandths of a degree or cm between two sweep points.
    if (auto v = field(1, 1, 99999)) axes.increment = *v / 1000.0;
  } else if (starts("J") && !jar) {
    if (c.size() != 6 || c.find_first_not_of("0123456789", 1) != std::string::npos) refuse("J takes five digits");
  } else if (c == "L" || c == "Fe" || c == "Ded" || (c == "S" && jar)) {
    // Local mode, set-up and the status request: kept by the real controller, of no
    // consequence to the simulated motion.
  } else {
    refuse(std::string("not a command of the ") + model + " controller");
  }
}

}  // namespace corvane::sim

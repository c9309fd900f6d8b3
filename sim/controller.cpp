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

void ControllerAxes::SetPosition(int axis, double value) { paths_.at(axis - 1).Reset(value); }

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

double ControllerAxes::Target(int axis, double to) const {
  const Path& path = paths_[axis - 1];
  double now = Now();
  double end = path.End();
  double from = path.Position(end > now ? end : now);
  if (!rotary[axis - 1]) return to;
  double d = Wrap(to, 360.0) - Wrap(from, 360.0);
  if (direction == 'f') {
    if (d < 0) d += 360.0;
  } else if (direction == 'r') {
    if (d > 0) d -= 360.0;
  } else {
    if (d > 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
  }
  return from + d;
}

void ControllerAxes::Go() {
  if (selected < 1 || selected > 6) return;
  double now = Now();
  Path& path = paths_[selected - 1];
  path.StopAt(now);
  double speed = fullSpeed[selected - 1] * speedPercent / 100.0;
  auto at = [this](double t, std::function<void()> f) { tasks_.push_back(TheClock().At(t, std::move(f))); };
  if (!sweepMode) {
    const Path::Leg& leg = path.Add(now, Target(selected, target), speed);
    if (leg.t1 != Path::kNever) at(leg.t1, [this] { Queue(88); });
    return;
  }
  // A sweep: to its start, then on to its end, reporting every point from the start on.
  path.Add(now, Target(selected, sweepStart), speed);
  if (path.End() == Path::kNever) return;
  const Path::Leg leg = path.Add(now, Target(selected, sweepEnd), speed);
  if (leg.t1 == Path::kNever) return;
  const int axis = selected;
  for (double q : GridPoints(leg.p0, leg.p1, leg.p0, increment, 0)) {
    bool lost = pointsToLose > 0;
    if (lost) --pointsToLose;
    double position = rotary[axis - 1] ? Wrap(q, 360.0) : q;
    const double time = Path::TimeAt(leg, q);
    at(time, [this, axis, position, lost, time] {
      if (lost) return;
      if (onPoint) onPoint(axis, position, time);
      Queue(pointStatus);
    });
  }
  at(leg.t1, [this] { Queue(88); });
}

Controller::Controller(Model model) : model_(model) {
  axes.pointStatus = model == Model::Orbit ? 220 : 92;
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
    // The set-up of an axis, whose tolerance ("W") and limits ("Bf", "Br") follow.
    if (!Axis(c.substr(1))) refuse("A takes an axis 1 to 6");
  } else if (starts("W")) {
    field(1, 0, 99999);
  } else if (starts("Bf") || starts("Br")) {
    field(2, -99999, 99999);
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

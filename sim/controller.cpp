#include "sim/controller.h"

#include <cmath>
#include <cstdio>

#include "platform/text/vbtext.h"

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

void Controller::Command(const std::string& c) {
  auto number = [&](std::size_t from) { return text::Val(c.substr(from)); };
  auto starts = [&](const char* p) { return c.rfind(p, 0) == 0; };
  if (c == "H" || c == "HL") {
    axes.Halt();
  } else if (c == "G") {
    axes.Go();
  } else if (c == "MT") {
    axes.sweepMode = false;
  } else if (c == "MR") {
    axes.sweepMode = true;
  } else if (c == "Dad" || c == "Daf" || c == "Dar") {
    axes.direction = c[2];
  } else if (c == "X1") {
    char reply[32];
    long v = std::lround(axes.Position(axes.selected) * 1000.0);
    std::snprintf(reply, sizeof reply, v < 0 ? "O    -%05ld\n" : "O    %06ld\n", v < 0 ? -v : v);
    if (badQueries > 0) {
      --badQueries;
      reply[0] = 'E';
    }
    Reply(reply, TheClock().Now());
  } else if (c == "X4") {
    if (model_ == Model::Jar) Reply("OK\n", TheClock().Now());
  } else if (c == "Aa" && model_ == Model::Jar) {
    int axis = axes.selected;
    if (wrongAxisReplies > 0) {
      --wrongAxisReplies;
      axis = axis % 6 + 1;
    }
    Reply("AXS" + std::to_string(axis) + "\n", TheClock().Now());
  } else if (starts("Aa")) {
    axes.selected = static_cast<int>(number(2));
    if (model_ == Model::Jar && confirmsSelection) axes.Queue(64);  // the JAR confirms the selection
  } else if (starts("Pat")) {
    axes.target = number(3) / 100.0;
  } else if (starts("Pas")) {
    axes.sweepStart = number(3) / 100.0;
  } else if (starts("Pab")) {
    axes.sweepEnd = number(3) / 100.0;
  } else if (starts("Va")) {
    axes.speedPercent = number(2) / 10.0;
  } else if (starts("I")) {
    axes.increment = number(1) / 1000.0;
  } else if (c == "L" || c == "S" || c == "Fe" || c == "Ded" || c == "Ae0" || starts("J") || starts("A") ||
             starts("W") || starts("Bf") || starts("Br")) {
    // Local mode, status request, set-up and per-axis tolerances and limits: kept by the real
    // controller, of no consequence to the simulated motion.
  } else {
    unknown.push_back(c);
  }
}

}  // namespace corvane::sim

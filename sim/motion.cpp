#include "sim/motion.h"

#include <cmath>

namespace corvane::sim {

void Path::Reset(double p) {
  rest_ = p;
  legs_.clear();
}

double Path::Position(double t) const {
  double p = rest_;
  for (const Leg& l : legs_) {
    if (t < l.t0) return p;
    if (t >= l.t1) {
      p = l.p1;
      continue;
    }
    if (l.t1 == kNever) return l.p0;
    return l.p0 + (l.p1 - l.p0) * (t - l.t0) / (l.t1 - l.t0);
  }
  return p;
}

double Path::End() const { return legs_.empty() ? -kNever : legs_.back().t1; }

const Path::Leg& Path::Add(double t, double target, double speed) {
  double end = End();
  double t0 = end > t ? end : t;
  double p0 = Position(t0);
  if (end <= t) Reset(p0);
  speed = std::fabs(speed);
  Leg leg{t0, p0, kNever, p0};
  if (target == p0) leg.t1 = t0;
  else if (speed > 0) {
    leg.p1 = target;
    leg.t1 = t0 + std::fabs(target - p0) / speed;
  }
  legs_.push_back(leg);
  return legs_.back();
}

double Path::TimeAt(const Leg& leg, double q) {
  if (leg.p1 == leg.p0) return leg.t0;
  return leg.t0 + (q - leg.p0) / (leg.p1 - leg.p0) * (leg.t1 - leg.t0);
}

double Wrap(double v, double span) {
  double w = std::fmod(v, span);
  if (w < 0) w += span;
  if (w >= span) w -= span;
  return w;
}

std::vector<double> GridPoints(double from, double to, double origin, double step, double span,
                               std::size_t limit) {
  std::vector<double> points;
  const double eps = 1e-6;
  double dir = to > from ? 1.0 : (to < from ? -1.0 : 0.0);
  double s = origin;
  if (span > 0) {
    // The origin's turn first reached along the leg, whole turns from the origin: a drive counts
    // in whole drive values, and its points lie on them whichever turn of its count the leg runs
    // on (a tolerance added to a count and taken away again leaves it a hair off).
    if (dir >= 0) {
      s = origin + span * std::ceil((from - eps - origin) / span);
      if (s - span >= from - eps) s -= span;
      if (s < from - eps) s += span;
    } else {
      s = origin + span * std::floor((from + eps - origin) / span);
      if (s + span <= from + eps) s += span;
      if (s > from + eps) s -= span;
    }
  }
  step = std::fabs(step);
  if (dir == 0) {
    if (std::fabs(s - from) <= eps) points.push_back(from);
    return points;
  }
  std::size_t k0 = 0;
  double behind = dir * (from - s);
  if (step > 0 && behind > eps) k0 = static_cast<std::size_t>(std::ceil((behind - eps) / step));
  for (std::size_t k = k0; points.size() < limit; ++k) {
    double q = s + dir * static_cast<double>(k) * step;
    if (dir * (q - to) > eps) break;
    if (dir * (q - from) >= -eps) points.push_back(q);
    if (step == 0) break;
  }
  return points;
}

}  // namespace corvane::sim

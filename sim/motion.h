#pragma once
// Kinematics of one simulated axis: a rest position and legs of constant speed, one after the
// other. Positions are evaluated at any time from the plan, so the instruments need no ticking;
// what must happen at an instant (a register point) is put on the clock by the owner.
#include <limits>
#include <vector>

namespace corvane::sim {

class Path {
 public:
  static constexpr double kNever = std::numeric_limits<double>::infinity();
  struct Leg {
    double t0, p0, t1, p1;
  };

  // Stands at p from now on; the plan is dropped.
  void Reset(double p);
  double Position(double t) const;
  // Time at which the plan ends: -inf when standing, kNever when a leg has no speed.
  double End() const;
  bool Moving(double t) const { return t < End(); }
  // Appends a leg from where the plan ends (or from the position at t when it ended before t) to
  // target at speed (units per second, sign ignored); speed 0 gives a leg that never arrives.
  const Leg& Add(double t, double target, double speed);
  // Stops at the position reached at t.
  void StopAt(double t) { Reset(Position(t)); }
  const std::vector<Leg>& Legs() const { return legs_; }
  // Instant at which a leg passes q (q within the leg).
  static double TimeAt(const Leg& leg, double q);

 private:
  double rest_ = 0.0;
  std::vector<Leg> legs_;
};

// Points at origin + k * step (k >= 0) laid in the direction of the leg, within it, ahead of its
// start (inclusive, to a small tolerance). For a modulo axis (span > 0) the origin is taken at its
// first turn reached along the leg. At most `limit` points.
std::vector<double> GridPoints(double from, double to, double origin, double step, double span,
                               std::size_t limit = 100000);

// Value in [0, span).
double Wrap(double v, double span);

}  // namespace corvane::sim

#pragma once
// The simulated ORBIT and JAR positioner controllers on the GPIB. ControllerAxes is the
// controller's mechanics: six axes (rotary ones modulo 360 degrees, linear ones in cm), the
// selected axis and its move or sweep set-up, and the queue of serial-poll status bytes (a point
// reached during a sweep, 88 when a motion ends).
//
// A move ("MT") goes the way its direction mode says: "Dad" the shorter way round (the JAR, on an
// axis set up with travel limits, the way within its travel), "Daf" with the angle counted from 0
// to 360 (the axis never passes 0), "Dar" with the angle counted from -180 to 180 (never passes
// 180). A sweep ("MR") runs forwards from where the axis stands to its start and on to its end;
// how far it ran to its start is kept (`runsToStart`). A rotary axis set up with travel limits
// ("A" n, then "Bf" and "Br", the forward and return limits as positive angles) runs from its
// return limit forwards to its forward limit (a whole turn when they are one angle): a motion that
// would take it beyond trips its limit switch, which stops it at the limit; the motion never ends
// (no 88), and the trip is counted. An axis behind limit switches stands within them: every axis
// powers up at 0, and the set-up that gives one its travel while it has not moved since (nor been
// put elsewhere by the bench) finds it in the middle of its travel when 0 lies beyond it.
// Controller reads the "<"-terminated commands of each model with their arguments (an axis 1 to 6,
// five-character numeric fields) and refuses the rest; the ORBIT and JAR differ in their commands
// and queries, in the point status byte and in the JAR's confirmation of an axis selection.
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "sim/gpib_bus.h"
#include "sim/motion.h"

namespace corvane::sim {

class ControllerAxes {
 public:
  ControllerAxes();
  ~ControllerAxes();
  ControllerAxes(const ControllerAxes&) = delete;
  ControllerAxes& operator=(const ControllerAxes&) = delete;

  // The bench: kind and full speed of each axis (1..6).
  std::array<bool, 6> rotary{true, true, true, true, false, false};
  // Units per second at 100 % of each axis, none for its kind's: a rotary axis turns a revolution a
  // minute, a linear one runs 6.3 cm a minute, as the run counts on (its waits, and the pace of a
  // sweep's points its rules judge).
  std::array<std::optional<double>, 6> fullSpeed{};
  double FullSpeed(int axis) const {
    const std::size_t i = static_cast<std::size_t>(axis - 1);
    return fullSpeed[i].value_or(rotary[i] ? 6.0 : 6.3 / 60);
  }
  // The next sweep points are passed without being reported.
  int pointsToLose = 0;
  // Called at each sweep point with the axis (1..6) and its position.
  std::function<void(int axis, double position, double time)> onPoint;
  int pointStatus = 220;

  // "Dad" on an axis set up with travel limits goes the way within its travel (the JAR), not the
  // shorter way round (the ORBIT).
  bool directWithinTravel = false;
  // The travel of each axis the set-up limited: its return limit and how far forwards it runs.
  struct Travel {
    double from = 0, length = 360;
  };
  std::array<std::optional<Travel>, 6> travel{};
  // The limit switches that tripped: the axis (1..6) and where it stopped, in order.
  std::vector<std::pair<int, double>> trips;
  // How far each sweep ran forwards from where its axis stood to its start: the axis (1..6) and the
  // degrees or cm, in order.
  std::vector<std::pair<int, double>> runsToStart;
  // How far each move (no sweep) took its axis: the axis (1..6) and the degrees or cm, in order.
  std::vector<std::pair<int, double>> moves;

  // Puts an axis at a place (the bench).
  void SetPosition(int axis, double value);
  // The set-up has given an axis its travel: an axis that has stood still since power-up stands
  // within it (in its middle, when 0 lies beyond it), and stays there when set up again.
  void TakeTravel(int axis, const Travel& t);
  double Position(int axis) const;  // rotary axes in [0, 360)

  // What the commands set.
  int selected = 1;
  double target = 0, sweepStart = 0, sweepEnd = 0, increment = 0, speedPercent = 100;
  char direction = 'd';  // d shorter way, f forwards, r backwards
  bool sweepMode = false;
  void Halt();
  void Go();
  void Queue(int status) { statuses_.push_back(status); }
  int Poll();
  // No status byte waits: only the tasks of a motion queue one.
  bool Quiet() const { return statuses_.empty(); }

 private:
  double Now() const { return TheClock().Now(); }
  double Target(int axis, double to, char mode) const;
  // Where a leg from `from` to `to` of the axis ends: at its target, or at the limit of its travel
  // when it would leave it (`tripped`).
  double Clip(int axis, double from, double to, bool& tripped) const;
  std::array<Path, 6> paths_;
  // Whether each axis has moved, or been put somewhere by the bench, since power-up.
  std::array<bool, 6> placed_{};
  std::deque<int> statuses_;
  std::vector<Clock::TaskId> tasks_;
};

class Controller : public GpibDevice {
 public:
  enum class Model { Orbit, Jar };
  explicit Controller(Model model);
  Model model() const { return model_; }
  ControllerAxes axes;
  int SerialPoll() override { return axes.Poll(); }
  bool QuietPoll() const override { return axes.Quiet(); }
  // The next position queries are answered with an invalid reply (first character not "O").
  int badQueries = 0;
  // The next axis queries of the JAR name another axis than the one selected.
  int wrongAxisReplies = 0;
  // The JAR confirms an axis selection with a status byte; a controller that does not keeps the
  // program waiting for it.
  bool confirmsSelection = true;

 private:
  // The axis the set-up line being read sets up, and its limits so far.
  int setUpAxis_ = 0;
  std::optional<double> forwardLimit_, returnLimit_;

 protected:
  void Receive(const std::string& message) override;

 private:
  void Command(const std::string& c);
  void TakeLimits();
  Model model_;
};

}  // namespace corvane::sim

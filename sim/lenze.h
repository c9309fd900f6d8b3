#pragma once
// A simulated LENZE axis drive on the CAN bus. LenzeDrive is the drive itself: its drive codes,
// motion profiles, register runs with their point counter, jog, limit switches and faults, and its
// network-management state. LenzeProtocol turns bus frames into calls on it and its state into
// status frames, so the drive knows nothing of frame layouts.
//
// How this drive reads what the program sends (the program fixes the frames, the drive's meaning
// is ours):
//  - positions, targets, steps and speeds are drive values (1/10000 of a degree or cm; speeds per
//    second); code 2528 = 2 makes the axis modulo 3021 (a turn), anything else a straight axis;
//  - control byte bits: 2 stop, 4 enable, 8 start (rising edge, with 4), 16 prepare, 32 acknowledge
//    (clears a profile error and a fault whose cause is gone, and makes the drive ready after
//    device command 42), 64 register run (with the start), 128 clears the register counter;
//  - with control byte 0 the command byte jogs: 2 forwards, 4 backwards, 3 and 5 off a limit
//    switch (3 backwards when 2527 is 0, forwards when it is 1; 5 the other way), 0 ends it;
//  - a profile p runs to 4701/p at 4702/p (capped by 2708/1 when set) in the direction mode of
//    4710/p: 11 forwards, 13 backwards, 15 the shorter way, 1 straight; the relative profiles 31 to
//    36 (axis + 30) run by 4701/p from where the axis stands instead; a register run goes to the
//    target of profile 3016 and then to that of the next profile, counting a point at 3000 and at
//    every 3003 further on the way, and reporting each point to the range (the analyzer trigger);
//  - status word bits: 0 ready, 1 fault, 2 target reached, 3 moving, 4 profile error, 5 positive
//    and 6 negative limit switch;
//  - an axis behind limits stands within them: a drive powers up at 0, and the software limits
//    (2701/1 the upper, 2701/2 the lower) written to a straight axis that has not moved since
//    (nor been put elsewhere by the bench, or by 2642 at another value) find it in their middle
//    when 0 lies beyond them.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/can/can.h"
#include "platform/clock/clock.h"
#include "sim/motion.h"

namespace corvane::sim {

class LenzeDrive {
 public:
  enum class Nmt { PreOperational, Operational, Stopped };
  struct Status {
    std::uint16_t word = 0;
    std::uint16_t counter = 0;
    std::int32_t position = 0;
  };

  explicit LenzeDrive(int node);
  ~LenzeDrive();
  LenzeDrive(const LenzeDrive&) = delete;
  LenzeDrive& operator=(const LenzeDrive&) = delete;
  int Node() const { return node_; }

  // The bench: presence, start-up behaviour, injected faults.
  bool present = true;
  bool autoStart = true;  // a reset node boots straight into operation
  void SetPosition(double driveValue);
  // Limit switches at these drive values (straight axes); nullopt removes one.
  void SetLimitSwitches(std::optional<double> positive, std::optional<double> negative);
  // A drive fault: stops the axis and latches the fault bit until acknowledged after it is gone.
  void InjectFault(bool on);
  // Writes of this code are answered with a refusal.
  void RefuseCode(int code) { refused_.insert(code); }
  // The next register points are passed without being counted or reported.
  void LosePoints(int count) { pointsToLose_ += count; }
  // Called at each register point with the point's position (drive value) and the moment the axis
  // passed it (the simulation may call it later than that).
  std::function<void(double drivePosition, double time)> onRegisterPoint;
  // A drive that takes this long to act on a start (its status frames meanwhile still tell how the
  // previous move ended), and one that settles this many drive values off a profile's target.
  double startLag = 0;
  double settleOffset = 0;

  // What the bus delivers.
  Nmt State() const { return nmt_; }
  void NmtCommand(std::uint8_t command);
  bool ReadCode(int code, int sub, std::int32_t& value) const;
  bool WriteCode(int code, int sub, std::int32_t value);
  void Control(std::uint8_t control, std::uint8_t command);

  Status StatusAt(double t) const;
  double PositionAt(double t) const;  // drive value as the drive reports it
  std::int32_t Code(int code, int sub = 0) const;
  std::uint8_t LastControl() const { return control_; }
  std::uint8_t LastCommand() const { return command_; }
  bool Modulo() const;
  double Span() const;

 private:
  double Now() const { return TheClock().Now(); }
  bool CanMove() const { return !disabled_ && !faultLatched_; }
  double Unwrapped(double target, int mode, double from) const;
  // Plans a leg towards target; clips it at limit switches and software limits. False when the
  // leg cannot be made (profile error).
  bool AddLeg(double t, double target, double speed, bool checkSoftLimits);
  double Speed(int profile) const;
  // A profile asked of a drive that may not move is a profile error; otherwise the run under way
  // stops first. False when the new run may not start.
  bool BeginProfileRun();
  void StartProfile();
  void StartRegisterRun();
  void StartJog(int direction);
  void Stop();
  void ClearPoints();
  int CounterAt(double t) const;

  int node_;
  Nmt nmt_ = Nmt::Operational;
  // The codes written, by code and subindex: one flat table in their order, looked up by halves
  // (a few dozen entries).
  using Clave = std::pair<int, int>;
  std::vector<std::pair<Clave, std::int32_t>> codes_;
  // Where the code would stand in codes_.
  std::vector<std::pair<Clave, std::int32_t>>::const_iterator Busca(const Clave& clave) const;
  // Code 2528 (the axis is modulo a turn) and code 3021 (that turn), as the status frames read them.
  bool modulo_ = false;
  double span_ = 3600000.0;
  std::set<int> refused_;
  Path path_;
  bool reachesTarget_ = true;  // the plan ends on its commanded target
  bool placed_ = false;        // moved, or put somewhere, since power-up
  bool jogging_ = false;
  bool profileError_ = false;
  bool faultCause_ = false;
  bool faultLatched_ = false;
  bool disabled_ = false;  // device command 41 until acknowledged after 42
  std::uint8_t control_ = 0;
  std::uint8_t command_ = 0;
  std::optional<double> positiveSwitch_, negativeSwitch_;
  int pointsToLose_ = 0;
  Clock::TaskId pendingStart_ = 0;
  int counterBase_ = 0;
  // The register points planned, in the order of their times (a run's points follow the points of
  // the runs before it, which a stop cut at its moment), each with how many points up to it were
  // counted: the counter at a moment is found by halves.
  struct Point {
    double time;
    double position;
    bool lost;
    Clock::TaskId task;
    int counted;
  };
  std::vector<Point> points_;
};

class LenzeProtocol {
 public:
  static std::uint32_t ControlId(int node);
  static std::uint32_t StatusId(int node);
  // Handles one frame seen on the bus; a reply goes out through `reply`.
  static void Receive(LenzeDrive& drive, const can::CanMsg& msg,
                      const std::function<void(const can::CanMsg&)>& reply);
  static can::CanMsg StatusFrame(const LenzeDrive& drive, double t);
};

}  // namespace corvane::sim

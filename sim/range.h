#pragma once
// The simulated range: six LENZE drives on the CAN bus, the GPIB instruments (an analyzer and a
// positioner controller), and the antenna under test between them. The positioner's axes carry
// the antenna; each register point of a sweep triggers the analyzer, which measures the antenna at
// the axes' positions. Install() puts the range behind the program's GPIB and CAN calls.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/antenna.h"
#include "sim/can_bus.h"
#include "sim/gpib_bus.h"
#include "sim/lenze.h"

namespace corvane::sim {

class GpibBusSim;
class Analyzer;
class Controller;

class Range {
 public:
  Range();
  ~Range();
  Range(const Range&) = delete;
  Range& operator=(const Range&) = delete;

  // Puts this range behind CAN_* and ib* (until the range is destroyed).
  void Install();

  LenzeDrive& Drive(int node) { return *drives_.at(node - 1); }
  SimCanBus& Can() { return *can_; }
  GpibBusSim& Gpib() { return *gpib_; }
  ApertureAntenna antenna;

  // Which positioner slot each drive axis (1..6) turns; -1 for none. Default: axis n, slot n - 1.
  std::array<int, 6> driveSlot{0, 1, 2, 3, 4, 5};
  // Which positioner slot each controller axis (1..6) turns. Default: axis n, slot n - 1.
  std::array<int, 6> controllerSlot{0, 1, 2, 3, 4, 5};

  // Instruments on the GPIB. Adding one replaces the one of its kind.
  enum class AnalyzerModel { Hp8510, Hp8530, Zva, Pna };
  enum class ControllerModel { Orbit, Jar };
  Analyzer& AddAnalyzer(AnalyzerModel model, int address);
  Controller& AddController(ControllerModel model, int address);
  Analyzer* TheAnalyzer() { return analyzer_.get(); }
  Controller* TheController() { return controller_.get(); }

  // Every command an instrument of the range refused, in order, those of an instrument since
  // replaced included. A run on the simulated range that leaves one here sent a command the real
  // instrument would not have obeyed.
  const std::vector<Refusal>& Refusals() const { return refusals_; }
  // Hands the refusals over and forgets them: for a test that provokes them on purpose.
  std::vector<Refusal> TakeRefusals();

  // Axis values of the six slots now (from the controller when one is on the bus, else from the
  // drives), and with one slot replaced by an exact value.
  SlotPositions Positions() const;
  // A register point of an axis: the analyzer is triggered with the axes where they stand, the
  // triggering slot at exactly its point; `at` is when the axis passed it.
  void Trigger(int slot, double value, std::optional<double> at = std::nullopt);

 private:
  std::array<std::unique_ptr<LenzeDrive>, 6> drives_;
  std::unique_ptr<SimCanBus> can_;
  std::unique_ptr<GpibBusSim> gpib_;
  std::unique_ptr<Analyzer> analyzer_;
  std::unique_ptr<Controller> controller_;
  std::vector<Refusal> refusals_;
  int analyzerAddress_ = -1;
  int controllerAddress_ = -1;
  bool installed_ = false;
};

// Sets the instruments of a range from a backend's arguments, "analyzer=<model>@<address>" and
// "controller=<model>@<address>" separated by commas (models 8510, 8530, ZVA, PNA; ORBIT, JAR),
// and "list=<GHz>:<GHz>:...", a frequency list an operator keyed in on the 8510's front panel, its
// list mode switched on (the analyzer of the same arguments, or the range's own;
// AnalyzerCore::frequencyList).
// False, with the range unchanged, when an item cannot be read, or a list is given for another
// model or is one the 8510 does not take (Hp8510ListProblem).
bool Configure(Range& range, const std::string& arguments);

// Makes "sim" known to the GPIB and CAN layers ("sim" or "sim:<arguments>"). Both use one shared
// range, which starts as the range folder's template describes it: a PNA at address 16 and the
// six drives on the CAN bus.
void RegisterBackends();
Range& SharedRange();

}  // namespace corvane::sim

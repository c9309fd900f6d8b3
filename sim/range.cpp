/*
 * Puts together one simulated range: six LENZE drives on nodes 1 to 6 behind a simulated CAN bus,
 * plus a GPIB bus holding at most one analyzer and one controller. driveSlot and controllerSlot
 * map each drive or controller axis to a slot (negative for none), and every register point from
 * either is passed to the analyzer's trigger with the positions of all slots. Install, or the
 * "sim" backends registered by RegisterBackends, route the program's can and gpib calls to this
 * range through forwarders. Configure reads a backend argument string, checks all of it, and only
 * then adds instruments.
 */
#include "sim/range.h"

#include <optional>

#include "platform/can/can.h"
#include "platform/gpib/gpib.h"
#include "sim/analyzer.h"
#include "sim/controller.h"
#include "sim/gpib_bus.h"
#include "sim/program_data.h"

namespace corvane::sim {
namespace {

// The program's calls go to a range that the range itself keeps: these forward to it.
class CanForward : public can::Backend {
 public:
  // Holds only a reference, so the range must outlive the forwarder; SharedRange is never
  // destroyed for this reason.
  explicit CanForward(SimCanBus& bus) : bus_(bus) {}
  std::uint32_t Init(std::uint16_t b, int t) override { return bus_.Init(b, t); }
  std::uint32_t Write(const can::CanMsg& m) override { return bus_.Write(m); }
  std::uint32_t Read(can::CanMsg& m) override { return bus_.Read(m); }
  std::uint32_t Status() override { return bus_.Status(); }
  std::uint32_t Close() override { return bus_.Close(); }
  bool AwaitFrame(double seconds) override { return bus_.AwaitFrame(seconds); }

 private:
  SimCanBus& bus_;
};

class GpibForward : public gpib::Backend {
 public:
  explicit GpibForward(GpibBusSim& bus) : bus_(bus) {}
  int Dev(int b, int p, int s, int t, int eot, int eos, gpib::Result& r) override {
    return bus_.Dev(b, p, s, t, eot, eos, r);
  }
  void Clear(int ud, gpib::Result& r) override { bus_.Clear(ud, r); }
  void Online(int ud, int v, gpib::Result& r) override { bus_.Online(ud, v, r); }
  void Write(int ud, std::string_view d, gpib::Result& r) override { bus_.Write(ud, d, r); }
  void Read(int ud, char* b, long c, gpib::Result& r) override { bus_.Read(ud, b, c, r); }
  void SerialPoll(int ud, int& s, gpib::Result& r) override { bus_.SerialPoll(ud, s, r); }

 private:
  GpibBusSim& bus_;
};

}  // namespace

Range::Range() {
  std::vector<LenzeDrive*> raw;
  for (int n = 1; n <= 6; ++n) {
    drives_[n - 1] = std::make_unique<LenzeDrive>(n);
    raw.push_back(drives_[n - 1].get());
    // The slot is looked up at each point, so driveSlot may change after construction; drive
    // values are divided by 10000 to get degrees or cm.
    drives_[n - 1]->onRegisterPoint = [this, n](double value, double time) {
      int slot = driveSlot[n - 1];
      if (slot >= 0) Trigger(slot, value / 10000.0, time);
    };
  }
  // The bus keeps plain pointers; drives_ owns the drives for the range's lifetime.
  can_ = std::make_unique<SimCanBus>(raw);
  gpib_ = std::make_unique<GpibBusSim>();
}

Range::~Range() {
  // Backends are cleared only if this range installed them, so a range that was never installed
  // leaves another's backends in place.
  if (installed_) {
    can::UseBackend(nullptr);
    gpib::UseBackend(nullptr);
  }
}

void Range::Install() {
  can::UseBackend(std::make_unique<CanForward>(*can_));
  gpib::UseBackend(std::make_unique<GpibForward>(*gpib_));
  installed_ = true;
}

Analyzer& Range::AddAnalyzer(AnalyzerModel model, int address) {
  static const Analyzer::Model kModels[] = {Analyzer::Model::Hp8510, Analyzer::Model::Hp8530, Analyzer::Model::Zva,
                                            Analyzer::Model::Pna};
  // A new analyzer replaces the old one: the old address is detached before the old object is
  // destroyed by the assignment below.
  if (analyzer_) gpib_->Detach(analyzerAddress_);
  analyzerAddress_ = address;
  // kModels and kNames are indexed by the order of AnalyzerModel.
  analyzer_ = std::make_unique<Analyzer>(kModels[static_cast<int>(model)]);
  static const char* kNames[] = {"8510", "8530", "ZVA", "PNA"};
  analyzer_->name = std::string(kNames[static_cast<int>(model)]) + " at address " + std::to_string(address);
  analyzer_->onRefusal = [this](const Refusal& r) { refusals_.push_back(r); };
  // Measurements come from the antenna model at the slot positions the analyzer passes.
  analyzer_->core.measure = [this](const SlotPositions& p, double f) { return antenna.Sample(p, f); };
  analyzer_->core.positionsNow = [this] { return Positions(); };
  gpib_->Attach(address, analyzer_.get());
  return *analyzer_;
}

Controller& Range::AddController(ControllerModel model, int address) {
  if (controller_) gpib_->Detach(controllerAddress_);
  controllerAddress_ = address;
  controller_ = std::make_unique<Controller>(model == ControllerModel::Orbit ? Controller::Model::Orbit
                                                                             : Controller::Model::Jar);
  controller_->name = std::string(model == ControllerModel::Orbit ? "ORBIT" : "JAR") + " controller at address " +
                      std::to_string(address);
  controller_->onRefusal = [this](const Refusal& r) { refusals_.push_back(r); };
  controller_->axes.onPoint = [this](int axis, double value, double time) {
    int slot = controllerSlot[axis - 1];
    if (slot >= 0) Trigger(slot, value, time);
  };
  gpib_->Attach(address, controller_.get());
  return *controller_;
}

std::vector<Refusal> Range::TakeRefusals() {
  std::vector<Refusal> taken;
  // Swapping leaves the range's list empty, so each refusal is handed out once.
  taken.swap(refusals_);
  return taken;
}

SlotPositions Range::Positions() const {
  SlotPositions p{};
  double now = TheClock().Now();
  for (int n = 1; n <= 6; ++n) {
    int slot = driveSlot[n - 1];
    // Controller axes are written after the drives, so a slot mapped to both reports the
    // controller's position.
    if (slot >= 0 && slot < 6) p[slot] = drives_[n - 1]->PositionAt(now) / 10000.0;
  }
  if (controller_) {
    for (int n = 1; n <= 6; ++n) {
      int slot = controllerSlot[n - 1];
      if (slot >= 0 && slot < 6) p[slot] = controller_->axes.Position(n);
    }
  }
  return p;
}

void Range::Trigger(int slot, double value, std::optional<double> at) {
  if (!analyzer_) return;
  SlotPositions p = Positions();
  // The triggering slot gets the point's own position, since the call may come later than the
  // moment the axis passed it; the other slots are read now.
  p[slot] = value;
  analyzer_->core.Trigger(p, at);
}

bool Configure(Range& range, const std::string& arguments) {
  struct Item {
    bool analyzer;
    int model;
    int address;
  };
  std::vector<Item> items;
  std::optional<std::vector<double>> list;
  std::size_t start = 0;
  // "<=" lets an empty last item after a trailing comma be seen; empty items are skipped.
  while (start <= arguments.size()) {
    std::size_t comma = arguments.find(',', start);
    std::string item = arguments.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    start = comma == std::string::npos ? arguments.size() + 1 : comma + 1;
    if (item.empty()) continue;
    // "list=1e9:2e9:3e9" gives three frequencies separated by colons; any empty or non-numeric
    // value, a second list, or a list Hp8510ListProblem objects to fails the whole string.
    if (item.rfind("list=", 0) == 0) {
      if (list) return false;
      list.emplace();
      const std::string values = item.substr(5);
      for (std::size_t from = 0; from <= values.size();) {
        std::size_t colon = values.find(':', from);
        auto f = DecimalNumber(values.substr(from, colon == std::string::npos ? std::string::npos : colon - from));
        if (!f) return false;
        list->push_back(*f);
        from = colon == std::string::npos ? values.size() + 1 : colon + 1;
      }
      if (!Hp8510ListProblem(*list).empty()) return false;
      continue;
    }
    std::size_t eq = item.find('='), at = item.find('@');
    // An item must be key=model@address with '@' after '=', e.g. "analyzer=8510@16".
    if (eq == std::string::npos || at == std::string::npos || at < eq) return false;
    std::string key = item.substr(0, eq), model = item.substr(eq + 1, at - eq - 1), address = item.substr(at + 1);
    // The address has one or two digits and may not exceed 30.
    if (address.empty() || address.find_first_not_of("0123456789") != std::string::npos || address.size() > 2) return false;
    int pad = std::stoi(address);
    if (pad > 30) return false;
    static const char* kAnalyzers[] = {"8510", "8530", "ZVA", "PNA"};
    static const char* kControllers[] = {"ORBIT", "JAR"};
    int found = -1;
    if (key == "analyzer") {
      for (int i = 0; i < 4; ++i)
        if (model == kAnalyzers[i]) found = i;
    } else if (key == "controller") {
      for (int i = 0; i < 2; ++i)
        if (model == kControllers[i]) found = i;
    } else {
      return false;
    }
    if (found < 0) return false;
    items.push_back(Item{key == "analyzer", found, pad});
  }
  if (list) {
    // The list is keyed in on the analyzer the range has once this line is set up: an 8510.
    bool hp8510 = range.TheAnalyzer() != nullptr && range.TheAnalyzer()->model() == Analyzer::Model::Hp8510;
    for (const Item& i : items)
      if (i.analyzer) hp8510 = static_cast<Range::AnalyzerModel>(i.model) == Range::AnalyzerModel::Hp8510;
    if (!hp8510) return false;
  }
  for (const Item& i : items) {
    if (i.analyzer) range.AddAnalyzer(static_cast<Range::AnalyzerModel>(i.model), i.address);
    else range.AddController(static_cast<Range::ControllerModel>(i.model), i.address);
  }
  if (list) {
    // Keyed in on the front panel, and the list mode switched on (its LIST key).
    AnalyzerCore& c = range.TheAnalyzer()->core;
    // The list put in use is whatever frequencyList holds after KeyIn, not the parsed values
    // directly.
    c.frequencyList.KeyIn(*list);
    c.list = c.frequencyList.Frequencies();
    c.listMode = true;
  }
  return true;
}

Range& SharedRange() {
  // Kept to the end of the program: its instruments may have tasks on the clock until then.
  static Range* range = [] {
    // Starts with a PNA at address 16; any later configuration can replace it.
    auto* r = new Range;
    r->AddAnalyzer(Range::AnalyzerModel::Pna, 16);
    return r;
  }();
  return *range;
}

void RegisterBackends() {
  can::RegisterBackend("sim", [](const std::string& arguments) -> std::unique_ptr<can::Backend> {
    // Both backends share one range, so a configuration given to either applies to both; empty
    // arguments leave the range as it is, and a bad string yields no backend.
    if (!arguments.empty() && !Configure(SharedRange(), arguments)) return nullptr;
    return std::make_unique<CanForward>(SharedRange().Can());
  });
  gpib::RegisterBackend("sim", [](const std::string& arguments) -> std::unique_ptr<gpib::Backend> {
    if (!arguments.empty() && !Configure(SharedRange(), arguments)) return nullptr;
    return std::make_unique<GpibForward>(SharedRange().Gpib());
  });
}

}  // namespace corvane::sim

#include "sim/range.h"

#include "platform/can/can.h"
#include "platform/gpib/gpib.h"
#include "sim/analyzer.h"
#include "sim/controller.h"
#include "sim/gpib_bus.h"

namespace corvane::sim {
namespace {

// The program's calls go to a range that the range itself keeps: these forward to it.
class CanForward : public can::Backend {
 public:
  explicit CanForward(SimCanBus& bus) : bus_(bus) {}
  std::uint32_t Init(std::uint16_t b, int t) override { return bus_.Init(b, t); }
  std::uint32_t Write(const can::CanMsg& m) override { return bus_.Write(m); }
  std::uint32_t Read(can::CanMsg& m) override { return bus_.Read(m); }
  std::uint32_t Status() override { return bus_.Status(); }
  std::uint32_t Close() override { return bus_.Close(); }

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
    drives_[n - 1]->onRegisterPoint = [this, n](double value) {
      int slot = driveSlot[n - 1];
      if (slot >= 0) Trigger(slot, value / 10000.0);
    };
  }
  can_ = std::make_unique<SimCanBus>(raw);
  gpib_ = std::make_unique<GpibBusSim>();
}

Range::~Range() {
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
  if (analyzer_) gpib_->Detach(analyzerAddress_);
  analyzerAddress_ = address;
  analyzer_ = std::make_unique<Analyzer>(kModels[static_cast<int>(model)]);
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
  controller_->axes.onPoint = [this](int axis, double value) {
    int slot = controllerSlot[axis - 1];
    if (slot >= 0) Trigger(slot, value);
  };
  gpib_->Attach(address, controller_.get());
  return *controller_;
}

SlotPositions Range::Positions() const {
  SlotPositions p{};
  double now = TheClock().Now();
  for (int n = 1; n <= 6; ++n) {
    int slot = driveSlot[n - 1];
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

void Range::Trigger(int slot, double value) {
  if (!analyzer_) return;
  SlotPositions p = Positions();
  p[slot] = value;
  analyzer_->core.Trigger(p);
}

Range& SharedRange() {
  static Range range;
  return range;
}

void RegisterBackends() {
  can::RegisterBackend("sim", [](const std::string&) -> std::unique_ptr<can::Backend> {
    return std::make_unique<CanForward>(SharedRange().Can());
  });
  gpib::RegisterBackend("sim", [](const std::string&) -> std::unique_ptr<gpib::Backend> {
    return std::make_unique<GpibForward>(SharedRange().Gpib());
  });
}

}  // namespace corvane::sim

/*
 * Routes the adapter calls to one backend kept in a registry that is built on first use. The first
 * call that needs a backend makes the registry select one from CORVANE_CAN. Only "socketcan" is
 * built in here, and other names come through RegisterBackend. A selection that fails leaves
 * NoHardware installed. The CAN_ functions and the namespace functions share that one registry, so
 * a backend given to UseBackend serves both.
 */
#include "platform/can/can.h"

#include <utility>

#include "platform/backend/registry.h"

namespace corvane::can {

std::unique_ptr<Backend> MakeSocketCan(const std::string& interface);

namespace {

// What the calls meet when no adapter can be reached: no hardware.
class NoHardware : public Backend {
 public:
  // Init answers kRegTest, "no hardware found", so a program opening the adapter learns there is
  // none; the other calls answer kNoDriver, as for an adapter never opened.
  std::uint32_t Init(std::uint16_t, int) override { return kRegTest; }
  std::uint32_t Write(const CanMsg&) override { return kNoDriver; }
  std::uint32_t Read(CanMsg&) override { return kNoDriver; }
  std::uint32_t Status() override { return kNoDriver; }
  std::uint32_t Close() override { return kNoDriver; }
};

backend::Registry<Backend, NoHardware>& Backends() {
  static backend::Registry<Backend, NoHardware> registry(
      "CORVANE_CAN",
      {{"socketcan", [](const std::string& interface) { return MakeSocketCan(interface); }}});
  return registry;
}

}  // namespace

void RegisterBackend(const std::string& name, Factory factory) {
  Backends().Register(name, std::move(factory));
}

std::unique_ptr<Backend> CreateBackend(const std::string& selection) {
  return Backends().Create(selection);
}

void UseBackend(std::unique_ptr<Backend> backend) { Backends().Use(std::move(backend)); }

bool SelectBackendFromEnvironment() { return Backends().SelectFromEnvironment(); }

std::string BackendReport() { return Backends().Report(); }

Backend& CurrentBackend() { return Backends().Current(); }

bool AwaitFrame(double seconds) { return CurrentBackend().AwaitFrame(seconds); }

}  // namespace corvane::can

std::uint32_t CAN_Init(std::uint16_t btr0btr1, int msgType) {
  return corvane::can::CurrentBackend().Init(btr0btr1, msgType);
}
std::uint32_t CAN_Write(corvane::can::CanMsg& msg) { return corvane::can::CurrentBackend().Write(msg); }
std::uint32_t CAN_Read(corvane::can::CanMsg& msg) { return corvane::can::CurrentBackend().Read(msg); }
std::uint32_t CAN_Status() { return corvane::can::CurrentBackend().Status(); }
std::uint32_t CAN_Close() { return corvane::can::CurrentBackend().Close(); }

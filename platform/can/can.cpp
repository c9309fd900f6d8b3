#include "platform/can/can.h"

#include <cstdlib>
#include <map>

namespace corvane::can {

std::unique_ptr<Backend> MakeSocketCan(const std::string& interface);

namespace {

// What the calls meet when no adapter can be reached: no hardware.
class NoHardware : public Backend {
 public:
  std::uint32_t Init(std::uint16_t, int) override { return kRegTest; }
  std::uint32_t Write(const CanMsg&) override { return kNoDriver; }
  std::uint32_t Read(CanMsg&) override { return kNoDriver; }
  std::uint32_t Status() override { return kNoDriver; }
  std::uint32_t Close() override { return kNoDriver; }
};

std::map<std::string, Factory>& Registry() {
  static std::map<std::string, Factory> registry = {
      {"socketcan", [](const std::string& interface) { return MakeSocketCan(interface); }}};
  return registry;
}

std::unique_ptr<Backend>& Installed() {
  static std::unique_ptr<Backend> backend;
  return backend;
}

}  // namespace

void RegisterBackend(const std::string& name, Factory factory) { Registry()[name] = std::move(factory); }

std::unique_ptr<Backend> CreateBackend(const std::string& selection) {
  auto colon = selection.find(':');
  std::string name = selection.substr(0, colon);
  std::string arguments = colon == std::string::npos ? "" : selection.substr(colon + 1);
  auto it = Registry().find(name);
  if (it == Registry().end()) return nullptr;
  return it->second(arguments);
}

void UseBackend(std::unique_ptr<Backend> backend) { Installed() = std::move(backend); }

bool SelectBackendFromEnvironment() {
  const char* env = std::getenv("CORVANE_CAN");
  std::string selection = env != nullptr && *env != '\0' ? env : "sim";
  auto backend = CreateBackend(selection);
  bool known = backend != nullptr;
  Installed() = known ? std::move(backend) : std::make_unique<NoHardware>();
  return known;
}

Backend& CurrentBackend() {
  if (!Installed()) SelectBackendFromEnvironment();
  return *Installed();
}

}  // namespace corvane::can

std::uint32_t CAN_Init(std::uint16_t btr0btr1, int msgType) {
  return corvane::can::CurrentBackend().Init(btr0btr1, msgType);
}
std::uint32_t CAN_Write(corvane::can::CanMsg& msg) { return corvane::can::CurrentBackend().Write(msg); }
std::uint32_t CAN_Read(corvane::can::CanMsg& msg) { return corvane::can::CurrentBackend().Read(msg); }
std::uint32_t CAN_Status() { return corvane::can::CurrentBackend().Status(); }
std::uint32_t CAN_Close() { return corvane::can::CurrentBackend().Close(); }

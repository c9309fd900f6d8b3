#include "sim/gpib_bus.h"

#include <algorithm>
#include <cstring>

#include "platform/clock/clock.h"
#include "platform/error/vberror.h"

namespace corvane::sim {

std::string RefusalText(const Refusal& r) {
  return "the " + r.instrument + " refused \"" + r.command + "\": " + r.reason;
}

void GpibDevice::Refuse(const std::string& command, const std::string& reason) {
  Refusal r{name.empty() ? std::string("instrument") : name, command, reason};
  refusals.push_back(r);
  if (onRefusal) onRefusal(r);
}

std::vector<std::string> GpibDevice::Unknown() const {
  std::vector<std::string> commands;
  for (const Refusal& r : refusals) commands.push_back(r.command);
  return commands;
}

void GpibDevice::Deliver(std::string_view message) {
  ClearOutput();
  received.emplace_back(message);
  // A number the instrument cannot hold makes its parser refuse the message, as a real one
  // does; the controlling program sees no reply, never an error of the simulator's own.
  try {
    Receive(std::string(message));
  } catch (const VbError&) {
    Refuse(std::string(message), "a number the instrument cannot hold");
  }
}

void GpibDevice::Reply(const std::string& reply, double readyAt) {
  const std::string bytes = spoilReply ? spoilReply(reply) : reply;
  output_ += bytes;
  if (readyAt > readyAt_ || output_.size() - taken_ == bytes.size()) readyAt_ = readyAt;
}

long GpibDevice::TakeOutput(char* buffer, long max, bool& end) {
  const long left = static_cast<long>(output_.size() - taken_);
  const long n = left < max ? left : max;
  if (n > 0) std::memcpy(buffer, output_.data() + taken_, static_cast<std::size_t>(n));
  taken_ += static_cast<std::size_t>(std::max(n, 0L));
  end = taken_ == output_.size();
  if (end) ClearOutput();
  return n;
}

using gpib::kCmpl;
using gpib::kEnd;
using gpib::kErr;
using gpib::kTimo;

int GpibBusSim::Dev(int board, int pad, int, int tmo, int, int, gpib::Result& r) {
  if (board != 0 || pad < 0 || pad > 30) {
    r = gpib::Result{kErr, board != 0 ? gpib::ENEB : gpib::EARG, 0};
    return -1;
  }
  handles_.push_back(Handle{pad, gpib::TimeoutSeconds(tmo), true});
  r = gpib::Result{kCmpl, 0, 0};
  return static_cast<int>(handles_.size()) - 1;
}

GpibBusSim::Handle* GpibBusSim::Find(int ud, gpib::Result& r) {
  if (ud < 0 || ud >= static_cast<int>(handles_.size()) || !handles_[ud].online) {
    r = gpib::Result{kErr, gpib::EDVR, 0};
    return nullptr;
  }
  Count(handles_[ud].address);
  return &handles_[ud];
}

void GpibBusSim::Count(int address) {
  auto it = later_.find(address);
  if (it == later_.end()) return;
  if (it->second.calls-- <= 0) {
    faults_[address] = it->second.fault;
    later_.erase(it);
  }
}

GpibBusSim::Fault GpibBusSim::FaultAt(int address) const {
  auto it = faults_.find(address);
  Fault f = it == faults_.end() ? Fault::None : it->second;
  if (f == Fault::None && devices_.count(address) == 0) f = Fault::Absent;
  return f;
}

GpibDevice* GpibBusSim::DeviceAt(int address) const {
  auto it = devices_.find(address);
  return it == devices_.end() ? nullptr : it->second;
}

namespace {
// Every transfer takes a little bus time, as on the real bus; a program that polls in a tight loop
// thus lets the simulated instruments go on.
void BusTime(std::size_t bytes) { TheClock().Sleep(100e-6 + 1e-6 * static_cast<double>(bytes)); }
}  // namespace

void GpibBusSim::TimeOut(const Handle& h, gpib::Result& r) {
  TheClock().Sleep(h.timeout);
  r = gpib::Result{kErr | kTimo | kCmpl, gpib::EABO, 0};
}

void GpibBusSim::Clear(int ud, gpib::Result& r) {
  Handle* h = Find(ud, r);
  if (h == nullptr) return;
  switch (FaultAt(h->address)) {
    case Fault::Absent: TimeOut(*h, r); return;
    case Fault::BusError: r = gpib::Result{kErr | kCmpl, gpib::EBUS, 0}; return;
    default: break;
  }
  DeviceAt(h->address)->DeviceClear();
  r = gpib::Result{kCmpl, 0, 0};
}

void GpibBusSim::Online(int ud, int v, gpib::Result& r) {
  Handle* h = Find(ud, r);
  if (h == nullptr) return;
  if (v == 0) h->online = false;
  r = gpib::Result{kCmpl, 0, 0};
}

void GpibBusSim::Write(int ud, std::string_view data, gpib::Result& r) {
  Handle* h = Find(ud, r);
  if (h == nullptr) return;
  switch (FaultAt(h->address)) {
    case Fault::Absent: TimeOut(*h, r); return;
    case Fault::BusError: r = gpib::Result{kErr | kCmpl, gpib::EBUS, 0}; return;
    case Fault::RefuseWrite: r = gpib::Result{kErr | kCmpl, gpib::ENOL, 0}; return;
    case Fault::TimeOut: r = gpib::Result{kCmpl | kEnd, 0, static_cast<long>(data.size())}; return;
    default: break;
  }
  BusTime(data.size());
  DeviceAt(h->address)->Deliver(data);
  r = gpib::Result{kCmpl | kEnd, 0, static_cast<long>(data.size())};
}

void GpibBusSim::Read(int ud, char* buf, long cnt, gpib::Result& r) {
  Handle* h = Find(ud, r);
  if (h == nullptr) return;
  Fault f = FaultAt(h->address);
  if (f == Fault::BusError) {
    r = gpib::Result{kErr | kCmpl, gpib::EBUS, 0};
    return;
  }
  if (f == Fault::Absent || f == Fault::TimeOut) {
    TimeOut(*h, r);
    return;
  }
  GpibDevice* device = DeviceAt(h->address);
  Clock& clock = TheClock();
  double deadline = clock.Now() + h->timeout;
  while (!device->OutputReady(clock.Now())) {
    if (clock.Now() >= deadline) {
      r = gpib::Result{kErr | kTimo | kCmpl, gpib::EABO, 0};
      return;
    }
    clock.Idle();
  }
  bool end = false;
  long n = device->TakeOutput(buf, cnt, end);
  BusTime(static_cast<std::size_t>(n));
  r = gpib::Result{kCmpl | (end ? kEnd : 0), 0, n};
}

void GpibBusSim::SerialPoll(int ud, int& spr, gpib::Result& r) {
  Handle* h = Find(ud, r);
  if (h == nullptr) return;
  switch (FaultAt(h->address)) {
    case Fault::Absent:
    case Fault::TimeOut: TimeOut(*h, r); return;
    case Fault::BusError: r = gpib::Result{kErr | kCmpl, gpib::EBUS, 0}; return;
    default: break;
  }
  TheClock().Sleep(0.001);
  spr = DeviceAt(h->address)->SerialPoll();
  r = gpib::Result{kCmpl, 0, 0};
}

}  // namespace corvane::sim

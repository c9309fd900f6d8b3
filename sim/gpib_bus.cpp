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

int GpibBusSim::Dev(int board, int pad, int, int tmo, int, int, gpib::Result& r) {
  if (board != 0 || pad < 0 || pad > 30) {
    r = gpib::Result{gpib::kErr, board != 0 ? gpib::ENEB : gpib::EARG, 0};
    return -1;
  }
  quietHandle_ = -1;
  handles_.push_back(Handle{pad, gpib::TimeoutSeconds(tmo), true});
  r = gpib::Result{gpib::kCmpl, 0, 0};
  return static_cast<int>(handles_.size()) - 1;
}

GpibBusSim::Handle* GpibBusSim::Find(int ud, gpib::Result& r) {
  quietHandle_ = -1;
  if (ud < 0 || ud >= static_cast<int>(handles_.size()) || !handles_[ud].online) {
    r = gpib::Result{gpib::kErr, gpib::EDVR, 0};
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

void GpibBusSim::BusTime(std::size_t bytes) {
  Clock& clock = TheClock();
  const double t = 100e-6 + 1e-6 * static_cast<double>(bytes);
  if (clock.IsVirtual()) {
    clock.Sleep(t);
    return;
  }
  // On the real clock the transfers' time adds up, and passes once it makes a slice worth a sleep:
  // a trace read a number at a time takes the time it takes on the bus without waking the program
  // at every number.
  const double now = clock.Now();
  busFree_ = std::max(busFree_, now) + t;
  if (busFree_ - now >= kBusSlice) clock.Sleep(busFree_ - now);
  else clock.RunDue();
}

void GpibBusSim::TimeOut(const Handle& h, gpib::Result& r) {
  TheClock().Sleep(h.timeout);
  r = gpib::Result{gpib::kErr | gpib::kTimo | gpib::kCmpl, gpib::EABO, 0};
}

void GpibBusSim::Clear(int ud, gpib::Result& r) {
  Handle* h = Find(ud, r);
  if (h == nullptr) return;
  switch (FaultAt(h->address)) {
    case Fault::Absent: TimeOut(*h, r); return;
    case Fault::BusError: r = gpib::Result{gpib::kErr | gpib::kCmpl, gpib::EBUS, 0}; return;
    default: break;
  }
  DeviceAt(h->address)->DeviceClear();
  r = gpib::Result{gpib::kCmpl, 0, 0};
}

void GpibBusSim::Online(int ud, int v, gpib::Result& r) {
  Handle* h = Find(ud, r);
  if (h == nullptr) return;
  if (v == 0) h->online = false;
  r = gpib::Result{gpib::kCmpl, 0, 0};
}

void GpibBusSim::Write(int ud, std::string_view data, gpib::Result& r) {
  using gpib::kCmpl;
  Handle* h = Find(ud, r);
  if (h == nullptr) return;
  switch (FaultAt(h->address)) {
    case Fault::Absent: TimeOut(*h, r); return;
    case Fault::BusError: r = gpib::Result{gpib::kErr | kCmpl, gpib::EBUS, 0}; return;
    case Fault::RefuseWrite: r = gpib::Result{gpib::kErr | kCmpl, gpib::ENOL, 0}; return;
    case Fault::TimeOut: r = gpib::Result{kCmpl | gpib::kEnd, 0, static_cast<long>(data.size())}; return;
    default: break;
  }
  BusTime(data.size());
  DeviceAt(h->address)->Deliver(data);
  r = gpib::Result{kCmpl | gpib::kEnd, 0, static_cast<long>(data.size())};
}

void GpibBusSim::Read(int ud, char* buf, long cnt, gpib::Result& r) {
  using gpib::kCmpl;
  Handle* h = Find(ud, r);
  if (h == nullptr) return;
  Fault f = FaultAt(h->address);
  if (f == Fault::BusError) {
    r = gpib::Result{gpib::kErr | kCmpl, gpib::EBUS, 0};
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
      r = gpib::Result{gpib::kErr | gpib::kTimo | kCmpl, gpib::EABO, 0};
      return;
    }
    // A reply held back until a measurement ends is on the bus at that moment, as the instrument
    // sends it: the read waits for it, not for a round of the clock.
    const std::optional<double> due = device->OutputDue();
    if (due && *due > clock.Now()) clock.Sleep(std::min(*due, deadline) - clock.Now());
    else clock.Idle();
  }
  bool end = false;
  long n = device->TakeOutput(buf, cnt, end);
  BusTime(static_cast<std::size_t>(n));
  r = gpib::Result{kCmpl | (end ? gpib::kEnd : 0), 0, n};
}

void GpibBusSim::SerialPoll(int ud, int& spr, gpib::Result& r) {
  const bool again = quietHandle_ == ud && quietSince_ == TheClock().Now();
  pollRounds_ = 1;
  Handle* h = Find(ud, r);
  if (h == nullptr) return;
  switch (FaultAt(h->address)) {
    case Fault::Absent:
    case Fault::TimeOut: TimeOut(*h, r); return;
    case Fault::BusError: r = gpib::Result{gpib::kErr | gpib::kCmpl, gpib::EBUS, 0}; return;
    default: break;
  }
  GpibDevice* device = DeviceAt(h->address);
  if (again) PollTime(*device, h->address);
  else TheClock().Sleep(kPollSeconds);
  spr = device->SerialPoll();
  r = gpib::Result{gpib::kCmpl, 0, 0};
  if (spr == 0) {
    quietHandle_ = ud;
    quietSince_ = TheClock().Now();
  }
}

// A program that polls an instrument in a loop (the end of a motion, the points of a sweep) polls
// again at the moment the last poll answered 0, letting window events through in between. While
// the instrument's status byte stays 0 until a task on the clock changes it, a round of window
// events has nothing to deliver, and the Timer the program reads its bounds from shows the same
// value, each poll of the loop would see just what the one before saw and the program would poll
// again: the polls of such a quiet spell let their milliseconds pass in one call, one by one as
// each would, up to the round before the one that can see a change (a task in its millisecond,
// an event to deliver, the Timer moved on), at most kMostPollRounds of them, the bound of a round
// of VirtualClock::Idle. The program then goes on from where the last of those polls would have
// left it, at the same virtual moment. Not on the real clock, and not while a fault is due to set
// in after a number of calls.
void GpibBusSim::PollTime(const GpibDevice& device, int address) {
  Clock& clock = TheClock();
  const bool spell = clock.IsVirtual() && device.QuietPoll() && later_.count(address) == 0;
  const float timer = clock.Timer();
  for (;;) {
    const double due = clock.NextDue();
    const bool task = due >= 0 && due <= clock.Now() + kPollSeconds;
    clock.Sleep(kPollSeconds);
    if (!spell || task || pollRounds_ >= kMostPollRounds) return;
    if (!device.QuietPoll() || clock.Timer() != timer || EventsQuietUntil() <= clock.Now()) return;
    ++pollRounds_;
  }
}

}  // namespace corvane::sim

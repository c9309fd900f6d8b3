#include "sim/can_bus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/clock/clock.h"

namespace corvane::sim {

SimCanBus::SimCanBus(std::vector<LenzeDrive*> drives) : drives_(std::move(drives)) {}

void SimCanBus::RefuseWrites(std::uint32_t code, int count) {
  refusalCode_ = code;
  refusals_ = count;
}

void SimCanBus::SetBusError(std::uint32_t status, bool clearsOnReset) {
  busError_ = status;
  busErrorClears_ = clearsOnReset;
}

std::uint32_t SimCanBus::Init(std::uint16_t btr0btr1, int msgType) {
  if (!adapterPresent) return can::kRegTest;
  if (btr0btr1 != can::kBaud500k || msgType != can::kStandardFrames) return can::kIllParamVal;
  open_ = true;
  queue_.clear();
  pending_.clear();
  lastCycle_ = TheClock().Now();
  // The controller starts afresh, its error counters at zero: a passing fault is gone, bus-off
  // included, which nothing else ends (a bus-off controller sends no frame, a reset included).
  if (busErrorClears_) busError_ = 0;
  return 0;
}

std::uint32_t SimCanBus::Write(const can::CanMsg& msg) {
  double now = TheClock().Now();
  std::uint32_t result = 0;
  if (!open_) result = can::kNoDriver;
  else if (refusals_ != 0) {
    result = refusalCode_;
    if (refusals_ > 0) --refusals_;
  } else if ((busError_ & can::kBusOff) != 0) {
    result = busError_;
  }
  sent.push_back(Sent{now, msg, result});
  if (result != 0) return result;
  Pump();
  if (msg.ID == 0 && msg.LEN >= 2 && msg.DATA[0] == 0x82 && msg.DATA[1] == 0 && busErrorClears_) busError_ = 0;
  for (LenzeDrive* drive : drives_) {
    if (!drive->present) continue;
    LenzeProtocol::Receive(*drive, msg, [&](const can::CanMsg& answer) {
      pending_.push_back(Timed{now + replyDelay, answer});
    });
  }
  return 0;
}

void SimCanBus::Pump() {
  const double now = TheClock().Now();
  double first = std::floor(lastCycle_ / statusPeriod) + 1;
  const double last = std::floor(now / statusPeriod);
  lastCycle_ = now;
  // Most calls find no reply due and no new cycle: nothing arrives.
  if (last < first && std::none_of(pending_.begin(), pending_.end(), [now](const Timed& t) { return t.time <= now; })) return;
  // The replies due, as they were sent, in the order of their times.
  std::vector<Timed> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->time <= now) {
      due.push_back(*it);
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  if (!std::is_sorted(due.begin(), due.end(), [](const Timed& a, const Timed& b) { return a.time < b.time; }))
    std::stable_sort(due.begin(), due.end(), [](const Timed& a, const Timed& b) { return a.time < b.time; });
  // Then each cycle's status frames, a reply before the frames of its own moment: the queue takes
  // everything in the order of its times. A queue that cannot hold every cycle since the last
  // read keeps the latest (the oldest would be dropped).
  auto reply = due.begin();
  auto repliesUpTo = [&](double t) {
    for (; reply != due.end() && reply->time <= t; ++reply) queue_.push_back(reply->msg);
  };
  const std::size_t talking = Talking();
  if (talking > 0 && last >= first) {
    double keep = std::ceil(static_cast<double>(capacity) / static_cast<double>(talking));
    if (last - first + 1 > keep) first = last - keep + 1;
    for (double k = first; k <= last; k += 1) {
      double t = k * statusPeriod;
      repliesUpTo(t);
      for (LenzeDrive* d : drives_)
        if (d->present && d->State() == LenzeDrive::Nmt::Operational) queue_.push_back(LenzeProtocol::StatusFrame(*d, t));
    }
  }
  repliesUpTo(std::numeric_limits<double>::infinity());
  while (queue_.size() > capacity) queue_.pop_front();
}

std::size_t SimCanBus::Talking() const {
  return static_cast<std::size_t>(std::count_if(drives_.begin(), drives_.end(), [](const LenzeDrive* d) {
    return d->present && d->State() == LenzeDrive::Nmt::Operational;
  }));
}

std::uint32_t SimCanBus::Read(can::CanMsg& msg) {
  if (!open_) return can::kNoDriver;
  Pump();
  if (queue_.empty()) return can::kQRcvEmpty;
  msg = queue_.front();
  queue_.pop_front();
  return 0;
}

std::uint32_t SimCanBus::Status() {
  if (!open_) return can::kNoDriver;
  Pump();
  return busError_;
}

bool SimCanBus::AwaitFrame(double seconds) {
  const Clock& clock = TheClock();
  if (clock.IsVirtual()) return false;
  const double now = clock.Now();
  double until = now + seconds;
  if (open_) {
    Pump();
    if (!queue_.empty()) return true;
    for (const Timed& t : pending_) until = std::min(until, t.time);
    if (Talking() > 0) until = std::min(until, (std::floor(now / statusPeriod) + 1) * statusPeriod);
  }
  RealPause(until - now);
  return true;
}

std::uint32_t SimCanBus::Close() {
  if (!open_) return can::kNoDriver;
  open_ = false;
  queue_.clear();
  pending_.clear();
  return 0;
}

}  // namespace corvane::sim

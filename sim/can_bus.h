#pragma once
// The simulated CAN adapter and the bus behind it: frames written by the program reach the drives
// at once; their replies and their cyclic status frames (every 10 ms from each operational drive)
// wait in the adapter's receive queue, oldest dropped when it is full. Frames are produced from
// the drives' plans when the program next calls the adapter, so nothing ticks in between.
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/can/can.h"
#include "sim/lenze.h"

namespace corvane::sim {

class SimCanBus : public can::Backend {
 public:
  explicit SimCanBus(std::vector<LenzeDrive*> drives);

  struct Sent {
    double time;
    can::CanMsg msg;
    std::uint32_t result;
  };
  // Every write the program made, refused ones included.
  std::vector<Sent> sent;

  // The bench.
  bool adapterPresent = true;
  double statusPeriod = 0.01;
  std::size_t capacity = 128;
  double replyDelay = 0.001;
  // The next `count` writes (all of them for -1) are refused with `code`.
  void RefuseWrites(std::uint32_t code, int count);
  // The adapter reports `status`; with clearsOnReset a reset clears it: the adapter's own (Init),
  // or, while the bus is not off, a reset of communication of all nodes. A bus-off adapter refuses
  // every write, that reset's included, until Init.
  void SetBusError(std::uint32_t status, bool clearsOnReset);
  bool IsOpen() const { return open_; }

  std::uint32_t Init(std::uint16_t btr0btr1, int msgType) override;
  std::uint32_t Write(const can::CanMsg& msg) override;
  std::uint32_t Read(can::CanMsg& msg) override;
  std::uint32_t Status() override;
  std::uint32_t Close() override;
  // On the real clock: sleeps until the next reply or status frame is due (at most `seconds`),
  // as an adapter wakes its reader when a frame comes; false on a virtual clock, whose time the
  // waiting program moves itself.
  bool AwaitFrame(double seconds) override;

 private:
  void Pump();
  // The drives that send their status every cycle (present and operational).
  std::size_t Talking() const;

  std::vector<LenzeDrive*> drives_;
  bool open_ = false;
  std::uint32_t refusalCode_ = 0;
  int refusals_ = 0;
  std::uint32_t busError_ = 0;
  bool busErrorClears_ = false;
  double lastCycle_ = 0;
  struct Timed {
    double time;
    can::CanMsg msg;
  };
  std::vector<Timed> pending_;
  std::deque<can::CanMsg> queue_;
};

}  // namespace corvane::sim

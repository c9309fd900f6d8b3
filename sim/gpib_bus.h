#pragma once
// The simulated GPIB: devices at primary addresses on board 0, handles as the library hands them
// out, time-outs that wait on the clock (so simulated instruments keep running meanwhile), and
// injected faults per address.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gpib/gpib.h"

namespace corvane::sim {

// A command an instrument did not obey: outside its command set, or with an argument its manual
// does not allow (a unit it does not know, a value out of its range, a point count it lacks).
struct Refusal {
  std::string instrument;  // "8510 at address 16"
  std::string command;     // the command (message unit) as it came
  std::string reason;
};
// "the 8510 at address 16 refused "CENT12GZ;": <reason>"
std::string RefusalText(const Refusal& r);

// One instrument's side of the bus: it receives whole messages, queues its replies and answers
// serial polls. A new message discards a reply that was not read, as a 488.2 device does.
class GpibDevice {
 public:
  virtual ~GpibDevice() = default;
  void Deliver(std::string_view message);
  virtual int SerialPoll() = 0;
  // Whether a serial poll would answer 0 and nothing but a task on the clock can change that (a
  // controller whose queue of status bytes is empty): polls in a loop may then let their time
  // pass together (GpibBusSim::SerialPoll). An instrument whose status byte moves with time alone
  // is never quiet.
  virtual bool QuietPoll() const { return false; }
  virtual void DeviceClear() { ClearOutput(); }
  bool OutputReady(double now) const { return taken_ < output_.size() && now >= readyAt_; }
  // When the reply waiting to be read is ready (an instrument holds a reply back until its
  // measurement ends); none when no reply waits.
  std::optional<double> OutputDue() const {
    return taken_ < output_.size() ? std::optional<double>(readyAt_) : std::nullopt;
  }
  // Takes at most max bytes of the reply; end = the reply is used up.
  long TakeOutput(char* buffer, long max, bool& end);
  // Every message received, in order.
  std::vector<std::string> received;
  // The instrument as refusals name it ("8510 at address 16"); set by the range.
  std::string name;
  // Every command this instrument refused, in order, and where the range records them.
  std::vector<Refusal> refusals;
  std::function<void(const Refusal&)> onRefusal;
  // The commands of the refusals, in order.
  std::vector<std::string> Unknown() const;

  // Notes a command the instrument does not obey, as its parser does with a command error: the
  // command has no effect and the program gets no reply to it.
  void Refuse(const std::string& command, const std::string& reason);

  // The bench: a damaged instrument. Each reply goes through it before the program can read it
  // (what it returns is sent instead); unset, the replies go as the instrument makes them.
  std::function<std::string(const std::string& reply)> spoilReply;

 protected:
  virtual void Receive(const std::string& message) = 0;
  void Reply(const std::string& bytes, double readyAt);

 private:
  void ClearOutput() {
    output_.clear();
    taken_ = 0;
  }
  // The replies not yet read start at taken_: a long reply read a few bytes at a time is not
  // moved up at every read.
  std::string output_;
  std::size_t taken_ = 0;
  double readyAt_ = 0;
};

class GpibBusSim : public gpib::Backend {
 public:
  enum class Fault { None, Absent, TimeOut, BusError, RefuseWrite };
  void Attach(int address, GpibDevice* device) { devices_[address] = device; }
  void Detach(int address) { devices_.erase(address); }
  void SetFault(int address, Fault fault) { faults_[address] = fault; }
  // The fault sets in after `calls` more calls to the address have gone through (an instrument
  // that dies during a run).
  void SetFaultAfter(int address, Fault fault, int calls) { later_[address] = Later{fault, calls}; }

  int Dev(int board, int pad, int sad, int tmo, int eot, int eos, gpib::Result& r) override;
  void Clear(int ud, gpib::Result& r) override;
  void Online(int ud, int v, gpib::Result& r) override;
  void Write(int ud, std::string_view data, gpib::Result& r) override;
  void Read(int ud, char* buf, long cnt, gpib::Result& r) override;
  void SerialPoll(int ud, int& spr, gpib::Result& r) override;
  // How many polls of a millisecond the last serial poll stood for (1 but in a quiet spell).
  int PollRounds() const { return pollRounds_; }

  // A serial poll takes a millisecond of bus time, and a quiet spell lets at most this many pass
  // in one call: the bound of a round of VirtualClock::Idle.
  static constexpr double kPollSeconds = 0.001;
  static constexpr int kMostPollRounds = 10;

 private:
  struct Handle {
    int address;
    double timeout;
    bool online;
  };
  Handle* Find(int ud, gpib::Result& r);
  Fault FaultAt(int address) const;
  GpibDevice* DeviceAt(int address) const;
  // Waits out the handle's time-out and reports it.
  void TimeOut(const Handle& h, gpib::Result& r);
  // Every transfer takes a little bus time, as on the real bus; a program that polls in a tight
  // loop thus lets the simulated instruments go on.
  void BusTime(std::size_t bytes);
  // On the real clock: when the transfers made so far leave the bus free, and the bus time that
  // makes a sleep.
  double busFree_ = 0;
  static constexpr double kBusSlice = 0.01;

  std::map<int, GpibDevice*> devices_;
  std::map<int, Fault> faults_;
  struct Later {
    Fault fault;
    int calls;
  };
  std::map<int, Later> later_;
  // Counts a call to the address against a fault that is due to set in.
  void Count(int address);
  // The bus time of a serial poll that follows one that answered 0 at this moment: a poll's, or a
  // quiet spell's.
  void PollTime(const GpibDevice& device, int address);
  std::vector<Handle> handles_;
  // The handle whose serial poll was the last call on the bus and answered 0, and when it ended
  // (-1: another call came after it).
  int quietHandle_ = -1;
  double quietSince_ = 0;
  int pollRounds_ = 1;
};

}  // namespace corvane::sim

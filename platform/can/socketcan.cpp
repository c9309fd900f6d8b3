// The adapter calls on a Linux SocketCAN interface ("socketcan:can0"). The interface's bit rate is
// set by the system (ip link ... type can bitrate 500000); the call's bit-timing word is not
// applied here. Error frames of the interface become the adapter's status bits; the status call
// reads them as they come, keeping the data frames for the reads. An interface that is down opens
// no adapter, as a missing one does, and says so.
#include <fcntl.h>
#include <linux/can.h>
#include <linux/can/error.h>
#include <linux/can/raw.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <deque>
#include <string>

#include "platform/can/can.h"

namespace corvane::can {
namespace {

class SocketCan : public Backend {
 public:
  explicit SocketCan(std::string interface) : interface_(std::move(interface)) {}
  ~SocketCan() override { Close(); }

  std::uint32_t Init(std::uint16_t, int msgType) override {
    if (msgType != kStandardFrames) return kIllParamVal;
    Close();
    if (!InterfaceProblem().empty()) return kRegTest;
    int fd = ::socket(PF_CAN, SOCK_RAW, CAN_RAW);
    if (fd < 0) return kNoDriver;
    ifreq request{};
    std::strncpy(request.ifr_name, interface_.c_str(), IFNAMSIZ - 1);
    if (::ioctl(fd, SIOCGIFINDEX, &request) < 0) {
      ::close(fd);
      return kRegTest;
    }
    sockaddr_can address{};
    address.can_family = AF_CAN;
    address.can_ifindex = request.ifr_ifindex;
    can_err_mask_t errors = CAN_ERR_MASK;
    ::setsockopt(fd, SOL_CAN_RAW, CAN_RAW_ERR_FILTER, &errors, sizeof errors);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0) {
      ::close(fd);
      return kRegTest;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    fd_ = fd;
    status_ = 0;
    pending_.clear();
    return 0;
  }

  std::uint32_t Write(const CanMsg& msg) override {
    if (fd_ < 0) return kNoDriver;
    can_frame frame{};
    frame.can_id = msg.ID & CAN_SFF_MASK;
    frame.can_dlc = msg.LEN > 8 ? 8 : msg.LEN;
    std::memcpy(frame.data, msg.DATA, 8);
    if (::write(fd_, &frame, sizeof frame) == static_cast<ssize_t>(sizeof frame)) return 0;
    if (errno == EAGAIN || errno == ENOBUFS) return kQXmtFull;
    return (status_ & kBusOff) != 0 ? kBusOff : kXmtFull;
  }

  std::uint32_t Read(CanMsg& msg) override {
    if (fd_ < 0) return kNoDriver;
    // An error frame, or a frame of another format, leaves nothing to read: the next one is taken.
    while (pending_.empty())
      if (!Take()) return kQRcvEmpty;
    msg = pending_.front();
    pending_.pop_front();
    return 0;
  }

  std::uint32_t Status() override {
    if (fd_ < 0) return kNoDriver;
    // The error frames that wait in the socket are read now; the data frames among them wait
    // for the program's reads.
    while (Take()) {
    }
    std::uint32_t s = status_;
    status_ &= kBusOff;  // warnings are reported once; bus-off lasts until the interface restarts
    return s;
  }

  // The socket wakes the wait as a frame comes in.
  bool AwaitFrame(double seconds) override {
    if (fd_ < 0) return false;
    if (!pending_.empty()) return true;
    pollfd entrada{fd_, POLLIN, 0};
    ::poll(&entrada, 1, seconds > 0 ? static_cast<int>(std::ceil(seconds * 1000)) : 0);
    return true;
  }

  std::string Condition() const override {
    std::string problem = InterfaceProblem();
    if (problem.empty() && (status_ & kBusOff) != 0)
      problem = "the CAN interface " + interface_ + " is bus-off (restart it: ip link set " + interface_ +
                " type can restart)";
    return problem;
  }

  std::uint32_t Close() override {
    if (fd_ < 0) return kNoDriver;
    ::close(fd_);
    fd_ = -1;
    return 0;
  }

 private:
  // Reads one frame from the socket: an error frame goes into the status, a standard data frame
  // into the pending reads. False when the socket has nothing more.
  bool Take() {
    can_frame frame{};
    ssize_t n = ::read(fd_, &frame, sizeof frame);
    if (n != static_cast<ssize_t>(sizeof frame)) return false;
    if ((frame.can_id & CAN_ERR_FLAG) != 0) {
      NoteError(frame);
      return true;
    }
    if ((frame.can_id & (CAN_EFF_FLAG | CAN_RTR_FLAG)) != 0) return true;
    if (pending_.size() >= kPendingLimit) {
      status_ |= kQOverrun;
      pending_.pop_front();
    }
    CanMsg msg{};
    msg.ID = frame.can_id & CAN_SFF_MASK;
    msg.LEN = frame.can_dlc;
    std::memcpy(msg.DATA, frame.data, 8);
    pending_.push_back(msg);
    return true;
  }

  // Why the interface cannot carry frames, in plain words; empty when it can.
  std::string InterfaceProblem() const {
    if (interface_.empty()) return "no CAN interface named (CORVANE_CAN=socketcan:<interface>, as socketcan:can0)";
    if (interface_.size() >= IFNAMSIZ) return "no network interface named " + interface_;
    int fd = ::socket(PF_CAN, SOCK_RAW, CAN_RAW);
    if (fd < 0) fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return "the system has no CAN support (SocketCAN is not available)";
    ifreq request{};
    std::strncpy(request.ifr_name, interface_.c_str(), IFNAMSIZ - 1);
    std::string problem;
    if (::ioctl(fd, SIOCGIFFLAGS, &request) < 0)
      problem = "no network interface named " + interface_;
    else if ((request.ifr_flags & IFF_UP) == 0)
      problem = "the CAN interface " + interface_ + " is down (bring it up: ip link set " + interface_ +
                " up type can bitrate 500000)";
    else if (::ioctl(fd, SIOCGIFHWADDR, &request) == 0 && request.ifr_hwaddr.sa_family != ARPHRD_CAN)
      problem = interface_ + " is not a CAN interface";
    ::close(fd);
    return problem;
  }

  void NoteError(const can_frame& frame) {
    if ((frame.can_id & CAN_ERR_BUSOFF) != 0) status_ |= kBusOff;
    if ((frame.can_id & CAN_ERR_RESTARTED) != 0) status_ &= ~static_cast<std::uint32_t>(kBusOff);
    if ((frame.can_id & CAN_ERR_CRTL) != 0) {
      std::uint8_t c = frame.data[1];
      if ((c & (CAN_ERR_CRTL_RX_WARNING | CAN_ERR_CRTL_TX_WARNING)) != 0) status_ |= kBusLight;
      if ((c & (CAN_ERR_CRTL_RX_PASSIVE | CAN_ERR_CRTL_TX_PASSIVE)) != 0) status_ |= kBusHeavy;
      if ((c & CAN_ERR_CRTL_RX_OVERFLOW) != 0) status_ |= kOverrun;
    }
  }

  static constexpr std::size_t kPendingLimit = 4096;

  std::string interface_;
  int fd_ = -1;
  std::uint32_t status_ = 0;
  std::deque<CanMsg> pending_;
};

}  // namespace

std::unique_ptr<Backend> MakeSocketCan(const std::string& interface) { return std::make_unique<SocketCan>(interface); }

}  // namespace corvane::can

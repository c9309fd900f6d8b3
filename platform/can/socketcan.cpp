// The adapter calls on a Linux SocketCAN interface ("socketcan:can0"). The interface's bit rate is
// set by the system (ip link ... type can bitrate 500000); the call's bit-timing word is not
// applied here. Error frames of the interface become the adapter's status bits.
#include <fcntl.h>
#include <linux/can.h>
#include <linux/can/error.h>
#include <linux/can/raw.h>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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
    int fd = ::socket(PF_CAN, SOCK_RAW, CAN_RAW);
    if (fd < 0) return kNoDriver;
    ifreq request{};
    std::strncpy(request.ifr_name, interface_.c_str(), IFNAMSIZ - 1);
    if (interface_.empty() || ::ioctl(fd, SIOCGIFINDEX, &request) < 0) {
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
    for (;;) {
      can_frame frame{};
      ssize_t n = ::read(fd_, &frame, sizeof frame);
      if (n != static_cast<ssize_t>(sizeof frame)) return kQRcvEmpty;
      if ((frame.can_id & CAN_ERR_FLAG) != 0) {
        NoteError(frame);
        continue;
      }
      if ((frame.can_id & (CAN_EFF_FLAG | CAN_RTR_FLAG)) != 0) continue;
      msg = CanMsg{};
      msg.ID = frame.can_id & CAN_SFF_MASK;
      msg.LEN = frame.can_dlc;
      std::memcpy(msg.DATA, frame.data, 8);
      return 0;
    }
  }

  std::uint32_t Status() override {
    if (fd_ < 0) return kNoDriver;
    // Error frames waiting in the queue are taken into account without losing data frames: they
    // are only looked at when the program reads, so report what has been seen so far.
    std::uint32_t s = status_;
    status_ &= kBusOff;  // warnings are reported once; bus-off lasts until the interface restarts
    return s;
  }

  std::uint32_t Close() override {
    if (fd_ < 0) return kNoDriver;
    ::close(fd_);
    fd_ = -1;
    return 0;
  }

 private:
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

  std::string interface_;
  int fd_ = -1;
  std::uint32_t status_ = 0;
};

}  // namespace

std::unique_ptr<Backend> MakeSocketCan(const std::string& interface) { return std::make_unique<SocketCan>(interface); }

}  // namespace corvane::can

#pragma once
// The CAN adapter calls the program makes (the pcan_usb interface): open, write, read, status and
// close, all on one 14-byte frame record. The calls are thin functions over a backend chosen by
// name: CORVANE_CAN = "sim" (default) or "socketcan:<interface>". A backend registers itself with
// a factory; the program (or a test) installs one.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace corvane::can {

// The frame record exchanged with the adapter, fields in the adapter's order, 14 bytes packed.
#pragma pack(push, 1)
struct CanMsg {
  std::uint32_t ID = 0;      // 11-bit identifier
  std::uint8_t MSGTYPE = 0;  // 0 = standard data frame
  std::uint8_t LEN = 0;      // data bytes in use
  std::uint8_t DATA[8] = {0, 0, 0, 0, 0, 0, 0, 0};
};
#pragma pack(pop)
static_assert(sizeof(CanMsg) == 14);

// Status bits of the adapter, as its status word carries them.
enum StatusBit : std::uint32_t {
  kOk = 0x0000,
  kXmtFull = 0x0001,     // transmit buffer full
  kOverrun = 0x0002,     // message read too late
  kBusLight = 0x0004,    // error counter reached the warning limit
  kBusHeavy = 0x0008,    // error counter reached the passive limit
  kBusOff = 0x0010,
  kQRcvEmpty = 0x0020,   // nothing to read
  kQOverrun = 0x0040,    // receive queue read too late
  kQXmtFull = 0x0080,    // transmit queue full
  kRegTest = 0x0100,     // no hardware found
  kNoDriver = 0x0200,    // driver not loaded (also: adapter not opened)
  kResource = 0x2000,
  kIllParamType = 0x4000,
  kIllParamVal = 0x8000,
};

inline constexpr std::uint16_t kBaud500k = 0x001C;
inline constexpr int kStandardFrames = 0;

// One adapter. Every call returns the adapter's status word, 0 = success.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual std::uint32_t Init(std::uint16_t btr0btr1, int msgType) = 0;
  virtual std::uint32_t Write(const CanMsg& msg) = 0;
  // 0 when a received frame was copied into msg; kQRcvEmpty (or another code) otherwise.
  virtual std::uint32_t Read(CanMsg& msg) = 0;
  virtual std::uint32_t Status() = 0;
  virtual std::uint32_t Close() = 0;
  // Waits until a frame may be there to read, or `seconds` have passed: the adapter wakes the
  // program as its frames come, so that a read that found nothing need not try again and again.
  // False, at once, when the adapter cannot tell (the caller then lets time pass its own way).
  virtual bool AwaitFrame(double /*seconds*/) { return false; }
  // What is wrong with the adapter, in plain words; empty when nothing is known to be.
  virtual std::string Condition() const { return {}; }
};

using Factory = std::function<std::unique_ptr<Backend>(const std::string& arguments)>;

// Makes a backend known under a name ("sim", "socketcan").
void RegisterBackend(const std::string& name, Factory factory);
// Creates the backend named by "name" or "name:arguments"; nullptr when no such name is known.
std::unique_ptr<Backend> CreateBackend(const std::string& selection);
// Installs a backend for the program's calls (nullptr: none until the next selection).
void UseBackend(std::unique_ptr<Backend> backend);
// Installs the backend named by CORVANE_CAN ("sim" when unset). False when the name is unknown;
// the calls then answer as an adapter with no hardware.
bool SelectBackendFromEnvironment();
// Why the last selection failed, or what its backend found wrong; empty when all is well.
std::string BackendReport();
// The backend the calls go to; selects from the environment on first use.
Backend& CurrentBackend();
// The current backend's AwaitFrame.
bool AwaitFrame(double seconds);

}  // namespace corvane::can

// The adapter library's calls, as the program makes them.
std::uint32_t CAN_Init(std::uint16_t btr0btr1, int msgType);
std::uint32_t CAN_Write(corvane::can::CanMsg& msg);
std::uint32_t CAN_Read(corvane::can::CanMsg& msg);
std::uint32_t CAN_Status();
std::uint32_t CAN_Close();

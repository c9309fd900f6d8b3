#pragma once
// The GPIB calls the program makes (the Gpib-32 interface): open a device, clear it, take it
// offline, write, read and serial-poll it, with the status words ibsta, iberr and ibcnt that every
// call leaves behind. The calls are thin functions over a backend chosen by name: CORVANE_GPIB =
// "sim" (default) or "linux-gpib".
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace corvane::gpib {

// Bits of ibsta.
enum StatusBit : int {
  kErr = 0x8000,   // the call failed; iberr says why
  kTimo = 0x4000,  // the time-out expired
  kEnd = 0x2000,   // the read ended with END or the end-of-string byte
  kSrqi = 0x1000,
  kRqs = 0x0800,
  kCmpl = 0x0100,  // the call completed
};

// Values of iberr.
enum ErrorCode : int {
  EDVR = 0,   // bad handle or driver error
  ECIC = 1,
  ENOL = 2,   // no listener on the bus
  EADR = 3,
  EARG = 4,   // invalid argument
  ESAC = 5,
  EABO = 6,   // transfer aborted (time-out)
  ENEB = 7,   // no GPIB interface
  EOIP = 10,
  ECAP = 11,
  EFSO = 12,
  EBUS = 14,  // bus error
  ESTB = 15,
  ESRQ = 16,
  ETAB = 20,
};

// The library's time-out codes: 0 none, 1 = 10 us ... 13 = 10 s ... 17 = 1000 s.
double TimeoutSeconds(int code);

// What a call leaves in the status words.
struct Result {
  int sta = 0;
  int err = 0;
  long cnt = 0;
};

// One GPIB interface with its devices.
class Backend {
 public:
  virtual ~Backend() = default;
  // Returns a device handle (>= 0) or -1.
  virtual int Dev(int board, int pad, int sad, int tmo, int eot, int eos, Result& r) = 0;
  virtual void Clear(int ud, Result& r) = 0;
  virtual void Online(int ud, int v, Result& r) = 0;
  virtual void Write(int ud, std::string_view data, Result& r) = 0;
  // Reads at most cnt bytes into buf; r.cnt = bytes read.
  virtual void Read(int ud, char* buf, long cnt, Result& r) = 0;
  virtual void SerialPoll(int ud, int& spr, Result& r) = 0;
  // What is wrong with the interface, in plain words; empty when nothing is known to be.
  virtual std::string Condition() const { return {}; }
};

using Factory = std::function<std::unique_ptr<Backend>(const std::string& arguments)>;

void RegisterBackend(const std::string& name, Factory factory);
std::unique_ptr<Backend> CreateBackend(const std::string& selection);
void UseBackend(std::unique_ptr<Backend> backend);
// Installs the backend named by CORVANE_GPIB ("sim" when unset); false when the name is unknown,
// after which every call fails as on a machine without an interface.
bool SelectBackendFromEnvironment();
// Why the last selection failed, or what its backend found wrong; empty when all is well.
std::string BackendReport();
Backend& CurrentBackend();

}  // namespace corvane::gpib

// Status words of the last call; iberr is the error of the last call that failed (ibsta kErr).
extern int ibsta;
extern int iberr;
extern long ibcnt;

// The library's calls, as the program makes them. Each returns ibsta.
int ibdev(int boardID, int pad, int sad, int tmo, int eot, int eos);  // returns the handle or -1
int ibclr(int ud);
int ibonl(int ud, int v);
int ibwrt(int ud, std::string_view data);
// Reads at most buffer.size() bytes over the start of the buffer, as into a fixed-length string;
// the rest of the buffer keeps what it held.
int ibrd(int ud, std::string& buffer);
int ibrd(int ud, void* buffer, long cnt);
int ibrsp(int ud, int& spr);

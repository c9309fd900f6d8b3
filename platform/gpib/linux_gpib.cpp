// The GPIB calls on the linux-gpib library, loaded when it is installed ("linux-gpib"). Its calls
// have the same arguments and status words; the status words are read per thread.
#include <dlfcn.h>

#include <string>
#include <utility>

#include "platform/backend/registry.h"
#include "platform/gpib/gpib.h"

namespace corvane::gpib {
namespace {

// Each override calls the library function of the same name, found with dlsym when the object is
// built, then fills the Result from the library's per-thread status getters, so the status words
// are those of the calling thread.
class LinuxGpib : public Backend {
 public:
  // Raises backend::Unavailable when the library is not installed or is not the one expected.
  static std::unique_ptr<Backend> Load() {
    // The versioned name is tried first, then the plain one; dlerror is read only after both fail,
    // so its text describes the second attempt.
    void* lib = ::dlopen("libgpib.so.0", RTLD_NOW);
    if (lib == nullptr) lib = ::dlopen("libgpib.so", RTLD_NOW);
    if (lib == nullptr) {
      const char* why = ::dlerror();
      throw backend::Unavailable("the linux-gpib library is not installed (libgpib.so.0 cannot be loaded" +
                                 std::string(why != nullptr ? ": " + std::string(why) : "") + ")");
    }
    // The constructor never throws on an absent symbol, so the check comes afterwards; if it
    // throws, the unique_ptr's destructor closes the library again.
    auto b = std::unique_ptr<LinuxGpib>(new LinuxGpib(lib));
    if (std::string missing = b->Missing(); !missing.empty())
      throw backend::Unavailable("the installed linux-gpib library has no " + missing +
                                 "; a newer linux-gpib is needed");
    return b;
  }
  ~LinuxGpib() override { ::dlclose(lib_); }

  int Dev(int board, int pad, int sad, int tmo, int eot, int eos, Result& r) override {
    int ud = dev_(board, pad, sad, tmo, eot, eos);
    Take(r);
    return ud;
  }
  void Clear(int ud, Result& r) override {
    clr_(ud);
    Take(r);
  }
  void Online(int ud, int v, Result& r) override {
    onl_(ud, v);
    Take(r);
  }
  void Write(int ud, std::string_view data, Result& r) override {
    wrt_(ud, data.data(), static_cast<long>(data.size()));
    Take(r);
  }
  void Read(int ud, char* buf, long cnt, Result& r) override {
    rd_(ud, buf, cnt);
    Take(r);
  }
  void SerialPoll(int ud, int& spr, Result& r) override {
    // The serial-poll byte goes through unsigned char, so a status byte with bit 7 set becomes 128
    // to 255 in spr rather than a negative number.
    char byte = 0;
    rsp_(ud, &byte);
    spr = static_cast<unsigned char>(byte);
    Take(r);
  }

 private:
  explicit LinuxGpib(void* lib) : lib_(lib) {
    Find(dev_, "ibdev");
    Find(clr_, "ibclr");
    Find(onl_, "ibonl");
    Find(wrt_, "ibwrt");
    Find(rd_, "ibrd");
    Find(rsp_, "ibrsp");
    Find(sta_, "ThreadIbsta");
    Find(err_, "ThreadIberr");
    Find(cnt_, "ThreadIbcntl");
  }
  template <class F>
  void Find(F& f, const char* name) {
    // dlsym gives null for a name the library lacks, which leaves the pointer null for Missing to
    // report.
    f = reinterpret_cast<F>(::dlsym(lib_, name));
  }
  // The first call the library lacks, empty when it has them all.
  std::string Missing() const {
    // The names follow the constructor's lookup order; a library lacking both ThreadIberr and
    // ThreadIbcntl is reported as lacking ThreadIberr.
    const std::pair<bool, const char*> calls[] = {
        {dev_ != nullptr, "ibdev"},       {clr_ != nullptr, "ibclr"},       {onl_ != nullptr, "ibonl"},
        {wrt_ != nullptr, "ibwrt"},       {rd_ != nullptr, "ibrd"},         {rsp_ != nullptr, "ibrsp"},
        {sta_ != nullptr, "ThreadIbsta"}, {err_ != nullptr, "ThreadIberr"}, {cnt_ != nullptr, "ThreadIbcntl"}};
    for (const auto& [found, name] : calls)
      if (!found) return name;
    return {};
  }
  // Take must run directly after each library call, before any other call on this thread, so the
  // getters still hold that call's status.
  void Take(Result& r) const { r = Result{sta_(), err_(), cnt_()}; }

  void* lib_;
  int (*dev_)(int, int, int, int, int, int) = nullptr;
  int (*clr_)(int) = nullptr;
  int (*onl_)(int, int) = nullptr;
  int (*wrt_)(int, const void*, long) = nullptr;
  int (*rd_)(int, void*, long) = nullptr;
  int (*rsp_)(int, char*) = nullptr;
  int (*sta_)() = nullptr;
  int (*err_)() = nullptr;
  long (*cnt_)() = nullptr;
};

}  // namespace

// Load's backend::Unavailable passes through to whoever asks for this backend.
std::unique_ptr<Backend> MakeLinuxGpib() { return LinuxGpib::Load(); }

}  // namespace corvane::gpib

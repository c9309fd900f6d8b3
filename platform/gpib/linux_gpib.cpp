// The GPIB calls on the linux-gpib library, loaded when it is installed ("linux-gpib"). Its calls
// have the same arguments and status words; the status words are read per thread.
#include <dlfcn.h>

#include "platform/gpib/gpib.h"

namespace corvane::gpib {
namespace {

class LinuxGpib : public Backend {
 public:
  static std::unique_ptr<Backend> Load() {
    void* lib = ::dlopen("libgpib.so.0", RTLD_NOW);
    if (lib == nullptr) lib = ::dlopen("libgpib.so", RTLD_NOW);
    if (lib == nullptr) return nullptr;
    auto b = std::unique_ptr<LinuxGpib>(new LinuxGpib(lib));
    if (!b->Complete()) return nullptr;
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
    f = reinterpret_cast<F>(::dlsym(lib_, name));
  }
  bool Complete() const { return dev_ && clr_ && onl_ && wrt_ && rd_ && rsp_ && sta_ && err_ && cnt_; }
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

std::unique_ptr<Backend> MakeLinuxGpib() { return LinuxGpib::Load(); }

}  // namespace corvane::gpib

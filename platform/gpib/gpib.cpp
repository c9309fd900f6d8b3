/*
 * Provides the C-style GPIB calls on top of a replaceable backend. Each call passes a fresh Result
 * to the current backend, then Publish copies it into the globals ibsta, iberr and ibcnt. Backends
 * live in a registry created on first use, with the "linux-gpib" factory registered under the
 * CORVANE_GPIB setting and NoInterface as its fallback type, for a machine without an interface.
 */
#include "platform/gpib/gpib.h"

#include <utility>

#include "platform/backend/registry.h"

int ibsta = 0;
int iberr = 0;
long ibcnt = 0;

namespace corvane::gpib {

std::unique_ptr<Backend> MakeLinuxGpib();

namespace {

// A machine without a GPIB interface: every call fails with ENEB.
class NoInterface : public Backend {
 public:
  int Dev(int, int, int, int, int, int, Result& r) override {
    Fail(r);
    return -1;
  }
  void Clear(int, Result& r) override { Fail(r); }
  void Online(int, int, Result& r) override { Fail(r); }
  void Write(int, std::string_view, Result& r) override { Fail(r); }
  void Read(int, char*, long, Result& r) override { Fail(r); }
  void SerialPoll(int, int&, Result& r) override { Fail(r); }

 private:
  // Sets only the error bit in the status, with a count of zero.
  static void Fail(Result& r) { r = Result{kErr, ENEB, 0}; }
};

backend::Registry<Backend, NoInterface>& Backends() {
  static backend::Registry<Backend, NoInterface> registry(
      "CORVANE_GPIB", {{"linux-gpib", [](const std::string&) { return MakeLinuxGpib(); }}});
  return registry;
}

// As the library does, iberr changes only when a call fails: after a call that went through it
// still holds the error of the last one that did not.
int Publish(const Result& r) {
  ibsta = r.sta;
  if ((r.sta & kErr) != 0) iberr = r.err;
  ibcnt = r.cnt;
  return ibsta;
}

}  // namespace

double TimeoutSeconds(int code) {
  static const double kTable[] = {0,      10e-6, 30e-6, 100e-6, 300e-6, 1e-3, 3e-3, 10e-3, 30e-3,
                                  100e-3, 0.3,   1,     3,      10,     30,   100,  300,   1000};
  // Codes outside 0 to 17 fall back to 10 seconds.
  if (code < 0 || code > 17) return 10;
  return kTable[code];
}

void RegisterBackend(const std::string& name, Factory factory) {
  Backends().Register(name, std::move(factory));
}

std::unique_ptr<Backend> CreateBackend(const std::string& selection) {
  return Backends().Create(selection);
}

void UseBackend(std::unique_ptr<Backend> backend) { Backends().Use(std::move(backend)); }

bool SelectBackendFromEnvironment() { return Backends().SelectFromEnvironment(); }

std::string BackendReport() { return Backends().Report(); }

Backend& CurrentBackend() { return Backends().Current(); }

}  // namespace corvane::gpib

int ibdev(int boardID, int pad, int sad, int tmo, int eot, int eos) {
  corvane::gpib::Result r;
  // Returns the backend's device descriptor rather than the status; the status is left in ibsta.
  int ud = corvane::gpib::CurrentBackend().Dev(boardID, pad, sad, tmo, eot, eos, r);
  corvane::gpib::Publish(r);
  return ud;
}

int ibclr(int ud) {
  corvane::gpib::Result r;
  corvane::gpib::CurrentBackend().Clear(ud, r);
  return corvane::gpib::Publish(r);
}

int ibonl(int ud, int v) {
  corvane::gpib::Result r;
  corvane::gpib::CurrentBackend().Online(ud, v, r);
  return corvane::gpib::Publish(r);
}

int ibwrt(int ud, std::string_view data) {
  corvane::gpib::Result r;
  corvane::gpib::CurrentBackend().Write(ud, data, r);
  return corvane::gpib::Publish(r);
}

int ibrd(int ud, std::string& buffer) {
  corvane::gpib::Result r;
  // Reads into the string's existing storage, so the caller must size it first; an empty string
  // asks for zero bytes.
  corvane::gpib::CurrentBackend().Read(ud, buffer.data(), static_cast<long>(buffer.size()), r);
  return corvane::gpib::Publish(r);
}

int ibrd(int ud, void* buffer, long cnt) {
  corvane::gpib::Result r;
  corvane::gpib::CurrentBackend().Read(ud, static_cast<char*>(buffer), cnt, r);
  return corvane::gpib::Publish(r);
}

int ibrsp(int ud, int& spr) {
  corvane::gpib::Result r;
  corvane::gpib::CurrentBackend().SerialPoll(ud, spr, r);
  return corvane::gpib::Publish(r);
}

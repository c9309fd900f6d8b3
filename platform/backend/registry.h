#pragma once
// The registry behind a bus layer's calls: backends made by name from a factory, one of them
// installed for the program, chosen from an environment variable on first use. A selection reads
// "name" or "name:arguments"; the arguments go to the factory as they stand.
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace corvane::backend {

// Raised by a factory whose backend is known but cannot work on this machine (its library is not
// installed, its interface does not exist), with the reason in plain words.
class Unavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Backend: the layer's interface. Fallback: what the calls meet when the selected name is
// unknown (a machine without the hardware); it must derive from Backend.
template <typename Backend, typename Fallback>
class Registry {
 public:
  using Factory = std::function<std::unique_ptr<Backend>(const std::string& arguments)>;

  // environmentVariable must outlive the registry (a string literal).
  Registry(const char* environmentVariable, std::map<std::string, Factory> builtIn)
      : environmentVariable_(environmentVariable), factories_(std::move(builtIn)) {}

  void Register(const std::string& name, Factory factory) { factories_[name] = std::move(factory); }

  // nullptr when no such name is known or the backend cannot work here.
  std::unique_ptr<Backend> Create(const std::string& selection) const {
    std::string reason;
    return Make(selection, reason);
  }

  void Use(std::unique_ptr<Backend> backend) { installed_ = std::move(backend); }

  // "sim" when the variable is unset or empty. False when the name is unknown or the backend
  // cannot work here; the fallback is installed then. Report() says why in plain words, and
  // also what an installed backend found wrong with its hardware (an interface that is down).
  bool SelectFromEnvironment() {
    const char* env = std::getenv(environmentVariable_);
    std::string selection = env != nullptr && *env != '\0' ? env : "sim";
    auto backend = Make(selection, report_);
    bool made = backend != nullptr;
    if (made) report_ = backend->Condition();
    installed_ = made ? std::move(backend) : std::make_unique<Fallback>();
    return made;
  }
  const std::string& Report() const { return report_; }

  Backend& Current() {
    if (!installed_) SelectFromEnvironment();
    return *installed_;
  }

 private:
  std::unique_ptr<Backend> Make(const std::string& selection, std::string& reason) const {
    auto colon = selection.find(':');
    std::string name = selection.substr(0, colon);
    std::string arguments = colon == std::string::npos ? "" : selection.substr(colon + 1);
    auto it = factories_.find(name);
    if (it == factories_.end()) {
      reason = "no backend of that name here";
      return nullptr;
    }
    try {
      reason.clear();
      return it->second(arguments);
    } catch (const Unavailable& e) {
      reason = e.what();
      return nullptr;
    }
  }

  const char* environmentVariable_;
  std::map<std::string, Factory> factories_;
  std::unique_ptr<Backend> installed_;
  std::string report_;
};

}  // namespace corvane::backend

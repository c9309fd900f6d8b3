#pragma once
// The registry behind a bus layer's calls: backends made by name from a factory, one of them
// installed for the program, chosen from an environment variable on first use. A selection reads
// "name" or "name:arguments"; the arguments go to the factory as they stand.
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace corvane::backend {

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

  // nullptr when no such name is known.
  std::unique_ptr<Backend> Create(const std::string& selection) const {
    auto colon = selection.find(':');
    std::string name = selection.substr(0, colon);
    std::string arguments = colon == std::string::npos ? "" : selection.substr(colon + 1);
    auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    return it->second(arguments);
  }

  void Use(std::unique_ptr<Backend> backend) { installed_ = std::move(backend); }

  // "sim" when the variable is unset or empty. False when the name is unknown; the fallback is
  // installed then.
  bool SelectFromEnvironment() {
    const char* env = std::getenv(environmentVariable_);
    std::string selection = env != nullptr && *env != '\0' ? env : "sim";
    auto backend = Create(selection);
    bool known = backend != nullptr;
    installed_ = known ? std::move(backend) : std::make_unique<Fallback>();
    return known;
  }

  Backend& Current() {
    if (!installed_) SelectFromEnvironment();
    return *installed_;
  }

 private:
  const char* environmentVariable_;
  std::map<std::string, Factory> factories_;
  std::unique_ptr<Backend> installed_;
};

}  // namespace corvane::backend

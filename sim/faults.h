#pragma once
// The faults a bench can inject into the simulated range, by name, with their arguments as words:
// the one table that operator scripts (tests/e2e) and anything else that names faults read.
// A new fault of the simulated range gets one entry here.
#include <string>
#include <vector>

namespace corvane::sim {

class Range;

struct NamedFault {
  const char* name;       // "gpib-timeout"
  const char* arguments;  // how its arguments read: "<address> [after <calls>]"
  const char* what;       // one line for people
  // Injects the fault; answers what is wrong with the arguments, empty when it is done.
  std::string (*inject)(Range& range, const std::vector<std::string>& arguments);
};

const std::vector<NamedFault>& NamedFaults();

// Injects a fault by name; answers what is wrong (no such fault, arguments that do not read),
// empty when it is done.
std::string InjectFault(Range& range, const std::string& name, const std::vector<std::string>& arguments);

}  // namespace corvane::sim

/*
 * Turns a fault named on a bench line into changed state of the simulated range: its GPIB bus, CAN
 * adapter, LENZE drives, analyzer, positioner controller or a folder's disc. Each entry of kFaults
 * has a name, its argument syntax, a description and an inject function. The inject function
 * checks the words that follow the name and applies the fault through the Range. It returns an
 * empty string on success and a reason otherwise, so a bad line is reported and never thrown.
 * InjectFault finds the entry by its exact name and puts the fault's name before any reason.
 */
#include "sim/faults.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "platform/can/can.h"
#include "platform/error/vberror.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "sim/analyzer.h"
#include "sim/controller.h"
#include "sim/gpib_bus.h"
#include "sim/range.h"

namespace corvane::sim {
namespace {

// A whole word in decimal, or in hex after "0x" or "0X" ("0x1F" gives 31); a sign, a stray
// character or a value outside [min, max] gives nothing. A bare "0x" is read as decimal, so
// parsing stops at the x and the word is refused.
std::optional<long> Integer(const std::string& word, long min, long max) {
  long value = 0;
  int base = 10;
  std::string digits = word;
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    base = 16;
    digits = digits.substr(2);
  }
  // from_chars takes no leading '+', and the check on `end` refuses a word with trailing
  // characters, such as "12a".
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  if (ec != std::errc() || end != digits.data() + digits.size() || value < min || value > max) return std::nullopt;
  return value;
}

// A whole word read as a decimal or exponent number ("1.5", "2e-3"); a leading '+' or trailing
// characters refuse it.
std::optional<double> Number(const std::string& word) {
  double value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

std::string Expected(const char* what, const std::string& got) { return "expected " + std::string(what) + ", not \"" + got + "\""; }

// "<address> [after <calls>]" of the GPIB faults.
std::string GpibFault(Range& range, const std::vector<std::string>& a, GpibBusSim::Fault fault) {
  // Only one word (fault at once) or three words (fault after a number of calls) are accepted; two
  // or four words are refused.
  if (a.size() != 1 && a.size() != 3) return "expected <address> [after <calls>]";
  auto address = Integer(a[0], 0, 30);
  if (!address) return Expected("a GPIB address 0 to 30", a[0]);
  if (a.size() == 1) {
    range.Gpib().SetFault(static_cast<int>(*address), fault);
    return "";
  }
  auto calls = Integer(a[2], 0, 1000000);
  // A count that parses but follows a word other than "after" is refused with the same message as
  // a bad count.
  if (a[1] != "after" || !calls) return "expected <address> after <calls>";
  range.Gpib().SetFaultAfter(static_cast<int>(*address), fault, static_cast<int>(*calls));
  return "";
}

// A LENZE drive node, 1 to 6, narrowed to int for Range::Drive.
std::optional<int> Node(const std::string& word) {
  auto node = Integer(word, 1, 6);
  return node ? std::optional<int>(static_cast<int>(*node)) : std::nullopt;
}

// CAN status words by the names of their bits, or as a number.
std::optional<std::uint32_t> CanStatus(const std::string& word) {
  // The names are matched exactly and are case-sensitive; a name always wins over reading the word
  // as a number.
  static const std::pair<const char*, std::uint32_t> kNames[] = {
      {"bus-off", can::kBusOff},      {"bus-heavy", can::kBusHeavy}, {"bus-light", can::kBusLight},
      {"overrun", can::kOverrun},     {"xmt-full", can::kXmtFull},   {"queue-overrun", can::kQOverrun},
      {"no-driver", can::kNoDriver},  {"no-hardware", can::kRegTest}};
  for (const auto& [name, bits] : kNames)
    if (word == name) return bits;
  // A status given as a number must be 1 to 0xFFFF, hex allowed ("0x10" gives 16); zero is
  // refused, because a zero status means no fault to SimCanBus.
  auto value = Integer(word, 1, 0xFFFF);
  return value ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(*value)) : std::nullopt;
}

// The order of the entries is the order in which NamedFaults hands them out and in which an
// unknown name lists them.
const std::vector<NamedFault> kFaults = {
    {"gpib-absent", "<address>", "no instrument answers at the address (every call times out)",
     [](Range& r, const std::vector<std::string>& a) { return GpibFault(r, a, GpibBusSim::Fault::Absent); }},
    {"gpib-timeout", "<address> [after <calls>]", "the instrument at the address stops answering: reads and polls time out",
     [](Range& r, const std::vector<std::string>& a) { return GpibFault(r, a, GpibBusSim::Fault::TimeOut); }},
    {"gpib-bus-error", "<address> [after <calls>]", "calls to the address end with a bus error (EBUS)",
     [](Range& r, const std::vector<std::string>& a) { return GpibFault(r, a, GpibBusSim::Fault::BusError); }},
    {"gpib-refused-write", "<address> [after <calls>]", "writes to the address are refused (ENOL)",
     [](Range& r, const std::vector<std::string>& a) { return GpibFault(r, a, GpibBusSim::Fault::RefuseWrite); }},
    {"can-adapter-absent", "", "no CAN adapter: opening the bus fails",
     [](Range& r, const std::vector<std::string>& a) -> std::string {
       // SimCanBus::Init then answers kRegTest, so the program's attempt to open the bus fails.
       if (!a.empty()) return "takes no arguments";
       r.Can().adapterPresent = false;
       return "";
     }},
    {"can-bus-error", "<status> [clears-on-reset]",
     "the adapter reports a status (bus-off, bus-heavy, bus-light, overrun, ... or a number); with clears-on-reset "
     "a reset clears it: the adapter's own (opened again), or a reset of communication while the bus is not off "
     "(a bus-off adapter sends nothing until it is reset)",
     [](Range& r, const std::vector<std::string>& a) -> std::string {
       // The optional second word may only be "clears-on-reset"; its presence alone becomes the
       // clearsOnReset flag.
       if (a.empty() || a.size() > 2 || (a.size() == 2 && a[1] != "clears-on-reset"))
         return "expected <status> [clears-on-reset]";
       auto status = CanStatus(a[0]);
       if (!status) return Expected("a CAN status name or number", a[0]);
       r.Can().SetBusError(*status, a.size() == 2);
       return "";
     }},
    {"can-refused-write", "<status> [<count>]", "the next writes (all of them without a count) are refused with a status",
     [](Range& r, const std::vector<std::string>& a) -> std::string {
       if (a.empty() || a.size() > 2) return "expected <status> [<count>]";
       auto status = CanStatus(a[0]);
       if (!status) return Expected("a CAN status name or number", a[0]);
       // Without a count the fault holds -1. RefuseWrites keeps refusing while that value is
       // nonzero and counts down only positive values, so every write is refused. Because of this
       // default, a failed count can only come from a second word, which makes a[1] safe to read
       // on the next line.
       auto count = a.size() == 2 ? Integer(a[1], 1, 1000000) : std::optional<long>(-1);
       if (!count) return Expected("a count of writes", a[1]);
       r.Can().RefuseWrites(*status, static_cast<int>(*count));
       return "";
     }},
    {"drive-absent", "<node>", "the LENZE drive at the node (1 to 6) is not on the bus",
     [](Range& r, const std::vector<std::string>& a) -> std::string {
       // The word count is checked before a[0] is read, so an empty line cannot index out of
       // range.
       auto node = a.size() == 1 ? Node(a[0]) : std::nullopt;
       if (!node) return "expected a drive node 1 to 6";
       r.Drive(*node).present = false;
       return "";
     }},
    {"drive-refused-code", "<node> <code>", "the drive refuses writes of a drive code",
     [](Range& r, const std::vector<std::string>& a) -> std::string {
       auto node = a.size() == 2 ? Node(a[0]) : std::nullopt;
       auto code = a.size() == 2 ? Integer(a[1], 0, 65535) : std::nullopt;
       if (!node || !code) return "expected <node 1 to 6> <code>";
       r.Drive(*node).RefuseCode(static_cast<int>(*code));
       return "";
     }},
    {"drive-lost-points", "<node> <count>", "the drive passes its next register points without counting them",
     [](Range& r, const std::vector<std::string>& a) -> std::string {
       auto node = a.size() == 2 ? Node(a[0]) : std::nullopt;
       auto count = a.size() == 2 ? Integer(a[1], 1, 1000000) : std::nullopt;
       if (!node || !count) return "expected <node 1 to 6> <count>";
       r.Drive(*node).LosePoints(static_cast<int>(*count));
       return "";
     }},
    {"drive-limit-switch", "<node> <positive|-> <negative|->",
     "limit switches of a straight axis at these positions (cm); \"-\" leaves that end without one",
     [](Range& r, const std::vector<std::string>& a) -> std::string {
       auto node = a.size() == 3 ? Node(a[0]) : std::nullopt;
       if (!node) return "expected <node 1 to 6> <positive|-> <negative|->";
       std::optional<double> ends[2];
       for (int i = 0; i < 2; ++i) {
         // "-" leaves that end's optional empty, so that end gets no switch; "12.5" becomes 125000
         // counts.
         if (a[1 + i] == "-") continue;
         auto value = Number(a[1 + i]);
         if (!value) return Expected("a position in cm or -", a[1 + i]);
         ends[i] = *value * 10000.0;  // the drive counts in 1/10000 of a unit
       }
       r.Drive(*node).SetLimitSwitches(ends[0], ends[1]);
       return "";
     }},
    {"drive-fault", "<node> [on|off]", "the drive's fault bit: the axis stops until the fault is gone and acknowledged",
     [](Range& r, const std::vector<std::string>& a) -> std::string {
       // One word means "on"; a second word other than "on" or "off" is refused.
       auto node = !a.empty() && a.size() <= 2 ? Node(a[0]) : std::nullopt;
       if (!node || (a.size() == 2 && a[1] != "on" && a[1] != "off")) return "expected <node 1 to 6> [on|off]";
       r.Drive(*node).InjectFault(a.size() == 1 || a[1] == "on");
       return "";
     }},
    {"analyzer-stall", "<seconds> after <pulses>",
     "the analyzer stalls for that long at the trigger pulse that follows the given number of pulses: the pulses "
     "meanwhile are lost, and the sweep lacks their points",
     [](Range& r, const std::vector<std::string>& a) -> std::string {
       auto seconds = a.size() == 3 ? Number(a[0]) : std::nullopt;
       auto pulses = a.size() == 3 ? Integer(a[2], 0, 1000000) : std::nullopt;
       // A zero or negative stall is refused; zero pulses is accepted.
       if (!seconds || *seconds <= 0 || a[1] != "after" || !pulses) return "expected <seconds> after <pulses>";
       // The analyzer's presence is checked only after the syntax, so a malformed line reports its
       // syntax first.
       if (r.TheAnalyzer() == nullptr) return "there is no analyzer on the GPIB (add one with a range line)";
       r.TheAnalyzer()->core.stallAfter = static_cast<int>(*pulses);
       r.TheAnalyzer()->core.stallSeconds = *seconds;
       return "";
     }},
    {"analyzer-slow", "<seconds>",
     "the analyzer takes that long to measure each frequency at a point (a narrower IF bandwidth, a slower source "
     "than its model is known by): pulses that come meanwhile are lost, and a point asked for is answered that "
     "much later",
     [](Range& r, const std::vector<std::string>& a) -> std::string {
       auto seconds = a.size() == 1 ? Number(a[0]) : std::nullopt;
       // The time per frequency must lie above 0 and at most 60 seconds.
       if (!seconds || *seconds <= 0 || *seconds > 60) return "expected <seconds>, above 0 and at most 60";
       if (r.TheAnalyzer() == nullptr) return "there is no analyzer on the GPIB (add one with a range line)";
       r.TheAnalyzer()->core.pointTime = *seconds;
       return "";
     }},
    {"controller-lost-points", "<count>", "the GPIB controller passes its next sweep points without reporting them",
     [](Range& r, const std::vector<std::string>& a) -> std::string {
       auto count = a.size() == 1 ? Integer(a[0], 1, 1000000) : std::nullopt;
       if (!count) return "expected <count>";
       // The controller's presence is checked after the count, as with the analyzer faults.
       if (r.TheController() == nullptr) return "there is no controller on the GPIB (add one with a range line)";
       r.TheController()->axes.pointsToLose = static_cast<int>(*count);
       return "";
     }},
    {"disc-full", "<folder> [after <bytes>|at <file>|off]",
     "the disc of a folder (C:\\TMP, say) is full: at once, once that many more bytes are written into its files (the "
     "write that passes the limit cut where the room ends), or just as the program begins to write the named file of "
     "the folder (that write and every later one fail); off frees it",
     [](Range&, const std::vector<std::string>& a) -> std::string {
       std::optional<std::uintmax_t> room;
       bool at = false;
       // One word makes the folder full at once (room 0). "after" gives the bytes still allowed.
       // "at" defers to the named file. "off" leaves `room` empty when it is passed to
       // LimitFreeSpace.
       if (a.size() == 1) room = 0;
       else if (a.size() == 3 && a[1] == "after" && Integer(a[2], 0, 1L << 40)) room = *Integer(a[2], 0, 1L << 40);
       else if (a.size() == 3 && a[1] == "at") at = true;
       else if (a.size() != 2 || a[1] != "off") return "expected <folder> [after <bytes>|at <file>|off]";
       // The path calls can throw VbError; its description becomes the reason, so a failed
       // injection is reported like a bad argument.
       try {
         if (!paths::FolderExists(a[0])) return "there is no folder " + a[0];
         if (!at) {
           paths::LimitFreeSpace(a[0], room);
           return "";
         }
         // The file must be one of the folder's: its disc is the one that fills up.
         const std::string folder = paths::Absolute(a[0]);
         const std::string file = paths::Absolute(a[2]);
         const std::size_t cut = file.find_last_of('\\');
         // Only the file's direct parent is compared, case-insensitively: C:\TMP\A.DAT matches
         // "c:\tmp", but a file in a subfolder of it is refused.
         if (cut == std::string::npos || text::UCase(file.substr(0, cut)) != text::UCase(folder))
           return "the file " + a[2] + " is not in the folder " + a[0];
         paths::FillDiscAt(file);
       } catch (const VbError& e) {
         return e.Description();
       }
       return "";
     }},
    {"controller-bad-position", "<count>", "the GPIB controller answers its next position queries with an invalid reply",
     [](Range& r, const std::vector<std::string>& a) -> std::string {
       auto count = a.size() == 1 ? Integer(a[0], 1, 1000000) : std::nullopt;
       if (!count) return "expected <count>";
       if (r.TheController() == nullptr) return "there is no controller on the GPIB (add one with a range line)";
       r.TheController()->badQueries = static_cast<int>(*count);
       return "";
     }},
};

}  // namespace

// Gives the whole table, for listing the faults with their syntax and descriptions.
const std::vector<NamedFault>& NamedFaults() { return kFaults; }

// Only the first entry whose name matches exactly is run; an empty result from it means the fault
// took effect.
std::string InjectFault(Range& range, const std::string& name, const std::vector<std::string>& arguments) {
  for (const NamedFault& f : kFaults) {
    if (name != f.name) continue;
    std::string problem = f.inject(range, arguments);
    return problem.empty() ? "" : "fault " + name + ": " + problem;
  }
  // An unknown name gets every known name, comma-separated in table order, so the line's author
  // can see the choices.
  std::string known;
  for (const NamedFault& f : kFaults) known += (known.empty() ? "" : ", ") + std::string(f.name);
  return "no fault named \"" + name + "\" (known: " + known + ")";
}

}  // namespace corvane::sim

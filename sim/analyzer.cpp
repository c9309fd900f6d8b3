#include "sim/analyzer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <set>

#include "platform/clock/clock.h"
#include "platform/text/vbtext.h"

namespace corvane::sim {
namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string TrimBlanks(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  std::size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

bool Starts(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

std::string ShortNumber(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6g", v);
  return buffer;
}

}  // namespace

double FrequencyGHz(const std::string& argument) {
  std::string a = Upper(TrimBlanks(argument));
  double v = text::Val(a);
  if (a.find("GHZ") != std::string::npos) return v;
  if (a.find("MHZ") != std::string::npos) return v / 1e3;
  if (a.find("KHZ") != std::string::npos) return v / 1e6;
  if (a.find("HZ") != std::string::npos) return v / 1e9;
  return v > 1e6 ? v / 1e9 : v;  // a bare number: Hz when large, else GHz
}

// ---------------------------------------------------------------------------------------------
// The core

std::vector<double> AnalyzerCore::Frequencies() const {
  if (listMode && !list.empty()) return list;
  return std::vector<double>(static_cast<std::size_t>(points > 0 ? points : 0), cwGHz);
}

void AnalyzerCore::Reset() {
  cwGHz = 1.0;
  points = 201;
  list.clear();
  listMode = externalTrigger = pointTrigger = fifoOn = false;
  sweepCount = 1;
  powerDbm = 0;
  bandwidth.clear();
  parameter = "S11";
  calSet.clear();
  multipleSource = false;
  measurementDefined = true;
  armed = false;
  trace.clear();
  next = 0;
  stored.clear();
  fifo.clear();
  latched.reset();
  ++presets;
}

void AnalyzerCore::Arm() {
  armed = true;
  trace.assign(Frequencies().size(), Sample(0, 0));
  next = 0;
  stored.clear();
  sweepComplete = false;
}

bool AnalyzerCore::TriggeredSweepPending() const {
  return armed && externalTrigger && pointTrigger && next < trace.size();
}

void AnalyzerCore::Trigger(const SlotPositions& p, std::optional<double> at) {
  const double t = at ? *at : TheClock().Now();
  ++triggersSeen;
  latched = p;
  if (!externalTrigger || !armed) return;
  if (stallAfter == 0) {
    busyUntil = std::max(busyUntil, t + stallSeconds);
    stallAfter = -1;
  } else if (stallAfter > 0) {
    --stallAfter;
  }
  if (t < busyUntil) {
    ++triggersMissed;
    return;
  }
  if (pointTrigger) {
    std::vector<double> f = Frequencies();
    if (trace.size() != f.size()) trace.assign(f.size(), Sample(0, 0));
    if (next < f.size()) {
      trace[next] = measure(p, f[next]);
      ++next;
      busyUntil = t + pointTime;
    }
    if (next >= f.size()) {
      armed = false;
      sweepComplete = true;
    }
    return;
  }
  std::optional<SlotPositions> pulse = latched;
  MeasureSweep();
  busyUntil = t + pointTime * static_cast<double>(Frequencies().size());
  latched = pulse;
  if (!fifoOn && static_cast<int>(stored.size()) >= sweepCount) armed = false;
}

void AnalyzerCore::MeasureSweep() {
  SlotPositions p = latched ? *latched : positionsNow();
  latched.reset();
  std::vector<double> f = Frequencies();
  std::vector<Sample> sweep;
  sweep.reserve(f.size());
  for (double g : f) sweep.push_back(measure(p, g));
  trace = sweep;
  next = sweep.size();
  sweepComplete = true;
  if (static_cast<int>(stored.size()) < std::max(sweepCount, 1)) stored.push_back(sweep);
  if (fifoOn)
    for (const Sample& s : sweep) fifo.push_back(s);
  busyUntil = TheClock().Now() + pointTime * static_cast<double>(f.size());
}

bool AnalyzerCore::Busy() const { return TheClock().Now() < busyUntil; }

std::string AnalyzerCore::Bytes(const std::vector<Sample>& samples) const {
  std::string out;
  out.reserve(samples.size() * 16);
  auto put = [&](double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i) {
      int shift = bigEndian ? 8 * (7 - i) : 8 * i;
      out.push_back(static_cast<char>((bits >> shift) & 0xFF));
    }
  };
  for (const Sample& s : samples) {
    put(s.real());
    put(s.imag());
  }
  return out;
}

bool AnalyzerCore::TakeFault(bool fits) {
  if (fault == DataFault::None || faultCount == 0 || !fits) return false;
  if (faultCount > 0 && --faultCount == 0) fault = DataFault::None;
  return true;
}

std::vector<Sample> AnalyzerCore::Faulty(std::vector<Sample> samples, long& announced) {
  announced = static_cast<long>(samples.size());
  const DataFault f = fault;
  if (!TakeFault(!samples.empty())) return samples;
  switch (f) {
    case DataFault::Short:
      samples.pop_back();
      announced = static_cast<long>(samples.size());
      break;
    case DataFault::WrongCount: announced = static_cast<long>(samples.size()) + 1; break;
    case DataFault::NotANumber: samples[0] = Sample(std::numeric_limits<double>::quiet_NaN(), samples[0].imag()); break;
    case DataFault::Infinite: samples[0] = Sample(std::numeric_limits<double>::infinity(), samples[0].imag()); break;
    case DataFault::None: break;
  }
  return samples;
}

long AnalyzerCore::FaultyCount(long count) {
  const DataFault f = fault;
  if (!TakeFault(f == DataFault::Short || f == DataFault::WrongCount)) return count;
  return f == DataFault::Short ? count - 1 : count + 1;
}

std::string AnalyzerCore::OpcReply() {
  if (badOpcCount == 0) return "+1\n";
  if (badOpcCount > 0) --badOpcCount;
  return badOpcReply;
}

std::string AnalyzerCore::DefiniteBlock(const std::string& data, long announcedBytes) {
  std::string length = std::to_string(announcedBytes);
  return "#" + std::to_string(length.size()) + length + data;
}

std::string AnalyzerCore::Form3Block(const std::string& data, long announcedBytes) {
  std::string head = "#A";
  head.push_back(static_cast<char>((announcedBytes >> 8) & 0xFF));
  head.push_back(static_cast<char>(announcedBytes & 0xFF));
  return head + data;
}

double Analyzer::Now() const { return TheClock().Now(); }

void Analyzer::Answer(const std::string& bytes) { Reply(bytes, Now()); }

void Analyzer::AnswerWhenDone(const std::string& bytes) { Reply(bytes, std::max(Now(), core.busyUntil)); }

void Analyzer::DeviceClear() { GpibDevice::DeviceClear(); }

// ---------------------------------------------------------------------------------------------
// SCPI headers

ScpiUnit ParseScpiUnit(const std::string& unit, const std::string& parentPath) {
  static const std::map<std::string, std::string> kShort = {
      {"DISPLAY", "DISP"},   {"WINDOW", "WIND"},     {"TRACE", "TRAC"},       {"SENSE", "SENS"},
      {"SOURCE", "SOUR"},    {"POWER", "POW"},       {"TRIGGER", "TRIG"},     {"SEQUENCE", "SEQ"},
      {"SWEEP", "SWE"},      {"POINTS", "POIN"},     {"POINT", "POIN"},       {"FREQUENCY", "FREQ"},
      {"CENTER", "CENT"},    {"CALCULATE", "CALC"},  {"PARAMETER", "PAR"},    {"DEFINE", "DEF"},
      {"STATE", "STAT"},     {"SCOPE", "SCOP"},      {"DELAY", "DEL"},        {"BANDWIDTH", "BAND"},
      {"BWIDTH", "BWID"},    {"OFFSET", "OFFS"},     {"SLOPE", "SLOP"},       {"SEGMENT", "SEGM"},
      {"COUNT", "COUN"},     {"SPACING", "SPAC"},    {"SYSTEM", "SYST"},      {"FORMAT", "FORM"},
      {"BORDER", "BORD"},    {"CONTINUOUS", "CONT"}, {"INITIATE", "INIT"},    {"OUTPUT", "OUTP"},
      {"CORRECTION", "CORR"}, {"GROUPS", "GRO"},     {"GROUP", "GRO"},        {"TABLE", "TABL"},
      {"CONTROL", "CONT"},   {"SIGNAL", "SIGN"},     {"TIME", "TIME"},        {"FIRST", "FIRS"},
      {"BOTTOM", "BOTT"},    {"IMMEDIATE", "IMM"},   {"TYPE", "TYPE"},        {"READY", "READ"},
      {"POLARITY", "POL"},   {"DELETE", "DEL"},      {"ARBITRARY", "ARB"}};
  ScpiUnit u;
  // Blanks right after a colon are passed over (the program sends "SENS:SEGM: X: SPACing LIN").
  std::string s = TrimBlanks(unit);
  for (std::size_t c = s.find(':'); c != std::string::npos; c = s.find(':', c + 1))
    while (c + 1 < s.size() && s[c + 1] == ' ') s.erase(c + 1, 1);
  std::size_t blank = s.find_first_of(" \t");
  std::string head = blank == std::string::npos ? s : s.substr(0, blank);
  u.arguments = blank == std::string::npos ? "" : TrimBlanks(s.substr(blank));
  if (!head.empty() && head[0] != '*' && head[0] != ':' && !parentPath.empty()) head = parentPath + ":" + head;
  if (!head.empty() && head[0] == ':') head.erase(0, 1);
  head = Upper(head);
  bool query = !head.empty() && head.back() == '?';
  if (query) head.pop_back();
  std::vector<std::string> nodes;
  std::size_t start = 0;
  while (start <= head.size()) {
    std::size_t colon = head.find(':', start);
    std::string node = head.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    start = colon == std::string::npos ? head.size() + 1 : colon + 1;
    int suffix = 0;
    std::size_t digits = node.find_last_not_of("0123456789");
    if (node[0] != '*' && digits != std::string::npos && digits + 1 < node.size()) {
      suffix = std::stoi(node.substr(digits + 1));
      node.erase(digits + 1);
    }
    auto it = kShort.find(node);
    if (it != kShort.end()) node = it->second;
    if (nodes.empty() && node == "SENS") continue;
    if (node == "SEQ" && !nodes.empty() && nodes.back() == "TRIG") continue;
    nodes.push_back(node);
    u.suffixes.push_back(suffix == 1 ? 0 : suffix);
  }
  for (std::size_t i = 0; i < nodes.size(); ++i) u.header += (i ? ":" : "") + nodes[i];
  if (query) u.header += "?";
  return u;
}

namespace {

// ---------------------------------------------------------------------------------------------
// 8510 and 8530: mnemonics separated by ";", the FORM3 trace block, a status byte whose bit 4
// tells that a single measurement is complete.

class Hp85xxParser : public AnalyzerParser {
 public:
  explicit Hp85xxParser(bool is8530) : is8530_(is8530) {
    static const char* kCommon[] = {"PRES",   "WAIT",   "HOLD",     "DEBUON", "ADDRSOUR", "CLES",  "SRQM",
                                    "POWE",   "CHAN",   "S11",      "S12",    "S21",      "S22",   "LINM",
                                    "LOGM",   "SCAL",   "REFP",     "AVERON", "EDITMULS", "DEFISOUR",
                                    "MULD",   "MULSON", "DEFA",     "MULSOFF", "MARKOFF", "ENTO",  "CORRON",
                                    "CALS",   "SING",   "FORM3",    "OUTPDATA", "CENT",   "SPAN",  "POIN"};
    static const char* k8510[] = {"FREQ", "SINP", "STEP", "TRIG", "CONT"};
    static const char* k8530[] = {"ANGL",    "STAR",   "STOP",     "INCA",     "PAR1TOFF", "PAR2TOFF", "PAR3TOFF",
                                  "PAR4TOFF", "TRGSEXT", "STITON",  "STITOFF",  "IFCORRMAN", "FREM",    "CLEL",
                                  "EDITLIST", "SADD",   "SDON",     "EDITDONE", "LISFREQ"};
    for (const char* m : kCommon) known_.push_back(m);
    if (is8530)
      for (const char* m : k8530) known_.push_back(m);
    else
      for (const char* m : k8510) known_.push_back(m);
    // Longest first, so that "MULSOFF" is not taken for "MULSON" and the like.
    std::sort(known_.begin(), known_.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  }

  void Handle(const std::string& message, Analyzer& a) override {
    std::string all = Upper(message);
    std::size_t start = 0;
    while (start <= all.size()) {
      std::size_t semi = all.find(';', start);
      std::string m = TrimBlanks(all.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
      if (!m.empty()) One(m, a);
      if (semi == std::string::npos) break;
      start = semi + 1;
    }
  }

  int StatusByte(Analyzer& a) override {
    if (a.core.Busy()) return 64;
    return done_ ? 16 : 0;
  }

 private:
  // The mnemonic of a unit: a known word followed by nothing, a number or its unit.
  std::string Mnemonic(const std::string& m) const {
    for (const std::string& k : known_) {
      if (!Starts(m, k.c_str())) continue;
      if (m.size() == k.size()) return k;
      char c = m[k.size()];
      if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.' || c == ' ') return k;
    }
    return "";
  }

  void One(const std::string& m, Analyzer& a) {
    AnalyzerCore& c = a.core;
    const std::string k = Mnemonic(m);
    const std::string arg = TrimBlanks(m.substr(k.size()));
    if (k.empty()) {
      errors.push_back(m);
    } else if (k == "PRES") {
      c.Reset();
      c.bigEndian = true;
      done_ = editing_ = angle_ = false;
    } else if (k == "CENT") {
      double f = FrequencyGHz(arg);
      if (editing_ && !c.list.empty()) c.list.back() = f;
      else c.cwGHz = f;
    } else if (k == "FREM") {
      c.cwGHz = FrequencyGHz(arg);
    } else if (k == "POIN") {
      if (!editing_) c.points = static_cast<int>(text::Val(arg));
    } else if (k == "CLEL") {
      c.list.clear();
    } else if (k == "EDITLIST") {
      editing_ = true;
    } else if (k == "SADD") {
      c.list.push_back(c.cwGHz);
    } else if (k == "EDITDONE") {
      editing_ = false;
    } else if (k == "LISFREQ") {
      c.listMode = true;
    } else if (k == "ANGL") {
      angle_ = true;
    } else if (k == "STAR" || k == "STOP" || k == "INCA") {
      double v = text::Val(arg);
      if (k == "STAR") start_ = v;
      else if (k == "STOP") stop_ = v;
      else increment_ = v;
      if (angle_ && increment_ > 0) c.points = static_cast<int>(std::lround(std::fabs(stop_ - start_) / increment_)) + 1;
    } else if (k == "TRGSEXT") {
      c.externalTrigger = true;
    } else if (k == "STITON") {
      c.pointTrigger = true;
    } else if (k == "STITOFF") {
      c.pointTrigger = false;
    } else if (k == "TRIG") {
      c.externalTrigger = c.pointTrigger = true;
    } else if (k == "CONT") {
      c.Arm();
    } else if (k == "SING") {
      if (is8530_ && c.externalTrigger && c.pointTrigger) {
        c.Arm();
      } else {
        if (!is8530_ && !a.frontPanelList.empty()) {
          c.list = a.frontPanelList;
          c.listMode = true;
        }
        c.MeasureSweep();
        if (!is8530_ && !a.frontPanelList.empty()) c.listMode = false;
        done_ = true;
      }
    } else if (k == "CLES") {
      done_ = false;
    } else if (k == "FORM3") {
      c.bigEndian = true;
    } else if (k == "OUTPDATA") {
      long announced = 0;
      std::vector<Sample> data = c.Faulty(c.trace, announced);
      a.AnswerWhenDone(AnalyzerCore::Form3Block(c.Bytes(data), announced * 16));
    } else if (k == "POWE") {
      c.powerDbm = text::Val(arg);
    } else if (k == "AVERON") {
      c.bandwidth = arg;
    } else if (k == "S11" || k == "S12" || k == "S21" || k == "S22") {
      c.parameter = k;
    } else if (k == "CALS") {
      c.calSet = arg;
    } else if (k == "MULSON") {
      c.multipleSource = true;
    } else if (k == "MULSOFF") {
      c.multipleSource = false;
    }
    // The other words set what the simulated measurement does not depend on.
  }

  bool is8530_;
  std::vector<std::string> known_;
  bool done_ = false;
  bool editing_ = false;
  bool angle_ = false;
  double start_ = 0, stop_ = 0, increment_ = 0;
};

// ---------------------------------------------------------------------------------------------
// ZVA and PNA: SCPI message units, definite-length blocks, "+1" to an operation-complete query.
// One interpreter serves both; each model accepts only the headers of its own table.

class ScpiParser : public AnalyzerParser {
 public:
  explicit ScpiParser(bool pna) : pna_(pna) {
    static const char* kZva[] = {"*RST", "*CLS", "*OPC", "*OPC?", "*ESR?", "INIT", "INIT:IMM", "INIT:CONT", "DISP:WIND:TRAC:Y:BOTT",
                                 "DISP:WIND:TRAC:Y:TOP", "SOUR:POW", "TRIG:SOUR", "TRIG:SLOP", "TRIG:LINK",
                                 "FREQ:CENT", "FREQ:SPAN", "FREQ:SPAN?", "BAND", "SWE:POIN", "SEGM:DEF", "SWE:TYPE",
                                 "SWE:COUN", "OUTP:UPOR:BUSY:LINK", "SWE:TIME?", "FORM", "FORM:BORD", "CALC:DATA?",
                                 "CALC:DATA:NSW:COUN?", "CALC:DATA:NSW:FIRS?"};
    static const char* kPna[] = {"*RST", "*CLS", "*OPC", "*OPC?", "*ESR?", "INIT", "INIT:IMM", "INIT:CONT", "SYST:FPR", "DISP:WIND:STAT",
                                 "CALC:PAR:DEF", "DISP:WIND:TRAC:FEED", "TRIG:SCOP", "TRIG:SOUR", "TRIG:DEL", "BWID",
                                 "OFFS", "IF:SOUR:PATH", "CONT:SIGN", "SWE:TRIG:POIN", "TRIG:READ:POL", "SOUR:POW",
                                 "SWE:POIN", "FREQ:CENT", "FREQ:SPAN", "FREQ:SPAN?", "SWE:GRO:COUN",
                                 "DISP:WIND:TRAC:Y:PDIV", "CORR:CSET", "SWE:TYPE", "SEGM:DEL:ALL", "SEGM:ARB",
                                 "SEGM:X:SPAC", "SEGM:ADD", "SEGM:FREQ:CENT", "SEGM:FREQ:SPAN", "SEGM",
                                 "SEGM:SWE:POIN", "DISP:WIND:TABL", "SYST:FIFO", "SYST:FIFO:DATA:CLEAR",
                                 "SYST:FIFO:DATA:COUN?", "SYST:FIFO:DATA?", "FORM", "CALC:DATA?"};
    if (pna)
      known_.insert(std::begin(kPna), std::end(kPna));
    else
      known_.insert(std::begin(kZva), std::end(kZva));
  }

  int StatusByte(Analyzer& a) override { return a.core.Busy() ? 0 : 16; }

  void Handle(const std::string& message, Analyzer& a) override {
    // Message units separated by ";" (outside quotes); a unit without a leading colon or "*"
    // continues the path of the one before.
    std::vector<std::string> units;
    std::string current;
    bool quoted = false;
    for (char ch : message) {
      if (ch == '\'' || ch == '"') quoted = !quoted;
      if (ch == ';' && !quoted) {
        units.push_back(current);
        current.clear();
      } else {
        current += ch;
      }
    }
    units.push_back(current);
    std::string path;
    for (const std::string& text : units) {
      if (TrimBlanks(text).empty()) continue;
      ScpiUnit u = ParseScpiUnit(text, path);
      std::size_t colon = u.header.rfind(':');
      path = colon == std::string::npos ? "" : u.header.substr(0, colon);
      if (known_.count(u.header) == 0) {
        errors.push_back(TrimBlanks(text));
        continue;
      }
      One(u, a);
    }
  }

 private:
  static int Suffix(const ScpiUnit& u, std::size_t node) {
    return node < u.suffixes.size() ? u.suffixes[node] : 0;
  }

  void One(const ScpiUnit& u, Analyzer& a) {
    AnalyzerCore& c = a.core;
    const std::string& h = u.header;
    const std::string arg = Upper(u.arguments);
    if (h == "*RST" || h == "SYST:FPR") {
      esr_ = 0;
      opcPending_ = false;
      c.Reset();
      // The ZVA's default byte order is swapped; the PNA's factory preset leaves no measurement.
      c.bigEndian = pna_;
      if (h == "SYST:FPR") c.measurementDefined = false;
    } else if (h == "*CLS") {
      esr_ = 0;
      opcPending_ = false;
      if (pna_) c.Arm();  // the range's PNA re-arms its triggered sweep on a status clear
    } else if (h == "*OPC") {
      // The operation-complete bit is set once the operations under way are over: the measurement
      // in progress, and a sweep triggered point by point that still lacks points.
      opcPending_ = true;
    } else if (h == "*ESR?") {
      if (opcPending_ && !c.TriggeredSweepPending() && !c.Busy()) {
        esr_ |= 1;
        opcPending_ = false;
      }
      a.Answer(std::to_string(esr_) + "\n");
      esr_ = 0;  // reading the register clears it
    } else if (h == "*OPC?") {
      a.AnswerWhenDone(c.OpcReply());
    } else if (h == "INIT") {
      c.Arm();
    } else if (h == "INIT:IMM") {
      // One measurement now, where the last trigger pulse found the axes.
      std::optional<SlotPositions> pulse = c.latched;
      c.Arm();
      c.latched = pulse;
      c.MeasureSweep();
    } else if (h == "TRIG:SOUR") {
      c.externalTrigger = arg == "EXT" || arg == "EXTERNAL";
    } else if (h == "TRIG:LINK") {
      c.pointTrigger = arg.find("POIN") != std::string::npos;
    } else if (h == "SWE:TRIG:POIN") {
      c.pointTrigger = arg == "ON" || arg == "1";
    } else if (h == "FREQ:SPAN?") {
      a.Answer(pna_ ? "0\n" : "1\n");
    } else if (h == "FREQ:CENT") {
      c.cwGHz = FrequencyGHz(arg);
    } else if (h == "SWE:POIN") {
      c.points = static_cast<int>(text::Val(arg));
    } else if (h == "SEGM:DEF") {
      std::size_t index = static_cast<std::size_t>(Suffix(u, 0) == 0 ? 1 : Suffix(u, 0));
      if (c.list.size() < index) c.list.resize(index, 0.0);
      c.list[index - 1] = FrequencyGHz(arg.substr(0, arg.find(',')));
    } else if (h == "SWE:TYPE") {
      c.listMode = Starts(arg, "SEGM");
    } else if (h == "SWE:COUN") {
      c.sweepCount = static_cast<int>(text::Val(arg));
    } else if (h == "SWE:TIME?") {
      a.Answer(ShortNumber(c.pointTime * static_cast<double>(c.Frequencies().size())) + "\n");
    } else if (h == "SEGM:DEL:ALL") {
      c.list.clear();
    } else if (h == "SEGM:ADD") {
      c.list.insert(c.list.begin(), c.cwGHz);
    } else if (h == "SEGM:FREQ:CENT") {
      if (!c.list.empty()) c.list.front() = FrequencyGHz(arg);
    } else if (h == "SYST:FIFO") {
      c.fifoOn = arg == "ON" || arg == "1";
    } else if (h == "SYST:FIFO:DATA:CLEAR") {
      c.fifo.clear();
    } else if (h == "SYST:FIFO:DATA:COUN?") {
      a.AnswerWhenDone(std::to_string(c.FaultyCount(static_cast<long>(c.fifo.size()))) + "\n");
    } else if (h == "SYST:FIFO:DATA?") {
      // The FIFO's samples straight, without a block header, as the program reads them.
      std::vector<Sample> all(c.fifo.begin(), c.fifo.end());
      c.fifo.clear();
      long announced = 0;
      all = c.Faulty(all, announced);
      a.AnswerWhenDone(c.Bytes(all) + "\n");
    } else if (h == "FORM:BORD") {
      c.bigEndian = arg == "NORM" || arg == "NORMAL";
    } else if (h == "CALC:DATA?") {
      if (!c.measurementDefined) {
        errors.push_back("CALC:DATA? " + u.arguments);
        return;
      }
      long announced = 0;
      std::vector<Sample> data = c.Faulty(c.trace, announced);
      a.AnswerWhenDone(AnalyzerCore::DefiniteBlock(c.Bytes(data), announced * 16) + "\n");
    } else if (h == "CALC:DATA:NSW:COUN?") {
      a.AnswerWhenDone(std::to_string(c.FaultyCount(static_cast<long>(c.stored.size()))) + "\n");
    } else if (h == "CALC:DATA:NSW:FIRS?") {
      std::size_t comma = arg.find(',');
      std::size_t j = comma == std::string::npos ? 0 : static_cast<std::size_t>(text::Val(arg.substr(comma + 1)));
      std::vector<Sample> sweep;
      if (j >= 1 && j <= c.stored.size()) sweep = c.stored[j - 1];
      long announced = 0;
      sweep = c.Faulty(sweep, announced);
      a.AnswerWhenDone(AnalyzerCore::DefiniteBlock(c.Bytes(sweep), announced * 16) + "\n");
    } else if (h == "CALC:PAR:DEF") {
      c.measurementDefined = true;
      std::size_t comma = arg.rfind(',');
      if (comma != std::string::npos) c.parameter = TrimBlanks(arg.substr(comma + 1));
    } else if (h == "SOUR:POW") {
      c.powerDbm = text::Val(arg);
    } else if (h == "BAND" || h == "BWID") {
      c.bandwidth = u.arguments;
    } else if (h == "CORR:CSET") {
      c.calSet = u.arguments;
    }
    // The other headers set what the simulated measurement does not depend on.
  }

  bool pna_;
  std::set<std::string> known_;
  int esr_ = 0;              // the standard event status register (bit 0: operation complete)
  bool opcPending_ = false;  // "*OPC" came: bit 0 is set when the operations under way are over
};

}  // namespace

Analyzer::Analyzer(Model model) : model_(model) {
  switch (model) {
    case Model::Hp8510: parser_ = std::make_unique<Hp85xxParser>(false); break;
    case Model::Hp8530: parser_ = std::make_unique<Hp85xxParser>(true); break;
    case Model::Zva: parser_ = std::make_unique<ScpiParser>(false); break;
    case Model::Pna: parser_ = std::make_unique<ScpiParser>(true); break;
  }
  core.bigEndian = model != Model::Zva;
}

}  // namespace corvane::sim

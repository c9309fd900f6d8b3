#include "sim/analyzer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include "platform/clock/clock.h"
#include "sim/program_data.h"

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

std::string ShortNumber(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6g", v);
  return buffer;
}

// A number as a refusal quotes it.
std::string Shown(double v) { return ShortNumber(v); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The core

std::vector<double> AnalyzerCore::Frequencies() const {
  if (listMode && !list.empty()) return list;
  return std::vector<double>(static_cast<std::size_t>(points > 0 ? points : 0), cwGHz);
}

std::size_t AnalyzerCore::FrequencyCount() const {
  if (listMode && !list.empty()) return list.size();
  return static_cast<std::size_t>(points > 0 ? points : 0);
}

double AnalyzerCore::FrequencyAt(std::size_t k) const {
  if (listMode && !list.empty()) return list[k];
  return cwGHz;
}

void AnalyzerCore::Reset() {
  cwGHz = 1.0;
  points = 201;
  list.clear();
  listMode = externalTrigger = pointTrigger = fifoOn = false;
  frequencyList.CloseEditor();
  sweepCount = 1;
  format = DataFormat::Real64;
  powerDbm = 0;
  bandwidth.clear();
  parameter = "S11";
  calSet.clear();
  multipleSource = false;
  measurementDefined = true;
  measurementNames.clear();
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
  trace.assign(FrequencyCount(), Sample(0, 0));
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
    const std::size_t n = FrequencyCount();
    if (trace.size() != n) trace.assign(n, Sample(0, 0));
    if (next < n) {
      trace[next] = measure(p, FrequencyAt(next));
      ++next;
      busyUntil = t + pointTime;
    }
    if (next >= n) {
      armed = false;
      sweepComplete = true;
    }
    return;
  }
  std::optional<SlotPositions> pulse = latched;
  MeasureSweep();
  busyUntil = t + pointTime * static_cast<double>(FrequencyCount());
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
  // A measurement asked for while another is under way (a point, a stall) takes its time after it.
  busyUntil = std::max(TheClock().Now(), busyUntil) + pointTime * static_cast<double>(f.size());
}

bool AnalyzerCore::Busy() const { return TheClock().Now() < busyUntil; }

std::string AnalyzerCore::Encode(const std::vector<Sample>& samples, bool lineEnds) const {
  std::string out;
  if (format == DataFormat::Ascii) {
    char buffer[64];
    for (std::size_t i = 0; i < samples.size(); ++i) {
      std::snprintf(buffer, sizeof buffer, "%.15E,%.15E", samples[i].real(), samples[i].imag());
      if (i > 0) out += lineEnds ? "\n" : ",";
      out += buffer;
    }
    return out;
  }
  const int width = format == DataFormat::Real32 ? 4 : 8;
  out.reserve(samples.size() * 2 * static_cast<std::size_t>(width));
  auto put = [&](double v) {
    std::uint64_t bits = 0;
    if (width == 8) {
      std::memcpy(&bits, &v, 8);
    } else {
      float f = static_cast<float>(v);
      std::uint32_t b32;
      std::memcpy(&b32, &f, 4);
      bits = b32;
    }
    for (int i = 0; i < width; ++i) {
      int shift = bigEndian ? 8 * (width - 1 - i) : 8 * i;
      out.push_back(static_cast<char>((bits >> shift) & 0xFF));
    }
  };
  for (const Sample& s : samples) {
    put(s.real());
    put(s.imag());
  }
  return out;
}

long AnalyzerCore::SampleBytes() const {
  switch (format) {
    case DataFormat::Real64: return 16;
    case DataFormat::Real32: return 8;
    case DataFormat::Ascii: return 0;
  }
  return 16;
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

// "#A", a 16-bit byte count, the data; the bus marks the last byte with END. A trace of 4096
// values or more is longer than the count can say: it is sent whole, and the count field holds its
// length modulo 65536 (65552 bytes go out as 0x00 0x10).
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
    if (!node.empty() && node[0] != '*' && digits != std::string::npos && digits + 1 < node.size()) {
      // A suffix no instrument has (beyond 99999) marks the header as one no table holds.
      auto n = WholeNumber(node.substr(digits + 1), 0, 99999);
      suffix = n ? static_cast<int>(*n) : -1;
      node.erase(digits + 1);
    }
    auto it = kShort.find(node);
    if (it != kShort.end()) node = it->second;
    if (nodes.empty() && node == "SENS") continue;
    if (node == "SEQ" && !nodes.empty() && nodes.back() == "TRIG") continue;
    if (node == "DATA" && nodes.size() == 1 && nodes.back() == "FORM") continue;
    nodes.push_back(node);
    u.suffixes.push_back(suffix == 1 ? 0 : suffix);
  }
  for (std::size_t i = 0; i < nodes.size(); ++i) u.header += (i ? ":" : "") + nodes[i];
  if (query) u.header += "?";
  return u;
}

namespace {

// ---------------------------------------------------------------------------------------------
// 8510 and 8530: mnemonics separated by ";", each followed by nothing or by its argument (blanks
// between them allowed); the FORM2, FORM3 and FORM4 trace data; a status byte whose bit 4 tells
// that a single measurement is complete.

// What follows a mnemonic.
enum class HpArgument {
  None,         // nothing
  Frequency,    // a number with GHZ, MHZ, KHZ or HZ, or bare (Hz), within [min, max] Hz
  Number,       // a bare number within [min, max]
  Whole,        // a whole number within [min, max]
  Points8510,   // a whole number of points: one of its sweep's counts, or a list segment's
  WholePair,    // two whole numbers within [min, max], separated by a comma
};

struct HpMnemonic {
  const char* name;
  HpArgument argument;
  double min = 0, max = 0;
};

// The 8510's point counts.
constexpr int kPuntos8510[] = {51, 101, 201, 401, 801};

// Frequencies the two models measure (with their test sets and mixers), Hz.
constexpr double kHpFrequencyMin = 45e6, kHpFrequencyMax = 110e9;

class Hp85xxParser : public AnalyzerParser {
 public:
  explicit Hp85xxParser(bool is8530) : is8530_(is8530) {
    using A = HpArgument;
    const HpMnemonic common[] = {
        {"PRES", A::None},           {"WAIT", A::None},          {"HOLD", A::None},
        {"DEBUON", A::None},         {"ADDRSOUR", A::Whole, 0, 30},
        {"CLES", A::None},           {"SRQM", A::WholePair, 0, 255},
        {"POWE", A::Number, -100, 30},
        {"CHAN", A::Whole, 1, 4},    {"S11", A::None},           {"S12", A::None},
        {"S21", A::None},            {"S22", A::None},           {"LINM", A::None},
        {"LOGM", A::None},           {"SCAL", A::Number, 1e-3, 500},
        {"REFP", A::Number, 0, 10},  {"AVERON", A::Whole, 1, 4096},
        {"EDITMULS", A::None},       {"DEFISOUR", A::Whole, 1, 2},
        {"MULD", A::Number, 1e-3, 1000},
        {"MULSON", A::None},         {"DEFA", A::None},          {"MULSOFF", A::None},
        {"MARKOFF", A::None},        {"ENTO", A::None},          {"CORRON", A::None},
        {"CALS", A::Whole, 1, 8},    {"SING", A::None},          {"FORM", A::Whole, 1, 5},
        {"OUTPDATA", A::None},       {"OUTPIDEN", A::None},
        {"CENT", A::Frequency, kHpFrequencyMin, kHpFrequencyMax},
        {"SPAN", A::Frequency, 0, kHpFrequencyMax},
        {"CLEL", A::None},           {"EDITLIST", A::None},      {"SADD", A::None},
        {"SDON", A::None},           {"EDITDONE", A::None},      {"LISFREQ", A::None}};
    const HpMnemonic only8510[] = {{"FREQ", A::None}, {"SINP", A::None}, {"STEP", A::None}, {"TRIG", A::None},
                                   {"CONT", A::None}, {"POIN", A::Points8510}};
    const HpMnemonic only8530[] = {
        {"ANGL", A::None},          {"STAR", A::Number, -36000, 36000}, {"STOP", A::Number, -36000, 36000},
        {"INCA", A::Number, 1e-6, 36000},
        {"PAR1TOFF", A::None},      {"PAR2TOFF", A::None},     {"PAR3TOFF", A::None},
        {"PAR4TOFF", A::None},      {"TRGSEXT", A::None},      {"STITON", A::None},
        {"STITOFF", A::None},       {"IFCORRMAN", A::None},
        {"FREM", A::Frequency, kHpFrequencyMin, kHpFrequencyMax},
        {"POIN", A::Whole, 1, 50001}};
    for (const HpMnemonic& m : common) known_.push_back(m);
    if (is8530)
      for (const HpMnemonic& m : only8530) known_.push_back(m);
    else
      for (const HpMnemonic& m : only8510) known_.push_back(m);
    // Longest first: the unit's mnemonic is the longest one it starts with.
    std::sort(known_.begin(), known_.end(),
              [](const HpMnemonic& a, const HpMnemonic& b) { return std::strlen(a.name) > std::strlen(b.name); });
  }

  void Handle(const std::string& message, Analyzer& a) override {
    std::size_t start = 0;
    while (start <= message.size()) {
      std::size_t semi = message.find(';', start);
      std::string unit = TrimBlanks(message.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
      if (!unit.empty()) One(unit, a);
      if (semi == std::string::npos) break;
      start = semi + 1;
    }
  }

  // The primary status byte. Bit 4 (16), "single sweep complete", is set once the sweep SING
  // started has every point: at once for a sweep measured on the command, at its last trigger pulse
  // for a sweep that external pulses step point by point (the 8530's, the 8510's outside list
  // mode). A pulse lost while the analyzer measured leaves that sweep a point short, so the bit
  // stays clear; nothing else counts the pulses. The bit stays set until CLES or a preset clears
  // it. A continual sweep (CONT) sets it never.
  int StatusByte(Analyzer& a) override {
    if (single_ && a.core.sweepComplete) {
      done_ = true;
      single_ = false;
    }
    if (a.core.Busy()) return 64;
    return done_ ? 16 : 0;
  }

 private:
  const char* Model() const { return is8530_ ? "8530" : "8510"; }

  // The argument read as its mnemonic takes it; the reason when it does not read.
  struct Value {
    double number = 0;
    long second = 0;
    std::string problem;
  };
  Value Read(const HpMnemonic& m, const std::string& text) const {
    Value v;
    auto range = [&](double x, const char* what) {
      if (x < m.min || x > m.max)
        v.problem = std::string(what) + " " + Shown(x) + " is outside " + Shown(m.min) + " to " + Shown(m.max);
      v.number = x;
    };
    switch (m.argument) {
      case HpArgument::None:
        if (!text.empty()) v.problem = "takes no argument";
        break;
      case HpArgument::Frequency:
        if (auto f = FrequencyHz(text)) range(*f, "the frequency (Hz)");
        else v.problem = "needs a frequency: a number with GHZ, MHZ, KHZ or HZ, or a number of Hz";
        break;
      case HpArgument::Number:
        if (auto x = DecimalNumber(text)) range(*x, "the value");
        else v.problem = "needs a number";
        break;
      case HpArgument::Whole:
        if (auto n = WholeNumber(text, static_cast<long>(m.min), static_cast<long>(m.max)))
          v.number = static_cast<double>(*n);
        else
          v.problem = "needs a whole number from " + Shown(m.min) + " to " + Shown(m.max);
        break;
      case HpArgument::Points8510:
        if (auto n = WholeNumber(text, 1, 100000)) v.number = static_cast<double>(*n);
        else v.problem = "needs a whole number of points";
        break;
      case HpArgument::WholePair: {
        std::vector<std::string> pair = Arguments(text);
        auto x = pair.size() == 2 ? WholeNumber(pair[0], static_cast<long>(m.min), static_cast<long>(m.max)) : std::nullopt;
        auto y = pair.size() == 2 ? WholeNumber(pair[1], static_cast<long>(m.min), static_cast<long>(m.max)) : std::nullopt;
        if (x && y) {
          v.number = static_cast<double>(*x);
          v.second = *y;
        } else {
          v.problem = "needs two whole numbers from " + Shown(m.min) + " to " + Shown(m.max);
        }
        break;
      }
    }
    return v;
  }

  void One(const std::string& unit, Analyzer& a) {
    const std::string upper = Upper(unit);
    const HpMnemonic* m = nullptr;
    for (const HpMnemonic& k : known_)
      if (upper.rfind(k.name, 0) == 0) {
        m = &k;
        break;
      }
    if (m == nullptr) {
      a.Refuse(unit, std::string("not a command of the ") + Model());
      return;
    }
    const std::string k = m->name;
    Value v = Read(*m, TrimBlanks(upper.substr(k.size())));
    if (k == "FORM" && v.problem.empty()) v.problem = Format(static_cast<int>(v.number), a.core);
    if (m->argument == HpArgument::Points8510 && v.problem.empty()) v.problem = Points8510(static_cast<long>(v.number), a.core);
    if (!v.problem.empty()) {
      a.Refuse(unit, k + " " + v.problem);
      return;
    }
    const std::string problem = Obey(k, v, a);
    if (!problem.empty()) a.Refuse(unit, k + " " + problem);
  }

  // The 8510's point count: one of its sweep's counts, or while a list segment is open the
  // segment's points, up to the most a segment of its list has. The reason when refused.
  static std::string Points8510(long n, const AnalyzerCore& c) {
    if (c.frequencyList.SegmentOpen()) {
      if (n <= c.frequencyList.MostSegmentPoints()) return "";
      return "a segment of the 8510's list has 1 to " + std::to_string(c.frequencyList.MostSegmentPoints()) + " points";
    }
    if (std::find(std::begin(kPuntos8510), std::end(kPuntos8510), n) != std::end(kPuntos8510)) return "";
    return "the 8510 measures 51, 101, 201, 401 or 801 points";
  }

  // Carries out a command whose argument read; the reason when the analyzer's state refuses it.
  std::string Obey(const std::string& k, const Value& v, Analyzer& a) {
    AnalyzerCore& c = a.core;
    HpFrequencyList& lista = c.frequencyList;
    if (k == "PRES") {
      // The preset closes the list editor and ends the list mode; the list itself stays. The angle
      // range goes back to the preset's, a single point: a sweep whose range is not set again
      // measures that, whatever an earlier run set.
      c.Reset();
      c.bigEndian = true;
      done_ = angle_ = single_ = false;
      start_ = stop_ = increment_ = 0;
    } else if (k == "CENT") {
      if (lista.SegmentOpen()) lista.Centre(v.number);
      else c.cwGHz = v.number / 1e9;
    } else if (k == "SPAN") {
      if (lista.SegmentOpen()) lista.Span(v.number);
    } else if (k == "FREM") {
      c.cwGHz = v.number / 1e9;
    } else if (k == "POIN") {
      if (lista.SegmentOpen()) lista.Points(static_cast<int>(v.number));
      else if (!lista.Editing()) c.points = static_cast<int>(v.number);
    } else if (k == "CLEL") {
      return lista.Clear();
    } else if (k == "EDITLIST") {
      return lista.Edit();
    } else if (k == "SADD") {
      return lista.Add(c.cwGHz * 1e9);
    } else if (k == "SDON") {
      return lista.SegmentDone();
    } else if (k == "EDITDONE") {
      return lista.Done();
    } else if (k == "LISFREQ") {
      if (std::string why = lista.WhyNoListMode(); !why.empty()) return why;
      c.list = lista.Frequencies();
      c.listMode = true;
    } else if (k == "SINP" || k == "STEP") {
      // Single point and the stepped sweep are sweep modes of their own: the list mode ends.
      c.listMode = false;
    } else if (k == "ANGL") {
      angle_ = true;
    } else if (k == "STAR" || k == "STOP" || k == "INCA") {
      if (k == "STAR") start_ = v.number;
      else if (k == "STOP") stop_ = v.number;
      else increment_ = v.number;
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
      single_ = false;
    } else if (k == "SING") {
      // Under external point triggering (the 8530's TRGSEXT;STITON;, the 8510's TRIG;) a single
      // sweep that the pulses step point by point: the 8530's over its angle range, the 8510's over
      // its POIN points at its centre frequency. The 8510 in list mode (LISFREQ, as for a
      // multifrequency point) measures its whole list at once instead, where the last pulse found
      // the axes, as it does without external triggering; the 8530 in list mode is stepped by one
      // pulse a sweep (STITOFF) and measures its list's frequencies at once too.
      const bool listaEntera = !is8530_ && c.listMode;
      if (c.externalTrigger && c.pointTrigger && !listaEntera) {
        c.Arm();
        single_ = true;
      } else {
        c.MeasureSweep();
        done_ = true;
      }
    } else if (k == "CLES") {
      done_ = false;
    } else if (k == "OUTPDATA") {
      Output(a);
    } else if (k == "OUTPIDEN") {
      // The identity string: the model and its firmware revision. These analyzers know no "*IDN?".
      a.Answer(is8530_ ? "HP8530A.01.63\n" : "HP8510C.07.14: Aug 26 1998\n");
    } else if (k == "POWE") {
      c.powerDbm = v.number;
    } else if (k == "AVERON") {
      c.bandwidth = ShortNumber(v.number);
    } else if (k == "S11" || k == "S12" || k == "S21" || k == "S22") {
      c.parameter = k;
    } else if (k == "CALS") {
      c.calSet = ShortNumber(v.number);
    } else if (k == "MULSON") {
      c.multipleSource = true;
    } else if (k == "MULSOFF") {
      c.multipleSource = false;
    }
    // The other words set what the simulated measurement does not depend on.
    return "";
  }

  // FORM2 (32-bit IEEE), FORM3 (64-bit IEEE), FORM4 (ASCII); the internal FORM1 and the PC's
  // FORM5 are not simulated and refused as such. The reason when refused.
  static std::string Format(int form, AnalyzerCore& c) {
    switch (form) {
      case 2: c.format = DataFormat::Real32; return "";
      case 3: c.format = DataFormat::Real64; return "";
      case 4: c.format = DataFormat::Ascii; return "";
      default: return "the simulated analyzer sends no FORM" + std::to_string(form) + " data";
    }
  }

  // The trace in the current format: FORM2 and FORM3 as a block of two header bytes and a 16-bit
  // length (Form3Block), FORM4 as one line a point.
  void Output(Analyzer& a) {
    AnalyzerCore& c = a.core;
    long announced = 0;
    std::vector<Sample> data = c.Faulty(c.trace, announced);
    if (c.format == DataFormat::Ascii) a.AnswerWhenDone(c.Encode(data, true) + "\n");
    else a.AnswerWhenDone(AnalyzerCore::Form3Block(c.Encode(data), announced * c.SampleBytes()));
  }

  bool is8530_;
  std::vector<HpMnemonic> known_;
  bool done_ = false;    // bit 4 of the status byte
  bool single_ = false;  // a single sweep stepped by trigger pulses is under way
  bool angle_ = false;
  double start_ = 0, stop_ = 0, increment_ = 0;
};

// ---------------------------------------------------------------------------------------------
// ZVA and PNA: SCPI message units, definite-length blocks, "+1" to an operation-complete query.
// One interpreter serves both; each model accepts only the headers of its own table and reads
// their arguments as its manual gives them.

class ScpiParser : public AnalyzerParser {
 public:
  explicit ScpiParser(bool pna) : pna_(pna) {
    static const char* kZva[] = {"*RST", "*IDN?", "*CLS", "*OPC", "*OPC?", "*ESR?", "INIT", "INIT:IMM", "INIT:CONT", "DISP:WIND:TRAC:Y:BOTT",
                                 "DISP:WIND:TRAC:Y:TOP", "SOUR:POW", "TRIG:SOUR", "TRIG:SLOP", "TRIG:LINK",
                                 "FREQ:CENT", "FREQ:SPAN", "FREQ:SPAN?", "BAND", "SWE:POIN", "SEGM:DEF", "SWE:TYPE",
                                 "SWE:COUN", "OUTP:UPOR:BUSY:LINK", "SWE:TIME?", "FORM", "FORM:BORD", "CALC:DATA?",
                                 "CALC:DATA:NSW:COUN?", "CALC:DATA:NSW:FIRS?"};
    static const char* kPna[] = {"*RST", "*IDN?", "*CLS", "*OPC", "*OPC?", "*ESR?", "INIT", "INIT:IMM", "INIT:CONT", "SYST:FPR", "DISP:WIND:STAT",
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
      const bool suffixesHeld =
          std::find_if(u.suffixes.begin(), u.suffixes.end(), [](int s) { return s < 0; }) == u.suffixes.end();
      if (known_.count(u.header) == 0 || !suffixesHeld) {
        a.Refuse(TrimBlanks(text), std::string("not a command of the ") + Model());
        continue;
      }
      const std::string problem = One(u, a);
      if (!problem.empty()) a.Refuse(TrimBlanks(text), u.header + " " + problem);
    }
  }

 private:
  const char* Model() const { return pna_ ? "PNA" : "ZVA"; }
  double FrequencyMin() const { return 10e6; }
  double FrequencyMax() const { return pna_ ? 110e9 : 67e9; }
  long PointsMax() const { return pna_ ? 32001 : 60001; }

  static int Suffix(const ScpiUnit& u, std::size_t node) {
    return node < u.suffixes.size() ? u.suffixes[node] : 0;
  }

  // The argument readers; each answers the reason when the argument does not read.
  static std::string None(const std::string& arguments) { return arguments.empty() ? "" : "takes no argument"; }
  std::string Frequency(const std::string& text, double minHz, double& hz) const {
    auto f = FrequencyHz(text);
    if (!f) return "needs a frequency: a number of Hz or a number with HZ, KHZ, MHZ or GHZ, not \"" + text + "\"";
    if (*f < minHz || *f > FrequencyMax())
      return Shown(*f) + " Hz is outside the " + Model() + "'s " + Shown(minHz) + " to " + Shown(FrequencyMax()) + " Hz";
    hz = *f;
    return "";
  }
  static std::string Number(const std::string& text, double min, double max, double& value, const char* unit = nullptr) {
    auto n = NumberWithUnit(text);
    bool unitOk = n && (n->unit.empty() || (unit != nullptr && n->unit == unit));
    if (!unitOk) return "needs a number" + (unit != nullptr ? " (" + std::string(unit) + ")" : std::string()) + ", not \"" + text + "\"";
    if (n->value < min || n->value > max) return Shown(n->value) + " is outside " + Shown(min) + " to " + Shown(max);
    value = n->value;
    return "";
  }
  // A whole number; SCPI rounds a number with decimals given for one.
  static std::string Count(const std::string& text, long min, long max, long& value) {
    auto n = DecimalNumber(text);
    if (!n) return "needs a number, not \"" + text + "\"";
    const double r = std::nearbyint(*n);
    if (r < static_cast<double>(min) || r > static_cast<double>(max))
      return Shown(*n) + " is outside " + std::to_string(min) + " to " + std::to_string(max);
    value = static_cast<long>(r);
    return "";
  }
  static std::string Pick(const std::string& text, const std::vector<std::pair<const char*, const char*>>& forms, std::string& picked) {
    auto c = Choice(text, forms);
    if (!c) {
      std::string list;
      for (const auto& f : forms) list += (list.empty() ? "" : ", ") + std::string(f.first);
      return "takes " + list + ", not \"" + text + "\"";
    }
    picked = *c;
    return "";
  }
  static std::string OnOff(const std::string& text, bool& on) {
    auto b = Boolean(text);
    if (!b) return "takes ON, OFF, 1 or 0, not \"" + text + "\"";
    on = *b;
    return "";
  }

  // Obeys one unit whose header the model has; the reason when its arguments do not read.
  std::string One(const ScpiUnit& u, Analyzer& a) {
    using Forms = std::vector<std::pair<const char*, const char*>>;
    AnalyzerCore& c = a.core;
    const std::string& h = u.header;
    const std::string& args = u.arguments;
    std::string problem;
    if (h == "*RST" || h == "SYST:FPR") {
      if (!(problem = None(args)).empty()) return problem;
      esr_ = 0;
      opcPending_ = false;
      c.Reset();
      // The ZVA's default byte order is swapped; the PNA's factory preset leaves no measurement.
      c.bigEndian = pna_;
      if (h == "SYST:FPR") c.measurementDefined = false;
    } else if (h == "*CLS") {
      if (!(problem = None(args)).empty()) return problem;
      esr_ = 0;
      opcPending_ = false;
      if (pna_) c.Arm();  // the range's PNA re-arms its triggered sweep on a status clear
    } else if (h == "*OPC" || h == "INIT" || h == "SEGM:ADD" || h == "SEGM:DEL:ALL" || h == "SYST:FIFO:DATA:CLEAR") {
      if (!(problem = None(args)).empty()) return problem;
      // The operation-complete bit is set once the operations under way are over: the measurement
      // in progress, and a sweep triggered point by point that still lacks points.
      if (h == "*OPC") opcPending_ = true;
      else if (h == "INIT") c.Arm();
      else if (h == "SEGM:DEL:ALL") c.list.clear();
      else if (h == "SEGM:ADD") c.list.insert(c.list.begin(), c.cwGHz);
      else if (h == "SYST:FIFO:DATA:CLEAR") c.fifo.clear();
    } else if (h == "*ESR?") {
      if (!(problem = None(args)).empty()) return problem;
      if (opcPending_ && !c.TriggeredSweepPending() && !c.Busy()) {
        esr_ |= 1;
        opcPending_ = false;
      }
      a.Answer(std::to_string(esr_) + "\n");
      esr_ = 0;  // reading the register clears it
    } else if (h == "*OPC?") {
      if (!(problem = None(args)).empty()) return problem;
      a.AnswerWhenDone(c.OpcReply());
    } else if (h == "*IDN?") {
      if (!(problem = None(args)).empty()) return problem;
      // Maker, model, serial number and firmware, as the 488.2 identification gives them.
      a.Answer(pna_ ? "Agilent Technologies,E8362B,MY43021076,A.07.50.67\n"
                    : "Rohde&Schwarz,ZVA24-4Port,1145.1110k24/100123,3.60\n");
    } else if (h == "INIT:IMM") {
      if (!(problem = None(args)).empty()) return problem;
      // One measurement now, where the last trigger pulse found the axes.
      std::optional<SlotPositions> pulse = c.latched;
      c.Arm();
      c.latched = pulse;
      c.MeasureSweep();
    } else if (h == "INIT:CONT" || h == "DISP:WIND:STAT" || h == "OFFS" || h == "SWE:TRIG:POIN" || h == "SEGM:ARB" ||
               h == "SEGM" || h == "SYST:FIFO") {
      bool on = false;
      if (!(problem = OnOff(args, on)).empty()) return problem;
      if (h == "SWE:TRIG:POIN") c.pointTrigger = on;
      else if (h == "SYST:FIFO") c.fifoOn = on;
    } else if (h == "DISP:WIND:TRAC:Y:BOTT" || h == "DISP:WIND:TRAC:Y:TOP") {
      double v = 0;
      return Number(args, -500, 500, v, "DB");
    } else if (h == "DISP:WIND:TRAC:Y:PDIV") {
      double v = 0;
      return Number(args, 1e-3, 500, v, "DB");
    } else if (h == "SOUR:POW") {
      double v = 0;
      if (!(problem = Number(args, -150, 30, v, "DBM")).empty()) return problem;
      c.powerDbm = v;
    } else if (h == "TRIG:SOUR") {
      std::string s;
      Forms forms = {{"IMM", "IMMEDIATE"}, {"EXT", "EXTERNAL"}, {"MAN", "MANUAL"}};
      if (!pna_) forms.push_back({"MULT", "MULTIPLE"});
      if (!(problem = Pick(args, forms, s)).empty()) return problem;
      c.externalTrigger = s == "EXT";
    } else if (h == "TRIG:SLOP") {
      std::string s;
      return Pick(args, {{"POS", "POSITIVE"}, {"NEG", "NEGATIVE"}}, s);
    } else if (h == "TRIG:LINK") {
      auto q = QuotedString(args);
      auto s = q ? Choice(*q, {{"SWE", "SWEEP"}, {"SEGM", "SEGMENT"}, {"POIN", "POINT"}, {"PPO", "PPOINT"}}) : std::nullopt;
      if (!s) return "takes 'SWEEP', 'SEGMENT', 'POINT' or 'PPOINT', not " + args;
      c.pointTrigger = *s == "POIN";
    } else if (h == "TRIG:SCOP") {
      std::string s;
      return Pick(args, {{"ALL", "ALL"}, {"CURR", "CURRENT"}}, s);
    } else if (h == "TRIG:DEL") {
      double v = 0;
      return Number(args, 0, 3600, v, "S");
    } else if (h == "TRIG:READ:POL") {
      std::string s;
      return Pick(args, {{"HIGH", "HIGH"}, {"LOW", "LOW"}}, s);
    } else if (h == "FREQ:CENT") {
      double hz = 0;
      if (!(problem = Frequency(args, FrequencyMin(), hz)).empty()) return problem;
      c.cwGHz = hz / 1e9;
    } else if (h == "FREQ:SPAN" || h == "SEGM:FREQ:SPAN") {
      double hz = 0;
      return Frequency(args, 0, hz);
    } else if (h == "FREQ:SPAN?" || h == "SWE:TIME?" || h == "CALC:DATA:NSW:COUN?" || h == "SYST:FIFO:DATA:COUN?") {
      if (!(problem = None(args)).empty()) return problem;
      if (h == "FREQ:SPAN?") a.Answer(pna_ ? "0\n" : "1\n");
      else if (h == "SWE:TIME?") a.Answer(ShortNumber(c.pointTime * static_cast<double>(c.Frequencies().size())) + "\n");
      else if (h == "CALC:DATA:NSW:COUN?") a.AnswerWhenDone(std::to_string(c.FaultyCount(static_cast<long>(c.stored.size()))) + "\n");
      else a.AnswerWhenDone(std::to_string(c.FaultyCount(static_cast<long>(c.fifo.size()))) + "\n");
    } else if (h == "BAND" || h == "BWID") {
      double hz = 0;
      auto f = FrequencyHz(args);
      if (!f) return "needs a bandwidth: a number of Hz or a number with HZ, KHZ or MHZ, not \"" + args + "\"";
      if (*f < 1 || *f > 30e6) return Shown(*f) + " Hz is outside 1 to 3e+07 Hz";
      hz = *f;
      c.bandwidth = ShortNumber(hz);
    } else if (h == "SWE:POIN") {
      long n = 0;
      if (!(problem = Count(args, 1, PointsMax(), n)).empty()) return problem;
      c.points = static_cast<int>(n);
    } else if (h == "SEGM:DEF") {
      return SegmentDefinition(u, a);
    } else if (h == "SWE:TYPE") {
      std::string s;
      Forms forms = {{"LIN", "LINEAR"}, {"LOG", "LOGARITHMIC"}, {"SEGM", "SEGMENT"}, {"POW", "POWER"}, {"CW", "CW"}};
      if (!pna_) forms.push_back({"POIN", "POINT"});
      if (!(problem = Pick(args, forms, s)).empty()) return problem;
      c.listMode = s == "SEGM";
    } else if (h == "SWE:COUN" || h == "SWE:GRO:COUN") {
      long n = 0;
      if (!(problem = Count(args, 1, 2000000, n)).empty()) return problem;
      if (h == "SWE:COUN") c.sweepCount = static_cast<int>(n);
    } else if (h == "OUTP:UPOR:BUSY:LINK") {
      std::string s;
      return Pick(args, {{"SWE", "SWEEP"}, {"SEGM", "SEGMENT"}, {"POIN", "POINT"}, {"PPO", "PPOINT"}}, s);
    } else if (h == "FORM") {
      return DataFormatOf(args, c);
    } else if (h == "FORM:BORD") {
      std::string s;
      if (!(problem = Pick(args, {{"NORM", "NORMAL"}, {"SWAP", "SWAPPED"}}, s)).empty()) return problem;
      c.bigEndian = s == "NORM";
    } else if (h == "CALC:DATA?") {
      std::string s;
      if (!(problem = Pick(args, {{"SDAT", "SDATA"}}, s)).empty()) return problem;
      if (!c.measurementDefined) return "finds no measurement: the factory preset deleted it";
      long announced = 0;
      std::vector<Sample> data = c.Faulty(c.trace, announced);
      a.AnswerWhenDone(Block(c, data, announced));
    } else if (h == "CALC:DATA:NSW:FIRS?") {
      std::vector<std::string> parts = Arguments(args);
      auto n = parts.size() == 2 && Choice(parts[0], {{"SDAT", "SDATA"}}) ? WholeNumber(parts[1], 1, 1000000) : std::nullopt;
      if (!n) return "takes SDATa and a sweep number, not \"" + args + "\"";
      std::vector<Sample> sweep;
      if (static_cast<std::size_t>(*n) <= c.stored.size()) sweep = c.stored[static_cast<std::size_t>(*n) - 1];
      long announced = 0;
      sweep = c.Faulty(sweep, announced);
      a.AnswerWhenDone(Block(c, sweep, announced));
    } else if (h == "CALC:PAR:DEF") {
      std::vector<std::string> parts = Arguments(args);
      auto name = parts.size() == 2 ? QuotedString(parts[0]) : std::nullopt;
      auto parameter = parts.size() == 2 ? Choice(parts[1], {{"S11", "S11"}, {"S12", "S12"}, {"S21", "S21"}, {"S22", "S22"}})
                                         : std::nullopt;
      if (!name || !parameter) return "takes a quoted name and S11, S12, S21 or S22, not \"" + args + "\"";
      c.measurementNames.insert(*name);
      c.measurementDefined = true;
      c.parameter = *parameter;
    } else if (h == "DISP:WIND:TRAC:FEED") {
      auto name = QuotedString(args);
      if (!name || c.measurementNames.count(*name) == 0) return "needs the quoted name of a defined measurement, not " + args;
    } else if (h == "IF:SOUR:PATH") {
      std::vector<std::string> parts = Arguments(args);
      auto receiver = parts.size() == 2 ? QuotedString(parts[0]) : std::nullopt;
      bool known = receiver && Choice(*receiver, {{"A", "A"}, {"B", "B"}, {"R1", "R1"}, {"R2", "R2"}});
      bool path = parts.size() == 2 && Choice(parts[1], {{"NORM", "NORMAL"}, {"EXT", "EXTERNAL"}, {"INT", "INTERNAL"}});
      if (!known || !path) return "takes a quoted receiver ('A', 'B', 'R1', 'R2') and NORM, EXT or INT, not \"" + args + "\"";
    } else if (h == "CONT:SIGN") {
      std::vector<std::string> parts = Arguments(args);
      bool connector = parts.size() == 2 && Choice(parts[0], {{"BNC1", "BNC1"}, {"BNC2", "BNC2"}});
      bool kind = parts.size() == 2 && Choice(parts[1], {{"TIEPOSITIVE", "TIEPOSITIVE"}, {"TIENEGATIVE", "TIENEGATIVE"},
                                                          {"POSITIVE", "POSITIVE"}, {"NEGATIVE", "NEGATIVE"}});
      if (!connector || !kind) return "takes BNC1 or BNC2 and the kind of signal, not \"" + args + "\"";
    } else if (h == "CORR:CSET") {
      std::string name = QuotedString(args).value_or(args);
      bool ok = !name.empty() && std::all_of(name.begin(), name.end(), [](char ch) {
        return std::isalnum(static_cast<unsigned char>(ch)) != 0 || ch == '_';
      });
      if (!ok) return "needs the name of a cal set, not \"" + args + "\"";
      c.calSet = name;
    } else if (h == "SEGM:X:SPAC") {
      std::string s;
      return Pick(args, {{"LIN", "LINEAR"}, {"OBAS", "OBASE"}}, s);
    } else if (h == "SEGM:FREQ:CENT") {
      double hz = 0;
      if (!(problem = Frequency(args, FrequencyMin(), hz)).empty()) return problem;
      if (!c.list.empty()) c.list.front() = hz / 1e9;
    } else if (h == "SEGM:SWE:POIN") {
      long n = 0;
      return Count(args, 1, PointsMax(), n);
    } else if (h == "DISP:WIND:TABL") {
      std::string s;
      return Pick(args, {{"SEGM", "SEGMENT"}, {"MARK", "MARKER"}, {"LIM", "LIMIT"}, {"OFF", "OFF"}}, s);
    } else if (h == "SYST:FIFO:DATA?") {
      return FifoData(args, a);
    }
    return "";
  }

  // SEGMent<n>:DEFine <start>,<stop>,<points>,<power>,<AUTO or sweep time>,<point delay>,<bandwidth>
  std::string SegmentDefinition(const ScpiUnit& u, Analyzer& a) {
    AnalyzerCore& c = a.core;
    std::vector<std::string> p = Arguments(u.arguments);
    if (p.size() != 7) return "takes start, stop, points, power, sweep time, delay and bandwidth, not \"" + u.arguments + "\"";
    double start = 0, stop = 0, power = 0, delay = 0, time = 0;
    long points = 0;
    std::string problem;
    if (!(problem = Frequency(p[0], FrequencyMin(), start)).empty()) return problem;
    if (!(problem = Frequency(p[1], FrequencyMin(), stop)).empty()) return problem;
    if (stop < start) return "ends below its start";
    if (!(problem = Count(p[2], 1, PointsMax(), points)).empty()) return problem;
    if (!(problem = Number(p[3], -150, 30, power, "DBM")).empty()) return problem;
    if (!Choice(p[4], {{"AUTO", "AUTO"}}) && !(problem = Number(p[4], 0, 3600, time, "S")).empty()) return problem;
    if (!(problem = Number(p[5], 0, 3600, delay, "S")).empty()) return problem;
    auto bandwidth = FrequencyHz(p[6]);
    if (!bandwidth || *bandwidth < 1 || *bandwidth > 30e6) return "needs a bandwidth of 1 Hz to 30 MHz, not \"" + p[6] + "\"";
    if (points != 1 && start != stop) return "of more than one point is not simulated";
    const std::size_t index = static_cast<std::size_t>(Suffix(u, 0) == 0 ? 1 : Suffix(u, 0));
    if (c.list.size() < index) c.list.resize(index, 0.0);
    c.list[index - 1] = start / 1e9;
    return "";
  }

  // FORMat REAL,64 | REAL,32 | ASCii[,0]
  static std::string DataFormatOf(const std::string& args, AnalyzerCore& c) {
    std::vector<std::string> p = Arguments(args);
    auto kind = Choice(p[0], {{"REAL", "REAL"}, {"ASC", "ASCII"}});
    if (kind && *kind == "REAL" && p.size() == 2 && (p[1] == "64" || p[1] == "32")) {
      c.format = p[1] == "64" ? DataFormat::Real64 : DataFormat::Real32;
      return "";
    }
    if (kind && *kind == "ASC" && (p.size() == 1 || (p.size() == 2 && p[1] == "0"))) {
      c.format = DataFormat::Ascii;
      return "";
    }
    return "takes REAL,64, REAL,32 or ASCii, not \"" + args + "\"";
  }

  // A trace in the current format: REAL data as a definite-length block, ASCII data as numbers
  // separated by commas; a line end after either.
  static std::string Block(const AnalyzerCore& c, const std::vector<Sample>& data, long announced) {
    if (c.format == DataFormat::Ascii) return c.Encode(data) + "\n";
    return AnalyzerCore::DefiniteBlock(c.Encode(data), announced * c.SampleBytes()) + "\n";
  }

  // The FIFO's samples straight, without a block header, as the program reads them: all of them
  // for the word POINTS, else as many as the number asks for.
  static std::string FifoData(const std::string& args, Analyzer& a) {
    AnalyzerCore& c = a.core;
    std::size_t wanted = c.fifo.size();
    if (!Choice(args, {{"POINTS", "POINTS"}})) {
      auto n = WholeNumber(args, 0, 100000000);
      if (!n) return "takes a number of samples or POINTS, not \"" + args + "\"";
      wanted = std::min(wanted, static_cast<std::size_t>(*n));
    }
    std::vector<Sample> all(c.fifo.begin(), c.fifo.begin() + static_cast<long>(wanted));
    c.fifo.erase(c.fifo.begin(), c.fifo.begin() + static_cast<long>(wanted));
    long announced = 0;
    all = c.Faulty(all, announced);
    a.AnswerWhenDone(c.Encode(all) + "\n");
    return "";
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
  core.pointTime = PointSeconds(model);
  // The 8510 sweeps its list in increasing frequency, and holds 30 segments; the 8530's list is
  // swept as its segments were entered.
  core.frequencyList = HpFrequencyList(model == Model::Hp8510 ? HpFrequencyList::Hp8510() : HpFrequencyList::Hp8530());
}

std::string Hp8510ListProblem(const std::vector<double>& gigahertz) {
  // Keyed in one segment a frequency.
  const std::size_t most = HpFrequencyList::Hp8510().mostSegments;
  if (gigahertz.empty() || gigahertz.size() > most)
    return "the 8510's list holds 1 to " + std::to_string(most) + " frequencies keyed in (a segment each), not " +
           std::to_string(gigahertz.size());
  for (double f : gigahertz)
    if (!(f * 1e9 >= kHpFrequencyMin && f * 1e9 <= kHpFrequencyMax))
      return "the 8510 measures from " + Shown(kHpFrequencyMin / 1e9) + " to " + Shown(kHpFrequencyMax / 1e9) +
             " GHz, not " + Shown(f) + " GHz";
  return "";
}

}  // namespace corvane::sim

#include "sim/analyzer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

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

std::string Rest(const std::string& s, std::size_t from) { return from >= s.size() ? "" : TrimBlanks(s.substr(from)); }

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
  armed = false;
  trace.clear();
  next = 0;
  stored.clear();
  fifo.clear();
  latched.reset();
}

void AnalyzerCore::Arm() {
  armed = true;
  trace.assign(Frequencies().size(), Sample(0, 0));
  next = 0;
  stored.clear();
}

void AnalyzerCore::Trigger(const SlotPositions& p) {
  ++triggersSeen;
  latched = p;
  if (!externalTrigger || !armed) return;
  if (pointTrigger) {
    std::vector<double> f = Frequencies();
    if (trace.size() != f.size()) trace.assign(f.size(), Sample(0, 0));
    if (next < f.size()) {
      trace[next] = measure(p, f[next]);
      ++next;
      busyUntil = TheClock().Now() + pointTime;
    }
    if (next >= f.size()) armed = false;
    return;
  }
  std::optional<SlotPositions> pulse = latched;
  MeasureSweep();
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

std::string AnalyzerCore::DefiniteBlock(const std::string& data) {
  std::string length = std::to_string(data.size());
  return "#" + std::to_string(length.size()) + length + data;
}

std::string AnalyzerCore::Form3Block(const std::string& data) {
  std::string head = "#A";
  head.push_back(static_cast<char>((data.size() >> 8) & 0xFF));
  head.push_back(static_cast<char>(data.size() & 0xFF));
  return head + data;
}

double Analyzer::Now() const { return TheClock().Now(); }

void Analyzer::Answer(const std::string& bytes) { Reply(bytes, Now()); }

void Analyzer::AnswerWhenDone(const std::string& bytes) { Reply(bytes, std::max(Now(), core.busyUntil)); }

void Analyzer::DeviceClear() { GpibDevice::DeviceClear(); }

namespace {

// 8510 and 8530: mnemonics separated by ";", the FORM3 trace block, a status byte whose bit 4
// tells that a single measurement is complete.
class Hp85xxParser : public AnalyzerParser {
 public:
  explicit Hp85xxParser(bool is8530) : is8530_(is8530) {}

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
  void One(const std::string& m, Analyzer& a) {
    AnalyzerCore& c = a.core;
    if (m == "PRES") {
      c.Reset();
      done_ = editing_ = angle_ = false;
    } else if (Starts(m, "CENT")) {
      double f = FrequencyGHz(m.substr(4));
      if (editing_ && !c.list.empty()) c.list.back() = f;
      else c.cwGHz = f;
    } else if (Starts(m, "FREM")) {
      c.cwGHz = FrequencyGHz(m.substr(4));
    } else if (Starts(m, "POIN")) {
      if (!editing_) c.points = static_cast<int>(text::Val(m.substr(4)));
    } else if (m == "CLEL") {
      c.list.clear();
    } else if (m == "EDITLIST") {
      editing_ = true;
    } else if (m == "SADD") {
      c.list.push_back(c.cwGHz);
    } else if (m == "EDITDONE") {
      editing_ = false;
    } else if (m == "LISFREQ") {
      c.listMode = true;
    } else if (m == "ANGL") {
      angle_ = true;
    } else if (Starts(m, "STAR") || (Starts(m, "STOP") && m != "STOP") || Starts(m, "INCA")) {
      double v = text::Val(m.substr(4));
      if (Starts(m, "STAR")) start_ = v;
      else if (Starts(m, "STOP")) stop_ = v;
      else increment_ = v;
      if (angle_ && increment_ > 0) c.points = static_cast<int>(std::lround(std::fabs(stop_ - start_) / increment_)) + 1;
    } else if (m == "TRGSEXT") {
      c.externalTrigger = true;
    } else if (m == "STITON") {
      c.pointTrigger = true;
    } else if (m == "STITOFF") {
      c.pointTrigger = false;
    } else if (m == "TRIG") {
      c.externalTrigger = c.pointTrigger = true;
    } else if (m == "CONT") {
      c.Arm();
    } else if (m == "SING") {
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
    } else if (m == "CLES") {
      done_ = false;
    } else if (m == "FORM3") {
      c.bigEndian = true;
    } else if (m == "OUTPDATA") {
      a.AnswerWhenDone(AnalyzerCore::Form3Block(c.Bytes(c.trace)));
    } else if (!Known(m)) {
      unknown.push_back(m);
    }
  }

  static bool Known(const std::string& m) {
    static const char* kAccepted[] = {"WAIT", "HOLD", "DEBUON", "ADDRSOUR", "SRQM", "POWE", "CHAN", "S11", "S12",
                                      "S21", "S22", "LINM", "LOGM", "SCAL", "REFP", "AVERON", "STEP", "SPAN",
                                      "EDITMULS", "DEFA", "MULSOFF", "DEFISOUR", "MULD", "MULSON", "MARKOFF",
                                      "ENTO", "CORRON", "CALS", "PAR1TOFF", "PAR2TOFF", "PAR3TOFF", "PAR4TOFF",
                                      "IFCORRMAN", "FREQ", "SINP", "SDON"};
    for (const char* k : kAccepted)
      if (Starts(m, k)) return true;
    return false;
  }

 public:
  std::vector<std::string> unknown;

 private:
  bool is8530_;
  bool done_ = false;
  bool editing_ = false;
  bool angle_ = false;
  double start_ = 0, stop_ = 0, increment_ = 0;
};

// ZVA and PNA: SCPI messages, definite-length blocks, "+1" to an operation-complete query.
class ScpiParser : public AnalyzerParser {
 public:
  explicit ScpiParser(bool pna) : pna_(pna) {}

  int StatusByte(Analyzer& a) override { return a.core.Busy() ? 0 : 16; }

  void Handle(const std::string& message, Analyzer& a) override {
    AnalyzerCore& c = a.core;
    const std::string u = Upper(TrimBlanks(message));
    if (u == "*RST" || u == "SYST1:FPR" || u == "SYST:FPR") {
      c.Reset();
      c.bigEndian = pna_;
    } else if (u == "*CLS") {
      if (pna_) c.Arm();  // the range's PNA re-arms its triggered sweep on a status clear
    } else if (u == "*OPC") {
    } else if (u == "*OPC?") {
      a.AnswerWhenDone("+1\n");
    } else if (u == "INIT" || u == "INIT1") {
      c.Arm();
    } else if (u == "INIT:IMM" || u == "INIT1:IMM") {
      std::optional<SlotPositions> pulse = c.latched;
      c.Arm();
      c.latched = pulse;
      c.MeasureSweep();
    } else if (Starts(u, "INIT")) {  // INIT:CONT OFF
    } else if (u == "TRIG:SOUR EXT" || u == "TRIG:SEQ:SOUR EXT") {
      c.externalTrigger = true;
    } else if (Starts(u, "TRIG:SOUR") || Starts(u, "TRIG:SEQ:SOUR")) {
      c.externalTrigger = false;
    } else if (Starts(u, "TRIG:LINK")) {
      c.pointTrigger = u.find("POIN") != std::string::npos;
    } else if (Starts(u, "SENS:SWE:TRIG:POIN")) {
      c.pointTrigger = u.find(" ON") != std::string::npos;
    } else if (u == "FREQ:SPAN?" || u == "SENS:FREQ:SPAN?") {
      a.Answer(pna_ ? "0\n" : "1\n");
    } else if (Starts(u, "FREQ:CENT") || Starts(u, "SENS:FREQ:CENT") || Starts(u, "SENS1:FREQ:CENT")) {
      c.cwGHz = FrequencyGHz(u.substr(u.find(' ') == std::string::npos ? u.size() : u.find(' ')));
    } else if (Starts(u, "SWE:POIN") || Starts(u, "SENS:SWE:POIN") || Starts(u, "SENS1:SWE:POIN")) {
      c.points = static_cast<int>(text::Val(Rest(u, u.find(' '))));
    } else if (Starts(u, "SENS:SEGM") && u.find(":DEF") != std::string::npos) {
      std::size_t index = static_cast<std::size_t>(text::Val(u.substr(9)));
      std::string args = Rest(u, u.find(' '));
      if (index >= 1) {
        if (c.list.size() < index) c.list.resize(index, 0.0);
        c.list[index - 1] = FrequencyGHz(args.substr(0, args.find(',')));
      }
    } else if (u == "SWE:TYPE SEGM" || u == "SENS:SWE:TYPE SEGM") {
      c.listMode = true;
    } else if (Starts(u, "SWE:TYPE") || Starts(u, "SENS:SWE:TYPE")) {
      c.listMode = false;
    } else if (Starts(u, "SWE:COUN")) {
      c.sweepCount = static_cast<int>(text::Val(Rest(u, u.find(' '))));
    } else if (u == "SENS:SWE:TIME?") {
      a.Answer(ShortNumber(c.pointTime * static_cast<double>(c.Frequencies().size())) + "\n");
    } else if (u == "SENS:SEGM:DEL:ALL") {
      c.list.clear();
    } else if (u == "SENS:SEGM:ADD") {
      c.list.insert(c.list.begin(), c.cwGHz);
    } else if (Starts(u, "SENS:SEGM:FREQ:CENT")) {
      if (!c.list.empty()) c.list.front() = FrequencyGHz(Rest(u, u.find(' ')));
    } else if (u == "SYST:FIFO ON") {
      c.fifoOn = true;
    } else if (u == "SYST:FIFO OFF") {
      c.fifoOn = false;
    } else if (u == "SYST:FIFO:DATA:CLEAR") {
      c.fifo.clear();
    } else if (u == "SYST:FIFO:DATA:COUNT?") {
      a.AnswerWhenDone(std::to_string(c.fifo.size()) + "\n");
    } else if (Starts(u, "SYST:FIFO:DATA?")) {
      // The FIFO's samples straight, without a block header, as the program reads them.
      std::vector<Sample> all(c.fifo.begin(), c.fifo.end());
      c.fifo.clear();
      a.AnswerWhenDone(c.Bytes(all) + "\n");
    } else if (u == "FORM:BORD NORM") {
      c.bigEndian = true;
    } else if (u == "FORM:BORD SWAP") {
      c.bigEndian = false;
    } else if (Starts(u, "FORM")) {
    } else if (u == "CALC:DATA? SDATA" || u == "CALC1:DATA? SDATA") {
      a.AnswerWhenDone(AnalyzerCore::DefiniteBlock(c.Bytes(c.trace)) + "\n");
    } else if (u == "CALC:DATA:NSW:COUN?") {
      a.AnswerWhenDone(std::to_string(c.stored.size()) + "\n");
    } else if (Starts(u, "CALC:DATA:NSW:FIRS?")) {
      std::size_t comma = u.find(',');
      std::size_t j = comma == std::string::npos ? 0 : static_cast<std::size_t>(text::Val(u.substr(comma + 1)));
      std::vector<Sample> sweep;
      if (j >= 1 && j <= c.stored.size()) sweep = c.stored[j - 1];
      a.AnswerWhenDone(AnalyzerCore::DefiniteBlock(c.Bytes(sweep)) + "\n");
    } else if (!Known(u)) {
      unknown.push_back(message);
    }
  }

 private:
  static bool Known(const std::string& u) {
    static const char* kAccepted[] = {"DISP", "SOUR:POW", "TRIG:SLOPE", "FREQ:SPAN", "SENS1:FREQ:SPAN", "BAND",
                                      "OUTP:UPOR", "CALC1:PAR", "TRIG:SEQ:SCOP", "TRIG:SCOP", "TRIG:DEL",
                                      "SENS1:BWID", "SENS:BWID", "SENS:OFFS", "SENS:IF:SOUR", "CONT:SIGN",
                                      "TRIG:READ:POL", "SENS:SWE:GRO:COUN", "SENS:CORR:CSET", "SENS:SEGM:ARB",
                                      "SENS:SEGM: X", "SENS:SEGM:FREQ:SPAN", "SENS:SEGM ON", "SENS:SEGM:SWE:POIN"};
    for (const char* k : kAccepted)
      if (Starts(u, k)) return true;
    return false;
  }

 public:
  std::vector<std::string> unknown;

 private:
  bool pna_;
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

const std::vector<std::string>& Analyzer::Unknown() const {
  if (auto* hp = dynamic_cast<const Hp85xxParser*>(parser_.get())) return hp->unknown;
  return static_cast<const ScpiParser*>(parser_.get())->unknown;
}

}  // namespace corvane::sim

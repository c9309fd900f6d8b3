#pragma once
// The simulated network analyzers. AnalyzerCore is what the four models share: the frequencies of
// a sweep, arming and external triggers (one point per trigger, or a whole sweep per trigger),
// the current trace, the stored sweeps and the FIFO, the settings a preset puts back, and the
// measurement itself (the antenna at the positions of the trigger). Each model's parser knows its
// own command set only and reads every argument as the instrument does (units, ranges, the point
// counts it has, the data formats it sends); anything else is a command error, refused and
// recorded (GpibDevice::Refuse), never obeyed. The parsers turn commands into calls on the core
// and format the replies in the data format asked for: the FORM2, FORM3 and FORM4 data of the
// 8510 and 8530, and the REAL,64, REAL,32 and ASCII data of the ZVA and PNA.
#include <complex>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sim/antenna.h"
#include "sim/gpib_bus.h"
#include "sim/hp_list.h"

namespace corvane::sim {

using Sample = std::complex<double>;

// Bad data the bench can put into the analyzer's next replies.
enum class DataFault {
  None,
  Short,       // a block holds one sample fewer than measured (its length says so); a count one less
  WrongCount,  // a block announces one sample more than it holds; a count one more
  NotANumber,  // the first sample's real part is NaN
  Infinite,    // the first sample's real part is +infinity
};

// How the data of a trace goes out: 64- or 32-bit IEEE numbers in the current byte order, or
// ASCII text.
enum class DataFormat { Real64, Real32, Ascii };

class AnalyzerCore {
 public:
  // The physics and where the axes stand now (set by the range).
  std::function<Sample(const SlotPositions&, double frequencyGHz)> measure;
  std::function<SlotPositions()> positionsNow;

  // Set-up (what a preset puts back is in Reset).
  double cwGHz = 1.0;
  int points = 201;
  // The frequencies a list or segment sweep measures, in order, and whether the analyzer sweeps
  // them (list mode) instead of its points at the centre frequency. A preset ends the list mode.
  std::vector<double> list;
  bool listMode = false;
  // The 8510's and 8530's own frequency list, which their LISFREQ copies into `list` and sweeps;
  // the front panel edits it too. A preset keeps it.
  HpFrequencyList frequencyList;
  bool externalTrigger = false;
  bool pointTrigger = false;  // a trigger measures one point, not a whole sweep
  int sweepCount = 1;         // sweeps stored per arming (ZVA)
  bool fifoOn = false;
  bool bigEndian = true;
  DataFormat format = DataFormat::Real64;
  double powerDbm = 0;
  std::string bandwidth;      // IF bandwidth or averaging factor as last set, empty after a preset
  std::string parameter = "S11";
  std::string calSet;         // cal set switched on, empty when none
  bool multipleSource = false;
  bool measurementDefined = true;  // the PNA has no measurement after a factory preset
  std::set<std::string> measurementNames;  // defined by name since the last preset (PNA)
  // Seconds the analyzer needs to measure one frequency at a point: its model's (Analyzer sets it,
  // PointSeconds), or the bench's.
  double pointTime = 0.0005;
  // The bench: a stall of `stallSeconds` at the (stallAfter + 1)-th trigger pulse from now that
  // finds the analyzer armed (an internal adjustment, a slow source): that pulse and every pulse
  // until the stall is over are lost, as pulses that come while it measures are. -1: none.
  int stallAfter = -1;
  double stallSeconds = 0;

  // State.
  bool armed = false;
  std::vector<Sample> trace;
  std::size_t next = 0;
  // Every point of the sweep armed last has been measured.
  bool sweepComplete = false;
  std::vector<std::vector<Sample>> stored;
  std::deque<Sample> fifo;
  // Positions of the last trigger pulse, until an immediate measurement takes them.
  std::optional<SlotPositions> latched;
  double busyUntil = 0;
  int triggersSeen = 0;
  // Trigger pulses that came while the analyzer was still measuring: they are lost, as on the
  // instrument, and the sweep has a point fewer.
  int triggersMissed = 0;
  int presets = 0;

  // The bench's bad data: applies to the next `count` replies it fits (-1: all of them).
  DataFault fault = DataFault::None;
  int faultCount = 0;
  // The next `badOpcCount` replies to "*OPC?" are `badOpcReply` instead of "+1".
  std::string badOpcReply = "+0\n";
  int badOpcCount = 0;

  // The frequency of each point of a sweep, in order.
  std::vector<double> Frequencies() const;
  // Their count, and the frequency of point k, without the whole list: a point trigger of a long
  // trace asks for one.
  std::size_t FrequencyCount() const;
  double FrequencyAt(std::size_t k) const;
  // The instrument's preset: every setting above back to its default, measurements dropped.
  void Reset();
  // Starts a new sweep: empty trace, first point next, stored sweeps dropped.
  void Arm();
  // An external trigger with the axes' positions; lost while the analyzer is busy. `at` is when
  // the pulse came (now when not given): the pulse reaches the instrument on its own line, so
  // whether it finds the analyzer busy is judged at that moment, however late the simulation
  // delivers it.
  void Trigger(const SlotPositions& p, std::optional<double> at = std::nullopt);
  // A sweep taken point by point on external triggers that still lacks some of its points.
  bool TriggeredSweepPending() const;
  // A whole sweep now, at the positions of the last trigger pulse when one came since the last
  // such measurement, else where the axes stand. (The program triggers a measurement when the
  // controller reports a point; the range measures it where the point was: where the last pulse
  // was, when the axis has passed the next point meanwhile.) It keeps the analyzer busy for its
  // frequencies, after the measurement under way when there is one.
  void MeasureSweep();
  bool Busy() const;
  // Samples in the current data format: real then imaginary, each an IEEE double or single in the
  // current byte order, or ASCII numbers separated by commas (`lineEnds`: each sample on a line
  // of its own, as the 8510's FORM4).
  std::string Encode(const std::vector<Sample>& samples, bool lineEnds = false) const;
  // Bytes of one sample in a block: 16, 8, or 0 for ASCII data, which has no block.
  long SampleBytes() const;
  // The data of a reply with the bench's fault applied: the samples and the count the block's
  // length announces.
  std::vector<Sample> Faulty(std::vector<Sample> samples, long& announced);
  long FaultyCount(long count);
  std::string OpcReply();
  static std::string DefiniteBlock(const std::string& data, long announcedBytes);
  static std::string Form3Block(const std::string& data, long announcedBytes);

 private:
  bool TakeFault(bool fits);
};

class Analyzer;

// One model's command language. A command it does not take goes to Analyzer::Refuse.
class AnalyzerParser {
 public:
  virtual ~AnalyzerParser() = default;
  virtual void Handle(const std::string& message, Analyzer& analyzer) = 0;
  virtual int StatusByte(Analyzer& analyzer) = 0;
};

class Analyzer : public GpibDevice {
 public:
  enum class Model { Hp8510, Hp8530, Zva, Pna };
  // Seconds a model takes to measure one frequency at a point: the 8510 steps its source from
  // frequency to frequency and settles it, the 8530's receiver and the ZVA and PNA take a point
  // in half a millisecond at the bandwidths a range uses.
  static constexpr double PointSeconds(Model m) { return m == Model::Hp8510 ? 0.002 : 0.0005; }
  explicit Analyzer(Model model);
  Model model() const { return model_; }
  AnalyzerCore core;

  int SerialPoll() override { return parser_->StatusByte(*this); }
  void DeviceClear() override;
  // Replies of the parsers.
  void Answer(const std::string& bytes);
  void AnswerWhenDone(const std::string& bytes);
  double Now() const;

 protected:
  void Receive(const std::string& message) override { parser_->Handle(message, *this); }

 private:
  Model model_;
  std::unique_ptr<AnalyzerParser> parser_;
};

// The header of one SCPI message unit in the form the models' tables use: upper case, long forms
// shortened, the default nodes (a leading SENSe, SEQuence under TRIGger) and the
// suffix 1 left out, blanks inside the header ignored; the numeric suffixes kept apart.
struct ScpiUnit {
  std::string header;         // "SWE:POIN", "CALC:DATA?", "*RST"
  std::vector<int> suffixes;  // one per node, 0 when the node has none
  std::string arguments;      // trimmed
};
ScpiUnit ParseScpiUnit(const std::string& unit, const std::string& parentPath);

// Why the 8510's front panel does not take this frequency list (GHz), or empty when it does: 1 to
// 30 frequencies (keyed in one segment each, and its list holds 30), each within the frequencies
// it measures, 45 MHz to 110 GHz.
std::string Hp8510ListProblem(const std::vector<double>& gigahertz);

}  // namespace corvane::sim

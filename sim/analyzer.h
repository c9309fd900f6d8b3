#pragma once
// The simulated network analyzers. AnalyzerCore is what the four models share: the frequencies of
// a sweep, arming and external triggers (one point per trigger, or a whole sweep per trigger),
// the current trace, the stored sweeps and the FIFO, and the measurement itself (the antenna at
// the positions of the trigger). Each model's parser turns its command set into calls on the core
// and formats its replies: the FORM3 block of the 8510 and 8530, and the definite-length blocks of
// the ZVA and PNA, samples as two IEEE doubles (real, imaginary).
#include <complex>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/antenna.h"
#include "sim/gpib_bus.h"

namespace corvane::sim {

using Sample = std::complex<double>;

class AnalyzerCore {
 public:
  // The physics and where the axes stand now (set by the range).
  std::function<Sample(const SlotPositions&, double frequencyGHz)> measure;
  std::function<SlotPositions()> positionsNow;

  // Set-up.
  double cwGHz = 1.0;
  int points = 201;
  std::vector<double> list;  // frequencies of a list or segment sweep
  bool listMode = false;
  bool externalTrigger = false;
  bool pointTrigger = false;  // a trigger measures one point, not a whole sweep
  int sweepCount = 1;         // sweeps stored per arming (ZVA)
  bool fifoOn = false;
  bool bigEndian = true;
  double pointTime = 0.0005;  // seconds per measured frequency

  // State.
  bool armed = false;
  std::vector<Sample> trace;
  std::size_t next = 0;
  std::vector<std::vector<Sample>> stored;
  std::deque<Sample> fifo;
  // Positions of the last trigger pulse, until an immediate measurement takes them.
  std::optional<SlotPositions> latched;
  double busyUntil = 0;
  int triggersSeen = 0;

  std::vector<double> Frequencies() const;
  void Reset();
  // Starts a new sweep: empty trace, first point next, stored sweeps dropped.
  void Arm();
  // An external trigger with the axes' positions.
  void Trigger(const SlotPositions& p);
  // A whole sweep now, at the positions of the last trigger pulse when one came since the last
  // such measurement, else where the axes stand. (The program triggers a measurement when the
  // controller reports a point; the range measures it where the point was.)
  void MeasureSweep();
  bool Busy() const;
  // Samples as bytes: real then imaginary, each an IEEE double in the current byte order.
  std::string Bytes(const std::vector<Sample>& samples) const;
  static std::string DefiniteBlock(const std::string& data);
  static std::string Form3Block(const std::string& data);
};

class Analyzer;

// One model's command language.
class AnalyzerParser {
 public:
  virtual ~AnalyzerParser() = default;
  virtual void Handle(const std::string& message, Analyzer& analyzer) = 0;
  virtual int StatusByte(Analyzer& analyzer) = 0;
};

class Analyzer : public GpibDevice {
 public:
  enum class Model { Hp8510, Hp8530, Zva, Pna };
  explicit Analyzer(Model model);
  Model model() const { return model_; }
  AnalyzerCore core;
  // A front-panel frequency list the 8510 measures in single measurements (it has no list
  // commands of the program's).
  std::vector<double> frontPanelList;

  int SerialPoll() override { return parser_->StatusByte(*this); }
  void DeviceClear() override;
  // Replies of the parsers.
  void Answer(const std::string& bytes);
  void AnswerWhenDone(const std::string& bytes);
  double Now() const;
  // Messages the model did not understand (a command outside its set).
  const std::vector<std::string>& Unknown() const;

 protected:
  void Receive(const std::string& message) override { parser_->Handle(message, *this); }

 private:
  Model model_;
  std::unique_ptr<AnalyzerParser> parser_;
};

// Frequency of a command argument ("12.5GHz", "12GHz;", "3e9", "180 MHz") in GHz.
double FrequencyGHz(const std::string& argument);

}  // namespace corvane::sim

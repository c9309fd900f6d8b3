#pragma once
// The frequency list of the 8510 and 8530 as the instrument keeps it, apart from the parser that
// reads the commands: its segments, the list editor between EDITLIST and EDITDONE, and the
// frequencies its list mode sweeps. The parser turns each list command into one call here and
// refuses the command with the reason a call answers.
//
// A segment is a centre, a span and a number of points (one point: the centre alone). CLEL
// empties the list; EDITLIST opens the editor; SADD adds a segment of one point at the analyzer's
// centre frequency and opens it, so that CENT, SPAN and POIN set it until SDON closes it; EDITDONE
// closes the editor, and the list is then what its segments give. The list stays in the analyzer:
// a preset closes the editor and ends the list mode (AnalyzerCore::Reset), but keeps the list,
// which LISFREQ sweeps again. The operator's front panel edits the same list (KeyIn).
//
// What a list holds is the model's (Limits): the 8510's list holds 30 segments of up to 792 points
// and 792 points in all, and it sweeps a list of one point as two points, both at it; SADD of one
// segment more, a segment's POIN beyond its most and EDITDONE of a list longer than its most are
// refused.
#include <cstddef>
#include <string>
#include <vector>

namespace corvane::sim {

class HpFrequencyList {
 public:
  struct Segment {
    double centreHz = 0;
    double spanHz = 0;
    int points = 1;
  };

  struct Limits {
    // The list is swept in increasing frequency whatever order its segments were entered in, a
    // frequency that two segments give once (the 8510); otherwise segment after segment as
    // entered (the 8530).
    bool ascending = false;
    std::size_t mostSegments = static_cast<std::size_t>(-1);
    int mostSegmentPoints = 1 << 30;
    std::size_t mostPoints = static_cast<std::size_t>(-1);
    // A list of one point is swept as two, both at it (the 8510).
    bool onePointTwice = false;
  };
  // The 8510's list, and the 8530's (no bound the simulation knows of).
  static Limits Hp8510();
  static Limits Hp8530() { return Limits{}; }

  explicit HpFrequencyList(const Limits& limits) : limits_(limits) {}
  HpFrequencyList() = default;

  // The editor's keys. Each answers why the analyzer refuses it, "" when it takes it.
  std::string Clear();                // CLEL
  std::string Edit();                 // EDITLIST
  std::string Add(double centreHz);   // SADD
  std::string SegmentDone();          // SDON
  std::string Done();                 // EDITDONE
  // CENT, SPAN and POIN set the open segment (only while one is open); a segment's POIN of 1 to
  // MostSegmentPoints().
  bool SegmentOpen() const { return open_; }
  int MostSegmentPoints() const { return limits_.mostSegmentPoints; }
  void Centre(double hz) { segments_.back().centreHz = hz; }
  void Span(double hz) { segments_.back().spanHz = hz; }
  void Points(int n) { segments_.back().points = n; }
  bool Editing() const { return editing_; }
  // A preset: the editor closes, the list stays.
  void CloseEditor() { editing_ = open_ = false; }

  // The frequencies (GHz) the list mode sweeps, in the order it sweeps them; empty for no list.
  // (The 8510's list of one frequency: twice.)
  std::vector<double> Frequencies() const;
  // Why LISFREQ cannot sweep the list now ("" when it can): the editor is open, or there is no list.
  std::string WhyNoListMode() const;
  // The operator keys a list in on the front panel: one segment of one point a frequency (GHz).
  void KeyIn(const std::vector<double>& gigahertz);
  const std::vector<Segment>& Segments() const { return segments_; }

 private:
  std::vector<double> PointsOf(const std::vector<Segment>& segments) const;

  Limits limits_;
  std::vector<Segment> segments_;
  bool editing_ = false;
  bool open_ = false;  // the last segment is being set (SADD to SDON)
};

}  // namespace corvane::sim

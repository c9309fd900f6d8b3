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

  // `ascending`: the list is swept in increasing frequency whatever order its segments were
  // entered in, a frequency that two segments give once (the 8510); otherwise segment after
  // segment as entered (the 8530). `mostPoints`: the points the list may hold.
  HpFrequencyList(bool ascending, std::size_t mostPoints) : ascending_(ascending), mostPoints_(mostPoints) {}
  HpFrequencyList() = default;

  // The editor's keys. Each answers why the analyzer refuses it, "" when it takes it.
  std::string Clear();                // CLEL
  std::string Edit();                 // EDITLIST
  std::string Add(double centreHz);   // SADD
  std::string SegmentDone();          // SDON
  std::string Done();                 // EDITDONE
  // CENT, SPAN and POIN set the open segment (only while one is open).
  bool SegmentOpen() const { return open_; }
  void Centre(double hz) { segments_.back().centreHz = hz; }
  void Span(double hz) { segments_.back().spanHz = hz; }
  void Points(int n) { segments_.back().points = n; }
  bool Editing() const { return editing_; }
  // A preset: the editor closes, the list stays.
  void CloseEditor() { editing_ = open_ = false; }

  // The frequencies (GHz) the list mode sweeps, in the order it sweeps them; empty for no list.
  std::vector<double> Frequencies() const;
  // Why LISFREQ cannot sweep the list now ("" when it can): the editor is open, or there is no list.
  std::string WhyNoListMode() const;
  // The operator keys a list in on the front panel: one segment of one point a frequency (GHz).
  void KeyIn(const std::vector<double>& gigahertz);
  const std::vector<Segment>& Segments() const { return segments_; }

 private:
  std::vector<double> PointsOf(const std::vector<Segment>& segments) const;

  bool ascending_ = false;
  std::size_t mostPoints_ = 0;
  std::vector<Segment> segments_;
  bool editing_ = false;
  bool open_ = false;  // the last segment is being set (SADD to SDON)
};

}  // namespace corvane::sim

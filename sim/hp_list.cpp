/*
 * Keeps the analyzer's frequency list as segments plus two flags, the editor open and a segment
 * open, and checks each editor key against them, answering a refusal or "" after the change.
 * PointsOf turns the segments into the points swept, and both the EDITDONE bound and Frequencies
 * count those points.
 */
#include "sim/hp_list.h"

#include <algorithm>
#include <cmath>

namespace corvane::sim {

// Leaves editing_ as it is, so CLEL inside the editor empties the list and editing goes on.
std::string HpFrequencyList::Clear() {
  segments_.clear();
  open_ = false;
  return "";
}

std::string HpFrequencyList::Edit() {
  editing_ = true;
  open_ = false;
  return "";
}

HpFrequencyList::Limits HpFrequencyList::Hp8510() {
  Limits l;
  l.ascending = true;
  l.mostSegments = 30;
  l.mostSegmentPoints = 792;
  l.mostPoints = 792;
  l.onePointTwice = true;
  return l;
}

std::string HpFrequencyList::Add(double centreHz) {
  if (!editing_) return "adds a segment in the list editor, and EDITLIST has not opened it";
  if (segments_.size() >= limits_.mostSegments)
    return "adds a segment to a list of " + std::to_string(segments_.size()) + "; the list holds at most " +
           std::to_string(limits_.mostSegments) + " segments";
  // The new segment is one point at centreHz with no span; Centre, Span and Points then change
  // this back segment while it is open.
  segments_.push_back(Segment{centreHz, 0, 1});
  open_ = true;
  return "";
}

std::string HpFrequencyList::SegmentDone() {
  if (!open_) return "closes the segment SADD opened, and none is open";
  open_ = false;
  return "";
}

std::string HpFrequencyList::Done() {
  if (!editing_) return "closes the list editor, and EDITLIST has not opened it";
  // Counts after merging, so on the 8510 a frequency that two segments share counts once toward
  // mostPoints.
  const std::size_t n = PointsOf(segments_).size();
  if (n > limits_.mostPoints)
    return "finds a list of " + std::to_string(n) + " points; the list holds at most " +
           std::to_string(limits_.mostPoints);
  editing_ = open_ = false;
  return "";
}

std::vector<double> HpFrequencyList::PointsOf(const std::vector<Segment>& segments) const {
  std::vector<double> hz;
  for (const Segment& s : segments)
    for (int i = 0; i < s.points; ++i)
      hz.push_back(s.points == 1 ? s.centreHz : s.centreHz - s.spanHz / 2 + s.spanHz * i / (s.points - 1));
  if (limits_.ascending) {
    // In increasing frequency; a frequency two segments give (to the hertz) once.
    std::sort(hz.begin(), hz.end());
    hz.erase(std::unique(hz.begin(), hz.end(), [](double a, double b) { return std::llround(a) == std::llround(b); }),
             hz.end());
  }
  return hz;
}

std::vector<double> HpFrequencyList::Frequencies() const {
  std::vector<double> ghz = PointsOf(segments_);
  for (double& f : ghz) f /= 1e9;
  // Runs after the merge, so two segments at one frequency are also swept twice.
  if (limits_.onePointTwice && ghz.size() == 1) ghz.push_back(ghz.front());
  return ghz;
}

std::string HpFrequencyList::WhyNoListMode() const {
  if (editing_) return "finds the list editor open (EDITDONE closes it)";
  if (segments_.empty()) return "finds no list to sweep";
  return "";
}

void HpFrequencyList::KeyIn(const std::vector<double>& gigahertz) {
  segments_.clear();
  for (double f : gigahertz) segments_.push_back(Segment{f * 1e9, 0, 1});
  editing_ = open_ = false;
}

}  // namespace corvane::sim

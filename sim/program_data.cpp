/*
 * Reads instrument command arguments without any shared state. Each reader trims blanks, tabs and
 * line ends first, then either measures how far a decimal number runs (NumberLength) and converts
 * exactly that span with from_chars (Convert), or compares upper-cased text with fixed forms.
 * NumberWithUnit builds on the measuring and converting step, FrequencyHz on NumberWithUnit, and
 * Boolean on Choice. Arguments splits a list at commas but not at commas inside quotes, keeping
 * each piece's quotes for QuotedString to strip.
 */
#include "sim/program_data.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace corvane::sim {
namespace {

bool Digit(char c) { return c >= '0' && c <= '9'; }
bool Letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Length of the decimal number at the start of the text, 0 when there is none.
std::size_t NumberLength(std::string_view s) {
  // Digits count on both sides of the point, so ".5" and "5." are numbers but "." or "+" alone
  // gives 0; for "12.5GHz" the length is 4.
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && Digit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && Digit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    std::size_t exponent = j;
    while (j < s.size() && Digit(s[j])) ++j;
    // An exponent is taken only when at least one digit follows it, so "1E" measures 1 and leaves
    // "E" behind, which NumberWithUnit then reads as a unit.
    if (j > exponent) i = j;
  }
  return i;
}

std::optional<double> Convert(std::string_view s) {
  // from_chars takes no leading "+".
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Refuses text that from_chars cannot convert completely, values out of double range, and inf or
  // nan, which NumberLength would not have passed anyway.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string UpperTrimmed(std::string_view text) {
  std::string s(Trimmed(text));
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::optional<double> DecimalNumber(std::string_view text) {
  text = Trimmed(text);
  // The number must cover all of the trimmed text, so "12 Hz" is refused here but accepted by
  // NumberWithUnit.
  if (text.empty() || NumberLength(text) != text.size()) return std::nullopt;
  return Convert(text);
}

std::optional<NumberAndUnit> NumberWithUnit(std::string_view text) {
  text = Trimmed(text);
  const std::size_t n = NumberLength(text);
  if (n == 0) return std::nullopt;
  auto v = Convert(text.substr(0, n));
  if (!v) return std::nullopt;
  // Blanks between the number and the unit are dropped, but a blank inside the unit ("12 G Hz") is
  // not a letter and refuses the whole text.
  std::string_view unit = Trimmed(text.substr(n));
  for (char c : unit)
    if (!Letter(c)) return std::nullopt;
  return NumberAndUnit{*v, UpperTrimmed(unit)};
}

std::optional<double> FrequencyHz(std::string_view text) {
  auto n = NumberWithUnit(text);
  if (!n) return std::nullopt;
  // For "12.5GHz" the unit reads GHZ and the result is 12.5e9.
  if (n->unit.empty() || n->unit == "HZ") return n->value;
  if (n->unit == "KHZ") return n->value * 1e3;
  if (n->unit == "MHZ") return n->value * 1e6;
  if (n->unit == "GHZ") return n->value * 1e9;
  return std::nullopt;
}

std::optional<long> WholeNumber(std::string_view text, long min, long max) {
  text = Trimmed(text);
  // from_chars for integers takes only a leading "-", so a "+" is dropped first; a point or
  // exponent stops the parse early and fails the check that all text was used.
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  long v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < min || v > max) return std::nullopt;
  return v;
}

std::optional<std::string> Choice(std::string_view text, const std::vector<std::pair<const char*, const char*>>& forms) {
  const std::string t = UpperTrimmed(text);
  for (const auto& [shortForm, longForm] : forms)
    if (t == shortForm || t == longForm) return std::string(shortForm);
  return std::nullopt;
}

std::optional<bool> Boolean(std::string_view text) {
  auto c = Choice(text, {{"ON", "ON"}, {"OFF", "OFF"}, {"1", "1"}, {"0", "0"}});
  if (!c) return std::nullopt;
  return *c == "ON" || *c == "1";
}

std::optional<std::string> QuotedString(std::string_view text) {
  text = Trimmed(text);
  if (text.size() < 2 || (text.front() != '\'' && text.front() != '"') || text.back() != text.front())
    return std::nullopt;
  std::string_view inside = text.substr(1, text.size() - 2);
  // A quote of the same kind inside the string is refused, so a doubled quote ('it''s') is not
  // read as an escape.
  if (inside.find(text.front()) != std::string_view::npos) return std::nullopt;
  return std::string(inside);
}

std::vector<std::string> Arguments(std::string_view text) {
  std::vector<std::string> out;
  std::string current;
  char quote = 0;
  for (char c : text) {
    // Quote characters stay in the argument; empty text gives one empty argument, and "a," gives
    // "a" and an empty one.
    if (quote == 0 && (c == '\'' || c == '"')) quote = c;
    else if (quote != 0 && c == quote) quote = 0;
    if (c == ',' && quote == 0) {
      out.emplace_back(Trimmed(current));
      current.clear();
    } else {
      current += c;
    }
  }
  out.emplace_back(Trimmed(current));
  return out;
}

}  // namespace corvane::sim

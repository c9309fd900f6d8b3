#pragma once
// The arguments of instrument commands as the simulated instruments read them: decimal numbers
// in the IEEE 488.2 form (sign, digits with at most one point, an exponent), numbers followed by
// a unit, frequencies in Hz unless a unit says otherwise, character data in its short or long
// form, quoted strings and lists separated by commas. Each reader takes the whole text or nothing,
// as an instrument's parser does: what is left over makes the command an error.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::sim {

// The text as a decimal number, all of it ("12", "-10", ".0003", "1.5E9"); nothing else.
std::optional<double> DecimalNumber(std::string_view text);

// A number followed by a unit of letters, blanks between them allowed ("12.5GHz", "800 Hz",
// "-10"): the number and the unit in upper case (empty when there is none).
struct NumberAndUnit {
  double value = 0;
  std::string unit;
};
std::optional<NumberAndUnit> NumberWithUnit(std::string_view text);

// A frequency in Hz: a number with the unit GHZ, MHZ, KHZ or HZ (any case), or a bare number,
// which is Hz. Nothing for another unit ("12GZ").
std::optional<double> FrequencyHz(std::string_view text);

// A whole number, written without a point or exponent, within [min, max].
std::optional<long> WholeNumber(std::string_view text, long min, long max);

// Character data: the text (any case) is one of the forms given, each written as its short and
// long form ("EXT", "EXTERNAL"); the short form of the one it is, or nothing.
std::optional<std::string> Choice(std::string_view text, const std::vector<std::pair<const char*, const char*>>& forms);

// ON, OFF, 1 or 0.
std::optional<bool> Boolean(std::string_view text);

// A string between single or double quotes, without them.
std::optional<std::string> QuotedString(std::string_view text);

// Arguments separated by commas outside quotes, each without the blanks around it.
std::vector<std::string> Arguments(std::string_view text);

// The text in upper case and without the blanks, tabs and line ends around it.
std::string UpperTrimmed(std::string_view text);

}  // namespace corvane::sim

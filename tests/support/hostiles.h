#pragma once
// What a damaged disc, a careless hand editor or a paste puts where a configuration value belongs:
// numbers no reader takes whole (beyond a double, an exponent, a decimal comma, a command after
// the number, a second point, two words, "NaN", "inf", hexadecimal), the one odd word that is a
// number ("-0"), nothing, blanks, a word longer than any field, a control character, a path that
// climbs, a device name.
#include <string>
#include <vector>

namespace corvane::test {

inline const std::vector<std::string>& ValoresHostiles() {
  static const std::vector<std::string> v = {
      "1e400", "-1e400", "9,5", "1e1", "1;PRES", "1;BOGUS", "3.0.0", "1 2", "NaN", "inf", "0x10", "-0", "", "   ",
      std::string(300, '7'), std::string("1\x01"), "..\\X", "CON"};
  return v;
}

}  // namespace corvane::test

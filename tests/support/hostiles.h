#pragma once
// What a damaged disc, a careless hand editor, a paste or another program puts where a value of a
// file belongs, one table for every file kind's table of verdicts: numbers no reader takes whole
// (beyond a double, below its least, an exponent, a decimal comma, a command after the number, a
// second point, two words, "NaN", "inf", hexadecimal, a sign alone, a point alone), the odd words
// that are numbers ("-0", "+5", "3.0", "9", a code no table holds), whole numbers beyond 16 and 32
// bits and beyond any whole field (40 digits), a letter where a code belongs ("Q"), nothing,
// blanks, 300 characters, a control character, a path that climbs, device names, a quote, the
// characters no file name takes, a drive alone, a character beyond ASCII and a 280-character path.
#include <string>
#include <vector>

namespace corvane::test {

inline const std::vector<std::string>& ValoresHostiles() {
  static const std::vector<std::string> v = {
      "1e400", "-1e400", "1e-400", "9,5", "1e1", "1;PRES", "1;BOGUS", "3.0.0", "1 2", "NaN", "inf", "0x10", "-", ".",
      "-0", "+5", "3.0", "9", "Q", "32768", "2147483648", std::string(40, '4'), "", "   ", std::string(300, '9'),
      "1\x01", "..\\X", "CON", "NUL.PRB", "\"", "A\"B", "*?<>|", "C:", "\xBD",
      "C:\\" + std::string(276, 'A') + ".PRB"};
  return v;
}

}  // namespace corvane::test

/*
 * Reads numbers from text, writes them back as text, and offers 1-based string helpers. Val reads
 * the longest number at the start of any text and raises Overflow only for a too-large value,
 * while the Parse functions take a whole word or nothing and never raise. Format, FormatSingle,
 * FormatGeneral, FormatDecimal and FormatNumber turn doubles into text; Str and PrintNumber build
 * on FormatGeneral, and Format on Decimal15. LeeNumero pairs a value from ParseDecimal with its
 * text, and NumeroFormateado writes a value and reads it back through it.
 */
#include "platform/text/vbtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/error/vberror.h"

namespace corvane::text {

namespace {

// Power of ten of the leading digit of a digit string with an optional "." and "e" exponent:
// 2 for "123.4", -3 for "0.00123", 401 for "1e400". Only its sign matters to the caller, so a
// huge exponent is held at a bound instead of overflowing.
long DecimalOrder(std::string_view number) {
  std::size_t e = number.find('e');
  std::string_view mantissa = number.substr(0, e);
  long exponent = 0;
  if (e != std::string_view::npos) {
    std::size_t j = e + 1;
    bool minus = j < number.size() && number[j] == '-';
    if (j < number.size() && (number[j] == '+' || number[j] == '-')) ++j;
    // Exponent digits build up capped at 1000000, so "1e99999999999" keeps its sign without
    // overflowing long; "e400" gives 400.
    for (; j < number.size(); ++j) exponent = std::min(exponent * 10 + (number[j] - '0'), 1000000L);
    if (minus) exponent = -exponent;
  }
  std::size_t point = mantissa.find('.');
  if (point == std::string_view::npos) point = mantissa.size();
  std::size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) return -1000000L;  // zero: never out of range upwards
  long lead = first < point ? static_cast<long>(point - first) - 1 : -static_cast<long>(first - point);
  return lead + exponent;
}

}  // namespace

// Blanks, TABs and line feeds are dropped anywhere before reading, so "  -1 2.5x" reads -12.5;
// text with no digits gives 0.
double Val(std::string_view s) {
  std::string clean;
  clean.reserve(s.size());
  for (char c : s)
    if (c != ' ' && c != '\t' && c != '\n') clean += c;
  std::size_t i = 0;
  bool negative = false;
  if (i < clean.size() && (clean[i] == '+' || clean[i] == '-')) negative = clean[i++] == '-';
  std::string number;
  bool digits = false;
  while (i < clean.size() && std::isdigit(static_cast<unsigned char>(clean[i]))) {
    number += clean[i++];
    digits = true;
  }
  if (i < clean.size() && clean[i] == '.') {
    number += clean[i++];
    while (i < clean.size() && std::isdigit(static_cast<unsigned char>(clean[i]))) {
      number += clean[i++];
      digits = true;
    }
  }
  if (!digits) return 0.0;
  // The exponent letters alone: a NUL byte of a damaged file ends the number like any other byte.
  if (i < clean.size() && std::string_view("EeDd").find(clean[i]) != std::string_view::npos) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < clean.size() && (clean[j] == '+' || clean[j] == '-')) exponent += clean[j++];
    bool expDigits = false;
    while (j < clean.size() && std::isdigit(static_cast<unsigned char>(clean[j]))) {
      exponent += clean[j++];
      expDigits = true;
    }
    // An exponent letter with no digits after it is left out, so "3E+" reads 3, while "1D3" reads
    // 1000.
    if (expDigits) number += exponent;
  }
  if (number.front() == '.') number.insert(number.begin(), '0');
  double value = 0.0;
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  (void)end;
  if (ec == std::errc::result_out_of_range) {
    // from_chars leaves the value as it was on this error, so the number's own decimal order
    // tells the two cases apart: underflow reads as 0, overflow is the runtime's Overflow.
    if (DecimalOrder(number) < 0) return 0.0;
    throw VbError(kErrOverflow, "Overflow");
  }
  return negative ? -value : value;
}

// Takes only unsigned digits with at most one point, no longer than kFrequencyTextMax; "." has no
// digits and is refused.
std::optional<double> ParseFrequency(std::string_view word) {
  if (word.empty() || word.size() > kFrequencyTextMax) return std::nullopt;
  bool digits = false, point = false;
  for (char c : word) {
    if (c >= '0' && c <= '9') digits = true;
    else if (c == '.' && !point) point = true;
    else return std::nullopt;
  }
  if (!digits) return std::nullopt;
  // At most 11 characters of digits: always within a double, never an Overflow.
  const double v = Val(word);
  // Zero, as "0" or "0.00", is refused along with anything not above zero.
  if (!(v > 0)) return std::nullopt;
  return v;
}

// One leading '-' is allowed, then digits with at most one point, with no '+' or exponent; the
// length limit counts the minus.
std::optional<double> ParseDecimal(std::string_view word) {
  if (word.empty() || word.size() > kNumberTextMax) return std::nullopt;
  std::string_view cuerpo = word[0] == '-' ? word.substr(1) : word;
  bool digits = false, point = false;
  for (char c : cuerpo) {
    if (c >= '0' && c <= '9') digits = true;
    else if (c == '.' && !point) point = true;
    else return std::nullopt;
  }
  if (!digits) return std::nullopt;
  // At most 24 characters of digits: always within a double. from_chars reads the digits exactly
  // as written (no locale, no exponent left to read).
  double v = 0;
  const auto [fin, ec] = std::from_chars(cuerpo.data(), cuerpo.data() + cuerpo.size(), v, std::chars_format::fixed);
  if (ec != std::errc() || fin != cuerpo.data() + cuerpo.size() || !std::isfinite(v)) return std::nullopt;
  // Negating zero would give -0, so "-0.0" is read as plain 0.
  if (word[0] == '-' && v != 0) v = -v;
  return v;
}

// Eleven characters leave room for a sign and ten digits; the range is checked after negation, so
// "-2147483648" is taken and "2147483648" refused.
std::optional<long> ParseWhole(std::string_view word) {
  if (word.empty() || word.size() > 11) return std::nullopt;
  std::string_view cuerpo = word[0] == '-' ? word.substr(1) : word;
  if (cuerpo.empty() || cuerpo.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  long long v = 0;
  const auto [fin, ec] = std::from_chars(cuerpo.data(), cuerpo.data() + cuerpo.size(), v);
  if (ec != std::errc() || fin != cuerpo.data() + cuerpo.size()) return std::nullopt;
  if (word[0] == '-') v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return static_cast<long>(v);
}

// Gives the double that the float's printed text stands for: 0.1f is held as 0.100000001490116...,
// FormatSingle writes "0.1", and 0.1 is returned. Infinities and NaN pass through.
double SingleValue(float v) {
  if (!std::isfinite(v)) return v;
  const std::string texto = FormatSingle(v);
  double valor = 0;
  std::from_chars(texto.data(), texto.data() + texto.size(), valor, std::chars_format::general);
  return valor;
}

// Unlike ParseDecimal it takes a '+' and an exponent of one to three digits, as in "1.5e+10"; "1e"
// is refused, and "1e999" too, because from_chars reports it out of range.
std::optional<double> ParseReplyNumber(std::string_view word) {
  if (word.empty() || word.size() > kReplyNumberTextMax) return std::nullopt;
  std::size_t i = 0;
  const bool negativo = word[0] == '-';
  if (word[0] == '+' || word[0] == '-') ++i;
  const std::size_t inicio = i;
  bool digitos = false, punto = false;
  for (; i < word.size(); ++i) {
    const char c = word[i];
    if (c >= '0' && c <= '9') digitos = true;
    else if (c == '.' && !punto) punto = true;
    else break;
  }
  if (!digitos) return std::nullopt;
  if (i < word.size()) {
    if (word[i] != 'E' && word[i] != 'e') return std::nullopt;
    std::size_t j = i + 1;
    if (j < word.size() && (word[j] == '+' || word[j] == '-')) ++j;
    const std::size_t cifras = word.size() - j;
    if (cifras < 1 || cifras > 3 || word.substr(j).find_first_not_of("0123456789") != std::string_view::npos)
      return std::nullopt;
  }
  // Only digits, one point and a well-formed exponent are left: from_chars reads them exactly, and
  // whatever it reads must be the whole word.
  double v = 0;
  // from_chars takes no leading '+', so the sign is skipped here and applied afterwards.
  const std::string_view cuerpo = word.substr(inicio);
  const auto [fin, ec] = std::from_chars(cuerpo.data(), cuerpo.data() + cuerpo.size(), v, std::chars_format::general);
  if (ec != std::errc() || fin != cuerpo.data() + cuerpo.size() || !std::isfinite(v)) return std::nullopt;
  if (negativo && v != 0) v = -v;
  return v;
}

std::optional<long> ParseReplyWhole(std::string_view word) {
  const std::optional<double> v = ParseReplyNumber(word);
  // Integral values only: "2.0" and "1e3" give 2 and 1000, "2.5" gives nothing.
  if (!v || *v != std::floor(*v) || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
  return static_cast<long>(*v);
}

// Zero, infinities and NaN all give "0".
std::string FormatDecimal(double v) {
  if (v == 0 || !std::isfinite(v)) return "0";
  // The smallest subnormal written in fixed notation takes over 320 characters, which still fits.
  char buf[400];
  // Shortest round trip in fixed notation: what was typed as "0.3" is written "0.3".
  const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return std::string(buf, res.ptr);
}

std::optional<double> ValInRange(std::string_view s) {
  try {
    return Val(s);
  } catch (const VbError&) {
    return std::nullopt;
  }
}

// Val reads any text, giving 0 where there are no digits, so only overlong text or an overflowing
// value is refused.
bool NumeroLegible(std::string_view s) { return s.size() <= kNumberTextMax && ValInRange(s).has_value(); }

namespace {

// Digits of |v| to 15 significant digits: digits and the count of digits before the point.
void Decimal15(double v, std::string& digits, int& pointPos) {
  // Fourteen decimals of scientific notation are 15 significant digits: 123.456 gives
  // "1.23456000000000e+02", so digits "123456000000000" and pointPos 3.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, std::abs(v), std::chars_format::scientific, 14);
  std::string s(buf, res.ptr);
  std::size_t e = s.find('e');
  digits = s.substr(0, 1) + s.substr(2, e - 2);
  pointPos = std::stoi(s.substr(e + 1)) + 1;
}

}  // namespace

// Each '0' before the pattern's point is a minimum integer digit; each character after it is one
// decimal, and the last '0' among them sets how many trailing zeros survive. For 2.5, "0.00" gives
// "2.50" and "#.##" gives "2.5".
std::string Format(double v, std::string_view pattern) {
  std::size_t dot = pattern.find('.');
  std::string_view intPat = pattern.substr(0, dot);
  std::string_view decPat = dot == std::string_view::npos ? std::string_view{} : pattern.substr(dot + 1);
  int minInt = 0;
  for (char c : intPat)
    if (c == '0') ++minInt;
  int decimals = static_cast<int>(decPat.size());
  int requiredDecimals = 0;
  for (int k = 0; k < decimals; ++k)
    if (decPat[static_cast<std::size_t>(k)] == '0') requiredDecimals = k + 1;

  std::string digits;
  int pointPos = 0;
  if (v == 0.0 || !std::isfinite(v)) {
    digits = "0";
    pointPos = 1;
  } else {
    Decimal15(v, digits, pointPos);
  }
  // Round half away from zero to the pattern's decimals.
  int keep = pointPos + decimals;
  // The first digit lies at least two places past the last kept decimal, so the value rounds to
  // zero: 0.006 with "0.0" gives "0.0".
  if (keep < 0) {
    digits = "0";
    pointPos = 1;
  } else if (keep < static_cast<int>(digits.size())) {
    // keep 0 still rounds: 0.6 with "#" loses every digit, and the carry below then makes it 1.
    bool up = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (up) {
      int k = keep - 1;
      while (k >= 0 && digits[static_cast<std::size_t>(k)] == '9') digits[static_cast<std::size_t>(k--)] = '0';
      if (k >= 0) {
        ++digits[static_cast<std::size_t>(k)];
      } else {
        // All kept digits were nines: 9.96 with "0.0" turns "99" into "00", gets a leading 1 and
        // pointPos 2, and prints "10.0".
        digits.insert(digits.begin(), '1');
        ++pointPos;
      }
    }
  }
  // Split into integer and fraction digits.
  std::string intDigits, fracDigits;
  // Positions past the 15 digits are zeros (1e20 has pointPos 21); a negative pointPos gives no
  // integer digits.
  for (int k = 0; k < pointPos; ++k)
    intDigits += k < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(k)] : '0';
  for (int k = 0; k < decimals; ++k) {
    int idx = pointPos + k;
    fracDigits += (idx >= 0 && idx < static_cast<int>(digits.size())) ? digits[static_cast<std::size_t>(idx)] : '0';
  }
  std::size_t firstNonZero = intDigits.find_first_not_of('0');
  // Leading zeros go and come back only up to minInt, so "#.#" writes 0.25 as ".3" and "#" writes
  // 0 as an empty string.
  intDigits = firstNonZero == std::string::npos ? "" : intDigits.substr(firstNonZero);
  while (static_cast<int>(intDigits.size()) < minInt) intDigits.insert(intDigits.begin(), '0');
  while (static_cast<int>(fracDigits.size()) > requiredDecimals && fracDigits.back() == '0') fracDigits.pop_back();

  // A negative value that shows only zeros gets no minus: -0.04 with "0.0" gives "0.0".
  bool zero = intDigits.find_first_not_of('0') == std::string::npos &&
              fracDigits.find_first_not_of('0') == std::string::npos;
  std::string out = (v < 0 && !zero) ? "-" : "";
  out += intDigits;
  // The point follows the pattern even with no fraction digits left: 3 with "0.#" gives "3.".
  if (dot != std::string_view::npos)
    out += "." + fracDigits;
  return out;
}

std::string FormatSingle(float v) {
  char buf[40];
  // Seven significant digits, in exponent form outside the fixed range: 1e20f gives "1E+20" and
  // 0.1f gives "0.1".
  std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(v));
  std::string s = buf;
  if (s.find('E') == std::string::npos && s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  // Negative zero prints as "-0" and is written "0".
  return s == "-0" ? "0" : s;
}

std::string FormatGeneral(double v) {
  if (v == 0.0) return "0";
  char buf[64];
  // Fifteen significant digits, in fixed or exponent form as printf's %g would choose. The
  // exponent letter is made upper case and a zero before the point is dropped: 0.5 gives ".5",
  // -0.25 gives "-.25".
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
  std::string s(buf, res.ptr);
  std::size_t e = s.find('e');
  if (e != std::string::npos) s[e] = 'E';
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  return s;
}

std::string FormatNumber(double v, NumberForm form) {
  // Exact is the shortest text that reads back as the same double, such as "0.1" or "1e+20".
  if (form == NumberForm::Exact) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
  }
  if (form == NumberForm::Plain) {
    if (v == 0) return "0";
    char buf[40];
    // Plain first rounds to 15 significant digits, so 0.1 + 0.2 writes "0.3", then writes fixed
    // notation, so 1e20 gives all 21 digits.
    std::snprintf(buf, sizeof buf, "%.15G", v);
    return FormatDecimal(std::strtod(buf, nullptr));
  }
  // The general form puts back the zero FormatGeneral drops: 0.5 gives "0.5".
  std::string s = FormatGeneral(v);
  if (s.rfind(".", 0) == 0) s.insert(0, "0");
  else if (s.rfind("-.", 0) == 0) s.insert(1, "0");
  return s;
}

// A space takes the place of a plus sign: 5 gives " 5" and -5 gives "-5"; PrintNumber adds one
// space after.
std::string Str(double v) { return (v < 0 ? "" : " ") + FormatGeneral(v); }

std::string PrintNumber(double v) { return Str(v) + " "; }

std::int16_t CInt(double v) {
  // nearbyint rounds under the current rounding mode, half to even by default (2.5 gives 2, 3.5
  // gives 4); the negated range test also turns NaN into Overflow.
  double r = std::nearbyint(v);
  if (!(r >= -32768.0 && r <= 32767.0)) throw VbError(kErrOverflow, "Overflow");
  return static_cast<std::int16_t>(r);
}

std::int32_t CLng(double v) {
  double r = std::nearbyint(v);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw VbError(kErrOverflow, "Overflow");
  return static_cast<std::int32_t>(r);
}

PrintLine& PrintLine::Text(std::string_view s) {
  line_ += s;
  return *this;
}

PrintLine& PrintLine::Number(double v) { return Text(PrintNumber(v)); }

PrintLine& PrintLine::Zone() {
  // Always moves to the next multiple of 14 columns, even when already on one: an empty line goes
  // to 14, a 14-character line to 28.
  line_.resize(14 * (line_.size() / 14 + 1), ' ');
  return *this;
}

std::string Zoned(std::initializer_list<std::string_view> fields) {
  PrintLine line;
  bool first = true;
  for (std::string_view f : fields) {
    // Fields start at columns 0, 14, 28 and so on; a field of 14 or more characters pushes the
    // next one a zone further.
    if (!first) line.Zone();
    line.Text(f);
    first = false;
  }
  return line.str();
}

std::string LTrim(std::string_view s) {
  std::size_t b = s.find_first_not_of(' ');
  return b == std::string_view::npos ? "" : std::string(s.substr(b));
}

std::string RTrim(std::string_view s) {
  std::size_t e = s.find_last_not_of(' ');
  return e == std::string_view::npos ? "" : std::string(s.substr(0, e + 1));
}

std::string Trim(std::string_view s) { return LTrim(RTrim(s)); }

std::string Left(std::string_view s, std::size_t n) { return std::string(s.substr(0, n)); }

std::string Right(std::string_view s, std::size_t n) {
  return n >= s.size() ? std::string(s) : std::string(s.substr(s.size() - n));
}

// start counts from 1; 0 or a start past the end gives "", and a length past the end is cut:
// Mid("abc", 2, 5) is "bc".
std::string Mid(std::string_view s, std::size_t start, std::size_t length) {
  if (start == 0 || start > s.size()) return "";
  return std::string(s.substr(start - 1, length));
}

std::size_t InStr(std::size_t start, std::string_view s, std::string_view what) {
  // Returns a 1-based position or 0; start may be one past the end, where an empty what is found:
  // InStr(4, "abc", "") is 4.
  if (start == 0 || start > s.size() + 1) return 0;
  std::size_t p = s.find(what, start - 1);
  return p == std::string_view::npos ? 0 : p + 1;
}

std::string Replace(std::string_view s, std::string_view what, std::string_view with) {
  // An empty what would be found again at the same position each time, and the loop would never
  // advance.
  if (what.empty()) return std::string(s);
  std::string out;
  std::size_t pos = 0;
  // Matches are taken left to right without overlap: in "aaa", replacing "aa" with "b" gives "ba".
  for (std::size_t hit; (hit = s.find(what, pos)) != std::string_view::npos; pos = hit + what.size()) {
    out += s.substr(pos, hit - pos);
    out += with;
  }
  out += s.substr(pos);
  return out;
}

std::string_view NextLine(std::string_view content, std::size_t& pos) {
  // A pos beyond the end is held at the end; a last line with no line end is returned whole.
  const std::size_t start = std::min(pos, content.size());
  std::size_t end = content.find_first_of("\r\n", start);
  if (end == std::string_view::npos) end = content.size();
  pos = end + LineEndSize(content.substr(end));
  return content.substr(start, end - start);
}

std::vector<std::string> SplitLines(std::string_view content) {
  std::vector<std::string> lines;
  // Empty content gives no lines; the loop ends as soon as pos reaches the size.
  for (std::size_t pos = 0; pos < content.size();) lines.emplace_back(NextLine(content, pos));
  return lines;
}

std::string QuoteForBox(std::string_view s, std::size_t limit) {
  std::string out;
  // Control characters become '?', and text past limit is cut with "..." after it.
  for (char c : s.substr(0, std::min(s.size(), limit))) out += IsControlChar(c) ? '?' : c;
  if (s.size() > limit) out += "...";
  return out;
}

std::string ListForBox(const std::vector<std::string>& entries, std::size_t& room, std::string_view indent) {
  std::string list;
  std::size_t shown = 0;
  for (const std::string& entry : entries) {
    // Each entry costs its line break, indent and text. The first entry that does not fit ends the
    // list, even if later ones are shorter, and the rest are counted in one "... and N more" line.
    const std::size_t size = kCrLf.size() + indent.size() + entry.size();
    if (size > room) break;
    list.append(kCrLf).append(indent).append(entry);
    room -= size;
    ++shown;
  }
  if (shown < entries.size())
    list.append(kCrLf).append(indent).append("... and " + std::to_string(entries.size() - shown) + " more");
  return list;
}

// The text is kept as written next to its value, so "0.30" keeps its two decimals.
std::optional<Numero> LeeNumero(std::string_view texto) {
  const std::optional<double> v = ParseDecimal(texto);
  if (!v) return std::nullopt;
  return Numero{*v, std::string(texto)};
}

Numero NumeroDe(std::string_view texto) { return LeeNumero(texto).value_or(Numero{}); }

// Format writes 0 with pattern "#" as an empty string, which reads back as a default Numero.
Numero NumeroFormateado(double valor, std::string_view formato) {
  // The value of the text written, so that the text reads back as the value it stands for.
  return NumeroDe(formato.empty() ? FormatDecimal(valor) : Format(valor, formato));
}

}  // namespace corvane::text

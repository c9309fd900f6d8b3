#include "tools/common/formato.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "tools/common/error_io.h"

namespace corvane::tools {
namespace {

std::string Stars(int w) { return std::string(static_cast<std::size_t>(w > 0 ? w : 0), '*'); }

std::string RightIn(const std::string& s, int w) {
  if (static_cast<int>(s.size()) > w) return Stars(w);
  return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

// Infinity and NaN as gfortran writes them in a field of w columns.
std::string NonFinite(double v, int w) {
  if (std::isnan(v)) return w < 3 ? Stars(w) : RightIn("NaN", w);
  if (v > 0) {
    if (w < 3) return Stars(w);
    return RightIn(w >= 8 ? "Infinity" : "Inf", w);
  }
  if (w < 4) return Stars(w);
  return RightIn(w >= 9 ? "-Infinity" : "-Inf", w);
}

// Decimal digits of |v| rounded to n significant digits, and the exponent e with
// |v| ~ 0.d1d2...dn x 10^e. Zero gives n zeros and e = 0.
struct Digits {
  std::string digits;
  int exponent = 0;
};

Digits Significant(double v, int n) {
  Digits out;
  double a = std::fabs(v);
  if (a == 0) {
    out.digits.assign(static_cast<std::size_t>(n), '0');
    return out;
  }
  char buf[800];
  auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, n - 1);
  std::string s(buf, res.ptr);
  std::size_t epos = s.find('e');
  for (std::size_t i = 0; i < epos; ++i)
    if (s[i] != '.') out.digits += s[i];
  out.exponent = std::atoi(s.c_str() + epos + 1) + 1;
  return out;
}

// Fixed notation of v with d decimals, or asterisks when it does not fit in w (the leading zero
// of a value below 1 goes first).
std::string Fixed(double v, int w, int d) {
  char buf[800];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, d);
  std::string s(buf, res.ptr);
  if (d == 0) s += '.';
  if (static_cast<int>(s.size()) > w) {
    bool negative = s[0] == '-';
    std::size_t zero = negative ? 1 : 0;
    if (s.size() > zero + 1 && s[zero] == '0' && s[zero + 1] == '.') s.erase(zero, 1);
  }
  return RightIn(s, w);
}

std::string Exponential(double v, int w, int d) {
  Digits dg = Significant(v, d);
  int e = dg.exponent;
  std::string exp;
  int ae = std::abs(e);
  std::string sign = e < 0 ? "-" : "+";
  if (ae <= 99) {
    exp = "E" + sign + (ae < 10 ? "0" : "") + std::to_string(ae);
  } else if (ae <= 999) {
    exp = sign + std::to_string(ae);
  } else {
    return Stars(w);
  }
  std::string mant = "0." + dg.digits;
  std::string s = (std::signbit(v) ? "-" : "") + mant + exp;
  if (static_cast<int>(s.size()) > w) s = (std::signbit(v) ? "-" : "") + mant.substr(1) + exp;
  return RightIn(s, w);
}

std::string ListReal(double v) {
  if (!std::isfinite(v)) return NonFinite(v, 25);
  const int d = 17;
  Digits dg = Significant(v, d);
  if (v == 0 || (dg.exponent >= 0 && dg.exponent <= d)) {
    int decimals = v == 0 ? d - 1 : d - dg.exponent;
    return Fixed(v, 20, decimals) + "     ";
  }
  // 1P form: one digit before the point, a three-digit exponent.
  int e = dg.exponent - 1;
  std::string s = std::signbit(v) ? "-" : "";
  s += dg.digits.substr(0, 1) + "." + dg.digits.substr(1);
  int ae = std::abs(e);
  std::string digits = std::to_string(ae);
  while (digits.size() < 3) digits = "0" + digits;
  s += std::string("E") + (e < 0 ? "-" : "+") + digits;
  return RightIn(s, 25);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::string FormatA(std::string_view s, int w) {
  if (static_cast<int>(s.size()) >= w) return std::string(s.substr(0, static_cast<std::size_t>(w)));
  return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + std::string(s);
}

std::string FormatI(std::int64_t v, int w) { return RightIn(std::to_string(v), w); }

std::string FormatF(double v, int w, int d) {
  if (!std::isfinite(v)) return NonFinite(v, w);
  return Fixed(v, w, d);
}

std::string FormatE(double v, int w, int d) {
  if (!std::isfinite(v)) return NonFinite(v, w);
  return Exponential(v, w, d);
}

std::string FormatG(double v, int w, int d) {
  if (!std::isfinite(v)) return NonFinite(v, w);
  if (v == 0) {
    std::string f = Fixed(v, w - 4, d - 1);
    return f.find('*') != std::string::npos ? Stars(w) : f + "    ";
  }
  Digits dg = Significant(v, d);
  if (dg.exponent >= 0 && dg.exponent <= d) {
    std::string f = Fixed(v, w - 4, d - dg.exponent);
    return f.find('*') != std::string::npos ? Stars(w) : f + "    ";
  }
  return Exponential(v, w, d);
}

// ---- Record ----

Record& Record::Put(const std::string& field) {
  line_.append(static_cast<std::size_t>(pendingBlanks_), ' ');
  pendingBlanks_ = 0;
  line_ += field;
  return *this;
}

Record& Record::A(std::string_view s) { return Put(std::string(s)); }
Record& Record::A(std::string_view s, int w) { return Put(FormatA(s, w)); }
Record& Record::I(std::int64_t v, int w) { return Put(FormatI(v, w)); }
Record& Record::F(double v, int w, int d) { return Put(FormatF(v, w, d)); }
Record& Record::E(double v, int w, int d) { return Put(FormatE(v, w, d)); }
Record& Record::G(double v, int w, int d) { return Put(FormatG(v, w, d)); }
Record& Record::GInteger(std::int64_t v, int w, int) { return Put(FormatGInteger(v, w)); }

Record& Record::X(int n) {
  pendingBlanks_ += n;
  return *this;
}

Record& Record::Slash() {
  done_.push_back(line_);
  line_.clear();
  pendingBlanks_ = 0;
  return *this;
}

std::vector<std::string> Record::Lines() const {
  std::vector<std::string> lines = done_;
  lines.push_back(line_);
  return lines;
}

// ---- List-directed output ----

std::string FreeItem::Text() const {
  if (auto s = std::get_if<std::string>(&v_)) return *s;
  if (auto i = std::get_if<std::int64_t>(&v_)) return FormatI(*i, 11);
  return ListReal(std::get<double>(v_));
}

std::string FreeLine(const std::vector<FreeItem>& items) {
  if (items.empty()) return "";
  std::string line = " ";
  for (std::size_t n = 0; n < items.size(); ++n) {
    if (n > 0 && !(items[n - 1].IsText() && items[n].IsText())) line += ' ';
    line += items[n].Text();
  }
  return line;
}

std::string FreeLine(std::initializer_list<FreeItem> items) {
  return FreeLine(std::vector<FreeItem>(items));
}

// ---- Input fields ----
namespace {

// The digits of a decimal number, gathered without allocating: up to 19 significant digits in
// an integer, the power of ten that scales them, and whether a non-zero digit was dropped.
struct Decimal {
  bool negative = false;
  std::uint64_t mantissa = 0;
  int kept = 0;            // significant digits in the mantissa
  long exponent = 0;       // value = mantissa x 10^exponent (before the written exponent)
  bool inexact = false;    // a non-zero digit beyond the 19th
  std::size_t digits = 0;  // digits written, leading zeros included
  bool point = false;
};

void TakeDigit(Decimal& n, char c, bool fraction) {
  ++n.digits;
  const int d = c - '0';
  if (n.kept == 0 && d == 0) {
    if (fraction) --n.exponent;  // a leading zero after the point
    return;
  }
  if (n.kept < 19) {
    n.mantissa = n.mantissa * 10 + static_cast<std::uint64_t>(d);
    ++n.kept;
    if (fraction) --n.exponent;
  } else {
    if (d != 0) n.inexact = true;
    if (!fraction) ++n.exponent;
  }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Written exponents are held within this bound: beyond it every value overflows or underflows.
constexpr long kExponentBound = 100000;

// Reads [sign] digits [. digits] from s at p.
void ReadMantissa(std::string_view s, std::size_t& p, Decimal& n) {
  if (p < s.size() && (s[p] == '+' || s[p] == '-')) n.negative = s[p++] == '-';
  while (p < s.size() && IsDigit(s[p])) TakeDigit(n, s[p++], false);
  if (p < s.size() && s[p] == '.') {
    n.point = true;
    ++p;
    while (p < s.size() && IsDigit(s[p])) TakeDigit(n, s[p++], true);
  }
}

// Reads the exponent part that must end the text: a letter E, D or Q (or none before a sign),
// an optional sign and at least one digit. False when the rest is no exponent.
bool ReadExponent(std::string_view s, std::size_t p, long& exponent) {
  exponent = 0;
  if (p == s.size()) return true;
  const char c = s[p];
  if (c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == 'Q' || c == 'q') ++p;
  else if (c != '+' && c != '-') return false;
  bool negative = false;
  if (p < s.size() && (s[p] == '+' || s[p] == '-')) negative = s[p++] == '-';
  const std::size_t first = p;
  while (p < s.size() && IsDigit(s[p])) {
    if (exponent < kExponentBound) exponent = exponent * 10 + (s[p] - '0');
    ++p;
  }
  if (p == first || p != s.size()) return false;
  if (negative) exponent = -exponent;
  return true;
}

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The double nearest to the number, as a correctly rounded conversion gives it; false when it
// cannot be had this way (more than 19 digits, a mantissa above 2^53 or a large power of ten).
bool ToDouble(const Decimal& n, long scale, double& v) {
  const long e = n.exponent + scale;
  if (n.mantissa == 0 && !n.inexact) {
    v = n.negative ? -0.0 : 0.0;
    return true;
  }
  // An integer of at most 53 bits times or over an exact power of ten: one rounding, so the
  // nearest double, as from_chars gives it.
  if (!n.inexact && n.mantissa <= (std::uint64_t{1} << 53) && e >= -22 && e <= 22) {
    const double m = static_cast<double>(n.mantissa);
    v = e >= 0 ? m * kPowersOfTen[e] : m / kPowersOfTen[-e];
    if (n.negative) v = -v;
    return true;
  }
  return false;
}

// The slow path: the digits written out again and converted by the library. Overflow is reported;
// a value below the smallest double becomes the nearest one (0 or a subnormal), as strtod gives it
// (the tools never change the C locale, so strtod reads "." as the point).
bool ConvertDigits(std::string_view digits, bool negative, long exponent, double& v) {
  std::string text = negative ? "-" : "";
  text.append(digits);
  text += 'e';
  text += std::to_string(exponent);
  auto res = std::from_chars(text.data(), text.data() + text.size(), v);
  if (res.ec == std::errc()) return true;
  v = std::strtod(text.c_str(), nullptr);
  return std::isfinite(v);
}

// Converts the number held by s (no blanks) with `implied` decimals when it has no point.
// Kinds of failure: not a number, or a value too large for a double.
enum class Conversion { Ok, NotANumber, Overflow };

Conversion ConvertReal(std::string_view s, int implied, bool needDigits, double& v) {
  Decimal n;
  std::size_t p = 0;
  ReadMantissa(s, p, n);
  long exponent = 0;
  if (!ReadExponent(s, p, exponent)) return Conversion::NotANumber;
  if (n.digits == 0) {
    if (needDigits) return Conversion::NotANumber;
    v = 0;  // "-", "." and the like read as zero
    return Conversion::Ok;
  }
  const long scale = exponent + (n.point ? 0 : -implied);
  if (ToDouble(n, scale, v)) return Conversion::Ok;
  // Every digit of the mantissa, without sign and point, and the power of ten of the last one.
  std::string digits;
  long fraction = 0;
  bool inFraction = false;
  for (char c : s.substr(0, p)) {
    if (IsDigit(c)) {
      digits += c;
      if (inFraction) ++fraction;
    } else if (c == '.') {
      inFraction = true;
    }
  }
  return ConvertDigits(digits, n.negative, scale - fraction, v) ? Conversion::Ok
                                                                        : Conversion::Overflow;
}

// The characters of a field without its blanks; a view of the field itself when it holds none
// inside the number.
std::string_view WithoutBlanks(std::string_view field, std::string& store) {
  std::size_t b = 0, e = field.size();
  while (b < e && IsBlank(field[b])) ++b;
  while (e > b && IsBlank(field[e - 1])) --e;
  std::string_view core = field.substr(b, e - b);
  bool inner = false;
  for (char c : core) inner = inner || IsBlank(c);
  if (!inner) return core;
  store.clear();
  for (char c : core)
    if (!IsBlank(c)) store += c;
  return store;
}

}  // namespace

std::int64_t ReadIField(std::string_view field) {
  std::string store;
  std::string_view s = WithoutBlanks(field, store);
  if (s.empty()) return 0;
  std::int64_t v = 0;
  if (!ParseListInteger(s, v)) throw FortranIoError("Bad integer in item \"" + std::string(field) + "\"", "");
  return v;
}

namespace {

// Eight digit characters at p, when they are digits: their value, read eight at a time.
bool EightDigits(const char* p, std::uint64_t& value) {
  if constexpr (std::endian::native != std::endian::little) {
    return false;
  } else {
    std::uint64_t chunk = 0;
    std::memcpy(&chunk, p, 8);
    if (((chunk & 0xF0F0F0F0F0F0F0F0ULL) | (((chunk + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL) >> 4)) !=
        0x3333333333333333ULL)
      return false;
    chunk -= 0x3030303030303030ULL;
    chunk = chunk * 10 + (chunk >> 8);
    value = (((chunk & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
             (((chunk >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >> 32;
    return true;
  }
}

// The common field, read in one pass: blanks, [sign] digits [. digits] [E|D [sign] digits],
// blanks, with at most 19 significant digits and a result that one exact operation gives. False
// for any other field, which the general reading takes.
bool FastRealField(std::string_view field, int implied, double& v) {
  const char* p = field.data();
  const char* const end = p + field.size();
  while (p < end && IsBlank(*p)) ++p;
  if (p == end) return false;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  std::uint64_t mantissa = 0;
  int kept = 0, digits = 0;
  long exponent = 0;
  for (; p < end && IsDigit(*p); ++p, ++digits) {
    if (mantissa == 0 && *p == '0') continue;
    if (++kept > 19) return false;
    mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  bool point = false;
  if (p < end && *p == '.') {
    point = true;
    ++p;
    // Eight fraction digits at a time while the mantissa has room for them (leading zeros
    // counted as kept: the bound only sends more fields to the general reading).
    for (std::uint64_t ocho = 0; end - p >= 8 && kept + 8 <= 19 && EightDigits(p, ocho);) {
      mantissa = mantissa * 100000000ULL + ocho;
      kept += 8;
      digits += 8;
      exponent -= 8;
      p += 8;
    }
    for (; p < end && IsDigit(*p); ++p, ++digits) {
      --exponent;
      if (mantissa == 0 && *p == '0') continue;
      if (++kept > 19) return false;
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
    }
  }
  if (digits == 0) return false;
  if (p < end && (*p == 'E' || *p == 'e' || *p == 'D' || *p == 'd')) {
    ++p;
    bool menos = false;
    if (p < end && (*p == '+' || *p == '-')) menos = *p++ == '-';
    long written = 0;
    int n = 0;
    for (; p < end && IsDigit(*p); ++p, ++n) written = written * 10 + (*p - '0');
    if (n == 0 || n > 4) return false;
    exponent += menos ? -written : written;
  }
  while (p < end && IsBlank(*p)) ++p;
  if (p != end) return false;
  if (!point) exponent -= implied;
  if (mantissa == 0) {
    v = negative ? -0.0 : 0.0;
    return true;
  }
  if (mantissa > (std::uint64_t{1} << 53) || exponent < -22 || exponent > 22) return false;
  const double m = static_cast<double>(mantissa);
  v = exponent >= 0 ? m * kPowersOfTen[exponent] : m / kPowersOfTen[-exponent];
  if (negative) v = -v;
  return true;
}

}  // namespace

double ReadRealField(std::string_view field, int d) {
  double v = 0;
  if (FastRealField(field, d, v)) return v;
  std::string store;
  std::string_view s = WithoutBlanks(field, store);
  if (s.empty()) return 0;
  switch (ConvertReal(s, d, false, v)) {
    case Conversion::Ok: return v;
    case Conversion::Overflow:
      throw FortranIoError("Value overflowed during real read in item \"" + std::string(field) + "\"", "");
    case Conversion::NotANumber: break;
  }
  throw FortranIoError("Bad real number in item \"" + std::string(field) + "\"", "");
}

bool ParseListInteger(std::string_view token, std::int64_t& v) {
  std::size_t p = 0;
  bool negative = false;
  if (p < token.size() && (token[p] == '+' || token[p] == '-')) negative = token[p++] == '-';
  if (p == token.size()) return false;
  std::int64_t out = 0;
  for (; p < token.size(); ++p) {
    if (!IsDigit(token[p])) return false;
    out = out * 10 + (token[p] - '0');
    if (out > 0x7FFFFFFFLL + 1) return false;
  }
  v = negative ? -out : out;
  return v >= -0x80000000LL && v <= 0x7FFFFFFFLL;
}

RealRead ParseListReal(std::string_view token, double& v) {
  switch (ConvertReal(token, 0, true, v)) {
    case Conversion::Ok: return RealRead::Ok;
    case Conversion::Overflow: return RealRead::Overflow;
    case Conversion::NotANumber: break;
  }
  return RealRead::NotANumber;
}

std::string PadRight(std::string_view s, std::size_t w) {
  std::string out(s.substr(0, w));
  out.resize(w, ' ');
  return out;
}

std::string TrimBlanks(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

}  // namespace corvane::tools

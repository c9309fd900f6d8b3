#include "tools/common/formato.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "tools/common/consola.h"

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

std::int64_t ReadIField(std::string_view field) {
  std::string s;
  for (char c : field)
    if (!IsBlank(c)) s += c;
  if (s.empty()) return 0;
  std::int64_t v = 0;
  if (!ParseListInteger(s, v)) throw FortranIoError("Bad integer in item \"" + std::string(field) + "\"", "");
  return v;
}

double ReadRealField(std::string_view field, int d) {
  std::string s;
  for (char c : field)
    if (!IsBlank(c)) s += c;
  if (s.empty()) return 0;
  std::size_t p = 0;
  std::string sign;
  if (s[p] == '+' || s[p] == '-') sign = s[p++] == '-' ? "-" : "";
  std::string intDigits, fracDigits;
  bool point = false;
  while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) intDigits += s[p++];
  if (p < s.size() && s[p] == '.') {
    point = true;
    ++p;
    while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) fracDigits += s[p++];
  }
  long exponent = 0;
  if (p < s.size()) {
    char c = s[p];
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == 'Q' || c == 'q') ++p;
    else if (c != '+' && c != '-') throw FortranIoError("Bad real number in item \"" + std::string(field) + "\"", "");
    bool negative = false;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) negative = s[p++] == '-';
    std::string expDigits;
    while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) expDigits += s[p++];
    if (expDigits.empty() || p != s.size())
      throw FortranIoError("Bad real number in item \"" + std::string(field) + "\"", "");
    exponent = std::strtol(expDigits.c_str(), nullptr, 10) * (negative ? -1 : 1);
  }
  std::string mantissa = intDigits + fracDigits;
  if (mantissa.empty()) return 0;  // "-", "." and the like read as zero
  long scale = point ? -static_cast<long>(fracDigits.size()) : -d;
  std::string text = sign + mantissa + "e" + std::to_string(exponent + scale);
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

bool ParseListInteger(std::string_view token, std::int64_t& v) {
  std::size_t p = 0;
  bool negative = false;
  if (p < token.size() && (token[p] == '+' || token[p] == '-')) negative = token[p++] == '-';
  if (p == token.size()) return false;
  std::int64_t out = 0;
  for (; p < token.size(); ++p) {
    if (!std::isdigit(static_cast<unsigned char>(token[p]))) return false;
    out = out * 10 + (token[p] - '0');
    if (out > 0x7FFFFFFFLL + 1) return false;
  }
  v = negative ? -out : out;
  return v >= -0x80000000LL && v <= 0x7FFFFFFFLL;
}

bool ParseListReal(std::string_view token, double& v) {
  std::size_t p = 0;
  std::string text;
  if (p < token.size() && (token[p] == '+' || token[p] == '-')) text += token[p++];
  std::size_t digits = 0;
  while (p < token.size() && std::isdigit(static_cast<unsigned char>(token[p]))) text += token[p++], ++digits;
  if (p < token.size() && token[p] == '.') {
    text += token[p++];
    while (p < token.size() && std::isdigit(static_cast<unsigned char>(token[p]))) text += token[p++], ++digits;
  }
  if (digits == 0) return false;
  if (p < token.size()) {
    char c = token[p];
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == 'Q' || c == 'q') ++p;
    else if (c != '+' && c != '-') return false;
    text += 'e';
    if (p < token.size() && (token[p] == '+' || token[p] == '-')) text += token[p++];
    std::size_t expDigits = 0;
    while (p < token.size() && std::isdigit(static_cast<unsigned char>(token[p]))) text += token[p++], ++expDigits;
    if (expDigits == 0 || p != token.size()) return false;
  }
  if (!text.empty() && text[0] == '+') text.erase(0, 1);
  auto res = std::from_chars(text.data(), text.data() + text.size(), v);
  return res.ec == std::errc() || res.ec == std::errc::result_out_of_range;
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

/*
 * Converts between single-byte text and UTF-8, and changes case within the single-byte text. Bytes
 * below 0x80 and from 0xA0 up stand for the code point of the same value, and bytes 0x80..0x9F go
 * through kHigh. Both directions use that one table, so a byte survives the round trip. UCase,
 * LCase and EqualsNoCase work on single-byte text, never on UTF-8.
 */
#include "platform/text/vbtext.h"

namespace corvane::text {
namespace {

// Code points of bytes 0x80..0x9F; the five unassigned bytes map to the C1 control of the same value.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t ToCodePoint(unsigned char b) { return (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : b; }

// Three bytes are enough here because every code point ToCodePoint yields is below 0x10000; e.g.
// 0xE9 is written 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// A code point with no byte, such as U+0100 or one from a four-byte sequence, becomes '?'.
char FromCodePoint(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == cp) return static_cast<char>(0x80 + i);
  return '?';
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (unsigned char b : s) AppendUtf8(out, ToCodePoint(b));
  return out;
}

std::string Utf8ToCp1252(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    // extra is how many continuation bytes the lead byte announces, or -1 for a stray continuation
    // byte or a bad lead; 0x3F >> extra masks the lead's payload bits.
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    bool valid = extra >= 0 && i + static_cast<std::size_t>(extra) < s.size();
    char32_t cp = extra > 0 ? (b & (0x3F >> extra)) : b;
    for (int k = 1; valid && k <= extra; ++k) {
      unsigned char c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) valid = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!valid) {  // not UTF-8: keep the byte as it is
      out += static_cast<char>(b);
      // Only one byte is taken, so 0xC3 0x41 keeps 0xC3 and then reads 'A'.
      ++i;
      continue;
    }
    out += FromCodePoint(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// ASCII letters and 0xE0..0xFE except 0xF7 move down 0x20, 0x9A/0x9C/0x9E move down 0x10, and 0xFF
// becomes 0x9F; LCase makes the reverse moves.
std::string UCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    unsigned char b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z') b -= 0x20;
    else if (b >= 0xE0 && b <= 0xFE && b != 0xF7) b -= 0x20;
    else if (b == 0x9A || b == 0x9C || b == 0x9E) b -= 0x10;
    else if (b == 0xFF) b = 0x9F;
    c = static_cast<char>(b);
  }
  return out;
}

std::string LCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    unsigned char b = static_cast<unsigned char>(c);
    if (b >= 'A' && b <= 'Z') b += 0x20;
    else if (b >= 0xC0 && b <= 0xDE && b != 0xD7) b += 0x20;
    else if (b == 0x8A || b == 0x8C || b == 0x8E) b += 0x10;
    else if (b == 0x9F) b = 0xFF;
    c = static_cast<char>(b);
  }
  return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && UCase(a) == UCase(b);
}

}  // namespace corvane::text

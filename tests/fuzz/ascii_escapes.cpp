// Copies a C++ source with every character beyond ASCII written as the octal escape of its
// Windows-1252 byte ("LÍMITES" becomes "L\315MITES"), so that a compiler without
// -fexec-charset=CP1252 builds the same bytes into the program.
//
//   ascii_escapes <source> <copy>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Windows-1252 bytes 0x80..0x9F by their Unicode code points; 0xA0..0xFF are Latin-1.
constexpr char32_t kAltos[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int ByteOf(char32_t cp) {
  if (cp >= 0xA0 && cp <= 0xFF) return static_cast<int>(cp);
  for (int i = 0; i < 32; ++i)
    if (kAltos[i] != 0 && kAltos[i] == cp) return 0x80 + i;
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: ascii_escapes <source> <copy>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "ascii_escapes: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string out;
  out.reserve(s.size());
  int line = 1;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '\n') ++line;
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    char32_t cp = length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= s.size();
    for (int k = 1; valid && k < length; ++k) {
      const unsigned char t = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      valid = (t & 0xC0) == 0x80;
      cp = (cp << 6) | (t & 0x3F);
    }
    const int byte = valid ? ByteOf(cp) : -1;
    if (byte < 0) {
      std::fprintf(stderr, "%s:%d: a character that Windows-1252 does not hold\n", argv[1], line);
      return 1;
    }
    char esc[5];
    std::snprintf(esc, sizeof esc, "\\%03o", byte);
    out += esc;
    i += static_cast<std::size_t>(length);
  }
  std::filesystem::create_directories(std::filesystem::path(argv[2]).parent_path());
  std::ofstream(argv[2], std::ios::binary | std::ios::trunc) << out;
  return 0;
}

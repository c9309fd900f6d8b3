/*
 * Writes a measurement header and its binary in the engine's layout, and reads files back for
 * comparison. MeasurementHeaderLines builds the header's lines from the pair's fields, with labels
 * padded to fixed widths and numbers from EngineDecimal. WriteMeasurementPair writes those lines
 * with CR LF ends, then every value of every function as two little-endian doubles.
 * ReadComplexBinary undoes that byte layout, and ReadBytes with SplitCrLf gives back a written
 * file's lines.
 */
#include "tests/support/measurement_fixture.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/paths/paths.h"
#include "base/VeskFunciones.h"

namespace corvane::test {
namespace {

// Pads with blanks on the right to width w; a longer text is kept whole, never cut.
std::string Pad(std::string s, std::size_t w) {
  s.resize(std::max(s.size(), w), ' ');
  return s;
}

// Pads on the left so that numbers line up at their right edge: Right("7", 5) gives "    7".
std::string Right(const std::string& s, std::size_t w) {
  return s.size() >= w ? s : std::string(w - s.size(), ' ') + s;
}

// One axis line: the name in 18 columns, the start in 12, five blanks, the end right-aligned in
// 12, four blanks, the unit, the count right-aligned in 5 columns, then " EQUI  S".
std::string VariableLine(const std::string& name, double start, double end, const std::string& unit, int count) {
  std::string startText = EngineDecimal(start);
  std::string endText = EngineDecimal(end);
  std::string line = Pad(name, 18) + Pad(startText, 12) + "     " + Right(endText, 12) + "    ";
  return line + unit + Right(std::to_string(count), 5) + " EQUI  S";
}

// Writes the double's bits lowest byte first, so the file is little-endian whatever the host's
// byte order.
void PutDouble(std::ofstream& out, double v) {
  std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
  for (int b = 0; b < 8; ++b) out.put(static_cast<char>((bits >> (8 * b)) & 0xFF));
}

}  // namespace

// std::to_chars with no format gives the shortest text that reads back to v, so 90 gives "90".
// FormateaCampoNumerico then turns that into the engine's field text.
std::string EngineDecimal(double v) {
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return FormateaCampoNumerico(std::string(buf, res.ptr));
}

std::vector<std::string> MeasurementHeaderLines(const MeasurementPair& p) {
  // The header opens with three lines holding a form feed each.
  std::vector<std::string> lines(3, "\f");
  lines.insert(lines.end(), {"", "", "ORGANIZATION OF: " + p.binary, "CREATION: " + p.creation, "ver PATH", "",
                             "LEVEL OF RECORDS: 1", "",
                             " " + std::to_string(p.functions.size()) + " SEQUENCES OF 1 FUNCTIONS", ""});
  const std::string values = "0.000000000      0    0    0    0    1";
  // Each function takes two lines of the same values, the second with blanks where the name stood,
  // then an empty line.
  for (const std::string& f : p.functions) {
    lines.push_back(Pad(f, 17) + values);
    lines.push_back(std::string(17, ' ') + values);
    lines.push_back("");
  }
  for (int n = 0; n < 2; ++n)
    lines.push_back(Pad("UNUSED", 18) + "0.000000000       0.000000000             0 EQUI  S");
  lines.push_back(VariableLine(p.outerName, p.outerStart, p.outerEnd, p.unit, p.n1));
  lines.push_back(VariableLine(p.innerName, p.innerStart, p.innerEnd, p.unit, p.n2));
  lines.push_back("");
  std::string f = EngineDecimal(p.frequency);
  lines.push_back(Pad("FREQUENCY", 18) + f + "       " + f + "    " + " GHz " + "    1 " + p.valueType);
  return lines;
}

void WriteMeasurementPair(const MeasurementPair& p) {
  std::ofstream header(paths::ToHost(p.header), std::ios::binary | std::ios::trunc);
  if (!header) throw std::runtime_error("cannot write " + p.header);
  for (const std::string& line : MeasurementHeaderLines(p)) header << line << "\r\n";
  std::ofstream binary(paths::ToHost(p.binary), std::ios::binary | std::ios::trunc);
  if (!binary) throw std::runtime_error("cannot write " + p.binary);
  // The function index is outermost, then the outer index, then the inner index, all counted from
  // 1. So value v of the file, from 0, is ((f-1)*n1 + (i-1))*n2 + (j-1).
  for (int f = 1; f <= static_cast<int>(p.functions.size()); ++f)
    for (int i = 1; i <= p.n1; ++i)
      for (int j = 1; j <= p.n2; ++j) {
        std::complex<double> v = p.value(f, i, j);
        PutDouble(binary, v.real());
        PutDouble(binary, v.imag());
      }
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(paths::ToHost(path), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::vector<std::complex<double>> ReadComplexBinary(const std::string& path) {
  std::string bytes = ReadBytes(path);
  std::vector<std::complex<double>> values;
  auto get = [&bytes](std::size_t at) {
    std::uint64_t bits = 0;
    for (int b = 0; b < 8; ++b) bits |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at + b])) << (8 * b);
    return std::bit_cast<double>(bits);
  };
  // Reads 16 bytes per value, real part first; trailing bytes fewer than 16 are dropped.
  for (std::size_t at = 0; at + 16 <= bytes.size(); at += 16) values.emplace_back(get(at), get(at + 8));
  return values;
}

std::vector<std::string> SplitCrLf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t end = bytes.find("\r\n", pos);
    // With no CR LF left, the rest is the last line. A file ending in CR LF stops the loop at pos
    // == size, so it adds no empty line.
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(pos));
      break;
    }
    lines.push_back(bytes.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

}  // namespace corvane::test

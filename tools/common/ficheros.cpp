#include "tools/common/ficheros.h"

#include <bit>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>

#include "platform/error/vberror.h"
#include "platform/paths/paths.h"
#include "platform/process/process.h"
#include "platform/text/vbtext.h"
#include "tools/common/consola.h"

namespace corvane::tools {
namespace fs = std::filesystem;
namespace {

// Set when the tool was started in a folder that no drive maps: relative names are then taken
// from that host folder.
std::optional<fs::path> g_hostCwd;

bool HasDrive(std::string_view s) {
  return s.size() >= 2 && s[1] == ':' && std::isalpha(static_cast<unsigned char>(s[0]));
}

// A relative name under a host folder, each component matched exactly first, then without regard
// to case.
fs::path LookupUnder(const fs::path& base, std::string_view relative) {
  fs::path host = base;
  bool exists = true;
  std::size_t pos = 0;
  while (pos <= relative.size()) {
    std::size_t sep = relative.find_first_of("\\/", pos);
    std::string part(relative.substr(pos, sep == std::string_view::npos ? std::string_view::npos : sep - pos));
    if (!part.empty() && part != ".") {
      std::string hostName = text::Cp1252ToUtf8(part);
      std::error_code ec;
      if (part == "..") {
        host = host.parent_path();
      } else if (exists && fs::exists(host / hostName, ec)) {
        host /= hostName;
      } else {
        std::optional<std::string> found;
        if (exists) {
          std::string wanted = text::UCase(part);
          for (fs::directory_iterator it(host, ec), end; !ec && it != end; it.increment(ec)) {
            std::string name = it->path().filename().string();
            if (text::UCase(text::Utf8ToCp1252(name)) == wanted) {
              found = name;
              break;
            }
          }
        }
        if (!found) exists = false;
        host /= found ? *found : hostName;
      }
    }
    if (sep == std::string_view::npos) break;
    pos = sep + 1;
  }
  return host;
}

void ToLittleEndian(const double* in, unsigned char* out, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    std::uint64_t bits = std::bit_cast<std::uint64_t>(in[i]);
    for (int b = 0; b < 8; ++b) out[i * 8 + b] = static_cast<unsigned char>(bits >> (8 * b));
  }
}

void FromLittleEndian(const unsigned char* in, double* out, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    std::uint64_t bits = 0;
    for (int b = 0; b < 8; ++b) bits |= static_cast<std::uint64_t>(in[i * 8 + b]) << (8 * b);
    out[i] = std::bit_cast<double>(bits);
  }
}

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

}  // namespace

// ---- Names ----

void InitToolDrives(const char* argv0) {
  // The tools live in <range>\CORVANE\EXE: their program folder is CORVANE, as corvane's.
  paths::InitDrives(process::ThisProgram(argv0).parent_path().parent_path());
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  std::string win = ec ? std::string() : paths::ToWindows(cwd);
  g_hostCwd.reset();
  char drive = paths::DriveOf(win);
  try {
    if (drive == 0) throw VbError(kErrPathNotFound, win);
    paths::ChDrive(drive);
    paths::ChDir(win);
  } catch (const VbError&) {
    g_hostCwd = cwd;
  }
}

fs::path RutaHost(std::string_view name) {
  std::string trimmed = TrimBlanks(name);
  if (trimmed.empty()) throw FortranIoError("Cannot open file '': No such file or directory", "");
  if (paths::IsHostPath(trimmed)) return fs::path(trimmed);
  bool relative = !HasDrive(trimmed) && trimmed.front() != '\\';
  if (relative && g_hostCwd) return LookupUnder(*g_hostCwd, trimmed);
  try {
    return paths::ToHost(trimmed);
  } catch (const VbError& e) {
    throw FortranIoError("Cannot open file '" + trimmed + "': " + e.Description(), trimmed);
  }
}

// ---- Formatted reads ----

std::string FieldReader::Take(int w) {
  std::string field = pos_ < line_.size() ? line_.substr(pos_, static_cast<std::size_t>(w)) : std::string();
  field.resize(static_cast<std::size_t>(w), ' ');
  pos_ += static_cast<std::size_t>(w);
  return field;
}

std::string FieldReader::A(int w) { return Take(w); }

std::int32_t FieldReader::I(int w) {
  try {
    std::int64_t v = ReadIField(Take(w));
    if (v < INT32_MIN || v > INT32_MAX) throw FortranIoError("Value overflowed during integer read", "");
    return static_cast<std::int32_t>(v);
  } catch (const FortranIoError& e) {
    throw FortranIoError(e.what(), file_.Name(), file_.LineNumber());
  }
}

double FieldReader::G(int w, int d) {
  try {
    return ReadRealField(Take(w), d);
  } catch (const FortranIoError& e) {
    throw FortranIoError(e.what(), file_.Name(), file_.LineNumber());
  }
}

FieldReader& FieldReader::X(int n) {
  pos_ += static_cast<std::size_t>(n);
  return *this;
}

FieldReader& FieldReader::Slash() {
  line_ = file_.NextLine();
  pos_ = 0;
  return *this;
}

bool InputFile::Open(std::string_view name) {
  name_ = TrimBlanks(name);
  lines_.clear();
  next_ = 0;
  fs::path host;
  try {
    host = RutaHost(name);
  } catch (const FortranIoError&) {
    return false;
  }
  std::error_code ec;
  if (!fs::is_regular_file(host, ec)) return false;
  std::ifstream in(host, std::ios::binary);
  if (!in) return false;
  std::ostringstream content;
  content << in.rdbuf();
  lines_ = text::SplitLines(content.str());
  return true;
}

void InputFile::OpenOrFail(std::string_view name) {
  if (!Open(name))
    throw FortranIoError("Cannot open file '" + TrimBlanks(name) + "': No such file or directory", TrimBlanks(name));
}

std::string InputFile::NextLine() {
  if (next_ >= lines_.size()) throw FortranIoError("End of file", name_, static_cast<long>(next_) + 1);
  return lines_[next_++];
}

FieldReader InputFile::Read() { return FieldReader(*this, NextLine()); }

void InputFile::Skip(int n) {
  for (int i = 0; i < n; ++i) NextLine();
}

void InputFile::List(std::initializer_list<ListTarget> targets) {
  std::string line = NextLine();
  std::size_t pos = 0;
  bool afterValue = false;     // a value was read and its separator not yet met
  int repeat = 0;              // values left of an r*c item
  std::optional<std::string> repeatValue;
  int item = 0;

  enum class Kind { Value, Null, Slash };
  auto next = [&](std::string& value) -> Kind {
    if (repeat > 0) {
      --repeat;
      if (!repeatValue) return Kind::Null;
      value = *repeatValue;
      return Kind::Value;
    }
    for (;;) {
      while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
      if (pos >= line.size()) {
        line = NextLine();
        pos = 0;
        afterValue = false;
        continue;
      }
      if (line[pos] == ',') {
        ++pos;
        if (afterValue) {
          afterValue = false;
          continue;
        }
        return Kind::Null;
      }
      break;
    }
    if (line[pos] == '/') {
      ++pos;
      return Kind::Slash;
    }
    auto readQuoted = [&]() {
      char quote = line[pos++];
      std::string out;
      for (;;) {
        if (pos >= line.size()) {
          line = NextLine();
          pos = 0;
          continue;
        }
        char c = line[pos++];
        if (c == quote) {
          if (pos < line.size() && line[pos] == quote) {
            out += quote;
            ++pos;
            continue;
          }
          return out;
        }
        out += c;
      }
    };
    // An r* repeat count.
    std::size_t digits = pos;
    while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
    if (digits > pos && digits < line.size() && line[digits] == '*') {
      int count = std::atoi(line.substr(pos, digits - pos).c_str());
      pos = digits + 1;
      std::optional<std::string> v;
      if (pos < line.size() && (line[pos] == '\'' || line[pos] == '"')) {
        v = readQuoted();
      } else if (pos < line.size() && !IsSeparator(line[pos]) && line[pos] != '/') {
        std::size_t end = pos;
        while (end < line.size() && !IsSeparator(line[end]) && line[end] != '/') ++end;
        v = line.substr(pos, end - pos);
        pos = end;
      }
      afterValue = true;
      if (count < 1) count = 1;
      repeat = count - 1;
      repeatValue = v;
      if (!v) return Kind::Null;
      value = *v;
      return Kind::Value;
    }
    if (line[pos] == '\'' || line[pos] == '"') {
      value = readQuoted();
    } else {
      std::size_t end = pos;
      while (end < line.size() && !IsSeparator(line[end]) && line[end] != '/') ++end;
      value = line.substr(pos, end - pos);
      pos = end;
    }
    afterValue = true;
    return Kind::Value;
  };

  for (const ListTarget& target : targets) {
    ++item;
    std::string value;
    Kind kind = next(value);
    if (kind == Kind::Slash) return;
    if (kind == Kind::Null) continue;
    if (target.text_ != nullptr) {
      *target.text_ = value;
    } else if (target.int_ != nullptr) {
      std::int64_t v = 0;
      if (!ParseListInteger(value, v))
        throw FortranIoError("Bad integer for item " + std::to_string(item) + " in list input", name_, LineNumber());
      *target.int_ = static_cast<std::int32_t>(v);
    } else {
      double v = 0;
      if (!ParseListReal(value, v))
        throw FortranIoError("Bad real number in item " + std::to_string(item) + " of list input", name_, LineNumber());
      *target.real_ = v;
    }
  }
}

// ---- Text output ----

OutputFile::OutputFile(std::string_view name) : name_(TrimBlanks(name)) {
  fs::path host = RutaHost(name);
  out_.open(host, std::ios::binary | std::ios::trunc);
  if (!out_) throw FortranIoError("Cannot open file '" + name_ + "': " + std::strerror(errno), name_);
}

void OutputFile::Line(std::string_view text) {
  out_ << text << "\r\n";
}

void OutputFile::Write(const Record& record) {
  for (const std::string& line : record.Lines()) Line(line);
}

void OutputFile::Close() {
  out_.flush();
  bool ok = static_cast<bool>(out_);
  out_.close();
  if (!ok) throw FortranIoError("Write error on file '" + name_ + "'", name_);
}

// ---- Binary records ----

bool DirectAccessFile::Open(std::string_view name, Mode mode, std::size_t recordDoubles) {
  name_ = TrimBlanks(name);
  recordDoubles_ = recordDoubles;
  fs::path host;
  try {
    host = RutaHost(name);
  } catch (const FortranIoError&) {
    return false;
  }
  std::error_code ec;
  if (fs::is_directory(host, ec)) return false;
  if (mode == Mode::Read) {
    if (!fs::is_regular_file(host, ec)) return false;
    io_.open(host, std::ios::in | std::ios::binary);
  } else {
    io_.open(host, std::ios::in | std::ios::out | std::ios::binary | std::ios::trunc);
  }
  return io_.is_open();
}

std::uint64_t DirectAccessFile::Records() {
  io_.clear();
  io_.seekg(0, std::ios::end);
  auto size = static_cast<std::uint64_t>(io_.tellg());
  std::uint64_t length = recordDoubles_ * 8;
  return length == 0 ? 0 : size / length;
}

void DirectAccessFile::ReadRecord(std::uint64_t record, double* values) {
  std::vector<unsigned char> bytes(recordDoubles_ * 8);
  io_.clear();
  io_.seekg(static_cast<std::streamoff>((record - 1) * bytes.size()));
  io_.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!io_ || record < 1)
    throw FortranIoError("Non-existing record number", name_, static_cast<long>(record));
  FromLittleEndian(bytes.data(), values, recordDoubles_);
}

void DirectAccessFile::WriteRecord(std::uint64_t record, const double* values) {
  std::vector<unsigned char> bytes(recordDoubles_ * 8);
  ToLittleEndian(values, bytes.data(), recordDoubles_);
  io_.clear();
  io_.seekp(static_cast<std::streamoff>((record - 1) * bytes.size()));
  io_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!io_) throw FortranIoError("Write error", name_, static_cast<long>(record));
}

void DirectAccessFile::Close() {
  io_.flush();
  bool ok = !io_.fail();
  io_.close();
  if (!ok) throw FortranIoError("Write error", name_);
}

}  // namespace corvane::tools

#include "tools/common/ficheros.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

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
  // A NUL would cut the host name short and a TAB would go into it: neither names the file meant.
  if (std::any_of(name.begin(), name.end(), text::IsControlChar))
    throw FortranIoError("Cannot open file '" + text::QuoteForBox(trimmed) + "': the name holds a control character",
                         text::QuoteForBox(trimmed));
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

std::string_view FieldReader::Take(int w) {
  const std::size_t width = static_cast<std::size_t>(w), desde = pos_;
  pos_ += width;
  if (desde >= line_.size()) return {};
  // Shorter than w at the end of the line: the blanks it lacks read as nothing.
  const std::size_t resto = line_.size() - desde;
  return std::string_view(line_.data() + desde, resto < width ? resto : width);
}

std::string FieldReader::A(int w) {
  std::string field(Take(w));
  field.resize(static_cast<std::size_t>(w), ' ');
  return field;
}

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

std::string_view FieldReader::Rest() const { return pos_ < line_.size() ? line_.substr(pos_) : std::string_view(); }

FieldReader& FieldReader::Slash() {
  line_ = file_.NextLine();
  pos_ = 0;
  return *this;
}

InputFile::~InputFile() { Close(); }

void InputFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool InputFile::Open(std::string_view name) {
  Close();
  name_ = TrimBlanks(name);
  begin_ = end_ = next_ = 0;
  atEnd_ = false;
  fines_ = Fines::SinSaber;
  fs::path host;
  try {
    host = RutaHost(name);
  } catch (const FortranIoError&) {
    return false;
  }
  std::error_code ec;
  if (!fs::is_regular_file(host, ec)) return false;
  fd_ = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return false;
  // A small file fits whole; a large one goes through the largest buffer.
  struct stat st {};
  const std::size_t bytes = ::fstat(fd_, &st) == 0 ? static_cast<std::size_t>(st.st_size) : kMaxLine;
  const std::size_t wanted = std::clamp<std::size_t>(bytes + 1, 4096, kMaxLine);
  if (wanted > size_) {
    buffer_.reset(new char[wanted]);
    size_ = wanted;
  }
  return true;
}

void InputFile::OpenOrFail(std::string_view name) {
  if (!Open(name))
    throw FortranIoError("Cannot open file '" + TrimBlanks(name) + "': No such file or directory", TrimBlanks(name));
}

bool InputFile::Fill() {
  if (atEnd_ || fd_ < 0) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  } else if (end_ == size_) {
    // A line longer than the buffer, in a file that grew since it was opened.
    std::unique_ptr<char[]> larger(new char[kMaxLine]);
    std::memcpy(larger.get(), buffer_.get(), end_);
    buffer_ = std::move(larger);
    size_ = kMaxLine;
  }
  for (;;) {
    const ssize_t n = ::read(fd_, buffer_.get() + end_, size_ - end_);
    if (n > 0) {
      end_ += static_cast<std::size_t>(n);
      return true;
    }
    if (n == 0) {
      atEnd_ = true;
      return false;
    }
    if (errno != EINTR)
      throw FortranIoError(std::string("Read error: ") + std::strerror(errno), name_, static_cast<long>(next_) + 1);
  }
}

namespace {

// The first CR or LF from `from` on, where the line may end (InputFile::FinEn judges), or `to`. Both
// characters are sought at once, 32 or 16 bytes at a time as the processor allows, so that a
// listing of millions of lines is read as fast as when LF alone was sought with memchr (sought a
// byte at a time, plenvo read a third slower). Without those instructions memchr finds the LF, and
// then a CR before it.
std::size_t FinDeLineaBytes(const char* datos, std::size_t i, std::size_t to) {
  for (; i < to; ++i)
    if (datos[i] == '\n' || datos[i] == '\r') return i;
  return to;
}

#if defined(__x86_64__) || defined(__i386__)
// The bytes of 32 at `p` that end a line, a bit each.
__attribute__((target("avx2"))) inline std::uint32_t FinesAvx2(const char* p) {
  const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(
      _mm256_or_si256(_mm256_cmpeq_epi8(b, _mm256_set1_epi8('\n')), _mm256_cmpeq_epi8(b, _mm256_set1_epi8('\r')))));
}

__attribute__((target("avx2"))) std::size_t FinDeLineaAvx2(const char* datos, std::size_t from, std::size_t to) {
  std::size_t i = from;
  for (; to - i >= 64; i += 64) {
    const std::uint64_t fin = FinesAvx2(datos + i) | (std::uint64_t{FinesAvx2(datos + i + 32)} << 32);
    if (fin != 0) return i + static_cast<std::size_t>(std::countr_zero(fin));
  }
  return FinDeLineaBytes(datos, i, to);
}

std::size_t FinDeLineaSse2(const char* datos, std::size_t from, std::size_t to) {
  const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
  auto fines = [&](std::size_t i) {
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(datos + i));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(b, lf), _mm_cmpeq_epi8(b, cr))));
  };
  std::size_t i = from;
  for (; to - i >= 32; i += 32) {
    const std::uint32_t fin = fines(i) | (fines(i + 16) << 16);
    if (fin != 0) return i + static_cast<std::size_t>(std::countr_zero(fin));
  }
  return FinDeLineaBytes(datos, i, to);
}

// Chosen once, as the program starts.
std::size_t (*const FinDeLinea)(const char*, std::size_t, std::size_t) =
    __builtin_cpu_supports("avx2") ? FinDeLineaAvx2 : FinDeLineaSse2;
#else
std::size_t FinDeLinea(const char* datos, std::size_t from, std::size_t to) {
  const void* lf = std::memchr(datos + from, '\n', to - from);
  const std::size_t hasta = lf != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lf) - datos) : to;
  const void* cr = std::memchr(datos + from, '\r', hasta - from);
  return cr != nullptr ? static_cast<std::size_t>(static_cast<const char*>(cr) - datos) : hasta;
}
#endif

}  // namespace

// CR LF, LF, CR CR LF (a CR LF written once more through a text-mode stream) and LF CR (the other
// order) each end one line, as corvane's readers end them (text::NextLine). A lone CR, one that no
// LF follows, ends a line only in a file that holds no LF at all, saved with CR ends by an old
// editor. Anywhere else it is a character of its line, a control character as a NUL is, so that a
// name that holds one is refused (CompruebaCaracteresNombre) and never read as two lines:
// "C:\X\OUT<CR>.CAB" in a control file of CR LF lines is not C:\X\OUT followed by a line ".CAB"
// that the next read would take for the next name. The file's way is known at its first end: a
// lone CR there makes it a file of CR ends when the rest of the buffer (all of a control file)
// holds no LF.
std::size_t InputFile::FinEn(std::size_t at) {
  const std::string_view resto(buffer_.get() + at, end_ - at);
  const std::size_t n = text::LineEndSize(resto);
  if (n != 1 || resto[0] != '\r') {
    if (fines_ == Fines::SinSaber) fines_ = Fines::ConLf;
    return n;
  }
  if (fines_ == Fines::SinSaber)
    fines_ = std::memchr(resto.data(), '\n', resto.size()) != nullptr ? Fines::ConLf : Fines::SoloCr;
  return fines_ == Fines::SoloCr ? 1 : 0;
}

std::string_view InputFile::NextLine() {
  std::size_t from = begin_;  // where the search for the line's end goes on
  for (;;) {
    std::size_t at = FinDeLinea(buffer_.get(), from, end_);
    if (at < end_) {
      // An end runs over up to three characters: those after its first are read before it is
      // judged, unless the file ends first (or the buffer holds a line as long as it can).
      while (end_ - at < 3 && !atEnd_ && !(begin_ == 0 && end_ == size_)) {
        // A refill moves the unread bytes to the start of the buffer, also when it finds no more.
        const std::size_t antes = begin_;
        const bool mas = Fill();
        at -= antes - begin_;
        if (!mas) break;
      }
      const std::size_t fin = FinEn(at);
      if (fin == 0) {
        from = at + 1;
        continue;
      }
      std::string_view line(buffer_.get() + begin_, at - begin_);
      begin_ = at + fin;
      ++next_;
      return line;
    }
    if (end_ - begin_ == kMaxLine) return LongLine();
    const std::size_t searched = end_ - begin_;
    if (!Fill()) {
      if (begin_ == end_) throw FortranIoError("End of file", name_, static_cast<long>(next_) + 1);
      std::string_view line(buffer_.get() + begin_, end_ - begin_);  // the last line, without an end
      begin_ = end_;
      ++next_;
      return line;
    }
    from = begin_ + searched;
  }
}

std::string_view InputFile::LongLine() {
  longLine_.assign(buffer_.get() + begin_, kMaxLine);
  begin_ = end_;
  // The rest of the line is passed over, up to its end.
  for (;;) {
    std::size_t at = FinDeLinea(buffer_.get(), begin_, end_);
    bool incompleto = false;  // an end whose characters after its first are not read yet
    while (at < end_) {
      if (end_ - at < 3 && !atEnd_) {
        incompleto = true;
        break;
      }
      const std::size_t fin = FinEn(at);
      if (fin > 0) {
        begin_ = at + fin;
        ++next_;
        return longLine_;
      }
      at = FinDeLinea(buffer_.get(), at + 1, end_);
    }
    begin_ = incompleto ? at : end_;
    if (!Fill() && begin_ == end_) break;
  }
  ++next_;
  return longLine_;
}

FieldReader InputFile::Read() { return FieldReader(*this, NextLine()); }

void InputFile::Skip(int n) {
  for (int i = 0; i < n; ++i) NextLine();
}

void InputFile::List(std::initializer_list<ListTarget> targets) {
  std::string line(NextLine());
  std::size_t pos = 0;
  bool afterValue = false;     // a value was read and its separator not yet met
  int repeat = 0;              // values left of an r*c item
  std::optional<std::string> repeatValue;
  int item = 0;

  enum class Kind { Value, Null, Slash };
  // Where an unquoted item that starts at `from` ends. For a name, TABs followed by more of it
  // (not a blank, a comma, a "/" or a "!" comment) do not end it.
  auto unquotedEnd = [&line](std::size_t from, bool name) {
    std::size_t end = from;
    for (;;) {
      while (end < line.size() && !IsSeparator(line[end]) && line[end] != '/') ++end;
      if (!name || end >= line.size() || line[end] != '\t') return end;
      std::size_t after = end;
      while (after < line.size() && line[after] == '\t') ++after;
      if (after >= line.size() || IsSeparator(line[after]) || line[after] == '/' || line[after] == '!') return end;
      end = after;
    }
  };
  auto next = [&](std::string& value, bool name) -> Kind {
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
      // The count is checked before it is converted, against gfortran's largest repeat.
      constexpr long long kMaxRepeat = 200000000;
      long long count = 0;
      for (std::size_t k = pos; k < digits && count <= kMaxRepeat; ++k) count = count * 10 + (line[k] - '0');
      if (count > kMaxRepeat)
        throw FortranIoError("Repeat count overflow in item " + std::to_string(item) + " of list input", name_, LineNumber());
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
      repeat = static_cast<int>(count) - 1;
      repeatValue = v;
      if (!v) return Kind::Null;
      value = *v;
      return Kind::Value;
    }
    if (line[pos] == '\'' || line[pos] == '"') {
      value = readQuoted();
    } else {
      const std::size_t end = unquotedEnd(pos, name);
      value = line.substr(pos, end - pos);
      pos = end;
    }
    afterValue = true;
    return Kind::Value;
  };

  for (const ListTarget& target : targets) {
    ++item;
    std::string value;
    Kind kind = next(value, target.name_);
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
      switch (ParseListReal(value, v)) {
        case RealRead::Ok: break;
        case RealRead::Overflow:
          throw FortranIoError("Value overflowed during real read in item " + std::to_string(item) + " of list input",
                               name_, LineNumber());
        case RealRead::NotANumber:
          throw FortranIoError("Bad real number in item " + std::to_string(item) + " of list input", name_, LineNumber());
      }
      *target.real_ = v;
    }
  }
}

std::string LeeNombre(Console& con, InputFile& in, std::string_view que, std::size_t ancho) {
  std::string nombre;
  in.List({ListTarget::Name(nombre)});
  CompruebaNombre(con, nombre, ancho, que);
  return nombre;
}

// ---- Results ----

int Result::Create(std::string_view name, std::string& error) {
  fs::path final;
  try {
    final = RutaHost(name);
  } catch (const FortranIoError& e) {
    error = e.what();
    return -1;
  }
  int numero = 0;
  const int fd = set_.Add(final, numero);
  if (fd < 0) error = std::strerror(numero);
  return fd;
}

void Result::Commit() {
  std::vector<fs::path> nombres;
  for (std::size_t i = 0; i < set_.Size(); ++i) nombres.push_back(set_.Target(i));
  if (const auto fallo = set_.Commit()) {
    const std::string name = nombres[fallo->file].string();
    throw FortranIoError("Cannot replace file '" + name + "': " + std::strerror(fallo->error), name);
  }
}

void Result::Discard() { set_.Discard(); }

namespace {

// Writes every byte at `offset` (at the file's position when negative) or throws FortranIoError
// with the system's reason (a full disc, a file-size limit).
void WriteAll(int fd, const void* data, std::size_t size, const std::string& name, long where,
              off_t offset = -1) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = offset < 0 ? ::write(fd, p, size) : ::pwrite(fd, p, size, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const std::string why = n < 0 ? std::strerror(errno) : "nothing written";
      throw FortranIoError("Write error on file '" + name + "': " + why, name, where);
    }
    p += n;
    size -= static_cast<std::size_t>(n);
    if (offset >= 0) offset += n;
  }
}

void CloseChecked(int& fd, const std::string& name) {
  if (fd < 0) return;
  const int rc = ::close(fd);
  fd = -1;
  if (rc != 0) throw FortranIoError("Write error on file '" + name + "': " + std::strerror(errno), name);
}

}  // namespace

// ---- Text output ----

OutputFile::OutputFile(Result& result, std::string_view name) : name_(TrimBlanks(name)) {
  std::string error;
  fd_ = result.Create(name, error);
  if (fd_ < 0) throw FortranIoError("Cannot open file '" + name_ + "': " + error, name_);
}

bool OutputFile::Create(Result& result, std::string_view name) {
  name_ = TrimBlanks(name);
  std::string error;
  fd_ = result.Create(name, error);
  return fd_ >= 0;
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
}

void OutputFile::Line(std::string_view text) {
  pending_.append(text);
  pending_ += "\r\n";
  if (pending_.size() >= (1 << 16)) Flush();
}

void OutputFile::Write(const Record& record) {
  for (const std::string& line : record.Lines()) Line(line);
}

void OutputFile::Flush() {
  WriteAll(fd_, pending_.data(), pending_.size(), name_, 0);
  pending_.clear();
}

void OutputFile::Close() {
  Flush();
  CloseChecked(fd_, name_);
}

// ---- Binary records ----

DirectAccessFile::~DirectAccessFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool DirectAccessFile::Open(std::string_view name, std::size_t recordDoubles) {
  name_ = TrimBlanks(name);
  recordDoubles_ = recordDoubles;
  fs::path host;
  try {
    host = RutaHost(name);
  } catch (const FortranIoError&) {
    return false;
  }
  std::error_code ec;
  if (!fs::is_regular_file(host, ec)) return false;
  fd_ = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return false;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return false;
  bytes_ = static_cast<std::uint64_t>(st.st_size);
  return true;
}

bool DirectAccessFile::Create(Result& result, std::string_view name, std::size_t recordDoubles) {
  name_ = TrimBlanks(name);
  recordDoubles_ = recordDoubles;
  std::string error;
  fd_ = result.Create(name, error);
  bytes_ = 0;
  return fd_ >= 0;
}

std::uint64_t DirectAccessFile::Records() const {
  const std::uint64_t length = recordDoubles_ * 8;
  return length == 0 ? 0 : bytes_ / length;
}

std::uint64_t DirectAccessFile::Bytes() const { return bytes_; }

void DirectAccessFile::ReadRecord(std::uint64_t record, double* values) { ReadRecords(record, 1, values); }

void DirectAccessFile::ReadRecords(std::uint64_t first, std::uint64_t count, double* values) {
  const std::uint64_t length = recordDoubles_ * 8;
  if (first < 1 || first - 1 + count > Records())
    throw FortranIoError("Non-existing record number", name_, static_cast<long>(first < 1 ? first : Records() + 1));
  const std::size_t size = static_cast<std::size_t>(count * length);
  unsigned char* bytes = reinterpret_cast<unsigned char*>(values);
  if constexpr (std::endian::native != std::endian::little) {
    swap_.resize(size);
    bytes = swap_.data();
  }
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd_, bytes + done, size - done, static_cast<off_t>((first - 1) * length + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw FortranIoError("Non-existing record number", name_, static_cast<long>(first));
    done += static_cast<std::size_t>(n);
  }
  if constexpr (std::endian::native != std::endian::little)
    FromLittleEndian(bytes, values, static_cast<std::size_t>(count) * recordDoubles_);
}

void DirectAccessFile::WriteRecord(std::uint64_t record, const double* values) {
  WriteRecords(record, 1, values);
}

void DirectAccessFile::WriteRecords(std::uint64_t first, std::uint64_t count, const double* values) {
  const std::uint64_t length = recordDoubles_ * 8;
  const std::size_t size = static_cast<std::size_t>(count * length);
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(values);
  if constexpr (std::endian::native != std::endian::little) {
    swap_.resize(size);
    ToLittleEndian(values, swap_.data(), static_cast<std::size_t>(count) * recordDoubles_);
    bytes = swap_.data();
  }
  const std::uint64_t at = (first - 1) * length;
  WriteAll(fd_, bytes, size, name_, static_cast<long>(first), static_cast<off_t>(at));
  bytes_ = std::max(bytes_, at + size);
}

void DirectAccessFile::Close() { CloseChecked(fd_, name_); }

}  // namespace corvane::tools

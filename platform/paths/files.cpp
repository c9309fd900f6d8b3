#include "platform/paths/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sstream>

#include "platform/error/vberror.h"
#include "platform/paths/paths.h"
#include "platform/paths/replace.h"
#include "platform/text/vbtext.h"

namespace corvane::paths {
namespace {

std::string Full(std::string_view winPath) { return Absolute(winPath); }

// The folder part and the name part of a Windows path.
std::pair<std::string, std::string> SplitName(const std::string& full) {
  std::size_t bs = full.find_last_of(IsHostPath(full) ? '/' : '\\');
  if (bs == std::string::npos) return {"", full};
  std::string folder = full.substr(0, bs);
  if (folder.size() == 2 && folder[1] == ':') folder += '\\';
  if (folder.empty()) folder = "/";
  return {folder, full.substr(bs + 1)};
}

// Raises the runtime's error for a file that cannot be opened or found.
[[noreturn]] void RaiseMissing(const std::string& full, bool fileExpected) {
  fs::path host = ToHost(full);  // raises Device unavailable for an unmapped drive
  std::error_code ec;
  if (!fs::is_directory(host.parent_path(), ec)) throw VbError(kErrPathNotFound, "Path not found: " + text::QuoteForBox(full));
  if (fileExpected && !fs::exists(host, ec)) throw VbError(kErrFileNotFound, "File not found: " + text::QuoteForBox(full));
  throw VbError(kErrPathFileAccess, "Path/File access error: " + text::QuoteForBox(full));
}

// The folder whose disc a test has limited, and the bytes it still takes; or the file at whose
// first write it fills up, the room unlimited until then.
struct FreeSpace {
  fs::path folder;
  std::uintmax_t left = 0;
  std::optional<std::string> fillsAt;  // the file's name
};
std::optional<FreeSpace> g_freeSpace;

WriteWatcher g_writeWatcher;
std::uintmax_t g_discFullRefusals = 0;

// A write of a program of ours begins: the test watching is told.
void Writing(const std::string& winPath) {
  if (g_writeWatcher) g_writeWatcher(winPath);
}

// How many of `size` bytes about to be written to a file fit on its disc (all of them unless a
// test limited its folder); they are taken from the room left.
std::size_t Fits(const fs::path& host, std::size_t size) {
  if (!g_freeSpace) return size;
  std::error_code ec;
  if (!fs::equivalent(host.parent_path(), g_freeSpace->folder, ec)) return size;
  if (g_freeSpace->fillsAt) {
    if (text::UCase(text::Utf8ToCp1252(host.filename().string())) != *g_freeSpace->fillsAt) return size;
    g_freeSpace->fillsAt.reset();
  }
  const std::size_t fits = static_cast<std::size_t>(std::min<std::uintmax_t>(size, g_freeSpace->left));
  g_freeSpace->left -= fits;
  if (fits < size) ++g_discFullRefusals;
  return fits;
}

// The runtime's error for a failed system call on a file being written.
VbError SaveError(int error, const std::string& full) {
  switch (error) {
    case ENOSPC:
    case EDQUOT: return VbError(kErrDiskFull, "Disk full: " + text::QuoteForBox(full));
    case EACCES:
    case EPERM:
    case EROFS: return VbError(kErrPermissionDenied, "Permission denied: " + text::QuoteForBox(full));
    case ENOENT:
    case ENOTDIR: return VbError(kErrPathNotFound, "Path not found: " + text::QuoteForBox(full));
    default: return VbError(kErrPathFileAccess, "Path/File access error: " + text::QuoteForBox(full));
  }
}

bool CaseLess(const std::string& a, const std::string& b) {
  std::string ua = text::UCase(a), ub = text::UCase(b);
  return ua != ub ? ua < ub : a < b;
}

}  // namespace

bool FileExists(std::string_view winPath) {
  try {
    std::error_code ec;
    return fs::is_regular_file(ToHost(winPath), ec);
  } catch (const VbError&) {
    return false;
  }
}

bool FolderExists(std::string_view winPath) {
  try {
    std::error_code ec;
    return fs::is_directory(ToHost(winPath), ec);
  } catch (const VbError&) {
    return false;
  }
}

bool NameTaken(std::string_view winPath) {
  try {
    std::error_code ec;
    return fs::exists(fs::symlink_status(ToHost(winPath), ec));
  } catch (const VbError&) {
    return false;
  }
}

std::uintmax_t FileLen(std::string_view winPath) {
  std::string full = Full(winPath);
  std::error_code ec;
  fs::path host = ToHost(full);
  if (!fs::is_regular_file(host, ec)) RaiseMissing(full, true);
  return fs::file_size(host, ec);
}

FileStamp StampOf(std::string_view winPath) {
  std::string full = Full(winPath);
  std::error_code ec;
  fs::path host = ToHost(full);
  if (!fs::is_regular_file(host, ec)) RaiseMissing(full, true);
  FileStamp stamp;
  stamp.size = fs::file_size(host, ec);
  const fs::file_time_type written = fs::last_write_time(host, ec);
  if (ec) RaiseMissing(full, true);
  stamp.written = static_cast<std::int64_t>(written.time_since_epoch().count());
  return stamp;
}

void MkDir(std::string_view winPath) {
  std::string full = Full(winPath);
  fs::path host = ToHost(full);
  std::error_code ec;
  if (fs::exists(host, ec)) throw VbError(kErrPathFileAccess, "Path/File access error: " + text::QuoteForBox(full));
  if (!fs::is_directory(host.parent_path(), ec)) throw VbError(kErrPathNotFound, "Path not found: " + text::QuoteForBox(full));
  if (!fs::create_directory(host, ec) || ec) throw VbError(kErrPathFileAccess, "Path/File access error: " + text::QuoteForBox(full));
}

void RmDir(std::string_view winPath) {
  std::string full = Full(winPath);
  fs::path host = ToHost(full);
  std::error_code ec;
  if (!fs::is_directory(host, ec)) throw VbError(kErrPathNotFound, "Path not found: " + text::QuoteForBox(full));
  if (!fs::remove(host, ec) || ec) throw VbError(kErrPathFileAccess, "Path/File access error: " + text::QuoteForBox(full));
}

void Kill(std::string_view winPath) {
  std::string full = Full(winPath);
  auto [folder, name] = SplitName(full);
  std::error_code ec;
  if (name.find_first_of("*?") == std::string::npos) {
    KillFile(full);
    return;
  }
  std::vector<std::string> names = ListFiles(folder, name);
  if (names.empty()) throw VbError(kErrFileNotFound, "File not found: " + text::QuoteForBox(full));
  std::string sep = IsHostPath(folder) ? "/" : (folder.back() == '\\' ? "" : "\\");
  for (const std::string& n : names) {
    fs::remove(ToHost(folder + sep + n), ec);
    if (ec) throw VbError(kErrPermissionDenied, "Permission denied: " + text::QuoteForBox(folder + sep + n));
  }
}

void KillFile(std::string_view winPath) {
  std::string full = Full(winPath);
  fs::path host = ToHost(full);
  std::error_code ec;
  if (!fs::is_regular_file(host, ec)) RaiseMissing(full, true);
  if (!fs::remove(host, ec) || ec) throw VbError(kErrPermissionDenied, "Permission denied: " + text::QuoteForBox(full));
}

void KillFileIfExists(std::string_view winPath) {
  if (FileExists(winPath)) KillFile(winPath);
}

void FileCopy(std::string_view from, std::string_view to) {
  std::string src = Full(from);
  std::error_code ec;
  if (!fs::is_regular_file(ToHost(src), ec)) RaiseMissing(src, true);
  // A copy is a save as every other: whole beside the target first, then in its place, so that a
  // full disc leaves the target as it was, never a copy cut where the room ended in its place.
  ReplaceFile(to, ReadAll(src));
}

void Rename(std::string_view from, std::string_view to) {
  std::string src = Full(from), dst = Full(to);
  std::error_code ec;
  fs::path hostSrc = ToHost(src), hostDst = ToHost(dst);
  if (!fs::exists(hostSrc, ec)) RaiseMissing(src, true);
  if (fs::exists(hostDst, ec)) throw VbError(kErrFileExists, "File already exists: " + text::QuoteForBox(dst));
  fs::rename(hostSrc, hostDst, ec);
  if (ec) throw VbError(kErrPathFileAccess, "Path/File access error: " + text::QuoteForBox(dst));
}

void ResizeFile(std::string_view winPath, std::uintmax_t size) {
  std::string full = Full(winPath);
  fs::path host = ToHost(full);
  std::error_code ec;
  if (!fs::is_regular_file(host, ec)) RaiseMissing(full, true);
  // The file at the name itself, not one a link there names.
  const int fd = ::open(host.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0 && errno == ELOOP) throw VbError(kErrPathFileAccess, "Path/File access error: " + text::QuoteForBox(full));
  const bool cut = fd >= 0 && ::ftruncate(fd, static_cast<off_t>(size)) == 0;
  if (fd >= 0) ::close(fd);
  if (!cut) throw VbError(kErrPermissionDenied, "Permission denied: " + text::QuoteForBox(full));
}

void LimitFreeSpace(std::string_view winFolder, std::optional<std::uintmax_t> bytes) {
  if (!bytes) {
    g_freeSpace.reset();
    return;
  }
  g_freeSpace = FreeSpace{ToHost(Full(winFolder)), *bytes, std::nullopt};
}

void FillDiscAt(std::string_view winFile) {
  const auto [folder, name] = SplitName(Full(winFile));
  g_freeSpace = FreeSpace{ToHost(folder), 0, text::UCase(name)};
}

std::uintmax_t DiscFullRefusals() { return g_discFullRefusals; }

void WatchWrites(WriteWatcher watcher) { g_writeWatcher = std::move(watcher); }

namespace {

std::vector<std::string> List(std::string_view winFolder, std::string_view pattern, bool folders) {
  std::string full = Full(winFolder);
  fs::path host = ToHost(full);
  std::error_code ec;
  if (!fs::is_directory(host, ec)) throw VbError(kErrPathNotFound, "Path not found: " + text::QuoteForBox(full));
  std::vector<std::string> names;
  for (fs::directory_iterator it(host, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeEc;
    bool isFolder = it->is_directory(typeEc);
    if (isFolder != folders || (!folders && !it->is_regular_file(typeEc))) continue;
    std::string name = text::Utf8ToCp1252(it->path().filename().string());
    if (folders || MatchesPattern(name, pattern)) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), CaseLess);
  return names;
}

}  // namespace

std::vector<std::string> ListFiles(std::string_view winFolder, std::string_view pattern) {
  return List(winFolder, pattern, false);
}

std::vector<std::string> ListFolders(std::string_view winFolder) { return List(winFolder, "*", true); }

std::string SharedHostFolder(std::string_view winFolder) {
  const fs::path host = ToHost(Full(winFolder));
  std::vector<fs::path> shared{"/", "/tmp", "/var/tmp", "/dev/shm"};
  std::error_code ec;
  if (fs::path temporary = fs::temp_directory_path(ec); !ec) shared.push_back(temporary);
  for (const fs::path& folder : shared) {
    // The same folder under another name (a link, a different case of the letters) counts too.
    if (fs::equivalent(host, folder, ec) && !ec) return host.string();
  }
  return {};
}

std::ifstream OpenIn(std::string_view winPath, bool binary) {
  std::string full = Full(winPath);
  fs::path host = ToHost(full);
  std::error_code ec;
  if (!fs::is_regular_file(host, ec)) RaiseMissing(full, true);
  std::ifstream in(host, binary ? std::ios::binary : std::ios::in);
  if (!in) RaiseMissing(full, true);
  return in;
}

namespace {

// The descriptor under WriteAll and TextWriter (which tell the watching test first), of the file at
// the name itself: a link there is never written through. Written anew, a link is replaced by a
// new file (removed, and the name then taken only where nothing stands at it, so that no link put
// there meanwhile is followed either); appended to, it is refused.
int OpenOut(const std::string& full, bool append) {
  fs::path host = ToHost(full);
  constexpr int kFlags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW;
  if (append) {
    const int fd = ::open(host.c_str(), kFlags | O_APPEND, 0666);
    if (fd < 0) RaiseMissing(full, false);
    return fd;
  }
  for (int attempt = 0; attempt < 3; ++attempt) {
    int fd = ::open(host.c_str(), kFlags | O_TRUNC, 0666);
    if (fd >= 0 || errno != ELOOP) {
      if (fd < 0) RaiseMissing(full, false);
      return fd;
    }
    if (::unlink(host.c_str()) != 0) break;
    fd = ::open(host.c_str(), kFlags | O_EXCL, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  RaiseMissing(full, false);
}

// Writes every byte, or false.
bool WriteBytes(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string ReadAll(std::string_view winPath) {
  std::ifstream in = OpenIn(winPath);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::vector<std::string> ReadLines(std::string_view winPath) { return text::SplitLines(ReadAll(winPath)); }

void WriteAll(std::string_view winPath, std::string_view bytes) {
  Writing(std::string(winPath));
  const std::string full = Full(winPath);
  const int fd = OpenOut(full, false);
  const std::size_t fits = g_freeSpace ? Fits(ToHost(full), bytes.size()) : bytes.size();
  bool ok = WriteBytes(fd, bytes.data(), fits);
  ok = ::close(fd) == 0 && ok;
  if (!ok || fits < bytes.size()) throw VbError(kErrDiskFull, "Disk full: " + text::QuoteForBox(full));
}

namespace {

// A file descriptor closed on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  int Close() {
    int r = ::close(fd_);
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

// Writes the bytes of a file of a set to its temporary; raises the runtime's error on any failure
// (the set, not committed, then leaves no temporary).
void Stage(ReplaceSet& set, std::string_view winPath, const std::string& full, std::string_view bytes) {
  Writing(std::string(winPath));
  int error = 0;
  Descriptor fd(set.Add(ToHost(full), error));
  if (fd.Get() < 0) throw SaveError(error, full);
  const char* data = bytes.data();
  std::size_t left = Fits(set.Target(set.Size() - 1), bytes.size());
  if (left < bytes.size()) {
    if (::write(fd.Get(), data, left) < 0) throw SaveError(errno, full);
    throw SaveError(ENOSPC, full);
  }
  while (left > 0) {
    ssize_t written = ::write(fd.Get(), data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) throw SaveError(written < 0 ? errno : ENOSPC, full);
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  if (fd.Close() != 0) throw SaveError(errno, full);
}

}  // namespace

bool MayWriteFile(std::string_view winPath) {
  try {
    return MayWriteHostFile(ToHost(winPath));
  } catch (const VbError&) {
    return true;
  }
}

void ReplaceFile(std::string_view winPath, std::string_view bytes) {
  ReplaceSet set;
  const std::string full = Full(winPath);
  Stage(set, winPath, full, bytes);
  if (const auto failure = set.Commit()) throw SaveError(failure->error, full);
}

void ReplaceFiles(const std::vector<std::pair<std::string, std::string>>& files) {
  ReplaceSet set;
  // The path of each file of the set as the program named it, in the set's order (a file named
  // twice is written once, with its last bytes).
  std::vector<std::pair<fs::path, std::string>> nombres;
  for (const auto& [path, bytes] : files) {
    const std::string full = Full(path);
    Stage(set, path, full, bytes);
    const fs::path& target = set.Target(set.Size() - 1);
    std::erase_if(nombres, [&](const auto& n) { return n.first == target; });
    nombres.emplace_back(target, full);
  }
  // Every file is whole on the disc: the set puts them in place, or none.
  if (const auto failure = set.Commit()) throw SaveError(failure->error, nombres[failure->file].second);
}

TextWriter::TextWriter(std::string_view winPath, Mode mode) : path_(Full(winPath)) {
  Writing(std::string(winPath));
  fd_ = OpenOut(path_, mode == Mode::Append);
}

TextWriter::~TextWriter() {
  if (fd_ < 0) return;
  Flush();
  ::close(fd_);
}

void TextWriter::Write(std::string_view text) {
  const std::size_t fits = g_freeSpace ? Fits(ToHost(path_), text.size()) : text.size();
  pending_.append(text.substr(0, fits));
  if (fits < text.size() || pending_.size() >= (1u << 16)) Flush();
  if (fits < text.size()) failed_ = true;
  if (failed_) throw VbError(kErrDiskFull, "Disk full: " + text::QuoteForBox(path_));
}

void TextWriter::Flush() {
  if (fd_ < 0 || !WriteBytes(fd_, pending_.data(), pending_.size())) failed_ = true;
  pending_.clear();
}

void TextWriter::Line(std::string_view text) {
  Write(text);
  Write(text::kCrLf);
}

void TextWriter::Close() {
  if (fd_ < 0) return;
  Flush();
  const bool ok = ::close(fd_) == 0 && !failed_;
  fd_ = -1;
  if (!ok) throw VbError(kErrDiskFull, "Disk full: " + text::QuoteForBox(path_));
}

}  // namespace corvane::paths

#pragma once
// File and folder operations on Windows paths, with the runtime's errors (VbError) and the path
// in each error's text.
#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane::paths {

bool FileExists(std::string_view winPath);
bool FolderExists(std::string_view winPath);
// Whether anything has this name: a file, a folder or any other entry. A name to move a file to
// must be free of all of them (Rename refuses a name a folder holds).
bool NameTaken(std::string_view winPath);
std::uintmax_t FileLen(std::string_view winPath);
// A file's size and the moment it was last written, as the file system keeps them: two stamps of
// a file differ when something wrote it between them.
struct FileStamp {
  std::uintmax_t size = 0;
  std::int64_t written = 0;  // in the file system's own ticks
  bool operator==(const FileStamp&) const = default;
};
// "File not found" when there is no such file.
FileStamp StampOf(std::string_view winPath);
void MkDir(std::string_view winPath);   // "Path/File access error" when it exists
void RmDir(std::string_view winPath);
// Deletes the files that match the name part (which may hold "*" and "?"); "File not found"
// when none matches.
void Kill(std::string_view winPath);
// Deletes exactly the file named, taking "*" and "?" as plain characters (a host name may hold
// them): what the operator picked in a list is the only file removed.
void KillFile(std::string_view winPath);
// KillFile when the file exists (FileExists); nothing when it does not. A file that exists and
// cannot be deleted raises KillFile's error.
void KillFileIfExists(std::string_view winPath);
// Copies a file as ReplaceFile saves one: whole or not at all, the target as it was after a
// failure. A failure names its cause as the runtime does: a full disc is "Disk full", also the
// disc a test limited (LimitFreeSpace).
void FileCopy(std::string_view from, std::string_view to);
void Rename(std::string_view from, std::string_view to);
// Cuts a file to its first `size` bytes; a link at the name is refused ("Path/File access error"),
// never the file it names cut.
void ResizeFile(std::string_view winPath, std::uintmax_t size);

// Names of the files, or of the folders, in a folder that match a pattern, sorted without regard
// to case.
std::vector<std::string> ListFiles(std::string_view winFolder, std::string_view pattern = "*");
std::vector<std::string> ListFolders(std::string_view winFolder);

// The host folder of a Windows folder when the whole computer shares it: the root, or one of the
// system's temporary folders (TMPDIR, /tmp, /var/tmp, /dev/shm), where other programs keep their
// files. A program of ours never empties such a folder. With drive C mapped to the host's root,
// "C:\TMP" is the host's /tmp (the lookup ignores case). Empty for any other folder.
std::string SharedHostFolder(std::string_view winFolder);

// Whole files. WriteAll writes in place (not through the safe replace); a link at the name is
// replaced by the new file, never written through.
std::string ReadAll(std::string_view winPath);
std::vector<std::string> ReadLines(std::string_view winPath);  // text::SplitLines: CR LF, LF or CR
void WriteAll(std::string_view winPath, std::string_view bytes);

// Replaces a whole file safely (ReplaceSet, platform/paths/replace.h): the bytes go to a
// temporary file in the same folder, which is flushed to the disc and then renamed over the file,
// so a failed save leaves the old file as it was. A file the user may not write is refused with
// "Permission denied", as Windows refuses to replace a read-only file (a rename alone would
// replace it); a new file takes the folder's usual permissions, a replaced one keeps its own. A
// link at the name is replaced by the file, never written through.
// Raises the runtime's error, with the path in its text, on any failure.
void ReplaceFile(std::string_view winPath, std::string_view bytes);
// Replaces several files as one result (a header and its binary, a listing), by the same
// ReplaceSet: each is written whole to its temporary beside it first, and only once all of them
// are on the disc are they renamed into place; a rename that fails gives the files already moved
// back what they were. So a full disc, a read-only file or a missing folder leaves every old file
// as it was and no new one cut. Raises the first failure's error, with its path in its text.
void ReplaceFiles(const std::vector<std::pair<std::string, std::string>>& files);
// Whether the user may write an existing file (MayWriteHostFile): not when it has no write
// permission for anyone (what stands for the read-only attribute, refused to root as well, whose
// override would let it through), nor when its permissions deny the running user. True for a file
// that does not exist yet.
bool MayWriteFile(std::string_view winPath);

// The room left on the disc of a folder, as a test sets it (the simulated range's full disc): from
// now on the files directly in the folder take `bytes` more bytes, and the write that passes the
// limit writes what still fits and fails as on a full disc ("Disk full"). std::nullopt frees the
// disc again. One folder at a time.
void LimitFreeSpace(std::string_view winFolder, std::optional<std::uintmax_t> bytes);
// The disc of a file's folder fills up just as that file begins to be written (a test's full disc
// at a given step of a run): until then the folder's files take what they write; that write, and
// every later one into the folder, fails as on a full disc. LimitFreeSpace(folder, std::nullopt)
// frees it again. One folder at a time, as above.
void FillDiscAt(std::string_view winFile);
// How many writes the disc a test limited has refused so far (each cut where its room ended): a
// test tells from it which write of a run met the full disc.
std::uintmax_t DiscFullRefusals();

// Told the Windows path (as the program named it) of every file a program of ours begins to write,
// replace, copy to or append to, before a byte of it is written: a test's power cut or full disc
// at a given step of a run. An empty function stops the telling.
using WriteWatcher = std::function<void(const std::string& winPath)>;
void WatchWrites(WriteWatcher watcher);

// A text file written line by line with CR LF ends (Open ... For Output / Append, Print #). Nothing
// is written through a link: Output replaces a link at the name by a new file, and Append refuses
// one ("Path/File access error"), whose lines would go into the file it names.
class TextWriter {
 public:
  enum class Mode { Output, Append };
  explicit TextWriter(std::string_view winPath, Mode mode = Mode::Output);
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;
  void Line(std::string_view text);   // text and CR LF
  void Write(std::string_view text);  // text alone
  void Close();                       // reports a failed write as an error
  const std::string& Path() const { return path_; }

 private:
  void Flush();
  std::string path_;
  int fd_ = -1;
  std::string pending_;  // written at Close, or once it grows large
  bool failed_ = false;
};

// Opens a host stream for a Windows path; the runtime's errors on failure. Writing has no stream of
// its own: every write goes through WriteAll, TextWriter or ReplaceFile(s), which a test watches and
// whose disc it can fill.
std::ifstream OpenIn(std::string_view winPath, bool binary = true);

}  // namespace corvane::paths

#pragma once
// Files of the tools: names as the control files give them (Windows paths resolved through the
// drive map, or plain host paths), sequential text input with formatted and list-directed reads,
// text output with CR LF lines, and direct-access binary files of fixed-length records.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/paths/replace.h"
#include "tools/common/formato.h"

namespace corvane::tools {

// ---- Names ----
// Sets up the drives of a tool process: CORVANE_DRIVES as corvane exports it to its children, or
// else drive C = the range folder (the tools live in <range>\CORVANE\EXE). The process's working
// folder becomes the current folder for relative names.
void InitToolDrives(const char* argv0);
// The host path of a file name: leading and trailing blanks dropped; "C:\..." through the drive
// map, a name beginning with "/" as a host path, a relative name from the current folder; every
// component matched without regard to case. Throws FortranIoError when the drive is not mapped or
// the name holds a control character.
std::filesystem::path RutaHost(std::string_view name);

// ---- Sequential text input ----
// A target of a list-directed read. Texts receive the item in full (no padding): the caller
// checks the width its field allows.
class ListTarget {
 public:
  static ListTarget Text(std::string& s) { return ListTarget(&s, nullptr, nullptr); }
  // A file name: a text, except that a TAB between two parts of an unquoted name (no blank, comma,
  // "/" or "!" comment after it) does not end it. It stays in the name, which then holds a control
  // character and is refused (CompruebaCaracteresNombre), instead of being read as the part before
  // it: "C:\X\AB_12000<TAB>.CAB" never names C:\X\AB_12000.
  static ListTarget Name(std::string& s) { return ListTarget(&s, nullptr, nullptr, true); }
  static ListTarget Integer(std::int32_t& v) { return ListTarget(nullptr, &v, nullptr); }
  static ListTarget Real(double& v) { return ListTarget(nullptr, nullptr, &v); }

 private:
  friend class InputFile;
  ListTarget(std::string* s, std::int32_t* i, double* d, bool name = false)
      : text_(s), int_(i), real_(d), name_(name) {}
  std::string* text_;
  std::int32_t* int_;
  double* real_;
  bool name_;
};

class InputFile;

// One formatted READ statement: fields taken left to right from the current line; Slash() moves
// to the next line. A line shorter than its fields reads as if padded with blanks. The line is
// the file's own buffer: a reader is used before the next read of its file.
class FieldReader {
 public:
  std::string A(int w);                 // the w columns of the field
  std::int32_t I(int w);
  double G(int w, int d);               // also F, E and D fields
  FieldReader& X(int n);
  FieldReader& Slash();
  // The columns of the line after the fields taken so far (empty past its end): what a fixed
  // field leaves unread, for a check that a value did not run past its field.
  std::string_view Rest() const;

 private:
  friend class InputFile;
  FieldReader(InputFile& file, std::string_view line) : file_(file), line_(line) {}
  std::string_view Take(int w);
  InputFile& file_;
  std::string_view line_;
  std::size_t pos_ = 0;
};

// A text file read line by line through a buffer of at most kMaxLine bytes, so that a reader
// keeps only the line it is reading whatever the size of the file. A longer line reads as its
// first kMaxLine characters.
class InputFile {
 public:
  static constexpr std::size_t kMaxLine = 1 << 18;

  InputFile() = default;
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Opens an existing text file; false (and nothing opened) when it cannot be read.
  bool Open(std::string_view name);
  // Opens or throws FortranIoError "Cannot open file".
  void OpenOrFail(std::string_view name);
  // Starts a formatted READ on the next line (FortranIoError "End of file" when none is left).
  FieldReader Read();
  // Skips n lines (a READ with "/" edits only).
  void Skip(int n);
  // A list-directed READ: starts at the next line, reads as many items as it needs from as many
  // lines as needed; blanks, TABs and commas separate; "/" ends the read leaving the remaining
  // targets unchanged; the rest of the last line used is dropped. Texts: 'quoted' (two
  // apostrophes stand for one), "quoted", or up to the next separator. Errors: FortranIoError.
  void List(std::initializer_list<ListTarget> targets);
  void Close();
  const std::string& Name() const { return name_; }
  long LineNumber() const { return static_cast<long>(next_); }  // lines consumed so far

 private:
  friend class FieldReader;
  std::string_view NextLine();
  std::string_view LongLine();
  bool Fill();  // reads more of the file behind the unread bytes; false at its end
  // The length of the line end at `at` in the buffer, 0 where the line does not end there.
  std::size_t FinEn(std::size_t at);
  std::string name_;
  int fd_ = -1;
  std::unique_ptr<char[]> buffer_;
  std::size_t size_ = 0;             // of the buffer
  std::size_t begin_ = 0, end_ = 0;  // the unread bytes of the buffer
  bool atEnd_ = false;
  // How the file ends its lines, known at its first end: with LF (alone, or with CRs beside it), or
  // with lone CRs only, as an old editor saved it.
  enum class Fines { SinSaber, ConLf, SoloCr } fines_ = Fines::SinSaber;
  std::size_t next_ = 0;
  std::string longLine_;
};

class Console;
// A file name read by a list read of its own (the first item of its line; the rest of the line is
// not read), refused by CompruebaNombre, `que` naming it, when it holds a control character or
// runs past the `ancho` characters that the tool holds it in.
std::string LeeNombre(Console& con, InputFile& in, std::string_view que, std::size_t ancho);

// ---- Results ----
// The files of one result (a header and its binary, and karvo's listing), replaced as one by
// corvane's safe replace (paths::ReplaceSet): each file is written to a temporary file beside its
// final name, and Commit() flushes them all to the disc and moves them into place once every one
// is complete, giving the files already moved their earlier contents back when one cannot be. A
// result that is not committed (a stop, a write error, a full disc) removes its temporaries and
// leaves the files of an earlier run as they were. A link at an output's name is replaced by the
// result's file, never written through: the file it names stays as it was.
class Result {
 public:
  Result() = default;
  Result(const Result&) = delete;
  Result& operator=(const Result&) = delete;

  // Creates the temporary file of a final name and returns its descriptor, open for writing;
  // -1 when the file cannot be written there (no such folder, a folder of that name, a file the
  // user may not write), with `error` saying why.
  int Create(std::string_view name, std::string& error);
  // Puts every file in place; when one cannot be, every file is as it was and FortranIoError is
  // thrown.
  void Commit();
  // Removes the temporaries (also done when an uncommitted result goes).
  void Discard();

 private:
  paths::ReplaceSet set_;
};

// ---- Text output ----
// A text file of a result, written with CR LF lines.
class OutputFile {
 public:
  OutputFile() = default;
  // Throws FortranIoError when the file cannot be created.
  OutputFile(Result& result, std::string_view name);
  // Creates the file of a result; false when it cannot be created (as Result::Create), for the
  // tool to say so in its own words (ImposibleAbrirSalida).
  bool Create(Result& result, std::string_view name);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  void Line(std::string_view text);  // throws FortranIoError when a write fails
  void Write(const Record& record);  // every line of the statement
  void Close();                      // throws FortranIoError when a write failed

 private:
  void Flush();
  std::string name_;
  int fd_ = -1;
  std::string pending_;
};

// ---- Direct-access binary files of little-endian doubles ----
class DirectAccessFile {
 public:
  DirectAccessFile() = default;
  ~DirectAccessFile();
  DirectAccessFile(const DirectAccessFile&) = delete;
  DirectAccessFile& operator=(const DirectAccessFile&) = delete;

  // Opens an existing file for reading, records of `recordDoubles` doubles. False when it cannot
  // be opened.
  bool Open(std::string_view name, std::size_t recordDoubles);
  // Creates a file of a result for writing. False when it cannot be created.
  bool Create(Result& result, std::string_view name, std::size_t recordDoubles);
  // Number of whole records in the file, and its size in bytes.
  std::uint64_t Records() const;
  std::uint64_t Bytes() const;
  // Record numbers from 1. FortranIoError when a record is missing or a write fails. The
  // Records forms read or write `count` consecutive records at once.
  void ReadRecord(std::uint64_t record, double* values);
  void ReadRecords(std::uint64_t first, std::uint64_t count, double* values);
  void WriteRecord(std::uint64_t record, const double* values);
  void WriteRecords(std::uint64_t first, std::uint64_t count, const double* values);
  void Close();  // throws FortranIoError when a write failed

 private:
  std::string name_;
  int fd_ = -1;
  std::uint64_t bytes_ = 0;
  std::size_t recordDoubles_ = 0;
  std::vector<unsigned char> swap_;  // byte order conversion on big-endian hosts
};

}  // namespace corvane::tools

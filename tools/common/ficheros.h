#pragma once
// Files of the tools: names as the control files give them (Windows paths resolved through the
// drive map, or plain host paths), sequential text input with formatted and list-directed reads,
// text output with CR LF lines, and direct-access binary files of fixed-length records.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tools/common/formato.h"

namespace corvane::tools {

// ---- Names ----
// Sets up the drives of a tool process: CORVANE_DRIVES as corvane exports it to its children, or
// else drive C = the range folder (the tools live in <range>\CORVANE\EXE). The process's working
// folder becomes the current folder for relative names.
void InitToolDrives(const char* argv0);
// The host path of a file name: leading and trailing blanks dropped; "C:\..." through the drive
// map, a name beginning with "/" as a host path, a relative name from the current folder; every
// component matched without regard to case. Throws FortranIoError when the drive is not mapped.
std::filesystem::path RutaHost(std::string_view name);

// ---- Sequential text input ----
// A target of a list-directed read. Texts receive the item in full (no padding): the caller
// checks the width its field allows.
class ListTarget {
 public:
  static ListTarget Text(std::string& s) { return ListTarget(&s, nullptr, nullptr); }
  static ListTarget Integer(std::int32_t& v) { return ListTarget(nullptr, &v, nullptr); }
  static ListTarget Real(double& v) { return ListTarget(nullptr, nullptr, &v); }

 private:
  friend class InputFile;
  ListTarget(std::string* s, std::int32_t* i, double* d) : text_(s), int_(i), real_(d) {}
  std::string* text_;
  std::int32_t* int_;
  double* real_;
};

class InputFile;

// One formatted READ statement: fields taken left to right from the current line; Slash() moves
// to the next line. A line shorter than its fields reads as if padded with blanks.
class FieldReader {
 public:
  std::string A(int w);                 // the w columns of the field
  std::int32_t I(int w);
  double G(int w, int d);               // also F, E and D fields
  FieldReader& X(int n);
  FieldReader& Slash();
  const std::string& CurrentLine() const { return line_; }

 private:
  friend class InputFile;
  FieldReader(InputFile& file, std::string line) : file_(file), line_(std::move(line)) {}
  std::string Take(int w);
  InputFile& file_;
  std::string line_;
  std::size_t pos_ = 0;
};

class InputFile {
 public:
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
  const std::string& Name() const { return name_; }
  long LineNumber() const { return static_cast<long>(next_); }  // lines consumed so far

 private:
  friend class FieldReader;
  std::string NextLine();
  std::string name_;
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
};

// ---- Text output ----
// A text file written with CR LF lines, created or emptied when opened.
class OutputFile {
 public:
  // Throws FortranIoError when the file cannot be created.
  explicit OutputFile(std::string_view name);
  void Line(std::string_view text);
  void Write(const Record& record);  // every line of the statement
  void Close();                      // throws FortranIoError when a write failed

 private:
  std::string name_;
  std::ofstream out_;
};

// ---- Direct-access binary files of little-endian doubles ----
class DirectAccessFile {
 public:
  enum class Mode { Read, Write };
  // Record length in doubles. Write mode creates the file, or empties an existing one (an old
  // longer result would otherwise leave its records behind). False when it cannot be opened.
  bool Open(std::string_view name, Mode mode, std::size_t recordDoubles);
  // Number of whole records in the file.
  std::uint64_t Records();
  // Record numbers from 1. FortranIoError when the record is missing or a write fails.
  void ReadRecord(std::uint64_t record, double* values);
  void WriteRecord(std::uint64_t record, const double* values);
  void Close();

 private:
  std::string name_;
  std::fstream io_;
  std::size_t recordDoubles_ = 0;
};

}  // namespace corvane::tools

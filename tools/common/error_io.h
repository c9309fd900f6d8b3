#pragma once
// The failure of the file layer (end of file, bad number, file that cannot be opened): the field
// readers raise it, and a tool's console reports it and ends the program with a file error's status.
#include <stdexcept>
#include <string>
#include <utility>

namespace corvane::tools {

// A failure of the file layer, reported with the file and line (or record) where it happened.
class FortranIoError : public std::runtime_error {
 public:
  FortranIoError(std::string what, std::string file, long where = 0)
      : std::runtime_error(what), file_(std::move(file)), where_(where) {}
  const std::string& File() const { return file_; }
  long Where() const { return where_; }  // line or record number, 0 when none applies

 private:
  std::string file_;
  long where_;
};

}  // namespace corvane::tools

#pragma once
// A path as the program keeps it once a file or a window named it: made only by PathFault's check
// within the width of the field that holds it, so that what takes one (a control file's writer, a
// copy, a tool's command line) never looks at its text again. The empty path names no file.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "platform/paths/paths.h"

namespace corvane::paths {

class CheckedPath {
 public:
  CheckedPath() = default;
  // The path when PathFault finds nothing wrong with it within `width` characters; the empty text
  // is the empty path. No value for any other text: PathFault says why.
  static std::optional<CheckedPath> Of(std::string path, std::size_t width) {
    if (!path.empty() && !PathFault(path, width).empty()) return std::nullopt;
    return CheckedPath(std::move(path));
  }
  const std::string& str() const { return path_; }
  bool empty() const { return path_.empty(); }
  friend bool operator==(const CheckedPath& a, const CheckedPath& b) { return a.path_ == b.path_; }

 private:
  explicit CheckedPath(std::string path) : path_(std::move(path)) {}
  std::string path_;
};

}  // namespace corvane::paths

#pragma once
// A scratch range folder for tests: drive C mapped to a fresh temporary folder.
#include <filesystem>
#include <unistd.h>

#include <string>

#include "platform/paths/paths.h"

namespace corvane::test {

class TempRange {
 public:
  TempRange() {
    root_ = std::filesystem::temp_directory_path() /
            ("corvane-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    // Clears any folder an earlier process with the same id and count left behind.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    paths::DriveMap map;
    map.Set('C', root_);
    paths::SetDriveMap(map);
    paths::ChDrive('C');
    paths::ChDir("C:\\");
  }
  ~TempRange() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(root_, ec);
  }
  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path Host(const std::string& relative) const { return root_ / relative; }

 private:
  static inline int counter_ = 0;
  std::filesystem::path root_;
};

}  // namespace corvane::test

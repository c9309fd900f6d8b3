#pragma once
// The scratch range folder of a fuzzing process: drive C mapped to a fresh temporary folder,
// files of the input written into it. The harnesses only read what they write there. The folder
// is in memory (/dev/shm) where the machine has one: every run writes its files anew, and a disc
// folder makes that twenty times slower.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/paths/paths.h"

namespace corvane::fuzz {

class Arena {
 public:
  Arena() {
    std::error_code ec;
    const std::filesystem::path memoria = "/dev/shm";
    const bool enMemoria = std::filesystem::is_directory(memoria, ec) && ::access(memoria.c_str(), W_OK) == 0;
    root_ = (enMemoria ? memoria : std::filesystem::temp_directory_path()) /
            ("corvane-fuzz-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "MED");
    paths::DriveMap map;
    map.Set('C', root_);
    paths::SetDriveMap(map);
    paths::ChDrive('C');
    paths::ChDir("C:\\");
  }
  ~Arena() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  void Write(const std::string& relative, std::string_view bytes) const {
    std::ofstream(root_ / relative, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::filesystem::path root_;
};

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace corvane::fuzz

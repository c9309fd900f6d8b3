#pragma once
// The scratch range folder of a fuzzing process: drive C mapped to a fresh temporary folder,
// files of the input written into it. The harnesses only read what they write there. The folder
// is in memory (/dev/shm) where the machine has one: every run writes its files anew, and a disc
// folder makes that twenty times slower.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/paths/paths.h"

namespace corvane::fuzz {

// The bytes the harness wrote for the current input (Arena::Write), so that the judge of a box can
// tell a text the input holds from one the program made; emptied when the input is done (the host
// of an input, or the harness itself).
inline std::string& Escritos() {
  static std::string escritos;
  return escritos;
}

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
  // Writes a file of the input, its folders made when missing.
  void Write(const std::string& relative, std::string_view bytes) const {
    Escritos().append(bytes);
    std::error_code ec;
    std::filesystem::create_directories((root_ / relative).parent_path(), ec);
    std::ofstream(root_ / relative, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // Empties a folder of what the last input left there (a run's folders and files), so that every
  // input starts on the same range.
  void Vacia(const std::string& relative) const {
    std::error_code ec;
    std::filesystem::remove_all(root_ / relative, ec);
    std::filesystem::create_directories(root_ / relative, ec);
  }

 private:
  std::filesystem::path root_;
};

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// An input that holds two files: what comes before the first separator line and what follows
// it; without the separator the second file is missing (nullopt).
inline std::pair<std::string_view, std::optional<std::string_view>> DosFicheros(std::string_view input,
                                                                               std::string_view separador) {
  const std::size_t corte = input.find(separador);
  if (corte == std::string_view::npos) return {input, std::nullopt};
  return {input.substr(0, corte), input.substr(corte + separador.size())};
}

}  // namespace corvane::fuzz

#pragma once
// The probe calibration's tool as a test plays it, on the path a run takes: TRAMUL and MOLTEP are
// small programs in the tools folder, found and started as the run starts the real ones, each path
// one argument. What the tool does (read its control file, write its result and listing) the test
// does as the program starts, and the program then ends with the exit code the test answered.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/Globales.h"
#include "base/Procedimientos.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/process/process.h"

namespace corvane::test {

class HerramientaSonda {
 public:
  // The program's name and the arguments it was started with.
  using Orden = std::vector<std::string>;
  // What the tool does once started; answers its exit code.
  using Trabajo = std::function<int(const Orden&)>;

  // The tools folder of the range (the installation file's EXE) with both programs in it.
  HerramientaSonda() {
    DirectorioHerramientas = kCarpeta;
    CreaRutaCompleta(kCarpeta);
    const std::filesystem::path carpeta = paths::ToHost(kCarpeta);
    codigo_ = carpeta / "codigo";
    for (const char* nombre : {"TRAMUL", "MOLTEP"}) {
      const std::filesystem::path programa = carpeta / nombre;
      std::ofstream(programa) << "#!/bin/sh\nexit \"$(cat '" << codigo_.string() << "')\"\n";
      ::chmod(programa.c_str(), 0755);
    }
    process::WatchChildren({.starting = [this](const process::Command& c, const std::filesystem::path&, bool) {
      const std::string nombre = c.program.filename().string();
      if (nombre != "TRAMUL" && nombre != "MOLTEP") return;
      Orden orden{nombre};
      orden.insert(orden.end(), c.args.begin(), c.args.end());
      const int codigo = trabajo ? trabajo(orden) : 0;
      std::ofstream(codigo_) << codigo;
    }});
  }
  ~HerramientaSonda() { process::WatchChildren({}); }
  HerramientaSonda(const HerramientaSonda&) = delete;
  HerramientaSonda& operator=(const HerramientaSonda&) = delete;

  // Takes a program out of the tools folder: the run cannot start it.
  void Quita(const std::string& nombre) { paths::KillFile(paths::InFolder(kCarpeta, nombre)); }

  Trabajo trabajo;

 private:
  static inline const std::string kCarpeta = "C:\\CORVANE\\EXE";
  std::filesystem::path codigo_;
};

}  // namespace corvane::test

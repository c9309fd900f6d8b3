#pragma once
// The installation file VESK.FID: RUN ACQUISITION writes it just before the run, and the run's
// configuration chain reads it to find the configuration files and the definition to run. One
// declared list of its keys serves the writer and the reader.
#include <array>
#include <string>

namespace corvane::acquisition {

// The values of the file, in the order of its lines: the equipment, path, limits and controller
// files, the tools folder and the definition (.MED) to run.
struct Instalacion {
  std::string equipos, director, limites, controladores, exe, vesk;
};

// The keys of the file's lines, in order (FIN ends it), and the value each line holds.
struct ClaveInstalacion {
  const char* clave;
  std::string Instalacion::*valor;
  // The run reads this value (the controller file and the tools folder are passed over).
  bool leida;
};
const std::array<ClaveInstalacion, 6>& ClavesInstalacion();

// The file's text: each key in the first print zone and its value from column 15, CR LF, then FIN.
std::string TextoFicheroInstalacion(const Instalacion& i);

// Reads the file's lines up to its FIN: the values of the keys the run reads, each a path that can
// be used within the width of a file's path (config::FalloRuta). What is wrong, as the chain's box
// says it after the file's name ("Line 3 (LIMITES): the path ..."), or "" with the values in `i`.
std::string LeeValoresInstalacion(const std::string& ruta, Instalacion& i);

}  // namespace corvane::acquisition

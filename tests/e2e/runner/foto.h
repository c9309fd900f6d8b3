#pragma once
// What a range folder holds on disc, taken at one moment, and putting it back as it was: the
// crawl puts the range back after each value it types, and a run replayed with the disc full at
// each of its writes starts each time from the files the run started from.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace corvane::e2e {

// One entry of a folder on disc.
struct Entrada {
  bool carpeta = false;
  std::uintmax_t tamano = 0;
  std::filesystem::file_time_type hora;
  bool conContenido = false;
  std::string contenido;
};
using Foto = std::map<std::string, Entrada>;  // by host path

// Every entry under the folder (the folder itself left out), with the bytes of each file up to
// `contenidoMaximo` bytes long (none with 0).
Foto Fotografia(const std::filesystem::path& raiz, std::uintmax_t contenidoMaximo);

// Puts the files back as `inicial` (taken with contents) holds them, `ahora` being a picture of
// what is there now: what is new goes, the top of each new branch first; what changed is written
// again with its time. Answers the files it cannot put back (their contents were not kept).
std::vector<std::string> Restaura(const Foto& inicial, const Foto& ahora);

// The bytes of a file; empty when it cannot be read.
std::string LeeBytes(const std::filesystem::path& fichero);

}  // namespace corvane::e2e

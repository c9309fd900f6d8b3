/*
 * Takes a picture of a folder tree and puts the tree back from it. Fotografia walks every entry
 * under a root, noting for each whether it is a folder, its size and write time, and the bytes of
 * files no larger than a limit. Restaura compares a picture taken with contents against a later
 * one, removes what is new, recreates missing folders and rewrites each changed file from its kept
 * bytes. LeeBytes reads a whole file.
 */
#include "tests/e2e/runner/foto.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace corvane::e2e {

namespace fs = std::filesystem;

std::string LeeBytes(const fs::path& fichero) {
  std::ifstream in(fichero, std::ios::binary | std::ios::ate);
  if (!in) return "";
  // Opened at the end, tellg gives the size; a failed tellg (-1) becomes 0.
  std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Trims to what was really read, should the file shrink meanwhile.
  bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return bytes;
}

Foto Fotografia(const fs::path& raiz, std::uintmax_t contenidoMaximo) {
  Foto foto;
  std::error_code ec;
  // An error ends the walk early; the entries found so far stay in the picture.
  for (fs::recursive_directory_iterator it(raiz, fs::directory_options::skip_permission_denied, ec), fin;
       !ec && it != fin; it.increment(ec)) {
    std::error_code e;
    Entrada entrada;
    entrada.carpeta = it->is_directory(e);
    if (!entrada.carpeta) {
      entrada.tamano = it->file_size(e);
      entrada.hora = it->last_write_time(e);
      if (entrada.tamano <= contenidoMaximo) {
        std::ifstream in(it->path(), std::ios::binary);
        entrada.contenido.resize(static_cast<std::size_t>(entrada.tamano));
        in.read(entrada.contenido.data(), static_cast<std::streamsize>(entrada.tamano));
        // A short read leaves conContenido false, so Restaura reports the file instead of writing
        // cut bytes.
        entrada.conContenido = static_cast<bool>(in);
      }
    }
    foto.emplace(it->path().string(), std::move(entrada));
  }
  return foto;
}

std::vector<std::string> Restaura(const Foto& inicial, const Foto& ahora) {
  std::vector<std::string> perdidos;
  std::error_code ec;
  auto nueva = [&](const std::string& ruta) { return ahora.count(ruta) != 0 && inicial.count(ruta) == 0; };
  for (const auto& [ruta, e] : ahora)
    if (nueva(ruta) && !nueva(fs::path(ruta).parent_path().string())) fs::remove_all(ruta, ec);
  for (const auto& [ruta, e] : inicial) {
    auto hoy = ahora.find(ruta);
    if (e.carpeta) {
      if (hoy == ahora.end()) fs::create_directories(ruta, ec);
      continue;
    }
    // Same size and time count as unchanged; the bytes are not compared.
    if (hoy != ahora.end() && hoy->second.tamano == e.tamano && hoy->second.hora == e.hora) continue;
    if (!e.conContenido) {
      perdidos.push_back(ruta);
      continue;
    }
    fs::create_directories(fs::path(ruta).parent_path(), ec);
    fs::permissions(ruta, fs::perms::owner_write, fs::perm_options::add, ec);
    {
      std::ofstream out(ruta, std::ios::binary | std::ios::trunc);
      out << e.contenido;
    }
    // Resetting the time lets a later picture see the file as unchanged.
    fs::last_write_time(ruta, e.hora, ec);
  }
  return perdidos;
}

}  // namespace corvane::e2e

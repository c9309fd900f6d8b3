#pragma once
// The path file DIRECTOR.DIR: reader, writer, loader, assigner, and the working folders.
#include <array>
#include <string>

namespace corvane::config {

// The path editor's two rows: label captions (the file's keys) and folder boxes.
struct ValoresDirector {
  std::array<std::string, 2> etiquetas{"CALIBRACIONES", "CLIENTES"};
  std::array<std::string, 2> carpetas;
  bool operator==(const ValoresDirector&) const = default;
};

std::string TextoFicheroDirector(const ValoresDirector& v);

}  // namespace corvane::config

// Reads the file into the values read last (LeidoDirector); false after the box of a file it could not take (missing,
// empty, of another kind, or with a value it refused), true otherwise (its warning shown).
bool LeeFicheroDirector(const std::string& ruta);
bool EscribeFicheroDirector(const std::string& ruta, const corvane::config::ValoresDirector& v);
bool CargaDirector(const std::string& ruta);
void AsignaDirector(const std::string& ruta, const corvane::config::ValoresDirector& v);
// Creates the installation, tools, defaults, clients, help and temporary folders when missing,
// with an information box "Creando <folder>" for each one created.
void CreaCarpetasTrabajo();

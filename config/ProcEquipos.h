#pragma once
// The equipment file EQUIPOS.EQU: reader, writer, loader and assigner.
#include <array>
#include <string>

#include "config/LectoresConfig.h"

namespace corvane::config {

// Captions the editor gives its controller boxes; the writer names the lines by them (the analyzer
// boxes and lines by the models' names, kModelosAnalizador).
inline constexpr std::array<const char*, 3> kModelosControlador{"ORBIT", "JAR", "LENZE"};

// The file's bytes for the given values.
std::string TextoFicheroEquipos(const ValoresEquipos& v);

}  // namespace corvane::config

// Reads the file into the values read last (LeidoEquipos); false after the box of a file it could not take (missing,
// empty, of another kind, or with a value it refused), true otherwise (its warning shown).
bool LeeFicheroEquipos(const std::string& ruta);
// Writes the file; false after its one error box, with any existing file left as it was.
bool EscribeFicheroEquipos(const std::string& ruta, const corvane::config::ValoresEquipos& v);
bool CargaEquipos(const std::string& ruta);
void AsignaEquipos(const std::string& ruta, const corvane::config::ValoresEquipos& v);

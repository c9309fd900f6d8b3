#pragma once
// The controller file CONTROLADORES.CNT: reader, writer, loader and assigner.
#include <array>
#include <string>

#include "config/LectoresConfig.h"

namespace corvane::config {

// The keys of the sixteen rows of the file and the editor, in order.
inline constexpr std::array<const char*, 16> kFilasControlador{
    "EJE_ACT",  "LIMITAR",  "LIM_SUP",   "LIM_INF",   "CAMB_OFFSET", "OFFSET",  "FACT_CONV", "VEL_MAX",
    "VENT_POS", "VENT_REG", "TIPO_EJE",  "RANGO_SUP", "RANGO_INF",   "INV_LIM", "DIST_ACEL", "DIST_DECEL",
};

// One axis's values as the file writes them, in the row order above (answers as "0", "1", "2").
std::array<std::string, 16> FilaEje(const EjeControlador& e);

std::string TextoFicheroControladores(const ValoresControladores& v);

}  // namespace corvane::config

// Reads the file into the values read last (LeidoControladores); false after the box of a file it could not take (missing,
// empty, of another kind, or with a value it refused), true otherwise (its warning shown).
bool LeeFicheroControladores(const std::string& ruta);
bool EscribeFicheroControladores(const std::string& ruta, const corvane::config::ValoresControladores& v);
bool CargaControladores(const std::string& ruta);
// Makes the path the current controller file with the editor's values. An axis that is not
// limited takes the limits 360 and -360, one whose offset is not changed the offset -360 (the file
// keeps what its boxes showed).
void AsignaControladores(const std::string& ruta, const corvane::config::ValoresControladores& v);

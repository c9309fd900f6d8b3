#pragma once
// The controller file CONTROLADORES.CNT: reader, writer, loader and assigner.
#include <array>
#include <string>

#include "config/LectoresConfig.h"

namespace corvane::config {

// The sixteen rows of the file and the editor, in order, with their raw-array group start.
struct FilaControlador {
  const char* clave;
  int grupo;
};
inline constexpr std::array<FilaControlador, 16> kFilasControlador{{
    {"EJE_ACT", 0}, {"LIMITAR", 6}, {"LIM_SUP", 12}, {"LIM_INF", 18}, {"CAMB_OFFSET", 90}, {"OFFSET", 24},
    {"FACT_CONV", 30}, {"VEL_MAX", 36}, {"VENT_POS", 42}, {"VENT_REG", 48}, {"TIPO_EJE", 54},
    {"RANGO_SUP", 60}, {"RANGO_INF", 66}, {"INV_LIM", 72}, {"DIST_ACEL", 78}, {"DIST_DECEL", 84},
}};

// One axis's values as the file writes them, in the row order above (answers as "0", "1", "2").
std::array<std::string, 16> FilaEje(const EjeControlador& e);

// What the editor shows: the file read last (opened on a file), or the drive parameters in use.
ValoresControladores ValoresDesdeConfigControladores();
ValoresControladores ValoresDesdeControladoresActuales();
std::string TextoFicheroControladores(const ValoresControladores& v);

}  // namespace corvane::config

// Reads the file into the raw array; false after the box of a file it could not take (missing,
// empty, of another kind, or with a value it refused), true otherwise (its warning shown).
bool LeeFicheroControladores(const std::string& ruta);
bool EscribeFicheroControladores(const std::string& ruta, const corvane::config::ValoresControladores& v);
bool CargaControladores(const std::string& ruta);
// Makes the path the current controller file with the editor's values. An axis that is not
// limited takes the limits 360 and -360, one whose offset is not changed the offset -360 (the file
// keeps what its boxes showed).
void AsignaControladores(const std::string& ruta, const corvane::config::ValoresControladores& v);

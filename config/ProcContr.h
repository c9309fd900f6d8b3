#pragma once
// The controller file CONTROLADORES.CNT: reader, writer, loader and assigner.
#include <array>
#include <string>

namespace corvane::config {

// What the controller editor's controls hold, by drive axis 1..6 (element = axis - 1).
struct ValoresControladores {
  std::array<int, 6> ejeAct{}, ejeLim{}, doreroOffset{};  // check boxes 0, 1, 2
  std::array<std::string, 6> limitSup, limitInf, offset, factorConv, velMax, ventPos, ventReg, tipoEje, rangoSup,
      rangoInf, invLim, distAcel, distDecel;
};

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

// The values as texts in the row order above (check boxes as "0", "1", "2").
std::array<std::string, 16> FilaEje(const ValoresControladores& v, int eje);
void PonFilaEje(ValoresControladores& v, int eje, const std::array<std::string, 16>& fila);

ValoresControladores ValoresDesdeConfigControladores();
ValoresControladores ValoresDesdeControladoresActuales();
std::string TextoFicheroControladores(const ValoresControladores& v);

}  // namespace corvane::config

// Reads the file into the raw array; false after the box of a file it could not take (missing,
// empty, of another kind, or with a value it refused), true otherwise (its warning shown).
bool LeeFicheroControladores(const std::string& ruta);
bool EscribeFicheroControladores(const std::string& ruta, const corvane::config::ValoresControladores& v);
bool CargaControladores(const std::string& ruta);
void AsignaControladores(const std::string& ruta, const corvane::config::ValoresControladores& v);

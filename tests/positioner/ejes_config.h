#pragma once
// Controller-file values of the drive axes as the tests set them, and their clean-up.
#include <string>

#include "config/Configuracion.h"
#include "positioner/ParametrosEje.h"

namespace corvane::test {

struct EjeConfig {
  std::string tipo = "rotativo";
  std::string limitado = "0";
  std::string sup = "360.0000", inf = "-360.0000";
  std::string velMax = "10.0000";  // 60 units a second at full speed
  std::string ventPos = "0.0100";
  std::string ventReg = "0.5000";
  std::string distAcel = "0.5000";
  std::string factor = "1";
  std::string doreroOffset = "0", offset = "-360";
  std::string activo = "1";
};

inline void PonEje(int n, const EjeConfig& c) {
  const int i = n - 1;
  EjeActivo[i] = c.activo;
  EjeLimitado[i] = c.limitado;
  EjeLimiteSup[i] = c.sup;
  EjeLimiteInf[i] = c.inf;
  EjeDoreroOffset[i] = c.doreroOffset;
  EjeOffset[i] = c.offset;
  EjeFactorConv[i] = c.factor;
  EjeVelMax[i] = c.velMax;
  EjeVentPos[i] = c.ventPos;
  EjeVentReg[i] = c.ventReg;
  EjeTipo[i] = c.tipo;
  EjeDistAcel[i] = c.distAcel;
}

inline void LimpiaEjes() {
  for (auto* a : {&EjeActivo, &EjeLimitado, &EjeLimiteSup, &EjeLimiteInf, &EjeDoreroOffset, &EjeOffset, &EjeFactorConv,
                  &EjeVelMax, &EjeVentPos, &EjeVentReg, &EjeTipo, &EjeDistAcel})
    a->fill("");
  TipoEjeMovimiento.fill("");
  LimiteIdaDrive = {};
  LimiteRetDrive = {};
}

// The range template's axes as the tests use them: 1 and 4 unlimited rotary, 2 and 3 rotary limited
// to plus or minus 90 degrees, 5 and 6 linear limited to 0 to 10000 cm.
inline void EjesDePrueba() {
  EjeConfig libre;
  EjeConfig limitado;
  limitado.limitado = "1";
  limitado.sup = "90.0000";
  limitado.inf = "-90.0000";
  EjeConfig lineal;
  lineal.tipo = "lineal";
  lineal.limitado = "1";
  lineal.sup = "10000.0000";
  lineal.inf = "0.0000";
  lineal.ventPos = "0.1000";
  PonEje(1, libre);
  PonEje(2, limitado);
  PonEje(3, limitado);
  PonEje(4, libre);
  PonEje(5, lineal);
  PonEje(6, lineal);
}

}  // namespace corvane::test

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

// The values typed as the controller file's reader types them.
inline void PonEje(int n, const EjeConfig& c) {
  using namespace corvane::config;
  using corvane::text::NumeroDe;
  const int i = n - 1;
  auto respuesta = [](const std::string& t) { return RespuestaDeEstado(t == "1" ? 1 : t == "0" ? 0 : 2); };
  ControladoresActuales[i].activo = respuesta(c.activo);
  ControladoresActuales[i].limitado = respuesta(c.limitado);
  ControladoresActuales[i].limiteSup = NumeroDe(c.sup);
  ControladoresActuales[i].limiteInf = NumeroDe(c.inf);
  ControladoresActuales[i].cambiaOffset = respuesta(c.doreroOffset);
  ControladoresActuales[i].offset = NumeroDe(c.offset);
  ControladoresActuales[i].factor = Miembro<FactorConv>(c.factor, kNombresFactorConv);
  ControladoresActuales[i].velMax = NumeroDe(c.velMax);
  ControladoresActuales[i].ventPos = NumeroDe(c.ventPos);
  ControladoresActuales[i].ventReg = NumeroDe(c.ventReg);
  ControladoresActuales[i].tipo = Miembro<TipoEje>(c.tipo, kNombresTipoEje);
  ControladoresActuales[i].distAcel = NumeroDe(c.distAcel);
}

inline void LimpiaEjes() {
  ControladoresActuales = {};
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

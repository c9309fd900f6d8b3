#pragma once
// The four configuration files (equipment, paths, limits, controllers) as the program holds them
// once read: the records their readers fill (LectoresConfig), that the loaders judge, the editors
// show, the models check the limits against (ModelosAnalizador) and the configuration in use keeps.
#include <array>
#include <string>

#include "config/ModelosAnalizador.h"
#include "config/TiposConfig.h"

namespace corvane::config {

struct ValoresEquipos {
  std::array<bool, kModelosAnalizador.size()> modelos{};  // by the models' rows: that analyzer present
  bool otro = false;                                      // another analyzer present
  std::string nombreOtro;                                 // its name
  std::array<bool, 3> controladores{};  // ORBIT, JAR, LENZE present
  std::array<bool, 4> sistemas{};       // compact range, spherical, cylindrical, planar present
  std::array<Respuesta, 24> ejes{};     // 6 * system + axis: the system uses the axis
  std::array<Respuesta, 2> rf{};        // multiplier, harmonic mixer present
  // GPIB addresses: analyzer, source, test set, switch, positioner controller, local oscillator.
  std::array<Numero, 6> direcciones;
  bool operator==(const ValoresEquipos&) const = default;
};

struct CarpetasRaiz {
  std::string calibraciones;  // the calibrations root
  std::string clientes;       // the clients root
  bool operator==(const CarpetasRaiz&) const = default;
};

// By positioner slot AZIM, ROLL, ELEV, POL, EJEX, EJEY.
struct ValoresLimites {
  std::array<Numero, 6> programador, velMax, tolerancia, ptoReposo, limIda, limRet;
  std::array<Respuesta, 6> limitar{};
  Analizador analizador = Analizador::Ninguno;
  Controlador posicionador = Controlador::Ninguno;
  std::array<Numero, 6> frec, pot;  // frequency break points (GHz), power limits (dBm)
  Numero frecMin, frecMax;          // usable frequency margin (GHz)
  std::array<Puerto, 3> testSet{};  // reference, main receiver, secondary receiver
  Armonico armonico = Armonico::Ninguno;
  Numero factorMultip, subArmonico;
  bool operator==(const ValoresLimites&) const = default;
};

// One drive axis of the controller file.
struct EjeControlador {
  Respuesta activo = Respuesta::No, limitado = Respuesta::No, cambiaOffset = Respuesta::No;
  Numero limiteSup, limiteInf, offset, velMax, ventPos, ventReg, rangoSup, rangoInf, distAcel, distDecel;
  FactorConv factor = FactorConv::Ninguno;
  TipoEje tipo = TipoEje::Ninguno;
  InversionLimites inversion = InversionLimites::Ninguna;
  bool operator==(const EjeControlador&) const = default;
};
using ValoresControladores = std::array<EjeControlador, 6>;

}  // namespace corvane::config

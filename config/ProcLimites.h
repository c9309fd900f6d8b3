#pragma once
// The limits file LIMITES.LIM: reader, writer, loader and assigner.
#include <array>
#include <string>

namespace corvane::config {

// What the limits editor's controls hold, by positioner slot AZIM..EJEY.
struct ValoresLimites {
  std::array<std::string, 6> prog, velMax, tolera, ptoRep, limIda, limRet;
  std::array<int, 6> limitar{};  // chkLimitarEje: 0, 1 or 2
  std::string analizador, posicionador;
  std::array<std::string, 6> limFrec, limPot;
  std::string frecMin, frecMax;
  std::array<std::string, 3> testSet;
  std::string armonico, factorMultip, subArmon;
};

inline constexpr std::array<const char*, 6> kNombresEje{"AZIM", "ROLL", "ELEV", "POL", "EJEX", "EJEY"};
inline constexpr const char* kArmonicoFundamental = "Test Set en Modo Fundamental";
inline constexpr const char* kArmonicoMultiplicador = "Test Set con Multiplicador";
inline constexpr const char* kArmonicoMezcla = "Test Set con Mezcla Armónica";

// Bounds and units of a positioner slot: rotary AZIM..POL, linear EJEX and EJEY.
struct TipoRanura {
  std::string minimo, maximo, unidadPosicion, unidadVelocidad;
};
TipoRanura RanuraLimites(int ranura);

// The order checks of the limits (frequencies ascending, powers descending, fmin <= fmax): true
// when both values read and `enOrden(valor, anterior)` does not hold. A value beyond the range of
// a double has failed, or will fail, its own range check; it is not compared.
bool OrdenRoto(const std::string& valor, const std::string& anterior, bool (*enOrden)(double, double));

// The values as the raw array holds them (check boxes from the numeric value of the flag).
ValoresLimites ValoresDesdeConfigLimites();
ValoresLimites ValoresDesdeLimitesActuales();
std::string TextoFicheroLimites(const ValoresLimites& v);

}  // namespace corvane::config

// Reads the file into the raw array; false after the box of a file it could not take (missing,
// empty, of another kind, or with a value it refused), true otherwise (its warning shown).
bool LeeFicheroLimites(const std::string& ruta);
bool EscribeFicheroLimites(const std::string& ruta, const corvane::config::ValoresLimites& v);
bool CargaLimites(const std::string& ruta);
void AsignaLimites(const std::string& ruta, const corvane::config::ValoresLimites& v);

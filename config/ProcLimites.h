#pragma once
// The limits file LIMITES.LIM: reader, writer, loader and assigner.
#include <array>
#include <string>

#include "config/LectoresConfig.h"

namespace corvane::config {

inline constexpr const char* kArmonicoFundamental = "Test Set en Modo Fundamental";
inline constexpr const char* kArmonicoMultiplicador = "Test Set con Multiplicador";
inline constexpr const char* kArmonicoMezcla = "Test Set con Mezcla Armónica";

// Bounds and units of a positioner slot: rotary AZIM..POL, linear EJEX and EJEY.
struct TipoRanura {
  std::string minimo, maximo, unidadPosicion, unidadVelocidad;
};
TipoRanura RanuraLimites(int ranura);

std::string TextoFicheroLimites(const ValoresLimites& v);

}  // namespace corvane::config

// Reads the file into the values read last (LeidoLimites); false after the box of a file it could not take (missing,
// empty, of another kind, or with a value it refused), true otherwise (its warning shown).
bool LeeFicheroLimites(const std::string& ruta);
bool EscribeFicheroLimites(const std::string& ruta, const corvane::config::ValoresLimites& v);
bool CargaLimites(const std::string& ruta);
// Makes the path the current limits file with the editor's values. An axis that is not limited
// takes the limits 360 and -360 (the file keeps what its boxes showed).
void AsignaLimites(const std::string& ruta, const corvane::config::ValoresLimites& v);

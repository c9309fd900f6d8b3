#pragma once
// The CAN link's flags and axis tables as a program that has just started holds them, for the
// tests and the fuzz harnesses that run the link one after the other in one process.
#include "positioner/VeskCanBus.h"

namespace corvane::test {

inline void ClearLinkGlobals() {
  BusCANAbierto = 0;
  ParadaSolicitada = false;
  ParadaModoManual = 0;
  ModoMovimiento.clear();
  PalabraEstadoEje = {};
  EstadoEjes = {};
  ContadorEjes = {};
  PosicionEjes = {};
  LimitePositivoEje2 = LimiteNegativoEje2 = 0;
  ControlEje = {};
  MandoEje = {};
  VistaPrincipal = {};
}

}  // namespace corvane::test

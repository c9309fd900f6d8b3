#pragma once
// The representation record and the current files as start-up leaves them, for tests that run
// representations one after the other in one process.
#include "config/Configuracion.h"
#include "results/Representacion.h"
#include "base/Globales.h"
#include "tests/support/definicion_limpia.h"

namespace corvane::test {

inline void LimpiaRepresentacion() {
  results::DatosRepresentacion = {};
  results::DatosGraficos = {};
  results::DatosInterpolacion = {};
  results::DatosCentroFase = {};
  results::TablaGanancia.clear();
  results::CortesArg3.clear();
  results::CortesArg4.clear();
  results::DistanciaDirectividad = {};
  results::TipoActual.clear();
  results::NumFicherosMedida = 0;
  results::ValoresPhi.clear();
  results::IndicePhi180 = -1;
  OlvidaFicherosActuales();
  CargandoDefinicion = 0;
}

}  // namespace corvane::test

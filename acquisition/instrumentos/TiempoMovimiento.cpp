#include "acquisition/instrumentos/TiempoMovimiento.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "config/ModelosPosicionador.h"

double DistanciaGiro(double desde, double hasta, char sentido, bool rotativo) {
  if (!rotativo) return std::fabs(hasta - desde);
  // The shorter way, as config::CaminoGiro counts it (a place the run noted in single precision is
  // the place it was sent to); forwards, the rest of the turn when that way goes back.
  const double corto = corvane::config::CaminoGiro(desde, hasta, 'd');
  if (sentido == 'f') return corto < 0 ? corto + 360 : corto;
  return std::fabs(corto);
}

double SegundosMovimiento(double distancia, double velocidadPlena, double porcentaje) {
  const double velocidad = velocidadPlena * std::min(porcentaje, 100.0) / 100;
  if (!(velocidad > 0)) return std::numeric_limits<double>::infinity();
  return std::fabs(distancia) / velocidad;
}

double PlazoMovimiento(double segundos, double minimo) {
  if (!std::isfinite(segundos)) return minimo;
  return std::max(minimo, kFactorPlazo * segundos + kMargenPlazo);
}

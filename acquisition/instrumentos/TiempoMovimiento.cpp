#include "acquisition/instrumentos/TiempoMovimiento.h"

#include <algorithm>
#include <cmath>
#include <limits>

double DistanciaGiro(double desde, double hasta, char sentido, bool rotativo) {
  if (!rotativo) return std::fabs(hasta - desde);
  double adelante = std::fmod(hasta - desde, 360.0);
  if (adelante < 0) adelante += 360;
  // A place the run noted in single precision is the place it was sent to.
  if (360 - adelante < 1e-4) adelante = 0;
  if (sentido == 'f') return adelante;
  const double atras = adelante == 0 ? 0 : 360 - adelante;
  if (sentido == 'r') return atras;
  return std::min(adelante, atras);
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

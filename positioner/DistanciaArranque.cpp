#include "positioner/DistanciaArranque.h"

#include <algorithm>
#include <cmath>

#include "config/Configuracion.h"
#include "positioner/ParametrosEje.h"

namespace {

constexpr double kMargenLimite = 2000;  // kept inside a crossed limit, in drive values
constexpr double kFactorDistancia = 1.5;

constexpr double kPrePosicion = 5;      // axis units before the start where a sweep's axis is first sent

// The distance the drive of axis n (1..6) needs to reach the speed v (axis units per second), from
// its acceleration figure and ramp time.
double DistanciaBase(int n, double v) {
  const double a = n == 1 ? 100 : 400;  // acceleration figure of the drive
  const double t = n >= 1 && n <= 6 ? ControladoresActuales[n - 1].distAcel.valor : 0;
  const double vr = a * t / 2;
  const double g = vr >= v ? std::sqrt(2 * t * v * v * v / (9 * a))
                           : a * t * t / 6 + (vr / a + 0.5) * (v - vr) * (v - vr);
  return kFactorDistancia * g;
}

}  // namespace

double CalculaDistanciaArranque(int eje, double inicio, double fin, double velocidad, double limiteInferior,
                                double limiteSuperior) {
  const int n = eje;
  const std::string tipo = n >= 1 && n <= 6 ? TipoEjeMovimiento[n - 1] : std::string();
  const double d = DistanciaBase(n, velocidad);

  if (tipo == "rotativo_limitado") {
    for (double* limite : {&limiteInferior, &limiteSuperior}) {
      if (*limite < 0) *limite += kVuelta;
      if (*limite > kMediaVuelta) *limite -= kVuelta;
    }
  }
  if (tipo == "rotativo_nolimitado") return -d;

  const double desde = inicio, hasta = fin;
  const double r = hasta > desde ? -d : d;
  if (tipo != "rotativo_limitado" && tipo != "lineal_limitado") return r;

  const double s = desde + r * 10000;
  if (limiteInferior > s) return (limiteInferior - desde + kMargenLimite) / 10000;
  if (limiteSuperior < s) return (limiteSuperior - desde - kMargenLimite) / 10000;
  return r;
}

double ArranqueEnRecorrido(int eje, double inicio, double fin, double velocidad, double inferior, double superior) {
  const double d = DistanciaBase(eje, velocidad);
  const bool ascendente = fin > inicio;
  double arranque = inicio + (ascendente ? -d : d) * 10000;
  if (inferior > arranque) arranque = inferior + kMargenLimite;
  else if (superior < arranque) arranque = superior - kMargenLimite;
  // Within the travel and not past the start: the axis sets off from the start itself when the
  // start lies nearer an end of the travel than the margin, and passes every point of the sweep.
  return ascendente ? std::min(arranque, inicio) : std::max(arranque, inicio);
}

double PrePosicionBarrido(double inicio, std::optional<double> inferior) {
  const double previa = inicio - kPrePosicion;
  if (!inferior || previa >= *inferior) return previa;
  return std::min(inicio, *inferior);
}

double ArranqueGiroLibre(double arranque, double inicio, double fin) {
  auto enVuelta = [](double x) {
    x = std::fmod(x, kVuelta);
    return x < 0 ? x + kVuelta : x;
  };
  const double libre = kVuelta - enVuelta(fin - inicio);  // the part of the turn the sweep leaves
  const double margen = std::min(kMargenLimite, libre / 2);
  const double carrera = enVuelta(inicio - arranque);      // run-up, forwards to the start
  if (carrera <= libre - margen) return arranque;
  return enVuelta(fin + margen);
}

bool CompruebaDistanciaArranque(double velocidad, double distancia, double inicio) {
  const double arranque = inicio + distancia * 10000;
  const bool admisible = velocidad > 0 && std::isfinite(distancia) && std::isfinite(arranque) &&
                         arranque >= -2147483648.0 && arranque <= 2147483647.0;
  return admisible;
}

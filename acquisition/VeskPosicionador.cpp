#include "acquisition/VeskPosicionador.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "acqdef/OrigenEjes.h"
#include "acquisition/VeskEquipos.h"
#include "acquisition/VeskVariablesCom.h"
#include "acquisition/instrumentos/UnidadControlador.h"
#include "config/Configuracion.h"
#include "config/ModelosPosicionador.h"
#include "platform/clock/clock.h"
#include "platform/error/vberror.h"
#include "platform/gpib/gpib.h"
#include "platform/text/vbtext.h"
#include "positioner/ParametrosEje.h"
#include "positioner/VeskCanBus.h"
#include "base/Funciones.h"
#include "base/Procedimientos.h"
#include "base/VeskFunciones.h"

namespace gpib = corvane::gpib;
namespace text = corvane::text;

int RanuraDeEje(int eje) {
  for (int s = 0; s < 6; ++s)
    if (ProgramadorRanura(static_cast<std::size_t>(s)) != 0 && ProgramadorRanura(static_cast<std::size_t>(s)) == eje) return s;
  return -1;
}

bool EjeLimitadoAdq(int eje) {
  const int s = RanuraDeEje(eje);
  return s >= 0 && RanuraLimitada(static_cast<std::size_t>(s));
}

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

double VelocidadPlenaEje(int eje) {
  if (eje < 1 || eje > 6) return 0;
  return corvane::acquisition::ControladorDeLaCorrida().VelocidadPlena(eje);
}

bool EjeLineal(int eje) { return corvane::acquisition::ControladorDeLaCorrida().EjeLineal(eje); }

void FallaMovimiento(const std::string& detalle) { AbandonaAdquisicion(kMensajeBusGPIB + text::kCrLf + detalle); }

void MueveEje(int eje, float& destino, double velocidad) {
  if (AdquisicionAbortada) return;
  if (eje < 1 || eje > 6) {
    FallaMovimiento("Eje de controlador no valido: " + std::to_string(eje) + text::kCrLf);
    return;
  }
  corvane::acquisition::ControladorDeLaCorrida().Mueve(eje, destino, velocidad);
}

void LlevaEjesAlOrigen() {
  if (AdquisicionAbortada) return;
  PonTextoVesk("DESPLAZANDO LOS EJES A SU ORIGEN....");
  using corvane::acqdef::FilaOrigen;
  // Each axis where its part in the rows the run holds sends it (a probe calibration holds the
  // rows of the cut it measures next, or measured last): the rule the definition's plan was judged by.
  const FilaOrigen barrido{corvane::acqdef::Ranura(BarridoAdq.eje), BarridoAdq.inicio.valor, BarridoAdq.fin.valor};
  const FilaOrigen salto{corvane::acqdef::Ranura(SaltoAdq.eje), SaltoAdq.inicio.valor, SaltoAdq.fin.valor};
  const bool cilindrica = TipoMedidaAdq == corvane::acqdef::ClaseMedida::CPCA;
  for (int s = 0; s < 6; ++s) {
    const std::size_t i = static_cast<std::size_t>(s);
    if (ProgramadorRanura(i) == 0) continue;
    float destino = corvane::acqdef::DestinoDeOrigen(s, RanuraLimitada(i), LimitesAdq.ptoReposo[i].valor, cilindrica, barrido, salto).valor;
    MueveEje(ProgramadorRanura(i), destino, LimitesAdq.velMax[i].valor);
    if (AdquisicionAbortada) return;
  }
}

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

int RanuraDeEje(int eje) { return corvane::acquisition::EjesDeLaCorrida().Ranura(eje); }

bool EjeLimitadoAdq(int eje) { return corvane::acquisition::EjesDeLaCorrida().Limitado(eje); }

double VelocidadPlenaEje(int eje) {
  if (eje < 1 || eje > 6) return 0;
  return corvane::acquisition::ControladorDeLaCorrida().VelocidadPlena(corvane::acquisition::EjesDeLaCorrida(), eje);
}

bool EjeLineal(int eje) {
  return corvane::acquisition::ControladorDeLaCorrida().EjeLineal(corvane::acquisition::EjesDeLaCorrida(), eje);
}

void MueveEje(int eje, float& destino, double velocidad) {
  const bool retorno = RetornoBarrido;
  RetornoBarrido = false;
  if (AdquisicionAbortada) return;
  if (eje < 1 || eje > 6) {
    AbandonaPor(corvane::acquisition::FalloDeBus("Eje de controlador no valido: " + std::to_string(eje) + text::kCrLf));
    return;
  }
  corvane::acquisition::Fallo fallo;
  if (corvane::acquisition::ControladorDeLaCorrida().Mueve(corvane::acquisition::EjesDeLaCorrida(), eje, destino, velocidad,
                                                           retorno, fallo) == corvane::acquisition::FinMovimiento::Fallo)
    AbandonaPor(fallo);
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

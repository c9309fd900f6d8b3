#pragma once
// The run state as a program that has just started holds them (the CAN link's flags included),
// for the tests and the fuzz harnesses that run whole acquisitions one after the other in one
// process.
#include <array>
#include <string>
#include <vector>

#include "acqdef/PlanMovimientos.h"
#include "acquisition/VeskVariablesCom.h"
#include "acquisition/instrumentos/ControladorGPIB.h"
#include "base/Globales.h"
#include "config/Configuracion.h"
#include "tests/support/estado_enlace.h"
#include "tests/support/texto_med.h"

namespace corvane::test {

// Six values of the run's limits record, by slot, as a limits file would hold them.
inline std::array<corvane::text::Numero, 6> Numeros(const std::array<double, 6>& v) {
  std::array<corvane::text::Numero, 6> n;
  for (std::size_t k = 0; k < 6; ++k) n[k] = corvane::text::NumeroFormateado(v[k]);
  return n;
}
inline std::array<corvane::config::Respuesta, 6> Limitados(const std::array<bool, 6>& v) {
  std::array<corvane::config::Respuesta, 6> r;
  for (std::size_t k = 0; k < 6; ++k) r[k] = v[k] ? corvane::config::Respuesta::Si : corvane::config::Respuesta::No;
  return r;
}


// The homing of the rows the run state holds (BarridoAdq, SaltoAdq), as the run's plan works it out
// from its definition (acqdef::PasosDeOrigen), on the slots of the run's limits and the controllers
// in use.
inline std::vector<corvane::acqdef::PasoRun> OrigenDelEstado() {
  using corvane::acqdef::FilaOrigen;
  const FilaOrigen barrido{corvane::acqdef::Ranura(BarridoAdq.eje), BarridoAdq.inicio.valor, BarridoAdq.fin.valor};
  const FilaOrigen salto{corvane::acqdef::Ranura(SaltoAdq.eje), SaltoAdq.inicio.valor, SaltoAdq.fin.valor};
  return corvane::acqdef::PasosDeOrigen(corvane::acqdef::EntornoPosicionador::De(LimitesAdq, ControladoresActuales),
                                        TipoMedidaAdq, barrido, salto, corvane::acqdef::PasoRun::Fase::Antes);
}

inline void LimpiaEstadoRun() {
  AdquisicionAbortada = false;
  RecuperandoAdquisicion = false;
  ErrorPuntos = false;
  CalSetActivo = false;
  RetornoBarrido = false;
  LugarEjes.fill(std::nullopt);
  DispositivoAnalizador = -1;
  DispositivoControlador = -1;
  TipoPosicionador = corvane::config::Controlador::Ninguno;
  ModeloAnalizador = corvane::config::Analizador::Ninguno;
  LimitesAdq = {};
  LimitesAdq.factorMultip = corvane::text::NumeroFormateado(1);
  DireccionAnalizador = DireccionControlador = 0;
  DireccionFuente = {};
  for (std::string* t : {&ParametroS, &ReferenciaGrafica, &EscalaGrafica, &RespuestaSpan, &RespuestaControlador})
    t->clear();
  for (corvane::text::Numero* v : {&PotenciaAdq, &AnchoBandaFI, &BarridoAdq.inicio, &BarridoAdq.fin, &BarridoAdq.incremento,
                                  &BarridoAdq.velBarrido, &BarridoAdq.velPos, &SaltoAdq.inicio, &SaltoAdq.fin, &SaltoAdq.incremento})
    *v = {};
  NumeroFrecuencias = 0;
  ModoFrecuencia = acqdef::ClaseModo::Ninguno;
  BarridoAdq.eje = SaltoAdq.eje = acqdef::ClaseEje::Ninguno;
  TipoMedidaAdq = acqdef::ClaseMedida::Ninguna;
  CalSetAdq.reset();
  FrecuenciasMedida.clear();
  PuntosBarrido = 0;
  NumeroBarridos = 0;
  ClearLinkGlobals();
}

}  // namespace corvane::test

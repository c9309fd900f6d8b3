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


// The sweep row and the step row the run moves, as a test sets them by hand.
inline corvane::acqdef::FilaDefinicion& BarridoEnCurso() { return corvane::acquisition::CorridaEnCurso().progreso.barrido.fila; }
inline corvane::acqdef::FilaDefinicion& SaltoEnCurso() { return corvane::acquisition::CorridaEnCurso().progreso.salto.fila; }
// The definition the run was given.
inline corvane::acqdef::DefinicionAdquisicion& DefinicionEnCurso() { return corvane::acquisition::CorridaEnCurso().entrada.definicion; }

// The homing of the rows the run moves (its record's progreso), as the run's plan works it out
// from its definition (acqdef::PasosDeOrigen), on the slots of the run's limits and the
// controllers in use.
inline std::vector<corvane::acqdef::PasoRun> OrigenDelEstado() {
  using corvane::acqdef::FilaOrigen;
  const corvane::acqdef::FilaDefinicion &b = BarridoEnCurso(), &s = SaltoEnCurso();
  const FilaOrigen barrido{corvane::acqdef::Ranura(b.eje), b.inicio.valor, b.fin.valor};
  const FilaOrigen salto{corvane::acqdef::Ranura(s.eje), s.inicio.valor, s.fin.valor};
  return corvane::acqdef::PasosDeOrigen(corvane::acqdef::EntornoPosicionador::De(LimitesAdq, ControladoresActuales),
                                        TipoMedidaAdq, barrido, salto, corvane::acqdef::PasoRun::Fase::Antes);
}

inline void LimpiaEstadoRun() {
  AdquisicionAbortada = false;
  RecuperandoAdquisicion = false;
  ErrorPuntos = false;
  CalSetActivo = false;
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
  for (corvane::text::Numero* v : {&PotenciaAdq, &AnchoBandaFI}) *v = {};
  // A fresh record: the definition and the rows a program that has just started holds.
  corvane::acquisition::CorridaEnCurso() = {};
  NumeroFrecuencias = 0;
  ModoFrecuencia = acqdef::ClaseModo::Ninguno;
  TipoMedidaAdq = acqdef::ClaseMedida::Ninguna;
  CalSetAdq.reset();
  FrecuenciasMedida.clear();
  PuntosBarrido = 0;
  NumeroBarridos = 0;
  ClearLinkGlobals();
}

}  // namespace corvane::test

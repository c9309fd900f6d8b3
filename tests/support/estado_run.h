#pragma once
// The run state as a program that has just started holds them (the CAN link's flags included),
// for the tests and the fuzz harnesses that run whole acquisitions one after the other in one
// process.
#include <string>

#include "acquisition/VeskVariablesCom.h"
#include "shell/Globales.h"
#include "tests/support/estado_enlace.h"
#include "tests/support/texto_med.h"

namespace corvane::test {


inline void LimpiaEstadoRun() {
  AdquisicionAbortada = 0;
  RecuperandoAdquisicion = 0;
  ErrorPuntos = 0;
  CalSetActivo = 0;
  RetornoBarrido = 0;
  IndiceSegmento = 0;
  DispositivoAnalizador = -1;
  DispositivoControlador = -1;
  TipoPosicionador.clear();
  ModeloAnalizador.clear();
  for (auto* lista : {&ProgramadorAdq, &VelMaxAdq, &ToleranciaAdq, &PtoReposoAdq, &LimitarAdq, &LimIdaAdq, &LimRetAdq})
    lista->fill("");
  ProgramadorAdq.fill("0");
  for (std::string* t : {&DireccionAnalizador, &DireccionFuente, &DireccionControlador, &ParametroS, &ModoArmonico,
                         &FactorMultiplicacion, &ReferenciaGrafica, &EscalaGrafica, &RespuestaSpan, &LineaFichero})
    t->clear();
  for (double* v : {&PotenciaAdq, &InicioBarrido, &FinBarrido, &IncrementoBarrido, &VelBarrido, &VelPosBarrido,
                    &InicioSalto, &FinSalto, &IncrementoSalto})
    *v = 0;
  AnchoBandaFI = 0;
  NumeroFrecuencias = 0;
  ModoFrecuencia = acqdef::ClaseModo::Ninguno;
  EjeBarrido = EjeSalto = acqdef::ClaseEje::Ninguno;
  TipoMedidaAdq = acqdef::ClaseMedida::Ninguna;
  CalSetAdq.reset();
  FrecuenciasMedida.clear();
  PuntosBarrido = 0;
  NumeroBarridos = 0;
  ClearLinkGlobals();
}

}  // namespace corvane::test

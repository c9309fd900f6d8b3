#include "results/SubventanasResultados.h"

#include "results/frmResultados.h"

// The interpolation, graph-settings, gain-table and phase-centre windows are not part of the
// program yet: their buttons follow the representation window's rules and open nothing, and Load
// has no stored settings to check against them.
void AbreSubventana(SubventanaResultados cual, frmResultados& /*propietario*/) {
  switch (cual) {
    case SubventanaResultados::Interpolacion:
    case SubventanaResultados::Graficos:
    case SubventanaResultados::Ganancia:
    case SubventanaResultados::CentroFase:
      return;
  }
}

void ComprobacionesInterpolacion(frmResultados& /*ventana*/) {}

void ComprobacionesGraficos(frmResultados& /*ventana*/) {}

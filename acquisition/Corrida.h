#pragma once
// The run's own record: what a run is given (EntradaCorrida) and what it does with it
// (ProgresoCorrida). It holds so far the definition and the rows the run moves; the rest of the
// run's state is still kept in VeskVariablesCom.
#include <string>

#include "acqdef/DefinicionAdquisicion.h"

namespace corvane::acquisition {

// What a run is given, set by the chain at RUN (VeskConfiguracion) and not changed while the run
// goes on: the definition as the one reader typed it and RUN took it (its software given by
// acqdef::SoftwarePorDefecto when it names none). A probe calibration's theta cut is its salto row
// (BARR_THETA), its phi cut its barrido row (BARR_PHI).
struct EntradaCorrida {
  acqdef::DefinicionAdquisicion definicion;
};

// A row as the run moves it: the row (its axis, by which the samples are kept, its values and its
// sweep type) and the controller axis 1..6 that moves it, 0 when the run's limits map its slot to
// none.
struct FilaEnCurso {
  acqdef::FilaDefinicion fila;
  int programador = 0;
};

// What the run does with what it is given: the step row and the sweep row it moves now. The chain
// sets them from the definition's rows; each sweep of the plan takes its own row (TomaBarrido), and
// a probe calibration rewrites both between its cuts. And the run's status text, as the run wrote
// it (PonTextoVesk, AnadeTextoVesk): a stage appends its line to it, or takes it as the banner its
// own lines go under, and the status box shows it; the box is never read back.
struct ProgresoCorrida {
  FilaEnCurso salto;
  FilaEnCurso barrido;
  std::string textoEstado;
};

struct Corrida {
  EntradaCorrida entrada;
  ProgresoCorrida progreso;
};

// The record of the run in progress (of the last one between runs), the one the chain fills and
// every stage reads.
Corrida& CorridaEnCurso();

}  // namespace corvane::acquisition

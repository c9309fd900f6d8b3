#pragma once
// The one verdict on an acquisition definition file, which everything that measures or processes
// the file acts on: RUN ACQUISITION, and processing's Load, New data processing, the processing
// window's acquisition step and OK, and RUN DATA PROCESSING. It is the one reader's reading
// (LeeDefinicion: what it refuses, and the entries it passes over), the names the run places and
// names its files by (FallosNombres), and the definition's rules (JuzgaReglas), with the plan of
// its run that they judged, worked out once, which RUN then carries out. What acquisition
// would measure, processing takes, with the same warning; what the definition itself does not
// allow, acquisition and processing refuse with the same one box.
//
// Acquisition judges the definition against the configuration it is about to measure with: the
// rules of the range as well as those of the definition (JuzgaDefinicion). Processing works on data
// already on disc, measured last month or on another range, and nothing moves: it judges the
// definition by the rules of the definition alone (JuzgaDefinicionProcesado), and takes what the
// range in use could not measure now (an axis its systems do not use, a start beyond its travel, a
// power above its band). (Load opens a definition in its window to be edited: the reader's boxes
// there are the same, and the window's OK gives the box of the rule the definition fails.)
//
// An entry the reader passes over is left out: the definition is what the file holds without it.
// It goes on only when what it then holds keeps every rule. A value the run needs that was passed
// over (an increment given beyond the hundredth, a power written with a comma, a probe type of no
// code) is missing, and the rule of that value refuses the definition; its one box is the rule's,
// and names after the rule's own text the first entry passed over, which is most often why the
// value is missing. An entry whose value the run does not need (a line of no key, a PROCESO line,
// a cal set of no analyzer, a frequency line beyond the NO_FREC count) is passed over with the
// ignored-entries warning, and the definition is measured, and processed, without it.
#include <optional>
#include <string>
#include <vector>

#include "acqdef/DefinicionAdquisicion.h"
#include "acqdef/ReglasVesk.h"

namespace corvane::acqdef {

struct VeredictoDefinicion {
  // The reading, its definition as the rules judged it (a probe calibration that names no
  // processing software runs MOLTEP, SoftwarePorDefecto).
  LecturaDefinicion lectura;
  std::vector<std::string> nombres;     // the names refused (FallosNombres), when the reading was taken
  std::optional<FallaDefinicion> falla; // the first rule failed, when the names were sound
  // The plan of its run the rules of the moves judged (JuzgaReglas): a definition acquisition takes
  // runs this plan. Processing judges no moves, and has none.
  PlanRun plan;
  bool Tomada() const { return !lectura.Rechazada() && nombres.empty() && !falla; }
};

// The verdict on a reading against `entorno` (the limits, the equipment's axes and the analyzer the
// definition is measured with, and the positioner its plan runs on); the names are judged under the
// clients and calibrations roots.
VeredictoDefinicion JuzgaDefinicion(LecturaDefinicion lectura, const EntornoDefinicion& entorno,
                                    const std::string& raizClientes, const std::string& raizCalibraciones);
// The verdict processing gives: the reading and the names as JuzgaDefinicion, then the rules of the
// definition alone (PrimeraFallaDefinicion), with no range.
VeredictoDefinicion JuzgaDefinicionProcesado(LecturaDefinicion lectura, const std::string& raizClientes,
                                             const std::string& raizCalibraciones);
// Its reading and its names alone: what Load acts on before it opens the definition in its window,
// whose OK judges the rules (the parser, AnalizaDefinicion).
VeredictoDefinicion JuzgaLectura(LecturaDefinicion lectura, const std::string& raizClientes,
                                 const std::string& raizCalibraciones);
// The configuration in use (the limits loaded, the equipment's axes, the analyzer the limits name,
// the controllers' drive axes), as the definition window's OK judges a definition against it.
EntornoDefinicion EntornoActual();

// The one box a door gives a definition it read from its file: what it has to say of it, in this
// order, each part after the one before with an empty line between them, under the title and
// icon of the first: the box of the rule the definition fails (`regla`), the box of a limits file
// it names that cannot be used (`limites`: the limits in use are taken instead), and the reader's
// ignored-entries warning with the first entry it passed over (`pasada`, as LecturaDefinicion
// holds it), which is most often why the rule finds a value missing. Load as the window opens,
// the window's OK on the definition as it was read, and RUN give the same one box so; none when
// there is nothing to say.
std::optional<AvisoDefinicion> CajaLectura(const std::optional<AvisoDefinicion>& regla,
                                           const std::optional<AvisoDefinicion>& limites, const std::string& pasada);
// The one box of a refused definition: the reader's refusal ("ERROR VESK", kCabeceraAnalisis and
// where and why), the names ("ERROR VESK", each name, "El fichero puede estar dañado"), or the
// rule's box with the reader's warning after it (CajaLectura). None for a definition taken.
std::optional<AvisoDefinicion> CajaRechazo(const VeredictoDefinicion& v);
// Shows the verdict: a refused definition's one box; a definition taken, the box of a limits file
// it names that cannot be used (`limites`) with, unless `avisaPasadas` is false (a caller that has
// just said them), the entries its reading passed over, or those entries alone in the
// ignored-entries warning ("AVISO VESK"). True when the definition is taken.
bool MuestraVeredicto(const VeredictoDefinicion& v, bool avisaPasadas = true,
                      const std::optional<AvisoDefinicion>& limites = std::nullopt);

}  // namespace corvane::acqdef

#pragma once
// The rules a definition's values keep: each relation between fields one function, built on the
// ranges of its fields (RangosDefinicion.h). The definition window checks its fields by those
// ranges one at a time when they are left (each failure
// restores its field); its OK, Load's OK and RUN check a whole definition by the list of them
// (ReglasDefinicion), in one order, and refuse the first failure with its one box. Processing judges
// the definition of data already measured by the rules of the definition alone (PrimeraFallaDefinicion).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "acqdef/DefinicionAdquisicion.h"
#include "acqdef/PlanMovimientos.h"
#include "acqdef/RangosDefinicion.h"
#include "config/LectoresConfig.h"
#include "config/ModelosAnalizador.h"
#include "config/TiposConfig.h"

namespace corvane::acqdef {

// ---- The rules of a definition

// The field a rule is about: where the window puts the focus after its box, and whose leave check
// (a scan row's box `caja`, 1 to 5) gives the box with its restore value.
enum class CampoDefinicion : std::uint8_t {
  TipoSonda, Polarizacion, Frecuencias, ListaFrecuencias, Potencia, Modo, Promedios, EjeSalto, EjeBarrido, Salto,
  Barrido, TipoBarrido, BarridoTheta, Distancia, Radio, NumModos, Software, FichDatos, CalSet
};
struct Foco {
  CampoDefinicion campo = CampoDefinicion::TipoSonda;
  int caja = 0;
};

// What a definition is checked against besides its own values: the limits in use, the axes the
// equipment's systems use, the analyzer and the positioner the limits name with the positioner's
// axes (the moves of a run are not checked without a positioner), and whether the equipment has an
// 8510 or an 8530 (whose calibration sets a definition names, or none). The definition window and
// RUN fill it alike, from the typed values of the limits, the equipment and the controllers they
// use (De).
struct EntornoDefinicion {
  LimitesDefinicion limites;
  EjesEquipo ejes{};
  config::Analizador modelo = config::Analizador::Ninguno;
  config::Controlador posicionador = config::Controlador::Ninguno;
  EntornoPosicionador movimientos{};  // what the run's moves are checked against
  bool conCalSet = false;
  static EntornoDefinicion De(const config::ValoresLimites& limites, const config::ValoresEquipos& equipos,
                              const config::ValoresControladores& controladores);
};

// What a rule is about, and so who judges a definition by it:
// - the definition itself: the relations of its own values (rows in order, increments that divide
//   their spans, counts and texts that the stored files and their headers hold, the polarisations,
//   the frequencies, the distance, radius and modes the tools take) and the names its files are
//   placed by. Every reader of the definition needs them: acquisition, and processing, which takes
//   data measured last month or on another range by these rules alone. Such a rule sees the
//   definition and nothing else: its function takes no environment, so that it cannot judge the
//   range by mistake.
// - the range, and measuring on it: what the range in use can do now (the axes its systems use,
//   the limits of travel, the analyzer's model, band and power, the controller's fields and
//   speeds, the 8510's list), the moves of a run on it and what a run holds while it measures.
//   Acquisition's alone: data on disc are processed whatever range they were measured on.
enum class AmbitoRegla : std::uint8_t { Definicion, Rango };

// What the rules of the range are handed besides the definition: the environment, and the plan of
// the run of the definition on it (PlanDe), which the rules of the moves judge. A judgement works
// the plan out once, when the first rule of the moves needs it (the rules before them hold the
// counts it is made of to what a file holds), and hands that one plan to each of them.
struct ContextoRango {
  const EntornoDefinicion& entorno;
  const PlanRun& plan;
};

// One relation between a definition's fields (or a field and what the range has), one function:
// the box of its failure, none when it holds. A warning (`aviso`) is shown by the window and the
// checks go on.
//
// A rule declares its side by what its function takes: a function of the definition alone
// (RevisaDefinicion) makes a rule of the definition; a function that also takes the environment
// (RevisaRango) makes a rule of the range, and a rule written as {name, focus, function} the way
// the list has always been written is one unless its function takes the definition alone. A rule
// of the moves (RevisaPlan) is a rule of the range that judges the plan it is handed against the
// positioner, and sees no definition: what it passes is the very moves the run makes. A rule of the
// sweeps' pace (RevisaRitmo) judges the sweeps of that plan against the analyzer of the
// environment, and sees the definition for what the analyzer measures at each point.
struct ReglaDefinicion {
  using RevisaDefinicion = std::function<std::optional<AvisoDefinicion>(const DefinicionAdquisicion&)>;
  using RevisaRango =
      std::function<std::optional<AvisoDefinicion>(const DefinicionAdquisicion&, const EntornoDefinicion&)>;
  using RevisaPlan = std::function<std::optional<AvisoDefinicion>(const PlanRun&, const EntornoPosicionador&)>;
  using RevisaRitmo =
      std::function<std::optional<AvisoDefinicion>(const DefinicionAdquisicion&, const EntornoDefinicion&, const PlanRun&)>;
  std::string nombre;  // what it holds, in words ("sweep: start within the axis range")
  Foco foco;
  std::variant<RevisaRango, RevisaDefinicion, RevisaPlan, RevisaRitmo> revisa;
  bool aviso = false;
  AmbitoRegla Ambito() const;
  bool JuzgaPlan() const { return std::holds_alternative<RevisaPlan>(revisa) || std::holds_alternative<RevisaRitmo>(revisa); }
  // The box of its failure against the environment and the plan handed (a rule of the definition
  // looks at neither, a rule of the moves at the plan and the positioner alone).
  std::optional<AvisoDefinicion> Revisa(const DefinicionAdquisicion& d, const ContextoRango& c) const;
};
// Every rule, in the order the definition window's OK checks them: the data-file prefix, the probe
// type, the cal set, the polarisation (C/X only in a far-field line sweep), the frequencies (at
// least one, each in the limits' margin), the power of their band, the frequency mode, the IF
// bandwidth, the axes the equipment offers for the type (two different ones, a line sweep's with a
// sample store), each row box by box (start, the order of start and end, end, increment (a rotary
// sweep's divides the turn), speeds), the sweep types, the distance and radius, the modes the step
// allows (refused for a measurement; for data already measured, a warning) and the number of modes,
// the software; then what the range takes (RevisionRango.h), what the run keeps
// (RevisionCorrida.h), what the positioner takes of the run's moves (RevisionRango.h: a limits file
// a controller cannot be set up with refuses every definition on it, after the definition's own
// faults), and last the pace of the sweeps the analyzer keeps up with (RevisionRango.h:
// RitmoFueraDelAnalizador).
//
// A value that a rule of the range judges against the range (the axes, a row's start and end, the
// points of a sweep) is judged by a rule of the definition too, after it, for what the
// definition alone needs of it (an axis of the type; a start and an end given; no more points than
// a file holds). Against a range
// the rule of the range meets every such failure first, with its box, so that acquisition's order
// and boxes are those of the range; processing, which has no range, meets them at the rule of the
// definition.
const std::vector<ReglaDefinicion>& ReglasDefinicion();

struct FallaDefinicion {
  const ReglaDefinicion* regla = nullptr;
  AvisoDefinicion aviso;
};
// A definition judged against the range: the first rule it fails, and the plan of its run the
// rules of the moves judged (empty when a rule before them failed). A definition that holds every
// rule has its plan: the one its run carries out.
struct JuicioDefinicion {
  std::optional<FallaDefinicion> falla;
  PlanRun plan;
};
// The first rule a definition fails, with its box, and the plan judged; no failure when it holds
// every rule. The warnings met before it are handed to `avisos` in turn (the window shows them; RUN
// does not).
JuicioDefinicion JuzgaReglas(const DefinicionAdquisicion& d, const EntornoDefinicion& e,
                             const std::function<void(const AvisoDefinicion&)>& avisos = {});
// Its first failure alone, as the definition window's OK and Load judge it.
std::optional<FallaDefinicion> PrimeraFalla(const DefinicionAdquisicion& d, const EntornoDefinicion& e,
                                            const std::function<void(const AvisoDefinicion&)>& avisos = {});
// The same, by the rules of the definition alone (in the same order), with no range: what the
// data of a definition already measured are judged by.
std::optional<FallaDefinicion> PrimeraFallaDefinicion(const DefinicionAdquisicion& d,
                                                      const std::function<void(const AvisoDefinicion&)>& avisos = {});

}  // namespace corvane::acqdef

#pragma once
// What the range can take of a definition, beyond the ranges of its fields: the analyzer the limits
// name (the power it sets, the frequencies it measures, the points of one sweep) and scan rows
// whose points stand where the definition says (the increment divides the span exactly, so that
// the last point falls on the end and the axis is never driven past it). Each is one rule of the
// definition's rules (ReglasDefinicion), checked after the fields' own rules by the definition
// window's OK, by Load's OK and by RUN, with the same box.
//
// Scan values are kept to the hundredth: spans and increments are compared in whole hundredths,
// never by a remainder of binary fractions.
#include <optional>
#include <string>

#include "acqdef/DefinicionAdquisicion.h"
#include "acqdef/PlanMovimientos.h"
#include "acqdef/RangosDefinicion.h"
#include "config/ModelosAnalizador.h"
#include "config/TiposConfig.h"

namespace corvane::acqdef {

// The span of a row from its start to its end, in hundredths of the row's unit (a whole number,
// held in a double). Every row runs from its start up to its end: an end below the start is
// refused by the rule of the row's order, and has no span (below 0).
double RecorridoCentesimas(double inicio, double fin);
// The points of a row: span / increment + 1, taken in hundredths, unrounded (the run rounds it into
// its counts). No count for an increment of 0 or a span below 0 (the rules of the increment's range
// and of the row's order refuse them).
std::optional<double> PuntosFila(double inicio, double fin, double incremento);

// The caption of a row as the window shows it and the titles of its boxes name it ("Step",
// "Sweep"; "Barr.Theta", "Barr.Phi" in a probe calibration), and its key in the file.
std::string TituloFila(ClaseMedida tipo, bool barrido);
std::string ClaveFila(ClaseMedida tipo, bool barrido);
// A row as the boxes name it: its key, its axis, its range and, with `conIncremento`, its increment
// ("SALTO ELEV from -2.00 to 3.00 by 2.00").
std::string NombraFila(const DefinicionAdquisicion& d, bool barrido, bool conIncremento);

// The rules of what the range takes, each the box of its failure (none when it holds):
// - a frequency the analyzer of the limits does not measure (the first of them);
// - a power it does not set;
// - a conical cut (the phi row of a probe calibration) of a whole turn or more: the count of the
//   turn would be none, while the axis turns it whole;
// - an increment that does not divide its row's span;
// - more points in one sweep than the model measures and a measurement file holds (a probe
//   calibration's rows are both sweeps), more steps than a file holds;
// - a CW or LF sweep on a model that measures a triggered sweep of some counts only (the 8510's
//   trace lengths, 51 to 801 points) that holds another count: its sweep would never be complete,
//   and the run could not tell a sweep that lost points from one that took them all. A probe
//   calibration's principal cuts and conical cut are such sweeps; a multifrequency run is not (the
//   analyzer measures each point of it on its own command).
// `modelo` Ninguno takes every frequency and power and holds a sweep to what a file holds.
std::optional<AvisoDefinicion> FrecuenciaFueraDelAnalizador(const DefinicionAdquisicion& d, config::Analizador modelo);
std::optional<AvisoDefinicion> PotenciaFueraDelAnalizador(const DefinicionAdquisicion& d, config::Analizador modelo);
std::optional<AvisoDefinicion> CorteConicoDeUnaVuelta(const DefinicionAdquisicion& d, bool barrido);
std::optional<AvisoDefinicion> IncrementoQueNoDivide(const DefinicionAdquisicion& d, bool barrido);
std::optional<AvisoDefinicion> PuntosFueraDelFichero(const DefinicionAdquisicion& d, bool barrido,
                                                     config::Analizador modelo);
std::optional<AvisoDefinicion> PuntosFueraDelDisparo(const DefinicionAdquisicion& d, bool barrido,
                                                     config::Analizador modelo);

// The rules of what the positioner takes of the moves a run of the definition makes, each the box
// of its failure, none when it holds (and none when the environment names no positioner). But for
// the first, each judges the plan it is handed (PlanMovimientos: the one the judgement works out
// once, which the run carries out) and sees no definition: what it passes is what the run does.
// - the co-polar/cross-polar polarisation (C/X), whose polarisation angles set the polarisation
//   axis at every step (turned against a stepped roll), while the polarisation axis is itself the
//   step axis: each step's angle would be overwritten (H, V and H/V are measured there, each function at its
//   own angle from the step's);
// - an axis the run moves, or sweeps, that the limits give no controller axis (PROGRAMADOR 0): the
//   polarisation axis of any polarisation, ROLL for a probe calibration's conical cut;
// - a move at a speed of 0 (a VEL_MAX of 0 in the limits), or at one a LENZE drive gets as 0 (a
//   speed too small for the VEL_MAX of a drive axis the controller file enables): it would never
//   arrive; every speed the run moves an axis at is judged, a sweep's own and, on the drives,
//   those of its pre-position and run-up (an ORBIT or JAR takes its speeds by the last rule);
// - a position of a limited axis beyond its limits, and a sweep that leaves them on its way: a
//   rotary axis's limits as the travel they describe (config::RecorridoRotativo), on which the
//   drive or the controller takes every angle; the homing's middles and rest points, the
//   polarisation angles and a calibration's cuts included;
// - a move of a limited rotary axis on an ORBIT whose way leaves its limits, though its target lies
//   within them: the travel from the return limit forwards to the forward limit as the controller
//   is set up with it (config::RecorridoControlador). The ORBIT takes a limited axis in the mode
//   the run's rule gives, or in the other one where the rule's way would leave the travel
//   (config::SentidoLimitadoORBIT): refused when neither keeps it within (a travel that holds both
//   0° and 180°, and a way within it that passes one of them and passes the other, sets off from
//   it or ends on it: a mode leaves and reaches 0° or 180°, where its count turns round, on one
//   side only). Each move is judged from where the run's plan leaves the axis before it: from every
//   place of its travel for the first (config::LugarSinCaminoORBIT: where it stands as the run
//   starts, which the run checks lies within it), and from where the homing leaves it as well for
//   the moves of the measurement (a resumed run homes its axes and goes on from its place in the
//   plan). A JAR takes a limited axis its own way within the travel it was set up with, and a
//   drive holds it itself;
// - an argument of an ORBIT or JAR command that its five characters do not hold, or that the
//   controller does not take (a position of 1000 cm or more, an increment above 99.999, a limit
//   of 1000 cm or more in the set-up of the axes, a speed below a tenth of a percent, of any move
//   or sweep: the homing's, the steps', the polarisation's, a sweep's and its returns').
std::optional<AvisoDefinicion> CopolarConPolarizadorEnPasos(const DefinicionAdquisicion& d);
std::optional<AvisoDefinicion> EjeSinControlador(const PlanRun& plan, const EntornoPosicionador& p);
std::optional<AvisoDefinicion> MovimientoSinVelocidad(const PlanRun& plan, const EntornoPosicionador& p);
std::optional<AvisoDefinicion> PosicionFueraDeLimites(const PlanRun& plan, const EntornoPosicionador& p);
std::optional<AvisoDefinicion> CaminoFueraDeLimites(const PlanRun& plan, const EntornoPosicionador& p);
std::optional<AvisoDefinicion> ArgumentoFueraDelControlador(const PlanRun& plan, const EntornoPosicionador& p);

// The pace of the sweeps, the last rule of the range: the analyzer the limits name measures the
// values of a point of every sweep of the plan in the time its axis takes from that point to the
// next (none when the environment names no analyzer or no positioner); otherwise a pulse that comes
// while it measures is lost, or a point the run asks it for is measured elsewhere. A point's
// values: in a CW or LF run the one frequency of its pulse, in a multifrequency run every
// frequency (the 8510's list values); what the analyzer takes for each, and for the exchange of a
// point the run asks it for as a controller reports it (a multifrequency run on an ORBIT or JAR),
// is its model's (config::SegundosPorPunto). The axis runs as the run commands it: an ORBIT's or
// JAR's at the speed and by the increment their fields read, counted at a revolution a minute (a
// rotary axis) or 6.3 cm a minute (a linear one) at 100 % (config::kVelocidadPlenaRotativa,
// kVelocidadPlenaLineal); a drive's at the whole drive values a second its register run gets of
// its VEL_MAX, by the drive values of its increment. A multifrequency run on a model whose set-up
// answers its sweep time is held, with the model's time, to the check of that set-up too
// (BarridoMultifrecuenciaAdmitido). The box names the fastest sweep speed and the smallest
// increment the sweep takes.
std::optional<AvisoDefinicion> RitmoFueraDelAnalizador(const DefinicionAdquisicion& d, config::Analizador modelo,
                                                      const PlanRun& plan, const EntornoPosicionador& p);
// The run's own check of a multifrequency sweep once its analyzer is set up, against the time the
// analyzer answers its sweep of the frequencies takes (0 where the model answers none): the time
// from one point to the next of an axis counted at three revolutions a minute (AZIM, ROLL, ELEV),
// 17 cm a minute (EJEX) or 6.3 cm a minute (EJEY) at 100 %, less a twentieth, must exceed it, in
// single precision. A sweep of any other axis is refused.
bool BarridoMultifrecuenciaAdmitido(ClaseEje eje, double incremento, double velBarrido, double tiempoAnalizador);

}  // namespace corvane::acqdef

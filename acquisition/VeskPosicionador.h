#pragma once
// The positioner during a run: the move of one axis to a target, made by the unit of the run's
// positioner (instrumentos/: a controller on the GPIB, or a LENZE drive on the CAN bus), and the
// homing of every axis in use before and after a measurement.
//
// Every wait of a move ends: on arrival, on STOP (ParadaSolicitada, without a message and without
// abandoning the run), or on a failure, which abandons the run with "GPIB Bus/ BUS CAN error, the
// program will be restarted." and the status text of the failed exchange (AdquisicionAbortada = true,
// handles offline). A motion that does not end within the time its distance takes at its speed
// (PlazoMovimiento) is commanded again, at most kReiniciosMovimiento times, and then fails with
// "El eje N no termina su movimiento".
#include <optional>
#include <string>
#include <vector>

#include "acqdef/PlanMovimientos.h"
#include "acquisition/instrumentos/TiempoMovimiento.h"
#include "acquisition/instrumentos/UnidadControlador.h"

// The slot (AZIM 0 .. EJEY 5) whose PROGRAMADOR names controller axis `eje` (1..6), or -1.
int RanuraDeEje(int eje);

// Whether controller axis `eje` is limited: the LIMITAR of its slot, by which the run set the axis
// up with its travel limits. A slot's LIMITAR, PTOREPOSO and the rest are looked up by its slot,
// never by its controller axis number: the limits file may number the controller axes in any order.
bool EjeLimitadoAdq(int eje);

// True when the controller axis (1..6) moves a linear axis: the slot that the limits file maps to
// it is EJEX or EJEY (GPIB controllers), or the controller file calls the drive axis "lineal"
// (LENZE drives).
bool EjeLineal(int eje);

// How fast controller axis `eje` (1..6) runs at 100 %, in its units a second: a LENZE drive at the
// VEL_MAX of the controller file (rpm, 6 degrees a second each), the axis of an ORBIT or JAR at the
// least the run counts on for its kind (config::kVelocidadPlenaRotativa, kVelocidadPlenaLineal).
double VelocidadPlenaEje(int eje);

// Moves controller axis `eje` (1..6) to `destino` at `velocidad` percent. On the controllers'
// paths a negative target of a rotary axis becomes target + 360 in the caller's variable; on the
// CAN path the speed is taken to two decimals. An axis outside 1..6 fails the move. A run already
// abandoned (AdquisicionAbortada = true) moves nothing. `retorno`: a limited sweep axis going back
// to its start (the unit's Mueve takes it as it is).
void MueveEje(int eje, float& destino, double velocidad, bool retorno);

// Whether every limited axis in use stands within its travel as the positioner holds it, once the
// set-up has given the positioner the travels and before anything moves: every move the run makes
// of a limited axis is judged from its travel (acqdef::CaminoFueraDeLimites), and from beyond it an
// ORBIT's way may go round the wrong side and a drive's straight way across a limit. Where the
// positioner says where its axes stand (UnidadControlador::LugarEnRecorrido): an axis beyond its
// travel abandons the run with a box of its own that names the axis, where it stands, its travel
// and how to bring it within it, and that nothing has moved. A failed query abandons the run with
// its failure.
bool EjesEnSuRecorrido();

// Carries out a move of the run's plan (acqdef::PasoRun): the controller axis of the step's slot
// (its PROGRAMADOR) to the step's target at its speed; a return of a limited sweep axis after its
// sweep as one (MueveEje's `retorno`). Every move a run makes is a step of its plan, and goes through here.
// The target as the positioner left it comes back (a controller takes a negative angle of a rotary
// axis round to its positive one).
float MueveSegunPlan(const corvane::acqdef::PasoRun& paso);

// Takes the axis of a sweep (controller axis `eje`) where the positioner sets the sweep off from (a
// controller's axis to the sweep's start, a drive to its pre-position): the sweep step of
// the plan, begun. The target as the positioner left it comes back.
float MueveAntesDelBarrido(int eje, const corvane::acquisition::PrePosicion& previa);

// Carries out homing steps of the plan (the steps of one phase of it, acqdef::PasosDeOrigen: each
// slot in use where its part in the definition sends it, a limited sweep or step axis to the middle
// of its row and every other axis to its rest point, in the order AZIM .. EJEY, at the slot's
// maximum speed), with the status box's line. Nothing moves once the run is abandoned (an
// initialisation that failed, or a move that failed on the way).
void LlevaEjesAlOrigen(const std::vector<corvane::acqdef::PasoRun>& pasos);

// The homing steps of phase `fase` of a plan.
std::vector<corvane::acqdef::PasoRun> OrigenDe(const corvane::acqdef::PlanRun& plan, corvane::acqdef::PasoRun::Fase fase);

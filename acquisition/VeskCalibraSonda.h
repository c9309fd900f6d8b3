#pragma once
// The probe calibration of a CPCal run, started by LanzaMedidaPorTipo once the instruments are
// initialised and the axes homed: the measurement steps of the run's plan (acqdef::PlanDe) carried
// out in their order. For every frequency, homed with the rows the run holds: two co-polar principal cuts of the probe
// (the BARR_THETA axis swept at roll BARR_PHI start and start + 90, POL turned by -90 between
// them), stored as the working pair 11_ and the CPE, CPP and CPC pairs of the probe folder; one
// conical cut (the ROLL axis swept over BARR_PHI at theta 0), stored as the working pair 21_; then
// the probe coefficients and the probe files (VeskSonda).
//
// The calibration ends like an acquisition: STOP (ParadaSolicitada) or an abandoned run
// (AdquisicionAbortada: an instrument fault, a sweep that lost its points, a pair that cannot
// be written, a failed coefficient step) is looked at after every move, sweep and save, and the
// calibration returns at once, so nothing is stored or derived from samples the sweep did not
// give. EjecutaAdquisicion then says why the run ended. Each cut pair stored anew takes the
// earlier pair aside with the probe file named after it (ApartaParExistente): that file belongs to
// the earlier pair, not to the new one. A frequency that ends so after its cut pairs were stored
// anew has any earlier probe file still there set aside too (ApartaSondasAnteriores). A
// calibration is never resumed, and it leaves the trace file of an interrupted acquisition as it
// found it.
// The calibration sets the layout its file pairs are written in and keeps its conical cuts in the
// file-pair writer's own state (VeskCalG_datos.h: CortesPrincipales, MuestrasCortesConicos).

#include "acqdef/PlanMovimientos.h"

void CalibraSonda(const corvane::acqdef::PlanRun& plan);

// The points of the conical cut over BARR_PHI: (E - S) / I + 1, in the hundredths the values are
// kept to, rounded half to even (0 to 359 by 1: 360). The definition's rules hold the cut within
// one turn from its start up to its end (350 to 10 and 0 to 360 are refused before a run counts).
// 0 for an increment of 0 or an end below the start.
int PuntosCorteConico(double inicio, double fin, double incremento);

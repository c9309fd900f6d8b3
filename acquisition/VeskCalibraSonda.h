#pragma once
// The probe calibration of a CPCal run, started by LanzaMedidaPorTipo: the principal and conical
// cuts of the probe per frequency, their measurement files and the probe files.
//
// Until the calibration is part of the program a CPCal run is refused here, after the
// instruments were initialised and the axes homed: one box, and the run abandoned
// (AdquisicionAbortada 1) before anything is measured.
void CalibraSonda();

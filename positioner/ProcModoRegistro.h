#pragma once
// The run of the register-mode window: one register sweep of an axis.
#include <cstdint>

namespace corvane::forms {
class ComboBox;
}
struct VentanaMovimiento;

// The drive axis and the start, end and step (drive values) of the last GO; 0 before the first.
inline double EjeRegistro = 0;
inline double InicioRegistro = 0;
inline double FinRegistro = 0;
inline double PasoRegistro = 0;

// Start, end, point count and run-up position of a register run, as the drive gets them.
struct PlanRegistro {
  double inicio = 0, fin = 0;  // drive values in the axis kind's range
  std::int16_t puntos = 0;     // points the drive should register
  double arranque = 0;         // run-up position (drive value)
};

// The plan of the run of EjeRegistro from InicioRegistro to FinRegistro by PasoRegistro, the
// run-up computed at the register speed `velocidadReg` (percent of VEL_MAX). False, after a
// warning box, when the run cannot be made: a step of zero or less, more points than a run counts,
// or a run-up that is not a usable number (a speed of zero or less among them).
bool PreparaModoRegistro(double velocidadReg, PlanRegistro& plan);

// Runs the register sweep: the run-up move at `velocidadPos` (in the direction the window's
// direction box shows, for an axis that turns without limits), the sweep at `velocidadReg`, and
// the wait for its end. On arrival the window reports "Registro completado", or "Velocidad de
// barrido demasiado alta" when the drive counted another number of points; a STOP, a drive fault,
// a refused parameter or the time bound end it with "REgistering canceled" and close the window.
// A run that cannot be made sends nothing and leaves the window ready for another GO.
void EjecutaModoRegistro(const VentanaMovimiento& ventana, double velocidadPos, double velocidadReg,
                         const corvane::forms::ComboBox& cajaDireccion);

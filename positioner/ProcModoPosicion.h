#pragma once
// The run of the position-mode window: one positioning of an axis to an absolute target.
namespace corvane::forms {
class ComboBox;
}
struct VentanaMovimiento;

// The drive axis (1..6) and the target (drive value) of the last GO; 0 before the first one.
inline double EjePosicion = 0;
inline double ObjetivoPosicion = 0;

// Moves axis EjePosicion to ObjetivoPosicion at `velocidad` (percent of VEL_MAX)
// in the direction the window's direction box shows ("directa", "inversa" or another, for an axis
// that turns without limits), and waits until it arrives, the operator stops it, the drive
// reports a fault or refuses a parameter, or the time bound of the move has passed. On arrival the
// window reports "Posicionado completo"; otherwise the axis gets the stop byte, "Positioning
// canceled" is shown and the window is closed.
void EjecutaModoPosicion(const VentanaMovimiento& ventana, double velocidad, const corvane::forms::ComboBox& cajaDireccion);

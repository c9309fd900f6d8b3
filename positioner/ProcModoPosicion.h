#pragma once
// The run of the position-mode window: one positioning of an axis to an absolute target.
class frmModoPosicion;

// The drive axis (1..6) and the target (drive value) of the last GO; 0 before the first one.
inline double EjePosicion = 0;
inline double ObjetivoPosicion = 0;

// Moves axis EjePosicion to ObjetivoPosicion at `velocidad` (percent of VEL_MAX)
// with the window's direction, and waits until it arrives, the operator stops it, the drive
// reports a fault or refuses a parameter, or the time bound of the move has passed. On arrival the
// window reports "Posicionado completo"; otherwise the axis gets the stop byte, "Positioning
// canceled" is shown and the window is closed.
void EjecutaModoPosicion(frmModoPosicion& ventana, double velocidad);

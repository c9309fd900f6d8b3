#pragma once
// The run of the relative-mode window: one move of an axis by an increment.
struct VentanaMovimiento;

// The drive axis and the increment (drive value) of the last GO; 0 before the first one.
inline double EjeRelativo = 0;
inline double IncrementoRelativo = 0;

// Moves axis EjeRelativo by IncrementoRelativo at `velocidad` (percent of VEL_MAX) on its relative
// profile and waits until the axis stands, target reached, where the increment takes it from
// where it stood; "Modo Relativo completado" then. A STOP, a drive fault, a refused parameter or
// the time bound end it with "Positioning canceled" and close the window.
void EjecutaModoRelativo(const VentanaMovimiento& ventana, double velocidad);

#pragma once
// Preparation of the positioner at the start of a run: the point counts of the sweep and step
// axes and the S-parameter the analyzer is told to measure, the check and start-up of the
// controllers or drives, and the per-axis set-up of the programmer or the drives.
//
// Each stage that fails abandons the run (AdquisicionAbortada = true, with its message, or silently
// after Cancel or STOP in a connection wait); the run's main routine must look at the flag after
// each stage and go no further, so that no axis moves after a failed initialisation.
#include <cstddef>
#include <cstdint>
#include <string>

// Sets ParametroS from the test-set ports, and PuntosBarrido and NumeroBarridos from the
// definition by its measurement type. A count beyond the 16-bit range
// raises the Overflow error to the caller.
void CalculaPuntosMedida();

// Points of an axis range (start, end, increment): (end - start) / increment + 1, the span and the
// increment taken in the hundredths the values are kept to, rounded halves to even
// (acqdef::PuntosFila, by which a definition's increments are checked); 1 for a zero increment. A
// range runs from its start up to its end, never round the turn (the definition's rules refuse an
// end below the start before a run counts).
std::int16_t CuentaPuntosEje(double inicio, double fin, double incremento);

// Checks the positioner (CompruebaPosicionador) and puts it into its working state: the ORBIT or
// JAR answers its presence query (a time-out asks the operator to switch it on, at most
// kIntentosConexion times), the LENZE drives of the slots in use get control byte 16 and device
// command 42. The status box shows "COMPROBANDO EL POSICIONADOR..." and, under it, a line for each
// drive as its start-up begins (about a second each): "--Arrancando el eje AZIM (AXIS 1)".
void InicializaControladores();

// Loads the per-slot settings into the ORBIT or JAR programmer (tolerance, and travel limits for a
// limited slot), or prepares each LENZE drive in use for the run from the limits file. Every write
// is checked; the first failure abandons the run. The drives' set-up takes some seconds an axis:
// the status box shows "PREPARANDO LOS EJES DEL POSICIONADOR..." and a line for each drive as its
// turn comes, "--Preparando el eje AZIM (AXIS 1)".
void InicializaProgramador();

// A status line of the start-up or the set-up of one axis: the verb, the slot's name and the
// controller axis as the main window names it ("--Arrancando el eje ELEV (AXIS 3)").
std::string LineaEjeInicializa(const std::string& que, std::size_t ranura, int eje);

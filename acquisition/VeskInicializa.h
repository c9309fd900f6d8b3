#pragma once
// Preparation of the positioner at the start of a run: the point counts of the sweep and step
// axes and the S-parameter the analyzer is told to measure.
#include <cstdint>
#include <string>

// Sets ParametroS from the test-set ports, clears RetornoBarrido and sets PuntosBarrido and
// NumeroBarridos from the definition by its measurement type. A count beyond the 16-bit range
// raises the Overflow error to the caller.
void CalculaPuntosMedida();

// Points of an axis range (start, end, increment as texts): (end - start) / increment + 1,
// rounded halves to even; 1 for a zero increment. The wrapping count takes an end below the start
// through 360 degrees.
std::int16_t CuentaPuntosEje(const std::string& inicio, const std::string& fin, const std::string& incremento,
                             bool envolvente);

#pragma once
// What the 8510 and the 8530 do alike: their multiple-source step, their single sweep (cleared
// and started with "CLES;" and "SING", complete when bit 4 of the status byte, "single sweep
// complete", is set), the measurement of one point on its own command, and their trace, a FORM3
// block read to its END.
#include <cstdint>
#include <string>
#include <vector>

#include "acquisition/instrumentos/UnidadAnalizador.h"

namespace corvane::acquisition {

// The multiple-source step (multiplier or harmonic mixer): on with the run's factor, or off.
std::vector<std::string> FuenteMultipleHP(const MedidaAnalizador& m, bool activa);
// The arming of a single sweep that trigger pulses step point by point. The "single sweep complete"
// bit, which tells whether the sweep took every point, is cleared first: it stays set from the
// sweep before until CLES clears it.
std::vector<std::string> ArmaBarridoSimpleHP();
// One measurement at a point a controller reported: "CLES;" and "SING;", then the status byte
// polled until bit 4 says it is complete. A byte without it, whatever else it holds (nothing at all,
// when the analyzer awaits trigger pulses that never come), is a measurement not yet made. `espera`
// is asked for STOP after each poll that finds it not yet made.
EsperaAnalizador MidePuntoHP(const MedidaAnalizador& m, int punto, const Espera& espera, Fallo& fallo);
// Whether the single sweep is complete: its status byte polled for bit 4, with the pauses of
// EsperaFinBarrido by `espera`.
EsperaAnalizador BarridoSimpleCompletoHP(const MedidaAnalizador& m, const Espera& espera, Fallo& fallo);
// Reads the trace ("FORM3;", "OUTPDATA;" for the measured trace) into `tabla`: exactly `esperadas`
// values, or the read fails with a box that says how many came.
Lectura LeeTrazaHP(const MedidaAnalizador& m, std::int16_t tipo, long esperadas, std::vector<std::string>& tabla,
                   Fallo& fallo);

}  // namespace corvane::acquisition

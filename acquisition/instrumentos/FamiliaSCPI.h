#pragma once
// What the ZVA and the PNA do alike: their identity ("*IDN?": maker, model, serial, firmware),
// their trace (a definite-length block of 64-bit values, "CALC:DATA? SDATA"), the measurement of one
// point ("INIT:IMM" and the "*OPC?" that answers +1 once it is done), and the event status
// register's operation-complete bit, which the arming of a triggered sweep asks for.
#include <cstdint>
#include <string>
#include <vector>

#include "acquisition/instrumentos/UnidadAnalizador.h"

namespace corvane::acquisition {

// The maker and the model an answer to "*IDN?" names (its first two comma-separated fields,
// trimmed); false when it holds fewer than two.
bool IdentidadSCPI(const std::string& identidad, std::string& fabricante, std::string& modelo);
// One measurement at a point a controller reported: "*CLS", "INIT:IMM" and "*OPC?", whose reply is
// read (in a field of two characters, and on to its end) and asked again until it is +1; `espera`
// is asked for STOP before each question asked again.
EsperaAnalizador MidePuntoSCPI(const MedidaAnalizador& m, int punto, const Espera& espera, Fallo& fallo);
// Whether the triggered sweep is complete: "*ESR?" until bit 0 of the register is set, with the
// pauses of EsperaFinBarrido by `espera`.
EsperaAnalizador BarridoCompletoSCPI(const MedidaAnalizador& m, const Espera& espera, Fallo& fallo);
// Reads the trace into `tabla`: "FORM REAL,64", the byte order when `ordenNormal` asks it ("FORM:BORD
// NORM"), "CALC:DATA? SDATA", then a block of exactly `esperadas` values and its line end. A block
// of another length is never taken in part: the sweep lost points or the data is bad.
Lectura LeeTrazaSCPI(const MedidaAnalizador& m, bool ordenNormal, long esperadas, std::vector<std::string>& tabla,
                     Fallo& fallo);

}  // namespace corvane::acquisition

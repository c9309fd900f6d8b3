#pragma once
// What every analyzer unit does alike on the bus: the definition's values as the analyzers take
// them, the checked writes, and the reads of a reply, a count and a block of 64-bit samples.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "acqdef/DefinicionAdquisicion.h"
#include "acquisition/instrumentos/Muestra.h"
#include "acquisition/instrumentos/UnidadAnalizador.h"

namespace corvane::acquisition {

// ---- The definition's values as the analyzers take them. Each is a value the definition's reader
// took and RUN checked, sent with the text the definition holds it with: the power, the bandwidth,
// a frequency F(i) in GHz, the cal set. A number the run computes (a frequency's value) goes as its
// shortest plain decimal.
// The frequency i of the definition (element 1 when i is out of the list).
const config::FrecuenciaMHz& Frecuencia(int i);
const std::string& Potencia();
const std::string& AnchoBanda();
const std::string& Ghz(int i);
std::string ValorGhz(int i);
std::string CalSet();

void Anade(std::vector<std::string>& a, const std::vector<std::string>& b);

// The run's analyzer as a box names it ("ZVA analyzer", "8530 analyzer").
std::string NombreAnalizadorRun();

// ---- Writes
// Sends the commands in order; the first one the analyzer does not take abandons the run with the
// analyzer's message.
bool Envia(const std::vector<std::string>& comandos);
// One command of a sweep: a write that fails abandons the run with the analyzer's message, unless
// the analyzer has stopped answering (its own box has then said so).
bool EscribeAnalizador(const std::string& comando);
// The set-up of a multifrequency run sent, and the live plot's scale set for it.
bool EnviaMultifrecuencia(const std::vector<std::string>& comandos);

// ---- Reads
// Reads exactly n bytes; false when the read failed or came short.
bool LeeBytes(long n, std::string& bytes);

// How a reply of the analyzer was read: whole, a read that failed (a time-out, a bus error: an
// error of the sweep), or a reply that is not what the analyzer sends (refused, the run abandoned).
enum class Leida { Bien, Fallida, Rechazada };

// The definite-length block header: "#", one digit n, n digits of the byte count.
Leida LeeCabeceraBloque(const std::string& pregunta, long& bytes);
// Reads n samples into tabla from position `desde`; false on a failed read or a value that is not
// finite.
bool LeeMuestras(long n, std::vector<std::string>& tabla, std::size_t desde);
// A count the analyzer answers to `pregunta` (read in a 10-character field): a whole number, 0 or
// more, in any form the analyzer writes it ("181", "+181", "+1.81000000E+02").
Leida LeeCuenta(const std::string& pregunta, const std::string& que, long& cuenta);
// A read that went wrong: the sweep has no samples, and the analyzer is cleared (unless it has
// stopped answering: the run is then abandoned, saying so).
void ErrorDeLectura(std::vector<std::string>& tabla);
// A reply refused: the run is over and the sweep has no samples.
void SinMuestras(std::vector<std::string>& tabla);

// ---- Waits
// Whether the measurement of point `punto` has taken longer than kEsperaPuntoAnalizador since
// `inicio` (the timer's): the run is then abandoned with the analyzer's message, naming the point.
bool PlazoPuntoAgotado(float inicio, int punto);

// What one look at the analyzer said of the sweep it measures: every point measured, not yet, or
// the run abandoned (the look's own box).
enum class Mirada { Completa, Pendiente, Abandonada };
// The wait for a triggered CW or LF sweep once the axis has passed its last point: `mira` is asked
// every 0.05 s until it answers, for at most kEsperaFinAnalizador seconds; a sweep still pending
// then is short of points. STOP ends the wait.
EsperaAnalizador EsperaFinBarrido(const std::function<Mirada()>& mira);

// A serial poll of the analyzer that failed during a sweep: one that timed out, and again, is an
// analyzer that does not answer (its box); any other failure abandons the run with the bus message.
// The caller unloads the live plot.
void SondeoFallido();

}  // namespace corvane::acquisition

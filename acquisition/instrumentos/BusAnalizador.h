#pragma once
// What every analyzer unit does alike on the bus: the definition's values as the analyzers take
// them, the checked writes, and the reads of a reply, a count and a block of 64-bit samples. Each
// failure comes back as a Fallo for the run's box.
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
const config::FrecuenciaMHz& Frecuencia(const MedidaAnalizador& m, int i);
const std::string& Ghz(const MedidaAnalizador& m, int i);
std::string ValorGhz(const MedidaAnalizador& m, int i);
std::string CalSet(const MedidaAnalizador& m);

void Anade(std::vector<std::string>& a, const std::vector<std::string>& b);

// The analyzer as a box names it ("ZVA analyzer", "8530 analyzer").
std::string NombreAnalizador(const MedidaAnalizador& m);

// ---- Writes
// Sends the commands in order; the first one the analyzer does not take fails with the analyzer's
// message.
bool Envia(const std::vector<std::string>& comandos, Fallo& fallo);
// One command of a sweep: a write that fails gives the analyzer's message, or says that the analyzer
// does not answer when it has stopped answering.
bool EscribeAnalizador(const MedidaAnalizador& m, const std::string& comando, Fallo& fallo);
// The set-up of a multifrequency run sent, and the live plot's scale for it.
bool EnviaMultifrecuencia(const std::vector<std::string>& comandos, std::optional<AjusteGrafica>& grafica, Fallo& fallo);

// ---- Reads
// Reads exactly n bytes; false when the read failed or came short.
bool LeeBytes(long n, std::string& bytes);

// How a reply of the analyzer was read: whole, a read that failed (a time-out, a bus error: an
// error of the sweep), or a reply that is not what the analyzer sends (refused: the Fallo says so).
enum class Leida { Bien, Fallida, Rechazada };

// The definite-length block header: "#", one digit n, n digits of the byte count.
Leida LeeCabeceraBloque(const MedidaAnalizador& m, const std::string& pregunta, long& bytes, Fallo& fallo);
// Reads n samples into tabla from position `desde`; false on a failed read or a value that is not
// finite.
bool LeeMuestras(long n, std::vector<std::string>& tabla, std::size_t desde);
// A count the analyzer answers to `pregunta` (read in a 10-character field): a whole number, 0 or
// more, in any form the analyzer writes it ("181", "+181", "+1.81000000E+02").
Leida LeeCuenta(const MedidaAnalizador& m, const std::string& pregunta, const std::string& que, long& cuenta,
                Fallo& fallo);
// A read that went wrong: the sweep has no samples, and the analyzer is cleared; unless it has
// stopped answering, which fails the read, saying so.
Lectura ErrorDeLectura(const MedidaAnalizador& m, std::vector<std::string>& tabla, Fallo& fallo);
// A reply refused (the Fallo says why): the sweep has no samples.
Lectura SinMuestras(std::vector<std::string>& tabla);
// A trace read whole with a value that is not a number: the sweep has no samples, and is measured
// again.
Lectura ValoresPerdidos(std::vector<std::string>& tabla);

// ---- Waits
// Whether the measurement of point `punto` has taken longer than kEsperaPuntoAnalizador since
// `inicio` (the timer's): the analyzer's message, naming the point, is then the failure.
bool PlazoPuntoAgotado(float inicio, int punto, Fallo& fallo);

// What one look at the analyzer said of the sweep it measures: every point measured, not yet, or
// failed (the look's Fallo says why).
enum class Mirada { Completa, Pendiente, Abandonada };
// The wait for a triggered CW or LF sweep once the axis has passed its last point: `mira` is asked
// every 0.05 s until it answers, for at most kEsperaFinAnalizador seconds; a sweep still pending
// then is short of points. The 0.05 s are a pause of `espera`; a STOP it says at its end ends the
// wait, nothing more asked.
EsperaAnalizador EsperaFinBarrido(const Espera& espera, const std::function<Mirada()>& mira);

// A serial poll of the analyzer that failed during a sweep: one that timed out, and again, is an
// analyzer that does not answer; any other failure gives the bus message.
Fallo SondeoFallido(const MedidaAnalizador& m);

}  // namespace corvane::acquisition

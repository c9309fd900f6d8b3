#pragma once
// What a run needs of a definition to keep what it measures, beyond the ranges of its fields and
// what the range takes (RevisionRango.h): a sweep axis the sample store is laid out by, start and
// end texts that fit a measurement header's value field, a sample store an acquisition can hold,
// and in a multifrequency run an analyzer that hands the samples of every point over. Each is one
// rule of the definition's rules (ReglasDefinicion), checked by the definition window's OK, by
// Load's OK and by RUN with the same box, before anything moves and before any file is written.
//
// These rules come after the rules of the fields and of the range: a definition that reaches them
// has its rows in order, increments that divide their spans and counts a file holds.
#include <cstdint>
#include <optional>

#include "acqdef/DefinicionAdquisicion.h"
#include "acqdef/RangosDefinicion.h"
#include "config/ModelosAnalizador.h"
#include "config/TiposConfig.h"

namespace corvane::acqdef {

// The most samples an acquisition holds in memory (16 bytes each: 1 GiB).
inline constexpr std::uint64_t kMuestrasMaximas = std::uint64_t{1} << 26;

// The sweep axes the sample store is laid out by: a point of an AZIM or EJEX sweep along its first
// index, of a ROLL, ELEV or EJEY sweep along its second. POL has no place in it.
bool EjeConMuestras(ClaseEje eje);

// The counts a run takes of a definition, as it counts them before it sizes its store: the points
// of one sweep (a calibration's theta cut), the steps (a calibration's 2 principal cuts), and the
// samples it keeps in memory, those two by the frequencies and by the polarisations (1 for H or V,
// else 2).
struct CuentasCorrida {
  std::uint64_t puntos = 1, pasos = 1, muestras = 1;
};
CuentasCorrida CuentasDe(const DefinicionAdquisicion& d);

// The rules, each the box of its failure (none when it holds):
// - a line sweep (any type but a probe calibration, whose cuts have a store of their own) on an
//   axis without a sample store;
// - the start (caja 1) or the end (caja 2) of a row whose text is wider than a measurement
//   header's value field (a probe calibration's header writes its cuts from their values);
// - more samples than an acquisition holds in memory;
// - a multifrequency run on the 8510 or the 8530 with the LENZE drives: these analyzers store no
//   sweeps to be read at the end of a CAN axis's sweep, they are read point by point at the
//   positions a GPIB controller (ORBIT, JAR) reports;
// - a multifrequency run on the 8510 of a list its frequency list does not hold: the run enters
//   the frequencies in it (config::SegmentosLista8510) and the 8510 measures the list at each
//   point; more frequencies than the list's points, or more segments than it holds.
std::optional<AvisoDefinicion> BarridoSinMuestras(const DefinicionAdquisicion& d);
std::optional<AvisoDefinicion> ValorFueraDeCabecera(const DefinicionAdquisicion& d, bool barrido, int caja);
std::optional<AvisoDefinicion> MuestrasFueraDeMemoria(const DefinicionAdquisicion& d);
std::optional<AvisoDefinicion> MultifrecuenciaSinLectura(const DefinicionAdquisicion& d, config::Analizador modelo,
                                                         config::Controlador posicionador);
std::optional<AvisoDefinicion> MultifrecuenciaFueraDeLista(const DefinicionAdquisicion& d, config::Analizador modelo);

}  // namespace corvane::acqdef

#pragma once
// What the tools a processing definition selects need of the acquisition they process, beyond what
// the rules of the acquisition definition itself hold (acqdef::JuzgaDefinicionProcesado judges
// those, as RUN ACQUISITION does; the rules of the range are acquisition's alone):
// each relation one rule, checked with one box by the processing window's OK (its check boxes), by
// its opening of a definition (the definition's selection), and by RUN DATA PROCESSING before any
// tool runs.
//
// KARVO and the compact-range QUINDAL read a measurement pair whose header holds two functions,
// E_TH and E_PH: a measurement of one polarisation (H or V) holds one, and the program would refuse
// it at every frequency ("CONTIENE 1 FUNCIONES Y SE NECESITAN 2"). Both hold a pair of at most two
// cuts (the values of its inner variable) of at most 801 points (its outer variable): a line sweep
// of more steps, or of more points, stops them at every frequency before they write anything.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "acqdef/DefinicionAdquisicion.h"
#include "acqdef/ReglasVesk.h"

namespace corvane::processing {

// The tools a rule is about, as the window's check boxes and the definition's flags select them.
enum class HerramientaProcesado : std::uint8_t { QuindalCompacto, Karvo };
struct SeleccionProcesado {
  bool quindalCompacto = false;
  bool karvo = false;
  bool Selecciona(HerramientaProcesado h) const { return h == HerramientaProcesado::Karvo ? karvo : quindalCompacto; }
};
// The selection of the processing flags (ProcesoQuindalCompacto, ProcesoKarvo) as the definition
// read last left them.
SeleccionProcesado SeleccionActual();

struct ReglaProcesado {
  std::string nombre;  // what it holds, in words
  HerramientaProcesado herramienta;
  // The box of its failure for the acquisition definition at `adquisicion` (its path, which the box
  // names); none when it holds.
  std::function<std::optional<acqdef::AvisoDefinicion>(const acqdef::DefinicionAdquisicion&, const std::string& adquisicion)>
      revisa;
};
// Every rule, in the order the tools run.
const std::vector<ReglaProcesado>& ReglasProcesado();

struct FallaProcesado {
  const ReglaProcesado* regla = nullptr;
  acqdef::AvisoDefinicion aviso;
};
// The first rule of a selected tool that the acquisition definition fails, with its box.
std::optional<FallaProcesado> PrimeraFallaProcesado(const SeleccionProcesado& seleccion,
                                                    const acqdef::DefinicionAdquisicion& definicion,
                                                    const std::string& adquisicion);

}  // namespace corvane::processing

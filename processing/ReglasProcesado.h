#pragma once
// What the tools a processing definition selects need of the acquisition they process, beyond what
// the rules of the acquisition definition itself hold (acqdef::JuzgaDefinicionProcesado judges
// those, as RUN ACQUISITION does; the rules of the range are acquisition's alone):
// each relation one rule. The processing window's OK (its check boxes), its opening of a definition
// (the definition's selection) and RUN DATA PROCESSING before any tool judge the acquisition by all
// of them at once, and name every condition it fails in one box (CajaProcesado): one attempt tells
// the operator all that the measurement must be for the tools chosen.
//
// KARVO and the compact-range QUINDAL read a measurement pair whose header holds two functions,
// E_TH and E_PH: a measurement of one polarisation (H or V) holds one, and the program would refuse
// it at every frequency ("CONTIENE 1 FUNCIONES Y SE NECESITAN 2"). Both hold a pair of two cuts (the
// values of its inner variable) of at most 801 points (its outer variable): a line sweep of more
// steps, or of more points, stops them at every frequency before they write anything, and one cut
// alone leaves them nothing to correct or to convert the second plane from. KARVO finds the peak of
// a cut through four samples, and refers both planes to their sample at theta 0.
//
// KARVO converts a cut over theta from -90 to 90 degrees at most. Its far field at an angle theta
// sums the measured field interpolated at the angles asin(sin(theta) + n lambda / L), weighted
// with the Fresnel weights of cos(theta)^2 Q: every angle it reads lies within -90 to 90, and the
// sum depends on theta only through sin(theta) and cos(theta)^2, which take the same values at
// theta and at 180 - theta. Beyond 90 degrees it writes the forward field again, folded, where the
// antenna radiates its back lobes.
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

// A condition of a tool that a measurement does not meet: what the tool takes ("KARVO needs both
// polarisations of the measurement (H/V or C/X)") and what the acquisition definition measures
// instead ("the acquisition definition measures only H").
struct CondicionProcesado {
  std::string necesita;
  std::string mide;
};

struct ReglaProcesado {
  std::string nombre;  // what it holds, in words
  HerramientaProcesado herramienta;
  // The condition the acquisition definition fails; none when it holds.
  std::function<std::optional<CondicionProcesado>(const acqdef::DefinicionAdquisicion&)> revisa;
};
// Every rule, in the order the tools run.
const std::vector<ReglaProcesado>& ReglasProcesado();

struct FallaProcesado {
  const ReglaProcesado* regla = nullptr;
  CondicionProcesado condicion;
};
// Every rule of a selected tool that the acquisition definition fails, in the rules' order.
std::vector<FallaProcesado> FallasProcesado(const SeleccionProcesado& seleccion,
                                            const acqdef::DefinicionAdquisicion& definicion);
// The one box of those failures (none for none), titled "DATA PROCESSING WARNING": each condition
// in two lines, "<what the tool takes>," and "and <what the definition measures>", one after the
// other (";" between them), and after the last ":" and the acquisition definition at `adquisicion`.
std::optional<acqdef::AvisoDefinicion> CajaProcesado(const std::vector<FallaProcesado>& fallas,
                                                     const std::string& adquisicion);

// The compensations and transformations a processing definition runs that exclude each other, as
// the processing window's check boxes make them exclusive: the drift compensation (QUINDAL) and the
// compact range compensation (QUINDAL COMPACTO), both of which leave their result under the same
// names, and the spherical transformation (TRAMUL or MOLTEP) and KARVO, both of which leave the far
// field under the same names. A definition written by hand with both of a pair would have the
// second overwrite the first's results: its box (naming the file at `fichero`), none when the pairs
// are kept. The window's opening of a definition and RUN DATA PROCESSING refuse such a file with
// it, before anything runs.
std::optional<acqdef::AvisoDefinicion> HerramientasExcluyentes(bool quindal, bool quindalCompacto, bool esferica,
                                                               bool karvo, const std::string& fichero);

}  // namespace corvane::processing

#pragma once
// What a processing definition selects needs of the acquisition it processes, beyond what the
// rules of the acquisition definition itself hold (acqdef::JuzgaDefinicionProcesado judges those,
// as RUN ACQUISITION does; the rules of the range are acquisition's alone): each relation one
// rule. The processing window's OK (its check boxes and its list), its opening of a definition
// (the definition's selection) and RUN DATA PROCESSING before any tool judge the acquisition by
// all of them at once, and name every condition it fails in one box (CajaProcesado): one attempt
// tells the operator all that the measurement must be for the frequencies and tools chosen.
//
// Each tool first takes the measurement's type, as the table of the tools gives it
// (HerramientasMedida): a tool that cannot take the type is named with the type and nothing else,
// since the other conditions of a tool are those of a measurement it can take.
//
// Each frequency processed names a measurement pair of the acquisition: one the acquisition
// definition does not measure has no pair to process, and a run would stop at it after the
// frequencies before it had been processed.
//
// TRAMUL and MOLTEP transform a spherical near-field measurement (equatorial or polar): the
// distance is the radius of the measured sphere, and the step counts the modes (180 / its
// increment), of which they take at least one in theta and one fewer in phi.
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
//
// A definition that selects no compensation and no transformation has nothing to run: it is
// refused as such (NadaQueEjecutar), before these rules, at the same three doors.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "acqdef/DefinicionAdquisicion.h"
#include "acqdef/ReglasVesk.h"
#include "config/ClavesFichero.h"
#include "processing/HerramientasMedida.h"

namespace corvane::processing {

// What a processing definition selects: its compensations and transformations (the spherical one
// is TRAMUL or MOLTEP) and the frequencies it processes.
struct SeleccionProcesado {
  bool quindal = false, quindalCompacto = false, esferica = false, karvo = false, ravun = false, lisot = false,
       bentra = false;
  std::vector<config::FrecuenciaMHz> frecuencias;
  bool Selecciona(HerramientaProcesado h) const;
  // No compensation and no transformation.
  bool Vacia() const { return !quindal && !quindalCompacto && !esferica && !karvo && !ravun && !lisot && !bentra; }
};
// The selection of the processing flags and frequencies as the definition read last left them.
SeleccionProcesado SeleccionActual();

// A condition that a measurement does not meet: what the tool or the frequencies take ("KARVO needs
// both polarisations of the measurement (H/V or C/X)") and what the acquisition definition measures
// instead ("the acquisition definition measures only H").
struct CondicionProcesado {
  std::string necesita;
  std::string mide;
};

struct ReglaProcesado {
  std::string nombre;  // what it holds, in words
  HerramientaProcesado herramienta;
  // The condition the acquisition definition fails for the selection; none when it holds.
  std::function<std::optional<CondicionProcesado>(const acqdef::DefinicionAdquisicion&, const SeleccionProcesado&)>
      revisa;
  // The rule of the type the tool takes: when it fails, the tool's other rules are not judged.
  bool deTipo = false;
};
// Every rule: the frequencies', then the tools' in the order the tools run.
const std::vector<ReglaProcesado>& ReglasProcesado();

struct FallaProcesado {
  const ReglaProcesado* regla = nullptr;
  CondicionProcesado condicion;
};
// Every rule of the frequencies and of a selected tool that the acquisition definition fails, in
// the rules' order; of a tool that cannot take the measurement's type, that rule alone.
std::vector<FallaProcesado> FallasProcesado(const SeleccionProcesado& seleccion,
                                            const acqdef::DefinicionAdquisicion& definicion);
// The one box of those failures (none for none), titled "DATA PROCESSING WARNING": each condition
// in two lines, "<what the tool takes>," and "and <what the definition measures>", one after the
// other (";" between them), and after the last ":" and the acquisition definition at `adquisicion`.
std::optional<acqdef::AvisoDefinicion> CajaProcesado(const std::vector<FallaProcesado>& fallas,
                                                     const std::string& adquisicion);

// The box of a selection of no compensation and no transformation, which has nothing to run
// (titled "DATA PROCESSING WARNING"); none when it selects a tool.
std::optional<acqdef::AvisoDefinicion> NadaQueEjecutar(const SeleccionProcesado& seleccion);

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

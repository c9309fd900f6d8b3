#pragma once
// The checks of a processing definition's tools, as the processing window runs them when it opens
// a definition and as RUN DATA PROCESSING runs them before any tool: one verdict and the same
// boxes for the same file. Each check judges the tool's array of the record against the
// acquisition definition the record names (analysed before).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "acqdef/DefinicionAdquisicion.h"
#include "platform/text/vbtext.h"
#include "processing/ReglasProcesado.h"

namespace corvane::processing {

// The box of a definition that names no acquisition definition (title "AVISO PROCESADO DE DATOS"),
// as the window's OK, its opening and RUN DATA PROCESSING give it.
inline const std::string kSinAdquisicion =
    "No hay ningún FICHERO DE ADQUISICIÓN seleccionado.\r\nPor favor escoja uno existente.";

// What the checks judge against: the acquisition definition whose values they take, which the box
// of a check that cannot be computed names after its description (in a box of the program's
// default title), since that file is where the operator can correct it.
struct ContextoComprobacion {
  std::string adquisicion;
  // The largest valid theta of the scan in degrees, as the boxes show it ("0.00" when not
  // computed): the bound of the LISOT theta rows.
  std::string anguloMaximo = "0.00";
};

// The checks of one tool, in the order of their rows. A row that fails shows its box; a row whose
// failure marks the tool makes the check answer true (the values must be corrected before the
// tool runs). Rows of the acquisition's own values show their box and mark nothing. The directivity
// points of TRAMUL/MOLTEP are moved onto the acquired grid, with their box.
bool TramulMoltepIncorrecto(const ContextoComprobacion& c);
bool KarvoIncorrecto(const ContextoComprobacion& c);
bool RavunIncorrecto(const ContextoComprobacion& c);
bool LisotIncorrecto(const ContextoComprobacion& c);
bool BentraIncorrecto(const ContextoComprobacion& c);

// The excitation of a QUINDAL step: false after the box "Selected excitation type" / "is not
// available." / `ultimaLinea`, titled "DATA PROCESSING WARNING", when the record holds none.
bool ExcitacionDisponible(const std::string& ultimaLinea);

// The largest valid theta of the scan, in radians (SemiAnguloEscaneo), as the opening computes it:
// 0 after an error box naming the acquisition definition when its distance is 0 or missing.
double SemiAnguloApertura(const std::string& adquisicion);

// The acquisition definition a processing definition names, judged by the verdict processing gives
// it (acqdef::JuzgaDefinicionProcesado: the reading, the names and the rules of the definition
// alone, as RUN ACQUISITION judges them, and nothing of the range in use): a definition taken is
// taken with the ignored-entries warning of what its reader passed over (not when `avisaPasadas`
// is false: in New data processing the definition window has just shown it); one refused is
// refused with the box RUN ACQUISITION gives it, and nothing is published. Taken, it is published
// as the parser publishes a definition (AnalizaDefinicion), the tools' records take its measurement
// (their `medida`: the distance, the step row and the sweep row), and its typed definition is
// handed to `definicion`, for processing's own rules (ReglasProcesado).
bool AnalizaAdquisicionProcesado(const std::string& ruta, bool avisaPasadas = true,
                                 acqdef::DefinicionAdquisicion* definicion = nullptr);
// The same verdict, with its box when refused, without the warning and without publishing anything:
// the definition when taken, for the processing window's OK.
std::optional<acqdef::DefinicionAdquisicion> JuzgaAdquisicionProcesado(const std::string& ruta);
// What the selection runs, judged against the acquisition definition taken: a selection of no tool
// has nothing to run (NadaQueEjecutar's box); otherwise the processing rules (ReglasProcesado) of its
// frequencies and tools, false after the one box of every rule that fails (CajaProcesado).
// `rechazadas` then holds what the rules that failed are about, in their order (empty for a
// selection of no tool).
bool ProcesoAdmitido(const SeleccionProcesado& seleccion, const acqdef::DefinicionAdquisicion& definicion,
                     const std::string& adquisicion, std::vector<HerramientaProcesado>* rechazadas = nullptr);

// The box of the measurement files of the frequencies processed that are not where the acquisition
// stored them (CarpetaMedida: a header or a binary of a pair, each named), titled "DATA PROCESSING
// WARNING"; none when every pair is there. A tool would find nothing to read at that frequency:
// RUN DATA PROCESSING refuses the definition with it before any tool runs. The window's opening of
// a definition and its OK say it too, and go on: a definition may be made before its acquisition
// is measured.
std::optional<acqdef::AvisoDefinicion> ParesQueFaltan(const std::vector<config::FrecuenciaMHz>& frecuencias,
                                                      const acqdef::DefinicionAdquisicion& definicion);
// Whether every pair is there; false after the box of those missing.
bool ParesPresentes(const std::vector<config::FrecuenciaMHz>& frecuencias, const acqdef::DefinicionAdquisicion& definicion);

// The tools whose parameters their records hold and their checks judge, in the order they run.
enum class ParametrosHerramienta : std::uint8_t { TramulMoltep, Karvo, Ravun, Lisot, Bentra };
// The checks of a tool's parameters (TramulMoltepIncorrecto ...): true when they refuse them.
bool ParametrosIncorrectos(ParametrosHerramienta herramienta, const ContextoComprobacion& c);
// Whether the checks of a tool refuse its values, judged without a box and without changing
// anything (a directivity point off the acquired grid stays as it is).
bool ParametrosRechazados(ParametrosHerramienta herramienta, const ContextoComprobacion& c);
// The checks of every tool of `seleccion` whose parameters are checked, in their order, each with
// its boxes: the tools whose values are refused. A tool in `rechazadas` (the processing rules have
// refused the acquisition for it, with their box) is not checked: its values would be judged
// against a measurement it cannot take. RUN DATA PROCESSING judges the parameters by it, the
// window's opening tool by tool with the same checks, and the window's OK with `soloRechazadas`:
// there a tool whose values the checks take shows nothing, since the opening or the tool's own
// window has shown what its checks say of them, and one they refuse shows the boxes the opening
// and RUN show.
std::vector<ParametrosHerramienta> HerramientasIncorrectas(const SeleccionProcesado& seleccion, const ContextoComprobacion& c,
                                                           const std::vector<HerramientaProcesado>& rechazadas = {},
                                                           bool soloRechazadas = false);
// Whether the processing rules have refused the acquisition for the tool whose parameters these are.
bool Rechazada(ParametrosHerramienta herramienta, const std::vector<HerramientaProcesado>& rechazadas);

// The tools the processing flags select, as the definition read last left them, kept apart where
// they exclude each other (HerramientasExcluyentes): false after its box, naming the processing
// definition `fichero`.
bool HerramientasCompatibles(const std::string& fichero);

// D(a, b) of the checks: the width of an acquired range, written as plain text.
text::Numero DiferenciaRango(const text::Numero& a, const text::Numero& b);

}  // namespace corvane::processing

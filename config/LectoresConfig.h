#pragma once
// The one reading of each configuration file kind (equipment, paths, limits, controllers) into a
// typed structure, and the one judgement of what was read. Start-up, the Load items, the editors
// and the acquisition's chain all read a file through these, so a value is taken or refused in
// one place only, and a word never reaches an instrument as it was written.
//
// Each file's keys are declared once, each field by its kind, and read by the one reader of
// keyword files (config::LeeClaves, with its one policy for a value that is none of its kind). A
// reader shows at most one box per file, naming the file, the line and the word: the critical box
// of a file it cannot take (missing, empty, of another kind, a list count that is none, a list
// shorter than its count), or the ignored-entries warning for the first thing it passed over (an
// unknown key, a value that is none of its kind, words after a line's last value). A folder is
// taken as written: the path file's check refuses one it cannot use.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/ClavesFichero.h"
#include "config/TiposConfig.h"
#include "config/ValoresConfig.h"

namespace corvane::config {

// ---- The declared keys, in the order the writers write them.
const std::vector<Clave<ValoresEquipos>>& ClavesEquipos();
const std::vector<Clave<CarpetasRaiz>>& ClavesDirector();
const std::vector<Clave<ValoresLimites>>& ClavesLimites();
const std::vector<Clave<ValoresControladores>>& ClavesControladores();

// ---- The readers. Each shows its one box, and says whether the file could be taken: false after
// the critical box (the values then hold what was read before the fault, and nothing is judged).
template <class T>
struct Lectura {
  T valores;
  bool tomado = false;
  std::string contenido;  // the bytes the values were read from
};
Lectura<ValoresEquipos> LeeEquipos(const std::string& ruta);
Lectura<CarpetasRaiz> LeeDirector(const std::string& ruta);
Lectura<ValoresLimites> LeeLimites(const std::string& ruta);
Lectura<ValoresControladores> LeeControladores(const std::string& ruta);

// ---- The checks of what was read, as the loaders make them.
struct FalloCarga {
  std::string texto, titulo;  // the box
  int estilo = 0;             // its icon and buttons
  // The loader shows no box for it: its reader's warning has named the value (an unreadable
  // answer), or its editor, forced open, shows it. `texto` is then the box the editor opens with,
  // or empty when the reader's warning was that box.
  bool silencioso = false;
};
using Fallos = std::vector<FalloCarga>;

// What of the equipment the limits are checked against.
struct EquipoParaLimites {
  std::array<std::int16_t, 6> ejeEnUso{};  // systems that use each positioner slot
  std::array<std::int16_t, 2> rf{};        // multiplier, harmonic mixer present (1)
};
EquipoParaLimites EquipoDe(const ValoresEquipos& e);
// The axes the systems use as the equipment editor's check boxes show them (6 * system + axis:
// 0, 1, or 2 for an answer that could not be read).
std::array<std::int16_t, 24> EstadosEjes(const ValoresEquipos& e);

Fallos JuzgaEquipos(const ValoresEquipos& e);
Fallos JuzgaDirector(const CarpetasRaiz& d);
// `modoEditor` chooses the harmonic warning the forced editor shows: "armoic" when it shows the
// file just read, "armonic" when it shows the values in use.
Fallos JuzgaLimites(const ValoresLimites& l, const EquipoParaLimites& equipo, bool desdeFichero = false);
Fallos JuzgaControladores(const ValoresControladores& c);

// Shows the boxes of the checks that the loader shows; true when nothing failed.
bool MuestraFallos(const Fallos& fallos);
// The one box the acquisition's chain refuses a file with: the first box the loader shows, or,
// when it shows none, the one the forced editor opens with (none when the reader's warning has
// already named the fault). True when nothing failed.
bool MuestraPrimerFallo(const Fallos& fallos);

// The checks' corrections of the values they refuse: a list value the equipment does not offer
// (the harmonic mode) becomes none, as the loader leaves it.
void CorrigeLimites(ValoresLimites& l, const EquipoParaLimites& equipo);

// ---- Reading a field as its key reads a value (the editors check their boxes with these).
// The name of another analyzer as the equipment file's list reads it back: why it would not read
// back as the same name of another analyzer (a comma or a quote ends or opens an item, a control
// character, blanks at its ends, the name of a model the list knows, "2", which cannot be told
// from an unreadable answer), or "" when it would.
std::string FalloNombreAnalizador(const std::string& nombre);
// "?:\*": any one character, a colon, a backslash, then a path that paths::PathFault takes, in
// the 100 characters of the run's folder fields. Why not, as a sentence, or "" when valid.
std::string FalloCarpetaRaiz(const std::string& carpeta);
bool FormatoCarpetaValido(const std::string& carpeta);

}  // namespace corvane::config

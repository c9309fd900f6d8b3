#pragma once
// The record beside the trace file, FicheroDuenoTraza ("C:\TMP\traza_temp.def"): which run the
// trace belongs to. The trace keeps its own layout; the record is written before the trace's first
// line: the definition and the limits file the run measures with, each by its path and a
// fingerprint of the values the run's configuration chain read from it (what decides the
// measurement: the definition's date, operator, classification and description left out), and the
// shape of the measurement (steps, points, polarisation, frequency mode and list). A trace is only
// ever continued by a run of the definition that wrote it, with both files reading as they read
// then.
// While a frequency's pair is saved the record also notes that pair with the creation date and
// time of its header, before a byte of the pair is written: a saving resumed after a stop, a
// crash or a full disc writes the very same bytes, finds a pair it already wrote whole and leaves
// it as it is, neither written again nor set aside.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace corvane::acqdef {
struct DefinicionAdquisicion;
}
namespace corvane::config {
struct ValoresLimites;
}

inline const std::string FicheroDuenoTraza = "C:\\TMP\\traza_temp.def";

// The configuration chain notes here the fingerprint of what its readers read of each file: the
// record beside a trace takes the definition and the limits file of its run from what that run
// read of them.
void AnotaFicheroLeido(const std::string& ruta, const std::string& huella);
// The fingerprints of a definition's and a limits file's values as their readers typed them: the
// same for files that read the same, whatever their blanks, the order of their lines or the form of
// their numbers ("-10", "-10.00"), and another for any value read otherwise. The definition's
// date, operator, classification and description do not count.
std::string HuellaDefinicion(const corvane::acqdef::DefinicionAdquisicion& d);
std::string HuellaLimites(const corvane::config::ValoresLimites& l);

// Whose trace it is, by the record beside it, for a run of the definition `definicion` (a .MED
// path) measured with the limits file `limites`, as both files read now (with the run's readers,
// showing no box: the run's own reading shows them).
enum class DuenoTraza {
  Propia,            // written by a run of this definition and this limits file, as they are now
  Cambiada,          // written by a run of this definition before it was changed
  LimitesCambiados,  // the definition is as it was, the limits file is not
  Ajena,             // written by a run of another definition
  Ninguno,           // no record beside it
  Danado,            // a record beside it that does not read
};
struct DatosDueno {
  std::string definicion;  // the record's definition and limits file, as a box quotes them
  std::string limites;
  bool otrosLimites = false;  // LimitesCambiados: the run would measure with another limits file
  std::string motivo;         // Danado: why the record does not read
};
DuenoTraza DuenoDeTraza(const std::string& definicion, const std::string& limites, DatosDueno* datos = nullptr);

// ---- The record, as the trace's writers and the resume read and write it.

// What the record beside a trace says: whose run wrote it, as that run read its definition and
// the limits file it measured with; the shape of the measurement; and the pairs the run has begun
// to write, each with the creation date and time of its header.
struct Dueno {
  std::string definicion, huella;
  std::string limites, huellaLimites;
  int barridos = 0, puntos = 0;
  std::string polarizacion, modo;
  std::vector<std::string> frecuencias;
  std::map<int, std::pair<std::string, std::string>> pares;
};

struct LecturaDueno {
  enum class Estado { Ninguno, Danado, Bueno } estado = Estado::Ninguno;
  std::string motivo;  // Danado
  Dueno dueno;
};
// Reads the record; one that is there but does not read whole, as its writer writes it, is damaged.
LecturaDueno LeeDueno();
// Written before the trace's first line (and with each pair this run begins to write).
void EscribeDueno(const Dueno& d);
// The record of this run: the definition and the limits file as its configuration chain read them.
Dueno DuenoDeEstaCorrida();
// Whether a record is this run's: its definition and limits file, as this run read them.
bool EsDeEstaCorrida(const Dueno& d);
// Whether the pair of frequency q, noted as begun on `fecha` at `hora`, is on disc whole (the
// measurement writer's ParYaEscrito, with the run's configuration loaded).
using ParEnDisco = std::function<bool(int q, const std::string& fecha, const std::string& hora)>;
// The pairs the record notes that are whole: a pair is begun only once the one before it is whole,
// so every pair before the last noted one is; the last one, when `enDisco` finds it whole (without
// it, never).
std::set<int> ParesEnteros(const Dueno& d, const ParEnDisco& enDisco = {});
// Whether two paths name one file: the same once made absolute, whatever their letter case.
bool MismaRuta(const std::string& a, const std::string& b);

/*
 * Records which definition and limits file a trace file belongs to, and checks that claim later.
 * As the configuration chain reads each file it notes a fingerprint of the values read
 * (AnotaFicheroLeido), keyed by its trimmed, absolute, upper-cased path. DuenoDeEstaCorrida builds
 * a record (Dueno) from the run state and those fingerprints, EscribeDueno writes it as keyed
 * lines ending in "FIN", and LeeDueno reads it back whole or not at all. DuenoDeTraza compares a
 * stored record with the files as they read now, and EsDeEstaCorrida with the files as this run's
 * chain read them; both need the chain to have noted them first.
 */
#include "acquisition/VeskDuenoTraza.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <vector>

#include "acqdef/DefinicionAdquisicion.h"
#include "acquisition/VeskVariablesCom.h"
#include "config/ClavesFichero.h"
#include "config/LectoresConfig.h"
#include "platform/error/vberror.h"
#include "platform/forms/msgbox.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"
#include "base/VeskFunciones.h"

namespace text = corvane::text;
namespace paths = corvane::paths;

namespace {

// A fingerprint of the values a run's readers took from a file (FNV-1a of their canonical text, as
// 16 hexadecimal digits): a file that reads the same (a blank, a line moved, a number written
// "-10.0" for "-10", a key passed over) has the same, and a change of any value read changes it.
class Huellas {
 public:
  // Each piece is hashed as its length, a colon and its text, so "ab" then "c" ("2:ab1:c") differs
  // from "a" then "bc" ("1:a2:bc").
  Huellas& Texto(std::string_view t) {
    Anade(std::to_string(t.size()) + ":");
    return Anade(t);
  }
  Huellas& Entero(long long v) { return Texto(std::to_string(v)); }
  Huellas& Numero(std::optional<double> v) {
    if (!v) return Texto("-");
    char buf[32];
    // to_chars without a format gives the shortest text that reads back as the same double, so
    // -10.0 and -10 both hash as "-10".
    const auto fin = std::to_chars(buf, buf + sizeof buf, *v == 0 ? 0.0 : *v).ptr;  // -0 reads as 0
    return Texto(std::string_view(buf, static_cast<std::size_t>(fin - buf)));
  }
  // An absent number hashes as "-", the same as an empty optional.
  Huellas& Numero(const corvane::text::Numero& n) {
    return Numero(n.Presente() ? std::optional<double>(n.valor) : std::nullopt);
  }
  // Enumerations hash by their underlying value, so renumbering an enumerator changes every
  // fingerprint that holds it.
  template <class E>
  Huellas& Clase(E v) {
    return Entero(static_cast<long long>(v));
  }
  // Fills from the last digit backwards, four bits at a time, giving the most significant digit
  // first and zero padding to 16.
  std::string Hex() const {
    std::uint64_t h = h_;
    static const char kHex[] = "0123456789abcdef";
    std::string huella(16, '0');
    for (int i = 15; i >= 0; --i, h >>= 4) huella[static_cast<std::size_t>(i)] = kHex[h & 0xF];
    return huella;
  }

 private:
  // The 64-bit FNV-1a step: XOR in the byte, then multiply by the FNV prime, wrapping modulo 2^64.
  Huellas& Anade(std::string_view t) {
    for (char c : t) {
      h_ ^= static_cast<unsigned char>(c);
      h_ *= 0x100000001b3ULL;
    }
    return *this;
  }
  std::uint64_t h_ = 0xcbf29ce484222325ULL;
};

// Only lower-case digits are accepted, exactly as Hex writes them, so a record edited to upper
// case is refused.
bool EsHuella(const std::string& s) { return s.size() == 16 && s.find_first_not_of("0123456789abcdef") == std::string::npos; }

// Trimmed, made absolute and upper-cased, so a relative path, a stray blank or a change of case
// still names the same file; if Absolute raises, the trimmed text alone is upper-cased.
std::string ClaveRuta(const std::string& ruta) {
  try {
    return text::UCase(paths::Absolute(text::Trim(ruta)));
  } catch (const corvane::VbError&) {
    return text::UCase(text::Trim(ruta));
  }
}

// The fingerprint of each file as the configuration chain of the last run read it.
std::map<std::string, std::string>& Leidos() {
  // Lives for the whole process; this file only adds or overwrites entries, it never removes one.
  static std::map<std::string, std::string> leidos;
  return leidos;
}

// The fingerprint of a file as the last run's chain read it. Raises the runtime's error when the
// chain has not read it.
std::string HuellaLeida(const std::string& ruta) {
  const auto it = Leidos().find(ClaveRuta(ruta));
  if (it == Leidos().end())
    throw corvane::VbError(corvane::kErrPathFileAccess, "the configuration chain of this run has not read " + text::QuoteForBox(text::Trim(ruta)));
  return it->second;
}

// A count of the record: a whole number from 1 to 9999.
std::string CuentaDueno(const corvane::config::Valor& v, int& cuenta) {
  // A value outside 1 to 9999, or one not read, gives a fault quoting its text cut to 40
  // characters; 0 and 10000 are both refused.
  if (!v.leido || v.numero.valor < 1 || v.numero.valor > 9999) return "\"" + text::QuoteForBox(v.texto, 40) + "\" is no count";
  cuenta = static_cast<int>(v.numero.valor);
  return "";
}

// The codes of the record's polarisation and frequency mode, as its writer writes them.
constexpr std::string_view kPolarizacionesDueno[] = {"H", "V", "H/V", "C/X"};
constexpr std::string_view kModosDueno[] = {"CW", "LF", "MF"};

// The record's keys, as its writer (TextoDueno) writes them; each value is read by its kind and
// checked by the key's rule, and the record is read whole or not at all (Politica::Rechaza). A
// line holds one value, which a fault names whole, words after it included.
const std::vector<corvane::config::Clave<Dueno>>& ClavesDueno() {
  using corvane::config::Campo;
  using corvane::config::Clase;
  using corvane::config::Clave;
  using corvane::config::Valor;
  // Each field takes the rest of its line (resto), so words after a value become part of the one
  // value a fault names.
  auto resto = [](const char* nombre) { return std::vector<Campo>{{.nombre = nombre, .clase = Clase::Texto, .resto = true}}; };
  auto cuenta = [](const char* nombre) {
    return std::vector<Campo>{{.nombre = nombre, .clase = Clase::Entero, .resto = true, .noEs = "count"}};
  };
  auto codigo = [](const char* nombre, std::span<const std::string_view> codigos, std::string_view noEs) {
    return std::vector<Campo>{{.nombre = nombre,
                               .clase = Clase::Codigo,
                               .resto = true,
                               .codigos = {codigos.begin(), codigos.end()},
                               .noEs = noEs}};
  };
  const std::vector<Campo> frecuencias = {
      {.nombre = "the frequencies", .clase = Clase::Palabras, .elemento = Clase::Frecuencia, .noEs = "frequency"}};
  // One line for each pair the run has begun to write: its frequency's place, and its header's
  // creation date and time; what follows them is named by its first word.
  const std::vector<Campo> par = {{.nombre = "the pair's frequency", .clase = Clase::Entero, .noEs = "count"},
                                  {.nombre = "the date", .clase = Clase::Texto},
                                  {.nombre = "the time", .clase = Clase::Texto},
                                  {.nombre = "what follows", .clase = Clase::Texto, .resto = true}};
  // Built once on the first call; none of the lambdas captures anything.
  static const std::vector<Clave<Dueno>> kClaves = {
      {"DEFINICION", resto("the definition"),
       [](Dueno& d, const std::vector<Valor>& v) -> std::string {
         d.definicion = v[0].texto;
         return d.definicion.empty() ? "DEFINICION names no file" : "";
       }},
      {"HUELLA", resto("the fingerprint"),
       [](Dueno& d, const std::vector<Valor>& v) -> std::string {
         d.huella = v[0].texto;
         return EsHuella(d.huella) ? "" : "\"" + text::QuoteForBox(d.huella, 40) + "\" is no fingerprint";
       }},
      {"LIMITES", resto("the limits file"),
       [](Dueno& d, const std::vector<Valor>& v) -> std::string {
         d.limites = v[0].texto;
         return d.limites.empty() ? "LIMITES names no file" : "";
       }},
      {"HUELLALIMITES", resto("the limits file's fingerprint"),
       [](Dueno& d, const std::vector<Valor>& v) -> std::string {
         d.huellaLimites = v[0].texto;
         return EsHuella(d.huellaLimites) ? "" : "\"" + text::QuoteForBox(d.huellaLimites, 40) + "\" is no fingerprint";
       }},
      {"BARRIDOS", cuenta("the number of sweeps"),
       [](Dueno& d, const std::vector<Valor>& v) { return CuentaDueno(v[0], d.barridos); }},
      {"PUNTOS", cuenta("the number of points"),
       [](Dueno& d, const std::vector<Valor>& v) { return CuentaDueno(v[0], d.puntos); }},
      {"POLARIZACION", codigo("the polarisation", kPolarizacionesDueno, "polarisation"),
       [](Dueno& d, const std::vector<Valor>& v) -> std::string {
         // A line that holds none.
         if (v[0].miembro == 0) return "\"\" is no polarisation";
         d.polarizacion = v[0].texto;
         return "";
       }},
      {"MODO", codigo("the frequency mode", kModosDueno, "frequency mode"),
       [](Dueno& d, const std::vector<Valor>& v) -> std::string {
         if (v[0].miembro == 0) return "\"\" is no frequency mode";
         d.modo = v[0].texto;
         return "";
       }},
      {"FRECUENCIAS", frecuencias,
       [](Dueno& d, const std::vector<Valor>& v) -> std::string {
         // Frequencies are kept as text, the form TextoDueno writes back.
         for (const Valor& f : v[0].elementos) d.frecuencias.push_back(f.frecuencia.Texto());
         return d.frecuencias.empty() ? "FRECUENCIAS names no frequency" : "";
       }},
      {"PAR", par,
       [](Dueno& d, const std::vector<Valor>& v) -> std::string {
         // The place is only checked to be a count here; it is checked against the number of
         // frequencies in LeeDueno once the whole record is read, so the order of the lines does
         // not matter.
         int q = 0;
         if (std::string porque = CuentaDueno(v[0], q); !porque.empty()) return porque;
         // What is wrong is named, never the line: a record's line may hold anything.
         const std::string par = "pair " + std::to_string(q);
         if (v[1].texto.empty()) return par + " names no date";
         if (v[2].texto.empty()) return par + " names no time";
         if (!v[3].texto.empty()) return "\"" + text::QuoteForBox(PrimeraPalabra(v[3].texto), 60) + "\" follows the time of " + par;
         // A duplicate place is a fault, not an overwrite of the first.
         if (d.pares.count(q)) return par + " comes twice";
         d.pares[q] = {v[1].texto, v[2].texto};
         return "";
       },
       false, true},
  };
  return kClaves;
}

// Writes the keys that ClavesDueno reads; pairs come out in ascending place order because they are
// held in a std::map.
std::string TextoDueno(const Dueno& d) {
  using text::kCrLf;
  std::string t = text::Zoned({"DEFINICION", d.definicion}) + kCrLf + text::Zoned({"HUELLA", d.huella}) + kCrLf +
                  text::Zoned({"LIMITES", d.limites}) + kCrLf + text::Zoned({"HUELLALIMITES", d.huellaLimites}) + kCrLf +
                  text::Zoned({"BARRIDOS", std::to_string(d.barridos)}) + kCrLf +
                  text::Zoned({"PUNTOS", std::to_string(d.puntos)}) + kCrLf + text::Zoned({"POLARIZACION", d.polarizacion}) +
                  kCrLf + text::Zoned({"MODO", d.modo}) + kCrLf;
  text::PrintLine frecuencias;
  frecuencias.Text("FRECUENCIAS");
  for (const std::string& f : d.frecuencias) frecuencias.Zone().Text(f);
  t += frecuencias.str() + kCrLf;
  for (const auto& [q, sello] : d.pares)
    t += text::Zoned({"PAR", std::to_string(q), sello.first, sello.second}) + kCrLf;
  return t + "FIN" + kCrLf;
}

}  // namespace

// Compares by ClaveRuta, so "data\\x.def" and "DATA\\X.DEF" from the same working folder match.
bool MismaRuta(const std::string& a, const std::string& b) { return ClaveRuta(a) == ClaveRuta(b); }

// The result stays Ninguno only when there is no record file; from then on it is Danado until
// every check below has passed.
LecturaDueno LeeDueno() {
  LecturaDueno r;
  if (!paths::FileExists(FicheroDuenoTraza)) return r;
  r.estado = LecturaDueno::Estado::Danado;
  std::vector<std::string> lineas;
  try {
    lineas = paths::ReadLines(FicheroDuenoTraza);
  } catch (const corvane::VbError& e) {
    r.motivo = e.Description();
    return r;
  }
  Dueno& d = r.dueno;
  corvane::config::LineasTexto fuente(std::move(lineas));
  corvane::config::Informe informe(FicheroDuenoTraza, "the record", corvane::config::Politica::Rechaza);
  corvane::config::LeeClaves(fuente, ClavesDueno(), d, informe);
  if (informe.Rechazada()) {
    // A fault not tied to a line has lineaFallo 0 and is reported without a line prefix.
    r.motivo = (informe.lineaFallo == 0 ? "" : "line " + std::to_string(informe.lineaFallo) + ": ") + informe.porqueFallo;
    return r;
  }
  // For example, a record with three frequencies and a line "PAR 4" is damaged: "it notes a pair
  // of frequency 4 of 3".
  for (const auto& [q, sello] : d.pares)
    if (q > static_cast<int>(d.frecuencias.size())) {
      r.motivo = "it notes a pair of frequency " + std::to_string(q) + " of " + std::to_string(d.frecuencias.size());
      return r;
    }
  r.estado = LecturaDueno::Estado::Bueno;
  return r;
}

// Any pair with a later pair after it counts as whole; the last pair counts only when enDisco, if
// given, confirms it from its date and time. With pairs 1, 2 and 3, pairs 1 and 2 are whole, and
// pair 3 is whole only if enDisco(3, date, time) returns true.
std::set<int> ParesEnteros(const Dueno& d, const ParEnDisco& enDisco) {
  std::set<int> enteros;
  for (const auto& [q, sello] : d.pares)
    if (d.pares.upper_bound(q) != d.pares.end() || (enDisco && enDisco(q, sello.first, sello.second)))
      enteros.insert(q);
  return enteros;
}

// Raises the runtime's error through HuellaLeida when the chain of this run has not noted the
// definition or the limits file.
Dueno DuenoDeEstaCorrida() {
  Dueno d;
  d.definicion = text::Trim(RutaParametros);
  d.huella = HuellaLeida(d.definicion);
  d.limites = text::Trim(RutaLimites);
  d.huellaLimites = HuellaLeida(d.limites);
  d.barridos = NumeroBarridos;
  d.puntos = PuntosBarrido;
  d.polarizacion = corvane::acqdef::Codigo(Polarizacion);
  d.modo = corvane::acqdef::Codigo(ModoFrecuencia);
  // Index 0 of FrecuenciasMedida is skipped: it is the empty entry placed before the definition's
  // frequencies.
  for (std::size_t i = 1; i < FrecuenciasMedida.size(); ++i) d.frecuencias.push_back(FrecuenciasMedida[i].Milesimas());
  return d;
}

// Compares against the fingerprints as the chain read them, not the files on disc now; a file the
// chain never read makes it false rather than raising.
bool EsDeEstaCorrida(const Dueno& d) {
  try {
    return MismaRuta(d.definicion, RutaParametros) && d.huella == HuellaLeida(RutaParametros) &&
           MismaRuta(d.limites, RutaLimites) && d.huellaLimites == HuellaLeida(RutaLimites);
  } catch (const corvane::VbError&) {
    return false;
  }
}

// The whole record is replaced by its new text each time.
void EscribeDueno(const Dueno& d) { paths::ReplaceFile(FicheroDuenoTraza, TextoDueno(d)); }

void AnotaFicheroLeido(const std::string& ruta, const std::string& huella) { Leidos()[ClaveRuta(ruta)] = huella; }

std::string HuellaDefinicion(const corvane::acqdef::DefinicionAdquisicion& d) {
  // Everything but what only describes the definition: its date, operator, classification and
  // description.
  Huellas h;
  // The "D" and "F" prefixes keep an absent folder or data file apart from one that is present but
  // empty.
  h.Texto(d.directorio ? "D" + *d.directorio : "-").Texto(d.fichDatos ? "F" + *d.fichDatos : "-").Texto(d.limites);
  // An absent calSet hashes as -1.
  h.Clase(d.sonda).Clase(d.polarizacion).Entero(d.calSet ? *d.calSet : -1).Clase(d.modo);
  h.Entero(d.conFrecuencias).Entero(static_cast<long long>(d.frecuencias.size()));
  for (const auto& f : d.frecuencias) h.Entero(f.mhz);
  h.Numero(d.potencia).Numero(d.promedios).Clase(d.tipo).Entero(d.tipoLeido);
  for (const auto* fila : {&d.salto, &d.barrido}) {
    h.Clase(fila->eje).Clase(fila->tipo);
    // Each row's five boxes are hashed, including any left absent.
    for (int n = 1; n <= 5; ++n) h.Numero(fila->Caja(n));
  }
  h.Numero(d.distancia).Numero(d.radio).Numero(d.numModos).Clase(d.software).Texto(d.proceso);
  return h.Hex();
}

std::string HuellaLimites(const corvane::config::ValoresLimites& l) {
  Huellas h;
  for (const auto* fila : {&l.programador, &l.velMax, &l.tolerancia, &l.ptoReposo, &l.limIda, &l.limRet, &l.frec, &l.pot})
    for (const auto& n : *fila) h.Numero(n);
  for (const auto r : l.limitar) h.Clase(r);
  h.Clase(l.analizador).Clase(l.posicionador).Numero(l.frecMin).Numero(l.frecMax);
  for (const auto p : l.testSet) h.Clase(p);
  h.Clase(l.armonico).Numero(l.factorMultip).Numero(l.subArmonico);
  return h.Hex();
}

// Gives the first verdict that applies, in this order: no record, damaged, another definition,
// definition changed, limits changed, own. The datos argument is optional and, when given,
// receives the damage reason, the quoted names and whether the record named other limits.
DuenoTraza DuenoDeTraza(const std::string& definicion, const std::string& limites, DatosDueno* datos) {
  const LecturaDueno l = LeeDueno();
  if (l.estado == LecturaDueno::Estado::Ninguno) return DuenoTraza::Ninguno;
  if (l.estado == LecturaDueno::Estado::Danado) {
    if (datos) datos->motivo = l.motivo;
    return DuenoTraza::Danado;
  }
  const Dueno& d = l.dueno;
  if (datos) {
    datos->definicion = text::QuoteForBox(d.definicion);
    datos->limites = text::QuoteForBox(d.limites);
  }
  // Only the definition's path must match. A different limits path is not refused: it is flagged
  // in otrosLimites, and the limits given here are compared with the recorded fingerprint.
  if (!MismaRuta(d.definicion, definicion)) return DuenoTraza::Ajena;
  // Both files as the run's readers read them now. The run reads them again, and shows what their
  // readers have to say then: here they only compare.
  const corvane::acqdef::LecturaDefinicion definida = corvane::acqdef::LeeDefinicion(definicion);
  // A definition that cannot be read or is refused counts as changed, the same as one whose
  // fingerprint differs.
  if (!definida.legible || definida.Rechazada() || HuellaDefinicion(definida.definicion) != d.huella)
    return DuenoTraza::Cambiada;
  if (datos) datos->otrosLimites = !MismaRuta(d.limites, limites);
  corvane::config::Lectura<corvane::config::ValoresLimites> leidos;
  {
    // The guard is held only around the limits read; the definition read above is outside its
    // scope.
    const corvane::forms::SinCajas sinCajas;
    leidos = corvane::config::LeeLimites(limites);
  }
  // Limits that cannot be taken count as changed, the same as a different fingerprint.
  if (!leidos.tomado || HuellaLimites(leidos.valores) != d.huellaLimites) return DuenoTraza::LimitesCambiados;
  return DuenoTraza::Propia;
}

#include "acquisition/VeskTraza.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "acqdef/DefinicionAdquisicion.h"
#include "acquisition/VeskConfiguracion.h"
#include "acquisition/VeskG_datos.h"
#include "acquisition/VeskVariablesCom.h"
#include "config/ClavesFichero.h"
#include "config/LectoresConfig.h"
#include "platform/error/vberror.h"
#include "platform/forms/msgbox.h"
#include "platform/paths/files.h"
#include "platform/clock/clock.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "shell/Funciones.h"
#include "shell/VeskFunciones.h"

namespace text = corvane::text;
namespace paths = corvane::paths;

namespace {

struct Rechazo {
  std::string motivo;
};

// ---- Lines

// One line of a trace, by its kind; what it says as far as it can be read without the definition.
struct LineaTraza {
  enum class Clase {
    Blanca, Nota, Frecuencia, CabeceraCX, Polarizacion, Salto, Muestra,
    FinPolcx1, FinPolcx, FinPol, FinPol1, FinPol2, FinMedida
  };
  Clase clase = Clase::Blanca;
  std::string clave;  // the line's first word
  int numero = 0;     // Nota, Frecuencia, Salto
  std::string valor;  // Polarizacion: the letter; Muestra: the 128 bits
};

// The fixed lines of a co-polar/cross-polar step, which only the writers below write.
const std::string kTrazaCopolar = "Polarización: C";
const std::string kTrazaContrapolar = "Polarización: X";
const std::string kTrazaFinCopolar = "FINPOLcx1";
const std::string kTrazaFinContrapolar = "FINPOLcx";
// A sample line holds the 128 bits of a sample; a number of a line (frequency, step) at most 9 digits.
constexpr std::size_t kBitsMuestra = 128;
constexpr std::size_t kCifrasNumero = 9;

// A number of a trace line: digits only, as the writers write it.
int NumeroDeLinea(const std::string& valor, const std::string& que) {
  if (valor.empty() || valor.size() > kCifrasNumero || valor.find_first_not_of("0123456789") != std::string::npos)
    throw Rechazo{que + " \"" + text::QuoteForBox(valor) + "\" is not a whole number"};
  return std::stoi(valor);
}

// The kind and value of a line; a Rechazo when it is no line a writer of the trace writes.
LineaTraza AnalizaLinea(const std::string& linea) {
  using C = LineaTraza::Clase;
  LineaTraza l;
  if (text::Trim(linea).empty()) return l;
  l.clave = PrimeraPalabra(linea);
  const std::string valor = RestoLinea(linea);
  static const std::pair<const std::string*, LineaTraza::Clase> kMarcas[] = {
      {&kTrazaFinCopolar, C::FinPolcx1}, {&kTrazaFinContrapolar, C::FinPolcx}, {&kTrazaFinPasada, C::FinPol},
      {&kTrazaFinPasadaH, C::FinPol1},   {&kTrazaFinPasadaV, C::FinPol2},      {&kTrazaFinMedida, C::FinMedida}};
  for (const auto& [marca, clase] : kMarcas) {
    if (l.clave != *marca) continue;
    if (!valor.empty()) throw Rechazo{"\"" + text::QuoteForBox(linea) + "\" is no line of a trace file"};
    l.clase = clase;
    return l;
  }
  if (l.clave == "-") {
    if (valor.size() != kBitsMuestra || valor.find_first_not_of("01") != std::string::npos)
      throw Rechazo{"a sample line does not hold " + std::to_string(kBitsMuestra) + " bits"};
    l.clase = C::Muestra;
    l.valor = valor;
  } else if (l.clave == "FREC:" || l.clave == "Frecuencia:") {
    l.clase = l.clave == "FREC:" ? C::Nota : C::Frecuencia;
    l.numero = NumeroDeLinea(valor, "the frequency");
  } else if (l.clave == "SALTO:") {
    l.clase = C::Salto;
    l.numero = NumeroDeLinea(valor, "the step");
  } else if (l.clave == "Polarizacion:" && valor == "C/X") {
    l.clase = C::CabeceraCX;
  } else if (l.clave == "Polarización:") {
    if (valor != "C" && valor != "X" && valor != "H" && valor != "V")
      throw Rechazo{"polarisation \"" + text::QuoteForBox(valor) + "\" is none of C, X, H and V"};
    l.clase = C::Polarizacion;
    l.valor = valor;
  } else {
    throw Rechazo{"\"" + text::QuoteForBox(l.clave) + "\" is no line of a trace file"};
  }
  return l;
}

// Whether the bytes after the last line end are the start of a line the writers write: a line a
// crash or a full disc cut while it was written, which records nothing.
bool InicioDeLinea(std::string_view resto) {
  if (!resto.empty() && resto.back() == '\r') resto.remove_suffix(1);
  // (FINPOL and FINPOLcx begin FINPOL1 and FINPOLcx1, so these cover them.)
  for (const std::string* fija : {&kTrazaCabeceraCX, &kTrazaCopolar, &kTrazaContrapolar, &kTrazaPasadaH, &kTrazaPasadaV,
                                  &kTrazaFinCopolar, &kTrazaFinPasadaH, &kTrazaFinPasadaV, &kTrazaFinMedida})
    if (std::string_view(*fija).starts_with(resto)) return true;
  for (std::string_view clave : {"FREC: ", "Frecuencia: ", "SALTO: ", "- "}) {
    if (clave.starts_with(resto)) return true;
    if (!resto.starts_with(clave)) continue;
    const std::string_view valor = resto.substr(clave.size());
    if (clave == "- ") return valor.size() <= kBitsMuestra && valor.find_first_not_of("01") == std::string_view::npos;
    return valor.size() <= kCifrasNumero && valor.find_first_not_of("0123456789") == std::string_view::npos;
  }
  return false;
}

// The whole lines of a trace. What follows the last line end is a line cut while it was written
// and is left out; bytes there that start no line of a trace make the file none (a Rechazo).
std::vector<std::string> LineasTraza(const std::string& contenido) {
  const std::size_t fin = contenido.rfind('\n');
  const std::size_t entera = fin == std::string::npos ? 0 : fin + 1;
  const std::string_view resto = std::string_view(contenido).substr(entera);
  if (!InicioDeLinea(resto))
    throw Rechazo{"its last line, without a line end, is no line of a trace: \"" + text::QuoteForBox(resto, 60) + "\""};
  return text::SplitLines(std::string_view(contenido).substr(0, entera));
}

// ---- What a trace holds, read without the definition

// ---- What a trace holds, read without the definition

struct Lectura {
  ContenidoTraza contenido = ContenidoTraza::Ninguno;
  std::string motivo;  // Ilegible
  std::string texto;   // the file
  int frecuencia = 0;  // of the last "Frecuencia:" or "FREC:" line
  bool nota = false;   // the trace is a "FREC:" note
  std::string letra;   // of the last polarisation line
  int paso = 0;        // the step of the last point in the file
  bool terminada = false;
};

Lectura LeeTraza() {
  Lectura r;
  if (!ExisteTraza()) return r;
  try {
    r.texto = paths::ReadAll(FicheroTraza);
  } catch (const corvane::VbError& e) {
    r.contenido = ContenidoTraza::Ilegible;
    r.motivo = e.Description();
    return r;
  }
  // A trace is text: bytes such as the zeros a crash can leave in a file's place are no line of it.
  for (char c : r.texto) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b < 32 && c != '\r' && c != '\n' && c != '\t') {
      r.contenido = ContenidoTraza::Ilegible;
      r.motivo = "it holds bytes that are no text of a trace";
      return r;
    }
  }
  using C = LineaTraza::Clase;
  bool medido = false;
  std::size_t numero = 0;
  try {
    int salto = 0;
    for (const std::string& linea : LineasTraza(r.texto)) {
      ++numero;
      LineaTraza l;
      try {
        l = AnalizaLinea(linea);
      } catch (const Rechazo& e) {
        throw Rechazo{"line " + std::to_string(numero) + ": " + e.motivo};
      }
      switch (l.clase) {
        case C::Nota: r.nota = true; [[fallthrough]];
        case C::Frecuencia:
          r.frecuencia = l.numero;
          medido = medido || l.clase == C::Nota || l.numero > 1;
          break;
        case C::Polarizacion: r.letra = l.valor; break;
        case C::Salto: salto = l.numero; break;
        case C::Muestra:
          r.paso = salto;
          medido = true;
          break;
        case C::FinMedida: r.terminada = true; break;
        default: break;
      }
      if (l.clase != C::Blanca && l.clase != C::Nota) r.nota = false;
    }
  } catch (const Rechazo& e) {
    r.contenido = ContenidoTraza::Ilegible;
    r.motivo = e.motivo;
    return r;
  }
  r.contenido = medido ? ContenidoTraza::ConMedida : ContenidoTraza::SinMedida;
  return r;
}

// ---- The shape of a measurement, what a trace's lines are read against

struct Forma {
  bool simple = true;  // single-frequency grammar (CW, LF)
  int nf = 1;          // frequencies
  int nb = 1;          // steps
  int puntos = 1;      // points of a sweep
  std::string pol;     // H, V, H/V or C/X
  std::vector<std::string> frecuencias;  // in GHz, as the definition gives them
};

Forma FormaDeLaCorrida() {
  Forma f;
  f.simple = !ModoMultifrecuencia();
  f.nf = NumeroFrecuenciasAdq();
  f.nb = NumeroBarridos;
  f.puntos = PuntosBarrido;
  f.pol = corvane::acqdef::Codigo(Polarizacion);
  for (std::size_t i = 1; i < FrecuenciasMedida.size(); ++i) f.frecuencias.push_back(FrecuenciasMedida[i].Milesimas());
  return f;
}

// Where the loops go on from a trace, as far as the trace tells it.
struct Siguiente {
  int paso = 1;
  bool terminada = false;    // every sweep recorded: only the saving is left
  bool contrapolar = false;  // C/X: the step's co-polar sweep recorded, its cross-polar one not
  bool estrecha = false;     // H/V: the H pass whole, the V pass next
  bool nota = false;         // single-frequency: the trace is the note of the next frequency
  int frecuencia = 0;        // single-frequency: the frequency measured next
};

// What comes next, for a box: "next step 4 of 7, polarisation H, frequency 1 of 2, 10.000 GHz".
// `escritos`: the frequencies of a multifrequency measurement whose pairs are already whole, which
// are not named among the files still to be written.
std::string TextoSiguiente(const Siguiente& s, const Forma& f, const std::set<int>& escritos = {}) {
  auto ghz = [&f](int i) {
    return i >= 1 && static_cast<std::size_t>(i) <= f.frecuencias.size() ? ", " + f.frecuencias[static_cast<std::size_t>(i) - 1] + " GHz"
                                                                         : std::string();
  };
  auto una = [&](int i) { return "frequency " + std::to_string(i) + " of " + std::to_string(f.nf) + ghz(i); };
  std::string frecuencia;
  if (f.simple) {
    frecuencia = una(s.frecuencia);
  } else {
    // One frequency is named as a single-frequency measurement names it; several by their list.
    std::vector<int> pendientes;
    for (int i = 1; i <= static_cast<int>(f.frecuencias.size()); ++i)
      if (!s.terminada || !escritos.count(i)) pendientes.push_back(i);
    if (pendientes.empty()) return "every sweep recorded, every measurement file written";
    std::string lista;
    for (int i : pendientes) lista += (lista.empty() ? "" : ", ") + f.frecuencias[static_cast<std::size_t>(i) - 1];
    frecuencia = pendientes.size() == 1 ? una(pendientes.front()) : "frequencies " + lista + " GHz";
  }
  // A single-frequency run sweeps its frequencies one after another: with frequencies after this
  // one, only this one's sweeps are all recorded.
  if (s.terminada && f.simple && s.frecuencia >= 1 && s.frecuencia < f.nf)
    return "every sweep of " + frecuencia + ", recorded, next its measurement files, then the sweeps of " +
           una(s.frecuencia + 1);
  if (s.terminada) return "every sweep recorded, next the measurement files of " + frecuencia;
  std::string barrido;
  if (f.pol == "C/X") barrido = s.contrapolar ? "cross-polar sweep" : "co-polar sweep";
  else if (f.pol == "H/V") barrido = s.estrecha ? "polarisation V" : "polarisation H";
  else barrido = "polarisation " + f.pol;
  return "next step " + std::to_string(s.paso) + " of " + std::to_string(f.nb) + ", " + barrido + ", " + frecuencia;
}

// ---- The record beside the trace

// A fingerprint of the values a run's readers took from a file (FNV-1a of their canonical text, as
// 16 hexadecimal digits): a file that reads the same (a blank, a line moved, a number written
// "-10.0" for "-10", a key passed over) has the same, and a change of any value read changes it.
class Huellas {
 public:
  Huellas& Texto(std::string_view t) {
    Anade(std::to_string(t.size()) + ":");
    return Anade(t);
  }
  Huellas& Entero(long long v) { return Texto(std::to_string(v)); }
  Huellas& Numero(std::optional<double> v) {
    if (!v) return Texto("-");
    char buf[32];
    const auto fin = std::to_chars(buf, buf + sizeof buf, *v == 0 ? 0.0 : *v).ptr;  // -0 reads as 0
    return Texto(std::string_view(buf, static_cast<std::size_t>(fin - buf)));
  }
  Huellas& Numero(const corvane::text::Numero& n) {
    return Numero(n.Presente() ? std::optional<double>(n.valor) : std::nullopt);
  }
  template <class E>
  Huellas& Clase(E v) {
    return Entero(static_cast<long long>(v));
  }
  std::string Hex() const {
    std::uint64_t h = h_;
    static const char kHex[] = "0123456789abcdef";
    std::string huella(16, '0');
    for (int i = 15; i >= 0; --i, h >>= 4) huella[static_cast<std::size_t>(i)] = kHex[h & 0xF];
    return huella;
  }

 private:
  Huellas& Anade(std::string_view t) {
    for (char c : t) {
      h_ ^= static_cast<unsigned char>(c);
      h_ *= 0x100000001b3ULL;
    }
    return *this;
  }
  std::uint64_t h_ = 0xcbf29ce484222325ULL;
};

bool EsHuella(const std::string& s) { return s.size() == 16 && s.find_first_not_of("0123456789abcdef") == std::string::npos; }

std::string ClaveRuta(const std::string& ruta) {
  try {
    return text::UCase(paths::Absolute(text::Trim(ruta)));
  } catch (const corvane::VbError&) {
    return text::UCase(text::Trim(ruta));
  }
}

bool MismaRuta(const std::string& a, const std::string& b) { return ClaveRuta(a) == ClaveRuta(b); }

// The fingerprint of each file as the configuration chain of the last run read it.
std::map<std::string, std::string>& Leidos() {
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

  Forma ComoForma() const {
    Forma f;
    f.simple = modo == "CW" || modo == "LF";
    f.nf = static_cast<int>(frecuencias.size());
    f.nb = barridos;
    f.puntos = puntos;
    f.pol = polarizacion;
    f.frecuencias = frecuencias;
    return f;
  }
};

struct LecturaDueno {
  enum class Estado { Ninguno, Danado, Bueno } estado = Estado::Ninguno;
  std::string motivo;  // Danado
  Dueno dueno;
};

// A count of the record: a whole number from 1 to 9999.
std::string CuentaDueno(const std::string& w, int& cuenta) {
  const std::optional<long> v = text::ParseWhole(w);
  if (!v || *v < 1 || *v > 9999) return "\"" + text::QuoteForBox(w, 40) + "\" is no count";
  cuenta = static_cast<int>(*v);
  return "";
}

// The record's keys, as its writer (TextoDueno) writes them; each value is checked by the key's
// rule, and the record is read whole or not at all (Politica::Rechaza).
const std::vector<corvane::config::Clave<Dueno>>& ClavesDueno() {
  using corvane::config::Clase;
  using corvane::config::Clave;
  using corvane::config::Valor;
  auto resto = [](const char* nombre) { return std::vector<corvane::config::Campo>{{nombre, Clase::Texto, true}}; };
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
      {"BARRIDOS", resto("the number of sweeps"),
       [](Dueno& d, const std::vector<Valor>& v) { return CuentaDueno(v[0].texto, d.barridos); }},
      {"PUNTOS", resto("the number of points"),
       [](Dueno& d, const std::vector<Valor>& v) { return CuentaDueno(v[0].texto, d.puntos); }},
      {"POLARIZACION", resto("the polarisation"),
       [](Dueno& d, const std::vector<Valor>& v) -> std::string {
         const std::string& p = v[0].texto;
         if (p != "H" && p != "V" && p != "H/V" && p != "C/X") return "\"" + text::QuoteForBox(p, 40) + "\" is no polarisation";
         d.polarizacion = p;
         return "";
       }},
      {"MODO", resto("the frequency mode"),
       [](Dueno& d, const std::vector<Valor>& v) -> std::string {
         const std::string& m = v[0].texto;
         if (m != "CW" && m != "LF" && m != "MF") return "\"" + text::QuoteForBox(m, 40) + "\" is no frequency mode";
         d.modo = m;
         return "";
       }},
      {"FRECUENCIAS", resto("the frequencies"),
       [](Dueno& d, const std::vector<Valor>& v) -> std::string {
         std::string palabra;
         for (char c : v[0].texto + " ") {
           if (c != ' ' && c != '\t') {
             palabra += c;
             continue;
           }
           if (palabra.empty()) continue;
           if (!text::ParseFrequency(palabra)) return "\"" + text::QuoteForBox(palabra, 40) + "\" is no frequency";
           d.frecuencias.push_back(palabra);
           palabra.clear();
         }
         return d.frecuencias.empty() ? "FRECUENCIAS names no frequency" : "";
       }},
      // One line for each pair the run has begun to write: its frequency's place, and its
      // header's creation date and time.
      {"PAR", {{"the pair", Clase::Linea}},
       [](Dueno& d, const std::vector<Valor>& v) -> std::string {
         std::vector<std::string> w(5);
         SeparaValores(v[0].texto, w);
         int q = 0;
         if (std::string porque = CuentaDueno(w[1], q); !porque.empty()) return porque;
         // What is wrong is named, never the line: a record's line may hold anything.
         const std::string par = "pair " + std::to_string(q);
         if (w[2].empty()) return par + " names no date";
         if (w[3].empty()) return par + " names no time";
         if (!w[4].empty()) return "\"" + text::QuoteForBox(w[4], 60) + "\" follows the time of " + par;
         if (d.pares.count(q)) return par + " comes twice";
         d.pares[q] = {w[2], w[3]};
         return "";
       },
       false, true},
  };
  return kClaves;
}

// Reads the record; one that is there but does not read whole, as its writer writes it, is damaged.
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
    r.motivo = (informe.lineaFallo == 0 ? "" : "line " + std::to_string(informe.lineaFallo) + ": ") + informe.porqueFallo;
    return r;
  }
  for (const auto& [q, sello] : d.pares)
    if (q > static_cast<int>(d.frecuencias.size())) {
      r.motivo = "it notes a pair of frequency " + std::to_string(q) + " of " + std::to_string(d.frecuencias.size());
      return r;
    }
  r.estado = LecturaDueno::Estado::Bueno;
  return r;
}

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

// The pairs the record notes that are whole: a pair is begun only once the one before it is whole,
// so every pair before the last noted one is; the last one, when the disc shows it whole
// (`disco`, with the run's configuration loaded: ParYaEscrito).
std::set<int> ParesEnteros(const Dueno& d, bool disco) {
  std::set<int> enteros;
  for (const auto& [q, sello] : d.pares)
    if (d.pares.upper_bound(q) != d.pares.end() || (disco && ParYaEscrito(q, sello.first, sello.second)))
      enteros.insert(q);
  return enteros;
}

// The record of this run: the definition and the limits file as its configuration chain read them.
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
  for (std::size_t i = 1; i < FrecuenciasMedida.size(); ++i) d.frecuencias.push_back(FrecuenciasMedida[i].Milesimas());
  return d;
}

// Whether a record is this run's: its definition and limits file, as this run read them.
bool EsDeEstaCorrida(const Dueno& d) {
  try {
    return MismaRuta(d.definicion, RutaParametros) && d.huella == HuellaLeida(RutaParametros) &&
           MismaRuta(d.limites, RutaLimites) && d.huellaLimites == HuellaLeida(RutaLimites);
  } catch (const corvane::VbError&) {
    return false;
  }
}

// Written before the trace's first line (and with each pair this run begins to write).
void EscribeDueno(const Dueno& d) { paths::ReplaceFile(FicheroDuenoTraza, TextoDueno(d)); }

// ---- Writing

void FallaEscritura(const std::string& descripcion) {
  AdquisicionAbortada = 1;
  const bool reanudable = ExaminaTraza() == ContenidoTraza::ConMedida;
  corvane::forms::MsgBox("The trace file " + FicheroTraza + " cannot be written:" + text::kCrLf + descripcion + text::kCrLf +
                             (reanudable ? "The acquisition is stopped; what the file holds can be resumed."
                                         : "The acquisition is stopped; nothing measured has been recorded in it, and "
                                           "there is nothing to resume."),
                         corvane::forms::vbCritical, TituloAplicacion);
}

// The length of the trace up to the end of its last whole line.
std::uintmax_t FinUltimaLinea() {
  std::ifstream in = paths::OpenIn(FicheroTraza);
  in.seekg(0, std::ios::end);
  std::uintmax_t desde = static_cast<std::uintmax_t>(in.tellg());
  std::string trozo;
  while (desde > 0) {
    const std::uintmax_t n = std::min<std::uintmax_t>(desde, 4096);
    desde -= n;
    trozo.resize(static_cast<std::size_t>(n));
    in.seekg(static_cast<std::streamoff>(desde));
    in.read(trozo.data(), static_cast<std::streamsize>(n));
    const std::size_t lf = trozo.rfind('\n');
    if (lf != std::string::npos) return desde + lf + 1;
  }
  return 0;
}

// Cuts the trace back to `longitud` bytes when it is longer.
void CortaTraza(std::uintmax_t longitud) {
  if (paths::FileLen(FicheroTraza) > longitud) paths::ResizeFile(FicheroTraza, longitud);
}

bool AnadeTraza(const std::vector<std::string>& lineas) {
  std::uintmax_t entera = 0;
  bool escrita = false;  // the group has begun to go into the file
  try {
    if (ExisteTraza()) {
      // A line cut at the end (a crash while it was written) is no record: the group goes after
      // the last whole line, never onto the cut one.
      entera = FinUltimaLinea();
      CortaTraza(entera);
    } else {
      EscribeDueno(DuenoDeEstaCorrida());
    }
    escrita = true;
    paths::TextWriter salida(FicheroTraza, paths::TextWriter::Mode::Append);
    for (const std::string& l : lineas) salida.Line(l);
    salida.Close();
    return true;
  } catch (const corvane::VbError& e) {
    // What the disc took of the group is taken off again: the file keeps its whole groups.
    try {
      if (escrita && ExisteTraza()) CortaTraza(entera);
    } catch (const corvane::VbError&) {
      // Left cut: the next append or a resume leaves the cut line out.
    }
    FallaEscritura(e.Description());
    return false;
  }
}

bool BorraTraza() {
  try {
    BorraFicherosTraza();
    return true;
  } catch (const corvane::VbError& e) {
    FallaEscritura(e.Description());
    return false;
  }
}

// The point lines of one step and polarisation slot, from the store.
void PuntosTraza(int paso, int polarizacion, std::vector<std::string>& lineas) {
  const bool multi = ModoMultifrecuencia();
  const int nf = multi ? NumeroFrecuenciasAdq() : 1;
  for (int p = 1; p <= PuntosBarrido; ++p) {
    int a = 0, b = 0;
    IndicesMuestra(p, paso, a, b);
    for (int f = 1; f <= nf; ++f) lineas.push_back("- " + TextoABits(MuestrasAdquisicion(a, b, f, polarizacion)));
  }
}

std::string Salto(int paso) { return "SALTO: " + std::to_string(paso); }

// ---- Reading against a measurement's shape

class LectorTraza {
 public:
  // `guarda`: every sample recorded goes into the sample store of the run (the shape is then the
  // run's); otherwise the trace is only read, for what it records.
  LectorTraza(const Forma& forma, bool guarda)
      : f_(forma),
        guarda_(guarda),
        puntosBloque_(f_.simple ? f_.puntos
                                : static_cast<int>(std::min<long long>(static_cast<long long>(f_.puntos) * f_.nf, 1LL << 30))),
        hecho_(3, std::vector<bool>(static_cast<std::size_t>(std::max(f_.nb, 0)) + 1, false)) {}

  void Lee(const std::vector<std::string>& lineas) {
    std::size_t utiles = 0;
    for (const std::string& linea : lineas) {
      ++numero_;
      LineaTraza l;
      try {
        l = AnalizaLinea(linea);
      } catch (const Rechazo& e) {
        Falla(e.motivo);
      }
      if (l.clase == LineaTraza::Clase::Blanca) continue;
      ++utiles;
      Linea(l, utiles == 1);
    }
    CierraBloque();
    if (utiles == 0) throw Rechazo{"the file is empty"};
    if (f_.simple && frecuencia_ == 0) throw Rechazo{"it names no frequency"};
  }

  // Where the loops go on from what was recorded.
  Siguiente Deduce() const {
    Siguiente s;
    if (f_.pol == "C/X") {
      int paso = PrimeroPendiente(1, 2);
      if (paso == 0) {
        s.terminada = true;
      } else {
        if (hecho_[2][static_cast<std::size_t>(paso)] && !hecho_[1][static_cast<std::size_t>(paso)])
          throw Rechazo{"step " + std::to_string(paso) + " has a cross-polar sweep without its co-polar one"};
        s.contrapolar = hecho_[1][static_cast<std::size_t>(paso)];
        NadaDespues(1, paso);
        NadaDespues(2, paso);
        s.paso = paso;
      }
    } else if (f_.pol == "H/V") {
      int h = PrimeroPendiente(1, 1);
      if (h != 0) {
        NadaDespues(1, h);
        NadaDespues(2, 0);
        s.paso = h;
      } else {
        int v = PrimeroPendiente(2, 2);
        if (v == 0) {
          s.terminada = true;
        } else {
          NadaDespues(2, v);
          s.paso = v;
          s.estrecha = true;
        }
      }
    } else {
      int paso = PrimeroPendiente(1, 1);
      if (paso == 0) {
        s.terminada = true;
      } else {
        NadaDespues(1, paso);
        s.paso = paso;
      }
    }
    if (finMedida_ && !s.terminada) throw Rechazo{"FINMEDIDA closes a measurement that is not whole"};
    s.nota = f_.simple && nota_;
    s.frecuencia = frecuencia_;
    return s;
  }

 private:
  [[noreturn]] void Falla(const std::string& motivo) const {
    throw Rechazo{"line " + std::to_string(numero_) + ": " + motivo};
  }

  // A frequency or step of the trace within 1 to `maximo` of the definition.
  int EnRango(int n, int maximo, const std::string& que) const {
    if (n < 1 || n > maximo)
      Falla(que + " " + std::to_string(n) + " is outside 1 to " + std::to_string(maximo) + " of the current definition");
    return n;
  }

  bool LetraValida(const std::string& letra) const {
    if (f_.pol == "C/X") return letra == "C" || letra == "X";
    if (f_.pol == "H/V") return letra == "H" || letra == "V";
    return letra == f_.pol;
  }
  int Ranura(const std::string& letra) const {
    if (letra == "C" || letra == "H") return 1;
    if (letra == "X") return 2;
    return f_.pol == "H/V" ? 2 : 1;
  }
  bool PasadaEntera(int ranura) const {
    for (int s = 1; s <= f_.nb; ++s)
      if (!hecho_[static_cast<std::size_t>(ranura)][static_cast<std::size_t>(s)]) return false;
    return true;
  }
  // First step whose slots (r1..r2) are not all recorded; 0 when every step is.
  int PrimeroPendiente(int r1, int r2) const {
    for (int s = 1; s <= f_.nb; ++s)
      for (int r = r1; r <= r2; ++r)
        if (!hecho_[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)]) return s;
    return 0;
  }
  // The loops record in order: nothing of the slot may be recorded after the step they resume at.
  void NadaDespues(int ranura, int paso) const {
    for (int s = paso + 1; s <= f_.nb; ++s)
      if (hecho_[static_cast<std::size_t>(ranura)][static_cast<std::size_t>(s)])
        throw Rechazo{"step " + std::to_string(s) + " is recorded while an earlier one is missing"};
  }

  void CierraBloque() {
    if (cuenta_ > 0 && cuenta_ == puntosBloque_) hecho_[static_cast<std::size_t>(ranura_)][static_cast<std::size_t>(pasoBloque_)] = true;
    cuenta_ = 0;
  }

  void Muestra(const std::string& bits) {
    if (letra_.empty()) Falla("a sample comes before any polarisation line");
    if (paso_ == 0) Falla("a sample comes before any SALTO line");
    if (cuenta_ == puntosBloque_) Falla("step " + std::to_string(paso_) + " has more samples than the definition's " + std::to_string(puntosBloque_));
    if (cuenta_ == 0) {
      ranura_ = Ranura(letra_);
      pasoBloque_ = paso_;
      // A sweep measured again replaces the one recorded before.
      hecho_[static_cast<std::size_t>(ranura_)][static_cast<std::size_t>(paso_)] = false;
    }
    if (guarda_) {
      const int punto = f_.simple ? cuenta_ + 1 : cuenta_ / f_.nf + 1;
      const int f = f_.simple ? 1 : cuenta_ % f_.nf + 1;
      int a = 0, b = 0;
      IndicesMuestra(punto, paso_, a, b);
      if (!MuestrasAdquisicion.DentroDeLimites(a, b, f, ranura_)) Falla("a sample falls outside the sample store");
      MuestrasAdquisicion.Pon(a, b, f, ranura_, BitsATexto(bits));
    }
    ++cuenta_;
  }

  void Linea(const LineaTraza& l, bool primera) {
    using C = LineaTraza::Clase;
    if (l.clase == C::Muestra) {
      Muestra(l.valor);
      return;
    }
    CierraBloque();
    if (f_.simple && nota_) Falla("a \"FREC:\" note is followed by other lines");
    const bool cx = f_.pol == "C/X";
    switch (l.clase) {
      case C::Nota: {
        if (!primera) Falla("a \"FREC:\" note that is not the first line");
        const int n = EnRango(l.numero, f_.nf, "the frequency");
        nota_ = true;
        if (f_.simple) frecuencia_ = n;
        break;
      }
      case C::Frecuencia: {
        if (!f_.simple) Falla("a frequency line in a multifrequency measurement");
        const int n = EnRango(l.numero, f_.nf, "the frequency");
        if (frecuencia_ != 0 && n != frecuencia_) Falla("it holds two frequencies");
        frecuencia_ = n;
        break;
      }
      case C::CabeceraCX:
        if (!cx) Falla("a C/X header in a measurement of polarisation " + f_.pol);
        break;
      case C::Polarizacion:
        if (!LetraValida(l.valor)) Falla("polarisation \"" + l.valor + "\" in a measurement of polarisation " + f_.pol);
        letra_ = l.valor;
        break;
      case C::Salto: paso_ = EnRango(l.numero, f_.nb, "the step"); break;
      case C::FinPolcx1:
      case C::FinPolcx: {
        const int ranura = l.clase == C::FinPolcx1 ? 1 : 2;
        if (!cx) Falla(l.clave + " in a measurement of polarisation " + f_.pol);
        if (paso_ == 0 || !hecho_[static_cast<std::size_t>(ranura)][static_cast<std::size_t>(paso_)])
          Falla(l.clave + " closes a sweep that is not whole");
        break;
      }
      case C::FinPol:
      case C::FinPol1:
      case C::FinPol2:
        if (cx) Falla(l.clave + " in a C/X measurement");
        if ((l.clase == C::FinPol) != f_.simple) Falla(l.clave + " written by another frequency mode");
        if (letra_.empty() || (l.clase == C::FinPol1 && letra_ != "H") || (l.clase == C::FinPol2 && letra_ != "V"))
          Falla(l.clave + " closes no pass of its polarisation");
        if (!PasadaEntera(Ranura(letra_))) Falla(l.clave + " closes a pass that is not whole");
        break;
      case C::FinMedida: finMedida_ = true; break;
      default: break;
    }
  }

  const Forma f_;
  const bool guarda_;
  const int puntosBloque_;
  std::vector<std::vector<bool>> hecho_;  // [slot][step]: the whole sweep is recorded
  std::size_t numero_ = 0;
  bool nota_ = false;
  bool finMedida_ = false;
  int frecuencia_ = 0;
  std::string letra_;
  int paso_ = 0;
  int cuenta_ = 0;
  int ranura_ = 1;
  int pasoBloque_ = 0;
};

// The resume state from what was recorded.
void AplicaSiguiente(const Siguiente& s) {
  PasoInicial = static_cast<float>(s.paso);
  PosicionRecuperada = text::FormatSingle(PosicionPaso(s.paso));
  MedidaTerminada = s.terminada ? -1 : 0;
  ContrapolarPendiente = s.contrapolar ? -1 : 0;
  TrazaConFrecuencia = s.nota ? -1 : 0;
  if (!ModoMultifrecuencia()) FrecuenciaRecuperada = std::to_string(s.frecuencia);
  if (s.estrecha) {
    Polarizacion = corvane::acqdef::ClasePolarizacion::V;
    DosFunciones = -1;
  } else {
    DosFunciones = 0;
  }
}

// How far a trace's run got, from its lines alone (no record tells its shape).
std::string ResumenSinForma(const Lectura& l) {
  if (l.nota) return "frequency " + std::to_string(l.frecuencia) + " next, nothing of it recorded";
  std::string resumen = l.terminada ? "every step recorded" : l.paso == 0 ? "no step recorded" : "recorded up to step " + std::to_string(l.paso);
  if (!l.letra.empty()) resumen += ", polarisation " + l.letra;
  if (l.frecuencia > 0) resumen += ", frequency " + std::to_string(l.frecuencia);
  return resumen;
}

}  // namespace

bool ExisteTraza() { return paths::FileExists(FicheroTraza); }

ContenidoTraza ExaminaTraza(std::string* motivo) {
  const Lectura lectura = LeeTraza();
  if (motivo) *motivo = lectura.motivo;
  return lectura.contenido;
}

void AnotaFicheroLeido(const std::string& ruta, const std::string& huella) { Leidos()[ClaveRuta(ruta)] = huella; }

std::string HuellaDefinicion(const corvane::acqdef::DefinicionAdquisicion& d) {
  // Everything but what only describes the definition: its date, operator, classification and
  // description.
  Huellas h;
  h.Texto(d.directorio ? "D" + *d.directorio : "-").Texto(d.fichDatos ? "F" + *d.fichDatos : "-").Texto(d.limites);
  h.Clase(d.sonda).Clase(d.polarizacion).Entero(d.calSet ? *d.calSet : -1).Clase(d.modo);
  h.Entero(d.conFrecuencias).Entero(static_cast<long long>(d.frecuencias.size()));
  for (const auto& f : d.frecuencias) h.Entero(f.mhz);
  h.Numero(d.potencia).Numero(d.promedios).Clase(d.tipo).Entero(d.tipoLeido);
  for (const auto* fila : {&d.salto, &d.barrido}) {
    h.Clase(fila->eje).Clase(fila->tipo);
    for (const auto& v : fila->valores) h.Numero(v);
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

std::string ResumenTraza() {
  const Lectura l = LeeTraza();
  if (l.contenido != ContenidoTraza::ConMedida && l.contenido != ContenidoTraza::SinMedida) return "";
  const LecturaDueno d = LeeDueno();
  if (d.estado == LecturaDueno::Estado::Bueno) {
    try {
      const Forma forma = d.dueno.ComoForma();
      LectorTraza lector(forma, false);
      lector.Lee(LineasTraza(l.texto));
      return TextoSiguiente(lector.Deduce(), forma, ParesEnteros(d.dueno, false));
    } catch (const Rechazo&) {
      // A trace that does not fit its own record: told from its lines alone.
    }
  }
  return ResumenSinForma(l);
}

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
  if (!MismaRuta(d.definicion, definicion)) return DuenoTraza::Ajena;
  // Both files as the run's readers read them now. The run reads them again, and shows what their
  // readers have to say then: here they only compare.
  const corvane::acqdef::LecturaDefinicion definida = corvane::acqdef::LeeDefinicion(definicion);
  if (!definida.legible || definida.Rechazada() || HuellaDefinicion(definida.definicion) != d.huella)
    return DuenoTraza::Cambiada;
  if (datos) datos->otrosLimites = !MismaRuta(d.limites, limites);
  corvane::config::Lectura<corvane::config::ValoresLimites> leidos;
  {
    const corvane::forms::SinCajas sinCajas;
    leidos = corvane::config::LeeLimites(limites);
  }
  if (!leidos.tomado || HuellaLimites(leidos.valores) != d.huellaLimites) return DuenoTraza::LimitesCambiados;
  return DuenoTraza::Propia;
}

std::string NombreTrazaApartada() {
  // The trace and its record keep one number, the first that no file and no folder holds for
  // either of them.
  const std::string traza = FicheroTraza.substr(0, FicheroTraza.size() - 4);
  const std::string dueno = FicheroDuenoTraza.substr(0, FicheroDuenoTraza.size() - 4);
  for (int n = 1;; ++n) {
    const std::string sufijo = "_old" + std::to_string(n);
    if (!paths::NameTaken(traza + sufijo + ".txt") && !paths::NameTaken(dueno + sufijo + ".def"))
      return traza + sufijo + ".txt";
  }
}

std::string ApartaTraza() {
  const std::string destino = NombreTrazaApartada();
  paths::Rename(FicheroTraza, destino);
  if (paths::FileExists(FicheroDuenoTraza)) {
    // The two go together or not at all: a trace set aside without its record would no longer
    // say whose it is, and the record left behind would be taken for the next trace's.
    try {
      paths::Rename(FicheroDuenoTraza, destino.substr(0, destino.size() - 4) + ".def");
    } catch (const corvane::VbError&) {
      try {
        paths::Rename(destino, FicheroTraza);
      } catch (const corvane::VbError&) {
        // Two failures in a row: the trace keeps its set-aside name, and the error of the record,
        // which did not move, is the one reported.
      }
      throw;
    }
  }
  return destino;
}

void BorraFicherosTraza() {
  if (ExisteTraza()) paths::KillFile(FicheroTraza);
  if (paths::FileExists(FicheroDuenoTraza)) paths::KillFile(FicheroDuenoTraza);
}

bool EsFicheroDeTraza(const std::string& ruta) {
  if (!MismaRuta(CarpetaFichero(ruta), CarpetaFichero(FicheroTraza))) return false;
  const std::string nombre = NombreFichero(ruta);
  for (const char* patron : {"traza_temp.txt", "traza_temp.def", "traza_temp_old*.txt", "traza_temp_old*.def"})
    if (paths::MatchesPattern(nombre, patron)) return true;
  return false;
}

bool DescartaTrazaSinMedida() {
  const ContenidoTraza contenido = ExaminaTraza();
  if (contenido != ContenidoTraza::SinMedida && contenido != ContenidoTraza::Ninguno) return false;
  try {
    BorraFicherosTraza();
  } catch (const corvane::VbError&) {
    // Left as it is: the next run finds it holds nothing and removes it with its box.
  }
  return !ExisteTraza();
}

bool IniciaTrazaFrecuencia(int n) {
  bool nota = TrazaConFrecuencia == -1;
  TrazaConFrecuencia = 0;
  try {
    if (!nota && ExisteTraza()) {
      std::vector<std::string> lineas = paths::ReadLines(FicheroTraza);
      nota = !lineas.empty() && PrimeraPalabra(lineas.front()) == "FREC:";
    }
    if (nota) {
      // The note gives way to the frequency's first line in one step, its record written first: a
      // crash in between leaves the note, never no trace at all (the next run would measure the
      // saved frequencies again).
      EscribeDueno(DuenoDeEstaCorrida());
      paths::ReplaceFile(FicheroTraza, "Frecuencia: " + std::to_string(n) + text::kCrLf);
      return true;
    }
  } catch (const corvane::VbError& e) {
    FallaEscritura(e.Description());
    return false;
  }
  return AnadeTraza({"Frecuencia: " + std::to_string(n)});
}

bool EscribeTrazaLinea(const std::string& linea) { return AnadeTraza({linea}); }

bool EscribeTrazaCopolar(int paso) {
  std::vector<std::string> lineas = {Salto(paso), kTrazaCopolar};
  PuntosTraza(paso, 1, lineas);
  lineas.push_back(kTrazaFinCopolar);
  return AnadeTraza(lineas);
}

bool EscribeTrazaContrapolar(int paso, bool conSalto) {
  std::vector<std::string> lineas;
  if (conSalto) lineas.push_back(Salto(paso));
  lineas.push_back(kTrazaContrapolar);
  PuntosTraza(paso, 2, lineas);
  lineas.push_back(kTrazaFinContrapolar);
  return AnadeTraza(lineas);
}

bool EscribeTrazaPaso(int paso, int polarizacion) {
  std::vector<std::string> lineas = {Salto(paso)};
  PuntosTraza(paso, polarizacion, lineas);
  return AnadeTraza(lineas);
}

bool AnotaParTraza(int q, std::string& fecha, std::string& hora, bool& repetida) {
  try {
    const LecturaDueno l = LeeDueno();
    Dueno d = l.estado == LecturaDueno::Estado::Bueno && EsDeEstaCorrida(l.dueno) ? l.dueno : DuenoDeEstaCorrida();
    // The pairs the record notes belong to the measurement the trace holds; beside a trace that
    // holds none (gone, or only the note of the next frequency) they are done with.
    const Lectura traza = LeeTraza();
    if (traza.contenido != ContenidoTraza::ConMedida || traza.nota) d.pares.clear();
    const auto it = d.pares.find(q);
    repetida = it != d.pares.end();
    if (repetida) {
      fecha = it->second.first;
      hora = it->second.second;
      return true;
    }
    fecha = corvane::ShortDate();
    hora = corvane::TimeOfDay();
    d.pares[q] = {fecha, hora};
    EscribeDueno(d);
    return true;
  } catch (const corvane::VbError& e) {
    FallaEscritura(e.Description());
    return false;
  }
}

bool ReiniciaTraza(int q) {
  if (q == NumeroFrecuenciasAdq()) return BorraTraza();
  // A multifrequency trace records the sweeps of every frequency: it stays whole until the last
  // pair is written, its record noting each pair as it is begun, so that a stop or a crash while
  // the pairs are saved resumes into the saving alone.
  if (ModoMultifrecuencia()) return true;
  try {
    // A trace that is not this run's here (a run of another definition left it while this one
    // measured) is that run's record: it is set aside, not replaced by this run's note.
    const LecturaDueno l = LeeDueno();
    const bool propia = ExisteTraza() && l.estado == LecturaDueno::Estado::Bueno && EsDeEstaCorrida(l.dueno);
    if (!propia) {
      if (ExisteTraza()) ApartaTraza();
      EscribeDueno(DuenoDeEstaCorrida());
    }
    // The note replaces the file in one step: a crash never leaves the run without its record,
    // and a full disc leaves the frequency's trace as it was, its pair noted in the record.
    paths::ReplaceFile(FicheroTraza, "FREC: " + std::to_string(q + 1) + text::kCrLf);
    return true;
  } catch (const corvane::VbError& e) {
    FallaEscritura(e.Description());
    return false;
  }
}

bool RecuperaAdquisicion(std::string* motivo, std::string* siguiente) {
  MedidaTerminada = 0;
  if (motivo) motivo->clear();
  if (!CargaConfiguracionAdquisicion()) {
    TerminaAdquisicion();
    return false;
  }
  std::string porque;
  if (TipoMedidaAdq == corvane::acqdef::ClaseMedida::CPCal) {
    porque = "a probe calibration is never resumed";
  } else {
    try {
      const Forma forma = FormaDeLaCorrida();
      LectorTraza lector(forma, true);
      lector.Lee(LineasTraza(paths::ReadAll(FicheroTraza)));
      const Siguiente s = lector.Deduce();
      AplicaSiguiente(s);
      if (siguiente) {
        // The pairs of a multifrequency measurement that are whole on disc are not named.
        std::set<int> escritos;
        if (!forma.simple) {
          const LecturaDueno dueno = LeeDueno();
          if (dueno.estado == LecturaDueno::Estado::Bueno) escritos = ParesEnteros(dueno.dueno, true);
        }
        *siguiente = TextoSiguiente(s, forma, escritos);
      }
      return true;
    } catch (const Rechazo& r) {
      porque = r.motivo;
    } catch (const corvane::VbError& e) {
      porque = e.Description();
    }
  }
  if (motivo) *motivo = porque;
  TerminaAdquisicion();
  return false;
}

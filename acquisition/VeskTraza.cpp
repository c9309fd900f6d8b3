#include "acquisition/VeskTraza.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <vector>

#include "acquisition/VeskDuenoTraza.h"
#include "acquisition/VeskVariablesCom.h"
#include "platform/clock/clock.h"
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
    throw RechazoTraza{que + " \"" + text::QuoteForBox(valor) + "\" is not a whole number"};
  return std::stoi(valor);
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

}  // namespace

LineaTraza AnalizaLineaTraza(const std::string& linea) {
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
    if (!valor.empty()) throw RechazoTraza{"\"" + text::QuoteForBox(linea) + "\" is no line of a trace file"};
    l.clase = clase;
    return l;
  }
  if (l.clave == "-") {
    if (valor.size() != kBitsMuestra || valor.find_first_not_of("01") != std::string::npos)
      throw RechazoTraza{"a sample line does not hold " + std::to_string(kBitsMuestra) + " bits"};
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
      throw RechazoTraza{"polarisation \"" + text::QuoteForBox(valor) + "\" is none of C, X, H and V"};
    l.clase = C::Polarizacion;
    l.valor = valor;
  } else {
    throw RechazoTraza{"\"" + text::QuoteForBox(l.clave) + "\" is no line of a trace file"};
  }
  return l;
}

std::vector<std::string> LineasTraza(const std::string& contenido) {
  const std::size_t fin = contenido.rfind('\n');
  const std::size_t entera = fin == std::string::npos ? 0 : fin + 1;
  const std::string_view resto = std::string_view(contenido).substr(entera);
  if (!InicioDeLinea(resto))
    throw RechazoTraza{"its last line, without a line end, is no line of a trace: \"" + text::QuoteForBox(resto, 60) + "\""};
  return text::SplitLines(std::string_view(contenido).substr(0, entera));
}

LecturaTraza LeeTraza() {
  LecturaTraza r;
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
        l = AnalizaLineaTraza(linea);
      } catch (const RechazoTraza& e) {
        throw RechazoTraza{"line " + std::to_string(numero) + ": " + e.motivo};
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
  } catch (const RechazoTraza& e) {
    r.contenido = ContenidoTraza::Ilegible;
    r.motivo = e.motivo;
    return r;
  }
  r.contenido = medido ? ContenidoTraza::ConMedida : ContenidoTraza::SinMedida;
  return r;
}

void FallaEscrituraTraza(const std::string& descripcion) {
  AdquisicionAbortada = true;
  const bool reanudable = ExaminaTraza() == ContenidoTraza::ConMedida;
  corvane::forms::MsgBox("The trace file " + FicheroTraza + " cannot be written:" + text::kCrLf + descripcion + text::kCrLf +
                             (reanudable ? "The acquisition is stopped; what the file holds can be resumed."
                                         : "The acquisition is stopped; nothing measured has been recorded in it, and "
                                           "there is nothing to resume."),
                         corvane::forms::vbCritical, TituloAplicacion);
}

namespace {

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
    FallaEscrituraTraza(e.Description());
    return false;
  }
}

bool BorraTraza() {
  try {
    BorraFicherosTraza();
    return true;
  } catch (const corvane::VbError& e) {
    FallaEscrituraTraza(e.Description());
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

}  // namespace

bool ExisteTraza() { return paths::FileExists(FicheroTraza); }

ContenidoTraza ExaminaTraza(std::string* motivo) {
  const LecturaTraza lectura = LeeTraza();
  if (motivo) *motivo = lectura.motivo;
  return lectura.contenido;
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
  paths::KillFileIfExists(FicheroTraza);
  paths::KillFileIfExists(FicheroDuenoTraza);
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
  bool nota = TrazaConFrecuencia;
  TrazaConFrecuencia = false;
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
    FallaEscrituraTraza(e.Description());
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
    FallaEscrituraTraza(e.Description());
    return false;
  }
}

bool AnotaParTraza(int q, std::string& fecha, std::string& hora, bool& repetida) {
  try {
    const LecturaDueno l = LeeDueno();
    Dueno d = l.estado == LecturaDueno::Estado::Bueno && EsDeEstaCorrida(l.dueno) ? l.dueno : DuenoDeEstaCorrida();
    // The pairs the record notes belong to the measurement the trace holds; beside a trace that
    // holds none (gone, or only the note of the next frequency) they are done with.
    const LecturaTraza traza = LeeTraza();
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
    FallaEscrituraTraza(e.Description());
    return false;
  }
}

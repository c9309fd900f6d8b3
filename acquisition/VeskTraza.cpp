#include "acquisition/VeskTraza.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

#include "acquisition/VeskConfiguracion.h"
#include "acquisition/VeskG_datos.h"
#include "acquisition/VeskVariablesCom.h"
#include "platform/error/vberror.h"
#include "platform/forms/msgbox.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "shell/Funciones.h"
#include "shell/VeskFunciones.h"

namespace text = corvane::text;
namespace paths = corvane::paths;
using corvane::VbError;

namespace {

using corvane::text::kCrLf;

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

struct Lectura {
  ContenidoTraza contenido = ContenidoTraza::Ninguno;
  std::string motivo;  // Ilegible
  int frecuencia = 0;  // of the last "Frecuencia:" or "FREC:" line
  bool nota = false;   // the trace is a "FREC:" note
  std::string letra;   // of the last polarisation line
  int paso = 0;        // the step of the last point recorded
  bool terminada = false;
};

Lectura LeeTraza() {
  Lectura r;
  if (!ExisteTraza()) return r;
  std::string contenido;
  try {
    contenido = paths::ReadAll(FicheroTraza);
  } catch (const VbError& e) {
    r.contenido = ContenidoTraza::Ilegible;
    r.motivo = e.Description();
    return r;
  }
  // A trace is text: bytes such as the zeros a crash can leave in a file's place are no line of it.
  for (char c : contenido) {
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
    for (const std::string& linea : LineasTraza(contenido)) {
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

// ---- The record beside the trace

// Lines of a definition that only describe it (date, operator, classification, description): a
// change of them leaves what the trace recorded the definition's.
bool LineaDescriptiva(const std::string& linea) {
  const std::string clave = PrimeraPalabra(linea);
  return clave == "FECHA" || clave == "OPERADOR" || clave == "CLASIF" || clave == "DESCRIPCION" || clave == "#";
}

// A fingerprint of what a definition file defines (FNV-1a of its lines, the descriptive ones left
// out), as 16 hexadecimal digits. Raises the runtime's error when the file cannot be read.
std::string HuellaDefinicion(const std::string& ruta) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (const std::string& linea : paths::ReadLines(ruta)) {
    if (LineaDescriptiva(linea)) continue;
    for (char c : linea + "\n") {
      h ^= static_cast<unsigned char>(c);
      h *= 0x100000001b3ULL;
    }
  }
  static const char kHex[] = "0123456789abcdef";
  std::string huella(16, '0');
  for (int i = 15; i >= 0; --i, h >>= 4) huella[static_cast<std::size_t>(i)] = kHex[h & 0xF];
  return huella;
}

// What the record beside a trace says.
struct Dueno {
  std::string definicion;
  std::string huella;
  int barridos = 0;  // 0: not recorded
};

std::optional<Dueno> LeeDueno() {
  if (!paths::FileExists(FicheroDuenoTraza)) return std::nullopt;
  Dueno d;
  try {
    for (const std::string& linea : paths::ReadLines(FicheroDuenoTraza)) {
      const std::string clave = PrimeraPalabra(linea), valor = RestoLinea(linea);
      if (clave == "DEFINICION") d.definicion = valor;
      else if (clave == "HUELLA") d.huella = valor;
      else if (clave == "BARRIDOS") d.barridos = NumeroDeLinea(valor, "the steps");
    }
  } catch (const VbError&) {
    return std::nullopt;
  } catch (const Rechazo&) {
    return std::nullopt;
  }
  if (d.definicion.empty() || d.huella.empty()) return std::nullopt;
  return d;
}

bool MismaRuta(const std::string& a, const std::string& b) {
  try {
    return text::UCase(paths::Absolute(a)) == text::UCase(paths::Absolute(b));
  } catch (const VbError&) {
    return false;
  }
}

// Written before the trace's first line (and before each "FREC:" note): the definition of this run.
void EscribeDueno() {
  const std::string definicion = text::Trim(RutaParametros);
  paths::ReplaceFile(FicheroDuenoTraza, text::Zoned({"DEFINICION", definicion}) + kCrLf +
                                            text::Zoned({"HUELLA", HuellaDefinicion(definicion)}) + kCrLf +
                                            text::Zoned({"BARRIDOS", std::to_string(NumeroBarridos)}) + kCrLf + "FIN" +
                                            kCrLf);
}

// ---- Writing

void FallaEscritura(const std::string& descripcion) {
  AdquisicionAbortada = 1;
  const bool reanudable = ExaminaTraza() == ContenidoTraza::ConMedida;
  corvane::forms::MsgBox("The trace file " + FicheroTraza + " cannot be written:" + kCrLf + descripcion + kCrLf +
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
      EscribeDueno();
    }
    escrita = true;
    paths::TextWriter salida(FicheroTraza, paths::TextWriter::Mode::Append);
    for (const std::string& l : lineas) salida.Line(l);
    salida.Close();
    return true;
  } catch (const VbError& e) {
    // What the disc took of the group is taken off again: the file keeps its whole groups.
    try {
      if (escrita && ExisteTraza()) CortaTraza(entera);
    } catch (const VbError&) {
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
  } catch (const VbError& e) {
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

// ---- Reading against the definition

class LectorTraza {
 public:
  LectorTraza()
      : simple_(!ModoMultifrecuencia()),
        nf_(NumeroFrecuenciasAdq()),
        nb_(NumeroBarridos),
        np_(NumeroPolarizaciones()),
        puntosBloque_(simple_ ? PuntosBarrido : PuntosBarrido * nf_),
        hecho_(static_cast<std::size_t>(np_) + 1, std::vector<bool>(static_cast<std::size_t>(nb_) + 1, false)) {}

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
    if (simple_ && frecuencia_ == 0) throw Rechazo{"it names no frequency"};
  }

  // The resume state from what was recorded.
  void Deduce() {
    int paso = 1;
    bool terminada = false;
    bool contrapolar = false;
    bool estrecha = false;
    if (Polarizacion == "C/X") {
      int s = PrimeroPendiente(1, 2);
      if (s == 0) {
        terminada = true;
      } else {
        if (hecho_[2][static_cast<std::size_t>(s)] && !hecho_[1][static_cast<std::size_t>(s)])
          throw Rechazo{"step " + std::to_string(s) + " has a cross-polar sweep without its co-polar one"};
        contrapolar = hecho_[1][static_cast<std::size_t>(s)];
        NadaDespues(1, s);
        NadaDespues(2, s);
        paso = s;
      }
    } else if (Polarizacion == "H/V") {
      int h = PrimeroPendiente(1, 1);
      if (h != 0) {
        NadaDespues(1, h);
        NadaDespues(2, 0);
        paso = h;
      } else {
        int v = PrimeroPendiente(2, 2);
        if (v == 0) {
          terminada = true;
        } else {
          NadaDespues(2, v);
          paso = v;
          estrecha = true;
        }
      }
    } else {
      int s = PrimeroPendiente(1, 1);
      if (s == 0) {
        terminada = true;
      } else {
        NadaDespues(1, s);
        paso = s;
      }
    }
    if (finMedida_ && !terminada) throw Rechazo{"FINMEDIDA closes a measurement that is not whole"};

    PasoInicial = static_cast<float>(paso);
    PosicionRecuperada = paso == 1 ? InicioSalto
                                   : text::FormatGeneral(text::Val(InicioSalto) + (paso - 1) * text::Val(IncrementoSalto));
    MedidaTerminada = terminada ? -1 : 0;
    ContrapolarPendiente = contrapolar ? -1 : 0;
    TrazaConFrecuencia = simple_ && nota_ ? -1 : 0;
    if (simple_) FrecuenciaRecuperada = std::to_string(frecuencia_);
    if (estrecha) {
      Polarizacion = "V";
      DosFunciones = -1;
    } else {
      DosFunciones = 0;
    }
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
    if (Polarizacion == "C/X") return letra == "C" || letra == "X";
    if (Polarizacion == "H/V") return letra == "H" || letra == "V";
    return letra == Polarizacion;
  }
  int Ranura(const std::string& letra) const {
    if (letra == "C" || letra == "H") return 1;
    if (letra == "X") return 2;
    return Polarizacion == "H/V" ? 2 : 1;
  }
  bool PasadaEntera(int ranura) const {
    for (int s = 1; s <= nb_; ++s)
      if (!hecho_[static_cast<std::size_t>(ranura)][static_cast<std::size_t>(s)]) return false;
    return true;
  }
  // First step whose slots (r1..r2) are not all recorded; 0 when every step is.
  int PrimeroPendiente(int r1, int r2) const {
    for (int s = 1; s <= nb_; ++s)
      for (int r = r1; r <= r2; ++r)
        if (!hecho_[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)]) return s;
    return 0;
  }
  // The loops record in order: nothing of the slot may be recorded after the step they resume at.
  void NadaDespues(int ranura, int paso) const {
    for (int s = paso + 1; s <= nb_; ++s)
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
    int punto = simple_ ? cuenta_ + 1 : cuenta_ / nf_ + 1;
    int f = simple_ ? 1 : cuenta_ % nf_ + 1;
    int a = 0, b = 0;
    IndicesMuestra(punto, paso_, a, b);
    if (!MuestrasAdquisicion.DentroDeLimites(a, b, f, ranura_)) Falla("a sample falls outside the sample store");
    MuestrasAdquisicion.Pon(a, b, f, ranura_, BitsATexto(bits));
    ++cuenta_;
  }

  void Linea(const LineaTraza& l, bool primera) {
    using C = LineaTraza::Clase;
    if (l.clase == C::Muestra) {
      Muestra(l.valor);
      return;
    }
    CierraBloque();
    if (simple_ && nota_) Falla("a \"FREC:\" note is followed by other lines");
    const bool cx = Polarizacion == "C/X";
    switch (l.clase) {
      case C::Nota: {
        if (!primera) Falla("a \"FREC:\" note that is not the first line");
        const int n = EnRango(l.numero, nf_, "the frequency");
        nota_ = true;
        if (simple_) frecuencia_ = n;
        break;
      }
      case C::Frecuencia: {
        if (!simple_) Falla("a frequency line in a multifrequency measurement");
        const int n = EnRango(l.numero, nf_, "the frequency");
        if (frecuencia_ != 0 && n != frecuencia_) Falla("it holds two frequencies");
        frecuencia_ = n;
        break;
      }
      case C::CabeceraCX:
        if (!cx) Falla("a C/X header in a measurement of polarisation " + Polarizacion);
        break;
      case C::Polarizacion:
        if (!LetraValida(l.valor)) Falla("polarisation \"" + l.valor + "\" in a measurement of polarisation " + Polarizacion);
        letra_ = l.valor;
        break;
      case C::Salto: paso_ = EnRango(l.numero, nb_, "the step"); break;
      case C::FinPolcx1:
      case C::FinPolcx: {
        const int ranura = l.clase == C::FinPolcx1 ? 1 : 2;
        if (!cx) Falla(l.clave + " in a measurement of polarisation " + Polarizacion);
        if (paso_ == 0 || !hecho_[static_cast<std::size_t>(ranura)][static_cast<std::size_t>(paso_)])
          Falla(l.clave + " closes a sweep that is not whole");
        break;
      }
      case C::FinPol:
      case C::FinPol1:
      case C::FinPol2:
        if (cx) Falla(l.clave + " in a C/X measurement");
        if ((l.clase == C::FinPol) != simple_) Falla(l.clave + " written by another frequency mode");
        if (letra_.empty() || (l.clase == C::FinPol1 && letra_ != "H") || (l.clase == C::FinPol2 && letra_ != "V"))
          Falla(l.clave + " closes no pass of its polarisation");
        if (!PasadaEntera(Ranura(letra_))) Falla(l.clave + " closes a pass that is not whole");
        break;
      case C::FinMedida: finMedida_ = true; break;
      default: break;
    }
  }

  const bool simple_;
  const int nf_, nb_, np_;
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

}  // namespace

bool ExisteTraza() { return paths::FileExists(FicheroTraza); }

ContenidoTraza ExaminaTraza(std::string* motivo) {
  const Lectura lectura = LeeTraza();
  if (motivo) *motivo = lectura.motivo;
  return lectura.contenido;
}

std::string ResumenTraza() {
  const Lectura l = LeeTraza();
  if (l.contenido != ContenidoTraza::ConMedida && l.contenido != ContenidoTraza::SinMedida) return "";
  if (l.nota) return "frequency " + std::to_string(l.frecuencia) + " next, nothing of it recorded";
  std::string resumen;
  if (l.terminada) {
    resumen = "every step recorded";
  } else if (l.paso == 0) {
    resumen = "no step recorded";
  } else {
    const std::optional<Dueno> dueno = LeeDueno();
    resumen = "last step recorded " + std::to_string(l.paso) +
              (dueno && dueno->barridos > 0 ? " of " + std::to_string(dueno->barridos) : "");
  }
  if (!l.letra.empty()) resumen += ", polarisation " + l.letra;
  if (l.frecuencia > 0) resumen += ", frequency " + std::to_string(l.frecuencia);
  return resumen;
}

DuenoTraza DuenoDeTraza(const std::string& definicion, std::string* otra) {
  const std::optional<Dueno> dueno = LeeDueno();
  if (!dueno) return DuenoTraza::Ninguno;
  if (otra) *otra = text::QuoteForBox(dueno->definicion);
  if (!MismaRuta(dueno->definicion, definicion)) return DuenoTraza::Ajena;
  try {
    return HuellaDefinicion(definicion) == dueno->huella ? DuenoTraza::Propia : DuenoTraza::Cambiada;
  } catch (const VbError&) {
    return DuenoTraza::Cambiada;
  }
}

std::string NombreTrazaApartada() {
  // The trace and its record keep one number, the first free for both.
  const std::string traza = FicheroTraza.substr(0, FicheroTraza.size() - 4);
  const std::string dueno = FicheroDuenoTraza.substr(0, FicheroDuenoTraza.size() - 4);
  for (int n = 1;; ++n) {
    const std::string sufijo = "_old" + std::to_string(n);
    if (!paths::FileExists(traza + sufijo + ".txt") && !paths::FileExists(dueno + sufijo + ".def"))
      return traza + sufijo + ".txt";
  }
}

std::string ApartaTraza() {
  const std::string destino = NombreTrazaApartada();
  paths::Rename(FicheroTraza, destino);
  if (paths::FileExists(FicheroDuenoTraza))
    paths::Rename(FicheroDuenoTraza, destino.substr(0, destino.size() - 4) + ".def");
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
  } catch (const VbError&) {
    // Left as it is: the next run finds it holds nothing and removes it with its box.
  }
  return !ExisteTraza();
}

bool IniciaTrazaFrecuencia(int n) {
  if (TrazaConFrecuencia == -1) {
    TrazaConFrecuencia = 0;
    if (!BorraTraza()) return false;
  }
  if (ExisteTraza()) {
    try {
      std::vector<std::string> lineas = paths::ReadLines(FicheroTraza);
      if (!lineas.empty() && PrimeraPalabra(lineas.front()) == "FREC:" && !BorraTraza()) return false;
    } catch (const VbError& e) {
      FallaEscritura(e.Description());
      return false;
    }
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
  try {
    // A trace of another definition here is that run's record (a probe calibration run after an
    // unfinished acquisition): it is set aside, not replaced by this run's note.
    if (ExisteTraza() && DuenoDeTraza(text::Trim(RutaParametros)) != DuenoTraza::Propia) ApartaTraza();
    EscribeDueno();
  } catch (const VbError& e) {
    FallaEscritura(e.Description());
    return false;
  }
  // The note replaces the file in one step: a crash never leaves the run without its record.
  return GuardaFicheroAdquisicion(FicheroTraza, "FREC: " + std::to_string(q + 1) + kCrLf);
}

bool RecuperaAdquisicion(std::string* motivo) {
  MedidaTerminada = 0;
  if (motivo) motivo->clear();
  if (!CargaConfiguracionAdquisicion()) {
    TerminaAdquisicion();
    return false;
  }
  std::string porque;
  if (TipoMedidaAdq == "2") {
    porque = "a probe calibration is never resumed";
  } else {
    try {
      LectorTraza lector;
      lector.Lee(LineasTraza(paths::ReadAll(FicheroTraza)));
      lector.Deduce();
      return true;
    } catch (const Rechazo& r) {
      porque = r.motivo;
    } catch (const VbError& e) {
      porque = e.Description();
    }
  }
  if (motivo) *motivo = porque;
  TerminaAdquisicion();
  return false;
}

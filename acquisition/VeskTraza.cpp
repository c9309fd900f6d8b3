#include "acquisition/VeskTraza.h"

#include <vector>

#include "acquisition/VeskConfiguracion.h"
#include "acquisition/VeskG_datos.h"
#include "acquisition/VeskVariablesCom.h"
#include "platform/error/vberror.h"
#include "platform/forms/msgbox.h"
#include "platform/paths/files.h"
#include "platform/text/vbtext.h"
#include "shell/Funciones.h"
#include "shell/VeskFunciones.h"

namespace text = corvane::text;
namespace paths = corvane::paths;
using corvane::VbError;

namespace {

const std::string kCrLf(text::kCrLf);

void FallaEscritura(const std::string& descripcion) {
  AdquisicionAbortada = 1;
  corvane::forms::MsgBox("The trace file " + FicheroTraza + " cannot be written:" + kCrLf + descripcion + kCrLf +
                             "The acquisition is stopped; what the file holds can be resumed.",
                         corvane::forms::vbCritical, TituloAplicacion);
}

bool AnadeTraza(const std::vector<std::string>& lineas) {
  try {
    paths::TextWriter salida(FicheroTraza, paths::TextWriter::Mode::Append);
    for (const std::string& l : lineas) salida.Line(l);
    salida.Close();
    return true;
  } catch (const VbError& e) {
    FallaEscritura(e.Description());
    return false;
  }
}

bool BorraTraza() {
  try {
    if (ExisteTraza()) paths::KillFile(FicheroTraza);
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

// ---- Reading

struct Rechazo {
  std::string motivo;
};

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
      if (text::Trim(linea).empty()) continue;
      ++utiles;
      Linea(PrimeraPalabra(linea), RestoLinea(linea), utiles == 1);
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

  int Entero(const std::string& valor, int maximo, const std::string& que) const {
    if (valor.empty() || valor.size() > 9 || valor.find_first_not_of("0123456789") != std::string::npos)
      Falla(que + " \"" + text::QuoteForBox(valor) + "\" is not a whole number");
    int n = std::stoi(valor);
    if (n < 1 || n > maximo)
      Falla(que + " " + valor + " is outside 1 to " + std::to_string(maximo) + " of the current definition");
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
    if (bits.size() != 128 || bits.find_first_not_of("01") != std::string::npos)
      Falla("a sample line does not hold 128 bits");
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

  void Linea(const std::string& clave, const std::string& valor, bool primera) {
    if (clave == "-") {
      Muestra(valor);
      return;
    }
    CierraBloque();
    if (simple_ && nota_) Falla("a \"FREC:\" note is followed by other lines");
    const bool cx = Polarizacion == "C/X";
    if (clave == "FREC:") {
      if (!primera) Falla("a \"FREC:\" note that is not the first line");
      int n = Entero(valor, nf_, "the frequency");
      nota_ = true;
      if (simple_) frecuencia_ = n;
    } else if (clave == "Frecuencia:") {
      if (!simple_) Falla("a frequency line in a multifrequency measurement");
      int n = Entero(valor, nf_, "the frequency");
      if (frecuencia_ != 0 && n != frecuencia_) Falla("it holds two frequencies");
      frecuencia_ = n;
    } else if (clave == "Polarizacion:") {
      if (!cx || valor != "C/X") Falla("a C/X header in a measurement of polarisation " + Polarizacion);
    } else if (clave == "Polarización:") {
      if (!LetraValida(valor))
        Falla("polarisation \"" + text::QuoteForBox(valor) + "\" in a measurement of polarisation " + Polarizacion);
      letra_ = valor;
    } else if (clave == "SALTO:") {
      paso_ = Entero(valor, nb_, "the step");
    } else if (clave == "FINPOLcx1" || clave == "FINPOLcx") {
      int ranura = clave == "FINPOLcx1" ? 1 : 2;
      if (!cx) Falla(clave + " in a measurement of polarisation " + Polarizacion);
      if (paso_ == 0 || !hecho_[static_cast<std::size_t>(ranura)][static_cast<std::size_t>(paso_)])
        Falla(clave + " closes a sweep that is not whole");
    } else if (clave == "FINPOL" || clave == "FINPOL1" || clave == "FINPOL2") {
      if (cx) Falla(clave + " in a C/X measurement");
      if ((clave == "FINPOL") != simple_) Falla(clave + " written by another frequency mode");
      if (letra_.empty() || (clave == "FINPOL1" && letra_ != "H") || (clave == "FINPOL2" && letra_ != "V"))
        Falla(clave + " closes no pass of its polarisation");
      if (!PasadaEntera(Ranura(letra_))) Falla(clave + " closes a pass that is not whole");
    } else if (clave == "FINMEDIDA") {
      finMedida_ = true;
    } else {
      Falla("\"" + text::QuoteForBox(clave) + "\" is no line of a trace file");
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
  std::vector<std::string> lineas = {Salto(paso), "Polarización: C"};
  PuntosTraza(paso, 1, lineas);
  lineas.push_back("FINPOLcx1");
  return AnadeTraza(lineas);
}

bool EscribeTrazaContrapolar(int paso, bool conSalto) {
  std::vector<std::string> lineas;
  if (conSalto) lineas.push_back(Salto(paso));
  lineas.push_back("Polarización: X");
  PuntosTraza(paso, 2, lineas);
  lineas.push_back("FINPOLcx");
  return AnadeTraza(lineas);
}

bool EscribeTrazaPaso(int paso, int polarizacion) {
  std::vector<std::string> lineas = {Salto(paso)};
  PuntosTraza(paso, polarizacion, lineas);
  return AnadeTraza(lineas);
}

bool ReiniciaTraza(int q) {
  if (q == NumeroFrecuenciasAdq()) return BorraTraza();
  // The note replaces the file in one step: a crash never leaves the run without its record.
  return GuardaFicheroAdquisicion(FicheroTraza, "FREC: " + std::to_string(q + 1) + kCrLf);
}

bool RecuperaAdquisicion() {
  MedidaTerminada = 0;
  if (!CargaConfiguracionAdquisicion()) {
    TerminaAdquisicion();
    return false;
  }
  std::string motivo;
  if (TipoMedidaAdq == "2") {
    motivo = "a probe calibration is never resumed";
  } else {
    try {
      std::string contenido = paths::ReadAll(FicheroTraza);
      std::vector<std::string> lineas = text::SplitLines(contenido);
      // A last line without its line end was cut while it was written: it is left out.
      if (!contenido.empty() && contenido.back() != '\n' && !lineas.empty()) lineas.pop_back();
      LectorTraza lector;
      lector.Lee(lineas);
      lector.Deduce();
      return true;
    } catch (const Rechazo& r) {
      motivo = r.motivo;
    } catch (const VbError& e) {
      motivo = e.Description();
    }
  }
  corvane::forms::MsgBox("The trace file " + FicheroTraza + " does not fit the current definition (" + motivo +
                             "). It has not been used and is kept as it is." + kCrLf +
                             "To start the acquisition from the beginning, run it again and answer No to continuing.",
                         corvane::forms::vbCritical, "TEMPORAL ACQUISITION");
  TerminaAdquisicion();
  return false;
}

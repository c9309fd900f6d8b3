#include "acquisition/VeskRecuperacion.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "acqdef/DefinicionAdquisicion.h"
#include "acquisition/VeskConfiguracion.h"
#include "acquisition/VeskDuenoTraza.h"
#include "acquisition/VeskG_datos.h"
#include "acquisition/VeskTraza.h"
#include "acquisition/VeskVariablesCom.h"
#include "platform/error/vberror.h"
#include "platform/paths/files.h"
#include "platform/text/vbtext.h"
#include "base/VeskFunciones.h"

namespace text = corvane::text;
namespace paths = corvane::paths;

namespace {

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

// The shape of the measurement a record describes.
Forma FormaDeDueno(const Dueno& d) {
  Forma f;
  f.simple = d.modo == "CW" || d.modo == "LF";
  f.nf = static_cast<int>(d.frecuencias.size());
  f.nb = d.barridos;
  f.puntos = d.puntos;
  f.pol = d.polarizacion;
  f.frecuencias = d.frecuencias;
  return f;
}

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
        l = AnalizaLineaTraza(linea);
      } catch (const RechazoTraza& e) {
        Falla(e.motivo);
      }
      if (l.clase == LineaTraza::Clase::Blanca) continue;
      ++utiles;
      Linea(l, utiles == 1);
    }
    CierraBloque();
    if (utiles == 0) throw RechazoTraza{"the file is empty"};
    if (f_.simple && frecuencia_ == 0) throw RechazoTraza{"it names no frequency"};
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
          throw RechazoTraza{"step " + std::to_string(paso) + " has a cross-polar sweep without its co-polar one"};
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
    if (finMedida_ && !s.terminada) throw RechazoTraza{"FINMEDIDA closes a measurement that is not whole"};
    s.nota = f_.simple && nota_;
    s.frecuencia = frecuencia_;
    return s;
  }

 private:
  [[noreturn]] void Falla(const std::string& motivo) const {
    throw RechazoTraza{"line " + std::to_string(numero_) + ": " + motivo};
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
        throw RechazoTraza{"step " + std::to_string(s) + " is recorded while an earlier one is missing"};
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
  MedidaTerminada = s.terminada;
  ContrapolarPendiente = s.contrapolar;
  TrazaConFrecuencia = s.nota;
  if (!ModoMultifrecuencia()) FrecuenciaRecuperada = s.frecuencia;
  if (s.estrecha) {
    Polarizacion = corvane::acqdef::ClasePolarizacion::V;
    DosFunciones = true;
  } else {
    DosFunciones = false;
  }
}

// How far a trace's run got, from its lines alone (no record tells its shape).
std::string ResumenSinForma(const LecturaTraza& l) {
  if (l.nota) return "frequency " + std::to_string(l.frecuencia) + " next, nothing of it recorded";
  std::string resumen = l.terminada ? "every step recorded" : l.paso == 0 ? "no step recorded" : "recorded up to step " + std::to_string(l.paso);
  if (!l.letra.empty()) resumen += ", polarisation " + l.letra;
  if (l.frecuencia > 0) resumen += ", frequency " + std::to_string(l.frecuencia);
  return resumen;
}

}  // namespace

std::string ResumenTraza() {
  const LecturaTraza l = LeeTraza();
  if (l.contenido != ContenidoTraza::ConMedida && l.contenido != ContenidoTraza::SinMedida) return "";
  const LecturaDueno d = LeeDueno();
  if (d.estado == LecturaDueno::Estado::Bueno) {
    try {
      const Forma forma = FormaDeDueno(d.dueno);
      LectorTraza lector(forma, false);
      lector.Lee(LineasTraza(l.texto));
      return TextoSiguiente(lector.Deduce(), forma, ParesEnteros(d.dueno));
    } catch (const RechazoTraza&) {
      // A trace that does not fit its own record: told from its lines alone.
    }
  }
  return ResumenSinForma(l);
}

bool RecuperaAdquisicion(std::string* motivo, std::string* siguiente) {
  MedidaTerminada = false;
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
          if (dueno.estado == LecturaDueno::Estado::Bueno) escritos = ParesEnteros(dueno.dueno, ParYaEscrito);
        }
        *siguiente = TextoSiguiente(s, forma, escritos);
      }
      return true;
    } catch (const RechazoTraza& r) {
      porque = r.motivo;
    } catch (const corvane::VbError& e) {
      porque = e.Description();
    }
  }
  if (motivo) *motivo = porque;
  TerminaAdquisicion();
  return false;
}


// The HP 8510: a single-frequency run sweeps 51, 101, 201, 401 or 801 points (POIN) at the
// frequency the loop sets, one point per trigger pulse; a multifrequency run enters the
// definition's frequencies in its frequency list (in increasing frequency, in the fewest segments)
// and measures every point on its own command, sweeping on continually meanwhile.
#include <algorithm>
#include <numeric>

#include "acquisition/instrumentos/BusAnalizador.h"
#include "acquisition/instrumentos/FamiliaHP.h"
#include "acquisition/instrumentos/UnidadesAnalizador.h"
#include "config/ModelosAnalizador.h"
#include "platform/text/vbtext.h"

namespace corvane::acquisition {

namespace {

// Points the 8510 can measure in one sweep: its longest trace.
constexpr int kPuntosMaximos8510 = static_cast<int>(config::kPuntosTraza8510.back());

// The values of the trace the 8510 sends for a CW or LF sweep of `puntos` points: the first of its
// point counts (51, 101, 201, 401, 801) that holds them; 0 beyond 801, where the set-up chooses
// none. A CW or LF sweep holds exactly one of them (the definition's rules refuse any other
// count), so its trace is the sweep.
int PuntosTraza8510(int puntos) {
  for (const long n : config::kPuntosTraza8510)
    if (n >= puntos) return static_cast<int>(n);
  return 0;
}

// The point count: the first of its counts that holds the sweep; none beyond 801.
std::vector<std::string> Puntos8510(const MedidaAnalizador& m) {
  const int n = PuntosTraza8510(m.puntos);
  if (n == 0) return {};
  return {"POIN" + std::to_string(n) + ";"};
}

// The definition's frequencies, by their index 1..n, in increasing frequency: the order the 8510
// sweeps its frequency list in, whatever order its segments were entered in.
std::vector<int> OrdenLista8510(const MedidaAnalizador& m) {
  std::vector<int> orden(static_cast<std::size_t>(std::max(m.numeroFrecuencias, 0)));
  std::iota(orden.begin(), orden.end(), 1);
  std::stable_sort(orden.begin(), orden.end(), [&m](int a, int b) { return Frecuencia(m, a).mhz < Frecuencia(m, b).mhz; });
  return orden;
}

// The frequency list of a multifrequency run, and its list mode: the list the analyzer held is
// cleared (one the operator keyed in, or an earlier run's), then the frequencies are entered in
// increasing frequency, so that the list the 8510 sweeps is the one entered, sorted or not, in as
// few segments as its list holds them in (config::SegmentosLista8510): a single frequency is a
// segment of one point at its text, a run of equally spaced ones a segment of its centre, span and
// points (in MHz, the whole numbers or halves its frequencies give).
std::vector<std::string> Lista8510(const MedidaAnalizador& m) {
  const std::vector<int> orden = OrdenLista8510(m);
  std::vector<std::int32_t> mhz;
  for (const int i : orden) mhz.push_back(Frecuencia(m, i).mhz);
  std::vector<std::string> c = {"CLEL;", "EDITLIST;"};
  for (const config::SegmentoLista8510& s : config::SegmentosLista8510(mhz)) {
    if (s.puntos == 1) {
      Anade(c, {"SADD;", "CENT " + Ghz(m, orden[s.desde]) + "GHz;", "SPAN 0;", "POIN 1;", "SDON;"});
      continue;
    }
    const std::int64_t a = mhz[s.desde], b = mhz[s.desde + s.puntos - 1];
    const std::string centro = std::to_string((a + b) / 2) + ((a + b) % 2 != 0 ? ".5" : "");
    Anade(c, {"SADD;", "CENT " + centro + "MHz;", "SPAN " + std::to_string(b - a) + "MHz;",
              "POIN " + std::to_string(s.puntos) + ";", "SDON;"});
  }
  Anade(c, {"EDITDONE;", "LISFREQ;"});
  return c;
}

class Analizador8510 final : public UnidadAnalizador {
 public:
  std::string ConsultaIdentificacion() const override { return "OUTPIDEN;"; }
  bool SeIdentifica(const std::string& identidad) const override { return identidad.starts_with("HP8510"); }

  std::optional<std::string> PuntosNoAdmitidos(int puntos) const override {
    if (puntos <= kPuntosMaximos8510) return std::nullopt;
    using text::kCrLf;
    return "The 8510 analyzer can not measure more than 801 points per sweep." + kCrLf +
           "Please reduce the measurement points and" + kCrLf + " restart the acquisition";
  }

  // The preset ("FREQ;SINP", then "STEP;SPAN800Hz;") leaves it out of list mode, whatever list it
  // holds: a CW or LF sweep is its POIN points at the centre frequency the loop sets.
  std::vector<std::string> Preset(const MedidaAnalizador& m) const override {
    return {"PRES;", "HOLD;", "DEBUON;", "ADDRSOUR" + m.fuente.texto + ";", "FREQ;SINP",
            "CENT" + ValorGhz(m, 1) + "GHz;WAIT;", "CLES;SRQM 4,0;",
            "POWE" + m.potencia.texto + ";", "CHAN1;" + m.parametroS + ";" + "LINM", "LOGM;SCAL10;REFP10;",
            "AVERON" + m.anchoBanda.texto + ";", "STEP;SPAN800Hz;"};
  }

  bool PreparaUnaFrecuencia(const MedidaAnalizador& m, int, bool& calSetActivo, std::vector<std::string>& c,
                            std::optional<AjusteGrafica>& g) const override {
    c = FuenteMultipleHP(m, m.armonico == config::Armonico::Multiplicador);
    Anade(c, Puntos8510(m));
    Anade(c, {"TRIG;", "MARKOFF", "ENTO"});
    // The reference is decided before this call's cal set: the first frequency of a run with a
    // cal set plots at 0, the later ones at 50.
    if (calSetActivo) c.push_back("REFP5;");
    g = AjusteGrafica{calSetActivo ? "50" : "0", "10", "180"};
    if (m.calSet) {
      Anade(c, {"CORRON;", "CALS" + CalSet(m) + ";"});
      calSetActivo = true;
    }
    return true;
  }

  bool PreparaMultifrecuencia(const MedidaAnalizador& m, double& tiempo, std::optional<AjusteGrafica>& g, Fallo& fallo) const override {
    tiempo = 0;
    std::vector<std::string> c = FuenteMultipleHP(m, m.armonico == config::Armonico::Multiplicador);
    Anade(c, Puntos8510(m));
    Anade(c, Lista8510(m));
    Anade(c, {"TRIG;", "MARKOFF", "ENTO"});
    return EnviaMultifrecuencia(c, g, fallo);
  }

  ComandosFrecuencia Frecuencia(const std::string& ghz, bool) const override { return {{"CENT" + ghz + "GHz;WAIT;"}, false}; }

  // A CW or LF sweep is one single sweep that trigger pulses step point by point; a multifrequency
  // run sweeps on continually, and each point is measured on its own command.
  std::vector<std::string> Arma(bool multifrecuencia) const override {
    if (multifrecuencia) return {"CONT"};
    return ArmaBarridoSimpleHP();
  }
  EsperaAnalizador MidePunto(const MedidaAnalizador& m, int punto, const Espera& espera, Fallo& fallo) const override {
    return MidePuntoHP(m, punto, espera, fallo);
  }
  EsperaAnalizador BarridoCompleto(const MedidaAnalizador& m, const Espera& espera, Fallo& fallo) const override {
    if (m.multifrecuencia) return EsperaAnalizador::Completa;
    return BarridoSimpleCompletoHP(m, espera, fallo);
  }

  // A CW or LF sweep sends its whole trace, the point count the set-up chose; a multifrequency
  // point its list, one value a frequency (a list of one frequency is swept as two points, both at
  // it, of which the first is kept). The list was measured in increasing frequency: each value goes
  // to its frequency's place.
  Lectura LeeTraza(const MedidaAnalizador& m, std::int16_t tipo, std::vector<std::string>& tabla,
                   Fallo& fallo) const override {
    const bool multi = m.multifrecuencia;
    long esperadas = multi ? config::ValoresLista8510(m.numeroFrecuencias) : m.puntos;
    if (const int n = PuntosTraza8510(m.puntos); !multi && n > 0) esperadas = n;
    const Lectura l = LeeTrazaHP(m, tipo, esperadas, tabla, fallo);
    if (!multi || l != Lectura::Bien || tabla.size() != static_cast<std::size_t>(esperadas) + 1) return l;
    const std::vector<int> orden = OrdenLista8510(m);
    std::vector<std::string> porFrecuencia(orden.size() + 1);
    for (std::size_t j = 0; j < orden.size(); ++j) porFrecuencia[static_cast<std::size_t>(orden[j])] = tabla[j + 1];
    tabla.swap(porFrecuencia);
    return l;
  }
  Lectura LeeBarridos(const MedidaAnalizador&, const Espera&, std::vector<std::string>&, Fallo&) const override {
    return Lectura::Nada;
  }
};

}  // namespace

const UnidadAnalizador& Unidad8510() {
  static const Analizador8510 unidad;
  return unidad;
}

}  // namespace corvane::acquisition

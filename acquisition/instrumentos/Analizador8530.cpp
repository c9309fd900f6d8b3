// The HP 8530: every sweep is one single sweep in its angle domain that trigger pulses step point by
// point; a multifrequency run enters the definition's frequencies in its frequency list, one
// segment each, and measures every point on its own command.
#include "acquisition/instrumentos/BusAnalizador.h"
#include "acquisition/instrumentos/FamiliaHP.h"
#include "acquisition/instrumentos/UnidadesAnalizador.h"
#include "platform/text/vbtext.h"

namespace corvane::acquisition {

namespace {

// The angle range of a CW or LF sweep: the definition's start and end as it holds them, a start or
// end the run moves by a turn as computed. The 8530 counts its points over this range by the
// increment ("INCA"), one a trigger pulse, whatever the axis: a sweep along a linear axis (a plane's
// EJEX or EJEY, a cylinder's EJEY) has its centimetres for range too, and one that reaches beyond
// the 360 the analyzer shows is moved inside it by its span, which keeps its points. Without a range
// of its own a sweep would have the preset's, one point.
std::vector<std::string> Rango8530(const MedidaAnalizador& m) {
  const double a = m.inicioBarrido.valor, b = m.finBarrido.valor;
  const bool lineal = acqdef::EjeLineal(m.ejeBarrido) && m.tipo == acqdef::ClaseMedida::CPPA;
  const bool cilindroY = m.ejeBarrido == acqdef::ClaseEje::EJEY && m.tipo == acqdef::ClaseMedida::CPCA;
  if (!lineal && !cilindroY) {
    if (b >= a) return {"STAR" + m.inicioBarrido.texto, "STOP" + m.finBarrido.texto};
    return {"STAR" + text::FormatNumber(a - 360, text::NumberForm::Exact), "STOP" + m.finBarrido.texto};
  }
  if (a < -360) return {"STAR-360", "STOP" + text::FormatNumber(b - 360 - a, text::NumberForm::Exact)};
  if (b > 360) return {"STOP360", "STAR" + text::FormatNumber(a - b + 360, text::NumberForm::Exact)};
  return {"STAR" + m.inicioBarrido.texto, "STOP" + m.finBarrido.texto};
}

class Analizador8530 final : public UnidadAnalizador {
 public:
  std::string ConsultaIdentificacion() const override { return "OUTPIDEN;"; }
  bool SeIdentifica(const std::string& identidad) const override { return identidad.starts_with("HP8530"); }

  std::optional<std::string> PuntosNoAdmitidos(int) const override { return std::nullopt; }

  std::vector<std::string> Preset(const MedidaAnalizador& m) const override {
    return {"PRES;WAIT;", "HOLD;", "DEBUON;", "ADDRSOUR" + m.fuente.texto + ";", "CLES;SRQM 4,0;",
            "POWE" + m.potencia.texto + ";", "CHAN1;" + m.parametroS + ";" + "LINM", "LOGM;SCAL10;REFP10;",
            "AVERON" + m.anchoBanda.texto + ";"};
  }

  // `frecuencia` is the frequency about to be measured, which the 8530 names when it switches its
  // cal set on.
  bool PreparaUnaFrecuencia(const MedidaAnalizador& m, int frecuencia, bool& calSetActivo, std::vector<std::string>& c,
                            std::optional<AjusteGrafica>& g) const override {
    c = FuenteMultipleHP(m, m.armonico == config::Armonico::Multiplicador || m.armonico == config::Armonico::Mezcla);
    c.push_back("ANGL");
    Anade(c, Rango8530(m));
    Anade(c, {"INCA" + m.incrementoBarrido.texto, "PAR1TOFF;PAR2TOFF;PAR3TOFF;PAR4TOFF;", "TRGSEXT;STITON;",
              "IFCORRMAN", "MARKOFF", "ENTO"});
    if (m.calSet) {
      Anade(c, {"FREM" + Ghz(m, frecuencia) + "GHz;", "CORRON;", "CALS" + CalSet(m) + ";"});
      calSetActivo = true;
    }
    if (calSetActivo) c.push_back("REFP5;");
    g = AjusteGrafica{calSetActivo ? "50" : "0", "10", "180"};
    return true;
  }

  bool PreparaMultifrecuencia(const MedidaAnalizador& m, double& tiempo, std::optional<AjusteGrafica>& g, Fallo& fallo) const override {
    tiempo = 0;
    std::vector<std::string> c = FuenteMultipleHP(m, m.armonico == config::Armonico::Multiplicador);
    Anade(c, {"CLEL;", "EDITLIST;"});
    for (int i = 1; i <= m.numeroFrecuencias; ++i) Anade(c, {"SADD;", "CENT " + Ghz(m, i) + "GHz;", "SPAN 0;", "POIN 1;", "SDON;"});
    Anade(c, {"EDITDONE;", "LISFREQ;", "PAR1TOFF;PAR2TOFF;PAR3TOFF;PAR4TOFF;", "TRGSEXT;STITOFF;", "IFCORRMAN",
              "MARKOFF", "ENTO"});
    return EnviaMultifrecuencia(c, g, fallo);
  }

  ComandosFrecuencia Frecuencia(const std::string& ghz, bool) const override { return {{"FREM" + ghz + "GHz;WAIT;"}, false}; }

  std::vector<std::string> Arma(bool) const override { return ArmaBarridoSimpleHP(); }
  EsperaAnalizador MidePunto(const MedidaAnalizador& m, int punto, const Espera& espera, Fallo& fallo) const override {
    return MidePuntoHP(m, punto, espera, fallo);
  }
  EsperaAnalizador BarridoCompleto(const MedidaAnalizador& m, const Espera& espera, Fallo& fallo) const override {
    return BarridoSimpleCompletoHP(m, espera, fallo);
  }

  Lectura LeeTraza(const MedidaAnalizador& m, std::int16_t tipo, std::vector<std::string>& tabla,
                   Fallo& fallo) const override {
    return LeeTrazaHP(m, tipo, m.multifrecuencia ? m.numeroFrecuencias : m.puntos, tabla, fallo);
  }
  Lectura LeeBarridos(const MedidaAnalizador&, const Espera&, std::vector<std::string>&, Fallo&) const override {
    return Lectura::Nada;
  }
};

}  // namespace

const UnidadAnalizador& Unidad8530() {
  static const Analizador8530 unidad;
  return unidad;
}

}  // namespace corvane::acquisition

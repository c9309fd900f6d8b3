// The HP 8530: every sweep is one single sweep in its angle domain that trigger pulses step point by
// point; a multifrequency run enters the definition's frequencies in its frequency list, one
// segment each, and measures every point on its own command.
#include "acquisition/VeskVariablesCom.h"
#include "acquisition/instrumentos/BusAnalizador.h"
#include "acquisition/instrumentos/FamiliaHP.h"
#include "acquisition/instrumentos/UnidadesAnalizador.h"
#include "platform/text/vbtext.h"

namespace corvane::acquisition {

namespace {

// The angle range of a CW or LF sweep: the definition's start and end as it holds them, a start or
// end the run moves by a turn as computed.
std::vector<std::string> Rango8530() {
  const double a = BarridoAdq.inicio.valor, b = BarridoAdq.fin.valor;
  const bool lineal = acqdef::EjeLineal(BarridoAdq.eje) && TipoMedidaAdq == acqdef::ClaseMedida::CPPA;
  const bool cilindroY = BarridoAdq.eje == acqdef::ClaseEje::EJEY && TipoMedidaAdq == acqdef::ClaseMedida::CPCA;
  if (!lineal && !cilindroY) {
    if (b >= a) return {"STAR" + BarridoAdq.inicio.texto, "STOP" + BarridoAdq.fin.texto};
    return {"STAR" + text::FormatNumber(a - 360, text::NumberForm::Exact), "STOP" + BarridoAdq.fin.texto};
  }
  if (a < -360) return {"STAR-360", "STOP" + text::FormatNumber(b - 360 - a, text::NumberForm::Exact)};
  if (b > 360) return {"STOP360", "STAR" + text::FormatNumber(a - b + 360, text::NumberForm::Exact)};
  return {};
}

class Analizador8530 final : public UnidadAnalizador {
 public:
  std::string ConsultaIdentificacion() const override { return "OUTPIDEN;"; }
  bool SeIdentifica(const std::string& identidad) const override { return identidad.starts_with("HP8530"); }

  std::optional<std::string> PuntosNoAdmitidos(int) const override { return std::nullopt; }

  std::vector<std::string> Preset() const override {
    return {"PRES;WAIT;", "HOLD;", "DEBUON;", "ADDRSOUR" + DireccionFuente.texto + ";", "CLES;SRQM 4,0;",
            "POWE" + Potencia() + ";", "CHAN1;" + ParametroS + ";" + "LINM", "LOGM;SCAL10;REFP10;",
            "AVERON" + AnchoBanda() + ";"};
  }

  // `frecuencia` is the frequency about to be measured, which the 8530 names when it switches its
  // cal set on.
  bool PreparaUnaFrecuencia(int frecuencia, std::vector<std::string>& c) const override {
    c = FuenteMultipleHP(LimitesAdq.armonico == config::Armonico::Multiplicador || LimitesAdq.armonico == config::Armonico::Mezcla);
    c.push_back("ANGL");
    Anade(c, Rango8530());
    Anade(c, {"INCA" + BarridoAdq.incremento.texto, "PAR1TOFF;PAR2TOFF;PAR3TOFF;PAR4TOFF;", "TRGSEXT;STITON;",
              "IFCORRMAN", "MARKOFF", "ENTO"});
    if (CalSetAdq) {
      Anade(c, {"FREM" + Ghz(frecuencia) + "GHz;", "CORRON;", "CALS" + CalSet() + ";"});
      CalSetActivo = true;
    }
    if (CalSetActivo) c.push_back("REFP5;");
    ReferenciaGrafica = CalSetActivo ? "50" : "0";
    EscalaGrafica = "10";
    RespuestaSpan = "180";
    return true;
  }

  bool PreparaMultifrecuencia(double& tiempo) const override {
    tiempo = 0;
    std::vector<std::string> c = FuenteMultipleHP(LimitesAdq.armonico == config::Armonico::Multiplicador);
    Anade(c, {"CLEL;", "EDITLIST;"});
    for (int i = 1; i <= NumeroFrecuenciasAdq(); ++i) Anade(c, {"SADD;", "CENT " + Ghz(i) + "GHz;", "SPAN 0;", "POIN 1;", "SDON;"});
    Anade(c, {"EDITDONE;", "LISFREQ;", "PAR1TOFF;PAR2TOFF;PAR3TOFF;PAR4TOFF;", "TRGSEXT;STITOFF;", "IFCORRMAN",
              "MARKOFF", "ENTO"});
    return EnviaMultifrecuencia(c);
  }

  ComandosFrecuencia Frecuencia(const std::string& ghz, bool) const override { return {{"FREM" + ghz + "GHz;WAIT;"}, false}; }

  std::vector<std::string> Arma(bool) const override { return ArmaBarridoSimpleHP(); }
  EsperaAnalizador MidePunto(int punto) const override { return MidePuntoHP(punto); }
  EsperaAnalizador BarridoCompleto() const override { return BarridoSimpleCompletoHP(); }

  void LeeTraza(std::int16_t tipo, std::vector<std::string>& tabla) const override {
    LeeTrazaHP(tipo, ModoMultifrecuencia() ? NumeroFrecuenciasAdq() : PuntosBarrido, tabla);
  }
  void LeeBarridos(std::vector<std::string>&) const override {}
};

}  // namespace

const UnidadAnalizador& Unidad8530() {
  static const Analizador8530 unidad;
  return unidad;
}

}  // namespace corvane::acquisition

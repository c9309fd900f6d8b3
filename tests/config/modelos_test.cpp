// The analyzer models' ranges the program declares (config::RangoDe) are what the instruments take:
// each edge, sent to the simulated model as the run sends it (the 8510's and 8530's POWE, CENT,
// FREM and POIN, the ZVA's and PNA's SOUR:POW, frequency and sweep points), is obeyed, and one
// step beyond it is refused. The simulated models refuse by their own tables, written from the
// instruments' figures, so the declaration is held against the instruments, not against itself.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/ModelosAnalizador.h"
#include "config/ModelosPosicionador.h"
#include "platform/clock/clock.h"
#include "platform/gpib/gpib.h"
#include "platform/text/vbtext.h"
#include "sim/analyzer.h"
#include "sim/range.h"

namespace {

struct Modelo {
  corvane::config::Analizador analizador;
  corvane::sim::Range::AnalyzerModel simulado;
  // The command the run sends for a power (dBm), a frequency as a definition writes it (GHz, three
  // decimals) and a count of sweep points.
  std::function<std::string(const std::string&)> potencia, frecuencia, puntos;
};

class RangosDeModelo : public ::testing::Test {
 protected:
  RangosDeModelo() {
    corvane::UseClock(&clock_);
    range_.Install();
  }
  ~RangosDeModelo() override { corvane::UseClock(nullptr); }

  // Whether the model obeys the command: sent once, then its refusals taken.
  bool Obedece(const std::string& orden) {
    ibwrt(ud_, orden);
    return range_.TakeRefusals().empty();
  }
  void Pon(corvane::sim::Range::AnalyzerModel m) {
    range_.AddAnalyzer(m, 16);
    ud_ = ibdev(0, 16, 0, 13, 1, 0);
  }

  corvane::VirtualClock clock_;
  corvane::sim::Range range_;
  int ud_ = -1;
};

std::string Decimal(double v) { return corvane::text::FormatDecimal(v); }
std::string Ghz(double v) { return corvane::text::Format(v, "0.000"); }

TEST_F(RangosDeModelo, EveryEdgeIsTakenAndTheStepBeyondRefused) {
  using Model = corvane::sim::Range::AnalyzerModel;
  using corvane::config::Analizador;
  const Modelo modelos[] = {
      {Analizador::HP8510, Model::Hp8510, [](const std::string& p) { return "POWE" + p + ";"; },
       [](const std::string& f) { return "CENT" + f + "GHz;WAIT;"; }, [](const std::string& n) { return "POIN" + n + ";"; }},
      {Analizador::HP8530, Model::Hp8530, [](const std::string& p) { return "POWE" + p + ";"; },
       [](const std::string& f) { return "FREM" + f + "GHz;WAIT;"; }, [](const std::string& n) { return "POIN " + n + ";"; }},
      {Analizador::ZVA, Model::Zva, [](const std::string& p) { return "SOUR:POW " + p; },
       [](const std::string& f) { return "freq:cent " + f + "GHz"; }, [](const std::string& n) { return "swe:poin " + n; }},
      {Analizador::PNA, Model::Pna, [](const std::string& p) { return "SOUR:POW " + p; },
       [](const std::string& f) { return "SENS:FREQ:CENT " + f + "GHz"; },
       [](const std::string& n) { return "SENS:SWE:POIN " + n; }},
  };
  for (const Modelo& m : modelos) {
    SCOPED_TRACE(corvane::config::NombreAnalizador(m.analizador));
    Pon(m.simulado);
    const std::optional<corvane::config::RangoAnalizador> r = corvane::config::RangoDe(m.analizador);
    ASSERT_TRUE(r);
    const struct {
      std::string dentro, fuera;
    } bordes[] = {
        {m.potencia(Decimal(r->potenciaMaxima)), m.potencia(Decimal(r->potenciaMaxima + 0.01))},
        {m.potencia(Decimal(r->potenciaMinima)), m.potencia(Decimal(r->potenciaMinima - 0.01))},
        {m.frecuencia(Ghz(r->frecuenciaMaxima)), m.frecuencia(Ghz(r->frecuenciaMaxima + 0.001))},
        {m.frecuencia(Ghz(r->frecuenciaMinima)), m.frecuencia(Ghz(r->frecuenciaMinima - 0.001))},
        {m.puntos(std::to_string(r->puntosMaximos)), m.puntos(std::to_string(r->puntosMaximos + 1))},
    };
    for (const auto& b : bordes) {
      EXPECT_TRUE(Obedece(b.dentro)) << b.dentro;
      EXPECT_FALSE(Obedece(b.fuera)) << b.fuera;
    }
  }
  EXPECT_FALSE(corvane::config::RangoDe(Analizador::Ninguno));
}

}  // namespace

// The ORBIT and JAR controllers' fields the program declares (config::CampoDe, config::ValoresDe)
// are what the controllers take: each command with the least and the most its field holds, as the
// run writes them (config::ArgumentoOrden), is obeyed by both simulated controllers; the field one
// unit beyond either edge, written by hand, is refused by them, and the program writes no field for
// the value it stands for. The fields beyond are written from the controllers' five characters and
// their least increment and speed, not from the declaration.
TEST_F(RangosDeModelo, EveryControllerFieldEdgeIsTakenAndTheUnitBeyondRefused) {
  using corvane::config::OrdenControlador;
  struct Campo {
    OrdenControlador orden;
    const char* minimo;  // the fields of the edges
    const char* maximo;
    std::vector<const char*> fuera;  // fields one unit beyond them
  };
  const Campo campos[] = {
      {OrdenControlador::Posicion, "-9999", "99999", {"-10000", "100000"}},
      {OrdenControlador::InicioBarrido, "-9999", "99999", {"-10000", "100000"}},
      {OrdenControlador::FinBarrido, "-9999", "99999", {"-10000", "100000"}},
      {OrdenControlador::Incremento, "00001", "99999", {"00000", "100000"}},
      {OrdenControlador::Velocidad, "00001", "01000", {"00000", "000.9", "01001"}},
      {OrdenControlador::Tolerancia, "00000", "99999", {"100000"}},
      {OrdenControlador::LimiteIda, "-9999", "99999", {"-10000", "100000"}},
      {OrdenControlador::LimiteRetorno, "-9999", "99999", {"-10000", "100000"}},
  };
  for (corvane::sim::Range::ControllerModel modelo :
       {corvane::sim::Range::ControllerModel::Orbit, corvane::sim::Range::ControllerModel::Jar}) {
    range_.AddController(modelo, 4);
    ud_ = ibdev(0, 4, 0, 13, 1, 0);
    for (const Campo& c : campos) {
      const corvane::config::CampoControlador& campo = corvane::config::CampoDe(c.orden);
      SCOPED_TRACE(campo.orden);
      const corvane::config::ValoresOrden v = corvane::config::ValoresDe(c.orden);
      EXPECT_EQ(corvane::config::ArgumentoOrden(c.orden, v.minimo), c.minimo);
      EXPECT_EQ(corvane::config::ArgumentoOrden(c.orden, v.maximo), c.maximo);
      EXPECT_FALSE(corvane::config::ArgumentoOrden(c.orden, v.maximo + 1.0 / campo.factor));
      EXPECT_FALSE(corvane::config::ArgumentoOrden(c.orden, v.minimo - 1.0 / campo.factor));
      EXPECT_TRUE(Obedece(std::string(campo.orden) + c.minimo + "<"));
      EXPECT_TRUE(Obedece(std::string(campo.orden) + c.maximo + "<"));
      for (const char* f : c.fuera) EXPECT_FALSE(Obedece(std::string(campo.orden) + f + "<")) << f;
    }
  }
}

// The 8510's list in segments, written by hand: a run of three or more equally spaced frequencies
// is one segment (of up to 792 points), a pair or a frequency given twice is no run, and a list
// takes the fewest segments, the longest first on a tie.
TEST(ListaHp8510, TheFewestSegmentsOfEquallySpacedRunsAndSingleFrequencies) {
  using Segmentos = std::vector<corvane::config::SegmentoLista8510>;
  auto corrida = [](std::int32_t desde, std::int32_t paso, int n) {
    std::vector<std::int32_t> v;
    for (int k = 0; k < n; ++k) v.push_back(desde + k * paso);
    return v;
  };
  auto mas = [](std::vector<std::int32_t> a, const std::vector<std::int32_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const struct {
    const char* que;
    std::vector<std::int32_t> mhz;
    Segmentos segmentos;
  } casos[] = {
      {"no frequency", {}, {}},
      {"one frequency", {10000}, {{0, 1}}},
      {"a pair", {10000, 11000}, {{0, 1}, {1, 1}}},
      {"three equally spaced", {10000, 11000, 12000}, {{0, 3}}},
      {"three unequally spaced", {10000, 11000, 12500}, {{0, 1}, {1, 1}, {2, 1}}},
      {"a frequency given twice", {10000, 10000, 10000, 11000}, {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
      {"runs and single frequencies", {1000, 1010, 1020, 1030, 1500, 2000, 2100, 2200, 2201},
       {{0, 4}, {4, 1}, {5, 3}, {8, 1}}},
      // 1 2 3 4 6 8: the 4 starts the second run rather than ending the first.
      {"two runs sharing a frequency", {1001, 1002, 1003, 1004, 1006, 1008}, {{0, 3}, {3, 3}}},
      // 2000 to 2004 and 2006 to 2010, or 2000 to 2003 and 2004 to 2010: two each, the longer first.
      {"a tie", {2000, 2001, 2002, 2003, 2004, 2006, 2008, 2010}, {{0, 5}, {5, 3}}},
      {"one step of a run missing", {1000, 1001, 1002, 1004, 1005, 1006}, {{0, 3}, {3, 3}}},
      {"792 equally spaced", corrida(1000, 1, 792), {{0, 792}}},
      {"793 equally spaced", corrida(1000, 1, 793), {{0, 792}, {792, 1}}},
      // 792 and two single frequencies, or 791 and 3.
      {"794 equally spaced", corrida(1000, 1, 794), {{0, 791}, {791, 3}}},
      {"a run between single frequencies", mas(mas({500}, corrida(1000, 5, 100)), {2000}),
       {{0, 1}, {1, 100}, {101, 1}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    EXPECT_EQ(corvane::config::SegmentosLista8510(c.mhz), c.segmentos);
  }
}

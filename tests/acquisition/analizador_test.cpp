// The analyzer of a run on the simulated range: the preset and the run set-up of each model as the
// exact command texts the analyzer receives, the traces read back in their byte layouts and
// decoded to the simulated antenna's field, and the bad data and failed exchanges that end a sweep
// or the run.
#include <cmath>
#include <functional>

#include "acquisition/VeskAnalizador.h"
#include "acquisition/VeskEquipos.h"
#include "platform/text/vbtext.h"
#include "tests/acquisition/espera_que_oye_stop.h"
#include "tests/acquisition/instrumentos.h"
#include "tests/support/estado_run.h"

namespace {

class Analizador : public corvane::test::Instrumentos {
 protected:
  Analizador() {
    PotenciaAdq = corvane::text::NumeroFormateado(-10);
    AnchoBandaFI = corvane::text::NumeroFormateado(64);
    ParametroS = "S21";
    PuntosBarrido = 181;
    NumeroFrecuencias = 2;
    FrecuenciasMedida = corvane::test::FrecuenciasRun({"12", "9.5"});
    ModoFrecuencia = corvane::acqdef::ClaseModo::CW;
    LimitesAdq.armonico = corvane::config::Armonico::Fundamental;
    LimitesAdq.factorMultip = corvane::text::NumeroFormateado(1);
    corvane::test::BarridoEnCurso().eje = corvane::acqdef::ClaseEje::AZIM;
    corvane::test::BarridoEnCurso().inicio = corvane::text::NumeroFormateado(-90);
    corvane::test::BarridoEnCurso().fin = corvane::text::NumeroFormateado(90);
    corvane::test::BarridoEnCurso().incremento = corvane::text::NumeroFormateado(1);
    corvane::test::BarridoEnCurso().velBarrido = corvane::text::NumeroFormateado(20);
    TipoMedidaAdq = corvane::acqdef::ClaseMedida::CLB;
  }

  corvane::sim::Analyzer& Pon(corvane::sim::Range::AnalyzerModel m, const std::string& modelo) {
    ModeloAnalizador = corvane::config::Miembro<corvane::config::Analizador>(modelo, corvane::config::kNombresAnalizador);
    return range_.AddAnalyzer(m, corvane::test::kAnalizador);
  }
  // Preset, then the set-up; what the analyzer received from the set-up on.
  std::vector<std::string> Prepara(corvane::sim::Analyzer& a, int frecuencia = 1) {
    InicializaAnalizador();
    EXPECT_FALSE(AdquisicionAbortada);
    std::size_t desde = a.received.size();
    PreparaAnalizadorMedida(frecuencia);
    return {a.received.begin() + static_cast<long>(desde), a.received.end()};
  }
};

struct Modelo {
  corvane::sim::Range::AnalyzerModel model;
  const char* nombre;
};
const Modelo kModelos[] = {{corvane::sim::Range::AnalyzerModel::Hp8510, "8510"}, {corvane::sim::Range::AnalyzerModel::Hp8530, "8530"}, {corvane::sim::Range::AnalyzerModel::Zva, "ZVA"}, {corvane::sim::Range::AnalyzerModel::Pna, "PNA"}};

}  // namespace

TEST_F(Analizador, PresetOfEachModel) {
  using Model = corvane::sim::Range::AnalyzerModel;
  const std::vector<std::vector<std::string>> esperados = {
      {"PRES;", "HOLD;", "DEBUON;", "ADDRSOUR19;", "FREQ;SINP", "CENT12GHz;WAIT;", "CLES;SRQM 4,0;", "POWE-10;",
       "CHAN1;S21;LINM", "LOGM;SCAL10;REFP10;", "AVERON64;", "STEP;SPAN800Hz;"},
      {"PRES;WAIT;", "HOLD;", "DEBUON;", "ADDRSOUR19;", "CLES;SRQM 4,0;", "POWE-10;", "CHAN1;S21;LINM",
       "LOGM;SCAL10;REFP10;", "AVERON64;"},
      {"*rst", "DISP:WIND:TRAC:Y:BOTT -130; TOP -30", "SOUR:POW -10", "trig:sour ext", "BAND 64", "swe:poin 181"},
      {"INIT1:CONT OFF", "SYST1:FPR", "DISPlay:WINDow1:STATE ON", "CALC1:PAR:DEF 'S_11',S11",
       "DISPlay:WINDow1:TRACe1:FEED 'S_11'", "TRIG:SEQ:SCOP CURR", "TRIG:SEQ:SOUR MAN", "TRIG:DEL .0003",
       "SENS1:BWID 64HZ"}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(kModelos[i].nombre);
    auto& a = Pon(kModelos[i].model, kModelos[i].nombre);
    InicializaAnalizador();
    EXPECT_COMANDOS(a.received, corvane::test::TrasIdentificacion(kModelos[i].model, esperados[static_cast<std::size_t>(i)]));
    EXPECT_TRUE(a.Unknown().empty()) << a.Unknown().front();
    EXPECT_EQ(a.core.presets, 1);
    EXPECT_EQ(conect_, "Conexión establecida");
    EXPECT_TRUE(cajas_.empty());
    EXPECT_FALSE(AdquisicionAbortada);
  }
  // The instrument took what it was told.
  auto& zva = Pon(Model::Zva, "ZVA");
  InicializaAnalizador();
  EXPECT_EQ(zva.core.points, 181);
  EXPECT_EQ(zva.core.powerDbm, -10);
  EXPECT_TRUE(zva.core.externalTrigger);
}

TEST_F(Analizador, PnaHarmonicMixerPathsOnlyForModeThreeAndFactorOne) {
  using Comandos = std::vector<std::string>;
  using Model = corvane::sim::Range::AnalyzerModel;
  auto& a = Pon(Model::Pna, "PNA");
  LimitesAdq.armonico = corvane::config::Armonico::Mezcla;
  InicializaAnalizador();
  ASSERT_EQ(a.received.size(), 1u + 14u);  // the identification, then the preset
  EXPECT_COMANDOS(Comandos(a.received.begin() + 10, a.received.end()),
                  (Comandos{"SENS:OFFS ON", "SENS:IF:SOUR:PATH 'A', Ext", "SENS:IF:SOUR:PATH 'R1', Ext",
                            "SENS:IF:SOUR:PATH 'B', Ext", "SENS:IF:SOUR:PATH 'R2', Ext"}));
  auto& b = Pon(Model::Pna, "PNA");
  LimitesAdq.factorMultip = corvane::text::NumeroFormateado(2);
  InicializaAnalizador();
  EXPECT_EQ(b.received.size(), 1u + 9u);
}

TEST_F(Analizador, UnknownModelGetsNothingAfterTheConnection) {
  using Model = corvane::sim::Range::AnalyzerModel;
  auto& a = Pon(Model::Zva, "HP8720");
  InicializaAnalizador();
  EXPECT_TRUE(a.received.empty());
  EXPECT_EQ(conect_, "Conexión establecida");
  PreparaAnalizadorMedida();
  EXPECT_TRUE(a.received.empty());
}

TEST_F(Analizador, SingleFrequencySetUpOfEachModel) {
  const std::vector<std::vector<std::string>> esperados = {
      {"EDITMULS;", "DEFA;MULSOFF;", "POIN201;", "TRIG;", "MARKOFF", "ENTO"},
      {"EDITMULS;", "DEFA;MULSOFF;", "ANGL", "STAR-90", "STOP90", "INCA1", "PAR1TOFF;PAR2TOFF;PAR3TOFF;PAR4TOFF;",
       "TRGSEXT;STITON;", "IFCORRMAN", "MARKOFF", "ENTO"},
      {"*rst", "DISP:WIND:TRAC:Y:BOTT -130; TOP -30", "SOUR:POW -10", "trig:sour ext", "trig:slope pos",
       "TRIG:LINK 'POINT'", "freq:cent 12GHz", "freq:span 1Hz", "BAND 64", "swe:poin 181"},
      {"TRIG:SEQ:SOUR EXT", "CONT:SIGN BNC1,TIENEGATIVE", "SENS:SWE:TRIG:POIN ON", "TRIG:READ:POL HIGH",
       "SENS:IF:SOUR:PATH 'A', Ext", "SENS:IF:SOUR:PATH 'B', Ext", "SENS:IF:SOUR:PATH 'R1', Ext",
       "SENS:IF:SOUR:PATH 'R2', Ext", "SOUR:POW -10", "SENS:SWE:POIN 181", "SENS1:FREQ:SPAN 0", "SENS:SWE:GRO:COUN 1",
       "SENS:SWE:POIN 181", "DISP:WIND:TRAC:Y:PDIV 10", "TRIG:SEQ:SOUR EXT"}};
  const char* referencias[] = {"0", "0", "-30", "0"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(kModelos[i].nombre);
    auto& a = Pon(kModelos[i].model, kModelos[i].nombre);
    ReferenciaGrafica = EscalaGrafica = RespuestaSpan = "";
    EXPECT_COMANDOS(Prepara(a), esperados[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(a.Unknown().empty()) << a.Unknown().front();
    EXPECT_EQ(ReferenciaGrafica, referencias[i]);
    EXPECT_EQ(EscalaGrafica, "10");
    EXPECT_EQ(RespuestaSpan, "180");
    EXPECT_EQ(a.core.points, i == 0 ? 201 : 181);
  }
}

TEST_F(Analizador, Hp8510PointCountIsTheFirstThatHoldsTheSweep) {
  using Model = corvane::sim::Range::AnalyzerModel;
  struct Caso {
    int puntos;
    const char* comando;
  };
  for (Caso c : {Caso{51, "POIN51;"}, Caso{52, "POIN101;"}, Caso{801, "POIN801;"}}) {
    auto& a = Pon(Model::Hp8510, "8510");
    PuntosBarrido = static_cast<std::int16_t>(c.puntos);
    EXPECT_EQ(Prepara(a)[2], c.comando) << c.puntos;
  }
}

// More points than a sweep of the 8510 holds: refused with one box before anything is sent to it.
// 801 points and 801 frequencies are taken. (More frequencies than its list holds are refused by
// the definition's rules before anything moves: the rules' tests.)
TEST_F(Analizador, Hp8510AskedForMoreThanItHoldsIsRefusedBeforeTheRun) {
  using Model = corvane::sim::Range::AnalyzerModel;
  using corvane::text::kCrLf;
  const struct {
    int puntos, frecuencias;
    const char* caja;  // none when taken
  } casos[] = {
      {802, 1, "The 8510 analyzer can not measure more than 801 points per sweep."},
      {801, 801, nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.puntos) + " points, " + std::to_string(c.frecuencias) + " frequencies");
    // 1.000, 1.001, ... GHz
    FrecuenciasMedida.assign(1, {});
    for (int k = 0; k < c.frecuencias; ++k)
      FrecuenciasMedida.push_back(corvane::config::LeeFrecuencia("1." + corvane::text::Format(k, "000")).value());
    ModoFrecuencia = c.frecuencias > 1 ? corvane::acqdef::ClaseModo::MF : corvane::acqdef::ClaseModo::CW;
    NumeroFrecuencias = static_cast<std::int16_t>(c.frecuencias);
    PuntosBarrido = static_cast<std::int16_t>(c.puntos);
    cajas_.clear();
    AdquisicionAbortada = false;
    auto& a = Pon(Model::Hp8510, "8510");
    InicializaAnalizador();
    if (c.caja == nullptr) {
      EXPECT_FALSE(AdquisicionAbortada);
      EXPECT_TRUE(cajas_.empty());
      continue;
    }
    EXPECT_TRUE(a.received.empty());
    ASSERT_EQ(cajas_.size(), 1u);
    EXPECT_EQ(cajas_[0].prompt, c.caja + kCrLf + "Please reduce the measurement points and" + kCrLf + " restart the acquisition");
    EXPECT_EQ(cajas_[0].Icon(), corvane::forms::vbCritical);
    EXPECT_TRUE(AdquisicionAbortada);
  }
}

TEST_F(Analizador, Hp8530RangeCommandsAndMultipleSource) {
  using Comandos = std::vector<std::string>;
  using Model = corvane::sim::Range::AnalyzerModel;
  auto& a = Pon(Model::Hp8530, "8530");
  LimitesAdq.armonico = corvane::config::Armonico::Mezcla;
  corvane::test::BarridoEnCurso().inicio = corvane::text::NumeroFormateado(300);
  corvane::test::BarridoEnCurso().fin = corvane::text::NumeroFormateado(60);
  Comandos c = Prepara(a);
  EXPECT_COMANDOS(Comandos(c.begin(), c.begin() + 6),
                  (Comandos{"EDITMULS;", "DEFISOUR1;MULD1;", "MULSON;", "ANGL", "STAR-60", "STOP60"}));
}

// The 8530 counts the points of a single-frequency sweep over its angle range by the increment:
// every sweep gets a range of the definition's span, along a rotary axis or a linear one, and the
// analyzer then measures the definition's points (span / increment + 1, counted here by hand).
// A linear sweep beyond +-360 cm is moved inside by its span; one within it keeps its own ends
// (without a range of its own it would measure the preset's single point).
TEST_F(Analizador, The8530SweepsTheDefinitionsPointsAlongEveryAxis) {
  using Comandos = std::vector<std::string>;
  using Model = corvane::sim::Range::AnalyzerModel;
  using corvane::acqdef::ClaseEje;
  using corvane::acqdef::ClaseMedida;
  const struct {
    ClaseMedida tipo;
    ClaseEje eje;
    double inicio, fin, incremento;
    Comandos rango;
    int puntos;
  } casos[] = {
      {ClaseMedida::CLB, ClaseEje::AZIM, -90, 90, 1, {"STAR-90", "STOP90"}, 181},
      {ClaseMedida::CLB, ClaseEje::AZIM, 300, 60, 1, {"STAR-60", "STOP60"}, 121},
      {ClaseMedida::CPCA, ClaseEje::AZIM, -180, 180, 2, {"STAR-180", "STOP180"}, 181},
      {ClaseMedida::CPPA, ClaseEje::EJEX, -50, 50, 1, {"STAR-50", "STOP50"}, 101},
      {ClaseMedida::CPPA, ClaseEje::EJEY, 0, 20, 0.5, {"STAR0", "STOP20"}, 41},
      {ClaseMedida::CPCA, ClaseEje::EJEY, 0, 360, 4, {"STAR0", "STOP360"}, 91},
      {ClaseMedida::CPPA, ClaseEje::EJEX, -360, 0, 10, {"STAR-360", "STOP0"}, 37},
      {ClaseMedida::CPPA, ClaseEje::EJEX, 100, 400, 1, {"STOP360", "STAR60"}, 301},
      {ClaseMedida::CPCA, ClaseEje::EJEY, -400, -100, 5, {"STAR-360", "STOP-60"}, 61},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(std::string(corvane::acqdef::NombreEje(k.eje)) + " from " + std::to_string(k.inicio) + " to " +
                 std::to_string(k.fin));
    TipoMedidaAdq = k.tipo;
    corvane::test::BarridoEnCurso().eje = k.eje;
    corvane::test::BarridoEnCurso().inicio = corvane::text::NumeroFormateado(k.inicio);
    corvane::test::BarridoEnCurso().fin = corvane::text::NumeroFormateado(k.fin);
    corvane::test::BarridoEnCurso().incremento = corvane::text::NumeroFormateado(k.incremento);
    auto& a = Pon(Model::Hp8530, "8530");
    const Comandos c = Prepara(a);
    ASSERT_GE(c.size(), 6u);
    EXPECT_EQ(c[2], "ANGL");
    EXPECT_COMANDOS(Comandos(c.begin() + 3, c.begin() + 6),
                    (Comandos{k.rango[0], k.rango[1], "INCA" + corvane::test::BarridoEnCurso().incremento.texto}));
    EXPECT_EQ(a.core.points, k.puntos);
  }
}

TEST_F(Analizador, CalSetOfThe8530NamesTheFrequencyAboutToBeMeasured) {
  using Comandos = std::vector<std::string>;
  using Model = corvane::sim::Range::AnalyzerModel;
  auto& a = Pon(Model::Hp8530, "8530");
  CalSetAdq = 2;
  Comandos c = Prepara(a, 2);
  EXPECT_COMANDOS(Comandos(c.end() - 4, c.end()), (Comandos{"FREM9.5GHz;", "CORRON;", "CALS2;", "REFP5;"}));
  EXPECT_EQ(ReferenciaGrafica, "50");
  EXPECT_TRUE(CalSetActivo);
  EXPECT_EQ(a.core.calSet, "2");
}

TEST_F(Analizador, CalSetOfThe8510PlotsTheFirstFrequencyAtZeroAndTheLaterAtFifty) {
  using Comandos = std::vector<std::string>;
  using Model = corvane::sim::Range::AnalyzerModel;
  auto& a = Pon(Model::Hp8510, "8510");
  CalSetAdq = 1;
  Comandos primera = Prepara(a);
  EXPECT_COMANDOS(Comandos(primera.end() - 3, primera.end()), (Comandos{"ENTO", "CORRON;", "CALS1;"}));
  EXPECT_EQ(ReferenciaGrafica, "0");
  std::size_t desde = a.received.size();
  PreparaAnalizadorMedida(2);
  Comandos segunda(a.received.begin() + static_cast<long>(desde), a.received.end());
  EXPECT_COMANDOS(Comandos(segunda.end() - 4, segunda.end()), (Comandos{"ENTO", "REFP5;", "CORRON;", "CALS1;"}));
  EXPECT_EQ(ReferenciaGrafica, "50");
}

TEST_F(Analizador, MultifrequencySetUpOfEachModel) {
  ModoFrecuencia = corvane::acqdef::ClaseModo::MF;
  NumeroFrecuencias = 3;
  FrecuenciasMedida = corvane::test::FrecuenciasRun({"10", "11", "12.5"});
  LimitesAdq.armonico = corvane::config::Armonico::Mezcla;  // the multiplier alone switches the multiple source on in a multifrequency run
  const std::vector<std::vector<std::string>> esperados = {
      {"EDITMULS;", "DEFA;MULSOFF;", "POIN201;", "CLEL;", "EDITLIST;", "SADD;", "CENT 10GHz;", "SPAN 0;", "POIN 1;",
       "SDON;", "SADD;", "CENT 11GHz;", "SPAN 0;", "POIN 1;", "SDON;", "SADD;", "CENT 12.5GHz;", "SPAN 0;", "POIN 1;",
       "SDON;", "EDITDONE;", "LISFREQ;", "TRIG;", "MARKOFF", "ENTO"},
      {"EDITMULS;", "DEFA;MULSOFF;", "CLEL;", "EDITLIST;", "SADD;", "CENT 10GHz;", "SPAN 0;", "POIN 1;", "SDON;",
       "SADD;", "CENT 11GHz;", "SPAN 0;", "POIN 1;", "SDON;", "SADD;", "CENT 12.5GHz;", "SPAN 0;", "POIN 1;", "SDON;",
       "EDITDONE;", "LISFREQ;", "PAR1TOFF;PAR2TOFF;PAR3TOFF;PAR4TOFF;", "TRGSEXT;STITOFF;", "IFCORRMAN", "MARKOFF",
       "ENTO"},
      {"*rst", "DISP:WIND:TRAC:Y:BOTT -130; TOP -30", "SOUR:POW -10", "trig:sour ext", "trig:slope pos",
       "SENS:SEGM1:DEF 10GHz,10GHz,1,-10,AUTO,0,64", "SENS:SEGM2:DEF 11GHz,11GHz,1,-10,AUTO,0,64",
       "SENS:SEGM3:DEF 12.5GHz,12.5GHz,1,-10,AUTO,0,64", "SWE:TYPE SEGM", "SWE:COUN 181",
       "OUTP:UPOR:BUSY:LINK SWEep", "SENS:SWE:TIME?"},
      {"SENS:SWE:TYPE SEGM", "SENS:SEGM:DEL:ALL", "SENS:SEGM:ARB ON", "SENS:SEGM: X: SPACing LIN", "SENS:SEGM:ADD",
       "SENS:SEGM:FREQ:CENT 12.5GHz", "SENS:SEGM:FREQ:SPAN 180", "SENS:SEGM ON", "SENS:SEGM:SWE:POIN 1",
       "SENS:SEGM:ADD", "SENS:SEGM:FREQ:CENT 11GHz", "SENS:SEGM:FREQ:SPAN 180", "SENS:SEGM ON",
       "SENS:SEGM:SWE:POIN 1", "SENS:SEGM:ADD", "SENS:SEGM:FREQ:CENT 10GHz", "SENS:SEGM:FREQ:SPAN 180",
       "SENS:SEGM ON", "SENS:SEGM:SWE:POIN 1", "SENS:SWE:TYPE SEGM", "DISP:WIND:TABL SEGM", "TRIG:SCOP CURR",
       "TRIG:SEQ:SOUR EXT", "CONT:SIGN BNC1,TIENEGATIVE", "SENS:SWE:TRIG:POIN OFF", "SOUR:POW -10",
       "DISP:WIND:TRAC:Y:PDIV 20", "SENS:SWE:POIN 3", "SYST:FIFO ON", "SYST:FIFO:DATA:CLEAR"}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(kModelos[i].nombre);
    auto& a = Pon(kModelos[i].model, kModelos[i].nombre);
    EXPECT_COMANDOS(Prepara(a), esperados[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(a.Unknown().empty()) << a.Unknown().front();
    EXPECT_EQ(ReferenciaGrafica, "-30");
    EXPECT_FALSE(AdquisicionAbortada);
    EXPECT_EQ(a.core.Frequencies(), (std::vector<double>{10, 11, 12.5}));
  }
}

// The 8510 gets its list in increasing frequency, whatever the definition's order, with the text
// the definition holds each frequency with; a list it held before (here one keyed in on its front
// panel) is cleared first.
TEST_F(Analizador, Hp8510ListInIncreasingFrequency) {
  using Model = corvane::sim::Range::AnalyzerModel;
  ModoFrecuencia = corvane::acqdef::ClaseModo::MF;
  NumeroFrecuencias = 3;
  FrecuenciasMedida = corvane::test::FrecuenciasRun({"12.000", "9.5", "11"});
  auto& a = Pon(Model::Hp8510, "8510");
  ASSERT_TRUE(corvane::sim::Configure(range_, "list=10:11:12:13"));
  EXPECT_COMANDOS(Prepara(a), (std::vector<std::string>{
                                  "EDITMULS;", "DEFA;MULSOFF;", "POIN201;", "CLEL;", "EDITLIST;", "SADD;",
                                  "CENT 9.5GHz;", "SPAN 0;", "POIN 1;", "SDON;", "SADD;", "CENT 11GHz;", "SPAN 0;",
                                  "POIN 1;", "SDON;", "SADD;", "CENT 12.000GHz;", "SPAN 0;", "POIN 1;", "SDON;",
                                  "EDITDONE;", "LISFREQ;", "TRIG;", "MARKOFF", "ENTO"}));
  EXPECT_TRUE(a.Unknown().empty()) << a.Unknown().front();
  EXPECT_EQ(a.core.Frequencies(), (std::vector<double>{9.5, 11, 12}));
}

// A run of three or more equally spaced frequencies is one segment of the 8510's list, its centre
// and span in MHz (a centre of half a MHz where its ends give one); each other frequency is a
// segment of its own, with its text. The definition's order does not matter.
TEST_F(Analizador, Hp8510ListOfRunsAndSingleFrequencies) {
  using Model = corvane::sim::Range::AnalyzerModel;
  ModoFrecuencia = corvane::acqdef::ClaseModo::MF;
  FrecuenciasMedida = corvane::test::FrecuenciasRun({"11.5", "10.000", "12.75", "10.5", "11", "13.004", "13.001",
                                                     "13.003", "13.002"});
  NumeroFrecuencias = 9;
  auto& a = Pon(Model::Hp8510, "8510");
  EXPECT_COMANDOS(Prepara(a), (std::vector<std::string>{
                                  "EDITMULS;", "DEFA;MULSOFF;", "POIN201;", "CLEL;", "EDITLIST;",
                                  "SADD;", "CENT 10750MHz;", "SPAN 1500MHz;", "POIN 4;", "SDON;",
                                  "SADD;", "CENT 12.75GHz;", "SPAN 0;", "POIN 1;", "SDON;",
                                  "SADD;", "CENT 13002.5MHz;", "SPAN 3MHz;", "POIN 4;", "SDON;",
                                  "EDITDONE;", "LISFREQ;", "TRIG;", "MARKOFF", "ENTO"}));
  EXPECT_TRUE(a.Unknown().empty()) << a.Unknown().front();
  EXPECT_EQ(a.core.Frequencies(), (std::vector<double>{10, 10.5, 11, 11.5, 12.75, 13.001, 13.002, 13.003, 13.004}));
}

// An AZIM sweep with increment 1 at 50 % leaves 1/9 s a point; the margin is 1/180 s.
TEST_F(Analizador, MultifrequencySweepTooFastForTheAnalyzerIsRefused) {
  using Model = corvane::sim::Range::AnalyzerModel;
  using corvane::text::kCrLf;
  ModoFrecuencia = corvane::acqdef::ClaseModo::MF;
  corvane::test::BarridoEnCurso().velBarrido = corvane::text::NumeroFormateado(50);
  struct Caso {
    double tiempoBarrido;
    bool admitido;
  };
  for (Caso c : {Caso{0.100, true}, Caso{0.106, false}}) {
    auto& a = Pon(Model::Zva, "ZVA");
    a.core.pointTime = c.tiempoBarrido / 2;
    cajas_.clear();
    AdquisicionAbortada = false;
    Prepara(a);
    EXPECT_EQ(AdquisicionAbortada, !c.admitido) << c.tiempoBarrido;
    if (c.admitido) {
      EXPECT_TRUE(cajas_.empty());
      continue;
    }
    ASSERT_EQ(cajas_.size(), 1u);
    EXPECT_EQ(cajas_[0].title, "MULTIFREQUENCY");
    EXPECT_EQ(cajas_[0].prompt, "Sweep speed is to high to save multifrequency data." + kCrLf +
                                    "Please change sweep speed value for a lower one " + kCrLf +
                                    "or reduce the measurement points and" + kCrLf + " restart the acquisition");
    EXPECT_EQ(DispositivoAnalizador, -1);
  }
  // A sweep axis without a speed rule is always refused.
  corvane::test::BarridoEnCurso().eje = corvane::acqdef::ClaseEje::POL;
  auto& b = Pon(Model::Pna, "PNA");
  AdquisicionAbortada = false;
  Prepara(b);
  EXPECT_TRUE(AdquisicionAbortada);
}

// ---------------------------------------------------------------------------------------------
// Trace reads

namespace {

class Trazas : public Analizador {
 protected:
  // Preset and set-up, then one sweep of AZIM over the points, one trigger a point as the
  // range's register points give them (the first `pulsos` of them, when given).
  std::vector<double> Barre(corvane::sim::Analyzer& a, const std::vector<std::string>& arma, int puntos,
                            int pulsos = -1) {
    PuntosBarrido = static_cast<std::int16_t>(puntos);
    corvane::test::BarridoEnCurso().inicio = corvane::text::NumeroFormateado(-10);
    corvane::test::BarridoEnCurso().fin = corvane::text::NumeroFormateado(-10 + 2.5 * (puntos - 1));
    corvane::test::BarridoEnCurso().incremento = corvane::text::NumeroFormateado(2.5);
    Prepara(a);
    EXPECT_FALSE(AdquisicionAbortada);
    for (const std::string& c : arma) ibwrt(DispositivoAnalizador, c);
    std::vector<double> azimuts;
    for (int p = 0; p < (pulsos < 0 ? puntos : pulsos); ++p) {
      double az = -10 + 2.5 * p;
      clock_.Advance(0.2);
      range_.Trigger(corvane::sim::AZIM, az);
      azimuts.push_back(az);
    }
    clock_.Advance(0.2);
    return azimuts;
  }
  std::complex<double> Antena(double az, double f) const {
    corvane::sim::SlotPositions p{};
    p[corvane::sim::AZIM] = az;
    return range_.antenna.Sample(p, f);
  }
};

// What the loops send after the set-up: the frequency of a single-frequency run, then the arming
// of the sweep.
const std::vector<std::string> kArmado[] = {{"CENT12GHz;WAIT;", "CLES;", "SING"},
                            {"FREM12GHz;WAIT;", "SING"},
                            {"freq:cent 12GHz", "init:cont off", "*cls", "init", "*opc"},
                            {"SENS:FREQ:CENT 12ghz", "*CLS", "*OPC"}};
const std::vector<std::string> kArmadoMF[] = {{}, {}, {"init:cont off", "*cls", "init", "*opc"}, {"*CLS", "*OPC"}};

}  // namespace

TEST_F(Trazas, TraceOfEachModelDecodesToTheAntennasField) {
  using Comandos = std::vector<std::string>;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(kModelos[i].nombre);
    auto& a = Pon(kModelos[i].model, kModelos[i].nombre);
    std::vector<double> az = Barre(a, kArmado[i], 9);
    std::size_t desde = a.received.size();
    std::vector<std::string> tabla;
    ErrorPuntos = true;
    LeeTrazaAnalizador(1, tabla);
    EXPECT_FALSE(ErrorPuntos);
    // The 8510 sends its whole 51-point trace, of which the sweep's are the first.
    ASSERT_EQ(tabla.size(), i == 0 ? 52u : 10u);
    for (int p = 1; p <= 9; ++p) {
      auto v = corvane::test::DecodificaMuestra(tabla[static_cast<std::size_t>(p)]);
      auto e = Antena(az[static_cast<std::size_t>(p - 1)], 12);
      EXPECT_NEAR(v.real(), e.real(), 1e-12) << p;
      EXPECT_NEAR(v.imag(), e.imag(), 1e-12) << p;
    }
    const Comandos lectura[] = {{"FORM3;", "OUTPDATA;"},
                                {"FORM3;", "OUTPDATA;"},
                                {"FORM REAL,64", "FORM:BORD NORM", "CALC:DATA? SDATA"},
                                {"FORM REAL,64", "CALC:DATA? SDATA"}};
    EXPECT_COMANDOS(Comandos(a.received.begin() + static_cast<long>(desde), a.received.end()), lectura[i]);
    EXPECT_TRUE(a.Unknown().empty()) << a.Unknown().front();
  }
}

// A point of a multifrequency run on a GPIB controller: the analyzer measures once where the
// controller reported the point, and the trace holds its list, one value a frequency. The 8530
// measures it in the definition's order, the 8510 in increasing frequency (a list the operator
// keyed in on its front panel replaced): value k of the table is frequency k's in both.
TEST_F(Trazas, MultifrequencyPointOfThe8510AndThe8530) {
  using Comandos = std::vector<std::string>;
  ModoFrecuencia = corvane::acqdef::ClaseModo::MF;
  NumeroFrecuencias = 3;
  FrecuenciasMedida = corvane::test::FrecuenciasRun({"11", "12.5", "10"});
  struct Caso {
    int modelo;
    std::size_t valores;
    std::vector<double> frecuencias;
  };
  for (const Caso& c : {Caso{0, 3, {11, 12.5, 10}}, Caso{1, 3, {11, 12.5, 10}}}) {
    SCOPED_TRACE(kModelos[c.modelo].nombre);
    auto& a = Pon(kModelos[c.modelo].model, kModelos[c.modelo].nombre);
    if (c.modelo == 0) {
      ASSERT_TRUE(corvane::sim::Configure(range_, "list=10:11"));
    }
    Barre(a, {}, 5);
    range_.Trigger(corvane::sim::AZIM, 7.5);
    std::size_t desde = a.received.size();
    ibwrt(DispositivoAnalizador, "CLES;");
    ibwrt(DispositivoAnalizador, "SING;");
    clock_.Advance(0.2);
    std::vector<std::string> tabla;
    ErrorPuntos = true;
    LeeTrazaAnalizador(1, tabla);
    EXPECT_FALSE(ErrorPuntos);
    EXPECT_FALSE(AdquisicionAbortada);
    ASSERT_EQ(tabla.size(), c.valores + 1);
    for (std::size_t k = 1; k <= 3; ++k) {
      auto v = corvane::test::DecodificaMuestra(tabla[k]);
      auto e = Antena(7.5, c.frecuencias[k - 1]);
      EXPECT_NEAR(v.real(), e.real(), 1e-12) << k;
      EXPECT_NEAR(v.imag(), e.imag(), 1e-12) << k;
    }
    // No line end is read and the analyzer is not cleared.
    EXPECT_COMANDOS(Comandos(a.received.begin() + static_cast<long>(desde), a.received.end()),
                    (Comandos{"CLES;", "SING;", "FORM3;", "OUTPDATA;"}));
    EXPECT_TRUE(cajas_.empty());
  }
}

TEST_F(Trazas, FirstSampleInItsByteLayout) {
  using Model = corvane::sim::Range::AnalyzerModel;
  auto& a = Pon(Model::Zva, "ZVA");
  std::vector<double> az = Barre(a, kArmado[2], 3);
  std::vector<std::string> tabla;
  LeeTrazaAnalizador(1, tabla);
  ASSERT_EQ(tabla.size(), 4u);
  // Real part first, most significant byte first (sign and exponent lead).
  std::uint64_t bits = std::bit_cast<std::uint64_t>(Antena(az[0], 12).real());
  for (int k = 0; k < 8; ++k)
    EXPECT_EQ(static_cast<unsigned char>(tabla[1][static_cast<std::size_t>(k)]), (bits >> (56 - 8 * k)) & 0xFF) << k;
}

TEST_F(Trazas, BadBlocksAreAnErrorOfTheSweepAndNeverPartlyTaken) {
  using corvane::sim::DataFault;
  struct Caso {
    DataFault fallo;
    const char* nombre;
  };
  const Caso casos[] = {{DataFault::Short, "short"},
                        {DataFault::WrongCount, "wrong count"},
                        {DataFault::NotANumber, "NaN"},
                        {DataFault::Infinite, "infinite"}};
  for (int i = 0; i < 4; ++i) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(kModelos[i].nombre) + " " + c.nombre);
      // A block of the 8510 or 8530 whose length is wrong is a bus error (next test).
      if (i < 2 && (c.fallo == DataFault::Short || c.fallo == DataFault::WrongCount)) continue;
      auto& a = Pon(kModelos[i].model, kModelos[i].nombre);
      Barre(a, kArmado[i], 5);
      a.core.fault = c.fallo;
      a.core.faultCount = 1;
      std::vector<std::string> tabla(6, "x");
      ErrorPuntos = false;
      LeeTrazaAnalizador(1, tabla);
      EXPECT_TRUE(ErrorPuntos);
      EXPECT_EQ(tabla.size(), 1u);
      // The run is not abandoned for it: the sweep routine retries the sweep.
      EXPECT_FALSE(AdquisicionAbortada);
      EXPECT_TRUE(cajas_.empty());
      // The next read of the same trace is good again.
      LeeTrazaAnalizador(1, tabla);
      EXPECT_FALSE(ErrorPuntos);
      EXPECT_EQ(tabla.size(), i == 0 ? 52u : 6u);
    }
  }
}

// The 8510 and 8530 send every value they measured, whatever the sweep lost: a trace of another
// length means the analyzer does not hold the run's set-up, and a block whose length field
// disagrees with what it holds is damaged. The run ends with a box that says which; the analyzer
// is not cleared and the sweep is not tried again. The bus is fine: no bus message.
TEST_F(Trazas, Hp85xxTraceOfAnotherLengthSaysHowManyPointsCame) {
  using Comandos = std::vector<std::string>;
  using corvane::sim::DataFault;
  struct Caso {
    int modelo;
    DataFault fallo;
    const char* detalle;
  };
  // Five points a sweep: the 8510 measures its 51 (816 bytes), the 8530 its five (80 bytes).
  const Caso casos[] = {
      {0, DataFault::Short, "The 8510 analyzer sent 50 points where 51 were expected."},
      {0, DataFault::WrongCount, "The 8510 analyzer sent a damaged trace: its block holds 816 bytes and its length field says 832."},
      {1, DataFault::Short, "The 8530 analyzer sent 4 points where 5 were expected."},
      {1, DataFault::WrongCount, "The 8530 analyzer sent a damaged trace: its block holds 80 bytes and its length field says 96."}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.detalle);
    cajas_.clear();
    AdquisicionAbortada = false;
    auto& a = Pon(kModelos[c.modelo].model, kModelos[c.modelo].nombre);
    Barre(a, kArmado[c.modelo], 5);
    a.core.fault = c.fallo;
    a.core.faultCount = 1;
    std::vector<std::string> tabla(6, "x");
    const std::size_t desde = a.received.size();
    LeeTrazaAnalizador(1, tabla);
    EXPECT_EQ(tabla.size(), 1u);
    EXPECT_TRUE(AdquisicionAbortada);
    ASSERT_EQ(cajas_.size(), 1u);
    EXPECT_EQ(cajas_[0].prompt, c.detalle + corvane::text::kCrLf + "The acquisition has been stopped.");
    EXPECT_EQ(cajas_[0].Icon(), corvane::forms::vbCritical);
    EXPECT_COMANDOS(Comandos(a.received.begin() + static_cast<long>(desde), a.received.end()),
                    (Comandos{"FORM3;", "OUTPDATA;"}));
  }
}

// The 8530 at 4095 points and beyond. Its FORM3 block's 16-bit length field holds the length
// modulo 65536 (4096 points, 65536 bytes, say 0; 4097 points say 16), so the block is read to its
// END and measured: every point comes in and decodes to the antenna's field at its azimuth, at
// the largest count a definition may give the 8530 (9999 points, the four digits of a measurement
// file's header) and at the most a run's 16-bit count holds (32767). A trace of another length
// says how many points came; a length field that disagrees with the block is damage.
TEST_F(Trazas, The8530IsReadWholeBeyond4095Points) {
  using Model = corvane::sim::Range::AnalyzerModel;
  // A sweep of n points from -250 by 1/64 of a degree, one trigger a point.
  constexpr double kInicio = -250, kPaso = 0.015625;
  auto barre = [&](corvane::sim::Analyzer& a, int puntos) {
    PuntosBarrido = static_cast<std::int16_t>(puntos);
    corvane::test::BarridoEnCurso().inicio = corvane::text::NumeroFormateado(kInicio);
    corvane::test::BarridoEnCurso().incremento = corvane::text::NumeroFormateado(kPaso);
    corvane::test::BarridoEnCurso().fin = corvane::text::NumeroFormateado(kInicio + kPaso * (puntos - 1));
    Prepara(a);
    for (const std::string& c : kArmado[1]) ibwrt(DispositivoAnalizador, c);
    for (int p = 0; p < puntos; ++p) {
      clock_.Advance(0.001);
      range_.Trigger(corvane::sim::AZIM, kInicio + kPaso * p);
    }
    clock_.Advance(0.01);
  };
  for (int puntos : {4095, 4096, 4097, 9999, 32767}) {
    SCOPED_TRACE(puntos);
    auto& a = Pon(Model::Hp8530, "8530");
    barre(a, puntos);
    std::string campo;
    a.spoilReply = [&campo](const std::string& r) {
      if (r.rfind("#A", 0) == 0) campo = r.substr(2, 2);
      return r;
    };
    std::vector<std::string> tabla;
    ErrorPuntos = true;
    LeeTrazaAnalizador(1, tabla);
    ASSERT_TRUE(cajas_.empty()) << cajas_[0].prompt;
    EXPECT_FALSE(ErrorPuntos);
    EXPECT_FALSE(AdquisicionAbortada);
    const long bytes = 16L * puntos;
    ASSERT_EQ(campo.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(campo[0]) * 256L + static_cast<unsigned char>(campo[1]), bytes % 65536);
    ASSERT_EQ(tabla.size(), static_cast<std::size_t>(puntos) + 1);
    for (int p = 1; p <= puntos; ++p) {
      const auto v = corvane::test::DecodificaMuestra(tabla[static_cast<std::size_t>(p)]);
      const auto e = Antena(kInicio + kPaso * (p - 1), 12);
      ASSERT_NEAR(v.real(), e.real(), 1e-12) << p;
      ASSERT_NEAR(v.imag(), e.imag(), 1e-12) << p;
    }
  }
  // 4097 points where the run expects 4098; the same block with a length field that is not its own.
  struct Caso {
    int esperados;
    std::function<std::string(const std::string&)> estropea;
    std::string detalle;
  };
  const Caso casos[] = {
      {4098, nullptr, "The 8530 analyzer sent 4097 points where 4098 were expected."},
      {4097, [](std::string r) { return r.rfind("#A", 0) == 0 ? r.replace(3, 1, 1, '\x20') : r; },
       "The 8530 analyzer sent a damaged trace: its block holds 65552 bytes and its length field says 32."}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.detalle);
    cajas_.clear();
    AdquisicionAbortada = false;
    auto& a = Pon(Model::Hp8530, "8530");
    barre(a, 4097);
    a.spoilReply = c.estropea;
    PuntosBarrido = static_cast<std::int16_t>(c.esperados);
    std::vector<std::string> tabla;
    LeeTrazaAnalizador(1, tabla);
    EXPECT_EQ(tabla.size(), 1u);
    EXPECT_TRUE(AdquisicionAbortada);
    ASSERT_EQ(cajas_.size(), 1u);
    EXPECT_EQ(cajas_[0].prompt, c.detalle + corvane::text::kCrLf + "The acquisition has been stopped.");
  }
}

// A trace that does not come: from an analyzer that still answers a serial poll it is an error of
// the sweep, which is measured again; from one that answers nothing either, the end of the run,
// with a box that says so. Either way after one read's time-out (and one poll's), not one a sample.
TEST_F(Trazas, TraceThatDoesNotComeIsAnErrorOfTheSweepOrOfASilentAnalyzer) {
  using Fault = corvane::sim::GpibBusSim::Fault;
  using Model = corvane::sim::Range::AnalyzerModel;
  for (const bool callado : {false, true}) {
    SCOPED_TRACE(callado ? "silent" : "withholds its trace");
    cajas_.clear();
    AdquisicionAbortada = false;
    auto& a = Pon(Model::Pna, "PNA");
    Barre(a, kArmado[3], 5);
    if (callado) range_.Gpib().SetFault(corvane::test::kAnalizador, Fault::TimeOut);
    else a.spoilReply = [](const std::string& r) { return r.rfind("#", 0) == 0 ? std::string() : r; };
    std::vector<std::string> tabla;
    double inicio = clock_.Now();
    LeeTrazaAnalizador(1, tabla);
    EXPECT_TRUE(ErrorPuntos);
    EXPECT_EQ(tabla.size(), 1u);
    EXPECT_EQ(AdquisicionAbortada, callado);
    EXPECT_LE(clock_.Now() - inicio, callado ? 21.0 : 11.0);
    if (!callado) {
      EXPECT_TRUE(cajas_.empty());
      continue;
    }
    ASSERT_EQ(cajas_.size(), 1u);
    EXPECT_EQ(cajas_[0].prompt, "The analyzer at GPIB address 16 does not answer." + corvane::text::kCrLf +
                                    "The acquisition has been stopped.");
    EXPECT_EQ(cajas_[0].Icon(), corvane::forms::vbCritical);
    range_.Gpib().SetFault(corvane::test::kAnalizador, Fault::None);
  }
}

TEST_F(Trazas, StoredSweepsOfTheZvaAndTheFifoOfThePna) {
  using Comandos = std::vector<std::string>;
  ModoFrecuencia = corvane::acqdef::ClaseModo::MF;
  NumeroFrecuencias = 2;
  FrecuenciasMedida = corvane::test::FrecuenciasRun({"10", "11"});
  for (int i : {2, 3}) {
    SCOPED_TRACE(kModelos[i].nombre);
    auto& a = Pon(kModelos[i].model, kModelos[i].nombre);
    std::vector<double> az = Barre(a, kArmadoMF[i], 4);
    std::size_t desde = a.received.size();
    std::vector<std::string> tabla;
    LeeBarridosAnalizador(tabla);
    ASSERT_FALSE(ErrorPuntos);
    ASSERT_EQ(tabla.size(), 9u);
    for (int j = 1; j <= 4; ++j)
      for (int k = 1; k <= 2; ++k) {
        auto v = corvane::test::DecodificaMuestra(tabla[static_cast<std::size_t>((j - 1) * 2 + k)]);
        auto e = Antena(az[static_cast<std::size_t>(j - 1)], 9 + k);
        EXPECT_NEAR(v.real(), e.real(), 1e-12) << j << " " << k;
        EXPECT_NEAR(v.imag(), e.imag(), 1e-12) << j << " " << k;
      }
    Comandos leidos(a.received.begin() + static_cast<long>(desde), a.received.end());
    const Comandos zva = {"FORM REAL,64 ",
                          "FORM:BORD NORM",
                          "CALC:DATA:NSW:COUN?",
                          "CALC:DATA:NSW:FIRS? SDAT, 1",
                          "CALC:DATA:NSW:FIRS? SDAT, 2",
                          "CALC:DATA:NSW:FIRS? SDAT, 3",
                          "CALC:DATA:NSW:FIRS? SDAT, 4"};
    const Comandos pna = {"FORM REAL,64", "*OPC?", "SYST:FIFO:DATA:COUNT?", "SYST:FIFO:DATA? points"};
    EXPECT_COMANDOS(leidos, i == 2 ? zva : pna);
    EXPECT_TRUE(a.Unknown().empty()) << a.Unknown().front();
  }
}

// The waits of the analyzer as the run hands them, STOP said by the Espera alone (the stop flag stays
// down). The end of a CW sweep that lacks points (5 pulses of 9): the analyzer is asked, then the
// Espera pauses 0.05 s, and a STOP said at the end of the nth pause ends the wait there: the ZVA and
// the PNA have been asked "*ESR?" n times, the 8510 and the 8530 (their status byte) sent nothing.
// A point of a multifrequency sweep that the analyzer has not measured yet (the ZVA and PNA answer
// "*OPC?" with +0, the 8510 and 8530 are busy measuring): "*CLS", "INIT:IMM" and "*OPC?", or
// "CLES;" and "SING;", then a look at STOP after each answer that it is not done; a STOP at the nth
// look ends the wait there, "*OPC?" asked n times in all. Nothing is asked of the Espera after the
// STOP it said.
TEST_F(Trazas, AStopTheEsperaHearsEndsTheAnalyzersWaitWithNothingMoreSent) {
  using Comandos = std::vector<std::string>;
  using corvane::acquisition::EsperaAnalizador;
  enum class Espera { FinBarrido, Punto };
  struct Caso {
    int modelo;
    Espera espera;
    int enStop;  // the pause (end of the sweep) or the look (a point) that says STOP
    Comandos enviados;
  };
  const Caso casos[] = {
      {0, Espera::FinBarrido, 1, {}},
      {1, Espera::FinBarrido, 3, {}},
      {2, Espera::FinBarrido, 1, {"*ESR?"}},
      {2, Espera::FinBarrido, 3, {"*ESR?", "*ESR?", "*ESR?"}},
      {3, Espera::FinBarrido, 2, {"*ESR?", "*ESR?"}},
      {0, Espera::Punto, 1, {"CLES;", "SING;"}},
      {1, Espera::Punto, 3, {"CLES;", "SING;"}},
      {2, Espera::Punto, 1, {"*CLS", "INIT:IMM", "*OPC?"}},
      {3, Espera::Punto, 1, {"*CLS", "INIT:IMM", "*OPC?"}},
      {3, Espera::Punto, 3, {"*CLS", "INIT:IMM", "*OPC?", "*OPC?", "*OPC?"}},
  };
  for (const Caso& c : casos) {
    const bool fin = c.espera == Espera::FinBarrido;
    const std::string caso = std::string(kModelos[c.modelo].nombre) + (fin ? ", end of the sweep" : ", a point") +
                             ", STOP at " + std::to_string(c.enStop);
    SCOPED_TRACE(caso);
    ModoFrecuencia = fin ? corvane::acqdef::ClaseModo::CW : corvane::acqdef::ClaseModo::MF;
    FrecuenciasMedida = corvane::test::FrecuenciasRun({"12", "9.5"});
    auto& a = Pon(kModelos[c.modelo].model, kModelos[c.modelo].nombre);
    if (!fin && c.modelo == 0) {
      ASSERT_TRUE(corvane::sim::Configure(range_, "list=9.5:12"));
    }
    if (fin) {
      Barre(a, kArmado[c.modelo], 9, 5);
    } else {
      Prepara(a);
      ASSERT_FALSE(AdquisicionAbortada);
      a.core.pointTime = 1000;
      a.core.badOpcCount = 100;
    }
    const std::size_t desde = a.received.size();
    const corvane::test::EsperaQueOyeStop espera(fin ? c.enStop : 0, fin ? 0 : c.enStop);
    corvane::acquisition::Fallo fallo;
    const corvane::acquisition::UnidadAnalizador& unidad = corvane::acquisition::AnalizadorDeLaCorrida();
    const EsperaAnalizador e = fin ? unidad.BarridoCompleto(corvane::acquisition::MedidaDeLaCorrida(), espera, fallo)
                                   : unidad.MidePunto(corvane::acquisition::MedidaDeLaCorrida(), 1, espera, fallo);
    EXPECT_EQ(e, EsperaAnalizador::Parada);
    EXPECT_COMANDOS(Comandos(a.received.begin() + static_cast<long>(desde), a.received.end()), c.enviados);
    Comandos pedidos(static_cast<std::size_t>(c.enStop - 1), fin ? "pause" : "look");
    pedidos.push_back(fin ? "pause: STOP" : "look: STOP");
    EXPECT_EQ(espera.pedidos, pedidos);
    EXPECT_FALSE(ParadaSolicitada);
    EXPECT_FALSE(AdquisicionAbortada);
    EXPECT_TRUE(cajas_.empty());
  }
}

// The PNA is given 3 s once its FIFO has been read, before it is cleared: a pause of the Espera,
// and a STOP said at its end leaves the read as it was, every value kept for the run, which hears
// the STOP itself.
TEST_F(Trazas, ThePnasPauseAfterItsFifoIsTheEsperasAndAStopInItKeepsTheRead) {
  ModoFrecuencia = corvane::acqdef::ClaseModo::MF;
  FrecuenciasMedida = corvane::test::FrecuenciasRun({"10", "11"});
  auto& a = Pon(kModelos[3].model, kModelos[3].nombre);
  const std::vector<double> az = Barre(a, kArmadoMF[3], 4);
  const std::size_t desde = a.received.size();
  const corvane::test::EsperaQueOyeStop espera(1, 0);
  corvane::acquisition::Fallo fallo;
  std::vector<std::string> tabla;
  const double inicio = clock_.Now();
  const corvane::acquisition::Lectura l = corvane::acquisition::AnalizadorDeLaCorrida().LeeBarridos(
      corvane::acquisition::MedidaDeLaCorrida(), espera, tabla, fallo);
  EXPECT_EQ(l, corvane::acquisition::Lectura::Bien);
  EXPECT_GE(clock_.Now() - inicio, 3);
  EXPECT_EQ(espera.pedidos, (std::vector<std::string>{"pause: STOP"}));
  EXPECT_COMANDOS(std::vector<std::string>(a.received.begin() + static_cast<long>(desde), a.received.end()),
                  (std::vector<std::string>{"FORM REAL,64", "*OPC?", "SYST:FIFO:DATA:COUNT?", "SYST:FIFO:DATA? points"}));
  ASSERT_EQ(tabla.size(), 9u);
  for (int j = 1; j <= 4; ++j)
    for (int k = 1; k <= 2; ++k) {
      const auto v = corvane::test::DecodificaMuestra(tabla[static_cast<std::size_t>((j - 1) * 2 + k)]);
      const auto e = Antena(az[static_cast<std::size_t>(j - 1)], 9 + k);
      EXPECT_NEAR(v.real(), e.real(), 1e-12) << j << " " << k;
      EXPECT_NEAR(v.imag(), e.imag(), 1e-12) << j << " " << k;
    }
  EXPECT_FALSE(ParadaSolicitada);
}

TEST_F(Trazas, BadStoredSweepsAreAnErrorOfTheSweep) {
  using corvane::sim::DataFault;
  ModoFrecuencia = corvane::acqdef::ClaseModo::MF;
  NumeroFrecuencias = 2;
  FrecuenciasMedida = corvane::test::FrecuenciasRun({"10", "11"});
  struct Caso {
    int modelo;
    DataFault fallo;
    int opcMalo;
  };
  const Caso casos[] = {{2, DataFault::Short, 0},    {2, DataFault::WrongCount, 0}, {2, DataFault::NotANumber, 0},
                        {3, DataFault::Short, 0},    {3, DataFault::WrongCount, 0}, {3, DataFault::Infinite, 0},
                        {3, DataFault::None, 1}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(kModelos[c.modelo].nombre) + " " + std::to_string(static_cast<int>(c.fallo)));
    auto& a = Pon(kModelos[c.modelo].model, kModelos[c.modelo].nombre);
    Barre(a, kArmadoMF[c.modelo], 4);
    a.core.fault = c.fallo;
    a.core.faultCount = 1;
    a.core.badOpcCount = c.opcMalo;
    std::vector<std::string> tabla;
    LeeBarridosAnalizador(tabla);
    EXPECT_TRUE(ErrorPuntos);
    EXPECT_EQ(tabla.size(), 1u);
    EXPECT_FALSE(AdquisicionAbortada);
  }
}

// The analyzer's replies are read by what the analyzer sends: numbers with the signs and exponents
// real analyzers write are taken whole; a reply that is not one (its leading digits followed by
// more, a block that does not start as the model's blocks do) is refused with one box that names
// the analyzer, the query and the reply, and the run ends. The sweep is not tried again on it.
TEST_F(Trazas, RepliesThatAreNotTheAnalyzersAreRefusedAndEndTheRun) {
  using Model = corvane::sim::Range::AnalyzerModel;
  ModoFrecuencia = corvane::acqdef::ClaseModo::MF;
  NumeroFrecuencias = 2;
  FrecuenciasMedida = corvane::test::FrecuenciasRun({"10", "11"});
  auto cambia = [](std::string viejo, std::string nuevo) {
    return [viejo, nuevo](const std::string& r) { return r == viejo ? nuevo : r; };
  };
  const std::string fin = corvane::text::kCrLf + "The acquisition has been stopped.";
  struct Caso {
    const char* nombre;
    int modelo;
    std::function<std::string(const std::string&)> estropea;
    std::string caja;  // empty: the reply is taken and the sweeps are read
  };
  const Caso casos[] = {
      {"a count followed by letters", 2, cambia("4\n", "4abc\n"),
       "The ZVA analyzer answered \"4abc\" to CALC:DATA:NSW:COUN?; the count of stored sweeps was expected." + fin},
      {"a count with a decimal comma", 2, cambia("4\n", "4,0\n"),
       "The ZVA analyzer answered \"4,0\" to CALC:DATA:NSW:COUN?; the count of stored sweeps was expected." + fin},
      {"a count as a ZVA may write it", 2, cambia("4\n", "+4.00000000E+00\r\n"), ""},
      {"a block that is not a definite-length block", 2,
       [](std::string r) { return r.rfind("#", 0) == 0 ? r.replace(0, 1, "$") : r; },
       "The ZVA analyzer answered \"$\" to CALC:DATA:NSW:FIRS? SDAT, 1; a block of 64-bit values (\"#\", a digit and "
       "the byte count) was expected." + fin},
      {"a block whose byte count is not digits", 2,
       [](std::string r) { return r.rfind("#", 0) == 0 ? r.replace(2, 1, "x") : r; },
       "The ZVA analyzer answered \"#2x2\" to CALC:DATA:NSW:FIRS? SDAT, 1; a block of 64-bit values (\"#\", a digit "
       "and the byte count) was expected." + fin},
      {"a completion that is not a number", 3, cambia("+1\n", "+1;X\n"),
       "The PNA analyzer answered \"+1;X\" to *OPC?; a number (+1 once its operations are complete) was expected." + fin},
      {"a FIFO count with control bytes", 3, cambia("8\n", std::string("8\0\x01\n", 4)),
       "The PNA analyzer answered \"8??\" to SYST:FIFO:DATA:COUNT?; the count of values in the FIFO was expected." + fin},
      {"a FIFO count without its sign's digits", 3, cambia("8\n", "+\n"),
       "The PNA analyzer answered \"+\" to SYST:FIFO:DATA:COUNT?; the count of values in the FIFO was expected." + fin},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    cajas_.clear();
    AdquisicionAbortada = false;
    auto& a = Pon(kModelos[c.modelo].model, kModelos[c.modelo].nombre);
    Barre(a, kArmadoMF[c.modelo], 4);
    a.spoilReply = c.estropea;
    std::vector<std::string> tabla;
    ErrorPuntos = true;
    LeeBarridosAnalizador(tabla);
    if (c.caja.empty()) {
      EXPECT_TRUE(cajas_.empty());
      EXPECT_FALSE(ErrorPuntos);
      EXPECT_EQ(tabla.size(), 9u);
      continue;
    }
    EXPECT_TRUE(ErrorPuntos);
    EXPECT_EQ(tabla.size(), 1u);
    EXPECT_TRUE(AdquisicionAbortada);
    ASSERT_EQ(cajas_.size(), 1u);
    EXPECT_EQ(cajas_[0].prompt, c.caja);
    EXPECT_EQ(cajas_[0].Icon(), corvane::forms::vbCritical);
    EXPECT_EQ(DispositivoAnalizador, -1);
  }
  // The 8530's block starts "#A"; the ZVA's sweep time is a number of seconds in any form.
  ModoFrecuencia = corvane::acqdef::ClaseModo::CW;
  cajas_.clear();
  AdquisicionAbortada = false;
  auto& hp = Pon(Model::Hp8530, "8530");
  Barre(hp, kArmado[1], 5);
  hp.spoilReply = [](std::string r) { return r.rfind("#A", 0) == 0 ? r.replace(1, 1, "B") : r; };
  std::vector<std::string> tabla;
  LeeTrazaAnalizador(1, tabla);
  ASSERT_EQ(cajas_.size(), 1u);
  EXPECT_EQ(cajas_[0].prompt,
            "The 8530 analyzer answered \"#B\" to OUTPDATA;; a FORM3 block (\"#A\" and its length) was expected." + fin);
  EXPECT_TRUE(AdquisicionAbortada);
  ModoFrecuencia = corvane::acqdef::ClaseModo::MF;
  for (const auto& [respuesta, caja] : {std::pair<std::string, std::string>{"+1.00000000E-03\n", ""},
                                        {"0.001s\n", "The ZVA analyzer answered \"0.001s\" to SENS:SWE:TIME?; the sweep "
                                                     "time in seconds was expected." + fin},
                                        {"-0.001\n", "The ZVA analyzer answered \"-0.001\" to SENS:SWE:TIME?; the sweep "
                                                     "time in seconds was expected." + fin}}) {
    SCOPED_TRACE(respuesta);
    cajas_.clear();
    AdquisicionAbortada = false;
    auto& zva = Pon(Model::Zva, "ZVA");
    InicializaAnalizador();
    zva.spoilReply = cambia("0.001\n", respuesta);
    PreparaAnalizadorMedida();
    EXPECT_EQ(AdquisicionAbortada, !caja.empty());
    ASSERT_EQ(cajas_.size(), caja.empty() ? 0u : 1u);
    if (!caja.empty()) {
      EXPECT_EQ(cajas_[0].prompt, caja);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Failed exchanges abandon the run with the analyzer's message and its handle closed.

TEST_F(Analizador, FailedPresetWriteAbandonsTheRun) {
  using Fault = corvane::sim::GpibBusSim::Fault;
  using Model = corvane::sim::Range::AnalyzerModel;
  using corvane::text::kCrLf;
  struct Caso {
    Fault fallo;
    std::string estado;
  };
  const Caso casos[] = {
      {Fault::Absent, "Tiempo de espera agotado" + kCrLf + "Transferencia GPIB interrumpida" + kCrLf},
      {Fault::BusError, "Error en el bus GPIB" + kCrLf},
      {Fault::RefuseWrite, "Ningun equipo escucha en el bus GPIB" + kCrLf},
  };
  for (const Caso& c : casos) {
    auto& a = Pon(Model::Zva, "ZVA");
    // Present for the connection (open, clear, release, open, poll, clear), then gone.
    range_.Gpib().SetFaultAfter(corvane::test::kAnalizador, c.fallo, 5);
    cajas_.clear();
    AdquisicionAbortada = false;
    InicializaAnalizador();
    ASSERT_EQ(cajas_.size(), 1u) << c.estado;
    EXPECT_EQ(cajas_[0].prompt, kMensajeAnalizador + kCrLf + c.estado);
    EXPECT_EQ(cajas_[0].Icon(), corvane::forms::vbCritical);
    EXPECT_TRUE(AdquisicionAbortada);
    EXPECT_EQ(DispositivoAnalizador, -1);
    EXPECT_LE(a.received.size(), 1u);
    range_.Gpib().SetFault(corvane::test::kAnalizador, Fault::None);
  }
}

TEST_F(Analizador, FailedSetUpWriteAbandonsTheRun) {
  using Fault = corvane::sim::GpibBusSim::Fault;
  using Model = corvane::sim::Range::AnalyzerModel;
  auto& a = Pon(Model::Hp8530, "8530");
  InicializaAnalizador();
  range_.Gpib().SetFault(corvane::test::kAnalizador, Fault::BusError);
  PreparaAnalizadorMedida();
  EXPECT_TRUE(AdquisicionAbortada);
  ASSERT_EQ(cajas_.size(), 1u);
  EXPECT_EQ(cajas_[0].prompt, kMensajeAnalizador + corvane::text::kCrLf + "Error en el bus GPIB" + corvane::text::kCrLf);
  EXPECT_EQ(a.received.size(), 1u + 9u);  // the identification and the preset only
}

// Each analyzer model takes the program's whole command set (preset, run set-up in both frequency
// modes, frequency commands, arming, reads) without a command it does not know, and ends in the
// state the commands describe.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "tests/sim/bench.h"

namespace {
class CommandSets : public corvane::test::Bench {
 protected:
  corvane::sim::Analyzer& Take(corvane::sim::Range::AnalyzerModel model, const std::vector<std::string>& commands) {
    auto& a = range_.AddAnalyzer(model, 16);
    int ud = Open(16);
    Send(ud, commands);
    return a;
  }
};
}  // namespace

TEST_F(CommandSets, Hp8510) {
  using Model = corvane::sim::Range::AnalyzerModel;
  auto& a = Take(Model::Hp8510,
                 {"PRES;", "HOLD;", "DEBUON;", "ADDRSOUR19;", "FREQ;SINP", "CENT12.5GHz;WAIT;", "CLES;SRQM 4,0;",
                  "POWE-10;", "CHAN1;S21;LINM", "LOGM;SCAL10;REFP10;", "AVERON64;", "STEP;SPAN800Hz;", "EDITMULS;",
                  "DEFISOUR1;MULD2;", "MULSON;", "EDITMULS;", "DEFA;MULSOFF;", "POIN401;", "TRIG;", "MARKOFF", "ENTO",
                  "REFP5;", "CORRON;", "CALS2;", "CENT13GHz;WAIT;", "CONT", "CLES;", "SING;", "FORM3;"});
  EXPECT_TRUE(a.Unknown().empty()) << a.Unknown().front();
  EXPECT_EQ(a.core.points, 401);
  EXPECT_EQ(a.core.cwGHz, 13.0);
  EXPECT_TRUE(a.core.externalTrigger);
}

TEST_F(CommandSets, Hp8530) {
  using Model = corvane::sim::Range::AnalyzerModel;
  auto& a = Take(Model::Hp8530,
                 {"PRES;WAIT;", "HOLD;", "DEBUON;", "ADDRSOUR19;", "CLES;SRQM 4,0;", "POWE-10;", "CHAN1;S21;LINM",
                  "LOGM;SCAL10;REFP10;", "AVERON64;", "EDITMULS;", "DEFISOUR1;MULD3;", "MULSON;", "ANGL", "STAR-60",
                  "STOP60", "INCA0.5", "PAR1TOFF;PAR2TOFF;PAR3TOFF;PAR4TOFF;", "TRGSEXT;STITON;", "IFCORRMAN", "MARKOFF",
                  "ENTO", "FREM12GHz;", "CORRON;", "CALS1;", "REFP5;", "FREM12.5GHz;WAIT;", "SING"});
  EXPECT_TRUE(a.Unknown().empty()) << a.Unknown().front();
  EXPECT_EQ(a.core.points, 241);
  EXPECT_TRUE(a.core.armed);
  EXPECT_TRUE(a.core.pointTrigger);

  auto& b = Take(Model::Hp8530, {"EDITMULS;", "DEFA;MULSOFF;", "CLEL;", "EDITLIST;", "SADD;", "CENT 10GHz;", "SPAN 0;",
                                 "POIN 1;", "SDON;", "SADD;", "CENT 11.5GHz;", "SPAN 0;", "POIN 1;", "SDON;",
                                 "EDITDONE;", "LISFREQ;", "PAR1TOFF;PAR2TOFF;PAR3TOFF;PAR4TOFF;", "TRGSEXT;STITOFF;",
                                 "IFCORRMAN", "MARKOFF", "ENTO", "SING", "CLES;", "SING;"});
  EXPECT_TRUE(b.Unknown().empty()) << b.Unknown().front();
  EXPECT_EQ(b.core.Frequencies(), (std::vector<double>{10, 11.5}));
  EXPECT_EQ(b.core.trace.size(), 2u);
}

TEST_F(CommandSets, Zva) {
  using Model = corvane::sim::Range::AnalyzerModel;
  auto& a = Take(Model::Zva, {"*rst", "DISP:WIND:TRAC:Y:BOTT -130; TOP -30", "SOUR:POW -10", "trig:sour ext",
                              "BAND 1000", "swe:poin 201", "*rst", "DISP:WIND:TRAC:Y:BOTT -130; TOP -30",
                              "SOUR:POW -10", "trig:sour ext", "trig:slope pos",
                              "SENS:SEGM1:DEF 10GHz,10GHz,1,-10,AUTO,0,1000",
                              "SENS:SEGM2:DEF 11GHz,11GHz,1,-10,AUTO,0,1000",
                              "SENS:SEGM3:DEF 12GHz,12GHz,1,-10,AUTO,0,1000", "SWE:TYPE SEGM", "SWE:COUN 201",
                              "OUTP:UPOR:BUSY:LINK SWEep", "init:cont off", "*cls", "init", "*opc", "FORM REAL,64 ",
                              "FORM:BORD NORM"});
  EXPECT_TRUE(a.Unknown().empty()) << a.Unknown().front();
  EXPECT_EQ(a.core.Frequencies(), (std::vector<double>{10, 11, 12}));
  EXPECT_EQ(a.core.sweepCount, 201);
  EXPECT_FALSE(a.core.pointTrigger);

  auto& b = Take(Model::Zva, {"*rst", "trig:sour ext", "trig:slope pos", "TRIG:LINK 'POINT'", "freq:cent 12GHz",
                              "freq:span 1Hz", "BAND 1000", "swe:poin 181", "freq:cent 12.25GHz", "freq:span?"});
  EXPECT_TRUE(b.Unknown().empty()) << b.Unknown().front();
  EXPECT_TRUE(b.core.pointTrigger);
  EXPECT_EQ(b.core.Frequencies(), std::vector<double>(181, 12.25));
}

TEST_F(CommandSets, Pna) {
  using Model = corvane::sim::Range::AnalyzerModel;
  std::vector<std::string> c = {"INIT1:CONT OFF", "SYST1:FPR", "DISPlay:WINDow1:STATE ON", "CALC1:PAR:DEF 'S_11',S11",
                                "DISPlay:WINDow1:TRACe1:FEED 'S_11'", "TRIG:SEQ:SCOP CURR", "TRIG:SEQ:SOUR MAN",
                                "TRIG:DEL .0003", "SENS1:BWID 1000HZ", "SENS:OFFS ON", "SENS:IF:SOUR:PATH 'A', Ext",
                                "SENS:SWE:TYPE SEGM", "SENS:SEGM:DEL:ALL", "SENS:SEGM:ARB ON",
                                "SENS:SEGM: X: SPACing LIN"};
  for (const char* f : {"12", "11", "10"})
    for (std::string s : {std::string("SENS:SEGM:ADD"), "SENS:SEGM:FREQ:CENT " + std::string(f) + "GHz",
                          std::string("SENS:SEGM:FREQ:SPAN 180"), std::string("SENS:SEGM ON"),
                          std::string("SENS:SEGM:SWE:POIN 1")})
      c.push_back(s);
  for (const char* s : {"SENS:SWE:TYPE SEGM", "DISP:WIND:TABL SEGM", "TRIG:SCOP CURR", "TRIG:SEQ:SOUR EXT",
                        "CONT:SIGN BNC1,TIENEGATIVE", "SENS:SWE:TRIG:POIN OFF", "SOUR:POW -10",
                        "DISP:WIND:TRAC:Y:PDIV 20", "SENS:SWE:POIN 3", "SYST:FIFO ON", "SYST:FIFO:DATA:CLEAR", "*CLS",
                        "*OPC", "SYST:FIFO:DATA:CLEAR", "FORM REAL,64", "*OPC?", "SENS:FREQ:CENT 12ghz",
                        "SENS:FREQ:SPAN?"})
    c.push_back(s);
  auto& a = Take(Model::Pna, c);
  EXPECT_TRUE(a.Unknown().empty()) << a.Unknown().front();
  EXPECT_EQ(a.core.Frequencies(), (std::vector<double>{10, 11, 12}));
  EXPECT_TRUE(a.core.fifoOn);
  EXPECT_TRUE(a.core.externalTrigger);
  EXPECT_FALSE(a.core.pointTrigger);
}

TEST_F(CommandSets, UnknownCommandsAreNoted) {
  using Model = corvane::sim::Range::AnalyzerModel;
  auto& a = Take(Model::Zva, {"*rst", "CALC:FORM MLOG"});
  ASSERT_EQ(a.Unknown().size(), 1u);
  EXPECT_EQ(a.Unknown()[0], "CALC:FORM MLOG");
  // The range records it with the instrument that refused it.
  std::vector<corvane::sim::Refusal> r = range_.TakeRefusals();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].instrument, "ZVA at address 16");
  EXPECT_EQ(r[0].command, "CALC:FORM MLOG");
  EXPECT_EQ(r[0].reason, "not a command of the ZVA");
}

// A command of another model is a command error, as on the instrument: noted, not obeyed.
TEST_F(CommandSets, EachModelRefusesTheCommandsOfTheOthers) {
  using Model = corvane::sim::Range::AnalyzerModel;
  struct Caso {
    Model model;
    std::vector<std::string> ajenos;
  };
  const Caso casos[] = {
      {Model::Hp8510, {"ANGL", "TRGSEXT;", "STITON;", "FREM12GHz;", "INCA1", "*rst", "SWE:POIN 201"}},
      {Model::Hp8530, {"SINP", "STEP;", "TRIG;", "CONT", "*CLS"}},
      {Model::Zva, {"SYST1:FPR", "SENS:SWE:TRIG:POIN ON", "SYST:FIFO ON", "CONT:SIGN BNC1,TIENEGATIVE", "SENS1:BWID 10HZ",
                    "PRES;", "SENS:SEGM:ADD"}},
      {Model::Pna, {"BAND 1000", "SWE:COUN 201", "TRIG:LINK 'POINT'", "CALC:DATA:NSW:COUN?", "FORM:BORD NORM",
                    "SENS:SEGM1:DEF 10GHz,10GHz,1,-10,AUTO,0,1000", "OUTPDATA;"}},
  };
  for (const Caso& c : casos) {
    auto& a = Take(c.model, c.ajenos);
    EXPECT_EQ(a.Unknown().size(), c.ajenos.size()) << static_cast<int>(c.model);
  }
  // Refused, so not obeyed: the ZVA keeps its points after a PNA's point command form it lacks.
  auto& zva = Take(Model::Zva, {"*rst", "SENS:SWE:TRIG:POIN ON"});
  EXPECT_FALSE(zva.core.pointTrigger);
  range_.TakeRefusals();
}

TEST_F(CommandSets, ScpiHeadersInTheirLongShortAndDefaultForms) {
  using corvane::sim::ParseScpiUnit;
  EXPECT_EQ(ParseScpiUnit("DISPlay:WINDow1:TRACe1:FEED 'S_11'", "").header, "DISP:WIND:TRAC:FEED");
  EXPECT_EQ(ParseScpiUnit("SENS1:SWE:POIN 201", "").header, "SWE:POIN");
  EXPECT_EQ(ParseScpiUnit("swe:poin 201", "").header, "SWE:POIN");
  EXPECT_EQ(ParseScpiUnit("TRIG:SEQ:SOUR EXT", "").header, "TRIG:SOUR");
  EXPECT_EQ(ParseScpiUnit("SENS:SEGM: X: SPACing LIN", "").header, "SEGM:X:SPAC");
  EXPECT_EQ(ParseScpiUnit("TOP -30", "DISP:WIND:TRAC:Y").header, "DISP:WIND:TRAC:Y:TOP");
  auto u = ParseScpiUnit("SENS:SEGM3:DEF 10GHz,10GHz", "");
  EXPECT_EQ(u.header, "SEGM:DEF");
  EXPECT_EQ(u.suffixes[0], 3);
  EXPECT_EQ(u.arguments, "10GHz,10GHz");
  EXPECT_EQ(ParseScpiUnit("CALC:DATA:NSW:FIRS? SDAT, 3", "").header, "CALC:DATA:NSW:FIRS?");
}

// A preset puts back what the instrument's own preset puts back.
TEST_F(CommandSets, PresetResetsTheSettings) {
  using Model = corvane::sim::Range::AnalyzerModel;
  auto& zva = Take(Model::Zva, {"swe:poin 11", "SOUR:POW -10", "BAND 10", "trig:sour ext", "TRIG:LINK 'POINT'",
                                "SWE:COUN 5", "FORM:BORD NORM", "*rst"});
  EXPECT_EQ(zva.core.points, 201);
  EXPECT_EQ(zva.core.powerDbm, 0);
  EXPECT_TRUE(zva.core.bandwidth.empty());
  EXPECT_FALSE(zva.core.externalTrigger);
  EXPECT_FALSE(zva.core.pointTrigger);
  EXPECT_EQ(zva.core.sweepCount, 1);
  EXPECT_FALSE(zva.core.bigEndian);  // the ZVA's own byte order is swapped
  auto& hp = Take(Model::Hp8530, {"POWE-10;", "CALS2;", "MULSON;", "S21;", "PRES;"});
  EXPECT_EQ(hp.core.powerDbm, 0);
  EXPECT_TRUE(hp.core.calSet.empty());
  EXPECT_FALSE(hp.core.multipleSource);
  EXPECT_EQ(hp.core.parameter, "S11");
  // The PNA's factory preset leaves no measurement: its data is refused until one is defined.
  auto& pna = Take(Model::Pna, {"SYST1:FPR", "CALC:DATA? SDATA"});
  EXPECT_EQ(pna.Unknown().size(), 1u);
  EXPECT_EQ(range_.TakeRefusals().size(), 1u);
  int ud = Open(16);
  Send(ud, {"CALC1:PAR:DEF 'S_11',S11", "FORM REAL,64", "CALC:DATA? SDATA"});
  EXPECT_EQ(ReadBytes(ud, 1), "#");
}

// A trigger that comes while the analyzer still measures the last point is lost: a sweep that is
// too fast for the analyzer has points missing.
TEST_F(CommandSets, BusyAnalyzerMissesTheNextTrigger) {
  using Model = corvane::sim::Range::AnalyzerModel;
  auto& a = Take(Model::Zva, {"*rst", "trig:sour ext", "TRIG:LINK 'POINT'", "swe:poin 10", "init"});
  a.core.pointTime = 0.3;
  for (int p = 0; p < 10; ++p) {
    range_.Trigger(corvane::sim::AZIM, p);
    clock_.Advance(0.2);
  }
  EXPECT_EQ(a.core.triggersSeen, 10);
  EXPECT_EQ(a.core.triggersMissed, 5);
  EXPECT_EQ(a.core.next, 5u);
  EXPECT_TRUE(a.core.armed);
}

// A measurement the program asks for (the point a controller reports, in a multifrequency run)
// keeps each model busy for its frequencies at its own time per frequency: 2 ms on the 8510, which
// steps its source, half a millisecond on the others. Its completion comes when it is over: the
// PNA's reply to "*OPC?" is read that moment, not at a later round of the clock; the 8510's status
// byte says it at the poll that follows. A measurement asked for while the analyzer stalls waits
// for the stall to end.
TEST_F(CommandSets, APointAskedForTakesTheModelsTimeForEachFrequency) {
  using Model = corvane::sim::Range::AnalyzerModel;
  const struct {
    const char* modelo;
    Model model;
    std::vector<std::string> preparacion, pide, completo;  // the point asked for, and its completion asked
    double segundos;                                        // a frequency
  } casos[] = {
      {"8510", Model::Hp8510,
       {"CLEL;", "EDITLIST;", "SADD;", "CENT 11GHz;", "SPAN 2000MHz;", "POIN 3;", "SDON;", "EDITDONE;", "LISFREQ;", "TRIG;",
        "CONT"},
       {"CLES;", "SING;"}, {}, 0.002},
      {"8530", Model::Hp8530,
       {"CLEL;", "EDITLIST;", "SADD;", "CENT 10GHz;", "SPAN 0;", "POIN 1;", "SDON;", "SADD;", "CENT 11GHz;", "SPAN 0;",
        "POIN 1;", "SDON;", "SADD;", "CENT 12GHz;", "SPAN 0;", "POIN 1;", "SDON;", "EDITDONE;", "LISFREQ;",
        "TRGSEXT;STITOFF;"},
       {"CLES;", "SING;"}, {}, 0.0005},
      {"ZVA", Model::Zva,
       {"*rst", "trig:sour ext", "SENS:SEGM1:DEF 10GHz,10GHz,1,-10,AUTO,0,1000", "SENS:SEGM2:DEF 11GHz,11GHz,1,-10,AUTO,0,1000",
        "SENS:SEGM3:DEF 12GHz,12GHz,1,-10,AUTO,0,1000", "SWE:TYPE SEGM", "init:cont off", "*cls", "init", "*opc"},
       {"*CLS", "INIT:IMM"}, {"*OPC?"}, 0.0005},
      {"PNA", Model::Pna,
       {"SENS:SWE:TYPE SEGM", "SENS:SEGM:DEL:ALL", "SENS:SEGM:ADD", "SENS:SEGM:FREQ:CENT 12GHz", "SENS:SEGM:ADD",
        "SENS:SEGM:FREQ:CENT 11GHz", "SENS:SEGM:ADD", "SENS:SEGM:FREQ:CENT 10GHz", "TRIG:SEQ:SOUR EXT",
        "SENS:SWE:TRIG:POIN OFF", "*CLS", "*OPC"},
       {"*CLS", "INIT:IMM"}, {"*OPC?"}, 0.0005},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.modelo);
    auto& a = Take(c.model, c.preparacion);
    ASSERT_EQ(a.core.FrequencyCount(), 3u);
    int ud = Open(16);
    clock_.Advance(0.1);
    Send(ud, c.pide);
    const double pedido = clock_.Now();
    EXPECT_TRUE(a.core.Busy());
    EXPECT_NEAR(a.core.busyUntil - pedido, 3 * c.segundos, 1e-9);
    if (!c.completo.empty()) {
      Send(ud, c.completo);
      EXPECT_EQ(ReadBytes(ud, 3), "+1\n");
      EXPECT_LT(clock_.Now() - pedido, 3 * c.segundos + 0.0005);
    }
    clock_.Advance(3 * c.segundos);
    EXPECT_FALSE(a.core.Busy());

    // The stall at the next pulse: asked for meanwhile, the point waits for it.
    a.core.stallAfter = 0;
    a.core.stallSeconds = 0.05;
    a.core.armed = a.core.externalTrigger = true;
    const double pulso = clock_.Now();
    range_.Trigger(corvane::sim::AZIM, 1);
    Send(ud, c.pide);
    EXPECT_NEAR(a.core.busyUntil - pulso, 0.05 + 3 * c.segundos, 1e-9);
    if (!c.completo.empty()) {
      Send(ud, c.completo);
      EXPECT_EQ(ReadBytes(ud, 3), "+1\n");
      EXPECT_GE(clock_.Now() - pulso, 0.05 + 3 * c.segundos);
    }
    EXPECT_TRUE(a.Unknown().empty()) << a.Unknown().front();
  }
}

// A trigger pulse reaches the analyzer on its own line: whether it finds the analyzer busy is
// judged at the moment the pulse came, however late the simulation delivers it. Pulses 1 ms apart
// delivered together 50 ms late are all measured, each at its own point.
TEST_F(CommandSets, APulseDeliveredLateIsJudgedAtItsOwnMoment) {
  using Model = corvane::sim::Range::AnalyzerModel;
  auto& a = Take(Model::Pna, {"TRIG:SEQ:SOUR EXT", "SENS:SWE:TRIG:POIN ON", "SENS:SWE:POIN 5", "*CLS", "*OPC"});
  const double origen = clock_.Now();
  clock_.Advance(0.055);
  for (int p = 0; p < 5; ++p) range_.Trigger(corvane::sim::AZIM, p, origen + 0.001 * p);
  EXPECT_EQ(a.core.triggersMissed, 0);
  EXPECT_EQ(a.core.next, 5u);
  const corvane::sim::ApertureAntenna antena;
  for (int p = 0; p < 5; ++p) {
    corvane::sim::SlotPositions pos{};
    pos[corvane::sim::AZIM] = p;
    EXPECT_EQ(a.core.trace[static_cast<std::size_t>(p)], antena.Sample(pos, a.core.cwGHz)) << p;
  }
}

// "*OPC" asks for bit 0 of the event status register once the operations under way are over: a
// sweep triggered point by point is one until its last point is measured. Reading the register
// clears it. A stall loses the pulses that come meanwhile: that sweep never completes.
TEST_F(CommandSets, OperationCompleteOnlyOnceTheTriggeredSweepIsWhole) {
  using Model = corvane::sim::Range::AnalyzerModel;
  for (const Model m : {Model::Pna, Model::Zva}) {
    SCOPED_TRACE(m == Model::Pna ? "PNA" : "ZVA");
    auto& a = m == Model::Pna
                  ? Take(m, {"TRIG:SEQ:SOUR EXT", "SENS:SWE:TRIG:POIN ON", "SENS:SWE:POIN 4", "*CLS", "*OPC"})
                  : Take(m, {"*rst", "trig:sour ext", "TRIG:LINK 'POINT'", "swe:poin 4", "init:cont off", "*cls",
                             "init", "*opc"});
    int ud = Open(16);
    auto registro = [&] {
      Send(ud, {"*ESR?"});
      return ReadBytes(ud, 2);
    };
    for (int p = 0; p < 3; ++p) {
      range_.Trigger(corvane::sim::AZIM, p);
      clock_.Advance(0.01);
      EXPECT_EQ(registro(), "0\n") << p;
    }
    range_.Trigger(corvane::sim::AZIM, 3);
    clock_.Advance(0.01);
    EXPECT_EQ(registro(), "1\n");
    EXPECT_EQ(registro(), "0\n");
    EXPECT_TRUE(a.Unknown().empty());

    // Armed again; the analyzer stalls for 0.05 s at the second pulse: that pulse and the next are
    // lost, the last two are measured, and the sweep still lacks two points.
    Send(ud, {m == Model::Pna ? "*CLS" : "init", "*OPC"});
    a.core.stallAfter = 1;
    a.core.stallSeconds = 0.05;
    for (int p = 0; p < 4; ++p) {
      range_.Trigger(corvane::sim::AZIM, p);
      clock_.Advance(0.03);
    }
    EXPECT_EQ(a.core.next, 2u);
    EXPECT_EQ(registro(), "0\n");
    EXPECT_TRUE(a.core.TriggeredSweepPending());
  }
}

// A single sweep stepped by trigger pulses, the 8530's over its angle range (TRGSEXT;STITON;) and
// the 8510's over its POIN points (TRIG;): bit 4 of the status byte ("single sweep complete") sets
// at the last pulse of the sweep SING armed and stays set until CLES, and each point is the
// antenna's where its pulse came, at the centre frequency. A stall loses the pulses that come
// meanwhile: the sweep lacks their points and the bit stays clear. The 8510 in list mode (LISFREQ,
// as for a multifrequency point) measures its whole list on SING at once, with no pulse; its
// continual sweep (CONT) never sets the bit.
TEST_F(CommandSets, ATriggeredSingleSweepSaysItIsCompleteOnlyWithEveryPoint) {
  using Model = corvane::sim::Range::AnalyzerModel;
  const struct {
    const char* modelo;
    Model model;
    std::vector<std::string> preparacion;
    int puntos;
  } casos[] = {
      {"8530", Model::Hp8530, {"ANGL", "STAR-1", "STOP2", "INCA1", "TRGSEXT;STITON;", "FREM12GHz;", "CLES;", "SING"}, 4},
      {"8510", Model::Hp8510, {"FREQ;SINP", "CENT12GHz;WAIT;", "POIN51;", "TRIG;", "CLES;", "SING"}, 51},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.modelo);
    auto& a = Take(c.model, c.preparacion);
    int ud = Open(16);
    auto estado = [&] {
      int s = -1;
      ibrsp(ud, s);
      return s;
    };
    for (int p = 0; p + 1 < c.puntos; ++p) {
      range_.Trigger(corvane::sim::AZIM, p - 1);
      clock_.Advance(0.01);
      ASSERT_EQ(estado() & 16, 0) << p;
    }
    range_.Trigger(corvane::sim::AZIM, c.puntos - 2);
    clock_.Advance(0.01);
    EXPECT_EQ(estado(), 16);
    EXPECT_EQ(estado(), 16);  // a poll leaves it set
    ASSERT_EQ(a.core.trace.size(), static_cast<std::size_t>(c.puntos));
    for (int k = 0; k < c.puntos; ++k) EXPECT_SAMPLE_NEAR(a.core.trace[static_cast<std::size_t>(k)], AtAzimuth(k - 1, 12));
    Send(ud, {"CLES;"});
    EXPECT_EQ(estado(), 0);

    // Armed again; the stall at the second pulse lasts past the third: two points short.
    Send(ud, {"SING"});
    a.core.stallAfter = 1;
    a.core.stallSeconds = 0.05;
    for (int p = 0; p < c.puntos; ++p) {
      range_.Trigger(corvane::sim::AZIM, p - 1);
      clock_.Advance(0.03);
    }
    EXPECT_EQ(a.core.next, static_cast<std::size_t>(c.puntos - 2));
    EXPECT_EQ(a.core.triggersMissed, 2);
    EXPECT_EQ(estado(), 0);
    // The two pulses it lacks complete it, however late.
    for (int p = 0; p < 2; ++p) {
      range_.Trigger(corvane::sim::AZIM, c.puntos + p);
      clock_.Advance(0.01);
    }
    EXPECT_EQ(estado(), 16);
    EXPECT_TRUE(a.Unknown().empty()) << a.Unknown().front();
  }

  // The 8510 in list mode: SING measures the list at once, no pulse needed.
  ASSERT_TRUE(corvane::sim::Configure(range_, "analyzer=8510@16,list=10:11"));
  int ud = Open(16);
  Send(ud, {"CENT12GHz;WAIT;", "POIN51;", "TRIG;", "CONT", "CLES;", "SING;"});
  clock_.Advance(0.1);
  int s = -1;
  ibrsp(ud, s);
  EXPECT_EQ(s, 16);
  const auto& lista = range_.TheAnalyzer()->core.trace;
  ASSERT_EQ(lista.size(), 2u);
  EXPECT_SAMPLE_NEAR(lista[0], AtAzimuth(0, 10));
  EXPECT_SAMPLE_NEAR(lista[1], AtAzimuth(0, 11));

  // The 8510's continual sweep: every point measured, the bit never set.
  auto& b = Take(Model::Hp8510, {"POIN51;", "TRIG;", "CLES;", "CONT"});
  ud = Open(16);
  for (int p = 0; p < 51; ++p) {
    range_.Trigger(corvane::sim::AZIM, p);
    clock_.Advance(0.01);
  }
  EXPECT_EQ(b.core.next, 51u);
  ibrsp(ud, s);
  EXPECT_EQ(s & 16, 0);
  EXPECT_TRUE(b.Unknown().empty());
}

TEST_F(CommandSets, InjectedBadData) {
  using Model = corvane::sim::Range::AnalyzerModel;
  using corvane::test::Sample;
  auto& a = Take(Model::Zva, {"*rst", "FORM:BORD NORM", "swe:poin 3", "init:cont off", "*cls", "init", "*opc"});
  a.core.trace = {Sample(1, 2), Sample(3, 4), Sample(5, 6)};
  int ud = Open(16);
  auto bloque = [&](corvane::sim::DataFault f) {
    a.core.fault = f;
    a.core.faultCount = 1;
    Send(ud, {"CALC:DATA? SDATA"});
    long announced = ReadBlockHeader(ud);
    std::vector<Sample> s;
    for (std::string b = ReadBytes(ud, 16); b.size() == 16; b = ReadBytes(ud, 16)) s.push_back(Decode(b));
    return std::make_pair(announced, s);
  };
  auto [corto, muestrasCorto] = bloque(corvane::sim::DataFault::Short);
  EXPECT_EQ(corto, 32);
  EXPECT_EQ(muestrasCorto.size(), 2u);
  auto [erroneo, muestrasErroneo] = bloque(corvane::sim::DataFault::WrongCount);
  EXPECT_EQ(erroneo, 64);
  EXPECT_EQ(muestrasErroneo.size(), 3u);
  auto nan = bloque(corvane::sim::DataFault::NotANumber).second;
  EXPECT_TRUE(std::isnan(nan[0].real()));
  auto inf = bloque(corvane::sim::DataFault::Infinite).second;
  EXPECT_TRUE(std::isinf(inf[0].real()));
  // Used up: the next block is whole again.
  Send(ud, {"CALC:DATA? SDATA"});
  EXPECT_EQ(ReadBlockHeader(ud), 48);
  // A completion query answered otherwise than "+1".
  a.core.badOpcCount = 1;
  Send(ud, {"*OPC?"});
  EXPECT_EQ(ReadBytes(ud, 2), "+0");
  Send(ud, {"*OPC?"});
  EXPECT_EQ(ReadBytes(ud, 2), "+1");
}

// ---------------------------------------------------------------------------------------------
// Each model reads every argument as its manual gives it: a unit it does not know, a value out of
// its range, a point count it lacks or an argument of the wrong kind makes the command an error,
// refused and recorded on the range (with the instrument and the reason), and never obeyed.

namespace {

// What a refused command must leave as it was.
struct Estado {
  double cwGHz;
  int points;
  std::string parameter;
  corvane::sim::DataFormat format;
  std::vector<double> list;
  std::string calSet;
  bool operator==(const Estado&) const = default;
};
Estado EstadoDe(const corvane::sim::Analyzer& a) {
  return {a.core.cwGHz, a.core.points, a.core.parameter, a.core.format, a.core.list, a.core.calSet};
}

}  // namespace

TEST_F(CommandSets, ArgumentsTheManualDoesNotAllowAreRefusedAndNotObeyed) {
  using Model = corvane::sim::Range::AnalyzerModel;
  struct Caso {
    Model model;
    const char* orden;    // as sent
    const char* unidad;   // the unit refused
    const char* motivo;   // part of the reason
  };
  const Caso casos[] = {
      {Model::Hp8510, "CENT12GZ;WAIT;", "CENT12GZ", "needs a frequency"},
      {Model::Hp8510, "CENT12;", "CENT12", "outside"},  // 12 Hz: a bare number is Hz
      {Model::Hp8510, "CHAN1;S211;LINM", "S211", "S21 takes no argument"},
      {Model::Hp8510, "POIN52;", "POIN52", "51, 101, 201, 401 or 801"},
      {Model::Hp8510, "AVERON0;", "AVERON0", "whole number from 1 to 4096"},
      {Model::Hp8510, "CALS9;", "CALS9", "from 1 to 8"},
      {Model::Hp8510, "SRQM 4;", "SRQM 4", "two whole numbers"},
      {Model::Hp8510, "MARKOFF2", "MARKOFF2", "takes no argument"},
      {Model::Hp8510, "FORM1;", "FORM1", "sends no FORM1 data"},
      {Model::Hp8530, "FREM12GZ;WAIT;", "FREM12GZ", "needs a frequency"},
      {Model::Hp8530, "INCA0", "INCA0", "outside"},
      {Model::Hp8530, "STARx", "STARx", "needs a number"},
      {Model::Zva, "freq:cent 12", "freq:cent 12", "12 Hz is outside the ZVA's"},
      {Model::Zva, "swe:poin many", "swe:poin many", "needs a number"},
      {Model::Zva, "SWE:POIN 0", "SWE:POIN 0", "outside 1 to 60001"},
      {Model::Zva, "FORM REAL,16", "FORM REAL,16", "REAL,64, REAL,32 or ASCii"},
      {Model::Zva, "TRIG:LINK POINT", "TRIG:LINK POINT", "'POINT'"},
      {Model::Zva, "TRIG:SOUR EXTERN", "TRIG:SOUR EXTERN", "takes IMM, EXT, MAN"},
      {Model::Zva, "SENS:SEGM1:DEF 10GHz,10GHz,1,-10,AUTO,0", "SENS:SEGM1:DEF 10GHz,10GHz,1,-10,AUTO,0", "takes start"},
      {Model::Zva, "CALC:DATA? FDATA", "CALC:DATA? FDATA", "takes SDAT"},
      {Model::Zva, "*RST 1", "*RST 1", "takes no argument"},
      {Model::Pna, "CALC:PAR:DEF 'S_99',S99", "CALC:PAR:DEF 'S_99',S99", "S11, S12, S21 or S22"},
      {Model::Pna, "SENS:FREQ:CENT 12", "SENS:FREQ:CENT 12", "outside the PNA's"},
      {Model::Pna, "SENS:SWE:POIN many", "SENS:SWE:POIN many", "needs a number"},
      {Model::Pna, "SENS:SWE:POIN 40000", "SENS:SWE:POIN 40000", "outside 1 to 32001"},
      {Model::Pna, "DISP:WIND:TRAC:FEED 'S_22'", "DISP:WIND:TRAC:FEED 'S_22'", "defined measurement"},
      {Model::Pna, "SYST:FIFO:DATA? some", "SYST:FIFO:DATA? some", "POINTS"},
      {Model::Pna, "SENS:SEGM99999999999:DEF 1", "SENS:SEGM99999999999:DEF 1", "not a command of the PNA"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.orden);
    auto& a = range_.AddAnalyzer(c.model, 16);
    int ud = Open(16);
    const Estado antes = EstadoDe(a);
    Send(ud, {c.orden});
    std::vector<corvane::sim::Refusal> r = range_.TakeRefusals();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].command, c.unidad);
    EXPECT_NE(r[0].reason.find(c.motivo), std::string::npos) << r[0].reason;
    EXPECT_EQ(r[0].instrument, a.name);
    EXPECT_TRUE(EstadoDe(a) == antes);
  }
}

// The same settings in the other forms the manuals allow: units in any case, a bare frequency in
// Hz, long SCPI headers, a whole number sent with decimals.
TEST_F(CommandSets, ArgumentsAreReadWithTheirUnits) {
  using Model = corvane::sim::Range::AnalyzerModel;
  struct Caso {
    Model model;
    const char* orden;
    double cwGHz;
    int points;
  };
  const Caso casos[] = {
      {Model::Hp8510, "CENT12.5GHz;WAIT;", 12.5, 201},
      {Model::Hp8510, "cent 12500 mhz;", 12.5, 201},
      {Model::Hp8510, "CENT12500000000;", 12.5, 201},
      {Model::Hp8510, "POIN801;", 1, 801},
      {Model::Hp8530, "FREM9.5GHz;WAIT;", 9.5, 201},
      {Model::Zva, "freq:cent 12GHz", 12, 201},
      {Model::Zva, "SENSE:FREQUENCY:CENTER 12000 MHZ", 12, 201},
      {Model::Zva, "FREQ:CENT 1.2E10", 12, 201},
      {Model::Zva, "swe:poin 181", 1, 181},
      {Model::Pna, "SENS:FREQ:CENT 12ghz", 12, 201},
      {Model::Pna, "SENS1:SWE:POINTS 11.0", 1, 11},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.orden);
    auto& a = Take(c.model, {c.orden});
    EXPECT_TRUE(a.Unknown().empty());
    EXPECT_DOUBLE_EQ(a.core.cwGHz, c.cwGHz);
    EXPECT_EQ(a.core.points, c.points);
  }
}

// The data formats the program could ask for come as asked: 32-bit numbers in a block of 8 bytes
// a value, or ASCII numbers (the ZVA and PNA separate them with commas, the 8510's FORM4 gives a
// line a value); the numbers are the antenna's, at single precision for the 32-bit ones.
TEST_F(CommandSets, DataFormatsAreHonoured) {
  using Model = corvane::sim::Range::AnalyzerModel;
  using corvane::test::Sample;
  auto checks = [&](const std::vector<Sample>& got, double az, double tolerance) {
    ASSERT_EQ(got.size(), 3u);
    for (const Sample& s : got) {
      EXPECT_NEAR(s.real(), AtAzimuth(az, 12).real(), tolerance);
      EXPECT_NEAR(s.imag(), AtAzimuth(az, 12).imag(), tolerance);
    }
  };
  auto floats = [](const std::string& bytes, bool big) {
    std::vector<Sample> out;
    auto one = [&](std::size_t at) {
      std::uint32_t b = 0;
      for (std::size_t k = 0; k < 4; ++k) {
        std::uint32_t byte = static_cast<unsigned char>(bytes[at + k]);
        b |= big ? byte << (8 * (3 - k)) : byte << (8 * k);
      }
      float f;
      std::memcpy(&f, &b, 4);
      return static_cast<double>(f);
    };
    for (std::size_t at = 0; at + 8 <= bytes.size(); at += 8) out.emplace_back(one(at), one(at + 4));
    return out;
  };
  auto ascii = [](const std::string& text) {
    std::vector<double> v;
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t end = text.find_first_of(",\n", at);
      if (end == std::string::npos) end = text.size();
      if (end > at) v.push_back(std::stod(text.substr(at, end - at)));
      at = end + 1;
    }
    std::vector<Sample> out;
    for (std::size_t i = 0; i + 1 < v.size(); i += 2) out.emplace_back(v[i], v[i + 1]);
    return out;
  };
  // The ZVA: three points at azimuth 0 (no axis moves), REAL,32 in both byte orders, then ASCII.
  auto& zva = Take(Model::Zva, {"*rst", "freq:cent 12GHz", "swe:poin 3", "init:cont off", "*cls", "INIT:IMM"});
  int ud = Open(16);
  for (const char* order : {"NORM", "SWAP"}) {
    Send(ud, {"FORM REAL,32", std::string("FORM:BORD ") + order, "CALC:DATA? SDATA"});
    EXPECT_EQ(ReadBlockHeader(ud), 24);
    checks(floats(ReadBytes(ud, 24), std::string(order) == "NORM"), 0, 1e-6);
    EXPECT_EQ(ReadBytes(ud, 1), "\n");
  }
  Send(ud, {"FORM ASCII", "CALC:DATA? SDATA"});
  std::string text = ReadBytes(ud, 4000);
  EXPECT_EQ(std::count(text.begin(), text.end(), ','), 5);
  checks(ascii(text), 0, 1e-12);
  EXPECT_TRUE(zva.Unknown().empty());
  // The 8510: FORM2 (32-bit, the FORM3 block's header) and FORM4 (a line a point).
  auto& hp = Take(Model::Hp8510, {"PRES;", "CENT12GHz;", "POIN51;", "SING;"});
  ud = Open(16);
  Send(ud, {"FORM2;", "OUTPDATA;"});
  ASSERT_EQ(ReadForm3Header(ud), 51 * 8);
  std::vector<Sample> tres = floats(ReadBytes(ud, 51 * 8), true);
  tres.resize(3);
  checks(tres, 0, 1e-6);
  Send(ud, {"FORM4;", "OUTPDATA;"});
  text = ReadBytes(ud, 100000);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 51);
  tres = ascii(text);
  EXPECT_EQ(tres.size(), 51u);
  tres.resize(3);
  checks(tres, 0, 1e-12);
  EXPECT_TRUE(hp.Unknown().empty());
}

// The 8510's frequency list, what a single measurement (SING under TRIG;, a multifrequency point)
// measures with it, and what the program's preset does to it. Each row starts from a list the
// operator keyed in with its list mode on (or none), sends the preset, the multifrequency set-up
// with or without the program's list, then CLES;SING; and reads the trace. With no list entered
// by the program the preset leaves the 8510 out of list mode: SING awaits trigger pulses (the
// status byte stays 0) and the trace holds its 51 points at the centre frequency. With the list
// entered (in any order, a frequency twice, a segment of several points) it measures every
// frequency once, in increasing frequency, the operator's list gone; a list of one frequency
// twice. Each value against the antenna's own field.
TEST_F(CommandSets, Hp8510MeasuresTheListItHolds) {
  const std::vector<std::string> preset = {
      "PRES;",      "HOLD;",         "DEBUON;",        "ADDRSOUR19;", "FREQ;SINP", "CENT10GHz;WAIT;", "CLES;SRQM 4,0;",
      "POWE-10;",   "CHAN1;S21;LINM", "LOGM;SCAL10;REFP10;", "AVERON64;", "STEP;SPAN800Hz;", "EDITMULS;",
      "DEFA;MULSOFF;", "POIN51;"};
  auto lista = [](std::vector<const char*> ghz) {
    std::vector<std::string> c = {"CLEL;", "EDITLIST;"};
    for (const char* f : ghz)
      for (std::string m : {std::string("SADD;"), "CENT " + std::string(f) + "GHz;", std::string("SPAN 0;"),
                            std::string("POIN 1;"), std::string("SDON;")})
        c.push_back(m);
    c.insert(c.end(), {"EDITDONE;", "LISFREQ;"});
    return c;
  };
  const struct {
    const char* caso;
    const char* teclado;  // the list keyed in on the front panel, list mode on
    std::vector<std::string> programa;
    int estado;                       // the status byte after SING
    std::vector<double> frecuencias;  // of the trace's values
  } casos[] = {
      {"no list", "", {}, 0, std::vector<double>(51, 10)},
      {"the operator's list, through the preset", ",list=12:10:11", {}, 0, std::vector<double>(51, 10)},
      {"the program's list", "", lista({"10", "11", "12"}), 16, {10, 11, 12}},
      {"the program's list over a shorter one", ",list=10:11", lista({"10", "11", "12.5"}), 16, {10, 11, 12.5}},
      {"the program's list, decreasing", ",list=10:11:12", lista({"12", "11", "10"}), 16, {10, 11, 12}},
      {"a frequency twice", "", lista({"11", "10", "11"}), 16, {10, 11}},
      // A segment of 5 points from 9 to 11 GHz beside one of 12 GHz, and one of 10 GHz that the
      // first gives too.
      {"a linear segment",
       "",
       {"CLEL;", "EDITLIST;", "SADD;", "CENT 12GHz;", "SPAN 0;", "POIN 1;", "SDON;", "SADD;", "CENT 10000MHz;",
        "SPAN 2000MHz;", "POIN 5;", "SDON;", "SADD;", "CENT 10GHz;", "SDON;", "EDITDONE;", "LISFREQ;"},
       16,
       {9, 9.5, 10, 10.5, 11, 12}},
      // A list of one frequency is swept as two points, both at it.
      {"one frequency", ",list=10:11", lista({"11.5"}), 16, {11.5, 11.5}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    ASSERT_TRUE(corvane::sim::Configure(range_, "analyzer=8510@16" + std::string(c.teclado)));
    int ud = Open(16);
    Send(ud, preset);
    Send(ud, c.programa);
    Send(ud, {"TRIG;", "MARKOFF", "ENTO", "CONT", "CLES;", "SING;"});
    clock_.Advance(0.1);
    int s = -1;
    ibrsp(ud, s);
    EXPECT_EQ(s, c.estado);
    Send(ud, {"FORM3;", "OUTPDATA;"});
    ASSERT_EQ(ReadForm3Header(ud), static_cast<long>(16 * c.frecuencias.size()));
    const std::vector<corvane::test::Sample> traza = ReadSamples(ud, static_cast<long>(c.frecuencias.size()));
    for (std::size_t k = 0; k < traza.size(); ++k) {
      SCOPED_TRACE("point " + std::to_string(k + 1));
      // A point nothing measured is (0, 0), never the antenna's.
      EXPECT_SAMPLE_NEAR(traza[k], c.estado == 0 ? corvane::test::Sample() : AtAzimuth(0, c.frecuencias[k]));
    }
    EXPECT_TRUE(range_.TheAnalyzer()->Unknown().empty()) << range_.TheAnalyzer()->Unknown().front();
  }
}

// The list stays in the 8510 through a preset, which ends its list mode as STEP and SINP do;
// LISFREQ sweeps it again. An MF run's list is thus still held by a later CW run, out of list
// mode: its single sweep is stepped by the pulses at the centre frequency.
TEST_F(CommandSets, Hp8510PresetStepAndSinglePointEndTheListMode) {
  ASSERT_TRUE(corvane::sim::Configure(range_, "analyzer=8510@16,list=10:11"));
  auto& c = range_.TheAnalyzer()->core;
  int ud = Open(16);
  for (const char* fin : {"PRES;", "STEP;", "SINP;"}) {
    SCOPED_TRACE(fin);
    Send(ud, {"LISFREQ;"});
    EXPECT_TRUE(c.listMode);
    EXPECT_EQ(c.Frequencies(), (std::vector<double>{10, 11}));
    Send(ud, {fin});
    EXPECT_FALSE(c.listMode);
    EXPECT_EQ(c.frequencyList.Frequencies(), (std::vector<double>{10, 11}));
  }
  Send(ud, {"CENT12GHz;WAIT;", "POIN51;", "TRIG;", "CLES;", "SING"});
  for (int p = 0; p < 51; ++p) {
    range_.Trigger(corvane::sim::AZIM, p);
    clock_.Advance(0.01);
  }
  int s = -1;
  ibrsp(ud, s);
  EXPECT_EQ(s, 16);
  ASSERT_EQ(c.trace.size(), 51u);
  for (int p = 0; p < 51; ++p) EXPECT_SAMPLE_NEAR(c.trace[static_cast<std::size_t>(p)], AtAzimuth(p, 12));
  EXPECT_TRUE(range_.TheAnalyzer()->Unknown().empty()) << range_.TheAnalyzer()->Unknown().front();
}

// The list editor refuses what the 8510 does not take, and a refused command changes nothing: a
// segment outside the editor, the end of a segment or of an editor not opened, the list mode while
// the editor is open or with no list, a sweep's point count that is none of the 8510's, a segment
// of more than 792 points, a list of more than 792, a 31st segment.
TEST_F(CommandSets, Hp8510ListEditorRefusesWhatThe8510DoesNot) {
  std::vector<std::string> treinta = {"CLEL;", "EDITLIST;"};
  for (int k = 0; k < 30; ++k) treinta.insert(treinta.end(), {"SADD;", "CENT " + std::to_string(10 + k) + "GHz;", "SDON;"});
  const struct {
    std::vector<std::string> antes;
    std::string comando;
  } casos[] = {
      {{}, "SADD;"},
      {{"EDITLIST;"}, "SDON;"},
      {{"EDITLIST;", "SADD;", "SDON;"}, "SDON;"},
      {{}, "EDITDONE;"},
      {{"EDITLIST;"}, "LISFREQ;"},
      {{"CLEL;"}, "LISFREQ;"},
      {{}, "POIN1;"},
      {{"EDITLIST;", "SADD;"}, "POIN793;"},
      {{"EDITLIST;", "SADD;", "CENT 10GHz;", "SPAN 1GHz;", "POIN 792;", "SDON;", "SADD;", "CENT 12GHz;", "SDON;"},
       "EDITDONE;"},
      {treinta, "SADD;"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.comando + " after " + ::testing::PrintToString(c.antes));
    ASSERT_TRUE(corvane::sim::Configure(range_, "analyzer=8510@16,list=10:11"));
    auto& a = *range_.TheAnalyzer();
    a.core.listMode = false;
    int ud = Open(16);
    Send(ud, c.antes);
    ASSERT_TRUE(a.Unknown().empty()) << a.Unknown().front();
    const auto lista = a.core.frequencyList.Frequencies();
    const int puntos = a.core.points;
    Send(ud, {c.comando});
    ASSERT_EQ(a.Unknown(), std::vector<std::string>{c.comando.substr(0, c.comando.size() - 1)});
    EXPECT_EQ(a.core.frequencyList.Frequencies(), lista);
    EXPECT_FALSE(a.core.listMode);
    EXPECT_EQ(a.core.points, puntos);
    range_.TakeRefusals();
  }
}

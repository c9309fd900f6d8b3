// Each analyzer model takes the program's whole command set (preset, run set-up in both frequency
// modes, frequency commands, arming, reads) without a command it does not know, and ends in the
// state the commands describe.
#include "tests/sim/bench.h"

using corvane::test::Bench;
using Model = corvane::sim::Range::AnalyzerModel;

namespace {
class CommandSets : public Bench {
 protected:
  corvane::sim::Analyzer& Take(Model model, const std::vector<std::string>& commands) {
    auto& a = range_.AddAnalyzer(model, 16);
    int ud = Open(16);
    Send(ud, commands);
    return a;
  }
};
}  // namespace

TEST_F(CommandSets, Hp8510) {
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
  auto& a = Take(Model::Zva, {"*rst", "CALC:FORM MLOG"});
  ASSERT_EQ(a.Unknown().size(), 1u);
  EXPECT_EQ(a.Unknown()[0], "CALC:FORM MLOG");
}

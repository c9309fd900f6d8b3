// Sweeps of a CAN drive axis on the simulated range: each register point triggers the analyzer,
// and the trace read back in the analyzer's byte layout holds the antenna at the points. One test
// per analyzer model in single-frequency mode, the ZVA and PNA also in multifrequency mode.
#include <ctime>

#include "base/Procedimientos.h"
#include "tests/sim/bench.h"

namespace {

// Address given to both AddAnalyzer and Open in every test, so the bench and the device the test
// talks to are the same instrument.
constexpr int kAnalyzer = 16;

// Fixture for the sweep tests: it opens the CAN bus and sets the movement globals before each
// test, and resets them afterwards. Sweep then drives one axis through a register sweep on the
// simulated range.
class CanSweep : public corvane::test::Bench {
 protected:
  // estado starts at -1, so the expectation fails unless AbreBusCAN writes 0 into it.
  CanSweep() {
    std::int32_t estado = -1;
    AbreBusCAN(estado);
    EXPECT_EQ(estado, 0);
    ModoMovimiento = "ModoQUOLMAR";
    ParadaSolicitada = false;
  }
  // Resets the globals the constructor set, so they do not carry into other tests run in the same
  // process.
  ~CanSweep() override {
    BusCANAbierto = 0;
    ModoMovimiento.clear();
  }

  // One register sweep of drive axis a from s to e by inc degrees at speed degrees a second, in
  // the order of the acquisition's CAN set-up (speeds and step as drive values); returns the
  // drive's point count read after arrival.
  double Sweep(int a, double s, double e, double inc, double speed) {
    // A single result code shared by every drive call below; each lambda checks it for 0 right
    // after its call.
    std::int32_t r = 0;
    // Degrees to drive units, times 10000 and rounded: 0.5 gives 5000, -45 gives -450000, 10
    // degrees a second gives 100000.
    auto d = [](double x) { return std::round(x * 10000); };
    // Records the control word in ControlEje and sends it as the first byte of an eight-byte frame
    // whose other bytes are zero.
    auto control = [&](int b) {
      ControlEje[a - 1] = static_cast<std::int16_t>(b);
      EnviaControlEje(static_cast<std::int16_t>(a), {static_cast<std::uint8_t>(b), 0, 0, 0, 0, 0, 0, 0}, r);
      EXPECT_EQ(r, 0);
    };
    // Writes one drive code with its subindex and value, then waits 0.3 s before the next write. A
    // failure message names the code.
    auto code = [&](int c, int sub, double v) {
      EscribeCodigoDrive(static_cast<std::int16_t>(a), 1, static_cast<std::int16_t>(c), static_cast<std::int16_t>(sub),
                         v, 2, r);
      EXPECT_EQ(r, 0) << c;
      EsperaSegundos(0.3f);
    };
    // First of two consecutive slots per axis, three apart between axes: axis 1 gets 2 and 3, axis
    // 2 gets 5 and 6, axis 3 gets 8 and 9.
    const int p2 = (a - 1) * 3 + 2;
    // Where the acquisition's pre-positioning leaves the axis: five degrees before the start.
    range_.Drive(a).SetPosition(d(s) - (e > s ? 1 : -1) * d(5.0));
    control(128);
    control(0);
    code(3003, 0, d(inc));
    code(3000, 0, d(s));
    code(3016, 0, p2);
    // First limit, one degree before the start against the sweep's direction. For 30 down to 0 on
    // axis 2 this writes 310000 to subindex 5, and subindex 6 gets 0.
    code(4701, p2, d(s) - (e > s ? 1 : -1) * d(1.0));
    code(4701, p2 + 1, d(e));
    // The first slot gets twice the sweep speed and the second the speed itself: at 10 degrees a
    // second that is 200000 and 100000.
    code(4702, p2, d(2 * speed));
    code(4702, p2 + 1, d(speed));
    // Zeroed before the start words are sent, so the loop reads only what the drive reports for
    // this sweep.
    PalabraEstadoEje[a - 1] = 0;
    control(4);
    EsperaSegundos(0.3f);
    control(76);
    // The limit is measured on the virtual clock. With 1200 of its seconds, a 90-degree sweep at
    // 10 degrees a second (9 s) has ample room.
    double start = clock_.Now();
    // DoEvents lets the simulation advance. The loop ends once EstadoEjes[a-1][2] reads -1 and the
    // position is within 0.0025 degrees of e.
    do {
      corvane::DoEvents();
      if (clock_.Now() - start > 1200) {
        // The -1 it returns also fails the caller's point-count expectation.
        ADD_FAILURE() << "sweep never ended";
        return -1;
      }
      LeeEstadoEje(static_cast<std::int16_t>(a));
    } while (!(EstadoEjes[a - 1][2] == -1 && std::abs(PosicionEjes[a - 1] - e) <= 0.0025));
    // A last read after a short wait, so that ContadorEjes holds the drive's count after arrival
    // rather than during the approach.
    EsperaSegundos(0.2f);
    LeeEstadoEje(static_cast<std::int16_t>(a));
    return ContadorEjes[a - 1];
  }

  std::vector<std::string> ZvaPreset(int points) {
    return {"*rst", "DISP:WIND:TRAC:Y:BOTT -130; TOP -30", "SOUR:POW -10", "trig:sour ext", "BAND 1000",
            "swe:poin " + std::to_string(points)};
  }
};

}  // namespace

// From -45 to 45 by 0.5 there are 90 / 0.5 + 1 = 181 points. The preset, the full set-up and
// swe:poin all ask for 181.
TEST_F(CanSweep, ZvaSingleFrequencySweepReadsThePatternAtTheRegisterPoints) {
  using Model = corvane::sim::Range::AnalyzerModel;
  auto& zva = range_.AddAnalyzer(Model::Zva, kAnalyzer);
  int ud = Open(kAnalyzer);
  const std::clock_t cpu = std::clock();
  Send(ud, ZvaPreset(181));
  Send(ud, {"*rst", "DISP:WIND:TRAC:Y:BOTT -130; TOP -30", "SOUR:POW -10", "trig:sour ext", "trig:slope pos",
            "TRIG:LINK 'POINT'", "freq:cent 12GHz", "freq:span 1Hz", "BAND 1000", "swe:poin 181"});
  Send(ud, {"freq:cent 12GHz"});
  Send(ud, {"init:cont off", "*cls", "init", "*opc"});
  EXPECT_EQ(Sweep(1, -45, 45, 0.5, 10), 181);

  ibclr(ud);
  // REAL,64 gives two 8-byte values per complex point, 16 bytes each: 181 × 16 = 2896.
  Send(ud, {"FORM REAL,64", "FORM:BORD NORM", "CALC:DATA? SDATA"});
  long length = ReadBlockHeader(ud);
  ASSERT_EQ(length, 2896);
  std::vector<corvane::test::Sample> trace = ReadSamples(ud, length / 16);
  EXPECT_EQ(ReadBytes(ud, 1), "\n");
  ibclr(ud);
  const double seconds = static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
  // Point j lies at azimuth -45 + 0.5j, so j = 90 is 0 degrees, the boresight point checked next.
  for (int j = 0; j < 181; ++j) EXPECT_SAMPLE_NEAR(trace[j], AtAzimuth(-45 + 0.5 * j, 12));
  EXPECT_NEAR(std::abs(trace[90]), 1.0, 1e-9);  // boresight
  EXPECT_TRUE(zva.Unknown().empty());
  EXPECT_LT(seconds, 0.5);
  EXPECT_GT(clock_.Now() - 36000.0, 9.0);  // 90 degrees at 10 degrees a second, on the virtual clock
}

// Three segments of one point each (10, 11.5 and 12 GHz) and 11 sweeps: each trigger point stores
// one sweep of three frequencies.
TEST_F(CanSweep, ZvaMultifrequencySweepStoresOneSweepPerPoint) {
  using Model = corvane::sim::Range::AnalyzerModel;
  auto& zva = range_.AddAnalyzer(Model::Zva, kAnalyzer);
  int ud = Open(kAnalyzer);
  const char* f[] = {"10", "11.5", "12"};
  Send(ud, ZvaPreset(11));
  std::vector<std::string> setup = {"*rst", "DISP:WIND:TRAC:Y:BOTT -130; TOP -30", "SOUR:POW -10", "trig:sour ext",
                                    "trig:slope pos"};
  for (int i = 1; i <= 3; ++i)
    setup.push_back("SENS:SEGM" + std::to_string(i) + ":DEF " + f[i - 1] + "GHz," + f[i - 1] + "GHz,1,-10,AUTO,0,1000");
  for (const char* c : {"SWE:TYPE SEGM", "SWE:COUN 11", "OUTP:UPOR:BUSY:LINK SWEep", "SENS:SWE:TIME?"}) setup.push_back(c);
  Send(ud, setup);
  // One point time per segment point, so three in all.
  double sweepTime = corvane::text::Val(ReadBytes(ud, 10));
  EXPECT_NEAR(sweepTime, 3 * zva.core.pointTime, 1e-9);
  Send(ud, {"init:cont off", "*cls", "init", "*opc"});
  // From 0 to 10 by 1 there are 11 points, matching SWE:COUN 11 and the stored sweep count read
  // next.
  EXPECT_EQ(Sweep(1, 0, 10, 1, 10), 11);

  Send(ud, {"FORM REAL,64 ", "FORM:BORD NORM", "CALC:DATA:NSW:COUN?"});
  ASSERT_EQ(corvane::text::Val(ReadBytes(ud, 10)), 11);
  for (int j = 1; j <= 11; ++j) {
    Send(ud, {"CALC:DATA:NSW:FIRS? SDAT, " + std::to_string(j)});
    long length = ReadBlockHeader(ud);
    // Three frequencies at 16 bytes each make 48 bytes. Sweep j holds azimuth j - 1, and sample k
    // holds frequency f[k].
    ASSERT_EQ(length, 48);
    std::vector<corvane::test::Sample> sweep = ReadSamples(ud, 3);
    for (int k = 0; k < 3; ++k) EXPECT_SAMPLE_NEAR(sweep[k], AtAzimuth(j - 1, corvane::text::Val(f[k])));
  }
  EXPECT_TRUE(zva.Unknown().empty());
}

TEST_F(CanSweep, PnaSingleFrequencySweep) {
  using Model = corvane::sim::Range::AnalyzerModel;
  auto& pna = range_.AddAnalyzer(Model::Pna, kAnalyzer);
  int ud = Open(kAnalyzer);
  Send(ud, {"INIT1:CONT OFF", "SYST1:FPR", "DISPlay:WINDow1:STATE ON", "CALC1:PAR:DEF 'S_11',S11",
            "DISPlay:WINDow1:TRACe1:FEED 'S_11'", "TRIG:SEQ:SCOP CURR", "TRIG:SEQ:SOUR MAN", "TRIG:DEL .0003",
            "SENS1:BWID 1000HZ"});
  Send(ud, {"TRIG:SEQ:SOUR EXT", "CONT:SIGN BNC1,TIENEGATIVE", "SENS:SWE:TRIG:POIN ON", "TRIG:READ:POL HIGH",
            "SENS:IF:SOUR:PATH 'A', Ext", "SENS:IF:SOUR:PATH 'B', Ext", "SENS:IF:SOUR:PATH 'R1', Ext",
            "SENS:IF:SOUR:PATH 'R2', Ext", "SOUR:POW -10", "SENS:SWE:POIN 31", "SENS1:FREQ:SPAN 0",
            "SENS:SWE:GRO:COUN 1", "SENS:SWE:POIN 31", "DISP:WIND:TRAC:Y:PDIV 10", "SENS:CORR:CSET USER01",
            "TRIG:SEQ:SOUR EXT"});
  Send(ud, {"SENS:FREQ:CENT 8ghz"});
  Send(ud, {"*CLS", "*OPC"});
  // From 30 down to 0 by 1 there are 31 points. The limit goes one degree past the start, to 31.
  EXPECT_EQ(Sweep(2, 30, 0, 1, 6), 31);  // a descending sweep on drive axis 2 (ROLL)

  ibclr(ud);
  Send(ud, {"FORM REAL,64", "CALC:DATA? SDATA"});
  long length = ReadBlockHeader(ud);
  ASSERT_EQ(length, 31 * 16);
  std::vector<corvane::test::Sample> trace = ReadSamples(ud, 31);
  EXPECT_EQ(ReadBytes(ud, 1), "\n");
  for (int j = 0; j < 31; ++j) {
    corvane::sim::SlotPositions p{};
    // Trace order follows the drive's passage: sample j is at roll 30 - j, from 30 down to 0.
    p[corvane::sim::ROLL] = 30 - j;
    EXPECT_SAMPLE_NEAR(trace[j], range_.antenna.Sample(p, 8));
  }
  EXPECT_TRUE(pna.Unknown().empty());
}

TEST_F(CanSweep, PnaMultifrequencySweepFillsTheFifo) {
  using Model = corvane::sim::Range::AnalyzerModel;
  auto& pna = range_.AddAnalyzer(Model::Pna, kAnalyzer);
  int ud = Open(kAnalyzer);
  const char* f[] = {"9", "10", "11"};
  std::vector<std::string> setup = {"SENS:SWE:TYPE SEGM", "SENS:SEGM:DEL:ALL", "SENS:SEGM:ARB ON",
                                    "SENS:SEGM: X: SPACing LIN"};
  // Segments are added from 11 GHz down to 9 GHz, yet the check below expects each point's three
  // samples in the order 9, 10, 11.
  for (int i = 3; i >= 1; --i)
    for (std::string c : {std::string("SENS:SEGM:ADD"), "SENS:SEGM:FREQ:CENT " + std::string(f[i - 1]) + "GHz",
                          std::string("SENS:SEGM:FREQ:SPAN 180"), std::string("SENS:SEGM ON"),
                          std::string("SENS:SEGM:SWE:POIN 1")})
      setup.push_back(c);
  for (const char* c : {"SENS:SWE:TYPE SEGM", "DISP:WIND:TABL SEGM", "TRIG:SCOP CURR", "TRIG:SEQ:SOUR EXT",
                        "CONT:SIGN BNC1,TIENEGATIVE", "SENS:SWE:TRIG:POIN OFF", "SOUR:POW -10",
                        "DISP:WIND:TRAC:Y:PDIV 20", "SENS:SWE:POIN 3", "SYST:FIFO ON", "SYST:FIFO:DATA:CLEAR"})
    setup.push_back(c);
  Send(ud, setup);
  Send(ud, {"*CLS", "*OPC", "SYST:FIFO:DATA:CLEAR"});
  EXPECT_EQ(Sweep(1, 20, 40, 2, 10), 11);

  ibclr(ud);
  Send(ud, {"FORM REAL,64", "*OPC?", "SYST:FIFO:DATA:COUNT?"});
  long count = static_cast<long>(corvane::text::Val(ReadBytes(ud, 10)));
  ASSERT_EQ(count, 33);
  Send(ud, {"SYST:FIFO:DATA? points"});
  std::vector<corvane::test::Sample> all = ReadSamples(ud, count);
  EsperaSegundos(3);
  ibclr(ud);
  for (int j = 1; j <= 11; ++j)
    for (int k = 1; k <= 3; ++k)
      EXPECT_SAMPLE_NEAR(all[(j - 1) * 3 + k - 1], AtAzimuth(20 + 2 * (j - 1), corvane::text::Val(f[k - 1])));
  EXPECT_TRUE(pna.Unknown().empty());
}

TEST_F(CanSweep, Hp8530AngleDomainSweep) {
  using Model = corvane::sim::Range::AnalyzerModel;
  auto& hp = range_.AddAnalyzer(Model::Hp8530, kAnalyzer);
  int ud = Open(kAnalyzer);
  Send(ud, {"PRES;WAIT;", "HOLD;", "DEBUON;", "ADDRSOUR19;", "CLES;SRQM 4,0;", "POWE-10;", "CHAN1;S21;LINM",
            "LOGM;SCAL10;REFP10;", "AVERON64;"});
  Send(ud, {"EDITMULS;", "DEFA;MULSOFF;", "ANGL", "STAR-10", "STOP10", "INCA0.5", "PAR1TOFF;PAR2TOFF;PAR3TOFF;PAR4TOFF;",
            "TRGSEXT;STITON;", "IFCORRMAN", "MARKOFF", "ENTO"});
  Send(ud, {"FREM14.25GHz;WAIT;"});
  Send(ud, {"SING"});
  // STAR-10, STOP10 and INCA0.5 give 41 points, the same as the sweep from -10 to 10 by 0.5 on
  // ELEV.
  EXPECT_EQ(Sweep(3, -10, 10, 0.5, 5), 41);  // drive axis 3 turns ELEV

  Send(ud, {"FORM3;", "OUTPDATA;"});
  long length = ReadForm3Header(ud);
  ASSERT_EQ(length, 41 * 16);
  std::vector<corvane::test::Sample> trace = ReadSamples(ud, 41);
  for (int j = 0; j < 41; ++j) {
    corvane::sim::SlotPositions p{};
    p[corvane::sim::ELEV] = -10 + 0.5 * j;
    EXPECT_SAMPLE_NEAR(trace[j], range_.antenna.Sample(p, 14.25));
  }
  EXPECT_TRUE(hp.Unknown().empty());
}

TEST_F(CanSweep, Hp8510SweepFillsThePointsOfItsStandardCount) {
  using Model = corvane::sim::Range::AnalyzerModel;
  auto& hp = range_.AddAnalyzer(Model::Hp8510, kAnalyzer);
  int ud = Open(kAnalyzer);
  Send(ud, {"PRES;", "HOLD;", "DEBUON;", "ADDRSOUR19;", "FREQ;SINP", "CENT12GHz;WAIT;", "CLES;SRQM 4,0;",
            "POWE-10;", "CHAN1;S21;LINM", "LOGM;SCAL10;REFP10;", "AVERON64;", "STEP;SPAN800Hz;"});
  Send(ud, {"EDITMULS;", "DEFISOUR1;MULD2;", "MULSON;", "POIN51;", "TRIG;", "MARKOFF", "ENTO"});
  Send(ud, {"CENT12GHz;WAIT;"});
  Send(ud, {"CONT"});
  // The analyzer is set to 51 points but the sweep triggers only 41 (0 to 20 by 0.5). The trace
  // keeps all 51: ten zero samples after the measured ones.
  EXPECT_EQ(Sweep(1, 0, 20, 0.5, 10), 41);

  Send(ud, {"FORM3;", "OUTPDATA;"});
  long length = ReadForm3Header(ud);
  ASSERT_EQ(length, 51 * 16);
  std::vector<corvane::test::Sample> trace = ReadSamples(ud, 51);
  for (int j = 0; j < 41; ++j) EXPECT_SAMPLE_NEAR(trace[j], AtAzimuth(0.5 * j, 12));
  for (int j = 41; j < 51; ++j) EXPECT_EQ(trace[j], corvane::test::Sample(0, 0));
  EXPECT_TRUE(hp.Unknown().empty());
}

TEST_F(CanSweep, LostPointsShortenTheCountAndTheTrace) {
  using Model = corvane::sim::Range::AnalyzerModel;
  range_.AddAnalyzer(Model::Zva, kAnalyzer);
  int ud = Open(kAnalyzer);
  Send(ud, {"*rst", "trig:sour ext", "TRIG:LINK 'POINT'", "freq:cent 12GHz", "swe:poin 21", "init"});
  range_.Drive(1).LosePoints(3);
  // From 0 to 20 by 1 there are 21 points. With three lost on the drive, the count is 18.
  EXPECT_EQ(Sweep(1, 0, 20, 1, 10), 18);
  Send(ud, {"FORM REAL,64", "FORM:BORD NORM", "CALC:DATA? SDATA"});
  ASSERT_EQ(ReadBlockHeader(ud), 21 * 16);
  std::vector<corvane::test::Sample> trace = ReadSamples(ud, 21);
  EXPECT_SAMPLE_NEAR(trace[0], AtAzimuth(3, 12));  // the first three points never triggered
  // The 18 triggered samples fill entries 0 to 17, so from entry 18 on the trace is zero.
  EXPECT_EQ(trace[18], corvane::test::Sample(0, 0));
}

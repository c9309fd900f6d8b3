// The ORBIT and JAR controllers on the GPIB: axis moves with their queries, sweeps that report
// each point by serial poll and trigger the analyzer, and multifrequency points measured on the
// program's request.
#include <limits>
#include <utility>
#include <vector>

#include "base/Procedimientos.h"
#include "tests/sim/bench.h"

namespace {

constexpr int kController = 5;
constexpr int kAnalyzerAddress = 16;

class Controllers : public corvane::test::Bench {
 protected:
  // Serial-polls until 88, counting the point statuses; a safety limit on the virtual time.
  int WaitForEnd(int ud, int pointStatus, const std::function<void()>& atPoint = {}) {
    int points = 0;
    double start = clock_.Now();
    for (;;) {
      int s = 0;
      ibrsp(ud, s);
      EXPECT_EQ(ibsta & corvane::gpib::kTimo, 0);
      if (s == 88) return points;
      if (s == pointStatus) {
        ++points;
        if (atPoint) atPoint();
      }
      if (clock_.Now() - start > 1200) {
        ADD_FAILURE() << "motion never ended";
        return points;
      }
      EsperaSegundos(0.01f);
    }
  }
};

}  // namespace

TEST_F(Controllers, OrbitMoveQueriesThePositionAndEndsWith88) {
  using CModel = corvane::sim::Range::ControllerModel;
  auto& orbit = range_.AddController(CModel::Orbit, kController);
  orbit.axes.SetPosition(1, 10);
  int ud = Open(kController);
  EsperaSegundos(1);
  ibclr(ud);
  Send(ud, {"H", "L", "MT", "Aa1<Ae0<", "X1<"});
  std::string reply = ReadBytes(ud, 11);
  ASSERT_EQ(reply.size(), 11u);
  EXPECT_EQ(reply[0], 'O');
  EXPECT_EQ(corvane::text::Val(reply.substr(5)) / 1000, 10.0);
  ibclr(ud);
  int s;
  ibrsp(ud, s);
  double start = clock_.Now();
  Send(ud, {"Pat09000<", "Daf<", "Va00500<", "H", "G"});
  EXPECT_EQ(WaitForEnd(ud, 220), 0);
  EXPECT_NEAR(clock_.Now() - start, 80.0 / 3.0, 0.05);  // 50 % of 6 degrees a second
  EXPECT_NEAR(orbit.axes.Position(1), 90.0, 1e-9);
  EXPECT_NEAR(range_.Positions()[corvane::sim::AZIM], 90.0, 1e-9);

  // "Daf" counts the angle from 0 to 360: 90 to 350 goes up, never through 0; and the query of a
  // position below zero on a linear axis.
  Send(ud, {"MT", "Aa1<Ae0<", "Pat35000<", "Daf<", "Va01000<", "H", "G"});
  EXPECT_EQ(WaitForEnd(ud, 220), 0);
  EXPECT_NEAR(orbit.axes.Position(1), 350.0, 1e-9);
  EXPECT_NEAR(clock_.Now() - start, 80.0 / 3.0 + 260.0 / 6.0, 0.1);
  orbit.axes.SetPosition(5, -12.345);
  Send(ud, {"Aa5<Ae0<", "X1<"});
  reply = ReadBytes(ud, 11);
  EXPECT_EQ(corvane::text::Val(reply.substr(5)) / 1000, -12.345);
  EXPECT_TRUE(orbit.Unknown().empty());
}

// A linear axis runs 6.3 cm a minute at 100 %, as the run counts on; so does one the limits put on
// a controller axis of a rotary one's number, and a rotary axis on a linear one's turns a revolution
// a minute. A sweep's points come at that pace: 2 cm by 0.5 at 50 % is a point every 9.52 s.
TEST_F(Controllers, ALinearAxisRunsAsTheRunCountsOnWhateverItsNumber) {
  using CModel = corvane::sim::Range::ControllerModel;
  auto& orbit = range_.AddController(CModel::Orbit, kController);
  orbit.axes.rotary = {true, false, true, true, true, false};
  int ud = Open(kController);
  struct Caso {
    int eje;
    const char* destino;
    double segundos;
  };
  for (const Caso& c : {Caso{6, "Pat00630<", 60}, Caso{2, "Pat00630<", 60}, Caso{5, "Pat00600<", 1}}) {
    SCOPED_TRACE(c.eje);
    const double start = clock_.Now();
    Send(ud, {"MT", "Aa" + std::to_string(c.eje) + "<Ae0<", c.destino, "Dad<", "Va01000<", "H", "G"});
    EXPECT_EQ(WaitForEnd(ud, 220), 0);
    EXPECT_NEAR(clock_.Now() - start, c.segundos, 0.05);
  }
  std::vector<double> momentos;
  orbit.axes.onPoint = [&momentos](int, double, double t) { momentos.push_back(t); };
  Send(ud, {"HL<Aa6<Ae0<J00001<", "Daf<", "Pas00630<Pab00830<", "I00500<Va00500<MR<H", "G"});
  EXPECT_EQ(WaitForEnd(ud, 220), 5);
  ASSERT_EQ(momentos.size(), 5u);
  for (std::size_t k = 1; k < momentos.size(); ++k) EXPECT_NEAR(momentos[k] - momentos[k - 1], 0.5 / (6.3 / 60 / 2), 1e-6);
  EXPECT_TRUE(orbit.Unknown().empty());
}

// The direction modes: "Dad" the shorter way round, "Daf" the angle counted from 0 to 360 (never
// through 0), "Dar" counted from -180 to 180 (never through 180); each move's time at 6 degrees a
// second says which way it went.
TEST_F(Controllers, EachDirectionModeCountsTheAngleItsWay) {
  using CModel = corvane::sim::Range::ControllerModel;
  auto& orbit = range_.AddController(CModel::Orbit, kController);
  int ud = Open(kController);
  struct Caso {
    double desde;
    const char* destino;
    const char* modo;
    double grados;
  };
  for (const Caso& c : {Caso{10, "00500", "Daf<", 5}, Caso{350, "01000", "Daf<", 340}, Caso{350, "01000", "Dar<", 20},
                        Caso{170, "19000", "Dar<", 340}, Caso{170, "19000", "Daf<", 20}, Caso{350, "01000", "Dad<", 20},
                        Caso{200, "27000", "Dar<", 70}, Caso{200, "19000", "Daf<", 10}}) {
    orbit.axes.SetPosition(1, c.desde);
    const double start = clock_.Now();
    Send(ud, {"MT", "Aa1<Ae0<", std::string("Pat") + c.destino + "<", c.modo, "Va01000<", "H", "G"});
    EXPECT_EQ(WaitForEnd(ud, 220), 0);
    EXPECT_NEAR(clock_.Now() - start, c.grados / 6.0, 0.05) << c.desde << " " << c.modo << " " << c.destino;
    EXPECT_NEAR(orbit.axes.Position(1), corvane::text::Val(c.destino) / 100, 1e-9);
  }
  EXPECT_TRUE(orbit.axes.trips.empty());
}

// An axis set up with travel limits ("Bf" forward, "Br" return, as positive angles) trips its limit
// switch when a motion would take it beyond them: it stops at the limit and the motion never ends.
// The ORBIT's "Dad" is the shorter way round whatever the travel; the JAR's goes within it.
TEST_F(Controllers, ALimitSwitchTripsWhenAnAxisLeavesItsTravel) {
  using CModel = corvane::sim::Range::ControllerModel;
  auto& orbit = range_.AddController(CModel::Orbit, kController);
  int ud = Open(kController);
  Send(ud, {"HL<", "Fe<", "Dad<Ded<", "A3<W00005<Bf09000<Br27000<", "H<"});  // -90 to 90
  // From -20 to 10 counting 0 to 360: down through 180, past the return limit at 270.
  orbit.axes.SetPosition(3, 340);
  Send(ud, {"MT", "Aa3<Ae0<", "Pat01000<", "Daf<", "Va01000<", "H", "G"});
  EsperaSegundos(200);
  int s = 0;
  ibrsp(ud, s);
  EXPECT_NE(s, 88);
  EXPECT_NEAR(orbit.axes.Position(3), 270, 1e-9);
  ASSERT_EQ(orbit.axes.trips.size(), 1u);
  EXPECT_EQ(orbit.axes.trips[0], (std::pair<int, double>{3, 270}));
  // Counting -180 to 180 it goes up from the limit to 10, within.
  Send(ud, {"MT", "Aa3<Ae0<", "Pat01000<", "Dar<", "Va01000<", "H", "G"});
  EXPECT_EQ(WaitForEnd(ud, 220), 0);
  EXPECT_NEAR(orbit.axes.Position(3), 10, 1e-9);
  // A target beyond the forward limit: the axis stops at it.
  Send(ud, {"MT", "Aa3<Ae0<", "Pat10000<", "Daf<", "Va01000<", "H", "G"});
  EsperaSegundos(60);
  EXPECT_NEAR(orbit.axes.Position(3), 90, 1e-9);
  EXPECT_EQ(orbit.axes.trips.size(), 2u);
  // A travel of -90 to 250: the ORBIT's shorter way from 240 to -80 runs through the gap.
  Send(ud, {"A3<W00005<Bf25000<Br27000<"});
  orbit.axes.SetPosition(3, 240);
  Send(ud, {"MT", "Aa3<Ae0<", "Pat28000<", "Dad<", "Va01000<", "H", "G"});
  EsperaSegundos(60);
  EXPECT_NEAR(orbit.axes.Position(3), 250, 1e-9);
  EXPECT_EQ(orbit.axes.trips.size(), 3u);
  // An axis set up again without limits turns freely.
  Send(ud, {"A3<W00005<"});
  orbit.axes.SetPosition(3, 240);
  Send(ud, {"MT", "Aa3<Ae0<", "Pat28000<", "Dad<", "Va01000<", "H", "G"});
  EXPECT_EQ(WaitForEnd(ud, 220), 0);
  EXPECT_NEAR(orbit.axes.Position(3), 280, 1e-9);
  EXPECT_EQ(orbit.axes.trips.size(), 3u);
}

// An axis behind limit switches stands within them. Every axis powers up at 0: the set-up that
// gives an axis its travel while it has stood still since finds it in the middle of it when 0 lies
// beyond it (10 to 350: at 180), and it stays there when set up again; an axis whose travel holds 0,
// and one the bench has put somewhere, stay where they are. A sweep keeps how far it ran to its
// start. The drives alike, given their software limits on a straight axis (2701/1 upper, 2701/2
// lower).
TEST_F(Controllers, AnAxisBehindLimitSwitchesPowersUpWithinThem) {
  using CModel = corvane::sim::Range::ControllerModel;
  for (const CModel model : {CModel::Orbit, CModel::Jar}) {
    auto& c = range_.AddController(model, kController);
    c.confirmsSelection = false;
    int ud = Open(kController);
    c.axes.SetPosition(3, 0);
    Send(ud, {"A1<W00005<Bf35000<Br01000<", "A2<W00005<Bf09000<Br27000<", "A3<W00005<Bf35000<Br01000<"});
    EXPECT_NEAR(c.axes.Position(1), 180, 1e-9);
    EXPECT_NEAR(c.axes.Position(2), 0, 1e-9);
    EXPECT_NEAR(c.axes.Position(3), 0, 1e-9);
    Send(ud, {"A1<W00005<Bf09000<Br27000<"});
    EXPECT_NEAR(c.axes.Position(1), 180, 1e-9);
    // A sweep from 20 to 30 of axis 2, which stands at 0: 20 degrees to its start.
    Send(ud, {"Aa2<", "Pas02000<", "Pab03000<", "I01000<", "Va01000<", "MR<", "G<"});
    EsperaSegundos(20);
    ASSERT_EQ(c.axes.runsToStart.size(), 1u);
    EXPECT_EQ(c.axes.runsToStart[0].first, 2);
    EXPECT_NEAR(c.axes.runsToStart[0].second, 20, 1e-9);
    ibonl(ud, 0);
  }
  corvane::sim::LenzeDrive libre(1), puesta(2);
  puesta.SetPosition(0);
  for (corvane::sim::LenzeDrive* d : {&libre, &puesta}) {
    ASSERT_TRUE(d->WriteCode(2528, 0, 1));
    ASSERT_TRUE(d->WriteCode(2701, 1, 3500000));
    EXPECT_EQ(d->PositionAt(clock_.Now()), 0);
    ASSERT_TRUE(d->WriteCode(2701, 2, 100000));
  }
  EXPECT_EQ(libre.PositionAt(clock_.Now()), 1800000);
  EXPECT_EQ(puesta.PositionAt(clock_.Now()), 0);
}

TEST_F(Controllers, TheJarGoesWithinTheTravelOfALimitedAxis) {
  using CModel = corvane::sim::Range::ControllerModel;
  auto& jar = range_.AddController(CModel::Jar, kController);
  int ud = Open(kController);
  Send(ud, {"H<", "L<", "Fe<", "Dad<", "Ded<", "A2<W00005<Bf25000<Br27000<", "H<"});  // -90 to 250
  jar.axes.SetPosition(2, 240);
  const double start = clock_.Now();
  Send(ud, {"L<", "MT<", "Aa2<"});
  int s = 0;
  ibrsp(ud, s);
  Send(ud, {"L<", "Pat28000<", "Dad<", "Va01000<", "G"});
  EXPECT_EQ(WaitForEnd(ud, 92), 0);
  // From 240 down to -80, 320 degrees, not the 40 through the gap.
  EXPECT_NEAR(clock_.Now() - start, 320.0 / 6.0, 0.2);
  EXPECT_NEAR(jar.axes.Position(2), 280, 1e-9);
  EXPECT_TRUE(jar.axes.trips.empty());
}

TEST_F(Controllers, JarConfirmsTheSelectedAxisAndMoves) {
  using CModel = corvane::sim::Range::ControllerModel;
  auto& jar = range_.AddController(CModel::Jar, kController);
  int ud = Open(kController);
  ibclr(ud);
  Send(ud, {"X4<"});
  EXPECT_EQ(ReadBytes(ud, 3).size(), 3u);
  Send(ud, {"H<", "L<", "Fe<", "Dad<", "Ded<", "A1<W00005<Bf09000<Br27000<", "H<"});
  ibclr(ud);
  Send(ud, {"H<", "L<", "MT<", "Aa2<"});
  int s = 0;
  ibrsp(ud, s);
  EXPECT_NE(s, 0);
  Send(ud, {"S<", "Aa<"});
  std::string field = ReadBytes(ud, 4);
  ASSERT_EQ(field.size(), 4u);
  EXPECT_EQ(field[3], '2');
  Send(ud, {"L<", "Pat04500<", "Dad<", "Va01000<", "G"});
  EXPECT_EQ(WaitForEnd(ud, 92), 0);
  EXPECT_NEAR(jar.axes.Position(2), 45.0, 1e-9);
  EXPECT_NEAR(range_.Positions()[corvane::sim::ROLL], 45.0, 1e-9);
  EXPECT_TRUE(jar.Unknown().empty());
}

TEST_F(Controllers, OrbitSweepReportsEveryPointAndTheHp8530MeasuresThem) {
  using CModel = corvane::sim::Range::ControllerModel;
  using AModel = corvane::sim::Range::AnalyzerModel;
  auto& orbit = range_.AddController(CModel::Orbit, kController);
  auto& hp = range_.AddAnalyzer(AModel::Hp8530, kAnalyzerAddress);
  orbit.axes.SetPosition(1, 330);
  int an = Open(kAnalyzerAddress);
  Send(an, {"EDITMULS;", "DEFA;MULSOFF;", "ANGL", "STAR-30", "STOP30", "INCA1", "PAR1TOFF;PAR2TOFF;PAR3TOFF;PAR4TOFF;",
            "TRGSEXT;STITON;", "IFCORRMAN", "MARKOFF", "ENTO", "FREM12GHz;WAIT;", "SING"});
  int ud = Open(kController);
  EsperaSegundos(1);
  Send(ud, {"HL<Aa1<Ae0<J00001<"});
  EsperaSegundos(0.1f);
  Send(ud, {"Daf<"});
  EsperaSegundos(0.1f);
  Send(ud, {"Pas33000<Pab03000<"});
  EsperaSegundos(0.1f);
  Send(ud, {"I01000<Va00500<MR<H"});
  EsperaSegundos(0.1f);
  Send(ud, {"G"});
  EXPECT_EQ(WaitForEnd(ud, 220), 61);

  Send(an, {"FORM3;", "OUTPDATA;"});
  ASSERT_EQ(ReadForm3Header(an), 61 * 16);
  std::vector<corvane::test::Sample> trace = ReadSamples(an, 61);
  for (int j = 0; j < 61; ++j) EXPECT_SAMPLE_NEAR(trace[j], AtAzimuth(-30 + j, 12));
  EXPECT_TRUE(hp.Unknown().empty());
  EXPECT_TRUE(orbit.Unknown().empty());
}

TEST_F(Controllers, OrbitSweepWithTheZvaMeasuringEachPointOnRequest) {
  using CModel = corvane::sim::Range::ControllerModel;
  using AModel = corvane::sim::Range::AnalyzerModel;
  auto& orbit = range_.AddController(CModel::Orbit, kController);
  auto& zva = range_.AddAnalyzer(AModel::Zva, kAnalyzerAddress);
  orbit.axes.SetPosition(1, 0);
  int an = Open(kAnalyzerAddress);
  Send(an, {"*rst", "trig:sour ext", "trig:slope pos", "SENS:SEGM1:DEF 10GHz,10GHz,1,-10,AUTO,0,1000",
            "SENS:SEGM2:DEF 12GHz,12GHz,1,-10,AUTO,0,1000", "SWE:TYPE SEGM", "SWE:COUN 11",
            "OUTP:UPOR:BUSY:LINK SWEep", "init:cont off", "*cls", "init", "*opc"});
  int ud = Open(kController);
  Send(ud, {"HL<Aa1<Ae0<J00001<", "Daf<", "Pas00000<Pab01000<", "I01000<Va00500<MR<H", "G"});
  std::vector<std::vector<corvane::test::Sample>> points;
  int n = WaitForEnd(ud, 220, [&] {
    Send(an, {"*CLS", "INIT:IMM", "*OPC?"});
    std::string done = ReadBytes(an, 2);
    EXPECT_EQ(done, "+1");
    ibclr(an);
    Send(an, {"FORM REAL,64", "FORM:BORD NORM", "CALC:DATA? SDATA"});
    long length = ReadBlockHeader(an);
    points.push_back(ReadSamples(an, length / 16));
    ReadBytes(an, 1);
    ibclr(an);
  });
  ASSERT_EQ(n, 11);
  for (int j = 0; j < 11; ++j) {
    ASSERT_EQ(points[j].size(), 2u);
    EXPECT_SAMPLE_NEAR(points[j][0], AtAzimuth(j, 10));
    EXPECT_SAMPLE_NEAR(points[j][1], AtAzimuth(j, 12));
  }
  EXPECT_TRUE(zva.Unknown().empty());
}

// The 8510 in a multifrequency run on a JAR: its list entered over the bus (12 GHz, then 10 GHz)
// and its list mode on, a single measurement at each point the controller reports is the whole
// list, in increasing frequency, where the point was.
TEST_F(Controllers, JarSweepWithTheHp8510MeasuringItsListAtEachPoint) {
  using CModel = corvane::sim::Range::ControllerModel;
  using AModel = corvane::sim::Range::AnalyzerModel;
  auto& jar = range_.AddController(CModel::Jar, kController);
  auto& hp = range_.AddAnalyzer(AModel::Hp8510, kAnalyzerAddress);
  range_.controllerSlot = {-1, -1, -1, -1, 4, 5};  // controller axis 5 carries the probe along X
  jar.axes.SetPosition(5, -20);
  int an = Open(kAnalyzerAddress);
  Send(an, {"PRES;", "FREQ;SINP", "CENT10GHz;WAIT;", "STEP;SPAN800Hz;", "EDITMULS;", "DEFA;MULSOFF;", "POIN51;",
            "CLEL;", "EDITLIST;", "SADD;", "CENT 12GHz;", "SPAN 0;", "POIN 1;", "SDON;", "SADD;", "CENT 10GHz;",
            "SPAN 0;", "POIN 1;", "SDON;", "EDITDONE;", "LISFREQ;", "TRIG;", "MARKOFF", "ENTO", "CONT"});
  int ud = Open(kController);
  ibclr(ud);
  EsperaSegundos(0.3f);
  Send(ud, {"H<", "L<", "Daf<", "Aa5<", "Pas-2000<", "Pab02000<", "I05000<", "Va00500<", "MR<", "H<", "G<"});
  std::vector<std::vector<corvane::test::Sample>> points;
  int n = WaitForEnd(ud, 92, [&] {
    Send(an, {"CLES;", "SING;"});
    for (int s = 0; (s & 16) == 0;) {
      ibrsp(an, s);
      corvane::DoEvents();
    }
    Send(an, {"FORM3;", "OUTPDATA;"});
    long length = ReadForm3Header(an);
    points.push_back(ReadSamples(an, length / 16));
  });
  ASSERT_EQ(n, 9);  // -20 to 20 cm by 5
  for (int j = 0; j < 9; ++j) {
    ASSERT_EQ(points[j].size(), 2u);
    corvane::sim::SlotPositions p{};
    p[corvane::sim::EJEX] = -20 + 5 * j;
    EXPECT_SAMPLE_NEAR(points[j][0], range_.antenna.Sample(p, 10));
    EXPECT_SAMPLE_NEAR(points[j][1], range_.antenna.Sample(p, 12));
  }
  EXPECT_TRUE(hp.Unknown().empty());
  EXPECT_TRUE(jar.Unknown().empty());
}

// A program that waits for a sweep polls in a tight loop, as the run's waits do: window events, a
// look at the operator's STOP, a serial poll, its time-out on the Timer. The polls of a quiet spell
// (nothing to report, nothing due on the clock, no event to deliver, the Timer unchanged) may let
// their milliseconds pass in one call; the program must see every status byte, the operator's
// action and its own time-out at the moment one poll a millisecond shows them.
struct EsperaPorSondeo {
  std::vector<std::pair<double, int>> vistos;  // moment, status byte
  std::vector<double> puntos;                  // the controller's own moments of its points
  double parada = 0;                           // when the operator's STOP was seen
  std::vector<double> plazos;                  // when the program's time-outs were seen
  long sondeos = 0;                            // the polls of a millisecond the calls stood for
  long llamadas = 0;
};

EsperaPorSondeo SondeaUnBarrido(bool rondasQuietas) {
  EsperaPorSondeo e;
  corvane::VirtualClock clock;
  corvane::UseClock(&clock);
  {
    corvane::sim::Range range;
    range.Install();
    auto& orbit = range.AddController(corvane::sim::Range::ControllerModel::Orbit, kController);
    orbit.axes.SetPosition(1, 0);
    orbit.axes.onPoint = [&](int, double, double t) { e.puntos.push_back(t); };
    // The operator presses STOP at a moment of his own: a round of window events acts on it once
    // that moment has come, as the script runner's timed waits do, and says until when it is quiet.
    const double stopAt = clock.Now() + 1.2345;
    bool stop = false;
    auto ronda = [&] {
      clock.RunDue();
      if (clock.Now() >= stopAt) stop = true;
    };
    if (rondasQuietas)
      corvane::SetDoEventsHook(ronda, [&] { return stop ? std::numeric_limits<double>::infinity() : stopAt; });
    else
      corvane::SetDoEventsHook(ronda);  // a hook that does not say: never quiet, one poll a millisecond
    const int ud = ibdev(0, kController, 0, 13, 1, 0);
    auto sondea = [&] {
      int s = 0;
      ibrsp(ud, s);
      ++e.llamadas;
      e.sondeos += range.Gpib().PollRounds();
      if (s != 0) e.vistos.emplace_back(clock.Now(), s);
      return s;
    };
    for (const char* c : {"HL<Aa1<Ae0<J00001<", "Daf<", "Pas00000<Pab00500<", "I00500<Va00500<MR<H", "G"}) ibwrt(ud, c);
    for (int s = 0; s != 88;) {
      corvane::DoEvents();
      if (stop && e.parada == 0) e.parada = clock.Now();
      s = sondea();
    }
    // A slow move the program waits for with bounds on its Timer, one after the other.
    for (const char* c : {"MT", "Aa1<Ae0<", "Pat09000<", "Daf<", "Va00010<", "H", "G"}) ibwrt(ud, c);
    for (float plazo : {0.5f, 0.61f, 0.72f, 0.83f, 0.94f, 1.05f}) {
      const float inicio = clock.Timer();
      for (;;) {
        corvane::DoEvents();
        if (clock.TimerSince(inicio) > plazo) break;
        sondea();
      }
      e.plazos.push_back(clock.Now());
    }
    ibwrt(ud, "H");
    corvane::SetDoEventsHook(nullptr);
  }
  corvane::UseClock(nullptr);
  return e;
}

TEST(SondeoGpib, PollsOfAQuietSpellSeeWhatAPollEveryMillisecondSees) {
  const EsperaPorSondeo cada = SondeaUnBarrido(false), quietas = SondeaUnBarrido(true);
  // A poll a millisecond: each call one poll; the controller's points (0.5 degrees apart at 3
  // degrees a second) each seen in the millisecond after the controller passed it, then 88.
  EXPECT_EQ(cada.llamadas, cada.sondeos);
  ASSERT_EQ(cada.puntos.size(), 11u);
  ASSERT_EQ(cada.vistos.size(), 12u);
  for (std::size_t k = 0; k < 11; ++k) {
    EXPECT_EQ(cada.vistos[k].second, 220);
    EXPECT_GE(cada.vistos[k].first, cada.puntos[k]);
    EXPECT_LE(cada.vistos[k].first - cada.puntos[k], 0.001 + 1e-9);
  }
  EXPECT_EQ(cada.vistos.back().second, 88);
  EXPECT_GT(cada.parada, 0);
  // The quiet spells: the same moments, the same polls, far fewer calls.
  EXPECT_EQ(quietas.puntos, cada.puntos);
  EXPECT_EQ(quietas.vistos, cada.vistos);
  EXPECT_EQ(quietas.parada, cada.parada);
  EXPECT_EQ(quietas.plazos, cada.plazos);
  EXPECT_EQ(quietas.sondeos, cada.sondeos);
  EXPECT_LT(quietas.llamadas * 2, cada.llamadas);
}

TEST_F(Controllers, LostPointsAreNeverReported) {
  using CModel = corvane::sim::Range::ControllerModel;
  auto& orbit = range_.AddController(CModel::Orbit, kController);
  orbit.axes.pointsToLose = 2;
  int ud = Open(kController);
  Send(ud, {"HL<Aa1<Ae0<J00001<", "Daf<", "Pas00000<Pab01000<", "I01000<Va01000<MR<H", "G"});
  EXPECT_EQ(WaitForEnd(ud, 220), 9);
}

TEST_F(Controllers, PnaAndHp8530MeasureTheirListAtEachOrbitPointOnRequest) {
  using CModel = corvane::sim::Range::ControllerModel;
  using AModel = corvane::sim::Range::AnalyzerModel;
  for (AModel model : {AModel::Pna, AModel::Hp8530}) {
    SCOPED_TRACE(model == AModel::Pna ? "PNA" : "8530");
    auto& orbit = range_.AddController(CModel::Orbit, kController);
    auto& analyzer = range_.AddAnalyzer(model, kAnalyzerAddress);
    orbit.axes.SetPosition(3, 0);
    range_.controllerSlot = {0, 1, 2, 3, 4, 5};
    int an = Open(kAnalyzerAddress);
    if (model == AModel::Pna) {
      // After the factory preset the PNA has no measurement until one is defined, as the preset
      // of the program's does.
      Send(an, {"SYST1:FPR", "CALC1:PAR:DEF 'S_11',S11", "SENS:SWE:TYPE SEGM", "SENS:SEGM:DEL:ALL", "SENS:SEGM:ADD", "SENS:SEGM:FREQ:CENT 9GHz",
                "SENS:SEGM:ADD", "SENS:SEGM:FREQ:CENT 8GHz", "TRIG:SEQ:SOUR EXT", "SENS:SWE:TRIG:POIN OFF",
                "SYST:FIFO ON", "SYST:FIFO:DATA:CLEAR", "*CLS", "*OPC", "SYST:FIFO:DATA:CLEAR"});
    } else {
      Send(an, {"PRES;WAIT;", "CLEL;", "EDITLIST;", "SADD;", "CENT 8GHz;", "SPAN 0;", "POIN 1;", "SDON;", "SADD;",
                "CENT 9GHz;", "SPAN 0;", "POIN 1;", "SDON;", "EDITDONE;", "LISFREQ;", "TRGSEXT;STITOFF;", "SING"});
    }
    int ud = Open(kController);
    Send(ud, {"HL<Aa3<Ae0<J00001<", "Daf<", "Pas00000<Pab00500<", "I01000<Va01000<MR<H", "G"});
    std::vector<std::vector<corvane::test::Sample>> points;
    int n = WaitForEnd(ud, 220, [&] {
      if (model == AModel::Pna) {
        Send(an, {"*CLS", "INIT:IMM", "*OPC?"});
        EXPECT_EQ(ReadBytes(an, 2), "+1");
        ibclr(an);
        Send(an, {"FORM REAL,64", "CALC:DATA? SDATA"});
        long length = ReadBlockHeader(an);
        points.push_back(ReadSamples(an, length / 16));
        ibclr(an);
      } else {
        Send(an, {"CLES;", "SING;"});
        for (int s = 64; s >= 16 && ((s >> 4) & 1) == 0;) ibrsp(an, s);
        Send(an, {"FORM3;", "OUTPDATA;"});
        points.push_back(ReadSamples(an, ReadForm3Header(an) / 16));
      }
    });
    ASSERT_EQ(n, 6);
    for (int j = 0; j < 6; ++j) {
      ASSERT_EQ(points[j].size(), 2u);
      corvane::sim::SlotPositions p{};
      p[corvane::sim::ELEV] = j;
      EXPECT_SAMPLE_NEAR(points[j][0], range_.antenna.Sample(p, 8));
      EXPECT_SAMPLE_NEAR(points[j][1], range_.antenna.Sample(p, 9));
    }
    EXPECT_TRUE(analyzer.Unknown().empty());
  }
}

TEST_F(Controllers, AMessageWithANumberBeyondADoubleIsRefused) {
  using CModel = corvane::sim::Range::ControllerModel;
  auto& orbit = range_.AddController(CModel::Orbit, kController);
  orbit.axes.SetPosition(1, 10);
  int ud = Open(kController);
  Send(ud, {"Aa1<", "Pat1" + std::string(400, '0') + "<"});
  std::vector<corvane::sim::Refusal> refused = range_.TakeRefusals();
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].command.substr(0, 5), "Pat10");
  EXPECT_EQ(orbit.Unknown(), std::vector<std::string>{refused[0].command});
  // The controller goes on answering.
  Send(ud, {"X1<"});
  EXPECT_EQ(ReadBytes(ud, 11)[0], 'O');
}

TEST_F(Controllers, JarCanNameAnotherAxisAndKeepSilentOnASelection) {
  using CModel = corvane::sim::Range::ControllerModel;
  auto& jar = range_.AddController(CModel::Jar, kController);
  int ud = Open(kController);
  jar.wrongAxisReplies = 1;
  Send(ud, {"Aa3<"});
  int s = 0;
  ibrsp(ud, s);
  EXPECT_EQ(s, 64);
  Send(ud, {"S<", "Aa<"});
  EXPECT_EQ(ReadBytes(ud, 4), "AXS4");
  Send(ud, {"Aa<"});
  EXPECT_EQ(ReadBytes(ud, 4), "AXS3");
  jar.confirmsSelection = false;
  Send(ud, {"Aa2<"});
  ibrsp(ud, s);
  EXPECT_EQ(s, 0);
}

// Each controller takes its own commands with their arguments: an axis 1 to 6, numeric fields of
// five characters (the value scaled and padded with "0", in front of a minus sign too). Anything
// else is refused, recorded and not obeyed; the controller goes on with the next command.
TEST_F(Controllers, CommandsOutsideTheControllersLanguageAreRefused) {
  using CModel = corvane::sim::Range::ControllerModel;
  struct Caso {
    CModel model;
    const char* orden;    // one command, without its "<"
    const char* motivo;   // part of the reason
  };
  const Caso casos[] = {
      {CModel::Orbit, "Aa7", "axis 1 to 6"},
      {CModel::Orbit, "Aa12", "axis 1 to 6"},
      {CModel::Orbit, "Afoo", "axis 1 to 6"},
      {CModel::Orbit, "Ae1", "Ae takes 0"},
      {CModel::Orbit, "Pat123", "five characters"},
      {CModel::Orbit, "Pat12a45", "five characters"},
      {CModel::Orbit, "Pasabcde", "five characters"},
      {CModel::Orbit, "Va00000", "1 to 1000"},
      {CModel::Orbit, "Va000.5", "1 to 1000"},
      {CModel::Orbit, "Va02000", "1 to 1000"},
      {CModel::Orbit, "Ifoo", "five characters"},
      {CModel::Orbit, "I00000", "1 to 99999"},
      {CModel::Orbit, "Wfoo", "five characters"},
      {CModel::Orbit, "Jfoo", "five digits"},
      {CModel::Orbit, "Bf1", "five characters"},
      {CModel::Orbit, "S", "not a command of the ORBIT"},
      {CModel::Orbit, "Aa", "axis 1 to 6"},
      {CModel::Orbit, "Dax", "not a command of the ORBIT"},
      {CModel::Jar, "HL", "not a command of the JAR"},
      {CModel::Jar, "X1", "not a command of the JAR"},
      {CModel::Jar, "Ae0", "axis 1 to 6"},
      {CModel::Jar, "J00001", "not a command of the JAR"},
      {CModel::Jar, "Aa0", "axis 1 to 6"},
      {CModel::Jar, "Pab+1000", "five characters"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.orden);
    auto& k = range_.AddController(c.model, kController);
    const double antes[] = {k.axes.target, k.axes.sweepStart, k.axes.sweepEnd, k.axes.increment, k.axes.speedPercent};
    const int seleccionado = k.axes.selected;
    int ud = Open(kController);
    Send(ud, {std::string(c.orden) + "<"});
    std::vector<corvane::sim::Refusal> r = range_.TakeRefusals();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].command, c.orden);
    EXPECT_NE(r[0].reason.find(c.motivo), std::string::npos) << r[0].reason;
    EXPECT_EQ(r[0].instrument, std::string(c.model == CModel::Orbit ? "ORBIT" : "JAR") + " controller at address 5");
    const double despues[] = {k.axes.target, k.axes.sweepStart, k.axes.sweepEnd, k.axes.increment, k.axes.speedPercent};
    EXPECT_TRUE(std::equal(std::begin(antes), std::end(antes), std::begin(despues)));
    EXPECT_EQ(k.axes.selected, seleccionado);
  }
}

// The fields as the program's scaling writes them: zeros in front of a minus sign, a point where
// the scaled value keeps decimals.
TEST_F(Controllers, FieldsAreReadAsTheProgramScalesThem) {
  using CModel = corvane::sim::Range::ControllerModel;
  auto& orbit = range_.AddController(CModel::Orbit, kController);
  int ud = Open(kController);
  Send(ud, {"Aa5<Ae0<", "Pas0-300<Pab-3000<", "I00500<Va012.5<", "Pat04550<"});
  EXPECT_EQ(orbit.axes.selected, 5);
  EXPECT_DOUBLE_EQ(orbit.axes.sweepStart, -3);
  EXPECT_DOUBLE_EQ(orbit.axes.sweepEnd, -30);
  EXPECT_DOUBLE_EQ(orbit.axes.increment, 0.5);
  EXPECT_DOUBLE_EQ(orbit.axes.speedPercent, 1.25);
  EXPECT_DOUBLE_EQ(orbit.axes.target, 45.5);
  EXPECT_TRUE(orbit.Unknown().empty());
}

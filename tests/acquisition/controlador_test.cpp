// The ORBIT and JAR controllers during a run, on the simulated range: the check and the set-up of
// the programmer, one axis moved, the homing, the replies and failures that end a move or the run,
// and STOP in every wait.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "acquisition/VeskEquipos.h"
#include "acquisition/VeskInicializa.h"
#include "acquisition/VeskPosicionador.h"
#include "acquisition/instrumentos/ControladorGPIB.h"
#include "acquisition/instrumentos/Espera.h"
#include "base/Procedimientos.h"
#include "platform/text/vbtext.h"
#include "tests/acquisition/espera_que_oye_stop.h"
#include "tests/acquisition/instrumentos.h"
#include "tests/support/caminos_a_mano.h"
#include "tests/support/estado_run.h"

namespace {

class Controlador : public corvane::test::Instrumentos {
 protected:
  corvane::sim::Controller& Pon(corvane::sim::Range::ControllerModel model) {
    using CModel = corvane::sim::Range::ControllerModel;
    TipoPosicionador = model == CModel::Orbit ? corvane::config::Controlador::ORBIT : corvane::config::Controlador::JAR;
    LimitesAdq.programador = corvane::test::Numeros({1, 2, 3, 4, 5, 6});
    LimitesAdq.limitar = corvane::test::Limitados({false, false, false, false, false, false});
    auto& c = range_.AddController(model, corvane::test::kControlador);
    return c;
  }
  // The controller checked and its handle open, as the run's initialisation leaves it.
  void Abre() {
    ASSERT_TRUE(CompruebaPosicionador());
    cajas_.clear();
  }
  std::vector<std::string> Desde(const corvane::sim::Controller& c, std::size_t marca) const {
    return {c.received.begin() + static_cast<long>(marca), c.received.end()};
  }
  // Moves and returns what the controller received for the move.
  std::vector<std::string> Mueve(corvane::sim::Controller& c, int eje, float& destino, double velocidad,
                                 bool retorno = false) {
    std::size_t marca = c.received.size();
    MueveEje(eje, destino, velocidad, retorno);
    return Desde(c, marca);
  }
};

}  // namespace

TEST_F(Controlador, OrbitMoveSendsItsSequenceAndWaitsForTheEnd) {
  using CModel = corvane::sim::Range::ControllerModel;
  auto& orbit = Pon(CModel::Orbit);
  orbit.axes.SetPosition(1, 10);
  LimitesAdq.limitar[0] = corvane::config::Respuesta::Si;
  Abre();
  float destino = 90;
  double inicio = clock_.Now();
  EXPECT_COMANDOS(Mueve(orbit, 1, destino, 50),
                  (std::vector<std::string>{"H", "L", "MT", "Aa1<Ae0<", "X1<", "Pat09000<", "Daf<", "Va00500<", "H", "G"}));
  EXPECT_FALSE(AdquisicionAbortada);
  EXPECT_NEAR(orbit.axes.Position(1), 90, 1e-9);
  // 80 degrees at half of 6 degrees a second, after the preamble's pauses (1 s, twelve of 0.1 s, each
  // as long as the single-precision timer makes it).
  EXPECT_NEAR(clock_.Now() - inicio, 2.2 + 80.0 / 3.0, 0.15);
}

TEST_F(Controlador, OrbitDirectionOfALimitedAxis) {
  using CModel = corvane::sim::Range::ControllerModel;
  struct Caso {
    double actual;
    float destino;
    bool limitado;
    bool retorno;
    const char* sentido;
  };
  const Caso casos[] = {{10, 90, true, false, "Daf<"},  {10, 5, true, false, "Dar<"},   {200, 270, true, false, "Dar<"},
                        {200, 190, true, false, "Daf<"}, {10, 90, true, true, "Dar<"},  {10, 90, false, false, "Dad<"},
                        {200, 190, false, true, "Dad<"}};
  auto& orbit = Pon(CModel::Orbit);
  Abre();
  for (const Caso& c : casos) {
    orbit.axes.SetPosition(1, c.actual);
    LimitesAdq.limitar[0] = c.limitado ? corvane::config::Respuesta::Si : corvane::config::Respuesta::No;
    float destino = c.destino;
    std::vector<std::string> m = Mueve(orbit, 1, destino, 99, c.retorno);
    ASSERT_EQ(m.size(), 10u);
    EXPECT_EQ(m[6], c.sentido) << c.actual << " -> " << c.destino;
  }
}

// The issue's elevation, limited to -90 to 90 on an ORBIT and stepped -30 to 10 by 20 with the
// homing at -20, and stepped -6, 0, 6: the run's rule gives "Daf<" going down and "Dar<" going up
// (counted 0 to 360 and -180 to 180), each move the short way within the travel the set-up gave
// the controller, in the time its ten degrees take; no limit switch trips.
TEST_F(Controlador, TheIssuesElevationMovesGoTheShortWayWithinItsTravel) {
  using CModel = corvane::sim::Range::ControllerModel;
  auto& orbit = Pon(CModel::Orbit);
  LimitesAdq.limitar = corvane::test::Limitados({false, false, true, false, false, false});
  LimitesAdq.limIda = corvane::test::Numeros({0, 0, 90, 0, 0, 0});
  LimitesAdq.limRet = corvane::test::Numeros({0, 0, -90, 0, 0, 0});
  LimitesAdq.tolerancia = corvane::test::Numeros({0.05, 0.05, 0.05, 0.05, 0.05, 0.05});
  Abre();
  InicializaProgramador();
  ASSERT_FALSE(AdquisicionAbortada);
  struct Caso {
    float destino;
    const char* sentido;
    double grados;
  };
  orbit.axes.SetPosition(3, 340);
  for (const Caso& c : {Caso{-30, "Daf<", 10}, Caso{-10, "Dar<", 20}, Caso{-20, "Daf<", 10}, Caso{-6, "Dar<", 14},
                        Caso{0, "Dar<", 6}, Caso{6, "Daf<", 6}, Caso{-20, "Dar<", 26}}) {
    float destino = c.destino;
    const double inicio = clock_.Now();
    std::vector<std::string> m = Mueve(orbit, 3, destino, 50);
    ASSERT_EQ(m.size(), 10u);
    EXPECT_EQ(m[6], c.sentido) << c.destino;
    // The preamble's pauses, then the move at half of 6 degrees a second.
    EXPECT_NEAR(clock_.Now() - inicio, 2.2 + c.grados / 3.0, 0.2) << c.destino;
    EXPECT_NEAR(orbit.axes.Position(3), c.destino < 0 ? c.destino + 360 : c.destino, 1e-9);
  }
  EXPECT_TRUE(orbit.axes.trips.empty());
  EXPECT_FALSE(AdquisicionAbortada);
}

// The travels and targets of the rule of the way worked out by hand (tests/support/caminos_a_mano.h),
// on the simulated ORBIT, ROLL set up with each travel: where the rule takes a target, the run's
// move reaches it from every place of the travel (each 30 degrees, its ends, 0 and 180) and no limit
// switch trips; where it refuses one, from the place named by hand each mode the ORBIT has,
// "Daf<" and "Dar<", trips a limit switch on the way.
TEST_F(Controlador, TheSimulatedLimitSwitchAgreesWithTheWaysWorkedOutByHand) {
  using CModel = corvane::sim::Range::ControllerModel;
  auto& orbit = Pon(CModel::Orbit);
  LimitesAdq.tolerancia = corvane::test::Numeros({0.05, 0.05, 0.05, 0.05, 0.05, 0.05});
  Abre();
  for (const corvane::test::CaminoAMano& c : corvane::test::kCaminosAMano) {
    LimitesAdq.limitar = corvane::test::Limitados({false, true, false, false, false, false});
    LimitesAdq.limIda = corvane::test::Numeros({0, c.ida, 0, 0, 0, 0});
    LimitesAdq.limRet = corvane::test::Numeros({0, c.ret, 0, 0, 0, 0});
    InicializaProgramador();
    ASSERT_FALSE(AdquisicionAbortada);
    const double destino = c.destino < 0 ? c.destino + 360 : c.destino;
    const std::string caso = std::to_string(c.ret) + ".." + std::to_string(c.ida) + " to " + std::to_string(c.destino);
    if (c.rehusado) {
      for (const char modo : {'f', 'r'}) {
        orbit.axes.SetPosition(2, c.desde);
        const std::size_t disparos = orbit.axes.trips.size();
        orbit.axes.selected = 2;
        orbit.axes.sweepMode = false;
        orbit.axes.target = destino;
        orbit.axes.direction = modo;
        orbit.axes.Go();
        clock_.Advance(400);
        EXPECT_EQ(orbit.axes.trips.size(), disparos + 1) << caso << " from " << c.desde << " by " << modo;
        orbit.axes.Halt();
        while (!orbit.axes.Quiet()) orbit.axes.Poll();
      }
      continue;
    }
    // The ends of the travel, 0 and 180 where it holds them, and every 30 degrees on it.
    const double ret = c.ret < 0 ? c.ret + 360 : c.ret;
    const double largo = c.ida == c.ret ? 360 : std::fmod(c.ida - c.ret + 720, 360.0);
    std::vector<double> desde = {ret, ret + largo};
    for (const double a : {0.0, 180.0})
      if (std::fmod(a - ret + 720, 360.0) <= largo) desde.push_back(a);
    for (double x = 30; x < largo; x += 30) desde.push_back(ret + x);
    const std::size_t disparos = orbit.axes.trips.size();
    for (const double d : desde) {
      orbit.axes.SetPosition(2, d);
      float objetivo = static_cast<float>(c.destino);
      MueveEje(2, objetivo, 99, false);
      ASSERT_FALSE(AdquisicionAbortada) << caso << " from " << d;
      EXPECT_NEAR(std::fmod(orbit.axes.Position(2) - destino + 720.5, 360.0), 0.5, 1e-6) << caso << " from " << d;
    }
    EXPECT_EQ(orbit.axes.trips.size(), disparos) << caso;
  }
  EXPECT_TRUE(cajas_.empty());
}

// A limited axis found beyond its travel once the set-up has given the controller the travels, before
// anything moves: the ORBIT's position query says where its limited rotary axes stand (AZIM at 0,
// put there by the bench, with a travel of 10 to 350), and the run stops with a box of its own that
// names the axis, where it stands, its travel and how to bring it within it; no move is sent. The
// axis within its travel lets the run go on; a free axis is not asked. The JAR has no position
// query: the run goes on, and the JAR takes its axis its own way within its travel.
TEST_F(Controlador, AnAxisBeyondItsTravelStopsTheRunBeforeAnythingMoves) {
  using CModel = corvane::sim::Range::ControllerModel;
  for (const CModel model : {CModel::Orbit, CModel::Jar}) {
    auto& c = Pon(model);
    LimitesAdq.limitar = corvane::test::Limitados({true, false, true, false, false, false});
    LimitesAdq.limIda = corvane::test::Numeros({350, 0, 90, 0, 0, 0});
    LimitesAdq.limRet = corvane::test::Numeros({10, 0, -90, 0, 0, 0});
    LimitesAdq.tolerancia = corvane::test::Numeros({0.05, 0.05, 0.05, 0.05, 0.05, 0.05});
    Abre();
    InicializaProgramador();
    ASSERT_FALSE(AdquisicionAbortada);
    c.axes.SetPosition(1, 0);
    std::size_t marca = c.received.size();
    const bool orbit = model == CModel::Orbit;
    EXPECT_EQ(EjesEnSuRecorrido(), !orbit);
    const std::vector<std::string> enviados = Desde(c, marca);
    EXPECT_EQ(std::count(enviados.begin(), enviados.end(), "X1<"), orbit ? 1 : 0);
    for (const std::string& e : enviados) EXPECT_NE(e.rfind("Pat", 0), 0u) << e;
    if (!orbit) {
      EXPECT_TRUE(cajas_.empty());
      continue;
    }
    EXPECT_TRUE(AdquisicionAbortada);
    ASSERT_EQ(cajas_.size(), 1u);
    EXPECT_EQ(cajas_[0].title, "OUT OF RANGE: AZIM");
    EXPECT_EQ(cajas_[0].prompt,
              "AZIM (axis 1) stands at 0.00 (\xB0), outside its travel of 10.00 to 350.00 (\xB0) (LIM_RET and LIM_IDA of the "
              "limits file):\r\nthe run moves a limited axis only from within its travel.\r\nPlease "
              "bring it within its travel from the ORBIT controller itself, or correct its limits, and run the acquisition "
              "again.\r\nThe acquisition has been stopped before anything moved.");
    // Within it, and the elevation at 0 within its own: the run goes on.
    AdquisicionAbortada = false;
    cajas_.clear();
    Abre();
    c.axes.SetPosition(1, 20);
    marca = c.received.size();
    EXPECT_TRUE(EjesEnSuRecorrido());
    EXPECT_TRUE(cajas_.empty());
    const std::vector<std::string> consultas = Desde(c, marca);
    EXPECT_EQ(std::count(consultas.begin(), consultas.end(), "X1<"), 2);
    EXPECT_FALSE(AdquisicionAbortada);
  }
}

TEST_F(Controlador, NegativeTargetIsTakenRoundOnlyOnARotaryAxis) {
  using CModel = corvane::sim::Range::ControllerModel;
  auto& orbit = Pon(CModel::Orbit);
  Abre();
  float azimut = -30;
  std::vector<std::string> m = Mueve(orbit, 1, azimut, 100);
  EXPECT_EQ(m[5], "Pat33000<");
  EXPECT_EQ(azimut, 330);
  EXPECT_NEAR(orbit.axes.Position(1), 330, 1e-9);
  // Controller axis 5 moves EJEX (slot 4): a linear axis keeps its negative target.
  float x = -30;
  m = Mueve(orbit, 5, x, 100);
  EXPECT_EQ(m[5], "Pat-3000<");
  EXPECT_EQ(x, -30);
  EXPECT_NEAR(orbit.axes.Position(5), -30, 1e-9);
  EXPECT_FALSE(AdquisicionAbortada);
}

TEST_F(Controlador, JarMoveConfirmsItsAxisFirst) {
  using CModel = corvane::sim::Range::ControllerModel;
  auto& jar = Pon(CModel::Jar);
  jar.axes.SetPosition(2, 0);
  Abre();
  float destino = 45.5f;
  EXPECT_COMANDOS(Mueve(jar, 2, destino, 50.5),
                  (std::vector<std::string>{"H<", "L<", "MT<", "Aa2<", "S<", "Aa<", "L<", "Pat04550<", "Dad<", "Va00505<", "G"}));
  EXPECT_NEAR(jar.axes.Position(2), 45.5, 1e-9);
  EXPECT_EQ(RespuestaControlador.substr(0, 4), "AXS2");
}

TEST_F(Controlador, JarReplyForAnotherAxisSelectsAgainAndThenGivesUp) {
  using CModel = corvane::sim::Range::ControllerModel;
  auto& jar = Pon(CModel::Jar);
  Abre();
  jar.wrongAxisReplies = 1;
  float destino = 20;
  std::vector<std::string> m = Mueve(jar, 1, destino, 100);
  EXPECT_EQ(std::count(m.begin(), m.end(), "Aa1<"), 2);
  EXPECT_FALSE(AdquisicionAbortada);
  EXPECT_NEAR(jar.axes.Position(1), 20, 1e-9);

  jar.wrongAxisReplies = kSeleccionesJAR;
  destino = 40;
  m = Mueve(jar, 1, destino, 100);
  EXPECT_EQ(std::count(m.begin(), m.end(), "Aa1<"), kSeleccionesJAR);
  EXPECT_EQ(std::count(m.begin(), m.end(), "G"), 0);
  ASSERT_EQ(cajas_.size(), 1u);
  EXPECT_EQ(cajas_[0].prompt, kMensajeBusGPIB + corvane::text::kCrLf + "El controlador responde por otro eje: \"AXS2\", se esperaba el eje 1" + corvane::text::kCrLf);
  EXPECT_EQ(cajas_[0].Icon(), corvane::forms::vbCritical);
  EXPECT_EQ(cajas_[0].title, TituloAplicacion);
  EXPECT_TRUE(AdquisicionAbortada);
  EXPECT_EQ(DispositivoControlador, -1);
}

TEST_F(Controlador, OrbitPositionRepliesThatAreNeverValidEndTheMoveAfterTen) {
  using CModel = corvane::sim::Range::ControllerModel;
  using corvane::text::kCrLf;
  auto& orbit = Pon(CModel::Orbit);
  Abre();
  orbit.badQueries = kConsultasPosicionORBIT - 1;
  float destino = 20;
  std::vector<std::string> m = Mueve(orbit, 1, destino, 100);
  EXPECT_EQ(std::count(m.begin(), m.end(), "X1<"), kConsultasPosicionORBIT);
  EXPECT_FALSE(AdquisicionAbortada);

  orbit.badQueries = kConsultasPosicionORBIT;
  m = Mueve(orbit, 1, destino, 100);
  EXPECT_EQ(std::count(m.begin(), m.end(), "X1<"), kConsultasPosicionORBIT);
  EXPECT_EQ(std::count(m.begin(), m.end(), "G"), 0);
  ASSERT_EQ(cajas_.size(), 1u);
  EXPECT_EQ(cajas_[0].prompt.substr(0, kMensajeBusGPIB.size() + 2), kMensajeBusGPIB + kCrLf);
  EXPECT_EQ(cajas_[0].prompt,
            kMensajeBusGPIB + kCrLf + "Respuesta de posicion no valida del controlador: \"E    020000\"" + kCrLf);
  EXPECT_TRUE(AdquisicionAbortada);
  // A run already abandoned sends nothing more.
  std::size_t marca = orbit.received.size();
  MueveEje(1, destino, 100, false);
  EXPECT_EQ(orbit.received.size(), marca);
}

// A position or axis reply is read by what the controller sends: the ORBIT's position a whole
// number of thousandths in the last six characters of a valid ("O") reply, the JAR's selected axis
// a digit 1 to 6 as the fourth character. A reply that is not one is refused with one box naming
// the controller, the query and the reply; the move is not commanded and the run ends.
TEST_F(Controlador, PositionAndAxisRepliesThatAreNotTheControllersEndTheRun) {
  using CModel = corvane::sim::Range::ControllerModel;
  const std::string fin = corvane::text::kCrLf + "The acquisition has been stopped.";
  struct Caso {
    CModel modelo;
    std::string original, estropeada;
    std::string caja;  // empty: the reply is taken and the axis moves
  };
  const Caso casos[] = {
      {CModel::Orbit, "O    010000\n", "O    01x000\n",
       "The ORBIT controller answered \"O    01x000\" to X1<; \"O\" and the position in thousandths in its last six "
       "characters was expected." + fin},
      {CModel::Orbit, "O    010000\n", "O    1.5E+1\n",
       "The ORBIT controller answered \"O    1.5E+1\" to X1<; \"O\" and the position in thousandths in its last six "
       "characters was expected." + fin},
      {CModel::Orbit, "O    010000\n", "O     10000\n", ""},
      {CModel::Orbit, "O    010000\n", "O    -10000\n", ""},
      {CModel::Jar, "AXS1\n", "AXSx\n",
       "The JAR controller answered \"AXSx\" to Aa<; the selected axis (1 to 6) as its fourth character was expected." + fin},
      {CModel::Jar, "AXS1\n", "AX\n",
       "The JAR controller answered \"AX? \" to Aa<; the selected axis (1 to 6) as its fourth character was expected." + fin},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.estropeada);
    auto& ctl = Pon(c.modelo);
    ctl.axes.SetPosition(1, 10);
    AdquisicionAbortada = false;
    cajas_.clear();
    Abre();
    ctl.spoilReply = [&c](const std::string& r) { return r == c.original ? c.estropeada : r; };
    float destino = 20;
    std::vector<std::string> m = Mueve(ctl, 1, destino, 100);
    if (c.caja.empty()) {
      EXPECT_TRUE(cajas_.empty()) << cajas_[0].prompt;
      EXPECT_FALSE(AdquisicionAbortada);
      EXPECT_NEAR(ctl.axes.Position(1), 20, 1e-9);
      continue;
    }
    ASSERT_EQ(cajas_.size(), 1u);
    EXPECT_EQ(cajas_[0].prompt, c.caja);
    EXPECT_EQ(cajas_[0].Icon(), corvane::forms::vbCritical);
    EXPECT_TRUE(AdquisicionAbortada);
    EXPECT_EQ(std::count(m.begin(), m.end(), "G"), 0);
    EXPECT_EQ(DispositivoControlador, -1);
  }
}

TEST_F(Controlador, BusErrorOrRefusedWriteDuringAMoveAbandonsTheRun) {
  using Fault = corvane::sim::GpibBusSim::Fault;
  using CModel = corvane::sim::Range::ControllerModel;
  using corvane::text::kCrLf;
  struct Caso {
    Fault fallo;
    std::string estado;
  };
  for (const Caso& c : {Caso{Fault::BusError, "Error en el bus GPIB" + kCrLf},
                        Caso{Fault::RefuseWrite, "Ningun equipo escucha en el bus GPIB" + kCrLf}}) {
    auto& orbit = Pon(CModel::Orbit);
    AdquisicionAbortada = false;
    cajas_.clear();
    Abre();
    range_.Gpib().SetFaultAfter(corvane::test::kControlador, c.fallo, 3);
    float destino = 20;
    Mueve(orbit, 1, destino, 100);
    ASSERT_EQ(cajas_.size(), 1u);
    EXPECT_EQ(cajas_[0].prompt, kMensajeBusGPIB + kCrLf + c.estado);
    EXPECT_TRUE(AdquisicionAbortada);
    range_.Gpib().SetFault(corvane::test::kControlador, Fault::None);
  }
}

TEST_F(Controlador, MotionThatNeverEndsIsCommandedAgainThenGivenUp) {
  using CModel = corvane::sim::Range::ControllerModel;
  auto& orbit = Pon(CModel::Orbit);
  orbit.axes.fullSpeed[0] = 0;  // the axis does not move at all
  Abre();
  float destino = 20;
  double inicio = clock_.Now();
  std::vector<std::string> m = Mueve(orbit, 1, destino, 100);
  EXPECT_EQ(std::count(m.begin(), m.end(), "G"), kReiniciosMovimiento + 1);
  EXPECT_GT(clock_.Now() - inicio, (kReiniciosMovimiento + 1) * kTiempoMovimiento);
  ASSERT_EQ(cajas_.size(), 1u);
  EXPECT_EQ(cajas_[0].prompt, kMensajeBusGPIB + corvane::text::kCrLf + "El eje 1 no termina su movimiento" + corvane::text::kCrLf);
  EXPECT_TRUE(AdquisicionAbortada);
}

// A move is given the time its distance takes at its speed, whatever that is. At the least speed a
// controller takes, a tenth of a percent of the 6 degrees a second the simulated axes run at 100 %,
// 10 degrees take 1667 s, more than the 360 s a move was given and commanded again after, four
// times: it is commanded once and ends. An axis that does not move is commanded again after twice
// its time from where the run left it and a minute more (10 degrees at 0.5 % take 333 s, so 727 s),
// three times, and then reported.
TEST_F(Controlador, ASlowMoveEndsAndAStuckOneIsReportedWithinItsTime) {
  using CModel = corvane::sim::Range::ControllerModel;
  for (CModel model : {CModel::Orbit, CModel::Jar}) {
    SCOPED_TRACE(model == CModel::Orbit ? "ORBIT" : "JAR");
    auto& c = Pon(model);
    c.axes.SetPosition(1, 0);
    AdquisicionAbortada = false;
    Abre();
    float destino = 10;
    double inicio = clock_.Now();
    std::vector<std::string> m = Mueve(c, 1, destino, 0.1);
    EXPECT_TRUE(cajas_.empty());
    EXPECT_FALSE(AdquisicionAbortada);
    EXPECT_EQ(std::count(m.begin(), m.end(), "G"), 1);
    EXPECT_NEAR(c.axes.Position(1), 10, 1e-9);
    EXPECT_NEAR(clock_.Now() - inicio, 10 / 0.006, 3);

    c.axes.fullSpeed[0] = 0;
    destino = 20;
    inicio = clock_.Now();
    m = Mueve(c, 1, destino, 0.5);
    EXPECT_EQ(std::count(m.begin(), m.end(), "G"), kReiniciosMovimiento + 1);
    const double plazo = 2 * 10 / 0.03 + 60;
    EXPECT_GT(clock_.Now() - inicio, (kReiniciosMovimiento + 1) * plazo);
    EXPECT_LT(clock_.Now() - inicio, (kReiniciosMovimiento + 1) * (plazo + 3));
    ASSERT_EQ(cajas_.size(), 1u);
    EXPECT_EQ(cajas_[0].prompt, kMensajeBusGPIB + corvane::text::kCrLf + "El eje 1 no termina su movimiento" + corvane::text::kCrLf);
    EXPECT_TRUE(AdquisicionAbortada);
  }
}

TEST_F(Controlador, StopEndsEveryWaitOfAMove) {
  using CModel = corvane::sim::Range::ControllerModel;
  // The end of an ORBIT and of a JAR motion.
  for (CModel model : {CModel::Orbit, CModel::Jar}) {
    auto& c = Pon(model);
    c.axes.SetPosition(1, 0);
    ParadaSolicitada = false;
    Abre();
    PulsaStopA(5);
    float destino = 90;
    double inicio = clock_.Now();
    Mueve(c, 1, destino, 10);
    EXPECT_LT(clock_.Now() - inicio, 5.5);
    EXPECT_LT(c.axes.Position(1), 90);
    EXPECT_FALSE(AdquisicionAbortada);
    EXPECT_TRUE(cajas_.empty());
  }
  // The JAR's confirmation of its axis.
  auto& jar = Pon(CModel::Jar);
  jar.confirmsSelection = false;
  ParadaSolicitada = false;
  Abre();
  PulsaStopA(3);
  float destino = 90;
  double inicio = clock_.Now();
  std::vector<std::string> m = Mueve(jar, 1, destino, 10);
  EXPECT_LT(clock_.Now() - inicio, 3.5);
  EXPECT_EQ(std::count(m.begin(), m.end(), "G"), 0);
  EXPECT_FALSE(AdquisicionAbortada);
}

// A STOP heard by the Espera in the middle of a move ends the move there: the controller has been
// sent the commands before that pause or look and nothing after it, the unit asks the Espera for
// nothing more, and the move says it was stopped. The ORBIT pauses 1 s before it clears the
// controller, then 0.1 s after the clear and after each command but the last ("G"), and after its
// position query's reply is read and the controller cleared again. The JAR looks at STOP before it
// selects its axis and again before it polls for the confirmation, and pauses 0.3 s after the
// poll. Both look at STOP at every poll of the motion's end.
TEST_F(Controlador, AStopTheEsperaHearsEndsTheMoveWithNothingMoreSent) {
  using CModel = corvane::sim::Range::ControllerModel;
  using corvane::acquisition::FinMovimiento;
  const std::vector<std::string> orbit = {"H", "L", "MT", "Aa1<Ae0<", "X1<", "Pat09000<", "Dad<", "Va00500<", "H", "G"};
  const std::vector<std::string> jar = {"H<", "L<", "MT<", "Aa1<", "S<", "Aa<", "L<", "Pat09000<", "Dad<", "Va00500<", "G"};
  struct Caso {
    CModel modelo;
    int enPausa, enMirada;  // 0: never
    std::size_t enviados;   // the first commands of the move the controller got
    FinMovimiento fin;
  };
  const Caso casos[] = {
      {CModel::Orbit, 1, 0, 0, FinMovimiento::Parada},   {CModel::Orbit, 3, 0, 1, FinMovimiento::Parada},
      {CModel::Orbit, 6, 0, 4, FinMovimiento::Parada},   {CModel::Orbit, 7, 0, 5, FinMovimiento::Parada},
      {CModel::Orbit, 9, 0, 5, FinMovimiento::Parada},   {CModel::Orbit, 13, 0, 9, FinMovimiento::Parada},
      {CModel::Orbit, 0, 1, 10, FinMovimiento::Parada},  {CModel::Orbit, 0, 0, 10, FinMovimiento::Llegada},
      {CModel::Jar, 0, 1, 0, FinMovimiento::Parada},     {CModel::Jar, 0, 2, 4, FinMovimiento::Parada},
      {CModel::Jar, 1, 0, 4, FinMovimiento::Parada},     {CModel::Jar, 0, 3, 11, FinMovimiento::Parada},
      {CModel::Jar, 0, 0, 11, FinMovimiento::Llegada},
  };
  for (const Caso& c : casos) {
    const bool esOrbit = c.modelo == CModel::Orbit;
    auto& controlador = Pon(c.modelo);
    controlador.axes.SetPosition(1, 10);
    Abre();
    const std::size_t marca = controlador.received.size();
    const corvane::test::EsperaQueOyeStop espera(c.enPausa, c.enMirada);
    float destino = 90;
    corvane::acquisition::Fallo fallo;
    const FinMovimiento fin = corvane::acquisition::ControladorDeLaCorrida().Mueve(
        corvane::acquisition::EjesDeLaCorrida(), 1, destino, 50, false, espera, fallo);
    const std::string caso = std::string(esOrbit ? "ORBIT" : "JAR") + ", STOP at pause " + std::to_string(c.enPausa) +
                             ", look " + std::to_string(c.enMirada);
    const std::vector<std::string>& todos = esOrbit ? orbit : jar;
    const std::vector<std::string> enviados(todos.begin(), todos.begin() + static_cast<long>(c.enviados));
    EXPECT_COMANDOS(Desde(controlador, marca), enviados) << caso;
    EXPECT_EQ(fin, c.fin) << caso;
    EXPECT_FALSE(ParadaSolicitada) << caso;
    ASSERT_FALSE(espera.pedidos.empty()) << caso;
    if (c.fin == FinMovimiento::Parada) {
      EXPECT_NE(espera.pedidos.back().find("STOP"), std::string::npos) << caso << ": the unit went on waiting";
      EXPECT_LT(controlador.axes.Position(1), 90) << caso;
    } else {
      EXPECT_NEAR(controlador.axes.Position(1), 90, 1e-9) << caso;
    }
    EXPECT_FALSE(AdquisicionAbortada) << caso;
    EXPECT_TRUE(cajas_.empty()) << caso;
  }
}

// The same for a sweep's set-up, 0 to 90 degrees by 1 at 10 % (its start and end in hundredths,
// its increment in thousandths): the ORBIT pauses 1 s before its commands and 0.1 s after each but
// the start ("G"), the JAR pauses 0.3 s after it clears the controller; both look at STOP before
// each command. A STOP heard ends the set-up with nothing more sent: the sweep never starts.
TEST_F(Controlador, AStopTheEsperaHearsEndsTheSweepSetUpWithNothingMoreSent) {
  using CModel = corvane::sim::Range::ControllerModel;
  using corvane::acquisition::FinBarrido;
  const std::vector<std::string> orbit = {"HL<Aa1<Ae0<J00001<", "Daf<", "Pas00000<Pab09000<", "I01000<Va00100<MR<H", "G"};
  const std::vector<std::string> jar = {"H<",      "L<",     "Daf<", "Aa1<", "Pas00000<", "Pab09000<",
                                        "I01000<", "Va00100<", "MR<",  "H<",   "G<"};
  struct Caso {
    CModel modelo;
    int enPausa, enMirada;  // 0: never
    std::size_t enviados;
    FinBarrido fin;
  };
  const Caso casos[] = {
      {CModel::Orbit, 1, 0, 0, FinBarrido::Parada}, {CModel::Orbit, 2, 0, 1, FinBarrido::Parada},
      {CModel::Orbit, 0, 3, 2, FinBarrido::Parada}, {CModel::Orbit, 5, 0, 4, FinBarrido::Parada},
      {CModel::Orbit, 0, 0, 5, FinBarrido::Completo}, {CModel::Jar, 1, 0, 0, FinBarrido::Parada},
      {CModel::Jar, 0, 1, 0, FinBarrido::Parada},   {CModel::Jar, 0, 5, 4, FinBarrido::Parada},
      {CModel::Jar, 0, 11, 10, FinBarrido::Parada}, {CModel::Jar, 0, 0, 11, FinBarrido::Completo},
  };
  for (const Caso& c : casos) {
    const bool esOrbit = c.modelo == CModel::Orbit;
    auto& controlador = Pon(c.modelo);
    controlador.axes.SetPosition(1, 0);
    Abre();
    const std::size_t marca = controlador.received.size();
    corvane::acquisition::Barrido b;
    b.eje = 1;
    b.inicio = 0, b.fin = 90, b.incremento = 1;
    b.velBarrido = 10, b.velPos = 50;
    const corvane::test::EsperaQueOyeStop espera(c.enPausa, c.enMirada);
    const FinBarrido fin =
        corvane::acquisition::ControladorDeLaCorrida().PreparaBarrido(corvane::acquisition::EjesDeLaCorrida(), b, espera);
    const std::string caso = std::string(esOrbit ? "ORBIT" : "JAR") + ", STOP at pause " + std::to_string(c.enPausa) +
                             ", look " + std::to_string(c.enMirada);
    const std::vector<std::string>& todos = esOrbit ? orbit : jar;
    const std::vector<std::string> enviados(todos.begin(), todos.begin() + static_cast<long>(c.enviados));
    EXPECT_COMANDOS(Desde(controlador, marca), enviados) << caso;
    EXPECT_EQ(fin, c.fin) << caso;
    EXPECT_FALSE(ParadaSolicitada) << caso;
    ASSERT_FALSE(espera.pedidos.empty()) << caso;
    if (c.fin == FinBarrido::Parada) {
      EXPECT_NE(espera.pedidos.back().find("STOP"), std::string::npos) << caso << ": the unit went on waiting";
    }
    EXPECT_TRUE(cajas_.empty()) << caso;
  }
}

TEST_F(Controlador, JarThatNeverConfirmsItsAxisIsReopenedThenGivenUp) {
  using CModel = corvane::sim::Range::ControllerModel;
  auto& jar = Pon(CModel::Jar);
  jar.confirmsSelection = false;
  Abre();
  std::int16_t primero = DispositivoControlador;
  float destino = 90;
  double inicio = clock_.Now();
  Mueve(jar, 1, destino, 10);
  EXPECT_NEAR(clock_.Now() - inicio, kEsperaConfirmacionJAR, 1.5);
  ASSERT_EQ(cajas_.size(), 1u);
  EXPECT_EQ(cajas_[0].prompt, kMensajeBusGPIB + corvane::text::kCrLf + "El controlador no confirma el eje 1" + corvane::text::kCrLf);
  EXPECT_TRUE(AdquisicionAbortada);
  EXPECT_NE(primero, -1);
}

// ---------------------------------------------------------------------------------------------
// Homing

// The limits number EJEX and EJEY as controller axes 4 and 5: each is homed by its part in the
// plane, and moved in a set direction by its own LIMITAR (axis 4 is POL's place in slot order, and
// POL is not limited).
TEST_F(Controlador, HomingOfAPlanarRunPutsTheLinearAxesInTheMiddleOfTheirRanges) {
  using Comandos = std::vector<std::string>;
  using CModel = corvane::sim::Range::ControllerModel;
  auto& orbit = Pon(CModel::Orbit);
  orbit.axes.rotary[3] = false;
  LimitesAdq.programador = corvane::test::Numeros({0, 0, 0, 0, 4, 5});
  LimitesAdq.limitar = corvane::test::Limitados({false, false, false, false, true, true});
  LimitesAdq.velMax = corvane::test::Numeros({0, 0, 0, 0, 100, 80});
  TipoMedidaAdq = corvane::acqdef::ClaseMedida::CPPA;
  corvane::test::BarridoEnCurso().eje = corvane::acqdef::ClaseEje::EJEX;
  corvane::test::SaltoEnCurso().eje = corvane::acqdef::ClaseEje::EJEY;
  corvane::test::BarridoEnCurso().inicio = corvane::text::NumeroFormateado(-50);
  corvane::test::BarridoEnCurso().fin = corvane::text::NumeroFormateado(50);
  corvane::test::SaltoEnCurso().inicio = corvane::text::NumeroFormateado(-20);
  corvane::test::SaltoEnCurso().fin = corvane::text::NumeroFormateado(40);
  orbit.axes.SetPosition(4, 30);
  orbit.axes.SetPosition(5, -10);
  Abre();
  std::size_t marca = orbit.received.size();
  LlevaEjesAlOrigen(corvane::test::OrigenDelEstado());
  EXPECT_EQ(vesk_, "DESPLAZANDO LOS EJES A SU ORIGEN....");
  Comandos m = Desde(orbit, marca);
  EXPECT_COMANDOS(m, (Comandos{"H", "L", "MT", "Aa4<Ae0<", "X1<", "Pat00000<", "Dar<", "Va01000<", "H", "G", "H",
                               "L", "MT", "Aa5<Ae0<", "X1<", "Pat01000<", "Daf<", "Va00800<", "H", "G"}));
  EXPECT_NEAR(orbit.axes.Position(4), 0, 1e-9);
  EXPECT_NEAR(orbit.axes.Position(5), 10, 1e-9);
}

TEST_F(Controlador, HomingTargetsOfAFarFieldRun) {
  using CModel = corvane::sim::Range::ControllerModel;
  auto& jar = Pon(CModel::Jar);
  LimitesAdq.programador = corvane::test::Numeros({1, 2, 3, 4, 0, 0});
  LimitesAdq.limitar = corvane::test::Limitados({true, false, true, true, false, false});
  LimitesAdq.ptoReposo = corvane::test::Numeros({5, 15, 25, 35, 0, 0});
  LimitesAdq.velMax = corvane::test::Numeros({100, 100, 100, 100, 0, 0});
  TipoMedidaAdq = corvane::acqdef::ClaseMedida::CLB;
  corvane::test::BarridoEnCurso().eje = corvane::acqdef::ClaseEje::AZIM;
  corvane::test::SaltoEnCurso().eje = corvane::acqdef::ClaseEje::ELEV;
  corvane::test::BarridoEnCurso().inicio = corvane::text::NumeroFormateado(-90);
  corvane::test::BarridoEnCurso().fin = corvane::text::NumeroFormateado(30);
  corvane::test::SaltoEnCurso().inicio = corvane::text::NumeroFormateado(10);
  corvane::test::SaltoEnCurso().fin = corvane::text::NumeroFormateado(50);
  Abre();
  LlevaEjesAlOrigen(corvane::test::OrigenDelEstado());
  EXPECT_NEAR(jar.axes.Position(1), 330, 1e-9);  // middle of the sweep, -30
  EXPECT_NEAR(jar.axes.Position(2), 15, 1e-9);   // not limited: its rest point
  EXPECT_NEAR(jar.axes.Position(3), 30, 1e-9);   // limited ELEV, the step axis: middle of the step
  EXPECT_NEAR(jar.axes.Position(4), 35, 1e-9);   // limited POL, neither stepped nor swept: its rest point
  EXPECT_FALSE(AdquisicionAbortada);
}

TEST_F(Controlador, NothingHomesOnceTheRunIsAbandoned) {
  using CModel = corvane::sim::Range::ControllerModel;
  auto& orbit = Pon(CModel::Orbit);
  LimitesAdq.programador = corvane::test::Numeros({1, 2, 0, 0, 0, 0});
  LimitesAdq.velMax = corvane::test::Numeros({100, 100, 0, 0, 0, 0});
  Abre();
  std::size_t marca = orbit.received.size();
  AdquisicionAbortada = true;
  LlevaEjesAlOrigen(corvane::test::OrigenDelEstado());
  EXPECT_EQ(orbit.received.size(), marca);
  // A failed first axis leaves the second where it is.
  AdquisicionAbortada = false;
  orbit.badQueries = kConsultasPosicionORBIT;
  orbit.axes.SetPosition(2, 77);
  LimitesAdq.ptoReposo = corvane::test::Numeros({10, 20, 0, 0, 0, 0});
  LlevaEjesAlOrigen(corvane::test::OrigenDelEstado());
  EXPECT_TRUE(AdquisicionAbortada);
  EXPECT_EQ(cajas_.size(), 1u);
  EXPECT_NEAR(orbit.axes.Position(2), 77, 1e-9);
}

// STOP pressed before the homing: no ORBIT axis is set going after it (nor queried: the halt has
// dropped what a query would wait for), none is waited for, and the run is not abandoned.
TEST_F(Controlador, StopDuringHomingSetsNoOrbitAxisGoing) {
  using CModel = corvane::sim::Range::ControllerModel;
  auto& orbit = Pon(CModel::Orbit);
  LimitesAdq.programador = corvane::test::Numeros({1, 2, 0, 0, 0, 0});
  LimitesAdq.velMax = corvane::test::Numeros({10, 10, 0, 0, 0, 0});
  LimitesAdq.ptoReposo = corvane::test::Numeros({90, 90, 0, 0, 0, 0});
  Abre();
  ParadaSolicitada = true;
  double inicio = clock_.Now();
  std::size_t marca = orbit.received.size();
  LlevaEjesAlOrigen(corvane::test::OrigenDelEstado());
  std::vector<std::string> m = Desde(orbit, marca);
  EXPECT_EQ(std::count(m.begin(), m.end(), "G"), 0);
  EXPECT_EQ(std::count(m.begin(), m.end(), "X1<"), 0);
  EXPECT_LT(clock_.Now() - inicio, 5);
  EXPECT_FALSE(AdquisicionAbortada);
  EXPECT_TRUE(cajas_.empty());
  EXPECT_NEAR(orbit.axes.Position(1), 0, 1e-9);
}

// ---------------------------------------------------------------------------------------------
// Initialisation

TEST_F(Controlador, InitialisationOfTheOrbit) {
  using Comandos = std::vector<std::string>;
  using CModel = corvane::sim::Range::ControllerModel;
  auto& orbit = Pon(CModel::Orbit);
  LimitesAdq.programador = corvane::test::Numeros({1, 0, 3, 0, 0, 0});
  LimitesAdq.limitar = corvane::test::Limitados({true, false, false, false, false, false});
  LimitesAdq.tolerancia = corvane::test::Numeros({0.05, 0.05, 0.1, 0.1, 0.1, 0.1});
  LimitesAdq.limIda = corvane::test::Numeros({90, 360, 360, 360, 360, 360});
  LimitesAdq.limRet = corvane::test::Numeros({-90, -360, -360, -360, -360, -360});
  InicializaControladores();
  EXPECT_EQ(conect_, "Conexión establecida");
  EXPECT_EQ(vesk_, "INICIALIZANDO LAS DIRECCIONES DE BUS DE LOS EQUIPOS...");
  EXPECT_EQ(orbit.received, Comandos{"X4<"});
  InicializaProgramador();
  EXPECT_EQ(vesk_, " INICIALIZANDO EL PROGRAMADOR DE POSICIONES...");
  EXPECT_COMANDOS(Desde(orbit, 1),
                  (Comandos{"HL<", "Fe<", "Dad<Ded<", "A1<W00005<Bf09000<Br27000<", "A3<W00010<", "H<"}));
  // The controller is given the negative limit as its positive angle every time, the limits the
  // run read left as they were.
  InicializaProgramador();
  EXPECT_COMANDOS(Desde(orbit, 7), (Comandos{"HL<", "Fe<", "Dad<Ded<", "A1<W00005<Bf09000<Br27000<", "A3<W00010<", "H<"}));
  EXPECT_EQ(LimitesAdq.limRet[0].valor, -90);
  EXPECT_TRUE(orbit.Unknown().empty());
  EXPECT_TRUE(cajas_.empty());
}

TEST_F(Controlador, InitialisationOfTheJarInAPlanarRunLimitsTheLinearAxes) {
  using CModel = corvane::sim::Range::ControllerModel;
  auto& jar = Pon(CModel::Jar);
  LimitesAdq.programador = corvane::test::Numeros({0, 0, 0, 0, 4, 5});
  LimitesAdq.tolerancia = corvane::test::Numeros({0, 0, 0, 0, 0.1, 0.2});
  LimitesAdq.limIda = corvane::test::Numeros({360, 360, 360, 360, 100, 60});
  LimitesAdq.limRet = corvane::test::Numeros({-360, -360, -360, -360, 0, 0});
  TipoMedidaAdq = corvane::acqdef::ClaseMedida::CPPA;
  InicializaControladores();
  EXPECT_EQ(RespuestaControlador, "OK\n");
  InicializaProgramador();
  EXPECT_COMANDOS(Desde(jar, 1), (std::vector<std::string>{"H<", "L<", "Fe<", "Dad<", "Ded<", "A4<W00010<Bf10000<Br00000<",
                                           "A5<W00020<Bf06000<Br00000<", "H<"}));
}

// The JAR's plane and cylinder set-ups limit the linear axes by their slot, EJEX and EJEY, on
// whichever controller axes the limits put them; an axis of another slot on controller axis 4 or 5
// keeps its own LIMITAR.
TEST_F(Controlador, InitialisationOfTheJarLimitsTheLinearSlotsWhereverTheyAre) {
  using CModel = corvane::sim::Range::ControllerModel;
  using Comandos = std::vector<std::string>;
  struct Caso {
    const char* que;
    corvane::acqdef::ClaseMedida tipo;
    std::array<int, 6> programador;
    Comandos lineas;
  };
  const Caso casos[] = {
      {"a plane on axes 1 and 2, POL on axis 4", corvane::acqdef::ClaseMedida::CPPA, {0, 0, 0, 4, 1, 2},
       {"A4<W00005<", "A1<W00010<Bf10000<Br00000<", "A2<W00020<Bf06000<Br00000<"}},
      {"a cylinder's EJEY on axis 3, AZIM on axis 5", corvane::acqdef::ClaseMedida::CPCA, {5, 0, 0, 0, 0, 3},
       {"A5<W00005<", "A3<W00020<Bf06000<Br00000<"}},
      {"a far field on axes 4 and 5", corvane::acqdef::ClaseMedida::CPEE, {0, 0, 0, 4, 5, 0},
       {"A4<W00005<", "A5<W00010<"}},
  };
  auto& jar = Pon(CModel::Jar);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    std::array<double, 6> programador{};
    std::copy(c.programador.begin(), c.programador.end(), programador.begin());
    LimitesAdq.programador = corvane::test::Numeros(programador);
    LimitesAdq.limitar = corvane::test::Limitados({false, false, false, false, false, false});
    LimitesAdq.tolerancia = corvane::test::Numeros({0.05, 0, 0, 0.05, 0.1, 0.2});
    LimitesAdq.limIda = corvane::test::Numeros({90, 360, 360, 90, 100, 60});
    LimitesAdq.limRet = corvane::test::Numeros({-90, -360, -360, -90, 0, 0});
    TipoMedidaAdq = c.tipo;
    InicializaControladores();
    const std::size_t marca = jar.received.size();
    InicializaProgramador();
    Comandos esperados{"H<", "L<", "Fe<", "Dad<", "Ded<"};
    esperados.insert(esperados.end(), c.lineas.begin(), c.lineas.end());
    esperados.push_back("H<");
    EXPECT_COMANDOS(Desde(jar, marca), esperados);
    EXPECT_FALSE(AdquisicionAbortada);
  }
}

TEST_F(Controlador, FailedProgrammerWriteAbandonsTheRun) {
  using Fault = corvane::sim::GpibBusSim::Fault;
  using CModel = corvane::sim::Range::ControllerModel;
  Pon(CModel::Orbit);
  LimitesAdq.programador = corvane::test::Numeros({1, 0, 0, 0, 0, 0});
  LimitesAdq.tolerancia = corvane::test::Numeros({0.05, 0, 0, 0, 0, 0});
  InicializaControladores();
  range_.Gpib().SetFault(corvane::test::kControlador, Fault::BusError);
  InicializaProgramador();
  ASSERT_EQ(cajas_.size(), 1u);
  EXPECT_EQ(cajas_[0].prompt, kMensajeBusGPIB + corvane::text::kCrLf + "Error en el bus GPIB" + corvane::text::kCrLf);
  EXPECT_TRUE(AdquisicionAbortada);
}

TEST_F(Controlador, LimitThatDoesNotFitTheControllerFieldIsRefused) {
  using CModel = corvane::sim::Range::ControllerModel;
  auto& orbit = Pon(CModel::Orbit);
  LimitesAdq.programador = corvane::test::Numeros({0, 0, 0, 0, 5, 0});
  LimitesAdq.limitar = corvane::test::Limitados({false, false, false, false, true, false});
  LimitesAdq.tolerancia = corvane::test::Numeros({0, 0, 0, 0, 0.1, 0});
  LimitesAdq.limIda = corvane::test::Numeros({360, 360, 360, 360, 1500, 360});
  LimitesAdq.limRet = corvane::test::Numeros({-360, -360, -360, -360, 0, -360});
  InicializaControladores();
  InicializaProgramador();
  ASSERT_EQ(cajas_.size(), 1u);
  EXPECT_EQ(cajas_[0].prompt, "Valor no admitido por el controlador: 1500");
  EXPECT_TRUE(AdquisicionAbortada);
  EXPECT_EQ(orbit.received.back(), "Dad<Ded<");
}

TEST_F(Controlador, PresenceQueryUnansweredAsksForTheControllerWithinItsBounds) {
  using Fault = corvane::sim::GpibBusSim::Fault;
  using CModel = corvane::sim::Range::ControllerModel;
  using corvane::text::kCrLf;
  // A JAR that takes commands but never answers: each presence query costs a beep and a box.
  Pon(CModel::Jar);
  range_.Gpib().SetFault(corvane::test::kControlador, Fault::TimeOut);
  InicializaControladores();
  ASSERT_EQ(cajas_.size(), static_cast<std::size_t>(kIntentosConexion) + 1);
  EXPECT_EQ(cajas_[0].prompt, "Please switch on the controller and press Aceptar.");
  EXPECT_EQ(cajas_[0].Icon(), corvane::forms::vbExclamation);
  EXPECT_EQ(cajas_[0].Buttons(), corvane::forms::vbOKCancel);
  EXPECT_EQ(cajas_.back().prompt,
            kMensajeBusGPIB + kCrLf + "Tiempo de espera agotado" + kCrLf + "Transferencia GPIB interrumpida" + kCrLf);
  EXPECT_EQ(pitidos_, kIntentosConexion);
  EXPECT_TRUE(AdquisicionAbortada);

  // Cancel ends it at once, and so does STOP.
  for (bool stop : {false, true}) {
    Pon(CModel::Jar);
    AdquisicionAbortada = false;
    ParadaSolicitada = false;
    cajas_.clear();
    if (stop) stopTrasCaja_ = true;
    else respuestas_ = {corvane::forms::vbCancel};
    InicializaControladores();
    EXPECT_EQ(cajas_.size(), 1u) << stop;
    EXPECT_TRUE(AdquisicionAbortada);
    EXPECT_EQ(DispositivoControlador, -1);
  }
}

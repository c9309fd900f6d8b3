// The LENZE drives during a run, on the simulated range: the preparation of the axes in use from
// the run's limits, one axis moved in drive values, the homing, and the failures and STOP that
// end a move; an axis whose preparation failed is never moved.
#include <cstdio>

#include "acquisition/VeskAdquisicion.h"
#include "acquisition/VeskEquipos.h"
#include "acquisition/VeskInicializa.h"
#include "acquisition/VeskPosicionador.h"
#include "acquisition/instrumentos/ControladorLENZE.h"
#include "config/ModelosPosicionador.h"
#include "platform/text/vbtext.h"
#include "tests/acquisition/instrumentos.h"
#include "tests/positioner/ejes_config.h"
#include "tests/support/estado_run.h"
#include "tests/support/tramas_can.h"

namespace {

class Accionamientos : public corvane::test::Instrumentos {
 protected:
  Accionamientos() {
    TipoPosicionador = corvane::config::Controlador::LENZE;
    ModoMovimiento = "ModoQUOLMAR";
    VistaPrincipal.colorEje = [this](int i, long c) { colores_[i].push_back(c); };
    std::int32_t estado = -1;
    AbreBusCAN(estado);
    EXPECT_EQ(estado, 0);
    // Axes 1 and 4 unlimited rotary, 2 and 3 limited rotary, 5 and 6 linear; 60 units a second.
    corvane::test::EjesDePrueba();
    LimitesAdq.programador = corvane::test::Numeros({1, 2, 0, 0, 5, 0});
    LimitesAdq.limitar = corvane::test::Limitados({false, true, false, false, false, false});
    LimitesAdq.limIda = corvane::test::Numeros({360, 270, 360, 360, 360, 360});
    LimitesAdq.limRet = corvane::test::Numeros({-360, -90, -360, -360, -360, -360});
    LimitesAdq.tolerancia = corvane::test::Numeros({0.01, 0.01, 0.01, 0.01, 0.1, 0.1});
    LimitesAdq.velMax = corvane::test::Numeros({100, 100, 100, 100, 100, 100});
    LimitesAdq.ptoReposo = corvane::test::Numeros({10, 20, 0, 0, -5, 0});
  }
  ~Accionamientos() override { corvane::test::LimpiaEjes(); }

  std::size_t Marca() { return range_.Can().sent.size(); }
  std::vector<std::string> Enviadas(std::size_t desde, int nodo) { return corvane::test::Tramas(range_.Can().sent, desde, nodo); }
  // Drive writes of one code ("4701/") and control bytes ("C") to a node since the mark.
  std::vector<std::string> De(std::size_t desde, int nodo, const std::string& prefijo) { return corvane::test::Filtra(Enviadas(desde, nodo), prefijo); }
  double Posicion(int nodo) { return range_.Drive(nodo).PositionAt(clock_.Now()) / 10000; }
  std::vector<long> colores_[6];
};

}  // namespace

TEST_F(Accionamientos, PreparationWritesTheTravelOfEachAxisInUse) {
  using Lista = std::vector<std::string>;
  std::size_t marca = Marca();
  InicializaControladores();
  InicializaProgramador();
  EXPECT_FALSE(AdquisicionAbortada);
  EXPECT_TRUE(cajas_.empty());
  EXPECT_EQ(TipoEjeMovimiento[0], "rotativo_nolimitado");
  EXPECT_EQ(TipoEjeMovimiento[1], "rotativo_limitado");
  EXPECT_EQ(TipoEjeMovimiento[4], "lineal_nolimitado");
  // Limits of 270 and -90 describe a whole turn from -90: the drive gets -90 to 270, not -90 twice.
  EXPECT_EQ(De(marca, 2, "2701/"), (Lista{"2701/1=2700000", "2701/2=-900000"}));
  EXPECT_EQ(LimiteIdaDrive[1], 2700000);
  EXPECT_EQ(LimiteRetDrive[1], -900000);
  EXPECT_TRUE(De(marca, 1, "2701/").empty());
  EXPECT_EQ(De(marca, 5, "3012/"), Lista{"3012/0=1000"});
  // Axes not in use are left alone.
  EXPECT_TRUE(Enviadas(marca, 3).empty());
}

TEST_F(Accionamientos, RotaryLimitsOfAHalfTurnEitherWayAreAWholeTurn) {
  struct Caso {
    double ida, ret, idaGrados, retGrados;
  };
  for (Caso c : {Caso{270, -90, 270, -90}, Caso{180, -180, 180, -180}, Caso{90, -90, 90, -90}, Caso{10, 350, 10, -10},
                 Caso{150, 0, 150, 0}}) {
    double ida = 0, ret = 0;
    corvane::config::RecorridoRotativo(c.ida, c.ret, ida, ret);
    EXPECT_EQ(ida, c.idaGrados) << c.ida << " " << c.ret;
    EXPECT_EQ(ret, c.retGrados) << c.ida << " " << c.ret;
  }
}

TEST_F(Accionamientos, MoveWritesItsProfileInDriveValuesAndWaitsForArrival) {
  using Lista = std::vector<std::string>;
  using corvane::test::Filtra;
  InicializaProgramador();
  std::size_t marca = Marca();
  float destino = -30;
  const double velocidad = 50;
  double inicio = clock_.Now();
  MueveEje(1, destino, velocidad, false);
  EXPECT_FALSE(AdquisicionAbortada);
  Lista t = Enviadas(marca, 1);
  // Profile 1: 50 % of 10 rpm is 30 degrees a second; -30 goes round to 330 on the drive.
  EXPECT_EQ(Filtra(t, "3016/"), Lista{"3016/0=1"});
  EXPECT_EQ(Filtra(t, "4702/"), Lista{"4702/1=300000"});
  EXPECT_EQ(Filtra(t, "4701/"), Lista{"4701/1=3300000"});
  EXPECT_EQ(Filtra(t, "C"), (Lista{"C4", "C12", "C0"}));
  EXPECT_NEAR(Posicion(1), 330, 1e-4);
  EXPECT_EQ(destino, -30);  // the caller's target is not changed on this path
  EXPECT_LT(clock_.Now() - inicio, 2.5);
  // The axis label follows the axis, red while it moves and black once it has arrived.
  EXPECT_EQ(etiquetas_[0], "330.000");
  EXPECT_EQ(colores_[0], (std::vector<long>{255, 0}));
}

TEST_F(Accionamientos, LimitedRotaryAxisReachesItsWholeTravelAndLinearAxisItsNegativeTarget) {
  using Lista = std::vector<std::string>;
  InicializaProgramador();
  std::size_t marca = Marca();
  float a = 200;
  const double v = 100;
  MueveEje(2, a, v, false);
  EXPECT_EQ(De(marca, 2, "4701/"), Lista{"4701/4=2000000"});
  EXPECT_NEAR(Posicion(2), 200, 1e-4);
  a = 300;  // beyond the travel's end: the same angle from its start
  MueveEje(2, a, v, false);
  EXPECT_NEAR(Posicion(2), -60, 1e-4);
  float x = -30;
  MueveEje(5, x, v, false);
  EXPECT_EQ(De(marca, 5, "4701/"), Lista{"4701/13=-300000"});
  EXPECT_NEAR(Posicion(5), -30, 1e-4);
  EXPECT_FALSE(AdquisicionAbortada);
  EXPECT_EQ(corvane::acquisition::DestinoEnEje(1, 360), 0);
  EXPECT_EQ(corvane::acquisition::DestinoEnEje(5, -30), -30);
}

TEST_F(Accionamientos, RefusedWriteAbandonsTheRun) {
  InicializaProgramador();
  range_.Drive(1).RefuseCode(4701);
  float destino = 45;
  const double v = 50;
  MueveEje(1, destino, v, false);
  ASSERT_EQ(cajas_.size(), 1u);
  EXPECT_EQ(cajas_[0].prompt, kMensajeBusGPIB + corvane::text::kCrLf + "El accionamiento rechaza la posicion de destino" + corvane::text::kCrLf);
  EXPECT_EQ(cajas_[0].Icon(), corvane::forms::vbCritical);
  EXPECT_TRUE(AdquisicionAbortada);
  EXPECT_NEAR(Posicion(1), 0, 1e-4);
}

TEST_F(Accionamientos, StopEndsTheWaitForArrival) {
  InicializaProgramador();
  std::size_t marca = Marca();
  PulsaStopA(1);
  float destino = 180;
  const double v = 1;
  double inicio = clock_.Now();
  MueveEje(1, destino, v, false);
  EXPECT_LT(clock_.Now() - inicio, 2.5);
  EXPECT_LT(Posicion(1), 10);
  // The axis is left as it was: no control byte after the start.
  EXPECT_EQ(De(marca, 1, "C"), (std::vector<std::string>{"C4", "C12"}));
  EXPECT_FALSE(AdquisicionAbortada);
  EXPECT_TRUE(cajas_.empty());
  // A stop already pressed sends nothing.
  marca = Marca();
  MueveEje(1, destino, v, false);
  EXPECT_TRUE(Enviadas(marca, 1).empty());
}

// A run that ends stopped while an axis moves: once the axes stand, each box of the run's axes shows
// where its drive stands, in black, not the last position the move's wait read, in red. (The stop
// flag alone, as a bus check or another drive's fault raise it, halts no drive: the axis goes on
// until the run's end halts it.)
TEST_F(Accionamientos, AStoppedRunShowsWhereItsAxesStand) {
  InicializaProgramador();
  PulsaStopA(1.05);
  float destino = 180;
  MueveEje(1, destino, 50, false);
  ASSERT_TRUE(ParadaSolicitada);
  ASSERT_EQ(colores_[0].back(), 255) << "the move ended red";
  ParadaSolicitada = false;
  clock_.Advance(0.3);
  const std::size_t marca = Marca();
  DetieneEjesAdquisicion();
  // The axis that moved shows where its drive came to stand, black again.
  const double p = Posicion(1);
  char donde[32];
  std::snprintf(donde, sizeof donde, "%.3f", p < 0 ? p + 360 : p);
  EXPECT_EQ(etiquetas_[0], donde);
  EXPECT_EQ(colores_[0].back(), 0);
  // The run's axes that never moved stand where their boxes say: their drives get the stop byte
  // and nothing more.
  for (int nodo : {2, 5}) EXPECT_EQ(Enviadas(marca, nodo), std::vector<std::string>{"C2"}) << nodo;
  EXPECT_GT(Posicion(1), 10);
  EXPECT_LT(Posicion(1), 180);
  EXPECT_TRUE(cajas_.empty());
}

TEST_F(Accionamientos, MotionThatNeverArrivesIsStartedAgainThenGivenUp) {
  InicializaProgramador();
  std::size_t marca = Marca();
  float destino = 90;
  const double v = 0;  // no speed: the drive never gets there
  MueveEje(1, destino, v, false);
  EXPECT_EQ(De(marca, 1, "C"), (std::vector<std::string>{"C4", "C12", "C16", "C4", "C12", "C16", "C4", "C12", "C16", "C4", "C12", "C16"}));
  ASSERT_EQ(cajas_.size(), 1u);
  EXPECT_EQ(cajas_[0].prompt, kMensajeBusGPIB + corvane::text::kCrLf + "El eje 1 no termina su movimiento" + corvane::text::kCrLf);
  EXPECT_TRUE(AdquisicionAbortada);
}

// A move is given the time its distance takes at its speed, whatever that is. At the least speed a
// definition takes, a hundredth of a percent of the drive's 10 rpm (0.006 degrees a second), 10
// degrees take 1667 s, more than the 360 s a move was given and started again after, four times:
// the drive is started once and the axis arrives. An axis whose drive does not set off is started again after twice its time from where
// the drive says it stands and a minute more (10 degrees at 0.05 % take 333 s, so 727 s), three
// times, and then reported.
TEST_F(Accionamientos, ASlowMoveEndsAndAStuckOneIsReportedWithinItsTime) {
  using Lista = std::vector<std::string>;
  InicializaProgramador();
  std::size_t marca = Marca();
  float destino = 10;
  double inicio = clock_.Now();
  MueveEje(1, destino, 0.01, false);
  EXPECT_FALSE(AdquisicionAbortada);
  EXPECT_TRUE(cajas_.empty());
  EXPECT_EQ(De(marca, 1, "C"), (Lista{"C4", "C12", "C0"}));
  EXPECT_NEAR(Posicion(1), 10, 1e-4);
  EXPECT_NEAR(clock_.Now() - inicio, 10 / 0.006, 3);

  range_.Drive(1).startLag = 1e9;
  marca = Marca();
  destino = 20;
  inicio = clock_.Now();
  MueveEje(1, destino, 0.05, false);
  EXPECT_EQ(De(marca, 1, "C"), (Lista{"C4", "C12", "C16", "C4", "C12", "C16", "C4", "C12", "C16", "C4", "C12", "C16"}));
  const double plazo = 2 * 10 / 0.03 + 60;
  EXPECT_GT(clock_.Now() - inicio, (kReiniciosMovimiento + 1) * plazo);
  EXPECT_LT(clock_.Now() - inicio, (kReiniciosMovimiento + 1) * (plazo + 2));
  ASSERT_EQ(cajas_.size(), 1u);
  EXPECT_EQ(cajas_[0].prompt, kMensajeBusGPIB + corvane::text::kCrLf + "El eje 1 no termina su movimiento" + corvane::text::kCrLf);
  EXPECT_TRUE(AdquisicionAbortada);
  EXPECT_NEAR(Posicion(1), 10, 1e-4);
}

TEST_F(Accionamientos, HomingTakesEveryAxisInUseToItsRestPoint) {
  InicializaProgramador();
  TipoMedidaAdq = corvane::acqdef::ClaseMedida::CLB;
  corvane::test::BarridoEnCurso().eje = corvane::acqdef::ClaseEje::AZIM;
  corvane::test::BarridoEnCurso().inicio = corvane::text::NumeroFormateado(-90);
  corvane::test::BarridoEnCurso().fin = corvane::text::NumeroFormateado(90);
  corvane::test::SaltoEnCurso().inicio = corvane::text::NumeroFormateado(0);
  corvane::test::SaltoEnCurso().fin = corvane::text::NumeroFormateado(80);
  LlevaEjesAlOrigen(corvane::test::OrigenDelEstado());
  EXPECT_FALSE(AdquisicionAbortada);
  EXPECT_NEAR(Posicion(1), 10, 1e-4);  // not limited: its rest point
  EXPECT_NEAR(Posicion(2), 20, 1e-4);  // limited, but only axes 1 and 3 go to a middle: its rest point
  EXPECT_NEAR(Posicion(5), -5, 1e-4);
}

TEST_F(Accionamientos, AxisWhosePreparationFailedIsNeverMoved) {
  range_.Drive(2).RefuseCode(2700);
  std::size_t marca = Marca();
  InicializaProgramador();
  ASSERT_EQ(cajas_.size(), 1u);
  EXPECT_EQ(cajas_[0].prompt, "Bus CAN error, the program will be restarted.");
  EXPECT_EQ(cajas_[0].title, TituloAplicacion);
  EXPECT_EQ(cajas_[0].Icon(), corvane::forms::vbCritical);
  EXPECT_TRUE(AdquisicionAbortada);
  // The preparation stops at the failed axis; the later ones are not touched.
  EXPECT_TRUE(Enviadas(marca, 5).empty());
  marca = Marca();
  LlevaEjesAlOrigen(corvane::test::OrigenDelEstado());
  for (int nodo : {1, 2, 5}) EXPECT_TRUE(De(marca, nodo, "4701/").empty()) << nodo;
  EXPECT_EQ(cajas_.size(), 1u);
}

// A sweep whose run-up the drive cannot take (no sweep speed): the drive's unit shows nothing and
// gives the run its warning, which the run shows as it abandons itself, the GPIB devices left as
// they are.
TEST_F(Accionamientos, ARunUpTheDriveCannotTakeIsTheRunsWarning) {
  InicializaControladores();
  InicializaProgramador();
  ASSERT_FALSE(AdquisicionAbortada);
  corvane::acquisition::Barrido b;
  b.eje = 1;
  b.inicio = 0, b.fin = 90, b.incremento = 1;
  b.velBarrido = 0, b.velPos = 50, b.velPrevia = 50;
  const std::size_t marca = Marca();
  EXPECT_EQ(corvane::acquisition::ControladorDeLaCorrida().PreparaBarrido(corvane::acquisition::EjesDeLaCorrida(), b,
                                                                             corvane::acquisition::EsperaDeLaCorrida()),
            corvane::acquisition::FinBarrido::Abandonado);
  EXPECT_TRUE(cajas_.empty());
  EXPECT_TRUE(De(marca, 1, "4701/").empty());
  ASSERT_TRUE(b.fallo.has_value());
  DispositivoAnalizador = 3;
  AbandonaPor(*b.fallo);
  ASSERT_EQ(cajas_.size(), 1u);
  EXPECT_EQ(cajas_[0].title, "WARNING");
  EXPECT_EQ(cajas_[0].prompt, "The run-up distance cannot be used.\r\nCheck the speed and the acceleration time of the axis.");
  EXPECT_EQ(cajas_[0].Icon(), corvane::forms::vbExclamation);
  EXPECT_TRUE(AdquisicionAbortada);
  EXPECT_EQ(DispositivoAnalizador, 3);
  DispositivoAnalizador = -1;
}

// The run's status text is the run's own: the drives' start-up appends a line an axis to it, and
// the status box shows it; a line appended later goes under the run's text, whatever the box has
// come to hold meanwhile (the box is never read back).
TEST_F(Accionamientos, TheRunAppendsToItsOwnStatusTextNotToTheBox) {
  InicializaControladores();
  ASSERT_FALSE(AdquisicionAbortada);
  const std::string texto = corvane::acquisition::CorridaEnCurso().progreso.textoEstado;
  EXPECT_TRUE(texto.starts_with("COMPROBANDO EL POSICIONADOR...\r\n")) << texto;
  EXPECT_EQ(vesk_, texto);
  vesk_ = "otro texto";
  AnadeTextoVesk("FIN");
  EXPECT_EQ(vesk_, texto + "FIN");
  EXPECT_EQ(corvane::acquisition::CorridaEnCurso().progreso.textoEstado, texto + "FIN");
}

// The main window's side of the CAN link on the simulated range: STOP's stop frames or halt
// command, the 6-second bus health check (reset of the communication, then the box on a lasting
// fault), handing the drives back to the computer, and the controller configuration download.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "acquisition/VeskVariablesCom.h"
#include "config/Configuracion.h"
#include "config/ProcDirector.h"
#include "platform/can/can.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/operator.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "positioner/ParametrosEje.h"
#include "positioner/VeskCanBus.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"
#include "shell/frmCargarConfig.h"
#include "shell/principal.h"
#include "sim/analyzer.h"
#include "sim/controller.h"
#include "sim/range.h"
#include "tests/support/range_template.h"
#include "tests/support/temp_range.h"
#include "tests/support/rechazos.h"

namespace corvane::shell {
namespace {

namespace can = corvane::can;

// Which drive axes the controller file in use marks active, axis 1 first.
void PonActivos(const std::array<corvane::config::Respuesta, 6>& activos) {
  for (std::size_t i = 0; i < 6; ++i) ControladoresActuales[i].activo = activos[i];
}

class CanMainWindow : public ::testing::Test {
 protected:
  CanMainWindow() {
    paths::MkDir("C:\\CORVANE");
    paths::MkDir("C:\\CLIENTES");
    paths::MkDir("C:\\CALIBRACIONES");
    CarpetaPrograma = "C:\\CORVANE";
    DirectorioClientes = "C:\\CLIENTES";
    DirectorioCalibraciones = "C:\\CALIBRACIONES";
    test::InstalaConfiguracion(CarpetaPrograma, DirectorioCalibraciones, DirectorioClientes);
    FicheroProcesoActual.clear();
    ParadaSolicitada = false;
    TipoPosicionador = corvane::config::Controlador::Ninguno;
    sim_.Install();
  }
  // A command an instrument refused fails the test.
  void TearDown() override { test::ExpectNoRefusals(sim_); }
  ~CanMainWindow() override {
    TipoPosicionador = corvane::config::Controlador::Ninguno;
    ParadaSolicitada = false;
    ParadaModoManual = 0;
    BusCANAbierto = 0;
  }

  corvane::shell::frmPrincipal& Principal() {
    corvane::shell::frmPrincipal& p = forms::The<corvane::shell::frmPrincipal>();
    p.Show();
    PonActivos({corvane::config::Respuesta::Si, corvane::config::Respuesta::No, corvane::config::Respuesta::Si, corvane::config::Respuesta::No, corvane::config::Respuesta::No, corvane::config::Respuesta::No});
    return p;
  }
  void OpenBus() {
    std::int32_t estado = -1;
    AbreBusCAN(estado);
    ASSERT_EQ(estado, 0);
  }
  // Frames written since the mark, as (identifier, first data byte, second data byte).
  std::vector<std::array<int, 3>> Frames(std::size_t mark) const {
    std::vector<std::array<int, 3>> out;
    const auto& sent = sim_.Can().sent;
    for (std::size_t i = mark; i < sent.size(); ++i)
      out.push_back({static_cast<int>(sent[i].msg.ID), sent[i].msg.DATA[0], sent[i].msg.DATA[1]});
    return out;
  }

  test::TempRange range;
  forms::HeadlessHost host;
  mutable sim::Range sim_;
};

TEST_F(CanMainWindow, HealthCheckResetsTheNetworkAndGoesOnWhenTheFaultClears) {
  corvane::shell::frmPrincipal& p = Principal();
  OpenBus();
  sim_.Can().SetBusError(can::kBusHeavy, true);
  std::size_t mark = sim_.Can().sent.size();
  p.tmrPosAct.SetEnabled(true);
  double start = host.Clock().Now();
  EsperaSegundos(6.5f);
  // One reset by network management, then 0.2 s later the reset with the repeated-send rule.
  auto frames = Frames(mark);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0], (std::array<int, 3>{0, 0x82, 0}));
  EXPECT_EQ(frames[1], (std::array<int, 3>{0, 0x82, 0}));
  const auto& sent = sim_.Can().sent;
  EXPECT_NEAR(sent[mark].time - start, 6.0, 0.02);
  EXPECT_NEAR(sent[mark + 1].time - sent[mark].time, 0.2, 0.02);
  EXPECT_TRUE(host.Boxes().empty());
  EXPECT_TRUE(p.tmrPosAct.Enabled());
  EXPECT_FALSE(ParadaSolicitada);
  EXPECT_EQ(ParadaModoManual, 0);
  // The next tick finds the bus healthy and sends nothing.
  EsperaSegundos(6.0f);
  EXPECT_EQ(Frames(mark).size(), 2u);
  // A bus-off adapter sends nothing, the resets included, until it is opened afresh: the tick
  // after it does so, and the resets then go out.
  sim_.Can().SetBusError(can::kBusOff, true);
  mark = sim_.Can().sent.size();
  EsperaSegundos(6.0f);
  frames = Frames(mark);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0], (std::array<int, 3>{0, 0x82, 0}));
  EXPECT_EQ(frames[1], (std::array<int, 3>{0, 0x82, 0}));
  EXPECT_EQ(sent[mark].result, 0u);
  EXPECT_EQ(sent[mark + 1].result, 0u);
  EXPECT_TRUE(sim_.Can().IsOpen());
  EXPECT_EQ(CAN_Status(), 0u);
  EXPECT_TRUE(host.Boxes().empty());
  EXPECT_TRUE(p.tmrPosAct.Enabled());
  EXPECT_FALSE(ParadaSolicitada);
}

TEST_F(CanMainWindow, LastingBusFaultShowsTheBoxAndStopsEverything) {
  corvane::shell::frmPrincipal& p = Principal();
  OpenBus();
  sim_.Can().SetBusError(can::kBusOff | can::kBusLight, false);
  std::size_t mark = sim_.Can().sent.size();
  host.ExpectBox("ERROR BUS CAN",
                 "Bus error: contador de errores ha alzanzado el maximo\r\nBus error: Estado en Bus-off\r\n"
                 "; the measurement will be stopped, please load again the configuration.");
  p.tmrPosAct.SetEnabled(true);
  EsperaSegundos(9.0f);
  host.VerifyAllUsed();
  ASSERT_EQ(host.Boxes().size(), 1u);
  EXPECT_EQ(host.Boxes()[0].icon, forms::vbExclamation);
  EXPECT_FALSE(p.tmrPosAct.Enabled());
  EXPECT_TRUE(ParadaSolicitada);
  EXPECT_EQ(ParadaModoManual, -1);
  // A bus off refuses every write: the single reset, then the repeated one eleven times.
  EXPECT_EQ(Frames(mark).size(), 12u);
  EsperaSegundos(12.0f);
  EXPECT_EQ(host.Boxes().size(), 1u);  // the check has switched itself off
}

TEST_F(CanMainWindow, StopSendsTheStopByteToEveryActiveDriveAxis) {
  corvane::shell::frmPrincipal& p = Principal();
  OpenBus();
  p.txtConect.SetText("x");
  std::size_t mark = sim_.Can().sent.size();
  forms::Operator::Click(p.cmdStop);
  auto frames = Frames(mark);
  EXPECT_EQ(frames, (std::vector<std::array<int, 3>>{{0x090, 2, 0}, {0x110, 2, 0}}));
  EXPECT_EQ(ControlEje[0], 2);
  EXPECT_EQ(ControlEje[2], 2);
  EXPECT_EQ(sim_.Drive(3).LastControl(), 2);
  EXPECT_EQ(p.txtVesk.Text(), "PROCESO CANCELADO");
  EXPECT_EQ(p.txtConect.Text(), "");
  EXPECT_TRUE(ParadaSolicitada);
}

TEST_F(CanMainWindow, StopBeforeTheBusIsOpenRetriesEachAxisAndStillStops) {
  corvane::shell::frmPrincipal& p = Principal();
  double start = host.Clock().Now();
  forms::Operator::Click(p.cmdStop);
  EXPECT_EQ(sim_.Can().sent.size(), 22u);  // two axes, eleven refused writes each
  EXPECT_NEAR(host.Clock().Now() - start, 2.0, 0.25);
  EXPECT_TRUE(ParadaSolicitada);
  EXPECT_EQ(p.txtVesk.Text(), "PROCESO CANCELADO");
}

TEST_F(CanMainWindow, StopWithAGpibControllerWritesTheHaltOnly) {
  corvane::shell::frmPrincipal& p = Principal();
  auto& orbit = sim_.AddController(sim::Range::ControllerModel::Orbit, 5);
  TipoPosicionador = corvane::config::Controlador::ORBIT;
  DispositivoControlador = static_cast<std::int16_t>(ibdev(0, 5, 0, 13, 1, 0));
  forms::Operator::Click(p.cmdStop);
  ASSERT_EQ(orbit.received.size(), 1u);
  EXPECT_EQ(orbit.received[0], "H<");
  EXPECT_TRUE(sim_.Can().sent.empty());
  EXPECT_TRUE(ParadaSolicitada);
}

TEST_F(CanMainWindow, RemoteControlStopsNodeSevenAndClearsTheActiveAxes) {
  corvane::shell::frmPrincipal& p = Principal();
  OpenBus();
  p.mnuMandoaDistanciaOrdenador.SetChecked(false);
  MandoEje[0] = 4;
  std::size_t mark = sim_.Can().sent.size();
  forms::Operator::ChooseMenu(p.mnuMandoaDistanciaOrdenador);
  auto frames = Frames(mark);
  EXPECT_EQ(frames, (std::vector<std::array<int, 3>>{{0, 0x02, 7}, {0x090, 0, 0}, {0x110, 0, 0}}));
  EXPECT_EQ(MandoEje[0], 0);
  EXPECT_TRUE(p.mnuMandoaDistanciaOrdenador.Checked());
}

// The download runs while the window loads; the operator reads its outcome and presses OK.
class CargaConfiguracion : public CanMainWindow {
 protected:
  ~CargaConfiguracion() override { TipoEjeMovimiento.fill(""); }
  std::string Carga(corvane::shell::frmPrincipal& p) {
    std::string mensaje;
    host.OnModal<frmCargarConfig>([&](frmCargarConfig& f) {
      EXPECT_EQ(f.Caption(), "CONTROLLER CONFIGURATION");
      EXPECT_TRUE(f.cmdAceptar.Enabled());
      mensaje = f.lblMensaje.Caption();
      forms::Operator::Click(f.cmdAceptar);
    });
    forms::Operator::ChooseMenu(p.mnuControladoresCargarConfiguracion);
    return mensaje;
  }
  // The network-management frames since the mark, as (first data byte, node).
  std::vector<std::array<int, 2>> Red(std::size_t mark) const {
    std::vector<std::array<int, 2>> out;
    for (const auto& f : Frames(mark))
      if (f[0] == 0) out.push_back({f[1], f[2]});
    return out;
  }
  // Whether the drive got the whole download (its last frame is device command 42).
  bool Cargado(std::size_t mark, int nodo) const {
    const auto& sent = sim_.Can().sent;
    for (std::size_t i = sent.size(); i-- > mark;)
      if (sent[i].msg.ID == 0x600u + static_cast<std::uint32_t>(nodo))
        return sent[i].msg.DATA[0] == 0x23 && sent[i].msg.DATA[1] == 0xFD && sent[i].msg.DATA[4] == 42;
    return false;
  }
};

TEST_F(CargaConfiguracion, OpensTheBusStartsTheActiveNodesLoadsThemAndWatchesTheBus) {
  corvane::shell::frmPrincipal& p = Principal();
  std::size_t mark = sim_.Can().sent.size();
  EXPECT_EQ(Carga(p), "The configuration has been loaded correctly");
  EXPECT_EQ(BusCANAbierto, -1);
  EXPECT_EQ(Red(mark), (std::vector<std::array<int, 2>>{
                           {0x82, 0}, {0x02, 7}, {0x01, 1}, {0x02, 2}, {0x01, 3}, {0x02, 4}, {0x02, 5}, {0x02, 6}}));
  EXPECT_TRUE(Cargado(mark, 1));
  EXPECT_TRUE(Cargado(mark, 3));
  EXPECT_FALSE(Cargado(mark, 2));
  EXPECT_TRUE(p.tmrPosAct.Enabled());
  EXPECT_EQ(TipoEjeMovimiento[0], "rotativo_nolimitado");
  EXPECT_EQ(TipoEjeMovimiento[2], "rotativo_limitado");
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(CargaConfiguracion, AFailingAxisIsNamedAndTheBusIsNotWatched) {
  corvane::shell::frmPrincipal& p = Principal();
  sim_.Drive(3).RefuseCode(2708);
  std::size_t mark = sim_.Can().sent.size();
  EXPECT_EQ(Carga(p), "An error has occurred loading the parameters of axis: 3. Reload the configuration.");
  EXPECT_TRUE(Cargado(mark, 1));
  EXPECT_FALSE(p.tmrPosAct.Enabled());
}

// The window is on the screen before anything is sent, with "Loading configuration..." and OK
// disabled; it names each axis while the axis is loaded. Meanwhile the main window's menus and run
// buttons are held as during a run (STOP stays), a second choice of the item starts nothing, and
// the close box waits for the outcome. Afterwards everything is as it was.
TEST_F(CargaConfiguracion, ShowsItselfAtOnceNamesEachAxisAndHoldsTheMainWindow) {
  corvane::shell::frmPrincipal& p = Principal();
  sim_.Drive(3).RefuseCode(2708);
  const bool posicionAntes = p.mnuControladoresModoPosicion.Enabled();
  struct Textos : forms::Observer {
    std::vector<std::string> vistos;  // the texts of the message while the window is shown
    void ControlChanged(forms::Control& c, forms::Prop what) override {
      if (c.Name() == "lblMensaje" && what == forms::Prop::Caption && c.Parent().Visible()) vistos.push_back(c.Caption());
    }
  } textos;
  forms::AddObserver(&textos);
  bool mirado = false;
  host.OnNextDoEvents([&] {
    mirado = true;
    frmCargarConfig* f = forms::Existing<frmCargarConfig>();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(f->lblMensaje.Caption(), "Loading configuration...");
    EXPECT_FALSE(f->cmdAceptar.Enabled());
    EXPECT_TRUE(sim_.Can().sent.empty()) << "the window shows before the first frame";
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &p.mnuControladoresCargarConfiguracion, &p.mnuControladoresModoPosicion, &p.mnuConfigContrCargar,
             &p.mnuMandoaDistanciaOrdenador, &p.cmdExeAdq, &p.cmdExeProc, &p.cmdReset})
      EXPECT_FALSE(c->Enabled()) << c->Name();
    EXPECT_TRUE(p.cmdStop.Enabled());
    EXPECT_THROW(forms::Operator::ChooseMenu(p.mnuControladoresCargarConfiguracion), forms::OperatorError);
    p.mnuControladoresCargarConfiguracion_Click();  // the item's handler itself: nothing either
    forms::Operator::CloseBox(*f);
    EXPECT_TRUE(f->IsLoaded() && f->Visible());
  });
  std::size_t mark = sim_.Can().sent.size();
  const std::string fin = Carga(p);
  forms::RemoveObserver(&textos);
  EXPECT_TRUE(mirado);
  EXPECT_EQ(fin, "An error has occurred loading the parameters of axis: 3. Reload the configuration.");
  EXPECT_EQ(textos.vistos, (std::vector<std::string>{
                               "Loading configuration...\r\nAxis 1 (1 of 2)",
                               "Loading configuration...\r\nAxis 3 (2 of 2)",
                               "An error has occurred loading the parameters of axis: 3. Reload the configuration."}));
  EXPECT_EQ(host.ModalWindows(), (std::vector<std::string>{"frmCargarConfig"}));
  EXPECT_EQ(Red(mark).size(), 8u) << "one download";
  EXPECT_TRUE(p.mnuControladoresCargarConfiguracion.Enabled());
  EXPECT_EQ(p.mnuControladoresModoPosicion.Enabled(), posicionAntes);
  EXPECT_TRUE(p.mnuConfigContrCargar.Enabled());
}

// Without the adapter nothing is sent and nothing is reported as loaded, even with no active axis.
TEST_F(CargaConfiguracion, AnAdapterThatDoesNotOpenEndsTheDownload) {
  corvane::shell::frmPrincipal& p = Principal();
  PonActivos({corvane::config::Respuesta::No, corvane::config::Respuesta::No, corvane::config::Respuesta::No, corvane::config::Respuesta::No, corvane::config::Respuesta::No, corvane::config::Respuesta::No});
  sim_.Can().adapterPresent = false;
  host.ExpectBox("COMUNICACIÓN CAN", "No se ha detectado hardware\r\n");
  EXPECT_EQ(Carga(p), "An error has occurred opening the CAN bus. Reload the configuration.");
  host.VerifyAllUsed();
  EXPECT_TRUE(sim_.Can().sent.empty());
  EXPECT_EQ(BusCANAbierto, 0);
  EXPECT_FALSE(p.tmrPosAct.Enabled());
}

TEST_F(CargaConfiguracion, AnAxisWhoseStateCannotBeReadIsLeftStoppedAndNamed) {
  corvane::shell::frmPrincipal& p = Principal();
  PonActivos({corvane::config::Respuesta::Si, corvane::config::Respuesta::No, corvane::config::Respuesta::No, corvane::config::Respuesta::Ilegible, corvane::config::Respuesta::No, corvane::config::Respuesta::No});
  std::size_t mark = sim_.Can().sent.size();
  EXPECT_EQ(Carga(p), "The configuration has been loaded correctly\r\nAxis 4: unreadable state, taken as inactive.");
  EXPECT_EQ(Red(mark)[5], (std::array<int, 2>{0x02, 4}));
  EXPECT_FALSE(Cargado(mark, 4));
  EXPECT_TRUE(Cargado(mark, 1));
  EXPECT_TRUE(p.tmrPosAct.Enabled());
}

// RESET after a download: the health check stops and the adapter is closed before the start-up
// sequence clears the bus-open flag; a later download opens the adapter afresh.
TEST_F(CargaConfiguracion, ResetStopsTheHealthCheckAndClosesTheAdapter) {
  corvane::shell::frmPrincipal& p = Principal();
  ASSERT_EQ(Carga(p), "The configuration has been loaded correctly");
  ASSERT_TRUE(sim_.Can().IsOpen());
  ASSERT_TRUE(p.tmrPosAct.Enabled());
  host.ExpectBox("RESET", "RESET");
  forms::Operator::Click(p.cmdReset);
  host.VerifyAllUsed();
  EXPECT_FALSE(p.tmrPosAct.Enabled());
  EXPECT_FALSE(sim_.Can().IsOpen());
  EXPECT_EQ(BusCANAbierto, 0);
  // A bus fault after RESET is nobody's business: no check runs to report it.
  sim_.Can().SetBusError(can::kBusOff, false);
  std::size_t mark = sim_.Can().sent.size();
  EsperaSegundos(13.0f);
  EXPECT_EQ(sim_.Can().sent.size(), mark);
  EXPECT_EQ(host.Boxes().size(), 1u);
  sim_.Can().SetBusError(0, false);

  // RESET before any download closes nothing.
  host.ExpectBox("RESET", "RESET");
  forms::Operator::Click(p.cmdReset);
  EXPECT_FALSE(sim_.Can().IsOpen());
  EXPECT_EQ(Carga(p), "The configuration has been loaded correctly");
  EXPECT_TRUE(sim_.Can().IsOpen());
  EXPECT_TRUE(p.tmrPosAct.Enabled());
  host.VerifyAllUsed();
}

}  // namespace
}  // namespace corvane::shell

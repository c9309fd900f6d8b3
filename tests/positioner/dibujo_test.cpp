// The axis windows and the controller configuration loader drawn by the Qt renderer off screen,
// each saved as a PNG in the build folder, with the values an operator would have typed.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>

#include <functional>
#include <memory>
#include <string>

#include "platform/clock/clock.h"
#include "platform/forms/operator.h"
#include "platform/forms/qt/qt_testing.h"
#include "positioner/frmModoManual.h"
#include "positioner/frmModoPosicion.h"
#include "positioner/frmModoRegistro.h"
#include "positioner/frmModoRelativo.h"
#include "shell/frmCargarConfig.h"
#include "sim/range.h"
#include "tests/platform/forms/qt/qt_support.h"
#include "tests/support/dibujo_qt.h"
#include "tests/positioner/can_fixture.h"
#include "tests/positioner/ejes_config.h"
#include "tests/support/rechazos.h"

namespace {

class DibujoEjes : public ::testing::Test {
 protected:
  DibujoEjes() {
    corvane::test::QtApp();
    corvane::UseClock(&clock_);
    range_.Install();
    corvane::test::ClearLinkGlobals();
    corvane::test::EjesDePrueba();
    host_ = std::make_unique<corvane::forms::qt::QtHost>(argc_, argv_);
  }
  // A command an instrument refused fails the test.
  void TearDown() override { corvane::test::ExpectNoRefusals(range_); }
  ~DibujoEjes() override {
    host_.reset();
    corvane::forms::ResetForms();
    corvane::test::ClearLinkGlobals();
    corvane::test::LimpiaEjes();
    corvane::UseClock(nullptr);
  }
  // Shows the window, saves its picture and checks it holds the whole client area.
  void Dibuja(corvane::forms::Form& f, const std::string& nombre) {
    corvane::test::DibujaVentana(*host_, f, nombre);
  }

  corvane::VirtualClock clock_;
  corvane::sim::Range range_;
  int argc_ = 1;
  char name_[8] = "corvane";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<corvane::forms::qt::QtHost> host_;
};

}  // namespace

TEST_F(DibujoEjes, PositionMode) {
  frmModoPosicion& f = corvane::forms::The<frmModoPosicion>();
  f.txtIdEjePos[0].SetText("1");
  f.txtObjetivoPos[0].SetText("90.0000");
  f.txtVelocidadPos[0].SetText("50.0000");
  f.cboDireccionPos[0].SetText("más corta");
  f.lblPos.SetCaption("Posicionado completo");
  Dibuja(f, "positioner-frmModoPosicion");
}

TEST_F(DibujoEjes, ManualMode) {
  frmModoManual& f = corvane::forms::The<frmModoManual>();
  f.txtIdEjeManual[0].SetText("3");
  f.txtVelocidadManual[0].SetText("25.0000");
  Dibuja(f, "positioner-frmModoManual");
}

TEST_F(DibujoEjes, RegisterMode) {
  frmModoRegistro& f = corvane::forms::The<frmModoRegistro>();
  f.txtIdEjeReg[0].SetText("5");
  f.txtDesde[0].SetText("10.0000");
  f.txtHasta[0].SetText("60.0000");
  f.txtIncremento[0].SetText("0.5000");
  f.txtVelocidadPos[0].SetText("50.0000");
  f.txtVelocidadReg[0].SetText("20.0000");
  f.cboDireccionReg[0].SetEnabled(false);
  f.lblDireccionReg.SetEnabled(false);
  f.lblReg.SetCaption("Registro completado");
  Dibuja(f, "positioner-frmModoRegistro");
}

TEST_F(DibujoEjes, RelativeMode) {
  frmModoRelativo& f = corvane::forms::The<frmModoRelativo>();
  f.txtIdEjeRel[0].SetText("6");
  f.txtObjetivoRel[0].SetText("-5.0000");
  f.txtVelocidadRel[0].SetText("10.0000");
  f.lblRel.SetCaption("Modo Relativo completado");
  Dibuja(f, "positioner-frmModoRelativo");
}

// The download runs once the window is shown: all six test axes on the simulated drives. The
// window is drawn while it loads the second axis, and with its outcome.
TEST_F(DibujoEjes, ControllerConfiguration) {
  using namespace corvane::forms;
  corvane::shell::frmCargarConfig& f = The<corvane::shell::frmCargarConfig>();
  EXPECT_EQ(f.lblMensaje.Caption(), "Loading configuration...");
  std::string durante;
  std::function<void()> mira = [&] {
    if (f.lblMensaje.Caption().find("Axis 2") == std::string::npos) {
      clock_.After(0.05, mira);
      return;
    }
    durante = f.lblMensaje.Caption();
    host_->ProcessEvents();
    const std::string png = std::string(CORVANE_BUILD_DIR) + "/shell-frmCargarConfig-loading.png";
    EXPECT_TRUE(host_->SaveImage(f, png)) << png;
    EXPECT_EQ(static_cast<QLabel*>(qt::Widget(*host_, f.lblMensaje))->text(),
              QString("Loading configuration...\nAxis 2 (2 of 6)"));
    EXPECT_FALSE(qt::Widget(*host_, f.cmdAceptar)->isEnabled());
  };
  clock_.After(0.05, mira);
  Dibuja(f, "shell-frmCargarConfig");
  EXPECT_EQ(durante, "Loading configuration...\r\nAxis 2 (2 of 6)");
  EXPECT_EQ(f.lblMensaje.Caption(), "The configuration has been loaded correctly");
  EXPECT_EQ(static_cast<QLabel*>(qt::Widget(*host_, f.lblMensaje))->text(),
            QString("The configuration has been loaded correctly"));
}

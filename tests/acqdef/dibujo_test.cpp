// The definition window and the project dialog drawn by the Qt renderer off screen and saved as
// PNGs in the build folder, on the range template's configuration and default definitions.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QWidget>

#include "acqdef/frmVESK.h"
#include "config/Configuracion.h"
#include "config/ProcContr.h"
#include "config/ProcDirector.h"
#include "config/ProcEquipos.h"
#include "config/ProcLimites.h"
#include "platform/forms/qt/qt_testing.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"
#include "shell/frmProyecto.h"
#include "tests/platform/forms/qt/qt_support.h"
#include "tests/support/dibujo_qt.h"
#include "tests/support/orden_tab.h"
#include "tests/support/range_template.h"
#include "tests/support/temp_range.h"

namespace {

class Dibujo : public ::testing::Test {
 protected:
  Dibujo() {
    corvane::test::QtApp();
    host_ = std::make_unique<corvane::forms::qt::QtHost>(argc_, argv_);
    CarpetaPrograma = "C:\\CORVANE";
    corvane::paths::MkDir(CarpetaPrograma);
    corvane::test::InstalaConfiguracion(CarpetaPrograma, "C:\\CALIBRACIONES", "C:\\CLIENTES");
    DirectorioDefecto = "C:\\CORVANE\\DEFAULT";
    CargandoDefinicion = 0;
    Principal = EnlacePrincipal{};
    FicheroLimitesActual = "C:\\CORVANE\\LIMITES.LIM";
    CargaEquipos("C:\\CORVANE\\EQUIPOS.EQU");
    CargaDirector("C:\\CORVANE\\DIRECTOR.DIR");
    CargaLimites(FicheroLimitesActual);
    CargaControladores("C:\\CORVANE\\CONTROLADORES.CNT");
  }
  ~Dibujo() override {
    host_.reset();
    corvane::forms::ResetForms();
  }
  QImage Dibuja(corvane::forms::Form& f, const std::string& nombre) {
    return corvane::test::DibujaVentana(*host_, f, nombre);
  }
  // A new definition of the type, opened on its default file.
  frmVESK& Nueva(int codigo) {
    CodigoTipoMedida = static_cast<std::int16_t>(codigo);
    AsignaTipoMedida();
    NombreFicheroDatos = "AB";
    return corvane::forms::The<frmVESK>();
  }
  QString Texto(const corvane::forms::Control& c) {
    return static_cast<QLineEdit*>(corvane::forms::qt::Widget(*host_, c))->text();
  }

  corvane::test::TempRange rango_;
  int argc_ = 1;
  char name_[8] = "corvane";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<corvane::forms::qt::QtHost> host_;
};

TEST_F(Dibujo, AcquisitionDefinition) {
  using namespace corvane::forms;
  frmVESK& f = Nueva(1);
  Dibuja(f, "acqdef-frmVESK-CLB");
  EXPECT_EQ(Texto(f.txtFichDat), QString("AB"));
  EXPECT_EQ(Texto(f.txtSalto[1]), QString("-10.00"));
  EXPECT_TRUE(qt::Widget(*host_, f.cboCal)->isVisible());
  EXPECT_FALSE(qt::Widget(*host_, f.txtDistancia)->isVisible());
}

TEST_F(Dibujo, CalibrationDefinition) {
  using namespace corvane::forms;
  frmVESK& f = Nueva(2);
  Dibuja(f, "acqdef-frmVESK-CPCal");
  EXPECT_TRUE(qt::Widget(*host_, f.txtSalto[5])->isVisible());
  EXPECT_FALSE(qt::Widget(*host_, f.cboEje[0])->isEnabled());
}

TEST_F(Dibujo, PlanarDefinition) {
  frmVESK& f = Nueva(6);
  Dibuja(f, "acqdef-frmVESK-CPPA");
  EXPECT_FALSE(corvane::forms::qt::Widget(*host_, f.txtNoModos)->isVisible());
}

// Tab through the definition window: every control that takes the focus shows that it has it
// (buttons, drop-down lists and check boxes as much as the text boxes).
TEST_F(Dibujo, EveryControlShowsTheKeyboardFocus) {
  frmVESK& f = Nueva(1);
  Dibuja(f, "acqdef-frmVESK-CLB");
  EXPECT_EQ(corvane::test::FocoInvisible(*host_, f, 60), std::vector<std::string>{});
}

// The three types the tests above leave out: each shows its own captions.
TEST_F(Dibujo, SphericalEquatorialDefinition) { Dibuja(Nueva(3), "acqdef-frmVESK-CPEE"); }
TEST_F(Dibujo, SphericalPolarDefinition) { Dibuja(Nueva(4), "acqdef-frmVESK-CPEP"); }
TEST_F(Dibujo, CylindricalDefinition) { Dibuja(Nueva(5), "acqdef-frmVESK-CPCA"); }

// Tab walks the definition window of each type, and the project dialog, in reading order: the
// frames one under the other, each row or column of a frame in turn, then OK, CANCEL and HELP.
TEST_F(Dibujo, TabFollowsTheReadingOrder) {
  const char* claves[] = {"CLB", "CPCal", "CPEE", "CPEP", "CPCA", "CPPA"};
  for (int codigo = 1; codigo <= 6; ++codigo) {
    frmVESK& f = Nueva(codigo);
    corvane::test::CompruebaOrdenTab(*host_, f, claves[codigo - 1]);
    corvane::test::CierraVentana(*host_, f);
  }
  CodigoTipoMedida = 0;
  AsignaTipoMedida();
  corvane::test::CompruebaOrdenTab(*host_, corvane::forms::The<corvane::shell::frmProyecto>(), "frmProyecto");
}

TEST_F(Dibujo, ProjectDialog) {
  using namespace corvane::forms;
  CodigoTipoMedida = 0;
  AsignaTipoMedida();
  corvane::shell::frmProyecto& f = The<corvane::shell::frmProyecto>();
  Dibuja(f, "acqdef-frmProyecto");
  EXPECT_EQ(static_cast<QComboBox*>(qt::Widget(*host_, f.cboTipoMedida))->count(), 5);
}

}  // namespace

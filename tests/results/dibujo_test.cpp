// The representation window drawn by the Qt renderer off screen and saved as a PNG in the build
// folder: a new definition over a spherical measurement.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QWidget>

#include "platform/forms/qt/qt_testing.h"
#include "results/ProcResultados.h"
#include "results/frmResultados.h"
#include "tests/platform/forms/qt/qt_support.h"
#include "tests/results/resultados_comun.h"
#include "tests/support/temp_range.h"

namespace corvane::test {
namespace {

using namespace corvane::forms;

TEST(DibujoResultados, RepresentationWindow) {
  QtApp();
  TempRange rango;
  int argc = 1;
  char nombre[] = "corvane";
  char* argv[] = {nombre, nullptr};
  auto host = std::make_unique<qt::QtHost>(argc, argv);
  LimpiaRepresentacion();
  MeasurementPair p;
  p.header = "C:\\CLIENTES\\AB_12000.RNF";
  p.binary = "C:\\CLIENTES\\AB_12000.BNF";
  paths::MkDir("C:\\CLIENTES");
  WriteMeasurementPair(p);
  FicheroDatosActual = p.header;
  AnalizaCabeceraMedida(p.header);
  DatosRepresentacion[5] = "Theta-Phi ---> Copolar-Contrapolar";

  frmResultados& f = The<frmResultados>();
  f.cboOutCmptes.SetText("Theta-Phi ---> Copolar-Contrapolar");
  f.cboPolRef.SetText("Vertical (V)");
  f.Show();
  host->ProcessEvents();
  const std::string png = std::string(CORVANE_BUILD_DIR) + "/results-frmResultados.png";
  ASSERT_TRUE(host->SaveImage(f, png)) << png;
  QImage imagen(QString::fromStdString(png));
  ASSERT_FALSE(imagen.isNull());
  EXPECT_GE(imagen.width(), f.Width() / 15 - 20);
  EXPECT_GE(imagen.height(), f.Height() / 15 - 60);
  EXPECT_TRUE(qt::Widget(*host, f.fraTransf)->isEnabled());
  EXPECT_FALSE(qt::Widget(*host, f.txtDist)->isVisible());
  EXPECT_FALSE(qt::Widget(*host, f.txtAngulo)->isEnabled());
  EXPECT_FALSE(qt::Widget(*host, f.txtAngE[1])->isEnabled());
  EXPECT_EQ(static_cast<QComboBox*>(qt::Widget(*host, f.cboPolRef))->currentText(), QString("Vertical (V)"));

  host.reset();
  ResetForms();
  LimpiaRepresentacion();
}

}  // namespace
}  // namespace corvane::test

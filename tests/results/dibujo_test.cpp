// The representation window and the windows it opens drawn by the Qt renderer off screen and
// saved as PNGs in the build folder: a new definition over a spherical measurement, each
// sub-window on its defaults, the gain grid with its edit box open over a cell, and the
// envelope-mask window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QWidget>

#include "platform/forms/operator.h"
#include "platform/forms/qt/qt_testing.h"
#include "config/ProcEquipos.h"
#include "config/ProcLimites.h"
#include "results/ProcResultados.h"
#include "results/frmCentroFase.h"
#include "results/frmCortes.h"
#include "results/frmGanancia.h"
#include "results/frmGraficos.h"
#include "results/frmInterp.h"
#include "results/frmOpciones.h"
#include "results/frmRedudo.h"
#include "results/frmResultados.h"
#include "tests/platform/forms/qt/qt_support.h"
#include "tests/results/resultados_comun.h"
#include "tests/support/dibujo_qt.h"
#include "tests/support/orden_tab.h"
#include "tests/support/range_template.h"
#include "tests/support/temp_range.h"
#include "tests/support/registro_representacion.h"

namespace corvane::test {
namespace {

// A measurement pair in the clients' folder, made the current data file.
void MedidaActual() {
  MeasurementPair p;
  p.header = "C:\\CLIENTES\\AB_12000.RNF";
  p.binary = "C:\\CLIENTES\\AB_12000.BNF";
  paths::MkDir("C:\\CLIENTES");
  WriteMeasurementPair(p);
  FicheroDatosActual = p.header;
  results::AnalizaCabeceraMedida(p.header);
}

TEST(DibujoResultados, RepresentationWindow) {
  using namespace corvane::forms;
  QtApp();
  TempRange rango;
  int argc = 1;
  char nombre[] = "corvane";
  char* argv[] = {nombre, nullptr};
  auto host = std::make_unique<qt::QtHost>(argc, argv);
  LimpiaRepresentacion();
  MedidaActual();
  corvane::test::rep::PonRepresentacion(5, "Theta-Phi ---> Copolar-Contrapolar");

  results::frmResultados& f = The<results::frmResultados>();
  f.cboOutCmptes.SetText("Theta-Phi ---> Copolar-Contrapolar");
  f.cboPolRef.SetText("Vertical (V)");
  DibujaVentana(*host, f, "results-frmResultados");
  EXPECT_TRUE(qt::Widget(*host, f.fraTransf)->isEnabled());
  EXPECT_FALSE(qt::Widget(*host, f.txtDist)->isVisible());
  EXPECT_FALSE(qt::Widget(*host, f.txtAngulo)->isEnabled());
  EXPECT_FALSE(qt::Widget(*host, f.txtAngE[1])->isEnabled());
  EXPECT_EQ(static_cast<QComboBox*>(qt::Widget(*host, f.cboPolRef))->currentText(), QString("Vertical (V)"));

  host.reset();
  ResetForms();
  LimpiaRepresentacion();
}

// One window shown off screen and saved; answers the image.
class DibujoSubventanas : public ::testing::Test {
 protected:
  DibujoSubventanas() {
    QtApp();
    int argc = 1;
    static char nombre[] = "corvane";
    char* argv[] = {nombre, nullptr};
    host = std::make_unique<corvane::forms::qt::QtHost>(argc, argv);
    LimpiaRepresentacion();
    results::TipoActual = "ESFERICO";
    corvane::test::rep::PonInterpolacion({"-90.00", "90.00", "1.00", "0.00", "90.00", "90.00", "5", "-90.00",
                          "90.00",  "0.20",  "5",    "0.00", "90.00", "18.00", "SPLINES"});
    corvane::test::rep::PonGraficos({"0", "1", "0", "1", "0", "0", "1", "1", "0", "1", "0", "1", "1", "0", "0", "0",
                     "AB_12000.RNF", "C1", "C2", "Gálibo", "dB", "1", "0", "0", "30", "0", "-40", "0", "5", "1", "0"});
    results::DatosCentroFase = corvane::test::rep::CentroFaseDe({"2", "0", "-1", "90", "-1", "45.00"});
  }
  ~DibujoSubventanas() override {
    host.reset();
    corvane::forms::ResetForms();
    LimpiaRepresentacion();
    DirectorioClientes.clear();
  }
  QImage Guarda(corvane::forms::Form& f, const std::string& nombre) {
    return DibujaVentana(*host, f, "results-" + nombre);
  }
  // The windows whose captions follow the measurement's geometry, drawn in one geometry.
  void EnGeometria(const std::string& tipo) {
    results::TipoActual = tipo;
    Guarda(corvane::forms::The<results::frmInterp>(), "frmInterp-" + tipo);
    Guarda(corvane::forms::The<results::frmCentroFase>(), "frmCentroFase-" + tipo);
  }
  TempRange rango;
  std::unique_ptr<corvane::forms::qt::QtHost> host;
};

TEST_F(DibujoSubventanas, EachWindowOfTheRepresentation) {
  using namespace corvane::forms;
  Guarda(The<results::frmInterp>(), "frmInterp");
  EXPECT_FALSE(qt::Widget(*host, The<results::frmInterp>().txtInArg3I)->isEnabled());
  Guarda(The<results::frmGraficos>(), "frmGraficos");
  EXPECT_TRUE(qt::Widget(*host, The<results::frmGraficos>().cmdArg3Cortes)->isEnabled());
  results::ArgumentoCortes = "ARG3";
  results::DatosRepresentacion.secciones.cortesArg3 = true;
  results::CortesArg3 = corvane::test::rep::NumerosDe({"0.00", "10.00", "45.00"});
  results::frmCortes& cortes = The<results::frmCortes>();
  cortes.fraCortes.SetCaption("Cor&tes Theta");
  cortes.lblEje.SetCaption("Theta (°)");
  Guarda(cortes, "frmCortes");
  Guarda(The<results::frmOpciones>(), "frmOpciones");
  EXPECT_TRUE(qt::Widget(*host, The<results::frmOpciones>().txtYMin)->isEnabled());
  Guarda(The<results::frmCentroFase>(), "frmCentroFase");
  results::TipoActual = "ITU-R 580-5K";
  DirectorioClientes = "C:\\CLIENTES";
  Guarda(The<results::frmRedudo>(), "frmRedudo");
}

// Tab walks the representation window and each window it opens in reading order, then OK,
// CANCEL and HELP.
TEST_F(DibujoSubventanas, TabFollowsTheReadingOrder) {
  using namespace corvane::forms;
  using namespace corvane::results;
  MedidaActual();
  CompruebaOrdenTab(*host, The<frmResultados>(), "frmResultados");
  CompruebaOrdenTab(*host, The<frmInterp>(), "frmInterp");
  CompruebaOrdenTab(*host, The<frmGraficos>(), "frmGraficos");
  ArgumentoCortes = "ARG3";
  results::DatosRepresentacion.secciones.cortesArg3 = true;
  CortesArg3 = corvane::test::rep::NumerosDe({"0.00", "10.00", "45.00"});
  CompruebaOrdenTab(*host, The<frmCortes>(), "frmCortes");
  CompruebaOrdenTab(*host, The<frmOpciones>(), "frmOpciones");
  // With the axes' ranges typed in rather than automatic: each range box in its place.
  Operator::Click(The<frmOpciones>().chkXAutom);
  Operator::Click(The<frmOpciones>().chkYAutom);
  ASSERT_TRUE(The<frmOpciones>().txtXMin.Enabled());
  for (TextBox* t : {&The<frmOpciones>().txtXMin, &The<frmOpciones>().txtYMin}) t->SetText("-10.00");
  for (TextBox* t : {&The<frmOpciones>().txtXMax, &The<frmOpciones>().txtYMax}) t->SetText("10.00");
  for (TextBox* t : {&The<frmOpciones>().txtXPaso, &The<frmOpciones>().txtYPaso}) t->SetText("5.00");
  CompruebaOrdenTab(*host, The<frmOpciones>(), "frmOpciones, ranges typed in");
  CompruebaOrdenTab(*host, The<frmCentroFase>(), "frmCentroFase");
  NumFicherosMedida = 1;
  TablaGanancia = corvane::test::rep::TablaDe({{"12.5", "-20", "0.5", "0.3", "0.2", "100"}});
  CompruebaOrdenTab(*host, The<frmGanancia>(), "frmGanancia");
  // The mask window checks its frequency against the limits in use.
  paths::MkDir("C:\\CORVANE");
  CarpetaPrograma = "C:\\CORVANE";
  InstalaConfiguracion(CarpetaPrograma, "C:\\CALIBRACIONES", "C:\\CLIENTES");
  CargaEquipos("C:\\CORVANE\\EQUIPOS.EQU");
  CargaLimites("C:\\CORVANE\\LIMITES.LIM");
  TipoActual = "ITU-R 580-5K";
  CompruebaOrdenTab(*host, The<frmRedudo>(), "frmRedudo");
}

// Tab through the windows with check boxes, option buttons and lists: each control that takes the
// focus shows it.
TEST_F(DibujoSubventanas, EveryControlShowsTheKeyboardFocus) {
  results::frmGraficos& graficos = corvane::forms::The<results::frmGraficos>();
  Guarda(graficos, "frmGraficos");
  EXPECT_EQ(FocoInvisible(*host, graficos, 40), std::vector<std::string>{});
  results::frmInterp& interp = corvane::forms::The<results::frmInterp>();
  Guarda(interp, "frmInterp");
  EXPECT_EQ(FocoInvisible(*host, interp, 30), std::vector<std::string>{});
}

// The phase-centre window opens centred over the representation window that owns it.
TEST_F(DibujoSubventanas, PhaseCentreOpensOverItsOwner) {
  using namespace corvane::forms;
  MedidaActual();
  results::frmResultados& resultados = The<results::frmResultados>();
  resultados.Show();
  host->ProcessEvents();
  QWidget* propietario = qt::Window(*host, resultados);
  propietario->move(130, 70);
  host->ProcessEvents();
  QPoint centro;
  bool abierta = false;
  Later([&] {
    results::frmCentroFase* f = Existing<results::frmCentroFase>();
    ASSERT_NE(f, nullptr);
    abierta = true;
    centro = qt::Window(*host, *f)->frameGeometry().center();
    Unload(*f);
  }, 50);
  The<results::frmCentroFase>().Show(vbModal, &resultados);
  ASSERT_TRUE(abierta);
  EXPECT_LE((centro - propietario->frameGeometry().center()).manhattanLength(), 4);
}

TEST_F(DibujoSubventanas, PlanarGeometry) { EnGeometria("PLANO"); }
TEST_F(DibujoSubventanas, CylindricalGeometry) { EnGeometria("CILINDRICO"); }
TEST_F(DibujoSubventanas, UvGeometry) { EnGeometria("UV"); }

TEST_F(DibujoSubventanas, TheGainGridWithItsEditBoxOverACell) {
  using namespace corvane::forms;
  // Two files listed in the representation window, which names the grid's rows by them: each row
  // of the grid names its file.
  MedidaActual();
  results::frmResultados& resultados = corvane::forms::The<results::frmResultados>();
  resultados.lstFicheros.AddItem("C:\\CLIENTES\\AB_13000.RNF");
  results::NumFicherosMedida = 2;
  results::TablaGanancia = corvane::test::rep::TablaDe({{"12.5", "-20", "0.5", "0.3", "0.2", "100"}, {"", "", "", "", "", ""}});
  results::frmGanancia& f = corvane::forms::The<results::frmGanancia>();
  f.NombraFicheros(resultados.lstFicheros.Items());
  f.Show();
  host->ProcessEvents();
  Operator::ClickCell(f.msfGanancia, 2, 2);
  Operator::Type(f.msfGanancia, "-18.5");
  Guarda(f, "frmGanancia");
  QWidget* caja = qt::Widget(*host, f.txtGanancia);
  QWidget* rejilla = qt::Widget(*host, f.msfGanancia);
  EXPECT_EQ(f.msfGanancia.TextMatrix(1, 0), "AB_12000.RNF");
  EXPECT_EQ(f.msfGanancia.TextMatrix(2, 0), "AB_13000.RNF");
  ASSERT_TRUE(caja->isVisible());
  // The box lies over its cell, above the grid: what is drawn at the cell's middle is the box.
  const QRect sobre = caja->geometry();
  EXPECT_EQ(sobre.left(), (f.msfGanancia.Left() + f.msfGanancia.ColWidth(0) + f.msfGanancia.ColWidth(1)) / 15);
  EXPECT_EQ(sobre.top(), (f.msfGanancia.Top() + f.msfGanancia.RowHeight(0) + f.msfGanancia.RowHeight(1)) / 15);
  QWidget* enMedio = caja->parentWidget()->childAt(sobre.center());
  EXPECT_TRUE(enMedio == caja || caja->isAncestorOf(enMedio));
  EXPECT_TRUE(rejilla->geometry().contains(sobre));
  // The grid is as wide as its columns (1300 twips for the file, 2600, 2600, 2000, 1800, 2000 and
  // 1800 for the six values) and its border, and the window as wide as the grid and its margins.
  const int columnas = (1300 + 2600 + 2600 + 2000 + 1800 + 2000 + 1800) / 15;
  EXPECT_GE(rejilla->width(), columnas);
  EXPECT_LE(rejilla->width(), columnas + 6);
  EXPECT_LE(qt::Window(*host, f)->width(), rejilla->width() + 2 * rejilla->x() + 2);
}

}  // namespace
}  // namespace corvane::test

// The processing definition window and the five tool windows drawn by the Qt renderer off screen
// and saved as PNGs in the build folder, on a loaded definition with every tool of its type.
#include <gtest/gtest.h>

#include <QImage>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "acqdef/ProcVesk.h"
#include "config/Configuracion.h"
#include "config/ProcDirector.h"
#include "config/ProcEquipos.h"
#include "config/ProcLimites.h"
#include "platform/forms/qt/qt_testing.h"
#include "processing/ProcProcesado.h"
#include "processing/frmBENTRA.h"
#include "processing/frmKARVO.h"
#include "processing/frmLISOT.h"
#include "processing/frmProcesado.h"
#include "processing/frmRAVUN.h"
#include "processing/frmTRAMUL_MOLTEP.h"
#include "base/Globales.h"
#include "tests/platform/forms/qt/qt_support.h"
#include "tests/support/dibujo_qt.h"
#include "tests/support/orden_tab.h"
#include "tests/support/measurement_fixture.h"
#include "tests/support/range_template.h"
#include "tests/support/temp_range.h"
#include "tests/support/registro_procesado.h"

namespace {

// Customer folder inside the temporary range that receives the measurement, the definition and the
// measurement pairs; it ends in a backslash because file names are appended to it directly.
const std::string kBocina = "C:\\CLIENTES\\ACME\\RADAR\\BOCINA\\";

// Each test builds a fresh temporary range, Qt host and configuration, so windows and globals from
// one test do not carry into the next.
class Dibujo : public ::testing::Test {
 protected:
  // The steps run in a fixed order: configuration is installed before the equipment, director and
  // limits files in that folder are loaded, and the customer folder is created before any file is
  // written into it.
  Dibujo() {
    corvane::test::QtApp();
    host_ = std::make_unique<corvane::forms::qt::QtHost>(argc_, argv_);
    CarpetaPrograma = "C:\\CORVANE";
    corvane::paths::MkDir(CarpetaPrograma);
    corvane::test::InstalaConfiguracion(CarpetaPrograma, "C:\\CALIBRACIONES", "C:\\CLIENTES");
    CargaEquipos("C:\\CORVANE\\EQUIPOS.EQU");
    CargaDirector("C:\\CORVANE\\DIRECTOR.DIR");
    FicheroLimitesActual = "C:\\CORVANE\\LIMITES.LIM";
    CargaLimites(FicheroLimitesActual);
    Principal = EnlacePrincipal{};
    CreaRutaCompleta(kBocina);
    const std::string fixtures = std::string(CORVANE_FIXTURES);
    // CLB.MED is the measurement and CLB.PDD is the saved definition over it; both are copied from
    // the fixtures as bytes.
    corvane::paths::WriteAll(kBocina + "CLB.MED", corvane::test::ReadBytes(fixtures + "/acqdef/CLB.MED"));
    corvane::paths::WriteAll(kBocina + "CLB.PDD", corvane::test::ReadBytes(fixtures + "/processing/CLB.PDD"));
    // The measurement it processes: a definition opened over a missing pair would say so in a box.
    for (const char* par : {"AB_10000.CAB", "AB_10000.BIN", "AB_12500.CAB", "AB_12500.BIN"})
      corvane::paths::WriteAll(kBocina + par, corvane::test::ReadBytes(fixtures + "/processing/" + par));
  }
  // The host is released before the forms are reset; rango_ is destroyed last, after this body,
  // because it is the first member declared.
  ~Dibujo() override {
    host_.reset();
    corvane::forms::ResetForms();
  }
  // The image is returned for checks; DibujaVentana also saves it under the given name.
  QImage Dibuja(corvane::forms::Form& f, const std::string& nombre) {
    return corvane::test::DibujaVentana(*host_, f, nombre);
  }

  corvane::test::TempRange rango_;
  int argc_ = 1;
  // Eight bytes hold "corvane" plus its terminator; argv_ ends in nullptr, as an argv array does.
  char name_[8] = "corvane";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<corvane::forms::qt::QtHost> host_;
};

TEST_F(Dibujo, ProcessingDefinition) {
  using namespace corvane::forms;
  // A .PDD path with CargandoDefinicion at -1 opens the saved definition; NuevaDefinicion instead
  // uses a .MED path with 0.
  FicheroProcesoActual = kBocina + "CLB.PDD";
  CargandoDefinicion = -1;
  frmProcesado& f = The<frmProcesado>();
  Dibuja(f, "processing-frmProcesado");
  // With this definition the KARVO tool button is usable and the chkCPC box is not.
  EXPECT_TRUE(qt::Widget(*host_, f.cmdKARVO)->isEnabled());
  EXPECT_FALSE(qt::Widget(*host_, f.chkCPC)->isEnabled());
}

// A new definition over a measurement of each other type: each offers its own tools.
frmProcesado& NuevaDefinicion(corvane::forms::qt::QtHost& host, const std::string& clave) {
  corvane::paths::WriteAll(kBocina + clave + ".MED",
                           corvane::test::ReadBytes(std::string(CORVANE_FIXTURES) + "/acqdef/" + clave + ".MED"));
  FicheroProcesoActual = kBocina + clave + ".MED";
  CargandoDefinicion = 0;
  // Tools and the found-frequencies flag are cleared, so the new window shows only what its own
  // measurement type offers.
  DatosProcesado.SinHerramientas();
  DatosProcesado.frecuenciasEncontradas = false;
  // A box at opening fails the test instead of waiting for an answer.
  QObject guarda;
  // Qt drops a singleShot whose context object is gone, so the check can fire only while guarda, a
  // local, still exists: that is, during the drawing below. Rejecting the box lets the drawing
  // finish.
  QTimer::singleShot(3000, &guarda, [] {
    if (QMessageBox* box = corvane::test::OpenBox()) {
      ADD_FAILURE() << "unexpected box: " << box->windowTitle().toStdString() << ": " << box->text().toStdString();
      box->reject();
    }
  });
  // The image name carries the type key, for example "processing-frmProcesado-CPEE", so the four
  // types do not overwrite each other's PNGs.
  corvane::test::DibujaVentana(host, corvane::forms::The<frmProcesado>(), "processing-frmProcesado-" + clave);
  // Returns the same window that was drawn, so the tab test can walk it and then close it.
  return corvane::forms::The<frmProcesado>();
}

// Each key names a .MED fixture under acqdef, one per measurement type.
TEST_F(Dibujo, SphericalProcessingDefinition) { NuevaDefinicion(*host_, "CPEE"); }
TEST_F(Dibujo, CylindricalProcessingDefinition) { NuevaDefinicion(*host_, "CPCA"); }
TEST_F(Dibujo, PlanarProcessingDefinition) { NuevaDefinicion(*host_, "CPPA"); }
TEST_F(Dibujo, ProbeCalibrationProcessingDefinition) { NuevaDefinicion(*host_, "CPCal"); }

TEST_F(Dibujo, ToolWindows) {
  using namespace corvane::forms;
  // Set before the TRAMUL_MOLTEP window is shown, as in the tab-order test.
  NumModosMaximo = 90;
  // Each tool's data is filled from its list of box texts before The<> shows that window, so every
  // window is drawn already filled.
  DatosTramulMoltep = corvane::test::registro::TramulMoltep({"350", "0", "180", "2", "-180", "180", "1", "Simple", "C:\\CAL\\SONDA1\\CPE\\SN_10000.PRB",
                       "0", "1", "0", "60", "0", "59", "Dipolo de Hertz según X", ""});
  Dibuja(The<frmTRAMUL_MOLTEP>(), "processing-frmTRAMUL_MOLTEP");
  DatosKarvo = corvane::test::registro::Karvo({"-10.00", "10.00", "1.00", "300.00", "30.00", "20.00", "15.50", "-20.00"});
  Dibuja(The<frmKARVO>(), "processing-frmKARVO");
  DatosRavun = corvane::test::registro::Ravun({"350", "0", "100", "2", "-180", "180", "1", "45.00", "1.00", "90.00", "2.00", "0", "5.00", "1.50",
                "12.30", "C:\\CAL\\SONDA1\\CPC\\SN_09500.PRB"});
  frmRAVUN& r = The<frmRAVUN>();
  Dibuja(r, "processing-frmRAVUN");
  // This check and the one on txtOutU confirm that the filled data set the enabled state of the
  // dependent boxes.
  EXPECT_TRUE(qt::Widget(*host_, r.txtAngCorrec)->isEnabled());
  DatosLisot = corvane::test::registro::Lisot({"0.00", "4.90", "0.00", "360.00", "1", "C:\\CAL\\SONDA1\\CPP\\SN_30000.RNF",
                "C:\\CAL\\SONDA1\\CPP\\SN_30000.PRB", "0", "", "1.50"});
  Dibuja(The<frmLISOT>(), "processing-frmLISOT");
  DatosBentra = corvane::test::registro::Bentra({"1", "10.00", "Con dorero a malla polar", "Cmpte. THETA, Cmpte. PHI", "dB respecto a un nivel exterior",
                 "-30.00", "1.00", "5.00", "2.00", "4", "4"});
  frmBENTRA& b = The<frmBENTRA>();
  Dibuja(b, "processing-frmBENTRA");
  EXPECT_FALSE(qt::Widget(*host_, b.txtOutU)->isEnabled());
}

// Tab walks the processing window of each type and each tool window in reading order, then OK,
// CANCEL and HELP.
TEST_F(Dibujo, TabFollowsTheReadingOrder) {
  FicheroProcesoActual = kBocina + "CLB.PDD";
  CargandoDefinicion = -1;
  // The loaded definition is closed before the loop, so each NuevaDefinicion opens the window
  // afresh.
  corvane::test::CompruebaOrdenTab(*host_, corvane::forms::The<frmProcesado>(), "frmProcesado CLB");
  corvane::test::CierraVentana(*host_, corvane::forms::The<frmProcesado>());
  for (const char* clave : {"CPEE", "CPCA", "CPPA", "CPCal"}) {
    frmProcesado& f = NuevaDefinicion(*host_, clave);
    corvane::test::CompruebaOrdenTab(*host_, f, std::string("frmProcesado ") + clave);
    corvane::test::CierraVentana(*host_, f);
  }
}
TEST_F(Dibujo, TabFollowsTheReadingOrderOfTheToolWindows) {
  using namespace corvane::forms;
  // The files the windows name are there: leaving their boxes shows no box.
  for (const char* carpeta : {"C:\\CAL\\SONDA1\\CPE", "C:\\CAL\\SONDA1\\CPC", "C:\\CAL\\SONDA1\\CPP"})
    CreaRutaCompleta(std::string(carpeta) + "\\");
  // These four paths are the ones named in the data lists below; each gets the same short text.
  for (const char* fichero : {"C:\\CAL\\SONDA1\\CPE\\SN_10000.PRB", "C:\\CAL\\SONDA1\\CPC\\SN_09500.PRB",
                              "C:\\CAL\\SONDA1\\CPP\\SN_30000.RNF", "C:\\CAL\\SONDA1\\CPP\\SN_30000.PRB"})
    corvane::paths::WriteAll(fichero, "  1.00 1.00\r\n(0.5,0.25)\r\n(0.5,-0.25)\r\n");
  // The same data as in ToolWindows, so the tab walk runs on filled windows, with the files
  // present.
  NumModosMaximo = 90;
  DatosTramulMoltep = corvane::test::registro::TramulMoltep({"350", "0", "180", "2", "-180", "180", "1", "Simple", "C:\\CAL\\SONDA1\\CPE\\SN_10000.PRB",
                       "0", "1", "0", "60", "0", "59", "Dipolo de Hertz según X", ""});
  DatosKarvo = corvane::test::registro::Karvo({"-10.00", "10.00", "1.00", "300.00", "30.00", "20.00", "15.50", "-20.00"});
  DatosRavun = corvane::test::registro::Ravun({"350", "0", "100", "2", "-180", "180", "1", "45.00", "1.00", "90.00", "2.00", "0", "5.00", "1.50",
                "12.30", "C:\\CAL\\SONDA1\\CPC\\SN_09500.PRB"});
  DatosLisot = corvane::test::registro::Lisot({"0.00", "4.90", "0.00", "360.00", "1", "C:\\CAL\\SONDA1\\CPP\\SN_30000.RNF",
                "C:\\CAL\\SONDA1\\CPP\\SN_30000.PRB", "0", "", "1.50"});
  DatosBentra = corvane::test::registro::Bentra({"1", "10.00", "Con dorero a malla polar", "Cmpte. THETA, Cmpte. PHI", "dB respecto a un nivel exterior",
                 "-30.00", "1.00", "5.00", "2.00", "4", "4"});
  // The windows are walked in the same order in which ToolWindows draws them.
  corvane::test::CompruebaOrdenTab(*host_, The<frmTRAMUL_MOLTEP>(), "frmTRAMUL_MOLTEP");
  corvane::test::CompruebaOrdenTab(*host_, The<frmKARVO>(), "frmKARVO");
  corvane::test::CompruebaOrdenTab(*host_, The<frmRAVUN>(), "frmRAVUN");
  corvane::test::CompruebaOrdenTab(*host_, The<frmLISOT>(), "frmLISOT");
  corvane::test::CompruebaOrdenTab(*host_, The<frmBENTRA>(), "frmBENTRA");
}

}  // namespace

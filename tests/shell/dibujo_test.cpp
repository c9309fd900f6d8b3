// The Utilities windows drawn by the Qt renderer off screen and saved as PNGs in the build folder:
// the header corrector on a folder of headers, the case window, and the change window on a
// spherical acquisition with its new name typed in.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QWidget>

#include "config/Configuracion.h"
#include "config/ProcDirector.h"
#include "config/ProcEquipos.h"
#include "config/ProcLimites.h"
#include "platform/forms/qt/qt_testing.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "shell/frmCASODorero.h"
#include "shell/frmBusquedaDir.h"
#include "shell/frmDoreroSistema.h"
#include "shell/frmacerca.h"
#include "shell/frmcorrector.h"
#include "tests/platform/forms/qt/qt_support.h"
#include "tests/support/dibujo_qt.h"
#include "tests/support/adquisicion_esferica.h"
#include "tests/support/range_template.h"
#include "tests/support/temp_range.h"

namespace corvane::shell {
namespace {

// Builds a Qt host that draws off screen and installs a configuration under C:\CORVANE, then loads
// its equipment, director and limits files from there. Each test takes a window through forms::The
// and sets it up as the operator would. It then saves the window as a named PNG through
// DibujaVentana and checks the Qt widgets the host made for its controls. The destructor releases
// the host before it resets the forms.
class DibujoUtilidades : public ::testing::Test {
 protected:
  DibujoUtilidades() {
    test::QtApp();
    host_ = std::make_unique<forms::qt::QtHost>(argc_, argv_);
    CarpetaPrograma = "C:\\CORVANE";
    paths::MkDir(CarpetaPrograma);
    // The installed configuration puts the equipment, director and limits files in the program
    // folder, so the three loads below must follow it.
    test::InstalaConfiguracion(CarpetaPrograma, "C:\\CALIBRACIONES", "C:\\CLIENTES");
    CargaEquipos("C:\\CORVANE\\EQUIPOS.EQU");
    CargaDirector("C:\\CORVANE\\DIRECTOR.DIR");
    CargaLimites("C:\\CORVANE\\LIMITES.LIM");
  }
  ~DibujoUtilidades() override {
    host_.reset();
    forms::ResetForms();
  }
  void Dibuja(forms::Form& f, const std::string& nombre) {
    corvane::test::DibujaVentana(*host_, f, nombre);
  }
  // The control's widget is cast to QLineEdit unchecked, so this is only called on text boxes.
  QString Texto(const forms::Control& c) { return static_cast<QLineEdit*>(forms::qt::Widget(*host_, c))->text(); }

  test::TempRange rango_;
  // argc_ and argv_ are members, so they live as long as host_, which is built from them; argv_
  // ends in a null pointer as a real argv does.
  int argc_ = 1;
  char name_[8] = "corvane";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<forms::qt::QtHost> host_;
};

TEST_F(DibujoUtilidades, HeaderCorrector) {
  CreaRutaCompleta("C:\\CLIENTES\\ACME\\P1\\ANT");
  // Each header gets a single line, which is enough for the corrector to list it; three files give
  // a list count of 3.
  for (const char* n : {"AB_09500.CAB", "AB_12000.CAB", "AB_14000.CAB"})
    paths::WriteAll(std::string("C:\\CLIENTES\\ACME\\P1\\ANT\\") + n, "ORGANIZATION OF: X\r\n");
  // The corrector opens on the current folder, so the ChDir must come before the window is first
  // reached.
  paths::ChDir("C:\\CLIENTES\\ACME\\P1\\ANT");
  corvane::shell::frmcorrector& f = forms::The<corvane::shell::frmcorrector>();
  Dibuja(f, "shell-frmcorrector");
  EXPECT_EQ(static_cast<QListWidget*>(forms::qt::Widget(*host_, f.File1))->count(), 3);
  EXPECT_EQ(Texto(f.txtcab), QString("CAB"));
}

TEST_F(DibujoUtilidades, CaseWindow) { Dibuja(forms::The<corvane::shell::frmCASODorero>(), "shell-frmCASODorero"); }

TEST_F(DibujoUtilidades, AboutBox) {
  corvane::shell::frmacerca& f = forms::The<corvane::shell::frmacerca>();
  Dibuja(f, "shell-frmacerca");
  EXPECT_EQ(test::FocoInvisible(*host_, f, 4), std::vector<std::string>{});
}

TEST_F(DibujoUtilidades, FolderPicker) {
  corvane::shell::frmBusquedaDir& f = forms::The<corvane::shell::frmBusquedaDir>();
  Dibuja(f, "shell-frmBusquedaDir");
  // The picker starts on the program folder that the fixture set.
  EXPECT_EQ(f.dirDirect.Path(), "C:\\CORVANE");
}

TEST_F(DibujoUtilidades, ChangeWindow) {
  test::AdquisicionEsferica a;
  a.carpeta = "C:\\CLIENTES\\ACME\\P1\\ANT";
  a.directorio = "ACME\\P1\\ANT";
  CreaRutaCompleta(a.carpeta);
  test::EscribeAdquisicionEsferica(a, "CAMBIO.MED");
  // The window reads the acquisition named by FicheroDatosActual, which gives the 360.00 sweep and
  // the two-entry frequency list checked below.
  FicheroDatosActual = a.carpeta + "\\CAMBIO.MED";
  corvane::shell::frmDoreroSistema& f = forms::The<corvane::shell::frmDoreroSistema>();
  f.Prepara("2");
  f.txtNuevoNombre.SetText("NU");
  Dibuja(f, "shell-frmDoreroSistema");
  EXPECT_EQ(Texto(f.txtBarrido[0]), QString("360.00"));
  EXPECT_FALSE(forms::qt::Widget(*host_, f.txtSalto[1])->isEnabled());
  EXPECT_TRUE(forms::qt::Widget(*host_, f.txtNuevoNombre)->isEnabled());
  EXPECT_EQ(static_cast<QListWidget*>(forms::qt::Widget(*host_, f.lstFrecuencias))->count(), 2);
}

}  // namespace
}  // namespace corvane::shell

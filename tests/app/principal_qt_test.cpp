// The main window drawn by the Qt renderer off screen, on a range folder laid out from the
// repository's range template: a picture of it, and the operator's clicks reaching its handlers.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>

#include "config/Configuracion.h"
#include "platform/forms/forms.h"
#include "platform/forms/qt/qt_testing.h"
#include "positioner/VeskCanBus.h"
#include "shell/Globales.h"
#include "shell/principal.h"
#include "tests/platform/forms/qt/qt_support.h"
#include "tests/support/temp_range.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using forms::qt::Action;
using forms::qt::QtHost;
using forms::qt::Widget;
using forms::qt::Window;

class PrincipalQt : public ::testing::Test {
 protected:
  PrincipalQt() {
    test::QtApp();
    // The range the run command lays out: the template's configuration, the data roots and TMP.
    fs::copy(fs::path(CORVANE_SOURCE_DIR) / "app/range-template", range_.Root(),
             fs::copy_options::recursive | fs::copy_options::skip_existing);
    for (const char* folder : {"CORVANE/EXE", "CORVANE/DEFAULT", "CORVANE/AYUDA", "CORVANE/VESK.QUI", "TMP",
                               "CLIENTES", "CALIBRACIONES"})
      fs::create_directories(range_.Host(folder));
    CarpetaPrograma = "C:\\CORVANE";
    // What the path file of the template names (its loader sets them again at start-up).
    DirectorioClientes = "C:\\CLIENTES";
    DirectorioCalibraciones = "C:\\CALIBRACIONES";
    host_ = std::make_unique<QtHost>(argc_, argv_);
    // Nothing may ask the operator at start-up on a complete range; a box that does fails here
    // instead of waiting for an answer.
    test::Later([] {
      if (QMessageBox* box = test::OpenBox()) {
        ADD_FAILURE() << "unexpected box: " << box->text().toStdString();
        box->reject();
      }
    }, 3000);
  }
  ~PrincipalQt() override {
    host_.reset();
    forms::ResetForms();
  }
  frmPrincipal& Show() {
    frmPrincipal& p = forms::The<frmPrincipal>();
    p.Show();
    host_->ProcessEvents();
    return p;
  }
  QString Text(const forms::Control& c) {
    QWidget* w = Widget(*host_, c);
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return e->toPlainText();
    return {};
  }

  test::TempRange range_;
  int argc_ = 1;
  char name_[8] = "corvane";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QtHost> host_;
};

TEST_F(PrincipalQt, RendersTheMainWindow) {
  frmPrincipal& p = Show();
  QWidget* window = Window(*host_, p);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), QString("Corvane v6.1"));
  // 18930 x 10740 twips with its frame, caption and menu bar.
  EXPECT_NEAR(window->width(), 18930 / 15 - 6, 8);
  EXPECT_NEAR(window->height(), 10740 / 15 - 29, 12);
  auto* bar = window->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  QStringList menus;
  for (QAction* a : bar->actions()) menus << a->text();
  EXPECT_EQ(menus, (QStringList{"File", "Configuration", "Markers", "Utilities", "Help", "Controller", "Remote control"}));
  EXPECT_EQ(Text(p.lblEquip[1]), QString("EQUIPOS.EQU"));
  EXPECT_EQ(Text(p.lblContr[1]), QString("CONTROLADORES.CNT"));
  EXPECT_EQ(Text(p.txtDirTrabajo), QString("C:\\CLIENTES"));
  std::string png = std::string(CORVANE_BUILD_DIR) + "/frmPrincipal.png";
  ASSERT_TRUE(host_->SaveImage(p, png));
  EXPECT_GT(fs::file_size(png), 10000u);
}

TEST_F(PrincipalQt, MenuItemAndButtonReachTheirHandlers) {
  frmPrincipal& p = Show();
  // STOP through Qt: its handler empties the status boxes and raises the stop flag.
  p.txtConect.SetText("conectado");
  ParadaSolicitada = 0;
  QTest::mouseClick(Widget(*host_, p.cmdStop), Qt::LeftButton);
  EXPECT_EQ(Text(p.txtVesk), QString("PROCESO CANCELADO"));
  EXPECT_EQ(Text(p.txtConect), QString());
  EXPECT_EQ(ParadaSolicitada, -1);

  // Help > About... opens the about box modally; the operator closes it with its button.
  bool aboutShown = false;
  test::Later([&] {
    frmacerca* about = forms::Existing<frmacerca>();
    ASSERT_NE(about, nullptr);
    QWidget* w = Window(*host_, *about);
    aboutShown = w != nullptr && w->isVisible() && w->isModal();
    QTest::mouseClick(Widget(*host_, about->cmdAceptar), Qt::LeftButton);
  }, 20);
  QAction* item = Action(*host_, p.mnuAyudaAcercaDe);
  ASSERT_NE(item, nullptr);
  item->trigger();
  EXPECT_TRUE(aboutShown);
  EXPECT_FALSE(forms::IsLoaded<frmacerca>());

  // RESET asks with its box; OK through Qt lets the start-up run again.
  p.lblTMedida[1].SetCaption("CLB");
  test::Later([] {
    QMessageBox* box = test::OpenBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QString("RESET"));
    box->button(QMessageBox::Ok)->click();
  }, 20);
  QTest::mouseClick(Widget(*host_, p.cmdReset), Qt::LeftButton);
  EXPECT_EQ(Text(p.lblTMedida[1]), QString());
}

}  // namespace
}  // namespace corvane

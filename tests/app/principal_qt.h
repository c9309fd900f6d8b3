#pragma once
// corvane's main window drawn by the Qt renderer, on a range folder laid out from the repository's
// range template and the virtual clock: what the main window's Qt tests share (off screen, and on a
// display with a window manager).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "acqdef/ProcVesk.h"
#include "config/Configuracion.h"
#include "platform/clock/clock.h"
#include "platform/forms/forms.h"
#include "platform/forms/qt/qt_host.h"
#include "platform/forms/qt/qt_testing.h"
#include "sim/range.h"
#include "base/Globales.h"
#include "shell/frmCargarConfig.h"
#include "shell/principal.h"
#include "tests/platform/forms/qt/qt_support.h"
#include "tests/support/temp_range.h"

namespace corvane::test {

namespace fs = std::filesystem;

// The program does not end under a test: a handler that would end it (EXIT, File > Exit) raises
// here instead, which the renderer shows as an untrapped error in a box the tests fail on.
class HostSinFin : public forms::qt::QtHost {
 public:
  using QtHost::QtHost;
  void EndProgram() override { throw std::runtime_error("the program would have ended here"); }
};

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
    // Waits (the drive messages' retries) pass on a virtual clock; nothing here needs real time.
    UseClock(&clock_);
    // What the path file of the template names (its loader sets them again at start-up).
    DirectorioClientes = "C:\\CLIENTES";
    DirectorioCalibraciones = "C:\\CALIBRACIONES";
    host_ = std::make_unique<HostSinFin>(argc_, argv_);
    // Nothing may ask the operator at start-up on a complete range; a box that does fails here
    // instead of waiting for an answer.
    QTimer::singleShot(3000, watchdog_.get(), [] {
      if (QMessageBox* box = test::OpenBox()) {
        ADD_FAILURE() << "unexpected box: " << box->text().toStdString();
        box->reject();
      }
      if (QWidget* popup = QApplication::activePopupWidget()) {
        ADD_FAILURE() << "pop-up menu left open";
        popup->close();
      }
    });
  }
  ~PrincipalQt() override {
    rango_.reset();
    host_.reset();
    forms::ResetForms();
    UseClock(nullptr);
  }
  corvane::shell::frmPrincipal& Show() {
    corvane::shell::frmPrincipal& p = forms::The<corvane::shell::frmPrincipal>();
    p.Show();
    host_->ProcessEvents();
    return p;
  }
  // The simulated range of a run (a PNA at 16 and the six drives) and the main window on it, the
  // drives loaded and the line sweep current (PreparaBarridoLineas).
  corvane::shell::frmPrincipal& PreparaCorrida() {
    rango_.emplace();
    rango_->AddAnalyzer(sim::Range::AnalyzerModel::Pna, 16);
    rango_->Install();
    corvane::shell::frmPrincipal& p = Show();
    PreparaBarridoLineas(p);
    return p;
  }
  // A box nobody expects during a run (the program's end among them) fails the test rather than
  // hang it.
  static void RechazaCajaInesperada() {
    if (QMessageBox* box = test::OpenBox()) {
      ADD_FAILURE() << "unexpected box: " << box->text().toStdString();
      box->reject();
    }
  }
  // The drives loaded through Controller > Load configuration, and a line sweep of the template's
  // defaults (21 sweeps of 360 points) current as Load Acquisition leaves it: RUN ACQUISITION runs
  // it.
  void PreparaBarridoLineas(corvane::shell::frmPrincipal& p) {
    using forms::qt::Widget;
    std::function<void()> cierra = [&] {
      auto* carga = forms::Existing<corvane::shell::frmCargarConfig>();
      if (carga != nullptr && Widget(*host_, carga->cmdAceptar)->isEnabled())
        QTest::mouseClick(Widget(*host_, carga->cmdAceptar), Qt::LeftButton);
      else
        test::Later(cierra, 50);
    };
    test::Later(cierra, 50);
    forms::qt::Action(*host_, p.mnuControladoresCargarConfiguracion)->trigger();
    ASSERT_FALSE(forms::IsLoaded<corvane::shell::frmCargarConfig>());
    fs::create_directories(range_.Host("CLIENTES/ACME/RADAR/BOCINA"));
    {
      std::ifstream plantilla(fs::path(CORVANE_SOURCE_DIR) / "app/range-template/CORVANE/DEFAULT/CLB.MED", std::ios::binary);
      std::string med((std::istreambuf_iterator<char>(plantilla)), std::istreambuf_iterator<char>());
      auto cambia = [&](const std::string& de, const std::string& a) { med.replace(med.find(de), de.size(), a); };
      cambia("DIRECTORIO    \\\\", "DIRECTORIO    ACME\\RADAR\\BOCINA");
      cambia("FICHDATOS     ", "FICHDATOS     lb");
      cambia("LIMITES       ", "LIMITES       C:\\CORVANE\\LIMITES.LIM");
      std::ofstream(range_.Host("CLIENTES/ACME/RADAR/BOCINA/LINEAS.MED"), std::ios::binary) << med;
    }
    FicheroProcesoActual = "C:\\CLIENTES\\ACME\\RADAR\\BOCINA\\LINEAS.MED";
    ASSERT_TRUE(AnalizaFicheroAdquisicion(FicheroProcesoActual));
    ASSERT_TRUE(LeeFicheroAdquisicion(FicheroProcesoActual));
  }
  QString Text(const forms::Control& c) {
    QWidget* w = forms::qt::Widget(*host_, c);
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return e->toPlainText();
    return {};
  }

  test::TempRange range_;
  VirtualClock clock_;
  // The watchdog's timer dies with the test, or earlier with it (a test that answers boxes itself).
  std::unique_ptr<QObject> watchdog_ = std::make_unique<QObject>();
  int argc_ = 1;
  char name_[8] = "corvane";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<forms::qt::QtHost> host_;
  std::optional<sim::Range> rango_;
};

}  // namespace corvane::test

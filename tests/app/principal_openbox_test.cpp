// corvane's main window and its live plot on a display with a window manager (openbox on an X
// server of its own, tests/app/openbox-run.sh), where windows are stacked and activated as the
// operator sees them: the off-screen platform of the other Qt tests has no stacking.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "acquisition/frmGraficosResultados.h"
#include "platform/forms/forms.h"
#include "platform/forms/qt/qt_testing.h"
#include "shell/principal.h"
#include "tests/app/principal_qt.h"
#include "tests/platform/forms/qt/qt_support.h"

namespace corvane {
namespace {

// The X window ids a property of the root window lists, as xprop prints them ("0x400007").
std::vector<WId> Ventanas(const char* propiedad) {
  QProcess xprop;
  xprop.start("xprop", {"-root", propiedad});
  if (!xprop.waitForFinished(5000)) return {};
  std::vector<WId> ids;
  const QString salida = QString::fromLocal8Bit(xprop.readAllStandardOutput());
  QRegularExpressionMatchIterator it = QRegularExpression("0x[0-9a-fA-F]+").globalMatch(salida.section('#', 1));
  while (it.hasNext()) ids.push_back(static_cast<WId>(it.next().captured(0).toULongLong(nullptr, 16)));
  return ids;
}

// The windows from the bottom of the stack to its top, and the window the manager has activated.
std::vector<WId> Pila() { return Ventanas("_NET_CLIENT_LIST_STACKING"); }
WId Activa() {
  const std::vector<WId> ids = Ventanas("_NET_ACTIVE_WINDOW");
  return ids.empty() ? 0 : ids.front();
}

// The operator brings a window forward from the desktop's task bar: the window manager activates
// it (a request from a pager, which it always grants).
void ActivaDesdeLaBarra(QWidget* w) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  ASSERT_NE(x11, nullptr);
  xcb_connection_t* c = x11->connection();
  const char nombre[] = "_NET_ACTIVE_WINDOW";
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof nombre - 1, nombre), nullptr);
  ASSERT_NE(atom, nullptr);
  xcb_client_message_event_t m{};
  m.response_type = XCB_CLIENT_MESSAGE;
  m.format = 32;
  m.window = static_cast<xcb_window_t>(w->winId());
  m.type = atom->atom;
  m.data.data32[0] = 2;  // from a pager
  m.data.data32[1] = XCB_CURRENT_TIME;
  std::free(atom);
  const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_send_event(c, 0, raiz, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&m));
  xcb_flush(c);
}

// Waits (real time, Qt's events delivered) until the condition holds, fifteen seconds at most (a
// loaded machine's X server and window manager may take their time).
bool HastaQue(const std::function<bool()>& condicion) {
  for (int i = 0; i < 750; ++i) {
    if (condicion()) return true;
    QTest::qWait(20);
  }
  return condicion();
}

class PrincipalOpenbox : public test::PrincipalQt {
 protected:
  static void SetUpTestSuite() {
    // The X server and openbox that openbox-run.sh started: a window manager of a desktop.
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run by tests/app/openbox-run.sh";
    ASSERT_STREQ(std::getenv("QT_QPA_PLATFORM"), "xcb");
    static int argc = 1;
    static char nombre[] = "corvane";
    static char* argv[] = {nombre, nullptr};
    new QApplication(argc, argv);  // test::QtApp takes it; it lives as long as the process
  }

  // Where the plot stands in the stack against the main window, once the manager lists it: true
  // when above. `que` names the moment for the failure.
  ::testing::AssertionResult PlotEncima(QWidget* principal, QWidget* grafica, const char* que) {
    const WId p = principal->winId(), g = grafica->winId();
    std::vector<WId> pila;
    bool listadas = false;
    // A raise asked for goes to the manager after the map, and a loaded machine's manager may take
    // its time over it: the stack is read until the plot stands above, fifteen seconds at most. A
    // plot that only comes back never rises, and stays under the main window to the end.
    const bool encima = HastaQue([&] {
      pila = Pila();
      const auto enP = std::find(pila.begin(), pila.end(), p), enG = std::find(pila.begin(), pila.end(), g);
      listadas = enP != pila.end() && enG != pila.end();
      return listadas && enG > enP;
    });
    if (!listadas) return ::testing::AssertionFailure() << que << ": the window manager does not list the plot";
    if (!encima) return ::testing::AssertionFailure() << que << ": the plot is stacked under the main window";
    return ::testing::AssertionSuccess();
  }
  // The main window has the activation, as the window manager and Qt see it.
  ::testing::AssertionResult PrincipalActiva(QWidget* principal, const char* que) {
    if (Activa() != principal->winId())
      return ::testing::AssertionFailure() << que << ": the window manager activated another window";
    if (QApplication::activeWindow() != principal)
      return ::testing::AssertionFailure() << que << ": Qt's active window is not the main window";
    return ::testing::AssertionSuccess();
  }
};

// RUN ACQUISITION of a line sweep with the main window active: the live plot comes up above the
// main window, at the first sweep and at the next sweep after its Exit, and the main window keeps
// the activation and the STOP the operator holds down meanwhile. STOP ends the run; RUN again and
// Yes to the resume: the resumed run's plot comes up above the main window too.
TEST_F(PrincipalOpenbox, TheLivePlotComesUpAboveTheMainWindowWithoutTheActivation) {
  using forms::qt::Widget;
  corvane::shell::frmPrincipal& p = PreparaCorrida();
  QWidget* principal = forms::qt::Window(*host_, p);
  // (Asked again now and then: a request that comes before the manager has taken the window is lost.)
  int pedidas = 0;
  ASSERT_TRUE(HastaQue([&] {
    if (pedidas++ % 25 == 0) ActivaDesdeLaBarra(principal);
    return Activa() == principal->winId();
  })) << "the main window is not active before the run";
  // (Qt may have missed the focus the manager gave while the loading window closed: it is told.)
  if (QApplication::activeWindow() != principal) QApplication::setActiveWindow(principal);

  enum class Paso { Primera, Vuelta, Fin } paso = Paso::Primera;
  int vueltas = 0;
  std::function<void()> mira = [&] {
    RechazaCajaInesperada();
    if (!corvane::shell::frmPrincipal::AdquisicionActiva() || ++vueltas > 20000) return;
    auto* grafica = forms::Existing<frmGraficosResultados>();
    if (grafica != nullptr && grafica->Visible()) {
      QWidget* ventana = forms::qt::Window(*host_, *grafica);
      if (paso == Paso::Primera) {
        EXPECT_TRUE(PlotEncima(principal, ventana, "first sweep"));
        EXPECT_TRUE(PrincipalActiva(principal, "first sweep"));
        // Exit puts the plot out of sight; the operator presses STOP and holds it down.
        QTest::mouseClick(Widget(*host_, grafica->cmbResulOK), Qt::LeftButton);
        EXPECT_FALSE(grafica->Visible());
        QTest::mousePress(Widget(*host_, p.cmdStop), Qt::LeftButton);
        paso = Paso::Vuelta;
      } else if (paso == Paso::Vuelta) {
        EXPECT_TRUE(PlotEncima(principal, ventana, "next sweep after Exit"));
        EXPECT_TRUE(PrincipalActiva(principal, "next sweep after Exit"));
        EXPECT_TRUE(static_cast<QAbstractButton*>(Widget(*host_, p.cmdStop))->isDown()) << "the plot took the held STOP";
        QTest::mouseRelease(Widget(*host_, p.cmdStop), Qt::LeftButton);
        paso = Paso::Fin;
        return;
      }
    }
    test::Later(mira, 1);
  };
  test::Later(mira, 0);
  QTest::mouseClick(Widget(*host_, p.cmdExeAdq), Qt::LeftButton);
  ASSERT_EQ(paso, Paso::Fin) << "the plot did not come back during the run";
  ASSERT_FALSE(corvane::shell::frmPrincipal::AdquisicionActiva());
  ASSERT_NE(Text(p.txtVesk).indexOf("MEDIDA DETENIDA"), -1) << Text(p.txtVesk).toStdString();

  // The resumed run: Yes to the question, and the plot of its first sweep. (The question is
  // answered here, not by the watchdog of boxes nobody expects.)
  watchdog_.reset();
  bool preguntada = false, vista = false;
  std::function<void()> reanuda = [&] {
    if (QMessageBox* box = test::OpenBox()) {
      preguntada = box->windowTitle() == "TEMPORAL ACQUISITION";
      EXPECT_TRUE(preguntada) << box->text().toStdString();
      box->button(preguntada ? QMessageBox::Yes : QMessageBox::No)->click();
    } else if (!preguntada) {
      test::Later(reanuda, 5);
      return;
    }
    if (!corvane::shell::frmPrincipal::AdquisicionActiva() || ++vueltas > 40000) return;
    auto* grafica = forms::Existing<frmGraficosResultados>();
    if (grafica != nullptr && grafica->Visible()) {
      EXPECT_TRUE(PlotEncima(principal, forms::qt::Window(*host_, *grafica), "resumed run"));
      EXPECT_TRUE(PrincipalActiva(principal, "resumed run"));
      vista = true;
      QTest::mouseClick(Widget(*host_, p.cmdStop), Qt::LeftButton);
      return;
    }
    test::Later(reanuda, 1);
  };
  test::Later(reanuda, 0);
  QTest::mouseClick(Widget(*host_, p.cmdExeAdq), Qt::LeftButton);
  EXPECT_TRUE(preguntada) << "no resume question";
  EXPECT_TRUE(vista) << "the resumed run showed no plot";
  EXPECT_NE(Text(p.txtVesk).indexOf("PROCESO CANCELADO"), -1) << Text(p.txtVesk).toStdString();
}

}  // namespace
}  // namespace corvane

// The Qt renderer draws a window of the model and carries the operator's mouse and keys back to
// the window's handlers, under the off-screen platform.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QComboBox>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/error/vberror.h"
#include "platform/forms/forms.h"
#include "platform/forms/qt/qt_dialogs.h"
#include "platform/forms/qt/qt_file_dialog.h"
#include "platform/forms/qt/qt_testing.h"
#include "platform/forms/qt/qt_widgets.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "tests/platform/forms/qt/qt_support.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_range.h"

namespace corvane::forms::qt {
namespace {

class frmPrueba;
class frmCorrida;

// A small dialog shown modally by the test window.
class frmPregunta : public Form {
 public:
  frmPregunta() : Form("frmPregunta", "PREGUNTA", {0, 0, 4000, 2000}) {
    SetBorderStyle(vbFixedDialog);
    cmdAceptar.SetDefault(true);
    cmdAceptar.OnClick = [this] {
      answer = MsgBox("¿Seguro?", vbYesNo + vbQuestion, "CONFIRMAR");
      Unload(*this);
    };
  }
  CommandButton cmdAceptar{this, "cmdAceptar", {1200, 600, 1500, 400}, "OK"};
  static inline int answer = 0;
};

class frmPrueba : public Form {
 public:
  frmPrueba() : Form("frmPrueba", "Prueba de ventana", {0, 0, 9000, 6000}) {
    SetBorderStyle(vbFixedSingle);
    SetMaxButton(false);
    cmdAceptar.SetDefault(true);
    cmdCancelar.SetCancel(true);
    txtNumero.SetMaxLength(4);
    txtNumero.OnKeyPress = [](int& key) {
      if (key != vbKeyBack && (key < '0' || key > '9')) key = 0;
    };
    txtIndicador.SetBackColor(0);
    txtIndicador.SetForeColor(65280);
    cmdAceptar.OnClick = [this] {
      log.push_back("cmdAceptar");
      lblTitulo.SetCaption("Aceptado: " + txtNumero.Text());
      chkOpcion.SetValue(vbGrayed);
    };
    cmdCancelar.OnClick = [this] { log.push_back("cmdCancelar"); };
    chkOpcion.OnClick = [this] { log.push_back("chkOpcion " + std::to_string(chkOpcion.Value())); };
    mnuArchivoAbrir.OnClick = [this] { log.push_back("mnuArchivoAbrir"); };
    mnuArchivoPregunta.OnClick = [this] {
      log.push_back("antes");
      The<frmPregunta>().Show(vbModal, this);
      log.push_back("despues " + std::to_string(frmPregunta::answer));
    };
    lstElementos.AddItem("uno");
    lstElementos.AddItem("dos");
    lstElementos.AddItem("tres");
    lstElementos.OnClick = [this] { log.push_back("lstElementos " + std::to_string(lstElementos.ListIndex())); };
    grid.SetRows(3);
    grid.SetCols(3);
    grid.SetTextMatrix(0, 1, "Ganancia");
    grid.SetTextMatrix(1, 1, "12.5");
    // A sweep on a user scale: x from 1 to 101 across, y from 10 (top) to -10 (bottom).
    pctGrafica.Scale(1, 10, 101, -10);
    pctGrafica.Line(1, 0, 101, 0, vbRed);        // the middle row
    pctGrafica.Line(51, 10, 51, -10, 0xFF0000);  // the middle column, blue
    rtxtLeyenda.SetText("1.000 GHz\r\n2.000 GHz");
    rtxtLeyenda.SetSelStart(11);
    rtxtLeyenda.SetSelLength(9);
    rtxtLeyenda.SetSelColor(vbRed);
  }
  Label lblTitulo{this, "lblTitulo", {120, 120, 4000, 255}, "Título"};
  TextBox txtNumero{this, "txtNumero", {120, 480, 2000, 315}};
  TextBox txtIndicador{this, "txtIndicador", {2400, 480, 1500, 315}, "Indicador"};
  CommandButton cmdAceptar{this, "cmdAceptar", {120, 960, 1500, 400}, "&Aceptar"};
  CommandButton cmdCancelar{this, "cmdCancelar", {1800, 960, 1500, 400}, "Cancelar"};
  CheckBox chkOpcion{this, "chkOpcion", {120, 1500, 2000, 255}, "Opción"};
  ListBox lstElementos{this, "lstElementos", {4500, 120, 2000, 1200}};
  PictureBox pctGrafica{this, "pctGrafica", {120, 2000, 3030, 1530}};
  RichTextBox rtxtLeyenda{this, "rtxtLeyenda", {3300, 2000, 1500, 800}};
  FlexGrid grid{this, "grid", {4950, 2000, 3000, 800}};
  Menu mnuArchivo{this, "mnuArchivo", "&File"};
  Menu mnuArchivoAbrir{this, "mnuArchivoAbrir", "Open", &mnuArchivo, "Ctrl+B"};
  Menu mnuArchivoPregunta{this, "mnuArchivoPregunta", "Ask", &mnuArchivo};
  std::vector<std::string> log;
};

class QtRenderer : public ::testing::Test {
 protected:
  QtRenderer() {
    test::QtApp();
    host_ = std::make_unique<QtHost>(argc_, argv_);
  }
  ~QtRenderer() override {
    host_.reset();
    ResetForms();
  }
  frmPrueba& ShowTest() {
    frmPrueba& f = The<frmPrueba>();
    f.Show();
    host_->ProcessEvents();
    return f;
  }
  // The run window, shown and active.
  frmCorrida& ShowCorrida();
  QWidget* W(const Control& c) { return Widget(*host_, c); }
  // Esc on a window of our own closes it (`shown` finds it while it is up); one left open is
  // closed all the same, so that what follows starts without it.
  void EscCloses(QWidget* window, const std::function<QWidget*()>& shown) {
    QApplication::setActiveWindow(window);
    window->setFocus();
    QTest::keyClick(window, Qt::Key_Escape);
    host_->ProcessEvents();
    EXPECT_EQ(shown(), nullptr);
    if (QWidget* open = shown()) open->close();
    host_->ProcessEvents();
  }

  int argc_ = 1;
  char name_[8] = "corvane";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QtHost> host_;
};

TEST_F(QtRenderer, DrawsTheModelAtItsTwipGeometry) {
  frmPrueba& f = ShowTest();
  QWidget* window = Window(*host_, f);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), QString("Prueba de ventana"));
  // 15 twips a pixel, inside the form's client area.
  EXPECT_EQ(W(f.txtNumero)->geometry(), QRect(8, 32, 133, 21));
  EXPECT_EQ(W(f.pctGrafica)->geometry(), QRect(8, 133, 202, 102));
  // Windows-1252 text reaches Qt as the characters it stands for.
  EXPECT_EQ(static_cast<QLabel*>(W(f.lblTitulo))->text(), test::U8(u8"Título"));
  EXPECT_EQ(static_cast<QCheckBox*>(W(f.chkOpcion))->text(), test::U8(u8"Opción"));
  EXPECT_EQ(static_cast<QTableWidget*>(W(f.grid))->item(0, 1)->text(), QString("Ganancia"));
  ASSERT_NE(Action(*host_, f.mnuArchivoAbrir), nullptr);
  EXPECT_EQ(Action(*host_, f.mnuArchivoAbrir)->text(), QString("Open\tCtrl+B"));

  std::string png = std::string(CORVANE_BUILD_DIR) + "/qt-test-window.png";
  ASSERT_TRUE(host_->SaveImage(f, png));
  QImage image(QString::fromStdString(png));
  ASSERT_FALSE(image.isNull());
  QPoint client = static_cast<QWidget*>(W(f.pctGrafica))->mapTo(window, QPoint(0, 0));
  QRect inside = static_cast<QFrame*>(W(f.pctGrafica))->contentsRect();
  // The user scale puts y = 0 half-way down and x = 51 half-way across the drawing area.
  int midY = client.y() + inside.top() + inside.height() / 2;
  int midX = client.x() + inside.left() + inside.width() / 2;
  auto near = [&](int x, int y, QColor want) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (image.pixelColor(x + dx, y + dy) == want) return true;
    return false;
  };
  EXPECT_TRUE(near(client.x() + inside.left() + 20, midY, QColor(255, 0, 0))) << "the red line along y = 0";
  EXPECT_TRUE(near(midX, client.y() + inside.top() + 10, QColor(0, 0, 255))) << "the blue line along x = 51";
  // Colours are &H00BBGGRR: the indicator is green on black.
  QPoint indicator = W(f.txtIndicador)->mapTo(window, QPoint(4, 4));
  EXPECT_EQ(image.pixelColor(indicator), QColor(0, 0, 0));
  auto* legend = static_cast<QTextEdit*>(W(f.rtxtLeyenda));
  QTextCursor cursor(legend->document());
  cursor.setPosition(legend->toPlainText().indexOf("2.000") + 1);
  EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(255, 0, 0)) << "the coloured range";
  cursor.setPosition(1);
  EXPECT_NE(cursor.charFormat().foreground().color(), QColor(255, 0, 0));
}

TEST_F(QtRenderer, MouseKeysAndMenusReachTheHandlers) {
  frmPrueba& f = ShowTest();
  QWidget* window = Window(*host_, f);
  QTest::mouseClick(W(f.cmdCancelar), Qt::LeftButton);
  Action(*host_, f.mnuArchivoAbrir)->trigger();
  // The shortcut reaches the menu before the focused control sees the key.
  W(f.txtNumero)->setFocus();
  host_->ProcessEvents();
  EXPECT_EQ(f.ActiveControl(), &f.txtNumero);
  QTest::keyClick(W(f.txtNumero), Qt::Key_B, Qt::ControlModifier);
  // Typed keys go through KeyPress (letters dropped) and MaxLength.
  QTest::keyClicks(W(f.txtNumero), "1a2b345");
  EXPECT_EQ(f.txtNumero.Text(), "1234");
  EXPECT_EQ(static_cast<QLineEdit*>(W(f.txtNumero))->text(), QString("1234"));
  QTest::keyClick(W(f.txtNumero), Qt::Key_Backspace);
  EXPECT_EQ(f.txtNumero.Text(), "123");
  // Enter clicks the default button and Esc the cancel button, the focus staying put.
  QTest::keyClick(W(f.txtNumero), Qt::Key_Return);
  QTest::keyClick(W(f.txtNumero), Qt::Key_Escape);
  EXPECT_EQ(f.ActiveControl(), &f.txtNumero);
  // What the handler wrote shows at once.
  EXPECT_EQ(static_cast<QLabel*>(W(f.lblTitulo))->text(), QString("Aceptado: 123"));
  EXPECT_EQ(static_cast<QCheckBox*>(W(f.chkOpcion))->checkState(), Qt::PartiallyChecked);
  // A click on the grayed box checks it, as the runtime does (not Qt's three-state cycle).
  QTest::mouseClick(W(f.chkOpcion), Qt::LeftButton);
  EXPECT_EQ(f.chkOpcion.Value(), vbChecked);
  EXPECT_EQ(static_cast<QCheckBox*>(W(f.chkOpcion))->checkState(), Qt::Checked);
  auto* list = static_cast<QListWidget*>(W(f.lstElementos));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
  EXPECT_EQ(f.lstElementos.ListIndex(), 1);
  (void)window;
  std::vector<std::string> want = {"cmdCancelar", "mnuArchivoAbrir", "mnuArchivoAbrir", "cmdAceptar",
                                   "chkOpcion 2", "cmdCancelar",     "chkOpcion 1",     "lstElementos 1"};
  EXPECT_EQ(f.log, want);
}

TEST_F(QtRenderer, ModalWindowAndBoxRunInNestedLoops) {
  frmPrueba& f = ShowTest();
  frmPregunta::answer = 0;
  bool sawModal = false;
  // The operator, once the modal window is up: Enter on it, then Yes in the box it asks.
  test::Later([&] {
    frmPregunta* q = Existing<frmPregunta>();
    ASSERT_NE(q, nullptr);
    sawModal = q->Visible() && Window(*host_, *q)->isVisible() && Window(*host_, *q)->isModal();
    test::Later([] {
      QMessageBox* box = test::OpenBox();
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->windowTitle(), QString("CONFIRMAR"));
      EXPECT_EQ(box->text(), test::U8(u8"¿Seguro?"));
      // Enter answers the default button, Yes (the box's keys are Qt's, not the form's).
      QTest::keyClick(box, Qt::Key_Return);
    }, 20);
    QTest::keyClick(Widget(*host_, q->cmdAceptar), Qt::Key_Return);
  }, 20);
  Action(*host_, f.mnuArchivoPregunta)->trigger();
  EXPECT_TRUE(sawModal);
  EXPECT_EQ(f.log, (std::vector<std::string>{"antes", "despues 6"}));
  EXPECT_FALSE(IsLoaded<frmPregunta>());
}

TEST_F(QtRenderer, DoEventsLetsTheTimersAndTheOperatorIn) {
  frmPrueba& f = ShowTest();
  Timer tmrReloj{&f, "tmrReloj", 20, false};
  int ticks = 0;
  tmrReloj.OnTimer = [&] { ++ticks; };
  tmrReloj.SetEnabled(true);
  // A long operation that only lets events through DoEvents, as the runs do.
  test::Later([&] { QTest::mouseClick(Widget(*host_, f.cmdCancelar), Qt::LeftButton); }, 30);
  QElapsedTimer clock;
  clock.start();
  while ((ticks < 3 || f.log.empty()) && clock.elapsed() < 3000) corvane::DoEvents();
  tmrReloj.SetEnabled(false);
  EXPECT_GE(ticks, 3);
  EXPECT_EQ(f.log, (std::vector<std::string>{"cmdCancelar"}));
}

// Counts the paint events a widget gets.
class CuentaPinturas : public QObject {
 public:
  int pinturas = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++pinturas;
    return false;
  }
};

// A picture keeps what it has drawn: lines drawn one by one, a repaint after each, show exactly
// what the same lines drawn at once show. The drawing asks for a repaint a few times a second of
// the program's clock at most: a run that draws many lines at one moment, letting events through
// after each, gets one repaint, and the one it asked for meanwhile comes once the time has passed.
TEST_F(QtRenderer, APictureKeepsWhatItDrewAndRepaintsAFewTimesASecond) {
  corvane::VirtualClock reloj;
  corvane::UseClock(&reloj);
  frmPrueba& f = ShowTest();
  QWidget* w = W(f.pctGrafica);
  auto lineas = [&] {
    f.pctGrafica.Cls();
    f.pctGrafica.SetCurrentX(1);
    f.pctGrafica.SetCurrentY(0);
    for (int k = 1; k <= 60; ++k) f.pctGrafica.LineTo(1 + k * 5 / 3.0, (k % 7) * 3 - 9, k % 2 ? vbRed : 0xFF0000);
  };
  // One at a time, each painted onto what the picture kept.
  f.pctGrafica.Cls();
  f.pctGrafica.SetCurrentX(1);
  f.pctGrafica.SetCurrentY(0);
  for (int k = 1; k <= 60; ++k) {
    f.pctGrafica.LineTo(1 + k * 5 / 3.0, (k % 7) * 3 - 9, k % 2 ? vbRed : 0xFF0000);
    reloj.Sleep(0.25);
    host_->ProcessEvents();
    w->repaint();
  }
  const QImage porPartes = w->grab().toImage();
  // All at once after a clearing.
  lineas();
  reloj.Sleep(0.25);
  host_->ProcessEvents();
  const QImage deUnaVez = w->grab().toImage();
  EXPECT_EQ(porPartes, deUnaVez);

  CuentaPinturas cuenta;
  w->installEventFilter(&cuenta);
  reloj.Sleep(1);
  for (int k = 0; k < 40; ++k) {
    f.pctGrafica.Line(1, k - 10, 101, k - 10, vbRed);
    corvane::DoEvents();
  }
  // One repaint (a few, were a slow build to let a second of real time pass meanwhile), not 40.
  EXPECT_GE(cuenta.pinturas, 1);
  EXPECT_LE(cuenta.pinturas, 3);
  EXPECT_TRUE(static_cast<PictureWidget*>(w)->Pending());
  const int antes = cuenta.pinturas;
  reloj.Sleep(PictureWidget::kRepaintSeconds);
  corvane::DoEvents();
  EXPECT_FALSE(static_cast<PictureWidget*>(w)->Pending());
  EXPECT_EQ(cuenta.pinturas, antes + 1) << "the repaint put off";
  w->removeEventFilter(&cuenta);
  corvane::UseClock(nullptr);
}

// A label whose caption the program changes a hundred times a second (an axis position while its
// drive moves) is repainted a few times a second, showing the latest caption each time; a
// caption given again as it stands repaints nothing. A test that reads the widget sees the model.
TEST_F(QtRenderer, ALabelChangedManyTimesASecondRepaintsAFewTimesASecond) {
  frmPrueba& f = ShowTest();
  auto* l = static_cast<QLabel*>(W(f.lblTitulo));
  CuentaPinturas cuenta;
  l->installEventFilter(&cuenta);
  QElapsedTimer reloj;
  reloj.start();
  int n = 0;
  while (reloj.elapsed() < 600) {
    f.lblTitulo.SetCaption(std::to_string(++n) + ".000");
    corvane::DoEvents();
    QTest::qWait(5);
  }
  EXPECT_GT(n, 30);
  // 600 ms: the first caption at once, then one every quarter of a second (a slow run may see one
  // more), not one a change.
  EXPECT_LE(cuenta.pinturas, 5) << n << " changes";
  EXPECT_GE(cuenta.pinturas, 2);
  QTest::qWait(300);  // past the quarter of a second
  EXPECT_EQ(l->text(), QString::fromStdString(std::to_string(n) + ".000")) << "the latest caption, once its time came";
  const int antes = cuenta.pinturas;
  f.lblTitulo.SetCaption(f.lblTitulo.Caption());
  f.lblTitulo.SetForeColor(f.lblTitulo.ForeColor());
  QTest::qWait(300);  // past the quarter of a second
  EXPECT_EQ(cuenta.pinturas, antes);
  f.lblTitulo.SetCaption("A");
  f.lblTitulo.SetCaption("B");
  host_->ProcessEvents();
  EXPECT_EQ(l->text(), QString("B"));
  l->removeEventFilter(&cuenta);
}

// A panel of shown values, as the main window's axis and configuration frames hold them: in a
// group box a label and a one-line box on its colour (an axis position, the busy indicator), and a
// label on the window itself. The focus waits on a button: no caret blinks.
class frmPanel : public Form {
 public:
  frmPanel() : Form("frmPanel", "Panel", {0, 0, 6000, 3000}) {
    SetBorderStyle(vbFixedSingle);
    lblEje.SetContainer(&fraEje);
    lblEje.SetAlignment(vbCenter);
    txtIndicador.SetContainer(&fraEje);
    txtIndicador.SetLocked(true);
    txtIndicador.SetBackColor(0);
    txtIndicador.SetForeColor(65280);
    cmdStop.SetTabIndex(0);
  }
  Frame fraEje{this, "fraEje", {120, 120, 3000, 1800}, "AXIS 1"};
  Label lblEje{this, "lblEje", {45, 400, 2800, 450}, "0.000"};
  TextBox txtIndicador{this, "txtIndicador", {300, 1100, 2000, 375}, "Indicador"};
  Label lblEstado{this, "lblEstado", {3300, 300, 2400, 255}, "Listo"};
  CommandButton cmdStop{this, "cmdStop", {3300, 1200, 1500, 400}, "STOP"};
};

// A shown value that changes (an axis position, the busy indicator's blink, a status label) is
// repainted alone: neither the frame it stands in nor the window around it paints again. Around
// its text the control shows what its frame draws there, as a see-through control would.
TEST_F(QtRenderer, AChangedValueRepaintsItsOwnControlAlone) {
  frmPanel& f = The<frmPanel>();
  f.Show();
  host_->ProcessEvents();
  QWidget* cliente = Window(*host_, f)->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(cliente, nullptr);
  const struct {
    const char* que;
    Control& control;
    std::function<void()> cambia;
  } casos[] = {
      {"axis position", f.lblEje, [&] { f.lblEje.SetCaption("352.619"); }},
      {"indicator blink", f.txtIndicador,
       [&] {
         f.txtIndicador.SetBackColor(65280);
         f.txtIndicador.SetForeColor(0);
       }},
      {"indicator text", f.txtIndicador, [&] { f.txtIndicador.SetText("ADQUISICION"); }},
      {"status label", f.lblEstado, [&] { f.lblEstado.SetCaption("Midiendo"); }},
  };
  for (const auto& caso : casos) {
    CuentaPinturas enControl, enMarco, enVentana;
    W(caso.control)->installEventFilter(&enControl);
    W(f.fraEje)->installEventFilter(&enMarco);
    cliente->installEventFilter(&enVentana);
    QTest::qWait(300);  // past a label's quarter of a second
    caso.cambia();
    host_->ProcessEvents();
    QApplication::processEvents();
    EXPECT_GE(enControl.pinturas, 1) << caso.que;
    EXPECT_EQ(enMarco.pinturas, 0) << caso.que << ": the frame painted again";
    EXPECT_EQ(enVentana.pinturas, 0) << caso.que << ": the window painted again";
    W(caso.control)->removeEventFilter(&enControl);
    W(f.fraEje)->removeEventFilter(&enMarco);
    cliente->removeEventFilter(&enVentana);
  }
  // Without its text the axis label shows exactly what its frame draws where it stands, also once
  // the frame has changed (a frame disabled greys its title; a longer title runs over the label).
  QWidget* marco = W(f.fraEje);
  QWidget* etiqueta = W(f.lblEje);
  f.lblEje.Move(f.lblEje.Left(), 0);
  f.lblEje.SetCaption("");
  const std::function<void()> marcos[] = {[] {}, [&] { f.fraEje.SetEnabled(false); },
                                          [&] { f.fraEje.SetCaption("AXIS 1 - ELEVATION"); }};
  for (const auto& cambia : marcos) {
    cambia();
    f.lblEje.SetVisible(true);
    const QImage conEtiqueta = marco->grab(etiqueta->geometry()).toImage();
    f.lblEje.SetVisible(false);
    const QImage soloMarco = marco->grab(etiqueta->geometry()).toImage();
    EXPECT_EQ(conEtiqueta, soloMarco) << f.fraEje.Caption() << (f.fraEje.Enabled() ? "" : ", disabled");
  }
}

// Counts the times the event loop is about to sleep: each is one wake of the program after it.
class CuentaSuenos : public QObject {
 public:
  CuentaSuenos() {
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] { ++suenos; });
  }
  int suenos = 0;
};

// A window that waits for the operator, on the real clock, sleeps until something is due: with no
// timer running nothing wakes it; a window timer wakes it at its ticks, not more often.
TEST_F(QtRenderer, NothingWakesAWaitingWindowButWhatIsDue) {
  frmPanel& f = The<frmPanel>();
  f.Show();
  host_->ProcessEvents();
  auto espera = [](int ms) {
    QEventLoop bucle;
    QTimer::singleShot(ms, &bucle, &QEventLoop::quit);
    bucle.exec();
  };
  espera(50);
  {
    CuentaSuenos cuenta;
    espera(600);
    // Its own end, and a stray event or two of the platform at most (a pump of 10 ms: 60).
    EXPECT_LE(cuenta.suenos, 4);
  }
  Timer tmrReloj{&f, "tmrReloj", 100, false};
  int ticks = 0;
  tmrReloj.OnTimer = [&] { ++ticks; };
  tmrReloj.SetEnabled(true);
  {
    CuentaSuenos cuenta;
    espera(650);
    EXPECT_GE(ticks, 5);
    EXPECT_LE(ticks, 7);
    EXPECT_LE(cuenta.suenos, 2 * ticks + 4) << ticks << " ticks";
  }
  tmrReloj.SetEnabled(false);
}

// A caption held back while a wait sleeps between two polls does not wake the sleep to show
// itself: it is shown as the sleep ends, the latest one.
TEST_F(QtRenderer, AHeldCaptionIsShownWhenTheWaitsSleepEndsNotInIt) {
  frmPrueba& f = ShowTest();
  auto* l = static_cast<QLabel*>(W(f.lblTitulo));
  f.lblTitulo.SetCaption("1.000");
  f.lblTitulo.SetCaption("2.000");
  ASSERT_EQ(l->text(), QString("1.000")) << "the second caption within a quarter of a second is held";
  // What the label shows 0.35 s into a 0.5 s sleep, well past the quarter of a second.
  QString enElSueno;
  QTimer::singleShot(350, [&] { enElSueno = l->text(); });
  host_->SleepUntilEvent(corvane::TheClock().Now() + 0.5);
  EXPECT_EQ(enElSueno, QString("1.000"));
  EXPECT_EQ(l->text(), QString("2.000"));
}

TEST_F(QtRenderer, CloseBoxUnloadsAndTheLastWindowEndsTheLoop) {
  frmPrueba& f = ShowTest();
  bool unloaded = false;
  test::Later([&] { Window(*host_, f)->close(); }, 20);
  test::Later([&] {  // a loop that did not end would be stopped here
    if (IsLoaded<frmPrueba>()) host_->Quit(7);
  }, 2000);
  struct Watch : Observer {
    bool* flag;
    void FormUnloaded(Form&) override { *flag = true; }
  } watch;
  watch.flag = &unloaded;
  // The form is gone once the loop ends: what it logs is kept outside it.
  bool cancelled = false;
  f.cmdCancelar.OnClick = [&cancelled] { cancelled = true; };
  AddObserver(&watch);
  int code = host_->Run();
  RemoveObserver(&watch);
  EXPECT_TRUE(unloaded);
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(IsLoaded<frmPrueba>());
  EXPECT_FALSE(cancelled) << "the close box runs no Cancel button";
}

// End stops the program at once: no unload handling of any window runs.
class frmFinal : public Form {
 public:
  frmFinal() : Form("frmFinal", "Final", {0, 0, 3000, 2000}) {}
  void Form_Unload(int&) override { std::fputs("UNLOAD RAN\n", stderr); }
};

void ShowAndEnd() {
  test::QtApp();
  int argc = 1;
  char name[] = "corvane";
  char* argv[] = {name, nullptr};
  QtHost host(argc, argv);
  The<frmFinal>().Show();
  host.ProcessEvents();
  EndProgram();
}

TEST(QtRendererDeath, EndProgramEndsAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(ShowAndEnd(), ::testing::ExitedWithCode(0), ::testing::Not(::testing::HasSubstr("UNLOAD RAN")));
}

// What the box that `opens` shows says; the operator answers it with Enter.
QString BoxSaid(const std::function<void()>& opens) {
  QString said;
  test::Later([&] {
    if (QMessageBox* box = test::OpenBox()) {
      said = box->text();
      QTest::keyClick(box, Qt::Key_Return);
    }
  }, 20);
  opens();
  return said;
}

// The dialog on the screen, or nullptr.
FileDialogWindow* OpenFileDialog() { return dynamic_cast<FileDialogWindow*>(QApplication::activeModalWidget()); }

std::vector<QString> Entries(const QComboBox* combo, int role = Qt::DisplayRole) {
  std::vector<QString> entries;
  for (int i = 0; i < combo->count(); ++i) entries.push_back(combo->itemData(i, role).toString());
  return entries;
}
std::vector<QString> Entries(const QListWidget* list) {
  std::vector<QString> entries;
  for (int i = 0; i < list->count(); ++i) entries.push_back(list->item(i)->text());
  return entries;
}

// The operator sees the program's drives and Windows paths, never the host's folders, and what
// the dialog answers is a Windows path on a mapped drive.
TEST_F(QtRenderer, CommonDialogShowsTheProgramsDrivesAndAnswersWindowsPaths) {
  using test::Later;
  test::TempRange range;
  std::filesystem::create_directories(range.Host("DATOS/SUB"));
  std::filesystem::create_directories(range.Host("disco-d"));
  std::ofstream(range.Host("DATOS/ab_10000.med")) << "x";
  std::ofstream(range.Host("DATOS/notas.txt")) << "x";
  std::ofstream(range.Host("DATOS/.oculto.MED")) << "x";
  paths::DriveMap map = paths::Drives();
  map.Set('D', range.Host("disco-d"));
  map.Set('Q', range.Host("no-esta"));  // mapped, but nothing there
  paths::SetDriveMap(map);
  frmPrueba& f = ShowTest();
  CommonDialog dlg{&f, "dlgPrueba"};
  dlg.DialogTitle = "Load calibration file";
  dlg.Filter = "Fichero de CALIBRACIÓN (*.MED)|*.MED|Todos los Archivos (*.*)|*.*";
  dlg.InitDir = "C:\\DATOS";
  dlg.Flags = cdlOFNFileMustExist | cdlOFNHideReadOnly;
  dlg.CancelError = true;
  bool seen = false;
  QString refused;
  bool stayed = false;
  Later([&] {
    FileDialogWindow* dialog = OpenFileDialog();
    ASSERT_NE(dialog, nullptr);
    seen = true;
    EXPECT_EQ(dialog->windowTitle(), QString("Load calibration file"));
    auto* lookIn = dialog->findChild<QComboBox*>("lookIn");
    auto* files = dialog->findChild<QListWidget*>("files");
    auto* type = dialog->findChild<QComboBox*>("fileType");
    auto* name = dialog->findChild<QLineEdit*>("fileName");
    ASSERT_TRUE(lookIn && files && type && name);
    // The drives that are there, the folder chain down to the starting folder, in Windows terms.
    EXPECT_EQ(Entries(lookIn, Qt::UserRole), (std::vector<QString>{"C:\\", "C:\\DATOS", "D:\\"}));
    EXPECT_EQ(lookIn->currentData().toString(), QString("C:\\DATOS"));
    // The filter shows the program's own text; the pattern ignores case; folders come first.
    EXPECT_EQ(Entries(type), (std::vector<QString>{test::U8(u8"Fichero de CALIBRACIÓN (*.MED)"), "Todos los Archivos (*.*)"}));
    EXPECT_EQ(Entries(files), (std::vector<QString>{"SUB", "ab_10000.med"}));
    EXPECT_TRUE(dialog->grab().save(QString(CORVANE_BUILD_DIR) + "/qt-file-dialog.png"));
    // A file outside every mapped drive cannot be chosen: a host path is refused with a box.
    name->setText("/etc/hostname");
    refused = BoxSaid([&] { QTest::keyClick(name, Qt::Key_Return); });
    stayed = dialog->isVisible();
    // A folder opens on a double click; ".." goes back up; then the operator types the name.
    files->setCurrentRow(0);
    emit files->itemActivated(files->item(0));
    EXPECT_EQ(dialog->Folder(), "C:\\DATOS\\SUB");
    name->setText("..");
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(dialog->Folder(), "C:\\DATOS");
    name->setText("ab_10000.MED");
    QTest::keyClick(name, Qt::Key_Return);
  }, 50);
  dlg.ShowOpen();
  EXPECT_TRUE(seen);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(refused, QString("/etc/hostname\nThis is not on any of the program's drives (C:, D:).\n"
                             "Check the path and try again."));
  EXPECT_EQ(dlg.FileName, "C:\\DATOS\\ab_10000.MED");
  EXPECT_EQ(dlg.FilterIndex, 1);

  // Save: the default extension is added, an existing file is replaced only when the operator says so.
  paths::WriteAll("C:\\DATOS\\VIEJO.LIM", "x");
  dlg.DefaultExt = "LIM";
  dlg.Flags = cdlOFNOverwritePrompt;
  dlg.FileName = "";
  QString asked;
  Later([&] {
    FileDialogWindow* dialog = OpenFileDialog();
    ASSERT_NE(dialog, nullptr);
    auto* name = dialog->findChild<QLineEdit*>("fileName");
    Later([&] {
      if (QMessageBox* box = test::OpenBox()) {
        asked = box->text();
        box->button(QMessageBox::Yes)->click();
      }
    }, 20);
    name->setText("viejo");
    QTest::keyClick(name, Qt::Key_Return);
  }, 50);
  dlg.ShowSave();
  EXPECT_EQ(asked, QString("C:\\DATOS\\viejo.LIM already exists.\nDo you want to replace it?"));
  EXPECT_EQ(dlg.FileName, "C:\\DATOS\\viejo.LIM");

  Later([] {
    if (FileDialogWindow* dialog = OpenFileDialog()) dialog->reject();
  }, 50);
  try {
    dlg.ShowOpen();
    ADD_FAILURE() << "a cancel with CancelError set raises";
  } catch (const VbError& e) {
    EXPECT_EQ(e.Number(), kErrCancel);
  }
  EXPECT_EQ(dlg.FileName, "C:\\DATOS\\viejo.LIM");
}

// A box is at least as wide as its title.
TEST_F(QtRenderer, MessageBoxIsAsWideAsItsTitle) {
  ShowTest();
  int width = 0;
  QString title;
  test::Later([&] {
    QMessageBox* box = test::OpenBox();
    ASSERT_NE(box, nullptr);
    width = box->width();
    title = box->windowTitle();
    EXPECT_TRUE(box->grab().save(QString(CORVANE_BUILD_DIR) + "/qt-message-box.png"));
    QTest::keyClick(box, Qt::Key_Return);
  }, 50);
  MsgBox("Sin respuesta.", vbCritical, "ERROR DE COMUNICACIÓN CON EL POSICIONADOR");
  ASSERT_EQ(title, test::U8(u8"ERROR DE COMUNICACIÓN CON EL POSICIONADOR"));
  QFont caption = QApplication::font();
  caption.setBold(true);
  EXPECT_GE(width, QFontMetrics(caption).horizontalAdvance(title) + 48);
}

// Every box shows its title whole in a desktop's title bar and each line of its text on one line
// (a path broken after "C:" reads as two names), up to the widest box Qt shows; a line longer
// than that breaks, and the box stays on the screen.
TEST_F(QtRenderer, MessageBoxesShowTitleAndLinesWhole) {
  ShowTest();
  const std::string ruta = "C:\\CLIENTES\\ACME\\CAMBIO\\CASO1\\AB_09500.RNF";
  const std::string largo(400, 'x');
  const struct {
    std::string titulo, texto;
    std::vector<std::string> cortados;
  } casos[] = {
      {"FUERA DE RANGO FACTOR de EXPANSIÓN en -- THETA : (SIN DECIMALES)",
       "El rango válido de FACTOR de EXPANSIÓN en -- THETA : es:\r\n1 <= Fe <= 720000", {}},
      {"ERROR CHANGE ACQUISITION SYSTEM",
       "The change of acquisition system failed for:\r\n" + ruta + "\r\n    The measurement file is not there: " + ruta +
           "\r\nNo file of these was changed.",
       {}},
      {"RESET", "RESET", {}},
      {"AVISO", "Una línea " + largo, {"line: Una l\xC3\xADnea " + largo}},
  };
  for (const auto& caso : casos) {
    std::vector<std::string> cortados{"no box"};
    int ancho = 0;
    test::Later([&] {
      QMessageBox* box = test::OpenBox();
      ASSERT_NE(box, nullptr);
      cortados = test::ClippedBoxTexts(box);
      ancho = box->frameGeometry().width();
      QTest::keyClick(box, Qt::Key_Return);
    }, 50);
    MsgBox(caso.texto, vbExclamation, caso.titulo);
    EXPECT_EQ(cortados, caso.cortados) << caso.titulo;
    EXPECT_LE(ancho, 1000) << caso.titulo;
  }
}

// A window that opens a box, the file dialog or its pop-up menu from its handlers.
class frmDueno : public Form {
 public:
  frmDueno() : Form("frmDueno", "Dueño", {0, 0, 5000, 3000}) {
    mnuEmergente.SetVisible(false);
    mnuEmergenteUno.OnClick = [this] { log.push_back("mnuEmergenteUno"); };
  }
  CommonDialog dlgAbrir{this, "dlgAbrir"};
  Menu mnuEmergente{this, "mnuEmergente", "Emergente"};
  Menu mnuEmergenteUno{this, "mnuEmergenteUno", "Uno", &mnuEmergente};
  static inline std::vector<std::string> log;
};

// A box, the file dialog or a pop-up menu opens over the window of the form whose handler shows
// it, but does not go with that window: the form may be unloaded while it is open (a timer's
// handler does it), or just before it opens while Qt still takes the gone window for the active
// one (the window system reports the change later). It stays up until the operator answers, and
// the answer arrives; an item picked from the menu of a form that is gone runs nothing.
TEST_F(QtRenderer, WhatOpensOverAWindowOutlivesTheWindow) {
  test::TempRange range;
  paths::WriteAll("C:\\a.txt", "x");
  enum class Unloaded { Meanwhile, JustBefore };
  struct Case {
    const char* what;
    std::vector<Unloaded> when;
    std::function<std::string(frmDueno&)> open;
    std::function<void()> answer;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"box", {Unloaded::Meanwhile, Unloaded::JustBefore},
       [](frmDueno&) { return std::to_string(MsgBox("¿Seguro?", vbYesNo + vbQuestion, "CONFIRMAR")); },
       [] {
         if (QMessageBox* box = test::OpenBox()) box->button(QMessageBox::Yes)->click();
       },
       std::to_string(vbYes)},
      {"file dialog", {Unloaded::Meanwhile, Unloaded::JustBefore},
       [](frmDueno& d) {
         d.dlgAbrir.InitDir = "C:\\";
         d.dlgAbrir.ShowOpen();
         return d.dlgAbrir.FileName;
       },
       [] {
         if (auto* dialog = dynamic_cast<FileDialogWindow*>(QApplication::activeModalWidget())) {
           auto* name = dialog->findChild<QLineEdit*>("fileName");
           name->setText("a.txt");
           QTest::keyClick(name, Qt::Key_Return);
         }
       },
       "C:\\a.txt"},
      {"pop-up menu", {Unloaded::Meanwhile},
       [](frmDueno& d) {
         d.PopupMenu(d.mnuEmergente);
         return frmDueno::log.empty() ? std::string("nothing ran") : frmDueno::log.back();
       },
       [] {
         if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()); menu != nullptr && !menu->actions().empty())
           QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[0]).center());
       },
       "nothing ran"},
  };
  // Whatever is left open after 3 s is closed, so that a failure cannot hang the test.
  QObject watchdog;
  QTimer::singleShot(3000, &watchdog, [] {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  for (const Case& c : cases) {
    for (Unloaded when : c.when) {
      SCOPED_TRACE(std::string(c.what) + (when == Unloaded::Meanwhile ? ", form unloaded meanwhile" : ", form unloaded just before"));
      frmDueno::log.clear();
      frmDueno& d = The<frmDueno>();
      d.Show();
      host_->ProcessEvents();
      QWidget* window = Window(*host_, d);
      ASSERT_EQ(QApplication::activeWindow(), window);
      bool answered = false;
      test::Later([&] {
        answered = true;
        c.answer();
      }, 60);
      std::string got;
      {
        EventScope handler;  // the form's handler shows it
        if (when == Unloaded::JustBefore) {
          Unload(d);
          QApplication::setActiveWindow(window);
        } else {
          test::Later([] { UnloadForm<frmDueno>(); }, 20);
        }
        got = c.open(d);
      }
      EXPECT_TRUE(answered);
      EXPECT_EQ(got, c.want);
      EXPECT_FALSE(IsLoaded<frmDueno>());
      host_->ProcessEvents();
    }
  }
}

// The desktop's opener in the range's bin folder: a shell script of `body`.
void Opener(const test::TempRange& range, const std::string& body) {
  std::filesystem::create_directories(range.Host("bin"));
  std::ofstream(range.Host("bin/xdg-open")) << "#!/bin/sh\n" << body << "\n";
  std::filesystem::permissions(range.Host("bin/xdg-open"), std::filesystem::perms::owner_all);
}

QPlainTextEdit* TextViewer() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* v = qobject_cast<QPlainTextEdit*>(w); v != nullptr && v->objectName() == "corvaneTextViewer" && v->isVisible())
      return v;
  return nullptr;
}

// Where the desktop has no opener, or its opener cannot show the file, a listed file shows in a
// read-only window of our own, and help says plainly that there is no help viewer.
TEST_F(QtRenderer, ViewerWindowOfOurOwnWhereTheDesktopHasNoOpener) {
  test::TempRange range;
  paths::MkDir("C:\\DATOS");
  paths::WriteAll("C:\\DATOS\\lista.txt", "LINEA 1\r\nLÍNEA 2\r\n");
  paths::WriteAll("C:\\DATOS\\ayuda.hlp", "x");
  ShowTest();
  {
    test::ScopedEnv path("PATH", range.Host("sin-programas").string());
    StartViewer("notepad.exe C:\\DATOS\\lista.txt");
    QPlainTextEdit* viewer = TextViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isReadOnly());
    EXPECT_EQ(viewer->toPlainText(), test::U8(u8"LINEA 1\nLÍNEA 2\n"));
    EXPECT_TRUE(viewer->windowTitle().startsWith("C:\\DATOS\\lista.txt"));
    EXPECT_TRUE(viewer->grab().save(QString(CORVANE_BUILD_DIR) + "/qt-text-viewer.png"));
    EscCloses(viewer, TextViewer);

    CommonDialog dlg{&The<frmPrueba>(), "dlgAyuda"};
    dlg.HelpFile = "C:\\DATOS\\ayuda.hlp";
    EXPECT_EQ(BoxSaid([&] { dlg.ShowHelp(); }),
              QString("No help viewer is present on this computer: the help file C:\\DATOS\\ayuda.hlp cannot be shown."));
  }
  // An opener that finds no application for the file ends with an error: our window instead.
  Opener(range, "exit 3");
  test::ScopedEnv path("PATH", range.Host("bin").string());
  StartViewer("notepad.exe C:\\DATOS\\lista.txt");
  QElapsedTimer clock;
  clock.start();
  while (TextViewer() == nullptr && clock.elapsed() < 3000) host_->ProcessEvents();
  ASSERT_NE(TextViewer(), nullptr);
  TextViewer()->close();
}

QWidget* PictureViewer() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "corvanePictureViewer" && w->isVisible()) return w;
  return nullptr;
}

// A plot opens for the operator only where there is a screen: off screen neither the desktop's
// opener starts nor a window opens. Where the desktop has no opener, or one that cannot show the
// plot, it shows in a window of our own, drawn by Qt's SVG renderer; a file that is no picture gets
// a box instead.
TEST_F(QtRenderer, PlotsOpenOnlyOnAScreenAndInAWindowOfOurOwnWithoutAnOpener) {
  test::TempRange range;
  paths::MkDir("C:\\DATOS");
  paths::WriteAll("C:\\DATOS\\corte.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"200\" viewBox=\"0 0 400 200\">"
                  "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>"
                  "<polyline points=\"20,100 380,100\" fill=\"none\" stroke=\"#1f4e9c\" stroke-width=\"6\"/></svg>");
  paths::WriteAll("C:\\DATOS\\roto.svg", "<svg");
  ShowTest();
  const std::filesystem::path marca = range.Host("abierto");
  Opener(range, "touch '" + marca.string() + "'");
  {
    test::ScopedEnv path("PATH", range.Host("bin").string());
    ShowPicture("C:\\DATOS\\corte.svg");
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 500) host_->ProcessEvents();
    EXPECT_FALSE(std::filesystem::exists(marca));
    EXPECT_EQ(PictureViewer(), nullptr);
  }

  QWidget* window = ShowPictureWindow("C:\\DATOS\\corte.svg");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(PictureViewer(), window);
  EXPECT_EQ(window->windowTitle(), QString("C:\\DATOS\\corte.svg"));
  window->resize(400, 200);
  host_->ProcessEvents();
  const QImage picture = window->grab().toImage();
  EXPECT_TRUE(picture.save(QString(CORVANE_BUILD_DIR) + "/qt-picture-viewer.png"));
  EXPECT_EQ(picture.pixelColor(200, 100), QColor("#1f4e9c"));
  EXPECT_EQ(picture.pixelColor(200, 40), QColor(Qt::white));
  EscCloses(window, PictureViewer);

  EXPECT_EQ(BoxSaid([] { EXPECT_EQ(ShowPictureWindow("C:\\DATOS\\roto.svg"), nullptr); }),
            QString("The picture C:\\DATOS\\roto.svg cannot be shown: it is not a picture Qt reads."));
}


// A run as the main window makes one: RUN disables itself and the buttons that may not be used
// meanwhile (the one after it included) and lets events through until STOP; STOP is disabled
// until the run enables it; EXIT ends the program. A number box selects its whole text when it
// takes the focus; a name box selects nothing.
class frmCorrida : public Form {
 public:
  TextBox txtNumero{this, "txtNumero", {120, 120, 1500, 315}, "-10.00"};
  TextBox txtNombre{this, "txtNombre", {1800, 120, 1500, 315}, "-10.00"};
  CommandButton cmdRun{this, "cmdRun", {120, 600, 1500, 400}, "RUN"};
  CommandButton cmdOtra{this, "cmdOtra", {1800, 600, 1500, 400}, "RUN 2"};
  CommandButton cmdStop{this, "cmdStop", {120, 1100, 1500, 400}, "STOP"};
  CommandButton cmdExit{this, "cmdExit", {1800, 1100, 1500, 400}, "EXIT"};
  std::vector<std::string> log;
  std::function<void()> enMarcha;  // what the test does once the run is going
  frmCorrida() : Form("frmCorrida", "Corrida", {0, 0, 4000, 2400}) {
    cmdStop.SetEnabled(false);
    txtNumero.OnGotFocus = [this] {
      txtNumero.SetSelStart(0);
      txtNumero.SetSelLength(static_cast<int>(txtNumero.Text().size()));
    };
    txtNumero.OnKeyPress = [](int& key) {
      if (key != vbKeyBack && key != '-' && key != '.' && (key < '0' || key > '9')) key = 0;
    };
    cmdRun.OnClick = [this] {
      log.push_back("RUN");
      parar_ = false;
      cmdRun.SetEnabled(false);
      cmdOtra.SetEnabled(false);
      if (enMarcha) test::Later(enMarcha, 20);
      QElapsedTimer reloj;
      reloj.start();
      while (!parar_ && reloj.elapsed() < 5000) corvane::DoEvents();
      cmdRun.SetEnabled(true);
      cmdOtra.SetEnabled(true);
    };
    cmdStop.OnClick = [this] {
      log.push_back("STOP");
      parar_ = true;
    };
    cmdExit.OnClick = [this] {
      log.push_back("EXIT");
      parar_ = true;
    };
  }

 private:
  bool parar_ = false;
};

frmCorrida& QtRenderer::ShowCorrida() {
  frmCorrida& f = The<frmCorrida>();
  f.Show();
  host_->ProcessEvents();
  QApplication::setActiveWindow(Window(*host_, f));
  return f;
}

// The focus is the model's. When the control that has it is disabled, Qt would hand it to the
// next control that takes it (here EXIT, with its focus frame, where an Enter ends the program):
// it waits on the window instead, where Enter reaches no control, until the model moves it (the
// run gives it to STOP once STOP is enabled, and STOP shows it) or the control is enabled again.
TEST_F(QtRenderer, TheFocusStaysWithTheModelWhenItsControlIsDisabled) {
  frmCorrida& f = ShowCorrida();
  QWidget* window = Window(*host_, f);
  const QImage exitSinFoco = W(f.cmdExit)->grab().toImage();
  const QImage stopSinFoco = W(f.cmdStop)->grab().toImage();
  bool visto = false;
  f.enMarcha = [&] {
    visto = true;
    EXPECT_EQ(f.ActiveControl(), &f.cmdRun);
    EXPECT_FALSE(W(f.cmdExit)->hasFocus());
    EXPECT_FALSE(W(f.cmdStop)->hasFocus());
    EXPECT_EQ(W(f.cmdExit)->grab().toImage(), exitSinFoco) << "EXIT shows no focus frame";
    ASSERT_TRUE(host_->SaveImage(f, std::string(CORVANE_BUILD_DIR) + "/qt-run-before-stop.png"));
    QWidget* foco = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window;
    QTest::keyClick(foco, Qt::Key_Return);
    QTest::keyClick(foco, Qt::Key_Space);
    EXPECT_EQ(f.log, (std::vector<std::string>{"RUN"})) << "Enter and Space during the run click nothing";
    // The run enables STOP and gives it the keys.
    f.cmdStop.SetEnabled(true);
    f.cmdStop.SetFocus();
    host_->ProcessEvents();
    EXPECT_TRUE(W(f.cmdStop)->hasFocus());
    EXPECT_NE(W(f.cmdStop)->grab().toImage(), stopSinFoco) << "STOP shows the focus";
    EXPECT_EQ(W(f.cmdExit)->grab().toImage(), exitSinFoco);
    ASSERT_TRUE(host_->SaveImage(f, std::string(CORVANE_BUILD_DIR) + "/qt-run-stop-focused.png"));
    QTest::keyClick(W(f.cmdStop), Qt::Key_Return);
  };
  QTest::mouseClick(W(f.cmdRun), Qt::LeftButton);
  EXPECT_TRUE(visto);
  EXPECT_EQ(f.log, (std::vector<std::string>{"RUN", "STOP"}));
  // A control disabled under the focus and enabled again takes it back.
  f.enMarcha = [&] {
    f.log.push_back(W(f.cmdStop)->hasFocus() || W(f.cmdExit)->hasFocus() ? "focus moved" : "focus waits");
    f.cmdRun.SetEnabled(true);
    host_->ProcessEvents();
    f.log.push_back(W(f.cmdRun)->hasFocus() ? "focus back" : "focus lost");
    QTest::mouseClick(W(f.cmdStop), Qt::LeftButton);
  };
  f.cmdRun.SetFocus();
  f.log.clear();
  QTest::keyClick(W(f.cmdRun), Qt::Key_Space);
  EXPECT_EQ(f.log, (std::vector<std::string>{"RUN", "focus waits", "focus back", "STOP"}));
}

// A click into a number box selects its whole text, as entry by Tab does, so that "40" typed
// over "-10.00" gives 40, not -10.0040; a click into the box that has the focus, or into a box
// that selects nothing, puts the caret where it falls, and so does a drag after the entry click.
TEST_F(QtRenderer, AClickIntoANumberBoxSelectsItsWholeText) {
  frmCorrida& f = ShowCorrida();
  f.cmdExit.SetFocus();
  auto* numero = static_cast<QLineEdit*>(W(f.txtNumero));
  auto* nombre = static_cast<QLineEdit*>(W(f.txtNombre));
  const QPoint cerca(2, numero->height() / 2);  // before the first character
  QTest::mouseClick(numero, Qt::LeftButton, {}, cerca);
  EXPECT_EQ(f.ActiveControl(), &f.txtNumero);
  EXPECT_EQ(f.txtNumero.SelStart(), 0);
  EXPECT_EQ(f.txtNumero.SelLength(), 6);
  EXPECT_EQ(numero->selectedText(), QString("-10.00"));
  ASSERT_TRUE(host_->SaveImage(f, std::string(CORVANE_BUILD_DIR) + "/qt-number-box-clicked.png"));
  QTest::keyClicks(numero, "40");
  EXPECT_EQ(f.txtNumero.Text(), "40");
  EXPECT_EQ(numero->text(), QString("40"));
  // The box has the focus now: the next click puts the caret at its start, where it fell.
  QTest::mouseClick(numero, Qt::LeftButton, {}, cerca);
  EXPECT_EQ(f.txtNumero.SelLength(), 0);
  EXPECT_EQ(f.txtNumero.SelStart(), 0);
  EXPECT_FALSE(numero->hasSelectedText());
  // A box that selects nothing takes the caret where the click fell.
  QTest::mouseClick(nombre, Qt::LeftButton, {}, cerca);
  EXPECT_EQ(f.ActiveControl(), &f.txtNombre);
  EXPECT_EQ(f.txtNombre.SelLength(), 0);
  EXPECT_EQ(f.txtNombre.SelStart(), 0);
  QTest::keyClicks(nombre, "4");
  EXPECT_EQ(f.txtNombre.Text(), "4-10.00");
  // Entered again by a press that drags: the whole text stays selected.
  f.txtNumero.SetText("-10.00");
  QTest::mousePress(numero, Qt::LeftButton, {}, cerca);
  const QPointF medio(numero->width() / 2, numero->height() / 2);
  QMouseEvent arrastre(QEvent::MouseMove, medio, numero->mapToGlobal(medio), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(numero, &arrastre);
  QTest::mouseRelease(numero, Qt::LeftButton, {}, medio.toPoint());
  EXPECT_EQ(f.txtNumero.SelStart(), 0);
  EXPECT_EQ(f.txtNumero.SelLength(), 6);
  EXPECT_EQ(numero->selectedText(), QString("-10.00"));
}

// A window that opens with the focus in a number box has its value selected; the first click into
// that box keeps the selection, as a click from outside does, so that "40" typed replaces it. A
// second click puts the caret where it falls.
TEST_F(QtRenderer, TheFirstClickIntoTheNumberBoxAWindowOpensOnSelectsItsText) {
  frmCorrida& f = ShowCorrida();
  host_->ProcessEvents();
  auto* numero = static_cast<QLineEdit*>(W(f.txtNumero));
  ASSERT_EQ(f.ActiveControl(), &f.txtNumero);
  ASSERT_TRUE(numero->hasFocus());
  const QPoint cerca(2, numero->height() / 2);
  QTest::mouseClick(numero, Qt::LeftButton, {}, cerca);
  EXPECT_EQ(f.txtNumero.SelStart(), 0);
  EXPECT_EQ(f.txtNumero.SelLength(), 6);
  EXPECT_EQ(numero->selectedText(), QString("-10.00"));
  QTest::keyClicks(numero, "40");
  EXPECT_EQ(f.txtNumero.Text(), "40");
  QTest::mouseClick(numero, Qt::LeftButton, {}, cerca);
  EXPECT_EQ(f.txtNumero.SelLength(), 0);
  EXPECT_FALSE(numero->hasSelectedText());
  QTest::keyClicks(numero, "1");
  EXPECT_EQ(f.txtNumero.Text(), "140");
}

}  // namespace
}  // namespace corvane::forms::qt

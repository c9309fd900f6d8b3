// The main window drawn by the Qt renderer off screen, on a range folder laid out from the
// repository's range template: a picture of it, and the operator's clicks reaching its handlers.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <stdexcept>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "acqdef/ProcVesk.h"
#include "acquisition/frmGraficosResultados.h"
#include "config/Configuracion.h"
#include "platform/clock/clock.h"
#include "platform/forms/forms.h"
#include "platform/forms/qt/qt_testing.h"
#include "positioner/VeskCanBus.h"
#include "sim/range.h"
#include "base/Globales.h"
#include "shell/frmCargarConfig.h"
#include "shell/principal.h"
#include "tests/app/principal_qt.h"
#include "tests/platform/forms/qt/qt_support.h"
#include "tests/support/campo_numero.h"
#include "tests/support/dibujo_qt.h"
#include "tests/support/temp_range.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

class PrincipalQt : public test::PrincipalQt {};

TEST_F(PrincipalQt, RendersTheMainWindow) {
  using forms::qt::Widget;
  corvane::shell::frmPrincipal& p = Show();
  QWidget* window = forms::qt::Window(*host_, p);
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
  // Every menu item as the model has it: caption and shortcut, greyed where disabled (the items
  // whose windows are not part of the program yet), the pop-up menu out of the bar.
  int items = 0;
  for (forms::Control* c : p.Controls()) {
    if (c->kind() != forms::Kind::Menu) continue;
    auto* m = static_cast<forms::Menu*>(c);
    QAction* a = forms::qt::Action(*host_, *m);
    bool popup = m->ParentMenu() == nullptr ? !m->Visible() : m->ParentMenu()->Name() == "mnuPopUp";
    if (popup) {
      EXPECT_EQ(a, nullptr) << m->Name();
      continue;
    }
    ASSERT_NE(a, nullptr) << m->Name();
    ++items;
    EXPECT_EQ(a->isEnabled(), m->Enabled()) << m->Name();
    if (m->IsSeparator()) {
      EXPECT_TRUE(a->isSeparator()) << m->Name();
    } else {
      QString want = QString::fromStdString(m->Caption()) +
                     (m->Shortcut().empty() ? QString() : "\t" + QString::fromStdString(m->Shortcut()));
      EXPECT_EQ(a->text(), want) << m->Name();
    }
  }
  EXPECT_GT(items, 40);
  EXPECT_EQ(Text(p.lblEquip[1]), QString("EQUIPOS.EQU"));
  EXPECT_EQ(Text(p.lblContr[1]), QString("CONTROLADORES.CNT"));
  EXPECT_EQ(Text(p.txtDirTrabajo), QString("C:\\CLIENTES"));
  // Controls in frames sit relative to their frame, as the designs give them.
  QWidget* axis = Widget(*host_, p.lblEje[2]);
  ASSERT_NE(axis, nullptr);
  EXPECT_EQ(axis->parentWidget(), Widget(*host_, p.fraEje[2]));
  EXPECT_EQ(axis->mapTo(Widget(*host_, p.fraPosicion), QPoint(0, 0)),
            QPoint((p.fraEje[2].Left() + p.lblEje[2].Left()) / 15, (p.fraEje[2].Top() + p.lblEje[2].Top()) / 15));
  // Every text shows whole.
  EXPECT_EQ(test::ClippedTexts(forms::qt::Window(*host_, p)), std::vector<std::string>{});
  std::string png = std::string(CORVANE_BUILD_DIR) + "/frmPrincipal.png";
  ASSERT_TRUE(host_->SaveImage(p, png));
  EXPECT_GT(fs::file_size(png), 10000u);
}

TEST_F(PrincipalQt, MenuItemAndButtonReachTheirHandlers) {
  using forms::qt::Widget;
  corvane::shell::frmPrincipal& p = Show();
  // STOP through Qt: its handler empties the status boxes and raises the stop flag.
  p.txtConect.SetText("conectado");
  ParadaSolicitada = false;
  QTest::mouseClick(Widget(*host_, p.cmdStop), Qt::LeftButton);
  EXPECT_EQ(Text(p.txtVesk), QString("PROCESO CANCELADO"));
  EXPECT_EQ(Text(p.txtConect), QString());
  EXPECT_TRUE(ParadaSolicitada);

  // Help > About... opens the about box modally; the operator closes it with its button.
  bool aboutShown = false;
  test::Later([&] {
    corvane::shell::frmacerca* about = forms::Existing<corvane::shell::frmacerca>();
    ASSERT_NE(about, nullptr);
    QWidget* w = forms::qt::Window(*host_, *about);
    aboutShown = w != nullptr && w->isVisible() && w->isModal();
    QTest::mouseClick(Widget(*host_, about->cmdAceptar), Qt::LeftButton);
  }, 20);
  QAction* item = forms::qt::Action(*host_, p.mnuAyudaAcercaDe);
  ASSERT_NE(item, nullptr);
  item->trigger();
  EXPECT_TRUE(aboutShown);
  EXPECT_FALSE(forms::IsLoaded<corvane::shell::frmacerca>());

  // RESET asks with its box; OK through Qt lets the start-up run again.
  p.lblTMedida[1].SetCaption("CLB");
  test::Later([] {
    QMessageBox* box = test::OpenBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QString("RESET"));
    box->button(QMessageBox::Ok)->click();
  }, 20);
  QTest::mouseClick(Widget(*host_, p.cmdReset), Qt::LeftButton);
  host_->ProcessEvents();  // a label changed twice within a quarter of a second shows the second then
  EXPECT_EQ(Text(p.lblTMedida[1]), QString());
}

TEST_F(PrincipalQt, FolderListAndRightClickMenuThroughQt) {
  fs::create_directories(range_.Host("CLIENTES/ACME"));
  for (const char* file : {"AB_10000.CAB", "AB_10000.BIN", "NOTAS.ASC"})
    std::ofstream(range_.Host(std::string("CLIENTES/ACME/") + file)) << "x";
  corvane::shell::frmPrincipal& p = Show();

  // A double click on a folder of the folder list opens it; the box and the lists follow.
  auto* folders = static_cast<QListWidget*>(forms::qt::Widget(*host_, p.dirTrabajo));
  QList<QListWidgetItem*> acme = folders->findItems("ACME", Qt::MatchEndsWith);
  ASSERT_EQ(acme.size(), 1);
  QPoint at = folders->visualItemRect(acme[0]).center();
  QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(folders->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(p.dirTrabajo.Path(), "C:\\CLIENTES\\ACME");
  EXPECT_EQ(Text(p.txtDirTrabajo), QString("C:\\CLIENTES\\ACME"));
  auto* data = static_cast<QListWidget*>(forms::qt::Widget(*host_, p.filDatos));
  ASSERT_EQ(data->count(), 2);  // the header and the listing; the binary twin is not listed

  // A right click on the header: the pop-up menu of the data list, then Delete and Yes.
  QStringList shown;
  bool loadEnabled = true;
  test::Later([&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* remove = nullptr;
    for (QAction* a : menu->actions()) {
      if (!a->isVisible()) continue;
      shown << (a->isSeparator() ? QString("-") : a->text());
      if (a->text() == "Load") loadEnabled = a->isEnabled();
      if (a->text() == "Delete") remove = a;
    }
    test::Later([] {
      QMessageBox* box = test::OpenBox();
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->text(), QString("Are you sure that you want to delete this file?"));
      box->button(QMessageBox::Yes)->click();
    }, 20);
    ASSERT_NE(remove, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(remove).center());
  }, 50);
  QListWidgetItem* header = data->findItems("AB_10000.CAB", Qt::MatchExactly).value(0);
  ASSERT_NE(header, nullptr);
  QTest::mouseClick(data->viewport(), Qt::LeftButton, {}, data->visualItemRect(header).center());
  QTest::mouseClick(data->viewport(), Qt::RightButton, {}, data->visualItemRect(header).center());
  QElapsedTimer wait;
  wait.start();
  while (fs::exists(range_.Host("CLIENTES/ACME/AB_10000.BIN")) && wait.elapsed() < 3000) host_->ProcessEvents();
  EXPECT_EQ(shown, (QStringList{"-", "Load", "Edit", "Delete", "-", "Update", "-"}));
  EXPECT_FALSE(loadEnabled);
  EXPECT_FALSE(fs::exists(range_.Host("CLIENTES/ACME/AB_10000.CAB")));
  EXPECT_FALSE(fs::exists(range_.Host("CLIENTES/ACME/AB_10000.BIN")));
  EXPECT_TRUE(fs::exists(range_.Host("CLIENTES/ACME/NOTAS.ASC")));
  host_->ProcessEvents();
  EXPECT_EQ(data->count(), 1) << "the lists are refreshed after the delete";
}

// Tab through the main window: every control that takes the focus shows it (the file lists, the
// drive list and the buttons as much as the text boxes).
TEST_F(PrincipalQt, EveryControlShowsTheKeyboardFocus) {
  fs::create_directories(range_.Host("CLIENTES/ACME"));
  std::ofstream(range_.Host("CLIENTES/NOTAS.ASC")) << "x";
  corvane::shell::frmPrincipal& p = Show();
  EXPECT_EQ(test::FocoInvisible(*host_, p, 40), std::vector<std::string>{});
}

// The axis positions show whole, whatever the value: every position the drives report (three
// decimals, negative ones shown plus 360) from -9999.99 to 9999.99, and the widest text of that
// form, in all six frames at once.
TEST_F(PrincipalQt, AxisPositionsShowWhole) {
  corvane::shell::frmPrincipal& p = Show();
  // The text each position shows: three decimals, a negative position plus 360.
  const struct {
    double posicion;
    const char* texto;
  } casos[] = {{0, "0.000"},          {65, "65.000"},          {30, "30.000"},       {-180, "180.000"},
               {359.999, "359.999"}, {9999.99, "9999.990"},   {-9999.99, "-9639.990"}, {-0.001, "359.999"}};
  for (const auto& caso : casos) {
    for (int eje = 1; eje <= 6; ++eje) MuestraPosicionEje(eje, caso.posicion);
    host_->ProcessEvents();
    EXPECT_EQ(Text(p.lblEje[5]), QString(caso.texto));
    EXPECT_EQ(test::ClippedTexts(forms::qt::Window(*host_, p)), std::vector<std::string>{}) << caso.texto;
  }
  const char* textos[] = {"-9999.999", "9999.999", "-180.000", "65.000", "0.000", "359.999"};
  for (int i = 0; i < 6; ++i) p.lblEje[i].SetCaption(textos[i]);
  host_->ProcessEvents();
  EXPECT_EQ(test::ClippedTexts(forms::qt::Window(*host_, p)), std::vector<std::string>{});
  // Each text fits its label on one line, in the font the label draws with.
  for (int i = 0; i < 6; ++i) {
    auto* label = static_cast<QLabel*>(forms::qt::Widget(*host_, p.lblEje[i]));
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width()) << textos[i];
    EXPECT_LE(label->fontMetrics().height(), label->contentsRect().height()) << textos[i];
  }
  ASSERT_TRUE(host_->SaveImage(p, std::string(CORVANE_BUILD_DIR) + "/frmPrincipal-axis-positions.png"));
}

// The kind of the current definition shows whole in the configuration panel, for every kind the
// refresh can write there.
TEST_F(PrincipalQt, DefinitionKindShowsWhole) {
  corvane::shell::frmPrincipal& p = Show();
  for (const char* tipo : {"FICHERO DE PROCESO", "FICHERO DE ADQUISICIÓN", "FICHERO DE CALIBRACIÓN",
                           "FICHERO DE PROCESADO", "FICHERO DE REPRESENTACIÓN"}) {
    p.lblFichProceso[0].SetCaption(tipo);
    p.lblFichProceso[1].SetCaption("REPRESENTACION_LARGA.RDR");
    p.lblTMedida[1].SetCaption("Medida Esférica Polar");
    host_->ProcessEvents();
    EXPECT_EQ(test::ClippedTexts(forms::qt::Window(*host_, p)), std::vector<std::string>{}) << tipo;
  }
}

// The status box after a change of acquisition system that failed: the reason, on its last line,
// is in view; the box has a scroll bar, takes the focus by a click, and the operator scrolls back
// to the first lines.
TEST_F(PrincipalQt, StatusBoxFollowsItsEndAndScrolls) {
  corvane::shell::frmPrincipal& p = Show();
  const std::string antena = "C:\\CLIENTES\\ACME\\CAMBIO\\CASO1";
  const std::string fin = "\r\n";
  VistaPrincipal.textoVesk(" " + fin + "CHANGE ACQUISITION SYSTEM" + fin + "Change file:" + fin + antena + "\\XX_12000.RNF" +
                           fin + antena + "\\XX_12000.BNF" + fin + " " + fin + "PROCESS NOT COMPLETED" + fin +
                           "CHANGE ended with code 1; its console says why" + fin);
  host_->ProcessEvents();
  auto* box = static_cast<QPlainTextEdit*>(forms::qt::Widget(*host_, p.txtVesk));
  QScrollBar* bar = box->verticalScrollBar();
  ASSERT_TRUE(bar->isVisible());
  EXPECT_GT(bar->maximum(), 0) << "the text is longer than the box";
  // The box has scrolled down to the reason, on the last line: it and the line above are in view.
  auto enVista = [&](const char* linea) {
    QTextCursor line = box->document()->find(linea);
    return !line.isNull() && box->viewport()->rect().contains(box->cursorRect(line));
  };
  EXPECT_GT(bar->value(), 0);
  EXPECT_TRUE(enVista("PROCESS NOT COMPLETED"));
  EXPECT_TRUE(enVista("CHANGE ended with code 1; its console says why"));
  // A click puts the focus in it, and Page Up takes the operator back to the first lines.
  QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
  host_->ProcessEvents();
  EXPECT_TRUE(p.txtVesk.HasFocus());
  ASSERT_TRUE(host_->SaveImage(p, std::string(CORVANE_BUILD_DIR) + "/frmPrincipal-status-box.png"));
  for (int i = 0; i < 3; ++i) QTest::keyClick(box, Qt::Key_PageUp);
  host_->ProcessEvents();
  EXPECT_EQ(bar->value(), 0);
  EXPECT_TRUE(enVista("CHANGE ACQUISITION SYSTEM"));
  // The next message of a run is in view again.
  VistaPrincipal.textoVesk("PROCESO CANCELADO");
  VistaPrincipal.textoVesk(" " + fin + "CHANGE ACQUISITION SYSTEM" + fin + "Change file:" + fin + antena + fin + antena +
                           fin + " " + fin + "PROCESS COMPLETED" + fin);
  host_->ProcessEvents();
  EXPECT_TRUE(enVista("PROCESS COMPLETED"));
}

// The windows of the Controller menu open over the main window, centred on it.
TEST_F(PrincipalQt, ControllerMenuWindowsOpenOverTheMainWindow) {
  sim::Range range;
  range.Install();
  corvane::shell::frmPrincipal& p = Show();
  QWidget* principal = forms::qt::Window(*host_, p);
  // Somewhere other than the screen's corner, so that "centred" cannot happen by chance.
  principal->move(150, 90);
  host_->ProcessEvents();
  for (forms::Menu* item : {&p.mnuControladoresModoPosicion, &p.mnuControladoresModoManual,
                            &p.mnuControladoresModoRelativo, &p.mnuControladoresModoRegistro,
                            &p.mnuControladoresCargarConfiguracion}) {
    QPoint centro, centroPrincipal = principal->frameGeometry().center();
    std::string nombre;
    QElapsedTimer desde;
    desde.start();
    // Where the window opened; then it is closed, the download's window with its OK once the
    // download has ended (it cannot be closed before: on a slow machine the download is still
    // running here).
    std::function<void()> cierra = [&] {
      // The window may still be loading (a mode window reads its axis first).
      forms::Form* ventana = forms::ModalStack().empty() ? nullptr : forms::ModalStack().back();
      auto* carga = dynamic_cast<corvane::shell::frmCargarConfig*>(ventana);
      if (ventana != nullptr && nombre.empty()) {
        nombre = ventana->Name();
        centro = forms::qt::Window(*host_, *ventana)->frameGeometry().center();
      }
      if (ventana != nullptr && carga == nullptr) {
        forms::Unload(*ventana);
      } else if (carga != nullptr && forms::qt::Widget(*host_, carga->cmdAceptar)->isEnabled()) {
        QTest::mouseClick(forms::qt::Widget(*host_, carga->cmdAceptar), Qt::LeftButton);
      } else if (desde.elapsed() > 120000) {
        ADD_FAILURE() << item->Name() << ": its window did not open or could not be closed in 120 s";
        std::fflush(nullptr);
        std::_Exit(1);
      } else {
        test::Later(cierra, 50);
      }
    };
    test::Later(cierra, 50);
    ASSERT_NE(forms::qt::Action(*host_, *item), nullptr);
    forms::qt::Action(*host_, *item)->trigger();
    ASSERT_FALSE(nombre.empty()) << item->Name();
    EXPECT_LE((centro - centroPrincipal).manhattanLength(), 4) << nombre;
  }
}

// The configuration editors open from their menu items through Qt, modally over the main window,
// with a widget for every control that shows.
TEST_F(PrincipalQt, ConfigurationEditorsOpenModallyFromTheMenu) {
  corvane::shell::frmPrincipal& p = Show();
  for (forms::Menu* item : {&p.mnuConfigEquNueva, &p.mnuConfigDirNueva, &p.mnuConfigLimNueva, &p.mnuConfigContrNuevo}) {
    std::string shown;
    test::Later([&] {
      ASSERT_FALSE(forms::ModalStack().empty());
      forms::Form& editor = *forms::ModalStack().back();
      QWidget* w = forms::qt::Window(*host_, editor);
      ASSERT_NE(w, nullptr);
      if (w->isVisible() && w->isModal()) shown = editor.Name();
      for (forms::Control* c : editor.Controls()) {
        bool drawable = c->kind() != forms::Kind::Menu && c->kind() != forms::Kind::Timer &&
                        c->kind() != forms::Kind::CommonDialog;
        EXPECT_EQ(forms::qt::Widget(*host_, *c) != nullptr, drawable) << editor.Name() << "." << c->FullName();
      }
      forms::Unload(editor);
    }, 50);
    ASSERT_NE(forms::qt::Action(*host_, *item), nullptr);
    forms::qt::Action(*host_, *item)->trigger();
    EXPECT_FALSE(shown.empty()) << item->Name();
  }
}

// Controller > Load configuration through Qt: the window is on the screen at once, modal over the
// main window, with "Loading configuration..." and OK disabled while the download runs (here it
// waits on the adapter's box: this range has no CAN adapter); the main window's item is held until
// the window has closed with OK.
TEST_F(PrincipalQt, LoadConfigurationShowsItsWindowWhileTheDownloadRuns) {
  using forms::qt::Widget;
  corvane::shell::frmPrincipal& p = Show();
  QAction* item = forms::qt::Action(*host_, p.mnuControladoresCargarConfiguracion);
  ASSERT_NE(item, nullptr);
  bool seen = false, closed = false;
  test::Later([&] {
    QMessageBox* box = test::OpenBox();
    ASSERT_NE(box, nullptr);
    corvane::shell::frmCargarConfig* f = forms::Existing<corvane::shell::frmCargarConfig>();
    ASSERT_NE(f, nullptr);
    QWidget* w = forms::qt::Window(*host_, *f);
    ASSERT_NE(w, nullptr);
    seen = w->isVisible() && w->isModal();
    EXPECT_EQ(static_cast<QLabel*>(Widget(*host_, f->lblMensaje))->text(), QString("Loading configuration..."));
    EXPECT_FALSE(Widget(*host_, f->cmdAceptar)->isEnabled());
    EXPECT_FALSE(item->isEnabled());
    box->button(QMessageBox::Ok)->click();
    test::Later([&, f] {
      host_->ProcessEvents();  // the label's last caption, however soon after the one before it came
      EXPECT_EQ(Text(f->lblMensaje), QString("An error has occurred opening the CAN bus. Reload the configuration."));
      QTest::mouseClick(Widget(*host_, f->cmdAceptar), Qt::LeftButton);
      closed = true;
    }, 20);
  }, 20);
  item->trigger();
  EXPECT_TRUE(seen);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(forms::IsLoaded<corvane::shell::frmCargarConfig>());
  EXPECT_TRUE(item->isEnabled());
}


// The number boxes of a window, found by their keys as the crawl finds them.
std::vector<forms::TextBox*> CajasNumero(forms::Form& f) {
  std::vector<forms::TextBox*> cajas;
  for (forms::Control* c : f.Controls()) {
    if (c->kind() != forms::Kind::TextBox || !c->OnKeyPress || !c->Usable()) continue;
    auto& caja = static_cast<forms::TextBox&>(*c);
    if (test::TeclasQueToma(caja, c->OnKeyPress).Numero()) cajas.push_back(&caja);
  }
  return cajas;
}

// A click into each number box of the configuration editors selects its whole value, as entry by
// Tab does, so that what the operator types replaces it.
TEST_F(PrincipalQt, AClickIntoANumberBoxSelectsItsValue) {
  corvane::shell::frmPrincipal& p = Show();
  int cajas = 0;
  for (forms::Menu* item : {&p.mnuConfigEquNueva, &p.mnuConfigLimNueva, &p.mnuConfigContrNuevo}) {
    test::Later([&] {
      ASSERT_FALSE(forms::ModalStack().empty());
      forms::Form& editor = *forms::ModalStack().back();
      QWidget* ventana = forms::qt::Window(*host_, editor);
      QApplication::setActiveWindow(ventana);
      for (forms::TextBox* caja : CajasNumero(editor)) {
        SCOPED_TRACE(editor.Name() + "." + caja->FullName());
        if (caja->Text().empty()) continue;
        // From a button of the window, as an operator comes from elsewhere.
        if (forms::CommandButton* b = editor.CancelButton(); b != nullptr && b->Usable()) b->SetFocus();
        auto* linea = qobject_cast<QLineEdit*>(forms::qt::Widget(*host_, *caja));
        ASSERT_NE(linea, nullptr);
        QTest::mouseClick(linea, Qt::LeftButton, {}, QPoint(2, linea->height() / 2));
        EXPECT_EQ(editor.ActiveControl(), caja);
        EXPECT_EQ(caja->SelStart(), 0);
        EXPECT_EQ(caja->SelLength(), static_cast<int>(caja->Text().size()));
        EXPECT_EQ(linea->selectedText().toStdString(), caja->Text());
        if (cajas++ == 0) {
          ASSERT_TRUE(host_->SaveImage(editor, std::string(CORVANE_BUILD_DIR) + "/" + editor.Name() + "-number-box-clicked.png"));
        }
      }
      forms::Unload(editor);
    }, 50);
    forms::qt::Action(*host_, *item)->trigger();
  }
  EXPECT_GT(cajas, 20);
}

// RUN ACQUISITION through Qt, as a new user meets it after a completed run (STOP disabled): STOP
// is enabled as the run begins, before the positioner is checked, and has the focus and shows it
// (EXIT shows no focus frame). Tab then takes the focus to EXIT, and Enter there stops the run as
// STOP does: the program goes on.
TEST_F(PrincipalQt, DuringARunTheFocusIsOnStopAndExitStopsTheRun) {
  using forms::qt::Widget;
  corvane::shell::frmPrincipal& p = PreparaCorrida();
  QWidget* principal = forms::qt::Window(*host_, p);
  p.cmdStop.SetEnabled(false);  // as a completed run leaves it
  host_->ProcessEvents();
  QApplication::setActiveWindow(principal);
  const QImage salirSinFoco = Widget(*host_, p.cmdSalir)->grab().toImage();
  bool visto = false, enSalir = false;
  int vueltas = 0;
  std::function<void()> mira = [&] {
    RechazaCajaInesperada();
    if (++vueltas > 4000) {
      ADD_FAILURE() << "the run did not begin";
      return;
    }
    if (!corvane::shell::frmPrincipal::AdquisicionActiva()) {
      if (!visto) test::Later(mira, 5);
      return;
    }
    if (visto) return;
    // The run's first wait: the positioner is being checked.
    visto = true;
    QApplication::setActiveWindow(principal);
    host_->ProcessEvents();
    EXPECT_TRUE(p.cmdStop.Enabled());
    EXPECT_EQ(principal->focusWidget(), Widget(*host_, p.cmdStop));
    EXPECT_EQ(p.ActiveControl(), &p.cmdStop);
    EXPECT_EQ(Widget(*host_, p.cmdSalir)->grab().toImage(), salirSinFoco) << "EXIT shows no focus frame";
    EXPECT_TRUE(host_->SaveImage(p, std::string(CORVANE_BUILD_DIR) + "/frmPrincipal-run-stop-focused.png"));
    QTest::keyClick(Widget(*host_, p.cmdStop), Qt::Key_Tab);
    enSalir = p.ActiveControl() == &p.cmdSalir;
    EXPECT_TRUE(enSalir) << "Tab from STOP during the run";
    EXPECT_TRUE(host_->SaveImage(p, std::string(CORVANE_BUILD_DIR) + "/frmPrincipal-run-exit-focused.png"));
    test::Later(mira, 5);
    QTest::keyClick(Widget(*host_, p.cmdSalir), Qt::Key_Return);
  };
  test::Later(mira, 0);
  QTest::mouseClick(Widget(*host_, p.cmdExeAdq), Qt::LeftButton);
  EXPECT_TRUE(visto);
  EXPECT_TRUE(enSalir);
  EXPECT_FALSE(corvane::shell::frmPrincipal::AdquisicionActiva());
  EXPECT_TRUE(p.IsLoaded() && p.Visible());
  EXPECT_NE(Text(p.txtVesk).indexOf("PROCESO CANCELADO"), -1) << Text(p.txtVesk).toStdString();
}

// Exit puts the live plot out of sight during a run, and the operator presses STOP and holds the
// mouse button down while the sweep ends and the plot comes back: the plot takes neither the
// activation nor the press from the main window, and STOP stops the run on release.
TEST_F(PrincipalQt, AStopHeldWhileTheLivePlotComesBackStopsTheRun) {
  using forms::qt::Widget;
  corvane::shell::frmPrincipal& p = PreparaCorrida();
  QWidget* principal = forms::qt::Window(*host_, p);
  enum class Paso { Grafica, Vuelta, Fin } paso = Paso::Grafica;
  bool activaAlVolver = false, pulsadoAlVolver = false;
  int vueltas = 0;
  std::function<void()> mira = [&] {
    RechazaCajaInesperada();
    if (!corvane::shell::frmPrincipal::AdquisicionActiva() || ++vueltas > 20000) return;
    auto* grafica = forms::Existing<frmGraficosResultados>();
    if (paso == Paso::Grafica && grafica != nullptr && grafica->Visible()) {
      // The first sweep is drawn: Exit, then STOP pressed in the main window and held.
      QTest::mouseClick(Widget(*host_, grafica->cmbResulOK), Qt::LeftButton);
      EXPECT_FALSE(grafica->Visible());
      QApplication::setActiveWindow(principal);
      QTest::mousePress(Widget(*host_, p.cmdStop), Qt::LeftButton);
      paso = Paso::Vuelta;
    } else if (paso == Paso::Vuelta && grafica != nullptr && grafica->Visible()) {
      // The next sweep's end brought the plot back: the main window keeps the activation and
      // the operator's press, and STOP is released.
      host_->ProcessEvents();
      activaAlVolver = QApplication::activeWindow() == principal;
      pulsadoAlVolver = corvane::shell::frmPrincipal::AdquisicionActiva();
      QTest::mouseRelease(Widget(*host_, p.cmdStop), Qt::LeftButton);
      paso = Paso::Fin;
      return;
    }
    test::Later(mira, 1);
  };
  test::Later(mira, 0);
  QTest::mouseClick(Widget(*host_, p.cmdExeAdq), Qt::LeftButton);
  EXPECT_EQ(paso, Paso::Fin) << "the plot did not come back during the run";
  EXPECT_TRUE(activaAlVolver) << "the plot that came back took the activation";
  EXPECT_TRUE(pulsadoAlVolver);
  EXPECT_FALSE(corvane::shell::frmPrincipal::AdquisicionActiva());
  // (The release fell on the drawing of the sweep that ended: the next sweep's banner replaced
  // "PROCESO CANCELADO" before the run saw the stop.)
  EXPECT_NE(Text(p.txtVesk).indexOf("MEDIDA DETENIDA"), -1) << Text(p.txtVesk).toStdString();
  EXPECT_EQ(Text(p.txtVesk).indexOf("FINALIZADO"), -1) << "STOP was lost: the run went on to its end";
}

// During a run the operator clicks the main window, which covers the live plot, and then LIVE
// PLOT: the plot comes forward and is the active window. A sweep that ends meanwhile leaves the
// activation where the operator put it.
TEST_F(PrincipalQt, LivePlotBringsACoveredPlotForward) {
  using forms::qt::Widget;
  corvane::shell::frmPrincipal& p = PreparaCorrida();
  QWidget* principal = forms::qt::Window(*host_, p);
  bool cubierta = false, alFrente = false, hecho = false;
  int vueltas = 0;
  std::function<void()> mira = [&] {
    RechazaCajaInesperada();
    if (!corvane::shell::frmPrincipal::AdquisicionActiva() || ++vueltas > 20000) return;
    auto* grafica = forms::Existing<frmGraficosResultados>();
    if (grafica == nullptr || !grafica->Visible()) {
      test::Later(mira, 1);
      return;
    }
    QWidget* ventana = forms::qt::Window(*host_, *grafica);
    // A click on an empty spot of the main window (the CONFIGURATION panel) puts it in front.
    QApplication::setActiveWindow(principal);
    QTest::mouseClick(Widget(*host_, p.fraConfiguracion), Qt::LeftButton, {}, QPoint(5, 5));
    host_->ProcessEvents();
    cubierta = QApplication::activeWindow() == principal;
    QTest::mouseClick(Widget(*host_, p.cmdGrafica), Qt::LeftButton);
    host_->ProcessEvents();
    alFrente = QApplication::activeWindow() == ventana;
    hecho = true;
    QTest::mouseClick(Widget(*host_, p.cmdStop), Qt::LeftButton);
  };
  test::Later(mira, 0);
  QTest::mouseClick(Widget(*host_, p.cmdExeAdq), Qt::LeftButton);
  ASSERT_TRUE(hecho) << "the plot did not show during the run";
  EXPECT_TRUE(cubierta);
  EXPECT_TRUE(alFrente) << "LIVE PLOT left the plot behind the main window";
  EXPECT_NE(Text(p.txtVesk).indexOf("PROCESO CANCELADO"), -1) << Text(p.txtVesk).toStdString();
}

}  // namespace
}  // namespace corvane

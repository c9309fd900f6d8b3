#pragma once
// A window drawn by the Qt renderer off screen into a PNG under the build folder, for the picture
// tests of each subsystem (an operator looks at the PNGs).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/forms/qt/qt_host.h"
#include "platform/forms/qt/qt_testing.h"
#include "tests/platform/forms/qt/qt_support.h"

namespace corvane::test {

// Shows the window, saves its picture as <build folder>/<nombre>.png and checks that the picture
// holds the whole client area and that no control cuts its text.
inline QImage DibujaVentana(forms::qt::QtHost& host, forms::Form& f, const std::string& nombre) {
  f.Show();
  host.ProcessEvents();
  EXPECT_EQ(ClippedTexts(forms::qt::Window(host, f)), std::vector<std::string>{}) << nombre;
  // Tests that run at once may draw the same window: each writes its own file and renames it
  // into place, so no test reads a picture another one is still writing.
  const std::string png = std::string(CORVANE_BUILD_DIR) + "/" + nombre + ".png";
  const std::string propio = png + "." + std::to_string(::getpid()) + ".tmp";
  EXPECT_TRUE(host.SaveImage(f, propio)) << png;
  QImage imagen(QString::fromStdString(propio));
  EXPECT_FALSE(imagen.isNull()) << png;
  EXPECT_EQ(std::rename(propio.c_str(), png.c_str()), 0) << png;
  EXPECT_GE(imagen.width(), f.Width() / 15 - 20) << png;
  EXPECT_GE(imagen.height(), f.Height() / 15 - 60) << png;
  return imagen;
}

// The controls of a window that do not show the keyboard focus. The operator presses Tab through
// the window (`pulsaciones` times, through Qt, as on the desktop); each control that takes the
// focus must look different while it has it from when the focus has left it again.
inline std::vector<std::string> FocoInvisible(forms::qt::QtHost& host, forms::Form& f, int pulsaciones) {
  QWidget* ventana = forms::qt::Window(host, f);
  ventana->activateWindow();
  QApplication::setActiveWindow(ventana);
  host.ProcessEvents();
  auto dibujo = [&](const forms::Control* c) { return forms::qt::Widget(host, *c)->grab().toImage(); };
  std::vector<std::string> invisibles;
  const forms::Control* enfocado = nullptr;
  QImage conFoco;
  for (int i = 0; i < pulsaciones; ++i) {
    forms::Control* activo = f.ActiveControl();
    QWidget* control = activo != nullptr ? forms::qt::Widget(host, *activo) : nullptr;
    QWidget* destino = control != nullptr ? control : ventana;
    if (control != nullptr) {
      enfocado = activo;
      conFoco = dibujo(activo);
    }
    QKeyEvent pulsa(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
    QKeyEvent suelta(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, "\t");
    QApplication::sendEvent(destino, &pulsa);
    QApplication::sendEvent(destino, &suelta);
    host.ProcessEvents();
    if (enfocado == nullptr || f.ActiveControl() == enfocado) continue;
    if (dibujo(enfocado) == conFoco) invisibles.push_back(enfocado->FullName());
    enfocado = nullptr;
  }
  std::sort(invisibles.begin(), invisibles.end());
  invisibles.erase(std::unique(invisibles.begin(), invisibles.end()), invisibles.end());
  return invisibles;
}

}  // namespace corvane::test

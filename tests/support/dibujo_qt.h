#pragma once
// A window drawn by the Qt renderer off screen into a PNG under the build folder, for the picture
// tests of each subsystem (an operator looks at the PNGs).
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <string>

#include "platform/forms/forms.h"
#include "platform/forms/qt/qt_host.h"

namespace corvane::test {

// Shows the window, saves its picture as <build folder>/<nombre>.png and checks that the picture
// holds the whole client area.
inline QImage DibujaVentana(forms::qt::QtHost& host, forms::Form& f, const std::string& nombre) {
  f.Show();
  host.ProcessEvents();
  const std::string png = std::string(CORVANE_BUILD_DIR) + "/" + nombre + ".png";
  EXPECT_TRUE(host.SaveImage(f, png)) << png;
  QImage imagen(QString::fromStdString(png));
  EXPECT_FALSE(imagen.isNull()) << png;
  EXPECT_GE(imagen.width(), f.Width() / 15 - 20) << png;
  EXPECT_GE(imagen.height(), f.Height() / 15 - 60) << png;
  return imagen;
}

}  // namespace corvane::test

// A plot of RESULTA drawn by a real SVG renderer (Qt's, which draws the document as it stands and
// clips nothing of its own) and read back pixel by pixel: each curve shows where its values put
// it, and nothing of a curve shows outside the plot area, whatever the values: nulls far below a
// fixed scale, a mask above it, samples beyond the X axis. The plot area is not painted over.
#include "standins/resulta/GraficoSvg.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/paths/files.h"
#include "tests/support/lectura_svg.h"
#include "tests/support/temp_range.h"

namespace corvane::test {
namespace {

QGuiApplication& AppGrafica() {
  static int argc = 1;
  static char name[] = "corvane-test";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = [] {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return new QGuiApplication(argc, argv);  // lives as long as the process
  }();
  return *app;
}

// Drawn at twice its size, so that a line 1.5 units wide is 3 pixels wide: its middle is drawn in
// its own colour, wherever it falls between two rows of pixels.
constexpr double kEscala = 2;

QImage Pinta(const std::string& documento) {
  AppGrafica();
  QSvgRenderer renderer(QByteArray(documento.data(), static_cast<qsizetype>(documento.size())));
  EXPECT_TRUE(renderer.isValid());
  QImage imagen(static_cast<int>(resulta::kSvgAncho * kEscala), static_cast<int>(resulta::kSvgAlto * kEscala),
                QImage::Format_RGB32);
  imagen.fill(Qt::white);
  QPainter pintor(&imagen);
  renderer.render(&pintor, QRectF(0, 0, resulta::kSvgAncho * kEscala, resulta::kSvgAlto * kEscala));
  return imagen;
}

// A pixel of this colour, or near it: the inside of a line 1.5 pixels wide.
bool DeColor(QRgb pixel, const QColor& color) {
  return std::abs(qRed(pixel) - color.red()) + std::abs(qGreen(pixel) - color.green()) +
             std::abs(qBlue(pixel) - color.blue()) <
         60;
}

// Whether a pixel of the colour lies within two pixels of the document's point (x, y).
bool Cerca(const QImage& imagen, double x, double y, const QColor& color) {
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      const int px = static_cast<int>(std::lround(x * kEscala)) + dx, py = static_cast<int>(std::lround(y * kEscala)) + dy;
      if (imagen.valid(px, py) && DeColor(imagen.pixel(px, py), color)) return true;
    }
  return false;
}

TEST(GraficoSvg, ARealRendererDrawsTheCurvesWhereTheirValuesPutThemAndNothingOutsideThePlotArea) {
  resulta::GraficoSvg g;
  g.titulo = "Prueba";
  g.ejeX = {-90, 90, 30};
  g.ejeY = {-40, 0, 10};  // a fixed scale, as a definition may give it
  // A beam whose sides fall far below the scale, with a null (the magnitude of a zero) at 60.
  resulta::CurvaSvg haz{.clase = "curve", .etiqueta = "C1", .atributos = {}, .x = {}, .y = {}};
  for (int x = -90; x <= 90; ++x) {
    haz.x.push_back(x);
    haz.y.push_back(x == 60 ? -HUGE_VAL : -0.05 * x * x);
  }
  // A mask above the scale near its middle.
  resulta::CurvaSvg mascara{.clase = "mask", .etiqueta = "CP", .atributos = {}, .x = {}, .y = {}};
  for (double x = -15; x <= 15; x += 0.5) {
    mascara.x.push_back(x);
    mascara.y.push_back(10 - 0.1 * x * x);
  }
  // A level line measured beyond the X axis on both sides.
  resulta::CurvaSvg nivel{.clase = "curve", .etiqueta = "C2", .atributos = {}, .x = {}, .y = {}};
  for (int x = -120; x <= 120; x += 5) {
    nivel.x.push_back(x);
    nivel.y.push_back(-20);
  }
  g.curvas = {haz, mascara, nivel};
  const std::string documento = g.Texto();
  const QColor azul("#1f4e9c"), rojo("#c0392b"), verde("#1e8449");

  // The document and the picture are left in the build folder, for other renderers to be tried on.
  std::ofstream(std::string(CORVANE_BUILD_DIR) + "/resulta-grafico-recortado.svg", std::ios::binary) << documento;
  const QImage imagen = Pinta(documento);
  ASSERT_FALSE(imagen.isNull());
  EXPECT_TRUE(imagen.save(QString(CORVANE_BUILD_DIR) + "/resulta-grafico-recortado.png"));
  auto px = [](double x) { return resulta::kAreaX + (x + 90) / 180 * resulta::kAreaAncho; };
  auto py = [](double y) { return resulta::kAreaY + resulta::kAreaAlto - (y + 40) / 40 * resulta::kAreaAlto; };

  // Where the values put the curves.
  for (double x : {-25.0, -10.0, 10.0, 20.0}) EXPECT_TRUE(Cerca(imagen, px(x), py(-0.05 * x * x), azul)) << x;
  for (double x : {-85.0, 0.0, 85.0}) EXPECT_TRUE(Cerca(imagen, px(x), py(-20), verde)) << x;
  EXPECT_TRUE(Cerca(imagen, px(12.5), py(10 - 0.1 * 12.5 * 12.5), rojo) || Cerca(imagen, px(-12.5), py(-5.625), rojo));

  // Nothing of a curve outside the plot area (the legend, below the axis label, aside), and the
  // plot area white where no line is: no dark pixel within it.
  const double x0 = resulta::kAreaX, x1 = resulta::kAreaX + resulta::kAreaAncho, y0 = resulta::kAreaY,
               y1 = resulta::kAreaY + resulta::kAreaAlto;
  const double izquierda = x0 - 2, derecha = x1 + 2, arriba = y0 - 2, abajo = y1 + 2, leyenda = y1 + 45;
  int fuera = 0, oscuros = 0;
  for (int y = 0; y < imagen.height(); ++y)
    for (int x = 0; x < imagen.width(); ++x) {
      const QRgb pixel = imagen.pixel(x, y);
      const double dx = x / kEscala, dy = y / kEscala;  // in the document
      const bool dentro = dx >= izquierda && dx <= derecha && dy >= arriba && dy <= abajo;
      if (!dentro && dy < leyenda && (DeColor(pixel, azul) || DeColor(pixel, rojo) || DeColor(pixel, verde))) {
        if (fuera++ < 5) ADD_FAILURE() << "a curve drawn at (" << dx << ", " << dy << ")";
      }
      if (dx > x0 + 3 && dx < x1 - 3 && dy > y0 + 3 && dy < y1 - 3 && qGray(pixel) < 60) ++oscuros;
    }
  EXPECT_EQ(fuera, 0);
  EXPECT_EQ(oscuros, 0);

  // In the document: the beam's drawn stretch begins and ends where it crosses the bottom edge,
  // the level line where it crosses the side edges; the null is a point on the bottom edge.
  TempRange rango;
  paths::WriteAll("C:\\G.svg", documento);
  const SvgLeido svg = LeeSvg(rango.Host("G.svg"));
  ASSERT_TRUE(svg.bienFormado) << svg.error;
  ASSERT_EQ(svg.curvas.size(), 3u);
  for (const CurvaLeida& c : svg.curvas) EXPECT_EQ(c.atributos.at("fill"), "none");
  const std::vector<std::vector<PuntoSvg>>& haces = svg.curvas[0].tramos;
  ASSERT_EQ(haces.size(), 2u);
  // Where the straight line between the samples at 28 and 29 degrees crosses -40 dB.
  const double cruce = 28 + (40 - 0.05 * 28 * 28) / (0.05 * (29 * 29 - 28 * 28));
  EXPECT_NEAR(haces[0].front().x, px(-cruce), 2e-3);
  EXPECT_NEAR(haces[0].front().y, py(-40), 2e-3);
  EXPECT_NEAR(haces[0].back().x, px(cruce), 2e-3);
  EXPECT_NEAR(haces[0].back().y, py(-40), 2e-3);
  ASSERT_EQ(haces[1].size(), 1u);
  EXPECT_NEAR(haces[1][0].x, px(60), 2e-3);
  EXPECT_NEAR(haces[1][0].y, py(-40), 2e-3);
  // The mask enters across the top edge where 10 - 0.1 x^2 is 0, at x = -10 and 10 (samples).
  const std::vector<std::vector<PuntoSvg>>& mascaras = svg.curvas[1].tramos;
  ASSERT_EQ(mascaras.size(), 2u);
  EXPECT_NEAR(mascaras[0].back().x, px(-10), 2e-3);
  EXPECT_NEAR(mascaras[0].back().y, py(0), 2e-3);
  EXPECT_NEAR(mascaras[1].front().x, px(10), 2e-3);
  ASSERT_EQ(svg.curvas[2].tramos.size(), 1u);
  EXPECT_NEAR(svg.curvas[2].puntos.front().x, px(-90), 2e-3);
  EXPECT_NEAR(svg.curvas[2].puntos.back().x, px(90), 2e-3);
  EXPECT_EQ(svg.curvas[2].puntos.size(), 37u);  // -90 to 90 by 5
  EXPECT_EQ(documento.find("clip"), std::string::npos);
}

}  // namespace
}  // namespace corvane::test

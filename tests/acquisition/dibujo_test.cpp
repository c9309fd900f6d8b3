// The live plot drawn by the Qt renderer off screen while an acquisition runs on the simulated
// range: a picture is saved under the build folder while the second V sweep of the first
// frequency is measured, when panel 2 holds the three H sweeps (colour 4) and the first V sweep
// (colour 1) and panel 1 the first V sweep.
#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "acquisition/VeskAdquisicion.h"
#include "acquisition/frmGraficosResultados.h"
#include "platform/forms/qt/qt_testing.h"
#include "tests/acquisition/corrida.h"
#include "tests/platform/forms/qt/qt_support.h"

namespace corvane::test {
namespace {

class DibujoAdquisicion : public CorridaSimulada {
 protected:
  DibujoAdquisicion() {
    QtApp();
    host_ = std::make_unique<forms::qt::QtHost>(argc_, argv_);
  }
  ~DibujoAdquisicion() override {
    host_.reset();
    forms::ResetForms();
  }

  // Lines of a panel in the colour of a pass's sweeps.
  static std::size_t Trazos(const forms::PictureBox& p, int color) {
    std::size_t n = 0;
    for (const forms::DrawOp& op : p.Drawing())
      if (op.type == forms::DrawOp::Line && op.color == forms::QBColor(color)) ++n;
    return n;
  }

  int argc_ = 1;
  char name_[8] = "corvane";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<forms::qt::QtHost> host_;
};

TEST_F(DibujoAdquisicion, LivePlotDuringARun) {
  const Caso c = LineasLenze();
  Prepara(c);
  const std::string png = std::string(CORVANE_BUILD_DIR) + "/acquisition-frmGraficosResultados.png";
  std::size_t previosH = 0, previosV = 0, actual = 0;
  bool guardada = false;
  std::vector<std::string> recortados;
  // Every hundredth of a virtual second the run's state is looked at.
  std::function<void()> mira = [&] {
    auto* f = forms::Existing<frmGraficosResultados>();
    if (!guardada && f != nullptr && r.vesk.find("Vertical\r\n\t\t--Barrido actual -> 2") != std::string::npos) {
      previosH = Trazos(f->pctGrafica[2], 4);
      previosV = Trazos(f->pctGrafica[2], 1);
      actual = Trazos(f->pctGrafica[1], 1);
      host_->ProcessEvents();
      guardada = host_->SaveImage(*f, png);
      recortados = ClippedTexts(forms::qt::Window(*host_, *f));
    }
    if (!guardada) clock_.After(0.01, mira);
  };
  clock_.After(0.01, mira);
  EjecutaAdquisicion();
  ASSERT_EQ(r.vesk, "FINALIZADO EL PROCESO DE MEDIDA");
  ASSERT_TRUE(guardada) << png;
  EXPECT_EQ(recortados, std::vector<std::string>{});
  // Three H sweeps and the first V sweep in panel 2, the first V sweep in panel 1; 51 points each.
  EXPECT_EQ(previosH, 3u * 51u);
  EXPECT_EQ(previosV, 51u);
  EXPECT_EQ(actual, 51u);
  QImage imagen(QString::fromStdString(png));
  ASSERT_FALSE(imagen.isNull());
  EXPECT_GE(imagen.width(), 10725 / 15 - 20);
  EXPECT_GE(imagen.height(), 9255 / 15 - 60);
}

}  // namespace
}  // namespace corvane::test

// The live plot: the grid and labels of a panel, each sweep drawn at 20 log10 of its samples'
// magnitude (worked out here from the samples, not from the plot), the legend of the frequencies
// and its colours, the samples that end a sweep's drawing, and the unload that STOP asks for while
// a sweep is being drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <string>
#include <vector>

#include "acquisition/VeskVariablesCom.h"
#include "acquisition/frmGraficosResultados.h"
#include "platform/clock/clock.h"
#include "platform/forms/forms.h"
#include "tests/acquisition/rango_adquisicion.h"

namespace corvane::test {
namespace {

class Graficos : public ::testing::Test {
 protected:
  Graficos() {
    PuntosBarrido = 5;
    BarridoAdq.eje = corvane::acqdef::ClaseEje::AZIM;
    // As the definition window writes them: the labels show them so.
    BarridoAdq.inicio = {-2, "-2.00"};
    BarridoAdq.fin = {2, "2.00"};
    ModoFrecuencia = corvane::acqdef::ClaseModo::CW;
    NumeroFrecuencias = 2;
    FrecuenciasMedida = corvane::test::FrecuenciasRun({"10.5", "12"});
    ReferenciaGrafica = "0";
    EscalaGrafica = "10";
    CalSetActivo = false;
    VistaPrincipal.textoVesk = [this](const std::string& s) { vesk = s; };
    VistaPrincipal.leeTextoVesk = [this] { return vesk; };
  }
  ~Graficos() override {
    SetDoEventsHook(nullptr);
    VistaPrincipal = SalidaPrincipal{};
    forms::ResetForms();
    FrecuenciasMedida.clear();
    PuntosBarrido = 0;
  }

  // A sweep of the given values, samples 1..n.
  static std::vector<std::string> Barrido(const std::vector<std::complex<double>>& valores) {
    std::vector<std::string> b(1);
    for (const auto& v : valores) b.push_back(Muestra(v));
    return b;
  }
  static std::vector<forms::DrawOp> Lineas(const forms::PictureBox& p, long color) {
    using forms::DrawOp;
    std::vector<DrawOp> v;
    for (const DrawOp& op : p.Drawing())
      if (op.type == DrawOp::Line && op.color == color) v.push_back(op);
    return v;
  }

  std::string vesk;
};

TEST_F(Graficos, GridAndLabelsOfAPanel) {
  DibujaRejillaGrafica(-30, 10, 1, 1);
  frmGraficosResultados& f = forms::The<frmGraficosResultados>();
  EXPECT_TRUE(f.Visible());
  const forms::PictureBox& p = f.pctGrafica[1];
  EXPECT_EQ(p.ScaleLeft(), 1);
  EXPECT_EQ(p.ScaleWidth(), 4);
  EXPECT_EQ(p.ScaleTop(), -30);
  EXPECT_EQ(p.ScaleHeight(), -100);
  std::vector<forms::DrawOp> rejilla = Lineas(p, forms::vbGrayText);
  ASSERT_EQ(rejilla.size(), 18u);
  for (int i = 0; i < 9; ++i) {
    EXPECT_DOUBLE_EQ(rejilla[i].y1, -130 + (i + 1) * 10.0) << i;  // every 10 dB
    EXPECT_DOUBLE_EQ(rejilla[i].x1, 1);
    EXPECT_DOUBLE_EQ(rejilla[i].x2, 5);
    EXPECT_DOUBLE_EQ(rejilla[9 + i].x1, 1 + (i + 1) * 0.4) << i;
  }
  EXPECT_EQ(f.lblResYI[1].Caption(), "-30.00");
  EXPECT_EQ(f.lblResYF[1].Caption(), "-130.00");
  EXPECT_EQ(f.lblResXI[1].Caption(), "-2.00");
  EXPECT_EQ(f.lblResXF[1].Caption(), "2.00");
  EXPECT_EQ(f.lblResFrec[0].Caption(), "AZIM");
  EXPECT_EQ(f.lblResDb[0].Caption(), "dB");

  CalSetActivo = true;
  DibujaRejillaGrafica(50, 10, 2, 1);
  EXPECT_EQ(f.lblResDb[1].Caption(), "dBi");
  EXPECT_EQ(f.lblResYI[2].Caption(), "50.00");

  // No points: nothing drawn.
  PuntosBarrido = 0;
  f.pctGrafica[1].Cls();
  DibujaRejillaGrafica(-30, 10, 1, 1);
  EXPECT_TRUE(f.pctGrafica[1].Drawing().empty());
}

TEST_F(Graficos, SweepDrawnAtItsLevelsInDecibels) {
  const std::vector<std::complex<double>> valores = {{1, 0}, {0.1, 0}, {0, 0.5}, {-0.3, 0.4}, {3e-3, -4e-3}};
  int color = 4;
  RepresentaBarrido(Barrido(valores), "Horizontal - Barrido: 1 - Frecuencia: 10.5GHz", color, 1, 1);
  frmGraficosResultados& f = forms::The<frmGraficosResultados>();
  std::vector<forms::DrawOp> traza = Lineas(f.pctGrafica[1], forms::QBColor(4));
  ASSERT_EQ(traza.size(), 5u);
  for (std::size_t k = 0; k < 5; ++k) {
    const double nivel = 10 * std::log10(std::norm(valores[k]));
    EXPECT_NEAR(traza[k].y2, nivel, 1e-9) << k;
    EXPECT_DOUBLE_EQ(traza[k].x2, static_cast<double>(k + 1));
  }
  // The first line starts where the first point is.
  EXPECT_DOUBLE_EQ(traza[0].x1, 1);
  EXPECT_NEAR(traza[0].y1, 0, 1e-12);
  EXPECT_EQ(f.lblResZona[1].Caption(), "Horizontal - Barrido: 1 - Frecuencia: 10.5GHz");
  EXPECT_TRUE(f.lblResZona[1].Visible());
  // Panel 1 had its grid drawn first.
  EXPECT_EQ(Lineas(f.pctGrafica[1], forms::vbGrayText).size(), 18u);
  EXPECT_TRUE(f.pctGrafica[2].Drawing().empty());
}

TEST_F(Graficos, SamplesThatEndTheDrawingOfASweep) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Caso {
    const char* nombre;
    std::complex<double> tercera;
    bool aviso;
  };
  for (const Caso& c : {Caso{"infinity", {inf, 0}, true}, Caso{"not a number", {0, std::nan("")}, true},
                        Caso{"zero", {0, 0}, false}}) {
    vesk = "MIDIENDO...";
    forms::ResetForms();
    int color = 2;
    RepresentaBarrido(Barrido({{1, 0}, {0.5, 0}, c.tercera, {0.5, 0}, {1, 0}}), "t", color, 2, 1);
    frmGraficosResultados& f = forms::The<frmGraficosResultados>();
    EXPECT_EQ(Lineas(f.pctGrafica[2], forms::QBColor(2)).size(), 2u) << c.nombre;
    EXPECT_EQ(vesk, c.aviso ? "Error al representar los datos" : "MIDIENDO...") << c.nombre;
  }
  // A sweep read short (a failed trace) draws what it has and stops.
  forms::ResetForms();
  int color = 2;
  RepresentaBarrido(Barrido({{1, 0}, {0.5, 0}}), "t", color, 2, 1);
  EXPECT_EQ(Lineas(forms::The<frmGraficosResultados>().pctGrafica[2], forms::QBColor(2)).size(), 2u);
}

TEST_F(Graficos, NegativeColourIsRaisedInTheCallersVariable) {
  int color = -2;
  RepresentaBarrido(Barrido({{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}}), "t", color, 2, 1);
  EXPECT_EQ(color, 13);
  EXPECT_EQ(Lineas(forms::The<frmGraficosResultados>().pctGrafica[2], forms::QBColor(13)).size(), 5u);
  // A colour outside the palette draws nothing.
  forms::ResetForms();
  color = 16;
  RepresentaBarrido(Barrido({{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}}), "t", color, 2, 1);
  for (const forms::DrawOp& op : forms::The<frmGraficosResultados>().pctGrafica[2].Drawing())
    EXPECT_NE(op.type, forms::DrawOp::Line);
}

TEST_F(Graficos, LegendOfTheFrequencies) {
  // Single frequency: panel 1 the frequency as written, panel 2 a line per grid drawn.
  DibujaRejillaGrafica(0, 10, 1, 1);
  DibujaRejillaGrafica(0, 10, 2, 1);
  DibujaRejillaGrafica(0, 10, 2, 2);
  frmGraficosResultados& f = forms::The<frmGraficosResultados>();
  EXPECT_EQ(f.rtxtLeyenda[1].Text(), "10.5 Ghz");
  EXPECT_EQ(f.rtxtLeyenda[2].Text(), "10.500 Ghz\r\n12.000 Ghz\r\n");
  for (int i = 0; i < 22; ++i) EXPECT_EQ(f.rtxtLeyenda[2].ColorAt(i), forms::QBColor(4)) << i;

  // Multifrequency, three frequencies: one line each, in colours 14, 13 and 12.
  ModoFrecuencia = corvane::acqdef::ClaseModo::MF;
  NumeroFrecuencias = 3;
  FrecuenciasMedida = corvane::test::FrecuenciasRun({"9", "10.25", "11"});
  DibujaRejillaGrafica(-30, 10, 1, 0);
  const std::string leyenda = f.rtxtLeyenda[1].Text();
  EXPECT_EQ(leyenda, "9.000 Ghz\r\n10.250 Ghz\r\n11.000 Ghz\r\n");
  EXPECT_EQ(f.rtxtLeyenda[1].ColorAt(0), forms::QBColor(14));
  EXPECT_EQ(f.rtxtLeyenda[1].ColorAt(static_cast<int>(leyenda.find("10.250"))), forms::QBColor(13));
  EXPECT_EQ(f.rtxtLeyenda[1].ColorAt(static_cast<int>(leyenda.find("11.000")) + 3), forms::QBColor(12));
}

// STOP while a sweep is drawn: the window stays until the drawing has stopped, at its next point,
// and is unloaded then; the next sweep brings it back cleared.
TEST_F(Graficos, UnloadAskedWhileDrawingWaitsForTheDrawingToStop) {
  frmGraficosResultados* ventana = nullptr;
  int eventos = 0;
  bool descargadaDurante = false;
  SetDoEventsHook([&] {
    ++eventos;
    if (eventos == 4) DescargaGraficosResultados();
    if (eventos >= 4 && forms::Existing<frmGraficosResultados>() != ventana) descargadaDurante = true;
  });
  ventana = &forms::The<frmGraficosResultados>();
  int color = 4;
  RepresentaBarrido(Barrido({{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}}), "t", color, 2, 1);
  EXPECT_FALSE(descargadaDurante);
  EXPECT_EQ(forms::Existing<frmGraficosResultados>(), nullptr);
  EXPECT_EQ(eventos, 4);
  EXPECT_EQ(Lineas(ventana->pctGrafica[2], forms::QBColor(4)).size(), 2u);
  SetDoEventsHook(nullptr);

  // Not drawing: the unload is at once.
  forms::The<frmGraficosResultados>();
  DescargaGraficosResultados();
  EXPECT_EQ(forms::Existing<frmGraficosResultados>(), nullptr);
  RepresentaBarrido(Barrido({{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}}), "t", color, 2, 1);
  EXPECT_EQ(Lineas(forms::The<frmGraficosResultados>().pctGrafica[2], forms::QBColor(4)).size(), 5u);
}

}  // namespace
}  // namespace corvane::test

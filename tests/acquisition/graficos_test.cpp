// The live plot: the grid and labels of a panel, each sweep drawn at 20 log10 of its samples'
// magnitude (worked out here from the samples, not from the plot), a sample of magnitude zero at
// the panel's bottom, the legend of the frequencies and polarisations and its colours, the samples
// that end a sweep's drawing, and the unload that STOP asks for while a sweep is being drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "acquisition/VeskVariablesCom.h"
#include "acquisition/frmGraficosResultados.h"
#include "platform/clock/clock.h"
#include "platform/forms/forms.h"
#include "tests/acquisition/rango_adquisicion.h"
#include "tests/support/estado_run.h"

namespace corvane::test {
namespace {

class Graficos : public ::testing::Test {
 protected:
  Graficos() {
    PuntosBarrido = 5;
    BarridoEnCurso().eje = corvane::acqdef::ClaseEje::AZIM;
    // As the definition window writes them: the labels show them so.
    BarridoEnCurso().inicio = {-2, "-2.00"};
    BarridoEnCurso().fin = {2, "2.00"};
    ModoFrecuencia = corvane::acqdef::ClaseModo::CW;
    NumeroFrecuencias = 2;
    FrecuenciasMedida = corvane::test::FrecuenciasRun({"10.5", "12"});
    ReferenciaGrafica = "0";
    EscalaGrafica = "10";
    CalSetActivo = false;
    VistaPrincipal.textoVesk = [this](const std::string& s) { vesk = s; };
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
  // Values of fewer than 24 significant bits, which the analyzer's samples carry whole.
  const std::vector<std::complex<double>> valores = {{1, 0}, {0.125, 0}, {0, 0.5}, {-0.375, 0.5}, {0x3p-10, -0x4p-10}};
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

// The plot draws the value the measurement files take from a sample (its fraction summed in
// single precision), not the double its bytes spell: 1.5 + 2^-24 + 2^-26 as sent is drawn at 1.5,
// and 0.1 at the float nearest it.
TEST_F(Graficos, SweepDrawnAtTheValuesTheFilesTake) {
  auto bytes = [](std::uint64_t re, std::uint64_t im) {
    std::string b;
    for (std::uint64_t v : {re, im})
      for (int i = 7; i >= 0; --i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
    return b;
  };
  std::vector<std::string> barrido = {"", bytes(0x3FF8000014000000, 0), bytes(0, 0x3FB999999999999A),
                                      bytes(0x3FF0000000000000, 0), bytes(0x3FF0000000000000, 0), bytes(0x3FF0000000000000, 0)};
  int color = 4;
  RepresentaBarrido(barrido, "t", color, 2, 1);
  const std::vector<forms::DrawOp> traza = Lineas(forms::The<frmGraficosResultados>().pctGrafica[2], forms::QBColor(4));
  ASSERT_EQ(traza.size(), 5u);
  EXPECT_DOUBLE_EQ(traza[0].y2, 20 * std::log10(1.5));
  EXPECT_DOUBLE_EQ(traza[1].y2, 20 * std::log10(13421773 * 0x1p-27));
  EXPECT_DOUBLE_EQ(traza[2].y2, 0);
}

TEST_F(Graficos, SamplesThatEndTheDrawingOfASweep) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Caso {
    const char* nombre;
    std::complex<double> tercera;
    bool aviso;
  };
  for (const Caso& c : {Caso{"infinity", {inf, 0}, true}, Caso{"not a number", {0, std::nan("")}, true}}) {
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

// A sample whose two halves are zero has no level in dB: it is drawn at the panel's bottom level
// (-130 dB for a panel from -30 dB at 10 dB a division) and the rest of the sweep is drawn, wherever
// in the sweep it comes (the simulated antenna's first point of a sweep from AZIM -180 is one).
TEST_F(Graficos, ZeroSampleIsDrawnAtThePanelsBottomAndTheSweepGoesOn) {
  ReferenciaGrafica = "-30";
  for (std::size_t cero : {0u, 2u, 4u}) {
    forms::ResetForms();
    std::vector<std::complex<double>> valores = {{0x1p-3, 0}, {0, 0x1p-7}, {-0x1p-10, 0}, {0x3p-10, 0x4p-10}, {0x1p-6, 0}};
    valores[cero] = {0, 0};
    for (int panel : {2, 1}) {
      DibujaRejillaGrafica(-30, 10, panel, 1);
      int color = 4;
      RepresentaBarrido(Barrido(valores), "t", color, panel, 1);
      const std::vector<forms::DrawOp> traza = Lineas(forms::The<frmGraficosResultados>().pctGrafica[panel], forms::QBColor(4));
      ASSERT_EQ(traza.size(), 5u) << "zero at point " << cero + 1 << ", panel " << panel;
      for (std::size_t k = 0; k < 5; ++k) {
        const double nivel = k == cero ? -130 : 10 * std::log10(std::norm(valores[k]));
        EXPECT_NEAR(traza[k].y2, nivel, 1e-9) << "zero at point " << cero + 1 << ", point " << k + 1;
      }
      EXPECT_NEAR(traza[0].y1, cero == 0 ? -130 : 10 * std::log10(std::norm(valores[0])), 1e-9);
    }
  }
  EXPECT_EQ(vesk, "");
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
  // Single frequency, one polarisation: panel 1 the frequency as written, panel 2 a line per
  // frequency whose grid was drawn, each in the colour of its traces, the first in colour 4.
  DibujaRejillaGrafica(0, 10, 1, 1);
  DibujaRejillaGrafica(0, 10, 2, 1);
  DibujaRejillaGrafica(0, 10, 2, 2);
  frmGraficosResultados& f = forms::The<frmGraficosResultados>();
  EXPECT_EQ(f.rtxtLeyenda[1].Text(), "10.5 Ghz");
  for (int i = 0; i < 8; ++i) EXPECT_EQ(f.rtxtLeyenda[1].ColorAt(i), forms::QBColor(4)) << i;
  EXPECT_EQ(f.rtxtLeyenda[2].Text(), "10.500 Ghz\r\n12.000 Ghz\r\n");
  for (int i = 0; i < 12; ++i) EXPECT_EQ(f.rtxtLeyenda[2].ColorAt(i), forms::QBColor(4)) << i;
  for (int i = 12; i < 24; ++i) EXPECT_EQ(f.rtxtLeyenda[2].ColorAt(i), forms::QBColor(1)) << i;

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

// Two polarisations: the legend of "Previous sweeps" names each pass's polarisation on a line of
// its own, in the colour its traces are drawn in, and lists a pass once however often its grid is
// drawn (a resumed run draws it again). Panel 1's legend takes the colour of the trace it shows.
TEST_F(Graficos, EachPolarisationHasItsLineAndColour) {
  frmGraficosResultados& f = forms::The<frmGraficosResultados>();
  // H/V, two frequencies: H then V of 10.5 GHz, then of 12 GHz.
  for (int frecuencia : {1, 2})
    for (PolarizacionTraza p : {PolarizacionTraza::H, PolarizacionTraza::V}) {
      DibujaRejillaGrafica(0, 10, 1, frecuencia, {p});
      DibujaRejillaGrafica(0, 10, 2, frecuencia, {p});
    }
  DibujaRejillaGrafica(0, 10, 2, 2, {PolarizacionTraza::V});
  const std::string hv = f.rtxtLeyenda[2].Text();
  EXPECT_EQ(hv, "10.500 Ghz H\r\n10.500 Ghz V\r\n12.000 Ghz H\r\n12.000 Ghz V\r\n");
  struct Linea {
    const char* texto;
    int color;
  };
  for (const Linea& l : {Linea{"10.500 Ghz H", 4}, Linea{"10.500 Ghz V", 1}, Linea{"12.000 Ghz H", 2}, Linea{"12.000 Ghz V", 5}}) {
    const int desde = static_cast<int>(hv.find(l.texto));
    for (int i = desde; i < desde + 14; ++i) EXPECT_EQ(f.rtxtLeyenda[2].ColorAt(i), forms::QBColor(l.color)) << l.texto << " " << i;
  }
  // The traces are drawn in their line's colour, and panel 1's legend shows the one drawn last.
  int color = ColorTraza(2, PolarizacionTraza::V);
  RepresentaBarrido(Barrido({{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}}), "Vertical - Barrido: 1 - Frecuencia: 12GHz", color, 1, 2);
  EXPECT_EQ(Lineas(f.pctGrafica[1], forms::QBColor(5)).size(), 5u);
  EXPECT_EQ(f.rtxtLeyenda[1].Text(), "12 Ghz");
  EXPECT_EQ(f.rtxtLeyenda[1].ColorAt(0), forms::QBColor(5));

  // Co-polar and cross-polar: both lines when the frequency's grid is drawn.
  forms::ResetForms();
  frmGraficosResultados& g = forms::The<frmGraficosResultados>();
  DibujaRejillaGrafica(0, 10, 2, 1, {PolarizacionTraza::CP, PolarizacionTraza::XP});
  const std::string cx = g.rtxtLeyenda[2].Text();
  EXPECT_EQ(cx, "10.500 Ghz CP\r\n10.500 Ghz XP\r\n");
  EXPECT_EQ(g.rtxtLeyenda[2].ColorAt(0), forms::QBColor(4));
  EXPECT_EQ(g.rtxtLeyenda[2].ColorAt(static_cast<int>(cx.find("XP"))), forms::QBColor(1));
}

// The colours of the lines, in the order a run lists them: the first in colour 4, every one
// readable on the light background (no white, yellow, light grey, light green or cyan), and each
// one unlike the line before it; round again after ten.
TEST_F(Graficos, TraceColours) {
  using P = PolarizacionTraza;
  struct Caso {
    int frecuencia;
    P p;
    int color;
  };
  for (const Caso& c : {Caso{1, P::Unica, 4}, Caso{2, P::Unica, 1}, Caso{3, P::Unica, 2}, Caso{1, P::H, 4}, Caso{1, P::V, 1},
                        Caso{2, P::H, 2}, Caso{2, P::V, 5}, Caso{1, P::CP, 4}, Caso{1, P::XP, 1}, Caso{3, P::XP, 6},
                        Caso{11, P::Unica, 4}, Caso{6, P::V, 1}})
    EXPECT_EQ(ColorTraza(c.frecuencia, c.p), c.color) << c.frecuencia << " " << static_cast<int>(c.p);
  int anterior = -1;
  for (int linea = 1; linea <= 20; ++linea) {
    const int color = ColorTraza(linea, P::Unica);
    EXPECT_TRUE(color != 7 && color != 10 && color != 11 && color != 14 && color != 15) << linea;
    EXPECT_NE(color, anterior) << linea;
    anterior = color;
  }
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

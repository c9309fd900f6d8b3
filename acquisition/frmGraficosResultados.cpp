#include "acquisition/frmGraficosResultados.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <iterator>
#include <optional>

#include "acquisition/VeskVariablesCom.h"
#include "acquisition/instrumentos/Muestra.h"
#include "platform/clock/clock.h"
#include "platform/text/vbtext.h"
#include "positioner/VeskCanBus.h"

namespace text = corvane::text;

namespace {

// A sweep being drawn, and an unload asked for meanwhile.
int g_dibujando = 0;
bool g_descargaPendiente = false;

corvane::forms::Font Palatino() {
  corvane::forms::Font f;
  f.name = "Palatino Linotype";
  f.size = 8.25;
  return f;
}

// The window as the loops find it: loaded (and cleared) on first use.
frmGraficosResultados& Ventana() { return corvane::forms::The<frmGraficosResultados>(); }

// Whether this instance is still the window (STOP or the close box may have unloaded it while the
// drawing let events through).
bool SigueCargada(const frmGraficosResultados& f) {
  return corvane::forms::Existing<frmGraficosResultados>() == &f && f.IsLoaded() && !g_descargaPendiente;
}

// The legend line of frequency i: its value with three decimals and " Ghz".
std::string LineaLeyenda(int i) {
  return text::Format(FrecuenciasMedida[static_cast<std::size_t>(i)].Ghz(), "#0.000") + " Ghz";
}

// Keeps the drawing count while a sweep is drawn, and unloads afterwards when asked meanwhile.
class Dibujando {
 public:
  Dibujando() { ++g_dibujando; }
  ~Dibujando() {
    if (--g_dibujando == 0 && g_descargaPendiente) DescargaGraficosResultados();
  }
  Dibujando(const Dibujando&) = delete;
  Dibujando& operator=(const Dibujando&) = delete;
};

}  // namespace

frmGraficosResultados::frmGraficosResultados()
    : Form("frmGraficosResultados", "Measurements", {0, 0, 10725, 9255}),
      cmbResulOK(this, "cmbResulOK", {9120, 4290, 1335, 405}, "Exit") {
  using corvane::forms::vbCenter;
  using corvane::forms::Label;
  using corvane::forms::Rect;
  SetBorderStyle(corvane::forms::vbFixedDialog);
  SetMaxButton(false);
  SetMinButton(false);
  SetShowInTaskbar(false);
  SetStartUpPosition(corvane::forms::vbStartUpScreen);

  const char* titulos[] = {"Actual sweep", "Previous sweeps"};
  for (int i = 0; i < 2; ++i) {
    const int panel = i + 1;
    corvane::forms::Frame& marco = Frame1.Add(i, Rect{360, i == 0 ? 120 : 4800, 10095, 4095}, "");
    Label& titulo = txtAcum.Add(i, Rect{240, 120, 3000, 285}, titulos[i]);
    titulo.SetContainer(&marco);
    corvane::forms::Font negrita;
    negrita.bold = true;
    titulo.SetFont(negrita);

    corvane::forms::PictureBox& grafica = pctGrafica.Add(panel, Rect{960, 480, 7215, 2655});
    grafica.SetContainer(&marco);
    grafica.SetAutoRedraw(true);
    grafica.SetBackColor(corvane::forms::vbWindowBackground);
    corvane::forms::RichTextBox& leyenda = rtxtLeyenda.Add(panel, Rect{8640, 480, 1335, 2655});
    leyenda.SetContainer(&marco);
    leyenda.SetLocked(true);
    leyenda.SetTabStop(false);

    Label& yi = lblResYI.Add(panel, Rect{360, 480, 600, 255}, "");
    Label& yf = lblResYF.Add(panel, Rect{360, 3000, 600, 255}, "");
    Label& xi = lblResXI.Add(panel, Rect{840, 3240, 720, 255}, "");
    Label& xf = lblResXF.Add(panel, Rect{7920, 3240, 720, 255}, "");
    Label& eje = lblResFrec.Add(i, Rect{3480, 3240, 2175, 255}, "");
    Label& unidad = lblResDb.Add(i, Rect{240, 1560, 600, 255}, "");
    eje.SetAlignment(vbCenter);
    unidad.SetAlignment(vbCenter);
    Label& zona = lblResZona.Add(panel, Rect{1440, i == 0 ? 3480 : 3600, 6015, 375}, "");
    zona.SetAlignment(vbCenter);
    zona.SetBorderStyle(1);
    zona.SetTransparent(true);
    zona.SetFont(Palatino());
    zona.SetVisible(false);
    for (Label* l : {&yi, &yf, &xi, &xf, &eje, &unidad, &zona}) l->SetContainer(&marco);
  }
  cmbResulOK.OnClick = [this] { cmbResulOK_Click(); };
}

void frmGraficosResultados::clear() {
  pctGrafica[1].Cls();
  pctGrafica[2].Cls();
}

void frmGraficosResultados::Form_Load() {
  clear();
  if (VistaPrincipal.graficaCargada) VistaPrincipal.graficaCargada(true);
}

// The close box puts the window out of sight and keeps what it holds, for the next sweep or the
// main window to show again.
void frmGraficosResultados::Form_QueryUnload(int& cancel, int unloadMode) {
  if (unloadMode != corvane::forms::vbFormControlMenu) return;
  cancel = 1;
  Hide();
}

void frmGraficosResultados::Form_Unload(int&) {
  if (VistaPrincipal.graficaCargada) VistaPrincipal.graficaCargada(false);
}

void frmGraficosResultados::cmbResulOK_Click() { Hide(); }

void MuestraGraficosResultados() {
  if (auto* f = corvane::forms::Existing<frmGraficosResultados>(); f != nullptr && f->IsLoaded()) f->Show();
}

void DescargaGraficosResultados() {
  if (g_dibujando > 0) {
    g_descargaPendiente = true;
    return;
  }
  g_descargaPendiente = false;
  corvane::forms::UnloadForm<frmGraficosResultados>();
}

namespace {

// The polarisation as the legend names it.
std::string NombrePolarizacion(PolarizacionTraza p) {
  switch (p) {
    case PolarizacionTraza::H: return " H";
    case PolarizacionTraza::V: return " V";
    case PolarizacionTraza::CP: return " CP";
    case PolarizacionTraza::XP: return " XP";
    case PolarizacionTraza::Unica: break;
  }
  return "";
}

// The grid, labels and legend of a panel; `colorActual` is the colour of the trace panel 1 is
// about to show (single-frequency runs).
void Rejilla(double referencia, double escala, int panel, int frecuencia, const std::vector<PolarizacionTraza>& polarizaciones,
             int colorActual) {
  const double inferior = referencia - 10 * escala;
  if (PuntosBarrido <= 0) return;
  frmGraficosResultados& f = Ventana();
  corvane::forms::PictureBox& grafica = f.pctGrafica[panel];
  const double n = PuntosBarrido;
  // A sweep of one point still gets a scale that has a width.
  grafica.Scale(1, referencia, n > 1 ? n : 2, inferior);
  grafica.SetDrawWidth(1);
  for (int i = 1; i <= 9; ++i) {
    const double y = inferior - i * (inferior - referencia) / 10;
    grafica.Line(1, y, n, y, corvane::forms::vbGrayText);
  }
  for (int i = 1; i <= 9; ++i) {
    const double x = 1 + i * (n - 1) / 10;
    grafica.Line(x, referencia, x, inferior, corvane::forms::vbGrayText);
  }

  const corvane::acqdef::FilaDefinicion& barrido = corvane::acquisition::CorridaEnCurso().progreso.barrido.fila;
  f.lblResFrec[panel - 1].SetCaption(std::string(corvane::acqdef::NombreEje(barrido.eje)));
  f.lblResDb[panel - 1].SetCaption(CalSetActivo ? "dBi" : "dB");
  f.lblResXI[panel].SetCaption(barrido.inicio.texto);
  f.lblResXF[panel].SetCaption(barrido.fin.texto);
  f.lblResYI[panel].SetCaption(text::Format(referencia, "##0.00"));
  f.lblResYF[panel].SetCaption(text::Format(inferior, "##0.00"));

  corvane::forms::RichTextBox& leyenda = f.rtxtLeyenda[panel];
  const int ultima = static_cast<int>(FrecuenciasMedida.size()) - 1;
  if (ModoMultifrecuencia()) {
    // One line a frequency, in the colours its traces are drawn in: 14 down to 0, and round again
    // from the sixteenth frequency on.
    const int nf = NumeroFrecuenciasAdq();
    std::string t;
    for (int i = 1; i <= nf && i <= ultima; ++i) t += LineaLeyenda(i) + text::kCrLf;
    leyenda.SetText(t);
    int posicion = 0;
    for (int i = 1; i <= nf && i <= ultima; ++i) {
      const int largo = static_cast<int>(LineaLeyenda(i).size()) + 2;
      leyenda.SetSelStart(posicion);
      leyenda.SetSelLength(largo);
      leyenda.SetSelColor(corvane::forms::QBColor(14 - (i - 1) % 15));
      posicion += largo;
    }
  } else if (frecuencia >= 1 && frecuencia <= ultima) {
    if (panel == 1) {
      leyenda.SetText(FrecuenciasMedida[static_cast<std::size_t>(frecuencia)].Texto() + " Ghz");
      leyenda.SetSelStart(0);
      leyenda.SetSelLength(static_cast<int>(leyenda.Text().size()));
      leyenda.SetSelColor(corvane::forms::QBColor(colorActual));
    } else {
      for (PolarizacionTraza p : polarizaciones) {
        const frmGraficosResultados::LineaPrevia linea{frecuencia, p};
        if (std::find(f.lineasPrevias.begin(), f.lineasPrevias.end(), linea) == f.lineasPrevias.end())
          f.lineasPrevias.push_back(linea);
      }
      std::string t;
      for (const frmGraficosResultados::LineaPrevia& l : f.lineasPrevias)
        t += LineaLeyenda(l.frecuencia) + NombrePolarizacion(l.polarizacion) + text::kCrLf;
      leyenda.SetText(t);
      int posicion = 0;
      for (const frmGraficosResultados::LineaPrevia& l : f.lineasPrevias) {
        const int largo = static_cast<int>((LineaLeyenda(l.frecuencia) + NombrePolarizacion(l.polarizacion)).size()) + 2;
        leyenda.SetSelStart(posicion);
        leyenda.SetSelLength(largo);
        leyenda.SetSelColor(corvane::forms::QBColor(ColorTraza(l.frecuencia, l.polarizacion)));
        posicion += largo;
      }
    }
  }
  leyenda.SetSelStart(0);
  leyenda.SetSelLength(0);
  grafica.SetDrawWidth(1);
  f.ShowWithoutActivating();
}

}  // namespace

int ColorTraza(int frecuencia, PolarizacionTraza p) {
  // Dark red first, then colours that differ from it and from each other on a light background;
  // yellow, white, light grey and the light greens and cyans are hard to see there.
  static constexpr int kColores[] = {4, 1, 2, 5, 3, 6, 12, 9, 13, 0};
  constexpr int kCuantos = static_cast<int>(std::size(kColores));
  const bool dos = p != PolarizacionTraza::Unica;
  const bool segunda = p == PolarizacionTraza::V || p == PolarizacionTraza::XP;
  const int linea = (std::max(frecuencia, 1) - 1) * (dos ? 2 : 1) + (segunda ? 1 : 0);
  return kColores[linea % kCuantos];
}

void DibujaRejillaGrafica(double referencia, double escala, int panel, int frecuencia,
                          const std::vector<PolarizacionTraza>& polarizaciones) {
  const PolarizacionTraza primera = polarizaciones.empty() ? PolarizacionTraza::Unica : polarizaciones.front();
  Rejilla(referencia, escala, panel, frecuencia, polarizaciones, ColorTraza(frecuencia, primera));
}

void RepresentaBarrido(const std::vector<std::string>& barrido, const std::string& titulo, int& color, int panel,
                       int frecuencia) {
  frmGraficosResultados& f = Ventana();
  // The plot comes back by itself: the operator may be pressing STOP in the main window.
  f.ShowWithoutActivating();
  if (panel == 1) {
    // The legend takes the trace's colour; a colour outside the palette ends the drawing below.
    const int legible = color < 0 ? color + 15 : color;
    Rejilla(ValorSeguro(ReferenciaGrafica), ValorSeguro(EscalaGrafica), 1, frecuencia, {},
            legible >= 0 && legible <= 15 ? legible : 4);
  }
  Dibujando dibujando;
  corvane::forms::PictureBox& grafica = f.pctGrafica[panel];
  corvane::forms::Label& zona = f.lblResZona[panel];
  for (int k = 1; k <= PuntosBarrido; ++k) {
    if (static_cast<std::size_t>(k) >= barrido.size()) return;
    const std::optional<corvane::acquisition::Muestra> muestra =
        corvane::acquisition::Muestra::De(barrido[static_cast<std::size_t>(k)]);
    if (!muestra) return;
    // The value the measurement files take from the sample.
    const std::optional<std::complex<double>> valor = corvane::acquisition::ValorMuestra(*muestra);
    if (!valor) {
      PonTextoVesk("Error al representar los datos");
      return;
    }
    // A sample of magnitude zero has no level: it is drawn at the panel's bottom, and the rest of
    // the sweep after it (a null of the pattern, or the simulated antenna's first point at -180°).
    double nivel = 20 * std::log10(std::abs(*valor));
    if (std::isinf(nivel) && nivel < 0) nivel = grafica.ScaleTop() + grafica.ScaleHeight();
    if (!std::isfinite(nivel)) return;
    // Set once a sweep: the label shows the same from its first point on.
    if (zona.Caption() != titulo) zona.SetCaption(titulo);
    if (!zona.Visible()) zona.SetVisible(true);
    if (k == 1) {
      grafica.SetCurrentX(1);
      grafica.SetCurrentY(nivel);
    }
    corvane::DoEvents();
    if (!SigueCargada(f)) return;
    if (color < 0) color += 15;
    if (color < 0 || color > 15) return;
    grafica.LineTo(k, nivel, corvane::forms::QBColor(color));
    corvane::DoEvents();
    if (!SigueCargada(f)) return;
  }
}

#pragma once
// The live plot of an acquisition ("Measurements"): the amplitude of every sweep in dB over its
// points, panel 1 ("Actual sweep") for the sweep just measured and panel 2 ("Previous sweeps")
// for the earlier ones. The measurement loops draw into it through DibujaRejillaGrafica and
// RepresentaBarrido; the window is created by the first of them and comes back, cleared, after
// it was closed or unloaded.
#include <string>
#include <vector>

#include "platform/forms/forms.h"

class frmGraficosResultados : public corvane::forms::Form {
 public:
  frmGraficosResultados();

  // Panels: frames 0 and 1, pictures, legends and labels 1 and 2 (the axis and unit labels 0 and
  // 1), as the window was laid out.
  corvane::forms::ControlArray<corvane::forms::Frame> Frame1{this, "Frame1"};
  corvane::forms::ControlArray<corvane::forms::Label> txtAcum{this, "txtAcum"};
  corvane::forms::ControlArray<corvane::forms::PictureBox> pctGrafica{this, "pctGrafica"};
  corvane::forms::ControlArray<corvane::forms::RichTextBox> rtxtLeyenda{this, "rtxtLeyenda"};
  corvane::forms::ControlArray<corvane::forms::Label> lblResYI{this, "lblResYI"};
  corvane::forms::ControlArray<corvane::forms::Label> lblResYF{this, "lblResYF"};
  corvane::forms::ControlArray<corvane::forms::Label> lblResXI{this, "lblResXI"};
  corvane::forms::ControlArray<corvane::forms::Label> lblResXF{this, "lblResXF"};
  corvane::forms::ControlArray<corvane::forms::Label> lblResFrec{this, "lblResFrec"};
  corvane::forms::ControlArray<corvane::forms::Label> lblResDb{this, "lblResDb"};
  corvane::forms::ControlArray<corvane::forms::Label> lblResZona{this, "lblResZona"};
  corvane::forms::CommandButton cmbResulOK;

  // Empties both pictures.
  void clear();

  void Form_Load() override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void cmbResulOK_Click();
};

// Unloads the live plot, the one way STOP, an aborted run and the window's own Exit take it down.
// While a sweep is being drawn (the drawing lets window events through) the unload waits until the
// drawing has stopped, which it does at its next point.
void DescargaGraficosResultados();

// Draws a panel's grid (ten divisions each way), its level, sweep and unit labels and its frequency
// legend, for the top level `referencia` in dB and `escala` dB per division; `frecuencia` is the
// index of the frequency being measured (CW and LF runs). Nothing is drawn when a sweep has no
// points. Shows the window.
void DibujaRejillaGrafica(double referencia, double escala, int panel, int frecuencia);

// Draws one sweep, `barrido` holding the samples of points 1..PuntosBarrido (element 0 unused) as
// the analyzer sent them, in 20 log10 of their magnitude, in colour `color` of the 16-colour
// palette (a negative index is raised by 15 in the caller's variable); panel 1 gets its grid
// redrawn first. The description goes to the panel's description label. A sample that is not a
// number puts "Error al representar los datos" into the status box and ends the sweep's drawing;
// a sample of magnitude zero, a colour outside the palette or a sweep shorter than its points end
// it silently. Window events are let through at every point.
void RepresentaBarrido(const std::vector<std::string>& barrido, const std::string& titulo, int& color, int panel,
                       int frecuencia);

#pragma once
// The live plot of an acquisition ("Measurements"): the amplitude of every sweep in dB over its
// points, panel 1 ("Actual sweep") for the sweep just measured and panel 2 ("Previous sweeps")
// for the earlier ones. The measurement loops draw into it through DibujaRejillaGrafica and
// RepresentaBarrido; the window is created by the first of them. Its Exit button and its close
// box only put it out of sight: the run goes on drawing into it, and the next sweep, or the main
// window's LIVE PLOT button at any moment, shows it again with every sweep it had and every sweep
// measured meanwhile. The sweep shows it without taking the activation from the main window, where
// the operator may be pressing STOP just then; LIVE PLOT brings it forward, also from behind another
// window. STOP, an abandoned run and the start of the next run unload it.
#include <string>
#include <vector>

#include "platform/forms/forms.h"

// The polarisation of the traces of a single-frequency run, as the legend of "Previous sweeps"
// names it: nothing in a run of one polarisation, H or V in an H/V run, CP or XP in a
// co-polar/cross-polar run.
enum class PolarizacionTraza { Unica, H, V, CP, XP };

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
  void Form_Unload(int& cancel) override;
  void cmbResulOK_Click();

  // The lines the legend of "Previous sweeps" lists in a single-frequency run, in the order their
  // passes began: one for each frequency and polarisation, never twice.
  struct LineaPrevia {
    int frecuencia;
    PolarizacionTraza polarizacion;
    bool operator==(const LineaPrevia&) const = default;
  };
  std::vector<LineaPrevia> lineasPrevias;
};

// The colour (index of the 16-colour palette) of the traces of frequency `frecuencia` in
// polarisation `p` in a single-frequency run: "Previous sweeps" keeps every pass of every
// frequency, so each line of its legend has a colour of its own and its traces are drawn in it.
// The first line is in colour 4, as a run of one frequency and one polarisation has always been
// drawn; the next ones take colours that stand out on the window's background, round again after
// the tenth.
int ColorTraza(int frecuencia, PolarizacionTraza p);

// Unloads the live plot, the one way STOP, an aborted run and the start of a run take it down.
// While a sweep is being drawn (the drawing lets window events through) the unload waits until the
// drawing has stopped, which it does at its next point.
void DescargaGraficosResultados();

// Shows the live plot again, as it stands, when it is loaded (put out of sight by its Exit or its
// close box, or behind another window), in front and active; nothing when it is not.
void MuestraGraficosResultados();

// Draws a panel's grid (ten divisions each way), its level, sweep and unit labels and its frequency
// legend, for the top level `referencia` in dB and `escala` dB per division; `frecuencia` is the
// index of the frequency being measured (CW and LF runs) and `polarizaciones` the traces the pass
// that begins will draw (both halves of a co-polar/cross-polar step). In a single-frequency run
// panel 1's legend is the frequency as the definition writes it, in the colour of the pass's first
// trace, and panel 2's legend gets a line for each of these traces that it does not list yet, its
// value with three decimals and the polarisation, in the colour of its traces. Nothing is drawn
// when a sweep has no points. Shows the window (without activating it).
void DibujaRejillaGrafica(double referencia, double escala, int panel, int frecuencia,
                          const std::vector<PolarizacionTraza>& polarizaciones = {PolarizacionTraza::Unica});

// Draws one sweep, `barrido` holding the samples of points 1..PuntosBarrido (element 0 unused) as
// the analyzer sent them, in 20 log10 of their magnitude, in colour `color` of the 16-colour
// palette (a negative index is raised by 15 in the caller's variable); panel 1 gets its grid
// redrawn first, its legend in the trace's colour. The description goes to the panel's description
// label. A sample of magnitude zero, whose level has no value, is drawn at the panel's bottom level
// and the sweep goes on. A sample that is not a number puts "Error al representar los datos" into
// the status box and ends the sweep's drawing; a colour outside the palette or a sweep shorter than
// its points end it silently. Window events are let through at every point.
void RepresentaBarrido(const std::vector<std::string>& barrido, const std::string& titulo, int& color, int panel,
                       int frecuencia);

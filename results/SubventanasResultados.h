#pragma once
// The windows that the representation window opens (interpolation, graph settings, gain table,
// phase centre), each modal with the representation window as owner, and the checks of the stored
// settings that its Load runs, which reopen those windows until their values are right.

class frmResultados;

enum class SubventanaResultados { Interpolacion, Graficos, Ganancia, CentroFase };

// Opens one sub-window, modal over the representation window.
void AbreSubventana(SubventanaResultados cual, frmResultados& propietario);

// Checks of the stored interpolation settings (when "2D" is ticked) and of the graph settings
// (when "Draw" is ticked), run by Load: each bad value is reported, output steps are corrected to
// their expansion factors, and the window that edits a bad group (interpolation, graph settings,
// a cut list, plot options) is reopened with its CANCEL disabled until its OK accepts the values.
void ComprobacionesInterpolacion(frmResultados& ventana);
void ComprobacionesGraficos(frmResultados& ventana);


#pragma once
// The windows that the representation window opens (interpolation, graph settings, gain table,
// phase centre), each modal with the representation window as owner, and the checks of the stored
// settings that its Load runs, which reopen those windows until their values are right.

class frmResultados;

enum class SubventanaResultados { Interpolacion, Graficos, Ganancia, CentroFase };

// Opens one sub-window. A window that is not part of the program yet opens nothing.
void AbreSubventana(SubventanaResultados cual, frmResultados& propietario);

// Checks of the stored interpolation settings (when "2D" is ticked) and of the graph settings
// (when "Draw" is ticked), run by Load.
void ComprobacionesInterpolacion(frmResultados& ventana);
void ComprobacionesGraficos(frmResultados& ventana);


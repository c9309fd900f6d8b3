#pragma once
// The representation record: what a representation definition (.RDR) holds in memory, element by
// element, each value as its reader or a window's field took it: numbers with the texts they were
// written with, check-like elements as answers, the lists' choices as their texts. The
// representation window, its sub-windows, the file reader and writer and the run read and write
// these by element number; what goes out is each number's text, so that nothing reads a kept text
// again.
//
// FicherosMedida and the section flags HayInterpolacion, HayGraficos, HayCortesArg3, HayCortesArg4
// and HayTransformacion live with the main window's state (shell/Globales.h), which start-up clears.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "config/TiposConfig.h"
#include "platform/text/vbtext.h"
#include "shell/Globales.h"

// A check-like element of the record, as its reader or a window's box took it: "1" Si, "0" No,
// "2" Ilegible (greyed, not set). Its file word is "S", "N" or an empty field.
using MarcaRepresentacion = corvane::config::Respuesta;

// General settings, elements 0 to 100, each kept by the reader of its kind in the array of its
// kind, at its own element number (the other arrays leave that place empty):
//   marca: 0 compare the files, 3 interpolation wanted, 4 graphs wanted, 7 polarisation rotation,
//          11 ASCII output, 12 and 13 ASCII format module/phase and real/imaginary, 14 swap the
//          components, 15 to 22 the parameters (directivity, gain, beamwidth, tilt, phase centre,
//          XPD, CP/XP ratio, side-lobe level), 23 Euler rotation, 27 centre the pattern;
//   texto: 2 marker file, 5 output components, 6 reference polarisation, 9 normalisation (the
//          lists' texts);
//   numero: 8 rotation angle, 10 normalisation level, 24 to 26 Euler angles, 28 directivity
//          distance as shown.
struct RegistroRepresentacion {
  std::array<MarcaRepresentacion, 101> marca{};
  std::array<std::string, 101> texto;
  std::array<corvane::text::Numero, 101> numero;
};
inline RegistroRepresentacion DatosRepresentacion;
// Graph settings, elements 0 to 30, in the same way:
//   marca: 0 3-D, 1 level zones, 2 contours, 3 Arg3 cuts, 4 all Arg3 cuts, 6 Arg4 cuts, 7 all Arg4
//          cuts, 9 module, 10 phase, 11 component 1, 12 component 2, 13 XPD, 14 axial ratio, 15
//          save the plots, 21 X automatic, 25 Y automatic, 29 and 30 coarse and fine grid;
//   texto: 16 title, 17 and 18 component labels, 19 marker label, 20 Y label;
//   numero: 22 to 24 X min, max, step, 26 to 28 Y min, max, step.
struct RegistroGraficos {
  std::array<MarcaRepresentacion, 31> marca{};
  std::array<std::string, 31> texto;
  std::array<corvane::text::Numero, 31> numero;
};
inline RegistroGraficos DatosGraficos;
// Interpolation, 0 to 13: 0 to 5 the measurement's start, end and step of Arg3 and Arg4 (from the
// header analysis, never written); 6 Arg3 expansion factor, 7 to 9 Arg3 output start, end, step;
// 10 Arg4 expansion factor, 11 to 13 Arg4 output start, end, step. Element 14, the interpolation
// type, is TipoInterpolacion: "SPLINES" or "FFT".
inline std::array<corvane::text::Numero, 14> DatosInterpolacion;
inline std::string TipoInterpolacion;
// Phase centre: 0 the component (1 or 2), 1 to 4 the cuts 0, 45, 90 and 135 degrees (-1 when not
// chosen), 5 the maximum of Arg3.
inline std::array<corvane::text::Numero, 6> DatosCentroFase;

// Gain table: one row per measurement file, in list order; quantity k (1 to 6) of file i (1 to N)
// is TablaGanancia[i - 1][k - 1]: 1 standard-probe gain (dB), 2 standard-probe received power
// (dBm), 3 AUT mismatch, 4 receiver mismatch, 5 standard-probe mismatch (dB), 6 distance (cm).
using FilaGanancia = std::array<corvane::text::Numero, 6>;
inline std::vector<FilaGanancia> TablaGanancia;

// The values of the constant argument of each cut.
inline std::vector<corvane::text::Numero> CortesArg3;
inline std::vector<corvane::text::Numero> CortesArg4;
// The list the cut-list window edits: "ARG3" (CortesArg3) or "ARG4" (CortesArg4).
inline std::string ArgumentoCortes;
// Distance in cm for the directivity ("-d" line).
inline corvane::text::Numero DistanciaDirectividad;

// Geometry of the current measurement ("ESFERICO", "CILINDRICO", "PLANO", "UV"), set by the header
// analysis; while the envelope-mask window is open it holds the mask type instead.
inline std::string TipoActual;

// Owned by the representation window: the number of listed files, and the phi grid of a spherical
// measurement with the index of 180 in it (-1 when absent).
inline std::int16_t NumFicherosMedida = 0;
inline std::vector<float> ValoresPhi;
inline std::int16_t IndicePhi180 = -1;

// The three lists of the representation window and the codes the file uses for them.
struct CodigoLista {
  const char* codigo;
  const char* texto;
};
inline constexpr CodigoLista kComponentesSalida[] = {
    {"TPCX", "Theta-Phi ---> Copolar-Contrapolar"},
    {"TPTP", "Theta-Phi ---> Theta-Phi"},
    {"CXTP", "Copolar-Contrapolar ---> Theta-Phi"},
    {"CXCX", "Copolar-Contrapolar ---> Copolar-Contrapolar"},
};
inline constexpr CodigoLista kPolarizacionReferencia[] = {
    {"H", "Horizontal  (H)"},
    {"V", "Vertical (V)"},
    {"D", "Circ. a Dchas. (D)"},
    {"I", "Circ. a Izqdas. (I)"},
};
inline constexpr CodigoLista kNormalizacion[] = {
    {"SN", "Sin Normalizar"},
    {"MT", "Normalizado respecto Módulo Total"},
    {"C1", "Normalizado respecto componente 1"},
    {"C2", "Normalizado respecto componente 2"},
    {"XT", "Normalizado respecto valor exterior"},
};

// What the file reader does to the representation window while it is loaded: the enabled state of
// the distance label and box and of the two "Data" buttons. The window sets it while it exists.
struct EnlaceVentanaResultados {
  std::function<void(const std::string& control, bool habilitado)> Habilita;
};
inline EnlaceVentanaResultados VentanaResultados;

#pragma once
// One plot of the results program stand-in as an SVG document: a plot area with its axes, ticks,
// grids, title and labels, and each curve as polylines. The plot area carries its axis ranges
// (data-x-min, data-x-max, data-y-min, data-y-max), so that a reader can place a sample on it:
// x pixel = x + (value - x-min) / (x-max - x-min) * width, y pixel = y + height - (value - y-min) /
// (y-max - y-min) * height. Samples with no finite value (the magnitude of a zero) are drawn on the
// bottom edge.
//
// A curve is cut to the plot area when the document is written, not by a clip path: renderers do
// not agree on clip paths (one ignores them and draws past the axes, another fills the clip's
// rectangle), and every one draws plain polylines alike. A curve within the area is one polyline
// with one point per sample; one that leaves the area is drawn as one polyline for each stretch
// inside it, each ending where the curve crosses the edge, each with the curve's attributes.
#include <string>
#include <utility>
#include <vector>

namespace corvane::resulta {

struct EjeSvg {
  double minimo = 0, maximo = 1, paso = 0.2;
};

// An axis that holds [minimo, maximo]: the preferred step when it gives a readable number of
// ticks, otherwise a 1-2-5 step; `redondea` widens the ends to whole steps.
EjeSvg EjeAutomatico(double minimo, double maximo, double pasoPreferido, bool redondea);

struct CurvaSvg {
  std::string clase;     // "curve" (a measured component) or "mask" (the envelope mask)
  std::string etiqueta;  // legend text, Windows-1252
  std::vector<std::pair<std::string, std::string>> atributos;  // further data-* attributes
  std::vector<double> x, y;
};

struct GraficoSvg {
  std::string titulo, subtitulo, etiquetaX, etiquetaY;  // Windows-1252
  EjeSvg ejeX, ejeY;
  bool rejilla = true;       // a line at every tick
  bool rejillaFina = false;  // and four between ticks
  std::vector<CurvaSvg> curvas;
  // The UTF-8 document.
  std::string Texto() const;
};

// The plot area in the document's coordinates.
inline constexpr double kSvgAncho = 800, kSvgAlto = 580;
inline constexpr double kAreaX = 90, kAreaY = 80, kAreaAncho = 660, kAreaAlto = 360;

}  // namespace corvane::resulta

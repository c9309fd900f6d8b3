#include "standins/resulta/GraficoSvg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/text/vbtext.h"

namespace corvane::resulta {
namespace {

const char* const kColores[] = {"#1f4e9c", "#c0392b", "#1e8449", "#8e44ad", "#d35400", "#117a8b", "#7f8c8d", "#b7950b"};

std::string Num(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

std::string Exacto(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// Windows-1252 text as XML character data.
std::string Xml(const std::string& s) {
  std::string out;
  for (char c : text::Cp1252ToUtf8(s)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
    }
  }
  return out;
}

// A tick label: no more decimals than the step needs.
std::string Marca(double v, double paso) {
  int decimales = 0;
  while (decimales < 10 && std::fabs(paso * std::pow(10.0, decimales) - std::round(paso * std::pow(10.0, decimales))) > 1e-6)
    ++decimales;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.*f", decimales, std::fabs(v) < paso * 1e-9 ? 0.0 : v);
  return buf;
}

std::vector<double> Marcas(const EjeSvg& e, double paso) {
  std::vector<double> v;
  if (!(paso > 0) || !(e.maximo > e.minimo)) return v;
  const double primero = std::ceil(e.minimo / paso - 1e-9) * paso;
  for (int k = 0; k < 1000; ++k) {
    const double m = primero + k * paso;
    if (m > e.maximo + paso * 1e-9) break;
    v.push_back(m);
  }
  return v;
}

struct Punto {
  double x, y;
};

// The stretches of a line that lie within the rectangle [x0, x1] x [y0, y1], its edges included:
// each from where the line enters the rectangle (or its first point) to where it leaves it (or its
// last point). Each segment is cut by its parameter (Liang and Barsky's clipping), so that a
// stretch ends exactly on the edge, where the line crosses it.
std::vector<std::vector<Punto>> Tramos(const std::vector<Punto>& linea, double x0, double x1, double y0, double y1) {
  std::vector<std::vector<Punto>> tramos;
  std::vector<Punto> tramo;
  auto anade = [&tramo](Punto p) {
    if (tramo.empty() || std::fabs(tramo.back().x - p.x) > 1e-9 || std::fabs(tramo.back().y - p.y) > 1e-9) tramo.push_back(p);
  };
  auto cierra = [&] {
    if (!tramo.empty()) tramos.push_back(std::move(tramo));
    tramo.clear();
  };
  if (linea.size() == 1 && linea[0].x >= x0 && linea[0].x <= x1 && linea[0].y >= y0 && linea[0].y <= y1)
    tramos.push_back(linea);
  for (std::size_t i = 1; i < linea.size(); ++i) {
    const Punto a = linea[i - 1], b = linea[i];
    const double dx = b.x - a.x, dy = b.y - a.y;
    // The segment is a + t (b - a) for t from 0 to 1; each edge bounds t from below where the
    // segment runs into the rectangle across it, from above where it runs out.
    double t0 = 0, t1 = 1;
    bool fuera = false;
    const std::pair<double, double> bordes[] = {{-dx, a.x - x0}, {dx, x1 - a.x}, {-dy, a.y - y0}, {dy, y1 - a.y}};
    for (const auto& [p, q] : bordes) {
      if (p == 0) {
        fuera = fuera || q < 0;  // parallel to the edge, on its outer side
      } else if (p < 0) {
        t0 = std::max(t0, q / p);
      } else {
        t1 = std::min(t1, q / p);
      }
    }
    if (fuera || t0 > t1) {
      cierra();
      continue;
    }
    auto en = [&](double t) { return t == 0 ? a : t == 1 ? b : Punto{a.x + t * dx, a.y + t * dy}; };
    anade(en(t0));
    anade(en(t1));
    if (t1 < 1) cierra();
  }
  cierra();
  return tramos;
}

}  // namespace

EjeSvg EjeAutomatico(double minimo, double maximo, double pasoPreferido, bool redondea) {
  if (!(maximo > minimo)) {
    const double centro = std::isfinite(minimo) ? minimo : 0.0;
    minimo = centro - 1;
    maximo = centro + 1;
  }
  const double rango = maximo - minimo;
  double paso = pasoPreferido;
  if (!(paso > 0) || rango / paso > 24 || rango / paso < 2) {
    const double bruto = rango / 8;
    const double decada = std::pow(10.0, std::floor(std::log10(bruto)));
    paso = decada;
    for (double f : {1.0, 2.0, 5.0, 10.0})
      if (f * decada >= bruto) {
        paso = f * decada;
        break;
      }
  }
  EjeSvg e{minimo, maximo, paso};
  if (redondea) {
    e.minimo = std::floor(minimo / paso + 1e-9) * paso;
    e.maximo = std::ceil(maximo / paso - 1e-9) * paso;
    if (!(e.maximo > e.minimo)) e.maximo = e.minimo + paso;
  }
  return e;
}

std::string GraficoSvg::Texto() const {
  auto px = [this](double x) { return kAreaX + (x - ejeX.minimo) / (ejeX.maximo - ejeX.minimo) * kAreaAncho; };
  auto py = [this](double y) {
    if (!std::isfinite(y)) return kAreaY + kAreaAlto;
    return kAreaY + kAreaAlto - (y - ejeY.minimo) / (ejeY.maximo - ejeY.minimo) * kAreaAlto;
  };
  std::string s;
  s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(kSvgAncho) + "\" height=\"" + Num(kSvgAlto) +
       "\" viewBox=\"0 0 " + Num(kSvgAncho) + " " + Num(kSvgAlto) + "\" font-family=\"sans-serif\">\n";
  s += "<title>" + Xml(titulo) + "</title>\n";
  s += "<desc>RESULTA (programa sustituto): muestras de los listados ASCII, sin interpolar ni transformar</desc>\n";
  s += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  s += "<rect class=\"area\" x=\"" + Num(kAreaX) + "\" y=\"" + Num(kAreaY) + "\" width=\"" + Num(kAreaAncho) +
       "\" height=\"" + Num(kAreaAlto) + "\" data-x-min=\"" + Exacto(ejeX.minimo) + "\" data-x-max=\"" +
       Exacto(ejeX.maximo) + "\" data-y-min=\"" + Exacto(ejeY.minimo) + "\" data-y-max=\"" + Exacto(ejeY.maximo) +
       "\" fill=\"none\" stroke=\"black\"/>\n";

  // Grids and ticks.
  s += "<g class=\"grid\" stroke=\"#c8c8c8\" stroke-width=\"0.5\">\n";
  if (rejillaFina) {
    for (double x : Marcas(ejeX, ejeX.paso / 5))
      s += "<line x1=\"" + Num(px(x)) + "\" y1=\"" + Num(kAreaY) + "\" x2=\"" + Num(px(x)) + "\" y2=\"" +
           Num(kAreaY + kAreaAlto) + "\" stroke-dasharray=\"1,3\"/>\n";
    for (double y : Marcas(ejeY, ejeY.paso / 5))
      s += "<line x1=\"" + Num(kAreaX) + "\" y1=\"" + Num(py(y)) + "\" x2=\"" + Num(kAreaX + kAreaAncho) + "\" y2=\"" +
           Num(py(y)) + "\" stroke-dasharray=\"1,3\"/>\n";
  }
  if (rejilla) {
    for (double x : Marcas(ejeX, ejeX.paso))
      s += "<line x1=\"" + Num(px(x)) + "\" y1=\"" + Num(kAreaY) + "\" x2=\"" + Num(px(x)) + "\" y2=\"" +
           Num(kAreaY + kAreaAlto) + "\"/>\n";
    for (double y : Marcas(ejeY, ejeY.paso))
      s += "<line x1=\"" + Num(kAreaX) + "\" y1=\"" + Num(py(y)) + "\" x2=\"" + Num(kAreaX + kAreaAncho) + "\" y2=\"" +
           Num(py(y)) + "\"/>\n";
  }
  s += "</g>\n<g class=\"ticks\" font-size=\"11\">\n";
  for (double x : Marcas(ejeX, ejeX.paso))
    s += "<line x1=\"" + Num(px(x)) + "\" y1=\"" + Num(kAreaY + kAreaAlto) + "\" x2=\"" + Num(px(x)) + "\" y2=\"" +
         Num(kAreaY + kAreaAlto + 5) + "\" stroke=\"black\"/><text x=\"" + Num(px(x)) + "\" y=\"" +
         Num(kAreaY + kAreaAlto + 18) + "\" text-anchor=\"middle\">" + Marca(x, ejeX.paso) + "</text>\n";
  for (double y : Marcas(ejeY, ejeY.paso))
    s += "<line x1=\"" + Num(kAreaX - 5) + "\" y1=\"" + Num(py(y)) + "\" x2=\"" + Num(kAreaX) + "\" y2=\"" + Num(py(y)) +
         "\" stroke=\"black\"/><text x=\"" + Num(kAreaX - 8) + "\" y=\"" + Num(py(y) + 4) + "\" text-anchor=\"end\">" +
         Marca(y, ejeY.paso) + "</text>\n";
  s += "</g>\n";

  // Titles and labels.
  s += "<text class=\"title\" x=\"" + Num(kSvgAncho / 2) + "\" y=\"30\" text-anchor=\"middle\" font-size=\"16\">" +
       Xml(titulo) + "</text>\n";
  s += "<text class=\"subtitle\" x=\"" + Num(kSvgAncho / 2) + "\" y=\"52\" text-anchor=\"middle\" font-size=\"12\">" +
       Xml(subtitulo) + "</text>\n";
  s += "<text class=\"xlabel\" x=\"" + Num(kAreaX + kAreaAncho / 2) + "\" y=\"" + Num(kAreaY + kAreaAlto + 40) +
       "\" text-anchor=\"middle\" font-size=\"12\">" + Xml(etiquetaX) + "</text>\n";
  s += "<text class=\"ylabel\" x=\"24\" y=\"" + Num(kAreaY + kAreaAlto / 2) + "\" text-anchor=\"middle\" font-size=\"12\" "
       "transform=\"rotate(-90 24 " + Num(kAreaY + kAreaAlto / 2) + ")\">" + Xml(etiquetaY) + "</text>\n";

  // Curves, cut to the plot area (a sample whose abscissa is not a number ends a stretch too).
  s += "<g class=\"curves\" fill=\"none\" stroke-width=\"1.5\">\n";
  for (std::size_t c = 0; c < curvas.size(); ++c) {
    const CurvaSvg& k = curvas[c];
    std::string elemento = "<polyline class=\"" + k.clase + "\" data-label=\"" + Xml(k.etiqueta) + "\"";
    for (const auto& [nombre, valor] : k.atributos) elemento += " " + nombre + "=\"" + Xml(valor) + "\"";
    // Each element says it draws no fill: a renderer that does not pass the group's on fills a
    // polyline black.
    elemento += " fill=\"none\" stroke=\"" + std::string(kColores[c % std::size(kColores)]) + "\"";
    if (k.clase == "mask") elemento += " stroke-dasharray=\"6,3\"";
    std::vector<Punto> linea;
    auto dibuja = [&] {
      for (const std::vector<Punto>& tramo : Tramos(linea, kAreaX, kAreaX + kAreaAncho, kAreaY, kAreaY + kAreaAlto)) {
        s += elemento + " points=\"";
        for (std::size_t i = 0; i < tramo.size(); ++i) s += (i == 0 ? "" : " ") + Num(tramo[i].x) + "," + Num(tramo[i].y);
        s += "\"/>\n";
      }
      linea.clear();
    };
    // A point far off the area is cut at its edge all the same: it is held within a million
    // pixels of it, so that no step of the cut overflows.
    auto cerca = [](double v) { return std::clamp(v, -1e6, 1e6); };
    for (std::size_t i = 0; i < k.x.size() && i < k.y.size(); ++i) {
      const double x = px(k.x[i]);
      if (std::isfinite(x)) linea.push_back({cerca(x), cerca(py(k.y[i]))});
      else dibuja();
    }
    dibuja();
  }
  s += "</g>\n";

  // Legend.
  s += "<g class=\"legend\" font-size=\"11\">\n";
  for (std::size_t c = 0; c < curvas.size(); ++c) {
    const double y = kAreaY + kAreaAlto + 60 + 14.0 * static_cast<double>(c % 4);
    const double x = kAreaX + 330.0 * static_cast<double>(c / 4);
    s += "<line x1=\"" + Num(x) + "\" y1=\"" + Num(y - 4) + "\" x2=\"" + Num(x + 24) + "\" y2=\"" + Num(y - 4) +
         "\" stroke=\"" + kColores[c % std::size(kColores)] + "\" stroke-width=\"2\"" +
         (curvas[c].clase == "mask" ? " stroke-dasharray=\"6,3\"" : "") + "/><text x=\"" + Num(x + 30) + "\" y=\"" +
         Num(y) + "\">" + Xml(curvas[c].etiqueta) + "</text>\n";
  }
  s += "</g>\n</svg>\n";
  return s;
}

}  // namespace corvane::resulta

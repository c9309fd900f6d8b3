#pragma once
// An SVG plot of the results program stand-in read back with Qt's XML reader: whether it is
// well-formed, its plot area with the axis ranges, and its curves with their points. A curve cut
// by the plot's edges is drawn as several polylines in a row, with the same attributes: they are
// read as one curve, its stretches kept apart.
#include <QFile>
#include <QXmlStreamReader>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace corvane::test {

struct PuntoSvg {
  double x, y;
};

struct CurvaLeida {
  std::map<std::string, std::string> atributos;  // but its points
  std::vector<PuntoSvg> puntos;                  // of every stretch, in order
  std::vector<std::vector<PuntoSvg>> tramos;
};

struct SvgLeido {
  bool bienFormado = false;
  std::string error;
  std::map<std::string, std::string> area;
  std::vector<CurvaLeida> curvas;

  // Where a value falls on the plot area, by its axis ranges.
  double X(double x) const {
    return D("x") + (x - D("data-x-min")) / (D("data-x-max") - D("data-x-min")) * D("width");
  }
  double Y(double y) const {
    return D("y") + D("height") - (y - D("data-y-min")) / (D("data-y-max") - D("data-y-min")) * D("height");
  }
  double D(const std::string& atributo) const { return std::stod(area.at(atributo)); }
};

inline SvgLeido LeeSvg(const std::filesystem::path& ruta) {
  SvgLeido svg;
  QFile f(QString::fromStdString(ruta.string()));
  if (!f.open(QIODevice::ReadOnly)) {
    svg.error = "cannot open " + ruta.string();
    return svg;
  }
  QXmlStreamReader xml(&f);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    std::map<std::string, std::string> atributos;
    for (const QXmlStreamAttribute& a : xml.attributes())
      atributos[a.name().toString().toStdString()] = a.value().toString().toStdString();
    if (xml.name() == QString("rect") && atributos["class"] == "area") svg.area = atributos;
    if (xml.name() == QString("polyline")) {
      std::vector<PuntoSvg> tramo;
      std::istringstream s(atributos["points"]);
      for (std::string par; s >> par;) {
        const std::size_t coma = par.find(',');
        tramo.push_back({std::stod(par.substr(0, coma)), std::stod(par.substr(coma + 1))});
      }
      atributos.erase("points");
      if (svg.curvas.empty() || svg.curvas.back().atributos != atributos) svg.curvas.push_back(CurvaLeida{atributos, {}, {}});
      CurvaLeida& c = svg.curvas.back();
      c.puntos.insert(c.puntos.end(), tramo.begin(), tramo.end());
      c.tramos.push_back(std::move(tramo));
    }
  }
  svg.bienFormado = !xml.hasError() && !svg.area.empty();
  if (xml.hasError()) svg.error = xml.errorString().toStdString();
  return svg;
}

}  // namespace corvane::test

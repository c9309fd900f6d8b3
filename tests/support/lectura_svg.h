#pragma once
// An SVG plot of the results program stand-in read back with Qt's XML reader: whether it is
// well-formed, its plot area with the axis ranges, and its polylines with their points.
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
  std::map<std::string, std::string> atributos;
  std::vector<PuntoSvg> puntos;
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
      CurvaLeida c{atributos, {}};
      std::istringstream s(atributos["points"]);
      for (std::string par; s >> par;) {
        const std::size_t coma = par.find(',');
        c.puntos.push_back({std::stod(par.substr(0, coma)), std::stod(par.substr(coma + 1))});
      }
      svg.curvas.push_back(c);
    }
  }
  svg.bienFormado = !xml.hasError() && !svg.area.empty();
  if (xml.hasError()) svg.error = xml.errorString().toStdString();
  return svg;
}

}  // namespace corvane::test

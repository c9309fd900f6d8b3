#include "config/ModelosPosicionador.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/text/vbtext.h"

namespace corvane::config {

namespace {

// The numbers the controllers read in each command: five characters, so at most 99999, and a
// negative one in four digits after its sign; a speed of at least a tenth of a percent (the unit of
// its field: "00001"), an increment of at least a thousandth.
constexpr std::array<CampoControlador, 8> kCampos{{
    {"Pat", 100, -99999, 99999, "a position"},
    {"Pas", 100, -99999, 99999, "a sweep start"},
    {"Pab", 100, -99999, 99999, "a sweep end"},
    {"I", 1000, 1, 99999, "a sweep increment"},
    {"Va", 10, 1, 1000, "a speed"},
    {"W", 100, 0, 99999, "a tolerance"},
    {"Bf", 100, -99999, 99999, "a forward limit"},
    {"Br", 100, -99999, 99999, "a return limit"},
}};

// The number a field reads back as.
double Escalado(int factor, double valor) {
  const double escalado = valor * factor;
  const std::string texto = text::FormatGeneral(escalado);
  if (texto.size() <= 5 && texto.find('E') == std::string::npos) return escalado;
  return std::nearbyint(escalado);
}

}  // namespace

bool ControladorGpib(Controlador tipo) { return tipo == Controlador::ORBIT || tipo == Controlador::JAR; }

bool PosicionadorDeDrives(Controlador tipo) { return tipo == Controlador::LENZE; }

bool LimitesDeOficio(Controlador tipo, int ranura, bool planar, bool cilindrica) {
  constexpr int kEJEX = 4, kEJEY = 5;
  if (tipo != Controlador::JAR) return false;
  return (planar && (ranura == kEJEX || ranura == kEJEY)) || (cilindrica && ranura == kEJEY);
}

const CampoControlador& CampoDe(OrdenControlador orden) { return kCampos[static_cast<std::size_t>(orden)]; }

bool ArgumentoControlador(int factor, double valor, std::string& campo) {
  const double escalado = valor * factor;
  if (!std::isfinite(escalado)) return false;
  // Plain decimal text in five characters; a value with more decimals than the field holds goes
  // to the controller's resolution, a whole number.
  for (const double v : {escalado, std::nearbyint(escalado)}) {
    const std::string texto = text::FormatGeneral(v);
    if (texto.size() <= 5 && texto.find('E') == std::string::npos) {
      campo = std::string(5 - texto.size(), '0') + texto;
      return true;
    }
  }
  return false;
}

std::optional<std::string> ArgumentoOrden(OrdenControlador orden, double valor) {
  const CampoControlador& c = CampoDe(orden);
  std::string campo;
  if (!ArgumentoControlador(c.factor, valor, campo)) return std::nullopt;
  const double leido = Escalado(c.factor, valor);
  if (leido < c.minimo || leido > c.maximo) return std::nullopt;
  return campo;
}

ValoresOrden ValoresDe(OrdenControlador orden) {
  const CampoControlador& c = CampoDe(orden);
  // A negative number holds four digits after its sign.
  return {std::max(c.minimo, -9999.0) / c.factor, std::min(c.maximo, 99999.0) / c.factor};
}

void RecorridoRotativo(double ida, double ret, double& idaGrados, double& retGrados) {
  double recorrido = 0;
  if (ida != ret) {
    recorrido = std::fmod(ida - ret, 360.0);
    if (recorrido <= 0) recorrido += 360;
  }
  retGrados = ret - 360 * std::floor((ret + 180) / 360);
  idaGrados = retGrados + recorrido;
}

double EnRecorrido(double angulo, double retGrados) {
  return retGrados + std::fmod(std::fmod(angulo - retGrados, 360.0) + 360.0, 360.0);
}

}  // namespace corvane::config

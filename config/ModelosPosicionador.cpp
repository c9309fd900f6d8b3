#include "config/ModelosPosicionador.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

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

bool MueveLimitadoPorRegla(Controlador tipo) { return tipo == Controlador::ORBIT; }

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

double ValorLeido(OrdenControlador orden, double valor) {
  const CampoControlador& c = CampoDe(orden);
  return Escalado(c.factor, valor) / c.factor;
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

namespace {

// An angle counted from 0 up to 360 (360 excluded).
double En360(double a) {
  const double v = std::fmod(a, 360.0);
  return v < 0 ? v + 360 : v;
}
// An angle counted from -180 (excluded) up to 180.
double En180(double a) {
  const double v = En360(a);
  return v > 180 ? v - 360 : v;
}
// A degree's ten-thousandth: what a place the run noted in single precision may differ by.
constexpr double kHolgura = 1e-4;

}  // namespace

double CaminoGiro(double desde, double hasta, char sentido) {
  if (sentido == 'f') return En360(hasta) - En360(desde);
  if (sentido == 'r') return En180(hasta) - En180(desde);
  double d = En360(hasta - desde);
  if (d > 360 - kHolgura) d = 0;
  return d > 180 ? d - 360 : d;
}

double RecorridoGiro::Lugar(double angulo) const {
  const double x = En360(angulo - ret);
  return x > 360 - kHolgura ? 0 : x;
}

bool RecorridoGiro::Dentro(double angulo) const { return Lugar(angulo) <= largo + kHolgura; }

bool RecorridoGiro::CaminoDentro(double desde, double camino) const {
  double x = Lugar(desde);
  // The far end of the travel, reached from inside it.
  if (x < kHolgura && camino < 0 && largo > 360 - kHolgura) x = largo;
  const double llega = x + camino;
  return llega >= -kHolgura && llega <= largo + kHolgura;
}

double RecorridoGiro::Inferior() const { return ret + largo < 360 - kHolgura ? ret : ret - 360; }

RecorridoGiro RecorridoControlador(double ida, double ret) {
  auto positivo = [](double v) { return v < 0 ? v + 360 : v; };
  RecorridoGiro r;
  r.ret = En360(positivo(ret));
  const double largo = En360(positivo(ida) - r.ret);
  r.largo = largo < kHolgura ? 360 : largo;
  return r;
}

char ReglaSentidoORBIT(double actual, double destino, bool retorno) {
  if (retorno) return 'r';
  if (destino >= 180) return destino > actual ? 'r' : 'f';
  return destino > actual ? 'f' : 'r';
}

std::optional<char> SentidoLimitadoORBIT(double actual, double destino, bool retorno, const RecorridoGiro& r) {
  const char regla = ReglaSentidoORBIT(actual, destino, retorno);
  for (const char sentido : {regla, regla == 'f' ? 'r' : 'f'})
    if (r.CaminoDentro(actual, CaminoGiro(actual, destino, sentido))) return sentido;
  return std::nullopt;
}

std::optional<double> LugarSinCaminoORBIT(double destino, bool retorno, const RecorridoGiro& r) {
  // The places where the ways change, each with the angle it stands for, exactly.
  std::vector<std::pair<double, double>> marcas = {{0, r.ret}, {r.largo, r.ret + r.largo}};
  for (const double angulo : {0.0, 180.0})
    if (r.Dentro(angulo)) marcas.push_back({std::min(r.Lugar(angulo), r.largo), angulo});
  std::sort(marcas.begin(), marcas.end());
  std::vector<double> desde;
  for (std::size_t i = 0; i < marcas.size(); ++i) {
    desde.push_back(marcas[i].second);
    if (i + 1 < marcas.size() && marcas[i + 1].first - marcas[i].first > 2 * kHolgura)
      desde.push_back(r.ret + (marcas[i].first + marcas[i + 1].first) / 2);
  }
  for (const double angulo : desde)
    if (!SentidoLimitadoORBIT(En360(angulo), destino, retorno, r)) return En360(angulo);
  return std::nullopt;
}

}  // namespace corvane::config

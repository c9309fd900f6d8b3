#include "acquisition/VeskInstalacion.h"

#include "config/ClavesFichero.h"
#include "platform/error/vberror.h"
#include "platform/paths/files.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"

namespace corvane::acquisition {

const std::array<ClaveInstalacion, 6>& ClavesInstalacion() {
  static const std::array<ClaveInstalacion, 6> claves = {{{"EQUIPOS", &Instalacion::equipos, true},
                                                          {"DIRECTOR", &Instalacion::director, true},
                                                          {"LIMITES", &Instalacion::limites, true},
                                                          {"CONTROLADORES", &Instalacion::controladores, false},
                                                          {"EXE", &Instalacion::exe, false},
                                                          {"VESK", &Instalacion::vesk, true}}};
  return claves;
}

std::string TextoFicheroInstalacion(const Instalacion& i) {
  std::string t;
  for (const ClaveInstalacion& c : ClavesInstalacion()) t += text::Zoned({c.clave, i.*c.valor}) + std::string(text::kCrLf);
  return t + "FIN" + std::string(text::kCrLf);
}

namespace {

// What the run took of the file: its values, and which of the keys it reads were there.
struct LeidaInstalacion {
  Instalacion valores;
  std::array<bool, 6> vistas{};
};

// The path of the K-th key of the file where the run keeps it.
template <std::size_t K>
std::string PonRuta(LeidaInstalacion& l, const std::vector<config::Valor>& v) {
  l.valores.*ClavesInstalacion()[K].valor = v[0].texto;
  l.vistas[K] = true;
  return "";
}

// The declarations of the one reader of keyword files: each key the run reads holds a path, the
// rest of its line, that can be used within the width of a file's path, and a path that is none
// refuses the file; the controller file and the tools folder are lines the run passes over.
config::Clave<LeidaInstalacion> Declara(std::size_t k, std::string (*pon)(LeidaInstalacion&, const std::vector<config::Valor>&)) {
  const ClaveInstalacion& c = ClavesInstalacion()[k];
  if (!c.leida) return {c.clave, {}};
  config::Campo ruta{.nombre = std::string("the path of ") + c.clave, .clase = config::Clase::Ruta, .resto = true};
  ruta.ancho = kAnchoRutaFichero;
  ruta.rechaza = true;
  return {c.clave, {ruta}, pon};
}

const std::vector<config::Clave<LeidaInstalacion>>& Declaraciones() {
  static const std::vector<config::Clave<LeidaInstalacion>> claves = {
      Declara(0, PonRuta<0>), Declara(1, PonRuta<1>), Declara(2, PonRuta<2>),
      Declara(3, PonRuta<3>), Declara(4, PonRuta<4>), Declara(5, PonRuta<5>)};
  return claves;
}

}  // namespace

std::string LeeValoresInstalacion(const std::string& ruta, Instalacion& i) {
  std::vector<std::string> lineas;
  try {
    lineas = paths::ReadLines(ruta);
  } catch (const VbError& e) {
    return e.Description();
  }
  if (lineas.empty()) return "The file is empty.";
  // The run reads the file up to its FIN, the line that starts the next file of its chain.
  std::size_t fin = 0;
  while (fin < lineas.size() && PrimeraPalabra(lineas[fin]) != "FIN") ++fin;
  if (fin == lineas.size()) return "The file has no FIN line.";
  lineas.resize(fin);
  config::LineasTexto fuente(std::move(lineas));
  config::Informe informe(ruta, "the installation file");
  LeidaInstalacion leida;
  config::LeeClaves(fuente, Declaraciones(), leida, informe);
  if (informe.Rechazada()) return informe.fallo;
  // The program writes this file just before the run: anything in it the run would pass over is
  // damage, and no run starts on it.
  if (!informe.pasada.empty()) return informe.pasada;
  for (std::size_t k = 0; k < ClavesInstalacion().size(); ++k) {
    const ClaveInstalacion& c = ClavesInstalacion()[k];
    if (c.leida && !leida.vistas[k]) return "The line " + std::string(c.clave) + " is missing before FIN.";
    if (c.leida && (leida.valores.*c.valor).empty()) return "The path of " + std::string(c.clave) + " is missing.";
  }
  i = leida.valores;
  return "";
}

}  // namespace corvane::acquisition

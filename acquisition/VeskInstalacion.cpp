#include "acquisition/VeskInstalacion.h"

#include <set>

#include "config/FicheroConfig.h"
#include "platform/error/vberror.h"
#include "platform/paths/files.h"
#include "platform/text/vbtext.h"
#include "shell/Funciones.h"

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

std::string LeeValoresInstalacion(const std::string& ruta, Instalacion& i) {
  std::vector<std::string> lineas;
  try {
    lineas = paths::ReadLines(ruta);
  } catch (const VbError& e) {
    return e.Description();
  }
  if (lineas.empty()) return "The file is empty.";
  std::set<std::string> vistas;
  for (std::size_t n = 0; n < lineas.size(); ++n) {
    const std::string clave = PrimeraPalabra(lineas[n]);
    const std::string donde = "Line " + std::to_string(n + 1) + " (" + clave + "): ";
    if (clave == "FIN") {
      for (const ClaveInstalacion& c : ClavesInstalacion())
        if (c.leida && !vistas.count(c.clave)) return "The line " + std::string(c.clave) + " is missing before FIN.";
      return "";
    }
    for (const ClaveInstalacion& c : ClavesInstalacion()) {
      if (clave != c.clave || !c.leida) continue;
      const std::string valor = RestoLinea(lineas[n]);
      if (valor.empty()) return donde + "the path is missing.";
      if (std::string fallo = config::FalloRuta(clave, valor, kAnchoRutaFichero); !fallo.empty()) return donde + fallo;
      i.*c.valor = valor;
      vistas.insert(clave);
    }
  }
  return "The file has no FIN line.";
}

}  // namespace corvane::acquisition

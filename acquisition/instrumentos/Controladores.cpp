// The one place that maps a positioner kind to its unit.
#include "acquisition/instrumentos/UnidadesControlador.h"

namespace corvane::acquisition {

const UnidadControlador& ControladorDe(config::Controlador tipo) {
  switch (tipo) {
    case config::Controlador::ORBIT: return UnidadORBIT();
    case config::Controlador::JAR: return UnidadJAR();
    case config::Controlador::LENZE:
    case config::Controlador::Ninguno: break;
  }
  return UnidadLENZE();
}

}  // namespace corvane::acquisition

#pragma once
// The unit of each positioner kind, for the one place that maps a kind to its unit
// (Controladores.cpp).
#include "acquisition/instrumentos/UnidadControlador.h"

namespace corvane::acquisition {

const UnidadControlador& UnidadORBIT();
const UnidadControlador& UnidadJAR();
const UnidadControlador& UnidadLENZE();

}  // namespace corvane::acquisition

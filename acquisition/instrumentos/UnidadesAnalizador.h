#pragma once
// The unit of each analyzer model, for the one place that maps a model to its unit
// (Analizadores.cpp).
#include "acquisition/instrumentos/UnidadAnalizador.h"

namespace corvane::acquisition {

const UnidadAnalizador& Unidad8510();
const UnidadAnalizador& Unidad8530();
const UnidadAnalizador& UnidadZVA();
const UnidadAnalizador& UnidadPNA();

}  // namespace corvane::acquisition

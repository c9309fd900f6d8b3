#pragma once
// What the stand-ins share: they are console programs that take the place of outside programs,
// check their input, do plainly what they can and say on their console that they are stand-ins.
// Each runs on the tools' console (tools/common): a failure prints its message lines and the stop
// text "NO SE GENERA EL FICHERO DE SALIDA", and the program ends with a status that is not 0.
#include <initializer_list>
#include <string>

#include "tools/common/consola.h"

namespace corvane::standins {

// The banner line of a stand-in: "<NAME> - PROGRAMA SUSTITUTO: <what it does>".
void Presenta(tools::Console& con, const std::string& nombre, const std::string& cometido);

// Reports a failure of the input and ends the program with status 1; nothing is written.
[[noreturn]] void Falla(tools::Console& con, std::initializer_list<std::string> lineas);

}  // namespace corvane::standins

#pragma once
// VODREL stand-in: converts a measurement file pair into its ASCII listing.
//   VODREL <header> <listing> 1
// The third argument 1 asks for the values as the file holds them (real and imaginary parts, or
// modulus and phase); it is the only form this stand-in writes.
#include <ostream>
#include <string>
#include <vector>

namespace corvane::vodrel {

int PROGRAMA_VODREL(const std::vector<std::string>& args, std::ostream& consola);

}  // namespace corvane::vodrel

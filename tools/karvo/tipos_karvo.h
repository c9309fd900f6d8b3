#pragma once
// Shapes shared by karvo's routines: the cut samples, the far-field work slots, and the
// index checks that stand in for the bound checks of the original arrays.
#include <array>
#include <complex>
#include <span>
#include <stdexcept>
#include <string>

namespace corvane::karvo {

using Complejo = std::complex<double>;

inline constexpr int kMaxTetas = 801;  // theta samples of every cut and work array

// PI as the program holds it: 3.14159 in single precision, widened wherever it is used.
inline constexpr double kPi = static_cast<double>(3.14159F);

// An index outside an array's declared bounds: the program stops with this description.
class ErrorIndice : public std::out_of_range {
 public:
  ErrorIndice(const std::string& array, long index, long low, long high);
};

// One cut component: samples 1..kMaxTetas.
using Muestras = std::array<Complejo, kMaxTetas>;

// Sample k (1-based) of a sequence, checked against the sequence's bounds.
const Complejo& Muestra(std::span<const Complejo> f, long k, const char* array);

// The far-field work array: slots 1 and 2 are the two components of the phi = 0 cut,
// slots 3 and 4 those of the phi = 90 cut.
using RanurasLejano = std::array<Muestras, 4>;

// A cut pair: sample i (1..801) of cut j (1 = phi 0, 2 = phi 90), component k (1, 2).
class CampoCortes {
 public:
  Complejo& operator()(long i, long j, long k) { return datos_[Posicion(i, j, k)]; }
  const Complejo& operator()(long i, long j, long k) const { return datos_[Posicion(i, j, k)]; }

 private:
  static std::size_t Posicion(long i, long j, long k);
  std::array<Complejo, static_cast<std::size_t>(kMaxTetas) * 4> datos_{};
};

}  // namespace corvane::karvo

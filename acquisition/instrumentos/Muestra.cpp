#include "acquisition/instrumentos/Muestra.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace corvane::acquisition {

namespace {

std::uint64_t Bits(const Muestra& m, ParteMuestra parte) {
  const std::size_t desde = parte == ParteMuestra::Real ? 0 : 8;
  std::uint64_t bits = 0;
  for (std::size_t k = 0; k < 8; ++k) bits = (bits << 8) | m.Byte(desde + k);
  return bits;
}

int Exponente(std::uint64_t bits) { return static_cast<int>((bits >> 52) & 0x7FF); }

// The sum of a fraction's 52 bits (the most significant first, weighing 1/2) bit by bit in single
// precision, the partial sum rounded at every addition. Only the set bits add anything.
float SumaFraccion(std::uint64_t fraccion) {
  float suma = 0.0f;
  std::uint64_t resto = fraccion << 12;  // the bit of weight 1/2 at the top of the word
  for (int k = 0; resto != 0;) {
    const int ceros = std::countl_zero(resto);
    k += ceros + 1;  // the next set bit weighs 2^-k
    suma = suma + std::ldexp(1.0f, -k);
    resto = (resto << ceros) << 1;
  }
  return suma;
}

}  // namespace

std::optional<Muestra> Muestra::De(std::string_view bytes) {
  if (bytes.size() != kBytes) return std::nullopt;
  Muestra m;
  for (std::size_t i = 0; i < kBytes; ++i) m.bytes_[i] = static_cast<unsigned char>(bytes[i]);
  return m;
}

std::string Muestra::Texto() const {
  std::string t(kBytes, '\0');
  for (std::size_t i = 0; i < kBytes; ++i) t[i] = static_cast<char>(bytes_[i]);
  return t;
}

bool ParteFinita(const Muestra& m, ParteMuestra parte) { return Exponente(Bits(m, parte)) != 0x7FF; }

bool MuestraFinita(const Muestra& m) { return ParteFinita(m, ParteMuestra::Real) && ParteFinita(m, ParteMuestra::Imaginaria); }

bool MuestraFinita(std::string_view bytes) {
  const std::optional<Muestra> m = Muestra::De(bytes);
  return m && MuestraFinita(*m);
}

std::optional<double> ValorParte(const Muestra& m, ParteMuestra parte) {
  const std::uint64_t bits = Bits(m, parte);
  const int exponente = Exponente(bits);
  if (exponente == 0x7FF) return std::nullopt;
  const double signo = (bits >> 63) != 0 ? -1.0 : 1.0;
  const float suma = SumaFraccion(bits & ((std::uint64_t{1} << 52) - 1));
  if (exponente == 0) return signo * std::ldexp(static_cast<double>(0.0f + suma), -1022);
  return signo * std::ldexp(1.0, exponente - 1023) * static_cast<double>(1.0f + suma);
}

std::optional<std::complex<double>> ValorMuestra(const Muestra& m) {
  const std::optional<double> re = ValorParte(m, ParteMuestra::Real);
  if (!re) return std::nullopt;
  const std::optional<double> im = ValorParte(m, ParteMuestra::Imaginaria);
  if (!im) return std::nullopt;
  return std::complex<double>(*re, *im);
}

}  // namespace corvane::acquisition

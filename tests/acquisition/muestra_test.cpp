// The one decoder of an analyzer sample: each part's value from its bits by the codec's rule (the
// fraction summed bit by bit in single precision), against values worked out by hand from the bit
// patterns and against the codec's own way through the text of bits; the parts that hold no value;
// and the sample's 16 bytes kept whole.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "acquisition/instrumentos/Muestra.h"
#include "base/VeskFunciones.h"

namespace corvane::test {
namespace {

std::string Bytes(std::uint64_t bits) {
  std::string b;
  for (int i = 7; i >= 0; --i) b += static_cast<char>((bits >> (8 * i)) & 0xFF);
  return b;
}

acquisition::Muestra DeBits(std::uint64_t re, std::uint64_t im = 0) { return *acquisition::Muestra::De(Bytes(re) + Bytes(im)); }

// The codec's own way, through the text of bits: sign, exponent with BinarioAValor in mode 1,
// fraction text "1." or "0." with its 52 bits.
std::optional<double> PorElTextoDeBits(const std::string& ocho) {
  const std::string bits = TextoABits(ocho);
  const std::string exponente = bits.substr(1, 11), fraccion = bits.substr(12);
  if (exponente == std::string(11, '1')) return std::nullopt;
  const double signo = bits[0] == '1' ? -1.0 : 1.0;
  if (exponente == std::string(11, '0')) return signo * std::ldexp(static_cast<double>(BinarioAValor("0." + fraccion, 0)), -1022);
  return signo * std::ldexp(1.0, static_cast<int>(BinarioAValor(exponente, 1)) - 1023) *
         static_cast<double>(BinarioAValor("1." + fraccion, 0));
}

TEST(Muestra, EachPartIsTheCodecsValueOfItsBits) {
  // Values worked out by hand from the rule: the sum keeps 24 bits, a bit of half its last one is
  // a tie that goes to the even neighbour, and the bits after it are lost.
  struct Caso {
    std::uint64_t bits;
    double valor;
  };
  const double kInf = std::numeric_limits<double>::infinity();
  for (const Caso& c : {
           Caso{0x3FF0000000000000, 1.0},
           Caso{0xC004000000000000, -2.5},
           Caso{0x0000000000000000, 0.0},
           Caso{0x8000000000000000, -0.0},
           Caso{0x0000000000000001, std::numeric_limits<double>::denorm_min()},  // 2^-52 · 2^-1022
           Caso{0x0008000000000000, 0x1p-1023},                               // 0.1 (binary) · 2^-1022
           Caso{0x000FFFFFFFFFFFFF, 0x1p-1022},                               // the sum rounds up to 1
           Caso{0x3FF0000020000000, 1.0 + 0x1p-23},                            // the 24th bit of 1.x is kept
           Caso{0x3FF0000010000000, 1.0},                                      // a tie with 1: even, down
           Caso{0x3FF0000000000001, 1.0},                                      // the last bit is lost
           Caso{0x3FF8000008000000, 1.5},                                      // 1/2 + a tie: even, down
           Caso{0x3FF8000018000000, 1.5 + 0x1p-23},                            // 1/2 + 2^-24 + a tie: up
           Caso{0x3FF8000008000001, 1.5},                                      // a tie, then a bit that is lost
           // 1/2 + 2^-24 + 2^-26: the sum keeps 1/2 + 2^-24 (2^-26 is below half its last bit), and
           // 1 + that is a tie that goes down to 1.5, where the double is 1.5 + 2^-24 + 2^-26 and the
           // float nearest it 1.5 + 2^-23: neither a bit cast nor a rounding to single precision.
           Caso{0x3FF8000014000000, 1.5},
           // 0.1: the fraction 1001 1001 ... sums to 0x99999A · 2^-24 (the 25th bit a tie, odd, up),
           // so the value is 13421773 · 2^-27, the float nearest 0.1, not the double 0.1.
           Caso{0x3FB999999999999A, 13421773 * 0x1p-27},
           Caso{0x3FFFFFFFFFFFFFFF, 2.0},                                      // every bit: the sum becomes 1
           Caso{0x4059000000000000, 100.0},
           Caso{0x7FEFFFFFFFFFFFFF, kInf},                                     // the largest double: 2^1023 · 2
       }) {
    const std::optional<double> v = acquisition::ValorParte(DeBits(c.bits), acquisition::ParteMuestra::Real);
    ASSERT_TRUE(v.has_value()) << std::hex << c.bits;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*v), std::bit_cast<std::uint64_t>(c.valor)) << std::hex << c.bits << ": " << *v;
    // The same bits as the imaginary part give the same value there.
    const std::optional<double> im = acquisition::ValorParte(DeBits(0, c.bits), acquisition::ParteMuestra::Imaginaria);
    ASSERT_TRUE(im.has_value());
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*im), std::bit_cast<std::uint64_t>(c.valor)) << std::hex << c.bits;
  }

  // Against the codec's own way: both signs, the exponents at their ends and about 1, and the
  // fractions whose bits fall about the 24 a single-precision sum keeps, then values at random.
  std::vector<std::uint64_t> casos;
  std::vector<std::uint64_t> fracciones = {0, 1, (1ull << 52) - 1, 1ull << 51, 3ull << 27, 1ull << 27, 1ull << 28,
                                           (1ull << 51) | (1ull << 27), (1ull << 51) | (3ull << 27), (1ull << 51) | (1ull << 27) | 1};
  for (int tope = 20; tope <= 30; ++tope) fracciones.push_back((1ull << 52) - (1ull << tope));
  for (std::uint64_t signo : {0ull, 1ull << 63})
    for (std::uint64_t e : {0ull, 1ull, 2ull, 1022ull, 1023ull, 1024ull, 1075ull, 2045ull, 2046ull})
      for (std::uint64_t f : fracciones) casos.push_back(signo | (e << 52) | f);
  std::mt19937_64 azar(61);
  for (int i = 0; i < 2000; ++i) {
    std::uint64_t b = azar();
    if (((b >> 52) & 0x7FF) == 0x7FF) b ^= 1ull << 52;
    casos.push_back(b);
  }
  for (std::uint64_t b : casos) {
    const std::optional<double> esperado = PorElTextoDeBits(Bytes(b));
    ASSERT_TRUE(esperado.has_value());
    const std::optional<double> v = acquisition::ValorParte(DeBits(b), acquisition::ParteMuestra::Real);
    ASSERT_TRUE(v.has_value()) << std::hex << b;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*v), std::bit_cast<std::uint64_t>(*esperado)) << std::hex << b;
  }
}

TEST(Muestra, APartWithAnExponentOfAllOnesHoldsNoValue) {
  for (std::uint64_t b : {0x7FF0000000000000ull, 0xFFF0000000000000ull, 0x7FF8000000000000ull, 0x7FF0000000000001ull}) {
    EXPECT_FALSE(acquisition::ValorParte(DeBits(b), acquisition::ParteMuestra::Real).has_value()) << std::hex << b;
    EXPECT_FALSE(acquisition::ParteFinita(DeBits(b), acquisition::ParteMuestra::Real)) << std::hex << b;
    EXPECT_TRUE(acquisition::ParteFinita(DeBits(b), acquisition::ParteMuestra::Imaginaria)) << std::hex << b;
    // Either part without a value leaves the sample without one.
    EXPECT_FALSE(acquisition::ValorMuestra(DeBits(b, 0x3FF0000000000000)).has_value());
    EXPECT_FALSE(acquisition::ValorMuestra(DeBits(0x3FF0000000000000, b)).has_value());
    EXPECT_FALSE(acquisition::MuestraFinita(DeBits(0x3FF0000000000000, b)));
    EXPECT_FALSE(acquisition::MuestraFinita(Bytes(b) + Bytes(0)));
  }
  // The largest exponent below it holds one.
  EXPECT_TRUE(acquisition::MuestraFinita(Bytes(0x7FEFFFFFFFFFFFFF) + Bytes(0xFFEFFFFFFFFFFFFF)));
  const std::optional<std::complex<double>> z = acquisition::ValorMuestra(DeBits(0x3FF0000000000000, 0xC004000000000000));
  ASSERT_TRUE(z.has_value());
  EXPECT_EQ(*z, std::complex<double>(1.0, -2.5));
}

TEST(Muestra, IsSixteenBytesKeptWhole) {
  std::string t;
  for (int i = 0; i < 16; ++i) t += static_cast<char>(255 - 17 * i);
  const std::optional<acquisition::Muestra> m = acquisition::Muestra::De(t);
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(m->Texto(), t);
  EXPECT_EQ(m->Byte(0), 255);
  EXPECT_EQ(m->Byte(15), 0);
  // The trace's bits give the same sample back.
  EXPECT_EQ(acquisition::Muestra::De(BitsATexto(TextoABits(t))), m);
  for (std::size_t n : {0u, 8u, 15u, 17u}) {
    EXPECT_FALSE(acquisition::Muestra::De(std::string(n, '\0')).has_value()) << n;
    EXPECT_FALSE(acquisition::MuestraFinita(std::string(n, '\0'))) << n;
  }
}

}  // namespace
}  // namespace corvane::test

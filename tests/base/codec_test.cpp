/*
 * Tests the bit-text helpers. TextoABits turns bytes into '0'/'1' characters, eight per byte with
 * the high bit first, and BitsATexto reverses it. BinarioAValor reads such a string as a whole
 * number in mode 1, or with a binary point in mode 0. The last test chains them to rebuild a
 * double from its big-endian bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "platform/clock/clock.h"
#include "base/VeskFunciones.h"

TEST(BitCodec, BytesToBitsAndBack) {
  EXPECT_EQ(TextoABits(""), "");
  EXPECT_EQ(TextoABits(std::string(1, '\x01')), "00000001");
  EXPECT_EQ(TextoABits(std::string(1, '\0')), "00000000");
  EXPECT_EQ(TextoABits("\xFF"), "11111111");
  std::mt19937 rng(7);
  std::string sample;
  for (int i = 0; i < 16; ++i) sample += static_cast<char>(rng() & 0xFF);
  ASSERT_EQ(TextoABits(sample).size(), 128u);
  EXPECT_EQ(BitsATexto(TextoABits(sample)), sample);
  EXPECT_EQ(EnteroABinario(0), "0");
  EXPECT_EQ(EnteroABinario(5), "101");
  EXPECT_EQ(EnteroABinario(16), "10000");
  EXPECT_EQ(EnteroABinario(15), "1111");
  EXPECT_EQ(RellenaOchoBits("101"), "00000101");
}

TEST(BitCodec, BinarioAValor) {
  EXPECT_EQ(BinarioAValor("11111111111", 1), 2047.0f);
  EXPECT_EQ(BinarioAValor("", 1), 0.0f);
  EXPECT_EQ(BinarioAValor("1.1", 0), 1.5f);
  EXPECT_EQ(BinarioAValor("0.1", 0), 0.5f);
  EXPECT_EQ(BinarioAValor("1." + std::string(52, '0'), 0), 1.0f);
  // A last fraction bit worth 2^-52 is far below float precision, so the result is still exactly
  // 1.
  EXPECT_EQ(BinarioAValor("1." + std::string(51, '0') + "1", 0), 1.0f);
  int pumped = 0;
  corvane::SetDoEventsHook([&] { ++pumped; });
  BinarioAValor("1.0101", 2);
  BinarioAValor("1011", 1);
  corvane::SetDoEventsHook(nullptr);
  EXPECT_EQ(pumped, 4);  // once per fraction bit, never in mode 1
}

TEST(BitCodec, DecodesADoubleFieldByFieldToSinglePrecision) {
  // The engine's decoding of a big-endian double: sign, exponent, fraction.
  for (double v : {1.0, -2.5, 3.14159265358979, 1e-3, 12345.678}) {
    std::uint64_t bitsOfV;
    std::memcpy(&bitsOfV, &v, 8);
    std::string bytes;
    // Bytes are appended from the most significant down, giving big-endian order.
    for (int i = 7; i >= 0; --i) bytes += static_cast<char>((bitsOfV >> (8 * i)) & 0xFF);
    std::string bits = TextoABits(bytes);
    // Bit 0 is the sign and bits 1 to 11 the biased exponent; the remaining 52 bits are the
    // fraction, read with its leading 1 restored.
    float exponent = BinarioAValor(bits.substr(1, 11), 1);
    float mantissa = BinarioAValor("1." + bits.substr(12), 0);
    double decoded = (bits[0] == '1' ? -1.0 : 1.0) * std::ldexp(static_cast<double>(mantissa), static_cast<int>(exponent) - 1023);
    // The tolerance is relative, about one float step, because the mantissa passes through a
    // float.
    EXPECT_NEAR(decoded, v, std::abs(v) * 1.2e-7) << v;
  }
}

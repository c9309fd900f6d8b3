#pragma once
// The simulated range on a virtual clock, with the program's GPIB reads in the byte layouts of the
// analyzers (definite-length and FORM3 blocks, samples as two big-endian doubles).
#include <gtest/gtest.h>

#include <complex>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/gpib/gpib.h"
#include "platform/text/vbtext.h"
#include "positioner/VeskCanBus.h"
#include "sim/analyzer.h"
#include "sim/controller.h"
#include "sim/range.h"
#include "tests/support/rechazos.h"

namespace corvane::test {

using Sample = std::complex<double>;

class Bench : public ::testing::Test {
 protected:
  Bench() {
    UseClock(&clock_);
    range_.Install();
  }
  // A command an instrument refused fails the test.
  void TearDown() override { ExpectNoRefusals(range_); }
  ~Bench() override {
    SetDoEventsHook(nullptr);
    UseClock(nullptr);
  }

  // Opens a device as the program does (board 0, no secondary address, 10 s, EOI, no EOS).
  static int Open(int address) { return ibdev(0, address, 0, 13, 1, 0); }
  static void Send(int ud, const std::vector<std::string>& commands) {
    for (const std::string& c : commands) {
      ibwrt(ud, c);
      ASSERT_EQ(ibsta & gpib::kErr, 0) << c;
    }
  }
  static std::string ReadBytes(int ud, long n) {
    std::string buffer(static_cast<std::size_t>(n), ' ');
    ibrd(ud, buffer);
    return buffer.substr(0, static_cast<std::size_t>(ibcnt));
  }
  // The ZVA and PNA block: "#", a digit n, n digits of the length, read one byte at a time.
  static long ReadBlockHeader(int ud) {
    EXPECT_EQ(ReadBytes(ud, 1), "#");
    int n = static_cast<int>(text::Val(ReadBytes(ud, 1)));
    std::string digits;
    for (int i = 0; i < n; ++i) digits += ReadBytes(ud, 1);
    return static_cast<long>(text::Val(digits));
  }
  // The 8510/8530 FORM3 block: two header bytes and a 16-bit length, first byte high.
  static long ReadForm3Header(int ud) {
    std::string head = ReadBytes(ud, 2);
    EXPECT_EQ(head, "#A");
    std::string len = ReadBytes(ud, 2);
    return static_cast<unsigned char>(len[0]) * 256L + static_cast<unsigned char>(len[1]);
  }
  static std::vector<Sample> ReadSamples(int ud, long count) {
    std::vector<Sample> out;
    for (long i = 0; i < count; ++i) out.push_back(Decode(ReadBytes(ud, 16)));
    return out;
  }
  static double BigEndianDouble(const std::string& b, std::size_t at) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < 8; ++i) bits = (bits << 8) | static_cast<unsigned char>(b[at + i]);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
  }
  static Sample Decode(const std::string& sixteen) {
    EXPECT_EQ(sixteen.size(), 16u);
    if (sixteen.size() != 16) return {};
    return {BigEndianDouble(sixteen, 0), BigEndianDouble(sixteen, 8)};
  }
  // The antenna as the range sees it with only the azimuth turned.
  Sample AtAzimuth(double az, double f) const {
    sim::SlotPositions p{};
    p[sim::AZIM] = az;
    return range_.antenna.Sample(p, f);
  }

  VirtualClock clock_;
  mutable sim::Range range_;
};

#define EXPECT_SAMPLE_NEAR(a, b) \
  do {                           \
    EXPECT_NEAR((a).real(), (b).real(), 1e-9); \
    EXPECT_NEAR((a).imag(), (b).imag(), 1e-9); \
  } while (0)

}  // namespace corvane::test

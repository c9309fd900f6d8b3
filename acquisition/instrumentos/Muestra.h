#pragma once
// One sample of an analyzer as it arrives: 16 bytes, the real and then the imaginary part, each an
// IEEE 754 double with its most significant byte first. The sample store keeps it so, the trace
// writes its bits and the resume reads them back; and every value taken from a sample (the
// measurement files, the probe files, the live plot, the check of a trace as it is read) comes from
// the one decoder below, so that the plot shows what the files hold.
#include <array>
#include <complex>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::acquisition {

class Muestra {
 public:
  static constexpr std::size_t kBytes = 16;

  Muestra() = default;
  // The sample a text of 16 bytes holds (one byte a character); none for a text of another length.
  static std::optional<Muestra> De(std::string_view bytes);
  // The 16 bytes as a text, one a character.
  std::string Texto() const;
  // Byte i (0..15).
  unsigned char Byte(std::size_t i) const { return bytes_[i]; }

  bool operator==(const Muestra&) const = default;

 private:
  std::array<unsigned char, kBytes> bytes_{};
};

enum class ParteMuestra { Real, Imaginaria };

// Whether a part holds a value: its exponent is not all ones (an infinity or not a number).
bool ParteFinita(const Muestra& m, ParteMuestra parte);
// Both parts hold a value. The text form: a text of 16 bytes whose parts both hold one.
bool MuestraFinita(const Muestra& m);
bool MuestraFinita(std::string_view bytes);

// The value of a part that holds one, as the analyzer codec evaluates its bits: sign, exponent, and
// the 52 fraction bits summed from the first (weighing 1/2) in single precision, each partial sum
// rounded (a bit of half the sum's last one is a tie that goes to the even neighbour, and the bits
// after it are lost), then the leading 1 added in single precision as well when the exponent is not
// all zeros; the power of two and the product in double precision. So a value keeps about 24
// significant bits, whatever the analyzer measured. Exponent all zeros: (-1)^s 2^-1022 0.fraction;
// otherwise (-1)^s 2^(e - 1023) 1.fraction. None for a part that holds no value.
std::optional<double> ValorParte(const Muestra& m, ParteMuestra parte);
// Both parts; none when either holds no value.
std::optional<std::complex<double>> ValorMuestra(const Muestra& m);

}  // namespace corvane::acquisition

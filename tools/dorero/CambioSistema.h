#pragma once
// Re-gridding of a spherical measurement for a change of acquisition system: the three cases of
// dorero, their grid checks and the final checks of the output phi range.
#include <complex>
#include <string>
#include <vector>

namespace corvane::dorero {

// Largest grid the program takes, in theta and in phi, input and output alike.
inline constexpr int kMaxMuestras = 1601;

// One spherical field: E_TH and E_PH on N1 theta rows of N2 phi values, indices from 1.
// The storage has exactly the grid's size; a sample beyond the row reads as zero, as it did in
// the original's zero-filled 1601 x 1601 arrays.
class CampoEsferico {
 public:
  CampoEsferico() = default;
  CampoEsferico(int n1, int n2);

  int n1() const { return n1_; }
  int n2() const { return n2_; }
  std::complex<double>& th(int t, int p) { return eth_[Indice(t, p)]; }
  std::complex<double>& ph(int t, int p) { return eph_[Indice(t, p)]; }
  std::complex<double> th(int t, int p) const { return Lee(eth_, t, p); }
  std::complex<double> ph(int t, int p) const { return Lee(eph_, t, p); }

 private:
  std::size_t Indice(int t, int p) const {
    return static_cast<std::size_t>(t - 1) * static_cast<std::size_t>(n2_) +
           static_cast<std::size_t>(p - 1);
  }
  std::complex<double> Lee(const std::vector<std::complex<double>>& f, int t, int p) const {
    if (t < 1 || t > n1_ || p < 1 || p > n2_) return {};
    return f[Indice(t, p)];
  }

  int n1_ = 0;
  int n2_ = 0;
  std::vector<std::complex<double>> eth_;
  std::vector<std::complex<double>> eph_;
};

// Grid of a measurement as its header gives it: theta is the outer variable, phi the inner one.
struct Malla {
  double theta1 = 0.0;
  double thetaN = 0.0;
  int n1 = 0;
  double phi1 = 0.0;
  double phiN = 0.0;
  int n2 = 0;
};

struct ResultadoCambio {
  bool correcto = false;
  std::string error;  // the console line of a refused run, "# ERROR: ..."
  Malla malla;        // output grid
  CampoEsferico campo;
};

// Re-grids the input by the case (1, 2 or 3; any other moves nothing) and runs the final checks.
// A refused run carries its message and no field.
ResultadoCambio CambiaSistema(int caso, const Malla& entrada, const CampoEsferico& in);

}  // namespace corvane::dorero

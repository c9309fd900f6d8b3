#pragma once
// The four numerical routines under the Fresnel-zone conversion: five-point interpolation of a
// cut, the Fresnel weight of one series term, the interpolated peak of a cut and its half-power
// width. The single-precision steps are deliberate: they fix the last digits of the listing.
#include <optional>
#include <ostream>
#include <span>

#include "tools/karvo/tipos_karvo.h"

namespace corvane::karvo {

// The complex samples f (spacing h, first sample at abscissa 0) interpolated at x with the
// forward Gauss formula through five samples; near the ends the five samples nearest the end
// are used. An abscissa of -1.5*h or less, or n <= 2, has no centre sample: the routine says
// so on the console and evaluates the formula with the samples of its previous call.
Complejo INTERPOLA_NEWTON5(double x, int n, double h, std::span<const Complejo> f);

// The integral over [0, 1] of cos(n*PI*x) * exp(i*q*x^2) by Simpson's rule on 100 intervals.
Complejo INTEGRA_SIMPSON(double q, int n);

struct MaximoCorte {
  double v1 = 0.0;   // first component's modulus at the peak
  double pos = 0.0;  // peak position as a fractional sample index (1 = first sample)
  double v2 = 0.0;   // second component's modulus at the same position
};

// The peak of cut `corte` (1 = slots 1 and 2, any other value = slots 3 and 4) from a cubic
// through four samples around imax, the sample of the largest first-component modulus.
// Needs n >= 4.
MaximoCorte BUSCA_MAXIMO(int imax, int n, const RanurasLejano& w, int corte);

// Half-power width of f1 in samples: the distance between the two crossings of peak/sqrt(2)
// found with parabolas through three samples on each side of imax. Nothing when either side
// has no single crossing. f2, the cut's other component, plays no part.
std::optional<double> ANCHO_HAZ(int imax, int n, std::span<const Complejo> f1,
                                std::span<const Complejo> f2, double peak);

// Where the interpolation's complaint goes (the console unless a caller redirects it).
void FijaConsolaAnalisis(std::ostream* out);

}  // namespace corvane::karvo

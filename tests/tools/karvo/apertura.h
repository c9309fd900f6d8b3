#pragma once
// An analytic antenna for karvo's tests: a uniformly illuminated rectangular aperture of a x b
// (along x and y) in the plane z = 0, with an optional linear phase that steers its beam, and
// a faint cross-polar part. Its field on a sphere of finite radius comes from the direct
// radiation integral (no Fresnel approximation); its far field is the textbook product of two
// sinc functions.
#include <complex>
#include <vector>

namespace corvane::karvo::prueba {

struct Apertura {
  double a_cm = 15.0;             // length along x (the phi = 0 plane)
  double b_cm = 10.5;             // length along y (the phi = 90 plane)
  double frecuencia_ghz = 10.0;
  double u0 = 0.0;                // beam direction cosines set by the linear phase
  double v0 = 0.0;
  std::complex<double> cruzada{0.005, 0.003};  // y-polarised part relative to x

  double Lambda() const { return 30.0 / frecuencia_ghz; }
  double K() const;
};

// Field at distance r_cm from the aperture centre in direction (theta, phi) (radians), as the
// two spherical components (E_theta, E_phi): the radiation integral of the aperture with a
// Huygens-source obliquity (1 + cos theta) / 2.
std::complex<double> CampoCercano(const Apertura& ap, double r_cm, double theta, double phi,
                                  int componente);

// Amplitude of the co-polar far field in a principal cut, normalised to the beam peak:
// (1 + cos theta)/2 * sinc(k a (u - u0) / 2) * sinc(k b (v - v0) / 2), relative to the largest
// value of the same product over the cut.
double LejanoCopolar(const Apertura& ap, double theta, double phi);

// Theta (radians) of the half-power points of LejanoCopolar in a cut, found by bisection
// either side of the cut's peak; the peak itself by golden-section search.
struct PuntosMediaPotencia {
  double pico = 0.0, izquierda = 0.0, derecha = 0.0;
};
PuntosMediaPotencia MediaPotencia(const Apertura& ap, double phi);

// The on-axis Fresnel factor of one aperture length at distance r: the mean of
// exp(-i k x^2 / (2 r)) over the length.
std::complex<double> FactorFresnel(double longitud_cm, double lambda_cm, double r_cm);

}  // namespace corvane::karvo::prueba

#pragma once
// Conversion of two principal cuts measured in the Fresnel zone to the far field, and the
// antenna parameters of the pair.
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "tools/karvo/tipos_karvo.h"

namespace corvane::karvo {

// PARAMETROS_CORTES, numbered 1..13 as listed: directivity, directivity at theta 0, gain at
// theta 0, gain, losses (dB); beamwidths of the phi = 0 and phi = 90 cuts, tilt, squint, phi
// and theta of the maximum (degrees); far-field minus measured level at theta 0 of the
// phi = 0 and phi = 90 cuts (dB).
using ParametrosCortes = std::array<double, 13>;

inline constexpr int kMinTetas = 4;  // the peak search fits a cubic through four samples

// The console lines that say why a pair cannot be converted; empty when it can. The series
// and the theta-0 factors need theta 0 inside an increasing theta range, and the peak search
// four samples.
std::vector<std::string> CompruebaCortes(int n1, double theta_inicial, double theta_final);

// The four angle limits come in degrees and are left in radians (PI as the program holds
// it), as the caller converts them back for the output header. The output cuts are
// normalised to the peak of their first component; a cut whose first component is zero
// everywhere is left as it is, with a warning on `consola`.
void FRESNEL_A_LEJANO(const CampoCortes& e, double g_sonda, double c_sonda, double r0,
                      double lfi0, double lfi90, double& phi_inicial, double& phi_final,
                      double& theta_inicial, double& theta_final, int n2, int n1,
                      double frecuencia, CampoCortes& f, ParametrosCortes& parametros,
                      std::ostream& consola);

}  // namespace corvane::karvo

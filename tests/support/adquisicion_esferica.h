#pragma once
// A spherical near-field acquisition as the change of acquisition system finds it on disc: its
// definition (.MED) and one measurement pair per frequency, the pairs holding the analytic far
// field of dorero's tests (theta the outer variable, one record per theta; phi the inner one)
// times a factor of the frequency, so that the pairs of two frequencies differ.
#include <complex>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/paths/files.h"
#include "tests/support/measurement_fixture.h"
#include "tests/tools/dorero/campo_analitico.h"

namespace corvane::test {

struct AdquisicionEsferica {
  std::string carpeta;                 // the definition's folder, C:\CLIENTES\<directorio>
  std::string directorio;              // client\project\antenna
  std::string prefijo = "AB";          // data-file prefix
  std::vector<double> frecuencias{9.5, 12.0};
  int tipo = 3;                        // CPEE
  double theta1 = -20, thetaN = 20;    // outer grid (the step axis)
  int n1 = 9;
  double phi1 = 0, phiN = 180;         // inner grid (the sweep axis)
  int n2 = 13;
};

inline double ValorMalla(double a, double b, int i, int n) { return n == 1 ? a : a + (b - a) * (i - 1) / (n - 1); }

// The field of the pair of frequency f at (theta, phi), in degrees.
inline dorero::test::Componentes CampoMedido(double f, double theta, double phi) {
  const std::complex<double> factor = std::polar(f / 12.0, f);
  const dorero::test::Componentes c = dorero::test::CampoAnalitico(theta, phi);
  return {c.th * factor, c.ph * factor};
}

// "9.500" and "09500" of a frequency in GHz.
inline std::string TextoFrecuencia(double f) {
  char b[32];
  std::snprintf(b, sizeof b, "%.3f", f);
  return b;
}
inline std::string CodigoFrecuencia(double f) {
  char b[32];
  std::snprintf(b, sizeof b, "%05d", static_cast<int>(f * 1000 + 0.5));
  return b;
}

inline std::string TextoDefinicionEsferica(const AdquisicionEsferica& a) {
  auto f2 = [](double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%-14.2f", v);
    return std::string(b);
  };
  auto paso = [](double a1, double an, int n) { return n > 1 ? (an - a1) / (n - 1) : 0.0; };
  const std::string e = "\r\n";
  std::string t = "FECHA         03/05/2024    16:45:00" + e + "OPERADOR      Vidal" + e + "CLASIF        Publico" + e +
                  "DESCRIPCION   Bocina de prueba" + e + "# segunda linea" + e + "DIRECTORIO    " + a.directorio + e +
                  "FICHDATOS     " + a.prefijo + e + "LIMITES       C:\\CORVANE\\LIMITES.LIM" + e +
                  "SONDA         D             H             8" + e + "MODO          MF" + e + "NO_FREC        " +
                  std::to_string(a.frecuencias.size()) + " " + e;
  for (double f : a.frecuencias) t += "              " + TextoFrecuencia(f) + e;
  t += "POTENCIA      -10.00" + e + "NO_PROM       100" + e + "TIPO_MEDIDA    " + std::to_string(a.tipo) + " " + e;
  t += "SALTO         POL           " + f2(a.theta1) + f2(a.thetaN) + f2(paso(a.theta1, a.thetaN, a.n1)) + "50.00" + e;
  t += "BARRIDO       AZIM          " + f2(a.phi1) + f2(a.phiN) + f2(paso(a.phi1, a.phiN, a.n2)) +
       "50.00         20.00         C" + e;
  t += "DISTANCIA     350.00" + e + "RADIO_ABP     20.00" + e + "NUMMODOS      60" + e + "FIN" + e;
  return t;
}

// Writes the definition at carpeta\<med> and the pairs <prefijo>_<code>.RNF/.BNF beside it.
inline void EscribeAdquisicionEsferica(const AdquisicionEsferica& a, const std::string& med) {
  paths::WriteAll(a.carpeta + "\\" + med, TextoDefinicionEsferica(a));
  for (double f : a.frecuencias) {
    MeasurementPair p;
    const std::string base = a.carpeta + "\\" + a.prefijo + "_" + CodigoFrecuencia(f);
    p.header = base + ".RNF";
    p.binary = base + ".BNF";
    p.outerStart = a.theta1, p.outerEnd = a.thetaN, p.n1 = a.n1;
    p.innerStart = a.phi1, p.innerEnd = a.phiN, p.n2 = a.n2;
    p.frequency = f;
    p.value = [a, f](int k, int i, int j) {
      const auto c = CampoMedido(f, ValorMalla(a.theta1, a.thetaN, i, a.n1), ValorMalla(a.phi1, a.phiN, j, a.n2));
      return k == 1 ? c.th : c.ph;
    };
    WriteMeasurementPair(p);
  }
}

}  // namespace corvane::test

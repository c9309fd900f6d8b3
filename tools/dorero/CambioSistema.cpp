#include "tools/dorero/CambioSistema.h"

#include <utility>

namespace corvane::dorero {

namespace {

// Writes and reads of one function of a field. A read beyond the row gives zero, as the
// original's zero-filled 1601 x 1601 array did: the mean of case 1 reaches one column past a
// row of two.
struct Funcion {
  CampoEsferico& campo;
  int k;
  std::complex<double>& operator()(int t, int p) { return campo(t, p, k); }
  std::complex<double> operator()(int t, int p) const {
    if (t < 1 || t > campo.N1() || p < 1 || p > campo.N2()) return {};
    return campo(t, p, k);
  }
};
struct FuncionLectura {
  const CampoEsferico& campo;
  int k;
  std::complex<double> operator()(int t, int p) const { return campo(t, p, k); }
};

ResultadoCambio Falla(std::string texto) {
  ResultadoCambio r;
  r.error = std::move(texto);
  return r;
}

// Cases 1 and 2 fold the row on the other side of theta = 0 into the missing half turn; that
// needs the centre row M to be theta = 0, which only a symmetric range with an odd count gives.
std::string CompruebaThetaSimetrico(const Malla& e) {
  if (e.theta1 != -e.thetaN) return "# ERROR: THETA INICIAL Y FINAL NO SIMETRICOS";
  if (e.n1 % 2 == 0) return "# ERROR: NUMERO PAR DE VALORES DE THETA";
  return {};
}

// n2 is the phi count after the drop of a last column at 180.
void Caso1(const CampoEsferico& in, int m, int n2, CampoEsferico& out) {
  Funcion oth{out, 1}, oph{out, 2};
  const FuncionLectura ith{in, 1}, iph{in, 2};
  for (int t = 1; t <= m; ++t)
    for (int p = 1; p <= n2; ++p) {
      oth(t, p) = ith(t + m - 1, p);
      oph(t, p) = iph(t + m - 1, p);
    }
  // The axis row's missing half mirrors its measured half about phi = 0: phi 180 + d is
  // phi 180 - d, column 2 n2 - p + 2 (the original took the column next to it).
  for (int p = n2 + 2; p <= 2 * n2; ++p) {
    oth(1, p) = ith(m, 2 * n2 - p + 2);
    oph(1, p) = -iph(m, 2 * n2 - p + 2);
  }
  oth(1, n2 + 1) = (std::as_const(oth)(1, n2) + std::as_const(oth)(1, n2 + 2)) / 2.0;
  oph(1, n2 + 1) = (std::as_const(oph)(1, n2) + std::as_const(oph)(1, n2 + 2)) / 2.0;
  for (int t = 2; t <= m; ++t)
    for (int p = n2 + 1; p <= 2 * n2; ++p) {
      oth(t, p) = -ith(m - t + 1, p - n2);
      oph(t, p) = -iph(m - t + 1, p - n2);
    }
}

void Caso2Desde180(const CampoEsferico& in, int m, int n2, CampoEsferico& out) {
  Funcion oth{out, 1}, oph{out, 2};
  const FuncionLectura ith{in, 1}, iph{in, 2};
  for (int t = 1; t <= m; ++t)
    for (int p = n2 + 1; p <= 2 * n2; ++p) {
      oth(t, p) = ith(t + m - 1, p - n2);
      oph(t, p) = iph(t + m - 1, p - n2);
    }
  for (int p = 2; p <= n2; ++p) {
    oth(1, p) = ith(m, n2 - p + 2);
    oph(1, p) = -iph(m, n2 - p + 2);
  }
  oth(1, 1) = (std::as_const(oth)(1, 2) + std::as_const(oth)(1, 2 * n2)) / 2.0;
  oph(1, 1) = (std::as_const(oph)(1, 2) + std::as_const(oph)(1, 2 * n2)) / 2.0;
  for (int t = 2; t <= m; ++t)
    for (int p = 1; p <= n2; ++p) {
      oth(t, p) = -ith(m - t + 1, p);
      oph(t, p) = -iph(m - t + 1, p);
    }
}

void Caso2Desde181(const CampoEsferico& in, int m, int n2, CampoEsferico& out) {
  Funcion oth{out, 1}, oph{out, 2};
  const FuncionLectura ith{in, 1}, iph{in, 2};
  for (int t = 1; t <= m; ++t)
    for (int p = n2 + 2; p <= 2 * n2; ++p) {
      oth(t, p) = ith(t + m - 1, p - n2 - 1);
      oph(t, p) = iph(t + m - 1, p - n2 - 1);
    }
  oth(1, 1) = ith(m, n2);
  oph(1, 1) = iph(m, n2);
  // Phi 0 off the axis is measured as the phi 360 column of the row itself (the original took
  // the row on the other side of the axis, half a turn away).
  for (int t = 2; t <= m; ++t) {
    oth(t, 1) = ith(t + m - 1, n2);
    oph(t, 1) = iph(t + m - 1, n2);
  }
  for (int p = 2; p <= n2; ++p) {
    oth(1, p) = ith(m, n2 - p + 1);
    oph(1, p) = -iph(m, n2 - p + 1);
  }
  oth(1, n2 + 1) = (std::as_const(oth)(1, n2) + std::as_const(oth)(1, n2 + 2)) / 2.0;
  oph(1, n2 + 1) = (std::as_const(oph)(1, n2) + std::as_const(oph)(1, n2 + 2)) / 2.0;
  for (int t = 2; t <= m; ++t) {
    for (int p = 2; p <= n2; ++p) {
      oth(t, p) = -ith(m - t + 1, p - 1);
      oph(t, p) = -iph(m - t + 1, p - 1);
    }
    oth(t, n2 + 1) = -ith(m - t + 1, n2);
    oph(t, n2 + 1) = -iph(m - t + 1, n2);
  }
}

void Caso3(const Malla& e, const CampoEsferico& in, CampoEsferico& out) {
  Funcion oth{out, 1}, oph{out, 2};
  const FuncionLectura ith{in, 1}, iph{in, 2};
  for (int t = 1; t <= e.n1; ++t)
    for (int p = 1; p <= e.n2; ++p) {
      oth(t, p) = ith(e.n1 - t + 1, e.n2 - p + 1);
      oph(t, p) = -iph(e.n1 - t + 1, e.n2 - p + 1);
    }
}

}  // namespace

ResultadoCambio CambiaSistema(int caso, const Malla& e, const CampoEsferico& in) {
  // One phi value gives no step: the original divided by zero here.
  if (e.n2 < 2) return Falla("# ERROR: UN SOLO VALOR DE PHI");

  const float dphi = static_cast<float>((e.phiN - e.phi1) / static_cast<double>(e.n2 - 1));
  const int m = (e.n1 - 1) / 2 + 1;

  // The output grid and the checks come first; they depend on the grid alone, so no sample is
  // moved for a run that stops.
  Malla s;
  switch (caso) {
    case 1: {
      if (auto falla = CompruebaThetaSimetrico(e); !falla.empty()) return Falla(falla);
      double phiN = e.phiN;
      int n2 = e.n2;
      if (phiN == 180.0) {
        phiN = phiN - static_cast<double>(dphi);
        n2 = n2 - 1;
      }
      s = {0.0, e.thetaN, m, e.phi1, phiN + 180.0, 2 * n2};
      break;
    }
    case 2:
      if (e.phi1 != 180.0 && e.phi1 != 181.0)
        return Falla("# ERROR: PHI INICIAL DISTINTO DE 180 o 181");
      if (auto falla = CompruebaThetaSimetrico(e); !falla.empty()) return Falla(falla);
      s = {0.0, e.thetaN, m, 0.0, 360.0 - static_cast<double>(dphi), 2 * e.n2};
      break;
    case 3:
      s = {360.0 - e.thetaN, 360.0 - e.theta1, e.n1, e.phi1, e.phiN, e.n2};
      if (s.theta1 != 0.0) return Falla("# ERROR: THETA FINAL DISTINTO DE 360º");
      break;
    default:
      break;
  }

  if (s.phi1 != 0.0) return Falla("# ERROR: PHI INICIAL DISTINTO DE 0");
  if (360.0 - static_cast<double>(dphi) != s.phiN) return Falla("# ERROR: PHI NO LLEGA AL FINAL");
  // Cases 1 and 2 double the phi count; the output holds at most 1601 values of each variable.
  if (s.n1 > kMaxMuestras) return Falla("# ERROR: DEMASIADOS VALORES DE THETA EN LA SALIDA");
  if (s.n2 > kMaxMuestras) return Falla("# ERROR: DEMASIADOS VALORES DE PHI EN LA SALIDA");

  ResultadoCambio r;
  r.malla = s;
  r.campo = CampoEsferico(s.n1, s.n2);
  switch (caso) {
    case 1:
      Caso1(in, m, s.n2 / 2, r.campo);
      break;
    case 2:
      if (e.phi1 == 180.0)
        Caso2Desde180(in, m, e.n2, r.campo);
      else
        Caso2Desde181(in, m, e.n2, r.campo);
      break;
    case 3:
      Caso3(e, in, r.campo);
      break;
    default:
      break;
  }
  r.correcto = true;
  return r;
}

}  // namespace corvane::dorero

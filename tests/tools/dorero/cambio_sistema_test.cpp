// The three re-gridding maps on an analytic field, their edge grids and the refused grids.
#include "tools/dorero/CambioSistema.h"

#include <gtest/gtest.h>

#include "tests/tools/dorero/campo_analitico.h"

namespace {

double ValorDeRejilla(double a, double b, int i, int n) {
  return n == 1 ? a : a + (b - a) * (i - 1) / (n - 1);
}

corvane::dorero::CampoEsferico Mide(const corvane::dorero::Malla& m) {
  corvane::dorero::CampoEsferico in(m.n1, m.n2);
  for (int t = 1; t <= m.n1; ++t)
    for (int p = 1; p <= m.n2; ++p) {
      const corvane::dorero::test::Componentes c = corvane::dorero::test::CampoAnalitico(ValorDeRejilla(m.theta1, m.thetaN, t, m.n1),
                                           ValorDeRejilla(m.phi1, m.phiN, p, m.n2));
      in(t, p, 1) = c.th;
      in(t, p, 2) = c.ph;
    }
  return in;
}

void ExpectIgual(std::complex<double> got, std::complex<double> want, const char* what, int t, int p) {
  EXPECT_NEAR(got.real(), want.real(), 1e-12) << what << " t=" << t << " p=" << p;
  EXPECT_NEAR(got.imag(), want.imag(), 1e-12) << what << " t=" << t << " p=" << p;
}

// Cases 1 and 2 give the field itself at every output direction: the unfolded half turn off the
// axis, the axis row's mirrored half and the phi 0 column alike. The one sample of the axis row
// between its two halves (column pMedia) is the mean of its neighbours, so it is checked against
// the mean of the field at those two directions.
void ExpectCampoFisico(const corvane::dorero::ResultadoCambio& r, int pMedia) {
  using corvane::dorero::test::CampoAnalitico;
  const corvane::dorero::Malla& s = r.malla;
  const double dphi = (s.phiN - s.phi1) / (s.n2 - 1);
  for (int t = 1; t <= s.n1; ++t)
    for (int p = 1; p <= s.n2; ++p) {
      const double theta = ValorDeRejilla(s.theta1, s.thetaN, t, s.n1), phi = ValorDeRejilla(s.phi1, s.phiN, p, s.n2);
      corvane::dorero::test::Componentes c = CampoAnalitico(theta, phi);
      if (t == 1 && p == pMedia) {
        const corvane::dorero::test::Componentes a = CampoAnalitico(theta, phi - dphi), b = CampoAnalitico(theta, phi + dphi);
        c = {(a.th + b.th) / 2.0, (a.ph + b.ph) / 2.0};
      }
      ExpectIgual(r.campo(t, p, 1), c.th, "E_TH", t, p);
      ExpectIgual(r.campo(t, p, 2), c.ph, "E_PH", t, p);
    }
}

TEST(CambioSistema, Case1From0To180DropsTheLastColumnAndUnfoldsTheTurn) {
  using namespace corvane::dorero;
  const Malla e{-30.0, 30.0, 21, 0.0, 180.0, 91};  // 3 degrees in theta, 2 in phi
  const ResultadoCambio r = CambiaSistema(1, e, Mide(e));
  ASSERT_TRUE(r.correcto) << r.error;
  EXPECT_EQ(r.malla.theta1, 0.0);
  EXPECT_EQ(r.malla.thetaN, 30.0);
  EXPECT_EQ(r.malla.n1, 11);
  EXPECT_EQ(r.malla.phi1, 0.0);
  EXPECT_EQ(r.malla.phiN, 358.0);
  EXPECT_EQ(r.malla.n2, 180);
  ASSERT_EQ(r.campo.N1(), 11);
  ASSERT_EQ(r.campo.N2(), 180);
  ExpectCampoFisico(r, 91);  // the mean at phi 180
}

TEST(CambioSistema, Case1WithoutTheDropKeepsEveryColumn) {
  using namespace corvane::dorero;
  const Malla e{-10.0, 10.0, 5, 0.0, 175.0, 36};
  const ResultadoCambio r = CambiaSistema(1, e, Mide(e));
  ASSERT_TRUE(r.correcto) << r.error;
  EXPECT_EQ(r.malla.phiN, 355.0);
  EXPECT_EQ(r.malla.n2, 72);
  ExpectCampoFisico(r, 37);
}

TEST(CambioSistema, Case2From180FillsTheFirstHalfFromTheOtherSide) {
  using namespace corvane::dorero;
  const Malla e{-20.0, 20.0, 9, 180.0, 355.0, 36};
  const ResultadoCambio r = CambiaSistema(2, e, Mide(e));
  ASSERT_TRUE(r.correcto) << r.error;
  EXPECT_EQ(r.malla.theta1, 0.0);
  EXPECT_EQ(r.malla.thetaN, 20.0);
  EXPECT_EQ(r.malla.n1, 5);
  EXPECT_EQ(r.malla.phi1, 0.0);
  EXPECT_EQ(r.malla.phiN, 355.0);
  EXPECT_EQ(r.malla.n2, 72);
  ExpectCampoFisico(r, 1);  // the mean at phi 0, between phi 5 and phi 355
}

TEST(CambioSistema, Case2From181) {
  using namespace corvane::dorero;
  const Malla e{-20.0, 20.0, 9, 181.0, 360.0, 180};
  const ResultadoCambio r = CambiaSistema(2, e, Mide(e));
  ASSERT_TRUE(r.correcto) << r.error;
  EXPECT_EQ(r.malla.phi1, 0.0);
  EXPECT_EQ(r.malla.phiN, 359.0);
  EXPECT_EQ(r.malla.n2, 360);
  ExpectCampoFisico(r, 181);  // phi 0 is the measured phi 360 on every row; the mean at phi 180
}

TEST(CambioSistema, Case3ReversesBothAxesAndNegatesEPhi) {
  using namespace corvane::dorero;
  const Malla e{180.0, 360.0, 19, 0.0, 355.0, 72};
  const ResultadoCambio r = CambiaSistema(3, e, Mide(e));
  ASSERT_TRUE(r.correcto) << r.error;
  EXPECT_EQ(r.malla.theta1, 0.0);
  EXPECT_EQ(r.malla.thetaN, 180.0);
  EXPECT_EQ(r.malla.n1, 19);
  EXPECT_EQ(r.malla.phi1, 0.0);
  EXPECT_EQ(r.malla.phiN, 355.0);
  EXPECT_EQ(r.malla.n2, 72);
  for (int t = 1; t <= 19; ++t)
    for (int p = 1; p <= 72; ++p) {
      // Output theta 10(t-1) comes from input theta 360 - 10(t-1); phi 5(p-1) from 355 - 5(p-1).
      const corvane::dorero::test::Componentes c = corvane::dorero::test::CampoAnalitico(360.0 - 10.0 * (t - 1), 355.0 - 5.0 * (p - 1));
      ExpectIgual(r.campo(t, p, 1), c.th, "E_TH", t, p);
      ExpectIgual(r.campo(t, p, 2), -c.ph, "E_PH", t, p);
    }
}

struct Rechazo {
  const char* nombre;
  int caso;
  corvane::dorero::Malla malla;
  const char* error;  // empty: the run passes
};

TEST(CambioSistema, GridsThatPassAndGridsThatStop) {
  const std::vector<Rechazo> tabla = {
      // 1801 and 1800 phi values exceed what the output holds once doubled; the first passes the
      // end-of-phi check (the shortened end plus 180 is 360 minus the single-precision step) and
      // then meets the limit, the second fails the check itself.
      {"case 1, phi 0..180 in 1801 samples", 1, {-2, 2, 5, 0, 180, 1801}, "# ERROR: DEMASIADOS VALORES DE PHI EN LA SALIDA"},
      {"case 1, phi 0..179.9 in 1800", 1, {-2, 2, 5, 0, 179.9, 1800}, "# ERROR: PHI NO LLEGA AL FINAL"},
      {"case 1, phi from 5", 1, {-2, 2, 5, 5, 180, 176}, "# ERROR: PHI INICIAL DISTINTO DE 0"},
      {"case 1, phi 0..180 by 1", 1, {-2, 2, 5, 0, 180, 181}, ""},
      {"case 1, phi 0..179 by 1", 1, {-2, 2, 5, 0, 179, 180}, ""},
      {"case 2 from 180.5", 2, {-2, 2, 5, 180.5, 359.5, 180}, "# ERROR: PHI INICIAL DISTINTO DE 180 o 181"},
      {"case 3, theta to 359", 3, {179, 359, 181, 0, 359, 360}, "# ERROR: THETA FINAL DISTINTO DE 360º"},
      {"case 3, phi 0..359.9 in 3600", 3, {350, 360, 3, 0, 359.9, 3600}, "# ERROR: PHI NO LLEGA AL FINAL"},
      {"case 4 moves nothing", 4, {-2, 2, 5, 0, 359, 360}, "# ERROR: PHI NO LLEGA AL FINAL"},
      // Grids that, taken without a check, would be folded wrongly or divide by zero.
      {"case 1, theta not symmetric", 1, {-2, 3, 6, 0, 180, 181}, "# ERROR: THETA INICIAL Y FINAL NO SIMETRICOS"},
      {"case 2, theta not symmetric", 2, {-4, 2, 4, 180, 359, 180}, "# ERROR: THETA INICIAL Y FINAL NO SIMETRICOS"},
      {"case 1, even theta count", 1, {-3, 3, 4, 0, 180, 181}, "# ERROR: NUMERO PAR DE VALORES DE THETA"},
      {"case 2, even theta count", 2, {-3, 3, 6, 181, 360, 180}, "# ERROR: NUMERO PAR DE VALORES DE THETA"},
      {"one phi value", 3, {0, 360, 3, 0, 0, 1}, "# ERROR: UN SOLO VALOR DE PHI"},
      {"one phi value, case 1", 1, {-2, 2, 5, 0, 0, 1}, "# ERROR: UN SOLO VALOR DE PHI"},
      {"case 3 keeps an even theta count", 3, {180, 360, 4, 0, 359, 360}, ""},
      // The output limit of 1601 phi values: 800 doubled fits, 801 does not.
      {"case 2, 800 phi values", 2, {-1, 1, 3, 180, 359.775, 800}, ""},
      {"case 2, 801 phi values", 2, {-1, 1, 3, 180, 359.775, 801}, "# ERROR: DEMASIADOS VALORES DE PHI EN LA SALIDA"},
      {"case 1, 801 after the drop", 1, {-1, 1, 3, 0, 180, 802}, "# ERROR: DEMASIADOS VALORES DE PHI EN LA SALIDA"},
  };
  for (const auto& c : tabla) {
    SCOPED_TRACE(c.nombre);
    const corvane::dorero::ResultadoCambio r = CambiaSistema(c.caso, c.malla, Mide(c.malla));
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.correcto, std::string(c.error).empty());
    if (!r.correcto) {
      EXPECT_EQ(r.campo.N1() * r.campo.N2(), 0);
    }
  }
}

TEST(CambioSistema, Case1OnTwoPhiValuesReadsZeroBeyondTheRow) {
  using namespace corvane::dorero;
  // phi 0 and 180: the drop leaves one column; the mean's far neighbour lies past the output row
  // and reads as the zero that the original's array held there.
  const Malla e{-1.0, 1.0, 3, 0.0, 180.0, 2};
  const ResultadoCambio r = CambiaSistema(1, e, Mide(e));
  ASSERT_TRUE(r.correcto) << r.error;
  EXPECT_EQ(r.malla.n2, 2);
  EXPECT_EQ(r.malla.phiN, 180.0);
  ExpectIgual(r.campo(1, 2, 1), r.campo(1, 1, 1) / 2.0, "mean", 1, 2);
}

}  // namespace

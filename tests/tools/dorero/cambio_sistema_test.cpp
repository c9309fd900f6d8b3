// The three re-gridding maps on an analytic field, their edge grids and the refused grids.
#include "tools/dorero/CambioSistema.h"

#include <gtest/gtest.h>

#include "tests/tools/dorero/campo_analitico.h"

namespace {

using namespace corvane::dorero;
using corvane::dorero::test::CampoAnalitico;
using corvane::dorero::test::Componentes;
using C = std::complex<double>;

double Valor(double a, double b, int i, int n) {
  return n == 1 ? a : a + (b - a) * (i - 1) / (n - 1);
}

CampoEsferico Mide(const Malla& m) {
  CampoEsferico in(m.n1, m.n2);
  for (int t = 1; t <= m.n1; ++t)
    for (int p = 1; p <= m.n2; ++p) {
      const Componentes c = CampoAnalitico(Valor(m.theta1, m.thetaN, t, m.n1),
                                           Valor(m.phi1, m.phiN, p, m.n2));
      in(t, p, 1) = c.th;
      in(t, p, 2) = c.ph;
    }
  return in;
}

// The field as measured at input row t (theta) and column p (phi) of the given grid.
Componentes En(const Malla& m, int t, int p) {
  return CampoAnalitico(Valor(m.theta1, m.thetaN, t, m.n1), Valor(m.phi1, m.phiN, p, m.n2));
}

void ExpectIgual(C got, C want, const char* what, int t, int p) {
  EXPECT_NEAR(got.real(), want.real(), 1e-12) << what << " t=" << t << " p=" << p;
  EXPECT_NEAR(got.imag(), want.imag(), 1e-12) << what << " t=" << t << " p=" << p;
}

// Rows t >= 2 of cases 1 and 2 fold the measurement physically: the output must be the field
// itself at the output grid's theta and phi.
void ExpectCampoFisico(const ResultadoCambio& r, int desdeFila, int p1, int p2) {
  for (int t = desdeFila; t <= r.malla.n1; ++t)
    for (int p = p1; p <= p2; ++p) {
      const Componentes c = CampoAnalitico(Valor(r.malla.theta1, r.malla.thetaN, t, r.malla.n1),
                                           Valor(r.malla.phi1, r.malla.phiN, p, r.malla.n2));
      ExpectIgual(r.campo(t, p, 1), c.th, "E_TH", t, p);
      ExpectIgual(r.campo(t, p, 2), c.ph, "E_PH", t, p);
    }
}

TEST(CambioSistema, Case1From0To180DropsTheLastColumnAndUnfoldsTheTurn) {
  const Malla e{-30.0, 30.0, 21, 0.0, 180.0, 37};  // 3 degrees in theta, 5 in phi
  const ResultadoCambio r = CambiaSistema(1, e, Mide(e));
  ASSERT_TRUE(r.correcto) << r.error;
  EXPECT_EQ(r.malla.theta1, 0.0);
  EXPECT_EQ(r.malla.thetaN, 30.0);
  EXPECT_EQ(r.malla.n1, 11);
  EXPECT_EQ(r.malla.phi1, 0.0);
  EXPECT_EQ(r.malla.phiN, 355.0);
  EXPECT_EQ(r.malla.n2, 72);
  ASSERT_EQ(r.campo.N1(), 11);
  ASSERT_EQ(r.campo.N2(), 72);

  ExpectCampoFisico(r, 2, 1, 72);  // every row off the axis, both halves of the turn
  ExpectCampoFisico(r, 1, 1, 36);  // the axis row, measured half
  const int n2 = 36, m = 11;
  for (int p = n2 + 2; p <= 2 * n2; ++p) {  // the axis row's other half: its own phi mirror
    const Componentes c = En(e, m, 2 * n2 - p + 1);
    ExpectIgual(r.campo(1, p, 1), c.th, "E_TH", 1, p);
    ExpectIgual(r.campo(1, p, 2), -c.ph, "E_PH", 1, p);
  }
  ExpectIgual(r.campo(1, n2 + 1, 1), (r.campo(1, n2, 1) + r.campo(1, n2 + 2, 1)) / 2.0, "mean", 1, 0);
  ExpectIgual(r.campo(1, n2 + 1, 2), (r.campo(1, n2, 2) + r.campo(1, n2 + 2, 2)) / 2.0, "mean", 1, 0);
}

TEST(CambioSistema, Case1WithoutTheDropKeepsEveryColumn) {
  const Malla e{-10.0, 10.0, 5, 0.0, 175.0, 36};
  const ResultadoCambio r = CambiaSistema(1, e, Mide(e));
  ASSERT_TRUE(r.correcto) << r.error;
  EXPECT_EQ(r.malla.phiN, 355.0);
  EXPECT_EQ(r.malla.n2, 72);
  ExpectCampoFisico(r, 2, 1, 72);
}

TEST(CambioSistema, Case2From180FillsTheFirstHalfFromTheOtherSide) {
  const Malla e{-20.0, 20.0, 9, 180.0, 355.0, 36};
  const ResultadoCambio r = CambiaSistema(2, e, Mide(e));
  ASSERT_TRUE(r.correcto) << r.error;
  EXPECT_EQ(r.malla.theta1, 0.0);
  EXPECT_EQ(r.malla.thetaN, 20.0);
  EXPECT_EQ(r.malla.n1, 5);
  EXPECT_EQ(r.malla.phi1, 0.0);
  EXPECT_EQ(r.malla.phiN, 355.0);
  EXPECT_EQ(r.malla.n2, 72);

  ExpectCampoFisico(r, 2, 1, 72);
  ExpectCampoFisico(r, 1, 37, 72);
  const int n2 = 36, m = 5;
  for (int p = 2; p <= n2; ++p) {
    const Componentes c = En(e, m, n2 - p + 2);
    ExpectIgual(r.campo(1, p, 1), c.th, "E_TH", 1, p);
    ExpectIgual(r.campo(1, p, 2), -c.ph, "E_PH", 1, p);
  }
  ExpectIgual(r.campo(1, 1, 1), (r.campo(1, 2, 1) + r.campo(1, 2 * n2, 1)) / 2.0, "mean", 1, 1);
  ExpectIgual(r.campo(1, 1, 2), (r.campo(1, 2, 2) + r.campo(1, 2 * n2, 2)) / 2.0, "mean", 1, 1);
}

TEST(CambioSistema, Case2From181) {
  const Malla e{-20.0, 20.0, 9, 181.0, 360.0, 180};
  const ResultadoCambio r = CambiaSistema(2, e, Mide(e));
  ASSERT_TRUE(r.correcto) << r.error;
  EXPECT_EQ(r.malla.phi1, 0.0);
  EXPECT_EQ(r.malla.phiN, 359.0);
  EXPECT_EQ(r.malla.n2, 360);
  const int n2 = 180, m = 5;

  // Physical fold: the measured half, and the columns 1..179 degrees off the axis.
  ExpectCampoFisico(r, 1, n2 + 2, 2 * n2);
  ExpectCampoFisico(r, 2, 2, n2 + 1);
  // The column at phi 0 repeats the last measured column (phi 360).
  ExpectIgual(r.campo(1, 1, 1), En(e, m, n2).th, "E_TH", 1, 1);
  ExpectIgual(r.campo(1, 1, 2), En(e, m, n2).ph, "E_PH", 1, 1);
  for (int t = 2; t <= m; ++t) {
    ExpectIgual(r.campo(t, 1, 1), En(e, m - t + 1, n2).th, "E_TH", t, 1);
    ExpectIgual(r.campo(t, 1, 2), -En(e, m - t + 1, n2).ph, "E_PH", t, 1);
  }
  for (int p = 2; p <= n2; ++p) {
    ExpectIgual(r.campo(1, p, 1), En(e, m, n2 - p + 1).th, "E_TH", 1, p);
    ExpectIgual(r.campo(1, p, 2), -En(e, m, n2 - p + 1).ph, "E_PH", 1, p);
  }
  ExpectIgual(r.campo(1, n2 + 1, 1), (r.campo(1, n2, 1) + r.campo(1, n2 + 2, 1)) / 2.0, "mean", 1, 0);
  ExpectIgual(r.campo(1, n2 + 1, 2), (r.campo(1, n2, 2) + r.campo(1, n2 + 2, 2)) / 2.0, "mean", 1, 0);
}

TEST(CambioSistema, Case3ReversesBothAxesAndNegatesEPhi) {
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
      const Componentes c = CampoAnalitico(360.0 - 10.0 * (t - 1), 355.0 - 5.0 * (p - 1));
      ExpectIgual(r.campo(t, p, 1), c.th, "E_TH", t, p);
      ExpectIgual(r.campo(t, p, 2), -c.ph, "E_PH", t, p);
    }
}

struct Rechazo {
  const char* nombre;
  int caso;
  Malla malla;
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
      // Grids the original took without a check and folded wrongly or divided by zero on.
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
    const ResultadoCambio r = CambiaSistema(c.caso, c.malla, Mide(c.malla));
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.correcto, std::string(c.error).empty());
    if (!r.correcto) {
      EXPECT_EQ(r.campo.N1() * r.campo.N2(), 0);
    }
  }
}

TEST(CambioSistema, Case1OnTwoPhiValuesReadsZeroBeyondTheRow) {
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

// The run-up distance of a register sweep against values worked out by hand from its formulas:
// with a = 100 (axis 1) or 400 (axes 2 to 6), T the ramp time and v the speed, vr = a T / 2;
// g = sqrt(2 T v^3 / (9 a)) when vr >= v, else a T^2 / 6 + (vr / a + 1/2) (v - vr)^2; D = 1.5 g.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/forms/msgbox.h"
#include "positioner/DistanciaArranque.h"
#include "tests/positioner/ejes_config.h"

namespace {

class Arranque : public ::testing::Test {
 protected:
  Arranque() {
    corvane::test::LimpiaEjes();
    corvane::forms::SetMessageBoxHandler([this](const corvane::forms::MessageBoxRequest& r) {
      cajas.push_back(r.title + " | " + r.prompt);
      return static_cast<int>(corvane::forms::vbOK);
    });
  }
  ~Arranque() override {
    corvane::forms::SetMessageBoxHandler(nullptr);
    corvane::test::LimpiaEjes();
  }
  std::vector<std::string> cajas;
};

}  // namespace

TEST_F(Arranque, DistanceFollowsTheFormulasKindAndLimits) {
  struct Caso {
    const char* nombre;
    int eje;
    const char* rampa;
    const char* tipo;
    double inicio, fin, v, inferior, superior, esperado;
  };
  // Axis 2, T 0.5, v 6: vr 100 >= 6, g = sqrt(2 * 0.5 * 216 / 3600) = sqrt(0.06) = 0.2449490, D = 0.3674235.
  // Axis 1, T 0.5, v 6: vr 25, g = sqrt(216 / 900) = sqrt(0.24) = 0.4898979, D = 0.7348469.
  // Axis 1, T 0.05, v 6: vr 2.5 < 6, g = 100 * 0.0025 / 6 + (0.025 + 0.5) * 3.5^2 = 6.4729167, D = 9.709375.
  // T 0, v 6: vr 0, g = (0 + 0.5) * 36 = 18, D = 27.
  const double d2 = 1.5 * std::sqrt(0.06), d1 = 1.5 * std::sqrt(0.24);
  const Caso casos[] = {
      {"ascending sweep runs up backwards", 2, "0.5", "lineal_nolimitado", 0, 100000, 6, 0, 0, -d2},
      {"descending sweep runs up forwards", 2, "0.5", "lineal_nolimitado", 100000, 0, 6, 0, 0, d2},
      {"equal start and end forwards", 2, "0.5", "rotativo_limitado", 0, 0, 6, -900000, 900000, d2},
      {"axis 1 has the slower ramp", 1, "0.5", "lineal_nolimitado", 0, 100000, 6, 0, 0, -d1},
      {"short ramp takes the second formula", 1, "0.05", "lineal_nolimitado", 100000, 0, 6, 0, 0, 9.709375},
      {"no ramp", 3, "0", "lineal_nolimitado", 100000, 0, 6, 0, 0, 27},
      {"speed 0 gives no run-up", 3, "0.5", "lineal_nolimitado", 100000, 0, 0, 0, 0, 0},
      {"unlimited rotary always backwards", 4, "0.5", "rotativo_nolimitado", 100000, 0, 6, 0, 0, -d2},
      {"unknown kind is not clamped", 2, "0.5", "", 0, 100000, 6, 10000, 20000, -d2},
      // Limited linear, start 300000, run-up position 296325.77.
      {"lower limit crossed: 2000 inside it", 5, "0.5", "lineal_limitado", 300000, 600000, 6, 298000, 1000000, 0},
      {"lower limit not crossed", 5, "0.5", "lineal_limitado", 300000, 600000, 6, 290000, 1000000, -d2},
      {"upper limit crossed", 5, "0.5", "lineal_limitado", 999000, 0, 6, 0, 1000000, (1000000 - 999000 - 2000) / 1e4},
      // A limited rotary lower limit of -190 degrees is taken as 170: the run-up position
      // 1697325.77 lies below it.
      {"rotary limit taken within half a turn", 2, "0.5", "rotativo_limitado", 1701000, 1790000, 6, -1900000,
       1800000, (1700000 - 1701000 + 2000) / 1e4},
      // No limits passed for a limited kind: the run-up position goes to 2000 or -2000.
      {"limits 0 and 0 below", 2, "0.5", "lineal_limitado", 0, 100000, 6, 0, 0, 0.2},
      {"limits 0 and 0 above", 2, "0.5", "lineal_limitado", 100000, 0, 6, 0, 0, -10.2},
  };
  for (const Caso& c : casos) {
    ControladoresActuales[c.eje - 1].distAcel = corvane::text::NumeroDe(c.rampa);
    TipoEjeMovimiento[c.eje - 1] = c.tipo;
    const double d =
        CalculaDistanciaArranque(c.eje, c.inicio, c.fin, c.v, c.inferior, c.superior);
    EXPECT_NEAR(d, c.esperado, 1e-6) << c.nombre;
  }
}

// Refused without a box: whoever asked shows it (the register window, the run).
TEST_F(Arranque, UnusableDistancesAreRefused) {
  ControladoresActuales[1].distAcel = corvane::text::NumeroDe("0.5");
  TipoEjeMovimiento[1] = "lineal_nolimitado";
  // A negative speed has no square root; a zero speed no run at all.
  const double negativa = CalculaDistanciaArranque(2, 0, 100000, -6, 0, 0);
  EXPECT_TRUE(std::isnan(negativa));
  EXPECT_FALSE(CompruebaDistanciaArranque(-6, negativa, 0));
  EXPECT_FALSE(CompruebaDistanciaArranque(0, 0, 0));
  // A run-up position beyond what the drive's 32-bit value holds.
  const double grande = CalculaDistanciaArranque(2, 2147480000, 0, 6000, 0, 0);
  EXPECT_FALSE(CompruebaDistanciaArranque(6000, grande, 2147480000));
  EXPECT_TRUE(CompruebaDistanciaArranque(6, CalculaDistanciaArranque(2, 0, 100000, 6, 0, 0), 0));
  EXPECT_TRUE(cajas.empty());
}

// On an unlimited rotary axis the drive runs forwards from the run-up position to the end, less
// than a turn: a run-up position in the part of the turn the sweep leaves free stays; one inside
// the sweep, or within 2000 drive values of its end, goes 2000 past the end (half the free part
// when that is less). Drive values, a turn being 3 600 000.
TEST(ArranqueGiroLibre, RunUpLiesInThePartOfTheTurnTheSweepLeavesFree) {
  struct Caso {
    const char* nombre;
    double arranque, inicio, fin, esperado;
  };
  const Caso casos[] = {
      {"0 to 170, run-up 16.43 before 0", 3435700, 0, 1700000, 3435700},
      {"30 to 200, run-up below the end", 135700, 300000, 2000000, 135700},
      {"350 to 10 across 0", 3335700, 3500000, 100000, 3335700},
      {"0 to 350, run-up inside the sweep", 3435700, 0, 3500000, 3502000},
      {"-170 to 180, run-up of 175 inside", 150000, 1900000, 1800000, 1802000},
      {"0 to 359, 1 degree free", 3435700, 0, 3590000, 3592000},
      {"0 to 359.9, 0.1 degree free", 3435700, 0, 3599000, 3599500},
      {"run-up 2000 past the end stays", 3502000, 0, 3500000, 3502000},
      {"run-up 1 drive value past the end", 3500001, 0, 3500000, 3502000},
      {"end and margin wrap past 0", 3590000, 100000, 3599000, 1000},
      {"one point, start on the end", 3435700, 0, 0, 3435700},
  };
  for (const Caso& c : casos) EXPECT_DOUBLE_EQ(ArranqueGiroLibre(c.arranque, c.inicio, c.fin), c.esperado) << c.nombre;
}

// The run-up of an acquisition's sweep on a limited axis's travel (drive values): the distance
// before the start as above, 2000 inside a crossed end of the travel, and never past the start, so
// that the register run passes the first point. Axis 2, T 0.5, v 6: D = 0.3674235 (3674 drive
// values); axis 3 with no ramp at 6: D = 27 (270000). The first move of the sweep (axis units): 5
// before the start, or the travel's lower end when the start lies nearer it than that.
TEST_F(Arranque, RunUpAndFirstMoveOfASweepStayWithinTheTravel) {
  struct Caso {
    const char* nombre;
    int eje;
    const char* rampa;
    double inicio, fin, inferior, superior, esperado;
  };
  const double d2 = 1.5 * std::sqrt(0.06) * 10000;
  const Caso casos[] = {
      {"room before the start", 2, "0.5", 300000, 600000, 0, 1000000, 300000 - d2},
      {"the lower end crossed: 2000 inside it", 3, "0", 100000, 600000, 0, 1000000, 2000},
      {"start on the lower end: from the start", 3, "0", 0, 200000, 0, 1000000, 0},
      {"start 1000 inside the lower end: from the start", 3, "0", 1000, 200000, 0, 1000000, 1000},
      {"start 2000 inside the lower end: from the start", 3, "0", 2000, 200000, 0, 1000000, 2000},
      {"a rotary travel from -90, start on it", 2, "0.5", -900000, -800000, -900000, 900000, -900000},
      {"a rotary travel of a whole turn", 3, "0", -1800000, 1800000, -1800000, 1800000, -1800000},
      {"descending: the upper end crossed", 3, "0", 900000, 0, -900000, 1000000, 998000},
      {"descending, start on the upper end", 3, "0", 1000000, 0, -900000, 1000000, 1000000},
  };
  for (const Caso& c : casos) {
    ControladoresActuales[c.eje - 1].distAcel = corvane::text::NumeroDe(c.rampa);
    EXPECT_NEAR(ArranqueEnRecorrido(c.eje, c.inicio, c.fin, 6, c.inferior, c.superior), c.esperado, 1e-3) << c.nombre;
  }
  EXPECT_DOUBLE_EQ(PrePosicionBarrido(30, std::nullopt), 25);
  EXPECT_DOUBLE_EQ(PrePosicionBarrido(0, std::nullopt), -5);
  EXPECT_DOUBLE_EQ(PrePosicionBarrido(30, 0.0), 25);
  EXPECT_DOUBLE_EQ(PrePosicionBarrido(5, 0.0), 0);
  EXPECT_DOUBLE_EQ(PrePosicionBarrido(3, 0.0), 0);
  EXPECT_DOUBLE_EQ(PrePosicionBarrido(0, 0.0), 0);
  EXPECT_DOUBLE_EQ(PrePosicionBarrido(-85, -90.0), -90);
  EXPECT_DOUBLE_EQ(PrePosicionBarrido(-90, -90.0), -90);
}

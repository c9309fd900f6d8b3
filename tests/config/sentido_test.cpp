// The way an ORBIT takes a limited axis, written by hand. "Daf<" counts the angle from 0 to 360
// and never passes 0; "Dar<" counts it from -180 to 180 and never passes 180. With these meanings
// the run's direction rule gives the short move the examples of the rule name and never takes an
// axis past 180: it keeps a limited axis within any travel that does not hold 180 inside it (the
// elevation's -90 to 90 of the issue's moves). Where a travel holds 180, the rule's way may leave
// it: the other mode is taken; where it holds 0 and 180 both, a way within it that passes both is
// no move of the ORBIT at all.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "config/ModelosPosicionador.h"

namespace sentido_orbit {

TEST(SentidoORBIT, TheRulesExamplesAndTheIssuesMovesGoTheShortWay) {
  struct Caso {
    double actual, destino;
    bool retorno;
    double ida, ret;  // the travel
    char sentido;
    double camino;  // degrees, forwards positive
  };
  const Caso casos[] = {
      // The rule's own examples: at 10, 90 by "Daf<" and 5 by "Dar<"; at 200, 270 by "Dar<" and 190 by
      // "Daf<"; a return by "Dar<". (The second pair on a travel round 200.)
      {10, 90, false, 90, -90, 'f', 80},
      {10, 5, false, 90, -90, 'r', -5},
      {200, 270, false, 300, 150, 'r', 70},
      {200, 190, false, 300, 150, 'f', -10},
      {10, 90, true, 90, -90, 'r', 80},
      // The issue's elevation, limited to -90 to 90, stepped -30 to 10 by 20 and homed at -20; and
      // stepped -6, 0, 6.
      {340, 330, false, 90, -90, 'f', -10},
      {330, 340, false, 90, -90, 'r', 10},
      {340, 350, false, 90, -90, 'r', 10},
      {350, 340, false, 90, -90, 'f', -10},
      {354, 0, false, 90, -90, 'r', 6},
      {0, 6, false, 90, -90, 'f', 6},
      {6, 340, false, 90, -90, 'r', -26},
      // A sweep of -40 to 40 back to its start.
      {40, 320, true, 90, -90, 'r', -80},
  };
  for (const Caso& c : casos) {
    const std::optional<char> s = corvane::config::SentidoLimitadoORBIT(c.actual, c.destino, c.retorno, corvane::config::RecorridoControlador(c.ida, c.ret));
    ASSERT_TRUE(s) << c.actual << " -> " << c.destino;
    EXPECT_EQ(*s, c.sentido) << c.actual << " -> " << c.destino;
    EXPECT_NEAR(corvane::config::CaminoGiro(c.actual, c.destino, *s), c.camino, 1e-9) << c.actual << " -> " << c.destino;
  }
}

TEST(SentidoORBIT, TheWayOfEachModeCountedByHand) {
  using corvane::config::CaminoGiro;
  EXPECT_DOUBLE_EQ(CaminoGiro(350, 10, 'f'), -340);  // never through 0
  EXPECT_DOUBLE_EQ(CaminoGiro(350, 10, 'r'), 20);
  EXPECT_DOUBLE_EQ(CaminoGiro(170, 190, 'r'), -340);  // never through 180
  EXPECT_DOUBLE_EQ(CaminoGiro(170, 190, 'f'), 20);
  EXPECT_DOUBLE_EQ(CaminoGiro(350, 10, 'd'), 20);
  EXPECT_DOUBLE_EQ(CaminoGiro(10, 300, 'd'), -70);
  EXPECT_DOUBLE_EQ(CaminoGiro(-30, 330, 'd'), 0);
  EXPECT_DOUBLE_EQ(CaminoGiro(-30, 90, 'f'), -240);  // -30 is 330 counted from 0
}

// The travel a controller holds: from the return limit forwards to the forward limit, negative
// limits as their positive angles; a whole turn when they are one angle.
TEST(SentidoORBIT, TheTravelOfALimitedAxis) {
  const corvane::config::RecorridoGiro elevacion = corvane::config::RecorridoControlador(90, -90);
  EXPECT_DOUBLE_EQ(elevacion.ret, 270);
  EXPECT_DOUBLE_EQ(elevacion.largo, 180);
  EXPECT_TRUE(elevacion.Dentro(0));
  EXPECT_TRUE(elevacion.Dentro(-90));
  EXPECT_FALSE(elevacion.Dentro(100));
  EXPECT_TRUE(elevacion.CaminoDentro(340, -10));
  EXPECT_FALSE(elevacion.CaminoDentro(340, 350));
  const corvane::config::RecorridoGiro vuelta = corvane::config::RecorridoControlador(180, -180);
  EXPECT_DOUBLE_EQ(vuelta.ret, 180);
  EXPECT_DOUBLE_EQ(vuelta.largo, 360);
  EXPECT_TRUE(vuelta.CaminoDentro(170, -340));
  EXPECT_FALSE(vuelta.CaminoDentro(170, 20));
  const corvane::config::RecorridoGiro ancho = corvane::config::RecorridoControlador(250, -90);
  EXPECT_DOUBLE_EQ(ancho.largo, 340);
  EXPECT_FALSE(ancho.Dentro(260));
}

// A travel that holds 180: the rule's "Dar<" from 10 to 260 would go down through 0, beyond the
// return limit; "Daf<" goes up through 180, within. A travel that holds 0 and 180: from 300 (-60)
// to 200 the way within passes both, and neither mode keeps the axis within.
TEST(SentidoORBIT, WhereTheRulesWayLeavesTheTravelTheOtherModeOrNone) {
  EXPECT_EQ(corvane::config::SentidoLimitadoORBIT(10, 260, false, corvane::config::RecorridoControlador(270, 0)), 'f');
  EXPECT_EQ(corvane::config::SentidoLimitadoORBIT(260, 10, false, corvane::config::RecorridoControlador(270, 0)), 'f');
  EXPECT_EQ(corvane::config::SentidoLimitadoORBIT(100, 50, false, corvane::config::RecorridoControlador(270, 0)), 'r');
  EXPECT_EQ(corvane::config::SentidoLimitadoORBIT(300, 200, false, corvane::config::RecorridoControlador(250, -90)), std::nullopt);
  EXPECT_EQ(corvane::config::SentidoLimitadoORBIT(300, 90, false, corvane::config::RecorridoControlador(250, -90)), 'r');
  EXPECT_EQ(corvane::config::SentidoLimitadoORBIT(200, 90, false, corvane::config::RecorridoControlador(250, -90)), 'f');
}

}  // namespace sentido_orbit

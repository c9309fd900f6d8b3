// The time boxes of the measurement loops: a duration in whole seconds up to a minute, in minutes
// and seconds beyond, in hours from an hour on; the co-polar/cross-polar multifrequency loop keeps
// the fraction of its seconds. And the way a motion goes, from which the wait for it is reckoned.
#include <gtest/gtest.h>

#include "acquisition/VeskMedida.h"
#include "acquisition/instrumentos/TiempoMovimiento.h"

namespace {

TEST(Tiempos, DurationsAsTheBoxesShowThem) {
  struct Caso {
    float segundos;
    bool decimal;
    const char* texto;
  };
  for (const Caso& c : {Caso{45.6f, false, "45 seg"}, Caso{60.9f, false, "60 seg"}, Caso{0.4f, false, "0 seg"},
                        Caso{125, false, "02:05 min"}, Caso{119.6f, false, "01:00 min"}, Caso{3725, false, "01:02:05 h"},
                        Caso{45.6f, true, "45.6 seg"}, Caso{125, true, "02:05 min"}})
    EXPECT_EQ(TextoDuracion(c.segundos, c.decimal), c.texto) << c.segundos;
}

// Counted by hand round the circle: the shorter way is never more than half a turn, forwards goes
// the rest of the turn where the shorter way goes back, a linear axis goes straight, and a place
// noted in single precision is the place the axis was sent to (no turn for nothing).
TEST(Tiempos, TheWayAMotionGoes) {
  struct Caso {
    double desde, hasta;
    char sentido;
    bool rotativo;
    double distancia;
  };
  for (const Caso& c : {Caso{350, 10, 'd', true, 20}, Caso{10, 350, 'd', true, 20}, Caso{-30, 330, 'd', true, 0},
                        Caso{0, 180, 'd', true, 180}, Caso{350, 10, 'f', true, 20}, Caso{10, 350, 'f', true, 340},
                        Caso{-90, 90, 'f', true, 180}, Caso{static_cast<float>(0.1), 360.1, 'f', true, 0},
                        Caso{static_cast<float>(0.1), 360.1, 'd', true, 0}, Caso{10, 350, 'f', false, 340},
                        Caso{350, 10, 'd', false, 340}})
    EXPECT_NEAR(DistanciaGiro(c.desde, c.hasta, c.sentido, c.rotativo), c.distancia, 1e-9)
        << c.desde << " -> " << c.hasta << " " << c.sentido;
}

}  // namespace

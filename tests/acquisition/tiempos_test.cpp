// The time boxes of the measurement loops: a duration in whole seconds up to a minute, in minutes
// and seconds beyond, in hours from an hour on; the co-polar/cross-polar multifrequency loop keeps
// the fraction of its seconds.
#include <gtest/gtest.h>

#include "acquisition/VeskMedida.h"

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

}  // namespace

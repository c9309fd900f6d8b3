// Line sweeps on the real clock, as corvane runs them in its window: the simulated range delivers
// the drive's register points as tasks of the program's own thread, so whatever holds that thread
// up (a loaded machine, a long repaint) makes them come late and all at once. Each sweep's samples
// are checked against the simulated antenna's own formula at their points; a sweep with missing
// points must never be stored, with zeros or with samples at the wrong points.
//
// The margins are wide: a sweep of 21 points at 30 degrees a second has its points 33 ms apart and
// the analyzer needs 0.5 ms for one; the stall and the hold-up last far longer than a sweep's
// point and far less than the run's bounds.
#include <chrono>
#include <thread>

#include "acquisition/VeskAdquisicion.h"
#include "tests/acquisition/corrida.h"

namespace corvane::test {
namespace {

class TiempoReal : public CorridaSimulada {
 protected:
  TiempoReal() { UseClock(nullptr); }
};

// CLB, one frequency, polarisation H: 21 azimuth points (-10 to 10 by 1) at 30 degrees a second
// (0.5 % of the fixture's 1000 rpm), at the elevations -2 and 0.
Caso Lineas() {
  Caso c = LineasLenze();
  c.definicion.frecuencias = {"10"};
  c.definicion.polarizacion = "H";
  c.definicion.salto = {"ELEV", "-2", "0", "2", "50"};
  c.definicion.barrido = {"AZIM", "-10", "10", "1", "50", "0.5", "C"};
  c.analizador = sim::Range::AnalyzerModel::Pna;
  c.modelo = "PNA";
  return c;
}

// The main thread held up for 0.4 s at the 11th point of the second sweep: the points after it
// reach the analyzer late and together. Each came on its own line at its own moment, so none is
// lost; the run is not restarted and every sample is the antenna's.
TEST_F(TiempoReal, PointsDeliveredLateAreNotLost) {
  const Caso c = Lineas();
  Prepara(c);
  sim::LenzeDrive& azimut = range_.Drive(1);
  auto original = azimut.onRegisterPoint;
  int puntos = 0;
  azimut.onRegisterPoint = [&](double valor, double momento) {
    if (++puntos == 21 + 11) std::this_thread::sleep_for(std::chrono::milliseconds(400));
    original(valor, momento);
  };
  EjecutaAdquisicion();
  ASSERT_EQ(r.vesk, "FINALIZADO EL PROCESO DE MEDIDA") << (r.cajas.cajas.empty() ? "" : r.cajas.cajas[0].texto);
  EXPECT_TRUE(r.cajas.cajas.empty());
  EXPECT_EQ(range_.TheAnalyzer()->core.triggersMissed, 0);
  EXPECT_EQ(conect_.find("Se han perdido puntos"), std::string::npos) << conect_;
  Compara(c, "10", 1);
}

// The analyzer stalls for 0.6 s at the 11th point of the second sweep and misses the points that
// come meanwhile, while the drive counts all 21. The sweep is one with lost points: it is started
// again (the connection box says so) and the run ends with every sample the antenna's.
TEST_F(TiempoReal, ASweepTheAnalyzerDidNotFinishIsMeasuredAgain) {
  const Caso c = Lineas();
  Prepara(c);
  range_.TheAnalyzer()->core.stallAfter = 21 + 10;
  range_.TheAnalyzer()->core.stallSeconds = 0.6;
  EjecutaAdquisicion();
  ASSERT_EQ(r.vesk, "FINALIZADO EL PROCESO DE MEDIDA") << (r.cajas.cajas.empty() ? "" : r.cajas.cajas[0].texto);
  EXPECT_TRUE(r.cajas.cajas.empty());
  EXPECT_GT(range_.TheAnalyzer()->core.triggersMissed, 5);
  EXPECT_EQ(conect_, "Se han perdido puntos durante el barrido\r\nSe reinició la adquisición en el barrido: 2");
  Compara(c, "10", 1);
}

// STOP on the real clock while the drives are started and while they are prepared, a quarter of a
// second into the turn of the axis the status box names: the run ends within a second of it, as it
// ends a sweep, and says it was stopped. (Each phase takes some seconds an axis: a set-up that
// went on to the other axes would end many seconds later.)
TEST_F(TiempoReal, AStopInTheDrivesSetUpEndsItWithinASecond) {
  Prepara(Lineas());
  const struct {
    const char* fase;
    const char* linea;
  } casos[] = {{"start-up", "--Arrancando el eje ROLL"}, {"set-up", "--Preparando el eje ROLL"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.fase);
    bool programada = false, pulsada = false;
    std::chrono::steady_clock::time_point momento;
    SetDoEventsHook([&] {
      if (programada || r.vesk.find(c.linea) == std::string::npos) return;
      programada = true;
      TheClock().After(0.25, [&] {
        PulsaStop();
        pulsada = true;
        momento = std::chrono::steady_clock::now();
      });
    });
    EjecutaAdquisicion();
    SetDoEventsHook(nullptr);
    ASSERT_TRUE(pulsada);
    const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - momento).count();
    EXPECT_LT(segundos, 1.0) << "the run ended " << segundos << " s after the STOP";
    EXPECT_EQ(r.vesk, "MEDIDA DETENIDA");
    EXPECT_TRUE(cajas_.empty());
  }
}

}  // namespace
}  // namespace corvane::test

// Whole acquisitions on the simulated range, from the installation file to the measurement pairs
// on disc: every sample of the binaries, the boresight and the cuts through it included, against
// the simulated antenna's own formula at the positions the definition gives (the sweep's points,
// the steps, the polarisation axis of each sweep, every other axis at rest). The files are decoded
// here from their layout, not through the engine.
#include <sys/resource.h>

#include <cmath>
#include <csignal>

#include "acquisition/VeskAdquisicion.h"
#include "acquisition/VeskBarrido.h"
#include "acquisition/VeskEquipos.h"
#include "acquisition/VeskRecuperacion.h"
#include "acquisition/VeskTraza.h"
#include "positioner/ParametrosEje.h"
#include "tests/acquisition/corrida.h"
#include "tests/support/tramas_can.h"

namespace corvane::test {
namespace {

// The 8510 is armed for each sweep of the single-frequency run as one single sweep that the drive's
// pulses step ("CLES;" then "SING"), never for a continual one: 2 frequencies, H and V, 3 steps.
TEST_F(CorridaSimulada, LineSweepsOnTheDrivesAreTheAntennasPattern) {
  const Caso c = LineasLenze();
  Prepara(c);
  EjecutaAdquisicion();
  ASSERT_EQ(r.vesk, "FINALIZADO EL PROCESO DE MEDIDA") << (cajas_.empty() ? "" : cajas_[0].prompt);
  EXPECT_TRUE(cajas_.empty());
  for (const std::string& f : c.definicion.frecuencias) Compara(c, f, 2);
  EXPECT_FALSE(paths::FileExists(FicheroTraza));
  std::vector<std::string> armado;
  for (const std::string& m : range_.TheAnalyzer()->received)
    if (m == "SING" || m == "CONT" || m.rfind("CLES;", 0) == 0) armado.push_back(m);
  std::vector<std::string> esperado;
  for (int barrido = 0; barrido < 2 * 2 * 3; ++barrido) esperado.insert(esperado.end(), {"CLES;", "SING"});
  // The preset's "CLES;SRQM 4,0;" first.
  ASSERT_FALSE(armado.empty());
  EXPECT_EQ(armado.front(), "CLES;SRQM 4,0;");
  EXPECT_EQ(std::vector<std::string>(armado.begin() + 1, armado.end()), esperado);
}

// The limits file names an 8510 and a PNA answers at its address: the run stops at the analyzer's
// check, with one box that names the PNA, before any axis moves (every drive stands where it
// stood) and before anything but the identification queries reaches the analyzer; the status box
// says the measurement was abandoned, and no file of it is written.
TEST_F(CorridaSimulada, AnAnalyzerOfAnotherModelStopsTheRunBeforeAnythingMoves) {
  Caso c = LineasLenze();
  c.analizador = sim::Range::AnalyzerModel::Pna;
  Prepara(c);
  for (int eje = 1; eje <= 6; ++eje) range_.Drive(eje).SetPosition(1000.0 * eje);
  EjecutaAdquisicion();
  ASSERT_EQ(r.cajas.cajas.size(), 1u) << r.vesk;
  const std::string& caja = r.cajas.cajas[0].texto;
  EXPECT_EQ(caja.find("The analyzer at GPIB address 16 is a PNA: it answered \"Agilent Technologies,E8362B,"), 0u) << caja;
  EXPECT_NE(caja.find("The limits file names an 8510:"), std::string::npos) << caja;
  EXPECT_EQ(range_.TheAnalyzer()->received, (std::vector<std::string>{"OUTPIDEN;", "*IDN?"}));
  EXPECT_EQ(range_.TakeRefusals().size(), 1u);  // the PNA knows no "OUTPIDEN"
  for (int eje = 1; eje <= 6; ++eje) EXPECT_EQ(range_.Drive(eje).PositionAt(clock_.Now()), 1000.0 * eje) << eje;
  EXPECT_EQ(r.vesk, "MEDIDA ABANDONADA");
  EXPECT_TRUE(paths::ListFiles(kCarpetaDatos, "AB_*").empty());
}

TEST_F(CorridaSimulada, CoPolarAndCrossPolarOfEveryFrequencyAtOnceAreTheAntennasPattern) {
  const Caso c = CruzadaOrbit();
  Prepara(c);
  EjecutaAdquisicion();
  ASSERT_EQ(r.vesk, "FINALIZADO EL PROCESO DE MEDIDA") << (cajas_.empty() ? "" : cajas_[0].prompt);
  for (const std::string& f : c.definicion.frecuencias) Compara(c, f, 2);
}

TEST_F(CorridaSimulada, SphericalSweepsOnAJarAreTheAntennasPattern) {
  const Caso c = EsfericaJar();
  Prepara(c);
  EjecutaAdquisicion();
  ASSERT_EQ(r.vesk, "FINALIZADO EL PROCESO DE MEDIDA") << (cajas_.empty() ? "" : cajas_[0].prompt);
  Compara(c, "10", 1);
}

// The analyzer stalls for 50 ms at a pulse of a later step's sweep and misses the pulses that come
// meanwhile, while the axis counts every point. The analyzer says its sweep is not whole (the 8530
// and the 8510 by the "single sweep complete" bit of its status byte, the PNA and ZVA by the
// operation-complete bit): that sweep lost points, the connection box says so, it is measured
// again, and every sample on disc is the antenna's at its angle. On the drives and on a GPIB
// controller.
struct Perdida {
  const char* nombre;
  Caso caso;
  int pulsos;  // pulses before the stall: those of step 1 and a few of step 2
  int funciones;
};

Caso UnaFrecuencia(Caso c, sim::Range::AnalyzerModel m, const char* modelo) {
  c.analizador = m;
  c.modelo = modelo;
  c.definicion.modo = "CW";
  c.definicion.frecuencias = {"10"};
  return c;
}

Caso LineasH() {
  Caso c = LineasLenze();
  c.definicion.polarizacion = "H";
  c.polarizador = {Cero};
  return c;
}

// The co-polar and cross-polar cuts on the ORBIT, 51 azimuth points a sweep (an 8510 trace).
Caso CruzadaOrbit51(sim::Range::AnalyzerModel m, const char* modelo) {
  Caso c = UnaFrecuencia(CruzadaOrbit(), m, modelo);
  c.definicion.barrido = {"AZIM", "-50", "50", "2", "50", "50", "C"};
  return c;
}

const Perdida kPerdidas[] = {
    {"Hp8530Lenze", UnaFrecuencia(LineasH(), sim::Range::AnalyzerModel::Hp8530, "8530"), 51 + 7, 1},
    {"Hp8530OrbitCoCross", UnaFrecuencia(CruzadaOrbit(), sim::Range::AnalyzerModel::Hp8530, "8530"), 2 * 11 + 3, 2},
    {"Hp8510Lenze", UnaFrecuencia(LineasH(), sim::Range::AnalyzerModel::Hp8510, "8510"), 51 + 7, 1},
    {"Hp8510OrbitCoCross", CruzadaOrbit51(sim::Range::AnalyzerModel::Hp8510, "8510"), 2 * 51 + 3, 2},
    {"ZvaOrbitCoCross", UnaFrecuencia(CruzadaOrbit(), sim::Range::AnalyzerModel::Zva, "ZVA"), 2 * 11 + 3, 2},
    {"PnaLenze", UnaFrecuencia(LineasH(), sim::Range::AnalyzerModel::Pna, "PNA"), 51 + 7, 1},
};

class PulsosPerdidos : public CorridaSimulada, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(PulsosPerdidos, ASweepTheAnalyzerDidNotCompleteIsMeasuredAgain) {
  const Perdida& f = kPerdidas[GetParam()];
  Prepara(f.caso);
  range_.TheAnalyzer()->core.stallAfter = f.pulsos;
  range_.TheAnalyzer()->core.stallSeconds = 0.05;
  EXPECT_EQ(EjecutaAdquisicion(), FinAdquisicion::Terminada);
  ASSERT_EQ(r.vesk, "FINALIZADO EL PROCESO DE MEDIDA") << (cajas_.empty() ? "" : cajas_[0].prompt);
  EXPECT_TRUE(cajas_.empty());
  EXPECT_GT(range_.TheAnalyzer()->core.triggersMissed, 0);
  EXPECT_EQ(conect_, "Se han perdido puntos durante el barrido\r\nSe reinició la adquisición en el barrido: 2");
  Compara(f.caso, "10", f.funciones);
}

INSTANTIATE_TEST_SUITE_P(Analizadores, PulsosPerdidos, ::testing::Range<std::size_t>(0, std::size(kPerdidas)),
                         [](const ::testing::TestParamInfo<std::size_t>& i) { return std::string(kPerdidas[i.param].nombre); });

// The same stall within the run's first sweep: that sweep is too fast for its points. The box
// says so, the run is abandoned with nothing measured (no trace kept), and it ends saying why; the
// run opens no window itself: the main window opens the definition once the run has ended.
class PrimerBarrido : public CorridaSimulada {};

TEST_F(PrimerBarrido, TooFastForItsPointsEndsTheRunSayingSoWithoutAWindow) {
  const Caso c = UnaFrecuencia(LineasH(), sim::Range::AnalyzerModel::Pna, "PNA");
  Prepara(c);
  range_.TheAnalyzer()->core.stallAfter = 7;
  range_.TheAnalyzer()->core.stallSeconds = 0.05;
  EXPECT_EQ(EjecutaAdquisicion(), FinAdquisicion::BarridoInicialRapido);
  ASSERT_EQ(r.cajas.Titulos(), std::vector<std::string>{"WARNING"});
  EXPECT_EQ(r.cajas.cajas[0].texto, "Sweep speed is to high.\r\nPlease change sweep speed value for a lower one \r\n"
                              "or reduce the measurement points and\r\n restart the acquisition");
  EXPECT_TRUE(forms::LoadedForms().empty());
  EXPECT_TRUE(forms::ModalStack().empty());
  EXPECT_EQ(r.vesk, "MEDIDA ABANDONADA");
  EXPECT_FALSE(paths::FileExists(FicheroTraza));
}

// The 8510 on a JAR measures the frequencies the files name, whatever list it held before the run.
// A multifrequency run enters its own list (in increasing frequency, each value then put back under
// its own frequency), a run of equally spaced frequencies one segment of the list; a CW run's
// preset takes the 8510 out of list mode. Rows: no list keyed in, a shorter one, one in another
// order, a definition in decreasing frequency, a list of equally spaced runs and single
// frequencies given out of order, one frequency (the 8510 measures a list of one twice), a CW run
// with a list keyed in, and a CW run after a multifrequency run (its list still held). Every
// sample of every pair against the antenna's own field at the frequency the pair names.
struct ListaHp8510 {
  const char* nombre;
  const char* teclado;  // the list keyed in on the front panel before the run, list mode on
  std::vector<std::string> frecuencias;
  const char* modo;
  bool multifrecuenciaAntes;  // a multifrequency run of 10, 11 and 12 GHz first, on the same analyzer
};

Caso Hp8510Jar(const std::vector<std::string>& frecuencias, const char* modo) {
  Definicion d;
  d.polarizacion = "H";
  d.modo = modo;
  d.frecuencias = frecuencias;
  d.salto = {"ELEV", "0", "2", "2", "50"};
  // 51 points: a single-frequency sweep on the 8510 is one of its trace lengths.
  d.barrido = {"AZIM", "-25", "25", "1", "50", "50", "C"};
  return {"CLB H, 8510, JAR", sim::Range::AnalyzerModel::Hp8510, "8510", "JAR", d, sim::ELEV, {Cero}};
}

const ListaHp8510 kListasHp8510[] = {
    {"MfWithNoList", "", {"10", "11", "12"}, "MF", false},
    {"MfOverAShorterList", "10:11", {"10", "11", "12"}, "MF", false},
    {"MfOverAListInAnotherOrder", "12:11:10", {"10", "11", "12"}, "MF", false},
    {"MfInDecreasingFrequency", "10:11:12", {"12.000", "11", "10.5"}, "MF", false},
    {"MfOfRunsAndSingleFrequencies", "10:11", {"11.5", "10.000", "12.75", "10.5", "11", "13.001", "13.002", "13.003"},
     "MF", false},
    {"MfOfOneFrequency", "10:11", {"10.25"}, "MF", false},
    {"CwWithAListKeyedIn", "10:11:12", {"10", "12"}, "CW", false},
    {"CwAfterAMultifrequencyRun", "", {"10", "12"}, "CW", true},
};

class ListasHp8510 : public CorridaSimulada, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(ListasHp8510, EverySampleIsMeasuredAtTheFrequencyItsFileNames) {
  const ListaHp8510& f = kListasHp8510[GetParam()];
  const Caso c = Hp8510Jar(f.frecuencias, f.modo);
  const Caso antes = Hp8510Jar({"10", "11", "12"}, "MF");
  Prepara(f.multifrecuenciaAntes ? antes : c);
  if (*f.teclado != '\0') {
    ASSERT_TRUE(sim::Configure(range_, std::string("list=") + f.teclado));
  }
  if (f.multifrecuenciaAntes) {
    EjecutaAdquisicion();
    ASSERT_EQ(r.vesk, "FINALIZADO EL PROCESO DE MEDIDA") << (r.cajas.cajas.empty() ? "" : r.cajas.cajas[0].texto);
    for (const std::string& fr : antes.definicion.frecuencias) Compara(antes, fr, 1);
    ASSERT_TRUE(range_.TheAnalyzer()->core.listMode);
    r.PonDefinicion(c.definicion);
  }
  EjecutaAdquisicion();
  // After a multifrequency run, its pairs of the frequencies measured again are set aside and
  // named under this line.
  ASSERT_EQ(r.vesk.substr(0, r.vesk.find("\r\n")), "FINALIZADO EL PROCESO DE MEDIDA")
      << (r.cajas.cajas.empty() ? "" : r.cajas.cajas[0].texto);
  EXPECT_TRUE(r.cajas.cajas.empty());
  for (const std::string& fr : c.definicion.frecuencias) Compara(c, fr, 1);
}

INSTANTIATE_TEST_SUITE_P(Analizador8510, ListasHp8510, ::testing::Range<std::size_t>(0, std::size(kListasHp8510)),
                         [](const ::testing::TestParamInfo<std::size_t>& i) { return std::string(kListasHp8510[i.param].nombre); });

// The list, not the sweep, holds a multifrequency point's frequencies: 60 frequencies over a sweep
// of 11 points (whose own trace would be 51 values) are each measured at every point.
TEST_F(CorridaSimulada, The8510MeasuresMoreFrequenciesThanItsSweepHasPoints) {
  std::vector<std::string> frecuencias;
  for (int k = 0; k < 60; ++k) frecuencias.push_back(text::Format(10 + k * 0.05, "0.00"));
  Caso c = Hp8510Jar(frecuencias, "MF");
  c.definicion.barrido = {"AZIM", "-5", "5", "1", "50", "50", "C"};
  Prepara(c);
  EjecutaAdquisicion();
  ASSERT_EQ(r.vesk, "FINALIZADO EL PROCESO DE MEDIDA") << (r.cajas.cajas.empty() ? "" : r.cajas.cajas[0].texto);
  EXPECT_TRUE(r.cajas.cajas.empty());
  for (const std::string& fr : frecuencias) Compara(c, fr, 1);
}

// A point of a multifrequency run the 8510 does not measure: taken out of list mode on its front
// panel once the run has entered its list, it awaits trigger pulses after SING, and its status byte
// says neither busy nor done. That is no measured point: the wait goes on, and ends with its box
// once its bound has passed, or on STOP; no sample is stored and no pair written.
TEST_F(CorridaSimulada, AMultifrequencyPointThe8510DoesNotMeasureIsNotStored) {
  for (const bool stop : {false, true}) {
    SCOPED_TRACE(stop ? "STOP" : "the bound");
    const Caso c = Hp8510Jar({"10", "11", "12"}, "MF");
    if (!stop) Prepara(c);
    r.cajas.Limpia();
    bool fuera = false;
    std::function<void()> mira = [&] {
      sim::AnalyzerCore& a = range_.TheAnalyzer()->core;
      if (!fuera && a.listMode) {
        fuera = true;
        a.listMode = false;  // the STEP key of its front panel
        if (stop) PulsaStopA(5);
      }
      if (!fuera) clock_.After(0.01, mira);
    };
    clock_.After(0.01, mira);
    const double inicio = clock_.Now();
    EjecutaAdquisicion();
    EXPECT_TRUE(fuera);
    EXPECT_TRUE(paths::ListFiles(kCarpetaDatos, "AB_*").empty());
    EXPECT_FALSE(paths::FileExists(FicheroTraza));
    if (stop) {
      EXPECT_TRUE(r.cajas.cajas.empty());
      EXPECT_EQ(r.vesk, "MEDIDA DETENIDA");
      continue;
    }
    ASSERT_EQ(r.cajas.cajas.size(), 1u) << r.vesk;
    EXPECT_EQ(r.cajas.cajas[0].texto, kMensajeAnalizador + "\r\nEl analizador no termina la medida del punto 1\r\n");
    EXPECT_EQ(r.vesk, "MEDIDA ABANDONADA");
    EXPECT_GT(clock_.Now() - inicio, kEsperaPuntoAnalizador);
  }
}

// Narrow sweeps of a free azimuth on a controller, stopped in the second sweep and resumed. A
// controller sweeps forwards from where its axis stands: the resumed run brings the axis to the
// start of every sweep it makes before the sweep, as the uninterrupted run did, so that each sets
// off from its start; and its pair is the uninterrupted one's, byte for byte.
class Reanudada : public CorridaSimulada, public ::testing::WithParamInterface<const char*> {
 protected:
  // The uninterrupted run's binary, read, and its pair removed for the run that is stopped.
  std::string GuardaBinarioYBorraPar() {
    const std::string referencia = paths::ReadAll(kCarpetaDatos + "\\AB_10000.BIN");
    for (const std::string& n : paths::ListFiles(kCarpetaDatos, "AB_*")) paths::KillFile(kCarpetaDatos + "\\" + n);
    return referencia;
  }
  // The run again, with STOP pressed as the controller sets off on the second sweep.
  void EjecutaParandoEnElSegundoBarrido(const sim::Controller& controlador) {
    const std::size_t antes = controlador.axes.runsToStart.size();
    std::function<void()> mira = [&] {
      if (controlador.axes.runsToStart.size() == antes + 2) ParadaSolicitada = true;
      else clock_.After(0.05, mira);
    };
    clock_.After(0.05, mira);
    EjecutaAdquisicion();
  }
};

TEST_P(Reanudada, AResumedRunOnAControllerSetsEverySweepOffFromItsStart) {
  Definicion d;
  d.polarizacion = "H";
  d.frecuencias = {"10"};
  d.salto = {"ELEV", "-30", "-10", "10", "50"};
  d.barrido = {"AZIM", "-4", "4", "1", "50", "20", "C"};
  const Caso c{"narrow sweeps", sim::Range::AnalyzerModel::Pna, "PNA", GetParam(), d, sim::ELEV, {Cero}};
  Prepara(c);
  const sim::Controller& controlador = *range_.TheController();
  auto desdeSuInicio = [&](std::size_t marca, std::size_t barridos) {
    ASSERT_EQ(controlador.axes.runsToStart.size(), marca + barridos);
    for (std::size_t k = marca; k < controlador.axes.runsToStart.size(); ++k)
      EXPECT_NEAR(controlador.axes.runsToStart[k].second, 0, 1e-6) << "sweep " << k - marca + 1;
  };
  EjecutaAdquisicion();
  ASSERT_EQ(r.vesk, "FINALIZADO EL PROCESO DE MEDIDA") << (cajas_.empty() ? "" : cajas_[0].prompt);
  desdeSuInicio(0, 3);
  Compara(c, "10", 1);
  const std::string bin = kCarpetaDatos + "\\AB_10000.BIN";
  const std::string referencia = GuardaBinarioYBorraPar();

  // STOP in the second sweep.
  EjecutaParandoEnElSegundoBarrido(controlador);
  ASSERT_NE(r.vesk.find("MEDIDA DETENIDA"), std::string::npos) << r.vesk;
  ASSERT_TRUE(paths::FileExists(FicheroTraza));

  const std::size_t marca = controlador.axes.runsToStart.size();
  RecuperandoAdquisicion = true;
  ASSERT_TRUE(RecuperaAdquisicion());
  EjecutaAdquisicion();
  ASSERT_EQ(r.vesk, "FINALIZADO EL PROCESO DE MEDIDA") << (cajas_.empty() ? "" : cajas_[0].prompt);
  desdeSuInicio(marca, 2);
  EXPECT_EQ(paths::ReadAll(bin), referencia);
  EXPECT_TRUE(controlador.axes.trips.empty());
}

// The same sweeps on a limited azimuth (-180 to 180): after each sweep the run takes the axis back
// to its start, and the next sweep sets off from there without a move to where the axis already
// stands (a move that goes nowhere costs the controller's pauses at every sweep). The azimuth's
// moves, by hand: homed to 0 (where it stands), to the first start (4), back 8 after each of the
// three sweeps, and homed again from -4 (4). A resumed run does not know where it left the axis:
// it brings it to the start of its first sweep, then moves it as the uninterrupted run does.
TEST_P(Reanudada, ALimitedSweepAxisBackAtItsStartIsNotSentThereAgain) {
  Definicion d;
  d.polarizacion = "H";
  d.frecuencias = {"10"};
  d.salto = {"ELEV", "-30", "-10", "10", "50"};
  d.barrido = {"AZIM", "-4", "4", "1", "50", "20", "C"};
  const Caso c{"narrow sweeps, limited", sim::Range::AnalyzerModel::Pna, "PNA", GetParam(), d, sim::ELEV, {Cero}};
  Prepara(c);
  Reemplaza("C:\\CORVANE\\LIMITES.LIM", "LIMITAR       N", "LIMITAR       S");
  const sim::Controller& controlador = *range_.TheController();
  auto acimut = [&](std::size_t marca) {
    std::vector<double> m;
    for (std::size_t k = marca; k < controlador.axes.moves.size(); ++k)
      if (controlador.axes.moves[k].first == 1) m.push_back(std::round(controlador.axes.moves[k].second * 1000) / 1000);
    return m;
  };
  EjecutaAdquisicion();
  ASSERT_EQ(r.vesk, "FINALIZADO EL PROCESO DE MEDIDA") << (cajas_.empty() ? "" : cajas_[0].prompt);
  EXPECT_EQ(acimut(0), (std::vector<double>{0, 4, 8, 8, 8, 4}));
  Compara(c, "10", 1);
  const std::string bin = kCarpetaDatos + "\\AB_10000.BIN";
  const std::string referencia = GuardaBinarioYBorraPar();

  // STOP in the second sweep, and the run resumed: sweeps 2 and 3 again.
  EjecutaParandoEnElSegundoBarrido(controlador);
  ASSERT_NE(r.vesk.find("MEDIDA DETENIDA"), std::string::npos) << r.vesk;
  const std::size_t marca = controlador.axes.moves.size();
  RecuperandoAdquisicion = true;
  ASSERT_TRUE(RecuperaAdquisicion());
  EjecutaAdquisicion();
  ASSERT_EQ(r.vesk, "FINALIZADO EL PROCESO DE MEDIDA") << (cajas_.empty() ? "" : cajas_[0].prompt);
  const std::vector<double> reanudada = acimut(marca);
  ASSERT_GE(reanudada.size(), 3u);
  EXPECT_EQ(std::vector<double>(reanudada.end() - 3, reanudada.end()), (std::vector<double>{8, 8, 4}));
  EXPECT_EQ(paths::ReadAll(bin), referencia);
  EXPECT_TRUE(controlador.axes.trips.empty());
}

INSTANTIATE_TEST_SUITE_P(Controladores, Reanudada, ::testing::Values("ORBIT", "JAR"));

// STOP while the axes are homed, before the measurement or after it: the run ends there, the
// axes get the stop byte, the flag is cleared, STOP stays enabled and the run is not called
// finished. Before the measurement nothing is measured; after it both pairs are on disc and the
// trace is gone, and the status box says the measurement is complete (not "MEDIDA DETENIDA",
// which would have the operator measure it again), also when a stage abandons the final homing.
TEST_F(CorridaSimulada, StopDuringTheHomingsEndsTheRunThere) {
  const struct {
    bool final, abandona;
    const char* estado;
  } casos[] = {
      {false, false, "MEDIDA DETENIDA"},
      {true, false,
       "MEDIDA COMPLETA: GUARDADOS LOS FICHEROS DE MEDIDA DE TODAS LAS FRECUENCIAS\r\n"
       "PROCESO CANCELADO: LOS EJES NO SE HAN LLEVADO A SU ORIGEN"},
      {true, true,
       "MEDIDA COMPLETA: GUARDADOS LOS FICHEROS DE MEDIDA DE TODAS LAS FRECUENCIAS\r\n"
       "PROCESO ABANDONADO: LOS EJES NO SE HAN LLEVADO A SU ORIGEN"},
  };
  const Caso c = LineasLenze();
  Prepara(c);
  for (const auto& caso : casos) {
    const bool final = caso.final;
    SCOPED_TRACE(std::string(final ? "final homing" : "first homing") + (caso.abandona ? ", abandoned" : ", STOP"));
    for (const std::string& n : paths::ListFiles(kCarpetaDatos, "AB_*")) paths::KillFile(kCarpetaDatos + "\\" + n);
    const std::string bin = kCarpetaDatos + "\\AB_12000.BIN";
    bool pulsado = false;
    std::function<void()> mira = [&] {
      if (!pulsado && r.vesk == "DESPLAZANDO LOS EJES A SU ORIGEN...." && paths::FileExists(bin) == final) {
        pulsado = true;
        if (caso.abandona) AdquisicionAbortada = true;
        else ParadaSolicitada = true;
      }
      if (!pulsado) clock_.After(0.05, mira);
    };
    clock_.After(0.05, mira);
    bool habilitado = false;
    VistaPrincipal.habilitaStop = [&habilitado](bool v) { habilitado = v; };
    const std::size_t marca = range_.Can().sent.size();
    EjecutaAdquisicion();
    EXPECT_TRUE(pulsado);
    // The homing's status line goes: the note says how the run ended.
    EXPECT_EQ(r.vesk, caso.estado);
    EXPECT_FALSE(ParadaSolicitada);
    EXPECT_FALSE(AdquisicionAbortada);
    EXPECT_FALSE(RecuperandoAdquisicion);
    EXPECT_TRUE(habilitado);
    EXPECT_EQ(paths::FileExists(bin), final);
    EXPECT_FALSE(paths::FileExists(FicheroTraza));
    for (int eje = 1; eje <= 6; ++eje) {
      const std::vector<std::string> control = Filtra(Tramas(range_.Can().sent, marca, eje), "C");
      ASSERT_FALSE(control.empty()) << eje;
      EXPECT_EQ(control.back(), "C2") << eje;
    }
    EXPECT_TRUE(cajas_.empty());
  }
}

// A full temporary folder when the run begins its trace: the file the first write creates stays
// empty and the write fails. The run is abandoned with the write's box and a status that says so,
// and it leaves no trace for the next run to offer to resume. The full folder is stood in for by
// the process's file-size limit, which refuses every write the same way.
TEST_F(CorridaSimulada, AFullTemporaryFolderLeavesNoEmptyTrace) {
  Caso c = LineasLenze();
  c.definicion.frecuencias = {"10"};
  c.definicion.polarizacion = "H";
  c.definicion.salto = {"ELEV", "0", "0", "1", "50"};
  Prepara(c);
  struct rlimit antes {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
  struct rlimit lleno = antes;
  lleno.rlim_cur = 0;
  auto senal = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lleno), 0);
  EjecutaAdquisicion();
  setrlimit(RLIMIT_FSIZE, &antes);
  std::signal(SIGXFSZ, senal);
  ASSERT_EQ(r.cajas.cajas.size(), 1u) << r.vesk;
  EXPECT_EQ(r.cajas.cajas[0].texto.find("The trace file C:\\TMP\\traza_temp.txt cannot be written:"), 0u)
      << r.cajas.cajas[0].texto;
  // The instruments' record holds the same box: a run's test that expects none in it fails on one.
  ASSERT_EQ(cajas_.size(), 1u);
  EXPECT_EQ(cajas_[0].prompt, r.cajas.cajas[0].texto);
  EXPECT_EQ(r.vesk, "MEDIDA ABANDONADA");
  EXPECT_FALSE(paths::FileExists(FicheroTraza));
}

// The register run of a sweep as the drive gets it: step, start and speeds in drive values (1/10000
// of a degree), the run-up before the start, the end; the sweep ends within the axis's positioning
// window.
TEST_F(CorridaSimulada, SweepOfADriveInDriveValues) {
  Caso c = LineasLenze();
  c.definicion.frecuencias = {"10"};
  c.definicion.polarizacion = "H";
  c.definicion.salto = {"ELEV", "0", "0", "1", "50"};
  Prepara(c);
  const std::size_t marca = range_.Can().sent.size();
  EjecutaAdquisicion();
  ASSERT_EQ(r.vesk, "FINALIZADO EL PROCESO DE MEDIDA") << (cajas_.empty() ? "" : cajas_[0].prompt);
  const std::vector<std::string> tramas = Tramas(range_.Can().sent, marca, 1);
  // AZIM: VEL_MAX 1000 rpm, so 6000 degrees a second at 100 %: 3000 at 50 %, 60 at 1 %.
  const std::vector<std::string> esperadas = {"3003/0=10000", "3000/0=3350000", "3016/0=2", "4701/3=250000",
                                              "4702/2=30000000", "4702/3=600000", "C4", "C76"};
  std::size_t k = 0;
  for (const std::string& t : tramas)
    if (k < esperadas.size() && t == esperadas[k]) ++k;
  EXPECT_EQ(k, esperadas.size()) << ::testing::PrintToString(tramas);
  // The run-up start lies before 335 degrees.
  for (const std::string& t : tramas) {
    if (t.rfind("4701/2=", 0) == 0) {
      EXPECT_LT(std::stod(t.substr(7)), 3350000) << t;
    }
  }
  Compara(c, "10", 1);
}

// A line sweep of more than half a turn on the unlimited azimuth axis, whose run-up at 1 % (some
// 175 degrees) is longer than the turn the sweep leaves free: the drive sweeps forwards over the
// whole range and every point is the antenna's pattern at its own azimuth. 51 points by 6 degrees,
// an 8510 trace.
TEST_F(CorridaSimulada, SweepsWiderThanHalfATurnOnAnUnlimitedAxisCoverTheirRange) {
  const std::pair<const char*, const char*> rangos[] = {{"0", "300"}, {"-120", "180"}};
  for (const auto& [inicio, fin] : rangos) {
    SCOPED_TRACE(std::string(inicio) + " to " + fin);
    Caso c = LineasLenze();
    c.definicion.frecuencias = {"10"};
    c.definicion.polarizacion = "H";
    c.definicion.salto = {"ELEV", "0", "0", "1", "50"};
    c.definicion.barrido = {"AZIM", inicio, fin, "6", "50", "1", "C"};
    if (std::string(inicio) == "0") Prepara(c);
    r.PonDefinicion(c.definicion);
    r.EscribeInstalacion();
    cajas_.clear();
    EjecutaAdquisicion();
    // Each run after the first sets the pair of the one before aside, and names it under this line.
    ASSERT_EQ(r.vesk.substr(0, r.vesk.find("\r\n")), "FINALIZADO EL PROCESO DE MEDIDA") << (cajas_.empty() ? "" : cajas_[0].prompt);
    EXPECT_TRUE(cajas_.empty());
    Compara(c, "10", 1);
  }
}

}  // namespace
}  // namespace corvane::test

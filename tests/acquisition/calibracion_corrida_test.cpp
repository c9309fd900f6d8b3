// Whole probe calibrations on the simulated range (PNA, LENZE drives), from the installation file
// to the calibration pairs and the probe files: the combined principal cuts and the conical cut
// against the simulated antenna's own formula at the positions the calibration takes, and every
// way a calibration can end early (STOP, points lost on every sweep, an analyzer that fails, a
// definition refused before anything moves) leaving no probe file and saying why.
#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <vector>

#include "acquisition/VeskAdquisicion.h"
#include "acquisition/VeskSonda.h"
#include "base/Procedimientos.h"
#include "sim/faults.h"
#include "tests/acquisition/corrida.h"
#include "tests/acquisition/herramienta_sonda.h"
#include "tests/support/estado_run.h"
#include "tests/support/juicio_caja.h"
#include "tests/support/tramas_can.h"

namespace corvane::test {
namespace {

const std::string kProbe = "C:\\CALIBRACIONES\\SONDA7";

double LeeDoble(const std::string& bytes, std::size_t k) {
  std::uint64_t b = 0;
  for (int i = 7; i >= 0; --i) b = (b << 8) | static_cast<unsigned char>(bytes[8 * k + static_cast<std::size_t>(i)]);
  return std::bit_cast<double>(b);
}

Caso CalibracionPna() {
  Definicion d;
  d.tipo = "2";
  d.polarizacion = "H";
  d.frecuencias = {"10"};
  d.salto = {"AZIM", "-20", "20", "2", "50", "1", "C"};     // BARR_THETA
  d.barrido = {"ROLL", "0", "170", "10", "50", "1", "C"};   // BARR_PHI
  d.directorio = "SONDA7";
  d.prefijo = "S7";
  return {"CPCal, PNA, LENZE", sim::Range::AnalyzerModel::Pna, "PNA", "LENZE", d, sim::ROLL, {}};
}

class CalibracionSimulada : public CorridaSimulada {
 protected:
  CalibracionSimulada() {
    PasoActual = 0;
    // A calibration definition is the main window's current measurement type.
    CodigoTipoMedida = 2;
    AsignaTipoMedida();
    herramienta_.trabajo = [this](const HerramientaSonda::Orden& orden) {
      comandos.push_back(orden);
      std::string t = " (0.5,0.25) \r\n";
      for (int k = 1; k <= 20; ++k) t += "(" + std::to_string(k) + ".0,-0.5)\r\n";
      paths::WriteAll(kProbe + "\\Fich_res.PRB", t);
      return 0;
    };
  }
  ~CalibracionSimulada() override {
    CodigoTipoMedida = 0;
    AsignaTipoMedida();
  }

  void PreparaCalibracion(const Caso& c) {
    // The roll axis turns a whole circle: its drive and its slot are not limited.
    Reemplaza("C:\\CORVANE\\CONTROLADORES.CNT", "N             S             S             N",
              "N             N             S             N");
    Prepara(c);
    Reemplaza("C:\\CORVANE\\LIMITES.LIM", "N             S             N             N             N             N",
              "N             N             N             N             N             N");
  }

  // Samples taken every `segundos` while the run goes; `accion` once when `cuando` holds.
  void Cuando(std::function<bool()> cuando, std::function<void()> accion) {
    auto hecho = std::make_shared<bool>(false);
    auto mira = std::make_shared<std::function<void()>>();
    // The watch holds itself through a weak pointer; the fixture owns it, so that it goes with the test.
    std::weak_ptr<std::function<void()>> propia = mira;
    *mira = [=, this] {
      if (!*hecho && cuando()) {
        *hecho = true;
        accion();
      }
      if (auto m = propia.lock(); m && !*hecho) clock_.After(0.05, *m);
    };
    vigilancias_.push_back(mira);
    clock_.After(0.05, *mira);
  }
  std::vector<std::shared_ptr<std::function<void()>>> vigilancias_;

  void SinFicherosDeSonda() {
    for (const char* tipo : {"CPE", "CPP", "CPC"})
      EXPECT_FALSE(paths::FileExists(kProbe + "\\" + tipo + "\\S7_10000.PRB")) << tipo;
    for (const char* f : {"fichcal.tri", "fichcal.TRO", "Fich_res.PRB"})
      EXPECT_FALSE(paths::FileExists(kProbe + "\\" + f)) << f;
    EXPECT_FALSE(paths::FileExists(FicheroTraza));
  }

  // STOP once the probe files of the frequency of 10 GHz are written, during the homing that follows;
  // what the status box then says.
  std::string ParadaTrasSonda(const std::vector<std::string>& frecuencias) {
    Caso c = CalibracionPna();
    c.definicion.frecuencias = frecuencias;
    PreparaCalibracion(c);
    const std::string cpc = kProbe + "\\CPC\\S7_10000.PRB";
    Cuando([cpc] { return paths::FileExists(cpc); }, [] { ParadaSolicitada = true; });
    EjecutaAdquisicion();
    EXPECT_TRUE(r.cajas.cajas.empty());
    for (const char* tipo : {"CPE", "CPP", "CPC"}) {
      EXPECT_TRUE(paths::FileExists(kProbe + "\\" + tipo + "\\S7_10000.PRB")) << tipo;
      EXPECT_FALSE(paths::FileExists(kProbe + "\\" + tipo + "\\S7_12000.PRB")) << tipo;
    }
    EXPECT_EQ(comandos.size(), 2u);
    return r.vesk;
  }

  // The principal cuts of 10 GHz, combined in each probe file's pair, against the antenna: the theta
  // cut's azimuth points from `inicio` by `paso`, cut 1 at roll 0 with POL 0, cut 2 at roll 90 with
  // POL -90; h points from the centre (azimuth 0) out each way.
  static void ComparaCortesPrincipales(double inicio, double paso, int h) {
    auto corte = [&](int cut, int k) {
      const double azim = inicio + paso * (k - 1);
      return cut == 1 ? Muestra(azim, 0, 0) : Muestra(azim, 90, -90);
    };
    std::vector<std::complex<double>> esperado;
    for (int f = 1; f <= 2; ++f)
      for (int t = 1; t <= h; ++t) {
        const auto despues = corte(f, h + t - 1), antes = corte(f, h - t + 1);
        if (f == 1) esperado.insert(esperado.end(), {despues, 0.0, -antes, 0.0});
        else esperado.insert(esperado.end(), {0.0, -despues, 0.0, antes});
      }
    double maximo = 0;
    for (const auto& v : esperado) maximo = std::max(maximo, std::abs(v));
    for (const char* tipo : {"CPE", "CPP", "CPC"}) {
      SCOPED_TRACE(tipo);
      const std::string bin = paths::ReadAll(kProbe + "\\" + tipo + "\\S7_10000.BNF");
      ASSERT_EQ(bin.size(), esperado.size() * 16);
      for (std::size_t k = 0; k < esperado.size(); ++k) {
        EXPECT_NEAR(LeeDoble(bin, 2 * k), esperado[k].real() / maximo, 1e-6) << k;
        EXPECT_NEAR(LeeDoble(bin, 2 * k + 1), esperado[k].imag() / maximo, 1e-6) << k;
      }
    }
  }
  // The antenna at 10 GHz with the azimuth, roll and polarisation axes where given.
  static std::complex<double> Muestra(double azim, double roll, double pol) {
    sim::SlotPositions p{};
    p[sim::AZIM] = azim;
    p[sim::ROLL] = roll;
    p[sim::POL] = pol;
    return sim::ApertureAntenna().Sample(p, 10.0);
  }

  HerramientaSonda herramienta_;
  std::vector<HerramientaSonda::Orden> comandos;
};

TEST_F(CalibracionSimulada, PrincipalAndConicalCutsAreTheAntennasPatternCombined) {
  const Caso c = CalibracionPna();
  PreparaCalibracion(c);
  EjecutaAdquisicion();
  ASSERT_EQ(r.vesk, "FINALIZADO EL PROCESO DE MEDIDA") << (r.cajas.cajas.empty() ? "" : r.cajas.cajas[0].texto);
  EXPECT_TRUE(r.cajas.cajas.empty());
  ASSERT_EQ(comandos.size(), 2u);

  // Principal cuts: 21 azimuth points from -20 by 2; h = 11.
  ComparaCortesPrincipales(-20, 2, 11);
  // The probe files from the tool's Qx (0.5,0.25) and the first 20 coefficient lines (NUMMODOS 10).
  const std::vector<std::string> esferica = paths::ReadLines(kProbe + "\\CPE\\S7_10000.PRB");
  ASSERT_EQ(esferica.size(), 21u);
  EXPECT_EQ(esferica[0], " (0.5,0.25) (-0.5,-0.25) (1.0,0.0) ");
  EXPECT_EQ(esferica[20], "(20.0,-0.5)");
  EXPECT_EQ(paths::ReadAll(kProbe + "\\CPP\\S7_10000.PRB"), " (0.5,0.25) (-0.5,-0.25) (1.0,0.0) \r\n");
  // The working pairs went with the coefficient step; the conical cut is checked through a second
  // run that keeps them: the tool fails on purpose.
  for (const char* f : {"11_10000.RNF", "11_10000.BNF", "21_10000.RNF", "21_10000.BNF"})
    EXPECT_FALSE(paths::FileExists(kProbe + "\\" + f)) << f;
  EXPECT_FALSE(paths::FileExists(FicheroTraza));

  herramienta_.trabajo = [](const HerramientaSonda::Orden&) { return 1; };
  r.EscribeInstalacion();
  EjecutaAdquisicion();
  const std::string conico = paths::ReadAll(kProbe + "\\21_10000.BNF");
  ASSERT_EQ(conico.size(), 18u * 32u);
  for (std::size_t k = 0; k < 18; ++k) {
    const auto v = Muestra(0, 10.0 * static_cast<double>(k), 0);
    EXPECT_NEAR(LeeDoble(conico, 2 * k), v.real(), 1e-6 * std::abs(v) + 1e-12) << k;
    EXPECT_NEAR(LeeDoble(conico, 2 * k + 1), v.imag(), 1e-6 * std::abs(v) + 1e-12) << k;
    EXPECT_EQ(LeeDoble(conico, 2 * (18 + k)), 0.0);
  }
}

// A calibration on the 8510, whose cuts are triggered single sweeps of its trace lengths: theta cuts
// of 101 points, a conical cut of 51 (the analyzer set to each in turn). The analyzer stalls for
// 50 ms at the eleventh pulse of the second principal cut: the "single sweep complete" bit of its
// status byte stays clear, the cut is measured again, and the principal cuts of the probe files and
// the conical pair are the antenna's. The tool fails on purpose so that the conical pair stays.
TEST_F(CalibracionSimulada, ACutThe8510DidNotCompleteIsMeasuredAgain) {
  Caso c = CalibracionPna();
  c.analizador = sim::Range::AnalyzerModel::Hp8510;
  c.modelo = "8510";
  c.definicion.salto = {"AZIM", "-25", "25", "0.5", "50", "1", "C"};  // BARR_THETA, 101 points
  c.definicion.barrido = {"ROLL", "0", "250", "5", "50", "1", "C"};   // BARR_PHI, 51 points
  PreparaCalibracion(c);
  range_.TheAnalyzer()->core.stallAfter = 101 + 10;
  range_.TheAnalyzer()->core.stallSeconds = 0.05;
  EjecutaAdquisicion();
  ASSERT_EQ(r.vesk, "FINALIZADO EL PROCESO DE MEDIDA") << (r.cajas.cajas.empty() ? "" : r.cajas.cajas[0].texto);
  EXPECT_GT(range_.TheAnalyzer()->core.triggersMissed, 0);
  EXPECT_EQ(conect_, "Se han perdido puntos durante el barrido\r\nSe reinició la adquisición en el barrido: 2");
  ComparaCortesPrincipales(-25, 0.5, 51);
  const std::vector<std::string> puntos = Filtra(range_.TheAnalyzer()->received, "POIN");
  EXPECT_EQ(puntos, (std::vector<std::string>{"POIN101;", "POIN51;"}));

  herramienta_.trabajo = [](const HerramientaSonda::Orden&) { return 1; };
  r.EscribeInstalacion();
  conect_.clear();
  EjecutaAdquisicion();
  const std::string conico = paths::ReadAll(kProbe + "\\21_10000.BNF");
  ASSERT_EQ(conico.size(), 51u * 32u) << r.vesk;
  for (std::size_t k = 0; k < 51; ++k) {
    const auto v = Muestra(0, 5.0 * static_cast<double>(k), 0);
    EXPECT_NEAR(LeeDoble(conico, 2 * k), v.real(), 1e-6 * std::abs(v) + 1e-12) << k;
    EXPECT_NEAR(LeeDoble(conico, 2 * k + 1), v.imag(), 1e-6 * std::abs(v) + 1e-12) << k;
  }
}

// The conical cut on the unlimited roll axis measures every point of its phi range at its own roll
// angle, wherever the run-up before the start falls: beyond the end (0 to 170, -90 to 90), below
// the end (30 to 200), or inside the range, a cut wider than a turn less the run-up (0 to 350: the
// roll axis runs up some 16 degrees at 1 %). The tool fails on purpose so that the conical pair
// stays on disc.
TEST_F(CalibracionSimulada, EveryConicalCutIsMeasuredAtItsOwnRollAngles) {
  struct Fila {
    const char *inicio, *fin;
    int puntos;
  };
  const Fila filas[] = {{"0", "170", 18}, {"30", "200", 18}, {"-90", "90", 19}, {"0", "350", 36}};
  const sim::ApertureAntenna antena;
  herramienta_.trabajo = [](const HerramientaSonda::Orden&) { return 1; };
  Caso c = CalibracionPna();
  PreparaCalibracion(c);
  for (const Fila& f : filas) {
    SCOPED_TRACE(std::string(f.inicio) + " to " + f.fin);
    c.definicion.barrido[1] = f.inicio;
    c.definicion.barrido[2] = f.fin;
    r.PonDefinicion(c.definicion);
    r.EscribeInstalacion();
    if (paths::FileExists(kProbe + "\\21_10000.BNF")) paths::KillFile(kProbe + "\\21_10000.BNF");
    const std::size_t marca = range_.Can().sent.size();
    EjecutaAdquisicion();
    // The roll drive (node 2) runs up from the part of the turn the cut leaves free, between its
    // end and its start, well clear of the end's positioning window.
    const std::vector<std::string> arranques = Filtra(Tramas(range_.Can().sent, marca, 2), "4701/5=");
    ASSERT_FALSE(arranques.empty());
    auto enVuelta = [](double x) { return std::fmod(std::fmod(x, 3600000) + 3600000, 3600000); };
    const double inicio = enVuelta(text::Val(f.inicio) * 10000), fin = enVuelta(text::Val(f.fin) * 10000);
    const double pasado = enVuelta(std::stod(arranques.back().substr(7)) - fin);
    EXPECT_GE(pasado, 1000) << arranques.back();
    EXPECT_LT(pasado, enVuelta(inicio - fin)) << arranques.back();
    const std::string conico = paths::ReadAll(kProbe + "\\21_10000.BNF");
    ASSERT_EQ(conico.size(), static_cast<std::size_t>(f.puntos) * 32u) << r.vesk;
    for (int k = 0; k < f.puntos; ++k) {
      sim::SlotPositions p{};
      p[sim::ROLL] = text::Val(f.inicio) + 10.0 * k;
      const std::complex<double> v = antena.Sample(p, 10.0);
      const std::size_t at = static_cast<std::size_t>(k);
      EXPECT_NEAR(LeeDoble(conico, 2 * at), v.real(), 1e-6 * std::abs(v) + 1e-12) << k;
      EXPECT_NEAR(LeeDoble(conico, 2 * at + 1), v.imag(), 1e-6 * std::abs(v) + 1e-12) << k;
    }
  }
}

// A conical cut on a roll axis limited to 179 degrees either way: the sweep runs straight from its
// run-up below the start to its end and measures every point.
TEST_F(CalibracionSimulada, AConicalCutOnALimitedRollAxisIsMeasuredAtItsOwnRollAngles) {
  Caso c = CalibracionPna();
  c.definicion.barrido[1] = "30";
  Prepara(c);
  Reemplaza("C:\\CORVANE\\LIMITES.LIM", "LIM_IDA       180.00        90.00 ", "LIM_IDA       180.00        179.00");
  Reemplaza("C:\\CORVANE\\LIMITES.LIM", "LIM_RET       -180.00       -90.00 ", "LIM_RET       -180.00       -179.00");
  herramienta_.trabajo = [](const HerramientaSonda::Orden&) { return 1; };
  EjecutaAdquisicion();
  const std::string conico = paths::ReadAll(kProbe + "\\21_10000.BNF");
  ASSERT_EQ(conico.size(), 15u * 32u) << r.vesk;
  const sim::ApertureAntenna antena;
  for (std::size_t k = 0; k < 15; ++k) {
    sim::SlotPositions p{};
    p[sim::ROLL] = 30 + 10.0 * static_cast<double>(k);
    const std::complex<double> v = antena.Sample(p, 10.0);
    EXPECT_NEAR(LeeDoble(conico, 2 * k), v.real(), 1e-6 * std::abs(v) + 1e-12) << k;
    EXPECT_NEAR(LeeDoble(conico, 2 * k + 1), v.imag(), 1e-6 * std::abs(v) + 1e-12) << k;
  }
}

TEST_F(CalibracionSimulada, StopDuringTheSecondCutEndsTheCalibrationThere) {
  PreparaCalibracion(CalibracionPna());
  Cuando([] { return PasoActual == 2 && BarridoEnCurso().eje == acqdef::ClaseEje::AZIM; }, [] { ParadaSolicitada = true; });
  EjecutaAdquisicion();
  EXPECT_NE(r.vesk.find("MEDIDA DETENIDA"), std::string::npos) << r.vesk;
  EXPECT_EQ(r.vesk.find("FINALIZADO"), std::string::npos) << r.vesk;
  EXPECT_TRUE(r.cajas.cajas.empty());
  EXPECT_TRUE(comandos.empty());
  EXPECT_FALSE(paths::FileExists(kProbe + "\\11_10000.BNF"));
  EXPECT_FALSE(paths::FileExists(kProbe + "\\CPE\\S7_10000.BNF"));
  SinFicherosDeSonda();
}

// After the last frequency every probe file is on disc: the status box says the calibration is
// complete, not "MEDIDA DETENIDA", which would have the operator calibrate the probe again.
TEST_F(CalibracionSimulada, StopAfterTheLastProbeFilesSaysTheCalibrationIsComplete) {
  EXPECT_EQ(ParadaTrasSonda({"10"}),
            "CALIBRACIÓN COMPLETA: GUARDADOS LOS FICHEROS DE SONDA DE TODAS LAS FRECUENCIAS\r\n"
            "PROCESO CANCELADO: LOS EJES NO SE HAN LLEVADO A SU ORIGEN");
}

// After an earlier frequency the calibration is stopped: the next frequency is not measured.
TEST_F(CalibracionSimulada, StopAfterAnEarlierFrequencysProbeFilesStopsTheCalibration) {
  EXPECT_EQ(ParadaTrasSonda({"10", "12"}), "MEDIDA DETENIDA");
}

TEST_F(CalibracionSimulada, PointsLostOnEverySweepOfACutAbandonTheCalibration) {
  PreparaCalibracion(CalibracionPna());
  Cuando([] { return PasoActual == 2 && BarridoEnCurso().eje == acqdef::ClaseEje::AZIM; },
         [this] { ASSERT_EQ(sim::InjectFault(range_, "drive-lost-points", {"1", "100000"}), ""); });
  EjecutaAdquisicion();
  EXPECT_NE(r.vesk.find("MEDIDA ABANDONADA"), std::string::npos) << r.vesk;
  EXPECT_EQ(r.vesk.find("FINALIZADO"), std::string::npos) << r.vesk;
  ASSERT_FALSE(r.cajas.cajas.empty());
  EXPECT_NE(r.cajas.cajas[0].texto.find("Points were lost in every sweep of step 2"), std::string::npos) << r.cajas.cajas[0].texto;
  EXPECT_TRUE(comandos.empty());
  EXPECT_FALSE(paths::FileExists(kProbe + "\\CPE\\S7_10000.BNF"));
  SinFicherosDeSonda();
}

TEST_F(CalibracionSimulada, AnAnalyzerThatFailsDuringTheConicalCutAbandonsTheCalibration) {
  PreparaCalibracion(CalibracionPna());
  Cuando([this] { return r.vesk.starts_with("MIDIENDO CORTES CONICOS"); },
         [this] { range_.Gpib().SetFaultAfter(kAnalizador, sim::GpibBusSim::Fault::BusError, 0); });
  EjecutaAdquisicion();
  EXPECT_NE(r.vesk.find("MEDIDA ABANDONADA"), std::string::npos) << r.vesk;
  EXPECT_FALSE(r.cajas.cajas.empty());
  EXPECT_TRUE(comandos.empty());
  // The principal cuts were stored before; no conical pair, no probe file.
  EXPECT_TRUE(paths::FileExists(kProbe + "\\CPE\\S7_10000.BNF"));
  EXPECT_FALSE(paths::FileExists(kProbe + "\\21_10000.BNF"));
  SinFicherosDeSonda();
}

TEST_F(CalibracionSimulada, DefinitionsRefusedBeforeAnythingMoves) {
  struct Fila {
    const char* nombre;
    std::function<void(Definicion&)> cambia;
    const char* motivo;
  };
  // Refused as Load refuses them, with the definition window's box.
  const Fila filas[] = {
      {"phi increment 0", [](Definicion& d) { d.barrido[3] = "0"; },
       "The correct range of INCRTO. is:\r\n0.001 <= Incrto. <= 170 (°)"},
      {"theta increment 0", [](Definicion& d) { d.salto[3] = "0"; },
       "El rango válido de INCRTO. es:\r\n0.001 <= Incrto. <= 40 (°)"},
      // 180 / 10 allows 18 modes (a radius of 1 cm needs 12 at 10 GHz); the definition asks for 19.
      {"more modes than the theta increment allows",
       [](Definicion& d) {
         d.salto[3] = "10";
         d.radio = "1";
         d.numModos = "19";
       },
       "El rango válido de Nº de MODOS es:\r\n1 <= N <= 18"},
      // 180 / 40 allows 4 modes; a radius of 20 cm needs 52 at 10 GHz.
      {"a theta increment too coarse for the modes the radius needs", [](Definicion& d) { d.salto[3] = "40"; },
       "The selected step doesn't allow to\r\nmeasure the minimum number of modes necesary to\r\ndo a correct "
       "measurement --> Nmin = 52\r\nThe maximum values is 180/Nmin = 3.46 (°)"},
  };
  PreparaCalibracion(CalibracionPna());
  for (const Fila& f : filas) {
    SCOPED_TRACE(f.nombre);
    Caso c = CalibracionPna();
    f.cambia(c.definicion);
    r.PonDefinicion(c.definicion);
    r.cajas.cajas.clear();
    const std::size_t marca = range_.Can().sent.size();
    EjecutaAdquisicion();
    ASSERT_EQ(r.cajas.cajas.size(), 1u) << r.vesk;
    EXPECT_EQ(r.cajas.cajas[0].texto, f.motivo);
    EXPECT_EQ(range_.Can().sent.size(), marca);
    EXPECT_TRUE(comandos.empty());
  }
}

// The tool's result is outside input: a first line that holds no complex value of two numbers a
// probe file can take (a megabyte line, a part beyond the range of a double or longer than any
// number, control bytes) stops the calibration with one box that names the file and the line and
// quotes it bounded, and no probe file is written.
TEST_F(CalibracionSimulada, AResultThatHoldsNoUsableValueStopsWithOneBoundedBox) {
  const struct Fila {
    const char* nombre;
    std::string primera;
    std::string citada;  // how the box quotes "<primera>" as the calibration reads it
  } filas[] = {
      {"a megabyte line", "(" + std::string(1 << 20, '5') + ",1)", "(" + std::string(199, '5') + "..."},
      {"a real part beyond the range of a double", "(1e999,0.25)", "(1e999,0.25)"},
      {"an imaginary part of 40 characters", "(0.5," + std::string(39, '0') + "1)", "(0.5," + std::string(39, '0') + "1)"},
      {"control bytes and a NUL after a part beyond a double", std::string("(1e999\x01,\0)", 10), "(1e999?,?)"},
  };
  PreparaCalibracion(CalibracionPna());
  for (const Fila& f : filas) {
    SCOPED_TRACE(f.nombre);
    herramienta_.trabajo = [&f](const HerramientaSonda::Orden&) {
      std::string t = f.primera + "\r\n";
      for (int k = 1; k <= 20; ++k) t += "(" + std::to_string(k) + ".0,-0.5)\r\n";
      paths::WriteAll(kProbe + "\\Fich_res.PRB", t);
      return 0;
    };
    r.EscribeInstalacion();
    r.cajas.cajas.clear();
    EjecutaAdquisicion();
    ASSERT_EQ(r.cajas.cajas.size(), 1u) << r.vesk;
    const std::string& caja = r.cajas.cajas[0].texto;
    EXPECT_EQ(FallaDeCaja(caja), "") << caja.substr(0, 300);
    EXPECT_NE(caja.find("the result of TRAMUL cannot be used.\r\nThe result file " + kProbe +
                        "\\Fich_res.PRB, line 1: \"" + f.citada),
              std::string::npos)
        << caja.substr(0, 300);
    SinFicherosDeSonda();
  }
}

TEST_F(CalibracionSimulada, MissingProbeFoldersAreMadeByTheRun) {
  PreparaCalibracion(CalibracionPna());
  ASSERT_FALSE(paths::FolderExists(kProbe + "\\CPE"));
  EjecutaAdquisicion();
  ASSERT_EQ(r.vesk, "FINALIZADO EL PROCESO DE MEDIDA") << (r.cajas.cajas.empty() ? "" : r.cajas.cajas[0].texto);
  for (const char* tipo : {"CPE", "CPP", "CPC"}) EXPECT_TRUE(paths::FileExists(kProbe + "\\" + tipo + "\\S7_10000.PRB"));
}

}  // namespace
}  // namespace corvane::test

namespace corvane::test {
namespace {

// A multifrequency calibration: every sweep measures both frequencies, and each frequency's files
// hold its own samples (the antenna at 10 and at 12 GHz), not the first frequency's.
TEST_F(CalibracionSimulada, AMultifrequencyCalibrationStoresEachFrequencysOwnCuts) {
  Caso c = CalibracionPna();
  c.definicion.modo = "MF";
  c.definicion.frecuencias = {"10", "12"};
  PreparaCalibracion(c);
  EjecutaAdquisicion();
  ASSERT_EQ(r.vesk, "FINALIZADO EL PROCESO DE MEDIDA") << (r.cajas.cajas.empty() ? "" : r.cajas.cajas[0].texto);
  const sim::ApertureAntenna antena;
  for (double f : {10.0, 12.0}) {
    SCOPED_TRACE(f);
    // E_TH at theta 0, phi 0 over E_TH at theta 10 (t = 6), phi 0: the cut's own ratio, free of
    // the scaling.
    sim::SlotPositions centro{}, fuera{};
    fuera[sim::AZIM] = 10;
    const std::complex<double> esperado = antena.Sample(centro, f) / antena.Sample(fuera, f);
    const std::string bin =
        paths::ReadAll(kProbe + "\\CPE\\S7_" + text::Format(f * 1000, "00000") + ".BNF");
    ASSERT_EQ(bin.size(), 2u * 11 * 4 * 16);
    const std::complex<double> leido = std::complex<double>(LeeDoble(bin, 0), LeeDoble(bin, 1)) /
                                       std::complex<double>(LeeDoble(bin, 5 * 8), LeeDoble(bin, 5 * 8 + 1));
    EXPECT_NEAR(std::abs(leido - esperado), 0, 1e-5 * std::abs(esperado));
  }
}

}  // namespace
}  // namespace corvane::test

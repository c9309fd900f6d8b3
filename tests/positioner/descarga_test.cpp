// The drive parameter download and the acquisition's axis set-up, against the simulated drives:
// the codes each axis kind gets, in their order, written out by hand; the ready check and its
// bound; refused codes; the closed bus.
#include "platform/forms/msgbox.h"
#include "positioner/ParametrosEje.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"
#include "tests/positioner/can_fixture.h"
#include "tests/positioner/ejes_config.h"
#include "tests/support/tramas_can.h"

namespace {

class Descarga : public corvane::test::CanLinkTest {
 protected:
  Descarga() {
    corvane::test::LimpiaEjes();
    Open();
  }
  ~Descarga() override { corvane::test::LimpiaEjes(); }

  // Downloads axis n and answers the frames it sent to the drive.
  std::vector<std::string> Carga(int n, std::int16_t& error) {
    const std::size_t marca = Mark();
    std::int16_t eje = static_cast<std::int16_t>(n);
    error = 99;
    CargaParametrosEje(eje, error);
    return corvane::test::Tramas(range_.Can().sent, marca, n);
  }
};

// The codes of one download: the common head, the travel set-up of the kind, the common middle,
// the kind's tail. p is the axis's first profile.
std::vector<std::string> Esperado(const std::vector<std::string>& recorrido, const std::vector<std::string>& factor, const std::vector<std::string>& posicion, const std::vector<std::string>& limitado,
               const std::vector<std::string>& cola) {
  std::vector<std::string> l{"2/0=41", "2700/0=0", "2/0=41"};
  l.insert(l.end(), recorrido.begin(), recorrido.end());
  l.insert(l.end(), factor.begin(), factor.end());
  l.insert(l.end(), {"2/0=42", "C16"});
  l.insert(l.end(), posicion.begin(), posicion.end());
  l.insert(l.end(), {"C32", "C0", "R2659/9", "R2575/0"});
  l.insert(l.end(), limitado.begin(), limitado.end());
  l.insert(l.end(), cola.begin(), cola.end());
  l.push_back("2/0=42");
  return l;
}

}  // namespace

TEST_F(Descarga, EachAxisKindGetsItsCodes) {
  using corvane::test::EjeConfig;
  struct Caso {
    const char* nombre;
    int eje;
    EjeConfig config;
    double posicion;  // where the drive stands, drive value
    std::vector<std::string> esperado;
    const char* tipo;
  };
  EjeConfig rotLim;  // upper 270 and lower -90 both become -90 degrees on the drive
  rotLim.limitado = "1", rotLim.sup = "270.0000", rotLim.inf = "-90.0000", rotLim.velMax = "3000.0000";
  rotLim.ventPos = "0.0500", rotLim.distAcel = "0.5000";
  EjeConfig rotLim90 = rotLim;
  rotLim90.sup = "90.0000";
  rotLim90.factor = "-1";
  EjeConfig rotLibre;  // unlimited rotary, offset written
  rotLibre.doreroOffset = "1", rotLibre.offset = "-30.0000", rotLibre.ventReg = "1.0000";
  EjeConfig linLim;
  linLim.tipo = "lineal", linLim.limitado = "1", linLim.sup = "150.0000", linLim.inf = "0.0000";
  linLim.distAcel = "1.2500";
  EjeConfig linLibre;
  linLibre.tipo = "lineal";

  const Caso casos[] = {
      {"limited rotary 270/-90", 2, rotLim, 450000,
       Esperado({"2528/0=1", "4710/4=1", "4710/5=1", "4710/6=1", "2701/1=-900000", "2701/2=-900000",
                 "3021/0=327670000"},
                {"2527/0=0"}, {"R2575/0", "2642/0=450000"}, {"2700/0=1"},
                {"2708/1=180000000", "3012/0=5000", "2670/0=250", "2671/0=250", "2672/0=250", "2525/0=7",
                 "4704/4=500", "4704/5=500", "4704/6=500", "4710/21=1"}),
       "rotativo_limitado"},
      {"limited rotary 90/-90, factor -1", 2, rotLim90, 450000,
       Esperado({"2528/0=1", "4710/4=1", "4710/5=1", "4710/6=1", "2701/1=900000", "2701/2=-900000",
                 "3021/0=327670000"},
                {"2527/0=1"}, {"R2575/0", "2642/0=450000"}, {"2700/0=1"},
                {"2708/1=180000000", "3012/0=5000", "2670/0=250", "2671/0=250", "2672/0=250", "2525/0=7",
                 "4704/4=500", "4704/5=500", "4704/6=500", "4710/21=1"}),
       "rotativo_limitado"},
      {"unlimited rotary with offset -30", 1, rotLibre, 0,
       Esperado({"2528/0=2", "4710/1=15", "4710/2=15", "4710/3=11", "3021/0=3600000"}, {"2527/0=0"},
                {"2642/0=3300000"}, {},
                {"2708/1=600000", "3012/0=10000", "2670/0=50", "2671/0=50", "2672/0=50", "2525/0=7", "4704/1=500",
                 "4704/2=500", "4704/3=500", "4710/19=15"}),
       "rotativo_nolimitado"},
      {"limited linear 150/0", 5, linLim, 1234567,
       Esperado({"2528/0=1", "4710/13=1", "4710/14=1", "4710/15=1", "2701/1=1500000", "2701/2=0",
                 "3021/0=327670000"},
                {"2527/0=0"}, {"R2575/0", "2642/0=1234567"}, {"2700/0=1"},
                {"2708/1=600000", "3012/0=5000", "2670/0=50", "2671/0=50", "2672/0=50", "2525/0=0",
                 "4704/13=1250", "4704/14=1250", "4704/15=1250", "4710/27=1"}),
       "lineal_limitado"},
      {"unlimited linear", 6, linLibre, 0,
       Esperado({"2528/0=1", "4710/16=1", "4710/17=1", "4710/18=1", "3021/0=327670000"}, {"2527/0=0"},
                {"R2575/0", "2642/0=0"}, {},
                {"2708/1=600000", "3012/0=5000", "2670/0=50", "2671/0=50", "2672/0=50", "2525/0=0",
                 "4704/16=500", "4704/17=500", "4704/18=500", "4710/29=1"}),
       "lineal_nolimitado"},
  };
  for (const Caso& c : casos) {
    corvane::test::PonEje(c.eje, c.config);
    range_.Drive(c.eje).SetPosition(c.posicion);
    std::int16_t error = 0;
    EXPECT_EQ(Carga(c.eje, error), c.esperado) << c.nombre;
    EXPECT_EQ(error, 0) << c.nombre;
    EXPECT_EQ(TipoEjeMovimiento[c.eje - 1], c.tipo) << c.nombre;
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(Descarga, OffsetAndPositionAreBroughtIntoTheAxisKindsRange) {
  using Lista = std::vector<std::string>;
  // A limited rotary axis at 200 degrees stands at -160 for the drive; -30 on an unlimited one at 330.
  corvane::test::EjeConfig rotLim;
  rotLim.limitado = "1", rotLim.sup = "90.0000", rotLim.inf = "-90.0000";
  rotLim.doreroOffset = "1", rotLim.offset = "200.0000";
  corvane::test::PonEje(3, rotLim);
  std::int16_t error = 0;
  EXPECT_EQ(corvane::test::Filtra(Carga(3, error), "2642/"), Lista{"2642/0=-1600000"});
  // The position read goes to the drive unsigned: a negative one is not sent, and the download
  // goes on.
  rotLim.doreroOffset = "0";
  corvane::test::PonEje(3, rotLim);
  range_.Drive(3).SetPosition(-300000);
  EXPECT_EQ(corvane::test::Filtra(Carga(3, error), "2642/"), Lista{});
  EXPECT_EQ(error, 0);
  EXPECT_DOUBLE_EQ(PosicionEjes[2], -30.0);
  EXPECT_EQ(labels_[2], "330.000");
}

TEST_F(Descarga, ReadyCheckPulsesUntilTheDriveIsReadyAndGivesUpAfterFive) {
  corvane::test::PonEje(4, corvane::test::EjeConfig{});
  // A drive with a fault whose cause goes after the second pulse is ready at the third.
  corvane::sim::LenzeDrive& drive = range_.Drive(4);
  drive.InjectFault(true);
  const std::size_t marca = Mark();
  corvane::SetDoEventsHook([&] {
    if (corvane::test::Filtra(corvane::test::Tramas(range_.Can().sent, marca, 4), "C32").size() == 2) drive.InjectFault(false);
  });
  std::int16_t error = 0;
  std::vector<std::string> tramas = Carga(4, error);
  corvane::SetDoEventsHook(nullptr);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(corvane::test::Filtra(tramas, "C3").size(), 3u);
  EXPECT_EQ(corvane::test::Filtra(tramas, "R2659").size(), 3u);

  // A fault that stays: five pulses, then the download fails.
  drive.InjectFault(true);
  tramas = Carga(4, error);
  EXPECT_EQ(error, -1);
  EXPECT_EQ(corvane::test::Filtra(tramas, "R2659").size(), 5u);
  EXPECT_EQ(tramas.back(), "R2659/9");

  // A drive that answers nothing at all: every write times out as accepted, the ready check gets
  // no value, and the download still ends after five pulses.
  drive.InjectFault(false);
  drive.present = false;
  const double inicio = clock_.Now();
  tramas = Carga(4, error);
  EXPECT_EQ(error, -1);
  EXPECT_EQ(corvane::test::Filtra(tramas, "R2659").size(), 5u);
  EXPECT_LT(clock_.Now() - inicio, 30.0);
}

TEST_F(Descarga, RefusedCodeOrClosedBusFails) {
  using Lista = std::vector<std::string>;
  corvane::test::PonEje(6, corvane::test::EjeConfig{});
  range_.Drive(6).RefuseCode(2708);
  std::int16_t error = 0;
  Lista tramas = Carga(6, error);
  EXPECT_EQ(error, -1);
  EXPECT_EQ(tramas.back(), "2708/1=600000");
  // A refused first device command is not looked at; the 2700 write after it is.
  range_.Drive(5).RefuseCode(2700);
  corvane::test::PonEje(5, corvane::test::EjeConfig{});
  EXPECT_EQ(Carga(5, error), (Lista{"2/0=41", "2700/0=0"}));
  EXPECT_EQ(error, -1);

  BusCANAbierto = 0;
  EXPECT_EQ(Carga(1, error), Lista{});
  EXPECT_EQ(error, -1);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(Descarga, AcquisitionSetUpUsesTheRunsLimitsAndTolerance) {
  // Slot EJEX on controller axis 4, a rotary axis: limited by the run's limits file, written as the
  // travel the limits describe (-20 forwards to 200, not 200 folded back to -160).
  corvane::test::PonEje(4, corvane::test::EjeConfig{});
  bool marcado = false;
  VistaPrincipal.marcaOrdenador = [&] { marcado = true; };
  range_.Drive(4).SetPosition(100000);
  const std::size_t marca = Mark();
  const PausaPreparacion entera = [](float segundos) {
    EsperaSegundos(segundos);
    return true;
  };
  EXPECT_EQ(InicializaEjeCAN(4, {true, 200.00, -20.00, 0.050}, entera), FinPreparacionEje::Preparado);
  const std::vector<std::string> esperado{"2/0=41", "2/0=41", "2700/0=0", "2528/0=1", "4710/10=1", "4710/11=1", "4710/12=1",
                       "2701/1=2000000", "2701/2=-200000", "3021/0=327670000", "2/0=42", "C16", "R2575/0",
                       "2642/0=100000", "C32", "C0", "2700/0=1", "3012/0=500", "2670/0=250", "2671/0=250",
                       "2672/0=250"};
  EXPECT_EQ(corvane::test::Tramas(range_.Can().sent, marca, 4), esperado);
  EXPECT_TRUE(marcado);
  EXPECT_EQ(TipoEjeMovimiento[3], "rotativo_limitado");
  EXPECT_DOUBLE_EQ(LimiteIdaDrive[3], 2000000);
  EXPECT_DOUBLE_EQ(LimiteRetDrive[3], -200000);
  EXPECT_DOUBLE_EQ(PosicionEjes[3], 10.0);

  // A drive that refuses the tolerance: the preparation failed, the menu left alone, and no box:
  // the run that asked tells the operator.
  marcado = false;
  range_.Drive(4).RefuseCode(3012);
  EXPECT_EQ(InicializaEjeCAN(4, {false, 180.00, -180.00, 0.050}, entera), FinPreparacionEje::Fallo);
  EXPECT_FALSE(marcado);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(TipoEjeMovimiento[3], "rotativo_nolimitado");
}

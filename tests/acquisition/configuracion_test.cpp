// The run configuration: the chain on the range template and a definition as the window writes
// it, damaged files (one box, no run), the checks a definition must pass before any instrument
// is touched, the point counts of every measurement type, the store's allocation rule, and the
// resume flag at the end of a run.
#include <gtest/gtest.h>

#include "acquisition/VeskInicializa.h"
#include "platform/error/vberror.h"
#include "tests/acquisition/rango_adquisicion.h"

namespace corvane::test {
namespace {

const std::string kCrLf = "\r\n";

class Configuracion : public ::testing::Test {
 protected:
  RangoAdquisicion r;
};

TEST_F(Configuracion, TheChainReadsTheTemplateAndTheDefinitionIntoTheRunState) {
  ASSERT_TRUE(r.Carga(Definicion{}));
  EXPECT_TRUE(r.cajas.cajas.empty());
  EXPECT_EQ(r.vesk, "LEYENDO EL FICHERO DE INSTALACIÓN...\r\nLEÍDO EL FICHERO DE INSTALACIÓN\r\n"
                    "LEYENDO EL FICHERO DE EQUIPOS...\r\nLEÍDO EL FICHERO DE EQUIPOS\r\n"
                    "LEYENDO FICHERO DE DIRECTORIOS...\r\nLEÍDO EL FICHERO DE DIRECTORIOS\r\n"
                    "LEYENDO FICHERO DE LÍMITES...\r\nLEÍDO EL FICHERO DE LÍMITES\r\n"
                    "LEYENDO FICHERO DE PARAMETROS DE ADQUISICION...\r\n"
                    "LEÍDO EL FICHERO DE PARAMETROS DE ADQUISICIÓN\r\nFIN DE LECTURA DE FICHEROS");
  EXPECT_EQ(RutaParametros, kRutaMED);
  EXPECT_EQ(RutaLimites, "C:\\CORVANE\\LIMITES.LIM");
  EXPECT_EQ(DireccionAnalizador, 16);
  EXPECT_EQ(DireccionControlador, 4);
  EXPECT_EQ(DireccionOsciladorLocal, 31);
  EXPECT_EQ(ClientesAdquisicion, "C:\\CLIENTES");
  EXPECT_EQ(CalibracionesAdquisicion, "C:\\CALIBRACIONES");
  EXPECT_EQ(ProgramadorAdq, (ListaEjes<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(LimitarAdq, (ListaEjes<bool>{false, false, true, false, true, true}));
  EXPECT_EQ(LimRetAdq[0], -180);
  EXPECT_EQ(PtoReposoAdq[4], 0);
  EXPECT_EQ(ModeloAnalizador, config::Analizador::PNA);
  EXPECT_EQ(TipoPosicionador, config::Controlador::LENZE);
  EXPECT_EQ(TestSetRef, config::Puerto::a1);
  EXPECT_EQ(TestSetPrin, config::Puerto::b2);
  EXPECT_EQ(TestSetSec, config::Puerto::b1);
  EXPECT_EQ(ModoArmonico, config::Armonico::Fundamental);
  EXPECT_EQ(FactorMultiplicacion, 1);
  EXPECT_EQ(MargenFrecMax, 50);
  EXPECT_EQ(DirectorioAdq, "CLI\\PRO\\ANT");
  EXPECT_EQ(PrefijoDatos, "AB");
  EXPECT_EQ(TipoSonda + "|" + Polarizacion + "|" + CalSetAdq, "D|H/V|");
  EXPECT_EQ(ModoFrecuencia, "CW");
  EXPECT_EQ(NumeroFrecuencias, "2");
  EXPECT_EQ(FrecuenciasMedida, (std::vector<std::string>{"", "12", "9.5"}));
  EXPECT_EQ(TipoMedidaAdq, "1");
  EXPECT_EQ(EjeSalto + " " + InicioSalto + " " + FinSalto + " " + IncrementoSalto + " " + VelPosSalto, "ROLL 0 90 90 50");
  EXPECT_EQ(ProgramadorSalto, "2");
  EXPECT_EQ(EjeBarrido + " " + InicioBarrido + " " + FinBarrido + " " + IncrementoBarrido, "AZIM -90 90 1");
  EXPECT_EQ(VelPosBarrido + " " + VelBarrido + " " + TipoBarrido + " " + ProgramadorBarrido, "50 20 C 1");
  EXPECT_EQ(ParametroS, "S21");
  EXPECT_EQ(PuntosBarrido, 181);
  EXPECT_EQ(NumeroBarridos, 2);
  for (int d = 1; d <= 4; ++d) EXPECT_EQ(MuestrasAdquisicion.Extension(d), (std::array{181, 2, 2, 2})[d - 1]);
}

TEST_F(Configuracion, ACalibrationDefinitionFillsBothCutsAndTheLastAxisLineNamesTheSweep) {
  Definicion d;
  d.tipo = "2";
  d.directorio = "SONDA7";
  d.salto = {"AZIM", "0", "90", "1", "50", "20", "C"};
  d.barrido = {"ROLL", "0", "359", "1", "50", "20", ""};
  ASSERT_TRUE(r.Carga(d));
  EXPECT_EQ(EjeBarrido, "ROLL");
  EXPECT_EQ(InicioBarridoTheta + " " + FinBarridoTheta + " " + IncrementoBarridoTheta + " " + TipoBarridoTheta, "0 90 1 C");
  EXPECT_EQ(ProgramadorBarridoTheta + ProgramadorBarridoPhi, "12");
  EXPECT_EQ(FinBarridoPhi, "359");
  EXPECT_EQ(DistanciaAdq + " " + RadioABPAdq + " " + NumModosAdq + " " + SoftwareAdq, "300 20 10 S");
  EXPECT_EQ(PuntosBarrido, 91);
  EXPECT_EQ(NumeroBarridos, 2);
}

struct Dano {
  const char* nombre;
  const char* fichero;  // the file damaged, as the box names it
  std::function<void(RangoAdquisicion&)> dana;
  const char* motivo;  // what the box says after the file's name
};

std::string Sustituye(const std::string& s, const std::string& que, const std::string& por) {
  std::string t = s;
  std::size_t at = t.find(que);
  EXPECT_NE(at, std::string::npos) << que;
  if (at != std::string::npos) t.replace(at, que.size(), por);
  return t;
}

void Cambia(const std::string& ruta, const std::string& que, const std::string& por) {
  paths::WriteAll(ruta, Sustituye(Lee(ruta), que, por));
}

class Danados : public Configuracion, public ::testing::WithParamInterface<Dano> {};

TEST_P(Danados, GiveOneBoxNamingTheFileAndNoRun) {
  const Dano& caso = GetParam();
  r.PonDefinicion(Definicion{});
  caso.dana(r);
  RecuperandoAdquisicion = 0;
  EXPECT_FALSE(ConfiguraAdquisicion());
  ASSERT_EQ(r.cajas.cajas.size(), 1u);
  const Caja& caja = r.cajas.cajas[0];
  EXPECT_EQ(caja.titulo, TituloAplicacion);
  EXPECT_EQ(caja.estilo, forms::vbCritical);
  EXPECT_EQ(caja.texto, "An error has ocurred opening the file " + std::string(caso.fichero) + kCrLf + caso.motivo +
                            kCrLf + "The acquisition has not been started.");
}

const std::string kFID = "C:\\CORVANE\\VESK.QUI\\VESK.FID";

INSTANTIATE_TEST_SUITE_P(
    Cadena, Danados,
    ::testing::Values(
        Dano{"InstallationWithoutFin", "C:\\CORVANE\\VESK.QUI\\VESK.FID",
             [](RangoAdquisicion&) { Cambia(kFID, "FIN\r\n", ""); }, "The file has no FIN line."},
        Dano{"InstallationMissing", "C:\\CORVANE\\VESK.QUI\\VESK.FID",
             [](RangoAdquisicion&) { paths::KillFile(kFID); },
             "File not found: C:\\CORVANE\\VESK.QUI\\VESK.FID"},
        Dano{"DefinitionWithoutFin", kRutaMED.c_str(),
             [](RangoAdquisicion&) { Cambia(kRutaMED, "FIN\r\n", ""); }, "The file has no FIN line."},
        Dano{"DefinitionFewerFrequencyLinesThanAnnounced", kRutaMED.c_str(),
             [](RangoAdquisicion&) { Cambia(kRutaMED, "              9.5\r\n", ""); },
             "Line 10 (NO_FREC): NO_FREC declares 2 entries; the file holds 1."},
        // The count is read as every count of a file (config::FalloCuenta): a fraction is none.
        Dano{"DefinitionCountWithAFraction", kRutaMED.c_str(),
             [](RangoAdquisicion&) { Cambia(kRutaMED, "NO_FREC        2 ", "NO_FREC       2.5"); },
             "Line 10 (NO_FREC): the count \"2.5\" of NO_FREC is not a whole number written in digits."},
        Dano{"DefinitionNoFrequency", kRutaMED.c_str(),
             [](RangoAdquisicion&) {
               Cambia(kRutaMED, "NO_FREC        2 \r\n              12\r\n              9.5\r\n", "NO_FREC        0 \r\n");
             },
             "Line 10 (NO_FREC): a definition needs at least one frequency."},
        Dano{"DefinitionFrequencyWithComma", kRutaMED.c_str(),
             [](RangoAdquisicion&) { Cambia(kRutaMED, "              9.5", "              9,5x"); },
             "Line 12 (NO_FREC): the frequency \"9,5x\" is not a frequency in GHz (digits and at most one \".\", "
             "above 0, at most 11 characters)."},
        Dano{"DefinitionStepValueNotANumber", kRutaMED.c_str(),
             [](RangoAdquisicion&) { Cambia(kRutaMED, "90            90", "9O            90"); },
             "Line 17 (SALTO): value 3 \"9O\" is not a number."},
        Dano{"DefinitionEmptyAxisShiftsTheValues", kRutaMED.c_str(),
             [](RangoAdquisicion&) { Cambia(kRutaMED, "SALTO         ROLL", "SALTO             "); },
             "Line 17 (SALTO): \"0\" is not an axis (AZIM, ROLL, ELEV, POL, EJEX, EJEY)."},
        Dano{"DefinitionWithoutSweepLine", kRutaMED.c_str(),
             [](RangoAdquisicion&) { Cambia(kRutaMED, "BARRIDO       AZIM", "BARRIDA       AZIM"); },
             "The line BARRIDO is missing before FIN."},
        Dano{"DefinitionUnknownPolarisation", kRutaMED.c_str(),
             [](RangoAdquisicion&) { Cambia(kRutaMED, "H/V", "h"); },
             "Line 8 (SONDA): the polarisation \"h\" is none of H, V, H/V, C/X."},
        Dano{"DefinitionUnknownType", kRutaMED.c_str(),
             [](RangoAdquisicion&) { Cambia(kRutaMED, "TIPO_MEDIDA    1", "TIPO_MEDIDA    7"); },
             "Line 15 (TIPO_MEDIDA): the measurement type must be 1 to 6."}),
    [](const ::testing::TestParamInfo<Dano>& i) { return std::string(i.param.nombre); });

// A configuration file the run reads is read and judged as start-up reads and judges it: the run
// shows its reader's box as start-up does, and stops at it with the first box start-up shows of
// its checks (or, for a check start-up makes silently, the one the limits editor forced open on
// the file shows), never with a value its instruments would get as written.
struct DanoConfig {
  const char* nombre;
  std::function<void()> dana;
  std::vector<std::pair<std::string, std::string>> cajas;  // title, text
};

class ConfigDanada : public Configuracion, public ::testing::WithParamInterface<DanoConfig> {};

TEST_P(ConfigDanada, StopsTheRunWithTheBoxStartUpGives) {
  r.PonDefinicion(Definicion{});
  GetParam().dana();
  RecuperandoAdquisicion = 0;
  EXPECT_FALSE(ConfiguraAdquisicion());
  std::vector<std::pair<std::string, std::string>> cajas;
  for (const Caja& c : r.cajas.cajas) cajas.emplace_back(c.titulo, c.texto);
  EXPECT_EQ(cajas, GetParam().cajas);
  EXPECT_EQ(r.vesk.find("LEYENDO FICHERO DE PARAMETROS"), std::string::npos) << r.vesk;
}

const std::string kNoNumero = " is not a number (digits with at most one \".\" and an optional \"-\", at most 24 characters).";

INSTANTIATE_TEST_SUITE_P(
    Ficheros, ConfigDanada,
    ::testing::Values(
        DanoConfig{"EquipmentAddressNotANumber",
                   [] { Cambia("C:\\CORVANE\\EQUIPOS.EQU", "19  ", "1x  "); },
                   {{"AVISO EQUIPOS", "Se han ignorado algunas entradas, compruebe la configuración \r\n"
                                      "C:\\CORVANE\\EQUIPOS.EQU, line 24: value 2 \"1x\" of DIRECCIONES" + kNoNumero},
                    {"FUERA DE RANGO  (SIN DECIMALES)", "El rango válido de DIRECCIONES es:\r\n0 <= D(1) <= 30"}}},
        // An address off the bus is refused where it is loaded, not sent to the bus.
        DanoConfig{"EquipmentAddressOffTheBus",
                   [] { Cambia("C:\\CORVANE\\EQUIPOS.EQU", "DIRECCIONES   16", "DIRECCIONES   31"); },
                   {{"FUERA DE RANGO  (SIN DECIMALES)", "El rango válido de DIRECCIONES es:\r\n0 <= D(0) <= 30"}}},
        DanoConfig{"PathFileWithoutClients",
                   [] { Cambia("C:\\CORVANE\\DIRECTOR.DIR", "CLIENTES", "CLIENTS"); },
                   {{"AVISO DIRECTOR", "Se han ignorado algunas entradas, compruebe la configuración \r\n"
                                       "C:\\CORVANE\\DIRECTOR.DIR, line 2: \"CLIENTS                    C:\\CLIENTES\""},
                    {"DIRECTOR INVÁLIDO", "El formato de algún Directorio no es válido\r\nRevise todos los Directorios\r\n"
                                          "\r\nA folder starts with its drive and a backslash (C:\\)."}}},
        DanoConfig{"LimitsProgrammerOutOfRange",
                   [] { Cambia("C:\\CORVANE\\LIMITES.LIM", "PROGRAMADOR   1", "PROGRAMADOR   9"); },
                   {{"FUERA DE RANGO LIMITES (SIN DECIMALES)", "El rango válido de PROGRAMADORES es:\r\n1 <= Prog(0) <= 6"}}},
        DanoConfig{"LimitsShortLine", [] { Cambia("C:\\CORVANE\\LIMITES.LIM", "0.050\r\n", "\r\n"); },
                   {{"FUERA DE RANGO LIMITES EJEY", "El rango válido de TOLERANCIAS es:\r\n0.01 <= T <= 0.99 (cm)"}}},
        // Ports that are none of the test set's: flagged by the limits editor, and never run.
        DanoConfig{"LimitsTestSetPorts", [] { Cambia("C:\\CORVANE\\LIMITES.LIM", "a1            b2", "zz            qq"); },
                   {{"WARNING LIMITS", "The selected TEST-SET\r\nis not available.\r\nPlease select one of the list."}}},
        // A command after a harmonic factor: the file is refused, the analyzer never sees it.
        DanoConfig{"LimitsHarmonicFactorWithACommand",
                   [] { Cambia("C:\\CORVANE\\LIMITES.LIM", "ARMONICO      1             1 ", "ARMONICO      2 1;BOGUS     1 "); },
                   {{"AVISO LIMITES", "Se han ignorado algunas entradas, compruebe la configuración\r\n"
                                      "C:\\CORVANE\\LIMITES.LIM, line 19: value 2 \"1;BOGUS\" of ARMONICO" + kNoNumero},
                    {"FUERA DE RANGO LIMITES (SIN DECIMALES)",
                     "El rango válido de FACTOR de MULTIPLICACIÓN es:\r\n1 <= Fm <= 1000"}}},
        // A harmonic mode the equipment does not offer: the multiplier is not there.
        DanoConfig{"LimitsHarmonicModeWithoutItsEquipment",
                   [] {
                     Cambia("C:\\CORVANE\\EQUIPOS.EQU", "MULTIP        S", "MULTIP        N");
                     Cambia("C:\\CORVANE\\LIMITES.LIM", "ARMONICO      1 ", "ARMONICO      2 ");
                   },
                   {{"WARNING LIMITS", "The selected armonic\r\nis not available.\r\nPlease select one of the list."}}}),
    [](const ::testing::TestParamInfo<DanoConfig>& i) { return std::string(i.param.nombre); });

TEST_F(Configuracion, AConfigurationFileMissingStopsTheRunWithItsReadersBox) {
  r.PonDefinicion(Definicion{});
  Cambia(kFID, "C:\\CORVANE\\EQUIPOS.EQU", "C:\\CORVANE\\NOHAY.EQU");
  EXPECT_FALSE(ConfiguraAdquisicion());
  ASSERT_EQ(r.cajas.cajas.size(), 1u);
  EXPECT_EQ(r.cajas.cajas[0].titulo, "ERROR EQUIPOS");
  EXPECT_EQ(r.cajas.cajas[0].estilo, forms::vbCritical);
  EXPECT_EQ(r.cajas.cajas[0].texto.rfind("No existe fichero o está dañado\r\n", 0), 0u);
  EXPECT_NE(r.cajas.cajas[0].texto.find("File not found: C:\\CORVANE\\NOHAY.EQU"), std::string::npos);
}

// A file without FIN is read whole at start-up, and so by the run: the chain goes on to the next
// file at the end of it.
TEST_F(Configuracion, AConfigurationFileWithoutFinIsReadWhole) {
  Cambia("C:\\CORVANE\\LIMITES.LIM", "\r\nFIN\r\n", "\r\n");
  ASSERT_TRUE(r.Carga(Definicion{}));
  EXPECT_TRUE(r.cajas.cajas.empty());
  EXPECT_NE(r.vesk.find("LEÍDO EL FICHERO DE LÍMITES"), std::string::npos);
}

TEST_F(Configuracion, APathLongerThanItsFieldIsRefusedNotCut) {
  std::string larga = "C:\\CLIENTES\\" + std::string(200, 'A') + ".MED";
  r.EscribeInstalacion(larga);
  EXPECT_FALSE(CargaConfiguracionAdquisicion());
  ASSERT_EQ(r.cajas.cajas.size(), 1u);
  EXPECT_NE(r.cajas.cajas[0].texto.find("Line 6 (VESK): the path \"" + larga.substr(0, 200) +
                                        "...\" of VESK cannot be used. The path has 216 characters, more than the 200 "
                                        "its field holds."),
            std::string::npos);
}

struct Refusal {
  const char* nombre;
  std::function<void(Definicion&)> cambia;
  const char* texto;
};

class Rechazadas : public Configuracion, public ::testing::WithParamInterface<Refusal> {};

TEST_P(Rechazadas, BeforeAnyInstrumentIsTouched) {
  Definicion d;
  GetParam().cambia(d);
  EXPECT_FALSE(r.Carga(d));
  ASSERT_EQ(r.cajas.cajas.size(), 1u);
  EXPECT_EQ(r.cajas.cajas[0].texto, std::string(GetParam().texto) + kCrLf + "The acquisition has not been started.");
  EXPECT_EQ(r.cajas.cajas[0].titulo, TituloAplicacion);
}

INSTANTIATE_TEST_SUITE_P(
    Definiciones, Rechazadas,
    ::testing::Values(
        Refusal{"PolSweep", [](Definicion& d) { d.barrido[0] = "POL"; },
                "The sweep axis POL has no sample store: a definition that sweeps it cannot be measured. Sweep AZIM, "
                "ROLL, ELEV, EJEX or EJEY."},
        // A margin up to 300 GHz, and 0 dBm above 50 GHz (the power limits still descending, as
        // the limits file's checks want them), let 100 GHz pass the checks Load makes.
        Refusal{"HundredGigahertz",
                [](Definicion& d) {
                  Cambia("C:\\CORVANE\\LIMITES.LIM", "50.000 ", "300.000");
                  Cambia("C:\\CORVANE\\LIMITES.LIM", "10.00         5.00          0.00          -5.00         -10.00        -15.00",
                         "50.00         40.00         30.00         20.00         10.00         0.00");
                  d.frecuencias = {"12", "100"};
                },
                "The frequency 100 GHz does not fit the five-digit MHz code of the measurement file names: it must be "
                "below 100 GHz and given to the MHz."},
        Refusal{"FinerThanTheMegahertz", [](Definicion& d) { d.frecuencias = {"12.0005"}; },
                "The frequency 12.0005 GHz does not fit the five-digit MHz code of the measurement file names: it "
                "must be below 100 GHz and given to the MHz."},
        // Planar scans within the linear axes' limits (0 to 10000 cm) that Load takes.
        Refusal{"CountBeyondTheHeaderField",
                [](Definicion& d) {
                  d.tipo = "6";
                  d.salto = {"EJEY", "0", "10", "10", "50"};
                  d.barrido = {"EJEX", "0", "10000", "1", "50", "20", ""};
                },
                "The definition gives 10001 points per sweep and 2 steps: each must be between 1 and 9999."},
        Refusal{"CountOverflow",
                [](Definicion& d) {
                  d.tipo = "6";
                  d.salto = {"EJEY", "0", "10", "10", "50"};
                  d.barrido = {"EJEX", "0", "10000", "0.01", "50", "20", ""};
                },
                "The sweep or the steps give more than 32767 points: each must be between 1 and 9999."},
        Refusal{"RangeAgainstItsIncrement",
                [](Definicion& d) {
                  d.tipo = "6";
                  d.salto = {"EJEY", "0", "10", "10", "50"};
                  d.barrido = {"EJEX", "100", "0", "2", "50", "20", ""};
                },
                "The definition gives -49 points per sweep and 2 steps: each must be between 1 and 9999."},
        Refusal{"CoPolarOutsideFarField",
                [](Definicion& d) {
                  d.tipo = "3";
                  d.salto = {"POL", "0", "90", "90", "50"};
                  d.polarizacion = "C/X";
                },
                "The polarisation C/X (co-polar and cross-polar) is measured only in far-field line sweeps (CLB)."}),
    [](const ::testing::TestParamInfo<Refusal>& i) { return std::string(i.param.nombre); });

// A multifrequency run whose samples the analyzer cannot hand over would sweep for hours and fail
// at writing its first pair: it is refused before any instrument is touched, in one
// "MULTIFREQUENCY" box that says what to change. The 8510 and 8530 store no sweeps for the read
// at the end of a CAN axis's sweep; the 8510 sends its whole trace (51, 101, 201, 401 or 801
// values, the first that holds a sweep's points) of which a run keeps one value a frequency. The
// runs these analyzers can measure pass.
struct Multifrecuencia {
  const char* nombre;
  const char* analizador;
  const char* posicionador;
  const char* modo;
  int frecuencias;
  std::vector<std::string> salto;    // the step (theta cut of a calibration)
  std::vector<std::string> barrido;  // the sweep (phi cut of a calibration)
  const char* tipo;
  const char* texto;  // the refusal's reason, or nullptr when the run is measured
};

std::vector<std::string> Azimut(const char* inicio, const char* fin) { return {"AZIM", inicio, fin, "1", "50", "20", "C"}; }
const std::vector<std::string> kRoll = {"ROLL", "0", "90", "90", "50"};

const char* const kSinCAN8510 =
    "A multifrequency run on the 8510 analyzer cannot be measured with the LENZE drives (CAN): the analyzer stores no "
    "sweeps to be read at the end of a sweep of a CAN axis, so no sample of the run would be kept.\r\n"
    "Please sweep with a GPIB positioner controller (ORBIT or JAR), or measure with the ZVA or PNA analyzer.";

class Multifrecuencias : public Configuracion, public ::testing::WithParamInterface<Multifrecuencia> {};

TEST_P(Multifrecuencias, AreRefusedWhenTheAnalyzerCannotHandTheSamplesOver) {
  const Multifrecuencia& c = GetParam();
  Cambia("C:\\CORVANE\\LIMITES.LIM", "ANALIZADOR    PNA", std::string("ANALIZADOR    ") + c.analizador);
  Cambia("C:\\CORVANE\\LIMITES.LIM", "POSICIONADOR  LENZE", std::string("POSICIONADOR  ") + c.posicionador);
  Definicion d;
  d.tipo = c.tipo;
  d.modo = c.modo;
  d.frecuencias.clear();
  // Frequencies of the limits' margin, each its own MHz code: 1.01, 1.02 ... GHz.
  for (int k = 1; k <= c.frecuencias; ++k) d.frecuencias.push_back(text::Format(1 + k / 100.0, "0.00"));
  d.salto = c.salto;
  d.barrido = c.barrido;
  if (std::string(c.tipo) == "2") d.directorio = "SONDA7";
  if (c.texto == nullptr) {
    EXPECT_TRUE(r.Carga(d));
    EXPECT_TRUE(r.cajas.cajas.empty());
    return;
  }
  EXPECT_FALSE(r.Carga(d));
  ASSERT_EQ(r.cajas.cajas.size(), 1u);
  EXPECT_EQ(r.cajas.cajas[0].titulo, "MULTIFREQUENCY");
  EXPECT_EQ(r.cajas.cajas[0].estilo, forms::vbCritical);
  EXPECT_EQ(r.cajas.cajas[0].texto, std::string(c.texto) + kCrLf + "The acquisition has not been started.");
}

INSTANTIATE_TEST_SUITE_P(
    Definiciones, Multifrecuencias,
    ::testing::Values(
        Multifrecuencia{"Hp8510OnCanDrives", "8510", "LENZE", "MF", 3, kRoll, Azimut("-5", "5"), "1", kSinCAN8510},
        Multifrecuencia{"Hp8530OnCanDrives", "8530", "LENZE", "MF", 3, kRoll, Azimut("-5", "5"), "1",
                        "A multifrequency run on the 8530 analyzer cannot be measured with the LENZE drives (CAN): the "
                        "analyzer stores no sweeps to be read at the end of a sweep of a CAN axis, so no sample of the "
                        "run would be kept.\r\nPlease sweep with a GPIB positioner controller (ORBIT or JAR), or "
                        "measure with the ZVA or PNA analyzer."},
        Multifrecuencia{"Hp8510CalibrationOnCanDrives", "8510", "LENZE", "MF", 2, Azimut("0", "90"),
                        {"ROLL", "0", "350", "10", "50", "20", ""}, "2", kSinCAN8510},
        Multifrecuencia{"Hp8510SingleFrequencyOnCanDrives", "8510", "LENZE", "CW", 3, kRoll, Azimut("-5", "5"), "1",
                        nullptr},
        Multifrecuencia{"Hp8510ListOnCanDrives", "8510", "LENZE", "LF", 60, kRoll, Azimut("-5", "5"), "1", nullptr},
        Multifrecuencia{"ZvaOnCanDrives", "ZVA", "LENZE", "MF", 3, kRoll, Azimut("-5", "5"), "1", nullptr},
        Multifrecuencia{"PnaOnCanDrives", "PNA", "LENZE", "MF", 3, kRoll, Azimut("-5", "5"), "1", nullptr},
        Multifrecuencia{"Hp8530OnJar", "8530", "JAR", "MF", 60, kRoll, Azimut("-5", "5"), "1", nullptr},
        Multifrecuencia{"Hp8510OnOrbit", "8510", "ORBIT", "MF", 3, kRoll, Azimut("-5", "5"), "1", nullptr},
        // 51 points: a trace of 51 values holds 51 frequencies, not 52; 52 points get 101 values.
        Multifrecuencia{"Hp8510TraceHoldsEveryFrequency", "8510", "JAR", "MF", 51, kRoll, Azimut("-25", "25"), "1",
                        nullptr},
        Multifrecuencia{"Hp8510TraceOneFrequencyShort", "8510", "JAR", "MF", 52, kRoll, Azimut("-25", "25"), "1",
                        "In a multifrequency run the 8510 analyzer sends a trace of 51 values at each point (the first "
                        "of its point counts that holds the 51 points of a sweep): it cannot hold the 52 frequencies "
                        "of the definition.\r\nPlease measure at most 51 frequencies, or measure with the 8530, ZVA or "
                        "PNA analyzer."},
        Multifrecuencia{"Hp8510LongerSweepLongerTrace", "8510", "JAR", "MF", 60, kRoll, Azimut("-25", "26"), "1",
                        nullptr},
        Multifrecuencia{"Hp8510ManyFrequenciesOneAtATime", "8510", "JAR", "CW", 60, kRoll, Azimut("-5", "5"), "1",
                        nullptr},
        // A calibration's conical cut (36 points, a trace of 51) is its shortest trace.
        Multifrecuencia{"Hp8510CalibrationConicalCutShort", "8510", "JAR", "MF", 60, Azimut("0", "90"),
                        {"ROLL", "0", "350", "10", "50", "20", ""}, "2",
                        "In a multifrequency run the 8510 analyzer sends a trace of 51 values at each point (the first "
                        "of its point counts that holds the 36 points of a sweep): it cannot hold the 60 frequencies "
                        "of the definition.\r\nPlease measure at most 51 frequencies, or measure with the 8530, ZVA or "
                        "PNA analyzer."}),
    [](const ::testing::TestParamInfo<Multifrecuencia>& i) { return std::string(i.param.nombre); });

TEST_F(Configuracion, TheDataFolderIsCreatedBeforeTheRun) {
  Definicion d;
  d.directorio = "NUEVO\\PROY\\ANT";
  ASSERT_TRUE(r.Carga(d));
  EXPECT_TRUE(paths::FolderExists("C:\\CLIENTES\\NUEVO\\PROY\\ANT"));
  EXPECT_TRUE(paths::FolderExists("C:\\TMP"));
}

TEST_F(Configuracion, TheResumeFlagIsClearedWhenARunIsAbandonedOrEnds) {
  // A resumed run does not read its configuration again.
  ASSERT_TRUE(r.Carga(Definicion{}));
  RecuperandoAdquisicion = -1;
  PasoInicial = 4;
  DosFunciones = -1;
  paths::KillFile(kFID);
  EXPECT_TRUE(ConfiguraAdquisicion());
  EXPECT_EQ(TiempoBarrido, "1080");
  EXPECT_TRUE(r.cajas.cajas.empty());
  // Its end clears the resume state, so the next run reads the chain (and fails on the missing file).
  TerminaAdquisicion();
  EXPECT_EQ(RecuperandoAdquisicion, 0);
  EXPECT_EQ(PasoInicial, 1.0f);
  EXPECT_EQ(DosFunciones, 0);
  EXPECT_FALSE(ConfiguraAdquisicion());
  EXPECT_EQ(r.cajas.cajas.size(), 1u);
  EXPECT_EQ(RecuperandoAdquisicion, 0);
}

// ---- Point counts

struct Cuenta {
  const char* tipo;
  const char* eje;
  std::array<const char*, 3> barrido;
  std::array<const char*, 3> salto;
  int puntos, barridos;
};

TEST(CalculaPuntosMedida, CountsEachMeasurementTypeAndSweepAxis) {
  const Cuenta casos[] = {
      {"1", "AZIM", {"350", "10", "1"}, {"0", "90", "45"}, 21, 3},     // wrapping sweep
      {"1", "AZIM", {"0", "360", "1"}, {"10", "350", "10"}, 361, 35},  // a full turn
      {"1", "ROLL", {"0", "90", "0"}, {"350", "10", "5"}, 1, 5},       // zero increment; wrapping step
      {"3", "AZIM", {"-90", "90", "0.5"}, {"0", "180", "2"}, 361, 91},
      {"4", "EJEX", {"350", "10", "2"}, {"0", "10", "1"}, 11, 11},     // wraps whatever the axis
      {"5", "EJEY", {"0", "100", "2"}, {"350", "10", "5"}, 51, 5},     // plain sweep, wrapping step
      {"5", "AZIM", {"350", "10", "5"}, {"0", "100", "2"}, 5, 51},     // wrapping sweep, plain step
      {"5", "ELEV", {"350", "10", "5"}, {"10", "0", "-2"}, 5, 6},
      {"6", "EJEX", {"-50", "50", "2.5"}, {"10", "-10", "-1"}, 41, 21},
      {"6", "EJEX", {"10", "-10", "1"}, {"0", "1", "1"}, -19, 2},      // a plain count does not wrap
  };
  for (const Cuenta& c : casos) {
    TipoMedidaAdq = c.tipo;
    EjeBarrido = c.eje;
    InicioBarrido = c.barrido[0], FinBarrido = c.barrido[1], IncrementoBarrido = c.barrido[2];
    InicioSalto = c.salto[0], FinSalto = c.salto[1], IncrementoSalto = c.salto[2];
    RetornoBarrido = -1;
    CalculaPuntosMedida();
    EXPECT_EQ(PuntosBarrido, c.puntos) << c.tipo << " " << c.eje << " " << c.barrido[0];
    EXPECT_EQ(NumeroBarridos, c.barridos) << c.tipo << " " << c.eje << " " << c.salto[0];
    EXPECT_EQ(RetornoBarrido, 0);
  }
  // A probe calibration counts its theta cut and always has two sweeps.
  TipoMedidaAdq = "2";
  InicioBarridoTheta = "0", FinBarridoTheta = "90", IncrementoBarridoTheta = "0";
  CalculaPuntosMedida();
  EXPECT_EQ(PuntosBarrido, 1);
  EXPECT_EQ(NumeroBarridos, 2);
  // Another type, or a cylindrical sweep of an unknown axis, leaves the counts as they were.
  for (auto [tipo, eje] : {std::pair{"7", "AZIM"}, std::pair{"5", "XX"}}) {
    TipoMedidaAdq = tipo;
    EjeBarrido = eje;
    PuntosBarrido = 7, NumeroBarridos = 8;
    CalculaPuntosMedida();
    EXPECT_EQ(PuntosBarrido * 100 + NumeroBarridos, 708) << tipo;
  }
  // Beyond the 16-bit range: Overflow to the caller.
  TipoMedidaAdq = "6";
  InicioBarrido = "0", FinBarrido = "40000", IncrementoBarrido = "1";
  EXPECT_THROW(CalculaPuntosMedida(), VbError);
}

// The ports are read as the words of their sets (the limits file's checks refuse any other, "A1"
// included), so the run names its S-parameter from typed ports.
TEST(CalculaPuntosMedida, TheTestSetPortsNameTheSParameter) {
  using config::Puerto;
  struct Caso {
    Puerto ref, prin;
    const char* s;
  } casos[] = {{Puerto::a1, Puerto::b1, "S11"},
               {Puerto::a1, Puerto::b2, "S21"},
               {Puerto::a2, Puerto::b1, "S12"},
               {Puerto::a2, Puerto::b2, "S22"}};
  TipoMedidaAdq = "0";
  for (const Caso& c : casos) {
    TestSetRef = c.ref, TestSetPrin = c.prin;
    CalculaPuntosMedida();
    EXPECT_EQ(ParametroS, c.s);
  }
}

TEST(MuestrasAdquisicion, TheSweepAxisOrdersTheIndicesAndThePolarisationCountsTheSlots) {
  PuntosBarrido = 181, NumeroBarridos = 37, NumeroFrecuencias = "3";
  struct Caso {
    const char* eje;
    const char* pol;
    std::array<int, 4> extensiones;
  };
  for (const Caso& c : {Caso{"ROLL", "H", {37, 181, 3, 1}}, Caso{"azim", "V", {181, 37, 3, 1}},
                        Caso{"EJEY", "h", {37, 181, 3, 2}}, Caso{"EJEX", "v", {181, 37, 3, 1}},
                        Caso{"elev", "C/X", {37, 181, 3, 2}}}) {
    EjeBarrido = c.eje;
    Polarizacion = c.pol;
    ASSERT_TRUE(DimensionaMuestrasAdquisicion());
    for (int d = 1; d <= 4; ++d) EXPECT_EQ(MuestrasAdquisicion.Extension(d), c.extensiones[d - 1]) << c.eje << c.pol;
  }
  // Point 5 of step 2: M(2, 5) for a ROLL sweep, M(5, 2) for AZIM.
  int a = 0, b = 0;
  EjeBarrido = "ROLL";
  IndicesMuestra(5, 2, a, b);
  EXPECT_EQ(a * 1000 + b, 2005);
  EjeBarrido = "AZIM";
  IndicesMuestra(5, 2, a, b);
  EXPECT_EQ(a * 1000 + b, 5002);
  // POL has no store: the table keeps what it held.
  EjeBarrido = "POL";
  EXPECT_FALSE(DimensionaMuestrasAdquisicion());
  EXPECT_EQ(MuestrasAdquisicion.Extension(1), 37);
  // Outside the extents nothing is read or written.
  EXPECT_THROW(MuestrasAdquisicion.Pon(38, 1, 1, 1, std::string(16, 'x')), VbError);
  EXPECT_THROW(MuestrasAdquisicion(1, 1, 4, 1), VbError);
  EXPECT_EQ(MuestrasAdquisicion(1, 1, 1, 1), "");
  MuestrasAdquisicion.Libera();
}

}  // namespace
}  // namespace corvane::test

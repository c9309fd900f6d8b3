// The run configuration: the chain on the range template and a definition as the window writes
// it, damaged files (one box, no run), the checks a definition must pass before any instrument
// is touched, the point counts of every measurement type, the store's allocation rule, and the
// resume flag at the end of a run.
#include <gtest/gtest.h>

#include "acquisition/VeskInicializa.h"
#include "platform/error/vberror.h"
#include "tests/acquisition/rango_adquisicion.h"
#include "tests/support/estado_run.h"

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
  EXPECT_EQ(ClientesAdquisicion, "C:\\CLIENTES");
  EXPECT_EQ(CalibracionesAdquisicion, "C:\\CALIBRACIONES");
  const std::array<bool, 6> limitadas{false, false, true, false, true, true};
  for (std::size_t k = 0; k < 6; ++k) {
    EXPECT_EQ(ProgramadorRanura(k), static_cast<int>(k) + 1);
    EXPECT_EQ(RanuraLimitada(k), limitadas[k]);
  }
  EXPECT_EQ(LimitesAdq.limRet[0].valor, -180);
  EXPECT_EQ(LimitesAdq.ptoReposo[4].valor, 0);
  EXPECT_EQ(ModeloAnalizador, config::Analizador::PNA);
  EXPECT_EQ(TipoPosicionador, config::Controlador::LENZE);
  EXPECT_EQ(LimitesAdq.testSet, (std::array<config::Puerto, 3>{config::Puerto::a1, config::Puerto::b2, config::Puerto::b1}));
  EXPECT_EQ(LimitesAdq.armonico, config::Armonico::Fundamental);
  EXPECT_EQ(LimitesAdq.factorMultip.texto, "1");
  EXPECT_EQ(LimitesAdq.frecMax.valor, 50);
  EXPECT_EQ(DirectorioAdq, "CLI\\PRO\\ANT");
  EXPECT_EQ(PrefijoDatos, "AB");
  // The definition's values typed: numbers and the elements of their closed sets.
  EXPECT_EQ(TipoSonda, acqdef::ClaseSonda::Doble);
  EXPECT_EQ(Polarizacion, acqdef::ClasePolarizacion::HV);
  EXPECT_FALSE(CalSetAdq.has_value());
  EXPECT_EQ(ModoFrecuencia, acqdef::ClaseModo::CW);
  EXPECT_EQ(NumeroFrecuencias, 2);
  ASSERT_EQ(FrecuenciasMedida.size(), 3u);
  EXPECT_EQ(FrecuenciasMedida[1].mhz, 12000);
  EXPECT_EQ(FrecuenciasMedida[2].mhz, 9500);
  // Each number with the text the definition holds it with, which is what the analyzer is sent.
  EXPECT_EQ(FrecuenciasMedida[1].Texto() + " " + FrecuenciasMedida[2].Texto(), "12 9.5");
  EXPECT_EQ(TipoMedidaAdq, acqdef::ClaseMedida::CLB);
  // The run moves the definition's rows first, each by its slot's controller axis.
  const acquisition::ProgresoCorrida& p = acquisition::CorridaEnCurso().progreso;
  EXPECT_EQ(p.salto.fila.eje, acqdef::ClaseEje::ROLL);
  EXPECT_EQ((std::array{p.salto.fila.inicio, p.salto.fila.fin, p.salto.fila.incremento, p.salto.fila.velPosicion}),
            (std::array<text::Numero, 4>{{{0, "0"}, {90, "90"}, {90, "90"}, {50, "50"}}}));
  EXPECT_EQ(p.salto.programador, 2);
  EXPECT_EQ(p.barrido.fila.eje, acqdef::ClaseEje::AZIM);
  EXPECT_EQ((std::array{p.barrido.fila.inicio, p.barrido.fila.fin, p.barrido.fila.incremento, p.barrido.fila.velPosicion,
                        p.barrido.fila.velBarrido}),
            (std::array<text::Numero, 5>{{{-90, "-90"}, {90, "90"}, {1, "1"}, {50, "50"}, {20, "20"}}}));
  EXPECT_EQ(p.barrido.fila.tipo, acqdef::ClaseBarrido::Continuo);
  EXPECT_EQ(p.barrido.programador, 1);
  EXPECT_EQ(acquisition::CorridaEnCurso().entrada.definicion.salto, p.salto.fila);
  EXPECT_EQ(acquisition::CorridaEnCurso().entrada.definicion.barrido, p.barrido.fila);
  EXPECT_EQ(PotenciaAdq, (text::Numero{0, "0"}));
  EXPECT_EQ(AnchoBandaFI, (text::Numero{100, "100"}));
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
  d.barrido = {"ROLL", "0", "359", "1", "50", "20", "C"};
  ASSERT_TRUE(r.Carga(d));
  const acquisition::Corrida& corrida = acquisition::CorridaEnCurso();
  const acqdef::FilaDefinicion &theta = corrida.entrada.definicion.salto, &phi = corrida.entrada.definicion.barrido;
  EXPECT_EQ(BarridoEnCurso().eje, acqdef::ClaseEje::ROLL);
  EXPECT_EQ((std::array{theta.inicio, theta.fin, theta.incremento}), (std::array<text::Numero, 3>{{{0, "0"}, {90, "90"}, {1, "1"}}}));
  EXPECT_EQ(theta.tipo, acqdef::ClaseBarrido::Continuo);
  // The rows the run moves first are the two cuts, each by its slot's controller axis.
  EXPECT_EQ(corrida.progreso.salto.programador * 10 + corrida.progreso.barrido.programador, 12);
  EXPECT_EQ(phi.fin, (text::Numero{359, "359"}));
  EXPECT_EQ((std::array{DistanciaAdq, RadioABPAdq, NumModosAdq}),
            (std::array<text::Numero, 3>{{{300, "300"}, {20, "20"}, {10, "10"}}}));
  EXPECT_EQ(SoftwareAdq, acqdef::ClaseSoftware::Tramul);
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
  RecuperandoAdquisicion = false;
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
        // The file is the program's own, written just before the run: what the run would pass
        // over in it is damage.
        Dano{"InstallationWithAnUnknownKey", "C:\\CORVANE\\VESK.QUI\\VESK.FID",
             [](RangoAdquisicion&) { Cambia(kFID, "FIN\r\n", "VESKA         C:\\X.MED\r\nFIN\r\n"); },
             "C:\\CORVANE\\VESK.QUI\\VESK.FID, line 7: \"VESKA\" is no key of the "
             "installation file."},
        Dano{"InstallationWithoutTheDefinition", "C:\\CORVANE\\VESK.QUI\\VESK.FID",
             [](RangoAdquisicion&) { Cambia(kFID, "VESK          " + kRutaMED + "\r\n", ""); },
             "The line VESK is missing before FIN."},
        Dano{"InstallationWithTheDefinitionAfterFin", "C:\\CORVANE\\VESK.QUI\\VESK.FID",
             [](RangoAdquisicion&) {
               Cambia(kFID, "VESK          " + kRutaMED + "\r\nFIN\r\n", "FIN\r\nVESK          " + kRutaMED + "\r\n");
             },
             "The line VESK is missing before FIN."},
        Dano{"InstallationMissing", "C:\\CORVANE\\VESK.QUI\\VESK.FID",
             [](RangoAdquisicion&) { paths::KillFile(kFID); },
             "File not found: C:\\CORVANE\\VESK.QUI\\VESK.FID"}),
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
  RecuperandoAdquisicion = false;
  EXPECT_FALSE(ConfiguraAdquisicion());
  std::vector<std::pair<std::string, std::string>> cajas;
  for (const Caja& c : r.cajas.cajas) cajas.emplace_back(c.titulo, c.texto);
  EXPECT_EQ(cajas, GetParam().cajas);
  EXPECT_EQ(r.vesk.find("LEYENDO FICHERO DE PARAMETROS"), std::string::npos) << r.vesk;
}


INSTANTIATE_TEST_SUITE_P(
    Ficheros, ConfigDanada,
    ::testing::Values(
        DanoConfig{"EquipmentAddressNotANumber",
                   [] { Cambia("C:\\CORVANE\\EQUIPOS.EQU", "19  ", "1x  "); },
                   {{"AVISO EQUIPOS", "Se han ignorado algunas entradas, compruebe la configuración \r\n"
                                      "C:\\CORVANE\\EQUIPOS.EQU, line 24: the source's address \"1x\" is not a "
                                      "whole number (digits and an optional \"-\")."},
                    {"FUERA DE RANGO  (SIN DECIMALES)", "El rango válido de DIRECCIONES es:\r\n0 <= D(1) <= 30"}}},
        // An address off the bus is refused where it is loaded, not sent to the bus.
        DanoConfig{"EquipmentAddressOffTheBus",
                   [] { Cambia("C:\\CORVANE\\EQUIPOS.EQU", "DIRECCIONES   16", "DIRECCIONES   31"); },
                   {{"FUERA DE RANGO  (SIN DECIMALES)", "El rango válido de DIRECCIONES es:\r\n0 <= D(0) <= 30"}}},
        DanoConfig{"PathFileWithoutClients",
                   [] { Cambia("C:\\CORVANE\\DIRECTOR.DIR", "CLIENTES", "CLIENTS"); },
                   {{"AVISO DIRECTOR", "Se han ignorado algunas entradas, compruebe la configuración \r\n"
                                       "C:\\CORVANE\\DIRECTOR.DIR, line 2: \"CLIENTS\" is no key of a path file."},
                    {"DIRECTOR INVÁLIDO", "El formato de algún Directorio no es válido\r\nRevise todos los Directorios\r\n"
                                          "\r\nA folder starts with its drive and a backslash (C:\\)."}}},
        DanoConfig{"LimitsProgrammerOutOfRange",
                   [] { Cambia("C:\\CORVANE\\LIMITES.LIM", "PROGRAMADOR   1", "PROGRAMADOR   9"); },
                   {{"FUERA DE RANGO LIMITES (SIN DECIMALES)", "El rango válido de PROGRAMADORES es:\r\n1 <= Prog(0) <= 6"}}},
        DanoConfig{"LimitsShortLine", [] { Cambia("C:\\CORVANE\\LIMITES.LIM", "0.050\r\n", "\r\n"); },
                   {{"FUERA DE RANGO LIMITES EJEY", "El rango válido de TOLERANCIAS es:\r\n0.01 <= T <= 0.99 (cm)"}}},
        // Ports that are none of the test set's: flagged by the limits editor, and never run.
        // Ports of no test set: the reader names the first, the forced editor's box says it has none.
        DanoConfig{"LimitsTestSetPorts", [] { Cambia("C:\\CORVANE\\LIMITES.LIM", "a1            b2", "zz            qq"); },
                   {{"AVISO LIMITES", "Se han ignorado algunas entradas, compruebe la configuración\r\n"
                                      "C:\\CORVANE\\LIMITES.LIM, line 18: the reference port \"zz\" is none of a1, a2."},
                    {"WARNING LIMITS", "The selected TEST-SET\r\nis not available.\r\nPlease select one of the list."}}},
        // A command after a harmonic factor: the file is refused, the analyzer never sees it.
        DanoConfig{"LimitsHarmonicFactorWithACommand",
                   [] { Cambia("C:\\CORVANE\\LIMITES.LIM", "ARMONICO      1             1 ", "ARMONICO      2 1;BOGUS     1 "); },
                   {{"AVISO LIMITES", "Se han ignorado algunas entradas, compruebe la configuración\r\n"
                                      "C:\\CORVANE\\LIMITES.LIM, line 19: the multiplication factor \"1;BOGUS\" is not a whole number (digits and an optional \"-\")."},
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

// The definition is read by the one reader of a definition, as Load reads it: what that reader
// refuses gives Load's box ("ERROR VESK", the file, the line and the word); when the run lacks what
// it passed over, the one box is the one the definition window's OK gives, naming after its text
// what was passed over as Load's "AVISO VESK" box names it. No run in any case.
struct DanoDefinicion {
  const char* nombre;
  std::function<void()> dana;
  std::vector<std::pair<std::string, std::string>> cajas;  // title and text, in order
};

const std::string kAnalisis = "No se pudo analizar el fichero\r\nPuede estar dañado\r\n" + kRutaMED + ", line ";
const std::string kIgnoradas =
    "\r\n\r\nSe han ignorado algunas entradas, compruebe la configuración\r\n" + kRutaMED + ", line ";

class DefinicionesDanadas : public Configuracion, public ::testing::WithParamInterface<DanoDefinicion> {};

TEST_P(DefinicionesDanadas, GiveLoadsBoxesAndNoRun) {
  const DanoDefinicion& caso = GetParam();
  r.PonDefinicion(Definicion{});
  caso.dana();
  RecuperandoAdquisicion = false;
  EXPECT_FALSE(ConfiguraAdquisicion());
  ASSERT_EQ(r.cajas.cajas.size(), caso.cajas.size());
  for (std::size_t i = 0; i < caso.cajas.size(); ++i) {
    EXPECT_EQ(r.cajas.cajas[i].titulo, caso.cajas[i].first) << i;
    EXPECT_EQ(r.cajas.cajas[i].texto, caso.cajas[i].second) << i;
  }
  EXPECT_EQ(MuestrasAdquisicion.Extension(1), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cadena, DefinicionesDanadas,
    ::testing::Values(
        DanoDefinicion{"FewerFrequencyLinesThanAnnounced", [] { Cambia(kRutaMED, "              9.5\r\n", ""); },
                       {{"ERROR VESK", kAnalisis + "10: NO_FREC declares 2 entries; the file holds 1."}}},
        // The count is read as every count of a file (config::FalloCuenta): a fraction is none.
        DanoDefinicion{"CountWithAFraction", [] { Cambia(kRutaMED, "NO_FREC        2 ", "NO_FREC       2.5"); },
                       {{"ERROR VESK", kAnalisis + "10: the count \"2.5\" of NO_FREC is not a whole number written in digits."}}},
        DanoDefinicion{"FrequencyWithComma", [] { Cambia(kRutaMED, "              9.5", "              9,5x"); },
                       {{"ERROR VESK", kAnalisis + "12: the frequency \"9,5x\" is not a frequency in GHz (digits and at "
                                                   "most one \".\", above 0, at most 11 characters)."}}},
        DanoDefinicion{"FrequencyFinerThanTheMegahertz", [] { Cambia(kRutaMED, "              9.5", "              9.5001"); },
                       {{"ERROR VESK", kAnalisis + "12: the frequency \"9.5001\" is not given to the MHz below 100 GHz, "
                                                   "as the five-digit MHz code of the measurement file names needs."}}},
        DanoDefinicion{"FrequencyTwice", [] { Cambia(kRutaMED, "              9.5", "              12.000"); },
                       {{"ERROR VESK", kAnalisis + "12: the frequency \"12.000\" (12.000 GHz) is listed twice: each "
                                                   "frequency has one measurement file pair."}}},
        DanoDefinicion{"TypeNotWhole", [] { Cambia(kRutaMED, "TIPO_MEDIDA    1 ", "TIPO_MEDIDA    1.5"); },
                       {{"ERROR VESK", kAnalisis + "15: the measurement type \"1.5\" is not a whole number (digits and an optional \"-\")."}}},
        DanoDefinicion{"UnknownType", [] { Cambia(kRutaMED, "TIPO_MEDIDA    1", "TIPO_MEDIDA    7"); },
                       {{"ERROR VESK", "No se encontró el Tipo de Medida\r\nEl fichero puede estar dañado"}}},
        DanoDefinicion{"NoFrequency",
                       [] {
                         Cambia(kRutaMED, "NO_FREC        2 \r\n              12\r\n              9.5\r\n",
                                "NO_FREC        0 \r\n");
                       },
                       {{"WARNING VESK", "Please enter at least one frequency to the measurement."}}},
        DanoDefinicion{"StepValueNotANumber", [] { Cambia(kRutaMED, "90            90", "9O            90"); },
                       {{"FUERA DE RANGO: Step", "El rango válido de ANG. F. es:\r\n-360 <= Ang. F. <= 360 (°)" + kIgnoradas +
                                                     "17: the end \"9O\" is not a number (digits with at most one \".\" and "
                                                     "an optional \"-\", at most 24 characters)."}}},
        DanoDefinicion{"EmptyAxisShiftsTheValues", [] { Cambia(kRutaMED, "SALTO         ROLL", "SALTO             "); },
                       {{"WARNING VESK", "The selected axis for SALTO\r\nis not available.\r\nPlease select one of the list" +
                                             kIgnoradas + "17: the step axis \"0\" is none of AZIM, ROLL, ELEV, POL, EJEX, EJEY."}}},
        DanoDefinicion{"WithoutSweepLine", [] { Cambia(kRutaMED, "BARRIDO       AZIM", "BARRIDA       AZIM"); },
                       {{"WARNING VESK", "The selected axis for BARRIDO\r\nis not available.\r\nPlease select one of the list" +
                                             kIgnoradas + "18: \"BARRIDA\" is no key of an acquisition definition."}}},
        DanoDefinicion{"UnknownPolarisation", [] { Cambia(kRutaMED, "H/V", "h"); },
                       {{"WARNING VESK", "The selected polarization\r\nis not available.\r\nPlease select one of the list." +
                                             kIgnoradas + "8: the polarisation \"h\" is none of H, V, H/V, C/X."}}}),
    [](const ::testing::TestParamInfo<DanoDefinicion>& i) { return std::string(i.param.nombre); });

// C/X is offered in a far-field line sweep only: another type is refused with OK's box.
TEST_F(Configuracion, CoPolarOutsideFarFieldIsRefusedWithOksBox) {
  Definicion d;
  d.tipo = "3";
  d.salto = {"POL", "0", "90", "90", "50"};
  d.polarizacion = "C/X";
  EXPECT_FALSE(r.Carga(d));
  ASSERT_EQ(r.cajas.cajas.size(), 1u);
  EXPECT_EQ(r.cajas.cajas[0].titulo, "WARNING VESK");
  EXPECT_EQ(r.cajas.cajas[0].texto, "The selected polarization\r\nis not available.\r\nPlease select one of the list.");
}

// A definition without its FIN line is one Load takes: RUN takes it too.
TEST_F(Configuracion, ADefinitionWithoutFinIsTakenAsLoadTakesIt) {
  r.PonDefinicion(Definicion{});
  Cambia(kRutaMED, "FIN\r\n", "");
  EXPECT_TRUE(CargaConfiguracionAdquisicion());
  EXPECT_TRUE(r.cajas.cajas.empty());
}

TEST_F(Configuracion, APathLongerThanItsFieldIsRefusedNotCut) {
  std::string larga = "C:\\CLIENTES\\" + std::string(200, 'A') + ".MED";
  r.EscribeInstalacion(larga);
  EXPECT_FALSE(CargaConfiguracionAdquisicion());
  ASSERT_EQ(r.cajas.cajas.size(), 1u);
  EXPECT_NE(r.cajas.cajas[0].texto.find("VESK.FID, line 6: the path of VESK \"" + larga.substr(0, 200) +
                                        "...\" cannot be used. The path has 216 characters, more than the 200 "
                                        "its field holds."),
            std::string::npos);
}

// Each refused with the box the definition window's OK gives it (the rule's), and nothing else.
struct Refusal {
  const char* nombre;
  std::function<void(Definicion&)> cambia;
  const char* texto;
  const char* titulo;
};

class Rechazadas : public Configuracion, public ::testing::WithParamInterface<Refusal> {};

TEST_P(Rechazadas, BeforeAnyInstrumentIsTouched) {
  Definicion d;
  GetParam().cambia(d);
  EXPECT_FALSE(r.Carga(d));
  ASSERT_EQ(r.cajas.cajas.size(), 1u);
  EXPECT_EQ(r.cajas.cajas[0].texto, GetParam().texto);
  EXPECT_EQ(r.cajas.cajas[0].titulo, GetParam().titulo);
  EXPECT_EQ(r.cajas.cajas[0].estilo, forms::vbExclamation);
}

INSTANTIATE_TEST_SUITE_P(
    Definiciones, Rechazadas,
    ::testing::Values(
        Refusal{"PolSweep", [](Definicion& d) { d.barrido[0] = "POL"; },
                "The sweep axis POL has no sample store: a definition that sweeps it cannot be measured. Sweep AZIM, "
                "ROLL, ELEV, EJEX or EJEY.",
                "VESK: AXIS"},
        // A start or end text wider than the header's value field (11 characters, 12 with a sign),
        // though its value is in hundredths: the header would push the columns its readers take.
        Refusal{"StartWiderThanTheHeaderField", [](Definicion& d) { d.salto[1] = "-90.000000000"; },
                "The start -90.000000000 of SALTO does not fit the 11 characters (12 with its sign) of a "
                "measurement header's value field.",
                "OUT OF RANGE: Step"},
        Refusal{"EndWiderThanTheHeaderField", [](Definicion& d) { d.barrido[2] = "90.000000000"; },
                "The end 90.000000000 of BARRIDO does not fit the 11 characters (12 with its sign) of a "
                "measurement header's value field.",
                "OUT OF RANGE: Sweep"},
        // 9997 points by 6713 steps of one frequency and one polarisation: 67109861 samples, 997
        // more than the 2^26 a run holds.
        Refusal{"MoreSamplesThanARunHolds",
                [](Definicion& d) {
                  d.polarizacion = "H";
                  d.frecuencias = {"12"};
                  d.salto = {"ELEV", "-67.12", "67.12", "0.02", "50"};
                  d.barrido = {"AZIM", "-99.96", "99.96", "0.02", "50", "20", "C"};
                },
                "The definition needs 67109861 samples in memory, more than the 67108864 an acquisition can hold.",
                "OUT OF RANGE: Sweep"},
        // Planar scans within the linear axes' limits (0 to 10000 cm) that Load shows and the
        // definition window's OK refuses, as RUN does, with OK's box: more points than the range's
        // PNA and the files' four-digit counts take, and a sweep that ends before it starts. The box
        // names the values as the file holds them.
        Refusal{"CountBeyondTheHeaderField",
                [](Definicion& d) {
                  d.tipo = "6";
                  d.salto = {"EJEY", "0", "10", "10", "50"};
                  d.barrido = {"EJEX", "0", "10000", "1", "50", "20", "C"};
                },
                "The PNA analyzer measures 1 to 32001 points per sweep, a measurement file holds 1 to 9999:\r\n"
                "the 10001 points of BARRIDO EJEX from 0 to 10000 by 1 are beyond it.",
                "OUT OF RANGE: PNA"},
        Refusal{"CountOverflow",
                [](Definicion& d) {
                  d.tipo = "6";
                  d.salto = {"EJEY", "0", "10", "10", "50"};
                  d.barrido = {"EJEX", "0", "10000", "0.01", "50", "20", "C"};
                },
                "The PNA analyzer measures 1 to 32001 points per sweep, a measurement file holds 1 to 9999:\r\n"
                "the 1000001 points of BARRIDO EJEX from 0 to 10000 by 0.01 are beyond it.",
                "OUT OF RANGE: PNA"},
        Refusal{"RangeAgainstItsIncrement",
                [](Definicion& d) {
                  d.tipo = "6";
                  d.salto = {"EJEY", "0", "10", "10", "50"};
                  d.barrido = {"EJEX", "100", "0", "2", "50", "20", "C"};
                },
                "Initial value must be lower than final value.\r\nIni. Coord. < Fin. Coord.", "OUT OF RANGE: Sweep"}),
    [](const ::testing::TestParamInfo<Refusal>& i) { return std::string(i.param.nombre); });

// A multifrequency run whose samples the analyzer cannot hand over would sweep for hours and fail
// at writing its first pair: it is refused before any instrument is touched, in one
// "MULTIFREQUENCY" box that says what to change. The 8510 and 8530 store no sweeps for the read
// at the end of a CAN axis's sweep; the 8510 measures the run's frequencies from its frequency
// list, one point each, which holds 801 of them, whatever the sweep's points. The runs these
// analyzers can measure pass (a single-frequency sweep on the 8510 of one of its trace lengths, 51
// points here).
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
  if (std::string(c.posicionador) != "LENZE") Cambia("C:\\CORVANE\\LIMITES.LIM", kLimIdaPlantilla, kLimIdaControlador);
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
  EXPECT_EQ(r.cajas.cajas[0].estilo, forms::vbExclamation);
  EXPECT_EQ(r.cajas.cajas[0].texto, c.texto);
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
                        {"ROLL", "0", "350", "10", "50", "20", "C"}, "2", kSinCAN8510},
        Multifrecuencia{"Hp8510SingleFrequencyOnCanDrives", "8510", "LENZE", "CW", 3, kRoll, Azimut("-25", "25"), "1",
                        nullptr},
        Multifrecuencia{"Hp8510ListOnCanDrives", "8510", "LENZE", "LF", 60, kRoll, Azimut("-25", "25"), "1", nullptr},
        Multifrecuencia{"ZvaOnCanDrives", "ZVA", "LENZE", "MF", 3, kRoll, Azimut("-5", "5"), "1", nullptr},
        Multifrecuencia{"PnaOnCanDrives", "PNA", "LENZE", "MF", 3, kRoll, Azimut("-5", "5"), "1", nullptr},
        Multifrecuencia{"Hp8530OnJar", "8530", "JAR", "MF", 60, kRoll, Azimut("-5", "5"), "1", nullptr},
        Multifrecuencia{"Hp8510OnOrbit", "8510", "ORBIT", "MF", 3, kRoll, Azimut("-5", "5"), "1", nullptr},
        // The list, not the sweep's points, holds the frequencies: 52 over 51 points are measured,
        // 802 are more than the list holds (792).
        Multifrecuencia{"Hp8510TraceHoldsEveryFrequency", "8510", "JAR", "MF", 51, kRoll, Azimut("-25", "25"), "1",
                        nullptr},
        Multifrecuencia{"Hp8510MoreFrequenciesThanPoints", "8510", "JAR", "MF", 52, kRoll, Azimut("-25", "25"), "1",
                        nullptr},
        Multifrecuencia{"Hp8510ListOneFrequencyLong", "8510", "JAR", "MF", 802, kRoll, Azimut("-25", "25"), "1",
                        "The 8510 analyzer can not hold more than 792 frequencies in its frequency list:\r\nthe "
                        "definition has 802. Please reduce the frequencies."},
        Multifrecuencia{"Hp8510LongerSweepLongerTrace", "8510", "JAR", "MF", 60, kRoll, Azimut("-25", "26"), "1",
                        nullptr},
        Multifrecuencia{"Hp8510ManyFrequenciesOneAtATime", "8510", "JAR", "CW", 60, kRoll, Azimut("-25", "25"), "1",
                        nullptr},
        // A calibration's conical cut of 36 points measures its 60 frequencies from the list too.
        Multifrecuencia{"Hp8510CalibrationConicalCutOfFewerPoints", "8510", "JAR", "MF", 60, Azimut("0", "90"),
                        {"ROLL", "0", "350", "10", "50", "20", "C"}, "2", nullptr}),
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
  RecuperandoAdquisicion = true;
  PasoInicial = 4;
  DosFunciones = true;
  paths::KillFile(kFID);
  EXPECT_TRUE(ConfiguraAdquisicion());
  EXPECT_EQ(TiempoBarrido, 1080.0f);
  EXPECT_TRUE(r.cajas.cajas.empty());
  // Its end clears the resume state, so the next run reads the chain (and fails on the missing file).
  TerminaAdquisicion();
  EXPECT_FALSE(RecuperandoAdquisicion);
  EXPECT_EQ(PasoInicial, 1.0f);
  EXPECT_FALSE(DosFunciones);
  EXPECT_FALSE(ConfiguraAdquisicion());
  EXPECT_EQ(r.cajas.cajas.size(), 1u);
  EXPECT_FALSE(RecuperandoAdquisicion);
}

// ---- Point counts

struct Cuenta {
  acqdef::ClaseMedida tipo;
  acqdef::ClaseEje eje;
  std::array<double, 3> barrido;
  std::array<double, 3> salto;
  int puntos, barridos;
};

TEST(CalculaPuntosMedida, CountsEachMeasurementTypeAndSweepAxis) {
  using M = acqdef::ClaseMedida;
  using E = acqdef::ClaseEje;
  const Cuenta casos[] = {
      {M::CLB, E::AZIM, {-10, 10, 1}, {0, 90, 45}, 21, 3},
      {M::CLB, E::AZIM, {0, 360, 1}, {10, 350, 10}, 361, 35},  // a full turn
      {M::CLB, E::ROLL, {0, 90, 0}, {-10, 10, 5}, 1, 5},       // zero increment
      {M::CPEE, E::AZIM, {-90, 90, 0.5}, {0, 180, 2}, 361, 91},
      {M::CPEP, E::EJEX, {-10, 10, 2}, {0, 10, 1}, 11, 11},
      {M::CPCA, E::EJEY, {0, 100, 2}, {-10, 10, 5}, 51, 5},
      {M::CPCA, E::AZIM, {-10, 10, 5}, {0, 100, 2}, 5, 51},
      {M::CPPA, E::EJEX, {-50, 50, 2.5}, {-10, 10, 1}, 41, 21},
      // No range wraps round the turn, whatever the type and axis: an end below the start (or a
      // negative increment) has no count, as no definition the rules take has one.
      {M::CLB, E::AZIM, {350, 10, 1}, {350, 10, 5}, 1, 1},
      {M::CPCA, E::ELEV, {350, 10, 5}, {10, 0, -2}, 1, 1},
      {M::CPPA, E::EJEX, {10, -10, 1}, {0, 1, 1}, 1, 2},
  };
  for (const Cuenta& c : casos) {
    TipoMedidaAdq = c.tipo;
    BarridoEnCurso().eje = c.eje;
    BarridoEnCurso().inicio = corvane::text::NumeroFormateado(c.barrido[0]), BarridoEnCurso().fin = corvane::text::NumeroFormateado(c.barrido[1]), BarridoEnCurso().incremento = corvane::text::NumeroFormateado(c.barrido[2]);
    SaltoEnCurso().inicio = corvane::text::NumeroFormateado(c.salto[0]), SaltoEnCurso().fin = corvane::text::NumeroFormateado(c.salto[1]), SaltoEnCurso().incremento = corvane::text::NumeroFormateado(c.salto[2]);
    CalculaPuntosMedida();
    EXPECT_EQ(PuntosBarrido, c.puntos) << static_cast<int>(c.tipo) << " " << acqdef::NombreEje(c.eje) << " " << c.barrido[0];
    EXPECT_EQ(NumeroBarridos, c.barridos) << static_cast<int>(c.tipo) << " " << acqdef::NombreEje(c.eje) << " " << c.salto[0];
  }
  // A probe calibration counts its theta cut and always has two sweeps.
  TipoMedidaAdq = M::CPCal;
  DefinicionEnCurso().salto.inicio = corvane::text::NumeroFormateado(0), DefinicionEnCurso().salto.fin = corvane::text::NumeroFormateado(90), DefinicionEnCurso().salto.incremento = corvane::text::NumeroFormateado(0);
  CalculaPuntosMedida();
  EXPECT_EQ(PuntosBarrido, 1);
  EXPECT_EQ(NumeroBarridos, 2);
  // No type, or a cylindrical sweep of no axis, leaves the counts as they were.
  for (auto [tipo, eje] : {std::pair{M::Ninguna, E::AZIM}, std::pair{M::CPCA, E::Ninguno}}) {
    TipoMedidaAdq = tipo;
    BarridoEnCurso().eje = eje;
    PuntosBarrido = 7, NumeroBarridos = 8;
    CalculaPuntosMedida();
    EXPECT_EQ(PuntosBarrido * 100 + NumeroBarridos, 708) << static_cast<int>(tipo);
  }
  // Beyond the 16-bit range: Overflow to the caller.
  TipoMedidaAdq = M::CPPA;
  BarridoEnCurso().inicio = corvane::text::NumeroFormateado(0), BarridoEnCurso().fin = corvane::text::NumeroFormateado(40000), BarridoEnCurso().incremento = corvane::text::NumeroFormateado(1);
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
  TipoMedidaAdq = corvane::acqdef::ClaseMedida::Ninguna;
  for (const Caso& c : casos) {
    LimitesAdq.testSet[0] = c.ref, LimitesAdq.testSet[1] = c.prin;
    CalculaPuntosMedida();
    EXPECT_EQ(ParametroS, c.s);
  }
}

TEST(MuestrasAdquisicion, TheSweepAxisOrdersTheIndicesAndThePolarisationCountsTheSlots) {
  PuntosBarrido = 181, NumeroBarridos = 37, NumeroFrecuencias = 3;
  using E = acqdef::ClaseEje;
  using P = acqdef::ClasePolarizacion;
  struct Caso {
    E eje;
    P pol;
    std::array<int, 4> extensiones;
  };
  for (const Caso& c : {Caso{E::ROLL, P::H, {37, 181, 3, 1}}, Caso{E::AZIM, P::V, {181, 37, 3, 1}},
                        Caso{E::EJEY, P::HV, {37, 181, 3, 2}}, Caso{E::EJEX, P::V, {181, 37, 3, 1}},
                        Caso{E::ELEV, P::CX, {37, 181, 3, 2}}}) {
    BarridoEnCurso().eje = c.eje;
    Polarizacion = c.pol;
    ASSERT_TRUE(DimensionaMuestrasAdquisicion());
    for (int d = 1; d <= 4; ++d)
      EXPECT_EQ(MuestrasAdquisicion.Extension(d), c.extensiones[d - 1]) << acqdef::NombreEje(c.eje) << acqdef::Codigo(c.pol);
  }
  // Point 5 of step 2: M(2, 5) for a ROLL sweep, M(5, 2) for AZIM.
  int a = 0, b = 0;
  BarridoEnCurso().eje = corvane::acqdef::ClaseEje::ROLL;
  IndicesMuestra(5, 2, a, b);
  EXPECT_EQ(a * 1000 + b, 2005);
  BarridoEnCurso().eje = corvane::acqdef::ClaseEje::AZIM;
  IndicesMuestra(5, 2, a, b);
  EXPECT_EQ(a * 1000 + b, 5002);
  // POL has no store: the table keeps what it held.
  BarridoEnCurso().eje = corvane::acqdef::ClaseEje::POL;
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

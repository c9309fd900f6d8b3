// The processing definition file: a hand-written golden file with every block read and written back
// byte for byte, the reader's rules for odd lines, and the frequencies of an acquisition definition.
#include "processing/ProcProcesado.h"

#include <gtest/gtest.h>

#include "acqdef/ProcVesk.h"
#include "config/Configuracion.h"
#include "platform/forms/headless/headless.h"
#include "platform/paths/files.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "tests/support/frecuencias_procesado.h"
#include "tests/support/measurement_fixture.h"
#include "tests/support/temp_range.h"

namespace corvane::processing {
namespace {

const std::string kFixtures = std::string(CORVANE_FIXTURES) + "/processing/";

class Definicion : public ::testing::Test {
 protected:
  Definicion() { CreaRutaCompleta("C:\\P"); }
  ~Definicion() override { host.VerifyAllUsed(); }
  // A .PDD of the given lines (CR LF ends).
  std::string Escribe(const std::vector<std::string>& lineas) {
    std::string s;
    for (const std::string& l : lineas) s += l + "\r\n";
    paths::WriteAll("C:\\P\\D.PDD", s);
    return s;
  }
  // A .PDD of the given lines is refused with one box, "<file>, line <caja>", and no list is kept.
  void Rechazada(const std::vector<std::string>& lineas, const std::string& caja) {
    FrecuenciasProcesado = test::FrecuenciasProcesadoDe({"7.000"});
    Escribe(lineas);
    host.ExpectBox("ERROR PROCESADO DE DATOS", kErrorLinea + caja);
    EXPECT_FALSE(LeeFicheroProcesado("C:\\P\\D.PDD"));
    host.VerifyAllUsed();
    EXPECT_TRUE(FrecuenciasProcesado.empty());
    EXPECT_FALSE(DatosProcesado.frecuenciasEncontradas);
  }
  const std::string kErrorLinea = "No existe el fichero o está dañado\r\nC:\\P\\D.PDD, line ";
  test::TempRange range;
  forms::HeadlessHost host;
};

TEST_F(Definicion, EveryBlockReadsAndWritesBackByteForByte) {
  const std::string golden = test::ReadBytes(kFixtures + "COMPLETA.PDD");
  paths::WriteAll("C:\\P\\COMPLETA.PDD", golden);
  ASSERT_TRUE(LeeFicheroProcesado("C:\\P\\COMPLETA.PDD"));
  EXPECT_EQ(DatosProcesado.adquisicion.str(), "C:\\CLIENTES\\ACME\\RADAR\\BOCINA\\CLB.MED");
  EXPECT_EQ(test::TextosFrecuencias(FrecuenciasProcesado), (std::vector<std::string>{"10.000", "12.500"}));
  EXPECT_EQ(FrecuenciasProcesado[1].mhz, 12500);
  EXPECT_TRUE(DatosProcesado.frecuenciasEncontradas);
  EXPECT_EQ(DatosProcesado.excitacion.Texto(), "Lineal Y");
  const DefinicionProcesado& d = DatosProcesado;
  for (config::Respuesta r : {d.quindal, d.quindalCompacto, d.karvo, d.ravun, d.lisot, d.bentra}) EXPECT_TRUE(Elegida(r));
  EXPECT_TRUE(d.tramul);
  EXPECT_FALSE(d.moltep);
  EXPECT_EQ(DatosTramulMoltep.sondaEntrada.Texto(), "Simple");
  EXPECT_EQ(DatosTramulMoltep.ficheroEntrada.str(), "C:\\CAL\\SONDA1\\CPE\\SN_10000.PRB");
  EXPECT_EQ(DatosTramulMoltep.campoLejano, config::Respuesta::Si);  // ROUT 0: far field
  EXPECT_EQ(DatosTramulMoltep.sondaSalida.Texto(), "Dipolo de Hertz según X");
  EXPECT_TRUE(DatosTramulMoltep.ficheroSalida.empty());
  EXPECT_EQ(DatosKarvo.campoSonda, (text::Numero{-20, "-20.00"}));
  EXPECT_EQ(DatosRavun.centrado, config::Respuesta::Si);
  EXPECT_EQ(DatosRavun.ficheroSonda.str(), "C:\\CAL\\SONDA1\\CPC\\SN_09500.PRB");
  EXPECT_EQ(DatosLisot.correccionSonda, config::Respuesta::Si);
  EXPECT_EQ(DatosLisot.correccionZ, config::Respuesta::No);
  EXPECT_EQ(DatosBentra.transformacion.Texto(), "Con dorero a malla polar");
  EXPECT_EQ(DatosBentra.formato.Texto(), "dB respecto a un nivel exterior");
  EXPECT_EQ(DatosBentra.nivelReferencia, (text::Numero{-30, "-30.00"}));

  ASSERT_TRUE(EscribeFicheroProcesado("C:\\P\\OTRA.PDD", VentanaDesdeRegistro()));
  EXPECT_EQ(test::ReadBytes(range.Host("P/OTRA.PDD").string()), golden);
  // The definition on disc was only read.
  EXPECT_EQ(test::ReadBytes(range.Host("P/COMPLETA.PDD").string()), golden);
}

TEST_F(Definicion, TheWindowCopiedIntoTheRecordWritesTheSameFlags) {
  ASSERT_TRUE(LeeFicheroProcesado(kFixtures + "COMPLETA.PDD"));
  VentanaProcesado v = VentanaDesdeRegistro();
  v.tramul = false;
  v.moltep = true;
  v.quindalCompacto = 2;  // a greyed box writes no block
  GuardaDatosProcesado("C:\\P\\N.PDD", v);
  EXPECT_EQ(FicheroProcesoActual, "C:\\P\\N.PDD");
  EXPECT_FALSE(DatosProcesado.tramul);
  EXPECT_TRUE(DatosProcesado.moltep);
  EXPECT_FALSE(Elegida(DatosProcesado.quindalCompacto));
  ASSERT_TRUE(EscribeFicheroProcesado("C:\\P\\N.PDD", VentanaDesdeRegistro()));
  ASSERT_TRUE(LeeFicheroProcesado("C:\\P\\N.PDD"));
  EXPECT_TRUE(DatosProcesado.moltep);
  EXPECT_FALSE(DatosProcesado.tramul);
  EXPECT_FALSE(Elegida(DatosProcesado.quindalCompacto));
  const std::string texto = test::ReadBytes(range.Host("P/N.PDD").string());
  EXPECT_NE(texto.find("              MOLTEP\r\n"), std::string::npos);
  EXPECT_EQ(texto.find("QUINDAL COMPACTO"), std::string::npos);
}

// The writer never writes a list its reader refuses: a list holding one frequency twice, in any
// form, gives one box naming it, and the file on disc stays as it was.
TEST_F(Definicion, AListHoldingAFrequencyTwiceIsNotWritten) {
  paths::WriteAll("C:\\P\\N.PDD", "ANTERIOR\r\n");
  VentanaProcesado v;
  v.vesk = *paths::CheckedPath::Of("C:\\A.MED", kAnchoRutaFichero);
  v.frecuencias = test::FrecuenciasProcesadoDe({"10.000", "12.500", "10"});
  host.ExpectBox("ERROR PROCESADO DE DATOS", "No se pudo guardar el fichero correctamente.\r\nC:\\P\\N.PDD\r\n"
                                             "The frequency \"10\" (10.000 GHz) is listed twice: each frequency has one "
                                             "measurement file pair.");
  EXPECT_FALSE(EscribeFicheroProcesado("C:\\P\\N.PDD", v));
  host.VerifyAllUsed();
  EXPECT_EQ(paths::ReadAll("C:\\P\\N.PDD"), "ANTERIOR\r\n");
}

TEST_F(Definicion, BentraLinesFollowTheTransformation) {
  struct Caso {
    const char* transformacion;
    const char* codigo;
    bool malla, factores;
  };
  for (const Caso& c : {Caso{"Con dorero a malla polar", "2", true, false}, Caso{"Sin dorero de malla", "1", false, true},
                        Caso{"otra", "", false, false}}) {
    DatosBentra = {};
    DatosBentra.centrarGirar = config::Respuesta::Ilegible;  // unreadable switch: an empty S/N field
    DatosBentra.transformacion = EleccionDeTexto(kTransformaciones, c.transformacion);
    VentanaProcesado v;
    v.vesk = *paths::CheckedPath::Of("C:\\A.MED", kAnchoRutaFichero);
    v.frecuencias = test::FrecuenciasProcesadoDe({"1.000"});
    v.bentra = 1;
    const std::string s = TextoFicheroProcesado(v);
    SCOPED_TRACE(c.transformacion);
    EXPECT_NE(s.find("\r\nCENTGIRAR_U" + std::string(17, ' ') + "\r\n"), std::string::npos);
    EXPECT_NE(s.find("\r\nTRANSF_U      " + std::string(c.codigo) + "\r\n"), std::string::npos);
    EXPECT_EQ(s.find("THETA_U") != std::string::npos, c.malla);
    EXPECT_EQ(s.find("PHI_U") != std::string::npos, c.malla);
    EXPECT_EQ(s.find("FACTEXP") != std::string::npos, c.factores);
  }
}

TEST_F(Definicion, OddLinesReadAsTheFileMeansThem) {
  FrecuenciasProcesado = test::FrecuenciasProcesadoDe({"7.000"});
  Escribe({"VESK          C:\\A.MED", "INSONDA       1             X.PRB", "CENTRAR_C     X             5",
           "INI_MOLTEP", "INI_TRAMUL", "ROUT          12.5", "FIN"});
  ASSERT_TRUE(LeeFicheroProcesado("C:\\P\\D.PDD"));
  // No frequency list: the one read before is not processed again.
  EXPECT_TRUE(FrecuenciasProcesado.empty());
  EXPECT_FALSE(DatosProcesado.frecuenciasEncontradas);
  EXPECT_EQ(DatosTramulMoltep.sondaEntrada.Texto(), "Simple");
  EXPECT_EQ(DatosTramulMoltep.ficheroEntrada.str(), "X.PRB");
  EXPECT_EQ(DatosRavun.centrado, config::Respuesta::Ilegible);
  EXPECT_EQ(DatosRavun.anguloCorreccion, (text::Numero{5, "5"}));
  EXPECT_EQ(DatosTramulMoltep.radioSalida, (text::Numero{12.5, "12.5"}));
  EXPECT_EQ(DatosTramulMoltep.campoLejano, config::Respuesta::No);
  EXPECT_TRUE(DatosProcesado.tramul);
  EXPECT_TRUE(DatosProcesado.moltep);

  // A probe code the window does not offer (a Huygens source) is no probe type it can show, nor
  // one it can give TRAMUL: the file is refused where it stands.
  Escribe({"VESK          C:\\A.MED", "INSONDA       -2            X.PRB", "FIN"});
  host.ExpectBox("ERROR PROCESADO DE DATOS", kErrorLinea + "2: the value \"-2\" of INSONDA is none of its codes.");
  EXPECT_FALSE(LeeFicheroProcesado("C:\\P\\D.PDD"));

  // A line short of a value would give the next value the place of the missing one (the step
  // read as the semi-angle): the file is refused where it says so.
  Escribe({"VESK          C:\\A.MED", "THETA_C                     1.00", "FIN"});
  host.ExpectBox("ERROR PROCESADO DE DATOS", kErrorLinea + "2: THETA_C holds no theta step.");
  EXPECT_FALSE(LeeFicheroProcesado("C:\\P\\D.PDD"));

  // A frequency that is none refuses the file, as every reader of a frequency refuses it.
  Escribe({"NO_FREC        2 ", "              9.5x", "              12.500", "FIN"});
  host.ExpectBox("ERROR PROCESADO DE DATOS", "No existe el fichero o está dañado\r\nC:\\P\\D.PDD, line 2: the frequency "
                                             "\"9.5x\" is not a frequency in GHz (digits and at most one \".\", above 0, at "
                                             "most 11 characters).");
  EXPECT_FALSE(LeeFicheroProcesado("C:\\P\\D.PDD"));
  EXPECT_TRUE(FrecuenciasProcesado.empty());
}

TEST_F(Definicion, AMalformedLineGivesTheWarningAndLeavesTheFileAsItWas) {
  const std::string antes = Escribe({"VESK          C:\\A.MED", "NO_FREC        1 ", "              10.000",
                                     "INI_KARV0", "R0            300", "FIN"});
  // The warning names where the entry passed over stands.
  host.ExpectBox("AVISO PROCESADO DE DATOS",
                 "Se han ignorado algunas entradas, compruebe la configuración\r\nC:\\P\\D.PDD, line 4: \"INI_KARV0\" is no key of "
                 "a processing definition.");
  ASSERT_TRUE(LeeFicheroProcesado("C:\\P\\D.PDD"));
  EXPECT_FALSE(Elegida(DatosProcesado.karvo));
  EXPECT_EQ(DatosKarvo.radio, (text::Numero{300, "300"}));
  EXPECT_EQ(test::ReadBytes(range.Host("P/D.PDD").string()), antes);
}

// What a line holds beyond its values, and a line outside any list, is passed over by the one rule
// of every keyword file: the values before it are taken, and the warning names the line, what was
// passed over and why, as a .MED's warning does: a .PDD refused for what a .MED passes over, or a
// frequency after its list dropped without a word, would leave the operator guessing. A tool
// block's title under its line of stars is no such line.
TEST_F(Definicion, WhatALinePassesOverIsNamedInTheWarning) {
  const std::string kAviso = "Se han ignorado algunas entradas, compruebe la configuración\r\nC:\\P\\D.PDD, line ";
  struct Caso {
    const char* nombre;
    std::vector<std::string> lineas;
    std::string aviso;  // after kAviso
  } casos[] = {
      {"a radius and a second one", {"INI_TRAMUL", "ROUT          12.5          13", "FIN_TRAMUL", "FIN"},
       "2: ROUT holds one value: \"13\" follows it."},
      {"a probe line and a word after its path's blank",
       {"INI_TRAMUL", "INSONDA       1             ", "ROUT          12.5", "OUTTHETA_SE   0.00          30            x y", "FIN"},
       "4: OUTTHETA_SE holds 2 values: \"x y\" follows them."},
      {"a block's end that holds a word", {"INI_KARVO", "R0            300", "FIN_KARVO     300", "FIN"},
       "3: FIN_KARVO holds no value: \"300\" follows it."},
      {"a frequency after its list", {"NO_FREC        1 ", "              10.000", "              12.500", "FIN"},
       "3: the line that begins \"12.500\" holds no key: it is no entry of a list whose count is before it."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Escribe(c.lineas);
    host.ExpectBox("AVISO PROCESADO DE DATOS", kAviso + c.aviso);
    EXPECT_TRUE(LeeFicheroProcesado("C:\\P\\D.PDD"));
    host.VerifyAllUsed();
  }
  // What the lines before the words passed over gave is taken.
  EXPECT_EQ(test::TextosFrecuencias(FrecuenciasProcesado), (std::vector<std::string>{"10.000"}));
  Escribe({"INI_TRAMUL", "ROUT          12.5          13", "OUTTHETA_SE   0.00          30            x y", "FIN"});
  host.ExpectBox("AVISO PROCESADO DE DATOS", kAviso + "2: ROUT holds one value: \"13\" follows it.");
  EXPECT_TRUE(LeeFicheroProcesado("C:\\P\\D.PDD"));
  EXPECT_EQ(DatosTramulMoltep.radioSalida, (text::Numero{12.5, "12.5"}));
  EXPECT_EQ(DatosTramulMoltep.thetaPunto, (text::Numero{0, "0.00"}));
  EXPECT_EQ(DatosTramulMoltep.thetaModos, (text::Numero{30, "30"}));

  // Titles under their lines of stars, as the writer writes them and with a hand's blanks: no word.
  Escribe({"VESK          C:\\A.MED", std::string(30, '*'), "              KARVO", std::string(30, '*'), "INI_KARVO",
           std::string(30, '*'), "\t  any title at all  ", std::string(30, '*'), "FIN_KARVO", "FIN"});
  EXPECT_TRUE(LeeFicheroProcesado("C:\\P\\D.PDD"));
  EXPECT_TRUE(Elegida(DatosProcesado.karvo));
  // A second title line is no title.
  Escribe({"VESK          C:\\A.MED", std::string(30, '*'), "              KARVO", "              KARVO", "FIN"});
  host.ExpectBox("AVISO PROCESADO DE DATOS",
                 kAviso + "4: the line that begins \"KARVO\" holds no key: it is no entry of a list whose count is before it.");
  EXPECT_TRUE(LeeFicheroProcesado("C:\\P\\D.PDD"));
}

TEST_F(Definicion, AFileThatCannotBeReadIsRefusedWithOneBox) {
  host.ExpectBox("ERROR PROCESADO DE DATOS", "No existe el fichero o está dañado\r\nFile not found: C:\\P\\NO.PDD");
  EXPECT_FALSE(LeeFicheroProcesado("C:\\P\\NO.PDD"));
  Escribe({"NO_FREC        3 ", "              10.000"});
  host.ExpectBox("ERROR PROCESADO DE DATOS",
                 "No existe el fichero o está dañado\r\nC:\\P\\D.PDD, line 1: NO_FREC declares 3 entries; the file holds 1.");
  EXPECT_FALSE(LeeFicheroProcesado("C:\\P\\D.PDD"));
  ASSERT_EQ(host.Boxes().size(), 2u);
}

// Counts and frequencies are checked as numbers where they are read: a damaged list gives one box
// that says where, and nothing of it is taken.
const std::string kNoEsFrecuencia =
    " is not a frequency in GHz (digits and at most one \".\", above 0, at most 11 characters).";
const std::string kNoAlMHz =
    " is not given to the MHz below 100 GHz, as the five-digit MHz code of the measurement file names needs.";

// A frequency given to the MHz in any of the ways a hand writes it is taken at its MHz, and keeps
// the text the file holds, which the list shows and the file is saved with.
TEST_F(Definicion, AFrequencyGivenToTheMHzKeepsItsText) {
  Escribe({"NO_FREC        4 ", "              9.5", "              09.6000", "              12", "              0.8", "FIN"});
  ASSERT_TRUE(LeeFicheroProcesado("C:\\P\\D.PDD"));
  ASSERT_EQ(FrecuenciasProcesado.size(), 4u);
  const std::pair<const char*, std::int32_t> esperadas[] = {{"9.5", 9500}, {"09.6000", 9600}, {"12", 12000}, {"0.8", 800}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(FrecuenciasProcesado[i].texto, esperadas[i].first);
    EXPECT_EQ(FrecuenciasProcesado[i].mhz, esperadas[i].second);
  }
  EXPECT_EQ(FrecuenciasProcesado[3].Codigo(), "00800");
}

const std::string kDosVeces = " is listed twice: each frequency has one measurement file pair.";

TEST_F(Definicion, CountsAndFrequenciesThatAreNoNumbersAreRefusedWithTheirLine) {
  struct Caso {
    const char* nombre;
    std::vector<std::string> lineas;
    std::string caja;  // after kErrorLinea
  } casos[] = {
      {"a count beyond a double's range", {"VESK          C:\\A.MED", "NO_FREC       " + std::string(400, '9'), "FIN"},
       "2: the count \"" + std::string(200, '9') + "...\" of NO_FREC is beyond 32767."},
      {"a count beyond an Integer", {"NO_FREC       99999999999999999999", "              10.000", "FIN"},
       "1: the count \"99999999999999999999\" of NO_FREC is beyond 32767."},
      {"one past it", {"NO_FREC       32768", "              10.000", "FIN"}, "1: the count \"32768\" of NO_FREC is beyond 32767."},
      {"the largest count, two entries", {"", "NO_FREC       32767", "              10.000", "              12.000"},
       "2: NO_FREC declares 32767 entries; the file holds 2."},
      {"a frequency of number characters that is none", {"NO_FREC        2 ", "              10.000", "              1.2.3", "FIN"},
       "3: the frequency \"1.2.3\"" + kNoEsFrecuencia},
      {"a frequency beyond a double's range", {"NO_FREC        1 ", "              " + std::string(400, '1'), "FIN"},
       "2: the frequency \"" + std::string(200, '1') + "...\"" + kNoEsFrecuencia},
      // A frequency is given to the MHz below 100 GHz, as an acquisition definition's: its code
      // names the measurement pair it processes, and no rounding picks one for it.
      {"a frequency below its MHz", {"NO_FREC        2 ", "              10.000", "              9.4996", "FIN"},
       "3: the frequency \"9.4996\"" + kNoAlMHz},
      {"a frequency above its MHz", {"NO_FREC        1 ", "              9.5005", "FIN"}, "2: the frequency \"9.5005\"" + kNoAlMHz},
      {"a frequency of 100 GHz", {"NO_FREC        1 ", "              100", "FIN"}, "2: the frequency \"100\"" + kNoAlMHz},
      // Each frequency once, whatever its text, as an acquisition definition's list: a second
      // entry would run the tools on the same measurement pair again.
      {"the same frequency in two forms", {"NO_FREC        2 ", "              10.000", "              10", "FIN"},
       "3: the frequency \"10\" (10.000 GHz)" + kDosVeces},
      {"the same frequency with a leading zero", {"NO_FREC        3 ", "              9.5", "              12.000",
                                                   "              09.500", "FIN"},
       "4: the frequency \"09.500\" (9.500 GHz)" + kDosVeces},
      {"the same text twice", {"NO_FREC        2 ", "              12.500", "              12.500", "FIN"},
       "3: the frequency \"12.500\" (12.500 GHz)" + kDosVeces},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Rechazada(c.lineas, c.caja);
    EXPECT_LT(host.Boxes().back().text.size(), 400u);
  }
  // A zero count declares no list; a negative one (which no writer writes) is no count.
  Escribe({"NO_FREC       0", "FIN"});
  EXPECT_TRUE(LeeFicheroProcesado("C:\\P\\D.PDD"));
  EXPECT_FALSE(DatosProcesado.frecuenciasEncontradas);
  Escribe({"NO_FREC       -99999999999999999999", "FIN"});
  host.ExpectBox("ERROR PROCESADO DE DATOS",
                 kErrorLinea + "1: the count \"-99999999999999999999\" of NO_FREC is not a whole number written in digits.");
  EXPECT_FALSE(LeeFicheroProcesado("C:\\P\\D.PDD"));
  host.VerifyAllUsed();
}

// The acquisition definition's list that the processing window reads: a frequency that is no
// number ("1e999") refuses the list where it is read, with one box, and nothing changes; the
// window's OK never meets it.
TEST_F(Definicion, AFrequencyOfTheAcquisitionThatIsNoNumberLeavesTheListAsItWas) {
  LimitesActuales.frecMin = corvane::text::NumeroDe("2");
  LimitesActuales.frecMax = corvane::text::NumeroDe("18");
  struct Caso {
    const char* frecuencia;
    std::string cita;
  } casos[] = {{"1e999", "1e999"}, {"1.2.3", "1.2.3"}, {"9.5x", "9.5x"}, {"inf", "inf"},
               {"9,5", "9,5"},     {"-5", "-5"},       {"0", "0"},       {"1e1", "1e1"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.frecuencia);
    paths::WriteAll("C:\\P\\A.MED", std::string("FICHDATOS     AB\r\nNO_FREC        2 \r\n              9.500\r\n") +
                                        "              " + c.frecuencia + "\r\nFIN\r\n");
    DatosProcesado.frecuenciasEncontradas = false;
    FrecuenciasProcesado = test::FrecuenciasProcesadoDe({"7.000"});
    FrecuenciaMinima = FrecuenciaMaxima = "7.000";
    host.ExpectBox("ERROR PROCESADO DE DATOS", "No existe el fichero o está dañado\r\nC:\\P\\A.MED, line 4: the frequency \"" +
                                                   c.cita + "\"" + kNoEsFrecuencia);
    EXPECT_FALSE(LeeFrecuenciasAdquisicion("C:\\P\\A.MED"));
    host.VerifyAllUsed();
    EXPECT_FALSE(DatosProcesado.frecuenciasEncontradas);
    EXPECT_EQ(test::TextosFrecuencias(FrecuenciasProcesado), (std::vector<std::string>{"7.000"}));
    EXPECT_EQ(FrecuenciaMaxima, "7.000");
  }
  // A count that ends before its list: the count's line, declared and found.
  paths::WriteAll("C:\\P\\A.MED", "FICHDATOS     AB\r\nNO_FREC        5 \r\n              9.500\r\n");
  host.ExpectBox("ERROR PROCESADO DE DATOS",
                 "No existe el fichero o está dañado\r\nC:\\P\\A.MED, line 2: NO_FREC declares 5 entries; the file holds 1.");
  EXPECT_FALSE(LeeFrecuenciasAdquisicion("C:\\P\\A.MED"));
}

// A count larger than its list: one box naming the file, the count's line, the entries declared and
// found, and nothing of the list kept. The list ends at an empty line (the writer puts two after
// it) or a keyword line: neither is read as an entry, so five declared over two do not take the
// empty lines and the QUINDAL block's lines for frequencies without a word.
TEST_F(Definicion, AListShorterThanItsCountReportsItselfOnce) {
  const std::string kDos = "              10.000";
  const std::string kTres = "              12.000";
  struct Caso {
    const char* nombre;
    std::vector<std::string> lineas;
    std::string caja;  // after kErrorLinea
  } casos[] = {
      {"empty lines and a block after it",
       {"VESK          C:\\A.MED", "", "NO_FREC        5 ", kDos, kTres, "", "", std::string(30, '*'),
        "              QUINDAL", std::string(30, '*'), "INI_QUINDAL", "TEXCIT        1", "FIN_QUINDAL", "", "FIN"},
       "3: NO_FREC declares 5 entries; the file holds 2."},
      {"a keyword line right after it", {"NO_FREC        3 ", kDos, "INI_KARVO", "R0            300", "FIN_KARVO", "FIN"},
       "1: NO_FREC declares 3 entries; the file holds 1."},
      // A frequency is a line of its own, read whole as an acquisition definition's list reads it:
      // a comma is no separator of a list.
      {"two entries on one line", {"NO_FREC        4 ", "              10.000, 12.000", "FIN"},
       "2: the entry \"10.000,\" of NO_FREC is followed by \"12.000\": an entry is one value on a line of its own."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Rechazada(c.lineas, c.caja);
  }
  EXPECT_EQ(host.Boxes().size(), std::size(casos));

  // A whole list followed by its empty lines reads as before.
  Escribe({"NO_FREC        2 ", kDos, kTres, "", "", "FIN"});
  EXPECT_TRUE(LeeFicheroProcesado("C:\\P\\D.PDD"));
  EXPECT_EQ(test::TextosFrecuencias(FrecuenciasProcesado), (std::vector<std::string>{"10.000", "12.000"}));

  // An empty file says so, once.
  paths::WriteAll("C:\\P\\D.PDD", "");
  host.ExpectBox("ERROR PROCESADO DE DATOS", "No existe el fichero o está dañado\r\nC:\\P\\D.PDD is empty.");
  EXPECT_FALSE(LeeFicheroProcesado("C:\\P\\D.PDD"));

  // The acquisition definition's list the window reads ends the same way, before its next key.
  paths::WriteAll("C:\\P\\A.MED", "FICHDATOS     AB\r\nNO_FREC        5 \r\n              9.500\r\n              12.500\r\n"
                                    "POTENCIA      -10\r\nFIN\r\n");
  host.ExpectBox("ERROR PROCESADO DE DATOS",
                 "No existe el fichero o está dañado\r\nC:\\P\\A.MED, line 2: NO_FREC declares 5 entries; the file holds 2.");
  EXPECT_FALSE(LeeFrecuenciasAdquisicion("C:\\P\\A.MED"));
}

TEST_F(Definicion, FrequenciesOfAnAcquisitionDefinitionCompareAsNumbers) {
  LimitesActuales.frecMin = corvane::text::NumeroDe("2");
  LimitesActuales.frecMax = corvane::text::NumeroDe("18");
  paths::WriteAll("C:\\P\\A.MED", "FICHDATOS     AB\r\nNO_FREC        2 \r\n              9.500\r\n"
                                  "              12.500\r\nFIN\r\n");
  DatosProcesado.frecuenciasEncontradas = false;
  ASSERT_TRUE(LeeFrecuenciasAdquisicion("C:\\P\\A.MED"));
  EXPECT_EQ(test::TextosFrecuencias(FrecuenciasProcesado), (std::vector<std::string>{"9.500", "12.500"}));
  EXPECT_TRUE(DatosProcesado.frecuenciasEncontradas);
  // As numbers: 9.500 is the lowest.
  EXPECT_EQ(FrecuenciaMinima, "9.500");
  EXPECT_EQ(FrecuenciaMaxima, "12.500");
}

}  // namespace
}  // namespace corvane::processing

// The measurement pair in the tools: reading the acquisition's layout, writing result pairs, and
// every refusal of the reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/paths/paths.h"
#include "tests/support/measurement_fixture.h"
#include "tests/support/temp_range.h"
#include "tools/common/herramientas.h"

namespace corvane::tools {
namespace {

// The exit status RunTool returned and everything the tool wrote to its console.
struct ToolRun {
  int status;
  std::string console;
};

// Runs the body under RunTool with an in-memory stream, so a test sees both the status and the
// exact console text, including those of stops that end the body.
ToolRun RunBody(const std::function<void(Console&)>& body) {
  std::ostringstream out;
  int status = RunTool(out, body);
  return {status, out.str()};
}

// Each test gets a fresh TempRange; SetUp creates its TMP directory so that the C:\TMP names
// resolve inside it.
class MedidaTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(range_.Host("TMP")); }
  // The default pair with its header and binary named in TMP; every other field keeps the
  // MeasurementPair defaults.
  test::MeasurementPair Pair() {
    test::MeasurementPair p;
    p.header = "C:\\TMP\\XX_12000.RNF";
    p.binary = "C:\\TMP\\XX_12000.BNF";
    return p;
  }
  test::TempRange range_;
};

TEST_F(MedidaTest, ReadsThePairAsTheAcquisitionWritesIt) {
  test::MeasurementPair p = Pair();
  test::WriteMeasurementPair(p);
  Medida m;
  ToolRun run = RunBody([&](Console& con) { m = LEE_CABECERA(con, p.header); });
  ASSERT_EQ(run.status, kExitNormal) << run.console;
  // With the default limits the reader echoes the header name after one blank, padded to 100
  // columns.
  EXPECT_EQ(run.console, " " + PadRight(p.header, 100) + "\n");
  EXPECT_EQ(m.d.n1, 181);
  EXPECT_EQ(m.d.n2, 2);
  EXPECT_EQ(m.d.inicioExterior, -90.0);
  EXPECT_EQ(m.d.finExterior, 90.0);
  EXPECT_EQ(m.d.inicioInterior, 0.0);
  EXPECT_EQ(m.d.finInterior, 90.0);
  EXPECT_EQ(m.d.frecuencia, 12.0);
  // Spot checks of the first, middle and last outer index; Medida indexes as (i, j, k) and the
  // fixture as (k, i, j).
  for (int k = 1; k <= 2; ++k)
    for (int i : {1, 91, 181})
      for (int j = 1; j <= 2; ++j) EXPECT_EQ(m.e(i, j, k), p.value(k, i, j)) << k << " " << i << " " << j;
}

TEST_F(MedidaTest, NumbersWithoutPointTakeTenDecimalsAndOnlyTheFrequencyEndCounts) {
  test::MeasurementPair p = Pair();
  test::WriteMeasurementPair(p);
  std::vector<std::string> lines = test::MeasurementHeaderLines(p);
  // The outer end written as the bare digits 90, a frequency line whose start and end differ.
  std::string& outer = lines[lines.size() - 4];
  // Twelve columns from 35 of the outer variable line get a right-aligned 90 with no point, so ten
  // implied decimals make it 90e-10, 9.0e-9.
  outer.replace(35, 12, "          90");
  std::string& freq = lines.back();
  // Columns 18 to 28 hold the first value of the frequency line; changing it to 11 leaves the read
  // frequency at 12.
  freq.replace(18, 11, "11.00000000");
  std::ofstream(range_.Host("TMP/XX_12000.RNF"), std::ios::binary | std::ios::trunc) << [&] {
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
  }();
  Medida m;
  // Blanks around the name and lower case still resolve to the same file; with these limits passed
  // the name is not echoed.
  ToolRun run = RunBody([&](Console& con) { m = LEE_CABECERA(con, "  c:\\tmp\\xx_12000.rnf  ", {801, 2, 2, false}); });
  ASSERT_EQ(run.status, kExitNormal) << run.console;
  EXPECT_EQ(run.console, "");  // no echo of the name
  EXPECT_DOUBLE_EQ(m.d.finExterior, 9.0e-9);
  EXPECT_EQ(m.d.frecuencia, 12.0);
}

TEST_F(MedidaTest, ResultPairRoundTripsWithTheNameAfterTwentyEightBlanks) {
  // Each element gets i + 0.25 j as its real part and -k as its imaginary part, so every position
  // differs from the others.
  Campo e(3, 2);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 2; ++j)
      for (int k = 1; k <= 2; ++k) e(i, j, k) = {i + 0.25 * j, -1.0 * k};
  FechaHora t{"24-APR-06", "10:11:12"};
  CabeceraSalida c = CabeceraHerramientas("C:\\TMP\\OUT.BCF", 72, "CORRECCION", -1.5, 1.5, 3, 0, 90, 2, 12.5, t);
  ToolRun run = RunBody([&](Console& con) {
    Result resultado;
    ESCRIBE_CABECERA(con, resultado, "C:\\TMP\\OUT.RCF", c);
    // The binary is written with a name width of 72, matching the header's layout.
    ESCRIBE_BINARIO(con, resultado, "C:\\TMP\\OUT.BCF", 72, 3, 2, e);
    resultado.Commit();
  });
  ASSERT_EQ(run.status, kExitNormal) << run.console;
  EXPECT_EQ(run.console,
            " # ESCRITURA      : FICHERO CABECERA DE SALIDA\n # ESCRITURA      : FICHERO BINARIO DE RESULTADOS\n");
  std::vector<std::string> lines = test::SplitCrLf(test::ReadBytes("C:\\TMP\\OUT.RCF"));
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[5], "ORGANIZATION OF: " + std::string(28, ' ') + PadRight("C:\\TMP\\OUT.BCF", 72));
  // 3 outer by 2 inner by 2 functions gives 12 complex values.
  EXPECT_EQ(test::ReadComplexBinary("C:\\TMP\\OUT.BCF").size(), 12u);

  Medida m;
  run = RunBody([&](Console& con) { m = LEE_CABECERA(con, "C:\\TMP\\OUT.RCF"); });
  ASSERT_EQ(run.status, kExitNormal) << run.console;
  EXPECT_EQ(m.d.n1, 3);
  EXPECT_EQ(m.d.inicioExterior, -1.5);
  EXPECT_EQ(m.d.finInterior, 90.0);
  EXPECT_EQ(m.d.frecuencia, 12.5);
  // Reading back the pair just written returns every element exactly.
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 2; ++j)
      for (int k = 1; k <= 2; ++k) EXPECT_EQ(m.e(i, j, k), e(i, j, k));
}

// 801 outer values and three function names are the most the reader accepts here, and the last
// element still reads.
TEST_F(MedidaTest, TheLargestFieldIsAcceptedWithThreeSequencesOfOneFunction) {
  test::MeasurementPair p = Pair();
  p.n1 = 801;
  p.functions = {"E_TH", "E_PH", "E_XX"};
  test::WriteMeasurementPair(p);
  Medida m;
  ToolRun run = RunBody([&](Console& con) { m = LEE_CABECERA(con, p.header); });
  ASSERT_EQ(run.status, kExitNormal) << run.console;
  EXPECT_EQ(m.e(801, 2, 2), p.value(2, 801, 2));
}

// Each refusal ends the program with its reason and the stop text, before anything is written.
TEST_F(MedidaTest, RefusesWhatTheFieldCannotHold) {
  using test::MeasurementPair;
  struct Case {
    const char* name;
    std::function<void(MeasurementPair&)> change;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"one function", [](MeasurementPair& p) { p.functions = {"E_TH"}; },
       "EL FICHERO CONTIENE 1 FUNCIONES Y SE NECESITAN 2 (E_TH Y E_PH)"},
      {"802 theta values", [](MeasurementPair& p) { p.n1 = 802; },
       "EL NUMERO DE VALORES DE LA VARIABLE EXTERIOR (802) ESTA FUERA DEL MARGEN 1 A 801"},
      {"3 phi values", [](MeasurementPair& p) { p.n2 = 3; },
       "EL NUMERO DE VALORES DE LA VARIABLE INTERIOR (3) ESTA FUERA DEL MARGEN 1 A 2"},
      {"modulus and phase", [](MeasurementPair& p) { p.valueType = "MPGH "; },
       "EL TIPO DE VALOR ES \"MPGH \" Y SOLO SE ADMITE \"CMPLX\""},
      {"four sequences", [](MeasurementPair& p) { p.functions = {"A", "B", "C", "D"}; },
       "EL NUMERO DE SECUENCIAS (4) SUPERA EL MAXIMO (3)"},
      {"missing binary", [](MeasurementPair& p) { p.binary = "C:\\TMP\\NONE\\X.BNF"; },
       "NO SE PUEDE ABRIR EL FICHERO BINARIO C:\\TMP\\NONE\\X.BNF"},
  };
  for (const Case& c : cases) {
    MeasurementPair p = Pair();
    c.change(p);
    // Creating and then removing TMP/NONE makes sure that directory is absent, whatever earlier
    // cases left.
    std::filesystem::create_directories(range_.Host("TMP/NONE"));
    std::filesystem::remove_all(range_.Host("TMP/NONE"));
    if (p.binary.find("NONE") != std::string::npos) {
      std::string real = p.binary;
      p.binary = "C:\\TMP\\XX_12000.BNF";
      test::WriteMeasurementPair(p);
      std::vector<std::string> lines = test::MeasurementHeaderLines(p);
      lines[5] = "ORGANIZATION OF: " + real;
      std::string bytes;
      for (const std::string& l : lines) bytes += l + "\r\n";
      std::ofstream(range_.Host("TMP/XX_12000.RNF"), std::ios::binary | std::ios::trunc) << bytes;
    } else {
      test::WriteMeasurementPair(p);
    }
    ToolRun run = RunBody([&](Console& con) { LEE_CABECERA(con, p.header); });
    EXPECT_EQ(run.status, kExitStopped) << c.name;
    EXPECT_EQ(run.console, " " + PadRight(p.header, 100) + "\n \n SE HA PRODUCIDO UN ERROR AL LEER\n" +
                               " EL FICHERO DE CABECERA " + p.header + "\n " + c.reason + "\n" +
                               "NO SE GENERA EL FICHERO DE SALIDA\n")
        << c.name;
  }
}

TEST_F(MedidaTest, ShortBinaryAndMissingHeaderAndBrokenHeader) {
  test::MeasurementPair p = Pair();
  test::WriteMeasurementPair(p);
  // One byte short of 181 * 2 records of 32 bytes, so only 361 whole records remain of the 362
  // needed.
  std::filesystem::resize_file(range_.Host("TMP/XX_12000.BNF"), 181 * 32 * 2 - 1);
  ToolRun run = RunBody([&](Console& con) { LEE_CABECERA(con, p.header, {801, 2, 2, false}); });
  EXPECT_EQ(run.status, kExitStopped);
  EXPECT_NE(run.console.find(" EL FICHERO BINARIO C:\\TMP\\XX_12000.BNF TIENE 361 REGISTROS Y SE NECESITAN 362\n"),
            std::string::npos)
      << run.console;

  run = RunBody([&](Console& con) { LEE_CABECERA(con, "C:\\TMP\\NADA.RNF", {801, 2, 2, false}); });
  EXPECT_EQ(run.status, kExitStopped);
  EXPECT_EQ(run.console,
            " \n SE HA PRODUCIDO UN ERROR AL INTENTAR ABRIR\n EL FICHERO DE CABECERA C:\\TMP\\NADA.RNF\n"
            "NO SE GENERA EL FICHERO DE SALIDA\n");

  // Two form feeds only: the reader meets the end of the file.
  std::ofstream(range_.Host("TMP/CORTA.RNF"), std::ios::binary) << "\f\r\n\f\r\n\r\n";
  run = RunBody([&](Console& con) { LEE_CABECERA(con, "C:\\TMP\\CORTA.RNF", {801, 2, 2, false}); });
  // The end of the file is reported in gfortran's runtime form with the file error status, not as
  // a refusal with the stop text.
  EXPECT_EQ(run.status, kExitIoError);
  EXPECT_EQ(run.console, "At line 4 of file 'C:\\TMP\\CORTA.RNF'\nFortran runtime error: End of file\n");

  // A letter in the count field.
  std::vector<std::string> lines = test::MeasurementHeaderLines(p);
  // Putting a letter at column 59 of the count line makes the integer read fail.
  lines[lines.size() - 4][59] = 'x';
  std::string bytes;
  for (const std::string& l : lines) bytes += l + "\r\n";
  std::ofstream(range_.Host("TMP/XX_12000.RNF"), std::ios::binary | std::ios::trunc) << bytes;
  run = RunBody([&](Console& con) { LEE_CABECERA(con, p.header, {801, 2, 2, false}); });
  EXPECT_EQ(run.status, kExitIoError);
  EXPECT_NE(run.console.find("Bad integer"), std::string::npos) << run.console;
}

TEST_F(MedidaTest, BinaryWriterReplacesAnOldFileAndReportsOneItCannotOpen) {
  std::ofstream(range_.Host("TMP/OUT.BCF"), std::ios::binary) << std::string(1000, 'x');
  Campo e(2, 2);
  ToolRun run = RunBody([&](Console& con) {
    Result resultado;
    ESCRIBE_BINARIO(con, resultado, "C:\\TMP\\OUT.BCF", 72, 2, 2, e);
    resultado.Commit();
  });
  ASSERT_EQ(run.status, kExitNormal);
  // The 1000-byte old file is replaced, not overwritten in place: 2 by 2 records of 32 bytes leave
  // 128 bytes.
  EXPECT_EQ(std::filesystem::file_size(range_.Host("TMP/OUT.BCF")), 4u * 32u);

  run = RunBody([&](Console& con) {
    Result resultado;
    // A directory that does not exist makes the open fail; the error block appears twice and then
    // the stop text, with status kExitIoError.
    ESCRIBE_BINARIO(con, resultado, "C:\\NO\\OUT.BCF", 100, 2, 2, e);
  });
  EXPECT_EQ(run.status, kExitIoError);
  std::string block = "\n\n ## ERROR ##\n\n IMPOSIBLE ABRIR EL FICHERO BINARIO DE SALIDA : " +
                      PadRight("C:\\NO\\OUT.BCF", 100) + "\n";
  EXPECT_EQ(run.console, " # ESCRITURA      : FICHERO BINARIO DE RESULTADOS\n" + block + block +
                             "EJECUCION INTERRUMPIDA\n");
}

TEST_F(MedidaTest, RedudoFormOfTheHeader) {
  CabeceraSalida c;
  c.forma = FormaCabecera::Redudo;
  c.binario = "C:\\M\\X.BIN";
  c.anchoBinario = 100;
  c.titulo = "MASCARA";
  c.funciones[0] = {"CP ............", 21.0, {1, 1, 5, 1, 1}, -3.0, {1, 1, 7, 1, 1}};
  c.funciones[1] = {"XP ............", 0.0, {1, 1, 1, 1, 1}, 0.0, {1, 1, 1, 1, 1}};
  c.unused = {"UNUSED", std::int64_t{0}, std::int64_t{0}, "----", 0, "-----", "-   "};
  c.exterior = {"PH", 0.0, 0.0, "    ", 1, "EQUI ", "S   "};
  c.interior = {"TH", -15.0, 15.0, "    ", 301, "EQUI ", "S   "};
  c.frecuencia = {"FRECUENCIA ....", 10.0, 10.0, "GHz ", 1, "REAL ", "dB  "};
  c.creacion = {"24-APR-06", "10:11:12"};
  std::vector<std::string> lines = LineasCabecera(c);
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], "ORGANIZATION OF: " + PadRight("C:\\M\\X.BIN", 100));
  EXPECT_EQ(lines[6], "CREATION: 24-APR-06     10:11:12");
  EXPECT_EQ(lines[9], "LEVEL OF RECORDS:  1");
  EXPECT_EQ(lines[13], "CP ............   21.000000        1    1    5    1    1");
  EXPECT_EQ(lines[14], "                 -3.0000000        1    1    7    1    1");
  EXPECT_EQ(lines[19], "UNUSED                          0                 0 ----    0 ----- -   ");
  EXPECT_EQ(lines[21], "PH                0.000000000       0.000000000             1 EQUI  S   ");
  EXPECT_EQ(lines[22], "TH               -15.00000000       15.00000000           301 EQUI  S   ");
  EXPECT_EQ(lines[24], "FRECUENCIA ....   10.00000000       10.00000000     GHz     1 REAL  dB  ");

  std::ostringstream out;
  Console con(out);
  // A local TempRange gives C:\X.CAB somewhere to resolve for this write.
  test::TempRange range;
  Result resultado;
  ESCRIBE_CABECERA(con, resultado, "C:\\X.CAB", c);
  EXPECT_EQ(out.str(), "");  // redudo writes no console line
}

}  // namespace
}  // namespace corvane::tools

// VODREL: a measurement pair to the listing that plenvo reads, and back through plenvo to the
// same values (to the listing's precision); its refusals; TRESGAL's plain answer.
#include "standins/vodrel/Vodrel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/paths/files.h"
#include "base/Funciones.h"
#include "tests/support/galibo_fixture.h"
#include "tests/support/measurement_fixture.h"
#include "tests/support/temp_range.h"
#include "tools/common/consola.h"
#include "tools/common/medida.h"
#include "tools/plenvo/Plenvo.h"

namespace corvane::test {
namespace {

// Each test works under C:\M and C:\MASCARAS. LeeResultado reads a header back with the tools'
// reader, which checks what plenvo wrote.
class Vodrel : public ::testing::Test {
 protected:
  Vodrel() {
    CreaRutaCompleta("C:\\M");
    CreaRutaCompleta("C:\\MASCARAS");
  }
  int Convierte(const std::string& cabecera, const std::string& listado, const std::string& opcion = "1") {
    std::ostringstream out;
    // The option defaults to 1; option 2 is refused further down.
    const int rc = vodrel::PROGRAMA_VODREL({"VODREL", cabecera, listado, opcion}, out);
    consola = out.str();
    return rc;
  }
  // plenvo on a listing, as the ASCII-to-binary menu starts it.
  int Plenvo(const std::string& listado, const std::string& cabecera, const std::string& binario) {
    // plenvo reads its paths from this control file: a # line, then the listing, the header to
    // write and the binary to write, each ending in CRLF.
    paths::WriteAll("C:\\M\\plenvo.txt", "#\r\n" + listado + "\r\n" + cabecera + "\r\n" + binario + "\r\n");
    std::ostringstream out;
    return plenvo::PROGRAMA_PLENVO({"PLENVO", "C:\\M\\plenvo.txt"}, out);
  }
  tools::Medida LeeResultado(const std::string& cabecera) {
    // The reader's console output goes to a local stream and is dropped, so a failed read shows
    // only in the values checked.
    std::ostringstream out;
    tools::Console con(out);
    return tools::LEE_CABECERA(con, cabecera, tools::LimitesLectura{1601, 1601, 1, false});
  }

  TempRange rango;
  std::string consola;
};

// Values of several magnitudes and both signs, as a measured pattern has them.
std::complex<double> Patron(int f, int i, int j) {
  // i % 60 steps the amplitude down 1 dB per sample and starts again every 60 samples, so at i =
  // 59 component 1 is 3.7 * 10^(-59/20), about 4.2e-3. The phase 0.37 * i - 1.1 * j + f turns the
  // value through all four quadrants, giving real and imaginary parts of both signs.
  const double amplitud = std::pow(10.0, -(i % 60) / 20.0) * (f == 1 ? 3.7 : 0.021);
  return std::polar(amplitud, 0.37 * i - 1.1 * j + f);
}

TEST_F(Vodrel, AComplexPairComesBackThroughPlenvo) {
  // Both value types, each five characters long, are written to the same paths, and each pass
  // overwrites the last.
  for (const std::string tipo : {"CMPLX", "MPGH "}) {
    MeasurementPair p;
    p.header = "C:\\M\\AB_12000.RNF";
    p.binary = "C:\\M\\AB_12000.BNF";
    p.outerStart = -90, p.outerEnd = 90, p.n1 = 181, p.innerStart = 0, p.innerEnd = 90, p.n2 = 2;
    p.frequency = 12.345;
    p.valueType = tipo;
    p.value = Patron;
    WriteMeasurementPair(p);
    ASSERT_EQ(Convierte(p.header, "C:\\M\\AB_12000.RNF.ASC"), 0) << consola;

    // What plenvo keys on, by column.
    const std::vector<std::string> l = SplitCrLf(ReadBytes("C:\\M\\AB_12000.RNF.ASC"));
    // There are 15 header lines, then one line per sample: 181 outer samples for each of the 2
    // inner values, 377 lines in all.
    ASSERT_EQ(l.size(), 15u + 181 * 2);
    EXPECT_EQ(l[0].substr(52, 5), "  181");
    EXPECT_EQ(l[3].substr(58, 15), "THETA          ");
    EXPECT_EQ(l[8].substr(0, 51), "=========== BLOQUE CORRESPONDIENTE A LA FRECUENCIA ");
    EXPECT_EQ(l[11].substr(41, 15), "E_TH           ");
    EXPECT_EQ(l[11].substr(73, 15), "E_PH           ");
    // This column header is what tells the two value types apart in the listing, and it is the
    // text resulta_test alters to make a listing unreadable.
    EXPECT_EQ(l[13].substr(36, 7), tipo == "CMPLX" ? "P. REAL" : " MODULO");
    EXPECT_EQ(l[15].size(), 96u);

    ASSERT_EQ(Plenvo("C:\\M\\AB_12000.RNF.ASC", "C:\\M\\VUELTA.RNF", "C:\\M\\VUELTA.BNF"), 0);
    const std::vector<std::string> cabecera = SplitCrLf(ReadBytes("C:\\M\\VUELTA.RNF"));
    // plenvo keeps the value type: the header it writes has a FREQUENCY line naming it.
    EXPECT_NE(std::find_if(cabecera.begin(), cabecera.end(),
                           [&](const std::string& s) { return s.rfind("FREQUENCY", 0) == 0 && s.find(tipo) != std::string::npos; }),
              cabecera.end());
    if (tipo != "CMPLX") continue;  // the tools' reader takes complex pairs only
    const tools::Medida m = LeeResultado("C:\\M\\VUELTA.RNF");
    EXPECT_EQ(m.d.n1, 181);
    EXPECT_EQ(m.d.n2, 2);
    EXPECT_DOUBLE_EQ(m.d.inicioExterior, -90);
    EXPECT_DOUBLE_EQ(m.d.finExterior, 90);
    EXPECT_DOUBLE_EQ(m.d.finInterior, 90);
    EXPECT_NEAR(m.d.frecuencia, 12.345, 1e-9);
    for (int f = 1; f <= 2; ++f)
      for (int i = 1; i <= 181; ++i)
        for (int j = 1; j <= 2; ++j) {
          const std::complex<double> esperado = Patron(f, i, j), leido = m.e(i, j, f);
          // The tolerance is 1e-6 of the magnitude, about the listing's precision, and the 1e-12
          // floor keeps it above zero.
          ASSERT_NEAR(leido.real(), esperado.real(), 1e-6 * std::abs(esperado) + 1e-12) << f << " " << i << " " << j;
          ASSERT_NEAR(leido.imag(), esperado.imag(), 1e-6 * std::abs(esperado) + 1e-12) << f << " " << i << " " << j;
        }
  }
}

TEST_F(Vodrel, ARedudoMaskComesBackAsItsRealValues) {
  ASSERT_EQ(EscribeGalibo("C:\\MASCARAS", "ITU"), 0);
  ASSERT_EQ(Convierte("C:\\MASCARAS\\ITU.CAB", "C:\\MASCARAS\\ITU.CAB.ASC"), 0) << consola;
  const std::vector<std::string> l = SplitCrLf(ReadBytes("C:\\MASCARAS\\ITU.CAB.ASC"));
  EXPECT_EQ(l[5].substr(52, 5), "REAL ");
  EXPECT_EQ(l[11].substr(41, 15), "CP ............");

  ASSERT_EQ(Plenvo("C:\\MASCARAS\\ITU.CAB.ASC", "C:\\MASCARAS\\VUELTA.CAB", "C:\\MASCARAS\\VUELTA.BIN"), 0);
  const tools::Medida m = LeeResultado("C:\\MASCARAS\\VUELTA.CAB");
  // The mask reads back as one outer sample and 301 inner ones from -15 to 15.
  EXPECT_EQ(m.d.n1, 1);
  EXPECT_EQ(m.d.n2, 301);
  EXPECT_DOUBLE_EQ(m.d.inicioInterior, -15);
  EXPECT_DOUBLE_EQ(m.d.finInterior, 15);
  // redudo's binary: record 1 the co-polar envelope, record 2 the cross-polar one, 8 bytes a value.
  const std::string bin = ReadBytes("C:\\MASCARAS\\ITU.BIN");
  // The binary holds two records of 301 doubles: 2 * 301 * 8 = 4816 bytes.
  ASSERT_EQ(bin.size(), 2u * 301 * 8);
  for (int f = 1; f <= 2; ++f)
    for (int j = 1; j <= 301; ++j) {
      double v;
      std::memcpy(&v, bin.data() + ((f - 1) * 301 + (j - 1)) * 8, 8);
      ASSERT_NEAR(m.e(1, j, f).real(), v, 1e-6 * std::fabs(v) + 1e-9) << f << " " << j;
      // Real values come back with an imaginary part of exactly 0.
      ASSERT_EQ(m.e(1, j, f).imag(), 0.0);
    }
}

// Every refusal must leave VIEJO.ASC as it was; this is checked once, at the end.
TEST_F(Vodrel, BadInputIsRefusedAndNothingIsWritten) {
  MeasurementPair p;
  p.header = "C:\\M\\AB_12000.RNF";
  p.binary = "C:\\M\\AB_12000.BNF";
  WriteMeasurementPair(p);
  paths::WriteAll("C:\\M\\VIEJO.ASC", "listado anterior");

  // A header that is not a measurement header (a representation definition).
  paths::WriteAll("C:\\M\\R.RDR", "MEDIDAS        1            N\r\n              C:\\M\\AB_12000.RNF\r\nFIN\r\n");
  EXPECT_EQ(Convierte("C:\\M\\R.RDR", "C:\\M\\VIEJO.ASC"), tools::kExitStopped);
  EXPECT_NE(consola.find("NO ES UNA CABECERA DE MEDIDA"), std::string::npos) << consola;
  EXPECT_NE(consola.find("PROGRAMA SUSTITUTO"), std::string::npos);

  // A binary shorter than its header says.
  const std::string bin = ReadBytes(p.binary);
  // The binary is cut 16 bytes short of the size its header gives.
  paths::WriteAll(p.binary, bin.substr(0, bin.size() - 16));
  EXPECT_EQ(Convierte(p.header, "C:\\M\\VIEJO.ASC"), tools::kExitStopped);
  EXPECT_NE(consola.find("ES MAS CORTO QUE LO QUE INDICA SU CABECERA"), std::string::npos) << consola;

  // A missing header, an option it does not write, a missing argument.
  EXPECT_EQ(Convierte("C:\\M\\NO_ESTA.RNF", "C:\\M\\VIEJO.ASC"), tools::kExitStopped);
  // The binary is restored first, so the next refusal is for the option alone.
  paths::WriteAll(p.binary, bin);
  EXPECT_EQ(Convierte(p.header, "C:\\M\\VIEJO.ASC", "2"), tools::kExitStopped);
  std::ostringstream out;
  // Only the header is given, with no listing path.
  EXPECT_EQ(vodrel::PROGRAMA_VODREL({"VODREL", p.header}, out), tools::kExitStopped);

  EXPECT_EQ(ReadBytes("C:\\M\\VIEJO.ASC"), "listado anterior");
}

TEST(Tresgal, SaysItComputesNothing) {
  // Runs the built TRESGAL from the STANDINS_BIN folder as a separate process and collects
  // everything it prints.
  std::FILE* p = ::popen((std::string(STANDINS_BIN) + "/TRESGAL").c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string salida;
  char buf[256];
  while (std::fgets(buf, sizeof buf, p) != nullptr) salida += buf;
  // pclose returns the process's wait status, and 0 means it exited normally with code 0.
  EXPECT_EQ(::pclose(p), 0);
  EXPECT_NE(salida.find("TRESGAL - PROGRAMA SUSTITUTO"), std::string::npos) << salida;
  EXPECT_NE(salida.find("NO SE HA CALCULADO NADA"), std::string::npos) << salida;
}

}  // namespace
}  // namespace corvane::test

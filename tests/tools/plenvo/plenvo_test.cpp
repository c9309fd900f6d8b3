// plenvo end to end: listings in the converter's layout, made here from pairs in the acquisition's
// layout, back into pairs; the open and kind errors.
#include "tools/plenvo/Plenvo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <numbers>
#include <sstream>

#include "tests/support/measurement_fixture.h"
#include "tests/support/temp_range.h"
#include "tools/common/consola.h"
#include "tools/common/formato.h"
#include "tools/common/medida.h"

namespace {

// Splits captured console text at each newline; std::getline drops the newline itself, counts a
// last line that has none, and gives an empty vector for empty text.
std::vector<std::string> LineasConsola(const std::string& texto) {
  std::vector<std::string> out;
  std::istringstream s(texto);
  for (std::string l; std::getline(s, l);) out.push_back(l);
  return out;
}

// Pads or fits s to w columns with the tools' PadRight, so the listing and the expected lines use
// fixed-width fields.
std::string Pad(const std::string& s, std::size_t w) { return corvane::tools::PadRight(s, w); }

// A variable line of the result header: name, start and end fields, unit and count.
std::string Variable(const std::string& nombre, const std::string& inicio, const std::string& fin,
                     const std::string& unidad, int cuenta) {
  // Eight bytes take the count right-aligned in four columns, e.g. 19 becomes "  19".
  char n[8];
  std::snprintf(n, sizeof n, "%4d", cuenta);
  // The name takes 15 columns, then single blanks between fields. The start and end arrive already
  // formatted with their own trailing blanks, as in " -90.00000000    ".
  return Pad(nombre, 15) + " " + inicio + " " + fin + " " + unidad + " " + n + " EQUI  S   ";
}

// One block of the converter's listing: what plenvo reads by column, and text of its own kind
// wherever plenvo passes over a line.
struct Listado {
  // These are the counts written into the listing's first two lines, which is what plenvo reads.
  // They need not agree with datos.size(), and the cut-short and out-of-range tests rely on that.
  int n1 = 0, n2 = 0;
  std::string exterior, interior, funcion1, funcion2;
  double frecuencia = 0.0;
  std::string clase = "P. REAL";  // columns 37-43 of line 14
  int columnaExterior = 59;       // where the outer variable's name starts
  // Outer and inner coordinate and the four values of each data line, outer value by outer value.
  struct Dato { double x, y, a, b, c, d; };
  std::vector<Dato> datos;
  std::vector<std::string> extra;  // lines after the block

  // Builds the counts, the names at fixed columns, the frequency banner, the column heads, the
  // kind and a rule, then one line per Dato and the extra lines, all ending in CRLF.
  std::string Texto() const {
    std::vector<std::string> l;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%5d", n1);
    // The label is padded to 52 columns, so each count sits right-aligned in columns 53 to 57.
    l.push_back(Pad(" NUMERO DE VALORES DE LA VARIABLE EXTERIOR", 52) + buf);
    std::snprintf(buf, sizeof buf, "%5d", n2);
    l.push_back(Pad(" NUMERO DE VALORES DE LA VARIABLE INTERIOR", 52) + buf);
    l.push_back(Pad(" NUMERO DE FRECUENCIAS", 52) + "    1");
    // Padding the label to columnaExterior - 1 columns starts the outer name at that column. The
    // default 59 matches the inner name, whose label is padded to 58.
    l.push_back(Pad(" NOMBRE DE LA VARIABLE EXTERIOR", static_cast<std::size_t>(columnaExterior - 1)) + Pad(exterior, 15));
    l.push_back(Pad(" NOMBRE DE LA VARIABLE INTERIOR", 58) + Pad(interior, 15));
    l.push_back(" FICHERO DE CABECERA : C:\\CLIENTE\\AB_12000.RNF");
    l.push_back("");
    l.push_back(std::string(75, '='));
    l.push_back(std::string("=========== BLOQUE CORRES") + "PONDIENTE A LA FRECUENCIA " +
                corvane::tools::FormatG(frecuencia, 11, 5) + " ============");
    l.push_back(std::string(75, '='));
    l.push_back("");
    l.push_back(std::string(41, ' ') + Pad(funcion1, 15) + std::string(17, ' ') + Pad(funcion2, 15));
    l.push_back(Pad("   " + exterior, 17) + Pad(interior, 16) + "---------------------------------");
    // The kind is written twice, at columns 37 and 52. Seven-character values such as "P. REAL" or
    // " MODULO" keep both copies in their columns.
    l.push_back(std::string(36, ' ') + clase + "        " + clase);
    l.push_back(std::string(96, '-'));
    for (const Dato& d : datos) {
      // Each coordinate takes a blank and an 11-column field with five decimals, e.g. -90 becomes
      // "   -90.00000".
      std::snprintf(buf, sizeof buf, " %11.5f     %11.5f     ", d.x, d.y);
      std::string linea = buf;
      for (double v : {d.a, d.b, d.c, d.d}) {
        // Each value is written with nine significant digits, e.g. 0.1234567891 becomes
        // 1.23456789E-01.
        std::snprintf(buf, sizeof buf, "%15.8E ", v);
        linea += buf;
      }
      l.push_back(linea);
    }
    // The extra lines follow the data unchanged. NamesUnitsAndRanges uses them to put a second
    // block and junk after the counted lines.
    l.insert(l.end(), extra.begin(), extra.end());
    std::string t;
    // CRLF line ends are written as they are, because EscribeListado opens the file in binary
    // mode.
    for (const auto& s : l) t += s + "\r\n";
    return t;
  }
};

// The converter's work on a measurement pair: its header read by the tools' reader, its values
// listed as real and imaginary parts or as modulus and phase in degrees.
Listado Convierte(corvane::tools::Console& con, const std::string& cabecera, bool modulo) {
  // These limits accept 1 to 1601 inner values and at most 1601 outer values for the header being
  // read.
  corvane::tools::LimitesLectura limites;
  limites.maxExterior = limites.maxInterior = 1601;
  limites.minInterior = 1;
  // The reader may throw ProgramStop or FortranIoError, and the caller turns either into a test
  // failure.
  const corvane::tools::Medida m = corvane::tools::LEE_CABECERA(con, cabecera, limites);
  Listado l;
  l.n1 = m.d.n1, l.n2 = m.d.n2;
  l.exterior = "THETA", l.interior = "PHI", l.funcion1 = "E_TH", l.funcion2 = "E_PH";
  l.frecuencia = m.d.frecuencia;
  // This is the text plenvo checks in columns 37 to 43. It decides whether the pairs go back as
  // complex values or as modulus and phase.
  l.clase = modulo ? " MODULO" : "P. REAL";
  // Maps a sample to its two listed values. In modulus mode the phase comes from std::arg, in
  // (-pi, pi], and is converted to degrees, so arg pi/2 is listed as 90.
  auto par = [modulo](std::complex<double> v) {
    return modulo ? std::pair(std::abs(v), std::arg(v) * 180.0 / std::numbers::pi)
                  : std::pair(v.real(), v.imag());
  };
  for (int i = 1; i <= l.n1; ++i)
    for (int j = 1; j <= l.n2; ++j) {
      // Gives an evenly spaced outer grid from start to end: i = 1 gives the start and i = n1 the
      // end. With -90 to 90 and 19 values the step is 10, so i = 2 gives -80.
      const double x = m.d.inicioExterior + (m.d.finExterior - m.d.inicioExterior) * (i - 1) / (l.n1 - 1);
      // The inner grid is built the same way; 0 to 350 with 36 values also steps by 10.
      const double y = m.d.inicioInterior + (m.d.finInterior - m.d.inicioInterior) * (j - 1) / (l.n2 - 1);
      // The third index picks the function: 1 gives the first pair of columns (E_TH), 2 the second
      // (E_PH).
      const auto [a, b] = par(m.e(i, j, 1));
      const auto [c, d] = par(m.e(i, j, 2));
      l.datos.push_back({x, y, a, b, c, d});
    }
  return l;
}

// Gives a repeatable sample for function f at grid point (i, j). The real part is scaled by
// 10^(f-2): 0.1 for function 1 and 1 for function 2.
std::complex<double> Muestra(int f, int i, int j) {
  return {std::sin(0.37 * i + 0.11 * j + f) * std::pow(10.0, f - 2), std::cos(0.23 * i * j - f) / 3.0};
}

class Plenvo : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(range_.Host("CLIENTE"));
    std::tm t{};
    // tm_year counts from 1900 and tm_mon from zero. The CREATION and DIA lines expected below
    // depend on this fixed clock.
    t.tm_year = 106, t.tm_mon = 3, t.tm_mday = 24, t.tm_hour = 10, t.tm_min = 11, t.tm_sec = 12;
    corvane::tools::FijaHoraHerramienta(t);
  }
  // Undoes the fixed time set in SetUp.
  void TearDown() override { corvane::tools::FijaHoraHerramienta(std::nullopt); }

  void EscribeListado(const Listado& l) {
    // The listing always goes to the same name and is opened in binary mode, so its CRLF line ends
    // reach the file as they are.
    std::ofstream f(range_.Host("CLIENTE/AB_12000.RNF.ASC"), std::ios::binary);
    f << l.Texto();
  }

  // The control file as the ASCII --> Binary menu writes it, then the run.
  int Ejecuta(const std::string& ascii = "C:\\CLIENTE\\AB_12000.RNF.ASC") {
    std::ofstream f(range_.Host("CLIENTE/plenvo.txt"), std::ios::binary);
    // Writes a '#' line, the listing, the header name (listing minus ".ASC") and the binary name
    // (minus ".RNF.ASC", plus ".BNF"). C:\CLIENTE\AB_12000.RNF.ASC gives C:\CLIENTE\AB_12000.RNF
    // and C:\CLIENTE\AB_12000.BNF, which assumes the name ends in that 8-character suffix.
    f << "#\r\n" << ascii << "\r\n" << ascii.substr(0, ascii.size() - 4) << "\r\n"
      << ascii.substr(0, ascii.size() - 8) << ".BNF\r\n";
    // Closing flushes the control file before the program opens it.
    f.close();
    std::ostringstream out;
    // The arguments are the program name and the control file, and the console output is captured
    // for the assertions.
    const int rc = corvane::plenvo::PROGRAMA_PLENVO({"PLENVO", "C:\\CLIENTE\\plenvo.txt"}, out);
    consola_ = out.str();
    return rc;
  }

  // Checks only the AB_12000 header and binary; the error tests expect neither to exist.
  bool HaySalida() const {
    return std::filesystem::exists(range_.Host("CLIENTE/AB_12000.RNF")) ||
           std::filesystem::exists(range_.Host("CLIENTE/AB_12000.BNF"));
  }

  corvane::test::TempRange range_;
  std::string consola_;
};

TEST_F(Plenvo, AMeasurementPairListedAndConvertedBackMatchesToSinglePrecision) {
  for (bool modulo : {false, true}) {
    SCOPED_TRACE(modulo ? "MODULO" : "P. REAL");
    corvane::test::MeasurementPair p;
    p.header = "C:\\CLIENTE\\ORIGEN.RNF";
    p.binary = "C:\\CLIENTE\\ORIGEN.BNF";
    // There are 19 outer values from -90 to 90 and 36 inner values from 0 to 350, both in steps of
    // 10.
    p.outerStart = -90, p.outerEnd = 90, p.n1 = 19;
    p.innerStart = 0, p.innerEnd = 350, p.n2 = 36;
    p.frequency = 12.5;
    p.value = Muestra;
    corvane::test::WriteMeasurementPair(p);
    std::ostringstream ignora;
    corvane::tools::Console con(ignora);
    try {
      // A failure while reading the pair ends this pass with the console text or the I/O error's
      // file and position.
      EscribeListado(Convierte(con, p.header, modulo));
    } catch (const corvane::tools::ProgramStop& s) {
      FAIL() << ignora.str() << s.text;
    } catch (const corvane::tools::FortranIoError& e) {
      FAIL() << e.what() << " " << e.File() << " " << e.Where();
    }

    ASSERT_EQ(Ejecuta(), 0) << consola_;
    const auto h = corvane::test::SplitCrLf(corvane::test::ReadBytes("C:\\CLIENTE\\AB_12000.RNF"));
    // The header must have exactly 25 lines before any of them is indexed.
    ASSERT_EQ(h.size(), 25u);
    const std::string bin = "C:\\CLIENTE\\AB_12000.BNF";
    EXPECT_EQ(h[5], "ORGANIZATION OF: " + std::string(28, ' ') + Pad(bin, 72));
    EXPECT_EQ(h[6], "CREATION:   24-APR-06   10:11:12");
    EXPECT_EQ(h[7], Pad("CONVERSIÓN ASCII-BINARIO", 80));
    EXPECT_EQ(h[13], "E_TH              1.0000000        1    1    1    1    1");
    EXPECT_EQ(h[16], "E_PH              1.0000000        1    1    1    2    1");
    EXPECT_EQ(h[21], Variable("THETA", " -90.00000000    ", "  90.00000000    ", " Deg", 19));
    EXPECT_EQ(h[22], Variable("PHI", "  0.000000000    ", "  350.0000000    ", " Deg", 36));
    // The header records the kind read from the listing: MPGH for modulus and phase, CMPLX for
    // real and imaginary parts.
    EXPECT_EQ(h[24], std::string("FREQUENCY         12.50000000       12.50000000      GHz    1 ") +
                         (modulo ? "MPGH " : "CMPLX") + " u   ");

    const auto v = corvane::test::ReadComplexBinary(bin);
    // There are two functions of 19 × 36 values each.
    ASSERT_EQ(v.size(), 2u * 19 * 36);
    for (int f = 1; f <= 2; ++f)
      for (int i = 1; i <= 19; ++i)
        for (int j = 1; j <= 36; ++j) {
          const std::complex<double> orig = Muestra(f, i, j);
          // The function varies slowest, then the outer value, then the inner one. For f = 2, i =
          // 1, j = 1 the index is (19 + 0) × 36 + 0 = 684.
          const std::complex<double> got = v[static_cast<std::size_t>(((f - 1) * 19 + i - 1) * 36 + j - 1)];
          const double a = modulo ? std::abs(orig) : orig.real();
          const double b = modulo ? std::arg(orig) * 180.0 / std::numbers::pi : orig.imag();
          // Stored as single-precision values: exactly representable, and within one rounding.
          EXPECT_EQ(got.real(), static_cast<double>(static_cast<float>(got.real()))) << std::setprecision(17) << got.real() << " " << a;
          EXPECT_EQ(got.imag(), static_cast<double>(static_cast<float>(got.imag())));
          // The relative tolerance of 1.2e-7 is about one float rounding (2^-23 ≈ 1.19e-7). The
          // 1e-30 term keeps the bound positive when the expected value is zero.
          EXPECT_NEAR(got.real(), a, 1.2e-7 * std::fabs(a) + 1e-30) << f << " " << i << " " << j;
          EXPECT_NEAR(got.imag(), b, 1.2e-7 * std::fabs(b) + 1e-30) << f << " " << i << " " << j;
        }

    const auto c = LineasConsola(consola_);
    // There are 19 console lines in all: a banner, the reads and writes, then the end message.
    ASSERT_EQ(c.size(), 19u);
    EXPECT_EQ(c[4], std::string(10, ' ') + "XXXXX              DORERO.EXE              XXXXX");
    EXPECT_EQ(c[8], std::string(10, ' ') + "XXXXX   DIA:    24-APR-06" + std::string(18, ' ') + "XXXXX");
    EXPECT_EQ(c[16], " # ESCRITURA      : FICHERO CABECERA DE SALIDA");
    EXPECT_EQ(c[17], " # ESCRITURA      : FICHERO BINARIO DE RESULTADOS");
    EXPECT_EQ(c[18], " - FIN DEL PROGRAMA PLENVO -");
  }
}

// Two outer values (-100, 100) and three inner ones (0, 10, 20) with fixed values, so the binary
// can be compared exactly.
Listado Pequeno() {
  Listado l;
  l.n1 = 2, l.n2 = 3;
  l.exterior = "EJEX", l.interior = "EJEY", l.funcion1 = "COPOLAR", l.funcion2 = "CONTRAPOLAR";
  l.frecuencia = 8.25;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j)
      l.datos.push_back({-100.0 + 200.0 * i, 10.0 * j, 0.1234567891, -2.5, 1e-3 * j, 4.0 * i});
  return l;
}

TEST_F(Plenvo, NamesUnitsAndRanges) {
  Listado l = Pequeno();
  // A second block with another frequency and some junk follow the data. The header still reports
  // 8.25, so only the first block is read.
  l.extra = {std::string(75, '='), "=========== BLOQUE CORRESPONDIENTE A LA FRECUENCIA      9.0000 ============",
             "basura que no se lee"};
  EscribeListado(l);
  ASSERT_EQ(Ejecuta(), 0) << consola_;
  const auto h = corvane::test::SplitCrLf(corvane::test::ReadBytes("C:\\CLIENTE\\AB_12000.RNF"));
  ASSERT_EQ(h.size(), 25u);
  EXPECT_EQ(h[13].substr(0, 16), "COPOLAR         ");
  EXPECT_EQ(h[16].substr(0, 16), "CONTRAPOLAR     ");
  // The unit is blank here, while THETA and PHI above got Deg.
  EXPECT_EQ(h[21], Variable("EJEX", " -100.0000000    ", "  100.0000000    ", "    ", 2));
  EXPECT_EQ(h[22], Variable("EJEY", "  0.000000000    ", "  20.00000000    ", "    ", 3));
  EXPECT_EQ(h[24], "FREQUENCY         8.250000000       8.250000000      GHz    1 CMPLX u   ");
  const auto v = corvane::test::ReadComplexBinary("C:\\CLIENTE\\AB_12000.BNF");
  ASSERT_EQ(v.size(), 12u);
  // This is 0.1234567891 rounded to the nearest float and widened back to double.
  EXPECT_EQ(v[0].real(), 0.12345679104328156) << std::setprecision(17) << v[0].real();
  EXPECT_EQ(v[0].imag(), -2.5);
  // Index 6 + 5 is the last value of the second function (i = 1, j = 2), so it holds c = 2e-3 as a
  // float and d = 4.
  EXPECT_EQ(v[6 + 5], std::complex<double>(static_cast<double>(2e-3f), 4.0));
}

TEST_F(Plenvo, ASingleOuterValueLeavesTheOuterEndAtZero) {
  Listado l = Pequeno();
  l.n1 = 1;
  // Keeps only the three data lines of the first outer value.
  l.datos.resize(3);
  l.exterior = "THETA", l.interior = "PHI";
  l.columnaExterior = 60;  // one column late: not the name THETA any more for the unit
  EscribeListado(l);
  ASSERT_EQ(Ejecuta(), 0) << consola_;
  const auto h = corvane::test::SplitCrLf(corvane::test::ReadBytes("C:\\CLIENTE\\AB_12000.RNF"));
  // The name read at the fixed column keeps the leading blank and gets no unit. The start, -100,
  // comes from the first data line, and the end stays 0 with only one value.
  EXPECT_EQ(h[21], Variable(" THETA", " -100.0000000    ", "  0.000000000    ", "    ", 1));
  EXPECT_EQ(h[22], Variable("PHI", "  0.000000000    ", "  20.00000000    ", " Deg", 3));
}

TEST_F(Plenvo, ListingsOfAnotherKindStop) {
  // Each of these differs from "P. REAL" or " MODULO" only in case, position or spacing, and each
  // must be refused.
  for (const char* clase : {"p. real", " modulo", "MODULO ", "P.REAL "}) {
    SCOPED_TRACE(clase);
    Listado l = Pequeno();
    l.clase = clase;
    EscribeListado(l);
    EXPECT_EQ(Ejecuta(), corvane::tools::kExitStopped);
    EXPECT_EQ(LineasConsola(consola_),
              (std::vector<std::string>{" SE HA PRODUCIDO UN ERROR EN",
                                        " EL FICHERO ASCII " + Pad("C:\\CLIENTE\\AB_12000.RNF.ASC", 72),
                                        "NO SE GENERA EL FICHERO DE SALIDA"}));
    EXPECT_FALSE(HaySalida());
  }
}

TEST_F(Plenvo, AListingThatCannotBeOpenedStops) {
  // No listing is written here, so the first name fails to open. The second contains a blank.
  for (const std::string ascii : {"C:\\CLIENTE\\AB_12000.RNF.ASC", "C:\\CLIENTE\\MI LISTADO.RNF.ASC"}) {
    SCOPED_TRACE(ascii);
    EXPECT_EQ(Ejecuta(ascii), corvane::tools::kExitStopped);
    const std::string leido = ascii.substr(0, ascii.find(' '));  // a blank ends the name
    EXPECT_EQ(LineasConsola(consola_),
              (std::vector<std::string>{" ", " SE HA PRODUCIDO UN ERROR AL INTENTAR ABRIR",
                                        " EL FICHERO ASCII " + Pad(leido, 72),
                                        "NO SE GENERA EL FICHERO DE SALIDA"}));
    EXPECT_FALSE(HaySalida());
  }
}

// A control file that is not there is reported, never created empty; the listing is there, so no
// output shows the run stopped before reading it.
TEST_F(Plenvo, AMissingControlFileIsReportedAndNotCreated) {
  // The listing exists, so finding no output shows the run stopped before reading it.
  EscribeListado(Pequeno());
  // The first control file lies in an existing folder but is never written; the second lies in a
  // folder that does not exist.
  for (const std::string control : {"C:\\CLIENTE\\plenvo.txt", "C:\\NOHAY\\plenvo.txt"}) {
    SCOPED_TRACE(control);
    std::ostringstream out;
    EXPECT_EQ(corvane::plenvo::PROGRAMA_PLENVO({"PLENVO", control}, out), corvane::tools::kExitStopped);
    EXPECT_EQ(LineasConsola(out.str()),
              (std::vector<std::string>{" ", " SE HA PRODUCIDO UN ERROR AL INTENTAR ABRIR",
                                        " EL FICHERO DE CONTROL " + Pad(control, 72),
                                        "NO SE GENERA EL FICHERO DE SALIDA"}));
    EXPECT_FALSE(std::filesystem::exists(range_.Host("CLIENTE/plenvo.txt")));
    // Reporting the missing control file must not create its folder either.
    EXPECT_FALSE(std::filesystem::exists(range_.Host("NOHAY")));
    EXPECT_FALSE(HaySalida());
  }
}

TEST_F(Plenvo, ListingsBeyond1601ValuesAreRefused) {
  Listado l = Pequeno();
  // The inner count is one past the limit, while the data lines stay at six.
  l.n2 = 1602;
  EscribeListado(l);
  EXPECT_EQ(Ejecuta(), corvane::tools::kExitStopped);
  const auto c = LineasConsola(consola_);
  ASSERT_FALSE(c.empty());
  EXPECT_EQ(c.front(), " SE HA PRODUCIDO UN ERROR EN");
  EXPECT_EQ(c.back(), "NO SE GENERA EL FICHERO DE SALIDA");
  EXPECT_FALSE(HaySalida());
}

// Counts outside 1 to 1601 are refused before anything is written: the pair of an earlier run
// stays as it was (a negative inner count refused only after the output was opened would leave
// it empty).
TEST_F(Plenvo, CountsBelowOneAreRefusedAndTheEarlierResultStays) {
  // A good run first leaves a pair that the refused runs must not touch.
  EscribeListado(Pequeno());
  ASSERT_EQ(Ejecuta(), 0) << consola_;
  const std::string cabecera = corvane::test::ReadBytes("C:\\CLIENTE\\AB_12000.RNF");
  const std::string binario = corvane::test::ReadBytes("C:\\CLIENTE\\AB_12000.BNF");
  // 2 functions × 2 × 3 values, at 16 bytes per complex value.
  ASSERT_EQ(binario.size(), 2u * 2 * 3 * 16);
  struct Caso {
    int n1, n2;
    std::string motivo;
  };
  // Each case changes only one count of an otherwise valid listing, and the refusal names that
  // count and its value.
  for (const Caso& c : std::vector<Caso>{
           {2, -3, "EL NUMERO DE VALORES DE LA VARIABLE INTERIOR (-3) ESTA FUERA DEL MARGEN 1 A 1601"},
           {2, 0, "EL NUMERO DE VALORES DE LA VARIABLE INTERIOR (0) ESTA FUERA DEL MARGEN 1 A 1601"},
           {0, 3, "EL NUMERO DE VALORES DE LA VARIABLE EXTERIOR (0) ESTA FUERA DEL MARGEN 1 A 1601"},
           {-1, 3, "EL NUMERO DE VALORES DE LA VARIABLE EXTERIOR (-1) ESTA FUERA DEL MARGEN 1 A 1601"},
           {1602, 3, "EL NUMERO DE VALORES DE LA VARIABLE EXTERIOR (1602) ESTA FUERA DEL MARGEN 1 A 1601"}}) {
    SCOPED_TRACE(c.motivo);
    Listado l = Pequeno();
    l.n1 = c.n1, l.n2 = c.n2;
    EscribeListado(l);
    EXPECT_EQ(Ejecuta(), corvane::tools::kExitStopped);
    EXPECT_EQ(LineasConsola(consola_),
              (std::vector<std::string>{" SE HA PRODUCIDO UN ERROR EN",
                                        " EL FICHERO ASCII " + Pad("C:\\CLIENTE\\AB_12000.RNF.ASC", 72),
                                        " " + c.motivo, "NO SE GENERA EL FICHERO DE SALIDA"}));
    // Both files must remain byte for byte as the good run left them.
    EXPECT_EQ(corvane::test::ReadBytes("C:\\CLIENTE\\AB_12000.RNF"), cabecera);
    EXPECT_EQ(corvane::test::ReadBytes("C:\\CLIENTE\\AB_12000.BNF"), binario);
  }
}

TEST_F(Plenvo, AListingCutShortEndsWithAnInputErrorAndNoOutput) {
  Listado l = Pequeno();
  // Five data lines where six are counted make the read run past the end. That gives kExitIoError
  // rather than kExitStopped.
  l.datos.pop_back();
  EscribeListado(l);
  EXPECT_EQ(Ejecuta(), corvane::tools::kExitIoError);
  EXPECT_FALSE(HaySalida());
}

TEST_F(Plenvo, InstalledAsPlenvo) {
  EscribeListado(Pequeno());
  std::ofstream f(range_.Host("CLIENTE/plenvo.txt"), std::ios::binary);
  // Writes the control file directly with the same three names Ejecuta would derive.
  f << "#\r\nC:\\CLIENTE\\AB_12000.RNF.ASC\r\nC:\\CLIENTE\\AB_12000.RNF\r\nC:\\CLIENTE\\AB_12000.BNF\r\n";
  f.close();
  // Runs the built executable through the shell with CORVANE_DRIVES mapping C to the range root,
  // discarding its console output. CORVANE_BUILD_DIR is a string literal joined at compile time.
  const std::string orden = "CORVANE_DRIVES='C=" + range_.Root().string() + "' '" CORVANE_BUILD_DIR
                            "/tools-bin/PLENVO' 'C:\\CLIENTE\\plenvo.txt' > /dev/null";
  EXPECT_EQ(std::system(orden.c_str()), 0);
  // The 12 values of Pequeno show the installed program read the listing and wrote the binary.
  EXPECT_EQ(corvane::test::ReadComplexBinary("C:\\CLIENTE\\AB_12000.BNF").size(), 12u);
}

}  // namespace

// The header analysis on the headers of each kind of measurement, on redudo's masks and on the
// lines that are not a measurement header.
#include <gtest/gtest.h>

#include "results/ProcResultados.h"
#include "tests/results/resultados_comun.h"
#include "tests/support/galibo_fixture.h"
#include "tests/support/registro_representacion.h"

namespace corvane::test {
namespace {

// What the analysis says of a file with no pair of axis lines.
const std::string kSinPareja =
    "C:\\H.RNF holds no pair of axis lines of a measurement header (THETA and PHI, EJEX and EJEY, PHI and EJEZ, "
    "Sin(TH)*Cos(PH) and Sin(TH)*Sin(PH)).";

class Cabecera : public Representacion {
 protected:
  // Analyses a header written by the acquisition's layout with the given axes.
  void AnalizaPar(const MeasurementPair& base) {
    MeasurementPair p = base;
    p.header = "C:\\M\\AB_12000.RNF";
    p.binary = "C:\\M\\AB_12000.BNF";
    CreaRutaCompleta("C:\\M");
    WriteMeasurementPair(p);
    results::AnalizaCabeceraMedida(p.header);
  }
  // C:\H.RNF of the given lines.
  std::string Escribe(const std::vector<std::string>& lineas) {
    std::string s;
    for (const std::string& l : lineas) s += l + "\r\n";
    paths::WriteAll("C:\\H.RNF", s);
    return "C:\\H.RNF";
  }
  void AnalizaLineas(const std::vector<std::string>& lineas) { results::AnalizaCabeceraMedida(Escribe(lineas)); }
  std::vector<std::string> Rangos() const {
    return corvane::test::rep::TextosInterpolacion(6);
  }
};

struct Caso {
  const char* nombre;
  const char* exterior;
  double ini1, fin1;
  int n1;
  const char* interior;
  double ini2, fin2;
  int n2;
  const char* unidad;
  const char* tipo;
  std::vector<std::string> rangos;
};

TEST_F(Cabecera, EachGeometryGivesItsTypeAndRanges) {
  const Caso casos[] = {
      {"spherical", "THETA", -90, 90, 181, "PHI", 0, 180, 2, " Deg ", "ESFERICO",
       {"-90.00", "90.00", "1.00", "0.00", "180.00", "180.00"}},
      {"planar", "EJEX", -500, 500, 101, "EJEY", -250, 250, 51, " mm  ", "PLANO",
       {"-500.00", "500.00", "10.00", "-250.00", "250.00", "10.00"}},
      {"cylindrical", "PHI", 0, 355, 72, "EJEZ", 0, 100, 11, " Deg ", "CILINDRICO",
       {"0.00", "355.00", "5.00", "0.00", "100.00", "10.00"}},
      {"uv", "Sin(TH)*Cos(PH)", -1, 1, 201, "Sin(TH)*Sin(PH)", -1, 1, 101, "     ", "UV",
       {"-1.0000000000", "1.0000000000", "0.0100000000", "-1.0000000000", "1.0000000000", "0.0200000000"}},
  };
  for (const Caso& c : casos) {
    MeasurementPair p;
    p.outerName = c.exterior, p.outerStart = c.ini1, p.outerEnd = c.fin1, p.n1 = c.n1;
    p.innerName = c.interior, p.innerStart = c.ini2, p.innerEnd = c.fin2, p.n2 = c.n2;
    p.unit = c.unidad;
    AnalizaPar(p);
    EXPECT_EQ(results::TipoActual, c.tipo) << c.nombre;
    EXPECT_EQ(Rangos(), c.rangos) << c.nombre;
  }
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(Cabecera, AxisLinesAreReadByTheirFieldsWhateverTheirColumns) {
  // No unit field; the probe calibration's exponent forms.
  AnalizaLineas({"THETA  -90.0 90.0 181", "PHI 0 180 2"});
  EXPECT_EQ(Rangos(), (std::vector<std::string>{"-90.00", "90.00", "1.00", "0.00", "180.00", "180.00"}));
  AnalizaLineas({"THETA             00.00000000E-01   90.00000000E+00 Deg    91 EQUI  S",
                 "PHI               00.00000000E-01   27.00000000E+01 Deg     4 EQUI  S"});
  EXPECT_EQ(Rangos(), (std::vector<std::string>{"0.00", "90.00", "1.00", "0.00", "270.00", "90.00"}));
  EXPECT_TRUE(host.Boxes().empty());
  // A unit made only of "-" is no unit: it stands where the number of values stands, and is no
  // count (read by its leading digits it made 0 values and a step of -10).
  host.ExpectBox("ERROR MEDIDA", "No se pudo analizar el fichero\r\nPuede estar dañado\r\nC:\\H.RNF, line 1: the number "
                                 "of values \"---\" of THETA is not a count of values (a whole number from 1).");
  EXPECT_FALSE(results::AnalizaCabeceraMedida(Escribe({"THETA 0 10 --- 11", "PHI 0 10 Deg 11"})));
  EXPECT_EQ(Rangos(), (std::vector<std::string>{"0.00", "90.00", "1.00", "0.00", "270.00", "90.00"}));
}

TEST_F(Cabecera, OnlyAPairOfConsecutiveLinesCounts) {
  AnalizaLineas({"THETA 0 90 Deg 91", "PHI 0 90 Deg 2"});
  const std::vector<std::string> antes = Rangos();
  // THETA's partner line is spent: EJEX is not taken as the start of a pair, and the file holds
  // none, which its box says.
  host.ExpectBox("ERROR MEDIDA", "No se pudo analizar el fichero\r\nPuede estar dañado\r\n" + kSinPareja);
  AnalizaLineas({"THETA -5 5 Deg 11", "EJEX 0 10 mm 11", "EJEY 0 10 mm 11"});
  host.VerifyAllUsed();
  EXPECT_EQ(results::TipoActual, "ESFERICO");
  EXPECT_EQ(Rangos(), antes);
  // A later pair overwrites an earlier one.
  AnalizaLineas({"THETA -5 5 Deg 11", "PHI 0 90 Deg 2", "", "EJEX 0 10 mm 11", "EJEY 0 20 mm 11"});
  EXPECT_EQ(results::TipoActual, "PLANO");
  EXPECT_EQ(corvane::test::rep::TextoInterpolacion(5), "2.00");
  EXPECT_EQ(host.Boxes().size(), 1u);
}

TEST_F(Cabecera, OnePointAxes) {
  AnalizaLineas({"THETA 0 0 Deg 1", "PHI 0 90 Deg 2"});
  EXPECT_EQ(corvane::test::rep::TextoInterpolacion(2), "1");
  EXPECT_TRUE(host.Boxes().empty());
  host.AnswerBox(forms::vbOK);
  AnalizaLineas({"THETA 0 5 Deg 1", "PHI 0 90 Deg 2"});
  EXPECT_EQ(corvane::test::rep::TextoInterpolacion(2), "1");
  ASSERT_EQ(host.Boxes().size(), 1u);
  EXPECT_EQ(host.Boxes()[0].title, "ERROR MEDIDA");
  EXPECT_EQ(host.Boxes()[0].text, "No se pudo analizar el fichero\r\nPuede estar dañado\r\n"
                                  "C:\\H.RNF, line 1: an axis of one point from 0.00 to 5.00 has no step.");

  // The same undefined steps all through a file: one box for the file.
  host.AnswerBox(forms::vbOK);
  std::vector<std::string> lineas;
  for (int k = 0; k < 40; ++k) lineas.insert(lineas.end(), {"THETA 0 5 Deg 1", "PHI 0 90 Deg 1"});
  AnalizaLineas(lineas);
  EXPECT_EQ(host.Boxes().size(), 2u);
}

// A value of an axis line is read whole by the reader of its kind: a damaged one (a number with
// more after it, one beyond a double, one longer than any number is written, a count that is no
// whole number) refuses the file with one box naming the file, the line and the word, and nothing
// of the file is taken: "-90abc" is not -90.00 by its leading digits.
TEST_F(Cabecera, ADamagedValueRefusesTheFileWithOneBoxNamingItsLineAndWord) {
  AnalizaLineas({"THETA 0 90 Deg 91", "PHI 0 90 Deg 2"});
  const std::vector<std::string> antes = Rangos();
  const std::string kError = "No se pudo analizar el fichero\r\nPuede estar dañado\r\nC:\\H.RNF, line ";
  const std::string largo = "0." + std::string(38, '0') + "1";
  const struct {
    const char* nombre;
    std::vector<std::string> lineas;
    std::string caja;  // after kError
  } casos[] = {
      {"letters after the start", {"THETA -90abc 90 Deg 181", "PHI 0 180 Deg 2"},
       "1: the start \"-90abc\" of THETA is not a number."},
      {"a field after the end", {"THETA -90 90;X Deg 181", "PHI 0 180 Deg 2"}, "1: the end \"90;X\" of THETA is not a number."},
      {"beyond a double", {"THETA -1E999 10 Deg 3", "PHI 0 90 Deg 2"}, "1: the start \"-1E999\" of THETA is not a number."},
      {"an exponent of no digits", {"THETA 0 1E+ Deg 3", "PHI 0 90 Deg 2"}, "1: the end \"1E+\" of THETA is not a number."},
      {"a number no axis reaches", {"THETA -1.0E+300 1.0E+300 Deg 3", "PHI 0 90 Deg 2"},
       "1: the start \"-1.0E+300\" of THETA is beyond the values of an axis."},
      {"a decimal comma", {"EJEX 0 9,5 mm 3", "EJEY 0 10 mm 2"}, "1: the end \"9,5\" of EJEX is not a number."},
      {"longer than a number", {"THETA 0 10 Deg 3", "PHI " + largo + " 90 Deg 2"},
       "2: the start \"" + largo + "\" of PHI is not a number."},
      {"a count of no digits", {"PHI 0 355 Deg 72", "EJEZ 0 100 mm 1.5"},
       "2: the number of values \"1.5\" of EJEZ is not a count of values (a whole number from 1)."},
      {"a count of nothing", {"PHI 0 355 Deg 72", "EJEZ 0 100 mm 0"},
       "2: the number of values \"0\" of EJEZ is not a count of values (a whole number from 1)."},
      {"a count beyond a whole number", {"THETA 0 10 Deg 3", "PHI 0 90 Deg 9" + std::string(5000, '9')},
       "2: the number of values \"9" + std::string(199, '9') + "...\" of PHI is not a count of values (a whole number from 1)."},
      {"a damaged pair after a sound one", {"THETA 0 10 Deg 3", "PHI 0 90 Deg 2", "", "THETA 0 1E999 Deg 3", "PHI 0 90 Deg 2"},
       "4: the end \"1E999\" of THETA is not a number."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    host.ExpectBox("ERROR MEDIDA", kError + c.caja);
    EXPECT_FALSE(results::AnalizaCabeceraMedida(Escribe(c.lineas)));
    host.VerifyAllUsed();
    EXPECT_EQ(results::TipoActual, "ESFERICO");
    EXPECT_EQ(Rangos(), antes);
  }
  for (const forms::BoxRecord& b : host.Boxes()) EXPECT_LT(b.text.size(), 400u);
}

TEST_F(Cabecera, FilesThatAreNotMeasurementHeaders) {
  AnalizaLineas({"THETA 0 90 Deg 91", "PHI 0 90 Deg 2"});
  const std::vector<std::string> antes = Rangos();

  // redudo's mask: PH and TH (or SIN(TH)) are no axis pair; nothing changes, and its one box says
  // the file holds none (a file of random bytes the same).
  CreaRutaCompleta("C:\\MASCARAS");
  ASSERT_EQ(EscribeGalibo("C:\\MASCARAS", "ITU"), 0);
  ASSERT_EQ(EscribeGalibo("C:\\MASCARAS", "CTK", "CTETH-213K  ", "-0.25", "0.25", "0.01"), 0);
  std::string binario;
  for (int i = 0; i < 4096; ++i) binario += static_cast<char>((i * 53 + 7) % 256);
  paths::WriteAll("C:\\MASCARAS\\BIN.CAB", binario);
  for (const char* f : {"C:\\MASCARAS\\ITU.CAB", "C:\\MASCARAS\\CTK.CAB", "C:\\MASCARAS\\BIN.CAB"}) {
    host.ExpectBox("ERROR MEDIDA", "No se pudo analizar el fichero\r\nPuede estar dañado\r\n" + std::string(f) +
                                       kSinPareja.substr(kSinPareja.find(" holds")));
    EXPECT_FALSE(results::AnalizaCabeceraMedida(f));
  }
  host.VerifyAllUsed();
  EXPECT_EQ(results::TipoActual, "ESFERICO");
  EXPECT_EQ(Rangos(), antes);

  // A missing file: the box of its open alone, nothing changed.
  host.AnswerBox(forms::vbOK);
  EXPECT_FALSE(results::AnalizaCabeceraMedida("C:\\NO\\ESTA.CAB"));
  EXPECT_EQ(host.Boxes().size(), 4u);
  EXPECT_EQ(Rangos(), antes);

  // A representation definition with a graphs block holds the lines EJEX / EJEY, whose automatic
  // flag stands where a start belongs: it is no axis pair of numbers, and is refused as such.
  host.ExpectBox("ERROR MEDIDA", "No se pudo analizar el fichero\r\nPuede estar dañado\r\nC:\\H.RNF, line 1: the start "
                                 "\"S\" of EJEX is not a number.");
  EXPECT_FALSE(results::AnalizaCabeceraMedida(Escribe({"EJEX          S             0             0             30",
                                              "EJEY          N             -40           0             10"})));
  EXPECT_EQ(results::TipoActual, "ESFERICO");
  EXPECT_EQ(Rangos(), antes);
}

}  // namespace
}  // namespace corvane::test

// The formatter against tables that gfortran wrote (tests/fixtures/tools/gfortran_*.txt).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>

#include <bit>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "tools/common/consola.h"
#include "tools/common/formato.h"

namespace corvane::tools {
namespace {

// Opens the named fixture under CORVANE_FIXTURES/tools and returns its lines without their line
// ends; a file that does not open records a non-fatal failure and yields an empty vector, which
// each caller's size assertion then stops.
std::vector<std::string> FixtureLines(const std::string& name) {
  std::ifstream in(std::string(CORVANE_FIXTURES) + "/tools/" + name);
  EXPECT_TRUE(in) << name;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Reads up to 16 hex digits as a 64-bit pattern and reinterprets it as a double, so a fixture
// value carries its exact bits with no decimal rounding on the way in.
double FromBits(const std::string& hex) { return std::bit_cast<double>(std::stoull(hex, nullptr, 16)); }

// An edit descriptor split into its letter, width w and decimals d; d stays 0 when the code has no
// point.
struct Code {
  char letter;
  int w;
  int d;
};

// For "G12.5" the point sits at 3, so w comes from "12" and d from "5"; for "I6" find gives npos,
// so substr(1, npos - 1) runs to the end, w is 6 and d stays 0.
Code ParseCode(const std::string& code) {
  Code c{code[0], 0, 0};
  std::size_t dot = code.find('.');
  c.w = std::stoi(code.substr(1, dot - 1));
  if (dot != std::string::npos) c.d = std::stoi(code.substr(dot + 1));
  return c;
}

// "<code> <value> [<field>]": hex bits for a real, a decimal integer for I and integer G lines.
TEST(GfortranFormat, EveryFieldOfTheGoldenTable) {
  std::vector<std::string> lines = FixtureLines("gfortran_format.txt");
  // More than 800 lines are required, so an empty or cut-short fixture fails here rather than
  // passing with nothing checked.
  ASSERT_GT(lines.size(), 800u);
  int checked = 0;
  for (const std::string& line : lines) {
    std::size_t sp1 = line.find(' ');
    std::size_t sp2 = line.find(' ', sp1 + 1);
    std::string code = line.substr(0, sp1);
    std::string value = line.substr(sp1 + 1, sp2 - sp1 - 1);
    // The field starts two characters past the second blank, skipping " [", and its length drops
    // the closing "]": for "I3 5 [  5]" sp1 is 2, sp2 is 4 and the field is substr(6, 3), "  5",
    // with its blanks kept.
    std::string expected = line.substr(sp2 + 2, line.size() - sp2 - 3);
    Code c = ParseCode(code);
    // Any value that is not 16 characters long counts as a decimal integer, which is how an
    // integer G line is told from a real G line with the same letter.
    bool integer = c.letter == 'I' || value.size() != 16;
    std::string got;
    if (integer) {
      std::int64_t v = std::stoll(value);
      got = c.letter == 'I' ? FormatI(v, c.w) : FormatGInteger(v, c.w);
    } else {
      double v = FromBits(value);
      // Reals go by letter to the G, F or E formatter; any other letter stops the test and names
      // the line.
      switch (c.letter) {
        case 'G': got = FormatG(v, c.w, c.d); break;
        case 'F': got = FormatF(v, c.w, c.d); break;
        case 'E': got = FormatE(v, c.w, c.d); break;
        default: FAIL() << line;
      }
    }
    EXPECT_EQ(got, expected) << line;
    ++checked;
  }
  // The count reaching the number of lines shows that every line of the table was compared.
  EXPECT_EQ(checked, static_cast<int>(lines.size()));
}

// "REAL <bits>" then the line gfortran's print * wrote; "CASE <name>" then the line of that case.
TEST(GfortranFormat, ListDirectedLines) {
  std::vector<std::string> lines = FixtureLines("gfortran_list.txt");
  // Lines come in pairs, a head then the line gfortran wrote, so an odd count means a broken
  // table.
  ASSERT_EQ(lines.size() % 2, 0u);
  double x1 = 1.0, x2 = -2.5, x3 = 0.1;
  for (std::size_t n = 0; n < lines.size(); n += 2) {
    const std::string& head = lines[n];
    const std::string& expected = lines[n + 1];
    std::string got;
    // rfind with position 0 tests for the prefix "REAL "; any other head is "CASE <name>", and
    // substr(5) drops "CASE ".
    if (head.rfind("REAL ", 0) == 0) {
      got = FreeLine({FromBits(head.substr(5))});
    } else {
      std::string name = head.substr(5);
      if (name == "two reals") got = FreeLine({x2, x3});
      else if (name == "text") got = FreeLine({"# ESCRITURA      : FICHERO CABECERA DE SALIDA"});
      else if (name == "text with trailing blanks") got = FreeLine({"abc   "});
      else if (name == "two texts") got = FreeLine({"EL FICHERO DE CABECERA ", "C:\\TMP\\A.RNF"});
      else if (name == "text integer") got = FreeLine({"abc", 5});
      else if (name == "integer text") got = FreeLine({5, "abc"});
      else if (name == "integers") got = FreeLine({5, -7, 2147483647});
      else if (name == "real text") got = FreeLine({x1, "abc"});
      else if (name == "text real") got = FreeLine({"abc", x1});
      else if (name == "empty") got = FreeLine(std::vector<FreeItem>{});
      else if (name == "blank") got = FreeLine({" "});
      else FAIL() << "unknown case " << name;
    }
    EXPECT_EQ(got, expected) << head;
  }
}

// "<code> [<field>] <bits>" or "ERR": formatted reads with blanks ignored and implied decimals.
TEST(GfortranFormat, FieldReads) {
  std::vector<std::string> lines = FixtureLines("gfortran_read.txt");
  ASSERT_GT(lines.size(), 100u);
  for (const std::string& line : lines) {
    std::size_t open = line.find('[');
    std::size_t close = line.rfind(']');
    // The code ends one character before "[", and rfind takes the last "]", so a "]" inside the
    // field does not cut it short.
    Code c = ParseCode(line.substr(0, open - 1));
    std::string field = line.substr(open + 1, close - open - 1);
    std::string result = line.substr(close + 2);
    // gfortran's own field is the first w columns of the text it was given.
    field.resize(static_cast<std::size_t>(c.w), ' ');
    if (c.letter == 'I') {
      if (result == "ERR") {
        EXPECT_THROW(ReadIField(field), FortranIoError) << line;
      } else {
        EXPECT_EQ(ReadIField(field), std::stoll(result)) << line;
      }
    } else if (result == "ERR") {
      EXPECT_THROW(ReadRealField(field, c.d), FortranIoError) << line;
    } else {
      double got = ReadRealField(field, c.d);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::stoull(result, nullptr, 16)) << line << " got " << got;
    }
  }
}

// The reader's own conversion against strtod, which rounds every decimal text to the nearest
// double: texts of every length and exponent, with a point, implied decimals or an exponent.
TEST(FieldReads, EveryDecimalTextGivesTheNearestDouble) {
  // A fixed seed makes the same 200000 texts on every run, so a failure can be reproduced.
  std::mt19937_64 azar(20060424);
  auto digitos = [&](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>('0' + azar() % 10);
    return s;
  };
  for (int caso = 0; caso < 200000; ++caso) {
    const std::string entero = digitos(static_cast<int>(azar() % 12));
    const std::string fraccion = digitos(static_cast<int>(azar() % 22));
    const bool punto = azar() % 4 != 0;
    const int exponente = static_cast<int>(azar() % 700) - 350;
    const bool conExponente = azar() % 3 == 0;
    const int implicitos = static_cast<int>(azar() % 11);
    std::string texto = (azar() % 2 ? "-" : "") + entero + (punto ? "." : "") + fraccion;
    if (conExponente) texto += "E" + std::to_string(exponente);
    // Texts with no digits are skipped only after every random draw for the case, so later cases
    // stay the same.
    if (entero.empty() && fraccion.empty()) continue;
    // The same number as strtod reads it: implied decimals where the text has no point.
    std::string referencia = texto;
    // Without a point the implied decimals lower the exponent: "123" with 2 implied becomes
    // "123e-2", 1.23, and "45E3" with 1 implied becomes "45e2".
    if (!punto) referencia = (conExponente ? texto.substr(0, texto.find('E')) : texto) + "e" +
                             std::to_string((conExponente ? exponente : 0) - implicitos);
    const double esperado = std::strtod(referencia.c_str(), nullptr);
    // strtod gives an infinity when the decimal value lies beyond the largest double, and in that
    // case the reader must throw instead of returning a value.
    if (!std::isfinite(esperado)) {
      EXPECT_THROW(ReadRealField(texto, implicitos), FortranIoError) << texto;
      continue;
    }
    const double leido = ReadRealField(texto, implicitos);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(leido), std::bit_cast<std::uint64_t>(esperado))
        << texto << " with " << implicitos << " implied decimals";
    // Only texts with a point go to the list reader, since a list read takes no implied decimals
    // and would read a text without a point differently.
    if (punto) {
      double lista = 0;
      ASSERT_EQ(ParseListReal(texto, lista), RealRead::Ok) << texto;
      ASSERT_EQ(std::bit_cast<std::uint64_t>(lista), std::bit_cast<std::uint64_t>(esperado)) << texto;
    }
  }
}

// A value beyond the largest double is an error, never 0 nor an infinity; one below the smallest
// is the nearest value.
TEST(FieldReads, OverflowIsAnErrorAndUnderflowTheNearestValue) {
  // Even after the 10 implied decimals these stay too large: "1e999" becomes 1e989, and 20 nines
  // times 1e300 becomes about 1e310.
  for (const char* texto : {"1e999", "1.0E+999", "-1.0D+400", "1.8E308", "99999999999999999999E300"}) {
    EXPECT_THROW(ReadRealField(texto, 10), FortranIoError) << texto;
    double v = 0;
    EXPECT_EQ(ParseListReal(texto, v), RealRead::Overflow) << texto;
  }
  try {
    ReadRealField("   1.0E+999", 5);
  } catch (const FortranIoError& e) {
    // The message quotes the field exactly as it was given, leading blanks included.
    EXPECT_STREQ(e.what(), "Value overflowed during real read in item \"   1.0E+999\"");
  }
  // Underflow far below the smallest subnormal rounds to zero and raises no error.
  EXPECT_EQ(ReadRealField("1e-999", 10), 0.0);
  EXPECT_EQ(ReadRealField("1.0e-310", 10), 1e-310);
  EXPECT_EQ(ReadRealField("1e-310", 10), 1e-320);  // ten implied decimals
  // The largest finite double reads exactly and is not taken as an overflow.
  EXPECT_EQ(ReadRealField("1.7976931348623157E308", 10), 1.7976931348623157E308);
  double v = -1;
  EXPECT_EQ(ParseListReal("-1e-400", v), RealRead::Ok);
  EXPECT_EQ(v, 0.0);
  // A negative value that underflows keeps its sign; signbit is needed because -0.0 compares equal
  // to 0.0.
  EXPECT_TRUE(std::signbit(v));
}

// A trailing X before a slash or at the end writes nothing, so the first and last records are
// empty lines.
TEST(FormatRecord, TrailingSkipsWriteNothingAndSlashesEndLines) {
  EXPECT_EQ(Record().X(1).Slash().A("LEVEL OF RECORDS: 1", 19).Slash().X(1).Lines(),
            (std::vector<std::string>{"", "LEVEL OF RECORDS: 1", ""}));
  EXPECT_EQ(Record().A("abc", 3).X(5).A("d", 1).Lines(), std::vector<std::string>{"abc     d"});
  // A width shorter than the text keeps its first 5 characters; a wider one puts the text at the
  // right, giving three blanks before "ab".
  EXPECT_EQ(Record().A("abcdefgh", 5).A("ab", 5).Lines(), std::vector<std::string>{"abcde   ab"});
}

}  // namespace
}  // namespace corvane::tools

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/error/vberror.h"
#include "platform/text/vbtext.h"
#include "tests/support/fines_linea.h"
#include "tests/support/valores_clase.h"

TEST(Val, LeadingNumberOfText) {
  struct Case {
    std::string text;
    double value;
  } cases[] = {
      {"12.5", 12.5},   {"  -3", -3},       {"1 2 3", 123},      {"12abc", 12},     {"abc", 0},
      {"", 0},          {".5", 0.5},        {"-.25", -0.25},     {"1E3", 1000},     {"1e", 1},
      {"2.5E-1x", 0.25}, {"12,5", 12},      {"\t7\n8", 78},      {"+4", 4},         {"-", 0},
      {"1.2.3", 1.2},   {"3D2", 300},
      // A NUL byte in a damaged file ends the number; it is no exponent letter.
      {std::string("9.\0" "500", 6), 9}, {std::string("7\0" "1", 3), 7},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(corvane::text::Val(c.text), c.value) << c.text;
}

// Beyond the range of a double the runtime raises Overflow (error 6); below it the value is 0.
TEST(Val, BeyondTheRangeOfADouble) {
  using namespace corvane::text;
  const std::string digits309 = "2" + std::string(308, '0');
  const std::string digits400 = "9" + std::string(399, '9');
  for (const std::string& text : {std::string("1E400"), std::string("-1E400"), std::string("1D400"),
                                  std::string("1.8E308"), std::string("0.001E312"), digits309, digits400,
                                  "-" + digits400 + ".5", std::string("1E+99999999999999999999"),
                                  std::string(" 1 E 4 0 0 abc")}) {
    try {
      Val(text);
      ADD_FAILURE() << "no error for " << text;
    } catch (const corvane::VbError& e) {
      EXPECT_EQ(e.Number(), corvane::kErrOverflow) << text;
    }
    EXPECT_FALSE(ValInRange(text).has_value()) << text;
  }
  struct Case {
    std::string text;
    double value;
  } inRange[] = {
      {"1.7976931348623157E308", 1.7976931348623157e308}, {"1E308", 1e308},        {"-1E308", -1e308},
      {"1E-400", 0},                                      {"-1E-400", 0},          {"0E999999", 0},
      {"0." + std::string(400, '0') + "1", 0},            {digits309 + "E-300", 2e8}, {"1E-99999999999999999999", 0},
      {digits309 + "E-700", 0},
  };
  for (const Case& c : inRange) {
    EXPECT_DOUBLE_EQ(Val(c.text), c.value) << c.text;
    EXPECT_EQ(ValInRange(c.text), std::optional<double>(c.value)) << c.text;
  }
}

TEST(Format, DigitPatterns) {
  struct Case {
    double v;
    const char* pattern;
    const char* expected;
  } cases[] = {
      {800, "00000", "00800"},   {10500, "00000", "10500"},   {123456, "00000", "123456"},
      {1.5, "0.00", "1.50"},     {0.125, "0.00", "0.13"},     {-1.005, "0.00", "-1.01"},
      {2.5, "0", "3"},           {0.5, "##0.00", "0.50"},     {123.456, "##0.00", "123.46"},
      {1234.5, "##0.00", "1234.50"}, {0.0004, "#0.000", "0.000"}, {-0.0004, "0.000", "0.000"},
      {35.5, "0.0000", "35.5000"}, {999.9999, "0.000", "1000.000"}, {0.5, "#.00", ".50"},
  };
  for (const Case& c : cases) EXPECT_EQ(corvane::text::Format(c.v, c.pattern), c.expected) << c.v << " " << c.pattern;
}

// A single as CStr writes it: seven significant digits, the leading zero kept.
TEST(FormatSingle, SevenSignificantDigits) {
  using namespace corvane::text;
  EXPECT_EQ(FormatSingle(0.5f), "0.5");
  EXPECT_EQ(FormatSingle(45.6f), "45.6");
  EXPECT_EQ(FormatSingle(179.99998f), "180");
  EXPECT_EQ(FormatSingle(-0.25f), "-0.25");
  EXPECT_EQ(FormatSingle(-0.0f), "0");
  EXPECT_EQ(FormatSingle(1234567.8f), "1234568");
  EXPECT_EQ(FormatSingle(1e-5f), "1E-05");
  EXPECT_EQ(FormatSingle(12345678.0f), "1.234568E+07");
}

TEST(FormatGeneral, FifteenSignificantDigits) {
  using namespace corvane::text;
  EXPECT_EQ(FormatGeneral(359.99 * 100), "35999");
  EXPECT_EQ(FormatGeneral(0.05 * 10), ".5");
  EXPECT_EQ(FormatGeneral(-0.25), "-.25");
  EXPECT_EQ(FormatGeneral(0), "0");
  EXPECT_EQ(FormatGeneral(10.5 * 1000), "10500");
  EXPECT_EQ(FormatGeneral(1e15), "1E+15");
  EXPECT_EQ(FormatGeneral(0.00001), "1E-05");
  EXPECT_EQ(FormatGeneral(0.0001), ".0001");
  EXPECT_EQ(FormatGeneral(1.0 / 3.0), ".333333333333333");
  EXPECT_EQ(Str(3), " 3");
  EXPECT_EQ(Str(-3), "-3");
  EXPECT_EQ(PrintNumber(4), " 4 ");
}

// A computed value as a window shows it (15 significant digits, a "0" before the point) and as a
// command or a control file carries it (the shortest text that reads back as the same double).
TEST(FormatNumber, AComputedValueForAWindowAndForACommand) {
  struct Caso {
    double valor;
    const char* ventana;
    const char* comando;
  };
  const Caso casos[] = {
      {12, "12", "12"},
      {0.5, "0.5", "0.5"},
      {-0.25, "-0.25", "-0.25"},
      {-60, "-60", "-60"},
      {360.0 / 7, "51.4285714285714", "51.42857142857143"},
      {0.1 + 0.2, "0.3", "0.30000000000000004"},
      {0.00001, "1E-05", "1e-05"},
      {10000, "10000", "10000"},
      {100000, "100000", "1e+05"},
      {1e15, "1E+15", "1e+15"},
      {-0.0, "0", "-0"},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(corvane::text::FormatNumber(c.valor, corvane::text::NumberForm::Window), c.ventana) << c.comando;
    EXPECT_EQ(corvane::text::FormatNumber(c.valor, corvane::text::NumberForm::Exact), c.comando) << c.ventana;
  }
}

TEST(CInt, HalvesToEvenAndOverflow) {
  using namespace corvane::text;
  EXPECT_EQ(CInt(2.5), 2);
  EXPECT_EQ(CInt(3.5), 4);
  EXPECT_EQ(CInt(-2.5), -2);
  EXPECT_EQ(CInt(32767.4), 32767);
  EXPECT_EQ(CInt(-32768), -32768);
  EXPECT_THROW(CInt(32767.5), corvane::VbError);
  EXPECT_THROW(CInt(-32769), corvane::VbError);
  try {
    CInt(1e9);
  } catch (const corvane::VbError& e) {
    EXPECT_EQ(e.Number(), corvane::kErrOverflow);
  }
}

TEST(PrintZones, FieldsStartAtFourteenColumnZones) {
  using namespace corvane::text;
  EXPECT_EQ(Zoned({"LIMITES", "C:\\X"}), "LIMITES       C:\\X");
  EXPECT_EQ(Zoned({"CALIBRACIONES", "     ", "C:\\CAL"}), std::string("CALIBRACIONES") + std::string(15, ' ') + "C:\\CAL");
  // A field that ends exactly at a zone end is followed by a whole zone of blanks.
  EXPECT_EQ(Zoned({"ABCDEFGHIJKLMN", "X"}), std::string("ABCDEFGHIJKLMN") + std::string(14, ' ') + "X");
  EXPECT_EQ(Zoned({"", "10.5"}), std::string(14, ' ') + "10.5");
  EXPECT_EQ(PrintLine().Text("NO_FREC").Zone().Number(2).str(), "NO_FREC        2 ");
}

TEST(Strings, RuntimeFunctionsOnWindows1252) {
  using namespace corvane::text;
  EXPECT_EQ(UCase("señal límite"), "SEÑAL LÍMITE");
  EXPECT_EQ(LCase("ÁÉÍÓÚ"), "áéíóú");
  EXPECT_TRUE(EqualsNoCase("x.med", "X.MED"));
  EXPECT_EQ(Trim("  a b \t "), "a b \t");
  EXPECT_EQ(Mid("ABCDEF", 3, 2), "CD");
  EXPECT_EQ(Mid("ABC", 5), "");
  EXPECT_EQ(Right("ABC", 5), "ABC");
  EXPECT_EQ(InStr(1, "A\\B\\C", "\\"), 2u);
  EXPECT_EQ(InStr(3, "A\\B\\C", "\\"), 4u);
  EXPECT_EQ(std::string("LÍMITES").size(), 7u);  // one byte a character
}

TEST(Strings, Cp1252RoundTripsThroughUtf8) {
  using namespace corvane::text;
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
  EXPECT_EQ(Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");
  EXPECT_EQ(Utf8ToCp1252("\xE2\x82\xAC"), "\x80");
}

TEST(Lines, CrLfAndLfAreBothLineEnds) {
  using namespace corvane::text;
  auto lines = corvane::text::SplitLines("A\r\nB\n\r\nC");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "A");
  EXPECT_EQ(lines[1], "B");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "C");
  EXPECT_EQ(SplitLines("A\r\n").size(), 1u);
  EXPECT_TRUE(SplitLines("").empty());
  EXPECT_EQ(SplitLines("\fX\r\n")[0], "\fX");
}

// One rule for every line end (tests/support/fines_linea.h): CR LF, LF and a lone CR each end
// one line (a file saved by an editor that writes CR alone), and so do CR CR LF and LF CR, each as
// one end, so a CR never stays at the end or inside a line and no empty line appears between two.
TEST(Lines, EveryLineEndOfTheTable) {
  using namespace corvane::text;
  for (const corvane::test::CasoFinLinea& c : corvane::test::FinesDeLinea()) {
    SCOPED_TRACE(Cp1252ToUtf8(QuoteForBox(c.contenido)));
    EXPECT_EQ(SplitLines(c.contenido), c.lineas);
    // NextLine walks the same lines and stops at the end of the content.
    std::vector<std::string> walked;
    const std::string_view content = c.contenido;
    for (std::size_t pos = 0; pos < content.size();) walked.emplace_back(NextLine(content, pos));
    EXPECT_EQ(walked, c.lineas);
  }
  std::size_t pos = 99;
  EXPECT_EQ(NextLine("AB", pos), "");
  EXPECT_EQ(pos, 2u);
}

TEST(Text, QuoteForBoxBoundsAndMasks) {
  using namespace corvane::text;
  EXPECT_EQ(QuoteForBox("MEDIDAS 3"), "MEDIDAS 3");
  EXPECT_EQ(QuoteForBox("A\tB\rC\x01\x7F\xD1"), "A?B?C??\xD1");  // Windows-1252 letters stay
  const std::string mega(1 << 20, 'x');
  EXPECT_EQ(QuoteForBox(mega), std::string(200, 'x') + "...");
  EXPECT_EQ(QuoteForBox("abcdef", 3), "abc...");
  EXPECT_EQ(QuoteForBox("abc", 3), "abc");
}

// A list in a box: entries on lines of their own while they fit in the room, the rest counted;
// the room left is what a second list of the same box may take.
TEST(Text, ListForBoxKeepsEntriesWithinTheRoomAndCountsTheRest) {
  using namespace corvane::text;
  struct Case {
    const char* name;
    std::vector<std::string> entries;
    std::size_t room;
    std::string indent, list;
    std::size_t left;
  } cases[] = {
      {"nothing to list", {}, 100, "", "", 100},
      {"all fit exactly", {"A.RNF", "B.RNF"}, 14, "", "\r\nA.RNF\r\nB.RNF", 0},
      {"one character short of the second", {"A.RNF", "B.RNF"}, 13, "", "\r\nA.RNF\r\n... and 1 more", 6},
      {"indented, the room counts the indent", {"X", "Y", "Z"}, 10, "    ", "\r\n    X\r\n    ... and 2 more", 3},
      {"no room for even the first", {"A.RNF"}, 3, "", "\r\n... and 1 more", 3},
      {"order kept: a short entry after a long one is not taken out of turn",
       {"SHORT", std::string(50, 'L'), "S"}, 20, "", "\r\nSHORT\r\n... and 2 more", 13},
  };
  for (Case& c : cases) {
    std::size_t room = c.room;
    EXPECT_EQ(ListForBox(c.entries, room, c.indent), c.list) << c.name;
    EXPECT_EQ(room, c.left) << c.name;
  }
  // A thousand names of 200 characters give a list within its room and one count.
  const std::vector<std::string> many(1000, std::string(200, 'n'));
  std::size_t room = 600;
  const std::string list = ListForBox(many, room);
  EXPECT_LE(list.size(), 600u + 20u);
  EXPECT_NE(list.find("\r\n... and 998 more"), std::string::npos);
}

// The one reader of a number that a file holds or a field takes, and of a whole number, against
// the tables of their kinds: plain decimals as the files and windows write them; everything that a
// leading-number read would take by its first digits is refused whole.
TEST(Text, ParseDecimalReadsEveryTextAsTheDecimalsTableSays) {
  for (const corvane::test::Lectura<double>& c : corvane::test::Decimales()) {
    SCOPED_TRACE(corvane::text::QuoteForBox(c.texto, 30));
    const std::optional<double> v = corvane::text::ParseDecimal(c.texto);
    ASSERT_EQ(v.has_value(), c.valor.has_value());
    if (v) {
      EXPECT_EQ(*v, *c.valor);
      EXPECT_FALSE(std::signbit(*v) && *v == 0) << "-0 reads as 0";
    }
  }
}

TEST(Text, ParseWholeReadsEveryTextAsTheWholeNumbersTableSays) {
  for (const corvane::test::Lectura<long>& c : corvane::test::Enteros()) {
    SCOPED_TRACE(corvane::text::QuoteForBox(c.texto, 30));
    EXPECT_EQ(corvane::text::ParseWhole(c.texto), c.valor);
  }
}

// The reader of a number in an instrument's reply or an outside program's result: the signs and
// exponents instruments and Fortran programs write are taken whole; whatever a leading-number read
// would take by its first digits is refused.
TEST(Text, ParseReplyNumberTakesInstrumentNumbersWhole) {
  using namespace corvane::text;
  const struct {
    std::string palabra;
    std::optional<double> valor;
  } casos[] = {
      {"+1.23400000E-01", 0.1234}, {"181", 181},        {"+181", 181},      {"-.5", -0.5},     {"1E+02", 100},
      {"1e2", 100},                {"2.5e-3", 0.0025},  {"-0", 0},          {"0.98", 0.98},    {"5.", 5},
      {"-1.0000000000000000E-002", -0.01},              {"1E308", 1e308},
      {"12abc", std::nullopt},     {"1;X", std::nullopt}, {"9,5", std::nullopt}, {"1 2", std::nullopt},
      {" 5", std::nullopt},        {"5 ", std::nullopt},  {"5\n", std::nullopt}, {"", std::nullopt},
      {"+", std::nullopt},         {".", std::nullopt},   {"E5", std::nullopt},  {"1E", std::nullopt},
      {"1E+", std::nullopt},       {"1E5.5", std::nullopt}, {"1E1234", std::nullopt}, {"1e400", std::nullopt},
      {"1D+02", std::nullopt},     {"3.0.0", std::nullopt}, {"++1", std::nullopt}, {"+-1", std::nullopt},
      {"inf", std::nullopt},       {"nan", std::nullopt}, {"0x10", std::nullopt}, {"(1.0,0.0)", std::nullopt},
      {std::string(33, '1'), std::nullopt},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.palabra);
    const std::optional<double> v = ParseReplyNumber(c.palabra);
    ASSERT_EQ(v.has_value(), c.valor.has_value());
    if (v) {
      EXPECT_DOUBLE_EQ(*v, *c.valor);
      EXPECT_FALSE(std::signbit(*v) && *v == 0) << "-0 reads as 0";
    }
  }
  // A count must be whole.
  EXPECT_EQ(ParseReplyWhole("+181"), 181);
  EXPECT_EQ(ParseReplyWhole("1.81E+02"), 181);
  EXPECT_EQ(ParseReplyWhole("-3"), -3);
  EXPECT_EQ(ParseReplyWhole("181.5"), std::nullopt);
  EXPECT_EQ(ParseReplyWhole("3E+09"), std::nullopt);
  EXPECT_EQ(ParseReplyWhole("181x"), std::nullopt);
}

// The text a number is written back with reads back to the same double, in plain decimals.
TEST(Text, FormatDecimalIsShortestPlainAndReadsBack) {
  using namespace corvane::text;
  const struct {
    double v;
    const char* texto;
  } casos[] = {{0.5, "0.5"}, {-180, "-180"}, {0.3, "0.3"}, {-0.0, "0"}, {12.125, "12.125"},
               {1e-7, "0.0000001"}, {1e20, "100000000000000000000"}, {10.0004, "10.0004"}};
  for (const auto& c : casos) {
    EXPECT_EQ(FormatDecimal(c.v), c.texto);
    if (std::string(c.texto).size() <= kNumberTextMax) {
      EXPECT_EQ(ParseDecimal(FormatDecimal(c.v)), c.v == 0 ? 0 : c.v);
    }
  }
}

// The one reader of a frequency: plain decimals of the files and windows, above 0, in the 11
// characters of a header's FREQUENCY field. A decimal comma, a sign, an exponent, "inf" and "nan"
// are none; nothing it reads ever overflows.
TEST(Text, ParseFrequencyTakesPlainDecimalsOnly) {
  const struct {
    std::string palabra;
    std::optional<double> valor;
  } casos[] = {
      {"9.5", 9.5},        {"12", 12},         {"0012.500", 12.5},  {".5", 0.5},         {"50.", 50},
      {"99.99999999", 99.99999999},            {"12.12345678", 12.12345678},            {"0.001", 0.001},
      {"9,5", std::nullopt}, {"1e1", std::nullopt}, {"-0", std::nullopt},   {"0", std::nullopt},
      {"0.000", std::nullopt}, {"-5", std::nullopt}, {"+5", std::nullopt},  {"-1e300", std::nullopt},
      {"", std::nullopt},  {".", std::nullopt}, {"1.2.3", std::nullopt}, {"9.5x", std::nullopt},
      {"inf", std::nullopt}, {"nan", std::nullopt}, {" 9.5", std::nullopt}, {"12.123456789", std::nullopt},
      {"100." + std::string(1000000, '0'), std::nullopt}, {std::string(400, '1'), std::nullopt},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.palabra.substr(0, 20));
    const std::optional<double> v = corvane::text::ParseFrequency(c.palabra);
    ASSERT_EQ(v.has_value(), c.valor.has_value());
    if (v) {
      EXPECT_DOUBLE_EQ(*v, *c.valor);
    }
  }
}

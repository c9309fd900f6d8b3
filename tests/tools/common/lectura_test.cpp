// List-directed reads of control files, tool file names, dates and the ends of a tool.
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/text/vbtext.h"
#include "tests/support/fines_linea.h"
#include "tests/support/temp_range.h"
#include "tools/common/herramientas.h"

namespace corvane::tools {
namespace {

class LecturaTest : public ::testing::Test {
 protected:
  void Write(const std::string& relative, const std::string& bytes) {
    std::ofstream(range_.Host(relative), std::ios::binary | std::ios::trunc) << bytes;
  }
  test::TempRange range_;
};

TEST_F(LecturaTest, ListReadsTextsNumbersSeparatorsAndSlash) {
  struct Case {
    const char* input;
    std::string text;
    std::int32_t integer;
    double real;
    long linesUsed;
  };
  // Each case reads (text, integer, real) from a file whose first line is the input; the next
  // line "9 9.5" supplies what the first lacks.
  const std::vector<Case> cases = {
      {"'C:\\TMP\\A B.RNF'   NORDAT", "C:\\TMP\\A B.RNF", 9, 9.5, 2},  // one item per read, below
      {"'It''s', 3, 2.5", "It's", 3, 2.5, 1},
      {"abc,7,-1.5e2 rest of line", "abc", 7, -150.0, 1},
      {"abc\t7\t1d-1", "abc", 7, 0.1, 1},
      {"abc 7 /", "abc", 7, -1.0, 1},                 // "/" leaves the real unchanged
      {"abc /", "abc", -1, -1.0, 1},
      {"abc,,4.25", "abc", -1, 4.25, 1},              // null value keeps the integer
      {"abc 2*", "abc", -1, -1.0, 1},                 // two null values
      {"\"dq\" 1 2", "dq", 1, 2.0, 1},
      {"abc", "abc", 9, 9.5, 2},                      // continues on the next line
  };
  for (const Case& c : cases) {
    Write("CTRL.TXT", std::string(c.input) + "\r\n9 9.5\r\nlast\r\n");
    InputFile in;
    ASSERT_TRUE(in.Open("C:\\CTRL.TXT"));
    std::string text = "old";
    std::int32_t integer = -1;
    double real = -1;
    if (std::string(c.input).find("NORDAT") != std::string::npos) {
      // One item per read: the rest of the line is dropped and the next read takes a new line.
      in.List({ListTarget::Text(text)});
      in.List({ListTarget::Integer(integer), ListTarget::Real(real)});
      EXPECT_EQ(text, c.text);
      EXPECT_EQ(integer, c.integer);
      EXPECT_EQ(real, c.real);
      EXPECT_EQ(in.LineNumber(), c.linesUsed);
      continue;
    }
    in.List({ListTarget::Text(text), ListTarget::Integer(integer), ListTarget::Real(real)});
    EXPECT_EQ(text, c.text) << c.input;
    EXPECT_EQ(integer, c.integer) << c.input;
    EXPECT_EQ(real, c.real) << c.input;
    EXPECT_EQ(in.LineNumber(), c.linesUsed) << c.input;
  }
}

// "[<line>] [<text>] <integer> <bits>" or "[<line>] ERR": what gfortran's list-directed read of
// (text, integer, real) took from the line, followed by a line "9 9.5".
TEST_F(LecturaTest, ListReadsAsGfortranDoes) {
  std::ifstream table(std::string(CORVANE_FIXTURES) + "/tools/gfortran_list_read.txt");
  int cases = 0;
  for (std::string row; std::getline(table, row); ++cases) {
    std::size_t close = row.find("] ");
    std::string line = row.substr(1, close - 1);
    std::string result = row.substr(close + 2);
    Write("CTRL.TXT", line + "\r\n9 9.5\r\n");
    InputFile in;
    ASSERT_TRUE(in.Open("C:\\CTRL.TXT"));
    std::string text = "old";
    std::int32_t integer = -1;
    double real = -1;
    auto read = [&] { in.List({ListTarget::Text(text), ListTarget::Integer(integer), ListTarget::Real(real)}); };
    if (result == "ERR") {
      EXPECT_THROW(read(), FortranIoError) << row;
      continue;
    }
    read();
    std::istringstream expected(result);
    std::string bracketed, bits;
    std::int32_t n = 0;
    expected >> bracketed >> n >> bits;
    EXPECT_EQ("[" + text + "]", bracketed) << row;
    EXPECT_EQ(integer, n) << row;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(real), std::stoull(bits, nullptr, 16)) << row;
  }
  EXPECT_EQ(cases, 18);
}

TEST_F(LecturaTest, ListReadErrors) {
  Write("CTRL.TXT", "'A'\r\nX\r\n");
  InputFile in;
  ASSERT_TRUE(in.Open("C:\\CTRL.TXT"));
  std::string text;
  std::int32_t integer = 0;
  in.List({ListTarget::Text(text)});
  try {
    in.List({ListTarget::Integer(integer)});
    FAIL() << "a letter read as an integer";
  } catch (const FortranIoError& e) {
    EXPECT_STREQ(e.what(), "Bad integer for item 1 in list input");
    EXPECT_EQ(e.Where(), 2);
  }
  EXPECT_THROW(in.List({ListTarget::Text(text)}), FortranIoError);  // end of file
  // A repeat count beyond gfortran's 200000000 is refused with its message, before it is converted.
  for (const char* linea : {"5 99999999999999999999*7", "5 200000001*7"}) {
    Write("CTRL.TXT", std::string(linea) + "\r\n");
    ASSERT_TRUE(in.Open("C:\\CTRL.TXT"));
    try {
      in.List({ListTarget::Integer(integer), ListTarget::Integer(integer)});
      FAIL() << linea;
    } catch (const FortranIoError& e) {
      EXPECT_STREQ(e.what(), "Repeat count overflow in item 2 of list input") << linea;
      EXPECT_EQ(e.Where(), 1);
    }
  }
  Write("CTRL.TXT", "5 200000000*7\r\n");
  ASSERT_TRUE(in.Open("C:\\CTRL.TXT"));
  in.List({ListTarget::Integer(integer), ListTarget::Integer(integer)});
  EXPECT_EQ(integer, 7);
  EXPECT_FALSE(in.Open("C:\\NADA.TXT"));
  EXPECT_FALSE(std::filesystem::exists(range_.Host("NADA.TXT")));  // not created by the attempt
}

TEST_F(LecturaTest, FormattedReadOfShortLinesAndSlash) {
  Write("F.TXT", "#\r\n 1234\r\n");
  InputFile in;
  ASSERT_TRUE(in.Open("C:\\F.TXT"));
  FieldReader r = in.Read();
  EXPECT_EQ(r.X(1).A(72), std::string(72, ' '));
  EXPECT_EQ(r.Slash().I(3), 12);
  EXPECT_THROW(in.Read(), FortranIoError);
}

// Lines come through a buffer far smaller than the file: every line as the file holds it, CR LF
// or LF, across the buffer's refills; a line longer than the buffer reads as its first kMaxLine
// characters and the next line follows it.
TEST_F(LecturaTest, LargeFilesAreReadLineByLineThroughTheBuffer) {
  std::mt19937 azar(7);
  std::vector<std::string> lineas;
  std::string bytes;
  for (std::size_t total = 0; total < 3 * InputFile::kMaxLine;) {
    std::string l(azar() % 300, 'a');
    for (char& c : l) c = static_cast<char>('a' + azar() % 26);
    bytes += l + (azar() % 2 ? "\r\n" : "\n");
    total += l.size() + 2;
    lineas.push_back(l);
  }
  const std::string larga(InputFile::kMaxLine + 1000, 'x');
  bytes += larga + "\r\nfin";
  Write("GRANDE.ASC", bytes);
  InputFile in;
  ASSERT_TRUE(in.Open("C:\\GRANDE.ASC"));
  for (const std::string& l : lineas) ASSERT_EQ(in.Read().A(static_cast<int>(l.size()) + 1), l + " ");
  EXPECT_EQ(in.Read().A(static_cast<int>(InputFile::kMaxLine) + 5),
            larga.substr(0, InputFile::kMaxLine) + std::string(5, ' '));
  EXPECT_EQ(in.Read().A(3), "fin");
  EXPECT_THROW(in.Read(), FortranIoError);
  EXPECT_EQ(in.LineNumber(), static_cast<long>(lineas.size()) + 2);
}

TEST_F(LecturaTest, NamesResolveThroughTheDriveMapOrAsHostPaths) {
  std::filesystem::create_directories(range_.Host("Tmp/Sub"));
  Write("Tmp/Sub/Data.Rnf", "x");
  EXPECT_EQ(RutaHost("  C:\\TMP\\SUB\\DATA.RNF  "), range_.Host("Tmp/Sub/Data.Rnf"));
  EXPECT_EQ(RutaHost(range_.Host("Tmp/Sub/Data.Rnf").string()), range_.Host("Tmp/Sub/Data.Rnf"));
  paths::ChDir("C:\\TMP");
  EXPECT_EQ(RutaHost("sub\\data.rnf"), range_.Host("Tmp/Sub/Data.Rnf"));
  EXPECT_THROW(RutaHost("Q:\\X"), FortranIoError);  // a drive that is not mapped
  Result resultado;
  OutputFile out(resultado, "C:\\TMP\\SUB\\NEW.TXT");
  out.Line("a");
  out.Close();
  resultado.Commit();
  EXPECT_EQ(std::filesystem::file_size(range_.Host("Tmp/Sub/NEW.TXT")), 3u);
}

TEST(FechaHoraTest, DayMonthYearAndTime) {
  std::tm t{};
  t.tm_year = 2006 - 1900;
  t.tm_mon = 3;
  t.tm_mday = 4;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 7;
  FechaHora f = FechaHoraDe(t);
  EXPECT_EQ(f.fecha, "04-APR-06");
  EXPECT_EQ(f.hora, "09:05:07");
  t.tm_mon = 11;
  t.tm_year = 2010 - 1900;
  EXPECT_EQ(FechaHoraDe(t).fecha, "04-DEC-10");
  FijaHoraHerramienta(t);
  EXPECT_EQ(AhoraHerramienta().fecha, "04-DEC-10");
  FijaHoraHerramienta(std::nullopt);
}

// The moment a recorded run gives the tools: 2006-04-24 10:11:12 UTC (date -u +%s). A value that
// is no whole number leaves the system's clock.
TEST(FechaHoraTest, TheMomentOfTheEnvironmentIsTakenAsUtc) {
  ::setenv("CORVANE_TOOL_MOMENT", "1145873472", 1);
  const FechaHora f = AhoraHerramienta();
  EXPECT_EQ(f.fecha, "24-APR-06");
  EXPECT_EQ(f.hora, "10:11:12");
  ::setenv("CORVANE_TOOL_MOMENT", "1145873472s", 1);
  EXPECT_NE(AhoraHerramienta().fecha, "24-APR-06");
  ::unsetenv("CORVANE_TOOL_MOMENT");
}

TEST(RunToolTest, ExitStatusesAndStopTexts) {
  std::ostringstream out;
  EXPECT_EQ(RunTool(out, [](Console& con) { con.Free({"HA LEIDO TODO"}); }), kExitNormal);
  EXPECT_EQ(RunTool(out, [](Console& con) { con.Stop(" - FIN -"); }), kExitNormal);
  EXPECT_EQ(RunTool(out, [](Console& con) { con.Stop(kEjecucionInterrumpida, kExitStopped); }), kExitStopped);
  EXPECT_EQ(out.str(), " HA LEIDO TODO\n - FIN -\nEJECUCION INTERRUMPIDA\n");
  std::ostringstream names;
  EXPECT_EQ(RunTool(names, [](Console& con) { CompruebaLongitudNombre(con, std::string(73, 'a'), 72, "FICHERO"); }),
            kExitIoError);
  EXPECT_EQ(names.str(), "\n EL NOMBRE DEL FICHERO TIENE MAS DE 72 CARACTERES:\n " + std::string(73, 'a') +
                             "\nNO SE GENERA EL FICHERO DE SALIDA\n");
  EXPECT_EQ(RunTool(names, [](Console& con) { CompruebaLongitudNombre(con, std::string(72, 'a'), 72, "X"); }),
            kExitNormal);
}

// A name read from a control file may be a whole damaged line: the refusal quotes it on one line
// of the console, its first 200 characters and "...", a line end or control byte shown as "?".
TEST(RunToolTest, ARefusedNameIsQuotedOnOneBoundedLine) {
  struct Caso {
    const char* nombre;
    std::string leido, citado;
  } casos[] = {
      {"a megabyte", std::string(1 << 20, 'n'), std::string(200, 'n') + "..."},
      {"line ends and control bytes", "C:\\A\r\nB\x01" + std::string(100, 'c') + std::string("\0\x7F", 2),
       "C:\\A??B?" + std::string(100, 'c') + "??"},
  };
  for (const Caso& c : casos) {
    std::ostringstream out;
    EXPECT_EQ(RunTool(out, [&](Console& con) { CompruebaLongitudNombre(con, c.leido, 100, "FICHERO DE CABECERA"); }),
              kExitIoError)
        << c.nombre;
    EXPECT_EQ(out.str(), "\n EL NOMBRE DEL FICHERO DE CABECERA TIENE MAS DE 100 CARACTERES:\n " + c.citado +
                             "\nNO SE GENERA EL FICHERO DE SALIDA\n")
        << c.nombre;
  }
}

// A file name read from a list: a TAB between two parts of an unquoted name stays in it (and the
// name is then refused for holding a control character), where a plain text ends at it; TABs
// before a "!" comment, a blank, a comma, "/" or the end of the line still end the name. Inside
// apostrophes a TAB is part of any text. No name that holds a control character opens a file.
TEST_F(LecturaTest, AnUnquotedNameRunsOnOverATabGluedToMoreOfIt) {
  struct Caso {
    std::string linea;
    std::string nombre, texto;  // read by Name and by Text
    std::string siguiente;      // the item after the name (from the next line when its line has none)
  };
  const std::string nul("C:\\X\\AB\0.CAB", 12);
  const std::vector<Caso> casos = {
      {"C:\\X\\AB.CAB", "C:\\X\\AB.CAB", "C:\\X\\AB.CAB", "next"},
      {"C:\\X\\AB_12000\t.CAB", "C:\\X\\AB_12000\t.CAB", "C:\\X\\AB_12000", "next"},
      {"C:\\X\\AB\t\t.CAB 2", "C:\\X\\AB\t\t.CAB", "C:\\X\\AB", "2"},
      {"C:\\X\\K.KRV\t! fichero de salida", "C:\\X\\K.KRV", "C:\\X\\K.KRV", "!"},
      {"C:\\X\\AB_12000\t.KRV\t! fichero", "C:\\X\\AB_12000\t.KRV", "C:\\X\\AB_12000", "!"},
      {"C:\\X\\AB.CAB\t\t", "C:\\X\\AB.CAB", "C:\\X\\AB.CAB", "next"},
      {"C:\\X\\AB.CAB\t NORDAT", "C:\\X\\AB.CAB", "C:\\X\\AB.CAB", "NORDAT"},
      {"C:\\X\\AB.CAB\t,Z", "C:\\X\\AB.CAB", "C:\\X\\AB.CAB", "Z"},
      {"C:\\X\\AB.CAB\t/Z", "C:\\X\\AB.CAB", "C:\\X\\AB.CAB", "old"},
      {"'C:\\X\\AB\t.CAB'\t! corte", "C:\\X\\AB\t.CAB", "C:\\X\\AB\t.CAB", "!"},
      {nul + " x", nul, nul, "x"},
  };
  for (const Caso& c : casos) {
    Write("CTRL.TXT", c.linea + "\r\nnext line\r\n");
    for (const bool comoNombre : {true, false}) {
      InputFile in;
      ASSERT_TRUE(in.Open("C:\\CTRL.TXT"));
      std::string leido, siguiente = "old";
      in.List({comoNombre ? ListTarget::Name(leido) : ListTarget::Text(leido), ListTarget::Text(siguiente)});
      EXPECT_EQ(leido, comoNombre ? c.nombre : c.texto) << text::QuoteForBox(c.linea) << (comoNombre ? " as a name" : "");
      if (comoNombre) {
        EXPECT_EQ(siguiente, c.siguiente) << text::QuoteForBox(c.linea);
      }
      if (comoNombre) {
        EXPECT_EQ(in.LineNumber(), c.siguiente == "next" ? 2 : 1) << text::QuoteForBox(c.linea);
      }
    }
    if (c.nombre.find_first_of(std::string("\t\0", 2)) != std::string::npos) {
      EXPECT_THROW(RutaHost(c.nombre), FortranIoError) << text::QuoteForBox(c.linea);
    }
  }
  Write("AB.CAB\x7F", "x");
  EXPECT_THROW(RutaHost("C:\\AB.CAB\x7F"), FortranIoError);
}

// A name holding a control character: one refusal naming the character by its code and place, the
// name on one line with it shown as "?", and the status of a file error. Blanks and a name without
// one pass.
TEST(RunToolTest, ANameHoldingAControlCharacterIsRefused) {
  std::ostringstream out;
  EXPECT_EQ(RunTool(out, [](Console& con) {
              CompruebaCaracteresNombre(con, "C:\\TMP\\P\t.RNF", "FICHERO DE CABECERA DE SALIDA");
            }),
            kExitIoError);
  EXPECT_EQ(out.str(),
            "\n EL NOMBRE DEL FICHERO DE CABECERA DE SALIDA CONTIENE UN CARACTER DE CONTROL (CODIGO 9) EN LA POSICION 9:\n"
            " C:\\TMP\\P?.RNF\nNO SE GENERA EL FICHERO DE SALIDA\n");
  std::ostringstream nul;
  EXPECT_EQ(RunTool(nul, [](Console& con) { CompruebaCaracteresNombre(con, std::string("AB\0", 3), "FICHERO"); }),
            kExitIoError);
  EXPECT_EQ(nul.str(), "\n EL NOMBRE DEL FICHERO CONTIENE UN CARACTER DE CONTROL (CODIGO 0) EN LA POSICION 3:\n AB?\n"
                       "NO SE GENERA EL FICHERO DE SALIDA\n");
  std::ostringstream bien;
  EXPECT_EQ(RunTool(bien, [](Console& con) { CompruebaCaracteresNombre(con, "  C:\\A B\\ÑU.RNF  ", "FICHERO"); }),
            kExitNormal);
  EXPECT_EQ(bien.str(), "");
}

// Every line a tool reads: all of it, up to the end of the file.
std::vector<std::string> LineasDe(InputFile& in) {
  std::vector<std::string> lineas;
  for (;;) {
    try {
      lineas.emplace_back(in.Read().Rest());
    } catch (const FortranIoError&) {
      return lineas;
    }
  }
}

// The tools end lines by corvane's one table (tests/support/fines_linea.h): CR LF, LF, CR CR LF
// and LF CR each end one line, and so does a lone CR in a file without LF; in a file of LF ends a
// CR that no LF follows stays in its line.
TEST_F(LecturaTest, LinesEndByCorvanesTable) {
  for (const test::CasoFinLinea& c : test::FinesDeLinea()) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.contenido)));
    Write("FINES.TXT", c.contenido);
    InputFile in;
    ASSERT_TRUE(in.Open("C:\\FINES.TXT"));
    EXPECT_EQ(LineasDe(in), c.LineasHerramientas());
  }
}

// A file larger than the buffer: every kind of line end also where it falls across the buffer's
// refills (its first character the last of one fill, the rest in the next), and a CR that no LF
// follows, which stays in its line in this file of LF ends, likewise.
TEST_F(LecturaTest, LineEndsAcrossTheBufferReadTheSame) {
  const char* const fines[] = {"\r\n", "\n", "\r", "\r\r\n", "\n\r"};
  std::string contenido;
  std::vector<std::string> esperadas;
  std::string enCurso;  // a line that a lone CR carries on
  for (std::size_t i = 0; contenido.size() < 3 * InputFile::kMaxLine; ++i) {
    const std::string linea = std::to_string(i) + std::string(i % 97, 'x');
    const std::string fin = fines[i % 5];
    contenido += linea + fin;
    enCurso += linea;
    if (fin == "\r") {
      enCurso += fin;
    } else {
      esperadas.push_back(enCurso);
      enCurso.clear();
    }
  }
  if (!enCurso.empty()) esperadas.push_back(enCurso);
  Write("GRANDE.TXT", contenido);
  InputFile in;
  ASSERT_TRUE(in.Open("C:\\GRANDE.TXT"));
  const std::vector<std::string> leidas = LineasDe(in);
  ASSERT_EQ(leidas.size(), esperadas.size());
  EXPECT_TRUE(leidas == esperadas);
}

}  // namespace
}  // namespace corvane::tools

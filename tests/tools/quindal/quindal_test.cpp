// quindal: the result pair of a measurement in the acquisition's layout against a header laid out
// by hand, the correction's identities at the centre sample, the console, and every refusal.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/text/vbtext.h"
#include "tests/support/measurement_fixture.h"
#include "tests/support/temp_range.h"
#include "tools/common/herramientas.h"
#include "tools/quindal/quindal.h"

namespace corvane::tools {
namespace {

namespace fs = std::filesystem;

// Base of every file name the tests pass to quindal; the checks look for these files at
// range_.Host("TMP/XX_12000.*"), so C:\TMP names the temporary range's TMP folder, and each test
// appends .RNF/.BNF for the input pair, .QUI for the control file and .RCF/.BCF for the result
// pair.
const std::string kBase = "C:\\TMP\\XX_12000";

// Values without a zero anywhere, different in every cut.
std::complex<double> Sample(int f, int i, int j) {
  // f picks the function (1 or 2), i the outer sample and j the inner one; for example Sample(1,
  // 91, 1) is 0.3 + 0.91 - 0.7 + 0.05 = 0.56 real and 0.2 - 0.05 + 8.281 - 0.3 = 8.131 imaginary.
  return {0.3 * f + 0.01 * i - 0.7 * j + 0.05, 0.2 * j - 0.05 * f + 0.001 * i * i - 0.3};
}

// The control file as the processing run writes it: print zones, CR LF.
std::string ControlFile(const std::string& input, const std::string& excitation = " 1 ",
                        const std::string& header = kBase + ".RCF", const std::string& binary = kBase + ".BCF") {
  // The first line holds only "#"; the "short control file" case keeps it and the input name and
  // nothing more, and the run stops at end of file.
  std::string out = "#\r\n";
  // Each of the first three lines is a value followed, one print zone on, by a label; the file
  // names are quoted.
  out += text::PrintLine().Text("'" + input + "'").Zone().Text(" NORDAT").str() + "\r\n";
  // The excitation goes in unquoted and as given, so the "X" case reaches the integer read and
  // fails there.
  out += text::PrintLine().Text(excitation).Zone().Text(" IPOLD").str() + "\r\n";
  out += text::PrintLine().Text("'" + header + "'").Zone().Text(" NORRES").str() + "\r\n";
  // The binary name is the last line and carries no label.
  out += "'" + binary + "'\r\n";
  return out;
}

// Each test gets its own TempRange, so files left by one test are not seen by another.
class QuindalTest : public ::testing::Test {
 protected:
  // Only TMP is created; the refusal cases point outputs at C:\NOPE, which never exists, so those
  // opens fail.
  void SetUp() override { fs::create_directories(range_.Host("TMP")); }
  // Undoes the fixed clock set by the byte-identical header test, so later runs see real time
  // again.
  void TearDown() override { FijaHoraHerramienta(std::nullopt); }

  // Only the names and the value function are set; counts and angles keep MeasurementPair's
  // defaults, which the tests treat as 181 outer samples and 2 inner ones.
  test::MeasurementPair Pair() {
    test::MeasurementPair p;
    p.header = kBase + ".RNF";
    p.binary = kBase + ".BNF";
    p.value = Sample;
    return p;
  }
  // Binary mode keeps the CR LF as written, and trunc replaces the previous case's control file.
  void WriteControl(const std::string& bytes) {
    std::ofstream(range_.Host("TMP/XX_12000.QUI"), std::ios::binary | std::ios::trunc) << bytes;
  }
  // Calls the tool in-process with the default arguments, the control and output names; the
  // console text goes into console and the exit status is returned for comparison with kExitNormal
  // and the refusal statuses.
  int Run(std::string& console, std::vector<std::string> args = {kBase + ".QUI", kBase + ".QUO"}) {
    std::ostringstream out;
    int status = PROGRAMA_QUINDAL(args, out);
    console = out.str();
    return status;
  }
  bool Exists(const std::string& relative) { return fs::exists(range_.Host(relative)); }

  test::TempRange range_;
};

// Read in binary mode so its CR LF line ends survive the byte-for-byte comparison with the run's
// header.
std::string Golden() {
  std::ifstream in(std::string(CORVANE_FIXTURES) + "/tools/quindal/XX_12000.RCF", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// getline splits on '\n' only and yields no empty entry after a final newline, so the console's
// line counts exclude it.
std::vector<std::string> Lines(const std::string& console) {
  std::vector<std::string> lines;
  std::istringstream in(console);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// tm_year counts from 1900 and tm_mon from zero; this is the moment written on the golden header's
// creation line.
std::tm FixedTime() {
  std::tm t{};
  t.tm_year = 2006 - 1900;
  t.tm_mon = 3;
  t.tm_mday = 24;
  t.tm_hour = 10;
  t.tm_min = 11;
  t.tm_sec = 12;
  return t;
}

// The correction's identities at the centre and the kept ratios elsewhere, against the input.
void ExpectCorrected(const std::vector<std::complex<double>>& out, int n1, const std::function<std::complex<double>(int, int, int)>& in) {
  using C = std::complex<double>;
  // n1 outer samples, 2 inner samples and 2 functions; with n1 = 181 that is 724 values.
  ASSERT_EQ(out.size(), static_cast<std::size_t>(2 * n1 * 2));
  // Function k is the slowest index, then outer sample i, then inner sample j; for n1 = 181,
  // at(91, 2, 1) is entry 90 * 2 + 1 = 181, and function 2 starts at entry 362. Note that in()
  // takes the function first.
  auto at = [&](int i, int j, int k) { return out[static_cast<std::size_t>(((k - 1) * n1 + (i - 1)) * 2 + (j - 1))]; };
  // The middle outer sample, the lower of the two when n1 is even: 181 gives 91, 4 gives 2, 2 and
  // 1 give 1.
  const int ic = (n1 - 1) / 2 + 1;
  // a1 and a2 combine the two functions' centre values; the output must equal them at the centre,
  // with a1 in both diagonal places (negated for function 2) and a2 in both cross places.
  const C a1 = (in(1, ic, 1) - in(2, ic, 2)) / 2.0;
  const C a2 = (in(2, ic, 1) + in(1, ic, 2)) / 2.0;
  // Relative tolerance above magnitude 1 and absolute below it, so values close to zero do not
  // demand an impossible relative precision.
  auto near = [](C x, C y) { return std::abs(x - y) <= 1e-13 * std::max(1.0, std::abs(y)); };
  EXPECT_TRUE(near(at(ic, 1, 1), a1)) << at(ic, 1, 1) << " " << a1;
  EXPECT_TRUE(near(at(ic, 2, 2), -a1)) << at(ic, 2, 2) << " " << -a1;
  EXPECT_TRUE(near(at(ic, 1, 2), a2)) << at(ic, 1, 2) << " " << a2;
  EXPECT_TRUE(near(at(ic, 2, 1), a2)) << at(ic, 2, 1) << " " << a2;
  // Away from the centre each function and inner sample must be the input scaled by a single
  // complex factor, so output ratios to the centre equal input ratios; checked at the first, an
  // inner (61 for 181) and the last outer sample.
  for (int i : {1, n1 / 3 + 1, n1})
    for (int j = 1; j <= 2; ++j)
      for (int k = 1; k <= 2; ++k)
        EXPECT_TRUE(near(at(i, j, k) / at(ic, j, k), in(k, i, j) / in(k, ic, j))) << i << " " << j << " " << k;
}

// Runs the built executable through the shell the way the processing run starts it, and checks
// console, header and binary together.
TEST_F(QuindalTest, RunsFromTheCommandLineAsTheProcessingRunStartsIt) {
  using C = std::complex<double>;
  test::MeasurementPair p = Pair();
  test::WriteMeasurementPair(p);
  WriteControl(ControlFile(p.header));

  const std::string exe = std::string(CORVANE_BUILD_DIR) + "/tools-bin/quindal-voru2";
  // The drive map sends C: to the range root, so the backslashed C:\TMP names in the arguments and
  // inside the control file resolve into the range.
  const std::string command = "cd '" + range_.Root().string() + "' && CORVANE_DRIVES='C=" + range_.Root().string() +
                              "' '" + exe + "' 'C:\\TMP\\XX_12000.QUI' 'C:\\TMP\\XX_12000.QUO'";
  // The clock is read before and after the run, and the console's day may match either, which
  // covers a run that crosses midnight.
  const FechaHora before = AhoraHerramienta();
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string console;
  char buf[4096];
  // Reads until fread returns 0, so all of the console is collected before pclose.
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) console.append(buf, n);
  // pclose returns a wait status, decoded below with WIFEXITED and WEXITSTATUS.
  const int status = ::pclose(pipe);
  const FechaHora after = AhoraHerramienta();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << console;

  // The console, line by line.
  std::vector<std::string> lines = Lines(console);
  ASSERT_EQ(lines.size(), 23u) << console;
  // The console first echoes the input header name, padded to 100 columns after one leading blank.
  EXPECT_EQ(lines[0], " " + PadRight(p.header, 100));
  // Centre index for the default 181 outer samples: (181 - 1) / 2 + 1.
  const int ic = 91;
  // The two factors printed on the console: each corrected centre value over the input centre
  // value of the same place, function 1 inner 1 and function 2 inner 1.
  const C f1 = ((Sample(1, ic, 1) - Sample(2, ic, 2)) / 2.0) / Sample(1, ic, 1);
  const C f2 = ((Sample(2, ic, 1) + Sample(1, ic, 2)) / 2.0) / Sample(2, ic, 1);
  for (int n : {1, 2}) {
    const C f = n == 1 ? f1 : f2;
    // Each factor line holds the real part then the imaginary part, read as two doubles.
    std::istringstream numbers(lines[static_cast<std::size_t>(n)]);
    double re = 0, im = 0;
    numbers >> re >> im;
    EXPECT_NEAR(re, f.real(), 1e-14) << lines[static_cast<std::size_t>(n)];
    EXPECT_NEAR(im, f.imag(), 1e-14) << lines[static_cast<std::size_t>(n)];
  }
  EXPECT_EQ(lines[3], " HA LEIDO TODO");
  const std::string x10(10, ' ');
  // The banner frame is 48 columns after 10 blanks; an empty row is 5 X, 38 blanks and 5 X, which
  // also makes 48.
  const std::string frame = x10 + std::string(48, 'X');
  const std::string empty = x10 + "XXXXX" + std::string(38, ' ') + "XXXXX";
  const std::vector<std::string> bannerTop = {"", "", frame, empty,
                                              x10 + "XXXXX             QUINDAL.EXE              XXXXX",
                                              x10 + "XXXXX            Version  01.0             XXXXX",
                                              x10 + "XXXXX           ===============            XXXXX", empty};
  for (std::size_t n = 0; n < bannerTop.size(); ++n) EXPECT_EQ(lines[4 + n], bannerTop[n]) << n;
  std::smatch day, hour;
  // The day and hour are matched by pattern and captured, since the real clock fills them; the
  // captures are reused for the header.
  ASSERT_TRUE(std::regex_match(lines[12], day, std::regex(x10 + "XXXXX   DIA:    (\\d\\d-[A-Z]{3}-\\d\\d) {20}XXXXX")))
      << lines[12];
  ASSERT_TRUE(std::regex_match(lines[13], hour, std::regex(x10 + "XXXXX   HORA: (\\d\\d:\\d\\d:\\d\\d) {21}XXXXX")))
      << lines[13];
  EXPECT_TRUE(day[1] == before.fecha || day[1] == after.fecha);
  EXPECT_EQ(lines[14], empty);
  EXPECT_EQ(lines[15], frame);
  for (std::size_t n = 16; n < 20; ++n) EXPECT_EQ(lines[n], "");
  EXPECT_EQ(lines[20], " # ESCRITURA      : FICHERO CABECERA DE SALIDA");
  EXPECT_EQ(lines[21], " # ESCRITURA      : FICHERO BINARIO DE RESULTADOS");
  EXPECT_EQ(lines[22], " - FIN DEL PROGRAMA QUINDAL-COMPACTO-");

  // The header: the hand-made golden file, with the creation line of this run.
  std::string golden = Golden();
  // The golden file carries a fixed creation line; replacing it with the console's day and hour
  // requires the header and the console to show the same moment.
  const std::string fixedCreation = "CREATION:   24-APR-06   10:11:12";
  golden.replace(golden.find(fixedCreation), fixedCreation.size(),
                 "CREATION:   " + day[1].str() + "   " + hour[1].str());
  EXPECT_EQ(test::ReadBytes(kBase + ".RCF"), golden);

  // The binary: 2 x 181 records of 32 bytes.
  EXPECT_EQ(fs::file_size(range_.Host("TMP/XX_12000.BCF")), 2u * 181u * 32u);
  // 32-byte records are two complex doubles, one per inner sample; 181 per function and 2
  // functions give 11584 bytes.
  ExpectCorrected(test::ReadComplexBinary(kBase + ".BCF"), 181, Sample);
  EXPECT_FALSE(Exists("TMP/XX_12000.QUO"));  // the second argument is not used
}

// Started by hand outside any range: no drive map in the environment, a relative control file
// name in another case than the file's, plain host paths inside it.
TEST_F(QuindalTest, AcceptsHostPathsAndARelativeControlFileOutsideTheRange) {
  // The input pair is given plain host paths instead of C: names.
  test::MeasurementPair p = Pair();
  const std::string tmp = range_.Host("TMP").string();
  p.header = tmp + "/in.rnf";
  p.binary = tmp + "/in.bnf";
  test::WriteMeasurementPair(p);
  std::ofstream(range_.Host("TMP/ctrl.qui"), std::ios::binary)
      << ControlFile(p.header, " 2 ", tmp + "/out.rcf", tmp + "/out.bcf");
  const std::string exe = std::string(CORVANE_BUILD_DIR) + "/tools-bin/quindal-voru2";
  // env -u removes the drive map, and CTRL.QUI differs in case from the ctrl.qui on disk, so the
  // run has to find the control file by a case-insensitive match in the current directory.
  const std::string command = "cd '" + tmp + "' && env -u CORVANE_DRIVES '" + exe + "' CTRL.QUI > /dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0);
  // The header has 25 lines, each ended by CR LF.
  std::vector<std::string> header = test::SplitCrLf(test::ReadBytes(tmp + "/out.rcf"));
  ASSERT_EQ(header.size(), 25u);
  // The binary name appears after 28 blanks, padded to its 72 columns.
  EXPECT_EQ(header[5], "ORGANIZATION OF: " + std::string(28, ' ') + PadRight(tmp + "/out.bcf", 72));
  ExpectCorrected(test::ReadComplexBinary(tmp + "/out.bcf"), 181, Sample);
}

TEST_F(QuindalTest, HeaderIsByteIdenticalWithAFixedTimeAndExcitationDoesNotMatter) {
  test::MeasurementPair p = Pair();
  test::WriteMeasurementPair(p);
  // With the clock fixed, the header must equal the golden file byte for byte, creation line
  // included.
  FijaHoraHerramienta(FixedTime());
  std::string first;
  // The excitation codes 1, 2, 3 and 0 must all give the same header and the same binary.
  for (const char* excitation : {" 1 ", " 2 ", " 3 ", " 0 "}) {
    WriteControl(ControlFile(p.header, excitation));
    std::string console;
    ASSERT_EQ(Run(console), kExitNormal) << console;
    EXPECT_EQ(test::ReadBytes(kBase + ".RCF"), Golden());
    EXPECT_NE(console.find("          XXXXX   DIA:    24-APR-06                    XXXXX\n"), std::string::npos);
    EXPECT_NE(console.find("          XXXXX   HORA: 10:11:12                     XXXXX\n"), std::string::npos);
    std::string binary = test::ReadBytes(kBase + ".BCF");
    // The first iteration's binary becomes the reference for the later ones.
    if (first.empty()) first = binary;
    EXPECT_EQ(binary, first) << excitation;
  }
}

// Whatever the input's phi range (45 to 135 here), the output header gives phi from 0 to 90 in 2
// samples, and small outer counts take the lower middle as centre.
TEST_F(QuindalTest, OutputPhiIsAlwaysZeroToNinetyAndSmallCountsUseTheLowerMiddle) {
  for (int n1 : {1, 2, 4}) {
    test::MeasurementPair p = Pair();
    p.n1 = n1;
    p.outerStart = -10;
    // With a single outer sample the start and end angles coincide.
    p.outerEnd = n1 == 1 ? -10 : 10.5;
    p.innerStart = 45;
    p.innerEnd = 135;
    test::WriteMeasurementPair(p);
    WriteControl(ControlFile(p.header));
    std::string console;
    ASSERT_EQ(Run(console), kExitNormal) << console;
    std::vector<std::string> header = test::SplitCrLf(test::ReadBytes(kBase + ".RCF"));
    ASSERT_EQ(header.size(), 25u);
    // The end column reads -10 for the single sample and 10.5 otherwise, so this checks that the
    // written range follows the input's.
    const std::string end = n1 == 1 ? " -10.00000000    " : "  10.50000000    ";
    EXPECT_EQ(header[21], "THETA            -10.00000000     " + end + "  Deg " + FormatI(n1, 4) + " EQUI  S   ");
    EXPECT_EQ(header[22], "PHI               0.000000000       90.00000000      Deg    2 EQUI  S   ");
    // For n1 = 4 the centre is sample 2, for n1 = 2 it is sample 1, as in ExpectCorrected.
    ExpectCorrected(test::ReadComplexBinary(kBase + ".BCF"), n1, Sample);
  }
}

// Each refusal: its exit status, its message, and what it leaves on disk.
TEST_F(QuindalTest, FailuresStopWithTheirMessageAndWriteNothing) {
  // One character over the 72 the tool accepts for the binary output name.
  const std::string longName = "C:\\TMP\\" + std::string(62, 'L') + ".BCF";  // 73 characters
  struct Case {
    const char* name;
    std::function<void(test::MeasurementPair&)> pair;  // changes to the input pair
    std::string control;                                // empty: the standard control file
    int status;
    std::string message;
    bool errorBlock = false;                            // the "## ERROR ##" block, twice
  };
  // The name of the input header, used by the cases that build their own control file.
  const std::string in = kBase + ".RNF";
  const std::vector<Case> cases = {
      {"missing header", nullptr, ControlFile("C:\\TMP\\NADA.RNF"), kExitStopped,
       " SE HA PRODUCIDO UN ERROR AL INTENTAR ABRIR\n EL FICHERO DE CABECERA C:\\TMP\\NADA.RNF\n"
       "NO SE GENERA EL FICHERO DE SALIDA\n"},
      {"one-function file", [](test::MeasurementPair& p) { p.functions = {"E_TH"}; }, "", kExitStopped,
       " EL FICHERO CONTIENE 1 FUNCIONES Y SE NECESITAN 2 (E_TH Y E_PH)\nNO SE GENERA EL FICHERO DE SALIDA\n"},
      {"802 samples", [](test::MeasurementPair& p) { p.n1 = 802; }, "", kExitStopped,
       " EL NUMERO DE VALORES DE LA VARIABLE EXTERIOR (802) ESTA FUERA DEL MARGEN 1 A 801\n"},
      {"three phi values", [](test::MeasurementPair& p) { p.n2 = 3; }, "", kExitStopped,
       " EL NUMERO DE VALORES DE LA VARIABLE INTERIOR (3) ESTA FUERA DEL MARGEN 1 A 2\n"},
      {"MPGH value type", [](test::MeasurementPair& p) { p.valueType = "MPGH "; }, "", kExitStopped,
       " EL TIPO DE VALOR ES \"MPGH \" Y SOLO SE ADMITE \"CMPLX\"\n"},
      {"over-long name", nullptr, ControlFile(in, " 1 ", kBase + ".RCF", longName), kExitIoError,
       " EL NOMBRE DEL FICHERO BINARIO DE SALIDA TIENE MAS DE 72 CARACTERES:\n " + longName + "\n"},
      {"zero centre sample",
       [](test::MeasurementPair& p) {
         // Zeroes one of the four centre values, function 2 at inner sample 2 of index 91; the run
         // must stop instead of dividing by it.
         p.value = [](int f, int i, int j) { return f == 2 && i == 91 && j == 2 ? std::complex<double>(0, 0) : Sample(f, i, j); };
       },
       "", kExitStopped, " LA MUESTRA CENTRAL DE THETA (INDICE 91) TIENE UN VALOR NULO:\n"},
      {"letter for the excitation code", nullptr, ControlFile(in, "X"), kExitIoError,
       "Fortran runtime error: Bad integer for item 1 in list input\n"},
      {"short control file", nullptr, "#\r\n'" + in + "'\r\n", kExitIoError, "Fortran runtime error: End of file\n"},
      {"unopenable output header", nullptr, ControlFile(in, " 1 ", "C:\\NOPE\\XX_12000.RCF"), kExitIoError,
       " IMPOSIBLE ABRIR EL FICHERO DE CABECERA DE SALIDA : C:\\NOPE\\XX_12000.RCF\nEJECUCION INTERRUMPIDA\n", true},
      {"unopenable output binary", nullptr, ControlFile(in, " 1 ", kBase + ".RCF", "C:\\NOPE\\XX_12000.BCF"),
       kExitIoError,
       " IMPOSIBLE ABRIR EL FICHERO BINARIO DE SALIDA : " + std::string(28, ' ') + PadRight("C:\\NOPE\\XX_12000.BCF", 72) +
           "\nEJECUCION INTERRUMPIDA\n",
       true},
  };
  // Outputs are removed before each case, so a file left by the previous case can neither satisfy
  // nor break this case's checks.
  for (const Case& c : cases) {
    fs::remove(range_.Host("TMP/XX_12000.RCF"));
    fs::remove(range_.Host("TMP/XX_12000.BCF"));
    test::MeasurementPair p = Pair();
    if (c.pair) c.pair(p);
    test::WriteMeasurementPair(p);
    // An empty control field means the standard file naming the default input.
    WriteControl(c.control.empty() ? ControlFile(in) : c.control);
    std::string console;
    EXPECT_EQ(Run(console), c.status) << c.name << "\n" << console;
    // The message is searched as a substring, since banner and echo text surround it.
    EXPECT_NE(console.find(c.message), std::string::npos) << c.name << "\n" << console;
    // Not even the header of a result whose binary cannot be written.
    EXPECT_FALSE(Exists("TMP/XX_12000.RCF")) << c.name;
    EXPECT_FALSE(Exists("TMP/XX_12000.BCF")) << c.name;
    // Names starting with a dot are the tool's temporary files; none may survive a refusal.
    for (const auto& entry : fs::directory_iterator(range_.Host("TMP")))
      EXPECT_NE(entry.path().filename().string()[0], '.') << c.name << ": a temporary left behind";
    // Searching again from just past the first match proves the block appears twice.
    if (c.errorBlock) {
      std::size_t first = console.find("## ERROR ##");
      EXPECT_NE(console.find("## ERROR ##", first + 1), std::string::npos) << "the block is written twice";
    }
  }
}

// Refusals that happen before any measurement is read: no control file, no argument, and an
// over-long control name.
TEST_F(QuindalTest, ControlFileFailures) {
  std::string console;
  // Missing control file: reported, and not left behind empty.
  EXPECT_EQ(Run(console), kExitStopped);
  EXPECT_EQ(console, " \n SE HA PRODUCIDO UN ERROR AL INTENTAR ABRIR\n EL FICHERO DE CONTROL " + kBase +
                         ".QUI\nNO SE GENERA EL FICHERO DE SALIDA\n");
  // The failed open must not create an empty control file.
  EXPECT_FALSE(Exists("TMP/XX_12000.QUI"));
  // No argument, and an argument longer than 72 characters.
  EXPECT_EQ(Run(console, {}), kExitStopped);
  EXPECT_NE(console.find("FALTA EL FICHERO DE CONTROL"), std::string::npos);
  // 7 + 70 + 4 = 81 characters; an over-long name gives kExitIoError, while a missing argument
  // gives kExitStopped.
  EXPECT_EQ(Run(console, {"C:\\TMP\\" + std::string(70, 'Q') + ".QUI"}), kExitIoError);
  EXPECT_NE(console.find("TIENE MAS DE 72 CARACTERES"), std::string::npos);
}

// The cases cover denominators with the larger real part and with the larger imaginary part,
// purely imaginary and purely real ones, and components of very different scale.
TEST(DivideSmithTest, BothBranchesAgainstTheTextbookQuotient) {
  using C = std::complex<double>;
  const std::vector<std::pair<C, C>> cases = {
      {{1, 2}, {3, 4}}, {{1, 2}, {4, 3}}, {{-5, 0.5}, {0, 2}}, {{7, -3}, {2, 0}}, {{1e-3, 1e3}, {1e2, -1e-2}}};
  for (const auto& [num, den] : cases) {
    // The squared magnitude of the denominator; expected is num times the conjugate of den,
    // divided by it.
    const double m = std::norm(den);
    const C expected((num.real() * den.real() + num.imag() * den.imag()) / m,
                     (num.imag() * den.real() - num.real() * den.imag()) / m);
    const C got = DivideSmith(num, den);
    // The tolerance scales with the size of the quotient, so large and small results are held to
    // the same relative precision.
    EXPECT_NEAR(got.real(), expected.real(), 1e-15 * std::abs(expected));
    EXPECT_NEAR(got.imag(), expected.imag(), 1e-15 * std::abs(expected));
  }
}

}  // namespace
}  // namespace corvane::tools

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/error/vberror.h"
#include "platform/paths/files.h"
#include "platform/process/process.h"
#include "tests/support/temp_range.h"

namespace fs = std::filesystem;

namespace {

void Install(const corvane::test::TempRange& range, const std::string& name) {
  fs::create_directories(range.Host("CORVANE/EXE"));
  fs::copy_file(CHILD_PROBE, range.Host("CORVANE/EXE/" + name), fs::copy_options::overwrite_existing);
}

int Wait(corvane::process::Child& child) {
  int code;
  while ((code = child.ExitCode()) == corvane::process::kStillActive)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return code;
}

}  // namespace

TEST(CommandLine, SplitsOnBlanksAndQuotes) {
  using namespace corvane::process;
  EXPECT_EQ(SplitCommandLine("  CHANGE   C:\\FichDorero.txt "), (std::vector<std::string>{"CHANGE", "C:\\FichDorero.txt"}));
  EXPECT_EQ(SplitCommandLine("a \"b c\"\td"), (std::vector<std::string>{"a", "b c", "d"}));
  EXPECT_TRUE(SplitCommandLine("").empty());
}

// A word quoted for a command line comes back whole, as a Windows program splits its own: blanks,
// quotes, backslashes before a quote and at the end of a folder's path. Backslashes elsewhere are
// plain characters, as the paths of the command lines hold them.
TEST(CommandLine, AQuotedWordComesBackWholeWhateverItHolds) {
  using namespace corvane::process;
  const std::string palabras[] = {"C:\\TMP\\AB_10000.CAB", "C:\\CAL\\SONDA 7\\fichcal.tri", "A\"B", "C:\\A\"B\\C*D",
                                  "C:\\CLIENTES\\",  "\\\"", "\"\"", "", "a\\\\b", "ends\\\\"};
  for (const std::string& w : palabras) {
    SCOPED_TRACE(w);
    EXPECT_EQ(SplitCommandLine("PROG " + QuoteArgument(w) + " " + QuoteArgument(w)), (std::vector<std::string>{"PROG", w, w}));
  }
  EXPECT_EQ(QuoteArgument("C:\\A B\\"), "\"C:\\A B\\\\\"");
  EXPECT_EQ(QuoteArgument("A\"B"), "\"A\\\"B\"");
  // The rule's corner cases: 2n backslashes before a quote are n and the quote groups; 2n+1 are n
  // and a quote of the word.
  EXPECT_EQ(SplitCommandLine("a\\\\\"b c\""), (std::vector<std::string>{"a\\b c"}));
  EXPECT_EQ(SplitCommandLine("a\\\"b c"), (std::vector<std::string>{"a\"b", "c"}));
  EXPECT_EQ(SplitCommandLine("C:\\TMP\\X.CAB"), (std::vector<std::string>{"C:\\TMP\\X.CAB"}));
}

TEST(CommandLine, FindsTheCommandWordInTheToolsFolder) {
  using namespace corvane;
  using namespace corvane::process;
  test::TempRange range;
  Install(range, "quindal-voru2");
  Install(range, "KARVO.exe");
  Install(range, "redudo");
  struct Case {
    std::string line;
    std::string program;
    std::vector<std::string> args;
  } cases[] = {
      {"quindal-voru2 T.QUI T.QUO", "quindal-voru2", {"T.QUI", "T.QUO"}},
      {"C:\\CORVANE\\EXE\\KARVO.exe", "KARVO.exe", {}},
      {"karvo", "KARVO.exe", {}},
      {Comspec() + " /C REDUDO C:\\x.GAI", "redudo", {"C:\\x.GAI"}},
      {"C:\\WINDOWS\\system32\\cmd.exe /c REDUDO.EXE a", "redudo", {"a"}},
      {" /C REDUDO a", "redudo", {"a"}},
  };
  for (const Case& c : cases) {
    Command cmd = ResolveCommand(c.line, "C:\\CORVANE\\EXE");
    EXPECT_EQ(cmd.program.filename().string(), c.program) << c.line;
    EXPECT_EQ(cmd.args, c.args) << c.line;
  }
}

TEST(CommandLine, AMissingProgramIsFileNotFoundWithItsName) {
  using namespace corvane;
  using namespace corvane::process;
  test::TempRange range;
  fs::create_directories(range.Host("CORVANE/EXE"));
  try {
    ResolveCommand("TRAMUL a.TRI a.TRO", "C:\\CORVANE\\EXE");
    FAIL();
  } catch (const VbError& e) {
    EXPECT_EQ(e.Number(), kErrFileNotFound);
    EXPECT_NE(e.Description().find("TRAMUL"), std::string::npos);
  }
  EXPECT_THROW(ResolveCommand("Q:\\X.exe", "C:\\CORVANE\\EXE"), VbError);
}

// A program that is there and cannot run is not "File not found": the error says that it cannot be
// started, and why. (A file without any execute bit runs for no one, the superuser included.)
TEST(CommandLine, AProgramThatIsThereAndCannotRunSaysWhyItCannotBeStarted) {
  using namespace corvane;
  using namespace corvane::process;
  test::TempRange range;
  const fs::path herramientas = range.Host("CORVANE/EXE");
  fs::create_directories(herramientas);
  // Copied without its execute bits, as a file copied from elsewhere or unpacked without them.
  fs::copy_file(CHILD_PROBE, herramientas / "KARVO.exe");
  fs::permissions(herramientas / "KARVO.exe", fs::perms::owner_read | fs::perms::owner_write);
  // A folder under a program's name.
  fs::create_directories(herramientas / "TRAMUL");
  // A file marked as a program that holds none.
  paths::WriteAll("C:\\CORVANE\\EXE\\MOLTEP", "\x7f" "ELF, and nothing of a program after it");
  fs::permissions(herramientas / "MOLTEP", fs::perms::owner_all);
  struct Caso {
    std::string linea, texto;
    int numero;
  } casos[] = {
      {"C:\\CORVANE\\EXE\\KARVO.exe",
       "The program C:\\CORVANE\\EXE\\KARVO.exe cannot be started: the system does not let it run (Permission denied).",
       kErrPermissionDenied},
      {"TRAMUL a.TRI a.TRO", "The program TRAMUL cannot be started: it is a folder, not a program.", kErrPermissionDenied},
      // Nothing under either name: not found, as before.
      {"LISOT a.LSI a.LSO", "File not found: LISOT", kErrFileNotFound},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linea);
    try {
      ResolveCommand(c.linea, "C:\\CORVANE\\EXE");
      ADD_FAILURE() << "resolved";
    } catch (const VbError& e) {
      EXPECT_EQ(e.Description(), c.texto);
      EXPECT_EQ(e.Number(), c.numero);
    }
  }
  // Found, and refused by the system as it is started: named as the command line names it (a
  // command word, or a Windows path), as every other error names a program, never by the host
  // path below the drive map.
  for (const char* palabra : {"MOLTEP", "C:\\CORVANE\\EXE\\MOLTEP"}) {
    SCOPED_TRACE(palabra);
    const Command moltep = ResolveCommand(std::string(palabra) + " a.MOI a.MOO", "C:\\CORVANE\\EXE");
    try {
      Child::Start(moltep, herramientas);
      ADD_FAILURE() << "started";
    } catch (const VbError& e) {
      EXPECT_EQ(e.Number(), kErrPermissionDenied);
      EXPECT_EQ(e.Description(), "The program " + std::string(palabra) +
                                     " cannot be started: it is not a program this system runs (Exec format error).");
    }
  }
}

TEST(Child, RunsInItsFolderWithLiteralArgumentsAndReportsTheExitCode) {
  using namespace corvane;
  using namespace corvane::process;
  test::TempRange range;
  Install(range, "PROBE");
  // Shell characters in arguments are only text: nothing else is run.
  Command cmd = ResolveCommand("PROBE a;touch${IFS}pwned &b $(id) `x`", "C:\\CORVANE\\EXE");
  ::setenv("PROBE_EXIT", "7", 1);
  Child child = Child::Start(cmd, range.Host("CORVANE/EXE"));
  EXPECT_EQ(Wait(child), 7);
  ::unsetenv("PROBE_EXIT");
  auto lines = paths::ReadLines("C:\\CORVANE\\EXE\\probe.out");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(fs::path(lines[0]), fs::weakly_canonical(range.Host("CORVANE/EXE")));
  EXPECT_EQ(lines[1], "a;touch${IFS}pwned");
  EXPECT_EQ(lines[2], "&b");
  EXPECT_EQ(lines[3], "$(id)");
  EXPECT_FALSE(fs::exists(range.Host("CORVANE/EXE/pwned")));
}

// Each path a command line names reaches the program as one argument, whatever it holds (the
// probe calibration's tool gets two paths of a probe folder with a quote in its name).
TEST(Child, EachQuotedPathIsOneArgumentOfTheProgram) {
  using namespace corvane;
  using namespace corvane::process;
  test::TempRange range;
  Install(range, "TRAMUL");
  const std::string a = "C:\\CAL\\A\"B C\\fichcal.tri", b = "C:\\CAL\\X\\";
  Child child = Child::Start(ResolveCommand("TRAMUL " + QuoteArgument(a) + " " + QuoteArgument(b), "C:\\CORVANE\\EXE"),
                             range.Host("CORVANE/EXE"));
  EXPECT_EQ(Wait(child), 0);
  auto lines = paths::ReadLines("C:\\CORVANE\\EXE\\probe.out");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], a);
  EXPECT_EQ(lines[2], b);
}

TEST(Child, TheWatcherHearsOfTheStartWithTheArgumentsAndOfTheEndOnce) {
  using namespace corvane;
  using namespace corvane::process;
  test::TempRange range;
  Install(range, "PROBE");
  std::vector<std::string> heard;
  auto start = [&](const char* when) {
    return [&heard, when](const Command& c, const fs::path& folder, bool detached) {
      std::string line = std::string(when) + " " + c.program.filename().string();
      for (const std::string& a : c.args) line += " [" + a + "]";
      heard.push_back(line + " in " + folder.filename().string() + (detached ? " detached" : ""));
    };
  };
  WatchChildren(ChildWatcher{
      .started = start("started"),
      .ended = [&](const fs::path& program, int code) { heard.push_back(program.filename().string() + " ended " + std::to_string(code)); },
      .starting = start("starting")});
  ::setenv("PROBE_EXIT", "3", 1);
  Child child = Child::Start(ResolveCommand("PROBE \"a b\" c", "C:\\CORVANE\\EXE"), range.Host("CORVANE/EXE"));
  EXPECT_EQ(Wait(child), 3);
  EXPECT_EQ(child.ExitCode(), 3);
  ::unsetenv("PROBE_EXIT");
  WatchChildren({});
  EXPECT_EQ(heard, (std::vector<std::string>{"starting PROBE [a b] [c] in EXE", "started PROBE [a b] [c] in EXE", "PROBE ended 3"}));
}

namespace {

// A program of the tools folder written as a shell script.
void InstallScript(const corvane::test::TempRange& range, const std::string& name, const std::string& body) {
  fs::create_directories(range.Host("CORVANE/EXE"));
  corvane::paths::WriteAll("C:\\CORVANE\\EXE\\" + name, "#!/bin/sh\n" + body);
  fs::permissions(range.Host("CORVANE/EXE/" + name), fs::perms::owner_all);
}

}  // namespace

TEST(ChildOutput, TheLastLinesOfBothStreamsAreKept) {
  using namespace corvane;
  using namespace corvane::process;
  test::TempRange range;
  struct Case {
    const char* name;
    std::string body;
    std::size_t count;
    std::vector<std::string> lines;
  } cases[] = {
      {"the last ten of sixteen, blank lines passed over, CR LF ends taken off, stderr in its place",
       "i=1; while [ $i -le 14 ]; do echo \"line $i\"; i=$((i+1)); done\n"
       "printf '   \\r\\n\\r\\n\\t\\n'\n"
       "echo ' EL FICHERO CONTIENE 1 FUNCIONES Y SE NECESITAN 2 (E_TH Y E_PH)' >&2\n"
       "printf 'last\\r\\n'\nexit 1\n",
       10,
       {"line 7", "line 8", "line 9", "line 10", "line 11", "line 12", "line 13", "line 14",
        " EL FICHERO CONTIENE 1 FUNCIONES Y SE NECESITAN 2 (E_TH Y E_PH)", "last"}},
      {"fewer lines than asked for, the last one without its line end", "echo one\nprintf two\n", 10, {"one", "two"}},
      {"nothing printed", "exit 0\n", 10, {}},
  };
  for (const Case& c : cases) {
    InstallScript(range, "TALK", c.body);
    Child child = Child::Start(ResolveCommand("TALK", "C:\\CORVANE\\EXE"), range.Host("CORVANE/EXE"), Output::Capture);
    Wait(child);
    EXPECT_EQ(child.LastLines(c.count), c.lines) << c.name;
  }
  // Output that is not captured is not kept.
  InstallScript(range, "TALK", "echo one\n");
  Child inherited = Child::Start(ResolveCommand("TALK", "C:\\CORVANE\\EXE"), range.Host("CORVANE/EXE"));
  Wait(inherited);
  EXPECT_TRUE(inherited.LastLines(10).empty());
}

// A program that prints megabytes runs to its end, and only the end of what it printed is kept:
// a line longer than the kept part comes back cut to it. corvane's own standard output is a pipe
// that nobody reads, as when it was started from a desktop that has gone away: what is passed
// on there is lost without ending corvane.
TEST(ChildOutput, MegabytesAreBoundedAndAStandardOutputNobodyReadsIsNoHarm) {
  using namespace corvane;
  using namespace corvane::process;
  test::TempRange range;
  InstallScript(range, "FLOOD", "head -c 3000000 /dev/zero | tr '\\0' x\necho\necho FIN\nexit 2\n");
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ::close(ends[0]);
  std::fflush(stdout);
  const int saved = ::dup(STDOUT_FILENO);
  ::dup2(ends[1], STDOUT_FILENO);
  ::close(ends[1]);
  Child child = Child::Start(ResolveCommand("FLOOD", "C:\\CORVANE\\EXE"), range.Host("CORVANE/EXE"), Output::Capture);
  const auto start = std::chrono::steady_clock::now();
  int code;
  while ((code = child.ExitCode()) == kStillActive) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto took = std::chrono::steady_clock::now() - start;
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  EXPECT_EQ(code, 2);
  EXPECT_LT(took, std::chrono::seconds(10));
  const std::vector<std::string> lines = child.LastLines(2);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_LE(lines[0].size(), kOutputTailBytes);
  EXPECT_GT(lines[0].size(), kOutputTailBytes / 2);
  EXPECT_EQ(lines[0].find_first_not_of('x'), std::string::npos);
  EXPECT_EQ(lines[1], "FIN");
}

// A program ended before its end keeps what it printed until then.
TEST(ChildOutput, AProgramThatIsEndedKeepsWhatItPrinted) {
  using namespace corvane;
  using namespace corvane::process;
  test::TempRange range;
  InstallScript(range, "SLOW", "echo 'ESPERANDO AL ANALIZADOR'\nexec sleep 60\n");
  Child child = Child::Start(ResolveCommand("SLOW", "C:\\CORVANE\\EXE"), range.Host("CORVANE/EXE"), Output::Capture);
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (child.ExitCode() == kStillActive && child.LastLines(1).empty() && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  child.Terminate(0.5);
  EXPECT_NE(child.ExitCode(), kStillActive);
  EXPECT_EQ(child.LastLines(10), std::vector<std::string>{"ESPERANDO AL ANALIZADOR"});
}

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/error/vberror.h"
#include "platform/paths/files.h"
#include "platform/process/process.h"
#include "tests/support/temp_range.h"

using namespace corvane;
using namespace corvane::process;
namespace fs = std::filesystem;

namespace {

void Install(const corvane::test::TempRange& range, const std::string& name) {
  fs::create_directories(range.Host("CORVANE/EXE"));
  fs::copy_file(CHILD_PROBE, range.Host("CORVANE/EXE/" + name), fs::copy_options::overwrite_existing);
}

int Wait(Child& child) {
  int code;
  while ((code = child.ExitCode()) == kStillActive) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return code;
}

}  // namespace

TEST(CommandLine, SplitsOnBlanksAndQuotes) {
  EXPECT_EQ(SplitCommandLine("  CHANGE   C:\\FichDorero.txt "), (std::vector<std::string>{"CHANGE", "C:\\FichDorero.txt"}));
  EXPECT_EQ(SplitCommandLine("a \"b c\"\td"), (std::vector<std::string>{"a", "b c", "d"}));
  EXPECT_TRUE(SplitCommandLine("").empty());
}

TEST(CommandLine, FindsTheCommandWordInTheToolsFolder) {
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

TEST(Child, RunsInItsFolderWithLiteralArgumentsAndReportsTheExitCode) {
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

TEST(Child, TheWatcherHearsOfTheStartWithTheArgumentsAndOfTheEndOnce) {
  test::TempRange range;
  Install(range, "PROBE");
  std::vector<std::string> heard;
  WatchChildren(ChildWatcher{
      [&](const Command& c, const fs::path& folder, bool detached) {
        std::string line = c.program.filename().string();
        for (const std::string& a : c.args) line += " [" + a + "]";
        heard.push_back(line + " in " + folder.filename().string() + (detached ? " detached" : ""));
      },
      [&](const fs::path& program, int code) { heard.push_back(program.filename().string() + " ended " + std::to_string(code)); }});
  ::setenv("PROBE_EXIT", "3", 1);
  Child child = Child::Start(ResolveCommand("PROBE \"a b\" c", "C:\\CORVANE\\EXE"), range.Host("CORVANE/EXE"));
  EXPECT_EQ(Wait(child), 3);
  EXPECT_EQ(child.ExitCode(), 3);
  ::unsetenv("PROBE_EXIT");
  WatchChildren({});
  EXPECT_EQ(heard, (std::vector<std::string>{"PROBE [a b] [c] in EXE", "PROBE ended 3"}));
}

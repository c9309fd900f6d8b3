// The layout step of the run command: it builds a range folder from a build and must keep an
// existing range's configuration and data on a rerun.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
void Put(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

class Layout : public ::testing::Test {
 protected:
  Layout() {
    scratch_ = fs::temp_directory_path() / ("corvane-layout-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(scratch_);
    fs::create_directories(scratch_);
  }
  ~Layout() override {
    std::error_code ec;
    fs::remove_all(scratch_, ec);
  }
  int Run(const fs::path& build, const fs::path& range, const fs::path& templ = {}) {
    std::string cmd = "'" + std::string(CORVANE_SOURCE_DIR) + "/scripts/layout-range.sh' '" + build.string() +
                      "' '" + range.string() + "'";
    if (!templ.empty()) cmd += " '" + templ.string() + "'";
    cmd += " >/dev/null 2>&1";
    return std::system(cmd.c_str());
  }
  fs::path scratch_;
};

// A made-up build and template, so that every rule of the layout can be seen at once.
TEST_F(Layout, FreshRangeThenRerunKeepsConfigurationAndData) {
  fs::path build = scratch_ / "build", templ = scratch_ / "template", range = scratch_ / "range";
  Put(build / "app/corvane", "#!/bin/sh\necho v1\n");
  fs::permissions(build / "app/corvane", fs::perms::owner_all);
  Put(build / "tools-bin/KARVO.exe", "karvo v1");
  fs::permissions(build / "tools-bin/KARVO.exe", fs::perms::owner_all);
  Put(templ / "CORVANE/EQUIPOS.EQU", "equipment\r\nFIN\r\n");
  Put(templ / "CORVANE/DIRECTOR.DIR",
      "CALIBRACIONES      C:\\MEDIDAS\\CALIBRACIONES\r\nCLIENTES           C:\\MEDIDAS\\Clientes Varios\r\nFIN\r\n");
  Put(templ / "CORVANE/LIMITES.LIM", "limits\r\nFIN\r\n");
  Put(templ / "CORVANE/CONTROLADORES.CNT", "controllers\r\nFIN\r\n");
  Put(templ / "CORVANE/DEFAULT/CLB.MED", "default definition\r\n");

  ASSERT_EQ(Run(build, range, templ), 0);
  fs::path prog = range / "CORVANE";
  for (const char* folder : {"EXE", "DEFAULT", "AYUDA", "VESK.QUI"}) EXPECT_TRUE(fs::is_directory(prog / folder)) << folder;
  EXPECT_TRUE(fs::is_directory(range / "TMP"));
  EXPECT_TRUE(fs::is_directory(range / "MEDIDAS/CALIBRACIONES"));
  EXPECT_TRUE(fs::is_directory(range / "MEDIDAS/Clientes Varios")) << "inner blanks belong to the folder";
  EXPECT_EQ(Slurp(prog / "corvane"), "#!/bin/sh\necho v1\n");
  EXPECT_TRUE((fs::status(prog / "corvane").permissions() & fs::perms::owner_exec) != fs::perms::none);
  EXPECT_EQ(Slurp(prog / "EXE/KARVO.exe"), "karvo v1");
  EXPECT_EQ(Slurp(prog / "LIMITES.LIM"), "limits\r\nFIN\r\n");
  EXPECT_EQ(Slurp(prog / "DEFAULT/CLB.MED"), "default definition\r\n");

  // The operator edits the configuration, renames a file's case and measures; then the program is
  // rebuilt and the layout runs again.
  Put(prog / "LIMITES.LIM", "edited limits\r\nFIN\r\n");
  fs::rename(prog / "EQUIPOS.EQU", prog / "equipos.equ");
  Put(range / "MEDIDAS/Clientes Varios/ACME/AB_10000.CAB", "header");
  Put(range / "TMP/traza_temp.txt", "trace");
  Put(build / "app/corvane", "#!/bin/sh\necho v2\n");
  Put(build / "tools-bin/KARVO.exe", "karvo v2");

  ASSERT_EQ(Run(build, range, templ), 0);
  EXPECT_EQ(Slurp(prog / "LIMITES.LIM"), "edited limits\r\nFIN\r\n");
  EXPECT_FALSE(fs::exists(prog / "EQUIPOS.EQU")) << "a file differing only in case is the same file";
  EXPECT_EQ(Slurp(prog / "equipos.equ"), "equipment\r\nFIN\r\n");
  EXPECT_EQ(Slurp(range / "MEDIDAS/Clientes Varios/ACME/AB_10000.CAB"), "header");
  EXPECT_EQ(Slurp(range / "TMP/traza_temp.txt"), "trace");
  EXPECT_EQ(Slurp(prog / "corvane"), "#!/bin/sh\necho v2\n") << "programs are refreshed";
  EXPECT_EQ(Slurp(prog / "EXE/KARVO.exe"), "karvo v2");
}

// The real build and the repository's configuration template, as the run command uses them.
TEST_F(Layout, RealBuildGivesARunnableRange) {
  fs::path range = scratch_ / "range";
  ASSERT_EQ(Run(CORVANE_BUILD_DIR, range), 0);
  fs::path prog = range / "CORVANE";
  EXPECT_TRUE(fs::is_regular_file(prog / "corvane"));
  EXPECT_TRUE(fs::is_directory(range / "TMP"));
  fs::path templ = fs::path(CORVANE_SOURCE_DIR) / "app/range-template";
  if (fs::is_directory(templ)) {
    for (const auto& entry : fs::recursive_directory_iterator(templ)) {
      if (entry.is_regular_file()) {
        EXPECT_TRUE(fs::exists(range / fs::relative(entry.path(), templ))) << entry.path();
      }
    }
  } else {
    // Without a template the usual data roots stand beside the program folder.
    EXPECT_TRUE(fs::is_directory(range / "CLIENTES"));
    EXPECT_TRUE(fs::is_directory(range / "CALIBRACIONES"));
  }
}

}  // namespace

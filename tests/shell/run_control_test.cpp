/*
 * Tests of the wait and run helpers against a virtual clock: EsperaSegundos must call the DoEvents
 * hook throughout its length, even across midnight, and EjecutaYEspera must start a program from
 * the tools folder, wait for it and leave the current folder where its CarpetaRetorno asks. Each
 * fixture installs its clock in the constructor and clears clock and hook in the destructor.
 * StartAndWait also builds a tools folder holding the probe and starts each of its tests in
 * C:\WORK.
 */
#include <gtest/gtest.h>

#include "platform/clock/clock.h"
#include "platform/error/vberror.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "shell/Globales.h"
#include "shell/Procedimientos.h"
#include "tests/support/temp_range.h"

namespace fs = std::filesystem;
using corvane::process::WindowStyle;

namespace {
class VirtualTime : public ::testing::Test {
 protected:
  explicit VirtualTime(double start = 36000.0) : clock_(start) { corvane::UseClock(&clock_); }
  // Both are reset because the hooks capture test locals by reference and the clock dies with the
  // fixture.
  ~VirtualTime() override {
    corvane::UseClock(nullptr);
    corvane::SetDoEventsHook(nullptr);
  }
  corvane::VirtualClock clock_;
};
class NearMidnight : public VirtualTime {
 protected:
  // Starts 0.2 s before 86400, so a 0.5 s wait ends at 86400.3 and Timer wraps to 0.3.
  NearMidnight() : VirtualTime(86400.0 - 0.2) {}
};
}  // namespace

TEST_F(VirtualTime, EsperaSegundosLetsEventsThroughForItsLength) {
  int events = 0;
  corvane::SetDoEventsHook([&] { ++events; });
  double start = clock_.Now();
  EsperaSegundos(0.5f);
  EXPECT_NEAR(clock_.Now() - start, 0.5, 0.011);
  EXPECT_GT(events, 10);
  events = 0;
  // Zero and negative lengths return without calling the hook even once.
  EsperaSegundos(0.0f);
  EsperaSegundos(-1.0f);
  EXPECT_EQ(events, 0);
}

TEST_F(NearMidnight, EsperaSegundosLastsItsFullLengthAcrossMidnight) {
  double start = clock_.Now();
  EsperaSegundos(0.5f);
  EXPECT_NEAR(clock_.Now() - start, 0.5, 0.02);
  EXPECT_NEAR(clock_.Timer(), 0.3f, 0.02f);
}

class StartAndWait : public VirtualTime {
 protected:
  StartAndWait() {
    fs::create_directories(range_.Host("CORVANE/EXE"));
    fs::create_directories(range_.Host("WORK"));
    fs::copy_file(CHILD_PROBE, range_.Host("CORVANE/EXE/PROBE"));
    DirectorioHerramientas = "C:\\CORVANE\\EXE";
    corvane::paths::ChDir("C:\\WORK");
  }
  corvane::test::TempRange range_;
};

TEST_F(StartAndWait, RunsFromTheToolsFolderAndReturnsToThePreviousOne) {
  int events = 0;
  corvane::SetDoEventsHook([&] { ++events; });
  double start = clock_.Now();
  EjecutaYEspera("PROBE X.QUI", WindowStyle::MinimizedNoFocus, CarpetaRetorno::Anterior);
  // Even a child that ends at once costs one sleep (36000 + 0.1 is not exact in binary).
  EXPECT_GE(clock_.Now() - start, 0.1 - 1e-6);
  EXPECT_GE(events, 1);
  EXPECT_EQ(corvane::paths::CurDir(), "C:\\WORK");
  auto lines = corvane::paths::ReadLines("C:\\CORVANE\\EXE\\probe.out");
  ASSERT_EQ(lines.size(), 2u);
  // The probe writes the folder it ran in, then its argument.
  EXPECT_EQ(fs::path(lines[0]), fs::weakly_canonical(range_.Host("CORVANE/EXE")));
  EXPECT_EQ(lines[1], "X.QUI");
}

TEST_F(StartAndWait, WaitsForTheChildAndReturnsWhereAsked) {
  ::setenv("PROBE_SLEEP_MS", "300", 1);
  EjecutaYEspera(corvane::process::Comspec() + " /C PROBE", WindowStyle::MinimizedFocus, CarpetaRetorno::Ninguna);
  ::unsetenv("PROBE_SLEEP_MS");
  EXPECT_TRUE(corvane::paths::FileExists("C:\\CORVANE\\EXE\\probe.out"));
  // Ninguna leaves the current folder where the run put it, the tools folder.
  EXPECT_EQ(corvane::paths::CurDir(), "C:\\CORVANE\\EXE");
  EjecutaYEspera("PROBE", WindowStyle::MinimizedNoFocus, CarpetaRetorno::Indicada, MomentoRetorno::TrasEsperar, "C:\\WORK");
  EXPECT_EQ(corvane::paths::CurDir(), "C:\\WORK");
}

TEST_F(StartAndWait, AProgramThatIsMissingRaisesToTheCaller) {
  try {
    EjecutaYEspera("TRESGAL.EXE", WindowStyle::MinimizedFocus, CarpetaRetorno::Ninguna);
    FAIL();
  } catch (const corvane::VbError& e) {
    EXPECT_EQ(e.Number(), corvane::kErrFileNotFound);
    EXPECT_NE(e.Description().find("TRESGAL.EXE"), std::string::npos);
  }
}

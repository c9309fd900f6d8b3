#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/error/vberror.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"
#include "tests/support/temp_range.h"

namespace fs = std::filesystem;

namespace {
class VirtualTime : public ::testing::Test {
 protected:
  explicit VirtualTime(double start = 36000.0) : clock_(start) { corvane::UseClock(&clock_); }
  ~VirtualTime() override {
    corvane::UseClock(nullptr);
    corvane::SetDoEventsHook(nullptr);
  }
  corvane::VirtualClock clock_;
};
class NearMidnight : public VirtualTime {
 protected:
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

// On the real clock a timed wait sleeps until its end, letting window events through before and
// after, not at every millisecond; an operator's action (the host ends its sleep early) is let
// through at once and the wait sleeps on to its end. The forms host sleeps through the hook.
TEST(RealTime, EsperaSegundosSleepsUntilItsEndOrAnEvent) {
  int events = 0;
  std::vector<double> sleeps;
  corvane::SetDoEventsHook([&] { ++events; });
  corvane::SetEventWaitHook([&](double until) {
    sleeps.push_back(until - corvane::TheClock().Now());
    // The first sleep is cut short by a click after 50 ms.
    const double hasta = sleeps.size() == 1 ? corvane::TheClock().Now() + 0.05 : until;
    while (corvane::TheClock().Now() < hasta) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  const auto start = std::chrono::steady_clock::now();
  EsperaSegundos(0.3f);
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  corvane::SetDoEventsHook(nullptr);
  corvane::SetEventWaitHook(nullptr);
  EXPECT_GE(took, 0.29);
  // The clock's single-precision reading may leave a few milliseconds for one more round.
  ASSERT_GE(sleeps.size(), 2u) << "the wait slept to its end, cut short once by the click";
  EXPECT_LE(sleeps.size(), 3u);
  EXPECT_NEAR(sleeps[0], 0.3, 0.02);
  EXPECT_NEAR(sleeps[1], 0.25, 0.04);
  EXPECT_GE(events, 2);
  EXPECT_LE(events, 3) << "a sleeping wait lets the events through a few times, not at every millisecond";
}

// A wait that polls an instrument on the real clock sleeps a period between its polls, and polls
// again at once after news; on a virtual clock each round only lets the events through.
TEST(RealTime, APollingWaitSleepsBetweenPollsAndNotAfterNews) {
  int events = 0, sleeps = 0;
  corvane::SetDoEventsHook([&] { ++events; });
  corvane::SetEventWaitHook([&](double until) {
    ++sleeps;
    std::this_thread::sleep_for(std::chrono::duration<double>(until - corvane::TheClock().Now()));
  });
  corvane::PollWait espera(0.02);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 6; ++i) espera.Round();
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(sleeps, 5);
  EXPECT_EQ(events, 6);
  EXPECT_GE(took, 0.095);
  // News: the next rounds poll at once and let the events through once a period.
  sleeps = events = 0;
  espera.Again();
  espera.Round();
  espera.Again();
  espera.Round();
  EXPECT_EQ(sleeps, 0);
  EXPECT_LE(events, 1);
  corvane::VirtualClock reloj(100.0);
  corvane::UseClock(&reloj);
  sleeps = events = 0;
  corvane::PollWait virtual_(0.02);
  for (int i = 0; i < 6; ++i) virtual_.Round();
  EXPECT_EQ(sleeps, 0);
  EXPECT_EQ(events, 6);
  EXPECT_EQ(reloj.Now(), 100.0);
  corvane::UseClock(nullptr);
  corvane::SetDoEventsHook(nullptr);
  corvane::SetEventWaitHook(nullptr);
}

// A wait that knows when its news is due (a motion's end) polls at its period until that moment,
// wakes at the moment itself rather than a period later, and from then on polls at once after each
// poll (what it reads then paces it), letting the events through at every round.
TEST(RealTime, APollingWaitPollsAtOnceFromTheMomentItsNewsIsDue) {
  int events = 0;
  std::vector<double> sleeps;
  corvane::SetDoEventsHook([&] { ++events; });
  corvane::SetEventWaitHook([&](double until) {
    sleeps.push_back(until);
    std::this_thread::sleep_for(std::chrono::duration<double>(until - corvane::TheClock().Now()));
  });
  corvane::PollWait espera(0.05);
  const double due = corvane::TheClock().Now() + 0.12;
  espera.Expect(due);
  for (int i = 0; i < 7; ++i) espera.Round();
  corvane::SetDoEventsHook(nullptr);
  corvane::SetEventWaitHook(nullptr);
  // The first round polls at once; then two periods and the rest up to the moment (a sleep that
  // ended late may leave only the rest), then none.
  ASSERT_GE(sleeps.size(), 2u);
  EXPECT_LE(sleeps.size(), 3u);
  EXPECT_DOUBLE_EQ(sleeps.back(), due);
  EXPECT_GE(corvane::TheClock().Now(), due);
  EXPECT_EQ(events, 7);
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
  EjecutaYEspera("PROBE X.QUI", corvane::process::WindowStyle::MinimizedNoFocus, CarpetaRetorno::Anterior);
  // Even a child that ends at once costs one sleep (36000 + 0.1 is not exact in binary).
  EXPECT_GE(clock_.Now() - start, 0.1 - 1e-6);
  EXPECT_GE(events, 1);
  EXPECT_EQ(corvane::paths::CurDir(), "C:\\WORK");
  auto lines = corvane::paths::ReadLines("C:\\CORVANE\\EXE\\probe.out");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(fs::path(lines[0]), fs::weakly_canonical(range_.Host("CORVANE/EXE")));
  EXPECT_EQ(lines[1], "X.QUI");
}

TEST_F(StartAndWait, WaitsForTheChildAndReturnsWhereAsked) {
  ::setenv("PROBE_SLEEP_MS", "300", 1);
  EjecutaYEspera(corvane::process::Comspec() + " /C PROBE", corvane::process::WindowStyle::MinimizedFocus, CarpetaRetorno::Ninguna);
  ::unsetenv("PROBE_SLEEP_MS");
  EXPECT_TRUE(corvane::paths::FileExists("C:\\CORVANE\\EXE\\probe.out"));
  EXPECT_EQ(corvane::paths::CurDir(), "C:\\CORVANE\\EXE");
  EjecutaYEspera("PROBE", corvane::process::WindowStyle::MinimizedNoFocus, CarpetaRetorno::Indicada, MomentoRetorno::TrasEsperar, "C:\\WORK");
  EXPECT_EQ(corvane::paths::CurDir(), "C:\\WORK");
}

TEST_F(StartAndWait, AProgramThatIsMissingRaisesToTheCaller) {
  try {
    EjecutaYEspera("TRESGAL.EXE", corvane::process::WindowStyle::MinimizedFocus, CarpetaRetorno::Ninguna);
    FAIL();
  } catch (const corvane::VbError& e) {
    EXPECT_EQ(e.Number(), corvane::kErrFileNotFound);
    EXPECT_NE(e.Description().find("TRESGAL.EXE"), std::string::npos);
  }
}

namespace {
// A program that starts another one and waits for it, as a command interpreter does.
void EscribeGrupo(const fs::path& ruta) {
  std::ofstream f(ruta);
  f << "#!/bin/sh\nsleep 60 &\necho $! > grupo.pid\nwait\n";
  f.close();
  fs::permissions(ruta, fs::perms::owner_all);
}
bool Vivo(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string nada, estado;
  return stat >> nada >> nada >> estado && estado != "Z";
}
}  // namespace

TEST_F(StartAndWait, STOPEndsTheProgramAndWhatItStarted) {
  EscribeGrupo(range_.Host("CORVANE/EXE/GRUPO"));
  const fs::path pidFichero = range_.Host("CORVANE/EXE/grupo.pid");
  corvane::SetDoEventsHook([&] {
    if (fs::exists(pidFichero) && fs::file_size(pidFichero) > 0) PideParadaPrograma();
  });
  const auto inicio = std::chrono::steady_clock::now();
  try {
    EjecutaYEspera("GRUPO", corvane::process::WindowStyle::MinimizedNoFocus, CarpetaRetorno::Anterior, MomentoRetorno::TrasEsperar);
    FAIL();
  } catch (const corvane::VbError& e) {
    EXPECT_EQ(e.Number(), corvane::kErrUserInterrupt);
    EXPECT_EQ(e.Description(), "User interrupt occurred: GRUPO was ended by STOP");
  }
  corvane::SetDoEventsHook(nullptr);
  EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(10));
  EXPECT_EQ(corvane::paths::CurDir(), "C:\\WORK");
  std::ifstream pid(pidFichero);
  pid_t hijo = 0;
  ASSERT_TRUE(pid >> hijo);
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (Vivo(hijo) && std::chrono::steady_clock::now() < limite) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(Vivo(hijo));
  // A STOP pressed before a wait does not end the next one.
  EXPECT_EQ(EjecutaYEspera("PROBE", corvane::process::WindowStyle::MinimizedNoFocus, CarpetaRetorno::Anterior), 0);
}

TEST_F(StartAndWait, AProgramThatDoesNotEndIsEndedAtTheBound) {
  const double antes = LimiteEsperaPrograma;
  LimiteEsperaPrograma = 0.5;
  ::setenv("PROBE_SLEEP_MS", "60000", 1);
  const auto inicio = std::chrono::steady_clock::now();
  try {
    EjecutaYEspera("PROBE", corvane::process::WindowStyle::MinimizedNoFocus, CarpetaRetorno::Anterior);
    FAIL();
  } catch (const corvane::VbError& e) {
    EXPECT_EQ(e.Number(), corvane::kErrChildTimeout);
    EXPECT_EQ(e.Description(), "PROBE did not end within 0.5 s and was ended");
  }
  ::unsetenv("PROBE_SLEEP_MS");
  LimiteEsperaPrograma = antes;
  EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(5));
  EXPECT_EQ(corvane::paths::CurDir(), "C:\\WORK");
}

// What a failed program printed, as its box quotes it: its last ten lines with something on them,
// each without its blanks at the ends and cut as a box cuts a text it read (200 characters,
// control characters shown as "?"). Each wait starts afresh: a program that printed nothing, or
// one that could not be started, leaves nothing of an earlier one's.
TEST_F(StartAndWait, TheLastLinesAProgramPrintedAreReadyForItsBox) {
  using corvane::process::WindowStyle;
  const std::string largo(250, 'L');
  corvane::paths::WriteAll("C:\\CORVANE\\EXE\\KARVO.exe",
                           "#!/bin/sh\nfor i in 1 2 3 4 5; do echo \"linea $i\"; done\n"
                           "echo ' EL FICHERO CONTIENE 1 FUNCIONES Y SE NECESITAN 2 (E_TH Y E_PH)'\n"
                           "printf 'con\\ttabulador\\r\\n'\necho '" + largo + "'\n"
                           "echo '   '\nfor i in 6 7 8 9 10 11; do echo \"linea $i\" >&2; done\nexit 1\n");
  fs::permissions(range_.Host("CORVANE/EXE/KARVO.exe"), fs::perms::owner_all);
  EXPECT_EQ(EjecutaYEspera("KARVO.exe", WindowStyle::MinimizedNoFocus, CarpetaRetorno::Anterior), 1);
  EXPECT_EQ(SalidaPrograma(), "\r\nÚltimas líneas de KARVO.exe:"
                              "\r\nlinea 5"
                              "\r\nEL FICHERO CONTIENE 1 FUNCIONES Y SE NECESITAN 2 (E_TH Y E_PH)"
                              "\r\ncon?tabulador"
                              "\r\n" + std::string(200, 'L') + "..." +
                              "\r\nlinea 6\r\nlinea 7\r\nlinea 8\r\nlinea 9\r\nlinea 10\r\nlinea 11");
  EXPECT_EQ(EjecutaYEspera("PROBE", WindowStyle::MinimizedNoFocus, CarpetaRetorno::Anterior), 0);
  EXPECT_EQ(SalidaPrograma(), "");
  EXPECT_EQ(EjecutaYEspera("KARVO.exe", WindowStyle::MinimizedNoFocus, CarpetaRetorno::Anterior), 1);
  EXPECT_THROW(EjecutaYEspera("TRESGAL.EXE", WindowStyle::MinimizedFocus, CarpetaRetorno::Ninguna), corvane::VbError);
  EXPECT_EQ(SalidaPrograma(), "");
}

// Long lines keep the box readable: the last lines first, as many as 400 characters of quotes
// hold and the last one always; a megabyte line is one quote of 200 characters.
TEST_F(StartAndWait, LongLinesOfAProgramGiveABoundedQuote) {
  const std::string cabecera = "\r\nÚltimas líneas de KARVO.exe:";
  struct Caso {
    const char* nombre;
    std::string guion, salida;
  } casos[] = {
      {"twelve lines of 300 characters: the last one only",
       "for c in A B C D E F G H I J K L; do printf '%0300d\\n' 0 | tr 0 $c; done\nexit 1\n",
       cabecera + "\r\n" + std::string(200, 'L') + "..."},
      {"a megabyte line, then a short one: both",
       "head -c 1048576 /dev/zero | tr '\\0' x\necho\necho FIN\nexit 1\n",
       cabecera + "\r\n" + std::string(200, 'x') + "...\r\nFIN"},
      {"a megabyte line of control bytes without a line end",
       "head -c 1048576 /dev/zero | tr '\\0' '\\007'\nexit 1\n", cabecera + "\r\n" + std::string(200, '?') + "..."},
      {"eleven short lines: the last ten, all of them",
       "for i in 1 2 3 4 5 6 7 8 9 10 11; do echo \"linea $i\"; done\nexit 1\n",
       cabecera + "\r\nlinea 2\r\nlinea 3\r\nlinea 4\r\nlinea 5\r\nlinea 6\r\nlinea 7\r\nlinea 8\r\nlinea 9" +
           "\r\nlinea 10\r\nlinea 11"},
  };
  for (const Caso& c : casos) {
    corvane::paths::WriteAll("C:\\CORVANE\\EXE\\KARVO.exe", "#!/bin/sh\n" + c.guion);
    fs::permissions(range_.Host("CORVANE/EXE/KARVO.exe"), fs::perms::owner_all);
    EXPECT_EQ(EjecutaYEspera("KARVO.exe", corvane::process::WindowStyle::MinimizedNoFocus, CarpetaRetorno::Anterior), 1) << c.nombre;
    EXPECT_EQ(SalidaPrograma(), c.salida) << c.nombre;
  }
}

// karvo at its 801-sample limit: writes a measured pair of 801 theta values in two cuts, runs
// KARVO.exe on it as corvane does (tools folder as current folder, karvo.dat beside it) and
// reports the best wall time (goal: under 20 ms), the ratio to a plain copy (cp) of its input pair
// in the same run, and the peak resident memory of the program.
//
//   karvo_bench [runs] [work folder]      (default 5 runs; a work folder given is kept)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include "platform/paths/paths.h"
#include "tests/support/measurement_fixture.h"

namespace fs = std::filesystem;

namespace {

struct Medicion {
  double segundos = 0.0;
  long pico_kib = 0;
  int estado = -1;
};

// Runs KARVO.exe, or cp with the given arguments.
Medicion Ejecuta(const fs::path& raiz, const fs::path& carpeta, const std::vector<std::string>& copia = {}) {
  const auto inicio = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(carpeta.c_str()) != 0) _exit(126);
    setenv("CORVANE_DRIVES", ("C=" + raiz.string()).c_str(), 1);
    const int nulo = open("/dev/null", O_WRONLY);
    dup2(nulo, 1);
    if (!copia.empty()) {
      std::vector<char*> argv{const_cast<char*>("/bin/cp")};
      for (const std::string& a : copia) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv("/bin/cp", argv.data());
    } else {
      execl(KARVO_EXE, KARVO_EXE, static_cast<char*>(nullptr));
    }
    _exit(127);
  }
  int estado = 0;
  rusage uso{};
  wait4(pid, &estado, 0, &uso);
  Medicion m;
  m.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  m.pico_kib = uso.ru_maxrss;
  m.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  const int ejecuciones = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const bool guarda = argc > 2;
  const fs::path raiz = guarda ? fs::path(argv[2]) : fs::temp_directory_path() / ("karvo-bench-" + std::to_string(getpid()));
  fs::create_directories(raiz / "TMP");
  fs::create_directories(raiz / "CORVANE" / "EXE");
  corvane::paths::DriveMap mapa;
  mapa.Set('C', raiz);
  corvane::paths::SetDriveMap(mapa);

  // Cuts of a 20 x 14 wavelength aperture, 801 samples from -100 to 100 degrees, taken at its
  // far-field distance (the timing does not depend on the distance).
  const double pi = std::numbers::pi;
  corvane::test::MeasurementPair par;
  par.header = "C:\\TMP\\BE_10000.RCF";
  par.binary = "C:\\TMP\\BE_10000.BCF";
  par.outerStart = -100.0;
  par.outerEnd = 100.0;
  par.n1 = 801;
  par.frequency = 10.0;
  par.value = [pi](int f, int i, int j) {
    const double theta = (-100.0 + (i - 1) * 0.25) * pi / 180.0;
    const double x = pi * 20.0 * std::sin(theta) * (j == 1 ? 1.0 : 0.7);
    const double amplitud = std::fabs(x) < 1e-12 ? 1.0 : std::sin(x) / x;
    const std::complex<double> campo = std::polar(amplitud, 0.0);
    return f == j ? campo : 0.01 * campo;
  };
  corvane::test::WriteMeasurementPair(par);
  {
    std::ofstream control(raiz / "CORVANE" / "EXE" / "karvo.dat", std::ios::binary);
    for (const char* linea :
         {"----------------- FICHEROS DE ENTRADA SALIDA ----------", "'C:\\TMP\\BE_10000.RCF'\t! corte inicial",
          "'C:\\TMP\\BE_10000.KRV'\t! fichero de salida para datos",
          "'C:\\TMP\\BE_10000.RFF'\t! fichero de salida cabecera",
          "'C:\\TMP\\BE_10000.BFF'\t! fichero de salida binario",
          "-------------------- DATOS DE LA MEDIDA ----------", "20\t! ganancia de sonda",
          "-30\t! valor de campo de sonda", "2400\t! radio de la medida",
          "60\t! longitud de la antena en X", "42\t! longitud de la antena en Y"}) {
      control << linea << "\r\n";
    }
  }

  std::vector<Medicion> medidas;
  double copia = 1e30;
  const std::vector<std::string> entrada = {(raiz / "TMP" / "BE_10000.RCF").string(), (raiz / "TMP" / "BE_10000.BCF").string(),
                                        (raiz / "CORVANE").string()};
  for (int n = 0; n < ejecuciones; ++n) {
    medidas.push_back(Ejecuta(raiz, raiz / "CORVANE" / "EXE"));
    copia = std::min(copia, Ejecuta(raiz, raiz, entrada).segundos);
  }
  double total = 0.0, mejor = 1e30;
  long pico = 0;
  for (const Medicion& m : medidas) {
    if (m.estado != 0) {
      std::cerr << "KARVO.exe ended with status " << m.estado << "\n";
      fs::remove_all(raiz);
      return 1;
    }
    total += m.segundos;
    mejor = std::min(mejor, m.segundos);
    pico = std::max(pico, m.pico_kib);
  }
  std::printf("karvo, 801 theta samples x 2 cuts, %d runs\n", ejecuciones);
  std::printf("  time: best %.1f ms (goal under 20 ms), mean %.1f ms\n", mejor * 1e3, total / ejecuciones * 1e3);
  std::printf("  cp of the input pair: best %.1f ms; karvo %.2f x cp\n", copia * 1e3, mejor / copia);
  std::printf("  peak resident memory: %ld KiB\n", pico);
  std::ifstream listado(raiz / "TMP" / "BE_10000.KRV");
  std::cout << "  listing:\n";
  for (std::string l; std::getline(listado, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    std::cout << "    " << l << "\n";
  }
  if (!guarda) fs::remove_all(raiz);
  return 0;
}

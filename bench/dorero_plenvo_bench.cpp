// Time and peak memory of dorero (case 3) and plenvo on the largest grids they take, beside a
// plain copy (cp) of the same input in the same run.
//
//   bench_dorero_plenvo [work folder] [runs]
//
// Builds the inputs in the work folder (default: a fresh folder under the system's temporary
// folder), runs the installed CHANGE and PLENVO as child processes and cp on their inputs, each
// `runs` times (default 5), and reports the best wall time of each, the ratio of the tool's to
// cp's, and the tool's peak resident memory (for plenvo also as a ratio to the binary it writes).
// Goals: dorero within 3 x cp; plenvo within 5 x cp and its peak within 1.5 x its binary. dorero's case 3 needs a full phi turn whose last value is
// 360 minus the single-precision step; no 1601-value turn has a header text that meets it, so its
// grid is 1601 theta x 1440 phi (a step of 0.25). plenvo converts a 1601 x 1601 listing.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/paths/paths.h"
#include "tests/support/measurement_fixture.h"

namespace fs = std::filesystem;

namespace {

struct Medida {
  double segundos = 0;
  long picoKiB = 0;
  int estado = -1;
};

Medida Ejecuta(const std::string& programa, const std::vector<std::string>& argumentos, const fs::path& raiz) {
  const auto inicio = std::chrono::steady_clock::now();
  std::fflush(stdout);  // the child must not write our buffer again
  const pid_t pid = fork();
  if (pid == 0) {
    const std::string drives = "C=" + raiz.string();
    setenv("CORVANE_DRIVES", drives.c_str(), 1);
    if (!freopen("/dev/null", "w", stdout)) _exit(126);
    std::vector<char*> argv{const_cast<char*>(programa.c_str())};
    for (const std::string& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(programa.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  rusage uso{};
  wait4(pid, &status, 0, &uso);
  Medida m;
  m.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  m.picoKiB = uso.ru_maxrss;
  m.estado = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return m;
}

// The best of `veces` runs (the least disturbed by the rest of the machine); the largest peak.
Medida Mejor(int veces, const std::function<Medida()>& corre) {
  Medida mejor;
  mejor.segundos = 1e30;
  for (int n = 0; n < veces; ++n) {
    const Medida m = corre();
    if (m.estado != 0) return m;
    mejor.estado = 0;
    mejor.segundos = std::min(mejor.segundos, m.segundos);
    mejor.picoKiB = std::max(mejor.picoKiB, m.picoKiB);
  }
  return mejor;
}

void Informa(const char* que, const Medida& herramienta, const Medida& copia, double meta) {
  std::printf("%-28s exit %d  best %6.3f s  cp %6.3f s  ratio %5.2f x cp (goal %.0f)  peak %7.1f MiB\n", que,
              herramienta.estado, herramienta.segundos, copia.segundos, herramienta.segundos / copia.segundos, meta,
              herramienta.picoKiB / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path raiz = argc > 1 ? fs::path(argv[1])
                                 : fs::temp_directory_path() / ("corvane-bench-" + std::to_string(getpid()));
  const int veces = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  fs::create_directories(raiz / "MED");
  corvane::paths::DriveMap mapa;
  mapa.Set('C', raiz);
  corvane::paths::SetDriveMap(mapa);
  const std::string bin = CORVANE_TOOLS_BIN;

  // dorero, case 3: theta 0..360 in 1601 values, phi 0..359.75 in 1440.
  {
    corvane::test::MeasurementPair p;
    p.header = "C:\\MED\\AB_12000.RNF";
    p.binary = "C:\\MED\\AB_12000.BNF";
    p.outerStart = 0, p.outerEnd = 360, p.n1 = 1601;
    p.innerStart = 0, p.innerEnd = 359.75, p.n2 = 1440;
    p.value = [](int f, int i, int j) { return std::complex<double>(f + i * 1e-3, j * 1e-3 - f); };
    corvane::test::WriteMeasurementPair(p);
    std::ofstream c(raiz / "FichDorero.txt", std::ios::binary);
    c << "#\r\n'C:\\MED\\AB_12000.RNF'\r\n3\r\n'C:\\MED\\NU_12000.RNF'\r\n'C:\\MED\\NU_12000.BNF'\r\n";
  }
  fs::create_directories(raiz / "COPIA");
  const std::string med = (raiz / "MED").string(), copia = (raiz / "COPIA").string();
  Informa("dorero case 3, 1601 x 1440",
          Mejor(veces, [&] { return Ejecuta(bin + "/CHANGE", {"C:\\FichDorero.txt"}, raiz); }),
          Mejor(veces, [&] { return Ejecuta("/bin/cp", {med + "/AB_12000.RNF", med + "/AB_12000.BNF", copia}, raiz); }),
          3);

  // plenvo: a 1601 x 1601 listing of real and imaginary parts.
  {
    std::FILE* f = std::fopen((raiz / "MED" / "AB_12000.RNF.ASC").c_str(), "wb");
    auto linea = [f](const std::string& s) { std::fprintf(f, "%s\r\n", s.c_str()); };
    auto pad = [](std::string s, std::size_t w) { s.resize(w, ' '); return s; };
    linea(pad(" NUMERO DE VALORES DE LA VARIABLE EXTERIOR", 52) + " 1601");
    linea(pad(" NUMERO DE VALORES DE LA VARIABLE INTERIOR", 52) + " 1601");
    linea(pad(" NUMERO DE FRECUENCIAS", 52) + "    1");
    linea(pad(" NOMBRE DE LA VARIABLE EXTERIOR", 58) + pad("THETA", 15));
    linea(pad(" NOMBRE DE LA VARIABLE INTERIOR", 58) + pad("PHI", 15));
    linea("");
    linea("");
    linea(std::string(75, '='));
    linea("=========== BLOQUE CORRESPONDIENTE A LA FRECUENCIA      12.000 ============");
    linea(std::string(75, '='));
    linea("");
    linea(std::string(41, ' ') + pad("E_TH", 15) + std::string(17, ' ') + pad("E_PH", 15));
    linea("");
    linea(std::string(36, ' ') + "P. REAL");
    linea("");
    for (int i = 0; i < 1601; ++i)
      for (int j = 0; j < 1601; ++j)
        std::fprintf(f, " %11.5f     %11.5f     %15.8E %15.8E %15.8E %15.8E\r\n", -180.0 + 0.225 * i,
                     0.225 * j, std::sin(i * 0.01 + j * 0.02), std::cos(j * 0.03), 1e-3 * i, -1e-3 * j);
    std::fclose(f);
    std::ofstream c(raiz / "MED" / "plenvo.txt", std::ios::binary);
    c << "#\r\nC:\\MED\\AB_12000.RNF.ASC\r\nC:\\MED\\AB_12001.RNF\r\nC:\\MED\\AB_12001.BNF\r\n";
  }
  const Medida plenvo = Mejor(veces, [&] { return Ejecuta(bin + "/PLENVO", {"C:\\MED\\plenvo.txt"}, raiz); });
  Informa("plenvo, 1601 x 1601 listing", plenvo,
          Mejor(veces, [&] { return Ejecuta("/bin/cp", {med + "/AB_12000.RNF.ASC", copia}, raiz); }), 5);
  const double binario = static_cast<double>(fs::file_size(raiz / "MED" / "AB_12001.BNF"));
  std::printf("%-28s peak %.2f x the binary it writes (%.1f MiB; goal 1.5)\n", "plenvo", plenvo.picoKiB * 1024.0 / binario,
              binario / 1048576.0);

  if (argc <= 1) fs::remove_all(raiz);
  return 0;
}

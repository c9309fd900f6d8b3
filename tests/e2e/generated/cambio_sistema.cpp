// What the operator script of the change of acquisition system starts from and checks against,
// written before the scripts run (a ctest fixture): three spherical acquisitions over two
// frequencies, one for each case, written from the analytic field of dorero's tests, and the
// reference pairs of dorero's own run: the installed CHANGE started directly on control files
// written here from dorero's control-file layout. The references are checked against the field
// before any script compares the window's pairs with them byte for byte.
//
// <build>/generated/cambio-sistema stands for drive C:
//   CLIENTES\ACME\CAMBIO\CASO<k>\CASO<k>.MED and AB_09500.RNF/.BNF, AB_12000.RNF/.BNF
//   REFERENCIA\CASO<k>\NU_09500.RNF/.BNF, NU_12000.RNF/.BNF
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/process/process.h"
#include "tests/support/adquisicion_esferica.h"
#include "tests/support/measurement_fixture.h"

namespace corvane::test {
namespace {

namespace fs = std::filesystem;

const fs::path kGenerado = fs::path(E2E_GENERATED) / "cambio-sistema";

AdquisicionEsferica Caso(int caso) {
  AdquisicionEsferica a;
  a.directorio = "ACME\\CAMBIO\\CASO" + std::to_string(caso);
  a.carpeta = "C:\\CLIENTES\\" + a.directorio;
  if (caso == 2) a.phi1 = 180, a.phiN = 345, a.n2 = 12;                 // phi from 180
  if (caso == 3) a.theta1 = 180, a.thetaN = 360, a.n1 = 13, a.phiN = 345, a.n2 = 24;  // theta to 360
  return a;
}

// dorero on a control file written here: "#", the input header, the case, the output header and
// binary, names between apostrophes, CR LF.
int EjecutaChange(int caso, const std::string& entrada, const std::string& salida) {
  paths::WriteAll("C:\\FichDorero.txt", "#\r\n'" + entrada + ".RNF'\r\n" + std::to_string(caso) + "\r\n'" + salida +
                                            ".RNF'\r\n'" + salida + ".BNF'\r\n");
  process::Command orden{CHANGE_EXE, {"C:\\FichDorero.txt"}};
  process::Child hijo = process::Child::Start(orden, kGenerado);
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int codigo;
  while ((codigo = hijo.ExitCode()) == process::kStillActive && std::chrono::steady_clock::now() < limite)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  paths::KillFile("C:\\FichDorero.txt");
  return codigo;
}

TEST(Generado, ChangeOfAcquisitionSystem) {
  std::error_code ec;
  fs::remove_all(kGenerado, ec);
  fs::create_directories(kGenerado);
  paths::DriveMap mapa;
  mapa.Set('C', kGenerado);
  paths::SetDriveMap(mapa);
  ::setenv("CORVANE_DRIVES", paths::Drives().ToString().c_str(), 1);

  for (int caso = 1; caso <= 3; ++caso) {
    const AdquisicionEsferica a = Caso(caso);
    fs::create_directories(kGenerado / "CLIENTES/ACME/CAMBIO" / ("CASO" + std::to_string(caso)));
    fs::create_directories(kGenerado / "REFERENCIA" / ("CASO" + std::to_string(caso)));
    EscribeAdquisicionEsferica(a, "CASO" + std::to_string(caso) + ".MED");
    for (double f : a.frecuencias) {
      const std::string codigo = CodigoFrecuencia(f);
      const std::string salida = "C:\\REFERENCIA\\CASO" + std::to_string(caso) + "\\NU_" + codigo;
      ASSERT_EQ(EjecutaChange(caso, a.carpeta + "\\AB_" + codigo, salida), 0) << caso << " " << f;
      const auto v = ReadComplexBinary(salida + ".BNF");
      if (caso == 3) {
        // Theta 0 to 180 and phi 0 to 345: rows and columns in reverse order, E_PH negated.
        ASSERT_EQ(v.size(), 2u * 13 * 24);
        for (int t = 1; t <= 13; ++t)
          for (int p = 1; p <= 24; ++p) {
            const auto c = CampoMedido(f, 180.0 + 15.0 * (13 - t), 15.0 * (24 - p));
            ASSERT_EQ(v[static_cast<std::size_t>((t - 1) * 24 + p - 1)], c.th) << t << " " << p;
            ASSERT_EQ(v[static_cast<std::size_t>((13 + t - 1) * 24 + p - 1)], -c.ph) << t << " " << p;
          }
        continue;
      }
      // Theta 0 to 20 and phi 0 to 345: off the axis row, the field itself at the new angles.
      ASSERT_EQ(v.size(), 2u * 5 * 24);
      for (int t = 2; t <= 5; ++t)
        for (int p = 1; p <= 24; ++p) {
          const auto c = CampoMedido(f, 5.0 * (t - 1), 15.0 * (p - 1));
          ASSERT_NEAR(std::abs(v[static_cast<std::size_t>((t - 1) * 24 + p - 1)] - c.th), 0.0, 1e-12) << t << " " << p;
          ASSERT_NEAR(std::abs(v[static_cast<std::size_t>((5 + t - 1) * 24 + p - 1)] - c.ph), 0.0, 1e-12) << t << " " << p;
        }
    }
  }
}

}  // namespace
}  // namespace corvane::test

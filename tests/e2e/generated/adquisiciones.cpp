// The references the operator scripts of the acquisitions compare their binaries
// with, written before the scripts run (a ctest fixture): every value the simulated antenna's own
// formula gives at the positions each definition measures, in the layout of a measurement binary
// (little-endian doubles, real then imaginary; function after function, a record per sweep point
// holding the steps). The scripts compare within 1e-6: the engine keeps a sample in single
// precision on its way to the binary.
//
// <build>/generated/adquisicion/<prefix>_<code>.BIN, one per frequency of each script; .BNF the
// combined principal cuts of a probe calibration's pairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <complex>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sim/antenna.h"
#include "tests/e2e/generated/calibracion_plantilla.h"

namespace corvane::test {
namespace {

namespace fs = std::filesystem;

const fs::path kGeneradoAdquisicion = fs::path(E2E_GENERATED) / "adquisicion";

struct Barrido {
  double inicio, fin, paso;
  // The start plus k steps, each computed afresh: a long sweep does not drift as a running sum does.
  std::vector<double> Valores() const {
    std::vector<double> v;
    for (long k = 0; inicio + k * paso <= fin + 1e-9; ++k) v.push_back(inicio + k * paso);
    return v;
  }
};

// One script's run: an azimuth sweep at each step of another axis, and where the polarisation
// axis stands for each function at a step position.
struct Corrida {
  std::string prefijo;
  std::vector<double> frecuencias;  // of the files
  // The frequency the analyzer measures for the file of frequency f.
  double (*medida)(double f);
  Barrido azimut;
  sim::Slot ejeSalto;
  Barrido salto;
  std::vector<double (*)(double)> polarizador;
};

double LaMisma(double f) { return f; }
double Cero(double) { return 0; }
double Noventa(double) { return 90; }
double Copolar(double paso) { return paso == 0 ? 0 : 360 - paso; }
double Contrapolar(double paso) { return paso == 0 ? 270 : 270 - paso; }

void Escribe(const Corrida& c) {
  const sim::ApertureAntenna antena;
  const std::vector<double> puntos = c.azimut.Valores(), pasos = c.salto.Valores();
  for (double f : c.frecuencias) {
    std::string datos;
    auto pon = [&](double v) {
      const std::uint64_t b = std::bit_cast<std::uint64_t>(v);
      for (int k = 0; k < 8; ++k) datos.push_back(static_cast<char>((b >> (8 * k)) & 0xFF));
    };
    for (auto polarizador : c.polarizador)
      for (double az : puntos)
        for (double paso : pasos) {
          sim::SlotPositions p{};
          p[sim::AZIM] = az;
          p[static_cast<std::size_t>(c.ejeSalto)] = paso;
          p[sim::POL] = polarizador(paso);
          const std::complex<double> v = antena.Sample(p, c.medida(f));
          pon(v.real());
          pon(v.imag());
        }
    char codigo[8];
    std::snprintf(codigo, sizeof codigo, "%05d", static_cast<int>(f * 1000 + 0.5));
    std::ofstream(kGeneradoAdquisicion / (c.prefijo + "_" + codigo + ".BIN"), std::ios::binary) << datos;
  }
}

TEST(Generado, MultifrequencyAcquisitions) {
  std::error_code ec;
  fs::remove_all(kGeneradoAdquisicion, ec);
  fs::create_directories(kGeneradoAdquisicion);
  // acquisition-mf-8510-jar.script: H then V, elevation steps; the 8510 measures the list corvane
  // entered in it, the definition's frequencies.
  Escribe(Corrida{"mf", {10, 11, 12}, LaMisma, {-10, 10, 2}, sim::ELEV, {-2, 2, 2}, {Cero, Noventa}});
  // acquisition-mf-8530-jar.script: co-polar and cross-polar, roll steps.
  Escribe(Corrida{"ml", {10, 11, 12}, LaMisma, {-10, 10, 2}, sim::ROLL, {0, 90, 90}, {Copolar, Contrapolar}});
  // acquisition-8530-long-trace.script: one frequency, H, 4097 azimuth points, one elevation step.
  Escribe(Corrida{"lg", {10}, LaMisma, {-20.48, 20.48, 0.01}, sim::ELEV, {0, 0, 1}, {Cero}});
  EXPECT_EQ(fs::file_size(kGeneradoAdquisicion / "lg_10000.BIN"), 65552u);
  // Two functions of 11 records of three (mf) or two (ml) values.
  EXPECT_EQ(fs::file_size(kGeneradoAdquisicion / "mf_11000.BIN"), 1056u);
  EXPECT_EQ(fs::file_size(kGeneradoAdquisicion / "ml_11000.BIN"), 704u);
}

// acquisition-first-run.script: the template's probe calibration at 10 GHz.
TEST(Generado, ProbeCalibrationOfTheTemplate) {
  fs::create_directories(kGeneradoAdquisicion);
  std::ofstream(kGeneradoAdquisicion / "s1_10000.BNF", std::ios::binary) << BinarioCalibracionPlantilla(10);
  EXPECT_EQ(fs::file_size(kGeneradoAdquisicion / "s1_10000.BNF"), 2u * 46u * 4u * 16u);
}

}  // namespace
}  // namespace corvane::test

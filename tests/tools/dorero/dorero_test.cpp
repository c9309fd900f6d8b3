// dorero end to end: control file as the main window writes it, input pair in the acquisition's
// layout, output header and binary against the re-gridding maps and the analytic field.
#include "tools/dorero/Dorero.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "tests/support/measurement_fixture.h"
#include "tests/support/temp_range.h"
#include "tests/tools/dorero/campo_analitico.h"
#include "tools/common/consola.h"
#include "tools/common/formato.h"
#include "tools/dorero/CambioSistema.h"

namespace {

// Gives sample i (1-based) of n equally spaced values from a to b; n == 1 returns a and so avoids
// dividing by zero. For a = -20, b = 20, n = 9, i = 3: -20 + 40 * 2 / 8 = -10.
double Valor(double a, double b, int i, int n) { return n == 1 ? a : a + (b - a) * (i - 1) / (n - 1); }

// Splits the captured console text on '\n'. getline drops each newline, and a final newline adds
// no empty last line, so the expected vectors list only printed lines.
std::vector<std::string> LineasConsola(const std::string& texto) {
  std::vector<std::string> out;
  std::istringstream s(texto);
  for (std::string l; std::getline(s, l);) out.push_back(l);
  return out;
}

// Builds one grid line of the output header from fields the caller has already padded. They are
// joined by single spaces and closed by the fixed EQUI tail, so header lines can be compared byte
// for byte.
std::string Variable(const std::string& nombre, const std::string& inicio, const std::string& fin,
                     const std::string& unidad, const std::string& cuenta) {
  return nombre + " " + inicio + " " + fin + " " + unidad + " " + cuenta + " EQUI  S   ";
}

class Dorero : public ::testing::Test {
 protected:
  // Creates the CLIENTE folder under the range's C: drive and pins the tool clock, so the CREATION
  // line and the banner print a fixed time. tm_year counts from 1900 and tm_mon from 0.
  void SetUp() override {
    std::filesystem::create_directories(range_.Host("CLIENTE"));
    std::tm t{};
    t.tm_year = 106, t.tm_mon = 3, t.tm_mday = 24, t.tm_hour = 10, t.tm_min = 11, t.tm_sec = 12;
    corvane::tools::FijaHoraHerramienta(t);
  }
  // Clears the pinned clock so later tests do not inherit it.
  void TearDown() override { corvane::tools::FijaHoraHerramienta(std::nullopt); }

  // The input pair AB_12000 with the analytic field on the given grid.
  void Entrada(const corvane::dorero::Malla& m) {
    // Keeps the grid so CompruebaSalida can rebuild the same analytic input.
    entrada_ = m;
    corvane::test::MeasurementPair p;
    p.header = "C:\\CLIENTE\\AB_12000.RNF";
    p.binary = "C:\\CLIENTE\\AB_12000.BNF";
    p.outerStart = m.theta1, p.outerEnd = m.thetaN, p.n1 = m.n1;
    p.innerStart = m.phi1, p.innerEnd = m.phiN, p.n2 = m.n2;
    // f picks the component (1 is E_TH, anything else E_PH); i runs over the outer theta samples
    // and j over the inner phi samples, both 1-based.
    p.value = [m](int f, int i, int j) {
      const auto c = corvane::dorero::test::CampoAnalitico(Valor(m.theta1, m.thetaN, i, m.n1), Valor(m.phi1, m.phiN, j, m.n2));
      return f == 1 ? c.th : c.ph;
    };
    corvane::test::WriteMeasurementPair(p);
  }

  int Ejecuta(int caso) {
    // Binary mode keeps the CRLF endings as written. The lines are the '#' marker, the input
    // header, the case number, then the output header and binary paths, each path in quotes.
    std::ofstream f(range_.Host("FichDorero.txt"), std::ios::binary);
    f << "#\r\n'C:\\CLIENTE\\AB_12000.RNF'\r\n" << caso
      << "\r\n'C:\\CLIENTE\\NU_12000.RNF'\r\n'C:\\CLIENTE\\NU_12000.BNF'\r\n";
    f.close();
    std::ostringstream out;
    // Runs the program in-process and keeps its console so failures can print it.
    const int rc = corvane::dorero::PROGRAMA_DORERO({"CHANGE", "C:\\FichDorero.txt"}, out);
    consola_ = out.str();
    return rc;
  }

  // Either file of the output pair counts, so a stopped run must leave neither.
  bool HaySalida() const {
    return std::filesystem::exists(range_.Host("CLIENTE/NU_12000.RNF")) ||
           std::filesystem::exists(range_.Host("CLIENTE/NU_12000.BNF"));
  }

  // The output pair against the maps applied to the analytic input; the header's grid lines.
  void CompruebaSalida(int caso, const std::string& theta, const std::string& phi) {
    // The header must split into exactly 25 CRLF lines before any line is indexed.
    const auto h = corvane::test::SplitCrLf(corvane::test::ReadBytes("C:\\CLIENTE\\NU_12000.RNF"));
    ASSERT_EQ(h.size(), 25u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(h[i], "\f");
    EXPECT_EQ(h[3], "  ");
    EXPECT_EQ(h[4], "  ");
    const std::string bin = "C:\\CLIENTE\\NU_12000.BNF";
    // The binary path follows a 28-space gap and is padded to 72 columns.
    EXPECT_EQ(h[5], "ORGANIZATION OF: " + std::string(28, ' ') + bin + std::string(72 - bin.size(), ' '));
    EXPECT_EQ(h[6], "CREATION:   24-APR-06   10:11:12");
    EXPECT_EQ(h[7], "CORRECCION DE CAMPO" + std::string(61, ' '));
    EXPECT_EQ(h[9], "LEVEL OF RECORDS: 1");
    EXPECT_EQ(h[11], " 2 SEQUENCES OF 1 FUNCTIONS");
    EXPECT_EQ(h[13], "E_TH              1.0000000        1    1    1    1    1");
    EXPECT_EQ(h[14], "                  1.0000000        1    1    1    1    1");
    EXPECT_EQ(h[16], "E_PH              1.0000000        1    1    1    2    1");
    EXPECT_EQ(h[17], "                  1.0000000        1    1    1    1    1");
    const std::string cero = "  0.000000000    ";
    EXPECT_EQ(h[19], Variable("UNUSED         ", cero, cero, "----", "   0"));
    EXPECT_EQ(h[20], h[19]);
    EXPECT_EQ(h[21], theta);
    EXPECT_EQ(h[22], phi);
    EXPECT_EQ(h[23], " ");
    EXPECT_EQ(h[24], "FREQUENCY         12.00000000       12.00000000      GHz    1 CMPLX u   ");

    // The binary, record by record, against the maps on the same analytic field.
    corvane::tools::Campo in(entrada_.n1, entrada_.n2);
    for (int i = 1; i <= entrada_.n1; ++i)
      for (int j = 1; j <= entrada_.n2; ++j) {
        const auto c = corvane::dorero::test::CampoAnalitico(Valor(entrada_.theta1, entrada_.thetaN, i, entrada_.n1),
                                      Valor(entrada_.phi1, entrada_.phiN, j, entrada_.n2));
        in(i, j, 1) = c.th;
        in(i, j, 2) = c.ph;
      }
    // The expected values come from CambiaSistema itself on the same field, so the binary must
    // match them exactly; agreement with the physical field is checked separately below.
    const corvane::dorero::ResultadoCambio r = corvane::dorero::CambiaSistema(caso, entrada_, in);
    ASSERT_TRUE(r.correcto);
    const auto v = corvane::test::ReadComplexBinary("C:\\CLIENTE\\NU_12000.BNF");
    const int n1 = r.malla.n1, n2 = r.malla.n2;
    // The layout is component-major, then theta, then phi: index ((k-1) n1 + t-1) n2 + p-1. With
    // n1 = 11 and n2 = 72, E_PH at t = 1, p = 1 sits at 792.
    ASSERT_EQ(v.size(), static_cast<std::size_t>(2 * n1 * n2));
    for (int k = 1; k <= 2; ++k)
      for (int t = 1; t <= n1; ++t)
        for (int p = 1; p <= n2; ++p)
          ASSERT_EQ(v[static_cast<std::size_t>(((k - 1) * n1 + t - 1) * n2 + p - 1)], r.campo(t, p, k))
              << "k=" << k << " t=" << t << " p=" << p;

    // Off the axis the fold of cases 1 and 2 is the field itself at the output's angles.
    if (caso == 1 || (caso == 2 && entrada_.phi1 == 180.0))
      for (int t = 2; t <= n1; ++t)
        for (int p = 1; p <= n2; ++p) {
          // Row 1 is skipped because the axis row holds mirrored halves and a mean rather than
          // plain field values. Case 2 is checked only for grids starting at phi 180.
          const auto c = corvane::dorero::test::CampoAnalitico(Valor(r.malla.theta1, r.malla.thetaN, t, n1),
                                        Valor(r.malla.phi1, r.malla.phiN, p, n2));
          const auto& eth = v[static_cast<std::size_t>((t - 1) * n2 + p - 1)];
          const auto& eph = v[static_cast<std::size_t>((n1 + t - 1) * n2 + p - 1)];
          // Compares the modulus of the complex difference, so phase and magnitude errors both
          // count.
          ASSERT_NEAR(std::abs(eth - c.th), 0.0, 1e-12) << "t=" << t << " p=" << p;
          ASSERT_NEAR(std::abs(eph - c.ph), 0.0, 1e-12) << "t=" << t << " p=" << p;
        }

    // The run must end with the two writing messages and then the end line.
    const auto c = LineasConsola(consola_);
    ASSERT_GE(c.size(), 3u);
    EXPECT_EQ(c[c.size() - 3], " # ESCRITURA      : FICHERO CABECERA DE SALIDA");
    EXPECT_EQ(c[c.size() - 2], " # ESCRITURA      : FICHERO BINARIO DE RESULTADOS");
    EXPECT_EQ(c.back(), " - FIN DEL PROGRAMA DORERO-");
  }

  corvane::test::TempRange range_;
  corvane::dorero::Malla entrada_;
  std::string consola_;
};

TEST_F(Dorero, Case1From0To180) {
  // Phi 0..180 in steps of 5 gives 37 columns; dropping the last leaves 36, which unfold to 72
  // columns, 0..355. Theta -30..30 in 21 samples folds to 0..30 in 11.
  Entrada({-30.0, 30.0, 21, 0.0, 180.0, 37});
  ASSERT_EQ(Ejecuta(1), 0) << consola_;
  CompruebaSalida(1, Variable("THETA          ", "  0.000000000    ", "  30.00000000    ", " Deg", "  11"),
                  Variable("PHI            ", "  0.000000000    ", "  355.0000000    ", " Deg", "  72"));
}

TEST_F(Dorero, Case2From180) {
  Entrada({-20.0, 20.0, 9, 180.0, 355.0, 36});
  ASSERT_EQ(Ejecuta(2), 0) << consola_;
  CompruebaSalida(2, Variable("THETA          ", "  0.000000000    ", "  20.00000000    ", " Deg", "   5"),
                  Variable("PHI            ", "  0.000000000    ", "  355.0000000    ", " Deg", "  72"));
}

TEST_F(Dorero, Case2From181) {
  // 180 columns at 1 degree from 181 double to 360 columns, 0..359.
  Entrada({-20.0, 20.0, 9, 181.0, 360.0, 180});
  ASSERT_EQ(Ejecuta(2), 0) << consola_;
  CompruebaSalida(2, Variable("THETA          ", "  0.000000000    ", "  20.00000000    ", " Deg", "   5"),
                  Variable("PHI            ", "  0.000000000    ", "  359.0000000    ", " Deg", " 360"));
}

TEST_F(Dorero, Case3) {
  // Case 3 keeps both counts: theta 180..360 becomes 0..180 in 19 samples, and phi keeps its 72.
  Entrada({180.0, 360.0, 19, 0.0, 355.0, 72});
  ASSERT_EQ(Ejecuta(3), 0) << consola_;
  CompruebaSalida(3, Variable("THETA          ", "  0.000000000    ", "  180.0000000    ", " Deg", "  19"),
                  Variable("PHI            ", "  0.000000000    ", "  355.0000000    ", " Deg", "  72"));
  const auto c = LineasConsola(consola_);
  const std::string x10(10, ' ');
  // A banner row with only its borders: 5 X, 38 spaces and 5 X make the same 48 columns as the
  // full rule.
  const std::string vacia = x10 + "XXXXX" + std::string(38, ' ') + "XXXXX";
  const std::vector<std::string> banner = {
      "", "", x10 + std::string(48, 'X'), vacia,
      x10 + "XXXXX              DORERO.EXE              XXXXX",
      x10 + "XXXXX            Version  01.0             XXXXX",
      x10 + "XXXXX           ===============            XXXXX", vacia,
      x10 + "XXXXX   DIA:    24-APR-06" + std::string(18, ' ') + "XXXXX",
      x10 + "XXXXX   HORA: 10:11:12" + std::string(21, ' ') + "XXXXX", vacia,
      x10 + std::string(48, 'X'), "", "", "", ""};
  // After the banner come exactly three lines: the two writing messages and the end line.
  ASSERT_EQ(c.size(), banner.size() + 3);
  EXPECT_EQ(std::vector<std::string>(c.begin(), c.begin() + static_cast<long>(banner.size())), banner);
}

// One refused grid: its trace name, case number, grid and the only message the run may print.
struct Parada {
  const char* caso;
  int numero;
  corvane::dorero::Malla malla;
  const char* mensaje;
};

TEST_F(Dorero, GridsItCannotTakeStopWithoutOutput) {
  const std::vector<Parada> tabla = {
      {"case 3, theta to 359", 3, {179, 359, 181, 0, 359, 360}, "# ERROR: THETA FINAL DISTINTO DE 360º"},
      {"case 2 from 180.5", 2, {-2, 2, 5, 180.5, 359.5, 180}, "# ERROR: PHI INICIAL DISTINTO DE 180 o 181"},
      {"case 1, phi from 5", 1, {-2, 2, 5, 5, 180, 176}, "# ERROR: PHI INICIAL DISTINTO DE 0"},
      {"case 3, phi 0..358", 3, {350, 360, 3, 0, 358, 360}, "# ERROR: PHI NO LLEGA AL FINAL"},
      {"case 4", 4, {-2, 2, 5, 0, 359, 360}, "# ERROR: PHI NO LLEGA AL FINAL"},
      {"case 1, theta not symmetric", 1, {-2, 3, 6, 0, 180, 181}, "# ERROR: THETA INICIAL Y FINAL NO SIMETRICOS"},
      {"case 2, even theta count", 2, {-3, 3, 6, 181, 360, 180}, "# ERROR: NUMERO PAR DE VALORES DE THETA"},
      {"one phi value", 3, {0, 360, 3, 0, 0, 1}, "# ERROR: UN SOLO VALOR DE PHI"},
      {"case 2, 801 phi values", 2, {-1, 1, 3, 180, 359.775, 801}, "# ERROR: DEMASIADOS VALORES DE PHI EN LA SALIDA"},
  };
  for (const auto& p : tabla) {
    SCOPED_TRACE(p.caso);
    Entrada(p.malla);
    // Entrada rewrites the input pair each time, so every row runs on its own grid and must stop
    // before writing anything.
    EXPECT_EQ(Ejecuta(p.numero), corvane::tools::kExitStopped);
    EXPECT_EQ(LineasConsola(consola_),
              (std::vector<std::string>{std::string(" ") + p.mensaje, " - FIN DEL PROGRAMA DORERO-"}));
    EXPECT_FALSE(HaySalida());
  }
}

TEST_F(Dorero, AHeaderThatCannotBeOpenedStopsWithItsMessages) {
  // Entrada is never called, so AB_12000.RNF does not exist and opening the header fails.
  EXPECT_EQ(Ejecuta(1), corvane::tools::kExitStopped);
  const auto c = LineasConsola(consola_);
  ASSERT_EQ(c.size(), 4u) << consola_;
  EXPECT_EQ(c[0], " ");
  EXPECT_EQ(c[1], " SE HA PRODUCIDO UN ERROR AL INTENTAR ABRIR");
  // rfind at position 0 checks only the prefix, leaving whatever follows the path free.
  EXPECT_EQ(c[2].rfind(" EL FICHERO DE CABECERA C:\\CLIENTE\\AB_12000.RNF", 0), 0u);
  EXPECT_EQ(c[3], "NO SE GENERA EL FICHERO DE SALIDA");
  EXPECT_FALSE(HaySalida());
}

// A control file that is not there is reported, never created empty; the input pair is there, so
// no output shows the run stopped before reading it.
TEST_F(Dorero, AMissingControlFileIsReportedAndNotCreated) {
  Entrada({180.0, 360.0, 19, 0.0, 355.0, 72});
  // A missing file in an existing folder, a file in a missing folder, and a path that names a
  // folder.
  for (const std::string control : {"C:\\FichDorero.txt", "C:\\NOHAY\\FichDorero.txt", "C:\\CLIENTE"}) {
    SCOPED_TRACE(control);
    std::ostringstream out;
    EXPECT_EQ(corvane::dorero::PROGRAMA_DORERO({"CHANGE", control}, out), corvane::tools::kExitStopped);
    EXPECT_EQ(LineasConsola(out.str()),
              (std::vector<std::string>{" ", " SE HA PRODUCIDO UN ERROR AL INTENTAR ABRIR",
                                        " EL FICHERO DE CONTROL " + corvane::tools::PadRight(control, 72),
                                        " - FIN DEL PROGRAMA DORERO-"}));
    // Opening the control file must not create it, nor the folder named in its path.
    EXPECT_FALSE(std::filesystem::exists(range_.Host("FichDorero.txt")));
    EXPECT_FALSE(std::filesystem::exists(range_.Host("NOHAY")));
    EXPECT_FALSE(HaySalida());
  }
}

// The installed program, as the main window starts it.
TEST_F(Dorero, InstalledAsChange) {
  Entrada({180.0, 360.0, 19, 0.0, 355.0, 72});
  std::ofstream f(range_.Host("FichDorero.txt"), std::ios::binary);
  f << "#\r\n'C:\\CLIENTE\\AB_12000.RNF'\r\n3\r\n'C:\\CLIENTE\\NU_12000.RNF'\r\n'C:\\CLIENTE\\NU_12000.BNF'\r\n";
  f.close();
  // CORVANE_DRIVES maps drive C to the temporary root, and CORVANE_BUILD_DIR is a string literal
  // joined at compile time. Console output is discarded.
  const std::string orden = "CORVANE_DRIVES='C=" + range_.Root().string() + "' '" CORVANE_BUILD_DIR
                            "/tools-bin/CHANGE' 'C:\\FichDorero.txt' > /dev/null";
  EXPECT_EQ(std::system(orden.c_str()), 0);
  // Two components of 19 by 72 values each, the case 3 grid unchanged in size.
  EXPECT_EQ(corvane::test::ReadComplexBinary("C:\\CLIENTE\\NU_12000.BNF").size(), 2u * 19 * 72);
}

}  // namespace

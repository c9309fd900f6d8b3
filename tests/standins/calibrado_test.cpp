// The TRAMUL and MOLTEP stand-ins on the probe-calibration control files and pairs the calibration
// writes: the result file the calibration reads back (the ideal probe's Qx and as many zero
// coefficients as the run asks for), the listing that says so, and the refusal of a control file
// or a pair that is not as corvane writes them.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "acquisition/VeskCalG_datos.h"
#include "acquisition/VeskCalibraSonda.h"
#include "acquisition/VeskSonda.h"
#include "acquisition/VeskVariablesCom.h"
#include "platform/forms/headless/headless.h"
#include "platform/paths/files.h"
#include "base/Funciones.h"
#include "standins/procesado/Procesado.h"
#include "tests/acquisition/rango_adquisicion.h"
#include "tests/support/estado_run.h"
#include "tests/support/temp_range.h"

namespace corvane::standins {
namespace {

// Probe folder with a trailing backslash; every file path below is built by appending to it.
const std::string C = "C:\\CALIBRACIONES\\SONDA7\\";

// Fixture that stores two measurement pairs with GuardaCalibracionFrecuencia: "11" from two
// principal cuts of 9 points, and "21" from one conical cut of 36 points. The control files under
// test name these pairs.
class Calibrado : public ::testing::Test {
 protected:
  Calibrado() {
    CreaRutaCompleta(C + "CPE");
    CalibracionesAdquisicion = "C:\\CALIBRACIONES";
    DirectorioAdq = "SONDA7";
    CarpetaSonda = C;
    ModoFrecuencia = corvane::acqdef::ClaseModo::CW;
    NumeroFrecuencias = 1;
    FrecuenciasMedida = corvane::test::FrecuenciasRun({"12"});
    // The principal cuts (9 points) and the conical cut (0 to 350 by 10) of frequency 12.
    PuntosBarrido = 9;
    corvane::test::BarridoEnCurso().incremento = corvane::text::NumeroFormateado(5);
    CortesPrincipales = true;
    // Nine points by two cuts; the sample at (k, c) is (k, 0.5c).
    MuestrasAdquisicion.Dimensiona(9, 2, 1, 1);
    for (int c = 1; c <= 2; ++c)
      for (int k = 1; k <= 9; ++k) MuestrasAdquisicion.Pon(k, c, 1, 1, test::Muestra({1.0 * k, 0.5 * c}));
    GuardaCalibracionFrecuencia(FrecuenciasMedida[1], 1, "11");
    CortesPrincipales = false;
    corvane::test::BarridoEnCurso().inicio = corvane::text::NumeroFormateado(0);
    corvane::test::BarridoEnCurso().fin = corvane::text::NumeroFormateado(350);
    corvane::test::BarridoEnCurso().incremento = corvane::text::NumeroFormateado(10);
    // From 0 to 350 by 10 there are 36 points; the sample at point k is (0.1k, -1).
    PuntosBarrido = 36;
    MuestrasCortesConicos.Dimensiona(1, 36, 1, 1);
    for (int k = 1; k <= 36; ++k) MuestrasCortesConicos.Pon(1, k, 1, 1, test::Muestra({0.1 * k, -1.0}));
    GuardaCalibracionFrecuencia(FrecuenciasMedida[1], 1, "21");
  }
  ~Calibrado() override {
    MuestrasAdquisicion.Libera();
    MuestrasCortesConicos.Libera();
    CortesPrincipales = false;
  }
  int Ejecuta(const std::string& programa) {
    std::ostringstream out;
    const int rc = PROGRAMA_TRAMUL_MOLTEP(programa, {programa, C + "fichcal.tri", C + "fichcal.TRO"}, out);
    consola = out.str();
    return rc;
  }
  // Writes a first-run control file at 12000 naming pair "11". The modos argument changes the
  // number of coefficients the run asks for (see the table below).
  void Paso1(const std::string& modos = "20") {
    ASSERT_TRUE(EscribeEntradaSondaPaso1(C + "fichcal.tri", "12000", "72", modos, C + "Fich_res.PRB", "11", 1));
  }
  void Paso2() { ASSERT_TRUE(EscribeEntradaSondaPaso2(C + "fichcal.tri", "12000", "36", "350", C + "Fich_res.PRB", "21", 1)); }
  // k is 1-based. The file is written back with CRLF line ends.
  void CambiaLinea(std::size_t k, const std::string& nueva) {
    std::vector<std::string> l = paths::ReadLines(C + "fichcal.tri");
    l[k - 1] = nueva;
    std::string s;
    for (const std::string& x : l) s += x + "\r\n";
    paths::WriteAll(C + "fichcal.tri", s);
  }

  test::TempRange range;
  forms::HeadlessHost host;
  std::string consola;
};

TEST_F(Calibrado, BothRunsLeaveTheResultTheCalibrationReads) {
  struct Fila {
    const char* programa;
    std::function<void()> escribe;
    std::size_t coeficientes;
  };
  // Modes "20" give 40 coefficients, "7" gives 14, and the conical second run gives 2. The result
  // file holds one Qx line plus one line per coefficient.
  for (const Fila& f : {Fila{"TRAMUL", [this] { Paso1(); }, 40}, Fila{"MOLTEP", [this] { Paso1("7"); }, 14},
                        Fila{"TRAMUL", [this] { Paso2(); }, 2}}) {
    SCOPED_TRACE(f.programa + std::to_string(f.coeficientes));
    f.escribe();
    ASSERT_EQ(Ejecuta(f.programa), 0) << consola;
    const std::vector<std::string> r = paths::ReadLines(C + "Fich_res.PRB");
    ASSERT_EQ(r.size(), f.coeficientes + 1);
    EXPECT_EQ(r[0], " (1.0,0.0) ");
    for (std::size_t k = 1; k < r.size(); ++k) EXPECT_EQ(r[k], "(0.0,0.0)");
    // What the calibration reads of it.
    std::string primero, segundo;
    std::vector<std::string> lista;
    // Asked for half the coefficients (40 gives 20, 14 gives 7, 2 gives 1); an empty return means
    // it read the file.
    EXPECT_EQ(LeeResultadosSonda(C + "Fich_res.PRB", static_cast<int>(f.coeficientes / 2), primero, segundo, lista), "");
    EXPECT_EQ(primero + "," + segundo, "(1.0,0.0)");
    const std::string listado = paths::ReadAll(C + "fichcal.TRO");
    EXPECT_NE(listado.find("ES UN SUSTITUTO DEL PROGRAMA " + std::string(f.programa) + ": NO HA CALCULADO NADA."),
              std::string::npos);
    EXPECT_NE(listado.find("EL RESULTADO NO ES UN CALIBRADO"), std::string::npos) << listado;
    // Removed so the next row's checks see only the file that row writes.
    paths::KillFile(C + "Fich_res.PRB");
  }
}

// Each row spoils a sound first-run control file, or deletes its pair. TRAMUL must then fail,
// leave no result file, and print the row's reason.
TEST_F(Calibrado, AControlFileOrPairNotAsCorvaneWritesThemIsRefused) {
  struct Fila {
    const char* nombre;
    std::function<void()> estropea;
    const char* motivo;
  };
  const Fila filas[] = {
      {"no PROB", [this] { CambiaLinea(2, " 12000    'PPPP'                              RIN, PRCOEF"); },
       "'PROB'"},
      {"mixed runs", [this] { CambiaLinea(3, " 4    20    1    1    1                   NTHE, NPHI, NMAX, MMAX, MREP"); },
       "NI PRIMERA"},
      {"result not .PRB",
       [this] { CambiaLinea(10, " C:\\CALIBRACIONES\\SONDA7\\Fich_res.RFF                  FFFILE"); },
       "FFFILE"},
      {"line without label", [this] { CambiaLinea(8, " 1"); }, "IRUN"},
      {"missing pair", [] { paths::KillFile(C + "11_12000.BNF"); }, "12000"},
      {"conical pair as the first run's input",
       [this] { CambiaLinea(9, " C:\\CALIBRACIONES\\SONDA7\\21_12000.RNF                 NFFILE"); },
       "CUATRO CORTES"},
  };
  for (const Fila& f : filas) {
    SCOPED_TRACE(f.nombre);
    // Each row starts without a listing left by the row before it.
    if (paths::FileExists(C + "fichcal.TRO")) paths::KillFile(C + "fichcal.TRO");
    Paso1();
    f.estropea();
    EXPECT_NE(Ejecuta("TRAMUL"), 0);
    EXPECT_FALSE(paths::FileExists(C + "Fich_res.PRB"));
    // The reason is on the console, and in the listing when the control file was read.
    EXPECT_NE(consola.find(f.motivo), std::string::npos) << consola;
  }
}

}  // namespace
}  // namespace corvane::standins

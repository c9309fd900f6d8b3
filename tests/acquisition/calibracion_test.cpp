// The probe calibration's files: the combination and scaling of the principal cuts on small cuts
// whose values come from a formula written here, the conical cut, each header layout against lines
// written by hand, the refusals of samples that cannot be written, the "_oldN" renames, and the
// multifrequency slot; the probe coefficients with a tool that answers as TRAMUL would, the
// control files, the probe files and every failure of the tool.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <functional>
#include <limits>
#include <sstream>

#include "acquisition/VeskCalG_datos.h"
#include "acquisition/VeskCalibraSonda.h"
#include "acquisition/VeskSonda.h"
#include "platform/error/vberror.h"
#include "platform/paths/files.h"
#include "base/Procedimientos.h"
#include "tests/acquisition/herramienta_sonda.h"
#include "tests/acquisition/rango_adquisicion.h"

namespace corvane::test {
namespace {

const std::string kSonda = "C:\\CALIBRACIONES\\SONDA7";

double LeeDoble(const std::string& bytes, std::size_t k) {
  std::uint64_t b = 0;
  for (int i = 7; i >= 0; --i) b = (b << 8) | static_cast<unsigned char>(bytes[8 * k + static_cast<std::size_t>(i)]);
  return std::bit_cast<double>(b);
}

std::vector<std::string> Lineas(const std::string& ruta) { return paths::ReadLines(ruta); }

// Two principal cuts of n points: cut 1 at point k is (k, -k^2 / 10), cut 2 is (3 - k, 0.5 k).
std::complex<double> Corte(int c, int k) {
  return c == 1 ? std::complex<double>(k, -k * k / 10.0) : std::complex<double>(3.0 - k, 0.5 * k);
}

class Calibracion : public ::testing::Test {
 protected:
  Calibracion() {
    CreaRutaCompleta(kSonda + "\\CPE");
    CreaRutaCompleta(kSonda + "\\CPP");
    CreaRutaCompleta(kSonda + "\\CPC");
    CalibracionesAdquisicion = "C:\\CALIBRACIONES";
    DirectorioAdq = "SONDA7";
    PrefijoDatos = "S7";
    ModoFrecuencia = corvane::acqdef::ClaseModo::CW;
    NumeroFrecuencias = 1;
    FrecuenciasMedida = corvane::test::FrecuenciasRun({"10"});
    Polarizacion = corvane::acqdef::ClasePolarizacion::H;
    TipoSonda = corvane::acqdef::ClaseSonda::Doble;
  }
  ~Calibracion() override {
    MuestrasCortesConicos.Libera();
    CortesPrincipales = false;
    ParadaSolicitada = false;
  }

  // The principal cuts of n points each in slot `slot` of the store; theta increment `inc`.
  void Principales(int n, double inc = 1, int ranuras = 1, int slot = 1, double escala = 1) {
    PuntosBarrido = static_cast<std::int16_t>(n);
    BarridoAdq.incremento = corvane::text::NumeroFormateado(inc);
    CortesPrincipales = true;
    if (!MuestrasAdquisicion.Dimensionada() || MuestrasAdquisicion.Extension(1) != n ||
        MuestrasAdquisicion.Extension(3) != ranuras)
      MuestrasAdquisicion.Dimensiona(n, 2, ranuras, 1);
    for (int c = 1; c <= 2; ++c)
      for (int k = 1; k <= n; ++k) MuestrasAdquisicion.Pon(k, c, slot, 1, Muestra(escala * Corte(c, k)));
  }

  // The conical cut over phi `inicio` to `fin` by `inc`, of the points a run counts for it, or of
  // `puntos` (a cut across zero, which no run measures since its definition is refused).
  void Conico(double inicio, double fin, double inc, int puntos = 0) {
    BarridoAdq.inicio = corvane::text::NumeroFormateado(inicio);
    BarridoAdq.fin = corvane::text::NumeroFormateado(fin);
    BarridoAdq.incremento = corvane::text::NumeroFormateado(inc);
    CortesPrincipales = false;
    PuntosBarrido = static_cast<std::int16_t>(puntos > 0 ? puntos : PuntosCorteConico(inicio, fin, inc));
    MuestrasCortesConicos.Dimensiona(1, PuntosBarrido, 1, 1);
    for (int k = 1; k <= PuntosBarrido; ++k) MuestrasCortesConicos.Pon(1, k, 1, 1, Muestra({-0.25 * k, 2.0}));
  }

  bool Guarda(const std::string& prefijo, int i = 1) {
    return GuardaCalibracionFrecuencia(FrecuenciasMedida[static_cast<std::size_t>(i)], i, prefijo);
  }

  RangoAdquisicion r;
};

// ---- Combination and scaling

TEST_F(Calibracion, PrincipalCutsAreCombinedAndScaledByTheFormula) {
  for (int n : {5, 6, 7}) {
    SCOPED_TRACE("points " + std::to_string(n));
    Principales(n);
    ASSERT_TRUE(Guarda("11")) << (r.cajas.cajas.empty() ? "" : r.cajas.cajas.back().texto);
    const std::string bin = Lee(kSonda + "\\11_10000.BNF");
    // h whole: the centre at theta 0; with an even count the last point is left out.
    const int h = (n + 1) / 2;
    ASSERT_EQ(bin.size(), static_cast<std::size_t>(2 * h * 4 * 16));
    std::vector<std::complex<double>> esperado;
    double maximo = 0;
    for (int f = 1; f <= 2; ++f)
      for (int t = 1; t <= h; ++t) {
        const std::complex<double> despues = Corte(f, h + t - 1), antes = Corte(f, h - t + 1);
        if (f == 1) esperado.insert(esperado.end(), {despues, 0.0, -antes, 0.0});
        else esperado.insert(esperado.end(), {0.0, -despues, 0.0, antes});
      }
    for (const auto& v : esperado) maximo = std::max(maximo, std::abs(v));
    for (std::size_t k = 0; k < esperado.size(); ++k) {
      EXPECT_NEAR(LeeDoble(bin, 2 * k), esperado[k].real() / maximo, 1e-7) << "value " << k;
      EXPECT_NEAR(LeeDoble(bin, 2 * k + 1), esperado[k].imag() / maximo, 1e-7) << "value " << k;
    }
    // The largest magnitude in the file is 1.
    double mayor = 0;
    for (std::size_t k = 0; k < esperado.size(); ++k)
      mayor = std::max(mayor, std::hypot(LeeDoble(bin, 2 * k), LeeDoble(bin, 2 * k + 1)));
    EXPECT_NEAR(mayor, 1.0, 1e-12);
    paths::KillFile(kSonda + "\\11_10000.RNF");
    paths::KillFile(kSonda + "\\11_10000.BNF");
  }
}

TEST_F(Calibracion, ConicalCutIsWrittenUnscaledWithZerosAsSecondFunction) {
  Conico(0, 359, 10);  // (359 + 360 - 0) mod 360 = 359 -> 359 / 10 + 1 rounds to 37
  ASSERT_EQ(PuntosBarrido, 37);
  ASSERT_TRUE(Guarda("21"));
  const std::string bin = Lee(kSonda + "\\21_10000.BNF");
  ASSERT_EQ(bin.size(), 37u * 32u);
  for (std::size_t k = 1; k <= 37; ++k) {
    EXPECT_EQ(LeeDoble(bin, 2 * (k - 1)), -0.25 * static_cast<double>(k));
    EXPECT_EQ(LeeDoble(bin, 2 * (k - 1) + 1), 2.0);
    // E_PH: the sample times 0, so a negative part gives a negative zero.
    EXPECT_EQ(LeeDoble(bin, 2 * (37 + k - 1)), 0.0);
    EXPECT_TRUE(std::signbit(LeeDoble(bin, 2 * (37 + k - 1))));
    EXPECT_FALSE(std::signbit(LeeDoble(bin, 2 * (37 + k - 1) + 1)));
  }
}

TEST_F(Calibracion, ConicalPointCounts) {
  struct Fila {
    double inicio, fin, inc;
    int puntos;
  };
  // From the start up to the end: a cut across zero (350 to 10) or backwards has no count, as its
  // definition is refused; a whole turn counts whole (the definition's rules refuse it too).
  for (const Fila& f : {Fila{0, 359, 1, 360}, Fila{0, 360, 1, 361}, Fila{350, 10, 1, 0}, Fila{0, 270, 90, 4},
                        Fila{30, 20, 5, 0}, Fila{0, 359, 0, 0}, Fila{-10, 10, 0.5, 41}})
    EXPECT_EQ(PuntosCorteConico(f.inicio, f.fin, f.inc), f.puntos) << f.inicio << " " << f.fin << " " << f.inc;
}

// ---- Headers

std::string Cabecera(const std::string& exterior, const std::string& interior, const std::string& frecuencia,
                     const std::string& binario) {
  const std::string f1 = "0.000000000      0    0    0    0    1";
  const std::string unused = "UNUSED            0.000000000       0.000000000             0 EQUI  S";
  std::string t;
  for (const std::string& l :
       {std::string("\f"), std::string("\f"), std::string("\f"), std::string(), std::string(),
        "ORGANIZATION OF: " + binario, std::string("CREATION: 24/04/2006     10:11:12"), std::string("ver PATH"),
        std::string(), std::string("LEVEL OF RECORDS: 1"), std::string(), std::string(" 2 SEQUENCES OF 1 FUNCTIONS"),
        std::string(), "E_TH             " + f1, "                 " + f1, std::string(), "E_PH             " + f1,
        "                 " + f1, std::string(), unused, unused, exterior, interior, std::string(), frecuencia})
    t += l + "\r\n";
  return t;
}

// The first and fourth rows are the calibration the headers' fixed texts describe (91 THETA values
// of the principal cuts, a conical cut of 360 PHI values): their variable lines are those texts
// byte for byte. The other rows declare what was measured in the same fields.
TEST_F(Calibracion, HeaderLayoutsFollowWhatWasMeasured) {
  struct Fila {
    const char* nombre;
    std::function<void()> prepara;
    const char* prefijo;
    const char *exterior, *interior;
  };
  const Fila filas[] = {
      {"181 points by 1 degree", [this] { Principales(181); }, "11",
       "THETA             00.00000000E-01   90.00000000E+00 Deg    91 EQUI  S",
       "PHI               00.00000000E-01   27.00000000E+01 Deg     4 EQUI  S"},
      {"19 points by 10 degrees", [this] { Principales(19, 10); }, "CPE\\S7",
       "THETA             00.00000000E-01   90.00000000E+00 Deg    10 EQUI  S",
       "PHI               00.00000000E-01   27.00000000E+01 Deg     4 EQUI  S"},
      {"31 points by 0.5 degrees", [this] { Principales(31, 0.5); }, "CPP\\S7",
       "THETA             00.00000000E-01   75.00000000E-01 Deg    16 EQUI  S",
       "PHI               00.00000000E-01   27.00000000E+01 Deg     4 EQUI  S"},
      {"conical 0 to 359 by 1", [this] { Conico(0, 359, 1); }, "21",
       "THETA             00.00000000E-01   00.00000000E+00 Deg     1 EQUI  S",
       "PHI               00.00000000E-01   35.90000000E+01 Deg   360 EQUI  S"},
      {"conical 350 to 10 by 1", [this] { Conico(350, 10, 1, 21); }, "21",
       "THETA             00.00000000E-01   00.00000000E+00 Deg     1 EQUI  S",
       "PHI              -10.00000000E+00   10.00000000E+00 Deg    21 EQUI  S"},
      {"conical 350 to 0 by 1: a PHI ending at 0", [this] { Conico(350, 0, 1, 11); }, "21",
       "THETA             00.00000000E-01   00.00000000E+00 Deg     1 EQUI  S",
       "PHI              -10.00000000E+00   00.00000000E+00 Deg    11 EQUI  S"},
  };
  for (const Fila& f : filas) {
    SCOPED_TRACE(f.nombre);
    f.prepara();
    ASSERT_TRUE(Guarda(f.prefijo));
    const std::string base = kSonda + "\\" + f.prefijo + "_10000";
    EXPECT_EQ(Lee(base + ".RNF"),
              Cabecera(f.exterior, f.interior,
                       "FREQUENCY         10.00000000E+00   10.00000000E+00 GHz     1 CMPLXu   ", base + ".BNF"));
    paths::KillFile(base + ".RNF");
    paths::KillFile(base + ".BNF");
  }
  // The status box of a save.
  EXPECT_EQ(r.vesk, "CONFIGURACIÓN DEL FICHERO DE CABECERA\r\nCALIBRACIÓN DE SONDA. CADA FRECUENCIA SE ALMACENA EN "
                    "UN FICHERO.\r\nFICHERO PARA LA FRECUENCIA 10GHz");
}

TEST_F(Calibracion, AFrequencyIsWrittenFromItsValueInTheFrequencyLineAndTheName) {
  FrecuenciasMedida = corvane::test::FrecuenciasRun({"9.5"});
  Principales(5);
  ASSERT_TRUE(Guarda("11"));
  EXPECT_EQ(Lineas(kSonda + "\\11_09500.RNF").back(),
            "FREQUENCY         9.500000000E+00   9.500000000E+00 GHz     1 CMPLXu   ");
}

// ---- Samples that cannot be written

TEST_F(Calibracion, SamplesThatCannotBeWrittenStopTheCalibrationAndWriteNothing) {
  struct Fila {
    const char* nombre;
    std::function<void()> estropea;
    const char* motivo;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Fila filas[] = {
      {"a sample that is not a number", [nan] { MuestrasAdquisicion.Pon(3, 2, 1, 1, Muestra({1.0, nan})); },
       "The sample of point 3 of principal cut 2 is not a number"},
      {"a sample never measured", [] { MuestrasAdquisicion.Dimensiona(5, 2, 1, 1); MuestrasAdquisicion.Pon(3, 1, 1, 1, Muestra({1, 1})); },
       "never measured"},
      {"all-zero cuts", [] {
         for (int c = 1; c <= 2; ++c)
           for (int k = 1; k <= 5; ++k) MuestrasAdquisicion.Pon(k, c, 1, 1, Muestra({0.0, -0.0}));
       },
       "Every sample of both principal cuts is zero"},
  };
  for (const Fila& f : filas) {
    SCOPED_TRACE(f.nombre);
    Principales(5);
    f.estropea();
    r.cajas.Limpia();
    AdquisicionAbortada = false;
    EXPECT_FALSE(Guarda("11"));
    EXPECT_TRUE(AdquisicionAbortada);
    EXPECT_EQ(r.vesk, "Error al representar los datos");
    ASSERT_EQ(r.cajas.cajas.size(), 1u);
    EXPECT_NE(r.cajas.cajas[0].texto.find(f.motivo), std::string::npos) << r.cajas.cajas[0].texto;
    EXPECT_FALSE(paths::FileExists(kSonda + "\\11_10000.RNF"));
    EXPECT_FALSE(paths::FileExists(kSonda + "\\11_10000.BNF"));
  }
  AdquisicionAbortada = false;
}

// ---- Older files and slots

TEST_F(Calibracion, ExistingPairsAreMovedAsideWhateverTheLengthOfTheirNames) {
  PrefijoDatos = "LARGO";
  Principales(7);
  const std::string base = kSonda + "\\CPE\\LARGO_10000";
  // A longer binary already there: the new one is not written into it.
  paths::WriteAll(base + ".BNF", std::string(5000, 'x'));
  ASSERT_TRUE(Guarda("CPE\\LARGO"));
  EXPECT_EQ(Lee(base + "_old1.BNF").size(), 5000u);
  EXPECT_EQ(Lee(base + ".BNF").size(), 4u * 2 * 4 * 16);
  // Each earlier pair keeps one number for its header and its binary: the first that neither
  // takes, past the lone binary under 1.
  ASSERT_TRUE(Guarda("CPE\\LARGO"));
  ASSERT_TRUE(Guarda("CPE\\LARGO"));
  for (const char* n : {"_old2.RNF", "_old2.BNF", "_old3.RNF", "_old3.BNF", ".RNF", ".BNF"})
    EXPECT_TRUE(paths::FileExists(base + n)) << n;
  EXPECT_EQ(Lee(base + "_old1.BNF").size(), 5000u);
  EXPECT_FALSE(paths::FileExists(base + "_old1.RNF"));
  EXPECT_FALSE(paths::FileExists(base + "_old4.BNF"));
}

TEST_F(Calibracion, AMultifrequencyCalibrationReadsEachFrequencysOwnSlot) {
  ModoFrecuencia = corvane::acqdef::ClaseModo::MF;
  NumeroFrecuencias = 2;
  FrecuenciasMedida = corvane::test::FrecuenciasRun({"10", "12"});
  Principales(5, 1, 2, 1, 1.0);
  Principales(5, 1, 2, 2, 4.0);  // frequency 2: four times frequency 1, before scaling
  MuestrasAdquisicion.Pon(3, 1, 2, 1, Muestra({400.0, 0.0}));  // its own largest value
  ASSERT_TRUE(Guarda("11", 1));
  ASSERT_TRUE(Guarda("11", 2));
  const std::string b1 = Lee(kSonda + "\\11_10000.BNF"), b2 = Lee(kSonda + "\\11_12000.BNF");
  // Frequency 2 is scaled by its own centre sample (400): E_TH at theta 0, phi 0 is 1.
  EXPECT_DOUBLE_EQ(LeeDoble(b2, 0), 1.0);
  EXPECT_NE(b1, b2);
  EXPECT_DOUBLE_EQ(LeeDoble(b1, 0), 3.0 / std::abs(std::complex<double>(5, -2.5)));
}

// ---- Probe coefficients

std::string Coeficiente(int k) { return "(" + std::to_string(k) + ".0,-0.5)"; }

// A tool that answers as TRAMUL does: it reads the control file it is given and writes the result
// the control file names, with coefficient lines (1.0,-0.5), (2.0,-0.5), ... (blanks around them, as
// Fortran writes a line) and the given Qx; `damnada` replaces one coefficient line (1 for the first).
struct Herramienta {
  std::string qx = " (0.998,0.012) ";
  int codigo = 0;
  int lineasMenos = 0;
  bool escribe = true;
  int damnada = 0;
  std::string lineaDamnada;
  bool sinPrograma = false;  // the tools folder lacks the program
  std::vector<HerramientaSonda::Orden> comandos;
  std::vector<std::vector<std::string>> controles;
  std::function<void()> durante;

  int operator()(const HerramientaSonda::Orden& orden) {
    comandos.push_back(orden);
    controles.push_back(Lineas(kSonda + "\\fichcal.tri"));
    if (durante) durante();
    const std::vector<std::string>& c = controles.back();
    // Line 3: NTHE, NPHI, NMAX; the first run has NPHI 4.
    std::istringstream linea3(c.size() > 2 ? c[2] : "");
    std::string nthe, nphi, nmaxTexto;
    linea3 >> nthe >> nphi >> nmaxTexto;
    const int nmax = nphi == "4" ? std::stoi(nmaxTexto) : 1;
    std::string t = qx + "\r\n";
    for (int k = 1; k <= 2 * nmax - lineasMenos; ++k)
      t += (k == damnada ? lineaDamnada : "  " + Coeficiente(k) + "  ") + "\r\n";
    if (escribe) paths::WriteAll(kSonda + "\\Fich_res.PRB", t);
    paths::WriteAll(kSonda + "\\fichcal.TRO", "listing");
    return codigo;
  }
};

class Coeficientes : public Calibracion {
 protected:
  Coeficientes() {
    // The tool runs in real time; the waits between the looks at it pass on the virtual clock.
    UseClock(&reloj_);
    FrecuenciasMedida = corvane::test::FrecuenciasRun({"12"});
    DistanciaAdq = corvane::text::NumeroFormateado(300);
    BarridoAdq.incremento = corvane::text::NumeroFormateado(1);
    BarridoPhi.incremento = corvane::text::NumeroFormateado(1);
    BarridoPhi.fin = {359, "359.00"};  // as the definition window writes it
    NumModosAdq = corvane::text::NumeroFormateado(20);
    SoftwareAdq = corvane::acqdef::ClaseSoftware::Tramul;
    for (const char* p : {"11", "21"})
      for (const char* e : {".RNF", ".BNF"}) paths::WriteAll(kSonda + "\\" + p + "_12000" + e, "pair");
  }
  bool Calcula() {
    herramienta.trabajo = std::ref(h);
    if (h.sinPrograma) herramienta.Quita("TRAMUL");
    return CalculaCoeficientesSonda("(1.0,0.0)", 1);
  }
  void SinTrabajo() {
    for (const char* f : {"fichcal.tri", "fichcal.TRO", "Fich_res.PRB"})
      EXPECT_FALSE(paths::FileExists(kSonda + "\\" + f)) << f;
  }
  ~Coeficientes() override { UseClock(nullptr); }
  VirtualClock reloj_;
  Herramienta h;
  HerramientaSonda herramienta;
};

TEST_F(Coeficientes, ControlFilesOfBothRuns) {
  ASSERT_TRUE(Calcula());
  ASSERT_EQ(h.controles.size(), 2u);
  const std::vector<std::string> primera = {
      "CALIBRADO DE SONDA",
      " 12000    'PROB'                              RIN, PRCOEF",
      " 360   4    20    1    1                          NTHE, NPHI, NMAX, MMAX, MREP",
      " 1    1                                              NYMAXI, NYMAXO",
      " 0.000                                               ROUT",
      " 0.0000   90.0000    0.0000  270.0000                THETAI, THETAE, PHII, PHIE",
      " 0.0000   90.0000    0.0000  270.0000                THETAIOU, THETAEOU, PHIIOU, PHIEOU",
      " 1                                                   IRUN",
      " C:\\CALIBRACIONES\\SONDA7\\11_12000.RNF                 NFFILE",
      " C:\\CALIBRACIONES\\SONDA7\\Fich_res.PRB                  FFFILE",
      " -1   -1                                             CODEIN,CODEOUT",
      " 0.0    0.0                                          THGAIN,PHGAIN"};
  const std::vector<std::string> segunda = {
      "CALIBRADO DE SONDA",
      " 12000    'PROB'                  RIN, PRCOEF",
      " 4    360    1    1    1                   NTHE, NPHI, NMAX, MMAX, MREP",
      "    1    1                                 NYMAXI, NYMAXO",
      "     0.000                                 ROUT",
      "    0.0000    0.0000    0.0000  359.00    THETAI, THETAE, PHII, PHIE",
      "    0.0000    0.0000    0.0000  359.00    THETAIOU, THETAEOU, PHIIOU, PHIEOU",
      "    1                                      IRUN",
      " 'C:\\CALIBRACIONES\\SONDA7\\21_12000.RNF'    NFFILE",
      " 'C:\\CALIBRACIONES\\SONDA7\\Fich_res.PRB'                        FFFILE",
      " -1   -1                                    CODEIN,CODEOUT",
      " 0.0    0.0                                          THGAIN,PHGAIN"};
  EXPECT_EQ(h.controles[0], primera);
  EXPECT_EQ(h.controles[1], segunda);
  for (const HerramientaSonda::Orden& c : h.comandos)
    EXPECT_EQ(c, (HerramientaSonda::Orden{"TRAMUL", "C:\\CALIBRACIONES\\SONDA7\\fichcal.tri", "C:\\CALIBRACIONES\\SONDA7\\fichcal.TRO"}));
  SoftwareAdq = corvane::acqdef::ClaseSoftware::Moltep;
  h.comandos.clear();
  ASSERT_TRUE(Calcula());
  EXPECT_EQ(h.comandos[0][0], "MOLTEP");
}

TEST_F(Coeficientes, ProbeFilesHoldQxItsNegationAndTheCoefficients) {
  struct Fila {
    acqdef::ClaseSonda sonda;
    long modos;
    const char* primeraLinea;
    int coeficientes;
  };
  using S = acqdef::ClaseSonda;
  for (const Fila& f : {Fila{S::Simple, 20, " (0.998,0.012) ", 40},
                        Fila{S::Doble, 25, " (0.998,0.012) (-0.998,-0.012) (1.0,0.0) ", 40},
                        Fila{S::Doble, 5, " (0.998,0.012) (-0.998,-0.012) (1.0,0.0) ", 10}}) {
    SCOPED_TRACE(std::string(acqdef::Codigo(f.sonda)) + " " + std::to_string(f.modos));
    TipoSonda = f.sonda;
    NumModosAdq = corvane::text::NumeroFormateado(f.modos);
    for (const char* p : {"11", "21"})
      for (const char* e : {".RNF", ".BNF"}) paths::WriteAll(kSonda + "\\" + p + "_12000" + e, "pair");
    ASSERT_TRUE(Calcula()) << (r.cajas.cajas.empty() ? "" : r.cajas.cajas.back().texto);
    const std::vector<std::string> esferica = Lineas(kSonda + "\\CPE\\S7_12000.PRB");
    ASSERT_EQ(esferica.size(), static_cast<std::size_t>(f.coeficientes) + 1);
    EXPECT_EQ(esferica[0], f.primeraLinea);
    for (int k = 1; k <= f.coeficientes; ++k) EXPECT_EQ(esferica[static_cast<std::size_t>(k)], Coeficiente(k));
    EXPECT_EQ(Lee(kSonda + "\\CPE\\S7_12000.PRB").substr(0, esferica[0].size() + 2), esferica[0] + "\r\n");
    for (const char* tipo : {"CPP", "CPC"})
      EXPECT_EQ(Lee(kSonda + "\\" + tipo + "\\S7_12000.PRB"), " (0.998,0.012) (-0.998,-0.012) (1.0,0.0) \r\n");
    SinTrabajo();
    for (const char* p : {"11_12000.RNF", "11_12000.BNF", "21_12000.RNF", "21_12000.BNF"})
      EXPECT_FALSE(paths::FileExists(kSonda + "\\" + p)) << p;
  }
  // The status box ends with the auxiliary values and the files.
  EXPECT_NE(r.vesk.find("CPC:C:\\CALIBRACIONES\\SONDA7\\CPC\\S7_12000.PRB"), std::string::npos) << r.vesk;
}

TEST_F(Coeficientes, AuxiliaryValuesOfQx) {
  h.qx = "(-0.1,-0.2)";
  std::vector<std::string> textos;
  VistaPrincipal.textoVesk = [&](const std::string& s) {
    r.vesk = s;
    textos.push_back(s);
  };
  ASSERT_TRUE(Calcula());
  std::string todo;
  for (const std::string& t : textos) todo += t + "\n";
  EXPECT_NE(todo.find("Qy =(0.1,0.2)"), std::string::npos) << todo;
  EXPECT_NE(todo.find("Re(Qx)=-.1"), std::string::npos) << todo;
  // |P| = sqrt(1.1^2 + 0.2^2) / sqrt(0.9^2 + 0.2^2); Arg = atan(2) in degrees / 2.
  const float p = static_cast<float>(std::sqrt((1.21 + 0.04) / (0.81 + 0.04)));
  EXPECT_NE(todo.find("|P| =(|Qx -1|)/(|Qx +1|) =" + text::FormatSingle(p)), std::string::npos) << todo;
  const float arg = static_cast<float>(std::atan(2.0) * 180 / 3.14159265 / 2);
  EXPECT_NE(todo.find("Arg(Qx)/2 =" + text::FormatSingle(arg)), std::string::npos) << todo;
}

TEST_F(Coeficientes, AFailedToolRunWritesNoProbeFileAndSaysWhy) {
  struct Fila {
    const char* nombre;
    std::function<void(Herramienta&)> prepara;
    const char* motivo;
  };
  const Fila filas[] = {
      {"exit code", [](Herramienta& t) { t.codigo = 3; }, "ended with the code 3"},
      {"no result", [](Herramienta& t) { t.escribe = false; }, "does not exist"},
      {"short result", [](Herramienta& t) { t.lineasMenos = 1; }, "holds 40 lines; 41 were expected"},
      {"no complex value", [](Herramienta& t) { t.qx = "0.998 0.012"; },
       "Fich_res.PRB, line 1: \"0.998\" is followed by \"0.012\": a complex value (re,im) holds no blank."},
      // The parts of Qx are numbers read whole, never by their leading digits.
      {"a part that ends in a semicolon", [](Herramienta& t) { t.qx = " (1;X,0.012) "; },
       "line 1: \"(1;X,0.012)\" is not a complex value (re,im)."},
      {"a part with letters after it", [](Herramienta& t) { t.qx = "(12abc,0.012)"; },
       "line 1: \"(12abc,0.012)\" is not a complex value (re,im)."},
      {"a decimal comma", [](Herramienta& t) { t.qx = "(9,5,0.012)"; }, "line 1: \"(9,5,0.012)\" is not a complex value (re,im)."},
      // Qy, its negation, goes into the probe files beside it: a part of a number's greatest
      // length (32 characters) would gain a sign no reader takes.
      {"a part whose negation is too long", [](Herramienta& t) { t.qx = "(0.998,33333333333333333333333333333333)"; },
       "line 1: \"(0.998,33333333333333333333333333333333)\" is not a complex value (re,im)."},
      {"a blank inside the value", [](Herramienta& t) { t.qx = "( 0.998,0.012)"; },
       "line 1: \"(\" is followed by \"0.998,0.012)\": a complex value (re,im) holds no blank."},
      {"a coefficient that is a word",
       [](Herramienta& t) {
         t.damnada = 3;
         t.lineaDamnada = "  c3";
       },
       "Fich_res.PRB, line 4: \"c3\" is not a complex value (re,im)."},
      {"a coefficient that is two numbers",
       [](Herramienta& t) {
         t.damnada = 40;
         t.lineaDamnada = "0.5 -0.5";
       },
       "line 41: \"0.5\" is followed by \"-0.5\": a complex value (re,im) holds no blank."},
      // A coefficient is a complex value by the rule Qx is: a blank inside it is refused too.
      {"a coefficient with a blank inside",
       [](Herramienta& t) {
         t.damnada = 2;
         t.lineaDamnada = "  (0.5, -0.5)  ";
       },
       "line 3: \"(0.5,\" is followed by \"-0.5)\": a complex value (re,im) holds no blank."},
      {"cannot start", [](Herramienta& t) { t.sinPrograma = true; }, "could not be run"},
  };
  for (const Fila& f : filas) {
    SCOPED_TRACE(f.nombre);
    h = Herramienta{};
    f.prepara(h);
    r.cajas.Limpia();
    AdquisicionAbortada = false;
    EXPECT_FALSE(Calcula());
    EXPECT_TRUE(AdquisicionAbortada);
    ASSERT_EQ(r.cajas.cajas.size(), 1u);
    EXPECT_NE(r.cajas.cajas[0].texto.find(f.motivo), std::string::npos) << r.cajas.cajas[0].texto;
    for (const char* tipo : {"CPE", "CPP", "CPC"})
      EXPECT_FALSE(paths::FileExists(kSonda + "\\" + tipo + "\\S7_12000.PRB")) << tipo;
    SinTrabajo();
    // The working pairs stay: the conical cut is nowhere else.
    EXPECT_TRUE(paths::FileExists(kSonda + "\\21_12000.BNF"));
  }
  AdquisicionAbortada = false;
}

// The frequency's cut pairs are measured anew when its coefficient step runs: whatever makes the
// step fail, the earlier probe files it has not written go aside together, as the earlier pairs
// went, and its one box says where; none stays beside the new pairs looking like theirs.
TEST_F(Coeficientes, AFailedStepSetsTheEarlierProbeFilesAsideAndSaysWhere) {
  struct Fila {
    const char* nombre;
    std::function<void(Herramienta&)> prepara;  // on the fixture's tool
    const char* motivo;
    std::vector<std::string> nuevos;  // the probe files the step wrote before it failed
  };
  const std::vector<Fila> filas = {
      {"exit code", [](Herramienta& t) { t.codigo = 3; }, "ended with the code 3", {}},
      {"no result", [](Herramienta& t) { t.escribe = false; }, "does not exist", {}},
      // A folder stands at the control file's name: it cannot be written.
      {"control file", [](Herramienta&) { paths::MkDir(kSonda + "\\fichcal.tri"); }, "fichcal.tri", {}},
      // The disc of CPP is full: the spherical file is written, the planar ones are not.
      {"planar probe file", [](Herramienta&) { paths::LimitFreeSpace(kSonda + "\\CPP", 0); }, "Disk full", {"CPE"}},
      // (Last: the program stays out of the tools folder.)
      {"cannot start", [](Herramienta& t) { t.sinPrograma = true; }, "could not be run", {}},
  };
  for (const Fila& f : filas) {
    SCOPED_TRACE(f.nombre);
    h = Herramienta{};
    for (const char* tipo : {"CPE", "CPP", "CPC"}) {
      paths::WriteAll(kSonda + "\\" + tipo + "\\S7_12000.PRB", std::string("EARLIER ") + tipo + "\r\n");
      // One earlier calibration's files are aside already: the set takes the next number.
      paths::WriteAll(kSonda + "\\" + tipo + "\\S7_12000_old1.PRB", "OLDEST\r\n");
    }
    f.prepara(h);
    r.cajas.Limpia();
    AdquisicionAbortada = false;
    EXPECT_FALSE(Calcula());
    paths::LimitFreeSpace(kSonda + "\\CPP", std::nullopt);
    if (paths::FolderExists(kSonda + "\\fichcal.tri")) paths::RmDir(kSonda + "\\fichcal.tri");
    EXPECT_TRUE(AdquisicionAbortada);
    ASSERT_EQ(r.cajas.cajas.size(), 1u);
    const std::string& caja = r.cajas.cajas[0].texto;
    EXPECT_NE(caja.find(f.motivo), std::string::npos) << caja;
    std::string apartados = "\r\nThe earlier probe files of this frequency are now kept as:";
    for (const char* tipo : {"CPE", "CPP", "CPC"}) {
      const std::string ruta = kSonda + "\\" + tipo + "\\S7_12000";
      EXPECT_EQ(Lee(ruta + "_old1.PRB"), "OLDEST\r\n");
      if (std::find(f.nuevos.begin(), f.nuevos.end(), tipo) != f.nuevos.end()) {
        EXPECT_NE(Lee(ruta + ".PRB").find("(0.998,0.012)"), std::string::npos) << tipo;
        EXPECT_FALSE(paths::FileExists(ruta + "_old2.PRB")) << tipo;
        continue;
      }
      EXPECT_FALSE(paths::FileExists(ruta + ".PRB")) << tipo;
      EXPECT_EQ(Lee(ruta + "_old2.PRB"), std::string("EARLIER ") + tipo + "\r\n");
      apartados += "\r\n" + ruta + "_old2.PRB";
    }
    EXPECT_NE(caja.find(apartados), std::string::npos) << caja;
    SinTrabajo();
    for (const char* tipo : {"CPE", "CPP", "CPC"})
      for (const char* n : {"S7_12000.PRB", "S7_12000_old1.PRB", "S7_12000_old2.PRB"})
        paths::KillFileIfExists(kSonda + "\\" + tipo + "\\" + n);
  }
  AdquisicionAbortada = false;
}

TEST_F(Coeficientes, StopDuringTheToolEndsTheStepWithoutABox) {
  // STOP is pressed while the tool runs, as the main window's STOP does it.
  h.durante = [] {
    TheClock().After(0.0, [] {
      ParadaSolicitada = true;
      PideParadaPrograma();
    });
  };
  EXPECT_FALSE(Calcula());
  EXPECT_FALSE(AdquisicionAbortada);
  EXPECT_TRUE(r.cajas.cajas.empty());
  EXPECT_FALSE(paths::FileExists(kSonda + "\\CPE\\S7_12000.PRB"));
  SinTrabajo();
}

TEST(CamposSonda, FieldsOfAResultLineAndTheNegationOfQx) {
  struct Fila {
    const char *linea, *primero, *segundo;
  };
  for (const Fila& f : {Fila{"(0.998,0.012)", "(0.998", "0.012)"}, Fila{"(1.0, -2.0)  ", "(1.0", "-2.0)"},
                        Fila{"a\t b c\t ", "a", "b c"}, Fila{" x", "", "x"}, Fila{"abc ,, ", "abc", ",,"}}) {
    EXPECT_EQ(PrimerCampoLinea(f.linea), f.primero) << f.linea;
    EXPECT_EQ(SegundoCampoLinea(f.linea), f.segundo) << f.linea;
  }
  struct Negacion {
    const char *q, *menos;
  };
  for (const Negacion& n : {Negacion{"(0.98,-0.02)", "(-0.98,0.02)"}, Negacion{"(-0.1,-0.2)", "(0.1,0.2)"},
                            Negacion{"(1.0,0.0)", "(-1.0,-0.0)"}, Negacion{"(0.998,0.012)", "(-0.998,-0.012)"},
                            Negacion{"(+9.98E-01,+1.2E-02)", "(-9.98E-01,-1.2E-02)"}})
    EXPECT_EQ(NiegaComplejo(n.q), n.menos) << n.q;
}

// The complex values of a result and a probe file: two numbers as instruments and Fortran write
// them, in parentheses, with no blank anywhere inside.
TEST(CamposSonda, ComplexValuesAreTwoNumbersInParentheses) {
  struct Fila {
    const char* texto;
    bool valido;
    double re, im;
  };
  for (const Fila& f : {Fila{"(0.98,-0.02)", true, 0.98, -0.02}, Fila{"(+9.98E-01,1.2e-2)", true, 0.998, 0.012},
                        Fila{"(-.5,5.)", true, -0.5, 5}, Fila{" ( 1.0 , 0.0 ) ", false, 0, 0}, Fila{"(1.0, 0.0)", false, 0, 0},
                        Fila{"(1.0 ,0.0)", false, 0, 0}, Fila{"(1.0,\t0.0)", false, 0, 0}, Fila{" (1.0,0.0)", false, 0, 0},
                        Fila{"( 1.0,0.0)", false, 0, 0}, Fila{"(1;X,0)", false, 0, 0},
                        Fila{"(12abc,0)", false, 0, 0}, Fila{"(9,5,1)", false, 0, 0},
                        Fila{"(1,2", false, 0, 0}, Fila{"1,2)", false, 0, 0}, Fila{"(1)", false, 0, 0},
                        Fila{"(1e999,0)", false, 0, 0}, Fila{"(,0)", false, 0, 0}, Fila{"", false, 0, 0},
                        Fila{"(nan,0)", false, 0, 0}, Fila{"(0x1,0)", false, 0, 0}}) {
    SCOPED_TRACE(f.texto);
    const std::optional<std::complex<double>> v = LeeComplejo(f.texto);
    ASSERT_EQ(v.has_value(), f.valido);
    if (v) {
      EXPECT_DOUBLE_EQ(v->real(), f.re);
      EXPECT_DOUBLE_EQ(v->imag(), f.im);
    }
  }
}

// A probe file holds one kind of complex value: a text taken as its Qx is taken as a coefficient,
// and one refused as a coefficient is refused as its Qx, each with the box that names the line and
// the word. Blanks only stand around a value, never inside it.
TEST(CamposSonda, AProbeFileTakesQxAndItsCoefficientsByOneRule) {
  RangoAdquisicion r;
  const std::string ruta = "C:\\CORVANE\\UNA.PRB";
  const std::string fichero = "The probe file " + ruta;
  struct Fila {
    const char* valor;
    const char* comoQx;           // the refusal when it is Qx, empty when taken
    const char* comoCoeficiente;  // the refusal when it is the second coefficient, empty when taken
  };
  const Fila filas[] = {
      {"(0.5,-0.25)", "", ""},
      {"(+5.0E-01,-2.5E-01)", "", ""},
      {"(0.5, -0.25)", ", line 1, value 1: \"(0.5,\" is not a complex value (re,im) or a number.",
       ", line 3: \"(0.5,\" is followed by \"-0.25)\": a coefficient, a complex value (re,im) holds no blank."},
      {"( 0.5,-0.25 )", ", line 1, value 1: \"(\" is not a complex value (re,im) or a number.",
       ", line 3: \"(\" is followed by \"0.5,-0.25 )\": a coefficient, a complex value (re,im) holds no blank."},
      {"(0.5,-0.25", ", line 1, value 1: \"(0.5,-0.25\" is not a complex value (re,im) or a number.",
       ", line 3: \"(0.5,-0.25\" is not a coefficient, a complex value (re,im)."},
  };
  for (const Fila& f : filas) {
    SCOPED_TRACE(f.valor);
    FicheroSondaLeido leido;
    paths::WriteAll(ruta, std::string(" ") + f.valor + " (-0.5,0.25) (1.0,0.0) \r\n(0.1,0.2)\r\n(0.3,0.4)\r\n");
    const std::string qx = LeeFicheroSonda(ruta, UsoSonda::Coeficientes, leido);
    paths::WriteAll(ruta, std::string(" (0.5,-0.25) (-0.5,0.25) (1.0,0.0) \r\n(0.1,0.2)\r\n  ") + f.valor + "  \r\n");
    const std::string coeficiente = LeeFicheroSonda(ruta, UsoSonda::Coeficientes, leido);
    EXPECT_EQ(qx, *f.comoQx ? fichero + f.comoQx : "");
    EXPECT_EQ(coeficiente, *f.comoCoeficiente ? fichero + f.comoCoeficiente : "");
    if (coeficiente.empty()) {
      ASSERT_EQ(leido.coeficientes.size(), 2u);
      EXPECT_EQ(leido.coeficientes[1], f.valor);
    }
  }
}

TEST(TextoExponenteCalibracion, AnglesInTheHeadersForm) {
  struct Fila {
    double v;
    const char* texto;
  };
  for (const Fila& f : {Fila{0, "00.00000000E-01"}, Fila{90, "90.00000000E+00"}, Fila{270, "27.00000000E+01"},
                        Fila{359, "35.90000000E+01"}, Fila{5, "50.00000000E-01"}, Fila{-10, "-10.00000000E+00"},
                        Fila{0.25, "25.00000000E-02"}, Fila{99.999999999, "10.00000000E+01"}})
    EXPECT_EQ(TextoExponente(f.v), f.texto) << f.v;
}

}  // namespace
}  // namespace corvane::test

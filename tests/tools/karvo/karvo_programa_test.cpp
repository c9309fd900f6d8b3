// KARVO.exe end to end: Fresnel-zone cuts of an analytic aperture, computed here by direct
// radiation integration, go through the program as corvane starts it (tools folder as current
// folder, karvo.dat beside it), and the far field, the listing and the result pair are checked
// against the textbook aperture.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <regex>
#include <set>
#include <sstream>

#include "tests/support/measurement_fixture.h"
#include "tests/support/temp_range.h"
#include "tests/support/tool_process.h"
#include "tests/tools/karvo/apertura.h"
#include "tools/common/formato.h"

namespace corvane::karvo {
namespace {

namespace fs = std::filesystem;

constexpr double kR0 = 75.0;  // half the far-field distance 2 a^2 / lambda of the aperture

struct Ejecucion {
  int estado = -1;
  std::string consola;
};

// Starts KARVO.exe without arguments in `carpeta`, with drive C mapped to `raiz`, as corvane
// starts it; collects what it prints.
Ejecucion EjecutaKarvo(const fs::path& raiz, const fs::path& carpeta) {
  const test::ToolRun run = test::RunToolProcess(KARVO_EXE, {}, carpeta, raiz);
  return {run.status, run.console};
}

struct Control {
  double g_sonda = 20.5;
  double c_sonda = -30.0;
  double r0 = kR0;
  double lfi0 = 15.0;
  double lfi90 = 10.5;
};

// The control file as the processing run writes it (value, TAB, "!" comment).
std::vector<std::string> LineasControl(const Control& c) {
  const auto num = [](double v) {
    std::ostringstream s;
    s << v;
    return s.str();
  };
  return {"----------------- FICHEROS DE ENTRADA SALIDA "
          "-------------------------------------------------------------",
          "'C:\\TMP\\AB_10000.RCF'\t! corte inicial",
          "'C:\\TMP\\AB_10000.KRV'\t! fichero de salida para datos",
          "'C:\\TMP\\AB_10000.RFF'\t! fichero de salida cabecera",
          "'C:\\TMP\\AB_10000.BFF'\t! fichero de salida binario",
          "-------------------- DATOS DE LA MEDIDA "
          "------------------------------------------------------------------",
          num(c.g_sonda) + "\t! ganancia de sonda",
          num(c.c_sonda) + "\t! valor de campo de sonda",
          num(c.r0) + "\t! radio de la medida",
          num(c.lfi0) + "\t! longitud de la antena en X",
          num(c.lfi90) + "\t! longitud de la antena en Y"};
}

class KarvoPrograma : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(rango_.Host("TMP"));
    fs::create_directories(Herramientas());
  }
  fs::path Herramientas() const { return rango_.Host("CORVANE/EXE"); }

  void EscribeControl(const std::vector<std::string>& lineas, const char* nombre = "karvo.dat") {
    std::ofstream out(Herramientas() / nombre, std::ios::binary);
    for (const std::string& l : lineas) out << l << "\r\n";
  }

  // The measured pair of an aperture: theta from `inicio` to `fin` (-90..90 unless given) in `paso`
  // degrees, cut 1 at phi 0, cut 2 at phi 90, functions E_TH and E_PH.
  test::MeasurementPair Par(const prueba::Apertura& ap, double paso = 0.5, double inicio = -90.0, double fin = 90.0) {
    test::MeasurementPair p;
    p.header = "C:\\TMP\\AB_10000.RCF";
    p.binary = "C:\\TMP\\AB_10000.BCF";
    p.outerStart = inicio;
    p.outerEnd = fin;
    p.n1 = static_cast<int>(std::lround((fin - inicio) / paso)) + 1;
    p.frequency = ap.frecuencia_ghz;
    const double incremento = paso;
    p.value = [ap, inicio, incremento](int f, int i, int j) {
      const double theta = (inicio + (i - 1) * incremento) * std::numbers::pi / 180.0;
      return prueba::CampoCercano(ap, kR0, theta, j == 1 ? 0.0 : std::numbers::pi / 2.0, f);
    };
    return p;
  }

  bool HaySalida() const {
    return fs::exists(rango_.Host("TMP/AB_10000.KRV")) || fs::exists(rango_.Host("TMP/AB_10000.RFF")) ||
           fs::exists(rango_.Host("TMP/AB_10000.BFF"));
  }

  // Every file under the range but the console capture: a refusal must leave this unchanged.
  std::set<fs::path> Ficheros() const {
    std::set<fs::path> todos;
    for (const auto& f : fs::recursive_directory_iterator(rango_.Root())) {
      if (f.is_regular_file() && f.path().filename() != "consola.txt") todos.insert(f.path());
    }
    return todos;
  }

  std::vector<std::string> Listado() const {
    return test::SplitCrLf(test::ReadBytes("C:\\TMP\\AB_10000.KRV"));
  }

  // Value of a listing line (columns 18-32).
  static double Valor(const std::string& linea) { return std::stod(linea.substr(17)); }

  test::TempRange rango_;
};

// One run on the uniform aperture, shared by the tests that look at its results.
struct RunUniforme {
  prueba::Apertura ap;
  test::MeasurementPair par;
  Ejecucion ejecucion;
  std::vector<std::string> listado;
  std::vector<std::string> cabecera;
  std::vector<std::complex<double>> binario;
};

class KarvoUniforme : public KarvoPrograma {
 protected:
  void SetUp() override {
    KarvoPrograma::SetUp();
    r_.par = Par(r_.ap);
    test::WriteMeasurementPair(r_.par);
    EscribeControl(LineasControl({}));
    r_.ejecucion = EjecutaKarvo(rango_.Root(), Herramientas());
    ASSERT_EQ(r_.ejecucion.estado, 0) << r_.ejecucion.consola;
    r_.listado = Listado();
    r_.cabecera = test::SplitCrLf(test::ReadBytes("C:\\TMP\\AB_10000.RFF"));
    r_.binario = test::ReadComplexBinary("C:\\TMP\\AB_10000.BFF");
  }
  // Output value of cut j, component k at theta sample i.
  std::complex<double> Salida(int i, int j, int k) const {
    const int n1 = r_.par.n1;
    return r_.binario[static_cast<std::size_t>(((k - 1) * n1 + (i - 1)) * 2 + (j - 1))];
  }
  double Theta(int i) const { return (-90.0 + (i - 1) * 0.5) * std::numbers::pi / 180.0; }
  RunUniforme r_;
};

TEST_F(KarvoUniforme, FarFieldMatchesTheApertureInTheMainLobe) {
  const int n1 = r_.par.n1;
  ASSERT_EQ(r_.binario.size(), static_cast<std::size_t>(n1) * 4);
  for (int j = 1; j <= 2; ++j) {
    const double phi = j == 1 ? 0.0 : std::numbers::pi / 2.0;
    double peor = 0.0, peor_cercano = 0.0;
    int en_lobulo = 0;
    const double pico_cercano = std::abs(r_.par.value(j, (n1 + 1) / 2, j));
    for (int i = 1; i <= n1; ++i) {
      const double referencia = prueba::LejanoCopolar(r_.ap, Theta(i), phi);
      if (referencia < std::pow(10.0, -10.0 / 20.0)) continue;  // main lobe down to -10 dB
      ++en_lobulo;
      // Cut 2 holds in its first component the converted E_PH of the measurement.
      peor = std::max(peor, std::fabs(20.0 * std::log10(std::abs(Salida(i, j, 1)) / referencia)));
      const double cercano = std::abs(r_.par.value(j, i, j)) / pico_cercano;
      peor_cercano = std::max(peor_cercano, std::fabs(20.0 * std::log10(cercano / referencia)));
    }
    EXPECT_GT(en_lobulo, 20);
    EXPECT_LT(peor, 0.1) << "cut " << j;
    // The measurement itself is far from it: the conversion did the work.
    EXPECT_GT(peor_cercano, 0.25) << "cut " << j;
  }
  // Normalised to the peak of the first component.
  double pico = 0.0;
  for (int i = 1; i <= n1; ++i) pico = std::max(pico, std::abs(Salida(i, 1, 1)));
  EXPECT_DOUBLE_EQ(pico, 1.0);
}

TEST_F(KarvoUniforme, BeamwidthsDirectivityAndTheta0Corrections) {
  using std::numbers::pi;
  ASSERT_EQ(r_.listado.size(), 16u);
  const auto ancho = [&](double phi) {
    const auto p = prueba::MediaPotencia(r_.ap, phi);
    return (p.derecha - p.izquierda) * 180.0 / pi;
  };
  EXPECT_NEAR(Valor(r_.listado[8]), ancho(0.0), 0.1);       // ANCHO HAZ HORZ, phi = 0
  EXPECT_NEAR(Valor(r_.listado[9]), ancho(pi / 2.0), 0.1);  // ANCHO HAZ VERT, phi = 90
  const double lambda = r_.ap.Lambda();
  const double d_apertura =
      10.0 * std::log10(4.0 * pi * r_.ap.a_cm * r_.ap.b_cm / (lambda * lambda));
  EXPECT_NEAR(Valor(r_.listado[3]), d_apertura, 0.3);  // DIRECTIVIDAD
  EXPECT_NEAR(Valor(r_.listado[4]), Valor(r_.listado[3]), 0.01);  // broadside: same at theta 0
  // Far-field minus measured level on axis: both planes' Fresnel factors.
  const double ww = -20.0 * std::log10(std::abs(prueba::FactorFresnel(r_.ap.a_cm, lambda, kR0)) *
                                       std::abs(prueba::FactorFresnel(r_.ap.b_cm, lambda, kR0)));
  EXPECT_NEAR(Valor(r_.listado[14]), ww, 0.03);  // WW0
  EXPECT_NEAR(Valor(r_.listado[15]), ww, 0.03);  // WW90
  // Losses are directivity less gain; the gain at theta 0 refers the far field to the probe.
  EXPECT_NEAR(Valor(r_.listado[7]), Valor(r_.listado[3]) - Valor(r_.listado[5]), 2e-6);
  const double b0 = std::abs(r_.par.value(1, (r_.par.n1 + 1) / 2, 1));
  EXPECT_NEAR(Valor(r_.listado[6]), 20.0 * std::log10(b0) + ww - Control{}.c_sonda + Control{}.g_sonda,
              0.05);  // GABP EN 0
  // A broadside beam: no tilt, no squint.
  EXPECT_NEAR(Valor(r_.listado[10]), 0.0, 0.01);
  EXPECT_NEAR(Valor(r_.listado[11]), 0.0, 0.01);
  EXPECT_NEAR(Valor(r_.listado[13]), 0.0, 0.01);
}

TEST_F(KarvoUniforme, ListingHasItsSixteenLabelledLines) {
  const std::vector<std::string> etiquetas{
      "DIRECTIVIDAD:    ", "DIRECTIVIDAD 0:  ", "GANANCIA:        ", "GABP EN 0:       ",
      "PERDIDAS:        ", "ANCHO HAZ HORZ:  ", "ANCHO HAZ VERT:  ", "TILT:            ",
      "SQUINT:          ", "FIMAX:           ", "TETAMAX:         ", "WW0:             ",
      "WW90:            "};
  ASSERT_EQ(r_.listado.size(), 16u);
  EXPECT_EQ(r_.listado[0], "FICHERO ENTRADA: " + tools::PadRight("C:\\TMP\\AB_10000.RCF", 100));
  EXPECT_EQ(r_.listado[1], "N TETAS:           361");
  EXPECT_EQ(r_.listado[2], "VALORES SEGUN DIR: ");
  // G15.8: fixed notation with 8 significant digits in 11 columns and 4 blanks for magnitudes
  // from 0.1 to below 10^8, otherwise 0.dddddddd E+xx in 15 columns.
  const std::regex fija(R"( *-?\d+\.\d+    )");
  const std::regex exponente(R"( *-?0\.\d{8}E[+-]\d\d)");
  for (std::size_t n = 0; n < etiquetas.size(); ++n) {
    const std::string& linea = r_.listado[n + 3];
    ASSERT_EQ(linea.size(), 32u) << linea;
    EXPECT_EQ(linea.substr(0, 17), etiquetas[n]);
    const std::string campo = linea.substr(17);
    const double v = std::fabs(std::stod(campo));
    if (v == 0.0 || (v >= 0.1 && v < 1e8)) {
      EXPECT_TRUE(std::regex_match(campo, fija)) << "[" << campo << "]";
      std::string digitos;
      for (char c : campo) {
        if (std::isdigit(static_cast<unsigned char>(c))) digitos += c;
      }
      const std::size_t primero = digitos.find_first_not_of('0');
      EXPECT_EQ(digitos.size() - (primero == std::string::npos ? digitos.size() - 1 : primero), 8u)
          << "[" << campo << "]";
    } else {
      EXPECT_TRUE(std::regex_match(campo, exponente)) << "[" << campo << "]";
    }
  }
}

TEST_F(KarvoUniforme, ResultPairAndConsole) {
  // The console in its order.
  const std::string& c = r_.ejecucion.consola;
  const std::vector<std::string> en_orden{
      " " + tools::PadRight("C:\\TMP\\AB_10000.RCF", 100) + "\n",
      " # ESCRITURA      : FICHERO DE SALIDA\n", " # ESCRITURA      : FICHERO CABECERA DE SALIDA\n",
      " # ESCRITURA      : FICHERO BINARIO DE RESULTADOS\n", " - FIN DEL PROGRAMA CORTES -\n"};
  std::size_t desde = 0;
  for (const std::string& l : en_orden) {
    const std::size_t en = c.find(l, desde);
    ASSERT_NE(en, std::string::npos) << l << " in\n" << c;
    desde = en + l.size();
  }
  EXPECT_EQ(desde, c.size());
  // The header: our binary, our title, THETA and PHI limits as read, two phi values, the
  // frequency, complex values.
  ASSERT_EQ(r_.cabecera.size(), 25u);
  EXPECT_EQ(r_.cabecera[5], "ORGANIZATION OF: " + tools::PadRight("C:\\TMP\\AB_10000.BFF", 100));
  EXPECT_EQ(r_.cabecera[7], tools::PadRight("CONVERSION ZONA DE FRESNEL A CAMPO LEJANO", 80));
  // Name A15, start and end G17.10, unit A4, count I4, spacing word A5, flag A4, a blank
  // between fields.
  const auto linea = [](std::string nombre, const char* inicio, const char* fin, const char* unidad,
                         const char* cuenta, const char* tipo, const char* bandera) {
    return nombre.append(15 - nombre.size(), ' ') + " " + inicio + " " + fin + " " + unidad + " " +
           cuenta + " " + tipo + " " + bandera;
  };
  EXPECT_EQ(r_.cabecera[21], linea("THETA", " -90.00000000    ", "  90.00000000    ", " Deg", " 361",
                                   "EQUI ", "S   "));
  EXPECT_EQ(r_.cabecera[22], linea("PHI", "  0.000000000    ", "  90.00000000    ", " Deg", "   2",
                                   "EQUI ", "S   "));
  EXPECT_EQ(r_.cabecera[24], linea("FREQUENCY", "  10.00000000    ", "  10.00000000    ", " GHz",
                                   "   1", "CMPLX", "u   "));
}

TEST_F(KarvoPrograma, PhasedApertureGivesTheSquintAndTiltOfItsPhasing) {
  using std::numbers::pi;
  struct Caso {
    double squint_grados, tilt_grados;
  };
  for (const Caso caso : {Caso{6.0, 4.0}, Caso{-8.0, 3.0}}) {
    prueba::Apertura ap;
    ap.u0 = std::sin(caso.squint_grados * pi / 180.0);
    ap.v0 = std::sin(caso.tilt_grados * pi / 180.0);
    test::WriteMeasurementPair(Par(ap));
    EscribeControl(LineasControl({}));
    const Ejecucion e = EjecutaKarvo(rango_.Root(), Herramientas());
    ASSERT_EQ(e.estado, 0) << e.consola;
    const auto l = Listado();
    ASSERT_EQ(l.size(), 16u);
    // The cut peaks lie where the phasing points them; the obliquity factor pulls them in by
    // a few hundredths of a degree.
    EXPECT_NEAR(Valor(l[11]), caso.squint_grados, 0.06) << "SQUINT";
    EXPECT_NEAR(Valor(l[10]), caso.tilt_grados, 0.06) << "TILT";
    EXPECT_NEAR(Valor(l[11]), prueba::MediaPotencia(ap, 0.0).pico * 180.0 / pi, 0.01);
    EXPECT_NEAR(Valor(l[10]), prueba::MediaPotencia(ap, pi / 2.0).pico * 180.0 / pi, 0.01);
    // The beam direction: sin(theta) cos(phi) = u0, sin(theta) sin(phi) = v0.
    EXPECT_NEAR(Valor(l[12]), std::atan2(ap.v0, ap.u0) * 180.0 / pi, 0.3) << "FIMAX";
    EXPECT_NEAR(Valor(l[13]), std::asin(std::hypot(ap.u0, ap.v0)) * 180.0 / pi, 0.1) << "TETAMAX";
    // Steering widens the beam by 1 / cos: the widths follow the aperture's.
    EXPECT_NEAR(Valor(l[8]),
                (prueba::MediaPotencia(ap, 0.0).derecha - prueba::MediaPotencia(ap, 0.0).izquierda) *
                    180.0 / pi,
                0.12);
  }
}

// The conversion holds over theta from -90 to 90 degrees, and no further. Its far field at theta
// sums the measured field at asin(sin(theta) + n lambda / L), all within -90 to 90, weighted by
// cos(theta)^2: it depends on theta through sin(theta) and cos(theta)^2 alone, which are the same
// at 180 - theta. Measured over a whole turn, the aperture (a Huygens source, which radiates
// nothing straight back) is converted within -90 to 90 to its textbook far field; beyond 90 the
// program writes the forward field again, folded, f(theta) = f(180 - theta): a full beam at theta
// -180, where the aperture has its null.
TEST_F(KarvoPrograma, OverAWholeTurnTheFarFieldBeyondNinetyDegreesIsTheForwardOneFolded) {
  using std::numbers::pi;
  const prueba::Apertura ap;
  const test::MeasurementPair par = Par(ap, 1.0, -180.0, 179.0);
  ASSERT_EQ(par.n1, 360);
  test::WriteMeasurementPair(par);
  EscribeControl(LineasControl({}));
  const Ejecucion e = EjecutaKarvo(rango_.Root(), Herramientas());
  ASSERT_EQ(e.estado, 0) << e.consola;
  const std::vector<std::complex<double>> binario = test::ReadComplexBinary("C:\\TMP\\AB_10000.BFF");
  ASSERT_EQ(binario.size(), 360u * 4u);
  // Cut j, component 1, at theta t degrees (a whole degree of the grid).
  const auto salida = [&](int j, int t) {
    const int i = t + 181;
    return std::abs(binario[static_cast<std::size_t>((i - 1) * 2 + (j - 1))]);
  };
  for (int j = 1; j <= 2; ++j) {
    SCOPED_TRACE(j == 1 ? "phi = 0" : "phi = 90");
    const double phi = j == 1 ? 0.0 : pi / 2.0;
    // Within -90 to 90: the aperture's far field, in its main lobe.
    int enLobulo = 0;
    for (int t = -90; t <= 90; ++t) {
      const double referencia = prueba::LejanoCopolar(ap, t * pi / 180.0, phi);
      if (referencia < std::pow(10.0, -10.0 / 20.0)) continue;
      ++enLobulo;
      EXPECT_LT(std::fabs(20.0 * std::log10(salida(j, t) / referencia)), 0.15) << t;
    }
    EXPECT_GT(enLobulo, 10);
    // Beyond: the forward field again, at 180 - theta (to the program's PI, 3.14159 in single
    // precision, by which its 180 degrees fall 2.7e-6 rad short of a half turn).
    for (int t = 91; t <= 179; ++t) {
      EXPECT_NEAR(salida(j, t), salida(j, 180 - t), 1e-4) << t;
      EXPECT_NEAR(salida(j, -t), salida(j, t - 180), 1e-4) << -t;
    }
    EXPECT_NEAR(salida(j, -180), salida(j, 0), 1e-4);
    // Where the aperture radiates nothing, the program writes its beam.
    EXPECT_LT(prueba::LejanoCopolar(ap, -pi, phi), 1e-6);
    EXPECT_GT(salida(j, -180), 0.99);
  }
}

// ---------------------------------------------------------------- bad input

struct CasoMalo {
  const char* nombre;
  std::function<void(test::MeasurementPair&, std::vector<std::string>&)> cambia;
  const char* mensaje;
  const char* borra = nullptr;  // a file of the range removed before the run
};

TEST_F(KarvoPrograma, BadInputGivesAMessageAndNoOutput) {
  const std::vector<CasoMalo> casos{
      {"theta 0 outside the range",
       [](test::MeasurementPair& p, std::vector<std::string>&) {
         p.outerStart = 5.0;
         p.outerEnd = 95.0;
         p.n1 = 91;
       },
       "THETA = 0 FUERA DEL RANGO MEDIDO"},
      {"decreasing theta",
       [](test::MeasurementPair& p, std::vector<std::string>&) {
         p.outerStart = 90.0;
         p.outerEnd = -90.0;
       },
       "THETA = 0 FUERA DEL RANGO MEDIDO"},
      {"three samples",
       [](test::MeasurementPair& p, std::vector<std::string>&) {
         p.outerStart = -1.0;
         p.outerEnd = 1.0;
         p.n1 = 3;
       },
       "NUMERO DE TETAS FUERA DE LIMITES (4 A 801): 3"},
      {"802 samples",
       [](test::MeasurementPair& p, std::vector<std::string>&) { p.n1 = 802; },
       "ESTA FUERA DEL MARGEN 1 A 801"},
      {"value line without its comment",
       [](test::MeasurementPair&, std::vector<std::string>& c) { c[8] = "75"; },
       "LA LINEA 9 DEL FICHERO karvo.DAT NO TIENE COMENTARIO TRAS SU VALOR"},
      {"last line without its comment",
       [](test::MeasurementPair&, std::vector<std::string>& c) { c[10] = "10.5"; },
       "LA LINEA 11 DEL FICHERO karvo.DAT NO TIENE COMENTARIO TRAS SU VALOR"},
      {"file name line without its comment",
       [](test::MeasurementPair&, std::vector<std::string>& c) { c[2] = "'C:\\TMP\\AB_10000.KRV'"; },
       "LA LINEA 3 DEL FICHERO karvo.DAT NO TIENE COMENTARIO TRAS SU VALOR"},
      {"name longer than 100 characters",
       [](test::MeasurementPair&, std::vector<std::string>& c) {
         c[3] = "'C:\\TMP\\" + std::string(95, 'X') + ".RFF'\t! fichero de salida cabecera";
       },
       "TIENE MAS DE 100 CARACTERES"},
      {"bad number",
       [](test::MeasurementPair&, std::vector<std::string>& c) { c[7] = "abc\t! valor de campo de sonda"; },
       "Fortran runtime error"},
      {"short control file",
       [](test::MeasurementPair&, std::vector<std::string>& c) { c.resize(9); },
       "Fortran runtime error"},
      {"zero radius",
       [](test::MeasurementPair&, std::vector<std::string>& c) { c[8] = "0\t! radio de la medida"; },
       " EL FICHERO DE CONTROL karvo.DAT\n EL RADIO DE LA MEDIDA DEBE SER MAYOR QUE 0:"},
      {"negative radius",
       [](test::MeasurementPair&, std::vector<std::string>& c) { c[8] = "-75\t! radio de la medida"; },
       " EL RADIO DE LA MEDIDA DEBE SER MAYOR QUE 0:"},
      {"negative length along phi = 0",
       [](test::MeasurementPair&, std::vector<std::string>& c) {
         c[9] = "-15\t! longitud de la antena en X";
       },
       " LA LONGITUD DE LA ANTENA EN X DEBE SER MAYOR QUE 0:"},
      {"zero length along phi = 90",
       [](test::MeasurementPair&, std::vector<std::string>& c) {
         c[10] = "0.0\t! longitud de la antena en Y";
       },
       " LA LONGITUD DE LA ANTENA EN Y DEBE SER MAYOR QUE 0:"},
      {"zero frequency", [](test::MeasurementPair& p, std::vector<std::string>&) { p.frequency = 0.0; },
       " EL FICHERO DE CABECERA C:\\TMP\\AB_10000.RCF\n LA FRECUENCIA DEBE SER MAYOR QUE 0:"},
      {"missing input header",
       [](test::MeasurementPair&, std::vector<std::string>& c) {
         c[1] = "'C:\\TMP\\NADA.RCF'\t! corte inicial";
       },
       " SE HA PRODUCIDO UN ERROR AL INTENTAR ABRIR\n EL FICHERO DE CABECERA C:\\TMP\\NADA.RCF\n"},
      {"missing input binary", [](test::MeasurementPair&, std::vector<std::string>&) {},
       "NO SE PUEDE ABRIR EL FICHERO BINARIO C:\\TMP\\AB_10000.BCF", "TMP/AB_10000.BCF"},
      {"single polarisation",
       [](test::MeasurementPair& p, std::vector<std::string>&) { p.functions = {"E_TH"}; },
       "SE NECESITAN 2 (E_TH Y E_PH)"},
      {"three phi values",
       [](test::MeasurementPair& p, std::vector<std::string>&) {
         p.n2 = 3;
         p.innerEnd = 180.0;
       },
       "ESTA FUERA DEL MARGEN 1 A 2"},
  };
  for (const CasoMalo& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    test::MeasurementPair p;
    p.header = "C:\\TMP\\AB_10000.RCF";
    p.binary = "C:\\TMP\\AB_10000.BCF";
    p.value = [](int f, int i, int j) {
      return std::complex<double>(1.0 / (1.0 + 0.01 * (i - 91) * (i - 91)), 0.1 * f + 0.01 * j);
    };
    std::vector<std::string> control = LineasControl({});
    caso.cambia(p, control);
    test::WriteMeasurementPair(p);
    EscribeControl(control);
    if (caso.borra != nullptr) fs::remove(rango_.Host(caso.borra));
    // A case that wrongly wrote its results must not be blamed on the next ones.
    for (const char* salida : {"TMP/AB_10000.KRV", "TMP/AB_10000.RFF", "TMP/AB_10000.BFF"}) {
      fs::remove(rango_.Host(salida));
    }
    const std::set<fs::path> antes = Ficheros();
    const Ejecucion e = EjecutaKarvo(rango_.Root(), Herramientas());
    EXPECT_NE(e.estado, 0);
    EXPECT_THAT(e.consola, ::testing::HasSubstr(caso.mensaje));
    EXPECT_FALSE(HaySalida());
    EXPECT_EQ(Ficheros(), antes) << e.consola;
  }
}

TEST_F(KarvoPrograma, MissingControlFileIsReportedAndNotCreated) {
  test::WriteMeasurementPair(Par(prueba::Apertura{}, 1.0));
  const Ejecucion e = EjecutaKarvo(rango_.Root(), Herramientas());
  EXPECT_NE(e.estado, 0);
  EXPECT_EQ(e.consola,
            " \n SE HA PRODUCIDO UN ERROR AL INTENTAR ABRIR\n EL FICHERO DE CONTROL karvo.DAT\n"
            "NO SE GENERA EL FICHERO DE SALIDA\n");
  EXPECT_TRUE(fs::is_empty(Herramientas()));
  EXPECT_FALSE(HaySalida());
}

TEST_F(KarvoPrograma, ZeroFirstComponentLeavesTheCutUnnormalisedWithAWarning) {
  using ::testing::HasSubstr;
  prueba::Apertura ap;
  test::MeasurementPair p = Par(ap, 1.0);
  const auto campo = p.value;
  // No E_PH in the phi = 90 cut: the first component of both output cuts comes out zero.
  p.value = [campo](int f, int i, int j) {
    return f == 2 && j == 2 ? std::complex<double>(0.0, 0.0) : campo(f, i, j);
  };
  test::WriteMeasurementPair(p);
  EscribeControl(LineasControl({}));
  const Ejecucion e = EjecutaKarvo(rango_.Root(), Herramientas());
  EXPECT_THAT(e.consola, HasSubstr(" AVISO: CORTE PHI = 0 SIN NORMALIZAR: PRIMERA COMPONENTE NULA\n"));
  EXPECT_THAT(e.consola, HasSubstr(" AVISO: CORTE PHI = 90 SIN NORMALIZAR: PRIMERA COMPONENTE NULA\n"));
  // Without a peak there is no theta of the maximum: the result is written, and said not valid.
  EXPECT_THAT(e.consola, HasSubstr(" AVISO: NO SON NUMEROS LOS PARAMETROS TETAMAX: LA PRIMERA COMPONENTE DEL "
                                   "CORTE PHI = 0 ES NULA EN CAMPO LEJANO\n"));
  EXPECT_EQ(e.estado, 3) << e.consola;  // written, and not valid
  const auto valores = test::ReadComplexBinary("C:\\TMP\\AB_10000.BFF");
  ASSERT_EQ(valores.size(), static_cast<std::size_t>(p.n1) * 4);
  for (const auto& v : valores) {
    ASSERT_TRUE(std::isfinite(v.real()) && std::isfinite(v.imag()));
  }
}

}  // namespace
}  // namespace corvane::karvo

namespace corvane::karvo {
namespace {

// Parameters that come out not a number are listed, with their cause, and the run says its
// result is not valid (status 3); a measurement whose records are longer than its header says
// is read as declared, with the same status.
TEST_F(KarvoPrograma, ResultsThatAreNotValidSayWhyAndEndWithStatus3) {
  using ::testing::HasSubstr;
  struct Caso {
    const char* nombre;
    std::function<void(test::MeasurementPair&)> cambia;
    std::string aviso;
  };
  const double nan = std::nan("");
  const std::vector<Caso> casos = {
      {"all zero", [](test::MeasurementPair& p) { p.value = [](int, int, int) { return std::complex<double>(); }; },
       "LA MEDIDA ES NULA EN TODAS SUS MUESTRAS"},
      {"one value not a number",
       [nan](test::MeasurementPair& p) {
         const auto v = p.value;
         p.value = [v, nan](int f, int i, int j) { return f == 1 && i == 100 && j == 1 ? std::complex<double>(nan, 0) : v(f, i, j); };
       },
       "LA MEDIDA CONTIENE VALORES QUE NO SON NUMEROS"},
      {"a single cut", [](test::MeasurementPair& p) { p.n2 = 1; }, "LA MEDIDA TIENE UN SOLO CORTE DE PHI"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    test::MeasurementPair p = Par(prueba::Apertura{}, 1.0);
    caso.cambia(p);
    test::WriteMeasurementPair(p);
    EscribeControl(LineasControl({}));
    const Ejecucion e = EjecutaKarvo(rango_.Root(), Herramientas());
    EXPECT_EQ(e.estado, 3) << e.consola;
    EXPECT_THAT(e.consola, HasSubstr(" AVISO: NO SON NUMEROS LOS PARAMETROS "));
    EXPECT_THAT(e.consola, HasSubstr(": " + caso.aviso + "\n"));
    EXPECT_TRUE(fs::exists(rango_.Host("TMP/AB_10000.BFF")));
  }

  // 181 records of 2 values each and function, with 16 bytes more than that.
  test::WriteMeasurementPair(Par(prueba::Apertura{}, 1.0));
  std::ofstream(rango_.Host("TMP/AB_10000.BCF"), std::ios::binary | std::ios::app) << std::string(16, '\0');
  EscribeControl(LineasControl({}));
  const Ejecucion e = EjecutaKarvo(rango_.Root(), Herramientas());
  EXPECT_EQ(e.estado, 3) << e.consola;
  EXPECT_THAT(e.consola, HasSubstr(" AVISO: EL FICHERO BINARIO C:\\TMP\\AB_10000.BCF TIENE 11600 BYTES Y SU "
                                   "CABECERA DECLARA 11584 (362 REGISTROS DE 32 BYTES)\n"));
  EXPECT_THAT(e.consola, HasSubstr(" - FIN DEL PROGRAMA CORTES -"));
}

}  // namespace
}  // namespace corvane::karvo

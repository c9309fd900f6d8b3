// RESULTA: the plots a representation asks for, read back from their SVG (one curve per component
// with one point per sample where the samples' dB values put it, the mask's curves), the summary
// of what was not drawn, and input it cannot read.
#include "standins/resulta/Resulta.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>

#include "results/ProcResultados.h"
#include "results/Representacion.h"
#include "platform/paths/files.h"
#include "base/Funciones.h"
#include "standins/vodrel/Vodrel.h"
#include "tests/support/galibo_fixture.h"
#include "tests/support/lectura_svg.h"
#include "tests/support/measurement_fixture.h"
#include "tests/support/temp_range.h"
#include "tools/common/consola.h"
#include "tests/support/registro_representacion.h"

namespace corvane::test {
namespace {

namespace fs = std::filesystem;

// Component f, outer sample i and cut j of both measurement files. Theta runs from -90 at i = 1 to
// 90 at i = 181. The 1e-3 floor keeps the amplitude above zero, so the test's log10 stays finite.
// At theta = 90 with width 10 the Gaussian is about exp(-40.5), so component 1 sits near
// 20*log10(1e-3) = -60 dB there.
std::complex<double> Patron(int f, int i, int j) {
  // A main beam at theta = 0 (i = 91), cross-polar 25 dB below, a second cut slightly narrower.
  const double theta = (i - 91) * 1.0;
  // Cut 1 (phi 0) is 12 degrees wide and every other cut is 10, so the curves of the two cuts
  // differ.
  const double ancho = j == 1 ? 12.0 : 10.0;
  // Component 2's factor gives the 25 dB drop: 20*log10(0.056) is about -25.0.
  const double amplitud = (f == 1 ? 1.0 : 0.056) * (std::exp(-theta * theta / (2 * ancho * ancho)) + 1e-3);
  // The phase grows with theta and with f; only the modulus reaches the dB plots checked below.
  return std::polar(amplitud, theta * 0.05 * f);
}

// Each test starts from two measurement pairs with the same pattern and from a mask, all already
// turned into the ASCII listings RESULTA reads. It then writes its own representation definition
// before running RESULTA.
class Resulta : public ::testing::Test {
 protected:
  Resulta() {
    CreaRutaCompleta("C:\\CLIENTES\\ACME SA\\P\\A");
    CreaRutaCompleta("C:\\MASCARAS");
    // Two files, AB_12000 and AB_15000, hold identical values. Their headers, in this order, form
    // the definition's measurement list.
    for (const char* n : {"AB_12000", "AB_15000"}) {
      MeasurementPair p;
      p.header = carpeta + "\\" + n + ".RNF";
      p.binary = carpeta + "\\" + n + ".BNF";
      // This gives 181 outer samples from -90 to 90 in 1 degree steps and 2 inner values, 0 and
      // 90, which RESULTA draws as the cuts PHI 0.00 and PHI 90.00.
      p.outerStart = -90, p.outerEnd = 90, p.n1 = 181, p.innerStart = 0, p.innerEnd = 90, p.n2 = 2;
      p.value = Patron;
      WriteMeasurementPair(p);
      ficheros.push_back(p.header);
    }
    // The mask must be written before the loop below, because its third conversion reads the mask
    // header ITU.CAB.
    EXPECT_EQ(EscribeGalibo("C:\\MASCARAS", "ITU"), 0);
    // VODREL with option 1 writes each header's listing at the header's path plus .ASC. RESULTA
    // reads these listings, so a missing or altered listing stops it, as the third test shows.
    for (const std::string& f : {ficheros[0], ficheros[1], std::string("C:\\MASCARAS\\ITU.CAB")}) {
      std::ostringstream out;
      EXPECT_EQ(vodrel::PROGRAMA_VODREL({"VODREL", f, f + ".ASC", "1"}, out), 0) << out.str();
    }
  }
  // DatosRepresentacion is shared state that outlives this fixture. Its file list is emptied so
  // the next test does not start with these files.
  ~Resulta() override { results::DatosRepresentacion.ficheros.clear(); }

  // A definition with the window's defaults for the graphs, comparing the two files against the
  // mask, written as the window writes it.
  void Definicion(const std::function<void(results::RegistroRepresentacion&)>& ajusta = {}) {
    using Marca = results::Marca;
    results::RegistroRepresentacion v;
    v.comparacion = Marca::Si;
    v.redudo = "C:\\MASCARAS\\ITU.CAB";
    v.graficos = Marca::Si;
    v.componentesSalida = results::ComponentesSalida::TPTP;
    v.normalizacion = results::Normalizacion::SinNormalizar;
    const std::pair<int, const char*> defectos[] = {
        {0, "0"}, {1, "1"}, {2, "0"}, {3, "0"}, {4, "0"}, {6, "1"}, {7, "1"}, {9, "1"}, {10, "0"}, {11, "1"},
        {12, "1"}, {13, "0"}, {14, "0"}, {15, "0"}, {16, "Prueba"}, {17, "Co"}, {18, "Cx"}, {19, "Gálibo"},
        {20, "dB"}, {21, "1"}, {22, "0"}, {23, "0"}, {24, "30"}, {25, "1"}, {26, "0"}, {27, "0"}, {28, "10"},
        {29, "1"}, {30, "0"}};
    // Each pair sets one graphics entry by its index. These entries are held outside v, so ajusta
    // can still change them after these defaults.
    for (const auto& [e, t] : defectos) corvane::test::rep::PonGraficos(static_cast<std::size_t>(e), t);
    // With both cut lists off, every cut the files hold is drawn, which is why the first test gets
    // one plot per phi.
    results::DatosRepresentacion.secciones.cortesArg3 = results::DatosRepresentacion.secciones.cortesArg4 = false;
    // ajusta runs last, so its changes win over every default above.
    if (ajusta) ajusta(v);
    // The globals are filled before DefinicionEnMemoria() builds the definition. general and
    // ficheros are then replaced on its result, so the text written carries this v and both files.
    results::NumFicherosMedida = static_cast<std::int16_t>(ficheros.size());
    results::DefinicionRepresentacion d = results::DefinicionEnMemoria();
    d.general = v;
    d.ficheros = ficheros;
    paths::WriteAll(rdr, results::TextoFicheroRepresentacion(d));
  }
  int Ejecuta() {
    std::ostringstream out;
    // The console output is kept in consola for failure messages and for the tests that search it;
    // the exit code is returned unchanged.
    const int rc = resulta::PROGRAMA_RESULTA({"RESULTA", rdr}, out);
    consola = out.str();
    return rc;
  }
  std::vector<std::string> Svgs() const {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(rango.Host("CLIENTES/ACME SA/P/A")))
      if (e.path().extension() == ".svg") v.push_back(e.path().filename().string());
    // Sorting puts R_01 before R_02, so index cut - 1 picks the plot of that cut.
    std::sort(v.begin(), v.end());
    return v;
  }

  TempRange rango;
  const std::string carpeta = "C:\\CLIENTES\\ACME SA\\P\\A";
  const std::string rdr = carpeta + "\\R.RDR";
  std::vector<std::string> ficheros;
  std::string consola;
};

TEST_F(Resulta, EachCutIsAPlotWithACurvePerComponentAndTheMask) {
  Definicion();
  ASSERT_EQ(Ejecuta(), 0) << consola;
  // With comparison on, both files share each cut's modulus plot, unlike the next test, where each
  // file gets its own.
  EXPECT_EQ(Svgs(), (std::vector<std::string>{"R_01_PHI_0.00_MOD.svg", "R_02_PHI_90.00_MOD.svg"}));

  for (int cut = 1; cut <= 2; ++cut) {
    const SvgLeido svg = LeeSvg(rango.Host("CLIENTES/ACME SA/P/A/" + Svgs()[cut - 1]));
    ASSERT_TRUE(svg.bienFormado) << svg.error;
    int medidas = 0;
    std::map<std::string, const CurvaLeida*> mascaras;
    for (const CurvaLeida& c : svg.curvas) {
      // Mask curves are collected by their data-function and checked after the measured ones;
      // every other curve must be a measured one.
      if (c.atributos.at("class") == "mask") {
        mascaras[c.atributos.at("data-function")] = &c;
        continue;
      }
      ASSERT_EQ(c.atributos.at("class"), "curve");
      ++medidas;
      // Both files hold the same Patron, so the component alone fixes the expected values,
      // whichever file a curve comes from.
      const int f = std::stoi(c.atributos.at("data-component"));
      ASSERT_EQ(c.puntos.size(), 181u);
      for (int i = 1; i <= 181; ++i) {
        // -90 + (i - 1) equals Patron's i - 91, so sample 91 is theta 0, the beam's peak.
        const double theta = -90 + (i - 1);
        // The listing holds nine significant digits: a fraction of a pixel at most.
        const double db = 20 * std::log10(std::abs(Patron(f, i, cut)));
        ASSERT_NEAR(c.puntos[static_cast<std::size_t>(i - 1)].x, svg.X(theta), 2e-3) << i;
        ASSERT_NEAR(c.puntos[static_cast<std::size_t>(i - 1)].y, svg.Y(db), 2e-3) << i;
      }
    }
    EXPECT_EQ(medidas, 4);  // two files compared, two components each

    // The mask: theta -15 to 15 in steps of 0.1, its values as redudo wrote them, drawn where they
    // fall within the axes (the axes follow the measurement: the mask's top may stand above them,
    // and is cut there). Nothing of it is drawn outside the plot area.
    ASSERT_EQ(mascaras.size(), 2u);
    // The mask's binary holds 301 doubles of 8 bytes per record: record 0 is the CP envelope and
    // record 1 is the other. Value j of record 1 starts at byte (301 + j - 1) * 8, so j = 1 gives
    // byte 2408.
    const std::string bin = ReadBytes("C:\\MASCARAS\\ITU.BIN");
    for (const auto& [nombre, c] : mascaras) {
      ASSERT_FALSE(c->puntos.empty()) << nombre;
      // Every drawn mask point must lie within the vertical extent of the plot area, taken from
      // the SVG's y and height attributes, within the same 2e-3 tolerance.
      for (const PuntoSvg& p : c->puntos) {
        EXPECT_GE(p.y, svg.D("y") - 2e-3) << nombre;
        EXPECT_LE(p.y, svg.D("y") + svg.D("height") + 2e-3) << nombre;
      }
      const int registro = nombre == "CP" ? 0 : 1;
      int dibujadas = 0;
      // j = 1 is theta -15 and j = 301 is theta 15, on the mask's 0.1 degree grid.
      for (int j = 1; j <= 301; ++j) {
        double v;
        std::memcpy(&v, bin.data() + (registro * 301 + (j - 1)) * 8, 8);
        const double x = svg.X(-15 + (j - 1) * 0.1), y = svg.Y(v);
        // A mask value counts as drawn when a point of the curve sits at its place. It must be
        // drawn exactly when that place is inside the area, so values above the axes are dropped
        // rather than moved to the edge.
        const bool dentro = y >= svg.D("y") && y <= svg.D("y") + svg.D("height");
        const bool dibujada = std::any_of(c->puntos.begin(), c->puntos.end(), [&](const PuntoSvg& p) {
          return std::fabs(p.x - x) < 2e-3 && std::fabs(p.y - y) < 2e-3;
        });
        EXPECT_EQ(dibujada, dentro) << nombre << " " << j;
        dibujadas += dibujada;
      }
      // Requiring more than 100 of the 301 values to be drawn stops a mask that is almost wholly
      // cut off from passing the check above.
      EXPECT_GT(dibujadas, 100) << nombre;
    }
  }
  const std::string resumen = ReadBytes(carpeta + "\\R_RESULTA.TXT");
  EXPECT_NE(resumen.find("PROGRAMA SUSTITUTO"), std::string::npos);
  EXPECT_NE(resumen.find("R_01_PHI_0.00_MOD.svg: MODULO (dB) FRENTE A THETA, CORTE PHI = 0.00"), std::string::npos) << resumen;
  EXPECT_NE(resumen.find("ZONAS DE NIVEL: NO LO DIBUJA ESTE SUSTITUTO"), std::string::npos) << resumen;
}

TEST_F(Resulta, ListedCutsPhaseSeparateFilesAndWhatIsNotDrawn) {
  // With comparison off and a list of cuts, each file gets its own plots, and only the listed cuts
  // that the files hold are drawn.
  Definicion([](results::RegistroRepresentacion& v) {
    v.comparacion = results::Marca::No;
    v.parametros.directividad = results::Marca::Si;
    v.interpolacion = results::Marca::Si;
    v.normalizacion = results::Normalizacion::Componente1;
    corvane::test::rep::PonGraficos(7, "0");
    corvane::test::rep::PonGraficos(10, "1");
    // The fourth argument's cut list is turned on and holds 90 and 45. The files hold only the
    // cuts 0 and 90, so 45 appears only in the summary.
    results::DatosRepresentacion.secciones.cortesArg4 = true;
    results::CortesArg4 = corvane::test::rep::NumerosDe({"90", "45"});
  });
  ASSERT_EQ(Ejecuta(), 0) << consola;
  // Only PHI 90.00 is drawn, with a modulus plot and a phase plot for each of the two files, F1
  // and F2.
  EXPECT_EQ(Svgs(), (std::vector<std::string>{"R_01_PHI_90.00_MOD_F1.svg", "R_02_PHI_90.00_FASE_F1.svg",
                                              "R_03_PHI_90.00_MOD_F2.svg", "R_04_PHI_90.00_FASE_F2.svg"}));
  // Normalised to component 1's maximum: its peak is drawn at 0 dB.
  const SvgLeido svg = LeeSvg(rango.Host("CLIENTES/ACME SA/P/A/R_01_PHI_90.00_MOD_F1.svg"));
  ASSERT_TRUE(svg.bienFormado) << svg.error;
  ASSERT_EQ(svg.curvas.size(), 4u);  // two components and the mask's two envelopes
  ASSERT_EQ(svg.curvas[0].puntos.size(), 181u);
  // Point 90 is sample i = 91, theta 0, where component 1 peaks at amplitude 1.001. Normalised to
  // that maximum, it lands on Y(0).
  EXPECT_NEAR(svg.curvas[0].puntos[90].y, svg.Y(0), 2e-3);

  const std::string resumen = ReadBytes(carpeta + "\\R_RESULTA.TXT");
  // One summary line each: the listed cut no file holds, and the directivity, interpolation and
  // normalisation requests the summary must report.
  for (const char* linea : {"CORTE PHI = 45.00: NO ES UN VALOR DE", "DIRECTIVIDAD: NO SE CALCULA",
                            "INTERPOLACION 2D (", "NORMALIZACION: Normalizado respecto componente 1"})
    EXPECT_NE(resumen.find(linea), std::string::npos) << linea << "\n" << resumen;
}

TEST_F(Resulta, InputItCannotReadEndsItAndNothingIsOverwritten) {
  Definicion();
  // This is an SVG from an earlier run, which a refused run must leave untouched.
  paths::WriteAll(carpeta + "\\R_01_PHI_0.00_MOD.svg", "anterior");
  // A listing whose line 14 does not say what its values are.
  std::string listado = ReadBytes(ficheros[1] + ".ASC");
  // A change of case in the column header is enough for RESULTA to refuse the listing; only the
  // first occurrence is altered.
  listado.replace(listado.find("P. REAL"), 7, "p. real");
  paths::WriteAll(ficheros[1] + ".ASC", listado);
  // The run stops before writing anything: the old SVG keeps its bytes and no summary appears.
  EXPECT_EQ(Ejecuta(), tools::kExitStopped);
  EXPECT_NE(consola.find("NO TIENE LAS COLUMNAS ESPERADAS"), std::string::npos) << consola;
  EXPECT_EQ(ReadBytes(carpeta + "\\R_01_PHI_0.00_MOD.svg"), "anterior");
  EXPECT_FALSE(fs::exists(rango.Host("CLIENTES/ACME SA/P/A/R_RESULTA.TXT")));

  // A listing that is missing, a definition that is missing.
  paths::KillFile(ficheros[1] + ".ASC");
  EXPECT_EQ(Ejecuta(), tools::kExitStopped);
  EXPECT_NE(consola.find("EL LISTADO ASCII " + ficheros[1] + ".ASC"), std::string::npos) << consola;
  paths::KillFile(rdr);
  EXPECT_EQ(Ejecuta(), tools::kExitStopped);
  EXPECT_NE(consola.find("EL FICHERO DE REPRESENTACION"), std::string::npos) << consola;
}

// A definition RESULTA cannot take ends it before anything is read or written, with the line and
// why, as the main program says it; one whose entries it passes over is drawn, and the first of
// them named.
TEST_F(Resulta, ADefinitionItCannotTakeIsRefusedWithItsLineAndWhy) {
  const std::string medidas = "MEDIDAS       1             N\r\n              " + ficheros[0] + "\r\n";
  // This is the same reason text the number boxes give for a text that is no number (see
  // CajaNoNumero).
  const std::string numero = "is not a number (digits with at most one \".\" and an optional \"-\", at most 24 characters).";
  struct Caso {
    std::string definicion;
    std::string porque;  // after the definition's path
  };
  // Each of these is refused: RESULTA stops with the line and the reason, prints no warning and
  // writes no summary.
  const Caso rechazos[] = {
      {medidas + "GIRO          9,5", ", line 3: the value \"9,5\" of GIRO " + numero},
      {medidas + "GIRO", ", line 3: GIRO holds no rotation angle."},
      {medidas + "GIRO_EULER    1             2", ", line 3: GIRO_EULER holds no gamma."},
      {medidas + "DIRECTIVIDAD  Q", ", line 3: the value \"Q\" of DIRECTIVIDAD is neither S nor N."},
      {medidas + "CAMBIACMPTES", ", line 3: CAMBIACMPTES holds no swap components."},
      {medidas + "CMPTES_OUT    TPXX", ", line 3: the value \"TPXX\" of CMPTES_OUT is none of its codes."},
      {medidas + "POL_REF", ", line 3: POL_REF holds no reference polarisation."},
      {medidas + "TIPO_INTERP   SPLINE", ", line 3: the value \"SPLINE\" of TIPO_INTERP is none of its codes."},
      {medidas + "TNORMALIZ     XT", ", line 3: TNORMALIZ holds no level."},
      {medidas + "TNORMALIZ     NO            0.00", ", line 3: the value \"NO\" of TNORMALIZ is none of its codes."},
      {medidas + "TNORMALIZ     XT            " + std::string(24, '9'),
       ", line 3: the value \"" + std::string(24, '9') + "\" of TNORMALIZ is too large to be kept with two decimals."},
      {medidas + "ARG3_CTE      3             10            20", ", line 3: ARG3_CTE declares 3 entries; the file holds 2."},
      {medidas + "ARG4_CTE", ", line 3: ARG4_CTE holds no count of the entries that follow it."},
      {medidas + "ARG4_CTE      1             x", ", line 3: the value \"x\" of ARG4_CTE " + numero},
      {medidas + "REDUDO        C:\\MASCARAS\\CON",
       ", line 3: the path \"C:\\MASCARAS\\CON\" of REDUDO cannot be used. CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to "
       "LPT9 name devices, not files."},
      {"MEDIDAS       99999         N", ", line 1: the count \"99999\" of MEDIDAS is beyond 32767."},
      {"MEDIDAS       1,0           N", ", line 1: the count \"1,0\" of MEDIDAS is not a whole number written in digits."},
      {"MEDIDAS", ", line 1: MEDIDAS holds no count of the entries that follow it."},
      {"MEDIDAS       2             N\r\n              " + ficheros[0] + "\r\nFIN",
       ", line 1: MEDIDAS declares 2 entries; the file holds 1."},
      {"MEDIDAS       1             N\r\n              ..\\FUERA.RNF",
       ", line 2: the path \"..\\FUERA.RNF\" of MEDIDAS cannot be used. A level of dots climbs out of the folder it is put "
       "in."},
      {"MEDIDAS       0             N", ", line 1: MEDIDAS lists no measurement file."},
      {"REDUDO        C:\\MASCARAS\\ITU.CAB", ": no MEDIDAS line lists the measurement files."},
      {"FIN", " holds no line of a representation definition."},
      {" \r\n\r\n", " is empty."},
  };
  const std::string ruta = rango.Host("CLIENTES/ACME SA/P/A/R.RDR").string();
  for (const Caso& c : rechazos) {
    SCOPED_TRACE(c.definicion);
    paths::WriteAll(rdr, c.definicion);
    EXPECT_EQ(Ejecuta(), tools::kExitStopped);
    // The trailing newline makes the expected reason the whole rest of the error line, so a reason
    // with extra text fails too.
    EXPECT_NE(consola.find(" ERROR RESULTADOS: No existe el fichero o está dañado / " + ruta + c.porque + "\n"),
              std::string::npos)
        << consola;
    EXPECT_NE(consola.find("NO SE PUDO LEER EL FICHERO DE REPRESENTACION " + rdr), std::string::npos) << consola;
    EXPECT_EQ(consola.find("AVISO"), std::string::npos) << consola;
    // The fixture starts without a summary, so one found here could only come from a refused run.
    EXPECT_FALSE(fs::exists(rango.Host("CLIENTES/ACME SA/P/A/R_RESULTA.TXT")));
  }

  // RESULTA passes over these entries: the run succeeds, and the warning names the first of them.
  const Caso avisos[] = {
      {medidas + "BOGUS         1", ", line 3: \"BOGUS\" is no key of a representation definition."},
      {medidas + "3D            S             S", ", line 3: 3D holds one value: \"S\" follows it."},
      {medidas + "   suelto", ", line 3: the line that begins \"suelto\" holds no key: it is no entry of a list whose count is before it."},
  };
  for (const Caso& c : avisos) {
    SCOPED_TRACE(c.definicion);
    paths::WriteAll(rdr, c.definicion);
    EXPECT_EQ(Ejecuta(), 0) << consola;
    EXPECT_NE(consola.find(" AVISO RESULTADOS: Se han ignorado algunas entradas, compruebe la configuración / " + ruta +
                           c.porque + "\n"),
              std::string::npos)
        << consola;
    // Unlike the refusals, these runs do write the summary.
    EXPECT_TRUE(fs::exists(rango.Host("CLIENTES/ACME SA/P/A/R_RESULTA.TXT")));
  }
}

}  // namespace
}  // namespace corvane::test

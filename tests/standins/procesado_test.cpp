// The processing stand-ins: each takes the control file corvane writes and leaves its listing and a
// result pair that is a copy of its input; each refuses a control file that is not so, with its
// listing giving the reason and no result. And no two programs of the tools folder answer to one
// name.
#include "standins/procesado/Procesado.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <sstream>

#include "acqdef/ProcVesk.h"
#include "platform/forms/headless/headless.h"
#include "platform/paths/files.h"
#include "platform/text/vbtext.h"
#include "processing/EntradasHerramientas.h"
#include "processing/ProcProcesado.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "tests/support/measurement_fixture.h"
#include "tests/support/temp_range.h"
#include "tests/support/registro_procesado.h"

namespace corvane::standins {
namespace {

namespace fs = std::filesystem;
// Base path shared by every control file, listing and result pair; each program's files are this
// path plus an extension, e.g. ".QUI" gives C:\TMP\AB_09500.QUI.
const std::string T = "C:\\TMP\\AB_09500";

struct Programa {
  std::string nombre;
  std::string control;                 // control file extension
  std::string listado;                 // the listing's full name
  std::string cabecera, binario;       // the result pair
  std::function<void()> escribe;       // writes a valid control file at T
  // Runs the program with its console written to the stream and returns its exit code: 0 when it
  // accepts the control file, 1 when it refuses it.
  std::function<int(std::ostream&)> ejecuta;
};

class Sustitutos : public ::testing::Test {
 protected:
  // Fills the globals the control-file writers read. The members, `par` included, are already
  // constructed when this body runs.
  Sustitutos() {
    for (const char* c : {"C:\\TMP", "C:\\CAL"}) CreaRutaCompleta(c);
    DirectorioTemporal = "C:\\TMP";
    ClaveTipoMedida = "CPEE";
    // Resets the processing data so no value from another test reaches the writers. The excitation
    // is then set to the first entry of kExcitaciones.
    DatosProcesado = {};
    DatosProcesado.excitacion = {&corvane::processing::kExcitaciones[0]};
    DistanciaMedida = corvane::text::NumeroDe("350.00");
    RadioAUTMedida = corvane::text::NumeroDe("20.00");
    par.header = T + ".RNF";
    par.binary = T + ".BNF";
    par.n1 = 3;
    par.n2 = 2;
    EscribeMedidas();
    // The record fields are zero-based, and the refusal test later resets them by these indices.
    // Index 15 here is "Dipolo de Hertz según X"; in the records below, Ravun's index 11 is "1",
    // Lisot's indices 4 and 5 are "1" and the calibration header, and Bentra's indices 2 and 4 are
    // "Sin dorero de malla" and "dBi".
    DatosTramulMoltep = corvane::test::registro::TramulMoltep({"300.00", "-90.00", "90.00", "5.00", "0.00", "90.00", "2.00", "Simple", "C:\\CAL\\SN_09500.PRB",
                         "0", "1", "0.00", "20", "0.00", "25", "Dipolo de Hertz según X", ""});
    DatosRavun = corvane::test::registro::Ravun({"150", "", "", "", "", "", "", "45.00", "1.00", "90.00", "2.00", "1", "5.00", "1.50", "12.30",
                  "C:\\CAL\\SN_09500.PRB"});
    DatosLisot = corvane::test::registro::Lisot({"0.00", "60.00", "0.00", "360.00", "1", "C:\\CAL\\SN_09500.RNF", "C:\\CAL\\SN_09500.PRB", "0", "", "1.5"});
    DatosBentra = corvane::test::registro::Bentra({"1", "10.00", "Sin dorero de malla", "Cmpte. THETA, Cmpte. PHI", "dBi", "", "", "", "", "1.00", "1.00"});
  }

  // The measurement and the probe: its coefficient file and its calibration pair, in the
  // calibration folder and staged in the temporary folder as the runs stage them.
  void EscribeMedidas() {
    // Writes the input measurement at T.RNF/T.BNF. The probe pairs below copy its contents under
    // other names.
    test::WriteMeasurementPair(par);
    for (const std::string& base : {std::string("C:\\CAL\\SN_09500"), std::string("C:\\TMP\\SN_09500")}) {
      test::MeasurementPair sonda = par;
      sonda.header = base + ".RNF";
      sonda.binary = base + ".BNF";
      test::WriteMeasurementPair(sonda);
      paths::WriteAll(base + ".PRB", "  0.98 1.02 0.5\r\n");
    }
  }

  // Builds the table anew on each call. The lambdas capture only names and the global T, so no
  // state is carried between calls.
  std::vector<Programa> Programas() {
    // Adapts an entry point that takes (name, control file, listing) to a stream-only callable.
    // For QUINDAL the arguments become {"QUINDAL", "C:\TMP\AB_09500.QUI", "C:\TMP\AB_09500.QUO"}.
    auto dos = [](const char* nombre, const std::string& control, const std::string& listado,
                  std::function<int(const std::vector<std::string>&, std::ostream&)> f) {
      return [=](std::ostream& out) { return f({nombre, T + control, T + listado}, out); };
    };
    return {
        {"QUINDAL", ".QUI", T + ".QUO", T + ".RCF", T + ".BCF", [] { EscribeEntradaQuindal(T, T, {}); },
         dos("QUINDAL", ".QUI", ".QUO", PROGRAMA_QUINDAL)},
        {"TRAMUL", ".TRI", T + ".TRO", T + ".RFF", T + ".BFF",
         [] {
           // TRAMUL and MOLTEP share one writer and one result pair (.RFF/.BFF). Only this flag
           // differs between their writer calls; their entry point tells them apart by the name
           // passed first.
           DatosProcesado.tramul = true;
           EscribeEntradaTramulMoltep(T, T, 9.5, {});
         },
         dos("TRAMUL", ".TRI", ".TRO",
             [](const std::vector<std::string>& a, std::ostream& o) { return PROGRAMA_TRAMUL_MOLTEP("TRAMUL", a, o); })},
        {"MOLTEP", ".MOI", T + ".MOO", T + ".RFF", T + ".BFF",
         [] {
           DatosProcesado.tramul = false;
           EscribeEntradaTramulMoltep(T, T, 9.5, {});
         },
         dos("MOLTEP", ".MOI", ".MOO",
             [](const std::vector<std::string>& a, std::ostream& o) { return PROGRAMA_TRAMUL_MOLTEP("MOLTEP", a, o); })},
        {"RAVUN", ".RAI", "C:\\TMP\\ravun09500.log", T + ".RFF", T + ".BFF", [] { EscribeEntradaRavun(T, T, {}); },
         [](std::ostream& out) { return PROGRAMA_RAVUN({"RAVUN", T + ".RAI"}, out); }},
        {"LISOT", ".LSI", T + ".LSO", T + ".RFF", T + ".BFF", [] { EscribeEntradaLisot(T, T, 9.5, {}); },
         dos("LISOT", ".LSI", ".LSO", PROGRAMA_LISOT)},
        {"BENTRA", ".BEI", T + ".BEO", T + ".RUF", T + ".BUF", [] { EscribeEntradaBentraMalla(T, T, {}); },
         dos("BENTRA", ".BEI", ".BEO", PROGRAMA_BENTRA)},
    };
  }
  // Returns a copy, because the table it searches is a temporary. An unknown name throws
  // logic_error carrying that name.
  Programa Busca(const std::string& nombre) {
    for (Programa& p : Programas())
      if (p.nombre == nombre) return p;
    throw std::logic_error(nombre);
  }
  int Ejecuta(const Programa& p) {
    std::ostringstream out;
    // Keeps the console text in `consola`, so a failed expectation can print it.
    const int rc = p.ejecuta(out);
    consola = out.str();
    return rc;
  }
  // `k` counts from 1, and 0 leaves the file untouched. A `k` past the end fails the assertion,
  // which ends only this helper.
  void CambiaLinea(const std::string& fichero, std::size_t k, const std::string& nueva) {
    std::vector<std::string> l = paths::ReadLines(fichero);
    ASSERT_LE(k, l.size());
    if (k == 0) return;
    l[k - 1] = nueva;
    std::string s;
    // Rejoins every line with CRLF, so the rewritten file always ends in a line break.
    for (const std::string& x : l) s += x + "\r\n";
    paths::WriteAll(fichero, s);
  }

  test::TempRange range;
  forms::HeadlessHost host;
  test::MeasurementPair par;
  std::string consola;
};

TEST_F(Sustitutos, EachLeavesItsListingAndACopyOfItsInput) {
  for (const Programa& p : Programas()) {
    SCOPED_TRACE(p.nombre);
    // Deletes the outputs first, so a file left by an earlier run cannot make a check pass.
    for (const std::string& f : {p.listado, p.cabecera, p.binario})
      if (paths::FileExists(f)) paths::KillFile(f);
    p.escribe();
    ASSERT_EQ(Ejecuta(p), 0) << consola;
    EXPECT_NE(consola.find(p.nombre + " - PROGRAMA SUSTITUTO"), std::string::npos);
    const std::string listado = paths::ReadAll(p.listado);
    EXPECT_NE(listado.find("ESTE PROGRAMA ES UN SUSTITUTO DEL PROGRAMA " + p.nombre + ": NO HA CALCULADO NADA."),
              std::string::npos);
    const std::vector<std::string> cabecera = paths::ReadLines(p.cabecera);
    const std::vector<std::string> entrada = paths::ReadLines(par.header);
    ASSERT_EQ(cabecera.size(), entrada.size());
    for (std::size_t k = 0; k < cabecera.size(); ++k)
      EXPECT_EQ(cabecera[k], k == 5 ? "ORGANIZATION OF: " + p.binario : entrada[k]);
    // The binary must be a byte-for-byte copy of the input.
    EXPECT_EQ(paths::ReadAll(p.binario), paths::ReadAll(par.binary));
  }
  // BENTRA's rotation works in place, on the pair the file names as its output.
  EscribeEntradaBentraGiro(T, T, {});
  // The rotation file names the input pair as its output, so T.RNF's sixth line names T.BNF
  // afterwards. The listing shows the 10.00 held at index 1 of DatosBentra.
  ASSERT_EQ(Ejecuta(Busca("BENTRA")), 0) << consola;
  EXPECT_EQ(paths::ReadLines(par.header)[5], "ORGANIZATION OF: " + par.binary);
  EXPECT_NE(paths::ReadAll(T + ".BEO").find("GIRO DE POLARIZACION: 10.00"), std::string::npos);
}

TEST_F(Sustitutos, EachRefusesAControlFileThatIsNotAsCorvaneWritesIt) {
  // One refusal: the program to run, an optional step that spoils the setup, an optional line to
  // replace, and the reason the listing must give.
  struct Caso {
    const char* programa;
    std::function<void()> antes;  // after the valid file is written
    std::size_t linea;            // a line to replace (0: none)
    std::string nueva;
    std::string razon;
  };
  const std::string sp14(14, ' ');
  const std::vector<Caso> casos{
      {"QUINDAL", nullptr, 1, "##", "LA LINEA 1 DEBE SER:"},
      {"QUINDAL", [] { DatosProcesado.excitacion = {}; EscribeEntradaQuindal(T, T, {}); }, 0, "",
       "TIPO DE EXCITACION 0 NO VALIDO: 1 LINEAL X, 2 LINEAL Y, 3 CIRCULAR"},
      {"QUINDAL", [] { EscribeEntradaQuindalCompacto(T, T, {}); }, 0, "", "LINEAS Y DEBE TENER 4 (CON 5 ES EL DEL QUINDAL COMPACTO)"},
      {"QUINDAL", [] { paths::KillFile(T + ".RNF"); }, 0, "", "NO SE ENCUENTRA LA MEDIDA DE ENTRADA: C:\\TMP\\AB_09500.RNF"},
      {"QUINDAL", nullptr, 4, "'C:\\TMP\\AB_09500.RCF' NORRES", "LA LINEA 4 NO TIENE SUS VALORES Y LA ETIQUETA \" NORRES\""},
      {"TRAMUL", nullptr, 3, "72 180  25 1" + std::string(2, ' ') + " NTHE, NPHI, NMAX, MMAX, MREP",
       "NMAX (LINEA 3) NO ES UN NUMERO: \"\""},
      {"TRAMUL", [] { corvane::test::registro::Pon(DatosTramulMoltep, 15, ""); DatosProcesado.tramul = true; EscribeEntradaTramulMoltep(T, T, 9.5, {}); }, 0, "",
       "TIPO DE SONDA 0 NO VALIDO (1, 2, -1, -2 O -3)"},
      {"TRAMUL", [] { paths::KillFile("C:\\CAL\\SN_09500.PRB"); }, 0, "",
       "NO SE ENCUENTRA EL FICHERO DE COEFICIENTES DE LA SONDA DE ENTRADA: C:\\CAL\\SN_09500.PRB"},
      {"MOLTEP", nullptr, 10, "'C:\\TMP\\AB_09500.RUF'       FFFILE", "LA LINEA 10 NO TIENE SUS VALORES"},
      // (corvane's writer never writes a blank switch or a ratio that is no number: the lines are
      // changed by hand.)
      {"RAVUN", nullptr, 31, "        ", "LA CORRECCION EN PHI AUTOMATICA DEBE SER S O N: \"\""},
      {"RAVUN", [] { paths::KillFile("C:\\TMP\\SN_09500.BNF"); }, 0, "",
       "NO SE ENCUENTRA UN FICHERO DE LA SONDA: C:\\TMP\\SN_09500.BNF"},
      {"RAVUN", nullptr, 3, "    *           SOFTWARE DE CONVERSION                        *", "LA LINEA 3 DEBE SER:"},
      {"LISOT", [] { corvane::test::registro::Pon(DatosLisot, 4, "0"); corvane::test::registro::Pon(DatosLisot, 5, ""); EscribeEntradaLisot(T, T, 9.5, {}); }, 21,
       std::string("T") + std::string(99, ' ') + "| ¿ HACER CORRECCION DE SONDA ?",
       "LA CORRECCION DE SONDA (LINEA 21) NO CORRESPONDE AL FICHERO DE CALIBRACION (LINEA 3)"},
      {"LISOT", nullptr, 24, "Q" + std::string(99, ' ') + "| RELACION POL. CIRCULAR Q1", "Q1 (LINEA 24) NO ES UN NUMERO: \"Q\""},
      {"LISOT", [] { paths::KillFile("C:\\TMP\\SN_09500.PRB"); }, 0, "",
       "NO SE ENCUENTRA EL FICHERO DE COEFICIENTES DE LA SONDA: C:\\TMP\\SN_09500.PRB"},
      {"BENTRA", [] { corvane::test::registro::Pon(DatosBentra, 2, "otra"); EscribeEntradaBentraMalla(T, T, {}); }, 0, "", "TIPO DE UTILIDAD NO VALIDO (1, 2 O 3): \"\""},
      {"BENTRA", [] { corvane::test::registro::Pon(DatosBentra, 4, "dB"); EscribeEntradaBentraMalla(T, T, {}); }, 0, "", "UNIDADES DE SALIDA NO VALIDAS (0 A 3): \"\""},
      {"BENTRA", [] { EscribeEntradaBentraGiro(T, T, {}); }, 4, std::string("C:\\TMP\\OTRO.RNF") + std::string(85, ' ') + "|FICH. CAB. DE SALIDA",
       "EL GIRO SE HACE SOBRE LA MISMA MEDIDA: LA LINEA 4 DEBE REPETIR LA LINEA 3"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.programa) + ": " + c.razon);
    Programa p = Busca(c.programa);
    // Rewrites the measurement and probe files, because earlier cases delete some of them.
    EscribeMedidas();
    for (const std::string& f : {p.listado, p.cabecera, p.binario})
      if (paths::FileExists(f)) paths::KillFile(f);
    // Restores every global and record field that an earlier case's step may have changed. The
    // values match the constructor's, so each case starts from the valid setup.
    DatosProcesado.tramul = false;
    DatosProcesado.excitacion = {&corvane::processing::kExcitaciones[0]};
    corvane::test::registro::Pon(DatosTramulMoltep, 15, "Dipolo de Hertz según X");
    corvane::test::registro::Pon(DatosRavun, 11, "1");
    corvane::test::registro::Pon(DatosLisot, 4, "1");
    corvane::test::registro::Pon(DatosLisot, 5, "C:\\CAL\\SN_09500.RNF");
    corvane::test::registro::Pon(DatosBentra, 2, "Sin dorero de malla");
    corvane::test::registro::Pon(DatosBentra, 4, "dBi");
    // Writes the valid file first. The case's step then either rewrites it from spoiled data or
    // deletes a file it depends on. Only after that is the chosen line replaced, in the file at T
    // plus the control extension.
    p.escribe();
    if (c.antes) c.antes();
    if (c.linea > 0) CambiaLinea(T + p.control, c.linea, c.nueva);
    EXPECT_EQ(Ejecuta(p), 1) << consola;
    // A missing listing is read as empty, so the reason check fails and prints it.
    const std::string listado = paths::FileExists(p.listado) ? paths::ReadAll(p.listado) : "";
    EXPECT_NE(listado.find(c.razon), std::string::npos) << listado;
    EXPECT_NE(listado.find("ESTE PROGRAMA ES UN SUSTITUTO"), std::string::npos);
    EXPECT_NE(listado.find("NO SE GENERA EL FICHERO DE SALIDA"), std::string::npos);
    // A refused run must leave no result header.
    EXPECT_FALSE(paths::FileExists(p.cabecera));
    if (c.razon.find("MISMA MEDIDA") == std::string::npos) {
      EXPECT_FALSE(paths::FileExists(p.binario));
    }
  }
}

TEST_F(Sustitutos, AWrongCommandLineIsRefused) {
  std::ostringstream out;
  // Two arguments are one too few: QUINDAL answers 1 and prints its usage line.
  EXPECT_EQ(PROGRAMA_QUINDAL({"QUINDAL", T + ".QUI"}, out), 1);
  EXPECT_NE(out.str().find("USO: QUINDAL <FICHERO DE CONTROL .QUI> <LISTADO .QUO>"), std::string::npos);
  // The stream is reused here; only the exit code is checked for RAVUN.
  EXPECT_EQ(PROGRAMA_RAVUN({"RAVUN"}, out), 1);
  EXPECT_EQ(PROGRAMA_LISOT({"LISOT", T + ".LSI", T + ".LSO"}, out), 1);
  // LISOT cannot open its control file, so the reason goes into the listing named on the command
  // line, and the program answers 1.
  EXPECT_NE(paths::ReadAll(T + ".LSO").find("NO SE PUEDE ABRIR EL FICHERO DE CONTROL C:\\TMP\\AB_09500.LSI"), std::string::npos);
}

// The tools folder finds a program without regard to case and with or without ".exe": no two of
// them may answer to one name (the plain QUINDAL and our quindal-voru2 above all).
TEST(CarpetaHerramientas, NoTwoProgramsAnswerToOneName) {
  // Holds each program name in the form the tools folder matches: upper case and without ".exe".
  std::set<std::string> nombres;
  std::vector<std::string> todos;
  for (const char* carpeta : {STANDINS_BIN, TOOLS_BIN}) {
    for (const auto& e : fs::directory_iterator(carpeta)) {
      if (!e.is_regular_file()) continue;
      // Upper-cases the name, so "quindal.exe" and "QUINDAL.EXE" both become "QUINDAL.EXE".
      std::string n = text::UCase(e.path().filename().string());
      // Strips ".EXE" only when something precedes it, so "QUINDAL.EXE" becomes "QUINDAL".
      if (n.size() > 4 && n.substr(n.size() - 4) == ".EXE") n.resize(n.size() - 4);
      todos.push_back(e.path().filename().string());
      // `insert` reports false when the name is already present, whichever of the two folders it
      // came from.
      EXPECT_TRUE(nombres.insert(n).second) << "two programs answer to " << n;
    }
  }
  // Every listed program must be found after normalization, in one of the two folders.
  for (const char* palabra : {"QUINDAL", "QUINDAL-VORU2", "TRAMUL", "MOLTEP", "RAVUN", "LISOT", "BENTRA", "KARVO"})
    EXPECT_TRUE(nombres.count(palabra)) << palabra;
}

}  // namespace
}  // namespace corvane::standins

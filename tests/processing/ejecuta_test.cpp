// RUN DATA PROCESSING's sequence on a scratch range with the stand-ins in the tools folder: what
// ends a run and what a run leaves behind when a tool, a file or the operator stops it.
#include "processing/EjecutaProcesado.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "acqdef/ProcVesk.h"
#include "config/Configuracion.h"
#include "config/ProcEquipos.h"
#include "config/ProcLimites.h"
#include "platform/forms/headless/headless.h"
#include "platform/paths/files.h"
#include "platform/process/process.h"
#include "processing/ProcProcesado.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"
#include "tests/support/measurement_fixture.h"
#include "tests/support/range_template.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_range.h"

namespace corvane::processing {
namespace {

namespace fs = std::filesystem;
const std::string kFixturesEjecuta = std::string(CORVANE_FIXTURES) + "/processing/";
const std::string kReflector = "C:\\CLIENTES\\ACME\\SAT\\REFLECTOR";
const std::string kPanel = "C:\\CLIENTES\\ACME\\RADAR\\PANEL";

std::string Lineas(const std::vector<std::string>& lineas) {
  std::string s;
  for (const std::string& l : lineas) s += l + "\r\n";
  return s;
}

class Procesar : public ::testing::Test {
 protected:
  Procesar() {
    CarpetaPrograma = "C:\\CORVANE";
    DirectorioHerramientas = "C:\\CORVANE\\EXE";
    DirectorioTemporal = "C:\\TMP";
    DirectorioClientes = "C:\\CLIENTES";
    // The range template's equipment and limits: the acquisition definitions are judged against them
    // as RUN ACQUISITION judges them.
    paths::MkDir(CarpetaPrograma);
    for (const char* n : {"EQUIPOS.EQU", "LIMITES.LIM"}) paths::WriteAll(CarpetaPrograma + "\\" + n, test::Plantilla(n));
    EXPECT_TRUE(CargaEquipos(CarpetaPrograma + "\\EQUIPOS.EQU"));
    EXPECT_TRUE(CargaLimites(CarpetaPrograma + "\\LIMITES.LIM"));
    for (const std::string& c : {DirectorioHerramientas, DirectorioTemporal, kReflector, kPanel,
                                 std::string("C:\\CALIBRACIONES\\SONDA1")})
      CreaRutaCompleta(c);
    for (const char* programa : {"TRAMUL", "LISOT", "BENTRA"})
      fs::copy_file(fs::path(STANDINS_BIN) / programa, range.Host(std::string("CORVANE/EXE/") + programa));
    ::setenv("CORVANE_DRIVES", paths::Drives().ToString().c_str(), 1);
    Copia("CPEE.MED", kReflector + "\\CPEE.MED", CORVANE_FIXTURES "/acqdef/");
    Copia("CPPA.MED", kPanel + "\\CPPA.MED", CORVANE_FIXTURES "/acqdef/");
    for (const char* f : {"RF_10000.RNF", "RF_10000.BNF", "RF_12000.RNF", "RF_12000.BNF"}) Copia(f, kReflector + "\\" + f);
    for (const char* f : {"PA_30000.RNF", "PA_30000.BNF"}) Copia(f, kPanel + "\\" + f);
    paths::WriteAll("C:\\CALIBRACIONES\\SONDA1\\SN.PRB", "  0.98 1.02 0.5\r\n(0.5,0.25)\r\n(0.5,-0.25)\r\n");
    // The main window's status box.
    Principal.Estado = [this](const std::string& t) { estado = t; };
  }
  ~Procesar() override {
    ::unsetenv("CORVANE_DRIVES");
    Principal.Estado = nullptr;
    host.VerifyAllUsed();
  }
  void Copia(const std::string& fixture, const std::string& destino, const std::string& carpeta = kFixturesEjecuta) {
    paths::WriteAll(destino, test::ReadBytes(carpeta + fixture));
  }
  // A spherical definition with TRAMUL over both frequencies; `sonda` is its input probe file.
  std::string Esferica(const std::string& sonda = "C:\\CALIBRACIONES\\SONDA1\\SN.PRB") {
    const std::string ruta = kReflector + "\\TRAMUL.PDD";
    paths::WriteAll(ruta, Lineas({"VESK          " + kReflector + "\\CPEE.MED", "NO_FREC        2 ", "              10.000",
                                  "              12.000", "INI_TRAMUL", "INSONDA       1             " + sonda,
                                  "ROUT          0", "OUTTHETA_SE   0.00          60", "OUTPHI_SE     0.00          59",
                                  "OUTSONDA      -1", "FIN_TRAMUL", "FIN"}));
    return ruta;
  }
  // A planar definition with LISOT (without probe correction) and BENTRA (rotation then grid).
  std::string Plana(bool lisot) {
    const std::string ruta = kPanel + "\\PLANA.PDD";
    std::vector<std::string> l{"VESK          " + kPanel + "\\CPPA.MED", "NO_FREC        1 ", "              30.000"};
    if (lisot)
      l.insert(l.end(), {"INI_LISOT", "THETA_P       0.00          4.00", "PHI_P         0.00          360.00",
                         "FICH_RNF", "FICH_PRB      C:\\CALIBRACIONES\\SONDA1\\SN.PRB", "FICH_REF", "PERDINS       1.50"});
    l.insert(l.end(), {"INI_BENTRA", "CENTGIRAR_U   S             10.00", "TRANSF_U      1", "CMPTE_U       1",
                       "FORMATO       0             0.00", "FACTEXP       1.00          1.00", "FIN"});
    paths::WriteAll(ruta, Lineas(l));
    return ruta;
  }
  bool Ejecuta(const std::string& definicion) {
    return EjecutaProcesado(corrida, definicion, {[this](const std::string& p) { indicador = p; }, [this] { indicador.clear(); }});
  }
  // A line measurement of H and V at two elevations (KARVO's and the compact-range QUINDAL's):
  // LINEAS.MED, whose pairs are here the spherical ones under the line's names.
  void MedidaLineas() {
    std::string med = test::ReadBytes(CORVANE_FIXTURES "/acqdef/CLB.MED");
    for (const auto& [antes, despues] : {std::pair<std::string, std::string>{"ACME\\RADAR\\BOCINA", "ACME\\SAT\\REFLECTOR"},
                                         {"FICHDATOS     AB", "FICHDATOS     RF"},
                                         {"              12.500", "              12.000"}}) {
      ASSERT_NE(med.find(antes), std::string::npos) << antes;
      med.replace(med.find(antes), antes.size(), despues);
    }
    paths::WriteAll(kReflector + "\\LINEAS.MED", med);
    for (const char* f : {"RF_10000", "RF_12000"}) {
      Copia(std::string(f) + ".RNF", kReflector + "\\" + f + ".CAB");
      Copia(std::string(f) + ".BNF", kReflector + "\\" + f + ".BIN");
    }
  }
  // A program of the tools folder that is this shell script.
  void Guion(const std::string& programa, const std::string& guion) {
    const fs::path ruta = range.Host("CORVANE/EXE/" + programa);
    std::ofstream(ruta, std::ios::trunc) << "#!/bin/sh\n" << guion;
    fs::permissions(ruta, fs::perms::owner_all);
  }
  bool Existe(const std::string& ruta) { return paths::FileExists(ruta); }
  bool TemporalVacia() { return fs::is_empty(range.Host("TMP")); }

  test::TempRange range;
  forms::HeadlessHost host;
  std::string indicador = "sin usar";
  std::string estado;
  // The record the main window keeps for its runs.
  CorridaProcesado corrida;
};

// A measurement pair missing beside the data, at the second frequency: the run names it in one
// box before any tool runs, at the first frequency or any other, and processes nothing; every pair
// there, it runs. It once processed the first frequency and then stopped at the second, and later
// named the file in two boxes, as a pair it could not copy.
TEST_F(Procesar, AMissingPairStopsTheRunBeforeAnyToolRuns) {
  // The pair follows the definition being run, not the type a window left in memory.
  ClaveTipoMedida = "CLB";
  for (const char* falta : {"RF_12000.BNF", "RF_12000.RNF", "RF_10000.BNF"}) {
    SCOPED_TRACE(falta);
    const std::string ruta = kReflector + "\\" + falta;
    paths::FileCopy(ruta, kReflector + "\\GUARDADO");
    paths::KillFile(ruta);
    const std::size_t cajas = host.Boxes().size();
    host.ExpectBox("DATA PROCESSING WARNING", "A measurement file of the frequencies processed is missing:\r\n" + ruta +
                                                  "\r\nNothing is processed until it is measured, or its frequency is left out.");
    EXPECT_FALSE(Ejecuta(Esferica()));
    host.VerifyAllUsed();
    EXPECT_EQ(host.Boxes().size(), cajas + 1);
    for (const char* e : {".TRI", ".TRO", ".RFF"}) {
      EXPECT_FALSE(Existe(kReflector + "\\RF_10000" + e)) << e;
      EXPECT_FALSE(Existe(kReflector + "\\RF_12000" + e)) << e;
    }
    EXPECT_TRUE(TemporalVacia());
    EXPECT_EQ(indicador, "sin usar");
    EXPECT_EQ(estado, "PROCESANDO DATOS...\r\nPROCESADO DE DATOS NO REALIZADO");
    paths::FileCopy(kReflector + "\\GUARDADO", ruta);
    paths::KillFile(kReflector + "\\GUARDADO");
  }
  EXPECT_TRUE(Ejecuta(Esferica()));
  EXPECT_TRUE(Existe(kReflector + "\\RF_12000.RFF"));
}

// A fault of the program itself during a run (here a library's exception, as a substr past the end
// of a text throws it, from the busy indicator's word of the first frequency) stops the run with
// the one box in corvane's own words, never the library's text, and the run cleans up as any other.
TEST_F(Procesar, AFaultInsideTheProgramStopsTheRunInItsOwnWords) {
  host.ExpectBox("ERROR PROCESADO",
                 "RUN DATA PROCESSING se ha detenido.\r\nFrecuencia: 10.000 GHz\r\nA fault inside corvane stopped the run.");
  EXPECT_FALSE(EjecutaProcesado(corrida, Esferica(), {[](const std::string&) {
                                               throw std::out_of_range(
                                                   "basic_string::substr: __pos (which is 7) > this->size() (which is 3)");
                                             },
                                             [this] { indicador.clear(); }}));
  EXPECT_EQ(estado, "PROCESANDO DATOS...\r\nFrecuencia -> 10.000 GHz\r\nPROCESADO DE DATOS DETENIDO A 10.000 GHz");
  EXPECT_FALSE(Existe(kReflector + "\\RF_10000.TRO"));
  EXPECT_TRUE(TemporalVacia());
  EXPECT_TRUE(indicador.empty());
}

// Drive C stands for the host's root, so C:\TMP is the computer's temporary folder (found as
// "tmp" by the lookup that ignores case): other programs' files there, those of a test running
// beside this one included, stay where they are, and the operator is told why the folder was not
// emptied. The run itself ends as usual.
TEST_F(Procesar, TheComputersTemporaryFolderIsNotEmptied) {
  fs::rename(range.Host("TMP"), range.Host("tmp"));
  test::ScopedEnv tmpdir("TMPDIR", range.Host("tmp").string());
  fs::create_directories(range.Host("tmp/corvane-e2e-limits-damaged-Xa81Qz"));
  for (const char* ajeno : {"tmp/editor.swp", "tmp/corvane-e2e-limits-damaged-Xa81Qz/layout.log"})
    std::ofstream(range.Host(ajeno)) << "de otro programa";
  host.ExpectBox("ERROR PROCESADO", "No se pudo vaciar la carpeta temporal:\r\nC:\\TMP es la carpeta temporal del "
                                    "ordenador (" + range.Host("tmp").string() + "), con ficheros de otros programas: "
                                    "no se vacía.");
  EXPECT_TRUE(Ejecuta(Esferica()));
  EXPECT_TRUE(fs::exists(range.Host("tmp/editor.swp")));
  EXPECT_TRUE(fs::exists(range.Host("tmp/corvane-e2e-limits-damaged-Xa81Qz/layout.log")));
  EXPECT_TRUE(Existe(kReflector + "\\RF_12000.RFF"));
}

// RUN DATA PROCESSING pressed again while a run goes on (its tools' waits let the window's events
// through) starts nothing: the second call answers false at once, with no box and no line in the
// status box, and the run going on ends as it would have. The record is free for the next run.
TEST_F(Procesar, ASecondRunWhileOneGoesOnStartsNothing) {
  int frecuencias = 0;
  auto muestra = [&](const std::string& p) {
    indicador = p;
    if (frecuencias++ > 0) return;
    const std::string antes = estado;
    EXPECT_FALSE(EjecutaProcesado(corrida, Esferica(), {[](const std::string&) { ADD_FAILURE(); }, [] { ADD_FAILURE(); }}));
    EXPECT_EQ(estado, antes);
    EXPECT_TRUE(host.Boxes().empty());
  };
  EXPECT_TRUE(EjecutaProcesado(corrida, Esferica(), {muestra, [this] { indicador.clear(); }}));
  EXPECT_GT(frecuencias, 0);
  EXPECT_TRUE(Existe(kReflector + "\\RF_12000.RFF"));
  EXPECT_FALSE(corrida.enCurso);
  EXPECT_TRUE(Ejecuta(Esferica()));
}

TEST_F(Procesar, STOPDuringASlowToolEndsItAndCleansUp) {
  paths::WriteAll("C:\\CORVANE\\EXE\\TRAMUL.ESPERA", "60");
  paths::WriteAll("C:\\TMP\\traza_temp.txt", "FREC: 2\r\n");
  paths::WriteAll("C:\\TMP\\traza_temp.def", "DEFINICION    C:\\A.MED\r\n");
  paths::WriteAll("C:\\TMP\\traza_temp_old1.txt", "FREC: 3\r\n");
  paths::WriteAll("C:\\TMP\\temporal.asc", "de una corrida anterior");
  // The operator presses STOP while TRAMUL runs.
  host.OnNextDoEvents([] { PideParadaPrograma(); });
  host.AnswerBox(forms::vbOK);
  const auto inicio = std::chrono::steady_clock::now();
  EXPECT_FALSE(Ejecuta(Esferica()));
  EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(10));
  ASSERT_EQ(host.Boxes().size(), 1u);
  EXPECT_EQ(host.Boxes()[0].title, "ERROR PROCESADO");
  EXPECT_EQ(host.Boxes()[0].text, "RUN DATA PROCESSING se ha detenido.\r\nHerramienta: TRAMUL\r\nFrecuencia: 10.000 GHz\r\n"
                                  "User interrupt occurred: TRAMUL was ended by STOP");
  EXPECT_TRUE(indicador.empty());
  // The trace file of the unfinished acquisition stays, with the record beside it and a trace set
  // aside; there is no C:\CAMARA on this range.
  EXPECT_EQ(paths::ListFiles("C:\\TMP"),
            (std::vector<std::string>{"traza_temp.def", "traza_temp.txt", "traza_temp_old1.txt"}));
  EXPECT_EQ(paths::ReadAll("C:\\TMP\\traza_temp.txt"), "FREC: 2\r\n");
  EXPECT_FALSE(Existe(kReflector + "\\RF_10000.RFF"));
}

// A tool that fails brings back its listing alone, which says why, and its box quotes it: the
// results of an earlier run are set aside whole as _old1, none left under the current names to
// look like this run's, and the box says where they are.
TEST_F(Procesar, AToolThatFailsIsReportedAndSetsTheEarlierResultsAside) {
  // Results of an earlier run beside the measurement.
  for (const char* e : {".RFF", ".BFF", ".TRO"}) paths::WriteAll(kReflector + "\\RF_10000" + e, "antiguo");
  // The probe file the definition names goes away once the run has checked it, before TRAMUL
  // starts: TRAMUL refuses its control file.
  process::WatchChildren({.starting = [](const process::Command& c, const fs::path&, bool) {
    if (c.program.filename() == "TRAMUL" && paths::FileExists("C:\\CALIBRACIONES\\SONDA1\\NO.PRB"))
      paths::KillFile("C:\\CALIBRACIONES\\SONDA1\\NO.PRB");
  }});
  paths::WriteAll("C:\\CALIBRACIONES\\SONDA1\\NO.PRB", "  0.98 1.02 0.5\r\n(0.5,0.25)\r\n(0.5,-0.25)\r\n");
  for (int i = 0; i < 2; ++i) host.AnswerBox(forms::vbOK);
  EXPECT_TRUE(Ejecuta(Esferica("C:\\CALIBRACIONES\\SONDA1\\NO.PRB")));
  process::WatchChildren({});
  ASSERT_EQ(host.Boxes().size(), 2u);
  EXPECT_EQ(host.Boxes()[0].title, "ERROR PROCESADO");
  // The box quotes what TRAMUL said: the same refusal as its listing.
  const std::string texto = host.Boxes()[0].text;
  const std::string d = kReflector + "\\RF_10000";
  const std::string cabeza = "TRAMUL terminó con el código 1.\r\nNo se copian sus resultados a\r\n" + d +
                             "\r\nSu listado está en:\r\n" + d + ".TRO\r\nLos resultados anteriores se guardan ahora como:\r\n" +
                             d + "_old1.TRO\r\n" + d + "_old1.RFF\r\n" + d + "_old1.BFF\r\nÚltimas líneas de TRAMUL:\r\n";
  EXPECT_EQ(texto.substr(0, cabeza.size()), cabeza);
  EXPECT_NE(texto.find("\r\nNO SE ENCUENTRA EL FICHERO DE COEFICIENTES DE LA SONDA DE ENTRADA: "
                       "C:\\CALIBRACIONES\\SONDA1\\NO.PRB\r\n"),
            std::string::npos)
      << texto;
  for (const char* e : {".RFF", ".BFF", ".TRO"}) EXPECT_EQ(paths::ReadAll(d + "_old1" + e), "antiguo") << e;
  EXPECT_FALSE(Existe(d + ".RFF"));
  EXPECT_FALSE(Existe(d + ".BFF"));
  EXPECT_NE(paths::ReadAll(d + ".TRO").find("NO SE ENCUENTRA EL FICHERO DE COEFICIENTES DE LA SONDA DE ENTRADA"),
            std::string::npos);
  // The other frequency had no earlier result: its box says nothing of one.
  EXPECT_EQ(host.Boxes()[1].text.find("Los resultados anteriores"), std::string::npos);
  EXPECT_TRUE(TemporalVacia());
}

// A tool that ends well but leaves no listing: the box names the listing and quotes what the tool
// said last, each of its lines on a line of the box.
TEST_F(Procesar, AToolThatLeavesNoListingIsReportedWithWhatItSaid) {
  const fs::path tramul = range.Host("CORVANE/EXE/TRAMUL");
  fs::remove(tramul);
  std::ofstream(tramul) << "#!/bin/sh\necho PRIMERA LINEA\necho SEGUNDA LINEA\nexit 0\n";
  fs::permissions(tramul, fs::perms::owner_all);
  for (const char* f : {"10000", "12000"}) {
    host.ExpectBox("ERROR PROCESADO", "No se pudo copiar el fichero\r\n" + kReflector + "\\RF_" + f +
                                          ".TRO\r\nÚltimas líneas de TRAMUL:\r\nPRIMERA LINEA\r\nSEGUNDA LINEA");
    for (const char* e : {".RFF", ".BFF"})
      host.ExpectBox("ERROR PROCESADO", "No se pudo copiar el fichero\r\n" + kReflector + "\\RF_" + f + e);
  }
  EXPECT_TRUE(Ejecuta(Esferica()));
}

// An acquisition whose scan step is 0 leaves TRAMUL no grid and no mode count. RUN ACQUISITION
// refuses it with the box of the step increment's rule, and so does RUN DATA PROCESSING, in that
// one box, before any control file is written. It once gave the parser's "(180 / 0)" box, then the
// tool's range boxes and a box of its own, six in all.
TEST_F(Procesar, AnAcquisitionOfAStepOfZeroIsRefusedAsAcquisitionRefusesIt) {
  std::string med = paths::ReadAll(kReflector + "\\CPEE.MED");
  med.replace(med.find("2.00          50.00"), 4, "0.00");
  paths::WriteAll(kReflector + "\\CPEE.MED", med);
  host.ExpectBox("FUERA DE RANGO: Step", "El rango válido de INCRTO. es:\r\n0.001 <= Incrto. <= 180 (°)");
  EXPECT_FALSE(Ejecuta(Esferica()));
  host.VerifyAllUsed();
  EXPECT_EQ(host.Boxes().size(), 1u);
  for (const char* e : {".TRI", ".TRO", ".RFF"}) EXPECT_FALSE(Existe(kReflector + "\\RF_10000" + e)) << e;
  EXPECT_EQ(indicador, "sin usar");
}

TEST_F(Procesar, LisotWithoutProbeCorrectionThenBentra) {
  EXPECT_TRUE(Ejecuta(Plana(true)));
  EXPECT_TRUE(host.Boxes().empty());
  // The control file names no calibration; LISOT's result is rotated in place and copied back,
  // then the grid change.
  const std::vector<std::string> lsi = paths::ReadLines(kPanel + "\\PA_30000.LSI");
  EXPECT_EQ(lsi[2], std::string(100, ' ') + "| FICH. CAB. CALIBRACION-SONDA");
  EXPECT_EQ(lsi[12].substr(0, 6), "30.000");
  for (const char* e : {".LSO", ".RFF", ".BFF", ".BEO", ".RUF", ".BUF"}) EXPECT_TRUE(Existe(kPanel + "\\PA_30000" + e)) << e;
  EXPECT_EQ(paths::ReadLines(kPanel + "\\PA_30000.RUF")[5], "ORGANIZATION OF: " + kPanel + "\\PA_30000.BUF");
  EXPECT_EQ(test::ReadBytes(range.Host("CLIENTES/ACME/RADAR/PANEL/PA_30000.BUF").string()),
            test::ReadBytes(kFixturesEjecuta + "PA_30000.BNF"));
  EXPECT_NE(paths::ReadAll(kPanel + "\\PA_30000.BEO").find("MISMA MALLA"), std::string::npos);
  EXPECT_TRUE(TemporalVacia());
  EXPECT_TRUE(paths::ListFiles("C:\\CORVANE\\EXE", "*.DAT").empty());
}

TEST_F(Procesar, BentraRotationWithoutLisotRotatesTheMeasurementCopy) {
  EXPECT_TRUE(Ejecuta(Plana(false)));
  // Nothing to copy back from the rotation: no box, and the measurement itself is untouched.
  EXPECT_TRUE(host.Boxes().empty());
  EXPECT_FALSE(Existe(kPanel + "\\PA_30000.RFF"));
  EXPECT_TRUE(Existe(kPanel + "\\PA_30000.RUF"));
  EXPECT_EQ(test::ReadBytes(range.Host("CLIENTES/ACME/RADAR/PANEL/PA_30000.RNF").string()),
            test::ReadBytes(kFixturesEjecuta + "PA_30000.RNF"));
  const std::vector<std::string> bei = paths::ReadLines(kPanel + "\\PA_30000.BEI");
  EXPECT_EQ(bei[0].substr(0, 1), "1");
}

// A probe file is read whole where RUN DATA PROCESSING checks the definition, before any tool
// starts: a spherical input probe with a damaged coefficient, a planar one that holds no Qy, get
// the box that names the file, the line and the value, and the run stops as for any value of the
// definition that cannot be run, with that box alone, as Load data processing gives it. No tool
// has read them.
TEST_F(Procesar, ADamagedProbeFileIsRefusedBeforeAnyToolRuns) {
  std::vector<std::string> programas;
  process::WatchChildren({[&](const process::Command& c, const fs::path&, bool) {
                            programas.push_back(c.program.filename().string());
                          },
                          nullptr});
  const struct {
    const char* nombre;
    std::string prb;
    std::string definicion, herramienta, titulo, fallo;
  } casos[] = {
      {"a spherical probe", "  0.98 1.02 0.5\r\n(0.5,0.25)\r\n(0.5;X,0)\r\n", Esferica(), "TRAMUL/MOLTEP",
       "WARNING TRAMUL/MOLTEP", ", line 3: \"(0.5;X,0)\" is not a coefficient, a complex value (re,im)."},
      {"a planar probe", " (0.998,0.012) \r\n", Plana(true), "LISOT", "WARNING LISOT", ", line 1: holds no value Qy."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    paths::WriteAll("C:\\CALIBRACIONES\\SONDA1\\SN.PRB", c.prb);
    const std::size_t cajas = host.Boxes().size();
    host.ExpectBox(c.titulo, "The probe file C:\\CALIBRACIONES\\SONDA1\\SN.PRB" + c.fallo + "\r\nPlease select another one.");
    EXPECT_FALSE(Ejecuta(c.definicion));
    host.VerifyAllUsed();
    EXPECT_EQ(host.Boxes().size(), cajas + 1);
    EXPECT_TRUE(programas.empty()) << programas.front();
  }
  process::WatchChildren({});
}

TEST_F(Procesar, AMissingProbeFileIsReportedBeforeTheToolStarts) {
  std::vector<std::string> programas;
  process::WatchChildren({[&](const process::Command& c, const fs::path&, bool) {
                            programas.push_back(c.program.filename().string());
                          },
                          nullptr});
  // LISOT's coefficient file is not there.
  std::string pdd = paths::ReadAll(Plana(true));
  pdd.replace(pdd.find("SN.PRB"), 6, "NO.PRB");
  paths::WriteAll(kPanel + "\\PLANA.PDD", pdd);
  // BENTRA, which would work on LISOT's result, is not started either: the one box says so.
  host.ExpectBox("ERROR LISOT", "No se encuentra el fichero de la sonda\r\nC:\\CALIBRACIONES\\SONDA1\\NO.PRB\r\n"
                                "La herramienta no se ejecuta.\r\nSin sus resultados no se ejecuta BENTRA.");
  EXPECT_TRUE(Ejecuta(kPanel + "\\PLANA.PDD"));
  host.VerifyAllUsed();
  EXPECT_EQ(host.Boxes().size(), 1u);
  EXPECT_FALSE(Existe(kPanel + "\\PA_30000.BEI"));
  EXPECT_FALSE(Existe(kPanel + "\\PA_30000.LSI"));
  EXPECT_FALSE(Existe(kPanel + "\\PA_30000.LSO"));
  // RAVUN's probe has its coefficient file but no calibration binary beside it.
  const std::string bocina = "C:\\CLIENTES\\ACME\\RADAR\\BOCINA";
  CreaRutaCompleta(bocina);
  Copia("CPCA.MED", bocina + "\\CPCA.MED", CORVANE_FIXTURES "/acqdef/");
  Copia("CA_09500.RNF", bocina + "\\CA_09500.RNF");
  Copia("CA_09500.BNF", bocina + "\\CA_09500.BNF");
  Copia("SONDA.RNF", "C:\\CALIBRACIONES\\SONDA1\\SN.RNF");
  paths::WriteAll(bocina + "\\R.PDD",
                  Lineas({"VESK          " + bocina + "\\CPCA.MED", "NO_FREC        1 ", "              9.500", "INI_RAVUN",
                          "THETA_C       45.00         1.00", "PHI_C         90.00         2.00",
                          "CENTRAR_C     S             0.00", "PERDYGAN      0.00          0.00",
                          "FSONDA        C:\\CALIBRACIONES\\SONDA1\\SN.PRB", "FIN"}));
  // The run's checks show what the processing window shows of this acquisition (its sweep, read
  // as the cylinder's Z, starts below 0), and let RAVUN through.
  host.ExpectBox("FUERA DE RANGO MODIFIQUE FICH. ADQUISICIÓN", "El rango válido de Z INI. es:\r\n0 <= Zi <= 10000 (cm)");
  host.ExpectBox("ERROR RAVUN", "No se encuentra el fichero de la sonda\r\nC:\\CALIBRACIONES\\SONDA1\\SN.BNF\r\n"
                                "La herramienta no se ejecuta.");
  EXPECT_TRUE(Ejecuta(bocina + "\\R.PDD"));
  EXPECT_FALSE(Existe(bocina + "\\CA_09500.RAI"));
  process::WatchChildren({});
  // No tool ran: neither LISOT nor BENTRA on a result LISOT did not leave, nor RAVUN.
  EXPECT_TRUE(programas.empty()) << programas.front();
  EXPECT_TRUE(TemporalVacia());
}

TEST_F(Procesar, ADefinitionWithoutFrequenciesIsRefused) {
  // The definition read before it has two frequencies: none of them is processed.
  ASSERT_TRUE(LeeFicheroProcesado(Esferica()));
  ASSERT_EQ(FrecuenciasProcesado.size(), 2u);
  const std::string ruta = kReflector + "\\VACIO.PDD";
  paths::WriteAll(ruta, Lineas({"VESK          " + kReflector + "\\CPEE.MED", "INI_TRAMUL", "FIN"}));
  host.ExpectBox("EXECUTION STOPPED", "The data processing file has no frequency to process.\r\n" + ruta);
  EXPECT_FALSE(Ejecuta(ruta));
  EXPECT_EQ(indicador, "sin usar");
  EXPECT_FALSE(Existe(kReflector + "\\RF_10000.TRI"));
  EXPECT_EQ(estado, "PROCESANDO DATOS...\r\nPROCESADO DE DATOS NO REALIZADO");
}

}  // namespace
}  // namespace corvane::processing

namespace corvane::processing {
namespace {

// A stand-in for TRAMUL that leaves in the temporary folder what the case says and ends with its
// code: what a tool may leave behind when it fails.
struct Salida {
  const char* caso;
  int codigo;
  bool listado, cabecera, binario;
  const char* habia;  // the earlier .TRO, .RFF, .BFF beside the data: 'V' there, '-' not
  bool old1Ocupado;   // an RF_10000_old1.RFF of an older run is there already
  std::string caja;   // the first box, "<D>" standing for the destination base; empty: no box
  int cajas;          // how many boxes
  bool nuevos;        // the step's pair stands beside the data
};

// What stands beside the data under a step's names is what this run brought back, or nothing. A
// step that succeeds (code 0, its whole pair left) replaces the earlier listing and pair at once;
// an earlier listing it does not bring back is set aside. A step that fails brings back its own
// listing, which says why, and nothing else: every earlier result under its names is set aside,
// kept whole as <name>_oldN with one n for all of them (the first that none of the step's names
// takes), and the box that reports the failure says where they went.
TEST_F(Procesar, AStepBringsBackItsWholeResultOrSetsTheEarlierOneAside) {
  const std::string d = kReflector + "\\RF_10000";
  const std::string aparte1 = "\r\nLos resultados anteriores se guardan ahora como:\r\n" + d + "_old1.TRO\r\n" + d +
                              "_old1.RFF\r\n" + d + "_old1.BFF";
  const std::string listadoAqui = "\r\nSu listado está en:\r\n" + d + ".TRO";
  const std::string codigo1 = "TRAMUL terminó con el código 1.\r\nNo se copian sus resultados a\r\n" + d;
  const std::string noCopia = "No se pudo copiar el fichero\r\n" + d;
  const std::string ultimas = "\r\nÚltimas líneas de TRAMUL:\r\nLINEA DE TRAMUL";
  const std::vector<Salida> casos = {
      {"all of it", 0, true, true, true, "VVV", false, "", 0, true},
      {"no listing", 0, false, true, true, "VVV", false,
       noCopia + ".TRO\r\nLos resultados anteriores se guardan ahora como:\r\n" + d + "_old1.TRO" + ultimas, 1, true},
      {"a header without its binary", 0, true, true, false, "VVV", false, noCopia + ".BFF" + listadoAqui + aparte1 + ultimas,
       1, false},
      {"a binary without its header", 0, true, false, true, "VVV", false, noCopia + ".RFF" + listadoAqui + aparte1 + ultimas,
       1, false},
      {"nothing", 0, false, false, false, "VVV", false, noCopia + ".TRO" + aparte1 + ultimas, 3, false},
      {"a failure that says why in its listing", 1, true, true, true, "VVV", false, codigo1 + listadoAqui + aparte1 + ultimas,
       1, false},
      {"a failure that leaves nothing", 1, false, false, false, "VVV", false, codigo1 + aparte1 + ultimas, 1, false},
      {"a failure with part of an earlier result", 1, true, false, false, "-V-", false,
       codigo1 + listadoAqui + "\r\nLos resultados anteriores se guardan ahora como:\r\n" + d + "_old1.RFF" + ultimas, 1,
       false},
      {"a failure where an older run took the first number", 1, false, false, false, "VVV", true,
       codigo1 + "\r\nLos resultados anteriores se guardan ahora como:\r\n" + d + "_old2.TRO\r\n" + d + "_old2.RFF\r\n" + d +
           "_old2.BFF" + ultimas,
       1, false},
      {"a failure with no earlier result", 1, true, false, false, "---", false, codigo1 + listadoAqui + ultimas, 1, false},
  };
  const std::string definicion = Esferica();
  std::string pdd = paths::ReadAll(definicion);
  pdd.replace(pdd.find("NO_FREC        2 \r\n              10.000\r\n              12.000"), 58,
              "NO_FREC        1 \r\n              10.000");
  paths::WriteAll(definicion, pdd);
  const fs::path tramul = range.Host("CORVANE/EXE/TRAMUL");
  const std::vector<std::string> extensiones = {".TRO", ".RFF", ".BFF"};
  for (const Salida& c : casos) {
    SCOPED_TRACE(c.caso);
    std::string guion = "#!/bin/sh\necho LINEA DE TRAMUL\n";
    if (c.listado) guion += "printf 'NUEVO\\r\\n' > ../../TMP/RF_10000.TRO\n";
    if (c.cabecera) guion += "cp ../../TMP/RF_10000.RNF ../../TMP/RF_10000.RFF\n";
    if (c.binario) guion += "printf 'NUEVO' > ../../TMP/RF_10000.BFF\n";
    guion += "exit " + std::to_string(c.codigo) + "\n";
    fs::remove(tramul);
    std::ofstream(tramul) << guion;
    fs::permissions(tramul, fs::perms::owner_all);
    for (std::size_t i = 0; i < extensiones.size(); ++i)
      if (c.habia[i] == 'V') paths::WriteAll(d + extensiones[i], "ANTERIOR " + extensiones[i]);
    if (c.old1Ocupado) paths::WriteAll(d + "_old1.RFF", "MAS ANTIGUO");
    const std::size_t antes = host.Boxes().size();
    for (int i = 0; i < c.cajas; ++i) host.AnswerBox(forms::vbOK);
    EXPECT_TRUE(Ejecuta(definicion));
    ASSERT_EQ(host.Boxes().size() - antes, static_cast<std::size_t>(c.cajas));
    if (c.cajas > 0) {
      EXPECT_EQ(host.Boxes()[antes].title, "ERROR PROCESADO");
      EXPECT_EQ(host.Boxes()[antes].text, c.caja);
    }
    // Under the current names: this run's listing and pair, or nothing.
    if (c.listado) {
      EXPECT_EQ(paths::ReadAll(d + ".TRO"), "NUEVO\r\n");
    } else {
      EXPECT_FALSE(Existe(d + ".TRO"));
    }
    if (c.nuevos) {
      EXPECT_EQ(paths::ReadLines(d + ".RFF")[5], "ORGANIZATION OF: " + d + ".BFF");
      EXPECT_EQ(paths::ReadAll(d + ".BFF"), "NUEVO");
    } else {
      EXPECT_FALSE(Existe(d + ".RFF"));
      EXPECT_FALSE(Existe(d + ".BFF"));
    }
    // The earlier results set aside whole, each under the number its box names; none lost.
    const int n = c.old1Ocupado ? 2 : 1;
    for (std::size_t i = 0; i < extensiones.size(); ++i) {
      const std::string aparte = d + "_old" + std::to_string(n) + extensiones[i];
      const bool reemplazado = c.nuevos && (i > 0 || c.listado);
      if (c.habia[i] == 'V' && !reemplazado) {
        EXPECT_EQ(paths::ReadAll(aparte), "ANTERIOR " + extensiones[i]) << aparte;
      } else {
        EXPECT_FALSE(Existe(aparte)) << aparte;
      }
    }
    if (c.old1Ocupado) {
      EXPECT_EQ(paths::ReadAll(d + "_old1.RFF"), "MAS ANTIGUO");
    }
    EXPECT_TRUE(TemporalVacia());
    for (const std::string& f : paths::ListFiles(kReflector, "RF_10000_old*")) paths::KillFile(kReflector + "\\" + f);
    for (const std::string& e : extensiones) paths::KillFileIfExists(d + e);
  }
}

// A step whose input an earlier step of the frequency did not bring back is not started: TRAMUL
// starts from QUINDAL's result, and a QUINDAL that fails, or leaves no whole result, leaves it
// nothing to read (once TRAMUL was started on the missing file, and a second box quoted its
// refusal). The box that reports QUINDAL's failure names TRAMUL as not run. TRAMUL's earlier
// results came from an earlier QUINDAL result: they are set aside with QUINDAL's, under one number,
// and the box names them all.
TEST_F(Procesar, AStepIsNotStartedOnWhatAFailedStepDidNotBringBack) {
  std::string pdd = paths::ReadAll(Esferica());
  pdd.replace(pdd.find("INI_TRAMUL"), 0, "INI_QUINDAL\r\nTEXCIT        1\r\nFIN_QUINDAL\r\n");
  const std::string definicion = kReflector + "\\QUINDAL.PDD";
  paths::WriteAll(definicion, pdd);
  // The stand-in's base (RF_10000) from its control file's path, as a Windows path.
  const std::string base = "#!/bin/sh\nn=${1##*\\\\}\nn=../../TMP/${n%.QUI}\necho QUINDAL SOBRE $n\n";
  const std::string par = "cp $n.RNF $n.RCF\ncp $n.BNF $n.BCF\n";
  const std::string listado = "printf 'LISTADO\\r\\n' > $n.QUO\n";
  auto destino = [](const char* codigo) { return kReflector + "\\RF_" + codigo; };
  const std::string ultimas = "\r\nÚltimas líneas de QUINDAL:\r\nQUINDAL SOBRE ../../TMP/RF_";
  const std::string sinTramul = "\r\nSin sus resultados no se ejecuta TRAMUL.";
  const std::string suListado = "\r\nSu listado está en:\r\n<D>.QUO";
  // "<A>": where the earlier results went, at the frequency that had them.
  struct Caso {
    const char* caso;
    std::string guion;
    std::vector<std::string> cajas;  // per frequency; "<D>" the destination base, "<code>" its MHz code
    bool tramul;
  } casos[] = {
      {"QUINDAL ends with 1 and leaves nothing", base + "exit 1\n",
       {"QUINDAL terminó con el código 1.\r\nNo se copian sus resultados a\r\n<D><A>" + sinTramul + ultimas + "<code>"},
       false},
      {"QUINDAL ends with 1 after writing a whole result", base + listado + par + "exit 1\n",
       {"QUINDAL terminó con el código 1.\r\nNo se copian sus resultados a\r\n<D>" + suListado + "<A>" + sinTramul + ultimas +
        "<code>"},
       false},
      {"QUINDAL ends well and leaves no result", base + listado + "exit 0\n",
       {"No se pudo copiar el fichero\r\n<D>.RCF" + suListado + "<A>" + sinTramul + ultimas + "<code>",
        "No se pudo copiar el fichero\r\n<D>.BCF"},
       false},
      {"QUINDAL brings back its whole result", base + listado + par + "exit 0\n", {}, true},
  };
  const std::vector<std::string> anteriores = {".QUO", ".RCF", ".BCF", ".TRO", ".RFF", ".BFF"};
  std::string apartados = "\r\nLos resultados anteriores se guardan ahora como:";
  for (const std::string& e : anteriores) apartados += "\r\n" + destino("10000") + "_old1" + e;
  const fs::path quindal = range.Host("CORVANE/EXE/QUINDAL");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    std::ofstream(quindal, std::ios::trunc) << c.guion;
    fs::permissions(quindal, fs::perms::owner_all);
    // An earlier run's results of both steps at the first frequency.
    for (const std::string& e : anteriores) paths::WriteAll(destino("10000") + e, "ANTERIOR " + e);
    std::vector<std::string> programas;
    process::WatchChildren({[&](const process::Command& orden, const fs::path&, bool) {
                              programas.push_back(orden.program.filename().string());
                            },
                            nullptr});
    for (const char* codigo : {"10000", "12000"})
      for (std::string caja : c.cajas) {
        const std::string a = std::string(codigo) == "10000" ? apartados : "";
        for (const auto& [marca, valor] :
             {std::pair<std::string, std::string>{"<D>", destino(codigo)}, {"<D>", destino(codigo)}, {"<A>", a}, {"<code>", codigo}})
          if (const std::size_t k = caja.find(marca); k != std::string::npos) caja.replace(k, marca.size(), valor);
        host.ExpectBox("ERROR PROCESADO", caja);
      }
    EXPECT_TRUE(Ejecuta(definicion));
    process::WatchChildren({});
    host.VerifyAllUsed();
    const std::vector<std::string> esperados =
        c.tramul ? std::vector<std::string>{"QUINDAL", "TRAMUL", "QUINDAL", "TRAMUL"} : std::vector<std::string>{"QUINDAL", "QUINDAL"};
    EXPECT_EQ(programas, esperados);
    EXPECT_EQ(Existe(destino("12000") + ".RFF"), c.tramul);
    // Under the current names only what this run brought back; the earlier results whole aside.
    for (const std::string& e : anteriores) {
      const bool listadoNuevo = e == ".QUO" && c.guion.find("LISTADO") != std::string::npos;
      if (c.tramul) {
        EXPECT_NE(paths::ReadAll(destino("10000") + e), "ANTERIOR " + e) << e;
        EXPECT_FALSE(Existe(destino("10000") + "_old1" + e)) << e;
      } else {
        EXPECT_EQ(Existe(destino("10000") + e), listadoNuevo) << e;
        EXPECT_EQ(paths::ReadAll(destino("10000") + "_old1" + e), "ANTERIOR " + e) << e;
      }
      if (listadoNuevo) {
        EXPECT_EQ(paths::ReadAll(destino("10000") + e), "LISTADO\r\n");
      }
    }
    EXPECT_TRUE(TemporalVacia());
    // The status box: each frequency's steps, the one not started on a failed step's missing
    // results among them, and the failed steps named in its last line.
    const std::string pasos = c.tramul ? "\tQUINDAL -> ESCRITO\r\n\tTRAMUL -> ESCRITO\r\n"
                                       : "\tQUINDAL -> FALLIDO\r\n\tTRAMUL -> NO EJECUTADO\r\n";
    EXPECT_EQ(estado, "PROCESANDO DATOS...\r\nFrecuencia -> 10.000 GHz\r\n" + pasos + "Frecuencia -> 12.000 GHz\r\n" + pasos +
                          (c.tramul ? "FINALIZADO EL PROCESADO DE DATOS"
                                    : "FINALIZADO EL PROCESADO DE DATOS CON ERRORES: FALLARON QUINDAL A 10.000 GHz, "
                                      "QUINDAL A 12.000 GHz"));
    for (const std::string& f : paths::ListFiles(kReflector, "RF_*")) {
      const std::string e = f.substr(f.size() - 4);
      if (f.find("_old") != std::string::npos || (e != ".RNF" && e != ".BNF"))
        paths::KillFile(kReflector + "\\" + f);
    }
  }
}

// A console tool of ours that meets a full C:\TMP ends with its file error (2), its result left as
// it was in the temporary folder: the box quotes what it said, the earlier results beside the data
// are set aside (compact QUINDAL copies back no listing), and the run goes no
// further, since the next frequency would meet the same disc. An outside program's code 2 means
// what it means to that program: its run goes on.
TEST_F(Procesar, AToolOfOursThatCannotWriteItsFilesStopsTheRun) {
  // The compact-range QUINDAL compensates two cuts of both polarisations.
  MedidaLineas();
  const std::string definicion = kReflector + "\\COMPACTO.PDD";
  paths::WriteAll(definicion, Lineas({"VESK          " + kReflector + "\\LINEAS.MED", "NO_FREC        2 ", "              10.000",
                                      "              12.000", "INI_QUINDAL_COMPACTO", "TEXCIT        1", "FIN_QUINDAL_COMPACTO",
                                      "FIN"}));
  const fs::path quindal = range.Host("CORVANE/EXE/quindal-voru2");
  std::ofstream(quindal) << "#!/bin/sh\necho \" # ESCRITURA      : FICHERO CABECERA DE SALIDA\"\n"
                            "echo \"Write error on file 'C:\\TMP\\RF_10000.RCF': No space left on device\"\nexit 2\n";
  fs::permissions(quindal, fs::perms::owner_all);
  for (const char* e : {".QUO", ".RCF", ".BCF"}) paths::WriteAll(kReflector + "\\RF_10000" + e, "ANTERIOR");
  const std::string d = kReflector + "\\RF_10000";
  host.ExpectBox("ERROR PROCESADO", "quindal-voru2 terminó con el código 2.\r\nNo se copian sus resultados a\r\n" + d +
                                        "\r\nLos resultados anteriores se guardan ahora como:\r\n" + d + "_old1.QUO\r\n" + d +
                                        "_old1.RCF\r\n" + d + "_old1.BCF\r\nÚltimas líneas de quindal-voru2:\r\n"
                                        "# ESCRITURA      : FICHERO CABECERA DE SALIDA\r\n"
                                        "Write error on file 'C:\\TMP\\RF_10000.RCF': No space left on device");
  EXPECT_FALSE(Ejecuta(definicion));
  for (const char* e : {".QUO", ".RCF", ".BCF"}) {
    EXPECT_EQ(paths::ReadAll(d + "_old1" + e), "ANTERIOR") << e;
    EXPECT_FALSE(Existe(d + e)) << e;
  }
  EXPECT_FALSE(Existe(kReflector + "\\RF_12000.QUI"));
  EXPECT_TRUE(TemporalVacia());
  EXPECT_TRUE(indicador.empty());

  const fs::path tramul = range.Host("CORVANE/EXE/TRAMUL");
  fs::remove(tramul);
  std::ofstream(tramul) << "#!/bin/sh\nexit 2\n";
  fs::permissions(tramul, fs::perms::owner_all);
  const std::size_t antes = host.Boxes().size();
  for (int i = 0; i < 2; ++i) host.AnswerBox(forms::vbOK);
  EXPECT_TRUE(Ejecuta(Esferica()));
  EXPECT_EQ(host.Boxes().size() - antes, 2u);
  EXPECT_TRUE(Existe(kReflector + "\\RF_12000.TRI"));
}

// A definition written by hand with both compensations, or with TRAMUL and KARVO, which the
// processing window keeps apart: each pair leaves its results under the same names, the second
// over the first's. RUN DATA PROCESSING refuses it with the box the window's opening gives it,
// before anything runs: the earlier results stay as they were, and no control file is written.
TEST_F(Procesar, ToolsTheWindowKeepsApartAreRefusedBeforeAnythingRuns) {
  MedidaLineas();
  const std::string d = kReflector + "\\RF_10000";
  const std::vector<std::string> anteriores = {".QUO", ".RCF", ".BCF", ".TRO", ".KRV", ".RFF", ".BFF"};
  for (const std::string& e : anteriores) paths::WriteAll(d + e, "ANTERIOR " + e);
  const std::string cabecera = "VESK          " + kReflector + "\\LINEAS.MED\r\nNO_FREC        1 \r\n              10.000\r\n";
  const std::string quindales = "INI_QUINDAL\r\nTEXCIT        1\r\nFIN_QUINDAL\r\nINI_QUINDAL_COMPACTO\r\nTEXCIT        1\r\n"
                                "FIN_QUINDAL_COMPACTO\r\n";
  const std::string tramulKarvo = "INI_TRAMUL\r\nINSONDA       -1\r\nROUT          0\r\nOUTTHETA_SE   0             10\r\n"
                                  "OUTPHI_SE     0             9\r\nOUTSONDA      -1\r\nFIN_TRAMUL\r\nINI_KARVO\r\n"
                                  "R0            450.00\r\nLFI0          30.00\r\nLFI90         20.00\r\nGSonda        12.50\r\n"
                                  "CSonda        -20.00\r\nFIN_KARVO\r\n";
  const std::string definicion = kReflector + "\\AMBAS.PDD";
  struct Caso {
    std::string bloques, pares;
  } casos[] = {
      {quindales, "a QUINDAL and a QUINDAL COMPACTO block (the two compensations),\r\n"},
      {tramulKarvo, "a TRAMUL or MOLTEP and a KARVO block (two far-field transformations),\r\n"},
      {quindales + tramulKarvo,
       "a QUINDAL and a QUINDAL COMPACTO block (the two compensations),\r\nand a TRAMUL or MOLTEP and a KARVO block (two "
       "far-field transformations),\r\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.pares);
    paths::WriteAll(definicion, cabecera + c.bloques + "FIN\r\n");
    host.ExpectBox("DATA PROCESSING WARNING",
                   "The data processing file holds " + c.pares +
                       "which exclude each other: each leaves its result under the same names.\r\n" + definicion + "\r\n" +
                       (c.pares.find("\r\nand ") != std::string::npos ? "Please keep one of each pair." : "Please keep one of them."));
    std::vector<std::string> programas;
    process::WatchChildren({[&](const process::Command& orden, const fs::path&, bool) {
                              programas.push_back(orden.program.filename().string());
                            },
                            nullptr});
    EXPECT_FALSE(Ejecuta(definicion));
    process::WatchChildren({});
    host.VerifyAllUsed();
    EXPECT_TRUE(programas.empty());
    for (const std::string& e : anteriores) EXPECT_EQ(paths::ReadAll(d + e), "ANTERIOR " + e) << e;
    for (const char* e : {".QUI", ".TRI", ".DAT"}) EXPECT_FALSE(Existe(d + e)) << e;
    EXPECT_EQ(paths::ListFiles(kReflector, "*_old*"), std::vector<std::string>{});
    EXPECT_EQ(estado, "PROCESANDO DATOS...\r\nPROCESADO DE DATOS NO REALIZADO");
  }
}

// With the compact-range QUINDAL before it, KARVO's listing comes back beside its far field, as it
// does after the drift compensation or none: only the compact QUINDAL itself writes no listing to
// bring back. Its listing was once left in the temporary folder, and an earlier run's listing
// stayed beside the new far field, telling of another one.
TEST_F(Procesar, KarvosListingComesBackAfterTheCompactRangeCompensation) {
  MedidaLineas();
  const std::string d = kReflector + "\\RF_10000";
  paths::WriteAll(d + ".KRV", "ANTERIOR");
  const std::string definicion = kReflector + "\\COMPACTO.PDD";
  paths::WriteAll(definicion, Lineas({"VESK          " + kReflector + "\\LINEAS.MED", "NO_FREC        1 ", "              10.000",
                                      "INI_QUINDAL_COMPACTO", "TEXCIT        1", "FIN_QUINDAL_COMPACTO", "INI_KARVO",
                                      "R0            450.00", "LFI0          30.00", "LFI90         20.00",
                                      "GSonda        12.50", "CSonda        -20.00", "FIN_KARVO", "FIN"}));
  // Programs that leave what the tools leave in the temporary folder (the tools folder is their
  // current folder): the compensated pair, then KARVO's listing and far field.
  const std::string t = "../../TMP/RF_10000";
  Guion("quindal-voru2", "cp " + t + ".CAB " + t + ".RCF\ncp " + t + ".BIN " + t + ".BCF\n");
  Guion("KARVO.exe", "printf 'LISTADO DE KARVO\\r\\n' > " + t + ".KRV\ncp " + t + ".RCF " + t + ".RFF\ncp " + t + ".BCF " + t +
                         ".BFF\n");
  EXPECT_TRUE(Ejecuta(definicion));
  EXPECT_EQ(host.Boxes().size(), 0u);
  EXPECT_EQ(paths::ReadAll(d + ".KRV"), "LISTADO DE KARVO\r\n");
  for (const char* e : {".RCF", ".BCF", ".RFF", ".BFF"}) EXPECT_TRUE(Existe(d + e)) << e;
  EXPECT_FALSE(Existe(d + ".QUO"));
  EXPECT_EQ(estado, "PROCESANDO DATOS...\r\nFrecuencia -> 10.000 GHz\r\n\tQUINDAL COMPACTO -> ESCRITO\r\n\tKARVO -> "
                    "ESCRITO\r\nFINALIZADO EL PROCESADO DE DATOS");
}

// KARVO.exe in the tools folder, copied there without the mark that lets the system run it: the run
// stops at KARVO with a box that says it cannot be started, and why; not that the file is missing.
TEST_F(Procesar, AToolThatIsThereAndCannotBeStartedIsNamedSo) {
  MedidaLineas();
  const std::string definicion = kReflector + "\\KARVO.PDD";
  paths::WriteAll(definicion, Lineas({"VESK          " + kReflector + "\\LINEAS.MED", "NO_FREC        1 ", "              10.000",
                                      "INI_KARVO", "R0            450.00", "LFI0          30.00", "LFI90         20.00",
                                      "GSonda        12.50", "CSonda        -20.00", "FIN_KARVO", "FIN"}));
  Guion("KARVO.exe", "exit 0\n");
  fs::permissions(range.Host("CORVANE/EXE/KARVO.exe"), fs::perms::owner_read | fs::perms::owner_write);
  host.ExpectBox("ERROR PROCESADO",
                 "RUN DATA PROCESSING se ha detenido.\r\nHerramienta: KARVO\r\nFrecuencia: 10.000 GHz\r\n"
                 "The program C:\\CORVANE\\EXE\\KARVO.exe cannot be started: the system does not let it run (Permission denied).");
  EXPECT_FALSE(Ejecuta(definicion));
  host.VerifyAllUsed();
  EXPECT_TRUE(TemporalVacia());
}

}  // namespace
}  // namespace corvane::processing

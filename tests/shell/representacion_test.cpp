// The main window and representations, as an operator goes through them on the headless host with
// the stand-ins in the tools folder: New representation over a measurement pair and a redudo mask,
// the definition loaded back from the definition list, RUN REPRESENTATION with its listings and
// plots, and the conversion's and the run's failures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/headless/headless.h"
#include "platform/forms/operator.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "results/ProcResultados.h"
#include "results/frmResultados.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"
#include "shell/principal.h"
#include "tests/support/galibo_fixture.h"
#if CORVANE_LEE_SVG
#include "tests/support/lectura_svg.h"
#endif
#include "tests/support/measurement_fixture.h"
#include "tests/support/range_template.h"
#include "tests/support/representacion_fixture.h"
#include "tests/support/temp_range.h"

namespace corvane::shell {
namespace {

namespace fs = std::filesystem;

const std::string kAntena = "C:\\CLIENTES\\ACME SA\\PROY\\ANT";
const std::string kCrLf = "\r\n";

class Representar : public ::testing::Test {
 protected:
  Representar() {
    test::LimpiaRepresentacion();
    test::InstalaRangoPlantilla();
    for (const char* programa : {"VODREL", "RESULTA"})
      fs::copy_file(fs::path(STANDINS_BIN) / programa, range.Host(std::string("CORVANE/EXE/") + programa));
    // The children resolve drive C as this test maps it.
    ::setenv("CORVANE_DRIVES", paths::Drives().ToString().c_str(), 1);
    CreaRutaCompleta(kAntena);
    par.header = kAntena + "\\AB_12000.RNF";
    par.binary = kAntena + "\\AB_12000.BNF";
    par.outerStart = -90, par.outerEnd = 90, par.n1 = 181, par.innerStart = 0, par.innerEnd = 90, par.n2 = 2;
    test::WriteMeasurementPair(par);
    EXPECT_EQ(test::EscribeGalibo(kAntena, "ITU"), 0);
  }
  ~Representar() override {
    ::unsetenv("CORVANE_DRIVES");
    test::LimpiaRepresentacion();
  }
  corvane::shell::frmPrincipal& Principal() {
    corvane::shell::frmPrincipal& p = forms::The<corvane::shell::frmPrincipal>();
    p.Show();
    return p;
  }
  bool Existe(const std::string& relativo) const { return fs::exists(range.Host(relativo)); }
  // A definition saved through the window: New representation, output components, the mask.
  void NuevaRepresentacion(corvane::shell::frmPrincipal& p, const std::string& rdr) {
    using forms::Operator;
    host.AnswerFileDialog(par.header);
    host.OnModal<results::frmResultados>([&](results::frmResultados& f) {
      Operator::Select(f.cboOutCmptes, "Theta-Phi ---> Theta-Phi");
      Operator::SetText(f.txtRedudo, kAntena + "\\ITU.CAB");
      host.ExpectBox("WARNING", "Configuration has changed, Do you want to save the changes?", forms::vbYes);
      host.AnswerFileDialog(rdr);
      Operator::Click(f.cmdAceptar);
    });
    Operator::ChooseMenu(p.mnuArchivoNuevaRepresentacion);
  }

  test::TempRange range;
  forms::HeadlessHost host;
  test::MeasurementPair par;
};

TEST_F(Representar, NewRepresentationLoadedBackAndRun) {
  using forms::Operator;
  corvane::shell::frmPrincipal& p = Principal();
  EXPECT_TRUE(p.cmdResultados.Enabled());
  EXPECT_TRUE(p.cmdExeRepr.Enabled());
  const std::string rdr = kAntena + "\\REPR.RDR";
  NuevaRepresentacion(p, rdr);
  ASSERT_EQ(host.FileDialogs().size(), 2u);
  EXPECT_EQ(host.FileDialogs()[0].title, "Load measurement file");
  EXPECT_EQ(host.FileDialogs()[0].initDir, "C:\\CLIENTES");
  EXPECT_EQ(FicheroProcesoActual, rdr);
  EXPECT_EQ(p.lblFichProceso[0].Caption(), "FICHERO DE REPRESENTACIÓN");
  EXPECT_EQ(p.lblFichProceso[1].Caption(), "REPR.RDR");
  EXPECT_EQ(p.lblFichDat[1].Caption(), "AB_12000.RNF");
  EXPECT_EQ(p.dirTrabajo.Path(), kAntena);
  EXPECT_TRUE(p.dlgPrincipal.FileName.empty());
  const std::string guardado = test::ReadBytes(rdr);

  // Loaded back from the definition list and closed without a change: nothing is written.
  host.OnModal<results::frmResultados>([&](results::frmResultados& f) {
    EXPECT_EQ(f.txtRedudo.Text(), kAntena + "\\ITU.CAB");
    EXPECT_EQ(f.cboOutCmptes.Text(), "Theta-Phi ---> Theta-Phi");
    Operator::Click(f.cmdAceptar);
  });
  Operator::Select(p.filProcesos, "REPR.RDR");
  Operator::DoubleClick(p.filProcesos);
  EXPECT_EQ(test::ReadBytes(rdr), guardado);
  EXPECT_EQ(FicheroProcesoActual, rdr);
  // The same from the list's pop-up menu and from the File menu, left with CANCEL.
  for (int vez = 0; vez < 2; ++vez) {
    host.OnModal<results::frmResultados>([&](results::frmResultados& f) {
      EXPECT_EQ(f.lstFicheros.Items(), std::vector<std::string>{par.header});
      Operator::Click(f.cmdCancelar);
    });
    if (vez == 0) {
      host.ChoosePopupItem("mnuPopUpCargar");
      Operator::MouseUp(p.filProcesos, forms::vbRightButton);
    } else {
      host.AnswerFileDialog(rdr);
      Operator::Shortcut(p, "Ctrl+R");
      EXPECT_EQ(host.FileDialogs().back().title, "Load representation file");
    }
    EXPECT_EQ(FicheroProcesoActual, rdr);
  }
  EXPECT_EQ(host.ModalWindows(), (std::vector<std::string>{"frmResultados", "frmResultados", "frmResultados", "frmResultados"}));

  // RUN REPRESENTATION: the listings beside the files, the plots beside the definition.
  Operator::Click(p.cmdExeRepr);
  EXPECT_TRUE(Existe("CLIENTES/ACME SA/PROY/ANT/AB_12000.RNF.ASC"));
  EXPECT_TRUE(Existe("CLIENTES/ACME SA/PROY/ANT/ITU.CAB.ASC"));
  EXPECT_TRUE(Existe("CLIENTES/ACME SA/PROY/ANT/REPR_01_PHI_0.00_MOD.svg"));
  EXPECT_TRUE(Existe("CLIENTES/ACME SA/PROY/ANT/REPR_02_PHI_90.00_MOD.svg"));
  EXPECT_TRUE(Existe("CLIENTES/ACME SA/PROY/ANT/REPR_RESULTA.TXT"));
  EXPECT_TRUE(fs::is_empty(range.Host("TMP")));
  EXPECT_FALSE(p.txtIndicador.Visible());
  EXPECT_FALSE(p.tmrReloj.Enabled());
  EXPECT_EQ(p.txtDirTrabajo.Text(), kAntena);
  EXPECT_EQ(paths::CurDir(), kAntena);
  EXPECT_TRUE(host.Boxes().size() == 1u) << host.Boxes().back().text;  // the save question only
  // The status box names what RESULTA wrote, and its plots open.
  EXPECT_EQ(p.txtVesk.Text(), "REPRESENTANDO RESULTADOS..." + kCrLf + rdr + kCrLf + "FINALIZADA LA REPRESENTACIÓN DE RESULTADOS" +
                                  kCrLf + "FICHEROS ESCRITOS POR RESULTA EN " + kAntena + ":" + kCrLf +
                                  "\tREPR_01_PHI_0.00_MOD.svg" + kCrLf + "\tREPR_02_PHI_90.00_MOD.svg" + kCrLf +
                                  "\tREPR_RESULTA.TXT");
  EXPECT_EQ(host.Pictures(),
            (std::vector<std::string>{kAntena + "\\REPR_01_PHI_0.00_MOD.svg", kAntena + "\\REPR_02_PHI_90.00_MOD.svg"}));

#if CORVANE_LEE_SVG
  // The plot of the phi = 0 cut: one curve per component, one point per sample where its dB value
  // puts it, and of the mask's two envelopes, some 30 dB below the measured levels on which the
  // axes are set, what comes within the plot area.
  const test::SvgLeido svg = test::LeeSvg(range.Host("CLIENTES/ACME SA/PROY/ANT/REPR_01_PHI_0.00_MOD.svg"));
  ASSERT_TRUE(svg.bienFormado) << svg.error;
  ASSERT_GE(svg.curvas.size(), 2u);
  ASSERT_LE(svg.curvas.size(), 4u);
  for (int f = 1; f <= 2; ++f) {
    const test::CurvaLeida& c = svg.curvas[static_cast<std::size_t>(f - 1)];
    EXPECT_EQ(c.atributos.at("class"), "curve");
    EXPECT_EQ(c.atributos.at("data-component"), std::to_string(f));
    ASSERT_EQ(c.puntos.size(), 181u);
    for (int i = 1; i <= 181; ++i) {
      ASSERT_NEAR(c.puntos[static_cast<std::size_t>(i - 1)].x, svg.X(-90 + (i - 1)), 2e-3);
      ASSERT_NEAR(c.puntos[static_cast<std::size_t>(i - 1)].y, svg.Y(20 * std::log10(std::abs(par.value(f, i, 1)))), 2e-3);
    }
  }
  for (std::size_t k = 2; k < svg.curvas.size(); ++k) {
    EXPECT_EQ(svg.curvas[k].atributos.at("class"), "mask");
    for (const test::PuntoSvg& q : svg.curvas[k].puntos) {
      EXPECT_GE(q.y, svg.D("y") - 2e-3);
      EXPECT_LE(q.y, svg.D("y") + svg.D("height") + 2e-3);
    }
  }
  const std::string resumen = test::ReadBytes(kAntena + "\\REPR_RESULTA.TXT");
  EXPECT_NE(resumen.find("REPR_01_PHI_0.00_MOD.svg: MODULO (dB) FRENTE A THETA, CORTE PHI = 0.00, 4 CURVAS DE AB_12000.RNF, "
                         "GALIBO ITU.CAB (CP Y XP)"),
            std::string::npos)
      << resumen;
#endif
}

TEST_F(Representar, ANewDefinitionIsWrittenAsTheGoldenFileHasIt) {
  using forms::Operator;
  const std::string carpeta = "C:\\CLIENTES\\ACME SA\\PROY 1\\ANT";
  CreaRutaCompleta(carpeta);
  CreaRutaCompleta("C:\\MASCARAS");
  const fs::path fijos = fs::path(CORVANE_FIXTURES) / "results";
  fs::copy_file(fijos / "AB_12000.RNF", range.Host("CLIENTES/ACME SA/PROY 1/ANT/AB_12000.RNF"));
  fs::copy_file(fijos / "AB_12000.BNF", range.Host("CLIENTES/ACME SA/PROY 1/ANT/AB_12000.BNF"));
  fs::copy_file(fijos / "ITUR5803.CAB", range.Host("MASCARAS/ITUR5803.CAB"));
  fs::copy_file(fijos / "ITUR5803.BIN", range.Host("MASCARAS/ITUR5803.BIN"));
  corvane::shell::frmPrincipal& p = Principal();
  par.header = carpeta + "\\AB_12000.RNF";
  host.AnswerFileDialog(par.header);
  host.OnModal<results::frmResultados>([&](results::frmResultados& f) {
    Operator::Select(f.cboOutCmptes, "Theta-Phi ---> Theta-Phi");
    Operator::SetText(f.txtRedudo, "C:\\MASCARAS\\ITUR5803.CAB");
    host.ExpectBox("WARNING", "Configuration has changed, Do you want to save the changes?", forms::vbYes);
    host.AnswerFileDialog(carpeta + "\\REPR.RDR");
    Operator::Click(f.cmdAceptar);
  });
  Operator::Click(p.cmdResultados);
  EXPECT_EQ(test::ReadBytes(carpeta + "\\REPR.RDR"), test::ReadBytes((fijos / "NUEVA.RDR").string()));
}

TEST_F(Representar, RunRepresentationNeedsARepresentation) {
  corvane::shell::frmPrincipal& p = Principal();
  FicheroProcesoActual = "C:\\X\\A.PDD";
  host.ExpectBox("EJECUCIÓN DETENIDA", "No hay ningún fichero de REPRESENTACIÓN DE RESULTADOS" + kCrLf +
                                           "seleccionado. Cree uno nuevo o elija uno existente.");
  forms::Operator::Click(p.cmdExeRepr);
  host.VerifyAllUsed();
}

// A file whose conversion fails is reported by the conversion, which reads VODREL's own reason to
// the operator; RESULTA starts all the same, and the old listing of that file, removed before the
// conversion, is never taken for a fresh one: here the stand-in of RESULTA cannot open it, which
// is the fault the conversion's box named, and gets no box of its own.
TEST_F(Representar, AListingNotWrittenIsReportedAndResultaStillRuns) {
  corvane::shell::frmPrincipal& p = Principal();
  const std::string rdr = kAntena + "\\REPR.RDR";
  NuevaRepresentacion(p, rdr);

  // A binary shorter than its header says: VODREL writes no listing.
  const std::string binario = test::ReadBytes(par.binary);
  paths::WriteAll(par.binary, binario.substr(0, 100));
  paths::WriteAll(par.header + ".ASC", "listado de otra medida");
  host.AnswerBox(forms::vbOK);
  forms::Operator::Click(p.cmdExeRepr);
  ASSERT_EQ(host.Boxes().size(), 2u);  // the save question, then the conversion's one box
  const forms::BoxRecord& vodrel = host.Boxes()[1];
  EXPECT_EQ(vodrel.title, "ERROR");
  const std::string cabeza = "No se pudo generar el listado ASCII" + kCrLf + par.header + ".ASC" + kCrLf +
                             "VODREL terminó con el código 1" + kCrLf + "Últimas líneas de VODREL:" + kCrLf;
  EXPECT_EQ(vodrel.text.substr(0, cabeza.size()), cabeza);
  EXPECT_FALSE(Existe("CLIENTES/ACME SA/PROY/ANT/AB_12000.RNF.ASC"));
  EXPECT_TRUE(Existe("CLIENTES/ACME SA/PROY/ANT/ITU.CAB.ASC"));
  EXPECT_TRUE(fs::is_empty(range.Host("TMP")));
  EXPECT_FALSE(p.txtIndicador.Visible());
  EXPECT_EQ(p.txtDirTrabajo.Text(), kAntena);

  // A results program that fails is reported with its exit code and its last ten lines.
  paths::WriteAll(par.binary, binario);
  paths::WriteAll("C:\\CORVANE\\EXE\\RESULTA",
                  "#!/bin/sh\nfor i in 1 2 3 4 5 6 7 8 9 10 11 12; do echo \" RESULTA $i\"; done\nexit 3\n");
  fs::permissions(range.Host("CORVANE/EXE/RESULTA"), fs::perms::owner_all);
  std::string ultimas;
  for (int i = 3; i <= 12; ++i) ultimas += kCrLf + "RESULTA " + std::to_string(i);
  host.ExpectBox("ERROR RESULTA", "La representación no terminó correctamente." + kCrLf +
                                      "RESULTA terminó con el código 3" + kCrLf + "Últimas líneas de RESULTA:" + ultimas);
  forms::Operator::Click(p.cmdExeRepr);
  EXPECT_TRUE(Existe("CLIENTES/ACME SA/PROY/ANT/AB_12000.RNF.ASC"));
  EXPECT_FALSE(p.txtIndicador.Visible());
  EXPECT_FALSE(p.tmrReloj.Enabled());
  host.VerifyAllUsed();
}

// What RESULTA wrote beside the definition is told by the folder before and after it: a run again
// names the files it wrote again (and not the listings written before it started); a definition
// that draws every cut names twenty files and opens six plots; a results program that writes
// nothing there (the outside program shows its plots in windows of its own) is said to have
// written nothing, and nothing opens; one that fails has what it wrote named, and nothing opens.
TEST_F(Representar, WhatResultaWroteIsNamedAndItsPlotsOpen) {
  corvane::shell::frmPrincipal& p = Principal();
  const std::string rdr = kAntena + "\\REPR.RDR";
  NuevaRepresentacion(p, rdr);
  const std::string cabeza = "REPRESENTANDO RESULTADOS..." + kCrLf + rdr + kCrLf + "FINALIZADA LA REPRESENTACIÓN DE RESULTADOS" + kCrLf;
  const std::string escritos = "FICHEROS ESCRITOS POR RESULTA EN " + kAntena + ":" + kCrLf + "\tREPR_01_PHI_0.00_MOD.svg" +
                               kCrLf + "\tREPR_02_PHI_90.00_MOD.svg" + kCrLf + "\tREPR_RESULTA.TXT";
  for (int vez = 1; vez <= 2; ++vez) {
    forms::Operator::Click(p.cmdExeRepr);
    EXPECT_EQ(p.txtVesk.Text(), cabeza + escritos) << vez;
    EXPECT_EQ(host.Pictures().size(), 2u * static_cast<std::size_t>(vez));
  }

  // Every theta cut and every phi cut: 183 plots.
  std::string definicion = test::ReadBytes(rdr);
  definicion.replace(definicion.find("ARG3_CTE      0"), 15, "ARG3_CTE      T");
  paths::WriteAll(rdr, definicion);
  forms::Operator::Click(p.cmdExeRepr);
  const std::vector<std::string> lineas = text::SplitLines(p.txtVesk.Text());
  ASSERT_EQ(lineas.size(), 3u + 1u + 20u + 2u);
  EXPECT_EQ(lineas[4], "\tREPR_01_THETA_-90.00_MOD.svg");
  EXPECT_EQ(lineas[24], "\t... Y 164 MÁS");
  EXPECT_EQ(lineas[25], "SE ABREN LOS 6 PRIMEROS DE LOS 183 GRÁFICOS");
  ASSERT_EQ(host.Pictures().size(), 4u + 6u);
  EXPECT_EQ(host.Pictures()[4], kAntena + "\\REPR_01_THETA_-90.00_MOD.svg");
  EXPECT_EQ(host.Pictures()[9], kAntena + "\\REPR_06_THETA_-85.00_MOD.svg");

  // A results program that writes nothing beside the definition, then one that fails.
  paths::WriteAll("C:\\CORVANE\\EXE\\RESULTA", "#!/bin/sh\nexit 0\n");
  fs::permissions(range.Host("CORVANE/EXE/RESULTA"), fs::perms::owner_all);
  forms::Operator::Click(p.cmdExeRepr);
  EXPECT_EQ(p.txtVesk.Text(), cabeza + "RESULTA NO HA ESCRITO NINGÚN FICHERO EN " + kAntena);
  paths::WriteAll("C:\\CORVANE\\EXE\\RESULTA",
                  "#!/bin/sh\necho '<svg/>' > '" + range.Host("CLIENTES/ACME SA/PROY/ANT/MEDIO.svg").string() + "'\nexit 3\n");
  host.AnswerBox(forms::vbOK);
  forms::Operator::Click(p.cmdExeRepr);
  EXPECT_EQ(p.txtVesk.Text(), "REPRESENTANDO RESULTADOS..." + kCrLf + rdr + kCrLf +
                                  "LA REPRESENTACIÓN NO TERMINÓ CORRECTAMENTE: RESULTA TERMINÓ CON EL CÓDIGO 3" + kCrLf +
                                  "FICHEROS ESCRITOS POR RESULTA EN " + kAntena + ":" + kCrLf + "\tMEDIO.svg");
  EXPECT_EQ(host.Pictures().size(), 10u);
  host.VerifyAllUsed();
}

// While RESULTA runs no second run can start over the first: RUN REPRESENTATION, the other runs
// and RESET are disabled, and STOP has the keys (an Enter stops the run, it starts none). When the
// run has ended they are usable again.
TEST_F(Representar, NoSecondRunStartsDuringTheRun) {
  corvane::shell::frmPrincipal& p = Principal();
  NuevaRepresentacion(p, kAntena + "\\REPR.RDR");
  paths::WriteAll("C:\\CORVANE\\EXE\\RESULTA", "#!/bin/sh\necho corre >> resulta.log\nsleep 0.3\n");
  fs::permissions(range.Host("CORVANE/EXE/RESULTA"), fs::perms::owner_all);
  bool mirado = false;
  std::function<void()> mira = [&] {
    if (!(p.txtIndicador.Visible() && p.txtIndicador.Text() == "Representando Resultados")) {
      host.OnNextDoEvents(mira);
      return;
    }
    mirado = true;
    for (forms::Control* c : std::initializer_list<forms::Control*>{&p.cmdExeRepr, &p.cmdExeProc, &p.cmdExeAdq, &p.cmdReset,
                                                                     &p.mnuArchivoGanCirc, &p.mnuArchivoBinAsc,
                                                                     &p.mnuArchivoAscBin}) {
      EXPECT_FALSE(c->Enabled()) << c->Name();
      EXPECT_THROW(forms::Operator::Click(*c), forms::OperatorError) << c->Name();
    }
    EXPECT_TRUE(p.cmdStop.Enabled());
    EXPECT_EQ(p.ActiveControl(), &p.cmdStop);
  };
  forms::Operator::Focus(p.cmdExeRepr);
  host.OnNextDoEvents(mira);
  forms::Operator::Type(p, "\r");
  EXPECT_TRUE(mirado);
  EXPECT_EQ(paths::ReadAll("C:\\CORVANE\\EXE\\resulta.log"), "corre\n");
  for (const forms::Control* c : std::initializer_list<const forms::Control*>{&p.cmdExeRepr, &p.cmdExeProc, &p.cmdReset})
    EXPECT_TRUE(c->Enabled()) << c->Name();
}

// STOP while the run waits for a conversion or for RESULTA: the program is ended, one box says so
// as a stop the operator asked for (as RUN DATA PROCESSING says its own: no failure, no error
// title), RESULTA is not started after a conversion that was stopped, and the status box says the
// run was cancelled.
TEST_F(Representar, StopDuringTheRunSaysSoInTheStatusBox) {
  corvane::shell::frmPrincipal& p = Principal();
  const std::string rdr = kAntena + "\\REPR.RDR";
  NuevaRepresentacion(p, rdr);
  const std::string cabeza = "REPRESENTANDO RESULTADOS..." + kCrLf + rdr + kCrLf;
  struct Caso {
    const char* programa;
    const char* indicador;  // what the busy indicator shows while it runs
    std::string estado;
    std::string fichero;  // what the program worked on
  };
  const Caso casos[] = {
      {"VODREL", "Transformando a ASCII",
       cabeza + "\tNO SE GENERÓ EL LISTADO ASCII DE " + par.header + kCrLf +
           "PROCESO CANCELADO: REPRESENTACIÓN DE RESULTADOS DETENIDA: RESULTA NO SE HA EJECUTADO",
       par.header},
      {"RESULTA", "Representando Resultados", cabeza + "PROCESO CANCELADO: REPRESENTACIÓN DE RESULTADOS DETENIDA", rdr},
  };
  for (const Caso& c : casos) {
    const std::string programa = std::string("CORVANE/EXE/") + c.programa;
    const fs::path sustituto = range.Host(programa + ".sustituto");
    fs::rename(range.Host(programa), sustituto);
    paths::WriteAll(std::string("C:\\CORVANE\\EXE\\") + c.programa, "#!/bin/sh\nsleep 30\n");
    fs::permissions(range.Host(programa), fs::perms::owner_all);
    std::function<void()> mira = [&] {
      if (!(p.txtIndicador.Visible() && p.txtIndicador.Text() == c.indicador)) return host.OnNextDoEvents(mira);
      forms::Operator::Click(p.cmdStop);
    };
    host.OnNextDoEvents(mira);
    host.AnswerBox(forms::vbOK);
    const std::size_t cajas = host.Boxes().size();
    forms::Operator::Click(p.cmdExeRepr);
    ASSERT_EQ(host.Boxes().size(), cajas + 1) << c.programa;
    EXPECT_EQ(host.Boxes().back().title, "PROCESO CANCELADO") << c.programa;
    EXPECT_EQ(host.Boxes().back().icon, forms::vbInformation) << c.programa;
    EXPECT_EQ(host.Boxes().back().text, "RUN REPRESENTATION se ha detenido." + kCrLf + "Herramienta: " + c.programa + kCrLf +
                                            "Fichero: " + c.fichero + kCrLf + "User interrupt occurred: " + c.programa +
                                            " was ended by STOP");
    EXPECT_EQ(p.txtVesk.Text(), c.estado) << c.programa;
    EXPECT_FALSE(p.txtIndicador.Visible()) << c.programa;
    fs::remove(range.Host(programa));
    fs::rename(sustituto, range.Host(programa));
  }
  host.VerifyAllUsed();
}

TEST_F(Representar, BinaryToAsciiView) {
  Principal();
  DirectorioTemporal = "C:\\TMP";
  // The header is copied with its ORGANIZATION line pointed at the temporary binary.
  CopiaCabeceraOrganizacion(kAntena + "\\AB_12000", "C:\\TMP\\temporal", ".RNF", ".BNF");
  const std::vector<std::string> original = test::MeasurementHeaderLines(par);
  const std::vector<std::string> copia = test::SplitCrLf(test::ReadBytes("C:\\TMP\\temporal.RNF"));
  ASSERT_EQ(copia.size(), original.size());
  for (std::size_t k = 0; k < copia.size(); ++k)
    EXPECT_EQ(copia[k], original[k].rfind("ORGANIZATION", 0) == 0 ? "ORGANIZATION OF: C:\\TMP\\temporal.BNF" : original[k]);
  paths::KillFile("C:\\TMP\\temporal.RNF");

  // A header with no binary twin: the base name and nothing after it.
  paths::WriteAll(kAntena + "\\POS.REF", test::ReadBytes(par.header));
  host.ExpectBox("ERROR", "No se pudo copiar el fichero" + kCrLf + kAntena + "\\POS" + kCrLf + "EJECUCIÓN CANCELADA");
  EXPECT_EQ(ExeVODREL(kAntena + "\\POS.REF", false), Conversion::NoHecha);

  // The listing replaces an older one, and the viewer shows the current data file's listing.
  paths::WriteAll(par.header + ".ASC", "anterior");
  FicheroDatosActual = par.header;
  EXPECT_EQ(ExeVODREL(par.header, true), Conversion::Hecha);
  EXPECT_EQ(test::ReadBytes(par.header + ".ASC").rfind(" NUMERO DE VALORES DE LA VARIABLE EXTERIOR", 0), 0u);
  EXPECT_EQ(host.Viewers(), std::vector<std::string>{"notepad.exe " + par.header + ".ASC"});
  for (const char* t : {"temporal.RNF", "temporal.BNF", "temporal.asc"}) EXPECT_FALSE(Existe(std::string("TMP/") + t)) << t;
  host.VerifyAllUsed();
}

}  // namespace
}  // namespace corvane::shell

// The main window driven as an operator would, on the headless host.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include <string>
#include <vector>

#include "acqdef/ProcVesk.h"
#include "config/Configuracion.h"
#include "config/ProcDirector.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/operator.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "positioner/VeskCanBus.h"
#include "processing/frmProcesado.h"
#include "base/Globales.h"
#include "base/Funciones.h"
#include "base/Procedimientos.h"
#include "results/Representacion.h"
#include "results/frmRedudo.h"
#include "shell/principal.h"
#include "acqdef/frmVESK.h"
#include "shell/frmProyecto.h"
#include "sim/range.h"
#include "tests/support/estado_run.h"
#include "tests/support/hostiles.h"
#include "tests/support/juicio_caja.h"
#include "tests/support/frecuencias_procesado.h"
#include "tests/support/range_template.h"
#include "tests/support/rechazos.h"
#include "tests/support/temp_range.h"
#include "tests/support/texto_med.h"
#include "tests/support/valores_clase.h"

namespace corvane::shell {
namespace {

// A range folder: C:\CORVANE (program), C:\CLIENTES (clients root), C:\CALIBRACIONES, a drive E
// with a folder, and a drive D that has no disc (mapped to nothing).
class PrincipalTest : public ::testing::Test {
 protected:
  PrincipalTest() {
    paths::MkDir("C:\\CORVANE");
    paths::MkDir("C:\\CLIENTES");
    paths::MkDir("C:\\CALIBRACIONES");
    std::filesystem::create_directories(range.Host("disco_e/DATOS"));
    paths::DriveMap map = paths::Drives();
    map.Set('D', range.Host("sin_disco"));
    map.Set('E', range.Host("disco_e"));
    paths::SetDriveMap(map);
    paths::ChDir("E:\\");  // the current folder of each drive outlives a test
    CarpetaPrograma = "C:\\CORVANE";
    DirectorioClientes = "C:\\CLIENTES";
    DirectorioCalibraciones = "C:\\CALIBRACIONES";
    FicheroProcesoActual.clear();
    NombreCliente = NombreProyecto = NombreAntena = NombreFicheroDatos = NombreProceso = "";
    CodigoTipoMedida = 0;
    AsignaTipoMedida();
    FrecuenciasAdquisicion.clear();
    FrecuenciasProcesado.clear();
    results::DatosRepresentacion.ficheros.clear();
    ParadaSolicitada = false;
  }

  // The configuration that start-up loads: the range template's equipment, limits and controller
  // files in the program folder, a path file naming the roots this test chose, and the working
  // folders, so that start-up asks nothing.
  void InstalaConfiguracion() {
    test::InstalaConfiguracion(CarpetaPrograma, DirectorioCalibraciones, DirectorioClientes);
  }

  corvane::shell::frmPrincipal& Principal() {
    InstalaConfiguracion();
    corvane::shell::frmPrincipal& p = forms::The<corvane::shell::frmPrincipal>();
    p.Show();
    return p;
  }

  test::TempRange range;
  forms::HeadlessHost host;
};

TEST_F(PrincipalTest, StartUpShowsTheDefaultsAndTheClientsRoot) {
  corvane::shell::frmPrincipal& p = Principal();
  EXPECT_EQ(p.Caption(), "Corvane v6.1");
  EXPECT_EQ(p.Width(), 18930);
  EXPECT_EQ(p.Height(), 10740);
  EXPECT_FALSE(p.MaxButton());
  EXPECT_EQ(p.lblEquip[1].Caption(), "EQUIPOS.EQU");
  EXPECT_EQ(p.lblDirector[1].Caption(), "DIRECTOR.DIR");
  EXPECT_EQ(p.lblLimites[1].Caption(), "LIMITES.LIM");
  EXPECT_EQ(p.lblContr[1].Caption(), "CONTROLADORES.CNT");
  EXPECT_EQ(FicheroLimitesActual, "C:\\CORVANE\\LIMITES.LIM");
  EXPECT_EQ(DirectorioInstalacion, "C:\\CORVANE\\VESK.QUI");
  EXPECT_EQ(DirectorioHerramientas, "C:\\CORVANE\\EXE");
  EXPECT_EQ(DirectorioTemporal, "C:\\TMP");
  EXPECT_TRUE(p.cmdStop.Enabled());
  EXPECT_FALSE(p.txtIndicador.Visible());
  EXPECT_FALSE(p.tmrReloj.Enabled());
  EXPECT_FALSE(p.tmrPosAct.Enabled());
  EXPECT_EQ(p.filProcesos.Pattern(), "*.MED;*.PDD;*.RDR");
  EXPECT_EQ(p.filConfigProgs.Pattern(),
            "*.QUI;*.QUO;*.TRI;*.TRO;*.MOI;*.MOO;*.DAT;*.KRV;*.BII;*.BIO;*.RAI;*.RAO;*.LSI;*.LSO;*.BEI;*.BEO;*.GAI");
  EXPECT_EQ(p.filDatos.Pattern(), "*.CAB;*.RNF;*.RCF;*.RFF;*.RUF;*.PRB;*.ASC");
  EXPECT_EQ(p.dirTrabajo.Path(), "C:\\CLIENTES");
  EXPECT_EQ(p.filDatos.Path(), "C:\\CLIENTES");
  EXPECT_EQ(p.txtDirTrabajo.Text(), "C:\\CLIENTES");
  EXPECT_EQ(paths::CurDir(), "C:\\CLIENTES");
  EXPECT_TRUE(host.Transcript().empty());
}

TEST_F(PrincipalTest, TemporaryFolderIsOnTheProgramsDrive) {
  CarpetaPrograma = "E:\\DATOS";
  Principal();
  EXPECT_EQ(DirectorioTemporal, "E:\\TMP");
  EXPECT_EQ(DirectorioAyuda, "E:\\DATOS\\AYUDA");
}

TEST_F(PrincipalTest, UnreachableClientsRootFallsBackToTheProgramFolder) {
  DirectorioClientes = "D:\\CLIENTES";
  host.ExpectBox("UNIT ERROR", "There is not disc in the selected unit.");
  corvane::shell::frmPrincipal& p = Principal();
  EXPECT_EQ(p.dirTrabajo.Path(), "C:\\CORVANE");
  EXPECT_EQ(p.txtDirTrabajo.Text(), "C:\\CORVANE");
}

TEST_F(PrincipalTest, MenusArePresentAndReachable) {
  corvane::shell::frmPrincipal& p = Principal();
  std::vector<std::string> barra;
  for (forms::Menu* m : p.MenuBar())
    if (m->Visible()) barra.push_back(m->Caption());
  EXPECT_EQ(barra, (std::vector<std::string>{"File", "Configuration", "Markers", "Utilities", "Help", "Controller",
                                             "Remote control"}));
  for (forms::Menu* m : {&p.mnuControladoresModoPosicion, &p.mnuControladoresModoManual,
                         &p.mnuControladoresModoRelativo, &p.mnuControladoresModoRegistro,
                         &p.mnuControladoresCargarConfiguracion})
    EXPECT_TRUE(m->Reachable()) << m->Name();
  EXPECT_TRUE(p.mnuMandoaDistanciaOrdenador.Checked());
  EXPECT_EQ(p.mnuArchivoGanCirc.Caption(), "Calculate cilcular gain");
  // The Utilities menu is complete, in its order, the circular gain between two separators.
  std::vector<std::string> utilidades;
  for (forms::Menu* m : p.mnuUtilidades.Items()) {
    EXPECT_TRUE(m->Reachable()) << m->Name();
    utilidades.push_back(m->Caption() + (m->Shortcut().empty() ? "" : " " + m->Shortcut()));
  }
  EXPECT_EQ(utilidades, (std::vector<std::string>{"Header correction Ctrl+T", "Change acquisition system",
                                                  "Binary --> ASCII", "ASCII --> Binary", "-",
                                                  "Calculate cilcular gain Ctrl+G", "-"}));
  EXPECT_EQ(p.mnuArchivoSalir.Shortcut(), "Ctrl+S");
  // Ctrl+P is Load data processing; its dialog cancelled changes nothing.
  host.CancelFileDialog();
  forms::Operator::Shortcut(p, "Ctrl+P");
  ASSERT_EQ(host.FileDialogs().size(), 1u);
  EXPECT_EQ(host.FileDialogs()[0].title, "Load processing data file");
  EXPECT_EQ(FicheroProcesoActual, "");
}

TEST_F(PrincipalTest, NewDataProcessingWithItsDialogCancelledOnlyClearsTheProcessingFlags) {
  corvane::shell::frmPrincipal& p = Principal();
  FicheroProcesoActual = "C:\\CLIENTES\\A.MED";
  CargandoDefinicion = -1;
  DatosProcesado.karvo = DatosProcesado.quindal = config::Respuesta::Si;
  DatosProcesado.frecuenciasEncontradas = true;
  host.CancelFileDialog();
  forms::Operator::Click(p.cmdProcesado);
  ASSERT_EQ(host.FileDialogs().size(), 1u);
  EXPECT_EQ(host.FileDialogs()[0].title, "Load acquisition file");
  EXPECT_EQ(host.FileDialogs()[0].filter, "Fichero de ADQUISICIÓN (*.MED)|*.MED|Todos los Archivos (*.*)|*.*");
  EXPECT_FALSE(corvane::processing::Elegida(DatosProcesado.karvo));
  EXPECT_FALSE(corvane::processing::Elegida(DatosProcesado.quindal));
  EXPECT_FALSE(DatosProcesado.frecuenciasEncontradas);
  EXPECT_EQ(CargandoDefinicion, 0);
  EXPECT_EQ(FicheroProcesoActual, "C:\\CLIENTES\\A.MED");
  EXPECT_TRUE(host.Boxes().empty());
  EXPECT_FALSE(forms::IsLoaded<frmProcesado>());
}

TEST_F(PrincipalTest, RunDataProcessingNeedsAProcessingDefinition) {
  corvane::shell::frmPrincipal& p = Principal();
  EXPECT_TRUE(p.cmdExeProc.Enabled());
  EXPECT_EQ(p.cmdExeProc.ToolTipText(), "Ejecuta el procesado seleccionado");
  for (const char* actual : {"", "C:\\CLIENTES\\A.MED"}) {
    FicheroProcesoActual = actual;
    host.ExpectBox("EXECUTION STOPPED", "There isn't a selected data processing file.\r\nPlease select or create one.");
    forms::Operator::Click(p.cmdExeProc);
  }
  EXPECT_FALSE(p.txtIndicador.Visible());
}

TEST_F(PrincipalTest, ExitEndsTheProgramAtOnce) {
  corvane::shell::frmPrincipal& p = Principal();
  EXPECT_THROW(forms::Operator::Click(p.cmdSalir), forms::ProgramEnded);
  EXPECT_THROW(forms::Operator::Shortcut(p, "Ctrl+S"), forms::ProgramEnded);
}

TEST_F(PrincipalTest, F1OpensTheHelpFinderAndAboutIsModal) {
  using forms::Operator;
  corvane::shell::frmPrincipal& p = Principal();
  Operator::KeyDown(p, forms::vbKeyF1);
  ASSERT_EQ(host.HelpRequests().size(), 1u);
  EXPECT_EQ(host.HelpRequests()[0].first, "C:\\CORVANE\\AYUDA\\Ayuda_Quolmar.hlp");
  EXPECT_EQ(host.HelpRequests()[0].second, 11);
  host.OnModal<corvane::shell::frmacerca>([](corvane::shell::frmacerca& acerca) {
    EXPECT_EQ(acerca.Caption(), "About...");
    EXPECT_FALSE(acerca.ControlBox());
    EXPECT_FALSE(acerca.picIcono.Drawing().empty());
    Operator::Type(acerca, "\x1b");
  });
  Operator::ChooseMenu(p.mnuAyudaAcercaDe);
  EXPECT_FALSE(forms::IsLoaded<corvane::shell::frmacerca>());
  host.VerifyAllUsed();
}

// ---- Working path box and drive list

TEST_F(PrincipalTest, TypingAMissingFolderFallsBackToTheProgramFolder) {
  corvane::shell::frmPrincipal& p = Principal();
  host.ExpectBox("PATH ERROR", "Selected path doesn't exist.");
  forms::Operator::Type(p.txtDirTrabajo, "C:\\NO\\EXISTE\r");
  EXPECT_EQ(host.Boxes()[0].icon, forms::vbCritical);
  EXPECT_EQ(p.txtDirTrabajo.Text(), "C:\\CORVANE");
  EXPECT_EQ(p.dirTrabajo.Path(), "C:\\CORVANE");
  EXPECT_EQ(p.filProcesos.Path(), "C:\\CORVANE");
  EXPECT_EQ(paths::CurDir(), "C:\\CORVANE");
}

TEST_F(PrincipalTest, TypingAnExistingFolderMovesEveryList) {
  paths::MkDir("C:\\CLIENTES\\ACME");
  paths::WriteAll("C:\\CLIENTES\\ACME\\AB_10000.CAB", "x");
  corvane::shell::frmPrincipal& p = Principal();
  forms::Operator::SetText(p.txtDirTrabajo, "c:\\clientes\\acme");
  forms::Operator::Type(p, "\r");
  EXPECT_EQ(p.dirTrabajo.Path(), "C:\\CLIENTES\\ACME");
  EXPECT_EQ(p.txtDirTrabajo.Text(), "C:\\CLIENTES\\ACME");
  EXPECT_EQ(p.filDatos.Items(), (std::vector<std::string>{"AB_10000.CAB"}));
  EXPECT_EQ(p.txtDirTrabajo.SelStart(), 0);
}

TEST_F(PrincipalTest, TypingADriveAloneGoesToThatDrivesCurrentFolder) {
  paths::ChDir("E:\\DATOS");
  paths::ChDrive('C');
  corvane::shell::frmPrincipal& p = Principal();
  forms::Operator::SetText(p.txtDirTrabajo, "E:");
  forms::Operator::Type(p, "\r");
  EXPECT_EQ(p.dirTrabajo.Path(), "E:\\DATOS");
  EXPECT_EQ(p.txtDirTrabajo.Text(), "E:\\DATOS");
  EXPECT_EQ(paths::CurDrive(), 'E');
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(PrincipalTest, TypingAnUnmappedDriveIsAPathError) {
  corvane::shell::frmPrincipal& p = Principal();
  host.ExpectBox("PATH ERROR", "Selected path doesn't exist.");
  forms::Operator::SetText(p.txtDirTrabajo, "Q:\\DATOS");
  // Leaving the box validates it as Enter does.
  forms::Operator::Focus(p.filDatos);
  EXPECT_EQ(p.dirTrabajo.Path(), "C:\\CORVANE");
}

// Every text of the hostile table typed into the working-path box and entered: a drive alone is
// the drive's current folder, which exists and stays the working folder; any other text gives the path box and the lists
// go back to the program folder; a text that is no path at all (a level that climbs, a device, a
// quote, a control character, too long) is never handed to the lists, and its box says why under
// the text quoted.
TEST_F(PrincipalTest, EveryHostileTextInTheWorkingPathBox) {
  using forms::Operator;
  corvane::shell::frmPrincipal& p = Principal();
  for (const test::ValorHostil& v : test::ValoresHostiles()) {
    SCOPED_TRACE(v.nombre);
    const std::size_t antes = host.Boxes().size();
    if (v.nombre == "a drive alone") {
      Operator::SetText(p.txtDirTrabajo, v.texto);
      Operator::Type(p, "\r");
      EXPECT_EQ(host.Boxes().size(), antes);
      EXPECT_EQ(p.dirTrabajo.Path(), "C:\\CORVANE");
      continue;
    }
    host.AnswerBox(forms::vbOK);
    Operator::SetText(p.txtDirTrabajo, v.texto);
    Operator::Type(p, "\r");
    host.VerifyAllUsed();
    ASSERT_EQ(host.Boxes().size(), antes + 1);
    const forms::BoxRecord& caja = host.Boxes().back();
    EXPECT_EQ(caja.title, "PATH ERROR");
    EXPECT_EQ(caja.icon, forms::vbCritical);
    EXPECT_EQ(caja.text.rfind("Selected path doesn't exist.", 0), 0u) << caja.text;
    // The form of the path is told apart from a folder that is not there.
    EXPECT_EQ(caja.text == "Selected path doesn't exist.", test::ValorDe(test::Rutas(), v.texto).has_value()) << caja.text;
    EXPECT_EQ(test::FallaDeCaja(caja.text), "");
    EXPECT_EQ(p.txtDirTrabajo.Text(), "C:\\CORVANE");
    EXPECT_EQ(p.dirTrabajo.Path(), "C:\\CORVANE");
    EXPECT_EQ(paths::CurDir(), "C:\\CORVANE");
  }
}

// Every text of the hostile table in every box of the project dialog, the others holding good
// names (P, C, R, A, AB) and a type chosen. A name is one folder level that stays where it is put;
// the client, project and antenna folder may have 75 characters under C:\CLIENTES (71 for one
// name beside R and A), the measurement name 178 (C:\CLIENTES\C\R\A\ and .MED in the 200 of a
// definition's path), the prefix one or two letters or digits. A text refused gives its field's
// box and opens nothing; a text taken opens the definition window with the name as it was typed.
TEST_F(PrincipalTest, EveryHostileTextInEveryBoxOfTheProjectDialog) {
  using namespace corvane::forms;
  using forms::Operator;
  enum class Tipo { Proceso, Carpeta, Prefijo };
  struct Campo {
    TextBox corvane::shell::frmProyecto::*caja;
    const char* titulo;
    Tipo tipo;
    std::string* global;
  } campos[] = {
      {&corvane::shell::frmProyecto::txtProceso, "PROCESS", Tipo::Proceso, &NombreProceso},
      {&corvane::shell::frmProyecto::txtCliente_Sonda, "CLIENT", Tipo::Carpeta, &NombreCliente},
      {&corvane::shell::frmProyecto::txtProyecto, "PROJECT", Tipo::Carpeta, &NombreProyecto},
      {&corvane::shell::frmProyecto::txtAntena, "ANTENnA", Tipo::Carpeta, &NombreAntena},
      {&corvane::shell::frmProyecto::txtFichDat, "DATA FILE", Tipo::Prefijo, &NombreFicheroDatos},
  };
  corvane::shell::frmPrincipal& p = Principal();
  for (const Campo& c : campos) {
    for (const test::ValorHostil& v : test::ValoresHostiles()) {
      SCOPED_TRACE(std::string(c.titulo) + ": " + v.nombre);
      const bool nombreValido = test::ValorDe(test::Nombres(), v.texto).has_value();
      bool toma = false;
      std::string titulo = c.titulo;
      if (c.tipo == Tipo::Proceso) toma = nombreValido && v.texto.size() <= 178;
      if (c.tipo == Tipo::Carpeta) {
        toma = nombreValido && v.texto.size() <= 71;
        // A folder too long is told of by the client's box, where the three names start.
        if (nombreValido && !toma) titulo = "CLIENT";
      }
      if (c.tipo == Tipo::Prefijo) toma = test::ValorDe(test::Prefijos(), v.texto).has_value();
      const std::size_t antes = host.Boxes().size();
      const std::size_t ventanas = host.ModalWindows().size();
      std::string guardado;
      host.OnModal<corvane::shell::frmProyecto>([&](corvane::shell::frmProyecto& d) {
        Operator::SetText(d.txtProceso, "P");
        Operator::SetText(d.txtCliente_Sonda, "C");
        Operator::SetText(d.txtProyecto, "R");
        Operator::SetText(d.txtAntena, "A");
        Operator::SetText(d.txtFichDat, "AB");
        Operator::Select(d.cboTipoMedida, "Campo Lej. -Barr. Líneas");
        Operator::SetText(d.*c.caja, v.texto);
        if (toma) {
          // What the dialog stored, seen from the definition window (its Cancel clears it).
          host.OnModal<frmVESK>([&](frmVESK& f) {
            guardado = *c.global;
            Operator::Click(f.cmdCancelar);
          });
          Operator::Click(d.cmdAceptar);
          return;
        }
        host.AnswerBox(forms::vbOK);
        Operator::Click(d.cmdAceptar);
        Operator::Click(d.cmdCancelar);
      });
      Operator::ChooseMenu(p.mnuArchivoNuevaAdquisicion);
      host.VerifyAllUsed();
      if (toma) {
        EXPECT_EQ(host.Boxes().size(), antes);
        EXPECT_EQ(host.ModalWindows().size(), ventanas + 2);
        EXPECT_EQ(guardado, v.texto);
      } else {
        ASSERT_EQ(host.Boxes().size(), antes + 1);
        EXPECT_EQ(host.Boxes().back().title, titulo) << host.Boxes().back().text;
        EXPECT_EQ(test::FallaDeCaja(host.Boxes().back().text), "");
        EXPECT_EQ(host.ModalWindows().size(), ventanas + 1);
      }
    }
  }
  // No folder was made for any of them: the definition window was cancelled every time.
  EXPECT_TRUE(paths::ListFolders("C:\\CLIENTES").empty());
}

// The prefix box takes letters and digits as they are typed; any other key is dropped with a beep,
// never unheard (a "," is no decimal point here).
TEST_F(PrincipalTest, ThePrefixBoxDropsWhatIsNoLetterOrDigitWithABeep) {
  using forms::Operator;
  corvane::shell::frmPrincipal& p = Principal();
  host.OnModal<corvane::shell::frmProyecto>([&](corvane::shell::frmProyecto& d) {
    const int antes = host.Beeps();
    Operator::Type(d.txtFichDat, "_,a. 7");
    EXPECT_EQ(d.txtFichDat.Text(), "a7");
    EXPECT_EQ(host.Beeps() - antes, 4);
    Operator::Click(d.cmdCancelar);
  });
  Operator::ChooseMenu(p.mnuArchivoNuevaAdquisicion);
  host.VerifyAllUsed();
}

// The measurement name is checked for its length in the dialog, as the folder names are: one that
// no definition's path can hold is refused there, with the number of characters that fit, instead
// of at the save, after the whole definition was filled in.
TEST_F(PrincipalTest, TheProjectDialogRefusesAMeasurementNameNoDefinitionPathHolds) {
  using forms::Operator;
  corvane::shell::frmPrincipal& p = Principal();
  // C:\CLIENTES\ACME\RADAR\BOCINA\ and .MED take 34 of the 200 characters.
  const std::string cabe(166, 'M');
  host.OnModal<corvane::shell::frmProyecto>([&](corvane::shell::frmProyecto& d) {
    Operator::SetText(d.txtProceso, cabe + "M");
    Operator::SetText(d.txtCliente_Sonda, "ACME");
    Operator::SetText(d.txtProyecto, "RADAR");
    Operator::SetText(d.txtAntena, "BOCINA");
    Operator::SetText(d.txtFichDat, "AB");
    Operator::Select(d.cboTipoMedida, "Campo Lej. -Barr. Líneas");
    host.ExpectBox("PROCESS", "The measurement name is too long\r\nIn C:\\CLIENTES\\ACME\\RADAR\\BOCINA it may have at "
                              "most 166 characters (200 for a definition's path); it has 167.");
    Operator::Click(d.cmdAceptar);
    EXPECT_TRUE(d.txtProceso.HasFocus());
    Operator::SetText(d.txtProceso, cabe);
    host.OnModal<frmVESK>([&](frmVESK& f) {
      EXPECT_EQ(NombreProceso, cabe);
      Operator::Click(f.cmdCancelar);
    });
    Operator::Click(d.cmdAceptar);
  });
  Operator::ChooseMenu(p.mnuArchivoNuevaAdquisicion);
  host.VerifyAllUsed();
  EXPECT_EQ(host.Boxes()[0].icon, forms::vbInformation);
  EXPECT_EQ(host.ModalWindows(), (std::vector<std::string>{"frmProyecto", "frmVESK"}));
  // A calibration's definition lies in the probe's folder under the calibrations root.
  NombreProceso.clear();
  host.OnModal<corvane::shell::frmProyecto>([&](corvane::shell::frmProyecto& d) {
    Operator::SetText(d.txtProceso, std::string(200, 'M'));
    Operator::SetText(d.txtCliente_Sonda, "S7");
    Operator::SetText(d.txtFichDat, "AB");
    host.ExpectBox("PROCESS", "The measurement name is too long\r\nIn C:\\CALIBRACIONES\\S7 it may have at most 176 "
                              "characters (200 for a definition's path); it has 200.");
    Operator::Click(d.cmdAceptar);
    Operator::Click(d.cmdCancelar);
  });
  Operator::ChooseMenu(p.mnuArchivoNuevaCalibracion);
  host.VerifyAllUsed();
  EXPECT_EQ(host.ModalWindows().size(), 3u);
}

TEST_F(PrincipalTest, ChoosingADriveWithNoDiscReturnsToTheProgramFolder) {
  corvane::shell::frmPrincipal& p = Principal();
  host.ExpectBox("UNIT ERROR", "There is not disc in the selected unit.");
  forms::Operator::SelectDrive(p.drvTrabajo, "d:");
  EXPECT_EQ(p.drvTrabajo.Drive(), "c:");
  EXPECT_EQ(p.dirTrabajo.Path(), "C:\\CORVANE");
  EXPECT_EQ(p.txtDirTrabajo.Text(), "C:\\CORVANE");
  // Another drive with a disc is taken.
  forms::Operator::SelectDrive(p.drvTrabajo, "e:");
  EXPECT_EQ(p.dirTrabajo.Path(), "E:\\");
  EXPECT_EQ(paths::CurDrive(), 'E');
}

// ---- Delete buttons

struct Borrado {
  const char* fichero;
  std::vector<const char*> gemelos;  // files beside it
  int respuesta;
  std::vector<std::string> quedan;  // files left in the folder
};

void PrintTo(const Borrado& b, std::ostream* os) { *os << b.fichero; }

class BorradoTest : public PrincipalTest, public ::testing::WithParamInterface<Borrado> {};

TEST_P(BorradoTest, DeleteAsksAndTakesTheBinaryTwinAlong) {
  const Borrado& caso = GetParam();
  paths::WriteAll(std::string("C:\\CLIENTES\\") + caso.fichero, "x");
  for (const char* g : caso.gemelos) paths::WriteAll(std::string("C:\\CLIENTES\\") + g, "x");
  paths::WriteAll("C:\\CLIENTES\\OTRO.RFF", "x");
  corvane::shell::frmPrincipal& p = Principal();
  forms::Operator::Select(p.filDatos, caso.fichero);
  paths::WriteAll("C:\\CLIENTES\\NUEVO.CAB", "x");  // appears in the list at the refresh
  host.ExpectBox("WARNING", "Are you sure that you want to delete this file?", caso.respuesta);
  forms::Operator::Click(p.cmdBorrarFichDatos);
  EXPECT_EQ(host.Boxes()[0].icon, forms::vbExclamation);
  EXPECT_EQ(host.Boxes()[0].buttons, forms::vbYesNo);
  EXPECT_EQ(paths::ListFiles("C:\\CLIENTES"), caso.quedan);
  EXPECT_TRUE(p.filDatos.Path() == "C:\\CLIENTES");
  EXPECT_NE(std::find(p.filDatos.Items().begin(), p.filDatos.Items().end(), "NUEVO.CAB"), p.filDatos.Items().end());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, BorradoTest,
    ::testing::Values(
        Borrado{"AB_10000.CAB", {"AB_10000.BIN"}, forms::vbYes, {"NUEVO.CAB", "OTRO.RFF"}},
        Borrado{"ab_10000.rnf", {"ab_10000.BNF", "ab_10000.BIN"}, forms::vbYes, {"ab_10000.BIN", "NUEVO.CAB", "OTRO.RFF"}},
        Borrado{"AB_10000.RUF", {"AB_10000.BUF"}, forms::vbYes, {"NUEVO.CAB", "OTRO.RFF"}},
        Borrado{"SONDA.PRB", {"SONDA.BIN"}, forms::vbYes, {"NUEVO.CAB", "OTRO.RFF", "SONDA.BIN"}},
        Borrado{"AB_10000.CAB.ASC", {"AB_10000.CAB"}, forms::vbYes, {"AB_10000.CAB", "NUEVO.CAB", "OTRO.RFF"}},
        // A name that holds a wildcard character deletes only itself.
        Borrado{"A*.ASC", {"AB.ASC"}, forms::vbYes, {"AB.ASC", "NUEVO.CAB", "OTRO.RFF"}},
        Borrado{"AB_10000.CAB", {"AB_10000.BIN"}, forms::vbNo, {"AB_10000.BIN", "AB_10000.CAB", "NUEVO.CAB", "OTRO.RFF"}}));

TEST_F(PrincipalTest, MissingTwinShowsTheErrorAndLeavesTheListsUnrefreshed) {
  paths::WriteAll("C:\\CLIENTES\\AB_10000.CAB", "x");
  corvane::shell::frmPrincipal& p = Principal();
  forms::Operator::Select(p.filDatos, "AB_10000.CAB");
  host.ExpectBox("WARNING", "Are you sure that you want to delete this file?", forms::vbYes);
  host.AnswerBox(forms::vbOK);
  forms::Operator::Click(p.cmdBorrarFichDatos);
  EXPECT_FALSE(paths::FileExists("C:\\CLIENTES\\AB_10000.CAB"));
  ASSERT_EQ(host.Boxes().size(), 2u);
  const forms::BoxRecord& error = host.Boxes()[1];
  EXPECT_EQ(error.title, TituloAplicacion);
  EXPECT_EQ(error.icon, 0);
  // What was done and what was not, the file it concerns and why; no handler's name.
  EXPECT_EQ(error.text, "The header has been deleted, but not its binary file:\r\nC:\\CLIENTES\\AB_10000.BIN\r\n"
                        "File not found: C:\\CLIENTES\\AB_10000.BIN");
  EXPECT_EQ(test::FallaDeCaja(error.text), "");
  EXPECT_EQ(p.filDatos.Items(), (std::vector<std::string>{"AB_10000.CAB"}));
}

// Each action of the file lists on a file that is shown in its list but has gone from the disc
// since (another program removed it): one box that says what could not be done, names the file
// and why, and passes the box judge; nothing is opened and corvane goes on.
TEST_F(PrincipalTest, EveryFileListActionOnAFileThatIsGoneSaysWhatFailed) {
  using forms::Operator;
  using Lista = forms::FileListBox corvane::shell::frmPrincipal::*;
  struct Caso {
    const char* nombre;
    const char* fichero;  // each case its own, all of them listed when the window opens
    Lista lista;
    std::function<void(corvane::shell::frmPrincipal&)> accion;
    bool borra;  // a delete: its question comes first, answered Yes
  };
  auto clic = [](forms::CommandButton corvane::shell::frmPrincipal::*boton) { return [boton](corvane::shell::frmPrincipal& p) { Operator::Click(p.*boton); }; };
  auto dobleClic = [](Lista lista) { return [lista](corvane::shell::frmPrincipal& p) { Operator::DoubleClick(p.*lista); }; };
  auto menu = [this](Lista lista, const char* item) {
    return [this, lista, item](corvane::shell::frmPrincipal& p) {
      host.ChoosePopupItem(item);
      Operator::MouseUp(p.*lista, forms::vbRightButton);
    };
  };
  const Caso casos[] = {
      {"delete from the data list", "AB_10000.CAB", &corvane::shell::frmPrincipal::filDatos, clic(&corvane::shell::frmPrincipal::cmdBorrarFichDatos), true},
      {"delete from the definition list", "A.MED", &corvane::shell::frmPrincipal::filProcesos, clic(&corvane::shell::frmPrincipal::cmdBorrarFichProceso), true},
      {"delete from the programs' list", "A.QUI", &corvane::shell::frmPrincipal::filConfigProgs, clic(&corvane::shell::frmPrincipal::cmdBorrarFichConfigProgs), true},
      {"delete by the data list's menu", "AB_10000.RNF", &corvane::shell::frmPrincipal::filDatos, menu(&corvane::shell::frmPrincipal::filDatos, "mnuPopUpBorrarDatos"), true},
      {"view from the data list", "AB_12000.CAB", &corvane::shell::frmPrincipal::filDatos, dobleClic(&corvane::shell::frmPrincipal::filDatos), false},
      {"view from the programs' list", "B.QUI", &corvane::shell::frmPrincipal::filConfigProgs, dobleClic(&corvane::shell::frmPrincipal::filConfigProgs), false},
      {"view by the data list's menu", "AB_12000.RNF", &corvane::shell::frmPrincipal::filDatos, menu(&corvane::shell::frmPrincipal::filDatos, "mnuPopUpEditarDatos"), false},
      {"view by the definition list's menu", "A.PDD", &corvane::shell::frmPrincipal::filProcesos, menu(&corvane::shell::frmPrincipal::filProcesos, "mnuPopUpEditarProcesos"), false},
  };
  for (const Caso& c : casos) paths::WriteAll(std::string("C:\\CLIENTES\\") + c.fichero, "x");
  corvane::shell::frmPrincipal& p = Principal();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const std::string ruta = std::string("C:\\CLIENTES\\") + c.fichero;
    Operator::Select(p.*c.lista, c.fichero);
    paths::KillFile(ruta);
    const std::size_t antes = host.Boxes().size();
    if (c.borra) host.AnswerBox(forms::vbYes);
    host.AnswerBox(forms::vbOK);
    c.accion(p);
    host.VerifyAllUsed();
    ASSERT_EQ(host.Boxes().size(), antes + (c.borra ? 2 : 1));
    const std::string& texto = host.Boxes().back().text;
    const std::string inicio =
        std::string(c.borra ? "The file cannot be deleted:" : "The file cannot be shown in the text viewer:") + "\r\n" + ruta + "\r\n";
    EXPECT_EQ(texto.rfind(inicio, 0), 0u) << texto;
    EXPECT_EQ(test::FallaDeCaja(texto), "") << texto;
  }
  EXPECT_TRUE(host.Viewers().empty());
}

TEST_F(PrincipalTest, EachListAsksItsOwnQuestionAndNothingSelectedAsksNothing) {
  using forms::Operator;
  paths::WriteAll("C:\\CLIENTES\\A.MED", "x");
  paths::WriteAll("C:\\CLIENTES\\A.QUI", "x");
  corvane::shell::frmPrincipal& p = Principal();
  Operator::Click(p.cmdBorrarFichProceso);
  EXPECT_TRUE(host.Boxes().empty());
  Operator::Select(p.filProcesos, "A.MED");
  host.ExpectBox("WARNING", "Are you sure you want to delete this fille?", forms::vbYes);
  Operator::Click(p.cmdBorrarFichProceso);
  Operator::Select(p.filConfigProgs, "A.QUI");
  host.ExpectBox("WARNING", "Are you sure that you wanto to delete this file?", forms::vbYes);
  Operator::Click(p.cmdBorrarFichConfigProgs);
  EXPECT_TRUE(paths::ListFiles("C:\\CLIENTES").empty());
}

// ---- Double clicks and the right-click menu

TEST_F(PrincipalTest, DoubleClickOpensTextFilesInTheViewer) {
  using forms::Operator;
  paths::WriteAll("C:\\CLIENTES\\AB_10000.CAB", "x");
  paths::WriteAll("C:\\CLIENTES\\A.QUI", "x");
  paths::WriteAll("C:\\CLIENTES\\A.PDD", "x");
  corvane::shell::frmPrincipal& p = Principal();
  Operator::DoubleClick(p.filDatos);  // nothing selected: nothing happens
  Operator::Select(p.filDatos, "AB_10000.CAB");
  Operator::DoubleClick(p.filDatos);
  Operator::Select(p.filConfigProgs, "A.QUI");
  Operator::DoubleClick(p.filConfigProgs);
  // A processing definition is opened, not viewed; a damaged one, of no line of a definition,
  // shows its reader's box, the processing window closes and it does not become the current file.
  host.ExpectBox("ERROR PROCESADO DE DATOS",
                 "No existe el fichero o está dañado\r\nC:\\CLIENTES\\A.PDD holds no line of a processing definition.");
  Operator::Select(p.filProcesos, "A.PDD");
  Operator::DoubleClick(p.filProcesos);
  ASSERT_EQ(host.Boxes().size(), 1u);
  EXPECT_FALSE(forms::IsLoaded<frmProcesado>());
  EXPECT_EQ(host.Viewers(), (std::vector<std::string>{"notepad.exe AB_10000.CAB", "notepad.exe A.QUI"}));
  EXPECT_EQ(FicheroProcesoActual, "");
  // The viewer resolves the bare name against the working folder.
  EXPECT_EQ(paths::CurDir(), "C:\\CLIENTES");
}

TEST_F(PrincipalTest, RightClickShowsTheListsOwnItems) {
  using forms::Operator;
  paths::WriteAll("C:\\CLIENTES\\A.QUI", "x");
  corvane::shell::frmPrincipal& p = Principal();
  Operator::Select(p.filConfigProgs, "A.QUI");
  host.ChoosePopupItem("mnuPopUpEditarConfigProgs");
  Operator::MouseUp(p.filConfigProgs, forms::vbRightButton);
  ASSERT_EQ(host.Popups().size(), 1u);
  const forms::PopupRecord& menu = host.Popups()[0];
  EXPECT_EQ(menu.visibleItems,
            (std::vector<std::string>{"mnuPopUpSep1", "mnuPopUpCargar", "mnuPopUpEditarConfigProgs",
                                      "mnuPopUpBorrarConfigProgs", "mnuPopUpSep2", "mnuPopUpActualizar", "mnuPopUpSep3"}));
  EXPECT_EQ(std::count(menu.enabledItems.begin(), menu.enabledItems.end(), "mnuPopUpCargar"), 0);
  EXPECT_EQ(host.Viewers(), (std::vector<std::string>{"notepad.exe A.QUI"}));
  // A left button only prepares the menu.
  Operator::MouseUp(p.filDatos, forms::vbLeftButton);
  EXPECT_EQ(host.Popups().size(), 1u);
  EXPECT_TRUE(p.mnuPopUpBorrarDatos.Visible());
  EXPECT_FALSE(p.mnuPopUpBorrarConfigProgs.Visible());
}

TEST_F(PrincipalTest, StartUpClearsTheFlagsAndTheLinkWritesIntoTheWindow) {
  BusCANAbierto = -1;
  ParadaModoManual = -1;
  DatosProcesado.karvo = config::Respuesta::Si;
  results::DatosRepresentacion.secciones.graficos = true;
  corvane::shell::frmPrincipal& p = Principal();
  EXPECT_EQ(BusCANAbierto, 0);
  EXPECT_EQ(ParadaModoManual, 0);
  EXPECT_FALSE(corvane::processing::Elegida(DatosProcesado.karvo));
  EXPECT_FALSE(results::DatosRepresentacion.secciones.graficos);
  VistaPrincipal.etiquetaEje(2, "12.500");
  VistaPrincipal.textoVesk("PROCESO CANCELADO, fail activo");
  EXPECT_EQ(p.lblEje[2].Caption(), "12.500");
  EXPECT_EQ(p.txtVesk.Text(), "PROCESO CANCELADO, fail activo");
}

// RUN on a range whose instrument is switched off or silent: each check that finds it so sounds
// the beep before its box asks the operator to switch it on (the analyzer's and the controller's
// presence tests, and the presence query a JAR answers), here on the headless host, which counts
// them. Cancel in the box ends the run.
TEST_F(PrincipalTest, RunBeepsBeforeAskingForAnInstrumentThatDoesNotAnswer) {
  using Fault = sim::GpibBusSim::Fault;
  sim::Range instrumentos;
  instrumentos.AddAnalyzer(sim::Range::AnalyzerModel::Pna, 16);
  instrumentos.AddController(sim::Range::ControllerModel::Jar, 4);
  instrumentos.Install();
  InstalaConfiguracion();
  std::string limites = test::Plantilla("LIMITES.LIM");
  limites.replace(limites.find("POSICIONADOR  LENZE"), 19, "POSICIONADOR  JAR  ");
  limites.replace(limites.find(test::kLimIdaPlantilla), test::kLimIdaPlantilla.size(), test::kLimIdaControlador);
  paths::WriteAll("C:\\CORVANE\\LIMITES.LIM", limites);
  CreaRutaCompleta("C:\\CLIENTES\\ACME\\RADAR\\BOCINA");
  test::Definicion d;
  d.directorio = "ACME\\RADAR\\BOCINA";
  d.frecuencias = {"12"};
  paths::WriteAll("C:\\CLIENTES\\ACME\\RADAR\\BOCINA\\AB.MED", test::TextoMED(d));
  corvane::shell::frmPrincipal& p = forms::The<corvane::shell::frmPrincipal>();
  p.Show();
  FicheroProcesoActual = "C:\\CLIENTES\\ACME\\RADAR\\BOCINA\\AB.MED";
  ASSERT_TRUE(AnalizaFicheroAdquisicion(FicheroProcesoActual));
  ASSERT_TRUE(LeeFicheroAdquisicion(FicheroProcesoActual));
  ASSERT_EQ(host.Beeps(), 0);
  struct Caso {
    const char* nombre;
    int direccion;
    Fault fallo;
    const char* conect;  // what the connection box shows after the box
    const char* texto;
  };
  const Caso casos[] = {
      {"controller switched off", 4, Fault::Absent, "Error en la conexión del posicionador",
       "Please switch on the controller and press Aceptar."},
      {"controller silent to its presence query", 4, Fault::TimeOut, "Conexión establecida",
       "Please switch on the controller and press Aceptar."},
      {"analyzer switched off", 16, Fault::Absent, "Error en la conexión del analizador",
       "Please switch on the analyzer and press Aceptar."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    instrumentos.Gpib().SetFault(c.direccion, c.fallo);
    const int antes = host.Beeps();
    host.ExpectBox(TituloAplicacion, c.texto, forms::vbCancel);
    forms::Operator::Click(p.cmdExeAdq);
    host.VerifyAllUsed();
    EXPECT_EQ(host.Beeps() - antes, 1);
    EXPECT_EQ(p.txtConect.Text(), c.conect);
    EXPECT_EQ(p.txtVesk.Text(), "MEDIDA ABANDONADA");
    instrumentos.Gpib().SetFault(c.direccion, Fault::None);
  }
  EXPECT_EQ(host.Boxes().size(), 3u);
  test::ExpectNoRefusals(instrumentos);
  test::LimpiaEstadoRun();
}

// ---- STOP and the busy indicator

TEST_F(PrincipalTest, StopEmptiesTheStatusBoxesAndRaisesTheStopFlag) {
  corvane::shell::frmPrincipal& p = Principal();
  p.txtConect.SetText("CONECTADO");
  p.txtTimeBarr.SetText("12 s");
  p.txtTimeTotal.SetText("3 min");
  forms::Operator::Click(p.cmdStop);
  EXPECT_EQ(p.txtVesk.Text(), "PROCESO CANCELADO");
  EXPECT_EQ(p.txtConect.Text(), "");
  EXPECT_EQ(p.txtTimeBarr.Text(), "");
  EXPECT_EQ(p.txtTimeTotal.Text(), "");
  EXPECT_TRUE(ParadaSolicitada);
  EXPECT_TRUE(p.cmdStop.Enabled());
}

TEST_F(PrincipalTest, BusyIndicatorBlinksEveryHalfSecondOnTheVirtualClock) {
  corvane::shell::frmPrincipal& p = Principal();
  p.MuestraIndicador("ACQUIRING");
  EXPECT_TRUE(p.txtIndicador.Visible());
  EXPECT_EQ(p.txtIndicador.Text(), "ACQUIRING");
  std::vector<std::pair<long, long>> colores;
  for (int i = 0; i < 4; ++i) {
    host.RunFor(0.25);
    colores.emplace_back(p.txtIndicador.BackColor(), p.txtIndicador.ForeColor());
  }
  const long verde = 65280;
  EXPECT_EQ(colores, (std::vector<std::pair<long, long>>{{0, verde}, {verde, 0}, {verde, 0}, {0, verde}}));
  p.OcultaIndicador();
  host.RunFor(2.0);
  EXPECT_FALSE(p.txtIndicador.Visible());
  EXPECT_EQ(p.txtIndicador.BackColor(), 0);
}

TEST_F(PrincipalTest, ResetClearsTheProjectAndRunsStartUpAgain) {
  corvane::shell::frmPrincipal& p = Principal();
  FicheroProcesoActual = "C:\\CLIENTES\\A.MED";
  FicheroProcesoAnterior = "C:\\CLIENTES\\B.MED";
  FicheroLimitesActual = "C:\\OTRA\\OTROS.LIM";
  NombreCliente = "ACME";
  CodigoTipoMedida = 1;
  AsignaTipoMedida();
  p.lblLimites[1].SetCaption("OTROS.LIM");
  p.lblTMedida[1].SetCaption("x");
  host.ExpectBox("RESET", "RESET");
  forms::Operator::Click(p.cmdReset);
  EXPECT_EQ(host.Boxes()[0].icon, forms::vbInformation);
  EXPECT_EQ(FicheroProcesoActual, "");
  EXPECT_EQ(FicheroProcesoAnterior, "C:\\CLIENTES\\B.MED");
  EXPECT_EQ(NombreCliente, "");
  EXPECT_EQ(ClaveTipoMedida, "");
  EXPECT_EQ(p.lblLimites[1].Caption(), "LIMITES.LIM");
  EXPECT_EQ(p.lblTMedida[1].Caption(), "");
}

// ---- ActualizaPrincipal

TEST_F(PrincipalTest, RefreshShowsTypeDefinitionAndDataFiles) {
  corvane::shell::frmPrincipal& p = Principal();
  struct Caso {
    int codigo;
    std::string fichero;
    std::vector<std::string> frecuencias;
    std::string tipo, clase, datos;
  } casos[] = {
      {0, "", {}, "", "FICHERO DE PROCESO", ""},
      {1, "C:\\CLIENTES\\X.MED", {"10.000", "12.5"}, "Campo Lej. -Barr. Líneas   ( CLB )", "FICHERO DE ADQUISICIÓN",
       "AB_10000, AB_12500"},
      {2, "C:\\CLIENTES\\x.med", {"0.8"}, "Campo Próx. -Calib.   ( CPCal )", "FICHERO DE CALIBRACIÓN", "AB_00800"},
      {3, "C:\\CLIENTES\\P.PDD", {"9.5"}, "Campo Próx. Esfér. -Ecuat.   ( CPEE )", "FICHERO DE PROCESADO", "AB_09500"},
      {3, "C:\\CLIENTES\\R.RDR", {}, "", "FICHERO DE REPRESENTACIÓN", "AB_10000.CAB, AB_12500.RNF"},
  };
  NombreFicheroDatos = "AB";
  results::DatosRepresentacion.ficheros = {"C:\\CLIENTES\\AB_10000.CAB", "C:\\CLIENTES\\AB_12500.RNF"};
  for (const Caso& c : casos) {
    CodigoTipoMedida = static_cast<std::int16_t>(c.codigo);
    AsignaTipoMedida();
    FicheroProcesoActual = c.fichero;
    FrecuenciasAdquisicion = c.frecuencias;
    FrecuenciasProcesado = corvane::test::FrecuenciasProcesadoDe(c.frecuencias);
    ActualizaPrincipal();
    EXPECT_EQ(p.lblTMedida[1].Caption(), c.tipo) << c.fichero;
    EXPECT_EQ(p.lblFichProceso[0].Caption(), c.clase) << c.fichero;
    EXPECT_EQ(p.lblFichProceso[1].Caption(), NombreFichero(c.fichero)) << c.fichero;
    EXPECT_EQ(p.lblFichDat[1].Caption(), c.datos) << c.fichero;
  }
  // The representation's names keep their places: an empty first entry still leaves its separator.
  results::DatosRepresentacion.ficheros = {"", "C:\\CLIENTES\\AB_12500.RNF"};
  ActualizaPrincipal();
  EXPECT_EQ(p.lblFichDat[1].Caption(), ", AB_12500.RNF");
}

TEST_F(PrincipalTest, RefreshOfADefinitionWithNoFrequencyPassesTheErrorToTheCaller) {
  Principal();
  FicheroProcesoActual = "C:\\CLIENTES\\X.MED";
  EXPECT_THROW(ActualizaPrincipal(), VbError);
}

TEST_F(PrincipalTest, RefreshMovesTheWorkingFolderAndCreatesItOnce) {
  corvane::shell::frmPrincipal& p = Principal();
  CodigoTipoMedida = 1;
  AsignaTipoMedida();
  NombreCliente = "ACME";
  NombreProyecto = "P1";
  NombreAntena = "BOCINA";
  host.ExpectBox("AVISO", "Creando C:\\CLIENTES\\ACME\\P1\\BOCINA");
  ActualizaPrincipal();
  ActualizaPrincipal();
  EXPECT_EQ(host.Boxes().size(), 1u);
  EXPECT_EQ(host.Boxes()[0].icon, forms::vbInformation);
  EXPECT_EQ(p.dirTrabajo.Path(), "C:\\CLIENTES\\ACME\\P1\\BOCINA");
  EXPECT_EQ(p.filDatos.Path(), "C:\\CLIENTES\\ACME\\P1\\BOCINA");
  EXPECT_EQ(p.txtDirTrabajo.Text(), "C:\\CLIENTES\\ACME\\P1\\BOCINA");

  // No project names: the definition's folder, or the clients root without a definition.
  NombreCliente.clear();
  paths::MkDir("C:\\CLIENTES\\OTRO");
  FicheroProcesoActual = "C:\\CLIENTES\\OTRO\\Z.PDD";
  FrecuenciasProcesado = corvane::test::FrecuenciasProcesadoDe({"1"});
  ActualizaPrincipal();
  EXPECT_EQ(p.dirTrabajo.Path(), "C:\\CLIENTES\\OTRO");
  FicheroProcesoActual.clear();
  ActualizaPrincipal();
  EXPECT_EQ(p.dirTrabajo.Path(), "C:\\CLIENTES");

  // A calibration: the probe's folder, or the calibrations root with no probe name.
  CodigoTipoMedida = 2;
  AsignaTipoMedida();
  host.ExpectBox("AVISO", "Creando C:\\CALIBRACIONES\\SONDA1");
  NombreCliente = "SONDA1";
  ActualizaPrincipal();
  EXPECT_EQ(p.dirTrabajo.Path(), "C:\\CALIBRACIONES\\SONDA1");
  NombreCliente.clear();
  ActualizaPrincipal();
  EXPECT_EQ(p.dirTrabajo.Path(), "C:\\CALIBRACIONES");
  host.VerifyAllUsed();
}

TEST_F(PrincipalTest, MarkersItemsOpenTheMaskWindowWithTheirTypeAndTakeItAwayAfter) {
  using forms::Operator;
  corvane::shell::frmPrincipal& p = Principal();
  results::TipoActual = "ESFERICO";
  paths::MkDir("C:\\CLIENTES\\MASCARAS");
  host.OnModal<results::frmRedudo>([&](results::frmRedudo& r) {
    EXPECT_EQ(results::TipoActual, "ITU-R 580-5K");
    EXPECT_EQ(r.Caption(), "MARKER GENERATION: ITU-R 580-5K");
    // "..." opens the folder picker, which fills the destination box.
    host.OnModal<corvane::shell::frmBusquedaDir>([](corvane::shell::frmBusquedaDir& b) {
      EXPECT_EQ(b.Caption(), "Búsqueda Directorio Gálibo");
      b.dirDirect.SetPath("C:\\CLIENTES\\MASCARAS");
      Operator::Click(b.cmdAceptar);
    });
    Operator::Click(r.cmdDirectorio);
    EXPECT_EQ(r.txtDirectorio.Text(), "C:\\CLIENTES\\MASCARAS");
    Operator::Click(r.cmdCancelar);
  });
  Operator::ChooseMenu(p.mnuRedudoITUR5805K);
  // The mask type is no geometry: a later representation never takes it for one.
  EXPECT_EQ(results::TipoActual, "");
  EXPECT_EQ(host.ModalWindows(), (std::vector<std::string>{"frmRedudo", "frmBusquedaDir"}));
}

// ---- Folder picker

class frmLlamador : public forms::Form {
 public:
  forms::TextBox txtRuta{this, "txtRuta", {0, 0, 3000, 315}, "sin cambio"};
  forms::CommandButton cmdBuscar{this, "cmdBuscar", {0, 400, 600, 315}, "..."};
  frmLlamador() : Form("frmLlamador", "Caller") {
    cmdBuscar.OnClick = [this] {
      CajaRutaDestino = &txtRuta;
      forms::The<corvane::shell::frmBusquedaDir>().Show(forms::vbModal, this);
    };
  }
};

class PickerTest : public PrincipalTest {
 protected:
  PickerTest() {
    paths::MkDir("C:\\CORVANE\\EXE");
    paths::MkDir("C:\\CORVANE\\DEFAULT");
    caller = &forms::The<frmLlamador>();
    caller->Show();
  }
  std::string Pick(std::function<void(corvane::shell::frmBusquedaDir&)> script) {
    host.OnModal<corvane::shell::frmBusquedaDir>(std::move(script));
    forms::Operator::Click(caller->cmdBuscar);
    EXPECT_FALSE(forms::IsLoaded<corvane::shell::frmBusquedaDir>());
    return caller->txtRuta.Text();
  }
  frmLlamador* caller;
};

TEST_F(PickerTest, OkWithoutTouchingAnythingReturnsTheProgramFolder) {
  EXPECT_EQ(Pick([](corvane::shell::frmBusquedaDir& f) {
              EXPECT_EQ(f.Caption(), "Path search");
              forms::Operator::Click(f.cmdAceptar);
            }),
            "C:\\CORVANE");
}

TEST_F(PickerTest, EscAndTheCloseBoxLeaveTheCallersBoxUnchanged) {
  EXPECT_EQ(Pick([](corvane::shell::frmBusquedaDir& f) { forms::Operator::Type(f, "\x1b"); }), "sin cambio");
  EXPECT_EQ(Pick([](corvane::shell::frmBusquedaDir& f) { forms::Operator::CloseBox(f); }), "sin cambio");
}

TEST_F(PickerTest, OnlyTheFolderOpenedLastIsReturned) {
  using forms::Operator;
  EXPECT_EQ(Pick([](corvane::shell::frmBusquedaDir& f) {
              Operator::OpenFolder(f.dirDirect, "EXE");
              Operator::Select(f.dirDirect, -2);  // highlights C:\CORVANE without opening it
              Operator::Type(f, "\r");
            }),
            "C:\\CORVANE\\EXE");
}

TEST_F(PickerTest, DriveWithNoDiscShowsTheErrorAndReturnsToTheProgramFolder) {
  using forms::Operator;
  EXPECT_EQ(Pick([&](corvane::shell::frmBusquedaDir& f) {
              host.ExpectBox("DRIVE ERROR", "There is no disc in the drive specified");
              Operator::SelectDrive(f.drvDirect, "d:");
              EXPECT_EQ(f.drvDirect.Drive(), "c:");
              EXPECT_EQ(f.dirDirect.Path(), "C:\\CORVANE");
              Operator::SelectDrive(f.drvDirect, "e:");
              Operator::OpenFolder(f.dirDirect, "DATOS");
              Operator::Click(f.cmdAceptar);
            }),
            "E:\\DATOS");
  EXPECT_EQ(host.Boxes()[0].icon, forms::vbCritical);
}

}  // namespace
}  // namespace corvane::shell

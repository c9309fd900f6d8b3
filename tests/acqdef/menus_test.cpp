// The main window's way to definitions: New through the project dialog, Load through the open
// dialog, the definition list's double click and its pop-up Load.
#include <gtest/gtest.h>

#include <algorithm>

#include "acqdef/frmVESK.h"
#include "config/Configuracion.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/operator.h"
#include "platform/paths/files.h"
#include "positioner/VeskCanBus.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"
#include "shell/principal.h"
#include "tests/acqdef/definicion_comun.h"
#include "tests/support/range_template.h"
#include "tests/support/temp_range.h"

namespace {

class Menus : public ::testing::Test {
 protected:
  // Each test begins by rebuilding the program folder, its configuration and the client and
  // calibration roots, then clearing the globals that production code shares, so no definition,
  // name or measurement type carries over from an earlier test. CarpetaPrograma is set before
  // InstalaConfiguracion because it is passed in. AsignaTipoMedida runs only after
  // CodigoTipoMedida is zeroed, so whatever it assigns follows code 0 and not the previous test's
  // type.
  Menus() {
    corvane::paths::MkDir("C:\\CORVANE");
    CarpetaPrograma = "C:\\CORVANE";
    corvane::test::InstalaConfiguracion(CarpetaPrograma, "C:\\CALIBRACIONES", "C:\\CLIENTES");
    corvane::paths::MkDir("C:\\CLIENTES");
    corvane::paths::MkDir("C:\\CALIBRACIONES");
    Principal = EnlacePrincipal{};
    FicheroProcesoActual.clear();
    FicheroProcesoAnterior.clear();
    NombreProceso = NombreCliente = NombreProyecto = NombreAntena = NombreFicheroDatos = "";
    CodigoTipoMedida = 0;
    AsignaTipoMedida();
    FrecuenciasAdquisicion.clear();
    ParadaSolicitada = false;
  }
  // Resets the main-window link again so the next test's constructor starts from an empty link,
  // whatever this test left behind.
  ~Menus() override { Principal = EnlacePrincipal{}; }

  // The<> gives the one main window the tests drive; showing it first lets menus, buttons and
  // shortcuts reach it.
  corvane::shell::frmPrincipal& Abre() {
    corvane::shell::frmPrincipal& p = corvane::forms::The<corvane::shell::frmPrincipal>();
    p.Show();
    return p;
  }
  // The project dialog filled in as an operator would.
  static void Rellena(corvane::shell::frmProyecto& d, const std::string& proceso, const std::string& cliente,
                      const std::string& proyecto, const std::string& antena, const std::string& prefijo) {
    using namespace corvane::forms;
    Operator::SetText(d.txtProceso, proceso);
    Operator::SetText(d.txtCliente_Sonda, cliente);
    // Project and antenna are written only when enabled, because a calibration disables them and
    // then only the probe name is asked for.
    if (d.txtProyecto.Enabled()) Operator::SetText(d.txtProyecto, proyecto);
    if (d.txtAntena.Enabled()) Operator::SetText(d.txtAntena, antena);
    Operator::SetText(d.txtFichDat, prefijo);
  }
  // Creates the target's folder chain first, then copies the named golden definition there; the
  // path is returned so a test can keep it as its expected file.
  std::string Golden(const std::string& nombre, const std::string& ruta) {
    CreaRutaCompleta(CarpetaFichero(ruta));
    corvane::paths::WriteAll(ruta, corvane::test::Dorada(nombre));
    return ruta;
  }

  // The host scripts every modal form, message box, file dialog and pop-up menu the code raises;
  // handlers and answers must be registered before the action that opens them.
  corvane::test::TempRange rango;
  corvane::forms::HeadlessHost host;
};

TEST_F(Menus, ANewAcquisitionIsNamedDefinedSavedAndShown) {
  using namespace corvane::forms;
  corvane::shell::frmPrincipal& p = Abre();
  host.OnModal<corvane::shell::frmProyecto>([](corvane::shell::frmProyecto& d) {
    EXPECT_EQ(d.Caption(), "PROJECT");
    EXPECT_EQ(d.lblCliente_Sonda.Caption(), " CLIENT ");
    EXPECT_EQ(d.cboTipoMedida.Items(),
              (std::vector<std::string>{"Campo Lej. -Barr. Líneas", "Campo Próx. Esfér. -Ecuat.",
                                        "Campo Próx. Esfér. -Polar.", "Campo Próx. Cilind. -Adqui.",
                                        "Campo Próx. Plano. -Adqui."}));
    // No measurement type is preselected, so the operator must choose one.
    EXPECT_EQ(d.cboTipoMedida.ListIndex(), -1);
    Rellena(d, "PRUEBA", "ACME", "RADAR", "BOCINA", "AB");
    Operator::Select(d.cboTipoMedida, "Campo Próx. Esfér. -Ecuat.");
    Operator::Click(d.cmdAceptar);
  });
  host.OnModal<frmVESK>([](frmVESK& f) {
    // The definition window is owned by the project dialog, which shows it was opened from that
    // dialog's accept.
    EXPECT_EQ(f.Owner()->Name(), "frmProyecto");
    EXPECT_EQ(f.fraTipo.Caption(), "CPEE");
    EXPECT_EQ(f.txtFichDat.Text(), "AB");
    Operator::SetText(f.txtOperador, "Vidal");
    Operator::Click(f.cmdAceptar);
  });
  // The save prompt is answered Yes, and the file dialog that follows gets the path under client,
  // project and antenna folders named after the process.
  host.ExpectBox("WARNING", "The configuration has changed, Do you want to save the changes?", vbYes);
  host.AnswerFileDialog("C:\\CLIENTES\\ACME\\RADAR\\BOCINA\\PRUEBA.MED");
  Operator::ChooseMenu(p.mnuArchivoNuevaAdquisicion);
  host.VerifyAllUsed();
  EXPECT_FALSE(IsLoaded<corvane::shell::frmProyecto>());
  EXPECT_FALSE(IsLoaded<frmVESK>());
  EXPECT_EQ(FicheroProcesoActual, "C:\\CLIENTES\\ACME\\RADAR\\BOCINA\\PRUEBA.MED");
  EXPECT_EQ(NombreProceso, "PRUEBA");
  EXPECT_EQ(p.lblFichProceso[0].Caption(), "FICHERO DE ADQUISICIÓN");
  EXPECT_EQ(p.lblFichProceso[1].Caption(), "PRUEBA.MED");
  EXPECT_EQ(p.lblFichDat[1].Caption(), "AB_10000");
  EXPECT_EQ(p.lblTMedida[1].Caption(), "Campo Próx. Esfér. -Ecuat.   ( CPEE )");
  EXPECT_EQ(p.dirTrabajo.Path(), "C:\\CLIENTES\\ACME\\RADAR\\BOCINA");
  EXPECT_EQ(p.filProcesos.Items(), (std::vector<std::string>{"PRUEBA.MED"}));
  EXPECT_EQ(NombreAntena, "BOCINA");
  EXPECT_EQ(NumModosMaximo, 90);
  // Loaded again and accepted, it is the same definition: nothing to save.
  const std::size_t cajas = host.Boxes().size();
  host.AnswerFileDialog(FicheroProcesoActual);
  host.OnModal<frmVESK>([](frmVESK& f) {
    EXPECT_EQ(f.txtOperador.Text(), "Vidal");
    Operator::Click(f.cmdAceptar);
  });
  // Load takes the scripted file, the window shows the operator saved earlier, and Accept finds
  // nothing changed.
  Operator::ChooseMenu(p.mnuArchivoCargarAdquisicion);
  EXPECT_EQ(host.Boxes().size(), cajas);
  EXPECT_FALSE(IsLoaded<frmVESK>());
  EXPECT_EQ(FicheroProcesoActual, "C:\\CLIENTES\\ACME\\RADAR\\BOCINA\\PRUEBA.MED");
}

TEST_F(Menus, TheProjectDialogAsksForEachNameInTurnAndRefusesUnsafeOnes) {
  using namespace corvane::forms;
  // One refusal per case: the field values, whether a type is selected, and the box title and text
  // expected.
  struct Caso {
    std::string proceso, cliente, proyecto, antena, prefijo;
    bool tipo;
    std::string titulo, texto;
  };
  const std::string puntos = "\r\nA level of dots climbs out of the folder it is put in.";
  const std::string separador = "\r\nA name cannot hold any of \\ / : < > |.";
  const std::string extremos = "\r\nA name cannot begin or end with a blank, nor end with a dot.";
  const std::string dispositivo = "\r\nCON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 name devices, not files.";
  const std::string n40(40, 'N');
  // The first six cases each fill one more field than the one before, so the box names the first
  // empty field in the dialog's order. From the seventh on, a type is selected, so only the bad
  // name can cause the refusal. In the long case the names joined as C, separator, R, separator, A
  // come to 40 + 1 + 40 + 1 + 1 = 83 characters, more than the 75 allowed.
  const std::vector<Caso> casos = {
      {"", "", "", "", "", false, "PROCESS", "Please enter a process name"},
      {"P", "", "", "", "", false, "CLIENT", "Please enter a client name"},
      {"P", "C", "", "", "", false, "PROJECT", "Please enter a project name"},
      {"P", "C", "R", "", "", false, "ANTENnA", "Please enter an antenna name"},
      {"P", "C", "R", "A", "", false, "DATA FILE", "Please enter a data file name"},
      {"P", "C", "R", "A", "AB", false, "MEASUREMENT TYPE", "Please select a measurement type"},
      {"P", "..", "R", "A", "AB", true, "CLIENT", "Please enter a client name" + puntos},
      {"P", "C", "..\\..\\X", "A", "AB", true, "PROJECT", "Please enter a project name" + separador},
      {"P", "C", "R", "   ", "AB", true, "ANTENnA", "Please enter an antenna name" + extremos},
      {"P", "C", "R", "A.", "AB", true, "ANTENnA", "Please enter an antenna name" + extremos},
      {"P", " C", "R", "A", "AB", true, "CLIENT", "Please enter a client name" + extremos},
      {"P", "C:", "R", "A", "AB", true, "CLIENT", "Please enter a client name" + separador},
      {"P", "C", "R", "aux.dat", "AB", true, "ANTENnA", "Please enter an antenna name" + dispositivo},
      {"P", "C", "Con", "A", "AB", true, "PROJECT", "Please enter a project name" + dispositivo},
      {"a/b", "C", "R", "A", "AB", true, "PROCESS", "Please enter a process name" + separador},
      {"P", "C", "R", "A", "A.", true, "DATA FILE", "Please enter a data file name\r\n(letters and digits only)"},
      // C:\CLIENTES\ and a file's "\AB_12000.BIN" leave the names 75 characters, separators included.
      {"P", n40, n40, "A", "AB", true, "CLIENT",
       "The client, project and antenna names are too long\r\nUnder C:\\CLIENTES their folder may have at most 75 "
       "characters (100 for a measurement file's path in its header); it has 83."},
  };
  corvane::shell::frmPrincipal& p = Abre();
  host.OnModal<corvane::shell::frmProyecto>([&](corvane::shell::frmProyecto& d) {
    // All cases run on one open dialog: a refused Accept leaves it open with its fields ready for
    // the next case.
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.titulo + " " + c.cliente + c.proyecto + c.antena + c.prefijo);
      Rellena(d, c.proceso, c.cliente, c.proyecto, c.antena, c.prefijo);
      // The index is set directly rather than chosen by name, since any type serves as long as one
      // is chosen.
      d.cboTipoMedida.SetListIndex(c.tipo ? 0 : -1);
      host.ExpectBox(c.titulo, c.texto);
      Operator::Click(d.cmdAceptar);
      host.VerifyAllUsed();
      // Every refusal is shown with the information icon, not as an error.
      EXPECT_EQ(host.Boxes().back().icon, vbInformation);
    }
    // A third character cannot be typed into the prefix.
    Operator::SetText(d.txtFichDat, "");
    // Typed key by key, the underscore is dropped as not a letter or digit and the 9 as a third
    // character, leaving AB.
    Operator::Type(d.txtFichDat, "A_B9");
    EXPECT_EQ(d.txtFichDat.Text(), "AB");
    // Escape closes the dialog as a cancel, so the global names and the type code stay as the
    // fixture left them.
    Operator::Type(d, "\x1b");
  });
  Operator::Click(p.cmdAdquisicion);
  EXPECT_FALSE(IsLoaded<corvane::shell::frmProyecto>());
  EXPECT_EQ(NombreCliente, "");
  EXPECT_EQ(CodigoTipoMedida, 0);
}

TEST_F(Menus, ANewCalibrationAsksForTheProbeOnly) {
  using namespace corvane::forms;
  corvane::shell::frmPrincipal& p = Abre();
  EXPECT_TRUE(p.cmdCalibracion.Enabled());
  NombreProyecto = "VIEJO";
  host.OnModal<corvane::shell::frmProyecto>([](corvane::shell::frmProyecto& d) {
    EXPECT_EQ(d.lblCliente_Sonda.Caption(), " SONDA ");
    EXPECT_EQ(d.cboTipoMedida.Text(), "Campo Próx. -Calib.");
    EXPECT_FALSE(d.cboTipoMedida.Enabled());
    EXPECT_FALSE(d.txtProyecto.Enabled());
    EXPECT_FALSE(d.lblAntena.Enabled());
    Operator::SetText(d.txtProceso, "CAL1");
    // An empty probe name is refused once with the PROBE box, then the filled name is accepted.
    Operator::SetText(d.txtCliente_Sonda, "");
    Operator::SetText(d.txtFichDat, "S1");
    Operator::Focus(d.txtProceso);
    Operator::Click(d.cmdAceptar);
    Operator::SetText(d.txtCliente_Sonda, "SONDA7");
    Operator::Click(d.cmdAceptar);
  });
  host.ExpectBox("PROBE", "Please enter a probe name");
  host.OnModal<frmVESK>([](frmVESK& f) {
    EXPECT_EQ(f.Caption(), "CALIBRACIÓN DE SONDA");
    // Cancelling the definition window leaves no current acquisition file.
    Operator::Click(f.cmdCancelar);
  });
  Operator::Click(p.cmdCalibracion);
  host.VerifyAllUsed();
  EXPECT_FALSE(IsLoaded<corvane::shell::frmProyecto>());
  EXPECT_EQ(FicheroProcesoActual, "");
}

TEST_F(Menus, AnEquipmentWithOnlyAPlanarSystemOffersOneType) {
  using namespace corvane::forms;
  corvane::shell::frmPrincipal& p = Abre();
  // Only the fourth system is present, so the type list holds the planar entry alone; it is set
  // after the window opens but before the dialog fills its list.
  EquiposActuales.sistemas = {false, false, false, true};
  host.OnModal<corvane::shell::frmProyecto>([](corvane::shell::frmProyecto& d) {
    EXPECT_EQ(d.cboTipoMedida.Items(), (std::vector<std::string>{"Campo Próx. Plano. -Adqui."}));
    Operator::Click(d.cmdCancelar);
  });
  Operator::ChooseMenu(p.mnuArchivoNuevaAdquisicion);
  host.VerifyAllUsed();
}

TEST_F(Menus, AMissingDefaultIsOnlyAWarning) {
  using namespace corvane::forms;
  corvane::shell::frmPrincipal& p = Abre();
  // Removing the default definition makes the new acquisition fall back to an empty one instead of
  // failing.
  corvane::paths::KillFile("C:\\CORVANE\\DEFAULT\\CLB.MED");
  host.OnModal<corvane::shell::frmProyecto>([](corvane::shell::frmProyecto& d) {
    Rellena(d, "P", "C", "R", "A", "AB");
    Operator::Select(d.cboTipoMedida, "Campo Lej. -Barr. Líneas");
    Operator::Click(d.cmdAceptar);
  });
  host.ExpectBox("DEFAULT FILE", "SW doesn't found default measurement file");
  host.ExpectBox("ERROR VESK", "No existe el fichero o está dañado\r\nFile not found: C:\\CORVANE\\DEFAULT\\CLB.MED");
  // The window opens with its lists empty, and says so with the one box of the first rule the
  // empty definition fails.
  host.ExpectBox("AVISO VESK", "El TIPO de SONDA especificado\r\nno se encuentra disponible.\r\nPor favor seleccione uno de la lista");
  host.OnModal<frmVESK>([](frmVESK& f) {
    EXPECT_EQ(f.cboTipo.ListIndex(), -1);
    EXPECT_EQ(f.lstFrecuencias.ListCount(), 0);
    Operator::CloseBox(f);
  });
  Operator::ChooseMenu(p.mnuArchivoNuevaAdquisicion);
  host.VerifyAllUsed();
  // Exactly three boxes: the missing default, the window's read error and its first validation
  // warning.
  EXPECT_EQ(host.Boxes().size(), 3u);
}

TEST_F(Menus, LoadAcquisitionOpensTheChosenDefinitionAndCancelReturns) {
  using namespace corvane::forms;
  const std::string anterior = Golden("CLB.MED", "C:\\CLIENTES\\ACME\\RADAR\\BOCINA\\AB.MED");
  const std::string ruta = Golden("CPEE.MED", "C:\\CLIENTES\\ACME\\SAT\\REFLECTOR\\RF.MED");
  corvane::shell::frmPrincipal& p = Abre();
  // The earlier definition is loaded as current first, so loading another must record it as the
  // previous one.
  ASSERT_TRUE(LeeFicheroAdquisicion(anterior));
  ASSERT_TRUE(AnalizaFicheroAdquisicion(anterior));
  FicheroProcesoActual = anterior;
  host.AnswerFileDialog(ruta);
  host.OnModal<frmVESK>([&](frmVESK& f) {
    EXPECT_EQ(FicheroProcesoActual, ruta);
    EXPECT_EQ(FicheroProcesoAnterior, anterior);
    // While the chosen file is being loaded, the window sees CargandoDefinicion as -1, the new
    // path as current and the old one as previous.
    EXPECT_EQ(CargandoDefinicion, -1);
    EXPECT_EQ(p.txtDirTrabajo.Text(), "C:\\CLIENTES\\ACME\\SAT\\REFLECTOR");
    EXPECT_EQ(f.txtOperador.Text(), "Vidal");
    Operator::Click(f.cmdCancelar);
  });
  // Ctrl+A reaches the same handler as the load-acquisition menu item.
  Operator::Shortcut(p, "Ctrl+A");
  host.VerifyAllUsed();
  const FileDialogRequest& d = host.FileDialogs()[0];
  EXPECT_EQ(d.title, "Load acquisition file");
  EXPECT_EQ(d.filter, "Fichero de ADQUISICIÓN (*.MED)|*.MED|Todos los Archivos (*.*)|*.*");
  EXPECT_EQ(d.initDir, "C:\\CLIENTES");
  EXPECT_EQ(d.flags, cdlOFNFileMustExist | cdlOFNHideReadOnly);
  // Cancel restores the previous definition: its path, its type key and its label all come back,
  // and the dialog's file name is cleared.
  EXPECT_EQ(FicheroProcesoActual, anterior);
  EXPECT_EQ(ClaveTipoMedida, "CLB");
  EXPECT_EQ(p.lblFichProceso[1].Caption(), "AB.MED");
  EXPECT_TRUE(p.dlgPrincipal.FileName.empty());
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(Menus, LoadRefusesOtherKindsOfFileAndDamagedDefinitions) {
  using namespace corvane::forms;
  corvane::shell::frmPrincipal& p = Abre();
  corvane::paths::WriteAll("C:\\CLIENTES\\NOTAS.TXT", "x");
  std::string danado = corvane::test::Dorada("CPEE.MED");
  // The 18 characters replaced are ACME, SAT and REFLECTOR with their two separators (4 + 1 + 3 +
  // 1 + 9), so client, project and antenna can no longer be read.
  danado.replace(danado.find("ACME\\SAT\\REFLECTOR"), 18, "\\\\");
  corvane::paths::WriteAll("C:\\CLIENTES\\D.MED", danado);
  FicheroProcesoActual = "C:\\CLIENTES\\ANTES.MED";
  host.AnswerFileDialog("C:\\CLIENTES\\NOTAS.TXT");
  host.ExpectBox("FILE ERROR", "Selected file is not a .MED file.\r\nC:\\CLIENTES\\NOTAS.TXT");
  // A file without the .MED extension is refused before anything is read, and the calibration
  // dialog opens in the calibration root.
  Operator::ChooseMenu(p.mnuArchivoCargarCalibracion);
  EXPECT_EQ(host.FileDialogs()[0].title, "Load calibration file");
  EXPECT_EQ(host.FileDialogs()[0].initDir, "C:\\CALIBRACIONES");
  host.AnswerFileDialog("C:\\CLIENTES\\D.MED");
  host.AnswerBox(vbOK);  // one box naming every name missing
  Operator::ChooseMenu(p.mnuArchivoCargarAdquisicion);
  // A cancelled dialog says nothing.
  host.CancelFileDialog();
  Operator::ChooseMenu(p.mnuArchivoCargarAdquisicion);
  host.VerifyAllUsed();
  EXPECT_FALSE(IsLoaded<frmVESK>());
  EXPECT_EQ(FicheroProcesoActual, "C:\\CLIENTES\\ANTES.MED");
  EXPECT_EQ(FicheroProcesoAnterior, "");
  // Box 0 is the extension refusal; box 1 lists every missing name in a single message.
  EXPECT_EQ(host.Boxes()[1].text, "No se encontró el Nombre de la Antena\r\nNo se encontró el Nombre del Proyecto\r\n"
                                  "No se encontró el Nombre del Cliente/Sonda\r\nEl fichero puede estar dañado");
  EXPECT_NE(p.txtDirTrabajo.Text(), "C:\\CLIENTES\\D.MED");
}

TEST_F(Menus, TheDefinitionListOpensADefinitionByDoubleClickAndPopUpLoad) {
  using namespace corvane::forms;
  Golden("CPEE.MED", "C:\\CLIENTES\\RF.MED");
  corvane::shell::frmPrincipal& p = Abre();
  int abiertas = 0;
  // One handler serves both openings below, and it counts them so the test can check that each
  // path reached the window.
  host.OnEveryModal<frmVESK>([&](frmVESK& f) {
    ++abiertas;
    EXPECT_EQ(FicheroProcesoActual, "C:\\CLIENTES\\RF.MED");
    EXPECT_EQ(f.fraTipo.Caption(), "CPEE");
    Operator::Click(f.cmdCancelar);
  });
  Operator::Select(p.filProcesos, "RF.MED");
  Operator::DoubleClick(p.filProcesos);
  host.ChoosePopupItem("mnuPopUpCargar");
  Operator::Select(p.filProcesos, "RF.MED");
  Operator::MouseUp(p.filProcesos, vbRightButton);
  EXPECT_EQ(abiertas, 2);
  const auto& activos = host.Popups()[0].enabledItems;
  EXPECT_NE(std::find(activos.begin(), activos.end(), "mnuPopUpCargar"), activos.end());
  EXPECT_TRUE(host.Boxes().empty());
  // Both cancels return to the empty state there was before, because no definition was current at
  // the start.
  EXPECT_EQ(FicheroProcesoActual, "");
}

}  // namespace

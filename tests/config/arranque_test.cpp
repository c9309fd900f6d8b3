// Start-up of the main window with the four configuration files, RESET, and the Configuration
// menu's New and Load items, on the headless host.
#include <gtest/gtest.h>

#include "config/Configuracion.h"
#include "config/frmContr.h"
#include "config/frmDirector.h"
#include "config/frmEquip.h"
#include "config/frmLimites.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/operator.h"
#include "platform/paths/files.h"
#include "base/Globales.h"
#include "shell/principal.h"
#include "tests/config/editores_comun.h"
#include "tests/support/temp_range.h"

namespace paths = corvane::paths;

namespace {

const char* kFicheros[] = {"EQUIPOS.EQU", "DIRECTOR.DIR", "LIMITES.LIM", "CONTROLADORES.CNT"};

// A range folder laid out as the run command does: the program folder with the four template
// files and the working folders.
void PreparaRango() {
  paths::MkDir("C:\\CORVANE");
  for (const char* n : kFicheros) paths::WriteAll(std::string("C:\\CORVANE\\") + n, corvane::test::Plantilla(n));
  for (const char* c : {"C:\\CORVANE\\VESK.QUI", "C:\\CORVANE\\EXE", "C:\\CORVANE\\DEFAULT", "C:\\CORVANE\\AYUDA",
                        "C:\\TMP", "C:\\CLIENTES", "C:\\CALIBRACIONES"})
    paths::MkDir(c);
  CarpetaPrograma = "C:\\CORVANE";
  FicheroProcesoActual.clear();
  Principal = EnlacePrincipal{};
}

class Arranque : public ::testing::Test {
 protected:
  Arranque() { PreparaRango(); }
  ~Arranque() override { Principal = EnlacePrincipal{}; }

  corvane::shell::frmPrincipal& Inicia() {
    corvane::shell::frmPrincipal& p = corvane::forms::The<corvane::shell::frmPrincipal>();
    p.Show();
    return p;
  }
  std::vector<std::string> Etiquetas(corvane::shell::frmPrincipal& p) {
    return {p.lblEquip[1].Caption(), p.lblDirector[1].Caption(), p.lblLimites[1].Caption(),
            p.lblContr[1].Caption()};
  }
  // What the operator does in a forced editor: checks it is forced, then closes it by its frame.
  template <class T>
  void CierraForzado() {
    using namespace corvane::forms;
    host.OnModal<T>([](T& f) {
      EXPECT_FALSE(f.cmdCancelar.Enabled()) << f.Name();
      Operator::Type(f, "\x1b");
      EXPECT_TRUE(f.Visible()) << f.Name();
      Operator::CloseBox(f);
    });
  }
  std::vector<std::string> Modales() { return host.ModalWindows(); }

  corvane::test::TempRange rango;
  corvane::forms::HeadlessHost host;
};

const std::vector<std::string> kDefecto = {"EQUIPOS.EQU", "DIRECTOR.DIR", "LIMITES.LIM", "CONTROLADORES.CNT"};

}  // namespace

TEST_F(Arranque, AllFourValidFilesLoadWithoutAnyBox) {
  corvane::shell::frmPrincipal& p = Inicia();
  EXPECT_TRUE(host.Transcript().empty());
  EXPECT_EQ(Etiquetas(p), kDefecto);
  EXPECT_EQ(LimitesActuales.analizador, corvane::config::Analizador::PNA);
  EXPECT_EQ(ControladoresActuales[5].tipo, corvane::config::TipoEje::Lineal);
  EXPECT_EQ(p.dirTrabajo.Path(), "C:\\CLIENTES");
  EXPECT_TRUE(p.cmdStop.Enabled());
}

TEST_F(Arranque, MissingWorkingFoldersAreCreatedWithTheirBoxes) {
  paths::RmDir("C:\\CORVANE\\EXE");
  paths::RmDir("C:\\CLIENTES");
  host.ExpectBox("AVISO EXE", "Creando C:\\CORVANE\\EXE");
  host.ExpectBox("AVISO CLIENTES", "Creando C:\\CLIENTES");
  Inicia();
  host.VerifyAllUsed();
}

TEST(ArranqueFallido, EachFailingFileShowsItsBoxesThenItsForcedEditor) {
  using namespace corvane::forms;
  std::string contr = corvane::test::Plantilla("CONTROLADORES.CNT");
  contr.replace(contr.find("FACT_CONV     1"), 15, "FACT_CONV     2");
  std::string velocidad = corvane::test::Plantilla("CONTROLADORES.CNT");
  velocidad.replace(velocidad.find("VEL_MAX       10.0000"), 21, "VEL_MAX       1" + std::string(399, '0'));
  std::string limites = corvane::test::Plantilla("LIMITES.LIM");
  limites.replace(limites.find("8.00"), 4, "1.00");
  struct Caso {
    std::string fichero, contenido;  // empty content: the file is missing
    std::vector<std::string> transcripcion;
  } casos[] = {
      // An address with decimals is no whole number: the warning naming it, then the range box of
      // the address it leaves missing.
      {"EQUIPOS.EQU", "DIRECCIONES 16 19 20 7 4 1.5\r\nFIN\r\n",
       {"BOX AVISO EQUIPOS",
        "BOX FUERA DE RANGO  (SIN DECIMALES) | El rango válido de DIRECCIONES es:\r\n0 <= D(5) <= 31",
        "MODAL frmEquip | EQUIPMENT",
        // Nothing of the equipment is in use now: the limits' programmers disagree with it.
        "BOX FUERA DE RANGO: LIMITES", "BOX FUERA DE RANGO: LIMITES", "BOX FUERA DE RANGO: LIMITES",
        "BOX FUERA DE RANGO: LIMITES", "BOX FUERA DE RANGO: LIMITES", "BOX FUERA DE RANGO: LIMITES",
        // ... and its lists offer no analyzer and no controller.
        "BOX WARNING LIMITS", "BOX WARNING LIMITS", "MODAL frmLimites | LIMIT CONFIGURATION"}},
      // A missing file: its reader's one box, naming it, and its editor; the defaults it left are
      // not judged (they are no file's values, and a box about each would bury the one that says
      // what is wrong).
      {"EQUIPOS.EQU", "",
       {"BOX ERROR EQUIPOS | No existe fichero o está dañado\r\nFile not found: C:\\CORVANE\\EQUIPOS.EQU",
        "MODAL frmEquip | EQUIPMENT", "BOX FUERA DE RANGO: LIMITES",
        "BOX FUERA DE RANGO: LIMITES", "BOX FUERA DE RANGO: LIMITES", "BOX FUERA DE RANGO: LIMITES",
        "BOX FUERA DE RANGO: LIMITES", "BOX FUERA DE RANGO: LIMITES", "BOX WARNING LIMITS", "BOX WARNING LIMITS",
        "MODAL frmLimites | LIMIT CONFIGURATION"}},
      {"DIRECTOR.DIR", "",
       {"BOX ERROR DIRECTOR", "MODAL frmDirector | PATH CONFIGURATION", "BOX PATH ERROR"}},
      {"DIRECTOR.DIR", "CALIBRACIONES C:\\CALIBRACIONES\r\nCLIENTES C:CLIENTES\r\nFIN\r\n",
       {"BOX DIRECTOR INVÁLIDO | El formato de algún Directorio no es válido\r\nRevise todos los Directorios\r\n"
        "C:CLIENTES\r\nA folder starts with its drive and a backslash (C:\\).",
        "MODAL frmDirector | PATH CONFIGURATION"}},
      {"LIMITES.LIM", limites,
       {"BOX FUERA DE RANGO: LIMITES | Los LÍMITES de FRECUENCIA deben tener\r\nvalores ascendentes",
        "MODAL frmLimites | LIMIT CONFIGURATION"}},
      // The editor opened on what the refused file left does not warn about its empty lists.
      {"LIMITES.LIM", "",
       {"BOX ERROR LIMITES", "MODAL frmLimites | LIMIT CONFIGURATION"}},
      // The controller file is no failure: every drive axis stays disabled, no editor.
      {"CONTROLADORES.CNT", "",
       {"BOX ERROR CONTROLADORES | No existe el fichero o está dañado\r\nFile not found: C:\\CORVANE\\CONTROLADORES.CNT"}},
      // A file of another kind in its place: one box saying so, then the editor.
      {"LIMITES.LIM", corvane::test::Plantilla("DIRECTOR.DIR"),
       {"BOX ERROR LIMITES | No existe el fichero o está dañado\r\nC:\\CORVANE\\LIMITES.LIM holds no line of a limits file.",
        "MODAL frmLimites | LIMIT CONFIGURATION"}},
      // A code none of its table's: the warning naming it, then the editor, whose list shows none.
      {"CONTROLADORES.CNT", contr,
       {"BOX AVISO CONTROLADORES", "MODAL frmContr | CONTROLLER CONFIGURATION"}},
      // A speed of 400 digits, which no number reader takes: the warning naming it, the range box of
      // the speed it leaves missing, then the editor.
      {"CONTROLADORES.CNT", velocidad,
       {"BOX AVISO CONTROLADORES",
        "BOX FUERA DE RANGO LIMITES  | El rango válido de VELOCIDADES MÁXIMAS es:\r\n0 <= Vmax <= 10000 (rpm)",
        "MODAL frmContr | CONTROLLER CONFIGURATION"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fichero + ": " + c.contenido);
    corvane::test::TempRange rangoCaso;
    HeadlessHost hostCaso;
    PreparaRango();
    if (c.contenido.empty()) paths::Kill("C:\\CORVANE\\" + c.fichero);
    else paths::WriteAll("C:\\CORVANE\\" + c.fichero, c.contenido);
    auto cierra = [](Form& f) {
      auto* cancelar = static_cast<CommandButton*>(f.FindControl("cmdCancelar"));
      EXPECT_FALSE(cancelar->Enabled()) << f.Name();
      EXPECT_EQ(f.CancelButton(), nullptr) << f.Name();
      Operator::CloseBox(f);
    };
    for (const char* v : {"frmEquip", "frmDirector", "frmLimites", "frmContr"}) hostCaso.OnEveryModal(v, cierra);
    // Boxes are answered; the transcript tells which came and in what order.
    for (int i = 0; i < 200; ++i) hostCaso.AnswerBox(vbOK);
    The<corvane::shell::frmPrincipal>().Show();
    std::vector<std::string> t;
    for (const std::string& linea : hostCaso.Transcript()) {
      bool completa = false;
      for (const std::string& e : c.transcripcion) completa = completa || (e.find(" | ") != std::string::npos && e == linea);
      t.push_back(completa || linea.rfind("MODAL", 0) == 0 ? linea : linea.substr(0, linea.find(" | ")));
    }
    EXPECT_EQ(t, c.transcripcion);
    ResetForms();
  }
}

TEST_F(Arranque, TwoFailingFilesOpenTheirEditorsInOrder) {
  const std::string kAvisoRotativo = "Se han ignorado algunas entradas, compruebe la configuración\r\n"
                                     "C:\\CORVANE\\CONTROLADORES.CNT, line 15: TIPO_EJE of axis 1 \"Rotativo\" is "
                                     "none of rotativo, lineal.";
  std::string equipos = corvane::test::Plantilla("EQUIPOS.EQU");
  equipos.replace(equipos.find("DIRECCIONES   16"), 16, "DIRECCIONES   1.6");
  paths::WriteAll("C:\\CORVANE\\EQUIPOS.EQU", equipos);
  std::string contr = corvane::test::Plantilla("CONTROLADORES.CNT");
  contr.replace(contr.find("rotativo"), 8, "Rotativo");
  paths::WriteAll("C:\\CORVANE\\CONTROLADORES.CNT", contr);
  // Each file's reader names what it passed over; the check of the address it left missing gives its
  // range box; the type of no axis has no box of its check, its editor shows the list without it.
  host.ExpectBox("AVISO EQUIPOS", "Se han ignorado algunas entradas, compruebe la configuración \r\nC:\\CORVANE\\EQUIPOS.EQU, "
                                  "line 24: the analyzer's address \"1.6\" is not a whole number (digits and an "
                                  "optional \"-\").");
  host.ExpectBox("FUERA DE RANGO  (SIN DECIMALES)", "El rango válido de DIRECCIONES es:\r\n0 <= D(0) <= 30");
  host.ExpectBox("AVISO CONTROLADORES", kAvisoRotativo);
  CierraForzado<frmEquip>();
  CierraForzado<frmContr>();
  corvane::shell::frmPrincipal& p = Inicia();
  host.VerifyAllUsed();
  EXPECT_EQ(Modales(), (std::vector<std::string>{"frmEquip", "frmContr"}));
  EXPECT_EQ(Etiquetas(p), kDefecto);
  // Closed by the frame: nothing was written.
  EXPECT_EQ(paths::ReadAll("C:\\CORVANE\\EQUIPOS.EQU"), equipos);
}

TEST_F(Arranque, ForcedPathEditorSavesANewClientsRoot) {
  using namespace corvane::forms;
  paths::Kill("C:\\CORVANE\\DIRECTOR.DIR");
  // The path file is gone: its reader says so, and the empty folders it left are not judged.
  host.ExpectBox("ERROR DIRECTOR", "No existe fichero o está dañado\r\nFile not found: C:\\CORVANE\\DIRECTOR.DIR");
  host.OnModal<frmDirector>([&](frmDirector& f) {
    EXPECT_EQ(f.txtDirect[0].Text(), "");
    Operator::SetText(f.txtDirect[0], "C:\\CALIBRACIONES");
    Operator::SetText(f.txtDirect[1], "C:\\DATOS\\CLIENTES");
    host.ExpectBox("WARNING", "The configuration has changed, Do you want to save the changes?", vbYes);
    host.AnswerFileDialog("C:\\CORVANE\\DIRECTOR.DIR");
    host.ExpectBox("AVISO CLIENTES", "Creando C:\\DATOS\\CLIENTES");
    Operator::Click(f.cmdAceptar);
  });
  corvane::shell::frmPrincipal& p = Inicia();
  host.VerifyAllUsed();
  EXPECT_EQ(p.dirTrabajo.Path(), "C:\\DATOS\\CLIENTES");
  EXPECT_TRUE(CargaDirector("C:\\CORVANE\\DIRECTOR.DIR"));
}

TEST_F(Arranque, ResetAfterLoadingAnotherLimitsFileReturnsToTheDefault) {
  using namespace corvane::forms;
  std::string otro = corvane::test::Plantilla("LIMITES.LIM");
  otro.replace(otro.find("VEL_MAX       50.00"), 19, "VEL_MAX       40.00");
  paths::WriteAll("C:\\CORVANE\\OTRO.LIM", otro);
  corvane::shell::frmPrincipal& p = Inicia();
  host.AnswerFileDialog("C:\\CORVANE\\OTRO.LIM");
  host.OnModal<frmLimites>([&](frmLimites& f) {
    EXPECT_EQ(f.txtVelMax[0].Text(), "40.00");
    EXPECT_EQ(p.dlgPrincipal.FileName, "C:\\CORVANE\\OTRO.LIM");
    Operator::Click(f.cmdAceptar);
  });
  Operator::ChooseMenu(p.mnuConfigLimCargar);
  const FileDialogRequest& d = host.FileDialogs().back();
  EXPECT_EQ(d.kind, FileDialogKind::Open);
  EXPECT_EQ(d.title, "Load limit file");
  EXPECT_EQ(d.filter, "Fichero LÍMITES (*.LIM)|*.LIM|Todos los Archivos (*.*)|*.*");
  EXPECT_EQ(d.flags, 4100);
  EXPECT_EQ(d.initDir, "C:\\CORVANE");
  EXPECT_EQ(p.dlgPrincipal.FileName, "");
  EXPECT_EQ(p.lblLimites[1].Caption(), "OTRO.LIM");
  EXPECT_EQ(LimitesActuales.velMax[0].texto, "40.00");
  EXPECT_EQ(CargandoDefinicion, -1);

  host.ExpectBox("RESET", "RESET");
  Operator::Click(p.cmdReset);
  host.VerifyAllUsed();
  EXPECT_EQ(p.lblLimites[1].Caption(), "LIMITES.LIM");
  EXPECT_EQ(FicheroLimitesActual, "C:\\CORVANE\\LIMITES.LIM");
  EXPECT_EQ(LimitesActuales.velMax[0].texto, "50.00");
  EXPECT_EQ(CargandoDefinicion, 0);
}

TEST_F(Arranque, LoadItemsCancelledOrCancelledInTheEditorChangeNothing) {
  using namespace corvane::forms;
  corvane::shell::frmPrincipal& p = Inicia();
  // A cancelled dialog opens no editor.
  host.CancelFileDialog();
  Operator::ChooseMenu(p.mnuConfigEquCargar);
  EXPECT_TRUE(Modales().empty());
  EXPECT_EQ(CargandoDefinicion, 0);
  // A loaded file whose editor is cancelled: the current file and the labels stay.
  paths::WriteAll("C:\\CORVANE\\B.CNT", corvane::test::Plantilla("CONTROLADORES.CNT"));
  host.AnswerFileDialog("C:\\CORVANE\\B.CNT");
  host.OnModal<frmContr>([](frmContr& f) { Operator::Click(f.cmdCancelar); });
  Operator::ChooseMenu(p.mnuConfigContrCargar);
  EXPECT_EQ(host.FileDialogs().back().title, "Load controller file");
  EXPECT_EQ(FicheroControladoresActual, "C:\\CORVANE\\CONTROLADORES.CNT");
  EXPECT_EQ(Etiquetas(p), kDefecto);
  EXPECT_EQ(p.dlgPrincipal.FileName, "");
  // An empty file: the reader's box, then the editor on what it left.
  paths::WriteAll("C:\\CORVANE\\VACIO.DIR", "");
  host.AnswerFileDialog("C:\\CORVANE\\VACIO.DIR");
  host.AnswerBox(vbOK);
  host.OnModal<frmDirector>([](frmDirector& f) {
    EXPECT_EQ(f.txtDirect[1].Text(), "");
    Operator::Click(f.cmdCancelar);
  });
  Operator::ChooseMenu(p.mnuConfigDirCargar);
  ASSERT_EQ(host.Boxes().size(), 1u);
  for (const BoxRecord& b : host.Boxes()) {
    EXPECT_EQ(b.title, "ERROR DIRECTOR");
    EXPECT_EQ(b.text.rfind("No existe fichero o está dañado\r\n", 0), 0u) << b.text;
  }
  EXPECT_EQ(DirectorioClientes, "C:\\CLIENTES");
}

TEST_F(Arranque, NewItemsOpenTheEditorsOnTheConfigurationInUse) {
  using namespace corvane::forms;
  corvane::shell::frmPrincipal& p = Inicia();
  struct Caso {
    Menu* menu;
    std::string ventana;
  } casos[] = {{&p.mnuConfigEquNueva, "frmEquip"}, {&p.mnuConfigDirNueva, "frmDirector"},
               {&p.mnuConfigLimNueva, "frmLimites"}, {&p.mnuConfigContrNuevo, "frmContr"}};
  for (const Caso& c : casos) {
    CargandoDefinicion = -1;
    host.OnModal(c.ventana, [](Form& f) {
      EXPECT_TRUE(static_cast<CommandButton*>(f.FindControl("cmdCancelar"))->Enabled());
      Operator::Click(*f.FindControl("cmdAceptar"));  // nothing changed: closes without a question
    });
    Operator::ChooseMenu(*c.menu);
    EXPECT_EQ(CargandoDefinicion, 0);
  }
  EXPECT_EQ(Modales(), (std::vector<std::string>{"frmEquip", "frmDirector", "frmLimites", "frmContr"}));
  EXPECT_TRUE(host.Boxes().empty());
  EXPECT_EQ(p.mnuConfigEquNueva.Shortcut(), "Ctrl+E");
}

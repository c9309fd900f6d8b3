// The equipment and path editors.
#include "config/EditorComun.h"
#include "config/frmContr.h"
#include "config/frmDirector.h"
#include "config/frmEquip.h"
#include "config/frmLimites.h"
#include "config/LectoresConfig.h"
#include "config/ModelosAnalizador.h"
#include "base/Globales.h"
#include "tests/config/editores_comun.h"

namespace {

// Fixture for the equipment editor, used like the controller one: globals set, Abre with a lambda,
// and boxes queued on host.
class Equipos : public corvane::test::EscenarioEditor<frmEquip> {};

// The same save question is used by the equipment and path editors.
const std::string kPregunta = "The configuration has changed, Do you want to save the changes?";

}  // namespace

TEST_F(Equipos, LoadingTicksTheRangeAndEnablesThePresentSystems) {
  LeidoEquipos.sistemas[3] = false;  // a file without the planar system
  // System 3's six axes, 18 to 23, are read as not present.
  for (int a = 0; a < 6; ++a) LeidoEquipos.ejes[18 + a] = corvane::config::Respuesta::No;
  // As in the controller tests, -1 has the editor open on the read values.
  CargandoDefinicion = -1;
  Abre([](frmEquip& f) {
    EXPECT_EQ(f.Caption(), "EQUIPMENT");
    EXPECT_EQ(f.chkAnaliz[2].Caption(), "ZVA");
    EXPECT_EQ(f.chkPosic[2].Caption(), "LENZE");
    EXPECT_EQ(f.lblEje[5].Caption(), "EJEY");
    EXPECT_EQ(f.chkSistMedida[1].Value(), corvane::forms::vbChecked);
    // An axis of a present system stays on, while axis 18, of the missing system, is off.
    EXPECT_TRUE(f.chkEjes[6].Enabled());
    EXPECT_FALSE(f.chkEjes[18].Enabled());
    EXPECT_FALSE(f.chkAnaliz[0].Enabled());  // the design allows ZVA and PNA only
    EXPECT_TRUE(f.chkAnaliz[3].Enabled());
    // The other analyzer's name box is off while Other is not ticked.
    EXPECT_FALSE(f.txtAnalizOtro.Enabled());
    // The local oscillator address loads as 31.
    EXPECT_EQ(f.txtDirecc[5].Text(), "31");
    // OK without changes after New: closes with no question.
    corvane::forms::Operator::Click(f.cmdAceptar);
  });
  // No box was shown.
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(Equipos, HarmonicMixerRuleOnTheLocalOscillatorAddress) {
  using namespace corvane::forms;
  Abre([](frmEquip& f) {
    // An address other than 31 is typed first, to see what the rule does with it.
    Operator::SetText(f.txtDirecc[5], "12");
    Operator::Click(f.chkRF[1]);  // untick the mixer
    // Without the mixer, the address is forced to 31, and its box and label go off.
    EXPECT_EQ(f.txtDirecc[5].Text(), "31");
    EXPECT_FALSE(f.txtDirecc[5].Enabled());
    EXPECT_FALSE(f.lblOL.Enabled());
    Operator::Click(f.chkRF[0]);  // the multiplier alone also gives 31
    EXPECT_EQ(f.txtDirecc[5].Text(), "31");
    // Ticking the mixer again turns the box back on but keeps 31; the 12 typed before is not
    // restored.
    Operator::Click(f.chkRF[1]);
    EXPECT_TRUE(f.txtDirecc[5].Enabled());
    EXPECT_EQ(f.txtDirecc[5].Text(), "31");
    Operator::CloseBox(f);
  });
}

TEST_F(Equipos, AddressChecksAndKeyFilter) {
  using namespace corvane::forms;
  struct Caso {
    // d is the index of the address box, and caja says whether a range box is expected.
    int d;
    std::string texto, queda;
    bool caja;
  } casos[] = {{0, "1.5", "0", true}, {1, "", "0", true}, {2, "31", "0", true}, {3, "007", "7", false},
               {4, "30", "30", false}, {5, "31", "31", false}, {5, "32", "0", true}};
  // A decimal (1.5), an empty box and 31 beyond the top of 30 all fail and leave 0. "007" passes
  // and is written back as 7. Only address 5 accepts 31, and 32 fails there.
  Abre([&](frmEquip& f) {
    for (const Caso& c : casos) {
      Operator::SetText(f.txtDirecc[c.d], c.texto);
      // The message names the address by its index and gives 31 as the top for address 5 and 30
      // for the others.
      if (c.caja)
        host.ExpectBox("FUERA DE RANGO  (SIN DECIMALES)",
                       "El rango válido de DIRECCIONES es:\r\n0 <= D(" + std::to_string(c.d) + ") <= " +
                           (c.d == 5 ? "31" : "30"));
      Operator::Focus(f.cmdAyuda);
      EXPECT_EQ(f.txtDirecc[c.d].Text(), c.queda) << c.texto;
    }
    // The key filter drops the letter and the point, so "1x6." leaves 16.
    Operator::Type(f.txtDirecc[0], "1x6.");
    EXPECT_EQ(f.txtDirecc[0].Text(), "16");
    Operator::CloseBox(f);
  });
  host.VerifyAllUsed();
}

TEST_F(Equipos, SavingReloadsLimitsAndControllersAndForcesTheirEditors) {
  using namespace corvane::forms;
  // Limits that need the harmonic mixer.
  std::string lim = corvane::test::Plantilla("LIMITES.LIM");
  // 15 is the length of "ARMONICO      1". find must locate it, or replace throws.
  lim.replace(lim.find("ARMONICO      1"), 15, "ARMONICO      3");
  corvane::paths::WriteAll(FicheroLimitesActual, lim);
  // ASSERT stops the test if the changed limits do not load.
  ASSERT_TRUE(CargaLimites(FicheroLimitesActual));
  Abre([&](frmEquip& f) {
    // Clearing the mixer is a change, so OK asks. The answer is Yes, then a new file name.
    Operator::Click(f.chkRF[1]);
    host.ExpectBox("WARNING", kPregunta, corvane::forms::vbYes);
    host.AnswerFileDialog("C:\\CORVANE\\SIN MEZCLA.EQU");
    // The reloaded limits fail on the harmonic mode: the limits editor comes up forced.
    host.ExpectBox("WARNING LIMITS", "The selected armonic\r\nis not available.\r\nPlease select one of the list.");
    // The forced limits editor must be owned by the equipment editor and have Cancel off. CloseBox
    // closes it.
    host.OnModal<frmLimites>([&](frmLimites& l) {
      EXPECT_FALSE(l.cmdCancelar.Enabled());
      EXPECT_EQ(l.Owner(), &f);
      Operator::CloseBox(l);
    });
    // One click runs it all in order: the question, the save dialog, the limits warning and the
    // forced limits editor. The equipment editor then closes.
    Operator::Click(f.cmdAceptar);
    EXPECT_FALSE(f.IsLoaded());
  });
  host.VerifyAllUsed();
  // Only these two windows were shown modal, in this order.
  EXPECT_EQ(host.ModalWindows(), (std::vector<std::string>{"frmEquip", "frmLimites"}));
  EXPECT_EQ(FicheroEquiposActual, "C:\\CORVANE\\SIN MEZCLA.EQU");
  // The mixer answer in use is now No.
  EXPECT_EQ(EquiposActuales.rf[1], corvane::config::Respuesta::No);
  EXPECT_EQ(etiquetas["equipos"], "SIN MEZCLA.EQU");
  // This is the filter of the first file dialog, the equipment save.
  EXPECT_EQ(host.FileDialogs()[0].filter, "Fichero EQUIPOS (*.EQU)|*.EQU|Todos los Archivos (*.*)|*.*");
  std::string eq = corvane::paths::ReadAll("C:\\CORVANE\\SIN MEZCLA.EQU");
  // The saved text has the SUBARMON answer N followed by an empty line.
  EXPECT_NE(eq.find("SUBARMON      N             \r\n\r\n"), std::string::npos);
}

TEST_F(Equipos, ChangingOnlyTheOtherNameCountsAsAChange) {
  using namespace corvane::forms;
  // Other is ticked in the equipment in use, so its name box is on.
  EquiposActuales.otro = true;
  Abre([&](frmEquip& f) {
    EXPECT_TRUE(f.txtAnalizOtro.Enabled());
    Operator::SetText(f.txtAnalizOtro, "N5230C");
    // A new name alone makes OK ask. No leaves the stored name empty.
    host.ExpectBox("WARNING", kPregunta, corvane::forms::vbNo);
    Operator::Click(f.cmdAceptar);
  });
  EXPECT_EQ(EquiposActuales.nombreOtro, "");
  host.VerifyAllUsed();
}

// Each model of the table, wherever a model is named: the equipment file lists it on a line of its
// own and its reader takes that line as the model; the equipment editor shows it in its box, in
// the table's order, with the other analyzer's box after the last; the limits editor on that
// equipment offers it alone and shows it chosen; the limits file names it and is read back as it;
// and its name is no name of another analyzer. A second list of the models in any of these places
// falls out of step with the table as soon as a model is added.
TEST_F(Equipos, EveryModelOfTheTableIsNamedAlikeByTheFilesAndTheEditors) {
  using namespace corvane::config;
  using namespace corvane::forms;
  // There is one pass per row of kModelosAnalizador, and SCOPED_TRACE names the model in any
  // failure.
  const int modelos = static_cast<int>(kModelosAnalizador.size());
  for (int m = 0; m < modelos; ++m) {
    const FilaAnalizador& fila = kModelosAnalizador[m];
    const std::string nombre(fila.nombre);
    SCOPED_TRACE(nombre);
    ValoresEquipos equipo = EquiposActuales;
    // All model flags are cleared before ticking model m alone, with Other off.
    equipo.modelos = {};
    equipo.modelos[m] = true;
    equipo.otro = false;
    const std::string texto = TextoFicheroEquipos(equipo);
    EXPECT_NE(texto.find("ANALIZADOR    1\r\n              " + nombre + "\r\n"), std::string::npos) << texto;
    corvane::paths::WriteAll("C:\\CORVANE\\MODELO.EQU", texto);
    const Lectura<ValoresEquipos> leido = LeeEquipos("C:\\CORVANE\\MODELO.EQU");
    // tomado must be true, and the values read must equal those written.
    EXPECT_TRUE(leido.tomado);
    EXPECT_EQ(leido.valores, equipo);

    // The read values become LeidoEquipos, with LeidoEquiposRechazado false and CargandoDefinicion
    // at -1, as in the other tests that open the editor on a file read.
    LeidoEquipos = leido.valores;
    LeidoEquiposRechazado = false;
    CargandoDefinicion = -1;
    Abre([&](frmEquip& f) {
      // Captions follow the table's order, and only model m is ticked.
      for (int i = 0; i < modelos; ++i) {
        EXPECT_EQ(f.chkAnaliz[i].Caption(), kModelosAnalizador[i].nombre) << i;
        EXPECT_EQ(f.chkAnaliz[i].Value(), i == m ? vbChecked : vbUnchecked) << i;
      }
      // The box after the last model is the other analyzer's, left clear.
      EXPECT_EQ(f.chkAnaliz[modelos].Caption(), "Otro");
      EXPECT_EQ(f.chkAnaliz[modelos].Value(), vbUnchecked);
      Operator::CloseBox(f);
    });
    // CargandoDefinicion goes back to 0 before the limits editor, which opens on EquiposActuales
    // and LimitesActuales as set next.
    CargandoDefinicion = 0;

    EquiposActuales = leido.valores;
    LimitesActuales.analizador = fila.modelo;
    // The handler is registered before Show raises the editor. ASSERT_EQ inside the lambda leaves
    // only the lambda.
    host.OnModal<frmLimites>([&](frmLimites& f) {
      ASSERT_EQ(f.cboAnalizador.ListCount(), 1);
      EXPECT_EQ(f.cboAnalizador.List(0), nombre);
      EXPECT_EQ(f.cboAnalizador.Text(), nombre);
      Operator::CloseBox(f);
    });
    The<frmLimites>().Show(vbModal);
    // The limits written for that analyzer read back as the same model.
    corvane::paths::WriteAll("C:\\CORVANE\\MODELO.LIM", TextoFicheroLimites(LimitesActuales));
    EXPECT_EQ(LeeLimites("C:\\CORVANE\\MODELO.LIM").valores.analizador, fila.modelo);

    EXPECT_FALSE(FalloNombreAnalizador(nombre).empty());
    host.VerifyAllUsed();
  }
  // No box was shown for any model.
  EXPECT_TRUE(host.Boxes().empty());
}

// OK asks to save when a field holds other than what the window loaded, and only then: an address
// retyped with its text, or with a number its box writes back in that text, is no change; one
// loaded in another text is written back as the number it is, which is one.
TEST_F(Equipos, OkAsksToSaveExactlyWhenAFieldDiffersFromWhatWasLoaded) {
  using namespace corvane::forms;
  // The fields are as in the controller test, and the question is answered No.
  struct Caso {
    std::string nombre;
    std::function<void()> prepara;  // the equipment in use the window opens on, after the template's
    std::function<void(frmEquip&)> opera;
    bool pregunta;
  } casos[] = {
      {"ZVA", {}, [](frmEquip& f) { Operator::Click(f.chkAnaliz[2]); }, true},
      {"PNA", {}, [](frmEquip& f) { Operator::Click(f.chkAnaliz[3]); }, true},
      {"the other analyzer's name", [] { EquiposActuales.otro = true; },
       [](frmEquip& f) { Operator::SetText(f.txtAnalizOtro, "N5230C"); }, true},
      {"LENZE", {}, [](frmEquip& f) { Operator::Click(f.chkPosic[2]); }, true},
      {"an axis of a system", {}, [](frmEquip& f) { Operator::Click(f.chkEjes[7]); }, true},
      {"multiplier", {}, [](frmEquip& f) { Operator::Click(f.chkRF[0]); }, true},
      {"harmonic mixer", {}, [](frmEquip& f) { Operator::Click(f.chkRF[1]); }, true},
      {"analyzer address", {}, [](frmEquip& f) { Operator::SetText(f.txtDirecc[0], "17"); }, true},
      {"source address", {}, [](frmEquip& f) { Operator::SetText(f.txtDirecc[1], "18"); }, true},
      {"test set address", {}, [](frmEquip& f) { Operator::SetText(f.txtDirecc[2], "21"); }, true},
      {"switch address", {}, [](frmEquip& f) { Operator::SetText(f.txtDirecc[3], "8"); }, true},
      {"controller address", {}, [](frmEquip& f) { Operator::SetText(f.txtDirecc[4], "5"); }, true},
      {"local oscillator address", {}, [](frmEquip& f) { Operator::SetText(f.txtDirecc[5], "12"); }, true},
      {"an address loaded as 016, shown back as 16",
       [] { EquiposActuales.direcciones[0] = corvane::text::NumeroDe("016"); }, [](frmEquip&) {}, true},
      {"nothing touched", {}, [](frmEquip&) {}, false},
      {"an address retyped with its text", {}, [](frmEquip& f) { Operator::SetText(f.txtDirecc[0], "16"); }, false},
      {"an address typed as the same number", {},
       [](frmEquip& f) { Operator::SetText(f.txtDirecc[0], "016"); }, false},
      {"an axis ticked and cleared", {},
       [](frmEquip& f) {
         // Ticking and clearing axis 7 leaves it as loaded.
         Operator::Click(f.chkEjes[7]);
         Operator::Click(f.chkEjes[7]);
       },
       false},
      {"the other analyzer's name retyped", [] {
         // Other is ticked and its name loaded as N5230C, so typing the same name is no change.
         EquiposActuales.otro = true;
         EquiposActuales.nombreOtro = "N5230C";
       },
       [](frmEquip& f) { Operator::SetText(f.txtAnalizOtro, "N5230C"); }, false},
  };
  // Each case reloads the current equipment file first, so edits never carry over.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    ASSERT_TRUE(CargaEquipos(FicheroEquiposActual));
    if (c.prepara) c.prepara();
    if (c.pregunta) host.ExpectBox("WARNING", kPregunta, vbNo);
    Abre([&](frmEquip& f) {
      c.opera(f);
      Operator::Click(f.cmdAceptar);
      EXPECT_FALSE(f.IsLoaded());
    });
    host.VerifyAllUsed();
  }
  // The current file still matches the template.
  EXPECT_EQ(corvane::paths::ReadAll(FicheroEquiposActual), corvane::test::Plantilla("EQUIPOS.EQU"));
}

namespace {

// Fixture for the path editor.
class Director : public corvane::test::EscenarioEditor<frmDirector> {};

}  // namespace

TEST_F(Director, BadFormsAreReplacedByTheProgramFolder) {
  using namespace corvane::forms;
  Abre([&](frmDirector& f) {
    EXPECT_EQ(f.lblDirect[1].Caption(), "CLIENTES");
    EXPECT_EQ(f.txtDirect[1].Text(), "C:\\CLIENTES");
    // A forward slash and an empty box are both bad forms.
    Operator::SetText(f.txtDirect[0], "C:/CAL");
    Operator::SetText(f.txtDirect[1], "");
    host.ExpectBox("PATH", "Path format CALIBRACIONES is not valid\r\nA folder starts with its drive and a backslash (C:\\).");
    host.ExpectBox("PATH", "Path format CLIENTES is not valid\r\nA folder starts with its drive and a backslash (C:\\).");
    // OK shows one box per bad folder, in box order, and puts C:\CORVANE in each. The focus ends
    // on the last bad box.
    Operator::Click(f.cmdAceptar);
    EXPECT_EQ(f.txtDirect[0].Text(), "C:\\CORVANE");
    EXPECT_EQ(f.txtDirect[1].Text(), "C:\\CORVANE");
    EXPECT_TRUE(f.txtDirect[1].HasFocus());
    // Esc does not close this editor.
    Operator::Type(f, "\x1b");
    EXPECT_TRUE(f.Visible());
    // Cancel closes it.
    Operator::Click(f.cmdCancelar);
  });
  host.VerifyAllUsed();
}

TEST_F(Director, SavingCreatesTheWorkingFoldersAndRefreshesTheMainWindow) {
  using namespace corvane::forms;
  int refrescos = 0;
  // Counts the main window's refreshes.
  Principal.Actualiza = [&] { ++refrescos; };
  std::string titulo;
  // BuscaCarpeta records the title it is given and writes a new clients folder into the box.
  Principal.BuscaCarpeta = [&](TextBox& caja, const std::string& t, Form&) {
    titulo = t;
    caja.SetText("C:\\NUEVOS\\CLIENTES");
  };
  // The program's own folders are each created on the test drive before the window opens.
  DirectorioInstalacion = "C:\\CORVANE\\VESK.QUI";
  DirectorioHerramientas = "C:\\CORVANE\\EXE";
  DirectorioDefecto = "C:\\CORVANE\\DEFAULT";
  DirectorioAyuda = "C:\\CORVANE\\AYUDA";
  DirectorioTemporal = "C:\\TMP";
  for (const std::string& c : {DirectorioInstalacion, DirectorioHerramientas, DirectorioDefecto, DirectorioAyuda,
                               DirectorioTemporal})
    corvane::paths::MkDir(c);
  Abre([&](frmDirector& f) {
    // The clients folder's browse button calls BuscaCarpeta with the title checked next.
    Operator::Click(f.cmdDirect[1]);
    EXPECT_EQ(titulo, "Search path CLIENTES");
    host.ExpectBox("WARNING", kPregunta, vbYes);
    host.AnswerFileDialog("C:\\CORVANE\\NUEVO.DIR");
    // The new clients folder does not exist yet, so saving creates it and says so.
    host.ExpectBox("AVISO CLIENTES", "Creando C:\\NUEVOS\\CLIENTES");
    Operator::Click(f.cmdAceptar);
  });
  host.VerifyAllUsed();
  // The main window is refreshed once.
  EXPECT_EQ(refrescos, 1);
  EXPECT_EQ(DirectorioClientes, "C:\\NUEVOS\\CLIENTES");
  EXPECT_EQ(FicheroDirectorActual, "C:\\CORVANE\\NUEVO.DIR");
  // Each line pads the name to 19 characters and adds 9 spaces, so paths start at column 29.
  // CALIBRACIONES (13) gets 6 spaces of padding and CLIENTES (8) gets 11. FIN ends the file.
  EXPECT_EQ(corvane::paths::ReadAll("C:\\CORVANE\\NUEVO.DIR"),
            "CALIBRACIONES      " + std::string(9, ' ') + "C:\\CALIBRACIONES\r\nCLIENTES           " +
                std::string(9, ' ') + "C:\\NUEVOS\\CLIENTES\r\nFIN\r\n");
}

TEST_F(Director, OkAsksToSaveExactlyWhenAFolderDiffersFromWhatWasLoaded) {
  using namespace corvane::forms;
  struct Caso {
    std::string nombre;
    std::function<void(frmDirector&)> opera;
    bool pregunta;
  } casos[] = {
      {"calibrations root", [](frmDirector& f) { Operator::SetText(f.txtDirect[0], "C:\\OTRAS"); }, true},
      {"clients root", [](frmDirector& f) { Operator::SetText(f.txtDirect[1], "C:\\OTROS"); }, true},
      {"nothing touched", [](frmDirector&) {}, false},
      {"a root retyped", [](frmDirector& f) { Operator::SetText(f.txtDirect[1], "C:\\CLIENTES"); }, false},
  };
  // Each case opens the window on the same folders, and each answer of No keeps them unchanged.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    if (c.pregunta) host.ExpectBox("WARNING", kPregunta, vbNo);
    Abre([&](frmDirector& f) {
      c.opera(f);
      Operator::Click(f.cmdAceptar);
      EXPECT_FALSE(f.IsLoaded());
    });
    host.VerifyAllUsed();
  }
  // Answering No each time leaves the clients folder in use as loaded.
  EXPECT_EQ(DirectorioClientes, "C:\\CLIENTES");
}

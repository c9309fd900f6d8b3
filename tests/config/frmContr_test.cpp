// The controller editor: enabling rules, loading, key filters, field checks and OK.
#include "config/EditorComun.h"
#include "config/frmContr.h"
#include "tests/config/editores_comun.h"
#include "tests/support/caja_numero.h"

namespace {

// Fixture for the controller editor: each test sets the globals the window reads, calls Abre with
// a lambda that acts on the open window, and queues on host each message box it expects, with the
// answer to give.
class Controladores : public corvane::test::EscenarioEditor<frmContr> {};

}  // namespace

// The window opens on the configuration in use, with axis 1 active and axis 5 linear with both
// axis types listed. OK with nothing edited must close without showing any box.
TEST_F(Controladores, LoadsTheCurrentValuesAndClosesSilentlyWithoutChanges) {
  Abre([](frmContr& f) {
    EXPECT_EQ(f.Caption(), "CONTROLLER CONFIGURATION");
    EXPECT_EQ(f.lblEje[0].Caption(), "Axis 1");
    EXPECT_EQ(f.chkEjeAct[0].Value(), corvane::forms::vbChecked);
    EXPECT_EQ(f.cboTipoEje[4].Text(), "lineal");
    EXPECT_EQ(f.cboTipoEje[4].Items(), (std::vector<std::string>{"rotativo", "lineal"}));
    EXPECT_FALSE(f.txtLimitSup[0].Enabled());  // axis 1 is not limited
    EXPECT_TRUE(f.txtLimitSup[1].Enabled());
    EXPECT_FALSE(f.txtOffset[1].Enabled());    // no offset change
    corvane::forms::Operator::Click(f.cmdAceptar);
  });
  // No box at all was recorded, neither the save question nor a range warning.
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(Controladores, EnablingRules) {
  using namespace corvane::forms;
  // Axis 3 is made inactive in the configuration in use before opening, so its column loads
  // unticked with its boxes off, as the next two checks show.
  ControladoresActuales[2].activo = corvane::config::Respuesta::No;
  Abre([](frmContr& f) {
    // Step 1 of loading follows the typed values; the file's tick enables the column again.
    EXPECT_EQ(f.chkEjeAct[2].Value(), vbUnchecked);
    EXPECT_FALSE(f.txtVelMax[2].Enabled());
    // Ticking Active turns on the boxes of the column, its label included. FullName in the failure
    // message names any control that stayed off.
    Operator::Click(f.chkEjeAct[2]);
    for (Control* c : std::initializer_list<Control*>{&f.lblEje[2], &f.txtLimitSup[2], &f.txtOffset[2],
                                                      &f.cboInvLim[2], &f.txtDistDecel[2]})
      EXPECT_TRUE(c->Enabled()) << c->FullName();
    Operator::Click(f.chkEjeLim[2]);  // limited -> unlimited
    EXPECT_FALSE(f.txtLimitInf[2].Enabled());
    Operator::Click(f.chkDoreroOffset[2]);  // ticked: the offset box stays on
    EXPECT_TRUE(f.txtOffset[2].Enabled());
    // A second click clears Change offset, and the offset box goes off again.
    Operator::Click(f.chkDoreroOffset[2]);
    EXPECT_FALSE(f.txtOffset[2].Enabled());
    // Axis 1 loaded active, so this click clears it, and its conversion factor and its Limited box
    // go off as well.
    Operator::Click(f.chkEjeAct[0]);
    EXPECT_FALSE(f.cboFactorConv[0].Enabled());
    EXPECT_FALSE(f.chkEjeLim[0].Enabled());
    // CloseBox leaves without OK, so no save question is expected.
    Operator::CloseBox(f);
  });
}

TEST_F(Controladores, GreyAnswerKeepsTheColumnAsLoaded) {
  // The Active answer of axis 4 is unreadable in the values read from a file. CargandoDefinicion
  // at -1 has the window open on those read values, as in the tests that load a file. Grey is
  // neither ticked nor cleared, and the column stays enabled.
  LeidoControladores[3].activo = corvane::config::Respuesta::Ilegible;
  CargandoDefinicion = -1;
  Abre([](frmContr& f) {
    EXPECT_EQ(f.chkEjeAct[3].Value(), corvane::forms::vbGrayed);
    EXPECT_TRUE(f.txtVelMax[3].Enabled());
    corvane::forms::Operator::CloseBox(f);
  });
}

TEST_F(Controladores, FieldChecks) {
  using namespace corvane::forms;
  // One focus check: caja picks the box and texto is typed into it. titulo and mensaje give the
  // box expected, and an empty titulo means none. queda is the text left once the focus moves on.
  struct Caso {
    std::function<TextBox&(frmContr&)> caja;
    std::string texto, titulo, mensaje, queda;
    // Not every failure takes the focus back: the lower and upper limits of axis 2 fail, yet their
    // boxes end without the focus.
    bool recuperaFoco;
  } casos[] = {
      {[](frmContr& f) -> TextBox& { return f.txtVelMax[0]; }, "20000", "FUERA DE RANGO Eje1",
       "El rango válido de V. MAX es:\r\n0 <= vel. Máxima <= 10000rpm", "100.0000", true},
      {[](frmContr& f) -> TextBox& { return f.txtVelMax[0]; }, "7", "", "", "7.0000", false},
      {[](frmContr& f) -> TextBox& { return f.txtVelMax[0]; }, "1" + std::string(400, '0'), "FUERA DE RANGO Eje1",
       corvane::test::CajaNoNumero("V. MAX", "1" + std::string(400, '0'), false), "100.0000", true},
      {[](frmContr& f) -> TextBox& { return f.txtLimitInf[1]; }, "-400", "FUERA DE RANGO Eje2",
       "El rango válido de LIM. INFERIOR es:\r\n-360 <= Lim. Inferior <= 360 (°)", "360.0000", false},
      {[](frmContr& f) -> TextBox& { return f.txtLimitSup[1]; }, "500", "FUERA DE RANGO ",
       "El rango válido de LIM. SUPERIOR es:\r\n-360 <= Lim. Superior. <= 360 (°)", "360.0000", false},
      {[](frmContr& f) -> TextBox& { return f.txtDistAcel[0]; }, "7", "FUERA DE RANGO Eje1",
       "El rango válido de DIST. ACEL es:\r\n0 <= Dis. Acel <= 5seg", "0.0000", true},
      {[](frmContr& f) -> TextBox& { return f.txtDistDecel[0]; }, "7", "FUERA DE RANGO Eje1",
       "El rango válido de DIST. DECEL es:\r\n0 <= dist. decel(1) <= 5seg", "0.0000", true},
      {[](frmContr& f) -> TextBox& { return f.txtDistDecel[0]; }, "5", "", "", "5.0000", false},
      {[](frmContr& f) -> TextBox& { return f.txtVentPos[4]; }, "-1", "FUERA DE RANGO Eje5",
       "El rango válido de VENTANA POS. es:\r\n0 <= ventana pos. <= 10000 (cm)", "10000.0000", true},
      {[](frmContr& f) -> TextBox& { return f.txtRangoInf[0]; }, "-361", "FUERA DE RANGO Eje1",
       "El rango válido de RANGO INFERIOR es:\r\n-360 <= Rango Inferior <= 360 (°)", "360.0000", true},
      {[](frmContr& f) -> TextBox& { return f.txtRangoSup[5]; }, "10000", "", "", "10000.0000", false},
  };
  // The cases run in order on one open window, so each sees the edits of those before it. A failed
  // box gets a fixed text of its field, neither what was loaded nor the bound crossed. Axis 1's
  // speed, loaded as 10.0000, becomes 100.0000 after 20000, and -400 in a lower limit becomes
  // 360.0000.
  Abre([&](frmContr& f) {
    for (const Caso& c : casos) {
      TextBox& caja = c.caja(f);
      Operator::SetText(caja, c.texto);
      // The box is queued before the focus change that raises it.
      if (!c.titulo.empty()) host.ExpectBox(c.titulo, c.mensaje);
      // Moving the focus to the help button runs the check of the box left. An accepted number
      // comes back with four decimals, so 7 becomes 7.0000.
      Operator::Focus(f.cmdAyuda);
      EXPECT_EQ(caja.Text(), c.queda) << caja.FullName() << " " << c.texto;
      EXPECT_EQ(caja.HasFocus(), c.recuperaFoco) << caja.FullName() << " " << c.texto;
    }
    // Offset: only while "Change offset" is ticked.
    f.txtOffset[0].SetText("abc");
    // The text is put straight into the box and the check is called directly. While Change offset
    // is clear, the offset check leaves even a text that is no number as it is.
    f.CompruebaCampo(frmContr::kOffset, 0);
    EXPECT_EQ(f.txtOffset[0].Text(), "abc");
    // Ticking Change offset makes the offset checked: 400 is beyond 360, and the box is set to
    // 360.0000.
    Operator::Click(f.chkDoreroOffset[0]);
    Operator::SetText(f.txtOffset[0], "400");
    host.ExpectBox("FUERA DE RANGO Eje1", "El rango válido de OFFSET es:\r\n-360 <= Offset <= 360 (°)");
    Operator::Focus(f.cmdAyuda);
    EXPECT_EQ(f.txtOffset[0].Text(), "360.0000");
    // An axis type the window does not know: only 0 passes, with empty bounds in the box.
    Operator::SetText(f.cboTipoEje[2], "Rotativo");
    // "Rotativo" differs in case from the listed item "rotativo".
    Operator::SetText(f.txtVentReg[2], "0");
    Operator::Focus(f.cmdAyuda);
    // ErrorCampo is -1 after the check of 0 passes.
    EXPECT_EQ(f.ErrorCampo, -1);
    Operator::SetText(f.txtVentReg[2], "5");
    host.ExpectBox("FUERA DE RANGO Eje3", "El rango válido de VENTANA REG. es:\r\n <= ventana Reg. <= ");
    Operator::Focus(f.cmdAyuda);
    // The failed sweep window is set to 0.0000.
    EXPECT_EQ(f.txtVentReg[2].Text(), "0.0000");
    Operator::CloseBox(f);
  });
  // Every box queued in this test was shown.
  host.VerifyAllUsed();
}

// Type sends the keys one at a time through each box's key filter.
TEST_F(Controladores, KeyFilters) {
  using namespace corvane::forms;
  Abre([](frmContr& f) {
    // A speed takes no minus and a single point. Of "-1.2.3", the minus and the second and third
    // points are dropped, leaving 1.23.
    Operator::Type(f.txtVelMax[0], "-1.2.3");
    EXPECT_EQ(f.txtVelMax[0].Text(), "1.23");
    // A limit takes a minus only as its first character. Of "-5-.5.", the second minus and the
    // second point go, leaving -5.5.
    Operator::Type(f.txtLimitSup[1], "-5-.5.");
    EXPECT_EQ(f.txtLimitSup[1].Text(), "-5.5");
    // Letters are dropped.
    Operator::Type(f.txtDistAcel[2], "x2");
    EXPECT_EQ(f.txtDistAcel[2].Text(), "2");
    Operator::CloseBox(f);
  });
}

// OK checks its stages in turn and stops at the first that fails, keeping the window open. Each
// click here gets one step further.
TEST_F(Controladores, OkStopsAtTheFirstEmptyComboAndAtEachFailingStage) {
  using namespace corvane::config;
  using namespace corvane::forms;
  // Axis 3's conversion factor, axis type and limit inversion are emptied in the configuration in
  // use, so the window opens with those three combos empty.
  ControladoresActuales[2].factor = FactorConv::Ninguno;
  ControladoresActuales[2].tipo = TipoEje::Ninguno;
  ControladoresActuales[2].inversion = InversionLimites::Ninguna;
  Abre([&](frmContr& f) {
    host.ExpectBox("WARNING CONV. FACT.", "Enter a concersion factor.");
    // The first click stops at the empty conversion factor and puts the focus on it.
    Operator::Click(f.cmdAceptar);
    EXPECT_TRUE(f.cboFactorConv[2].HasFocus());
    Operator::SetText(f.cboFactorConv[2], "1");
    host.ExpectBox("WARNING AXIS TYPE", "Enter an axis type.");
    // With a factor in place, OK stops at the empty axis type.
    Operator::Click(f.cmdAceptar);
    Operator::SetText(f.cboTipoEje[2], "rotativo");
    host.ExpectBox("LIM. INV.", "Enter limit inversion");
    // Then OK stops at the limit inversion. Once it is set, OK gets past the combos.
    Operator::Click(f.cmdAceptar);
    Operator::SetText(f.cboInvLim[2], "NO");
    // Two bad speeds: the stage shows both boxes, then OK ends.
    f.txtVelMax[1].SetText("");
    f.txtVelMax[4].SetText("20000");
    host.ExpectBox("FUERA DE RANGO Eje2", "El rango válido de V. MAX es:\r\n0 <= vel. Máxima <= 10000rpm");
    host.ExpectBox("FUERA DE RANGO Eje5", "El rango válido de V. MAX es:\r\n0 <= vel. Máxima <= 10000rpm");
    // The speed stage shows both boxes and then ends OK with the window still open.
    Operator::Click(f.cmdAceptar);
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_EQ(f.ErrorCampo, 0);
    // With the speeds reset, the next OK finds the configuration changed. Yes leads to the save
    // dialog, which is answered with a new file name.
    host.ExpectBox("AVISO", "Configuration has changed, Do you like to save the changes?", corvane::forms::vbYes);
    host.AnswerFileDialog("C:\\CORVANE\\NUEVO.CNT");
    Operator::Click(f.cmdAceptar);
    EXPECT_FALSE(f.IsLoaded());
  });
  host.VerifyAllUsed();
  EXPECT_EQ(host.FileDialogs().back().title, "Save controller file");
  EXPECT_EQ(host.FileDialogs().back().filter, "Fichero CONTROLADORES (*.CNT)|*.CNT|Todos los Archivos (*.*)|*.*");
  // The saved file becomes the current one, and its label shows the file name alone.
  EXPECT_EQ(FicheroControladoresActual, "C:\\CORVANE\\NUEVO.CNT");
  EXPECT_EQ(etiquetas["controladores"], "NUEVO.CNT");
  // Axis 2's empty speed was set to 100.0000 by the stage, and it was saved as that text and as
  // the value 100.
  EXPECT_EQ(ControladoresActuales[1].velMax.texto, "100.0000");
  EXPECT_EQ(ControladoresActuales[1].velMax.valor, 100);
  // The loaded text "360" is kept as it is, not rewritten with four decimals.
  EXPECT_EQ(ControladoresActuales[0].limiteSup.texto, "360");  // axis 1 is not limited
  // The file just written loads again.
  EXPECT_TRUE(CargaControladores("C:\\CORVANE\\NUEVO.CNT"));
}

TEST_F(Controladores, NoAndCancelAnswersAndLoadedFile) {
  using namespace corvane::forms;
  Abre([&](frmContr& f) {
    // Typing 20 in axis 1's speed is a change, so OK asks, and Cancel keeps the window open.
    Operator::SetText(f.txtVelMax[0], "20");
    host.ExpectBox("AVISO", "Configuration has changed, Do you like to save the changes?", vbCancel);
    Operator::Click(f.cmdAceptar);
    EXPECT_TRUE(f.IsLoaded());
    // No closes the window without saving, so axis 1's speed stays 10.0000 in the configuration in
    // use.
    host.ExpectBox("AVISO", "Configuration has changed, Do you like to save the changes?", vbNo);
    Operator::Click(f.cmdAceptar);
  });
  EXPECT_EQ(ControladoresActuales[0].velMax.texto, "10.0000");
  // Opened on a loaded file: OK without changes makes it current without writing it.
  corvane::paths::WriteAll("C:\\CORVANE\\B.CNT", corvane::test::Plantilla("CONTROLADORES.CNT"));
  LeeFicheroControladores("C:\\CORVANE\\B.CNT");
  CargandoDefinicion = -1;
  ficheroDialogo = "C:\\CORVANE\\B.CNT";
  Abre([](frmContr& f) { Operator::Click(f.cmdAceptar); });
  // The file opened becomes current and its label shows its name, with no box queued.
  EXPECT_EQ(FicheroControladoresActual, "C:\\CORVANE\\B.CNT");
  EXPECT_EQ(etiquetas["controladores"], "B.CNT");
  host.VerifyAllUsed();
}

TEST_F(Controladores, NewControllerWithNothingLoadedStopsAtTheFirstCombo) {
  using namespace corvane::forms;
  // Every axis is emptied in the configuration in use.
  ControladoresActuales = {};
  // The lambda is registered first because MuestraForzado is what shows the editor as a modal
  // window.
  host.OnModal<frmContr>([&](frmContr& f) {
    // No axis is active, so the speed box is off, and the forced editor has Cancel off.
    EXPECT_FALSE(f.txtVelMax[0].Enabled());
    EXPECT_FALSE(f.cmdCancelar.Enabled());
    host.ExpectBox("WARNING CONV. FACT.", "Enter a concersion factor.");
    // OK stops at the first combo, the conversion factor, and the window stays open.
    Operator::Click(f.cmdAceptar);
    EXPECT_TRUE(f.IsLoaded());
    Operator::CloseBox(f);
  });
  corvane::config::MuestraForzado<frmContr>(nullptr);
  host.VerifyAllUsed();
}

TEST_F(Controladores, LoadedInactiveAxisKeepsTheEnablingOfTheCurrentConfiguration) {
  using namespace corvane::config;
  using namespace corvane::forms;
  std::string t = corvane::test::Plantilla("CONTROLADORES.CNT");
  const std::string antes = "EJE_ACT       S             S             S             S";
  // The replaced text must be in the template, since otherwise find returns npos and replace
  // throws std::out_of_range. The change clears Active for axis 4 in the file.
  t.replace(t.find(antes), antes.size(), "EJE_ACT       S             S             S             N");
  corvane::paths::WriteAll("C:\\CORVANE\\B.CNT", t);
  LeeFicheroControladores("C:\\CORVANE\\B.CNT");
  // Axis 2 is inactive in use but active in the file read.
  ControladoresActuales[1].activo = Respuesta::No;
  LeidoControladores[1].activo = Respuesta::Si;
  // As in the other tests, -1 has the window open on what was read.
  CargandoDefinicion = -1;
  Abre([](frmContr& f) {
    // Axis 4 shows the file's cleared tick.
    EXPECT_EQ(f.chkEjeAct[3].Value(), vbUnchecked);
    EXPECT_TRUE(f.txtVelMax[3].Enabled());  // active in the configuration in use
    EXPECT_EQ(f.chkEjeAct[1].Value(), vbChecked);
    EXPECT_TRUE(f.txtVelMax[1].Enabled());  // enabled again by the file's tick
    EXPECT_TRUE(f.txtLimitSup[1].Enabled());
    Operator::CloseBox(f);
  });
}

// OK asks to save when a field holds other than what the window loaded, and only then: a field
// retyped with its text, or with a number its box writes back in that text, is no change; a number
// loaded in another text is written back in the box's format, which is one. The limits of an axis
// that is not limited are not checked: a text there that is no number is a change, an empty box
// left empty is none.
TEST_F(Controladores, OkAsksToSaveExactlyWhenAFieldDiffersFromWhatWasLoaded) {
  using namespace corvane::forms;
  using corvane::config::Respuesta;
  using corvane::text::NumeroDe;
  // Two clicks return the Active tick to where it was.
  auto reactiva = [](frmContr& f, int i) {
    // Disabling and enabling an axis enables every box of its column, the limits included.
    Operator::Click(f.chkEjeAct[i]);
    Operator::Click(f.chkEjeAct[i]);
  };
  struct Caso {
    std::string nombre;
    std::function<void()> prepara;  // the drive parameters the window opens on, after the template's
    std::function<void(frmContr&)> opera;
    // pregunta says whether OK must ask to save. The answer given is No, so nothing is written.
    bool pregunta;
  } casos[] = {
      {"enabled axis", {}, [](frmContr& f) { Operator::Click(f.chkEjeAct[3]); }, true},
      {"limited axis", {}, [](frmContr& f) { Operator::Click(f.chkEjeLim[0]); }, true},
      {"upper limit", {}, [](frmContr& f) { Operator::SetText(f.txtLimitSup[1], "80"); }, true},
      {"lower limit", {}, [](frmContr& f) { Operator::SetText(f.txtLimitInf[1], "-80"); }, true},
      {"change offset", {}, [](frmContr& f) { Operator::Click(f.chkDoreroOffset[0]); }, true},
      {"offset", [] { ControladoresActuales[0].cambiaOffset = Respuesta::Si; },
       [](frmContr& f) { Operator::SetText(f.txtOffset[0], "5"); }, true},
      {"conversion factor", {}, [](frmContr& f) { Operator::SetText(f.cboFactorConv[0], "-1"); }, true},
      {"max. speed", {}, [](frmContr& f) { Operator::SetText(f.txtVelMax[0], "20"); }, true},
      {"position window", {}, [](frmContr& f) { Operator::SetText(f.txtVentPos[0], "0.02"); }, true},
      {"sweep window", {}, [](frmContr& f) { Operator::SetText(f.txtVentReg[0], "0.6"); }, true},
      {"axis type", [] { ControladoresActuales[0].rangoInf = NumeroDe("0.0000"); },
       [](frmContr& f) { Operator::SetText(f.cboTipoEje[0], "lineal"); }, true},
      {"upper range", {}, [](frmContr& f) { Operator::SetText(f.txtRangoSup[0], "300"); }, true},
      {"lower range", {}, [](frmContr& f) { Operator::SetText(f.txtRangoInf[0], "-300"); }, true},
      {"invert limit", {}, [](frmContr& f) { Operator::SetText(f.cboInvLim[0], "SI"); }, true},
      {"acceleration distance", {}, [](frmContr& f) { Operator::SetText(f.txtDistAcel[0], "2"); }, true},
      {"deceleration distance", {}, [](frmContr& f) { Operator::SetText(f.txtDistDecel[0], "2"); }, true},
      {"a speed loaded as 10, shown back as 10.0000", [] { ControladoresActuales[0].velMax = NumeroDe("10"); },
       [](frmContr&) {}, true},
      {"a text that is no number in the upper limit of an axis not limited", [] { ControladoresActuales[0].limiteSup = {}; },
       [&](frmContr& f) {
         // The reload turns on axis 1's limit boxes, which stay off while the axis is not limited.
         // "-" alone is no number and differs from the empty loaded limit.
         reactiva(f, 0);
         Operator::SetText(f.txtLimitSup[0], "-");
       },
       true},
      {"nothing touched", {}, [](frmContr&) {}, false},
      {"a speed retyped with its text", {}, [](frmContr& f) { Operator::SetText(f.txtVelMax[0], "10.0000"); }, false},
      {"a speed typed as the same number", {}, [](frmContr& f) { Operator::SetText(f.txtVelMax[0], "10"); }, false},
      {"a factor retyped", {}, [](frmContr& f) { Operator::SetText(f.cboFactorConv[0], "1"); }, false},
      {"an axis disabled and enabled again", {}, [&](frmContr& f) { reactiva(f, 0); }, false},
      {"an empty upper limit of an axis not limited left empty", [] { ControladoresActuales[0].limiteSup = {}; },
       [&](frmContr& f) {
         reactiva(f, 0);
         // Typing 5 and then clearing leaves the box empty, as it was loaded, so OK sees no
         // change.
         Operator::SetText(f.txtLimitSup[0], "5");
         Operator::SetText(f.txtLimitSup[0], "");
       },
       false},
  };
  // Each case starts from the current file loaded again, so no case sees another's edits. prepara
  // runs after that load and before the window opens.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    ASSERT_TRUE(CargaControladores(FicheroControladoresActual));
    if (c.prepara) c.prepara();
    // The answer is No, so the file is never written.
    if (c.pregunta) host.ExpectBox("AVISO", "Configuration has changed, Do you like to save the changes?", vbNo);
    Abre([&](frmContr& f) {
      c.opera(f);
      Operator::Click(f.cmdAceptar);
      EXPECT_FALSE(f.IsLoaded());
    });
    host.VerifyAllUsed();
  }
  // After every case, the current file still matches the template byte for byte.
  EXPECT_EQ(corvane::paths::ReadAll(FicheroControladoresActual), corvane::test::Plantilla("CONTROLADORES.CNT"));
}

// The limits editor: loading, key filters, the check of every box, OK's paths and the forced mode.
#include "config/EditorComun.h"
#include "config/frmLimites.h"
#include "base/Globales.h"
#include "tests/config/editores_comun.h"
#include "tests/support/caja_numero.h"

namespace {

class Limites : public corvane::test::EscenarioEditor<frmLimites> {};

const std::string kCrLf = "\r\n";

std::string Aviso(const std::string& sujeto) {
  return sujeto + kCrLf + "is not available." + kCrLf + "Please select one of the list.";
}

}  // namespace

TEST_F(Limites, ShowsTheCurrentLimitsAndClosesSilentlyWithoutChanges) {
  using namespace corvane::forms;
  using namespace corvane::config;
  Abre([](frmLimites& f) {
    EXPECT_EQ(f.Caption(), "LIMIT CONFIGURATION");
    EXPECT_EQ(f.lblEje[3].Caption(), "POL");
    EXPECT_EQ(f.txtProg[5].Text(), "6");
    EXPECT_EQ(f.txtVelMax[0].Text(), "50.00");
    EXPECT_EQ(f.cboAnalizador.Items(), (std::vector<std::string>{"8510", "8530", "ZVA", "PNA"}));
    EXPECT_EQ(f.cboAnalizador.Text(), "PNA");
    EXPECT_EQ(f.cboArmonico.ListCount(), 3);
    // AZIM and ROLL are not limited: their limit boxes are off; ELEV's are on.
    EXPECT_FALSE(f.txtLimIda[0].Enabled());
    EXPECT_FALSE(f.txtLimRet[1].Enabled());
    EXPECT_TRUE(f.txtLimRet[2].Enabled());
    // Fundamental mode: neither factor nor subharmonic.
    EXPECT_FALSE(f.txtFactorMultip.Enabled());
    EXPECT_FALSE(f.lblSubArmon.Enabled());
    Operator::Select(f.cboArmonico, kArmonicoMultiplicador);
    EXPECT_TRUE(f.txtFactorMultip.Enabled());
    EXPECT_FALSE(f.txtSubArmon.Enabled());
    Operator::Select(f.cboArmonico, kArmonicoFundamental);
    Operator::Click(f.cmdAceptar);
  });
  EXPECT_TRUE(host.Boxes().empty());
  EXPECT_TRUE(etiquetas.empty());
}

TEST_F(Limites, EachBoxIsCheckedWhenItLosesTheFocus) {
  using namespace corvane::forms;
  struct Caso {
    std::function<TextBox&(frmLimites&)> caja;
    std::string texto, titulo, mensaje, queda;
  } casos[] = {
      {[](frmLimites& f) -> TextBox& { return f.txtVelMax[0]; }, "150", "FUERA DE RANGO AZIM",
       "El rango válido de VELOCIDADES MÁXIMAS es:\r\n0 <= Vmax <= 100 (rpm)", "0.00"},
      {[](frmLimites& f) -> TextBox& { return f.txtVelMax[4]; }, "101", "FUERA DE RANGO EJEX",
       "El rango válido de VELOCIDADES MÁXIMAS es:\r\n0 <= Vmax <= 100 (cm/s)", "0.00"},
      {[](frmLimites& f) -> TextBox& { return f.txtVelMax[0]; }, "50", "", "", "50.00"},
      // A pasted text that is not wholly a number is refused, never read by its leading digits.
      {[](frmLimites& f) -> TextBox& { return f.txtVelMax[1]; }, "12,5", "FUERA DE RANGO ROLL",
       corvane::test::CajaNoNumero("VELOCIDADES MÁXIMAS", "12,5", false), "0.00"},
      {[](frmLimites& f) -> TextBox& { return f.txtTolera[0]; }, "0.5", "", "", "0.500"},
      {[](frmLimites& f) -> TextBox& { return f.txtTolera[0]; }, "0.005", "FUERA DE RANGO AZIM",
       "El rango válido de TOLERANCIAS es:\r\n0.01 <= T <= 0.99 (°)", "0.010"},
      {[](frmLimites& f) -> TextBox& { return f.txtPtoRep[4]; }, "-1", "FUERA DE RANGO EJEX",
       "El rango válido de PTO. de REPOSO es:\r\n0 <= Pto. Rep. <= 10000 (cm)", "5000.00"},
      {[](frmLimites& f) -> TextBox& { return f.txtPtoRep[2]; }, "-361", "FUERA DE RANGO ELEV",
       "El rango válido de PTO. de REPOSO es:\r\n-360 <= Pto. Rep. <= 360 (°)", "0.00"},
      {[](frmLimites& f) -> TextBox& { return f.txtLimIda[2]; }, "400", "FUERA DE RANGO ELEV",
       "El rango válido de LIM. de IDA es:\r\n-360 <= Lim. Ida. <= 360 (°)", "360.00"},
      {[](frmLimites& f) -> TextBox& { return f.txtLimRet[5]; }, "-5", "FUERA DE RANGO EJEY",
       "El rango válido de LIM. de RET es:\r\n0 <= Lim. Ret. <= 10000 (cm)", "0.00"},
      // A whole number is written back as the number it is.
      {[](frmLimites& f) -> TextBox& { return f.txtProg[0]; }, "03", "", "", "3"},
      {[](frmLimites& f) -> TextBox& { return f.txtProg[0]; }, "7", "FUERA DE RANGO AZIM (SIN DECIMALES)",
       "El rango válido de PROGRAMADORES es:\r\n1 <= Prog. <= 6", "1"},
      {[](frmLimites& f) -> TextBox& { return f.txtLimFrec[1]; }, "2", "OUT OF RANGE",
       "Frequency limits must have\r\nascending values", "3.00"},
      {[](frmLimites& f) -> TextBox& { return f.txtLimFrec[0]; }, "400", "FUERA DE RANGO ",
       "El rango válido de FRECUENCIAS es:\r\n0.1 <= f <= 300 (GHz)", "0.10"},
      {[](frmLimites& f) -> TextBox& { return f.txtLimPot[2]; }, "5", "", "", "5.00"},
      {[](frmLimites& f) -> TextBox& { return f.txtLimPot[2]; }, "6", "OUT OF RANGE",
       "Power limits must have\r\ndescending or equals values.", "5.00"},
      {[](frmLimites& f) -> TextBox& { return f.txtFrecMax; }, "0.05", "FUERA DE RANGO ",
       "El rango válido de FRECUENCIAS es:\r\n0.1 <= f <= 300 (GHz)", "300.000"},
      {[](frmLimites& f) -> TextBox& { return f.txtFrecMin; }, "1", "", "", "1.000"},
      {[](frmLimites& f) -> TextBox& { return f.txtFrecMax; }, "0.5", "OUT OF RANGE",
       "Max. Frec. must be higher or equal to Min. Frec.\r\nfmin <= fmax", "2.000"},
      {[](frmLimites& f) -> TextBox& { return f.txtFrecMax; }, "1", "", "", "1.000"},
      {[](frmLimites& f) -> TextBox& { return f.txtSubArmon; }, "11", "FUERA DE RANGO  (SIN DECIMALES)",
       "El rango válido de SUBARMÓNICO es:\r\n1 <= Ns <= 10", "1"},
      {[](frmLimites& f) -> TextBox& { return f.txtFactorMultip; }, "1000", "", "", "1000"},
      {[](frmLimites& f) -> TextBox& { return f.txtFactorMultip; }, "1001", "FUERA DE RANGO  (SIN DECIMALES)",
       "El rango válido de FACTOR de MULTIPLICACIÓN es:\r\n1 <= Fm <= 1000", "1"},
  };
  Abre([&](frmLimites& f) {
    Operator::Select(f.cboArmonico, corvane::config::kArmonicoMezcla);
    for (const Caso& c : casos) {
      TextBox& caja = c.caja(f);
      Operator::SetText(caja, c.texto);
      if (!c.titulo.empty()) host.ExpectBox(c.titulo, c.mensaje);
      Operator::Focus(f.cmdAyuda);
      EXPECT_EQ(caja.Text(), c.queda) << caja.FullName() << " " << c.texto;
      // A failed box takes the focus back.
      EXPECT_EQ(caja.HasFocus(), !c.titulo.empty()) << caja.FullName() << " " << c.texto;
      EXPECT_EQ(caja.SelStart(), 0);
    }
    // The failed forward limit made ELEV limited (it already was); its check box stays checked.
    EXPECT_EQ(f.chkLimitarEje[2].Value(), vbChecked);
    Operator::CloseBox(f);
  });
  host.VerifyAllUsed();
}

TEST_F(Limites, ANumberBeyondADoubleGetsItsBoxAndIsNotComparedWithItsNeighbour) {
  using namespace corvane::forms;
  const std::string grande = "1" + std::string(400, '0');
  Abre([&](frmLimites& f) {
    Operator::SetText(f.txtLimFrec[0], grande);
    host.ExpectBox("FUERA DE RANGO ", corvane::test::CajaNoNumero("FRECUENCIAS", grande, false));
    Operator::Focus(f.cmdAyuda);
    EXPECT_EQ(f.txtLimFrec[0].Text(), "0.10");
    Operator::Focus(f.cmdAyuda);  // the failed box had taken the focus back
    // Neighbours as a file may leave them, not yet checked: the box after one is not compared
    // with it; the unreadable box fails its own check when it is checked.
    f.txtLimFrec[0].SetText(grande);
    Operator::SetText(f.txtLimFrec[1], "2");
    f.txtFrecMin.SetText(grande);
    Operator::SetText(f.txtFrecMax, "5");
    f.txtLimPot[0].SetText("-" + grande);
    Operator::SetText(f.txtLimPot[1], "5");
    Operator::Focus(f.cmdAyuda);
    EXPECT_EQ(f.txtLimFrec[1].Text(), "2.00");
    EXPECT_EQ(f.txtFrecMax.Text(), "5.000");
    EXPECT_EQ(f.txtLimPot[1].Text(), "5.00");
    Operator::CloseBox(f);
  });
  host.VerifyAllUsed();
}

TEST_F(Limites, KeyFilters) {
  using namespace corvane::forms;
  struct Caso {
    std::function<TextBox&(frmLimites&)> caja;
    std::string teclas, queda;
  } casos[] = {
      {[](frmLimites& f) -> TextBox& { return f.txtProg[0]; }, "a.-3", "3"},
      {[](frmLimites& f) -> TextBox& { return f.txtVelMax[0]; }, "7.5.x-", "7.5"},
      {[](frmLimites& f) -> TextBox& { return f.txtVelMax[1]; }, "1\b4", "4"},
      {[](frmLimites& f) -> TextBox& { return f.txtPtoRep[0]; }, "-1.5-", "-1.5"},
      {[](frmLimites& f) -> TextBox& { return f.txtLimPot[0]; }, "-5-", "-5"},
      {[](frmLimites& f) -> TextBox& { return f.txtFrecMin; }, "-3", "3"},
      {[](frmLimites& f) -> TextBox& { return f.txtFactorMultip; }, "12.", "12"},
      // A decimal comma is the decimal point, never a key that vanishes ("1,5" would read 15).
      {[](frmLimites& f) -> TextBox& { return f.txtVelMax[2]; }, "1,5", "1.5"},
      {[](frmLimites& f) -> TextBox& { return f.txtPtoRep[1]; }, "-2,5,", "-2.5"},
  };
  // Every character dropped is heard: "a.-" / ".x-" / "-" / "-" / "-" / "." / "," (after a point).
  const int caidas = 3 + 3 + 1 + 1 + 1 + 1 + 1;
  Abre([&](frmLimites& f) {
    Operator::Select(f.cboArmonico, corvane::config::kArmonicoMezcla);
    for (const Caso& c : casos) {
      TextBox& caja = c.caja(f);
      Operator::Type(caja, c.teclas);
      EXPECT_EQ(caja.Text(), c.queda) << caja.FullName() << " " << c.teclas;
    }
    // A "." typed over a whole selection replaces it, the point it held included: ".5" is 0.5.
    for (const char* teclas : {".5", ",5"}) {
      Operator::Focus(f.txtTolera[0]);
      EXPECT_EQ(f.txtTolera[0].SelLength(), static_cast<int>(f.txtTolera[0].Text().size()));
      Operator::Type(f, teclas);
      EXPECT_EQ(f.txtTolera[0].Text(), ".5");
      Operator::Focus(f.txtTolera[1]);
      EXPECT_EQ(f.txtTolera[0].Text(), "0.500");
    }
    EXPECT_EQ(host.Beeps(), caidas);
    Operator::CloseBox(f);
  });
}

TEST_F(Limites, OkAnswersNoCancelAndYes) {
  using namespace corvane::forms;
  // Cancel keeps the window; No closes it with nothing written.
  Abre([&](frmLimites& f) {
    Operator::SetText(f.txtVelMax[2], "75");
    host.ExpectBox("WARNING", "Configuration has changed, Do you want to save the changes?", vbCancel);
    Operator::Click(f.cmdAceptar);
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_EQ(f.txtVelMax[2].Text(), "75.00");
    host.ExpectBox("WARNING", "Configuration has changed, Do you want to save the changes?", vbNo);
    Operator::Click(f.cmdAceptar);
  });
  EXPECT_EQ(LimitesActuales.velMax[2].texto, "50.00");
  EXPECT_EQ(corvane::paths::ReadAll(FicheroLimitesActual), corvane::test::Plantilla("LIMITES.LIM"));

  // Yes, then the save dialog cancelled: still open; Yes again and a name: saved and current.
  Abre([&](frmLimites& f) {
    Operator::SetText(f.txtVelMax[2], "75");
    host.ExpectBox("WARNING", "Configuration has changed, Do you want to save the changes?", vbYes);
    host.CancelFileDialog();
    Operator::Click(f.cmdAceptar);
    EXPECT_TRUE(f.IsLoaded());
    host.ExpectBox("WARNING", "Configuration has changed, Do you want to save the changes?", vbYes);
    host.AnswerFileDialog("C:\\CORVANE\\OTRO.LIM");
    Operator::Click(f.cmdAceptar);
    EXPECT_FALSE(f.IsLoaded());
  });
  ASSERT_EQ(host.FileDialogs().size(), 2u);
  const FileDialogRequest& d = host.FileDialogs()[1];
  EXPECT_EQ(d.kind, FileDialogKind::Save);
  EXPECT_EQ(d.title, "Save limit file");
  EXPECT_EQ(d.filter, "Fichero LÍMITES (*.LIM)|*.LIM|Todos los Archivos (*.*)|*.*");
  EXPECT_EQ(d.flags, cdlOFNOverwritePrompt);
  EXPECT_EQ(d.initDir, "C:\\CORVANE");
  EXPECT_EQ(FicheroLimitesActual, "C:\\CORVANE\\OTRO.LIM");
  EXPECT_EQ(LimitesActuales.velMax[2].texto, "75.00");
  EXPECT_EQ(etiquetas["limites"], "OTRO.LIM");
  std::string guardado = corvane::paths::ReadAll("C:\\CORVANE\\OTRO.LIM");
  EXPECT_NE(guardado.find("VEL_MAX       50.00         50.00         75.00"), std::string::npos);
  // The saved file loads cleanly.
  EXPECT_TRUE(CargaLimites("C:\\CORVANE\\OTRO.LIM"));
}

TEST_F(Limites, FailedSaveKeepsTheWindowOpenAndTheCurrentFile) {
  using namespace corvane::forms;
  std::filesystem::create_directory(rango.Host("CORVANE/.LIMITES.LIM.guardando"));
  Abre([&](frmLimites& f) {
    Operator::SetText(f.txtVelMax[2], "75");
    host.ExpectBox("WARNING", "Configuration has changed, Do you want to save the changes?", vbYes);
    host.AnswerFileDialog("C:\\CORVANE\\LIMITES.LIM");
    host.AnswerBox(vbOK);
    Operator::Click(f.cmdAceptar);
    EXPECT_TRUE(f.IsLoaded());
    Operator::CloseBox(f);
  });
  EXPECT_EQ(host.Boxes().back().title, "ERROR LÍMITES");
  EXPECT_EQ(corvane::paths::ReadAll("C:\\CORVANE\\LIMITES.LIM"), corvane::test::Plantilla("LIMITES.LIM"));
  EXPECT_EQ(LimitesActuales.velMax[2].texto, "50.00");
}

TEST_F(Limites, OkRechecksEveryBoxIncludingDisabledOnes) {
  using namespace corvane::forms;
  // AZIM is unlimited and its stored forward limit is out of range: OK resets it and limits the axis.
  std::string t = corvane::test::Plantilla("LIMITES.LIM");
  t.replace(t.find("180.00"), 6, "400.00");
  corvane::paths::WriteAll("C:\\CORVANE\\MAL.LIM", t);
  LeeFicheroLimites("C:\\CORVANE\\MAL.LIM");
  CargandoDefinicion = -1;
  Abre([&](frmLimites& f) {
    EXPECT_FALSE(f.txtLimIda[0].Enabled());
    host.ExpectBox("FUERA DE RANGO AZIM", "El rango válido de LIM. de IDA es:\r\n-360 <= Lim. Ida. <= 360 (°)");
    Operator::Click(f.cmdAceptar);
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_EQ(f.txtLimIda[0].Text(), "360.00");
    EXPECT_EQ(f.chkLimitarEje[0].Value(), corvane::forms::vbChecked);
    EXPECT_TRUE(f.txtLimIda[0].Enabled());
    Operator::CloseBox(f);
  });
  host.VerifyAllUsed();
}

TEST_F(Limites, EmptyChoicesWarnAtLoadingAndStopOk) {
  using namespace corvane::config;
  using namespace corvane::forms;
  // An equipment without analyzers: the list is empty.
  EquiposActuales.modelos = {};
  EquiposActuales.otro = false;
  host.ExpectBox("WARNING LIMITS", Aviso("The selected analyzer"));
  Abre([&](frmLimites& f) {
    EXPECT_EQ(f.cboAnalizador.ListCount(), 0);
    host.ExpectBox("WARNING LIMITS", Aviso("The selected analyzer"));
    Operator::Click(f.cmdAceptar);
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_TRUE(f.cboAnalizador.HasFocus());
    Operator::CloseBox(f);
  });
  // A stored harmonic text the list cannot show: "armoic" from a file, "armonic" otherwise.
  EquiposActuales.modelos = {false, false, false, true};
  LimitesActuales.armonico = Armonico::Ninguno;
  host.ExpectBox("WARNING LIMITS", Aviso("The selected armonic"));
  Abre([&](frmLimites& f) {
    EXPECT_TRUE(f.txtFactorMultip.Enabled());  // no mode selected: both boxes stay on
    host.ExpectBox("WARNING LIMITS", Aviso("The selected armonic"));
    Operator::Click(f.cmdAceptar);
    Operator::CloseBox(f);
  });
  LeidoLimites.armonico = Armonico::Ninguno;
  LeidoLimites.testSet[0] = Puerto::b1;  // a receiver port in the reference slot is refused
  CargandoDefinicion = -1;
  host.ExpectBox("WARNING LIMITS", Aviso("The selected TEST-SET"));
  host.ExpectBox("WARNING LIMITS", Aviso("The selected armoic"));
  Abre([&](frmLimites& f) {
    host.ExpectBox("WARNING LIMITS", Aviso("The selected TEST-SET(0) "));
    Operator::Click(f.cmdAceptar);
    Operator::CloseBox(f);
  });
  host.VerifyAllUsed();
}

TEST_F(Limites, AxesNotInUseShowProgrammerZero) {
  corvane::test::UsaRanuras({true, false, true, true, true, true});
  Abre([&](frmLimites& f) {
    EXPECT_EQ(f.txtProg[1].Text(), "0");
    EXPECT_EQ(f.ValoresIniciales.programador[1].texto, "2");
    EXPECT_FALSE(f.txtVelMax[1].Enabled());
    EXPECT_FALSE(f.chkLimitarEje[1].Enabled());
    // The shown "0" differs from the stored programmer: OK reports a change.
    host.ExpectBox("WARNING", "Configuration has changed, Do you want to save the changes?", corvane::forms::vbNo);
    corvane::forms::Operator::Click(f.cmdAceptar);
  });
  host.VerifyAllUsed();
}

TEST_F(Limites, LoadedFileBecomesCurrentOnOkWithoutChanges) {
  corvane::paths::WriteAll("C:\\CORVANE\\B.LIM", corvane::test::Plantilla("LIMITES.LIM"));
  LeeFicheroLimites("C:\\CORVANE\\B.LIM");
  CargandoDefinicion = -1;
  ficheroDialogo = "C:\\CORVANE\\B.LIM";
  Abre([](frmLimites& f) { corvane::forms::Operator::Click(f.cmdAceptar); });
  EXPECT_EQ(FicheroLimitesActual, "C:\\CORVANE\\B.LIM");
  EXPECT_EQ(etiquetas["limites"], "B.LIM");
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(Limites, ForcedEditorIgnoresEscapeAndCancel) {
  using namespace corvane::forms;
  ficheroDialogo = "C:\\CORVANE\\EQUIPOS.EQU";  // another window's file: a forced editor leaves it alone
  host.OnModal<frmLimites>([&](frmLimites& f) {
    EXPECT_FALSE(f.cmdCancelar.Enabled());
    EXPECT_EQ(f.CancelButton(), nullptr);
    Operator::Type(f, "\x1b");
    EXPECT_TRUE(f.Visible());
    EXPECT_THROW(Operator::Click(f.cmdCancelar), OperatorError);
    Operator::Click(f.cmdAceptar);
  });
  corvane::config::MuestraForzado<frmLimites>(nullptr);
  EXPECT_EQ(FicheroLimitesActual, "C:\\CORVANE\\LIMITES.LIM");
  EXPECT_TRUE(etiquetas.empty());
  // Next opening: Cancel is back.
  Abre([](frmLimites& f) {
    EXPECT_TRUE(f.cmdCancelar.Enabled());
    Operator::Type(f, "\x1b");
    EXPECT_FALSE(f.IsLoaded());
  });
}

TEST_F(Limites, GreyLimitFlagKeepsTheLimitBoxesAndEnterRunsOk) {
  using namespace corvane::forms;
  LimitesActuales.limitar[0] = corvane::config::Respuesta::Ilegible;
  DirectorioAyuda = "C:\\CORVANE\\AYUDA";
  Abre([&](frmLimites& f) {
    EXPECT_EQ(f.chkLimitarEje[0].Value(), corvane::forms::vbGrayed);
    EXPECT_TRUE(f.txtLimIda[0].Enabled());
    // Enter in a box holding a bad value clicks OK, whose re-check catches it.
    host.ExpectBox("FUERA DE RANGO AZIM", "El rango válido de VELOCIDADES MÁXIMAS es:\r\n0 <= Vmax <= 100 (rpm)");
    Operator::Type(f.txtVelMax[0], "150\r");
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_EQ(f.txtVelMax[0].Text(), "0.00");
    Operator::Click(f.cmdAyuda);
    Operator::CloseBox(f);
  });
  host.VerifyAllUsed();
  ASSERT_EQ(host.HelpRequests().size(), 1u);
  EXPECT_EQ(host.HelpRequests()[0], std::make_pair(std::string("C:\\CORVANE\\AYUDA\\Ayuda_Quolmar.hlp"), 11));
}

TEST_F(Limites, OkRewritesStoredValuesInTheBoxFormats) {
  using namespace corvane::forms;
  // A speed stored as "10" comes back as "10.00" from OK's re-check: a change without an edit.
  // A programmer of 2.5 is no whole number: its reader names it and leaves it empty, and OK's
  // check puts "1" in its place.
  std::string t = corvane::test::Plantilla("LIMITES.LIM");
  t.replace(t.find("VEL_MAX       50.00"), 19, "VEL_MAX       10");
  t.replace(t.find("PROGRAMADOR   1"), 15, "PROGRAMADOR   2.5");
  corvane::paths::WriteAll("C:\\CORVANE\\C.LIM", t);
  host.ExpectBox("AVISO LIMITES", "Se han ignorado algunas entradas, compruebe la configuración\r\nC:\\CORVANE\\C.LIM, line 2: "
                                  "PROGRAMADOR of AZIM \"2.5\" is not a whole number (digits and an optional \"-\").");
  LeeFicheroLimites("C:\\CORVANE\\C.LIM");
  CargandoDefinicion = -1;
  Abre([&](frmLimites& f) {
    host.ExpectBox("FUERA DE RANGO AZIM (SIN DECIMALES)", "El rango válido de PROGRAMADORES es:\r\n1 <= Prog. <= 6");
    Operator::Click(f.cmdAceptar);
    EXPECT_EQ(f.txtProg[0].Text(), "1");
    host.ExpectBox("WARNING", "Configuration has changed, Do you want to save the changes?", corvane::forms::vbNo);
    Operator::Click(f.cmdAceptar);
    EXPECT_EQ(f.txtVelMax[0].Text(), "10.00");
  });
  host.VerifyAllUsed();
  EXPECT_EQ(FicheroLimitesActual, "C:\\CORVANE\\LIMITES.LIM");
}

// A LIMITAR answer the file's reader could not read is shown grey; start-up refuses such a file, so
// OK does not keep it: a grey box of an axis in use needs the operator's answer; one of an axis no
// system uses (which the operator cannot change) is cleared, and the file saved answers "N".
TEST_F(Limites, OkKeepsNoUnreadableLimitAnswer) {
  using namespace corvane::forms;
  const std::string limitar = "LIMITAR       N             N             S             N             S             S";
  const std::string gris = "LIMITAR       s             N             S             N             S             S";
  auto variante = [&](const std::string& ruta, const std::string& programador) {
    std::string t = corvane::test::Plantilla("LIMITES.LIM");
    t.replace(t.find(limitar), limitar.size(), gris);
    t.replace(t.find("PROGRAMADOR   1"), 15, "PROGRAMADOR   " + programador);
    corvane::paths::WriteAll(ruta, t);
  };
  // The Load item: the reader's warning, then the editor on what it read.
  auto carga = [&](const std::string& ruta) {
    host.AnswerBox(vbOK);
    LeeFicheroLimites(ruta);
    CargandoDefinicion = -1;
    ficheroDialogo = ruta;
  };

  variante("C:\\CORVANE\\GRIS.LIM", "1");
  host.AnswerBox(vbOK);
  EXPECT_FALSE(CargaLimites("C:\\CORVANE\\GRIS.LIM"));
  ASSERT_TRUE(CargaLimites("C:\\CORVANE\\LIMITES.LIM"));
  carga("C:\\CORVANE\\GRIS.LIM");
  Abre([&](frmLimites& f) {
    ASSERT_EQ(f.chkLimitarEje[0].Value(), vbGrayed);
    host.ExpectBox("WARNING LIMITS", "The answer of Limit axis? of AZIM could not be read from the file.\r\nPlease tick or clear it.");
    Operator::Click(f.cmdAceptar);
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_TRUE(f.chkLimitarEje[0].HasFocus());
    Operator::Click(f.chkLimitarEje[0]);  // ticked
    Operator::Click(f.chkLimitarEje[0]);  // cleared
    host.ExpectBox("WARNING", "Configuration has changed, Do you want to save the changes?", vbYes);
    host.AnswerFileDialog("C:\\CORVANE\\GRIS.LIM");
    Operator::Click(f.cmdAceptar);
    EXPECT_FALSE(f.IsLoaded());
  });
  host.VerifyAllUsed();
  EXPECT_NE(corvane::paths::ReadAll("C:\\CORVANE\\GRIS.LIM").find(limitar), std::string::npos);
  EXPECT_TRUE(CargaLimites("C:\\CORVANE\\GRIS.LIM"));

  // The same answer on an axis no system uses: cleared by OK without a word, saved as "N".
  corvane::test::SinUsoRanura(0);
  variante("C:\\CORVANE\\GRIS2.LIM", "0");
  carga("C:\\CORVANE\\GRIS2.LIM");
  Abre([&](frmLimites& f) {
    EXPECT_FALSE(f.chkLimitarEje[0].Enabled());
    host.ExpectBox("WARNING", "Configuration has changed, Do you want to save the changes?", vbYes);
    host.AnswerFileDialog("C:\\CORVANE\\GRIS2.LIM");
    Operator::Click(f.cmdAceptar);
    EXPECT_FALSE(f.IsLoaded());
  });
  host.VerifyAllUsed();
  EXPECT_NE(corvane::paths::ReadAll("C:\\CORVANE\\GRIS2.LIM").find(limitar), std::string::npos);
  EXPECT_TRUE(CargaLimites("C:\\CORVANE\\GRIS2.LIM"));
}

// OK asks to save when a field holds other than what the window loaded, and only then: a field
// retyped with its text, or with a number its box writes back in that text, is no change; a number
// loaded in another text than its box's format is written back in that format, which is one.
TEST_F(Limites, OkAsksToSaveExactlyWhenAFieldDiffersFromWhatWasLoaded) {
  using namespace corvane::forms;
  using corvane::config::Armonico;
  using corvane::text::NumeroDe;
  struct Caso {
    std::string nombre;
    std::function<void()> prepara;  // the limits in use the window opens on, after the template's
    std::function<void(frmLimites&)> opera;
    bool pregunta;
  } casos[] = {
      {"programmer", {}, [](frmLimites& f) { Operator::SetText(f.txtProg[0], "2"); }, true},
      {"max. speed", {}, [](frmLimites& f) { Operator::SetText(f.txtVelMax[1], "40"); }, true},
      {"tolerance", {}, [](frmLimites& f) { Operator::SetText(f.txtTolera[2], "0.06"); }, true},
      {"home position", {}, [](frmLimites& f) { Operator::SetText(f.txtPtoRep[3], "10"); }, true},
      {"lower limit", {}, [](frmLimites& f) { Operator::SetText(f.txtLimIda[2], "80"); }, true},
      {"upper limit", {}, [](frmLimites& f) { Operator::SetText(f.txtLimRet[4], "10"); }, true},
      {"limit axis", {}, [](frmLimites& f) { Operator::Click(f.chkLimitarEje[0]); }, true},
      {"analyzer", {}, [](frmLimites& f) { Operator::Select(f.cboAnalizador, "ZVA"); }, true},
      {"controller", {}, [](frmLimites& f) { Operator::Select(f.cboPosicionador, "ORBIT"); }, true},
      {"frequency limit", {}, [](frmLimites& f) { Operator::SetText(f.txtLimFrec[5], "45"); }, true},
      {"power limit", {}, [](frmLimites& f) { Operator::SetText(f.txtLimPot[0], "9"); }, true},
      {"lower frequency", {}, [](frmLimites& f) { Operator::SetText(f.txtFrecMin, "0.2"); }, true},
      {"upper frequency", {}, [](frmLimites& f) { Operator::SetText(f.txtFrecMax, "40"); }, true},
      {"reference port", {}, [](frmLimites& f) { Operator::Select(f.cboTestSet[0], "a2"); }, true},
      {"main receiver port", {}, [](frmLimites& f) { Operator::Select(f.cboTestSet[1], "b1"); }, true},
      {"secondary receiver port", {}, [](frmLimites& f) { Operator::Select(f.cboTestSet[2], "b2"); }, true},
      {"harmonic mode", {},
       [](frmLimites& f) { Operator::Select(f.cboArmonico, corvane::config::kArmonicoMultiplicador); }, true},
      {"multiplier factor", [] { LimitesActuales.armonico = Armonico::Multiplicador; },
       [](frmLimites& f) { Operator::SetText(f.txtFactorMultip, "2"); }, true},
      {"subharmonic", [] { LimitesActuales.armonico = Armonico::Mezcla; },
       [](frmLimites& f) { Operator::SetText(f.txtSubArmon, "2"); }, true},
      {"a speed loaded as 50, shown back as 50.00", [] { LimitesActuales.velMax[0] = NumeroDe("50"); },
       [](frmLimites&) {}, true},
      {"nothing touched", {}, [](frmLimites&) {}, false},
      {"a speed retyped with its text", {}, [](frmLimites& f) { Operator::SetText(f.txtVelMax[1], "50.00"); }, false},
      {"a speed typed as the same number", {}, [](frmLimites& f) { Operator::SetText(f.txtVelMax[1], "50"); }, false},
      {"a tolerance typed as the same number", {},
       [](frmLimites& f) { Operator::SetText(f.txtTolera[0], "0.05"); }, false},
      {"the margin typed as the same numbers", {},
       [](frmLimites& f) {
         Operator::SetText(f.txtFrecMin, "0.1");
         Operator::SetText(f.txtFrecMax, "50");
       },
       false},
      {"a programmer typed as the same number", {}, [](frmLimites& f) { Operator::SetText(f.txtProg[1], "02"); }, false},
      {"a limit flag ticked and cleared", {},
       [](frmLimites& f) {
         Operator::Click(f.chkLimitarEje[0]);
         Operator::Click(f.chkLimitarEje[0]);
       },
       false},
      {"the analyzer chosen again", {}, [](frmLimites& f) { Operator::Select(f.cboAnalizador, "PNA"); }, false},
      {"the factor retyped", [] { LimitesActuales.armonico = Armonico::Multiplicador; },
       [](frmLimites& f) { Operator::SetText(f.txtFactorMultip, "1"); }, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    ASSERT_TRUE(CargaLimites(FicheroLimitesActual));
    if (c.prepara) c.prepara();
    if (c.pregunta) host.ExpectBox("WARNING", "Configuration has changed, Do you want to save the changes?", vbNo);
    Abre([&](frmLimites& f) {
      c.opera(f);
      Operator::Click(f.cmdAceptar);
      EXPECT_FALSE(f.IsLoaded());
    });
    host.VerifyAllUsed();
  }
  EXPECT_EQ(corvane::paths::ReadAll(FicheroLimitesActual), corvane::test::Plantilla("LIMITES.LIM"));
}

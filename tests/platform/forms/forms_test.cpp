// Event rules of the window model, driven through the headless host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/operator.h"

namespace corvane::forms {
namespace {

// A small dialog: a checked entry box, OK (default) and Cancel (cancel), a check box, two option
// buttons, a combo and a menu; every event appends to the log.
class frmPrueba : public Form {
 public:
  TextBox txtValor{this, "txtValor", {120, 120, 1200, 285}};
  TextBox txtOtro{this, "txtOtro", {120, 480, 1200, 285}};
  CommandButton cmdAceptar{this, "cmdAceptar", {120, 900, 1000, 375}, "&OK"};
  CommandButton cmdCancelar{this, "cmdCancelar", {1200, 900, 1000, 375}, "&CANCEL"};
  CheckBox chkOpcion{this, "chkOpcion", {120, 1400, 1500, 255}, "Option"};
  ControlArray<OptionButton> optModo{this, "optModo"};
  ComboBox cboLista{this, "cboLista", {120, 2000, 1500, 315}, vbComboDropdownList};
  Menu mnuArchivo{this, "mnuArchivo", "&File"};
  Menu mnuArchivoSalir{this, "mnuArchivoSalir", "Exit", &mnuArchivo, "Ctrl+S"};
  Menu mnuArchivoOtro{this, "mnuArchivoOtro", "Other", &mnuArchivo};

  std::vector<std::string> log;
  bool rechazaValor = false;  // txtValor's LostFocus refuses and takes the focus back
  bool avisaValor = false;    // txtValor's LostFocus shows a box

  frmPrueba() : Form("frmPrueba", "Prueba", {0, 0, 4000, 3000}) {
    optModo.Add(0, Rect{120, 1700, 900, 255}, "A");
    optModo.Add(1, Rect{1200, 1700, 900, 255}, "B");
    cmdAceptar.SetDefault(true);
    cmdCancelar.SetCancel(true);
    txtValor.OnGotFocus = [this] { log.push_back("txtValor_GotFocus"); };
    txtValor.OnLostFocus = [this] { txtValor_LostFocus(); };
    txtValor.OnKeyPress = [this](int& k) { txtValor_KeyPress(k); };
    txtValor.OnChange = [this] { log.push_back("txtValor_Change"); };
    txtOtro.OnGotFocus = [this] { log.push_back("txtOtro_GotFocus"); };
    txtOtro.OnLostFocus = [this] { log.push_back("txtOtro_LostFocus"); };
    cmdAceptar.OnGotFocus = [this] { log.push_back("cmdAceptar_GotFocus"); };
    cmdAceptar.OnClick = [this] { log.push_back("cmdAceptar_Click"); };
    cmdCancelar.OnClick = [this] { cmdCancelar_Click(); };
    chkOpcion.OnClick = [this] { log.push_back("chkOpcion_Click " + std::to_string(chkOpcion.Value())); };
    optModo.OnClick([this](int index) { log.push_back("optModo_Click " + std::to_string(index)); });
    cboLista.OnClick = [this] { log.push_back("cboLista_Click " + cboLista.Text()); };
    mnuArchivoSalir.OnClick = [this] { log.push_back("mnuArchivoSalir_Click"); };
  }
  void Form_Load() override { log.push_back("Form_Load"); }
  void Form_Unload(int& /*cancel*/) override { log.push_back("Form_Unload"); }

  void txtValor_LostFocus() {
    log.push_back("txtValor_LostFocus");
    if (avisaValor) MsgBox("Bad value", vbExclamation, "AVISO");
    if (rechazaValor) txtValor.SetFocus();
  }
  // Digits only, upper-cases nothing: drops everything else.
  void txtValor_KeyPress(int& key) {
    if (key == 'x') key = 'y';
    else if (key != vbKeyBack && (key < '0' || key > '9') && key != 'y') key = 0;
  }
  void cmdCancelar_Click() {
    log.push_back("cmdCancelar_Click");
    Unload(*this);
  }
};

class FormsTest : public ::testing::Test {
 protected:
  HeadlessHost host;
};

TEST_F(FormsTest, ShowGivesTheFocusToTheFirstControlAndLoadRunsOnce) {
  frmPrueba& f = The<frmPrueba>();
  f.Show();
  f.Show();
  EXPECT_EQ(f.log, (std::vector<std::string>{"Form_Load", "txtValor_GotFocus"}));
  EXPECT_TRUE(f.txtValor.HasFocus());
}

TEST_F(FormsTest, FocusMovesRaiseLostFocusThenGotFocus) {
  frmPrueba& f = The<frmPrueba>();
  f.Show();
  f.log.clear();
  Operator::Focus(f.txtOtro);
  Operator::Focus(f.txtValor);
  EXPECT_EQ(f.log, (std::vector<std::string>{"txtValor_LostFocus", "txtOtro_GotFocus", "txtOtro_LostFocus",
                                             "txtValor_GotFocus"}));
}

TEST_F(FormsTest, LostFocusThatTakesTheFocusBackWinsAndTheClickIsLost) {
  frmPrueba& f = The<frmPrueba>();
  f.Show();
  f.rechazaValor = true;
  f.log.clear();
  Operator::Click(f.cmdAceptar);
  EXPECT_TRUE(f.txtValor.HasFocus());
  EXPECT_EQ(f.log, (std::vector<std::string>{"txtValor_LostFocus", "txtValor_GotFocus"}));
}

TEST_F(FormsTest, BoxShownInLostFocusSwallowsTheClickButTheFocusMoves) {
  frmPrueba& f = The<frmPrueba>();
  f.Show();
  f.avisaValor = true;
  host.ExpectBox("AVISO", "Bad value");
  f.log.clear();
  Operator::Click(f.cmdAceptar);
  EXPECT_TRUE(f.cmdAceptar.HasFocus());
  EXPECT_EQ(f.log, (std::vector<std::string>{"txtValor_LostFocus", "cmdAceptar_GotFocus"}));
  // A second click, with the focus already there, goes through.
  Operator::Click(f.cmdAceptar);
  EXPECT_EQ(f.log.back(), "cmdAceptar_Click");
}

TEST_F(FormsTest, EnterAndEscClickTheRoleButtonsWithoutMovingTheFocus) {
  frmPrueba& f = The<frmPrueba>();
  f.Show();
  f.log.clear();
  Operator::Type(f, "\r");
  EXPECT_EQ(f.log, (std::vector<std::string>{"cmdAceptar_Click"}));
  EXPECT_TRUE(f.txtValor.HasFocus());
  // Roles change at run time: with no default button, Enter reaches the box as a key.
  f.cmdAceptar.SetDefault(false);
  f.log.clear();
  Operator::Type(f, "\r");
  EXPECT_TRUE(f.log.empty());
  f.cmdCancelar.SetEnabled(false);
  Operator::Type(f, "\x1b");
  EXPECT_TRUE(f.log.empty());
  f.cmdCancelar.SetEnabled(true);
  Operator::Type(f, "\x1b");
  EXPECT_EQ(f.log, (std::vector<std::string>{"cmdCancelar_Click", "Form_Unload"}));
  EXPECT_FALSE(IsLoaded<frmPrueba>());
}

TEST_F(FormsTest, AltWithTheUnderlinedLetterClicksLikeTheMouse) {
  frmPrueba& f = The<frmPrueba>();
  f.Show();
  f.log.clear();
  Operator::KeyDown(f, 'O', vbAltMask);
  EXPECT_EQ(f.log, (std::vector<std::string>{"txtValor_LostFocus", "cmdAceptar_GotFocus", "cmdAceptar_Click"}));
}

TEST_F(FormsTest, DefaultRoleMovesBetweenButtons) {
  frmPrueba& f = The<frmPrueba>();
  f.cmdCancelar.SetDefault(true);
  EXPECT_FALSE(f.cmdAceptar.Default());
  EXPECT_TRUE(f.cmdCancelar.Default());
  EXPECT_EQ(f.DefaultButton(), &f.cmdCancelar);
}

TEST_F(FormsTest, KeyPressCanChangeOrDropTheKey) {
  frmPrueba& f = The<frmPrueba>();
  f.Show();
  Operator::Type(f, "1a2x3.\b4");
  EXPECT_EQ(f.txtValor.Text(), "12y4");
  EXPECT_EQ(f.txtValor.SelStart(), 4);
}

TEST_F(FormsTest, MaxLengthAndLockedLimitTypingButNotCode) {
  frmPrueba& f = The<frmPrueba>();
  f.Show();
  f.txtValor.SetMaxLength(3);
  Operator::Type(f, "12345");
  EXPECT_EQ(f.txtValor.Text(), "123");
  EXPECT_EQ(host.Beeps(), 2) << "each key a full box refuses is heard";
  f.txtValor.SetText("123456");
  EXPECT_EQ(f.txtValor.Text(), "123456");
  EXPECT_EQ(f.txtValor.SelStart(), 0);
  f.txtValor.SetLocked(true);
  f.txtValor.SetSelStart(6);
  Operator::Type(f, "7");
  EXPECT_EQ(f.txtValor.Text(), "123456");
}

TEST_F(FormsTest, SelectionReplacedByTyping) {
  frmPrueba& f = The<frmPrueba>();
  f.Show();
  f.txtValor.SetText("12345");
  f.txtValor.SetSelStart(1);
  f.txtValor.SetSelLength(3);
  EXPECT_EQ(f.txtValor.SelText(), "234");
  Operator::Type(f, "9");
  EXPECT_EQ(f.txtValor.Text(), "195");
}

TEST_F(FormsTest, ClickFollowsValueChangesFromCode) {
  frmPrueba& f = The<frmPrueba>();
  f.cboLista.AddItem("uno");
  f.cboLista.AddItem("dos");
  f.log.clear();
  f.chkOpcion.SetValue(vbChecked);
  f.chkOpcion.SetValue(vbChecked);  // no change, no Click
  f.chkOpcion.SetValue(vbGrayed);
  f.optModo[1].SetValue(true);
  f.optModo[0].SetValue(true);
  f.cboLista.SetListIndex(1);
  f.cboLista.SetListIndex(1);
  EXPECT_EQ(f.log, (std::vector<std::string>{"chkOpcion_Click 1", "chkOpcion_Click 2", "optModo_Click 1",
                                             "optModo_Click 0", "cboLista_Click dos"}));
  EXPECT_FALSE(f.optModo[1].Value());
}

TEST_F(FormsTest, OperatorTogglesCheckBoxesAndSelectsOptions) {
  frmPrueba& f = The<frmPrueba>();
  f.Show();
  f.log.clear();
  Operator::Click(f.chkOpcion);
  Operator::Click(f.chkOpcion);
  f.chkOpcion.SetValue(vbGrayed);
  Operator::Click(f.chkOpcion);
  EXPECT_EQ(f.chkOpcion.Value(), vbChecked);
  Operator::Click(f.optModo[1]);
  EXPECT_TRUE(f.optModo[1].Value());
  EXPECT_THROW(Operator::Click(f.optModo[7]), VbError);
}

TEST_F(FormsTest, DisabledControlsAndMenusCannotBeOperated) {
  frmPrueba& f = The<frmPrueba>();
  f.Show();
  f.cmdAceptar.SetEnabled(false);
  EXPECT_THROW(Operator::Click(f.cmdAceptar), OperatorError);
  EXPECT_THROW(f.cmdAceptar.SetFocus(), VbError);
  f.mnuArchivo.SetEnabled(false);
  EXPECT_THROW(Operator::ChooseMenu(f.mnuArchivoSalir), OperatorError);
  // A shortcut of a disabled item does nothing.
  f.log.clear();
  Operator::Shortcut(f, "Ctrl+S");
  EXPECT_TRUE(f.log.empty());
  f.mnuArchivo.SetEnabled(true);
  Operator::Shortcut(f, "Ctrl+S");
  EXPECT_EQ(f.log, (std::vector<std::string>{"mnuArchivoSalir_Click"}));
}

TEST_F(FormsTest, CloseBoxUnloadsWithoutCancel) {
  frmPrueba& f = The<frmPrueba>();
  f.Show();
  f.log.clear();
  Operator::CloseBox(f);
  EXPECT_EQ(f.log, (std::vector<std::string>{"Form_Unload"}));
  EXPECT_FALSE(IsLoaded<frmPrueba>());
  // The next use starts a fresh window.
  frmPrueba& again = The<frmPrueba>();
  EXPECT_NE(&again, &f);
  EXPECT_EQ(again.log, (std::vector<std::string>{"Form_Load"}));
}

// Nested modal windows: the outer window's script opens the inner one.
class frmInterior : public Form {
 public:
  CommandButton cmdAceptar{this, "cmdAceptar", {0, 0, 1000, 375}, "&OK"};
  frmInterior() : Form("frmInterior", "Inner") {
    cmdAceptar.OnClick = [this] { Unload(*this); };
  }
};

class frmExterior : public Form {
 public:
  CommandButton cmdAbrir{this, "cmdAbrir", {0, 0, 1000, 375}, "Open"};
  CommandButton cmdCerrar{this, "cmdCerrar", {0, 400, 1000, 375}, "Close"};
  std::vector<std::string> log;
  frmExterior() : Form("frmExterior", "Outer") {
    cmdAbrir.OnClick = [this] {
      log.push_back("before inner");
      The<frmInterior>().Show(vbModal, this);
      log.push_back("after inner");
    };
    cmdCerrar.OnClick = [this] { Hide(); };
  }
};

TEST_F(FormsTest, NestedModalWindowsRunTheirScriptsAndReturnInOrder) {
  host.OnModal<frmExterior>([&](frmExterior& outer) {
    Operator::Click(outer.cmdAbrir);
    EXPECT_EQ(ModalStack().size(), 1u);
    Operator::Click(outer.cmdCerrar);
  });
  host.OnModal("frmInterior", [&](Form& inner) {
    EXPECT_EQ(ModalStack().size(), 2u);
    EXPECT_EQ(inner.Owner(), Existing<frmExterior>());
    // The outer window cannot be reached while the inner one is open.
    EXPECT_THROW(Operator::Click(The<frmExterior>().cmdCerrar), OperatorError);
    Operator::Click(static_cast<frmInterior&>(inner).cmdAceptar);
  });
  frmExterior& outer = The<frmExterior>();
  outer.Show(vbModal);
  EXPECT_EQ(outer.log, (std::vector<std::string>{"before inner", "after inner"}));
  EXPECT_EQ(host.ModalWindows(), (std::vector<std::string>{"frmExterior", "frmInterior"}));
  EXPECT_TRUE(ModalStack().empty());
  host.VerifyAllUsed();
}

TEST_F(FormsTest, UnexpectedModalWindowOrBoxFailsWithItsText) {
  try {
    The<frmInterior>().Show(vbModal);
    FAIL() << "no failure";
  } catch (const HeadlessFailure& e) {
    EXPECT_NE(std::string(e.what()).find("frmInterior \"Inner\""), std::string::npos);
  }
  try {
    MsgBox("Something odd", vbCritical, "ERROR X");
    FAIL() << "no failure";
  } catch (const HeadlessFailure& e) {
    EXPECT_NE(std::string(e.what()).find("\"ERROR X\" (critical): \"Something odd\""), std::string::npos);
  }
  host.ExpectBox("T", "other text");
  EXPECT_THROW(MsgBox("text", vbOKOnly, "T"), HeadlessFailure);
  host.AnswerBox(vbYes);
  EXPECT_THROW(MsgBox("text", vbOKOnly, "T"), HeadlessFailure);  // no Yes on an OK box
}

TEST_F(FormsTest, OneTimeScriptsComeBeforeTheStandingOne) {
  std::vector<std::string> orden;
  host.OnEveryModal<frmInterior>([&](frmInterior& f) {
    orden.push_back("every");
    Operator::Click(f.cmdAceptar);
  });
  host.OnModal("frmInterior", [&](Form& f) {
    orden.push_back("once");
    Operator::CloseBox(f);
  });
  for (int i = 0; i < 3; ++i) The<frmInterior>().Show(vbModal);
  EXPECT_EQ(orden, (std::vector<std::string>{"once", "every", "every"}));
  host.VerifyAllUsed();
}

// A window that closes itself while its modal loop runs: the host's idle tick may come before the
// loop returns, and Show still uses the form then.
class frmBreve : public Form {
 public:
  static inline int vivas = 0;
  CommandButton cmdAceptar{this, "cmdAceptar", {0, 0, 1000, 375}, "OK"};
  frmBreve() : Form("frmBreve", "Brief") {
    ++vivas;
    cmdAceptar.OnClick = [this] { Unload(*this); };
  }
  ~frmBreve() override { --vivas; }
};

TEST_F(FormsTest, AFormUnloadedInItsModalLoopIsFreedAfterTheLoopReturns) {
  host.OnModal("frmBreve", [](Form& f) {
    Operator::Click(static_cast<frmBreve&>(f).cmdAceptar);
    CollectUnloadedForms();
    EXPECT_EQ(frmBreve::vivas, 1);
  });
  The<frmBreve>().Show(vbModal);
  EXPECT_TRUE(ModalStack().empty());
  EXPECT_EQ(frmBreve::vivas, 1);
  CollectUnloadedForms();
  EXPECT_EQ(frmBreve::vivas, 0);
}

TEST_F(FormsTest, ScriptThatLeavesTheModalWindowOpenFails) {
  host.OnModal("frmInterior", [](Form&) {});
  EXPECT_THROW(The<frmInterior>().Show(vbModal), HeadlessFailure);
}

TEST_F(FormsTest, BoxTranscriptKeepsTitleTextIconAndButtons) {
  host.AnswerBox(vbNo);
  EXPECT_EQ(MsgBox("Sure?", vbYesNo + vbExclamation, "WARNING"), vbNo);
  ASSERT_EQ(host.Boxes().size(), 1u);
  const BoxRecord& b = host.Boxes()[0];
  EXPECT_EQ(b.title, "WARNING");
  EXPECT_EQ(b.text, "Sure?");
  EXPECT_EQ(b.icon, vbExclamation);
  EXPECT_EQ(b.buttons, vbYesNo);
  EXPECT_EQ(b.answer, vbNo);
}

class frmReloj : public Form {
 public:
  Timer tmrTic{this, "tmrTic", 500, false};
  int ticks = 0;
  double inside = 0;
  frmReloj() : Form("frmReloj") {
    tmrTic.OnTimer = [this] {
      ++ticks;
      // A handler that waits with DoEvents does not get its own timer again meanwhile.
      if (ticks == 2) {
        for (int i = 0; i < 200; ++i) {
          TheClock().Sleep(0.01);
          DoEvents();
        }
      }
    };
  }
};

TEST_F(FormsTest, TimersTickOnTheVirtualClockOnlyThroughDoEvents) {
  frmReloj& f = The<frmReloj>();
  f.tmrTic.SetEnabled(true);
  host.Clock().Advance(2.0);  // time passes without DoEvents: nothing is delivered yet
  EXPECT_EQ(f.ticks, 0);
  DoEvents();  // the ticks that fell due meanwhile arrive as one
  EXPECT_EQ(f.ticks, 1);
  host.RunFor(0.5);  // the second tick waits 2 s inside its handler
  EXPECT_EQ(f.ticks, 2);
  host.RunFor(1.0);
  EXPECT_EQ(f.ticks, 4);
  f.tmrTic.SetEnabled(false);
  host.RunFor(5.0);
  EXPECT_EQ(f.ticks, 4);
  f.tmrTic.SetEnabled(true);
  Unload(f);
  host.RunFor(5.0);
  EXPECT_EQ(f.ticks, 4);
}

// A handler that waits without letting events through (a reply wait on the CAN bus) for longer
// than its timer's interval: one call of the pump delivers the tick once and returns, the next
// tick waits for the next call. It never keeps the pump for good.
class frmLento : public Form {
 public:
  Timer tmrEstado{this, "tmrEstado", 10, true};
  int ticks = 0;
  frmLento() : Form("frmLento") {
    tmrEstado.OnTimer = [this] {
      ++ticks;
      TheClock().Sleep(1.0);
    };
  }
};

TEST_F(FormsTest, ATickLongerThanItsIntervalEndsTheCallOfThePump) {
  frmLento& f = The<frmLento>();
  f.Show();
  host.Clock().Advance(0.02);
  DoEvents();
  EXPECT_EQ(f.ticks, 1);
  DoEvents();
  EXPECT_EQ(f.ticks, 2);
  Unload(f);
}

TEST_F(FormsTest, DoEventsRunsQueuedOperatorActions) {
  int ran = 0;
  host.OnNextDoEvents([&] { ++ran; });
  DoEvents();
  DoEvents();
  EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace corvane::forms

namespace corvane::forms {
namespace {

// Option buttons group by container; Tab follows TabIndex over usable controls; a multi-line box
// takes Enter as a line break when no default button answers it; KeyPreview sees keys first.
class frmGrupos : public Form {
 public:
  Frame fraA{this, "fraA", {0, 0, 2000, 1000}, "A"};
  Frame fraB{this, "fraB", {2000, 0, 2000, 1000}, "B"};
  ControlArray<OptionButton> optA{this, "optA"};
  ControlArray<OptionButton> optB{this, "optB"};
  TextBox txtNotas{this, "txtNotas", {0, 1200, 4000, 900}};
  TextBox txtUno{this, "txtUno", {0, 2200, 1000, 285}};
  std::string vistas;
  frmGrupos() : Form("frmGrupos", "Groups") {
    for (int i = 0; i < 2; ++i) {
      optA.Add(i, Rect{100, 200 + 300 * i, 1500, 255}, "A" + std::to_string(i)).SetContainer(&fraA);
      optB.Add(i, Rect{100, 200 + 300 * i, 1500, 255}, "B" + std::to_string(i)).SetContainer(&fraB);
    }
    txtNotas.SetMultiLine(true);
    SetKeyPreview(true);
  }
  void Form_KeyPress(int& key) override {
    vistas += static_cast<char>(key);
    if (key == '#') key = 0;  // the form keeps this one for itself
  }
};

TEST_F(FormsTest, OptionButtonsGroupByContainer) {
  frmGrupos& f = The<frmGrupos>();
  f.optA[0].SetValue(true);
  f.optB[1].SetValue(true);
  f.optA[1].SetValue(true);
  EXPECT_FALSE(f.optA[0].Value());
  EXPECT_TRUE(f.optA[1].Value());
  EXPECT_TRUE(f.optB[1].Value());
}

TEST_F(FormsTest, TabFollowsTheOrderOverUsableControls) {
  frmGrupos& f = The<frmGrupos>();
  // Members come first in creation order; array elements added in the constructor follow them.
  f.txtUno.SetTabIndex(10);
  f.fraB.SetEnabled(false);
  f.Show();
  EXPECT_TRUE(f.txtNotas.HasFocus());
  Operator::Type(f, "\t\t");
  EXPECT_TRUE(f.optA[1].HasFocus());  // the second frame's options are passed over
  Operator::Type(f, "\t");
  EXPECT_TRUE(f.txtUno.HasFocus());
  Operator::Type(f, "\t");
  EXPECT_TRUE(f.txtNotas.HasFocus());  // past the last one, back to the lowest TabIndex
  // Shift+Tab walks the same order backwards.
  Operator::KeyDown(f, vbKeyTab, vbShiftMask);
  EXPECT_TRUE(f.txtUno.HasFocus());
  Operator::Shortcut(f, "Shift+Tab");
  EXPECT_TRUE(f.optA[1].HasFocus());
  EXPECT_THROW(Operator::Click(f.optB[0]), OperatorError);
}

// A window's order set whole: the controls listed, in that order, then the others as created.
TEST_F(FormsTest, SetTabOrderPutsTheListedControlsFirst) {
  frmGrupos& f = The<frmGrupos>();
  f.SetTabOrder({&f.txtUno, &f.optA[1], &f.optB[0]});
  f.Show();
  EXPECT_TRUE(f.txtUno.HasFocus());  // the window opens on the first one
  std::vector<std::string> orden;
  for (int i = 0; i < 6; ++i) {
    Operator::Type(f, "\t");
    orden.push_back(f.ActiveControl()->FullName());
  }
  EXPECT_EQ(orden, (std::vector<std::string>{"optA(1)", "optB(0)", "txtNotas", "optA(0)", "optB(1)", "txtUno"}));
}

TEST_F(FormsTest, MultiLineBoxTakesEnterAndKeyPreviewSeesKeysFirst) {
  frmGrupos& f = The<frmGrupos>();
  f.Show();
  Operator::Type(f.txtNotas, "a\rb#c");
  EXPECT_EQ(f.txtNotas.Text(), "a\r\nbc");
  EXPECT_EQ(f.vistas, "a\rb#c");
}

}  // namespace
}  // namespace corvane::forms

namespace corvane::forms {
namespace {

// A number box that selects its whole text when it takes the focus (as every number box of the
// program does), a name box that selects nothing, and a run's buttons: RUN disables itself while
// it runs, STOP, EXIT.
class frmEntrada : public Form {
 public:
  TextBox txtNumero{this, "txtNumero", {120, 120, 1200, 285}, "-10.00"};
  TextBox txtNombre{this, "txtNombre", {120, 480, 1200, 285}, "-10.00"};
  CommandButton cmdRun{this, "cmdRun", {120, 900, 1000, 375}, "RUN"};
  CommandButton cmdStop{this, "cmdStop", {1200, 900, 1000, 375}, "STOP"};
  CommandButton cmdExit{this, "cmdExit", {2300, 900, 1000, 375}, "EXIT"};
  std::vector<std::string> log;
  frmEntrada() : Form("frmEntrada", "Entry") {
    txtNumero.OnGotFocus = [this] {
      txtNumero.SetSelStart(0);
      txtNumero.SetSelLength(static_cast<int>(txtNumero.Text().size()));
    };
    txtNumero.OnKeyPress = [this](int&) { log.push_back("txtNumero_KeyPress"); };
    cmdRun.OnKeyPress = [this](int&) { log.push_back("cmdRun_KeyPress"); };
    cmdRun.OnClick = [this] {
      log.push_back("cmdRun_Click");
      cmdRun.SetEnabled(false);
    };
    cmdStop.OnClick = [this] { log.push_back("cmdStop_Click"); };
    cmdExit.OnClick = [this] { log.push_back("cmdExit_Click"); };
  }
};

// The first click into a text box since it took the focus keeps the selection its GotFocus made,
// however the box took the focus (the click itself, Tab, or the window opening on it), so that
// what is typed replaces a number box's value; a box that selected nothing, or any later click,
// puts the caret where the click fell (after the text: a click has no place).
TEST_F(FormsTest, AClickIntoATextBoxKeepsTheSelectionItsEntryMade) {
  enum class Entrada { Clic, Tab, AlAbrir };
  struct Caso {
    const char* como;
    bool numero;       // into the number box, else the name box
    Entrada entrada;   // how the box took the focus before the click
    bool segundaVez;   // entered, left and clicked into again
    int clicsAntes;    // clicks into the box, once it has the focus, before the one measured
    const char* texto;
    int desde, largo;
    const char* tras40;  // the text after typing "40"
  };
  const Caso casos[] = {
      {"number box", true, Entrada::Clic, false, 0, "-10.00", 0, 6, "40"},
      {"number box entered again", true, Entrada::Clic, true, 0, "-10.00", 0, 6, "40"},
      {"empty number box", true, Entrada::Clic, false, 0, "", 0, 0, "40"},
      {"number box entered by Tab", true, Entrada::Tab, false, 0, "-10.00", 0, 6, "40"},
      {"number box the window opened on", true, Entrada::AlAbrir, false, 0, "-10.00", 0, 6, "40"},
      {"number box clicked a second time", true, Entrada::Tab, false, 1, "-10.00", 6, 0, "-10.0040"},
      {"number box the window opened on, clicked a second time", true, Entrada::AlAbrir, false, 1, "-10.00", 6, 0,
       "-10.0040"},
      {"name box", false, Entrada::Clic, false, 0, "-10.00", 6, 0, "-10.0040"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.como);
    ResetForms();
    frmEntrada& f = The<frmEntrada>();
    TextBox& caja = c.numero ? f.txtNumero : f.txtNombre;
    caja.SetText(c.texto);
    f.Show();  // on the number box, the first that takes the focus
    ASSERT_TRUE(f.txtNumero.HasFocus());
    if (c.entrada == Entrada::Tab) Operator::Focus(caja);
    else if (c.entrada == Entrada::Clic) Operator::Focus(f.cmdStop);
    if (c.segundaVez) {
      Operator::Focus(caja);
      Operator::Focus(f.cmdStop);
    }
    for (int i = 0; i < c.clicsAntes; ++i) Operator::Click(caja);
    Operator::Click(caja);
    EXPECT_TRUE(caja.HasFocus());
    EXPECT_EQ(caja.SelStart(), c.desde);
    EXPECT_EQ(caja.SelLength(), c.largo);
    Operator::Type(f, "40");
    EXPECT_EQ(caja.Text(), c.tras40);
  }
}

// A button disabled while it has the focus keeps it (nothing else takes it on the desktop either),
// but no key reaches it: Enter and Space click nothing, EXIT included, until the focus is moved or
// the button is enabled again; Enter reaches the window's default button; Tab goes on from it.
TEST_F(FormsTest, AControlDisabledUnderTheFocusTakesNoKey) {
  frmEntrada& f = The<frmEntrada>();
  f.Show();
  Operator::Click(f.cmdRun);
  ASSERT_FALSE(f.cmdRun.Enabled());
  EXPECT_EQ(f.ActiveControl(), &f.cmdRun);
  Operator::Type(f, "\r x");
  EXPECT_EQ(f.log, (std::vector<std::string>{"cmdRun_Click"}));
  EXPECT_EQ(f.ActiveControl(), &f.cmdRun);
  f.cmdStop.SetDefault(true);
  Operator::Type(f, "\r");
  EXPECT_EQ(f.log.back(), "cmdStop_Click");
  EXPECT_EQ(f.ActiveControl(), &f.cmdRun);
  Operator::Type(f, "\t");
  EXPECT_EQ(f.ActiveControl(), &f.cmdStop);
  // Enabled again, it takes the keys again.
  f.log.clear();
  f.cmdRun.SetEnabled(true);
  f.cmdRun.SetFocus();
  Operator::Type(f, " ");
  EXPECT_EQ(f.log, (std::vector<std::string>{"cmdRun_Click"}));
}

}  // namespace
}  // namespace corvane::forms

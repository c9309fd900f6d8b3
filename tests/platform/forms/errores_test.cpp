// Run-time errors that escape an event handler: what the operator's action or a timer tick started
// shows the error and the handler's name in a box and the program goes on; what code called in
// turn passes its error up to the handler that caused it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/operator.h"

namespace corvane::forms {
namespace {

const std::string kCrLf = "\r\n";

VbError Desbordamiento() { return VbError(kErrOverflow, "Overflow"); }

// A window whose handlers fail in the ways a handler can.
class frmFallos : public Form {
 public:
  CommandButton cmdFalla{this, "cmdFalla", {120, 120, 1000, 375}, "Fails"};
  CommandButton cmdAtrapa{this, "cmdAtrapa", {120, 600, 1000, 375}, "Traps"};
  CommandButton cmdDeja{this, "cmdDeja", {120, 1080, 1000, 375}, "Lets go"};
  CommandButton cmdDialogo{this, "cmdDialogo", {120, 1560, 1000, 375}, "Dialog"};
  CommandButton cmdFallo{this, "cmdFallo", {120, 2040, 1000, 375}, "Fault"};
  CheckBox chkFalla{this, "chkFalla", {1300, 120, 1500, 255}, "Fails"};
  ControlArray<CommandButton> cmdEje{this, "cmdEje"};
  TextBox txtValor{this, "txtValor", {1300, 600, 1200, 285}};
  TextBox txtOtro{this, "txtOtro", {1300, 1080, 1200, 285}};
  Menu mnuArchivo{this, "mnuArchivo", "&File"};
  Menu mnuArchivoFalla{this, "mnuArchivoFalla", "Fails", &mnuArchivo};

  std::vector<std::string> log;

  frmFallos() : Form("frmFallos", "Fallos", {0, 0, 4000, 3000}) {
    cmdEje.Add(2, Rect{2600, 120, 900, 375}, "Axis");
    cmdFalla.OnClick = [] { throw Desbordamiento(); };
    chkFalla.OnClick = [] { throw VbError(kErrTypeMismatch, "Type mismatch"); };
    cmdEje.OnClick([](int) { throw VbError(kErrSubscript, "Subscript out of range"); });
    txtValor.OnLostFocus = [] { throw VbError(kErrInvalidCall, "Invalid procedure call or argument"); };
    txtValor.OnKeyPress = [](int&) { throw Desbordamiento(); };
    mnuArchivoFalla.OnClick = [] { throw VbError(kErrFileNotFound, "File not found: C:\\X.MED"); };
    // A handler that traps what the handlers it causes raise: its own box, no other.
    cmdAtrapa.OnClick = [this] {
      try {
        chkFalla.SetValue(vbChecked);
        log.push_back("not reached");
      } catch (const VbError& e) {
        MsgBox(e.Description() + kCrLf + "cmdAtrapa", vbOKOnly, kProgramTitle);
      }
    };
    // One that does not trap them: the error escapes it and the box names it.
    cmdDeja.OnClick = [this] {
      chkFalla.SetValue(vbUnchecked);
      log.push_back("not reached");
    };
    cmdDialogo.OnClick = [] { throw VbError(kErrCancel, "Cancel was selected."); };
    cmdFallo.OnClick = [] { throw std::logic_error("a fault of the program"); };
  }
  void Form_Unload(int&) override { throw VbError(kErrPathNotFound, "Path not found: C:\\TMP"); }
};

class frmRelojFallos : public Form {
 public:
  Timer tmrFalla{this, "tmrFalla", 500, true};
  int ticks = 0;
  frmRelojFallos() : Form("frmRelojFallos") {
    tmrFalla.OnTimer = [this] {
      ++ticks;
      throw Desbordamiento();
    };
  }
};

class ErroresEnManejadores : public ::testing::Test {
 protected:
  ErroresEnManejadores() {
    f.Show();
    f.log.clear();
  }
  HeadlessHost host;
  frmFallos& f = The<frmFallos>();
};

TEST_F(ErroresEnManejadores, WhatEscapesTheHandlerAnActionStartedIsShownWithItsName) {
  struct Caso {
    const char* accion;
    std::function<void(frmFallos&)> actua;
    std::string texto;
  } casos[] = {
      {"a click", [](frmFallos& v) { Operator::Click(v.cmdFalla); }, "Overflow" + kCrLf + "frmFallos.cmdFalla_Click"},
      {"a check box", [](frmFallos& v) { Operator::Click(v.chkFalla); },
       "Type mismatch" + kCrLf + "frmFallos.chkFalla_Click"},
      {"an element of a control array", [](frmFallos& v) { Operator::Click(v.cmdEje[2]); },
       "Subscript out of range" + kCrLf + "frmFallos.cmdEje_Click"},
      {"a menu item", [](frmFallos& v) { Operator::ChooseMenu(v.mnuArchivoFalla); },
       "File not found: C:\\X.MED" + kCrLf + "frmFallos.mnuArchivoFalla_Click"},
      {"a handler that lets the error of the Click it causes escape", [](frmFallos& v) { Operator::Click(v.cmdDeja); },
       "Type mismatch" + kCrLf + "frmFallos.cmdDeja_Click"},
      {"a handler that traps it", [](frmFallos& v) { Operator::Click(v.cmdAtrapa); }, "Type mismatch" + kCrLf + "cmdAtrapa"},
      {"a key", [](frmFallos& v) { Operator::Type(v.txtValor, "1"); }, "Overflow" + kCrLf + "frmFallos.txtValor_KeyPress"},
      {"a focus move", [](frmFallos& v) { Operator::Focus(v.txtOtro); },
       "Invalid procedure call or argument" + kCrLf + "frmFallos.txtValor_LostFocus"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.accion);
    const std::size_t antes = host.Boxes().size();
    host.ExpectBox(kProgramTitle, c.texto);
    c.actua(f);
    host.VerifyAllUsed();
    ASSERT_EQ(host.Boxes().size(), antes + 1);
    EXPECT_EQ(host.Boxes().back().buttons, vbOKOnly);
  }
  // Nothing after the failing statement ran, and the window is still there to act on.
  EXPECT_TRUE(f.log.empty());
  EXPECT_TRUE(f.txtOtro.HasFocus());
  host.ExpectBox(kProgramTitle, "Overflow" + kCrLf + "frmFallos.cmdFalla_Click");
  Operator::Click(f.cmdFalla);
  // The close box: the window's Unload fails, and the window closes all the same.
  host.ExpectBox(kProgramTitle, "Path not found: C:\\TMP" + kCrLf + "frmFallos.Form_Unload");
  Operator::CloseBox(f);
  EXPECT_FALSE(IsLoaded<frmFallos>());
}

TEST_F(ErroresEnManejadores, CodeThatFiresAHandlerGetsItsError) {
  // Outside any action of the operator the error travels to the code, as the runtime's does.
  EXPECT_THROW(f.chkFalla.SetValue(vbChecked), VbError);
  EXPECT_THROW(f.cmdFalla.FireClick(), VbError);
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(ErroresEnManejadores, ACancelledDialogPassesSilentlyAndFaultsOfTheProgramTravelOn) {
  Operator::Click(f.cmdDialogo);
  EXPECT_TRUE(host.Boxes().empty());
  // Not a run-time error: a fault a test must see, not a box.
  EXPECT_THROW(Operator::Click(f.cmdFallo), std::logic_error);
}

TEST_F(ErroresEnManejadores, ATimerTickIsAnEventOfTheLoop) {
  frmRelojFallos& r = The<frmRelojFallos>();
  host.ExpectBox(kProgramTitle, "Overflow" + kCrLf + "frmRelojFallos.tmrFalla_Timer");
  host.ExpectBox(kProgramTitle, "Overflow" + kCrLf + "frmRelojFallos.tmrFalla_Timer");
  host.RunFor(1.0);
  EXPECT_EQ(r.ticks, 2);
}

// Inside a handler, the operator's actions that DoEvents delivers are events of the loop of their
// own: their errors are shown with their names and the waiting handler goes on.
class frmEspera : public Form {
 public:
  CommandButton cmdEspera{this, "cmdEspera", {120, 120, 1000, 375}, "Wait"};
  CommandButton cmdStop{this, "cmdStop", {120, 600, 1000, 375}, "STOP"};
  bool terminado = false;
  frmEspera() : Form("frmEspera") {
    cmdEspera.OnClick = [this] {
      DoEvents();
      terminado = true;
    };
    cmdStop.OnClick = [] { throw Desbordamiento(); };
  }
};

TEST_F(ErroresEnManejadores, AnActionDeliveredDuringAWaitIsShownAndTheWaitGoesOn) {
  frmEspera& e = The<frmEspera>();
  e.Show();
  host.OnNextDoEvents([&] { Operator::Click(e.cmdStop); });
  host.ExpectBox(kProgramTitle, "Overflow" + kCrLf + "frmEspera.cmdStop_Click");
  Operator::Click(e.cmdEspera);
  EXPECT_TRUE(e.terminado);
}

}  // namespace
}  // namespace corvane::forms

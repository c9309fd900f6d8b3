// The position-mode window on the simulated drives: the frames of a move for each axis kind, the
// arrival test, every way a move ends early (STOP in the set-up and in the wait, a drive fault, a
// refused code, the time bound, the window's close), and the checks of its boxes.
#include "positioner/frmModoPosicion.h"
#include "positioner/frmModoRegistro.h"
#include "positioner/frmModoRelativo.h"
#include "tests/positioner/ventanas.h"
#include "tests/support/caja_numero.h"

namespace {

// Fixture for the position-mode tests; it adds to VentanasEje only a way to fill the window's
// boxes.
class ModoPosicion : public corvane::test::VentanasEje {
 protected:
  // Fills the boxes as the operator would, leaving each one for the next.
  void Rellena(frmModoPosicion& f, const std::string& eje, const std::string& destino, const std::string& velocidad,
               const std::string& direccion = "") {
    using corvane::forms::Operator;
    // Each call types into one box and leaves it, so the axis box's check has already run before
    // the target is typed.
    Operator::Type(f.txtIdEjePos[0], eje);
    Operator::Type(f.txtObjetivoPos[0], destino);
    Operator::Type(f.txtVelocidadPos[0], velocidad);
    // An empty direction leaves the list alone; the limited and linear cases pass none, and for a
    // limited axis the list is disabled (see the test on axis 3 below).
    if (!direccion.empty()) Operator::Select(f.cboDireccionPos[0], direccion);
  }
};

// Shared text of the ERROR CONTROLLER box; the time-bound case uses it as the first line of a
// longer message.
const char* const kCancelado = "Positioning canceled";

}  // namespace

// For each case, one GO runs a whole move. The label already reads "Posicionado completo" when
// Click returns, so the wait for arrival happens inside the click.
TEST_F(ModoPosicion, MoveSendsItsFramesAndArrives) {
  struct Caso {
    const char* nombre;
    const char* eje;
    const char* destino;
    const char* velocidad;
    const char* direccion;
    std::vector<std::string> tramas;
    // Compared with a tolerance of 1e-9, so on the unlimited axis -90 must be reported as 270, not
    // as -90.
    double final;  // where the drive stands, axis units as it reports them
  };
  // The frames show the scales: a target of -90 gives -900000 and 12.5 gives 125000, and a speed
  // of 50 gives 300000 while 100 gives 600000. Only the unlimited rotary cases end with 4710/1=15,
  // and only the inverse one also sends 4710/1=13 before its target.
  const Caso casos[] = {
      {"unlimited rotary, -90 inverse", "1", "-90", "50", "inversa",
       {"3016/0=1", "4710/1=13", "4701/1=2700000", "4702/1=300000", "C16", "C4", "C12", "R2575/0", "C0", "4710/1=15"},
       270},
      {"unlimited rotary, 360 the shorter way", "1", "360", "50", "más corta",
       {"3016/0=1", "4701/1=0", "4702/1=300000", "C16", "C4", "C12", "R2575/0", "C0", "4710/1=15"}, 0},
      {"limited rotary, -90", "2", "-90", "100", "",
       {"3016/0=4", "4701/4=-900000", "4702/4=600000", "C16", "C4", "C12", "R2575/0", "C0"}, -90},
      {"linear, 12.5", "5", "12.5", "50", "",
       {"3016/0=13", "4701/13=125000", "4702/13=300000", "C16", "C4", "C12", "R2575/0", "C0"}, 12.5},
  };
  for (const Caso& c : casos) {
    // The axis number is one-based, while colores and etiquetas are indexed from zero, hence n - 1
    // below.
    const int n = std::stoi(c.eje);
    const std::size_t marca = Marca();
    Abre<frmModoPosicion>([&](frmModoPosicion& f) {
      Rellena(f, c.eje, c.destino, c.velocidad, c.direccion);
      corvane::forms::Operator::Click(f.cmdGoPos);
      EXPECT_EQ(f.lblPos.Caption(), "Posicionado completo") << c.nombre;
      EXPECT_TRUE(f.cmdGoPos.Enabled()) << c.nombre;
      corvane::forms::Operator::CloseBox(f);
    });
    EXPECT_EQ(Tramas(marca, n), c.tramas) << c.nombre;
    // Both the frames and the simulated drive's final position are checked, so a right frame list
    // with a wrong scale still fails.
    EXPECT_NEAR(PosicionDrive(n), c.final, 1e-9) << c.nombre;
    EXPECT_EQ(colores[n - 1], corvane::forms::vbBlack) << c.nombre;
    // Checked after every case: after a finished move the mode is left as "ModoManual".
    EXPECT_EQ(ModoMovimiento, "ModoManual");
  }
  EXPECT_TRUE(host.Boxes().empty());
}

// Axis 3 is set up with the range -90 to 270. The target 200 is sent as 200 - 360 = -160, that is
// -1600000, and the drive ends at -160.
TEST_F(ModoPosicion, LimitedRotaryTargetBeyondHalfATurnGoesTheOtherWayRound) {
  corvane::test::EjeConfig ancho;
  ancho.limitado = "1", ancho.sup = "270.0000", ancho.inf = "-90.0000";
  corvane::test::PonEje(3, ancho);
  std::int16_t eje = 3, error = 0;
  // Reloads axis 3's parameters after PonEje changed its config values. eje and error are passed
  // as int16_t variables.
  CargaParametrosEje(eje, error);
  const std::size_t marca = Marca();
  Abre<frmModoPosicion>([&](frmModoPosicion& f) {
    Rellena(f, "3", "200", "100");
    // Axis 3 is limited, so the direction list stays disabled even though the range spans a whole
    // turn.
    EXPECT_FALSE(f.cboDireccionPos[0].Enabled());
    corvane::forms::Operator::Click(f.cmdGoPos);
    corvane::forms::Operator::CloseBox(f);
  });
  // Only the target frame is compared; the rest of the move's frames are the same as in the first
  // test.
  EXPECT_EQ(corvane::test::Filtra(Tramas(marca, 3), "4701/"), std::vector<std::string>{"4701/7=-1600000"});
  EXPECT_NEAR(PosicionDrive(3), -160, 1e-9);
}

// A drive that settles a hair below 0 reports 359.9999: the same place as the target 0.
TEST_F(ModoPosicion, ArrivalComparesAnglesAroundTheTurn) {
  // The drive starts at 900000, which at the scale above is 90.
  sim_.Drive(1).SetPosition(900000);
  // The drive settles one count short of its target. Because the target 0 is sent as 0, it stops
  // at -1 count, which it reports as 359.9999. The move must still count as arrived, with no error
  // box.
  sim_.Drive(1).settleOffset = -1;
  Abre<frmModoPosicion>([&](frmModoPosicion& f) {
    Rellena(f, "1", "0", "50", "más corta");
    corvane::forms::Operator::Click(f.cmdGoPos);
    EXPECT_EQ(f.lblPos.Caption(), "Posicionado completo");
    corvane::forms::Operator::CloseBox(f);
  });
  EXPECT_NEAR(PosicionDrive(1), 359.9999, 1e-9);
  // The main window shows three decimals, so 359.9999 is displayed as "360.000".
  EXPECT_EQ(etiquetas[0], "360.000");
  EXPECT_TRUE(host.Boxes().empty());
}

// For each case: the error box, the window closed, a final C2, the drive stopped short of 50, and
// the red axis colour only if the start frames went out.
TEST_F(ModoPosicion, EachEarlyEndStopsTheAxisAndClosesTheWindow) {
  using corvane::forms::Operator;
  struct Caso {
    const char* nombre;
    std::function<void(frmModoPosicion&, std::size_t marca)> prepara;
    // Whether C4 and C12 went out, each exactly once.
    bool arrancado;  // the start bytes went out
    std::string aviso;
  };
  // Ordered so that what a case leaves in the drive (a refused code stays refused) harms no later one.
  const Caso casos[] = {
      {"STOP while the axis moves",
       [this](frmModoPosicion& f, std::size_t marca) {
         // Registers the STOP click to run when C12 to axis 5 shows up after marca, so the click
         // lands while the move is waiting.
         Cuando(Enviada(marca, 5, "C12"), [&f] { Operator::Click(f.cmdStopPos); });
       },
       true, kCancelado},
      {"STOP during the set-up",
       [this](frmModoPosicion& f, std::size_t marca) {
         // 3016/0=13 is the first frame of axis 5's set-up (see the linear case above), so STOP
         // lands before any start frame.
         Cuando(Enviada(marca, 5, "3016/0=13"), [&f] { Operator::Click(f.cmdStopPos); });
       },
       false, kCancelado},
      {"window closed while the axis moves",
       [this](frmModoPosicion& f, std::size_t marca) {
         Cuando(Enviada(marca, 5, "C12"), [&f] { Operator::CloseBox(f); });
       },
       true, kCancelado},
      {"a drive that never gets there",
       [this](frmModoPosicion&, std::size_t) { sim_.Drive(5).SetLimitSwitches(10000.0, std::nullopt); }, true,
       std::string(kCancelado) + "\r\nThe axis has not ended its move in time."},
      {"drive fault while the axis moves",
       [this](frmModoPosicion&, std::size_t marca) {
         // The fault is injected once the move has started; the loop below clears it again before
         // the next case.
         Cuando(Enviada(marca, 5, "C12"), [this] { sim_.Drive(5).InjectFault(true); });
       },
       true, kCancelado},
      {"drive refuses the target", [this](frmModoPosicion&, std::size_t) { sim_.Drive(5).RefuseCode(4701); }, false,
       kCancelado},
  };
  for (const Caso& c : casos) {
    // Resets position, switches and fault on drive 5, then sends control 32 followed by 0. All of
    // this happens before marca, so these frames stay out of the checked list.
    sim_.Drive(5).SetPosition(0);
    sim_.Drive(5).SetLimitSwitches(std::nullopt, std::nullopt);
    sim_.Drive(5).InjectFault(false);
    EnviaControl(5, 32);
    EnviaControl(5, 0);
    const std::size_t marca = Marca();
    // Expected before the window opens, because the box comes up inside the GO click.
    host.ExpectBox("ERROR CONTROLLER", c.aviso);
    Abre<frmModoPosicion>([&](frmModoPosicion& f) {
      c.prepara(f, marca);
      Rellena(f, "5", "50", "10");
      Operator::Click(f.cmdGoPos);
    });
    // Every early end closes the window before the Abre body returns, so the body does not close
    // it itself.
    EXPECT_FALSE(corvane::forms::IsLoaded<frmModoPosicion>()) << c.nombre;
    const std::vector<std::string> tramas = Tramas(marca, 5);
    EXPECT_EQ(corvane::test::Filtra(tramas, "C12").size(), c.arrancado ? 1u : 0u) << c.nombre;
    EXPECT_EQ(corvane::test::Filtra(tramas, "C4").size(), c.arrancado ? 1u : 0u) << c.nombre;
    // Every case, whether started or not, ends with C2 as the last frame to axis 5.
    EXPECT_EQ(tramas.back(), "C2") << c.nombre;
    // Gives the simulation a tenth of a second before the drive is checked as stopped.
    host.RunFor(0.1);
    EXPECT_TRUE(Parado(5)) << c.nombre;
    EXPECT_LT(PosicionDrive(5), 50) << c.nombre;
    // The colour turns red only for moves that started. It is reset to 0 for the next case because
    // an early end does not put it back.
    EXPECT_EQ(colores[4], c.arrancado ? corvane::forms::vbRed : 0L) << c.nombre;
    colores[4] = 0;
  }
  host.VerifyAllUsed();
}

// With no move running, STOP sends nothing and only sets ParadaModoManual to -1.
TEST_F(ModoPosicion, StopBeforeAnyMoveOnlyRaisesTheStopFlag) {
  const std::size_t marca = Marca();
  Abre<frmModoPosicion>([](frmModoPosicion& f) {
    corvane::forms::Operator::Click(f.cmdStopPos);
    corvane::forms::Operator::CloseBox(f);
  });
  EXPECT_EQ(ParadaModoManual, -1);
  // The count of sent frames is still equal to marca, so nothing was sent.
  EXPECT_EQ(sim_.Can().sent.size(), marca);
}

TEST_F(ModoPosicion, BoxesAreCheckedWhenTheyLoseTheFocus) {
  using corvane::forms::Operator;
  struct Caso {
    // An empty string leaves the axis box as it is from the previous case.
    const char* eje;  // typed in the axis box first
    std::function<corvane::forms::TextBox&(frmModoPosicion&)> caja;
    // queda is the text the box holds after the check. An empty titulo means no box is expected
    // and the focus is allowed to leave.
    std::string texto, titulo, mensaje, queda;
  } casos[] = {
      {"", [](frmModoPosicion& f) -> corvane::forms::TextBox& { return f.txtIdEjePos[0]; }, "7",
       "FUERA DE RANGO  (SIN DECIMALES)", "El rango válido de ID. EJE es:\r\n1 <= Id. Eje <= 6", "1"},
      {"", [](frmModoPosicion& f) -> corvane::forms::TextBox& { return f.txtIdEjePos[0]; }, "0",
       "FUERA DE RANGO  (SIN DECIMALES)", "El rango válido de ID. EJE es:\r\n1 <= Id. Eje <= 6", "1"},
      {"5", [](frmModoPosicion& f) -> corvane::forms::TextBox& { return f.txtObjetivoPos[0]; }, "-5",
       "FUERA DE RANGO ", "El rango válido de DEST. POSICIONADO es:\r\n0 <= Dest. Posicionado <= 10000 (cm)",
       "10000.0000"},
      {"1", [](frmModoPosicion& f) -> corvane::forms::TextBox& { return f.txtObjetivoPos[0]; }, "-361",
       "FUERA DE RANGO ", "El rango válido de DEST. POSICIONADO es:\r\n-360 <= Dest. Posicionado <= 360 (°)",
       "360.0000"},
      {"2", [](frmModoPosicion& f) -> corvane::forms::TextBox& { return f.txtObjetivoPos[0]; }, "200",
       "FUERA DE RANGO ", "El rango válido de DEST. POSICIONADO es:\r\n-90.0000 <= Dest. Posicionado <= 90.0000 (°)",
       "90.0000"},
      {"2", [](frmModoPosicion& f) -> corvane::forms::TextBox& { return f.txtObjetivoPos[0]; }, "-45", "", "",
       "-45.0000"},
      {"1", [](frmModoPosicion& f) -> corvane::forms::TextBox& { return f.txtObjetivoPos[0]; }, "", "", "", "0.0000"},
      {"1", [](frmModoPosicion& f) -> corvane::forms::TextBox& { return f.txtVelocidadPos[0]; }, "150",
       "FUERA DE RANGO Eje1", "El rango válido de VELOCIDAD es:\r\n0 <= velocidad <= 100%", "100.0000"},
      {"1", [](frmModoPosicion& f) -> corvane::forms::TextBox& { return f.txtVelocidadPos[0]; }, "", "", "", ""},
      {"1", [](frmModoPosicion& f) -> corvane::forms::TextBox& { return f.txtVelocidadPos[0]; }, "2.5", "", "",
       "2.5000"},
  };
  // In the out-of-range cases, the box is set to the upper bound whichever side was exceeded: -5
  // on the linear axis becomes 10000.0000, -361 becomes 360.0000, 150 % becomes 100.0000, and axis
  // 0 or 7 becomes 1. An empty target becomes 0.0000, while an empty speed stays empty.
  Abre<frmModoPosicion>([&](frmModoPosicion& f) {
    EXPECT_EQ(f.Caption(), "POSITION MODE");
    EXPECT_EQ(f.cboDireccionPos[0].Items(), (std::vector<std::string>{"directa", "inversa", "más corta"}));
    EXPECT_EQ(f.cboDireccionPos[0].ListIndex(), -1);
    for (const Caso& c : casos) {
      // The cases run in order inside one window, so each case sees the axis left by the one
      // before it.
      if (*c.eje != '\0') Operator::SetText(f.txtIdEjePos[0], c.eje);
      corvane::forms::TextBox& caja = c.caja(f);
      Operator::SetText(caja, c.texto);
      if (!c.titulo.empty()) host.ExpectBox(c.titulo, c.mensaje);
      // Moving the focus to the help button is what triggers the check of the box that loses it.
      Operator::Focus(f.cmdAyuda);
      EXPECT_EQ(caja.Text(), c.queda) << caja.FullName() << " " << c.texto;
      // A box that failed its check keeps the focus; one that passed lets it go.
      EXPECT_EQ(caja.HasFocus(), !c.titulo.empty()) << caja.FullName() << " " << c.texto;
      EXPECT_EQ(caja.SelStart(), 0);
    }
    // A pasted decimal comma is no number: the box, never 12 read from its leading digits.
    Operator::SetText(f.txtIdEjePos[0], "1");
    // Axis 1 is unlimited rotary, so the failed target is put back to 360.0000.
    Operator::SetText(f.txtObjetivoPos[0], "12,5");
    host.ExpectBox("FUERA DE RANGO ", corvane::test::CajaNoNumero("DEST. POSICIONADO", "12,5", false));
    Operator::Focus(f.cmdAyuda);
    EXPECT_EQ(f.txtObjetivoPos[0].Text(), "360.0000");
    // The direction list is for unlimited rotary axes only.
    Operator::SetText(f.txtIdEjePos[0], "4");
    Operator::Focus(f.cmdAyuda);
    EXPECT_TRUE(f.cboDireccionPos[0].Enabled());
    Operator::SetText(f.txtIdEjePos[0], "3");
    Operator::Focus(f.cmdAyuda);
    EXPECT_FALSE(f.cboDireccionPos[0].Enabled());
    EXPECT_FALSE(f.lblDireccionPos.Enabled());
    // An inactive axis is reported, and the box keeps its number.
    ControladoresActuales[5].activo = corvane::config::Respuesta::No;
    Operator::SetText(f.txtIdEjePos[0], "6");
    host.ExpectBox("DISABLED AXIS", "The positioner must be enabled");
    Operator::Focus(f.cmdAyuda);
    // The number stays in the box and the box keeps the focus, instead of being reset to 1 as
    // out-of-range numbers are.
    EXPECT_EQ(f.txtIdEjePos[0].Text(), "6");
    EXPECT_TRUE(f.txtIdEjePos[0].HasFocus());
    Operator::CloseBox(f);
  });
  host.VerifyAllUsed();
}

// Key filtering: the axis box takes digits only ("a2.-" becomes "2"). The target box takes a minus
// sign only as the first character and a single dot ("1-2.5.x" becomes "12.5", while "-3" is
// kept). The speed box takes no minus sign and a single dot ("-5.0.1" becomes "5.01").
TEST_F(ModoPosicion, KeysAndMissingData) {
  using corvane::forms::Operator;
  const std::size_t marca = Marca();
  Abre<frmModoPosicion>([&](frmModoPosicion& f) {
    Operator::Type(f.txtIdEjePos[0], "a2.-");
    EXPECT_EQ(f.txtIdEjePos[0].Text(), "2");
    Operator::Type(f.txtObjetivoPos[0], "1-2.5.x");
    EXPECT_EQ(f.txtObjetivoPos[0].Text(), "12.5");
    Operator::SetText(f.txtObjetivoPos[0], "");
    Operator::Type(f.txtObjetivoPos[0], "-3");
    EXPECT_EQ(f.txtObjetivoPos[0].Text(), "-3");
    Operator::Type(f.txtVelocidadPos[0], "-5.0.1");
    EXPECT_EQ(f.txtVelocidadPos[0].Text(), "5.01");
    // An empty speed stays empty, and GO asks for all the data.
    Operator::SetText(f.txtVelocidadPos[0], "");
    // GO with an empty speed gets the warning and sends nothing.
    host.ExpectBox("WARNING", "Please enter all data");
    Operator::Click(f.cmdGoPos);
    // An unlimited rotary axis needs its direction.
    Operator::SetText(f.txtIdEjePos[0], "1");
    Operator::SetText(f.txtVelocidadPos[0], "10");
    host.ExpectBox("WARNING", "Please enter all data");
    Operator::Click(f.cmdGoPos);
    Operator::Click(f.cmdAyuda);
    Operator::CloseBox(f);
  });
  host.VerifyAllUsed();
  // None of the warnings sent a frame.
  EXPECT_EQ(sim_.Can().sent.size(), marca);
  ASSERT_EQ(host.HelpRequests().size(), 1u);
  EXPECT_EQ(host.HelpRequests()[0].second, corvane::forms::cdlHelpFinder);
  // The help button's request names the .hlp file with the help-finder command.
  EXPECT_NE(host.HelpRequests()[0].first.find("\\Ayuda_Quolmar.hlp"), std::string::npos);
}

// GO checks the boxes again before it moves. A target that passed for the linear axis 5 fails for
// the limited rotary axis 2 the axis box was changed to: the range box, the target put back to the
// upper bound, and nothing sent; the axis moves only on the operator's next GO, to the bound now
// shown in the box.
TEST_F(ModoPosicion, GoMovesNothingWhenABoxFailsItsCheckAgain) {
  using corvane::forms::Operator;
  const std::size_t marca = Marca();
  Abre<frmModoPosicion>([&](frmModoPosicion& f) {
    // 250 passes for the linear axis 5, whose range is 0 to 10000.
    Rellena(f, "5", "250", "50");
    // SetText does not leave the box, so the target is not checked again until GO is pressed.
    Operator::SetText(f.txtIdEjePos[0], "2");
    host.ExpectBox("FUERA DE RANGO ",
                   "El rango válido de DEST. POSICIONADO es:\r\n-90.0000 <= Dest. Posicionado <= 90.0000 (°)");
    Operator::Click(f.cmdGoPos);
    host.VerifyAllUsed();
    EXPECT_EQ(f.txtObjetivoPos[0].Text(), "90.0000");
    EXPECT_TRUE(f.txtObjetivoPos[0].HasFocus());
    // The label stays empty and GO stays enabled, because the move never began.
    EXPECT_EQ(f.lblPos.Caption(), "");
    EXPECT_TRUE(f.cmdGoPos.Enabled());
    EXPECT_EQ(Marca(), marca);
    // The second GO finds 90.0000 in the box, which passes, and moves axis 2: 900000 at speed 50,
    // which is 300000.
    Operator::Click(f.cmdGoPos);
    EXPECT_EQ(f.lblPos.Caption(), "Posicionado completo");
    Operator::CloseBox(f);
  });
  EXPECT_EQ(Tramas(marca, 2), (std::vector<std::string>{"3016/0=4", "4701/4=900000", "4702/4=300000", "C16", "C4", "C12", "R2575/0", "C0"}));
  EXPECT_TRUE(Tramas(marca, 5).empty());
  EXPECT_NEAR(PosicionDrive(2), 90, 1e-9);
}

// GO disables itself while its move runs, in each axis window: STOP holds the keys meanwhile (Enter
// or Space stops the axis, and never waits on a disabled button), and GO gets them back once the
// move has ended; a control the operator put them on meanwhile keeps them.
TEST_F(ModoPosicion, StopHoldsTheKeysWhileGoIsDisabledInEveryAxisWindow) {
  using corvane::forms::Operator;
  using corvane::forms::CommandButton;
  using corvane::forms::TextBox;
  // Opens the window, fills it, presses GO and, when the frame goes out, looks at the keys' place
  // (moving them to `otra` when given); answers where they are when GO returns.
  struct Mirada {
    // The defaults are those of a frame that never went out, so that case fails the checks on
    // STOP's focus and GO's state below.
    bool stopDurante = false, goActivo = true;
    const corvane::forms::Control* despues = nullptr;
    bool goDespues = false;
  };
  // Generic over the window type so that the position, relative and register windows can share it;
  // the timing check runs from inside the Click on GO.
  auto mira = [this](auto& f, CommandButton& go, CommandButton& stop, TextBox* otra, int nodo, const char* trama,
                     const std::function<void()>& rellena) {
    Mirada m;
    const std::size_t marca = Marca();
    rellena();
    // The captures by reference are safe because the action runs during the Click on the next
    // line, while m and the controls are still alive.
    Cuando(Enviada(marca, nodo, trama), [&] {
      m.stopDurante = stop.HasFocus();
      m.goActivo = go.Enabled();
      if (otra != nullptr) Operator::Focus(*otra);
    });
    Operator::Click(go);
    // Read after Click returns, that is, once the move has ended and GO has been enabled again.
    m.despues = f.ActiveControl();
    m.goDespues = go.Enabled();
    Operator::CloseBox(f);
    return m;
  };
  // The first pass leaves the focus on STOP, and the second moves it to the speed box during the
  // move.
  for (bool mueveFoco : {false, true}) {
    SCOPED_TRACE(mueveFoco ? "the keys moved during the move" : "the keys left on STOP");
    std::vector<std::pair<std::string, Mirada>> vistas;
    Abre<frmModoPosicion>([&](frmModoPosicion& f) {
      TextBox* otra = mueveFoco ? &f.txtVelocidadPos[0] : nullptr;
      // The position and relative windows are watched at C12 to axis 5, and the register window at
      // C76 to axis 6.
      vistas.emplace_back("position", mira(f, f.cmdGoPos, f.cmdStopPos, otra, 5, "C12", [&] { Rellena(f, "5", "50", "10"); }));
      // The expected place is the moved-to box in the second pass, and GO in the first.
      if (vistas.back().second.despues != (mueveFoco ? static_cast<const corvane::forms::Control*>(otra) : &f.cmdGoPos))
        ADD_FAILURE() << "position: the keys are not where they should be after the move";
    });
    Abre<frmModoRelativo>([&](frmModoRelativo& f) {
      TextBox* otra = mueveFoco ? &f.txtVelocidadRel[0] : nullptr;
      vistas.emplace_back("relative", mira(f, f.cmdGoRel, f.cmdStopRel, otra, 5, "C12", [&] {
                            Operator::Type(f.txtIdEjeRel[0], "5");
                            Operator::Type(f.txtObjetivoRel[0], "10");
                            Operator::Type(f.txtVelocidadRel[0], "50");
                          }));
      if (vistas.back().second.despues != (mueveFoco ? static_cast<const corvane::forms::Control*>(otra) : &f.cmdGoRel))
        ADD_FAILURE() << "relative: the keys are not where they should be after the move";
    });
    Abre<frmModoRegistro>([&](frmModoRegistro& f) {
      TextBox* otra = mueveFoco ? &f.txtVelocidadReg[0] : nullptr;
      vistas.emplace_back("register", mira(f, f.cmdGoReg, f.cmdStopReg, otra, 6, "C76", [&] {
                            Operator::Type(f.txtIdEjeReg[0], "6");
                            Operator::Type(f.txtDesde[0], "10");
                            Operator::Type(f.txtHasta[0], "60");
                            Operator::Type(f.txtIncremento[0], "0.5");
                            Operator::Type(f.txtVelocidadPos[0], "50");
                            Operator::Type(f.txtVelocidadReg[0], "50");
                          }));
      if (vistas.back().second.despues != (mueveFoco ? static_cast<const corvane::forms::Control*>(otra) : &f.cmdGoReg))
        ADD_FAILURE() << "register: the keys are not where they should be after the move";
    });
    // Stops the test if a window never ran its body, before the loop below reads the three
    // results.
    ASSERT_EQ(vistas.size(), 3u);
    for (const auto& [ventana, m] : vistas) {
      EXPECT_TRUE(m.stopDurante) << ventana;
      EXPECT_FALSE(m.goActivo) << ventana;
      EXPECT_TRUE(m.goDespues) << ventana;
    }
  }
  // None of the six moves put up a box.
  EXPECT_TRUE(host.Boxes().empty());
}

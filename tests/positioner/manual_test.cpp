// The jog window on the simulated drives: a tick starts the jog and its untick stops that axis
// whatever the boxes hold by then, closing the window stops it, axis 2's limit switches refuse a
// jog towards them, the limit exit acts on axis 2 alone, and the checks of its boxes.
#include "positioner/frmModoManual.h"
#include "tests/positioner/ventanas.h"
#include "tests/support/caja_numero.h"

namespace {

class ModoManual : public corvane::test::VentanasEje {
 protected:
  void Rellena(frmModoManual& f, const std::string& eje, const std::string& velocidad) {
    corvane::forms::Operator::Type(f.txtIdEjeManual[0], eje);
    corvane::forms::Operator::Type(f.txtVelocidadManual[0], velocidad);
  }
  // Axis 2 standing on one of its limit switches, as the status frames have told the program.
  void EnFinDeCarrera(bool positivo) {
    sim_.Drive(2).SetPosition(800000);
    if (positivo) sim_.Drive(2).SetLimitSwitches(800000.0, std::nullopt);
    else sim_.Drive(2).SetLimitSwitches(std::nullopt, 800000.0);
    // Long enough for the frames queued before the switch was reached to have been overrun.
    host.RunFor(0.3);
    LeeEstadoEje(2);
  }
};

}  // namespace

TEST_F(ModoManual, TickJogsAndUntickStops) {
  using corvane::forms::Operator;
  struct Caso {
    bool directa;
    std::vector<std::string> tramas;
  };
  const Caso casos[] = {{true, {"2620/0=300000", "C16", "M2", "C0"}}, {false, {"2620/0=300000", "C16", "M4", "C0"}}};
  for (const Caso& c : casos) {
    sim_.Drive(3).SetPosition(0);
    const std::size_t marca = Marca();
    Abre<frmModoManual>([&](frmModoManual& f) {
      EXPECT_EQ(f.Caption(), "  MANUAL MODE");
      Rellena(f, "3", "50");
      corvane::forms::CheckBox& caja = c.directa ? f.chkpos : f.chkneg;
      corvane::forms::CheckBox& otra = c.directa ? f.chkneg : f.chkpos;
      Operator::Click(caja);
      EXPECT_FALSE(otra.Enabled());
      EXPECT_TRUE(f.TimerManual.Enabled());
      EXPECT_EQ(colores[2], corvane::forms::vbRed);
      host.RunFor(1.0);
      const double posicion = PosicionDrive(3);
      EXPECT_GT(posicion * (c.directa ? 1 : -1), 25);
      // The timer's status reads keep the main window's position up to date, as far as the
      // frames waiting in the adapter's queue allow.
      EXPECT_NEAR(std::stod(etiquetas[2]), posicion < 0 ? posicion + 360 : posicion, 10);
      Operator::Click(caja);
      EXPECT_TRUE(otra.Enabled());
      EXPECT_FALSE(f.TimerManual.Enabled());
      EXPECT_EQ(colores[2], corvane::forms::vbBlack);
      Operator::CloseBox(f);
    });
    EXPECT_EQ(Tramas(marca, 3), c.tramas);
    EXPECT_TRUE(Parado(3));
  }
  EXPECT_TRUE(host.Boxes().empty());
}

// Unticking stops the axis that jogs, also after its speed box was emptied or its axis box changed,
// and so does closing the window.
TEST_F(ModoManual, TheJoggingAxisIsStoppedWhateverTheBoxesSay) {
  using Lista = std::vector<std::string>;
  using corvane::forms::Operator;
  struct Caso {
    const char* nombre;
    std::function<void(frmModoManual&)> termina;
  };
  const Caso casos[] = {
      {"speed box emptied",
       [](frmModoManual& f) {
         Operator::SetText(f.txtVelocidadManual[0], "");
         Operator::Click(f.chkpos);
         Operator::CloseBox(f);
       }},
      {"axis box changed",
       [](frmModoManual& f) {
         Operator::SetText(f.txtIdEjeManual[0], "4");
         Operator::Click(f.chkpos);
         EXPECT_DOUBLE_EQ(f.EjeJog, 4);
         Operator::CloseBox(f);
       }},
      {"window closed", [](frmModoManual& f) { Operator::CloseBox(f); }},
  };
  for (const Caso& c : casos) {
    sim_.Drive(3).SetPosition(0);
    const std::size_t marca = Marca();
    Abre<frmModoManual>([&](frmModoManual& f) {
      Rellena(f, "3", "50");
      Operator::Click(f.chkpos);
      host.RunFor(0.5);
      c.termina(f);
    });
    EXPECT_EQ(Tramas(marca, 3), (Lista{"2620/0=300000", "C16", "M2", "C0"})) << c.nombre;
    EXPECT_EQ(Tramas(marca, 4), Lista{}) << c.nombre;
    EXPECT_TRUE(Parado(3)) << c.nombre;
    EXPECT_EQ(colores[2], corvane::forms::vbBlack) << c.nombre;
  }
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(ModoManual, LimitSwitchRefusesAJogTowardsIt) {
  using Lista = std::vector<std::string>;
  using corvane::forms::Operator;
  EnFinDeCarrera(true);
  const std::size_t marca = Marca();
  Abre<frmModoManual>([&](frmModoManual& f) {
    Rellena(f, "2", "50");
    host.ExpectBox("POSITIVE LIMIT", "Positive limit has been enabled");
    Operator::Click(f.chkpos);
    EXPECT_EQ(f.chkpos.Value(), corvane::forms::vbUnchecked);
    EXPECT_TRUE(f.chkneg.Enabled());
    // Away from the switch the jog starts.
    Operator::Click(f.chkneg);
    host.RunFor(0.5);
    Operator::Click(f.chkneg);
    // Another axis jogs whatever axis 2's switches say.
    Operator::SetText(f.txtIdEjeManual[0], "4");
    Operator::Click(f.chkpos);
    EXPECT_EQ(f.chkpos.Value(), corvane::forms::vbChecked);
    Operator::Click(f.chkpos);
    Operator::CloseBox(f);
  });
  host.VerifyAllUsed();
  EXPECT_EQ(Tramas(marca, 2), (Lista{"C0", "2620/0=300000", "C16", "M4", "C0"}));
  EXPECT_EQ(Tramas(marca, 4), (Lista{"2620/0=300000", "C16", "M2", "C0"}));
  EXPECT_LT(PosicionDrive(2), 80);

  EnFinDeCarrera(false);
  Abre<frmModoManual>([&](frmModoManual& f) {
    Rellena(f, "2", "50");
    host.ExpectBox("NEGATIVE LIMIT", "Negative limit has been enabled");
    Operator::Click(f.chkneg);
    EXPECT_EQ(f.chkneg.Value(), corvane::forms::vbUnchecked);
    Operator::CloseBox(f);
  });
  host.VerifyAllUsed();
}

// Only axis 2's switches are watched, so the limit exit drives axis 2, whatever axis the window
// names: off the positive switch with command 3 (5 when the axis's direction is reversed), off the
// negative one with 5 (3 reversed).
TEST_F(ModoManual, LimitExitActsOnAxisTwoOnly) {
  using Lista = std::vector<std::string>;
  using corvane::forms::Operator;
  struct Caso {
    bool positivo;
    const char* factor;
    const char* mando;
  };
  const Caso casos[] = {{true, "1", "M3"}, {true, "-1", "M5"}, {false, "1", "M5"}, {false, "-1", "M3"}};
  for (const Caso& c : casos) {
    ControladoresActuales[1].factor = corvane::config::Miembro<corvane::config::FactorConv>(c.factor, corvane::config::kNombresFactorConv);
    EnFinDeCarrera(c.positivo);
    const std::size_t marca = Marca();
    Abre<frmModoManual>([&](frmModoManual& f) {
      Rellena(f, "4", "50");
      Operator::Click(f.chklim);
      EXPECT_EQ(colores[1], corvane::forms::vbRed);
      EXPECT_TRUE(f.TimerManual.Enabled());
      host.RunFor(0.2);
      Operator::Click(f.chklim);
      EXPECT_EQ(colores[1], corvane::forms::vbBlack);
      EXPECT_FALSE(f.TimerManual.Enabled());
      Operator::CloseBox(f);
    });
    EXPECT_EQ(Tramas(marca, 2), (Lista{"C16", c.mando, "C0"})) << c.positivo << c.factor;
    EXPECT_EQ(Tramas(marca, 4), Lista{}) << c.positivo << c.factor;
  }
  // Closing the window while the axis leaves its switch ends the exit.
  ControladoresActuales[1].factor = corvane::config::FactorConv::Directo;
  EnFinDeCarrera(true);
  const std::size_t marca = Marca();
  Abre<frmModoManual>([&](frmModoManual& f) {
    Operator::Click(f.chklim);
    Operator::CloseBox(f);
  });
  EXPECT_EQ(Tramas(marca, 2), (Lista{"C16", "M3", "C0"}));
  EXPECT_EQ(colores[1], corvane::forms::vbBlack);
}

TEST_F(ModoManual, BoxesAndMissingData) {
  using corvane::forms::Operator;
  const std::size_t marca = Marca();
  Abre<frmModoManual>([&](frmModoManual& f) {
    EXPECT_EQ(f.chkneg.Caption(), "     Inverse");
    EXPECT_EQ(f.lblIdEjeManual.Caption(), "   Axis");
    Operator::Type(f.txtIdEjeManual[0], "3");
    // The tick stays as the operator left it; nothing is sent either way.
    host.ExpectBox("AVISO", "Please enter all the data");
    Operator::Click(f.chkpos);
    EXPECT_EQ(f.chkpos.Value(), corvane::forms::vbChecked);
    host.ExpectBox("AVISO", "Please enter all the data");
    Operator::Click(f.chkpos);
    host.ExpectBox("WARNING", "Please enter all the data");
    Operator::Click(f.chkneg);
    host.ExpectBox("WARNING", "Please enter all the data");
    Operator::Click(f.chkneg);
    Operator::SetText(f.txtVelocidadManual[0], "120");
    host.ExpectBox("FUERA DE RANGO Eje1", "El rango válido de VELOCIDAD es:\r\n0 <= velocidad <= 100%");
    Operator::Focus(f.txtIdEjeManual[0]);
    EXPECT_EQ(f.txtVelocidadManual[0].Text(), "100.0000");
    ControladoresActuales[4].activo = corvane::config::Respuesta::No;
    Operator::SetText(f.txtIdEjeManual[0], "5");
    host.ExpectBox("DISABLED AXIS", "The positioner must be enable");
    Operator::Focus(f.txtVelocidadManual[0]);
    EXPECT_DOUBLE_EQ(f.EjeJog, 3);
    ControladoresActuales[4].activo = corvane::config::Respuesta::Si;
    Operator::SetText(f.txtIdEjeManual[0], "8");
    host.ExpectBox("FUERA DE RANGO  (SIN DECIMALES)", "El rango válido de ID. EJE es:\r\n1 <= Id. Eje <= 6");
    Operator::Focus(f.txtVelocidadManual[0]);
    EXPECT_EQ(f.txtIdEjeManual[0].Text(), "1");
    Operator::CloseBox(f);
  });
  host.VerifyAllUsed();
  EXPECT_EQ(Marca(), marca);
}

// A drive that refuses the jog's speed is not set jogging: the box, the tick taken back, the stop.
TEST_F(ModoManual, RefusedJogSpeedStartsNothing) {
  sim_.Drive(3).RefuseCode(2620);
  const std::size_t marca = Marca();
  Abre<frmModoManual>([&](frmModoManual& f) {
    Rellena(f, "3", "50");
    host.ExpectBox("ERROR CONTROLLER", "Positioning canceled");
    corvane::forms::Operator::Click(f.chkpos);
    EXPECT_EQ(f.chkpos.Value(), corvane::forms::vbUnchecked);
    EXPECT_TRUE(f.chkneg.Enabled());
    EXPECT_FALSE(f.TimerManual.Enabled());
    corvane::forms::Operator::CloseBox(f);
  });
  host.VerifyAllUsed();
  EXPECT_EQ(Tramas(marca, 3), (std::vector<std::string>{"2620/0=300000", "C0"}));
  EXPECT_TRUE(Parado(3));
}

// An untick while the tick is still preparing the jog stops the axis, and the start goes no further.
TEST_F(ModoManual, UntickDuringTheStartStartsNothing) {
  using corvane::forms::Operator;
  const std::size_t marca = Marca();
  Abre<frmModoManual>([&](frmModoManual& f) {
    Rellena(f, "3", "50");
    Cuando(Enviada(marca, 3, "2620/0=300000"), [&f] { Operator::Click(f.chkpos); });
    Operator::Click(f.chkpos);
    EXPECT_EQ(f.chkpos.Value(), corvane::forms::vbUnchecked);
    EXPECT_TRUE(f.chkneg.Enabled());
    EXPECT_FALSE(f.TimerManual.Enabled());
    Operator::CloseBox(f);
  });
  host.RunFor(0.5);
  EXPECT_EQ(Tramas(marca, 3), (std::vector<std::string>{"2620/0=300000", "C0"}));
  EXPECT_TRUE(Parado(3));
  EXPECT_EQ(colores[2], corvane::forms::vbBlack);
  EXPECT_TRUE(host.Boxes().empty());
}

// A jog started while the previous one's untick still waits keeps its status polling.
TEST_F(ModoManual, JogStartedDuringAnUntickKeepsItsPolling) {
  using corvane::forms::Operator;
  const std::size_t marca = Marca();
  Abre<frmModoManual>([&](frmModoManual& f) {
    Rellena(f, "3", "50");
    Operator::Click(f.chkneg);
    Cuando(Enviada(marca, 3, "C0"), [&f] { Operator::Click(f.chkpos); });
    Operator::Click(f.chkneg);
    EXPECT_EQ(f.chkpos.Value(), corvane::forms::vbChecked);
    EXPECT_TRUE(f.TimerManual.Enabled());
    EXPECT_EQ(colores[2], corvane::forms::vbRed);
    Operator::Click(f.chkpos);
    EXPECT_FALSE(f.TimerManual.Enabled());
    Operator::CloseBox(f);
  });
  EXPECT_EQ(Tramas(marca, 3), (std::vector<std::string>{"2620/0=300000", "C16", "M4", "C0", "2620/0=300000", "C16", "M2", "C0"}));
}

// A tick checks the boxes again. A speed that was put into its box without being left (by the
// program, say) and fails its check now: the range box, the speed put back to 100, the tick taken
// back, and no frame sent.
TEST_F(ModoManual, ATickWhoseBoxFailsItsCheckIsTakenBack) {
  using corvane::forms::Operator;
  const std::size_t marca = Marca();
  Abre<frmModoManual>([&](frmModoManual& f) {
    Rellena(f, "3", "50");
    Operator::Focus(f.txtIdEjeManual[0]);
    f.txtVelocidadManual[0].SetText("1;PRES");
    host.ExpectBox("FUERA DE RANGO Eje1", corvane::test::CajaNoNumero("VELOCIDAD", "1;PRES", false));
    Operator::Click(f.chkpos);
    host.VerifyAllUsed();
    EXPECT_EQ(f.chkpos.Value(), corvane::forms::vbUnchecked);
    EXPECT_EQ(f.txtVelocidadManual[0].Text(), "100.0000");
    EXPECT_TRUE(f.chkneg.Enabled());
    EXPECT_FALSE(f.TimerManual.Enabled());
    Operator::CloseBox(f);
  });
  EXPECT_EQ(Marca(), marca);
}

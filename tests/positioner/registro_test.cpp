// The register-mode window on the simulated drives: the frames and the point count of a run (the
// run-up position worked out by hand), lost points, the runs refused before anything moves, STOP,
// a target-reached bit left by the previous run, and the checks of its boxes.
#include "positioner/frmModoRegistro.h"
#include "tests/positioner/ventanas.h"

namespace {

class ModoRegistro : public corvane::test::VentanasEje {
 protected:
  struct Datos {
    std::string eje, desde, hasta, paso, velPos = "50", velReg = "50", direccion = "";
  };
  void Rellena(frmModoRegistro& f, const Datos& d) {
    using corvane::forms::Operator;
    Operator::Type(f.txtIdEjeReg[0], d.eje);
    Operator::Type(f.txtDesde[0], d.desde);
    Operator::Type(f.txtHasta[0], d.hasta);
    Operator::Type(f.txtIncremento[0], d.paso);
    Operator::Type(f.txtVelocidadPos[0], d.velPos);
    Operator::Type(f.txtVelocidadReg[0], d.velReg);
    if (!d.direccion.empty()) Operator::Select(f.cboDireccionReg[0], d.direccion);
  }
  // One run; answers the window's outcome line.
  std::string Registra(const Datos& d) {
    std::string resultado;
    Abre<frmModoRegistro>([&](frmModoRegistro& f) {
      Rellena(f, d);
      corvane::forms::Operator::Click(f.cmdGoReg);
      resultado = f.lblReg.Caption();
      EXPECT_TRUE(f.cmdGoReg.Enabled());
      corvane::forms::Operator::CloseBox(f);
    });
    return resultado;
  }
};

}  // namespace

// The run-up at a register speed of 50 % of VEL_MAX 10 rpm, v = 30 units a second, with T = 0.5 s
// on axes 2 to 6: vr = 400 * 0.5 / 2 = 100 >= v, so D = 1.5 * sqrt(2 * 0.5 * 27000 / 3600)
// = 1.5 * sqrt(7.5) = 4.1079192 units, 41079.19 drive values before the start.
TEST_F(ModoRegistro, RunSendsItsFramesAndCountsItsPoints) {
  struct Caso {
    const char* nombre;
    Datos datos;
    std::vector<std::string> tramas;
    int puntos;
  };
  const Caso casos[] = {
      {"linear, 10 to 60 by 0.5",
       {"5", "10", "60", "0.5"},
       {"C128", "C0", "3003/0=5000", "3000/0=100000", "3016/0=14", "4701/14=58921", "4701/15=600000",
        "4702/14=300000", "4702/15=300000", "C4", "C76", "R2575/0", "C0"},
       101},
      // -30 is 330 for the drive and 360 is 0; the count runs from -30 to 0: 31 points. The run-up
      // of an unlimited rotary axis is always backwards: 3300000 - 41079.19.
      {"unlimited rotary, -30 to 360 by 1, forwards",
       {"4", "-30", "360", "1", "50", "50", "directa"},
       {"C128", "C0", "3003/0=10000", "3000/0=3300000", "3016/0=11", "4710/11=11", "4701/11=3258921",
        "4701/12=0", "4702/11=300000", "4702/12=300000", "C4", "C76", "R2575/0", "C0", "4710/11=15"},
       31},
  };
  for (const Caso& c : casos) {
    const int n = std::stoi(c.datos.eje);
    std::vector<double> puntos;
    sim_.Drive(n).onRegisterPoint = [&puntos](double p, double) { puntos.push_back(p); };
    const std::size_t marca = Marca();
    EXPECT_EQ(Registra(c.datos), "Registro completado") << c.nombre;
    EXPECT_EQ(Tramas(marca, n), c.tramas) << c.nombre;
    EXPECT_EQ(static_cast<int>(puntos.size()), c.puntos) << c.nombre;
    EXPECT_EQ(ContadorEjes[n - 1], c.puntos) << c.nombre;
    EXPECT_TRUE(Parado(n)) << c.nombre;
  }
  EXPECT_TRUE(host.Boxes().empty());
}

TEST_F(ModoRegistro, LostPointsMeanTheSweepWasTooFast) {
  sim_.Drive(5).LosePoints(3);
  EXPECT_EQ(Registra({"5", "10", "60", "0.5"}), "Velocidad de barrido demasiado alta");
  EXPECT_DOUBLE_EQ(ContadorEjes[4], 98);
}

// Before anything moves: no frame, the window ready for another GO.
TEST_F(ModoRegistro, RunsThatCannotBeMadeAreRefused) {
  struct Caso {
    Datos datos;
    std::string aviso;
  };
  const Caso casos[] = {
      {{"5", "10", "60", "0"}, "The step must be greater than 0"},
      {{"1", "10", "60", "-1", "50", "50", "inversa"}, "The step must be greater than 0"},
      {{"5", "0", "10000", "0.0001"}, "The step is too small: a register run counts at most 32767 points"},
      {{"5", "10", "60", "0.5", "50", "0"},
       "The run-up distance cannot be used.\r\nCheck the speed and the acceleration time of the axis."},
  };
  for (const Caso& c : casos) {
    const std::size_t marca = Marca();
    host.ExpectBox("WARNING", c.aviso);
    EXPECT_EQ(Registra(c.datos), "") << c.aviso;
    EXPECT_EQ(Marca(), marca) << c.aviso;
  }
  host.VerifyAllUsed();
}

TEST_F(ModoRegistro, StopWhileTheAxisRunsCancelsTheRun) {
  using Lista = std::vector<std::string>;
  const std::size_t marca = Marca();
  host.ExpectBox("ERROR CONTROLLER", "REgistering canceled");
  Abre<frmModoRegistro>([&](frmModoRegistro& f) {
    Rellena(f, {"6", "10", "60", "0.5"});
    Cuando(Enviada(marca, 6, "C76"), [&f] { corvane::forms::Operator::Click(f.cmdStopReg); });
    corvane::forms::Operator::Click(f.cmdGoReg);
  });
  EXPECT_FALSE(corvane::forms::IsLoaded<frmModoRegistro>());
  const Lista tramas = Tramas(marca, 6);
  EXPECT_EQ(Lista(tramas.end() - 2, tramas.end()), (Lista{"C2", "C2"}));
  host.RunFor(0.1);
  EXPECT_TRUE(Parado(6));
  host.VerifyAllUsed();
}

// A drive slow to act on the start still reports, for a while, how the previous run ended: at
// the end position with the target reached. The run waits until it has seen the axis under way.
TEST_F(ModoRegistro, TargetBitOfThePreviousRunIsNotTakenForArrival) {
  const Datos datos{"5", "10", "60", "0.5"};
  EXPECT_EQ(Registra(datos), "Registro completado");
  sim_.Drive(5).startLag = 0.3;
  EXPECT_EQ(Registra(datos), "Registro completado");
  EXPECT_TRUE(Parado(5));
  EXPECT_NEAR(PosicionDrive(5), 60, 1e-9);
  EXPECT_DOUBLE_EQ(ContadorEjes[4], 101);
}

TEST_F(ModoRegistro, BoxesAreCheckedWhenTheyLoseTheFocus) {
  using corvane::forms::Operator;
  using Caja = std::function<corvane::forms::TextBox&(frmModoRegistro&)>;
  const Caja desde = [](frmModoRegistro& f) -> corvane::forms::TextBox& { return f.txtDesde[0]; };
  const Caja hasta = [](frmModoRegistro& f) -> corvane::forms::TextBox& { return f.txtHasta[0]; };
  const Caja paso = [](frmModoRegistro& f) -> corvane::forms::TextBox& { return f.txtIncremento[0]; };
  const Caja velPos = [](frmModoRegistro& f) -> corvane::forms::TextBox& { return f.txtVelocidadPos[0]; };
  const Caja velReg = [](frmModoRegistro& f) -> corvane::forms::TextBox& { return f.txtVelocidadReg[0]; };
  struct Caso {
    const char* eje;
    Caja caja;
    std::string texto, titulo, mensaje, queda;
  } casos[] = {
      {"2", desde, "200", "FUERA DE RANGO ",
       "El rango válido de DEST. POSICIONADO es:\r\n-90.0000 <= Dest. Posicionado <= 90.0000 (°)", "90.0000"},
      {"2", hasta, "-91", "FUERA DE RANGO ",
       "El rango válido de DEST. REGISTRO es:\r\n-90.0000 <= Dest. Registro <= 90.0000 (°)", "90.0000"},
      // The step is held against the axis type only, never the limits.
      {"2", paso, "200", "", "", "200.0000"},
      {"2", paso, "-361", "FUERA DE RANGO ", "El rango válido de DEST. REGISTRO es:\r\n-360 <= Dest. Registro <= 360 (°)",
       "360.0000"},
      {"6", desde, "-1", "FUERA DE RANGO ",
       "El rango válido de DEST. POSICIONADO es:\r\n0 <= Dest. Posicionado <= 10000 (cm)", "10000.0000"},
      {"6", velPos, "101", "FUERA DE RANGO Eje1", "El rango válido de V. MAX es:\r\n0 <= vel. Pos <= 100%", "100.0000"},
      {"6", velReg, "100.5", "FUERA DE RANGO Eje1", "El rango válido de V. MAX es:\r\n0 <= vel. Reg <= 100%",
       "100.0000"},
      {"6", velReg, "", "", "", ""},
  };
  Abre<frmModoRegistro>([&](frmModoRegistro& f) {
    EXPECT_EQ(f.Caption(), "REGISTER MODE");
    EXPECT_EQ(f.cboDireccionReg[0].Items(), (std::vector<std::string>{"directa", "inversa"}));
    EXPECT_EQ(f.txtVelocidadReg[0].Container(), nullptr);
    for (const Caso& c : casos) {
      Operator::SetText(f.txtIdEjeReg[0], c.eje);
      corvane::forms::TextBox& caja = c.caja(f);
      Operator::SetText(caja, c.texto);
      if (!c.titulo.empty()) host.ExpectBox(c.titulo, c.mensaje);
      Operator::Focus(f.cmdAyuda);
      EXPECT_EQ(caja.Text(), c.queda) << caja.FullName() << " " << c.texto;
    }
    Operator::SetText(f.txtIdEjeReg[0], "9");
    host.ExpectBox("FUERA DE RANGO  (SIN DECIMALES)", "El rango válido de ID. EJE es:\r\n1 <= Id. Eje <= 6");
    Operator::Focus(f.cmdAyuda);
    EXPECT_EQ(f.txtIdEjeReg[0].Text(), "1");
    // An unlimited rotary axis without its direction, or an empty speed, refuses GO.
    Rellena(f, {"1", "10", "20", "1", "10", "10"});
    host.ExpectBox("WARNING", "Please enter all data");
    Operator::Click(f.cmdGoReg);
    Operator::SetText(f.txtIdEjeReg[0], "6");
    Operator::SetText(f.txtVelocidadReg[0], "");
    host.ExpectBox("WARNING", "Please enter all data");
    Operator::Click(f.cmdGoReg);
    EXPECT_FALSE(f.cboDireccionReg[0].Enabled());
    Operator::CloseBox(f);
  });
  host.VerifyAllUsed();
}

// GO reads every box by its check before the run. A start that passed for the linear axis 5 fails
// for the limited rotary axis 2 the axis box was changed to: the range box, the start put back to
// the upper bound, and not a frame sent.
TEST_F(ModoRegistro, GoSendsNothingWhenABoxFailsItsCheckAgain) {
  using corvane::forms::Operator;
  const std::size_t marca = Marca();
  Abre<frmModoRegistro>([&](frmModoRegistro& f) {
    Rellena(f, {"5", "250", "10", "1"});
    Operator::SetText(f.txtIdEjeReg[0], "2");
    host.ExpectBox("FUERA DE RANGO ",
                   "El rango válido de DEST. POSICIONADO es:\r\n-90.0000 <= Dest. Posicionado <= 90.0000 (°)");
    Operator::Click(f.cmdGoReg);
    host.VerifyAllUsed();
    EXPECT_EQ(f.txtDesde[0].Text(), "90.0000");
    EXPECT_TRUE(f.txtDesde[0].HasFocus());
    EXPECT_EQ(f.lblReg.Caption(), "");
    EXPECT_TRUE(f.cmdGoReg.Enabled());
    Operator::CloseBox(f);
  });
  EXPECT_EQ(Marca(), marca);
}

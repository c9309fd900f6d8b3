// The relative-mode window on the simulated drives: the frames of a move on each axis kind, a
// negative increment on a linear axis, increments that would leave the axis's range, a
// target-reached bit left by the previous move, STOP, and the checks of its boxes.
#include <algorithm>

#include "positioner/frmModoRelativo.h"
#include "tests/positioner/ventanas.h"
#include "tests/support/caja_numero.h"
#include "tests/support/hostiles.h"

namespace {

class ModoRelativo : public corvane::test::VentanasEje {
 protected:
  void Rellena(frmModoRelativo& f, const std::string& eje, const std::string& incremento,
               const std::string& velocidad) {
    using corvane::forms::Operator;
    Operator::Type(f.txtIdEjeRel[0], eje);
    Operator::Type(f.txtObjetivoRel[0], incremento);
    Operator::Type(f.txtVelocidadRel[0], velocidad);
  }
  std::string Mueve(const std::string& eje, const std::string& incremento, const std::string& velocidad = "50") {
    std::string resultado;
    Abre<frmModoRelativo>([&](frmModoRelativo& f) {
      Rellena(f, eje, incremento, velocidad);
      corvane::forms::Operator::Click(f.cmdGoRel);
      resultado = f.lblRel.Caption();
      corvane::forms::Operator::CloseBox(f);
    });
    return resultado;
  }
};

}  // namespace

TEST_F(ModoRelativo, MoveSendsItsFramesAndGoesByTheIncrement) {
  struct Caso {
    const char* nombre;
    const char* eje;
    double desde;  // drive value where the axis stands
    const char* incremento;
    std::vector<std::string> tramas;
    double final;
  };
  // A linear or limited axis reads where it stands when its increment box is left and again when
  // GO checks the boxes; the move reads it before the start and once under way.
  const Caso casos[] = {
      {"unlimited rotary, -90", "1", 0, "-90",
       {"3016/0=31", "4701/31=-900000", "4702/31=300000", "R2575/0", "C16", "C4", "C12", "R2575/0", "C0"}, 270},
      {"linear, 12.5", "6", 1000000, "12.5",
       {"R2575/0", "R2575/0", "3016/0=36", "4701/36=125000", "4702/36=300000", "R2575/0", "C16", "C4", "C12",
        "R2575/0", "C0"},
       112.5},
      {"linear, a negative increment", "5", 1000000, "-5",
       {"R2575/0", "R2575/0", "3016/0=35", "4701/35=-50000", "4702/35=300000", "R2575/0", "C16", "C4", "C12",
        "R2575/0", "C0"},
       95},
      {"limited rotary, down to its limit", "2", 0, "-90",
       {"R2575/0", "R2575/0", "3016/0=32", "4701/32=-900000", "4702/32=300000", "R2575/0", "C16", "C4", "C12",
        "R2575/0", "C0"},
       -90},
  };
  for (const Caso& c : casos) {
    const int n = std::stoi(c.eje);
    sim_.Drive(n).SetPosition(c.desde);
    const std::size_t marca = Marca();
    EXPECT_EQ(Mueve(c.eje, c.incremento), "Modo Relativo completado") << c.nombre;
    EXPECT_EQ(Tramas(marca, n), c.tramas) << c.nombre;
    EXPECT_NEAR(PosicionDrive(n), c.final, 1e-9) << c.nombre;
  }
  EXPECT_TRUE(host.Boxes().empty());
}

// Leaving the increment box with a value out of range shows the range box and puts the upper
// bound in; a click on GO that moved the focus out of the box is taken back, so nothing moves
// until the operator has seen the box and clicks again.
TEST_F(ModoRelativo, AnIncrementOutOfRangeOnLeavingItsBoxTakesTheClickOnGoBack) {
  using Lista = std::vector<std::string>;
  using corvane::forms::Operator;
  sim_.Drive(5).SetPosition(20000);  // 2 cm
  const std::string fuera = "El rango válido de DEST. RELATIVO es:\r\n0 <= Dest. Relativo <= 10000 (cm)";
  const std::size_t marca = Marca();
  Abre<frmModoRelativo>([&](frmModoRelativo& f) {
    Operator::Type(f.txtIdEjeRel[0], "5");
    Operator::Type(f.txtVelocidadRel[0], "50");
    Operator::Focus(f.txtObjetivoRel[0]);
    Operator::SetText(f.txtObjetivoRel[0], "-5");
    host.ExpectBox("FUERA DE RANGO ", fuera);
    Operator::Click(f.cmdGoRel);
    EXPECT_EQ(f.txtObjetivoRel[0].Text(), "10000.0000");
    // The bound put back is out of range too, from 2 cm: the click is taken back again.
    host.ExpectBox("FUERA DE RANGO ", fuera);
    Operator::Click(f.cmdGoRel);
    EXPECT_EQ(f.lblRel.Caption(), "");
    Operator::SetText(f.txtObjetivoRel[0], "1");
    Operator::Click(f.cmdGoRel);
    EXPECT_EQ(f.lblRel.Caption(), "Modo Relativo completado");
    Operator::CloseBox(f);
  });
  host.VerifyAllUsed();
  EXPECT_NEAR(PosicionDrive(5), 3, 1e-9);
  // The one increment written is the 1 cm of the last GO.
  Lista incrementos;
  for (const std::string& t : Tramas(marca, 5))
    if (t.rfind("4701/", 0) == 0) incrementos.push_back(t);
  EXPECT_EQ(incrementos, Lista{"4701/35=10000"});
}

// An increment that passed when its box was left can fail when GO checks the boxes again: the
// axis box was changed to another axis, or the axis has moved since. GO then shows the range box
// and puts the upper bound in, as on leaving the box, and moves nothing: the bound is an increment
// the operator has not asked for. The window stays open for the operator's next GO.
TEST_F(ModoRelativo, GoMovesNothingWhenAnIncrementFailsItsCheckAgain) {
  using Lista = std::vector<std::string>;
  using corvane::forms::Operator;
  const std::string fuera = "El rango válido de DEST. RELATIVO es:\r\n-90.0000 <= Dest. Relativo <= 90.0000 (°)";
  // 250 typed for the linear axis 5, then the axis box changed to the limited rotary axis 2.
  std::size_t marca = 0;
  Abre<frmModoRelativo>([&](frmModoRelativo& f) {
    Rellena(f, "5", "250", "50");
    marca = Marca();
    Operator::SetText(f.txtIdEjeRel[0], "2");
    host.ExpectBox("FUERA DE RANGO ", fuera);
    Operator::Click(f.cmdGoRel);
    EXPECT_EQ(f.txtObjetivoRel[0].Text(), "90.0000");
    EXPECT_TRUE(f.txtObjetivoRel[0].HasFocus());
    EXPECT_EQ(f.lblRel.Caption(), "");
    EXPECT_TRUE(f.cmdGoRel.Enabled());
    Operator::CloseBox(f);
  });
  host.VerifyAllUsed();
  // Axis 2's position is read once for GO's check, and nothing else goes to a drive.
  EXPECT_EQ(Tramas(marca, 2), Lista{"R2575/0"});
  EXPECT_TRUE(Tramas(marca, 5).empty());
  EXPECT_NEAR(PosicionDrive(2), 0, 1e-9);

  // 85 typed with axis 2 at 0, the axis then turned to 10 degrees: from there 85 is past the limit.
  // The bound put back is past it too, and a second GO is refused again.
  marca = Marca();
  Abre<frmModoRelativo>([&](frmModoRelativo& f) {
    Rellena(f, "2", "85", "50");
    sim_.Drive(2).SetPosition(100000);
    host.ExpectBox("FUERA DE RANGO ", fuera);
    Operator::Click(f.cmdGoRel);
    EXPECT_EQ(f.txtObjetivoRel[0].Text(), "90.0000");
    host.ExpectBox("FUERA DE RANGO ", fuera);
    Operator::Click(f.cmdGoRel);
    EXPECT_EQ(f.lblRel.Caption(), "");
    Operator::SetText(f.txtObjetivoRel[0], "-10");
    Operator::Click(f.cmdGoRel);
    EXPECT_EQ(f.lblRel.Caption(), "Modo Relativo completado");
    Operator::CloseBox(f);
  });
  host.VerifyAllUsed();
  const Lista tramas = Tramas(marca, 2);
  Lista incrementos;
  for (const std::string& t : tramas)
    if (t.rfind("4701/", 0) == 0) incrementos.push_back(t);
  EXPECT_EQ(incrementos, Lista{"4701/32=-100000"});
  EXPECT_NEAR(PosicionDrive(2), 0, 1e-9);
}

// Pasted texts that only look like a number are refused whole, never taken by their leading
// number or as a library reads them ("1e1" would move the axis by 10, "9,5" by 9, "1 2" by 12), and
// the axis's position is not read for them.
TEST_F(ModoRelativo, AnIncrementIsReadWholeOrRefused) {
  using corvane::forms::Operator;
  for (const corvane::test::ValorHostil& h : corvane::test::NumerosAparentes()) {
    const std::string& texto = h.texto;
    SCOPED_TRACE(h.nombre);
    const std::size_t marca = Marca();
    Abre<frmModoRelativo>([&](frmModoRelativo& f) {
      Rellena(f, "5", "1", "50");
      Operator::Focus(f.txtObjetivoRel[0]);
      const std::size_t pegado = Marca();
      Operator::SetText(f.txtObjetivoRel[0], texto);
      host.ExpectBox("FUERA DE RANGO ", corvane::test::CajaNoNumero("DEST. RELATIVO", texto, false));
      Operator::Click(f.cmdGoRel);
      EXPECT_EQ(f.txtObjetivoRel[0].Text(), "10000.0000") << texto;
      EXPECT_EQ(Marca(), pegado) << texto;
      Operator::CloseBox(f);
    });
    host.VerifyAllUsed();
    for (const std::string& t : Tramas(marca, 5)) EXPECT_NE(t.rfind("4701/", 0), 0u) << texto << " " << t;
  }
}

// A drive slow to act on the start reports, for a while, that it stands where it was with the
// target reached. The move is over only where the increment takes the axis.
TEST_F(ModoRelativo, TargetBitOfThePreviousMoveIsNotTakenForArrival) {
  sim_.Drive(1).startLag = 0.3;
  EXPECT_EQ(Mueve("1", "10"), "Modo Relativo completado");
  EXPECT_TRUE(Parado(1));
  EXPECT_NEAR(PosicionDrive(1), 10, 1e-9);
  EXPECT_EQ(etiquetas[0], "10.000");
}

TEST_F(ModoRelativo, StopWhileTheAxisMovesCancelsTheMove) {
  using Lista = std::vector<std::string>;
  const std::size_t marca = Marca();
  host.ExpectBox("ERROR CONTROLLER", "Positioning canceled");
  Abre<frmModoRelativo>([&](frmModoRelativo& f) {
    Rellena(f, "4", "300", "10");
    Cuando(Enviada(marca, 4, "C12"), [&f] { corvane::forms::Operator::Click(f.cmdStopRel); });
    corvane::forms::Operator::Click(f.cmdGoRel);
  });
  EXPECT_FALSE(corvane::forms::IsLoaded<frmModoRelativo>());
  const Lista tramas = Tramas(marca, 4);
  EXPECT_EQ(Lista(tramas.end() - 2, tramas.end()), (Lista{"C2", "C2"}));
  host.RunFor(0.1);
  EXPECT_TRUE(Parado(4));
  EXPECT_LT(PosicionDrive(4), 300);
  host.VerifyAllUsed();
}

TEST_F(ModoRelativo, BoxesAreCheckedWhenTheyLoseTheFocus) {
  using corvane::forms::Operator;
  const std::size_t marca = Marca();
  Abre<frmModoRelativo>([&](frmModoRelativo& f) {
    EXPECT_EQ(f.Caption(), "RELATIVE MODE");
    EXPECT_EQ(f.frmRelativo.Caption(), "RELATIVE MODE");
    Operator::SetText(f.txtIdEjeRel[0], "1");
    Operator::SetText(f.txtObjetivoRel[0], "-361");
    host.ExpectBox("FUERA DE RANGO ", "El rango válido de DEST. RELATIVO es:\r\n-360 <= Dest. Relativo <= 360 (°)");
    Operator::Focus(f.cmdAyuda);
    EXPECT_EQ(f.txtObjetivoRel[0].Text(), "360.0000");
    Operator::SetText(f.txtVelocidadRel[0], "200");
    host.ExpectBox("FUERA DE RANGO Eje1", "El rango válido de VELOCIDAD es:\r\n0 <= velocidad <= 100%");
    Operator::Focus(f.cmdAyuda);
    EXPECT_EQ(f.txtVelocidadRel[0].Text(), "100.0000");
    ControladoresActuales[2].activo = corvane::config::Respuesta::No;
    Operator::SetText(f.txtIdEjeRel[0], "3");
    host.ExpectBox("DISABLED AXIS", "The positioner must be enabled");
    Operator::Focus(f.cmdAyuda);
    EXPECT_EQ(f.txtIdEjeRel[0].Text(), "3");
    EXPECT_TRUE(f.txtIdEjeRel[0].HasFocus());
    ControladoresActuales[2].activo = corvane::config::Respuesta::Si;
    Operator::SetText(f.txtVelocidadRel[0], "");
    host.ExpectBox("WARNING", "Please enter all data");
    Operator::Click(f.cmdGoRel);
    Operator::CloseBox(f);
  });
  host.VerifyAllUsed();
  EXPECT_EQ(Marca(), marca);
}

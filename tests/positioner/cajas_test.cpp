// What an operator types or pastes into the axis windows that no number needs (a thousand digits,
// a number beyond the range of a double, a number padded past the length of any number) is
// refused by its box's own range check when the box is left: the box is corrected, the text is
// never converted, and no box shows a run-time error or more than tests/support/juicio_caja.h allows.
#include <functional>
#include <string>

#include "positioner/frmModoManual.h"
#include "positioner/frmModoPosicion.h"
#include "positioner/frmModoRegistro.h"
#include "positioner/frmModoRelativo.h"
#include "tests/positioner/ventanas.h"
#include "tests/support/juicio_caja.h"

using corvane::forms::Operator;
using corvane::forms::TextBox;

namespace {

using corvane::forms::ControlArray;

class CajasEje : public corvane::test::VentanasEje {
 protected:
  // How the text reaches the box: typed key by key (the key filter lets digits through) or pasted.
  enum class Entrada { Tecleada, Pegada };
  // The operator opens the window, names the axis (when given), enters the text into the box,
  // leaves it with Tab and closes the window; what the box then holds.
  template <class Ventana>
  std::function<std::string()> Deja(ControlArray<TextBox> Ventana::*cajaEje, const std::string& eje,
                                    ControlArray<TextBox> Ventana::*caja, const std::string& texto, Entrada entrada) {
    return [=, this] {
      std::string queda;
      Abre<Ventana>([&](Ventana& f) {
        if (!eje.empty()) Operator::SetText((f.*cajaEje)[0], eje);
        TextBox& c = (f.*caja)[0];
        if (entrada == Entrada::Tecleada) Operator::Type(c, texto);
        else Operator::SetText(c, texto);
        Operator::Type(f, "\t");
        queda = c.Text();
        Operator::CloseBox(f);
      });
      return queda;
    };
  }
};

}  // namespace

TEST_F(CajasEje, TextsNoNumberNeedsAreRefusedByTheBoxesOwnChecks) {
  const std::string mil = "1" + std::string(999, '0');
  const std::string desbordado = std::string(400, '9');      // beyond the range of a double
  const std::string relleno = std::string(29, '0') + "1";    // 30 characters for the value 1
  const std::string destino = "El rango válido de DEST. POSICIONADO es:\r\n";
  const std::string relativo = "El rango válido de DEST. RELATIVO es:\r\n";
  struct Caso {
    const char* nombre;
    std::function<std::string()> juega;
    std::string titulo, mensaje, queda;
  } casos[] = {
      {"position: an axis of a thousand digits",
       Deja(&frmModoPosicion::txtIdEjePos, "", &frmModoPosicion::txtIdEjePos, mil, Entrada::Tecleada),
       "FUERA DE RANGO  (SIN DECIMALES)", "El rango válido de ID. EJE es:\r\n1 <= Id. Eje <= 6", "1"},
      {"position: a target padded to 30 characters",
       Deja(&frmModoPosicion::txtIdEjePos, "1", &frmModoPosicion::txtObjetivoPos, relleno, Entrada::Tecleada),
       "FUERA DE RANGO ", destino + "-360 <= Dest. Posicionado <= 360 (°)", "360.0000"},
      {"relative: an increment beyond a double on a linear axis, typed",
       Deja(&frmModoRelativo::txtIdEjeRel, "5", &frmModoRelativo::txtObjetivoRel, desbordado, Entrada::Tecleada),
       "FUERA DE RANGO ", relativo + "0 <= Dest. Relativo <= 10000 (cm)", "10000.0000"},
      {"relative: an exponent beyond a double on a limited rotary axis, pasted",
       Deja(&frmModoRelativo::txtIdEjeRel, "2", &frmModoRelativo::txtObjetivoRel, "1e999", Entrada::Pegada),
       "FUERA DE RANGO ", relativo + "-90.0000 <= Dest. Relativo <= 90.0000 (°)", "90.0000"},
      {"register: a start of a thousand digits with control bytes, pasted",
       Deja(&frmModoRegistro::txtIdEjeReg, "5", &frmModoRegistro::txtDesde, mil + std::string("\x01\0\t", 3),
            Entrada::Pegada),
       "FUERA DE RANGO ", destino + "0 <= Dest. Posicionado <= 10000 (cm)", "10000.0000"},
      {"register: a register speed beyond a double",
       Deja(&frmModoRegistro::txtIdEjeReg, "5", &frmModoRegistro::txtVelocidadReg, desbordado, Entrada::Tecleada),
       "FUERA DE RANGO Eje1", "El rango válido de V. MAX es:\r\n0 <= vel. Reg <= 100%", "100.0000"},
      {"jog: a speed padded to 30 characters",
       Deja(&frmModoManual::txtIdEjeManual, "3", &frmModoManual::txtVelocidadManual, relleno, Entrada::Tecleada),
       "FUERA DE RANGO Eje1", "El rango válido de VELOCIDAD es:\r\n0 <= velocidad <= 100%", "100.0000"},
  };
  for (const Caso& c : casos) {
    const std::size_t antes = host.Boxes().size();
    host.ExpectBox(c.titulo, c.mensaje);
    EXPECT_EQ(c.juega(), c.queda) << c.nombre;
    ASSERT_EQ(host.Boxes().size(), antes + 1) << c.nombre;
    EXPECT_EQ(corvane::test::FallaDeCaja(host.Boxes().back().text), "") << c.nombre;
  }
  host.VerifyAllUsed();
}

// What an operator types or pastes into the axis windows that no number needs (a thousand digits,
// a number beyond the range of a double, a number padded past the length of any number) is
// refused by its box's own range check when the box is left: the box is corrected, the text is
// never converted, and no box shows a run-time error or more than tests/support/cajas.h allows.
#include <functional>
#include <string>

#include "positioner/frmModoManual.h"
#include "positioner/frmModoPosicion.h"
#include "positioner/frmModoRegistro.h"
#include "positioner/frmModoRelativo.h"
#include "tests/positioner/ventanas.h"
#include "tests/support/cajas.h"

using corvane::forms::Operator;
using corvane::forms::TextBox;

namespace {

class CajasEje : public corvane::test::VentanasEje {
 protected:
  // How the text reaches the box: typed key by key (the key filter lets digits through) or pasted.
  enum class Entrada { Tecleada, Pegada };
  static void Entra(TextBox& caja, const std::string& texto, Entrada entrada) {
    if (entrada == Entrada::Tecleada) Operator::Type(caja, texto);
    else Operator::SetText(caja, texto);
  }
};

}  // namespace

TEST_F(CajasEje, TextsNoNumberNeedsAreRefusedByTheBoxesOwnChecks) {
  const std::string mil = "1" + std::string(999, '0');
  const std::string desbordado = std::string(400, '9');      // beyond the range of a double
  const std::string relleno = std::string(29, '0') + "1";    // 30 characters for the value 1
  const std::string destino = "El rango válido de DEST. POSICIONADO es:\r\n";
  struct Caso {
    const char* nombre;
    // Opens its window, names the axis, enters the text, leaves the box and gives what it holds.
    std::function<std::string()> juega;
    std::string titulo, mensaje, queda;
  } casos[] = {
      {"position: an axis of a thousand digits",
       [&] {
         std::string queda;
         Abre<frmModoPosicion>([&](frmModoPosicion& f) {
           Entra(f.txtIdEjePos[0], mil, Entrada::Tecleada);
           Operator::Focus(f.cmdAyuda);
           queda = f.txtIdEjePos[0].Text();
           Operator::CloseBox(f);
         });
         return queda;
       },
       "FUERA DE RANGO  (SIN DECIMALES)", "El rango válido de ID. EJE es:\r\n1 <= Id. Eje <= 6", "1"},
      {"position: a target padded to 30 characters",
       [&] {
         std::string queda;
         Abre<frmModoPosicion>([&](frmModoPosicion& f) {
           Operator::SetText(f.txtIdEjePos[0], "1");
           Entra(f.txtObjetivoPos[0], relleno, Entrada::Tecleada);
           Operator::Focus(f.cmdAyuda);
           queda = f.txtObjetivoPos[0].Text();
           Operator::CloseBox(f);
         });
         return queda;
       },
       "FUERA DE RANGO ", destino + "-360 <= Dest. Posicionado <= 360 (°)", "360.0000"},
      {"relative: an increment beyond a double on a linear axis, typed",
       [&] {
         std::string queda;
         Abre<frmModoRelativo>([&](frmModoRelativo& f) {
           Operator::SetText(f.txtIdEjeRel[0], "5");
           Entra(f.txtObjetivoRel[0], desbordado, Entrada::Tecleada);
           Operator::Focus(f.cmdAyuda);
           queda = f.txtObjetivoRel[0].Text();
           Operator::CloseBox(f);
         });
         return queda;
       },
       "FUERA DE RANGO ", "El rango válido de DEST. RELATIVO es:\r\n0 <= Dest. Relativo <= 10000 (cm)", "10000.0000"},
      {"relative: an exponent beyond a double on a limited rotary axis, pasted",
       [&] {
         std::string queda;
         Abre<frmModoRelativo>([&](frmModoRelativo& f) {
           Operator::SetText(f.txtIdEjeRel[0], "2");
           Entra(f.txtObjetivoRel[0], "1e999", Entrada::Pegada);
           Operator::Focus(f.cmdAyuda);
           queda = f.txtObjetivoRel[0].Text();
           Operator::CloseBox(f);
         });
         return queda;
       },
       "FUERA DE RANGO ", "El rango válido de DEST. RELATIVO es:\r\n-90.0000 <= Dest. Relativo <= 90.0000 (°)", "90.0000"},
      {"register: a start of a thousand digits with control bytes, pasted",
       [&] {
         std::string queda;
         Abre<frmModoRegistro>([&](frmModoRegistro& f) {
           Operator::SetText(f.txtIdEjeReg[0], "5");
           Entra(f.txtDesde[0], mil + std::string("\x01\0\t", 3), Entrada::Pegada);
           Operator::Focus(f.cmdAyuda);
           queda = f.txtDesde[0].Text();
           Operator::CloseBox(f);
         });
         return queda;
       },
       "FUERA DE RANGO ", destino + "0 <= Dest. Posicionado <= 10000 (cm)", "10000.0000"},
      {"register: a register speed beyond a double",
       [&] {
         std::string queda;
         Abre<frmModoRegistro>([&](frmModoRegistro& f) {
           Operator::SetText(f.txtIdEjeReg[0], "5");
           Entra(f.txtVelocidadReg[0], desbordado, Entrada::Tecleada);
           Operator::Focus(f.cmdAyuda);
           queda = f.txtVelocidadReg[0].Text();
           Operator::CloseBox(f);
         });
         return queda;
       },
       "FUERA DE RANGO Eje1", "El rango válido de V. MAX es:\r\n0 <= vel. Reg <= 100%", "100.0000"},
      {"jog: a speed padded to 30 characters",
       [&] {
         std::string queda;
         Abre<frmModoManual>([&](frmModoManual& f) {
           Operator::SetText(f.txtIdEjeManual[0], "3");
           Entra(f.txtVelocidadManual[0], relleno, Entrada::Tecleada);
           Operator::Focus(f.txtIdEjeManual[0]);
           queda = f.txtVelocidadManual[0].Text();
           Operator::CloseBox(f);
         });
         return queda;
       },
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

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
#include "tests/support/caja_numero.h"
#include "tests/support/hostiles.h"
#include "tests/support/juicio_caja.h"
#include "tests/support/valores_clase.h"

namespace {

class CajasEje : public corvane::test::VentanasEje {
 protected:
  using Control = corvane::forms::Control;
  using Operator = corvane::forms::Operator;
  using TextBox = corvane::forms::TextBox;
  template <class T>
  using ControlArray = corvane::forms::ControlArray<T>;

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

  // What is left of a text pasted into a box: the box's text, and the frames sent to the drives
  // from the paste on.
  struct Jugada {
    std::string queda;
    std::size_t tramas = 0;
  };
  // The operator opens the window, fills its boxes with valid values (`relleno`, the axis first),
  // pastes the text into one box and starts the move with `arranque` (a text the box refuses) or
  // leaves the box for `neutro` (a text it takes), and closes the window.
  template <class Ventana>
  std::function<Jugada(const std::string&, bool)> Pega(
      std::vector<std::pair<ControlArray<TextBox> Ventana::*, std::string>> relleno, ControlArray<TextBox> Ventana::*caja,
      std::function<Control&(Ventana&)> arranque, std::function<Control&(Ventana&)> neutro) {
    return [=, this](const std::string& texto, bool arranca) {
      Jugada j;
      Abre<Ventana>([&](Ventana& f) {
        for (const auto& [otra, valor] : relleno) Operator::SetText((f.*otra)[0], valor);
        TextBox& c = (f.*caja)[0];
        Operator::Focus(c);
        const std::size_t marca = Marca();
        Operator::SetText(c, texto);
        if (arranca) Operator::Click(arranque(f));
        else Operator::Focus(neutro(f));
        j.queda = c.Text();
        j.tramas = Marca() - marca;
        Operator::CloseBox(f);
      });
      return j;
    };
  }
};

}  // namespace

TEST_F(CajasEje, TextsNoNumberNeedsAreRefusedByTheBoxesOwnChecks) {
  const std::string mil = "1" + std::string(999, '0');
  const std::string desbordado = std::string(400, '9');      // beyond the range of a double
  const std::string relleno = std::string(29, '0') + "1";    // 30 characters for the value 1
  const std::string controles = mil + std::string("\x01\0\t", 3);
  // Each is no number (more characters than a number has, or beyond a double): its box says so,
  // and the box is corrected as a refused range corrects it.
  struct Caso {
    const char* nombre;
    std::function<std::string()> juega;
    std::string titulo, campo, texto;
    bool entero;
    std::string queda;
  } casos[] = {
      {"position: an axis of a thousand digits",
       Deja(&frmModoPosicion::txtIdEjePos, "", &frmModoPosicion::txtIdEjePos, mil, Entrada::Tecleada),
       "FUERA DE RANGO  (SIN DECIMALES)", "ID. EJE", mil, true, "1"},
      {"position: a target padded to 30 characters",
       Deja(&frmModoPosicion::txtIdEjePos, "1", &frmModoPosicion::txtObjetivoPos, relleno, Entrada::Tecleada),
       "FUERA DE RANGO ", "DEST. POSICIONADO", relleno, false, "360.0000"},
      {"relative: an increment beyond a double on a linear axis, typed",
       Deja(&frmModoRelativo::txtIdEjeRel, "5", &frmModoRelativo::txtObjetivoRel, desbordado, Entrada::Tecleada),
       "FUERA DE RANGO ", "DEST. RELATIVO", desbordado, false, "10000.0000"},
      {"relative: an exponent beyond a double on a limited rotary axis, pasted",
       Deja(&frmModoRelativo::txtIdEjeRel, "2", &frmModoRelativo::txtObjetivoRel, "1e999", Entrada::Pegada),
       "FUERA DE RANGO ", "DEST. RELATIVO", "1e999", false, "90.0000"},
      {"register: a start of a thousand digits with control bytes, pasted",
       Deja(&frmModoRegistro::txtIdEjeReg, "5", &frmModoRegistro::txtDesde, controles, Entrada::Pegada),
       "FUERA DE RANGO ", "DEST. POSICIONADO", controles, false, "10000.0000"},
      {"register: a register speed beyond a double",
       Deja(&frmModoRegistro::txtIdEjeReg, "5", &frmModoRegistro::txtVelocidadReg, desbordado, Entrada::Tecleada),
       "FUERA DE RANGO Eje1", "V. MAX", desbordado, false, "100.0000"},
      {"jog: a speed padded to 30 characters",
       Deja(&frmModoManual::txtIdEjeManual, "3", &frmModoManual::txtVelocidadManual, relleno, Entrada::Tecleada),
       "FUERA DE RANGO Eje1", "VELOCIDAD", relleno, false, "100.0000"},
  };
  for (const Caso& c : casos) {
    const std::size_t antes = host.Boxes().size();
    host.ExpectBox(c.titulo, corvane::test::CajaNoNumero(c.campo, c.texto, c.entero));
    EXPECT_EQ(c.juega(), c.queda) << c.nombre;
    ASSERT_EQ(host.Boxes().size(), antes + 1) << c.nombre;
    EXPECT_EQ(corvane::test::FallaDeCaja(host.Boxes().back().text), "") << c.nombre;
  }
  host.VerifyAllUsed();
}

// Every text of the hostile table pasted into every box of the four axis windows, the other boxes
// holding valid values (axis 5, linear, 0 to 10000 cm), then the move started: a text its box's
// reader refuses shows the box that says it is no number (an empty axis, the range box), is
// replaced by the box's restore value and moves
// nothing, not one frame goes to a drive; a text it takes is written back as the number it is.
TEST_F(CajasEje, EveryHostileTextInEveryBoxOfTheAxisWindows) {
  enum class Tipo { Eje, Valor, Velocidad };
  struct Campo {
    std::string nombre;
    Tipo tipo;
    std::string titulo, mensaje, restaura;
    std::function<Jugada(const std::string&, bool)> juega;
  };
  const std::string tituloEje = "FUERA DE RANGO  (SIN DECIMALES)";
  const std::string eje = "El rango válido de ID. EJE es:\r\n1 <= Id. Eje <= 6";
  const std::string lineal = " <= 10000 (cm)";
  const std::string velocidad = "El rango válido de VELOCIDAD es:\r\n0 <= velocidad <= 100%";

  using P = frmModoPosicion;
  using R = frmModoRelativo;
  using G = frmModoRegistro;
  using M = frmModoManual;
  const std::vector<std::pair<ControlArray<TextBox> P::*, std::string>> posicion = {
      {&P::txtIdEjePos, "5"}, {&P::txtObjetivoPos, "12.5"}, {&P::txtVelocidadPos, "50"}};
  const std::vector<std::pair<ControlArray<TextBox> R::*, std::string>> relativo = {
      {&R::txtIdEjeRel, "5"}, {&R::txtObjetivoRel, "1"}, {&R::txtVelocidadRel, "50"}};
  const std::vector<std::pair<ControlArray<TextBox> G::*, std::string>> registro = {
      {&G::txtIdEjeReg, "5"},    {&G::txtDesde, "10"},        {&G::txtHasta, "60"},
      {&G::txtIncremento, "0.5"}, {&G::txtVelocidadPos, "50"}, {&G::txtVelocidadReg, "50"}};
  const std::vector<std::pair<ControlArray<TextBox> M::*, std::string>> manual = {{&M::txtIdEjeManual, "3"},
                                                                                   {&M::txtVelocidadManual, "50"}};
  auto goP = [](P& f) -> Control& { return f.cmdGoPos; };
  auto ayudaP = [](P& f) -> Control& { return f.cmdAyuda; };
  auto goR = [](R& f) -> Control& { return f.cmdGoRel; };
  auto ayudaR = [](R& f) -> Control& { return f.cmdAyuda; };
  auto goG = [](G& f) -> Control& { return f.cmdGoReg; };
  auto ayudaG = [](G& f) -> Control& { return f.cmdAyuda; };
  auto directo = [](M& f) -> Control& { return f.chkpos; };
  auto limite = [](M& f) -> Control& { return f.chklim; };

  const Campo campos[] = {
      {"position axis", Tipo::Eje, tituloEje, eje, "1", Pega<P>(posicion, &P::txtIdEjePos, goP, ayudaP)},
      {"position target", Tipo::Valor, "FUERA DE RANGO ",
       "El rango válido de DEST. POSICIONADO es:\r\n0 <= Dest. Posicionado" + lineal, "10000.0000",
       Pega<P>(posicion, &P::txtObjetivoPos, goP, ayudaP)},
      {"position speed", Tipo::Velocidad, "FUERA DE RANGO Eje1", velocidad, "100.0000",
       Pega<P>(posicion, &P::txtVelocidadPos, goP, ayudaP)},
      {"relative axis", Tipo::Eje, tituloEje, eje, "1", Pega<R>(relativo, &R::txtIdEjeRel, goR, ayudaR)},
      {"relative increment", Tipo::Valor, "FUERA DE RANGO ",
       "El rango válido de DEST. RELATIVO es:\r\n0 <= Dest. Relativo" + lineal, "10000.0000",
       Pega<R>(relativo, &R::txtObjetivoRel, goR, ayudaR)},
      {"relative speed", Tipo::Velocidad, "FUERA DE RANGO Eje1", velocidad, "100.0000",
       Pega<R>(relativo, &R::txtVelocidadRel, goR, ayudaR)},
      {"register axis", Tipo::Eje, tituloEje, eje, "1", Pega<G>(registro, &G::txtIdEjeReg, goG, ayudaG)},
      {"register start", Tipo::Valor, "FUERA DE RANGO ",
       "El rango válido de DEST. POSICIONADO es:\r\n0 <= Dest. Posicionado" + lineal, "10000.0000",
       Pega<G>(registro, &G::txtDesde, goG, ayudaG)},
      {"register stop", Tipo::Valor, "FUERA DE RANGO ",
       "El rango válido de DEST. REGISTRO es:\r\n0 <= Dest. Registro" + lineal, "10000.0000",
       Pega<G>(registro, &G::txtHasta, goG, ayudaG)},
      {"register step", Tipo::Valor, "FUERA DE RANGO ",
       "El rango válido de DEST. REGISTRO es:\r\n0 <= Dest. Registro" + lineal, "10000.0000",
       Pega<G>(registro, &G::txtIncremento, goG, ayudaG)},
      {"register run-up speed", Tipo::Velocidad, "FUERA DE RANGO Eje1",
       "El rango válido de V. MAX es:\r\n0 <= vel. Pos <= 100%", "100.0000",
       Pega<G>(registro, &G::txtVelocidadPos, goG, ayudaG)},
      {"register sweep speed", Tipo::Velocidad, "FUERA DE RANGO Eje1",
       "El rango válido de V. MAX es:\r\n0 <= vel. Reg <= 100%", "100.0000",
       Pega<G>(registro, &G::txtVelocidadReg, goG, ayudaG)},
      {"jog axis", Tipo::Eje, tituloEje, eje, "1", Pega<M>(manual, &M::txtIdEjeManual, directo, limite)},
      {"jog speed", Tipo::Velocidad, "FUERA DE RANGO Eje1", velocidad, "100.0000",
       Pega<M>(manual, &M::txtVelocidadManual, directo, limite)},
  };
  for (const Campo& c : campos) {
    for (const corvane::test::ValorHostil& v : corvane::test::ValoresHostiles()) {
      SCOPED_TRACE(c.nombre + ": " + v.nombre);
      // The numbers of the table other than 0 are held against each field's own range by the
      // other tests; an empty value box is 0 and an empty speed stays empty.
      const std::optional<double> decimal = corvane::test::ValorDe(corvane::test::Decimales(), v.texto);
      if (decimal && *decimal != 0) continue;
      const bool toma = c.tipo != Tipo::Eje && (decimal.has_value() || v.texto.empty());
      const std::size_t antes = host.Boxes().size();
      // A text that is no number has the box that says so; an empty axis and 0 as an axis, the
      // range box.
      const bool noNumero = !v.texto.empty() && !decimal;
      if (!toma)
        host.ExpectBox(c.titulo, noNumero ? corvane::test::CajaNoNumero(corvane::test::NombreDeRango(c.mensaje), v.texto,
                                                                        c.tipo == Tipo::Eje)
                                          : c.mensaje);
      const Jugada j = c.juega(v.texto, !toma);
      host.VerifyAllUsed();
      if (toma) {
        EXPECT_EQ(j.queda, c.tipo == Tipo::Velocidad && v.texto.empty() ? "" : "0.0000");
        EXPECT_EQ(host.Boxes().size(), antes);
      } else {
        EXPECT_EQ(j.queda, c.restaura);
        EXPECT_EQ(j.tramas, 0u);
        ASSERT_EQ(host.Boxes().size(), antes + 1);
        EXPECT_EQ(corvane::test::FallaDeCaja(host.Boxes().back().text), "");
      }
    }
  }
  EXPECT_EQ(host.Beeps(), 0);
}

// Keys typed into every box of the four axis windows: a decimal comma is the decimal point, and
// every key a box drops is heard, never dropped unheard to make another number ("1e1" is 11, with
// a beep for the "e"). The box then holds the number written back with four decimals.
TEST_F(CajasEje, TypedKeysAreTakenOrDroppedWithABeepInEveryBox) {
  enum class Tipo { Eje, Valor, Velocidad };
  struct Tecleo {
    std::string teclas, queda;
    int pitidos;
  };
  const std::vector<Tecleo> porTipo[] = {
      // Axis boxes: digits only.
      {{"3", "3", 0}, {"x3", "3", 1}, {"3,", "3", 1}, {"-3", "3", 1}},
      // Value boxes (axis 5, 0 to 10000 cm): a sign at the start, one point.
      {{"12,5", "12.5000", 0}, {"1e1", "11.0000", 1}, {"7-", "7.0000", 1}, {"1.2,3", "1.2300", 1}},
      // Speed boxes: one point, no sign.
      {{"9,5", "9.5000", 0}, {"-5", "5.0000", 1}, {"5.0.1", "5.0100", 1}, {"2 5", "25.0000", 1}},
  };
  using P = frmModoPosicion;
  using R = frmModoRelativo;
  using G = frmModoRegistro;
  using M = frmModoManual;
  struct Campo {
    std::string nombre;
    Tipo tipo;
    std::function<std::function<std::string()>(const std::string&)> teclea;
  };
  const Campo campos[] = {
      {"position axis", Tipo::Eje,
       [&](const std::string& t) { return Deja(&P::txtIdEjePos, "", &P::txtIdEjePos, t, Entrada::Tecleada); }},
      {"position target", Tipo::Valor,
       [&](const std::string& t) { return Deja(&P::txtIdEjePos, "5", &P::txtObjetivoPos, t, Entrada::Tecleada); }},
      {"position speed", Tipo::Velocidad,
       [&](const std::string& t) { return Deja(&P::txtIdEjePos, "5", &P::txtVelocidadPos, t, Entrada::Tecleada); }},
      {"relative axis", Tipo::Eje,
       [&](const std::string& t) { return Deja(&R::txtIdEjeRel, "", &R::txtIdEjeRel, t, Entrada::Tecleada); }},
      {"relative increment", Tipo::Valor,
       [&](const std::string& t) { return Deja(&R::txtIdEjeRel, "5", &R::txtObjetivoRel, t, Entrada::Tecleada); }},
      {"relative speed", Tipo::Velocidad,
       [&](const std::string& t) { return Deja(&R::txtIdEjeRel, "5", &R::txtVelocidadRel, t, Entrada::Tecleada); }},
      {"register axis", Tipo::Eje,
       [&](const std::string& t) { return Deja(&G::txtIdEjeReg, "", &G::txtIdEjeReg, t, Entrada::Tecleada); }},
      {"register start", Tipo::Valor,
       [&](const std::string& t) { return Deja(&G::txtIdEjeReg, "5", &G::txtDesde, t, Entrada::Tecleada); }},
      {"register stop", Tipo::Valor,
       [&](const std::string& t) { return Deja(&G::txtIdEjeReg, "5", &G::txtHasta, t, Entrada::Tecleada); }},
      {"register step", Tipo::Valor,
       [&](const std::string& t) { return Deja(&G::txtIdEjeReg, "5", &G::txtIncremento, t, Entrada::Tecleada); }},
      {"register run-up speed", Tipo::Velocidad,
       [&](const std::string& t) { return Deja(&G::txtIdEjeReg, "5", &G::txtVelocidadPos, t, Entrada::Tecleada); }},
      {"register sweep speed", Tipo::Velocidad,
       [&](const std::string& t) { return Deja(&G::txtIdEjeReg, "5", &G::txtVelocidadReg, t, Entrada::Tecleada); }},
      {"jog axis", Tipo::Eje,
       [&](const std::string& t) { return Deja(&M::txtIdEjeManual, "", &M::txtIdEjeManual, t, Entrada::Tecleada); }},
      {"jog speed", Tipo::Velocidad,
       [&](const std::string& t) { return Deja(&M::txtIdEjeManual, "5", &M::txtVelocidadManual, t, Entrada::Tecleada); }},
  };
  for (const Campo& c : campos) {
    for (const Tecleo& t : porTipo[static_cast<int>(c.tipo)]) {
      SCOPED_TRACE(c.nombre + ": " + t.teclas);
      const int antes = host.Beeps();
      EXPECT_EQ(c.teclea(t.teclas)(), t.queda);
      EXPECT_EQ(host.Beeps() - antes, t.pitidos);
    }
  }
  EXPECT_TRUE(host.Boxes().empty());
}

// Range checks and the numeric key filter: the exact boxes, as a table.
#include <gtest/gtest.h>

#include <string>

#include "platform/forms/headless/headless.h"
#include "base/Funciones.h"
#include "base/Procedimientos.h"
#include "tests/support/caja_numero.h"

namespace {

// One row of the table: the check to call, the typed text, the range fields handed over as a
// RangoNumerico, whether the text is accepted, and the box expected when it is not. Limits are
// kept as text, so a box shows them as written: "-50.000" and "1E1" appear unchanged in their box.
struct Caso {
  using Comprobacion = bool (*)(const std::string&, const RangoNumerico&);
  // Printed by PrintTo and also made into the test's name by the lambda at the end of the
  // instantiation, so it must stay unique once every non-alphanumeric character becomes '_'.
  const char* rutina;
  // Each of CompruebaRangoEntero, CompruebaRangoReal, CompruebaRangoEnteroEje and
  // CompruebaRangoRealEje fits this signature: text and range in, acceptance out.
  Comprobacion comprueba;
  std::string valor, minimo, maximo, nombre, simbolo, unidades, titulo;
  // The expected return value; true also means no box may appear, and false means exactly one.
  bool valido;
  // Left empty in accepted rows, where no box is checked.
  std::string tituloCaja, textoCaja;  // the box when refused
};

// Cases print as their name in the test listing, not as a byte dump.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.rutina; }

// Google Test builds a new fixture for each row, so each row gets its own HeadlessHost and its box
// list starts empty.
class RangoTest : public ::testing::TestWithParam<Caso> {
 protected:
  corvane::forms::HeadlessHost host;
};

// A refused row registers its box before the call, because the box is shown during the call; an
// accepted row registers nothing.
TEST_P(RangoTest, AcceptsSilentlyOrShowsTheRange) {
  const Caso& c = GetParam();
  if (!c.valido) host.ExpectBox(c.tituloCaja, c.textoCaja);
  // Designated initializers must follow RangoNumerico's declaration order, so this list keeps the
  // fields in that order.
  EXPECT_EQ(c.comprueba(c.valor, {.minimo = c.minimo, .maximo = c.maximo, .nombre = c.nombre, .simbolo = c.simbolo,
                                  .unidades = c.unidades, .titulo = c.titulo}),
            c.valido);
  if (c.valido) {
    EXPECT_TRUE(host.Boxes().empty());
  } else {
    // ASSERT rather than EXPECT, so that Boxes()[0] below is never read from an empty list.
    ASSERT_EQ(host.Boxes().size(), 1u);
    // All refusals share one look, whichever check is called: an exclamation icon with an OK
    // button only.
    EXPECT_EQ(host.Boxes()[0].icon, corvane::forms::vbExclamation);
    EXPECT_EQ(host.Boxes()[0].buttons, corvane::forms::vbOKOnly);
  }
}

// The title for integer checks with an empty titulo; the titulo goes between the two parts, e.g.
// "LIMITES" gives "FUERA DE RANGO LIMITES (SIN DECIMALES)". Real checks use "FUERA DE RANGO "
// followed by the titulo and nothing after it.
const std::string kSinDecimales = "FUERA DE RANGO  (SIN DECIMALES)";
// The text is "El rango válido de " + nombre + " es:\r\n" + minimo + " <= " + simbolo + " <= " +
// maximo + unidades; the "real, unidades" row, for instance, ends in "20000 (cm)".
const std::string kPromedios = "El rango válido de PROMEDIOS es:\r\n1 <= Np <= 4096";

// Edge rows to note: empty text is accepted only by CompruebaRangoRealEje, and only when 0 lies in
// the range ("vacio con cero" against "vacio sin cero"); "-0" passes a minimum of 0; a maximum of
// "1E400" makes even "5" get the range box, not the not-a-number box.
INSTANTIATE_TEST_SUITE_P(
    Tabla, RangoTest,
    ::testing::Values(
        Caso{"entero, ejemplo", CompruebaRangoEntero, "5000", "1", "4096", "PROMEDIOS", "Np", "", "", false, kSinDecimales, kPromedios},
        Caso{"entero, minimo", CompruebaRangoEntero, "1", "1", "4096", "PROMEDIOS", "Np", "", "", true, "", ""},
        Caso{"entero, maximo", CompruebaRangoEntero, "4096", "1", "4096", "PROMEDIOS", "Np", "", "", true, "", ""},
        Caso{"entero, vacio", CompruebaRangoEntero, "", "0", "4096", "PROMEDIOS", "Np", "", "", false, kSinDecimales,
             "El rango válido de PROMEDIOS es:\r\n0 <= Np <= 4096"},
        Caso{"entero, punto", CompruebaRangoEntero, "12.0", "1", "4096", "PROMEDIOS", "Np", "", "", false, kSinDecimales, kPromedios},
        // A text that is not wholly a number of its kind is never taken by its leading digits ("12,5"
        // as 12, "1;PRES" as 1), never read as 0 ("NaN", "0x10"), and its box says it is no number:
        // the range says nothing of it.
        Caso{"entero, coma", CompruebaRangoEntero, "12,5", "1", "4096", "PROMEDIOS", "Np", "", "", false, kSinDecimales,
             corvane::test::CajaNoNumero("PROMEDIOS", "12,5", true)},
        Caso{"entero, orden detras", CompruebaRangoEntero, "1;PRES", "1", "4096", "PROMEDIOS", "Np", "", "", false, kSinDecimales,
             corvane::test::CajaNoNumero("PROMEDIOS", "1;PRES", true)},
        Caso{"entero, exponente", CompruebaRangoEntero, "1e1", "1", "4096", "PROMEDIOS", "Np", "", "", false, kSinDecimales,
             corvane::test::CajaNoNumero("PROMEDIOS", "1e1", true)},
        Caso{"entero, dos numeros", CompruebaRangoEntero, "1 2", "1", "4096", "PROMEDIOS", "Np", "", "", false, kSinDecimales,
             corvane::test::CajaNoNumero("PROMEDIOS", "1 2", true)},
        Caso{"entero, hexadecimal", CompruebaRangoEntero, "0x10", "0", "4096", "PROMEDIOS", "Np", "", "", false, kSinDecimales,
             corvane::test::CajaNoNumero("PROMEDIOS", "0x10", true)},
        Caso{"real, dos puntos", CompruebaRangoReal, "3.0.0", "0", "10", "POTENCIAS", "P", "", "", false, "FUERA DE RANGO ",
             corvane::test::CajaNoNumero("POTENCIAS", "3.0.0", false)},
        Caso{"real, coma", CompruebaRangoReal, "9,5", "0", "10", "POTENCIAS", "P", "", "", false, "FUERA DE RANGO ",
             corvane::test::CajaNoNumero("POTENCIAS", "9,5", false)},
        Caso{"real, nan", CompruebaRangoReal, "NaN", "-10", "10", "POTENCIAS", "P", "", "", false, "FUERA DE RANGO ",
             corvane::test::CajaNoNumero("POTENCIAS", "NaN", false)},
        Caso{"real, infinito", CompruebaRangoReal, "inf", "-10", "1E400", "POTENCIAS", "P", "", "", false, "FUERA DE RANGO ",
             corvane::test::CajaNoNumero("POTENCIAS", "inf", false)},
        Caso{"real, blanco", CompruebaRangoReal, " 5", "0", "10", "POTENCIAS", "P", "", "", false, "FUERA DE RANGO ",
             corvane::test::CajaNoNumero("POTENCIAS", " 5", false)},
        Caso{"real, menos cero", CompruebaRangoReal, "-0", "0", "10", "POTENCIAS", "P", "", "", true, "", ""},
        Caso{"real eje, orden detras", CompruebaRangoRealEje, "1;BOGUS", "-360", "360", "DEST. POSICIONADO",
             "Dest. Posicionado", " (°)", "", false, "FUERA DE RANGO ",
             corvane::test::CajaNoNumero("DEST. POSICIONADO", "1;BOGUS", false)},
        Caso{"entero, titulo", CompruebaRangoEntero, "9", "1", "6", "PROGRAMADORES", "Prog(0)", "", "LIMITES", false,
             "FUERA DE RANGO LIMITES (SIN DECIMALES)", "El rango válido de PROGRAMADORES es:\r\n1 <= Prog(0) <= 6"},
        Caso{"entero eje, igual", CompruebaRangoEnteroEje, "7", "1", "6", "ID. EJE", "Id. Eje", "", "", false, kSinDecimales,
             "El rango válido de ID. EJE es:\r\n1 <= Id. Eje <= 6"},
        Caso{"entero eje, punto", CompruebaRangoEnteroEje, "3.", "1", "6", "ID. EJE", "Id. Eje", "", "", false, kSinDecimales,
             "El rango válido de ID. EJE es:\r\n1 <= Id. Eje <= 6"},
        Caso{"real, unidades", CompruebaRangoReal, "20000.5", "0.01", "20000", "DISTANCIAS", "D", " (cm)", "", false,
             "FUERA DE RANGO ", "El rango válido de DISTANCIAS es:\r\n0.01 <= D <= 20000 (cm)"},
        Caso{"real, limite", CompruebaRangoReal, "0.01", "0.01", "20000", "DISTANCIAS", "D", " (cm)", "", true, "", ""},
        Caso{"real, vacio", CompruebaRangoReal, "", "-50", "10", "POTENCIAS", "P", " (dBm)", "", false, "FUERA DE RANGO ",
             "El rango válido de POTENCIAS es:\r\n-50 <= P <= 10 (dBm)"},
        Caso{"real, limites como texto", CompruebaRangoReal, "-60", "-50.000", "1E1", "POTENCIAS", "P", "", "", false,
             "FUERA DE RANGO ", "El rango válido de POTENCIAS es:\r\n-50.000 <= P <= 1E1"},
        Caso{"real eje, vacio con cero", CompruebaRangoRealEje, "", "-360", "360", "DEST. POSICIONADO",
             "Dest. Posicionado", " (°)", "", true, "", ""},
        Caso{"real eje, vacio sin cero", CompruebaRangoRealEje, "", "10", "100", "VELOCIDAD", "velocidad", "%", "Eje1",
             false, "FUERA DE RANGO Eje1", "El rango válido de VELOCIDAD es:\r\n10 <= velocidad <= 100%"},
        // A number beyond the range of a double, or of more digits than any number, is none.
        Caso{"real, desborde", CompruebaRangoReal, "1E400", "0", "10", "VELOCIDADES MÁXIMAS", "Vmax", " (rpm)",
             "LIMITES ", false, "FUERA DE RANGO LIMITES ", corvane::test::CajaNoNumero("VELOCIDADES MÁXIMAS", "1E400", false)},
        Caso{"entero, desborde", CompruebaRangoEntero, "1" + std::string(400, '0'), "0", "999", "DIRECCIONES", "D(0)", "",
             "", false, kSinDecimales, corvane::test::CajaNoNumero("DIRECCIONES", "1" + std::string(400, '0'), true)},
        Caso{"real eje, desborde negativo", CompruebaRangoRealEje, "-1E400", "-360", "360", "DEST. POSICIONADO",
             "Dest. Posicionado", " (°)", "", false, "FUERA DE RANGO ",
             corvane::test::CajaNoNumero("DEST. POSICIONADO", "-1E400", false)},
        Caso{"real, limite desbordado", CompruebaRangoReal, "5", "0", "1E400", "DISTANCIAS", "D", "", "", false,
             "FUERA DE RANGO ", "El rango válido de DISTANCIAS es:\r\n0 <= D <= 1E400"},
        Caso{"real eje, fuera", CompruebaRangoRealEje, "20000", "0", "10000", "V. MAX", "vel. Máxima", "rpm", "Eje1", false,
             "FUERA DE RANGO Eje1", "El rango válido de V. MAX es:\r\n0 <= vel. Máxima <= 10000rpm"}),
    [](const ::testing::TestParamInfo<Caso>& info) {
      std::string n;
      // Google Test names allow letters, digits and '_' only, so "entero, ejemplo" becomes
      // "entero__ejemplo"; the cast to unsigned char keeps isalnum defined for bytes above 127.
      for (char ch : std::string(info.param.rutina)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return n;
    });

// Runs every byte code through the filter, checking what it keeps and how many beeps it makes.
TEST(FiltraTeclaNumerica, KeepsBackspaceAndDigitsAndDropsTheRestWithABeep) {
  corvane::forms::HeadlessHost host;
  int caidas = 0;
  for (int tecla = 0; tecla < 256; ++tecla) {
    int codigo = tecla;
    // The filter edits its argument in place, so the result is read back from codigo.
    FiltraTeclaNumerica(codigo);
    // Only 8 (Backspace) and the codes 48 to 57 ('0' to '9') are kept; every other code must come
    // back as 0.
    bool pasa = tecla == 8 || (tecla >= '0' && tecla <= '9');
    EXPECT_EQ(codigo, pasa ? tecla : 0) << "key " << tecla;
    // A printable key dropped is heard; Enter, Esc and the other control keys are not.
    if (!pasa && tecla >= 32) ++caidas;
  }
  // Worked count: the codes 32 to 255 are 224, less the ten digits, giving 214 beeps; the 31
  // dropped control codes below 32 make no sound.
  EXPECT_EQ(host.Beeps(), caidas);
}

// The typed value a window keeps: the whole text read by the reader of its kind, in range.
TEST(CampoEnRango, GivesTheTypedValueOrNoneAfterTheBox) {
  // These helpers return the value itself when the text is accepted, and something that tests
  // false after a refusal's box.
  corvane::forms::HeadlessHost host;
  EXPECT_EQ(RealEnRango("-12.5", {.minimo = "-50", .maximo = "10", .nombre = "POTENCIAS", .simbolo = "P",
                                  .unidades = "", .titulo = ""}), -12.5);
  EXPECT_EQ(EnteroEnRango("4096", {.minimo = "1", .maximo = "4096", .nombre = "PROMEDIOS", .simbolo = "Np",
                                   .unidades = "", .titulo = ""}), 4096L);
  // Empty text given to the axis check with 0 in range reads as 0.0, matching the "real eje, vacio
  // con cero" row.
  EXPECT_EQ(RealEnRangoEje("", {.minimo = "-360", .maximo = "360", .nombre = "DEST", .simbolo = "D", .unidades = "",
                                .titulo = ""}), 0.0);
  EXPECT_TRUE(host.Boxes().empty());
  // An answer is queued before each call that will show a box; two refused calls leave the two
  // boxes counted at the end.
  host.AnswerBox(corvane::forms::vbOK);
  EXPECT_FALSE(RealEnRango("1;PRES", {.minimo = "-50", .maximo = "10", .nombre = "POTENCIAS", .simbolo = "P",
                                      .unidades = "", .titulo = ""}));
  host.AnswerBox(corvane::forms::vbOK);
  // "3.0" is refused by the integer reader even though its value is whole, just as "12.0" is in
  // the table.
  EXPECT_FALSE(EnteroEnRango("3.0", {.minimo = "1", .maximo = "4096", .nombre = "PROMEDIOS", .simbolo = "Np",
                                     .unidades = "", .titulo = ""}));
  EXPECT_EQ(host.Boxes().size(), 2u);
}

}  // namespace

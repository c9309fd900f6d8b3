// A measurement header as corvane reads it: which lines make its axis pair and its ORGANIZATION
// line (a table of small headers written by hand), and each value of an axis line as the table of
// its kind (tests/support/valores_clase.h) says the text is.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "config/CabeceraMedida.h"
#include "config/ClavesFichero.h"
#include "platform/text/vbtext.h"
#include "tests/support/valores_clase.h"

namespace corvane::test {
namespace {

// The path every header is read under; each expected failure text begins with it, then ", line "
// and the line number.
const std::string kRuta = "C:\\H.RNF";

// Ends each line with CR LF, including the last, so a case's lines are numbered from 1 in the
// order given. The text goes to the header reader under kRuta.
LecturaCabecera Lee(const std::vector<std::string>& lineas) {
  std::string texto;
  for (const std::string& l : lineas) texto += l + "\r\n";
  return LeeTextoCabecera(kRuta, texto);
}

std::string Ejes(const CabeceraMedida& c) {
  if (!c.ejes) return "";
  const EjesCabecera& e = *c.ejes;
  auto eje = [](const EjeCabecera& x) {
    return x.nombre + "@" + std::to_string(x.linea) + " " + x.inicio.texto + " " + x.fin.texto + " " + x.textoValores;
  };
  return std::string(e.tipo) + ": " + eje(e.arg3) + ", " + eje(e.arg4);
}

// Each case gives a header's lines and what must come of them: the pair, the ORGANIZATION path and
// any failure.
TEST(CabeceraMedida, ThePairAndTheOrganizationAreTheLinesTheirRulesName) {
  const struct {
    const char* nombre;
    std::vector<std::string> lineas;
    std::string ejes;                        // "" for no pair
    // An absent value means no ORGANIZATION line counted. "" means one counted but held no path
    // after a colon.
    std::optional<std::string> organizacion;
    // Empty means the read must not fail.
    std::string fallo;                       // after "C:\H.RNF, line "
  } casos[] = {
      {"a header as the acquisition writes it",
       {"\f", "\f", "\f", "FREQUENCY  12.000 GHz", "ORGANIZATION OF: C:\\M\\AB_12000.BNF",
        "THETA             -90.00000000      90.00000000 Deg   181 EQUI  S", "PHI   0.00000000 180.00000000 Deg 2 EQUI S"},
       "ESFERICO: THETA@6 -90.00000000 90.00000000 181, PHI@7 0.00000000 180.00000000 2", "C:\\M\\AB_12000.BNF", ""},
      {"PHI after THETA is THETA's partner, and the EJEZ after it a line of nothing",
       {"THETA 0 90 Deg 91", "PHI 0 90 Deg 2", "EJEZ 0 100 mm 11"}, "ESFERICO: THETA@1 0 90 91, PHI@2 0 90 2", {}, ""},
      {"PHI on its own opens the cylindrical pair", {"X", "PHI 0 355 Deg 72", "EJEZ 0 100 mm 11"},
       "CILINDRICO: PHI@2 0 355 72, EJEZ@3 0 100 11", {}, ""},
      {"the UV pair, no unit, TABs between the words", {"Sin(TH)*Cos(PH)\t-1\t1\t201", "Sin(TH)*Sin(PH) -1 1 101 EQUI"},
       "UV: Sin(TH)*Cos(PH)@1 -1 1 201, Sin(TH)*Sin(PH)@2 -1 1 101", {}, ""},
      {"a damaged first line whose next line is no partner is nothing, and spends that line",
       {"THETA -90abc 90 Deg 181", "EJEX 0 10 mm 11", "EJEY 0 10 mm 11"}, "", {}, ""},
      {"a first line as the last line", {"EJEX 0 10 mm 11"}, "", {}, ""},
      {"a spent line is nothing, ORGANIZATION included: THETA's, then that of the PHI that opens a pair",
       {"THETA 0 90 Deg 91", "ORGANIZATION OF: C:\\A.BNF", "PHI 0 90 Deg 2", "ORGANIZATION OF: C:\\B.BNF"}, "", {}, ""},
      {"the first ORGANIZATION wins; one without a colon holds nothing",
       {"ORGANIZATION", "ORGANIZATION OF: C:\\B.BNF", "EJEX 0 10 mm 11", "EJEY 0 20 mm 11"},
       "PLANO: EJEX@3 0 10 11, EJEY@4 0 20 11", "", ""},
      {"a later pair replaces an earlier one",
       {"THETA 0 90 Deg 91", "PHI 0 90 Deg 2", "EJEX 0 10 mm 11", "EJEY 0 20 mm 11"}, "PLANO: EJEX@3 0 10 11, EJEY@4 0 20 11",
       {}, ""},
      {"a key is its line's first word as written", {" THETA 0 90 Deg 91", "PHI 0 90 Deg 2", "theta 0 90 Deg 91", "PHI 0 9 Deg 2"},
       "", {}, ""},
      {"lines of other readers are nothing, whatever they hold",
       {"FIN", "# 1;PRES", "POTENCIA -90abc", "NO_FREC x", "EJEY S 0 0 30", "\x01\xBD"}, "", {}, ""},
      {"a damaged partner refuses the header at its own line", {"PHI 0 355 Deg 72", "EJEZ"}, "", {},
       "2: the start \"\" of EJEZ is not a number."},
      {"a missing number of values", {"THETA 0 90", "PHI 0 90 Deg 2"}, "", {},
       "1: the number of values \"\" of THETA is not a count of values (a whole number from 1)."},
      {"a unit made of number characters stands where the number of values stands", {"EJEX 0 10 -.- 11", "EJEY 0 10 mm 11"},
       "", {}, "1: the number of values \"-.-\" of EJEX is not a count of values (a whole number from 1)."},
      {"the first damaged value refuses, and nothing of the header is kept",
       {"ORGANIZATION OF: C:\\A.BNF", "THETA 0 90 Deg 91", "PHI 0 90 Deg 2", "EJEX 0 1E999 mm 11", "EJEY 0 x mm 11"}, "", {},
       "4: the end \"1E999\" of EJEX is not a number."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    const LecturaCabecera l = Lee(c.lineas);
    EXPECT_EQ(l.fallo, c.fallo.empty() ? "" : kRuta + ", line " + c.fallo);
    EXPECT_EQ(Ejes(l.cabecera), c.ejes);
    // The optional's absent and empty states compare as different, so the colon-less case and the
    // cases with no ORGANIZATION at all are told apart.
    EXPECT_EQ(l.cabecera.organizacion, c.organizacion);
  }
}

// A text is a word of an axis line when it holds no blank, TAB or line end.
bool EsPalabra(const std::string& t) { return !t.empty() && t.find_first_of(" \t\r\n") == std::string::npos; }

// Each table row is checked twice: read alone by LeeValor, and, when it is a single word, inside a
// header.
TEST(CabeceraMedida, EachAxisValueIsTakenAsItsKindsTableSays) {
  // The kind's reader on every text; the text in a header's start and end where it is a word.
  for (const Lectura<double>& fila : NumerosCabecera()) {
    SCOPED_TRACE("number \"" + fila.texto.substr(0, 40) + "\"");
    config::Valor v;
    v.texto = fila.texto;
    // Start and end are read as Clase::Exponente. The result is empty on success; otherwise it is
    // the reason, quoting the text through QuoteForBox.
    const std::string porque = config::LeeValor({.nombre = "the start", .clase = config::Clase::Exponente}, v);
    EXPECT_EQ(v.leido, fila.valor.has_value());
    if (fila.valor) {
      EXPECT_EQ(porque, "");
      EXPECT_DOUBLE_EQ(v.numero.valor, *fila.valor);
      // The read number must keep the text exactly as given, not a reformatted value.
      EXPECT_EQ(v.numero.texto, fila.texto);
    } else {
      EXPECT_EQ(porque, "the start \"" + text::QuoteForBox(fila.texto) + "\" is not a number.");
    }
    // A text holding a blank, TAB or line end would split into several words of an axis line, so
    // only the bare reader tries it.
    if (!EsPalabra(fila.texto)) continue;
    const LecturaCabecera l = Lee({"THETA " + fila.texto + " 90 Deg 3", "PHI 0 " + fila.texto + " Deg 2"});
    if (fila.valor) {
      ASSERT_TRUE(l.cabecera.ejes.has_value()) << l.fallo;
      EXPECT_EQ(l.cabecera.ejes->arg3.inicio.texto, fila.texto);
      EXPECT_DOUBLE_EQ(l.cabecera.ejes->arg3.inicio.valor, *fila.valor);
      EXPECT_EQ(l.cabecera.ejes->arg4.fin.texto, fila.texto);
      EXPECT_DOUBLE_EQ(l.cabecera.ejes->arg4.fin.valor, *fila.valor);
    } else {
      EXPECT_EQ(l.fallo, kRuta + ", line 1: the start \"" + text::QuoteForBox(fila.texto) + "\" of THETA is not a number.");
      EXPECT_FALSE(l.cabecera.ejes.has_value());
    }
  }
  // Counts are read as Clase::Valores; the table says which texts are whole numbers from 1.
  for (const Lectura<long>& fila : CuentasValores()) {
    SCOPED_TRACE("count \"" + fila.texto.substr(0, 40) + "\"");
    const std::string rechazo = "\" is not a count of values (a whole number from 1).";
    config::Valor v;
    v.texto = fila.texto;
    const std::string porque = config::LeeValor({.nombre = "the number of values", .clase = config::Clase::Valores}, v);
    EXPECT_EQ(v.leido, fila.valor.has_value());
    if (fila.valor) {
      EXPECT_EQ(porque, "");
      // A count read is stored as a double and must equal the whole number exactly.
      EXPECT_EQ(v.numero.valor, static_cast<double>(*fila.valor));
      EXPECT_EQ(v.numero.texto, fila.texto);
    } else {
      EXPECT_EQ(porque, "the number of values \"" + text::QuoteForBox(fila.texto) + rechazo);
    }
    if (!EsPalabra(fila.texto)) continue;
    // EJEY's trailing EQUI is a word after the count, and the count must still be read as the text
    // given.
    const LecturaCabecera l = Lee({"EJEX 0 10 mm " + fila.texto, "EJEY 0 10 mm " + fila.texto + " EQUI"});
    if (fila.valor) {
      ASSERT_TRUE(l.cabecera.ejes.has_value()) << l.fallo;
      EXPECT_EQ(l.cabecera.ejes->arg3.valores, *fila.valor);
      EXPECT_EQ(l.cabecera.ejes->arg4.textoValores, fila.texto);
    } else {
      // substr(1) drops the closing quote that opens rechazo, since here the quote closes before "
      // of EJEX". Example: "... \"-.-\" of EJEX is not a count of values (a whole number from 1)."
      EXPECT_EQ(l.fallo, kRuta + ", line 1: the number of values \"" + text::QuoteForBox(fila.texto) + "\" of EJEX" +
                             rechazo.substr(1));
    }
  }
}

}  // namespace
}  // namespace corvane::test

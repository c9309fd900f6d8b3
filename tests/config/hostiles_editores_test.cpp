// The configuration editors' text fields and editable lists against hostile texts put in whole (a
// paste, a file's value): each field is checked by the reader its file key uses, so a text that is
// not wholly a number of its kind gets the field's box saying it is no number (an empty text, the
// range box) and its reset value, and is never read by its leading digits, formatted before it is
// checked, or saved; of the hostile words that are numbers, "-0" is 0 (the others are held to each
// field's range elsewhere). What OK then saves reads back without a box.
#include <functional>

#include "config/EditorComun.h"
#include "config/LectoresConfig.h"
#include "config/frmContr.h"
#include "config/frmEquip.h"
#include "config/frmLimites.h"
#include "platform/text/vbtext.h"
#include "base/Globales.h"
#include "tests/config/editores_comun.h"
#include "tests/config/registro_cajas.h"
#include "tests/support/caja_numero.h"
#include "tests/support/hostiles.h"
#include "tests/support/valores_clase.h"

namespace {

// A field, the box its check shows for a text out of range, what the field holds afterwards, and
// what "-0" becomes in it (empty when 0 is out of its range).
template <class Editor>
struct Campo {
  std::function<corvane::forms::TextBox&(Editor&)> caja;
  std::string titulo, mensaje, reinicio, cero;
};

// A number field of a kind (whole or decimal), its range, its range box and the text it holds after
// a refusal.
template <class Editor>
struct CampoTabla {
  std::function<corvane::forms::TextBox&(Editor&)> caja;
  bool entero;
  double minimo, maximo;
  std::string titulo, rango, reinicio;
};

// An editor's scenario that puts every hostile text into each of a list of its fields.
template <class Editor>
class EditorHostil : public corvane::test::EscenarioEditor<Editor> {
 protected:
  using Operator = corvane::forms::Operator;
  using TextBox = corvane::forms::TextBox;

  void Prueba(const std::vector<Campo<Editor>>& campos, const std::function<void(Editor&)>& prepara = {}) {
    this->Abre([&](Editor& f) {
      if (prepara) prepara(f);
      for (const Campo<Editor>& c : campos)
        for (const corvane::test::ValorHostil& h : corvane::test::ValoresHostiles()) {
          const std::string& hostil = h.texto;
          // The texts no decimal takes, and "-0"; the numbers of the table are held against each
          // field's own range by its other tests.
          const bool menosCero = h.nombre == "minus zero";
          if (!menosCero && corvane::test::ValorDe(corvane::test::Decimales(), hostil)) continue;
          TextBox& caja = c.caja(f);
          SCOPED_TRACE(caja.FullName() + " = " + h.nombre);
          Operator::SetText(caja, hostil);
          const bool cero = menosCero && !c.cero.empty();
          // A text that is no number has the box that says so; an empty one, the range's.
          const bool entero = c.titulo.find("(SIN DECIMALES)") != std::string::npos;
          if (!cero)
            this->host.ExpectBox(c.titulo, hostil.empty() || menosCero
                                               ? c.mensaje
                                               : corvane::test::CajaNoNumero(corvane::test::NombreDeRango(c.mensaje), hostil, entero));
          Operator::Focus(f.cmdAyuda);
          EXPECT_EQ(caja.Text(), cero ? c.cero : c.reinicio);
          Operator::Focus(f.cmdAyuda);  // a failed field took the focus back
        }
      Operator::CloseBox(f);
    });
    this->host.VerifyAllUsed();
  }

  // Every row of the tables of decimals and whole numbers pasted into a field of that kind and the
  // field left: a text the table takes and the range holds is kept as that number (written back
  // with the field's decimals); one the table takes beyond the range gets the range box; one the
  // table refuses gets the box that says it is no number (an empty text, the range box).
  void PruebaTablas(const std::vector<CampoTabla<Editor>>& campos) {
    this->Abre([&](Editor& f) {
      for (const CampoTabla<Editor>& c : campos) {
        TextBox& caja = c.caja(f);
        const std::string nombre = corvane::test::NombreDeRango(c.rango);
        std::vector<std::pair<std::string, std::optional<double>>> filas;
        if (c.entero)
          for (const corvane::test::Lectura<long>& l : corvane::test::Enteros())
            filas.emplace_back(l.texto, l.valor ? std::optional<double>(static_cast<double>(*l.valor)) : std::nullopt);
        else
          for (const corvane::test::Lectura<double>& l : corvane::test::Decimales()) filas.emplace_back(l.texto, l.valor);
        for (const auto& [texto, valor] : filas) {
          SCOPED_TRACE(caja.FullName() + " = \"" + corvane::text::QuoteForBox(texto, 30) + "\"");
          const bool toma = valor && *valor >= c.minimo && *valor <= c.maximo;
          // A number with decimals in a whole field is out of its range, as the title says.
          const bool numero = texto.empty() || valor || (c.entero && corvane::text::ParseDecimal(texto));
          if (!toma)
            this->host.ExpectBox(c.titulo, numero ? c.rango : corvane::test::CajaNoNumero(nombre, texto, c.entero));
          Operator::SetText(caja, texto);
          Operator::Focus(f.cmdAyuda);
          this->host.VerifyAllUsed();
          if (toma) {
            const std::optional<double> queda = corvane::text::ParseDecimal(caja.Text());
            ASSERT_TRUE(queda.has_value()) << caja.Text();
            EXPECT_NEAR(*queda, *valor, c.entero ? 0 : 0.005 + 1e-9) << caja.Text();
          } else {
            EXPECT_EQ(caja.Text(), c.reinicio);
            Operator::Focus(f.cmdAyuda);  // the refused field took the focus back
          }
        }
      }
      Operator::CloseBox(f);
    });
  }
};

class LimitesHostiles : public EditorHostil<frmLimites> {};
class ControladoresHostiles : public EditorHostil<frmContr> {};
class EquiposHostiles : public EditorHostil<frmEquip> {};

TEST_F(LimitesHostiles, HostileTextsAreOutOfRangeInEveryKindOfField) {
  using C = Campo<frmLimites>;
  Prueba(
      {C{[](frmLimites& f) -> TextBox& { return f.txtProg[0]; }, "FUERA DE RANGO AZIM (SIN DECIMALES)",
         "El rango válido de PROGRAMADORES es:\r\n1 <= Prog. <= 6", "1", ""},
       C{[](frmLimites& f) -> TextBox& { return f.txtVelMax[1]; }, "FUERA DE RANGO ROLL",
         "El rango válido de VELOCIDADES MÁXIMAS es:\r\n0 <= Vmax <= 100 (rpm)", "0.00", "0.00"},
       C{[](frmLimites& f) -> TextBox& { return f.txtTolera[4]; }, "FUERA DE RANGO EJEX",
         "El rango válido de TOLERANCIAS es:\r\n0.01 <= T <= 0.99 (cm)", "0.010", ""},
       C{[](frmLimites& f) -> TextBox& { return f.txtPtoRep[5]; }, "FUERA DE RANGO EJEY",
         "El rango válido de PTO. de REPOSO es:\r\n0 <= Pto. Rep. <= 10000 (cm)", "5000.00", "0.00"},
       C{[](frmLimites& f) -> TextBox& { return f.txtLimRet[2]; }, "FUERA DE RANGO ELEV",
         "El rango válido de LIM. de RET es:\r\n-360 <= Lim. Ret. <= 360 (°)", "-360.00", "0.00"},
       C{[](frmLimites& f) -> TextBox& { return f.txtLimFrec[0]; }, "FUERA DE RANGO ",
         "El rango válido de FRECUENCIAS es:\r\n0.1 <= f <= 300 (GHz)", "0.10", ""},
       C{[](frmLimites& f) -> TextBox& { return f.txtLimPot[0]; }, "FUERA DE RANGO ",
         "El rango válido de POTENCIAS es:\r\n-50 <= P <= 50 (dBm)", "0.00", "0.00"},
       C{[](frmLimites& f) -> TextBox& { return f.txtFrecMin; }, "FUERA DE RANGO ",
         "El rango válido de FRECUENCIAS es:\r\n0.1 <= f <= 300 (GHz)", "0.100", ""},
       C{[](frmLimites& f) -> TextBox& { return f.txtFactorMultip; }, "FUERA DE RANGO  (SIN DECIMALES)",
         "El rango válido de FACTOR de MULTIPLICACIÓN es:\r\n1 <= Fm <= 1000", "1", ""}},
      [](frmLimites& f) { Operator::Select(f.cboArmonico, corvane::config::kArmonicoMezcla); });
}

TEST_F(LimitesHostiles, EachFieldKeepsWhatTheTableOfItsKindSays) {
  PruebaTablas({{[](frmLimites& f) -> TextBox& { return f.txtLimRet[2]; }, false, -360, 360, "FUERA DE RANGO ELEV",
               "El rango válido de LIM. de RET es:\r\n-360 <= Lim. Ret. <= 360 (°)", "-360.00"},
              {[](frmLimites& f) -> TextBox& { return f.txtProg[0]; }, true, 1, 6, "FUERA DE RANGO AZIM (SIN DECIMALES)",
               "El rango válido de PROGRAMADORES es:\r\n1 <= Prog. <= 6", "1"}});
}

TEST_F(ControladoresHostiles, EachFieldKeepsWhatTheTableOfItsKindSays) {
  PruebaTablas({{[](frmContr& f) -> TextBox& { return f.txtLimitInf[1]; }, false, -360, 360, "FUERA DE RANGO Eje2",
               "El rango válido de LIM. INFERIOR es:\r\n-360 <= Lim. Inferior <= 360 (°)", "360.0000"}});
}

TEST_F(EquiposHostiles, EachFieldKeepsWhatTheTableOfItsKindSays) {
  PruebaTablas({{[](frmEquip& f) -> TextBox& { return f.txtDirecc[0]; }, true, 0, 30, "FUERA DE RANGO  (SIN DECIMALES)",
               "El rango válido de DIRECCIONES es:\r\n0 <= D(0) <= 30", "0"}});
}

TEST_F(ControladoresHostiles, HostileTextsAreOutOfRangeInEveryKindOfField) {
  using C = Campo<frmContr>;
  Prueba({C{[](frmContr& f) -> TextBox& { return f.txtVelMax[0]; }, "FUERA DE RANGO Eje1",
                      "El rango válido de V. MAX es:\r\n0 <= vel. Máxima <= 10000rpm", "100.0000", "0.0000"},
                    C{[](frmContr& f) -> TextBox& { return f.txtLimitInf[1]; }, "FUERA DE RANGO Eje2",
                      "El rango válido de LIM. INFERIOR es:\r\n-360 <= Lim. Inferior <= 360 (°)", "360.0000", "0.0000"},
                    C{[](frmContr& f) -> TextBox& { return f.txtVentPos[4]; }, "FUERA DE RANGO Eje5",
                      "El rango válido de VENTANA POS. es:\r\n0 <= ventana pos. <= 10000 (cm)", "10000.0000", "0.0000"},
                    C{[](frmContr& f) -> TextBox& { return f.txtDistDecel[5]; }, "FUERA DE RANGO Eje6",
                      "El rango válido de DIST. DECEL es:\r\n0 <= dist. decel(6) <= 5seg", "0.0000", "0.0000"}});
}

TEST_F(EquiposHostiles, HostileAddressesAreOutOfTheBus) {
  using C = Campo<frmEquip>;
  Prueba({C{[](frmEquip& f) -> TextBox& { return f.txtDirecc[0]; }, "FUERA DE RANGO  (SIN DECIMALES)",
                             "El rango válido de DIRECCIONES es:\r\n0 <= D(0) <= 30", "0", "0"},
                           C{[](frmEquip& f) -> TextBox& { return f.txtDirecc[5]; }, "FUERA DE RANGO  (SIN DECIMALES)",
                             "El rango válido de DIRECCIONES es:\r\n0 <= D(5) <= 31", "0", "0"}});
}

// An editable list takes any text; OK refuses one that is none of its words with the box of an
// empty one, so the file never holds a factor, type or inversion its reader would pass over.
TEST_F(ControladoresHostiles, OkRefusesAListTextThatIsNoneOfItsWords) {
  using namespace corvane::forms;
  struct Caso {
    std::function<ComboBox&(frmContr&)> lista;
    std::string texto, titulo, mensaje;
  } casos[] = {
      {[](frmContr& f) -> ComboBox& { return f.cboFactorConv[1]; }, "2", "WARNING CONV. FACT.", "Enter a concersion factor."},
      {[](frmContr& f) -> ComboBox& { return f.cboFactorConv[0]; }, "1;BOGUS", "WARNING CONV. FACT.",
       "Enter a concersion factor."},
      {[](frmContr& f) -> ComboBox& { return f.cboTipoEje[3]; }, "Rotativo", "WARNING AXIS TYPE", "Enter an axis type."},
      {[](frmContr& f) -> ComboBox& { return f.cboInvLim[5]; }, "si", "LIM. INV.", "Enter limit inversion"},
  };
  for (const Caso& c : casos) {
    Abre([&](frmContr& f) {
      Operator::SetText(c.lista(f), c.texto);
      host.ExpectBox(c.titulo, c.mensaje);
      Operator::Click(f.cmdAceptar);
      EXPECT_TRUE(c.lista(f).HasFocus());
      Operator::CloseBox(f);
    });
  }
  host.VerifyAllUsed();
}

// A hostile text left in a field when OK is pressed: OK's check refuses it with the field's box
// and its reset value; the second OK saves a file that reads back with no box and loads.
TEST_F(LimitesHostiles, OkSavesOnlyWhatTheReaderTakes) {
  ficheroDialogo.clear();
  Abre([&](frmLimites& f) {
    f.txtVelMax[3].SetText("1;BOGUS");
    f.txtSubArmon.SetText("1e1");
    host.ExpectBox("FUERA DE RANGO POL", corvane::test::CajaNoNumero("VELOCIDADES MÁXIMAS", "1;BOGUS", false));
    Operator::Click(f.cmdAceptar);
    EXPECT_EQ(f.txtVelMax[3].Text(), "0.00");
    host.ExpectBox("FUERA DE RANGO  (SIN DECIMALES)", corvane::test::CajaNoNumero("SUBARMÓNICO", "1e1", true));
    Operator::Click(f.cmdAceptar);
    EXPECT_EQ(f.txtSubArmon.Text(), "1");
    host.ExpectBox("WARNING", "Configuration has changed, Do you want to save the changes?", corvane::forms::vbYes);
    host.AnswerFileDialog("C:\\CORVANE\\NUEVO.LIM");
    Operator::Click(f.cmdAceptar);
  });
  host.VerifyAllUsed();
  corvane::test::RegistroCajas cajas;
  EXPECT_TRUE(CargaLimites("C:\\CORVANE\\NUEVO.LIM"));
  EXPECT_TRUE(cajas.cajas.empty());
  EXPECT_EQ(LimitesActuales.velMax[3].valor, 0);
  EXPECT_EQ(LimitesActuales.subArmonico.texto, "1");
}

// The other analyzer's name is saved as an item of the file's analyzer list: a name that list
// would not read back as the same other analyzer is refused.
TEST_F(EquiposHostiles, TheOtherAnalyzersNameMustReadBack) {
  EquiposActuales.otro = true;
  EquiposActuales.nombreOtro = "N5230C";
  struct Caso {
    std::string nombre, motivo;
  } casos[] = {{"A,B", "A name cannot hold a comma or a quote."},
               {"\"X", "A name cannot hold a comma or a quote."},
               {std::string("N\x01"), "A name cannot hold a control character."},
               {" N5230C", "A name cannot begin or end with a blank."},
               {"ZVA", "ZVA is a model of the list, not another analyzer."},
               {"2", "\"2\" is how the file marks an answer it cannot read."}};
  for (const Caso& c : casos) {
    Abre([&](frmEquip& f) {
      Operator::SetText(f.txtAnalizOtro, c.nombre);
      host.ExpectBox("WARNING EQUIPMENT", "The name of the other analyzer cannot be saved:\r\n" + c.motivo);
      Operator::Click(f.cmdAceptar);
      EXPECT_TRUE(f.IsLoaded());
      EXPECT_TRUE(f.txtAnalizOtro.HasFocus());
      Operator::CloseBox(f);
    });
  }
  host.VerifyAllUsed();
}

// The limits editor lists the equipment's other analyzer by its name, but a run drives only the
// four models: OK refuses it as an empty choice.
TEST_F(LimitesHostiles, OkRefusesTheOtherAnalyzer) {
  EquiposActuales.otro = true;
  EquiposActuales.nombreOtro = "N5230C";
  Abre([&](frmLimites& f) {
    Operator::Select(f.cboAnalizador, "N5230C");
    host.ExpectBox("WARNING LIMITS", "The selected analyzer\r\nis not available.\r\nPlease select one of the list.");
    Operator::Click(f.cmdAceptar);
    EXPECT_TRUE(f.cboAnalizador.HasFocus());
    Operator::CloseBox(f);
  });
  host.VerifyAllUsed();
}

}  // namespace

// The gain table: its grid laid out from the file list and the table, the editing keys of its
// floating edit box (Enter, Esc, arrows, double click, a click on another cell), OK reading the
// rows the grid has, and the table following the representation window's file list.
#include <gtest/gtest.h>

#include "platform/forms/operator.h"
#include "results/ProcResultados.h"
#include "results/frmGanancia.h"
#include "results/frmResultados.h"
#include "tests/results/resultados_comun.h"
#include "tests/support/registro_representacion.h"

namespace corvane::test {
namespace {

const std::string kCarpetaGanancia = "C:\\CLIENTES\\ACME\\PROY\\ANT";

class Ganancia : public Representacion {
 protected:
  // The gain window over a representation of these files, as the representation window opens it.
  // The table is set once the files are listed (a row stands for the file at its place).
  void Abre(const std::vector<std::string>& ficheros, std::function<void(results::frmGanancia&)> guion,
            std::vector<std::vector<std::string>> tabla = {}) {
    using forms::Operator;
    for (const std::string& f : ficheros) Esferica(f);
    FicheroDatosActual = ficheros[0];
    results::AnalizaCabeceraMedida(ficheros[0]);
    CargandoDefinicion = 0;
    host.OnModal<results::frmResultados>([&](results::frmResultados& r) {
      for (std::size_t i = 1; i < ficheros.size(); ++i) {
        host.AnswerFileDialog(ficheros[i]);
        Operator::Click(r.cmdFicheros);
      }
      if (!tabla.empty()) results::TablaGanancia = corvane::test::rep::TablaDe(tabla);
      Operator::Click(r.chkParam[1]);
      host.OnModal<results::frmGanancia>(guion);
      Operator::Click(r.cmdConfigGanancia);
      EXPECT_FALSE(forms::IsLoaded<results::frmGanancia>());
      Operator::CloseBox(r);
    });
    forms::The<results::frmResultados>().Show(forms::vbModal);
  }
  std::vector<std::string> Tres() {
    return {kCarpetaGanancia + "\\AB_12000.RNF", kCarpetaGanancia + "\\AB_13000.RNF", kCarpetaGanancia + "\\OTRA_CARPETA\\AB_14000.RNF"};
  }
};

TEST_F(Ganancia, TheGridHasARowPerListedFileWithTheTableValues) {
  Abre(Tres(), [&](results::frmGanancia& f) {
    EXPECT_EQ(f.Caption(), "Gain calculation");
    const forms::FlexGrid& g = f.msfGanancia;
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.Cols(), 7);
    EXPECT_EQ(g.TextMatrix(0, 1), "Ganancia Sonda Patrón (dB)");
    EXPECT_EQ(g.TextMatrix(0, 6), "Distancia (cm)");
    EXPECT_EQ(g.ColWidth(0), 1300);
    EXPECT_EQ(g.ColWidth(2), 2600);
    EXPECT_EQ(g.TextMatrix(1, 0), "AB_12000.RNF");
    // The last 12 characters of the path.
    EXPECT_EQ(g.TextMatrix(3, 0), "AB_14000.RNF");
    EXPECT_EQ(g.TextMatrix(2, 4), "10");
    EXPECT_EQ(g.TextMatrix(3, 1), "");
    EXPECT_FALSE(f.txtGanancia.Visible());
    forms::Operator::Click(f.cmdCancelar);
  }, {{"1", "2", "3", "4", "5", "6"}, {"7", "8", "9", "10", "11", "12"}});
  // Cancel keeps the table as the window laid it out: a row per file.
  EXPECT_EQ(results::TablaGanancia.size(), 3u);
  EXPECT_EQ(results::TablaGanancia[1][3].texto, "10");
}

TEST_F(Ganancia, EditingKeysOfTheFloatingBox) {
  using forms::Operator;
  Abre(Tres(), [&](results::frmGanancia& f) {
    forms::FlexGrid& g = f.msfGanancia;
    forms::TextBox& caja = f.txtGanancia;
    Operator::ClickCell(g, 1, 2);
    // A character typed over a cell opens the box over that cell with that character, unfiltered.
    Operator::Type(g, "x");
    EXPECT_TRUE(caja.Visible());
    EXPECT_TRUE(caja.HasFocus());
    EXPECT_EQ(caja.Text(), "x");
    EXPECT_EQ(caja.Left(), g.Left() + g.ColWidth(0) + g.ColWidth(1));
    EXPECT_EQ(caja.Top(), g.Top() + g.RowHeight(0));
    EXPECT_EQ(caja.Width(), g.ColWidth(2) - 8);
    EXPECT_EQ(caja.Height(), g.RowHeight(1) - 8);
    // In the box only a number can be typed.
    Operator::Type(f, "yz-1");
    EXPECT_EQ(caja.Text(), "x1");
    // Esc drops the edit.
    Operator::Type(f, "\x1b");
    EXPECT_FALSE(caja.Visible());
    EXPECT_TRUE(g.HasFocus());
    EXPECT_EQ(g.TextMatrix(1, 2), "2");
    // A double click edits the text as it stands; Enter takes it.
    Operator::DoubleClick(g);
    EXPECT_EQ(caja.Text(), "2");
    EXPECT_EQ(caja.SelStart(), 1);
    Operator::Type(f, ".5\r");
    EXPECT_FALSE(caja.Visible());
    EXPECT_EQ(g.TextMatrix(1, 2), "2.5");
    // Down takes the edit and moves one row; Up from the first data row only takes it.
    Operator::Type(g, "-7");
    Operator::KeyDown(f, forms::vbKeyDown);
    EXPECT_EQ(g.TextMatrix(1, 2), "-7");
    EXPECT_EQ(g.Row(), 2);
    Operator::KeyDown(f, forms::vbKeyUp);  // the grid itself: one row up
    EXPECT_EQ(g.Row(), 1);
    Operator::Type(g, "8");
    Operator::KeyDown(f, forms::vbKeyUp);
    EXPECT_EQ(g.TextMatrix(1, 2), "8");
    EXPECT_EQ(g.Row(), 1);
    // Arrows in the grid move among the cells that are not fixed.
    Operator::KeyDown(f, forms::vbKeyLeft);
    Operator::KeyDown(f, forms::vbKeyLeft);
    EXPECT_EQ(g.Col(), 1);
    Operator::ClickCell(g, 3, 6);
    Operator::Type(g, "9");
    Operator::KeyDown(f, forms::vbKeyDown);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.TextMatrix(3, 6), "9");
    Operator::KeyDown(f, forms::vbKeyRight);
    EXPECT_EQ(g.Col(), 6);
    // A click on another cell takes an open edit into the cell it was opened on.
    Operator::Type(g, "4");
    Operator::ClickCell(g, 2, 3);
    EXPECT_EQ(g.TextMatrix(3, 6), "4");
    EXPECT_FALSE(caja.Visible());
    // An edit still open when OK is pressed reaches its cell before the cells are read.
    Operator::Type(g, "55");
    Operator::Click(f.cmdAceptar);
  }, {{"1", "2", "3", "4", "5", "6"}});
  ASSERT_EQ(results::TablaGanancia.size(), 3u);
  EXPECT_EQ(corvane::test::rep::Textos(results::TablaGanancia[0]), (std::vector<std::string>{"1", "8", "3", "4", "5", "6"}));
  EXPECT_EQ(corvane::test::rep::Textos(results::TablaGanancia[1]), (std::vector<std::string>{"", "", "55", "", "", ""}));
  EXPECT_EQ(corvane::test::rep::Textos(results::TablaGanancia[2]), (std::vector<std::string>{"", "", "", "", "", "4"}));
}

// A decimal comma typed over a cell is the decimal point, the key that opens the edit included:
// ",5" holds 0.5, as it does in every number box, and OK stores it as typed with a point.
TEST_F(Ganancia, ACommaTypedOverACellIsTheDecimalPoint) {
  using forms::Operator;
  Abre(Tres(), [&](results::frmGanancia& f) {
    Operator::ClickCell(f.msfGanancia, 1, 6);
    Operator::Type(f.msfGanancia, ",5\r");
    EXPECT_EQ(f.msfGanancia.TextMatrix(1, 6), ".5");
    Operator::ClickCell(f.msfGanancia, 2, 1);
    Operator::Type(f.msfGanancia, "-1,25\r");
    EXPECT_EQ(f.msfGanancia.TextMatrix(2, 1), "-1.25");
    Operator::Click(f.cmdAceptar);
  }, {{"1", "2", "3", "4", "5", "6"}});
  ASSERT_EQ(results::TablaGanancia.size(), 3u);
  EXPECT_EQ(results::TablaGanancia[0][5].valor, 0.5);
  EXPECT_EQ(results::TablaGanancia[0][5].texto, ".5");
  EXPECT_EQ(results::TablaGanancia[1][0].valor, -1.25);
}

TEST_F(Ganancia, OkReadsOnlyTheRowsTheGridHas) {
  using forms::Operator;
  Abre(Tres(), [&](results::frmGanancia& f) {
    Operator::ClickCell(f.msfGanancia, 3, 1);
    Operator::Type(f.msfGanancia, "3\r");
    // The file count grows behind the window's back: its grid keeps the rows of its opening.
    results::NumFicherosMedida = 5;
    Operator::Click(f.cmdAceptar);
    EXPECT_FALSE(f.IsLoaded());
    results::NumFicherosMedida = 3;
  });
  ASSERT_EQ(results::TablaGanancia.size(), 3u);
  EXPECT_EQ(results::TablaGanancia[2][0].texto, "3");
}

TEST_F(Ganancia, TheTableFollowsTheFileList) {
  using forms::Operator;
  const auto ficheros = Tres();
  for (const std::string& f : ficheros) Esferica(f);
  FicheroDatosActual = ficheros[0];
  results::AnalizaCabeceraMedida(ficheros[0]);
  CargandoDefinicion = 0;
  // A table with more rows than the list: the extra row stands for no file.
  results::TablaGanancia = corvane::test::rep::TablaDe({{"1"}, {"2"}, {"3"}});
  host.OnModal<results::frmResultados>([&](results::frmResultados& r) {
    host.AnswerFileDialog(ficheros[1]);
    Operator::Click(r.cmdFicheros);
    EXPECT_EQ(results::TablaGanancia.size(), 2u);
    EXPECT_EQ(results::TablaGanancia[1][0].texto, "");
    host.AnswerFileDialog(ficheros[2]);
    Operator::Click(r.cmdFicheros);
    results::TablaGanancia[2][0] = corvane::text::NumeroDe("33");
    // Removing the second file takes its row; the third file's values move up with it.
    Operator::Select(r.lstFicheros, 1);
    Operator::DoubleClick(r.lstFicheros);
    EXPECT_EQ(results::NumFicherosMedida, 2);
    ASSERT_EQ(results::TablaGanancia.size(), 2u);
    EXPECT_EQ(results::TablaGanancia[1][0].texto, "33");
    Operator::Click(r.chkParam[1]);
    host.OnModal<results::frmGanancia>([](results::frmGanancia& g) {
      EXPECT_EQ(g.msfGanancia.Rows(), 3);
      EXPECT_EQ(g.msfGanancia.TextMatrix(2, 0), "AB_14000.RNF");
      EXPECT_EQ(g.msfGanancia.TextMatrix(2, 1), "33");
      Operator::Click(g.cmdAceptar);
    });
    Operator::Click(r.cmdConfigGanancia);
    Operator::CloseBox(r);
  });
  forms::The<results::frmResultados>().Show(forms::vbModal);
  EXPECT_EQ(results::TablaGanancia[0][0].texto, "1");
}

}  // namespace
}  // namespace corvane::test

#include "results/frmGanancia.h"

#include <algorithm>

#include "config/EditorComun.h"
#include "platform/text/vbtext.h"
#include "results/Representacion.h"
#include "base/Funciones.h"
#include "platform/clock/clock.h"

namespace corvane::results {

namespace text = corvane::text;

namespace {

// MSFlexGrid cell alignments.
constexpr int flexAlignLeftCenter = 1;
constexpr int flexAlignCenterCenter = 4;

struct Columna {
  const char* titulo;
  int ancho;
};
const Columna kColumnas[7] = {{"", 1300},
                              {"Ganancia Sonda Patrón (dB)", 2600},
                              {"Potencia Rx. Sonda Patrón (dBm)", 2600},
                              {"Desadapt.AUT (dB)", 2000},
                              {"Desadapt.Rx (dB)", 1800},
                              {"Desadapt.Sonda Pat.(dB)", 2000},
                              {"Distancia (cm)", 1800}};

}  // namespace

frmGanancia::frmGanancia()
    : Form("frmGanancia", "Gain calculation", {0, 0, 14490, 3900}),
      // As wide as its seven columns and its border.
      msfGanancia(this, "msfGanancia", {120, 120, 14160, 2415}),
      txtGanancia(this, "txtGanancia", {120, 120, 1200, 225}),
      cmdAceptar(this, "cmdAceptar", {3465, 2760, 1695, 375}, "&OK"),
      cmdCancelar(this, "cmdCancelar", {6345, 2760, 1695, 375}, "&CANCEL"),
      cmdAyuda(this, "cmdAyuda", {9225, 2760, 1695, 375}, "&HELP"),
      dlgGanancia(this, "dlgGanancia") {
  SetBorderStyle(corvane::forms::vbSizable);
  SetStartUpPosition(corvane::forms::vbStartUpWindowsDefault);
  txtGanancia.SetBorderless(true);
  txtGanancia.SetFont(corvane::forms::Font{"Arial", 9, false});
  txtGanancia.SetVisible(false);
  msfGanancia.SetAllowUserResizing(true);

  msfGanancia.OnKeyPress = [this](int& k) { msfGanancia_KeyPress(k); };
  msfGanancia.OnDblClick = [this] { msfGanancia_DblClick(); };
  msfGanancia.OnGotFocus = [this] { msfGanancia_GotFocus(); };
  msfGanancia.OnLeaveCell = [this] { msfGanancia_LeaveCell(); };
  txtGanancia.OnKeyPress = [this](int& k) { txtGanancia_KeyPress(k); };
  txtGanancia.OnKeyDown = [this](int& k, int s) { txtGanancia_KeyDown(k, s); };
  cmdAceptar.OnClick = [this] { cmdAceptar_Click(); };
  cmdCancelar.OnClick = [this] { cmdCancelar_Click(); };
  cmdAyuda.OnClick = [this] { cmdAyuda_Click(); };
}

void frmGanancia::Form_Load() {
  const int filas = std::max<int>(NumFicherosMedida, 0);
  msfGanancia.SetCols(7);
  msfGanancia.SetRows(filas + 1);
  msfGanancia.SetFixedRows(1);
  msfGanancia.SetFixedCols(1);
  for (int j = 0; j < 7; ++j) {
    msfGanancia.SetColWidth(j, kColumnas[j].ancho);
    msfGanancia.SetTextMatrix(0, j, kColumnas[j].titulo);
    if (j > 0) msfGanancia.SetCellAlignment(0, j, flexAlignCenterCenter);
  }
  msfGanancia.SetColAlignment(0, flexAlignLeftCenter);
  NombraFicheros({});
  txtGanancia.SetText("");
  // The table holds one row of values per listed file, in list order.
  TablaGanancia.resize(static_cast<std::size_t>(filas));
  for (int i = 1; i <= filas; ++i)
    for (int j = 1; j <= 6; ++j)
      msfGanancia.SetTextMatrix(i, j, TablaGanancia[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)].texto);
}

void frmGanancia::NombraFicheros(const std::vector<std::string>& ficheros) {
  for (int i = 1; i < msfGanancia.Rows(); ++i) {
    const std::size_t k = static_cast<std::size_t>(i - 1);
    msfGanancia.SetTextMatrix(i, 0, text::Right(k < ficheros.size() ? ficheros[k] : std::string(), 12));
  }
}

void frmGanancia::msfGanancia_KeyPress(int& KeyAscii) {
  // The key that opens an edit goes into the box as typed, with one exception: a decimal comma is
  // the decimal point here as in every number box, so ",5" typed over a cell holds 0.5 and is not
  // refused at OK as no number.
  if (KeyAscii == ',') KeyAscii = '.';
  MSHFlexGridEdit(msfGanancia, txtGanancia, KeyAscii);
}
void frmGanancia::msfGanancia_DblClick() { MSHFlexGridEdit(msfGanancia, txtGanancia, corvane::forms::vbKeySpace); }
void frmGanancia::msfGanancia_GotFocus() { TomaEdicion(msfGanancia, txtGanancia); }
void frmGanancia::msfGanancia_LeaveCell() { TomaEdicion(msfGanancia, txtGanancia); }

void frmGanancia::txtGanancia_KeyPress(int& KeyAscii) {
  if (KeyAscii == corvane::forms::vbKeyReturn) {
    KeyAscii = 0;
    return;
  }
  corvane::config::FiltroDecimalConSigno(txtGanancia, KeyAscii);
}

void frmGanancia::txtGanancia_KeyDown(int& KeyCode, int Shift) { EditKeyCode(msfGanancia, txtGanancia, KeyCode, Shift); }

void frmGanancia::cmdAceptar_Click() {
  // Only the rows the grid has are read; moving the current cell takes an edit still open.
  const int filas = std::min<int>(std::max<int>(NumFicherosMedida, 0), msfGanancia.Rows() - 1);
  // Each value is read whole as the number it is (an empty cell stays empty, a value not entered):
  // the first cell that holds no number gets its box and the focus, and nothing is stored.
  std::vector<FilaGanancia> tabla(static_cast<std::size_t>(filas));
  for (int i = 1; i <= filas; ++i)
    for (int j = 1; j <= 6; ++j) {
      msfGanancia.SetRow(i);
      msfGanancia.SetCol(j);
      const std::string celda = msfGanancia.Text();
      if (celda.empty()) continue;
      const std::optional<double> valor =
          RealSinRango(celda, std::string(kColumnas[j].titulo) + " (" + text::Right(msfGanancia.TextMatrix(i, 0), 12) + ")", "");
      if (!valor) {
        msfGanancia.SetFocus();
        return;
      }
      // The value with the text the cell shows.
      tabla[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] = text::Numero{*valor, celda};
    }
  if (TablaGanancia.size() < static_cast<std::size_t>(filas)) TablaGanancia.resize(static_cast<std::size_t>(filas));
  std::copy(tabla.begin(), tabla.end(), TablaGanancia.begin());
  Unload(*this);
}

void frmGanancia::cmdCancelar_Click() { Unload(*this); }

void frmGanancia::cmdAyuda_Click() { corvane::config::MuestraAyuda(dlgGanancia); }

// ---------------------------------------------------------------------------------------------
// Editing a grid cell

void MSHFlexGridEdit(corvane::forms::FlexGrid& rejilla, corvane::forms::TextBox& caja, int KeyAscii) {
  if (KeyAscii >= 0 && KeyAscii <= corvane::forms::vbKeySpace) {
    caja.SetText(rejilla.Text());
    caja.SetSelStart(static_cast<int>(caja.Text().size()));
  } else {
    caja.SetText(std::string(1, static_cast<char>(KeyAscii)));
    caja.SetSelStart(1);
  }
  caja.Move(rejilla.Left() + rejilla.CellLeft(), rejilla.Top() + rejilla.CellTop(), rejilla.CellWidth() - 8,
            rejilla.CellHeight() - 8);
  caja.SetVisible(true);
  caja.SetFocus();
}

void EditKeyCode(corvane::forms::FlexGrid& rejilla, corvane::forms::TextBox& caja, int KeyCode, int /*Shift*/) {
  switch (KeyCode) {
    case corvane::forms::vbKeyEscape:
      caja.SetVisible(false);
      rejilla.SetFocus();
      break;
    case corvane::forms::vbKeyReturn:
      rejilla.SetFocus();
      break;
    case corvane::forms::vbKeyUp:
      rejilla.SetFocus();
      corvane::DoEvents();
      if (rejilla.Row() > rejilla.FixedRows()) rejilla.SetRow(rejilla.Row() - 1);
      break;
    case corvane::forms::vbKeyDown:
      rejilla.SetFocus();
      corvane::DoEvents();
      if (rejilla.Row() < rejilla.Rows() - 1) rejilla.SetRow(rejilla.Row() + 1);
      break;
    default:
      break;
  }
}

void TomaEdicion(corvane::forms::FlexGrid& rejilla, corvane::forms::TextBox& caja) {
  if (!caja.Visible()) return;
  rejilla.SetText(caja.Text());
  caja.SetVisible(false);
}

}  // namespace corvane::results

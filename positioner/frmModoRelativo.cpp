#include "positioner/frmModoRelativo.h"

#include "config/Configuracion.h"
#include "config/EditorComun.h"
#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"
#include "positioner/ModosEje.h"
#include "positioner/ParametrosEje.h"
#include "positioner/ProcModoRelativo.h"
#include "positioner/VeskCanBus.h"
#include "shell/Procedimientos.h"

using namespace corvane::forms;
using corvane::text::Val;

frmModoRelativo::frmModoRelativo() : Form("frmModoRelativo", "RELATIVE MODE", {0, 0, 4815, 3390}) {
  SetBorderStyle(vbFixedSingle);
  SetMaxButton(false);
  SetMinButton(false);
  // Opened from the main window's Controller menu: over the main window, not at the screen's corner.
  SetStartUpPosition(vbStartUpOwner);

  for (Label* l : {&lblIdEjeRel, &lblObjetivoRel, &lblVelocidadRel}) l->SetContainer(&frmRelativo);
  int y = 360;
  for (auto* caja : {&txtIdEjeRel, &txtObjetivoRel, &txtVelocidadRel}) {
    caja->Add(0, Rect{1800, y, 1215, 285}, std::string()).SetContainer(&frmRelativo);
    y += 420;
  }

  cmdGoRel.OnClick = [this] { cmdGoRel_Click(); };
  cmdStopRel.OnClick = [this] { cmdStopRel_Click(); };
  cmdAyuda.OnClick = [this] { cmdAyuda_Click(); };
  for (auto* caja : {&txtIdEjeRel, &txtObjetivoRel, &txtVelocidadRel})
    caja->OnGotFocus([caja](int i) { corvane::config::SeleccionaTodo((*caja)[i]); });
  txtIdEjeRel.OnKeyPress([](int, int& k) { corvane::config::FiltroEntero(k); });
  txtObjetivoRel.OnKeyPress([this](int i, int& k) { corvane::config::FiltroDecimalConSigno(txtObjetivoRel[i], k); });
  txtVelocidadRel.OnKeyPress([this](int i, int& k) { corvane::config::FiltroDecimal(txtVelocidadRel[i], k); });
  txtIdEjeRel.OnLostFocus([this](int i) { txtIdEjeRel_LostFocus(i); });
  txtObjetivoRel.OnLostFocus([this](int i) { txtObjetivoRel_LostFocus(i); });
  txtVelocidadRel.OnLostFocus([this](int i) { txtVelocidadRel_LostFocus(i); });
}

// Closing the window while its axis moves stops the axis; the move then ends through its cancel
// path.
void frmModoRelativo::Form_Unload(int& /*cancel*/) {
  if (!MovimientoEnCurso) return;
  ParadaModoManual = -1;
  EnviaControl(static_cast<int>(EjeRelativo), 2);
}

void frmModoRelativo::cmdAyuda_Click() { corvane::config::MuestraAyuda(dlgRel); }

void frmModoRelativo::txtIdEjeRel_LostFocus(int index) {
  CompruebaCajaEje(txtIdEjeRel[index], "The positioner must be enabled");
}

// A linear axis and a limited rotary axis check where the increment takes the axis (its position,
// read from the drive, plus the increment) against their range, so that a negative increment on a
// linear axis is taken as it is; an unlimited rotary axis checks the increment itself.
bool frmModoRelativo::txtObjetivoRel_LostFocus(int index) {
  const std::string& textoEje = txtIdEjeRel[0].Text();
  const int n = NumeroEje(textoEje);
  const std::string& incremento = txtObjetivoRel[index].Text();
  std::string comparado;
  // An increment that is no number that can be read is checked as it stands, and refused.
  if (n != 0 && (EjeTipo[n - 1] == corvane::config::TipoEje::Lineal || TipoEjeMovimiento[n - 1] == "rotativo_limitado") &&
      corvane::text::NumeroLegible(incremento)) {
    MovimientoEje eje(n);
    const double posicion = eje.LeePosicion(PosicionEjes[n - 1] * 10000) / 10000;
    comparado = corvane::text::FormatGeneral(posicion + Val(incremento));
  }
  return CompruebaCajaValor(txtObjetivoRel[index], RangoDeEje(textoEje, true), "DEST. RELATIVO", "Dest. Relativo",
                            comparado);
}

void frmModoRelativo::txtVelocidadRel_LostFocus(int index) {
  CompruebaCajaVelocidad(txtVelocidadRel[index], "VELOCIDAD", "velocidad", "Eje" + std::to_string(index + 1));
}

void frmModoRelativo::cmdGoRel_Click() {
  if (!PermiteMovimientoManual()) return;
  ModoMovimiento = "ModoManual";
  if (txtIdEjeRel[0].Text().empty() || txtObjetivoRel[0].Text().empty() || txtVelocidadRel[0].Text().empty()) {
    MsgBox("Please enter all data", vbExclamation, "WARNING");
    return;
  }
  // Each check corrects its box as on leaving it, and the move goes on with what the boxes then
  // hold: an increment out of range moves by the upper bound it was replaced with, as the
  // position window goes to it. Where that bound would take the axis past its travel, the
  // drive's own limits refuse the target and the move ends through its cancel path.
  txtIdEjeRel_LostFocus(0);
  txtObjetivoRel_LostFocus(0);
  txtVelocidadRel_LostFocus(0);
  EjeRelativo = NumeroEje(txtIdEjeRel[0].Text());
  IncrementoRelativo = ValorDrive(txtObjetivoRel[0].Text());
  lblRel.SetCaption("Ejecutando modo relativo...");
  cmdGoRel.SetEnabled(false);
  EjecutaModoRelativo(*this, txtVelocidadRel[0].Text());
}

// Before any move there is no axis to stop: only the stop flag is raised.
void frmModoRelativo::cmdStopRel_Click() {
  ParadaModoManual = -1;
  const int n = static_cast<int>(EjeRelativo);
  if (n < 1 || n > 6) return;
  EnviaControl(n, 2);
  EsperaSegundos(0.1f);
}

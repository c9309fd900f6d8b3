#include "positioner/frmModoRelativo.h"

#include "config/Configuracion.h"
#include "config/EditorComun.h"
#include "platform/forms/msgbox.h"
#include "positioner/ModosEje.h"
#include "positioner/ParametrosEje.h"
#include "positioner/ProcModoRelativo.h"
#include "positioner/VeskCanBus.h"
#include "base/Procedimientos.h"

frmModoRelativo::frmModoRelativo() : Form("frmModoRelativo", "RELATIVE MODE", {0, 0, 4815, 3390}) {
  SetBorderStyle(corvane::forms::vbFixedSingle);
  SetMaxButton(false);
  SetMinButton(false);
  // Opened from the main window's Controller menu: over the main window, not at the screen's corner.
  SetStartUpPosition(corvane::forms::vbStartUpOwner);

  for (corvane::forms::Label* l : {&lblIdEjeRel, &lblObjetivoRel, &lblVelocidadRel}) l->SetContainer(&frmRelativo);
  int y = 360;
  for (auto* caja : {&txtIdEjeRel, &txtObjetivoRel, &txtVelocidadRel}) {
    caja->Add(0, corvane::forms::Rect{1800, y, 1215, 285}, std::string()).SetContainer(&frmRelativo);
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

int frmModoRelativo::txtIdEjeRel_LostFocus(int index) {
  if (CompruebaCajaEje(txtIdEjeRel[index], "The positioner must be enabled") == EstadoCajaEje::Rechazado) return 0;
  return NumeroEje(txtIdEjeRel[index].Text());
}

// A linear axis and a limited rotary axis check where the increment takes the axis (its position,
// read from the drive, plus the increment) against their range, so that a negative increment on a
// linear axis is taken as it is; an unlimited rotary axis checks the increment itself. Either way
// the box holds the increment, read whole by the reader of numbers: a text that is none is
// refused as it stands, and the axis's position is not even read for it.
std::optional<double> frmModoRelativo::txtObjetivoRel_LostFocus(int index) {
  const std::string textoEje = txtIdEjeRel[0].Text();
  const int n = NumeroEje(textoEje);
  std::function<double(double)> destino;
  if (n != 0 && (ControladoresActuales[n - 1].tipo == corvane::config::TipoEje::Lineal || TipoEjeMovimiento[n - 1] == "rotativo_limitado")) {
    destino = [n](double incremento) {
      MovimientoEje eje(n);
      return eje.LeePosicion(PosicionEjes[n - 1] * 10000) / 10000 + incremento;
    };
  }
  return CompruebaCajaValor(txtObjetivoRel[index], RangoDeEje(textoEje, true), "DEST. RELATIVO", "Dest. Relativo",
                            destino);
}

std::optional<double> frmModoRelativo::txtVelocidadRel_LostFocus(int index) {
  return CompruebaCajaVelocidad(txtVelocidadRel[index], "VELOCIDAD", "velocidad", "Eje" + std::to_string(index + 1));
}

// GO checks the boxes again and moves by the values they hold. A box that fails its check now (the
// axis box was changed after the increment was left, or the axis has moved since) shows its range
// box and is corrected as on leaving it, and the axis does not move: the upper bound it was
// corrected to is an increment the operator has not asked for.
void frmModoRelativo::cmdGoRel_Click() {
  if (!PermiteMovimientoManual()) return;
  ModoMovimiento = "ModoManual";
  if (txtIdEjeRel[0].Text().empty() || txtObjetivoRel[0].Text().empty() || txtVelocidadRel[0].Text().empty()) {
    corvane::forms::MsgBox("Please enter all data", corvane::forms::vbExclamation, "WARNING");
    return;
  }
  const int n = txtIdEjeRel_LostFocus(0);
  if (n == 0) return;
  const std::optional<double> incremento = txtObjetivoRel_LostFocus(0);
  if (!incremento) return;
  const std::optional<double> velocidad = txtVelocidadRel_LostFocus(0);
  if (!velocidad) return;
  EjeRelativo = n;
  IncrementoRelativo = ValorDrive(*incremento);
  lblRel.SetCaption("Ejecutando modo relativo...");
  cmdGoRel.SetEnabled(false);
  FocoAlArrancar(cmdStopRel);
  EjecutaModoRelativo({*this, MovimientoEnCurso, cmdGoRel, cmdStopRel, lblRel}, *velocidad);
}

// Before any move there is no axis to stop: only the stop flag is raised.
void frmModoRelativo::cmdStopRel_Click() {
  ParadaModoManual = -1;
  const int n = static_cast<int>(EjeRelativo);
  if (n < 1 || n > 6) return;
  EnviaControl(n, 2);
  EsperaSegundos(0.1f);
}

#include "positioner/frmModoPosicion.h"

#include "config/EditorComun.h"
#include "platform/forms/msgbox.h"
#include "positioner/ModosEje.h"
#include "positioner/ParametrosEje.h"
#include "positioner/ProcModoPosicion.h"
#include "positioner/VeskCanBus.h"
#include "base/Procedimientos.h"

frmModoPosicion::frmModoPosicion() : Form("frmModoPosicion", "POSITION MODE", {0, 0, 4815, 3810}) {
  using corvane::forms::Rect;
  SetBorderStyle(corvane::forms::vbFixedSingle);
  SetMaxButton(false);
  SetMinButton(false);
  SetStartUpPosition(corvane::forms::vbStartUpOwner);

  for (corvane::forms::Label* l : {&lblIdEjePos, &lblObjetivoPos, &lblVelocidadPos, &lblDireccionPos}) l->SetContainer(&frmPosicion);
  txtIdEjePos.Add(0, Rect{1800, 360, 1215, 285}, std::string()).SetContainer(&frmPosicion);
  txtObjetivoPos.Add(0, Rect{1800, 780, 1215, 285}, std::string()).SetContainer(&frmPosicion);
  txtVelocidadPos.Add(0, Rect{1800, 1200, 1215, 285}, std::string()).SetContainer(&frmPosicion);
  cboDireccionPos.Add(0, Rect{1800, 1620, 1695, 315}, static_cast<int>(corvane::forms::vbComboDropdownList)).SetContainer(&frmPosicion);

  cmdGoPos.OnClick = [this] { cmdGoPos_Click(); };
  cmdStopPos.OnClick = [this] { cmdStopPos_Click(); };
  cmdAyuda.OnClick = [this] { cmdAyuda_Click(); };
  for (auto* caja : {&txtIdEjePos, &txtObjetivoPos, &txtVelocidadPos})
    caja->OnGotFocus([caja](int i) { corvane::config::SeleccionaTodo((*caja)[i]); });
  txtIdEjePos.OnKeyPress([](int, int& k) { corvane::config::FiltroEntero(k); });
  txtIdEjePos.OnLostFocus([this](int i) { txtIdEjePos_LostFocus(i); });
  txtObjetivoPos.OnKeyPress([this](int i, int& k) { txtObjetivoPos_KeyPress(i, k); });
  txtObjetivoPos.OnLostFocus([this](int i) { txtObjetivoPos_LostFocus(i); });
  txtVelocidadPos.OnKeyPress([this](int i, int& k) { txtVelocidadPos_KeyPress(i, k); });
  txtVelocidadPos.OnLostFocus([this](int i) { txtVelocidadPos_LostFocus(i); });
}

void frmModoPosicion::Form_Load() {
  for (const char* d : {"directa", "inversa", "más corta"}) cboDireccionPos[0].AddItem(d);
}

// Closing the window while its axis moves stops the axis; the running move then ends through its
// cancel path.
void frmModoPosicion::Form_Unload(int& /*cancel*/) {
  if (!MovimientoEnCurso) return;
  ParadaModoManual = -1;
  EnviaControl(static_cast<int>(EjePosicion), 2);
}

void frmModoPosicion::cmdAyuda_Click() { corvane::config::MuestraAyuda(dlgPos); }

int frmModoPosicion::txtIdEjePos_LostFocus(int index) {
  if (CompruebaCajaEje(txtIdEjePos[index], "The positioner must be enabled") == EstadoCajaEje::Rechazado) return 0;
  const int n = NumeroEje(txtIdEjePos[index].Text());
  const bool direccion = TipoEjeMovimiento[n - 1] == "rotativo_nolimitado";
  cboDireccionPos[0].SetEnabled(direccion);
  lblDireccionPos.SetEnabled(direccion);
  return n;
}

void frmModoPosicion::txtObjetivoPos_KeyPress(int index, int& KeyAscii) {
  corvane::config::FiltroDecimalConSigno(txtObjetivoPos[index], KeyAscii);
}

std::optional<double> frmModoPosicion::txtObjetivoPos_LostFocus(int index) {
  return CompruebaCajaValor(txtObjetivoPos[index], RangoDeEje(txtIdEjePos[0].Text(), true), "DEST. POSICIONADO",
                            "Dest. Posicionado");
}

void frmModoPosicion::txtVelocidadPos_KeyPress(int index, int& KeyAscii) {
  corvane::config::FiltroDecimal(txtVelocidadPos[index], KeyAscii);
}

std::optional<double> frmModoPosicion::txtVelocidadPos_LostFocus(int index) {
  return CompruebaCajaVelocidad(txtVelocidadPos[index], "VELOCIDAD", "velocidad", "Eje" + std::to_string(index + 1));
}

// GO checks the boxes again and moves with the values they hold. A box that fails its check now
// (its axis was changed after it was left) shows its range box and is corrected as on leaving it,
// and the axis does not move: what the box was corrected to is a value the operator has not asked
// for yet (axis 1 for another axis, the upper bound, full speed).
void frmModoPosicion::cmdGoPos_Click() {
  if (!PermiteMovimientoManual()) return;
  ModoMovimiento = "ModoManual";
  const int eje = NumeroEje(txtIdEjePos[0].Text());
  const bool conDireccion = eje != 0 && TipoEjeMovimiento[eje - 1] == "rotativo_nolimitado";
  if (txtIdEjePos[0].Text().empty() || txtObjetivoPos[0].Text().empty() || txtVelocidadPos[0].Text().empty() ||
      (conDireccion && cboDireccionPos[0].Text().empty())) {
    corvane::forms::MsgBox("Please enter all data", corvane::forms::vbExclamation, "WARNING");
    return;
  }
  const int n = txtIdEjePos_LostFocus(0);
  if (n == 0) return;
  const std::optional<double> objetivo = txtObjetivoPos_LostFocus(0);
  if (!objetivo) return;
  const std::optional<double> velocidad = txtVelocidadPos_LostFocus(0);
  if (!velocidad) return;
  EjePosicion = n;
  ObjetivoPosicion = ValorDrive(*objetivo);
  lblPos.SetCaption("Ejecutando posicionado...");
  cmdGoPos.SetEnabled(false);
  FocoAlArrancar(cmdStopPos);
  EjecutaModoPosicion({*this, MovimientoEnCurso, cmdGoPos, cmdStopPos, lblPos}, *velocidad, cboDireccionPos[0]);
}

// Before any GO there is no axis to stop: only the stop flag is raised.
void frmModoPosicion::cmdStopPos_Click() {
  ParadaModoManual = -1;
  const int n = static_cast<int>(EjePosicion);
  if (n < 1 || n > 6) return;
  EnviaControl(n, 2);
  EsperaSegundos(0.1f);
}

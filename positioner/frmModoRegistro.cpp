/*
 * Builds the register-mode window and wires its boxes: each selects its whole text on focus,
 * filters keys by kind and is checked when left. GO runs the same leave checks in box order,
 * stores the axis and the start, stop and step as drive values in shared globals, then hands the
 * window, its running flag, its buttons and label to EjecutaModoRegistro. STOP and closing the
 * window raise ParadaModoManual and send control 2 to the stored axis. The direction list is
 * enabled only for an unlimited rotary axis.
 */
#include "positioner/frmModoRegistro.h"

#include "config/EditorComun.h"
#include "platform/forms/msgbox.h"
#include "positioner/ModosEje.h"
#include "positioner/ParametrosEje.h"
#include "positioner/ProcModoRegistro.h"
#include "positioner/VeskCanBus.h"
#include "base/Procedimientos.h"

frmModoRegistro::frmModoRegistro() : Form("frmModoRegistro", "REGISTER MODE", {0, 0, 4815, 5190}) {
  using corvane::forms::Rect;
  SetBorderStyle(corvane::forms::vbFixedSingle);
  SetMaxButton(false);
  SetMinButton(false);
  // Opened from the main window's Controller menu: over the main window, not at the screen's corner.
  SetStartUpPosition(corvane::forms::vbStartUpOwner);

  for (corvane::forms::Label* l : {&lblIdEjeReg, &lblDesde, &lblHasta, &lblIncremento, &lblVelocidadPos, &lblDireccionReg})
    l->SetContainer(&frmRegistro);
  int y = 360;
  // Boxes stack 420 apart from 360: axis 360, start 780, stop 1200, step 1620, position speed
  // 2040, each 30 above its label.
  for (auto* caja : {&txtIdEjeReg, &txtDesde, &txtHasta, &txtIncremento, &txtVelocidadPos}) {
    caja->Add(0, Rect{1800, y, 1215, 285}, std::string()).SetContainer(&frmRegistro);
    y += 420;
  }
  // The list sits at 2460, one more 420 step below the last box; as a dropdown list it takes only
  // its listed items.
  cboDireccionReg.Add(0, Rect{1800, 2460, 1695, 315}, static_cast<int>(corvane::forms::vbComboDropdownList)).SetContainer(&frmRegistro);
  // The register speed lies below the frame.
  txtVelocidadReg.Add(0, Rect{1920, 3240, 1215, 285}, std::string());

  cmdGoReg.OnClick = [this] { cmdGoReg_Click(); };
  cmdStopReg.OnClick = [this] { cmdStopReg_Click(); };
  cmdAyuda.OnClick = [this] { cmdAyuda_Click(); };
  // The register speed box lies outside the frame but gets the same select-all on focus.
  for (auto* caja : {&txtIdEjeReg, &txtDesde, &txtHasta, &txtIncremento, &txtVelocidadPos, &txtVelocidadReg})
    caja->OnGotFocus([caja](int i) { corvane::config::SeleccionaTodo((*caja)[i]); });
  txtIdEjeReg.OnKeyPress([](int, int& k) { corvane::config::FiltroEntero(k); });
  // Start, stop and step take a sign; the two speeds take none.
  for (auto* caja : {&txtDesde, &txtHasta, &txtIncremento})
    caja->OnKeyPress([caja](int i, int& k) { corvane::config::FiltroDecimalConSigno((*caja)[i], k); });
  for (auto* caja : {&txtVelocidadPos, &txtVelocidadReg})
    caja->OnKeyPress([caja](int i, int& k) { corvane::config::FiltroDecimal((*caja)[i], k); });
  txtIdEjeReg.OnLostFocus([this](int i) { txtIdEjeReg_LostFocus(i); });
  txtDesde.OnLostFocus([this](int i) { txtDesde_LostFocus(i); });
  txtHasta.OnLostFocus([this](int i) { txtHasta_LostFocus(i); });
  txtIncremento.OnLostFocus([this](int i) { txtIncremento_LostFocus(i); });
  txtVelocidadPos.OnLostFocus([this](int i) { txtVelocidadPos_LostFocus(i); });
  txtVelocidadReg.OnLostFocus([this](int i) { txtVelocidadReg_LostFocus(i); });
}

void frmModoRegistro::Form_Load() {
  cboDireccionReg[0].AddItem("directa");
  cboDireccionReg[0].AddItem("inversa");
}

// Closing the window while its axis runs stops the axis; the run then ends through its cancel path.
void frmModoRegistro::Form_Unload(int& /*cancel*/) {
  // Nothing is sent unless a run is active.
  if (!MovimientoEnCurso) return;
  ParadaModoManual = -1;
  EnviaControl(static_cast<int>(EjeRegistro), 2);
}

void frmModoRegistro::cmdAyuda_Click() { corvane::config::MuestraAyuda(dlgReg); }

int frmModoRegistro::txtIdEjeReg_LostFocus(int index) {
  // A refused axis answers 0, which GO takes as its signal to stop.
  if (CompruebaCajaEje(txtIdEjeReg[index], "The positioner must be enabled") == EstadoCajaEje::Rechazado) return 0;
  const int n = NumeroEje(txtIdEjeReg[index].Text());
  // Axes are numbered from 1, so the type table is read at n - 1.
  const bool direccion = TipoEjeMovimiento[n - 1] == "rotativo_nolimitado";
  cboDireccionReg[0].SetEnabled(direccion);
  lblDireccionReg.SetEnabled(direccion);
  return n;
}

std::optional<double> frmModoRegistro::txtDesde_LostFocus(int index) {
  // Start and stop are checked against RangoDeEje with true, the step with false; all three read
  // the axis from box 0, so changing the axis changes their ranges.
  return CompruebaCajaValor(txtDesde[index], RangoDeEje(txtIdEjeReg[0].Text(), true), "DEST. POSICIONADO",
                            "Dest. Posicionado");
}

std::optional<double> frmModoRegistro::txtHasta_LostFocus(int index) {
  return CompruebaCajaValor(txtHasta[index], RangoDeEje(txtIdEjeReg[0].Text(), true), "DEST. REGISTRO",
                            "Dest. Registro");
}

std::optional<double> frmModoRegistro::txtIncremento_LostFocus(int index) {
  return CompruebaCajaValor(txtIncremento[index], RangoDeEje(txtIdEjeReg[0].Text(), false), "DEST. REGISTRO",
                            "Dest. Registro");
}

std::optional<double> frmModoRegistro::txtVelocidadPos_LostFocus(int index) {
  return CompruebaCajaVelocidad(txtVelocidadPos[index], "V. MAX", "vel. Pos", "Eje" + std::to_string(index + 1));
}

std::optional<double> frmModoRegistro::txtVelocidadReg_LostFocus(int index) {
  return CompruebaCajaVelocidad(txtVelocidadReg[index], "V. MAX", "vel. Reg", "Eje" + std::to_string(index + 1));
}

// GO reads every box by its check before the run, as the position and relative windows do: the
// run gets the values the boxes hold, and a box that fails now (the axis box was changed after the
// positions were left) shows its range box, is corrected, and nothing is sent.
void frmModoRegistro::cmdGoReg_Click() {
  if (!PermiteMovimientoManual()) return;
  ModoMovimiento = "ModoManual";
  const int eje = NumeroEje(txtIdEjeReg[0].Text());
  // The eje != 0 test keeps the type table from being read at index -1 when the box holds no axis.
  const bool conDireccion = eje != 0 && TipoEjeMovimiento[eje - 1] == "rotativo_nolimitado";
  // The direction list counts as empty data only when the axis uses it.
  bool vacio = conDireccion && cboDireccionReg[0].Text().empty();
  for (auto* caja : {&txtIdEjeReg, &txtDesde, &txtHasta, &txtIncremento, &txtVelocidadPos, &txtVelocidadReg})
    vacio = vacio || (*caja)[0].Text().empty();
  if (vacio) {
    corvane::forms::MsgBox("Please enter all data", corvane::forms::vbExclamation, "WARNING");
    return;
  }
  // Checks run in box order and the first refusal ends GO, so later boxes are not checked or
  // corrected.
  const int n = txtIdEjeReg_LostFocus(0);
  if (n == 0) return;
  const std::optional<double> desde = txtDesde_LostFocus(0);
  if (!desde) return;
  const std::optional<double> hasta = txtHasta_LostFocus(0);
  if (!hasta) return;
  const std::optional<double> paso = txtIncremento_LostFocus(0);
  if (!paso) return;
  const std::optional<double> velocidadPos = txtVelocidadPos_LostFocus(0);
  if (!velocidadPos) return;
  const std::optional<double> velocidadReg = txtVelocidadReg_LostFocus(0);
  if (!velocidadReg) return;
  // The globals are written only after every check has passed, so a refused GO leaves the last
  // run's values in place.
  EjeRegistro = n;
  InicioRegistro = ValorDrive(*desde);
  FinRegistro = ValorDrive(*hasta);
  PasoRegistro = ValorDrive(*paso);
  lblReg.SetCaption("Ejecutando registro...");
  // GO is disabled so it cannot be pressed again while the run goes.
  cmdGoReg.SetEnabled(false);
  FocoAlArrancar(cmdStopReg);
  EjecutaModoRegistro({*this, MovimientoEnCurso, cmdGoReg, cmdStopReg, lblReg}, *velocidadPos, *velocidadReg,
                      cboDireccionReg[0]);
}

// Before any run there is no axis to stop: only the stop flag is raised.
void frmModoRegistro::cmdStopReg_Click() {
  // The flag is raised before the axis test, so it is raised even when no axis has been stored
  // yet.
  ParadaModoManual = -1;
  const int n = static_cast<int>(EjeRegistro);
  // Only axes 1 to 6 are sent the stop.
  if (n < 1 || n > 6) return;
  EnviaControl(n, 2);
  EsperaSegundos(0.1f);
}

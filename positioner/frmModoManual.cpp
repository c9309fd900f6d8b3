#include "positioner/frmModoManual.h"

#include "config/Configuracion.h"
#include "config/EditorComun.h"
#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"
#include "positioner/ModosEje.h"
#include "positioner/VeskCanBus.h"
#include "base/Procedimientos.h"

namespace {
// The only axis whose limit switches the program watches.
constexpr int kEjeFinesCarrera = 2;
}  // namespace

frmModoManual::frmModoManual() : Form("frmModoManual", "  MANUAL MODE", {0, 0, 4335, 2940}) {
  SetBorderStyle(corvane::forms::vbFixedSingle);
  SetMaxButton(false);
  SetMinButton(false);
  // Opened from the main window's Controller menu: over the main window, not at the screen's corner.
  SetStartUpPosition(corvane::forms::vbStartUpOwner);

  for (corvane::forms::Control* c : std::initializer_list<corvane::forms::Control*>{&lblIdEjeManual, &lblVelocidadManual, &chkpos, &chkneg})
    c->SetContainer(&frmManual);
  txtIdEjeManual.Add(0, corvane::forms::Rect{1680, 360, 1215, 285}, std::string()).SetContainer(&frmManual);
  txtVelocidadManual.Add(0, corvane::forms::Rect{1680, 780, 1215, 285}, std::string()).SetContainer(&frmManual);
  chkneg.SetAlignment(corvane::forms::vbRightJustify);

  chkpos.OnClick = [this] { chkpos_Click(); };
  chkneg.OnClick = [this] { chkneg_Click(); };
  chklim.OnClick = [this] { chklim_Click(); };
  TimerManual.OnTimer = [this] { TimerManual_Timer(); };
  for (auto* caja : {&txtIdEjeManual, &txtVelocidadManual})
    caja->OnGotFocus([caja](int i) { corvane::config::SeleccionaTodo((*caja)[i]); });
  txtIdEjeManual.OnKeyPress([](int, int& k) { corvane::config::FiltroEntero(k); });
  txtVelocidadManual.OnKeyPress([this](int i, int& k) { corvane::config::FiltroDecimal(txtVelocidadManual[i], k); });
  txtIdEjeManual.OnLostFocus([this](int i) { txtIdEjeManual_LostFocus(i); });
  txtVelocidadManual.OnLostFocus([this](int i) { txtVelocidadManual_LostFocus(i); });
}

void frmModoManual::Form_Load() {
  chkpos.SetEnabled(true);
  chkneg.SetEnabled(true);
  chkpos.SetValue(corvane::forms::vbUnchecked);
  chkneg.SetValue(corvane::forms::vbUnchecked);
}

// Closing the window while a jog or a limit exit runs ends it on the moving axis.
void frmModoManual::Form_Unload(int& /*cancel*/) {
  if (ejeEnMarcha_ != 0) {
    EnviaMando(ejeEnMarcha_, 0);
    MarcaEjeEnMovimiento(ejeEnMarcha_, false);
    ejeEnMarcha_ = 0;
    cajaEnMarcha_ = nullptr;
  }
  if (ejeSaliendo_ != 0) {
    EnviaControl(ejeSaliendo_, 0);
    MarcaEjeEnMovimiento(ejeSaliendo_, false);
    ejeSaliendo_ = 0;
  }
  TimerManual.SetEnabled(false);
}

int frmModoManual::txtIdEjeManual_LostFocus(int index) {
  const EstadoCajaEje estado = CompruebaCajaEje(txtIdEjeManual[index], "The positioner must be enable");
  if (estado == EstadoCajaEje::Rechazado) return 0;
  const int n = NumeroEje(txtIdEjeManual[index].Text());
  if (estado == EstadoCajaEje::Valido) EjeJog = n;
  return n;
}

std::optional<double> frmModoManual::txtVelocidadManual_LostFocus(int index) {
  return CompruebaCajaVelocidad(txtVelocidadManual[index], "VELOCIDAD", "velocidad", "Eje" + std::to_string(index + 1));
}

void frmModoManual::TimerManual_Timer() {
  int eje = ejeEnMarcha_ != 0 ? ejeEnMarcha_ : ejeSaliendo_ != 0 ? ejeSaliendo_ : static_cast<int>(EjeJog);
  if (eje >= 1 && eje <= 6) LeeEstadoEje(static_cast<std::int16_t>(eje));
}

void frmModoManual::chkpos_Click() { Direccion_Click(chkpos, chkneg, 2, true); }
void frmModoManual::chkneg_Click() { Direccion_Click(chkneg, chkpos, 4, false); }

void frmModoManual::TerminaJog(corvane::forms::CheckBox& otra, int eje) {
  otra.SetEnabled(true);
  EnviaMando(eje, 0);
  EsperaSegundos(0.1f);
  // A jog or a limit exit started during the wait keeps its red label and its status polling.
  if (eje != ejeEnMarcha_ && eje != ejeSaliendo_) MarcaEjeEnMovimiento(eje, false);
  TimerManual.SetEnabled(ejeEnMarcha_ != 0 || ejeSaliendo_ != 0);
}

void frmModoManual::Direccion_Click(corvane::forms::CheckBox& caja, corvane::forms::CheckBox& otra, int mando, bool positiva) {
  using corvane::forms::MsgBox;
  using corvane::forms::vbExclamation;
  using corvane::forms::vbChecked;
  using corvane::forms::vbUnchecked;
  if (retirandoMarca_) return;
  // A running jog ends on its axis when its box is unticked, whatever the boxes hold by now.
  if (caja.Value() == vbUnchecked && ejeEnMarcha_ != 0 && cajaEnMarcha_ == &caja) {
    const int eje = ejeEnMarcha_;
    ejeEnMarcha_ = 0;
    cajaEnMarcha_ = nullptr;
    TerminaJog(otra, eje);
    return;
  }
  if (caja.Value() == vbChecked && !PermiteMovimientoManual()) {
    caja.SetValue(vbUnchecked);
    return;
  }
  ModoMovimiento = "ModoManual";
  ParadaModoManual = 0;
  if (txtVelocidadManual[0].Text().empty() || txtIdEjeManual[0].Text().empty()) {
    MsgBox("Please enter all the data", vbExclamation, positiva ? "AVISO" : "WARNING");
    return;
  }
  // The boxes are checked again and the jog takes what they hold. A box that fails now shows its
  // range box and is corrected, and nothing starts: the tick is taken back.
  const int eje = txtIdEjeManual_LostFocus(0);
  const std::optional<double> velocidad = eje == 0 ? std::nullopt : txtVelocidadManual_LostFocus(0);
  if (!velocidad) {
    if (caja.Value() == vbChecked) {
      retirandoMarca_ = true;
      caja.SetValue(vbUnchecked);
      retirandoMarca_ = false;
    }
    return;
  }
  EjeJog = eje;

  if (caja.Value() != vbChecked) {
    TerminaJog(otra, eje);
    return;
  }
  if (eje == kEjeFinesCarrera && positiva && LimitePositivoEje2 == -1) {
    MsgBox("Positive limit has been enabled", vbExclamation, "POSITIVE LIMIT");
    caja.SetValue(vbUnchecked);
    return;
  }
  if (eje == kEjeFinesCarrera && !positiva && LimiteNegativoEje2 == -1) {
    MsgBox("Negative limit has been enabled", vbExclamation, "NEGATIVE LIMIT");
    caja.SetValue(vbUnchecked);
    return;
  }
  otra.SetEnabled(false);
  // From here an untick stops this axis, also while the start below waits.
  ejeEnMarcha_ = eje;
  cajaEnMarcha_ = &caja;
  std::int32_t resultado = 0;
  EscribeCodigoDrive(static_cast<std::int16_t>(eje), 1, 2620, 0, VelocidadDrive(eje, *velocidad), 2,
                     resultado);
  EsperaSegundos(0.1f);
  if (cajaEnMarcha_ != &caja) return;  // unticked meanwhile: nothing more is started
  if (resultado == 0) resultado = EnviaControl(eje, 16);
  if (resultado != 0) {
    // A drive that does not take the jog's speed or preparation is not set jogging.
    MsgBox("Positioning canceled", vbExclamation, "ERROR CONTROLLER");
    caja.SetValue(vbUnchecked);
    return;
  }
  EsperaSegundos(0.1f);
  if (cajaEnMarcha_ != &caja) return;
  MarcaEjeEnMovimiento(eje, true);
  TimerManual.SetEnabled(true);
  EnviaMando(eje, mando);
  EsperaSegundos(0.1f);
}

// The limit exit acts on the axis whose limit switches the program watches, whatever axis the
// box names.
void frmModoManual::chklim_Click() {
  const int eje = kEjeFinesCarrera;
  LeeEstadoEje(eje);
  if (chklim.Value() != corvane::forms::vbChecked) {
    TimerManual.SetEnabled(ejeEnMarcha_ != 0);
    EnviaControl(eje, 0);
    EsperaSegundos(0.1f);
    MarcaEjeEnMovimiento(eje, false);
    ejeSaliendo_ = 0;
    return;
  }
  if (!PermiteMovimientoManual()) {
    chklim.SetValue(corvane::forms::vbUnchecked);
    return;
  }
  EnviaControl(eje, 16);
  EsperaSegundos(0.1f);
  MarcaEjeEnMovimiento(eje, true);
  ejeSaliendo_ = eje;
  TimerManual.SetEnabled(true);
  const double factor = corvane::config::Signo(ControladoresActuales[eje - 1].factor);
  int mando = 0;
  if (LimitePositivoEje2 == -1) mando = factor == -1 ? 5 : 3;
  else if (LimiteNegativoEje2 == -1) mando = factor == 1 ? 5 : 3;
  if (mando == 0) return;
  EnviaMando(eje, mando);
  EsperaSegundos(0.1f);
}

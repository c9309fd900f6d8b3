/*
 * Edits the KARVO parameters held in DatosKarvo. Form_Load shows the measured theta range in
 * disabled boxes, alongside the Fresnel sphere radius, the lengths at phi 0 and phi 90, and the
 * probe's gain and field value. Each editable box checks itself when it loses focus and signals a
 * refusal through CampoIncorrecto. OK reruns those checks in order and stops at the first refusal;
 * only when all of them pass does it write the five edited values back and close. Cancel runs
 * AlCancelar and closes without writing DatosKarvo.
 */
#include "processing/frmKARVO.h"

#include "config/Configuracion.h"
#include "config/EditorComun.h"
#include "processing/CamposHerramienta.h"
#include "processing/RegistroHerramientas.h"
#include "base/Funciones.h"
#include "base/Globales.h"

namespace {

// All three length boxes share one range, 0.01 to 20000 cm; only the name in the message differs.
corvane::processing::Rango Longitud(const std::string& nombre) {
  return {"0.01", "20000", nombre, "r", " (cm)", "0.01"};
}

}  // namespace

frmKARVO::frmKARVO() : Form("frmKARVO", "FRESNEL ZONE", {0, 0, 6000, 4620}) {
  using namespace corvane::forms;
  using corvane::processing::PreparaCaja;
  using corvane::processing::Teclas;
  SetBorderStyle(vbFixedSingle);
  SetMaxButton(false);
  SetMinButton(false);
  SetStartUpPosition(vbStartUpOwner);
  for (Control* c : std::initializer_list<Control*>{&lblInTheta, &lblInThetaI, &txtInThetaI, &lblInThetaF, &txtInThetaF,
                                                    &lblInThetaIncrto, &txtInThetaIncrto})
    c->SetContainer(&fraEntrada);
  for (Control* c : std::initializer_list<Control*>{&lblFresnEsfera, &txtFresnEsfera, &lblLongABP0, &txtLongABP0,
                                                    &lblLongABP90, &txtLongABP90, &lblGananSonda, &txtGananSonda,
                                                    &lblCampoSonda, &txtCampoSonda})
    c->SetContainer(&fraDatos);
  // These boxes only display the acquisition's measured theta range; OK never stores them.
  for (TextBox* t : {&txtInThetaI, &txtInThetaF, &txtInThetaIncrto}) t->SetEnabled(false);
  cmdAceptar.SetDefault(true);
  cmdCancelar.SetCancel(true);

  // Lengths take unsigned input, while the probe gain and field value may be negative.
  for (TextBox* t : {&txtFresnEsfera, &txtLongABP0, &txtLongABP90}) PreparaCaja(*t, Teclas::SinSigno);
  for (TextBox* t : {&txtGananSonda, &txtCampoSonda}) PreparaCaja(*t, Teclas::ConSigno);
  txtFresnEsfera.OnLostFocus = [this] { txtFresnEsfera_LostFocus(); };
  txtLongABP0.OnLostFocus = [this] { txtLongABP0_LostFocus(); };
  txtLongABP90.OnLostFocus = [this] { txtLongABP90_LostFocus(); };
  txtGananSonda.OnLostFocus = [this] { txtGananSonda_LostFocus(); };
  txtCampoSonda.OnLostFocus = [this] { txtCampoSonda_LostFocus(); };
  cmdAceptar.OnClick = [this] { cmdAceptar_Click(); };
  cmdCancelar.OnClick = [this] { cmdCancelar_Click(); };
  cmdAyuda.OnClick = [this] { cmdAyuda_Click(); };
}

void frmKARVO::Form_Load() {
  const auto& k = DatosKarvo;
  txtInThetaI.SetText(k.medida.theta.inicio.texto);
  txtInThetaF.SetText(k.medida.theta.fin.texto);
  txtInThetaIncrto.SetText(k.medida.theta.paso.texto);
  txtFresnEsfera.SetText(k.radio.texto);
  txtLongABP0.SetText(k.longitudPhi0.texto);
  txtLongABP90.SetText(k.longitudPhi90.texto);
  txtGananSonda.SetText(k.gananciaSonda.texto);
  txtCampoSonda.SetText(k.campoSonda.texto);
}

void frmKARVO::txtFresnEsfera_LostFocus() {
  corvane::processing::SaleRangoReal(txtFresnEsfera, Longitud("ESF. de CAMPO fresnel"), CampoIncorrecto);
}
void frmKARVO::txtLongABP0_LostFocus() {
  corvane::processing::SaleRangoReal(txtLongABP0, Longitud("Long. ABP en PHI=0"), CampoIncorrecto);
}
void frmKARVO::txtLongABP90_LostFocus() {
  corvane::processing::SaleRangoReal(txtLongABP90, Longitud("Long. ABP en PHI=90"), CampoIncorrecto);
}
void frmKARVO::txtGananSonda_LostFocus() {
  // Checks only that the box holds a number; no range applies.
  corvane::processing::SaleNumero(txtGananSonda, "GANANCIA de SONDA", CampoIncorrecto);
}
void frmKARVO::txtCampoSonda_LostFocus() {
  corvane::processing::SaleNumero(txtCampoSonda, "VALOR de CAMPO de SONDA", CampoIncorrecto);
}

void frmKARVO::cmdAceptar_Click() {
  using corvane::processing::NumeroDeCaja;
  CampoIncorrecto = 0;
  // The length checks run first, in the order of the window's fields; a refusal clears
  // CampoIncorrecto and leaves DatosKarvo untouched.
  for (void (frmKARVO::*sale)() : {&frmKARVO::txtFresnEsfera_LostFocus, &frmKARVO::txtLongABP0_LostFocus,
                                   &frmKARVO::txtLongABP90_LostFocus}) {
    (this->*sale)();
    if (CampoIncorrecto != 0) {
      CampoIncorrecto = 0;
      return;
    }
  }
  // The probe's gain and field value go into KARVO's control file as numbers: each is read as
  // leaving its box reads it (an empty box is 0.00), and one that is not a number (a lone "-"
  // included) stops OK as a range does.
  for (void (frmKARVO::*sale)() : {&frmKARVO::txtGananSonda_LostFocus, &frmKARVO::txtCampoSonda_LostFocus}) {
    (this->*sale)();
    if (CampoIncorrecto != 0) {
      CampoIncorrecto = 0;
      return;
    }
  }
  // The measurement's own values stay the acquisition's; the others as their boxes now show them.
  auto& k = DatosKarvo;
  k.radio = NumeroDeCaja(txtFresnEsfera);
  k.longitudPhi0 = NumeroDeCaja(txtLongABP0);
  k.longitudPhi90 = NumeroDeCaja(txtLongABP90);
  k.gananciaSonda = NumeroDeCaja(txtGananSonda);
  k.campoSonda = NumeroDeCaja(txtCampoSonda);
  // Closes only after all five values have been stored.
  Unload(*this);
}

// Runs the opener's undo if the opener set one, then closes without writing DatosKarvo.
void frmKARVO::cmdCancelar_Click() {
  if (AlCancelar) AlCancelar();
  Unload(*this);
}

// Opens the help through dlgKARVO.
void frmKARVO::cmdAyuda_Click() { corvane::config::MuestraAyuda(dlgKARVO); }

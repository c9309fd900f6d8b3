/*
 * The RAVUN cylindrical transformation window. The cylinder's radius and its phi and z ranges come
 * from DatosRavun and are shown read-only. The operator edits the output theta and phi semi-angles
 * and steps, centring or a correction angle, insertion losses, probe gain and the probe file. Each
 * editable box is range-checked when it loses focus, and a failed check raises CampoIncorrecto. OK
 * runs those checks again and stops at the first failure, then writes the boxes back into
 * DatosRavun and unloads. CANCEL calls AlCancelar when set and unloads, leaving DatosRavun as it
 * was.
 */
#include "processing/frmRAVUN.h"

#include <cmath>

#include "acqdef/ProcVesk.h"
#include "config/Configuracion.h"
#include "config/EditorComun.h"
#include "platform/text/vbtext.h"
#include "processing/CamposHerramienta.h"
#include "processing/RegistroHerramientas.h"
#include "base/Globales.h"

frmRAVUN::frmRAVUN() : Form("frmRAVUN", "CYLINDRICAL TRANSFORMATION", {0, 0, 6720, 6960}) {
  using namespace corvane::forms;
  SetBorderStyle(vbFixedSingle);
  SetMaxButton(false);
  SetMinButton(false);
  SetStartUpPosition(vbStartUpOwner);
  for (Control* c : std::initializer_list<Control*>{&lblInRadio, &lblInEsfera, &txtInEsfera, &lblInPhi, &lblInPhiI,
                                                    &txtInPhiI, &lblInPhiF, &txtInPhiF, &lblInPhiIncrto, &txtInPhiIncrto,
                                                    &lblInEjeZ, &lblInEjeZI, &txtInEjeZI, &lblInEjeZF, &txtInEjeZF,
                                                    &lblInEjeZIncrto, &txtInEjeZIncrto})
    c->SetContainer(&fraEntrada);
  for (Control* c : std::initializer_list<Control*>{&lblOutTheta, &lblOutThetaSemiAng, &txtOutThetaSemiAng,
                                                    &lblOutThetaIncrto, &txtOutThetaIncrto, &lblOutPhi,
                                                    &lblOutPhiSemiANg, &txtOutPhiSemiAng, &lblOutPhiIncrto,
                                                    &txtOutPhiIncrto, &chkCentrar, &lblAngCorrec, &txtAngCorrec,
                                                    &lblPerdIns, &txtPerdIns, &lblGSonda, &txtGSonda})
    c->SetContainer(&fraSalida);
  cmdFichSonda.SetContainer(&fraCorrecSonda);
  txtFichSonda.SetContainer(&fraCorrecSonda);
  txtFichSonda.SetMultiLine(true);
  for (TextBox* t : {&txtInEsfera, &txtInPhiI, &txtInPhiF, &txtInPhiIncrto, &txtInEjeZI, &txtInEjeZF, &txtInEjeZIncrto})
    t->SetEnabled(false);
  lblAngCorrec.SetEnabled(false);
  txtAngCorrec.SetEnabled(false);
  cmdCancelar.SetCancel(true);
  // Tab in reading order: the output rows (THETA with its Center box beside it, then PHI), the
  // losses and the gain, the probe file, then OK, CANCEL and HELP.
  SetTabOrder({&txtInEsfera, &txtInPhiI, &txtInPhiF, &txtInPhiIncrto, &txtInEjeZI, &txtInEjeZF, &txtInEjeZIncrto,
               &txtOutThetaSemiAng, &txtOutThetaIncrto, &chkCentrar, &txtOutPhiSemiAng, &txtOutPhiIncrto, &txtAngCorrec,
               &txtPerdIns, &txtGSonda, &cmdFichSonda, &txtFichSonda, &cmdAceptar, &cmdCancelar, &cmdAyuda});

  // Only the seven editable output boxes are prepared this way; the disabled input boxes are left
  // out.
  for (TextBox* t : {&txtOutThetaSemiAng, &txtOutThetaIncrto, &txtOutPhiSemiAng, &txtOutPhiIncrto, &txtAngCorrec,
                     &txtPerdIns, &txtGSonda})
    corvane::processing::PreparaCaja(*t, corvane::processing::Teclas::ConSigno);
  // Selecting the whole path on entry lets a typed path replace it rather than being inserted into
  // it.
  txtFichSonda.OnGotFocus = [this] { corvane::config::SeleccionaTodo(txtFichSonda); };
  chkCentrar.OnClick = [this] { chkCentrar_Click(); };
  txtOutThetaSemiAng.OnLostFocus = [this] { txtOutThetaSemiAng_LostFocus(); };
  txtOutThetaIncrto.OnLostFocus = [this] { txtOutThetaIncrto_LostFocus(); };
  txtOutPhiSemiAng.OnLostFocus = [this] { txtOutPhiSemiAng_LostFocus(); };
  txtOutPhiIncrto.OnLostFocus = [this] { txtOutPhiIncrto_LostFocus(); };
  txtAngCorrec.OnLostFocus = [this] { txtAngCorrec_LostFocus(); };
  txtPerdIns.OnLostFocus = [this] { txtPerdIns_LostFocus(); };
  txtGSonda.OnLostFocus = [this] { txtGSonda_LostFocus(); };
  txtFichSonda.OnLostFocus = [this] { txtFichSonda_LostFocus(); };
  cmdFichSonda.OnClick = [this] { cmdFichSonda_Click(); };
  cmdAceptar.OnClick = [this] { cmdAceptar_Click(); };
  cmdCancelar.OnClick = [this] { cmdCancelar_Click(); };
  cmdAyuda.OnClick = [this] { cmdAyuda_Click(); };
}

void frmRAVUN::Form_Load() {
  // With no cylinder radius to divide by there is no limit: the semi-angle falls back to 0.
  corvane::processing::SemiAnguloEscaneo(SemiAnguloMaximo);
  // DatosRavun must be filled by the caller before the window loads; each box shows the value's
  // stored text, not a reformatted number.
  const auto& r = DatosRavun;
  txtInEsfera.SetText(r.medida.radio.texto);
  txtInPhiI.SetText(r.medida.phi.inicio.texto);
  txtInPhiF.SetText(r.medida.phi.fin.texto);
  txtInPhiIncrto.SetText(r.medida.phi.paso.texto);
  txtInEjeZI.SetText(r.medida.z.inicio.texto);
  txtInEjeZF.SetText(r.medida.z.fin.texto);
  txtInEjeZIncrto.SetText(r.medida.z.paso.texto);
  txtOutThetaSemiAng.SetText(r.thetaSemiangulo.texto);
  txtOutThetaIncrto.SetText(r.thetaPaso.texto);
  txtOutPhiSemiAng.SetText(r.phiSemiangulo.texto);
  txtOutPhiIncrto.SetText(r.phiPaso.texto);
  chkCentrar.SetValue(corvane::config::EstadoCasilla(r.centrado));
  txtAngCorrec.SetText(r.anguloCorreccion.texto);
  txtPerdIns.SetText(r.perdidas.texto);
  txtGSonda.SetText(r.gananciaSonda.texto);
  txtFichSonda.SetText(r.ficheroSonda.str());
  // Called directly so the correction angle's enabled state matches the centring state just
  // loaded.
  chkCentrar_Click();
}

void frmRAVUN::chkCentrar_Click() {
  // Only an unticked box enables the angle: ticked and grey both disable it, so a grey state from
  // a definition still leaves the angle unusable.
  const bool angulo = chkCentrar.Value() == corvane::forms::vbUnchecked;
  txtAngCorrec.SetEnabled(angulo);
  lblAngCorrec.SetEnabled(angulo);
}

void frmRAVUN::txtOutThetaSemiAng_LostFocus() {
  using corvane::processing::SaleRangoReal;
  // THETA semi-angle is checked between 0 and 90 degrees; a failure leaves CampoIncorrecto
  // non-zero for OK to see.
  SaleRangoReal(txtOutThetaSemiAng,
                {"0", "90", "THETA SEMIANG.", "THsa", " (°)", corvane::processing::GradosEnCaja(SemiAnguloMaximo)},
                CampoIncorrecto);
}
void frmRAVUN::txtOutThetaIncrto_LostFocus() {
  using corvane::processing::SaleRangoReal;
  // The lower bound 0.001 refuses a zero step; the upper bound 90 is passed in the window's number
  // format.
  SaleRangoReal(txtOutThetaIncrto,
                {"0.001", corvane::text::FormatNumber(90 - 0, corvane::text::NumberForm::Window), "INCRTO. THETA", "Incrto. Theta", " (°)", "90"},
                CampoIncorrecto);
}
void frmRAVUN::txtOutPhiSemiAng_LostFocus() {
  corvane::processing::SaleRangoReal(txtOutPhiSemiAng, {"0", "180", "PHI SEMIANG.", "PHsa", " (°)", "0"},
                                     CampoIncorrecto);
}
void frmRAVUN::txtOutPhiIncrto_LostFocus() {
  using corvane::processing::SaleRangoReal;
  // PHI step works the same way with an upper bound of 180.
  SaleRangoReal(txtOutPhiIncrto,
                {"0.001", corvane::text::FormatNumber(180 - 0, corvane::text::NumberForm::Window), "INCRTO. PHI", "Incrto. Phi", " (°)", "180"},
                CampoIncorrecto);
}
void frmRAVUN::txtAngCorrec_LostFocus() {
  // With centring ticked the angle box is disabled, so it is not checked, but OK still stores
  // whatever it holds.
  if (chkCentrar.Value() == corvane::forms::vbChecked) return;
  corvane::processing::SaleRangoReal(txtAngCorrec, {"0", "180", "ÁNG. de COORECCIÓN", "Ang.", " (°)", "0"},
                                     CampoIncorrecto);
}
void frmRAVUN::txtPerdIns_LostFocus() {
  corvane::processing::SaleRangoReal(txtPerdIns, {"-50", "50", "PÉRDIDAS de INSERCIÓN", "Perd.Ins.", " (dB)", "0"},
                                     CampoIncorrecto);
}
void frmRAVUN::txtGSonda_LostFocus() {
  corvane::processing::SaleRangoReal(txtGSonda, {"-50", "50", "GANANCIA de SONDA", "G", " (dB)", "0"}, CampoIncorrecto);
}

void frmRAVUN::txtFichSonda_LostFocus() {
  using corvane::processing::CompruebaFicheroSonda;
  // Checks that the named file exists, raising CampoIncorrecto if it does not.
  CompruebaFicheroSonda(txtFichSonda, cmdFichSonda, "RAVUN", "File not found", "Please select a new file", UsoSonda::Relaciones,
                        CampoIncorrecto);
  // Moves the caret to the start so a long path shows its beginning.
  txtFichSonda.SetSelStart(0);
}

void frmRAVUN::cmdFichSonda_Click() {
  // Returns when the dialog is cancelled, so the box keeps its previous path.
  if (!corvane::processing::EligeFichero(dlgRAVUN, "Load coefficent file", "COEFICIENTES", ".PRB", txtFichSonda))
    return;
  // The chosen file is checked at once, just as if the operator had typed it and left the box.
  txtFichSonda_LostFocus();
  // Clearing the name keeps the next dialog from opening on this file.
  dlgRAVUN.FileName.clear();
}

void frmRAVUN::cmdAceptar_Click() {
  using namespace corvane::processing;
  using corvane::forms::MsgBox;
  using corvane::forms::vbExclamation;
  using corvane::forms::vbOKOnly;
  // Cleared so a failure left over from an earlier focus change does not stop OK at once.
  CampoIncorrecto = 0;
  // The checks run in tab order. The first box that fails stops OK, with CampoIncorrecto reset, so
  // the next OK starts clean and only one message is shown.
  for (void (frmRAVUN::*sale)() :
       {&frmRAVUN::txtOutThetaSemiAng_LostFocus, &frmRAVUN::txtOutThetaIncrto_LostFocus,
        &frmRAVUN::txtOutPhiSemiAng_LostFocus, &frmRAVUN::txtOutPhiIncrto_LostFocus, &frmRAVUN::txtAngCorrec_LostFocus,
        &frmRAVUN::txtPerdIns_LostFocus, &frmRAVUN::txtGSonda_LostFocus}) {
    (this->*sale)();
    if (CampoIncorrecto != 0) {
      CampoIncorrecto = 0;
      return;
    }
  }
  // The grey centring state comes only from a damaged definition: RAVUN's control file has no
  // code for it, so it must be chosen again (as LISOT and BENTRA ask for theirs).
  if (chkCentrar.Value() == corvane::forms::vbGrayed) {
    MsgBox("Center option is not enter properly", vbExclamation | vbOKOnly, "WARNING RAVUN");
    corvane::config::PonFoco(chkCentrar);
    return;
  }
  // An empty path is refused here with its own message, before the existence check below is
  // reached.
  if (txtFichSonda.Text().empty()) {
    MsgBox("No probe file selected." + corvane::text::kCrLf + "Please select one.", vbExclamation | vbOKOnly, "WARNING RAVUN");
    return;
  }
  // RAVUN reads the probe file at every run: one that is not there is refused now.
  txtFichSonda_LostFocus();
  if (CampoIncorrecto != 0) {
    CampoIncorrecto = 0;
    return;
  }
  // The measurement's own values stay the acquisition's; the others as their boxes now show them.
  auto& r = DatosRavun;
  // Each value is taken from its box's current text; the correction angle is stored even when
  // centring makes it unused.
  r.thetaSemiangulo = NumeroDeCaja(txtOutThetaSemiAng);
  r.thetaPaso = NumeroDeCaja(txtOutThetaIncrto);
  r.phiSemiangulo = NumeroDeCaja(txtOutPhiSemiAng);
  r.phiPaso = NumeroDeCaja(txtOutPhiIncrto);
  r.centrado = corvane::config::RespuestaDeEstado(chkCentrar.Value());
  r.anguloCorreccion = NumeroDeCaja(txtAngCorrec);
  r.perdidas = NumeroDeCaja(txtPerdIns);
  r.gananciaSonda = NumeroDeCaja(txtGSonda);
  r.ficheroSonda = RutaDeCaja(txtFichSonda);
  // The caller reads DatosRavun after the window unloads; only this path changes it.
  Unload(*this);
}

void frmRAVUN::cmdCancelar_Click() {
  // AlCancelar is optional; DatosRavun is left exactly as the window received it.
  if (AlCancelar) AlCancelar();
  Unload(*this);
}

// Help uses the window's own common dialog.
void frmRAVUN::cmdAyuda_Click() { corvane::config::MuestraAyuda(dlgRAVUN); }

/*
 * Shows and edits BENTRA's parameters, which are held in DatosBentra. Form_Load fills the three
 * lists from their code tables, shows the stored values and enables one of the two parameter
 * frames. The check box, the transformation list and the format list then enable or disable the
 * fields that depend on them. Each numeric box checks its range when it loses focus, skips the
 * check while it is disabled, and leaves CampoIncorrecto nonzero when it refuses. OK reruns only
 * the checks that the current choices need, stops at the first refusal, and only then replaces
 * DatosBentra as a whole and closes.
 */
#include "processing/frmBENTRA.h"

#include "config/Configuracion.h"
#include "config/EditorComun.h"
#include "platform/text/vbtext.h"
#include "processing/CamposHerramienta.h"
#include "processing/ProcProcesado.h"
#include "base/Globales.h"

namespace {
// These texts choose behaviour. cboTransf_Click and OK compare the chosen transformation's text
// with kPolar and kMisma, and cboFormato_Click and OK compare the format's text with kExterior.
const std::string kPolar = "Con dorero a malla polar";
const std::string kMisma = "Sin dorero de malla";
const std::string kExterior = "dB respecto a un nivel exterior";
}  // namespace

frmBENTRA::frmBENTRA() : Form("frmBENTRA", "PLANAR TRANSFORMATION: COORDINATE CHANGE", {0, 0, 6720, 5760}) {
  using namespace corvane::forms;
  using corvane::processing::Teclas;
  SetBorderStyle(vbFixedSingle);
  SetMaxButton(false);
  SetMinButton(false);
  SetStartUpPosition(vbStartUpOwner);
  for (Control* c : std::initializer_list<Control*>{&chkCentrarGirar, &lblAngulo, &txtAngulo, &lblTransf, &cboTransf})
    c->SetContainer(&fraOperaciones);
  for (Control* c : std::initializer_list<Control*>{&lblCmpte, &cboCmpte, &lblFormato, &cboFormato, &lblNRef, &txtNRef})
    c->SetContainer(&fraSalida);
  for (Control* c : std::initializer_list<Control*>{&lblOutThetaIncrto, &txtOutThetaIncrto, &lblOutThetaMargen,
                                                    &txtOutThetaMargen, &lblOutPhiIncrto, &txtOutPhiIncrto})
    c->SetContainer(&fraZonaTransf);
  for (Control* c : std::initializer_list<Control*>{&lblOutU, &txtOutU, &lblOutV, &txtOutV}) c->SetContainer(&fraInterp);
  // The angle and the reference level start disabled. Only chkCentrarGirar_Click and
  // cboFormato_Click enable them.
  for (Control* c : std::initializer_list<Control*>{&lblAngulo, &txtAngulo, &lblNRef, &txtNRef}) c->SetEnabled(false);
  cmdCancelar.SetCancel(true);

  // The later unqualified PreparaCaja calls find this function through argument-dependent lookup
  // on Teclas, which lives in corvane::processing.
  corvane::processing::PreparaCaja(txtAngulo, Teclas::ConSigno);
  PreparaCaja(txtNRef, Teclas::ConSigno);
  // Steps and margin take unsigned input, and the expansion factors take digits only.
  for (TextBox* t : {&txtOutThetaIncrto, &txtOutThetaMargen, &txtOutPhiIncrto}) PreparaCaja(*t, Teclas::SinSigno);
  for (TextBox* t : {&txtOutU, &txtOutV}) PreparaCaja(*t, Teclas::Digitos);
  chkCentrarGirar.OnClick = [this] { chkCentrarGirar_Click(); };
  cboTransf.OnClick = [this] { cboTransf_Click(); };
  cboFormato.OnClick = [this] { cboFormato_Click(); };
  txtAngulo.OnLostFocus = [this] { txtAngulo_LostFocus(); };
  txtNRef.OnLostFocus = [this] { txtNRef_LostFocus(); };
  txtOutThetaIncrto.OnLostFocus = [this] { txtOutThetaIncrto_LostFocus(); };
  txtOutThetaMargen.OnLostFocus = [this] { txtOutThetaMargen_LostFocus(); };
  txtOutPhiIncrto.OnLostFocus = [this] { txtOutPhiIncrto_LostFocus(); };
  txtOutU.OnLostFocus = [this] { txtOutU_LostFocus(); };
  txtOutV.OnLostFocus = [this] { txtOutV_LostFocus(); };
  cmdAceptar.OnClick = [this] { cmdAceptar_Click(); };
  cmdCancelar.OnClick = [this] { cmdCancelar_Click(); };
  cmdAyuda.OnClick = [this] { cmdAyuda_Click(); };
}

void frmBENTRA::Form_Load() {
  using namespace corvane::processing;
  for (const Codigo& c : kTransformaciones) cboTransf.AddItem(c.texto);
  for (const Codigo& c : kComponentes) cboCmpte.AddItem(c.texto);
  for (const Codigo& c : kFormatos) cboFormato.AddItem(c.texto);
  const auto& b = DatosBentra;
  chkCentrarGirar.SetValue(corvane::config::EstadoCasilla(b.centrarGirar));
  txtAngulo.SetText(b.anguloGiro.texto);
  // A definition without a choice leaves the list with nothing chosen, which OK then asks for.
  const std::pair<corvane::forms::ComboBox*, Eleccion> listas[] = {
      {&cboTransf, b.transformacion}, {&cboCmpte, b.componentes}, {&cboFormato, b.formato}};
  // A stored choice whose text the list does not hold (Find returns below 0) also stays unchosen.
  for (const auto& [lista, eleccion] : listas)
    if (const int k = lista->Find(eleccion.Texto()); !eleccion.Ninguna() && k >= 0) lista->SetListIndex(k);
  txtNRef.SetText(b.nivelReferencia.texto);
  txtOutThetaIncrto.SetText(b.thetaPaso.texto);
  txtOutThetaMargen.SetText(b.thetaMargen.texto);
  txtOutPhiIncrto.SetText(b.phiPaso.texto);
  txtOutU.SetText(b.factorU.texto);
  txtOutV.SetText(b.factorV.texto);
  // Enables the grid frame or the interpolation frame for the transformation just loaded. With
  // none chosen, it changes neither frame.
  cboTransf_Click();
}

void frmBENTRA::chkCentrarGirar_Click() {
  const bool gira = chkCentrarGirar.Value() == corvane::forms::vbChecked;
  // Unticking writes 0 into the angle, so a definition that does not rotate stores angle 0.
  if (!gira) txtAngulo.SetText("0");
  lblAngulo.SetEnabled(gira);
  txtAngulo.SetEnabled(gira);
}

void frmBENTRA::cboTransf_Click() {
  using corvane::forms::Control;
  const std::string t = cboTransf.Text();
  // Any other text, including no choice at all, leaves both frames as they are.
  if (t != kMisma && t != kPolar) return;
  const bool polar = t == kPolar;
  // Polar enables the transformed-zone fields and disables the interpolation fields; kMisma does
  // the reverse, so only one of the two frames is active.
  for (Control* c : std::initializer_list<Control*>{&lblOutThetaIncrto, &txtOutThetaIncrto, &lblOutThetaMargen,
                                                    &txtOutThetaMargen, &lblOutPhiIncrto, &txtOutPhiIncrto,
                                                    &fraZonaTransf})
    c->SetEnabled(polar);
  for (Control* c : std::initializer_list<Control*>{&fraInterp, &lblOutU, &txtOutU, &lblOutV, &txtOutV})
    c->SetEnabled(!polar);
}

void frmBENTRA::cboFormato_Click() {
  const bool exterior = cboFormato.Text() == kExterior;
  lblNRef.SetEnabled(exterior);
  txtNRef.SetEnabled(exterior);
}

void frmBENTRA::txtAngulo_LostFocus() {
  // With rotation unticked, the angle is not checked.
  if (chkCentrarGirar.Value() == corvane::forms::vbUnchecked) return;
  // The angle must lie between -360 and 360 degrees. A refusal leaves CampoIncorrecto nonzero,
  // which OK reads.
  corvane::processing::SaleRangoReal(txtAngulo, {"-360", "360", "ÁNGULO de GIRO", "Ang", " (°)", "0"}, CampoIncorrecto);
}
void frmBENTRA::txtNRef_LostFocus() {
  corvane::processing::SaleRangoReal(txtNRef, {"-50", "50", "NIVEL de REFERENCIA", "Nivel", " (dB)", "0"},
                                     CampoIncorrecto);
}
void frmBENTRA::txtOutThetaIncrto_LostFocus() {
  // Checked only while the polar frame is enabled, so a field the user cannot edit is never
  // refused.
  if (!fraZonaTransf.Enabled()) return;
  corvane::processing::SaleRangoReal(
      txtOutThetaIncrto, {"0.001", "360", "INCRTO. THETA", "Theta Incrto.", " (°)", "0.001"}, CampoIncorrecto);
}
void frmBENTRA::txtOutThetaMargen_LostFocus() {
  if (!fraZonaTransf.Enabled()) return;
  corvane::processing::SaleRangoReal(txtOutThetaMargen, {"-360", "360", "MARGEN ÁNGULAR", "Ang", " (°)", "360"},
                                     CampoIncorrecto);
}
void frmBENTRA::txtOutPhiIncrto_LostFocus() {
  if (!fraZonaTransf.Enabled()) return;
  corvane::processing::SaleRangoReal(txtOutPhiIncrto, {"0.001", "360", "INCRTO.PHI", "Phi Incrto.", " (°)", "0.001"},
                                     CampoIncorrecto);
}
void frmBENTRA::txtOutU_LostFocus() {
  // The U factor must lie between 1 and 720000, and is checked only while the interpolation frame
  // is enabled.
  if (!fraInterp.Enabled()) return;
  corvane::processing::SaleRangoReal(txtOutU, {"1", "720000", "FACT. EXPANSIÓN U", "Fe U", "", "1"}, CampoIncorrecto,
                                     false);
}
void frmBENTRA::txtOutV_LostFocus() {
  if (!fraInterp.Enabled()) return;
  corvane::processing::SaleRangoReal(txtOutV, {"1", "720000", "FACT. EXPANSIÓN V", "Fe V", "", "1"}, CampoIncorrecto,
                                     false);
}

void frmBENTRA::cmdAceptar_Click() {
  using namespace corvane::forms;
  using namespace corvane::processing;
  using corvane::text::kCrLf;
  // Clears any refusal left over from focus changes before this OK began.
  CampoIncorrecto = 0;
  // Runs one LostFocus check and returns true when it refused. It clears CampoIncorrecto again, so
  // the next OK starts clean.
  auto falla = [this](void (frmBENTRA::*sale)()) {
    (this->*sale)();
    if (CampoIncorrecto == 0) return false;
    CampoIncorrecto = 0;
    return true;
  };
  auto fuera = [](const std::string& texto) { MsgBox(texto, vbExclamation | vbOKOnly, "OUT OF RANGE: BENTRA"); };
  // The grayed third state of the check box is neither yes nor no, so OK refuses it and puts focus
  // back on the box.
  if (chkCentrarGirar.Value() == vbGrayed) {
    MsgBox("Rotate and center option is not enter properly", vbExclamation | vbOKOnly, "WARNING BENTRA");
    corvane::config::PonFoco(chkCentrarGirar);
    return;
  }
  if (chkCentrarGirar.Value() == vbChecked && falla(&frmBENTRA::txtAngulo_LostFocus)) return;
  // An unchosen list has an index below 0, which is how Form_Load leaves it for a definition
  // without a choice.
  if (cboTransf.ListIndex() < 0)
    return fuera("Selected transformation type" + kCrLf + "is not available." + kCrLf + "Please select one of the lsit.");
  // Polar needs the three grid fields; any other transformation needs the U and V factors. The
  // fields of the inactive frame are not checked.
  if (cboTransf.Text() == kPolar) {
    for (auto sale : {&frmBENTRA::txtOutThetaIncrto_LostFocus, &frmBENTRA::txtOutThetaMargen_LostFocus,
                      &frmBENTRA::txtOutPhiIncrto_LostFocus})
      if (falla(sale)) return;
  } else {
    if (falla(&frmBENTRA::txtOutU_LostFocus) || falla(&frmBENTRA::txtOutV_LostFocus)) return;
  }
  if (cboCmpte.ListIndex() < 0)
    return fuera("The selected output components" + kCrLf + "are not available." + kCrLf + "Please select ones of the list.");
  if (cboFormato.ListIndex() < 0)
    return fuera("Selected output format" + kCrLf + "is not available" + kCrLf + "Please select one of the list.");
  // The reference level is checked only when the format is kExterior.
  if (cboFormato.Text() == kExterior && falla(&frmBENTRA::txtNRef_LostFocus)) return;
  // Replaces DatosBentra as one aggregate, in the order of its members. Boxes in disabled frames
  // are stored as they show, without a range check.
  DatosBentra = {corvane::config::RespuestaDeEstado(chkCentrarGirar.Value()),
                 NumeroDeCaja(txtAngulo),
                 EleccionDeTexto(kTransformaciones, cboTransf.Text()),
                 EleccionDeTexto(kComponentes, cboCmpte.Text()),
                 EleccionDeTexto(kFormatos, cboFormato.Text()),
                 NumeroDeCaja(txtNRef),
                 NumeroDeCaja(txtOutThetaIncrto),
                 NumeroDeCaja(txtOutThetaMargen),
                 NumeroDeCaja(txtOutPhiIncrto),
                 NumeroDeCaja(txtOutU),
                 NumeroDeCaja(txtOutV)};
  Unload(*this);
}

// Runs the opener's undo if the opener set one, then closes without writing DatosBentra.
void frmBENTRA::cmdCancelar_Click() {
  if (AlCancelar) AlCancelar();
  Unload(*this);
}

// Opens the help through dlgBENTRA.
void frmBENTRA::cmdAyuda_Click() { corvane::config::MuestraAyuda(dlgBENTRA); }

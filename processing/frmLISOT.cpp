/*
 * Runs the LISOT parameter window. The constructor nests the controls in their frames, disables
 * the calibration and position-error paths until their correction is ticked, and routes each box's
 * leave and each button's click to a member. Form_Load passes SemiAnguloMaximo to
 * SemiAnguloEscaneo, which Limite later reads, and fills the boxes from DatosLisot. Each leave
 * handler judges one box; on a refusal it sets CampoIncorrecto to -1, puts a fallback value in the
 * box and moves the focus back to it. OK replays those handlers in order and writes DatosLisot
 * only when none refuses; Cancel calls AlCancelar before unloading.
 */
#include "processing/frmLISOT.h"

#include <cmath>

#include "acqdef/ProcVesk.h"
#include "config/Configuracion.h"
#include "config/EditorComun.h"
#include "platform/text/vbtext.h"
#include "processing/CamposHerramienta.h"
#include "processing/ProcProcesado.h"
#include "base/Funciones.h"
#include "base/Globales.h"

namespace {
const std::string kAvisoLisot = "WARNING LISOT";
}  // namespace

frmLISOT::frmLISOT() : Form("frmLISOT", "PLANAR TRANSFORMATION", {0, 0, 6720, 6840}) {
  using namespace corvane::forms;
  SetBorderStyle(vbFixedSingle);
  SetMaxButton(false);
  SetMinButton(false);
  SetStartUpPosition(vbStartUpOwner);
  for (Control* c : std::initializer_list<Control*>{&lblInicial, &lblFinal, &lblTheta, &txtThetaI, &txtThetaF, &lblPhi,
                                                    &txtPhiI, &txtPhiF})
    c->SetContainer(&fraGeom);
  for (Control* c : std::initializer_list<Control*>{&chkCorrecSonda, &cmdFichRNF, &txtFichRNF, &fraCoefSonda})
    c->SetContainer(&fraCorrecSonda);
  cmdFichPRB.SetContainer(&fraCoefSonda);
  txtFichPRB.SetContainer(&fraCoefSonda);
  for (Control* c : std::initializer_list<Control*>{&chkCorrecZ, &cmdFichREF, &txtFichREF}) c->SetContainer(&fraErrorZ);
  for (TextBox* t : {&txtFichRNF, &txtFichPRB, &txtFichREF}) t->SetMultiLine(true);
  // These controls are enabled or disabled again only by chkCorrecSonda_Click and
  // chkCorrecZ_Click.
  for (Control* c : std::initializer_list<Control*>{&cmdFichRNF, &txtFichRNF, &cmdFichREF, &txtFichREF})
    c->SetEnabled(false);
  cmdAceptar.SetDefault(true);
  cmdCancelar.SetCancel(true);

  for (TextBox* t : {&txtThetaI, &txtThetaF, &txtPhiI, &txtPhiF, &txtPerdIns})
    corvane::processing::PreparaCaja(*t, corvane::processing::Teclas::ConSigno);
  for (TextBox* t : {&txtFichRNF, &txtFichPRB, &txtFichREF}) t->OnGotFocus = [t] { corvane::config::SeleccionaTodo(*t); };
  txtThetaI.OnLostFocus = [this] { txtThetaI_LostFocus(); };
  txtThetaF.OnLostFocus = [this] { txtThetaF_LostFocus(); };
  txtPhiI.OnLostFocus = [this] { txtPhiI_LostFocus(); };
  txtPhiF.OnLostFocus = [this] { txtPhiF_LostFocus(); };
  chkCorrecSonda.OnClick = [this] { chkCorrecSonda_Click(); };
  chkCorrecZ.OnClick = [this] { chkCorrecZ_Click(); };
  txtFichRNF.OnLostFocus = [this] { txtFichRNF_LostFocus(); };
  txtFichPRB.OnLostFocus = [this] { txtFichPRB_LostFocus(); };
  txtFichREF.OnLostFocus = [this] { txtFichREF_LostFocus(); };
  txtPerdIns.OnLostFocus = [this] { txtPerdIns_LostFocus(); };
  cmdFichRNF.OnClick = [this] { cmdFichRNF_Click(); };
  cmdFichPRB.OnClick = [this] { cmdFichPRB_Click(); };
  cmdFichREF.OnClick = [this] { cmdFichREF_Click(); };
  cmdAceptar.OnClick = [this] { cmdAceptar_Click(); };
  cmdCancelar.OnClick = [this] { cmdCancelar_Click(); };
  cmdAyuda.OnClick = [this] { cmdAyuda_Click(); };
}

void frmLISOT::Form_Load() {
  // With no distance to divide by there is no limit: the final theta falls back to 0.
  corvane::processing::SemiAnguloEscaneo(SemiAnguloMaximo);
  const auto& l = DatosLisot;
  txtThetaI.SetText(l.thetaInicio.texto);
  txtThetaF.SetText(l.thetaFin.texto);
  txtPhiI.SetText(l.phiInicio.texto);
  txtPhiF.SetText(l.phiFin.texto);
  chkCorrecSonda.SetValue(corvane::config::EstadoCasilla(l.correccionSonda));
  txtFichRNF.SetText(l.calibracion.str());
  txtFichPRB.SetText(l.coeficientes.str());
  chkCorrecZ.SetValue(corvane::config::EstadoCasilla(l.correccionZ));
  txtFichREF.SetText(l.errorPosicion.str());
  txtPerdIns.SetText(l.perdidas.texto);
}

std::string frmLISOT::Limite() const { return corvane::processing::GradosEnCaja(SemiAnguloMaximo); }

// Range, then the order of the pair (the final angle strictly above the initial one), then two
// decimals. Both refusals can come from one leave.
void frmLISOT::SaleAngulo(corvane::forms::TextBox& caja, Par par, bool inicial) {
  using corvane::forms::MsgBox;
  using corvane::forms::TextBox;
  const bool theta = par == Par::Theta;
  // The fallback for a refused box is 0 for either initial angle, the geometric limit for the
  // final theta, and 360 for the final phi.
  std::string reserva = inicial ? "0" : theta ? Limite() : "360";
  // Both tables are indexed by [theta][inicial], with each bool used as 0 or 1. For example, the
  // final theta box reads kNombres[1][0], which is "THETA FIN.".
  static const char* const kNombres[2][2] = {{"PHI FIN.", "PHI INI."}, {"THETA FIN.", "THETA INI."}};
  static const char* const kSimbolos[2][2] = {{"PHf", "PHi"}, {"THf", "THi"}};
  // Theta must lie in 0 to 90 degrees and phi in 0 to 360 degrees.
  if (!RealEnRango(caja.Text(), {.minimo = "0", .maximo = theta ? "90" : "360", .nombre = kNombres[theta][inicial],
                                 .simbolo = kSimbolos[theta][inicial], .unidades = " (°)", .titulo = ""})) {
    CampoIncorrecto = -1;
    caja.SetText(reserva);
    corvane::config::PonFoco(caja);
  }
  // The other box of the pair as its own leave step left it; one not yet left that holds no
  // number counts as out of order, and is looked at when it is left.
  const TextBox& ini = theta ? txtThetaI : txtPhiI;
  const TextBox& fin = theta ? txtThetaF : txtPhiF;
  const auto vIni = corvane::text::ParseDecimal(ini.Text()), vFin = corvane::text::ParseDecimal(fin.Text());
  // With an initial theta of 10 and a final theta of 10, the test 10 > 10 fails and the box is
  // refused. A box whose text does not parse gives no value, so it is refused too.
  if (!(vIni && vFin && *vFin > *vIni)) {
    const bool errata = !theta && !inicial;
    MsgBox(std::string(errata ? "I. ANG. muts be lower than F. ANG." : "I. ANG. must be lower than F. ANG.") +
               corvane::text::kCrLf + "I. Ang. < F. Ang.",
           corvane::forms::vbExclamation | corvane::forms::vbOKOnly,
           theta ? "OUT OF RANGE: THETA" : "OUT OF RANGE: PHI");
    CampoIncorrecto = -1;
    caja.SetText(reserva);
    corvane::config::PonFoco(caja);
  }
  // The box is rewritten from its parsed value. Text that still does not parse becomes 0.
  caja.SetText(corvane::acqdef::TextoCentesimas(corvane::text::ParseDecimal(caja.Text()).value_or(0)));
  caja.SetSelStart(0);
}

void frmLISOT::txtThetaI_LostFocus() { SaleAngulo(txtThetaI, Par::Theta, true); }
void frmLISOT::txtThetaF_LostFocus() { SaleAngulo(txtThetaF, Par::Theta, false); }
void frmLISOT::txtPhiI_LostFocus() { SaleAngulo(txtPhiI, Par::Phi, true); }
void frmLISOT::txtPhiF_LostFocus() { SaleAngulo(txtPhiF, Par::Phi, false); }

void frmLISOT::txtPerdIns_LostFocus() {
  // The insertion loss must lie between -50 and 50 dB. A refusal is reported through
  // CampoIncorrecto, which cmdAceptar_Click reads.
  corvane::processing::SaleRangoReal(txtPerdIns, {"-50", "50", "PÉRDIDAS de INSERCIÓN", "Li", " (dB)", "0"},
                                     CampoIncorrecto);
}

void frmLISOT::chkCorrecSonda_Click() {
  const bool corrige = chkCorrecSonda.Value() == corvane::forms::vbChecked;
  // Unticking clears the path, so the data saved on OK carries no calibration file.
  if (!corrige) txtFichRNF.SetText("");
  cmdFichRNF.SetEnabled(corrige);
  txtFichRNF.SetEnabled(corrige);
}

void frmLISOT::chkCorrecZ_Click() {
  const bool corrige = chkCorrecZ.Value() == corvane::forms::vbChecked;
  if (!corrige) txtFichREF.SetText("");
  cmdFichREF.SetEnabled(corrige);
  txtFichREF.SetEnabled(corrige);
}

namespace {

// The same path with another four-character extension.
std::string Gemelo(const std::string& ruta, const std::string& extension) {
  // This is called only after Termina has confirmed at least four characters, so size() - 4 cannot
  // wrap. For example, "A.RNF" becomes "A.PRB".
  return corvane::text::Left(ruta, ruta.size() - 4) + extension;
}
bool Termina(const std::string& ruta, const std::string& extension) {
  // The tail is upper-cased, so ".rnf" matches too. Callers pass the extension in upper case.
  return ruta.size() >= 4 && corvane::text::UCase(corvane::text::Right(ruta, 4)) == extension;
}

}  // namespace

// With the probe corrected, the calibration measurement and the coefficient file share their
// path and base name.
void frmLISOT::txtFichRNF_LostFocus() {
  // With the correction off, the box is disabled and empty, so there is nothing to check.
  if (chkCorrecSonda.Value() == corvane::forms::vbUnchecked) return;
  if (Termina(txtFichRNF.Text(), ".RNF")) txtFichPRB.SetText(Gemelo(txtFichRNF.Text(), ".PRB"));
  corvane::processing::CompruebaFichero(txtFichRNF, cmdFichRNF, "LISOT", "File not found", "Please select a new file",
                                        CampoIncorrecto);
}

void frmLISOT::txtFichPRB_LostFocus() {
  using corvane::processing::CompruebaFicheroSonda;
  // The coefficient box is always enabled and always checked. It fills the calibration path only
  // while the probe correction is on.
  if (Termina(txtFichPRB.Text(), ".PRB") && chkCorrecSonda.Value() == corvane::forms::vbChecked)
    txtFichRNF.SetText(Gemelo(txtFichPRB.Text(), ".RNF"));
  CompruebaFicheroSonda(txtFichPRB, cmdFichPRB, "LISOT", "File not found", "Please select a new file", UsoSonda::Relaciones,
                        CampoIncorrecto);
}

void frmLISOT::txtFichREF_LostFocus() {
  if (chkCorrecZ.Value() == corvane::forms::vbUnchecked) return;
  corvane::processing::CompruebaFichero(txtFichREF, cmdFichREF, "LISOT", "File not found", "Please select a new file",
                                        CampoIncorrecto);
}

void frmLISOT::cmdFichRNF_Click() {
  if (!corvane::processing::EligeFichero(dlgLISOT, "Load Calibration file", "CALIBRACIÓN", ".RNF", txtFichRNF))
    return;
  // A path chosen in the dialog goes through the same leave step as a typed one, so its twin file
  // is filled in and checked.
  txtFichRNF_LostFocus();
  dlgLISOT.FileName.clear();
}

void frmLISOT::cmdFichPRB_Click() {
  if (!corvane::processing::EligeFichero(dlgLISOT, "Load coefficient file", "COEFICIENTES", ".PRB", txtFichPRB))
    return;
  txtFichPRB_LostFocus();
  dlgLISOT.FileName.clear();
}

void frmLISOT::cmdFichREF_Click() {
  if (!corvane::processing::EligeFichero(dlgLISOT, "Load position error file", "ERROR POSICIÓN", ".REF", txtFichREF))
    return;
  // A chosen position file is not checked here; OK checks it through txtFichREF_LostFocus.
  dlgLISOT.FileName.clear();
}

void frmLISOT::cmdAceptar_Click() {
  using namespace corvane::forms;
  using namespace corvane::processing;
  CampoIncorrecto = 0;
  // falla runs one leave handler and reports whether it refused. It resets CampoIncorrecto, so the
  // next handler starts from 0.
  auto falla = [this](void (frmLISOT::*sale)()) {
    (this->*sale)();
    if (CampoIncorrecto == 0) return false;
    CampoIncorrecto = 0;
    return true;
  };
  auto aviso = [](const std::string& texto) {
    MsgBox(texto, vbExclamation | vbOKOnly, kAvisoLisot);
    return true;
  };
  // Each angle handler judges its own box against its pair. The first refusal stops OK with the
  // focus on that box.
  for (auto sale : {&frmLISOT::txtThetaI_LostFocus, &frmLISOT::txtThetaF_LostFocus, &frmLISOT::txtPhiI_LostFocus,
                    &frmLISOT::txtPhiF_LostFocus})
    if (falla(sale)) return;
  // A greyed box is neither on nor off, so it is refused before any file is looked at.
  if (chkCorrecSonda.Value() == vbGrayed) {
    aviso("Probe correction option is not enter properly");
    return;
  }
  // Empty paths get this message before the file checks run, because those checks would only
  // report a missing file.
  if (chkCorrecSonda.Value() == vbChecked && (txtFichRNF.Text().empty() || txtFichPRB.Text().empty())) {
    aviso("There isn't a calibration file." + corvane::text::kCrLf + "Please select one.");
    return;
  }
  if (falla(&frmLISOT::txtFichRNF_LostFocus) || falla(&frmLISOT::txtFichPRB_LostFocus)) return;
  // The Z correction follows the same order as the probe correction: first its state, then an
  // empty path, then the file itself.
  if (chkCorrecZ.Value() == vbGrayed) {
    aviso("Z correction option is not enter properly");
    return;
  }
  if (chkCorrecZ.Value() == vbChecked && txtFichREF.Text().empty()) {
    aviso("There isn't any position error file." + corvane::text::kCrLf + "Please select one file.");
    return;
  }
  if (falla(&frmLISOT::txtFichREF_LostFocus) || falla(&frmLISOT::txtPerdIns_LostFocus)) return;
  // This is reached only when every check has passed. The fields go in the same order Form_Load
  // reads them.
  DatosLisot = {NumeroDeCaja(txtThetaI),
                NumeroDeCaja(txtThetaF),
                NumeroDeCaja(txtPhiI),
                NumeroDeCaja(txtPhiF),
                corvane::config::RespuestaDeEstado(chkCorrecSonda.Value()),
                RutaDeCaja(txtFichRNF),
                RutaDeCaja(txtFichPRB),
                corvane::config::RespuestaDeEstado(chkCorrecZ.Value()),
                RutaDeCaja(txtFichREF),
                NumeroDeCaja(txtPerdIns)};
  Unload(*this);
}

void frmLISOT::cmdCancelar_Click() {
  // AlCancelar is empty when the window was opened without one.
  if (AlCancelar) AlCancelar();
  Unload(*this);
}

void frmLISOT::cmdAyuda_Click() { corvane::config::MuestraAyuda(dlgLISOT); }

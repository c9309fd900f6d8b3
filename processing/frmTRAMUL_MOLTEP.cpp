/*
 * Runs the window of the spherical tools' parameters. The constructor moves each control into its
 * frame, disables the measured-sphere boxes and the coefficient file controls, and wires events to
 * handlers; Form_Load then fills both probe lists and every box from DatosTramulMoltep. Each
 * LostFocus handler checks one box and marks a failure in CampoIncorrecto. cmdAceptar_Click checks
 * the probe choices, runs those same handlers in turn and stops at the first failure; only when
 * all pass does it write the controls back into DatosTramulMoltep and unload. Cancel runs
 * AlCancelar and unloads without writing.
 */
#include "processing/frmTRAMUL_MOLTEP.h"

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
const std::string kAvisoMoltep = "WARNING MOLTEP";
// The order here is the order of both lists, and the first two texts are the ones ConFichero tests
// by name, so an entry renamed here must be renamed there too.
const char* const kSondas[] = {"Simple", "Doble", "Dipolo de Hertz según X"};

bool ConFichero(const corvane::forms::ComboBox& sonda) { return sonda.Text() == "Simple" || sonda.Text() == "Doble"; }
}  // namespace

// The member controls are constructed before this body runs, so they can be reparented and wired
// here.
frmTRAMUL_MOLTEP::frmTRAMUL_MOLTEP() : Form("frmTRAMUL_MOLTEP", "SPHERICAL TRANSFORMATION", {0, 0, 6720, 7380}) {
  using namespace corvane::forms;
  using corvane::processing::Teclas;
  SetBorderStyle(vbFixedSingle);
  SetMaxButton(false);
  SetMinButton(false);
  SetStartUpPosition(vbStartUpOwner);
  // Making fraEntrada their container is what places the header's rectangles for these controls
  // inside that frame.
  for (Control* c : std::initializer_list<Control*>{
           &lblInRadio, &lblInEsfera, &txtInEsfera, &lblInTheta, &lblInThetaI, &txtInThetaI, &lblInThetaF, &txtInThetaF,
           &lblInThetaIncrto, &txtInThetaIncrto, &lblInPhi, &lblInPhiI, &txtInPhiI, &lblInPhiF, &txtInPhiF,
           &lblInPhiIncrto, &txtInPhiIncrto, &lblInSonda, &cboInSonda, &cmdInFichCoef, &txtInFichCoef})
    c->SetContainer(&fraEntrada);
  for (Control* c : std::initializer_list<Control*>{&lblOutRadio, &lblOutEsfera, &txtOutEsfera, &chkCLJ, &lblOutPto,
                                                    &lblOutModos, &lblOutTheta, &txtOutThetaPto, &txtOutThetaModos,
                                                    &lblOutPhi, &txtOutPhiPto, &txtOutPhiModos, &lblOutSonda,
                                                    &cboOutSonda, &cmdOutFichCoef, &txtOutFichCoef})
    c->SetContainer(&fraSalida);
  // Nothing in this window enables the measured-sphere boxes again; the coefficient button and box
  // of each side are turned on by ReglaSonda once a probe with a file is clicked.
  for (Control* c : std::initializer_list<Control*>{&txtInEsfera, &txtInThetaI, &txtInThetaF, &txtInThetaIncrto,
                                                    &txtInPhiI, &txtInPhiF, &txtInPhiIncrto, &cmdInFichCoef,
                                                    &txtInFichCoef, &cmdOutFichCoef, &txtOutFichCoef})
    c->SetEnabled(false);
  // The two path boxes are 495 high against 285 for the number boxes, so a path can show over more
  // than one line.
  txtInFichCoef.SetMultiLine(true);
  txtOutFichCoef.SetMultiLine(true);
  // Enter presses OK and Esc presses Cancel, so Esc also runs AlCancelar.
  cmdAceptar.SetDefault(true);
  cmdCancelar.SetCancel(true);

  corvane::processing::PreparaCaja(txtOutEsfera, Teclas::SinSigno);
  // Called without its namespace: the Teclas argument belongs to corvane::processing, so
  // argument-dependent lookup finds PreparaCaja there.
  PreparaCaja(txtOutThetaPto, Teclas::ConSigno);
  PreparaCaja(txtOutPhiPto, Teclas::ConSigno);
  PreparaCaja(txtOutThetaModos, Teclas::Digitos);
  PreparaCaja(txtOutPhiModos, Teclas::Digitos);
  // The path boxes select their whole text on entry, so typing replaces the path.
  for (TextBox* t : {&txtInFichCoef, &txtOutFichCoef}) t->OnGotFocus = [t] { corvane::config::SeleccionaTodo(*t); };
  cboInSonda.OnClick = [this] { cboInSonda_Click(); };
  cboOutSonda.OnClick = [this] { cboOutSonda_Click(); };
  chkCLJ.OnClick = [this] { chkCLJ_Click(); };
  txtInFichCoef.OnLostFocus = [this] { txtInFichCoef_LostFocus(); };
  txtOutFichCoef.OnLostFocus = [this] { txtOutFichCoef_LostFocus(); };
  txtOutEsfera.OnLostFocus = [this] { txtOutEsfera_LostFocus(); };
  txtOutThetaPto.OnLostFocus = [this] { txtOutThetaPto_LostFocus(); };
  txtOutThetaModos.OnLostFocus = [this] { txtOutThetaModos_LostFocus(); };
  txtOutPhiPto.OnLostFocus = [this] { txtOutPhiPto_LostFocus(); };
  txtOutPhiModos.OnLostFocus = [this] { txtOutPhiModos_LostFocus(); };
  cmdInFichCoef.OnClick = [this] { cmdInFichCoef_Click(); };
  cmdOutFichCoef.OnClick = [this] { cmdOutFichCoef_Click(); };
  cmdAceptar.OnClick = [this] { cmdAceptar_Click(); };
  cmdCancelar.OnClick = [this] { cmdCancelar_Click(); };
  cmdAyuda.OnClick = [this] { cmdAyuda_Click(); };
}

void frmTRAMUL_MOLTEP::Form_Load() {
  using namespace corvane::forms;
  using corvane::text::kCrLf;
  // Both lists get the kSondas entries in the same order before elige searches them by text.
  for (const char* s : kSondas) cboInSonda.AddItem(s);
  for (const char* s : kSondas) cboOutSonda.AddItem(s);
  const auto& t = DatosTramulMoltep;
  txtInEsfera.SetText(t.medida.radio.texto);
  txtInThetaI.SetText(t.medida.theta.inicio.texto);
  txtInThetaF.SetText(t.medida.theta.fin.texto);
  txtInThetaIncrto.SetText(t.medida.theta.paso.texto);
  txtInPhiI.SetText(t.medida.phi.inicio.texto);
  txtInPhiF.SetText(t.medida.phi.fin.texto);
  txtInPhiIncrto.SetText(t.medida.phi.paso.texto);
  // Selects the stored probe when it is not Ninguna and its text is in the list, e.g. "Doble" at
  // index 1. Otherwise it warns and leaves the list unselected, which cmdAceptar_Click refuses
  // through ListIndex() < 0.
  auto elige = [](ComboBox& lista, const corvane::processing::Eleccion& tipo, const std::string& aviso) {
    const int k = lista.Find(tipo.Texto());
    if (!tipo.Ninguna() && k >= 0) return lista.SetListIndex(k);
    MsgBox(aviso, vbExclamation | vbOKOnly, kAvisoMoltep);
  };
  elige(cboInSonda, t.sondaEntrada, "Selected input probe" + kCrLf + "is not available." + kCrLf + "Please select on of the list.");
  txtInFichCoef.SetText(t.ficheroEntrada.str());
  txtOutEsfera.SetText(t.radioSalida.texto);
  chkCLJ.SetValue(corvane::config::EstadoCasilla(t.campoLejano));
  txtOutThetaPto.SetText(t.thetaPunto.texto);
  // A missing count shows the largest allowed, NumModosMaximo for theta and one fewer for phi, the
  // same tops the mode checks use.
  txtOutThetaModos.SetText(t.thetaModos.Presente() ? t.thetaModos.texto : std::to_string(NumModosMaximo));
  txtOutPhiPto.SetText(t.phiPunto.texto);
  txtOutPhiModos.SetText(t.phiModos.Presente() ? t.phiModos.texto : std::to_string(NumModosMaximo - 1));
  elige(cboOutSonda, t.sondaSalida, "Selected output probe" + kCrLf + "is not available." + kCrLf + "Please select ont of the list.");
  txtOutFichCoef.SetText(t.ficheroSalida.str());
}

namespace {

// A coefficient file belongs to the "Simple" and "Doble" probes only.
void ReglaSonda(const corvane::forms::ComboBox& sonda, corvane::forms::CommandButton& boton,
                corvane::forms::TextBox& caja) {
  const bool fichero = ConFichero(sonda);
  // Clearing matters because cmdAceptar_Click stores each path box's text as it stands.
  if (!fichero) caja.SetText("");
  boton.SetEnabled(fichero);
  caja.SetEnabled(fichero);
}

}  // namespace

void frmTRAMUL_MOLTEP::cboInSonda_Click() { ReglaSonda(cboInSonda, cmdInFichCoef, txtInFichCoef); }
void frmTRAMUL_MOLTEP::cboOutSonda_Click() { ReglaSonda(cboOutSonda, cmdOutFichCoef, txtOutFichCoef); }

// Ticking far field writes a radius of 0 and locks the box and its label; unticking unlocks them
// and leaves the 0 for the user to replace.
void frmTRAMUL_MOLTEP::chkCLJ_Click() {
  const bool lejano = chkCLJ.Value() == corvane::forms::vbChecked;
  if (lejano) txtOutEsfera.SetText("0");
  txtOutEsfera.SetEnabled(!lejano);
  lblOutEsfera.SetEnabled(!lejano);
}

void frmTRAMUL_MOLTEP::SaleFichero(corvane::forms::TextBox& caja, corvane::forms::ComboBox& sonda,
                                   corvane::forms::CommandButton& boton) {
  using corvane::processing::CompruebaFicheroSonda;
  // A probe without a file has nothing to check, and CampoIncorrecto is left as it was.
  if (!ConFichero(sonda)) return;
  CompruebaFicheroSonda(caja, boton, "MOLTEP", "File not found.", "Please select a new one.", UsoSonda::Coeficientes,
                        CampoIncorrecto);
  // Shows the path from its start.
  caja.SetSelStart(0);
}

void frmTRAMUL_MOLTEP::txtInFichCoef_LostFocus() { SaleFichero(txtInFichCoef, cboInSonda, cmdInFichCoef); }
void frmTRAMUL_MOLTEP::txtOutFichCoef_LostFocus() { SaleFichero(txtOutFichCoef, cboOutSonda, cmdOutFichCoef); }

void frmTRAMUL_MOLTEP::txtOutEsfera_LostFocus() {
  // With far field ticked the box holds the forced 0, which is not range-checked.
  if (chkCLJ.Value() == corvane::forms::vbChecked) return;
  // Bounds are passed as text: 0.01 to 20000 cm.
  corvane::processing::SaleRangoReal(
      txtOutEsfera, {"0.01", "20000", "ESF. de CAMPO TRANSFORMADO", "r", " (cm)", "0.01"}, CampoIncorrecto);
}

// The directivity point must be one of the acquired angles: a point between two of them moves on
// to the next one along the axis. The grid is the acquisition's (`grid`: its start, end and step,
// as its parser gave them), which the disabled boxes above show.
void frmTRAMUL_MOLTEP::SalePunto(corvane::forms::TextBox& caja, const corvane::processing::EjeMedido& grid, bool theta) {
  using corvane::forms::MsgBox;
  const corvane::text::Numero &s = grid.inicio, &e = grid.fin, &d = grid.paso;
  std::optional<double> punto =
      RealEnRango(caja.Text(), {.minimo = s, .maximo = e,
                                .nombre = theta ? "PTO. CALCULO DIRECTIVIDAD en THETA" : "PTO. CALCULO DIRECTIVIDAD en PHI",
                                .simbolo = theta ? "Theta" : "Phi", .unidades = " (°)", .titulo = ""});
  // A rejected entry flags the field, puts the grid's start back in the box and refocuses it. The
  // code then goes on with the start as the value, which a grid walk below matches at its first
  // point and rewrites.
  if (!punto) {
    CampoIncorrecto = -1;
    caja.SetText(s.texto);
    corvane::config::PonFoco(caja);
  }
  const double v = punto.value_or(s.valor);
  // Without a step there is no grid, and a grid of more points than a count holds is not walked.
  const bool rejilla = s.Presente() && e.Presente() && d.Presente() && d.valor != 0;
  // Number of steps from start to end, e.g. start 0, end 91, step 2 gives trunc(45.5) = 45, so
  // points 0 to 90. An end on the wrong side of the start for the step's sign gives a negative
  // count and no walk.
  const double cuenta = rejilla ? std::trunc((e.valor - s.valor) / d.valor) : -1;
  const int n = cuenta >= 0 && cuenta <= 32767 ? static_cast<int>(cuenta) : -1;
  for (int i = 0; i <= n; ++i) {
    const double p = s.valor + i * d.valor;
    // Walking in the step's direction, the first point past v is where v is moved to: on the grid
    // above, 3.1 passes 0 and 2 and becomes 4.
    if (d.valor > 0 ? v < p : v > p) {
      MsgBox(std::string(theta ? "Theta directivity point" : "Phi directivity point") + corvane::text::kCrLf +
                 (theta ? "must be one of the acquired points." : "must be one of the previously acquired.") +
                 corvane::text::kCrLf + "Corrected from " + corvane::text::QuoteForBox(caja.Text()) + " (°) to " +
                 corvane::text::FormatNumber(p, corvane::text::NumberForm::Window) + " (°)",
             corvane::forms::vbExclamation | corvane::forms::vbOKOnly, "CORRECTION");
      caja.SetText(corvane::text::FormatNumber(p, corvane::text::NumberForm::Window));
      // Flagged although the box now holds a grid point, so cmdAceptar_Click stops and the user
      // sees the correction; a second OK finds the point on the grid and passes.
      CampoIncorrecto = -1;
      corvane::config::PonFoco(caja);
      return;
    }
    // A point of the grid is kept, written back as the number it is.
    if (v == p) {
      caja.SetText(corvane::text::FormatNumber(p, corvane::text::NumberForm::Window));
      return;
    }
  }
  // Reached with no grid to walk, or when v lies beyond the last point, as 90.5 does on the grid
  // above whose end is 91.
  caja.SetText(corvane::acqdef::TextoCentesimas(v));
  caja.SetSelStart(0);
}

// Each point is checked against its own acquired axis, the same values Form_Load shows in the
// disabled boxes.
void frmTRAMUL_MOLTEP::txtOutThetaPto_LostFocus() { SalePunto(txtOutThetaPto, DatosTramulMoltep.medida.theta, true); }
void frmTRAMUL_MOLTEP::txtOutPhiPto_LostFocus() { SalePunto(txtOutPhiPto, DatosTramulMoltep.medida.phi, false); }

void frmTRAMUL_MOLTEP::txtOutThetaModos_LostFocus() {
  const std::string m = std::to_string(NumModosMaximo);
  // Theta allows 1 to NumModosMaximo modes; phi's top is one fewer.
  corvane::processing::SaleRangoEntero(txtOutThetaModos, {"1", m, "Nº de MODOS en THETA", "N", "", m}, CampoIncorrecto);
}
void frmTRAMUL_MOLTEP::txtOutPhiModos_LostFocus() {
  const std::string m = std::to_string(NumModosMaximo - 1);
  corvane::processing::SaleRangoEntero(txtOutPhiModos, {"1", m, "Nº de MODOS en PHI", "N", "", m}, CampoIncorrecto);
}

void frmTRAMUL_MOLTEP::cmdInFichCoef_Click() {
  // Both file buttons share this dialog; clearing its FileName afterwards keeps one side's pick
  // from being offered as the other side's starting name.
  corvane::processing::EligeFichero(dlgTRAMUL_MOLTEP, "Load coefficient file", "COEFICIENTES", ".PRB", txtInFichCoef);
  dlgTRAMUL_MOLTEP.FileName.clear();
}
void frmTRAMUL_MOLTEP::cmdOutFichCoef_Click() {
  corvane::processing::EligeFichero(dlgTRAMUL_MOLTEP, "Load coefficient file", "COEFICIENTES", ".PRB", txtOutFichCoef);
  dlgTRAMUL_MOLTEP.FileName.clear();
}

void frmTRAMUL_MOLTEP::cmdAceptar_Click() {
  using namespace corvane::processing;
  using corvane::text::kCrLf;
  // Cleared first, so a flag left by a focus change before OK does not stop this pass.
  CampoIncorrecto = 0;
  auto avisa = [](const std::string& texto, corvane::forms::Control& foco) {
    corvane::forms::MsgBox(texto, corvane::forms::vbExclamation | corvane::forms::vbOKOnly, kAvisoMoltep);
    corvane::config::PonFoco(foco);
  };
  if (cboInSonda.ListIndex() < 0)
    return avisa("Selected input probe" + kCrLf + "is not available." + kCrLf + "Please select one of the list.", cboInSonda);
  if (ConFichero(cboInSonda) && txtInFichCoef.Text().empty())
    return avisa("Please select an input coefficient file." + kCrLf, cmdInFichCoef);
  if (cboOutSonda.ListIndex() < 0)
    return avisa("Selected output probe" + kCrLf + "is not available." + kCrLf + "Please select one of the list.", cboOutSonda);
  if (ConFichero(cboOutSonda) && txtOutFichCoef.Text().empty())
    return avisa("Please enter an output coefficient file." + kCrLf, cmdOutFichCoef);
  // Runs the same checks as leaving each box, top to bottom. The first that flags ends the pass
  // with the flag reset, so nothing is stored until all pass.
  for (void (frmTRAMUL_MOLTEP::*sale)() :
       {&frmTRAMUL_MOLTEP::txtInFichCoef_LostFocus, &frmTRAMUL_MOLTEP::txtOutEsfera_LostFocus,
        &frmTRAMUL_MOLTEP::txtOutThetaPto_LostFocus, &frmTRAMUL_MOLTEP::txtOutThetaModos_LostFocus,
        &frmTRAMUL_MOLTEP::txtOutPhiPto_LostFocus, &frmTRAMUL_MOLTEP::txtOutPhiModos_LostFocus,
        &frmTRAMUL_MOLTEP::txtOutFichCoef_LostFocus}) {
    (this->*sale)();
    if (CampoIncorrecto != 0) {
      CampoIncorrecto = 0;
      return;
    }
  }
  // The measurement's own values stay the acquisition's; the others as their controls now show them.
  auto& t = DatosTramulMoltep;
  t.sondaEntrada = EleccionDeTexto(kTiposSonda, cboInSonda.Text());
  t.ficheroEntrada = RutaDeCaja(txtInFichCoef);
  t.radioSalida = NumeroDeCaja(txtOutEsfera);
  t.campoLejano = corvane::config::RespuestaDeEstado(chkCLJ.Value());
  t.thetaPunto = NumeroDeCaja(txtOutThetaPto);
  t.thetaModos = NumeroDeCaja(txtOutThetaModos);
  t.phiPunto = NumeroDeCaja(txtOutPhiPto);
  t.phiModos = NumeroDeCaja(txtOutPhiModos);
  t.sondaSalida = EleccionDeTexto(kTiposSonda, cboOutSonda.Text());
  t.ficheroSalida = RutaDeCaja(txtOutFichCoef);
  Unload(*this);
}

void frmTRAMUL_MOLTEP::cmdCancelar_Click() {
  // Nothing is written to DatosTramulMoltep, so the edits are dropped; the callback runs only when
  // one was given.
  if (AlCancelar) AlCancelar();
  Unload(*this);
}

// Help goes through the same dialog as the file pickers.
void frmTRAMUL_MOLTEP::cmdAyuda_Click() { corvane::config::MuestraAyuda(dlgTRAMUL_MOLTEP); }

/*
 * Edits a results-representation definition: the measurement and marker files, the interpolation
 * and plot switches, the parameters to compute, the transformation, the normalization and the
 * ASCII output. Form_Load fills the three combo boxes from code tables. It then either loads the
 * definition being read (CargaDefinicion) or sets a new one's defaults (NuevaDefinicion), with
 * cargando_ set so that focus requests are dropped. PasosComunes snapshots the controls into
 * ValoresIniciales and fills defaults for the sections the definition lacks. Event handlers keep
 * the enabled states consistent and run per-box checks that report failure through ErrorEnCampo.
 * OK checks the whole Definicion and then saves directly, or asks and saves through Guarda; Cancel
 * restores the previous definition and measurement file.
 */
#include "results/frmResultados.h"

#include <charconv>
#include <cmath>

#include "acqdef/ProcVesk.h"
#include "config/Configuracion.h"
#include "config/EditorComun.h"
#include "config/FicheroConfig.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "results/CajasResultados.h"
#include "results/SubventanasResultados.h"
#include "results/frmCentroFase.h"
#include "results/frmGanancia.h"
#include "results/frmGraficos.h"
#include "results/frmInterp.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"

namespace corvane::results {

namespace text = corvane::text;

namespace {

// Puts each listed control inside the given frame.
void EnMarco(corvane::forms::Frame& marco, std::initializer_list<corvane::forms::Control*> controles) {
  for (corvane::forms::Control* c : controles) c->SetContainer(&marco);
}

// Enables or disables every listed control alike.
void Habilita(std::initializer_list<corvane::forms::Control*> controles, bool habilitados) {
  for (corvane::forms::Control* c : controles) c->SetEnabled(habilitados);
}

// A setting of the record given to a check box: its state (one the file did not set stays not
// ticked after the reader's reset).
int ValorCasilla(Marca m) { return EstadoCasilla(m); }
// The ASCII format as its two options show it.
results::FormatoAscii FormatoDe(const corvane::forms::OptionButton& dbg, const corvane::forms::OptionButton& reim) {
  // dB/phase wins when both options read true. When neither does, the record gets Ninguna.
  return dbg.Value() ? results::FormatoAscii::ModuloFase : reim.Value() ? results::FormatoAscii::RealImaginaria : results::FormatoAscii::Ninguna;
}

// A phi of the grid as the program keeps it, in single precision: the value its text stands for
// ("179.99998" is 180).
double SencilloDe(float v) {
  // The float is formatted as text and that text is parsed as a double. If parsing fails,
  // from_chars leaves valor untouched, so the result is 0.
  const std::string t = text::FormatSingle(v);
  double valor = 0;
  std::from_chars(t.data(), t.data() + t.size(), valor);
  return valor;
}

}  // namespace

// Lays out the controls at fixed positions. The control arrays (parameters, rotations, Euler
// labels and boxes) are created in the body with their indexes.
frmResultados::frmResultados()
    : Form("frmResultados", "RESULTS", {0, 0, 9840, 7980}),
      lblFicheros(this, "lblFicheros", {120, 120, 3000, 255}, "MEASUREMENT FILE"),
      lstFicheros(this, "lstFicheros", {120, 390, 4200, 1230}),
      cmdFicheros(this, "cmdFicheros", {4380, 390, 435, 375}, "..."),
      lblRedudo(this, "lblRedudo", {120, 1740, 3000, 255}, "MARKER FILE"),
      txtRedudo(this, "txtRedudo", {120, 2010, 4200, 315}),
      cmdRedudo(this, "cmdRedudo", {4380, 1980, 435, 375}, "..."),
      chkComparacion(this, "chkComparacion", {120, 2460, 4200, 255}, "Compare measurement file"),
      fraInterp(this, "fraInterp", {120, 2820, 2280, 975}, "INTERPOLATION"),
      chkInterp(this, "chkInterp", {180, 270, 1815, 255}, "&2D"),
      cmdConfigInterp(this, "cmdConfigInterp", {180, 540, 1935, 330}, "Configuration"),
      fraGraficos(this, "fraGraficos", {2520, 2820, 2280, 975}, "REPRESENTATION"),
      chkGraficos(this, "chkGraficos", {180, 270, 1815, 255}, "Draw"),
      cmdConfigGraficos(this, "cmdConfigGraficos", {180, 540, 1935, 330}, "Configuration"),
      fraParam(this, "fraParam", {120, 3900, 4680, 2535}, "PARAMETER CALCULATION"),
      cmdConfigGanancia(this, "cmdConfigGanancia", {2520, 1395, 795, 330}, "Data"),
      cmdConfigCentrofase(this, "cmdConfigCentrofase", {2520, 1815, 795, 330}, "Data"),
      lblDistancia(this, "lblDistancia", {1800, 2220, 1260, 255}, "Distance (cm)"),
      txtDist(this, "txtDist", {3120, 2160, 1155, 315}, "100"),
      fraTransf(this, "fraTransf", {4980, 120, 4680, 3675}, "TRANSFORMATION"),
      lblOutCmptes(this, "lblOutCmptes", {120, 270, 4380, 255}, "File measurement components"),
      cboOutCmptes(this, "cboOutCmptes", {120, 540, 4440, 315}, corvane::forms::vbComboDropdownList),
      lblPolRef(this, "lblPolRef", {120, 960, 4380, 255}, "Reference polarization"),
      cboPolRef(this, "cboPolRef", {120, 1230, 2820, 315}, corvane::forms::vbComboDropdownList),
      lblAngulo(this, "lblAngulo", {2280, 1710, 1380, 255}, "Rotation Ang. (°)"),
      txtAngulo(this, "txtAngulo", {3720, 1650, 840, 315}),
      lblEuler(this, "lblEuler", {2280, 2130, 1380, 255}, "Euler Ang. (°)"),
      chkCentraEuler(this, "chkCentraEuler", {120, 3180, 4380, 255}, "Center radiation pattern"),
      fraNormaliz(this, "fraNormaliz", {4980, 3900, 4680, 1095}, "Normalization"),
      cboTNormaliz(this, "cboTNormaliz", {120, 270, 4440, 315}, corvane::forms::vbComboDropdownList),
      lblModulo(this, "lblModulo", {120, 690, 1380, 255}, "Module (dB)"),
      txtModulo(this, "txtModulo", {1560, 630, 1095, 315}),
      fraFormato(this, "fraFormato", {4980, 5100, 4680, 1335}, "Format"),
      chkFichOut(this, "chkFichOut", {120, 270, 4380, 255}, "ASCII output file"),
      optDBG(this, "optDBG", {360, 600, 4140, 255}, "Module (dB) / Phase (°)"),
      optREIM(this, "optREIM", {360, 900, 4140, 255}, "Real / Imaginary"),
      chkIntercambiar(this, "chkIntercambiar", {120, 6600, 4680, 255}, "Swap measurement components"),
      cmdAceptar(this, "cmdAceptar", {2040, 7080, 1695, 375}, "&OK"),
      cmdCancelar(this, "cmdCancelar", {4080, 7080, 1695, 375}, "&CANCEL"),
      cmdAyuda(this, "cmdAyuda", {6120, 7080, 1695, 375}, "&HELP"),
      dlgResultados(this, "dlgResultados") {
  using corvane::forms::Rect;
  // The border is fixed, there are no maximize or minimize buttons, and the window opens over its
  // owner.
  SetBorderStyle(corvane::forms::vbFixedSingle);
  SetMaxButton(false);
  SetMinButton(false);
  SetStartUpPosition(corvane::forms::vbStartUpOwner);

  EnMarco(fraInterp, {&chkInterp, &cmdConfigInterp});
  EnMarco(fraGraficos, {&chkGraficos, &cmdConfigGraficos});

  // Two columns of parameters; gain and phase centre stand beside their "Data" buttons.
  struct Parametro {
    const char* titulo;
    int x, y;
  };
  // The array index is the parameter's identity across the window and the record. chkParam_Click
  // reads 0 as directivity, 1 as gain and 4 as phase centre, and PasosComunes disables 7, SLL.
  const Parametro parametros[] = {{"Directivity", 180, 300},   {"Gain", 180, 1440},   {"Beamwidth", 180, 660},
                                  {"Tilt", 2520, 660},         {"Phase center", 180, 1860}, {"XPD", 180, 1020},
                                  {"CP/XP Relation", 2520, 300}, {"SLL", 2520, 1020}};
  // Eight check boxes, each 2100 wide, at the positions from the table, inside the parameters
  // frame.
  for (int k = 0; k < 8; ++k)
    chkParam.Add(k, Rect{parametros[k].x, parametros[k].y, 2100, 255}, std::string(parametros[k].titulo))
        .SetContainer(&fraParam);
  EnMarco(fraParam, {&cmdConfigGanancia, &cmdConfigCentrofase, &lblDistancia, &txtDist});
  // The four configuration buttons start disabled. chkInterp_Click, chkGraficos_Click and
  // chkParam_Click enable them by their boxes.
  cmdConfigInterp.SetEnabled(false);
  cmdConfigGraficos.SetEnabled(false);
  cmdConfigGanancia.SetEnabled(false);
  cmdConfigCentrofase.SetEnabled(false);
  // The distance of the directivity is not shown: its value travels in the file as it is.
  lblDistancia.SetVisible(false);
  txtDist.SetVisible(false);

  EnMarco(fraTransf, {&lblOutCmptes, &cboOutCmptes, &lblPolRef, &cboPolRef, &lblAngulo, &txtAngulo, &lblEuler,
                      &chkCentraEuler});
  // Index 0 is polarization rotation and index 1 is Euler rotation; chkGiro_Click keeps the two
  // apart.
  chkGiro.Add(0, Rect{120, 1710, 2100, 255}, std::string("Polarization rotation")).SetContainer(&fraTransf);
  chkGiro.Add(1, Rect{120, 2130, 2100, 255}, std::string("Euler rotation")).SetContainer(&fraTransf);
  // alfa, beta and gamma over the three angle boxes (the labels' indexes are 0, 2 and 1).
  lblAng.Add(0, Rect{360, 2490, 1140, 255}, std::string("alfa")).SetContainer(&fraTransf);
  lblAng.Add(2, Rect{1800, 2490, 1140, 255}, std::string("beta")).SetContainer(&fraTransf);
  lblAng.Add(1, Rect{3240, 2490, 1140, 255}, std::string("gamma")).SetContainer(&fraTransf);
  // The three Euler angle boxes sit 1440 apart, at x = 360, 1800 and 3240.
  for (int i = 0; i < 3; ++i) txtAngE.Add(i, Rect{360 + 1440 * i, 2760, 1140, 315}, std::string()).SetContainer(&fraTransf);
  // Every angle control starts disabled; chkGiro_Click enables the ones the ticked rotation needs.
  Habilita({&lblAngulo, &txtAngulo, &lblEuler, &chkCentraEuler}, false);
  for (int i = 0; i < 3; ++i) {
    txtAngE[i].SetEnabled(false);
    lblAng[i].SetEnabled(false);
  }

  EnMarco(fraNormaliz, {&cboTNormaliz, &lblModulo, &txtModulo});
  // The normalization level and the two ASCII format options start disabled until
  // cboTNormaliz_Click or chkFichOut_Click enables them.
  lblModulo.SetEnabled(false);
  txtModulo.SetEnabled(false);
  EnMarco(fraFormato, {&chkFichOut, &optDBG, &optREIM});
  optDBG.SetEnabled(false);
  optREIM.SetEnabled(false);

  cmdAceptar.SetDefault(true);
  cmdCancelar.SetCancel(true);
  // Tab in reading order: the upper half (the files, interpolation and representation on the
  // left, then the transformation on the right), the lower half (the parameters row by row on the
  // left, then normalization and format on the right), the swap box, then OK, CANCEL and HELP.
  SetTabOrder({&lstFicheros,  &cmdFicheros,  &txtRedudo,   &cmdRedudo,   &chkComparacion, &chkInterp, &cmdConfigInterp,
               &chkGraficos,  &cmdConfigGraficos, &cboOutCmptes, &cboPolRef, &chkGiro[0], &txtAngulo, &chkGiro[1],
               &txtAngE[0],   &txtAngE[1],   &txtAngE[2],  &chkCentraEuler, &chkParam[0], &chkParam[6], &chkParam[2],
               &chkParam[3],  &chkParam[5],  &chkParam[7], &chkParam[1], &cmdConfigGanancia, &chkParam[4],
               &cmdConfigCentrofase, &txtDist, &cboTNormaliz, &txtModulo, &chkFichOut, &optDBG, &optREIM,
               &chkIntercambiar, &cmdAceptar, &cmdCancelar, &cmdAyuda});

  // Events.
  lstFicheros.OnDblClick = [this] { lstFicheros_DblClick(); };
  lstFicheros.OnLostFocus = [this] { lstFicheros_LostFocus(); };
  cmdFicheros.OnClick = [this] { cmdFicheros_Click(); };
  txtRedudo.OnGotFocus = [this] { txtRedudo_GotFocus(); };
  txtRedudo.OnLostFocus = [this] { txtRedudo_LostFocus(); };
  cmdRedudo.OnClick = [this] { cmdRedudo_Click(); };
  chkInterp.OnClick = [this] { chkInterp_Click(); };
  chkGraficos.OnClick = [this] { chkGraficos_Click(); };
  chkParam.OnClick([this](int i) { chkParam_Click(i); });
  cmdConfigInterp.OnClick = [this] { cmdConfigInterp_Click(); };
  cmdConfigGraficos.OnClick = [this] { cmdConfigGraficos_Click(); };
  cmdConfigGanancia.OnClick = [this] { cmdConfigGanancia_Click(); };
  cmdConfigCentrofase.OnClick = [this] { cmdConfigCentrofase_Click(); };
  txtDist.OnGotFocus = [this] { corvane::config::SeleccionaTodo(txtDist); };
  txtDist.OnKeyPress = [this](int& k) { txtDist_KeyPress(k); };
  txtDist.OnLostFocus = [this] { txtDist_LostFocus(); };
  cboOutCmptes.OnClick = [this] { cboOutCmptes_Click(); };
  chkGiro.OnClick([this](int i) { chkGiro_Click(i); });
  txtAngulo.OnGotFocus = [this] { corvane::config::SeleccionaTodo(txtAngulo); };
  txtAngulo.OnKeyPress = [this](int& k) { txtAngulo_KeyPress(k); };
  txtAngulo.OnLostFocus = [this] { txtAngulo_LostFocus(); };
  txtAngE.OnGotFocus([this](int i) { corvane::config::SeleccionaTodo(txtAngE[i]); });
  txtAngE.OnKeyPress([this](int i, int& k) { txtAngE_KeyPress(i, k); });
  txtAngE.OnLostFocus([this](int i) { txtAngE_LostFocus(i); });
  chkCentraEuler.OnClick = [this] { chkCentraEuler_Click(); };
  cboTNormaliz.OnClick = [this] { cboTNormaliz_Click(); };
  txtModulo.OnGotFocus = [this] { corvane::config::SeleccionaTodo(txtModulo); };
  txtModulo.OnKeyPress = [this](int& k) { txtModulo_KeyPress(k); };
  txtModulo.OnLostFocus = [this] { txtModulo_LostFocus(); };
  chkFichOut.OnClick = [this] { chkFichOut_Click(); };
  cmdAceptar.OnClick = [this] { cmdAceptar_Click(); };
  cmdCancelar.OnClick = [this] { cmdCancelar_Click(); };
  cmdAyuda.OnClick = [this] { cmdAyuda_Click(); };
}

// While cargando_ is set, that is during Form_Load, focus requests are dropped; the checks still
// run and show their messages.
void frmResultados::Foco(corvane::forms::Control& control) {
  if (!cargando_) corvane::config::PonFoco(control);
}

// ---------------------------------------------------------------------------------------------
// Load

namespace {

// Warns that a value is missing from a list and asks for a choice from it.
void AvisoLista(const std::string& que, const std::string& titulo) {
  corvane::forms::MsgBox(que + text::kCrLf + "Please select one of the list.", corvane::forms::vbExclamation, titulo);
}

}  // namespace

void frmResultados::Form_Load() {
  // Set first so that handlers fired by loading the controls neither move the focus nor, in
  // lstFicheros_LostFocus, raise ErrorEnCampo.
  cargando_ = true;
  RangoThetaSimetrico = false;
  NumFicherosMedida = 0;
  // The combo boxes are filled before the definition loads, because selecciona finds the record's
  // values in them.
  for (const corvane::config::CodigoDeclarado& c : kPolarizacionReferencia) cboPolRef.AddItem(c.texto);
  for (const corvane::config::CodigoDeclarado& c : kComponentesSalida) cboOutCmptes.AddItem(c.texto);
  for (const corvane::config::CodigoDeclarado& c : kNormalizacion) cboTNormaliz.AddItem(c.texto);

  // A non-zero CargandoDefinicion means a definition file is being opened; otherwise the window
  // starts a new one.
  if (CargandoDefinicion != 0) CargaDefinicion();
  else NuevaDefinicion();
  // A first file that is missing has been reported; the checks that follow start afresh.
  ErrorEnCampo = 0;
  // Runs after either path, so the snapshot and the defaults for missing sections see the loaded
  // controls.
  PasosComunes();
  cargando_ = false;
  // Cleared only after loading, so later missing-file boxes are shown again.
  lecturaFallida_ = false;
}

void frmResultados::CargaDefinicion() {
  using text::kCrLf;
  // A file whose reader has shown its box gets no second one for the values it left unset.
  const bool leida = LeeFicheroRepresentacion(FicheroProcesoActual);
  // Remembered so that lstFicheros_LostFocus does not warn about a first file that is missing when
  // the reader has already failed.
  lecturaFallida_ = !leida;
  // A list entry from the record: selected when the list holds it; otherwise the list keeps no
  // selection, after the warning of a value the file does not give.
  auto selecciona = [&](corvane::forms::ComboBox& lista, const std::string& valor, const std::string& que, const std::string& titulo) {
    // An empty value, or one the list does not hold, is not selected. Its warning appears only
    // when the file was read, and the caller learns from the result whether to follow up.
    if (!valor.empty() && lista.Find(valor) >= 0) {
      PasoCarga([&] { lista.SetText(valor); });
      return true;
    }
    if (leida) AvisoLista(que, titulo);
    return false;
  };
  const results::RegistroRepresentacion& d = DatosRepresentacion.general;
  PasoCarga([&] { chkComparacion.SetValue(ValorCasilla(d.comparacion)); });
  // Files are appended in the record's order, and the count follows the list one for one.
  for (const std::string& f : DatosRepresentacion.ficheros) {
    lstFicheros.AddItem(f);
    ++NumFicherosMedida;
  }
  // Reads the first file's header and enables the transformation controls for spherical
  // measurements, which the test of fraTransf below depends on.
  PasoCarga([&] { lstFicheros_LostFocus(); });
  PasoCarga([&] { txtRedudo.SetText(d.redudo); });
  PasoCarga([&] { chkInterp.SetValue(ValorCasilla(d.interpolacion)); });
  PasoCarga([&] { chkGraficos.SetValue(ValorCasilla(d.graficos)); });

  if (fraTransf.Enabled()) {
    using results::ComponentesSalida;
    // The output components come first, and their click handler enables or disables the reference
    // polarization. That reference is read only for TPCX and CXTP.
    if (selecciona(cboOutCmptes, results::TextoEleccion(d.componentesSalida),
                   "Selected output components" + kCrLf + "are not available.", "WARNING RESULTS"))
      PasoCarga([&] { cboOutCmptes_Click(); });
    if (Salida() == ComponentesSalida::TPCX || Salida() == ComponentesSalida::CXTP)
      selecciona(cboPolRef, results::TextoEleccion(d.polarizacionReferencia),
                 "Selected reference polarization" + kCrLf + "is not available.", "WARNING RESULTS");
    PasoCarga([&] { chkGiro[0].SetValue(ValorCasilla(d.giroPolarizacion)); });
    PasoCarga([&] { txtAngulo.SetText(d.anguloGiro.texto); });
    PasoCarga([&] { chkGiro[1].SetValue(ValorCasilla(d.giroEuler)); });
    // The centring box is read only when the record's Euler rotation is not No.
    if (d.giroEuler != Marca::No) PasoCarga([&] { chkCentraEuler.SetValue(ValorCasilla(d.centraEuler)); });
    // kCajasEuler maps each box index to its angle field in the record.
    for (int i = 0; i < 3; ++i)
      PasoCarga([&] { txtAngE[i].SetText((d.angulosEuler.*results::kCajasEuler[i]).texto); });
  }

  selecciona(cboTNormaliz, results::TextoEleccion(d.normalizacion),
             "Selected normalization type" + kCrLf + "is not available.", "WARNING REPRESENTATION");
  PasoCarga([&] { txtModulo.SetText(d.nivelNormalizacion.texto); });
  PasoCarga([&] { chkFichOut.SetValue(ValorCasilla(d.ficheroAscii)); });
  PasoCarga([&] { optDBG.SetValue(d.formatoAscii == results::FormatoAscii::ModuloFase); });
  PasoCarga([&] { optREIM.SetValue(d.formatoAscii == results::FormatoAscii::RealImaginaria); });
  PasoCarga([&] { chkIntercambiar.SetValue(ValorCasilla(d.intercambiar)); });
  for (int k = 0; k < 8; ++k)
    PasoCarga([&] { chkParam[k].SetValue(ValorCasilla(d.parametros.*results::kCasillasParametros[k])); });
  // The "Data" buttons and the distance follow the parameters as loaded, as when they are ticked.
  chkParam_Click(0);
  // The distance text is loaded only when directivity is ticked; otherwise its box stays disabled.
  if (chkParam[0].Value() == corvane::forms::vbChecked) txtDist.SetText(DistanciaDirectividad.texto);
  else txtDist.SetEnabled(false);
  // A definition that lists no measurement has had its box; a first file that is missing or whose
  // header cannot be read has had its own from the list's check: neither is analysed once more.
  if (lstFicheros.ListCount() == 0) return;
  // The first listed file becomes the current measurement. Its header is analysed again only when
  // lstFicheros_LostFocus read it.
  FicheroDatosActual = lstFicheros.List(0);
  if (cabeceraLeida_) AnalizaCabeceraMedida(FicheroDatosActual);
}

void frmResultados::NuevaDefinicion() {
  using corvane::forms::vbUnchecked;
  // A new definition starts with comparison off, parameters 1 to 6 unticked, the current
  // measurement file as the only entry, interpolation off, drawing on, no normalization, no ASCII
  // output and no swap.
  PasoCarga([&] { chkComparacion.SetValue(vbUnchecked); });
  // Only indexes 1 to 6 are set here; 0 and 7 keep whatever state they have.
  for (int k = 1; k <= 6; ++k) PasoCarga([&] { chkParam[k].SetValue(vbUnchecked); });
  txtDist.SetEnabled(false);
  lblDistancia.SetEnabled(false);
  cmdConfigGanancia.SetEnabled(false);
  lstFicheros.AddItem(FicheroDatosActual);
  NumFicherosMedida = static_cast<std::int16_t>(lstFicheros.ListCount());
  PasoCarga([&] { lstFicheros_LostFocus(); });
  PasoCarga([&] { chkInterp.SetValue(vbUnchecked); });
  PasoCarga([&] { chkGraficos.SetValue(corvane::forms::vbChecked); });
  PasoCarga([&] { cboTNormaliz.SetText("Sin Normalizar"); });
  txtModulo.SetText("");
  PasoCarga([&] { chkFichOut.SetValue(vbUnchecked); });
  // dB/phase is preselected while the ASCII box is unticked, so its options stay disabled with a
  // value ready.
  optDBG.SetValue(true);
  PasoCarga([&] { chkIntercambiar.SetValue(vbUnchecked); });
}

void frmResultados::PasosComunes() {
  using corvane::forms::vbChecked;
  // SLL cannot be ticked, whatever the definition says.
  chkParam[7].SetEnabled(false);

  // The controls as they stand, and the gain values as the gain table shows them: one row per
  // listed file.
  DefinicionRepresentacion& vi = ValoresIniciales;
  // Snapshot of the controls as loaded. Its interpolation, plot, cut and phase-centre parts are
  // filled below, after their defaults and checks, so a change at OK is measured against that
  // state.
  vi = Definicion();

  struct Geometria {
    const char* tipo;
    const char* cortes3;
    const char* cortes4;
    const char* formato;
  };
  // For each geometry, the titles of its two cut axes and the number format of its values; UV
  // values carry ten decimals.
  static const Geometria kGeometrias[] = {
      {"ESFERICO", "CORTES EN THETA", "CORTES EN PHI", "0.00"},
      {"PLANO", "CORTES EN X", "CORTES EN Y", "0.00"},
      {"CILINDRICO", "CORTES EN PHI", "CORTES EN Z", "0.00"},
      {"UV", "CORTES EN U", "CORTES EN V", "0.0000000000"},
  };
  // Cleared first, so a TipoActual matching no entry leaves an empty format and the titles as they
  // were.
  FormatoGeometria.clear();
  for (const Geometria& g : kGeometrias) {
    if (TipoActual != g.tipo) continue;
    TituloCortesArg3 = g.cortes3;
    TituloCortesArg4 = g.cortes4;
    FormatoGeometria = g.formato;
  }
  // The phi grid and the symmetric-theta test apply only to spherical measurements.
  if (TipoActual == "ESFERICO") PasoCarga([&] { RejillaPhi(); });
  const SeccionesRepresentacion& secciones = DatosRepresentacion.secciones;
  // Interpolation and plot defaults are set only for sections the definition did not have.
  if (!secciones.interpolacion) PasoCarga([&] { InterpolacionPorDefecto(); });
  if (!secciones.graficos) GraficosPorDefecto();

  vi.interpolacion = DatosInterpolacion;
  // Bundles the window, its error flag, the geometry format, the cut titles and the symmetry for
  // the shared interpolation and plot checks.
  const VentanaComprobada comprobada{*this, ErrorEnCampo, FormatoGeometria, TituloCortesArg3, TituloCortesArg4,
                                     RangoThetaSimetrico};
  // Each feature's checks run only when its box is ticked.
  if (chkInterp.Value() == vbChecked) ComprobacionesInterpolacion(comprobada);
  // (The checks may correct the output steps: a corrected step counts as a change.)
  vi.graficos = DatosGraficos;
  vi.cortesArg3.reset();
  vi.cortesArg4.reset();
  // A definition without a cut section keeps none in the snapshot, and the cut list becomes a
  // single empty number.
  if (secciones.cortesArg3) vi.cortesArg3 = CortesArg3;
  else CortesArg3 = {text::Numero{}};
  if (secciones.cortesArg4) vi.cortesArg4 = CortesArg4;
  else CortesArg4 = {text::Numero{}};
  if (chkGraficos.Value() == vbChecked) ComprobacionesGraficos(comprobada);
  // The phase-centre data enters the snapshot as it stands in memory.
  vi.centroFase = DatosCentroFase;
}

// The phi values of a spherical measurement and whether its theta range can be taken as
// symmetric: theta from 0, 180 on the phi grid but not first, and the last phi 180 past the value
// just below 180.
void frmResultados::RejillaPhi() {
  // Both results are reset first, so an early return leaves no 180 index and no symmetry.
  IndicePhi180 = -1;
  RangoThetaSimetrico = false;
  const results::Rango& phi = DatosInterpolacion.arg4.medida;
  const double inicio = phi.inicio.valor;
  const double fin = phi.fin.valor;
  const double paso = phi.paso.valor;
  // The span is truncated to whole units before the point count is taken.
  const double rango = std::trunc(fin - inicio);
  // A phi axis without a step (one point, or a value its analysis refused with its box) or of
  // more points than a count holds has no grid to look for 180 in: the range is not symmetric.
  const double puntos = paso == 0 ? -1 : std::nearbyint(rango / paso);
  // For example, phi 0 to 357 with step 3 gives 357 / 3 = 119 steps, so 120 values are built.
  if (!(puntos >= 0 && puntos <= 32767)) return;
  const int n = static_cast<int>(puntos);
  for (int i = 0; i <= n; ++i) {
    // The resize at i = 0 truncates any earlier grid, so the vector ends with exactly n + 1
    // values.
    ValoresPhi.resize(static_cast<std::size_t>(i) + 1);
    ValoresPhi[static_cast<std::size_t>(i)] = static_cast<float>(inicio + i * paso);
    // Each value is compared as its single-precision text reads; in the example, 180 is found at
    // index 60.
    if (SencilloDe(ValoresPhi[static_cast<std::size_t>(i)]) == 180) IndicePhi180 = static_cast<std::int16_t>(i);
  }
  const text::Numero& theta = DatosInterpolacion.arg3.medida.inicio;
  // Index 0 is excluded. In the example, the last value 357 minus 180 is 177, the value at index
  // 59, so a theta starting at 0 makes the range symmetric.
  if (IndicePhi180 > 0 && theta.Presente() && theta.valor == 0 && !ValoresPhi.empty() &&
      SencilloDe(ValoresPhi.back()) - 180 == SencilloDe(ValoresPhi[static_cast<std::size_t>(IndicePhi180) - 1]))
    RangoThetaSimetrico = true;
}

void frmResultados::InterpolacionPorDefecto() {
  results::ArgumentoInterpolacion& theta = DatosInterpolacion.arg3;
  results::ArgumentoInterpolacion& phi = DatosInterpolacion.arg4;
  // Each output step is the measurement's over an expansion factor of 5.
  for (results::ArgumentoInterpolacion* a : {&theta, &phi}) {
    a->factor = text::NumeroDe("5");
    a->salida.paso = text::NumeroDe(FormatoPasoSalida(a->medida.paso.valor / a->factor.valor, FormatoGeometria));
  }
  DatosInterpolacion.tipo = results::TipoInterpolacion::Splines;
  // With a symmetric theta, theta 0 to 90 is output as -90 to 90, and phi runs from 0 to the value
  // just below 180 (177 in the example).
  if (RangoThetaSimetrico) {
    const double fin = theta.medida.fin.valor;
    theta.salida.inicio = {-fin, text::FormatNumber(-fin, text::NumberForm::Plain)};
    theta.salida.fin = {fin, text::FormatNumber(fin, text::NumberForm::Plain)};
    phi.salida.inicio = text::NumeroDe("0");
    // at() with IndicePhi180 - 1 stays in range, because symmetry requires an index of 180 above
    // 0.
    const float debajo = ValoresPhi.at(static_cast<std::size_t>(IndicePhi180) - 1);
    phi.salida.fin = {SencilloDe(debajo), text::FormatSingle(debajo)};
  } else {
    for (results::ArgumentoInterpolacion* a : {&theta, &phi}) {
      // Otherwise each output range is the measured one.
      a->salida.inicio = a->medida.inicio;
      a->salida.fin = a->medida.fin;
    }
  }
}

void frmResultados::GraficosPorDefecto() {
  results::RegistroGraficos& d = DatosGraficos;
  // The level zones of the module of both components, cut at every constant Arg4, on automatic
  // axes with the coarse grid.
  d.tresD = Marca::No;
  d.zonasNivel = Marca::Si;
  d.curvasNivel = Marca::No;
  d.arg3 = {.cortes = Marca::No, .todos = Marca::No};
  d.arg4 = {.cortes = Marca::Si, .todos = Marca::Si};
  d.modulo = Marca::Si;
  d.fase = Marca::No;
  d.componente1 = d.componente2 = Marca::Si;
  d.xpd = d.relacionAxial = d.salvar = Marca::No;
  // The plot title defaults to the current measurement's file name.
  d.titulo = NombreFichero(FicheroDatosActual);
  d.etiquetaComponente1 = "C1";
  d.etiquetaComponente2 = "C2";
  d.etiquetaRedudo = "Gálibo";
  d.etiquetaY = "dB";
  d.ejeX.automatico = d.ejeY.automatico = Marca::Si;
  d.ejeX.minimo = d.ejeX.maximo = d.ejeY.minimo = d.ejeY.maximo = text::NumeroDe("0");
  d.ejeY.paso = text::NumeroDe("10");
  d.rejillaGruesa = Marca::Si;
  d.rejillaFina = Marca::No;
  // The X step depends on the geometry; a type outside these four leaves it unset.
  if (TipoActual == "ESFERICO") d.ejeX.paso = text::NumeroDe("30");
  else if (TipoActual == "PLANO") d.ejeX.paso = text::NumeroDe("10");
  else if (TipoActual == "CILINDRICO") d.ejeX.paso = text::NumeroDe("15");
  else if (TipoActual == "UV") d.ejeX.paso = text::NumeroDe("0.05");
}

// ---------------------------------------------------------------------------------------------
// Measurement files and marker file

void frmResultados::lstFicheros_DblClick() {
  // A double click with no selection does nothing; otherwise the selected file leaves the list and
  // the count.
  const int k = lstFicheros.ListIndex();
  if (k < 0) return;
  lstFicheros.RemoveItem(k);
  --NumFicherosMedida;
  // The gain values belong to list positions: the removed file's row goes with it.
  if (static_cast<std::size_t>(k) < TablaGanancia.size()) TablaGanancia.erase(TablaGanancia.begin() + k);
}

void frmResultados::lstFicheros_LostFocus() {
  // An empty list, or an empty first entry, disables the transformation controls and returns
  // before the comparison box and the header are touched.
  const std::string primero = lstFicheros.ListCount() > 0 ? lstFicheros.List(0) : std::string();
  if (primero.empty()) {
    Habilita({&lblOutCmptes, &cboOutCmptes, &lblPolRef, &cboPolRef, &chkGiro[0], &chkGiro[1], &lblAngulo, &txtAngulo},
             false);
    return;
  }
  // Reset so that a missing file counts as not analysed in CargaDefinicion.
  cabeceraLeida_ = false;
  if (ExisteFichero(primero)) {
    cabeceraLeida_ = AnalizaCabeceraMedida(primero);
  } else {
    // The box is skipped when the definition reader has already reported its failure.
    if (!lecturaFallida_)
      corvane::forms::MsgBox("File not found." + text::kCrLf + text::QuoteForBox(primero) + text::kCrLf + "Please select a new onr.", corvane::forms::vbCritical, "RESULT ERROR");
    Foco(cmdFicheros);
    // During load the flag is left alone; Form_Load clears it afterwards in any case.
    if (!cargando_) ErrorEnCampo = -1;
  }
  // Comparison needs at least two measurement files.
  chkComparacion.SetEnabled(lstFicheros.ListCount() >= 2);
  const bool esferico = TipoActual == "ESFERICO";
  // The transformation frame applies only to spherical measurements. chkGiro_Click then sets the
  // angle controls by the rotation boxes.
  Habilita({&fraTransf, &lblOutCmptes, &cboOutCmptes, &lblPolRef, &cboPolRef, &chkGiro[0], &chkGiro[1]}, esferico);
  if (esferico) {
    chkGiro_Click(0);
  } else {
    lblAngulo.SetEnabled(false);
    txtAngulo.SetEnabled(false);
  }
}

void frmResultados::cmdFicheros_Click() {
  std::vector<std::string> elegidos;  // none while the dialog is up
  try {
    // With CancelError set, cancelling the dialog raises kErrCancel, which the handler below
    // ignores.
    dlgResultados.CancelError = true;
    dlgResultados.DialogTitle = "Load measurement file";
    dlgResultados.Filter =
        "Med.(*.CAB, *.RNF)|*.CAB;*.RNF|Compens.(*.RCF)|*.RCF|Transf. (*.RFF, *.RUF)|*.RFF; *.RUF|Todos los Archivos (*.*)|*.*";
    dlgResultados.FilterIndex = 1;
    dlgResultados.Flags = corvane::forms::cdlOFNAllowMultiselect | corvane::forms::cdlOFNFileMustExist | corvane::forms::cdlOFNHideReadOnly | corvane::forms::cdlOFNExplorer;
    dlgResultados.InitDir = CarpetaFichero(lstFicheros.ListCount() > 0 ? lstFicheros.List(0) : std::string());
    dlgResultados.ShowOpen();
    const std::string& nombre = dlgResultados.FileName;
    // A multiple selection comes back as the folder, a NUL, then the names separated by NULs; a
    // single file comes back as one full path without a NUL. For example, dir, NUL, a.CAB, NUL,
    // b.CAB gives dir joined with a.CAB and dir joined with b.CAB.
    const std::size_t nulo = nombre.find('\0');
    if (nulo == std::string::npos) {
      elegidos.push_back(nombre);
    } else {
      const std::string carpeta = nombre.substr(0, nulo);
      for (std::size_t inicio = nulo + 1; inicio <= nombre.size();) {
        std::size_t fin = nombre.find('\0', inicio);
        if (fin == std::string::npos) fin = nombre.size();
        // Empty segments, such as one after a trailing NUL, are skipped.
        if (fin > inicio) elegidos.push_back(corvane::paths::InFolder(carpeta, nombre.substr(inicio, fin - inicio)));
        inicio = fin + 1;
      }
    }
    // The gain values belong to the listed files: rows that stood for no file go, the new files
    // get empty ones.
    TablaGanancia.resize(static_cast<std::size_t>(std::max<int>(NumFicherosMedida, 0)));
    for (const std::string& f : elegidos) lstFicheros.AddItem(f);
    NumFicherosMedida = static_cast<std::int16_t>(NumFicherosMedida + static_cast<int>(elegidos.size()));
    TablaGanancia.resize(static_cast<std::size_t>(NumFicherosMedida));
    // The name is cleared so the next dialog does not start with this selection.
    dlgResultados.FileName.clear();
    // Re-reads the first file's header and refreshes the controls that depend on it.
    lstFicheros_LostFocus();
  } catch (const corvane::VbError& e) {
    if (e.Number() != corvane::kErrCancel)
      corvane::forms::MsgBox(TextoFalloFichero("MEDIDA", elegidos.empty() ? std::string() : elegidos.front(), e),
                             corvane::forms::vbOKOnly, TituloAplicacion);
  }
}

void frmResultados::txtRedudo_GotFocus() { corvane::config::SeleccionaTodo(txtRedudo); }

void frmResultados::txtRedudo_LostFocus() {
  using text::kCrLf;
  // An empty box means no marker and passes.
  if (txtRedudo.Text().empty()) return;
  const std::string fallo = FalloRutaMedida(txtRedudo.Text());
  // The path's fault is tested before existence, and the message states whichever failed.
  if (fallo.empty() && ExisteFichero(txtRedudo.Text())) return;
  corvane::forms::MsgBox((fallo.empty() ? "File not found." : "The file's path cannot be used.") + kCrLf + text::QuoteForBox(txtRedudo.Text()) +
             (fallo.empty() ? "" : kCrLf + fallo) + kCrLf + "Please select a new one.",
         corvane::forms::vbCritical, "RESULT ERROR");
  Foco(cmdRedudo);
  ErrorEnCampo = -1;
}

void frmResultados::cmdRedudo_Click() {
  try {
    dlgResultados.CancelError = true;
    dlgResultados.DialogTitle = "Load marker file";
    dlgResultados.Filter = "Fichero Gálibo (*.CAB)|*.CAB|Todos los Archivos (*.*)|*.*";
    dlgResultados.FilterIndex = 1;
    dlgResultados.Flags = corvane::forms::cdlOFNFileMustExist | corvane::forms::cdlOFNHideReadOnly;
    dlgResultados.InitDir = CarpetaFichero(lstFicheros.ListCount() > 0 ? lstFicheros.List(0) : std::string());
    dlgResultados.ShowOpen();
    // Cancelling skips this assignment, so the box keeps its marker.
    txtRedudo.SetText(dlgResultados.FileName);
    dlgResultados.FileName.clear();
  } catch (const corvane::VbError& e) {
    if (e.Number() != corvane::kErrCancel)
      corvane::forms::MsgBox(TextoFalloFichero("GÁLIBO", dlgResultados.FileName, e), corvane::forms::vbOKOnly, TituloAplicacion);
  }
}

// ---------------------------------------------------------------------------------------------
// Switches, parameters and the sub-windows

void frmResultados::chkInterp_Click() { cmdConfigInterp.SetEnabled(chkInterp.Value() == corvane::forms::vbChecked); }
void frmResultados::chkGraficos_Click() { cmdConfigGraficos.SetEnabled(chkGraficos.Value() == corvane::forms::vbChecked); }

void frmResultados::chkParam_Click(int /*index*/) {
  using corvane::forms::vbChecked;
  // All three dependents are recomputed from the boxes whatever index was clicked.
  cmdConfigGanancia.SetEnabled(chkParam[1].Value() == vbChecked);
  cmdConfigCentrofase.SetEnabled(chkParam[4].Value() == vbChecked);
  const bool directividad = chkParam[0].Value() == vbChecked;
  txtDist.SetEnabled(directividad);
  lblDistancia.SetEnabled(directividad);
}

// Each sub-window is modal over this one. Those whose Cancel takes back a new definition's switch
// are told which box that is; those whose ranges a symmetric theta range widens, whether the
// measurement allows one.
void frmResultados::cmdConfigInterp_Click() {
  frmInterp& f = corvane::forms::The<frmInterp>();
  f.CasillaQueDesmarca = &chkInterp;
  f.RangoThetaSimetrico = RangoThetaSimetrico;
  f.Show(corvane::forms::vbModal, this);
}
void frmResultados::cmdConfigGraficos_Click() {
  frmGraficos& f = corvane::forms::The<frmGraficos>();
  f.CasillaQueDesmarca = &chkGraficos;
  f.Show(corvane::forms::vbModal, this);
}
void frmResultados::cmdConfigCentrofase_Click() {
  frmCentroFase& f = corvane::forms::The<frmCentroFase>();
  f.RangoThetaSimetrico = RangoThetaSimetrico;
  f.Show(corvane::forms::vbModal, this);
}

void frmResultados::cmdConfigGanancia_Click() {
  // Gain data are entered per file, so the window opens only with files listed and is given their
  // names.
  if (NumFicherosMedida != 0) {
    frmGanancia& f = corvane::forms::The<frmGanancia>();
    f.NombraFicheros(lstFicheros.Items());
    f.Show(corvane::forms::vbModal, this);
    return;
  }
  corvane::forms::MsgBox("Please enter the files before introducing" + text::kCrLf + "the data to obtain the gain.", corvane::forms::vbExclamation,
         "WARNING RESULT REPRESENTATION");
}

void frmResultados::txtDist_KeyPress(int& KeyAscii) { corvane::config::FiltroDecimal(txtDist, KeyAscii); }

void frmResultados::txtDist_LostFocus() {
  // The distance has no range; it is read whole all the same, and a text that is no number is
  // refused with its box, the box emptied for a new one.
  if (!RealSinRango(txtDist.Text(), "DISTANCIA", "0.00")) {
    ErrorEnCampo = -1;
    txtDist.SetText("");
    Foco(txtDist);
    return;
  }
  // An empty box stays empty; a number is rewritten in the "0.00" form.
  if (!txtDist.Text().empty()) txtDist.SetText(ValorCaja(txtDist.Text(), "0.00"));
  txtDist.SetSelStart(0);
}

// ---------------------------------------------------------------------------------------------
// Transformation

void frmResultados::cboOutCmptes_Click() {
  // No reference polarization applies to the CXCX and TPTP outputs, so its list and label are
  // disabled for them.
  const bool sinReferencia = Salida() == results::ComponentesSalida::CXCX || Salida() == results::ComponentesSalida::TPTP;
  cboPolRef.SetEnabled(!sinReferencia);
  lblPolRef.SetEnabled(!sinReferencia);
}

void frmResultados::chkGiro_Click(int /*index*/) {
  const int polarizacion = chkGiro[0].Value();
  const int euler = chkGiro[1].Value();
  auto angulosEuler = [this](bool habilitados) {
    lblEuler.SetEnabled(habilitados);
    for (int i = 0; i < 3; ++i) {
      txtAngE[i].SetEnabled(habilitados);
      lblAng[i].SetEnabled(habilitados);
    }
  };
  // The two rotations exclude each other. When polarization is ticked, its angle is enabled, the
  // Euler angles are zeroed and disabled, and the Euler box cannot be ticked. When both are
  // unticked, both boxes are free and all angles are 0. When Euler is ticked, its angles and
  // centring are enabled and polarization cannot be ticked.
  if (polarizacion == corvane::forms::vbChecked) {
    lblAngulo.SetEnabled(true);
    txtAngulo.SetEnabled(true);
    // Disabled angles are set to "0", so the record carries zeros for a rotation that is not used.
    for (int i = 0; i < 3; ++i) txtAngE[i].SetText("0");
    angulosEuler(false);
    chkGiro[1].SetEnabled(false);
    chkCentraEuler.SetEnabled(false);
  } else if (polarizacion == corvane::forms::vbUnchecked && euler == corvane::forms::vbUnchecked) {
    txtAngulo.SetText("0");
    lblAngulo.SetEnabled(false);
    txtAngulo.SetEnabled(false);
    for (int i = 0; i < 3; ++i) txtAngE[i].SetText("0");
    angulosEuler(false);
    chkGiro[0].SetEnabled(true);
    chkGiro[1].SetEnabled(true);
    chkCentraEuler.SetEnabled(false);
  } else if (euler == corvane::forms::vbChecked) {
    txtAngulo.SetText("0");
    lblAngulo.SetEnabled(false);
    txtAngulo.SetEnabled(false);
    angulosEuler(true);
    chkGiro[0].SetEnabled(false);
    chkCentraEuler.SetEnabled(true);
  }
}

void frmResultados::txtAngulo_KeyPress(int& KeyAscii) { corvane::config::FiltroDecimalConSigno(txtAngulo, KeyAscii); }

void frmResultados::txtAngulo_LostFocus() {
  // The angle is checked only while polarization rotation is ticked. -360 to 360 is accepted; a
  // refused value becomes 0 and is then written as 0.00.
  if (chkGiro[0].Value() == corvane::forms::vbUnchecked) return;
  if (!CompruebaRangoReal(txtAngulo.Text(), {.minimo = "-360", .maximo = "360", .nombre = "ÁNGULO de GIRO",
                                             .simbolo = "Ang", .unidades = " (°)", .titulo = ""})) {
    ErrorEnCampo = -1;
    txtAngulo.SetText("0");
    Foco(txtAngulo);
  }
  txtAngulo.SetText(ValorCaja(txtAngulo.Text(), "0.00"));
  txtAngulo.SetSelStart(0);
}

void frmResultados::txtAngE_KeyPress(int index, int& KeyAscii) {
  corvane::config::FiltroDecimalConSigno(txtAngE[index], KeyAscii);
}

void frmResultados::txtAngE_LostFocus(int index) {
  if (chkGiro[1].Value() == corvane::forms::vbUnchecked) return;
  // The Euler angles have no range: each is read whole, and one that is no number gets its box and
  // 0, as a refused range gives its fallback.
  static const char* const kNombres[3] = {"ÁNGULO ALFA", "ÁNGULO BETA", "ÁNGULO GAMMA"};
  if (!RealSinRango(txtAngE[index].Text(), kNombres[index], "0.0000")) {
    ErrorEnCampo = -1;
    txtAngE[index].SetText("0");
    Foco(txtAngE[index]);
  }
  txtAngE[index].SetText(ValorCaja(txtAngE[index].Text(), "0.0000"));
  txtAngE[index].SetSelStart(0);
}

void frmResultados::chkCentraEuler_Click() {
  const bool centra = chkCentraEuler.Value() == corvane::forms::vbChecked;
  // Centring replaces the manual Euler angles, so their boxes are disabled while it is ticked.
  for (int i = 0; i < 3; ++i) txtAngE[i].SetEnabled(!centra);
}

// ---------------------------------------------------------------------------------------------
// Output

void frmResultados::cboTNormaliz_Click() {
  // A level is asked for only with Exterior normalization.
  const bool exterior = TipoNormalizacion() == results::Normalizacion::Exterior;
  txtModulo.SetEnabled(exterior);
  lblModulo.SetEnabled(exterior);
}

void frmResultados::txtModulo_KeyPress(int& KeyAscii) { corvane::config::FiltroDecimalConSigno(txtModulo, KeyAscii); }

void frmResultados::txtModulo_LostFocus() {
  // The level is checked only for Exterior, within -50 to 50 dB; a refused value becomes 0.00.
  if (TipoNormalizacion() != results::Normalizacion::Exterior) return;
  if (!CompruebaRangoReal(txtModulo.Text(), {.minimo = "-50", .maximo = "50", .nombre = "MÓDULO", .simbolo = "Modulo",
                                             .unidades = " (dB)", .titulo = ""})) {
    ErrorEnCampo = -1;
    txtModulo.SetText("0");
    Foco(txtModulo);
  }
  txtModulo.SetText(ValorCaja(txtModulo.Text(), "0.00"));
  txtModulo.SetSelStart(0);
}

void frmResultados::chkFichOut_Click() {
  const bool ascii = chkFichOut.Value() == corvane::forms::vbChecked;
  // Ticking ASCII output preselects dB/phase. Unticking it keeps the options' values but disables
  // them.
  if (ascii) optDBG.SetValue(true);
  optDBG.SetEnabled(ascii);
  optREIM.SetEnabled(ascii);
}

// ---------------------------------------------------------------------------------------------
// OK, CANCEL, HELP

results::RegistroRepresentacion frmResultados::Registro() const {
  // Each value as its field's reader takes it: the number boxes by the number their checks took.
  results::RegistroRepresentacion d;
  d.comparacion = Casilla(chkComparacion);
  d.redudo = txtRedudo.Text();
  d.interpolacion = Casilla(chkInterp);
  d.graficos = Casilla(chkGraficos);
  d.componentesSalida = Salida();
  d.polarizacionReferencia = results::EleccionDeTexto<results::PolarizacionReferencia>(cboPolRef.Text());
  d.giroPolarizacion = Casilla(chkGiro[0]);
  d.anguloGiro = NumeroDeCaja(txtAngulo.Text());
  d.normalizacion = TipoNormalizacion();
  d.nivelNormalizacion = NumeroDeCaja(txtModulo.Text());
  d.ficheroAscii = Casilla(chkFichOut);
  d.formatoAscii = FormatoDe(optDBG, optREIM);
  d.intercambiar = Casilla(chkIntercambiar);
  for (int k = 0; k < 8; ++k) d.parametros.*results::kCasillasParametros[k] = Casilla(chkParam[k]);
  d.giroEuler = Casilla(chkGiro[1]);
  for (int i = 0; i < 3; ++i) d.angulosEuler.*results::kCajasEuler[i] = NumeroDeCaja(txtAngE[i].Text());
  d.centraEuler = Casilla(chkCentraEuler);
  return d;
}

DefinicionRepresentacion frmResultados::Definicion() const {
  // Starts from the definition held in memory, then overlays what this window edits: the record,
  // the file list and the distance.
  DefinicionRepresentacion d = DefinicionEnMemoria();
  d.general = Registro();
  d.ficheros = lstFicheros.Items();
  d.distancia = NumeroDeCaja(txtDist.Text());
  return d;
}

results::ComponentesSalida frmResultados::Salida() const {
  return results::EleccionDeTexto<results::ComponentesSalida>(cboOutCmptes.Text());
}

results::Normalizacion frmResultados::TipoNormalizacion() const {
  return results::EleccionDeTexto<results::Normalizacion>(cboTNormaliz.Text());
}

corvane::forms::Control& frmResultados::ControlDe(ControlResultados control, int indice) {
  using C = ControlResultados;
  // Maps a control named by the shared OK checks to its control here; a value not listed falls
  // back to OK.
  switch (control) {
    case C::chkComparacion: return chkComparacion;
    case C::cmdFicheros: return cmdFicheros;
    case C::chkInterp: return chkInterp;
    case C::chkGraficos: return chkGraficos;
    case C::txtRedudo: return txtRedudo;
    case C::txtDist: return txtDist;
    case C::cboOutCmptes: return cboOutCmptes;
    case C::cboPolRef: return cboPolRef;
    case C::chkGiro: return chkGiro[indice];
    case C::txtAngulo: return txtAngulo;
    case C::txtAngE: return txtAngE[indice];
    case C::cboTNormaliz: return cboTNormaliz;
    case C::txtModulo: return txtModulo;
    case C::chkFichOut: return chkFichOut;
  }
  return cmdAceptar;
}

bool frmResultados::CompruebaCaja(ControlResultados caja, int indice) {
  using C = ControlResultados;
  // Replays the focus-loss check of the four number boxes. Any other control only reports the flag
  // as it stands, which is true after the reset in cmdAceptar_Click.
  if (caja == C::txtDist) txtDist_LostFocus();
  else if (caja == C::txtAngulo) txtAngulo_LostFocus();
  else if (caja == C::txtAngE) txtAngE_LostFocus(indice);
  else if (caja == C::txtModulo) txtModulo_LostFocus();
  return ErrorEnCampo == 0;
}

void frmResultados::cmdAceptar_Click() {
  ErrorEnCampo = 0;
  // What is enabled is passed on, so the checks skip the parts of the window that are disabled.
  const HabilitadosResultados habilitados{.transformacion = fraTransf.Enabled(),
                                          .componentesSalida = cboOutCmptes.Enabled(),
                                          .giroPolarizacion = chkGiro[0].Enabled(),
                                          .giroEuler = chkGiro[1].Enabled()};
  const std::optional<FallaOkResultados> falla = CompruebaOkResultados(
      Definicion(), habilitados, [this](ControlResultados caja, int indice) { return CompruebaCaja(caja, indice); });
  // The failing check has already shown its message and moved the focus; only the flag is cleared.
  if (falla && falla->MostroSuCaja()) {
    ErrorEnCampo = 0;
    return;
  }
  // Otherwise this window shows the failure and moves the focus to the control named.
  if (falla) {
    corvane::forms::MsgBox(falla->texto, corvane::forms::vbExclamation, falla->titulo);
    Foco(ControlDe(falla->foco, falla->indice));
    return;
  }

  // (The checks may have rewritten a box: the window is taken again.)
  if (!CambiaRepresentacion(ValoresIniciales, Definicion())) {
    // With nothing changed, the record is written back to FicheroProcesoActual without asking, and
    // the window closes.
    GuardaDatosRepresentacion(FicheroProcesoActual, Registro(), lstFicheros.Items());
    corvane::config::RefrescaPrincipal();
    Cierra();
    return;
  }
  const int respuesta =
      corvane::forms::MsgBox("Configuration has changed, Do you want to save the changes?", corvane::forms::vbYesNoCancel | corvane::forms::vbExclamation, "WARNING");
  // No closes without saving, Yes saves through Guarda, and Cancel leaves the window open.
  if (respuesta == corvane::forms::vbNo) {
    Unload(*this);
    return;
  }
  if (respuesta == corvane::forms::vbYes) Guarda();
}

void frmResultados::Guarda() {
  // What the save changes, kept so that a save that fails leaves everything as it was.
  struct Anterior {
    results::RepresentacionEnUso datos = DatosRepresentacion;
    std::string actual = FicheroProcesoActual;
  };
  try {
    dlgResultados.CancelError = true;
    dlgResultados.DialogTitle = "Save result representation file";
    dlgResultados.Filter = "Fich. de REPR. DE RESULTADOS (*.RDR)|*.RDR|Todos los Archivos (*.*)|*.*";
    dlgResultados.FilterIndex = 1;
    dlgResultados.Flags = corvane::forms::cdlOFNOverwritePrompt;
    if (CargandoDefinicion != 0) {
      dlgResultados.InitDir = CarpetaFichero(FicheroProcesoActual);
      // The last four characters are dropped to take off the extension: "X.RDR" becomes "X". A
      // name shorter than four characters gives an empty one.
      dlgResultados.FileName = text::Left(FicheroProcesoActual, FicheroProcesoActual.size() >= 4 ? FicheroProcesoActual.size() - 4 : 0);
    } else {
      const std::string nombre = NombreFichero(FicheroDatosActual);
      dlgResultados.InitDir = CarpetaFichero(FicheroDatosActual);
      dlgResultados.FileName = text::Left(nombre, nombre.size() >= 4 ? nombre.size() - 4 : 0);
    }
    // The dialog adds the extension to a name typed without one, before it asks about replacing a
    // file.
    dlgResultados.DefaultExt = "RDR";
    const std::string ruta = EligeFicheroGuardar(dlgResultados, "representación", "REPRESENTACIÓN DE RESULTADOS");
    // An empty path means nothing was chosen, and the window stays open.
    if (ruta.empty()) return;
    // Captured after the path is chosen and before GuardaDatosRepresentacion changes the data in
    // memory.
    const Anterior anterior;
    GuardaDatosRepresentacion(ruta, Registro(), lstFicheros.Items());
    // If the write fails, the data in memory and the current file go back to the captured values,
    // and the window stays open.
    if (!EscribeFicheroRepresentacion(ruta, DefinicionEnMemoria())) {
      DatosRepresentacion = anterior.datos;
      FicheroProcesoActual = anterior.actual;
      return;
    }
    dlgResultados.FileName.clear();
    corvane::config::RefrescaPrincipal();
  } catch (const corvane::VbError&) {
    return;
  }
  // Reached only after a successful write.
  Cierra();
}

void frmResultados::Cierra() {
  Unload(*this);
  // The section flags are cleared after unloading, so the next opening starts with none.
  DatosRepresentacion.secciones = {};
}

void frmResultados::cmdCancelar_Click() {
  // Cancel forgets the definition being opened and its section flags before the previous
  // definition is restored.
  CargandoDefinicion = 0;
  DatosRepresentacion.secciones = {};
  // A representation definition is read by this window's own reader, whatever the program has set.
  corvane::acqdef::RelecturaDefiniciones lectores = corvane::acqdef::Relecturas;
  lectores.representacion = [](const std::string& ruta) { return LeeFicheroRepresentacion(ruta); };
  corvane::acqdef::RestauraDefinicionAnterior(lectores);
  // The measurement file that was current before the window was asked for, with its geometry.
  FicheroDatosActual = FicheroDatosAnterior;
  // The previous file's header is analysed again only when that file still exists.
  if (ExisteFichero(FicheroDatosActual)) AnalizaCabeceraMedida(FicheroDatosActual);
  corvane::config::RefrescaPrincipal();
  Unload(*this);
}

// Opens the help through the window's common dialog.
void frmResultados::cmdAyuda_Click() { corvane::config::MuestraAyuda(dlgResultados); }

}  // namespace corvane::results

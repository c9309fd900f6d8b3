#include "results/frmResultados.h"

#include <charconv>
#include <cmath>

#include "acqdef/ProcVesk.h"
#include "config/Configuracion.h"
#include "config/EditorComun.h"
#include "config/FicheroConfig.h"
#include "platform/text/vbtext.h"
#include "results/CajasResultados.h"
#include "results/SubventanasResultados.h"
#include "shell/Funciones.h"
#include "shell/Globales.h"
#include "shell/Procedimientos.h"

namespace text = corvane::text;

namespace {

const std::string kExterior = "Normalizado respecto valor exterior";
const std::string kTPCX = kComponentesSalida[0].texto;
const std::string kTPTP = kComponentesSalida[1].texto;
const std::string kCXTP = kComponentesSalida[2].texto;
const std::string kCXCX = kComponentesSalida[3].texto;

void EnMarco(corvane::forms::Frame& marco, std::initializer_list<corvane::forms::Control*> controles) {
  for (corvane::forms::Control* c : controles) c->SetContainer(&marco);
}

void Habilita(std::initializer_list<corvane::forms::Control*> controles, bool habilitados) {
  for (corvane::forms::Control* c : controles) c->SetEnabled(habilitados);
}

// A record element given to a check box: its state (an element the file did not set stays not
// ticked after the reader's reset).
int ValorCasilla(MarcaRepresentacion m) { return EstadoCasilla(m); }
// An option as the record keeps it, and back.
MarcaRepresentacion Opcion(const corvane::forms::OptionButton& o) { return o.Value() ? MarcaRepresentacion::Si : MarcaRepresentacion::No; }
bool ValorOpcion(MarcaRepresentacion m) { return m == MarcaRepresentacion::Si; }

// A phi of the grid as the program keeps it, in single precision: the value its text stands for
// ("179.99998" is 180).
double SencilloDe(float v) {
  const std::string t = text::FormatSingle(v);
  double valor = 0;
  std::from_chars(t.data(), t.data() + t.size(), valor);
  return valor;
}

}  // namespace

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
  const Parametro parametros[] = {{"Directivity", 180, 300},   {"Gain", 180, 1440},   {"Beamwidth", 180, 660},
                                  {"Tilt", 2520, 660},         {"Phase center", 180, 1860}, {"XPD", 180, 1020},
                                  {"CP/XP Relation", 2520, 300}, {"SLL", 2520, 1020}};
  for (int k = 0; k < 8; ++k)
    chkParam.Add(k, Rect{parametros[k].x, parametros[k].y, 2100, 255}, std::string(parametros[k].titulo))
        .SetContainer(&fraParam);
  EnMarco(fraParam, {&cmdConfigGanancia, &cmdConfigCentrofase, &lblDistancia, &txtDist});
  cmdConfigInterp.SetEnabled(false);
  cmdConfigGraficos.SetEnabled(false);
  cmdConfigGanancia.SetEnabled(false);
  cmdConfigCentrofase.SetEnabled(false);
  // The distance of the directivity is not shown: its value travels in the file as it is.
  lblDistancia.SetVisible(false);
  txtDist.SetVisible(false);

  EnMarco(fraTransf, {&lblOutCmptes, &cboOutCmptes, &lblPolRef, &cboPolRef, &lblAngulo, &txtAngulo, &lblEuler,
                      &chkCentraEuler});
  chkGiro.Add(0, Rect{120, 1710, 2100, 255}, std::string("Polarization rotation")).SetContainer(&fraTransf);
  chkGiro.Add(1, Rect{120, 2130, 2100, 255}, std::string("Euler rotation")).SetContainer(&fraTransf);
  // alfa, beta and gamma over the three angle boxes (the labels' indexes are 0, 2 and 1).
  lblAng.Add(0, Rect{360, 2490, 1140, 255}, std::string("alfa")).SetContainer(&fraTransf);
  lblAng.Add(2, Rect{1800, 2490, 1140, 255}, std::string("beta")).SetContainer(&fraTransf);
  lblAng.Add(1, Rect{3240, 2490, 1140, 255}, std::string("gamma")).SetContainer(&fraTransf);
  for (int i = 0; i < 3; ++i) txtAngE.Add(i, Rect{360 + 1440 * i, 2760, 1140, 315}, std::string()).SetContainer(&fraTransf);
  Habilita({&lblAngulo, &txtAngulo, &lblEuler, &chkCentraEuler}, false);
  for (int i = 0; i < 3; ++i) {
    txtAngE[i].SetEnabled(false);
    lblAng[i].SetEnabled(false);
  }

  EnMarco(fraNormaliz, {&cboTNormaliz, &lblModulo, &txtModulo});
  lblModulo.SetEnabled(false);
  txtModulo.SetEnabled(false);
  EnMarco(fraFormato, {&chkFichOut, &optDBG, &optREIM});
  optDBG.SetEnabled(false);
  optREIM.SetEnabled(false);

  cmdAceptar.SetDefault(true);
  cmdCancelar.SetCancel(true);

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

  // The file reader sets the enabled state of four of these controls.
  VentanaResultados.Habilita = [this](const std::string& control, bool habilitado) {
    if (control == "lblDistancia") lblDistancia.SetEnabled(habilitado);
    else if (control == "txtDist") txtDist.SetEnabled(habilitado);
    else if (control == "cmdConfigGanancia") cmdConfigGanancia.SetEnabled(habilitado);
    else if (control == "cmdConfigCentrofase") cmdConfigCentrofase.SetEnabled(habilitado);
  };
}

frmResultados::~frmResultados() { VentanaResultados.Habilita = nullptr; }

void frmResultados::Foco(corvane::forms::Control& control) {
  if (!cargando_) corvane::config::PonFoco(control);
}

// ---------------------------------------------------------------------------------------------
// Load

namespace {

void AvisoLista(const std::string& que, const std::string& titulo) {
  corvane::forms::MsgBox(que + text::kCrLf + "Please select one of the list.", corvane::forms::vbExclamation, titulo);
}

}  // namespace

void PasoCarga(const std::function<void()>& paso) {
  try {
    paso();
  } catch (const corvane::VbError& e) {
    corvane::forms::MsgBox(e.Description() + text::kCrLf + "frmResultados.Load", corvane::forms::vbOKOnly, TituloAplicacion);
  }
}

void frmResultados::Form_Load() {
  cargando_ = true;
  RangoThetaSimetrico = 0;
  NumFicherosMedida = 0;
  for (const CodigoLista& c : kPolarizacionReferencia) cboPolRef.AddItem(c.texto);
  for (const CodigoLista& c : kComponentesSalida) cboOutCmptes.AddItem(c.texto);
  for (const CodigoLista& c : kNormalizacion) cboTNormaliz.AddItem(c.texto);

  if (CargandoDefinicion != 0) CargaDefinicion();
  else NuevaDefinicion();
  // A first file that is missing has been reported; the checks that follow start afresh.
  ErrorEnCampo = 0;
  PasosComunes();
  cargando_ = false;
  lecturaFallida_ = false;
}

void frmResultados::CargaDefinicion() {
  using text::kCrLf;
  // A file whose reader has shown its box gets no second one for the values it left unset.
  const bool leida = LeeFicheroRepresentacion(FicheroProcesoActual);
  lecturaFallida_ = !leida;
  // A list entry from the record: selected when the list holds it; otherwise the list keeps no
  // selection, after the warning of a value the file does not give.
  auto selecciona = [&](corvane::forms::ComboBox& lista, const std::string& valor, const std::string& que, const std::string& titulo) {
    if (!valor.empty() && lista.Find(valor) >= 0) {
      PasoCarga([&] { lista.SetText(valor); });
      return true;
    }
    if (leida) AvisoLista(que, titulo);
    return false;
  };
  PasoCarga([&] { chkComparacion.SetValue(ValorCasilla(DatosRepresentacion.marca[0])); });
  for (const std::string& f : FicherosMedida) {
    lstFicheros.AddItem(f);
    FicherosIniciales.push_back(f);
    ++NumFicherosMedida;
  }
  PasoCarga([&] { lstFicheros_LostFocus(); });
  PasoCarga([&] { txtRedudo.SetText(DatosRepresentacion.texto[2]); });
  PasoCarga([&] { chkInterp.SetValue(ValorCasilla(DatosRepresentacion.marca[3])); });
  PasoCarga([&] { chkGraficos.SetValue(ValorCasilla(DatosRepresentacion.marca[4])); });

  if (fraTransf.Enabled()) {
    if (selecciona(cboOutCmptes, DatosRepresentacion.texto[5], "Selected output components" + kCrLf + "are not available.",
                   "WARNING RESULTS"))
      PasoCarga([&] { cboOutCmptes_Click(); });
    if (cboOutCmptes.Text() == kTPCX || cboOutCmptes.Text() == kCXTP)
      selecciona(cboPolRef, DatosRepresentacion.texto[6], "Selected reference polarization" + kCrLf + "is not available.",
                 "WARNING RESULTS");
    PasoCarga([&] { chkGiro[0].SetValue(ValorCasilla(DatosRepresentacion.marca[7])); });
    PasoCarga([&] { txtAngulo.SetText(DatosRepresentacion.numero[8].texto); });
    PasoCarga([&] { chkGiro[1].SetValue(ValorCasilla(DatosRepresentacion.marca[23])); });
    if (DatosRepresentacion.marca[23] != MarcaRepresentacion::No)
      PasoCarga([&] { chkCentraEuler.SetValue(ValorCasilla(DatosRepresentacion.marca[27])); });
    for (int i = 0; i < 3; ++i)
      PasoCarga([&] { txtAngE[i].SetText(DatosRepresentacion.numero[24 + static_cast<std::size_t>(i)].texto); });
  }

  selecciona(cboTNormaliz, DatosRepresentacion.texto[9], "Selected normalization type" + kCrLf + "is not available.",
             "WARNING REPRESENTATION");
  PasoCarga([&] { txtModulo.SetText(DatosRepresentacion.numero[10].texto); });
  PasoCarga([&] { chkFichOut.SetValue(ValorCasilla(DatosRepresentacion.marca[11])); });
  PasoCarga([&] { optDBG.SetValue(ValorOpcion(DatosRepresentacion.marca[12])); });
  PasoCarga([&] { optREIM.SetValue(ValorOpcion(DatosRepresentacion.marca[13])); });
  PasoCarga([&] { chkIntercambiar.SetValue(ValorCasilla(DatosRepresentacion.marca[14])); });
  for (int k = 0; k < 8; ++k)
    PasoCarga([&] { chkParam[k].SetValue(ValorCasilla(DatosRepresentacion.marca[15 + static_cast<std::size_t>(k)])); });
  if (chkParam[0].Value() == corvane::forms::vbChecked) txtDist.SetText(DistanciaDirectividad.texto);
  else txtDist.SetEnabled(false);
  // A definition that lists no measurement has had its box; a first file that is missing or whose
  // header cannot be read has had its own from the list's check: neither is analysed once more.
  if (lstFicheros.ListCount() == 0) return;
  FicheroDatosActual = lstFicheros.List(0);
  if (cabeceraLeida_) AnalizaCabeceraMedida(FicheroDatosActual);
}

void frmResultados::NuevaDefinicion() {
  using corvane::forms::vbUnchecked;
  PasoCarga([&] { chkComparacion.SetValue(vbUnchecked); });
  for (int k = 1; k <= 6; ++k) PasoCarga([&] { chkParam[k].SetValue(vbUnchecked); });
  txtDist.SetEnabled(false);
  lblDistancia.SetEnabled(false);
  cmdConfigGanancia.SetEnabled(false);
  lstFicheros.AddItem(FicheroDatosActual);
  NumFicherosMedida = static_cast<std::int16_t>(lstFicheros.ListCount());
  FicherosIniciales = {FicheroDatosActual};
  PasoCarga([&] { lstFicheros_LostFocus(); });
  PasoCarga([&] { chkInterp.SetValue(vbUnchecked); });
  PasoCarga([&] { chkGraficos.SetValue(corvane::forms::vbChecked); });
  PasoCarga([&] { cboTNormaliz.SetText("Sin Normalizar"); });
  txtModulo.SetText("");
  PasoCarga([&] { chkFichOut.SetValue(vbUnchecked); });
  optDBG.SetValue(true);
  PasoCarga([&] { chkIntercambiar.SetValue(vbUnchecked); });
}

void frmResultados::PasosComunes() {
  using corvane::forms::vbChecked;
  chkParam[7].SetEnabled(false);

  Instantanea& vi = ValoresIniciales;
  vi.comparacion = chkComparacion.Value();
  vi.redudo = txtRedudo.Text();
  vi.casillaInterp = chkInterp.Value();
  vi.casillaGraficos = chkGraficos.Value();
  vi.componentesSalida = cboOutCmptes.Text();
  vi.polarizacionReferencia = cboPolRef.Text();
  vi.giroPolarizacion = chkGiro[0].Value();
  vi.angulo = txtAngulo.Text();
  vi.normalizacion = cboTNormaliz.Text();
  vi.modulo = txtModulo.Text();
  vi.ficheroSalida = chkFichOut.Value();
  vi.formatoDBG = optDBG.Value();
  vi.formatoREIM = optREIM.Value();
  vi.intercambiar = chkIntercambiar.Value();
  vi.giroEuler = chkGiro[1].Value();
  for (int i = 0; i < 3; ++i) vi.angulosEuler[static_cast<std::size_t>(i)] = txtAngE[i].Text();
  vi.centraEuler = chkCentraEuler.Value();
  for (int k = 0; k < 8; ++k) vi.parametros[static_cast<std::size_t>(k)] = chkParam[k].Value();
  vi.distancia = txtDist.Text();

  // The gain values as the gain table shows them: one row per listed file.
  if (chkParam[1].Value() == vbChecked) {
    GananciaInicial.assign(static_cast<std::size_t>(std::max<int>(NumFicherosMedida, 0)), {});
    for (std::size_t i = 0; i < GananciaInicial.size() && i < TablaGanancia.size(); ++i)
      for (std::size_t j = 0; j < 5; ++j) GananciaInicial[i][j] = TablaGanancia[i][j];
  }

  struct Geometria {
    const char* tipo;
    const char* cortes3;
    const char* cortes4;
    const char* formato;
  };
  static const Geometria kGeometrias[] = {
      {"ESFERICO", "CORTES EN THETA", "CORTES EN PHI", "0.00"},
      {"PLANO", "CORTES EN X", "CORTES EN Y", "0.00"},
      {"CILINDRICO", "CORTES EN PHI", "CORTES EN Z", "0.00"},
      {"UV", "CORTES EN U", "CORTES EN V", "0.0000000000"},
  };
  FormatoGeometria.clear();
  for (const Geometria& g : kGeometrias) {
    if (TipoActual != g.tipo) continue;
    TituloCortesArg3 = g.cortes3;
    TituloCortesArg4 = g.cortes4;
    FormatoGeometria = g.formato;
  }
  if (TipoActual == "ESFERICO") PasoCarga([&] { RejillaPhi(); });
  if (HayInterpolacion == 0) PasoCarga([&] { InterpolacionPorDefecto(); });
  if (HayGraficos == 0) GraficosPorDefecto();

  vi.interpolacion = DatosInterpolacion;
  vi.tipoInterpolacion = TipoInterpolacion;
  if (chkInterp.Value() == vbChecked) ComprobacionesInterpolacion(*this);
  // (The checks may correct the output steps: a corrected step counts as a change.)
  vi.graficos = DatosGraficos;
  if (HayCortesArg3 != 0) CortesArg3Iniciales = CortesArg3;
  else CortesArg3 = {text::Numero{}};
  if (HayCortesArg4 != 0) CortesArg4Iniciales = CortesArg4;
  else CortesArg4 = {text::Numero{}};
  if (chkGraficos.Value() == vbChecked) ComprobacionesGraficos(*this);
  vi.centroFase = DatosCentroFase;
}

// The phi values of a spherical measurement and whether its theta range can be taken as
// symmetric: theta from 0, 180 on the phi grid but not first, and the last phi 180 past the value
// just below 180.
void frmResultados::RejillaPhi() {
  IndicePhi180 = -1;
  RangoThetaSimetrico = 0;
  const double inicio = DatosInterpolacion[3].valor;
  const double fin = DatosInterpolacion[4].valor;
  const double paso = DatosInterpolacion[5].valor;
  const double rango = std::trunc(fin - inicio);
  // A phi axis without a step (one point, or a value its analysis refused with its box) or of
  // more points than a count holds has no grid to look for 180 in: the range is not symmetric.
  const double puntos = paso == 0 ? -1 : std::nearbyint(rango / paso);
  if (!(puntos >= 0 && puntos <= 32767)) return;
  const int n = static_cast<int>(puntos);
  for (int i = 0; i <= n; ++i) {
    ValoresPhi.resize(static_cast<std::size_t>(i) + 1);
    ValoresPhi[static_cast<std::size_t>(i)] = static_cast<float>(inicio + i * paso);
    if (SencilloDe(ValoresPhi[static_cast<std::size_t>(i)]) == 180) IndicePhi180 = static_cast<std::int16_t>(i);
  }
  if (IndicePhi180 > 0 && DatosInterpolacion[0].Presente() && DatosInterpolacion[0].valor == 0 && !ValoresPhi.empty() &&
      SencilloDe(ValoresPhi.back()) - 180 == SencilloDe(ValoresPhi[static_cast<std::size_t>(IndicePhi180) - 1]))
    RangoThetaSimetrico = -1;
}

std::string frmResultados::FormatoPasoSalida(double paso) const {
  return corvane::results::FormatoPaso(paso, FormatoGeometria, TipoActual == "UV" ? "0.0000000001" : "0.001");
}

void frmResultados::InterpolacionPorDefecto() {
  auto& d = DatosInterpolacion;
  d[6] = text::NumeroDe("5");
  d[9] = text::NumeroDe(FormatoPasoSalida(d[2].valor / d[6].valor));
  d[10] = text::NumeroDe("5");
  d[13] = text::NumeroDe(FormatoPasoSalida(d[5].valor / d[10].valor));
  TipoInterpolacion = "SPLINES";
  if (RangoThetaSimetrico != 0) {
    d[7] = {-d[1].valor, TextoLlano(-d[1].valor)};
    d[8] = {d[1].valor, TextoLlano(d[1].valor)};
    d[11] = text::NumeroDe("0");
    const float phi = ValoresPhi.at(static_cast<std::size_t>(IndicePhi180) - 1);
    d[12] = {SencilloDe(phi), text::FormatSingle(phi)};
  } else {
    DatosInterpolacion[7] = DatosInterpolacion[0];
    DatosInterpolacion[8] = DatosInterpolacion[1];
    DatosInterpolacion[11] = DatosInterpolacion[3];
    DatosInterpolacion[12] = DatosInterpolacion[4];
  }
}

void frmResultados::GraficosPorDefecto() {
  using Marca = MarcaRepresentacion;
  auto& d = DatosGraficos;
  static const std::pair<std::size_t, Marca> kMarcas[] = {
      {0, Marca::No}, {1, Marca::Si}, {2, Marca::No},  {3, Marca::No},  {4, Marca::No},  {6, Marca::Si},
      {7, Marca::Si}, {9, Marca::Si}, {10, Marca::No}, {11, Marca::Si}, {12, Marca::Si}, {13, Marca::No},
      {14, Marca::No}, {15, Marca::No}, {21, Marca::Si}, {25, Marca::Si}, {29, Marca::Si}, {30, Marca::No}};
  for (const auto& [e, m] : kMarcas) d.marca[e] = m;
  static const std::pair<std::size_t, const char*> kTextos[] = {{17, "C1"}, {18, "C2"}, {19, "Gálibo"}, {20, "dB"}};
  for (const auto& [e, t] : kTextos) d.texto[e] = t;
  static const std::pair<std::size_t, const char*> kNumeros[] = {{22, "0"}, {23, "0"}, {26, "0"}, {27, "0"}, {28, "10"}};
  for (const auto& [e, n] : kNumeros) d.numero[e] = text::NumeroDe(n);
  d.texto[16] = NombreFichero(FicheroDatosActual);
  if (TipoActual == "ESFERICO") d.numero[24] = text::NumeroDe("30");
  else if (TipoActual == "PLANO") d.numero[24] = text::NumeroDe("10");
  else if (TipoActual == "CILINDRICO") d.numero[24] = text::NumeroDe("15");
  else if (TipoActual == "UV") d.numero[24] = text::NumeroDe("0.05");
}

// ---------------------------------------------------------------------------------------------
// Measurement files and marker file

void frmResultados::lstFicheros_DblClick() {
  const int k = lstFicheros.ListIndex();
  if (k < 0) return;
  lstFicheros.RemoveItem(k);
  --NumFicherosMedida;
  // The gain values belong to list positions: the removed file's row goes with it.
  if (static_cast<std::size_t>(k) < TablaGanancia.size()) TablaGanancia.erase(TablaGanancia.begin() + k);
}

void frmResultados::lstFicheros_LostFocus() {
  const std::string primero = lstFicheros.ListCount() > 0 ? lstFicheros.List(0) : std::string();
  if (primero.empty()) {
    Habilita({&lblOutCmptes, &cboOutCmptes, &lblPolRef, &cboPolRef, &chkGiro[0], &chkGiro[1], &lblAngulo, &txtAngulo},
             false);
    return;
  }
  cabeceraLeida_ = false;
  if (ExisteFichero(primero)) {
    cabeceraLeida_ = AnalizaCabeceraMedida(primero);
  } else {
    if (!lecturaFallida_)
      corvane::forms::MsgBox("File not found." + text::kCrLf + text::QuoteForBox(primero) + text::kCrLf + "Please select a new onr.", corvane::forms::vbCritical, "RESULT ERROR");
    Foco(cmdFicheros);
    if (!cargando_) ErrorEnCampo = -1;
  }
  chkComparacion.SetEnabled(lstFicheros.ListCount() >= 2);
  const bool esferico = TipoActual == "ESFERICO";
  Habilita({&fraTransf, &lblOutCmptes, &cboOutCmptes, &lblPolRef, &cboPolRef, &chkGiro[0], &chkGiro[1]}, esferico);
  if (esferico) {
    chkGiro_Click(0);
  } else {
    lblAngulo.SetEnabled(false);
    txtAngulo.SetEnabled(false);
  }
}

void frmResultados::cmdFicheros_Click() {
  try {
    dlgResultados.CancelError = true;
    dlgResultados.DialogTitle = "Load measurement file";
    dlgResultados.Filter =
        "Med.(*.CAB, *.RNF)|*.CAB;*.RNF|Compens.(*.RCF)|*.RCF|Transf. (*.RFF, *.RUF)|*.RFF; *.RUF|Todos los Archivos (*.*)|*.*";
    dlgResultados.FilterIndex = 1;
    dlgResultados.Flags = corvane::forms::cdlOFNAllowMultiselect | corvane::forms::cdlOFNFileMustExist | corvane::forms::cdlOFNHideReadOnly | corvane::forms::cdlOFNExplorer;
    dlgResultados.InitDir = CarpetaFichero(lstFicheros.ListCount() > 0 ? lstFicheros.List(0) : std::string());
    dlgResultados.ShowOpen();
    std::vector<std::string> elegidos;
    const std::string& nombre = dlgResultados.FileName;
    const std::size_t nulo = nombre.find('\0');
    if (nulo == std::string::npos) {
      elegidos.push_back(nombre);
    } else {
      const std::string carpeta = nombre.substr(0, nulo);
      for (std::size_t inicio = nulo + 1; inicio <= nombre.size();) {
        std::size_t fin = nombre.find('\0', inicio);
        if (fin == std::string::npos) fin = nombre.size();
        if (fin > inicio) elegidos.push_back(carpeta + (text::Right(carpeta, 1) == "\\" ? "" : "\\") + nombre.substr(inicio, fin - inicio));
        inicio = fin + 1;
      }
    }
    // The gain values belong to the listed files: rows that stood for no file go, the new files
    // get empty ones.
    TablaGanancia.resize(static_cast<std::size_t>(std::max<int>(NumFicherosMedida, 0)));
    for (const std::string& f : elegidos) lstFicheros.AddItem(f);
    NumFicherosMedida = static_cast<std::int16_t>(NumFicherosMedida + static_cast<int>(elegidos.size()));
    TablaGanancia.resize(static_cast<std::size_t>(NumFicherosMedida));
    dlgResultados.FileName.clear();
    lstFicheros_LostFocus();
  } catch (const corvane::VbError& e) {
    if (e.Number() != corvane::kErrCancel) corvane::forms::MsgBox(e.Description() + text::kCrLf + "cmdFicheros", corvane::forms::vbOKOnly, TituloAplicacion);
  }
}

void frmResultados::txtRedudo_GotFocus() { corvane::config::SeleccionaTodo(txtRedudo); }

void frmResultados::txtRedudo_LostFocus() {
  using text::kCrLf;
  if (txtRedudo.Text().empty()) return;
  const std::string fallo = corvane::results::FalloRutaMedida(txtRedudo.Text());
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
    txtRedudo.SetText(dlgResultados.FileName);
    dlgResultados.FileName.clear();
  } catch (const corvane::VbError& e) {
    if (e.Number() != corvane::kErrCancel) corvane::forms::MsgBox(e.Description() + text::kCrLf + "cmdRedudo", corvane::forms::vbOKOnly, TituloAplicacion);
  }
}

// ---------------------------------------------------------------------------------------------
// Switches, parameters and the sub-windows

void frmResultados::chkInterp_Click() { cmdConfigInterp.SetEnabled(chkInterp.Value() == corvane::forms::vbChecked); }
void frmResultados::chkGraficos_Click() { cmdConfigGraficos.SetEnabled(chkGraficos.Value() == corvane::forms::vbChecked); }

void frmResultados::chkParam_Click(int /*index*/) {
  using corvane::forms::vbChecked;
  cmdConfigGanancia.SetEnabled(chkParam[1].Value() == vbChecked);
  cmdConfigCentrofase.SetEnabled(chkParam[4].Value() == vbChecked);
  const bool directividad = chkParam[0].Value() == vbChecked;
  txtDist.SetEnabled(directividad);
  lblDistancia.SetEnabled(directividad);
}

void frmResultados::cmdConfigInterp_Click() { AbreSubventana(SubventanaResultados::Interpolacion, *this); }
void frmResultados::cmdConfigGraficos_Click() { AbreSubventana(SubventanaResultados::Graficos, *this); }
void frmResultados::cmdConfigCentrofase_Click() { AbreSubventana(SubventanaResultados::CentroFase, *this); }

void frmResultados::cmdConfigGanancia_Click() {
  if (NumFicherosMedida != 0) {
    AbreSubventana(SubventanaResultados::Ganancia, *this);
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
  if (!txtDist.Text().empty()) txtDist.SetText(corvane::results::ValorCaja(txtDist.Text(), "0.00"));
  txtDist.SetSelStart(0);
}

// ---------------------------------------------------------------------------------------------
// Transformation

void frmResultados::cboOutCmptes_Click() {
  const bool sinReferencia = cboOutCmptes.Text() == kCXCX || cboOutCmptes.Text() == kTPTP;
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
  if (polarizacion == corvane::forms::vbChecked) {
    lblAngulo.SetEnabled(true);
    txtAngulo.SetEnabled(true);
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
  if (chkGiro[0].Value() == corvane::forms::vbUnchecked) return;
  if (!CompruebaRangoReal(txtAngulo.Text(), "-360", "360", "ÁNGULO de GIRO", "Ang", " (°)", "")) {
    ErrorEnCampo = -1;
    txtAngulo.SetText("0");
    Foco(txtAngulo);
  }
  txtAngulo.SetText(corvane::results::ValorCaja(txtAngulo.Text(), "0.00"));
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
  txtAngE[index].SetText(corvane::results::ValorCaja(txtAngE[index].Text(), "0.0000"));
  txtAngE[index].SetSelStart(0);
}

void frmResultados::chkCentraEuler_Click() {
  const bool centra = chkCentraEuler.Value() == corvane::forms::vbChecked;
  for (int i = 0; i < 3; ++i) txtAngE[i].SetEnabled(!centra);
}

// ---------------------------------------------------------------------------------------------
// Output

void frmResultados::cboTNormaliz_Click() {
  const bool exterior = cboTNormaliz.Text() == kExterior;
  txtModulo.SetEnabled(exterior);
  lblModulo.SetEnabled(exterior);
}

void frmResultados::txtModulo_KeyPress(int& KeyAscii) { corvane::config::FiltroDecimalConSigno(txtModulo, KeyAscii); }

void frmResultados::txtModulo_LostFocus() {
  if (cboTNormaliz.Text() != kExterior) return;
  if (!CompruebaRangoReal(txtModulo.Text(), "-50", "50", "MÓDULO", "Modulo", " (dB)", "")) {
    ErrorEnCampo = -1;
    txtModulo.SetText("0");
    Foco(txtModulo);
  }
  txtModulo.SetText(corvane::results::ValorCaja(txtModulo.Text(), "0.00"));
  txtModulo.SetSelStart(0);
}

void frmResultados::chkFichOut_Click() {
  const bool ascii = chkFichOut.Value() == corvane::forms::vbChecked;
  if (ascii) optDBG.SetValue(true);
  optDBG.SetEnabled(ascii);
  optREIM.SetEnabled(ascii);
}

// ---------------------------------------------------------------------------------------------
// OK, CANCEL, HELP

ValoresVentanaRepresentacion frmResultados::Valores() const {
  ValoresVentanaRepresentacion v;
  v.ficheros = lstFicheros.Items();
  v.comparacion = chkComparacion.Value();
  v.redudo = txtRedudo.Text();
  v.interpolacion = chkInterp.Value();
  v.graficos = chkGraficos.Value();
  for (int k = 0; k < 8; ++k) v.parametros[static_cast<std::size_t>(k)] = chkParam[k].Value();
  v.componentesSalida = cboOutCmptes.Text();
  v.polarizacionReferencia = cboPolRef.Text();
  v.giroPolarizacion = chkGiro[0].Value();
  v.angulo = txtAngulo.Text();
  v.giroEuler = chkGiro[1].Value();
  for (int i = 0; i < 3; ++i) v.angulosEuler[static_cast<std::size_t>(i)] = txtAngE[i].Text();
  v.centraEuler = chkCentraEuler.Value();
  v.normalizacion = cboTNormaliz.Text();
  v.modulo = txtModulo.Text();
  v.ficheroSalida = chkFichOut.Value();
  v.formatoDBG = optDBG.Value();
  v.formatoREIM = optREIM.Value();
  v.intercambiar = chkIntercambiar.Value();
  return v;
}

void frmResultados::cmdAceptar_Click() {
  using corvane::forms::vbGrayed;
  using text::kCrLf;
  ErrorEnCampo = 0;
  auto falla = [this](const std::string& mensaje, const std::string& titulo, corvane::forms::Control& foco) {
    corvane::forms::MsgBox(mensaje, corvane::forms::vbExclamation, titulo);
    Foco(foco);
  };
  const std::string noDisponible = "Please select one of the list.";
  if (chkComparacion.Value() == vbGrayed)
    return falla("Compare file option is not correctly indicated.", "WARNING RESULTS", chkComparacion);
  if (lstFicheros.ListCount() == 0)
    return falla("Please enter at least " + kCrLf + "one measurement file.", "WARNING RESULTS", cmdFicheros);
  if (chkInterp.Value() == vbGrayed)
    return falla("Interpolation option is not correctly indicated.", "WARNING RESULTS", chkInterp);
  if (chkGraficos.Value() == vbGrayed)
    return falla("Representation option is not correctly indicated.", "WARNING RESULTS", chkGraficos);
  // Every file the definition names is one its reader takes: a path that climbs out of its folder,
  // names a device, holds a quote or does not fit the header's 100 columns is refused here, not
  // saved for Load to refuse.
  for (int i = 0; i < lstFicheros.ListCount(); ++i)
    if (const std::string fallo = corvane::results::FalloRutaMedida(lstFicheros.List(i)); !fallo.empty())
      return falla("The measurement file cannot be used:" + kCrLf + text::QuoteForBox(lstFicheros.List(i)) + kCrLf + fallo,
                   "WARNING RESULTS", cmdFicheros);
  if (const std::string fallo = corvane::results::FalloRutaMedida(txtRedudo.Text()); !txtRedudo.Text().empty() && !fallo.empty())
    return falla("The marker file cannot be used:" + kCrLf + text::QuoteForBox(txtRedudo.Text()) + kCrLf + fallo,
                 "WARNING RESULTS", txtRedudo);
  if (chkParam[0].Value() == corvane::forms::vbChecked && txtDist.Text().empty())
    return falla("Please enter the distance for directivity calculation.", "WARNING RESULTS", txtDist);
  if (chkParam[0].Value() == corvane::forms::vbChecked) {
    // The distance is read whole, as leaving its box reads it, and keeps the text the box shows
    // (the definition's own, or what leaving the box wrote): a definition saved again holds it as
    // it was. One that is no number gets the box's refusal.
    const std::optional<text::Numero> distancia = text::LeeNumero(txtDist.Text());
    if (!distancia) {
      txtDist_LostFocus();
      ErrorEnCampo = 0;
      return;
    }
    DistanciaDirectividad = *distancia;
  }
  if (fraTransf.Enabled() && cboOutCmptes.Enabled() && cboOutCmptes.Text().empty())
    return falla("Selected output components" + kCrLf + "are not available." + kCrLf + noDisponible,
                 "WARNING RESULT REPRESENTATION", cboOutCmptes);
  if (fraTransf.Enabled() && cboOutCmptes.Enabled() && (cboOutCmptes.Text() == kCXTP || cboOutCmptes.Text() == kTPCX) &&
      cboPolRef.Text().empty())
    return falla("Selected reference polarization" + kCrLf + "is not available." + kCrLf + noDisponible,
                 "WARNING RESULT REPRESENTATION", cboPolRef);
  if (fraTransf.Enabled() && chkGiro[0].Value() == vbGrayed && chkGiro[1].Value() == vbGrayed)
    return falla("Euler or polarization rotation is not correctly indicated.", "WARNING RESULTS", chkGiro[0]);
  if (fraTransf.Enabled()) {
    // Every angle the file gets is checked: all three Euler angles, not the first alone.
    if (chkGiro[0].Enabled()) txtAngulo_LostFocus();
    else if (chkGiro[1].Enabled())
      for (int i = 0; i < 3 && ErrorEnCampo == 0; ++i) txtAngE_LostFocus(i);
    if (ErrorEnCampo != 0) {
      ErrorEnCampo = 0;
      return;
    }
  }
  if (cboTNormaliz.Text().empty())
    return falla("Selected normalization type" + kCrLf + "is not available." + kCrLf + noDisponible, "WARNING RESULTS",
                 cboTNormaliz);
  if (cboTNormaliz.Text() == kExterior) {
    txtModulo_LostFocus();
    if (ErrorEnCampo != 0) {
      ErrorEnCampo = 0;
      return;
    }
  }
  if (chkFichOut.Value() == vbGrayed)
    return falla("Ascii file option is not correctly indicated.", "WARNING RESULTS", chkFichOut);

  if (!HayCambios()) {
    GuardaDatosRepresentacion(FicheroProcesoActual);
    corvane::config::RefrescaPrincipal();
    Cierra();
    return;
  }
  const int respuesta =
      corvane::forms::MsgBox("Configuration has changed, Do you want to save the changes?", corvane::forms::vbYesNoCancel | corvane::forms::vbExclamation, "WARNING");
  if (respuesta == corvane::forms::vbNo) {
    Unload(*this);
    return;
  }
  if (respuesta == corvane::forms::vbYes) Guarda();
}

bool frmResultados::HayCambios() const {
  using corvane::forms::vbChecked;
  const Instantanea& vi = ValoresIniciales;
  if (chkComparacion.Value() != vi.comparacion) return true;
  if (static_cast<std::size_t>(lstFicheros.ListCount()) != FicherosIniciales.size()) return true;
  for (int i = 0; i < lstFicheros.ListCount(); ++i)
    if (lstFicheros.List(i) != FicherosIniciales[static_cast<std::size_t>(i)]) return true;
  if (txtRedudo.Text() != vi.redudo || chkInterp.Value() != vi.casillaInterp) return true;
  for (int k = 0; k < 8; ++k)
    if (chkParam[k].Value() != vi.parametros[static_cast<std::size_t>(k)]) return true;
  if (chkParam[1].Value() == vbChecked) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(std::max<int>(NumFicherosMedida, 0)); ++i)
      for (std::size_t j = 0; j < 5; ++j) {
        const text::Numero ahora = i < TablaGanancia.size() ? TablaGanancia[i][j] : text::Numero{};
        const text::Numero antes = i < GananciaInicial.size() ? GananciaInicial[i][j] : text::Numero{};
        if (!(ahora == antes)) return true;
      }
  }
  if (chkParam[4].Value() == vbChecked && DatosCentroFase != vi.centroFase) return true;
  if (chkParam[0].Value() == vbChecked && txtDist.Text() != vi.distancia) return true;
  if (chkInterp.Value() == vbChecked) {
    for (std::size_t k = 6; k < 14; ++k)
      if (!(DatosInterpolacion[k] == vi.interpolacion[k])) return true;
    if (TipoInterpolacion != vi.tipoInterpolacion) return true;
  }
  if (chkGraficos.Value() != vi.casillaGraficos) return true;
  if (chkGraficos.Value() == vbChecked) {
    const RegistroGraficos& d = DatosGraficos;
    const RegistroGraficos& antes = vi.graficos;
    auto distinto = [&](std::size_t e) {
      return d.marca[e] != antes.marca[e] || d.texto[e] != antes.texto[e] || !(d.numero[e] == antes.numero[e]);
    };
    for (std::size_t k = 0; k < 5; ++k)
      if (distinto(k)) return true;
    // A cut list defined now and none kept at opening counts as a change.
    if (HayCortesArg3 != 0 && CortesArg3 != CortesArg3Iniciales) return true;
    if (distinto(6) || distinto(7)) return true;
    if (HayCortesArg4 != 0 && CortesArg4 != CortesArg4Iniciales) return true;
    for (std::size_t k = 9; k <= 30; ++k)
      if (distinto(k)) return true;
  }
  const std::string salida = cboOutCmptes.Text();
  if (salida != vi.componentesSalida) return true;
  if ((salida == kCXTP || salida == kTPCX) && cboPolRef.Text() != vi.polarizacionReferencia) return true;
  if (salida == kTPTP || salida == kTPCX) {
    if (chkGiro[0].Value() != vi.giroPolarizacion) return true;
    if (chkGiro[0].Value() == vbChecked && txtAngulo.Text() != vi.angulo) return true;
  }
  if (chkGiro[1].Value() != vi.giroEuler) return true;
  if (chkGiro[1].Value() == vbChecked) {
    for (int i = 0; i < 3; ++i)
      if (txtAngE[i].Text() != vi.angulosEuler[static_cast<std::size_t>(i)]) return true;
    if (chkCentraEuler.Value() != vi.centraEuler) return true;
  }
  return cboTNormaliz.Text() != vi.normalizacion || txtModulo.Text() != vi.modulo || chkFichOut.Value() != vi.ficheroSalida ||
         optDBG.Value() != vi.formatoDBG || optREIM.Value() != vi.formatoREIM || chkIntercambiar.Value() != vi.intercambiar;
}

void frmResultados::Guarda() {
  // What the save changes, kept so that a save that fails leaves everything as it was.
  struct Anterior {
    RegistroRepresentacion datos = DatosRepresentacion;
    std::vector<std::string> ficheros = FicherosMedida;
    std::int16_t interpolacion = HayInterpolacion, graficos = HayGraficos;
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
      dlgResultados.FileName = text::Left(FicheroProcesoActual, FicheroProcesoActual.size() >= 4 ? FicheroProcesoActual.size() - 4 : 0);
    } else {
      const std::string nombre = NombreFichero(FicheroDatosActual);
      dlgResultados.InitDir = CarpetaFichero(FicheroDatosActual);
      dlgResultados.FileName = text::Left(nombre, nombre.size() >= 4 ? nombre.size() - 4 : 0);
    }
    // The dialog adds the extension before it asks about replacing a file; a name that comes back
    // without one gets it all the same.
    dlgResultados.DefaultExt = "RDR";
    dlgResultados.ShowSave();
    if (dlgResultados.FileName.empty()) return;
    const std::string ruta = ConExtension(dlgResultados.FileName, ".RDR");
    const Anterior anterior;
    GuardaDatosRepresentacion(ruta);
    if (!EscribeFicheroRepresentacion(ruta)) {
      DatosRepresentacion = anterior.datos;
      FicherosMedida = anterior.ficheros;
      HayInterpolacion = anterior.interpolacion;
      HayGraficos = anterior.graficos;
      FicheroProcesoActual = anterior.actual;
      return;
    }
    dlgResultados.FileName.clear();
    corvane::config::RefrescaPrincipal();
  } catch (const corvane::VbError&) {
    return;
  }
  Cierra();
}

void frmResultados::Cierra() {
  Unload(*this);
  HayInterpolacion = HayGraficos = HayCortesArg3 = HayCortesArg4 = HayTransformacion = 0;
}

void frmResultados::cmdCancelar_Click() {
  CargandoDefinicion = 0;
  HayInterpolacion = HayGraficos = HayCortesArg3 = HayCortesArg4 = HayTransformacion = 0;
  FicheroProcesoActual = FicheroProcesoAnterior;
  const std::string tipo = text::UCase(text::Right(FicheroProcesoActual, 4));
  if (tipo == ".MED") {
    AnalizaFicheroAdquisicion(FicheroProcesoActual);
  } else if (tipo == ".PDD") {
    if (corvane::acqdef::Relecturas.procesado) corvane::acqdef::Relecturas.procesado(FicheroProcesoActual);
  } else if (tipo == ".RDR") {
    LeeFicheroRepresentacion(FicheroProcesoActual);
  } else {
    NombreProceso.clear();
    NombreCliente.clear();
    NombreProyecto.clear();
    NombreAntena.clear();
    NombreFicheroDatos.clear();
    CodigoTipoMedida = 0;
    AsignaTipoMedida();
  }
  // The measurement file that was current before the window was asked for, with its geometry.
  FicheroDatosActual = FicheroDatosAnterior;
  if (ExisteFichero(FicheroDatosActual)) AnalizaCabeceraMedida(FicheroDatosActual);
  corvane::config::RefrescaPrincipal();
  Unload(*this);
}

void frmResultados::cmdAyuda_Click() { corvane::config::MuestraAyuda(dlgResultados); }

// ---------------------------------------------------------------------------------------------
// The definition's record and file

void GuardaDatosRepresentacion(const std::string& ruta) {
  using Marca = MarcaRepresentacion;
  using corvane::results::Casilla;
  FicheroProcesoActual = ruta;
  frmResultados* f = corvane::forms::Existing<frmResultados>();
  if (f == nullptr) return;
  // Each value as its field's reader takes it: the number boxes by the number their checks took.
  RegistroRepresentacion& d = DatosRepresentacion;
  d.marca[0] = Casilla(f->chkComparacion);
  if (f->lstFicheros.ListCount() > 0) FicherosMedida = f->lstFicheros.Items();
  d.texto[2] = f->txtRedudo.Text();
  d.marca[3] = Casilla(f->chkInterp);
  HayInterpolacion = d.marca[3] == Marca::Si ? -1 : 0;
  d.marca[4] = Casilla(f->chkGraficos);
  HayGraficos = d.marca[4] == Marca::Si ? -1 : 0;
  d.texto[5] = f->cboOutCmptes.Text();
  d.texto[6] = f->cboPolRef.Text();
  d.marca[7] = Casilla(f->chkGiro[0]);
  d.numero[8] = corvane::results::NumeroDeCaja(f->txtAngulo.Text());
  d.numero[28] = corvane::results::NumeroDeCaja(f->txtDist.Text());
  d.marca[23] = Casilla(f->chkGiro[1]);
  for (int i = 0; i < 3; ++i) d.numero[24 + static_cast<std::size_t>(i)] = corvane::results::NumeroDeCaja(f->txtAngE[i].Text());
  d.marca[27] = Casilla(f->chkCentraEuler);
  d.texto[9] = f->cboTNormaliz.Text();
  d.numero[10] = corvane::results::NumeroDeCaja(f->txtModulo.Text());
  d.marca[11] = Casilla(f->chkFichOut);
  d.marca[12] = Opcion(f->optDBG);
  d.marca[13] = Opcion(f->optREIM);
  d.marca[14] = Casilla(f->chkIntercambiar);
}

bool EscribeFicheroRepresentacion(const std::string& ruta) {
  frmResultados* f = corvane::forms::Existing<frmResultados>();
  const ValoresVentanaRepresentacion valores = f != nullptr ? f->Valores() : ValoresVentanaRepresentacion{};
  return corvane::config::GuardaFichero(ruta, TextoFicheroRepresentacion(valores), "REPRESENTACIÓN DE RESULTADOS");
}

/*
 * The limits editor window: it lays out per-axis, analyzer and signal controls and checks and
 * saves what they hold. The constructor places the controls in their frames and wires every event.
 * Form_Load fills the lists from the equipment in use and shows either the limits last read from a
 * file or the limits in use. Each box is checked when it loses the focus through Comprueba, which
 * does a range check, a reset on failure, an optional order check and a rewrite in the row's
 * format. OK runs those same checks again, then the list, unreadable-answer and analyzer-model
 * checks. It compares Valores() with ValoresIniciales and passes the result to AceptaCambios.
 * ErrorCampo is shared state: a failing check sets it to -1, and OK clears it.
 */
#include "config/frmLimites.h"

#include <functional>
#include <vector>

#include "config/Configuracion.h"
#include "config/EditorComun.h"
#include "config/LectoresConfig.h"
#include "config/ModelosAnalizador.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"

namespace {

// Arguments of a box's check: range, name, symbol, units and title of its box, reset value and
// the number format it is rewritten in ("" for whole numbers, which keep their text).
struct Regla {
  // True sends the text to EnteroEnRango, false to RealEnRango; the whole-number path converts its
  // long to double so both paths share the rest of the check.
  bool entero;
  // The reset value is written into the box on failure and also parsed, so the order check and the
  // final rewrite go on from it.
  std::string minimo, maximo, nombre, simbolo, unidades, titulo, reinicio, formato;
};

// Used both while loading, unless the values were refused, and on OK, where it stops the click.
void AvisoLista(const std::string& sujeto) {
  using corvane::forms::MsgBox;
  using corvane::text::kCrLf;
  MsgBox(sujeto + kCrLf + "is not available." + kCrLf + "Please select one of the list.",
         corvane::forms::vbExclamation | corvane::forms::vbOKOnly, "WARNING LIMITS");
}

// Selects an item of a list by its exact text; false when the list does not hold it.
bool Selecciona(corvane::forms::ComboBox& lista, const std::string& texto) {
  // A negative index means the text is absent; the list's current choice is then left untouched.
  int i = lista.Find(texto);
  if (i < 0) return false;
  lista.SetListIndex(i);
  return true;
}

}  // namespace

// Lays out the window, builds the control arrays inside their frames, sets the tab order and
// connects each box to its key filter, focus selection and check.
frmLimites::frmLimites()
    : Form("frmLimites", "LIMIT CONFIGURATION", {0, 0, 7575, 7335}),
      fraControlador(this, "fraControlador", {120, 0, 7335, 3135}, "CONTROLLER"),
      fraAnalizador(this, "fraAnalizador", {120, 3135, 7335, 1935}, "ANALYZER"),
      fraSenal(this, "fraSenal", {120, 5070, 7335, 1455}, "SIGNAL"),
      cboAnalizador(this, "cboAnalizador", {1980, 240, 1575, 315}, corvane::forms::vbComboDropdownList),
      cboPosicionador(this, "cboPosicionador", {5280, 240, 1575, 315}, corvane::forms::vbComboDropdownList),
      txtFrecMin(this, "txtFrecMin", {1980, 1440, 975, 285}),
      txtFrecMax(this, "txtFrecMax", {5280, 1440, 975, 285}),
      cboArmonico(this, "cboArmonico", {1980, 900, 2985, 315}, corvane::forms::vbComboDropdownList),
      lblFactorMultip(this, "lblFactorMultip", {4860, 510, 1560, 255}, "RF Multiplier factor"),
      lblSubArmon(this, "lblSubArmon", {5085, 930, 1275, 255}, "Subarmonic"),
      txtFactorMultip(this, "txtFactorMultip", {6420, 480, 735, 285}),
      txtSubArmon(this, "txtSubArmon", {6420, 900, 735, 285}),
      cmdAceptar(this, "cmdAceptar", {480, 6540, 1695, 375}, "&OK"),
      cmdCancelar(this, "cmdCancelar", {2940, 6540, 1695, 375}, "&CANCEL"),
      cmdAyuda(this, "cmdAyuda", {5400, 6540, 1695, 375}, "&HELP"),
      dlgLimites(this, "dlgLimites") {
  using corvane::config::FiltroDecimal;
  using corvane::config::FiltroEntero;
  using corvane::config::SeleccionaTodo;
  using corvane::forms::Control;
  using corvane::forms::ControlArray;
  using corvane::forms::Rect;
  using corvane::forms::TextBox;
  // A fixed window with no minimize or maximize button, placed over its owner; OK is the default
  // button and CANCEL the cancel button.
  SetBorderStyle(corvane::forms::vbFixedSingle);
  SetMaxButton(false);
  SetMinButton(false);
  SetStartUpPosition(corvane::forms::vbStartUpOwner);
  cmdAceptar.SetDefault(true);
  cmdCancelar.SetCancel(true);

  // Fifteen row captions; topes holds each caption's top inside the frame it lands in, in the same
  // order.
  const char* filas[] = {"Number", "Max. speed (%)", "Tolerance", "Home position", "Lower limit", "Upper limit",
                         "Limit axis?", "Analyzer", "Frequency limit (GHz)", "Power limit (dBm)", "Lower freq. (GHz)",
                         "Test-Set", "Armomic", "Controller", "Upper freq. (GHz)"};
  const int topes[] = {540, 900, 1260, 1620, 1980, 2340, 2700, 270, 690, 1050, 1470, 510, 930, 270, 1470};
  for (int k = 0; k < 15; ++k) {
    // Captions 0 to 6 go to the controller frame, 11 and 12 to the signal frame, all the others to
    // the analyzer frame.
    corvane::forms::Frame& marco = k < 7 ? fraControlador : (k == 11 || k == 12) ? fraSenal : fraAnalizador;
    // Example: k = 13 ("Controller") goes to the analyzer frame at left 3720, top 270, width 1440,
    // as the right-hand column beside "Analyzer" at left 120.
    int izquierda = (k == 13 || k == 14) ? 3720 : 120;
    int ancho = k < 7 ? 1320 : k > 12 ? 1440 : 1800;
    lblFila.Add(k, Rect{izquierda, topes[k], ancho, 255}, std::string(filas[k])).SetContainer(&marco);
  }
  // Axis columns 960 twips apart, each box wide enough for a limit of "10000.00".
  for (int i = 0; i < 6; ++i) {
    // Axis i's column starts at 1500 + 960·i: axis 1 at 1500, axis 6 at 6300.
    const int x = 1500 + 960 * i;
    lblEje.Add(i, Rect{x, 240, 900, 255}, "AXIS " + std::to_string(i + 1)).SetContainer(&fraControlador);
    ControlArray<TextBox>* filasTexto[] = {&txtProg, &txtVelMax, &txtTolera, &txtPtoRep, &txtLimIda, &txtLimRet};
    for (int r = 0; r < 6; ++r)
      filasTexto[r]->Add(i, Rect{x, 510 + 360 * r, 900, 285}, std::string()).SetContainer(&fraControlador);
    chkLimitarEje.Add(i, Rect{x, 2670, 780, 285}, std::to_string(i + 1)).SetContainer(&fraControlador);
    // The frequency and power limit boxes form a second six-column table in the analyzer frame,
    // 840 apart from 1980.
    txtLimFrec.Add(i, Rect{1980 + 840 * i, 660, 780, 285}, std::string()).SetContainer(&fraAnalizador);
    txtLimPot.Add(i, Rect{1980 + 840 * i, 1020, 780, 285}, std::string()).SetContainer(&fraAnalizador);
  }
  for (Control* c : std::initializer_list<Control*>{&cboAnalizador, &cboPosicionador, &txtFrecMin, &txtFrecMax})
    c->SetContainer(&fraAnalizador);
  const char* cabeceras[] = {"REF_S", "PRIN_S", "SEC_S"};
  for (int k = 0; k < 3; ++k) {
    // Reference, main and secondary test-set lists side by side, 960 apart.
    lblSenal.Add(k, Rect{1980 + 960 * k, 240, 855, 255}, std::string(cabeceras[k])).SetContainer(&fraSenal);
    cboTestSet.Add(k, Rect{1980 + 960 * k, 480, 855, 315}, static_cast<int>(corvane::forms::vbComboDropdownList))
        .SetContainer(&fraSenal);
  }
  for (Control* c : std::initializer_list<Control*>{&cboArmonico, &lblFactorMultip, &lblSubArmon, &txtFactorMultip,
                                                    &txtSubArmon})
    c->SetContainer(&fraSenal);

  // Tab in reading order: the axis table axis by axis, down each column; the analyzer's rows; the
  // signal's rows; then OK, CANCEL and HELP.
  std::vector<Control*> orden;
  for (int i = 0; i < 6; ++i)
    for (Control* c : std::initializer_list<Control*>{&txtProg[i], &txtVelMax[i], &txtTolera[i], &txtPtoRep[i],
                                                      &txtLimIda[i], &txtLimRet[i], &chkLimitarEje[i]})
      orden.push_back(c);
  orden.push_back(&cboAnalizador);
  orden.push_back(&cboPosicionador);
  for (ControlArray<TextBox>* fila : {&txtLimFrec, &txtLimPot})
    for (int i = 0; i < 6; ++i) orden.push_back(&(*fila)[i]);
  for (Control* c : std::initializer_list<Control*>{&txtFrecMin, &txtFrecMax, &cboTestSet[0], &cboTestSet[1], &cboTestSet[2],
                                                    &txtFactorMultip, &cboArmonico, &txtSubArmon, &cmdAceptar,
                                                    &cmdCancelar, &cmdAyuda})
    orden.push_back(c);
  SetTabOrder(orden);

  cmdAceptar.OnClick = [this] { cmdAceptar_Click(); };
  cmdCancelar.OnClick = [this] { cmdCancelar_Click(); };
  cmdAyuda.OnClick = [this] { cmdAyuda_Click(); };
  // A limit check box enables or disables its axis's two travel limit boxes.
  chkLimitarEje.OnClick([this](int i) { chkLimitarEje_Click(i); });
  cboArmonico.OnClick = [this] { cboArmonico_Click(); };

  // Each box selects all its text on gaining the focus, so typing replaces the value instead of
  // adding to it.
  auto selecciona = [](ControlArray<TextBox>& a) { a.OnGotFocus([&a](int i) { SeleccionaTodo(a[i]); }); };
  for (auto* a : {&txtProg, &txtVelMax, &txtTolera, &txtPtoRep, &txtLimIda, &txtLimRet, &txtLimFrec, &txtLimPot})
    selecciona(*a);
  for (TextBox* t : {&txtFrecMin, &txtFrecMax, &txtFactorMultip, &txtSubArmon})
    t->OnGotFocus = [t] { SeleccionaTodo(*t); };

  // Programmer, multiplier and subharmonic take whole numbers; speed, tolerance and the frequency
  // boxes take unsigned decimals; rest point, travel and power limits also accept a sign.
  txtProg.OnKeyPress([](int, int& k) { FiltroEntero(k); });
  txtFactorMultip.OnKeyPress = [](int& k) { FiltroEntero(k); };
  txtSubArmon.OnKeyPress = [](int& k) { FiltroEntero(k); };
  for (auto* a : {&txtVelMax, &txtTolera, &txtLimFrec})
    a->OnKeyPress([a](int i, int& k) { FiltroDecimal((*a)[i], k); });
  txtFrecMin.OnKeyPress = [this](int& k) { FiltroDecimal(txtFrecMin, k); };
  txtFrecMax.OnKeyPress = [this](int& k) { FiltroDecimal(txtFrecMax, k); };
  for (auto* a : {&txtPtoRep, &txtLimIda, &txtLimRet, &txtLimPot})
    a->OnKeyPress([a](int i, int& k) { corvane::config::FiltroDecimalConSigno((*a)[i], k); });

  // Each box runs its own check on losing the focus; OK calls the same methods for every box.
  txtProg.OnLostFocus([this](int i) { CompruebaProg(i); });
  txtVelMax.OnLostFocus([this](int i) { CompruebaVelMax(i); });
  txtTolera.OnLostFocus([this](int i) { CompruebaTolera(i); });
  txtPtoRep.OnLostFocus([this](int i) { CompruebaPtoRep(i); });
  txtLimIda.OnLostFocus([this](int i) { CompruebaLimIda(i); });
  txtLimRet.OnLostFocus([this](int i) { CompruebaLimRet(i); });
  txtLimFrec.OnLostFocus([this](int i) { CompruebaLimFrec(i); });
  txtLimPot.OnLostFocus([this](int i) { CompruebaLimPot(i); });
  txtFrecMin.OnLostFocus = [this] { CompruebaFrecMin(); };
  txtFrecMax.OnLostFocus = [this] { CompruebaFrecMax(); };
  txtFactorMultip.OnLostFocus = [this] { CompruebaFactorMultip(); };
  txtSubArmon.OnLostFocus = [this] { CompruebaSubArmon(); };
}

bool frmLimites::EjeEnUsoLocal(int i) const {
  // Reads the in-use flag of axis i from the equipment in use; any nonzero flag counts as in use.
  return corvane::config::EquipoDe(EquiposActuales).ejeEnUso[static_cast<std::size_t>(i)] != 0;
}

void frmLimites::Form_Load() {
  using corvane::config::Armonico;
  using corvane::forms::Control;
  // The axis names replace the "AXIS n" captions given by the constructor.
  for (int i = 0; i < 6; ++i) lblEje[i].SetCaption(corvane::config::kNombresEje[i]);
  // An axis that is not in use has its whole column disabled: caption, six boxes and limit check
  // box.
  for (int i = 0; i < 6; ++i) {
    const bool enUso = EjeEnUsoLocal(i);
    for (Control* c : std::initializer_list<Control*>{&lblEje[i], &txtProg[i], &txtVelMax[i], &txtTolera[i],
                                                      &txtPtoRep[i], &txtLimIda[i], &txtLimRet[i], &chkLimitarEje[i]})
      c->SetEnabled(enUso);
  }
  const corvane::config::ValoresEquipos& equipos = EquiposActuales;
  const corvane::config::EquipoParaLimites equipo = corvane::config::EquipoDe(equipos);
  // The analyzer list offers only the models ticked in the equipment, plus the equipment's other
  // analyzer by its name when one is set.
  for (std::size_t m = 0; m < corvane::config::kModelosAnalizador.size(); ++m)
    if (equipos.modelos[m]) cboAnalizador.AddItem(std::string(corvane::config::kModelosAnalizador[m].nombre));
  if (equipos.otro) cboAnalizador.AddItem(equipos.nombreOtro);
  // Controller flags 0 to 2 are offered as ORBIT, JAR and LENZE.
  const char* controladores[] = {"ORBIT", "JAR", "LENZE"};
  for (std::size_t m = 0; m < 3; ++m)
    if (equipos.controladores[m]) cboPosicionador.AddItem(controladores[m]);
  // The reference port takes a1 or a2; the main and secondary ports take b1 or b2.
  cboTestSet[0].AddItem("a1");
  cboTestSet[0].AddItem("a2");
  for (int k = 1; k < 3; ++k) {
    cboTestSet[k].AddItem("b1");
    cboTestSet[k].AddItem("b2");
  }
  // Fundamental is always offered; multiplier only with the first RF add-on and mixing only with
  // the second.
  cboArmonico.AddItem(corvane::config::kArmonicoFundamental);
  if (equipo.rf[0] == 1) cboArmonico.AddItem(corvane::config::kArmonicoMultiplicador);
  if (equipo.rf[1] == 1) cboArmonico.AddItem(corvane::config::kArmonicoMezcla);

  // A nonzero CargandoDefinicion means the window was opened on a file.
  const bool desdeFichero = CargandoDefinicion != 0;
  // The file read last when opened on a file, else the limits in use.
  corvane::config::ValoresLimites v = LimitesActuales;
  if (desdeFichero) v = LeidoLimites;
  // Values a refused file left have had their reader's box: an empty choice is not warned about.
  const bool rechazados = desdeFichero ? LeidoLimitesRechazado : LimitesRechazados;
  auto avisa = [rechazados](const std::string& sujeto) {
    if (!rechazados) AvisoLista(sujeto);
  };
  for (int i = 0; i < 6; ++i) {
    // An axis not in use shows programmer "0" whatever value it was given.
    txtProg[i].SetText(EjeEnUsoLocal(i) ? v.programador[i].texto : "0");
    std::pair<corvane::forms::ControlArray<corvane::forms::TextBox>*, const std::array<corvane::config::Numero, 6>*>
        filas[] = {{&txtVelMax, &v.velMax},
                   {&txtTolera, &v.tolerancia},
                   {&txtPtoRep, &v.ptoReposo},
                   {&txtLimIda, &v.limIda},
                   {&txtLimRet, &v.limRet}};
    for (int r = 0; r < 5; ++r) (*filas[r].first)[i].SetText((*filas[r].second)[i].texto);
    // EstadoCasilla turns the stored answer into the check box state.
    chkLimitarEje[i].SetValue(corvane::config::EstadoCasilla(v.limitar[i]));
    txtLimFrec[i].SetText(v.frec[i].texto);
    txtLimPot[i].SetText(v.pot[i].texto);
  }

  const std::string analizador = corvane::config::NombreAnalizador(v.analizador);
  // Short-circuit order matters: Ninguno skips the model index lookup, and a model must be both
  // ticked in the equipment and found in the list to be selected.
  const bool modeloOfrecido = v.analizador != corvane::config::Analizador::Ninguno &&
                              equipos.modelos[corvane::config::IndiceDeModelo(v.analizador)] &&
                              Selecciona(cboAnalizador, analizador);
  if (!modeloOfrecido) avisa("The selected analyzer");

  const std::string controlador = corvane::config::NombreControlador(v.posicionador);
  // The controller value minus one indexes the same flags that filled the list.
  const bool controladorOfrecido = v.posicionador != corvane::config::Controlador::Ninguno &&
                                   equipos.controladores[static_cast<std::size_t>(v.posicionador) - 1] &&
                                   Selecciona(cboPosicionador, controlador);
  // Any failed condition leaves the list without a choice, which OK later refuses.
  if (!controladorOfrecido) avisa("The selected controller");

  txtFrecMin.SetText(v.frecMin.texto);
  txtFrecMax.SetText(v.frecMax.texto);

  // A port of the other list ("b1" as reference) is none of this one's and is refused.
  for (int k = 0; k < 3; ++k) {
    // A port not in this list leaves it without a choice and warns, unless the values were
    // refused.
    if (!Selecciona(cboTestSet[k], corvane::config::NombrePuerto(v.testSet[k]))) avisa("The selected TEST-SET");
  }

  // A harmonic counts as valid only while the add-on that offers it is still present.
  const bool armonicoValido = v.armonico == Armonico::Fundamental ||
                              (v.armonico == Armonico::Multiplicador && equipo.rf[0] == 1) ||
                              (v.armonico == Armonico::Mezcla && equipo.rf[1] == 1);
  if (armonicoValido) Selecciona(cboArmonico, corvane::config::TextoArmonico(v.armonico));
  else avisa(desdeFichero ? "The selected armoic" : "The selected armonic");

  txtFactorMultip.SetText(v.factorMultip.texto);
  txtSubArmon.SetText(v.subArmonico.texto);

  // Applies each loaded check box state to its travel boxes; disabled axes are skipped by the
  // handler itself.
  for (int i = 0; i < 6; ++i) chkLimitarEje_Click(i);
  // What the window shows, save that an axis not in use shows programmer 0 in place of the one
  // it was given: saving that 0 is a change.
  ValoresIniciales = Valores();
  ValoresIniciales.programador = v.programador;
}

// Does nothing for a disabled box, so an axis not in use stays fully disabled.
void frmLimites::chkLimitarEje_Click(int i) {
  using corvane::forms::vbChecked;
  if (!chkLimitarEje[i].Enabled()) return;
  const int estado = chkLimitarEje[i].Value();
  // A grayed box leaves the travel boxes as they are.
  if (estado == corvane::forms::vbGrayed) return;
  // Checked enables both travel limit boxes; unchecked disables them.
  txtLimIda[i].SetEnabled(estado == vbChecked);
  txtLimRet[i].SetEnabled(estado == vbChecked);
}

// Multiplier enables the factor box; mixing enables both the factor and the subharmonic boxes;
// fundamental disables both.
void frmLimites::cboArmonico_Click() {
  const std::string modo = cboArmonico.Text();
  bool factor, subarmonico;
  if (modo == corvane::config::kArmonicoFundamental) factor = subarmonico = false;
  else if (modo == corvane::config::kArmonicoMultiplicador) factor = true, subarmonico = false;
  else if (modo == corvane::config::kArmonicoMezcla) factor = subarmonico = true;
  else return;
  lblFactorMultip.SetEnabled(factor);
  txtFactorMultip.SetEnabled(factor);
  lblSubArmon.SetEnabled(subarmonico);
  txtSubArmon.SetEnabled(subarmonico);
}

namespace {

// The number a box holds by the reader of its kind, when it holds one.
std::optional<double> ValorCaja(const corvane::forms::TextBox& caja) {
  // Empty when the text is not wholly a number.
  const std::optional<corvane::config::Numero> n = corvane::text::LeeNumero(caja.Text());
  if (!n) return std::nullopt;
  return n->valor;
}

// The check of a box: the range check reads the whole text by the reader of its kind (a text that
// is not wholly such a number is out of range); on failure the box takes the reset value and the
// focus. Then the order check, on the value the box now holds. The box is then written back as
// that value, in the row's format (whole numbers as the number they are), never as typed.
void Comprueba(corvane::forms::TextBox& caja, const Regla& r, int& errorCampo,
               const std::function<void()>& alFallar = {}, const std::function<void(double&)>& orden = {}) {
  // Example: a speed box holding "150" fails the 0–100 range. The box gets "0", takes the focus
  // and ErrorCampo becomes -1, then it is rewritten as 0 in "0.00". A valid "12.5" is rewritten as
  // 12.5 in "0.00".
  const std::string texto = caja.Text();
  std::optional<double> valor;
  if (r.entero) {
    if (const std::optional<long> v = EnteroEnRango(texto, {.minimo = r.minimo, .maximo = r.maximo, .nombre = r.nombre,
                                                            .simbolo = r.simbolo, .unidades = r.unidades,
                                                            .titulo = r.titulo}))
      valor = static_cast<double>(*v);
  } else {
    valor = RealEnRango(texto, {.minimo = r.minimo, .maximo = r.maximo, .nombre = r.nombre, .simbolo = r.simbolo,
                                .unidades = r.unidades, .titulo = r.titulo});
  }
  if (!valor) {
    errorCampo = -1;
    caja.SetText(r.reinicio);
    if (alFallar) alFallar();
    corvane::config::PonFoco(caja);
    // Goes on with the reset value, so a reset box is still order-checked and reformatted.
    valor = corvane::text::NumeroDe(r.reinicio).valor;
  }
  // The order check may replace the value through FueraDeOrden.
  if (orden) orden(*valor);
  // This rewrite comes last, so even a reset text ends in the row's format.
  caja.SetText(corvane::text::NumeroFormateado(*valor, r.formato).texto);
  // Puts the caret at the start of the rewritten text.
  caja.SetSelStart(0);
}

// An order check that fails: its box, the reset value (and the value the box now holds), the focus.
void FueraDeOrden(corvane::forms::TextBox& caja, const std::string& texto, const std::string& reinicio, int& errorCampo,
                  double& valor) {
  corvane::forms::MsgBox(texto, corvane::forms::vbExclamation | corvane::forms::vbOKOnly, "OUT OF RANGE");
  errorCampo = -1;
  caja.SetText(reinicio);
  // Passing the value back lets Comprueba write the reset in the row's format.
  valor = corvane::text::NumeroDe(reinicio).valor;
  // Focus goes back to the box so the user corrects it first.
  corvane::config::PonFoco(caja);
}

}  // namespace

void frmLimites::CompruebaProg(int i) {
  // Axes not in use are skipped, so their "0" is never range-checked against the minimum of 1.
  if (!EjeEnUsoLocal(i)) return;
  // Whole numbers 1 to 6, reset to 1; the empty format keeps the whole number as it is.
  Comprueba(txtProg[i], {true, "1", "6", "PROGRAMADORES", "Prog.", "", corvane::config::kNombresEje[i], "1", ""},
            ErrorCampo);
}

void frmLimites::CompruebaVelMax(int i) {
  // Speed 0 to 100 in the unit of the axis's slot type, reset to 0, two decimals.
  Comprueba(txtVelMax[i],
            {false, "0", "100", "VELOCIDADES MÁXIMAS", "Vmax", corvane::config::RanuraLimites(i).unidadVelocidad,
             corvane::config::kNombresEje[i], "0", "0.00"},
            ErrorCampo);
}

void frmLimites::CompruebaTolera(int i) {
  // Tolerance 0.01 to 0.99 in the slot's position unit, reset to 0.01, three decimals.
  Comprueba(txtTolera[i],
            {false, "0.01", "0.99", "TOLERANCIAS", "T", corvane::config::RanuraLimites(i).unidadPosicion,
             corvane::config::kNombresEje[i], "0.01", "0.000"},
            ErrorCampo);
}

// Range from the slot type; the reset is 0 for the first four axes and 5000 for the last two.
void frmLimites::CompruebaPtoRep(int i) {
  const corvane::config::TipoRanura t = corvane::config::RanuraLimites(i);
  Comprueba(txtPtoRep[i],
            {false, t.minimo, t.maximo, "PTO. de REPOSO", "Pto. Rep.", t.unidadPosicion,
             corvane::config::kNombresEje[i], i < 4 ? "0" : "5000", "0.00"},
            ErrorCampo);
}

// An outward limit out of range resets to the slot's maximum and also ticks the axis's limit box.
void frmLimites::CompruebaLimIda(int i) {
  const corvane::config::TipoRanura t = corvane::config::RanuraLimites(i);
  Comprueba(txtLimIda[i],
            {false, t.minimo, t.maximo, "LIM. de IDA", "Lim. Ida.", t.unidadPosicion, corvane::config::kNombresEje[i],
             t.maximo, "0.00"},
            ErrorCampo, [this, i] { chkLimitarEje[i].SetValue(corvane::forms::vbChecked); });
}

// A return limit out of range resets to the slot's minimum and ticks the limit box likewise.
void frmLimites::CompruebaLimRet(int i) {
  const corvane::config::TipoRanura t = corvane::config::RanuraLimites(i);
  Comprueba(txtLimRet[i],
            {false, t.minimo, t.maximo, "LIM. de RET", "Lim. Ret.", t.unidadPosicion, corvane::config::kNombresEje[i],
             t.minimo, "0.00"},
            ErrorCampo, [this, i] { chkLimitarEje[i].SetValue(corvane::forms::vbChecked); });
}

// A box is compared with the box before it only when that one holds a number; one that does not
// fails its own check.
void frmLimites::CompruebaLimFrec(int i) {
  // Range 0.1 to 300 GHz; from the second box on, each must exceed the box before it. Example:
  // previous 10 and typed 8 fails, and the box resets to 11.
  Comprueba(txtLimFrec[i], {false, "0.1", "300", "FRECUENCIAS", "f", " (GHz)", "", "0.1", "0.00"}, ErrorCampo, {},
            [this, i](double& valor) {
              if (i == 0) return;
              const std::optional<double> anterior = ValorCaja(txtLimFrec[i - 1]);
              if (!anterior || valor > *anterior) return;
              FueraDeOrden(txtLimFrec[i], "Frequency limits must have" + corvane::text::kCrLf + "ascending values",
                           corvane::text::FormatDecimal(*anterior + 1), ErrorCampo, valor);
            });
}

void frmLimites::CompruebaLimPot(int i) {
  // Range -50 to 50 dBm; from the second box on, each must not exceed the box before it. Example:
  // previous -10 and typed -5 fails, and the box takes the previous box's text, -10.
  Comprueba(txtLimPot[i], {false, "-50", "50", "POTENCIAS", "P", " (dBm)", "", "0", "0.00"}, ErrorCampo, {},
            [this, i](double& valor) {
              if (i == 0) return;
              const std::optional<double> anterior = ValorCaja(txtLimPot[i - 1]);
              if (!anterior || valor <= *anterior) return;
              FueraDeOrden(txtLimPot[i], "Power limits must have" + corvane::text::kCrLf + "descending or equals values.",
                           txtLimPot[i - 1].Text(), ErrorCampo, valor);
            });
}

void frmLimites::CompruebaFrecMin() {
  // Minimum frequency 0.1 to 300 GHz, reset to 0.1, three decimals.
  Comprueba(txtFrecMin, {false, "0.1", "300", "FRECUENCIAS", "f", " (GHz)", "", "0.1", "0.000"}, ErrorCampo);
}

void frmLimites::CompruebaFrecMax() {
  // Maximum frequency resets to 300; below the minimum it fails and resets to the minimum plus 1,
  // as long as the minimum box holds a number.
  Comprueba(txtFrecMax, {false, "0.1", "300", "FRECUENCIAS", "f", " (GHz)", "", "300", "0.000"}, ErrorCampo, {},
            [this](double& valor) {
              const std::optional<double> minima = ValorCaja(txtFrecMin);
              if (!minima || valor >= *minima) return;
              FueraDeOrden(txtFrecMax, "Max. Frec. must be higher or equal to Min. Frec." + corvane::text::kCrLf + "fmin <= fmax",
                           corvane::text::FormatDecimal(*minima + 1), ErrorCampo, valor);
            });
}

void frmLimites::CompruebaFactorMultip() {
  // Multiplier factor, a whole number from 1 to 1000, reset to 1.
  Comprueba(txtFactorMultip, {true, "1", "1000", "FACTOR de MULTIPLICACIÓN", "Fm", "", "", "1", ""}, ErrorCampo);
}

void frmLimites::CompruebaSubArmon() {
  // Subharmonic, a whole number from 1 to 10, reset to 1.
  Comprueba(txtSubArmon, {true, "1", "10", "SUBARMÓNICO", "Ns", "", "", "1", ""}, ErrorCampo);
}

// Builds the limit values from the controls: each box is parsed by NumeroDe, each list is looked
// up by its text in its name table, and each check box becomes an answer.
corvane::config::ValoresLimites frmLimites::Valores() const {
  using corvane::config::Miembro;
  using corvane::text::NumeroDe;
  const frmLimites* f = this;
  corvane::config::ValoresLimites v;
  for (int i = 0; i < 6; ++i) {
    v.programador[i] = NumeroDe(f->txtProg[i].Text());
    v.velMax[i] = NumeroDe(f->txtVelMax[i].Text());
    v.tolerancia[i] = NumeroDe(f->txtTolera[i].Text());
    v.ptoReposo[i] = NumeroDe(f->txtPtoRep[i].Text());
    v.limIda[i] = NumeroDe(f->txtLimIda[i].Text());
    v.limRet[i] = NumeroDe(f->txtLimRet[i].Text());
    v.limitar[i] = corvane::config::RespuestaDeEstado(f->chkLimitarEje[i].Value());
    v.frec[i] = NumeroDe(f->txtLimFrec[i].Text());
    v.pot[i] = NumeroDe(f->txtLimPot[i].Text());
  }
  // The equipment's other analyzer is not in kNombresAnalizador, and OK treats what it yields as
  // no model chosen.
  v.analizador = Miembro<corvane::config::Analizador>(cboAnalizador.Text(), corvane::config::kNombresAnalizador);
  v.posicionador = Miembro<corvane::config::Controlador>(cboPosicionador.Text(), corvane::config::kNombresControlador);
  v.frecMin = NumeroDe(txtFrecMin.Text());
  v.frecMax = NumeroDe(txtFrecMax.Text());
  for (int k = 0; k < 3; ++k)
    v.testSet[k] = Miembro<corvane::config::Puerto>(f->cboTestSet[k].Text(), corvane::config::kNombresPuerto);
  v.armonico = Miembro<corvane::config::Armonico>(cboArmonico.Text(), corvane::config::kTextosArmonico);
  v.factorMultip = NumeroDe(txtFactorMultip.Text());
  v.subArmonico = NumeroDe(txtSubArmon.Text());
  return v;
}

// Runs the steps in order and stops at the first failure with the focus on its control: lists,
// per-axis groups, single boxes, unreadable answers, then the analyzer model's limits. Only after
// all of them does it look for a change and offer to save.
void frmLimites::cmdAceptar_Click() {
  using corvane::config::AceptaCambios;
  using corvane::config::Analizador;
  using corvane::config::FalloModelo;
  using corvane::config::PonFoco;
  // Clears any failure left by earlier focus-loss checks, so only this click's checks count.
  ErrorCampo = 0;
  struct Eleccion {
    corvane::forms::ComboBox* lista;
    std::string sujeto;
  } elecciones[] = {{&cboAnalizador, "The selected analyzer"},   {&cboPosicionador, "The selected controller"},
                    {&cboTestSet[0], "The selected TEST-SET(0) "}, {&cboTestSet[1], "The selected TEST-SET(1) "},
                    {&cboTestSet[2], "The selected TEST-SET(2) "}, {&cboArmonico, "The selected armonic"}};
  // The list offers the equipment's other analyzer by its name, but a run drives only the models of
  // the table, and the limits file's reader takes no other: it is refused here as an empty choice.
  const bool modelo = corvane::config::Miembro<Analizador>(cboAnalizador.Text(), corvane::config::kNombresAnalizador) !=
                      Analizador::Ninguno;
  // The first empty list, or an analyzer outside the table, is warned about and takes the focus.
  for (Eleccion& e : elecciones) {
    if (e.lista->Text().empty() || (e.lista == &cboAnalizador && !modelo)) {
      AvisoLista(e.sujeto);
      PonFoco(*e.lista);
      return;
    }
  }
  std::function<void(int)> grupos[] = {
      [this](int i) { CompruebaProg(i); },   [this](int i) { CompruebaVelMax(i); },
      [this](int i) { CompruebaTolera(i); }, [this](int i) { CompruebaPtoRep(i); },
      [this](int i) { CompruebaLimIda(i); }, [this](int i) { CompruebaLimRet(i); },
      [this](int i) { CompruebaLimFrec(i); }, [this](int i) { CompruebaLimPot(i); }};
  // A group checks all six axes before stopping, so several boxes of one group may be reset in one
  // click.
  for (auto& grupo : grupos) {
    for (int i = 0; i < 6; ++i) grupo(i);
    if (ErrorCampo) {
      // Cleared before returning so later focus-loss checks start clean.
      ErrorCampo = 0;
      return;
    }
  }
  std::function<void()> sueltas[] = {[this] { CompruebaFrecMin(); }, [this] { CompruebaFrecMax(); },
                                     [this] { CompruebaFactorMultip(); }, [this] { CompruebaSubArmon(); }};
  for (auto& caja : sueltas) {
    caja();
    if (ErrorCampo) {
      ErrorCampo = 0;
      return;
    }
  }
  // A LIMITAR answer the file's reader could not read: start-up refuses a file that holds one.
  for (int i = 0; i < 6; ++i)
    if (!corvane::config::ResuelveIlegible(
            chkLimitarEje[i], "Limit axis? of " + std::string(corvane::config::kNombresEje[i]), "WARNING LIMITS"))
      return;
  // The power limits and the margin within what the chosen analyzer takes, as start-up holds the
  // file to them: the first that is not, with its box, and the focus in its box.
  const corvane::config::ValoresLimites elegidos = Valores();
  // Checked on the values as rewritten by the checks above; the result names the first value out
  // of the model's limits.
  if (const std::optional<FalloModelo> modelo =
          LimitesFueraDeModelo(elegidos.analizador, elegidos.pot, elegidos.frecMin, elegidos.frecMax)) {
    corvane::forms::MsgBox(modelo->caja.texto, corvane::forms::vbExclamation | corvane::forms::vbOKOnly,
                           modelo->caja.titulo);
    using V = FalloModelo::Valor;
    // The band indexes the power box; any frequency failure other than the minimum goes to the
    // maximum box.
    PonFoco(modelo->valor == V::Potencia ? txtLimPot[modelo->banda]
                                         : modelo->valor == V::FrecuenciaMinima ? txtFrecMin : txtFrecMax);
    return;
  }

  // Every box now holds a number in its own format, so a number stands unchanged only as it was
  // written when the window loaded.
  const bool cambio = Valores() != ValoresIniciales;

  // Shows the current limits file's name on the main window's limits label.
  auto etiqueta = [] { corvane::config::MuestraNombre(Principal.EtiquetaLimites, FicheroLimitesActual); };
  // AceptaCambios receives the change flag, the cancel button, the dialog, the texts and the
  // callbacks it needs to save or keep the values.
  AceptaCambios(*this, cambio, cmdCancelar, dlgLimites,
                {.aviso = "Configuration has changed, Do you want to save the changes?",
                 .tituloAviso = "WARNING",
                 .tituloDialogo = "Save limit file",
                 .textoFiltro = "Fichero LÍMITES (*",
                 .extension = ".LIM",
                 .tipoFichero = "límites",
                 .tituloError = "ERROR LÍMITES",
                 .asignaCargado =
                     [this, etiqueta](const std::string& cargado) {
                       // Assigns the window's values under an existing name without writing a
                       // file.
                       AsignaLimites(cargado, Valores());
                       etiqueta();
                     },
                 .guarda =
                     [this](const std::string& nombre) {
                       const corvane::config::ValoresLimites v = Valores();
                       // A failed write returns false before assigning, so the limits in use stay
                       // as they were.
                       if (!EscribeFicheroLimites(nombre, v)) return false;
                       AsignaLimites(nombre, v);
                       return true;
                     },
                 .trasGuardar = {},
                 .refresca = etiqueta});
}

// Closes the window without assigning or saving anything.
void frmLimites::cmdCancelar_Click() { Unload(*this); }

// Shows help through the window's common dialog.
void frmLimites::cmdAyuda_Click() { corvane::config::MuestraAyuda(dlgLimites); }

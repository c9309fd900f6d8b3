/*
 * Edits the plot options held in DatosGraficos: a title, four component labels, an automatic flag
 * with minimum, maximum and step for each axis, and the coarse and fine grid flags. Form_Load
 * copies the record into the controls and calls the two automatic-click handlers so the limit
 * boxes are enabled to match. Each limit and step box is checked on losing focus through
 * NoEsNumero, CompruebaMinimo, CompruebaMaximo and CompruebaPaso, which return true when they
 * refuse, after resetting and focusing a box. OK fills the record from the boxes, then reruns the
 * axis and grid checks, and unloads only if none refuses.
 */
#include "results/frmOpciones.h"

#include "config/EditorComun.h"
#include "platform/text/vbtext.h"
#include "results/CajasResultados.h"
#include "results/ProcResultados.h"
#include "results/Representacion.h"
#include "base/Funciones.h"

namespace corvane::results {

namespace text = corvane::text;

namespace {

// What the checks of each axis say.
struct TextosEje {
  const char* minimoTexto;
  const char* maximoTexto;
  const char* ceroPaso;
  const char* nombrePaso;
  const char* simboloPaso;
  const char* pasoReinicio;
  const char* automaticoTexto;
  const char* bordeTexto;
  const char* bordeTitulo;
};

// Row 0 is the X axis and row 1 the Y axis, indexed by the same k as EjeDe; pasoReinicio is the
// text a refused manual step is reset to.
const TextosEje kEjes[2] = {
    {"Min. X must be lower than MAX. X\r\nXmin < Xmax", "MIN. X must be lower than MAX. X.\r\nXmin < Xmax",
     "X step couldn't be 0", "PASO X", "Incrto. X", "5", "Automatic X axis option is not enter properly",
     "X edge couldn't be 0", "Out of range"},
    {"MIN. Y must be lower than MAX. Y.\r\nYmin < Ymax", "MIN Y must be lower than MAX. Y\r\nYMin < YMax",
     "Y step couldn't be 0", "PASO Y", "Incrto. Y", "10", "Automatic Y axis option is not enter properly",
     "Y edge couldn't be 0", "OUT OF RANGE"},
};

}  // namespace

frmOpciones::frmOpciones()
    : Form("frmOpciones", "REPRESENTATION OPTION", {0, 0, 7200, 6240}),
      fraEtiquetas(this, "fraEtiquetas", {120, 120, 6855, 2175}, "LABELS"),
      lblTitulo(this, "lblTitulo", {240, 330, 1335, 255}, "Title"),
      txtTitulo(this, "txtTitulo", {1680, 300, 4935, 315}),
      fraEjes(this, "fraEjes", {120, 2400, 6855, 2655}, "REPRESENTATION AXIS"),
      fraAbscisa(this, "fraAbscisa", {120, 240, 2535, 2295}, "ABSCISSA"),
      fraOrdenada(this, "fraOrdenada", {2760, 240, 2535, 2295}, "ORDINATE"),
      fraGrid(this, "fraGrid", {5400, 240, 1335, 2295}, "GRID"),
      chkXAutom(this, "chkXAutom", {120, 300, 2175, 255}, "Automatic"),
      lblXMin(this, "lblXMin", {120, 750, 855, 255}, "Min."),
      lblXMax(this, "lblXMax", {120, 1230, 855, 255}, "Max."),
      lblXPaso(this, "lblXPaso", {120, 1710, 855, 255}, "Step"),
      txtXMin(this, "txtXMin", {1080, 720, 1215, 315}),
      txtXMax(this, "txtXMax", {1080, 1200, 1215, 315}),
      txtXPaso(this, "txtXPaso", {1080, 1680, 1215, 315}),
      chkYAutom(this, "chkYAutom", {120, 300, 2175, 255}, "Automatic"),
      lblYMin(this, "lblYMin", {120, 750, 855, 255}, "Min."),
      lblYMax(this, "lblYMax", {120, 1230, 855, 255}, "Max."),
      lblYPaso(this, "lblYPaso", {120, 1710, 855, 255}, "Step"),
      txtYMin(this, "txtYMin", {1080, 720, 1215, 315}),
      txtYMax(this, "txtYMax", {1080, 1200, 1215, 315}),
      txtYPaso(this, "txtYPaso", {1080, 1680, 1215, 315}),
      cmdAceptar(this, "cmdAceptar", {720, 5280, 1695, 375}, "&OK"),
      cmdCancelar(this, "cmdCancelar", {2760, 5280, 1695, 375}, "&CANCEL"),
      cmdAyuda(this, "cmdAyuda", {4800, 5280, 1695, 375}, "&HELP"),
      dlgOpciones(this, "dlgOpciones") {
  using corvane::forms::TextBox;
  using corvane::forms::Control;
  using corvane::forms::Rect;
  SetBorderStyle(corvane::forms::vbFixedSingle);
  SetMaxButton(false);
  SetMinButton(false);
  SetStartUpPosition(corvane::forms::vbStartUpOwner);

  lblTitulo.SetContainer(&fraEtiquetas);
  txtTitulo.SetContainer(&fraEtiquetas);
  // Two rows of two: i 0 and 1 sit at y 900, i 2 and 3 at y 1500, even i at x 240 and odd i at x
  // 3480. Each box starts 1440 to the right of its label, which sits 30 lower to line up with the
  // box text.
  const char* etiquetas[4] = {"1st Component", "2nd Component", "Marker", "Y axis"};
  for (int i = 0; i < 4; ++i) {
    const int x = i % 2 == 0 ? 240 : 3480, y = i < 2 ? 900 : 1500;
    lblCmpte.Add(i, Rect{x, y + 30, 1335, 255}, std::string(etiquetas[i])).SetContainer(&fraEtiquetas);
    txtCmpte.Add(i, Rect{x + 1440, y, 1695, 315}, std::string()).SetContainer(&fraEtiquetas);
  }
  // The axis frames sit inside fraEjes and each axis's controls inside its own frame, which is why
  // X and Y repeat the same coordinates.
  for (Control* c : std::initializer_list<Control*>{&fraAbscisa, &fraOrdenada, &fraGrid}) c->SetContainer(&fraEjes);
  for (Control* c : std::initializer_list<Control*>{&chkXAutom, &lblXMin, &lblXMax, &lblXPaso, &txtXMin, &txtXMax, &txtXPaso})
    c->SetContainer(&fraAbscisa);
  for (Control* c : std::initializer_list<Control*>{&chkYAutom, &lblYMin, &lblYMax, &lblYPaso, &txtYMin, &txtYMax, &txtYPaso})
    c->SetContainer(&fraOrdenada);
  chkGrid.Add(0, Rect{120, 300, 1095, 255}, std::string("Coarse")).SetContainer(&fraGrid);
  chkGrid.Add(1, Rect{120, 720, 1095, 255}, std::string("Fine")).SetContainer(&fraGrid);

  cmdAceptar.SetDefault(true);
  cmdCancelar.SetCancel(true);
  // Tab in reading order: the labels row by row, the two axes, the grid, then OK, CANCEL and HELP.
  SetTabOrder({&txtTitulo, &txtCmpte[0], &txtCmpte[1], &txtCmpte[2], &txtCmpte[3], &chkXAutom, &txtXMin, &txtXMax,
               &txtXPaso, &chkYAutom, &txtYMin, &txtYMax, &txtYPaso, &chkGrid[0], &chkGrid[1], &cmdAceptar, &cmdCancelar,
               &cmdAyuda});

  for (TextBox* t : {&txtTitulo, &txtXMin, &txtXMax, &txtXPaso, &txtYMin, &txtYMax, &txtYPaso})
    t->OnGotFocus = [t] { corvane::config::SeleccionaTodo(*t); };
  // The label boxes form a control array, so their handlers receive the index of the box.
  txtCmpte.OnGotFocus([this](int i) { corvane::config::SeleccionaTodo(txtCmpte[i]); });
  // On leaving, the caret goes back to the start so a long text is shown from its beginning.
  txtTitulo.OnLostFocus = [this] { txtTitulo.SetSelStart(0); };
  txtCmpte.OnLostFocus([this](int i) { txtCmpte[i].SetSelStart(0); });
  for (TextBox* t : {&txtXMin, &txtXMax, &txtYMin, &txtYMax})
    t->OnKeyPress = [t](int& k) { corvane::config::FiltroDecimalConSigno(*t, k); };
  for (TextBox* t : {&txtXPaso, &txtYPaso}) t->OnKeyPress = [t](int& k) { corvane::config::FiltroDecimal(*t, k); };
  // Toggling Automatic enables or disables that axis's limits at once.
  chkXAutom.OnClick = [this] { chkXAutom_Click(); };
  chkYAutom.OnClick = [this] { chkYAutom_Click(); };
  txtXMin.OnLostFocus = [this] { txtXMin_LostFocus(); };
  txtXMax.OnLostFocus = [this] { txtXMax_LostFocus(); };
  txtXPaso.OnLostFocus = [this] { txtXPaso_LostFocus(); };
  txtYMin.OnLostFocus = [this] { txtYMin_LostFocus(); };
  txtYMax.OnLostFocus = [this] { txtYMax_LostFocus(); };
  txtYPaso.OnLostFocus = [this] { txtYPaso_LostFocus(); };
  cmdAceptar.OnClick = [this] { cmdAceptar_Click(); };
  cmdCancelar.OnClick = [this] { cmdCancelar_Click(); };
  cmdAyuda.OnClick = [this] { cmdAyuda_Click(); };
}

// k 0 gives the X axis, anything else Y.
frmOpciones::Eje frmOpciones::EjeDe(int k) {
  if (k == 0) return {&chkXAutom, &txtXMin, &txtXMax, &txtXPaso};
  return {&chkYAutom, &txtYMin, &txtYMax, &txtYPaso};
}

void frmOpciones::Form_Load() {
  const RegistroGraficos& d = DatosGraficos;
  txtTitulo.SetText(d.titulo);
  // kEtiquetasGraficos holds member pointers into the record, in the order of the four label
  // boxes.
  for (int i = 0; i < 4; ++i) txtCmpte[i].SetText(d.*kEtiquetasGraficos[i]);
  for (int k = 0; k < 2; ++k) {
    const Eje e = EjeDe(k);
    const EjeGrafico& eje = k == 0 ? d.ejeX : d.ejeY;
    // The stored flag goes through EstadoCasilla to become a checkbox state.
    e.automatico->SetValue(EstadoCasilla(eje.automatico));
    e.minimo->SetText(eje.minimo.texto);
    e.maximo->SetText(eje.maximo.texto);
    e.paso->SetText(eje.paso.texto);
  }
  chkGrid[0].SetValue(EstadoCasilla(d.rejillaGruesa));
  chkGrid[1].SetValue(EstadoCasilla(d.rejillaFina));
  // Called after the values are loaded so the limit boxes start enabled or disabled to match the
  // flags.
  chkXAutom_Click();
  chkYAutom_Click();
}

// An automatic axis takes its minimum and maximum from the data; its step stays the operator's.
void frmOpciones::chkXAutom_Click() {
  // Any state other than checked, grayed included, leaves the limits editable.
  const bool manual = chkXAutom.Value() != corvane::forms::vbChecked;
  for (corvane::forms::Control* c : std::initializer_list<corvane::forms::Control*>{&txtXMin, &txtXMax, &lblXMin, &lblXMax}) c->SetEnabled(manual);
}
void frmOpciones::chkYAutom_Click() {
  const bool manual = chkYAutom.Value() != corvane::forms::vbChecked;
  for (corvane::forms::Control* c : std::initializer_list<corvane::forms::Control*>{&txtYMin, &txtYMax, &lblYMin, &lblYMax}) c->SetEnabled(manual);
}

namespace {

// The value of a box an axis check has found to be a number (an empty box is 0).
double Valor(const corvane::forms::TextBox& caja) { return text::ParseDecimal(caja.Text()).value_or(0); }

}  // namespace

// Returns true when it refused, after setting the box to 0 and focusing it. The minimum and
// maximum of an automatic axis are not checked because the data give them, but its step always is.
bool frmOpciones::NoEsNumero(int k, corvane::forms::TextBox& caja) {
  const Eje e = EjeDe(k);
  if (&caja != e.paso && e.automatico->Value() == corvane::forms::vbChecked) return false;
  const std::string eje = k == 0 ? "X" : "Y";
  // The message names the box: MÍN. or MÁX. with the axis letter, or the table's step name.
  const std::string nombre = &caja == e.minimo ? "MÍN. " + eje : &caja == e.maximo ? "MÁX. " + eje : kEjes[k].nombrePaso;
  if (RealSinRango(caja.Text(), nombre)) return false;
  caja.SetText("0");
  corvane::config::PonFoco(caja);
  return true;
}

bool frmOpciones::CompruebaMinimo(int k) {
  const Eje e = EjeDe(k);
  // Every box of the axis must be a number first, the minimum tested first so that its own error
  // shows before the others.
  if (NoEsNumero(k, *e.minimo) || NoEsNumero(k, *e.maximo) || NoEsNumero(k, *e.paso)) return true;
  // An automatic axis needs no order between its limits; a manual one needs the maximum strictly
  // above the minimum.
  if (e.automatico->Value() == corvane::forms::vbChecked || Valor(*e.maximo) > Valor(*e.minimo)) return false;
  corvane::forms::MsgBox(kEjes[k].minimoTexto, corvane::forms::vbExclamation, "OUT OF RANGE");
  // The minimum is pulled one step below the maximum: maximum 10 and step 2 give 8.
  e.minimo->SetText(text::FormatNumber(Valor(*e.maximo) - Valor(*e.paso), text::NumberForm::Plain));
  corvane::config::PonFoco(*e.minimo);
  return true;
}

bool frmOpciones::CompruebaMaximo(int k) {
  const Eje e = EjeDe(k);
  // The same checks with the maximum tested first; a bad order moves the maximum one step above
  // the minimum, so minimum 3 and step 0.5 give 3.5.
  if (NoEsNumero(k, *e.maximo) || NoEsNumero(k, *e.minimo) || NoEsNumero(k, *e.paso)) return true;
  if (e.automatico->Value() == corvane::forms::vbChecked || Valor(*e.maximo) > Valor(*e.minimo)) return false;
  corvane::forms::MsgBox(kEjes[k].maximoTexto, corvane::forms::vbExclamation, "OUT OF RANGE");
  e.maximo->SetText(text::FormatNumber(Valor(*e.minimo) + Valor(*e.paso), text::NumberForm::Plain));
  corvane::config::PonFoco(*e.maximo);
  return true;
}

bool frmOpciones::CompruebaPaso(int k) {
  const Eje e = EjeDe(k);
  if (NoEsNumero(k, *e.paso)) return true;
  // An automatic axis only needs a non-zero step, and its refusal leaves the text as typed.
  if (e.automatico->Value() == corvane::forms::vbChecked) {
    if (Valor(*e.paso) != 0) return false;
    corvane::forms::MsgBox(kEjes[k].ceroPaso, corvane::forms::vbExclamation, "OUT OF RANGE: OPTIONS");
    corvane::config::PonFoco(*e.paso);
    return true;
  }
  // A fixed axis whose minimum or maximum is 0 leaves its step unchecked.
  if (NoEsNumero(k, *e.minimo) || NoEsNumero(k, *e.maximo)) return true;
  const double minimo = Valor(*e.minimo), maximo = Valor(*e.maximo);
  if (minimo == 0 || maximo == 0) return false;
  // A manual step must lie between 0.01 and the span: minimum 2 and maximum 8 allow 0.01 to 6. A
  // refused one is reset to 5 on X or to 10 on Y.
  if (CompruebaRangoReal(e.paso->Text(), {.minimo = "0.01",
                                          .maximo = ComaAPunto(text::FormatNumber(maximo - minimo, text::NumberForm::Plain)),
                                          .nombre = kEjes[k].nombrePaso, .simbolo = kEjes[k].simboloPaso,
                                          .unidades = "", .titulo = ""}))
    return false;
  e.paso->SetText(kEjes[k].pasoReinicio);
  corvane::config::PonFoco(*e.paso);
  return true;
}

void frmOpciones::txtXMin_LostFocus() { CompruebaMinimo(0); }
void frmOpciones::txtXMax_LostFocus() { CompruebaMaximo(0); }
void frmOpciones::txtXPaso_LostFocus() { CompruebaPaso(0); }
void frmOpciones::txtYMin_LostFocus() { CompruebaMinimo(1); }
void frmOpciones::txtYMax_LostFocus() { CompruebaMaximo(1); }
void frmOpciones::txtYPaso_LostFocus() { CompruebaPaso(1); }

void frmOpciones::cmdAceptar_Click() {
  using corvane::forms::vbGrayed;
  RegistroGraficos& d = DatosGraficos;
  // An empty title becomes the name of the current data file, and an empty label becomes "#".
  d.titulo = txtTitulo.Text().empty() ? NombreFichero(FicheroDatosActual) : txtTitulo.Text();
  for (int i = 0; i < 4; ++i) {
    const std::string& etiqueta = txtCmpte[i].Text();
    d.*kEtiquetasGraficos[i] = etiqueta.empty() ? "#" : etiqueta;
  }
  // Each limit and step is stored as the number it is read as: a box that holds none is refused
  // first (an automatic axis's limits, which the data give, are kept as numbers or 0).
  for (int k = 0; k < 2; ++k) {
    const Eje e = EjeDe(k);
    // A box that isn't a number stops OK here, when only the title and labels have been stored.
    if (NoEsNumero(k, *e.minimo) || NoEsNumero(k, *e.maximo) || NoEsNumero(k, *e.paso)) return;
  }
  // Each as its box shows it, read whole; an empty box (an automatic axis's limit the data give) is 0.
  auto numero = [](const corvane::forms::TextBox& caja) {
    return corvane::text::LeeNumero(caja.Text()).value_or(corvane::text::NumeroDe("0"));
  };
  for (int k = 0; k < 2; ++k) {
    const Eje e = EjeDe(k);
    // Named first: GCC 12 under AddressSanitizer fails on a brace list assigned to a conditional.
    EjeGrafico& eje = k == 0 ? d.ejeX : d.ejeY;
    eje = {Casilla(*e.automatico), numero(*e.minimo), numero(*e.maximo), numero(*e.paso)};
  }
  d.rejillaGruesa = Casilla(chkGrid[0]);
  d.rejillaFina = Casilla(chkGrid[1]);

  for (int k = 0; k < 2; ++k) {
    const Eje e = EjeDe(k);
    // A manual axis whose limits are both 0 is refused as having no edges; a grayed Automatic box
    // is refused by the first entry.
    const bool sinBordes =
        e.automatico->Value() == corvane::forms::vbUnchecked && Valor(*e.minimo) == 0 && Valor(*e.maximo) == 0;
    // PrimeraFalla takes entries of condition, message and caption, and OK returns when it reports
    // a failure.
    if (PrimeraFalla({{e.automatico->Value() == vbGrayed, kEjes[k].automaticoTexto, "OUT OF RANGE"},
                                        {sinBordes, kEjes[k].bordeTexto, kEjes[k].bordeTitulo}}))
      return;
    // Only the maximum and the step are checked again; the maximum's check tests the same order
    // between the limits as CompruebaMinimo would.
    if (CompruebaMaximo(k) || CompruebaPaso(k)) return;
  }
  if (PrimeraFalla(
          {{chkGrid[0].Value() == vbGrayed, "Coarse grid option is not enter properly", "OUT OF RANGE"},
           {chkGrid[1].Value() == vbGrayed, "Fine grid option is not enter properly", "OUT OF RANGE"}}))
    return;
  // The record was filled above, so unloading only closes the window.
  Unload(*this);
}

// Cancel leaves DatosGraficos as it was.
void frmOpciones::cmdCancelar_Click() { Unload(*this); }

// Help is shown through the common dialog that belongs to this window.
void frmOpciones::cmdAyuda_Click() { corvane::config::MuestraAyuda(dlgOpciones); }

}  // namespace corvane::results

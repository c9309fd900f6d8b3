/*
 * Shows and edits the graph choices kept in DatosGraficos, with captions chosen by the current
 * geometry TipoActual. Form_Load copies each stored mark into its box, then runs the cut handlers
 * so that the dependent boxes and buttons start enabled or disabled to match. The cut buttons open
 * frmCortes modally through AbreCortes, which passes the argument through the shared
 * ArgumentoCortes and the axis text through the cut window's label. OK writes every box back,
 * clears the cut-list flags no longer in force, and closes only when none of its ordered checks
 * fails. Cancel closes without writing DatosGraficos.
 */
#include "results/frmGraficos.h"

#include "config/Configuracion.h"
#include "config/EditorComun.h"
#include "platform/text/vbtext.h"
#include "results/CajasResultados.h"
#include "results/Representacion.h"
#include "results/frmCortes.h"
#include "results/frmOpciones.h"

namespace corvane::results {

namespace text = corvane::text;

namespace {

// Captions, cut names and axis labels of the two arguments, by geometry.
struct TextosGeometria {
  const char* tipo;
  const char* cortes3;
  const char* boton3;
  const char* cortes4;
  const char* boton4;
  const char* nombre3;
  const char* nombre4;
  const char* eje3;
  const char* eje4;
};

// The eje3 and eje4 texts must match, character for character, the axis captions that
// frmCortes::LimitesCorte compares to choose units and number format. The & in each caption marks
// its access key.
const TextosGeometria kGeometriasGraficos[] = {
    {"ESFERICO", "Cor&tes Theta", "&Theta Cte", "Cort&es Phi", "&Phi Cte", "CORTES EN THETA", "CORTES EN PHI",
     "Theta (°)", "Phi (°)"},
    {"CILINDRICO", "Cor&tes Phi", "&Phi Cte", "Cort&es Z", "&Z Cte", "CORTES EN PHI", "CORTES EN Z", "Phi (°)",
     "Z (cm)"},
    {"PLANO", "Cor&tes X", "&X Cte", "Cort&es Y", "&Y Cte", "CORTES EN X", "CORTES EN Y", "X (cm)", "Y (cm)"},
    {"UV", "Cor&tes U", "&U Cte", "Cort&es V", "&V Cte", "CORTES EN U", "CORTES EN V", "U", "V"},
};
// Used for any other TipoActual: generic captions, empty names in the check messages, and no axis
// label, so AbreCortes leaves the cut window's label as it was.
const TextosGeometria kOtra = {"", "Cuts Arg3", "Arg3 Cte", "Cuts Arg4", "Arg4 Cte", "", "", nullptr, nullptr};

// Linear search by exact text; the first geometry whose tipo equals TipoActual is returned.
const TextosGeometria& Textos() {
  for (const TextosGeometria& g : kGeometriasGraficos)
    if (TipoActual == g.tipo) return g;
  return kOtra;
}

}  // namespace

frmGraficos::frmGraficos()
    : Form("frmGraficos", "REPRESENTATION", {0, 0, 6960, 5280}),
      fraTipos(this, "fraTipos", {120, 120, 3255, 4035}, "TYPES"),
      chk3D(this, "chk3D", {240, 360, 2775, 255}, "3D Rad. pattern"),
      chkZonasNivel(this, "chkZonasNivel", {240, 720, 2775, 255}, "Level zones"),
      chkCurvasNivel(this, "chkCurvasNivel", {240, 1080, 2775, 255}, "Contour"),
      chkArg3Cte(this, "chkArg3Cte", {240, 1680, 1815, 255}, "Cuts Arg3"),
      chkTodos3(this, "chkTodos3", {2160, 1680, 855, 255}, "All"),
      cmdArg3Cortes(this, "cmdArg3Cortes", {480, 2010, 1575, 375}, "Arg3 Cte"),
      chkArg4Cte(this, "chkArg4Cte", {240, 2760, 1815, 255}, "Cuts Arg4"),
      chkTodos4(this, "chkTodos4", {2160, 2760, 855, 255}, "All"),
      cmdArg4Cortes(this, "cmdArg4Cortes", {480, 3090, 1575, 375}, "Arg4 Cte"),
      fraDatos(this, "fraDatos", {3495, 120, 3255, 4035}, "DATA"),
      chkModulo(this, "chkModulo", {240, 360, 1155, 255}, "Module"),
      chkFase(this, "chkFase", {240, 720, 1155, 255}, "Phase"),
      fraCmptes(this, "fraCmptes", {1440, 240, 1695, 855}, ""),
      chkXPD(this, "chkXPD", {240, 1680, 2775, 255}, "XP&D"),
      chkRelAxial(this, "chkRelAxial", {240, 2040, 2775, 255}, "Axial ratio"),
      chkGuardar(this, "chkGuardar", {240, 2640, 2775, 255}, "Autom. save"),
      cmdOpciones(this, "cmdOpciones", {240, 3240, 1575, 375}, "Options..."),
      cmdAceptar(this, "cmdAceptar", {600, 4320, 1695, 375}, "&OK"),
      cmdCancelar(this, "cmdCancelar", {2640, 4320, 1695, 375}, "&CANCEL"),
      cmdAyuda(this, "cmdAyuda", {4680, 4320, 1695, 375}, "&HELP"),
      dlgGraficos(this, "dlgGraficos") {
  using namespace corvane::forms;
  SetBorderStyle(vbFixedSingle);
  SetMaxButton(false);
  SetMinButton(false);
  SetStartUpPosition(vbStartUpOwner);

  for (Control* c : std::initializer_list<Control*>{&chk3D, &chkZonasNivel, &chkCurvasNivel, &chkArg3Cte, &chkTodos3,
                                                    &cmdArg3Cortes, &chkArg4Cte, &chkTodos4, &cmdArg4Cortes})
    c->SetContainer(&fraTipos);
  for (Control* c : std::initializer_list<Control*>{&chkModulo, &chkFase, &fraCmptes, &chkXPD, &chkRelAxial, &chkGuardar,
                                                    &cmdOpciones})
    c->SetContainer(&fraDatos);
  // The two component boxes form a control array inside fraCmptes, reached as chkCmptes[0] and
  // chkCmptes[1]. SetTabOrder below needs both to have been added already.
  chkCmptes.Add(0, Rect{120, 180, 1500, 255}, std::string("1 Component")).SetContainer(&fraCmptes);
  chkCmptes.Add(1, Rect{120, 510, 1500, 255}, std::string("2 Component")).SetContainer(&fraCmptes);
  // The Click handlers below decide later which of these become enabled.
  for (Control* c : std::initializer_list<Control*>{&cmdArg3Cortes, &cmdArg4Cortes, &chkTodos3, &chkTodos4, &fraCmptes,
                                                    &chkCmptes[0], &chkCmptes[1]})
    c->SetEnabled(false);

  // Enter anywhere in the window acts as OK, and Esc acts as Cancel.
  cmdAceptar.SetDefault(true);
  cmdCancelar.SetCancel(true);
  // Tab in reading order: TYPES, then DATA (the field boxes, their components beside them, the
  // relations), then OK, CANCEL and HELP.
  SetTabOrder({&chk3D, &chkZonasNivel, &chkCurvasNivel, &chkArg3Cte, &chkTodos3, &cmdArg3Cortes, &chkArg4Cte, &chkTodos4,
               &cmdArg4Cortes, &chkModulo, &chkFase, &chkCmptes[0], &chkCmptes[1], &chkXPD, &chkRelAxial, &chkGuardar,
               &cmdOpciones, &cmdAceptar, &cmdCancelar, &cmdAyuda});

  chkArg3Cte.OnClick = [this] { chkArg3Cte_Click(); };
  chkTodos3.OnClick = [this] { chkTodos3_Click(); };
  chkArg4Cte.OnClick = [this] { chkArg4Cte_Click(); };
  chkTodos4.OnClick = [this] { chkTodos4_Click(); };
  chkModulo.OnClick = [this] { chkModulo_Click(); };
  chkFase.OnClick = [this] { chkFase_Click(); };
  cmdArg3Cortes.OnClick = [this] { cmdArg3Cortes_Click(); };
  cmdArg4Cortes.OnClick = [this] { cmdArg4Cortes_Click(); };
  cmdOpciones.OnClick = [this] { cmdOpciones_Click(); };
  cmdAceptar.OnClick = [this] { cmdAceptar_Click(); };
  cmdCancelar.OnClick = [this] { cmdCancelar_Click(); };
  cmdAyuda.OnClick = [this] { cmdAyuda_Click(); };
}

void frmGraficos::Form_Load() {
  const TextosGeometria& g = Textos();
  chkArg3Cte.SetCaption(g.cortes3);
  cmdArg3Cortes.SetCaption(g.boton3);
  chkArg4Cte.SetCaption(g.cortes4);
  cmdArg4Cortes.SetCaption(g.boton4);

  // Each stored Marca becomes a box state through EstadoCasilla, the counterpart of the Casilla
  // calls that OK uses to read the boxes back.
  const RegistroGraficos& d = DatosGraficos;
  chk3D.SetValue(EstadoCasilla(d.tresD));
  chkZonasNivel.SetValue(EstadoCasilla(d.zonasNivel));
  chkCurvasNivel.SetValue(EstadoCasilla(d.curvasNivel));
  chkArg3Cte.SetValue(EstadoCasilla(d.arg3.cortes));
  chkTodos3.SetValue(EstadoCasilla(d.arg3.todos));
  // With no list in force, the argument gets a one-entry list of a default Numero, which the OK
  // check reads through vacio. This replacement happens on load, and Cancel does not undo it.
  if (!DatosRepresentacion.secciones.cortesArg3) CortesArg3 = {corvane::text::Numero{}};
  chkArg4Cte.SetValue(EstadoCasilla(d.arg4.cortes));
  chkTodos4.SetValue(EstadoCasilla(d.arg4.todos));
  if (!DatosRepresentacion.secciones.cortesArg4) CortesArg4 = {corvane::text::Numero{}};
  chkModulo.SetValue(EstadoCasilla(d.modulo));
  chkFase.SetValue(EstadoCasilla(d.fase));
  chkCmptes[0].SetValue(EstadoCasilla(d.componente1));
  chkCmptes[1].SetValue(EstadoCasilla(d.componente2));
  chkXPD.SetValue(EstadoCasilla(d.xpd));
  chkRelAxial.SetValue(EstadoCasilla(d.relacionAxial));
  chkGuardar.SetValue(EstadoCasilla(d.salvar));
  chkArg3Cte_Click();
  chkArg4Cte_Click();
}

// Cuts of an argument: "All" only for ticked cuts, and the list of values only without "All".
void frmGraficos::chkArg3Cte_Click() {
  using corvane::forms::vbChecked;
  // Example: with cuts ticked and All ticked, chkTodos3 is enabled and the values button is
  // disabled. Unticking cuts disables both, whatever All holds.
  const bool cortes = chkArg3Cte.Value() == vbChecked;
  chkTodos3.SetEnabled(cortes);
  cmdArg3Cortes.SetEnabled(cortes && chkTodos3.Value() != vbChecked);
}
// Reacts to All alone. While the cuts box is unticked, chkArg3Cte_Click keeps chkTodos3 disabled,
// so a user's click cannot reach here.
void frmGraficos::chkTodos3_Click() { cmdArg3Cortes.SetEnabled(chkTodos3.Value() != corvane::forms::vbChecked); }
void frmGraficos::chkArg4Cte_Click() {
  using corvane::forms::vbChecked;
  const bool cortes = chkArg4Cte.Value() == vbChecked;
  chkTodos4.SetEnabled(cortes);
  cmdArg4Cortes.SetEnabled(cortes && chkTodos4.Value() != vbChecked);
}
void frmGraficos::chkTodos4_Click() { cmdArg4Cortes.SetEnabled(chkTodos4.Value() != corvane::forms::vbChecked); }

// The components only matter for the module and phase plots; they keep their states meanwhile.
void frmGraficos::ReglaComponentes() {
  using corvane::forms::vbChecked;
  const bool componentes = chkModulo.Value() == vbChecked || chkFase.Value() == vbChecked;
  fraCmptes.SetEnabled(componentes);
  chkCmptes[0].SetEnabled(componentes);
  chkCmptes[1].SetEnabled(componentes);
}
void frmGraficos::chkModulo_Click() { ReglaComponentes(); }
void frmGraficos::chkFase_Click() { ReglaComponentes(); }

void frmGraficos::AbreCortes(const char* argumento, corvane::forms::CheckBox& casilla, const char* eje) {
  // Set before the cut window is fetched and shown, because its Form_Load and its range lookup
  // read ArgumentoCortes to pick CortesArg3 or CortesArg4 and the matching output range.
  ArgumentoCortes = argumento;
  frmCortes& cortes = corvane::forms::The<frmCortes>();
  // The frame takes the box's caption, access-key marker included; for example "Cor&tes Theta" for
  // the spherical geometry.
  cortes.fraCortes.SetCaption(casilla.Caption());
  // The label text drives the units and format that the cut window gives each value. With no
  // geometry match it is left untouched.
  if (eje != nullptr) cortes.lblEje.SetCaption(eje);
  // Cancel with no cut takes back the cuts of this argument.
  cortes.CasillaQueDesmarca = &casilla;
  // Modal: this call returns only after the cut window closes, so the cut lists are settled before
  // OK here tests them.
  cortes.Show(corvane::forms::vbModal, this);
}
void frmGraficos::cmdArg3Cortes_Click() { AbreCortes("ARG3", chkArg3Cte, Textos().eje3); }
void frmGraficos::cmdArg4Cortes_Click() { AbreCortes("ARG4", chkArg4Cte, Textos().eje4); }

// The options window opens modally too; nothing in this file reads what it sets.
void frmGraficos::cmdOpciones_Click() { corvane::forms::The<frmOpciones>().Show(corvane::forms::vbModal, this); }

void frmGraficos::cmdAceptar_Click() {
  using text::kCrLf;
  RegistroGraficos& d = DatosGraficos;
  // Casilla turns each box into a Marca: Si, No, or Ilegible for a greyed box. DatosGraficos is
  // written before the checks, so a failed check leaves the new marks stored while the window
  // stays open.
  d.tresD = Casilla(chk3D);
  d.zonasNivel = Casilla(chkZonasNivel);
  d.curvasNivel = Casilla(chkCurvasNivel);
  d.arg3 = {.cortes = Casilla(chkArg3Cte), .todos = Casilla(chkTodos3)};
  d.arg4 = {.cortes = Casilla(chkArg4Cte), .todos = Casilla(chkTodos4)};
  d.modulo = Casilla(chkModulo);
  d.fase = Casilla(chkFase);
  d.componente1 = Casilla(chkCmptes[0]);
  d.componente2 = Casilla(chkCmptes[1]);
  d.xpd = Casilla(chkXPD);
  d.relacionAxial = Casilla(chkRelAxial);
  d.salvar = Casilla(chkGuardar);
  // Without cuts, or with all of them, a list of values is no longer in force.
  SeccionesRepresentacion& secciones = DatosRepresentacion.secciones;
  // Also cleared before the checks, so a later failure still leaves these flags off. frmCortes
  // reloads a list only while its flag is on.
  if (d.arg3.cortes == Marca::No || d.arg3.todos == Marca::Si) secciones.cortesArg3 = false;
  if (d.arg4.cortes == Marca::No || d.arg4.todos == Marca::Si) secciones.cortesArg4 = false;

  const TextosGeometria& g = Textos();
  const std::string nombre3 = g.nombre3, nombre4 = g.nombre4;
  // A list counts as empty when it has no entry or its first entry is not Presente; only the first
  // entry is looked at.
  auto vacio = [](const std::vector<corvane::text::Numero>& cortes) { return cortes.empty() || !cortes[0].Presente(); };
  // A greyed box is neither ticked nor not ticked: it counts as chosen in the "one of" checks.
  const Marca G = Marca::Ilegible, S = Marca::Si, N = Marca::No;
  // PrimeraFalla receives the condition, message and title triples in this order, so their order
  // decides which entry counts as the first failure; a true result keeps the window open. Example:
  // Module ticked with both components unticked fails the component entry, unless an earlier entry
  // has already failed.
  if (PrimeraFalla({
      {d.tresD == G, "3D radiation pattern is not properly indicated.", "OUT OF RANGE"},
      {d.zonasNivel == G, "Level zone option is not properly indicated.", "OUT OF RANGE"},
      {d.curvasNivel == G, "Contour option is not properly indicated.", "OUT OF RANGE"},
      {d.arg3.cortes == G, "La opción " + nombre3 + " no está correctamente indicada", "FUERA DE RANGO"},
      {d.arg3.todos == G, "All " + nombre3 + " option is not properly indicated.", "OUT OF RANGE"},
      {d.arg3.cortes == S && d.arg3.todos == N && vacio(CortesArg3),
       "If you select " + nombre3 + " option, you must select" + kCrLf + "at least one.", "OUT OF RANGE"},
      {d.arg4.cortes == G, nombre4 + " option is not properly indicated.", "OUT OF RANGE"},
      {d.arg4.todos == G, "All " + nombre4 + " option is not properly indicated.", "OUT OF RANGE"},
      {d.arg4.cortes == S && d.arg4.todos == N && vacio(CortesArg4),
       "If you select " + nombre4 + " option, you must select" + kCrLf + "at least one.", "OUT OF RANGE"},
      {d.modulo == N && d.fase == N && d.xpd == N && d.relacionAxial == N,
       "You must select one of these" + kCrLf + "four options: Module, Phase, XPD and/or Axial Re.", "WARNING RESULTS"},
      {d.modulo == G, "Module option is not properly indicated.", "OUT OF RANGE"},
      {d.fase == G, "Phase option is not properly indicated.", "OUT OF RANGE"},
      {(d.modulo == S || d.fase == S) && d.componente1 == N && d.componente2 == N,
       "You must select at least one of these" + kCrLf + "two options: 1st Component 1 and/or 2nd Component.",
       "WARNING RESULTS"},
      {d.componente1 == G, "1st component is not properly indicated.", "OUT OF RANGE"},
      {d.componente2 == G, "2nd component is not properly indicated.", "OUT OF RANGE"},
      {d.xpd == G, "XPD option is not properly indicated.", "OUT OF RANGE"},
      {d.relacionAxial == G, "Axial re. option is not properly indicated.", "OUT OF RANGE"},
      {d.salvar == G, "Automatic save optin is not properly indicated.", "OUT OF RANGE"},
  }))
    return;
  // Reached only when every check has passed.
  Unload(*this);
}

// DatosGraficos is left as it was, since only OK writes it.
void frmGraficos::cmdCancelar_Click() {
  // A new definition that leaves its graphs unset draws none.
  if (CargandoDefinicion == 0)
    if (CasillaQueDesmarca != nullptr) CasillaQueDesmarca->SetValue(corvane::forms::vbUnchecked);
  Unload(*this);
}

void frmGraficos::cmdAyuda_Click() { corvane::config::MuestraAyuda(dlgGraficos); }

}  // namespace corvane::results

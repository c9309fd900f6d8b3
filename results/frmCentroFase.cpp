#include "results/frmCentroFase.h"

#include "config/EditorComun.h"
#include "platform/text/vbtext.h"
#include "results/CajasResultados.h"
#include "results/ProcResultados.h"
#include "results/Representacion.h"
#include "base/Funciones.h"

namespace corvane::results {

namespace text = corvane::text;

namespace {

const char* const kCortes[4] = {"0", "45", "90", "135"};

// The check of the largest first argument, by geometry.
struct Limite {
  const char* tipo;
  const char* etiqueta;
  const char* formato;
  const char* nombre;
  const char* simbolo;
  const char* unidades;
};
const Limite kLimites[] = {
    {"ESFERICO", "Theta", "0.00", "THETA F.", "Theta F.", " (°)"},
    {"CILINDRICO", "Phi", "0.00", "PHI F.", "Phi F.", " (°)"},
    {"PLANO", "X", "0.00", "X FIN.", "X Fin.", " (cm)"},
    {"UV", "U", "0.0000000000", "U FIN.", "U Fin.", " "},
};

const Limite* LimiteActual() {
  for (const Limite& l : kLimites)
    if (TipoActual == l.tipo) return &l;
  return nullptr;
}

}  // namespace

frmCentroFase::frmCentroFase()
    : Form("frmCentroFase", "Phase center calculation", {0, 0, 5640, 3300}),
      fraCentroFase(this, "fraCentroFase", {120, 120, 5295, 2055}, "PHASE CENTER"),
      lblComponente(this, "lblComponente", {240, 390, 1215, 255}, "Component"),
      cboComponente(this, "cboComponente", {1560, 330, 855, 315}, corvane::forms::vbComboDropdownList),
      lblCortes(this, "lblCortes", {240, 930, 1215, 255}, "Cuts"),
      lblArg3(this, "lblArg3", {240, 1530, 1215, 255}, "Max. Arg3"),
      txtArg3max(this, "txtArg3max", {1560, 1470, 1215, 315}),
      cmdAceptar(this, "cmdAceptar", {420, 2400, 1455, 375}, "&OK"),
      cmdCancelar(this, "cmdCancelar", {2040, 2400, 1455, 375}, "&CANCEL"),
      cmdAyuda(this, "cmdAyuda", {3660, 2400, 1455, 375}, "&HELP"),
      dlgCentroFase(this, "dlgCentroFase") {
  using corvane::forms::Rect;
  SetBorderStyle(corvane::forms::vbSizable);
  // Over the representation window that opens it, not where the window system puts new windows
  // (the corner of the screen when it has no placement of its own).
  SetStartUpPosition(corvane::forms::vbStartUpOwner);
  for (corvane::forms::Control* c : std::initializer_list<corvane::forms::Control*>{&lblComponente, &cboComponente, &lblCortes, &lblArg3, &txtArg3max})
    c->SetContainer(&fraCentroFase);
  // Each cut box wide enough for "135" beside its mark, its degree sign after it.
  for (int i = 0; i < 4; ++i) {
    chkCortes.Add(i, Rect{1560 + i * 930, 900, 720, 255}, std::string(kCortes[i])).SetContainer(&fraCentroFase);
    lblGrados.Add(i, Rect{2280 + i * 930, 900, 150, 255}, std::string("º")).SetContainer(&fraCentroFase);
  }
  lblGrados.Add(4, Rect{2835, 1500, 135, 255}, std::string("º")).SetContainer(&fraCentroFase);
  // Enter presses OK and Esc CANCEL, as in the other windows of the representation.
  cmdAceptar.SetDefault(true);
  cmdCancelar.SetCancel(true);
  // Tab in reading order: the component, the cuts, the range, then OK, CANCEL and HELP.
  SetTabOrder({&cboComponente, &chkCortes[0], &chkCortes[1], &chkCortes[2], &chkCortes[3], &txtArg3max, &cmdAceptar,
               &cmdCancelar, &cmdAyuda});

  txtArg3max.OnGotFocus = [this] { corvane::config::SeleccionaTodo(txtArg3max); };
  txtArg3max.OnKeyPress = [this](int& k) { txtArg3max_KeyPress(k); };
  txtArg3max.OnLostFocus = [this] { txtArg3max_LostFocus(); };
  cmdAceptar.OnClick = [this] { cmdAceptar_Click(); };
  cmdCancelar.OnClick = [this] { cmdCancelar_Click(); };
  cmdAyuda.OnClick = [this] { cmdAyuda_Click(); };
}

void frmCentroFase::Form_Load() {
  if (const Limite* l = LimiteActual()) lblArg3.SetCaption(l->etiqueta);
  cboComponente.AddItem("1");
  cboComponente.AddItem("2");
  // Only "1" or "2" can be chosen; another stored text leaves the list without a choice.
  const RegistroCentroFase& d = DatosCentroFase;
  const std::string& componente = d.componente.texto;
  if (!componente.empty() && cboComponente.Find(componente) >= 0) cboComponente.SetText(componente);
  for (int i = 0; i < 4; ++i) {
    const text::Numero& corte = d.cortes[static_cast<std::size_t>(i)];
    chkCortes[i].SetValue(corte.Presente() && corte.valor != -1 ? corvane::forms::vbChecked : corvane::forms::vbUnchecked);
  }
  txtArg3max.SetText(d.maximoArg3.texto);
}

void frmCentroFase::txtArg3max_KeyPress(int& KeyAscii) { corvane::config::FiltroDecimalConSigno(txtArg3max, KeyAscii); }

// Within the first argument's range in the measurement (from minus its end when the spherical
// measurement allows a symmetric theta range).
void frmCentroFase::txtArg3max_LostFocus() {
  const Limite* l = LimiteActual();
  const std::string formato = l != nullptr ? l->formato : "";
  std::string minimo, maximo;
  if (l != nullptr) {
    const Rango& theta = DatosInterpolacion.arg3.medida;
    const double inicio = theta.inicio.valor, fin = theta.fin.valor;
    const bool simetrico = TipoActual == "ESFERICO" && RangoThetaSimetrico;
    minimo = FormatoNumero(simetrico ? -fin : inicio, formato);
    maximo = FormatoNumero(fin, formato);
  }
  const bool valido = CompruebaRangoReal(txtArg3max.Text(), {.minimo = minimo, .maximo = maximo,
                                                             .nombre = l != nullptr ? l->nombre : "",
                                                             .simbolo = l != nullptr ? l->simbolo : "",
                                                             .unidades = l != nullptr ? l->unidades : "", .titulo = ""});
  if (!valido) {
    txtArg3max.SetText(maximo);
    corvane::config::PonFoco(txtArg3max);
  }
  txtArg3max.SetText(ValorCaja(txtArg3max.Text(), formato));
  txtArg3max.SetSelStart(0);
  refusado_ = !valido;
}

void frmCentroFase::cmdAceptar_Click() {
  // The maximum goes into the definition as the number its check took: OK pressed with Enter, the
  // focus still in its box, checks it first.
  if (txtArg3max.HasFocus()) {
    txtArg3max_LostFocus();
    if (refusado_) return;
  }
  bool alguno = false;
  for (int i = 0; i < 4; ++i) alguno = alguno || chkCortes[i].Value() == corvane::forms::vbChecked;
  if (!alguno) {
    corvane::forms::MsgBox("Please select at least one cut", corvane::forms::vbExclamation, "CUTS");
    return;
  }
  // The component and the cuts as the list and the boxes name them (each a number), the maximum as
  // its check took it.
  RegistroCentroFase& d = DatosCentroFase;
  d.componente = text::NumeroDe(cboComponente.Text());
  for (int i = 0; i < 4; ++i)
    d.cortes[static_cast<std::size_t>(i)] =
        text::NumeroDe(chkCortes[i].Value() == corvane::forms::vbChecked ? chkCortes[i].Caption() : "-1");
  d.maximoArg3 = NumeroDeCaja(txtArg3max.Text());
  Unload(*this);
}

void frmCentroFase::cmdCancelar_Click() { Unload(*this); }

void frmCentroFase::cmdAyuda_Click() { corvane::config::MuestraAyuda(dlgCentroFase); }

}  // namespace corvane::results

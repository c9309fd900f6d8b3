#include "results/frmCortes.h"

#include "config/EditorComun.h"
#include "platform/text/vbtext.h"
#include "results/ProcResultados.h"
#include "results/Representacion.h"
#include "base/Funciones.h"

namespace corvane::results {

namespace text = corvane::text;

frmCortes::frmCortes()
    : Form("frmCortes", "CUTS DEFINITION", {0, 0, 5160, 4200}),
      fraCortes(this, "fraCortes", {120, 120, 4815, 2955}, "??? = Cte"),
      lblEje(this, "lblEje", {240, 360, 855, 255}, "???  (?)"),
      txtCorte(this, "txtCorte", {240, 660, 1335, 315}),
      cmdAnadirCorte(this, "cmdAñadirCorte", {240, 1140, 1335, 375}, "&Add -->"),
      lstCortes(this, "lstCortes", {1800, 360, 2775, 1995}),
      cmdQuitarCorte(this, "cmdQuitarCorte", {1800, 2460, 1335, 375}, "--> &Erase"),
      cmdAceptar(this, "cmdAceptar", {240, 3240, 1455, 375}, "&OK"),
      cmdCancelar(this, "cmdCancelar", {1860, 3240, 1455, 375}, "&CANCEL"),
      cmdAyuda(this, "cmdAyuda", {3480, 3240, 1455, 375}, "&HELP"),
      dlgCortes(this, "dlgCortes") {
  SetBorderStyle(corvane::forms::vbFixedSingle);
  SetMaxButton(false);
  SetMinButton(false);
  SetStartUpPosition(corvane::forms::vbStartUpOwner);
  for (corvane::forms::Control* c : std::initializer_list<corvane::forms::Control*>{&lblEje, &txtCorte, &cmdAnadirCorte, &lstCortes, &cmdQuitarCorte})
    c->SetContainer(&fraCortes);
  lblEje.SetAutoSize(true);
  cmdAnadirCorte.SetDefault(true);
  cmdCancelar.SetCancel(true);

  txtCorte.OnGotFocus = [this] { corvane::config::SeleccionaTodo(txtCorte); };
  txtCorte.OnKeyPress = [this](int& k) { txtCorte_KeyPress(k); };
  cmdAnadirCorte.OnClick = [this] { cmdAnadirCorte_Click(); };
  cmdQuitarCorte.OnClick = [this] { cmdQuitarCorte_Click(); };
  lstCortes.OnDblClick = [this] { cmdQuitarCorte_Click(); };
  lstCortes.OnKeyPress = [this](int& k) { lstCortes_KeyPress(k); };
  cmdAceptar.OnClick = [this] { cmdAceptar_Click(); };
  cmdCancelar.OnClick = [this] { cmdCancelar_Click(); };
  cmdAyuda.OnClick = [this] { cmdAyuda_Click(); };
}

void frmCortes::Form_Load() {
  const SeccionesRepresentacion& secciones = DatosRepresentacion.secciones;
  if (ArgumentoCortes == "ARG3" && secciones.cortesArg3)
    for (const text::Numero& c : CortesArg3) lstCortes.AddItem(c.texto);
  else if (ArgumentoCortes == "ARG4" && secciones.cortesArg4)
    for (const text::Numero& c : CortesArg4) lstCortes.AddItem(c.texto);
}

frmCortes::Limites frmCortes::LimitesCorte() const {
  Limites l;
  const bool arg3 = ArgumentoCortes == "ARG3";
  const Rango& salida = (arg3 ? DatosInterpolacion.arg3 : DatosInterpolacion.arg4).salida;
  l.minimo = salida.inicio;
  l.maximo = salida.fin;
  const std::string& eje = lblEje.Caption();
  if (eje == "Theta (°)" || eje == "Phi (°)") {
    l.unidades = " (°)";
    l.formato = "0.00";
  } else if (eje == "X (cm)" || eje == "Y (cm)" || eje == "Z (cm)") {
    l.unidades = " (cm)";
    l.formato = "0.00";
  } else if (eje == "U" || eje == "V") {
    l.formato = "0.0000000000";
  }
  return l;
}

void frmCortes::txtCorte_KeyPress(int& KeyAscii) {
  if (KeyAscii == corvane::forms::vbKeyReturn) {
    KeyAscii = 0;
    cmdAnadirCorte_Click();
    return;
  }
  corvane::config::FiltroDecimalConSigno(txtCorte, KeyAscii);
}

void frmCortes::cmdAnadirCorte_Click() {
  // The button is the window's default, so every Enter reaches it. A cut is added by the button
  // itself (a click or Alt+A give it the focus first) and by Enter in the entry box; Enter in the
  // list removes its selected cut, and Enter anywhere else adds nothing.
  if (ActiveControl() == &lstCortes) {
    cmdQuitarCorte_Click();
    return;
  }
  if (ActiveControl() != &cmdAnadirCorte && ActiveControl() != &txtCorte) return;
  const Limites l = LimitesCorte();
  // The cut is read whole first: a text that is no number is out of every range (its box), and is
  // compared with no listed cut.
  const std::optional<double> valor = text::ParseDecimal(txtCorte.Text());
  if (valor) {
    for (const std::string& c : lstCortes.Items()) {
      if (text::ParseDecimal(c) != valor) continue;
      corvane::forms::MsgBox("El corte indicado ya existe", corvane::forms::vbExclamation, "ERROR CORTES");
      return;
    }
  }
  if (CompruebaRangoReal(txtCorte.Text(), {.minimo = l.minimo, .maximo = l.maximo, .nombre = "CORTES",
                                           .simbolo = "Corte i", .unidades = l.unidades, .titulo = ""}))
    lstCortes.AddItem(FormatoNumero(*valor, l.formato));
  txtCorte.SetText("");
  corvane::config::PonFoco(txtCorte);
}

void frmCortes::cmdQuitarCorte_Click() {
  if (lstCortes.ListIndex() >= 0) lstCortes.RemoveItem(lstCortes.ListIndex());
}

void frmCortes::lstCortes_KeyPress(int& KeyAscii) {
  if (KeyAscii == corvane::forms::vbKeyReturn) cmdQuitarCorte_Click();
}

void frmCortes::cmdAceptar_Click() {
  if (lstCortes.ListCount() == 0) {
    corvane::forms::MsgBox("Enter at least one cut", corvane::forms::vbExclamation, "OUT OF RANGE: CUTS");
    return;
  }
  // Values that the output range no longer holds leave the list, one box each.
  const Limites l = LimitesCorte();
  bool quitados = false;
  for (int i = 0; i < lstCortes.ListCount();) {
    if (CompruebaRangoReal(lstCortes.List(i), {.minimo = l.minimo, .maximo = l.maximo, .nombre = "Cortes",
                                               .simbolo = "Corte i", .unidades = l.unidades, .titulo = ""})) {
      ++i;
      continue;
    }
    lstCortes.RemoveItem(i);
    corvane::config::PonFoco(txtCorte);
    quitados = true;
  }
  if (quitados) return;
  // Each cut as the list shows it, read whole (every entry is a number the range check took).
  std::vector<text::Numero> cortes;
  for (const std::string& c : lstCortes.Items()) cortes.push_back(text::NumeroDe(c));
  if (ArgumentoCortes == "ARG3") {
    DatosRepresentacion.secciones.cortesArg3 = true;
    CortesArg3 = cortes;
  } else if (ArgumentoCortes == "ARG4") {
    DatosRepresentacion.secciones.cortesArg4 = true;
    CortesArg4 = cortes;
  }
  Unload(*this);
}

void frmCortes::cmdCancelar_Click() {
  // No value at all: the graphs draw no cut of this argument.
  if (lstCortes.ListCount() == 0)
    if (CasillaQueDesmarca != nullptr) CasillaQueDesmarca->SetValue(corvane::forms::vbUnchecked);
  Unload(*this);
}

void frmCortes::cmdAyuda_Click() { corvane::config::MuestraAyuda(dlgCortes); }

}  // namespace corvane::results

/*
 * Editor window for the six drive axes of the controller configuration: a basic frame with ten
 * rows and an advanced frame with six, each row a control array holding one control per axis.
 * Form_Load fills the boxes from the values in use, or from the file read last when a file is
 * being opened, and keeps a snapshot in ValoresIniciales. Check boxes enable the rows of their
 * axis, and each text box is filtered as typed and checked when it loses focus. OK checks the
 * lists and every box, compares Valores() with the snapshot, and hands the outcome to
 * AceptaCambios to save or assign.
 */
#include "config/frmContr.h"

#include <vector>

#include "config/Configuracion.h"
#include "config/EditorComun.h"
#include "config/LectoresConfig.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"

namespace {

// Row captions and tops: the basic frame's rows, then the advanced frame's.
struct Renglon {
  const char* titulo;
  int top;
  bool avanzada;
};
// Indexed by row number 0 to 15, the same numbering as kFilasControlador and ControlFila. Rows 0
// to 9 sit in the basic frame and rows 10 to 15 in the advanced one, and each frame's tops start
// again at 540.
const Renglon kRenglones[16] = {
    {"Enabled axis", 540, false},  {"Limited axis", 870, false}, {"Upper limit", 1200, false},
    {"Lower limit", 1530, false},  {"Change offset", 1860, false}, {"Offset", 2190, false},
    {"Conversion factor", 2520, false}, {"Max. speed", 2880, false}, {"Pos. window", 3210, false},
    {"Sweep window", 3540, false}, {"Axis type", 540, true},     {"Upper range", 900, true},
    {"Lower range", 1230, true},   {"Invert limit", 1560, true}, {"Acel. Dist.", 1920, true},
    {"Decel. Dist.", 2250, true}};

}  // namespace

frmContr::frmContr()
    : Form("frmContr", "CONTROLLER CONFIGURATION", {0, 0, 9180, 8505}),
      fraBasica(this, "fraBasica", {60, 60, 9000, 3960}, "BASIC CONFIGURATION"),
      fraAvanzada(this, "fraAvanzada", {60, 4080, 9000, 2700}, "ADVANCE CONFIGURATION"),
      cmdAceptar(this, "cmdAceptar", {1200, 7020, 1695, 375}, "&OK"),
      cmdCancelar(this, "cmdCancelar", {3720, 7020, 1695, 375}, "&CANCEL"),
      cmdAyuda(this, "cmdAyuda", {6240, 7020, 1695, 375}, "&HELP"),
      dlgContr(this, "dlgContr") {
  using corvane::forms::ControlArray;
  using corvane::forms::Rect;
  using corvane::forms::TextBox;
  using corvane::forms::vbComboDropdown;
  SetBorderStyle(corvane::forms::vbFixedSingle);
  SetMaxButton(false);
  SetMinButton(false);
  SetStartUpPosition(corvane::forms::vbStartUpOwner);
  cmdAceptar.SetDefault(true);
  cmdCancelar.SetCancel(true);

  // Captions are placed 30 below their row's top, 1680 wide, at the left of their frame.
  for (int f = 0; f < 16; ++f)
    lblFila.Add(f, Rect{120, kRenglones[f].top + 30, 1680, 255}, std::string(kRenglones[f].titulo))
        .SetContainer(kRenglones[f].avanzada ? &fraAvanzada : &fraBasica);
  for (int i = 0; i < 6; ++i) {
    // Axis columns start at 1920 and step by 1170, so axis 6 (i = 5) sits at 7770 with a width of
    // 1095.
    const int x = 1920 + 1170 * i;
    const std::string eje = "Axis " + std::to_string(i + 1);
    lblEje.Add(i, Rect{x, 240, 1095, 255}, eje).SetContainer(&fraBasica);
    lblEjeav.Add(i, Rect{x, 240, 1095, 255}, eje).SetContainer(&fraAvanzada);
    // Rows 6, 10 and 13 are the drop-down lists and get height 315; every other control gets 285.
    auto sitio = [&](int f) { return Rect{x, kRenglones[f].top, 1095, f == 6 || f == 10 || f == 13 ? 315 : 285}; };
    chkEjeAct.Add(i, sitio(0), std::string()).SetContainer(&fraBasica);
    chkEjeLim.Add(i, sitio(1), std::string()).SetContainer(&fraBasica);
    txtLimitSup.Add(i, sitio(2), std::string()).SetContainer(&fraBasica);
    txtLimitInf.Add(i, sitio(3), std::string()).SetContainer(&fraBasica);
    chkDoreroOffset.Add(i, sitio(4), std::string()).SetContainer(&fraBasica);
    txtOffset.Add(i, sitio(5), std::string()).SetContainer(&fraBasica);
    cboFactorConv.Add(i, sitio(6), static_cast<int>(vbComboDropdown)).SetContainer(&fraBasica);
    txtVelMax.Add(i, sitio(7), std::string()).SetContainer(&fraBasica);
    txtVentPos.Add(i, sitio(8), std::string()).SetContainer(&fraBasica);
    txtVentReg.Add(i, sitio(9), std::string()).SetContainer(&fraBasica);
    cboTipoEje.Add(i, sitio(10), static_cast<int>(vbComboDropdown)).SetContainer(&fraAvanzada);
    txtRangoSup.Add(i, sitio(11), std::string()).SetContainer(&fraAvanzada);
    txtRangoInf.Add(i, sitio(12), std::string()).SetContainer(&fraAvanzada);
    cboInvLim.Add(i, sitio(13), static_cast<int>(vbComboDropdown)).SetContainer(&fraAvanzada);
    txtDistAcel.Add(i, sitio(14), std::string()).SetContainer(&fraAvanzada);
    txtDistDecel.Add(i, sitio(15), std::string()).SetContainer(&fraAvanzada);
  }

  // Tab in reading order: each table axis by axis, down each column (the basic one, then the
  // advanced one), then OK, CANCEL and HELP.
  std::vector<corvane::forms::Control*> orden;
  // Rows are picked per frame. The basic frame's order is therefore axis 1's rows 0 to 9, then
  // axis 2's, and so on, before any advanced row.
  for (const bool avanzada : {false, true})
    for (int i = 0; i < 6; ++i)
      for (int f = 0; f < 16; ++f)
        if (kRenglones[f].avanzada == avanzada) orden.push_back(&ControlFila(f, i));
  orden.insert(orden.end(), {&cmdAceptar, &cmdCancelar, &cmdAyuda});
  SetTabOrder(orden);

  cmdAceptar.OnClick = [this] { cmdAceptar_Click(); };
  cmdCancelar.OnClick = [this] { cmdCancelar_Click(); };
  cmdAyuda.OnClick = [this] { cmdAyuda_Click(); };
  chkEjeAct.OnClick([this](int i) { chkEjeAct_Click(i); });
  chkEjeLim.OnClick([this](int i) { chkEjeLim_Click(i); });
  chkDoreroOffset.OnClick([this](int i) { chkDoreroOffset_Click(i); });

  for (int f = kLimitSup; f <= kDistDecel; ++f) {
    const Fila fila = static_cast<Fila>(f);
    ControlArray<TextBox>* arrays[] = {&txtLimitSup, &txtLimitInf, &txtOffset,  &txtVelMax,   &txtVentPos,
                                       &txtVentReg,  &txtRangoSup, &txtRangoInf, &txtDistAcel, &txtDistDecel};
    // The local table is indexed by the row value, so its order must match the Fila order of the
    // ten text-box rows; the lambdas keep a reference to the member array, not to the table.
    ControlArray<TextBox>& a = *arrays[f];
    a.OnGotFocus([&a](int i) { corvane::config::SeleccionaTodo(a[i]); });
    a.OnLostFocus([this, fila](int i) { CompruebaCampo(fila, i); });
    // Max. speed and the two distances take only unsigned decimals; the other boxes also allow a
    // sign.
    const bool sinSigno = fila == kVelMax || fila == kDistAcel || fila == kDistDecel;
    a.OnKeyPress([&a, sinSigno](int i, int& k) {
      if (sinSigno) corvane::config::FiltroDecimal(a[i], k);
      else corvane::config::FiltroDecimalConSigno(a[i], k);
    });
  }
}

corvane::forms::TextBox& frmContr::Caja(Fila fila, int i) {
  corvane::forms::ControlArray<corvane::forms::TextBox>* arrays[] = {
      &txtLimitSup, &txtLimitInf, &txtOffset,   &txtVelMax,   &txtVentPos,
      &txtVentReg,  &txtRangoSup, &txtRangoInf, &txtDistAcel, &txtDistDecel};
  // The same row-ordered table as in the constructor; fila must be one of the ten text-box rows.
  return (*arrays[fila])[i];
}

corvane::forms::Control& frmContr::ControlFila(int fila, int i) {
  // Row numbers follow kRenglones; any row past 14 returns the deceleration box.
  switch (fila) {
    case 0: return chkEjeAct[i];
    case 1: return chkEjeLim[i];
    case 2: return txtLimitSup[i];
    case 3: return txtLimitInf[i];
    case 4: return chkDoreroOffset[i];
    case 5: return txtOffset[i];
    case 6: return cboFactorConv[i];
    case 7: return txtVelMax[i];
    case 8: return txtVentPos[i];
    case 9: return txtVentReg[i];
    case 10: return cboTipoEje[i];
    case 11: return txtRangoSup[i];
    case 12: return txtRangoInf[i];
    case 13: return cboInvLim[i];
    case 14: return txtDistAcel[i];
    default: return txtDistDecel[i];
  }
}

namespace {

bool EsFilaDeCasilla(int fila) { return fila == 0 || fila == 1 || fila == 4; }

}  // namespace

void frmContr::Form_Load() {
  using corvane::config::Respuesta;
  for (int i = 0; i < 6; ++i) {
    const corvane::config::EjeControlador& eje = ControladoresActuales[static_cast<std::size_t>(i)];
    const bool activo = eje.activo == Respuesta::Si;
    // Everything below the enable box follows the axis's active answer. For an active axis, the
    // limit boxes then follow the limited answer and the offset box follows the change-offset
    // answer.
    for (int f = 1; f < 16; ++f) ControlFila(f, i).SetEnabled(activo);
    if (activo) {
      const bool limitado = eje.limitado == Respuesta::Si;
      txtLimitSup[i].SetEnabled(limitado);
      txtLimitInf[i].SetEnabled(limitado);
      txtOffset[i].SetEnabled(eje.cambiaOffset == Respuesta::Si);
    }
  }
  // Each list gets exactly the words its Miembro table accepts, so a choice picked from the list
  // never reads as Ninguno.
  for (int i = 0; i < 6; ++i) {
    cboTipoEje[i].AddItem("rotativo");
    cboTipoEje[i].AddItem("lineal");
    cboInvLim[i].AddItem("SI");
    cboInvLim[i].AddItem("NO");
    cboFactorConv[i].AddItem("1");
    cboFactorConv[i].AddItem("-1");
  }
  // The file read last when opened on a file, else the drive parameters in use.
  corvane::config::ValoresControladores fuente = ControladoresActuales;
  if (CargandoDefinicion == -1) fuente = LeidoControladores;
  for (int i = 0; i < 6; ++i) {
    const std::array<std::string, 16> fila = corvane::config::FilaEje(fuente[i]);
    for (int f = 0; f < 16; ++f) {
      corvane::forms::Control& c = ControlFila(f, i);
      // Answer rows take a check state from their text ("0", "1" or "2" from FilaEje); every other
      // row takes the text itself.
      if (EsFilaDeCasilla(f))
        static_cast<corvane::forms::CheckBox&>(c).SetValue(corvane::config::EstadoDeTexto(fila[f]));
      else c.SetText(fila[f]);
    }
  }
  // The enabling at the top used ControladoresActuales. These calls set the limit and offset boxes
  // again from the check boxes just loaded, which may come from the file read last.
  for (int i = 0; i < 6; ++i) {
    chkEjeLim_Click(i);
    chkDoreroOffset_Click(i);
  }
  // The snapshot is taken after all boxes are loaded; OK compares Valores() with it to decide
  // whether anything changed.
  ValoresIniciales = Valores();
}

void frmContr::chkEjeAct_Click(int i) {
  using corvane::forms::vbChecked;
  const int estado = chkEjeAct[i].Value();
  // A grey box, an answer that could not be read, changes no enabling.
  if (estado == corvane::forms::vbGrayed) return;
  lblEje[i].SetEnabled(estado == vbChecked);
  // Checking or unchecking enables or disables all fifteen rows of the axis, together with its
  // column caption in the basic frame.
  for (int f = 1; f < 16; ++f) ControlFila(f, i).SetEnabled(estado == vbChecked);
}

void frmContr::chkEjeLim_Click(int i) {
  using corvane::forms::vbChecked;
  // Nothing changes while the limited box is disabled, as it is for an inactive axis, or while it
  // is grey.
  if (!chkEjeLim[i].Enabled() || chkEjeLim[i].Value() == corvane::forms::vbGrayed) return;
  txtLimitSup[i].SetEnabled(chkEjeLim[i].Value() == vbChecked);
  txtLimitInf[i].SetEnabled(chkEjeLim[i].Value() == vbChecked);
}

void frmContr::chkDoreroOffset_Click(int i) {
  if (!chkEjeLim[i].Enabled() || chkDoreroOffset[i].Value() == corvane::forms::vbGrayed) return;
  txtOffset[i].SetEnabled(chkDoreroOffset[i].Value() == corvane::forms::vbChecked);
}

void frmContr::CompruebaCampo(Fila fila, int i) {
  using corvane::config::TipoEje;
  using corvane::forms::vbUnchecked;
  // Limits whose limited box is unchecked, and an offset whose change-offset box is unchecked,
  // return at once, so whatever they hold passes; a grey check box does not skip them.
  if ((fila == kLimitSup || fila == kLimitInf) && chkEjeLim[i].Value() == vbUnchecked) return;
  if (fila == kOffset && chkDoreroOffset[i].Value() == vbUnchecked) return;
  corvane::forms::TextBox& caja = Caja(fila, i);
  const std::string n = std::to_string(i + 1);
  std::string minimo, maximo, unidades;
  // The axis type decides the range of the limits, offset, windows and ranges: -360 to 360 degrees
  // when rotary, 0 to 10000 cm when linear.
  const TipoEje tipo = corvane::config::Miembro<TipoEje>(cboTipoEje[i].Text(), corvane::config::kNombresTipoEje);
  if (fila == kVelMax) {
    minimo = "0", maximo = "10000", unidades = "rpm";
  } else if (fila == kDistAcel || fila == kDistDecel) {
    minimo = "0", maximo = "5", unidades = "seg";
  } else if (tipo == TipoEje::Rotativo) {
    minimo = "-360", maximo = "360", unidades = " (°)";
  } else if (tipo == TipoEje::Lineal) {
    minimo = "0", maximo = "10000", unidades = " (cm)";
  } else {
    // With no known type the range stays empty, and the OK is stopped whatever the box holds.
    ErrorCampo = -1;
  }
  struct Texto {
    const char* nombre;
    std::string simbolo;
    std::string reinicio;
  };
  // Indexed by the row value. The reset is the range's maximum, except for max. speed (100) and
  // the distances (0). For example, a rotary upper limit out of range is reset to 360 and shown as
  // 360.0000.
  const Texto textos[] = {
      {"LIM. SUPERIOR", "Lim. Superior.", maximo}, {"LIM. INFERIOR", "Lim. Inferior", maximo},
      {"OFFSET", "Offset", maximo},                 {"V. MAX", "vel. Máxima", "100"},
      {"VENTANA POS.", "ventana pos.", maximo},    {"VENTANA REG.", "ventana Reg.", maximo},
      {"RANGO SUPERIOR", "Rango Superior", maximo}, {"RANGO INFERIOR", "Rango Inferior", maximo},
      {"DIST. ACEL", "Dis. Acel", "0"},             {"DIST. DECEL", "dist. decel(" + n + ")", "0"}};
  const Texto& t = textos[fila];
  // The upper limit's message gets no title; every other row's title is Eje followed by the axis
  // number, e.g. Eje3 for i = 2.
  const std::string titulo = fila == kLimitSup ? "" : "Eje" + n;
  // The box's number, read whole by the reader of its kind; a text that is none is out of range.
  std::optional<double> valor = RealEnRango(caja.Text(), {.minimo = minimo, .maximo = maximo, .nombre = t.nombre,
                                                          .simbolo = t.simbolo, .unidades = unidades, .titulo = titulo});
  if (!valor) {
    ErrorCampo = -1;
    caja.SetText(t.reinicio);
    // Focus goes back to the box for every row except the two limits.
    if (fila != kLimitSup && fila != kLimitInf) corvane::config::PonFoco(caja);
    // The reset value is the range's bound: none for an axis of unknown type, which gives 0.
    valor = corvane::text::NumeroDe(t.reinicio).valor;
  }
  // Every box that passes or is reset is written back with four decimals, so 45 becomes 45.0000,
  // and the caret is put at its start.
  caja.SetText(corvane::text::NumeroFormateado(*valor, "0.0000").texto);
  caja.SetSelStart(0);
}

corvane::config::ValoresControladores frmContr::Valores() {
  using corvane::config::Miembro;
  using corvane::config::RespuestaDeEstado;
  using corvane::text::NumeroDe;
  corvane::config::ValoresControladores v;
  for (int i = 0; i < 6; ++i) {
    corvane::config::EjeControlador& e = v[i];
    // A grey box (any state but 0 or 1) reads as Ilegible, and list text that is none of the
    // list's words reads as Ninguno.
    e.activo = RespuestaDeEstado(chkEjeAct[i].Value());
    e.limitado = RespuestaDeEstado(chkEjeLim[i].Value());
    e.cambiaOffset = RespuestaDeEstado(chkDoreroOffset[i].Value());
    e.limiteSup = NumeroDe(txtLimitSup[i].Text());
    e.limiteInf = NumeroDe(txtLimitInf[i].Text());
    e.offset = NumeroDe(txtOffset[i].Text());
    e.factor = Miembro<corvane::config::FactorConv>(cboFactorConv[i].Text(), corvane::config::kNombresFactorConv);
    e.velMax = NumeroDe(txtVelMax[i].Text());
    e.ventPos = NumeroDe(txtVentPos[i].Text());
    e.ventReg = NumeroDe(txtVentReg[i].Text());
    e.tipo = Miembro<corvane::config::TipoEje>(cboTipoEje[i].Text(), corvane::config::kNombresTipoEje);
    e.rangoSup = NumeroDe(txtRangoSup[i].Text());
    e.rangoInf = NumeroDe(txtRangoInf[i].Text());
    e.inversion = Miembro<corvane::config::InversionLimites>(cboInvLim[i].Text(), corvane::config::kNombresInversion);
    e.distAcel = NumeroDe(txtDistAcel[i].Text());
    e.distDecel = NumeroDe(txtDistDecel[i].Text());
  }
  return v;
}

void frmContr::cmdAceptar_Click() {
  using corvane::config::AceptaCambios;
  using corvane::config::FactorConv;
  using corvane::config::InversionLimites;
  using corvane::config::Miembro;
  using corvane::config::TipoEje;
  // ErrorCampo collects the failures CompruebaCampo finds in the loops below, and is cleared
  // before returning.
  ErrorCampo = 0;
  for (int i = 0; i < 6; ++i) {
    // An editable list takes any text; one that is none of its words is refused as an empty one,
    // so that the file never holds a factor, type or inversion its reader passes over.
    struct Combo {
      corvane::forms::ComboBox* lista;
      bool valido;
      const char* texto;
      const char* titulo;
    } combos[] = {
        {&cboFactorConv[i],
         Miembro<FactorConv>(cboFactorConv[i].Text(), corvane::config::kNombresFactorConv) != FactorConv::Ninguno,
         "Enter a concersion factor.", "WARNING CONV. FACT."},
        {&cboTipoEje[i], Miembro<TipoEje>(cboTipoEje[i].Text(), corvane::config::kNombresTipoEje) != TipoEje::Ninguno,
         "Enter an axis type.", "WARNING AXIS TYPE"},
        {&cboInvLim[i],
         Miembro<InversionLimites>(cboInvLim[i].Text(), corvane::config::kNombresInversion) !=
             InversionLimites::Ninguna,
         "Enter limit inversion", "LIM. INV."}};
    // For each axis in turn, the factor, type and inversion lists are checked in that order. The
    // first empty or unknown one gets its warning box and the focus, and the OK stops there.
    for (Combo& c : combos) {
      if (!c.valido) {
        corvane::forms::MsgBox(c.texto, corvane::forms::vbExclamation | corvane::forms::vbOKOnly, c.titulo);
        corvane::config::PonFoco(*c.lista);
        return;
      }
    }
  }
  // Boxes are checked row by row across all six axes. A row with any failure stops the OK only
  // after every box of that row has been checked and reset.
  for (int f = kLimitSup; f <= kDistDecel; ++f) {
    for (int i = 0; i < 6; ++i) {
      // The upper limit is skipped while the limited box is disabled, and the offset while the
      // change-offset box is disabled.
      if (f == kLimitSup && !chkEjeLim[i].Enabled()) continue;
      if (f == kOffset && !chkDoreroOffset[i].Enabled()) continue;
      CompruebaCampo(static_cast<Fila>(f), i);
    }
    if (ErrorCampo) {
      ErrorCampo = 0;
      return;
    }
  }
  // The checks write every box back as a number, save the limits of an axis that is not limited
  // and the offset of one whose offset does not change: such a box may hold a text the operator put
  // in that is no number. The values hold none for it, as for an empty box, but the window never
  // loads such a text: it is a change.
  bool sinNumero = false;
  for (int f = kLimitSup; f <= kDistDecel; ++f)
    for (int i = 0; i < 6; ++i) {
      const std::string& texto = Caja(static_cast<Fila>(f), i).Text();
      sinNumero = sinNumero || (!texto.empty() && !corvane::text::LeeNumero(texto));
    }
  // Non-numeric text left in any box, or any difference from the values loaded, counts as a
  // change.
  const bool cambio = sinNumero || Valores() != ValoresIniciales;
  auto etiqueta = [] { corvane::config::MuestraNombre(Principal.EtiquetaControladores, FicheroControladoresActual); };
  AceptaCambios(*this, cambio, cmdCancelar, dlgContr,
                {.aviso = "Configuration has changed, Do you like to save the changes?",
                 .tituloAviso = "AVISO",
                 .tituloDialogo = "Save controller file",
                 .textoFiltro = "Fichero CONTROLADORES (*",
                 .extension = ".CNT",
                 .tipoFichero = "controladores",
                 .tituloError = "ERROR CONTROLADORES",
                 .asignaCargado =
                     [this, etiqueta](const std::string& cargado) {
                       // The window's current values become the controllers in use under the path
                       // given, and the main window's label shows that file.
                       AsignaControladores(cargado, Valores());
                       etiqueta();
                     },
                 .guarda =
                     [this](const std::string& nombre) {
                       const corvane::config::ValoresControladores v = Valores();
                       // A failed write returns false and leaves the values in use and the current
                       // path unchanged.
                       if (!EscribeFicheroControladores(nombre, v)) return false;
                       AsignaControladores(nombre, v);
                       return true;
                     },
                 .trasGuardar = {},
                 .refresca = etiqueta});
}

void frmContr::cmdCancelar_Click() { Unload(*this); }

void frmContr::cmdAyuda_Click() { corvane::config::MuestraAyuda(dlgContr); }

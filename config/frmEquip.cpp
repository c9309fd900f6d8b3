/*
 * Edits the equipment set: which analyzer models and controllers are present, which measurement
 * systems and which of their six axes, two RF extras, and six bus addresses. The constructor
 * builds control arrays inside frames, with many boxes created disabled. Form_Load sets captions
 * from the model tables, fills the values and snapshots them in ValoresIniciales. The click
 * handlers keep dependent controls in step: the other-analyzer name with its box, each system's
 * axis boxes with that system, and the LO address with the harmonic mixer. OK validates the
 * addresses, the other analyzer's name and the axis and RF answers. It then gives AceptaCambios
 * callbacks that write and assign the file and reload the limits, plus the controllers on save.
 * When a reload fails, the matching editor is forced open.
 */
#include "config/frmEquip.h"

#include "config/Configuracion.h"
#include "config/EditorComun.h"
#include "config/ModelosAnalizador.h"
#include "config/ProcContr.h"
#include "config/ProcLimites.h"
#include "config/frmContr.h"
#include "config/frmLimites.h"
#include "config/LectoresConfig.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"

namespace {

// The measurement systems' captions, in the order of their lines in the file.
constexpr const char* kSistemasEquipo[] = {"Compact range", "Spherical", "Cylindrical", "Planar"};

// The analyzer boxes: one for each model of the table, in its order, two to a row, and after them
// the other analyzer's.
constexpr int kModelos = static_cast<int>(corvane::config::kModelosAnalizador.size());
// The other-analyzer box takes the index just past the last model, so loops running to i <= kOtro
// create kModelos + 1 boxes.
constexpr int kOtro = kModelos;

}  // namespace

frmEquip::frmEquip()
    : Form("frmEquip", "EQUIPMENT", {0, 0, 8280, 6840}),
      fraAnalizadores(this, "fraAnalizadores", {120, 60, 4320, 1455}, "ANALYZERS"),
      fraPosicionadores(this, "fraPosicionadores", {4560, 60, 3480, 1455}, "CONTROLLERS"),
      fraSistMedida(this, "fraSistMedida", {120, 1620, 7920, 2055}, "MEASUREMENT SYSTEMS"),
      fraOtros(this, "fraOtros", {120, 3780, 2520, 1695}, "OTHERS RF EQUIPMENTS"),
      fraDirecciones(this, "fraDirecciones", {2760, 3780, 5280, 1695}, "GPIB ADDRESS"),
      txtAnalizOtro(this, "txtAnalizOtro", {2280, 1020, 1860, 285}),
      lblOL(this, "lblOL", {3600, 960, 1560, 255}, "LO"),
      dlgEquip(this, "dlgEquip"),
      cmdAceptar(this, "cmdAceptar", {840, 5820, 1695, 375}, "&OK"),
      cmdCancelar(this, "cmdCancelar", {3300, 5820, 1695, 375}, "&CANCEL"),
      cmdAyuda(this, "cmdAyuda", {5760, 5820, 1695, 375}, "&HELP") {
  using corvane::config::SeleccionaTodo;
  using corvane::forms::CheckBox;
  using corvane::forms::Rect;
  SetBorderStyle(corvane::forms::vbFixedSingle);
  SetMaxButton(false);
  SetMinButton(false);
  SetStartUpPosition(corvane::forms::vbStartUpOwner);
  cmdAceptar.SetDefault(true);
  cmdCancelar.SetCancel(true);

  for (int i = 0; i <= kOtro; ++i) {
    // Model i goes to column i % 2 and row i / 2. For example, i=3 lands at x=240+1020=1260,
    // y=300+360=660. The other-analyzer box has a fixed place.
    Rect r = i < kModelos ? Rect{240 + 1020 * (i % 2), 300 + 360 * (i / 2), 960, 285} : Rect{2280, 660, 1200, 285};
    CheckBox& c = chkAnaliz.Add(i, r, std::string(i < kModelos ? "" : "Otro"));
    c.SetContainer(&fraAnalizadores);
    // Only models whose table entry sets casillaActiva can be toggled. The other-analyzer box is
    // created disabled as well.
    c.SetEnabled(i < kModelos && corvane::config::kModelosAnalizador[i].casillaActiva);
  }
  txtAnalizOtro.SetContainer(&fraAnalizadores);
  txtAnalizOtro.SetEnabled(false);
  for (int i = 0; i < 3; ++i) {
    CheckBox& c = chkPosic.Add(i, Rect{240, 300 + 360 * i, 1500, 285}, std::string());
    c.SetContainer(&fraPosicionadores);
    // Only the third controller, at index 2, can be toggled.
    c.SetEnabled(i == 2);
  }
  dlgEquip.SetContainer(&fraPosicionadores);
  for (int s = 0; s < 4; ++s) {
    CheckBox& c = chkSistMedida.Add(s, Rect{240, 600 + 360 * s, 1800, 285}, std::string(kSistemasEquipo[s]));
    c.SetContainer(&fraSistMedida);
    c.SetEnabled(false);
  }
  for (int a = 0; a < 6; ++a) {
    lblEje.Add(a, Rect{2160 + 960 * a, 300, 840, 255}, "AXIS " + std::to_string(a + 1)).SetContainer(&fraSistMedida);
    for (int s = 0; s < 4; ++s) {
      // The box for system s and axis a sits at index 6*s+a. For example, system 2, axis 3 is
      // index 15. chkSistMedida_Click, Form_Load, Valores and OK's checks all index the 24 boxes
      // this way.
      CheckBox& c = chkEjes.Add(6 * s + a, Rect{2160 + 960 * a, 600 + 360 * s, 840, 285}, std::to_string(a + 1));
      c.SetContainer(&fraSistMedida);
      c.SetEnabled(false);
    }
  }
  chkRF.Add(0, Rect{240, 420, 2000, 285}, std::string("Multiplier")).SetContainer(&fraOtros);
  chkRF.Add(1, Rect{240, 840, 2000, 285}, std::string("Armonic mixer")).SetContainer(&fraOtros);
  const char* equipos[] = {"ANALYZER", "SOURCE", "TEST-SET", "SWITCH", "CONTROLLER"};
  for (int d = 0; d < 6; ++d) {
    // Places the six addresses on a three-column grid. Only the first five get a label. The sixth
    // (d=5) lands at x=3600, y=960, the spot given to lblOL in the constructor, so the LO label
    // captions it.
    const int x = 240 + 1680 * (d % 3), y = 360 + 600 * (d / 3);
    if (d < 5) lblEquipos.Add(d, Rect{x, y, 1560, 255}, std::string(equipos[d])).SetContainer(&fraDirecciones);
    txtDirecc.Add(d, Rect{x, y + 255, 1200, 285}, std::string()).SetContainer(&fraDirecciones);
  }
  lblOL.SetContainer(&fraDirecciones);

  cmdAceptar.OnClick = [this] { cmdAceptar_Click(); };
  cmdCancelar.OnClick = [this] { cmdCancelar_Click(); };
  cmdAyuda.OnClick = [this] { cmdAyuda_Click(); };
  chkAnaliz.OnClick([this](int i) { chkAnaliz_Click(i); });
  chkSistMedida.OnClick([this](int s) { chkSistMedida_Click(s); });
  chkRF.OnClick([this](int i) { chkRF_Click(i); });
  txtAnalizOtro.OnGotFocus = [this] { SeleccionaTodo(txtAnalizOtro); };
  txtDirecc.OnGotFocus([this](int d) { SeleccionaTodo(txtDirecc[d]); });
  // Addresses are whole numbers: keys that cannot be part of one are dropped as they are typed.
  txtDirecc.OnKeyPress([](int, int& k) { corvane::config::FiltroEntero(k); });
  txtDirecc.OnLostFocus([this](int d) { CompruebaDireccion(d); });
}

// Any analyzer click re-evaluates only the name box, which is enabled only when the other-analyzer
// box is exactly checked.
void frmEquip::chkAnaliz_Click(int) { txtAnalizOtro.SetEnabled(chkAnaliz[kOtro].Value() == corvane::forms::vbChecked); }

void frmEquip::chkSistMedida_Click(int s) {
  // Unchecking a system unchecks and disables all six of its axis boxes. Checking it only enables
  // them and leaves their values as they are.
  const bool presente = chkSistMedida[s].Value() == corvane::forms::vbChecked;
  for (int a = 0; a < 6; ++a) {
    corvane::forms::CheckBox& c = chkEjes[6 * s + a];
    c.SetEnabled(presente);
    if (!presente) c.SetValue(corvane::forms::vbUnchecked);
  }
}

void frmEquip::chkRF_Click(int) {
  // Both RF boxes land here, but only the harmonic mixer is read. Any state but unchecked enables
  // the LO address. Clearing the mixer resets that address to 31, a value CompruebaDireccion
  // accepts only for index 5.
  if (chkRF[1].Value() != corvane::forms::vbUnchecked) {
    lblOL.SetEnabled(true);
    txtDirecc[5].SetEnabled(true);
  } else {
    txtDirecc[5].SetText("31");
    lblOL.SetEnabled(false);
    txtDirecc[5].SetEnabled(false);
  }
}

void frmEquip::Form_Load() {
  using corvane::config::EstadoCasilla;
  using corvane::forms::vbChecked;
  using corvane::forms::vbUnchecked;
  for (int i = 0; i < kModelos; ++i) chkAnaliz[i].SetCaption(std::string(corvane::config::kModelosAnalizador[i].nombre));
  for (int i = 0; i < 3; ++i) chkPosic[i].SetCaption(corvane::config::kModelosControlador[i]);
  for (int a = 0; a < 6; ++a) lblEje[a].SetCaption(corvane::config::kNombresEje[a]);

  // The file read last when opened on a file, else the equipment in use.
  corvane::config::ValoresEquipos v = EquiposActuales;
  // Only the value -1 takes the equipment read from a file. Any other value, including other
  // nonzero ones, shows the equipment in use.
  if (CargandoDefinicion == -1) v = LeidoEquipos;
  // Remembers a refused file, so OK counts saving it as a change even when nothing was edited.
  ficheroRechazado_ = CargandoDefinicion == -1 && LeidoEquiposRechazado;
  for (int i = 0; i < kModelos; ++i) chkAnaliz[i].SetValue(v.modelos[i] ? vbChecked : vbUnchecked);
  chkAnaliz[kOtro].SetValue(v.otro ? vbChecked : vbUnchecked);
  txtAnalizOtro.SetText(v.nombreOtro);
  for (int i = 0; i < 3; ++i) chkPosic[i].SetValue(v.controladores[i] ? vbChecked : vbUnchecked);
  for (int s = 0; s < 4; ++s) chkSistMedida[s].SetValue(v.sistemas[s] ? vbChecked : vbUnchecked);
  // Axis and RF answers pass through EstadoCasilla, and Valores reads them back through
  // RespuestaDeEstado, so a box can hold more than two states. OK passes these boxes to
  // ResuelveIlegible.
  for (int k = 0; k < 24; ++k) chkEjes[k].SetValue(EstadoCasilla(v.ejes[k]));
  for (int i = 0; i < 2; ++i) chkRF[i].SetValue(EstadoCasilla(v.rf[i]));
  for (int d = 0; d < 6; ++d) txtDirecc[d].SetText(v.direcciones[d].texto);
  // Taken after every control is filled, so an untouched window compares equal.
  ValoresIniciales = Valores();
}

// A GPIB address of the bus (0 to 30; the local oscillator's 31 is the mark of none that a
// cleared harmonic mixer leaves), read whole as the file's reader reads it and written back as
// the number it is.
void frmEquip::CompruebaDireccion(int d) {
  corvane::forms::TextBox& caja = txtDirecc[d];
  // Indexes 0 to 4 accept 0..30. The LO address (index 5) also accepts 31.
  const std::optional<long> direccion = EnteroEnRango(caja.Text(), {.minimo = "0", .maximo = d == 5 ? "31" : "30",
                                                                    .nombre = "DIRECCIONES",
                                                                    .simbolo = "D(" + std::to_string(d) + ")",
                                                                    .unidades = "", .titulo = ""});
  if (direccion) {
    // The box is rewritten from the parsed number, so text that reads as the same address is shown
    // in one form.
    caja.SetText(corvane::text::FormatDecimal(static_cast<double>(*direccion)));
  } else {
    // A failure resets the box to 0 and sets ErrorCampo, which OK reads once all six boxes are
    // checked. The focus goes to the failing box.
    caja.SetText("0");
    ErrorCampo = -1;
    corvane::config::PonFoco(caja);
  }
  // Places the caret at the start of the text.
  caja.SetSelStart(0);
}

corvane::config::ValoresEquipos frmEquip::Valores() {
  using corvane::config::RespuestaDeEstado;
  using corvane::forms::vbChecked;
  using corvane::forms::vbUnchecked;
  corvane::config::ValoresEquipos v;
  // Models count only when exactly checked. The other analyzer and the systems count in any state
  // but unchecked.
  for (int i = 0; i < kModelos; ++i) v.modelos[i] = chkAnaliz[i].Value() == vbChecked;
  v.otro = chkAnaliz[kOtro].Value() != vbUnchecked;
  v.nombreOtro = txtAnalizOtro.Text();
  for (int i = 0; i < 3; ++i) v.controladores[i] = chkPosic[i].Value() == vbChecked;
  for (int s = 0; s < 4; ++s) v.sistemas[s] = chkSistMedida[s].Value() != vbUnchecked;
  for (int k = 0; k < 24; ++k) v.ejes[k] = RespuestaDeEstado(chkEjes[k].Value());
  for (int i = 0; i < 2; ++i) v.rf[i] = RespuestaDeEstado(chkRF[i].Value());
  // Form_Load shows the texto of each stored address, so what is kept here is what the box shows
  // next time.
  for (int d = 0; d < 6; ++d) v.direcciones[d] = corvane::text::NumeroDe(txtDirecc[d].Text());
  return v;
}

void frmEquip::cmdAceptar_Click() {
  using corvane::config::AceptaCambios;
  using corvane::config::MuestraForzado;
  using corvane::config::ResuelveIlegible;
  using corvane::forms::MsgBox;
  ErrorCampo = 0;
  // All six boxes are checked again even when each has already passed on losing focus. Every
  // failing box is reset to 0, and the last one keeps the focus.
  for (int d = 0; d < 6; ++d) CompruebaDireccion(d);
  if (ErrorCampo) {
    ErrorCampo = 0;
    return;
  }
  // The name is saved as an item of the analyzer list: one the list would not read back as the
  // same other analyzer is not saved.
  if (chkAnaliz[kOtro].Value() != corvane::forms::vbUnchecked) {
    if (const std::string fallo = corvane::config::FalloNombreAnalizador(txtAnalizOtro.Text()); !fallo.empty()) {
      MsgBox("The name of the other analyzer cannot be saved:" + std::string(corvane::text::kCrLf) + fallo,
             corvane::forms::vbExclamation | corvane::forms::vbOKOnly, "WARNING EQUIPMENT");
      corvane::config::PonFoco(txtAnalizOtro);
      return;
    }
  }
  // Answers the file's reader could not read: start-up refuses a file that holds one.
  for (int k = 0; k < 24; ++k)
    if (!ResuelveIlegible(chkEjes[k], std::string(kSistemasEquipo[k / 6]) + " " + corvane::config::kNombresEje[k % 6],
                          "WARNING EQUIPMENT"))
      return;
  // As with the axes, a false answer from ResuelveIlegible stops OK and leaves the window open.
  // The RF boxes are named by their captions. An axis is named by system and axis, so index 8
  // reads "Spherical" followed by kNombresEje[2].
  for (int i = 0; i < 2; ++i)
    if (!ResuelveIlegible(chkRF[i], chkRF[i].Caption(), "WARNING EQUIPMENT")) return;
  // A file its reader refused is not what the window shows: saving it is a change.
  const bool cambio = ficheroRechazado_ || Valores() != ValoresIniciales;

  // Refreshes the main window's equipment label. It runs after a file is loaded and as the refresh
  // step.
  auto etiqueta = [] { corvane::config::MuestraNombre(Principal.EtiquetaEquipos, FicheroEquiposActual); };
  AceptaCambios(*this, cambio, cmdCancelar, dlgEquip,
                {.aviso = "The configuration has changed, Do you want to save the changes?",
                 .tituloAviso = "WARNING",
                 .tituloDialogo = "Save equipment file",
                 .textoFiltro = "Fichero EQUIPOS (*",
                 .extension = ".EQU",
                 .tipoFichero = "equipos",
                 .tituloError = "ERROR EQUIPOS",
                 .asignaCargado =
                     [this, etiqueta](const std::string& cargado) {
                       AsignaEquipos(cargado, Valores());
                       // After a loaded file is assigned, the limits file is reloaded. If that
                       // fails, the limits editor is forced open.
                       if (!CargaLimites(FicheroLimitesActual)) MuestraForzado<frmLimites>(this);
                       etiqueta();
                     },
                 .guarda =
                     [this](const std::string& nombre) {
                       const corvane::config::ValoresEquipos v = Valores();
                       if (!EscribeFicheroEquipos(nombre, v)) return false;
                       AsignaEquipos(nombre, v);
                       // After a save, controllers and then limits are reloaded. Each failure
                       // forces its editor open, but the save still returns true because the file
                       // was written.
                       if (!CargaControladores(FicheroControladoresActual)) MuestraForzado<frmContr>(this);
                       if (!CargaLimites(FicheroLimitesActual)) MuestraForzado<frmLimites>(this);
                       return true;
                     },
                 .trasGuardar = {},
                 .refresca = etiqueta});
}

// Closes without comparing or saving. SetCancel in the constructor also makes this the window's
// cancel button.
void frmEquip::cmdCancelar_Click() { Unload(*this); }

// Help is shown through the window's common dialog.
void frmEquip::cmdAyuda_Click() { corvane::config::MuestraAyuda(dlgEquip); }

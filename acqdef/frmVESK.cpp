#include "acqdef/frmVESK.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "acqdef/ReglasVesk.h"
#include "acqdef/RevisionCorrida.h"
#include "acqdef/RevisionRango.h"
#include "acqdef/VeredictoDefinicion.h"
#include "config/ClavesFichero.h"
#include "config/Configuracion.h"
#include "config/EditorComun.h"
#include "config/FicheroConfig.h"
#include "config/ProcContr.h"
#include "config/ProcLimites.h"
#include "config/frmContr.h"
#include "config/ProcEquipos.h"
#include "config/frmLimites.h"
#include "platform/clock/clock.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"
#include "base/TipoMedida.h"

namespace {

// Selects the entry that matches a text, letter case ignored; false when the text is empty or no
// entry matches (the list is then left without selection).
bool Elige(corvane::forms::ComboBox& lista, const std::string& texto) {
  if (!texto.empty())
    for (int i = 0; i < lista.ListCount(); ++i)
      if (corvane::text::EqualsNoCase(lista.List(i), texto)) {
        lista.SetListIndex(i);
        return true;
      }
  lista.SetListIndex(-1);
  return false;
}

// The 8510 and the 8530 work with the analyzer's calibration sets: the equipment in use tells
// whether the range has one, as it tells the rule of the cal set.
bool EquipoConCalSet() { return corvane::acqdef::EntornoActual().conCalSet; }

bool Lineal(const std::string& eje) { return eje == "EJEX" || eje == "EJEY"; }

// The value of a field that the file keeps to the hundredth (a scan value, the power, the distance,
// the radius), read by the reader of its file key: no value for a text that is not wholly a number.
std::optional<double> CentesimalCaja(const corvane::forms::TextBox& caja) {
  const std::optional<double> v = corvane::text::ParseDecimal(caja.Text());
  if (!v) return std::nullopt;
  return corvane::acqdef::Centesimas(*v);
}

// Such a field checked against its range as it will be stored (to the hundredth): the range box
// for a text that is no number or a value outside the range, as RealEnRango gives it.
std::optional<double> CentesimasEnRango(const corvane::forms::TextBox& caja, const corvane::acqdef::RangoCampo& r) {
  const std::optional<double> v = CentesimalCaja(caja);
  return RealEnRango(v ? corvane::acqdef::TextoCentesimas(*v) : caja.Text(),
      {.minimo = r.minimo, .maximo = r.maximo, .nombre = r.nombre, .simbolo = r.simbolo, .unidades = r.unidades,
      .titulo = ""});
}

// A whole-number field checked against its range, its box shown.
std::optional<long> EnteroEnRangoCampo(const std::string& texto, const corvane::acqdef::RangoCampo& r) {
  return EnteroEnRango(texto, {.minimo = r.minimo, .maximo = r.maximo, .nombre = r.nombre, .simbolo = r.simbolo,
                               .unidades = r.unidades, .titulo = ""});
}

// A number the program itself holds as text (a limit of the limits file, a restore value).
double NumeroDeTexto(const std::string& texto) { return corvane::text::ParseDecimal(texto).value_or(0); }

}  // namespace

frmVESK::frmVESK() : Form("frmVESK", "VESK", {0, 0, 8535, 10140}) {
  using namespace corvane::forms;
  SetBorderStyle(vbFixedSingle);
  SetMaxButton(false);
  SetMinButton(false);
  SetStartUpPosition(vbStartUpOwner);

  // DATA
  lblFecha.Add(0, Rect{120, 330, 615, 255}, "Date:");
  lblFecha.Add(1, Rect{720, 330, 1215, 255}, "xx/xx/xx");
  lblHora.Add(0, Rect{2040, 330, 615, 255}, "Hour:");
  lblHora.Add(1, Rect{2640, 330, 1215, 255}, "xx:xx.xx");
  for (Control* c : std::initializer_list<Control*>{&lblFecha[0], &lblFecha[1], &lblHora[0], &lblHora[1], &lblOperador,
                                                    &txtOperador, &lblClasif, &txtClasif, &lblFichDat, &txtFichDat,
                                                    &lblDescrip, &txtDescrip, &cmdLimites, &txtLimites})
    c->SetContainer(&fraDatos);
  txtFichDat.SetMaxLength(2);
  txtDescrip.SetMultiLine(true);
  txtDescrip.SetScrollBars(2);
  txtLimites.SetMultiLine(true);

  // PROBE
  for (Control* c : std::initializer_list<Control*>{&lblTipo, &cboTipo, &lblPolarizacion, &cboPolarizacion, &lblCal})
    c->SetContainer(&fraSonda);
  lblCal.SetVisible(false);

  // PARAMETERS
  for (Control* c : std::initializer_list<Control*>{&lblFrecuencia, &txtFrecuencia, &cmdAñadirFrec, &cmdQuitarFrec,
                                                    &lstFrecuencias, &lblPotencia, &txtPotencia, &lblModo, &cboModo,
                                                    &lblPromedios, &txtPromedios, &lblTipoDeMedida, &cboTipoDeMedida})
    c->SetContainer(&fraParametros);
  // Enter presses OK; in the frequency box and the frequency list "Add -->" takes it (below).
  cmdAceptar.SetDefault(true);

  // Scan frame: a caption column, the axis list and five boxes under their captions, per row.
  lblSalto.Add(0, Rect{120, 570, 855, 255}, "Step");
  lblEje.Add(0, Rect{1080, 300, 855, 255}, "AXIS");
  cboEje.Add(0, Rect{1080, 540, 855, 315}, static_cast<int>(vbComboDropdownList));
  lblBarrido.Add(0, Rect{120, 1290, 855, 255}, "Sweep");
  lblEje.Add(1, Rect{1080, 1020, 855, 255}, "EJE");
  cboEje.Add(1, Rect{1080, 1260, 855, 315}, static_cast<int>(vbComboDropdownList));
  const char* rotulos[] = {"I. ANG. (°)", "F. ANG. (°)", "STEP (°)", "P. SPEED (%)", "S. SPEED"};
  for (int n = 1; n <= 5; ++n) {
    const int x = 2100 + (n - 1) * 1230;
    lblSalto.Add(n, Rect{x, 300, 1170, 255}, std::string(rotulos[n - 1]));
    txtSalto.Add(n, Rect{x, 540, 1170, 285}, std::string());
    lblBarrido.Add(n, Rect{x, 1020, 1170, 255}, std::string(rotulos[n - 1]));
    txtBarrido.Add(n, Rect{x, 1260, 1170, 285}, std::string());
  }
  for (int i = 0; i <= 1; ++i) {
    lblEje[i].SetContainer(&fraTipo);
    cboEje[i].SetContainer(&fraTipo);
  }
  for (int n = 0; n <= 5; ++n) {
    lblSalto[n].SetContainer(&fraTipo);
    lblBarrido[n].SetContainer(&fraTipo);
    if (n == 0) continue;
    txtSalto[n].SetContainer(&fraTipo);
    txtBarrido[n].SetContainer(&fraTipo);
  }
  for (Control* c : std::initializer_list<Control*>{&lblTipoDeBarrido, &cboTipoDeBarrido, &lblBarrTheta, &cboBarrTheta,
                                                    &lblDistancia, &txtDistancia, &lblRadioABP, &txtRadioABP,
                                                    &lblNoModos, &txtNoModos, &lblSoftware, &cboSoftware})
    c->SetContainer(&fraTipo);
  lblSalto[5].SetVisible(false);
  txtSalto[5].SetVisible(false);
  cboTipoDeBarrido.SetEnabled(false);
  for (Control* c : std::initializer_list<Control*>{&lblBarrTheta, &cboBarrTheta, &lblSoftware, &cboSoftware})
    c->SetVisible(false);

  cmdCancelar.SetCancel(true);

  // Tab in reading order: the frames one under the other, the fields of each row by row (the
  // frequency column, its list and the column beside it in PARAMETERS), then OK, CANCEL and HELP.
  SetTabOrder({&txtOperador,   &txtClasif,     &txtFichDat,    &txtDescrip,    &cmdLimites,       &txtLimites,
               &cboTipo,       &cboPolarizacion, &cboCal,      &txtFrecuencia, &cmdAñadirFrec,    &cmdQuitarFrec,
               &lstFrecuencias, &txtPotencia,  &cboModo,       &txtPromedios,  &cboTipoDeMedida,  &cboEje[0],
               &txtSalto[1],   &txtSalto[2],   &txtSalto[3],   &txtSalto[4],   &txtSalto[5],      &cboEje[1],
               &txtBarrido[1], &txtBarrido[2], &txtBarrido[3], &txtBarrido[4], &txtBarrido[5],    &cboTipoDeBarrido,
               &cboBarrTheta,  &txtDistancia,  &txtRadioABP,   &txtNoModos,    &cboSoftware,      &cmdAceptar,
               &cmdCancelar,   &cmdAyuda});

  // Events.
  for (TextBox* t : {&txtOperador, &txtClasif, &txtFichDat, &txtLimites, &txtFrecuencia, &txtPotencia, &txtPromedios,
                     &txtDistancia, &txtRadioABP, &txtNoModos})
    t->OnGotFocus = [t] { corvane::config::SeleccionaTodo(*t); };
  txtSalto.OnGotFocus([this](int i) { corvane::config::SeleccionaTodo(txtSalto[i]); });
  txtBarrido.OnGotFocus([this](int i) { corvane::config::SeleccionaTodo(txtBarrido[i]); });
  // While the focus is in the frequency box or the frequency list, "Add -->" is the window's
  // default button, so that Enter there adds the frequency typed (and adds nothing from the list);
  // everywhere else Enter presses OK.
  for (Control* c : std::initializer_list<Control*>{&txtFrecuencia, &lstFrecuencias}) {
    c->OnGotFocus = [this, antes = c->OnGotFocus] {
      cmdAñadirFrec.SetDefault(true);
      if (antes) antes();
    };
    c->OnLostFocus = [this, antes = c->OnLostFocus] {
      cmdAceptar.SetDefault(true);
      if (antes) antes();
    };
  }

  txtFichDat.OnKeyPress = [](int& k) { FiltraTeclaPrefijo(k); };
  txtFrecuencia.OnKeyPress = [this](int& k) { txtFrecuencia_KeyPress(k); };
  lstFrecuencias.OnKeyPress = [this](int& k) { lstFrecuencias_KeyPress(k); };
  txtPromedios.OnKeyPress = [](int& k) { corvane::config::FiltroEntero(k); };
  txtNoModos.OnKeyPress = [](int& k) { corvane::config::FiltroEntero(k); };
  txtDistancia.OnKeyPress = [this](int& k) { corvane::config::FiltroDecimal(txtDistancia, k); };
  txtRadioABP.OnKeyPress = [this](int& k) { corvane::config::FiltroDecimal(txtRadioABP, k); };
  txtPotencia.OnKeyPress = [this](int& k) { corvane::config::FiltroDecimalConSigno(txtPotencia, k); };
  auto filtroFila = [](ControlArray<TextBox>& fila) {
    return [&fila](int i, int& k) {
      if (i <= 2) corvane::config::FiltroDecimalConSigno(fila[i], k);
      else corvane::config::FiltroDecimal(fila[i], k);
    };
  };
  txtSalto.OnKeyPress(filtroFila(txtSalto));
  txtBarrido.OnKeyPress(filtroFila(txtBarrido));

  // A free text is held as its file will keep it, so that what the window shows is what is saved.
  for (TextBox* t : {&txtOperador, &txtClasif, &txtDescrip})
    t->OnLostFocus = [t] { t->SetText(corvane::config::TextoDeLinea(t->Text())); };
  txtFichDat.OnLostFocus = [this] { txtFichDat_LostFocus(); };
  txtLimites.OnLostFocus = [this] { txtLimites_LostFocus(); };
  cmdLimites.OnClick = [this] { cmdLimites_Click(); };
  cmdAñadirFrec.OnClick = [this] { cmdAñadirFrec_Click(); };
  cmdQuitarFrec.OnClick = [this] { cmdQuitarFrec_Click(); };
  lstFrecuencias.OnDblClick = [this] { cmdQuitarFrec_Click(); };
  txtPotencia.OnLostFocus = [this] { txtPotencia_LostFocus(); };
  txtPromedios.OnLostFocus = [this] { txtPromedios_LostFocus(); };
  cboModo.OnLostFocus = [this] { cboModo_LostFocus(); };
  cboEje.OnClick([this](int i) { cboEje_Click(i); });
  cboEje.OnLostFocus([this](int i) { cboEje_LostFocus(i); });
  txtSalto.OnLostFocus([this](int i) { txtSalto_LostFocus(i); });
  txtBarrido.OnLostFocus([this](int i) { txtBarrido_LostFocus(i); });
  txtDistancia.OnLostFocus = [this] { txtDistancia_LostFocus(); };
  txtRadioABP.OnLostFocus = [this] { txtRadioABP_LostFocus(); };
  txtNoModos.OnLostFocus = [this] { txtNoModos_LostFocus(); };
  cmdAceptar.OnClick = [this] { cmdAceptar_Click(); };
  cmdCancelar.OnClick = [this] { cmdCancelar_Click(); };
  cmdAyuda.OnClick = [this] { cmdAyuda_Click(); };
}

// ---------------------------------------------------------------------------------------------
// Opening

void frmVESK::Form_Load() {
  using namespace corvane::acqdef;
  using corvane::forms::Control;
  using corvane::forms::MsgBox;
  nueva_ = CargandoDefinicion == 0;
  descartar_ = nueva_;
  paraProcesado_ = DefinicionParaProcesado;
  DefinicionParaProcesado = false;
  definicionAlAbrir_ = DefinicionVentana;
  frecuenciasAlAbrir_ = FrecuenciasAdquisicion;
  limitesAlAbrir_ = FicheroLimitesActual;
  tipo_ = corvane::TipoMedidaActual();
  const bool calibracion = corvane::EsCalibracion(tipo_);

  // Opened for processing, the caption says so: the window judges the definition of data on disc.
  const std::string paraProcesado = paraProcesado_ ? " - PROCESADO DE DATOS" : "";
  if (!calibracion) {
    SetCaption("ADQUISICIÓN DE DATOS" + paraProcesado);
    for (int codigo : {1, 3, 4, 5, 6}) cboTipoDeMedida.AddItem(corvane::FilaTipo(codigo)->texto);
  } else {
    SetCaption("CALIBRACIÓN DE SONDA" + paraProcesado);
    cboTipoDeMedida.AddItem(corvane::FilaTipo(2)->texto);
  }
  cboTipoDeMedida.SetListIndex(cboTipoDeMedida.Find(TextoTipoMedida));

  cboTipo.AddItem("Doble");
  cboTipo.AddItem("Simple");
  cboPolarizacion.AddItem("Horizontal  (H)");
  cboPolarizacion.AddItem("Vertical (V)");
  cboPolarizacion.AddItem("Ambas  (H/V)");

  filaCal_ = EquipoConCalSet();
  lblCal.SetVisible(filaCal_);
  cboCal.SetVisible(filaCal_);
  if (filaCal_) {
    cboCal.SetEnabled(true);
    for (int c = 1; c <= 8; ++c) cboCal.AddItem(std::to_string(c));
    cboCal.AddItem("No Cal. set");
  }

  if (corvane::AdmiteCopolarCruzada(tipo_)) cboPolarizacion.AddItem("Copolar - Contrapolar (C/X)");

  cboModo.AddItem("FREC. DISCRETAS");
  cboModo.AddItem("LISTA de FREC.");
  cboModo.AddItem("MULTIFRECUENCIA");

  // The axes the equipment's systems use for the type; for processing, every axis of the type,
  // whatever system measured the data.
  EjesEquipo ejes = corvane::config::EstadosEjes(EquiposActuales);
  if (paraProcesado_) ejes.fill(1);
  for (int k = 0; k < 6; ++k) {
    if (!EjeOfrecido(ClaveTipoMedida, k, ejes)) continue;
    cboEje[0].AddItem(corvane::config::kNombresEje[k]);
    cboEje[1].AddItem(corvane::config::kNombresEje[k]);
  }

  cboTipoDeBarrido.AddItem("Continuo");
  cboBarrTheta.AddItem("Continuo");
  cboSoftware.AddItem("TRAMUL");
  cboSoftware.AddItem("MOLTEP");
  cboSoftware.SetListIndex(1);
  cboSoftware.SetEnabled(false);

  AjustaFormularioTipoMedida();

  // The file Load has just read and judged is not read again. What its reader passed over is said
  // in the window's one box below.
  std::optional<LecturaDefinicion> cargada = std::move(LecturaCargada);
  LecturaCargada.reset();
  pasadaAlAbrir_.clear();
  // (For processing, every axis of the type, as the axis lists offer them.)
  if (CargandoDefinicion == -1) {
    const LecturaDefinicion lectura =
        cargada && cargada->ruta == FicheroProcesoActual ? std::move(*cargada) : LeeDefinicion(FicheroProcesoActual);
    if (TomaLecturaAdquisicion(lectura, !paraProcesado_, false)) pasadaAlAbrir_ = lectura.pasada;
  } else {
    // The prefix typed in the project dialog wins over the default file's.
    const std::string prefijo = NombreFicheroDatos;
    LeeFicheroAdquisicion(corvane::paths::InFolder(DirectorioDefecto, ClaveTipoMedida + ".MED"));
    NombreFicheroDatos = prefijo;
    DefinicionVentana.fichDatos = prefijo;
  }

  const DefinicionAdquisicion& d = DefinicionVentana;
  const std::string prefijo = d.fichDatos.value_or("");
  // A new definition is dated when it is saved: it shows the program's clock, not its default
  // file's date.
  lblFecha[1].SetCaption(nueva_ ? corvane::ShortDate() : d.fecha);
  lblHora[1].SetCaption(nueva_ ? corvane::TimeOfDay() : d.hora);
  txtOperador.SetText(d.operador);
  txtClasif.SetText(d.clasificacion);
  CortaPrefijo(prefijo);
  txtDescrip.SetText(d.descripcion);
  txtLimites.SetText(d.limites);
  const std::string limitesLeidos = txtLimites.Text();
  const std::optional<AvisoDefinicion> cajaLimites = JuzgaLimites();
  CargaLimitesVentana();

  // A list the definition leaves without a choice (a value its reader passed over, an axis the
  // equipment's systems do not use) is said as the window opens, with the box of the first rule
  // the definition fails, the box OK, Load's OK and RUN refuse it with: one file, one box.
  bool sinElegir = false;
  const auto elige = [&sinElegir](corvane::forms::ComboBox& lista, std::string_view texto) {
    if (!Elige(lista, std::string(texto))) sinElegir = true;
  };
  elige(cboTipo, TextoVentana(d.sonda));
  // A SONDA line names a cal set or none; without one the list is left without a choice.
  if (filaCal_) Elige(cboCal, d.calSet ? std::to_string(*d.calSet) : d.calSetLeido ? "No Cal. Set" : "");
  elige(cboPolarizacion, TextoVentana(d.polarizacion));
  for (const std::string& f : FrecuenciasAdquisicion) lstFrecuencias.AddItem(f);
  txtPotencia.SetText(d.potencia.texto);
  elige(cboModo, TextoVentana(d.modo));
  txtPromedios.SetText(d.promedios.texto);
  elige(cboEje[0], NombreEje(d.salto.eje));
  for (int n = 1; n <= 5; ++n) txtSalto[n].SetText(d.salto.Caja(n).texto);
  elige(cboEje[1], NombreEje(d.barrido.eje));
  for (int n = 1; n <= 5; ++n) txtBarrido[n].SetText(d.barrido.Caja(n).texto);
  elige(cboTipoDeBarrido, TextoVentana(d.barrido.tipo));
  if (calibracion) elige(cboBarrTheta, TextoVentana(d.salto.tipo));
  else Elige(cboBarrTheta, std::string(TextoVentana(d.salto.tipo)));
  txtDistancia.SetText(d.distancia.texto);
  txtRadioABP.SetText(d.radio.texto);
  txtNoModos.SetText(d.numModos.texto);
  // A definition that names no software keeps the list's MOLTEP.
  if (d.software != ClaseSoftware::Ninguno) Elige(cboSoftware, std::string(TextoVentana(d.software)));
  else if (calibracion) Muestra(NoDisponible("The selected processing SW", "Please select one of the list"));
  // The rule is said with what the reader passed over (the value it finds missing is most often
  // that one) and with the limits file the definition names that cannot be used, in one box, the
  // box RUN gives the same file (CajaLectura).
  std::optional<AvisoDefinicion> regla;
  if (sinElegir || !pasadaAlAbrir_.empty()) {
    const std::optional<FallaDefinicion> falla =
        paraProcesado_ ? PrimeraFallaDefinicion(Definicion()) : PrimeraFalla(Definicion(), Entorno());
    if (falla) regla = falla->aviso;
  }
  if (const std::optional<AvisoDefinicion> caja = CajaLectura(regla, cajaLimites, pasadaAlAbrir_)) Muestra(*caja);

  // What OK compares with: the fields as the definition put them in, the prefix as it was read
  // (a long one cut is a change) and the limits path before its check replaced one that cannot
  // be used (a replaced path is a change).
  ValoresIniciales = Instantanea();
  ValoresIniciales.fichDatos = prefijo;
  ValoresIniciales.limites = limitesLeidos;

  RecalculaExtremos();
  if (corvane::ConModos(corvane::TipoMedidaActual())) {
    RecalculaModosMinimo();
    ActualizaModosMaximo(CentesimalCaja(txtSalto[3]).value_or(0));
  }

  cboTipoDeMedida.SetEnabled(false);
  // A definition read with its step row standing still shows it so from the start.
  if (!calibracion) HabilitaIncrementoSalto();
  if (calibracion) {
    // A calibration keeps the axes, the angular ranges and the mode of its file.
    for (Control* c : std::initializer_list<Control*>{&cboEje[0], &cboEje[1], &txtSalto[1], &txtSalto[2], &txtSalto[3],
                                                      &txtBarrido[1], &txtBarrido[2], &txtBarrido[3], &cboModo})
      c->SetEnabled(false);
  }
}

// Closing without taking a new definition over (No to the save question, the close box) discards
// it as Cancel does, so that the program is left on the definition that was current before.
void frmVESK::Form_Unload(int&) {
  if (descartar_) DescartaDefinicion();
}

void frmVESK::CortaPrefijo(const std::string& texto) {
  const std::size_t largo = static_cast<std::size_t>(txtFichDat.MaxLength());
  if (texto.size() <= largo) {
    txtFichDat.SetText(texto);
    return;
  }
  corvane::forms::MsgBox("Data file name is very long" + corvane::text::kCrLf + "Two characters will be used.",
                         corvane::forms::vbExclamation | corvane::forms::vbOKOnly, "WARNING VESK");
  txtFichDat.SetText(corvane::text::Left(texto, largo));
}

// A text longer than the box takes (pasted) is cut as the opening cuts a long prefix.
void frmVESK::txtFichDat_LostFocus() {
  if (txtFichDat.Text().size() > static_cast<std::size_t>(txtFichDat.MaxLength())) CortaPrefijo(txtFichDat.Text());
}

void frmVESK::txtLimites_LostFocus() {
  if (const std::optional<corvane::acqdef::AvisoDefinicion> caja = JuzgaLimites()) corvane::acqdef::Muestra(*caja);
  CargaLimitesVentana();
}

std::optional<corvane::acqdef::AvisoDefinicion> frmVESK::JuzgaLimites() {
  // The limits file a definition names is checked as every path a file names (RUN checks the
  // definition's by the same rule); one that cannot be used leaves the current limits file, as a
  // missing one does. A new definition takes the current one without a word.
  const std::string ruta = txtLimites.Text();
  std::optional<corvane::acqdef::AvisoDefinicion> caja = corvane::acqdef::LimitesNoDisponibles(ruta, CargandoDefinicion != 0);
  if (caja || !ExisteFichero(ruta)) txtLimites.SetText(FicheroLimitesActual);
  return caja;
}

void frmVESK::CargaLimitesVentana() {
  FicheroLimitesAnterior = FicheroLimitesActual;
  FicheroLimitesActual = txtLimites.Text();
  if (!CargaLimites(FicheroLimitesActual)) corvane::config::MuestraForzado<frmLimites>(this);
  corvane::config::MuestraNombre(Principal.EtiquetaLimites, FicheroLimitesActual);
  txtLimites.SetSelStart(0);
}

void frmVESK::cmdLimites_Click() {
  try {
    dlgVESK.CancelError = true;
    dlgVESK.DialogTitle = "Load limit file";
    dlgVESK.Filter = std::string("Fichero LÍMITES (*") + ".LIM" + ")" + "|*" + ".LIM" + "|Todos los Archivos (*.*)|*.*";
    dlgVESK.FilterIndex = 1;
    dlgVESK.Flags = corvane::forms::cdlOFNFileMustExist | corvane::forms::cdlOFNHideReadOnly;
    dlgVESK.InitDir = CarpetaPrograma;
    dlgVESK.ShowOpen();
    if (CompruebaExtension(dlgVESK.FileName, ".LIM")) txtLimites.SetText(dlgVESK.FileName);
  } catch (const corvane::VbError& e) {
    if (e.Number() != corvane::kErrCancel)
      corvane::forms::MsgBox(TextoFalloFichero("LÍMITES", dlgVESK.FileName, e), corvane::forms::vbOKOnly, TituloAplicacion);
  }
  dlgVESK.FileName.clear();
}

// ---------------------------------------------------------------------------------------------
// Frequency list

void frmVESK::RecalculaExtremos() {
  corvane::acqdef::ExtremosFrecuencia(lstFrecuencias.Items(), FrecuenciaMinima, FrecuenciaMaxima);
}

void frmVESK::RecalculaModosMinimo() {
  NumModosMinimo =
      corvane::acqdef::ModosMinimo(CentesimalCaja(txtRadioABP).value_or(0), NumeroDeTexto(FrecuenciaMaxima));
}

// The largest number of modes the step increment allows; a zero increment allows no count and
// keeps the one there was.
void frmVESK::ActualizaModosMaximo(double paso) {
  if (const std::optional<std::int16_t> maximo = corvane::acqdef::ModosMaximo(ClaveTipoMedida, paso))
    NumModosMaximo = *maximo;
}

std::vector<corvane::config::FrecuenciaMHz> frmVESK::FrecuenciasLista() const {
  using corvane::config::FrecuenciaMHz;
  std::vector<corvane::config::FrecuenciaMHz> v;
  for (const std::string& f : lstFrecuencias.Items())
    if (const std::optional<corvane::config::FrecuenciaMHz> frecuencia = corvane::config::LeeFrecuencia(f)) v.push_back(*frecuencia);
  return v;
}

void frmVESK::cmdAñadirFrec_Click() {
  using corvane::config::FrecuenciaMHz;
  using corvane::forms::MsgBox;
  using corvane::forms::vbExclamation;
  using corvane::forms::vbOKOnly;
  // The button is the window's default while the frequency box or the list has the focus, so an
  // Enter there reaches it. A frequency is added by the button itself (a click or Alt+A give it the
  // focus first) and by Enter in the frequency box; an Enter in the list adds nothing, nor asks
  // for a frequency.
  if (ActiveControl() != &cmdAñadirFrec && ActiveControl() != &txtFrecuencia) return;
  // The entry is read as the definition's frequency reader reads a list: a number within the
  // margin, given to the MHz below 100 GHz, and not one the list has already.
  // (For processing, whatever margin the range in use has: the frequency was measured elsewhere.)
  const std::string entrada = txtFrecuencia.Text();
  const corvane::acqdef::RangoCampo rango = corvane::acqdef::RangoFrecuencia(corvane::acqdef::LimitesDefinicion::Actuales());
  std::optional<corvane::config::FrecuenciaMHz> frecuencia;
  if (paraProcesado_ || RealEnRango(entrada, {.minimo = rango.minimo, .maximo = rango.maximo, .nombre = rango.nombre,
                                              .simbolo = rango.simbolo, .unidades = rango.unidades, .titulo = ""})) {
    frecuencia = corvane::config::LeeFrecuencia(entrada);
    if (!frecuencia) {
      std::string porque = corvane::config::FalloFrecuencia(entrada);
      porque[0] = 'T';
      MsgBox(porque, vbExclamation | vbOKOnly, "WARNING VESK");
    }
  }
  if (!frecuencia) {
    txtFrecuencia.SetText(rango.reinicio);
    corvane::config::PonFoco(txtFrecuencia);
  } else {
    const std::vector<corvane::config::FrecuenciaMHz> lista = FrecuenciasLista();
    int posicion = -1;
    bool repetida = false;
    for (int i = 0; i < static_cast<int>(lista.size()); ++i) {
      repetida = repetida || lista[static_cast<std::size_t>(i)].MismaQue(*frecuencia);
      if (posicion < 0 && lista[static_cast<std::size_t>(i)].mhz > frecuencia->mhz) posicion = i;
    }
    // Each frequency has its measurement file pair: a second entry would measure it again.
    if (repetida)
      MsgBox("The frequency " + frecuencia->Milesimas() + " GHz is already in the list." + corvane::text::kCrLf +
                 "Each frequency is measured once.",
             vbExclamation | vbOKOnly, "WARNING VESK");
    else
      lstFrecuencias.AddItem(frecuencia->Milesimas(), posicion);
    txtFrecuencia.SetText("");
    corvane::config::PonFoco(txtFrecuencia);
    RecalculaExtremos();
  }
  if (corvane::ConModos(corvane::TipoMedidaActual())) RecalculaModosMinimo();
}

void frmVESK::cmdQuitarFrec_Click() {
  const int elegida = lstFrecuencias.ListIndex();
  if (elegida < 0) return;
  lstFrecuencias.RemoveItem(elegida);
  RecalculaExtremos();
  if (corvane::ConModos(corvane::TipoMedidaActual())) RecalculaModosMinimo();
}

void frmVESK::txtFrecuencia_KeyPress(int& KeyAscii) {
  if (KeyAscii == corvane::forms::vbKeyReturn) {
    KeyAscii = 0;
    cmdAñadirFrec_Click();
    return;
  }
  corvane::config::FiltroDecimal(txtFrecuencia, KeyAscii);
}

void frmVESK::lstFrecuencias_KeyPress(int& KeyAscii) {
  if (KeyAscii != corvane::forms::vbKeyReturn) return;
  KeyAscii = 0;
  cmdQuitarFrec_Click();
}

// ---------------------------------------------------------------------------------------------
// Field checks

void frmVESK::txtPotencia_LostFocus() {
  // The power of data on disc was the range's then: none stays none, and a number is only kept to
  // the hundredth, as it is stored (one the file cannot hold so is judged as ever).
  if (paraProcesado_) {
    const std::optional<double> potencia = CentesimalCaja(txtPotencia);
    const std::string escrita = potencia ? corvane::acqdef::TextoCentesimas(*potencia) : "";
    if (txtPotencia.Text().empty() || (potencia && corvane::text::ParseDecimal(escrita))) {
      txtPotencia.SetText(escrita);
      txtPotencia.SetSelStart(0);
      return;
    }
  }
  FrecuenciaMinima = LimitesActuales.frecMax.texto;
  std::vector<double> ghz;
  for (const corvane::config::FrecuenciaMHz& f : FrecuenciasLista()) {
    ghz.push_back(f.Ghz());
    if (f.Ghz() < NumeroDeTexto(FrecuenciaMinima)) FrecuenciaMinima = f.Texto();
  }
  const corvane::acqdef::RangoCampo rango =
      corvane::acqdef::RangoPotencia(ghz, corvane::acqdef::LimitesDefinicion::Actuales());
  std::optional<double> potencia = CentesimasEnRango(txtPotencia, rango);
  if (!potencia) {
    ErrorCampo = -1;
    potencia = NumeroDeTexto(rango.reinicio);
    corvane::config::PonFoco(txtPotencia);
  }
  txtPotencia.SetText(corvane::acqdef::TextoCentesimas(*potencia));
  txtPotencia.SetSelStart(0);
}

void frmVESK::txtPromedios_LostFocus() {
  // The IF bandwidth of data on disc was the analyzer's then: none stays none, and a whole number
  // is only kept so.
  if (const std::optional<long> promedios = corvane::text::ParseWhole(txtPromedios.Text());
      paraProcesado_ && (promedios || txtPromedios.Text().empty())) {
    txtPromedios.SetText(promedios ? std::to_string(*promedios) : "");
    txtPromedios.SetSelStart(0);
    return;
  }
  const corvane::acqdef::RangoCampo rango = corvane::acqdef::RangoPromedios();
  std::optional<long> promedios = EnteroEnRangoCampo(txtPromedios.Text(), rango);
  if (!promedios) {
    ErrorCampo = -1;
    promedios = corvane::text::ParseWhole(rango.reinicio).value_or(1);
    corvane::config::PonFoco(txtPromedios);
  }
  txtPromedios.SetText(std::to_string(*promedios));
  txtPromedios.SetSelStart(0);
}

void frmVESK::cboModo_LostFocus() {
  if (cboModo.Text() == "MULTIFRECUENCIA") cboCal.SetEnabled(false);
  else if (EquipoConCalSet()) cboCal.SetEnabled(true);
}

void frmVESK::cboEje_Click(int) {
  const char* cm[] = {"INICIAL (cm)", "FINAL (cm)", "INCRTO. (cm)"};
  const char* grados[] = {"ANG. I. (°)", "ANG. F. (°)", "INCRTO. (°)"};
  const bool saltoLineal = Lineal(cboEje[0].Text());
  const bool barridoLineal = Lineal(cboEje[1].Text());
  for (int n = 1; n <= 3; ++n) {
    lblSalto[n].SetCaption(saltoLineal ? cm[n - 1] : grados[n - 1]);
    lblBarrido[n].SetCaption(barridoLineal ? cm[n - 1] : grados[n - 1]);
  }
}

void frmVESK::cboEje_LostFocus(int Index) {
  if (!cboEje[Index].Text().empty()) return;
  corvane::acqdef::Muestra(corvane::acqdef::EjeNoDisponible(ClaveTipoMedida, Index));
  ErrorCampo = -1;
  corvane::config::PonFoco(cboEje[Index]);
}

void frmVESK::txtSalto_LostFocus(int Index) { CompruebaFila(Fila::Salto, Index); }
void frmVESK::txtBarrido_LostFocus(int Index) { CompruebaFila(Fila::Barrido, Index); }

void frmVESK::CompruebaFila(Fila fila, int n) {
  using namespace corvane::forms;
  using namespace corvane::acqdef;
  using corvane::text::kCrLf;
  using corvane::config::PonFoco;
  const bool barrido = fila == Fila::Barrido;
  if (!barrido && n == 5 && !corvane::EsCalibracion(corvane::TipoMedidaActual())) return;
  ControlArray<TextBox>& cajas = barrido ? txtBarrido : txtSalto;
  const std::string titulo = barrido ? lblBarrido[0].Caption() : lblSalto[0].Caption();
  // An empty axis list counts as AZIM.
  const int k = std::max(0, RanuraEje(cboEje[barrido ? 1 : 0].Text()));
  const bool lineal = k >= 4;
  // Each box is read as its file key is, and held to the hundredth as it will be stored; a box
  // that holds no number counts as 0 in the bounds of the others.
  auto valor = [&cajas](int caja) { return CentesimalCaja(cajas[caja]); };

  // Range of the row's axis.
  const RangoFila eje = RangoEje(k, barrido, CentesimalCaja(txtBarrido[3]).value_or(0), LimitesVentana());

  // One box a leave: the first fault of the box being left. A value this check puts back is not
  // judged again with a box of its own: the window does not complain of what it wrote itself.
  bool dicho = false;
  const ReglaCaja r = ReglaFila(barrido, n, lineal, eje, valor(1).value_or(0), valor(2).value_or(0));

  // A rotary sweep's increment divides the turn; one that does not becomes the largest two-decimal
  // divisor of 360 below it that the increment's range takes.
  if (barrido && n == 3 && !lineal) {
    if (const std::optional<double> divisor = DivisorDeVuelta(valor(3).value_or(0), r.maximo)) {
      Muestra(DivisorFila(titulo));
      dicho = true;
      ErrorCampo = -1;
      cajas[3].SetText(TextoCentesimas(*divisor));
      PonFoco(cajas[3]);
    }
  }

  const std::optional<double> v = valor(n);
  // For processing, a start and an end are judged by the definition's own rules of them: a number
  // a measurement header's value field holds (the range of the axis was the range's that measured
  // it). The increment is the definition's (within its span, or, standing still, within the turn
  // or the travel); the speeds' bounds are every range's.
  const bool inicioOFin = n == 1 || n == 2;
  const int errorAntes = ErrorCampo;
  // A step row that may stand still (outside a calibration, whose first three boxes are its
  // file's) shows its increment box while the box's check puts a value back in it.
  const bool quieta = !barrido && !corvane::EsCalibracion(corvane::TipoMedidaActual());
  const bool corrigeIncremento = quieta && n == 3;
  std::optional<AvisoDefinicion> fuera;
  if ((!paraProcesado_ || !inicioOFin || !v) && !DentroDeRegla(r, v)) {
    const std::string texto = cajas[n].Text();
    fuera = !v && !texto.empty() ? NoEsNumeroFila(barrido, r, texto, titulo) : FueraDeRangoFila(barrido, r, titulo);
  } else if (paraProcesado_ && inicioOFin && v) {
    DefinicionAdquisicion d = Definicion();
    (barrido ? d.barrido : d.salto).Caja(n) = corvane::text::Numero{*v, TextoCentesimas(*v)};
    fuera = ValorFueraDeCabecera(d, barrido, n);
  }
  if (fuera) {
    if (!dicho) Muestra(*fuera);
    ErrorCampo = -1;
    cajas[n].SetText(r.reinicio);
    if (corrigeIncremento) HabilitaIncrementoSalto(true);
    PonFoco(cajas[n]);
  }
  // The start or the end put back by this check.
  const bool repuesto = fuera && inicioOFin;
  dicho = dicho || fuera;

  // Start and end in order. Out of order by a start or an end this check has put back, the row is
  // put in order as the order check puts it, without a second box; out of order by the values the
  // operator wrote while this box had a fault of its own, it is said at the next check of the row.
  const double inicio = valor(1).value_or(0), fin = valor(2).value_or(0);
  if (const std::optional<AvisoDefinicion> orden = FallaOrden(corvane::MedidaDeClave(ClaveTipoMedida), barrido, inicio, fin, titulo);
      orden && (!dicho || repuesto)) {
    if (!dicho) Muestra(*orden);
    ErrorCampo = -1;
    if (quieta) {
      cajas[2].SetText(corvane::text::FormatNumber(inicio, corvane::text::NumberForm::Window));
      if (!dicho) PonFoco(cajas[2]);
    } else {
      // Start and end go back to the ends of the axis, whichever box was left.
      cajas[1].SetText(eje.inferior);
      cajas[2].SetText(eje.superior);
      if (!dicho) PonFoco(cajas[3]);
    }
  }
  if (quieta) HabilitaIncrementoSalto(corrigeIncremento && fuera.has_value());

  // A planar or cylindrical sweep along a linear axis may go beyond what the analyzer shows (said of
  // a value this check has taken: one it refused has had its one box).
  if (barrido && ErrorCampo == errorAntes && (tipo_ == corvane::TipoMedida::CPPA || tipo_ == corvane::TipoMedida::CPCA) &&
      Lineal(cboEje[1].Text()) && ((n == 2 && valor(2).value_or(0) > 360) || (n == 1 && valor(1).value_or(0) < -360))) {
    MsgBox("Al estar el rango fuera de los limites del analizador" + kCrLf +
               "Los valores marcados en el mismo no serán los" + kCrLf +
               "los reales de la medida aunque NO influirá en el" + kCrLf +
               "resultado correcto final ya que se mantendrá" + kCrLf + "el nº de puntos de medida",
           vbInformation | vbOKOnly, "VALORES DEL ANALIZADOR");
  }

  if (!barrido && n == 3 && corvane::ConModos(corvane::TipoMedidaActual())) {
    ActualizaModosMaximo(valor(3).value_or(0));
    if (!ValidandoAceptar) txtNoModos.SetText(std::to_string(NumModosMaximo));
  }

  cajas[n].SetText(TextoCentesimas(valor(n).value_or(0)));
  cajas[n].SetSelStart(0);
}

void frmVESK::HabilitaIncrementoSalto(bool corrigiendo) {
  using namespace corvane::acqdef;
  const double inicio = CentesimalCaja(txtSalto[1]).value_or(0), fin = CentesimalCaja(txtSalto[2]).value_or(0);
  bool editable = corrigiendo || inicio != fin;
  if (!editable) {
    // The increment of a row standing still is held to the axis's range, as its leave check holds it.
    const int k = std::max(0, RanuraEje(cboEje[0].Text()));
    const ReglaCaja r = ReglaFila(false, 3, k >= 4, RangoEje(k, false, 0, LimitesVentana()), inicio, fin);
    editable = !DentroDeRegla(r, CentesimalCaja(txtSalto[3]));
  }
  lblSalto[3].SetEnabled(editable);
  txtSalto[3].SetEnabled(editable);
}

void frmVESK::txtDistancia_LostFocus() {
  if (tipo_ == corvane::TipoMedida::CLB) return;
  const corvane::acqdef::RangoCampo rango = corvane::acqdef::RangoDistancia();
  std::optional<double> distancia = CentesimasEnRango(txtDistancia, rango);
  if (!distancia) {
    ErrorCampo = -1;
    distancia = NumeroDeTexto(rango.reinicio);
    corvane::config::PonFoco(txtDistancia);
  }
  txtDistancia.SetText(corvane::acqdef::TextoCentesimas(*distancia));
  txtDistancia.SetSelStart(0);
  DistanciaMedida = corvane::text::NumeroDe(txtDistancia.Text());
}

void frmVESK::txtRadioABP_LostFocus() {
  if (tipo_ == corvane::TipoMedida::CLB) return;
  const corvane::acqdef::RangoCampo rango = corvane::acqdef::RangoRadio();
  std::optional<double> radio = CentesimasEnRango(txtRadioABP, rango);
  if (!radio) {
    ErrorCampo = -1;
    radio = NumeroDeTexto(rango.reinicio);
    corvane::config::PonFoco(txtRadioABP);
  }
  txtRadioABP.SetText(corvane::acqdef::TextoCentesimas(*radio));
  if (corvane::ConModos(corvane::TipoMedidaActual())) RecalculaModosMinimo();
  txtRadioABP.SetSelStart(0);
  RadioAUTMedida = corvane::text::NumeroDe(txtRadioABP.Text());
}

void frmVESK::txtNoModos_LostFocus() {
  if (!corvane::ConModos(tipo_)) return;
  const corvane::acqdef::RangoCampo rango = corvane::acqdef::RangoModos(NumModosMaximo);
  std::optional<long> modos = EnteroEnRangoCampo(txtNoModos.Text(), rango);
  if (!modos) {
    ErrorCampo = -1;
    modos = corvane::text::ParseWhole(rango.reinicio).value_or(NumModosMaximo);
    corvane::config::PonFoco(txtNoModos);
  }
  txtNoModos.SetText(std::to_string(*modos));
  txtNoModos.SetSelStart(0);
}

// ---------------------------------------------------------------------------------------------
// OK, CANCEL, HELP

std::vector<std::string> frmVESK::Frecuencias() const { return lstFrecuencias.Items(); }

corvane::acqdef::DefinicionAdquisicion frmVESK::Instantanea() const {
  using namespace corvane::acqdef;
  DefinicionAdquisicion d = Definicion();
  d.fecha.clear();
  d.hora.clear();
  d.directorio.reset();
  d.tipo = ClaseMedida::Ninguna;
  if (!corvane::ConModos(corvane::TipoMedidaActual())) d.numModos = {};
  return d;
}

corvane::acqdef::DefinicionAdquisicion frmVESK::Definicion() const {
  using namespace corvane::acqdef;
  // A box's number keeps the box's text. The boxes kept to the hundredth hold two decimals once
  // their leave checks have run; one that holds more is written as those checks write it.
  auto numero = [](const std::string& t) { return corvane::text::LeeNumero(t).value_or(corvane::text::Numero{}); };
  auto centesimas = [&numero](const std::string& t) {
    const corvane::text::Numero n = numero(t);
    if (!n.Presente() || corvane::config::EnCentesimas(n.texto)) return n;
    return corvane::text::Numero{Centesimas(n.valor), TextoCentesimas(n.valor)};
  };
  DefinicionAdquisicion d;
  d.fecha = lblFecha[1].Caption();
  d.hora = lblHora[1].Caption();
  d.operador = txtOperador.Text();
  d.clasificacion = txtClasif.Text();
  d.descripcion = txtDescrip.Text();
  d.fichDatos = txtFichDat.Text();
  // The folder of the names the project dialog or the file gave: a calibration's probe alone.
  d.directorio = corvane::EsCalibracion(corvane::TipoMedidaActual())
                     ? NombreCliente
                     : corvane::paths::InFolder(NombreCliente, {NombreProyecto, NombreAntena});
  d.limites = txtLimites.Text();
  d.sonda = SondaDeTexto(cboTipo.Text());
  d.polarizacion = PolarizacionDeTexto(cboPolarizacion.Text());
  if (const std::optional<long> cal = corvane::text::ParseWhole(cboCal.Text());
      cal && *cal >= kCalSetMinimo && *cal <= kCalSetMaximo)
    d.calSet = static_cast<std::int16_t>(*cal);
  // The window writes a SONDA line with the cal set or none; only its list left without a choice
  // names neither.
  d.calSetLeido = !filaCal_ || !cboCal.Text().empty();
  d.modo = ModoDeTexto(cboModo.Text());
  for (const std::string& f : lstFrecuencias.Items())
    if (const std::optional<corvane::config::FrecuenciaMHz> v = corvane::config::LeeFrecuencia(f))
      d.frecuencias.push_back(*v);
  d.conFrecuencias = !d.frecuencias.empty();
  d.potencia = centesimas(txtPotencia.Text());
  d.promedios = numero(txtPromedios.Text());
  d.tipo = corvane::MedidaDeClave(ClaveTipoMedida);
  for (int fila = 0; fila <= 1; ++fila) {
    FilaDefinicion& f = fila == 0 ? d.salto : d.barrido;
    const corvane::forms::ControlArray<corvane::forms::TextBox>& cajas = fila == 0 ? txtSalto : txtBarrido;
    f.eje = EjeDeNombre(cboEje[fila].Text());
    for (int n = 1; n <= 5; ++n) f.Caja(n) = centesimas(cajas[n].Text());
  }
  d.salto.tipo = BarridoDeTexto(cboBarrTheta.Text());
  d.barrido.tipo = BarridoDeTexto(cboTipoDeBarrido.Text());
  d.distancia = centesimas(txtDistancia.Text());
  d.radio = centesimas(txtRadioABP.Text());
  d.numModos = numero(txtNoModos.Text());
  d.software = SoftwareDeTexto(cboSoftware.Text());
  return d;
}

corvane::acqdef::EntornoDefinicion frmVESK::Entorno() const { return corvane::acqdef::EntornoActual(); }

corvane::acqdef::LimitesDefinicion frmVESK::LimitesVentana() const {
  return paraProcesado_ ? corvane::acqdef::LimitesDefinicion{} : corvane::acqdef::LimitesDefinicion::Actuales();
}

// The box of a rule the definition fails, as the window gives it: the leave check of the rule's
// field when it has one (its box, the restore value, the focus); otherwise, or when that check
// finds nothing the rule found, the rule's box and the focus on its field.
void frmVESK::MuestraFalla(const corvane::acqdef::FallaDefinicion& falla) {
  using corvane::acqdef::CampoDefinicion;
  using corvane::forms::Control;
  const corvane::acqdef::Foco foco = falla.regla->foco;
  Control* control = nullptr;
  std::function<void()> compruebaCampo;
  switch (foco.campo) {
    case CampoDefinicion::TipoSonda: control = &cboTipo; break;
    case CampoDefinicion::Polarizacion: control = &cboPolarizacion; break;
    case CampoDefinicion::Frecuencias:
      control = &txtFrecuencia;
      compruebaCampo = [this] { QuitaFrecuenciasFueraDeMargen(); };
      break;
    case CampoDefinicion::ListaFrecuencias: control = &lstFrecuencias; break;
    case CampoDefinicion::Potencia:
      control = &txtPotencia;
      compruebaCampo = [this] { txtPotencia_LostFocus(); };
      break;
    case CampoDefinicion::Modo: control = &cboModo; break;
    case CampoDefinicion::Promedios:
      control = &txtPromedios;
      compruebaCampo = [this] { txtPromedios_LostFocus(); };
      break;
    case CampoDefinicion::EjeSalto:
    case CampoDefinicion::EjeBarrido: {
      const int i = foco.campo == CampoDefinicion::EjeSalto ? 0 : 1;
      control = &cboEje[i];
      compruebaCampo = [this, i] { cboEje_LostFocus(i); };
      break;
    }
    case CampoDefinicion::Salto:
    case CampoDefinicion::Barrido: {
      const bool barrido = foco.campo == CampoDefinicion::Barrido;
      const int n = foco.caja;
      control = &(barrido ? txtBarrido : txtSalto)[n >= 1 && n <= 5 ? n : 3];
      compruebaCampo = [this, barrido, n] { CompruebaFila(barrido ? Fila::Barrido : Fila::Salto, n); };
      break;
    }
    case CampoDefinicion::TipoBarrido: control = &cboTipoDeBarrido; break;
    case CampoDefinicion::BarridoTheta: control = &cboBarrTheta; break;
    case CampoDefinicion::Distancia:
      control = &txtDistancia;
      compruebaCampo = [this] { txtDistancia_LostFocus(); };
      break;
    case CampoDefinicion::Radio:
      control = &txtRadioABP;
      compruebaCampo = [this] { txtRadioABP_LostFocus(); };
      break;
    case CampoDefinicion::NumModos:
      control = &txtNoModos;
      compruebaCampo = [this] { txtNoModos_LostFocus(); };
      break;
    case CampoDefinicion::Software: control = &cboSoftware; break;
    case CampoDefinicion::FichDatos: control = &txtFichDat; break;
    case CampoDefinicion::CalSet: control = &cboCal; break;
  }
  // On the definition as it was read, the box is the one Load gave it and RUN gives the file: the
  // rule's, with what the reader passed over after it (most often the value the rule finds
  // missing). The field keeps what it holds and takes the focus, to be corrected.
  if (!pasadaAlAbrir_.empty() && Instantanea() == ValoresIniciales) {
    corvane::acqdef::Muestra(*corvane::acqdef::CajaLectura(falla.aviso, std::nullopt, pasadaAlAbrir_));
    corvane::config::PonFoco(*control);
    return;
  }
  // (For processing, the rule's box alone: a leave check there judges less than the rules.)
  if (compruebaCampo && !paraProcesado_) compruebaCampo();
  if (ErrorCampo) return;
  corvane::acqdef::Muestra(falla.aviso);
  corvane::config::PonFoco(*control);
}

// Every frequency outside the limits' margin is taken out of the list, with the range box once:
// the box names the margin, the same for each of them, and one OK refuses the list once.
void frmVESK::QuitaFrecuenciasFueraDeMargen() {
  // Data on disc keep their frequencies, whatever the margin in use.
  if (paraProcesado_) return;
  const corvane::acqdef::RangoCampo rango = corvane::acqdef::RangoFrecuencia(corvane::acqdef::LimitesDefinicion::Actuales());
  bool quitada = false;
  for (int i = 0; i < lstFrecuencias.ListCount();) {
    const std::optional<corvane::acqdef::AvisoDefinicion> caja = corvane::acqdef::FueraDeRangoCampo(rango, lstFrecuencias.List(i));
    if (!caja) {
      ++i;
      continue;
    }
    if (!quitada) corvane::acqdef::Muestra(*caja);
    quitada = true;
    lstFrecuencias.RemoveItem(i);
    ErrorCampo = -1;
    corvane::config::PonFoco(txtFrecuencia);
  }
  if (!ErrorCampo) return;
  RecalculaExtremos();
  if (corvane::ConModos(corvane::TipoMedidaActual())) RecalculaModosMinimo();
}

void frmVESK::cmdAceptar_Click() {
  using namespace corvane::forms;
  using namespace corvane::acqdef;
  using corvane::text::kCrLf;
  ErrorCampo = 0;
  ValidandoAceptar = true;
  auto falla = [this] {
    ErrorCampo = 0;
    ValidandoAceptar = false;
  };
  const corvane::TipoMedida tipo = corvane::TipoMedidaActual();
  const bool calibracion = corvane::EsCalibracion(tipo);
  const bool conModos = corvane::ConModos(tipo);

  if (conModos) {
    RecalculaModosMinimo();
    ActualizaModosMaximo(CentesimalCaja(txtSalto[3]).value_or(0));
  }
  // The definition's rules, in order, as Load's OK and RUN check them (for processing, the rules of
  // the definition alone, as processing judges them). A definition refused gets the one box of its
  // failure, as at every door; one taken gets the warnings met on the way, OK going on after each.
  std::vector<AvisoDefinicion> avisos;
  const auto anota = [&avisos](const AvisoDefinicion& aviso) { avisos.push_back(aviso); };
  const std::optional<FallaDefinicion> fallo =
      paraProcesado_ ? PrimeraFallaDefinicion(Definicion(), anota) : PrimeraFalla(Definicion(), Entorno(), anota);
  if (fallo) {
    MuestraFalla(*fallo);
    return falla();
  }
  for (const AvisoDefinicion& aviso : avisos) Muestra(aviso);
  // Every field rewritten as its leave check writes it (two decimals, a whole number, the prefix's
  // characters), as it will be compared and stored.
  txtFichDat_LostFocus();
  txtPotencia_LostFocus();
  txtPromedios_LostFocus();
  for (int n = 1; n <= 5; ++n) txtSalto_LostFocus(n);
  for (int n = 1; n <= 5; ++n) txtBarrido_LostFocus(n);
  txtDistancia_LostFocus();
  txtRadioABP_LostFocus();
  txtNoModos_LostFocus();
  if (ErrorCampo) return falla();
  ValidandoAceptar = false;

  // Anything changed since opening? Date and time do not count; a new definition always does.
  const bool cambio = nueva_ || Instantanea() != ValoresIniciales;

  if (!cambio) {
    GuardaDatosAdquisicion(FicheroProcesoActual);
    AceptaDefinicion();
    return;
  }
  const int respuesta = MsgBox("The configuration has changed, Do you want to save the changes?",
                               vbYesNoCancel | vbExclamation, "WARNING");
  if (respuesta == vbNo) {
    Unload(*this);
    return;
  }
  if (respuesta != vbYes) return;

  if (calibracion) {
    for (const char* sub : {"CPE", "CPC", "CPP"}) CreaRutaCompleta(corvane::paths::InFolder(DirectorioCalibraciones, {NombreCliente, sub}));
  } else {
    CreaRutaCompleta(corvane::paths::InFolder(DirectorioClientes, {NombreCliente, NombreProyecto, NombreAntena}));
  }
  try {
    dlgVESK.CancelError = true;
    dlgVESK.DialogTitle = calibracion ? "Save calibration file" : "Save acquisition file";
    dlgVESK.Filter = std::string(calibracion ? "Fichero de CALIBRACIÓN (*" : "Fichero de ADQUISICIÓN (*") + ".MED" + ")" +
                     "|*" + ".MED" + "|Todos los Archivos (*.*)|*.*";
    dlgVESK.FilterIndex = 1;
    dlgVESK.Flags = cdlOFNOverwritePrompt;
    dlgVESK.DefaultExt = "MED";
    dlgVESK.InitDir = calibracion ? corvane::paths::InFolder(DirectorioCalibraciones, NombreCliente)
                                  : corvane::paths::InFolder(DirectorioClientes, {NombreCliente, NombreProyecto, NombreAntena});
    dlgVESK.FileName = CargandoDefinicion != 0 && FicheroProcesoActual.size() >= 4
                           ? FicheroProcesoActual.substr(0, FicheroProcesoActual.size() - 4)
                           : NombreProceso;
    const std::string ruta = EligeFicheroGuardar(dlgVESK, calibracion ? "calibración" : "adquisición", "ERROR VESK");
    if (ruta.empty()) return;
    // The file is written first: one that could not be written is not made current.
    if (!EscribeFicheroAdquisicion(ruta, Definicion())) return;
    GuardaDatosAdquisicion(ruta);
    dlgVESK.FileName.clear();
  } catch (const corvane::VbError&) {
    return;
  }
  AceptaDefinicion();
}

// The window's definition is taken over: the main window shows it and the window closes.
void frmVESK::AceptaDefinicion() {
  descartar_ = false;
  corvane::config::RefrescaPrincipal();
  Unload(*this);
}

void frmVESK::cmdCancelar_Click() {
  DescartaDefinicion();
  Unload(*this);
}

// The Cancel steps: the file current before the window was opened is current again and read
// again by its kind, with the record and frequency list found on opening; the controller and
// limits configurations (the limits file current on opening) are loaded again.
void frmVESK::DescartaDefinicion() {
  descartar_ = false;
  CargandoDefinicion = 0;
  DefinicionVentana = definicionAlAbrir_;
  FrecuenciasAdquisicion = frecuenciasAlAbrir_;
  corvane::acqdef::RestauraDefinicionAnterior(corvane::acqdef::Relecturas);
  if (!CargaControladores(FicheroControladoresActual)) corvane::config::MuestraForzado<frmContr>(this);
  FicheroLimitesActual = limitesAlAbrir_;
  if (!CargaLimites(FicheroLimitesActual)) corvane::config::MuestraForzado<frmLimites>(this);
  corvane::config::MuestraNombre(Principal.EtiquetaLimites, FicheroLimitesActual);
  corvane::config::RefrescaPrincipal();
}

void frmVESK::cmdAyuda_Click() { corvane::config::MuestraAyuda(dlgVESK); }

void GuardaDatosAdquisicion(const std::string& ruta) {
  FicheroProcesoActual = ruta;
  frmVESK& v = corvane::forms::The<frmVESK>();
  const corvane::acqdef::ClaseSoftware software = DefinicionVentana.software;
  DefinicionVentana = v.Definicion();
  DefinicionVentana.software = software;
  NombreFicheroDatos = v.txtFichDat.Text();
  FrecuenciasAdquisicion = v.Frecuencias();
}

void AjustaFormularioTipoMedida() {
  using corvane::forms::Control;
  frmVESK& v = corvane::forms::The<frmVESK>();
  const corvane::TipoMedida tipo = corvane::TipoMedidaActual();
  v.fraTipo.SetCaption(ClaveTipoMedida);
  if (tipo == corvane::TipoMedida::CLB) {
    for (Control* c : std::initializer_list<Control*>{&v.lblDistancia, &v.txtDistancia, &v.lblRadioABP, &v.txtRadioABP,
                                                      &v.lblNoModos, &v.txtNoModos})
      c->SetVisible(false);
  } else if (corvane::EsCalibracion(tipo)) {
    v.lblSalto[0].SetCaption("Barr.Theta");
    for (Control* c : std::initializer_list<Control*>{&v.lblSalto[5], &v.txtSalto[5], &v.lblBarrTheta, &v.cboBarrTheta,
                                                      &v.lblSoftware, &v.cboSoftware})
      c->SetVisible(true);
    v.lblBarrido[0].SetCaption("Barr.Phi");
    v.lblTipoDeBarrido.SetCaption("Tipo de Barr. en Phi");
  } else if (tipo == corvane::TipoMedida::CPPA) {
    const char* rotulos[] = {"INICIAL (cm)", "FINAL (cm)", "INCRTO. (cm)"};
    for (int n = 1; n <= 3; ++n) {
      v.lblSalto[n].SetCaption(rotulos[n - 1]);
      v.lblBarrido[n].SetCaption(rotulos[n - 1]);
    }
    v.lblNoModos.SetVisible(false);
    v.txtNoModos.SetVisible(false);
  }
}

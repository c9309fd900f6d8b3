/*
 * Collects the parameters of an envelope mask and produces it by running the external REDUDO
 * program. Form_Load reads the mask type in TipoActual and sets the abscissa to theta in degrees
 * or to sin(theta), which fixes the formats, captions, defaults and smallest step that the other
 * methods use through seno_, formato_ and pasoMinimo_. Each number box checks itself on losing the
 * focus; a failure sets ErrorEnCampo to -1, resets the box and moves the focus there. OK replays
 * those checks in a fixed order and stops at the first failure. It then refuses what redudo cannot
 * compute, and only after that does Ejecuta write, run and verify.
 */
#include "results/frmRedudo.h"

#include "config/Configuracion.h"
#include "config/EditorComun.h"
#include "config/FicheroConfig.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/process/process.h"
#include "platform/text/vbtext.h"
#include "results/CajasResultados.h"
#include "results/ProcRedudo.h"
#include "results/ProcResultados.h"
#include "results/Representacion.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"

namespace corvane::results {

namespace text = corvane::text;
namespace paths = corvane::paths;

namespace {

// Pairs a mask type, as TipoActual holds it, with the default file name that Form_Load puts in
// txtFichero.
struct Tipo {
  const char* tipo;
  const char* nombre;
};
// Six types. A TipoActual that matches none of them leaves the file name box as it was.
const Tipo kNombres[6] = {{"ITU-R 580-3", "ITUR5803"}, {"ITU-R 580-5", "ITUR5805"},   {"CTETH-213", "CTETH213"},
                          {"ITU-R 580-3K", "ITUR5803K"}, {"ITU-R 580-5K", "ITUR5805K"}, {"CTETH-213K", "CTETH213K"}};

// Forwards the text to the main window's indicator only when that callback is set; with none set
// the call does nothing.
void Indicador(const std::string& texto) {
  if (Principal.Indicador) Principal.Indicador(texto);
}

}  // namespace

// Lays out the controls at fixed positions under the caption "MARKER GENERATION", then sets the
// window style, groups the controls into frames and wires the events.
frmRedudo::frmRedudo()
    : Form("frmRedudo", "MARKER GENERATION", {0, 0, 6600, 4920}),
      fraNombre(this, "fraNombre", {120, 120, 6255, 1575}, "MARKER NAME"),
      lblDirectorio(this, "lblDirectorio", {120, 330, 1455, 255}, "Destination path"),
      txtDirectorio(this, "txtDirectorio", {1680, 240, 3855, 495}),
      cmdDirectorio(this, "cmdDirectorio", {5640, 240, 435, 375}, "..."),
      lblFichero(this, "lblFichero", {120, 960, 1455, 255}, "File name"),
      txtFichero(this, "txtFichero", {1680, 870, 3855, 495}),
      fraParam(this, "fraParam", {120, 1800, 6255, 855}, "PARAMETERS"),
      lblDiametro(this, "lblDiametro", {120, 390, 1335, 255}, "Diameter (cm)"),
      lblFrecuencia(this, "lblFrecuencia", {3000, 390, 1455, 255}, "Frequency (GHz)"),
      txtDiametro(this, "txtDiametro", {1560, 330, 1095, 315}),
      txtFrecuencia(this, "txtFrecuencia", {4560, 330, 1095, 315}),
      fraSalida(this, "fraSalida", {120, 2760, 6255, 1095}, "OUTPUT"),
      lblOutArg(this, "lblOutArg", {120, 570, 1455, 255}, ""),
      lblOutArgI(this, "lblOutArgI", {1680, 240, 1335, 255}, "Initial"),
      lblOutArgF(this, "lblOutArgF", {3180, 240, 1335, 255}, "Final"),
      lblOutArgIncrto(this, "lblOutArgIncrto", {4680, 240, 1335, 255}, "Step"),
      txtOutArgI(this, "txtOutArgI", {1680, 510, 1335, 315}),
      txtOutArgF(this, "txtOutArgF", {3180, 510, 1335, 315}),
      txtOutArgIncrto(this, "txtOutArgIncrto", {4680, 510, 1335, 315}),
      cmdAceptar(this, "cmdAceptar", {600, 4020, 1455, 375}, "&OK"),
      cmdCancelar(this, "cmdCancelar", {2520, 4020, 1455, 375}, "&CANCEL"),
      cmdAyuda(this, "cmdAyuda", {4440, 4020, 1455, 375}, "&HELP"),
      dlgRedudo(this, "dlgRedudo") {
  using corvane::forms::TextBox;
  using corvane::forms::Control;
  // The border is fixed, there are no maximize or minimize buttons, and the window opens over its
  // owner.
  SetBorderStyle(corvane::forms::vbFixedSingle);
  SetMaxButton(false);
  SetMinButton(false);
  SetStartUpPosition(corvane::forms::vbStartUpOwner);
  // The path and name controls go inside fraNombre, the diameter and frequency inside fraParam,
  // and the abscissa range inside fraSalida.
  for (Control* c : std::initializer_list<Control*>{&lblDirectorio, &txtDirectorio, &cmdDirectorio, &lblFichero, &txtFichero})
    c->SetContainer(&fraNombre);
  for (Control* c : std::initializer_list<Control*>{&lblDiametro, &lblFrecuencia, &txtDiametro, &txtFrecuencia})
    c->SetContainer(&fraParam);
  for (Control* c : std::initializer_list<Control*>{&lblOutArg, &lblOutArgI, &lblOutArgF, &lblOutArgIncrto, &txtOutArgI,
                                                    &txtOutArgF, &txtOutArgIncrto})
    c->SetContainer(&fraSalida);
  txtDirectorio.SetMultiLine(true);
  txtFichero.SetMultiLine(true);
  cmdAceptar.SetDefault(true);
  cmdCancelar.SetCancel(true);

  // Every number box and the folder box select their whole text on focus, so typing replaces the
  // value.
  for (TextBox* t : {&txtDirectorio, &txtDiametro, &txtFrecuencia, &txtOutArgI, &txtOutArgF, &txtOutArgIncrto})
    t->OnGotFocus = [t] { corvane::config::SeleccionaTodo(*t); };
  // Diameter, frequency and step take only unsigned decimals. Initial and final also take a sign,
  // because their ranges go down to -360 or -1.
  for (TextBox* t : {&txtDiametro, &txtFrecuencia, &txtOutArgIncrto})
    t->OnKeyPress = [t](int& k) { corvane::config::FiltroDecimal(*t, k); };
  for (TextBox* t : {&txtOutArgI, &txtOutArgF}) t->OnKeyPress = [t](int& k) { corvane::config::FiltroDecimalConSigno(*t, k); };
  // These focus-loss handlers are the same checks that cmdAceptar_Click replays in order.
  txtDiametro.OnLostFocus = [this] { txtDiametro_LostFocus(); };
  txtFrecuencia.OnLostFocus = [this] { txtFrecuencia_LostFocus(); };
  txtOutArgI.OnLostFocus = [this] { txtOutArgI_LostFocus(); };
  txtOutArgF.OnLostFocus = [this] { txtOutArgF_LostFocus(); };
  txtOutArgIncrto.OnLostFocus = [this] { txtOutArgIncrto_LostFocus(); };
  cmdDirectorio.OnClick = [this] { cmdDirectorio_Click(); };
  cmdAceptar.OnClick = [this] { cmdAceptar_Click(); };
  cmdCancelar.OnClick = [this] { cmdCancelar_Click(); };
  cmdAyuda.OnClick = [this] { cmdAyuda_Click(); };
}

// The caption gets ": " plus the type, so the window shows which mask is being generated.
void frmRedudo::Form_Load() {
  SetCaption(Caption() + ": " + TipoActual);
  // With sin(theta), values carry ten decimals and the smallest step is 1e-10. With theta in
  // degrees, values carry two decimals and the smallest step is 0.001.
  seno_ = GaliboEnSeno(TipoActual);
  formato_ = seno_ ? "0.0000000000" : "0.00";
  pasoMinimo_ = seno_ ? "0.0000000001" : "0.001";
  lblOutArg.SetCaption(seno_ ? "-- SIN(THETA) :" : "-- THETA :");
  lblOutArgI.SetCaption(seno_ ? "Inicial" : "Inicial (°)");
  lblOutArgF.SetCaption(seno_ ? "Final" : "Final (°)");
  lblOutArgIncrto.SetCaption(seno_ ? "Incrto." : "Incrto. (°)");
  // The defaults are -0.25 to 0.25 with step 0.01 in sine, or -15° to 15° with step 0.1 in
  // degrees.
  txtOutArgI.SetText(seno_ ? "-0.25" : "-15");
  txtOutArgF.SetText(seno_ ? "0.25" : "15");
  txtOutArgIncrto.SetText(seno_ ? "0.01" : "0.1");
  txtDirectorio.SetText(DirectorioClientes);
  txtDiametro.SetText("200");
  txtFrecuencia.SetText("10");
  // The loop does not break; with distinct type names at most one entry matches.
  for (const Tipo& t : kNombres)
    if (TipoActual == t.tipo) txtFichero.SetText(t.nombre);
}

// The initial box resets to the lower end of the range and the final box (RangoFin) to the upper
// end, so after both reset the pair spans the full range in the right order.
frmRedudo::Rango frmRedudo::RangoInicio() const {
  if (seno_) return {"-1", "+1", "SIN(THETA) INI.", "Sin(Theta) Ini.", " ", "-1"};
  return {"-360", "360", "THETA I.", "Theta I.", " (°)", "-360"};
}

frmRedudo::Rango frmRedudo::RangoFin() const {
  if (seno_) return {"-1", "+1", "SIN(THETA) FIN.", "Sin(Theta) Fin.", " ", "+1"};
  return {"-360", "360", "THETA F.", "Theta F.", " (°)", "360"};
}

// A range check, the whole text read as one number (RealEnRango): on failure the box takes its
// reset value and the focus.
bool frmRedudo::Comprueba(corvane::forms::TextBox& caja, const Rango& r) {
  // When the value is in range, the box is left untouched and the method returns true.
  if (RealEnRango(caja.Text(), {.minimo = r.minimo, .maximo = r.maximo, .nombre = r.nombre, .simbolo = r.simbolo,
                                .unidades = r.unidades, .titulo = ""})) return true;
  // -1 is the flag that cmdAceptar_Click tests to stop its sequence of checks.
  ErrorEnCampo = -1;
  caja.SetText(r.reinicio);
  corvane::config::PonFoco(caja);
  return false;
}

namespace {
// The value of a box its check has left: a number, or the reset value (an empty box none).
double ValorCaja(const corvane::forms::TextBox& caja) { return ValorDeCaja(caja.Text()); }
}  // namespace

// The initial value below the final one; otherwise both go back to the type's full range.
void frmRedudo::Orden(corvane::forms::TextBox& caja, const std::string& texto) {
  // Only a strictly greater final value passes. Equal values, such as 15 and 15, count as out of
  // order, and both boxes return to -360 and 360 (or -1 and +1). The focus goes to the box passed
  // in.
  if (ValorCaja(txtOutArgF) > ValorCaja(txtOutArgI)) return;
  corvane::forms::MsgBox(texto + text::kCrLf + "I. Coord. < F. Coord.", corvane::forms::vbExclamation, "OUT OF RANGE: " + lblOutArg.Caption());
  ErrorEnCampo = -1;
  txtOutArgI.SetText(RangoInicio().reinicio);
  txtOutArgF.SetText(RangoFin().reinicio);
  corvane::config::PonFoco(caja);
}

// Diameter is checked against 0.01 to 20000 cm and resets to 0.01. The text is then rewritten in
// the "0.00" form whether the check passed or not.
void frmRedudo::txtDiametro_LostFocus() {
  Comprueba(txtDiametro, {"0.01", "20000", "DIÁMETRO", "D", " (cm)", "0.01"});
  txtDiametro.SetText(ValorCaja(txtDiametro.Text(), "0.00"));
  txtDiametro.SetSelStart(0);
}

// The frequency limits come from LimitesActuales, and their minimum is also the reset value.
void frmRedudo::txtFrecuencia_LostFocus() {
  const corvane::config::ValoresLimites& l = LimitesActuales;
  Comprueba(txtFrecuencia, {l.frecMin.texto, l.frecMax.texto, "FRECUENCIAS", "f", " (GHz)", l.frecMin.texto});
  txtFrecuencia.SetText(ValorCaja(txtFrecuencia.Text(), "0.00"));
  txtFrecuencia.SetSelStart(0);
}

// The range is checked first and the order second, so a box reset by its range check (to -360 or
// -1) is what Orden compares. Formatting with formato_ comes last.
void frmRedudo::txtOutArgI_LostFocus() {
  Comprueba(txtOutArgI, RangoInicio());
  Orden(txtOutArgI, "Initial value must be lower then final value.");
  txtOutArgI.SetText(ValorCaja(txtOutArgI.Text(), formato_));
  txtOutArgI.SetSelStart(0);
}

void frmRedudo::txtOutArgF_LostFocus() {
  Comprueba(txtOutArgF, RangoFin());
  Orden(txtOutArgF, "Initial value must be lower than final value.");
  txtOutArgF.SetText(ValorCaja(txtOutArgF.Text(), formato_));
  txtOutArgF.SetSelStart(0);
}

void frmRedudo::txtOutArgIncrto_LostFocus() {
  // The largest step allowed is Final minus Initial as the boxes stand; -15 to 15 gives 30.
  // cmdAceptar_Click checks both ends before the step, so the span used there is already checked.
  const std::string maximo = text::FormatNumber(ValorCaja(txtOutArgF) - ValorCaja(txtOutArgI), text::NumberForm::Plain);
  Comprueba(txtOutArgIncrto, {pasoMinimo_, maximo, seno_ ? "INCRTO. SIN(THETA)" : "INCRTO. THETA",
                              seno_ ? "Incrto. Sin(Theta)" : "Incrto. Theta", seno_ ? " " : " (°)", pasoMinimo_});
  // The accepted step is rewritten in the type's own text form by TextoPasoGalibo.
  txtOutArgIncrto.SetText(TextoPasoGalibo(ValorCaja(txtOutArgIncrto), TipoActual));
  txtOutArgIncrto.SetSelStart(0);
}

void frmRedudo::cmdDirectorio_Click() {
  // The folder picker is used only when the main window provides one; it writes into
  // txtDirectorio.
  if (Principal.BuscaCarpeta) Principal.BuscaCarpeta(txtDirectorio, "Búsqueda Directorio Gálibo", *this);
}

// redudo holds 601 samples and divides by D/lambda for the ITU-R masks: such requests are refused
// here, before anything is written.
bool frmRedudo::FueraDeRedudo() {
  // The sample count is checked against kMuestrasMaximasGalibo. By the formula the message states,
  // -15 to 15 with step 0.1 gives 30 / 0.1 + 1 = 301 samples.
  const double muestras = MuestrasGalibo(ValorCaja(txtOutArgI), ValorCaja(txtOutArgF), ValorCaja(txtOutArgIncrto));
  if (muestras > kMuestrasMaximasGalibo) {
    corvane::forms::MsgBox("The marker cannot hold more than " + std::to_string(kMuestrasMaximasGalibo) + " samples." + text::kCrLf +
               "(Final - Initial) / Step + 1 <= " + std::to_string(kMuestrasMaximasGalibo),
           corvane::forms::vbExclamation, "OUT OF RANGE: " + lblOutArg.Caption());
    // The focus goes to the Step box, and true tells cmdAceptar_Click to stop before Ejecuta.
    corvane::config::PonFoco(txtOutArgIncrto);
    return true;
  }
  // Only types that divide by D/lambda are tested. The ratio comes back as text and is parsed; a
  // result of 0 or less is refused. For example, 10 GHz and 200 cm give 10 * 200 / 30 = 66.67.
  if (GaliboConDLambda(TipoActual) &&
      *text::ParseDecimal(RelacionDLambda(ValorCaja(txtFrecuencia), ValorCaja(txtDiametro))) <= 0) {
    corvane::forms::MsgBox("D/lambda must be at least 0.01." + text::kCrLf + "D/lambda = f (GHz) * D (cm) / 30", corvane::forms::vbExclamation,
           "OUT OF RANGE: D/LAMBDA");
    corvane::config::PonFoco(txtDiametro);
    return true;
  }
  return false;
}

void frmRedudo::cmdAceptar_Click() {
  // Clears the flag so that only this press's failures count.
  ErrorEnCampo = 0;
  const std::string& carpeta = txtDirectorio.Text();
  // The folder must begin with a drive letter, a colon and a backslash. On failure the box goes
  // back to DirectorioClientes. Execution continues, but the raised flag skips the path check
  // below and ends the loop on its first turn.
  if (!(carpeta.size() >= 3 && carpeta[1] == ':' && carpeta[2] == '\\')) {
    corvane::forms::MsgBox("Path format is not valid.", corvane::forms::vbExclamation, "INVALID PATH");
    txtDirectorio.SetText(DirectorioClientes);
    ErrorEnCampo = -1;
    corvane::config::PonFoco(txtDirectorio);
  }
  // The mask's pair is named in the control file's 100-column fields and then in a representation
  // definition: its path is checked as every path a file names. (The folder and the name are joined
  // by a separator of their own, so a folder written with its closing one, the root of a drive
  // included, gives a level without a name, which the check refuses.)
  const std::string mascara = txtDirectorio.Text() + "\\" + txtFichero.Text() + ".CAB";
  if (ErrorEnCampo == 0) {
    // PathFault checks the whole .CAB path against the field width kAnchoRutaMedida. A non-empty
    // result is the reason shown in the message.
    if (const std::string fallo = corvane::paths::PathFault(mascara, kAnchoRutaMedida); !fallo.empty()) {
      corvane::forms::MsgBox("The marker's path " + corvane::text::QuoteForBox(mascara) + " cannot be used." + text::kCrLf + fallo,
             corvane::forms::vbExclamation, "INVALID PATH");
      corvane::config::PonFoco(txtFichero);
      return;
    }
  }
  // The checks follow the order of the boxes, so the step's maximum is computed from an initial
  // and final value that are already checked.
  const std::function<void()> comprobaciones[] = {
      [this] { txtDiametro_LostFocus(); }, [this] { txtFrecuencia_LostFocus(); }, [this] { txtOutArgI_LostFocus(); },
      [this] { txtOutArgF_LostFocus(); }, [this] { txtOutArgIncrto_LostFocus(); }};
  // The flag is tested before each check and once more after the last. The first failure returns
  // with the flag cleared, so the next press starts afresh.
  for (const auto& comprueba : comprobaciones) {
    if (ErrorEnCampo != 0) {
      ErrorEnCampo = 0;
      return;
    }
    comprueba();
  }
  if (ErrorEnCampo != 0) {
    ErrorEnCampo = 0;
    return;
  }
  // Runs only when every box passed; a refusal here has already shown its message and moved the
  // focus.
  if (FueraDeRedudo()) return;
  Ejecuta();
}

void frmRedudo::Ejecuta() {
  using text::kCrLf;
  // The request is read from the boxes after their checks have rewritten them, so each value is
  // the formatted, in-range number.
  PeticionGalibo p;
  p.carpeta = txtDirectorio.Text();
  p.nombre = txtFichero.Text();
  p.inicio = ValorCaja(txtOutArgI);
  p.fin = ValorCaja(txtOutArgF);
  p.paso = ValorCaja(txtOutArgIncrto);
  p.tipo = TipoActual;
  p.diametro = ValorCaja(txtDiametro);
  p.frecuencia = ValorCaja(txtFrecuencia);
  // base is the folder and name without an extension. The control file, the status text and the
  // output pair are all named from it.
  const std::string base = paths::InFolder(p.carpeta, p.nombre);
  const std::string control = base + ".GAI";
  // The status box: the marker, and how its calculation ended.
  const std::string inicio = "GENERANDO GÁLIBO " + TipoActual + "..." + kCrLf + base + ".CAB" + kCrLf;
  const std::string fallido = "NO SE HA GENERADO EL GÁLIBO";
  corvane::config::EstadoPrincipal(inicio);
  try {
    const std::string texto = TextoFicheroEntradaRedudo(p);
    // If the control file cannot be saved, the status shows the failure, the window stays open and
    // any earlier pair is left as it was.
    if (!corvane::config::GuardaFichero(control, texto, "MARKER GENERATION")) return corvane::config::EstadoPrincipal(inicio + fallido);
    // A pair left by an earlier request is never taken for this one's; it goes only once the
    // control file is written, so a refused save leaves it as it was.
    for (const std::string& viejo : {base + ".CAB", base + ".BIN"}) paths::KillFileIfExists(viejo);
    Indicador("Creando Gálibo");
    // Runs REDUDO through the command interpreter, minimized and without focus, in the destination
    // folder, with the control file's path as its argument. The exit code is kept for the failure
    // messages.
    const int codigo =
        EjecutaYEspera(corvane::process::Comspec() + " /C REDUDO " + ArgumentoRuta(control),
                       corvane::process::WindowStyle::MinimizedNoFocus, CarpetaRetorno::Indicada,
                       MomentoRetorno::TrasArrancar, p.carpeta);
    Indicador("");
    // Success is judged by both output files existing, not by the exit code. A missing .CAB or
    // .BIN reports the code and keeps the window open.
    if (!ExisteFichero(base + ".CAB") || !ExisteFichero(base + ".BIN")) {
      corvane::config::EstadoPrincipal(inicio + fallido + ": REDUDO TERMINÓ CON EL CÓDIGO " + std::to_string(codigo));
      corvane::forms::MsgBox("No se ha generado el gálibo" + kCrLf + text::QuoteForBox(base + ".CAB") + kCrLf + "REDUDO terminó con el código " +
                 std::to_string(codigo) + SalidaPrograma(),
             corvane::forms::vbCritical, "ERROR REDUDO");
      return;
    }
  } catch (const corvane::VbError& e) {
    Indicador("");
    corvane::config::EstadoPrincipal(inicio + fallido);
    corvane::forms::MsgBox(TextoFallo("No se ha generado el gálibo" + kCrLf + text::QuoteForBox(base + ".CAB"), e),
                           corvane::forms::vbOKOnly, TituloAplicacion);
    return;
  }
  // On success the status records the end, the main window refreshes and this window closes.
  corvane::config::EstadoPrincipal(inicio + "FINALIZADA LA GENERACIÓN DEL GÁLIBO");
  corvane::config::RefrescaPrincipal();
  Unload(*this);
}

void frmRedudo::cmdCancelar_Click() { Unload(*this); }

// Opens the help through the window's common dialog.
void frmRedudo::cmdAyuda_Click() { corvane::config::MuestraAyuda(dlgRedudo); }

}  // namespace corvane::results

/*
 * Lets the operator set how each of the measurement's two arguments is interpolated: an expansion
 * factor and an output start, end and step, shown beside the measurement's own ranges, plus the
 * interpolation type. Form_Load picks a row of the geometry table by TipoActual, which gives the
 * captions, the number format and the minimum step, and fills every box from DatosInterpolacion.
 * Each output box checks itself when it loses focus, and the factor and step checks each leave the
 * step as the measurement step divided by the whole factor, as FormatoPaso writes it. OK runs the
 * same eight checks in order, stops at the first that sets ErrorEnCampo, and only then writes the
 * output values and the type back to DatosInterpolacion.
 */
#include "results/frmInterp.h"

#include <cmath>

#include "config/Configuracion.h"
#include "config/EditorComun.h"
#include "platform/text/vbtext.h"
#include "results/CajasResultados.h"
#include "results/ProcResultados.h"
#include "base/Funciones.h"

namespace corvane::results {

namespace text = corvane::text;

namespace {

// The value of a box as its reader takes it, whole (text::ParseDecimal): a box not yet checked
// that holds no number counts as 0 for the order and the span of the other's check, and is
// refused by its own check when it is left; never an Overflow.
double ValorDe(const corvane::forms::TextBox& caja) { return corvane::text::ParseDecimal(caja.Text()).value_or(0); }

}  // namespace

namespace {

// A name pair that the range checks receive as .nombre and .simbolo; in the table the first is the
// upper-case form and the second the mixed-case one.
struct NombreInterp {
  const char* nombre;
  const char* simbolo;
};

// What the window says of one argument in one geometry.
struct TextosArgumento {
  const char* titulo;       // "-- THETA :"
  const char* iniEntrada;   // labels of the INPUT frame
  const char* finEntrada;
  const char* pasoEntrada;
  const char* ini;          // labels of the OUTPUT frame
  const char* fin;
  const char* paso;
  NombreInterp nombreIni, nombreFin, nombrePaso;  // of the range checks
  // The unit suffix passed to the range checks; the UV rows pass only a space.
  const char* unidades;
};

// One row per geometry: tipo is matched exactly against TipoActual, arg[0] describes Arg3 and
// arg[1] Arg4, formato is the pattern every bound and rewritten box is formatted with, and
// pasoMinimo is the text of the smallest output step accepted, which a refused step is also reset
// to.
struct Geometria {
  const char* tipo;
  TextosArgumento arg[2];
  const char* formato;
  const char* pasoMinimo;
};

// Four rows, and Form_Load's loop runs g from 0 to 3, so that bound must follow the table. The UV
// row writes ten decimals and accepts a far smaller minimum step than the other three, which share
// "0.00" and 0.001.
const Geometria kGeometrias[] = {
    {"ESFERICO",
     {{"-- THETA :", "TH. I. (°)", "TH. F. (°)", "Incrto. (°)", "TH. I. (°)", "TH. F. (°)", "Incrto. (°)",
       {"THETA I.", "Theta I."}, {"THETA F.", "Theta F."}, {"INCRTO. THETA", "Incrto. Theta"}, " (°)"},
      {"-- PHI :", "PH. I. (°)", "PH. F. (°)", "Incrto. (°)", "PH. I. (°)", "PH. F. (°)", "Incrto. (°)",
       {"PHI I.", "Phi I."}, {"PHI F.", "Phi F."}, {"INCRTO. PHI", "Incrto. Phi"}, " (°)"}},
     "0.00", "0.001"},
    {"PLANO",
     {{"-- X :", "X Ini. (cm)", "X Fin. (cm)", "Incrto. X (cm)", "X Ini. (cm)", "X Fin. (cm)", "Incrto. (cm)",
       {"X INI.", "X Ini."}, {"X FIN.", "X Fin."}, {"INCRTO. X", "Incrto. X"}, " (cm)"},
      {"-- Y :", "Y Ini. (cm)", "Y Fin. (cm)", "Incrto. (cm)", "Y Ini. (cm)", "Y Fin. (cm)", "Incrto. (cm)",
       {"Y INI.", "Y Ini."}, {"Y FIN.", "Y Fin."}, {"INCRTO. Y", "Incrto. Y"}, " (cm)"}},
     "0.00", "0.001"},
    {"CILINDRICO",
     {{"-- PHI :", "PH. I. (°)", "PH. F. (°)", "Incrto. (°)", "PH. I. (°)", "PH. F. (°)", "Incrto. (°)",
       {"PHI I.", "Phi I."}, {"PHI F.", "Phi F."}, {"INCRTO. PHI", "Incrto. Phi"}, " (°)"},
      {"-- Z :", "Z Ini. (cm)", "Z Fin. (cm)", "Incrto. (cm)", "Z Ini. (cm)", "Z Fin. (cm)", "Incrto. (cm)",
       {"Z INI.", "Z Ini."}, {"Z FIN.", "Z Fin."}, {"INCRTO. Z", "Incrto. Z"}, " (cm)"}},
     "0.00", "0.001"},
    {"UV",
     {{"-- U :", "U Ini.", "U Fin.", "Incrto. ", "U Ini.", "U Fin.", "Incrto. ", {"U INI.", "U Ini."},
       {"U FIN.", "U Fin."}, {"INCRTO. U", "Incrto. U"}, " "},
      {"-- V :", "V Ini.", "V Fin.", "Incrto. ", "V Ini.", "V Fin.", "Incrto. ", {"V INI.", "V Ini."},
       {"V FIN.", "V Fin."}, {"INCRTO. V", "Incrto. V"}, " "}},
     "0.0000000000", "0.0000000001"},
};

// A geometry that is none of the four: the checks get empty names, bounds and units.
const TextosArgumento kSinGeometria = {"", "", "", "", "", "", "", {"", ""}, {"", ""}, {"", ""}, ""};

// A quotient rounded to a whole number, halves to the even neighbour, as its plain text.
std::string Entero(double valor) { return text::FormatNumber(std::nearbyint(valor), text::NumberForm::Plain); }

}  // namespace

// The rows of the two frames reuse the same coordinates because SetContainer below places them
// inside fraEntrada or fraSalida. Captions such as "-- ARG3 :" remain only when Form_Load finds no
// geometry.
frmInterp::frmInterp()
    : Form("frmInterp", "INTERPOLATION", {0, 0, 8040, 5100}),
      fraEntrada(this, "fraEntrada", {120, 120, 7695, 1515}, "INPUT"),
      lblInArg3(this, "lblInArg3", {120, 510, 1080, 255}, "-- ARG3 :"),
      lblInArg3I(this, "lblInArg3I", {3000, 240, 1395, 255}, " I. ARG3"),
      lblInArg3F(this, "lblInArg3F", {4500, 240, 1395, 255}, "F. ARG3"),
      lblInArg3Incrto(this, "lblInArg3Incrto", {6000, 240, 1395, 255}, "Step"),
      txtInArg3I(this, "txtInArg3I", {3000, 480, 1395, 315}),
      txtInArg3F(this, "txtInArg3F", {4500, 480, 1395, 315}),
      txtInArg3Incrto(this, "txtInArg3Incrto", {6000, 480, 1395, 315}),
      lblInArg4(this, "lblInArg4", {120, 1110, 1080, 255}, "-- ARG4 :"),
      lblInArg4I(this, "lblInArg4I", {3000, 840, 1395, 255}, " I. ARG4"),
      lblInArg4F(this, "lblInArg4F", {4500, 840, 1395, 255}, "F. ARG4"),
      lblInArg4Incrto(this, "lblInArg4Incrto", {6000, 840, 1395, 255}, "Step"),
      txtInArg4I(this, "txtInArg4I", {3000, 1080, 1395, 315}),
      txtInArg4F(this, "txtInArg4F", {4500, 1080, 1395, 315}),
      txtInArg4Incrto(this, "txtInArg4Incrto", {6000, 1080, 1395, 315}),
      fraSalida(this, "fraSalida", {120, 1755, 7695, 1515}, "OUTPUT"),
      lblOutArg3(this, "lblOutArg3", {120, 510, 1080, 255}, "-- ARG3 :"),
      lblOutArg3I(this, "lblOutArg3I", {3000, 240, 1395, 255}, "I. ARG3"),
      lblOutArg3F(this, "lblOutArg3F", {4500, 240, 1395, 255}, "F. ARG3"),
      lblOutArg3Incrto(this, "lblOutArg3Incrto", {6000, 240, 1395, 255}, "Step"),
      txtOutArg3FactExp(this, "txtOutArg3FactExp", {1320, 480, 1455, 315}),
      txtOutArg3I(this, "txtOutArg3I", {3000, 480, 1395, 315}),
      txtOutArg3F(this, "txtOutArg3F", {4500, 480, 1395, 315}),
      txtOutArg3Incrto(this, "txtOutArg3Incrto", {6000, 480, 1395, 315}),
      lblOutArg4(this, "lblOutArg4", {120, 1110, 1080, 255}, "-- ARG4 :"),
      lblOutArg4I(this, "lblOutArg4I", {3000, 840, 1395, 255}, "I. ARG4"),
      lblOutArg4F(this, "lblOutArg4F", {4500, 840, 1395, 255}, "F. ARG4"),
      lblOutArg4Incrto(this, "lblOutArg4Incrto", {6000, 840, 1395, 255}, "Step"),
      txtOutArg4FactExp(this, "txtOutArg4FactExp", {1320, 1080, 1455, 315}),
      txtOutArg4I(this, "txtOutArg4I", {3000, 1080, 1395, 315}),
      txtOutArg4F(this, "txtOutArg4F", {4500, 1080, 1395, 315}),
      txtOutArg4Incrto(this, "txtOutArg4Incrto", {6000, 1080, 1395, 315}),
      lblTipoInterp(this, "lblTipoInterp", {240, 3450, 2295, 255}, "INTERPOLATION TYPE"),
      cmdAceptar(this, "cmdAceptar", {1200, 4080, 1695, 375}, "&OK"),
      cmdCancelar(this, "cmdCancelar", {3180, 4080, 1695, 375}, "&CANCEL"),
      cmdAyuda(this, "cmdAyuda", {5160, 4080, 1695, 375}, "&HELP"),
      dlgInterp(this, "dlgInterp") {
  using corvane::forms::Rect;
  using corvane::forms::TextBox;
  using corvane::forms::Control;
  // A fixed-size dialog without maximise or minimise buttons, placed over its owner.
  SetBorderStyle(corvane::forms::vbFixedSingle);
  SetMaxButton(false);
  SetMinButton(false);
  SetStartUpPosition(corvane::forms::vbStartUpOwner);

  for (Control* c : std::initializer_list<Control*>{&lblInArg3, &lblInArg3I, &lblInArg3F, &lblInArg3Incrto, &txtInArg3I,
                                                    &txtInArg3F, &txtInArg3Incrto, &lblInArg4, &lblInArg4I, &lblInArg4F,
                                                    &lblInArg4Incrto, &txtInArg4I, &txtInArg4F, &txtInArg4Incrto})
    c->SetContainer(&fraEntrada);
  // The measurement's own ranges are shown, not edited.
  for (TextBox* t : {&txtInArg3I, &txtInArg3F, &txtInArg3Incrto, &txtInArg4I, &txtInArg4F, &txtInArg4Incrto})
    t->SetEnabled(false);
  // The expansion factor's caption is the widest of the row: the range columns start after it.
  lblFactExp.Add(0, Rect{1140, 240, 1815, 255}, std::string("EXPANSION FACTOR")).SetContainer(&fraSalida);
  lblFactExp.Add(1, Rect{1140, 840, 1815, 255}, std::string("EXPANSION FACTOR")).SetContainer(&fraSalida);
  for (Control* c : std::initializer_list<Control*>{
           &lblOutArg3, &lblOutArg3I, &lblOutArg3F, &lblOutArg3Incrto, &txtOutArg3FactExp, &txtOutArg3I, &txtOutArg3F,
           &txtOutArg3Incrto, &lblOutArg4, &lblOutArg4I, &lblOutArg4F, &lblOutArg4Incrto, &txtOutArg4FactExp,
           &txtOutArg4I, &txtOutArg4F, &txtOutArg4Incrto})
    c->SetContainer(&fraSalida);
  // Index 0 stands for Splines and 1 for FFT, both in Form_Load and in cmdAceptar_Click.
  optTipoInterp.Add(0, Rect{2640, 3420, 1455, 255}, std::string("SPLINES"));
  optTipoInterp.Add(1, Rect{4200, 3420, 1455, 255}, std::string("FFT"));

  // Enter presses OK and Escape presses CANCEL, so both keys go through the same handlers as the
  // buttons.
  cmdAceptar.SetDefault(true);
  cmdCancelar.SetCancel(true);
  // Tab in reading order: the rows of the frames, the interpolation type, then OK, CANCEL and HELP.
  SetTabOrder({&txtInArg3I, &txtInArg3F, &txtInArg3Incrto, &txtInArg4I, &txtInArg4F, &txtInArg4Incrto,
               &txtOutArg3FactExp, &txtOutArg3I, &txtOutArg3F, &txtOutArg3Incrto, &txtOutArg4FactExp, &txtOutArg4I,
               &txtOutArg4F, &txtOutArg4Incrto, &optTipoInterp[0], &optTipoInterp[1], &cmdAceptar, &cmdCancelar,
               &cmdAyuda});

  // Selecting the whole text on entry lets a typed value replace the old one.
  for (TextBox* t : {&txtOutArg3FactExp, &txtOutArg3I, &txtOutArg3F, &txtOutArg3Incrto, &txtOutArg4FactExp, &txtOutArg4I,
                     &txtOutArg4F, &txtOutArg4Incrto})
    t->OnGotFocus = [t] { corvane::config::SeleccionaTodo(*t); };
  // Key filters by kind: the factors take FiltroEntero, the starts and ends FiltroDecimalConSigno,
  // the steps FiltroDecimal; the decimal filters also get the box itself.
  for (TextBox* t : {&txtOutArg3FactExp, &txtOutArg4FactExp}) t->OnKeyPress = [](int& k) { corvane::config::FiltroEntero(k); };
  for (TextBox* t : {&txtOutArg3I, &txtOutArg3F, &txtOutArg4I, &txtOutArg4F})
    t->OnKeyPress = [t](int& k) { corvane::config::FiltroDecimalConSigno(*t, k); };
  for (TextBox* t : {&txtOutArg3Incrto, &txtOutArg4Incrto})
    t->OnKeyPress = [t](int& k) { corvane::config::FiltroDecimal(*t, k); };
  // Each output box validates itself on leaving; the handlers only forward to the shared checks
  // with the argument index and which end.
  txtOutArg3FactExp.OnLostFocus = [this] { txtOutArg3FactExp_LostFocus(); };
  txtOutArg3I.OnLostFocus = [this] { txtOutArg3I_LostFocus(); };
  txtOutArg3F.OnLostFocus = [this] { txtOutArg3F_LostFocus(); };
  txtOutArg3Incrto.OnLostFocus = [this] { txtOutArg3Incrto_LostFocus(); };
  txtOutArg4FactExp.OnLostFocus = [this] { txtOutArg4FactExp_LostFocus(); };
  txtOutArg4I.OnLostFocus = [this] { txtOutArg4I_LostFocus(); };
  txtOutArg4F.OnLostFocus = [this] { txtOutArg4F_LostFocus(); };
  txtOutArg4Incrto.OnLostFocus = [this] { txtOutArg4Incrto_LostFocus(); };
  cmdAceptar.OnClick = [this] { cmdAceptar_Click(); };
  cmdCancelar.OnClick = [this] { cmdCancelar_Click(); };
  cmdAyuda.OnClick = [this] { cmdAyuda_Click(); };
}

// Reads the parsed value of the measurement step, not its text; any k other than 0 means Arg4.
double frmInterp::PasoMedida(int k) { return (k == 0 ? DatosInterpolacion.arg3 : DatosInterpolacion.arg4).medida.paso.valor; }

// Bundles one argument's title label and four output boxes so each check is written once for both;
// k 0 gives Arg3, anything else Arg4.
frmInterp::Argumento frmInterp::Arg(int k) {
  if (k == 0) return {&lblOutArg3, &txtOutArg3FactExp, &txtOutArg3I, &txtOutArg3F, &txtOutArg3Incrto};
  return {&lblOutArg4, &txtOutArg4FactExp, &txtOutArg4I, &txtOutArg4F, &txtOutArg4Incrto};
}

void frmInterp::Form_Load() {
  // The four tipo strings differ, so at most one row matches. With none, formato_ and pasoMinimo_
  // are empty and the labels keep the constructor's captions.
  geometria_ = -1;
  for (int g = 0; g < 4; ++g)
    if (TipoActual == kGeometrias[g].tipo) geometria_ = g;
  formato_ = geometria_ >= 0 ? kGeometrias[geometria_].formato : "";
  pasoMinimo_ = geometria_ >= 0 ? kGeometrias[geometria_].pasoMinimo : "";
  if (geometria_ >= 0) {
    const Geometria& g = kGeometrias[geometria_];
    corvane::forms::Label* entrada[2][4] = {{&lblInArg3, &lblInArg3I, &lblInArg3F, &lblInArg3Incrto},
                            {&lblInArg4, &lblInArg4I, &lblInArg4F, &lblInArg4Incrto}};
    corvane::forms::Label* salida[2][4] = {{&lblOutArg3, &lblOutArg3I, &lblOutArg3F, &lblOutArg3Incrto},
                           {&lblOutArg4, &lblOutArg4I, &lblOutArg4F, &lblOutArg4Incrto}};
    // The argument's title goes to both frames, while the INPUT and OUTPUT column captions come
    // from separate fields so they can differ, as "Incrto. X (cm)" against "Incrto. (cm)".
    for (int k = 0; k < 2; ++k) {
      const TextosArgumento& t = g.arg[k];
      const char* enEntrada[4] = {t.titulo, t.iniEntrada, t.finEntrada, t.pasoEntrada};
      const char* enSalida[4] = {t.titulo, t.ini, t.fin, t.paso};
      for (int i = 0; i < 4; ++i) {
        entrada[k][i]->SetCaption(enEntrada[i]);
        salida[k][i]->SetCaption(enSalida[i]);
      }
    }
  }
  // The measurement's ranges, then each argument's factor and output range.
  const RegistroInterpolacion& d = DatosInterpolacion;
  // The disabled INPUT boxes show the measurement range texts exactly as stored, without
  // reformatting.
  for (const auto& [cajas, rango] : {std::pair{std::array{&txtInArg3I, &txtInArg3F, &txtInArg3Incrto}, &d.arg3.medida},
                                     std::pair{std::array{&txtInArg4I, &txtInArg4F, &txtInArg4Incrto}, &d.arg4.medida}}) {
    cajas[0]->SetText(rango->inicio.texto);
    cajas[1]->SetText(rango->fin.texto);
    cajas[2]->SetText(rango->paso.texto);
  }
  // Each argument's output boxes show the stored texts; these are checked only when focus leaves
  // them or OK is pressed.
  for (int k = 0; k < 2; ++k) {
    const Argumento a = Arg(k);
    const ArgumentoInterpolacion& arg = k == 0 ? d.arg3 : d.arg4;
    a.factor->SetText(arg.factor.texto);
    a.inicio->SetText(arg.salida.inicio.texto);
    a.fin->SetText(arg.salida.fin.texto);
    a.paso->SetText(arg.salida.paso.texto);
  }
  // Any type other than Splines selects the FFT option.
  optTipoInterp[d.tipo == TipoInterpolacion::Splines ? 0 : 1].SetValue(true);
}

// The output start or end of an argument: within its range, and the start below the end.
void frmInterp::CompruebaExtremo(int k, bool inicio) {
  const Argumento a = Arg(k);
  corvane::forms::TextBox& caja = inicio ? *a.inicio : *a.fin;
  const TextosArgumento& t = geometria_ >= 0 ? kGeometrias[geometria_].arg[k] : kSinGeometria;
  // Bounds: the measurement's range; a spherical measurement that allows it takes theta from
  // -end to end, and phi from 0 to the value just below 180 (its end less 180).
  std::string bajoInicio, altoInicio, bajoFin, altoFin;
  // Without a geometry all four bounds stay empty strings, and the names and units come from
  // kSinGeometria.
  if (geometria_ >= 0) {
    const Rango& medida = (k == 0 ? DatosInterpolacion.arg3 : DatosInterpolacion.arg4).medida;
    // Symmetry applies only when TipoActual is ESFERICO and the opener has set
    // RangoThetaSimetrico.
    const bool simetrico = TipoActual == "ESFERICO" && RangoThetaSimetrico;
    double bajo, alto, altoDelFin;
    // Example, symmetric: theta with measurement end 90 gives -90 to 90 for both start and end;
    // phi with end 355 gives a start from 0 to 355 and an end from 0 to 175. Without symmetry both
    // run from the measurement start to its end.
    if (k == 0) {
      bajo = simetrico ? -medida.fin.valor : medida.inicio.valor;
      alto = altoDelFin = medida.fin.valor;
    } else {
      bajo = simetrico ? 0 : medida.inicio.valor;
      alto = medida.fin.valor;
      altoDelFin = simetrico ? medida.fin.valor - 180 : alto;
    }
    // The bounds are written with formato_, so a refused box is reset to text already in the
    // window's format; the start and the end share the same lower bound.
    bajoInicio = bajoFin = FormatoNumero(bajo, formato_);
    altoInicio = FormatoNumero(alto, formato_);
    altoFin = FormatoNumero(altoDelFin, formato_);
  }
  const std::string& bajo = inicio ? bajoInicio : bajoFin;
  const std::string& alto = inicio ? altoInicio : altoFin;
  const NombreInterp& n = inicio ? t.nombreIni : t.nombreFin;
  // A refused value flags ErrorEnCampo for OK and is replaced by a bound: a start by its lower
  // bound, an end by its upper bound.
  if (!CompruebaRangoReal(caja.Text(), {.minimo = bajo, .maximo = alto, .nombre = n.nombre, .simbolo = n.simbolo,
                                        .unidades = t.unidades, .titulo = ""})) {
    ErrorEnCampo = -1;
    caja.SetText(inicio ? bajo : alto);
    corvane::config::PonFoco(caja);
  }
  // Runs even after a refusal above, on the texts as they now stand. The test is strict, so an end
  // equal to its start is refused too.
  if (!(ValorDe(*a.fin) > ValorDe(*a.inicio))) {
    if (k == 1 && inicio)
      corvane::forms::MsgBox("El COORD. I. debe ser menor del COORD. F." + text::kCrLf + "Coord. I. < Coord. F.", corvane::forms::vbExclamation,
             "FUERA DE RANGO: " + a.titulo->Caption());
    else
      corvane::forms::MsgBox("Initial value must be lower than final value." + text::kCrLf + "I. Coord. < F. Coord.", corvane::forms::vbExclamation,
             "OUT OF RANGE: " + a.titulo->Caption());
    ErrorEnCampo = -1;
    // Both boxes go back to the full allowed range, start at the lower bound and end at the upper
    // one, so the pair is ordered again.
    a.inicio->SetText(bajoInicio);
    a.fin->SetText(altoFin);
    corvane::config::PonFoco(caja);
  }
  // Whether refused or not, the box being left is rewritten in formato_ and scrolled to its start.
  caja.SetText(ValorCaja(caja.Text(), formato_));
  caja.SetSelStart(0);
}

// The expansion factor: a whole number from 1 to 720000; the output step follows from it.
void frmInterp::ReglaFactor(int k) {
  const Argumento a = Arg(k);
  const double pasoEntrada = PasoMedida(k);
  if (!CompruebaRangoEntero(a.factor->Text(), {.minimo = "1", .maximo = "720000",
                                               .nombre = "FACTOR de EXPANSIÓN en " + a.titulo->Caption(),
                                               .simbolo = "Fe", .unidades = "", .titulo = ""})) {
    ErrorEnCampo = -1;
    // A refused factor falls back to the measurement step divided by 0.001, rounded: a step of 5
    // gives 5000, which makes the output step 0.001.
    a.factor->SetText(Entero(pasoEntrada / 0.001));
    corvane::config::PonFoco(*a.factor);
  }
  // A factor that reads 0, as when a step below 0.0005 makes the fallback round to 0, becomes 1 so
  // the division below is never by zero.
  if (ValorDe(*a.factor) == 0) a.factor->SetText("1");
  // The output step is derived, not kept: measurement step 5 and factor 4 give 1.25, passed
  // through FormatoPaso with the format and the minimum step.
  a.paso->SetText(FormatoPaso(pasoEntrada / ValorDe(*a.factor), formato_, pasoMinimo_));
  (k == 0 ? a.paso : a.factor)->SetSelStart(0);
}

// The output step: at least the minimum step and at most the output span; the factor that comes
// nearest to it is taken, so that the step stays the input step divided by a whole factor.
void frmInterp::CompruebaPaso(int k) {
  const Argumento a = Arg(k);
  const TextosArgumento& t = geometria_ >= 0 ? kGeometrias[geometria_].arg[k] : kSinGeometria;
  // The upper bound is the current output span, read from the start and end boxes and written with
  // a point as decimal separator: start 0 and end 90 give 90.
  const std::string maximo = ComaAPunto(text::FormatNumber(ValorDe(*a.fin) - ValorDe(*a.inicio), text::NumberForm::Plain));
  if (!CompruebaRangoReal(a.paso->Text(), {.minimo = pasoMinimo_, .maximo = maximo, .nombre = t.nombrePaso.nombre,
                                           .simbolo = t.nombrePaso.simbolo, .unidades = t.unidades, .titulo = ""})) {
    // A refused step becomes the geometry's minimum step.
    ErrorEnCampo = -1;
    a.paso->SetText(pasoMinimo_);
    corvane::config::PonFoco(*a.paso);
  }
  a.paso->SetText(FormatoPaso(ValorDe(*a.paso), formato_, pasoMinimo_));
  // A step that reads 0 (a geometry without a minimum step) gives no factor: the factor stays.
  const double paso = ValorDe(*a.paso);
  // The typed step becomes the nearest whole factor, and ReglaFactor then rewrites the step from
  // it: measurement step 5 and a typed 1.3 give 5/1.3 ≈ 3.85, factor 4, step 1.25. ReglaFactor can
  // itself flag ErrorEnCampo when that factor falls outside 1 to 720000.
  if (paso != 0) a.factor->SetText(Entero(PasoMedida(k) / paso));
  ReglaFactor(k);
  a.paso->SetSelStart(0);
}

void frmInterp::txtOutArg3FactExp_LostFocus() { ReglaFactor(0); }
void frmInterp::txtOutArg3I_LostFocus() { CompruebaExtremo(0, true); }
void frmInterp::txtOutArg3F_LostFocus() { CompruebaExtremo(0, false); }
void frmInterp::txtOutArg3Incrto_LostFocus() { CompruebaPaso(0); }
void frmInterp::txtOutArg4FactExp_LostFocus() { ReglaFactor(1); }
void frmInterp::txtOutArg4I_LostFocus() { CompruebaExtremo(1, true); }
void frmInterp::txtOutArg4F_LostFocus() { CompruebaExtremo(1, false); }
void frmInterp::txtOutArg4Incrto_LostFocus() { CompruebaPaso(1); }

void frmInterp::cmdAceptar_Click() {
  // Cleared first so that a flag left by an earlier LostFocus check doesn't stop this run.
  ErrorEnCampo = 0;
  // The order matters: each factor is settled before its ends, and the ends before the step, whose
  // upper bound is the span between them; the step check then recomputes the factor.
  const std::function<void()> comprobaciones[] = {
      [this] { ReglaFactor(0); },           [this] { CompruebaExtremo(0, true); }, [this] { CompruebaExtremo(0, false); },
      [this] { CompruebaPaso(0); },         [this] { ReglaFactor(1); },            [this] { CompruebaExtremo(1, true); },
      [this] { CompruebaExtremo(1, false); }, [this] { CompruebaPaso(1); }};
  for (const auto& comprueba : comprobaciones) {
    comprueba();
    // The failing check has already focused its box; the flag is cleared so the next check starts
    // clean, and nothing is written to the record.
    if (ErrorEnCampo != 0) {
      ErrorEnCampo = 0;
      return;
    }
  }
  // The measurement's own ranges stay the header analysis's; the others as their boxes now show them.
  for (int k = 0; k < 2; ++k) {
    const Argumento a = Arg(k);
    ArgumentoInterpolacion& arg = k == 0 ? DatosInterpolacion.arg3 : DatosInterpolacion.arg4;
    // NumeroDeCaja reads the formatted texts that the checks left, so the record holds what the
    // boxes show.
    arg.factor = NumeroDeCaja(a.factor->Text());
    arg.salida = {NumeroDeCaja(a.inicio->Text()), NumeroDeCaja(a.fin->Text()), NumeroDeCaja(a.paso->Text())};
  }
  DatosInterpolacion.tipo = optTipoInterp[0].Value() ? TipoInterpolacion::Splines : TipoInterpolacion::Fft;
  // Unloads only after every value and the type are written.
  Unload(*this);
}

void frmInterp::cmdCancelar_Click() {
  // A new definition without interpolation values has no interpolation.
  if (CargandoDefinicion == 0)
    if (CasillaQueDesmarca != nullptr) CasillaQueDesmarca->SetValue(corvane::forms::vbUnchecked);
  // Cancel writes nothing back to DatosInterpolacion.
  Unload(*this);
}

// Help is shown through the common dialog that belongs to this window.
void frmInterp::cmdAyuda_Click() { corvane::config::MuestraAyuda(dlgInterp); }

}  // namespace corvane::results

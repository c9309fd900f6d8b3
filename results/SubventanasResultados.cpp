/*
 * Checks the stored interpolation and graph settings while the representation window loads. Each
 * bad value is reported in a message box and sets the window's shared error flag. After each group
 * of checks, a set flag reopens the window that edits that group through Reabre. Reabre clears the
 * flag again, so each group decides on its own whether its window is reopened. The interpolation
 * checks take their limits, names and texts from a per-geometry table chosen by TipoActual, and
 * PasoCarga wraps each group so an unreadable value ends only that group.
 */
#include "results/SubventanasResultados.h"

#include "config/Configuracion.h"
#include "config/EditorComun.h"
#include "platform/text/vbtext.h"
#include "results/CajasResultados.h"
#include "results/ProcResultados.h"
#include "results/Representacion.h"
#include "results/frmCentroFase.h"
#include "results/frmCortes.h"
#include "results/frmGanancia.h"
#include "results/frmGraficos.h"
#include "results/frmInterp.h"
#include "results/frmOpciones.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"

namespace corvane::results {

namespace text = corvane::text;

namespace {

// A window reopened by the checks: only its OK (with its own checks) or its close box ends it.
template <class T>
void Reabre(const VentanaComprobada& ventana) {
  // Shows the editing window over the representation window that owns it. Only the window's own OK
  // or its close box ends it.
  corvane::config::MuestraForzado<T>(&ventana.ventana);
  // errorEnCampo is a reference member, so this clears the window's own flag even through a const
  // VentanaComprobada. Without the reset, every later group would find the flag set and reopen its
  // window as well.
  ventana.errorEnCampo = 0;
}

// ---- Interpolation

struct Nombre {
  // Long name and short symbol of one value, passed as the check's nombre and simbolo.
  const char* nombre;
  const char* simbolo;
};

// One argument of the interpolation checks in one geometry.
struct ArgumentoInterp {
  Nombre inicio, fin, paso;
  const char* limiteBajo;  // input limits of its start and end
  const char* limiteAlto;
  const char* unidadesEntrada;  // of the input checks
  const char* unidadesInicio;   // of the output checks
  const char* unidadesFin;
  const char* unidadesPaso;
  const char* factor;        // name of the expansion-factor check
  const char* tituloOrden;   // the order check
  std::string textoOrden;
  const char* etiquetaPaso;  // the step correction
  const char* unidadesHasta;
  const char* unidadesTras;
};

// One table row per geometry: tipo is matched against TipoActual, arg[0] describes the first
// argument (arg3) and arg[1] the second (arg4), and pasoMinimo is the lower bound of every step
// check.
struct GeometriaInterp {
  const char* tipo;
  ArgumentoInterp arg[2];
  const char* pasoMinimo;
};

// A bound computed from the record's numbers, written in the geometry's format as the range box
// shows it.
text::Numero Formateado(double valor, const std::string& formato) {
  // An empty format gives the plain number. Otherwise the value is written with FormatoNumero, and
  // the numeric value is kept beside its text for later comparisons.
  return {valor, formato.empty() ? text::FormatNumber(valor, text::NumberForm::Plain) : FormatoNumero(valor, formato)};
}

// The order message shared by the angular arguments. The coordinate arguments build theirs from
// their own first line.
const std::string kTextoAngulo = "I. ANG. must be lower than F. ANG." + text::kCrLf + "I. Ang. < F. Ang.";
std::string TextoCoordenada(const std::string& linea) { return linea + text::kCrLf + "I. Coord. < F. Coord."; }

// g must be 0 to 3, as IndiceGeometria returns it when a row matches. The static table is built on
// the first call and reused afterwards.
const GeometriaInterp& GeometriaDe(int g) {
  static const GeometriaInterp kGeometrias[] = {
      {"ESFERICO",
       {{{"THETA INI.", "THi"}, {"THETA FIN.", "THf"}, {"INCRTO. THETA", "Incrto. Theta"}, "-360", "360", " (°)",
         " (°)", " (°)", " (°)", "FACTOR de EXPANSIÓN en THETA", "OUT OF RANGE: THETA", kTextoAngulo,
         "Output theta step", " (°) to ", " (°)"},
        {{"PHI INI.", "PHi"}, {"PHI FIN.", "PHf"}, {"INCRTO. PHI", "Incrto. Phi"}, "-360", "360", " (°)", " (°)",
         " (°)", " (°)", "FACTOR de EXPANSIÓN en PHI", "OUT OF RANGE: PHI", kTextoAngulo, "Output phi step",
         " (°) to ", " (°)"}},
       "0.001"},
      {"CILINDRICO",
       {{{"PHI INI.", "PHi"}, {"PHI FIN.", "PHf"}, {"INCRTO. PHI", "Incrto. Phi"}, "-360", "360", " (°)", " (°)",
         " (°)", " (°)", "FACTOR de EXPANSIÓN en PHI", "OUT OF RANGE: PHI", kTextoAngulo, "Output phi step",
         " (°) to ", " (°)"},
        {{"Z INI.", "Zi"}, {"Z FIN.", "Zf"}, {"INCRTO. Z", "Incrto. Z"}, "0", "10000", " (cm)", " (cm)", " (cm)",
         " (cm)", "FACTOR de EXPANSIÓN en Z", "OUT OF RANGE: Z",
         TextoCoordenada("I. COORD. must be lower thn F. COORD."), "Output Z step", " (cm) to ", " (cm)"}},
       "0.001"},
      {"PLANO",
       {{{"X INI.", "Xi"}, {"X FIN.", "Xf"}, {"INCRTO. X", "Incrto. X"}, "0", "10000", " (cm)", " (cm)", " (cm)",
         " (cm)", "FACTOR de EXPANSIÓN en X", "OUT OF RANGE: X",
         TextoCoordenada("I. COORD. must be lower than  F. COORD."), "Output X step", " (cm) to ", " (cm)"},
        {{"Y INI.", "Yi"}, {"Y FIN.", "Yf"}, {"INCRTO. Y", "Incrto. Y"}, "0", "10000", " (cm)", " (cm)", " (cm)",
         " (cm)", "FACTOR de EXPANSIÓN en Y", "OUT OF RANGE: Y",
         TextoCoordenada("I. COORD. must be lower than F. COORD."), "Output Y step", " (cm) to ", " (cm)"}},
       "0.001"},
      {"UV",
       {{{"U INI.", "Ui"}, {"U FIN.", "Uf"}, {"INCRTO. U", "Incrto. U"}, "-1", "1", "", "", "", " (cm)",
         "FACTOR de EXPANSIÓN en U", "OUT OF RANGE: U", TextoCoordenada("I. COORD. must be lower than F. COORD."),
         "Output U step", " to ", " "},
        {{"V INI.", "Vi"}, {"V FIN.", "Vf"}, {"INCRTO. V", "Incrto. V"}, "-1", "1", "", "", " (cm)", " ",
         "FACTOR de EXPANSIÓN en V", "OUT OF RANGE: V", TextoCoordenada("I. COORD. must be lower than F. COORD."),
         "Output V step", " to ", " "}},
       "0.0000000001"},
  };
  return kGeometrias[g];
}

int IndiceGeometria() {
  // A linear search over the four rows, comparing TipoActual with each row's tipo.
  for (int g = 0; g < 4; ++g)
    if (TipoActual == GeometriaDe(g).tipo) return g;
  // No matching geometry returns -1. The interpolation checks are then skipped, but a flag already
  // set still reopens the window.
  return -1;
}

}  // namespace

// Runs, for each of the two arguments, in this order: the informational input checks, the factor
// check, the output range and order checks, the step correction, and then the informational step
// check. Any failure reopens frmInterp once, after both arguments.
void ComprobacionesInterpolacion(const VentanaComprobada& ventana) {
  const int g = IndiceGeometria();
  if (g >= 0) {
    const GeometriaInterp& geo = GeometriaDe(g);
    const std::string& fmt = ventana.formatoGeometria;
    // The spherical geometry alone writes its range bounds as "0.00" and may use the symmetric
    // theta range.
    const bool esferico = TipoActual == "ESFERICO";
    const std::string titulo = "INTERPOLACIÓN";
    // Each argument's checks run under Load's guard: a value that no check can read (a number
    // beyond any range) is reported and ends that argument's checks, never the opening.
    for (int k = 0; k < 2; ++k) PasoCarga([&] {
      const ArgumentoInterp& a = geo.arg[k];
      // k == 0 checks arg3 and k == 1 checks arg4. salida is a reference, so a corrected step is
      // written back into DatosInterpolacion.
      ArgumentoInterpolacion& arg = k == 0 ? DatosInterpolacion.arg3 : DatosInterpolacion.arg4;
      const Rango& entrada = arg.medida;
      Rango& salida = arg.salida;

      // The input ranges of the measurement, for information only.
      const std::string avisoEntrada = "MODIFIQUE FICH. ADQUISICIÓN";
      // These results are ignored: a bad input range only shows its message and never sets the
      // flag, because the acquisition file has to be changed instead.
      CompruebaRangoReal(entrada.inicio, {.minimo = a.limiteBajo, .maximo = a.limiteAlto, .nombre = a.inicio.nombre,
                                          .simbolo = a.inicio.simbolo, .unidades = a.unidadesEntrada,
                                          .titulo = avisoEntrada});
      CompruebaRangoReal(entrada.fin, {.minimo = a.limiteBajo, .maximo = a.limiteAlto, .nombre = a.fin.nombre,
                                       .simbolo = a.fin.simbolo, .unidades = a.unidadesEntrada, .titulo = avisoEntrada});
      // The input step may be at most the input span. For example, an input from 0 to 90 allows a
      // step up to 90, written in fmt.
      CompruebaRangoReal(entrada.paso, {.minimo = geo.pasoMinimo,
                                        .maximo = Formateado(entrada.fin.valor - entrada.inicio.valor, fmt),
                                        .nombre = a.paso.nombre, .simbolo = a.paso.simbolo,
                                        .unidades = a.unidadesEntrada, .titulo = avisoEntrada});

      // The factor must lie from 1 to 720000; anything else, including 0, fails and sets the flag.
      if (!CompruebaRangoEntero(arg.factor, {.minimo = "1", .maximo = "720000", .nombre = a.factor, .simbolo = "Fe",
                                             .unidades = "", .titulo = titulo})) ventana.errorEnCampo = -1;

      // The output range: the measurement's, or from minus the theta end (and phi from 0 to the
      // value just below 180) when the spherical measurement allows a symmetric range.
      text::Numero bajo, alto;
      // Example: a theta end of 90 gives -90.00 to 90.00 for theta. For phi the range runs from
      // 0.00 to the phi value one place below IndicePhi180.
      if (esferico && ventana.rangoThetaSimetrico) {
        if (k == 0) {
          const double fin = DatosInterpolacion.arg3.medida.fin.valor;
          bajo = Formateado(-fin, "0.00");
          alto = Formateado(fin, "0.00");
        } else {
          bajo = Formateado(0, "0.00");
          // IndicePhi180 - 1 is clamped at 0. An index past the end of ValoresPhi gives an upper
          // bound of 0.
          const std::size_t debajo = static_cast<std::size_t>(std::max<int>(IndicePhi180 - 1, 0));
          alto = Formateado(debajo < ValoresPhi.size() ? ValoresPhi[debajo] : 0, "0.00");
        }
      } else if (esferico) {
        bajo = Formateado(entrada.inicio.valor, "0.00");
        alto = Formateado(entrada.fin.valor, "0.00");
      } else {
        // Outside the spherical geometry, the measurement's own bounds are used with their stored
        // texts.
        bajo = entrada.inicio;
        alto = entrada.fin;
      }
      if (!CompruebaRangoReal(salida.inicio, {.minimo = bajo, .maximo = alto, .nombre = a.inicio.nombre,
                                              .simbolo = a.inicio.simbolo, .unidades = a.unidadesInicio,
                                              .titulo = titulo}))
        ventana.errorEnCampo = -1;
      if (!CompruebaRangoReal(salida.fin, {.minimo = bajo, .maximo = alto, .nombre = a.fin.nombre,
                                           .simbolo = a.fin.simbolo, .unidades = a.unidadesFin, .titulo = titulo}))
        ventana.errorEnCampo = -1;
      // The check is strict, so an output start equal to its end is reported as well.
      if (!(salida.fin.valor > salida.inicio.valor)) {
        corvane::forms::MsgBox(a.textoOrden, corvane::forms::vbExclamation, a.tituloOrden);
        ventana.errorEnCampo = -1;
      }

      // The output step is the input step divided by the factor. A factor that reads 0 has been
      // refused above and corrects nothing.
      const double factor = arg.factor.valor;
      // Guards the division below; the factor check has already reported a 0 factor.
      if (factor != 0) {
        // Example: an input step of 1 with factor 4 gives 0.25. Both steps are compared as text in
        // the same format, so a difference hidden by the format is not corrected.
        const std::string paso = FormatoPasoSalida(entrada.paso.valor / factor, fmt);
        if (FormatoPasoSalida(salida.paso.valor, fmt) != paso) {
          corvane::forms::MsgBox(std::string(a.etiquetaPaso) + text::kCrLf +
                     (esferico && k == 0 ? "must be adjusted to the expansion factor" : "must be adjusted to expansion factor") +
                     text::kCrLf + "Corrected from " + text::QuoteForBox(salida.paso.texto) + a.unidadesHasta + paso +
                     a.unidadesTras,
                 corvane::forms::vbExclamation, "CORRECTION: INTERPOLATION");
          // Replacing the stored step makes the range check below, and any reopened window, see
          // the corrected value.
          salida.paso = text::NumeroDe(paso);
        }
      }
      // The output step within the output range, for information only.
      CompruebaRangoReal(salida.paso, {.minimo = geo.pasoMinimo,
                                       .maximo = Formateado(salida.fin.valor - salida.inicio.valor, fmt),
                                       .nombre = a.paso.nombre, .simbolo = a.paso.simbolo, .unidades = a.unidadesPaso,
                                       .titulo = titulo});
    });
  }
  // Set by a check of either argument, or already set when this function began.
  if (ventana.errorEnCampo != 0) {
    // Told, as when its button opens it, whether the measurement allows a symmetric theta range.
    corvane::forms::The<frmInterp>().RangoThetaSimetrico = ventana.rangoThetaSimetrico;
    Reabre<frmInterp>(ventana);
  }
}

// Runs three groups: graph kinds and quantities, repeated cuts, and plot options. The window for
// each group is reopened before the next group is checked. Each reopen clears the flag, so a later
// group is judged only on its own failures.
void ComprobacionesGraficos(const VentanaComprobada& ventana) {
  using text::kCrLf;
  const RegistroGraficos& d = DatosGraficos;
  const SeccionesRepresentacion& secciones = DatosRepresentacion.secciones;
  const std::string& t3 = ventana.tituloCortesArg3;
  const std::string& t4 = ventana.tituloCortesArg4;
  // An alias of the window's flag; aviso, cortesEnRango and repetidos all set it through this
  // reference.
  std::int16_t& error = ventana.errorEnCampo;
  auto aviso = [&error](const std::string& texto, const std::string& titulo) {
    corvane::forms::MsgBox(texto, corvane::forms::vbExclamation, titulo);
    error = -1;
  };
  const std::string representacion = "OUT OF RANGE: REPRESENTATION";
  // Angular geometries show degrees, PLANO shows centimetres, and UV shows no unit.
  const std::string unidades = TipoActual == "ESFERICO" || TipoActual == "CILINDRICO" ? " (°)"
                               : TipoActual == "PLANO"                                 ? " (cm)"
                                                                                       : "";
  // Only the first entry is looked at: an empty list, or a first entry with no value, counts as no
  // cut selected.
  auto primeroVacio = [](const std::vector<text::Numero>& cortes) { return cortes.empty() || !cortes[0].Presente(); };
  // Each cut within the argument's output range; the first one outside ends the list's check.
  auto cortesEnRango = [&](bool hay, const std::vector<text::Numero>& cortes, const Rango& rango,
                           const std::string& titulo) {
    // hay is the section's flag for that list; a list whose section is off is not checked.
    if (!hay) return;
    for (const text::Numero& c : cortes) {
      // Each cut must lie within the argument's output interpolation range, read after any step
      // correction above.
      if (CompruebaRangoReal(c, {.minimo = rango.inicio, .maximo = rango.fin, .nombre = titulo, .simbolo = "Corte i",
                                 .unidades = unidades, .titulo = "FUERA DE RANGO: GRÁFICOS"}))
        continue;
      error = -1;
      return;
    }
  };

  // The kinds of graph. Each group of checks runs under Load's guard (a value that no check can
  // read is reported and ends its group, never the opening).
  PasoCarga([&] {
    // Ilegible marks a stored option that read as neither yes nor no.
    const Marca N = Marca::No, S = Marca::Si, G = Marca::Ilegible;
    if (d.tresD == G) aviso("Please check 3D radiation pattern option." + kCrLf, representacion);
    if (d.zonasNivel == G) aviso("Please check level zone option." + kCrLf, representacion);
    if (d.curvasNivel == G) aviso("Please check countour option." + kCrLf, representacion);
    if (d.arg3.cortes == G) aviso("Please cehck " + t3 + " option." + kCrLf, representacion);
    if (d.arg3.todos == G) aviso("PLease check all " + t3 + " option." + kCrLf, representacion);
    // Ticking the cuts without "all" needs at least one listed cut.
    if (d.arg3.cortes == S && d.arg3.todos == N && primeroVacio(CortesArg3))
      aviso("If you select " + t3 + kCrLf + " option you select at least one.", representacion);
    cortesEnRango(secciones.cortesArg3, CortesArg3, DatosInterpolacion.arg3.salida, t3);
    if (d.arg4.cortes == G) aviso("Please check " + t4 + " option." + kCrLf, representacion);
    if (d.arg4.todos == G) aviso("Please check all " + t4 + " option." + kCrLf, representacion);
    if (d.arg4.cortes == S && d.arg4.todos == N && primeroVacio(CortesArg4))
      aviso("If you select " + t4 + kCrLf + " option you must select at least one.", representacion);
    cortesEnRango(secciones.cortesArg4, CortesArg4, DatosInterpolacion.arg4.salida, t4);

    // The quantities drawn.
    if (d.modulo == N && d.fase == N && d.xpd == N && d.relacionAxial == N)
      aviso("Please select at least one of the following" + kCrLf + "four options: Module, Phase, XPD and/or Axial Rat.",
            "WARNING RESULTS");
    if (d.modulo == G) aviso("Module option is not correctly indicated.", "OUT OF RANGE");
    if (d.fase == G) aviso("Phase options is not correctly indicated.", "OUT OF RANGE");
    // Drawing module or phase needs at least one of the two components.
    if ((d.modulo == S || d.fase == S) && d.componente1 == N && d.componente2 == N)
      aviso("PLease select at least one of the following" + kCrLf + "options: 1st Component and/r 2nd Component.",
            "WARNING RESULTS");
    const std::pair<Marca, const char*> noIndicadas[] = {
        {d.componente1, "1st component options is not correctly indicated."},
        {d.componente2, "2nd component options is not correctly indicated."},
        {d.xpd, "XPD option is not correctly indicated."},
        {d.relacionAxial, "Axial rat. option is not correctly indicated."},
        {d.salvar, "Automatic save option is not correctly indicated."}};
    for (const auto& [marca, texto] : noIndicadas)
      if (marca == G) aviso(texto, "OUT OF RANGE");
  });
  // Reabre clears the flag, so the repeated-cut check below starts from 0.
  if (error != 0) Reabre<frmGraficos>(ventana);

  // Repeated cut values. Each list with a repeated value is reopened in its turn, so that a
  // repetition in the first list is not left behind by the check of the second.
  auto repetidos = [&](bool hay, const std::vector<text::Numero>& cortes, const char* argumento) {
    if (!hay) return;
    // The outer loop stops at the first repeat found, because that repeat sets the flag. The break
    // only leaves the inner loop.
    for (std::size_t i = 0; i < cortes.size() && error == 0; ++i)
      for (std::size_t j = i + 1; j < cortes.size(); ++j) {
        // Cuts are compared by exact numeric value, not by their texts.
        if (cortes[j].valor != cortes[i].valor) continue;
        corvane::forms::MsgBox("El corte indicado ya existe", corvane::forms::vbExclamation, "ERROR CORTES");
        error = -1;
        // Names the list that holds the repeat, so frmCortes, reopened next, can use it.
        ArgumentoCortes = argumento;
        break;
      }
  };
  PasoCarga([&] { repetidos(secciones.cortesArg3, CortesArg3, "ARG3"); });
  // Reopening here, before arg4 is checked, keeps a repeat in the arg3 list from being hidden
  // behind the arg4 result.
  if (error != 0) Reabre<frmCortes>(ventana);
  PasoCarga([&] { repetidos(secciones.cortesArg4, CortesArg4, "ARG4"); });
  if (error != 0) Reabre<frmCortes>(ventana);

  // The plot options.
  PasoCarga([&] {
    const std::string opciones = "OUT OF RANGE: OPTIONS";
    if (d.titulo.empty()) aviso("Please check title option." + kCrLf, opciones);
    if (d.etiquetaComponente1.empty()) aviso("Please check 1st component values." + kCrLf, opciones);
    if (d.etiquetaComponente2.empty()) aviso("Please check 2nd component values." + kCrLf, "OUT Of RANGE: OPTIONS");
    if (d.etiquetaRedudo.empty()) aviso("Please check masker option." + kCrLf, opciones);
    if (d.etiquetaY.empty()) aviso("Please check Y axis values." + kCrLf, opciones);
    // Per-axis texts of the option checks, so one loop checks both axes.
    struct Eje {
      const EjeGrafico& eje;
      const char* automaticoTexto;
      const char* automaticoTitulo;
      const char* ordenTexto;
      const char* ordenTitulo;
      const char* nombrePaso;
      const char* simboloPaso;
      const char* pasoCero;
      const char* pasoCeroTitulo;
    };
    const Eje ejes[2] = {{d.ejeX, "Please check automatic X axis option.", "OUT OF RANGE: OPTIONS",
                          "Max. X must be higher or equal than Min. X.\r\nXmin <= Xmax", "OUT OF RANGE: OPTIONS", "PASO X",
                          "Incrto. X", "X step couldn't be 0", "FUERA DE RANGO: OPCIONES"},
                         {d.ejeY, "Please check automatic Y axis option.", "OUT OF RANGE : OPTIONS",
                          "Max. Y value must be higher or equal to min. Y value.\r\nYmin <= Ymax", "OUT OF RANGE : OPTIONS",
                          "PASO Y", "Incrto. Y", "Y step couldn't be 0", "OUT OF RANGE: OPTIONS"}};
    for (const Eje& eje : ejes) {
      if (eje.eje.automatico == Marca::Ilegible) aviso(std::string(eje.automaticoTexto) + kCrLf, eje.automaticoTitulo);
      const text::Numero &minimo = eje.eje.minimo, &maximo = eje.eje.maximo, &paso = eje.eje.paso;
      // A manual axis needs a maximum strictly above its minimum. Its step must lie between 1e-10
      // and the span: for example, 0 to 5 allows steps up to 5.
      if (eje.eje.automatico == Marca::No) {
        if (!(maximo.valor > minimo.valor)) aviso(eje.ordenTexto, eje.ordenTitulo);
        if (!CompruebaRangoReal(paso, {.minimo = "0.0000000001", .maximo = Formateado(maximo.valor - minimo.valor, ""),
                                       .nombre = eje.nombrePaso, .simbolo = eje.simboloPaso, .unidades = "",
                                       .titulo = ": OPCIONES"}))
          error = -1;
      } else if (paso.valor == 0) {
        aviso(eje.pasoCero, eje.pasoCeroTitulo);
      }
    }
    if (d.rejillaGruesa == Marca::Ilegible) aviso("Please check coarse grid option." + kCrLf, "OUT OF RANGE : OPTIONS");
    if (d.rejillaFina == Marca::Ilegible) aviso("Please check fine grid option." + kCrLf, representacion);
  });
  if (error != 0) Reabre<frmOpciones>(ventana);
}

// Runs one step of Load and catches only VbError. Any other exception goes on to the caller, and a
// caught failure lets the next step run.
void PasoCarga(const std::function<void()>& paso) {
  try {
    paso();
  } catch (const corvane::VbError& e) {
    // The file the window opened on: the definition it loads, or the measurement a new one starts from.
    const std::string& fichero = CargandoDefinicion != 0 ? FicheroProcesoActual : FicheroDatosActual;
    corvane::forms::MsgBox(TextoFallo("The representation window could not show every value of" + text::kCrLf +
                                          text::QuoteForBox(fichero),
                                      e),
                           corvane::forms::vbOKOnly, TituloAplicacion);
  }
}

}  // namespace corvane::results

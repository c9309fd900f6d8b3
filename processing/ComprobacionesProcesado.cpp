/*
 * Checks a processing definition's tool parameters against the acquisition definition it names,
 * showing a box for each failing row. AnalizaAdquisicionProcesado must run first: once the
 * acquisition is accepted, TomaMedida copies its distance, step row and sweep row into the
 * `medida` of the global tool records, which the per-tool checks then read. Each check fills a
 * Filas collector in row order and returns its `incorrecta` flag. HerramientasIncorrectas runs the
 * checks of the selected tools in a fixed order, skipping tools the processing rules rejected.
 * ParametrosRechazados runs a check with boxes suppressed and restores the TRAMUL/MOLTEP record,
 * because CorrigePunto can change it.
 */
#include "processing/ComprobacionesProcesado.h"

#include <algorithm>
#include <cmath>

#include "acqdef/DefinicionAdquisicion.h"
#include "acqdef/ProcVesk.h"
#include "acqdef/VeredictoDefinicion.h"
#include "acquisition/VeskSonda.h"
#include "config/Configuracion.h"
#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"
#include "processing/CamposHerramienta.h"
#include "processing/EntradasHerramientas.h"
#include "processing/ProcProcesado.h"
#include "base/Funciones.h"
#include "base/Globales.h"

namespace corvane::processing {

namespace {

// Box title for rows whose values come from the acquisition definition; those rows are passed with
// marca false, so the tool is not marked for them.
const std::string kAdquisicion = "MODIFIQUE FICH. ADQUISICIÓN";

// Used when a check cannot be computed at all: the description is followed by the quoted
// acquisition path, under the program's default title.
void ErrorComprobacion(const ContextoComprobacion& c, const std::string& descripcion) {
  corvane::forms::MsgBox(descripcion + corvane::text::kCrLf + corvane::text::QuoteForBox(c.adquisicion),
                         corvane::forms::vbOKOnly, TituloAplicacion);
}

// The rows of one tool: each range row shows its box when it fails; `marca`: the failure marks
// the tool. Each value is the record's, as its reader took it.
class Filas {
 public:
  // Both branches get the same range description and differ only in the integer or real test. The
  // result is returned even for non-marking rows, so callers can act on a failed acquisition row.
  bool Fila(const text::Numero& valor, const CotaRango& minimo, const CotaRango& maximo, const std::string& nombre,
            const std::string& simbolo, const std::string& unidades, const std::string& titulo, bool marca,
            bool entero = false) {
    const bool valido = entero ? CompruebaRangoEntero(valor, {.minimo = minimo, .maximo = maximo, .nombre = nombre,
                                                              .simbolo = simbolo, .unidades = unidades, .titulo = titulo})
                               : CompruebaRangoReal(valor, {.minimo = minimo, .maximo = maximo, .nombre = nombre,
                                                            .simbolo = simbolo, .unidades = unidades, .titulo = titulo});
    // A failing row with marca false leaves `incorrecta` as it was; only marking rows make the
    // tool's check answer true.
    if (!valido && marca) incorrecta = true;
    return valido;
  }
  // The increment of an acquired row, up to the row's span. A row of one step (its end at its
  // start: a step that stands still, as the acquisition measures it) has no span to bound it: the
  // acquisition's rule of the row has judged its increment, and the row is not checked again.
  void Incremento(const text::Numero& valor, const text::Numero& inicio, const text::Numero& fin, const std::string& nombre,
                  const std::string& simbolo, const std::string& unidades, const std::string& titulo) {
    // A missing start or end does not skip the row: the increment is bounded by the difference of
    // their values. Example: start 0, end 90, step 5 gives the range 0.001 to 90; start 10, end 10
    // returns here.
    if (inicio.Presente() && fin.Presente() && inicio.valor == fin.valor) return;
    // The lower bound 0.001 refuses a step of 0.
    Fila(valor, "0.001", DiferenciaRango(inicio, fin), nombre, simbolo, unidades, titulo, false);
  }
  // Always marks the tool, whether or not it is a range failure, after an exclamation box with the
  // caller's title.
  void Aviso(const std::string& texto, const std::string& titulo) {
    corvane::forms::MsgBox(texto, corvane::forms::vbExclamation | corvane::forms::vbOKOnly, titulo);
    incorrecta = true;
  }
  // A probe file that is there, read whole for what the tool takes of it; a damaged one has its
  // box and marks the tool.
  void Sonda(const paths::CheckedPath& ruta, UsoSonda uso, const std::string& titulo) {
    // An empty string means the probe file was read without fault; any other text is the reason
    // shown in the box.
    const std::string fallo = FalloFicheroSonda(ruta.str(), uso);
    if (!fallo.empty()) Aviso(fallo + corvane::text::kCrLf + "Please select another one.", titulo);
  }
  // The tool's verdict: it starts false, is only ever set to true, and the check returns it after
  // its last row.
  bool incorrecta = false;
};

// A directivity point between two acquired angles moves on to the next one along the axis.
void CorrigePunto(const ContextoComprobacion& c, text::Numero& punto, const EjeMedido& grid, const std::string& eje) {
  using corvane::text::kCrLf;
  // A value that is none (an empty one) has had its row's box.
  const text::Numero &s = grid.inicio, &e = grid.fin, &d = grid.paso;
  // A missing value has already had its row's box; nothing can be placed, so the point is left as
  // it is.
  if (!s.Presente() || !e.Presente() || !d.Presente() || !punto.Presente()) return;
  // A step of 0 would divide by zero below; the point stays uncorrected after an error box naming
  // the acquisition file.
  if (d.valor == 0)
    return ErrorComprobacion(c, eje + " point where directivity is calculated cannot be checked:" + kCrLf +
                                    "the acquired grid has a step of 0.");
  // Number of whole steps from start to end, truncated toward zero. Example: start 0, end 90, step
  // 10 gives 9, so the loop visits the 10 points 0, 10, …, 90.
  const double cuenta = std::trunc((e.valor - s.valor) / d.valor);
  // Counts outside the 16-bit signed range are refused before the cast to int.
  if (cuenta > 32767 || cuenta < -32768)
    return ErrorComprobacion(c, eje + " point where directivity is calculated cannot be checked:" + kCrLf +
                                    "the acquired grid has more than 32767 points.");
  const int n = static_cast<int>(cuenta);
  // Walks the grid points p = start + i·step in the axis's own direction, stopping at the first
  // point not behind the directivity point.
  for (int i = 0; i <= n; ++i) {
    const double p = s.valor + i * d.valor;
    // For a negative step the axis runs downward, so "before" flips to greater-than. Example:
    // start 0, step 10, point 25 → p = 0, 10, 20 are passed, and at p = 30 the point is before it
    // and is moved to 30.
    const bool antes = d.valor >= 0 ? punto.valor < p : punto.valor > p;
    if (antes) {
      const std::string nuevo = text::FormatNumber(p, text::NumberForm::Window);
      corvane::forms::MsgBox(eje + " point where directivity is calculated" + kCrLf + "must be one of the previously adquired." + kCrLf +
                 "Corrected from " + corvane::text::QuoteForBox(punto.texto) + " (°) to " + nuevo + " (°)",
             corvane::forms::vbExclamation | corvane::forms::vbOKOnly, "CORRECTION: TRAMUL/MOLTEP");
      // Both the number and its text are replaced, so later writers use the grid value as
      // formatted in the box.
      punto = {p, nuevo};
      return;
    }
    // A point exactly on the grid stays as typed, with no box. A point past the last grid point is
    // never before any p and is left unchanged.
    if (punto.valor == p) return;
  }
}

}  // namespace

// The upper bound for increment rows, computed as b minus a and written in window form. Example: a
// = -90, b = 90 gives 180.
text::Numero DiferenciaRango(const text::Numero& a, const text::Numero& b) { return {b.valor - a.valor, text::FormatNumber(b.valor - a.valor, text::NumberForm::Window)}; }

double SemiAnguloApertura(const std::string& adquisicion) {
  using corvane::text::kCrLf;
  // Starts at 0, so that when the angle cannot be computed the caller receives 0 after the box.
  double radianes = 0;
  // The box's reason depends on whether the measurement distance is present at all or is present
  // but 0.
  if (!SemiAnguloEscaneo(radianes))
    corvane::forms::MsgBox("The largest theta of the scan cannot be computed:" + kCrLf +
                               (DistanciaMedida.Presente() ? "the measurement distance is 0."
                                                           : "the acquisition definition gives no measurement distance.") +
                               kCrLf + corvane::text::QuoteForBox(adquisicion),
                           corvane::forms::vbOKOnly, TituloAplicacion);
  return radianes;
}

namespace {

// The data are on disc and nothing will move: the definition is judged by its own rules, whatever
// range it was measured on.
acqdef::VeredictoDefinicion VeredictoProcesado(const std::string& ruta) {
  // Reads the definition file and judges it with the clients and calibrations directories.
  return acqdef::JuzgaDefinicionProcesado(acqdef::LeeDefinicion(ruta), DirectorioClientes, DirectorioCalibraciones);
}

}  // namespace

namespace {

// The measurement the tools transform, as the definition gives it: the distance is the radius of the
// measured sphere or cylinder, the step row the tools' first axis and the sweep row their second.
void TomaMedida(const acqdef::DefinicionAdquisicion& d) {
  // The step row becomes TRAMUL/MOLTEP theta, RAVUN phi and KARVO theta; the sweep row becomes
  // TRAMUL/MOLTEP phi and RAVUN z. Only `medida` is replaced; the other parameters of each record
  // keep their values.
  const EjeMedido salto{d.salto.Inicio(), d.salto.Fin(), d.salto.Incremento()};
  const EjeMedido barrido{d.barrido.Inicio(), d.barrido.Fin(), d.barrido.Incremento()};
  DatosTramulMoltep.medida = {.radio = d.distancia, .theta = salto, .phi = barrido};
  DatosRavun.medida = {.radio = d.distancia, .phi = salto, .z = barrido};
  DatosKarvo.medida = {.theta = salto};
}

}  // namespace

bool AnalizaAdquisicionProcesado(const std::string& ruta, bool avisaPasadas, acqdef::DefinicionAdquisicion* definicion) {
  const acqdef::VeredictoDefinicion v = VeredictoProcesado(ruta);
  // A refused definition stops here, before anything is published or any `medida` is touched, so
  // the records keep the previous acquisition's values.
  if (!acqdef::MuestraVeredicto(v, avisaPasadas)) return false;
  // Taken by the verdict, the parser publishes it without a box of its own.
  if (!AnalizaDefinicion(v.lectura)) return false;
  TomaMedida(v.lectura.definicion);
  // The typed definition is copied out only when the caller asked for it.
  if (definicion != nullptr) *definicion = v.lectura.definicion;
  return true;
}

std::optional<acqdef::DefinicionAdquisicion> JuzgaAdquisicionProcesado(const std::string& ruta) {
  const acqdef::VeredictoDefinicion v = VeredictoProcesado(ruta);
  // Passing false shows no ignored-entries warning; a refusal still gets its box.
  if (!acqdef::MuestraVeredicto(v, false)) return std::nullopt;
  return v.lectura.definicion;
}

bool ProcesoAdmitido(const SeleccionProcesado& seleccion, const acqdef::DefinicionAdquisicion& definicion,
                     const std::string& adquisicion, std::vector<HerramientaProcesado>* rechazadas) {
  // Cleared first, so an early return never leaves an earlier call's rejections behind.
  if (rechazadas != nullptr) rechazadas->clear();
  // A selection with nothing to run returns false after its box, with `rechazadas` left empty.
  if (const std::optional<acqdef::AvisoDefinicion> nada = NadaQueEjecutar(seleccion)) {
    acqdef::Muestra(*nada);
    return false;
  }
  const std::vector<FallaProcesado> fallas = FallasProcesado(seleccion, definicion);
  const std::optional<acqdef::AvisoDefinicion> caja = CajaProcesado(fallas, adquisicion);
  // No box means no rule failed, and the selection is admitted.
  if (!caja) return true;
  acqdef::Muestra(*caja);
  if (rechazadas != nullptr)
    for (const FallaProcesado& f : fallas) rechazadas->push_back(f.regla->herramienta);
  return false;
}

bool ParesPresentes(const std::vector<config::FrecuenciaMHz>& frecuencias, const acqdef::DefinicionAdquisicion& definicion) {
  const std::optional<acqdef::AvisoDefinicion> caja = ParesQueFaltan(frecuencias, definicion);
  // At most one box, listing every missing file.
  if (caja) acqdef::Muestra(*caja);
  return !caja;
}

std::optional<acqdef::AvisoDefinicion> ParesQueFaltan(const std::vector<config::FrecuenciaMHz>& frecuencias,
                                                      const acqdef::DefinicionAdquisicion& definicion) {
  using text::kCrLf;
  // A measurement type without a row yields no box, so the pairs count as present.
  const FilaTipoMedida* tipo = FilaTipo(definicion.tipo);
  if (tipo == nullptr) return std::nullopt;
  const acqdef::DefinicionAdquisicion::Nombres n = definicion.NombresDeCarpeta();
  const std::string carpeta = CarpetaMedida(definicion.tipo, n.cliente, n.proyecto, n.antena);
  std::vector<std::string> faltan;
  for (const config::FrecuenciaMHz& f : frecuencias) {
    // Each frequency's base is the folder, the prefix, "_" and the frequency code; both the header
    // and binary extensions are tested. Two frequencies in an empty folder give four missing
    // names.
    const std::string base = paths::InFolder(carpeta, definicion.Prefijo() + "_" + f.Codigo()) + ".";
    for (const char* extension : {tipo->extensionCabecera, tipo->extensionBinario})
      if (!ExisteFichero(base + extension)) faltan.push_back(base + extension);
  }
  if (faltan.empty()) return std::nullopt;
  // The first few by name: a folder emptied names each of its files.
  constexpr std::size_t kNombrados = 3;
  // The wording is singular only for exactly one missing file.
  const bool una = faltan.size() == 1;
  std::string texto = una ? "A measurement file of the frequencies processed is missing:"
                          : "Measurement files of the frequencies processed are missing:";
  for (std::size_t k = 0; k < faltan.size() && k < kNombrados; ++k) texto += kCrLf + text::QuoteForBox(faltan[k]);
  if (faltan.size() > kNombrados) texto += kCrLf + "and " + std::to_string(faltan.size() - kNombrados) + " more";
  texto += kCrLf + (una ? "Nothing is processed until it is measured, or its frequency is left out."
                        : "Nothing is processed until they are measured, or their frequencies are left out.");
  return acqdef::AvisoDefinicion{texto, "DATA PROCESSING WARNING", forms::vbExclamation};
}

bool ParametrosIncorrectos(ParametrosHerramienta herramienta, const ContextoComprobacion& c) {
  // Runs the named tool's check with its boxes. The final return only covers a value outside the
  // enum.
  switch (herramienta) {
    case ParametrosHerramienta::TramulMoltep: return TramulMoltepIncorrecto(c);
    case ParametrosHerramienta::Karvo: return KarvoIncorrecto(c);
    case ParametrosHerramienta::Ravun: return RavunIncorrecto(c);
    case ParametrosHerramienta::Lisot: return LisotIncorrecto(c);
    case ParametrosHerramienta::Bentra: return BentraIncorrecto(c);
  }
  return false;
}

bool Rechazada(ParametrosHerramienta herramienta, const std::vector<HerramientaProcesado>& rechazadas) {
  // Membership test over the rules' rejections; TramulMoltep maps to the Esferica processing tool.
  auto en = [&rechazadas](HerramientaProcesado h) { return std::find(rechazadas.begin(), rechazadas.end(), h) != rechazadas.end(); };
  switch (herramienta) {
    case ParametrosHerramienta::TramulMoltep: return en(HerramientaProcesado::Esferica);
    case ParametrosHerramienta::Karvo: return en(HerramientaProcesado::Karvo);
    case ParametrosHerramienta::Ravun: return en(HerramientaProcesado::Ravun);
    case ParametrosHerramienta::Lisot: return en(HerramientaProcesado::Lisot);
    case ParametrosHerramienta::Bentra: return en(HerramientaProcesado::Bentra);
  }
  return false;
}

bool ParametrosRechazados(ParametrosHerramienta herramienta, const ContextoComprobacion& c) {
  // The one record a check changes: the directivity points of TRAMUL/MOLTEP, moved onto the grid.
  const ParametrosTramulMoltep puntos = DatosTramulMoltep;
  bool rechazados = false;
  {
    // Boxes are suppressed only inside this scope, which ends before the record is restored.
    const corvane::forms::SinCajas sinCajas;
    rechazados = ParametrosIncorrectos(herramienta, c);
  }
  DatosTramulMoltep = puntos;
  return rechazados;
}

std::vector<ParametrosHerramienta> HerramientasIncorrectas(const SeleccionProcesado& seleccion, const ContextoComprobacion& c,
                                                           const std::vector<HerramientaProcesado>& rechazadas,
                                                           bool soloRechazadas) {
  using P = ParametrosHerramienta;
  // The fixed order in which checks run, and therefore the order of the returned tools.
  const std::pair<bool, P> herramientas[] = {{seleccion.esferica, P::TramulMoltep}, {seleccion.karvo, P::Karvo},
                                             {seleccion.ravun, P::Ravun},           {seleccion.lisot, P::Lisot},
                                             {seleccion.bentra, P::Bentra}};
  std::vector<P> incorrectas;
  // Short-circuit order matters: a rule-rejected tool is never checked. With `soloRechazadas`, a
  // tool is first judged silently, and only if refused is it checked again with boxes; that second
  // check can move its directivity points.
  for (const auto& [elegida, herramienta] : herramientas)
    if (elegida && !Rechazada(herramienta, rechazadas) && (!soloRechazadas || ParametrosRechazados(herramienta, c)) &&
        ParametrosIncorrectos(herramienta, c))
      incorrectas.push_back(herramienta);
  return incorrectas;
}

bool HerramientasCompatibles(const std::string& fichero) {
  // Reads the global processing record as last read. TRAMUL or MOLTEP counts as a single spherical
  // choice.
  const DefinicionProcesado& d = DatosProcesado;
  const std::optional<acqdef::AvisoDefinicion> caja =
      HerramientasExcluyentes(Elegida(d.quindal), Elegida(d.quindalCompacto), d.tramul || d.moltep, Elegida(d.karvo), fichero);
  if (caja) acqdef::Muestra(*caja);
  return !caja;
}

bool ExcitacionDisponible(const std::string& ultimaLinea) {
  // Any chosen excitation passes. Only an empty choice gets the box and returns false.
  if (!DatosProcesado.excitacion.Ninguna()) return true;
  corvane::forms::MsgBox("Selected excitation type" + corvane::text::kCrLf + "is not available." + corvane::text::kCrLf + ultimaLinea, corvane::forms::vbExclamation | corvane::forms::vbOKOnly,
         "DATA PROCESSING WARNING");
  return false;
}

bool TramulMoltepIncorrecto(const ContextoComprobacion& c) {
  // Taken by non-const reference because CorrigePunto writes the corrected points back into the
  // record.
  auto& t = DatosTramulMoltep;
  const auto& m = t.medida;
  const std::string& A = kAdquisicion;
  Filas f;
  // The acquisition rows come first and never mark the tool; the record's own rows below pass
  // marca true.
  f.Fila(m.radio, "0.01", "20000", "ESF. CAMPO MEDIDO", "r", " (cm)", A, false);
  f.Fila(m.theta.inicio, "-360", "360", "THETA INI.", "THi", " (°)", A, false);
  f.Fila(m.theta.fin, "-360", "360", "THETA FIN.", "THf", " (°)", A, false);
  f.Incremento(m.theta.paso, m.theta.inicio, m.theta.fin, "THETA INCRTO.", "Incrto. Theta", " (°)", A);
  f.Fila(m.phi.inicio, "-360", "360", "PHI INI.", "PHi", " (°)", A, false);
  f.Fila(m.phi.fin, "-360", "360", "PHI FIN.", "PHf", " (°)", A, false);
  f.Incremento(m.phi.paso, m.phi.inicio, m.phi.fin, "PHI INCRTO.", "Incrto. Phi", " (°)", A);
  // A probe without a type marks the tool silently. A type that needs a file requires an existing
  // one (otherwise a box). An existing file is read whole as coefficients. A type without a file
  // passes.
  auto sonda = [&](const Eleccion& tipo, const paths::CheckedPath& fichero, const std::string& linea) {
    if (tipo.Ninguna()) {
      f.incorrecta = true;
    } else if (SondaConFichero(tipo) && (fichero.empty() || !ExisteFichero(fichero.str()))) {
      f.Aviso(linea + corvane::text::kCrLf + "Please select one.", "WARNING TRAMUL/MOLTEP");
    } else if (SondaConFichero(tipo)) {
      f.Sonda(fichero, UsoSonda::Coeficientes, "WARNING TRAMUL/MOLTEP");
    }
  };
  sonda(t.sondaEntrada, t.ficheroEntrada, "There isn't any selected input coefficient file.");
  // A zero output radius skips its row; any other value must lie between 0.01 and 20000 cm.
  if (t.radioSalida.valor != 0)
    f.Fila(t.radioSalida, "0.01", "20000", "ESF. DE CAMPO TRANSFORMADO", "r", " (cm)", "TRAMUL/MOLTEP", true);
  // Range-checked against the acquired axis ends before CorrigePunto moves it onto the grid, so
  // the box shows the typed value.
  f.Fila(t.thetaPunto, m.theta.inicio, m.theta.fin, "PTO. DE CÁLCULO DIRECTIVIDAD en THETA", "Theta", " (°)", "TRAMUL/MOLTEP", true);
  CorrigePunto(c, t.thetaPunto, m.theta, "Theta");
  // Integer row from 1 to NumModosMaximo; the phi mode count below allows one fewer.
  f.Fila(t.thetaModos, "1", std::to_string(NumModosMaximo), "Nº DE MODOS en THETA", "Nth", "", "TRAMUL/MOLTEP", true, true);
  f.Fila(t.phiPunto, m.phi.inicio, m.phi.fin, "PTO. DE CÁLCULO DIRECTIVIDAD en PHI", "Phi", " (°)", "TRAMUL/MOLTEP", true);
  CorrigePunto(c, t.phiPunto, m.phi, "Phi");
  f.Fila(t.phiModos, "1", std::to_string(NumModosMaximo - 1), "Nº DE MODOS en PHI", "Nph", "", "TRAMUL/MOLTEP", true, true);
  sonda(t.sondaSalida, t.ficheroSalida, "There isn't any output coefficient file selected.");
  return f.incorrecta;
}

bool KarvoIncorrecto(const ContextoComprobacion&) {
  auto& k = DatosKarvo;
  const EjeMedido& theta = k.medida.theta;
  const std::string& A = kAdquisicion;
  Filas f;
  f.Fila(theta.inicio, "-360", "360", "THETA INI.", "THi", " (°)", A, false);
  f.Fila(theta.fin, "-360", "360", "THETA FIN.", "THf", " (°)", A, false);
  f.Incremento(theta.paso, theta.inicio, theta.fin, "THETA INCRTO.", "Incrto. Theta", " (°)", A);
  // The KARVO rows use the tool's own title and mark it; the theta rows above come from the
  // acquisition.
  f.Fila(k.radio, "0.01", "20000", "RADIO de la MEDIDA de CAMPO de Fresnel", "r", " (cm)", "KARVO", true);
  f.Fila(k.longitudPhi0, "0.01", "20000", "LONGITUD EN DIRECC. Phi=0°", "L Phi=0°", " (cm)", "KARVO", true);
  f.Fila(k.longitudPhi90, "0.01", "20000", "LONGITUD EN DIRECC. Phi=90°", "L Phi=90°", " (cm)", "KARVO", true);
  // The probe's gain and field value have no range, but KARVO reads each as a number: a block
  // without them (no line holds them) marks the tool without a box of its own, as an input probe
  // without a type does; its window asks for them.
  if (!k.gananciaSonda.Presente() || !k.campoSonda.Presente()) f.incorrecta = true;
  return f.incorrecta;
}

bool RavunIncorrecto(const ContextoComprobacion&) {
  auto& r = DatosRavun;
  const auto& m = r.medida;
  const std::string& A = kAdquisicion;
  Filas f;
  // RAVUN's radius, phi and z rows come from the acquisition and mark nothing; z is bounded from 0
  // to 10000 cm.
  f.Fila(m.radio, "0.01", "20000", "RADIO de la MEDIDA de CAMPO", "r", " (cm)", A, false);
  f.Fila(m.phi.inicio, "-360", "360", "PHI INI.", "PHi", " (°)", A, false);
  f.Fila(m.phi.fin, "-360", "360", "PHI FIN.", "PHf", " (°)", A, false);
  f.Incremento(m.phi.paso, m.phi.inicio, m.phi.fin, "PHI INCRTO.", "Incrto. Phi", " (°)", A);
  f.Fila(m.z.inicio, "0", "10000", "Z INI.", "Zi", " (cm)", A, false);
  f.Fila(m.z.fin, "0", "10000", "Z FIN.", "Zf", " (cm)", A, false);
  f.Incremento(m.z.paso, m.z.inicio, m.z.fin, "Z INCRTO.", "Incrto. Z", " (cm)", A);
  // The output steps start at the smallest step the window takes: RAVUN cannot sample at a step
  // of 0.
  f.Fila(r.thetaSemiangulo, "0", "90", "THETA INI.", "THi", " (°)", "RAVUN", true);
  f.Fila(r.thetaPaso, "0.001", "90", "THETA FIN.", "THf", " (°)", "RAVUN", true);
  f.Fila(r.phiSemiangulo, "0", "180", "PHI INI.", "PHi", " (°)", "RAVUN", true);
  f.Fila(r.phiPaso, "0.001", "180", "PHI FIN.", "PHf", " (°)", "RAVUN", true);
  // An unreadable answer always marks the tool. Only No asks for a correction angle of 0 to 180°;
  // Yes skips that row.
  if (r.centrado == config::Respuesta::Ilegible) f.Aviso("Check center option.", "OUT OF RANGE: RAVUN");
  if (r.centrado == config::Respuesta::No) f.Fila(r.anguloCorreccion, "0", "180", "ÁNG. DE CORRECCIÓN", "Ang", " (°)", "RAVUN", true);
  // These two rows pass an empty title to the range check.
  f.Fila(r.perdidas, "-50", "50", "PÉRDIDAS de INSERCIÓN", "Perd.Ins.", " (dB)", "", true);
  f.Fila(r.gananciaSonda, "-50", "50", "GANANCIA DE SONDA", "G", " (dB)", "", true);
  // A missing or empty probe path gets a box; an existing one is read whole as relations.
  if (r.ficheroSonda.empty() || !ExisteFichero(r.ficheroSonda.str()))
    f.Aviso("There isn't any probe file selected." + corvane::text::kCrLf + "Please select one.", "WARNING RAVUN");
  else
    f.Sonda(r.ficheroSonda, UsoSonda::Relaciones, "WARNING RAVUN");
  return f.incorrecta;
}

bool LisotIncorrecto(const ContextoComprobacion& c) {
  using corvane::text::kCrLf;
  using config::Respuesta;
  auto& l = DatosLisot;
  // The theta rows are bounded above by the scan's largest theta as text; with the default "0.00"
  // that bound is 0.
  const std::string& limite = c.anguloMaximo;
  Filas f;
  f.Fila(l.thetaInicio, "0", limite, "THETA INI.", "THi", " (°)", "LISOT", true);
  f.Fila(l.thetaFin, "0", limite, "THETA FIN.", "THf", " (°)", "LISOT", true);
  // Checked even when the rows above failed. Equal ends are refused: start 10, end 10 gives the
  // box.
  if (l.thetaFin.valor <= l.thetaInicio.valor)
    f.Aviso("I. Ang. must be lower than  F. Ang." + kCrLf + "I. Ang. I. < F. Ang.", "OUT OF RANGE: LISOT THETA");
  f.Fila(l.phiInicio, "0", "360", "PHI INI.", "PHi", " (°)", "LISOT", true);
  f.Fila(l.phiFin, "0", "360", "PHI FIN.", "PHf", " (°)", "LISOT", true);
  if (l.phiFin.valor <= l.phiInicio.valor)
    f.Aviso("I. Ang. must be lower than F. Ang." + kCrLf + "I. Ang. < F. Ang.", "OUT OF RANGE: LISOT PHI");
  if (l.correccionSonda == Respuesta::Ilegible) f.Aviso("Check probe correction option.", "OUT OF RANGE: LISOT");
  // Correction Yes needs both the calibration and the coefficients files to exist. Otherwise,
  // existing coefficients are read whole, including under Yes when both are present.
  if (l.correccionSonda == Respuesta::Si && (l.calibracion.empty() || !ExisteFichero(l.calibracion.str()) ||
                                              l.coeficientes.empty() || !ExisteFichero(l.coeficientes.str())))
    f.Aviso("There isn't any calibration file selected." + kCrLf + "Please select one.", "WARNING LISOT");
  else if (!l.coeficientes.empty() && ExisteFichero(l.coeficientes.str()))
    f.Sonda(l.coeficientes, UsoSonda::Relaciones, "WARNING LISOT");
  if (l.correccionZ == Respuesta::Ilegible) f.Aviso("Check Z correction option", "OUT OF RANGE: LISOT");
  // Z correction Yes needs an existing position error file; No and unreadable answers ask for
  // none.
  if (l.correccionZ == Respuesta::Si && (l.errorPosicion.empty() || !ExisteFichero(l.errorPosicion.str())))
    f.Aviso("There isn't any position error file selected." + kCrLf + "Please select one.", "WARNING LISOT");
  f.Fila(l.perdidas, "-50", "50", "PÉRDIDAS DE INSERCIÓN", "Li", " (dB)", "LISOT", true);
  return f.incorrecta;
}

bool BentraIncorrecto(const ContextoComprobacion&) {
  using corvane::text::kCrLf;
  auto& b = DatosBentra;
  Filas f;
  const std::string fuera = "OUT OF RANGE: BENTRA";
  // The unreadable-answer box uses its own Spanish title rather than `fuera`.
  if (b.centrarGirar == config::Respuesta::Ilegible) f.Aviso("Repase la opción CENTRAR Y GIRAR", "FUERA DE RANGO: BENTRA");
  // The rotation angle is checked only when centring and rotation is Yes.
  if (b.centrarGirar == config::Respuesta::Si) f.Fila(b.anguloGiro, "-360", "360", "ÁNGULO DE GIRO", "Ang", " (°)", "BENTRA", true);
  if (b.transformacion.Ninguna())
    f.Aviso("Selected transformation type" + kCrLf + "is not avaailable." + kCrLf + "Please select one of the list.", fuera);
  if (b.componentes.Ninguna())
    f.Aviso("Selected output components" + kCrLf + "are not available." + kCrLf + "Please select ones of the list.", fuera);
  if (b.formato.Ninguna())
    f.Aviso("Selected output format" + kCrLf + "is not available." + kCrLf + "Please select one of the list.", fuera);
  // The fourth format asks for a reference level; the chosen member is identified by its address
  // in the table.
  if (b.formato.miembro == &kFormatos[3])
    f.Fila(b.nivelReferencia, "-50", "50", "NIVEL DE REFERENCIA", "Nref", " (dB)", "BENTRA", true);
  // The second transformation asks for the theta and phi steps and the angular margin.
  if (b.transformacion.miembro == &kTransformaciones[1]) {
    f.Fila(b.thetaPaso, "0.001", "360", "INCRTO. THETA", "Theta Incrto.", " (°)", "BENTRA", true);
    f.Fila(b.thetaMargen, "-360", "360", "MARGEN ANGULAR", "Margen", " (°)", "BENTRA", true);
    f.Fila(b.phiPaso, "0.001", "360", "INCRTO. PHI", "Phi Incrto.", " (°)", "BENTRA", true);
  }
  // The first transformation asks for the U and V expansion factors, from 1 to 720000.
  if (b.transformacion.miembro == &kTransformaciones[0]) {
    f.Fila(b.factorU, "1", "720000", "FACT. EXPANSIÓN U", "Fe U", "", "BENTRA", true);
    f.Fila(b.factorV, "1", "720000", "FACT. EXPANSIÓN V", "Fe V", "", "BENTRA", true);
  }
  return f.incorrecta;
}

}  // namespace corvane::processing

/*
 * Reads, writes and holds the processing definition: the frequency list, which tools run, and each
 * tool's parameters. LeeFicheroProcesado clears the global records and then feeds the file through
 * config::LeeClaves with the keys declared here. Each key's action stores the values read after it
 * in one of those records. TextoFicheroProcesado composes the text back under the same keys,
 * taking the frequencies and tool switches from the window's state and the parameters from the
 * global records. VentanaDesdeRegistro and GuardaDatosProcesado carry the tool switches between
 * the global definition and the window as check-box states. LeeFrecuenciasAdquisicion takes the
 * frequency list from an acquisition definition instead.
 */
#include "processing/ProcProcesado.h"

#include <cmath>

#include "acqdef/DefinicionAdquisicion.h"
#include "acqdef/ProcVesk.h"
#include "config/Configuracion.h"
#include "config/FicheroConfig.h"
#include "platform/forms/msgbox.h"
#include "platform/text/vbtext.h"
#include "processing/CamposHerramienta.h"
#include "base/Funciones.h"
#include "base/Globales.h"

namespace text = corvane::text;

namespace corvane::processing {

namespace {

const std::string kTitulo = "ERROR PROCESADO DE DATOS";
const std::string kTextoLectura = "No existe el fichero o está dañado";
// Thirty stars frame a tool block's title. The same text is also declared as a key, so the reader
// takes each star line as a marker holding a title and stores nothing from it.
const std::string kEstrellas(30, '*');

// A switch as the file writes it: "S", "N", or an empty field for the third state.
std::string SN(corvane::config::Respuesta r) { return corvane::config::EscribeSN(corvane::config::EstadoCasilla(r)); }

// Each field is placed in its own zone, and the line is closed with CR LF.
std::string Linea(const std::vector<std::string>& campos) { return corvane::config::LineaZonas(campos) + text::kCrLf; }

// A field followed by blanks up to the next zone.
std::string Rellena(const std::string& campo) { return text::PrintLine().Text(campo).Zone().str(); }

// Lays out one tool block: a line of stars, the title one zone in, stars again, INI_<clave>, the
// block's lines, then FIN_<clave> and an empty line. The INI_ and FIN_ keys written here must
// match the ones declared below; otherwise the reader does not recognise the block when the file
// is read back.
void Bloque(std::string& s, const std::string& titulo, const std::string& clave,
            const std::vector<std::vector<std::string>>& lineas) {
  using text::kCrLf;
  s += kEstrellas + kCrLf;
  s += text::PrintLine().Zone().Text(titulo).str() + kCrLf;
  s += kEstrellas + kCrLf;
  s += "INI_" + clave + kCrLf;
  for (const auto& l : lineas) s += Linea(l);
  s += Rellena("FIN_" + clave) + kCrLf + kCrLf;
}

// Runs before every read, so a key the new file lacks leaves its element empty instead of keeping
// the previous definition's value.
void ReiniciaRegistro() {
  FrecuenciasProcesado.clear();
  // Every element empty, every switch and selection off, no list found.
  DatosProcesado = {};
  DatosTramulMoltep = {};
  DatosKarvo = {};
  DatosRavun = {};
  DatosLisot = {};
  DatosBentra = {};
}

// ---- The declared keys and what each does to the record. The fields of a processing definition
// are no values of their own (config::CampoDeClave); a number or a code must be there
// (config::CampoNumero, CampoEntero, CampoCodigo), since a missing one would give the next value
// its place.

// The member of the table a code value names (the declaration lists the table's codes in its
// order); none for a value its kind did not take.
template <std::size_t N>
Eleccion MiembroLeido(const Codigo (&tabla)[N], const corvane::config::Valor& v) {
  // miembro counts from 1: a value of 2 in a three-code table gives &tabla[1]. A value of 0, a
  // value above N, or a value that was not read gives no choice.
  return v.leido && v.miembro >= 1 && static_cast<std::size_t>(v.miembro) <= N ? Eleccion{&tabla[v.miembro - 1]} : Eleccion{};
}
// A path as its kind took it (empty when none was named); none otherwise.
corvane::paths::CheckedPath RutaLeida(const corvane::config::Valor& v) { return v.leido ? v.ruta : corvane::paths::CheckedPath{}; }

// A tool's block: the tool chosen.
std::string Bandera(corvane::config::Respuesta& elemento) {
  // A tool is selected by its INI_ line alone. The block's other keys only fill that tool's
  // parameters.
  elemento = corvane::config::Respuesta::Si;
  return "";
}

// A line that marks where a tool's block begins or ends, and holds nothing else.
std::string Marca(RegistroProcesado&, const std::vector<corvane::config::Valor>&) { return ""; }

// The table is built on the first call and kept for the life of the program. Each entry holds a
// key, the fields read after it, and the action that stores them in the record. Every action here
// answers an empty text.
const std::vector<ClaveProcesado>& Declaraciones() {
  using corvane::config::Respuesta;
  using R = RegistroProcesado;
  using Valores = std::vector<corvane::config::Valor>;
  // Probe and measurement files are named in the tools' 100-column fields; the acquisition
  // definition where a definition file names one.
  static const std::vector<ClaveProcesado> kDeclaraciones = [] {
    // The title under a tool block's line of stars.
    const config::Campo titulo{.nombre = "the title", .clase = corvane::config::Clase::Titulo};
    // The frequency list: each frequency read as an acquisition definition's list reads it, given
    // to the MHz below 100 GHz, so that its five-digit code names the measurement pair it
    // processes, and, by the same rule, each once: a second entry would run the tools on that
    // pair again.
    const config::Campo frecuencias{.nombre = "NO_FREC",
                                             .clase = corvane::config::Clase::Lista,
                                             .elemento = corvane::config::Clase::Frecuencia,
                                             .unicas = true};
    return std::vector<ClaveProcesado>{
        {kEstrellas, {titulo}, Marca},
        {"VESK", {config::CampoRuta("acquisition definition", kAnchoRutaFichero)},
         [](R& r, const Valores& v) {
           // When no path was read, no acquisition definition is named.
           r.definicion.adquisicion = RutaLeida(v[0]);
           return std::string();
         }},
        {"NO_FREC", {frecuencias},
         [](R& r, const Valores& v) {
           // A count, a list or a frequency that the file does not hold whole is a damaged file:
           // its reader keeps no frequency of it, and nothing of it is run.
           if (!v[0].leido || v[0].numero.valor < 1) return std::string();
           // The found flag is set only here, after a whole list of at least one frequency. A
           // later NO_FREC line replaces the list rather than adding to it, because of the clear
           // below.
           r.definicion.frecuenciasEncontradas = true;
           r.frecuencias.clear();
           for (const corvane::config::Valor& f : v[0].elementos) r.frecuencias.push_back(f.frecuencia);
           return std::string();
         }},
        {"INI_QUINDAL", {}, [](R& r, const Valores&) { return Bandera(r.definicion.quindal); }},
        {"TEXCIT", {config::CampoCodigo("excitation", config::CodigosDe(kExcitaciones))},
         [](R& r, const Valores& v) {
           r.definicion.excitacion = MiembroLeido(kExcitaciones, v[0]);
           return std::string();
         }},
        {"FIN_QUINDAL", {}, Marca},
        {"INI_QUINDAL_COMPACTO", {}, [](R& r, const Valores&) { return Bandera(r.definicion.quindalCompacto); }},
        {"FIN_QUINDAL_COMPACTO", {}, Marca},
        {"INI_TRAMUL", {},
         [](R& r, const Valores&) {
           // TRAMUL and MOLTEP share the spherical switch. A file holding both blocks sets both
           // flags, and TextoFicheroProcesado then writes only TRAMUL.
           r.definicion.tramul = true;
           r.definicion.esferica = Respuesta::Si;
           return std::string();
         }},
        {"INI_MOLTEP", {},
         [](R& r, const Valores&) {
           r.definicion.moltep = true;
           r.definicion.esferica = Respuesta::Si;
           return std::string();
         }},
        {"INSONDA", {config::CampoCodigo("input probe", config::CodigosDe(kTiposSonda, kTiposSondaVentana)), config::CampoRuta("input probe file", kAnchoRutaMedida)},
         [](R& r, const Valores& v) {
           // The probe code is looked up in kTiposSonda, although the field also accepts the
           // window's codes; a code with no member there leaves no choice.
           r.tramulMoltep.sondaEntrada = MiembroLeido(kTiposSonda, v[0]);
           r.tramulMoltep.ficheroEntrada = RutaLeida(v[1]);
           return std::string();
         }},
        {"ROUT", {config::CampoNumero("output radius")},
         [](R& r, const Valores& v) {
           r.tramulMoltep.radioSalida = v[0].NumeroTomado();
           // Far field is a radius of 0, however it is written.
           r.tramulMoltep.campoLejano = v[0].leido && v[0].numero.valor == 0 ? Respuesta::Si : Respuesta::No;
           return std::string();
         }},
        {"OUTTHETA_SE", {config::CampoNumero("theta directivity point"), config::CampoEntero("theta modes")},
         [](R& r, const Valores& v) {
           r.tramulMoltep.thetaPunto = v[0].NumeroTomado();
           r.tramulMoltep.thetaModos = v[1].NumeroTomado();
           return std::string();
         }},
        {"OUTPHI_SE", {config::CampoNumero("phi directivity point"), config::CampoEntero("phi modes")},
         [](R& r, const Valores& v) {
           r.tramulMoltep.phiPunto = v[0].NumeroTomado();
           r.tramulMoltep.phiModos = v[1].NumeroTomado();
           return std::string();
         }},
        {"OUTSONDA", {config::CampoCodigo("output probe", config::CodigosDe(kTiposSonda, kTiposSondaVentana)), config::CampoRuta("output probe file", kAnchoRutaMedida)},
         [](R& r, const Valores& v) {
           r.tramulMoltep.sondaSalida = MiembroLeido(kTiposSonda, v[0]);
           r.tramulMoltep.ficheroSalida = RutaLeida(v[1]);
           return std::string();
         }},
        {"FIN_TRAMUL", {}, Marca},
        {"FIN_MOLTEP", {}, Marca},
        {"INI_KARVO", {}, [](R& r, const Valores&) { return Bandera(r.definicion.karvo); }},
        {"R0", {config::CampoNumero("Fresnel radius")},
         [](R& r, const Valores& v) {
           r.karvo.radio = v[0].NumeroTomado();
           return std::string();
         }},
        {"LFI0", {config::CampoNumero("AUT length at phi 0")},
         [](R& r, const Valores& v) {
           r.karvo.longitudPhi0 = v[0].NumeroTomado();
           return std::string();
         }},
        {"LFI90", {config::CampoNumero("AUT length at phi 90")},
         [](R& r, const Valores& v) {
           r.karvo.longitudPhi90 = v[0].NumeroTomado();
           return std::string();
         }},
        {"GSonda", {config::CampoNumero("probe gain")},
         [](R& r, const Valores& v) {
           r.karvo.gananciaSonda = v[0].NumeroTomado();
           return std::string();
         }},
        {"CSonda", {config::CampoNumero("probe field")},
         [](R& r, const Valores& v) {
           r.karvo.campoSonda = v[0].NumeroTomado();
           return std::string();
         }},
        {"FIN_KARVO", {}, Marca},
        {"INI_RAVUN", {}, [](R& r, const Valores&) { return Bandera(r.definicion.ravun); }},
        {"THETA_C", {config::CampoNumero("theta semi-angle"), config::CampoNumero("theta step")},
         [](R& r, const Valores& v) {
           r.ravun.thetaSemiangulo = v[0].NumeroTomado();
           r.ravun.thetaPaso = v[1].NumeroTomado();
           return std::string();
         }},
        {"PHI_C", {config::CampoNumero("phi semi-angle"), config::CampoNumero("phi step")},
         [](R& r, const Valores& v) {
           r.ravun.phiSemiangulo = v[0].NumeroTomado();
           r.ravun.phiPaso = v[1].NumeroTomado();
           return std::string();
         }},
        {"CENTRAR_C", {config::CampoCasilla("centring"), config::CampoNumero("correction angle")},
         [](R& r, const Valores& v) {
           // Centring is a three-state switch, which TextoFicheroProcesado writes back as "S", "N"
           // or an empty field.
           r.ravun.centrado = v[0].RespuestaTomada();
           r.ravun.anguloCorreccion = v[1].NumeroTomado();
           return std::string();
         }},
        {"PERDYGAN", {config::CampoNumero("insertion losses"), config::CampoNumero("probe gain")},
         [](R& r, const Valores& v) {
           r.ravun.perdidas = v[0].NumeroTomado();
           r.ravun.gananciaSonda = v[1].NumeroTomado();
           return std::string();
         }},
        {"FSONDA", {config::CampoRuta("probe file", kAnchoRutaMedida)},
         [](R& r, const Valores& v) {
           r.ravun.ficheroSonda = RutaLeida(v[0]);
           return std::string();
         }},
        {"FIN_RAVUN", {}, Marca},
        {"INI_LISOT", {}, [](R& r, const Valores&) { return Bandera(r.definicion.lisot); }},
        {"THETA_P", {config::CampoNumero("theta start"), config::CampoNumero("theta end")},
         [](R& r, const Valores& v) {
           r.lisot.thetaInicio = v[0].NumeroTomado();
           r.lisot.thetaFin = v[1].NumeroTomado();
           return std::string();
         }},
        {"PHI_P", {config::CampoNumero("phi start"), config::CampoNumero("phi end")},
         [](R& r, const Valores& v) {
           r.lisot.phiInicio = v[0].NumeroTomado();
           r.lisot.phiFin = v[1].NumeroTomado();
           return std::string();
         }},
        {"FICH_RNF", {config::CampoRuta("probe calibration", kAnchoRutaMedida)},
         [](R& r, const Valores& v) {
           r.lisot.calibracion = RutaLeida(v[0]);
           // Probe correction follows only from whether a calibration file is named. An empty
           // FICH_RNF turns it off, whatever the window showed before.
           r.lisot.correccionSonda = r.lisot.calibracion.empty() ? Respuesta::No : Respuesta::Si;
           return std::string();
         }},
        {"FICH_PRB", {config::CampoRuta("probe coefficients", kAnchoRutaMedida)},
         [](R& r, const Valores& v) {
           r.lisot.coeficientes = RutaLeida(v[0]);
           return std::string();
         }},
        {"FICH_REF", {config::CampoRuta("position error", kAnchoRutaMedida)},
         [](R& r, const Valores& v) {
           r.lisot.errorPosicion = RutaLeida(v[0]);
           // Position-error correction follows the same rule: it is on exactly when a
           // position-error file is named.
           r.lisot.correccionZ = r.lisot.errorPosicion.empty() ? Respuesta::No : Respuesta::Si;
           return std::string();
         }},
        {"PERDINS", {config::CampoNumero("insertion losses")},
         [](R& r, const Valores& v) {
           r.lisot.perdidas = v[0].NumeroTomado();
           return std::string();
         }},
        {"FIN_LISOT", {}, Marca},
        {"INI_BENTRA", {}, [](R& r, const Valores&) { return Bandera(r.definicion.bentra); }},
        {"CENTGIRAR_U", {config::CampoCasilla("centre and rotate"), config::CampoNumero("rotation angle")},
         [](R& r, const Valores& v) {
           r.bentra.centrarGirar = v[0].RespuestaTomada();
           r.bentra.anguloGiro = v[1].NumeroTomado();
           return std::string();
         }},
        {"TRANSF_U", {config::CampoCodigo("transformation", config::CodigosDe(kTransformaciones))},
         [](R& r, const Valores& v) {
           // Together with the window's choice, the transformation code read here decides which of
           // BENTRA's grid lines the writer adds back.
           r.bentra.transformacion = MiembroLeido(kTransformaciones, v[0]);
           return std::string();
         }},
        {"CMPTE_U", {config::CampoCodigo("output components", config::CodigosDe(kComponentes))},
         [](R& r, const Valores& v) {
           r.bentra.componentes = MiembroLeido(kComponentes, v[0]);
           return std::string();
         }},
        {"FORMATO", {config::CampoCodigo("output format", config::CodigosDe(kFormatos)), config::CampoNumero("reference level")},
         [](R& r, const Valores& v) {
           r.bentra.formato = MiembroLeido(kFormatos, v[0]);
           r.bentra.nivelReferencia = v[1].NumeroTomado();
           return std::string();
         }},
        {"THETA_U", {config::CampoNumero("theta step"), config::CampoNumero("theta margin")},
         [](R& r, const Valores& v) {
           r.bentra.thetaPaso = v[0].NumeroTomado();
           r.bentra.thetaMargen = v[1].NumeroTomado();
           return std::string();
         }},
        {"PHI_U", {config::CampoNumero("phi step")},
         [](R& r, const Valores& v) {
           r.bentra.phiPaso = v[0].NumeroTomado();
           return std::string();
         }},
        {"FACTEXP", {config::CampoNumero("U expansion factor"), config::CampoNumero("V expansion factor")},
         [](R& r, const Valores& v) {
           r.bentra.factorU = v[0].NumeroTomado();
           r.bentra.factorV = v[1].NumeroTomado();
           return std::string();
         }},
        {"FIN_BENTRA", {}, Marca},
    };
  }();
  return kDeclaraciones;
}

// A check box's value as the record keeps it, and back (0, 1, 2 greyed).
int Casilla(corvane::config::Respuesta r) { return corvane::config::EstadoCasilla(r); }

}  // namespace

const std::vector<ClaveProcesado>& ClavesProcesado() { return Declaraciones(); }

// Copies the global definition into a window state. Each tool's switch becomes a check-box state
// of 0, 1 or 2, while the TRAMUL/MOLTEP flags and the excitation pass unchanged. The tools'
// parameters stay in their own global records and are not copied.
VentanaProcesado VentanaDesdeRegistro() {
  const DefinicionProcesado& d = DatosProcesado;
  VentanaProcesado v;
  v.vesk = d.adquisicion;
  v.frecuencias = FrecuenciasProcesado;
  v.excitacion = d.excitacion;
  v.quindal = Casilla(d.quindal);
  v.quindalCompacto = Casilla(d.quindalCompacto);
  v.esferica = Casilla(d.esferica);
  v.tramul = d.tramul;
  v.moltep = d.moltep;
  v.karvo = Casilla(d.karvo);
  v.ravun = Casilla(d.ravun);
  v.lisot = Casilla(d.lisot);
  v.bentra = Casilla(d.bentra);
  return v;
}

// The frequencies and tool switches come from the window, but every tool parameter comes from the
// global records. A block is written only when its box is exactly 1, so a clear or greyed box
// writes no block. Both QUINDAL blocks write the same excitation.
std::string TextoFicheroProcesado(const VentanaProcesado& v) {
  using text::kCrLf;
  // Each value as the record holds it: a number as its text, a choice as its table's code, a
  // switch as "S" or "N", a path as it was named.
  const auto& tm = DatosTramulMoltep;
  const auto& rv = DatosRavun;
  const auto& bt = DatosBentra;
  const std::string excitacion = v.excitacion.Codigo();
  const std::string transformacion = bt.transformacion.Codigo();

  // VESK and its path come first, then an empty line. NO_FREC carries the count as a number, and
  // each frequency's text follows one zone in, in the layout the list field reads back.
  std::string s = text::PrintLine().Text("VESK").Zone().Text(v.vesk.str()).Zone().str() + kCrLf + kCrLf;
  s += text::PrintLine().Text("NO_FREC").Zone().Number(static_cast<double>(v.frecuencias.size())).str() + kCrLf;
  for (const FrecuenciaProcesado& f : v.frecuencias) s += text::PrintLine().Zone().Text(f.texto).str() + kCrLf;
  s += kCrLf + kCrLf;

  if (v.quindal == 1) Bloque(s, "QUINDAL", "QUINDAL", {{"TEXCIT", excitacion}});
  if (v.quindalCompacto == 1) Bloque(s, "QUINDAL COMPACTO", "QUINDAL_COMPACTO", {{"TEXCIT", excitacion}});
  // The spherical block needs its check box and at least one of TRAMUL or MOLTEP. When both are
  // set, TRAMUL wins and MOLTEP is not written.
  if (v.esferica == 1 && (v.tramul || v.moltep)) {
    const std::string herramienta = v.tramul ? "TRAMUL" : "MOLTEP";
    Bloque(s, herramienta, herramienta,
           {{"INSONDA", tm.sondaEntrada.Codigo(), tm.ficheroEntrada.str()},
            {"ROUT", tm.radioSalida.texto},
            {"OUTTHETA_SE", tm.thetaPunto.texto, tm.thetaModos.texto},
            {"OUTPHI_SE", tm.phiPunto.texto, tm.phiModos.texto},
            {"OUTSONDA", tm.sondaSalida.Codigo(), tm.ficheroSalida.str()}});
  }
  if (v.karvo == 1) {
    const auto& k = DatosKarvo;
    Bloque(s, "KARVO", "KARVO",
           {{"R0", k.radio.texto},
            {"LFI0", k.longitudPhi0.texto},
            {"LFI90", k.longitudPhi90.texto},
            {"GSonda", k.gananciaSonda.texto},
            {"CSonda", k.campoSonda.texto}});
  }
  if (v.ravun == 1)
    Bloque(s, "RAVUN", "RAVUN",
           {{"THETA_C", rv.thetaSemiangulo.texto, rv.thetaPaso.texto},
            {"PHI_C", rv.phiSemiangulo.texto, rv.phiPaso.texto},
            {"CENTRAR_C", SN(rv.centrado), rv.anguloCorreccion.texto},
            {"PERDYGAN", rv.perdidas.texto, rv.gananciaSonda.texto},
            {"FSONDA", rv.ficheroSonda.str()}});
  if (v.lisot == 1) {
    const auto& l = DatosLisot;
    Bloque(s, "LISOT", "LISOT",
           {{"THETA_P", l.thetaInicio.texto, l.thetaFin.texto},
            {"PHI_P", l.phiInicio.texto, l.phiFin.texto},
            {"FICH_RNF", l.calibracion.str()},
            {"FICH_PRB", l.coeficientes.str()},
            {"FICH_REF", l.errorPosicion.str()},
            {"PERDINS", l.perdidas.texto}});
  }
  if (v.bentra == 1) {
    std::vector<std::vector<std::string>> lineas{{"CENTGIRAR_U", SN(bt.centrarGirar), bt.anguloGiro.texto},
                                                 {"TRANSF_U", transformacion},
                                                 {"CMPTE_U", bt.componentes.Codigo()},
                                                 {"FORMATO", bt.formato.Codigo(), bt.nivelReferencia.texto}};
    // BENTRA's grid lines depend on the transformation code. "2" adds the THETA_U and PHI_U steps,
    // and "1" adds the expansion factors. Any other code, or none, adds neither, and those
    // parameters are not written.
    if (transformacion == "2") {
      lineas.push_back({"THETA_U", bt.thetaPaso.texto, bt.thetaMargen.texto});
      lineas.push_back({"PHI_U", bt.phiPaso.texto});
    } else if (transformacion == "1") {
      lineas.push_back({"FACTEXP", bt.factorU.texto, bt.factorV.texto});
    }
    Bloque(s, "BENTRA", "BENTRA", lineas);
  }
  // FIN closes the file after the last block; a definition with no tools selected still ends with
  // it.
  s += "FIN" + kCrLf;
  return s;
}

}  // namespace corvane::processing

// The records are cleared before the file is opened, so even a file that cannot be opened leaves
// an empty definition behind. registro gathers the seven global records that the key actions fill.
bool LeeFicheroProcesado(const std::string& ruta) {
  using namespace corvane::processing;
  ReiniciaRegistro();
  corvane::config::LectorConfig f(ruta, kTextoLectura, kTitulo);
  corvane::config::Informe informe(ruta, "a processing definition");
  RegistroProcesado registro{DatosProcesado, FrecuenciasProcesado, DatosTramulMoltep, DatosKarvo,
                             DatosRavun,     DatosLisot,           DatosBentra};
  // Only an opened file is read; MuestraInforme handles the outcome either way.
  if (f.Abierto()) corvane::config::LeeClaves(f, Declaraciones(), registro, informe);
  // A file of no line of a processing definition (a binary file, another kind of file) is refused
  // with one box; so is a damaged one, and then none of its frequencies is kept.
  const bool leida = corvane::config::MuestraInforme(f, informe, "AVISO PROCESADO DE DATOS", false);
  // On refusal, only the frequencies and their found flag are dropped, so nothing runs from a
  // partly read list. Tool switches and parameters read before the failure stay in their records.
  if (!leida) {
    FrecuenciasProcesado.clear();
    DatosProcesado.frecuenciasEncontradas = false;
  }
  return leida;
}

// Each frequency is checked, in order, against the ones before it. The first repeat stops the save
// with one box naming the file and the reason, and nothing is written. The reason's first
// character is set to 'T' before it goes in the box.
bool EscribeFicheroProcesado(const std::string& ruta, const corvane::processing::VentanaProcesado& ventana) {
  // The file is never written with a list its reader refuses.
  std::vector<corvane::config::FrecuenciaMHz> anteriores;
  for (const corvane::processing::FrecuenciaProcesado& f : ventana.frecuencias) {
    if (std::string porque = corvane::config::FalloFrecuenciaRepetida(anteriores, f); !porque.empty()) {
      porque[0] = 'T';
      const std::string crlf(corvane::text::kCrLf);
      corvane::forms::MsgBox("No se pudo guardar el fichero correctamente." + crlf + corvane::text::QuoteForBox(ruta) + crlf + porque,
                             corvane::forms::vbCritical | corvane::forms::vbOKOnly, corvane::processing::kTitulo);
      return false;
    }
    anteriores.push_back(f);
  }
  // The file is composed whole before GuardaFichero receives it.
  return corvane::config::GuardaFichero(ruta, corvane::processing::TextoFicheroProcesado(ventana),
                                        corvane::processing::kTitulo);
}

// Stores the window's state back into the global definition and records the file as the current
// one. Check-box states go back to switches through RespuestaDeEstado. An empty window list keeps
// the frequencies already held instead of clearing them.
void GuardaDatosProcesado(const std::string& ruta, const corvane::processing::VentanaProcesado& v) {
  using corvane::config::RespuestaDeEstado;
  FicheroProcesoActual = ruta;
  if (!v.frecuencias.empty()) FrecuenciasProcesado = v.frecuencias;
  corvane::processing::DefinicionProcesado& d = DatosProcesado;
  d.quindal = RespuestaDeEstado(v.quindal);
  d.quindalCompacto = RespuestaDeEstado(v.quindalCompacto);
  d.excitacion = v.excitacion;
  d.esferica = RespuestaDeEstado(v.esferica);
  d.tramul = v.tramul;
  d.moltep = v.moltep;
  d.karvo = RespuestaDeEstado(v.karvo);
  d.ravun = RespuestaDeEstado(v.ravun);
  d.lisot = RespuestaDeEstado(v.lisot);
  d.bentra = RespuestaDeEstado(v.bentra);
}

bool LeeFrecuenciasAdquisicion(const std::string& ruta) {
  // The list as the one reader of a definition reads it: a definition it refuses is refused here,
  // naming the file, the line and the word, and nothing changes.
  const corvane::acqdef::LecturaDefinicion l = corvane::acqdef::LeeDefinicion(ruta);
  // A refused acquisition definition shows one box with the reader's reason and changes no record.
  if (l.Rechazada()) {
    corvane::forms::MsgBox(corvane::processing::kTextoLectura + std::string(corvane::text::kCrLf) + l.fallo,
                           corvane::forms::vbCritical | corvane::forms::vbOKOnly, corvane::processing::kTitulo);
    return false;
  }
  // A definition with no frequency list is accepted, and the current list and found flag are left
  // as they are.
  if (!l.definicion.conFrecuencias) return true;
  std::vector<std::string> textos;
  for (const corvane::config::FrecuenciaMHz& f : l.definicion.frecuencias) textos.push_back(f.Texto());
  DatosProcesado.frecuenciasEncontradas = true;
  FrecuenciasProcesado = l.definicion.frecuencias;
  // The frequencies' texts, in the definition's order, go to ExtremosFrecuencia together with the
  // minimum and maximum frequency globals.
  corvane::acqdef::ExtremosFrecuencia(textos, FrecuenciaMinima, FrecuenciaMaxima);
  return true;
}

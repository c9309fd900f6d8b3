/*
 * Composes and saves the control file that each processing tool reads, from the records the
 * processing definition was read into: plain and compact QUINDAL, TRAMUL or MOLTEP, KARVO, RAVUN,
 * LISOT, and BENTRA rotation and grid. Each writer hands Guarda a lambda that builds the whole
 * text in memory. A value the record does not hold, or one that cannot be written, makes that
 * lambda throw VbError; Guarda turns this into one box and false, and no file is written. A save
 * that fails shows its box and raises ProcesadoDetenido. Paths inside the files are built on the
 * temporary base `temporal`, while the file itself is saved at `destino` plus the tool's input
 * extension.
 */
#include "processing/EntradasHerramientas.h"

#include <cmath>
#include <functional>
#include <vector>

#include "acqdef/ProcVesk.h"
#include "acquisition/VeskSonda.h"
#include "config/FicheroConfig.h"
#include "platform/error/vberror.h"
#include "platform/forms/msgbox.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "processing/ProcProcesado.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"
#include "base/TipoMedida.h"

namespace text = corvane::text;

namespace {

// A file's text, line by line, each line ended by CR LF.
class Texto {
 public:
  // Every line, the last one included, gets its CR LF, so the text always ends with a line break.
  // The object is returned so that lines can be chained.
  Texto& operator<<(const std::string& linea) {
    s_ += linea;
    s_ += text::kCrLf;
    return *this;
  }
  const std::string& str() const { return s_; }

 private:
  std::string s_;
};

// A group of fields, blanks up to the next print zone, then the label.
std::string Zonas(const std::string& grupo, const std::string& etiqueta) {
  // Zone moves to the next print zone after the fields, so labels line up whatever the length of
  // the group.
  return text::PrintLine().Text(grupo).Zone().Text(etiqueta).str();
}

// Paths and names inside QUINDAL, TRAMUL/MOLTEP and KARVO files are written between single quotes.
std::string Comillas(const std::string& nombre) { return "'" + nombre + "'"; }

// An entry in fixed columns: the value in columns 1 to 100, the label from column 101.
std::string Entrada(const std::string& valor, const std::string& etiqueta) {
  // A longer value would push the label past column 101, and 100 - size would wrap around, so it
  // is refused. Guarda shows this as the writer's box. Example: a 60-character path gets 40
  // blanks, and the label starts at column 101.
  if (valor.size() > 100)
    throw corvane::VbError(corvane::kErrInvalidCall, "Invalid procedure call or argument: a value of " +
                                                std::to_string(valor.size()) + " characters does not fit in 100 columns");
  return valor + std::string(100 - valor.size(), ' ') + etiqueta;
}

// The box of a control file that cannot be composed or written, with what the step left beside the
// data (`aparta`, the step's).
void NoGuardado(const std::string& ruta, const std::string& titulo, const std::string& porque, const ApartaPaso& aparta) {
  // aparta sets aside the step's earlier results and returns the lines that tell where they went.
  // It is called with false, the value Guarda's save path passes it only for an error that is not
  // kErrDiskFull. With no aparta the box has no such lines.
  const std::string apartados = aparta ? aparta(false) : "";
  corvane::forms::MsgBox("No se pudo guardar el fichero correctamente." + text::kCrLf + text::QuoteForBox(ruta) +
                             text::kCrLf + porque + apartados,
                         corvane::forms::vbCritical | corvane::forms::vbOKOnly, titulo);
}

// Composes the file and saves it; one box on any failure, then false when the file could not be
// composed and ProcesadoDetenido when it could not be written.
bool Guarda(const std::string& ruta, const std::string& titulo, const ApartaPaso& aparta,
            const std::function<std::string()>& compone) {
  // The text is composed before anything is saved, so a value that cannot be written leaves no
  // partial control file.
  std::string contenido;
  try {
    contenido = compone();
  } catch (const corvane::VbError& e) {
    NoGuardado(ruta, titulo, e.Description(), aparta);
    // false, not an exception: the caller does not start this tool but the run can go on.
    return false;
  }
  // Handed to GuardaFichero for the save's failure. It tells aparta whether that failure was a
  // full disk.
  const auto alFallar = [&aparta](const corvane::VbError& e) {
    return aparta ? aparta(e.Number() == corvane::kErrDiskFull) : std::string();
  };
  // A control file that could not be written stops the whole run, not only this step.
  if (!corvane::config::GuardaFichero(ruta, contenido, titulo, alFallar)) throw ProcesadoDetenido{};
  return true;
}

// What goes into a control file is a value its reader has taken, as the record keeps it: a number
// as the text it was read or typed with, a path as it was checked where it was named. A value the
// record does not hold (a block without its line) stops the writer with its box before a line is
// written, so that no tool is started on a value it cannot read.
[[noreturn]] void NoSeEscribe(const std::string& que, std::string_view regla) {
  // Every missing value gives the same message shape: the value "" of <what>, followed by the rule
  // a number must keep.
  throw corvane::VbError(corvane::kErrTypeMismatch, "the value \"\" of " + que + " " + std::string(regla) + ".");
}
// Presente is false when the record holds no text for the value. Such a value is refused here,
// before any line is written.
const text::Numero& Requerido(const text::Numero& n, const std::string& que) {
  if (!n.Presente()) NoSeEscribe(que, text::kDecimalRule);
  return n;
}
// Escrito gives the number exactly as read or typed, so "1.50" stays "1.50" in the file.
// ValorNumero gives the parsed value, for arithmetic.
std::string Escrito(const text::Numero& n, const std::string& que) { return Requerido(n, que).texto; }
double ValorNumero(const text::Numero& n, const std::string& que) { return Requerido(n, que).valor; }
// Same check as Requerido, but the message cites the whole-number rule.
std::string EscritoEntero(const text::Numero& n, const std::string& que) {
  if (!n.Presente()) NoSeEscribe(que, text::kWholeRule);
  return n.texto;
}
// An empty checked path means it was not accepted where it was named. The box explains why with
// PathFault, measured against kAnchoRutaMedida.
const std::string& RutaEscrita(const corvane::paths::CheckedPath& ruta, const std::string& que) {
  if (ruta.empty())
    throw corvane::VbError(corvane::kErrPathFileAccess,
                  "the path \"\" of " + que + " cannot be used. " + corvane::paths::PathFault("", kAnchoRutaMedida));
  return ruta.str();
}

// A switch of the record: on or off; the third state cannot be told.
bool Activado(corvane::config::Respuesta r, const std::string& que) {
  // Only Si counts as on. Ilegible is refused rather than taken as off.
  if (r == corvane::config::Respuesta::Ilegible)
    throw corvane::VbError(corvane::kErrTypeMismatch, "the switch " + que + " is \"2\", neither on nor off.");
  return r == corvane::config::Respuesta::Si;
}

// The whole code of a choice of a code table (0 for none): the table's own code, one of the
// program's texts.
int CodigoEntero(const corvane::processing::Eleccion& e) { return e.Ninguna() ? 0 : std::stoi(e.Codigo()); }

std::string TextoQuindal(const std::string& temporal, bool compacto) {
  Texto t;
  t << "#";
  t << Zonas(Comillas(temporal + ExtensionCabeceraMedida()), " NORDAT");
  t << Zonas(text::PrintNumber(CodigoEntero(DatosProcesado.excitacion)), " IPOLD");
  t << Zonas(Comillas(temporal + ".RCF"), " NORRES");
  if (compacto) t << Comillas(temporal + ".BCF");
  return t.str();
}

// An extension of the current type's measurement pairs, as its row names it; a definition of no
// type has its pairs looked for under the near-field extension `sinTipo`.
std::string ExtensionMedida(const char* corvane::FilaTipoMedida::*extension, const char* sinTipo) {
  // The pointer to member picks the header or the binary column of the type's row. The row holds
  // the extension without its dot, so a dot is added. `sinTipo` already carries its own dot.
  const corvane::FilaTipoMedida* fila = corvane::FilaTipo(corvane::TipoMedidaActual());
  return fila != nullptr ? "." + std::string(fila->*extension) : sinTipo;
}

}  // namespace

std::string CarpetaMedida(corvane::TipoMedida tipo, const std::string& cliente, const std::string& proyecto,
                          const std::string& antena) {
  // A calibration lives under the customer's CPE folder in DirectorioCalibraciones, whatever the
  // project and antenna. Anything else goes under customer\project\antenna in DirectorioClientes.
  if (corvane::EsCalibracion(tipo)) return corvane::paths::InFolder(DirectorioCalibraciones, {cliente, "CPE"});
  return corvane::paths::InFolder(DirectorioClientes, {cliente, proyecto, antena});
}

// With no measurement type, the pair is looked for as .RNF and .BNF.
std::string ExtensionCabeceraMedida() { return ExtensionMedida(&corvane::FilaTipoMedida::extensionCabecera, ".RNF"); }
std::string ExtensionBinarioMedida() { return ExtensionMedida(&corvane::FilaTipoMedida::extensionBinario, ".BNF"); }

std::string ExtensionEntradaHerramienta() {
  using corvane::processing::Elegida;
  // When either QUINDAL runs, later tools read its .RCF result at T instead of the measurement
  // header.
  return Elegida(DatosProcesado.quindal) || Elegida(DatosProcesado.quindalCompacto) ? ".RCF" : ExtensionCabeceraMedida();
}

bool EscribeEntradaQuindal(const std::string& temporal, const std::string& destino, const ApartaPaso& aparta) {
  // Both QUINDAL forms save to the same .QUI name; only the box title tells them apart.
  return Guarda(destino + ".QUI", "ERROR QUINDAL", aparta, [&] { return TextoQuindal(temporal, false); });
}

bool EscribeEntradaQuindalCompacto(const std::string& temporal, const std::string& destino, const ApartaPaso& aparta) {
  return Guarda(destino + ".QUI", "ERROR QUINDAL COMPACTO", aparta, [&] { return TextoQuindal(temporal, true); });
}

bool EscribeEntradaTramulMoltep(const std::string& temporal, const std::string& destino, double frecuenciaGHz,
                                const ApartaPaso& aparta) {
  // The tramul flag of the definition chooses between TRAMUL's .TRI and MOLTEP's .MOI.
  const std::string ruta = destino + (DatosProcesado.tramul ? ".TRI" : ".MOI");
  return Guarda(ruta, "ERROR TRAMUL_MOLTEP", aparta, [&] {
    const auto& e = DatosTramulMoltep;
    const auto& m = e.medida;
    const int sondaEntrada = CodigoEntero(e.sondaEntrada);
    const int sondaSalida = CodigoEntero(e.sondaSalida);
    // The number of samples in 360 degrees, truncated. A step of 2.5 gives 144; a step of 0.7
    // gives trunc(514.28) = 514. A zero step is refused. A count beyond the int range is refused
    // too, as is a NaN, since the negated comparison fails for it.
    auto particiones = [](const text::Numero& paso, const char* que) {
      const double v = ValorNumero(paso, que);
      if (v == 0) throw corvane::VbError(corvane::kErrInvalidCall, "Division by zero: a scan step of 0");
      const double n = std::trunc(360.0 / v);
      if (!(std::fabs(n) <= 2147483647)) throw corvane::VbError(corvane::kErrOverflow, std::string("Overflow: the ") + que + " is too small to count");
      return text::FormatGeneral(n);
    };
    // The radius is scaled by frequency / 30. For example, a radius of 150 at 10 GHz gives RIN 50.
    const std::string rin = text::PrintNumber(ValorNumero(m.radio, "the sphere radius") * frecuenciaGHz / 30);
    // The same four angles, as typed, are written twice: once for the input range and once for the
    // output range.
    const std::string angulos = Escrito(m.theta.inicio, "the theta start") + " " + Escrito(m.theta.fin, "the theta end") +
                                " " + Escrito(m.phi.inicio, "the phi start") + " " + Escrito(m.phi.fin, "the phi end");
    Texto t;
    t << "#";
    t << Zonas(rin + " 'PPPP'", " RIN, PRCOEF");
    t << Zonas(particiones(m.theta.paso, "theta step") + " " + particiones(m.phi.paso, "phi step") + " " +
                   EscritoEntero(e.thetaModos, "the theta modes") + " " + EscritoEntero(e.phiModos, "the phi modes") + " 1",
               " NTHE, NPHI, NMAX, MMAX, MREP");
    // An input probe (code above 0) makes NYMAXI 20; with no probe both values are 1.
    t << Zonas(sondaEntrada > 0 ? "20 1" : "1 1", " NYMAXI, NYMAXO");
    t << Zonas(Escrito(e.radioSalida, "the output radius"), "ROUT");
    t << Zonas(angulos, " THETAI, THETAE, PHII, PHIE");
    t << Zonas(angulos, " THETAIOU, THETAEOU, PHIIOU, PHIEOU");
    t << Zonas("1", " IRUN");
    // NFFILE is the QUINDAL result when QUINDAL runs, else the measurement header.
    t << Zonas(Comillas(temporal + ExtensionEntradaHerramienta()), " NFFILE");
    t << Zonas(Comillas(temporal + ".RFF"), " FFFILE");
    t << Zonas(text::PrintNumber(sondaEntrada) + " " + text::PrintNumber(sondaSalida), " CODEIN, CODEOUT");
    // A probe file line is written only for a probe code above 0. With code 0 no path is required,
    // even an empty one.
    if (sondaEntrada > 0) t << Zonas(RutaEscrita(e.ficheroEntrada, "the input probe file"), " PRINFILE");
    if (sondaSalida > 0) t << Zonas(RutaEscrita(e.ficheroSalida, "the output probe file"), " PROTFILE");
    t << Zonas(Escrito(e.thetaPunto, "the theta directivity point") + " " + Escrito(e.phiPunto, "the phi directivity point"),
               " THGAIN, PHGAIN");
    return t.str();
  });
}

bool EscribeEntradaKarvo(const std::string& temporal, const std::string& destino, const ApartaPaso& aparta) {
  return Guarda(destino + ".DAT", "ERROR KARVO", aparta, [&] {
    const auto& e = DatosKarvo;
    Texto t;
    // Both section rules come out 106 characters wide: 17 + 28 + 61 here, and 20 + 20 + 66 below.
    t << std::string(17, '-') + " FICHEROS DE ENTRADA SALIDA " + std::string(61, '-');
    // Each line is the value, a tab, then a comment starting with "!".
    t << Comillas(temporal + ExtensionEntradaHerramienta()) + "\t! corte inicial";
    t << Comillas(temporal + ".KRV") + "\t! fichero de salida para datos";
    t << Comillas(temporal + ".RFF") + "\t! fichero de salida cabecera";
    t << Comillas(temporal + ".BFF") + "\t! fichero de salida binario";
    t << std::string(20, '-') + " DATOS DE LA MEDIDA " + std::string(66, '-');
    t << Escrito(e.gananciaSonda, "the probe gain") + "\t! ganancia de sonda";
    t << Escrito(e.campoSonda, "the probe field value") + "\t! valor de campo de sonda";
    t << Escrito(e.radio, "the Fresnel radius") + "\t! radio de la medida";
    t << Escrito(e.longitudPhi0, "the AUT length at phi 0") + "\t! longitud de la antena en X";
    t << Escrito(e.longitudPhi90, "the AUT length at phi 90") + "\t! longitud de la antena en Y";
    return t.str();
  });
}

namespace {

// A box line of the RAVUN banner: four blanks, "*", 57 characters, "*".
std::string LineaCaja(const std::string& contenido) {
  // The content is cut to 57 characters and padded to 57. That makes the line "*" + 57 + "*", as
  // wide as the 59 stars of the banner's edges.
  std::string c = contenido.substr(0, 57);
  return "    *" + c + std::string(57 - c.size(), ' ') + "*";
}
// A parameter label of the RAVUN sheet: the name from column 6, "---" from column 42.
std::string Rotulo(const std::string& nombre, const std::string& descripcion) {
  // "   * " takes five columns, so the name starts at column 6. Padding the name to 36 puts "---"
  // at column 42. A name of 36 or more characters gets one blank, and its "---" moves right.
  return "   * " + nombre + std::string(nombre.size() < 36 ? 36 - nombre.size() : 1, ' ') + "--- " + descripcion;
}

}  // namespace

bool EscribeEntradaRavun(const std::string& temporal, const std::string& destino, const ApartaPaso& aparta) {
  return Guarda(destino + ".RAI", "ERROR RAVUN", aparta, [&] {
    const auto& e = DatosRavun;
    // The record's radius is divided by 100 for the "Mtrs" line: 250 is written as 2.5.
    const std::string radio = text::FormatNumber(ValorNumero(e.medida.radio, "the cylinder radius") / 100, text::NumberForm::Window);
    const std::string correccion = Activado(e.centrado, "of centring") ? "S" : "N";
    // RAVUN takes files without their extension. The probe is named by its file name in the
    // temporary folder, which is where its files are staged for the run.
    const std::string sonda = corvane::paths::InFolder(DirectorioTemporal, SinExtension(NombreFichero(e.ficheroSonda.str())));
    const std::string vacia = "    ";
    const std::string estrellas = "    " + std::string(59, '*');
    const std::string valor = "        ";
    Texto t;
    // The fixed banner and title come first, before the parameter blocks.
    t << estrellas << LineaCaja("") << LineaCaja("           SOFTWARE DE CONVERSION DE MEDIDAS")
      << LineaCaja("                 DE CAMPO CILINDRICO") << LineaCaja("                    A CAMPO LEJANO")
      << LineaCaja("") << LineaCaja("   Autor: el del programa de transformación RAVUN")
      << LineaCaja("   Director: el del programa de transformación RAVUN") << LineaCaja("")
      << LineaCaja("   Grupo de investigación de antenas, Escuela de Ingenieros") << LineaCaja("   Universidad")
      << LineaCaja("") << estrellas << vacia
      << "         PARAMETROS DE ENTRADA DEL PROGRAMA DE TRANSFORMACION   " << vacia << vacia;
    struct Bloque {
      const char* nombre;
      const char* descripcion;
      std::string valor;
      const char* unidad;
    };
    // Each block gives, in order: its label, the value indented eight blanks, the unit, and a
    // blank line. The two reflection coefficients are always -50.
    const Bloque bloques[] = {
        {"rho", "Radio de medida", radio, "Mtrs"},
        {"semianglefFini", "Semiángulo de salida en Fhi (0º...180º)", Escrito(e.phiSemiangulo, "the phi semi-angle"), "Grados"},
        {"dDfFini", "Espaciado en Phi de la reconstrucción en campo lejano (0º...360º)", Escrito(e.phiPaso, "the phi step"),
         "Grados"},
        {"correccionFhiAutomatica", "Se realiza corrección en Phi automática? (S/N)", correccion, "(S/N)"},
        {"correccionFhi", "Angulo de corrección de la salida en Fhi (-180º...180º)", Escrito(e.anguloCorreccion, "the correction angle"),
         "Grados"},
        {"semiangleqQini", "Semiángulo de salida en Theta (0º...90º)", Escrito(e.thetaSemiangulo, "the theta semi-angle"), "Grados"},
        {"dDqQini", "Espaciado en Theta de la reconstrucción en campo lejano (0º...180º)", Escrito(e.thetaPaso, "the theta step"),
         "Grados"},
        {"rho0dB", "Coeficiente de reflexión en la ABP (0 dB...-1000 dB)", "-50", "dB"},
        {"rho1dB", "Coeficiente de reflexión en la Sonda (0 dB...-1000 dB)", "-50", "dB"},
        {"a0dBm", "Onda de potencia incidente", Escrito(e.perdidas, "the insertion losses"), "dBm"},
        {"GsondadB", "Ganancia de la sonda", Escrito(e.gananciaSonda, "the probe gain"), "dBm"},
    };
    for (const Bloque& b : bloques) t << Rotulo(b.nombre, b.descripcion) << valor + b.valor << valor + b.unidad << vacia;
    // The measurement and the reconstruction are both given as the temporary base T, so RAVUN
    // reads and writes beside each other there.
    t << "   * Fichero donde se encuentran las medidas de la ABP                --- Sin extensión" << valor + temporal
      << vacia;
    t << "   * Fichero donde se encuentran las medidas de la Sonda              --- Sin extensión" << valor + sonda
      << vacia;
    t << "   * Fichero donde se guardarán la reconstrucción de campo esférico   --- Sin extensión" << valor + temporal;
    // The last two switches are always N, and no blank line follows their unit.
    t << Rotulo("Normalizacion", "Se normaliza el maximo a o dB? (S/N)") << valor + "N" << valor + "(S/N)";
    t << Rotulo("Depuracion", "Se muestran los valores de los modos? (S/N)") << valor + "N" << valor + "(S/N)";
    return t.str();
  });
}

bool EscribeEntradaLisot(const std::string& temporal, const std::string& destino, double frecuenciaGHz,
                         const ApartaPaso& aparta) {
  return Guarda(destino + ".LSI", "ERROR LISOT", aparta, [&] {
    const auto& e = DatosLisot;
    // Both switches are judged before the probe file is read, so an unreadable switch stops the
    // writer first.
    const bool sonda = Activado(e.correccionSonda, "of the probe correction");
    const bool errorZ = Activado(e.correccionZ, "of the Z correction");
    // Q1 and Q2: the first two values of the probe file's first line, as its reader takes them.
    const std::string coeficientes = RutaEscrita(e.coeficientes, "the probe coefficient file");
    FicheroSondaLeido sondaLeida;
    // A non-empty answer is the reader's own message, which becomes the writer's box. On success
    // the first two values of the file's first line fill Q1 and Q2.
    const std::string falloSonda = LeeFicheroSonda(coeficientes, UsoSonda::Relaciones, sondaLeida);
    if (!falloSonda.empty()) throw corvane::VbError(corvane::kErrTypeMismatch, falloSonda);
    const std::string q1 = sondaLeida.valores[0];
    const std::string q2 = sondaLeida.valores[1];
    const std::string guiones(36, '-');
    auto titulo = [&](const std::string& s) { return guiones + " " + s + " " + guiones; };
    Texto t;
    t << titulo("FICHEROS DE ENTRADA/SALIDA");
    t << Entrada(temporal + ExtensionCabeceraMedida(), "| FICH. CAB. CAMPO-PROXIMO");
    // A correction that is off leaves its file column blank, without requiring the file's path.
    t << Entrada(sonda ? corvane::paths::InFolder(DirectorioTemporal, NombreFichero(e.calibracion.str())) : "", "| FICH. CAB. CALIBRACION-SONDA");
    t << Entrada(errorZ ? corvane::paths::InFolder(DirectorioTemporal, NombreFichero(e.errorPosicion.str())) : "", "| FICH. CAB. ERROR POSICIONADO");
    t << Entrada(temporal + ".RFF", "| FICH. CAB. COMPONENTES A-E");
    t << Entrada(temporal + ".BFF", "| FICH. BIN. COMPONENTES A-E");
    t << Entrada("", "| COMENTARIO COMPONENTES A-E");
    t << Entrada("", "| FICH. CAB.  CAB. ERROR SIMULACION");
    t << Entrada("", "| FICH. BIN.  BIN. ERROR SIMULACION");
    t << Entrada("", "| COMENTARIO ERROR SIMULACION");
    t << titulo("PARAMETROS DEL PROGRAMA LISOT");
    t << Entrada(Escrito(DistanciaMedida, "the measurement distance"), "| DISTANCIA ABP-SONDA (cm)");
    // The frequency is written with two integer and three decimal digits: 9.5 GHz gives "09.500".
    t << Entrada(text::Format(frecuenciaGHz, "00.000"), "| FRECUENCIA DE LA MEDIDA (GHz)");
    t << Entrada(Escrito(e.thetaInicio, "the theta start"), "| VALOR INICIAL DEL ANGULO THETA");
    t << Entrada(Escrito(e.thetaFin, "the theta end"), "| VALOR FINAL DEL ANGULO THETA");
    t << Entrada(Escrito(e.phiInicio, "the phi start"), "| VALOR INICIAL DEL ANGULO PHI");
    t << Entrada(Escrito(e.phiFin, "the phi end"), "| VALOR FINAL DEL ANGULO PHI");
    // The FFT lengths in X and Y are fixed at 300.
    t << Entrada("300", "| LONGITUD FFT EN COORD. X");
    t << Entrada("300", "| LONGITUD FFT EN COORD. Y");
    t << Entrada(errorZ ? "T" : "F", "| ¿ CORREGIR ERROR DE POSICION EN Z ?");
    t << Entrada(sonda ? "T" : "F", "| ¿ HACER CORRECCION DE SONDA ?");
    t << Entrada("T", "| ¿ SONDA SIMETRICA ?");
    t << Entrada("F", "| ¿ MEDIDA SIMULADA (GAVRET) ?");
    t << Entrada(q1, "| RELACION POL. CIRCULAR Q1");
    t << Entrada(q2, "| RELACION POL. CIRCULAR Q2");
    t << Entrada("(1.0,0.0)", "| RELACION ENTRE PUERTAS A_xy");
    t << Entrada("(1.0,0.0)", "| RELACION POL. CIRCULAR Qaux");
    t << titulo("PARAMETROS PARA EL CALCULO DE LA GANANCIA");
    t << Entrada("0.00", "| GANANCIA DE LA SONDA EN EL EJE");
    t << Entrada("(-50.0,0.0)", "| COEF. REFLEXION SONDA");
    t << Entrada("(-50.0,0.0)", "| COEF. REFLEXION CARGA");
    t << Entrada("(-50.0,0.0)", "| COEF. REFLEXION ABP");
    t << Entrada("(-50.0,0.0)", "| COEF. REFLEXION GENERADOR");
    // The insertion losses go in as a complex value with a zero imaginary part: "-1.2" becomes
    // "(-1.2,0.0)".
    t << Entrada("(" + Escrito(e.perdidas, "the insertion losses") + ",0.0)", "| MEDIDA PERDIDAS INSERCION");
    t << titulo("PARAMETROS DE SIMULACION");
    t << Entrada("", "| MODELO DE ABP");
    t << Entrada("", "| INDICE PARABOLICO N");
    t << Entrada("", "| PEDESTAL (dB)");
    // The AUT radius comes from the acquisition's global record, not from DatosLisot.
    t << Entrada(Escrito(RadioAUTMedida, "the AUT radius"), "| RADIO DE LA ABP (cm)");
    t << titulo("FIN DEL FICHERO DE CONTROL DE ENTRADA");
    return t.str();
  });
}

namespace {

// The utility-type line both BENTRA writers start with. Rotation always writes 3; the grid writes
// the definition's code.
const std::string kUtilidad = "|TIPO UTILIDAD (1-Sin Dorero, 2-Dorero Malla Polar, 3-Centrar y Girar)";

// BENTRA works on the LISOT result when LISOT runs, else on the measurement itself.
std::string CabeceraBentra() { return corvane::processing::Elegida(DatosProcesado.lisot) ? ".RFF" : ExtensionCabeceraMedida(); }
// The binary follows the same choice as the header, so BENTRA reads a matching pair.
std::string BinarioBentra() { return corvane::processing::Elegida(DatosProcesado.lisot) ? ".BFF" : ExtensionBinarioMedida(); }

}  // namespace

bool EscribeEntradaBentraGiro(const std::string& temporal, const std::string& destino, const ApartaPaso& aparta) {
  return Guarda(destino + ".BEI", "ERROR BENTRA", aparta, [&] {
    const std::string guiones(125, '-');
    Texto t;
    // In rotation the output header and binary are the very files read. BENTRA rewrites in place
    // at T whatever LISOT or the measurement left there.
    t << Entrada("3", kUtilidad) << guiones;
    t << Entrada(temporal + CabeceraBentra(), "|FICH. CAB. COMPONENTES A - E");
    t << Entrada(temporal + CabeceraBentra(), "|FICH. CAB. DE SALIDA");
    t << Entrada(temporal + BinarioBentra(), "|FICH. BIN. DE SALIDA");
    t << Entrada("", "|COMETARIO DEL FICH. DE SALIDA") << guiones;
    t << Entrada(Escrito(DatosBentra.anguloGiro, "the rotation angle"), "|GIRO DE POLARIZACION");
    return t.str();
  });
}

bool EscribeEntradaBentraMalla(const std::string& temporal, const std::string& destino, const ApartaPaso& aparta) {
  return Guarda(destino + ".BEI", "ERROR BENTRA", aparta, [&] {
    using namespace corvane::processing;
    const auto& e = DatosBentra;
    // Representation follows the units: no units gives an empty value, units "0" give "0", and any
    // other units give "1".
    const std::string unidades = e.formato.Codigo();
    const std::string representacion = unidades.empty() ? "" : unidades == "0" ? "0" : "1";
    // The values of the chosen utility and format must be there; the lines of the other utility
    // carry theirs as they stand.
    const std::string utilidad = e.transformacion.Codigo();
    // A value the chosen utility or units use must be present. An unused one is written as stored,
    // blank if the record holds none.
    auto dato = [](bool usado, const text::Numero& elemento, const char* que) {
      return usado ? Escrito(elemento, que) : elemento.texto;
    };

    const std::string guiones(125, '-');
    Texto t;
    t << Entrada(utilidad, kUtilidad) << guiones;
    t << Entrada(temporal + CabeceraBentra(), "|FICH. CAB. COMPONENTES A - E");
    t << Entrada(temporal + ".RUF", "|FICH. CAB. DE SALIDA");
    t << Entrada(temporal + ".BUF", "|FICH. BIN. DE SALIDA");
    t << Entrada("", "|COMETARIO DEL FICH. DE SALIDA") << guiones;
    t << Entrada(e.componentes.Codigo(),
                 "|COMPONENTES DE CAMPO DE SALIDA (0-A & E, 1-THETA & PHI, 2-CP_X & CP_Y, 3-RH & LH, 4-EJE_MAYOR & "
                 "EJE_MENOR)");
    t << Entrada(unidades,
                 "|TIPO DE UNIDADES DE SALIDA (0-Naturales, 1-dBi, 2-dB respecto valor máximo del fichero, 3- dB "
                 "respecto a nivel exterior)");
    // The reference level is required only with units 3, dB against an outside level.
    t << Entrada(dato(unidades == "3", e.nivelReferencia, "the reference level"), "|NIVEL DE REFERENCIA");
    t << Entrada(representacion, "|TIPO DE REPRESENTACIÓN (0-CMPLX, 1-MPGH, 2-REAL(MODULO), 3-REAL(FASE))");
    // The margin and the two sample steps are required only for utility 2.
    t << Entrada(dato(utilidad == "2", e.thetaMargen, "the theta margin"), "|MARGEN ANGULAR EN THETA");
    t << Entrada(dato(utilidad == "2", e.thetaPaso, "the theta step"), "|SEPARACIÓN ENTRE MUESTRAS EN THETA");
    t << Entrada(dato(utilidad == "2", e.phiPaso, "the phi step"), "|SEPARACIÓN ENTRE MUESTRAS EN PHI");
    // Grid mode never rotates polarization: both lines are always 0.
    t << Entrada("0", "|GIRO DE POLARIZACIÓN ?");
    t << Entrada("0", "|ÁNGULO DE GIRO DE POLARIZACIÓN");
    // The U and V expansion factors are required only for utility 1.
    t << Entrada(dato(utilidad == "1", e.factorU, "the U expansion factor"), "|FACTOR DE EXPANSIÓN EN U");
    t << Entrada(dato(utilidad == "1", e.factorV, "the V expansion factor"), "|FACTOR DE EXPANSIÓN EN V");
    return t.str();
  });
}

// The last four characters are dropped as a dot and a three-letter extension: "PROBE.DAT" gives
// "PROBE". A name shorter than four characters is refused with a box message.
std::string SinExtension(const std::string& nombre) {
  if (nombre.size() < 4)
    throw corvane::VbError(corvane::kErrInvalidCall,
                  "Invalid procedure call or argument: \"" + text::QuoteForBox(nombre) + "\" has no extension");
  return nombre.substr(0, nombre.size() - 4);
}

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
#include "shell/Funciones.h"
#include "shell/Globales.h"

namespace text = corvane::text;
using corvane::VbError;
using corvane::processing::CodigoDe;

namespace {

using corvane::text::kCrLf;

// A file's text, line by line, each line ended by CR LF.
class Texto {
 public:
  Texto& operator<<(const std::string& linea) {
    s_ += linea;
    s_ += kCrLf;
    return *this;
  }
  const std::string& str() const { return s_; }

 private:
  std::string s_;
};

// A group of fields, blanks up to the next print zone, then the label.
std::string Zonas(const std::string& grupo, const std::string& etiqueta) {
  return text::PrintLine().Text(grupo).Zone().Text(etiqueta).str();
}

std::string Comillas(const std::string& nombre) { return "'" + nombre + "'"; }

// An entry in fixed columns: the value in columns 1 to 100, the label from column 101.
std::string Entrada(const std::string& valor, const std::string& etiqueta) {
  if (valor.size() > 100)
    throw VbError(corvane::kErrInvalidCall, "Invalid procedure call or argument: a value of " +
                                                std::to_string(valor.size()) + " characters does not fit in 100 columns");
  return valor + std::string(100 - valor.size(), ' ') + etiqueta;
}

// Composes the file and saves it; one box and false on any failure.
bool Guarda(const std::string& ruta, const std::string& titulo, const std::function<std::string()>& compone) {
  std::string contenido;
  try {
    contenido = compone();
  } catch (const VbError& e) {
    corvane::forms::MsgBox("No se pudo guardar el fichero correctamente." + kCrLf + text::QuoteForBox(ruta) + kCrLf + e.Description(),
                           corvane::forms::vbCritical | corvane::forms::vbOKOnly, titulo);
    return false;
  }
  return corvane::config::GuardaFichero(ruta, contenido, titulo);
}

// What goes into a control file is a value its reader has taken: a number of the record is
// written as the plain decimal it holds once text::ParseDecimal takes it whole, a count once
// text::ParseWhole does, a path once paths::PathFault finds nothing wrong with it. Anything else
// (a record that no reader filled) stops the writer with its box before a line is written, so
// that no tool is started on a value it cannot read.
[[noreturn]] void NoSeEscribe(const std::string& que, const std::string& valor, std::string_view regla) {
  throw VbError(corvane::kErrTypeMismatch,
                "the value \"" + text::QuoteForBox(valor) + "\" of " + que + " " + std::string(regla) + ".");
}
std::string Numero(const std::string& elemento, const std::string& que) {
  if (!text::ParseDecimal(elemento)) NoSeEscribe(que, elemento, text::kDecimalRule);
  return elemento;
}
double ValorNumero(const std::string& elemento, const std::string& que) { return *text::ParseDecimal(Numero(elemento, que)); }
std::string Entero(const std::string& elemento, const std::string& que) {
  if (!text::ParseWhole(elemento)) NoSeEscribe(que, elemento, text::kWholeRule);
  return elemento;
}
// A number that a line carries although the chosen utility does not use it: as it stands when it
// is one, an empty field otherwise.
std::string NumeroSiLo(const std::string& elemento) { return text::ParseDecimal(elemento) ? elemento : ""; }
std::string RutaEscrita(const std::string& ruta, const std::string& que, std::size_t ancho) {
  if (std::string fallo = corvane::paths::PathFault(ruta, ancho); !fallo.empty())
    throw VbError(corvane::kErrPathFileAccess, "the path \"" + text::QuoteForBox(ruta) + "\" of " + que + " cannot be used. " + fallo);
  return ruta;
}

// A switch element of the record: "1" on, "0" off; any other state cannot be told.
bool Activado(const std::string& elemento, const std::string& que) {
  if (elemento != "1" && elemento != "0")
    throw VbError(corvane::kErrTypeMismatch, "the switch " + que + " is \"" + text::QuoteForBox(elemento) + "\", neither on nor off.");
  return elemento == "1";
}


int CodigoSonda(const std::string& tipo) {
  const std::string codigo = CodigoDe(corvane::processing::kTiposSonda, tipo);
  return codigo.empty() ? 0 : std::stoi(codigo);
}

// A plain decimal text with a 0 before the point of a value below 1, "." whatever the locale.
std::string Decimal(double v) {
  std::string s = text::FormatGeneral(v);
  if (s.rfind(".", 0) == 0) s = "0" + s;
  else if (s.rfind("-.", 0) == 0) s = "-0" + s.substr(1);
  return s;
}

std::string TextoQuindal(const std::string& temporal, bool compacto) {
  const std::string codigo = CodigoDe(corvane::processing::kExcitaciones, DatosProcesado[3]);
  Texto t;
  t << "#";
  t << Zonas(Comillas(temporal + (ClaveTipoMedida == "CLB" ? ".CAB" : ".RNF")), " NORDAT");
  t << Zonas(text::PrintNumber(codigo.empty() ? 0 : std::stoi(codigo)), " IPOLD");
  t << Zonas(Comillas(temporal + ".RCF"), " NORRES");
  if (compacto) t << Comillas(temporal + ".BCF");
  return t.str();
}

}  // namespace

std::string ExtensionCabeceraMedida() { return ClaveTipoMedida == "CLB" ? ".CAB" : ".RNF"; }
std::string ExtensionBinarioMedida() { return ClaveTipoMedida == "CLB" ? ".BIN" : ".BNF"; }

std::string ExtensionEntradaHerramienta() {
  return ProcesoQuindal != 0 || ProcesoQuindalCompacto != 0 ? ".RCF" : ExtensionCabeceraMedida();
}

bool EscribeEntradaQuindal(const std::string& temporal, const std::string& destino) {
  return Guarda(destino + ".QUI", "ERROR QUINDAL", [&] { return TextoQuindal(temporal, false); });
}

bool EscribeEntradaQuindalCompacto(const std::string& temporal, const std::string& destino) {
  return Guarda(destino + ".QUI", "ERROR QUINDAL COMPACTO", [&] { return TextoQuindal(temporal, true); });
}

bool EscribeEntradaTramulMoltep(const std::string& temporal, const std::string& destino, double frecuenciaGHz) {
  const std::string ruta = destino + (ProcesoTramul != 0 ? ".TRI" : ".MOI");
  return Guarda(ruta, "ERROR TRAMUL_MOLTEP", [&] {
    const auto& e = DatosTramulMoltep;
    const int sondaEntrada = CodigoSonda(e[7]);
    const int sondaSalida = CodigoSonda(e[15]);
    auto particiones = [](const std::string& paso, const char* que) {
      const double v = ValorNumero(paso, que);
      if (v == 0) throw VbError(corvane::kErrInvalidCall, "Division by zero: a scan step of 0");
      const double n = std::trunc(360.0 / v);
      if (!(std::fabs(n) <= 2147483647)) throw VbError(corvane::kErrOverflow, std::string("Overflow: the ") + que + " is too small to count");
      return text::FormatGeneral(n);
    };
    const std::string rin = text::PrintNumber(ValorNumero(e[0], "the sphere radius") * frecuenciaGHz / 30);
    const std::string angulos = Numero(e[1], "the theta start") + " " + Numero(e[2], "the theta end") + " " +
                                Numero(e[4], "the phi start") + " " + Numero(e[5], "the phi end");
    Texto t;
    t << "#";
    t << Zonas(rin + " 'PPPP'", " RIN, PRCOEF");
    t << Zonas(particiones(e[3], "theta step") + " " + particiones(e[6], "phi step") + " " +
                   Entero(e[12], "the theta modes") + " " + Entero(e[14], "the phi modes") + " 1",
               " NTHE, NPHI, NMAX, MMAX, MREP");
    t << Zonas(sondaEntrada > 0 ? "20 1" : "1 1", " NYMAXI, NYMAXO");
    t << Zonas(Numero(e[9], "the output radius"), "ROUT");
    t << Zonas(angulos, " THETAI, THETAE, PHII, PHIE");
    t << Zonas(angulos, " THETAIOU, THETAEOU, PHIIOU, PHIEOU");
    t << Zonas("1", " IRUN");
    t << Zonas(Comillas(temporal + ExtensionEntradaHerramienta()), " NFFILE");
    t << Zonas(Comillas(temporal + ".RFF"), " FFFILE");
    t << Zonas(text::PrintNumber(sondaEntrada) + " " + text::PrintNumber(sondaSalida), " CODEIN, CODEOUT");
    if (sondaEntrada > 0) t << Zonas(RutaEscrita(e[8], "the input probe file", kAnchoRutaMedida), " PRINFILE");
    if (sondaSalida > 0) t << Zonas(RutaEscrita(e[16], "the output probe file", kAnchoRutaMedida), " PROTFILE");
    t << Zonas(Numero(e[11], "the theta directivity point") + " " + Numero(e[13], "the phi directivity point"),
               " THGAIN, PHGAIN");
    return t.str();
  });
}

bool EscribeEntradaKarvo(const std::string& temporal, const std::string& destino) {
  return Guarda(destino + ".DAT", "ERROR KARVO", [&] {
    const auto& e = DatosKarvo;
    Texto t;
    t << std::string(17, '-') + " FICHEROS DE ENTRADA SALIDA " + std::string(61, '-');
    t << Comillas(temporal + ExtensionEntradaHerramienta()) + "\t! corte inicial";
    t << Comillas(temporal + ".KRV") + "\t! fichero de salida para datos";
    t << Comillas(temporal + ".RFF") + "\t! fichero de salida cabecera";
    t << Comillas(temporal + ".BFF") + "\t! fichero de salida binario";
    t << std::string(20, '-') + " DATOS DE LA MEDIDA " + std::string(66, '-');
    t << Numero(e[6], "the probe gain") + "\t! ganancia de sonda";
    t << Numero(e[7], "the probe field value") + "\t! valor de campo de sonda";
    t << Numero(e[3], "the Fresnel radius") + "\t! radio de la medida";
    t << Numero(e[4], "the AUT length at phi 0") + "\t! longitud de la antena en X";
    t << Numero(e[5], "the AUT length at phi 90") + "\t! longitud de la antena en Y";
    return t.str();
  });
}

namespace {

// A box line of the RAVUN banner: four blanks, "*", 57 characters, "*".
std::string LineaCaja(const std::string& contenido) {
  std::string c = contenido.substr(0, 57);
  return "    *" + c + std::string(57 - c.size(), ' ') + "*";
}
// A parameter label of the RAVUN sheet: the name from column 6, "---" from column 42.
std::string Rotulo(const std::string& nombre, const std::string& descripcion) {
  return "   * " + nombre + std::string(nombre.size() < 36 ? 36 - nombre.size() : 1, ' ') + "--- " + descripcion;
}

}  // namespace

bool EscribeEntradaRavun(const std::string& temporal, const std::string& destino) {
  return Guarda(destino + ".RAI", "ERROR RAVUN", [&] {
    const auto& e = DatosRavun;
    const std::string radio = Decimal(ValorNumero(e[0], "the cylinder radius") / 100);
    const std::string correccion = Activado(e[11], "of centring") ? "S" : "N";
    const std::string sonda = DirectorioTemporal + "\\" + SinExtension(NombreFichero(e[15]));
    const std::string vacia = "    ";
    const std::string estrellas = "    " + std::string(59, '*');
    const std::string valor = "        ";
    Texto t;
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
    const Bloque bloques[] = {
        {"rho", "Radio de medida", radio, "Mtrs"},
        {"semianglefFini", "Semiángulo de salida en Fhi (0º...180º)", Numero(e[9], "the phi semi-angle"), "Grados"},
        {"dDfFini", "Espaciado en Phi de la reconstrucción en campo lejano (0º...360º)", Numero(e[10], "the phi step"),
         "Grados"},
        {"correccionFhiAutomatica", "Se realiza corrección en Phi automática? (S/N)", correccion, "(S/N)"},
        {"correccionFhi", "Angulo de corrección de la salida en Fhi (-180º...180º)", Numero(e[12], "the correction angle"),
         "Grados"},
        {"semiangleqQini", "Semiángulo de salida en Theta (0º...90º)", Numero(e[7], "the theta semi-angle"), "Grados"},
        {"dDqQini", "Espaciado en Theta de la reconstrucción en campo lejano (0º...180º)", Numero(e[8], "the theta step"),
         "Grados"},
        {"rho0dB", "Coeficiente de reflexión en la ABP (0 dB...-1000 dB)", "-50", "dB"},
        {"rho1dB", "Coeficiente de reflexión en la Sonda (0 dB...-1000 dB)", "-50", "dB"},
        {"a0dBm", "Onda de potencia incidente", Numero(e[13], "the insertion losses"), "dBm"},
        {"GsondadB", "Ganancia de la sonda", Numero(e[14], "the probe gain"), "dBm"},
    };
    for (const Bloque& b : bloques) t << Rotulo(b.nombre, b.descripcion) << valor + b.valor << valor + b.unidad << vacia;
    t << "   * Fichero donde se encuentran las medidas de la ABP                --- Sin extensión" << valor + temporal
      << vacia;
    t << "   * Fichero donde se encuentran las medidas de la Sonda              --- Sin extensión" << valor + sonda
      << vacia;
    t << "   * Fichero donde se guardarán la reconstrucción de campo esférico   --- Sin extensión" << valor + temporal;
    t << Rotulo("Normalizacion", "Se normaliza el maximo a o dB? (S/N)") << valor + "N" << valor + "(S/N)";
    t << Rotulo("Depuracion", "Se muestran los valores de los modos? (S/N)") << valor + "N" << valor + "(S/N)";
    return t.str();
  });
}

bool EscribeEntradaLisot(const std::string& temporal, const std::string& destino, double frecuenciaGHz) {
  return Guarda(destino + ".LSI", "ERROR LISOT", [&] {
    const auto& e = DatosLisot;
    const bool sonda = Activado(e[4], "of the probe correction");
    const bool errorZ = Activado(e[7], "of the Z correction");
    // Q1 and Q2: the first two values of the probe file's first line, as its reader takes them.
    const std::string coeficientes = RutaEscrita(e[6], "the probe coefficient file", kAnchoRutaMedida);
    FicheroSondaLeido sondaLeida;
    const std::string falloSonda = LeeFicheroSonda(coeficientes, UsoSonda::Relaciones, sondaLeida);
    if (!falloSonda.empty()) throw VbError(corvane::kErrTypeMismatch, falloSonda);
    const std::string q1 = sondaLeida.valores[0];
    const std::string q2 = sondaLeida.valores[1];
    const std::string guiones(36, '-');
    auto titulo = [&](const std::string& s) { return guiones + " " + s + " " + guiones; };
    Texto t;
    t << titulo("FICHEROS DE ENTRADA/SALIDA");
    t << Entrada(temporal + ExtensionCabeceraMedida(), "| FICH. CAB. CAMPO-PROXIMO");
    t << Entrada(sonda ? DirectorioTemporal + "\\" + NombreFichero(e[5]) : "", "| FICH. CAB. CALIBRACION-SONDA");
    t << Entrada(errorZ ? DirectorioTemporal + "\\" + NombreFichero(e[8]) : "", "| FICH. CAB. ERROR POSICIONADO");
    t << Entrada(temporal + ".RFF", "| FICH. CAB. COMPONENTES A-E");
    t << Entrada(temporal + ".BFF", "| FICH. BIN. COMPONENTES A-E");
    t << Entrada("", "| COMENTARIO COMPONENTES A-E");
    t << Entrada("", "| FICH. CAB.  CAB. ERROR SIMULACION");
    t << Entrada("", "| FICH. BIN.  BIN. ERROR SIMULACION");
    t << Entrada("", "| COMENTARIO ERROR SIMULACION");
    t << titulo("PARAMETROS DEL PROGRAMA LISOT");
    t << Entrada(Numero(DistanciaMedida, "the measurement distance"), "| DISTANCIA ABP-SONDA (cm)");
    t << Entrada(text::Format(frecuenciaGHz, "00.000"), "| FRECUENCIA DE LA MEDIDA (GHz)");
    t << Entrada(Numero(e[0], "the theta start"), "| VALOR INICIAL DEL ANGULO THETA");
    t << Entrada(Numero(e[1], "the theta end"), "| VALOR FINAL DEL ANGULO THETA");
    t << Entrada(Numero(e[2], "the phi start"), "| VALOR INICIAL DEL ANGULO PHI");
    t << Entrada(Numero(e[3], "the phi end"), "| VALOR FINAL DEL ANGULO PHI");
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
    t << Entrada("(" + Numero(e[9], "the insertion losses") + ",0.0)", "| MEDIDA PERDIDAS INSERCION");
    t << titulo("PARAMETROS DE SIMULACION");
    t << Entrada("", "| MODELO DE ABP");
    t << Entrada("", "| INDICE PARABOLICO N");
    t << Entrada("", "| PEDESTAL (dB)");
    t << Entrada(Numero(RadioAUTMedida, "the AUT radius"), "| RADIO DE LA ABP (cm)");
    t << titulo("FIN DEL FICHERO DE CONTROL DE ENTRADA");
    return t.str();
  });
}

namespace {

const std::string kUtilidad = "|TIPO UTILIDAD (1-Sin Dorero, 2-Dorero Malla Polar, 3-Centrar y Girar)";

// BENTRA works on the LISOT result when LISOT runs, else on the measurement itself.
std::string CabeceraBentra() { return ProcesoLisot != 0 ? ".RFF" : ExtensionCabeceraMedida(); }
std::string BinarioBentra() { return ProcesoLisot != 0 ? ".BFF" : ExtensionBinarioMedida(); }

}  // namespace

bool EscribeEntradaBentraGiro(const std::string& temporal, const std::string& destino) {
  return Guarda(destino + ".BEI", "ERROR BENTRA", [&] {
    const std::string guiones(125, '-');
    Texto t;
    t << Entrada("3", kUtilidad) << guiones;
    t << Entrada(temporal + CabeceraBentra(), "|FICH. CAB. COMPONENTES A - E");
    t << Entrada(temporal + CabeceraBentra(), "|FICH. CAB. DE SALIDA");
    t << Entrada(temporal + BinarioBentra(), "|FICH. BIN. DE SALIDA");
    t << Entrada("", "|COMETARIO DEL FICH. DE SALIDA") << guiones;
    t << Entrada(Numero(DatosBentra[1], "the rotation angle"), "|GIRO DE POLARIZACION");
    return t.str();
  });
}

bool EscribeEntradaBentraMalla(const std::string& temporal, const std::string& destino) {
  return Guarda(destino + ".BEI", "ERROR BENTRA", [&] {
    using namespace corvane::processing;
    const auto& e = DatosBentra;
    const std::string unidades = CodigoDe(kFormatos, e[4]);
    const std::string representacion = unidades.empty() ? "" : unidades == "0" ? "0" : "1";
    // The values of the chosen utility and format are read whole; the lines of the other utility
    // carry theirs as they stand when they are numbers.
    const std::string utilidad = CodigoDe(kTransformaciones, e[2]);
    auto dato = [](bool usado, const std::string& elemento, const char* que) {
      return usado ? Numero(elemento, que) : NumeroSiLo(elemento);
    };

    const std::string guiones(125, '-');
    Texto t;
    t << Entrada(CodigoDe(kTransformaciones, e[2]), kUtilidad) << guiones;
    t << Entrada(temporal + CabeceraBentra(), "|FICH. CAB. COMPONENTES A - E");
    t << Entrada(temporal + ".RUF", "|FICH. CAB. DE SALIDA");
    t << Entrada(temporal + ".BUF", "|FICH. BIN. DE SALIDA");
    t << Entrada("", "|COMETARIO DEL FICH. DE SALIDA") << guiones;
    t << Entrada(CodigoDe(kComponentes, e[3]),
                 "|COMPONENTES DE CAMPO DE SALIDA (0-A & E, 1-THETA & PHI, 2-CP_X & CP_Y, 3-RH & LH, 4-EJE_MAYOR & "
                 "EJE_MENOR)");
    t << Entrada(unidades,
                 "|TIPO DE UNIDADES DE SALIDA (0-Naturales, 1-dBi, 2-dB respecto valor máximo del fichero, 3- dB "
                 "respecto a nivel exterior)");
    t << Entrada(dato(unidades == "3", e[5], "the reference level"), "|NIVEL DE REFERENCIA");
    t << Entrada(representacion, "|TIPO DE REPRESENTACIÓN (0-CMPLX, 1-MPGH, 2-REAL(MODULO), 3-REAL(FASE))");
    t << Entrada(dato(utilidad == "2", e[7], "the theta margin"), "|MARGEN ANGULAR EN THETA");
    t << Entrada(dato(utilidad == "2", e[6], "the theta step"), "|SEPARACIÓN ENTRE MUESTRAS EN THETA");
    t << Entrada(dato(utilidad == "2", e[8], "the phi step"), "|SEPARACIÓN ENTRE MUESTRAS EN PHI");
    t << Entrada("0", "|GIRO DE POLARIZACIÓN ?");
    t << Entrada("0", "|ÁNGULO DE GIRO DE POLARIZACIÓN");
    t << Entrada(dato(utilidad == "1", e[9], "the U expansion factor"), "|FACTOR DE EXPANSIÓN EN U");
    t << Entrada(dato(utilidad == "1", e[10], "the V expansion factor"), "|FACTOR DE EXPANSIÓN EN V");
    return t.str();
  });
}

std::string SinExtension(const std::string& nombre) {
  if (nombre.size() < 4)
    throw VbError(corvane::kErrInvalidCall,
                  "Invalid procedure call or argument: \"" + text::QuoteForBox(nombre) + "\" has no extension");
  return nombre.substr(0, nombre.size() - 4);
}

// RAVUN stand-in: the parameter sheet of the cylindrical transformation, 75 lines.
#include "platform/text/vbtext.h"
#include "standins/comun/SustitutoProcesado.h"
#include "standins/procesado/Procesado.h"

namespace corvane::standins {
namespace {

// Pads the name to 36 columns so that every "--- " starts at the same place: "rho" gets 33 blanks,
// and "--- " then begins at offset 41 after the five-character "   * " lead.
std::string Rotulo(const std::string& nombre, const std::string& descripcion) {
  return "   * " + nombre + std::string(36 - nombre.size(), ' ') + "--- " + descripcion;
}

// The folder of a name (up to its last "\" or "/", without it) and its file name without extension.
std::string Carpeta(const std::string& ruta) {
  const std::size_t sep = ruta.find_last_of("\\/");
  return sep == std::string::npos ? std::string() : ruta.substr(0, sep);
}
std::string NombreSinExtension(const std::string& ruta) {
  const std::size_t sep = ruta.find_last_of("\\/");
  std::string nombre = sep == std::string::npos ? ruta : ruta.substr(sep + 1);
  const std::size_t punto = nombre.find_last_of('.');
  return punto == std::string::npos ? nombre : nombre.substr(0, punto);
}

}  // namespace

int PROGRAMA_RAVUN(const std::vector<std::string>& args, std::ostream& consola) {
  return tools::RunTool(consola, [&](tools::Console& con) {
    Informe inf(con, "RAVUN", "TRANSFORMACION CILINDRICA DE CAMPO PROXIMO A CAMPO LEJANO");
    if (args.size() >= 2) {
      // The log goes beside the control file, named after the frequency code of its base name.
      const std::string base = NombreSinExtension(args[1]);
      const std::size_t guion = base.find_last_of('_');
      const std::string carpeta = Carpeta(args[1]);
      inf.Listado((carpeta.empty() ? "" : carpeta + "\\") + "ravun" +
                  (guion == std::string::npos ? base : base.substr(guion + 1)) + ".log");
    }
    // The log is named before this count check, so the usage fault can be reported through the
    // listing when extra arguments were given.
    if (args.size() != 2) inf.Falla({"USO: RAVUN <FICHERO DE CONTROL .RAI>"});
    Control c(inf, args[1]);
    // Every frame line is 63 characters: four blanks plus 59 stars, or four blanks, '*', 57 blanks
    // and '*'.
    const std::string estrellas = "    " + std::string(59, '*');
    const std::string vacia = "    ";
    const std::string cajaVacia = "    *" + std::string(57, ' ') + "*";
    c.Exacta(1, estrellas);
    c.Exacta(2, cajaVacia);
    c.Exacta(3, "    *           SOFTWARE DE CONVERSION DE MEDIDAS             *");
    c.Exacta(4, "    *                 DE CAMPO CILINDRICO                     *");
    c.Exacta(5, "    *                    A CAMPO LEJANO                       *");
    for (std::size_t k : {6, 9, 12}) c.Exacta(k, cajaVacia);
    for (std::size_t k : {7, 8, 10, 11}) {
      const std::string& l = c.Linea(k);
      if (l.size() != 63 || l.rfind("    *", 0) != 0 || l.back() != '*')
        inf.Falla({"LA LINEA " + std::to_string(k) + " DEBE SER UNA LINEA DEL RECUADRO DE 63 CARACTERES"});
    }
    c.Exacta(13, estrellas);
    c.Exacta(14, vacia);
    c.Exacta(15, "         PARAMETROS DE ENTRADA DEL PROGRAMA DE TRANSFORMACION   ");
    c.Exacta(16, vacia);
    c.Exacta(17, vacia);

    struct Parametro {
      const char* nombre;
      const char* descripcion;
      const char* unidad;
    };
    const Parametro parametros[] = {
        {"rho", "Radio de medida", "Mtrs"},
        {"semianglefFini", "Semiángulo de salida en Fhi (0º...180º)", "Grados"},
        {"dDfFini", "Espaciado en Phi de la reconstrucción en campo lejano (0º...360º)", "Grados"},
        {"correccionFhiAutomatica", "Se realiza corrección en Phi automática? (S/N)", "(S/N)"},
        {"correccionFhi", "Angulo de corrección de la salida en Fhi (-180º...180º)", "Grados"},
        {"semiangleqQini", "Semiángulo de salida en Theta (0º...90º)", "Grados"},
        {"dDqQini", "Espaciado en Theta de la reconstrucción en campo lejano (0º...180º)", "Grados"},
        {"rho0dB", "Coeficiente de reflexión en la ABP (0 dB...-1000 dB)", "dB"},
        {"rho1dB", "Coeficiente de reflexión en la Sonda (0 dB...-1000 dB)", "dB"},
        {"a0dBm", "Onda de potencia incidente", "dBm"},
        {"GsondadB", "Ganancia de la sonda", "dBm"},
    };
    const std::string sangria(8, ' ');
    // Only the eight blanks are removed. Trailing blanks stay in the value, so "S " is refused by
    // the S/N check and "-50 " by the reflection check.
    auto valor = [&](std::size_t k) {
      const std::string& l = c.Linea(k);
      if (l.rfind(sangria, 0) != 0)
        inf.Falla({"LA LINEA " + std::to_string(k) + " DEBE EMPEZAR CON OCHO BLANCOS: \"" + l + "\""});
      return l.substr(8);
    };
    std::vector<std::string> valores;
    std::size_t k = 18;
    for (const Parametro& p : parametros) {
      c.Exacta(k, Rotulo(p.nombre, p.descripcion));
      valores.push_back(valor(k + 1));
      c.Exacta(k + 2, sangria + p.unidad);
      c.Exacta(k + 3, vacia);
      k += 4;
    }
    // Index 0 is the radius, and Numero's result must be above zero.
    if (!(Numero(inf, valores[0], "EL RADIO DE MEDIDA rho") > 0)) inf.Falla({"EL RADIO DE MEDIDA DEBE SER MAYOR QUE 0"});
    // The two semiangles, the Phi correction, the incident power and the probe gain only have to
    // pass Numero.
    for (int i : {1, 4, 5, 9, 10}) Numero(inf, valores[i], std::string("EL PARAMETRO ") + parametros[i].nombre);
    // The Phi and Theta spacings must also be above zero.
    for (int i : {2, 6})
      if (!(Numero(inf, valores[i], std::string("EL ESPACIADO ") + parametros[i].nombre) > 0))
        inf.Falla({std::string("EL ESPACIADO ") + parametros[i].nombre + " DEBE SER MAYOR QUE 0"});
    if (valores[3] != "S" && valores[3] != "N")
      inf.Falla({"LA CORRECCION EN PHI AUTOMATICA DEBE SER S O N: \"" + valores[3] + "\""});
    // Both reflection coefficients are compared as text, so "-50.0" or "-50.00" is refused.
    if (valores[7] != "-50" || valores[8] != "-50") inf.Falla({"LOS COEFICIENTES DE REFLEXION DEBEN SER -50"});

    c.Exacta(62, "   * Fichero donde se encuentran las medidas de la ABP                --- Sin extensión");
    const std::string medida = valor(63);
    c.Exacta(64, vacia);
    c.Exacta(65, "   * Fichero donde se encuentran las medidas de la Sonda              --- Sin extensión");
    const std::string sonda = valor(66);
    c.Exacta(67, vacia);
    c.Exacta(68, "   * Fichero donde se guardarán la reconstrucción de campo esférico   --- Sin extensión");
    const std::string salida = valor(69);
    // Normalisation and mode display must both be answered N.
    c.Exacta(70, Rotulo("Normalizacion", "Se normaliza el maximo a o dB? (S/N)"));
    c.Exacta(71, sangria + "N");
    c.Exacta(72, sangria + "(S/N)");
    c.Exacta(73, Rotulo("Depuracion", "Se muestran los valores de los modos? (S/N)"));
    c.Exacta(74, sangria + "N");
    c.Exacta(75, sangria + "(S/N)");
    // The line count is checked only after every expected line has been matched, so a short file
    // would fail at the first missing line instead.
    if (c.Lineas() != 75)
      inf.Falla({"EL FICHERO DE CONTROL TIENE " + std::to_string(c.Lineas()) + " LINEAS Y DEBE TENER 75"});

    // The antenna needs its .RNF file. The probe needs .RNF, .BNF and .PRB files of the same name.
    Existe(inf, medida + ".RNF", "LA MEDIDA DE LA ANTENA");
    for (const char* e : {".RNF", ".BNF", ".PRB"}) Existe(inf, sonda + e, "UN FICHERO DE LA SONDA");
    inf.Nota("RADIO DE MEDIDA   : " + valores[0] + " m");
    inf.Nota("SONDA             : " + sonda);
    // The result pair is named from the measurement's .RNF file and the output name with .RFF and
    // .BFF.
    EscribeParResultado(inf, medida + ".RNF", salida + ".RFF", salida + ".BFF");
    inf.Termina();
  });
}

}  // namespace corvane::standins

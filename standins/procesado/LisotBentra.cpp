// LISOT and BENTRA stand-ins: control files of fixed columns, the value in columns 1 to 100 and the
// label from column 101.
#include "platform/text/vbtext.h"
#include "standins/comun/SustitutoProcesado.h"
#include "standins/procesado/Procesado.h"

namespace corvane::standins {
namespace {

// Builds a section rule: 36 dashes, a blank, the title, a blank and 36 more dashes. `Exacta`
// compares the whole line, so a title line with any other spacing or dash count fails.
std::string Titulo(const std::string& s) { return std::string(36, '-') + " " + s + " " + std::string(36, '-'); }
// Takes the last four characters, upper-cased, so "medida.rnf" and "MEDIDA.RNF" both give ".RNF".
// A name shorter than four characters gives "", which matches none of the admitted extensions.
std::string ExtensionLisot(const std::string& nombre) { return nombre.size() >= 4 ? text::UCase(nombre.substr(nombre.size() - 4)) : ""; }
// Drops the last four characters whatever they are. Sibling files are named by adding a new
// extension, e.g. "C:\M\SONDA.RNF" gives "C:\M\SONDA", then "C:\M\SONDA.BNF".
std::string BaseLisot(const std::string& nombre) { return nombre.size() >= 4 ? nombre.substr(0, nombre.size() - 4) : nombre; }

// Returns on the first admitted extension that matches. Otherwise it joins them for the message,
// {".CAB", ".RNF"} giving ".CAB O .RNF", and `Falla` ends the program.
void ExigeExtensionLisot(Informe& inf, std::size_t k, const std::string& nombre, std::initializer_list<const char*> admitidas) {
  const std::string ext = ExtensionLisot(nombre);
  for (const char* a : admitidas)
    if (ext == a) return;
  std::string lista;
  for (const char* a : admitidas) lista += std::string(lista.empty() ? "" : " O ") + a;
  inf.Falla({"LA LINEA " + std::to_string(k) + " NOMBRA \"" + nombre + "\": SE ESPERABA UN FICHERO " + lista});
}

// The value in columns 1 to 100, trimmed, is compared as text. An empty `valor` therefore requires
// those columns to be blank, and "300.0" does not pass for "300".
void Fija(Informe& inf, Control& c, std::size_t k, const std::string& valor, const std::string& etiqueta) {
  const std::string v = c.Columnas(k, etiqueta);
  if (v != valor) inf.Falla({"LA LINEA " + std::to_string(k) + " DEBE VALER \"" + valor + "\" Y VALE \"" + v + "\""});
}

// "T" or "F".
bool Logico(Informe& inf, Control& c, std::size_t k, const std::string& etiqueta) {
  const std::string v = c.Columnas(k, etiqueta);
  // `Falla` does not return, so the `return` below is reached only with "T" or "F".
  if (v != "T" && v != "F") inf.Falla({"LA LINEA " + std::to_string(k) + " DEBE VALER T O F Y VALE \"" + v + "\""});
  return v == "T";
}

}  // namespace

// Each check ends the program at the first mismatch, so the order of the checks decides which
// single reason the listing gives.
int PROGRAMA_LISOT(const std::vector<std::string>& args, std::ostream& consola) {
  return tools::RunTool(consola, [&](tools::Console& con) {
    Informe inf(con, "LISOT", "TRANSFORMACION PLANA DE CAMPO PROXIMO A CAMPO LEJANO");
    // The listing is set before the argument count is checked. A call with too many arguments
    // still gets its failure in a listing, while one with too few reports it on the console only.
    if (args.size() >= 3) inf.Listado(args[2]);
    if (args.size() != 3) inf.Falla({"USO: LISOT <FICHERO DE CONTROL .LSI> <LISTADO .LSO>"});
    Control c(inf, args[1]);
    c.Exacta(1, Titulo("FICHEROS DE ENTRADA/SALIDA"));
    const std::string medida = c.Columnas(2, "| FICH. CAB. CAMPO-PROXIMO");
    ExigeExtensionLisot(inf, 2, medida, {".CAB", ".RNF"});
    const std::string calibracion = c.Columnas(3, "| FICH. CAB. CALIBRACION-SONDA");
    const std::string errorZ = c.Columnas(4, "| FICH. CAB. ERROR POSICIONADO");
    const std::string cabecera = c.Columnas(5, "| FICH. CAB. COMPONENTES A-E");
    ExigeExtensionLisot(inf, 5, cabecera, {".RFF"});
    const std::string binario = c.Columnas(6, "| FICH. BIN. COMPONENTES A-E");
    ExigeExtensionLisot(inf, 6, binario, {".BFF"});
    Fija(inf, c, 7, "", "| COMENTARIO COMPONENTES A-E");
    Fija(inf, c, 8, "", "| FICH. CAB.  CAB. ERROR SIMULACION");
    Fija(inf, c, 9, "", "| FICH. BIN.  BIN. ERROR SIMULACION");
    Fija(inf, c, 10, "", "| COMENTARIO ERROR SIMULACION");
    c.Exacta(11, Titulo("PARAMETROS DEL PROGRAMA LISOT"));
    const std::string distancia = c.Columnas(12, "| DISTANCIA ABP-SONDA (cm)");
    if (!(Numero(inf, distancia, "LA DISTANCIA ABP-SONDA") > 0)) inf.Falla({"LA DISTANCIA ABP-SONDA DEBE SER MAYOR QUE 0"});
    const std::string frecuencia = c.Columnas(13, "| FRECUENCIA DE LA MEDIDA (GHz)");
    if (!(Numero(inf, frecuencia, "LA FRECUENCIA") > 0)) inf.Falla({"LA FRECUENCIA DEBE SER MAYOR QUE 0"});
    const char* angulos[] = {"| VALOR INICIAL DEL ANGULO THETA", "| VALOR FINAL DEL ANGULO THETA",
                             "| VALOR INICIAL DEL ANGULO PHI", "| VALOR FINAL DEL ANGULO PHI"};
    // The four angles only have to read as numbers; their values are not compared with anything.
    for (std::size_t i = 0; i < 4; ++i) Numero(inf, c.Columnas(14 + i, angulos[i]), "UN ANGULO (LINEA " + std::to_string(14 + i) + ")");
    // The FFT lengths are compared as text and must be exactly "300".
    Fija(inf, c, 18, "300", "| LONGITUD FFT EN COORD. X");
    Fija(inf, c, 19, "300", "| LONGITUD FFT EN COORD. Y");
    const bool corrigeZ = Logico(inf, c, 20, "| ¿ CORREGIR ERROR DE POSICION EN Z ?");
    const bool corrigeSonda = Logico(inf, c, 21, "| ¿ HACER CORRECCION DE SONDA ?");
    Fija(inf, c, 22, "T", "| ¿ SONDA SIMETRICA ?");
    Fija(inf, c, 23, "F", "| ¿ MEDIDA SIMULADA (GAVRET) ?");
    const std::string q1 = c.Columnas(24, "| RELACION POL. CIRCULAR Q1");
    const std::string q2 = c.Columnas(25, "| RELACION POL. CIRCULAR Q2");
    // The ratios as the probe calibration writes them: complex "(re,im)", or a plain number.
    for (const auto& [q, que] : {std::pair{q1, "Q1 (LINEA 24)"}, std::pair{q2, "Q2 (LINEA 25)"}}) {
      // Complex form: "(0.5,-0.1)" has its comma at 4, so the real part is substr(1, 3) = "0.5"
      // and the imaginary part is substr(5, 10-4-2) = "-0.1". Text without that shape, such as
      // "(1.0)", is read whole and fails as a number.
      const std::size_t coma = q.find(',');
      if (q.size() >= 5 && q.front() == '(' && q.back() == ')' && coma != std::string::npos) {
        Numero(inf, q.substr(1, coma - 1), que);
        Numero(inf, q.substr(coma + 1, q.size() - coma - 2), que);
      } else {
        Numero(inf, q, que);
      }
    }
    // The port ratio and the auxiliary ratio must be the ideal value, written exactly so.
    Fija(inf, c, 26, "(1.0,0.0)", "| RELACION ENTRE PUERTAS A_xy");
    Fija(inf, c, 27, "(1.0,0.0)", "| RELACION POL. CIRCULAR Qaux");
    c.Exacta(28, Titulo("PARAMETROS PARA EL CALCULO DE LA GANANCIA"));
    Fija(inf, c, 29, "0.00", "| GANANCIA DE LA SONDA EN EL EJE");
    Fija(inf, c, 30, "(-50.0,0.0)", "| COEF. REFLEXION SONDA");
    Fija(inf, c, 31, "(-50.0,0.0)", "| COEF. REFLEXION CARGA");
    Fija(inf, c, 32, "(-50.0,0.0)", "| COEF. REFLEXION ABP");
    Fija(inf, c, 33, "(-50.0,0.0)", "| COEF. REFLEXION GENERADOR");
    const std::string perdidas = c.Columnas(34, "| MEDIDA PERDIDAS INSERCION");
    // The size test comes first, so `substr(size-5)` never underflows. Seven characters is the
    // shortest form, "(x,0.0)". For "(1.25,0.0)" (size 10) the loss read below is substr(1, 4) =
    // "1.25".
    if (perdidas.size() < 7 || perdidas.front() != '(' || perdidas.substr(perdidas.size() - 5) != ",0.0)")
      inf.Falla({"LA LINEA 34 DEBE SER (<PERDIDAS>,0.0): \"" + perdidas + "\""});
    Numero(inf, perdidas.substr(1, perdidas.size() - 6), "LAS PERDIDAS DE INSERCION (LINEA 34)");
    c.Exacta(35, Titulo("PARAMETROS DE SIMULACION"));
    Fija(inf, c, 36, "", "| MODELO DE ABP");
    Fija(inf, c, 37, "", "| INDICE PARABOLICO N");
    Fija(inf, c, 38, "", "| PEDESTAL (dB)");
    Numero(inf, c.Columnas(39, "| RADIO DE LA ABP (cm)"), "EL RADIO DE LA ABP (LINEA 39)");
    c.Exacta(40, Titulo("FIN DEL FICHERO DE CONTROL DE ENTRADA"));
    // Lines beyond the 40th are caught only by this count.
    if (c.Lineas() != 40)
      inf.Falla({"EL FICHERO DE CONTROL TIENE " + std::to_string(c.Lineas()) + " LINEAS Y DEBE TENER 40"});

    // The corrections asked for and the files they need.
    if (corrigeSonda != !calibracion.empty())
      inf.Falla({"LA CORRECCION DE SONDA (LINEA 21) NO CORRESPONDE AL FICHERO DE CALIBRACION (LINEA 3)"});
    if (corrigeZ != !errorZ.empty())
      inf.Falla({"LA CORRECCION EN Z (LINEA 20) NO CORRESPONDE AL FICHERO DE ERROR DE POSICION (LINEA 4)"});
    // File existence is checked only after every control line has passed, so a malformed control
    // file is reported before any missing file.
    Existe(inf, medida, "LA MEDIDA DE CAMPO PROXIMO");
    if (corrigeSonda) {
      ExigeExtensionLisot(inf, 3, calibracion, {".RNF"});
      Existe(inf, calibracion, "LA CALIBRACION DE LA SONDA");
      // The calibration's binary and its coefficient file are expected beside its header:
      // "SONDA.RNF" gives "SONDA.BNF" and "SONDA.PRB".
      Existe(inf, BaseLisot(calibracion) + ".BNF", "EL BINARIO DE LA CALIBRACION DE LA SONDA");
      Existe(inf, BaseLisot(calibracion) + ".PRB", "EL FICHERO DE COEFICIENTES DE LA SONDA");
      inf.Nota("CORRECCION DE SONDA: " + calibracion);
    }
    if (corrigeZ) {
      ExigeExtensionLisot(inf, 4, errorZ, {".REF"});
      Existe(inf, errorZ, "LA MEDIDA DE ERROR DE POSICION");
      Existe(inf, BaseLisot(errorZ) + ".BEF", "EL BINARIO DE LA MEDIDA DE ERROR DE POSICION");
      inf.Nota("CORRECCION EN Z  : " + errorZ);
    }
    inf.Nota("FRECUENCIA        : " + frecuencia + " GHz   DISTANCIA " + distancia + " cm   Q1 " + q1 + "   Q2 " + q2);
    // The near-field measurement is the pair copied. `Termina` does not return, so the lambda's
    // normal end is here.
    EscribeParResultado(inf, medida, cabecera, binario);
    inf.Termina();
  });
}

int PROGRAMA_BENTRA(const std::vector<std::string>& args, std::ostream& consola) {
  return tools::RunTool(consola, [&](tools::Console& con) {
    Informe inf(con, "BENTRA", "CAMBIO DE COORDENADAS, COMPONENTES Y UNIDADES");
    if (args.size() >= 3) inf.Listado(args[2]);
    if (args.size() != 3) inf.Falla({"USO: BENTRA <FICHERO DE CONTROL .BEI> <LISTADO .BEO>"});
    Control c(inf, args[1]);
    const std::string guiones(125, '-');
    const std::string utilidad =
        c.Columnas(1, "|TIPO UTILIDAD (1-Sin Dorero, 2-Dorero Malla Polar, 3-Centrar y Girar)");
    // The utility type is compared as text, so "01" or "1.0" is rejected.
    if (utilidad != "1" && utilidad != "2" && utilidad != "3")
      inf.Falla({"TIPO DE UTILIDAD NO VALIDO (1, 2 O 3): \"" + utilidad + "\""});
    c.Exacta(2, guiones);
    const std::string entrada = c.Columnas(3, "|FICH. CAB. COMPONENTES A - E");
    ExigeExtensionLisot(inf, 3, entrada, {".RFF", ".CAB", ".RNF"});
    const std::string cabecera = c.Columnas(4, "|FICH. CAB. DE SALIDA");
    const std::string binario = c.Columnas(5, "|FICH. BIN. DE SALIDA");
    Fija(inf, c, 6, "", "|COMETARIO DEL FICH. DE SALIDA");
    c.Exacta(7, guiones);
    // Checked before the branch, so every utility requires the input measurement to exist.
    Existe(inf, entrada, "LA MEDIDA DE ENTRADA");
    if (utilidad == "3") {
      // Centring and rotation of the polarisation, in place.
      if (cabecera != entrada) inf.Falla({"EL GIRO SE HACE SOBRE LA MISMA MEDIDA: LA LINEA 4 DEBE REPETIR LA LINEA 3"});
      const std::string esperado = BaseLisot(entrada) + BinarioDe(ExtensionLisot(entrada));
      if (binario != esperado) inf.Falla({"LA LINEA 5 DEBE NOMBRAR EL BINARIO DE LA MEDIDA: " + esperado});
      const std::string giro = c.Columnas(8, "|GIRO DE POLARIZACION");
      Numero(inf, giro, "EL GIRO DE POLARIZACION (LINEA 8)");
      if (c.Lineas() != 8)
        inf.Falla({"EL FICHERO DE CONTROL TIENE " + std::to_string(c.Lineas()) + " LINEAS Y DEBE TENER 8"});
      // The angle is only read and recorded. The result pair is the input copied onto itself, with
      // its binary given as `binario`.
      inf.Nota("GIRO DE POLARIZACION: " + giro + " GRADOS (NO APLICADO)");
      EscribeParResultado(inf, entrada, cabecera, binario);
      inf.Termina();
    }
    // Utilities 1 and 2 must write a new .RUF/.BUF pair. These checks follow the utility-3 block,
    // which reuses the input's own names.
    ExigeExtensionLisot(inf, 4, cabecera, {".RUF"});
    ExigeExtensionLisot(inf, 5, binario, {".BUF"});
    const std::string componentes = c.Columnas(
        8, "|COMPONENTES DE CAMPO DE SALIDA (0-A & E, 1-THETA & PHI, 2-CP_X & CP_Y, 3-RH & LH, 4-EJE_MAYOR & EJE_MENOR)");
    // The value must be a single character from '0' to '4'.
    if (componentes.size() != 1 || componentes[0] < '0' || componentes[0] > '4')
      inf.Falla({"COMPONENTES DE SALIDA NO VALIDAS (0 A 4): \"" + componentes + "\""});
    const std::string unidades = c.Columnas(
        9, "|TIPO DE UNIDADES DE SALIDA (0-Naturales, 1-dBi, 2-dB respecto valor máximo del fichero, 3- dB respecto a "
           "nivel exterior)");
    if (unidades.size() != 1 || unidades[0] < '0' || unidades[0] > '3')
      inf.Falla({"UNIDADES DE SALIDA NO VALIDAS (0 A 3): \"" + unidades + "\""});
    const std::string nivel = c.Columnas(10, "|NIVEL DE REFERENCIA");
    // The reference level must be a number only for units 3; otherwise its text is not checked.
    if (unidades == "3") Numero(inf, nivel, "EL NIVEL DE REFERENCIA (LINEA 10)");
    const std::string representacion =
        c.Columnas(11, "|TIPO DE REPRESENTACIÓN (0-CMPLX, 1-MPGH, 2-REAL(MODULO), 3-REAL(FASE))");
    // Natural units ("0") require representation "0", and every dB unit requires "1". For example,
    // units "2" with representation "0" fails.
    if (representacion != (unidades == "0" ? "0" : "1"))
      inf.Falla({"LA REPRESENTACION (LINEA 11) NO CORRESPONDE A LAS UNIDADES: \"" + representacion + "\""});
    const std::string margen = c.Columnas(12, "|MARGEN ANGULAR EN THETA");
    const std::string pasoTheta = c.Columnas(13, "|SEPARACIÓN ENTRE MUESTRAS EN THETA");
    const std::string pasoPhi = c.Columnas(14, "|SEPARACIÓN ENTRE MUESTRAS EN PHI");
    // The polarisation rotation must be off in this form of the file.
    Fija(inf, c, 15, "0", "|GIRO DE POLARIZACIÓN ?");
    Fija(inf, c, 16, "0", "|ÁNGULO DE GIRO DE POLARIZACIÓN");
    const std::string factorU = c.Columnas(17, "|FACTOR DE EXPANSIÓN EN U");
    const std::string factorV = c.Columnas(18, "|FACTOR DE EXPANSIÓN EN V");
    if (c.Lineas() != 18)
      inf.Falla({"EL FICHERO DE CONTROL TIENE " + std::to_string(c.Lineas()) + " LINEAS Y DEBE TENER 18"});
    if (utilidad == "2") {
      Numero(inf, margen, "EL MARGEN ANGULAR EN THETA (LINEA 12)");
      // Short-circuit: if the theta spacing is not greater than 0, the phi spacing is never read
      // as a number.
      if (!(Numero(inf, pasoTheta, "LA SEPARACION EN THETA (LINEA 13)") > 0) ||
          !(Numero(inf, pasoPhi, "LA SEPARACION EN PHI (LINEA 14)") > 0))
        inf.Falla({"LAS SEPARACIONES ENTRE MUESTRAS DEBEN SER MAYORES QUE 0"});
      inf.Nota("MALLA POLAR: THETA CADA " + pasoTheta + ", MARGEN " + margen + ", PHI CADA " + pasoPhi);
    } else {
      // Utility 1 keeps the grid and needs both expansion factors greater than 0.
      if (!(Numero(inf, factorU, "EL FACTOR DE EXPANSION EN U (LINEA 17)") > 0) ||
          !(Numero(inf, factorV, "EL FACTOR DE EXPANSION EN V (LINEA 18)") > 0))
        inf.Falla({"LOS FACTORES DE EXPANSION DEBEN SER MAYORES QUE 0"});
      inf.Nota("MISMA MALLA: FACTORES DE EXPANSION U " + factorU + ", V " + factorV);
    }
    inf.Nota("COMPONENTES " + componentes + "   UNIDADES " + unidades + " (NO APLICADAS)");
    EscribeParResultado(inf, entrada, cabecera, binario);
    inf.Termina();
  });
}

}  // namespace corvane::standins

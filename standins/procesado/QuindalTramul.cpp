// QUINDAL, TRAMUL and MOLTEP stand-ins: control files in 14-column print zones.
#include <sstream>

#include "platform/text/vbtext.h"
#include "standins/comun/SustitutoProcesado.h"
#include "standins/procesado/Procesado.h"

namespace corvane::standins {
namespace {

// The header and the extensions a line must name.
std::string Extension(const std::string& nombre) { return nombre.size() >= 4 ? text::UCase(nombre.substr(nombre.size() - 4)) : ""; }
// Drops the last four characters. The binary is then named beside the output header, e.g. "R.RCF"
// gives "R.BCF".
std::string Base(const std::string& nombre) { return nombre.size() >= 4 ? nombre.substr(0, nombre.size() - 4) : nombre; }

// The list of extensions for the message is built while scanning. It is complete only when nothing
// matched, which is the only case that reaches `Falla`.
void ExigeExtension(Informe& inf, std::size_t k, const std::string& nombre, std::initializer_list<const char*> admitidas) {
  const std::string ext = Extension(nombre);
  std::string lista;
  for (const char* a : admitidas) {
    if (ext == a) return;
    lista += std::string(lista.empty() ? "" : " O ") + a;
  }
  inf.Falla({"LA LINEA " + std::to_string(k) + " NOMBRA " + nombre + ": SE ESPERABA UN FICHERO " + lista});
}

// The fields of a group separated by blanks, however many.
std::vector<std::string> Campos(const std::string& grupo) {
  // Stream extraction splits on any run of whitespace, so unlike `Palabras` two blanks never give
  // an empty field.
  std::istringstream s(grupo);
  std::vector<std::string> campos;
  for (std::string c; s >> c;) campos.push_back(c);
  return campos;
}

// Accepts whole values written as decimals: "3.0" gives 3, while "2.5" fails because 2.5 != 2.
int Entero(Informe& inf, const std::string& texto, const std::string& que) {
  const double v = Numero(inf, texto, que);
  if (v != static_cast<int>(v)) inf.Falla({que + " NO ES UN NUMERO ENTERO: \"" + texto + "\""});
  return static_cast<int>(v);
}

}  // namespace

int PROGRAMA_QUINDAL(const std::vector<std::string>& args, std::ostream& consola) {
  return tools::RunTool(consola, [&](tools::Console& con) {
    Informe inf(con, "QUINDAL", "COMPENSACION DE DERIVA DE UNA MEDIDA");
    if (args.size() >= 3) inf.Listado(args[2]);
    if (args.size() != 3) inf.Falla({"USO: QUINDAL <FICHERO DE CONTROL .QUI> <LISTADO .QUO>"});
    Control c(inf, args[1]);
    // The first line must be exactly "#".
    c.Exacta(1, "#");
    const std::string entrada = Control::SinComillas(inf, 2, c.Zona(2, " NORDAT"));
    ExigeExtension(inf, 2, entrada, {".CAB", ".RNF"});
    // The group is trimmed before it is read, so blanks around the excitation type are allowed.
    const int excitacion = Entero(inf, text::Trim(c.Zona(3, " IPOLD")), "EL TIPO DE EXCITACION (LINEA 3)");
    if (excitacion < 1 || excitacion > 3)
      inf.Falla({"TIPO DE EXCITACION " + std::to_string(excitacion) + " NO VALIDO: 1 LINEAL X, 2 LINEAL Y, 3 CIRCULAR"});
    const std::string salida = Control::SinComillas(inf, 4, c.Zona(4, " NORRES"));
    ExigeExtension(inf, 4, salida, {".RCF"});
    if (c.Lineas() != 4)
      inf.Falla({"EL FICHERO DE CONTROL TIENE " + std::to_string(c.Lineas()) +
                 " LINEAS Y DEBE TENER 4 (CON 5 ES EL DEL QUINDAL COMPACTO)"});
    Existe(inf, entrada, "LA MEDIDA DE ENTRADA");
    inf.Nota("TIPO DE EXCITACION: " + std::to_string(excitacion));
    // The result binary is named from the output header: "OUT.RCF" gives "OUT.BCF".
    EscribeParResultado(inf, entrada, salida, Base(salida) + ".BCF");
    inf.Termina();
  });
}

int PROGRAMA_TRAMUL_MOLTEP(const std::string& programa, const std::vector<std::string>& args, std::ostream& consola) {
  return tools::RunTool(consola, [&](tools::Console& con) {
    // Any name other than "TRAMUL" gets the MOLTEP description and the .MOI usage text.
    const bool tramul = programa == "TRAMUL";
    Informe inf(con, programa,
                tramul ? "TRANSFORMACION ESFERICA DE CAMPO PROXIMO A CAMPO LEJANO" : "DESARROLLO EN MODOS ESFERICOS");
    if (args.size() >= 3) inf.Listado(args[2]);
    if (args.size() != 3)
      inf.Falla({"USO: " + programa + " <FICHERO DE CONTROL " + (tramul ? ".TRI" : ".MOI") + "> <LISTADO>"});
    Control c(inf, args[1]);
    if (c.Lineas() >= 1 && c.Linea(1) == "CALIBRADO DE SONDA") PROGRAMA_CALIBRADO_SONDA(inf, c, programa);
    c.Exacta(1, "#");

    std::string rin = c.Zona(2, " RIN, PRCOEF");
    const std::string coeficientes = " 'PPPP'";
    // The group must end with " 'PPPP'" (leading blank included) and be longer than that suffix.
    // For "1.5 'PPPP'" RIN is "1.5".
    if (rin.size() <= coeficientes.size() || rin.substr(rin.size() - coeficientes.size()) != coeficientes)
      inf.Falla({"LA LINEA 2 DEBE TERMINAR SUS VALORES CON 'PPPP': " + rin});
    rin = text::Trim(rin.substr(0, rin.size() - coeficientes.size()));
    if (!(Numero(inf, rin, "RIN (LINEA 2)") > 0)) inf.Falla({"RIN DEBE SER MAYOR QUE 0: " + rin});

    const std::vector<std::string> modos = Palabras(c.Zona(3, " NTHE, NPHI, NMAX, MMAX, MREP"));
    // `Palabras` yields an empty word where two blanks meet, so a double blank changes the count
    // and fails here.
    if (modos.size() != 5) inf.Falla({"LA LINEA 3 DEBE TENER 5 VALORES SEPARADOS POR UN BLANCO"});
    const char* nombres[] = {"NTHE", "NPHI", "NMAX", "MMAX", "MREP"};
    // MMAX (index 3) may be 0; the other four must be at least 1.
    for (int i = 0; i < 5; ++i)
      if (Entero(inf, modos[i], std::string(nombres[i]) + " (LINEA 3)") < (i == 3 ? 0 : 1))
        inf.Falla({std::string(nombres[i]) + " FUERA DE MARGEN: " + modos[i]});

    const std::string nymax = c.Zona(4, " NYMAXI, NYMAXO");
    if (nymax != "20 1" && nymax != "1 1") inf.Falla({"LA LINEA 4 DEBE SER \"20 1\" O \"1 1\": " + nymax});
    const std::string rout = c.Zona(5, "ROUT");
    if (Numero(inf, rout, "ROUT (LINEA 5)") < 0) inf.Falla({"ROUT NO PUEDE SER NEGATIVO: " + rout});
    const std::string angulos = c.Zona(6, " THETAI, THETAE, PHII, PHIE");
    const std::vector<std::string> a = Palabras(angulos);
    if (a.size() != 4) inf.Falla({"LA LINEA 6 DEBE TENER 4 ANGULOS SEPARADOS POR UN BLANCO"});
    for (const std::string& v : a) Numero(inf, v, "UN ANGULO DE LA LINEA 6");
    // The two angle groups are compared as text, so "0" and "0.0" differ.
    if (c.Zona(7, " THETAIOU, THETAEOU, PHIIOU, PHIEOU") != angulos)
      inf.Falla({"LA LINEA 7 DEBE REPETIR LOS ANGULOS DE LA LINEA 6"});
    if (c.Zona(8, " IRUN") != "1") inf.Falla({"IRUN (LINEA 8) DEBE SER 1"});
    const std::string entrada = Control::SinComillas(inf, 9, c.Zona(9, " NFFILE"));
    ExigeExtension(inf, 9, entrada, {".RCF", ".CAB", ".RNF"});
    const std::string salida = Control::SinComillas(inf, 10, c.Zona(10, " FFFILE"));
    ExigeExtension(inf, 10, salida, {".RFF"});

    const std::vector<std::string> codigos = Campos(c.Zona(11, " CODEIN, CODEOUT"));
    if (codigos.size() != 2) inf.Falla({"LA LINEA 11 DEBE TENER 2 CODIGOS DE SONDA"});
    const int entradaSonda = Entero(inf, codigos[0], "CODEIN (LINEA 11)");
    const int salidaSonda = Entero(inf, codigos[1], "CODEOUT (LINEA 11)");
    // The valid probe codes are -3, -2, -1, 1 and 2.
    for (int codigo : {entradaSonda, salidaSonda})
      if (codigo == 0 || codigo < -3 || codigo > 2)
        inf.Falla({"TIPO DE SONDA " + std::to_string(codigo) + " NO VALIDO (1, 2, -1, -2 O -3)"});
    // A positive input-probe code requires NYMAXI "20 1"; any other code requires "1 1".
    if ((entradaSonda > 0) != (nymax == "20 1"))
      inf.Falla({"NYMAXI (LINEA 4) NO CORRESPONDE A LA SONDA DE ENTRADA " + std::to_string(entradaSonda)});
    std::size_t k = 12;
    if (entradaSonda > 0) {
      const std::string fichero = c.Zona(k, " PRINFILE");
      Existe(inf, fichero, "EL FICHERO DE COEFICIENTES DE LA SONDA DE ENTRADA");
      inf.Nota("SONDA DE ENTRADA  : " + fichero);
      ++k;
    }
    if (salidaSonda > 0) {
      const std::string fichero = c.Zona(k, " PROTFILE");
      Existe(inf, fichero, "EL FICHERO DE COEFICIENTES DE LA SONDA DE SALIDA");
      inf.Nota("SONDA DE SALIDA   : " + fichero);
      ++k;
    }
    const std::vector<std::string> ganancia = Palabras(c.Zona(k, " THGAIN, PHGAIN"));
    if (ganancia.size() != 2) inf.Falla({"LA LINEA " + std::to_string(k) + " DEBE TENER 2 ANGULOS"});
    for (const std::string& v : ganancia) Numero(inf, v, "THGAIN O PHGAIN");
    if (c.Lineas() != k)
      inf.Falla({"EL FICHERO DE CONTROL TIENE " + std::to_string(c.Lineas()) + " LINEAS Y DEBE TENER " +
                 std::to_string(k)});
    // Existence checks follow every line check, so a malformed control file is reported first.
    Existe(inf, entrada, "LA MEDIDA DE ENTRADA");
    inf.Nota("RIN " + rin + "   NTHE " + modos[0] + "   NPHI " + modos[1] + "   NMAX " + modos[2] + "   MMAX " +
             modos[3] + "   ROUT " + rout);
    // The result binary sits beside the output header: "FF.RFF" gives "FF.BFF".
    EscribeParResultado(inf, entrada, salida, Base(salida) + ".BFF");
    inf.Termina();
  });
}

}  // namespace corvane::standins

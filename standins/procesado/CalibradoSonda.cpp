// TRAMUL and MOLTEP stand-ins, probe-calibration form: the control file corvane writes for each
// of the two runs of a probe calibration, checked line by line, and the result file the
// calibration reads back. The stand-in computes no spherical wave expansion: its result holds the
// ideal probe's value Qx = (1.0,0.0) and zero coefficients, and its listing says so.
#include <sstream>

#include "platform/text/vbtext.h"
#include "standins/comun/MedidaGeneral.h"
#include "standins/comun/SustitutoProcesado.h"
#include "standins/procesado/Procesado.h"
#include "tools/common/ficheros.h"

namespace corvane::standins {
namespace {

std::vector<std::string> CamposSonda(const std::string& grupo) {
  std::istringstream s(grupo);
  std::vector<std::string> campos;
  for (std::string c; s >> c;) campos.push_back(c);
  return campos;
}

// Line k: values, at least one blank, and the label at its end. Answers the values, trimmed.
std::string Valores(Control& c, std::size_t k, const std::string& etiqueta) {
  const std::string& linea = c.Linea(k);
  const std::size_t at = linea.size() >= etiqueta.size() ? linea.size() - etiqueta.size() : std::string::npos;
  if (at == std::string::npos || linea.compare(at, etiqueta.size(), etiqueta) != 0 || at == 0 || linea[at - 1] != ' ')
    c.Inf().Falla({"LA LINEA " + std::to_string(k) + " DEBE TERMINAR CON UN BLANCO Y \"" + etiqueta + "\": \"" + linea +
                   "\""});
  return text::Trim(linea.substr(0, at));
}

// Values that must be these numbers.
void Exige(Control& c, std::size_t k, const std::string& etiqueta, std::initializer_list<double> esperados) {
  const std::vector<std::string> v = CamposSonda(Valores(c, k, etiqueta));
  bool bien = v.size() == esperados.size();
  std::size_t j = 0;
  for (double e : esperados) {
    if (bien && Numero(c.Inf(), v[j], etiqueta + " (LINEA " + std::to_string(k) + ")") != e) bien = false;
    ++j;
  }
  if (!bien) c.Inf().Falla({"LA LINEA " + std::to_string(k) + " NO TIENE LOS VALORES DE " + etiqueta + " ESPERADOS"});
}

std::string SinComillasOpcional(const std::string& v) {
  return v.size() >= 2 && v.front() == '\'' && v.back() == '\'' ? v.substr(1, v.size() - 2) : v;
}

std::string ExtensionSonda(const std::string& nombre) {
  return nombre.size() >= 4 ? text::UCase(nombre.substr(nombre.size() - 4)) : "";
}

}  // namespace

[[noreturn]] void PROGRAMA_CALIBRADO_SONDA(Informe& inf, Control& c, const std::string& programa) {
  const std::vector<std::string> rin = CamposSonda(Valores(c, 2, "RIN, PRCOEF"));
  if (rin.size() != 2 || rin[1] != "'PROB'") inf.Falla({"LA LINEA 2 DEBE DAR RIN Y 'PROB'"});
  if (!(Numero(inf, rin[0], "RIN (LINEA 2)") > 0)) inf.Falla({"RIN DEBE SER MAYOR QUE 0: " + rin[0]});
  const std::vector<std::string> modos = CamposSonda(Valores(c, 3, "NTHE, NPHI, NMAX, MMAX, MREP"));
  if (modos.size() != 5) inf.Falla({"LA LINEA 3 DEBE TENER 5 VALORES"});
  double m[5];
  for (int i = 0; i < 5; ++i) {
    m[i] = Numero(inf, modos[static_cast<std::size_t>(i)], "LA LINEA 3");
    if (!(m[i] >= 1)) inf.Falla({"LOS VALORES DE LA LINEA 3 DEBEN SER AL MENOS 1: " + modos[static_cast<std::size_t>(i)]});
  }
  const std::vector<std::string> angulos = CamposSonda(Valores(c, 6, "THETAI, THETAE, PHII, PHIE"));
  if (angulos.size() != 4) inf.Falla({"LA LINEA 6 DEBE TENER 4 ANGULOS"});
  const double thetae = Numero(inf, angulos[1], "THETAE (LINEA 6)");
  // The first run reads the principal cuts (theta 0 to 90, four phi cuts), the second the conical
  // cut (theta 0, one cut over phi).
  const bool primera = thetae == 90 && m[1] == 4;
  const bool segunda = thetae == 0 && m[0] == 4 && m[2] == 1;
  if (!primera && !segunda)
    inf.Falla({"NI PRIMERA EJECUCION (THETAE 90, NPHI 4) NI SEGUNDA (THETAE 0, NTHE 4, NMAX 1)"});
  if (m[3] != 1 || m[4] != 1) inf.Falla({"MMAX Y MREP DEBEN SER 1"});
  Exige(c, 4, "NYMAXI, NYMAXO", {1, 1});
  Exige(c, 5, "ROUT", {0});
  if (CamposSonda(Valores(c, 7, "THETAIOU, THETAEOU, PHIIOU, PHIEOU")) != angulos)
    inf.Falla({"LA LINEA 7 DEBE REPETIR LOS ANGULOS DE LA LINEA 6"});
  Exige(c, 8, "IRUN", {1});
  const std::string entrada = SinComillasOpcional(Valores(c, 9, "NFFILE"));
  if (ExtensionSonda(entrada) != ".RNF") inf.Falla({"NFFILE (LINEA 9) DEBE SER UNA CABECERA .RNF: " + entrada});
  const std::string salida = SinComillasOpcional(Valores(c, 10, "FFFILE"));
  if (ExtensionSonda(salida) != ".PRB") inf.Falla({"FFFILE (LINEA 10) DEBE SER UN FICHERO .PRB: " + salida});
  Exige(c, 11, "CODEIN,CODEOUT", {-1, -1});
  Exige(c, 12, "THGAIN,PHGAIN", {0, 0});
  if (c.Lineas() != 12) inf.Falla({"EL FICHERO DE CONTROL TIENE " + std::to_string(c.Lineas()) + " LINEAS Y DEBE TENER 12"});

  // The measurement must be a whole pair of the cuts this run reads.
  const MedidaGeneral medida = LeeMedidaGeneral(inf.Consola(), entrada);
  if (medida.funciones.size() != 2) inf.Falla({"LA MEDIDA " + entrada + " DEBE TENER LAS FUNCIONES E_TH Y E_PH"});
  if (primera && medida.interior.cuenta != 4)
    inf.Falla({"LA MEDIDA " + entrada + " DEBE TENER LOS CUATRO CORTES PRINCIPALES EN PHI"});
  if (segunda && medida.exterior.cuenta != 1) inf.Falla({"LA MEDIDA " + entrada + " DEBE TENER UN SOLO VALOR DE THETA"});

  const int coeficientes = primera ? 2 * static_cast<int>(m[2]) : 2;
  inf.Nota(std::string(primera ? "PRIMERA" : "SEGUNDA") + " EJECUCION DEL CALIBRADO DE SONDA: " + entrada);
  inf.Nota("RIN " + rin[0] + "   NTHE " + modos[0] + "   NPHI " + modos[1] + "   NMAX " + modos[2]);
  inf.Nota("MEDIDA: " + std::to_string(medida.exterior.cuenta) + " x " + std::to_string(medida.interior.cuenta) +
           " VALORES DE " + medida.funciones[0] + " Y " + medida.funciones[1]);
  try {
    tools::Result resultado;
    tools::OutputFile f(resultado, salida);
    f.Line(" (1.0,0.0) ");
    for (int k = 0; k < coeficientes; ++k) f.Line("(0.0,0.0)");
    f.Close();
    resultado.Commit();
  } catch (const tools::FortranIoError& e) {
    inf.Falla({"NO SE PUDO ESCRIBIR EL RESULTADO " + salida + ": " + e.what()});
  }
  inf.Nota("RESULTADO: " + salida);
  inf.Termina("EL RESULTADO NO ES UN CALIBRADO: Qx ES EL DE LA SONDA IDEAL, (1.0,0.0), Y LOS " +
              std::to_string(coeficientes) + " COEFICIENTES SON (0.0,0.0). " + programa + " NO SE HA EJECUTADO.");
}

}  // namespace corvane::standins

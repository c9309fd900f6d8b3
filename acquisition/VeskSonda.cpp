#include "acquisition/VeskSonda.h"

#include <cmath>
#include <string_view>

#include "acquisition/VeskAnalizador.h"
#include "acquisition/VeskG_datos.h"
#include "acquisition/VeskVariablesCom.h"
#include "platform/error/vberror.h"
#include "platform/forms/msgbox.h"
#include "platform/paths/files.h"
#include "platform/text/vbtext.h"
#include "shell/Globales.h"
#include "shell/Procedimientos.h"

namespace text = corvane::text;
namespace paths = corvane::paths;

namespace {

const std::string kControl = "fichcal.tri";
const std::string kListado = "fichcal.TRO";
const std::string kResultado = "Fich_res.PRB";
const std::string kPrimeraLinea = "CALIBRADO DE SONDA";

std::string B(std::size_t n) { return std::string(n, ' '); }

bool EsSeparador(char c) { return c == ',' || c == '\t' || c == ' '; }

bool EscribeLineas(const std::string& ruta, const std::vector<std::string>& lineas) {
  std::string contenido;
  for (const std::string& l : lineas) contenido += l + text::kCrLf;
  return GuardaFicheroAdquisicion(ruta, contenido);
}

void DetieneSonda(const std::string& texto) {
  AdquisicionAbortada = 1;
  corvane::forms::MsgBox(texto, corvane::forms::vbCritical, TituloAplicacion);
}

void BorraSiExiste(const std::string& ruta) {
  try {
    if (paths::FileExists(ruta)) paths::KillFile(ruta);
  } catch (const corvane::VbError&) {
  }
}

// The tool's working files: control file, listing and result.
void BorraTrabajo() {
  for (const std::string& f : {kControl, kListado, kResultado}) BorraSiExiste(CarpetaSonda + f);
}

std::string Codigo(int i) { return FrecuenciasMedida[static_cast<std::size_t>(i)].Codigo(); }

// RIN: frequency (GHz) times DISTANCIA (cm) over 0.3, a whole number (halves to even).
std::string TextoRin(int i) {
  return ::TextoNumero(std::nearbyint(FrecuenciasMedida[static_cast<std::size_t>(i)].Ghz() * DistanciaAdq.valor / 0.3));
}

// Runs the tool on the control file; false when the calibration must end (a box was shown, or
// STOP was pressed).
bool EjecutaPaso(const std::string& programa) {
  using text::kCrLf;
  const std::string comando =
      programa + " " + ArgumentoRuta(CarpetaSonda + kControl) + " " + ArgumentoRuta(CarpetaSonda + kListado);
  int codigo = 0;
  try {
    codigo = EjecutaHerramientaSonda
                 ? EjecutaHerramientaSonda(comando)
                 : EjecutaYEspera(comando, corvane::process::WindowStyle::MinimizedNoFocus, CarpetaRetorno::Anterior,
                                  MomentoRetorno::TrasEsperar);
  } catch (const corvane::VbError& e) {
    if (ParadaSolicitada == -1) return false;
    DetieneSonda("The probe calibration has been stopped: " + programa + " could not be run." + kCrLf + e.Description() +
            kCrLf + "No probe file has been written.");
    return false;
  }
  if (ParadaSolicitada == -1) return false;
  if (codigo != 0) {
    DetieneSonda("The probe calibration has been stopped: " + programa + " ended with the code " + std::to_string(codigo) +
            "." + kCrLf + "Its listing " + text::QuoteForBox(CarpetaSonda + kListado) + " tells why." + kCrLf +
            "No probe file has been written." + (EjecutaHerramientaSonda ? "" : SalidaPrograma()));
    return false;
  }
  return true;
}

// Reads the result; false after a box.
bool LeeResultado(const std::string& programa, int cuenta, std::string& primero, std::string& segundo,
                  std::vector<std::string>& lista) {
  const std::string fallo = LeeResultadosSonda(CarpetaSonda + kResultado, cuenta, primero, segundo, lista);
  if (fallo.empty()) return true;
  DetieneSonda("The probe calibration has been stopped: the result of " + programa + " cannot be used." + text::kCrLf + fallo +
          text::kCrLf + "No probe file has been written.");
  return false;
}

}  // namespace

std::string PrimerCampoLinea(const std::string& linea) {
  std::size_t k = 0;
  while (k < linea.size() && !EsSeparador(linea[k])) ++k;
  return linea.substr(0, k);
}

std::string SegundoCampoLinea(const std::string& linea) {
  std::string resto = linea.substr(PrimerCampoLinea(linea).size());
  std::size_t k = 0;
  while (k < resto.size() && EsSeparador(resto[k])) ++k;
  if (k == resto.size()) return text::Trim(resto);
  resto = resto.substr(k);
  while (!resto.empty() && (resto.back() == ' ' || resto.back() == '\t')) resto.pop_back();
  return resto;
}

std::string NiegaComplejo(const std::string& q) {
  const std::size_t coma = q.rfind(',');
  if (q.size() < 3 || coma == std::string::npos || coma < 1) return q;
  std::string real = q.substr(1, coma - 1);
  std::string imag = q.substr(coma + 1, q.size() - coma - 2);
  auto niega = [](const std::string& p) { return !p.empty() && p[0] == '-' ? p.substr(1) : "-" + p; };
  return text::Trim("(" + niega(real) + "," + niega(imag) + ")");
}

bool EscribeEntradaSondaPaso1(const std::string& ruta, const std::string& rin, const std::string& nthe,
                              const std::string& nmax, const std::string& rs, const std::string& prefijo, int i) {
  const std::string angulos = " 0.0000   90.0000    0.0000  270.0000" + B(16);
  return EscribeLineas(ruta, {kPrimeraLinea,
                              " " + rin + "    'PROB'" + B(30) + "RIN, PRCOEF",
                              " " + nthe + "   4    " + nmax + "    1    1" + B(26) + "NTHE, NPHI, NMAX, MMAX, MREP",
                              " 1    1" + B(46) + "NYMAXI, NYMAXO",
                              " 0.000" + B(47) + "ROUT",
                              angulos + "THETAI, THETAE, PHII, PHIE",
                              angulos + "THETAIOU, THETAEOU, PHIIOU, PHIEOU",
                              " 1" + B(51) + "IRUN",
                              " " + CarpetaSonda + prefijo + "_" + Codigo(i) + ".RNF" + B(17) + "NFFILE",
                              " " + rs + B(18) + "FFFILE",
                              " -1   -1" + B(45) + "CODEIN,CODEOUT",
                              " 0.0    0.0" + B(42) + "THGAIN,PHGAIN"});
}

bool EscribeEntradaSondaPaso2(const std::string& ruta, const std::string& rin, const std::string& nphi,
                              const std::string& phie, const std::string& rs, const std::string& prefijo, int i) {
  const std::string angulos = "    0.0000    0.0000    0.0000  " + phie + "    ";
  return EscribeLineas(ruta, {kPrimeraLinea,
                              " " + rin + "    'PROB'" + B(18) + "RIN, PRCOEF",
                              " 4    " + nphi + "    1    1    1" + B(19) + "NTHE, NPHI, NMAX, MMAX, MREP",
                              "    1    1" + B(33) + "NYMAXI, NYMAXO",
                              "     0.000" + B(33) + "ROUT",
                              angulos + "THETAI, THETAE, PHII, PHIE",
                              angulos + "THETAIOU, THETAEOU, PHIIOU, PHIEOU",
                              "    1" + B(38) + "IRUN",
                              " '" + CarpetaSonda + prefijo + "_" + Codigo(i) + ".RNF'    NFFILE",
                              " '" + rs + "'" + B(24) + "FFFILE",
                              " -1   -1" + B(36) + "CODEIN,CODEOUT",
                              " 0.0    0.0" + B(42) + "THGAIN,PHGAIN"});
}

std::string LeeResultadosSonda(const std::string& ruta, int cuenta, std::string& primero, std::string& segundo,
                               std::vector<std::string>& lista) {
  if (!paths::FileExists(ruta)) return "The result file " + text::QuoteForBox(ruta) + " does not exist.";
  std::vector<std::string> lineas;
  try {
    lineas = paths::ReadLines(ruta);
  } catch (const corvane::VbError& e) {
    return "The result file " + text::QuoteForBox(ruta) + " cannot be read: " + e.Description();
  }
  const std::size_t pedidas = static_cast<std::size_t>(std::max(cuenta, 0)) * 2;
  if (lineas.size() < pedidas + 1)
    return "The result file " + text::QuoteForBox(ruta) + " holds " + std::to_string(lineas.size()) + " lines; " +
           std::to_string(pedidas + 1) + " were expected (the value Qx and " + std::to_string(pedidas) +
           " coefficients).";
  const std::string primera = text::Trim(lineas[0]);
  primero = PrimerCampoLinea(primera);
  segundo = SegundoCampoLinea(primera);
  lista.assign(pedidas + 1, "");
  for (std::size_t k = 1; k <= pedidas; ++k) lista[k] = text::Trim(lineas[k]);
  return "";
}

bool EscribeFicheroSondaEsferica(const std::string& ruta, const std::string& qx, const std::string& qy,
                                 const std::string& axoy, const std::vector<std::string>& lista) {
  std::vector<std::string> lineas = {TipoSonda == corvane::acqdef::ClaseSonda::Simple ? " " + qx + " " : " " + qx + " " + qy + " " + axoy + " "};
  // At most 40 coefficient lines; as many as there are when the run gave fewer.
  for (std::size_t k = 1; k <= 40 && k < lista.size(); ++k) lineas.push_back(lista[k]);
  return EscribeLineas(ruta, lineas);
}

bool EscribeFicheroSondaPlana(const std::string& ruta, const std::string& qx, const std::string& qy,
                              const std::string& axoy) {
  return EscribeLineas(ruta, {" " + qx + " " + qy + " " + axoy + " "});
}

bool CalculaCoeficientesSonda(const std::string& axoy, int i) {
  using text::kCrLf;
  const int modos = static_cast<int>(NumModosAdq.valor);
  ListaCoeficientesSonda.assign(static_cast<std::size_t>(std::max(modos, 0)) * 2 + 1, "");
  CarpetaSonda = text::Trim(CalibracionesAdquisicion) + "\\" + DirectorioAdq + "\\";
  const std::string rs = CarpetaSonda + kResultado;
  BorraTrabajo();
  const std::string codigo = Codigo(i);
  const std::string programa(corvane::acqdef::TextoVentana(SoftwareAdq));
  if (programa.empty()) {
    DetieneSonda("The definition names no calibration program (SOFTWARE S TRAMUL, E MOLTEP).");
    return false;
  }
  const std::string rin = TextoRin(i);

  // First run: the mode coefficients of the principal cuts.
  PonTextoVesk("moltep 1 -> Psmyny " + kCrLf);
  AnadeTextoVesk("CREA *.TRI 1 " + kCrLf);
  AnadeTextoVesk("Fichero RNF : 11" + kCrLf);
  AnadeTextoVesk("Fichero RES : " + rs + kCrLf);
  std::string primero, segundo;
  const bool primerPaso =
      EscribeEntradaSondaPaso1(CarpetaSonda + kControl, rin, ::TextoNumero(360 / IncrementoBarrido.valor),
                               NumModosAdq.texto, rs, "11", i) &&
      EjecutaPaso(programa) && LeeResultado(programa, modos, primero, segundo, ListaCoeficientesSonda);
  BorraTrabajo();
  if (!primerPaso) return false;
  PonTextoVesk("* Obten coeficientes " + kCrLf);
  AnadeTextoVesk(NumModosAdq.texto + kCrLf);
  std::string coeficientes;
  for (std::size_t k = 1; k < ListaCoeficientesSonda.size(); ++k) coeficientes += ListaCoeficientesSonda[k] + " ";
  AnadeTextoVesk(coeficientes);

  // Second run: Qx from the conical cut.
  PonTextoVesk("moltep 2 -> Qx" + kCrLf);
  AnadeTextoVesk("Crea tri 2 " + kCrLf);
  AnadeTextoVesk("Fichero RNF : 21" + kCrLf);
  AnadeTextoVesk("Fichero RES : " + rs + kCrLf);
  std::vector<std::string> sinUso;
  const bool segundoPaso =
      EscribeEntradaSondaPaso2(CarpetaSonda + kControl, rin, ::TextoNumero(360 / IncrementoBarridoPhi.valor),
                               FinBarridoPhi.texto, rs, "21", i) &&
      EjecutaPaso(programa) && LeeResultado(programa, 1, primero, segundo, sinUso);
  BorraTrabajo();
  if (!segundoPaso) return false;
  const std::string qx = text::Trim(primero) + "," + text::Trim(segundo);
  const std::size_t coma = qx.rfind(',');
  // Its two parts are numbers the probe files and the shown values take: none longer than a
  // number needs or beyond the range of a double.
  const bool formaCompleja = qx.size() >= 5 && qx.front() == '(' && qx.back() == ')' && coma > 1 &&
                             coma + 2 < qx.size() && text::NumeroLegible(qx.substr(1, coma - 1)) &&
                             text::NumeroLegible(qx.substr(coma + 1, qx.size() - coma - 2));
  if (!formaCompleja) {
    DetieneSonda("The probe calibration has been stopped: the first line of the result of " + programa +
            " does not hold a complex value (re,im) but \"" + text::QuoteForBox(qx) + "\"." + kCrLf + "No probe file has been written.");
    return false;
  }
  PonTextoVesk("   * Obten_coefs" + kCrLf);
  AnadeTextoVesk("     Qx =" + qx + kCrLf);
  const std::string qy = NiegaComplejo(qx);
  PonTextoVesk("   * Obten_coefs" + kCrLf);
  AnadeTextoVesk("     Qy =" + qy + kCrLf);
  PonTextoVesk(" " + kCrLf);
  for (const std::string& l : {std::string("CALIBRACION DE SONDA"), "Axoy =" + axoy, "Qx =" + qx, "Qy =" + qy,
                               std::string(" "), std::string("DATOS AUXILIARES")})
    AnadeTextoVesk(l + kCrLf);

  // Shown only: the real and imaginary part, |P| and Arg(Qx)/2.
  const double re = text::Val(qx.substr(1, coma - 1));
  const double im = text::Val(qx.substr(coma + 1));
  AnadeTextoVesk("Re(Qx)=" + text::FormatGeneral(re) + kCrLf);
  AnadeTextoVesk("Im(Qx)=" + text::FormatGeneral(im) + kCrLf);
  const double denominador = (re + 1) * (re + 1) + im * im;
  const std::string p = denominador > 0 ? text::FormatSingle(static_cast<float>(std::sqrt(((re - 1) * (re - 1) + im * im) / denominador)))
                                        : "-";
  // Arg from Im / Re as the range has always shown it (a value of the first or fourth quadrant).
  const std::string arg = re != 0 ? text::FormatSingle(static_cast<float>(std::atan(im / re) * 180 / 3.14159265 / 2)) : "-";
  AnadeTextoVesk("|P| =(|Qx -1|)/(|Qx +1|) =" + p + kCrLf);
  AnadeTextoVesk("Arg(Qx)/2 =" + arg + kCrLf);

  PonTextoVesk("FICHEROS PRB" + kCrLf);
  auto ruta = [&](const std::string& tipo) { return CarpetaSonda + tipo + "\\" + PrefijoDatos + "_" + codigo + ".PRB"; };
  AnadeTextoVesk("CPE:" + ruta("CPE") + kCrLf);
  PonTextoVesk("Creación del fichero CPE.PRB" + kCrLf);
  if (!EscribeFicheroSondaEsferica(ruta("CPE"), qx, qy, axoy, ListaCoeficientesSonda)) return false;
  AnadeTextoVesk("CPP:" + ruta("CPP") + kCrLf);
  if (!EscribeFicheroSondaPlana(ruta("CPP"), qx, qy, axoy)) return false;
  AnadeTextoVesk("CPC:" + ruta("CPC") + kCrLf);
  if (!EscribeFicheroSondaPlana(ruta("CPC"), qx, qy, axoy)) return false;

  // The working pairs of the frequency.
  for (const char* prefijo : {"11_", "21_"})
    for (const char* ext : {".RNF", ".BNF"}) BorraSiExiste(CarpetaSonda + prefijo + codigo + ext);
  return true;
}

/*
 * Calibrates the probe for one measurement frequency and reads and checks probe files.
 * CalculaCoeficientesSonda writes a control file for the definition's calibration program, runs
 * it, and reads its result file. It does this twice: the first run gives the mode coefficients and
 * the second gives Qx. It then writes the frequency's three probe files, CPE with coefficients and
 * CPP and CPC without. During that call, g_frecuenciaEnCalculo and g_escritos are shared with
 * EscribeLineas and ApartaSondasAnteriores, so a failing step can set aside the frequency's
 * earlier probe files without touching any file the call itself has just written.
 */
#include "acquisition/VeskSonda.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>

#include "acquisition/VeskEquipos.h"
#include "acquisition/VeskG_datos.h"
#include "acquisition/VeskVariablesCom.h"
#include "platform/error/vberror.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"

namespace text = corvane::text;
namespace paths = corvane::paths;

namespace {

// The control and listing paths go to the program on its command line (EjecutaPaso). The result
// path is written into the control file as FFFILE and read back by LeeResultadosSonda.
const std::string kControl = "fichcal.tri";
const std::string kListado = "fichcal.TRO";
const std::string kResultado = "Fich_res.PRB";
const std::string kPrimeraLinea = "CALIBRADO DE SONDA";

// Blank padding that places each control-file line's right-hand label in its column.
std::string B(std::size_t n) { return std::string(n, ' '); }

// Field separators of a result line; the comma is one of them, so "(1.5,-0.3)" splits into "(1.5"
// and "-0.3)".
bool EsSeparador(char c) { return c == ',' || c == '\t' || c == ' '; }

// The frequency whose coefficients CalculaCoeficientesSonda is deriving (0 outside it), and the
// files that call has written (paths in capitals).
int g_frecuenciaEnCalculo = 0;
// Paths are kept in capitals, so ApartaSondasAnteriores matches a path that differs only in case.
std::set<std::string> g_escritos;

// Where the frequency's earlier probe files went, when the coefficient step going on fails: the
// lines its box adds.
std::string SondasApartadas() { return g_frecuenciaEnCalculo > 0 ? ApartaSondasAnteriores(g_frecuenciaEnCalculo) : ""; }

// Every line, the last included, ends in CR LF. The path is recorded only after a successful save
// and only during a coefficient calculation.
bool EscribeLineas(const std::string& ruta, const std::vector<std::string>& lineas) {
  std::string contenido;
  for (const std::string& l : lineas) contenido += l + text::kCrLf;
  if (!GuardaFicheroAdquisicion(ruta, contenido, SondasApartadas)) return false;
  if (g_frecuenciaEnCalculo > 0) g_escritos.insert(text::UCase(ruta));
  return true;
}

// Removes working files of the calibration's folder. One that cannot be removed is left as it is:
// a folder that refuses the deletion refuses the control file the next run saves there as well,
// and that save's box stops the calibration before a tool could leave its result beside it.
void BorraTrabajo(const std::vector<std::string>& nombres) {
  // Each file is tried on its own, so one refusal does not keep the rest from being removed.
  for (const std::string& f : nombres) {
    try {
      paths::KillFileIfExists(CarpetaSonda + f);
    } catch (const corvane::VbError&) {
    }
  }
}

// The tool's working files: control file, listing and result.
void BorraTrabajo() { BorraTrabajo({kControl, kListado, kResultado}); }

std::string Codigo(int i) { return FrecuenciasMedida[static_cast<std::size_t>(i)].Codigo(); }

// RIN: frequency (GHz) times DISTANCIA (cm) over 0.3, a whole number (halves to even).
std::string TextoRin(int i) {
  // Worked example: 10 GHz at 3 cm gives 10 × 3 / 0.3 = 100. A value of 12.5 gives 12 under the
  // default rounding mode.
  return text::FormatNumber(std::nearbyint(FrecuenciasMedida[static_cast<std::size_t>(i)].Ghz() * DistanciaAdq.valor / 0.3), text::NumberForm::Exact);
}

// Runs the tool on the control file; false when the calibration must end (a box was shown, or
// STOP was pressed).
bool EjecutaPaso(const std::string& programa) {
  using text::kCrLf;
  // The program name followed by the control and listing paths, each passed through ArgumentoRuta.
  const std::string comando =
      programa + " " + ArgumentoRuta(CarpetaSonda + kControl) + " " + ArgumentoRuta(CarpetaSonda + kListado);
  int codigo = 0;
  try {
    codigo = EjecutaYEspera(comando, corvane::process::WindowStyle::MinimizedNoFocus, CarpetaRetorno::Anterior,
                            MomentoRetorno::TrasEsperar);
  } catch (const corvane::VbError& e) {
    // A failed launch while STOP is pending ends quietly, with no box.
    if (ParadaSolicitada) return false;
    DetieneAdquisicion("The probe calibration has been stopped: " + programa + " could not be run." + kCrLf + e.Description() +
            kCrLf + "No probe file has been written." + SondasApartadas());
    return false;
  }
  // STOP is checked after the program returns, so a stop during its run ends the calibration even
  // when the exit code is 0.
  if (ParadaSolicitada) return false;
  if (codigo != 0) {
    DetieneAdquisicion("The probe calibration has been stopped: " + programa + " ended with the code " + std::to_string(codigo) +
            "." + kCrLf + "Its listing " + text::QuoteForBox(CarpetaSonda + kListado) + " tells why." + kCrLf +
            "No probe file has been written." + SondasApartadas() + SalidaPrograma());
    return false;
  }
  return true;
}

// Reads the result; false after a box.
bool LeeResultado(const std::string& programa, int cuenta, std::string& primero, std::string& segundo,
                  std::vector<std::string>& lista) {
  // LeeResultadosSonda returns an empty text when the result is usable, and otherwise the reason
  // shown in the box.
  const std::string fallo = LeeResultadosSonda(CarpetaSonda + kResultado, cuenta, primero, segundo, lista);
  if (fallo.empty()) return true;
  DetieneAdquisicion("The probe calibration has been stopped: the result of " + programa + " cannot be used." + text::kCrLf + fallo +
          text::kCrLf + "No probe file has been written." + SondasApartadas());
  return false;
}

// Why a line is not the one complex value it should hold (`que`): quoted when it is one word, and
// otherwise named by its first word and what follows, since the line itself may hold anything.
std::string NoEsComplejo(const std::string& texto, const std::string& que) {
  // The first space or tab decides which message form is used.
  const std::size_t blanco = texto.find_first_of(" \t");
  if (blanco == std::string::npos) return "\"" + text::QuoteForBox(texto) + "\" is not " + que + ".";
  return "\"" + text::QuoteForBox(texto.substr(0, blanco)) + "\" is followed by \"" +
         text::QuoteForBox(text::Trim(texto.substr(blanco))) + "\": " + que + " holds no blank.";
}

}  // namespace

// Returns the text before the first comma, tab or space. The whole line comes back when there is
// none, and an empty text when the line starts with a separator.
std::string PrimerCampoLinea(const std::string& linea) {
  std::size_t k = 0;
  while (k < linea.size() && !EsSeparador(linea[k])) ++k;
  return linea.substr(0, k);
}

std::string SegundoCampoLinea(const std::string& linea) {
  // The rest of the line after the first field. "(1.5,-0.3)" leaves ",-0.3)", the comma is
  // skipped, and "-0.3)" is returned with trailing blanks removed.
  std::string resto = linea.substr(PrimerCampoLinea(linea).size());
  std::size_t k = 0;
  while (k < resto.size() && EsSeparador(resto[k])) ++k;
  // Only separators remain after the first field: the rest is returned trimmed.
  if (k == resto.size()) return text::Trim(resto);
  resto = resto.substr(k);
  while (!resto.empty() && (resto.back() == ' ' || resto.back() == '\t')) resto.pop_back();
  return resto;
}

std::string NiegaComplejo(const std::string& q) {
  const std::size_t coma = q.rfind(',');
  // Text shorter than 3 characters, with no comma, or with its last comma in front is returned
  // unchanged. The outer characters are dropped as parentheses without being checked.
  if (q.size() < 3 || coma == std::string::npos || coma < 1) return q;
  std::string real = q.substr(1, coma - 1);
  std::string imag = q.substr(coma + 1, q.size() - coma - 2);
  // A leading '-' is removed, a leading '+' becomes '-', and anything else gains a '-'. For
  // example, "(1.5,-0.3)" becomes "(-1.5,0.3)".
  auto niega = [](const std::string& p) {
    if (!p.empty() && p[0] == '-') return p.substr(1);
    return "-" + (!p.empty() && p[0] == '+' ? p.substr(1) : p);
  };
  return text::Trim("(" + niega(real) + "," + niega(imag) + ")");
}

std::optional<std::complex<double>> LeeComplejo(std::string_view texto) {
  // The shortest accepted text is five characters, such as "(1,2)". Any blank rejects the value,
  // because probe files separate their values by blanks.
  if (texto.size() < 5 || texto.front() != '(' || texto.back() != ')') return std::nullopt;
  if (texto.find_first_of(" \t") != std::string_view::npos) return std::nullopt;
  const std::string_view dentro = texto.substr(1, texto.size() - 2);
  // The split is at the first comma, so "(1,2,3)" fails on the imaginary part "2,3" unless
  // ParseReplyNumber accepts that.
  const std::size_t coma = dentro.find(',');
  if (coma == std::string_view::npos) return std::nullopt;
  const std::optional<double> re = text::ParseReplyNumber(dentro.substr(0, coma));
  const std::optional<double> im = text::ParseReplyNumber(dentro.substr(coma + 1));
  if (!re || !im) return std::nullopt;
  return std::complex<double>(*re, *im);
}

// The first run's control file has 12 lines. NTHE comes from the theta increment and NPHI is 4,
// with NMAX given as the mode count. The near-field file is named by the prefix and the frequency
// code, and the result path is FFFILE.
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

// The second run's layout differs from the first: NTHE is 4, NPHI and PHIE come from the phi row,
// and both file names are in single quotes.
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
  // Qx as it is taken from the two fields: one complex value whose parts are numbers, with no
  // blank inside, since the probe files separate their values by blanks; and so is its negation
  // Qy, which the probe files hold beside it (a part of a number's greatest length gains a sign).
  const std::string qx = text::Trim(primero) + "," + text::Trim(segundo);
  auto noComplejo = [&ruta](std::size_t linea, const std::string& palabra) {
    return "The result file " + text::QuoteForBox(ruta) + ", line " + std::to_string(linea) + ": " +
           NoEsComplejo(palabra, "a complex value (re,im)");
  };
  if (!LeeComplejo(qx) || !LeeComplejo(NiegaComplejo(qx))) return noComplejo(1, primera);
  // Slot 0 stays empty; coefficient k of the file's line k+1 goes into lista[k].
  lista.assign(pedidas + 1, "");
  for (std::size_t k = 1; k <= pedidas; ++k) {
    lista[k] = text::Trim(lineas[k]);
    if (!LeeComplejo(lista[k])) return noComplejo(k + 1, lista[k]);
  }
  return "";
}

std::string LeeFicheroSonda(const std::string& ruta, UsoSonda uso, FicheroSondaLeido& leido) {
  leido = {};
  const std::string fichero = "The probe file " + text::QuoteForBox(ruta);
  std::vector<std::string> lineas;
  try {
    if (!paths::FileExists(ruta)) return fichero + " does not exist.";
    lineas = paths::ReadLines(ruta);
  } catch (const corvane::VbError& e) {
    return fichero + " cannot be read: " + text::QuoteForBox(e.Description());
  }
  while (!lineas.empty() && text::Trim(lineas.back()).empty()) lineas.pop_back();
  if (lineas.empty()) return fichero + " is empty.";
  std::string_view resto = lineas[0];
  for (;;) {
    while (!resto.empty() && (resto.front() == ' ' || resto.front() == '\t')) resto.remove_prefix(1);
    if (resto.empty()) break;
    // npos is the largest value, so the minimum picks whichever blank comes first, or npos when
    // there is neither.
    const std::size_t fin = std::min(resto.find(' '), resto.find('\t'));
    const std::string palabra(resto.substr(0, fin));
    resto = fin == std::string_view::npos ? std::string_view{} : resto.substr(fin);
    // The check happens when a fourth word is met, before that word is parsed.
    if (leido.valores.size() == 3)
      return fichero + ", line 1: more than three values (Qx, Qy, Axoy); \"" + text::QuoteForBox(palabra) +
             "\" is one too many.";
    if (!LeeComplejo(palabra) && !text::ParseReplyNumber(palabra))
      return fichero + ", line 1, value " + std::to_string(leido.valores.size() + 1) + ": \"" +
             text::QuoteForBox(palabra) + "\" is not a complex value (re,im) or a number.";
    leido.valores.push_back(palabra);
  }
  for (std::size_t k = 1; k < lineas.size(); ++k) {
    const std::string linea = text::Trim(lineas[k]);
    if (!LeeComplejo(linea))
      return fichero + ", line " + std::to_string(k + 1) + ": " + NoEsComplejo(linea, "a coefficient, a complex value (re,im)");
    leido.coeficientes.push_back(linea);
  }
  // Coefficient use needs Qx and at least one coefficient line; every other use needs Qx and Qy.
  if (uso == UsoSonda::Coeficientes) {
    if (leido.valores.empty()) return fichero + ", line 1: holds no value Qx.";
    if (leido.coeficientes.empty()) return fichero + " holds no mode coefficients: it is no spherical probe file.";
  } else if (leido.valores.size() < 2) {
    return fichero + ", line 1: holds no value Qy" + (leido.valores.empty() ? " nor Qx." : ".");
  }
  return "";
}

// Only the outcome of LeeFicheroSonda is kept; the values read are discarded.
std::string FalloFicheroSonda(const std::string& ruta, UsoSonda uso) {
  FicheroSondaLeido leido;
  return LeeFicheroSonda(ruta, uso, leido);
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

// Ends in a backslash, so working-file names can be joined to it directly.
std::string CarpetaDeSonda() { return paths::InFolder(text::Trim(CalibracionesAdquisicion), DirectorioAdq) + "\\"; }

// One path for each kind CPE, CPP and CPC, built from the kind and "<PrefijoDatos>_<code>.PRB" in
// the probe folder.
std::vector<std::string> FicherosSonda(int i) {
  std::vector<std::string> rutas;
  for (const char* tipo : {"CPE", "CPP", "CPC"})
    rutas.push_back(paths::InFolder(CarpetaDeSonda(), {tipo, PrefijoDatos + "_" + Codigo(i) + ".PRB"}));
  return rutas;
}

std::string ApartaSondasAnteriores(int i) {
  using text::kCrLf;
  const std::vector<std::string> nombres = FicherosSonda(i);
  std::vector<std::string> anteriores;
  for (const std::string& ruta : nombres)
    if (!g_escritos.count(text::UCase(ruta)) && paths::FileExists(ruta)) anteriores.push_back(ruta);
  if (anteriores.empty()) return "";
  std::string lineas;
  try {
    // ApartaJuntos receives all three names and the earlier ones. The k-th new name it returns is
    // paired with anteriores[k] for the box and AnotaApartado.
    const std::vector<std::string> nuevos = ApartaJuntos(nombres, anteriores);
    for (std::size_t k = 0; k < nuevos.size(); ++k) {
      lineas += kCrLf + text::QuoteForBox(nuevos[k]);
      AnotaApartado(anteriores[k], nuevos[k]);
    }
  } catch (const corvane::VbError& e) {
    return kCrLf + "The earlier probe files of this frequency could not be set aside:" + kCrLf + e.Description();
  }
  return kCrLf + "The earlier probe files of this frequency are now kept as:" + lineas;
}

// Fin's destructor sets g_frecuenciaEnCalculo back to 0 on every return. g_escritos is cleared
// first, so only this call's files are spared from being set aside.
bool CalculaCoeficientesSonda(const std::string& axoy, int i) {
  using text::kCrLf;
  // The files this call writes are the frequency's new ones; a failure sets the earlier ones aside.
  g_frecuenciaEnCalculo = i;
  g_escritos.clear();
  struct Fin {
    ~Fin() { g_frecuenciaEnCalculo = 0; }
  } fin;
  const int modos = static_cast<int>(NumModosAdq.valor);
  // Two lines per mode plus the unused slot 0.
  ListaCoeficientesSonda.assign(static_cast<std::size_t>(std::max(modos, 0)) * 2 + 1, "");
  // Must be set before the working files are removed or named, since every working path is built
  // from it.
  CarpetaSonda = CarpetaDeSonda();
  const std::string rs = CarpetaSonda + kResultado;
  // Removing the result beforehand means a run that writes none is reported as a missing file, and
  // an earlier run's result is never read.
  BorraTrabajo();
  const std::string codigo = Codigo(i);
  const std::string programa(corvane::acqdef::TextoVentana(SoftwareAdq));
  // Without a program, no run is made and no probe file is written.
  if (programa.empty()) {
    DetieneAdquisicion("The definition names no calibration program (SOFTWARE S TRAMUL, E MOLTEP)." + SondasApartadas());
    return false;
  }
  const std::string rin = TextoRin(i);
  const corvane::acquisition::Corrida& corrida = corvane::acquisition::CorridaEnCurso();
  // The principal cuts' increment, as the calibration left the sweep row it moves; the conical cut
  // is the definition's phi row (BARR_PHI).
  const corvane::acqdef::FilaDefinicion& theta = corrida.progreso.barrido.fila;
  const corvane::acqdef::FilaDefinicion& phi = corrida.entrada.definicion.barrido;

  // First run: the mode coefficients of the principal cuts.
  PonTextoVesk("moltep 1 -> Psmyny " + kCrLf);
  AnadeTextoVesk("CREA *.TRI 1 " + kCrLf);
  AnadeTextoVesk("Fichero RNF : 11" + kCrLf);
  AnadeTextoVesk("Fichero RES : " + rs + kCrLf);
  std::string primero, segundo;
  // Writing, running and reading stop at the first step that fails. The working files are removed
  // on the line after, whatever the outcome.
  const bool primerPaso =
      EscribeEntradaSondaPaso1(CarpetaSonda + kControl, rin, text::FormatNumber(360 / theta.incremento.valor, text::NumberForm::Exact),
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
      EscribeEntradaSondaPaso2(CarpetaSonda + kControl, rin, text::FormatNumber(360 / phi.incremento.valor, text::NumberForm::Exact),
                               phi.fin.texto, rs, "21", i) &&
      EjecutaPaso(programa) && LeeResultado(programa, 1, primero, segundo, sinUso);
  BorraTrabajo();
  if (!segundoPaso) return false;
  // The result's reader took line 1's value as a complex value (re,im).
  const std::string qx = text::Trim(primero) + "," + text::Trim(segundo);
  // The reader has already checked this text, so the default value is not reached on this path.
  const std::complex<double> q = LeeComplejo(qx).value_or(std::complex<double>{});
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
  const double re = q.real();
  const double im = q.imag();
  AnadeTextoVesk("Re(Qx)=" + text::FormatGeneral(re) + kCrLf);
  AnadeTextoVesk("Im(Qx)=" + text::FormatGeneral(im) + kCrLf);
  // |P| is |Qx − 1| / |Qx + 1|. For example, Qx = (3,0) gives √(4/16) = 0.5. The denominator is
  // zero only at Qx = (−1,0), which is shown as "-".
  const double denominador = (re + 1) * (re + 1) + im * im;
  const std::string p = denominador > 0 ? text::FormatSingle(static_cast<float>(std::sqrt(((re - 1) * (re - 1) + im * im) / denominador)))
                                        : "-";
  // Arg from Im / Re as the range has always shown it (a value of the first or fourth quadrant).
  const std::string arg = re != 0 ? text::FormatSingle(static_cast<float>(std::atan(im / re) * 180 / 3.14159265 / 2)) : "-";
  AnadeTextoVesk("|P| =(|Qx -1|)/(|Qx +1|) =" + p + kCrLf);
  AnadeTextoVesk("Arg(Qx)/2 =" + arg + kCrLf);

  PonTextoVesk("FICHEROS PRB" + kCrLf);
  auto ruta = [&](const std::string& tipo) { return paths::InFolder(CarpetaSonda, {tipo, PrefijoDatos + "_" + codigo + ".PRB"}); };
  AnadeTextoVesk("CPE:" + ruta("CPE") + kCrLf);
  PonTextoVesk("Creación del fichero CPE.PRB" + kCrLf);
  // Each write stops the calibration on failure. The files already written stay recorded in
  // g_escritos, so they are not set aside as earlier ones.
  if (!EscribeFicheroSondaEsferica(ruta("CPE"), qx, qy, axoy, ListaCoeficientesSonda)) return false;
  AnadeTextoVesk("CPP:" + ruta("CPP") + kCrLf);
  if (!EscribeFicheroSondaPlana(ruta("CPP"), qx, qy, axoy)) return false;
  AnadeTextoVesk("CPC:" + ruta("CPC") + kCrLf);
  if (!EscribeFicheroSondaPlana(ruta("CPC"), qx, qy, axoy)) return false;

  // The working pairs of the frequency.
  BorraTrabajo({"11_" + codigo + ".RNF", "11_" + codigo + ".BNF", "21_" + codigo + ".RNF", "21_" + codigo + ".BNF"});
  return true;
}

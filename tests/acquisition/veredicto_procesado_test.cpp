// One definition file, one verdict: each case below, a definition written by hand with one change,
// is read five ways, as an operator reaches it. Load acquisition (the parser, the definition window
// opened on it, its OK); RUN ACQUISITION (its configuration stage, up to where instruments would
// be touched); New data processing (the parser, the definition window opened for processing on it,
// its OK); Load data processing of a processing definition on it (the window's opening, its OK);
// and RUN DATA PROCESSING (up to the measurement pair, which none of these has: the window's
// opening and its OK say so, and go on; RUN refuses the definition for it). The verdict and
// the boxes of each way are written here by hand, from the reader's words, the rules' boxes and the
// processing rules' box:
// - taken: what acquisition would measure, processing takes, with the same ignored-entries warning
//   when the reader passed an entry over where the measurement does without it; a limits file the
//   definition names that is not there is said by Load's window as it opens (which takes the limits
//   in use, so that its OK asks to save) and by RUN ACQUISITION, which measures with the limits in
//   use, in one box with that warning after it;
// - refused by the reader (a value that makes the file unreadable): the same "ERROR VESK" box
//   everywhere, and Load opens no window;
// - refused by a rule (a relation of the values, or a value the run needs that the reader passed
//   over): RUN ACQUISITION and processing give the rule's box alone, naming after the rule's text
//   what the reader passed over; Load opens the window, which shows what it took and gives that one
//   box as it opens when a list is left without a choice or the reader passed an entry over, and
//   its OK on the definition as read gives it again: one box at each door, the same;
// - refused by processing alone (KARVO on a measurement of one polarisation, of more or fewer cuts
//   or points than it holds, or of a theta beyond what it converts): acquisition takes it;
//   processing gives its rules' one box at the window's opening, at its OK and at RUN;
// - refused by a rule of the range in use (an axis its spherical system does not use, a start
//   beyond its travel, a power above its band, an IF bandwidth its analyzer does not take):
//   acquisition refuses it as a rule's refusal; processing takes it, New data processing's window
//   among it, since the data are on disc and nothing will move;
// - a processing definition written by hand with tools the processing window keeps apart (both
//   compensations, TRAMUL and KARVO): acquisition takes its acquisition; Load data processing
//   refuses it with its box and opens no window, and RUN DATA PROCESSING with the same box.
// A value the reader passed over that a rule of the range judges (a sweep's start) is refused by
// acquisition with the range's box, and by processing with the box of the definition's own rule
// that the value is given.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "acqdef/ProcVesk.h"
#include "acqdef/ReglasVesk.h"
#include "acqdef/VeredictoDefinicion.h"
#include "acqdef/frmVESK.h"
#include "acquisition/VeskConfiguracion.h"
#include "acquisition/VeskVariablesCom.h"
#include "platform/forms/operator.h"
#include "platform/process/process.h"
#include "platform/text/vbtext.h"
#include "processing/EjecutaProcesado.h"
#include "processing/frmProcesado.h"
#include "tests/acqdef/definicion_comun.h"
#include "tests/support/estado_run.h"

namespace corvane::test {
namespace {

const std::string kCarpeta = "C:\\CLIENTES\\ACME\\RADAR\\BOCINA";
const std::string kMed = kCarpeta + "\\AB.MED";
const std::string kPdd = kCarpeta + "\\AB.PDD";
const std::string kCrLf = "\r\n";

// A far-field line sweep of both polarisations: two cuts (ELEV 0 and 90) of an AZIM sweep of 181
// points, at 10 GHz, within every limit of the range template (PNA, 0 dBm from 8 to 18 GHz, ELEV
// limited to -90 to 90).
const std::string kClb =
    "FECHA         01/01/2024    00:00:00\r\n"
    "OPERADOR      Lopez\r\n"
    "CLASIF        NO CLASIFICADO\r\n"
    "DESCRIPCION   Bocina\r\n"
    "DIRECTORIO    ACME\\RADAR\\BOCINA\r\n"
    "FICHDATOS     AB\r\n"
    "LIMITES       C:\\CORVANE\\LIMITES.LIM\r\n"
    "SONDA         D             H/V           3\r\n"
    "MODO          CW\r\n"
    "NO_FREC        1 \r\n"
    "              10.000\r\n"
    "POTENCIA      -10.00\r\n"
    "NO_PROM       100\r\n"
    "TIPO_MEDIDA    1 \r\n"
    "MEDIDA DE CAMPO LEJANO --> BARRIDO POR LINEAS\r\n"
    "SALTO         ELEV          0.00          90.00         90.00         50.00\r\n"
    "BARRIDO       AZIM          -90.00        90.00         1.00          50.00         20.00         C\r\n"
    "FIN\r\n";
// A spherical equatorial one: POL 0 to 180 by 2 (at most 90 modes; radius 20 cm at 10 GHz needs 52).
const std::string kCpee =
    "FECHA         01/01/2024    00:00:00\r\n"
    "OPERADOR      Lopez\r\n"
    "CLASIF        NO CLASIFICADO\r\n"
    "DESCRIPCION   Bocina\r\n"
    "DIRECTORIO    ACME\\RADAR\\BOCINA\r\n"
    "FICHDATOS     AB\r\n"
    "LIMITES       C:\\CORVANE\\LIMITES.LIM\r\n"
    "SONDA         D             H/V           3\r\n"
    "MODO          CW\r\n"
    "NO_FREC        1 \r\n"
    "              10.000\r\n"
    "POTENCIA      -10.00\r\n"
    "NO_PROM       100\r\n"
    "TIPO_MEDIDA    3 \r\n"
    "MEDIDA DE CAMPO PROXIMO ESFERICO --> ECUATORIAL\r\n"
    "SALTO         POL           0.00          180.00        2.00          50.00\r\n"
    "BARRIDO       AZIM          -90.00        90.00         1.00          50.00         20.00         C\r\n"
    "DISTANCIA     350.00\r\n"
    "RADIO_ABP     20.00\r\n"
    "NUMMODOS      60\r\n"
    "FIN\r\n";
// A planar one: EJEX swept 0 to 100 cm by 2, EJEY stepped 0 to 100 by 2, within the template's
// travel of 0 to 10000 cm.
const std::string kCppa =
    "FECHA         01/01/2024    00:00:00\r\n"
    "OPERADOR      Lopez\r\n"
    "CLASIF        NO CLASIFICADO\r\n"
    "DESCRIPCION   Panel\r\n"
    "DIRECTORIO    ACME\\RADAR\\BOCINA\r\n"
    "FICHDATOS     AB\r\n"
    "LIMITES       C:\\CORVANE\\LIMITES.LIM\r\n"
    "SONDA         D             V             3\r\n"
    "MODO          CW\r\n"
    "NO_FREC        1 \r\n"
    "              10.000\r\n"
    "POTENCIA      -10.00\r\n"
    "NO_PROM       100\r\n"
    "TIPO_MEDIDA    6 \r\n"
    "MEDIDA DE CAMPO PROXIMO PLANO --> ADQUISICION\r\n"
    "SALTO         EJEY          0.00          100.00        2.00          50.00\r\n"
    "BARRIDO       EJEX          0.00          100.00        2.00          50.00         20.00         C\r\n"
    "DISTANCIA     350.00\r\n"
    "RADIO_ABP     20.00\r\n"
    "NUMMODOS      \r\n"
    "FIN\r\n";
// The processing definition: KARVO on the one frequency.
const std::string kKarvo =
    "VESK          " + kMed + "\r\n"
    "NO_FREC        1 \r\n"
    "              10.000\r\n"
    "INI_KARVO\r\n"
    "R0            450.00\r\n"
    "LFI0          30.00\r\n"
    "LFI90         20.00\r\n"
    "GSonda        12.50\r\n"
    "CSonda        -20.00\r\n"
    "FIN_KARVO\r\n"
    "FIN\r\n";

// Both compensations, and TRAMUL with KARVO: tools the processing window keeps apart.
const std::string kDosQuindales =
    "VESK          " + kMed + "\r\n"
    "NO_FREC        1 \r\n"
    "              10.000\r\n"
    "INI_QUINDAL\r\n"
    "TEXCIT        1\r\n"
    "FIN_QUINDAL\r\n"
    "INI_QUINDAL_COMPACTO\r\n"
    "TEXCIT        1\r\n"
    "FIN_QUINDAL_COMPACTO\r\n"
    "FIN\r\n";
const std::string kTramulKarvo =
    "VESK          " + kMed + "\r\n"
    "NO_FREC        1 \r\n"
    "              10.000\r\n"
    "INI_TRAMUL\r\n"
    "INSONDA       -1\r\n"
    "ROUT          0\r\n"
    "OUTTHETA_SE   0             10\r\n"
    "OUTPHI_SE     0             9\r\n"
    "OUTSONDA      -1\r\n"
    "FIN_TRAMUL\r\n"
    "INI_KARVO\r\n"
    "R0            450.00\r\n"
    "LFI0          30.00\r\n"
    "LFI90         20.00\r\n"
    "GSonda        12.50\r\n"
    "CSonda        -20.00\r\n"
    "FIN_KARVO\r\n"
    "FIN\r\n";

// QUINDAL on the one frequency (a spherical measurement), and BENTRA on it (a planar one).
const std::string kQuindal =
    "VESK          " + kMed + "\r\n"
    "NO_FREC        1 \r\n"
    "              10.000\r\n"
    "INI_QUINDAL\r\n"
    "TEXCIT        1\r\n"
    "FIN_QUINDAL\r\n"
    "FIN\r\n";
const std::string kBentra =
    "VESK          " + kMed + "\r\n"
    "NO_FREC        1 \r\n"
    "              10.000\r\n"
    "INI_BENTRA\r\n"
    "CENTGIRAR_U   S             10.00\r\n"
    "TRANSF_U      2\r\n"
    "CMPTE_U       1\r\n"
    "FORMATO       3             -30.00\r\n"
    "THETA_U       1.00          5.00\r\n"
    "PHI_U         2.00\r\n"
    "FIN_BENTRA\r\n"
    "FIN\r\n";

enum class Esperado { Tomada, Lectura, Regla, Procesado, Rango, Excluyentes };

struct CajaVista {
  std::string titulo, texto;
  bool operator==(const CajaVista&) const = default;
};
void PrintTo(const CajaVista& c, std::ostream* os) { *os << "[" << c.titulo << "] " << c.texto; }

const std::string kIgnoradas = "Se han ignorado algunas entradas, compruebe la configuración" + kCrLf + kMed + ", line ";
const std::string kAnalisis = "No se pudo analizar el fichero" + kCrLf + "Puede estar dañado" + kCrLf + kMed + ", line ";

struct CasoVeredicto {
  const char* nombre;
  const std::string* base;
  std::vector<std::pair<std::string, std::string>> cambios;  // a text of the base and what replaces it
  Esperado veredicto;
  std::string pasada = {};  // what the reader passed over, after "<file>, line "; empty when nothing
  CajaVista caja = {};           // the refusal's own box (the rule's text alone, for a rule)
  // What the definition window says as it opens, after the warning, of a list it finds without a
  // choice (the window's own boxes of its loading).
  std::vector<CajaVista> apertura = {};
  // The processing definition on it (KARVO unless given).
  const std::string* procesado = &kKarvo;
  // Processing's own box of a refusal, where it is not acquisition's (a value the reader passed
  // over that a rule of the range judges in acquisition).
  std::optional<CajaVista> cajaProcesado = {};
  // The box of a limits file the definition names that cannot be used, as the windows that open on
  // it and RUN ACQUISITION give it.
  std::optional<CajaVista> limites = {};
  // The warning the definition window's OK gives, opened for processing, before it takes the
  // definition (a rule of the range that the definition's own rules hold a warning).
  std::optional<CajaVista> avisoProcesado = {};
};

// One box of several parts, each after the one before with an empty line between them, titled as
// the first: a rule's box, a limits file's, and what the reader passed over ("<file>, line ...").
CajaVista Junta(std::optional<CajaVista> regla, const std::optional<CajaVista>& limites, const std::string& pasada) {
  std::optional<CajaVista> caja = regla;
  for (const std::optional<CajaVista>& parte :
       {limites, pasada.empty() ? std::optional<CajaVista>{} : std::optional<CajaVista>{{"AVISO VESK", kIgnoradas + pasada}}}) {
    if (!parte) continue;
    if (!caja) caja = parte;
    else caja->texto += kCrLf + kCrLf + parte->texto;
  }
  return caja.value_or(CajaVista{});
}

CajaVista CajaDe(const std::string& titulo, const std::string& texto) { return {titulo, texto}; }

// The box of the one frequency's pair, missing beside the data (a line sweep's .CAB and .BIN, a
// near field's .RNF and .BNF).
CajaVista SinPar(bool barrido) {
  const std::string base = kCarpeta + "\\AB_10000";
  return {"DATA PROCESSING WARNING", "Measurement files of the frequencies processed are missing:" + kCrLf + base +
                                         (barrido ? ".CAB" : ".RNF") + kCrLf + base + (barrido ? ".BIN" : ".BNF") + kCrLf +
                                         "Nothing is processed until they are measured, or their frequencies are left out."};
}

// The boxes of the rules of a list left without a choice, which the window's opening gives too.
const CajaVista kSinSonda = CajaDe("AVISO VESK", "El TIPO de SONDA especificado" + kCrLf + "no se encuentra disponible." +
                                                     kCrLf + "Por favor seleccione uno de la lista");
const CajaVista kSinSalto =
    CajaDe("WARNING VESK", "The selected axis for SALTO" + kCrLf + "is not available." + kCrLf + "Please select one of the list");
const CajaVista kSinBarrido =
    CajaDe("WARNING VESK", "The selected axis for BARRIDO" + kCrLf + "is not available." + kCrLf + "Please select one of the list");
const CajaVista kSinModo =
    CajaDe("WARNING VESK", "The selected mode" + kCrLf + "is not available." + kCrLf + "Please select one of the list.");
const CajaVista kLimitesAusentes =
    CajaDe("WARNING VESK", "The selected limit file doesn't exit." + kCrLf + "Loading actual limit file");
CajaVista CajaKarvoTheta(const std::string& fila) {
  return CajaDe("DATA PROCESSING WARNING", "KARVO converts cuts whose theta runs within -90° to 90° through 0°," + kCrLf +
                                               "and the acquisition definition measures theta along " + fila + ":" + kCrLf + kMed);
}

const std::string kDecimal = std::string(text::kDecimalRule);
const std::string kNoEsEntrada = " holds no key: it is no entry of a list whose count is before it.";

std::vector<CasoVeredicto> CasosVeredicto() {
  using V = Esperado;
  const CajaVista potencia = CajaDe("FUERA DE RANGO ", "El rango válido de POTENCIAS es:" + kCrLf + "-50 <= P <= 0.00 (dBm)");
  const CajaVista modos = CajaDe("OUT OF RANGE: INCRTO. (°)", "The selected step doesn't allow to" + kCrLf +
                                                                 "measure the minimum number of modes necesary to" + kCrLf +
                                                                 "do a correct measurement --> Nmin = 52" + kCrLf +
                                                                 "The maximum values is 180/Nmin = 3.46 (°)");
  return {
      // Entries the measurement does without: measured and processed without them, with the warning.
      {"a line of no key", &kClb, {{"FIN\r\n", "XYZ           1\r\nFIN\r\n"}}, V::Tomada,
       "18: \"XYZ\" is no key of an acquisition definition."},
      {"a PROCESO line", &kClb, {{"FIN\r\n", "PROCESO       LINEAS\r\nFIN\r\n"}}, V::Tomada,
       "18: PROCESO is a key of other readers: an acquisition definition has none."},
      {"a key in lower case", &kClb, {{"CLASIF", "clasif"}}, V::Tomada, "3: \"clasif\" is no key of an acquisition definition."},
      {"cal set 9", &kClb, {{"H/V           3", "H/V           9"}}, V::Tomada,
       "8: the cal set \"9\" is none of 1, 2, 3, 4, 5, 6, 7, 8."},
      {"a NO_FREC count that is too small", &kClb, {{"              10.000\r\n", "              10.000\r\n              12.000\r\n"}},
       V::Tomada, "12: the line that begins \"12.000\"" + kNoEsEntrada},
      {"a word after a sweep row's values", &kClb, {{"20.00         C", "20.00         C             X"}}, V::Tomada,
       "17: BARRIDO holds 7 values: \"X\" follows them."},
      {"a one-step row", &kClb, {{"0.00          90.00         90.00", "0.00          0.00          1.00"}}, V::Tomada, "", {}, {},
       &kQuindal},
      // A limits file that is not there, or that cannot be used (passed over by the reader): the
      // limits in use are taken, by the window and by RUN, with the box that says so.
      {"a limits file that is not there", &kClb, {{"C:\\CORVANE\\LIMITES.LIM", "C:\\CORVANE\\NOHAY.LIM"}}, V::Tomada, "", {},
       {}, &kKarvo, {}, kLimitesAusentes},
      {"a limits path that climbs out of its folder", &kClb,
       {{"C:\\CORVANE\\LIMITES.LIM", "C:\\CORVANE\\..\\CORVANE\\LIMITES.LIM"}}, V::Tomada,
       "7: the limits file \"C:\\CORVANE\\..\\CORVANE\\LIMITES.LIM\" cannot be used. A level of dots climbs out of the folder "
       "it is put in.",
       {}, {}, &kKarvo, {}, kLimitesAusentes},
      // Values the measurement needs, passed over: refused by their rules.
      {"probe type X", &kClb, {{"SONDA         D", "SONDA         X"}}, V::Regla, "8: the probe type \"X\" is none of D, S.",
       kSinSonda, {kSinSonda}},
      {"a sweep increment 0.505", &kClb, {{"1.00          50.00", "0.505         50.00"}}, V::Regla,
       "17: the increment \"0.505\" is given beyond the hundredth: the definition window keeps two decimals.",
       CajaDe("OUT OF RANGE: Sweep", "The correct range of INCRTO. is:" + kCrLf + "0.001 <= Incrto. <= 180 (°)")},
      {"NO_FREC 0 before its entry", &kClb, {{"NO_FREC        1 ", "NO_FREC        0 "}}, V::Regla,
       "11: the line that begins \"10.000\"" + kNoEsEntrada,
       CajaDe("WARNING VESK", "Please enter at least one frequency to the measurement.")},
      {"a step axis in lower case", &kClb, {{"SALTO         ELEV", "SALTO         elev"}}, V::Regla,
       "16: the step axis \"elev\" is none of AZIM, ROLL, ELEV, POL, EJEX, EJEY.", kSinSalto, {kSinSalto}},
      {"a sweep axis FOO", &kClb, {{"BARRIDO       AZIM", "BARRIDO       FOO "}}, V::Regla,
       "17: the sweep axis \"FOO\" is none of AZIM, ROLL, ELEV, POL, EJEX, EJEY.", kSinBarrido, {kSinBarrido}},
      {"mode XX", &kClb, {{"MODO          CW", "MODO          XX"}}, V::Regla, "9: the frequency mode \"XX\" is none of CW, LF, MF.",
       kSinModo, {kSinModo}},
      {"a step increment 2.005 with modes", &kCpee, {{"2.00          50.00", "2.005         50.00"}}, V::Regla,
       "16: the increment \"2.005\" is given beyond the hundredth: the definition window keeps two decimals.",
       CajaDe("FUERA DE RANGO: Step", "El rango válido de INCRTO. es:" + kCrLf + "0.001 <= Incrto. <= 180 (°)")},
      // Values acquisition refuses as they stand.
      {"a sweep from 90 to -90", &kClb, {{"-90.00        90.00", "90.00         -90.00"}}, V::Regla, "",
       CajaDe("OUT OF RANGE: Sweep", "Initial value must be lower than final value." + kCrLf + "Ini. Coord. < Fin. Coord.")},
      {"a sweep increment 0.70", &kClb, {{"1.00          50.00", "0.70          50.00"}}, V::Regla, "",
       CajaDe("OUT OF RANGE: Sweep", "Step value must be " + kCrLf + "divisor of 360°")},
      // Beyond the span too: the window puts back the largest divisor of the turn the increment's
      // range takes, and its box is the only one.
      {"a sweep increment 800", &kClb, {{"1.00          50.00", "800.00        50.00"}}, V::Regla, "",
       CajaDe("OUT OF RANGE: Sweep", "Step value must be " + kCrLf + "divisor of 360°")},
      // A step standing still by no increment, on the range's limited ELEV: the axis's travel holds
      // the increment in acquisition, any axis's in processing.
      {"a step row standing still by 0.00", &kClb,
       {{"ELEV          0.00          90.00         90.00", "ELEV          0.00          0.00          0.00 "}}, V::Regla, "",
       CajaDe("FUERA DE RANGO: Step", "El rango válido de INCRTO. es:" + kCrLf + "0.001 <= Incrto. <= 90.00 (°)"), {}, &kKarvo,
       CajaDe("FUERA DE RANGO: Step", "El rango válido de INCRTO. es:" + kCrLf + "0.001 <= Incrto. <= 360 (°)")},
      {"a step increment 0.00 with modes", &kCpee, {{"2.00          50.00", "0.00          50.00"}}, V::Regla, "",
       CajaDe("FUERA DE RANGO: Step", "El rango válido de INCRTO. es:" + kCrLf + "0.001 <= Incrto. <= 180 (°)")},
      // A step row standing still is one step: its increment counts the modes all the same, and an
      // increment of 0 counts none. Its own box, wherever the definition goes (the template's POL
      // turns freely: the range holds it to the turn, as the definition does).
      {"a step row standing still by 0.00 with modes", &kCpee,
       {{"POL           0.00          180.00        2.00", "POL           0.00          0.00          0.00"}}, V::Regla, "",
       CajaDe("FUERA DE RANGO: Step", "El rango válido de INCRTO. es:" + kCrLf + "0.001 <= Incrto. <= 360 (°)")},
      {"a step increment that does not divide its span", &kClb, {{"0.00          90.00         90.00", "0.00          90.00         40.00"}},
       V::Regla, "",
       CajaDe("OUT OF RANGE: Step", "The increment 40.00 (°) does not divide the span of SALTO ELEV from 0.00 to 90.00:" + kCrLf +
                                       "the last step would pass the end. Please change the increment or the range.")},
      // A value a rule of the range judges, passed over: the range's box in acquisition, the
      // definition's own in processing.
      {"a sweep start -90.005", &kClb, {{"AZIM          -90.00", "AZIM          -90.005"}}, V::Regla,
       "17: the start \"-90.005\" is given beyond the hundredth: the definition window keeps two decimals.",
       CajaDe("OUT OF RANGE: Sweep", "The correct range of ANG. I. is:" + kCrLf + "-359.00 <= Ang. I. <= 359.00 (°)"), {},
       &kKarvo, CajaDe("OUT OF RANGE: Sweep", "The definition gives no value of ANG. I.")},
      // What the range in use can do now: acquisition's rules alone. The data are on disc.
      // A power passed over is refused by the power's rule of the range; processing, which does
      // not need it, takes the definition with the warning.
      {"the power's key in lower case", &kClb, {{"POTENCIA", "potencia"}}, V::Rango,
       "12: \"potencia\" is no key of an acquisition definition.", potencia},
      {"power -5,00", &kClb, {{"POTENCIA      -10.00", "POTENCIA      -5,00"}}, V::Rango,
       "12: the power \"-5,00\" " + kDecimal + ".", potencia},
      {"a power above the band", &kClb, {{"POTENCIA      -10.00", "POTENCIA      5.00"}}, V::Rango, "", potencia},
      {"an ELEV start at -100", &kClb, {{"ELEV          0.00          90.00 ", "ELEV          -100.00       -10.00"}}, V::Rango, "",
       CajaDe("FUERA DE RANGO: Step", "El rango válido de ANG. I. es:" + kCrLf + "-90.00 <= Ang. I. <= 90.00 (°)")},
      // Start and end beyond the travel: the start's box alone, though the start put back (-90) lies
      // beyond the end; the same with a sweep beyond the turn.
      {"ELEV stepped from -120 to -100", &kClb,
       {{"ELEV          0.00          90.00         90.00", "ELEV          -120.00       -100.00       10.00"}}, V::Rango, "",
       CajaDe("FUERA DE RANGO: Step", "El rango válido de ANG. I. es:" + kCrLf + "-90.00 <= Ang. I. <= 90.00 (°)"), {},
       &kQuindal},
      {"AZIM swept from -400 to -380", &kClb, {{"AZIM          -90.00        90.00 ", "AZIM          -400.00       -380.00"}},
       V::Rango, "", CajaDe("OUT OF RANGE: Sweep", "The correct range of ANG. I. is:" + kCrLf + "-359.00 <= Ang. I. <= 359.00 (°)"),
       {}, &kQuindal},
      {"an IF bandwidth of 5000", &kClb, {{"NO_PROM       100", "NO_PROM       5000"}}, V::Rango, "",
       CajaDe("FUERA DE RANGO  (SIN DECIMALES)", "El rango válido de PROMEDIOS es:" + kCrLf + "1 <= Np <= 4096")},
      {"a spherical sweep of ROLL, which the range's spherical system does not use", &kCpee,
       {{"BARRIDO       AZIM", "BARRIDO       ROLL"}}, V::Rango, "", kSinBarrido, {kSinBarrido}, &kQuindal},
      {"a plane stepped from -50 cm", &kCppa, {{"EJEY          0.00", "EJEY          -50.00"}}, V::Rango, "",
       CajaDe("FUERA DE RANGO: Step", "El rango válido de COORD. INI. es:" + kCrLf + "0.00 <= Coord. Ini. <= 10000.00 (cm)"), {},
       &kBentra},
      // A step too coarse for the modes its radius needs at its highest frequency (20 cm at 10 GHz:
      // 52; 180 / 4 allows 45): acquisition would measure data no transformation can use, and
      // refuses it; data measured so are processed, with the box as a warning at the window's OK.
      {"a step too coarse for the modes", &kCpee, {{"2.00          50.00", "4.00          50.00"}, {"NUMMODOS      60", "NUMMODOS      45"}},
       V::Rango, "", modos, {}, &kQuindal, {}, {}, modos},
      // Values the reader refuses: the file is not one Load opens.
      {"a frequency with a comma", &kClb, {{"              10.000", "              9,5"}}, V::Lectura, "",
       CajaDe("ERROR VESK", kAnalisis + "11: the frequency \"9,5\" is not a frequency in GHz (digits and at most one \".\", above "
                                       "0, at most 11 characters).")},
      {"a measurement type of no number", &kClb, {{"TIPO_MEDIDA    1 ", "TIPO_MEDIDA    X "}}, V::Lectura, "",
       CajaDe("ERROR VESK", kAnalisis + "14: the measurement type \"X\" is not a whole number (digits and an optional \"-\").")},
      {"a data-file prefix of a dot", &kClb, {{"FICHDATOS     AB", "FICHDATOS     A."}}, V::Lectura, "",
       CajaDe("ERROR VESK", "Nombre del Fichero de Datos no válido: A." + kCrLf + "El fichero puede estar dañado")},
      // Acquisition measures it; KARVO cannot convert it.
      {"one polarisation under KARVO", &kClb, {{"H/V           3", "H             3"}}, V::Procesado, "",
       CajaDe("DATA PROCESSING WARNING", "KARVO needs both polarisations of the measurement (H/V or C/X)," + kCrLf +
                                            "and the acquisition definition measures only H:" + kCrLf + kMed)},
      // KARVO holds two cuts of 801 points at most: its largest pair is processed, one more cut or
      // one more point is not, and neither is one cut alone.
      {"two cuts of 801 points under KARVO", &kClb, {{"-90.00        90.00         1.00", "-80.00        80.00         0.20"}},
       V::Tomada},
      {"three cuts under KARVO", &kClb, {{"0.00          90.00         90.00", "0.00          90.00         45.00"}},
       V::Procesado, "",
       CajaDe("DATA PROCESSING WARNING", "KARVO takes 2 cuts of 4 to 801 points each," + kCrLf +
                                            "and the acquisition definition measures 3 cuts of 181 points:" + kCrLf + kMed)},
      {"one cut under KARVO", &kClb, {{"0.00          90.00         90.00", "0.00          0.00          90.00"}},
       V::Procesado, "",
       CajaDe("DATA PROCESSING WARNING", "KARVO takes 2 cuts of 4 to 801 points each," + kCrLf +
                                            "and the acquisition definition measures 1 cut of 181 points:" + kCrLf + kMed)},
      {"cuts of 802 points under KARVO", &kClb, {{"-90.00        90.00         1.00", "-80.00        80.20         0.20"}},
       V::Procesado, "",
       CajaDe("DATA PROCESSING WARNING", "KARVO takes 2 cuts of 4 to 801 points each," + kCrLf +
                                            "and the acquisition definition measures 2 cuts of 802 points:" + kCrLf + kMed)},
      // KARVO converts theta within -90 to 90 degrees, through 0: its far field beyond is the forward
      // one folded (f(theta) = f(180 - theta)), and a cut without theta 0 has no sample to refer
      // its plane to.
      {"a whole turn under KARVO", &kClb, {{"-90.00        90.00         1.00", "-180.00       179.00        1.00"}},
       V::Procesado, "", CajaKarvoTheta("BARRIDO AZIM from -180.00 to 179.00")},
      {"theta from 10 to 90 under KARVO", &kClb, {{"-90.00        90.00         1.00", "10.00         90.00         1.00"}},
       V::Procesado, "", CajaKarvoTheta("BARRIDO AZIM from 10.00 to 90.00")},
      // The range template's line sweep, taken to KARVO on the first day: every condition in one box.
      {"the template's line sweep under KARVO", &kClb,
       {{"H/V           3", "H             3"},
        {"0.00          90.00         90.00", "-10.00        10.00         1.00 "},
        {"-90.00        90.00         1.00", "-180.00       179.00        1.00"}},
       V::Procesado, "",
       CajaDe("DATA PROCESSING WARNING",
              "KARVO needs both polarisations of the measurement (H/V or C/X)," + kCrLf +
                  "and the acquisition definition measures only H;" + kCrLf +
                  "KARVO takes 2 cuts of 4 to 801 points each," + kCrLf +
                  "and the acquisition definition measures 21 cuts of 360 points;" + kCrLf +
                  "KARVO converts cuts whose theta runs within -90° to 90° through 0°," + kCrLf +
                  "and the acquisition definition measures theta along BARRIDO AZIM from -180.00 to 179.00:" + kCrLf + kMed)},
      // A processing definition written by hand with tools the window keeps apart: the acquisition
      // is measured, and the processing definition refused at its opening and at RUN.
      {"a QUINDAL and a QUINDAL COMPACTO block", &kClb, {}, V::Excluyentes, "",
       CajaDe("DATA PROCESSING WARNING",
              "The data processing file holds a QUINDAL and a QUINDAL COMPACTO block (the two compensations)," + kCrLf +
                  "which exclude each other: each leaves its result under the same names." + kCrLf + kPdd + kCrLf +
                  "Please keep one of them."),
       {}, &kDosQuindales},
      {"a TRAMUL and a KARVO block", &kClb, {}, V::Excluyentes, "",
       CajaDe("DATA PROCESSING WARNING",
              "The data processing file holds a TRAMUL or MOLTEP and a KARVO block (two far-field transformations)," +
                  kCrLf + "which exclude each other: each leaves its result under the same names." + kCrLf + kPdd + kCrLf +
                  "Please keep one of them."),
       {}, &kTramulKarvo},
  };
}

class VeredictoUnico : public EscenarioDefinicion {
 protected:
  void SetUp() override {
    EscenarioDefinicion::SetUp();
    DirectorioInstalacion = "C:\\CORVANE\\VESK.QUI";
    DirectorioTemporal = "C:\\TMP";
    DirectorioHerramientas = "C:\\CORVANE\\EXE";
    for (const std::string& c : {DirectorioInstalacion, DirectorioTemporal, DirectorioHerramientas, kCarpeta})
      CreaRutaCompleta(c);
    std::string fid;
    for (auto [clave, valor] : std::vector<std::pair<std::string, std::string>>{{"EQUIPOS", "C:\\CORVANE\\EQUIPOS.EQU"},
                                                                               {"DIRECTOR", "C:\\CORVANE\\DIRECTOR.DIR"},
                                                                               {"LIMITES", "C:\\CORVANE\\LIMITES.LIM"},
                                                                               {"CONTROLADORES", "C:\\CORVANE\\CONTROLADORES.CNT"},
                                                                               {"EXE", "C:\\CORVANE\\EXE"},
                                                                               {"VESK", kMed}})
      fid += text::Zoned({clave, valor}) + kCrLf;
    paths::WriteAll(DirectorioInstalacion + "\\VESK.FID", fid + "FIN" + kCrLf);
    paths::WriteAll(kPdd, kKarvo);
    forms::SetMessageBoxHandler([this](const forms::MessageBoxRequest& r) {
      cajas_.push_back({r.title, r.prompt});
      return forms::vbOK;
    });
    VistaPrincipal.textoVesk = [](const std::string&) {};
  }
  void TearDown() override {
    VistaPrincipal = SalidaPrincipal{};
    LimpiaEstadoRun();
    EscenarioDefinicion::TearDown();
  }
  std::vector<CajaVista> Desde(std::size_t n) const { return {cajas_.begin() + static_cast<long>(n), cajas_.end()}; }

  // Load acquisition, or New data processing (`paraProcesado`: the definition window opened for
  // processing on the file, Load's parser first): the parser's boxes, then (when it takes the file)
  // those of the window's opening and of its OK, and whether OK closed it.
  struct Carga {
    std::vector<CajaVista> analisis, apertura, ok;
    bool ventana = false, cerrada = false;
  };
  Carga CargaDefinicion(bool paraProcesado) {
    Carga c;
    std::size_t n = cajas_.size();
    const bool tomada = AnalizaFicheroAdquisicion(kMed);
    c.analisis = Desde(n);
    if (!tomada) return c;
    FicheroProcesoAnterior.clear();
    FicheroProcesoActual = kMed;
    CargandoDefinicion = -1;
    n = cajas_.size();
    host.OnModal<frmVESK>([&](frmVESK& f) {
      c.ventana = true;
      c.apertura = Desde(n);
      if (paraProcesado) {
        EXPECT_EQ(f.Caption(), "ADQUISICIÓN DE DATOS - PROCESADO DE DATOS");
      }
      const std::size_t antes = cajas_.size();
      forms::Operator::Click(f.cmdAceptar);
      c.ok = Desde(antes);
      c.cerrada = !f.IsLoaded();
      if (f.IsLoaded()) forms::Operator::CloseBox(f);
    });
    DefinicionParaProcesado = paraProcesado;
    forms::The<frmVESK>().Show(forms::vbModal);
    EXPECT_FALSE(DefinicionParaProcesado) << "the window takes the flag as it opens";
    return c;
  }
  // RUN ACQUISITION's configuration stage on the file.
  std::vector<CajaVista> CorreAdquisicion(bool& corre) {
    const std::size_t n = cajas_.size();
    RecuperandoAdquisicion = false;
    corre = CargaConfiguracionAdquisicion();
    TerminaAdquisicion();
    MuestrasAdquisicion.Libera();
    return Desde(n);
  }
  // Load data processing: the boxes of the window's opening and of its OK, and whether OK closed it
  // (`abierta`: the window opened at all).
  struct Procesado {
    std::vector<CajaVista> apertura, ok;
    bool abierta = false, cerrada = false;
  };
  Procesado CargaProcesado() {
    Procesado p;
    const std::size_t n = cajas_.size();
    FicheroProcesoAnterior.clear();
    FicheroProcesoActual = kPdd;
    CargandoDefinicion = -1;
    host.OnModal<frmProcesado>([&](frmProcesado& f) {
      p.abierta = true;
      p.apertura = Desde(n);
      const std::size_t antes = cajas_.size();
      forms::Operator::Click(f.cmdAceptar);
      p.ok = Desde(antes);
      p.cerrada = !f.IsLoaded();
      if (f.IsLoaded()) forms::Operator::Click(f.cmdCancelar);
    });
    MuestraProcesado(nullptr);
    if (!p.abierta) p.apertura = Desde(n);
    return p;
  }
  std::vector<CajaVista> CorreProcesado() {
    const std::size_t n = cajas_.size();
    CorridaProcesado corrida;
    EXPECT_FALSE(EjecutaProcesado(corrida, kPdd, {[](const std::string&) {}, [] {}}));
    return Desde(n);
  }

  std::vector<CajaVista> cajas_;
};

TEST_F(VeredictoUnico, LoadRunAndProcessingGiveEachDefinitionFileOneVerdictWithTheSameBoxes) {
  using V = Esperado;
  int casos = 0;
  for (const CasoVeredicto& c : CasosVeredicto()) {
    SCOPED_TRACE(c.nombre);
    ++casos;
    std::string texto = *c.base;
    for (const auto& [antes, despues] : c.cambios) {
      const std::size_t at = texto.find(antes);
      ASSERT_NE(at, std::string::npos) << antes;
      texto.replace(at, antes.size(), despues);
    }
    paths::WriteAll(kMed, texto);
    paths::WriteAll(kPdd, *c.procesado);
    const std::vector<CajaVista> aviso =
        c.pasada.empty() ? std::vector<CajaVista>{} : std::vector<CajaVista>{{"AVISO VESK", kIgnoradas + c.pasada}};
    // A definition acquisition takes: the limits file it names that cannot be used, and what the
    // reader passed over, in one box.
    const std::vector<CajaVista> avisoAdquisicion =
        c.limites ? std::vector<CajaVista>{Junta(c.limites, std::nullopt, c.pasada)} : aviso;
    // The refusal's one box where a definition is run: a rule's names what the reader passed over.
    const bool regla = c.veredicto == V::Regla || c.veredicto == V::Rango;
    const CajaVista unica = regla ? Junta(c.caja, std::nullopt, c.pasada) : c.caja;
    // Processing's: the same, or its own.
    const CajaVista unicaProcesado =
        c.veredicto == V::Regla ? Junta(c.cajaProcesado.value_or(c.caja), std::nullopt, c.pasada) : c.cajaProcesado.value_or(c.caja);
    // Taken by processing: what acquisition measures, and what only the range in use refuses.
    const bool procesable = c.veredicto == V::Tomada || c.veredicto == V::Rango;
    // Taken by acquisition: its processing definition aside.
    const bool medible = c.veredicto == V::Tomada || c.veredicto == V::Procesado || c.veredicto == V::Excluyentes;

    // 1. Load acquisition.
    const Carga carga = CargaDefinicion(false);
    if (c.veredicto == V::Lectura) {
      EXPECT_EQ(carga.analisis, std::vector<CajaVista>{c.caja});
      EXPECT_FALSE(carga.ventana);
    } else {
      EXPECT_TRUE(carga.analisis.empty()) << carga.analisis.front().texto;
      // As it opens, the window says in one box the box RUN gives a definition refused when a list
      // is left without a choice or a value was passed over; of one taken, what RUN says of it.
      std::vector<CajaVista> apertura = regla ? c.apertura : avisoAdquisicion;
      if (regla && !c.pasada.empty()) apertura = {unica};
      EXPECT_EQ(carga.apertura, apertura);
      if (regla) {
        EXPECT_EQ(carga.ok, std::vector<CajaVista>{unica});
        EXPECT_FALSE(carga.cerrada);
      } else if (c.limites) {
        // The window took the limits in use: its OK asks to save them (the test's answer, OK, is
        // none of Yes, No: the window stays open).
        EXPECT_EQ(carga.ok, (std::vector<CajaVista>{{"WARNING", "The configuration has changed, Do you want to save the changes?"}}));
        EXPECT_FALSE(carga.cerrada);
      } else {
        EXPECT_EQ(carga.ok, std::vector<CajaVista>{});
        EXPECT_TRUE(carga.cerrada);
      }
    }

    // 2. RUN ACQUISITION.
    bool corre = false;
    const std::vector<CajaVista> run = CorreAdquisicion(corre);
    if (medible) {
      EXPECT_TRUE(corre);
      EXPECT_EQ(run, avisoAdquisicion);
    } else {
      EXPECT_FALSE(corre);
      EXPECT_EQ(run, std::vector<CajaVista>{unica});
    }

    // 3. New data processing: the definition window, opened for processing, judges the definition
    // as processing does; its OK takes what processing takes (the range in use aside: the axes the
    // equipment's systems use are not judged, nor shown missing as it opens).
    const Carga nueva = CargaDefinicion(true);
    if (c.veredicto == V::Lectura) {
      EXPECT_EQ(nueva.analisis, std::vector<CajaVista>{c.caja});
      EXPECT_FALSE(nueva.ventana);
    } else {
      EXPECT_TRUE(nueva.analisis.empty());
      std::vector<CajaVista> apertura = c.veredicto == V::Regla ? c.apertura : avisoAdquisicion;
      if (c.veredicto == V::Regla && !c.pasada.empty()) apertura = {unicaProcesado};
      EXPECT_EQ(nueva.apertura, apertura);
      if (c.veredicto == V::Regla) {
        EXPECT_EQ(nueva.ok, std::vector<CajaVista>{unicaProcesado});
        EXPECT_FALSE(nueva.cerrada);
      } else if (c.limites) {
        EXPECT_EQ(nueva.ok, (std::vector<CajaVista>{{"WARNING", "The configuration has changed, Do you want to save the changes?"}}));
        EXPECT_FALSE(nueva.cerrada);
      } else {
        EXPECT_EQ(nueva.ok, c.avisoProcesado ? std::vector<CajaVista>{*c.avisoProcesado} : std::vector<CajaVista>{});
        EXPECT_TRUE(nueva.cerrada);
      }
    }

    // 4. Load data processing, and the window's OK.
    const Procesado procesado = CargaProcesado();
    if (c.veredicto == V::Excluyentes) {
      // Refused as it opens: the window does not open.
      EXPECT_EQ(procesado.apertura, std::vector<CajaVista>{c.caja});
      EXPECT_FALSE(procesado.abierta);
    } else if (procesable) {
      std::vector<CajaVista> apertura = aviso;
      apertura.push_back(SinPar(c.base == &kClb));
      EXPECT_EQ(procesado.apertura, apertura);
      EXPECT_EQ(procesado.ok, std::vector<CajaVista>{SinPar(c.base == &kClb)});
      EXPECT_TRUE(procesado.cerrada);
    } else if (c.veredicto == V::Procesado) {
      EXPECT_EQ(procesado.apertura, std::vector<CajaVista>{c.caja});
      EXPECT_EQ(procesado.ok, std::vector<CajaVista>{c.caja});
      EXPECT_FALSE(procesado.cerrada);
    } else {
      EXPECT_EQ(procesado.apertura, std::vector<CajaVista>{unicaProcesado});
      EXPECT_EQ(procesado.ok, std::vector<CajaVista>{unicaProcesado});
      EXPECT_FALSE(procesado.cerrada);
    }

    // 5. RUN DATA PROCESSING: a definition taken goes on to its measurement pair (which no case
    // has), and stops at its box; any other stops at its one box.
    const std::vector<CajaVista> proceso = CorreProcesado();
    if (procesable) {
      std::vector<CajaVista> esperadas = aviso;
      esperadas.push_back(SinPar(c.base == &kClb));
      EXPECT_EQ(proceso, esperadas);
    } else if (c.veredicto == V::Procesado || c.veredicto == V::Excluyentes) {
      EXPECT_EQ(proceso, std::vector<CajaVista>{c.caja});
    } else {
      EXPECT_EQ(proceso, std::vector<CajaVista>{unicaProcesado});
    }
  }
  std::cout << "ONE VERDICT TABLE: " << casos << " definition files, each through Load acquisition, RUN ACQUISITION, "
            << "New data processing, Load data processing and RUN DATA PROCESSING" << std::endl;
}

// A processing definition written by hand, broken in one of processing's own rules at a time (or
// two, in one case), beside an acquisition definition that acquisition takes: Load data
// processing (the window's opening), the window's OK and RUN DATA PROCESSING refuse it alike,
// each with the same boxes, and RUN starts no tool. The boxes are written here by hand from the
// rules' words and the checks' range boxes. Where the window's wording is its own (the excitation
// box of OK ends with a stop, as the window's OK has always said it), OK's boxes are given apart.
// A tool whose values its checks refuse is shown forced as the window opens; the operator closes
// it without correcting them, and OK refuses them as the opening did. A tool that cannot take the
// measurement at all is not shown: no value of its window could be taken.
struct CasoProceso {
  const char* nombre;
  const std::string* base;
  std::vector<std::pair<std::string, std::string>> cambios;  // of the acquisition definition
  std::string procesado;
  std::vector<CajaVista> cajas;
  std::optional<std::vector<CajaVista>> cajasOk = {};
  std::string forzada = {};  // the tool window the opening shows forced
};

// A processing definition on the one acquisition definition: its frequencies and its blocks.
std::string Pdd(const std::vector<std::string>& frecuencias, const std::string& bloques) {
  std::string s = "VESK          " + kMed + "\r\nNO_FREC        " + std::to_string(frecuencias.size()) + " \r\n";
  for (const std::string& f : frecuencias) s += "              " + f + "\r\n";
  return s + bloques + "FIN\r\n";
}

const std::string kBloqueTramul =
    "INI_TRAMUL\r\nINSONDA       -1\r\nROUT          0\r\nOUTTHETA_SE   0             10\r\n"
    "OUTPHI_SE     0             9\r\nOUTSONDA      -1\r\nFIN_TRAMUL\r\n";
std::string BloqueKarvo(const std::string& r0) {
  return "INI_KARVO\r\nR0            " + r0 + "\r\nLFI0          30.00\r\nLFI90         20.00\r\nGSonda        12.50\r\n"
         "CSonda        -20.00\r\nFIN_KARVO\r\n";
}

std::vector<CasoProceso> CasosProceso() {
  const std::string aviso = "DATA PROCESSING WARNING";
  const std::string esferica =
      "TRAMUL/MOLTEP transforms a spherical near-field measurement (Campo Próx. Esfér. -Ecuat. or Campo Próx. Esfér. -Polar.)," +
                               kCrLf + "and the acquisition definition measures ";
  const std::string noMedida = "Each frequency processed must be one the acquisition measures," + kCrLf +
                               "and the acquisition definition does not measure ";
  const CajaVista r0 = CajaDe("FUERA DE RANGO KARVO", "El rango válido de RADIO de la MEDIDA de CAMPO de Fresnel es:" + kCrLf +
                                                         "0.01 <= r <= 20000 (cm)");
  const std::string excitacion = "Selected excitation type" + kCrLf + "is not available." + kCrLf + "Please select one of the list";
  return {
      // The spherical transformation, which the window offers for a line sweep too.
      {"TRAMUL on a line sweep", &kClb, {}, Pdd({"10.000"}, kBloqueTramul),
       {CajaDe(aviso, esferica + "Campo Lej. -Barr. Líneas:" + kCrLf + kMed)}},
      {"MOLTEP on a planar measurement", &kCppa, {},
       Pdd({"10.000"}, "INI_MOLTEP\r\nINSONDA       -1\r\nROUT          0\r\nOUTTHETA_SE   0             10\r\n"
                       "OUTPHI_SE     0             9\r\nOUTSONDA      -1\r\nFIN_MOLTEP\r\n"),
       {CajaDe(aviso, esferica + "Campo Próx. Plano. -Adqui.:" + kCrLf + kMed)}},
      // A frequency whose measurement the acquisition does not make.
      {"11.000 GHz beside an acquisition of 10 GHz", &kClb, {}, Pdd({"10.000", "11.000"}, BloqueKarvo("450.00")),
       {CajaDe(aviso, noMedida + "11.000 GHz:" + kCrLf + kMed)}},
      // Both at once: one box.
      {"TRAMUL on a line sweep at 9 and 11 GHz", &kClb, {}, Pdd({"9.000", "10.000", "11.000"}, kBloqueTramul),
       {CajaDe(aviso, noMedida + "9.000, 11.000 GHz;" + kCrLf + esferica + "Campo Lej. -Barr. Líneas:" + kCrLf + kMed)}},
      // A rule of KARVO's, as for the acquisition definitions above.
      {"KARVO of one polarisation", &kClb, {{"H/V           3", "H             3"}}, Pdd({"10.000"}, BloqueKarvo("450.00")),
       {CajaDe(aviso, "KARVO needs both polarisations of the measurement (H/V or C/X)," + kCrLf +
                          "and the acquisition definition measures only H:" + kCrLf + kMed)}},
      // Nothing to run.
      {"no tool block", &kClb, {}, Pdd({"10.000"}, ""),
       {CajaDe(aviso, "Data processing must have at least one compensation or transformation." + kCrLf + "Please select one.")}},
      // A tool's own values: the box of its check, the tool's window forced at Load.
      {"KARVO with R0 0", &kClb, {}, Pdd({"10.000"}, BloqueKarvo("0")), {r0}, {}, "frmKARVO"},
      {"KARVO with R0 -300", &kClb, {}, Pdd({"10.000"}, BloqueKarvo("-300")), {r0}, {}, "frmKARVO"},
      {"TRAMUL without its input probe file", &kCpee, {},
       Pdd({"10.000"}, "INI_TRAMUL\r\nINSONDA       1             C:\\CALIBRACIONES\\NO.PRB\r\nROUT          0\r\n"
                       "OUTTHETA_SE   0             10\r\nOUTPHI_SE     0             9\r\nOUTSONDA      -1\r\nFIN_TRAMUL\r\n"),
       {CajaDe("WARNING TRAMUL/MOLTEP", "There isn't any selected input coefficient file." + kCrLf + "Please select one.")}, {},
       "frmTRAMUL_MOLTEP"},
      {"BENTRA rotating by 400 degrees", &kCppa, {},
       Pdd({"10.000"}, "INI_BENTRA\r\nCENTGIRAR_U   S             400.00\r\nTRANSF_U      1\r\nCMPTE_U       1\r\n"
                       "FORMATO       2             0.00\r\nFACTEXP       4             4\r\nFIN_BENTRA\r\n"),
       {CajaDe("FUERA DE RANGO BENTRA", "El rango válido de ÁNGULO DE GIRO es:" + kCrLf + "-360 <= Ang <= 360 (°)")}, {},
       "frmBENTRA"},
      {"TRAMUL on a sphere whose step counts 1 mode", &kCpee,
       {{"0.00          180.00        2.00", "0.00          180.00        180.00"}, {"NUMMODOS      60", "NUMMODOS      1"}},
       Pdd({"10.000"}, kBloqueTramul),
       {CajaDe(aviso, "TRAMUL/MOLTEP takes at least 1 theta mode and 1 phi mode, one fewer than the theta modes the step counts," +
                          kCrLf + "and the acquisition definition's SALTO POL from 0.00 to 180.00 by 180.00 counts 1 mode:" +
                          kCrLf + kMed)}},
      // The excitation of a QUINDAL step: the window's OK says it with a stop.
      {"QUINDAL without TEXCIT", &kClb, {}, Pdd({"10.000"}, "INI_QUINDAL\r\nFIN_QUINDAL\r\n"), {CajaDe(aviso, excitacion)},
       std::vector<CajaVista>{CajaDe(aviso, excitacion + ".")}},
  };
}

TEST_F(VeredictoUnico, EachProcessingRuleRefusesItsDefinitionAlikeAtLoadOkAndRun) {
  // The one frequency's pair beside the data, of a line sweep and of a near field: each case shows
  // its rule's boxes alone.
  for (const char* e : {".CAB", ".BIN", ".RNF", ".BNF"}) paths::WriteAll(kCarpeta + "\\AB_10000" + e, "");
  int casos = 0;
  std::vector<std::string> programas;
  process::WatchChildren({[&](const process::Command& c, const process::fs::path&, bool) { programas.push_back(c.Name()); },
                          nullptr});
  for (const CasoProceso& c : CasosProceso()) {
    SCOPED_TRACE(c.nombre);
    ++casos;
    std::string med = *c.base;
    for (const auto& [antes, despues] : c.cambios) {
      ASSERT_NE(med.find(antes), std::string::npos) << antes;
      med.replace(med.find(antes), antes.size(), despues);
    }
    paths::WriteAll(kMed, med);
    paths::WriteAll(kPdd, c.procesado);

    // Load data processing: the boxes as the window opens (and the tool window it forces, which
    // the operator closes as it is), then those of its OK, which leaves the window open.
    const std::size_t n = cajas_.size();
    std::vector<CajaVista> apertura, ok;
    std::string forzada;
    bool abierta = false, cerrada = false;
    for (const char* herramienta : {"frmTRAMUL_MOLTEP", "frmKARVO", "frmRAVUN", "frmLISOT", "frmBENTRA"})
      if (c.forzada == herramienta)
        host.OnModal(herramienta, [&](forms::Form& f) {
          forzada = f.Name();
          forms::Operator::CloseBox(f);
        });
    FicheroProcesoAnterior.clear();
    FicheroProcesoActual = kPdd;
    CargandoDefinicion = -1;
    host.OnModal<frmProcesado>([&](frmProcesado& f) {
      abierta = true;
      apertura = Desde(n);
      const std::size_t antes = cajas_.size();
      forms::Operator::Click(f.cmdAceptar);
      ok = Desde(antes);
      cerrada = !f.IsLoaded();
      if (f.IsLoaded()) forms::Operator::Click(f.cmdCancelar);
    });
    MuestraProcesado(nullptr);
    EXPECT_TRUE(abierta);
    EXPECT_EQ(apertura, c.cajas);
    EXPECT_EQ(forzada, c.forzada);
    EXPECT_EQ(ok, c.cajasOk.value_or(c.cajas));
    EXPECT_FALSE(cerrada);
    EXPECT_FALSE(paths::FileExists(kCarpeta + "\\AB_10000.DAT"));

    // RUN DATA PROCESSING: the same boxes, and no tool.
    EXPECT_EQ(CorreProcesado(), c.cajas);
    EXPECT_TRUE(programas.empty()) << programas.front();
  }
  process::WatchChildren({});
  std::cout << "ONE PROCESSING VERDICT TABLE: " << casos << " processing definitions, each through Load data processing, "
            << "its OK and RUN DATA PROCESSING" << std::endl;
}

// Every tool block a processing definition can hold, written by hand beside a measurement of each
// type, through every door: the window's offers (New data processing), Load data processing (the
// window's opening), its OK and RUN DATA PROCESSING. Which type each tool takes is written here by
// hand, from what each tool does: QUINDAL corrects the two functions of a line sweep, a probe
// calibration or a sphere; the compact range's QUINDAL reads two cuts, and a calibration's pair
// holds four; TRAMUL and MOLTEP transform a sphere; KARVO two Fresnel-zone cuts of a line sweep
// or a sphere; RAVUN a cylinder; LISOT and BENTRA a plane. A tool the type does not take is not
// offered, and is refused at each door with one box naming the tool and the type; its values are
// not judged (no tool window forced) and RUN starts no tool, although the measurement pair is
// there. One the type takes gets no such box: with one half of its pair taken away, each door
// names the file missing in one box (the window's opening and OK go on), and RUN starts no tool
// either. Each measurement below is one every tool it takes accepts as it is.
struct TipoEnTabla {
  const char* clave;
  std::string med, texto, base;  // the acquisition definition, its type's text, its pair without extension
  const char *cabecera, *binario;
};
std::vector<TipoEnTabla> TiposEnTabla() {
  const std::string comun =
      "FECHA         01/01/2024    00:00:00\r\nOPERADOR      Lopez\r\nCLASIF        NO CLASIFICADO\r\nDESCRIPCION   Bocina\r\n";
  const std::string bocina = "DIRECTORIO    ACME\\RADAR\\BOCINA\r\nFICHDATOS     AB\r\nLIMITES       C:\\CORVANE\\LIMITES.LIM\r\n"
                             "SONDA         D             H/V           3\r\nMODO          CW\r\nNO_FREC        1 \r\n"
                             "              10.000\r\nPOTENCIA      -10.00\r\nNO_PROM       100\r\n";
  // A sphere of two cuts (which KARVO and the compact range's QUINDAL take) whose step counts the
  // 10 modes a probe of 0.01 cm needs at 10 GHz (which TRAMUL and MOLTEP take, 10 in theta, 9 in phi).
  const std::string cpee = comun + bocina + "TIPO_MEDIDA    3 \r\nMEDIDA DE CAMPO PROXIMO ESFERICO --> ECUATORIAL\r\n"
                           "SALTO         POL           0.00          18.00         18.00         50.00\r\n"
                           "BARRIDO       AZIM          -90.00        90.00         1.00          50.00         20.00         C\r\n"
                           "DISTANCIA     350.00\r\nRADIO_ABP     0.01\r\nNUMMODOS      10\r\nFIN\r\n";
  const std::string cpep = comun + bocina + "TIPO_MEDIDA    4 \r\nMEDIDA DE CAMPO PROXIMO ESFERICO --> POLAR\r\n"
                           "SALTO         AZIM          -90.00        90.00         18.00         50.00\r\n"
                           "BARRIDO       ELEV          0.00          90.00         90.00         50.00         20.00         C\r\n"
                           "DISTANCIA     350.00\r\nRADIO_ABP     0.01\r\nNUMMODOS      10\r\nFIN\r\n";
  const std::string cpca = comun + bocina + "TIPO_MEDIDA    5 \r\nMEDIDA DE CAMPO PROXIMO CILINDRICO --> ADQUISICION\r\n"
                           "SALTO         EJEY          0.00          100.00        2.00          50.00\r\n"
                           "BARRIDO       AZIM          0.00          350.00        10.00         50.00         20.00         C\r\n"
                           "DISTANCIA     350.00\r\nRADIO_ABP     20.00\r\nNUMMODOS      100\r\nFIN\r\n";
  const std::string cal = comun + "DIRECTORIO    SONDA7\r\nFICHDATOS     S7\r\nLIMITES       C:\\CORVANE\\LIMITES.LIM\r\n"
                          "SONDA         D             H             \r\nMODO          CW\r\nNO_FREC        1 \r\n"
                          "              10.000\r\nPOTENCIA      -10.00\r\nNO_PROM       100\r\nTIPO_MEDIDA    2 \r\n"
                          "MEDIDA DE CAMPO PROXIMO --> CALIBRACION\r\n"
                          "BARR_THETA    AZIM          -20.00        20.00         2.00          50.00         1.00          C\r\n"
                          "BARR_PHI      ROLL          0.00          170.00        10.00         50.00         1.00          C\r\n"
                          "DISTANCIA     300.00\r\nRADIO_ABP     10.00\r\nNUMMODOS      20\r\nSOFTWARE      S\r\nFIN\r\n";
  const std::string ab = kCarpeta + "\\AB_10000";
  return {
      {"CLB", kClb, "Campo Lej. -Barr. Líneas", ab, ".CAB", ".BIN"},
      // A calibration's pairs are in its probe's CPE folder.
      {"CPCal", cal, "Campo Próx. -Calib.", "C:\\CALIBRACIONES\\SONDA7\\CPE\\S7_10000", ".RNF", ".BNF"},
      {"CPEE", cpee, "Campo Próx. Esfér. -Ecuat.", ab, ".RNF", ".BNF"},
      {"CPEP", cpep, "Campo Próx. Esfér. -Polar.", ab, ".RNF", ".BNF"},
      {"CPCA", cpca, "Campo Próx. Cilind. -Adqui.", ab, ".RNF", ".BNF"},
      {"CPPA", kCppa, "Campo Próx. Plano. -Adqui.", ab, ".RNF", ".BNF"},
  };
}

struct BloqueEnTabla {
  const char* nombre;
  std::string bloque;
  forms::CheckBox frmProcesado::*casilla;
  std::string toma;  // what the tool takes, as its box says it
  bool tipos[6];     // CLB, CPCal, CPEE, CPEP, CPCA, CPPA
};
std::vector<BloqueEnTabla> BloquesEnTabla() {
  const std::string esferica = "transforms a spherical near-field measurement (Campo Próx. Esfér. -Ecuat. or Campo Próx. Esfér. -Polar.)";
  return {
      {"QUINDAL", "INI_QUINDAL\r\nTEXCIT        1\r\nFIN_QUINDAL\r\n", &frmProcesado::chkQUINDAL,
       "The drift compensation (QUINDAL) corrects a line sweep, a probe calibration or a spherical near-field measurement "
       "(Campo Lej. -Barr. Líneas, Campo Próx. -Calib., Campo Próx. Esfér. -Ecuat. or Campo Próx. Esfér. -Polar.)",
       {true, true, true, true, false, false}},
      {"QUINDAL COMPACTO", "INI_QUINDAL_COMPACTO\r\nTEXCIT        1\r\nFIN_QUINDAL_COMPACTO\r\n", &frmProcesado::chkQUINDALC,
       "The compact range compensation (QUINDAL COMPACTO) corrects the two cuts of a line sweep or of a spherical "
       "near-field measurement (Campo Lej. -Barr. Líneas, Campo Próx. Esfér. -Ecuat. or Campo Próx. Esfér. -Polar.)",
       {true, false, true, true, false, false}},
      {"TRAMUL", kBloqueTramul, &frmProcesado::chkCPE, "TRAMUL/MOLTEP " + esferica, {false, false, true, true, false, false}},
      {"MOLTEP",
       "INI_MOLTEP\r\nINSONDA       -1\r\nROUT          0\r\nOUTTHETA_SE   0             10\r\n"
       "OUTPHI_SE     0             9\r\nOUTSONDA      -1\r\nFIN_MOLTEP\r\n",
       &frmProcesado::chkCPE, "TRAMUL/MOLTEP " + esferica, {false, false, true, true, false, false}},
      {"KARVO", BloqueKarvo("450.00"), &frmProcesado::chkFresnel,
       "KARVO converts two Fresnel-zone cuts of a line sweep or of a spherical near-field measurement "
       "(Campo Lej. -Barr. Líneas, Campo Próx. Esfér. -Ecuat. or Campo Próx. Esfér. -Polar.)",
       {true, false, true, true, false, false}},
      {"RAVUN",
       "INI_RAVUN\r\nTHETA_C       45.00         1.00\r\nPHI_C         90.00         2.00\r\nCENTRAR_C     S             5.00\r\n"
       "PERDYGAN      1.50          12.30\r\nFSONDA        C:\\CALIBRACIONES\\SONDA1\\CPC\\SN_10000.PRB\r\nFIN_RAVUN\r\n",
       &frmProcesado::chkCPC, "RAVUN transforms a cylindrical near-field measurement (Campo Próx. Cilind. -Adqui.)",
       {false, false, false, false, true, false}},
      {"LISOT",
       "INI_LISOT\r\nTHETA_P       0.00          4.00\r\nPHI_P         0.00          360.00\r\nFICH_RNF\r\nFICH_PRB\r\n"
       "FICH_REF\r\nPERDINS       0.00\r\nFIN_LISOT\r\n",
       &frmProcesado::chkCPP, "LISOT transforms a planar near-field measurement (Campo Próx. Plano. -Adqui.)",
       {false, false, false, false, false, true}},
      {"BENTRA", kBentra.substr(kBentra.find("INI_BENTRA"), kBentra.find("FIN\r\n", kBentra.find("FIN_BENTRA")) - kBentra.find("INI_BENTRA")),
       &frmProcesado::chkCoord,
       "BENTRA changes the coordinates of a planar near-field measurement (Campo Próx. Plano. -Adqui.)",
       {false, false, false, false, false, true}},
  };
}

TEST_F(VeredictoUnico, EveryToolBlockOnEveryTypeIsTakenOrRefusedAlikeAtEveryDoor) {
  CreaRutaCompleta("C:\\CALIBRACIONES\\SONDA7\\CPE");
  CreaRutaCompleta("C:\\CALIBRACIONES\\SONDA1\\CPC");
  paths::WriteAll("C:\\CALIBRACIONES\\SONDA1\\CPC\\SN_10000.PRB", "(1.0,0.0) (-1.0,-0.0) (1.0,0.0)\r\n");
  std::vector<std::string> programas;
  process::WatchChildren({[&](const process::Command& c, const process::fs::path&, bool) { programas.push_back(c.Name()); },
                          nullptr});
  // What each door did, for the table printed at the end.
  auto cuenta = [](const std::vector<CajaVista>& cajas) {
    if (cajas.empty()) return std::string("no box");
    std::string lista;
    for (const CajaVista& c : cajas) {
      std::string que = c.titulo;
      if (c.texto.find("and the acquisition definition") != std::string::npos) que = "rule: " + c.texto.substr(0, c.texto.find_first_of("(,"));
      else if (c.texto.rfind("A measurement file", 0) == 0) que = "file missing";
      else if (c.texto.rfind("File couldn't be copy", 0) == 0) que = "couldn't copy";
      else if (c.texto == "EXECUTION CANCELED") que = "cancelled";
      // (The tools folder of this test holds no program: a run that reaches a tool stops there.)
      else if (c.texto.rfind("RUN DATA PROCESSING se ha detenido", 0) == 0) que = "stopped at a tool";
      lista += (lista.empty() ? "" : ", ") + que;
    }
    return std::to_string(cajas.size()) + (cajas.size() == 1 ? " box (" : " boxes (") + lista + ")";
  };
  std::string tabla;
  int n = 0, rechazadas = 0;
  const std::vector<TipoEnTabla> tipos = TiposEnTabla();
  for (const BloqueEnTabla& b : BloquesEnTabla()) {
    for (std::size_t t = 0; t < tipos.size(); ++t) {
      const TipoEnTabla& tipo = tipos[t];
      SCOPED_TRACE(std::string(b.nombre) + " on " + tipo.clave);
      ++n;
      const bool toma = b.tipos[t];
      paths::WriteAll(kMed, tipo.med);
      paths::WriteAll(kPdd, Pdd({"10.000"}, b.bloque));
      for (const char* e : {tipo.cabecera, tipo.binario}) paths::WriteAll(tipo.base + e, "");
      // One the type takes: one half of its pair taken away, the header or the binary by turns.
      const std::string falta = tipo.base + (n % 2 == 0 ? tipo.cabecera : tipo.binario);
      if (toma) paths::KillFile(falta);
      const std::vector<CajaVista> esperadas = {
          toma ? CajaDe("DATA PROCESSING WARNING", "A measurement file of the frequencies processed is missing:" + kCrLf + falta +
                                                       kCrLf + "Nothing is processed until it is measured, or its frequency is left out.")
               : CajaDe("DATA PROCESSING WARNING",
                        b.toma + "," + kCrLf + "and the acquisition definition measures " + tipo.texto + ":" + kCrLf + kMed)};
      programas.clear();

      // The window's offers: New data processing on the measurement.
      bool ofrecida = false;
      FicheroProcesoAnterior.clear();
      FicheroProcesoActual = kMed;
      CargandoDefinicion = 0;
      DatosProcesado.SinHerramientas();
      DatosProcesado.frecuenciasEncontradas = false;
      std::size_t antes = cajas_.size();
      host.OnModal<frmProcesado>([&](frmProcesado& f) {
        ofrecida = (f.*b.casilla).Usable();
        forms::Operator::Click(f.cmdCancelar);
      });
      MuestraProcesado(nullptr);
      EXPECT_EQ(ofrecida, toma);
      EXPECT_EQ(Desde(antes), std::vector<CajaVista>{});

      // Load data processing, and its OK.
      std::string forzada;
      for (const char* herramienta : {"frmTRAMUL_MOLTEP", "frmKARVO", "frmRAVUN", "frmLISOT", "frmBENTRA"})
        host.OnModal(herramienta, [&](forms::Form& f) {
          forzada = f.Name();
          forms::Operator::CloseBox(f);
        });
      const Procesado carga = CargaProcesado();
      EXPECT_TRUE(carga.abierta);
      EXPECT_EQ(carga.apertura, esperadas);
      EXPECT_EQ(forzada, "");
      EXPECT_EQ(carga.ok, esperadas);
      EXPECT_EQ(carga.cerrada, toma);

      // RUN DATA PROCESSING: the same box, and no tool.
      const std::vector<CajaVista> run = CorreProcesado();
      EXPECT_EQ(run, esperadas);
      EXPECT_TRUE(programas.empty()) << programas.front();

      if (!toma) ++rechazadas;
      tabla += std::string(b.nombre) + " on " + tipo.clave + ": " + (ofrecida ? "offered" : "not offered") +
               "; Load " + cuenta(carga.apertura) + (forzada.empty() ? "" : " + " + forzada + " forced") + "; OK " +
               cuenta(carga.ok) + (carga.cerrada ? ", closes" : ", stays") + "; RUN " + cuenta(run) + ", " +
               (programas.empty() ? "no tool" : "ran " + programas.front()) + "\n";
      paths::KillFileIfExists(tipo.base + tipo.cabecera);
      paths::KillFileIfExists(tipo.base + tipo.binario);
    }
  }
  process::WatchChildren({});
  std::cout << "TOOL x TYPE x DOOR: " << n << " tool blocks on a type, " << rechazadas << " refused\n" << tabla << std::flush;
}

// The rules processing judges a definition by are the definition's own, in the list's order. A rule
// added to this side is a decision: it refuses data already measured, whatever range they were
// measured on.
TEST(ReglasDeLaDefinicion, ProcessingJudgesByTheseRulesAloneInTheListsOrder) {
  std::vector<std::string> propias;
  for (const acqdef::ReglaDefinicion& r : acqdef::ReglasDefinicion())
    if (r.Ambito() == acqdef::AmbitoRegla::Definicion) propias.push_back(r.nombre);
  const std::vector<std::string> esperadas = {
      "a data-file prefix of one or two letters or digits",
      "a probe type",
      "a polarisation of the type",
      "at least one frequency",
      "a frequency mode",
      "a step axis of the type",
      "a sweep axis of the type",
      "two different axes",
      "a line sweep on an axis with a sample store",
      "step: start given",
      "step: start and end in order",
      "step: end given",
      "step: increment within its span",
      "step: increment of a row standing still within the turn or the travel",
      "sweep: start given",
      "sweep: start and end in order",
      "sweep: end given",
      "sweep: a rotary increment divides the turn",
      "sweep: increment within its span",
      "a distance within its range",
      "a radius within its range",
      "a step that allows the modes the frequencies need",
      "a number of modes the step allows",
      "a processing software",
      "step: an increment that divides the span",
      "step: the points a file holds",
      "sweep: a conical cut within one turn",
      "sweep: an increment that divides the span",
      "sweep: the points a file holds",
      "step: a start that fits a header's value field",
      "step: an end that fits a header's value field",
      "sweep: a start that fits a header's value field",
      "sweep: an end that fits a header's value field",
  };
  EXPECT_EQ(propias, esperadas);
}

// The template's line sweep (kClb) on the range in use, and the range changed in one thing at a
// time: each change makes a rule of the range refuse the definition, as RUN ACQUISITION would on
// that range; processing takes the same definition, with no box, whatever the range.
TEST_F(VeredictoUnico, WhatTheRangeInUseCannotMeasureIsRefusedByAcquisitionAloneAndProcessed) {
  using namespace acqdef;
  paths::WriteAll(kMed, kClb);
  const LecturaDefinicion lectura = LeeDefinicion(kMed);
  ASSERT_FALSE(lectura.Rechazada()) << lectura.fallo;
  const EntornoDefinicion plantilla = EntornoActual();
  ASSERT_FALSE(PrimeraFalla(lectura.definicion, plantilla));
  struct Cambio {
    const char* que;
    std::function<void(EntornoDefinicion&)> cambia;
    const char* regla;  // the rule of the range that refuses it
  };
  const std::vector<Cambio> cambios = {
      {"compact and spherical systems that do not use ELEV",
       [](EntornoDefinicion& e) {
         e.ejes[2] = 0;
         e.ejes[6 + 2] = 0;
       },
       "a step axis the equipment offers for the type"},
      {"ELEV limited to -10 to 10 degrees",
       [](EntornoDefinicion& e) {
         e.limites.ida[2] = "10.00";
         e.limites.ret[2] = "-10.00";
       },
       "step: end within its range"},
      {"a margin of 12 to 18 GHz", [](EntornoDefinicion& e) { e.limites.frecMin = "12.000"; },
       "every frequency within the limits' margin"},
      {"a power limit of -20 dBm up to 18 GHz", [](EntornoDefinicion& e) { e.limites.pot[2] = "-20.00"; },
       "a power within the limit of the frequencies' band"},
      {"an 8510, whose triggered sweeps hold 51 to 801 points", [](EntornoDefinicion& e) { e.modelo = config::Analizador::HP8510; },
       "sweep: a triggered sweep of a count the analyzer measures"},
      {"no controller axis for POL", [](EntornoDefinicion& e) { e.movimientos.ranuras[3].programador = 0; },
       "every axis the run moves has a controller axis"},
      {"AZIM at a speed of 0", [](EntornoDefinicion& e) { e.movimientos.ranuras[0].velMax = text::NumeroDe("0.00"); },
       "every move at a speed above 0"},
      {"a JAR, whose set-up takes no limit of 10000 cm",
       [](EntornoDefinicion& e) {
         e.posicionador = config::Controlador::JAR;
         e.movimientos.tipo = config::Controlador::JAR;
       },
       "every controller argument within its field"},
  };
  for (const Cambio& c : cambios) {
    SCOPED_TRACE(c.que);
    EntornoDefinicion e = plantilla;
    c.cambia(e);
    const VeredictoDefinicion adquisicion = JuzgaDefinicion(lectura, e, DirectorioClientes, DirectorioCalibraciones);
    ASSERT_TRUE(adquisicion.falla);
    EXPECT_EQ(adquisicion.falla->regla->nombre, c.regla) << adquisicion.falla->aviso.texto;
    EXPECT_EQ(adquisicion.falla->regla->Ambito(), AmbitoRegla::Rango);
    EXPECT_TRUE(JuzgaDefinicionProcesado(lectura, DirectorioClientes, DirectorioCalibraciones).Tomada());
  }
}

// Acquisition's verdict carries the plan of the run its rules of the moves judged, the one RUN then
// carries out: the template's on the range in use, step by step; processing judges no moves and
// carries none.
TEST_F(VeredictoUnico, AcquisitionsVerdictCarriesThePlanItJudged) {
  using namespace acqdef;
  paths::WriteAll(kMed, kClb);
  const LecturaDefinicion lectura = LeeDefinicion(kMed);
  ASSERT_FALSE(lectura.Rechazada()) << lectura.fallo;
  const EntornoDefinicion entorno = EntornoActual();
  const VeredictoDefinicion v = JuzgaDefinicion(lectura, entorno, DirectorioClientes, DirectorioCalibraciones);
  ASSERT_TRUE(v.Tomada());
  const PlanRun plan = PlanDe(v.lectura.definicion, entorno.movimientos);
  ASSERT_FALSE(plan.pasos.empty());
  ASSERT_EQ(v.plan.pasos.size(), plan.pasos.size());
  for (std::size_t k = 0; k < plan.pasos.size(); ++k) {
    EXPECT_EQ(v.plan.pasos[k].que, plan.pasos[k].que) << k;
    EXPECT_EQ(v.plan.pasos[k].destino, plan.pasos[k].destino) << k;
  }
  EXPECT_TRUE(JuzgaDefinicionProcesado(lectura, DirectorioClientes, DirectorioCalibraciones).plan.pasos.empty());
}

// What the definition itself does not allow, processing refuses as acquisition does, with the same
// box; a value whose rule of the range acquisition meets first (the points of a sweep beyond what
// the analyzer and a file hold) is refused by processing at the definition's own rule of it.
TEST(ReglasDeLaDefinicion, ProcessingStillRefusesWhatTheDefinitionItselfDoesNotAllow) {
  using namespace acqdef;
  DefinicionAdquisicion base;
  base.fichDatos = "AB";
  base.sonda = ClaseSonda::Doble;
  base.polarizacion = ClasePolarizacion::HV;
  base.modo = ClaseModo::CW;
  base.tipo = ClaseMedida::CLB;
  base.frecuencias = {corvane::config::LeeFrecuencia("10.000").value()};
  base.potencia = text::NumeroDe("-10.00");
  base.promedios = text::NumeroDe("100");
  base.salto.eje = ClaseEje::ELEV;
  base.salto.inicio = text::NumeroDe("0.00");
  base.salto.fin = text::NumeroDe("90.00");
  base.salto.incremento = text::NumeroDe("90.00");
  base.salto.velPosicion = text::NumeroDe("50.00");
  base.barrido.eje = ClaseEje::AZIM;
  base.barrido.inicio = text::NumeroDe("-90.00");
  base.barrido.fin = text::NumeroDe("90.00");
  base.barrido.incremento = text::NumeroDe("1.00");
  base.barrido.velPosicion = text::NumeroDe("50.00");
  base.barrido.velBarrido = text::NumeroDe("20.00");
  base.barrido.tipo = ClaseBarrido::Continuo;
  ASSERT_FALSE(PrimeraFallaDefinicion(base)) << PrimeraFallaDefinicion(base)->aviso.texto;
  struct Caso {
    const char* que;
    std::function<void(DefinicionAdquisicion&)> cambia;
    const char* regla;
    AvisoDefinicion caja;
  };
  auto fila = [](FilaDefinicion& f, int n, const char* v) { f.Caja(n) = text::NumeroDe(v); };
  const std::vector<Caso> casos = {
      {"a sweep from 90 to -90",
       [&](DefinicionAdquisicion& d) {
         fila(d.barrido, 1, "90.00");
         fila(d.barrido, 2, "-90.00");
       },
       "sweep: start and end in order",
       {"Initial value must be lower than final value.\r\nIni. Coord. < Fin. Coord.", "OUT OF RANGE: Sweep"}},
      {"a step by 40 over 0 to 90", [&](DefinicionAdquisicion& d) { fila(d.salto, 3, "40.00"); },
       "step: an increment that divides the span",
       {"The increment 40.00 (°) does not divide the span of SALTO ELEV from 0.00 to 90.00:\r\nthe last step would pass "
        "the end. Please change the increment or the range.",
        "OUT OF RANGE: Step"}},
      {"a step end written with ten decimals", [&](DefinicionAdquisicion& d) { fila(d.salto, 2, "90.0000000000"); },
       "step: an end that fits a header's value field",
       {"The end 90.0000000000 of SALTO does not fit the 11 characters (12 with its sign) of a measurement header's value "
        "field.",
        "OUT OF RANGE: Step"}},
      {"a sweep of 20001 points", [&](DefinicionAdquisicion& d) {
         fila(d.barrido, 1, "-100.00");
         fila(d.barrido, 2, "100.00");
         fila(d.barrido, 3, "0.01");
       },
       "sweep: the points a file holds",
       {"A measurement file holds 1 to 9999 points per sweep:\r\nthe 20001 points of BARRIDO AZIM from -100.00 to 100.00 "
        "by 0.01 are beyond it.",
        "OUT OF RANGE: Sweep"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    DefinicionAdquisicion d = base;
    c.cambia(d);
    const std::optional<FallaDefinicion> falla = PrimeraFallaDefinicion(d);
    ASSERT_TRUE(falla);
    EXPECT_EQ(falla->regla->nombre, c.regla);
    EXPECT_EQ(falla->aviso.texto, c.caja.texto);
    EXPECT_EQ(falla->aviso.titulo, c.caja.titulo);
  }
}

}  // namespace
}  // namespace corvane::test

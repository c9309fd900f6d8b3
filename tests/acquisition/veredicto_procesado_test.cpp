// One definition file, one verdict: each case below, a definition written by hand with one change,
// is read four ways, as an operator reaches it. Load acquisition (the parser, the definition window
// opened on it, its OK); RUN ACQUISITION (its configuration stage, up to where instruments would
// be touched); Load data processing of a processing definition on it (the window's opening, its
// OK); and RUN DATA PROCESSING (up to the measurement pair, which none of these has). The verdict
// and the boxes of each way are written here by hand, from the reader's words, the rules' boxes
// and the processing rules' box:
// - taken: what acquisition would measure, processing takes, with the same ignored-entries warning
//   when the reader passed an entry over where the measurement does without it;
// - refused by the reader (a value that makes the file unreadable): the same "ERROR VESK" box
//   everywhere, and Load opens no window;
// - refused by a rule (a relation of the values, or a value the run needs that the reader passed
//   over): Load opens the window, which shows what it took, and its OK gives the rule's box; RUN
//   ACQUISITION and processing give that box alone, naming after the rule's text what the reader
//   passed over;
// - refused by processing alone (KARVO on a measurement of one polarisation, or of more cuts or
//   points than it holds): acquisition takes it; processing gives its rule's box at the window's
//   opening, at its OK and at RUN.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "acqdef/ProcVesk.h"
#include "acqdef/frmVESK.h"
#include "acquisition/VeskConfiguracion.h"
#include "acquisition/VeskVariablesCom.h"
#include "platform/forms/operator.h"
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

enum class Esperado { Tomada, Lectura, Regla, Procesado };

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
};

CajaVista CajaDe(const std::string& titulo, const std::string& texto) { return {titulo, texto}; }

const std::string kDecimal = std::string(text::kDecimalRule);
const std::string kNoEsEntrada = " holds no key: it is no entry of a list whose count is before it.";

std::vector<CasoVeredicto> CasosVeredicto() {
  using V = Esperado;
  const CajaVista potencia = CajaDe("FUERA DE RANGO ", "El rango válido de POTENCIAS es:" + kCrLf + "-50 <= P <= 0.00 (dBm)");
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
      {"a one-step row", &kClb, {{"0.00          90.00         90.00", "0.00          0.00          1.00"}}, V::Tomada},
      // Values the measurement needs, passed over: refused by their rules.
      {"the power's key in lower case", &kClb, {{"POTENCIA", "potencia"}}, V::Regla,
       "12: \"potencia\" is no key of an acquisition definition.", potencia},
      {"probe type X", &kClb, {{"SONDA         D", "SONDA         X"}}, V::Regla, "8: the probe type \"X\" is none of D, S.",
       CajaDe("AVISO VESK", "El TIPO de SONDA especificado" + kCrLf + "no se encuentra disponible." + kCrLf +
                               "Por favor seleccione uno de la lista"),
       {CajaDe("WARNING VESK", "The selected probe type" + kCrLf + "is not available." + kCrLf + "Please select one of the list.")}},
      {"power -5,00", &kClb, {{"POTENCIA      -10.00", "POTENCIA      -5,00"}}, V::Regla,
       "12: the power \"-5,00\" " + kDecimal + ".", potencia},
      {"a sweep increment 0.505", &kClb, {{"1.00          50.00", "0.505         50.00"}}, V::Regla,
       "17: the increment \"0.505\" is given beyond the hundredth: the definition window keeps two decimals.",
       CajaDe("OUT OF RANGE: Sweep", "The correct range of INCRTO. is:" + kCrLf + "0.001 <= Incrto. <= 180 (°)")},
      {"NO_FREC 0 before its entry", &kClb, {{"NO_FREC        1 ", "NO_FREC        0 "}}, V::Regla,
       "11: the line that begins \"10.000\"" + kNoEsEntrada,
       CajaDe("WARNING VESK", "Please enter at least one frequency to the measurement.")},
      {"a step axis in lower case", &kClb, {{"SALTO         ELEV", "SALTO         elev"}}, V::Regla,
       "16: the step axis \"elev\" is none of AZIM, ROLL, ELEV, POL, EJEX, EJEY.",
       CajaDe("WARNING VESK", "The selected axis for SALTO" + kCrLf + "is not available." + kCrLf + "Please select one of the list"),
       {CajaDe("WARNING VESK", "The selected step axis" + kCrLf + "is not available." + kCrLf + "Please select one of the list.")}},
      {"a step increment 2.005 with modes", &kCpee, {{"2.00          50.00", "2.005         50.00"}}, V::Regla,
       "16: the increment \"2.005\" is given beyond the hundredth: the definition window keeps two decimals.",
       CajaDe("FUERA DE RANGO: Step", "El rango válido de INCRTO. es:" + kCrLf + "0.001 <= Incrto. <= 180 (°)")},
      // Values acquisition refuses as they stand.
      {"a sweep from 90 to -90", &kClb, {{"-90.00        90.00", "90.00         -90.00"}}, V::Regla, "",
       CajaDe("OUT OF RANGE: Sweep", "Initial value must be lower than final value." + kCrLf + "Ini. Coord. < Fin. Coord.")},
      {"a sweep increment 0.70", &kClb, {{"1.00          50.00", "0.70          50.00"}}, V::Regla, "",
       CajaDe("OUT OF RANGE: Sweep", "Step value must be " + kCrLf + "divisor of 360°")},
      {"a power above the band", &kClb, {{"POTENCIA      -10.00", "POTENCIA      5.00"}}, V::Regla, "", potencia},
      {"an ELEV start at -100", &kClb, {{"ELEV          0.00", "ELEV          -100.00"}}, V::Regla, "",
       CajaDe("FUERA DE RANGO: Step", "El rango válido de ANG. I. es:" + kCrLf + "-90.00 <= Ang. I. <= 90.00 (°)")},
      {"a step increment 0.00 with modes", &kCpee, {{"2.00          50.00", "0.00          50.00"}}, V::Regla, "",
       CajaDe("FUERA DE RANGO: Step", "El rango válido de INCRTO. es:" + kCrLf + "0.001 <= Incrto. <= 180 (°)")},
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
      // one more point is not.
      {"two cuts of 801 points under KARVO", &kClb, {{"-90.00        90.00         1.00", "-100.00       100.00        0.25"}},
       V::Tomada},
      {"three cuts under KARVO", &kClb, {{"0.00          90.00         90.00", "0.00          90.00         45.00"}},
       V::Procesado, "",
       CajaDe("DATA PROCESSING WARNING", "KARVO takes at most 2 cuts of at most 801 points each," + kCrLf +
                                            "and the acquisition definition measures 3 cuts of 181 points:" + kCrLf + kMed)},
      {"cuts of 802 points under KARVO", &kClb, {{"-90.00        90.00         1.00", "-100.00       100.25        0.25"}},
       V::Procesado, "",
       CajaDe("DATA PROCESSING WARNING", "KARVO takes at most 2 cuts of at most 801 points each," + kCrLf +
                                            "and the acquisition definition measures 2 cuts of 802 points:" + kCrLf + kMed)},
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
    VistaPrincipal.leeTextoVesk = [] { return std::string(); };
  }
  void TearDown() override {
    VistaPrincipal = SalidaPrincipal{};
    LimpiaEstadoRun();
    EscenarioDefinicion::TearDown();
  }
  std::vector<CajaVista> Desde(std::size_t n) const { return {cajas_.begin() + static_cast<long>(n), cajas_.end()}; }

  // Load acquisition: the parser's boxes, then (when it takes the file) those of the window's
  // opening and of its OK, and whether OK closed it.
  struct Carga {
    std::vector<CajaVista> analisis, apertura, ok;
    bool ventana = false, cerrada = false;
  };
  Carga CargaAdquisicion() {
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
      const std::size_t antes = cajas_.size();
      forms::Operator::Click(f.cmdAceptar);
      c.ok = Desde(antes);
      c.cerrada = !f.IsLoaded();
      if (f.IsLoaded()) forms::Operator::CloseBox(f);
    });
    forms::The<frmVESK>().Show(forms::vbModal);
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
  // Load data processing: the boxes of the window's opening and of its OK, and whether OK closed it.
  struct Procesado {
    std::vector<CajaVista> apertura, ok;
    bool cerrada = false;
  };
  Procesado CargaProcesado() {
    Procesado p;
    const std::size_t n = cajas_.size();
    FicheroProcesoAnterior.clear();
    FicheroProcesoActual = kPdd;
    CargandoDefinicion = -1;
    host.OnModal<frmProcesado>([&](frmProcesado& f) {
      p.apertura = Desde(n);
      const std::size_t antes = cajas_.size();
      forms::Operator::Click(f.cmdAceptar);
      p.ok = Desde(antes);
      p.cerrada = !f.IsLoaded();
      if (f.IsLoaded()) forms::Operator::Click(f.cmdCancelar);
    });
    MuestraProcesado(nullptr);
    return p;
  }
  std::vector<CajaVista> CorreProcesado() {
    const std::size_t n = cajas_.size();
    EXPECT_FALSE(EjecutaProcesado(kPdd, {[](const std::string&) {}, [] {}}));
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
    const std::vector<CajaVista> aviso =
        c.pasada.empty() ? std::vector<CajaVista>{} : std::vector<CajaVista>{{"AVISO VESK", kIgnoradas + c.pasada}};
    // The refusal's one box where a definition is run: a rule's names what the reader passed over.
    CajaVista unica = c.caja;
    if (c.veredicto == V::Regla && !c.pasada.empty()) unica.texto += kCrLf + kCrLf + kIgnoradas + c.pasada;

    // 1. Load acquisition.
    const Carga carga = CargaAdquisicion();
    if (c.veredicto == V::Lectura) {
      EXPECT_EQ(carga.analisis, std::vector<CajaVista>{c.caja});
      EXPECT_FALSE(carga.ventana);
    } else {
      EXPECT_TRUE(carga.analisis.empty()) << carga.analisis.front().texto;
      std::vector<CajaVista> apertura = aviso;
      apertura.insert(apertura.end(), c.apertura.begin(), c.apertura.end());
      EXPECT_EQ(carga.apertura, apertura);
      if (c.veredicto == V::Regla) {
        EXPECT_EQ(carga.ok, std::vector<CajaVista>{c.caja});
        EXPECT_FALSE(carga.cerrada);
      } else {
        EXPECT_EQ(carga.ok, std::vector<CajaVista>{});
        EXPECT_TRUE(carga.cerrada);
      }
    }

    // 2. RUN ACQUISITION.
    bool corre = false;
    const std::vector<CajaVista> run = CorreAdquisicion(corre);
    if (c.veredicto == V::Tomada || c.veredicto == V::Procesado) {
      EXPECT_TRUE(corre);
      EXPECT_EQ(run, aviso);
    } else {
      EXPECT_FALSE(corre);
      EXPECT_EQ(run, std::vector<CajaVista>{unica});
    }

    // 3. Load data processing, and the window's OK.
    const Procesado procesado = CargaProcesado();
    if (c.veredicto == V::Tomada) {
      EXPECT_EQ(procesado.apertura, aviso);
      EXPECT_EQ(procesado.ok, std::vector<CajaVista>{});
      EXPECT_TRUE(procesado.cerrada);
    } else if (c.veredicto == V::Procesado) {
      EXPECT_EQ(procesado.apertura, std::vector<CajaVista>{c.caja});
      EXPECT_EQ(procesado.ok, std::vector<CajaVista>{c.caja});
      EXPECT_FALSE(procesado.cerrada);
    } else {
      EXPECT_EQ(procesado.apertura, std::vector<CajaVista>{unica});
      EXPECT_EQ(procesado.ok, std::vector<CajaVista>{unica});
      EXPECT_FALSE(procesado.cerrada);
    }

    // 4. RUN DATA PROCESSING: a definition taken goes on to its measurement pair (which no case
    // has); any other stops at its one box.
    const std::vector<CajaVista> proceso = CorreProcesado();
    if (c.veredicto == V::Tomada) {
      std::vector<CajaVista> esperadas = aviso;
      esperadas.push_back({"ERROR", "File couldn't be copy" + kCrLf + kCarpeta + "\\AB_10000.CAB"});
      esperadas.push_back({"ERROR", "EXECUTION CANCELED"});
      EXPECT_EQ(proceso, esperadas);
    } else if (c.veredicto == V::Procesado) {
      EXPECT_EQ(proceso, std::vector<CajaVista>{c.caja});
    } else {
      EXPECT_EQ(proceso, std::vector<CajaVista>{unica});
    }
  }
  std::cout << "ONE VERDICT TABLE: " << casos << " definition files, each through Load acquisition, RUN ACQUISITION, "
            << "Load data processing and RUN DATA PROCESSING" << std::endl;
}

}  // namespace
}  // namespace corvane::test

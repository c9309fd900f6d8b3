// Every reader of a file the program reads, reached as the operator reaches it, on four damaged
// forms of its file: missing, empty, a few kilobytes of random bytes, and one bad value. Each gives
// exactly one box, bounded, naming the file, with no raw run-time error text (the judge of the
// fuzz harnesses, tests/support/juicio_caja.h): one bad file, one box.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include <cstdlib>

#include "acqdef/ProcVesk.h"
#include "acquisition/VeskConfiguracion.h"
#include "config/Configuracion.h"
#include "config/FicheroConfig.h"
#include "config/ProcEquipos.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/operator.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "processing/ProcProcesado.h"
#include "results/ProcResultados.h"
#include "results/frmResultados.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "shell/frmcorrector.h"
#include "shell/principal.h"
#include "tests/support/juicio_caja.h"
#include "tests/support/measurement_fixture.h"
#include "tests/support/range_template.h"
#include "tests/support/representacion_fixture.h"
#include "tests/support/temp_range.h"
#include "tests/support/texto_med.h"

namespace corvane::shell {
namespace {

const std::string kAntena = "C:\\CLIENTES\\ACME\\RADAR\\BOCINA";
const std::string kMed = kAntena + "\\AB.MED";
const std::string kPdd = kAntena + "\\AB.PDD";
const std::string kRdr = kAntena + "\\AB.RDR";
const std::string kCabecera = kAntena + "\\AB_12000.RNF";
const std::string kMascara = "C:\\MASCARAS\\ITUR5803.CAB";
const std::string kCrLf = "\r\n";

// The operator of this table: every box is answered with the button that changes nothing, every
// modal window is closed with its close box unless a row says what to do in it, and a file
// dialog chooses what the row queued.
class Operador : public forms::HeadlessHost {
 public:
  int MessageBox(const forms::MessageBoxRequest& r) override {
    cajas.push_back({r.title, r.prompt});
    switch (r.Buttons()) {
      case forms::vbOKCancel: return forms::vbCancel;
      case forms::vbYesNoCancel: return forms::vbCancel;
      case forms::vbYesNo: return forms::vbNo;
      case forms::vbRetryCancel: return forms::vbCancel;
      case forms::vbAbortRetryIgnore: return forms::vbAbort;
      default: return forms::vbOK;
    }
  }
  void RunModal(forms::Form& form) override {
    if (cajasAntesDeVentana < 0) cajasAntesDeVentana = static_cast<int>(cajas.size());
    modales.push_back(form.Name());
    if (auto it = guiones.find(form.Name()); it != guiones.end()) it->second(form);
    if (form.IsLoaded() && form.Visible()) forms::Operator::CloseBox(form);
  }

  struct Caja {
    std::string titulo, texto;
  };
  std::vector<Caja> cajas;
  std::vector<std::string> modales;
  int cajasAntesDeVentana = -1;  // the boxes shown before the first modal window opened
  std::map<std::string, std::function<void(forms::Form&)>> guiones;
};

// A few kilobytes of random bytes, the same each run.
std::string Binario() {
  std::string b(4096, '\0');
  unsigned semilla = 2024;
  for (char& c : b) c = static_cast<char>((semilla = semilla * 1103515245u + 12345u) >> 16);
  return b;
}

std::string Sustituye(std::string texto, const std::string& viejo, const std::string& nuevo) {
  const std::size_t p = texto.find(viejo);
  EXPECT_NE(p, std::string::npos) << viejo;
  if (p != std::string::npos) texto.replace(p, viejo.size(), nuevo);
  return texto;
}

class Lectores : public ::testing::Test {
 protected:
  Lectores() {
    test::LimpiaRepresentacion();
    test::InstalaRangoPlantilla();
    CreaRutaCompleta(kAntena);
    test::Definicion d;
    d.directorio = "ACME\\RADAR\\BOCINA";
    d.frecuencias = {"12"};
    med = test::TextoMED(d);
    pdd = "VESK          " + kMed + kCrLf + kCrLf + "NO_FREC        1 " + kCrLf + "              12" + kCrLf + kCrLf +
          kCrLf + "FIN" + kCrLf;
    // A definition as the representation window writes it, with a mask.
    rdr = Sustituye(test::ReadBytes(std::string(CORVANE_FIXTURES) + "/results/NUEVA.RDR"),
                    "C:\\CLIENTES\\ACME SA\\PROY 1\\ANT\\AB_12000.RNF", kCabecera);
    paths::MkDir("C:\\MASCARAS");
    for (const char* ext : {".CAB", ".BIN"})
      std::filesystem::copy_file(std::string(CORVANE_FIXTURES) + "/results/ITUR5803" + ext,
                                 rango.Host(std::string("MASCARAS/ITUR5803") + ext));
    mascara = test::ReadBytes(kMascara);
    for (const char* programa : {"VODREL", "RESULTA"})
      std::filesystem::copy_file(std::filesystem::path(STANDINS_BIN) / programa,
                                 rango.Host(std::string("CORVANE/EXE/") + programa));
    // The children resolve drive C as this test maps it.
    ::setenv("CORVANE_DRIVES", paths::Drives().ToString().c_str(), 1);
    test::MeasurementPair par;
    par.header = kCabecera;
    par.binary = kAntena + "\\AB_12000.BNF";
    test::WriteMeasurementPair(par);
    cabecera = test::ReadBytes(kCabecera);
    for (const auto& [ruta, texto] : {std::pair{kMed, med}, {kPdd, pdd}, {kRdr, rdr}}) paths::WriteAll(ruta, texto);
  }
  ~Lectores() override {
    ::unsetenv("CORVANE_DRIVES");
    test::LimpiaRepresentacion();
  }

  corvane::shell::frmPrincipal& Principal() {
    corvane::shell::frmPrincipal& p = forms::The<corvane::shell::frmPrincipal>();
    p.Show();
    return p;
  }
  // The acquisition definition with its frequency list in place of the one it has: the count's
  // word, two frequencies, and what follows them.
  std::string MedConLista(const std::string& cuenta, const std::string& tras = "") const {
    return Sustituye(med, "NO_FREC        1 " + kCrLf + "              12" + kCrLf,
                     "NO_FREC       " + cuenta + kCrLf + "              12" + kCrLf + "              9.5" + kCrLf + tras);
  }
  // The definition list on the antenna's folder with the file selected, as the operator leaves it
  // before the double click. The lists are updated first (the pop-up menu's Update): the file may
  // have been written again since they were last read, when it was missing.
  void Selecciona(corvane::shell::frmPrincipal& p, const std::string& ruta) {
    using forms::Operator;
    Operator::SetText(p.txtDirTrabajo, CarpetaFichero(ruta));
    Operator::Type(p.txtDirTrabajo, "\r");
    host.ChoosePopupItem("mnuPopUpActualizar");
    Operator::MouseUp(p.filProcesos, forms::vbRightButton);
    Operator::Select(p.filProcesos, NombreFichero(ruta));
  }

  test::TempRange rango;
  Operador host;
  std::string med, pdd, rdr, cabecera, mascara;
};

// What a row damages and how the operator then reaches its reader.
struct Lector {
  const char* nombre;
  std::string ruta;                       // the file damaged
  std::function<std::string()> malo;      // its text with one bad value
  std::function<void()> prepara;          // before the file is damaged (lists, windows)
  std::function<void()> lee;              // what the operator does that reads it
  // The reader works on the file's folder: of a file that is not there, it names the folder.
  bool carpetaSiFalta = false;
};

// The four damaged forms of a file; none: the file is missing.
struct Forma {
  const char* nombre;
  std::function<std::optional<std::string>(const Lector&)> texto;
};

void Comprueba(const Lector& l, const Forma& f, const std::vector<Operador::Caja>& cajas, const std::string& fichero) {
  SCOPED_TRACE(std::string(l.nombre) + ", " + f.nombre);
  ASSERT_EQ(cajas.size(), 1u) << [&] {
    std::string t;
    for (const Operador::Caja& c : cajas) t += "\n  [" + c.titulo + "] " + text::QuoteForBox(c.texto, 300);
    return t;
  }();
  const std::string& texto = cajas[0].texto;
  EXPECT_EQ(test::FallaDeCaja(texto, fichero), "") << texto;
  const std::string nombre = l.carpetaSiFalta && std::string(f.nombre) == "missing" ? CarpetaFichero(l.ruta) : NombreFichero(l.ruta);
  EXPECT_NE(texto.find(nombre), std::string::npos) << "the box does not name the file: " << texto;
}

TEST_F(Lectores, OneDamagedFileGivesOneBoxInEveryReader) {
  using forms::Operator;
  corvane::shell::frmPrincipal& p = Principal();
  ASSERT_TRUE(host.cajas.empty());
  const std::string binario = Binario();
  const Forma formas[] = {
      {"missing", [](const Lector&) { return std::optional<std::string>(); }},
      {"empty", [](const Lector&) { return std::optional<std::string>(""); }},
      {"binary", [&](const Lector&) { return std::optional<std::string>(binario); }},
      {"one bad value", [](const Lector& l) { return std::optional<std::string>(l.malo()); }},
  };
  auto ninguno = [] {};
  auto lista = [&](const std::string& ruta) { return [&, ruta] { Selecciona(p, ruta); }; };
  auto dobleClic = [&] { Operator::DoubleClick(p.filProcesos); };
  auto actual = [&](const std::string& ruta) { return [ruta] { FicheroProcesoActual = ruta; }; };
  // The file is current when the operator opens a new representation and cancels it, which reads
  // the current file again.
  auto actualYCancela = [&](const std::string& ruta) {
    return [&, ruta] {
      FicheroProcesoActual = ruta;
      host.guiones["frmResultados"] = [](forms::Form& f) { Operator::Click(static_cast<results::frmResultados&>(f).cmdCancelar); };
    };
  };
  auto nuevaRepresentacion = [&] {
    host.AnswerFileDialog(kCabecera);
    Operator::ChooseMenu(p.mnuArchivoNuevaRepresentacion);
  };
  const Lector lectores[] = {
      // The acquisition definition: the parser that opening runs first, the definition window's
      // reader (a value the parser does not read), and the run's chain.
      {"acquisition definition, parser", kMed, [&] { return Sustituye(med, "TIPO_MEDIDA    1 ", "TIPO_MEDIDA    1x"); },
       lista(kMed), dobleClic},
      {"acquisition definition, Load", kMed, [&] { return Sustituye(med, "POTENCIA      0", "POTENCIA      0dBm"); },
       lista(kMed), dobleClic},
      {"acquisition definition, RUN ACQUISITION", kMed,
       [&] { return Sustituye(med, "NO_FREC        1 ", "NO_FREC        3 "); }, actual(kMed),
       [&] { Operator::Click(p.cmdExeAdq); }},
      {"acquisition definition, processing window", kMed,
       [&] { return Sustituye(med, "              12\r\n", "              12,5\r\n"); }, lista(kPdd), dobleClic},
      // The processing definition: its window, RUN DATA PROCESSING, and the re-reading of the
      // current file by the CANCEL of another definition's window.
      {"processing definition, window", kPdd, [&] { return Sustituye(pdd, "NO_FREC        1 ", "NO_FREC        1.5"); },
       lista(kPdd), dobleClic},
      {"processing definition, RUN DATA PROCESSING", kPdd,
       [&] { return Sustituye(pdd, "NO_FREC        1 ", "NO_FREC        2 "); }, actual(kPdd),
       [&] { Operator::Click(p.cmdExeProc); }},
      {"processing definition, CANCEL", kPdd, [&] { return Sustituye(pdd, "              12", "              0"); },
       actualYCancela(kPdd), nuevaRepresentacion},
      // The representation definition: its window, RUN REPRESENTATION, CANCEL's re-reading, and
      // the measurement header the window analyses.
      {"representation definition, window", kRdr,
       [&] { return Sustituye(rdr, "MEDIDAS        1 ", "MEDIDAS        x "); }, lista(kRdr), dobleClic},
      {"representation definition, RUN REPRESENTATION", kRdr,
       [&] { return rdr + "CMPTES_OUT    XYXY" + kCrLf; }, actual(kRdr), [&] { Operator::Click(p.cmdExeRepr); }},
      {"representation definition, CANCEL", kRdr,
       [&] { return Sustituye(rdr, "MEDIDAS        1 ", "MEDIDAS        3 "); }, actualYCancela(kRdr), nuevaRepresentacion},
      {"measurement header, representation window", kCabecera,
       [&] { return Sustituye(cabecera, "-90.00000000", "-9" + std::string(40, '0')); }, lista(kRdr), dobleClic},
      {"mask, RUN REPRESENTATION", kMascara, [&] { return Sustituye(mascara, "REAL", "LAER"); }, actual(kRdr),
       [&] { Operator::Click(p.cmdExeRepr); }},
      // The header corrector over the header's folder, whose one report names every header it
      // could not take (one that goes between the listing and the correction: the folder).
      {"measurement header, header corrector", kCabecera,
       [&] { return Sustituye(cabecera, "ORGANIZATION OF: ", "ORGANIZATION OF: " + std::string(300, 'X')); }, ninguno,
       [&] {
         const bool falta = !paths::FileExists(kCabecera);
         if (falta) paths::WriteAll(kCabecera, cabecera);
         host.guiones["frmcorrector"] = [&, falta](forms::Form& f) {
           auto& c = static_cast<corvane::shell::frmcorrector&>(f);
           Operator::SetText(c.txtcab, "RNF");
           Operator::SetText(c.txtbin, "BNF");
           Operator::OpenFolder(c.Dir1, "C:\\");
           for (const char* carpeta : {"CLIENTES", "ACME", "RADAR", "BOCINA"}) Operator::OpenFolder(c.Dir1, carpeta);
           if (falta) paths::Kill(kCabecera);
           Operator::Click(c.Command1);
         };
         Operator::ChooseMenu(p.mnuArchivoCorrector);
       },
       true},
      // The installation file the run's chain starts from.
      {"installation file", DirectorioInstalacion + "\\VESK.FID",
       [&] { return "EQUIPOS       " + std::string(300, 'A') + kCrLf + "FIN" + kCrLf; }, ninguno,
       [] { LeeFicheroInstalacion(); }},
  };
  for (const Lector& l : lectores) {
    for (const Forma& f : formas) {
      FicheroProcesoActual.clear();
      host.guiones.clear();
      l.prepara();
      const std::optional<std::string> texto = f.texto(l);
      if (texto) paths::WriteAll(l.ruta, *texto);
      else if (paths::FileExists(l.ruta)) paths::Kill(l.ruta);
      host.cajas.clear();
      l.lee();
      Comprueba(l, f, host.cajas, texto.value_or(""));
      // The file as it was, for the next form.
      for (const auto& [ruta, valido] :
           {std::pair{kMed, med}, {kPdd, pdd}, {kRdr, rdr}, {kCabecera, cabecera}, {kMascara, mascara}})
        paths::WriteAll(ruta, valido);
    }
  }
}

// Every count a file holds is read by one rule (config::FalloCuenta): the same word gives the same
// count, or the same refusal after the place, in every reader of a count. Plain digits are a
// count; a fraction (of zeros too, as no writer writes a count), a sign, an exponent, a decimal
// comma, letters or nothing are no count, and neither is one beyond 32767.
TEST_F(Lectores, EveryCountIsReadByOneRule) {
  const std::string kRuta = kAntena + "\\CUENTA.TXT";
  // The parser's lowest frequency starts from the limits' highest: 9.5 once both are read.
  LimitesActuales.frecMin = corvane::text::NumeroDe("0.1");
  LimitesActuales.frecMax = corvane::text::NumeroDe("50");
  const std::string dos = "              12" + kCrLf + "              9.5" + kCrLf;
  const std::string medidas = "              C:\\A\\B\\C\\AB_12000.RNF" + kCrLf + "              C:\\A\\B\\C\\AB_9500.RNF" + kCrLf;
  struct Lector {
    const char* clave;
    std::function<std::string(const std::string& cuenta)> texto;  // the file, the count's word given
    std::function<long()> lee;                                     // reads it: the entries taken
    std::size_t lineaCuenta;
  } lectores[] = {
      {"NO_FREC", [&](const std::string& w) { return MedConLista(w); },
       [&] {
         LeeFicheroAdquisicion(kRuta);
         return static_cast<long>(FrecuenciasAdquisicion.size());
       },
       10},
      {"NO_FREC", [&](const std::string& w) { return MedConLista(w); },
       [&] { return AnalizaFicheroAdquisicion(kRuta) ? (FrecuenciaMinima == "9.5" ? 2L : 1L) : 0L; }, 10},
      {"NO_FREC", [&](const std::string& w) { return "FICHDATOS     AB" + kCrLf + "NO_FREC       " + w + kCrLf + dos + "FIN" + kCrLf; },
       [&] {
         FrecuenciasProcesado.clear();
         LeeFrecuenciasAdquisicion(kRuta);
         return static_cast<long>(FrecuenciasProcesado.size());
       },
       2},
      {"NO_FREC", [&](const std::string& w) { return "VESK          " + kMed + kCrLf + "NO_FREC       " + w + kCrLf + dos + "FIN" + kCrLf; },
       [&] {
         LeeFicheroProcesado(kRuta);
         return static_cast<long>(FrecuenciasProcesado.size());
       },
       2},
      {"MEDIDAS", [&](const std::string& w) { return "MEDIDAS       " + w + "             N" + kCrLf + medidas + "FIN" + kCrLf; },
       [&] {
         results::DatosRepresentacion.ficheros.clear();
         results::LeeFicheroRepresentacion(kRuta);
         return static_cast<long>(results::DatosRepresentacion.ficheros.size());
       },
       1},
      {"ARG3_CTE",
       [&](const std::string& w) {
         return "MEDIDAS        1            N" + kCrLf + "              C:\\A\\B\\C\\AB_12000.RNF" + kCrLf +
                "ARG3_CTE      " + w + "             10            20" + kCrLf + "FIN" + kCrLf;
       },
       [&] {
         results::CortesArg3.clear();
         results::LeeFicheroRepresentacion(kRuta);
         return static_cast<long>(results::CortesArg3.size());
       },
       3},
      {"ANALIZADOR", [&](const std::string& w) { return "ANALIZADOR    " + w + kCrLf + " ZVA" + kCrLf + " PNA" + kCrLf + "FIN" + kCrLf; },
       [&] {
         LeeFicheroEquipos(kRuta);
         return std::count(LeidoEquipos.modelos.begin() + 2, LeidoEquipos.modelos.begin() + 4, true);
       },
       1},
  };
  struct Palabra {
    const char* palabra;
    long cuenta;  // -1: no count
  } palabras[] = {{"2", 2},    {"02", 2},   {"2.0", -1},  {"2.", -1},   {"2.5", -1}, {"2x", -1},   {"-2", -1},
                  {"+2", -1},  {"2e0", -1}, {"2,0", -1},  {".2", -1},   {"dos", -1}, {"32768", -1}, {"0032767", 32767}};
  for (const Lector& l : lectores) {
    for (const Palabra& w : palabras) {
      SCOPED_TRACE(std::string(l.clave) + " " + w.palabra);
      paths::WriteAll(kRuta, l.texto(w.palabra));
      host.cajas.clear();
      const long tomadas = l.lee();
      long cuenta = 0;
      const std::string fallo = config::FalloCuenta(l.clave, w.palabra, cuenta);
      EXPECT_EQ(fallo.empty(), w.cuenta >= 0) << fallo;
      if (w.cuenta == 2) {
        EXPECT_EQ(tomadas, 2);
        EXPECT_TRUE(host.cajas.empty()) << host.cajas[0].texto;
      } else if (w.cuenta < 0) {
        ASSERT_EQ(host.cajas.size(), 1u);
        const std::string donde = kRuta + ", line " + std::to_string(l.lineaCuenta) + ": ";
        EXPECT_NE(host.cajas[0].texto.find(donde + fallo), std::string::npos) << host.cajas[0].texto;
      } else {
        EXPECT_EQ(cuenta, w.cuenta);  // 32767 declared, two entries: the list's own box
        ASSERT_EQ(host.cajas.size(), 1u);
        EXPECT_NE(host.cajas[0].texto.find(std::string(l.clave) + " declares 32767 entries; the file holds 2."),
                  std::string::npos)
            << host.cajas[0].texto;
      }
    }
  }
}

// Every list a count line declares ends by one rule: blank lines are passed over, and a keyword
// line (or the end of the file) ends a list shorter than its count, where the count's line says
// "KEY declares N entries; the file holds M."; the keyword line is then read as what it is. So a
// representation's list and a frequency list end alike at a blank line, and read alike a file of
// CR CR LF line ends (which holds no blank line between its lines).
TEST_F(Lectores, EveryListEndsByOneRule) {
  const std::string kRuta = kAntena + "\\LISTA.TXT";
  auto crcrlf = [](std::string t) {
    for (std::size_t p = 0; (p = t.find("\r\n", p)) != std::string::npos; p += 3) t.insert(p, "\r");
    return t;
  };
  const std::string dos = "              12" + kCrLf + "              9.5" + kCrLf;
  const std::string medidas = "              C:\\A\\B\\C\\AB_12000.RNF" + kCrLf + "              C:\\A\\B\\C\\AB_9500.RNF" + kCrLf;
  struct Lector {
    const char* clave;
    std::function<std::string(const std::string& cuenta, const std::string& tras)> texto;  // `tras`: after the list
    std::function<long()> lee;
    std::size_t lineaCuenta;
  } lectores[] = {
      {"NO_FREC", [&](const std::string& n, const std::string& tras) { return MedConLista(n, tras); },
       [&] {
         LeeFicheroAdquisicion(kRuta);
         return static_cast<long>(FrecuenciasAdquisicion.size());
       },
       10},
      {"NO_FREC", [&](const std::string& n, const std::string& tras) { return MedConLista(n, tras); },
       [&] { return AnalizaFicheroAdquisicion(kRuta) ? 2L : 0L; }, 10},
      {"NO_FREC",
       [&](const std::string& n, const std::string& tras) {
         return "VESK          " + kMed + kCrLf + "NO_FREC       " + n + kCrLf + dos + tras + "INI_KARVO" + kCrLf +
                "FIN_KARVO" + kCrLf + "FIN" + kCrLf;
       },
       [&] {
         LeeFicheroProcesado(kRuta);
         return static_cast<long>(FrecuenciasProcesado.size());
       },
       2},
      {"MEDIDAS",
       [&](const std::string& n, const std::string& tras) {
         return "MEDIDAS       " + n + "             N" + kCrLf + medidas + tras + "REDUDO        C:\\M\\G.CAB" + kCrLf +
                "FIN" + kCrLf;
       },
       [&] {
         results::DatosRepresentacion.ficheros.clear();
         results::LeeFicheroRepresentacion(kRuta);
         return static_cast<long>(results::DatosRepresentacion.ficheros.size());
       },
       1},
  };
  for (const Lector& l : lectores) {
    SCOPED_TRACE(l.clave);
    // A whole list, with the writers' two blank lines after it, and with CR CR LF line ends.
    for (const std::string& t : {l.texto("2", kCrLf + kCrLf), crcrlf(l.texto("2", kCrLf + kCrLf))}) {
      paths::WriteAll(kRuta, t);
      host.cajas.clear();
      EXPECT_EQ(l.lee(), 2);
      EXPECT_TRUE(host.cajas.empty()) << host.cajas[0].texto;
    }
    // A count past its list: blank lines, then the next keyword line ends it; or the end of the file.
    // (CR CR LF is one line end: the count's line is the same.)
    for (const auto& [t, linea] : {std::pair{l.texto("3", kCrLf + kCrLf), l.lineaCuenta},
                                   {crcrlf(l.texto("3", "")), l.lineaCuenta}, {l.texto("3", ""), l.lineaCuenta}}) {
      paths::WriteAll(kRuta, t);
      host.cajas.clear();
      l.lee();
      ASSERT_EQ(host.cajas.size(), 1u);
      EXPECT_NE(host.cajas[0].texto.find(kRuta + ", line " + std::to_string(linea) + ": " + l.clave +
                                         " declares 3 entries; the file holds 2."),
                std::string::npos)
          << host.cajas[0].texto;
    }
  }
  // The line after a short list is read as what it is: the representation's mask is kept.
  paths::WriteAll(kRuta, lectores[3].texto("3", ""));
  results::LeeFicheroRepresentacion(kRuta);
  EXPECT_EQ(results::DatosRepresentacion.general.redudo, "C:\\M\\G.CAB");
}

// The four configuration files at start-up (before the editor a failed load forces) and through
// the Configuration menu's Load items (before the editor opens on the file): one box each. The
// bad values are those the readers pass over, whose warning names the file and the line; a
// value the loader's checks refuse gets the check's own box.
TEST(LectoresConfiguracion, OneDamagedConfigurationFileGivesOneBox) {
  const std::string binario = Binario();
  struct Fichero {
    const char* nombre;
    std::string malo;
    forms::Menu corvane::shell::frmPrincipal::*carga;
  } ficheros[] = {
      {"EQUIPOS.EQU", Sustituye(test::Plantilla("EQUIPOS.EQU"), "MULTIP        S", "MULTIP        Si"),
       &corvane::shell::frmPrincipal::mnuConfigEquCargar},
      {"DIRECTOR.DIR", "", &corvane::shell::frmPrincipal::mnuConfigDirCargar},
      {"LIMITES.LIM", Sustituye(test::Plantilla("LIMITES.LIM"), "LIMITAR       N", "LIMITAR       n"),
       &corvane::shell::frmPrincipal::mnuConfigLimCargar},
      {"CONTROLADORES.CNT", Sustituye(test::Plantilla("CONTROLADORES.CNT"), "EJE_ACT       S", "EJE_ACT       Si"),
       &corvane::shell::frmPrincipal::mnuConfigContrCargar},
  };
  for (bool arranque : {true, false}) {
    for (const Fichero& f : ficheros) {
      for (const char* forma : {"missing", "empty", "binary", "one bad value"}) {
        // Only an existing file gets through the Load item's dialog.
        if (!arranque && std::string(forma) == "missing") continue;
        SCOPED_TRACE(std::string(arranque ? "start-up, " : "Load, ") + f.nombre + ", " + forma);
        test::TempRange rango;
        Operador host;
        test::InstalaRangoPlantilla();
        const std::string ruta = CarpetaPrograma + "\\" + f.nombre;
        std::string malo = f.malo;
        if (malo.empty())
          malo = paths::ReadAll(ruta) + "CALIBRACION   C:\\OTRA" + kCrLf;  // a key of no path file
        const std::map<std::string, std::optional<std::string>> textos = {
            {"missing", std::nullopt}, {"empty", ""}, {"binary", binario}, {"one bad value", malo}};
        const std::optional<std::string>& texto = textos.at(forma);
        const std::string danado = arranque ? ruta : "C:\\CLIENTES\\" + std::string(f.nombre);
        if (!arranque) {
          forms::The<corvane::shell::frmPrincipal>().Show();
          host.cajas.clear();
          host.AnswerFileDialog(danado);
        }
        if (texto) paths::WriteAll(danado, *texto);
        else paths::Kill(danado);
        if (arranque) forms::The<corvane::shell::frmPrincipal>().Show();
        else forms::Operator::ChooseMenu(forms::The<corvane::shell::frmPrincipal>().*f.carga);
        const std::size_t antes = host.cajasAntesDeVentana < 0 ? host.cajas.size()
                                                               : static_cast<std::size_t>(host.cajasAntesDeVentana);
        ASSERT_EQ(antes, 1u) << [&] {
          std::string t;
          for (const Operador::Caja& c : host.cajas) t += "\n  [" + c.titulo + "] " + text::QuoteForBox(c.texto, 300);
          return t;
        }();
        const std::string& caja = host.cajas[0].texto;
        EXPECT_EQ(test::FallaDeCaja(caja, texto.value_or("")), "") << caja;
        EXPECT_NE(caja.find(f.nombre), std::string::npos) << "the box does not name the file: " << caja;
        forms::ResetForms();
      }
    }
  }
}

}  // namespace
}  // namespace corvane::shell

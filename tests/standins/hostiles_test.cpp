// One table of hostile values put into every value of every key a processing definition declares
// (ClavesProcesado), in a definition the processing window opens and RUN DATA PROCESSING runs:
// the window's opening and the run reach the same verdict with the same boxes, no box shows a
// run-time error, and a definition both take reaches the tools with control files that each tool
// (its stand-in, or the program of ours) reads without failing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "acqdef/DefinicionAdquisicion.h"
#include "acqdef/ProcVesk.h"
#include "config/Configuracion.h"
#include "config/ProcEquipos.h"
#include "config/ProcLimites.h"
#include "config/FicheroConfig.h"
#include "platform/forms/headless/headless.h"
#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "platform/text/vbtext.h"
#include "processing/ComprobacionesProcesado.h"
#include "processing/EjecutaProcesado.h"
#include "processing/EntradasHerramientas.h"
#include "processing/ProcProcesado.h"
#include "processing/ReglasProcesado.h"
#include "processing/frmBENTRA.h"
#include "processing/frmKARVO.h"
#include "processing/frmLISOT.h"
#include "processing/frmProcesado.h"
#include "processing/frmRAVUN.h"
#include "processing/frmTRAMUL_MOLTEP.h"
#include "base/Funciones.h"
#include "base/Globales.h"
#include "base/Procedimientos.h"
#include "standins/procesado/Procesado.h"
#include "tests/support/juicio_caja.h"
#include "tests/support/hostiles.h"
#include "tests/support/measurement_fixture.h"
#include "tests/support/range_template.h"
#include "tests/support/temp_range.h"
#include "tools/common/herramientas.h"
#include "tools/karvo/programa_karvo.h"
#include "tools/quindal/quindal.h"
#include "tests/support/registro_procesado.h"

namespace corvane::processing {
namespace {

namespace fs = std::filesystem;

// One line of a definition: its key and its values, laid out in print zones as the writer does.
struct Linea {
  std::string clave;
  std::vector<std::string> valores;
};

// A definition the window opens and the run takes, one frequency of one acquisition.
struct Base {
  std::string nombre;
  std::string carpeta, med, prefijo, frecuencia, codigo;
  std::vector<Linea> lineas;  // after VESK and NO_FREC
};

const std::string kCalibraciones = "C:\\CALIBRACIONES\\SONDA1";

std::vector<Base> Bases() {
  const std::string reflector = "C:\\CLIENTES\\ACME\\SAT\\REFLECTOR", bocina = "C:\\CLIENTES\\ACME\\RADAR\\BOCINA",
                    panel = "C:\\CLIENTES\\ACME\\RADAR\\PANEL";
  return {
      {"spherical",
       reflector,
       "CPEE.MED",
       "RF",
       "10.000",
       "10000",
       {{"INI_QUINDAL", {}},
        {"TEXCIT", {"1"}},
        {"FIN_QUINDAL", {}},
        {"INI_TRAMUL", {}},
        {"INSONDA", {"1", kCalibraciones + "\\CPE\\SN_10000.PRB"}},
        {"ROUT", {"0"}},
        {"OUTTHETA_SE", {"0.00", "60"}},
        {"OUTPHI_SE", {"0.00", "59"}},
        {"OUTSONDA", {"-1", ""}},
        {"FIN_TRAMUL", {}}}},
      {"Fresnel zone",
       bocina,
       "CLB.MED",
       "AB",
       "10.000",
       "10000",
       {{"INI_QUINDAL_COMPACTO", {}},
        {"TEXCIT", {"2"}},
        {"FIN_QUINDAL_COMPACTO", {}},
        {"INI_KARVO", {}},
        {"R0", {"450.00"}},
        {"LFI0", {"30.00"}},
        {"LFI90", {"20.00"}},
        {"GSonda", {"12.50"}},
        {"CSonda", {"-20.00"}},
        {"FIN_KARVO", {}}}},
      {"cylindrical",
       bocina,
       "CPCA.MED",
       "CA",
       "9.500",
       "09500",
       {{"INI_RAVUN", {}},
        {"THETA_C", {"45.00", "1.00"}},
        {"PHI_C", {"90.00", "2.00"}},
        {"CENTRAR_C", {"S", "5.00"}},
        {"PERDYGAN", {"1.50", "12.30"}},
        {"FSONDA", {kCalibraciones + "\\CPC\\SN_09500.PRB"}},
        {"FIN_RAVUN", {}}}},
      {"planar",
       panel,
       "CPPA.MED",
       "PA",
       "30.000",
       "30000",
       {{"INI_LISOT", {}},
        {"THETA_P", {"0.00", "4.50"}},
        {"PHI_P", {"0.00", "360.00"}},
        {"FICH_RNF", {kCalibraciones + "\\CPP\\SN_30000.RNF"}},
        {"FICH_PRB", {kCalibraciones + "\\CPP\\SN_30000.PRB"}},
        {"FICH_REF", {""}},
        {"PERDINS", {"1.50"}},
        {"FIN_LISOT", {}},
        {"INI_BENTRA", {}},
        {"CENTGIRAR_U", {"S", "10.00"}},
        {"TRANSF_U", {"2"}},
        {"CMPTE_U", {"1"}},
        {"FORMATO", {"3", "-30.00"}},
        {"THETA_U", {"1.00", "5.00"}},
        {"PHI_U", {"2.00"}},
        {"FACTEXP", {"1", "1"}},
        {"FIN_BENTRA", {}}}},
  };
}

std::string Texto(const Base& b, const std::string& clave, std::size_t hueco, const std::string& valor) {
  auto linea = [&](const std::string& k, std::vector<std::string> v) {
    if (k == clave) v[hueco] = valor;
    v.insert(v.begin(), k);
    return config::LineaZonas(v) + "\r\n";
  };
  std::string s = linea("VESK", {b.carpeta + "\\" + b.med});
  s += linea("NO_FREC", {"1"});
  s += std::string(14, ' ') + b.frecuencia + "\r\n";
  for (const Linea& l : b.lineas) s += l.valores.empty() ? l.clave + "\r\n" : linea(l.clave, l.valores);
  return s + "FIN\r\n";
}

// What the window's opening or the run did with a definition: whether it took it (the window
// opened without a tool to correct, the run reached its tools) and the boxes it showed first.
struct Veredicto {
  bool toma = false;
  std::vector<std::string> cajas;  // "<title> | <text>"
};

std::vector<std::string> Cajas(const forms::HeadlessHost& host, std::size_t hasta) {
  std::vector<std::string> c;
  for (std::size_t i = 0; i < hasta && i < host.Boxes().size(); ++i)
    c.push_back(host.Boxes()[i].title + " | " + host.Boxes()[i].text);
  return c;
}

class Hostiles : public ::testing::Test {
 protected:
  Hostiles() {
    CarpetaPrograma = "C:\\CORVANE";
    DirectorioHerramientas = "C:\\CORVANE\\EXE";
    DirectorioTemporal = "C:\\TMP";
    DirectorioClientes = "C:\\CLIENTES";
    DirectorioCalibraciones = "C:\\CALIBRACIONES";
    // The range template's equipment and limits: each acquisition definition is judged against
    // them as RUN ACQUISITION judges it.
    paths::MkDir(CarpetaPrograma);
    for (const char* n : {"EQUIPOS.EQU", "LIMITES.LIM"}) paths::WriteAll(CarpetaPrograma + "\\" + n, test::Plantilla(n));
    EXPECT_TRUE(CargaEquipos(CarpetaPrograma + "\\EQUIPOS.EQU"));
    EXPECT_TRUE(CargaLimites(CarpetaPrograma + "\\LIMITES.LIM"));
    for (const Base& b : Bases()) {
      CreaRutaCompleta(b.carpeta);
      Copia(std::string(CORVANE_FIXTURES) + "/acqdef/" + b.med, b.carpeta + "\\" + b.med);
    }
    for (const std::string& c : {DirectorioHerramientas, DirectorioTemporal, kCalibraciones + "\\CPE",
                                 kCalibraciones + "\\CPC", kCalibraciones + "\\CPP"})
      CreaRutaCompleta(c);
    const std::string fx = std::string(CORVANE_FIXTURES) + "/processing/";
    Copia(fx + "RF_10000.RNF", "C:\\CLIENTES\\ACME\\SAT\\REFLECTOR\\RF_10000.RNF");
    Copia(fx + "RF_10000.BNF", "C:\\CLIENTES\\ACME\\SAT\\REFLECTOR\\RF_10000.BNF");
    Copia(fx + "AB_10000.CAB", "C:\\CLIENTES\\ACME\\RADAR\\BOCINA\\AB_10000.CAB");
    Copia(fx + "AB_10000.BIN", "C:\\CLIENTES\\ACME\\RADAR\\BOCINA\\AB_10000.BIN");
    Copia(fx + "CA_09500.RNF", "C:\\CLIENTES\\ACME\\RADAR\\BOCINA\\CA_09500.RNF");
    Copia(fx + "CA_09500.BNF", "C:\\CLIENTES\\ACME\\RADAR\\BOCINA\\CA_09500.BNF");
    Copia(fx + "PA_30000.RNF", "C:\\CLIENTES\\ACME\\RADAR\\PANEL\\PA_30000.RNF");
    Copia(fx + "PA_30000.BNF", "C:\\CLIENTES\\ACME\\RADAR\\PANEL\\PA_30000.BNF");
    paths::WriteAll(kCalibraciones + "\\CPE\\SN_10000.PRB", "  1.00 1.00\r\n(0.5,0.25)\r\n(0.5,-0.25)\r\n");
    for (const std::string& s : {kCalibraciones + "\\CPC\\SN_09500", kCalibraciones + "\\CPP\\SN_30000"}) {
      Copia(fx + "SONDA.RNF", s + ".RNF");
      Copia(fx + "SONDA.BNF", s + ".BNF");
      paths::WriteAll(s + ".PRB", "(1.0,0.0) (-1.0,-0.0) (1.0,0.0)\r\n");
    }
  }
  static void Copia(const std::string& host, const std::string& destino) { paths::WriteAll(destino, test::ReadBytes(host)); }

  // The processing window opened on the definition, as Load data processing opens it.
  static Veredicto Carga(const std::string& ruta) {
    forms::HeadlessHost host;
    for (int i = 0; i < 40; ++i) host.AnswerBox(forms::vbOK);
    std::size_t cajas = SIZE_MAX;
    bool mostrada = false, herramienta = false;
    auto primera = [&] {
      if (cajas == SIZE_MAX) cajas = host.Boxes().size();
    };
    auto cierra = [&](forms::Form& f) {
      primera();
      herramienta = true;
      forms::Operator::CloseBox(f);
    };
    host.OnEveryModal<frmTRAMUL_MOLTEP>(cierra);
    host.OnEveryModal<frmKARVO>(cierra);
    host.OnEveryModal<frmRAVUN>(cierra);
    host.OnEveryModal<frmLISOT>(cierra);
    host.OnEveryModal<frmBENTRA>(cierra);
    // The window also opens on a definition whose acquisition definition is refused, to show what
    // the definition holds, with the refusal's box: it is not one that can run. Its measurement
    // type shows only what was analysed.
    // A definition whose tools cannot take what the acquisition measures (KARVO of one
    // polarisation, of too many cuts) opens with that rule's box, so that the tool can be left
    // out: it is not one that can run either. Nor is one whose measurement pairs are not where the
    // acquisition stored them (a prefix or a folder changed), which it names as it opens.
    bool analizada = false, admitida = true;
    host.OnModal<frmProcesado>([&](frmProcesado& f) {
      primera();
      mostrada = true;
      analizada = !f.cboTipoDeMedida.Text().empty();
      if (analizada) {
        const corvane::processing::SeleccionProcesado seleccion = corvane::processing::SeleccionActual();
        const acqdef::DefinicionAdquisicion definicion = acqdef::LeeDefinicion(f.txtVesk.Text()).definicion;
        admitida = !corvane::processing::NadaQueEjecutar(seleccion) &&
                   corvane::processing::FallasProcesado(seleccion, definicion).empty() &&
                   !corvane::processing::ParesQueFaltan(seleccion.frecuencias, definicion);
      }
      forms::Operator::CloseBox(f);
    });
    CargandoDefinicion = -1;
    FicheroProcesoAnterior.clear();
    FicheroProcesoActual = ruta;
    MuestraProcesado(nullptr);
    primera();
    return {mostrada && !herramienta && analizada && admitida, Cajas(host, cajas)};
  }

  // RUN DATA PROCESSING on the definition, up to its first tool: the busy indicator it shows
  // before the tools of a frequency ends the run there.
  struct Llegada {};
  static Veredicto Ejecuta(const std::string& ruta) {
    forms::HeadlessHost host;
    for (int i = 0; i < 40; ++i) host.AnswerBox(forms::vbOK);
    Veredicto v;
    CorridaProcesado corrida;
    try {
      EjecutaProcesado(corrida, ruta, {[](const std::string&) { throw Llegada{}; }, [] {}});
    } catch (const Llegada&) {
      v.toma = true;
    }
    v.cajas = Cajas(host, host.Boxes().size());
    return v;
  }

  // The window's opening and the run reach the same verdict with the same boxes: for a tool the
  // window would send the operator to, the run gives the boxes the window gives before it shows
  // the tool, and none of its own.
  static void MismoVeredicto(const Veredicto& corrida, const Veredicto& carga) {
    EXPECT_EQ(corrida.toma, carga.toma);
    EXPECT_EQ(corrida.cajas, carga.cajas);
    if (!corrida.toma) {
      EXPECT_FALSE(carga.cajas.empty());
    }
  }
  static void VaciaTemporal() {
    for (const std::string& f : paths::ListFiles(DirectorioTemporal)) paths::KillFile(DirectorioTemporal + "\\" + f);
  }

  // The control files of a definition the run took, written as the run writes them, each read by
  // the tool it is for; the first failure, or "".
  std::string Herramientas(const Base& b) {
    const std::string T = DirectorioTemporal + "\\" + b.prefijo + "_" + b.codigo;
    const std::string D = b.carpeta + "\\" + b.prefijo + "_" + b.codigo;
    forms::HeadlessHost host;  // a writer's box fails the case
    std::ostringstream consola;
    auto ejecuta = [&](const char* quien, int rc) {
      return rc == 0 ? std::string() : std::string(quien) + " failed on its input: " + consola.str();
    };
    auto copia = [&](const std::string& ext) { paths::FileCopy(D + ext, T + ext); };
    std::string fallo;
    auto paso = [&](const std::string& f) {
      if (fallo.empty()) fallo = f;
    };
    if (corvane::processing::Elegida(DatosProcesado.quindal)) {
      if (!EscribeEntradaQuindal(T, D, {})) return "the QUINDAL control file was not written";
      copia(".QUI");
      paso(ejecuta("QUINDAL", standins::PROGRAMA_QUINDAL({"QUINDAL", T + ".QUI", T + ".QUO"}, consola)));
    }
    if (corvane::processing::Elegida(DatosProcesado.quindalCompacto)) {
      if (!EscribeEntradaQuindalCompacto(T, D, {})) return "the compact QUINDAL control file was not written";
      copia(".QUI");
      paso(ejecuta("quindal-voru2", tools::PROGRAMA_QUINDAL({T + ".QUI", T + ".QUO"}, consola)));
    }
    if (DatosProcesado.tramul) {
      if (!EscribeEntradaTramulMoltep(T, D, *text::ParseFrequency(b.frecuencia), {}))
        return "the TRAMUL control file was not written";
      copia(".TRI");
      paso(ejecuta("TRAMUL", standins::PROGRAMA_TRAMUL_MOLTEP("TRAMUL", {"TRAMUL", T + ".TRI", T + ".TRO"}, consola)));
    }
    if (corvane::processing::Elegida(DatosProcesado.karvo)) {
      if (!EscribeEntradaKarvo(T, D, {})) return "the KARVO control file was not written";
      paths::FileCopy(D + ".DAT", DirectorioHerramientas + "\\karvo.DAT");
      // karvo reads its control file from the folder it starts in.
      const std::string antes = paths::CurDir();
      paths::ChDir(DirectorioHerramientas);
      const int rc = tools::RunTool(consola, [](tools::Console& con) { karvo::LeeControlKarvo(con); });
      paths::ChDir(antes);
      paso(ejecuta("karvo", rc));
    }
    if (corvane::processing::Elegida(DatosProcesado.ravun)) {
      const std::string sonda = corvane::test::registro::Textos(DatosRavun)[15];
      const std::string copiaSonda = DirectorioTemporal + "\\" + SinExtension(NombreFichero(sonda));
      CopiaCabeceraOrganizacion(SinExtension(sonda), copiaSonda, ".RNF", ".BNF");
      paths::FileCopy(SinExtension(sonda) + ".BNF", copiaSonda + ".BNF");
      paths::FileCopy(sonda, copiaSonda + ".PRB");
      if (!EscribeEntradaRavun(T, D, {})) return "the RAVUN control file was not written";
      copia(".RAI");
      paso(ejecuta("RAVUN", standins::PROGRAMA_RAVUN({"RAVUN", T + ".RAI"}, consola)));
    }
    if (corvane::processing::Elegida(DatosProcesado.lisot)) {
      if (corvane::test::registro::Textos(DatosLisot)[4] == "1") {
        const std::string c = corvane::test::registro::Textos(DatosLisot)[5];
        const std::string base = DirectorioTemporal + "\\" + SinExtension(NombreFichero(c));
        CopiaCabeceraOrganizacion(SinExtension(c), base, ".RNF", ".BNF");
        paths::FileCopy(SinExtension(c) + ".BNF", base + ".BNF");
        paths::FileCopy(corvane::test::registro::Textos(DatosLisot)[6], base + ".PRB");
      }
      if (!EscribeEntradaLisot(T, D, *text::ParseFrequency(b.frecuencia), {})) return "the LISOT control file was not written";
      copia(".LSI");
      paso(ejecuta("LISOT", standins::PROGRAMA_LISOT({"LISOT", T + ".LSI", T + ".LSO"}, consola)));
    }
    if (corvane::processing::Elegida(DatosProcesado.bentra)) {
      if (corvane::test::registro::Textos(DatosBentra)[0] == "1") {
        if (!EscribeEntradaBentraGiro(T, D, {})) return "the BENTRA rotation file was not written";
        copia(".BEI");
        paso(ejecuta("BENTRA", standins::PROGRAMA_BENTRA({"BENTRA", T + ".BEI", T + ".BEO"}, consola)));
      }
      if (!EscribeEntradaBentraMalla(T, D, {})) return "the BENTRA grid file was not written";
      copia(".BEI");
      paso(ejecuta("BENTRA", standins::PROGRAMA_BENTRA({"BENTRA", T + ".BEI", T + ".BEO"}, consola)));
    }
    if (!host.Boxes().empty()) paso("a box: " + host.Boxes()[0].text);
    return fallo;
  }

  test::TempRange range;
};

TEST_F(Hostiles, LoadAndRunGiveEveryHostileValueTheSameVerdictAndBox) {
  const std::vector<Base> bases = Bases();
  // Each base as it stands is taken by both, with no box but what its acquisition gives.
  for (const Base& b : bases) {
    SCOPED_TRACE(b.nombre);
    const std::string ruta = b.carpeta + "\\H.PDD";
    paths::WriteAll(ruta, Texto(b, "", 0, ""));
    const Veredicto carga = Carga(ruta);
    ASSERT_TRUE(carga.toma);
    const Veredicto corrida = Ejecuta(ruta);
    ASSERT_TRUE(corrida.toma);
    EXPECT_EQ(corrida.cajas, carga.cajas);
    EXPECT_EQ(Herramientas(b), "");
  }

  std::size_t tomadas = 0, casos = 0;
  for (const ClaveProcesado& d : ClavesProcesado()) {
    // A block's title under its line of stars is no value of the record.
    if (d.campos.empty() || d.campos[0].clase == config::Clase::Titulo) continue;
    // The base that holds the key (VESK and NO_FREC: every one; the first is taken).
    const Base* base = nullptr;
    for (const Base& b : bases)
      for (const Linea& l : b.lineas)
        if (l.clave == d.clave && base == nullptr) base = &b;
    if (std::string(d.clave) == "VESK" || std::string(d.clave) == "NO_FREC") base = &bases[0];
    ASSERT_NE(base, nullptr) << d.clave << " is declared but no definition of this test holds it";
    for (std::size_t hueco = 0; hueco < d.campos.size(); ++hueco) {
      // The run reads the file again: what a Load of the sound definition left in memory before
      // the file changed on disc is not what runs.
      const std::string ruta = base->carpeta + "\\H.PDD";
      paths::WriteAll(ruta, Texto(*base, "", 0, ""));
      ASSERT_TRUE(Carga(ruta).toma);
      for (const std::string& valor : test::TextosHostiles()) {
        SCOPED_TRACE(std::string(d.clave) + " value " + std::to_string(hueco + 1) + " = " +
                     ::testing::PrintToString(text::QuoteForBox(valor, 40)));
        ++casos;
        const std::string contenido = Texto(*base, std::string(d.clave), hueco, valor);
        paths::WriteAll(ruta, contenido);
        const Veredicto corrida = Ejecuta(ruta);
        const Veredicto carga = Carga(ruta);
        for (const std::string& c : corrida.cajas) EXPECT_EQ(test::FallaDeCaja(c, contenido), "") << c;
        MismoVeredicto(corrida, carga);
        if (corrida.toma) {
          ++tomadas;
          EXPECT_EQ(Herramientas(*base), "");
        }
        VaciaTemporal();
      }
    }
  }
  std::size_t claves = 0, sitios = 0;
  for (const ClaveProcesado& d : ClavesProcesado())
    if (!d.campos.empty() && d.campos[0].clase != config::Clase::Titulo) ++claves, sitios += d.campos.size();
  std::cout << "VERDICT TABLE processing definition: " << claves << " keys, " << sitios << " places, "
            << test::ValoresHostiles().size() << " values, " << casos << " cases at Load and at RUN, " << tomadas
            << " run through the tools" << std::endl;
  // The hostile values that are numbers ("-0") or no path at all ("") are taken where the field
  // allows them; everything else never reaches a tool.
  EXPECT_GT(tomadas, 0u);
  EXPECT_LT(tomadas, casos / 5);
}

// The same table put into every value of every key of the measurement definition each base names
// (the acquisition definition's own keys, ClavesDefinicion, and the entries of its frequency list),
// as processing reads it: the window's opening and RUN DATA PROCESSING reach the same verdict with
// the same boxes, the one RUN ACQUISITION gives the file; a value the reader refuses, or passes
// over where the measurement needs it, gives one box naming the file and the line, and nothing
// after it; one it passes over where the measurement does without it gives the ignored-entries
// warning naming them, and the definition is processed as it is measured; and no box shows a
// run-time error, quotes a whole line or names a handler (a distance read as 0, a grid of step 0,
// which once gave boxes ending in "frmProcesado.Load" and "cmdExeProc").
TEST_F(Hostiles, EveryHostileValueOfTheMeasurementDefinitionGivesLoadAndRunTheSameVerdict) {
  std::vector<Base> bases = Bases();
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer build runs some ten times slower: there the spherical definition alone, whose
  // checks take the most of the measurement (its distance, radius, grid and mode counts).
  bases.resize(1);
#endif
  std::size_t casos = 0, pasadas = 0, tomadas = 0, sitios = 0;
  for (const Base& b : bases) {
    const std::string pdd = b.carpeta + "\\H.PDD";
    paths::WriteAll(pdd, Texto(b, "", 0, ""));
    const std::string med = b.carpeta + "\\" + b.med;
    const std::vector<std::string> golden = text::SplitLines(test::ReadBytes(std::string(CORVANE_FIXTURES) + "/acqdef/" + b.med));
    for (std::size_t k = 0; k < golden.size(); ++k) {
      const std::string clave = PrimeraPalabra(golden[k]);
      const config::Clave<acqdef::DefinicionAdquisicion>* d = nullptr;
      for (const auto& c : acqdef::ClavesDefinicion())
        if (c.clave == clave) d = &c;
      // The places of the line: each value its key declares, or the entry of a list (a line of no key).
      std::vector<std::string> valores;
      bool entrada = false;
      if (d != nullptr && !d->campos.empty()) {
        std::string resto = RestoLinea(golden[k]);
        if (d->campos.size() == 1 && d->campos[0].resto) valores.push_back(resto);
        else
          while (!resto.empty()) valores.push_back(config::SiguientePalabra(resto));
      } else if (clave.empty() && !text::Trim(golden[k]).empty()) {
        entrada = true;
        valores.push_back(text::Trim(golden[k]));
      } else {
        continue;
      }
      const std::size_t huecos = entrada ? 1 : std::max<std::size_t>(1, std::min(valores.size(), d->campos.size()));
      for (std::size_t hueco = 0; hueco < huecos; ++hueco) {
        ++sitios;
        for (const std::string& valor : test::TextosHostiles()) {
          SCOPED_TRACE(b.med + " line " + std::to_string(k + 1) + " value " + std::to_string(hueco + 1) + " = " +
                       ::testing::PrintToString(text::QuoteForBox(valor, 40)));
          ++casos;
          std::vector<std::string> campos = valores;
          if (campos.empty()) campos.push_back("");
          campos[hueco] = valor;
          std::vector<std::string> lineas = golden;
          if (entrada) lineas[k] = std::string(14, ' ') + valor;
          else {
            campos.insert(campos.begin(), clave);
            lineas[k] = config::LineaZonas(campos);
          }
          std::string contenido;
          for (const std::string& l : lineas) contenido += l + "\r\n";
          paths::WriteAll(med, contenido);
          const Veredicto corrida = Ejecuta(pdd);
          const Veredicto carga = Carga(pdd);
          for (const std::string& c : corrida.cajas) EXPECT_EQ(test::FallaDeCaja(c, contenido), "") << c;
          for (const std::string& c : carga.cajas) EXPECT_EQ(test::FallaDeCaja(c, contenido), "") << c;
          // A value the reader refuses, or passes over where a rule finds it missing: its one box
          // names the file and this line, and nothing follows it. One passed over and not needed:
          // the warning names them, and what follows is what the definition's processing gives.
          const std::string linea = med + ", line " + std::to_string(k + 1) + ": ";
          for (const std::vector<std::string>* cajas : {&corrida.cajas, &carga.cajas})
            if (!cajas->empty() && cajas->front().find(linea) != std::string::npos &&
                cajas->front().rfind("AVISO VESK | Se han ignorado algunas entradas", 0) != 0) {
              EXPECT_EQ(cajas->size(), 1u) << cajas->back();
            }
          if (!corrida.cajas.empty() && corrida.cajas.front().find(linea) != std::string::npos) ++pasadas;
          // A measurement pair that the changed names no longer name is missing at RUN only: Load
          // does not look for it.
          if (std::any_of(corrida.cajas.begin(), corrida.cajas.end(),
                          [](const std::string& c) { return c.rfind("ERROR | File couldn't be copy", 0) == 0; }))
            continue;
          MismoVeredicto(corrida, carga);
          if (corrida.toma) ++tomadas;
          VaciaTemporal();
        }
      }
    }
    Copia(std::string(CORVANE_FIXTURES) + "/acqdef/" + b.med, med);
  }
  std::cout << "VERDICT TABLE measurement definition read by processing: " << bases.size() << " definitions, " << sitios
            << " places, " << test::ValoresHostiles().size() << " values, " << casos << " cases at Load and at RUN: "
            << pasadas << " refused naming their line, " << tomadas << " taken" << std::endl;
  EXPECT_GT(tomadas, 0u);
  EXPECT_GT(pasadas, 0u);
}

}  // namespace
}  // namespace corvane::processing

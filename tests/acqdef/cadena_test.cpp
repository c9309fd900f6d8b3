// A definition in the layout the definition window writes is what a run reads: each golden file
// goes through the acquisition's configuration chain. Load (the parser) and RUN (the chain) read a
// definition alike: names with blanks whole, the same names refused with the same box, and every
// kind of line end.
#include <gtest/gtest.h>

#include <functional>

#include "acquisition/VeskConfiguracion.h"
#include "acquisition/VeskVariablesCom.h"
#include "platform/paths/paths.h"
#include "tests/acqdef/definicion_comun.h"
#include "tests/acquisition/rango_adquisicion.h"
#include "tests/support/estado_run.h"

namespace {

namespace paths = corvane::paths;

const std::string kDanado = "\r\nEl fichero puede estar dañado";
const std::string kSinNombres = "No se encontró el Nombre de la Antena\r\nNo se encontró el Nombre del Proyecto\r\n"
                                "No se encontró el Nombre del Cliente/Sonda";

TEST(Cadena, EachGoldenDefinitionIsReadByTheRunConfiguration) {
  corvane::test::RangoAdquisicion rango;
  int codigo = 0;
  for (const char* tipo : corvane::test::kTiposMedida) {
    SCOPED_TRACE(tipo);
    ++codigo;
    TipoMedidaAdq = corvane::acqdef::ClaseMedida::Ninguna;
    corvane::paths::WriteAll(corvane::test::kRutaMED, corvane::test::Dorada(std::string(tipo) + ".MED"));
    EXPECT_TRUE(LeeFicheroInstalacion());
    EXPECT_EQ(static_cast<int>(TipoMedidaAdq), codigo);
    EXPECT_FALSE(PrefijoDatos.empty());
    EXPECT_TRUE(rango.cajas.cajas.empty()) << (rango.cajas.cajas.empty() ? "" : rango.cajas.cajas[0].texto);
    rango.cajas.Limpia();
  }
}

}  // namespace

TEST(Cadena, NamesWithBlanksAreReadWholeByLoadAndByTheRun) {
  using corvane::test::kRutaMED;
  corvane::test::RangoAdquisicion rango;
  corvane::test::Definicion d;
  d.directorio = "ACME SA\\PROY 1\\ANTENA  DOBLE";
  paths::WriteAll(kRutaMED, corvane::test::TextoMED(d));
  ASSERT_TRUE(AnalizaFicheroAdquisicion(kRutaMED));
  EXPECT_EQ(NombreCliente, "ACME SA");
  EXPECT_EQ(NombreProyecto, "PROY 1");
  EXPECT_EQ(NombreAntena, "ANTENA  DOBLE");
  ASSERT_TRUE(CargaConfiguracionAdquisicion());
  EXPECT_EQ(DirectorioAdq, "ACME SA\\PROY 1\\ANTENA  DOBLE");
  EXPECT_EQ(PrefijoDatos, "AB");
  EXPECT_TRUE(paths::FolderExists("C:\\CLIENTES\\ACME SA\\PROY 1\\ANTENA  DOBLE"));
  EXPECT_FALSE(paths::FolderExists("C:\\CLIENTES\\ACME"));
  EXPECT_TRUE(rango.cajas.cajas.empty()) << rango.cajas.cajas.front().texto;

  // A calibration's probe keeps its blank too.
  d.tipo = "2";
  d.directorio = "SONDA 7";
  d.salto = {"AZIM", "0", "90", "1", "50", "20", "C"};
  d.barrido = {"ROLL", "0", "359", "1", "50", "20", "C"};
  paths::WriteAll(kRutaMED, corvane::test::TextoMED(d));
  ASSERT_TRUE(AnalizaFicheroAdquisicion(kRutaMED));
  EXPECT_EQ(NombreCliente, "SONDA 7");
  ASSERT_TRUE(CargaConfiguracionAdquisicion());
  EXPECT_EQ(DirectorioAdq, "SONDA 7");
  EXPECT_TRUE(paths::FolderExists("C:\\CALIBRACIONES\\SONDA 7\\CPE"));
  EXPECT_TRUE(rango.cajas.cajas.empty()) << rango.cajas.cajas.front().texto;
}

// A definition changed on disc after Load: RUN reads it again and refuses what Load refuses, with
// the box Load shows first, before any folder is made or any instrument is touched.
TEST(Cadena, TheRunRefusesTheNamesLoadRefusesWithLoadsBox) {
  struct Caso {
    const char* nombre;
    std::string directorio, prefijo;
    std::string tipo;
    std::string caja;        // Load's first box, and the run's only one
    std::string sinCarpeta;  // a folder a run must not make
  } casos[] = {
      {"a folder two levels above the clients root", "..\\..\\CORVANE\\EXE", "AB", "1",
       "Nombre del Cliente/Sonda no válido: ..\\..\r\nA name cannot hold any of \\ / : < > |." + kDanado, ""},
      {"a project of dots", "ACME\\..\\EXE", "AB", "1",
       "Nombre del Proyecto no válido: ..\r\nA level of dots climbs out of the folder it is put in." + kDanado, ""},
      {"a quote in the client", "AC\"ME\\P\\A", "AB", "1",
       "Nombre del Cliente/Sonda no válido: AC\"ME\r\nA name cannot hold a quote." + kDanado, "C:\\CLIENTES\\AC\"ME"},
      {"a NUL byte in the antenna", std::string("ACME\\P\\A\0B", 10), "AB", "1",
       "Nombre de la Antena no válido: A?B\r\nA name cannot hold a control character." + kDanado, "C:\\CLIENTES\\ACME\\P"},
      {"a blank at the end of the project", "ACME\\P \\A", "AB", "1",
       "Nombre del Proyecto no válido: P \r\nA name cannot begin or end with a blank, nor end with a dot." + kDanado,
       "C:\\CLIENTES\\ACME\\P "},
      {"a device name", "ACME\\LPT1\\A", "AB", "1",
       "Nombre del Proyecto no válido: LPT1\r\nCON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 name devices, not "
       "files." + kDanado,
       "C:\\CLIENTES\\ACME\\LPT1"},
      // 250 characters of antenna would give a 290-character ORGANIZATION line; 75 fit.
      {"an antenna too long for the headers", "ACME\\P\\" + std::string(250, 'A'), "AB", "1",
       "Carpeta de medida demasiado larga: C:\\CLIENTES\\ACME\\P\\" + std::string(181, 'A') +
           "...\r\nIts 257 characters under C:\\CLIENTES leave the measurement files a path longer than the 100 "
           "characters a header names; at most 75 fit." + kDanado,
       "C:\\CLIENTES\\ACME\\P"},
      // Every name that is missing in the one box.
      {"three empty names", "\\\\", "AB", "1", kSinNombres + kDanado, ""},
      {"no folder at all", "", "AB", "1", kSinNombres + kDanado, ""},
      {"a probe that leaves the calibrations root", "..", "AB", "2",
       "Nombre del Cliente/Sonda no válido: ..\r\nA level of dots climbs out of the folder it is put in." + kDanado, ""},
      // A calibration's probe is its whole folder value: nothing after a "\\" is passed over.
      {"a probe that climbs out after its name", "SONDA7\\..\\..", "AB", "2",
       "Nombre del Cliente/Sonda no válido: SONDA7\\..\\..\r\nA name cannot hold any of \\ / : < > |." + kDanado,
       "C:\\CALIBRACIONES\\SONDA7"},
      {"a probe with a quote and a wildcard after its name", "SONDA7\\A\"B\\C*D", "AB", "2",
       "Nombre del Cliente/Sonda no válido: SONDA7\\A\"B\\C*D\r\nA name cannot hold any of \\ / : < > |." + kDanado,
       "C:\\CALIBRACIONES\\SONDA7"},
      {"a prefix with a separator", "ACME\\P\\A", "\\X", "1",
       "Nombre del Fichero de Datos no válido: \\X" + kDanado, "C:\\CLIENTES\\ACME\\P"},
      {"a prefix of dots", "ACME\\P\\A", "..\\..\\X", "1", "Nombre del Fichero de Datos no válido: .." + kDanado,
       "C:\\CLIENTES\\ACME\\P"},
      {"no prefix", "ACME\\P\\A", "", "1", "No se encontró el Nombre del Fichero de Datos" + kDanado,
       "C:\\CLIENTES\\ACME\\P"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    corvane::test::RangoAdquisicion rango;
    corvane::test::Definicion d;
    d.directorio = c.directorio;
    d.prefijo = c.prefijo;
    d.tipo = c.tipo;
    if (c.tipo == "2") {
      d.salto = {"AZIM", "0", "90", "1", "50", "20", "C"};
      d.barrido = {"ROLL", "0", "359", "1", "50", "20", "C"};
    }
    paths::WriteAll(corvane::test::kRutaMED, corvane::test::TextoMED(d));
    DirectorioClientes = "C:\\CLIENTES";
    DirectorioCalibraciones = "C:\\CALIBRACIONES";
    EXPECT_FALSE(AnalizaFicheroAdquisicion(corvane::test::kRutaMED));
    ASSERT_EQ(rango.cajas.cajas.size(), 1u);
    EXPECT_EQ(rango.cajas.cajas.front().texto, c.caja);
    rango.cajas.Limpia();

    EXPECT_FALSE(CargaConfiguracionAdquisicion());
    ASSERT_EQ(rango.cajas.cajas.size(), 1u);
    EXPECT_EQ(rango.cajas.cajas[0].titulo, "ERROR VESK");
    EXPECT_EQ(rango.cajas.cajas[0].estilo, corvane::forms::vbCritical);
    EXPECT_EQ(rango.cajas.cajas[0].texto, c.caja);
    if (!c.sinCarpeta.empty()) {
      EXPECT_FALSE(paths::FolderExists(c.sinCarpeta));
    }
    EXPECT_FALSE(paths::FolderExists("C:\\CORVANE\\EXE\\CORVANE"));
    for (const char* fuera : {"C:\\CPE", "C:\\CPP", "C:\\CPC", "C:\\CALIBRACIONES\\CPE"})
      EXPECT_FALSE(paths::FolderExists(fuera)) << fuera;
    EXPECT_EQ(MuestrasAdquisicion.Extension(1), 0);
  }
}

// A definition changed on disc after Load, with values the definition window's OK refuses: RUN
// reads it with the checks Load makes on what a run sends to the instruments and the axes, and
// refuses it with the box OK gives, before any folder is made or any instrument is touched. The
// range template's limits: margin 0.100 to 50.000 GHz, 0 dBm from 8 to 18 GHz, ELEV limited to
// -90 to 90; the equipment's compact range moves AZIM, ROLL, ELEV and POL.
TEST(Cadena, TheRunRefusesTheValuesLoadRefusesWithLoadsBox) {
  using corvane::test::Definicion;
  struct Caso {
    const char* nombre;
    std::function<void(Definicion&)> cambia;
    std::pair<std::string, std::string> texto;  // a text of the file replaced, when not empty
    std::string titulo, caja;
    std::string pasada = {};  // what the reader's warning names first, when it passes a value over
  } casos[] = {
      {"a frequency below the margin", [](Definicion& d) { d.frecuencias = {"12", "0.001"}; }, {}, "FUERA DE RANGO ",
       "El rango válido de FRECUENCIAS es:\r\n0.100 <= f <= 50.000 (GHz)"},
      {"a frequency above the margin", [](Definicion& d) { d.frecuencias = {"60"}; }, {}, "FUERA DE RANGO ",
       "El rango válido de FRECUENCIAS es:\r\n0.100 <= f <= 50.000 (GHz)"},
      {"a power above its band's limit", [](Definicion&) {}, {"POTENCIA      0", "POTENCIA      3"}, "FUERA DE RANGO ",
       "El rango válido de POTENCIAS es:\r\n-50 <= P <= 0.00 (dBm)"},
      {"no power", [](Definicion&) {}, {"POTENCIA      0", "POTENCIA"}, "FUERA DE RANGO ",
       "El rango válido de POTENCIAS es:\r\n-50 <= P <= 0.00 (dBm)"},
      {"an IF bandwidth beyond 4096", [](Definicion&) {}, {"NO_PROM       100", "NO_PROM       5000"},
       "FUERA DE RANGO  (SIN DECIMALES)", "El rango válido de PROMEDIOS es:\r\n1 <= Np <= 4096"},
      // A whole field's value with decimals is none of its kind: passed over, and then refused as
      // missing, in one box that names what was passed over as Load names it.
      {"an IF bandwidth with decimals", [](Definicion&) {}, {"NO_PROM       100", "NO_PROM       100.5"},
       "FUERA DE RANGO  (SIN DECIMALES)", "El rango válido de PROMEDIOS es:\r\n1 <= Np <= 4096",
       "the IF bandwidth \"100.5\" is not a whole number (digits and an optional \"-\")."},
      {"a step axis the equipment does not offer", [](Definicion& d) { d.salto[0] = "EJEX"; }, {}, "WARNING VESK",
       "The selected axis for SALTO\r\nis not available.\r\nPlease select one of the list"},
      {"step and sweep on one axis", [](Definicion& d) { d.salto[0] = "AZIM"; }, {}, "VESK: AXIS",
       "The selected axis must be different."},
      {"a step beyond its axis' limit", [](Definicion& d) { d.salto = {"ELEV", "0", "100", "10", "50"}; }, {},
       "FUERA DE RANGO: Step", "El rango válido de ANG. F. es:\r\n-90.00 <= Ang. F. <= 90.00 (°)"},
      {"a sweep start beyond the turn", [](Definicion& d) { d.barrido[1] = "-400"; }, {}, "OUT OF RANGE: Sweep",
       "The correct range of ANG. I. is:\r\n-359.00 <= Ang. I. <= 359.00 (°)"},
      {"a sweep increment that does not divide the turn", [](Definicion& d) { d.barrido[3] = "0.7"; }, {},
       "OUT OF RANGE: Sweep", "Step value must be \r\ndivisor of 360°"},
      {"a sweep speed beyond 99.99 %", [](Definicion& d) { d.barrido[5] = "150"; }, {}, "OUT OF RANGE: Sweep",
       "The correct range of VEL. POSIC. is:\r\n0.01 <= Vposic <= 99.99 (%)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    corvane::test::RangoAdquisicion rango;
    Definicion d;
    d.directorio = "NUEVO\\P\\A";
    c.cambia(d);
    std::string t = corvane::test::TextoMED(d);
    if (!c.texto.first.empty()) t.replace(t.find(c.texto.first), c.texto.first.size(), c.texto.second);
    paths::WriteAll(corvane::test::kRutaMED, t);
    EXPECT_FALSE(CargaConfiguracionAdquisicion());
    ASSERT_EQ(rango.cajas.cajas.size(), 1u);
    const std::string pasada = c.pasada.empty() ? ""
                                                : "\r\n\r\nSe han ignorado algunas entradas, compruebe la configuración\r\n" +
                                                      corvane::test::kRutaMED + ", line 14: " + c.pasada;
    EXPECT_EQ(rango.cajas.cajas[0].titulo, c.titulo);
    EXPECT_EQ(rango.cajas.cajas[0].texto, c.caja + pasada);
    EXPECT_EQ(rango.cajas.cajas[0].estilo, corvane::forms::vbExclamation);
    EXPECT_FALSE(paths::FolderExists("C:\\CLIENTES\\NUEVO"));
    EXPECT_EQ(MuestrasAdquisicion.Extension(1), 0);
  }
  // A range across the zero of a turn (350 to 10) would wrap round: refused with the window's order
  // box, as a sweep that stands still is.
  for (const char* fin : {"10", "350"}) {
    SCOPED_TRACE(fin);
    corvane::test::RangoAdquisicion rango;
    Definicion d;
    d.barrido = {"AZIM", "350", fin, "1", "50", "20", "C"};
    paths::WriteAll(corvane::test::kRutaMED, corvane::test::TextoMED(d));
    EXPECT_FALSE(CargaConfiguracionAdquisicion());
    ASSERT_EQ(rango.cajas.cajas.size(), 1u);
    EXPECT_EQ(rango.cajas.cajas[0].titulo, "OUT OF RANGE: Sweep");
    EXPECT_EQ(rango.cajas.cajas[0].texto, "Initial value must be lower than final value.\r\nIni. Coord. < Fin. Coord.");
  }
}

// Texts a file holds that are longer than anything a number or a name needs are refused where they
// are read, and every box quotes at most 200 characters of them; none shows a raw run-time error.
TEST(Cadena, LongTextsAreRefusedWithBoxesOfBoundedSize) {
  using corvane::test::kRutaMED;
  using corvane::test::Definicion;
  const std::string kMillon(1000000, '0');
  struct Caso {
    const char* nombre;
    std::function<void(Definicion&)> cambia;
    std::string contiene;  // a text the first box holds
    std::size_t cajas;     // the boxes
  } casos[] = {
      {"100. and a million zeros", [&](Definicion& d) { d.frecuencias = {"12", "100." + kMillon}; },
       kRutaMED + ", line 12: the frequency \"100." + kMillon.substr(0, 196) + "...\" is not a frequency in GHz", 1},
      {"50. and a million zeros", [&](Definicion& d) { d.frecuencias = {"50." + kMillon}; },
       kRutaMED + ", line 11: the frequency \"50." + kMillon.substr(0, 197) + "...\" is not a frequency in GHz", 1},
      {"an antenna of 1000 characters", [](Definicion& d) { d.directorio = "CLI\\PRO\\" + std::string(1000, 'A'); },
       "Its 1008 characters under C:\\CLIENTES leave the measurement files a path longer than the 100 characters a "
       "header names; at most 75 fit.", 1},
      // Passed over as Load passes it over, and then the value the run lacks refused with OK's box,
      // which names what was passed over.
      {"a step value of 30 digits", [](Definicion& d) { d.salto[2] = std::string(30, '9'); },
       "the end \"" + std::string(30, '9') + "\" is not a number (digits with at most one \".\" and an optional \"-\", "
       "at most 24 characters).", 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    corvane::test::RangoAdquisicion rango;
    Definicion d;
    c.cambia(d);
    paths::WriteAll(kRutaMED, corvane::test::TextoMED(d));
    EXPECT_FALSE(CargaConfiguracionAdquisicion());
    ASSERT_EQ(rango.cajas.cajas.size(), c.cajas);
    EXPECT_NE(rango.cajas.cajas[0].texto.find(c.contiene), std::string::npos) << rango.cajas.cajas[0].texto;
    for (const auto& caja : rango.cajas.cajas) {
      EXPECT_LT(caja.texto.size(), 600u);
      for (const char* crudo : {"Type mismatch", "Overflow", "Subscript out of range", "Bad file name", "Division by zero"})
        EXPECT_EQ(caja.texto.find(crudo), std::string::npos) << crudo;
    }
  }
  // A data folder that cannot be made (its root is a file): the box quotes the folder.
  corvane::test::RangoAdquisicion rango;
  const std::string raiz = "C:\\CORVANE\\EQUIPOS.EQU\\" + std::string(30, 'R');
  std::string dir = paths::ReadAll("C:\\CORVANE\\DIRECTOR.DIR");
  dir.replace(dir.find("C:\\CLIENTES"), 11, raiz);
  paths::WriteAll("C:\\CORVANE\\DIRECTOR.DIR", dir);
  Definicion d;
  d.directorio = "C\\P\\A";
  paths::WriteAll(kRutaMED, corvane::test::TextoMED(d));
  EXPECT_FALSE(CargaConfiguracionAdquisicion());
  ASSERT_EQ(rango.cajas.cajas.size(), 1u);
  EXPECT_EQ(rango.cajas.cajas[0].texto, "The folder " + raiz + "\\C\\P\\A does not exist and cannot be created.\r\n"
                                        "The acquisition has not been started.");
}

// Load and RUN read CR LF, LF and a lone CR alike: each golden definition, and the configuration
// files of the chain, read the same with every kind of line end.
TEST(Cadena, LoadAndTheRunReadEveryKindOfLineEndAlike) {
  auto conFinales = [](const std::string& texto, const std::string& fin) {
    std::string t;
    for (const std::string& l : corvane::text::SplitLines(texto)) t += l + fin;
    return t;
  };
  corvane::test::RangoAdquisicion rango;
  for (const char* tipo : corvane::test::kTiposMedida) {
    const std::string dorada = corvane::test::Dorada(std::string(tipo) + ".MED");
    std::string referencia;
    for (const std::string fin : {"\r\n", "\n", "\r"}) {
      SCOPED_TRACE(std::string(tipo) + (fin == "\r" ? " CR" : fin == "\n" ? " LF" : " CR LF"));
      for (const char* n : {"EQUIPOS.EQU", "DIRECTOR.DIR", "LIMITES.LIM"}) {
        const std::string ruta = std::string("C:\\CORVANE\\") + n;
        paths::WriteAll(ruta, conFinales(paths::ReadAll(ruta), fin));
      }
      rango.EscribeInstalacion();
      paths::WriteAll(corvane::test::kRutaMED, conFinales(dorada, fin));
      ASSERT_TRUE(LeeFicheroAdquisicion(corvane::test::kRutaMED));
      ASSERT_TRUE(AnalizaFicheroAdquisicion(corvane::test::kRutaMED));
      TipoMedidaAdq = corvane::acqdef::ClaseMedida::Ninguna;
      ASSERT_TRUE(LeeFicheroInstalacion());
      EXPECT_TRUE(rango.cajas.cajas.empty()) << rango.cajas.cajas.front().texto;
      // What Load and the run took from the file, the same whatever ends its lines.
      std::string leido = DefinicionVentana.descripcion + "|" + DefinicionVentana.fichDatos.value_or("") + "|" +
                          NombreCliente + "|" + NombreProyecto + "|" + NombreAntena + "|" + FrecuenciaMaxima + "|" +
                          std::to_string(FrecuenciasAdquisicion.size()) + "|" +
                          std::to_string(static_cast<int>(TipoMedidaAdq)) + "|" + DirectorioAdq + "|" + PrefijoDatos +
                          "|" + std::to_string(NumeroFrecuencias) + "|" +
                          std::string(corvane::acqdef::NombreEje(corvane::test::BarridoEnCurso().eje)) + "|" + std::to_string(LimitesAdq.limIda[5].valor) + "|" +
                          ClientesAdquisicion + "|" + std::to_string(DireccionControlador);
      if (referencia.empty()) referencia = leido;
      EXPECT_EQ(leido, referencia);
      rango.cajas.Limpia();
    }
  }
}

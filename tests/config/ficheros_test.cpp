// The four configuration files: byte-exact round trips, the readers' tolerance and boxes, the
// loaders' checks and the assigners.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "config/Configuracion.h"
#include "config/FicheroConfig.h"
#include "config/ProcContr.h"
#include "config/ProcDirector.h"
#include "config/ProcEquipos.h"
#include "config/ProcLimites.h"
#include "platform/paths/files.h"
#include "base/Globales.h"
#include "tests/config/registro_cajas.h"
#include "tests/support/range_template.h"
#include "tests/support/temp_range.h"

namespace {

std::string Fixture(const std::string& nombre) {
  std::ifstream in(std::string(CORVANE_FIXTURES) + "/config/" + nombre, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Ficheros : public ::testing::Test {
 protected:
  void SetUp() override {
    corvane::paths::MkDir("C:\\CORVANE");
    CarpetaPrograma = "C:\\CORVANE";
    Principal = EnlacePrincipal{};
  }
  std::string Pon(const std::string& nombre, const std::string& contenido) {
    std::string ruta = "C:\\CORVANE\\" + nombre;
    corvane::paths::WriteAll(ruta, contenido);
    return ruta;
  }
  std::string PonFixture(const std::string& nombre) { return Pon(nombre, Fixture(nombre)); }
  // Equipment with the given systems' axes; the multiplier and the mixer present.
  void EquipoConEjes(std::array<bool, 6> enUso) {
    for (std::size_t s = 0; s < 4; ++s)
      for (std::size_t a = 0; a < 6; ++a)
        EquiposActuales.ejes[6 * s + a] = s == 0 && enUso[a] ? corvane::config::Respuesta::Si : corvane::config::Respuesta::No;
    EquiposActuales.rf = {corvane::config::Respuesta::Si, corvane::config::Respuesta::Si};
  }

  corvane::test::TempRange rango;
  corvane::test::RegistroCajas cajas;
};

const std::string kCrLf = "\r\n";

// A complete valid limits file for an equipment using AZIM only; `cambio` replaces one line.
std::string TextoLimites(const std::string& clave = "", const std::string& linea = "") {
  std::vector<std::pair<std::string, std::string>> lineas = {
      {"PROGRAMADOR", "PROGRAMADOR 1 0 0 0 0 0"},
      {"VEL_MAX", "VEL_MAX 50 50 50 50 50 50"},
      {"TOLERANCIA", "TOLERANCIA 0.1 0.1 0.1 0.1 0.1 0.1"},
      {"PTOREPOSO", "PTOREPOSO 0 0 0 0 0 0"},
      {"LIM_IDA", "LIM_IDA 90 90 90 90 90 90"},
      {"LIM_RET", "LIM_RET -90 -90 -90 -90 0 0"},
      {"LIMITAR", "LIMITAR S N N N N N"},
      {"ANALIZADOR", "ANALIZADOR ZVA"},
      {"POSICIONADOR", "POSICIONADOR LENZE"},
      {"LIMFREC", "LIMFREC 1 2 4 8 16 32"},
      {"LIMPOT", "LIMPOT 10 5 0 -5 -10 -15"},
      {"MARGENFREC", "MARGENFREC 1 30"},
      {"TEST-SET", "TEST-SET a1 b2 b1"},
      {"ARMONICO", "ARMONICO 1 1 1"},
  };
  std::string t;
  for (auto& [k, l] : lineas) t += (k == clave ? linea : l) + kCrLf;
  return t + "FIN" + kCrLf;
}

}  // namespace

// Read, then written from what was read: the same bytes, print zones, answers, empty lines and
// Windows-1252 letters included.
TEST_F(Ficheros, EachFileRoundTripsByteForByte) {
  using namespace corvane::config;
  struct Caso {
    std::string nombre;
    std::function<void(const std::string&)> lee;
    std::function<bool(const std::string&)> escribe;
  } casos[] = {
      {"EQUIPOS.EQU", LeeFicheroEquipos,
       [](const std::string& r) { return EscribeFicheroEquipos(r, LeidoEquipos); }},
      {"DIRECTOR.DIR", LeeFicheroDirector,
       [](const std::string& r) {
         ValoresDirector v;
         v.carpetas = {LeidoDirector.calibraciones, LeidoDirector.clientes};
         return EscribeFicheroDirector(r, v);
       }},
      {"LIMITES.LIM", LeeFicheroLimites,
       [](const std::string& r) { return EscribeFicheroLimites(r, LeidoLimites); }},
      {"CONTROLADORES.CNT", LeeFicheroControladores,
       [](const std::string& r) { return EscribeFicheroControladores(r, LeidoControladores); }},
  };
  for (const Caso& c : casos) {
    std::string ruta = PonFixture(c.nombre);
    c.lee(ruta);
    ASSERT_TRUE(c.escribe("C:\\CORVANE\\COPIA")) << c.nombre;
    EXPECT_EQ(corvane::paths::ReadAll("C:\\CORVANE\\COPIA"), Fixture(c.nombre)) << c.nombre;
  }
  EXPECT_TRUE(cajas.cajas.empty());
}

TEST_F(Ficheros, TheFixturesLoadWithoutAnyBox) {
  using namespace corvane::config;
  EXPECT_TRUE(CargaEquipos(PonFixture("EQUIPOS.EQU")));
  EXPECT_TRUE(CargaDirector(PonFixture("DIRECTOR.DIR")));
  EXPECT_TRUE(CargaLimites(PonFixture("LIMITES.LIM")));
  EXPECT_TRUE(CargaControladores(PonFixture("CONTROLADORES.CNT")));
  EXPECT_TRUE(cajas.cajas.empty());
  EXPECT_EQ(EquiposActuales.modelos, (std::array<bool, 4>{false, false, true, true}));
  EXPECT_TRUE(EquiposActuales.otro);
  EXPECT_EQ(EquiposActuales.nombreOtro, "N5230C");
  EXPECT_EQ(EquiposActuales.controladores, (std::array<bool, 3>{true, false, true}));
  EXPECT_EQ(EquipoDe(EquiposActuales).ejeEnUso, (std::array<std::int16_t, 6>{2, 0, 0, 1, 0, 0}));
  EXPECT_EQ(EquiposActuales.direcciones[5].texto, "31");
  EXPECT_EQ(DirectorioCalibraciones, "C:\\MEDIDAS\\CALIBRACIÓN SONDAS");
  EXPECT_EQ(DirectorioClientes, "C:\\MEDIDAS\\CLIENTES");
  EXPECT_EQ(LimitesActuales.armonico, Armonico::Mezcla);
  EXPECT_EQ(LimitesActuales.limitar[0], Respuesta::Si);
  EXPECT_EQ(ControladoresActuales[4].tipo, TipoEje::Lineal);
  EXPECT_EQ(ControladoresActuales[3].factor, FactorConv::Inverso);
}

// A file that cannot be taken (missing, empty, blanks only, a binary file, a file of another
// kind) gives one box, its reader's, naming the file and why; its loader does not judge the
// defaults it left (they are no file's values: for a missing limits file that would be some sixty
// boxes). The equipment, path and limits loaders fail, so that start-up forces the editor;
// the controller loader passes, every drive axis disabled, as for a missing file.
TEST_F(Ficheros, AFileThatCannotBeTakenGivesItsReadersBoxAlone) {
  std::string binario(3000, '\0');
  unsigned semilla = 7;
  for (char& c : binario) c = static_cast<char>((semilla = semilla * 1103515245u + 12345u) >> 16);
  struct Fichero {
    std::function<bool(const std::string&)> carga;
    std::string texto, titulo;
    bool resultado;
  } ficheros[] = {
      {CargaEquipos, "No existe fichero o está dañado", "ERROR EQUIPOS", false},
      {CargaDirector, "No existe fichero o está dañado", "ERROR DIRECTOR", false},
      {CargaLimites, "No existe el fichero o está dañado", "ERROR LIMITES", false},
      {CargaControladores, "No existe el fichero o está dañado", "ERROR CONTROLADORES", true},
  };
  struct Contenido {
    const char* nombre;
    std::optional<std::string> bytes;  // none: the file is missing
    std::string porque;                // after the path
  } contenidos[] = {
      {"missing", std::nullopt, ""},
      {"empty", "", " is empty."},
      {"blanks only", "  \r\n\t\r\n\r\n", " is empty."},
      {"binary", binario, " holds no line of "},
      {"another kind", "VESK          C:\\A.MED\r\nNO_FREC        1 \r\n              10.000\r\n", " holds no line of "},
  };
  EquipoConEjes({true, false, false, false, false, false});
  for (const Fichero& f : ficheros) {
    for (const Contenido& c : contenidos) {
      SCOPED_TRACE(f.titulo + ", " + c.nombre);
      cajas.Limpia();
      const std::string ruta = "C:\\CORVANE\\MAL.CFG";
      if (c.bytes) Pon("MAL.CFG", *c.bytes);
      else if (corvane::paths::FileExists(ruta)) corvane::paths::KillFile(ruta);
      EXPECT_EQ(f.carga(ruta), f.resultado);
      ASSERT_EQ(cajas.cajas.size(), 1u);
      EXPECT_EQ(cajas.cajas[0].titulo, f.titulo);
      EXPECT_EQ(cajas.cajas[0].estilo, corvane::forms::vbCritical);
      const std::string& t = cajas.cajas[0].texto;
      EXPECT_EQ(t.rfind(f.texto + "\r\n", 0), 0u) << t;
      EXPECT_NE(t.find(ruta), std::string::npos) << t;
      if (c.bytes) EXPECT_NE(t.find(ruta + c.porque), std::string::npos) << t;
      else EXPECT_NE(t.find("File not found: " + ruta), std::string::npos) << t;
      EXPECT_EQ(t.find("Bad file name"), std::string::npos) << t;
    }
  }
  for (const corvane::config::EjeControlador& e : ControladoresActuales) EXPECT_EQ(e.activo, corvane::config::Respuesta::No);
}

TEST_F(Ficheros, ReadersSkipBlankAndCommentLinesAndWarnOnceForUnknownKeys) {
  // The warning names the file, the line and the key or the words of the first entry passed over.
  struct Caso {
    std::string contenido;
    std::string aviso;  // its second line; empty: no warning
  } casos[] = {
      // A line that begins with a TAB holds no key: what it holds is passed over, and named.
      {"CALIBRACIONES C:\\A\r\n\tCLIENTES X\r\n# comentario\r\n\r\nCLIENTES C:\\B\r\n",
       "C:\\CORVANE\\D.DIR, line 2: the line that begins \"CLIENTES\" holds no key: it is no entry of a list whose count is "
       "before it."},
      {"CALIBRACIONES C:\\A\r\nCLIENTES C:\\B\r\nfin\r\n",
       "C:\\CORVANE\\D.DIR, line 3: \"fin\" is no key of a path file."},  // lower case
      {"OTRA 1\r\nCALIBRACIONES C:\\A\r\nMAS 2\r\nCLIENTES C:\\B\r\nY 3\r\n",
       "C:\\CORVANE\\D.DIR, line 1: \"OTRA\" is no key of a path file."},
      {"CALIBRACIONES C:\\A\nCLIENTES C:\\B\n", ""},  // LF ends, no FIN
  };
  for (const Caso& c : casos) {
    cajas.Limpia();
    EXPECT_TRUE(CargaDirector(Pon("D.DIR", c.contenido))) << c.contenido;
    EXPECT_EQ(LeidoDirector.calibraciones, "C:\\A") << c.contenido;
    EXPECT_EQ(LeidoDirector.clientes, "C:\\B") << c.contenido;
    if (!c.aviso.empty()) {
      ASSERT_EQ(cajas.cajas.size(), 1u) << c.contenido;
      EXPECT_EQ(cajas.cajas[0].titulo, "AVISO DIRECTOR");
      EXPECT_EQ(cajas.cajas[0].texto, "Se han ignorado algunas entradas, compruebe la configuración \r\n" + c.aviso);
      EXPECT_EQ(cajas.cajas[0].estilo, corvane::forms::vbInformation);
    } else {
      EXPECT_TRUE(cajas.cajas.empty()) << c.contenido;
    }
  }
  // An empty file fails its one read.
  cajas.Limpia();
  EXPECT_FALSE(LeeFicheroDirector(Pon("V.DIR", "")));
  EXPECT_EQ(cajas.Titulos(), std::vector<std::string>{"ERROR DIRECTOR"});
}

// The two roots begin every path the run makes: besides the form of the pattern "?:\\*", each is
// checked as every path a file names (no level of dots, no quote or wildcard, no device name, at
// most the 100 characters of the run's folder fields). The box names the first bad folder and why.
TEST_F(Ficheros, PathFileFormatCheck) {
  const std::string kForma = "A folder starts with its drive and a backslash (C:\\).";
  struct Caso {
    std::string calib, clientes;
    std::string malo, motivo;  // the folder the box names and why; empty when both are valid
  } casos[] = {
      {"C:\\CAL", "C:\\CLI", "", ""},
      {"5:\\CAL", "C:\\", "", ""},
      {"C:CAL", "C:\\CLI", "C:CAL", kForma},
      {"C:/CAL", "C:\\CLI", "C:/CAL", kForma},
      {"\\\\SRV\\X", "C:\\X", "\\\\SRV\\X", kForma},
      {"C:\\CAL", "", "", kForma},
      {"C:\\CAL\\..\\..", "C:\\CLI", "C:\\CAL\\..\\..", "A level of dots climbs out of the folder it is put in."},
      {"C:\\CAL", "C:\\A\"B", "C:\\A\"B", "A name cannot hold a quote."},
      {"C:\\CA*", "C:\\CLI", "C:\\CA*", "A name cannot hold the wildcards * and ?."},
      {"C:\\NUL\\X", "C:\\CLI", "C:\\NUL\\X",
       "CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 name devices, not files."},
      {"C:\\CAL", "C:\\" + std::string(98, 'A'), "C:\\" + std::string(98, 'A'),
       "The path has 101 characters, more than the 100 its field holds."},
  };
  for (const Caso& c : casos) {
    cajas.Limpia();
    std::string t = (c.calib.empty() ? "" : "CALIBRACIONES " + c.calib + kCrLf) +
                    (c.clientes.empty() ? "" : "CLIENTES " + c.clientes + kCrLf) + "FIN" + kCrLf;
    EXPECT_EQ(CargaDirector(Pon("D.DIR", t)), c.motivo.empty()) << t;
    if (!c.motivo.empty()) {
      ASSERT_EQ(cajas.cajas.size(), 1u) << t;  // one box even with both folders bad
      EXPECT_EQ(cajas.cajas[0].texto, "El formato de algún Directorio no es válido\r\nRevise todos los Directorios\r\n" +
                                          c.malo + "\r\n" + c.motivo);
      EXPECT_EQ(cajas.cajas[0].titulo, "DIRECTOR INVÁLIDO");
    }
  }
  // A file with neither folder is no path file: its reader says so, and the loader judges nothing.
  cajas.Limpia();
  EXPECT_FALSE(CargaDirector(Pon("D.DIR", "FIN" + kCrLf)));
  EXPECT_EQ(cajas.Titulos(), std::vector<std::string>{"ERROR DIRECTOR"});
  // A TAB after the key; inner blanks kept, trailing ones dropped.
  CargaDirector(Pon("T.DIR", "CALIBRACIONES\tC:\\MIS  SONDAS   \r\n"));
  EXPECT_EQ(DirectorioCalibraciones, "C:\\MIS  SONDAS");
}

TEST_F(Ficheros, EquipmentReaderCases) {
  const std::string resto = "POSICIONADOR 1\r\n LENZE\r\nDIRECCIONES 1 2 3 4 5 6\r\nFIN\r\n";
  struct Caso {
    std::string contenido;
    // The analyzers 8510, 8530, ZVA, PNA, another ("1" present), its name, ORBIT, JAR, LENZE.
    std::vector<std::string> esperado;
    std::vector<std::string> titulos;
    bool carga;
  } casos[] = {
      {"ANALIZADOR 0\r\n              \r\n\r\n" + resto, {"0", "0", "0", "0", "0", "", "0", "0", "1"}, {}, true},
      {"ANALIZADOR 2\r\n zva\r\n PNA\r\n" + resto, {"0", "0", "0", "1", "1", "zva", "0", "0", "1"}, {}, true},
      {"ANALIZADOR 1\r\n \"8510\"\r\nPOSICIONADOR 2\r\n KUKA\r\n JAR\r\nDIRECCIONES 1 2 3 4 5 6\r\n",
       {"1", "0", "0", "0", "0", "", "0", "1", "0"}, {}, true},
      // An analyzer named "2" cannot be told from an unreadable answer: passed over with the warning.
      {"ANALIZADOR 1\r\n 2\r\n" + resto, {"0", "0", "0", "0", "1", "2", "0", "0", "1"}, {"AVISO EQUIPOS"}, false},
      {"RARO\r\nANALIZADOR 1\r\n ZVA\r\n" + resto, {"0", "0", "1", "0", "0", "", "0", "0", "1"}, {"AVISO EQUIPOS"}, true},
      // An unnamed other analyzer is counted and written as a line of blanks: an empty entry.
      {"ANALIZADOR 2\r\n ZVA\r\n              \r\n\r\n" + resto, {"0", "0", "1", "0", "0", "", "0", "0", "1"}, {}, true},
      // A count past its list ends at the next keyword line, which is read as what it is (the
      // POSICIONADOR line is no name of another analyzer), with one box, or at the end of the
      // file. The file is refused: its loader does not judge it, start-up forces the
      // editor.
      {"ANALIZADOR 4\r\n ZVA\r\n              \r\n\r\n" + resto, {"0", "0", "1", "0", "0", "", "0", "0", "1"},
       {"ERROR EQUIPOS"}, false},
      {"DIRECCIONES 1 2 3 4 5 6\r\nANALIZADOR 9\r\n ZVA\r\n\r\nFIN\r\n", {"0", "0", "1", "0", "0", "", "0", "0", "0"},
       {"ERROR EQUIPOS"}, false},
      {"DIRECCIONES 1 2 3 4 5 6\r\nANALIZADOR 2\r\n ZVA\r\n", {"0", "0", "1", "0", "0", "", "0", "0", "0"},
       {"ERROR EQUIPOS"}, false},
      // A count is read as every count of a file: plain digits (a fraction of zeros is none, as it
      // is no whole number) up to 32767; anything else gives its box and no items.
      {"ANALIZADOR 1.0\r\n ZVA\r\n" + resto, {"0", "0", "0", "0", "0", "", "0", "0", "1"}, {"ERROR EQUIPOS"}, false},
      {"ANALIZADOR 1x\r\n ZVA\r\n" + resto, {"0", "0", "0", "0", "0", "", "0", "0", "1"}, {"ERROR EQUIPOS"}, false},
      {"ANALIZADOR 1" + std::string(400, '0') + "\r\n ZVA\r\n" + resto, {"0", "0", "0", "0", "0", "", "0", "0", "1"},
       {"ERROR EQUIPOS"}, false},
  };
  auto leidos = [] {
    const corvane::config::ValoresEquipos& e = LeidoEquipos;
    auto uno = [](bool b) { return std::string(b ? "1" : "0"); };
    std::vector<std::string> t;
    for (bool m : e.modelos) t.push_back(uno(m));
    t.push_back(uno(e.otro));
    t.push_back(e.nombreOtro);
    for (bool c : e.controladores) t.push_back(uno(c));
    return t;
  };
  std::vector<std::string> textos;
  for (const Caso& c : casos) {
    cajas.Limpia();
    EXPECT_EQ(CargaEquipos(Pon("E.EQU", c.contenido)), c.carga) << c.contenido;
    EXPECT_EQ(leidos(), c.esperado) << c.contenido;
    EXPECT_EQ(cajas.Titulos(), c.titulos) << c.contenido;
    for (const corvane::test::Caja& k : cajas.cajas)
      if (k.titulo == "ERROR EQUIPOS") textos.push_back(k.texto);
  }
  const std::string kError = "No existe fichero o está dañado\r\nC:\\CORVANE\\E.EQU, line ";
  EXPECT_EQ(textos, (std::vector<std::string>{
                        kError + "1: ANALIZADOR declares 4 entries; the file holds 3.",
                        kError + "2: ANALIZADOR declares 9 entries; the file holds 2.",
                        kError + "2: ANALIZADOR declares 2 entries; the file holds 1.",
                        kError + "1: the count \"1.0\" of ANALIZADOR is not a whole number written in digits.",
                        kError + "1: the count \"1x\" of ANALIZADOR is not a whole number written in digits.",
                        kError + "1: the count \"1" + std::string(199, '0') + "...\" of ANALIZADOR is beyond 32767.",
                    }));
}

TEST_F(Ficheros, EquipmentAnswersAndAddresses) {
  const std::string cabeza = "ANALIZADOR 1\r\n ZVA\r\n";
  struct Caso {
    std::string lineas;
    bool carga;
    std::vector<std::string> titulos;
  } casos[] = {
      {"ESFERICO S N N S N N\r\nDIRECCIONES 16 017 18 19 20 31\r\n", true, {}},
      {"ESFERICO S N N S N\r\nDIRECCIONES 1 2 3 4 5 6\r\n", false, {"AVISO EQUIPOS"}},
      {"ESFERICO S N N S N s\r\nDIRECCIONES 1 2 3 4 5 6\r\n", false, {"AVISO EQUIPOS"}},
      {"MULTIP Si\r\nDIRECCIONES 1 2 3 4 5 6\r\n", false, {"AVISO EQUIPOS"}},
      // An address is a whole number: one with decimals is none, passed over and named.
      {"DIRECCIONES 1 2.5 3 4 5 6\r\n", false, {"AVISO EQUIPOS", "FUERA DE RANGO  (SIN DECIMALES)"}},
      // The addresses are the bus's: 0 to 30, and 31 (none) for the local oscillator alone.
      {"DIRECCIONES 1 2 3 4 5 32\r\n", false, {"FUERA DE RANGO  (SIN DECIMALES)"}},
      {"DIRECCIONES 31 2 3 4 5 6\r\n", false, {"FUERA DE RANGO  (SIN DECIMALES)"}},
      // A word that is no number is passed over, named by the warning, and its address is missing.
      {"DIRECCIONES 1 2 3 4 5 6x\r\n", false, {"AVISO EQUIPOS", "FUERA DE RANGO  (SIN DECIMALES)"}},
      {"DIRECCIONES 1 2 3 4 5 1" + std::string(400, '0') + "\r\n", false,
       {"AVISO EQUIPOS", "FUERA DE RANGO  (SIN DECIMALES)"}},
  };
  for (const Caso& c : casos) {
    cajas.Limpia();
    EXPECT_EQ(CargaEquipos(Pon("E.EQU", cabeza + c.lineas)), c.carga) << c.lineas;
    EXPECT_EQ(cajas.Titulos(), c.titulos) << c.lineas;
  }
  cajas.Limpia();
  CargaEquipos(Pon("E.EQU", cabeza + "DIRECCIONES 1 2.5\r\n"));
  ASSERT_EQ(cajas.cajas.size(), 6u);
  EXPECT_EQ(cajas.cajas[0].texto, "Se han ignorado algunas entradas, compruebe la configuración \r\nC:\\CORVANE\\E.EQU, "
                                  "line 3: the source's address \"2.5\" is not a whole number "
                                  "(digits and an optional \"-\").");
  EXPECT_EQ(cajas.cajas[1].texto, "El rango válido de DIRECCIONES es:\r\n0 <= D(1) <= 30");
  EXPECT_EQ(cajas.cajas[5].texto, "El rango válido de DIRECCIONES es:\r\n0 <= D(5) <= 31");
  cajas.Limpia();
  EXPECT_FALSE(CargaEquipos(Pon("E.EQU", cabeza + "DIRECCIONES 1 2 1;BOGUS 4 5 6\r\n")));
  ASSERT_EQ(cajas.cajas.size(), 2u);
  EXPECT_EQ(cajas.cajas[0].texto, "Se han ignorado algunas entradas, compruebe la configuración \r\nC:\\CORVANE\\E.EQU, "
                                  "line 3: the test set's address \"1;BOGUS\" is not "
                                  "a whole number (digits and an optional \"-\").");
  EXPECT_EQ(cajas.cajas[1].texto, "El rango válido de DIRECCIONES es:\r\n0 <= D(2) <= 30");
}

TEST_F(Ficheros, CalibrationButtonFollowsTheSystems) {
  bool habilitado = true;
  Principal.HabilitaCalibracion = [&](bool h) { habilitado = h; };
  const std::string fin = "DIRECCIONES 1 2 3 4 5 6\r\n";
  CargaEquipos(Pon("E.EQU", "RANG_COMPACT S N N N N N\r\n" + fin));
  EXPECT_FALSE(habilitado);
  CargaEquipos(Pon("E.EQU", "RANG_COMPACT S N N N N N\r\nPLANO N N N N S S\r\n" + fin));
  EXPECT_TRUE(habilitado);
  corvane::config::ValoresEquipos v;
  v.sistemas = {true, false, false, false};
  AsignaEquipos("C:\\X.EQU", v);
  EXPECT_FALSE(habilitado);
  EXPECT_EQ(FicheroEquiposActual, "C:\\X.EQU");
}

TEST_F(Ficheros, EquipmentWriterCountsAndGreyAnswers) {
  using namespace corvane::config;
  using corvane::text::NumeroDe;
  ValoresEquipos v;
  v.modelos = {true, false, false, false};
  v.otro = true;
  v.nombreOtro = "MIO";
  v.controladores = {false, false, true};
  v.sistemas = {false, true, false, false};
  v.ejes[6] = Respuesta::Si;
  v.ejes[7] = Respuesta::Ilegible;  // a grey answer is an empty field
  v.rf = {Respuesta::Ilegible, Respuesta::No};
  v.direcciones = {NumeroDe("16"), Numero{}, NumeroDe("7"), NumeroDe("1"), NumeroDe("2"), NumeroDe("31")};
  std::string t = TextoFicheroEquipos(v);
  EXPECT_NE(t.find("ANALIZADOR    2\r\n              8510\r\n              MIO           \r\n\r\n"), std::string::npos);
  EXPECT_NE(t.find("ESFERICO      S                           N             N"), std::string::npos);
  EXPECT_NE(t.find("MULTIP        \r\nSUBARMON      N             \r\n\r\n"), std::string::npos);
  EXPECT_NE(t.find("DIRECCIONES   16                          7             1"), std::string::npos);
}

TEST_F(Ficheros, LimitsChecks) {
  const std::string k400 = "1" + std::string(399, '0');
  const std::string kPasado = "Se han ignorado algunas entradas, compruebe la configuración\r\nC:\\CORVANE\\L.LIM, line ";
  const std::string kNoNumero =
      " is not a number (digits with at most one \".\" and an optional \"-\", at most 24 characters).";
  struct Caso {
    std::string clave, linea;
    bool carga;
    std::vector<std::string> titulos;
    std::string texto;  // of the first box, when given
  } casos[] = {
      {"", "", true, {}, ""},
      {"LIMFREC", "LIMFREC 1 2 2 4 8 16", false, {"FUERA DE RANGO: LIMITES"},
       "Los LÍMITES de FRECUENCIA deben tener\r\nvalores ascendentes"},
      // Two bands may share a power limit, as the editor lets them; a band that allows more than the
      // one below it is refused.
      {"LIMPOT", "LIMPOT 10 5 5 0 -5 -10", true, {}, ""},
      {"LIMPOT", "LIMPOT 10 5 6 0 -5 -10", false, {"FUERA DE RANGO: LIMITES"},
       "Los LÍMITES de POTENCIA deben tener\r\nvalores descendentes"},
      // The power limits and the margin within what the file's analyzer, a ZVA, takes: it sets up to
      // 30 dBm and measures up to 67 GHz.
      {"LIMPOT", "LIMPOT 30 5 0 -5 -10 -15", true, {}, ""},
      {"LIMPOT", "LIMPOT 31 31 0 -5 -10 -15", false, {"OUT OF RANGE: ZVA"},
       "The ZVA analyzer sets a power from -150 to 30 dBm:\r\nthe power limit 31 dBm of band 1 is beyond it."},
      {"MARGENFREC", "MARGENFREC 1 67", true, {}, ""},
      {"MARGENFREC", "MARGENFREC 1 67.001", false, {"OUT OF RANGE: ZVA"},
       "The ZVA analyzer measures from 0.01 to 67 GHz:\r\nthe upper frequency 67.001 GHz is beyond it."},
      {"MARGENFREC", "MARGENFREC 2 2", true, {}, ""},
      {"MARGENFREC", "MARGENFREC 3 2", false, {"FUERA DE RANGO: LIMITES"},
       "La FREC. MÁX. debe ser mayor o igual que la FREC. MÍN.\r\nfmin <= fmax"},
      {"PROGRAMADOR", "PROGRAMADOR 1 3 0 0 0 0", false, {"FUERA DE RANGO: LIMITES"},
       "Se ha cambiado la configuración de \r\nPROGRAMADORES en LIMITES\r\ndebido a que no coincide con su\r\n"
       "configuración de EQUIPAMIENTO\r\nProg(1) = 3 ------> Prog(1) = 0"},
      {"PROGRAMADOR", "PROGRAMADOR 0 0 0 0 0 0", false, {"FUERA DE RANGO LIMITES (SIN DECIMALES)"},
       "El rango válido de PROGRAMADORES es:\r\n1 <= Prog(0) <= 6"},
      {"VEL_MAX", "VEL_MAX 150 50 50 50 50 50", false, {"FUERA DE RANGO LIMITES AZIM"},
       "El rango válido de VELOCIDADES MÁXIMAS es:\r\n0 <= Vmax <= 100 (rpm)"},
      {"PTOREPOSO", "PTOREPOSO 400 0 0 0 0 0", false, {"FUERA DE RANGO AZIM"},
       "El rango válido de PTO. de REPOSO es:\r\n-360 <= Pto. Rep. <= 360 (°)"},
      {"LIM_IDA", "LIM_IDA 361 0 0 0 0 0", false, {"FUERA DE RANGO LIMITES AZIM"},
       "El rango válido de LIM. de IDA es:\r\n-360 <= Lim. Ida. <= 360 (°)"},
      {"LIMITAR", "LIMITAR S N N N N s", false, {"AVISO LIMITES"},
       kPasado + "7: LIMITAR of EJEY \"s\" is neither S nor N."},
      // A code none of its table's is passed over and named; the editor forced open shows its list
      // without a choice.
      {"ARMONICO", "ARMONICO 9 1 1", false, {"AVISO LIMITES"},
       kPasado + "14: the harmonic mode \"9\" is none of 1, 2, 3."},
      {"ARMONICO", "ARMONICO 1 1", false, {"FUERA DE RANGO LIMITES (SIN DECIMALES)"},
       "El rango válido de SUBARMÓNICO es:\r\n1 <= Ns <= 10"},
      // A word no number reader takes (longer than any number, an exponent, a decimal comma, a
      // command after the number) is passed over, named by the warning, and is missing where the
      // checks look for it: never taken by its leading digits, never compared in an order check.
      {"VEL_MAX", "VEL_MAX " + k400 + " 50 50 50 50 50", false, {"AVISO LIMITES", "FUERA DE RANGO LIMITES AZIM"},
       kPasado + "2: VEL_MAX of AZIM \"" + k400.substr(0, 200) + "...\"" +
           kNoNumero},
      {"LIMFREC", "LIMFREC 1 1e1 4 8 16 32", false, {"AVISO LIMITES", "FUERA DE RANGO LIMITES"},
       kPasado + "10: LIMFREC of ROLL \"1e1\"" + kNoNumero},
      {"LIMPOT", "LIMPOT 10 9,5 0 -5 -10 -15", false, {"AVISO LIMITES", "FUERA DE RANGO LIMITES"},
       kPasado + "11: LIMPOT of ROLL \"9,5\"" + kNoNumero},
      {"MARGENFREC", "MARGENFREC 1 3.0.0", false, {"AVISO LIMITES", "FUERA DE RANGO LIMITES"},
       kPasado + "12: the highest frequency \"3.0.0\"" + kNoNumero},
      {"ARMONICO", "ARMONICO 2 1;BOGUS 1", false, {"AVISO LIMITES", "FUERA DE RANGO LIMITES (SIN DECIMALES)"},
       kPasado + "14: the multiplication factor \"1;BOGUS\" is not a whole number (digits and an "
                 "optional \"-\")."},
      // A value the editor never writes, "-0", is a number: 0.
      {"PTOREPOSO", "PTOREPOSO -0 0 0 0 0 0", true, {}, ""},
      {"ANALIZADOR", "ANALIZADOR N5230C", false, {"AVISO LIMITES"},
       kPasado + "8: the analyzer \"N5230C\" is none of 8510, 8530, ZVA, PNA."},
      {"TEST-SET", "TEST-SET a1 b3 b1", false, {"AVISO LIMITES"},
       kPasado + "13: the main receiver's port \"b3\" is none of b1, b2."},
  };
  for (const Caso& c : casos) {
    EquipoConEjes({true, false, false, false, false, false});
    cajas.Limpia();
    EXPECT_EQ(CargaLimites(Pon("L.LIM", TextoLimites(c.clave, c.linea))), c.carga) << c.linea;
    EXPECT_EQ(cajas.Titulos(), c.titulos) << c.linea;
    if (!c.texto.empty() && !cajas.cajas.empty()) {
      EXPECT_EQ(cajas.cajas[0].texto, c.texto) << c.linea;
    }
  }
  // Values that failed a list check are emptied; others keep their text.
  using corvane::config::Puerto;
  EXPECT_EQ(LimitesActuales.testSet, (std::array<Puerto, 3>{Puerto::a1, Puerto::Ninguno, Puerto::b1}));
  // An unreadable answer on a slot no system uses, with no slot in use, does not fail the load.
  EquipoConEjes({false, false, false, false, false, false});
  cajas.Limpia();
  EXPECT_TRUE(CargaLimites(Pon("L.LIM", TextoLimites("PROGRAMADOR", "PROGRAMADOR 0 0 0 0 0 0") + "LIMITAR S x\r\n")));
  EXPECT_EQ(cajas.Titulos(), std::vector<std::string>{"AVISO LIMITES"});
  // The linear slots' units.
  EquipoConEjes({false, false, false, false, true, false});
  cajas.Limpia();
  CargaLimites(Pon("L.LIM", TextoLimites("PROGRAMADOR", "PROGRAMADOR 0 0 0 0 1 0") + "LIM_RET 0 0 0 0 -1 0\r\n"));
  ASSERT_FALSE(cajas.cajas.empty());
  EXPECT_EQ(cajas.cajas[0].texto, "El rango válido de LIM. de RET. es:\r\n0 <= Lim. Ret. <= 10000 (cm)");
}

TEST_F(Ficheros, LimitsAssignerAndHarmonicCodes) {
  using namespace corvane::config;
  LeeFicheroLimites(PonFixture("LIMITES.LIM"));
  ValoresLimites v = LeidoLimites;
  EXPECT_EQ(v.armonico, Armonico::Mezcla);
  v.limitar = {Respuesta::No, Respuesta::Si, Respuesta::Ilegible, Respuesta::No, Respuesta::No, Respuesta::No};
  v.testSet = {Puerto::a2, Puerto::b1, Puerto::b2};
  v.armonico = Armonico::Ninguno;
  AsignaLimites("C:\\CORVANE\\NUEVO.LIM", v);
  EXPECT_EQ(FicheroLimitesActual, "C:\\CORVANE\\NUEVO.LIM");
  EXPECT_EQ(LimitesActuales.limIda[0].texto, "360");
  EXPECT_EQ(LimitesActuales.limRet[0].texto, "-360");
  EXPECT_EQ(LimitesActuales.limIda[1].texto, "360.00");
  EXPECT_EQ(LimitesActuales.limitar[2], Respuesta::Ilegible);
  EXPECT_EQ(LeidoLimites.testSet[0], Puerto::a2);
  EXPECT_EQ(LeidoLimites.armonico, Armonico::Mezcla);  // nothing else read last changes
  EXPECT_NE(TextoFicheroLimites(v).find("ARMONICO                    1             4"), std::string::npos);
}

TEST_F(Ficheros, ControllerChecks) {
  using namespace corvane::config;
  const std::string kPasado = "Se han ignorado algunas entradas, compruebe la configuración\r\nC:\\CORVANE\\C.CNT, line ";
  auto fichero = [](const std::string& clave, const std::string& valor) {
    std::string t = "EJE_ACT S N N N N N\r\nLIMITAR S N N N N N\r\nCAMB_OFFSET S N N N N N\r\n";
    std::vector<std::pair<std::string, std::string>> filas = {
        {"LIM_SUP", "90"},     {"LIM_INF", "-90"},       {"OFFSET", "0"},        {"FACT_CONV", "1"},
        {"VEL_MAX", "100"},    {"VENT_POS", "0.1"},      {"VENT_REG", "0.5"},    {"TIPO_EJE", "rotativo"},
        {"RANGO_SUP", "360"},  {"RANGO_INF", "-360"},    {"INV_LIM", "NO"},      {"DIST_ACEL", "1"},
        {"DIST_DECEL", "1"}};
    // Axis 2 is disabled: numbers out of every range stand there unchecked (its codes are codes:
    // the reader, which reads every value by its kind, names any other).
    for (auto& [k, v] : filas) {
      const bool codigo = k == "FACT_CONV" || k == "TIPO_EJE" || k == "INV_LIM";
      t += k + " " + (k == clave ? valor : v) + " " + (codigo ? v : "99999") + "\r\n";
    }
    return t + "FIN\r\n";
  };
  struct Caso {
    std::string clave, valor;
    bool carga;
    std::string titulo, texto;
  } casos[] = {
      {"", "", true, "", ""},
      {"LIM_SUP", "360", true, "", ""},
      {"LIM_SUP", "361", false, "FUERA DE RANGO LIMITES", "El rango válido de LIM SUP. es:\r\n-360 <= Lim sup(1) <= 360 (°)"},
      {"OFFSET", "361", false, "FUERA DE RANGO LIMITES", "El rango válido de OFFSET es:\r\n-360 <= Offset(1) <= 360 (°)"},
      {"VENT_POS", "361", false, "FUERA DE RANGO LIMITES ", "El rango válido de VENTANA POS. es:\r\n-360 <= ventana pos. <= 360 (°)"},
      {"RANGO_SUP", "361", false, "FUERA DE RANGO LIMITES", "El rango válido de RANGO SUP. es:\r\n-360 <= rango sup(1) <= 360 (°)"},
      {"VEL_MAX", "10000", true, "", ""},
      {"VEL_MAX", "10000.5", false, "FUERA DE RANGO LIMITES ", "El rango válido de VELOCIDADES MÁXIMAS es:\r\n0 <= Vmax <= 10000 (rpm)"},

      {"DIST_ACEL", "5", true, "", ""},
      {"DIST_ACEL", "5.1", false, "FUERA DE RANGO LIMITES", "El rango válido de DIST. ACEL es:\r\n0 <= dist. acel(1) <= 5seg"},
      {"FACT_CONV", "-1", true, "", ""},
      // A code none of its table's is passed over and named; the editor forced open shows the list
      // without a choice.
      {"FACT_CONV", "2", false, "AVISO CONTROLADORES", kPasado + "7: FACT_CONV of axis 1 \"2\" is none of 1, -1."},
      {"FACT_CONV", "x", false, "AVISO CONTROLADORES", kPasado + "7: FACT_CONV of axis 1 \"x\" is none of 1, -1."},
      {"TIPO_EJE", "Rotativo", false, "AVISO CONTROLADORES",
       kPasado + "11: TIPO_EJE of axis 1 \"Rotativo\" is none of rotativo, lineal."},
      {"INV_LIM", "no", false, "AVISO CONTROLADORES", kPasado + "14: INV_LIM of axis 1 \"no\" is none of SI, NO."},
  };
  for (const Caso& c : casos) {
    cajas.Limpia();
    EXPECT_EQ(CargaControladores(Pon("C.CNT", fichero(c.clave, c.valor))), c.carga) << c.clave << " " << c.valor;
    if (c.titulo.empty()) {
      EXPECT_TRUE(cajas.cajas.empty()) << c.clave << " " << c.valor;
    } else {
      ASSERT_EQ(cajas.cajas.size(), 1u) << c.clave << " " << c.valor;
      EXPECT_EQ(cajas.cajas[0].titulo, c.titulo);
      EXPECT_EQ(cajas.cajas[0].texto, c.texto);
    }
  }
  EXPECT_EQ(ControladoresActuales[0].inversion, InversionLimites::Ninguna);
  // A linear axis: 0..10000; a disabled axis is not checked at all.
  cajas.Limpia();
  std::string lineal = fichero("TIPO_EJE", "lineal");
  EXPECT_FALSE(CargaControladores(Pon("C.CNT", lineal)));  // LIM_INF -90, RANGO_INF -360
  EXPECT_EQ(cajas.cajas.size(), 2u);
  cajas.Limpia();
  EXPECT_TRUE(CargaControladores(Pon("C.CNT", "EJE_ACT N s\r\nVEL_MAX x 99999\r\n")));
  EXPECT_EQ(cajas.Titulos(), std::vector<std::string>{"AVISO CONTROLADORES"});
  EXPECT_EQ(ControladoresActuales[1].activo, Respuesta::Ilegible);
  // A word that is no number is passed over with the warning naming it; on an enabled axis the
  // value is then missing, and its check refuses it.
  cajas.Limpia();
  EXPECT_FALSE(CargaControladores(Pon("C.CNT", fichero("VEL_MAX", "1" + std::string(399, '0')))));
  ASSERT_EQ(cajas.cajas.size(), 2u);
  EXPECT_EQ(cajas.cajas[0].texto, "Se han ignorado algunas entradas, compruebe la configuración\r\nC:\\CORVANE\\C.CNT, "
                                  "line 8: VEL_MAX of axis 1 \"1" +
                                      std::string(199, '0') + "...\" is not a number (digits with at most one \".\" and an "
                                      "optional \"-\", at most 24 characters).");
  EXPECT_EQ(cajas.cajas[1].titulo, "FUERA DE RANGO LIMITES ");
}

TEST_F(Ficheros, ControllerAssignerForUnlimitedAxes) {
  using namespace corvane::config;
  LeeFicheroControladores(PonFixture("CONTROLADORES.CNT"));
  ValoresControladores v = LeidoControladores;
  v[5].limitado = Respuesta::Ilegible;
  AsignaControladores("C:\\CORVANE\\N.CNT", v);
  EXPECT_EQ(FicheroControladoresActual, "C:\\CORVANE\\N.CNT");
  EXPECT_EQ(ControladoresActuales[0].limiteSup.texto, "180.0000");
  EXPECT_EQ(ControladoresActuales[5].limiteSup.texto, "360");
  EXPECT_EQ(ControladoresActuales[5].limiteInf.texto, "-360");
  EXPECT_EQ(ControladoresActuales[0].offset.texto, "-360");
  EXPECT_EQ(ControladoresActuales[3].offset.texto, "-12.5000");
  EXPECT_EQ(ControladoresActuales[3].offset.valor, -12.5);
  EXPECT_EQ(ControladoresActuales[5].limitado, Respuesta::Ilegible);
}

// A save that cannot be done leaves the file on disc as it was and says so once.
TEST_F(Ficheros, FailedSaveKeepsTheOldFileAndShowsOneBox) {
  using namespace corvane::config;
  std::string ruta = PonFixture("LIMITES.LIM");
  // The temporary name is taken by a folder, so the new content cannot be written.
  std::filesystem::create_directory(rango.Host("CORVANE/.LIMITES.LIM.guardando"));
  LeeFicheroLimites(ruta);
  ValoresLimites v = LeidoLimites;
  v.programador[0] = corvane::text::NumeroDe("6");
  EXPECT_FALSE(EscribeFicheroLimites(ruta, v));
  EXPECT_EQ(corvane::paths::ReadAll(ruta), Fixture("LIMITES.LIM"));
  ASSERT_EQ(cajas.cajas.size(), 1u);
  EXPECT_EQ(cajas.cajas[0].titulo, "ERROR LÍMITES");
  EXPECT_EQ(cajas.cajas[0].texto.rfind("No se pudo guardar el fichero correctamente.\r\n" + ruta + "\r\n", 0), 0u);
  // A read-only file is not replaced, though its folder may be written.
  std::filesystem::remove(rango.Host("CORVANE/.LIMITES.LIM.guardando"));
  std::filesystem::permissions(rango.Host("CORVANE/LIMITES.LIM"), std::filesystem::perms::owner_read |
                                   std::filesystem::perms::group_read | std::filesystem::perms::others_read);
  cajas.Limpia();
  EXPECT_FALSE(EscribeFicheroLimites(ruta, v));
  EXPECT_EQ(corvane::paths::ReadAll(ruta), Fixture("LIMITES.LIM"));
  ASSERT_EQ(cajas.cajas.size(), 1u);
  EXPECT_EQ(cajas.cajas[0].titulo, "ERROR LÍMITES");
  EXPECT_EQ(cajas.cajas[0].texto,
            "No se pudo guardar el fichero correctamente.\r\n" + ruta + "\r\nPermission denied: " + ruta);
  // A folder that does not exist.
  cajas.Limpia();
  EXPECT_FALSE(EscribeFicheroDirector("C:\\NOHAY\\D.DIR", ValoresDirector{}));
  EXPECT_EQ(cajas.Titulos(), std::vector<std::string>{"ERROR DIRECTOR"});
  EXPECT_FALSE(corvane::paths::FolderExists("C:\\NOHAY"));
}

TEST_F(Ficheros, WorkingFoldersAreCreatedWithTheirBoxes) {
  DirectorioInstalacion = "C:\\CORVANE\\VESK.QUI";
  DirectorioHerramientas = "C:\\CORVANE\\EXE";
  DirectorioDefecto = "C:\\CORVANE\\DEFAULT";
  DirectorioClientes = "C:\\DATOS\\CLIENTES";
  DirectorioAyuda = "C:\\CORVANE\\AYUDA";
  DirectorioTemporal = "C:\\TMP";
  corvane::paths::MkDir("C:\\CORVANE\\EXE");
  CreaCarpetasTrabajo();
  EXPECT_EQ(cajas.Titulos(),
            (std::vector<std::string>{"AVISO VESK", "AVISO MEDIDAS", "AVISO CLIENTES", "AVISO AYUDA", "AVISO TEMPORAL"}));
  EXPECT_EQ(cajas.cajas[2].texto, "Creando C:\\DATOS\\CLIENTES");
  EXPECT_TRUE(corvane::paths::FolderExists("C:\\DATOS\\CLIENTES"));
  cajas.Limpia();
  CreaCarpetasTrabajo();
  EXPECT_TRUE(cajas.cajas.empty());
}

// The range folder that a new installation starts from: four files that load with no box and
// that the writers reproduce exactly.
TEST_F(Ficheros, RangeTemplateLoadsCleanly) {
  using namespace corvane::config;
  auto plantilla = [](const std::string& nombre) { return corvane::test::Plantilla(nombre); };
  for (const char* n : {"EQUIPOS.EQU", "DIRECTOR.DIR", "LIMITES.LIM", "CONTROLADORES.CNT"}) Pon(n, plantilla(n));
  EXPECT_TRUE(CargaEquipos("C:\\CORVANE\\EQUIPOS.EQU"));
  EXPECT_TRUE(CargaDirector("C:\\CORVANE\\DIRECTOR.DIR"));
  EXPECT_TRUE(CargaLimites("C:\\CORVANE\\LIMITES.LIM"));
  EXPECT_TRUE(CargaControladores("C:\\CORVANE\\CONTROLADORES.CNT"));
  EXPECT_TRUE(cajas.cajas.empty());
  EXPECT_EQ(EquipoDe(EquiposActuales).ejeEnUso, (std::array<std::int16_t, 6>{3, 1, 2, 4, 1, 2}));
  EXPECT_EQ(TextoFicheroEquipos(LeidoEquipos), plantilla("EQUIPOS.EQU"));
  EXPECT_EQ(TextoFicheroLimites(LeidoLimites), plantilla("LIMITES.LIM"));
  EXPECT_EQ(TextoFicheroControladores(LeidoControladores), plantilla("CONTROLADORES.CNT"));
}

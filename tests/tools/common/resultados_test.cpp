// The five tools as corvane runs them, on what goes wrong around a result: a disc that fills up
// halfway through it, numbers too large for a double, binaries longer than their headers say.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <numbers>
#include <set>
#include <sstream>

#include "platform/paths/files.h"
#include "platform/paths/paths.h"
#include "tests/support/measurement_fixture.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_range.h"
#include "tests/support/tool_process.h"
#include "tools/common/consola.h"
#include "tools/common/formato.h"
#include "tools/dorero/Dorero.h"
#include "tools/karvo/programa_karvo.h"
#include "tools/plenvo/Plenvo.h"
#include "tools/quindal/quindal.h"
#include "tools/redudo/Redudo.h"

namespace corvane::tools {
namespace {

namespace fs = std::filesystem;

// Starts a tool from the tools folder with drive C mapped to the range, as corvane does. With a
// file-size limit, every write beyond it fails as on a full disc.
test::ToolRun Ejecuta(const fs::path& raiz, const std::string& orden, const std::vector<std::string>& args,
                      rlim_t limite = RLIM_INFINITY) {
  return test::RunToolProcess(std::string(CORVANE_BUILD_DIR) + "/tools-bin/" + orden, args, raiz / "CORVANE" / "EXE",
                              raiz, limite);
}

void Escribe(const fs::path& fichero, const std::string& bytes) {
  std::ofstream(fichero, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Lineas(const std::vector<std::string>& lineas) {
  std::string t;
  for (const std::string& l : lineas) t += l + "\r\n";
  return t;
}

// Two cuts of a uniform aperture, theta -90..90 in steps of 1, as karvo and quindal take them.
test::MeasurementPair Cortes() {
  test::MeasurementPair p;
  p.header = "C:\\TMP\\AB.RNF";
  p.binary = "C:\\TMP\\AB.BNF";
  p.value = [](int f, int i, int j) {
    const double theta = (i - 91) * std::numbers::pi / 180.0;
    const double x = std::numbers::pi * 20.0 * std::sin(theta) * (j == 1 ? 1.0 : 0.7);
    const double a = std::fabs(x) < 1e-12 ? 1.0 : std::sin(x) / x;
    return std::complex<double>(f == j ? a : 0.01 * a, 0.0);
  };
  return p;
}

// A full sphere for dorero's case 3: theta 0..360 and phi 0..350, both in steps of 10.
test::MeasurementPair Esfera() {
  test::MeasurementPair p;
  p.header = "C:\\TMP\\ES.RNF";
  p.binary = "C:\\TMP\\ES.BNF";
  p.outerStart = 0, p.outerEnd = 360, p.n1 = 37;
  p.innerStart = 0, p.innerEnd = 350, p.n2 = 36;
  return p;
}

// plenvo's listing: n1 x n2 data lines of real and imaginary parts.
std::string ListadoAscii(int n1, int n2, const std::string& valor = "") {
  auto pad = [](std::string s, std::size_t w) { s.resize(w, ' '); return s; };
  char buf[160];
  std::vector<std::string> l;
  std::snprintf(buf, sizeof buf, "%5d", n1);
  l.push_back(pad(" NUMERO DE VALORES DE LA VARIABLE EXTERIOR", 52) + buf);
  std::snprintf(buf, sizeof buf, "%5d", n2);
  l.push_back(pad(" NUMERO DE VALORES DE LA VARIABLE INTERIOR", 52) + buf);
  l.push_back(pad(" NUMERO DE FRECUENCIAS", 52) + "    1");
  l.push_back(pad(" NOMBRE DE LA VARIABLE EXTERIOR", 58) + pad("THETA", 15));
  l.push_back(pad(" NOMBRE DE LA VARIABLE INTERIOR", 58) + pad("PHI", 15));
  l.insert(l.end(), {"", "", std::string(75, '='),
                     "=========== BLOQUE CORRESPONDIENTE A LA FRECUENCIA      12.000 ============",
                     std::string(75, '='), ""});
  l.push_back(std::string(41, ' ') + pad("E_TH", 15) + std::string(17, ' ') + pad("E_PH", 15));
  l.push_back("");
  l.push_back(std::string(36, ' ') + "P. REAL");
  l.push_back("");
  for (int i = 0; i < n1; ++i)
    for (int j = 0; j < n2; ++j) {
      std::snprintf(buf, sizeof buf, " %11.5f     %11.5f     %15.8E %15.8E %15.8E %15.8E", -90.0 + 20 * i, 5.0 * j,
                    std::sin(i + 0.1 * j), 0.5, 1e-3 * i, -1e-3 * j);
      std::string linea = buf;
      if (i == n1 - 1 && j == n2 - 1 && !valor.empty()) linea.replace(33, 15, valor);
      l.push_back(linea);
    }
  return Lineas(l);
}

std::string ControlRedudo(const std::string& margen) {
  auto v100 = [](std::string v, const std::string& c) { v.resize(100, ' '); return v + c; };
  return Lineas({v100("C:\\TMP\\R.CAB", "! FICHERO DE CABECERA"), v100("C:\\TMP\\R.BIN", "! FICHERO BINARIO"),
                 v100("", "! COMENTARIO"), std::string(36, '-') + " DATOS " + std::string(36, '-'),
                 v100(margen, "! THIN, THFIN, THINC"), v100("ITU-R 580-5", "! TIPO DE REDUDO"),
                 v100("66.67", "! RELACION D/LAMBDA")});
}

// The main() of a tool in this process, its working folder the tools folder: the command line (the
// program's name first) and its console; the exit status.

// One tool with its inputs and the files of its result.
struct Herramienta {
  std::string nombre, orden;
  std::vector<std::string> args;
  std::function<void(const test::TempRange&)> entradas;
  std::vector<std::string> salidas;  // under the range folder
  std::function<int(const std::vector<std::string>&, std::ostream&)> programa;
};

std::vector<Herramienta> Herramientas() {
  return {
      {"karvo", "KARVO.exe", {},
       [](const test::TempRange& r) {
         test::WriteMeasurementPair(Cortes());
         Escribe(r.Host("CORVANE/EXE/karvo.dat"),
                 Lineas({"-- FICHEROS --", "'C:\\TMP\\AB.RNF'\t! corte inicial", "'C:\\TMP\\K.KRV'\t! datos",
                         "'C:\\TMP\\K.RFF'\t! cabecera", "'C:\\TMP\\K.BFF'\t! binario", "-- DATOS --",
                         "20\t! ganancia de sonda", "-30\t! campo de sonda", "2400\t! radio",
                         "60\t! longitud en X", "42\t! longitud en Y"}));
       },
       {"TMP/K.KRV", "TMP/K.RFF", "TMP/K.BFF"},
       [](const std::vector<std::string>&, std::ostream& consola) { return RunTool(consola, karvo::PROGRAMA_KARVO); }},
      {"quindal", "quindal-voru2", {"C:\\TMP\\Q.QUI", "C:\\TMP\\Q.QUO"},
       [](const test::TempRange& r) {
         test::WriteMeasurementPair(Cortes());
         Escribe(r.Host("TMP/Q.QUI"), "#\r\n'C:\\TMP\\AB.RNF' NORDAT\r\n 1 \r\n'C:\\TMP\\Q.RCF'\r\n'C:\\TMP\\Q.BCF'\r\n");
       },
       {"TMP/Q.RCF", "TMP/Q.BCF"},
       [](const std::vector<std::string>& args, std::ostream& consola) {
         return PROGRAMA_QUINDAL(std::vector<std::string>(args.begin() + 1, args.end()), consola);
       }},
      {"dorero", "CHANGE", {"C:\\TMP\\D.TXT"},
       [](const test::TempRange& r) {
         test::WriteMeasurementPair(Esfera());
         Escribe(r.Host("TMP/D.TXT"), "#\r\n'C:\\TMP\\ES.RNF'\r\n3\r\n'C:\\TMP\\D.RNF'\r\n'C:\\TMP\\D.BNF'\r\n");
       },
       {"TMP/D.RNF", "TMP/D.BNF"}, dorero::PROGRAMA_DORERO},
      {"plenvo", "PLENVO", {"C:\\TMP\\plenvo.txt"},
       [](const test::TempRange& r) {
         Escribe(r.Host("TMP/LI.ASC"), ListadoAscii(10, 20));
         Escribe(r.Host("TMP/plenvo.txt"), "#\r\nC:\\TMP\\LI.ASC\r\nC:\\TMP\\P.RNF\r\nC:\\TMP\\P.BNF\r\n");
       },
       {"TMP/P.RNF", "TMP/P.BNF"}, plenvo::PROGRAMA_PLENVO},
      {"redudo", "REDUDO", {"C:\\TMP\\R.GAI"},
       [](const test::TempRange& r) { Escribe(r.Host("TMP/R.GAI"), ControlRedudo("-15.00    15.00     0.10")); },
       {"TMP/R.CAB", "TMP/R.BIN"}, redudo::PROGRAMA_REDUDO},
  };
}

class Resultados : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(range_.Host("TMP"));
    fs::create_directories(range_.Host("CORVANE/EXE"));
  }
  std::set<std::string> Nombres() const {
    std::set<std::string> n;
    for (const auto& f : fs::recursive_directory_iterator(range_.Root()))
      if (f.path().filename() != "consola.txt") n.insert(fs::relative(f.path(), range_.Root()).string());
    return n;
  }
  test::TempRange range_;
};

// A disc that fills up while a result is written: the tool ends with the file layer's error, and
// every file of the earlier result is there as it was, with no temporary file left beside it.
TEST_F(Resultados, AFullDiscLeavesTheEarlierResultAsItWas) {
  constexpr rlim_t kLimite = 4096;  // above every header and listing, below every binary
  for (const Herramienta& h : Herramientas()) {
    SCOPED_TRACE(h.nombre);
    h.entradas(range_);
    const test::ToolRun primera = Ejecuta(range_.Root(), h.orden, h.args);
    ASSERT_EQ(primera.status, kExitNormal) << primera.console;
    std::map<std::string, std::string> antes;
    for (const std::string& s : h.salidas) antes[s] = test::ReadBytes("C:\\" + s);
    ASSERT_GT(antes.rbegin()->second.size() + antes.begin()->second.size(), kLimite);
    const std::set<std::string> nombres = Nombres();

    const test::ToolRun llena = Ejecuta(range_.Root(), h.orden, h.args, kLimite);
    EXPECT_EQ(llena.status, kExitIoError) << llena.console;
    EXPECT_THAT(llena.console, ::testing::HasSubstr("Write error"));
    for (const auto& [s, bytes] : antes) EXPECT_EQ(test::ReadBytes("C:\\" + s), bytes) << s;
    EXPECT_EQ(Nombres(), nombres);
  }
}

// What each output of each tool is, as the tool names it when it cannot create it: the binary
// last, its header before it, karvo's listing first.
std::string QueSalida(const Herramienta& h, std::size_t i) {
  if (i + 1 == h.salidas.size()) return "FICHERO BINARIO DE SALIDA";
  if (i + 2 == h.salidas.size()) return "FICHERO DE CABECERA DE SALIDA";
  return "FICHERO DE SALIDA PARA DATOS";
}

// Every output of every tool, made read-only in turn: the tool ends with the status of a file error
// (2) and its own words, the same for every output ("IMPOSIBLE ABRIR EL ... DE SALIDA" in the
// "## ERROR ##" block, twice), never a run-time library's line; every file of the earlier result is
// as it was and no temporary is left beside it.
TEST_F(Resultados, AnOutputThatCannotBeWrittenGivesTheToolsOwnWordsAndOneStatus) {
  int corridas = 0;
  for (const Herramienta& h : Herramientas()) {
    h.entradas(range_);
    const test::ToolRun primera = Ejecuta(range_.Root(), h.orden, h.args);
    ASSERT_EQ(primera.status, kExitNormal) << primera.console;
    for (std::size_t i = 0; i < h.salidas.size(); ++i) {
      const std::string& salida = h.salidas[i];
      SCOPED_TRACE(h.nombre + ", " + salida);
      std::map<std::string, std::string> antes;
      for (const std::string& s : h.salidas) antes[s] = test::ReadBytes("C:\\" + s);
      const std::set<std::string> nombres = Nombres();
      fs::permissions(range_.Host(salida), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
      const test::ToolRun e = Ejecuta(range_.Root(), h.orden, h.args);
      ++corridas;
      fs::permissions(range_.Host(salida), fs::perms::owner_read | fs::perms::owner_write);
      EXPECT_EQ(e.status, kExitIoError) << e.console;
      // redudo writes its console lines as they stand, the others as list-directed output.
      const std::string b = h.nombre == "redudo" ? "" : " ";
      std::string nombre = "C:\\" + salida;
      std::replace(nombre.begin(), nombre.end(), '/', '\\');
      std::string campo = nombre;
      if (i + 1 == h.salidas.size()) campo = FormatA(PadRight(nombre, h.nombre == "karvo" || h.nombre == "redudo" ? 100 : 72), 100);
      const std::string bloque = "\n\n" + b + "## ERROR ##\n\n" + b + "IMPOSIBLE ABRIR EL " + QueSalida(h, i) + " : " + campo + "\n";
      EXPECT_THAT(e.console, ::testing::EndsWith(bloque + bloque + "EJECUCION INTERRUMPIDA\n"));
      EXPECT_THAT(e.console, ::testing::Not(::testing::HasSubstr("runtime")));
      for (const auto& [s, bytes] : antes) EXPECT_EQ(test::ReadBytes("C:\\" + s), bytes) << s;
      EXPECT_EQ(Nombres(), nombres);
    }
  }
  EXPECT_EQ(corridas, 11);
}

// Every output of every tool, made a link to a file elsewhere in turn (in a folder others write in,
// C:\TMP, anyone may plant one): the result replaces the link itself, the file it named stays as it
// was, and the result is what the tool writes where no link stands.
TEST_F(Resultados, AnOutputThatIsALinkIsReplacedAndTheFileItNamesKept) {
  const test::ScopedEnv momento("CORVANE_TOOL_MOMENT", "1145880000");  // the same result each run
  fs::create_directories(range_.Host("OTRA"));
  const fs::path victima = range_.Host("OTRA/VICTIMA.TXT");
  int corridas = 0;
  for (const Herramienta& h : Herramientas()) {
    h.entradas(range_);
    const test::ToolRun primera = Ejecuta(range_.Root(), h.orden, h.args);
    ASSERT_EQ(primera.status, kExitNormal) << primera.console;
    std::map<std::string, std::string> resultado;
    for (const std::string& s : h.salidas) resultado[s] = test::ReadBytes("C:\\" + s);
    for (const std::string& salida : h.salidas) {
      SCOPED_TRACE(h.nombre + ", " + salida);
      Escribe(victima, "NO ES DE LA HERRAMIENTA\r\n");
      fs::remove(range_.Host(salida));
      fs::create_symlink(victima, range_.Host(salida));
      const test::ToolRun e = Ejecuta(range_.Root(), h.orden, h.args);
      ++corridas;
      EXPECT_EQ(e.status, kExitNormal) << e.console;
      EXPECT_FALSE(fs::is_symlink(range_.Host(salida)));
      for (const auto& [s, bytes] : resultado) EXPECT_EQ(test::ReadBytes("C:\\" + s), bytes) << s;
      EXPECT_EQ(test::ReadBytes("C:\\OTRA\\VICTIMA.TXT"), "NO ES DE LA HERRAMIENTA\r\n");
    }
  }
  EXPECT_EQ(corridas, 11);
}

// A number beyond the largest double is a read error wherever it stands, never a zero.
TEST_F(Resultados, NumbersTooLargeForADoubleAreReadErrors) {
  auto cabecera = [](test::MeasurementPair p, const std::string& fin) {
    test::WriteMeasurementPair(p);
    std::vector<std::string> l = test::MeasurementHeaderLines(p);
    std::string& theta = l[l.size() - 4];
    const std::string texto = test::EngineDecimal(p.outerEnd);
    theta.replace(theta.rfind(texto), texto.size(), std::string(texto.size() - fin.size(), ' ') + fin);
    std::ofstream(paths::ToHost(p.header), std::ios::binary | std::ios::trunc) << Lineas(l);
  };
  struct Caso {
    const char* herramienta;
    std::function<void()> estropea;  // after the inputs are written
  };
  const std::vector<Caso> casos = {
      {"karvo", [&] { cabecera(Cortes(), "1e999"); }},
      {"quindal", [&] { cabecera(Cortes(), "1.0E+999"); }},
      {"dorero", [&] { cabecera(Esfera(), "1.0E+999"); }},
      {"plenvo", [&] { Escribe(range_.Host("TMP/LI.ASC"), ListadoAscii(10, 20, "    1.0000E+999")); }},
      {"redudo", [&] { Escribe(range_.Host("TMP/R.GAI"), ControlRedudo("-15.00    1e999     0.10")); }},
      {"karvo", [&] {
         std::string c = test::ReadBytes("C:\\CORVANE\\EXE\\karvo.dat");
         c.replace(c.find("2400"), 4, "1E+400");
         Escribe(range_.Host("CORVANE/EXE/karvo.dat"), c);
       }},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.herramienta);
    for (const Herramienta& h : Herramientas()) {
      if (h.nombre != caso.herramienta) continue;
      for (const std::string& s : h.salidas) fs::remove(range_.Host(s));
      h.entradas(range_);
      caso.estropea();
      const test::ToolRun e = Ejecuta(range_.Root(), h.orden, h.args);
      EXPECT_EQ(e.status, kExitIoError) << e.console;
      EXPECT_THAT(e.console, ::testing::HasSubstr("Value overflowed during real read"));
      for (const std::string& s : h.salidas) EXPECT_FALSE(fs::exists(range_.Host(s))) << s;
    }
  }
}

// A binary with more bytes than its header declares is read as declared; the result is written
// with an AVISO naming the file, and the exit status says it is not valid.
TEST_F(Resultados, ABinaryLongerThanItsHeaderDeclaresGivesAnAviso) {
  for (const Herramienta& h : Herramientas()) {
    if (h.nombre != "quindal" && h.nombre != "dorero") continue;
    SCOPED_TRACE(h.nombre);
    h.entradas(range_);
    const bool esfera = h.nombre == "dorero";
    const std::string binario = esfera ? "TMP/ES.BNF" : "TMP/AB.BNF";
    std::ofstream(range_.Host(binario), std::ios::binary | std::ios::app) << std::string(esfera ? 576 : 32, '\0');
    const std::uint64_t bytes = fs::file_size(range_.Host(binario));
    const test::ToolRun e = Ejecuta(range_.Root(), h.orden, h.args);
    EXPECT_EQ(e.status, kExitAviso) << e.console;
    const std::string declarado = esfera ? "42624 (74 REGISTROS DE 576 BYTES)" : "11584 (362 REGISTROS DE 32 BYTES)";
    EXPECT_THAT(e.console, ::testing::HasSubstr(" AVISO: EL FICHERO BINARIO C:\\" + std::string(esfera ? "TMP\\ES.BNF" : "TMP\\AB.BNF") +
                                     " TIENE " + std::to_string(bytes) + " BYTES Y SU CABECERA DECLARA " + declarado));
    for (const std::string& s : h.salidas) EXPECT_TRUE(fs::exists(range_.Host(s))) << s;
  }
}

// Every name a tool reads, found by machine: each Windows path ("C:\...") in each text file a tool
// is given (its control file, the headers it reads), in each form a list read takes it (between
// apostrophes and without), and the control file's name on its command line. Each control
// character is put into each of them, before the extension as in C:\TMP\AB_12000<c>.RNF: the tool
// refuses the name with its status of a file error and writes nothing, the earlier result and
// every other file as they were. LF is left out of the files: it ends the line, so that no field
// of a line can hold it (a CR that no LF follows stays in its line); a command line cannot hold a
// NUL. The tools run in this
// process (a process each would cost a thousand process starts); a TAB in each tool's first name
// and on its command line is tried on the program itself too.
TEST_F(Resultados, ANameHoldingAControlCharacterIsRefusedBeforeAnythingIsWritten) {
  std::string controles;
  for (int c = 0; c < 32; ++c) controles += static_cast<char>(c);
  controles += '\x7F';
  // The place of a control character in a path: before the extension.
  auto conCaracter = [](std::string ruta, char c) { return ruta.insert(ruta.rfind('.'), 1, c); };
  int campos = 0, corridas = 0, procesos = 0;
  std::set<std::string> herramientasVistas;
  std::map<std::string, std::string> resultado;  // the earlier result: every output's bytes
  std::set<std::string> antes;                    // every file there before a refused run
  auto corre = [&](const Herramienta& h, const std::vector<std::string>& args, char c, const std::string& donde,
                   bool proceso) {
    test::ToolRun e;
    if (proceso) {
      e = Ejecuta(range_.Root(), h.orden, args);
      ++procesos;
    } else {
      std::vector<std::string> linea = {h.orden};
      linea.insert(linea.end(), args.begin(), args.end());
      paths::ChDir("C:\\CORVANE\\EXE");
      std::ostringstream consola;
      e.status = h.programa(linea, consola);
      e.console = consola.str();
      paths::ChDir("C:\\");
    }
    ++corridas;
    const std::string caso = h.nombre + ", " + donde + ", code " + std::to_string(static_cast<unsigned char>(c));
    EXPECT_EQ(e.status, kExitIoError) << caso << "\n" << e.console;
    EXPECT_THAT(e.console, ::testing::HasSubstr(" CONTIENE UN CARACTER DE CONTROL (CODIGO " +
                                     std::to_string(static_cast<unsigned char>(c)) + ") EN LA POSICION "))
        << caso;
    const bool mismos = Nombres() == antes;
    EXPECT_TRUE(mismos) << caso;
    for (const auto& [salida, bytes] : resultado) EXPECT_EQ(test::ReadBytes("C:\\" + salida), bytes) << caso;
    return e.status == kExitIoError && mismos;
  };
  for (const Herramienta& h : Herramientas()) {
    SCOPED_TRACE(h.nombre);
    const std::set<std::string> vacio = Nombres();
    h.entradas(range_);
    const test::ToolRun bien = Ejecuta(range_.Root(), h.orden, h.args);
    ASSERT_EQ(bien.status, kExitNormal) << bien.console;
    resultado.clear();
    for (const std::string& salida : h.salidas) resultado[salida] = test::ReadBytes("C:\\" + salida);
    antes = Nombres();
    // The text files the tool is given: what its inputs wrote that holds no NUL byte.
    std::vector<std::string> textos;
    for (const std::string& n : Nombres())
      if (!vacio.count(n) && std::find(h.salidas.begin(), h.salidas.end(), n) == h.salidas.end() &&
          test::ReadBytes("C:\\" + n).find('\0') == std::string::npos)
        textos.push_back(n);
    bool primera = true;
    for (const std::string& fichero : textos) {
      const std::string original = test::ReadBytes("C:\\" + fichero);
      for (std::size_t at = original.find("C:\\"); at != std::string::npos; at = original.find("C:\\", at + 1)) {
        const std::size_t fin = original.find_first_of("' \t\r\n", at);
        const std::string ruta = original.substr(at, fin - at);
        const bool entreApostrofes = at > 0 && original[at - 1] == '\'';
        // A name a list reads: between apostrophes, or alone on its line (a fixed field has more
        // on its line, its label or its comment).
        const bool sola = (at == 0 || original[at - 1] == '\n') && original.compare(fin, 2, "\r\n") == 0;
        ++campos;
        herramientasVistas.insert(h.nombre);
        // The path as the file holds it, and in a list-directed control file also in the other form.
        std::vector<std::pair<std::string, std::string>> formas = {{ruta, ""}};
        if (entreApostrofes) formas.push_back({ruta, "'"});
        else if (sola) formas.push_back({"'" + ruta + "'", ""});
        for (std::size_t f = 0; f < formas.size(); ++f) {
          const auto& [forma, quita] = formas[f];
          const std::size_t desde = at - quita.size(), largo = ruta.size() + 2 * quita.size();
          for (char c : controles) {
            if (c == '\n') continue;
            std::string texto = original;
            texto.replace(desde, largo, conCaracter(forma, c));
            Escribe(range_.Host(fichero), texto);
            const bool proceso = primera && c == '\t';
            if (!corre(h, h.args, c, fichero + " " + ruta + (f == 0 ? "" : " (quoted the other way)"), proceso)) break;
          }
          primera = false;
        }
      }
      Escribe(range_.Host(fichero), original);
    }
    // The control file's name on the command line: the first argument.
    if (!h.args.empty()) {
      ++campos;
      for (char c : controles) {
        if (c == '\0') continue;
        std::vector<std::string> args = h.args;
        args[0] = conCaracter(args[0], c);
        if (!corre(h, args, c, "argument " + args[0], c == '\t')) break;
      }
    }
    for (const std::string& n : Nombres())
      if (!vacio.count(n)) fs::remove(range_.Host(n));
    resultado.clear();
  }
  EXPECT_EQ(herramientasVistas.size(), 5u);
  std::cout << campos << " names of 5 tools found, " << corridas << " runs (" << procesos << " as processes)\n";
}

// Every name a tool holds, found by machine: each Windows path ("C:\...") in its control file and
// the control file's own name on its command line, against the width the tool holds it in (100
// characters in karvo and redudo, 72 in quindal, dorero and plenvo). A lone CR or a NUL put before
// the extension, and a name one character longer than the width, are refused with the tool's
// message and the status of a file error, and nothing is written: no file of the earlier result
// changed, no file made. A name of exactly the width is taken whole: the tool ends normally, an
// output under exactly that name. An input named longer is there under its long name, so that only
// the refusal keeps the tool from reading it.
TEST_F(Resultados, EveryNameIsTakenToItsWidthAndRefusedBeyondItOrWithALoneCrOrANul) {
  const std::map<std::string, std::size_t> anchos = {
      {"karvo", 100}, {"quindal", 72}, {"dorero", 72}, {"plenvo", 72}, {"redudo", 100}};
  enum class Caso { CrSuelto, Nul, Justo, Largo };
  const std::map<Caso, const char*> nombresCaso = {
      {Caso::CrSuelto, "a lone CR"}, {Caso::Nul, "a NUL"}, {Caso::Justo, "the longest name"}, {Caso::Largo, "one longer"}};
  int campos = 0, corridas = 0;
  for (const Herramienta& h : Herramientas()) {
    SCOPED_TRACE(h.nombre);
    const std::size_t ancho = anchos.at(h.nombre);
    const std::set<std::string> vacio = Nombres();
    h.entradas(range_);
    const test::ToolRun bien = Ejecuta(range_.Root(), h.orden, h.args);
    ASSERT_EQ(bien.status, kExitNormal) << bien.console;
    std::set<std::string> salidas;  // as Windows paths
    for (const std::string& s : h.salidas) {
      std::string ruta = "C:\\" + s;
      std::replace(ruta.begin(), ruta.end(), '/', '\\');
      salidas.insert(ruta);
    }
    const std::set<std::string> base = Nombres();
    const std::string control = h.args.empty() ? "C:\\CORVANE\\EXE\\karvo.dat" : h.args[0];
    const std::string original = test::ReadBytes(control);
    struct Campo {
      std::size_t at;  // in the control file; npos: the command line's first argument
      std::string ruta;
    };
    std::vector<Campo> lista;
    for (std::size_t at = original.find("C:\\"); at != std::string::npos; at = original.find("C:\\", at + 1))
      lista.push_back({at, original.substr(at, original.find_first_of("' \t\r\n", at) - at)});
    if (!h.args.empty()) lista.push_back({std::string::npos, h.args[0]});
    for (const Campo& campo : lista) {
      ++campos;
      const bool enFichero = campo.at != std::string::npos;
      const bool esSalida = salidas.count(campo.ruta) > 0;
      const std::size_t punto = campo.ruta.rfind('.');
      for (const Caso caso : {Caso::CrSuelto, Caso::Nul, Caso::Justo, Caso::Largo}) {
        if (caso == Caso::Nul && !enFichero) continue;  // a command line holds no NUL
        std::string ruta = campo.ruta;
        if (caso == Caso::CrSuelto) ruta.insert(punto, 1, '\r');
        if (caso == Caso::Nul) ruta.insert(punto, 1, '\0');
        if (caso == Caso::Justo || caso == Caso::Largo)
          ruta.insert(punto, (caso == Caso::Justo ? ancho : ancho + 1) - ruta.size(), 'N');
        const std::string donde = (enFichero ? "control file " : "command line ") + campo.ruta + ", " + nombresCaso.at(caso);
        if (!esSalida && (caso == Caso::Justo || caso == Caso::Largo))
          fs::copy_file(paths::ToHost(campo.ruta), paths::ToHost(ruta));
        std::vector<std::string> args = h.args;
        if (enFichero) {
          std::string texto = original;
          texto.replace(campo.at, campo.ruta.size(), ruta);
          Escribe(paths::ToHost(control), texto);
        } else {
          args[0] = ruta;
        }
        const std::set<std::string> antes = Nombres();
        std::map<std::string, std::string> resultado;  // the earlier result, as the last run left it
        for (const std::string& salida : h.salidas) resultado[salida] = test::ReadBytes("C:\\" + salida);
        const test::ToolRun e = Ejecuta(range_.Root(), h.orden, args);
        ++corridas;
        if (caso == Caso::Justo) {
          EXPECT_EQ(e.status, kExitNormal) << donde << "\n" << e.console;
          EXPECT_THAT(e.console, ::testing::Not(::testing::HasSubstr("TIENE MAS DE"))) << donde;
          if (esSalida) {
            EXPECT_TRUE(paths::FileExists(ruta)) << donde;
          }
        } else {
          EXPECT_EQ(e.status, kExitIoError) << donde << "\n" << e.console;
          const std::string mensaje =
              caso == Caso::Largo ? " TIENE MAS DE " + std::to_string(ancho) + " CARACTERES:\n"
                                  : " CONTIENE UN CARACTER DE CONTROL (CODIGO " + std::string(caso == Caso::Nul ? "0" : "13") +
                                        ") EN LA POSICION " + std::to_string(punto + 1) + ":\n";
          EXPECT_THAT(e.console, ::testing::HasSubstr(mensaje)) << donde;
          EXPECT_THAT(e.console, ::testing::EndsWith("\nNO SE GENERA EL FICHERO DE SALIDA\n")) << donde;
          EXPECT_EQ(Nombres(), antes) << donde;
          for (const auto& [salida, bytes] : resultado) EXPECT_EQ(test::ReadBytes("C:\\" + salida), bytes) << donde;
        }
        for (const std::string& n : Nombres())
          if (!base.count(n)) fs::remove(range_.Host(n));
        Escribe(paths::ToHost(control), original);
      }
    }
    for (const std::string& n : Nombres())
      if (!vacio.count(n)) fs::remove(range_.Host(n));
  }
  std::cout << campos << " names of 5 tools found, " << corridas << " runs\n";
}

// A text that a tool copies from its input into its result's header (plenvo's names of the two
// variables and the two functions, redudo's comment) is refused when it holds a lone CR or a NUL,
// as a name is: in the header a CR would end its line for corvane's reader, and a NUL ends a text
// for a reader that takes it as a C string. The tool stops with its message and the status of a
// file error, and writes nothing. A TAB changes nothing a reader takes (it reads as a blank, or as a
// character of the text): the text is taken with it, as it stands, and the result written.
TEST_F(Resultados, ATextCopiedIntoTheResultsHeaderIsRefusedOnlyForWhatChangesItsLine) {
  struct Caso {
    const char* herramienta;
    std::string fichero, buscado;  // the input, and the text in it that takes the character at its third place
    const char* que;
    std::string cabecera;          // the result's header
  };
  const std::vector<Caso> casos = {
      {"plenvo", "TMP/LI.ASC", "THETA          ", "NOMBRE DE LA VARIABLE EXTERIOR", "TMP/P.RNF"},
      {"plenvo", "TMP/LI.ASC", "PHI            ", "NOMBRE DE LA VARIABLE INTERIOR", "TMP/P.RNF"},
      {"plenvo", "TMP/LI.ASC", "E_TH           ", "NOMBRE DE LA FUNCION 1", "TMP/P.RNF"},
      {"plenvo", "TMP/LI.ASC", "E_PH           ", "NOMBRE DE LA FUNCION 2", "TMP/P.RNF"},
      {"redudo", "TMP/R.GAI", std::string(100, ' ') + "! COMENTARIO", "COMENTARIO", "TMP/R.CAB"},
  };
  int corridas = 0;
  for (const Caso& caso : casos) {
    for (const Herramienta& h : Herramientas()) {
      if (h.nombre != caso.herramienta) continue;
      h.entradas(range_);
      const std::string original = test::ReadBytes("C:\\" + caso.fichero);
      const std::size_t at = original.find(caso.buscado);
      ASSERT_NE(at, std::string::npos) << caso.buscado;
      ASSERT_EQ(original.find(caso.buscado, at + 1), std::string::npos) << caso.buscado;
      for (const char c : {'\r', '\0', '\t'}) {
        const std::string donde = std::string(caso.que) + ", code " + std::to_string(static_cast<int>(c));
        for (const std::string& salida : h.salidas) fs::remove(range_.Host(salida));
        std::string texto = original;
        const std::string puesto = caso.buscado.substr(0, 2) + c;
        texto.replace(at, 3, puesto);
        Escribe(range_.Host(caso.fichero), texto);
        const std::set<std::string> antes = Nombres();
        const test::ToolRun e = Ejecuta(range_.Root(), h.orden, h.args);
        ++corridas;
        if (c == '\t') {
          EXPECT_EQ(e.status, kExitNormal) << donde << "\n" << e.console;
          const std::string cabecera = test::ReadBytes("C:\\" + caso.cabecera);
          EXPECT_NE(cabecera.find("\r\n" + puesto + caso.buscado.substr(3, 12)), std::string::npos) << donde << "\n" << cabecera;
        } else {
          EXPECT_EQ(e.status, kExitIoError) << donde << "\n" << e.console;
          EXPECT_THAT(e.console, ::testing::HasSubstr("\n EL " + std::string(caso.que) + " CONTIENE UN CARACTER DE CONTROL (CODIGO " +
                                                      std::to_string(static_cast<int>(c)) + ") EN LA POSICION 3:\n"))
              << donde;
          EXPECT_THAT(e.console, ::testing::EndsWith("\nNO SE GENERA EL FICHERO DE SALIDA\n")) << donde;
          EXPECT_EQ(Nombres(), antes) << donde;
          for (const std::string& salida : h.salidas) EXPECT_FALSE(fs::exists(range_.Host(salida))) << donde;
        }
      }
      Escribe(range_.Host(caso.fichero), original);
    }
  }
  EXPECT_EQ(corridas, 15);
}

}  // namespace
}  // namespace corvane::tools

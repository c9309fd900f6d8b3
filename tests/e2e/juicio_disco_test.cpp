// The judge of a run replayed with the disc full at one of its writes, on files and boxes made for
// each case: what it must find (a file cut, an earlier file gone, a file left behind, a box that
// does not say what failed) and what it must let pass (a file whole as the run writes it, a header
// whose creation time differs, a file the script lets a stopped run keep, one set aside).
#include "tests/e2e/runner/juicio_disco.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/support/temp_range.h"

namespace corvane::e2e {
namespace {

namespace fs = std::filesystem;

bool Contiene(const std::vector<std::string>& hallazgos, const std::string& texto) {
  for (const std::string& h : hallazgos)
    if (h.find(texto) != std::string::npos) return true;
  return false;
}

class JuicioDisco : public ::testing::Test {
 protected:
  void Escribe(const std::string& relativo, const std::string& bytes) {
    fs::create_directories(range_.Host(relativo).parent_path());
    std::ofstream(range_.Host(relativo), std::ios::binary | std::ios::trunc) << bytes;
  }
  std::string Host(const std::string& relativo) const { return range_.Host(relativo).string(); }
  test::TempRange range_;
};

// The run started from an earlier result and a control file; the uninterrupted run replaced the
// result, wrote a header of its own (at 10:00:00), kept the control file and made and removed a
// temporary copy.
TEST_F(JuicioDisco, FilesAreWholeOrAsTheyWereAndNothingIsLeftBehind) {
  const std::string cabecera = "ORGANIZATION OF: C:\\DATOS\\H.BFF\r\nCREATION:   14-DEC-26   10:00:00\r\nTHETA\r\n";
  Escribe("DATOS/A.RFF", "EARLIER\r\n");
  Escribe("DATOS/B.QUI", "CONTROL\r\n");
  fs::create_directories(range_.Host("TMP"));
  const Foto antes = FotoDeUnidades(true);
  Escribe("DATOS/A.RFF", "NEW RESULT\r\n");
  Escribe("DATOS/H.RFF", cabecera);
  const Foto referencia = FotoDeUnidades(true);
  const std::map<std::string, std::set<Contenido>> versiones = {
      {Host("DATOS/A.RFF"), {DeBytes("NEW RESULT\r\n")}},
      {Host("DATOS/H.RFF"), {DeBytes(cabecera)}},
      {Host("TMP/copia.RNF"), {DeBytes("A COPY\r\n")}}};

  struct Caso {
    const char* que;
    std::function<void()> replay;  // what the replay left, from the files as they were
    std::vector<std::string> conservables;
    std::vector<std::string> hallazgos;  // empty: none
  };
  const std::vector<Caso> casos = {
      {"nothing written", [] {}, {}, {}},
      {"the result whole", [&] { Escribe("DATOS/A.RFF", "NEW RESULT\r\n"); }, {}, {}},
      {"a header whole, made at another time",
       [&] { Escribe("DATOS/H.RFF", "ORGANIZATION OF: C:\\DATOS\\H.BFF\r\nCREATION:   14-DEC-26   10:00:07\r\nTHETA\r\n"); },
       {},
       {}},
      {"the result cut", [&] { Escribe("DATOS/A.RFF", "NEW RES"); }, {}, {"cut: C:\\DATOS\\A.RFF (7 bytes)"}},
      {"a header cut", [&] { Escribe("DATOS/H.RFF", "ORGANIZATION OF: C:\\DATOS\\H.BFF\r\n"); }, {},
       {"cut: C:\\DATOS\\H.RFF"}},
      {"the earlier result gone", [&] { fs::remove(range_.Host("DATOS/A.RFF")); }, {},
       {"gone: the earlier C:\\DATOS\\A.RFF"}},
      {"the control file changed", [&] { Escribe("DATOS/B.QUI", "OTHER\r\n"); }, {}, {"cut: C:\\DATOS\\B.QUI"}},
      {"a temporary copy left", [&] { Escribe("TMP/copia.RNF", "A COPY\r\n"); }, {},
       {"left behind: C:\\TMP\\copia.RNF (8 bytes)"}},
      {"a copy the script lets a stopped run keep", [&] { Escribe("TMP/copia.RNF", "A COPY\r\n"); }, {"C:\\TMP\\*.rnf"}, {}},
      {"such a copy cut", [&] { Escribe("TMP/copia.RNF", "A CO"); }, {"C:\\TMP\\*.RNF"}, {"cut: C:\\TMP\\copia.RNF"}},
      {"the pattern of another folder", [&] { Escribe("TMP/copia.RNF", "A COPY\r\n"); }, {"C:\\DATOS\\*.RNF"},
       {"left behind: C:\\TMP\\copia.RNF"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Restaura(antes, FotoDeUnidades(false));
    c.replay();
    const std::vector<std::string> hallazgos = JuzgaFicheros(antes, referencia, versiones, c.conservables);
    EXPECT_EQ(hallazgos.size(), c.hallazgos.size()) << (hallazgos.empty() ? "" : hallazgos[0]);
    for (const std::string& h : c.hallazgos) EXPECT_TRUE(Contiene(hallazgos, h)) << h;
  }
}

// A file the run sets aside under another name before it writes a new one is kept, not gone.
TEST_F(JuicioDisco, AFileSetAsideIsKept) {
  Escribe("DATOS/P.CAB", "EARLIER PAIR\r\n");
  const Foto antes = FotoDeUnidades(true);
  fs::rename(range_.Host("DATOS/P.CAB"), range_.Host("DATOS/P_old1.CAB"));
  Escribe("DATOS/P.CAB", "NEW PAIR\r\n");
  const Foto referencia = FotoDeUnidades(true);
  Restaura(antes, FotoDeUnidades(false));
  fs::rename(range_.Host("DATOS/P.CAB"), range_.Host("DATOS/P_old1.CAB"));
  EXPECT_TRUE(JuzgaFicheros(antes, referencia, {}, {}).empty());
}

TEST(JuicioCaja, TheBoxSaysTheDiscIsFullWithAnIconAndNoHandler) {
  struct Caso {
    const char *titulo, *icono, *texto;
    std::vector<std::string> hallazgos;
  };
  const std::vector<Caso> casos = {
      {"ERROR", "critical",
       "No se pudo generar el listado ASCII\r\nC:\\X\\AB_12000.RNF.ASC\r\nDisk full: C:\\X\\AB_12000.RNF.ASC", {}},
      {"corvane", "no icon", "Disk full: C:\\X\\AB_12000.RNF.ASC\r\nExeVODREL",
       {"has no icon", "names a handler (ExeVODREL)"}},
      {"ERROR KARVO", "critical", "No se pudo guardar el fichero correctamente.\r\nC:\\X\\AB.DAT\r\nPath not found: C:\\X",
       {"does not say that the disc is full"}},
      {"corvane", "critical", "Disk full", {"is a box showing the run-time error \"Disk full\""}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    const std::vector<std::string> hallazgos = JuzgaCaja(c.titulo, c.icono, c.texto);
    EXPECT_EQ(hallazgos.size(), c.hallazgos.size()) << (hallazgos.empty() ? "" : hallazgos[0]);
    for (const std::string& h : c.hallazgos) EXPECT_TRUE(Contiene(hallazgos, h)) << h;
  }
}

}  // namespace
}  // namespace corvane::e2e
